#!/usr/bin/env bash
# README's commands on a fresh minimal Debian 12, as a new Russian user runs them on a new
# machine (ru_RU.UTF-8 generated and set, as a Russian desktop has it): the checkout as
# `git archive HEAD` gives it (committed files only, with the archive's modes). Past days' files
# copied from the Windows version lie in the data folder before the first start. First `./run -r`,
# as a user who only wants the program: it must install only what building and running it need
# (none of the tests' tools), start, ask before it removes the copied days, and, answered with
# Enter (keep them), end by itself with 0, every copied file as it was; its set-up check must cost
# next to nothing once nothing is missing. That run has a display, as at a log-on: an Xvfb of this
# machine's, reached through its abstract socket, the program choosing its display platform
# itself; this machine's xdotool answers the question there. Then `./test` must install what it needs and pass, and
# `./package` must build a package that passes the package test.
# Needs root and Debian's archive, so it is not part of ./test:
#   sudo tests/install/fresh_root.sh /var/tmp/bookworm-fresh
# ROOT must be a new folder: a system that an earlier run installed into would hide what the
# scripts fail to install.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/checks.sh"
top=$(cd "$here/../.." && pwd)
if [ -e "$1" ]; then
  echo "FAIL: $1 already exists; name a new folder for the fresh system"
  exit 1
fi
xvfb_pid=""
leave() {
  [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }
  leave_root
}
trap leave EXIT
debian_root "$1" || exit 1

# A Russian desktop's locale, as Debian's installer leaves it for a user who chose Russian: the
# locale generated, the system's language, and each run in the session's environment. Programs
# the tests start then answer in Russian unless a test sets their locale itself.
inside apt-get update >"$root.locale.log" 2>&1 &&
  inside env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends locales \
    >>"$root.locale.log" 2>&1 ||
  { tail "$root.locale.log"; echo "FAIL: the locales package"; exit 1; }
sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' "$root/etc/locale.gen"
inside locale-gen >>"$root.locale.log" 2>&1 || { tail "$root.locale.log"; echo "FAIL: locale-gen"; exit 1; }
echo 'LANG=ru_RU.UTF-8' >"$root/etc/default/locale"
check "ru_RU.UTF-8 is generated" sh -c "chroot '$root' locale -a | grep -qx ru_RU.utf8"
desktop_locale=(LANG=ru_RU.UTF-8 LANGUAGE=ru)

mkdir "$root/root/deloplan"
git -C "$top" archive HEAD | tar -x -C "$root/root/deloplan" ||
  { echo "FAIL: git archive HEAD"; exit 1; }
# On a machine shared with others, the caller's limit on build jobs holds inside as well.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:+CMAKE_BUILD_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL}
packages() { inside dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }'; }
# A Russian desktop's locale; what installs it is not counted as the program's.
inside sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq locales' \
  >"$root.locales.log" 2>&1 || { echo "FAIL: locales (its output: $root.locales.log)"; exit 1; }
sed -i 's/^# *ru_RU.UTF-8 UTF-8/ru_RU.UTF-8 UTF-8/' "$root/etc/locale.gen"
inside locale-gen >>"$root.locales.log" 2>&1 || { echo "FAIL: locale-gen ru_RU.UTF-8"; exit 1; }
before=$(packages | wc -l)
# A display of this machine's, on a number it picks; -noreset, so that no client connects to a
# server resetting after the last one left. The root shares this machine's network, and with it
# the display's abstract socket.
coproc xvfb { exec Xvfb -displayfd 1 -noreset -nolisten tcp -screen 0 1024x768x24 2>/dev/null; }
xvfb_pid=$xvfb_PID
display=""
read -r display <&"${xvfb[0]}"
check "Xvfb gives a display" test -n "$display"
mkdir -m 0700 "$root/tmp/home"
# Three past days and one ahead, in Windows-1251, named as a Russian Windows names them.
data=$root/tmp/home/.local/share/deloplan
copied=$root.copied
mkdir -p "$data" "$copied"
for days in -400 -30 -1 20; do
  printf 'Запись от %s дней\r\n\r\n' "$days" | iconv -f UTF-8 -t WINDOWS-1251 \
    >"$copied/$(date -d "$days days" +%d.%m.%Y).day"
