#!/usr/bin/env bash
# Renders the artwork sources window/art/*.svg to the PNGs that are compiled into the programs
# (window/art/art.qrc). Each PNG takes the width and height of its SVG. The diagrams
# (Image*.svg) are reduced to two colours: opaque black wherever the drawing covers at least
# 40 % of a pixel, transparent everywhere else. Needs rsvg-convert and ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")/../window/art"
for svg in *.svg; do
  png="${svg%.svg}.png"
  rsvg-convert "$svg" -o "$png"
  case "$svg" in
    Image*)
      convert "$png" -alpha extract -threshold 40% \( +clone -fill black -colorize 100 \) +swap \
        -compose CopyOpacity -composite -strip -define png:exclude-chunks=date,time PNG32:"$png"
      ;;
    *)
      convert "$png" -strip -define png:exclude-chunks=date,time PNG32:"$png"
      ;;
  esac
  echo "$png"
done
