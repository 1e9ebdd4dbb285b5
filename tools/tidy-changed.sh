#!/usr/bin/env bash
# Runs tools/tidy.sh over the sources this branch changed: those that differ from where it left
# main (its merge base with main or origin/main), or, on main itself or where no main is known
# (a fresh clone may hold one branch, or one commit), from the last commit. Without any earlier
# commit every source is checked. A changed header brings in the sources of its folder.
set -euo pipefail
cd "$(dirname "$0")/.."
sources='^(core|internal|external|window|apps)/.*\.(cpp|h)$'

head=$(git rev-parse HEAD)
base=""
for branch in main origin/main; do
  if git rev-parse --verify --quiet "$branch^{commit}" >/dev/null; then
    candidate=$(git merge-base HEAD "$branch" 2>/dev/null || true)
    if [ -n "$candidate" ] && [ "$candidate" != "$head" ]; then
      base=$candidate
      break
    fi
  fi
done
if [ -z "$base" ]; then
  base=$(git rev-parse --verify --quiet HEAD~1 2>/dev/null || true)
fi
if [ -z "$base" ]; then
  echo "clang-tidy: no earlier commit, every source is checked"
  exec ./tools/tidy.sh
fi

mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" -- | grep -E "$sources" || true)
files=()
for file in "${changed[@]}"; do
  if [[ $file == *.cpp ]]; then
    files+=("$file")
  else
    mapfile -t -O "${#files[@]}" files < <(git ls-files "$(dirname "$file")/*.cpp")
  fi
done
if [ ${#files[@]} -eq 0 ]; then
  echo "clang-tidy: no source changed since $(git rev-parse --short "$base")"
  exit 0
fi
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u)
echo "clang-tidy: ${#files[@]} source(s) changed since $(git rev-parse --short "$base")"
exec ./tools/tidy.sh "${files[@]}"
