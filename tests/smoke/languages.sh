#!/usr/bin/env bash
# The real program speaks the player's language: English under an English
# locale, Spanish under any other and under the C locale. Its window title,
# the access keys of its menus (which choose the Experto board) and its
# --help answer all follow the choice.
# Usage: languages.sh PATH/TO/trozanti
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

start_display
as_player "$1"
ini="$XDG_CONFIG_HOME/trozanti/Config.ini"

# environment | window title | keys: menu bar, level submenu, Experto | first line of --help
cases=(
    "LANG=en_US.UTF-8|Trozanti! Trozanti!|alt+o b e|Usage: trozanti [OPTION]..."
    "LANG=es_ES.UTF-8 LANGUAGE=en_GB:es|Trozanti! Trozanti!|alt+o b e|Usage: trozanti [OPTION]..."
    "LANG=es_ES.UTF-8|¡Trozanti! ¡Trozanti!|alt+o t e|Uso: trozanti [OPCIÓN]..."
    "LANG=en_US.UTF-8 LANGUAGE=fr|¡Trozanti! ¡Trozanti!|alt+o t e|Uso: trozanti [OPCIÓN]..."
    "LC_ALL=C.UTF-8 LANGUAGE=en|¡Trozanti! ¡Trozanti!|alt+o t e|Uso: trozanti [OPCIÓN]..."
)
for case in "${cases[@]}"; do
    IFS='|' read -r settings title keys usage <<<"$case"
    read -ra locale <<<"$settings"
    echo "--- $settings"
    # Nothing of the test's own C.UTF-8 stays but what the case sets.
    run=(env -u LC_ALL -u LANG -u LANGUAGE "${locale[@]}")
    help=$("${run[@]}" "$work/bin/trozanti" --help | head -n 1)
    [ "$help" = "$usage" ] || fail "$settings: --help begins «$help», expected «$usage»"

    rm -f "$ini"
    game_title=$title start_game "${run[@]}" "$work/bin/trozanti"
    wait_width 324 >/dev/null
    focus_game
    read -ra key <<<"$keys"
    menu_key "${key[0]}" 2
    menu_key "${key[1]}" 3
    menu_key "${key[2]}" 1
    size=$(wait_width 1038)
    [ "${size%x*}" = 1038 ] || fail "$settings: the keys ${keys} gave a window of $size, not the Experto board"
    close_game
    grep -q '^Board= 2$' "$ini" || fail "$settings: Experto was not the level saved"
done
echo "languages test passed"
