#!/usr/bin/env bash
# The real game under the real screen reader: on the test display, in a D-Bus
# session of its own, orca_client.py starts the AT-SPI bus, speech-dispatcher
# and Orca, plays Principiante by keyboard and checks what Orca says.
# Usage: orca.sh PATH/TO/trozanti
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

client=$(cd "$(dirname "$0")" && pwd)/orca_client.py
start_display
as_player "$1"
export XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" GSETTINGS_BACKEND=memory
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$work/orca"
chmod 700 "$XDG_RUNTIME_DIR"
ini="$XDG_CONFIG_HOME/trozanti/Config.ini"
mkdir -p "$(dirname "$ini")"
printf '[OPTIONS]\nBoard= 0\nCounterClock=F\n' >"$ini"
lib_background dbus-run-session -- /usr/bin/python3 "$client" "$work/bin/trozanti" "$work/orca"
if ! wait "$lib_pid"; then
    sed 's/^/  orca: /' "$work/orca/orca.log" >&2 || true
    fail "Orca did not say what the game showed (above)"
fi
echo "screen reader test under Orca passed"
