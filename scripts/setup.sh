#!/usr/bin/env bash
# Installs the Debian packages that building the game and its package needs
# (the "test" argument adds what the tests need), then configures and builds
# everything into build/. Each name is one that Debian 12 and 13 both have.
# Safe to run again: it installs only what is missing and builds incrementally.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake qt6-base-dev qt6-qpa-plugins qt6-translations-l10n fonts-liberation2
          libgtest-dev libgmock-dev libbenchmark-dev dpkg-dev file
          libxkbcommon-dev # Qt's CMake files look for it at every configure
          libxcb1-dev # the window manager's frame, read from the X server
          qt6-tools-dev qt6-l10n-tools # Qt Linguist's lupdate and lrelease: the English catalogue
          )
if [ "${1:-}" = test ]; then
  packages+=(xvfb xauth openbox xdotool desktop-file-utils appstream x11-utils clang clang-format libclang-rt-dev valgrind
             lintian man-db git tzdata)
  # a D-Bus session of its own for a traced game (dbus-run-session)
  packages+=(dbus-daemon)
  # system-call tracing and fault injection in the Config.ini tests
  packages+=(strace)
  # a FAT file system image mounted through FUSE, which Config.ini must save on
  packages+=(dosfstools fusefat)
  # the screen-reader test's AT-SPI client (python3 with its AT-SPI bindings)
  packages+=(python3-pyatspi)
  # the AT-SPI bus and registry that client listens on
  packages+=(at-spi2-core)
  # dbus-send, with which the test waits for the AT-SPI bus
  packages+=(dbus-bin)
  # a headless Wayland desktop, for the game as a native Wayland client
  packages+=(weston)
  # Qt's Wayland platform
  packages+=(qt6-wayland)
  # reads weston's screenshots in the Wayland test
  packages+=(imagemagick)
  # pgrep and ps, with which the test library ends what a test started
  packages+=(procps)
  # dbus-launch, through which a game with no session bus starts a bus of its
  # own, as a player's may: the test library's own test ends that one too
  packages+=(dbus-x11)
  # the real screen reader, its speech server and the speech server's Python
  # client, which the screen-reader test listens to
  packages+=(orca speech-dispatcher python3-speechd)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# On a new desktop the automatic updates often hold the package manager's
# locks for the first minutes: wait for them rather than fail at once.
lock_wait=300
install=(apt-get -o DPkg::Lock::Timeout="$lock_wait" install -y --no-install-recommends "${missing[@]}")

# apt-get update takes the package lists' lock without waiting (apt's timeout
# covers dpkg's lock alone), so it is tried again while another program holds
# that lock. Usage: update [sudo]
update() {
  local errors deadline=$((SECONDS + lock_wait)) said=""
  errors=$(mktemp)
  until "$@" apt-get update 2>"$errors"; do
    if ! grep -qF /var/lib/apt/lists/lock "$errors" || [ "$SECONDS" -ge "$deadline" ]; then
      cat "$errors" >&2
      rm -f "$errors"
      return 1
    fi
    if [ -z "$said" ]; then
      cat "$errors" >&2
      echo "setup.sh: se vuelve a intentar cada 5 segundos, hasta $((lock_wait / 60)) minutos" >&2
      said=yes
    fi
    sleep 5
  done
  cat "$errors" >&2
  rm -f "$errors"
}

if [ "${#missing[@]}" -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    sudo=()
  elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "Faltan paquetes. Instálalos como root con:" >&2
    echo "  apt-get update && ${install[*]}" >&2
    exit 1
  fi
  echo "setup.sh: instalando ${missing[*]}; si otro programa está usando el gestor de paquetes" \
    "(como las actualizaciones automáticas), se espera hasta $((lock_wait / 60)) minutos a que termine" >&2
  update "${sudo[@]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"
fi

# One build for playing and testing, configured the same way by ./run.sh and
# ./test.sh so that neither recompiles what the other built. Warnings are
# errors in it, as the test command requires; neither Debian 12's compiler
# nor Debian 13's gives any.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTROZANTI_WERROR=ON
cmake --build build -j"$(nproc)"
