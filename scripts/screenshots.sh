#!/usr/bin/env bash
# Re-takes the README's screenshots (docs/screenshots/) with the game's own
# windows on a virtual X display with a window manager. Needs the build
# (./run.sh or ./test.sh first) and Debian's xvfb, xauth and openbox.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target trozanti_screenshots
# The window manager says it is ready by touching a file; the tool's status
# is the script's, and openbox ends with the display.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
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
    build/tools/trozanti_screenshots docs/screenshots || status=$?
  else
    echo "openbox did not start" >&2
    status=1
  fi
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
  rm -r "$ready"
  exit "$status"'
ls -l docs/screenshots
