#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over our sources, using build/compile_commands.json.
#   tools/tidy.sh [FILES...]     default: every .cpp of core, internal, external, window, apps
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/compile_commands.json ] || ./tools/build.sh
if [ $# -eq 0 ]; then
  mapfile -t files < <(git ls-files 'core/*.cpp' 'internal/*.cpp' 'external/*.cpp' 'window/*.cpp' 'apps/*.cpp')
else
  files=("$@")
fi
out=$(clang-tidy -p build --quiet "${files[@]}" 2>/dev/null | grep -E 'warning:|error:' || true)
if [ -n "$out" ]; then
  printf '%s\n' "$out"
  exit 1
fi
echo "clang-tidy: clean (${#files[@]} files)"
