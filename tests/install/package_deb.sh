#!/usr/bin/env bash
# `cpack -G DEB` builds trozanti_VERSION_ARCH.deb, a games package for /usr
# that declares what the program needs at run time, holds exactly the
# installed files, and which lintian --pedantic finds no error or warning in;
# its program is linked with "-z now" and stripped of the .comment notes.
# Unpacked into a scratch root (the real system is left alone), the program
# its desktop entry names opens its window on a virtual display and Ctrl+S
# ends it.
# Usage: package_deb.sh BUILD_DIR VERSION APPSTREAM_ID
set -euo pipefail
build=$1
version=$2
appstream_id=$3
source "$(dirname "$0")/../lib.sh"

command -v dpkg-deb >/dev/null || fail "dpkg-deb is missing"
arch=$(dpkg --print-architecture)

# The package goes to the scratch folder, not into the build tree.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$work/pkg/trozanti_${version}_${arch}.deb
[ -f "$deb" ] || { ls "$work/pkg" >&2; fail "no trozanti_${version}_${arch}.deb"; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = trozanti ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"

# Depends, one package name a line, versions dropped.
depends=$(field Depends | tr ',' '\n' | sed 's/(.*)//; s/^ *//; s/ *$//')
echo "Depends: $(field Depends)"
for p in libqt6widgets6 fonts-liberation2 qt6-translations-l10n qt6-qpa-plugins; do
    grep -qx "$p" <<<"$depends" || fail "Depends lacks $p"
done

# A summary, then an extended description of lines an 80-column terminal shows whole.
description=$(field Description)
[ "$(wc -l <<<"$description")" -ge 2 ] || fail "no extended description"
awk 'length($0) > 80 { bad = 1 } END { exit bad }' <<<"$description" || fail "description lines longer than 80 characters"
# In English, as Debian's descriptions are, telling that the game itself speaks Spanish and English.
grep -qwz 'Spanish and[[:space:]]*in English' <<<"$description" ||
    fail "the description does not say that the interface is Spanish and English"

# Every file under /usr, owned by root, the program executable by all.
dpkg-deb -c "$deb" >"$work/contents"
awk '$6 !~ /^\.\/usr\// && $6 != "./" { print; bad = 1 } END { exit bad }' "$work/contents" ||
    fail "files outside /usr"
awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$work/contents" || fail "files not owned by root"
# Exactly these files, nothing missing and nothing else.
awk '$1 !~ /^d/ { print $6 }' "$work/contents" | sort >"$work/files"
{
    printf './usr/%s\n' games/trozanti share/applications/trozanti.desktop \
        "share/metainfo/$appstream_id.metainfo.xml" share/doc/trozanti/copyright share/doc/trozanti/changelog.gz \
        share/man/man6/trozanti.6.gz share/man/es/man6/trozanti.6.gz
    for n in 16 22 24 32 48 64 128 256; do
        echo "./usr/share/icons/hicolor/${n}x${n}/apps/trozanti.png"
    done
} | sort >"$work/wanted"
diff -u "$work/wanted" "$work/files" || fail "the package's files differ from the list above (- missing, + unexpected)"
grep -q '^-rwxr-xr-x .* \./usr/games/trozanti$' "$work/contents" || fail "/usr/games/trozanti is not mode 755"
awk '$1 !~ /^d/ && $6 != "./usr/games/trozanti" && $1 != "-rw-r--r--" { print; bad = 1 } END { exit bad }' \
    "$work/contents" || fail "data files not of mode 644"

# What Debian's archive checks ask of a package: no error, no warning.
command -v lintian >/dev/null || fail "lintian is missing: run scripts/setup.sh test"
status=0
lintian --pedantic --display-info --tag-display-limit 0 "$deb" >"$work/lintian" 2>"$work/lintian.err" || status=$?
cat "$work/lintian"
echo "lintian: $(grep -c . "$work/lintian" || true) tags"
grep -v 'running with root privileges' "$work/lintian.err" >&2 || true
if grep -qE '^[EW]: ' "$work/lintian"; then
    fail "lintian reports the errors or warnings above"
fi
[ "$status" -eq 0 ] || fail "lintian failed with status $status"

dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/games/trozanti
# The two information tags lintian would give otherwise.
readelf -d "$program" | grep -q 'FLAGS.*NOW' || fail "the program is not linked with -z now (hardening-no-bindnow)"
readelf -S -W "$program" | grep -qF ' .comment ' &&
    fail "the program still has a .comment section (binary-has-unneeded-section)"
# The manual pages and the changelog are the build's.
for f in man/man6/trozanti.6.gz man/es/man6/trozanti.6.gz; do
    cmp "$work/root/usr/share/$f" "$build/packaging/doc/${f#man/}" || fail "/usr/share/$f is not the built page"
done

# Unpacked, not installed: the program the desktop entry starts runs from
# the scratch root against the system's Qt.
exec_key=$(sed -n 's/^Exec=//p' "$work/root/usr/share/applications/trozanti.desktop")
[ "$exec_key" = /usr/games/trozanti ] || fail "the desktop entry starts '$exec_key', not /usr/games/trozanti"
start_display
start_game env LANG=C.UTF-8 "$work/root$exec_key"
echo "window from the package: $(game_size)"
# Docks match windows to their launcher by the window's WM_CLASS, exactly.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$work/root/usr/share/applications/trozanti.desktop")
[ -n "$wm_class" ] || fail "the desktop entry has no StartupWMClass"
command -v xprop >/dev/null || fail "xprop is missing: run scripts/setup.sh test"
classes=$(xprop -id "$game_win" WM_CLASS)
echo "$classes"
grep -qF "\"$wm_class\"" <<<"$classes" || fail "the window's WM_CLASS is not the desktop entry's StartupWMClass '$wm_class'"
close_game
echo "package test passed: $(basename "$deb")"
