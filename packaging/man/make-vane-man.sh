#!/bin/sh
# Writes the manual page of vane from the program's own help texts, so that every option the
# command line has is in the page: "vane --help" gives the description and the subcommands,
# "vane internal --help" and "vane external --help" give the options of each.
#   make-vane-man.sh VANE_PROGRAM VERSION DATE OUTPUT_FILE
set -eu
vane=$1 version=$2 date=$3 output=$4
help_text=$("$vane" --help)
internal_text=$("$vane" internal --help)
external_text=$("$vane" external --help)

# Text as roff reads it: a backslash doubled, every minus sign a real minus, and a line that
# would begin with a control character ('.' or "'") protected.
roff_text() {
  sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"
}

# The items of one section of a help text ("Options:" or "Subcommands:"): each line
# "  NAME ARGS   MEANING" becomes a tagged paragraph with NAME in bold and ARGS in italics; a
# line indented deeper continues the meaning of the item above it.
items() {
  printf '%s\n' "$1" | awk -v section="$2" '
    /^[^ ]/ { inside = ($0 == section); next }
    !inside || /^$/ { next }
    /^    / { line = $0; sub(/^ +/, "", line); print line; next }
    {
      line = $0; sub(/^ +/, "", line)
      if (match(line, /  +/)) {
        head = substr(line, 1, RSTART - 1); meaning = substr(line, RSTART + RLENGTH)
      } else { head = line; meaning = "" }
      space = index(head, " ")
      if (space == 0) { name = head; args = "" }
      else { name = substr(head, 1, space - 1); args = substr(head, space + 1) }
      print ".TP"
      if (args == "") print "\001fB" name "\001fR"
      else print "\001fB" name "\001fR \001fI" args "\001fR"
      if (meaning != "") print meaning
    }' | roff_text | sed -e 's/\x01/\\/g' -e 's/^\\&\.TP$/.TP/'
}

# The lines after the last section of a help text (its footer), up to its "Exit status:".
footer() {
  printf '%s\n' "$1" | awk '
    /^Exit status:$/ { exit }
    /^[^ ].*:$/ { inside = 1; next }
    inside && /^$/ { blank = 1; next }
    inside && blank && /^[^ ]/ { footer = footer $0 "\n" }
    END { printf "%s", footer }'
}

# The lines "  STATUS  MEANING" below the help text's "Exit status:".
exit_statuses() {
  printf '%s\n' "$1" | awk '/^Exit status:$/ { inside = 1; next } inside && /^  / { print }'
}

{
  printf '.\\" Generated from the help texts of vane %s; do not edit.\n' "$version"
  printf '.TH VANE 1 "%s" "vane %s" "User Commands"\n' "$date" "$version"
  cat <<'ROFF'
.SH NAME
vane \- write the G\-code that mills a metric screw thread by helical interpolation
.SH SYNOPSIS
.B vane internal
[\fIOPTIONS\fR]
.br
.B vane external
[\fIOPTIONS\fR]
.br
.B vane
[\fB\-\-help\fR | \fB\-\-version\fR]
ROFF
  echo ".SH DESCRIPTION"
  printf '%s\n' "$help_text" | sed -n '1p' | roff_text
  echo ".PP"
  echo "The subcommands:"
  items "$help_text" "Subcommands:"
  echo ".SH OPTIONS"
  items "$help_text" "Options:"
  echo ".SS \"vane internal\""
  printf '%s\n' "$internal_text" | sed -n '1p' | roff_text
  items "$internal_text" "Options:"
  echo ".SS \"vane external\""
  printf '%s\n' "$external_text" | sed -n '1p' | roff_text
  items "$external_text" "Options:"
  echo ".SH NOTES"
  footer "$help_text" | roff_text
  echo ".SH EXIT STATUS"
  exit_statuses "$help_text" | while read -r status meaning; do
    echo ".TP"
    printf '\\fB%s\\fR\n' "$status"
    printf '%s\n' "$meaning" | roff_text
  done
  cat <<'ROFF'
.SH FILES
.TP
.I Data.ini
The job that Borevane and Studvane keep between runs, which
.B \-\-settings
or
.B \-\-user\-settings
reads.
A program run from its build folder, or from a folder that holds its own
.IR Data.ini ,
keeps the file beside itself.
An installed program (one whose
.I bin
folder has
.I share/vane
beside it) keeps one file for both programs in
.IR $XDG_CONFIG_HOME/vane/Data.ini ,
by default
.IR ~/.config/vane/Data.ini .
.SH EXAMPLES
An M10\(mu1.5 tapped hole, 12 mm deep, conventional milling, into a file:
.PP
.RS
vane internal \-\-D 10 \-\-P 1.5 \-\-L 12 \-\-climb 0 \-o m10.nc
.RE
.PP
The job last left in Studvane, with a medium fit, on standard output:
.PP
.RS
vane external \-\-user\-settings \-\-fit 2
.RE
.SH SEE ALSO
.BR Borevane (1),
.BR Studvane (1)
ROFF
} >"$output"
