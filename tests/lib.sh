# Shared by the tests of the real program and of its installed files: a
# clean environment, a scratch folder, a list of exit steps, a FAT stick, a
# virtual X display with a window manager, and starting and closing the real program
# as a player would.
# Source it first thing from a bash script running with `set -euo pipefail`.

# What the caller's shell holds must not change what the tests see: a
# DISPLAY, HOME, XDG_* folders, a locale, Qt settings (QT_SCALE_FACTOR alone
# resizes every window, QT_QPA_PLATFORM=offscreen hides them). So the script
# starts again with nothing but PATH, to find the tools, and the sanitizers'
# options, which a sanitizer build of the program must still obey.
# And in a session of its own, by which all it starts is known wherever it
# goes in the tree. `timeout` with no time limit leads the session: it
# passes each signal it gets to the test's processes, as a terminal does to
# its job, so a long command in the foreground stops too; it gets SIGTERM
# when its own parent (ctest) dies. setsid forks only if the caller made
# the script lead a group (a terminal's job), and then waits to give back
# its status. A script that runs another gets the same for it.
command -v pgrep >/dev/null || { echo "FAIL: the tests need procps (ps, pgrep)" >&2; exit 1; }
if [ "$(ps -o sid= -p $$)" -ne "$PPID" ] || [ "$(ps -o comm= -p "$PPID")" != timeout ]; then
    lib_keep=()
    for lib_var in PATH ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
        [ -z "${!lib_var+set}" ] || lib_keep+=("$lib_var=${!lib_var}")
    done
    exec env -i "${lib_keep[@]}" setsid -w setpriv --pdeathsig TERM timeout 0 bash "$0" "$@"
fi
# The session's id is its leader's: timeout, this shell's parent.
lib_session=$PPID
# The system's own folders come after the caller's: a root caller's PATH
# without /usr/sbin must not hide runuser and turn a test into a skip.
PATH=${PATH:+$PATH:}/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

# The X tools convert window titles to the locale's character set, and in
# the C locale of a bare shell "¡Trozanti! ¡Trozanti!" no longer reads as
# itself. C.UTF-8 is part of every glibc Debian ships. The program gets it
# too, as a desktop session gives it a UTF-8 locale.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# The files a test makes (a copy of the program, a folder for the player)
# must be readable and runnable by the unprivileged player whatever the
# caller's umask.
umask 022

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Every other process of the test's session that still runs, one id a line
# (a zombie holds nothing): all that the test started, wherever it went,
# unless it made a session of its own. Not the caller, nor the session's
# leader above the script, nor the guard (below), which ends by itself.
lib_others() {
    # Not piped: pgrep would list the grep beside it.
    grep -vx "${lib_guard_pid:-}" <<<"$(pgrep --ignore-ancestors --session "$lib_session" --runstates R,S,D,T,t)"
}

# Ends them: TERM, then KILL for whatever is left after 5 s. Returns once
# they are all gone: nothing a test starts may outlive it.
lib_end_session() {
    local signal pids i
    for signal in TERM KILL; do
        pids=$(lib_others) || return 0
        kill -s "$signal" $pids 2>/dev/null
        for i in $(seq 1 50); do
            lib_others >/dev/null || return 0
            sleep 0.1
        done
    done
    echo "could not end processes $(lib_others | tr '\n' ' ')" >&2
}

# PID and every process under it, parents first.
lib_tree() {
    local child
    echo "$1"
    for child in $(pgrep --parent "$1"); do
        lib_tree "$child"
    done
}

# The scratch folder lives in /tmp so that an unprivileged user can be let in.
work=$(mktemp -d /tmp/trozanti-test.XXXXXX)
chmod 755 "$work"

