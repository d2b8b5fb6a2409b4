# Helpers of the end-to-end tests: checks, waiting, the program's windows as the X server
# sees them. Sets out, the folder for the suites' artifacts, and wm, the window manager
# the suites run under (scripts/with-desktop names it).

out=${TAVREL_E2E_OUT:-build/default/e2e}
mkdir -p "$out"
wm=${TAVREL_WM:-openbox}

e2e_failures=0
e2e_known_faults=0
known_why=
cannot_why=
check() {  # check DESCRIPTION COMMAND...
  local what=$1 why=$known_why cannot=$cannot_why; shift
  known_why= cannot_why=
  if [ -n "$cannot" ]; then
    echo "  CANNOT HOLD under $wm, not checked: $what: $cannot"
  elif "$@"; then
    echo "  ok: $what${why:+ (marked as a known fault under $wm: the mark goes once it holds every run)}"
  elif [ -n "$why" ]; then
    echo "  KNOWN FAULT under $wm: $what: $why"
    e2e_known_faults=$((e2e_known_faults + 1))
  else
    echo "  FAILED: $what"
    e2e_failures=$((e2e_failures + 1))
  fi
}
# known_fault WINDOW_MANAGER WHY: the next check fails under that window manager by a known
# fault, not yet fixed, that WHY names. The check still runs; its failure is reported as a
# known fault (tests/e2e/run lists them) and does not fail the suite.
known_fault() { if [ "$1" = "$wm" ]; then known_why=$2; fi; }
# cannot_hold WINDOW_MANAGER WHY: the next check cannot hold under that window manager for
# the reason WHY (about the desktop, not the program): it is not run, and says so.
cannot_hold() { if [ "$1" = "$wm" ]; then cannot_why=$2; fi; }

wait_for() {  # wait_for SECONDS COMMAND...: true once the command succeeds
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.2
  done
}

# The X windows whose role (the backend sets it to the window's label) is $1, one a line:
# the first $2 of them (all without $2); fails when there is none.
windows_by_label() {
  local id found=0
  for id in $(xwininfo -root -tree | grep -o '^ *0x[0-9a-f]*' | tr -d ' '); do
    if xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null | grep -q "= \"$1\"$"; then
      echo "$id"
      found=$((found + 1))
      [ "$found" = "${2:-}" ] && break
    fi
  done
  [ "$found" -gt 0 ]
}
window_by_label() { windows_by_label "$1" 1; }

# "X Y WIDTH HEIGHT STATE" of a window (the absolute position of its client area).
window_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} /Map State:/ {s=$NF}
    END {print x, y, w, h, s}'
}

window_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
# Whether a compositing manager runs (owns the selection _NET_WM_CM_S0), as GDK sees it.
compositing() {
  /usr/bin/python3 -c 'import gi, sys; gi.require_version("Gdk", "3.0"); from gi.repository import Gdk
sys.exit(0 if Gdk.Screen.get_default().is_composited() else 1)' 2>/dev/null
}

