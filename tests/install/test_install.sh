#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks every installed file, and starts the
# program the way the launcher and the log-on entry do, in a fresh home.
#   test_install.sh SOURCE_DIR BUILD_DIR DAYFILE_TOOL
set -u
. "$(dirname "$0")/checks.sh"
source=$1
build=$2
dayfile_tool=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

expected=$(sort <<LIST
bin/deloplan
bin/deloplan-autostart
libexec/deloplan/deloplan
libexec/deloplan/deloplan-agenda
libexec/deloplan/deloplan-export
libexec/deloplan/deloplan-notify
share/applications/deloplan.desktop
share/deloplan-autostart/deloplan-reminder.desktop
share/help/ru/deloplan/morvella.html
share/icons/hicolor/16x16/apps/deloplan.png
share/icons/hicolor/22x22/apps/deloplan.png
share/icons/hicolor/24x24/apps/deloplan.png
share/icons/hicolor/32x32/apps/deloplan.png
share/icons/hicolor/48x48/apps/deloplan.png
share/icons/hicolor/64x64/apps/deloplan.png
share/icons/hicolor/128x128/apps/deloplan.png
share/icons/hicolor/256x256/apps/deloplan.png
share/icons/hicolor/scalable/apps/deloplan.svg
share/man/man1/deloplan-autostart.1
share/man/man1/deloplan.1
share/man/ru/man1/deloplan-autostart.1
share/man/ru/man1/deloplan.1
share/metainfo/org.example.deloplan.metainfo.xml
LIST
)
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
check "installed files are exactly the expected ones (got: $installed)" test "$installed" = "$expected"
check "the command in bin is executable" test -x "$prefix/bin/deloplan"
check "program is executable" test -x "$prefix/libexec/deloplan/deloplan"
check "launcher validates" desktop-file-validate "$prefix/share/applications/deloplan.desktop"
check "log-on entry validates" desktop-file-validate "$prefix/share/deloplan-autostart/deloplan-reminder.desktop"
check "launcher names the program" grep -qx 'Name=Делоплан' "$prefix/share/applications/deloplan.desktop"
check "launcher is in Office and Calendar" grep -qx 'Categories=Office;Calendar;' "$prefix/share/applications/deloplan.desktop"
check "launcher has Russian and English keywords" grep -qx 'Keywords=planner;reminder;diary;ежедневник;планировщик;напоминание;' "$prefix/share/applications/deloplan.desktop"
check "Russian man page where Russian pages live" grep -q 'ежедневник' "$prefix/share/man/ru/man1/deloplan.1"
for part in '^\.SH NAME' '^\.SH SYNOPSIS' '^\.SH OPTIONS' '^\.SH FILES' '^\.SH ENVIRONMENT' \
  '^\.BR \\-r ", " /r$' '^\.BR \\-ar ", " /ar$' '^\.BR \\-f ", " /f$' '^\.BR \\-nf ", " /nf$' \
  'user\.reg' 'DELOPLAN_REGISTRY' 'deloplan\\-autostart\\~on'; do
  check "English man page has $part" grep -q "$part" "$prefix/share/man/man1/deloplan.1"
done
check "deloplan-autostart is described on the program's page" \
  test "$(cat "$prefix/share/man/man1/deloplan-autostart.1" "$prefix/share/man/ru/man1/deloplan-autostart.1")" = ".so man1/deloplan.1
.so man1/deloplan.1"
metainfo=$prefix/share/metainfo/org.example.deloplan.metainfo.xml
check "AppStream data validates" appstreamcli validate --no-net "$metainfo"
check "AppStream data launches the launcher" grep -q '<launchable type="desktop-id">deloplan.desktop</launchable>' "$metainfo"
[ -n "${DELOPLAN_SANITIZED:-}" ] || check "installed files name no build folder" names_no_folder "$prefix" "$build"
[ -n "${DELOPLAN_SANITIZED:-}" ] || check "installed files name no source folder" names_no_folder "$prefix" "$source"
symbols=$(nm -C "$prefix/libexec/deloplan/deloplan")
check "the installed program writes through the platform's writer" grep -q 'platform::WriteAll(' <<<"$symbols"
check "the installed program has no write-failure injection" sh -c '! grep -q failWritesAfter' <<<"$symbols"
png_size() { # width x height from a PNG's header
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'
}
for size in 16 22 24 32 48 64 128 256; do
  check "icon at ${size}x${size}" test "$(png_size "$prefix/share/icons/hicolor/${size}x${size}/apps/deloplan.png")" = "${size}x${size}"
