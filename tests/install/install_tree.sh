#!/usr/bin/env bash
# `cmake --install` into a staging folder puts exactly the program (in
# games/, where Debian puts games), its desktop entry, its icon at every size,
# its AppStream metainfo, its manual pages, its copyright and its changelog
# under the prefix, and those files agree with each other and with the tree:
# the entry starts the installed program by its full path and names the
# installed icon, the metainfo launches the entry, the copyright carries the
# LICENSE, the changelog's newest version is this one. Installed under
# another prefix, the entry follows it and the program runs from there.
# Usage: install_tree.sh BUILD_DIR SOURCE_DIR VERSION SCREENSHOT_BASE_URL APPSTREAM_ID
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
build=$1
source=$2
version=$3
# As the build does, without trailing slashes.
screenshots=$(sed 's|/*$||' <<<"$4")
appstream_id=$5

stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
usr=$stage/usr

sizes=(16 22 24 32 48 64 128 256)
expected=(games/trozanti share/applications/trozanti.desktop "share/metainfo/$appstream_id.metainfo.xml"
    share/man/man6/trozanti.6.gz share/man/es/man6/trozanti.6.gz
    share/doc/trozanti/copyright share/doc/trozanti/changelog.gz)
for n in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${n}x${n}/apps/trozanti.png")
done

# Nothing missing and nothing else: no library, header or test slips in.
(cd "$stage" && find . ! -type d | sed 's|^\./||' | sort) >"$work/found"
printf 'usr/%s\n' "${expected[@]}" | sort >"$work/wanted"
diff -u "$work/wanted" "$work/found" || fail "the installed files differ from the list above (- missing, + unexpected)"

# The program: an executable ELF file that does not reach into the build tree.
program=$usr/games/trozanti
[ -x "$program" ] || fail "games/trozanti is not executable"
[ "$(stat -c %a "$program")" = 755 ] || fail "games/trozanti has mode $(stat -c %a "$program"), expected 755"
[ "$(head -c 4 "$program" | od -An -c | tr -d ' ')" = '177ELF' ] || fail "games/trozanti is not an ELF program"
if readelf -d "$program" | grep -E 'RPATH|RUNPATH' | grep -qF "$build"; then
    fail "the installed program still looks for libraries in the build tree"
fi

# Icons: the generator's pictures, each a PNG of the size its folder says.
png_size() {
    # Width and height are the big-endian words at bytes 16 and 20 of a PNG.
    local w h
    w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    echo "${w}x${h}"
}
for n in "${sizes[@]}"; do
    icon=$usr/share/icons/hicolor/${n}x${n}/apps/trozanti.png
    [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
    [ "$(png_size "$icon")" = "${n}x${n}" ] || fail "$icon is $(png_size "$icon"), expected ${n}x${n}"
    cmp -s "$icon" "$source/assets/icons/hicolor/${n}x${n}/apps/trozanti.png" || fail "$icon differs from the asset"
done

# The desktop entry starts the installed program and names the installed icon.
desktop=$usr/share/applications/trozanti.desktop
"$(dirname "$0")/validate.sh" desktop "$desktop"
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = /usr/games/trozanti ] || fail "Exec is '$(key Exec)', expected /usr/games/trozanti"
[ -x "$stage$(key Exec)" ] || fail "Exec names no installed program"
[ -f "$usr/share/icons/hicolor/48x48/apps/$(key Icon).png" ] || fail "Icon '$(key Icon)' names no installed icon"
[ "$(key Type)" = Application ] || fail "Type is '$(key Type)'"
[ "$(key Terminal)" = false ] || fail "Terminal is '$(key Terminal)'"
[ "$(key Name)" = Trozanti ] || fail "Name is '$(key Name)'"
for category in Game LogicGame; do
    case ";$(key Categories)" in
    *";$category;"*) ;;
    *) fail "Categories '$(key Categories)' lack $category" ;;
    esac
done
# English by default, as desktops expect, with the game's own Spanish beside it.
for k in GenericName Comment Keywords; do
    [ -n "$(key "$k")" ] || fail "the desktop entry has no $k"
    [ -n "$(key "$k\\[es\\]")" ] || fail "the desktop entry has no $k[es]"
    [ "$(key "$k")" != "$(key "$k\\[es\\]")" ] || fail "$k is the same in English and in Spanish: $(key "$k")"
done
for word in mines puzzle logic; do
    grep -qE "(^|;)$word;" <<<"$(key Keywords)" || fail "Keywords '$(key Keywords)' lack $word"
done
for word in minas rompecabezas; do
    grep -qE "(^|;)$word;" <<<"$(key 'Keywords\[es\]')" || fail "Keywords[es] '$(key 'Keywords\[es\]')' lack $word"
done

