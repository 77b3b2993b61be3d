#!/usr/bin/env bash
# The real program as a native Wayland client (QT_QPA_PLATFORM=wayland, and
# once with WAYLAND_DISPLAY alone, where it must find Wayland by itself) on a
# headless weston with its desktop shell and panel (at the top, the bottom
# or the left): the first window and a window grown by a larger board,
# chosen through the accessibility bus's menu actions, show whole beside the
# panel in weston's screenshots, nothing the game asked the compositor
# before its first window ever shows, and a dialog opens as a child of the
# main window. Nested in an X11
# window of weston's on a virtual X display, xdotool clicks the maximise
# button of Qt's title bar, on the main window during a game and on a
# dialog, and double-clicks the main window's title bar: the game stays
# connected and whole; and weston's on-screen
# keyboard types a letter into the custom board's rows, which keep their
# digits. wayland_client.py drives each
# case; weston draws a plain background for it to tell the window from.
# Usage: wayland_window.sh PATH/TO/trozanti
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

client=$(cd "$(dirname "$0")" && pwd)/wayland_client.py
as_player "$1"
ini="$XDG_CONFIG_HOME/trozanti/Config.ini"
mkdir -p "$(dirname "$ini")"
background=2e8b57
# An opaque colour of the panel's own, by which the client finds its edge:
# a panel at the side is as wide as its clock's text.
panel=7b1fa2
# `write_config PANEL`: weston's settings with its panel on that side (top, left, bottom).
write_config() {
    cat >"$work/weston.ini" <<INI
[core]
idle-time=0
[shell]
background-color=0xff$background
background-image=$work/no-background.png
panel-color=0xff$panel
panel-position=$1
INI
}

# `start_weston WIDTHxHEIGHT SCALE [nested]`: a weston of that size (in
# logical pixels) and scale, its socket in $XDG_RUNTIME_DIR, screenshots
# allowed (--debug); exports WAYLAND_DISPLAY. Headless, or with `nested` in
# a window of its X11 backend on a virtual X display, where xdotool's
# pointer reaches the title bars Qt draws (exports WESTON_WINDOW).
weston_count=0
start_weston() {
    weston_count=$((weston_count + 1))
    local socket=weston-$weston_count i backend=headless-backend.so
    if [ "${3:-}" = nested ]; then
        # One display for every nested weston: room for the largest, in the output's pixels.
        [ -n "${DISPLAY:-}" ] || start_display 1600x1000
        backend=x11-backend.so
    fi
    lib_background weston --backend=$backend --use-pixman --width="${1%x*}" --height="${1#*x}" \
        --scale="$2" --socket="$socket" --config="$work/weston.ini" --debug >"$work/weston-$weston_count.log" 2>&1
    weston_pid=$lib_pid
    for i in $(seq 1 300); do
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
        kill -0 "$weston_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -S "$XDG_RUNTIME_DIR/$socket" ] || {
        cat "$work/weston-$weston_count.log" >&2
        fail "weston did not start"
    }
    export WAYLAND_DISPLAY=$socket
    unset WESTON_WINDOW
    if [ "${3:-}" = nested ]; then
        # On a display of its own, where it is the only window of that name.
        for i in $(seq 1 300); do
            WESTON_WINDOW=$(xdotool search --onlyvisible --class '^Weston Compositor$' 2>/dev/null | head -n 1) || true
            [ -n "$WESTON_WINDOW" ] && break
            sleep 0.1
        done
        [ -n "$WESTON_WINDOW" ] || fail "weston showed no X11 window"
        export WESTON_WINDOW
    fi
}

# `run_case SIZE SCALE CONFIG STEP...`: the game on a new weston of SIZE and
# SCALE, with that Config.ini text, through the client's steps. PANEL (top
# unless set) is the side of weston's panel, and NESTED=nested runs weston
# in an X11 window.
status=0
run_case() {
    local size=$1 scale=$2 config=$3 side=${PANEL:-top}
    shift 3
    write_config "$side"
    start_weston "$size" "$scale" "${NESTED:-}"
    printf '%b' "$config" >"$ini"
    mkdir -p "$work/case-$weston_count"
    echo "== $size at scale $scale, panel $side${NESTED:+, nested}${GAME_PLATFORM:+, platform $GAME_PLATFORM}: $*"
    GAME_PLATFORM=${GAME_PLATFORM:-chosen} lib_background dbus-run-session -- /usr/bin/python3 "$client" "$work/bin/trozanti" "$work/case-$weston_count" \
        "$scale" "$background" "$side" "$panel" "$@"
    wait "$lib_pid" || {
        status=1
        grep -v '^\[' "$work/case-$weston_count/wayland.log" | tail -n 20 >&2 || true
    }
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
}

# With WAYLAND_DISPLAY alone, as a Wayland session starts it, the game opens on Wayland.
GAME_PLATFORM=found run_case 1024x768 1 '[OPTIONS]\nBoard= 0\n' first
# Experto on a small screen: the squares shrink until the window fits below the panel.
run_case 1024x600 1 '[OPTIONS]\nBoard= 2\n' first
# Experto on a laptop's 1366 x 768 pixels at 200 %, beside a panel at the left as
# wide as its clock, where the compositor alone knows the room: the squares
# shrink to the work area it gives a maximised window; a 24 x 24 board there
# too. And Experto with the panel below.
PANEL=left NESTED=nested run_case 683x384 2 '[OPTIONS]\nBoard= 2\n' first
PANEL=left NESTED=nested run_case 683x384 2 '[OPTIONS]\nBoard= 4\nBoardRows=24\nBoardCols=24\nBoardMines=99\n' first
PANEL=bottom run_case 683x384 2 '[OPTIONS]\nBoard= 2\n' first
# A 24 x 24 board on a laptop's screen.
run_case 1366x768 1 '[OPTIONS]\nBoard= 4\nBoardRows=24\nBoardCols=24\nBoardMines=99\n' first
# Experto at 200 % on 1920 x 1080 pixels.
run_case 960x540 2 '[OPTIONS]\nBoard= 2\n' first
# Principiante grows to Experto, and each dialog opens as the main window's child.
run_case 1024x768 1 '[OPTIONS]\nBoard= 0\n' first board:Experto \
    "dialog:Mejores Tiempos...:Mejores Tiempos:Aceptar" \
    "dialog:Personalizado...:Personalizar Tablero:Cancelar" \
    "dialog:Acerca de...:Acerca de ¡Trozanti! ¡Trozanti!:Aceptar"
# A custom board of 12 rows and 20 columns after Principiante.
run_case 1024x768 1 '[OPTIONS]\nBoard= 0\n' custom:12:20:45
# The maximise button of Qt's title bar, on the main window during a game
# and on a dialog, each followed by keys: the game lives on, whole.
NESTED=nested run_case 1024x768 1 '[OPTIONS]\nBoard= 0\n' first maximise
NESTED=nested run_case 1024x768 1 '[OPTIONS]\nBoard= 0\n' first "maximise-dialog:Mejores Tiempos...:Mejores Tiempos:Aceptar"
# A double-click on the title bar, which asks for a maximise where the
# desktop draws the title bars, and a move at each press in Qt's own.
NESTED=nested run_case 1024x768 1 '[OPTIONS]\nBoard= 0\n' first title-double-click
# A letter from weston's on-screen keyboard into the custom board's rows.
NESTED=nested run_case 1024x768 1 '[OPTIONS]\nBoard= 0\n' first osk-letter
[ "$status" -eq 0 ] || fail "the window does not show whole on Wayland (above)"
echo "wayland window test passed"
