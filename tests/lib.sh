# Shared by the tests of the real program: a scratch folder, a virtual X display with a
# window manager, and starting and closing the real program as a player would.
# Source it from a bash script running with `set -euo pipefail`.

fail() { echo "FAIL: $*" >&2; exit 1; }

# The scratch folder lives in /tmp so that an unprivileged user can be let in.
work=$(mktemp -d /tmp/trozanti-test.XXXXXX)
chmod 755 "$work"
lib_pids=()
game_pid=""
game_win=""

lib_cleanup() {
    local status=$?
    # Whatever has already gone, the rest must still be cleaned up.
    set +e
    # The program first, by the process that owns its window, then whatever
    # this script started; each by its own id.
    if [ -n "$game_win" ]; then
        local owner
        owner=$(xdotool getwindowpid "$game_win" 2>/dev/null) && kill "$owner" 2>/dev/null
    fi
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    local i
    for ((i = ${#lib_pids[@]} - 1; i >= 0; i--)); do
        kill "${lib_pids[i]}" 2>/dev/null
    done
    wait 2>/dev/null
    # A test may have locked folders against writing; give them back to remove them.
    chmod -R u+w "$work" 2>/dev/null
    rm -rf "$work"
    exit "$status"
}
trap lib_cleanup EXIT

# Starts Xvfb on the first free display (the server picks it, so tests running
# side by side never race for a number) and openbox on it; exports DISPLAY.
# No -auth: any local user may connect, which lets an unprivileged player in.
start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    lib_pids+=($!)
    local i
    for i in $(seq 1 100); do
        [ -s "$work/display" ] && break
        kill -0 "${lib_pids[-1]}" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb gave no display number"
    export DISPLAY=":$(head -n 1 "$work/display")"
    mkdir -p "$work/wm"
    HOME="$work/wm" openbox >"$work/openbox.log" 2>&1 &
    lib_pids+=($!)
    for i in $(seq 1 100); do
        xdotool get_num_desktops >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "openbox did not start"
}

# Starts "$@" (the program, possibly behind runuser) with its output in
# $work/game.log, and waits for its main window; sets game_pid and game_win.
start_game() {
    "$@" >"$work/game.log" 2>&1 &
    game_pid=$!
    game_win=$(timeout 30 xdotool search --sync --onlyvisible --name '^¡Trozanti! ¡Trozanti!$' | head -n 1) || true
    [ -n "$game_win" ] || { cat "$work/game.log" >&2; fail "no window titled ¡Trozanti! ¡Trozanti! appeared"; }
}

# The window's client size, "WIDTHxHEIGHT".
game_size() {
    xdotool getwindowgeometry --shell "$game_win" | awk -F= '/^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print w "x" h}'
}

# Waits (bounded) for the client area to become WIDTH pixels wide, as it does
# once a board is built; prints the last size seen either way.
wait_width() {
    local want=$1 size="" i
    for i in $(seq 1 100); do
        size=$(game_size)
        [ "${size%x*}" = "$want" ] && break
        sleep 0.1
    done
    echo "$size"
}

# Gives the game window the keyboard focus, as a player's click would: keys
# go to the focused window (Qt ignores synthetic events sent to a window).
focus_game() {
    timeout 10 xdotool windowactivate --sync "$game_win" >/dev/null 2>&1 || true
    timeout 10 xdotool windowfocus --sync "$game_win" || fail "the game window does not take the focus"
}

# Presses KEY, then waits until the program shows COUNT windows: its main
# window plus one per open menu. So each key of a menu path goes to the menu
# it is meant for, however slowly the menus open.
menu_key() {
    local key=$1 count=$2 owner seen="" i
    owner=$(xdotool getwindowpid "$game_win")
    xdotool key "$key"
    for i in $(seq 1 100); do
        seen=$(xdotool search --onlyvisible --pid "$owner" 2>/dev/null | wc -l)
        [ "$seen" -eq "$count" ] && return 0
        sleep 0.1
    done
    fail "after the key $key the program shows $seen windows, expected $count"
}

# Ctrl+S closes the game (saving its settings); the program must then end
# cleanly on its own.
close_game() {
    focus_game
    xdotool key ctrl+s
    local i
    for i in $(seq 1 100); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && fail "Ctrl+S did not close the window"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    game_win=""
    [ "$status" -eq 0 ] || { cat "$work/game.log" >&2; fail "the program ended with status $status"; }
}
