#!/usr/bin/env bash
# Whole-process start-up and memory of the real program on a private desktop, each figure
# beside its anchor measured in the same run (bench_bare_webview: a bare WebKitGTK program
# with a tiny page), with the ratio:
#   - process start → "启动成功" in the log;
#   - process start → the toolbar's first paint (its 80 x 80 area at (W - 300, H - 300) on
#     the screen first differs from the desktop), beside a bare window's first paint there;
#   - the proportional memory (PSS, smaps_rollup) of all processes (the program and its web
#     processes) after 10 s at rest with every view the program keeps, beside as many bare
#     related views, and one bare view;
#   - a page command's round trip (get_mouse_position) in the real program, beside a bare
#     script-message-handler round trip answered by a script, and one answered over the
#     message's reply as the program's bridge does.
# RUNS first starts (default 5), each with a fresh home; medians with the range.
#   bench/startup.sh [PROGRAM]    (RUNS=N bench/startup.sh for another count)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${TAVREL_BENCH_ON_DESKTOP:-}" ]; then
  exec env -u DISPLAY TAVREL_BENCH_ON_DESKTOP=1 scripts/with-desktop bench/startup.sh "$@"
fi
program=$(realpath "${1:-build/default/src/tavrel}")
bench=$(realpath "${BENCH_DIR:-build/default/bench}")
runs=${RUNS:-5}
. tests/e2e/lib.sh
wait_for 10 window_manager_ready

