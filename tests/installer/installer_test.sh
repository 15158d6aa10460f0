#!/usr/bin/env bash
# The installer under Wine: a silent per-user install, the installed exe starts and keeps
# running, a silent uninstall removes what was installed and keeps the user's model file.
# Needs WINEPREFIX (a prepared prefix) and a display (run under xvfb-run).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
: "${WINEPREFIX:?}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
fail() { echo "installer test: $*" >&2; exit 1; }

"$root/scripts/installer" >/dev/null
user=$(whoami)
programs="$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Kelvo"
menu="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kelvo"

timeout 120 wine "$root/build/kelvo-setup.exe" /S
[ -f "$programs/kelvo.exe" ] || fail "kelvo.exe was not installed into $programs"
[ -f "$programs/uninstall.exe" ] || fail "no uninstaller"
[ -f "$menu/立面図を作成する.lnk" ] || fail "no Start-menu entry"

# It starts and keeps running until it is stopped (a crash would end it at once).
set +e
(cd "$programs" && timeout 15 wine kelvo.exe)
status=$?
set -e
[ "$status" -eq 124 ] || fail "the installed kelvo.exe ended with $status instead of running"
timeout 60 wineserver -k || true

printf 'a model of the user\r\n' >"$programs/kelvo.csv"
timeout 120 wine "$programs/uninstall.exe" /S
for _ in $(seq 1 60); do  # the uninstaller finishes from a copy of itself
  [ -f "$programs/uninstall.exe" ] || break
  sleep 0.5
done
[ ! -f "$programs/kelvo.exe" ] || fail "kelvo.exe is still there after the uninstall"
[ ! -f "$programs/uninstall.exe" ] || fail "the uninstaller is still there"
[ ! -e "$menu/立面図を作成する.lnk" ] || fail "the Start-menu entry is still there"
[ -f "$programs/kelvo.csv" ] || fail "the uninstall removed the user's model file"
echo "installer test: install, start and uninstall passed"
