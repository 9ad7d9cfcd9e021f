#!/usr/bin/env bash
# Verbo in a real window under Xvfb: the window stands where the program puts it, three players
# typed into the name box each get their row on the board (Alt with a letter types nothing in
# it), a screenshot of the board, the word box as wide as its caption needs, D typed on a button
# draws new letters, then Quit ends the program. With XWIN_WM=1 all of it runs under a window
# manager.
#   window_check.sh <verbo binary> <folder for the screenshot>
. "$(dirname "$0")/../../scripts/xwin.sh"
bin=$1 out=$2
mode=$(xwin_mode)
xwin_start "$XWIN_TMP" "$bin"
xwin_wait "^Verbo, the word game"
main=$XWIN_WID
xwin_expect_frame 10 10 "the main window" # its creation handler moves it there
shot=$XWIN_TMP/board.png
# A player's row of the board: 24 pixels each from 160 down, the score column from 30.
row_region() { echo "600x20+30+$(( 160 + 24 * $1 ))"; }
row_drawn() {
  xwin_shot_window "$shot"
  [ "$(xwin_dark "$shot" "$(row_region "$1")")" -gt 0 ]
}
row_blank() { ! row_drawn "$1"; }
row_reads() {
  xwin_shot_window "$shot"
  [ "$(xwin_digest "$shot" "$(row_region "$1")")" = "$2" ]
}
xwin_click 70 386 # the name box
# Alt with a letter is never text: Ann entered plainly, taken back with Delete Most Recent Player
# (which gives the name box the keyboard again), then entered with Alt+Z after her name, gets the
# same row as before, not one for "Annz".
row_blank 0 || xwin_fail "the board shows a row before any player is entered"
xdotool type --delay 30 Ann
xdotool key Return
xwin_until "player Ann got no row on the board" row_drawn 0
ann_row=$(xwin_digest "$shot" "$(row_region 0)")
xwin_click 88 452 # Delete Most Recent Player
xwin_until "Delete Most Recent Player left Ann's row on the board" row_blank 0
xdotool type --delay 30 Ann
xdotool key alt+z Return
xwin_until "Ann entered again with Alt+Z after her name got another row than before" row_reads 0 "$ann_row"
row=1
for name in Bob Cyrus; do
  ! row_drawn $row || xwin_fail "the board shows row $row before player $name is entered"
  xdotool type --delay 30 "$name"
  xdotool key Return
  xwin_until "player $name got no row on the board" row_drawn $row
  row=$(( row + 1 ))
done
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
[ "$WIDTH" -ge 360 ] || xwin_fail "the word box is $WIDTH pixels wide"
xdotool key Escape
xwin_wait_gone "^Computer checks you have letters$"
xwin_keyboard_back "$main" "the word box"
# A letter typed on a button works the button that underlines it: D on Make Word, which the click
# gave the keyboard, draws new letters, as Alt+D does. The rack: the letter buttons from 80,80 and
# their values under them.
rack=504x62+78+78
xwin_shot_window "$shot"
before=$(xwin_digest "$shot" "$rack")
xdotool key d
xwin_until "D typed on Make Word drew no new letters" xwin_region_changed "$rack" "$before"
xwin_click 533 28 # Quit
xwin_wait_exit "Quit did not end the program"
echo "PASS"
