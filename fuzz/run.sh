#!/usr/bin/env bash
# Runs one fuzz target for a bounded time, starting from its committed corpus.
# Usage: run.sh FUZZER CORPUS_DIR SECONDS FINDINGS_DIR [more libFuzzer flags]
# The corpus is copied to a scratch folder, so the committed one never changes.
# A crash, leak, timeout or broken invariant leaves its input in FINDINGS_DIR
# and makes this script fail.
set -euo pipefail
fuzzer=$(realpath "$1") corpus=$2 seconds=$3 findings=$(realpath -m "$4")
shift 4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$findings" "$scratch/corpus"
cp -R "$corpus/." "$scratch/corpus/"
cd "$scratch"  # -jobs writes its fuzz-N.log files here
"$fuzzer" corpus -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -artifact_prefix="$findings/" -print_final_stats=1 "$@"
