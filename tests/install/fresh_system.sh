#!/usr/bin/env bash
# Installs the package into a fresh minimal Debian 12 and runs it there, as a user of a new
# machine would: apt-get must bring every dependency, the launcher and the AppStream data must
# be in place and valid, `deloplan -r` in a new home with nothing to remind of must end by
# itself with 0, and deloplan-autostart on must switch the log-on reminder on. Removed again, the
# package leaves the user's records, and the log-on entry left in the user's folder names a
# TryExec program that is gone, so no desktop runs it.
# Needs root and Debian's archive, so it is not part of ./test:
#   sudo tests/install/fresh_system.sh dist/deloplan_0.3.0.74-1_amd64.deb /var/tmp/bookworm
# A ROOT that already holds a system is reused; a new one is made with debootstrap.
set -u
. "$(dirname "$0")/checks.sh"
deb=$(realpath "$1")
trap leave_root EXIT
debian_root "$2" || exit 1
cp "$deb" "$root/tmp/"

inside apt-get update >/dev/null
check "apt-get installs the package with its dependencies" \
  inside env DEBIAN_FRONTEND=noninteractive apt-get install -y "/tmp/$(basename "$deb")"
check "launcher validates" desktop-file-validate "$root/usr/share/applications/deloplan.desktop"
check "AppStream data validates" appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml

rm -rf "$root/tmp/home"
mkdir "$root/tmp/home"
as_user() { inside env HOME=/tmp/home QT_QPA_PLATFORM=offscreen "$@"; }
as_user timeout 60 deloplan -r
check "deloplan -r with nothing to remind of ends by itself with 0" test $? -eq 0
check "the data folder was made" test -d "$root/tmp/home/.local/share/deloplan"
as_user deloplan-autostart on
check "deloplan-autostart on switches the reminder on" \
  cmp -s "$root/usr/share/deloplan-autostart/deloplan-reminder.desktop" "$root/tmp/home/.config/autostart/deloplan-reminder.desktop"
as_user deloplan-autostart status
check "and status says so" test $? -eq 0
check "the short guide is installed" grep -q 'по умолчанию включена' "$root/usr/share/doc/deloplan/README"
: >"$root/tmp/home/.local/share/deloplan/17.12.2026.day"
check "apt-get removes the package" inside env DEBIAN_FRONTEND=noninteractive apt-get remove -y deloplan
copy=$root/tmp/home/.config/autostart/deloplan-reminder.desktop
program=$(sed -n 's/^TryExec=//p' "$copy")
check "the log-on entry left behind names its program in TryExec (${program:-none})" test -n "$program"
check "which is gone, so desktops skip the entry" test ! -e "$root$program"
check "the records stay" test -e "$root/tmp/home/.local/share/deloplan/17.12.2026.day"

finish
