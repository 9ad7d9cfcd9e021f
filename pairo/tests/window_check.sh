#!/usr/bin/env bash
# Pairo in a real window under Xvfb, started from a folder with its sample data: both windows
# appear where the design puts their frames, and the first clicks on the grids start the round's
# clock, which the time label then shows counting. A click on the copyright label, the background
# or a menu command leaves the keyboard with the grid; Tab takes it on to the other grid. Help from the menu opens beside the main window
# and Escape closes it; the menu then still answers its keys. The copyright box stands at the point
# the program gives beside the main window's corner, the About box in the middle of the screen,
# each by its frame. With XWIN_WM=1 all of it runs under a window manager, which must not offer the
# score window a working close.
#   window_check.sh <pairo binary> <sample data folder> <built data folder> <folder for the shot>
. "$(dirname "$0")/../../scripts/xwin.sh"
bin=$1 data=$2 built=$3 out=$4
declare -A names=()
mode=$(xwin_mode)
work="$XWIN_TMP/run"
mkdir -p "$work"
cp -r "$data/." "$built/." "$work/"
xwin_start "$work" "$bin"
xwin_wait "Pairo, Match Pairs"
main=$XWIN_WID
xwin_expect_frame 15 67 "the main window"
main_fx=$FRAME_X main_fy=$FRAME_Y
xwin_wait_shown "^Scores$"
scores=$XWIN_WID
# Beside the main window (Left 15 + Width 419), its top level with the main window's.
xwin_expect_frame 434 67 "the score window"
XWIN_WID=$main

# The time label (272, 12 in the client area, below the menu bar) is empty until the first click.
xwin_geometry
menu=$(xwin_menu_rows 560)
label="$(( WIDTH - 272 ))x13+272+$(( menu + 12 ))"
shot=$XWIN_TMP/main.png
xwin_shot_window "$shot"
[ "$(xwin_dark "$shot" "$label")" = 0 ] || xwin_fail "the time label shows something before the round starts"
label_shown() {
  xwin_shot_window "$shot"
  [ "$(xwin_dark "$shot" "$label")" -gt 0 ] || return 1
  first=$(xwin_digest "$shot" "$label")
}
xwin_click 80 140
xwin_click 260 190
xwin_until "the time label did not show the seconds taken after the first click" label_shown
xwin_until "the time label did not count on" xwin_region_changed "$label" "$first"
xwin_shot "$out/pairo_window_$mode.png"

# The keyboard stays with the grid that has it: after a click on the copyright label, on the
# background right of the grids or on the menu command "Start round", Down still reaches the grid,
# which answers it with its disabled-key box.
down_brings_the_box() {
  xdotool key Down
  xwin_until "$1: Down did not bring the grid's disabled-key box" xwin_found "^Pairo$"
  xdotool key Return
  xwin_wait_gone "^Pairo$"
  xwin_keyboard_back "$main" "the box ($1)"
  echo "$1: Down reached the grid"
}
xwin_click 80 $(( menu + 100 )) # a cell of the left grid (32, 72, 152 x 396)
down_brings_the_box "the grid clicked"
xwin_click 60 $(( menu + 17 )) # the copyright label (20, 11, 224 x 13)
down_brings_the_box "the copyright label clicked"
xwin_click 385 $(( menu + 250 )) # the background right of the grids
down_brings_the_box "the background clicked"
xwin_click 25 $(( menu / 2 )) # "Start round", the menu bar's first command
down_brings_the_box "the menu command clicked"
# A command on the bar clicked while the bar is in keyboard use, after Alt, ends that use too.
xwin_click 80 $(( menu + 100 ))
xdotool key alt
xwin_click 25 $(( menu / 2 ))
down_brings_the_box "Alt, then the menu command clicked"

# Tab leaves the left grid for the right one (202, 72), and neither grid's highlight moves: the
# rows each shows highlighted, as "height+top" in the window, stay as they were.
highlit() {
  convert "$1" -crop "$2" +repage -fill black +opaque '#308CC6' -trim -format '%h%Y' info: 2>/dev/null
}
highlights() {
  xwin_shot_window "$shot"
  echo "left $(highlit "$shot" "152x396+32+$(( menu + 72 ))"), right $(highlit "$shot" "152x396+202+$(( menu + 72 ))")"
}
xwin_click 80 $(( menu + 160 )) # a cell of the left grid
before=$(highlights)
right="152x396+202+$(( menu + 72 ))"
right_before=$(xwin_digest "$shot" "$right")
xdotool key Tab
# The right grid shows that it has the keyboard (its focus mark), and Down reaches a grid.
xwin_until "Tab did not take the keyboard to the right grid" xwin_region_changed "$right" "$right_before"
down_brings_the_box "Tab from the left grid"
after=$(highlights)
echo "highlights: before Tab $before; after $after"
[ "$after" = "$before" ] || xwin_fail "Tab moved a grid's highlight"

# The score window has no system menu by design: no close function in its Motif hints.
hints=$(xprop -id "$scores" _MOTIF_WM_HINTS)
echo "score window: $hints"
read -r _ _ flags functions decorations _ <<<"${hints//,/ }"
(( flags & 1 )) && ! (( functions & 32 )) || xwin_fail "the score window offers a close function"
(( decorations & 16 )) && xwin_fail "the score window asks for a window menu"
[ "$mode" = wm ] && echo "score window, allowed actions: $(xprop -id "$scores" _NET_WM_ALLOWED_ACTIONS)"

