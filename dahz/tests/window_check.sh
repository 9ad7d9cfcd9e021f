#!/usr/bin/env bash
# Real window under Xvfb: a key held past the X11 auto-repeat delay gives one dah, a tap gives a
# dit, and "SOS" keyed by hand decodes letter by letter; the menu, left with Escape, gives the keys
# back; the help window closes from its Close button reached with the keyboard and gives the keys
# back; Alt or F10 tapped alone keys a dit before the menu bar takes the keyboard, and the bar's
# letter Q then quits. The symbols of the character decoded last are read back from window shots:
# each run of dark columns in laPrevDitDah is one symbol, a dah when it is wide.
#   window_check.sh <dahz binary> <folder of sample data> <folder for the screenshots>
. "$(dirname "$0")/../../scripts/xwin.sh"
bin=$1 data=$2 out=$3
mode=$(xwin_mode)
run="$XWIN_TMP/run"
mkdir -p "$run" && cp -r "$data/." "$run/"
xwin_start "$run" "$bin"
xwin_wait "Tonnik, Ditz"
xwin_expect_frame 16 22 "the main window"
# The lamp's red interior as "x y" of its centre, or nothing.
lamp() {
  convert "$1" -fill black +opaque 'rgb(255,0,0)' -trim -format '%w %h %X %Y' info: 2>/dev/null |
    awk '$1 > 1 { print $3 + int($1 / 2), $4 + int($2 / 2) }'
}
# The symbols shown in a rectangle "WxH+X+Y" of a window shot.
symbols() {
  convert "$1" -crop "$2" +repage -colorspace gray -threshold 50% -scale "${2%%x*}x1!" -threshold 99% txt:- |
    awk -F'[,: ]+' 'NR > 1 { dark = ($0 ~ /#000000/) }
      NR > 1 && dark { run++ } NR > 1 && !dark && run { out = out (run > 5 ? "-" : "."); run = 0 }
      END { if (run) out = out (run > 5 ? "-" : "."); print out }'
}
lamp_red() {
  xwin_shot_window "$out/dahz_held.png"
  read -r lx ly <<<"$(lamp "$out/dahz_held.png")" || true
  [ -n "${lx:-}" ]
}
# shows <symbols> <shot> [<lead>]: the character decoded last shows those symbols, after what the
# pattern <lead> allows before them.
shows() {
  xwin_shot_window "$2"
  local seen
  seen=$(symbols "$2" "$prev")
  XWIN_SEEN="'$seen'"
  [[ "$seen" =~ ^${3:-}"$1"$ ]]
}
xdotool keydown a
xwin_until "the lamp was not red while the key was held" lamp_red
# The lamp's design centre is (286, 62) in the client area; the rest follows from its offset.
dx=$(( lx - 286 )) dy=$(( ly - 62 ))
prev="110x33+$(( 149 + dx ))+$(( 38 + dy ))"
# Held on past the server's auto-repeat delay, so that repeated key-downs come.
sleep "${XWIN_REPEAT_DELAY_MS}e-3" 0.3
xdotool keyup a
xwin_until "a held key did not give one dah" shows - "$out/dahz_dah.png"
xdotool keydown a keyup a
xwin_until "a tap did not give one dit" shows . "$out/dahz_dit.png"
# Each letter keyed in one go: a pause within it stays well below the 240 ms that end a character.
dit="keydown a keyup a"
dah="keydown a sleep 0.2 keyup a"
xdotool $dit sleep 0.08 $dit sleep 0.08 $dit
xwin_until "the first S of SOS did not decode" shows ... "$out/dahz_sos.png"
xdotool $dah sleep 0.08 $dah sleep 0.08 $dah
xwin_until "the O of SOS did not decode" shows --- "$out/dahz_sos.png"
xdotool $dit sleep 0.08 $dit sleep 0.08 $dit
xwin_until "the last S of SOS did not decode" shows ... "$out/dahz_sos.png"
# The menu, left with Escape twice, gives the keys back to the form: after Help opened with Alt+H,
# and after Help clicked on the menu bar. The second Escape's key-up already reaches the form,
# which may count it as a symbol of its own before the one keyed.
xdotool key alt+h key Escape key Escape
xdotool $dah
xwin_until "after the Help menu opened with Alt+H and left, the key was not heard" shows - "$out/dahz_menu.png" '[.-]?'
xwin_click 50 7 # "Help" on the menu bar
xdotool key Escape key Escape
xdotool $dit
xwin_until "after the Help menu clicked and left, the key was not heard" shows . "$out/dahz_menu.png" '[.-]?'
xwin_shot "$out/dahz_screen_$mode.png"
# The help window's buttons work from the keyboard as a box's do: Help topics opens it with the
# keyboard in the text; Tab goes through the text's links, then the buttons that are enabled. It is
# pressed one at a time, each press seen handled so that none goes past Close (75 x 24 at 241, 3),
# until Close shows that it has the keyboard; Return there closes the window. Dahz hears the keys again: two dahs, told from the
# dit before and the dah after; the Return's key-up may reach it first.
main=$XWIN_WID
xdotool key alt+h h
xwin_wait "^Tonnik, Ditz help$"
xwin_geometry
help_window="${WIDTH}x$HEIGHT+0+0" close_button=75x24+241+3
xwin_wait_settled "the help window did not settle" "$help_window"
help_seen=$XWIN_SETTLED
close_plain=$(xwin_digest "$XWIN_TMP/region.png" "$close_button")
close_reached() { [ "$(xwin_digest "$out/dahz_help.png" "$close_button")" != "$close_plain" ]; }
for tabs in 1 2 3 4 5 6 7 8; do
  xdotool key Tab
  xwin_until "Tab $tabs in the help window changed nothing in it" xwin_region_changed "$help_window" "$help_seen"
  xwin_shot_window "$out/dahz_help.png"
  help_seen=$(xwin_digest "$out/dahz_help.png" "$help_window")
  close_reached && break
