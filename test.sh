#!/usr/bin/env bash
# Builds the game and its tests (installing what they need) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test
cd build
ctest --output-on-failure -j"$(nproc)"
