#!/usr/bin/env bash
# The real program over a table of Config.ini folders, one small fixture
# each: whatever lies beside Config.ini, a read-only file, the player's own
# link, a file at the size cap, and, as root, a build folder that another
# user ("nobody") owns, with their link to a root-only file or their own
# Config.ini. Every file in the folders (bytes, owner, mode, link target) is
# compared before a start and after a close: only what the case expects
# changes, and the game says so in as many lines as the case expects.
# Usage: config_folders.sh PATH/TO/trozanti
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

start_display
as_player "$1"
prog=$work/bin/trozanti
dir=$XDG_CONFIG_HOME/trozanti
ini=$dir/Config.ini

# Each entry under the folders, with what it is, and each file's bytes.
# Paths given with -x NAME leave out one entry of the first folder. A
# folder's own size is left out: some file systems (tmpfs) count it from the
# entries, so it would change with a name the test itself adds beside. So
# is the lock the game's copies take turns through, which the first save
# makes and the "beside" case looks at.
lock_name=.Config.ini.trozanti-lock
snapshot() {
    local skip=() d
    if [ "$1" = -x ]; then
        skip=(-path "./$2" -prune -o)
        shift 2
    fi
    for d in "$@"; do
        echo "== $d"
        skip+=(-path "./$lock_name" -prune -o)
        (cd "$d" && find . "${skip[@]}" \( -type d -printf '%p %y %u:%g %m\n' -o -printf '%p %y %u:%g %m %s %l\n' \) | LC_ALL=C sort &&
            find . "${skip[@]}" -type f -exec sha256sum {} + | LC_ALL=C sort -k2)
        skip=()
    done
}

# The stored Experto level, as a Windows copy writes it, and what a close
# then makes of it: the five options, in the file's own line ends.
stored=$'[OPTIONS]\r\nBoard= 2\r\n'
saved=$'[OPTIONS]\r\nBoard= 2\r\nBoardCols= 30\r\nBoardRows= 16\r\nBoardMines= 99\r\nCounterClock=F\r\n'
experto=1038
beginner=324

fresh() {
    chmod -R u+w "$dir" 2>/dev/null || true
    rm -rf "$dir"
    mkdir -p "$dir"
}

# play CASE WIDTH LINES COMMAND...: starts the program by COMMAND, checks
# that the first board is WIDTH pixels wide (the stored level was read, or
# the defaults were used), closes it, and checks that it said LINES lines.
play() {
    local name=$1 width=$2 lines=$3 size said
    shift 3
    start_game "$@"
    size=$(wait_width "$width")
    [ "${size%x*}" = "$width" ] || fail "$name: the window is $size, expected $width px wide"
    close_game
    said=$(grep -c '^trozanti: ' "$work/game.log" || true)
    [ "$said" -eq "$lines" ] || { cat "$work/game.log" >&2; fail "$name: the game said $said lines, expected $lines"; }
}

# The player's own program. A desktop session has a D-Bus bus; one of its
# own ends with the game, where the bus its libraries would start does not.
as_me() { dbus-run-session -- "$@"; }

same() {
    [ "$2" = "$3" ] || { diff <(echo "$2") <(echo "$3") >&2 || true; fail "$1: the folder changed"; }
}
holds() {
    cmp -s "$2" <(printf '%s' "$3") || { od -c "$2" | head >&2; fail "$1: $2 does not hold what it should"; }
}

# What lies beside Config.ini is never touched: backups, an editor's own
# temporary file, names that only look like the program's.
fresh
printf '%s' "$stored" >"$ini"
for name in Config.ini.backup Config.ini.BACKUP Config.ini.before Config.ini.orig01 Config.ini.Ab12Cd \
    .Config.ini.trozanti-Ab12C .Config.ini.trozanti-Ab12Cd.bak .config.ini.trozanti-Ab12Cd \
    Config.ini.trozanti-Ab12Cd; do
    echo "the player's $name" >"$dir/$name"
done
before=$(snapshot -x Config.ini "$dir")
play "beside" "$experto" 0 as_me "$prog"
same "beside" "$before" "$(snapshot -x Config.ini "$dir")"
holds "beside" "$ini" "$saved"
[ "$(stat -c '%F %s %a %U' "$dir/$lock_name")" = "regular empty file 0 600 $(id -un)" ] ||
    fail "beside: the lock is $(stat -c '%F %s %a %U' "$dir/$lock_name")"
# The editor's save goes through: its file was there all along.
mv "$dir/Config.ini.Ab12Cd" "$ini"
echo "beside: every other file kept; the editor's rename still works"

