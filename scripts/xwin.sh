# Helpers for the real-window checks: a program under a private Xvfb, driven with xdotool.
# Source it, then: xwin_start <workdir> <program> [args]; xwin_wait <title regex>; xwin_click x y;
# xdotool key ...; xwin_shot <png>; xwin_stop. Coordinates are in the window, its menu bar
# included; the helpers that read a place (xwin_geometry, xwin_frame) ask xwininfo, which sees
# through a window manager's frame.
# With XWIN_WM=1 the display runs the window manager openbox first, as a user's desktop does, with
# the checks' own settings (openbox-rc.xml here); xwin_mode then says "wm" (else "bare"), for the
# names of screenshots.
# Every wait has a time limit and ends the check with a message naming what did not happen.
set -euo pipefail
XWIN_SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The check's own files (the program's log, Xvfb's display number) live here until it exits.
XWIN_TMP=$(mktemp -d)
XWIN_LOG=$XWIN_TMP/program.log
: >"$XWIN_LOG"
trap 'xwin_stop; rm -rf "$XWIN_TMP"' EXIT
# Seconds a wait gives its state before the check fails; a loaded machine needs some.
XWIN_LIMIT=${XWIN_LIMIT:-20}
# The screen's size in pixels, for places worked out from it.
XWIN_SCREEN_W=1280 XWIN_SCREEN_H=1024
# Milliseconds a key is held before the server starts repeating it.
XWIN_REPEAT_DELAY_MS=660
xwin_mode() { [ "${XWIN_WM:-0}" = 1 ] && echo wm || echo bare; }
xwin_fail() {
  echo "FAIL: $*"
  echo "--- the program's output:"
  cat "$XWIN_LOG"
  exit 1
}
# xwin_poll <seconds> <command...>: runs the command until it succeeds; fails once the seconds
# have passed without that.
xwin_poll() {
  local end=$(( SECONDS + $1 )); shift
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.05
  done
}
# xwin_until <what is awaited> <command...>: runs the command until it succeeds, for XWIN_LIMIT
# seconds at most. A command may describe what it last saw in XWIN_SEEN, for the message.
xwin_until() {
  local what=$1; shift
  XWIN_SEEN=
  xwin_poll "$XWIN_LIMIT" "$@" ||
    xwin_fail "$what (waited ${XWIN_LIMIT} s${XWIN_SEEN:+; last seen: $XWIN_SEEN})"
}
xwin_start() {
  local dir=$1; shift
  unset QT_QPA_PLATFORM
  export XDG_RUNTIME_DIR=$XWIN_TMP/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # Xvfb takes a free display itself and writes its number once it accepts clients, so runs side
  # by side never share one. -noreset: a server that resets as its first client leaves could turn
  # the program away. The key repeat is the X server's usual one, named so checks can count on it.
  Xvfb -displayfd 3 -screen 0 "${XWIN_SCREEN_W}x${XWIN_SCREEN_H}x24" -nolisten tcp -noreset -ardelay "$XWIN_REPEAT_DELAY_MS" -arinterval 40 \
    3>"$XWIN_TMP/display" >/dev/null 2>&1 &
  XWIN_XVFB_PID=$!
  xwin_until "Xvfb reported no display" xwin_display_ready
  export DISPLAY=:$(head -1 "$XWIN_TMP/display")
  if [ "$(xwin_mode)" = wm ]; then
    command -v openbox >/dev/null || xwin_fail "openbox is not installed (scripts/install-deps)"
    # The check's own settings, and a home of its own (~/.themes, ~/.config/openbox, the XDG
    # folders), so that nothing of the user's changes what openbox does; no session manager.
    mkdir "$XWIN_TMP/openbox-home"
    env -u XDG_CONFIG_HOME -u XDG_CONFIG_DIRS -u XDG_DATA_HOME -u XDG_DATA_DIRS -u XDG_CACHE_HOME \
      HOME="$XWIN_TMP/openbox-home" \
      openbox --sm-disable --config-file "$XWIN_SCRIPTS/openbox-rc.xml" >/dev/null 2>&1 &
    XWIN_WM_PID=$!
    xwin_until "openbox did not take the display" xwin_wm_ready
  fi
  xwin_run "$dir" "$@"
}
# xwin_run <workdir> <program> [args]: starts the program (again, once the last one has ended) on
# the display that xwin_start made; its output goes to a fresh log.
xwin_run() {
  local dir=$1; shift
  (cd "$dir" && exec "$@") >"$XWIN_LOG" 2>&1 &
  XWIN_APP_PID=$!
}
xwin_display_ready() {
  xwin_alive "$XWIN_XVFB_PID" || xwin_fail "Xvfb ended before it reported a display"
  grep -q '^[0-9][0-9]*$' "$XWIN_TMP/display"
}
# A window manager is up once it names itself on the root window: the window that
# _NET_SUPPORTING_WM_CHECK gives carries the manager's name.
xwin_wm_ready() {
  xwin_alive "$XWIN_WM_PID" || xwin_fail "openbox ended"
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
  [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q '"Openbox"'
}
xwin_find() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true; }
xwin_found() {
  XWIN_WID=$(xwin_find "$1")
  [ -n "$XWIN_WID" ]
}
xwin_gone() { [ -z "$(xwin_find "$1")" ]; }
xwin_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$XWIN_WID" ]; }
xwin_alive() { kill -0 "$1" 2>/dev/null; }
xwin_dead() { ! xwin_alive "$1"; }
xwin_running() { xwin_alive "$XWIN_APP_PID"; }
xwin_ended() { ! xwin_running; }
xwin_logged() { grep -Eq "$1" "$XWIN_LOG"; }
# Waits for a window named by the regex to be shown, and makes it the window that clicks go to;
# xwin_wait also waits for it to have the keyboard.
xwin_wait_shown() { xwin_until "no window named '$1' appeared" xwin_found "$1"; }
xwin_wait() {
  xwin_wait_shown "$1"
  xwin_until "the window named '$1' did not get the keyboard" xwin_focused
}
# xwin_keyboard_back <window> <from what>: once a box or window has closed, the window (the
# program's main window) is again the one clicks go to, and has the keyboard back.
xwin_keyboard_back() {
  XWIN_WID=$1
  xwin_until "the main window did not get the keyboard back from $2" xwin_focused
}
xwin_wait_gone() { xwin_until "the window named '$1' did not close" xwin_gone "$1"; }
# xwin_closed <window id>: that window is no longer shown; a box is told by its id from the next
# one of the same name, or from the dialog it stands over.
xwin_closed() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
xwin_wait_log() { xwin_until "${2:-the program wrote no line matching '$1'}" xwin_logged "$1"; }
xwin_wait_exit() { xwin_until "${1:-the program did not end}" xwin_ended; }
# Prints "x y width height" of a window, its place on the screen.
xwin_rect() {
  xwininfo -id "$1" | awk -F': *' '/Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
    /^ *Width/ { w = $2 } /^ *Height/ { h = $2 } END { print x, y, w, h }'
}
# Sets X, Y, WIDTH and HEIGHT of a window's client area (the found window by default) on the screen.
xwin_geometry() { read -r X Y WIDTH HEIGHT <<<"$(xwin_rect "${1:-$XWIN_WID}")"; }
# Sets FRAME_X, FRAME_Y, FRAME_W and FRAME_H, the place and size of a window's frame on the
# screen: the window manager's frame (the client's topmost ancestor below the root) where there is
# one, else the window itself.
xwin_frame() {
  local id=${1:-$XWIN_WID} root parent
  root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  while parent=$(xwininfo -tree -id "$id" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p') &&
    [ -n "$parent" ] && [ "$parent" != "$root" ]; do
    id=$parent
  done
  read -r FRAME_X FRAME_Y FRAME_W FRAME_H <<<"$(xwin_rect "$id")"
}
# xwin_frame_still: the found window's frame stands where the last call saw it, so that a frame
# still on its way does not count.
XWIN_FRAME_LAST=
xwin_frame_still() {
  xwin_frame
  local was=$XWIN_FRAME_LAST
  XWIN_FRAME_LAST="$FRAME_X,$FRAME_Y, $FRAME_W x $FRAME_H"
  XWIN_SEEN="the frame at $XWIN_FRAME_LAST"
  [ "$XWIN_FRAME_LAST" = "$was" ]
}
# xwin_frame_at <left> <top> <slack>: the found window's frame has come to rest within slack
# pixels each way of that place. Left and top are arithmetic; they may use FRAME_W and FRAME_H, as
# a centred place does.
xwin_frame_at() {
  xwin_frame_still || return 1
  local x=$(( $1 )) y=$(( $2 ))
  XWIN_SEEN="$XWIN_SEEN; its place $x,$y"
  (( (FRAME_X - x) ** 2 <= $3 ** 2 && (FRAME_Y - y) ** 2 <= $3 ** 2 ))
}
# Pixels each way by which a box's frame may miss its place, as a centred place rounds.
XWIN_BOX_SLACK=1
# xwin_expect_frame <left> <top> <what> [slack]: the found window's frame comes to rest at that
# place (as xwin_frame_at takes it), or with a slack, within that many pixels of it each way.
xwin_expect_frame() {
  XWIN_FRAME_LAST=
  xwin_until "$3: the frame did not come to rest at $1,$2${4:+ (within $4 px)}" xwin_frame_at "$1" "$2" "${4:-0}"
  echo "$3: frame at $XWIN_FRAME_LAST"
}
# xwin_expect_frame_still <what>: the found window's frame comes to rest; FRAME_* tell where.
xwin_expect_frame_still() {
  XWIN_FRAME_LAST=
  xwin_until "$1: the frame did not come to rest" xwin_frame_still
  echo "$1: frame at $XWIN_FRAME_LAST"
}
# xwin_move <left> <top> <what>: moves the found window and waits until its frame has come to rest
# there: the frame's corner goes to the point, bare and under openbox, as the program's windows ask
# for their frame's place (north-west gravity).
xwin_move() {
  xdotool windowmove "$XWIN_WID" "$1" "$2"
  xwin_expect_frame "$1" "$2" "$3"
}
xwin_click() { xdotool mousemove --window "$XWIN_WID" "$1" "$2" click 1; }
xwin_shot() { import -window root "$1"; }
# A shot of one window's client area, menu bar included (the found window by default).
xwin_shot_window() { import -window "${2:-$XWIN_WID}" "$1"; }
# The colour of one pixel of a picture, as RRGGBB.
xwin_pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
# The number of dark pixels in a rectangle "WxH+X+Y" of a picture, and a digest of what it shows.
xwin_dark() { convert "$1" -crop "$2" +repage -colorspace gray -threshold 50% -format '%[fx:int(w*h*(1-mean)+0.5)]' info:; }
xwin_digest() { convert "$1" -crop "$2" +repage -format '%#' info:; }
# Succeeds once a region "WxH+X+Y" of the found window shows other than the digest given.
xwin_region_changed() {
  xwin_shot_window "$XWIN_TMP/region.png"
  [ "$(xwin_digest "$XWIN_TMP/region.png" "$1")" != "$2" ]
}
# xwin_region_same <rect> <digest>: the found window shows the region as it was when digested.
xwin_region_same() { ! xwin_region_changed "$1" "$2"; }
# xwin_wait_settled <what is awaited> <rect>: waits until two shots in a row of the found window
# show the region alike; XWIN_SETTLED is then its digest, and $XWIN_TMP/region.png the last shot.
xwin_wait_settled() {
  XWIN_SETTLED=
  xwin_until "$1" xwin_region_settles "$2"
}
xwin_region_settles() {
  xwin_shot_window "$XWIN_TMP/region.png"
  local was=$XWIN_SETTLED
  XWIN_SETTLED=$(xwin_digest "$XWIN_TMP/region.png" "$1")
  [ "$XWIN_SETTLED" = "$was" ]
}
# The rows of the found window above its client area, its menu bar: the window's height less the
# client height of a design this high with a menu (4-pixel borders, 19-pixel title and menu bars).
xwin_menu_rows() {
  xwin_geometry
  echo $(( HEIGHT - ($1 - 46) ))
}
xwin_output() { cat "$XWIN_LOG"; }
# Seconds a process of the check is given to end when asked, before it is killed.
XWIN_STOP_LIMIT=5
# xwin_end <pid>: asks one of the check's processes to end and waits until it has, so that
# nothing still uses the check's folder (the program may run in it) or the display as they go.
xwin_end() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  xwin_poll "$XWIN_STOP_LIMIT" xwin_dead "$1" || kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
# Ends the program, then openbox, then Xvfb, which removes its lock and socket as it ends.
xwin_stop() {
  xwin_end "${XWIN_APP_PID:-}"
  xwin_end "${XWIN_WM_PID:-}"
  xwin_end "${XWIN_XVFB_PID:-}"
  XWIN_APP_PID= XWIN_WM_PID= XWIN_XVFB_PID=
}