xwin_geometry "$main"
main_x=$X main_w=$WIDTH
xdotool key alt+h # Help on the menu bar
xwin_wait "^Pairo help$"
xwin_geometry
echo "help window at $X,$Y, $WIDTH x $HEIGHT"
xwin_shot "$out/pairo_help_$mode.png"
[ "$X" -gt $(( main_x + main_w )) ] || xwin_fail "the help window is not beside the main window"
xdotool key Escape
xwin_wait_gone "^Pairo help$"
xwin_keyboard_back "$main" "the help window"
# Both boxes are captioned with the application's title.
xdotool key alt+c # Copyright
xwin_wait "^Pairo$"
xwin_expect_frame $(( main_fx + 10 )) $(( main_fy + 60 )) "the copyright box" "$XWIN_BOX_SLACK"
xdotool key Return
xwin_wait_gone "^Pairo$"
xwin_keyboard_back "$main" "the copyright box"
xdotool key alt+a # About
xwin_wait "^Pairo$"
xwin_expect_frame '(XWIN_SCREEN_W - FRAME_W) / 2' '(XWIN_SCREEN_H - FRAME_H) / 2' "the About box" "$XWIN_BOX_SLACK"
xdotool key Return
xwin_wait_gone "^Pairo$"
xwin_running || xwin_fail "Pairo ended"

# A whole round of six pairs (six.txt), the name for the score table typed at once as the last
# pair is clicked: Return for the congratulations, then Zed and Return in the name box that
# follows. The score window shows the name as it does when typed box by box. The right column is
# shuffled: each left word is tried against the right words not yet paired, a pair emptying it.
# A cell's text, inside its focus mark: the pixels unlike its background, white or highlighted.
cell_text() {
  local bg
  bg=$(xwin_pixel "$shot" $(( $1 + 125 )) $(( menu + 76 + 24 * $2 )))
  convert "$shot" -crop "100x16+$(( $1 + 6 ))+$(( menu + 76 + 24 * $2 ))" +repage -fill black -opaque "#$bg" \
    -fill white +opaque black -format '%[fx:int(w*h*mean+0.5)]' info:
}
cell_selected() {
  xwin_shot_window "$shot"
  [ "$(xwin_pixel "$shot" $(( $1 + 125 )) $(( menu + 76 + 24 * $2 )))" = 308CC6 ]
}
left_paired() { [ "$(cell_text 32 "$1")" = 0 ]; }
left_answered() { cell_selected 32 "$1" || left_paired "$1"; }
click_cell() { xwin_click $(( $1 + 60 )) $(( menu + 84 + 24 * $2 )); }
# Once a click has shown, both grids are drawn as it left them: the shot for left_paired.
grids_settled() {
  xwin_wait_settled "the grids did not settle after a click" "340x400+30+$(( menu + 70 ))"
  cp "$XWIN_TMP/region.png" "$shot"
}
# whole_round <command run right after the last pair's click>
whole_round() {
  local left right last=0 pairs=6
  local -A paired=()
  for left in $(seq 0 $(( pairs - 1 ))); do
    click_cell 32 "$left"
    xwin_until "left row $left did not take the click" left_answered "$left"
    grids_settled
    # Paired with the right word selected: the right grid's selection moves on to the next word.
    if left_paired "$left"; then
      paired[$last]=1
      [ "$left" = $(( pairs - 1 )) ] && "$@"
      for right in $(seq $(( last + 1 )) $(( last + pairs ))); do
        [ -z "${paired[$(( right % pairs ))]:-}" ] && { last=$(( right % pairs )); break; }
      done
      continue
    fi
    for right in $(seq 0 $(( pairs - 1 ))); do
      [ -z "${paired[$right]:-}" ] && [ "$right" != "$last" ] || continue
      click_cell 202 "$right"
      if [ "$left" = $(( pairs - 1 )) ]; then
        "$@"
        return
      fi
      last=$right
      xwin_until "right row $right did not take the click" cell_selected 202 "$right"
      grids_settled
      if left_paired "$left"; then
        paired[$right]=1
        break
      fi
    done
  done
}
name_at_once() { xdotool key --delay 8 Return Z e d Return; }
name_box_by_box() {
  xwin_wait "^Pairo$"
  xdotool key Return
  xwin_wait "^Score$"
  xdotool type --delay 30 Zed
  xdotool key Return
}
# The name cell of the score table's first row, as the score window shows it.
named=130x20+148+37
first_name() {
  xwin_shot_window "$shot" "$scores"
  [ "$(xwin_dark "$shot" "$named")" -gt 0 ] && xwin_digest "$shot" "$named"
}
cp "$(dirname "$0")/data/six.txt" "$work/"
for way in name_box_by_box name_at_once; do
  xwin_end "$XWIN_APP_PID"
  xwin_run "$work" "$bin" six.txt
  xwin_wait "Pairo, Match Pairs"
  main=$XWIN_WID
  xwin_wait_shown "^Scores$"
  scores=$XWIN_WID
  XWIN_WID=$main
  whole_round "$way"
  xwin_until "$way: the score table shows no name" first_name >/dev/null
  XWIN_WID=$main
  names[$way]=$(first_name)
done
[ "${names[name_at_once]}" = "${names[name_box_by_box]}" ] ||
  xwin_fail "the name typed at once after the last pair shows otherwise than typed box by box"
echo "PASS"
