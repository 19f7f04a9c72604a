#!/usr/bin/env bash
# The installed deloplan-autostart in fresh homes: on copies the installed log-on entry into the
# autostart folder, off removes it, status tells which, other entries are never touched, and a
# folder that cannot be written is refused with nothing changed (for root too: a path under a
# regular file cannot be made by anyone).
#   test_autostart.sh BUILD_DIR
set -u
. "$(dirname "$0")/checks.sh"
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
entry=$prefix/share/deloplan/deloplan-reminder.desktop
name=deloplan-reminder.desktop

# Runs the command in the home given, XDG_CONFIG_HOME as given (unset when empty); sets $out
# (standard output and error together) and $rc.
autostart() { # home config_home arguments...
  local home=$1 config=$2
  shift 2
  out=$(env -i HOME="$home" PATH=/usr/bin:/bin ${config:+XDG_CONFIG_HOME="$config"} \
    "$prefix/bin/deloplan-autostart" "$@" 2>&1)
  rc=$?
}
says() { grep -qF -- "$1" <<<"$out"; }
fresh_home() { mktemp -d "$work/home.XXXXXX"; }

# Where the copy goes: $XDG_CONFIG_HOME/autostart, ~/.config/autostart when it is unset or
# relative (the XDG rules ignore a relative one).
while read -r config folder; do
  home=$(fresh_home)
  config=${config//HOME/$home}
  [ "$config" = - ] && config=
  folder=$home/$folder
  mkdir -p "$folder"
  printf '[Desktop Entry]\nType=Application\nName=Other\nExec=other\n' >"$folder/other.desktop"
  other=$(cat "$folder/other.desktop")

  autostart "$home" "$config" status
  check "$folder: off at first" test "$rc:$(says выключено && echo said)" = 1:said
  autostart "$home" "$config" on
  check "$folder: on succeeds and names the copy" test "$rc:$(says "$folder/$name" && echo said)" = 0:said
  check "$folder: the copy is the installed entry" cmp -s "$entry" "$folder/$name"
  autostart "$home" "$config" status
  check "$folder: status says on" test "$rc:$(says включено && echo said)" = 0:said
  autostart "$home" "$config" on
  check "$folder: on again keeps one good copy" test "$rc:$(cmp -s "$entry" "$folder/$name" && echo same)" = 0:same
  autostart "$home" "$config" off
  check "$folder: off removes the copy" test "$rc:$(test -e "$folder/$name" || echo gone)" = 0:gone
  autostart "$home" "$config" status
  check "$folder: status says off" test "$rc" = 1
  autostart "$home" "$config" off
  check "$folder: off again is no error" test "$rc:$(says уже && echo said)" = 0:said
  check "$folder: another program's entry untouched" test "$(cat "$folder/other.desktop")" = "$other"
  check "$folder: nothing else left in the folder" test "$(ls -A "$folder")" = other.desktop
done <<CASES
-             .config/autostart
HOME/config   config/autostart
relative/path .config/autostart
CASES

# A folder that does not exist yet is made private, as the XDG rules ask.
home=$(fresh_home)
autostart "$home" "" on
check "a missing autostart folder is made with mode 0700" \
  test "$rc:$(stat -c %a "$home/.config/autostart")" = 0:700

# A copy the user hid in the desktop's settings counts as off, and on brings it back.
home=$(fresh_home)
mkdir -p "$home/.config/autostart"
{ cat "$entry"; echo Hidden=true; } >"$home/.config/autostart/$name"
autostart "$home" "" status
check "a hidden copy counts as off" test "$rc" = 1
autostart "$home" "" on
check "on replaces a hidden copy with the entry" test "$rc:$(cmp -s "$entry" "$home/.config/autostart/$name" && echo same)" = 0:same

# Folders that cannot be written: refused in words, exit status 1, nothing left behind.
while read -r what command layout; do
  home=$(fresh_home)
  case $layout in
  config-is-a-file) : >"$home/config" ;;
  autostart-is-a-file) mkdir -p "$home/config" && : >"$home/config/autostart" ;;
  copy-is-a-folder) mkdir -p "$home/config/autostart/$name" ;;
  esac
  before=$(cd "$home" && find . | sort)
  autostart "$home" "$home/config" "$command"
  check "$what: refused with status 1" test "$rc" = 1
  check "$what: told in words" says "нельзя"
  check "$what: nothing changed" test "$(cd "$home" && find . | sort)" = "$before"
done <<CASES
on-under-a-file            on  config-is-a-file
on-where-autostart-is-file on  autostart-is-a-file
on-over-a-folder           on  copy-is-a-folder
off-of-a-folder            off copy-is-a-folder
CASES

for arguments in "" "enable" "on off" "--help"; do
  autostart "$(fresh_home)" "" $arguments
  check "'$arguments' is refused with usage" test "$rc:$(says 'on|off|status' && echo said)" = 2:said
done

finish
