#!/usr/bin/env bash
# Verbo in a real window under Xvfb: three players typed into the name box, a screenshot of the
# board, then Quit ends the program.
#   window_check.sh <verbo binary> <folder for the screenshot>
. "$(dirname "$0")/../../scripts/xwin.sh"
bin=$1 out=$2
xwin_start "$out" "$bin"
xwin_wait "^Verbo, the word game"
xwin_click 70 386 # the name box
for name in Ann Bob Cyrus; do
  xdotool type --delay 30 "$name"
  xdotool key Return
  sleep 0.2
done
sleep 0.3
xwin_shot "$out/verbo_window.png"
xwin_click 533 28 # Quit
for _ in $(seq 100); do
  kill -0 "$XWIN_APP_PID" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$XWIN_APP_PID" 2>/dev/null; then
  echo "FAIL: Quit did not end the program"
  exit 1
fi
[ -s "$out/verbo_window.png" ] || { echo "FAIL: no screenshot"; exit 1; }
echo "PASS"
