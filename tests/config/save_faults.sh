#!/usr/bin/env bash
# A save that fails at any one system call leaves Config.ini holding exactly
# its old bytes or exactly its new ones, with its mode, and nothing else in
# its folder changed; the next save that runs through leaves nothing beside
# the file. strace makes the Nth call of one system call fail (EIO), for
# every N that call reaches in one save of the writer program, and again
# where the filesystem has no unnamed files (O_TMPFILE refused), where the
# new file then gets a hidden name of its own, and again without /proc,
# where the unnamed file cannot be given a name and the same hidden name
# takes over. Each sweep shows, in the trace of the saves that went
# through, that they took the path it names.
# Usage: save_faults.sh PATH/TO/ini_writer
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
writer=$1

if ! command -v strace >/dev/null; then
    echo "SKIP: strace is not installed"
    exit 77
fi
# LeakSanitizer cannot run under ptrace.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

folder=$work/folder
ini=$folder/Config.ini
old=$'; the player\'s\r\n[OPTIONS]\r\nBoard= 1\r\n'
new=$'; the player\'s\r\n[OPTIONS]\r\nBoard= 2\r\n'
next=$'; the player\'s\r\n[OPTIONS]\r\nBoard= 3\r\n'
ours='^\.Config\.ini\.trozanti-[A-Za-z0-9]{6}$'

# fixture [none]: Config.ini (mode 640) with the old bytes, or no Config.ini,
# among files that only look like temporary ones.
fixture() {
    rm -rf "$folder"
    mkdir "$folder"
    local name
    for name in Config.ini.backup Config.ini.Ab12Cd .Config.ini.trozanti-Ab12C Config.ini.trozanti-Ab12Cd; do
        echo "$name" >"$folder/$name"
    done
    if [ "${1:-}" != none ]; then
        printf '%s' "$old" >"$ini"
        chmod 640 "$ini"
    fi
}

# Everything in the folder but Config.ini, the program's own temporary files
# and its lock: each entry with its owner and mode, and each file's bytes.
others() {
    local skip=(-mindepth 1 ! -name Config.ini ! -name .Config.ini.trozanti-lock ! -regex "\./${ours:1:-1}")
    (cd "$folder" && find . -regextype posix-extended "${skip[@]}" -printf '%p %y %u %m %s\n' | LC_ALL=C sort &&
        find . -regextype posix-extended "${skip[@]}" -type f -exec sha256sum {} + | LC_ALL=C sort -k2)
}
# The path a save that went through took, from its trace: proven counts the
# saves shown to have taken the path the sweep names.
linked_from_proc='^linkat\(AT_FDCWD, "/proc/self/fd/[0-9]+", [0-9]+, "[^"]*", AT_SYMLINK_FOLLOW\)'
named_made='^openat\([0-9]+, "\.Config\.ini\.trozanti-[A-Za-z0-9]{6}", O_WRONLY\|O_CREAT\|O_EXCL'
took() {
    case $1 in
    unnamed) grep -Eq "$linked_from_proc = 0\$" "$work/trace" && ! grep -Eq "$named_made" "$work/trace" ;;
    named) grep -Eq 'O_TMPFILE.* = -1 (EOPNOTSUPP|EISDIR) .*\(INJECTED\)$' "$work/trace" && grep -Eq "$named_made" "$work/trace" ;;
    no-proc) grep -Eq "$linked_from_proc = -1 ENOENT" "$work/trace" && grep -Eq "$named_made" "$work/trace" ;;
    esac
}
temporaries() { ls -A "$folder" | grep -Ec "$ours" || true; }
bytes() { if [ -e "$ini" ]; then cat "$ini" && echo .; else echo missing; fi; }

