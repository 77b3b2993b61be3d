#!/usr/bin/env bash
# Installs the Debian 12 packages that building the game and its package needs
# (the "test" argument adds what the tests need), then configures and builds
# everything into build/.
# Safe to run again: it installs only what is missing and builds incrementally.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake qt6-base-dev qt6-qpa-plugins qt6-translations-l10n fonts-liberation2
          libgtest-dev libgmock-dev libbenchmark-dev dpkg-dev file)
if [ "${1:-}" = test ]; then
  packages+=(xvfb xauth openbox xdotool desktop-file-utils appstream x11-utils clang clang-format libclang-rt-14-dev valgrind
             lintian man-db git tzdata)
  # a D-Bus session of its own for a traced game (dbus-run-session)
  packages+=(dbus-daemon)
  # system-call tracing and fault injection in the Config.ini tests
  packages+=(strace)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  install=(apt-get install -y --no-install-recommends "${missing[@]}")
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive "${install[@]}"
  elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update
    sudo DEBIAN_FRONTEND=noninteractive "${install[@]}"
  else
    echo "Faltan paquetes. Instálalos como root con:" >&2
    echo "  apt-get update && ${install[*]}" >&2
    exit 1
  fi
fi

# The test build turns every compiler warning into an error.
werror=OFF
if [ "${1:-}" = test ]; then
  werror=ON
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTROZANTI_WERROR="$werror"
cmake --build build -j"$(nproc)"
