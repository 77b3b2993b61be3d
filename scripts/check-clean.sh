#!/usr/bin/env bash
# Fails when the tree differs from its last commit: a run of the suite must
# leave no file behind, changed or new (ignored files aside).
set -euo pipefail
cd "$(dirname "$0")/.."
changes=$(git status --porcelain=v1 --untracked-files=all)
if [ -n "$changes" ]; then
  echo "check-clean.sh: el árbol ha cambiado:" >&2
  printf '%s\n' "$changes" >&2
  exit 1
fi
