#!/usr/bin/env bash
# The installed deloplan-autostart in fresh homes: on copies the installed log-on entry into the
# autostart folder, off removes it, status tells which, other entries are never touched, and a
# folder that cannot be written is refused with nothing changed (for root too: a path under a
# regular file cannot be made by anyone). "daily HH:MM" writes a user timer and service that
# systemd accepts, through a systemctl that records its calls, and through the real one where a
# user service manager runs.
#   test_autostart.sh BUILD_DIR
set -u
. "$(dirname "$0")/checks.sh"
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
entry=$prefix/share/deloplan-autostart/deloplan-reminder.desktop
name=deloplan-reminder.desktop

# Runs the command in the home given, XDG_CONFIG_HOME as given (unset when empty); sets $out
# (standard output and error together) and $rc. $fake_path, when set, goes first on PATH, and
# $manager says how the test double of systemctl answers (see below).
fake_path=
manager=up
autostart() { # home config_home arguments...
  local home=$1 config=$2
  shift 2
  out=$(env -i HOME="$home" PATH="${fake_path:+$fake_path:}/usr/bin:/bin" ${config:+XDG_CONFIG_HOME="$config"} \
    MANAGER="$manager" CALLS="$home/systemctl-calls" "$prefix/bin/deloplan-autostart" "$@" 2>&1)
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

# After an uninstall the copy stays in the user's folder: desktops skip an entry whose TryExec
# program is gone.
check "the log-on entry is skipped once the program is gone" grep -qx "TryExec=$prefix/bin/deloplan" "$entry"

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

for arguments in "" "enable" "on off" "--help" "daily" "daily 9" "daily 24:00" "daily 9:60" "daily 9:5" \
  "daily 009:00" "daily 9:00:00" "daily 9.00" "daily -1:00" "daily 9:00 off" "notify" "notify yes" "notify on off"; do
  autostart "$(fresh_home)" "" $arguments
  check "'$arguments' is refused with usage" test "$rc:$(says 'on|off|status' && echo said)" = 2:said
done

# The daily timer through a systemctl that records its calls and does what the real one does to
# the user's folder when enabling and disabling: MANAGER=down answers as where no user manager
# runs, MANAGER=refuses fails every call but the first question.
fake_path=$work/fakebin
mkdir -p "$fake_path"
cat >"$fake_path/systemctl" <<'DOUBLE'
#!/bin/sh
printf '%s\n' "$*" >>"$CALLS"
[ "$MANAGER" = down ] && exit 1
[ "$1 $2" = "--user show-environment" ] && exit 0
[ "$MANAGER" = refuses ] && exit 1
wants="${XDG_CONFIG_HOME:-$HOME/.config}/systemd/user/timers.target.wants"
case "$*" in
"--user enable deloplan-reminder.timer") mkdir -p "$wants" && ln -sf ../deloplan-reminder.timer "$wants/" ;;
"--user disable --now deloplan-reminder.timer" | "--user disable deloplan-reminder.timer") rm -f "$wants/deloplan-reminder.timer" ;;
"--user enable deloplan-notify.service")
  mkdir -p "$wants/../default.target.wants" && ln -sf ../deloplan-notify.service "$wants/../default.target.wants/" ;;
"--user disable --now deloplan-notify.service" | "--user disable deloplan-notify.service")
  rm -f "$wants/../default.target.wants/deloplan-notify.service" ;;
