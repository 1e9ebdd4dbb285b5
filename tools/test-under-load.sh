#!/usr/bin/env bash
# Runs the window, output and interpreter tests again on an oversubscribed machine: as many busy
# loops as cores beside them, twice as many test jobs as cores, each test three times, so that a
# race with the event loop or another rs274 shows here rather than on a user's busy machine.
# Expects a build in build/ (./test.sh makes one).
set -euo pipefail
cd "$(dirname "$0")/.."
cores="$(nproc)"
busy=()
stop_busy() {
  if [ ${#busy[@]} -gt 0 ]; then kill "${busy[@]}" 2>/dev/null || true; fi
}
trap stop_busy EXIT
for _ in $(seq "$cores"); do
  sh -c 'while :; do :; done' &
  busy+=("$!")
done
ctest --test-dir build --output-on-failure -L 'window|output|interpreter' \
  -j "$((2 * cores))" --repeat until-fail:3
