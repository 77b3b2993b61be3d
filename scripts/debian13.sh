#!/usr/bin/env bash
# Runs the README's test command, or the command given, in a fresh Debian 13
# root made as a new machine is: debootstrap's minimal variant with git and
# nothing else, no locale, /tmp on tmpfs, the tree cloned into /root/trozanti
# with the caller's uncommitted changes laid over it. It needs root, for the
# chroot and its mounts, and Debian's package mirror.
#
#   scripts/debian13.sh                     # ./test.sh on Debian 13
#   scripts/debian13.sh scripts/setup.sh    # any command, run in the tree
#
# The minimal root is made once and kept as a tarball in
# $TROZANTI_CACHE (/var/cache/trozanti by default); each run unpacks a new
# copy of it and removes that copy at the end. With TROZANTI_DEBIAN13_ROOT
# set to a folder that does not exist yet, the copy is made there and kept,
# to look into after a failure or to run more commands by hand.
#
# The mounts are made in a mount namespace of their own, so they vanish with
# it and the host never sees them; the command runs as the first process of a
# PID namespace of its own, so that when it ends, whatever it left running
# ends too.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

if [ "$(id -u)" -ne 0 ]; then
  echo "debian13.sh: hace falta ser root (para el chroot y sus montajes)" >&2
  exit 1
fi
[ "$#" -gt 0 ] || set -- ./test.sh

cache=${TROZANTI_CACHE:-/var/cache/trozanti}
pristine=$cache/debian13-minbase.tar
mirror=http://deb.debian.org/debian

# Folders under DIR that something is mounted on, as the host sees them.
mounts_under() {
  awk -v dir="$1" '$5 == dir || index($5, dir "/") == 1 { print $5 }' /proc/self/mountinfo
}

# Removes a root made here, but never one that still holds a mount: under
# rm -rf, a /dev bound into it would be the host's own.
remove_root() {
  local dir=$1
  [ -d "$dir" ] || return 0
  if [ -n "$(mounts_under "$dir")" ]; then
    umount -R "$dir" 2>/dev/null || true
  fi
  if [ -n "$(mounts_under "$dir")" ]; then
    echo "debian13.sh: $dir sigue teniendo montajes; no se borra:" >&2
    mounts_under "$dir" >&2
    return 1
  fi
  rm -rf --one-file-system "$dir"
}

if [ ! -f "$pristine" ]; then
  if ! command -v debootstrap >/dev/null; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap
  fi
  mkdir -p "$cache"
  fresh=$(mktemp -d "$cache/debian13-minbase.XXXXXX")
  trap 'remove_root "$fresh"' EXIT
  # The root's own folder as on a machine; mktemp makes it 0700, and then
  # no user but root could reach a file in it.
  chmod 755 "$fresh"
  debootstrap --variant=minbase --include=git,ca-certificates trixie "$fresh" "$mirror"
  tar -C "$fresh" --numeric-owner -cpf "$pristine.part" .
  mv "$pristine.part" "$pristine"
  remove_root "$fresh"
  trap - EXIT
fi

# A signal ends the script through its exit steps, which remove the root.
for signal in TERM INT HUP; do
  trap 'exit 1' "$signal"
done

if [ -n "${TROZANTI_DEBIAN13_ROOT:-}" ]; then
  root=$TROZANTI_DEBIAN13_ROOT
  mkdir "$root"
else
  root=$(mktemp -d /var/tmp/trozanti-debian13.XXXXXX)
  trap 'remove_root "$root"' EXIT
fi
tar -C "$root" --numeric-owner -xpf "$pristine"
chmod 755 "$root"
# The package mirror is reached as from the host.
cp /etc/resolv.conf "$root/etc/resolv.conf"

# The tree as committed, then what the caller changed and has not committed.
tree=$root/root/trozanti
git clone -q --no-hardlinks "$top" "$tree"
git -C "$tree" checkout -q --detach "$(git rev-parse HEAD)"
git ls-files -z --deleted | (cd "$tree" && xargs -0r rm -f --)
git ls-files -z --modified --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -cf - | tar -C "$tree" -xf -

started=$SECONDS
status=0
# In the background, so that a signal reaches the trap below at once instead
# of after the command; killing unshare kills the namespace's first process,
# and with it every process in the namespace.
unshare --mount --propagation private --pid --fork --kill-child -- bash -euc '
  root=$1
  shift
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
  mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/tmp"
  mount -t tmpfs -o mode=755,nosuid,nodev tmpfs "$root/run"
  exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /root/trozanti && exec \"\$@\"" bash "$@"
' bash "$root" "$@" 0<&0 &
inside=$!
for signal in TERM INT HUP; do
  trap "kill -KILL $inside 2>/dev/null; wait $inside; exit 1" "$signal"
done
wait "$inside" || status=$?
echo "debian13.sh: $* terminó con estado $status en $((SECONDS - started)) s" >&2
exit "$status"
