#!/usr/bin/env bash
# Builds the Debian package from build/ (building what is missing first) and writes
# vane_<version>-1_<architecture>.deb into the output folder.
#   tools/package.sh [OUTPUT_FOLDER] [BUILD_FOLDER]   (defaults: build/package and build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build}
out=${1:-$build/package}
if [ "$build" = "$root/build" ]; then
  "$root/tools/build.sh" --target vane Borevane Studvane vane_manual_pages vane_changelog
else
  cmake --build "$build" --target vane Borevane Studvane vane_manual_pages vane_changelog
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)
cd "$build"
cpack -G DEB -B "$out" >/dev/null
rm -rf "$out/_CPack_Packages"
ls "$out"/*.deb