# The metainfo: the built file, matching the entry, this version, these screenshots.
meta=$usr/share/metainfo/$appstream_id.metainfo.xml
cmp -s "$meta" "$build/packaging/$appstream_id.metainfo.xml" || fail "the installed metainfo differs from the built one"
tag() { sed -n "s|.*<$1[^>]*>\\([^<]*\\)</$1>.*|\\1|p" "$meta"; }
[ "$(tag id)" = "$appstream_id" ] || fail "the metainfo id is '$(tag id)', expected $appstream_id"
launchable=$(tag launchable)
[ "$launchable" = "$(basename "$desktop")" ] || fail "the metainfo launches '$launchable'"
[ -x "$usr/games/$(tag binary)" ] || fail "the metainfo provides '$(tag binary)', which is not installed"
newest=$(grep -o '<release [^>]*version="[^"]*"' "$meta" | head -n 1 | sed 's/.*version="//; s/"$//')
[ "$newest" = "$version" ] || fail "the newest release in the metainfo is '$newest', the project is $version"
images=$(tag image)
[ -n "$images" ] || fail "the metainfo shows no screenshot"
while read -r image; do
    case $image in
    "$screenshots"/?*.png) ;;
    *) fail "screenshot $image is not under $screenshots/" ;;
    esac
    # The packager publishes the project's own screenshots at that address.
    [ -f "$source/docs/screenshots/${image##*/}" ] || fail "screenshot $image is not one of docs/screenshots/"
done <<<"$images"
grep -q '<content_rating type="oars-1.1"' "$meta" || fail "no OARS content rating"
# Every text a software centre shows in English has its Spanish beside it,
# and the interface is said to be Spanish and English.
for element in summary p li caption; do
    english=$(grep -cE "<$element>" "$meta" || true)
    spanish=$(grep -cE "<$element xml:lang=\"es\">" "$meta" || true)
    [ "$english" -gt 0 ] && [ "$english" = "$spanish" ] ||
        fail "the metainfo has $english <$element> in English and $spanish in Spanish"
done
languages=$(sed -n '/<languages>/,/<\/languages>/p' "$meta" | sed -n 's|.*<lang[^>]*>\([^<]*\)</lang>.*|\1|p')
[ "$languages" = $'es\nen' ] || fail "the metainfo's interface languages are '$languages', expected es and en"

# The copyright file: machine-readable, MIT for the tree with the LICENSE's
# own text, CC0 for the metainfo.
copyright=$usr/share/doc/trozanti/copyright
[ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "the copyright file is not in the machine-readable format"
# The text of a stand-alone License paragraph, which begins with its name.
stanza() { awk -v name="$1" 'prev == "" && $0 == "License: " name { on = 1; prev = $0; next } /^[^ ]/ || /^$/ { on = 0 } on; { prev = $0 }' "$copyright"; }
stanza MIT | sed 's/^ //; s/^\.$//' >"$work/mit"
sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE" >"$work/license"
diff -u "$work/license" "$work/mit" || fail "the MIT text in the copyright file differs from LICENSE"
grep -qF "$(grep -m 1 '^Copyright ' "$source/LICENSE" | sed 's/^Copyright (c) /Copyright: /')" "$copyright" ||
    fail "the copyright file does not name the LICENSE's holder"
awk '/^$/ { f = "" } /^Files: / { f = $2 } /^License: / && f != "" { print f, $2 }' "$copyright" | sort >"$work/licences"
printf '%s\n' '* MIT' 'packaging/trozanti.metainfo.xml.in CC0-1.0' >"$work/wanted-licences"
diff -u "$work/wanted-licences" "$work/licences" || fail "the copyright file licenses other files than expected"
grep -q '<metadata_license>CC0-1.0</metadata_license>' "$meta" || fail "the metainfo's own licence is not CC0-1.0"
grep -q '<project_license>MIT</project_license>' "$meta" || fail "the metainfo does not name the MIT licence"

# The changelog: the tree's, compressed, its newest entry this version.
zcat "$usr/share/doc/trozanti/changelog.gz" | cmp -s - "$source/CHANGELOG" || fail "changelog.gz is not the tree's CHANGELOG"
newest_change=$(dpkg-parsechangelog -l "$source/CHANGELOG" -S Version)
[ "$newest_change" = "$version" ] || fail "the newest CHANGELOG entry is $newest_change, the project is $version"

# Installed under another prefix, with no staging folder: the entry follows
# the prefix, and the program runs from there.
elsewhere=$work/elsewhere
cmake --install "$build" --prefix "$elsewhere" >"$work/install2.log" 2>&1 ||
    { cat "$work/install2.log" >&2; fail "cmake --install --prefix $elsewhere failed"; }
exec_elsewhere=$(sed -n 's/^Exec=//p' "$elsewhere/share/applications/trozanti.desktop")
[ "$exec_elsewhere" = "$elsewhere/games/trozanti" ] || fail "under $elsewhere, Exec is '$exec_elsewhere'"
[ "$(env -u DISPLAY "$exec_elsewhere" --version | head -n 1)" = "trozanti $version" ] ||
    fail "the program installed under $elsewhere does not run"
[ -f "$elsewhere/share/man/man6/trozanti.6.gz" ] || fail "no manual page under $elsewhere"

echo "install tree complete: ${#expected[@]} files under usr/"
