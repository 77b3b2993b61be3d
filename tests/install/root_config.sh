#!/usr/bin/env bash
# Installed by `cmake --install` and run as root, who could write anywhere,
# the game still keeps to $XDG_CONFIG_HOME/trozanti/Config.ini (or
# ~/.config/trozanti/Config.ini) and creates nothing in its program folder:
# not a Config.ini, not even a probe file that vanishes at once.
# Usage: root_config.sh BUILD_DIR [CONFIG_PROBE]
set -euo pipefail
build=$1
source "$(dirname "$0")/../lib.sh"

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: only root shows that a writable install folder is left alone"
    exit 77
fi
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
exe=$(find "$prefix" -type f -name trozanti -perm -u+x | head -n 1)
[ -n "$exe" ] || fail "no installed trozanti under $prefix"
folder=$(dirname "$exe")
before=$(ls -A "$folder")
export HOME="$work/home"
mkdir -p "$HOME"
start_display

# Every file the game opens for writing, or creates, on its way; -y names
# the folder behind a descriptor, as the saves reach files through one.
# (Not for a sanitizer build: LeakSanitizer cannot run under ptrace.)
trace=()
if command -v strace >/dev/null && [[ "$(ldd "$exe")" != *libasan* ]]; then
    trace=(strace -f -qq -y -e trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,link,linkat
           -o "$work/trace")
fi

for xdg in "$work/config" ""; do
    if [ -n "$xdg" ]; then export XDG_CONFIG_HOME=$xdg; else unset XDG_CONFIG_HOME; fi
    ini="${xdg:-$HOME/.config}/trozanti/Config.ini"
    # A desktop session has a D-Bus bus. Without one the game's libraries
    # start a bus of their own that outlives the game, and strace -f would
    # wait for it for ever; this one ends with the game.
    start_game dbus-run-session -- "${trace[@]}" "$exe"
    close_game
    [ "$(ls -A "$folder")" = "$before" ] || fail "the game left in its program folder: $(ls -A "$folder")"
    grep -qx 'CounterClock=F' "$ini" || fail "the options were not saved in $ini"
    if [ "${#trace[@]}" -gt 0 ]; then
        if grep -F -e "\"$folder/" -e "<$folder>" "$work/trace" |
            grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TMPFILE|creat\(|mkdir|rename|link'; then
            fail "the game wrote in its program folder"
        fi
    fi
    echo "installed as root, XDG_CONFIG_HOME=${xdg:-unset}: settings in $ini, program folder untouched"
done

# A build folder the player cannot use sends the game to the per-user file
# too: a Config.ini it can write but not read, or a folder it cannot list
# (so no lock can be taken). Root reads anything, so the player is "nobody".
probe=${2:-}
if [ -n "$probe" ] && command -v runuser >/dev/null && id nobody >/dev/null 2>&1; then
    cp "$probe" "$work/config_probe"
    chmod 755 "$work/config_probe"
    tree=$work/tree
    mkdir -p "$tree" "$work/nobody"
    : >"$tree/CMakeCache.txt"
    chown nobody "$tree" "$work/nobody"
    as_nobody() { runuser -u nobody -- env -i HOME="$work/nobody" XDG_CONFIG_HOME="$work/nobody/config" "$@"; }
    [ "$(as_nobody "$work/config_probe" path "$tree")" = "$tree/Config.ini" ] ||
        fail "a usable build folder is not used"
    install -o nobody -m 200 /dev/null "$tree/Config.ini"
    [ "$(as_nobody "$work/config_probe" path "$tree")" = "$work/nobody/config/trozanti/Config.ini" ] ||
        fail "a Config.ini that cannot be read is still chosen"
    rm "$tree/Config.ini"
    chmod 300 "$tree"
    [ "$(as_nobody "$work/config_probe" path "$tree")" = "$work/nobody/config/trozanti/Config.ini" ] ||
        fail "a build folder that cannot be listed is still chosen"
    echo "as nobody: an unreadable Config.ini or an unlistable build folder gives the per-user file"
fi
