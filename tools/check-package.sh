#!/usr/bin/env bash
# Builds the Debian package from a built build folder and checks it: its contents and control
# fields, lintian (no error allowed; warnings are shown), and the programs unpacked with dpkg -x
# into a temporary root: vane --version and one job, byte for byte as the build's vane writes it.
#   tools/check-package.sh BUILD_FOLDER VERSION
set -euo pipefail
# shellcheck source=tools/check-common.sh
. "$(dirname "$0")/check-common.sh"
check_start check-package.sh "$@"

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/vane_"$version"-1_*.deb)
echo "built $(basename "$deb"): $(stat -c %s "$deb") bytes"

# --- Contents -----------------------------------------------------------------------------------
dpkg-deb -c "$deb" >"$work/contents"
for file in "${installed_files[@]}"; do
  grep -q " \./$file\$" "$work/contents" || fail "the package lacks /$file"
done
grep -v ' \./usr/' "$work/contents" | grep -v ' \./$' && fail "the package holds files outside /usr"
echo "$(grep -c '^-' "$work/contents") files"

# --- Control fields -----------------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vane ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version-1" ] || fail "Version is '$(field Version)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6; do
  field Depends | tr ',' '\n' | grep -q "^ *$library\( \|$\)" || fail "Depends lacks $library"
done
[ "$(field Description | wc -l)" -ge 3 ] || fail "the description has no long text"

# --- Lintian ------------------------------------------------------------------------------------
lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>/dev/null || true
cat "$work/lintian"
grep -q '^E:' "$work/lintian" && fail "lintian reports errors"

# --- The programs, unpacked ---------------------------------------------------------------------
root=$work/root
dpkg -x "$deb" "$root"
answer=$("$root/usr/bin/vane" --version)
[ "$answer" = "vane $version" ] || fail "the unpacked vane --version said '$answer'"
job=(internal --toolD 6.35 --D 10 --P 1.5 --L 10 --climb 0)
LC_ALL=C "$root/usr/bin/vane" "${job[@]}" -o "$work/m10.nc" || fail "the unpacked vane failed"
LC_ALL=C "$build/bin/vane" "${job[@]}" -o "$work/m10-build.nc"
cmp -s "$work/m10.nc" "$work/m10-build.nc" ||
  fail "the unpacked vane writes another program than the build's"
grep -q $'^(M10x1.5, 10 Long)\r$' "$work/m10.nc" || fail "the program is not the M10x1.5 job's"
for program in Borevane Studvane vane; do
  file "$root/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
done

check_end package
