#!/usr/bin/env bash
# Memcheck on one core test and one window test of the normal build: an
# invalid read or write, a jump on an uninitialised value or a definite leak
# fails the run, as does a failing test. Usage: tests/valgrind/run.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
build=$1
here=$(cd "$(dirname "$0")" && pwd)

memcheck() {
  local name=${1##*/} status=0
  echo "memcheck: $name ${*:2}"
  # Valgrind runs these some thirty times slower than natively.
  timeout 300 valgrind -q --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite \
    --suppressions="$here/qt.supp" "$@" || status=$?
  [ "$status" -ne 124 ] || fail "memcheck: $name did not finish within 300 s"
  [ "$status" -eq 0 ] || fail "memcheck: $name failed with status $status (see above)"
}

memcheck "$build/tests/core/core_tests" --gtest_filter='Play.*'
QT_QPA_PLATFORM=offscreen memcheck "$build/tests/ui/main/main_window_tests" --gtest_filter='MainWindow.TheMouseMarks*'
