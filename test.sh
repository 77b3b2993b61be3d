#!/usr/bin/env bash
# Builds the game and its tests (installing what they need) with warnings as
# errors, checks the C++ format, and runs every test:
# the suite, the benchmarks (printing their figures), the suite again under
# AddressSanitizer and UBSan, memcheck on a core and a window test, and each
# fuzz target for a short while.
set -euo pipefail
cd "$(dirname "$0")"
# The suite's windows and pictures must not follow the caller's desktop, from
# which Qt would take a font DPI, a scale, a style or a theme.
while read -r var; do
  unset "$var"
done < <(compgen -e | grep '^QT_' || true)
scripts/setup.sh test
scripts/check-format.sh
jobs=$(nproc)
ctest --test-dir build -LE bench --output-on-failure -j"$jobs"
# The benchmarks run alone after the suite, so that its load does not skew
# their figures, and print them: --output-on-failure would hide them.
ctest --test-dir build -L bench --verbose

# The sanitizer build leaves the benchmarks out: their figures mean nothing there.
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTROZANTI_SANITIZE=ON -DTROZANTI_WERROR=ON
cmake --build build/sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize -LE bench --output-on-failure -j"$jobs"

tests/valgrind/run.sh build

cmake -S fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DTROZANTI_WERROR=ON
cmake --build build/fuzz -j"$jobs"
ctest --test-dir build/fuzz --output-on-failure -j"$jobs"
