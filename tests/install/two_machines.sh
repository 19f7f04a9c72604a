#!/usr/bin/env bash
# Two machines, one planner, through a real file-sync engine: two Syncthing instances on the
# loopback address, each with a private home and its own data folder, share one folder. A day is
# written on the first and synced; then, with the link paused, each machine adds a record of its
# own to that day; resumed, Syncthing keeps one version under the day's name and the other as a
# conflict copy, on both sides. The agenda of either machine must show the copy's record with the
# day, marked; the join (what the day book's command runs) on one machine must leave one day
# holding every record once, and once synced, the other machine the same day and no copy.
# The copy's real name is printed: the names the tests in ./test take as fixtures.
# Needs Debian's syncthing (apt-get install syncthing), curl and jq, and a built tree (./test
# builds one); it is run by hand, not by ./test, since it takes a minute and opens ports:
#   tests/install/two_machines.sh
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
agenda=$top/build/deloplan-agenda
tool=$top/build/tests/records/dayfile_tool
for needed in syncthing curl jq; do
  command -v "$needed" >/dev/null || { echo "FAIL: $needed is missing (apt-get install $needed)"; exit 1; }
done
[ -x "$agenda" ] && [ -x "$tool" ] || { echo "FAIL: no built tree in $top/build (run ./test first)"; exit 1; }

work=$(mktemp -d)
pids=()
leave() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap leave EXIT
fail() { echo "FAIL: $*"; exit 1; }

export LC_ALL=C.UTF-8 STNODEFAULTFOLDER=1 STNOUPGRADE=1 STNORESTART=1
key=two-machines-$$
base=$((20000 + RANDOM % 20000))
day=$(date +%F)
declare -A id gui

# Each machine: its home for the program (HOME, XDG folders), Syncthing's, the data folder.
start() {
  local name=$1 port=$2
  mkdir -p "$work/$name/home" "$work/$name/syncthing" "$work/$name/data"
  syncthing generate --home="$work/$name/syncthing" >/dev/null 2>&1 || fail "syncthing generate ($name)"
  id[$name]=$(syncthing serve --home="$work/$name/syncthing" --device-id) || fail "device id ($name)"
  gui[$name]=http://127.0.0.1:$port
  HOME=$work/$name/home syncthing serve --home="$work/$name/syncthing" --no-browser \
    --gui-address="${gui[$name]}" --gui-apikey="$key" --logfile="$work/$name/syncthing.log" >/dev/null 2>&1 &
  pids+=($!)
}
api() { # machine method path [json]
  curl -sf -X "$2" -H "X-API-Key: $key" -H 'Content-Type: application/json' ${4:+-d "$4"} "${gui[$1]}/rest/$3"
}
until_true() { # seconds what command…
  local deadline=$((SECONDS + $1)) what=$2
  shift 2
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || fail "waited in vain for $what"
    sleep 0.5
  done
}
on() { # machine command… (in that machine's data folder, with its home)
  local name=$1
  shift
  (cd "$work/$name/data" && HOME=$work/$name/home XDG_CONFIG_HOME=$work/$name/home/.config \
    XDG_DATA_HOME=$work/$name/home/.local/share "$@")
}

start laptop $base
start desktop $((base + 1))
until_true 60 "both instances' REST interface" sh -c "curl -sf -H 'X-API-Key: $key' ${gui[laptop]}/rest/system/ping &&
  curl -sf -H 'X-API-Key: $key' ${gui[desktop]}/rest/system/ping"

# Loopback only: no discovery, relays, port mapping or reports; each knows the other's address.
configure() {
  local name=$1 other=$2 port=$3 other_port=$4
  api "$name" PATCH config/options "{\"listenAddresses\":[\"tcp://127.0.0.1:$port\"],
    \"globalAnnounceEnabled\":false,\"localAnnounceEnabled\":false,\"relaysEnabled\":false,
    \"natEnabled\":false,\"urAccepted\":-1,\"crashReportingEnabled\":false,\"autoUpgradeIntervalH\":0}" ||
    fail "options ($name)"
  api "$name" POST config/devices "{\"deviceID\":\"${id[$other]}\",\"name\":\"$other\",
    \"addresses\":[\"tcp://127.0.0.1:$other_port\"]}" || fail "device ($name)"
  api "$name" POST config/folders "{\"id\":\"deloplan\",\"label\":\"Делоплан\",\"path\":\"$work/$name/data\",
    \"fsWatcherEnabled\":false,\"rescanIntervalS\":3600,
    \"devices\":[{\"deviceID\":\"${id[$name]}\"},{\"deviceID\":\"${id[$other]}\"}]}" || fail "folder ($name)"
}
configure laptop desktop $((base + 2)) $((base + 3))
configure desktop laptop $((base + 3)) $((base + 2))
connected() { api "$1" GET system/connections | jq -e ".connections[\"${id[$2]}\"].connected" | grep -qx true; }
until_true 60 "the two instances to connect" connected laptop desktop

