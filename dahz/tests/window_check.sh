#!/usr/bin/env bash
# Real window under Xvfb: a key held past the X11 auto-repeat delay gives one dah, a tap gives a
# dit, and "SOS" keyed by hand decodes onto the ticker. The symbols of the character decoded last
# are read back from window shots: each run of dark columns in laPrevDitDah is one symbol, a dah
# when it is wide.
#   window_check.sh <dahz binary> <folder of sample data> <folder for the screenshots>
. "$(dirname "$0")/../../scripts/xwin.sh"
bin=$1 data=$2 out=$3
run="$out/run"
rm -rf "$run" && mkdir -p "$run" && cp -r "$data/." "$run/"
xwin_start "$run" "$bin"
xwin_wait "Tonnik, Ditz"
sleep 0.5
win() { import -window "$XWIN_WID" "$1"; }
# The lamp's red interior as "x y" of its centre, or nothing.
lamp() {
  convert "$1" -fill black +opaque 'rgb(255,0,0)' -trim -format '%w %h %X %Y' info: 2>/dev/null |
    awk '$1 > 1 { print $3 + int($1 / 2), $4 + int($2 / 2) }'
}
# The symbols shown in a rectangle "WxH+X+Y" of a window shot.
symbols() {
  convert "$1" -crop "$2" +repage -colorspace gray -threshold 50% -scale "${2%%x*}x1!" -threshold 99% txt:- |
    awk -F'[,: ]+' 'NR > 1 { dark = ($0 ~ /#000000/) }
      NR > 1 && dark { run++ } NR > 1 && !dark && run { out = out (run > 5 ? "-" : "."); run = 0 }
      END { if (run) out = out (run > 5 ? "-" : "."); print out }'
}

xdotool keydown a; sleep 0.4
win "$out/dahz_held.png"
sleep 0.6; xdotool keyup a; sleep 0.8
win "$out/dahz_dah.png"
xdotool keydown a keyup a; sleep 0.8
win "$out/dahz_dit.png"
dit() { xdotool keydown a keyup a; sleep 0.08; }
dah() { xdotool keydown a; sleep 0.2; xdotool keyup a; sleep 0.08; }
dit; dit; dit; sleep 0.4
dah; dah; dah; sleep 0.4
dit; dit; dit; sleep 0.8
win "$out/dahz_sos.png"
xwin_shot "$out/dahz_screen.png"
xwin_stop

read -r lx ly <<<"$(lamp "$out/dahz_held.png")" || true
[ -n "${lx:-}" ] || { echo "FAIL: the lamp was not red while the key was held"; exit 1; }
# The lamp's design centre is (286, 62) in the client area; the rest follows from its offset.
dx=$(( lx - 286 )) dy=$(( ly - 62 ))
prev="110x33+$(( 149 + dx ))+$(( 38 + dy ))"
held=$(symbols "$out/dahz_dah.png" "$prev")
tap=$(symbols "$out/dahz_dit.png" "$prev")
sos=$(symbols "$out/dahz_sos.png" "$prev")
echo "held key: '$held'  tap: '$tap'  last of SOS: '$sos'"
[ "$held" = "-" ] || { echo "FAIL: a held key gave '$held', not one dah"; exit 1; }
[ "$tap" = "." ] || { echo "FAIL: a tap gave '$tap', not one dit"; exit 1; }
[ "$sos" = "..." ] || { echo "FAIL: the last S of SOS showed '$sos'"; exit 1; }
echo "PASS"
