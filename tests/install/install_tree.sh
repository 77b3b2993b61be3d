#!/usr/bin/env bash
# `cmake --install` into a staging folder puts exactly the program, its desktop
# entry, its icon at every size and its AppStream metainfo under the prefix,
# and those files agree with each other: the entry starts the installed
# program and names the installed icon, the metainfo launches the entry.
# Usage: install_tree.sh BUILD_DIR SOURCE_DIR VERSION SCREENSHOT_BASE_URL
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
build=$1
source=$2
version=$3
# As the build does, without trailing slashes.
screenshots=$(sed 's|/*$||' <<<"$4")

stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
usr=$stage/usr

sizes=(16 22 24 32 48 64 128 256)
expected=(bin/trozanti share/applications/trozanti.desktop share/metainfo/trozanti.metainfo.xml)
for n in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${n}x${n}/apps/trozanti.png")
done

# Nothing missing and nothing else: no library, header or test slips in.
(cd "$stage" && find . ! -type d | sed 's|^\./||' | sort) >"$work/found"
printf 'usr/%s\n' "${expected[@]}" | sort >"$work/wanted"
diff -u "$work/wanted" "$work/found" || fail "the installed files differ from the list above (- missing, + unexpected)"

# The program: an executable ELF file that does not reach into the build tree.
program=$usr/bin/trozanti
[ -x "$program" ] || fail "bin/trozanti is not executable"
[ "$(stat -c %a "$program")" = 755 ] || fail "bin/trozanti has mode $(stat -c %a "$program"), expected 755"
[ "$(head -c 4 "$program" | od -An -c | tr -d ' ')" = '177ELF' ] || fail "bin/trozanti is not an ELF program"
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
cmp -s "$desktop" "$source/packaging/trozanti.desktop" || fail "the installed desktop entry differs from packaging/"
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = trozanti ] || fail "Exec is '$(key Exec)', expected the program's name"
[ -x "$usr/bin/$(key Exec)" ] || fail "Exec names no installed program"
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
for k in GenericName Comment Keywords; do
    [ -n "$(key "$k")" ] || fail "the desktop entry has no $k"
done

# The metainfo: the built file, matching the entry, this version, these screenshots.
meta=$usr/share/metainfo/trozanti.metainfo.xml
cmp -s "$meta" "$build/packaging/trozanti.metainfo.xml" || fail "the installed metainfo differs from the built one"
tag() { sed -n "s|.*<$1[^>]*>\\([^<]*\\)</$1>.*|\\1|p" "$meta"; }
[ "$(tag id)" = trozanti ] || fail "the metainfo id is '$(tag id)'"
launchable=$(tag launchable)
[ "$launchable" = "$(basename "$desktop")" ] || fail "the metainfo launches '$launchable'"
[ -x "$usr/bin/$(tag binary)" ] || fail "the metainfo provides '$(tag binary)', which is not installed"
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

echo "install tree complete: ${#expected[@]} files under usr/"
