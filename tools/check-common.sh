# shellcheck shell=bash
# Sourced by tools/check-install.sh and tools/check-package.sh: reads BUILD_FOLDER and VERSION
# from their arguments, makes a temporary folder removed at exit, counts failures, and names
# the files an install of the programs must hold.
#   check_start SCRIPT_NAME BUILD_FOLDER VERSION     sets build, version, work
#   fail MESSAGE...                                  reports one failure and goes on
#   check_end WHAT                                   exits 1 after any failure, else says WHAT
# shellcheck disable=SC2034 # build, version and work are the calling script's
check_start() {
  local usage="usage: tools/$1 BUILD_FOLDER VERSION"
  build=$(cd "${2:?$usage}" && pwd)
  version=${3:?$usage}
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  failures=0
}

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

check_end() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
  fi
  echo "$1 checked"
}

# Below the install root, as paths without a leading slash.
# shellcheck disable=SC2034 # the calling script's
app=org.example.borevane
installed_files=(
  usr/bin/Borevane usr/bin/Studvane usr/bin/vane
  usr/share/vane/README
  "usr/share/applications/$app.Borevane.desktop" "usr/share/applications/$app.Studvane.desktop"
  "usr/share/metainfo/$app.Borevane.metainfo.xml" "usr/share/metainfo/$app.Studvane.metainfo.xml"
  "usr/share/icons/hicolor/scalable/apps/$app.svg"
  usr/share/man/man1/vane.1.gz usr/share/man/man1/Borevane.1.gz usr/share/man/man1/Studvane.1.gz
  usr/share/doc/vane/copyright usr/share/doc/vane/changelog.Debian.gz
)
for size in 16 22 24 32 48 64 128 256; do
  installed_files+=("usr/share/icons/hicolor/${size}x${size}/apps/$app.png")
done
