#!/usr/bin/env bash
# The program's command line, with no display at all: --help and --version
# answer in Spanish on stdout and exit 0, a mistake gives one line of error
# and the usage on stderr and exits 2, "--" ends the options, and Qt's own
# options pass to Qt. Without a display, or with a Qt platform that is not
# installed, the game says so in one line and exits 1 instead of Qt's abort;
# a platform is looked for wherever Qt itself looks.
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
no_screen='trozanti: no hay ninguna pantalla: ni DISPLAY ni WAYLAND_DISPLAY están definidas. Abre el juego desde una sesión gráfica o elige una plataforma de Qt con -platform'
copyright=$(grep -m 1 '^Copyright ' "$license")
[ -n "$copyright" ] || fail "no Copyright line in $license"

# arguments | exit status | stream | its first line, or its beginning when it ends in "*"
cases=(
    "|1|err|$no_screen"
    "--|1|err|$no_screen"
    "-style Fusion --|1|err|$no_screen"
    "-- partida.ini|2|err|trozanti: argumento inesperado: «partida.ini»"
    "-- --help|2|err|trozanti: argumento inesperado: «--help»"
    "-- --|2|err|trozanti: argumento inesperado: «--»"
    "-platform offscreen -- -platform offscreen|2|err|trozanti: argumento inesperado: «-platform»"
    "--help --|0|out|$usage"
    "-- -|2|err|trozanti: argumento inesperado: «-»"
    "-platform bogus|1|err|trozanti: Qt no tiene la plataforma «bogus»; las instaladas son: *"
    "-platform xcb|1|err|trozanti: la plataforma «xcb» necesita una pantalla X, y DISPLAY no está definida"
    "--platform XCB:dpi=96|1|err|trozanti: la plataforma «XCB:dpi=96» necesita una pantalla X, y DISPLAY no está definida"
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
# verdict WHAT PROBLEM: one line for a case, a failure counted when PROBLEM is not empty.
failures=0
verdict() {
    if [ -n "$2" ]; then
        echo "FAIL: $1: $2" >&2
        failures=$((failures + 1))
    else
        echo "ok: $1"
    fi
}
for row in "${cases[@]}"; do
    IFS='|' read -r args want_status stream want_first <<<"$row"
    read -r -a argv <<<"$args"
    status=0
    "${no_display[@]}" "$program" "${argv[@]}" >"$work/out" 2>"$work/err" </dev/null || status=$?
    other=$([ "$stream" = out ] && echo err || echo out)
    first=$(head -n 1 "$work/$stream")
    first_ok=false
    case $want_first in
    *'*') [[ $first == "${want_first%'*'}"* ]] && first_ok=true ;;
    *) [ "$first" = "$want_first" ] && first_ok=true ;;
    esac
    problem=""
    if [ "$status" != "$want_status" ]; then
        problem="exit status $status, expected $want_status"
    elif ! "$first_ok"; then
        problem="first line on std$stream is '$first', expected '$want_first'"
    elif [ -s "$work/$other" ]; then
        problem="std$other is not empty: $(head -n 3 "$work/$other")"
    elif [ "$want_status" = 2 ] && [ "$(sed -n 2p "$work/err")" != "$usage" ]; then
        problem="the error line is not followed by the usage"
    elif [ "$want_status" = 1 ] && [ "$(wc -l <"$work/err")" != 1 ]; then
        problem="more than one line on stderr: $(head -n 3 "$work/err")"
    elif [ "$want_first" = "trozanti $version" ] &&
        { ! grep -qxF "$copyright" "$work/out" || ! grep -q '^Licencia MIT' "$work/out"; }; then
        problem="the version names no copyright '$copyright' or no MIT licence line"
    elif [ "$want_first" = "$usage" ] && ! { grep -q -- '--help' "$work/out" && grep -q -- '--version' "$work/out" &&
        grep -qE -- '^ +-- ' "$work/out"; }; then
        problem="the usage does not list --help, --version and --"
    fi
    verdict "trozanti $args -> $status, std$stream: $first" "$problem"
done
[ "$failures" -eq 0 ] || fail "$failures of ${#cases[@]} command lines answered wrongly"

