#!/usr/bin/env bash
# Starts the real program on a virtual X display with a window manager, as a
# player would: its window comes up, Ctrl+S closes it and leaves the settings
# in Config.ini beside the program; a stored Experto level opens at its size.
# Usage: smoke.sh PATH/TO/trozanti   (run under xvfb-run)
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

openbox >/dev/null 2>&1 &
sleep 0.5
cp "$program" "$work/trozanti"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts the copy, waits for its window, prints its client size, closes it with Ctrl+S.
run_once() {
  "$work/trozanti" >"$work/log" 2>&1 &
  local pid=$!
  local win
  win=$(timeout 20 xdotool search --sync --onlyvisible --name '¡Trozanti! ¡Trozanti!' | head -n 1) ||
    fail "no window appeared"
  # The first board resizes the window once it is shown; wait until it settles.
  local size="" last=""
  for _ in $(seq 1 50); do
    size=$(xdotool getwindowgeometry --shell "$win" | awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print w"x"h}')
    [ "$size" = "$last" ] && [ "$size" != "776x345" ] && break
    last=$size
    sleep 0.1
  done
  # Keys go to the focused window, as a player's would (Qt ignores sent
  # events): a click on the clock strip, which does nothing, gives it the focus.
  xdotool mousemove --window "$win" 150 40 click 1
  xdotool key ctrl+s
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "Ctrl+S did not close the window"
  wait "$pid" || fail "the program did not end cleanly"
  echo "$size"
}

size=$(run_once)
echo "first start: window $size"
[ -f "$work/Config.ini" ] || fail "no Config.ini beside the program"
expected=$'[OPTIONS]\nBoard= 0\nBoardCols= 9\nBoardRows= 9\nBoardMines= 10\nCounterClock=F'
[ "$(cat "$work/Config.ini")" = "$expected" ] || { cat "$work/Config.ini"; fail "unexpected Config.ini"; }

printf '[OPTIONS]\nBoard= 2\n' >"$work/Config.ini"
size=$(run_once)
echo "Experto: window $size"
# Client area of a 16 x 30 board: 34 px per column + 18, the menu bar on top.
width=${size%x*}
[ "$width" = 1038 ] || fail "Experto window is $size, expected 1038 px wide"
grep -q '^BoardCols= 30$' "$work/Config.ini" || fail "Experto size not saved"
echo "smoke test passed"
