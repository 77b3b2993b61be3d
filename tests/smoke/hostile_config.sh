#!/usr/bin/env bash
# The real program with what a desktop can leave at the player's Config.ini,
# and with another copy of the game holding the lock: the window comes up at
# once on its defaults, closes at once, the game says so in one line on
# stderr, and what is there stays as it was.
# Usage: hostile_config.sh PATH/TO/trozanti
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

start_display
as_player "$1"
dir="$XDG_CONFIG_HOME/trozanti"
ini="$dir/Config.ini"
mkdir -p "$dir"

now_ms() { date +%s%3N; }
# Type, size and allocated blocks of what the name leads to, and of the name itself.
look() { echo "$(stat -L -c '%F %s %b' "$ini") / $(stat -c '%F' "$ini")"; }

# Starts and closes the game with NAME's thing in place; the window must show
# the board WIDTH pixels wide.
run() {
    local name=$1 width=$2 before t0 t1 t2 size said
    before=$(look)
    t0=$(now_ms)
    start_game "$work/bin/trozanti"
    t1=$(now_ms)
    size=$(wait_width "$width")
    [ "${size%x*}" = "$width" ] || fail "$name: the window is $size, expected $width px wide"
    close_game
    t2=$(now_ms)
    echo "$name: window after $((t1 - t0)) ms, closed after $((t2 - t1)) ms"
    # Bounds for a loaded machine; blocking on the file means no window at all.
    [ $((t1 - t0)) -lt 10000 ] || fail "$name: the window took $((t1 - t0)) ms"
    [ $((t2 - t1)) -lt 5000 ] || fail "$name: closing took $((t2 - t1)) ms"
    said=$(grep -c '^trozanti: ' "$work/game.log" || true)
    [ "$said" -eq 1 ] || { cat "$work/game.log" >&2; fail "$name: the game said $said lines, expected one"; }
    [ "$(look)" = "$before" ] || fail "$name: $before became $(look)"
}

mkfifo "$ini"
run fifo 324
rm "$ini"

for target in /dev/zero /dev/urandom; do
    ln -s "$target" "$ini"
    run "link to $target" 324
    rm "$ini"
done

mkdir "$ini"
run directory 324
rmdir "$ini"

truncate -s 2G "$ini"
run "2 GB sparse file" 324
rm "$ini"

# Another copy in the middle of its save: the stored level still opens, and
# closing waits about a second, not once per key.
printf '[OPTIONS]\r\nBoard= 2\r\n' >"$ini"
lock=$dir/.Config.ini.trozanti-lock
lib_background flock -x "$lock" sleep 600
locker=$lib_pid
for i in $(seq 1 100); do
    flock -n "$lock" true || break
    sleep 0.05
done
flock -n "$lock" true && fail "the lock holder did not take the lock"
run "lock held" 1038
[ "$(cat "$ini")" = $'[OPTIONS]\r\nBoard= 2\r' ] || fail "Config.ini was written while locked"
grep -q 'bloqueado' "$work/game.log" || fail "the line does not say the file is locked: $(cat "$work/game.log")"
lib_stop "$locker"

# Let go, the next close saves, in the file's own line ends.
start_game "$work/bin/trozanti"
close_game
[ "$(cat "$ini")" = $'[OPTIONS]\r\nBoard= 2\r\nBoardCols= 30\r\nBoardRows= 16\r\nBoardMines= 99\r\nCounterClock=F\r' ] ||
    fail "the options were not saved once the lock was free: $(od -c "$ini")"
grep -q . "$work/game.log" && fail "a normal run said something: $(cat "$work/game.log")"
echo "hostile Config.ini test passed"
