#!/usr/bin/env bash
# However a real-program test script ends, its exit status says how (where
# anyone is left to see it), and nothing of it stays: no process, no scratch
# folder, no mount. Each case runs starts_all.sh, which starts all that such
# scripts start, and ends it one way: passing, failing a check, an error
# under set -e, a failing exit step, SIGTERM during a long command, ctest's
# timeout (SIGKILL to the script and all under it, which no trap sees), and
# ctest itself killed while the script runs.
# Usage: leaves_nothing.sh PATH/TO/trozanti [CASE...]
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
game=$(realpath "$1")
script=$(cd "$(dirname "$0")" && pwd)/starts_all.sh

# What is left of the run that wrote REPORT, one line each: a process that
# carries its mark or still runs in its session, its folder, its mount.
leftovers() {
    local report=$1 its_work its_session its_disk environ pid
    source "$report"
    for environ in $(grep -lzx "TROZANTI_LIB_TEST=$report" /proc/[0-9]*/environ 2>/dev/null); do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        echo "process $pid: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    done
    # A zombie holds nothing: its parent has yet to collect its status.
    for pid in $(pgrep --session "$its_session" --runstates R,S,D,T,t); do
        echo "process $pid in its session: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    done
    [ ! -e "$its_work" ] || echo "folder $its_work"
    if [ -n "$its_disk" ] && grep -qF " $its_disk " /proc/mounts; then
        echo "mount $its_disk"
    fi
}

# Waits (bounded: a killed script's guard needs a moment) until nothing of
# case NAME is left, else fails naming what is.
expect_nothing_left() {
    local name=$1 report=$work/$1.report left="" i
    [ -s "$report" ] || fail "$name: the script did not get everything started: $(cat "$work/$name.log")"
    for i in $(seq 1 100); do
        left=$(leftovers "$report")
        [ -z "$left" ] && return 0
        sleep 0.2
    done
    fail "$name: left behind: $left"
}

# Waits (bounded) until the script of case NAME has everything started.
wait_ready() {
    local i
    for i in $(seq 1 600); do
        [ -s "$work/$1.report" ] && return 0
        sleep 0.1
    done
    fail "$1: the script did not get everything started: $(cat "$work/$1.log")"
}

# The script run directly, ending as its MODE says, must exit with STATUS.
direct() {
    local mode=$1 want=$2 status=0
    "$script" "$game" "$work/$mode.report" "$mode" >"$work/$mode.log" 2>&1 || status=$?
    [ "$status" -eq "$want" ] || {
        cat "$work/$mode.log" >&2
        fail "$mode: exit status $status, expected $want"
    }
    expect_nothing_left "$mode"
    echo "$mode: status $status, nothing left"
}

# Under ctest as the suite runs it, a test NAME with PROPERTIES in a folder of its own.
ctest_case() {
    local name=$1 properties=$2
    mkdir "$work/$name"
    cat >"$work/$name/CTestTestfile.cmake" <<CMAKE
add_test($name "$script" "$game" "$work/$name.report" hang)
set_tests_properties($name PROPERTIES $properties)
CMAKE
}

run_case() {
    local pid status
    case $1 in
    pass) direct pass 0 ;;
    fail)
        direct fail 1
        grep -q '^FAIL: a check failed on purpose$' "$work/fail.log" || fail "fail: the check's message was not shown"
        ;;
    error) direct error 1 ;;
    step-fails) direct step-fails 0 ;;
    term)
        # SIGTERM once it is up, while it runs a long command.
        "$script" "$game" "$work/term.report" hang >"$work/term.log" 2>&1 &
        pid=$!
        wait_ready term
        kill -TERM "$pid"
        status=0
        wait "$pid" || status=$?
        [ "$status" -eq 143 ] || {
            cat "$work/term.log" >&2
            fail "term: exit status $status, expected 143"
        }
        expect_nothing_left term
        echo "term: status $status, nothing left"
        ;;
    timeout)
        # One second after the script is up, ctest's timeout kills it.
        ctest_case timeout 'TIMEOUT 120 TIMEOUT_AFTER_MATCH "1;everything started"'
        ctest --test-dir "$work/timeout" --output-on-failure >"$work/timeout.log" 2>&1 || true
        grep -q 'timeout .*\*\*\*Timeout' "$work/timeout.log" || {
            cat "$work/timeout.log" >&2
            fail "timeout: ctest did not time the script out"
        }
        expect_nothing_left timeout
        echo "timeout: killed by ctest, nothing left"
        ;;
    ctest-killed)
        # ctest itself ends (killed, or Ctrl+C on its terminal) while the script runs.
        ctest_case ctest-killed 'TIMEOUT 120'
        ctest --test-dir "$work/ctest-killed" >"$work/ctest-killed.log" 2>&1 &
        pid=$!
        wait_ready ctest-killed
        kill -KILL "$pid"
        wait "$pid" 2>/dev/null || true
        expect_nothing_left ctest-killed
        echo "ctest-killed: nothing left"
        ;;
    *) fail "unknown case $1" ;;
    esac
}

# All cases unless some are named.
cases=("${@:2}")
[ "${#cases[@]}" -gt 0 ] || cases=(pass fail error step-fails term timeout ctest-killed)
for name in "${cases[@]}"; do
    started=$SECONDS
    run_case "$name"
    # How long each took, to tell a slow machine from a stuck case.
    echo "$name: $((SECONDS - started)) s"
done
echo "test library test passed"
