#!/usr/bin/env bash
# Two builds of the same commit, each from its own clean clone in folders of
# different names and depths, with a different umask, time zone and locale,
# some seconds apart, give bit-identical Debian packages: no build folder,
# time or user of the build ends up in the package.
# The commit is the source tree's HEAD: changes not committed are not built.
# Usage: reproducible.sh SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
source=$1

command -v git >/dev/null || fail "git is missing: run scripts/setup.sh test"
if ! commit=$(git -C "$source" rev-parse --verify HEAD 2>/dev/null); then
    echo "SKIP: $source is not a git checkout, so there is no commit to build twice"
    exit 77
fi
jobs=$(($(nproc) > 8 ? 4 : ($(nproc) + 1) / 2))

# build FOLDER UMASK TZ LANG: clones the commit into FOLDER/trozanti and
# builds its package; prints the package's path.
build() {
    local dir=$1 src=$1/trozanti
    mkdir -p "$dir"
    (
        umask "$2"
        export TZ=$3 LANG=$4 LC_ALL=$4
        git clone --quiet --no-checkout "$source" "$src" &&
            git -C "$src" checkout --quiet --detach "$commit" &&
            cmake -S "$src" -B "$src/build" -DTROZANTI_BUILD_TESTS=OFF &&
            cmake --build "$src/build" -j"$jobs" --target package
    ) >"$dir.log" 2>&1 || { tail -n 40 "$dir.log" >&2; fail "the build in $dir failed"; }
    local debs=("$src"/build/trozanti_*.deb)
    [ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "the build in $dir made no single package: ${debs[*]}"
    echo "${debs[0]}"
}

first=$(build "$work/a" 022 UTC C.UTF-8)
second=$(build "$work/another-folder/much/deeper/b" 002 Asia/Kathmandu C)
echo "built $(basename "$first") twice from commit $commit"

if ! cmp "$first" "$second"; then
    # Name what differs, to find its cause quickly.
    for n in 1 2; do
        deb=$([ "$n" = 1 ] && echo "$first" || echo "$second")
        dpkg-deb -R "$deb" "$work/unpacked$n"
        dpkg-deb -c "$deb" >"$work/contents$n"
        ar tv "$deb" >"$work/members$n"
    done
    diff "$work/members1" "$work/members2" >&2 || true
    diff "$work/contents1" "$work/contents2" >&2 || true
    diff -r "$work/unpacked1" "$work/unpacked2" >&2 || true
    fail "the two packages differ"
fi
echo "reproducible: the two packages are identical ($(stat -c %s "$first") bytes)"
