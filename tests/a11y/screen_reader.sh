#!/usr/bin/env bash
# The real game as a screen reader meets it: on the test display, in a D-Bus
# session of its own with the AT-SPI bus and registry, an AT-SPI client
# (atspi_client.py) plays it through the accessibility interface alone and
# listens to what reaches the bus. Each scenario starts the game afresh from
# a Config.ini of its own.
# Usage: screen_reader.sh PATH/TO/trozanti [SCENARIO...]
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

client=$(cd "$(dirname "$0")" && pwd)/atspi_client.py
game=$1
shift
scenarios=("$@")
[ "${#scenarios[@]}" -gt 0 ] || scenarios=(play countdown dialogs late_keys)

start_display
as_player "$game"
ini="$XDG_CONFIG_HOME/trozanti/Config.ini"
mkdir -p "$(dirname "$ini")"

status=0
for scenario in "${scenarios[@]}"; do
    case $scenario in
    # Principiante with no best time yet: any win takes the record.
    play | dialogs | late_keys) printf '[OPTIONS]\nBoard= 0\nCounterClock=F\n' >"$ini" ;;
    # A countdown from a best time of three seconds.
    countdown) printf '[OPTIONS]\nBoard= 0\nCounterClock=T\n[BESTTIME]\nTime0=00:03\nName0=Veloz\n' >"$ini" ;;
    *) fail "unknown scenario $scenario" ;;
    esac
    lib_background dbus-run-session -- /usr/bin/python3 "$client" "$scenario" "$work/bin/trozanti" "$ini"
    wait "$lib_pid" || status=1
done
[ "$status" -eq 0 ] || fail "the screen reader's client found faults (above)"
echo "screen reader test passed"
