#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo must pass their validators with
# nothing to report at all: a hint or a warning fails the test too.
# Usage: validate.sh desktop FILE | validate.sh metainfo FILE
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
kind=$1
file=$2
[ -f "$file" ] || fail "$file does not exist"

case $kind in
desktop)
    command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing: run scripts/setup.sh test"
    status=0
    out=$(desktop-file-validate "$file" 2>&1) || status=$?
    [ -n "$out" ] && echo "$out"
    [ "$status" -eq 0 ] || fail "desktop-file-validate failed with status $status"
    [ -z "$out" ] || fail "desktop-file-validate reported the lines above"
    ;;
metainfo)
    command -v appstreamcli >/dev/null || fail "appstreamcli is missing: run scripts/setup.sh test"
    # --no-net: a machine without network would only warn that the home page
    # and the screenshots cannot be reached.
    status=0
    out=$(appstreamcli validate --no-net --pedantic --strict --explain "$file" 2>&1) || status=$?
    echo "$out"
    reported=$(echo "$out" | grep -E '^[EWIP]: ' || true)
    # The <developer> element came with AppStream 1.0, which deprecates the
    # <developer_name> before it; AppStream 0.16 (Debian 12) validates the
    # file, but with --strict fails it on that one unknown tag.
    version=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
    if [ "${version%%.*}" = 0 ]; then
        reported=$(echo "$reported" | grep -vE '^I: [^ ]+:[0-9]+: unknown-tag developer$' || true)
        if [ -z "$reported" ]; then
            status=0
            appstreamcli validate --no-net --pedantic "$file" >/dev/null 2>&1 || status=$?
        fi
    fi
    [ -z "$reported" ] || fail "appstreamcli reported: $reported"
    [ "$status" -eq 0 ] || fail "appstreamcli validate failed with status $status"
    ;;
*)
    fail "unknown kind $kind"
    ;;
esac
echo "$kind file valid: $file"
