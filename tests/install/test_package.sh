#!/usr/bin/env bash
# Packs the build as ./package does, then checks the Debian package: its files and their
# modes, its control fields and dependencies, lintian, the AppStream data and launcher in it,
# and that nothing in it names the folders it was built from. Given a package, checks that one
# (what ./package built from BUILD_DIR, as the fresh-root script has it) instead of packing.
#   test_package.sh SOURCE_DIR BUILD_DIR [PACKAGE]
set -u
. "$(dirname "$0")/checks.sh"
source=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
architecture=$(dpkg --print-architecture)
if [ $# -ge 3 ]; then
  deb=$3
  check "./package builds the package into dist/, named by Debian's rules" \
    test "$deb" = "$source/dist/deloplan_0.3.0.74-1_$architecture.deb" -a -f "$deb"
else
  # Packed as from a release archive: git archive writes group-writable files, and a umask that
  # lets the group write must not reach the package either.
  mkdir "$work/debian"
  cp "$source/packaging/debian/"* "$work/debian/"
  chmod 0664 "$work/debian/"*
  (umask 0002 && cpack --config "$build/CPackConfig.cmake" -B "$work" -D CPACK_DELOPLAN_DEBIAN_FOLDER="$work/debian") \
    >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
  deb=$work/deloplan_0.3.0.74-1_$architecture.deb
  check "the package is named by Debian's rules" test -f "$deb"
fi

expected=$(sort <<LIST
-rwxr-xr-x ./usr/bin/deloplan
-rwxr-xr-x ./usr/bin/deloplan-autostart
-rwxr-xr-x ./usr/libexec/deloplan/deloplan
-rwxr-xr-x ./usr/libexec/deloplan/deloplan-agenda
-rwxr-xr-x ./usr/libexec/deloplan/deloplan-export
-rwxr-xr-x ./usr/libexec/deloplan/deloplan-notify
-rw-r--r-- ./usr/share/applications/deloplan.desktop
-rw-r--r-- ./usr/share/deloplan-autostart/deloplan-reminder.desktop
-rw-r--r-- ./usr/share/help/ru/deloplan/morvella.html
-rw-r--r-- ./usr/share/doc/deloplan/changelog.Debian.gz
-rw-r--r-- ./usr/share/doc/deloplan/copyright
-rw-r--r-- ./usr/share/doc/deloplan/README
-rw-r--r-- ./usr/share/icons/hicolor/16x16/apps/deloplan.png
-rw-r--r-- ./usr/share/icons/hicolor/22x22/apps/deloplan.png
-rw-r--r-- ./usr/share/icons/hicolor/24x24/apps/deloplan.png
-rw-r--r-- ./usr/share/icons/hicolor/32x32/apps/deloplan.png
-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/deloplan.png
-rw-r--r-- ./usr/share/icons/hicolor/64x64/apps/deloplan.png
-rw-r--r-- ./usr/share/icons/hicolor/128x128/apps/deloplan.png
-rw-r--r-- ./usr/share/icons/hicolor/256x256/apps/deloplan.png
-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/deloplan.svg
-rw-r--r-- ./usr/share/man/man1/deloplan.1.gz
lrwxrwxrwx ./usr/share/man/man1/deloplan-autostart.1.gz -> deloplan.1.gz
-rw-r--r-- ./usr/share/man/ru/man1/deloplan.1.gz
lrwxrwxrwx ./usr/share/man/ru/man1/deloplan-autostart.1.gz -> deloplan.1.gz
-rw-r--r-- ./usr/share/metainfo/org.example.deloplan.metainfo.xml
LIST
)
contents=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { $2 = $3 = $4 = $5 = ""; print }' <<<"$contents" | tr -s ' ' | sort)
check "the package holds exactly the expected files (got: $files)" test "$files" = "$expected"
check "every file and folder belongs to root" test -z "$(awk '$2 != "root/root"' <<<"$contents")"
check "folders are 0755" test -z "$(awk '$1 ~ /^d/ && $1 != "drwxr-xr-x"' <<<"$contents")"

field() { dpkg-deb -f "$deb" "$1"; }
lacks() { ! grep -q -- "$1" <<<"$2"; } # text, in the text
while read -r name value; do
  check "control field $name is $value" test "$(field "$name")" = "$value"
done <<FIELDS
Package deloplan
Version 0.3.0.74-1
Architecture $architecture
Section utils
Priority optional
FIELDS
check "a maintainer with an address" grep -qE '^[^<]+ <[^@ ]+@[^> ]+>$' <<<"$(field Maintainer)"
check "an installed size" grep -qE '^[0-9]+$' <<<"$(field Installed-Size)"
description=$(field Description)
check "an English synopsis" test "$(head -n1 <<<"$description")" = "daily planner that reminds of the day's records at log-on"
check "an English description" grep -q '^ Deloplan is a daily planner' <<<"$description"
check "a Russian description" grep -q '^ Делоплан — ежедневник' <<<"$description"
for part in "day book" "deloplan-autostart daily" "deloplan --agenda" "removed at every start by default" \
  "/usr/share/doc/deloplan/README" "Просмотр записей" "По умолчанию каждый запуск удаляет"; do
  check "the description tells of '$part'" grep -qF -- "$part" <<<"$description"
done
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ *(.*//; s/ *|.*//')
# What the binary links, from its libraries' own packages, and what it loads without linking.
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 \
  fonts-liberation fonts-urw-base35 fonts-dejavu-core qt6-translations-l10n; do
  check "depends on $package" grep -qx "$package" <<<"$depends"
done

lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
check "lintian reports no error ($(tr '\n' ';' <"$work/lintian.log"))" sh -c "! grep -q '^E:' '$work/lintian.log'"

tree=$work/tree
dpkg-deb -x "$deb" "$tree"
check "AppStream data validates" appstreamcli validate --no-net "$tree/usr/share/metainfo/org.example.deloplan.metainfo.xml"
metainfo=$tree/usr/share/metainfo/org.example.deloplan.metainfo.xml
check "AppStream says past days are deleted by default" grep -q 'By default every start deletes' "$metainfo"
check "and so in Russian" grep -q 'По умолчанию каждый запуск удаляет' "$metainfo"
guide=$tree/usr/share/doc/deloplan/README
for part in "по умолчанию включена" "HKEY_CURRENT_USER" "deloplan -nf" "deloplan-autostart off" "on by default"; do
  check "the short guide tells '$part'" grep -qF -- "$part" "$guide"
done
check "launcher validates" desktop-file-validate "$tree/usr/share/applications/deloplan.desktop"
check "launcher starts /usr/bin/deloplan" grep -qx 'Exec=/usr/bin/deloplan' "$tree/usr/share/applications/deloplan.desktop"
check "launcher's actions open a new record and the day book" sh -c "grep -qx 'Actions=new-record;day-book;' '$tree/usr/share/applications/deloplan.desktop' &&
  grep -qx 'Exec=/usr/bin/deloplan --new-record' '$tree/usr/share/applications/deloplan.desktop' &&
  grep -qx 'Exec=/usr/bin/deloplan --day-book' '$tree/usr/share/applications/deloplan.desktop'"
check "the command in /usr/bin finds its programs in /usr/libexec" grep -qaF '../libexec/deloplan' "$tree/usr/bin/deloplan"
check "the command in /usr/bin is stripped" grep -q ', stripped' <<<"$(file -b "$tree/usr/bin/deloplan")"
check "autostart copies the entry of /usr" grep -qx 'entry="/usr/share/deloplan-autostart/deloplan-reminder.desktop"' "$tree/usr/bin/deloplan-autostart"
check "autostart's notifications run the service of /usr" grep -qx 'notifier="/usr/libexec/deloplan/deloplan-notify"' "$tree/usr/bin/deloplan-autostart"
check "the notification service is stripped" grep -q ', stripped' <<<"$(file -b "$tree/usr/libexec/deloplan/deloplan-notify")"
check "the Russian manual page is compressed and Russian" sh -c "zcat '$tree/usr/share/man/ru/man1/deloplan.1.gz' | grep -q ежедневник"
check "the program is stripped" grep -q ', stripped' <<<"$(file -b "$tree/usr/libexec/deloplan/deloplan")"
check "the agenda's program is stripped" grep -q ', stripped' <<<"$(file -b "$tree/usr/libexec/deloplan/deloplan-agenda")"
check "the export's program is stripped" grep -q ', stripped' <<<"$(file -b "$tree/usr/libexec/deloplan/deloplan-export")"
# Debian's optimisation level, not CMake's -O3 for Release, where ./package built the tree.
if [ $# -ge 3 ]; then
  flags=$(grep -h '^ *FLAGS = ' "$build/build.ninja" | sort -u)
  check "the package's program is built with Debian's -O2" grep -q -- ' -O2 ' <<<"$flags"
  check "and with no -O3 after it" lacks -O3 "$flags"
fi
[ -n "${DELOPLAN_SANITIZED:-}" ] || check "the package names no build folder" names_no_folder "$tree" "$build"
[ -n "${DELOPLAN_SANITIZED:-}" ] || check "the package names no source folder" names_no_folder "$tree" "$source"

finish
