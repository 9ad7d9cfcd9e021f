#!/usr/bin/env bash
# Pairo in a real window under Xvfb, started from a folder with its sample data: both windows
# appear, two clicks on the grids start the round's clock, and a screenshot shows them.
#   window_check.sh <pairo binary> <sample data folder> <built data folder> <folder for the shot>
. "$(dirname "$0")/../../scripts/xwin.sh"
bin=$1 data=$2 built=$3 out=$4
work="$out/window_run"
rm -rf "$work"; mkdir -p "$work"
cp -r "$data/." "$built/." "$work/"
xwin_start "$work" "$bin"
xwin_wait "Pairo, Match Pairs"
main=$XWIN_WID
xwin_wait "^Scores$"
XWIN_WID=$main
xwin_click 80 140
xwin_click 260 190
sleep 1
xwin_shot "$out/pairo_window.png"
geometry=$(xdotool getwindowgeometry "$main")
xwin_stop
echo "$geometry"
[ -s "$out/pairo_window.png" ] || { echo "FAIL: no screenshot"; exit 1; }
echo "PASS"
