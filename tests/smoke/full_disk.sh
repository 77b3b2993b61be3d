#!/usr/bin/env bash
# The player's Config.ini folder on a full disk: the game starts on the stored level,
# plays, and closes without a word, while its Config.ini stays byte for byte
# as it was and no half-written file is left beside it.
# Usage: full_disk.sh PATH/TO/trozanti   (needs root to mount a small tmpfs)
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

as_player "$1"
disk="$XDG_CONFIG_HOME/trozanti"
mkdir -p "$disk"
# Only root may mount; elsewhere the machine lacks the means, not the program.
if ! mount -t tmpfs -o size=16m tmpfs "$disk" 2>"$work/mount.log"; then
    echo "SKIP: cannot mount a tmpfs here: $(cat "$work/mount.log")"
    exit 77
fi
at_exit umount "$disk"

{
  printf '; kept by hand\r\n[OPTIONS]\r\nBoard= 2\r\nCounterClock=F\r\n[BESTTIME]\r\nTime2=03:25\r\nName2=Ana\r\n'
  head -c 200000 /dev/zero | tr '\0' 'x' | fold -w 100 | sed 's/^/; /'
} >"$disk/Config.ini"
cp "$disk/Config.ini" "$work/before.ini"
# Fill every block; an empty file still fits, a new Config.ini does not.
dd if=/dev/zero of="$disk/filler" bs=64k 2>/dev/null || true
if printf x 2>/dev/null >"$disk/probe"; then fail "the disk is not full: a byte still fits"; fi
rm "$disk/probe"

start_display
start_game "$work/bin/trozanti"
size=$(wait_width 1038)
[ "${size%x*}" = 1038 ] || fail "the stored Experto level did not open: window $size"
focus_game
xdotool mousemove --window "$game_win" 30 80 click 1   # a square: the game plays
close_game
cmp -s "$work/before.ini" "$disk/Config.ini" || fail "Config.ini changed on a full disk"
[ "$(ls -A "$work/bin")" = trozanti ] || fail "the game saved somewhere else: $(ls -A "$work/bin")"
leftovers=$(ls -A "$disk" | grep -v -x -e Config.ini -e .Config.ini.trozanti-lock -e filler || true)
[ -z "$leftovers" ] || fail "left beside Config.ini: $leftovers"
grep -v -e '^$' "$work/game.log" && fail "the game reported something" || true
echo "full disk test passed"
