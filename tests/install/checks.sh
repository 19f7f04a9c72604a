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
