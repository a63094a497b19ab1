# Sourced by the scripts of tools/ and bench/: what they share. Defines
#   OHMIRA_ROOT          the source tree
#   locked COMMAND...    runs a configure, build or cpack under the machine's one build lock
#                        ($OHMIRA_BUILD_LOCK, default /tmp/ohmira-build.lock): builds never overlap
#   WINE, WINESERVER     Wine's programs (Debian's wine64 puts no wine on PATH); WINE starts the
#                        loader without address randomization (tools/wine-loader.sh says why)
#   use_prefix FOLDER    exports the environment of a Wine prefix: quiet, and no menu entries
#                        written into the real home
#   setup_exe FOLDER     the setup program built in a Windows build folder
#   start_xvfb [SCREEN]  starts Xvfb on a free display, exports DISPLAY, sets XVFB_PID
#   own_display "$0" "$@"  runs the calling script again on a display of its own, unless it
#                        runs on one already (then returns)
OHMIRA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OHMIRA_BUILD_LOCK=${OHMIRA_BUILD_LOCK:-/tmp/ohmira-build.lock}
WINE=$OHMIRA_ROOT/tools/wine-loader.sh
WINESERVER=/usr/lib/wine/wineserver

locked() { flock "$OHMIRA_BUILD_LOCK" "$@"; }

use_prefix() {
  export WINEPREFIX=$1
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d}
}

setup_exe() { find "$1" -maxdepth 1 -name 'ohmira-*-setup.exe' | sort | tail -n 1; }

# The server picks a free display number itself and writes it to the descriptor it is given, so
# that several displays can start at once.
start_xvfb() {
  local ready
  ready=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${1:-1280x800x24}" -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [[ -s "$ready" ]] && break
    kill -0 "$XVFB_PID" 2>/dev/null || { echo "Xvfb ended before it was ready" >&2; rm -f "$ready"; return 1; }
    sleep 0.1
  done
  if [[ ! -s "$ready" ]]; then
    echo "Xvfb was not ready within 10 s" >&2
    rm -f "$ready"
    return 1
  fi
  export DISPLAY=:$(head -n 1 "$ready")
  rm -f "$ready"
}

own_display() {
  [[ -n "${OHMIRA_OWN_DISPLAY:-}" ]] && return 0
  local script=$1
  shift
  exec "$OHMIRA_ROOT/tools/xvfb-test.sh" env OHMIRA_OWN_DISPLAY=1 "$script" "$@"
}