# A save of the program's own cut short (its hidden name) is removed, and
# nothing else.
fresh
printf '%s' "$stored" >"$ini"
echo half >"$dir/.Config.ini.trozanti-Ab12Cd"
echo "the player's" >"$dir/Config.ini.bak"
before=$(snapshot -x Config.ini "$dir")
play "leftover" "$experto" 0 as_me "$prog"
[ ! -e "$dir/.Config.ini.trozanti-Ab12Cd" ] || fail "leftover: the program's own leftover is still there"
echo half >"$dir/.Config.ini.trozanti-Ab12Cd"
same "leftover" "$before" "$(snapshot -x Config.ini "$dir")"
holds "leftover" "$ini" "$saved"
echo "leftover: removed, the rest kept"

# A read-only Config.ini is read and left as it is, root or not.
fresh
printf '%s' "$stored" >"$ini"
chmod 444 "$ini"
before=$(snapshot "$dir")
play "read-only" "$experto" 1 as_me "$prog"
same "read-only" "$before" "$(snapshot "$dir")"
grep -q 'solo lectura' "$work/game.log" || fail "read-only: the line does not say why: $(cat "$work/game.log")"
echo "read-only: read, kept, said once"

# The player's own link is followed, and stays a link.
fresh
mkdir -p "$work/elsewhere"
printf '%s' "$stored" >"$work/elsewhere/real.ini"
ln -s ../../elsewhere/real.ini "$ini"
before=$(snapshot "$dir")
play "own link" "$experto" 0 as_me "$prog"
same "own link" "$before" "$(snapshot "$dir")"
holds "own link" "$work/elsewhere/real.ini" "$saved"
[ "$(ls -A "$work/elsewhere" | grep -vx .real.ini.trozanti-lock)" = real.ini ] ||
    fail "own link: left beside the target: $(ls -A "$work/elsewhere")"
echo "own link: followed, the target saved"

# Up to 4 MiB of anyone's text is read and saved; at the cap itself a save
# that would pass it is dropped, and said; past the cap nothing is read.
filler() { head -c "$1" /dev/zero | tr '\0' 'x' | fold -w 99 | sed 's/^/;/'; }
four_mib=4194304
cap=$((four_mib + 65536))
for size in "$four_mib" "$cap" "$((cap + 1))"; do
    fresh
    { printf '%s' "$stored"; filler "$size"; } >"$ini"
    truncate -s "$size" "$ini"
    [ "$(stat -c %s "$ini")" = "$size" ] || fail "the $size byte fixture is $(stat -c %s "$ini") bytes"
    before=$(snapshot "$dir")
    case $size in
    "$four_mib")
        play "$size bytes" "$experto" 0 as_me "$prog"
        grep -q '^CounterClock=F' "$ini" || fail "$size bytes: the options were not saved"
        [ "$(stat -c %s "$ini")" -gt "$size" ] || fail "$size bytes: the save is not there"
        ;;
    "$cap")
        play "$size bytes" "$experto" 1 as_me "$prog"
        same "$size bytes" "$before" "$(snapshot "$dir")"
        ;;
    *)
        play "$size bytes" "$beginner" 1 as_me "$prog"
        same "$size bytes" "$before" "$(snapshot "$dir")"
        ;;
    esac
    echo "$size bytes: as expected"
done

# A home or configuration folder whose name is not UTF-8 (Latin-1 "h\xe9"),
# in the C locale: the settings go to that very folder, and a second start
# finds them there.
for variable in HOME XDG_CONFIG_HOME; do
    name=$work/$variable-h$'\xe9'
    mkdir "$name"
    if [ "$variable" = HOME ]; then
        env=(env -u XDG_CONFIG_HOME HOME="$name")
        where=$name/.config/trozanti/Config.ini
    else
        env=(env XDG_CONFIG_HOME="$name")
        where=$name/trozanti/Config.ini
    fi
    play "Latin-1 $variable" "$beginner" 0 "${env[@]}" LANG=C LC_ALL=C dbus-run-session -- "$prog"
    holds "Latin-1 $variable" "$where" $'[OPTIONS]\nBoard= 0\nBoardCols= 9\nBoardRows= 9\nBoardMines= 10\nCounterClock=F\n'
    printf '%s' "$stored" >"$where"
    play "Latin-1 $variable, again" "$experto" 0 "${env[@]}" LANG=C LC_ALL=C dbus-run-session -- "$prog"
    if ls -A "$work" | grep -q $'\xef\xbf\xbd'; then
        fail "Latin-1 $variable: a look-alike folder was made: $(ls -A "$work" | od -c | head)"
    fi
    echo "Latin-1 $variable: the settings are in that very folder"
