# Helpers for the real-window checks: a program under a private Xvfb, driven with xdotool.
# Source it, then: xwin_start <workdir> <program> [args]; xwin_wait <title regex>; xwin_click x y;
# xwin_key ...; xwin_shot <png>; xwin_stop. Coordinates are in the window's client area.
# With XWIN_WM=1 the display runs the window manager openbox first, as a user's desktop does;
# xwin_mode then says "wm" (else "bare"), for the names of screenshots.
set -euo pipefail
XWIN_LOG=$(mktemp)
xwin_mode() { [ "${XWIN_WM:-0}" = 1 ] && echo wm || echo bare; }
xwin_start() {
  local dir=$1; shift
  unset QT_QPA_PLATFORM
  trap xwin_stop EXIT
  # A loaded machine can take a while to bring Xvfb up, and another run may take the display
  # number first: wait for the server to answer, and try another number if it has died.
  local up=0
  for _attempt in 1 2 3; do
    XWIN_XVFB_DISPLAY=$(( 300 + RANDOM % 600 ))
    while [ -e /tmp/.X11-unix/X$XWIN_XVFB_DISPLAY ] || [ -e /tmp/.X$XWIN_XVFB_DISPLAY-lock ]; do
      XWIN_XVFB_DISPLAY=$(( XWIN_XVFB_DISPLAY + 1 ))
    done
    # -noreset: the probe below is the first client, and a server that resets as it leaves can
    # turn the program away.
    Xvfb :$XWIN_XVFB_DISPLAY -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    XWIN_XVFB_PID=$!
    export DISPLAY=:$XWIN_XVFB_DISPLAY
    for _ in $(seq 300); do
      xdpyinfo >/dev/null 2>&1 && { up=1; break; }
      kill -0 "$XWIN_XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    [ $up = 1 ] && break
    kill "$XWIN_XVFB_PID" 2>/dev/null || true
  done
  [ $up = 1 ] || { echo "FAIL: Xvfb did not start"; return 1; }
  if [ "$(xwin_mode)" = wm ]; then
    command -v openbox >/dev/null || { echo "FAIL: openbox is not installed (scripts/install-deps)"; return 1; }
    openbox >/dev/null 2>&1 &
    XWIN_WM_PID=$!
    # The window manager is up once it names itself on the root window.
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.1
    done
  fi
  (cd "$dir" && exec "$@") >"$XWIN_LOG" 2>&1 &
  XWIN_APP_PID=$!
}
xwin_find() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true; }
xwin_wait() {
  for _ in $(seq 300); do
    XWIN_WID=$(xwin_find "$1")
    [ -n "$XWIN_WID" ] && { sleep 0.3; return 0; }
    sleep 0.1
  done
  echo "no window named '$1' appeared"; cat "$XWIN_LOG"; return 1
}
xwin_wait_gone() {
  for _ in $(seq 300); do
    [ -z "$(xwin_find "$1")" ] && return 0
    sleep 0.1
  done
  echo "the window named '$1' did not close"; return 1
}
# Sets X, Y, WIDTH and HEIGHT of a window (the found one by default), as the screen has it.
xwin_geometry() { eval "$(xdotool getwindowgeometry --shell "${1:-$XWIN_WID}" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"; }
xwin_click() { xdotool mousemove --window "$XWIN_WID" "$1" "$2" click 1; sleep 0.2; }
xwin_key() { xdotool "$@"; }
xwin_shot() { command -v import >/dev/null && import -window root "$1" || true; }
xwin_output() { cat "$XWIN_LOG"; }
xwin_stop() {
  [ -n "${XWIN_APP_PID:-}" ] && kill "$XWIN_APP_PID" 2>/dev/null || true
  [ -n "${XWIN_WM_PID:-}" ] && kill "$XWIN_WM_PID" 2>/dev/null || true
  [ -n "${XWIN_XVFB_PID:-}" ] && kill "$XWIN_XVFB_PID" 2>/dev/null || true
  XWIN_APP_PID= XWIN_WM_PID= XWIN_XVFB_PID=
}
