#!/usr/bin/env bash
# Installs everything needed, builds, and starts Borevane (./run.sh studvane starts Studvane).
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
program=borevane
case "${1:-borevane}" in
  borevane|Borevane) program=Borevane ;;
  studvane|Studvane) program=Studvane ;;
  *) echo "usage: ./run.sh [borevane|studvane]" >&2; exit 2 ;;
esac
./tools/build.sh --target "$program"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting $program on a virtual X display (Xvfb)." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "build/bin/$program"
fi
exec "build/bin/$program"
