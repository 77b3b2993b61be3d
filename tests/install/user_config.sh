#!/usr/bin/env bash
# Installed where the player cannot write (as a packaged /usr/games is), the
# game keeps its settings and best times in the player's own
# $XDG_CONFIG_HOME/trozanti/Config.ini, leaves nothing beside the program,
# and what one run keeps the next run finds.
#   Run 1 chooses Experto through the menus and closes: the per-user file
#   holds the Experto options. A record is then taken through the game's own
#   best-time code (config_probe). Run 2 opens at the Experto size, and after
#   it closes the record is still there for start-up to read.
# As root the player is "nobody"; as anyone else the player is that user
# with the install folder made read-only.
# Usage: user_config.sh BUILD_DIR CONFIG_PROBE
set -euo pipefail
build=$1
probe_built=$2
source "$(dirname "$0")/../lib.sh"

stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
# As a system install leaves it: everyone may read and run, only its owner write.
chmod -R go+rX,go-w "$stage"
bin=$stage/usr/games
probe=$work/config_probe
cp "$probe_built" "$probe"
chmod 755 "$probe"

home=$work/home
runtime=$work/runtime
mkdir -p "$home" "$runtime"
chmod 700 "$runtime"
if [ "$(id -u)" -eq 0 ]; then
    if ! command -v runuser >/dev/null || ! id nobody >/dev/null 2>&1; then
        echo "SKIP: running as root without runuser or a 'nobody' user to play as"
        exit 77
    fi
    chown nobody "$home" "$runtime"
    as_user=(runuser -u nobody --)
else
    chmod 555 "$bin"
    as_user=()
fi
# The player's own session: nothing inherited but what a desktop would set.
as_player() {
    "${as_user[@]}" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$home" XDG_CONFIG_HOME="$home/config" \
        XDG_RUNTIME_DIR="$runtime" DISPLAY="${DISPLAY:-}" "$@"
}

# The situation under test: the player can run the program but not write beside it.
as_player test -x "$bin/trozanti" || fail "the player cannot run the installed program"
if as_player touch "$bin/Config.ini" 2>/dev/null; then
    fail "the player can write the install folder, so this proves nothing"
fi

user_ini=$home/config/trozanti/Config.ini
[ "$(as_player "$probe" path "$bin")" = "$user_ini" ] || fail "Config.ini is not chosen in XDG_CONFIG_HOME"
default_ini=$("${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$home" "$probe" path "$bin")
[ "$default_ini" = "$home/.config/trozanti/Config.ini" ] ||
    fail "without XDG_CONFIG_HOME Config.ini is chosen at $default_ini, expected ~/.config/trozanti/"

only_program() {
    [ "$(ls -A "$bin")" = trozanti ] || { ls -la "$bin" >&2; fail "$1: something was left beside the program"; }
}

start_display

# Run 1: a fresh player on the beginner board (9 columns: 34 px each + 18)
# picks Opciones > Tablero > Experto with the menus' access keys.
start_game as_player "$bin/trozanti"
size=$(wait_width 324)
[ "${size%x*}" = 324 ] || fail "the first start is $size, expected the 324 px wide beginner board"
focus_game
menu_key alt+o 2
menu_key t 3
menu_key e 1
size=$(wait_width 1038)
[ "${size%x*}" = 1038 ] || fail "after choosing Experto the window is $size, expected 1038 px wide"
close_game
only_program "run 1"
[ -f "$user_ini" ] || fail "run 1 left no $user_ini"
expected=$'[OPTIONS]\nBoard= 2\nBoardCols= 30\nBoardRows= 16\nBoardMines= 99\nCounterClock=F'
[ "$(cat "$user_ini")" = "$expected" ] || { cat "$user_ini" >&2; fail "unexpected per-user Config.ini after run 1"; }
if [ "$(id -u)" -eq 0 ]; then
    [ "$(stat -c %U "$user_ini")" = nobody ] || fail "the per-user Config.ini is not the player's"
fi
[ ! -e "$home/.config" ] || fail "with XDG_CONFIG_HOME set, something was written to ~/.config"

# A record for Experto, through the game's own best-time code, as the player.
[ "$(as_player "$probe" store "$bin" 2 01:23 'Ana Núñez')" = "$user_ini" ] || fail "the record went elsewhere"
grep -q '^\[BESTTIME\]' "$user_ini" || fail "no BESTTIME section in the per-user file"

# Run 2 starts from the per-user file: the Experto board, 30 columns.
start_game as_player "$bin/trozanti"
size=$(wait_width 1038)
[ "${size%x*}" = 1038 ] || fail "run 2 opened at $size, expected the 1038 px wide Experto board"
close_game
only_program "run 2"

# The record outlived run 2, and start-up reads it back with the options.
settings=$(as_player "$probe" read "$bin")
echo "$settings"
grep -qx 'Board=2' <<<"$settings" || fail "run 2 lost the Experto level"
grep -qx 'Best2=01:23 Ana Núñez' <<<"$settings" || fail "the Experto record did not survive run 2"
grep -qx 'Best0=60:00 Vesk' <<<"$settings" || fail "the beginner record is not the default"
grep -q '^Board= 2$' "$user_ini" || fail "run 2 did not keep Board= 2"
echo "per-user settings test passed"
