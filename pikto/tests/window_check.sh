#!/usr/bin/env bash
# Real window under Xvfb: Pikto starts in a copy of the folder of its sample pictures where its
# design puts it; in the folder list, Space leaves the highlight where it is and a letter moves it to
# the next folder whose name starts with it; "New Question" then still shows a picture of the open
# folder in the middle of the picture area, and a screenshot is kept.
#   window_check.sh <pikto binary> <folder of the sample pictures> <folder for the screenshot>
. "$(dirname "$0")/../../scripts/xwin.sh"
bin=$1 data=$2 out=$3
mode=$(xwin_mode)
run="$XWIN_TMP/run"
mkdir -p "$run" && cp -r "$data/." "$run/"
# Listed under the open folder in this order: one that does not start with T, so that T is told
# from a step down, then two that do.
mkdir "$run/Animals" "$run/Toys" "$run/Trains"
xwin_start "$run" "$bin"
xwin_wait "^Piktof1$"
xwin_expect_frame 200 108 "the main window"
shot=$XWIN_TMP/pikto.png
# The folder list (8, 328, 201, 113) in the window, and its highlight in a shot as "height top".
folders=201x113+8+328
highlight() {
  convert "$1" -crop "$folders" +repage -fill black +opaque '#308CC6' -trim -format '%h %Y' info: 2>/dev/null | tr -d +
}
# The open folder highlighted at start: its row's height and top, and how the list looks.
highlighted() {
  xwin_shot_window "$shot"
  read -r row open <<<"$(highlight "$shot")"
  [ -n "${open:-}" ]
}
xwin_until "the folder list showed no highlight" highlighted
start=$(xwin_digest "$shot" "$folders")
cp "$shot" "$out/pikto_folders_$mode.png"
xdotool key shift+Tab shift+Tab
xwin_until "Shift+Tab twice did not give the folder list the keyboard" xwin_region_changed "$folders" "$start"
# Space finds no folder: once Tab has taken the keyboard away, the list looks as it did at start.
xdotool key space Tab
xwin_until "Space moved the folder list's highlight" xwin_region_same "$folders" "$start"
# highlight_at <rows>: the highlight stands that many rows below the open folder.
highlight_at() {
  xwin_shot_window "$shot"
  XWIN_SEEN="the highlight (height top) $(highlight "$shot")"
  [ "$(highlight "$shot")" = "$row $(( open + $1 * row ))" ]
}
xdotool key shift+Tab t
xwin_until "T did not move the highlight past Animals to Toys" highlight_at 2
# T again at once goes on to the next folder of that letter.
xdotool key t
xwin_until "T again did not move the highlight to Trains" highlight_at 3
cp "$shot" "$out/pikto_folders_t_$mode.png"
# The middle of the picture area (8, 8, 425, 273) in the window.
cx=$(( 8 + 425 / 2 )) cy=$(( 8 + 273 / 2 ))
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
