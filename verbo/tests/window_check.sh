#!/usr/bin/env bash
# Verbo in a real window under Xvfb: the window stands where the program puts it, the game-number
# box of Synchronized Game takes a number with Alt+Z after it as the number, three players typed
# into the name box each get their row on the board (Alt with a letter types nothing in it), a
# screenshot of the board, the word box as wide as its caption needs, D typed on a button draws new
# letters, M and a letter typed at once put the letter in the word box M opens, then Quit ends the
# program; started again, the synchronized game's boxes answered and a name typed all at once
# give that player a row. With XWIN_WM=1 all of it runs under a window manager.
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
# Alt with a letter is never text in a box either. Synchronized Game (153 x 25 at 488, 472) is
# open to use until a name is typed, which greys it: its grey look is taken from a letter typed in
# the name box and taken back. Its game number, 12 with Alt+Z after it, is taken at once, the
# button then greyed; with a "z" after the number the box would ask for the game again.
sync=153x25+488+472
xwin_shot_window "$shot"
sync_open=$(xwin_digest "$shot" "$sync")
xwin_click 70 386 # the name box
xdotool type a
xwin_until "a letter in the name box did not grey Synchronized Game" xwin_region_changed "$sync" "$sync_open"
xwin_shot_window "$shot"
sync_grey=$(xwin_digest "$shot" "$sync")
xdotool key BackSpace
xwin_until "the name box emptied did not make Synchronized Game usable again" xwin_region_same "$sync" "$sync_open"
xwin_click 564 484 # Synchronized Game
# Two notes on what a synchronized game is come first, both captioned with the program's title.
for note in first second; do
  xwin_wait "^Verbo$"
  box=$XWIN_WID
  xdotool key Return
  xwin_until "the $note note on the synchronized game did not close" xwin_closed "$box"
done
xwin_wait "^Sync with another\?$"
asked=$XWIN_WID
XWIN_WID=$main
xdotool type 12
xdotool key alt+z Return
sync_set() {
  local box
  box=$(xwin_find "^Sync with another\?$")
  [ -z "$box" ] || [ "$box" = "$asked" ] ||
    xwin_fail "the game-number box asked for the game again after 12 with Alt+Z: Alt+Z typed a letter in it"
  [ -z "$box" ] && xwin_region_same "$sync" "$sync_grey"
}
xwin_until "the game number 12 with Alt+Z after it was not taken" sync_set
xwin_keyboard_back "$main" "the game-number box"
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
# The box's field (338 x 18 at 12, 31) as it shows an x typed in it, for the box that M opens
# below. Tab first takes the keyboard to OK (77 x 25 at 188, 56), which shows it once the keys
# before it are handled; the field then has no caret blinking in it.
field=338x18+12+31 ok_button=77x25+188+56
to_ok() {
  xwin_shot_window "$shot"
  local plain
  plain=$(xwin_digest "$shot" "$ok_button")
  xdotool key Tab
  xwin_until "Tab in the word box did not give OK the keyboard" xwin_region_changed "$ok_button" "$plain"
}
xdotool type x
to_ok
xwin_shot_window "$shot"
field_x=$(xwin_digest "$shot" "$field")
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
# M works its button as soon as it goes down: a letter typed right after it goes into the word box
# it opens, and is not lost on the way.
xdotool key --delay 1 m x
xwin_wait "^Computer checks you have letters$"
to_ok
xwin_until "the word box that M opened does not show the x typed right after M" xwin_region_same "$field" "$field_x"
xdotool key Escape
xwin_wait_gone "^Computer checks you have letters$"
xwin_keyboard_back "$main" "the word box opened by M"
xwin_click 533 28 # Quit
xwin_wait_exit "Quit did not end the program"
# Synchronized Game from the name box, its boxes answered and the name typed, all at once: the two
# notes, the game-number box cancelled, the note that no game is set, then Ann, who gets the row
# she got before, and no box is left.
xwin_run "$XWIN_TMP" "$bin"
xwin_wait "^Verbo, the word game"
main=$XWIN_WID
xwin_click 70 386 # the name box
xdotool key --delay 8 alt+s Return Return Escape Return A n n Return
xwin_until "the synchronized game's boxes answered and Ann typed at once: Ann got no row of hers" row_reads 0 "$ann_row"
XWIN_WID=$main
xwin_gone "^Verbo$" && xwin_gone "^Sync with another\?$" || xwin_fail "a box of the synchronized game is left open"
xwin_click 533 28 # Quit
xwin_wait_exit "Quit did not end the program"
echo "PASS"