done

# The entry's own Exec, before the first action's section.
exec_of() { sed -n '/^\[Desktop Action/q; s/^Exec=//p' "$1"; }
launcher=$(exec_of "$prefix/share/applications/deloplan.desktop")
reminder=$(exec_of "$prefix/share/deloplan-autostart/deloplan-reminder.desktop")
check "launcher starts the wrapper" test "$launcher" = "$prefix/bin/deloplan"
check "log-on entry starts the wrapper in reminder mode" test "$reminder" = "$prefix/bin/deloplan -r"

# A fresh home: no data folder, no settings, no XDG variables.
home=$work/home
mkdir -p "$home"
# Only the options of a sanitized build come along, so that its reports reach the program too.
sanitizer_options=()
for option in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
  if [ -n "${!option:-}" ]; then sanitizer_options+=("$option=${!option}"); fi
done
fresh() { env -i HOME="$home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen LC_ALL=C "${sanitizer_options[@]}" "$@"; }
data=$home/.local/share/deloplan

# The window came up: the shown probe saw it painted, and the program then ended by itself with
# 0. A program that hangs is ended by timeout (the command in bin execs it, so nothing is left running)
# and fails, as does one that crashes or never shows the window.
shows() { # window command...
  local window=$1
  shift
  local errors
  errors=$(fresh DELOPLAN_QUIT_WHEN_SHOWN="$window" timeout 60 "$@" 2>&1 >/dev/null) || return 1
  grep -q '^shown ' <<<"$errors"
}

fresh timeout 20 $reminder
check "log-on reminder with nothing to remind of ends with 0" test $? -eq 0
check "data folder created" test -d "$data"
check "data folder is private" test "$(stat -c %a "$data")" = 700

today=$(date +%F)
name=$(cd "$data" && fresh "$dayfile_tool" name "$today")
printf 'Позвонить маме\r\n\r\n' | iconv -f UTF-8 -t CP1251 >"$data/$name"
check "log-on reminder with a record for today shows it" shows TForm2 $reminder
check "the record is still there" test -s "$data/$name"
check "launcher opens the main window" shows TForm1 $launcher
check "nothing else was written into the data folder" test "$(ls -A "$data")" = "$name"

# The agenda through the installed command, in a terminal without any display: the program of
# its own, linked with nothing of the GUI, prints today's record from the data folder.
agenda=$(cd / && env -i HOME="$home" PATH=/usr/bin:/bin LC_ALL=C "${sanitizer_options[@]}" timeout 20 \
  "$prefix/bin/deloplan" --agenda 2>&1)
check "deloplan --agenda prints today's record without a display (got: $agenda)" \
  grep -qx 'Позвонить маме' <<<"$agenda"
check "the agenda's program loads nothing of the GUI" \
  sh -c "! ldd '$prefix/libexec/deloplan/deloplan-agenda' | grep -q -e Widgets -e Gui -e xcb"
exported=$(cd / && env -i HOME="$home" PATH=/usr/bin:/bin LC_ALL=C "${sanitizer_options[@]}" timeout 20 \
  "$prefix/bin/deloplan" --export md 2>&1)
check "deloplan --export md, through the export's own program, holds today's record (got: $exported)" \
  grep -q 'Позвонить маме' <<<"$exported"
check "neither the agenda's program nor the windows' load the calendar library" \
  sh -c "! ldd '$prefix/libexec/deloplan/deloplan-agenda' '$prefix/libexec/deloplan/deloplan' | grep -q libical"
check "the notification service loads nothing of the GUI" \
  sh -c "! ldd '$prefix/libexec/deloplan/deloplan-notify' | grep -q -e Widgets -e Gui -e xcb"
# What a start pays before the program's first line: the command execs without a loader, and the
# loader of the programs looks for their libraries nowhere but in the system's folders.
check "the installed command needs no loader" sh -c "! readelf -l '$prefix/bin/deloplan' | grep -q INTERP"
for program in deloplan deloplan-agenda deloplan-export deloplan-notify; do
  check "$program has no library search path of its own" \
    sh -c "! readelf -d '$prefix/libexec/deloplan/$program' | grep -q -e RUNPATH -e RPATH"
done

# A record added through the installed command, in a terminal without any display, into a data
# folder another program left open: the folder is closed again first, and the agenda prints it.
chmod 0755 "$data"
added=$(cd / && env -i HOME="$home" PATH=/usr/bin:/bin LC_ALL=C "${sanitizer_options[@]}" timeout 20 \
  "$prefix/bin/deloplan" --add завтра "Купить хлеба" 2>&1)
check "deloplan --add tells where it added (got: $added)" grep -q '^Запись добавлена: ' <<<"$added"
check "deloplan --add closes the data folder before it writes" test "$(stat -c %a "$data")" = 700
agenda=$(cd / && env -i HOME="$home" PATH=/usr/bin:/bin LC_ALL=C timeout 20 "$prefix/bin/deloplan" --agenda 2>&1)
check "the agenda prints the added record (got: $agenda)" grep -qx 'Купить хлеба' <<<"$agenda"

# The usage and the version through the installed command, in a home of its own: the program of
# the terminal commands answers before anything else, with the program of the windows out of
# reach, and no data folder is made for a question.
questioned=$work/home-question
mkdir -p "$questioned"
chmod a-x "$prefix/libexec/deloplan/deloplan"
ask() { env -i HOME="$questioned" PATH=/usr/bin:/bin LC_ALL=C "${sanitizer_options[@]}" timeout 20 "$prefix/bin/deloplan" "$@"; }
for question in --help -h --version; do
  answer=$(ask "$question" 2>&1)
  status=$?
  check "deloplan $question ends with 0 (got $status: $answer)" test "$status" -eq 0
  case $question in
  --version) check "deloplan --version prints the version" test "$answer" = "Делоплан 0.3.0.74" ;;
  *) check "deloplan $question prints the usage" grep -q '^Использование:' <<<"$answer" ;;
  esac
