#!/usr/bin/env bash
# Real window under Xvfb: Quizl starts from a folder with its sample data where its design puts
# it, loads the coded sample set as its fixed file, counts a click on option A in its score panel,
# is photographed during the problem, shows About's OK button in view however the window was
# scrolled, and ends on the Quit menu's access key; started again with an
# unknown parameter, it first says so in a box centred on the screen.
#   window_check.sh <quizl binary> <sample data> <data made at build time> <folder for the screenshot>
. "$(dirname "$0")/../../scripts/xwin.sh"
bin=$1 data=$2 made=$3 out=$4
mode=$(xwin_mode)
run="$XWIN_TMP/run"
mkdir -p "$run"
cp -r "$data/." "$run/" && cp -r "$made/." "$run/"
xwin_start "$run" "$bin" QFD QF:QuizlQ1c.TXT
xwin_wait "^Quizl$"
xwin_expect_frame 49 66 "the main window"
menu=$(xwin_menu_rows 420)
# Clicks Used: laClUsed (190, 30, 53 x 20) in the score panel at (360, 10) of the client area.
clicks="53x20+550+$(( menu + 40 ))"
shot=$XWIN_TMP/quizl.png
xwin_shot_window "$shot"
[ "$(xwin_dark "$shot" "$clicks")" -gt 0 ] || xwin_fail "the score panel shows no count of clicks"
before=$(xwin_digest "$shot" "$clicks")
xwin_click 35 $(( menu + 140 )) # button A (20, 125, 31 x 31)
xwin_until "the click on A was not counted in the score panel" xwin_region_changed "$clicks" "$before"
xwin_shot "$out/quizl_window_$mode.png"
# Alt let go, then A, the letter of About on the menu bar, shows the About text, its OK button
# (10, 10, 71 x 61) with the keyboard; Return closes it.
ok="71x61+10+$(( menu + 10 ))"
xwin_shot_window "$shot"
without_about=$(xwin_digest "$shot" "$ok")
xdotool key alt
xdotool key a
xwin_until "Alt, then A did not show the About text" xwin_region_changed "$ok" "$without_about"
# What the button's place shows, once two shots in a row agree.
ok_shown=
ok_settled() {
  xwin_shot_window "$shot"
  local was=$ok_shown
  ok_shown=$(xwin_digest "$shot" "$ok")
  [ "$ok_shown" = "$was" ]
}
xwin_until "the About text's OK button did not settle" ok_settled
xdotool key Return
xwin_until "Return did not close the About text" xwin_region_changed "$ok" "$ok_shown"
# Shift+Tab from the form gives D (20, 350) the keyboard and scrolls the window to it; About then
# scrolls back to its OK button, which shows as before.
heading="155x25+40+$(( menu + 20 ))"
xwin_shot_window "$shot"
top=$(xwin_digest "$shot" "$heading")
xdotool key shift+Tab
xwin_until "Shift+Tab to D did not scroll the window" xwin_region_changed "$heading" "$top"
xdotool key alt
xdotool key a
ok_again() {
  xwin_shot_window "$shot"
  [ "$(xwin_digest "$shot" "$ok")" = "$ok_shown" ]
}
xwin_until "About, after the window scrolled to D, did not bring its OK button into view" ok_again
xdotool key Return
xdotool key alt+q
xwin_wait_exit "Quit did not end Quizl"
# Started again with a parameter it does not know: the box that says so comes before the main
# window, captioned with the program's name, centred on the screen by its frame.
xwin_run "$run" "$bin" QFD QF:QuizlQ1c.TXT BOGUS
xwin_wait "^quizl$"
xwin_expect_frame '(XWIN_SCREEN_W - FRAME_W) / 2' '(XWIN_SCREEN_H - FRAME_H) / 2' "the box of the unknown parameter" \
  "$XWIN_BOX_SLACK"
box=$XWIN_WID
xdotool key Return
# Window names match without regard to case: the box is told from the main window by its id.
box_closed() { ! xwininfo -id "$box" 2>/dev/null | grep -q IsViewable; }
xwin_until "the box of the unknown parameter did not close" box_closed
xwin_wait "^Quizl$"
xdotool key alt+q
xwin_wait_exit "Quit did not end Quizl started with an unknown parameter"
echo "PASS"
