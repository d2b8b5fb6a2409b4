# A private X desktop for end-to-end runs: Xvfb, openbox, xcompmgr and a D-Bus session
# bus, each started here and ended by desktop_env_stop (also on any exit of the caller).
# Source it, then call desktop_env_start WORKDIR [WIDTHxHEIGHT].

desktop_env_pids=()

desktop_env_start() {
    local workdir=$1 geometry=${2:-1920x1080}
    mkdir -p "$workdir"
    # A display number nobody uses: the first free one from 90.
    local n=90
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    export DISPLAY=":$n"
    Xvfb "$DISPLAY" -screen 0 "${geometry}x24" -nolisten tcp -noreset >"$workdir/xvfb.log" 2>&1 &
    desktop_env_pids+=($!)
    local tries=0
    until xdpyinfo >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -gt 100 ] && { echo "e2e: Xvfb did not start" >&2; return 1; }
        sleep 0.1
    done
    local bus
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    export DBUS_SESSION_BUS_ADDRESS=$(echo "$bus" | sed -n 1p)
    desktop_env_pids+=("$(echo "$bus" | sed -n 2p)")
    openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
    desktop_env_pids+=($!)
    xcompmgr >"$workdir/xcompmgr.log" 2>&1 &
    desktop_env_pids+=($!)
    # The window manager is up when it has set its supporting-window property.
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        tries=$((tries + 1))
        [ $tries -gt 100 ] && { echo "e2e: openbox did not start" >&2; return 1; }
        sleep 0.1
    done
    trap desktop_env_stop EXIT
}

desktop_env_stop() {
    local pid
    for pid in "${desktop_env_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${desktop_env_pids[@]}"; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
    done
    desktop_env_pids=()
}
