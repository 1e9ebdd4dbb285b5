#!/usr/bin/env bash
# Renders the application icon window/art/app.svg to the PNG sizes of the hicolor icon theme
# that the install puts into share/icons (packaging/icons/). Needs rsvg-convert and ImageMagick's
# convert.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
for size in 16 22 24 32 48 64 128 256; do
  png="$root/packaging/icons/${size}x${size}/org.example.borevane.png"
  mkdir -p "$(dirname "$png")"
  rsvg-convert -w "$size" -h "$size" "$root/window/art/app.svg" -o "$png"
  convert "$png" -strip -define png:exclude-chunks=date,time PNG32:"$png"
  echo "$png"
done
