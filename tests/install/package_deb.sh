#!/usr/bin/env bash
# `cpack -G DEB` builds trozanti_VERSION_ARCH.deb, a games package for /usr
# that declares what the program needs at run time; unpacked into a scratch
# root (the real system is left alone), its program opens its window on a
# virtual display and Ctrl+S ends it.
# Usage: package_deb.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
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

# Every file under /usr, owned by root, the program executable by all.
dpkg-deb -c "$deb" >"$work/contents"
awk '$6 !~ /^\.\/usr\// && $6 != "./" { print; bad = 1 } END { exit bad }' "$work/contents" ||
    fail "files outside /usr"
awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$work/contents" || fail "files not owned by root"
for f in bin/trozanti share/applications/trozanti.desktop share/metainfo/trozanti.metainfo.xml \
    share/icons/hicolor/16x16/apps/trozanti.png share/icons/hicolor/256x256/apps/trozanti.png; do
    grep -q " \./usr/$f\$" "$work/contents" || fail "the package lacks /usr/$f"
done
grep -q '^-rwxr-xr-x .* \./usr/bin/trozanti$' "$work/contents" || fail "/usr/bin/trozanti is not mode 755"

# Unpacked, not installed: the program runs from the scratch root against
# the system's Qt.
dpkg-deb -x "$deb" "$work/root"
start_display
start_game env LANG=C.UTF-8 "$work/root/usr/bin/trozanti"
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
