#!/usr/bin/env bash
# Starts the real program on a virtual X display with a window manager, as a
# player would: its window comes up, Ctrl+S closes it and leaves the settings
# in the player's own Config.ini, nothing beside the program; a stored Experto
# level opens at its size.
# Usage: smoke.sh PATH/TO/trozanti
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

start_display
as_player "$1"
ini="$XDG_CONFIG_HOME/trozanti/Config.ini"

start_game "$work/bin/trozanti"
# The beginner board: 9 columns of 34 px + 18.
size=$(wait_width 324)
echo "first start: window $size"
[ "${size%x*}" = 324 ] || fail "the first start is $size, expected the 324 px wide beginner board"
close_game
expected=$'[OPTIONS]\nBoard= 0\nBoardCols= 9\nBoardRows= 9\nBoardMines= 10\nCounterClock=F'
[ "$(cat "$ini")" = "$expected" ] || { cat "$ini"; fail "unexpected Config.ini"; }
[ "$(ls -A "$work/bin")" = trozanti ] || fail "left beside the program: $(ls -A "$work/bin")"

printf '[OPTIONS]\nBoard= 2\n' >"$ini"
start_game "$work/bin/trozanti"
# Client area of a 16 x 30 board: 34 px per column + 18, the menu bar on top.
size=$(wait_width 1038)
echo "Experto: window $size"
[ "${size%x*}" = 1038 ] || fail "Experto window is $size, expected 1038 px wide"
close_game
grep -q '^BoardCols= 30$' "$ini" || fail "Experto size not saved"
echo "smoke test passed"
