# Helpers of the end-to-end tests: checks, waiting, the program's windows as the X server
# sees them.

e2e_failures=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@"; then echo "  ok: $what"; else echo "  FAILED: $what"; e2e_failures=$((e2e_failures + 1)); fi
}

wait_for() {  # wait_for SECONDS COMMAND...: true once the command succeeds
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.2
  done
}

# The X window whose role (the backend sets it to the window's label) is $1.
window_by_label() {
  local id
  for id in $(xwininfo -root -tree | grep -o '^ *0x[0-9a-f]*' | tr -d ' '); do
    if xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null | grep -q "= \"$1\"$"; then
      echo "$id"; return 0
    fi
  done
  return 1
}

# "X Y WIDTH HEIGHT STATE" of a window (the absolute position of its client area).
window_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} /Map State:/ {s=$NF}
    END {print x, y, w, h, s}'
}

window_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