done
cp -p "$copied"/*.day "$data/"
question=""
answer_question() { # display: Enter on the question's box, once it shows
  local id
  for id in $(DISPLAY=":$1" xdotool search --onlyvisible --class deloplan 2>/dev/null); do
    [ "$(DISPLAY=":$1" xdotool getwindowname "$id" 2>/dev/null)" = "Записи прошедших дней" ] || continue
    DISPLAY=":$1" xdotool windowfocus --sync "$id" key Return && return 0
  done
  return 1
}
started=$(date +%s)
inside env $jobs "${desktop_locale[@]}" HOME=/tmp/home DISPLAY=":$display" sh -c 'cd /root/deloplan && timeout 1800 ./run -r' \
  >"$root.run.log" 2>&1 &
run_pid=$!
while kill -0 "$run_pid" 2>/dev/null; do
  answer_question "$display" && question=asked
  sleep 1
done
wait "$run_pid"
code=$?
echo "the first ./run -r took $(($(date +%s) - started)) s, installing and building included"
check "./run -r asked about the past days before removing any" test "$question" = asked
check "./run -r, answered, ends by itself with 0 (its output: $root.run.log)" test "$code" -eq 0
[ "$code" -eq 0 ] || tail "$root.run.log"
check "every copied day file is still there, byte for byte" diff -r "$copied" "$data"
check "the answer is stored: the clean-up is off" grep -qx '"AF"=dword:00000000' "$root/tmp/home/.config/deloplan/user.reg"
installed=$(packages)
# apt's own figures, what to fetch and what it takes on disk, in the user's language.
echo "./run -r installed $(($(wc -l <<<"$installed") - before)) packages; apt:" \
  "$(grep -hE 'Need to get|After this operation|Необходимо скачать|После данной операции' "$root.run.log" | tr '\n' ' ')"
lacks() { ! grep -qx -- "$1" <<<"$2"; } # line, text
for tool in lintian appstream xvfb xfwm4 openbox mutter kwin-x11 imagemagick clang systemd; do
  check "./run -r leaves the tests' $tool out" lacks "$tool" "$installed"
done
# Nothing missing: the set-up check of a second ./run, timed alone (the build is up to date).
inside env HOME=/tmp/home sh -c 'cd /root/deloplan && scripts/setup --program' >/dev/null 2>&1
started=$(date +%s%N)
inside env HOME=/tmp/home sh -c 'cd /root/deloplan && scripts/setup --program' >>"$root.run.log" 2>&1
echo "./run's set-up check with nothing missing: $((($(date +%s%N) - started) / 1000000)) ms"
kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=""

log=$root.test.log
inside env $jobs "${desktop_locale[@]}" HOME=/root sh -c 'cd /root/deloplan && ./test' >"$log" 2>&1
code=$?
check "./test passes (its output: $log)" test "$code" -eq 0
if [ "$code" -ne 0 ]; then
  # CTest's summary names the failed suites; without one, the set-up or the build failed.
  if grep -q "% tests passed" "$log"; then sed -n "/% tests passed/,\$p" "$log"; else tail -20 "$log"; fi
  grep -E '^ *FAIL' "$log" | head -20
fi
# README's ./package in the same clean checkout: the Release build of its own and the package,
# checked as the package test checks the one it packs.
inside env $jobs "${desktop_locale[@]}" HOME=/root sh -c 'cd /root/deloplan && ./package' >"$root.package.log" 2>&1
code=$?
check "./package builds the package (its output: $root.package.log)" test "$code" -eq 0
[ "$code" -eq 0 ] || tail -20 "$root.package.log"
inside env HOME=/root sh -c 'cd /root/deloplan && bash tests/install/test_package.sh /root/deloplan \
  /root/deloplan/build-package /root/deloplan/dist/*.deb' >"$root.package-test.log" 2>&1
code=$?
check "the package ./package built passes the package test (its output: $root.package-test.log)" test "$code" -eq 0
[ "$code" -eq 0 ] || grep -E '^FAIL' "$root.package-test.log"
# Whatever a test starts (a display server, a window manager, a session bus) it ends.
in_root() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$(realpath "$root")" ] && echo "${p#/proc/} $(tr '\0' ' ' <"$p/cmdline")"
  done
}
left=$(in_root)
check "./test leaves no process behind${left:+: $left}" test -z "$left"

finish