# check WHAT TEMPORARIES_ALLOWED CALL STRACE_OPTION...: one save with the
# injections given, then a save run through. Sets injected: how many calls
# of CALL were made to fail.
check() {
    local what=$1 allowed=$2 call=$3 status=0 before before_bytes after saved=$new. then=$next.
    shift 3
    before=$(others)
    before_bytes=$(bytes)
    if [ "$before_bytes" = missing ]; then
        saved=$'[OPTIONS]\nBoard= 2\n.'
        then=$'[OPTIONS]\nBoard= 3\n.'
    fi
    strace -qq -o "$work/trace" "$@" "$writer" "${proc[@]}" "$ini" set OPTIONS Board " 2" 2>"$work/writer.log" ||
        status=$?
    injected=$(grep -c "^$call(.*(INJECTED)" "$work/trace" || true)
    after=$(bytes)
    if [ "$status" -eq 0 ] && [ "$after" = "$saved" ]; then
        took "$path" || fail "$what: the save did not take the $path path: $(cat "$work/trace")"
        proven=$((proven + 1))
    fi
    if [ "$after" != "$saved" ]; then
        [ "$after" = "$before_bytes" ] || fail "$what: Config.ini is neither old nor new: $after"
        [ "$status" -ne 0 ] || fail "$what: the save reported success but the file is as it was"
    fi
    [ "$(others)" = "$before" ] || fail "$what: another file in the folder changed"
    if [ "$before_bytes" != missing ]; then
        [ "$(stat -c '%a %U' "$ini")" = "640 $(id -un)" ] || fail "$what: Config.ini is now $(stat -c '%a %U' "$ini")"
    fi
    [ "$(temporaries)" -le "$allowed" ] || fail "$what: left $(ls -A "$folder" | grep -E "$ours")"

    "$writer" "$ini" set OPTIONS Board " 3" || fail "$what: the next save failed"
    [ "$(bytes)" = "$then" ] || fail "$what: the next save did not take"
    [ "$(others)" = "$before" ] || fail "$what: the next save changed another file"
    [ "$(temporaries)" -eq 0 ] || fail "$what: the next save left $(ls -A "$folder" | grep -E "$ours")"
}

# Which system calls a look at a file's state is: glibc's fstat is
# newfstatat on Debian 12 and fstat on Debian 13.
fixture
strace -qq -o "$work/calls" -e trace=fstat,newfstatat "$writer" "$ini" set OPTIONS Board " 2"
stats=()
for call in newfstatat fstat; do
    ! grep -q "^$call(" "$work/calls" || stats+=("$call")
done
[ "${#stats[@]}" -gt 0 ] || fail "the save never looks at a file's state"

# The openat that asks for an unnamed file, counted among all openat calls.
proc=()
path=unnamed
fixture
strace -qq -o "$work/calls" -e trace=openat "$writer" "$ini" set OPTIONS Board " 2"
unnamed=$(grep -n 'O_TMPFILE' "$work/calls" | cut -d: -f1)
[ -n "$unnamed" ] || fail "the save asked for no unnamed file"
echo "the unnamed file is openat call $unnamed"

# sweep LABEL FIXTURE EXTRA_STRACE_OPTIONS SYSCALL...: each call of each
# SYSCALL in turn made to fail, with the calls that name the path traced too.
sweep() {
    local label=$1 kind=$2 extra=$3 call n
    shift 3
    for call in "$@"; do
        proven=0
        for ((n = 1; ; n++)); do
            fixture "$kind"
            # shellcheck disable=SC2086 # extra holds whole options
            check "$label, $call #$n" 0 "$call" -e trace="$call,openat,linkat" $extra \
                -e inject="$call:error=EIO:when=$n"
            [ "$injected" -gt 0 ] || break
        done
        [ "$n" -gt 1 ] || fail "$label: the save never calls $call"
        [ "$proven" -gt 0 ] || fail "$label: no save that went through took the $path path"
        echo "$label: $call failed at each of its $((n - 1)) calls; $proven saves shown to take the $path path"
    done
}

