#!/usr/bin/env bash
# Fails, naming the files, when a C++ file differs from the format in .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
