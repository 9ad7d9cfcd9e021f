#!/usr/bin/env bash
# Real window under Xvfb: Pikto starts in the folder of its sample pictures, "New Question"
# shows a picture in the middle of the picture area, and a screenshot is kept.
#   window_check.sh <pikto binary> <folder of the sample pictures> <folder for the screenshot>
. "$(dirname "$0")/../../scripts/xwin.sh"
bin=$1 data=$2 out=$3
# The colour of one screen pixel, as "r,g,b".
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | sed -nE 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/p' | head -1; }
xwin_start "$data" "$bin"
xwin_wait "^Piktof1$"
eval "$(xdotool getwindowgeometry --shell "$XWIN_WID")"
# The middle of the picture area (8, 8, 425, 273), on the screen.
cx=$(( X + 8 + 425 / 2 )) cy=$(( Y + 8 + 273 / 2 ))
xwin_shot "$out/pikto_start.png"
before=$(pixel "$out/pikto_start.png" $cx $cy)
xwin_click $(( 272 + 121 / 2 )) $(( 328 + 33 / 2 ))
sleep 0.5
xwin_shot "$out/pikto_question.png"
after=$(pixel "$out/pikto_question.png" $cx $cy)
xwin_stop
echo "picture area middle: before $before, after $after"
[ -n "$before" ] && [ -n "$after" ] || { echo "FAIL: no screenshot"; exit 1; }
[ "$before" != "$after" ] || { echo "FAIL: no picture appeared after New Question"; exit 1; }
echo "PASS"