# Starts the real program ($1) with a fresh home, in a session of its own so that it and
# its web processes end together; stop_program (also run on exit) ends it and removes the
# home. Sets pid, home, config_dir and log_file; the program's output goes to $2.
start_program() {
  home=$(mktemp -d /tmp/tavrel-e2e-home.XXXXXX)
  runtime=$(mktemp -d /tmp/tavrel-e2e-run.XXXXXX)
  chmod 700 "$runtime"
  config_dir="$home/.config/com.tavrelapp.desktop"
  log_file="$config_dir/logs/Tavrel鼠标助手.log"
  # The command before the program that gives it its home and runtime folder (also for
  # a second launch); every step execs the next, so $! is the program's own id.
  in_program_home=(env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" XDG_RUNTIME_DIR="$runtime")
  "${in_program_home[@]}" setsid "$1" >"$2" 2>&1 &
  pid=$!
  trap stop_program EXIT
}
stop_program() {
  kill -TERM -- "-$pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL -- "-$pid" 2>/dev/null || true
  rm -rf "$home" "$runtime"
}
started() { [ -f "$log_file" ] && grep -q "启动成功" "$log_file"; }
geometry_of() { local id; id=$(window_by_label "$1") && window_geometry "$id"; }
# Whether the window manager counts the window labelled $1 as minimised (some unmap a
# minimised window, others keep it mapped).
minimised() { local id; id=$(window_by_label "$1") && xprop -id "$id" WM_STATE | grep -q "window state: Iconic"; }
shown() { local g; g=$(geometry_of "$1") && [ "${g##* }" = "IsViewable" ] && ! minimised "$1"; }
hidden() { local g; g=$(geometry_of "$1") && [ "${g##* }" = "IsUnMapped" ]; }
toolbar_is() { [ "$(geometry_of toolbar)" = "$1" ]; }  # toolbar_is "X Y W H STATE"
closed() { ! window_by_label "$1" >/dev/null; }
# True when the window labelled $1 has the keyboard: the window manager's active window, or
# for a window it does not manage (our monitor-sized windows on openbox), the X focus.
active() {
  local id; id=$(window_by_label "$1") || return 1
  [ "$(xdotool getwindowfocus)" = "$((id))" ] || [ "$(xdotool getactivewindow 2>/dev/null)" = "$((id))" ]
}

# Sets screen_w and screen_h to the size of the X screen.
read_screen_size() {
  read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
}
# The colour of the screen's pixel at ($1, $2), as the compositor painted it.
screen_colour_at() { import -window root -crop "1x1+$1+$2" txt:- | awk 'NR == 2 {print $3}'; }
# True when the screen's pixel at ($1, $2) is white.
white_at() {
  [ "$(import -window root -crop "1x1+$1+$2" png:- |
       convert - -format '%[fx:int(255 * min(r, min(g, b)))]' info:)" -ge 254 ]
}
# True when the pixel ($2, $3) inside window $1 is white: that window's page has painted there.
white_in() {
  local x y
  read -r x y _ <<<"$(geometry_of "$1")" && white_at $((x + $2)) $((y + $3))
}
# Saves the screen's area $1 (WIDTHxHEIGHT+X+Y) as the PNG file $2.
save_screen_area() { import -window root -crop "$1" +repage "$2"; }
# True when the screen's area $1 differs from the picture $2 (saved from it) in at least
# $3 percent of its pixels; the area as it is now goes to $4.
area_repainted() {
  local changed total
  save_screen_area "$1" "$4" || return 1
  changed=$(compare -metric AE "$2" "$4" null: 2>&1)
  total=$(identify -format '%[fx:w*h]' "$2")
  [ "${changed%%.*}" -ge $((total * $3 / 100)) ]
}

# Ends the suite: its verdict from the checks.
finish() {
  if [ "$e2e_failures" -gt 0 ]; then
    echo "e2e: $e2e_failures check(s) FAILED under $wm (program output: $1)"
    exit 1
  fi
  if [ "$e2e_known_faults" -gt 0 ]; then
    echo "e2e: the other checks passed; $e2e_known_faults check(s) fail under $wm by a KNOWN FAULT"
  else
    echo "e2e: all checks passed"
  fi
}

# The largest difference of any channel, 0 to 255, between the rectangle W×H+X+Y of an
# image and the colour RRGGBB.
colour_difference() {  # colour_difference IMAGE W H X Y RRGGBB
  convert "$1" -crop "${2}x${3}+${4}+${5}" +repage \( +clone -fill "#$6" -colorize 100 \) \
    -compose difference -composite -format '%[fx:int(255*max(maxima.r,max(maxima.g,maxima.b)))]' info:
}

# Whether the server draws the pointer, which is at a spot of bare desktop (spot_x,
# spot_y, moved there by move_to_spot): read from the framebuffer ($TAVREL_FRAMEBUFFER,
# scripts/with-desktop), which differs there from the server's picture for clients (that
# leaves the pointer out).
spot_x=1800 spot_y=100
move_to_spot() { xdotool mousemove "$spot_x" "$spot_y"; }
pointer_drawn() {
  local framebuffer=${TAVREL_FRAMEBUFFER:?the private desktop of scripts/with-desktop names its framebuffer}
  convert "xwd:$framebuffer" -crop "32x32+$spot_x+$spot_y" +repage "$out/pointer_drawn.png" &&
    import -window root -crop "32x32+$spot_x+$spot_y" +repage "$out/pointer_read.png" &&
    [ "$(compare -metric AE "$out/pointer_drawn.png" "$out/pointer_read.png" null: 2>&1)" != 0 ]
}
pointer_hidden() { ! pointer_drawn; }

# The settings page draws its own title bar (close 22 px from its right end, 20 px down)
# and lists its pages on the left: "功能设置" at (84, 114), with the switch "显示系统指针"
# at (884, 216), on (5652cb at 870, 216) or off (a 616161 knob at 872, 216). The page may
# still be loading: features_shown [on|off] clicks until it shows, with the switch so.
close_settings() {
  local sx sy sw
  read -r sx sy sw _ _ < <(geometry_of settings) && xdotool mousemove $((sx + sw - 22)) $((sy + 20)) click 1
}
features_shown() {
  local sx sy
  read -r sx sy _ _ _ < <(geometry_of settings) &&
    xdotool mousemove $((sx + 84)) $((sy + 114)) click 1 && wait_for 2 pointer_switch_is "${1:-on}" "$sx" "$sy"
}
pointer_switch_is() {  # pointer_switch_is on|off SETTINGS_X SETTINGS_Y
  local at=870 colour=5652cb
  [ "$1" = on ] || { at=872; colour=616161; }
  import -window root "$out/settings_screen.png" &&
    [ "$(colour_difference "$out/settings_screen.png" 1 1 $(($2 + at)) $(($3 + 216)) "$colour")" -le 24 ]
}
# Clicks at ($1, $2) in the settings window, such as on "功能设置"'s switches
# "显示系统指针" (884, 216) and "显示悬浮工具栏" (884, 428).
click_in_settings() {
  local sx sy
  read -r sx sy _ _ _ < <(geometry_of settings) && xdotool mousemove $((sx + $1)) $((sy + $2)) click 1
}
toggle_system_pointer() { click_in_settings 884 216 && move_to_spot; }
# The skin card "醒目箭头" (488, 210); the page may still be loading, so click until the
# pointer overlay shows the skin.
choose_arrow_skin() { click_in_settings 488 210 && wait_for 2 shown cursor; }
