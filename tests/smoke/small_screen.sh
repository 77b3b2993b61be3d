#!/usr/bin/env bash
# The real program on a small screen (1024 x 600) with a window manager: the
# Experto board, too large for it as designed, opens with smaller squares in
# a window that lies wholly on the screen, title bar included, centred; the
# beginner board, which fits, keeps its designed size, and so does the About
# box's place: centred on the screen, frame included. A window the player
# has moved stays there through a new game.
# Usage: small_screen.sh PATH/TO/trozanti
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

start_display 1024x600
as_player "$1"
mkdir -p "$XDG_CONFIG_HOME/trozanti"
ini="$XDG_CONFIG_HOME/trozanti/Config.ini"

# A window's frame as "LEFT TOP RIGHT BOTTOM", edges included: its client
# area as the X server places it, and the borders the window manager added.
frame_of() {
    local info extents x y w h l r t b
    info=$(xwininfo -id "$1")
    x=$(awk '/Absolute upper-left X/{print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/{print $4}' <<<"$info")
    w=$(awk '/^ *Width:/{print $2}' <<<"$info")
    h=$(awk '/^ *Height:/{print $2}' <<<"$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS)
    [[ $extents =~ =\ ([0-9]+),\ ([0-9]+),\ ([0-9]+),\ ([0-9]+) ]] || return 1
    l=${BASH_REMATCH[1]} r=${BASH_REMATCH[2]} t=${BASH_REMATCH[3]} b=${BASH_REMATCH[4]}
    echo "$((x - l)) $((y - t)) $((x + w - 1 + r)) $((y + h - 1 + b))"
}

# Waits (bounded) until window WIN's frame lies on the 1024 x 600 screen,
# centred to the pixel, and sets `frame` to it; fails with what it saw. Not
# to be run in $(...), where a failure would end only the subshell.
wait_centred() {
    local left top right bottom i
    frame=""
    for i in $(seq 1 100); do
        frame=$(frame_of "$1") || frame=""
        if [ -n "$frame" ]; then
            read -r left top right bottom <<<"$frame"
            if [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le 1023 ] && [ "$bottom" -le 599 ] &&
                [ $(((left + right) - 1023)) -ge -1 ] && [ $(((left + right) - 1023)) -le 1 ] &&
                [ $(((top + bottom) - 599)) -ge -1 ] && [ $(((top + bottom) - 599)) -le 1 ]; then
                return 0
            fi
        fi
        sleep 0.1
    done
    fail "$2: frame at ${frame:-nothing} (left top right bottom), not centred on the 1024 x 600 screen"
}

printf '[OPTIONS]\nBoard= 2\n' >"$ini"
start_game "$work/bin/trozanti"
wait_centred "$game_win" Experto
echo "Experto: frame $frame"
size=$(game_size)
echo "Experto: window $size"
# 30 columns as designed would be 1038 px wide; 16 rows 602 px high.
[ "${size%x*}" -lt 1024 ] && [ "${size#*x}" -lt 600 ] || fail "Experto window is $size, larger than the screen"
close_game

printf '[OPTIONS]\nBoard= 0\n' >"$ini"
start_game "$work/bin/trozanti"
size=$(wait_width 324)
[ "${size%x*}" = 324 ] || fail "the beginner window is $size, not its designed 324 px width"
wait_centred "$game_win" Principiante
echo "Principiante: window $size, frame $frame"
centred=$frame
# The player drags the window to the top left; F2 then starts a new game,
# which the About box below waits for.
xdotool windowmove "$game_win" 40 30
moved=$centred
for i in $(seq 1 100); do
    moved=$(frame_of "$game_win") || moved=""
    [ -n "$moved" ] && [ "$moved" != "$centred" ] && break
    sleep 0.1
done
[ "$moved" != "$centred" ] || fail "the window did not move to where it was dragged"
echo "Principiante, dragged: frame $moved"
focus_game
xdotool key F2
menu_key alt+question 2
xdotool key a
about=""
for i in $(seq 1 100); do
    about=$(xdotool search --onlyvisible --name '^Acerca de' 2>/dev/null | head -n 1) || true
    [ -n "$about" ] && break
    sleep 0.1
done
[ -n "$about" ] || fail "the About box did not open"
wait_centred "$about" "Acerca de"
echo "Acerca de: frame $frame"
after=$(frame_of "$game_win")
[ "$after" = "$moved" ] || fail "after a new game the window stands at $after, not where it was dragged ($moved)"
xdotool key Escape
for i in $(seq 1 100); do
    xdotool search --onlyvisible --name '^Acerca de' >/dev/null 2>&1 || break
    sleep 0.1
done
close_game
echo "small screen test passed"
