#!/usr/bin/env bash
# The real program on private desktops of 1920 × 1080 and 3840 × 2160 (one Xvfb each, with
# the desktop picture of bench_desktop_wallpaper on the screen: PNG time depends on it):
#   1. the capture file: (a) in the running program, Ctrl+7 from the key press to the file
#      written (the hotkey's way to the main thread, the pointer and monitor queries, the
#      capture, the PNG encoding and the write); (b) one capture as a whole process, ours
#      against scrot and maim on the same screen, as ratios;
#   2. the processor time of the program, its web processes and the X server, in percent
#      of one core, over 10 s with the pointer still and 10 s while it moves, with a skin
#      shown and 0, 20 or 100 other windows open (the ratio to none is the anchor), and
#      without a skin;
#   3. each overlay's hotkey to the overlay painted on the screen: the magnifier's lens
#      (Ctrl+7, also with WebKit's accelerated compositing off, for reference: under Xvfb
#      it runs on a software renderer), the spotlight (Ctrl+8), the screen zoom (Ctrl+1);
#      the first open after start-up and the later ones; beside them, in the same run, a
#      bare full-screen view made new and one made ahead and only shown (the anchors).
# Medians of several runs, with their range and the load average.
#   bench/desktop.sh [PROGRAM]   (benchmark programs beside it in build/default/bench;
#   SIZES="1920x1080" for one screen size only; PARTS="3" for some parts only; for part 2,
#   ROUNDS="5" rounds instead of 3 and COUNTS="0" for no other windows only)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${TAVREL_BENCH_ON_DESKTOP:-}" ]; then
  for size in ${SIZES:-1920x1080 3840x2160}; do
    env -u DISPLAY TAVREL_BENCH_ON_DESKTOP=1 TAVREL_SCREEN="${size}x24" scripts/with-desktop bench/desktop.sh "$@"
  done
  exit 0
fi
program=$(realpath "${1:-build/default/src/tavrel}")
bench=$(realpath "${BENCH_DIR:-build/default/bench}")
. tests/e2e/lib.sh
wait_for 10 window_manager_ready
"$bench/bench_desktop_wallpaper"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "== $(xdpyinfo | awk '/dimensions:/ {print $2}')"

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
part() { [[ " ${PARTS:-1 2 3} " == *" $1 "* ]]; }
now_us() { echo "${EPOCHREALTIME//[!0-9]/}"; }
ms_between() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", (b - a) / 1000}'; }
kilobytes() { awk -v b="$(stat -c %s "$1")" 'BEGIN {printf "%.0f", b / 1000}'; }

declare -A took rounds
if part 1; then
# 1 (b): each capture program once per round, the rounds one after another.
tools=(ours_png scrot_png maim_png ours_jpeg scrot_jpeg)
run_tool() {
  case $1 in
    ours_png) "$bench/bench_desktop_capture_once" "$out/ours.png" >>"$out/inside_png" ;;
    scrot_png) scrot -o "$out/scrot.png" ;;
    maim_png) maim -u "$out/maim.png" ;;  # -u: without the pointer, as the others
    ours_jpeg) "$bench/bench_desktop_capture_once" "$out/ours.jpeg" >>"$out/inside_jpeg" ;;
    scrot_jpeg) scrot -o -q 75 "$out/scrot.jpeg" ;;
  esac
}
for _ in 1 2 3 4 5 6 7; do
  for tool in "${tools[@]}"; do
    start=$(now_us); run_tool "$tool"; end=$(now_us)
    took[$tool]+="$(ms_between "$start" "$end") "
  done
done
declare -A middle
for tool in "${tools[@]}"; do
  middle[$tool]=$(median ${took[$tool]})
done
ratio() { awk -v a="${middle[$1]}" -v b="${middle[$2]}" 'BEGIN {printf "%.2f", a / b}'; }
echo "1b. one capture as a whole process, median of 7 (file size):"
for tool in "${tools[@]}"; do
  file=$out/${tool/_/.}
  printf '  %-11s %7s ms  (%s kB)   runs: %s\n' "$tool" "${middle[$tool]}" "$(kilobytes "$file")" "${took[$tool]}"
