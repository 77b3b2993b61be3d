#!/usr/bin/env bash
# Root's saves, through the writer program, against another user ("nobody",
# and an unnamed user 12345) who owns or can write the folders on the way:
# each case is what such a user can do to turn root's save on a file that is
# not the save's to touch. A race runs ROUNDS saves against a process of the
# other user's that swaps names all along, and stops at the first crossing.
# Prints, for each case, the crossings it saw in how many rounds.
# Usage: own_files.sh PATH/TO/ini_writer PATH/TO/race_helper [ROUNDS]
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
rounds=${3:-1000}

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: the cases between two users need root"
    exit 77
fi
id nobody >/dev/null 2>&1 || fail "running as root without a user 'nobody'"
# Copies the other users can run.
mkdir -m 755 "$work/bin"
cp "$1" "$work/bin/ini_writer"
cp "$2" "$work/bin/race_helper"
writer=$work/bin/ini_writer
helper=$work/bin/race_helper
as_nobody() { setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups -- "$@"; }
skipped=()

# report CASE CROSSINGS ROUNDS: one line for the closing note; a crossing fails.
report() {
    echo "$1: $2 crossings in $3 rounds"
    [ "$2" -eq 0 ] || fail "$1: crossed"
}

# folder PATH OWNER MODE: a fresh folder.
folder() {
    rm -rf "$1"
    mkdir -p "$1"
    chown "$2" "$1"
    chmod "$3" "$1"
}

# The same bytes, owner, mode and inode as when note took them.
note() { stat -c '%i %U %a %s' "$1" && cat "$1"; }
# How many names the file open as descriptor 4 still has, wherever the
# swapper moved it: 0 once a save removed it.
names_left() { stat -L -c %h /proc/$$/fd/4; }

# --- Root whose HOME is another user's never makes folders there.
home=$work/home
folder "$home" nobody 755
status=0
"$writer" "$home/.config/trozanti/Config.ini" set OPTIONS Board " 2" 2>"$work/said" || status=$?
made=$(find "$home" -mindepth 1 | wc -l)
[ "$status" -ne 0 ] || fail "a save into nobody's home reported success"
grep -q '^ini_writer: problem' "$work/said" || fail "a save into nobody's home said nothing: $(cat "$work/said")"
report "folders in another user's home" "$made" 1
# Inside a folder of nobody's that already has .config, neither.
as_nobody mkdir "$home/.config"
"$writer" "$home/.config/trozanti/Config.ini" set OPTIONS Board " 2" 2>/dev/null || true
report "a folder in another user's .config" "$(find "$home/.config" -mindepth 1 | wc -l)" 1

# --- The owner check of a symlink and the reading of its target: root's
# own link and nobody's link to a root-only file swapped all along.
shared=$work/links
folder "$shared" nobody 755
folder "$work/roots" root 700
folder "$work/secret" root 700
printf '[OPTIONS]\nBoard= 1\n' >"$work/roots/Config.ini"
printf '[S]\nsecret=yes\n' >"$work/secret/Config.ini"
chmod 600 "$work/secret/Config.ini"
ln -s "$work/roots/Config.ini" "$shared/Config.ini"
as_nobody ln -s "$work/secret/Config.ini" "$shared/theirs"
before=$(note "$work/secret/Config.ini")
lib_background as_nobody "$helper" swap "$shared" Config.ini theirs
swapper=$lib_pid
crossings=0
for ((round = 1; round <= rounds; round++)); do
    "$writer" "$shared/Config.ini" set OPTIONS Board " $round" 2>/dev/null || true
    if [ "$(note "$work/secret/Config.ini")" != "$before" ]; then
        crossings=1
        break
    fi
done
lib_stop "$swapper"
report "a link's owner and its target" "$crossings" "$((round - (crossings ? 0 : 1)))"
[ "$(sed -n 2p "$work/roots/Config.ini")" != "Board= 1" ] || fail "root's own link was never saved through"

