#!/usr/bin/env bash
# A real-program test script with everything such tests start, for the test
# library's own test: a tmpfs mounted in its scratch folder with a process
# working in it (as root), the display, the game as the unprivileged player
# on a D-Bus session bus of its own with the AT-SPI bus and registry, the
# game again with the bus it starts for itself, and a process that has left
# the script's tree. Once all is up it writes where they are to REPORT,
# prints "everything started" and ends as MODE says:
#   pass, fail (a failed check), error (a failing command under set -e),
#   step-fails (passes, with an exit step that fails), hang (until killed).
# Usage: starts_all.sh PATH/TO/trozanti REPORT MODE
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
report=$2
mode=$3

# Every process started from here on carries it, so that what is left of
# this run can be found wherever it went.
export TROZANTI_LIB_TEST="$report"

disk=""
if [ "$(id -u)" -eq 0 ]; then
    disk=$work/disk
    mkdir "$disk"
    mount -t tmpfs -o size=1m tmpfs "$disk"
    at_exit umount "$disk"
    # The mount stays busy while this runs: it must be ended before the unmount.
    (cd "$disk" && exec sleep 600) &
fi
# Reparented at once, out of the script's tree.
(sleep 600 &)

start_display
as_player "$1"
player=()
if [ "$(id -u)" -eq 0 ]; then
    mkdir -m 700 "$work/player"
    chown nobody "$work/player"
    player=(runuser -u nobody -- env XDG_RUNTIME_DIR="$work/player")
fi
# As an AT-SPI client test starts them: the accessibility bus and registry
# on the session bus, then the game with its accessibility on.
start_game "${player[@]}" dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    until dbus-send --session --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null; do
        sleep 0.1
    done
    /usr/libexec/at-spi2-registryd &
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$0"' "$work/bin/trozanti"

# The game as the other tests run it, with no session bus: the D-Bus library
# starts one of its own through dbus-launch, and that bus leaves the
# session; dbus-launch ends it when it ends.
XDG_CONFIG_HOME=$work/config2 lib_background "$work/bin/trozanti" >"$work/game2.log" 2>&1
for i in $(seq 1 300); do
    pgrep --session "$lib_session" --exact dbus-launch >/dev/null && break
    sleep 0.1
done
pgrep --session "$lib_session" --exact dbus-launch >/dev/null || fail "the game started no D-Bus bus of its own"

printf 'its_work=%q its_session=%q its_disk=%q\n' "$work" "$lib_session" "$disk" >"$report"
echo "everything started"
case $mode in
pass) ;;
fail) fail "a check failed on purpose" ;;
error) false ;;
step-fails) at_exit false ;;
hang) sleep 600 ;;
*) fail "unknown mode $mode" ;;
esac
