#!/usr/bin/env bash
# Real window under Xvfb: Pikto starts in the folder of its sample pictures where its design puts
# it, "New Question" shows a picture in the middle of the picture area, and a screenshot is kept.
#   window_check.sh <pikto binary> <folder of the sample pictures> <folder for the screenshot>
. "$(dirname "$0")/../../scripts/xwin.sh"
bin=$1 data=$2 out=$3
mode=$(xwin_mode)
xwin_start "$data" "$bin"
xwin_wait "^Piktof1$"
xwin_expect_frame 200 108 "the main window"
# The middle of the picture area (8, 8, 425, 273) in the window.
cx=$(( 8 + 425 / 2 )) cy=$(( 8 + 273 / 2 ))
shot=$XWIN_TMP/pikto.png
xwin_shot_window "$shot"
before=$(xwin_pixel "$shot" $cx $cy)
picture_shown() {
  xwin_shot_window "$shot"
  after=$(xwin_pixel "$shot" $cx $cy)
  XWIN_SEEN="the picture area's middle $after"
  [ "$after" != "$before" ]
}
xwin_click $(( 272 + 121 / 2 )) $(( 328 + 33 / 2 ))
xwin_until "no picture appeared after New Question (the area's middle stayed $before)" picture_shown
echo "picture area middle: before $before, after $after"
xwin_shot "$out/pikto_question_$mode.png"
echo "PASS"
