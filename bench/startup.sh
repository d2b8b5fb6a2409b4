#!/usr/bin/env bash
# Whole-process start-up of the real program on a private desktop: the time from the
# process start to "启动成功" in its log and to the first paint of the toolbar (its 80 x 80
# area at (W - 300, H - 300) on the screen first differs from the desktop), and the resident
# memory of all its processes (the program and its web processes) with the start-up
# windows open. Five first starts, each with a fresh home.   bench/startup.sh [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${TAVREL_BENCH_ON_DESKTOP:-}" ]; then
  exec env -u DISPLAY TAVREL_BENCH_ON_DESKTOP=1 scripts/with-desktop bench/startup.sh "$@"
fi
program=$(realpath "${1:-build/default/src/tavrel}")
. tests/e2e/lib.sh
wait_for 10 window_manager_ready

# Resident kilobytes of a process and all its descendants.
tree_rss() {
  local pids=$1 all=$1 next
  while next=$(pgrep -d, -P "$pids") && [ -n "$next" ]; do
    all="$all,$next"; pids=$next
  done
  ps -o rss= -p "$all" | awk '{s += $1} END {print s}'
}

read_screen_size
toolbar_area=($((screen_w - 300)) $((screen_h - 300)) 80 80)
paint=$(mktemp)
times=(); paints=(); memory=()
for run in 1 2 3 4 5; do
  home=$(mktemp -d); runtime=$(mktemp -d); chmod 700 "$runtime"
  log="$home/.config/com.tavrelapp.desktop/logs/Tavrel鼠标助手.log"
  bench/first_paint.py "${toolbar_area[@]}" >"$paint" &
  watcher=$!
  until grep -q "^ready$" "$paint"; do sleep 0.01; done
  start=$(date +%s%N)
  env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" XDG_RUNTIME_DIR="$runtime" \
    setsid "$program" >/dev/null 2>&1 &
  pid=$!
  until [ -f "$log" ] && grep -q "启动成功" "$log"; do sleep 0.005; done
  times+=($(( ($(date +%s%N) - start) / 1000000 )))
  wait "$watcher"
  paints+=($(( ($(tail -n 1 "$paint") - start) / 1000000 )))
  sleep 3  # the three start-up pages load
  memory+=($(( $(tree_rss "$pid") / 1024 )))
  kill -TERM -- "-$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  wait_for 10 closed toolbar  # the next watcher samples the bare desktop
  sleep 0.5
  rm -rf "$home" "$runtime"
done
rm -f "$paint"
median() { printf '%s\n' "$@" | sort -n | sed -n 3p; }
echo "start-up to 启动成功: ${times[*]} ms (median $(median "${times[@]}") ms)"
echo "start-up to the toolbar's first paint: ${paints[*]} ms (median $(median "${paints[@]}") ms)"
echo "resident memory of all processes: ${memory[*]} MiB (median $(median "${memory[@]}") MiB)"
