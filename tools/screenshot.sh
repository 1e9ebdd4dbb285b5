#!/usr/bin/env bash
# Photographs the two windows: builds them if needed, starts each from a fresh temporary folder
# (so that its Data.ini holds the defaults) on a virtual X display, and writes
# <output folder>/Borevane.png and Studvane.png, reduced to a palette (the README's pictures
# are packaging/screenshots/, made by this script), then the whole screen with the toolpath
# preview open beside each window as Borevane-preview.png and Studvane-preview.png.
#   tools/screenshot.sh OUTPUT_FOLDER [BUILD_FOLDER]     (BUILD_FOLDER defaults to build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: tools/screenshot.sh OUTPUT_FOLDER [BUILD_FOLDER]}
build=${2:-$root/build}
mkdir -p "$out"
out=$(cd "$out" && pwd)

if [ ! -x "$build/bin/Borevane" ] || [ ! -x "$build/bin/Studvane" ]; then
  if [ "$build" = "$root/build" ]; then
    "$root/tools/build.sh" --target Borevane Studvane
  else
    cmake --build "$build" --target Borevane Studvane
  fi
fi

# Runs on the virtual display: start the program, wait for its window, grab it, close it.
grab() {
  local program=$1 caption=$2 picture=$3
  "$program" &
  local pid=$! id="" tries=0
  while [ -z "$id" ] && [ $tries -lt 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
    id=$(xwininfo -root -tree | awk -v c="\"$caption\"" 'index($0, c) { print $1; exit }')
  done
  sleep 1  # let the first paint finish
  # A palette of 64 colours keeps the picture small (the README shows it) and the text sharp.
  if [ -n "$id" ]; then
    if [ "${4:-}" = screen ]; then import -window root "$picture"; else import -window "$id" "$picture"; fi
    convert "$picture" -strip +dither -colors 64 -define png:exclude-chunks=date,time \
      PNG8:"$picture"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  [ -n "$id" ]
}

for program in Borevane Studvane; do
  folder=$(mktemp -d)
  cp "$build/bin/$program" "$folder/"
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f grab); grab \"\$@\"" _ \
    "$folder/$program" "$program G Code Generator" "$out/$program.png"
  echo "$out/$program.png"
  # The same program with the preview open, as a user who left it open finds it.
  rm -f "$folder/Data.ini"
  printf '[ToolpathPreview]\r\nOpen=1\r\n' >"$folder/Data.ini"
  xvfb-run -a -s "-screen 0 2048x1000x24" bash -c "$(declare -f grab); grab \"\$@\"" _ \
    "$folder/$program" "$program G Code Generator" "$out/$program-preview.png" screen
  rm -rf "$folder"
  echo "$out/$program-preview.png"
done
