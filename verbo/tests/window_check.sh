#!/usr/bin/env bash
# Verbo in a real window under Xvfb: three players typed into the name box, a screenshot of the
# board, the word box as wide as its caption needs, then Quit ends the program. With XWIN_WM=1
# all of it runs under a window manager.
#   window_check.sh <verbo binary> <folder for the screenshot>
. "$(dirname "$0")/../../scripts/xwin.sh"
bin=$1 out=$2
mode=$(xwin_mode)
xwin_start "$out" "$bin"
xwin_wait "^Verbo, the word game"
main=$XWIN_WID
xwin_click 70 386 # the name box
for name in Ann Bob Cyrus; do
  xdotool type --delay 30 "$name"
  xdotool key Return
  sleep 0.2
done
sleep 0.3
xwin_shot "$out/verbo_window_$mode.png"
xwin_click 88 484 # Done Entering Players
xwin_wait "^Confirm$" # the coin flip
xdotool key Return
xwin_wait_gone "^Confirm$"
XWIN_WID=$main
xwin_click 133 28 # Make Word
xwin_wait "^Computer checks you have letters$"
xwin_geometry
echo "word box: $WIDTH x $HEIGHT"
xwin_shot "$out/verbo_wordbox_$mode.png"
# The classic input box is 360 pixels wide; its caption needs less than that.
[ "$WIDTH" -ge 360 ] || { echo "FAIL: the word box is $WIDTH pixels wide"; exit 1; }
xdotool key Escape
xwin_wait_gone "^Computer checks you have letters$"
XWIN_WID=$main
xwin_click 533 28 # Quit
for _ in $(seq 100); do
  kill -0 "$XWIN_APP_PID" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$XWIN_APP_PID" 2>/dev/null; then
  echo "FAIL: Quit did not end the program"
  exit 1
fi
[ -s "$out/verbo_window_$mode.png" ] || { echo "FAIL: no screenshot"; exit 1; }
echo "PASS"
