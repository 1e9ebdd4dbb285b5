#!/usr/bin/env bash
# Configures and builds the project in build/ (clang, so that the libFuzzer targets build too).
set -euo pipefail
cd "$(dirname "$0")/.."
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [ ! -f build/CMakeCache.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANE_WERROR=ON
fi
cmake --build build -j"$(nproc)" "$@"
