#!/usr/bin/env bash
# Real window under Xvfb: the window appears, a click runs its handler while the timer ticks,
# a held key gives repeated key-downs and a single key-up, and the keyboard is back on the window
# after a box.
#   window_check.sh <window_check binary> <folder for the screenshot>
. "$(dirname "$0")/../../scripts/xwin.sh"
bin=$1 out=$2
xwin_start "$out" "$bin"
xwin_wait "Layer check"
xwin_wait_log '^ticking$' "the timer did not tick"
xwin_click 60 52
xwin_wait_log '^clicked ' "the click did not reach the handler"
# The server repeats a held key once its auto-repeat delay has passed: held until two repeats came.
xdotool keydown a
xwin_wait_log '^key down 3$' "a held key gave no repeated key-downs"
xdotool keyup a
xwin_wait_log '^keys ' "the held key's key-up did not come"
xwin_shot "$out/window_check.png"
log=$(xwin_output)
# A box closed with Return gives the keyboard back to the window it came from.
main=$XWIN_WID
xwin_click 190 52
xwin_wait "Box check"
xdotool key Return
xwin_wait_gone "Box check"
XWIN_WID=$main
xwin_until "after a box the keyboard did not come back to the window" xwin_focused
xwin_stop
echo "$log"
grep -q 'detectable-repeat=1' <<<"$log" || { echo "FAIL: detectable auto-repeat is off"; exit 1; }
grep -Eq 'clicked ticks=[1-9][0-9]*' <<<"$log" || { echo "FAIL: the click did not reach the handler, or no tick came"; exit 1; }
line=$(grep 'keys ' <<<"$log" | tail -1)
[ "$(grep -c 'keys ' <<<"$log")" -eq 1 ] || { echo "FAIL: a held key gave more than one key-up"; exit 1; }
downs=$(sed -E 's/.*downs=([0-9]+).*/\1/' <<<"$line")
[ "$downs" -ge 2 ] || { echo "FAIL: a held key gave no repeated key-downs ($line)"; exit 1; }
echo "PASS"
