#!/usr/bin/env bash
# Checks what `cmake --install` gives: installs the build folder into a temporary DESTDIR and
# checks the files, the desktop entries and metainfo with their validators, the manual page
# against the help texts of vane, the versions, and where the installed windows keep Data.ini,
# each program started on a virtual X display and closed by File, Exit.
#   tools/check-install.sh BUILD_FOLDER VERSION
set -euo pipefail
# shellcheck source=tools/check-common.sh
. "$(dirname "$0")/check-common.sh"
check_start check-install.sh "$@"

# --- The files ----------------------------------------------------------------------------------
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
for file in "${installed_files[@]}"; do
  [ -f "$root/$file" ] || fail "the install lacks $file"
done
for program in Borevane Studvane vane; do
  [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program is not executable"
done
installed=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
listed=$(printf '%s\n' "${installed_files[@]}" | sort)
[ "$installed" = "$listed" ] ||
  fail "the install holds other files: $(comm -23 <(echo "$installed") <(echo "$listed") | xargs)"
for size in 16 22 24 32 48 64 128 256; do
  dimensions=$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/$app.png")
  [ "$dimensions" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dimensions"
done

# --- Validators ---------------------------------------------------------------------------------
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >"$work/appstream" ||
  { cat "$work/appstream"; fail "appstreamcli validate"; }

# --- Versions -----------------------------------------------------------------------------------
for program in Borevane Studvane vane; do
  answer=$(env -u DISPLAY QT_QPA_PLATFORM= "$root/usr/bin/$program" --version)
  [ "$answer" = "$program $version" ] || fail "$program --version said '$answer'"
done

# --- The manual page lists every option of every help text -----------------------------------
page=$root/usr/share/man/man1/vane.1.gz
rendered=$(MANWIDTH=200 man -l "$page" 2>"$work/man-errors" | col -b)
[ -s "$work/man-errors" ] && { cat "$work/man-errors"; fail "man -l reported errors"; }
for section in "vane internal" "vane external" "EXIT STATUS" "FILES"; do
  grep -q "^ *$section\$\|^$section\$" <<<"$rendered" || fail "the manual page has no '$section'"
done
# Each exit status on a line of its own with its meaning, as a user reads them, and no part of
# them left among the notes.
statuses=$(awk '/^EXIT STATUS$/ { inside = 1; next } /^[A-Z]/ { inside = 0 } inside && NF' \
  <<<"$rendered" | tr -s ' ' | sed 's/^ //')
expected_statuses='0 the program was written
1 an error of the job or the output, or a job with no program (a pitch of 0)
2 a wrong command line
3 warnings with --strict (nothing written)'
[ "$statuses" = "$expected_statuses" ] || fail "the manual page's EXIT STATUS reads: $statuses"
notes=$(awk '/^NOTES$/ { inside = 1; next } /^[A-Z]/ { inside = 0 } inside' <<<"$rendered")
grep -qi "status\|pitch of 0" <<<"$notes" && fail "the manual page's NOTES hold exit statuses"
for command in "" internal external; do
  # shellcheck disable=SC2086  # the empty command is no argument
  help=$("$root/usr/bin/vane" $command --help)
  options=$(awk '/^[^ ]/ { inside = ($0 == "Options:") } inside && /^  -/ { print $1 }' <<<"$help")
  [ -n "$options" ] || fail "no options found in 'vane $command --help'"
  for option in $options; do
    grep -qF -- "$option" <<<"$rendered" || fail "the manual page lacks $option of 'vane $command'"
  done
  count=$(wc -l <<<"$options")
  echo "vane${command:+ $command} --help: $count options, all in the manual page"
done
for program in Borevane Studvane; do
  MANWIDTH=100 man -l "$root/usr/share/man/man1/$program.1.gz" 2>&1 >/dev/null | grep . &&
    fail "man -l reported errors for $program"
done

# --- Where the windows keep Data.ini ------------------------------------------------------------
# The bytes a window writes at its first close, with nothing stored before (the initial job).
fresh_borevane=$'[Corvalin]\r\ntoolD=6.35\r\ntoolD1=4\r\ntoolL=12.5\r\ntoolL1=1.5\r\ntoolN=0\r\nUse G90.1=1\r\n\r\n[InternalThread]\r\nF=100\r\nCX=0\r\nCY=0\r\nCZ=0\r\nSA=0\r\nN=1\r\nD=12\r\nG=2\r\nL=10\r\nP=1\r\nCentreType=0\r\nClimbMill=1\r\n\r\n[GCode]\r\nHeader=\r\nFooter=M2\r\n'

# Starts the program on the virtual display, waits for its window and closes it by File, Exit.
run_and_exit() {
  local program=$1 pid id="" tries=0
  "$program" &
  pid=$!
  while [ -z "$id" ] && [ $tries -lt 150 ]; do
    sleep 0.1
    tries=$((tries + 1))
    id=$(xdotool search --pid "$pid" --name "G Code Generator" 2>/dev/null | head -n 1 || true)
  done
  [ -n "$id" ] || { kill "$pid"; return 1; }
  sleep 0.5
  xdotool windowfocus --sync "$id"
  xdotool key --clearmodifiers alt+f
  sleep 0.3
  xdotool key x
  tries=0
  while kill -0 "$pid" 2>/dev/null && [ $tries -lt 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    return 1
  fi
  wait "$pid"
}

# One layout: the folder of the program and what it holds before the run, and where Data.ini
# must be afterwards. The fresh HOME must hold nothing else; the program's folder nothing else.
check_layout() {
  local name=$1 bin=$2 settings=$3 home=$work/home-$1 runtime=$work/runtime-$1
  mkdir -p "$home"
  mkdir -m 700 "$runtime"
  local before failures_before=$failures
  before=$(ls -A "$bin")
  if ! HOME=$home XDG_CONFIG_HOME= XDG_RUNTIME_DIR=$runtime xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash -c "$(declare -f run_and_exit); run_and_exit \"\$1\"" _ "$bin/Borevane"; then
    fail "$name: Borevane did not start and close"
    return
  fi
  if [ "$settings" = home ]; then
    [ "$(ls -A "$bin")" = "$before" ] || fail "$name: the program's folder changed: $(ls -A "$bin" | xargs)"
    [ "$(cd "$home" && find . -type f)" = "./.config/vane/Data.ini" ] ||
      fail "$name: HOME holds $(cd "$home" && find . -type f | xargs)"
    [ "$(cat "$home/.config/vane/Data.ini"; echo .)" = "$fresh_borevane." ] ||
      fail "$name: the Data.ini written is not the initial job's"
  else
    [ -z "$(ls -A "$home")" ] || fail "$name: HOME holds $(cd "$home" && find . | xargs)"
    [ -f "$bin/Data.ini" ] || fail "$name: no Data.ini beside the program"
  fi
  if [ $failures -eq "$failures_before" ]; then echo "$name: Data.ini written where it belongs"; fi
}

if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
  # Installed (run here by root whenever the tests run as root: bin/ is writable all the same,
  # and must stay untouched).
  check_layout installed "$root/usr/bin" home

  # A portable copy of an install: its own Data.ini beside it is read and written.
  portable=$work/portable
  cp -a "$root/usr" "$portable"
  printf '[Corvalin]\r\ntoolD=8\r\n' >"$portable/bin/Data.ini"
  check_layout portable "$portable/bin" beside
  grep -q $'^toolD=8\r$' "$portable/bin/Data.ini" || fail "portable: the stored toolD was lost"

  # A build folder's program (no share/vane beside its folder): Data.ini beside it, byte for
  # byte as before.
  mkdir -p "$work/build/bin"
  cp "$build/bin/Borevane" "$work/build/bin/"
  check_layout build "$work/build/bin" beside
  [ "$(cat "$work/build/bin/Data.ini"; echo .)" = "$fresh_borevane." ] ||
    fail "build: the Data.ini written is not the initial job's"
else
  fail "xvfb-run and xdotool are needed to start the installed windows"
fi

check_end install