done
chmod 0755 "$prefix/libexec/deloplan/deloplan"
check "a question makes no data folder" test ! -e "$questioned/.local/share/deloplan"

# Installed into the home (the prefix ~/.local, where share/deloplan is the data folder), the
# program's own files stay out of the data folder, which stays private; one that is open to
# others is closed at the next start.
home=$work/home-install
mkdir -p "$home"
cmake --install "$build" --prefix "$home/.local" >/dev/null || { echo "FAIL: cmake --install into the home"; exit 1; }
data=$home/.local/share/deloplan
check "a home install puts nothing into the data folder" test ! -e "$data"
fresh timeout 20 "$home/.local/bin/deloplan" -r
check "a home install's reminder with nothing to remind of ends with 0" test $? -eq 0
check "a home install's data folder is private" test "$(stat -c %a "$data")" = 700
check "a home install's data folder holds nothing of the program" test -z "$(ls -A "$data")"
chmod 0755 "$data"
fresh timeout 20 "$home/.local/bin/deloplan" -r
check "a data folder open to others is closed at the next start" test "$(stat -c %a "$data")" = 700

# The command finds the programs beside it when started through a link of the user's, and enters
# the folder XDG_DATA_HOME names; a data folder it cannot make starts nothing.
mkdir -p "$work/links"
ln -s "$home/.local/bin/deloplan" "$work/links/deloplan"
answer=$(fresh "$work/links/deloplan" --version 2>&1)
check "the command started through a link finds its programs (got: $answer)" test "$answer" = "Делоплан 0.3.0.74"
fresh XDG_DATA_HOME="$work/elsewhere" timeout 20 "$work/links/deloplan" -r
check "XDG_DATA_HOME's data folder is made, private" test "$(stat -c %a "$work/elsewhere/deloplan")" = 700
printf 'not a folder' >"$work/taken"
errors=$(fresh XDG_DATA_HOME="$work/taken" timeout 20 "$home/.local/bin/deloplan" -r 2>&1)
status=$?
check "a data folder that cannot be made ends with 1 (got $status: $errors)" test "$status" -eq 1
check "and says which folder it could not make" grep -qF "нельзя создать папку данных $work/taken/deloplan" <<<"$errors"
errors=$(env -i PATH=/usr/bin:/bin LC_ALL=C "${sanitizer_options[@]}" timeout 20 "$home/.local/bin/deloplan" -r 2>&1)
status=$?
check "with no home to put the data folder in, it ends with 1 (got $status: $errors)" test "$status" -eq 1
check "and says that HOME is not set" grep -qF "домашняя папка (HOME) не задана полным путём" <<<"$errors"

finish