# --- The owner check of the old file and the rename over it: root's
# Config.ini and nobody's file swapped all along, in nobody's folder.
shared=$work/rename
folder "$shared" nobody 755
printf '[OPTIONS]\nBoard= 1\n' >"$shared/Config.ini"
as_nobody sh -c "echo \"nobody's\" >'$shared/mine'"
exec 4<"$shared/mine"
lib_background as_nobody "$helper" swap "$shared" Config.ini mine
swapper=$lib_pid
crossings=0
for ((round = 1; round <= rounds; round++)); do
    "$writer" "$shared/Config.ini" set OPTIONS Board " $round" 2>/dev/null || true
    if [ "$(names_left)" -eq 0 ]; then
        crossings=1
        break
    fi
done
lib_stop "$swapper"
report "the old file's owner and the rename over it" "$crossings" "$((round - (crossings ? 0 : 1)))"

# --- A leftover's check and its removal: root's leftover and nobody's file
# swapped all along.
shared=$work/leftover
folder "$shared" nobody 755
leftover=.Config.ini.trozanti-Zz99Yy
printf '[OPTIONS]\nBoard= 1\n' >"$shared/Config.ini"
as_nobody sh -c "echo \"nobody's\" >'$shared/keep'"
exec 4<"$shared/keep"
echo "root's leftover" >"$shared/$leftover"
lib_background as_nobody "$helper" swap "$shared" "$leftover" keep
swapper=$lib_pid
crossings=0
for ((round = 1; round <= rounds; round++)); do
    # A removed leftover comes back, under whichever name is free: with one
    # name missing, the swapper can only wait.
    for name in "$leftover" keep; do
        [ -e "$shared/$name" ] || echo "root's leftover" >"$shared/$name"
    done
    "$writer" "$shared/Config.ini" set OPTIONS Board " $round" 2>/dev/null || true
    if [ "$(names_left)" -eq 0 ]; then
        crossings=1
        break
    fi
done
lib_stop "$swapper"
report "a leftover's check and its removal" "$crossings" "$((round - (crossings ? 0 : 1)))"

# --- Hard links, where the kernel lets anyone make them (some systems and
# containers do): nobody gives a root-only file, or a link of root's, a
# name in nobody's folder. The setting is the machine's: it is put back
# however the script ends, ctest runs this test alone, and another run of it
# (another build's suite on the same machine) waits on a lock of the setting
# itself, so that neither takes the other's 0 for the machine's own value.
hardlinks=/proc/sys/fs/protected_hardlinks
if [ -w "$hardlinks" ] && exec 9<"$hardlinks" && flock -w 600 9 && old_setting=$(cat "$hardlinks") &&
    echo 0 2>/dev/null >"$hardlinks"; then
    at_exit sh -c "echo $old_setting >$hardlinks"
    shared=$work/hardlinks
    folder "$shared" nobody 755
    folder "$work/hidden" root 711
    printf '[OPTIONS]\nBoard= 9\n; root only\n' >"$work/hidden/secret"
    chmod 600 "$work/hidden/secret"
    before=$(note "$work/hidden/secret")
    as_nobody ln "$work/hidden/secret" "$shared/Config.ini"
    "$writer" "$shared/Config.ini" set OPTIONS Board " 2" 2>/dev/null || true
    crossings=0
    [ "$(stat -c %i "$shared/Config.ini")" = "$(stat -c %i "$work/hidden/secret")" ] || crossings=1
    [ "$(note "$work/hidden/secret")" = "$before" ] || crossings=1
    report "a root-only file hard-linked as Config.ini" "$crossings" 1

    folder "$work/rootlinks" root 755
    printf '[OPTIONS]\nBoard= 9\n' >"$work/secret/Config.ini"
    before=$(note "$work/secret/Config.ini")
    ln -s "$work/secret/Config.ini" "$work/rootlinks/Config.ini"
    rm "$shared/Config.ini"
    as_nobody ln -P "$work/rootlinks/Config.ini" "$shared/Config.ini"
    "$writer" "$shared/Config.ini" set OPTIONS Board " 2" 2>/dev/null || true
    crossings=0
    [ "$(note "$work/secret/Config.ini")" = "$before" ] || crossings=1
    report "root's link hard-linked as Config.ini" "$crossings" 1
else
    echo "SKIP: hard links: $hardlinks cannot be set to 0 here, so no other user can make them"
    skipped+=(hardlinks)
fi

