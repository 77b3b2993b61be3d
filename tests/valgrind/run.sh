#!/usr/bin/env bash
# Memcheck on one core test and one window test of the normal build: an
# invalid read or write, a jump on an uninitialised value or a definite leak
# fails the run. Usage: tests/valgrind/run.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)

memcheck() {
  echo "memcheck: ${*##*/}"
  # Valgrind runs these some thirty times slower than natively.
  timeout 300 valgrind -q --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite \
    --suppressions="$here/qt.supp" "$@"
}

memcheck "$build/tests/core/core_tests" --gtest_filter='Play.*'
QT_QPA_PLATFORM=offscreen memcheck "$build/tests/ui/main/main_window_tests" --gtest_filter='MainWindow.TheMouseMarks*'