# Waits for a line from a program being measured: a view whose web process never came
# ends the benchmark with a message rather than holding it forever.
wait_line() {
  local deadline=$((SECONDS + 60))
  until grep -q "^$2\$" "$1"; do
    [ $SECONDS -lt $deadline ] || { echo "startup.sh: no \"$2\" in $1 within 60 s" >&2; return 1; }
    sleep 0.01
  done
}
# The process and all its descendants, comma-separated.
process_tree() {
  local pids=$1 all=$1 next
  while next=$(pgrep -d, -P "$pids") && [ -n "$next" ]; do
    all="$all,$next"; pids=$next
  done
  echo "$all"
}
# Proportional memory in MiB of a process and all its descendants.
tree_pss() {
  local p total=0
  for p in ${1//,/ }; do
    total=$((total + $(awk '/^Pss:/ {print $2}' "/proc/$p/smaps_rollup" 2>/dev/null || echo 0)))
  done
  awk -v k="$total" 'BEGIN {printf "%.1f", k / 1024}'
}
# "NAME MiB" per process name of a process and all its descendants.
pss_by_name() {
  local p
  for p in ${1//,/ }; do
    echo "$(cat "/proc/$p/comm" 2>/dev/null) $(awk '/^Pss:/ {print $2}' "/proc/$p/smaps_rollup" 2>/dev/null || echo 0)"
  done | awk '{k[$1] += $2} END {for (n in k) printf "%s %.1f MiB, ", n, k[n] / 1024}'
}
# The labels of the program's windows, mapped or not (each carries its label as its role).
labels_of() {
  local id
  for id in $(xwininfo -root -tree | grep -o '^ *0x[0-9a-f]*' | tr -d ' '); do
    xprop -id "$id" _NET_WM_PID WM_WINDOW_ROLE 2>/dev/null | tr '\n' ' ' |
      sed -n "s/.*= $1 .*WM_WINDOW_ROLE(STRING) = \"\(.*\)\" *$/\1/p"
    echo
  done | grep . | sort | tr '\n' ' '
}
ms_since() { echo $(( ($1 - start) / 1000000 )); }
stop_tree() {
  kill -TERM -- "-$1" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -KILL -- "-$1" 2>/dev/null || true
}
# "median (min-max)" of the numbers given.
summary() {
  printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {printf "%g (%g-%g)", v[int((NR + 1) / 2)], v[1], v[NR]}'
}
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
ratio() { awk -v a="$(median $1)" -v b="$(median $2)" 'BEGIN {printf "%.2f", a / b}'; }

read_screen_size
toolbar_area=($((screen_w - 300)) $((screen_h - 300)) 80 80)
paint=$(mktemp)
watch_paint() {
  bench/first_paint.py "${toolbar_area[@]}" >"$paint" &
  watcher=$!
  wait_line "$paint" ready
}

times=(); paints=(); memory=(); bare_paints=(); bare_loads=(); bare_memory=(); bare_one=(); views=0
for _ in $(seq "$runs"); do
  # The program's first start.
  home=$(mktemp -d); runtime=$(mktemp -d); chmod 700 "$runtime"
  log="$home/.config/com.tavrelapp.desktop/logs/Tavrel鼠标助手.log"
  watch_paint
  start=$(date +%s%N)
  env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" XDG_RUNTIME_DIR="$runtime" \
    setsid "$program" >/dev/null 2>&1 &
  pid=$!
  until [ -f "$log" ] && grep -q "启动成功" "$log"; do sleep 0.002; done
  times+=($(ms_since "$(date +%s%N)"))
  wait "$watcher"
  paints+=($(ms_since "$(tail -n 1 "$paint")"))
  sleep 10  # at rest
  tree=$(process_tree "$pid")
  memory+=($(tree_pss "$tree"))
  by_name=$(pss_by_name "$tree")
  labels=$(labels_of "$pid")
  views=$(echo $labels | wc -w)
  stop_tree "$pid"
  wait "$pid" 2>/dev/null || true
  rm -rf "$home" "$runtime"
  wait_for 10 closed toolbar  # the next watcher samples the bare desktop
  sleep 0.5

  # The anchor: one bare view at the toolbar's place, then as many as the program keeps.
  watch_paint
  start=$(date +%s%N)
  setsid "$bench/bench_bare_webview" views 1 $((screen_w - 320)) $((screen_h - 320)) 200 >"$paint.load" 2>/dev/null &
  pid=$!
  wait "$watcher"
  bare_paints+=($(ms_since "$(tail -n 1 "$paint")"))
  wait_line "$paint.load" loaded
  bare_loads+=($(ms_since "$(head -n 1 "$paint.load")"))
  sleep 10
  tree=$(process_tree "$pid")
  bare_one+=($(tree_pss "$tree"))
  bare_by_name=$(pss_by_name "$tree")
  stop_tree "$pid"
  wait "$pid" 2>/dev/null || true
  setsid "$bench/bench_bare_webview" views "$views" 0 0 200 >"$paint.load" 2>/dev/null &
  pid=$!
  wait_line "$paint.load" loaded
  sleep 10
  bare_memory+=($(tree_pss "$(process_tree "$pid")"))
  stop_tree "$pid"
  wait "$pid" 2>/dev/null || true
  sleep 0.5
done

# Round trips: the program's command and the bare handler, one after another.
trips=(); trips_p99=(); bare_trips=(); bare_p99=(); reply_trips=(); reply_p99=()
for _ in $(seq "$runs"); do
  home=$(mktemp -d)
  read -r _ median_us _ p99_us _ < <(env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" \
    "$bench/bench_startup_command_round_trip" 1000 2>/dev/null | grep median_us)
  trips+=("$median_us"); trips_p99+=("$p99_us")
  rm -rf "$home"
  read -r _ median_us _ p99_us _ < <("$bench/bench_bare_webview" round-trip 1000 2>/dev/null)
  bare_trips+=("$median_us"); bare_p99+=("$p99_us")
  read -r _ median_us _ p99_us _ < <("$bench/bench_bare_webview" round-trip-reply 1000 2>/dev/null)
  reply_trips+=("$median_us"); reply_p99+=("$p99_us")
done
rm -f "$paint" "$paint.load"

echo "== $(xdpyinfo | awk '/dimensions:/ {print $2}'), $runs runs, median (range)"
echo "start-up to 启动成功: $(summary "${times[@]}") ms   [bare view's load finished: $(summary "${bare_loads[@]}") ms]"
echo "start-up to the toolbar's first paint: $(summary "${paints[@]}") ms   [bare view: $(summary "${bare_paints[@]}") ms]   ratio $(ratio "${paints[*]}" "${bare_paints[*]}")"
echo "PSS of all processes at rest, $views views ($labels): $(summary "${memory[@]}") MiB   [$views bare related views: $(summary "${bare_memory[@]}") MiB; 1 bare view: $(summary "${bare_one[@]}") MiB]   ratio $(ratio "${memory[*]}" "${bare_memory[*]}")"
echo "  the program's in the last run: ${by_name%, }; one bare view's: ${bare_by_name%, }"
echo "get_mouse_position round trip: median $(summary "${trips[@]}") µs, p99 $(summary "${trips_p99[@]}") µs   [bare handler: median $(summary "${bare_trips[@]}") µs, p99 $(summary "${bare_p99[@]}") µs; answered over the reply: median $(summary "${reply_trips[@]}") µs, p99 $(summary "${reply_p99[@]}") µs]   ratio $(ratio "${trips[*]}" "${bare_trips[*]}") / $(ratio "${trips[*]}" "${reply_trips[*]}")"