# Steps to run when the script ends, however it ends (a failed check, an
# error under set -e, a signal). `at_exit COMMAND [ARG...]` appends one; they
# run last added first, each in a subshell with errors ignored, so that no
# step can stop the others or change the script's exit status: that stays
# the status of the first failing check. COMMAND is a program or a function
# of this file: the list is a file, which the guard below reads too.
lib_steps=$work/.exit-steps
: >"$lib_steps"
at_exit() {
    printf '%q ' "$@" >>"$lib_steps"
    echo >>"$lib_steps"
}
lib_run_exit_steps() {
    set +euo pipefail
    local -a steps=()
    mapfile -t steps <"$lib_steps" 2>/dev/null || return 0
    local i
    for ((i = ${#steps[@]} - 1; i >= 0; i--)); do
        (eval "${steps[i]}") </dev/null
    done
}

lib_on_exit() {
    local status=$?
    set +euo pipefail
    # Nothing may cut the clean-up short: no signal, and no write to a
    # reader that has gone (ctest's pipe once ctest has died).
    trap '' HUP INT PIPE TERM
    lib_end_session
    lib_run_exit_steps
    kill -KILL "$lib_guard_pid"
    exit "$status"
}
trap lib_on_exit EXIT
# A signal ends the script through the same exit steps, with the shell's usual status.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

lib_remove_work() {
    # A test may have locked folders against writing; give them back to remove them.
    chmod -R u+w "$work"
    rm -rf "$work"
}
at_exit lib_remove_work

# The tools and the program keep their files in the scratch folder, as a
# fresh account's would be, not in the caller's.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -m 755 "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Starts "$@" in the background, to be ended with all the rest when the
# script ends; sets lib_pid.
lib_background() {
    "$@" &
    lib_pid=$!
}

# Ends background process PID with the processes it started itself, and
# waits for it.
lib_stop() {
    kill $(pgrep --parent "$1") "$1" 2>/dev/null
    wait "$1" 2>/dev/null || true
}

# ctest ends a test that outlives its TIMEOUT with SIGKILL to the script and
# every process under it, which no trap sees: a scratch folder and a mounted
# disk would stay, and any process that had left the tree. So a guard,
# detached from the tree but still in the session, waits for the session's
# leader to be gone, then ends the rest of the session and runs the exit
# steps the script left. While the guard is in the session the leader's id
# goes to no other process, so the wait cannot mistake a new process for
# it. Signals meant for the test do not end it: the script may still be cut
# short in its own clean-up. The script ends it once all its steps are done.
# It starts once every function a step may name is defined.
lib_guard() {
    set +euo pipefail
    trap '' HUP INT TERM
    # Waiting on a pipe that nobody writes to is a sleep without a process
    # in the session, which the script would see and have to end.
    local clock stat
    exec {clock}<> <(:)
    # Until the leader has ended; it may then wait as a zombie for its parent.
    while { read -r stat <"/proc/$lib_session/stat"; } 2>/dev/null && [[ ${stat##*) } != Z* ]]; do
        read -rt 1 -u "$clock"
    done
    lib_end_session
    lib_run_exit_steps
}
lib_guard_pid=$( (lib_guard </dev/null >/dev/null 2>&1 & echo "$!"))

# mount_fat_stick [TOOL...]: a 16 MiB FAT image, as a USB stick is, made
# and mounted through fusefat at $work/stick, unmounted at exit. Exits with
# 77 (skip) when mkfs.fat, fusefat, strace, a TOOL or /dev/fuse is missing.
mount_fat_stick() {
    local tool
    for tool in mkfs.fat fusefat strace "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
    if [ ! -c /dev/fuse ]; then
        echo "SKIP: no /dev/fuse here, so no FUSE file system can be mounted"
        exit 77
    fi
    truncate -s 16M "$work/stick.img"
    mkfs.fat "$work/stick.img" >/dev/null
    mkdir "$work/stick"
    fusefat -o rw+ "$work/stick.img" "$work/stick" 2>"$work/mount.log" ||
        fail "fusefat could not mount the image: $(cat "$work/mount.log")"
    at_exit umount "$work/stick"
}

# Starts Xvfb on the first free display (the server picks it) and openbox on
# it; exports DISPLAY. Each question to the server has a bound of its own:
# a server that takes a connection and never answers must not stall the test. No -auth: any local user may connect, which lets an
# unprivileged player in.
# `start_display [WIDTHxHEIGHT]`: the screen's size, 1280x1024 if not given.
# Servers started side by side can still race for one number: the loser
# reports it and yet nobody can connect to it (its socket file was replaced
# by the other's). So a display that does not answer is given up and another
# one started, a few times.
start_display() {
    local attempt
    for attempt in 1 2 3 4 5; do
        lib_try_display "${1:-1280x1024}" && return 0
        echo "display attempt $attempt failed: $lib_display_error" >&2
    done
    cat "$work/xvfb.log" "$work/openbox.log" >&2 2>/dev/null
    fail "$lib_display_error"
}

# One attempt of start_display; on failure sets lib_display_error, stops what
# it started and returns 1.
lib_try_display() {
    lib_display_error=""
    : >"$work/display"
    lib_background Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log"
    local xvfb=$lib_pid wm="" i
    # Generous bounds: a loaded machine starts them slowly, a broken one never.
    for i in $(seq 1 300); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb" 2>/dev/null || {
            lib_display_error="Xvfb did not start"
            return 1
        }
        sleep 0.1
    done
    if [ ! -s "$work/display" ]; then
        lib_display_error="Xvfb gave no display number"
    else
        DISPLAY=":$(head -n 1 "$work/display")"
        export DISPLAY
        for i in $(seq 1 100); do
            timeout 10 xdotool getdisplaygeometry >/dev/null 2>&1 && break
            sleep 0.1
        done
        if ! timeout 10 xdotool getdisplaygeometry >/dev/null 2>&1; then
            lib_display_error="Xvfb on $DISPLAY takes no connection"
        else
            mkdir -p "$work/wm"
            HOME="$work/wm" lib_background openbox >"$work/openbox.log" 2>&1
            wm=$lib_pid
            for i in $(seq 1 300); do
                timeout 10 xdotool get_num_desktops >/dev/null 2>&1 && return 0
                kill -0 "$wm" 2>/dev/null || break
                sleep 0.1
            done
            local server="Xvfb has ended"
            ! kill -0 "$xvfb" 2>/dev/null || server="Xvfb is running"
            lib_display_error="openbox did not start on $DISPLAY ($server)"
        fi
    fi
    [ -z "$wm" ] || lib_stop "$wm"
    lib_stop "$xvfb"
    return 1
}

# The player's side of a test: a home and a Config.ini folder of their own
# in $work, and the program copied out of its build folder to
# $work/bin/trozanti, where it keeps to the player's Config.ini as an
# installed game does. Usage: `as_player PATH/TO/trozanti`.
as_player() {
    export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
    mkdir -p "$work/bin"
    cp "$1" "$work/bin/trozanti"
}

game_pid=""
game_win=""

# Starts "$@" (the program, possibly behind runuser) with its output in
# $work/game.log, and waits for its main window; sets game_pid and game_win.
# The window is found by the process that shows it, which needs no locale,
# and then must bear the game's title as window managers read it: the
# Spanish one, or $game_title.
start_game() {
    lib_background "$@" >"$work/game.log" 2>&1
    game_pid=$lib_pid
    game_win=""
    local i p
    for i in $(seq 1 300); do
        for p in $(lib_tree "$game_pid"); do
            game_win=$(timeout 10 xdotool search --onlyvisible --pid "$p" 2>/dev/null | head -n 1) || true
            [ -n "$game_win" ] && break 2
        done
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$game_win" ] || {
        cat "$work/game.log" >&2
        fail "the program showed no window"
    }
    local title want=${game_title:-¡Trozanti! ¡Trozanti!}
    title=$(timeout 10 xprop -id "$game_win" -notype _NET_WM_NAME) || true
    [ "$title" = "_NET_WM_NAME = \"$want\"" ] || {
        cat "$work/game.log" >&2
        fail "the program's window is not titled $want: $title"
    }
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
    [ "$status" -eq 0 ] || {
        cat "$work/game.log" >&2
        fail "the program ended with status $status"
    }
}