done
close_reached || xwin_fail "$tabs Tabs in the help window did not give its Close button the keyboard"
xdotool key Return
xwin_until "Return on the help window's Close button did not close the help window" xwin_gone "^Tonnik, Ditz help$"
xwin_keyboard_back "$main" "the help window"
xdotool $dah sleep 0.08 $dah
xwin_until "after the help window closed from its Close button, the keys were not heard" \
  shows -- "$out/dahz_menu.png" '[.-]?'
# tapped <shot>: a key tapped was heard down and up: it keyed a dit and the lamp is out again.
tapped() {
  shows . "$1" || return 1
  [ -z "$(lamp "$1")" ] || { XWIN_SEEN="$XWIN_SEEN, the lamp still red"; return 1; }
}
# Alt tapped alone is the form's key too before the menu bar takes the keyboard. A dah first, so
# that the dit is told from the character before it.
xdotool $dah
xwin_until "a dah before the Alt tap was not read" shows - "$out/dahz_alt.png"
xdotool key alt
xwin_until "Alt tapped alone did not key a dit with the lamp out again" tapped "$out/dahz_alt.png"
# The bar left with Escape gives the keys back; as above, Escape's key-up may lead.
xdotool key Escape
xdotool $dah
xwin_until "after Alt tapped and the bar left, the key was not heard" shows - "$out/dahz_menu.png" '[.-]?'
# F10 is the menu bar's key: heard as the Morse key first, then the letter of Quit runs it.
xdotool key F10
xwin_until "F10 tapped did not key a dit with the lamp out again" tapped "$out/dahz_f10.png"
xdotool key q
xwin_wait_exit "F10, then Q did not end Dahz"
xwin_run "$run" "$bin"
xwin_wait "Tonnik, Ditz"
# Alt let go, then the letter of Quit, a command on the menu bar itself, runs it.
xdotool key alt
xdotool key q
xwin_wait_exit "Alt, then Q did not end Dahz"
echo "PASS"
