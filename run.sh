#!/usr/bin/env bash
# Builds the game (installing what it needs) and starts it; it needs a
# graphical session (scripts/setup.sh alone only builds). The build is the
# one ./test.sh makes, so either command reuses what the other compiled.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
exec build/trozanti
