#!/usr/bin/env bash
# Real window under Xvfb: Quizl starts from a folder with its sample data where its design puts
# it, loads the coded sample set as its fixed file, counts a click on option A in its score panel,
# is photographed during the problem, shows About's OK button in view however the window was
# scrolled; with the keyboard on D and the view wheeled back to the top, a click on A's phrase
# while the menu bar has the keyboard from Alt let go, and under a window manager one that brings
# the main window back from the help window, counts A and scrolls nothing, the keyboard staying on
# D; it ends on the Quit menu's access key; started again with an unknown parameter, it first says
# so in a box centred on the screen; started without QFD, it opens the set named in its open dialog,
# where Alt+Z typed nothing.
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
# Which option is right is chance. The clicks on A's phrase below tell A from the others by what
# they leave as it was, so they need a problem in which A is known wrong: the verdict's background
# (200, 20) stays grey (a right answer turns it lime and brings the next problem). A is clicked
# until it is wrong.
a_wrong() {
  xwin_shot_window "$shot"
  [ "$(xwin_pixel "$shot" 205 $(( menu + 25 )))" != 00FF00 ] && return
  local was
  was=$(xwin_digest "$shot" "$clicks")
  xwin_click 35 $(( menu + 140 ))
  xwin_until "a click on A in the next problem was not counted in the score panel" xwin_region_changed "$clicks" "$was"
  return 1
}
xwin_until "A came out right in every problem" a_wrong
# Alt let go, then A, the letter of About on the menu bar, shows the About text, its OK button
# (10, 10, 71 x 61) with the keyboard; Return closes it.
ok="71x61+10+$(( menu + 10 ))"
xwin_shot_window "$shot"
without_about=$(xwin_digest "$shot" "$ok")
xdotool key alt
xdotool key a
xwin_until "Alt, then A did not show the About text" xwin_region_changed "$ok" "$without_about"
# What the button's place shows, once two shots in a row agree.
xwin_wait_settled "the About text's OK button did not settle" "$ok"
ok_shown=$XWIN_SETTLED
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
xwin_until "About, after the window scrolled to D, did not bring its OK button into view" \
  xwin_region_same "$ok" "$ok_shown"
xdotool key Return
# Once About has closed, Shift+Tab gives D the keyboard again, and the wheel takes the view back to
# the top.
xwin_until "the About text did not close" xwin_region_changed "$ok" "$ok_shown"
xdotool key shift+Tab
xwin_until "Shift+Tab to D, after About, did not scroll the window" xwin_region_changed "$heading" "$top"
at_top() {
  xdotool mousemove --window "$XWIN_WID" 300 200 click 4
  xwin_region_same "$heading" "$top"
}
xwin_until "the wheel did not take the view back to the top" at_top
# The client area but A's row and the count of clicks: a click counted on A, known wrong, leaves it
# as it was; a view scrolled, or a click that landed on another option, shows in it.
beside_a() {
  convert "$1" -chop "0x$menu" -fill black -draw "rectangle 0,120 2000,194" -draw "rectangle 550,40 602,59" \
    -format '%#' info:
}
phrase_a_counted() {
  xwin_shot_window "$shot"
  [ "$(xwin_digest "$shot" "$heading")" = "$top" ] || xwin_fail "the view moved as A's phrase was clicked $1"
  [ "$(xwin_digest "$shot" "$clicks")" != "$before" ] || return 1
  [ "$(beside_a "$shot")" = "$beside" ] || xwin_fail "the click on A's phrase $1 counted another option"
}
# click_phrase_a <while what>: a click on A's phrase, at the top of the view, counts A alone and
# scrolls nothing: what is clicked stays under the pointer, though the keyboard goes back to D.
click_phrase_a() {
  xwin_click 300 $(( menu + 145 ))
  xwin_until "the click on A's phrase $1 was not counted in the score panel" phrase_a_counted "$1"
}
# Alt let go gives the menu bar the keyboard; its first title shows it.
xwin_shot_window "$shot"
before=$(xwin_digest "$shot" "$clicks") beside=$(beside_a "$shot")
bar="100x$menu+0+0"
plain_bar=$(xwin_digest "$shot" "$bar")
xdotool key alt
xwin_until "Alt let go did not give the menu bar the keyboard" xwin_region_changed "$bar" "$plain_bar"
click_phrase_a "while the menu bar had the keyboard"
xwin_until "the click on A's phrase did not end the menu bar's use" xwin_region_same "$bar" "$plain_bar"
# Under a window manager another window of the program can be the active one, the help window
# opened from the menu bar; the click on A's phrase brings the main window back.
if [ "$mode" = wm ]; then
  main=$XWIN_WID
  xwin_shot_window "$shot"
  before=$(xwin_digest "$shot" "$clicks") beside=$(beside_a "$shot")
  xdotool key alt+h
  xwin_wait "^Quizl help$"
  XWIN_WID=$main
  click_phrase_a "while the help window was active"
  xwin_until "the click on A's phrase did not give the main window the keyboard back" xwin_focused
fi
# The keyboard was on D throughout: Shift+Tab gives it to C (20, 275), in view, and scrolls nothing.
button_c="31x31+20+$(( menu + 275 ))"
xwin_shot_window "$shot"
c_plain=$(xwin_digest "$shot" "$button_c")
xdotool key shift+Tab
xwin_until "Shift+Tab did not give C the keyboard" xwin_region_changed "$button_c" "$c_plain"
xwin_shot_window "$shot"
[ "$(xwin_digest "$shot" "$heading")" = "$top" ] || xwin_fail "Shift+Tab scrolled the view: the keyboard had left D"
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
# Started without QFD, Quizl asks for its question set in the open dialog, the keyboard in its file
# name, whose text (the set named by QF:) is selected and gives way to what is typed. Alt with a
# letter is never text there, while the letter alone is: "Quizl", Alt+Z, "Qz.TXT" typed names
# QuizlQz.TXT, a copy of the coded set, which the dialog opens, and Quizl shows a problem from it
# in place of the empty options. Had Alt+Z typed a z, the dialog would find no such file
# and say so in a box of its own name over it.
cp "$run/data/QuizlQ1c.TXT" "$run/data/QuizlQz.TXT"
xwin_run "$run" "$bin" QF:QuizlQ1c.TXT
xwin_wait_shown "^Quizl$"
main=$XWIN_WID
xwin_wait "^Select a question set$"
dialog=$XWIN_WID
XWIN_WID=$main
phrase_a="400x40+60+$(( menu + 125 ))" # beside button A
xwin_shot_window "$shot"
no_problem=$(xwin_digest "$shot" "$phrase_a")
xdotool type --delay 30 Quizl
xdotool key alt+z
xdotool type --delay 30 Qz.TXT
xdotool key Return
set_opened() {
  [ "$(xdotool search --onlyvisible --name '^Select a question set$' 2>/dev/null | wc -l)" -lt 2 ] ||
    xwin_fail "the open dialog found no file for Quizl, Alt+Z, Qz.TXT typed in its file name: Alt+Z typed a letter there, or a letter was lost"
  xwin_closed "$dialog"
}
xwin_until "the open dialog did not take the file named in it" set_opened
xwin_keyboard_back "$main" "the open dialog"
xwin_until "Quizl showed no problem from the set opened" xwin_region_changed "$phrase_a" "$no_problem"
xdotool key alt+q
xwin_wait_exit "Quit did not end Quizl started without QFD"
echo "PASS"
