# shellcheck shell=bash
# Shared by the install, autostart and package tests: a counted check and its closing line.
#   . checks.sh; check "what it shows" command...; finish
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
finish() {
  echo "$passed passed, $failed failed"
  test "$failed" -eq 0
}
# No file under the tree names the folder: what is installed must not depend on the build.
names_no_folder() { # tree folder
  ! grep -rlF -- "$2" "$1"
}

# A minimal Debian 12 to run commands in, for the fresh-system runs (root only). A ROOT that
# already holds a system is reused; a new one is made with debootstrap from DEBIAN_MIRROR (by
# default the archive apt's sources name). Call leave_root when done: it unmounts what this
# mounted (a trap on EXIT set before the call catches a failed one too).
debian_root() { # root
  root=$1
  local mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
  if [ ! -x "$root/usr/bin/apt-get" ]; then
    mkdir -p "$root"
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
      { tail "$root.debootstrap.log"; echo "FAIL: debootstrap"; return 1; }
  fi
  # The program reads /proc/self/exe to find its help; apt wants /dev/null and a terminal.
  local fs
  for fs in proc dev; do
    mountpoint -q "$root/$fs" || mount --rbind "/$fs" "$root/$fs" || { echo "FAIL: mount /$fs"; return 1; }
    # A recursive unmount must not reach through into the host's own mounts below /dev.
    mount --make-rslave "$root/$fs"
  done
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}
leave_root() {
  [ -n "${root:-}" ] || return 0
  local fs
  for fs in proc dev; do
    ! mountpoint -q "$root/$fs" || umount -R "$root/$fs"
  done
}
# A command in the root, with nothing of the caller's environment but what it names.
inside() {
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
