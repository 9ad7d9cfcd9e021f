#!/usr/bin/env bash
# Pairo in a real window under Xvfb, started from a folder with its sample data: both windows
# appear, two clicks on the grids start the round's clock, and a screenshot shows them. Help from
# the menu opens beside the main window and Escape closes it; the menu then still takes clicks.
# With XWIN_WM=1 all of it runs under a window manager, which must not offer the score window a
# working close.
#   window_check.sh <pairo binary> <sample data folder> <built data folder> <folder for the shot>
. "$(dirname "$0")/../../scripts/xwin.sh"
bin=$1 data=$2 built=$3 out=$4
mode=$(xwin_mode)
work="$out/window_run_$mode"
rm -rf "$work"; mkdir -p "$work"
cp -r "$data/." "$built/." "$work/"
xwin_start "$work" "$bin"
xwin_wait "Pairo, Match Pairs"
main=$XWIN_WID
xwin_wait "^Scores$"
scores=$XWIN_WID
XWIN_WID=$main
xwin_click 80 140
xwin_click 260 190
sleep 1
xwin_shot "$out/pairo_window_$mode.png"
geometry=$(xdotool getwindowgeometry "$main")
echo "$geometry"
[ -s "$out/pairo_window_$mode.png" ] || { echo "FAIL: no screenshot"; exit 1; }

# The score window has no system menu by design: no close function in its Motif hints.
hints=$(xprop -id "$scores" _MOTIF_WM_HINTS)
echo "score window: $hints"
read -r _ _ flags functions decorations _ <<<"${hints//,/ }"
(( flags & 1 )) && ! (( functions & 32 )) || { echo "FAIL: the score window offers a close function"; exit 1; }
(( decorations & 16 )) && { echo "FAIL: the score window asks for a window menu"; exit 1; }
[ "$mode" = wm ] && echo "score window, allowed actions: $(xprop -id "$scores" _NET_WM_ALLOWED_ACTIONS)"

xwin_geometry "$main"
main_x=$X main_w=$WIDTH
xwin_click 172 9 # Help on the menu bar
xwin_wait "^Pairo help$"
help=$XWIN_WID
xwin_geometry "$help"
echo "help window at $X,$Y, $WIDTH x $HEIGHT"
xwin_shot "$out/pairo_help_$mode.png"
[ "$X" -gt $(( main_x + main_w )) ] || { echo "FAIL: the help window is not beside the main window"; exit 1; }
xdotool key Escape
xwin_wait_gone "^Pairo help$"
XWIN_WID=$main
xwin_click 136 9 # About
xwin_wait "^Pairo$"
xdotool key Return
xwin_wait_gone "^Pairo$"
kill -0 "$XWIN_APP_PID" 2>/dev/null || { echo "FAIL: Pairo ended"; xwin_output; exit 1; }
xwin_stop
echo "PASS"