# --- Another user who can reach nobody's folder (a 0755 one, from an older
# install) holds what it can lock there: nobody's saves still go through.
home=$work/player
folder "$home" nobody 755
as_nobody mkdir -p -m 755 "$home/.config/trozanti"
dir=$home/.config/trozanti
as_nobody sh -c "printf '[OPTIONS]\nBoard= 1\n' >'$dir/Config.ini'"
intruder=(setpriv --reuid=12345 --regid=12345 --clear-groups)
# A save first, as an older install's copy would have made.
as_nobody "$writer" "$dir/Config.ini" set OPTIONS Board " 0" || fail "nobody's own save failed"
# The intruder locks the folder and every file in it it can open, and holds them.
lib_background "${intruder[@]}" bash -c '
    exec 3<"$1" && flock -x 3 || exit 1
    for name in "$1"/* "$1"/.[!.]*; do
        { exec {fd}<"$name" && flock -x "$fd"; } 2>/dev/null || echo "cannot lock $name" >&2
    done
    exec sleep 600' intruder "$dir"
holder=$lib_pid
for i in $(seq 1 100); do
    flock -n "$dir" true || break
    sleep 0.05
done
flock -n "$dir" true && fail "user 12345 did not take the folder's lock"
if [ -e "$dir/.Config.ini.trozanti-lock" ] && "${intruder[@]}" cat "$dir/.Config.ini.trozanti-lock" 2>/dev/null; then
    fail "user 12345 can open nobody's lock"
fi
crossings=0
for round in 1 2 3; do
    if ! as_nobody timeout 30 "$writer" "$dir/Config.ini" set OPTIONS Board " $((round + 1))" ||
        [ "$(sed -n 2p "$dir/Config.ini")" != "Board= $((round + 1))" ]; then
        crossings=$((crossings + 1))
        break
    fi
done
lib_stop "$holder"
report "saves stopped by another user's lock" "$crossings" "$round"

# --- Without /proc the new file gets a name of its own before it is
# complete: another user reading a private Config.ini through it in that
# window, and a Config.ini someone makes meanwhile replaced.
# (The writer takes no mode "probe": it ends with 2 once /proc is hidden.)
if "$writer" --without-proc "$work" probe 2>/dev/null; [ $? -ne 2 ]; then
    echo "SKIP: a mount namespace without /proc cannot be made here"
    skipped+=(without-proc)
else
    private=$work/private
    folder "$private" root 755
    folder "$work/seen" nobody 755
    printf '[OPTIONS]\nBoard= 1\n' >"$private/Config.ini"
    chmod 600 "$private/Config.ini"
    lib_background as_nobody "$helper" peek "$private" .Config.ini.trozanti- "$work/seen/name"
    peeker=$lib_pid
    crossings=0
    for ((round = 1; round <= 2 * rounds; round++)); do
        "$writer" --without-proc "$private/Config.ini" set OPTIONS Board " $round" || fail "a save without /proc failed"
        if [ -e "$work/seen/name" ]; then
            crossings=1
            break
        fi
    done
    lib_stop "$peeker" || true # it ends by itself once it has read one
    report "a private file read through its temporary name" "$crossings" "$((round - (crossings ? 0 : 1)))"
    [ "$(stat -c %a "$private/Config.ini")" = 600 ] || fail "the private file is now $(stat -c %a "$private/Config.ini")"

    # In a folder anyone may add to (sticky, as /tmp is), nobody makes
    # Config.ini while root's save of a new one is under way.
    open=$work/open
    folder "$open" root 1777
    lib_background as_nobody "$helper" plant "$open" Config.ini
    planter=$lib_pid
    crossings=0
    for ((round = 1; round <= rounds; round++)); do
        rm -f "$open"/Config.ini "$open"/Config.ini.made-*
        "$writer" --without-proc "$open/Config.ini" set OPTIONS Board " $round" 2>/dev/null || true
        now=$(stat -c %i "$open/Config.ini" 2>/dev/null || echo none)
        for made in "$open"/Config.ini.made-*; do
            if [ -e "$made" ] && [ "${made##*.made-}" != "$now" ]; then
                crossings=1
            fi
        done
        [ "$crossings" -eq 0 ] || break
    done
    lib_stop "$planter"
    report "a Config.ini made meanwhile, replaced" "$crossings" "$((round - (crossings ? 0 : 1)))"
fi

if [ "${#skipped[@]}" -gt 0 ]; then
    echo "SKIP: not run here: ${skipped[*]}"
    exit 77
fi
echo "own files test passed"