day_file=$(on laptop "$tool" name "$day")
scan() { api "$1" POST "db/scan?folder=deloplan" >/dev/null || fail "scan ($1)"; }
in_sync() { # machine other: the other has all the machine has
  [ "$(api "$1" GET "db/completion?folder=deloplan&device=${id[$2]}" | jq -r '.completion')" = 100 ] &&
    [ "$(api "$1" GET "db/status?folder=deloplan" | jq -r '.state')" = idle ] &&
    [ "$(api "$2" GET "db/status?folder=deloplan" | jq -r '.state')" = idle ]
}
same_files() {
  [ "$(cd "$work/laptop/data" && ls | sort | xargs -d '\n' md5sum)" = \
    "$(cd "$work/desktop/data" && ls | sort | xargs -d '\n' md5sum)" ]
}

on laptop "$agenda" --add "$day" "Общая запись, написана до разрыва" >/dev/null || fail "the first record"
scan laptop
until_true 60 "the day to reach the desktop" test -f "$work/desktop/data/$day_file"

# The link goes down; each machine adds its own record to the day.
api laptop POST "system/pause?device=${id[desktop]}" >/dev/null || fail "pause"
api desktop POST "system/pause?device=${id[laptop]}" >/dev/null || fail "pause"
on laptop "$agenda" --add "$day" "Запись с ноутбука" >/dev/null || fail "the laptop's record"
sleep 1.1 # the two versions' times apart, so that Syncthing picks a winner as it does in life
on desktop "$agenda" --add "$day" "Запись с настольного" >/dev/null || fail "the desktop's record"
scan laptop
scan desktop
api laptop POST "system/resume?device=${id[desktop]}" >/dev/null || fail "resume"
api desktop POST "system/resume?device=${id[laptop]}" >/dev/null || fail "resume"
until_true 60 "the two instances to connect again" connected laptop desktop
copy_on_both() {
  scan laptop && scan desktop &&
    ls "$work/laptop/data" | grep -q 'sync-conflict' && ls "$work/desktop/data" | grep -q 'sync-conflict' &&
    in_sync laptop desktop && in_sync desktop laptop && same_files
}
until_true 120 "a conflict copy on both machines" copy_on_both
copy=$(ls "$work/laptop/data" | grep 'sync-conflict')
echo "Syncthing $(syncthing --version | cut -d' ' -f2) named the conflict copy: $copy"
[ "$(ls "$work/laptop/data" | grep -c 'sync-conflict')" = 1 ] || fail "more than one copy: $(ls "$work/laptop/data")"

# Before the join: each machine's agenda shows the other's record, marked as the copy's.
for name in laptop desktop; do
  shown=$(on "$name" "$agenda" --agenda 1) || fail "the agenda ($name)"
  for record in "Общая запись, написана до разрыва" "Запись с ноутбука" "Запись с настольного"; do
    [ "$(grep -cx "$record" <<<"$shown")" = 1 ] || fail "the agenda of the $name shows «$record» not once:
$shown"
  done
  grep -q '^Из копий с другого компьютера' <<<"$shown" || fail "the agenda of the $name marks no copy:
$shown"
done
echo "The desktop's agenda before the join:"
sed 's/^/    /' <<<"$shown"

# The join on the laptop, then the sync: one day, every record once, no copy, on both.
joined=$(on laptop "$tool" join "$day") || fail "the join: $joined"
grep -qx "added 1" <<<"$joined" || fail "the join added other than one record: $joined"
scan laptop
until_true 120 "the joined day on the desktop" sh -c "! ls '$work/desktop/data' | grep -q sync-conflict &&
  cmp -s '$work/laptop/data/$day_file' '$work/desktop/data/$day_file'"
for name in laptop desktop; do
  ls "$work/$name/data" | grep -q 'sync-conflict' && fail "a copy left on the $name"
  text=$(iconv -f WINDOWS-1251 -t UTF-8 "$work/$name/data/$day_file" | tr -d '\r')
  for record in "Общая запись, написана до разрыва" "Запись с ноутбука" "Запись с настольного"; do
    [ "$(grep -cx "$record" <<<"$text")" = 1 ] || fail "the $name's day holds «$record» not once:
$text"
  done
  grep -q 'копий' <<<"$(on "$name" "$agenda" --agenda 1)" && fail "the $name's agenda still shows a copy"
done
echo "PASS: one day with every record once on both machines"
