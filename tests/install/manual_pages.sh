#!/usr/bin/env bash
# The manual pages the build compresses for installing, English and Spanish:
# man formats them without a single warning, their whatis line parses, they
# carry this version and every section a reader looks for, and they name
# every option the program's own --help lists and every key of the game.
# Usage: manual_pages.sh DOC_DIR PROGRAM VERSION
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
doc=$1
program=$2
version=$3

command -v man >/dev/null || fail "man is missing: run scripts/setup.sh test"
command -v lexgrog >/dev/null || fail "lexgrog is missing: run scripts/setup.sh test"
export MANWIDTH=80

# The options --help lists, such as "-h" and "--help".
options=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help | grep -oE '^ +-[a-z], --[a-z-]+' | tr -d ' ' | tr ',' '\n')
[ "$(wc -l <<<"$options")" -ge 4 ] || fail "--help lists no options: $options"

check_page() {
    local page=$1 sections=$2 keys=$3
    [ -f "$page" ] || fail "$page was not built"
    gzip -t "$page" || fail "$page is not a gzip file"
    # As lintian runs it: any line on stderr is a fault in the page.
    local status=0
    man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null 2>"$work/warnings" || status=$?
    if [ "$status" -ne 0 ] || [ -s "$work/warnings" ]; then
        cat "$work/warnings" >&2
        fail "man --warnings: $page (status $status)"
    fi
    lexgrog "$page" | grep -q '"trozanti - .' || fail "$page has no whatis line: $(lexgrog "$page" || true)"
    local th
    th=$(zcat "$page" | grep -m 1 '^\.TH ')
    grep -qE "^\\.TH TROZANTI 6 [0-9]{4}-[0-9]{2}-[0-9]{2} \"Trozanti $version\"" <<<"$th" ||
        fail "$page: '$th' is not section 6 of Trozanti $version"

    man -l "$page" 2>/dev/null >"$work/text"
    local section
    while IFS= read -r section; do
        grep -qx "$section" "$work/text" || fail "$page has no section $section"
    done <<<"$sections"
    local word
    for word in $options $keys Config.ini XDG_CONFIG_HOME /usr/games/trozanti; do
        grep -qF -- "$word" "$work/text" || fail "$page does not mention $word"
    done
    echo "ok: $page"
}

check_page "$doc/man6/trozanti.6.gz" $'NAME\nSYNOPSIS\nDESCRIPTION\nOPTIONS\nMOUSE AND KEYS\nFILES\nEXIT STATUS' \
    'F2 Ctrl+S Ctrl+Q Ctrl+Home Ctrl+End Space Enter'
check_page "$doc/es/man6/trozanti.6.gz" $'NOMBRE\nSINOPSIS\nDESCRIPCIÓN\nOPCIONES\nRATÓN Y TECLAS\nARCHIVOS\nESTADO DE SALIDA' \
    'F2 Ctrl+S Ctrl+Q Ctrl+Inicio Ctrl+Fin Espacio Intro'
echo "manual pages valid"
