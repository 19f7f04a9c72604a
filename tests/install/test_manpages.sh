#!/usr/bin/env bash
# Both manual pages as man shows them in a terminal of 80 columns: groff has nothing to warn of,
# no command or file name is split across lines, no line is stretched around a long word, and the
# pages say what a new user must know: every form of deloplan-autostart in the synopsis, that -ar
# works with -r, and that past days are removed by default, with what to do before copying them.
#   test_manpages.sh SOURCE_DIR
set -u
. "$(dirname "$0")/checks.sh"
pages=$1/packaging
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

# man at 80 columns sets a line length of 78.
render() { # page
  preconv "$pages/deloplan.$1.1" | groff -man -Tutf8 -ww -rLL=78n 2>"$work/$1.warnings" |
    col -bx >"$work/$1.txt"
}
# Text lines only: the running heads are laid out with spaces, and a .TP tag stands apart from
# its text by design (the tag column ends before column 16).
stretched() { # text
  grep -v 'DELOPLAN(1)' "$1" | sed -E 's/^.{1,15}//' | grep -E '[^ ]   +[^ ]'
}
split_words() { grep -- '‐$' "$1"; }
section() { # text heading: the section's lines up to the next heading
  sed -n "/^$2\$/,/^[^ ]/p" "$1"
}
none() { ! "$@" >/dev/null; }
while read -r page synopsis ar default bringing; do
  ar=${ar//_/ } default=${default//_/ } bringing=${bringing//_/ }
  render "$page"
  text=$work/$page.txt
  check "$page: groff has nothing to warn of ($(tr '\n' ' ' <"$work/$page.warnings"))" test ! -s "$work/$page.warnings"
  check "$page: no word is hyphenated across lines ($(split_words "$text" | head -3))" none split_words "$text"
  check "$page: no line is stretched ($(stretched "$text" | head -3))" none stretched "$text"
  check "$page: the synopsis names daily" grep -q 'deloplan-autostart daily' <<<"$(section "$text" "$synopsis")"
  check "$page: -ar says it works with -r" grep -q -- "$ar" <<<"$(grep -A1 -- '^ *-ar, /ar' "$text")"
  check "$page: the clean-up is on by default" grep -q -- "$default" "$text"
  check "$page: a section on bringing records over" grep -qx -- "$bringing" "$text"
done <<PAGES
ru СИНТАКСИС Вместе_с_-r по_умолчанию_включена ПЕРЕНОС_ИЗ_WINDOWS-ВЕРСИИ
en SYNOPSIS With_-r on_by_default BRINGING_RECORDS_OVER
PAGES
finish
