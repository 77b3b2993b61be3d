#!/usr/bin/env bash
# Re-takes the README's screenshots (docs/screenshots/) with the game's own
# windows on a virtual X display with a window manager. Needs the build
# (./run.sh or ./test.sh first) and Debian's xvfb, xauth and openbox.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target trozanti_screenshots
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  openbox >/dev/null 2>&1 &
  sleep 0.5
  build/tools/trozanti_screenshots docs/screenshots
  kill %1 2>/dev/null || true'
ls -l docs/screenshots
