#!/usr/bin/env bash
# Installs every package the project needs to build, run and test, from Debian's archive.
# Non-interactive and idempotent: when everything is present it installs nothing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev clang-tidy clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libcli11-dev
  linuxcnc-uspace
  xvfb xauth xclip x11-utils imagemagick poppler-utils librsvg2-bin
  fonts-liberation fonts-dejavu-core
  valgrind
  locales
  dpkg-dev file lintian desktop-file-utils appstream man-db xdotool
)

# A locale whose decimal separator is a comma, for the test that proves the number texts ignore
# the C library's locale. Generated once; nothing to do when it is there.
ensure_comma_locale() {
  if locale -a 2>/dev/null | grep -i '^de_DE\.utf-\?8$' >/dev/null; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "Locale de_DE.UTF-8 missing: run this script as root to generate it." >&2
    return 1
  fi
  localedef -i de_DE -f UTF-8 de_DE.UTF-8
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  ensure_comma_locale
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run this script as root (or install them with apt-get)." >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
ensure_comma_locale