sweep "unnamed file" file "" openat "${stats[@]}" flock read getdents64 fchmod write fsync linkat renameat close
sweep "no file yet" none "" openat "${stats[@]}" flock write fsync linkat close
named=(-e "inject=openat:error=EOPNOTSUPP:when=$unnamed")
# Refused so, the save names its file as the program's own.
fixture
strace -qq -o "$work/calls" -e trace=openat "${named[@]}" "$writer" "$ini" set OPTIONS Board " 2"
grep -Eq '"\.Config\.ini\.trozanti-[A-Za-z0-9]{6}", O_WRONLY\|O_CREAT\|O_EXCL' "$work/calls" ||
    fail "without unnamed files the save made no hidden file of its own: $(cat "$work/calls")"
path=named
sweep "named file" file "${named[*]}" "${stats[@]}" fchmod write fsync renameat close
# A kernel that has no unnamed files at all refuses them with EISDIR: the
# named file takes over just the same.
fixture
proven=0
check "named file, unnamed refused with EISDIR" 0 openat -e trace=openat,linkat \
    -e inject="openat:error=EISDIR:when=$unnamed"
[ "$proven" -eq 1 ] || fail "with EISDIR for an unnamed file the save did not go through a named one"
echo "named file: taken also where unnamed files are refused with EISDIR"
# The named file itself cannot be made.
fixture
check "named file, its openat" 0 openat -e trace=openat \
    -e inject="openat:error=EOPNOTSUPP:when=$unnamed..$((unnamed + 1))"
[ "$injected" -eq 2 ] || fail "named file: $injected openat calls failed, expected 2"

# Removing a leftover fails: it stays, the save goes on. Renaming and then
# removing the temporary name both fail: that one name stays, and the next
# save removes it.
fixture
echo "cut short" >"$folder/.Config.ini.trozanti-Zz99Yy"
path=unnamed
check "leftover, unlinkat" 1 unlinkat -e trace=unlinkat,openat,linkat -e inject=unlinkat:error=EIO:when=1
[ "$injected" -eq 1 ] || fail "leftover: its removal was not made to fail"
for file in unnamed named; do
    fixture
    extra=()
    [ "$file" = unnamed ] || extra=("${named[@]}")
    path=$file
    check "$file file, renameat and unlinkat" 1 unlinkat -e trace=renameat,unlinkat,openat,linkat "${extra[@]}" \
        -e inject=renameat:error=EIO:when=1 -e inject=unlinkat:error=EIO:when=1
    [ "$injected" -eq 1 ] || fail "$file file: the temporary name's removal was not made to fail"
done

# The new file reaches the disk before it takes the old one's place: its
# writes, its fsync, the link or rename to the file's name, the folder's
# fsync, on each path (the folder's fsync makes the new name outlive a
# power cut).
order() {
    strace -qq -o "$work/trace" -e trace=openat,write,fsync,linkat,renameat,renameat2 "$@" \
        "$ini" set OPTIONS Board " 2" || fail "$*: the save failed"
    python3 "$(dirname "$0")/save_order.py" "$work/trace" Config.ini || fail "$*: out of order"
}
fixture
order "$writer"
fixture none
order "$writer"
fixture
order -e "inject=openat:error=EOPNOTSUPP:when=$unnamed" "$writer"

# Without /proc, where a minimal container may leave it out (root only: the
# writer hides it in a mount namespace of its own).
if "$writer" --without-proc "$work" probe 2>/dev/null; [ $? -ne 2 ]; then
    echo "SKIP: without /proc: a mount namespace cannot be made here"
    exit 77
fi
proc=(--without-proc)
path=no-proc
sweep "no /proc" file "" openat "${stats[@]}" flock read getdents64 fchmod write fsync linkat renameat close
sweep "no /proc, no file yet" none "" openat "${stats[@]}" flock write fsync linkat renameat2 close
fixture
order "$writer" --without-proc
fixture none
order "$writer" --without-proc
echo "save faults test passed"
