#!/usr/bin/env bash
# Keys typed while a box opens or closes, in a real window: every key reaches whoever has the
# keyboard by then, once and in the order typed, however fast it comes and however busy the
# program is (window_check.cpp's type-ahead form, busy for the milliseconds it is given as a box
# opens).
#   typeahead_check.sh <window_check binary>
. "$(dirname "$0")/../../scripts/xwin.sh"
bin=$1
# Runs of each timing-bound case: a fault shows in some runs, not in every one.
runs=${TYPEAHEAD_RUNS:-3}
letters=(a b c d e f g h i j)

# fresh <busy ms>: a fresh program, its type-ahead form up and with the keyboard.
fresh() {
  if [ -z "${XWIN_XVFB_PID:-}" ]; then
    xwin_start "$XWIN_TMP" "$bin" typeahead "$1"
  else
    xwin_end "$XWIN_APP_PID"
    xwin_run "$XWIN_TMP" "$bin" typeahead "$1"
  fi
  xwin_wait "Type-ahead check"
}

# ahead <busy ms> <expected last line, a regex> <xdotool key args...>: a fresh program, the keys
# typed at once, and the line it writes last as the boxes close.
ahead() {
  local busy=$1 expected=$2
  shift 2
  fresh "$busy"
  xdotool key "$@"
  xwin_wait_log "$expected" "$(xwin_mode), busy $busy ms, keys $*: expected a line '$expected'"
}

for run in $(seq "$runs"); do
  # The letter opens an input box; the keys typed with it, 5 and 10 ms apart, land in it.
  for gap in 5 10; do
    ahead 0 '^box ok abcdefghij$' --delay "$gap" alt+g "${letters[@]}" Return
  done
  # Busy as the box opens, as on a loaded machine: ordinary quick typing lands whole.
  for gap in 30 40; do
    ahead 150 '^box ok abcdefghij$' --delay "$gap" alt+g "${letters[@]}" Return
  done
  # A box cancelled by Escape gives way to a second: the keys split between them as typed.
  ahead 0 '^second ok cd$' --delay 8 alt+t a b Escape c d Return
  grep -qx 'first cancelled ' "$XWIN_LOG" || xwin_fail "the first box did not take a and b and Escape"
done

# Forty characters typed while the program is busy 1.5 s as the box opens: all of them.
many=(a b c d e f g h i j k l m n o p q r s t u v w x y z 0 1 2 3 4 5 6 7 8 9 A B C D)
ahead 1500 "^box ok $(printf '%s' "${many[@]}")\$" --delay 10 alt+g "${many[@]}" Return

# Keys typed right after a box closes, by its letter or by Return, go to the form's edit.
ahead 0 '^edit xyz$' --delay 40 alt+a n x y z
grep -qx 'answer 7' "$XWIN_LOG" || xwin_fail "N did not answer No"
ahead 0 '^edit xyz$' --delay 40 alt+a Return x y z
grep -qx 'answer 6' "$XWIN_LOG" || xwin_fail "Return did not answer Yes"
# Alt with a button's letter typed ahead into a box works it, as Qt's shortcut there does.
ahead 0 '^edit xyz$' --delay 8 alt+a alt+n x y z
grep -qx 'answer 7' "$XWIN_LOG" || xwin_fail "Alt+N typed ahead did not answer No"
# Typed while the program is busy, the letter that opens a box and the keys after it are read
# together: the box takes its answer, the form's edit the keys after it.
ahead 0 '^edit xyz$' --delay 8 alt+w alt+a n x y z
grep -qx 'answer 7' "$XWIN_LOG" || xwin_fail "N typed while the program was busy did not answer No"
# A box closed by its letter gives the keyboard back itself: keys typed right after it reach the
# form's edit even while the window manager is held still and moves the keyboard nowhere.
if [ "$(xwin_mode)" = wm ]; then
  fresh 0
  xdotool key alt+a
  xwin_wait "^Confirm$"
  kill -STOP "$XWIN_WM_PID"
  xdotool key --delay 40 n x y z
  reached=yes
  xwin_poll 3 xwin_logged '^edit xyz$' || reached=no
  kill -CONT "$XWIN_WM_PID"
  [ "$reached" = yes ] ||
    xwin_fail "with openbox held still, keys typed right after a box closed by its letter did not reach the edit"
fi
xwin_stop
echo "PASS"
