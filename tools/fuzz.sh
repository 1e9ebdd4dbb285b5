#!/usr/bin/env bash
# Runs every libFuzzer target (the CTest label "fuzz") for SECONDS each (default 300) instead of
# the suite's short runs; a target stops early once it has run RUNS inputs (default 5,000,000).
# Uses build/ when it was configured with clang and the fuzz targets; otherwise configures and
# builds build-fuzz/ (core and fuzz targets only). Each target keeps its corpus between runs in
# the build folder; a crash leaves its input in <build>/fuzz-artifacts/ and fails the script.
# The suite's own fuzz time is put back afterwards.
#   tools/fuzz.sh          about five minutes per target
#   tools/fuzz.sh 3600     about one hour per target
#   tools/fuzz.sh 900 1e7  a quarter of an hour each, up to ten million runs
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
runs="$(printf '%.0f' "${2:-5000000}")"

dir=build-fuzz
if [ -f build/CMakeCache.txt ] && grep -q '^CMAKE_CXX_COMPILER:.*clang' build/CMakeCache.txt \
    && grep -q '^VANE_BUILD_FUZZERS:BOOL=ON' build/CMakeCache.txt; then
  dir=build
elif [ ! -f build-fuzz/CMakeCache.txt ]; then
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  CC=clang CXX=clang++ cmake -S . -B build-fuzz "${generator[@]}" -DVANE_BUILD_FUZZERS=ON \
    -DVANE_BUILD_WINDOWS=OFF -DVANE_BUILD_BENCHMARKS=OFF
fi

cached() { sed -n "s/^$1:[A-Z]*=//p" "$dir/CMakeCache.txt"; }
suite_seconds=$(cached VANE_FUZZ_SECONDS)
suite_runs=$(cached VANE_FUZZ_RUNS)
restore() {
  cmake "$dir" -DVANE_FUZZ_SECONDS="${suite_seconds:-5}" -DVANE_FUZZ_RUNS="${suite_runs:--1}" \
    >/dev/null
}
trap restore EXIT
cmake "$dir" -DVANE_FUZZ_SECONDS="$seconds" -DVANE_FUZZ_RUNS="$runs" >/dev/null

mapfile -t targets < <(ctest --test-dir "$dir" -N -L fuzz | sed -n 's/^ *Test *#[0-9]*: //p')
[ ${#targets[@]} -gt 0 ] || { echo "No fuzz target in $dir" >&2; exit 1; }
cmake --build "$dir" -j"$(nproc)" --target "${targets[@]}"

if ! ctest --test-dir "$dir" -L fuzz --output-on-failure --timeout $((seconds * 2 + 600)); then
  echo "A fuzz target failed (inputs in $dir/fuzz-artifacts/)" >&2
  exit 1
fi
echo "All fuzz targets ran without a finding: ${targets[*]}"