done

if [ "$(id -u)" -ne 0 ]; then
    echo "the cases between two users need root (and runuser); not run"
    echo "Config.ini folders test passed"
    exit 0
fi
command -v runuser >/dev/null && id nobody >/dev/null 2>&1 || fail "running as root without runuser or 'nobody'"

# A build folder of nobody's, where root runs the game (a shared tree,
# `sudo -E`), and a root-only file nobody must not reach through root.
tree=$work/tree
nobody_home=$work/nobody
mkdir -m 755 "$nobody_home" "$nobody_home/runtime"
chmod 700 "$nobody_home/runtime"
chown -R nobody "$nobody_home"
secret=$work/secret
mkdir -m 700 "$secret"
printf 'root:$y$j9T$notreally:20000:0:99999:7:::\n' >"$secret/shadowlike"
chmod 600 "$secret/shadowlike"
echo "root's backup" >"$secret/shadowlike.bak001"
as_nobody() {
    runuser -u nobody -- env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$nobody_home" \
        XDG_RUNTIME_DIR="$nobody_home/runtime" DISPLAY="$DISPLAY" "$@"
}
fresh_tree() {
    rm -rf "$tree"
    mkdir -m 755 "$tree"
    cp "$prog" "$tree/trozanti"
    : >"$tree/CMakeCache.txt"
    chown -R nobody "$tree"
}

# nobody's link to the root-only file: root's game reads nothing, writes
# nothing, and says so.
fresh_tree
as_nobody ln -s "$secret/shadowlike" "$tree/Config.ini"
before=$(snapshot "$tree" "$secret")
play "nobody's link" "$beginner" 1 as_me "$tree/trozanti"
same "nobody's link" "$before" "$(snapshot "$tree" "$secret")"
echo "nobody's link: not followed"

# The same link swapped in while root's game runs.
fresh_tree
before=$(snapshot "$tree" "$secret")
start_game as_me "$tree/trozanti"
as_nobody ln -s "$secret/shadowlike" "$tree/Config.ini"
close_game
[ "$(grep -c '^trozanti: ' "$work/game.log")" -eq 1 ] || fail "swapped link: not said once: $(cat "$work/game.log")"
same "swapped link" "$before" "$(snapshot -x Config.ini "$tree" "$secret")"
[ "$(stat -c %U:%F "$tree/Config.ini")" = "nobody:symbolic link" ] || fail "swapped link: the link was replaced"
echo "swapped link: not followed"

# nobody's own Config.ini: root's game reads it and leaves it as it is, and
# nobody's next game reads it and saves it.
fresh_tree
printf '%s' "$stored" >"$tree/Config.ini"
chown nobody "$tree/Config.ini"
before=$(snapshot "$tree")
play "nobody's file" "$experto" 1 as_me "$tree/trozanti"
same "nobody's file" "$before" "$(snapshot "$tree")"
grep -q 'otro usuario' "$work/game.log" || fail "nobody's file: the line does not say why: $(cat "$work/game.log")"
play "nobody's next game" "$experto" 0 as_nobody dbus-run-session -- "$tree/trozanti"
holds "nobody's next game" "$tree/Config.ini" "$saved"
[ "$(stat -c %U "$tree/Config.ini")" = nobody ] || fail "nobody's next game: the file is no longer nobody's"
echo "nobody's file: kept by root, saved by its owner"

# Root whose HOME is another user's (a root shell's HOME=/home/ana, or sudo
# keeping it) makes no folder there, plays on, and says so once.
ana=$work/ana
mkdir -m 755 "$ana"
chown nobody "$ana"
play "root in nobody's HOME" "$beginner" 1 env -u XDG_CONFIG_HOME HOME="$ana" dbus-run-session -- "$prog"
[ -z "$(ls -A "$ana")" ] || fail "root in nobody's HOME: made $(ls -A "$ana")"
grep -q 'otro usuario' "$work/game.log" || fail "root in nobody's HOME: the line does not say why: $(cat "$work/game.log")"
echo "root in nobody's HOME: nothing made there, said once"

# A leftover with the program's name that is not root's own stays.
fresh
printf '%s' "$stored" >"$ini"
echo "nobody's" >"$dir/.Config.ini.trozanti-Zz99Yy"
chown nobody "$dir/.Config.ini.trozanti-Zz99Yy"
before=$(snapshot -x Config.ini "$dir")
play "nobody's leftover" "$experto" 0 as_me "$prog"
same "nobody's leftover" "$before" "$(snapshot -x Config.ini "$dir")"
echo "nobody's leftover: kept"

echo "Config.ini folders test passed"
