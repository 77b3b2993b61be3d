#!/usr/bin/env bash
# Every file system saves or says why. On a real FAT file system (an image
# mounted through fusefat, as a USB stick is), which keeps no permissions or
# owners and refuses to change them, save after save goes through over an
# existing Config.ini; where changing permissions fails so (ENOSYS, made by
# strace on an ordinary file system), the save goes through without them
# and the writer names the problem.
# Usage: fat_saves.sh PATH/TO/ini_writer
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
writer=$1

mount_fat_stick
# LeakSanitizer cannot run under ptrace.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

# save PATH VALUE: one save of Board; counts it in failed unless it took.
failed=0
save() {
    if ! "$writer" "$1" set OPTIONS Board " $2" 2>>"$work/said" || ! grep -qx "Board= $2" "$1"; then
        failed=$((failed + 1))
    fi
}

disk=$work/stick
ini=$disk/trozanti/Config.ini
for value in 1 2 3 4; do
    save "$ini" "$value"
done
echo "FAT: $failed of 4 saves failed"
[ "$failed" -eq 0 ] || fail "a save on FAT failed: $(cat "$work/said")"
leftovers=$(ls -A "$disk/trozanti" | grep -v -x -e Config.ini -e .Config.ini.trozanti-lock || true)
[ -z "$leftovers" ] || fail "left beside Config.ini on FAT: $leftovers"

# Permissions that cannot be kept: the save goes through, and says so.
folder=$work/plain
mkdir "$folder"
printf '[OPTIONS]\nBoard= 1\n' >"$folder/Config.ini"
chmod 640 "$folder/Config.ini"
: >"$work/said"
status=0
strace -qq -o /dev/null -e trace=fchmod -e inject=fchmod:error=ENOSYS \
    "$writer" "$folder/Config.ini" set OPTIONS Board " 2" 2>"$work/said" || status=$?
[ "$status" -eq 0 ] || fail "a save whose permissions could not be set failed: $(cat "$work/said")"
grep -qx 'Board= 2' "$folder/Config.ini" || fail "a save whose permissions could not be set did not take"
grep -q "^ini_writer: problem .* at $folder/Config.ini\$" "$work/said" || fail "it did not say what was not kept"
# Never more open than before.
[ "$(stat -c %a "$folder/Config.ini")" = 600 ] || fail "the new file is $(stat -c %a "$folder/Config.ini")"
echo "FAT saves test passed"
