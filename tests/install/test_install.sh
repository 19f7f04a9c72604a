#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks every installed file, and starts the
# program the way the launcher and the log-on entry do, in a fresh home.
#   test_install.sh BUILD_DIR DAYFILE_TOOL
set -u
build=$1
dayfile_tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
passed=0
failed=0
check() { # description command...
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $what"
  fi
}

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

expected=$(sort <<LIST
bin/deloplan
libexec/deloplan/deloplan
share/applications/deloplan.desktop
share/deloplan/deloplan-reminder.desktop
share/man/man1/deloplan.1
LIST
)
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
check "installed files are exactly the expected ones (got: $installed)" test "$installed" = "$expected"
check "wrapper is executable" test -x "$prefix/bin/deloplan"
check "program is executable" test -x "$prefix/libexec/deloplan/deloplan"
check "launcher validates" desktop-file-validate "$prefix/share/applications/deloplan.desktop"
check "log-on entry validates" desktop-file-validate "$prefix/share/deloplan/deloplan-reminder.desktop"
check "launcher names the program" grep -qx 'Name=Делоплан' "$prefix/share/applications/deloplan.desktop"
check "launcher is in Office and Calendar" grep -qx 'Categories=Office;Calendar;' "$prefix/share/applications/deloplan.desktop"
check "man page is Russian" grep -q 'ежедневник' "$prefix/share/man/man1/deloplan.1"

exec_of() { sed -n 's/^Exec=//p' "$1"; }
launcher=$(exec_of "$prefix/share/applications/deloplan.desktop")
reminder=$(exec_of "$prefix/share/deloplan/deloplan-reminder.desktop")
check "launcher starts the wrapper" test "$launcher" = "$prefix/bin/deloplan"
check "log-on entry starts the wrapper in reminder mode" test "$reminder" = "$prefix/bin/deloplan -r"

# A fresh home: no data folder, no settings, no XDG variables.
home=$work/home
mkdir -p "$home"
fresh() { env -i HOME="$home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen LC_ALL=C "$@"; }
data=$home/.local/share/deloplan

# Still running after a while means a window is up; ending by itself means nothing to show.
runs_on() { # seconds command...
  local seconds=$1
  shift
  fresh "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$seconds"
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    wait "$pid" 2>/dev/null
    return 0
  fi
  wait "$pid" 2>/dev/null
  return 1
}

fresh timeout 20 $reminder
check "log-on reminder with nothing to remind of ends with 0" test $? -eq 0
check "data folder created" test -d "$data"
check "data folder is private" test "$(stat -c %a "$data")" = 700

today=$(date +%F)
name=$(cd "$data" && fresh "$dayfile_tool" name "$today")
printf 'Позвонить маме\r\n\r\n' | iconv -f UTF-8 -t CP1251 >"$data/$name"
check "log-on reminder with a record for today shows it" runs_on 3 $reminder
check "the record is still there" test -s "$data/$name"
check "launcher opens the main window" runs_on 3 $launcher
check "nothing else was written into the data folder" test "$(ls -A "$data")" = "$name"

echo "$passed passed, $failed failed"
test "$failed" -eq 0
