#!/usr/bin/env bash
# The program's command line, with no display at all: --help and --version
# answer in Spanish on stdout and exit 0, a mistake gives one line of error
# and the usage on stderr and exits 2, and Qt's own options pass to Qt.
# Usage: command_line.sh PROGRAM VERSION LICENSE_FILE
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
program_built=$1
version=$2
license=$3

# A copy of its own, so the build's Config.ini is neither read nor touched.
program=$work/trozanti
cp "$program_built" "$program"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$work/config")

usage='Uso: trozanti [OPCIÓN]...'
copyright=$(grep -m 1 '^Copyright ' "$license")
[ -n "$copyright" ] || fail "no Copyright line in $license"

# arguments | exit status | stream | its first line
cases=(
    "--help|0|out|$usage"
    "-h|0|out|$usage"
    "--version|0|out|trozanti $version"
    "-v|0|out|trozanti $version"
    "--help --version|0|out|$usage"
    "--bogus|2|err|trozanti: opción desconocida: «--bogus»"
    "-x|2|err|trozanti: opción desconocida: «-x»"
    "partida.ini|2|err|trozanti: argumento inesperado: «partida.ini»"
    "--help tablero|2|err|trozanti: argumento inesperado: «tablero»"
    "-platform|2|err|trozanti: falta el valor de la opción «-platform»"
    "-reverse=1|2|err|trozanti: opción desconocida: «-reverse=1»"
    "-platform offscreen -style Fusion --version|0|out|trozanti $version"
    "-display :99 -session 1234 --help|0|out|$usage"
    "--platform xcb --style=Fusion -qmljsdebugger=port:1 --version|0|out|trozanti $version"
)
failures=0
for row in "${cases[@]}"; do
    IFS='|' read -r args want_status stream want_first <<<"$row"
    read -r -a argv <<<"$args"
    status=0
    "${no_display[@]}" "$program" "${argv[@]}" >"$work/out" 2>"$work/err" </dev/null || status=$?
    other=$([ "$stream" = out ] && echo err || echo out)
    first=$(head -n 1 "$work/$stream")
    problem=""
    if [ "$status" != "$want_status" ]; then
        problem="exit status $status, expected $want_status"
    elif [ "$first" != "$want_first" ]; then
        problem="first line on std$stream is '$first', expected '$want_first'"
    elif [ -s "$work/$other" ]; then
        problem="std$other is not empty: $(head -n 3 "$work/$other")"
    elif [ "$want_status" = 2 ] && [ "$(sed -n 2p "$work/err")" != "$usage" ]; then
        problem="the error line is not followed by the usage"
    elif [ "$want_first" = "trozanti $version" ] &&
        { ! grep -qxF "$copyright" "$work/out" || ! grep -q '^Licencia MIT' "$work/out"; }; then
        problem="the version names no copyright '$copyright' or no MIT licence line"
    elif [ "$want_first" = "$usage" ] && ! { grep -q -- '--help' "$work/out" && grep -q -- '--version' "$work/out"; }; then
        problem="the usage does not list --help and --version"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL: trozanti $args: $problem" >&2
        failures=$((failures + 1))
    else
        echo "ok: trozanti $args -> $status, std$stream: $first"
    fi
done
[ "$failures" -eq 0 ] || fail "$failures of ${#cases[@]} command lines answered wrongly"

# Output that cannot be written is a failure, not a success.
status=0
"${no_display[@]}" "$program" --version >/dev/full 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "--version into a full disk exited $status, expected 1"
[ "$(wc -l <"$work/err")" = 1 ] || fail "--version into a full disk did not say why in one line"

# Qt's own options still reach Qt: with them the game starts and runs on
# Qt's offscreen platform until it is stopped.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" \
    timeout 3 "$program" -platform offscreen -style Fusion -session trozanti-test >"$work/play.log" 2>&1 </dev/null ||
    status=$?
[ "$status" = 124 ] || { cat "$work/play.log" >&2; fail "with Qt's options the game ended with status $status instead of running"; }
echo "command line test passed: ${#cases[@]} command lines"
