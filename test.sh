#!/usr/bin/env bash
# Installs everything needed, builds, and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
./tools/build.sh
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 900