done
echo "  ours inside the process (capture and write only): PNG $(median $(cat "$out/inside_png")) ms, JPEG $(median $(cat "$out/inside_jpeg")) ms"
echo "  ratios (ours / theirs): PNG/scrot $(ratio ours_png scrot_png), PNG/maim $(ratio ours_png maim_png), JPEG/scrot $(ratio ours_jpeg scrot_jpeg)"
fi

# Starts the program ($1: extra environment) with a fresh home that has started it before
# (no first-start window or help page); $2 names a skin to choose first, if any.
start_tavrel() {
  home=$(mktemp -d "$out/home.XXXXXX")
  runtime=$(mktemp -d "$out/run.XXXXXX")
  chmod 700 "$runtime"
  config_dir="$home/.config/com.tavrelapp.desktop"
  log_file="$config_dir/logs/Tavrel鼠标助手.log"
  data_dir="$home/.local/share/com.tavrelapp.desktop"
  mkdir -p "$config_dir" "$data_dir"
  echo '{"is_first_start": false}' >"$config_dir/config.json"
  local environment=(env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" XDG_RUNTIME_DIR="$runtime" ${1:+"$1"})
  if [ -n "${2:-}" ]; then "${environment[@]}" "$bench/bench_desktop_seed_skin" "$2"; fi
  "${environment[@]}" setsid "$program" >"$home/stdout" 2>&1 &
  pid=$!
  trap 'stop_program; rm -rf "$out"' EXIT
  if ! { wait_for 30 started && wait_for 20 shown toolbar; }; then echo "the program did not start"; exit 1; fi
  sleep 5  # the start-up pages load
}

# 1 (a) and 3: each overlay's hotkey seven times, on a program started for it (the first
# run is the first open); the anchors, then the lens without compositing.
if part 1 || part 3; then
  echo "1a, 3. an overlay's hotkey in the running program, from the key press (load average $(cut -d ' ' -f 1-3 /proc/loadavg)):"
  for overlay in magnifier spotlight zoom; do
    start_tavrel ""
    "$bench/bench_desktop_overlay" "$overlay" "$data_dir" 7 | sed 's/^/  /'
    stop_program
  done
  echo "3. anchors: a bare full-screen view of a tiny page, from its start to its colour on the screen:"
  "$bench/bench_bare_webview" overlay 7 | sed 's/^/  /'
  start_tavrel "WEBKIT_DISABLE_COMPOSITING_MODE=1"
  echo "3. for reference, the lens with WebKit's accelerated compositing off:"
  "$bench/bench_desktop_overlay" magnifier "$data_dir" 5 | sed -n 's/^median/  median/p'
  stop_program
  echo "  (load average after: $(cut -d ' ' -f 1-3 /proc/loadavg))"
fi

# 2: processor time over 10 s with the pointer still, then while it goes round a circle (a
# step every 10 ms, moved as a mouse moves it: a warp is followed less often), with 0, 20
# and 100 other windows open; the X server's beside it.
# Each figure with the ratio to the same without other windows (the anchor of this run).
# Processor time from the scheduler's own count (nanoseconds, each thread's schedstat): the
# ticks of /proc/PID/stat count in hundredths of a second, too coarse for a program at
# rest. A thread is counted from the start of a span or its own; one that ends within the
# span is left out (threads at rest do not come and go).
threads_ns() {  # "tid nanoseconds" of each thread of the given processes
  local p t
  for p in "$@"; do
    for t in /proc/"$p"/task/*; do echo "${t##*/} $(cut -d ' ' -f 1 "$t/schedstat" 2>/dev/null)"; done
  done
}
mine() {  # the session's processes whose name starts with $1
  local p
  for p in $(pgrep -s "$pid"); do [[ $(cat "/proc/$p/comm" 2>/dev/null) == $1* ]] && echo "$p"; done
}
# The nanoseconds since the snapshot in file $1 of the threads now in the processes $2...
ns_since() {
  local before=$1
  shift
  threads_ns "$@" | awk -v before="$before" 'BEGIN {while ((getline l < before) > 0) {split(l, f, " "); start[f[1]] = f[2]}}
    NF == 2 {total += $2 - (($1 in start) ? start[$1] : 0)} END {printf "%d", total}'
}
server=$(pgrep -f -- "-fbdir $(dirname "$TAVREL_FRAMEBUFFER")" | head -n 1)
read -r centre_x centre_y < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1] / 2, d[2] / 2}')
declare -A cost
# One 10 s span ($1: still or moving) measured on the running program; sets cost[$2].
measure() {
  local kind start end host web network xserver
  for kind in tavrel WebKitWebProces WebKitNetworkP; do threads_ns $(mine $kind) >"$out/$kind.ns"; done
  threads_ns "$server" >"$out/server.ns"
  start=$(now_us)
  if [ "$1" = moving ]; then "$bench/bench_desktop_pointer_circle" "$centre_x" "$centre_y" 1000; else sleep 10; fi
  end=$(now_us)
  host=$(ns_since "$out/tavrel.ns" $(mine tavrel)); web=$(ns_since "$out/WebKitWebProces.ns" $(mine WebKitWebProces))
  network=$(ns_since "$out/WebKitNetworkP.ns" $(mine WebKitNetworkP)); xserver=$(ns_since "$out/server.ns" "$server")
  percent() { awk -v t="$1" -v us="$((end - start))" 'BEGIN {printf "%.2f", 100 * t / 1e3 / us}'; }
  cost[$2]="$(percent "$host") $(percent "$web") $(percent "$network") $(percent "$xserver") $(percent $((host + web)))"
}
follow() {  # $1: the skin, or empty; $2: the number of other windows
  local windows=""
  if [ "$2" -gt 0 ]; then "$bench/bench_desktop_windows" "$2" & windows=$!; fi
  start_tavrel "" "$1"
  if [ -n "$1" ]; then wait_for 20 shown cursor || { echo "the skin is not shown"; exit 1; }; fi
  xdotool mousemove "$centre_x" "$centre_y"
  measure still "${1:-none} $2 still"
  measure moving "${1:-none} $2 moving"
  stop_program
  if [ -n "$windows" ]; then kill "$windows"; wait "$windows" 2>/dev/null || true; fi
}
part 2 || exit 0
for round in $(seq "${ROUNDS:-3}"); do
  for count in ${COUNTS:-0 20 100}; do follow arrow "$count"; done
  follow "" 0
  for key in "${!cost[@]}"; do rounds[$key]+="${cost[$key]};"; done
