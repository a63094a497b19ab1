# Sourced by the scripts that need a display of their own.
# start_xvfb [screen]: starts Xvfb on a free display number, exports DISPLAY, sets XVFB_PID.
start_xvfb() {
  local n display=""
  for n in $(seq 90 120); do
    if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then
      display=:$n
      break
    fi
  done
  [[ -n "$display" ]] || { echo "no free X display number" >&2; return 1; }
  Xvfb "$display" -screen 0 "${1:-1280x800x24}" -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=$display
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on $display" >&2
  return 1
}
