#!/usr/bin/env bash
# Real window under Xvfb: Sumbo started from a folder with its data, one problem posed and two
# answers credited, so both bars are drawn during the next problem; screenshot; then Quit, Yes.
#   window_check.sh <sumbo binary> <source data folder> <folder for the run and the screenshot>
. "$(dirname "$0")/../../scripts/xwin.sh"
bin=$1 data=$2 out=$3
run="$out/run"
rm -rf "$run" && mkdir -p "$run" && cp -r "$data/." "$run/"
xwin_start "$run" "$bin"
xwin_wait "^Sumbo, version"
# The points fall to their floor within 0.3 s, so the answers follow at once for long bars.
quick() { xdotool mousemove --window "$XWIN_WID" "$1" "$2" click 1; }
quick 256 356   # New Problem, no penalty
quick 96 356    # Got It Right: Magenta scores
quick 96 356    # Got It Right: Cyan scores
sleep 0.5
xwin_shot "$out/sumbo.png"
eval "$(xdotool getwindowgeometry --shell "$XWIN_WID")"
# Image1 lies in Panel1, which the window centres: (629 - 593) / 2 + 88 from the client's left.
colour() { convert "$out/sumbo.png" -format "%[hex:p{$(( X + $1 )),$(( Y + $2 ))}]" info: 2>/dev/null | cut -c1-6; }
magenta=$(colour $(( 18 + 88 + 1 )) $(( 248 + 8 + 13 )))
cyan=$(colour $(( 18 + 88 + 1 )) $(( 248 + 8 + 42 )))
xwin_click 566 356   # Quit
sleep 0.5
xdotool key Return   # Yes is the default button
for _ in $(seq 100); do kill -0 "$XWIN_APP_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$XWIN_APP_PID" 2>/dev/null; then ended=0; else ended=1; fi
log=$(xwin_output)
xwin_stop
echo "$log"
echo "bar pixels: magenta=$magenta cyan=$cyan; ended=$ended"
[ -s "$out/sumbo.png" ] || { echo "FAIL: no screenshot"; exit 1; }
[ "$magenta" = FF00FF ] || { echo "FAIL: no magenta bar on the screen"; exit 1; }
[ "$cyan" = 00FFFF ] || { echo "FAIL: no cyan bar on the screen"; exit 1; }
[ "$ended" = 1 ] || { echo "FAIL: Quit answered Yes did not end the program"; exit 1; }
echo "PASS"
