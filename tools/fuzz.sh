#!/usr/bin/env bash
# Runs every libFuzzer target for SECONDS each on average (default 300), after the suite's short
# runs. A target stops early once it has run RUNS inputs (default 5,000,000) and leaves the rest
# of its time to the targets after it: the fast readers of text go first, so the slower ones
# get the time they need. Uses build/ when it was configured with clang and the fuzz targets;
# otherwise configures and builds build-fuzz/ (core and fuzz targets only). Each target keeps
# its corpus between runs in the build folder; a crash leaves its input in
# <build>/fuzz-artifacts/ and fails the script.
#   tools/fuzz.sh          about five minutes per target
#   tools/fuzz.sh 3600     about one hour per target
#   tools/fuzz.sh 900 1e7  an hour in all, up to ten million runs each
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
runs="$(printf '%.0f' "${2:-5000000}")"
targets=(number_text_fuzz settings_text_fuzz job_fuzz settings_fuzz)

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
cmake --build "$dir" -j"$(nproc)" --target "${targets[@]}"

mkdir -p "$dir/fuzz-artifacts"
failed=()
left=$((seconds * ${#targets[@]}))
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  share=$((left / (${#targets[@]} - i)))
  corpus="$dir/tests/fuzz/${target}_corpus"
  mkdir -p "$corpus"
  echo "== $target for up to ${share}s or $runs runs"
  started=$SECONDS
  if ! "$dir/bin/$target" -max_total_time="$share" -runs="$runs" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$dir/fuzz-artifacts/$target-" -print_final_stats=1 \
      "$corpus" "tests/fuzz/seeds/$target"; then
    failed+=("$target")
  fi
  left=$((left - (SECONDS - started)))
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed: ${failed[*]} (inputs in $dir/fuzz-artifacts/)" >&2
  exit 1
fi
echo "All fuzz targets ran without a finding."