esac
DOUBLE
chmod +x "$fake_path/systemctl"
calls() { tr '\n' ';' <"$home/systemctl-calls" 2>/dev/null; }
verify_units() { # folder
  local runtime
  runtime=$(mktemp -d "$work/runtime.XXXXXX")
  XDG_RUNTIME_DIR=$runtime systemd-analyze --user verify "$1/deloplan-reminder.timer" "$1/deloplan-reminder.service"
}
# Whether systemd would start the service now, by the conditions the service states.
runs_only_installed() { # service expected-status
  local conditions
  mapfile -t conditions < <(grep '^Condition' "$1")
  [ ${#conditions[@]} -gt 0 ] || return 1
  systemd-analyze condition "${conditions[@]}" >/dev/null 2>&1
  test $? -eq "$2"
}
# Started before the session handed the manager DISPLAY, the program ends with 3 (no display):
# the service is ordered after the graphical session and started again until a display comes.
waits_for_display() { # service
  grep -qx 'After=graphical-session.target' "$1" && grep -qx 'RestartForceExitStatus=3' "$1" &&
    grep -qxE 'RestartSec=[0-9]+(s|min)' "$1"
}
calendar_of() { # timer file: the normalised time of day it runs at
  systemd-analyze calendar "$(sed -n 's/^OnCalendar=//p' "$1")" | sed -n 's/^ *Normalized form: //p'
}

while read -r typed normalised; do
  home=$(fresh_home)
  units=$home/.config/systemd/user
  mkdir -p "$units"
  printf '[Unit]\nDescription=other\n' >"$units/other.service"
  autostart "$home" "" daily "$typed"
  check "daily $typed: switched on" test "$rc:$(says "$normalised" && echo said)" = 0:said
  check "daily $typed: systemd accepts the units ($(verify_units "$units" 2>&1))" verify_units "$units"
  check "daily $typed: the timer runs at $normalised" test "$(calendar_of "$units/deloplan-reminder.timer")" = "*-*-* $normalised:00"
  check "daily $typed: the timer catches up after sleep or power-off" grep -qx 'Persistent=true' "$units/deloplan-reminder.timer"
  check "daily $typed: the service reminds through the installed command" \
    grep -qx "ExecStart=\"$prefix/bin/deloplan\" -r" "$units/deloplan-reminder.service"
  check "daily $typed: the timer's run asks nothing, nobody may be at the screen" \
    grep -qx 'Environment=DELOPLAN_UNATTENDED=1' "$units/deloplan-reminder.service"
  check "daily $typed: the service waits for the graphical session's display" \
    waits_for_display "$units/deloplan-reminder.service"
  check "daily $typed: the service runs while the program is installed" \
    runs_only_installed "$units/deloplan-reminder.service" 0
  mv "$prefix/bin/deloplan" "$work/gone"
  check "daily $typed: the service runs nothing once the program is gone" \
    runs_only_installed "$units/deloplan-reminder.service" 1
  mv "$work/gone" "$prefix/bin/deloplan"
  check "daily $typed: reloaded, enabled and started ($(calls))" test "$(calls)" = \
    "--user show-environment;--user daemon-reload;--user enable deloplan-reminder.timer;--user restart deloplan-reminder.timer;"
  autostart "$home" "" status
  check "daily $typed: status says on at $normalised" test "$rc:$(says "каждый день в $normalised" && echo said)" = 0:said
  autostart "$home" "" daily off
  check "daily $typed: daily off switches it off" test "$rc:$(says выключено && echo said)" = 0:said
  check "daily $typed: daily off leaves only the other unit" test "$(cd "$units" && find . | sort | tr '\n' ' ')" = ". ./other.service ./timers.target.wants "
  autostart "$home" "" status
  check "daily $typed: status says off after daily off" test "$rc" = 1
done <<CASES
9:00  09:00
09:00 09:00
0:00  00:00
23:59 23:59
CASES

# The notification service: a unit systemd accepts, started from the installed program while it
# is installed, from the log-in on; notify off and off remove it.
home=$(fresh_home)
units=$home/.config/systemd/user
autostart "$home" "" notify on
check "notify on: switched on, in words" test "$rc:$(says 'Уведомления о записях со временем включены' && echo said)" = 0:said
check "notify on: systemd accepts the unit ($(XDG_RUNTIME_DIR=$work systemd-analyze --user verify "$units/deloplan-notify.service" 2>&1))" \
  env XDG_RUNTIME_DIR="$work" systemd-analyze --user verify "$units/deloplan-notify.service"
check "notify on: the service runs the installed notifier" \
  grep -qx "ExecStart=\"$prefix/libexec/deloplan/deloplan-notify\"" "$units/deloplan-notify.service"
check "notify on: started at log-in and again after a failure" \
  sh -c "grep -qx 'WantedBy=default.target' '$units/deloplan-notify.service' && grep -qx 'Restart=on-failure' '$units/deloplan-notify.service'"
check "notify on: the service runs while the program is installed" runs_only_installed "$units/deloplan-notify.service" 0
mv "$prefix/libexec/deloplan/deloplan-notify" "$work/gone"
check "notify on: the service runs nothing once the program is gone" runs_only_installed "$units/deloplan-notify.service" 1
mv "$work/gone" "$prefix/libexec/deloplan/deloplan-notify"
check "notify on: reloaded, enabled and started ($(calls))" test "$(calls)" = \
  "--user show-environment;--user daemon-reload;--user enable deloplan-notify.service;--user restart deloplan-notify.service;"
autostart "$home" "" status
check "notify on: status says so" test "$rc:$(says 'Уведомления о записях со временем включены' && echo said)" = 0:said
autostart "$home" "" notify off
check "notify off: switched off, no file of the program left" \
  test "$rc:$(find "$home/.config" -name 'deloplan*' | wc -l)" = 0:0
autostart "$home" "" notify off
check "notify off again is no error" test "$rc:$(says 'уже выключены' && echo said)" = 0:said
autostart "$home" "" notify on
autostart "$home" "" off
check "off switches the notifications off too" test "$rc:$(says 'Уведомления о записях со временем выключены' && echo said):$(test -e "$units/deloplan-notify.service" || echo gone)" = 0:said:gone
manager=refuses
autostart "$home" "" notify on
check "notify on refused by the manager: status 1, no unit left" \
  test "$rc:$(says 'не включены' && echo said):$(test -e "$units/deloplan-notify.service" || echo gone)" = 1:said:gone
manager=down
autostart "$home" "" notify on
check "notify on with no manager: refused in words" test "$rc:$(says 'не отвечает' && echo said)" = 1:said
check "notify on with no manager: names what to do instead" says 'deloplan-autostart on'
manager=up

# A new time replaces the old one; off switches off the log-on entry and the timer together.
home=$(fresh_home)
autostart "$home" "" daily 7:30
autostart "$home" "" daily 8:15
check "a second time replaces the first" test "$(calendar_of "$home/.config/systemd/user/deloplan-reminder.timer")" = "*-*-* 08:15:00"
autostart "$home" "" on
autostart "$home" "" off
check "off switches both off" test "$rc:$(says 'Напоминание при входе в систему выключено' && says 'Ежедневное напоминание выключено' && echo said)" = 0:said
check "off leaves no file of the program" test -z "$(find "$home/.config" -name 'deloplan*')"
autostart "$home" "" status
check "status after off: both off, status 1" test "$rc" = 1

# Where no user service manager answers, the command says so and changes nothing.
home=$(fresh_home)
manager=down
before=$(cd "$home" && find . | sort)
autostart "$home" "" daily 9:00
check "no manager: refused with status 1, in words" test "$rc:$(says 'не отвечает' && echo said)" = 1:said
check "no manager: nothing written" test "$(cd "$home" && find . ! -name systemctl-calls | sort)" = "$before"
check "no manager: the refusal names what to do instead" says 'deloplan-autostart on'
manager=up
autostart "$home" "" daily 9:00
manager=down
autostart "$home" "" daily off
check "no manager: daily off refused, the timer kept" test "$rc:$(test -f "$home/.config/systemd/user/deloplan-reminder.timer" && echo kept)" = 1:kept

# Past days' files in the data folder (named as the C locale's date format names them, dd.MM.yyyy):
# on and daily tell what the reminder's start will do with them, told by the program, which
# reads the store; without past days, or with the clean-up off, they say nothing of them.
manager=up
past_days_store() { # home AF
  mkdir -p "$1/.config/deloplan"
  printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella]\n"LAST"="0.3"\n\n[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n"AF"=dword:0000000%s\n' \
    "$2" >"$1/.config/deloplan/user.reg"
}
while read -r what store past command told; do
  home=$(fresh_home)
  data=$home/.local/share/deloplan
  mkdir -p "$data"
  [ "$past" = yes ] && printf 'было\r\n' >"$data/$(date -d '-3 days' +%d.%m.%Y).day"
  printf 'сегодня\r\n' >"$data/$(date +%d.%m.%Y).day"
  [ "$store" = none ] || past_days_store "$home" "$store"
  before=$(cd "$data" && find . -type f | sort)
  autostart "$home" "" ${command/_/ }
  check "$what: switched on ($out)" test "$rc" = 0
  case $told in
  asked) check "$what: says the question comes first ($out)" says 'Делоплан не удалит их, пока вы не ответите' ;;
  removed) check "$what: warns that they go ($out)" says 'напоминание удалит их при запуске' ;;
  nothing) check "$what: says nothing of past days ($out)" test "$(grep -c 'прошедших дней' <<<"$out")" = 0 ;;
  esac
  check "$what: the data folder as it was" test "$(cd "$data" && find . -type f | sort)" = "$before"