# Output that cannot be written is a failure, not a success.
status=0
"${no_display[@]}" "$program" --version >/dev/full 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "--version into a full disk exited $status, expected 1"
[ "$(wc -l <"$work/err")" = 1 ] || fail "--version into a full disk did not say why in one line"

# A platform that is not installed is named with the ones that are: here
# at least the two the suite itself uses.
"${no_display[@]}" "$program" -platform bogus 2>"$work/err" && fail "-platform bogus did not fail"
for platform in offscreen xcb; do
    grep -qE "las instaladas son: (.*, )?$platform(,|$)" "$work/err" || fail "the installed platforms lack $platform: $(cat "$work/err")"
done

# A platform plugin of Qt's own, renamed "elsewhere" (its name and the one it
# answers to, of equal length), which only the folders given below hold.
offscreen_plugin=$(find /usr/lib -path '*/qt6/plugins/platforms/libqoffscreen.so' -print -quit)
[ -n "$offscreen_plugin" ] || fail "Qt's offscreen platform plugin is not installed"
grep -q elsewhere "$offscreen_plugin" && fail "the offscreen plugin already names 'elsewhere'"
mkdir -p "$work/direct" "$work/plugins/platforms"
sed 's/offscreen/elsewhere/g' "$offscreen_plugin" >"$work/direct/libqelsewhere.so"
cp "$work/direct/libqelsewhere.so" "$work/plugins/platforms/"
# Not found without them, nor in a platforms/ folder of Qt's plugin path.
for environment in "" "QT_QPA_PLATFORM_PLUGIN_PATH=$work/plugins"; do
    status=0
    "${no_display[@]}" $environment "$program" -platform elsewhere 2>"$work/err" || status=$?
    [ "$status" = 1 ] && [ "$(wc -l <"$work/err")" = 1 ] && grep -qF '«elsewhere»' "$work/err" ||
        fail "a platform no folder holds ($environment) gave status $status: $(cat "$work/err")"
done

# With these, the game gets past Qt's start and runs until it is stopped:
# Qt's options reach Qt, and every platform it can load is let through.
# environment | arguments
running=(
    "|-platform offscreen -style Fusion -session trozanti-test"
    "|-platform offscreen --"
    "QT_QPA_PLATFORM=offscreen|"
    "QT_QPA_PLATFORM=OFFSCREEN:fontengine=freetype|"
    "QT_QPA_PLATFORM=xcb|-platform offscreen"
    "|-platform bogus;offscreen"
    "|-platformpluginpath $work/direct -platform elsewhere"
    "QT_QPA_PLATFORM_PLUGIN_PATH=$work/direct|-platform elsewhere"
    "QT_PLUGIN_PATH=/nowhere:$work/plugins|-platform elsewhere"
)
pids=()
for i in "${!running[@]}"; do
    IFS='|' read -r environment args <<<"${running[i]}"
    read -r -a assignments <<<"$environment"
    read -r -a argv <<<"$args"
    lib_background env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$work/config-$i" \
        "${assignments[@]}" timeout 5 "$program" "${argv[@]}" >"$work/run-$i.log" 2>&1 </dev/null
    pids+=("$lib_pid")
done
failures=0
for i in "${!running[@]}"; do
    status=0
    wait "${pids[i]}" || status=$?
    problem=""
    if [ "$status" != 124 ] || grep -q '^trozanti:' "$work/run-$i.log"; then
        cat "$work/run-$i.log" >&2
        problem="the game ended with status $status instead of running"
    fi
    verdict "${running[i]}: runs" "$problem"
done
[ "$failures" -eq 0 ] || fail "$failures of ${#running[@]} platforms did not run"

# The program's own folder is one Qt looks in as well.
mkdir "$work/platforms"
cp "$work/direct/libqelsewhere.so" "$work/platforms/"
status=0
"${no_display[@]}" timeout 5 "$program" -platform elsewhere >"$work/own.log" 2>&1 </dev/null || status=$?
[ "$status" = 124 ] || { cat "$work/own.log" >&2; fail "a platform beside the program ended with status $status"; }
echo "command line test passed: ${#cases[@]} command lines, ${#running[@]} platforms that run"
