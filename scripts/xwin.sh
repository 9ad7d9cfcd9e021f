# Helpers for the real-window checks: a program under a private Xvfb, driven with xdotool.
# Source it, then: xwin_start <workdir> <program> [args]; xwin_wait <title regex>; xwin_click x y;
# xwin_key ...; xwin_shot <png>; xwin_stop. Coordinates are in the window's client area.
set -euo pipefail
XWIN_LOG=$(mktemp)
xwin_start() {
  local dir=$1; shift
  XWIN_XVFB_DISPLAY=$(( 300 + RANDOM % 600 ))
  while [ -e /tmp/.X11-unix/X$XWIN_XVFB_DISPLAY ] || [ -e /tmp/.X$XWIN_XVFB_DISPLAY-lock ]; do
    XWIN_XVFB_DISPLAY=$(( XWIN_XVFB_DISPLAY + 1 ))
  done
  Xvfb :$XWIN_XVFB_DISPLAY -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  XWIN_XVFB_PID=$!
  export DISPLAY=:$XWIN_XVFB_DISPLAY
  unset QT_QPA_PLATFORM
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  (cd "$dir" && exec "$@") >"$XWIN_LOG" 2>&1 &
  XWIN_APP_PID=$!
  trap xwin_stop EXIT
}
xwin_wait() {
  for _ in $(seq 300); do
    XWIN_WID=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$XWIN_WID" ] && { sleep 0.3; return 0; }
    sleep 0.1
  done
  echo "no window named '$1' appeared"; cat "$XWIN_LOG"; return 1
}
xwin_click() { xdotool mousemove --window "$XWIN_WID" "$1" "$2" click 1; sleep 0.2; }
xwin_key() { xdotool "$@"; }
xwin_shot() { command -v import >/dev/null && import -window root "$1" || true; }
xwin_output() { cat "$XWIN_LOG"; }
xwin_stop() {
  [ -n "${XWIN_APP_PID:-}" ] && kill "$XWIN_APP_PID" 2>/dev/null || true
  [ -n "${XWIN_XVFB_PID:-}" ] && kill "$XWIN_XVFB_PID" 2>/dev/null || true
  XWIN_APP_PID= XWIN_XVFB_PID=
}
