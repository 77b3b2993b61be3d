#!/usr/bin/env bash
# Re-takes the README's screenshots (docs/screenshots/) with the game's own
# windows on a virtual X display with a window manager. Needs the build
# (./run.sh or ./test.sh first) and Debian's xvfb, xauth and openbox.
set -euo pipefail
cd "$(dirname "$0")/.."
# The README shows the game in Spanish, whatever the caller's own language.
export LC_ALL=C.UTF-8
unset LANGUAGE
cmake --build build --target trozanti_screenshots

# shoot SCREEN SCALE [ARGUMENT...]: the tool with its arguments on a display
# of that size, Qt scaling every window by SCALE. The window manager says it
# is ready by touching a file; the tool's status is the script's, and
# openbox ends with the display.
shoot() {
  local screen=$1 scale=$2
  shift 2
  QT_SCALE_FACTOR=$scale xvfb-run -a -s "-screen 0 ${screen}x24" bash -c '
    set -u
    ready=$(mktemp -d)
    openbox --startup "touch $ready/openbox" >/dev/null 2>&1 &
    wm=$!
    for i in $(seq 1 100); do
      [ -e "$ready/openbox" ] && break
      sleep 0.1
    done
    status=0
    if [ -e "$ready/openbox" ]; then
      build/tools/trozanti_screenshots docs/screenshots "$@" || status=$?
    else
      echo "openbox did not start" >&2
      status=1
    fi
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
    rm -r "$ready"
    exit "$status"' shoot "$@"
}

shoot 1280x1024 1
# Boards too large for their screen as designed: smaller squares on a small
# screen, and at twice the scale a board that scrolls.
shoot 1024x600 1 pantalla-1024x600-experto 16 30 99
shoot 1366x768 2 escala-200-24x24-desplazable 24 24 99
ls -l docs/screenshots
