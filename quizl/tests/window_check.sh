#!/usr/bin/env bash
# Real window under Xvfb: Quizl starts from a folder with its sample data, loads the coded sample
# set as its fixed file, takes a click on option A, and is photographed during the problem.
#   window_check.sh <quizl binary> <sample data> <data made at build time> <folder for the screenshot>
. "$(dirname "$0")/../../scripts/xwin.sh"
bin=$1 data=$2 made=$3 out=$4
run="$out/run"
rm -rf "$run" && mkdir -p "$run"
cp -r "$data/." "$run/" && cp -r "$made/." "$run/"
xwin_start "$run" "$bin" QFD QF:QuizlQ1c.TXT
xwin_wait "^Quizl$"
sleep 0.5
xwin_click 35 160   # button A, below the menu bar
sleep 0.3
xwin_shot "$out/quizl_window.png"
kill -0 "$XWIN_APP_PID" 2>/dev/null || { echo "FAIL: Quizl ended"; xwin_output; exit 1; }
xdotool key alt+q
sleep 0.5
if kill -0 "$XWIN_APP_PID" 2>/dev/null; then echo "FAIL: Quit did not end Quizl"; exit 1; fi
xwin_stop
echo "PASS"
