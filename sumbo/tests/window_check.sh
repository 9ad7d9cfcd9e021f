#!/usr/bin/env bash
# Real window under Xvfb: Sumbo started from a folder with its data stands where its design puts
# it; Return at start asks to confirm Quit, which has the keyboard; N typed on Quit poses a problem
# and Q asks to confirm Quit, the letters their buttons underline; one problem posed and two
# answers credited, so both bars are drawn during the next problem; screenshot; help opens beside the window, and again, after the window moved, beside it where it
# now stands; then Quit, whose box's frame stands at the point the program gives beside the main
# window's corner; Cancel; moved low, Quit again, whose box stands on the screen's bottom; Yes.
#   window_check.sh <sumbo binary> <source data folder> <folder for the screenshot>
. "$(dirname "$0")/../../scripts/xwin.sh"
bin=$1 data=$2 out=$3
mode=$(xwin_mode)
run="$XWIN_TMP/run"
mkdir -p "$run" && cp -r "$data/." "$run/"
xwin_start "$run" "$bin"
xwin_wait "^Sumbo, version"
xwin_expect_frame 68 51 "the main window"
main_fx=$FRAME_X main_fy=$FRAME_Y main_fw=$FRAME_W
# Quit, first of the tab order, has the keyboard at start: Return asks to confirm; Cancel.
main=$XWIN_WID
xdotool key Return
xwin_wait "^Confirm$"
xdotool key Escape
xwin_wait_gone "^Confirm$"
xwin_keyboard_back "$main" "the Confirm box at start"
# A letter typed on a button works the button that underlines it, whatever its case: N (shifted
# here) on Quit poses a new problem, which the problem line above the sum shows; Q asks to confirm
# Quit, as Alt+Q does; Cancel.
shot=$XWIN_TMP/sumbo.png
question=513x33+24+8
xwin_shot_window "$shot"
before=$(xwin_digest "$shot" "$question")
xdotool key N
xwin_until "N typed on Quit posed no new problem" xwin_region_changed "$question" "$before"
xdotool key q
xwin_wait "^Confirm$"
xdotool key Escape
xwin_wait_gone "^Confirm$"
xwin_keyboard_back "$main" "the Confirm box asked for with Q"
# Typed at once: Q asks to confirm Quit, N answers No, and the next N, on Quit again, poses a new
# problem, whose first number always differs from the last one's; then N and Q: a new problem, and
# Quit asked again. The numbers are read once no box stands over them and they are drawn whole.
numbers=281x121+154+56
problem_posed() {
  xwin_gone "^Confirm$" && xwin_region_settles "$numbers" && [ "$XWIN_SETTLED" != "$before" ]
}
xwin_shot_window "$shot"
before=$(xwin_digest "$shot" "$numbers")
xdotool key --delay 8 q n n
XWIN_SETTLED=
xwin_until "Q, N and N typed at once: the second N posed no new problem" problem_posed
xwin_shot_window "$shot"
before=$(xwin_digest "$shot" "$numbers")
xdotool key --delay 8 n q
xwin_wait "^Confirm$"
xdotool key Escape
xwin_wait_gone "^Confirm$"
xwin_keyboard_back "$main" "the Confirm box asked for with N and Q typed at once"
XWIN_SETTLED=
xwin_until "N and Q typed at once: N posed no new problem" problem_posed
# The points fall to their floor within 0.3 s, so the answers follow at once for long bars.
xwin_click 256 356 # New Problem, no penalty
xwin_click 96 356  # Got It Right: Magenta scores
xwin_click 96 356  # Got It Right: Cyan scores
# Image1 lies in Panel1, which the window centres: (629 - 593) / 2 + 88 from the client's left.
bars_drawn() {
  xwin_shot_window "$shot"
  magenta=$(xwin_pixel "$shot" $(( 18 + 88 + 1 )) $(( 248 + 8 + 13 )))
  cyan=$(xwin_pixel "$shot" $(( 18 + 88 + 1 )) $(( 248 + 8 + 42 )))
  XWIN_SEEN="magenta bar pixel $magenta, cyan bar pixel $cyan"
  [ "$magenta" = FF00FF ] && [ "$cyan" = 00FFFF ]
}
xwin_until "the two teams' bars were not drawn" bars_drawn
echo "bar pixels: magenta=$magenta cyan=$cyan"
xwin_shot "$out/sumbo_$mode.png"
# Help, closed, and opened again after the main window moved to where the first place covers it:
# placed anew, beside it on the screen's room to its left, not over it.
main=$XWIN_WID
help_place() {
  xwin_click 506 64 # the help button, right of the points
  xwin_wait "^Sumbo help$"
  xwin_expect_frame_still "the help window"
  help_x=$FRAME_X help_y=$FRAME_Y help_w=$FRAME_W
  xdotool key Escape
  xwin_wait_gone "^Sumbo help$"
  xwin_keyboard_back "$main" "the help window"
}
help_place
# Beside it means a gap of 8 px between the frames, the help window's top level with the main window's.
gap=8
[ "$help_x,$help_y" = "$(( main_fx + main_fw + gap )),$main_fy" ] ||
  xwin_fail "the help window is not right of the main window (at $help_x,$help_y)"
xwin_move 600 400 "the main window, moved"
main_fx=$FRAME_X main_fy=$FRAME_Y main_fw=$FRAME_W
help_place
[ "$help_x,$help_y" = "$(( main_fx - gap - help_w )),$main_fy" ] ||
  xwin_fail "opened again, the help window is not left of the moved main window (at $help_x,$help_y)"
quit_box() {
  xdotool key alt+q # Quit, which stands below the screen once the window is moved low
  xwin_wait "^Confirm$"
  xwin_expect_frame "$1" "$2" "$3" "$XWIN_BOX_SLACK"
}
quit_box $(( main_fx + 160 )) $(( main_fy + 80 )) "the Confirm box"
xdotool key Escape # Cancel
xwin_wait_gone "^Confirm$"
xwin_keyboard_back "$main" "the Confirm box"
# Moved low enough that the box's point lies below the screen's bottom: the box stands flush on it.
xwin_move 300 900 "the main window, moved low"
quit_box $(( FRAME_X + 160 )) 'XWIN_SCREEN_H - FRAME_H' "the Confirm box, asked for below the screen"
xdotool key Return # Yes is the default button
xwin_wait_exit "Quit answered Yes did not end the program"
echo "PASS"