done
# The median over the rounds of field $2 (1 host, 2 web, 3 network, 4 X server, 5 host and
# web) of $1, its range, and its ratio to the same without other windows.
field_median() { median $(echo "${rounds[$1]}" | tr ';' '\n' | awk -v f="$2" 'NF {print $f}'); }
field_range() { echo "${rounds[$1]}" | tr ';' '\n' | awk -v f="$2" 'NF {print $f}' | sort -g | awk '{v[NR] = $1} END {printf "%s-%s", v[1], v[NR]}'; }
field_ratio() { awk -v a="$(field_median "$1" "$3")" -v b="$(field_median "$2" "$3")" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }
echo "2. processor time in percent of one core, median of ${ROUNDS:-3} (range); the program is the host and its web processes; X server beside it; ratios to no other windows:"
for motion in still moving; do
  for case in "arrow 0" "arrow 20" "arrow 100" "none 0"; do
    key="$case $motion"
    [ -n "${rounds[$key]:-}" ] || continue  # a count not measured (COUNTS)
    anchor="${case% *} 0 $motion"
    printf '  %-6s %-3s windows %-6s program %5s %% (%s) = host %5s %% (%s) + web %5s %%, X server %5s %%   ratio %s (host %s)\n' \
      "${case% *}" "${case#* }" "$motion" "$(field_median "$key" 5)" "$(field_range "$key" 5)" \
      "$(field_median "$key" 1)" "$(field_range "$key" 1)" "$(field_median "$key" 2)" "$(field_median "$key" 4)" \
      "$(field_ratio "$key" "$anchor" 5)" "$(field_ratio "$key" "$anchor" 1)"
  done
done
