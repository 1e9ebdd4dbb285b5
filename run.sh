#!/usr/bin/env bash
# Installs everything needed, builds, and starts Borevane (./run.sh studvane starts Studvane).
# Without a display, prints the program of the stored job with vane instead.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
program=Borevane
kind=internal
case "${1:-borevane}" in
  borevane|Borevane) program=Borevane; kind=internal ;;
  studvane|Studvane) program=Studvane; kind=external ;;
  *) echo "usage: ./run.sh [borevane|studvane]" >&2; exit 2 ;;
esac
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: printing the program of $program's stored job with vane instead of opening its window." >&2
  ./tools/build.sh --target vane >&2
  exec build/bin/vane "$kind" --user-settings
fi
./tools/build.sh --target "$program"
exec "build/bin/$program"
