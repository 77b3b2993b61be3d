#!/usr/bin/env bash
# A save killed at any moment on a FAT file system loses no Config.ini. On a
# real FAT image mounted through fusefat, which will not rename over a file,
# a save moves the old file aside before the new one takes its place; strace
# kills the writer at each of its renames and removals in turn, the kill
# between the two renames among them. Each time, the next start reads the
# old best times, and the next save keeps them and leaves nothing beside
# Config.ini but the lock. Prints how many kills left no Config.ini, and
# how many Config.ini files were lost.
# Usage: fat_crash.sh PATH/TO/ini_writer PATH/TO/refuse_rename_over.so
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
writer=$1
refuse=$2

mount_fat_stick python3
# LeakSanitizer cannot run under ptrace; the preloaded library comes before
# the sanitizers' runtime.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:verify_asan_link_order=0
disk=$work/stick

# Whether this fusefat renames over a file (0.1) or refuses with EEXIST (0.3).
echo old >"$disk/a"
echo new >"$disk/b"
status=0
python3 -c 'import os, sys
try:
    os.rename(sys.argv[1], sys.argv[2])
except FileExistsError:
    sys.exit(3)' "$disk/b" "$disk/a" || status=$?
rm -f "$disk/a" "$disk/b"
case $status in
0)
    preload=(-E "LD_PRELOAD=$refuse")
    echo "this fusefat renames over a file: the writer's renameat is made to refuse, as fusefat 0.3's does"
    ;;
3)
    preload=()
    echo "this fusefat refuses to rename over a file"
    ;;
*) fail "renaming on the FAT image failed" ;;
esac

folder=$disk/trozanti
ini=$folder/Config.ini
fixture() {
    rm -rf "$folder"
    mkdir "$folder"
    printf '; the player'\''s\r\n[OPTIONS]\r\nBoard= 1\r\n[BESTTIME]\r\nTime0=00:07\r\nName0=Ana\r\nTime2=03:21\r\nName2=Bea\r\n' >"$ini"
}
# The best times as the game reads them at start-up.
best() {
    local key
    for key in Time0 Name0 Time2 Name2; do
        "$writer" "$ini" get BESTTIME "$key"
    done | paste -sd ' '
}
fixture
kept=$(best)
[ "$kept" = "00:07 Ana 03:21 Bea" ] || fail "the fixture reads as $kept"

# kill CALL N: the writer killed at the Nth call of CALL in one save; sets
# killed when it was.
kill_at() {
    # The shell's word of each kill goes with the group's stderr.
    { strace -qq -o "$work/trace" -e trace=renameat,renameat2,unlinkat -e inject="$1:signal=KILL:when=$2" \
        "${preload[@]}" "$writer" "$ini" set OPTIONS Board " 2" 2>"$work/writer.log"; } 2>/dev/null || true
    killed=0
    ! grep -q '+++ killed by SIGKILL' "$work/trace" || killed=1
}

kills=0 gaps=0 lost=0
for call in renameat unlinkat; do
    for ((n = 1; ; n++)); do
        fixture
        kill_at "$call" "$n"
        [ "$killed" -eq 1 ] || break
        kills=$((kills + 1))
        what="killed at $call #$n"
        [ -e "$ini" ] || gaps=$((gaps + 1))
        read=$(best)
        "$writer" "$ini" set OPTIONS Board " 3" 2>>"$work/writer.log" || fail "$what: the next save failed"
        saved=$(best)
        if [ "$read" != "$kept" ] || [ "$saved" != "$kept" ]; then
            lost=$((lost + 1))
            echo "$what: the next start read '$read', the next save left '$saved'"
            continue
        fi
        grep -q '^Board= 3' "$ini" || fail "$what: the next save did not take"
        leftovers=$(ls -A "$folder" | grep -v -x -e Config.ini -e .Config.ini.trozanti-lock || true)
        [ -z "$leftovers" ] || fail "$what: the next save left beside Config.ini: $leftovers"
    done
    # The last run went through: the sweep reached every call of the save.
    grep -q '^Board= 2' "$ini" || fail "the save that was not killed at $call #$n did not take: $(cat "$work/writer.log")"
done
echo "FAT crash: $kills kills, $gaps of them with no Config.ini left; $lost Config.ini files lost"
[ "$gaps" -gt 0 ] || fail "no kill fell between the two renames: $(cat "$work/trace")"
[ "$lost" -eq 0 ] || fail "$lost Config.ini files lost"
echo "FAT crash test passed"