done <<CASES
on-first-start         none yes on       asked
on-clean-up-on         1    yes on       removed
daily-clean-up-on      1    yes daily_8:00 removed
on-clean-up-off        0    yes on       nothing
on-no-past-days        1    no  on       nothing
CASES

# A manager that refuses to enable the timer: nothing is left switched on, old units are kept.
home=$(fresh_home)
manager=up
autostart "$home" "" daily 6:00
manager=refuses
autostart "$home" "" daily 7:00
check "refused enabling: status 1, in words" test "$rc:$(says 'не включено' && echo said)" = 1:said
check "refused enabling: the old time stays" test "$(calendar_of "$home/.config/systemd/user/deloplan-reminder.timer")" = "*-*-* 06:00:00"
check "refused enabling: no temporary file left" test -z "$(find "$home/.config" -name '.deloplan*')"
manager=up

# The real service manager, where one runs for this user. It reads units only from the user's
# own folder, so this part works there, with the program's own names alone, and only while the
# user has no daily reminder of their own that it would replace.
fake_path=
real_units=${XDG_CONFIG_HOME:-$HOME/.config}/systemd/user
if ! systemctl --user show-environment >/dev/null 2>&1; then
  echo "skipped: no user service manager answers here (systemctl --user); the real one is not tried"
elif [ -e "$real_units/deloplan-reminder.timer" ] || [ -e "$real_units/deloplan-reminder.service" ]; then
  echo "skipped: this user's own daily reminder is set up; the real service manager is not tried"
else
  out=$("$prefix/bin/deloplan-autostart" daily 09:00 2>&1)
  check "real manager: daily 09:00 lists the timer, next at 09:00 ($out)" sh -c \
    "systemctl --user list-timers --all deloplan-reminder.timer | grep -q ' 09:00:00 '"
  "$prefix/bin/deloplan-autostart" daily off >/dev/null 2>&1
  check "real manager: daily off leaves no file of the program" \
    test -z "$(find "$real_units" -name 'deloplan-reminder.*' 2>/dev/null)"
fi

finish
