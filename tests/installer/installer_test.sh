#!/usr/bin/env bash
# The installer under Wine: a silent per-user install with its uninstall entry, the installed
# exe starts and keeps running, an install over a running Kelvo gives up, an upgrade keeps the
# user's files, a silent uninstall removes what was installed and keeps the user's model file.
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

# The uninstall entry as Apps & features shows it.
version=$(sed -n 's/^project(Kelvo VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
entry() {
  wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvo' /v "$1" 2>/dev/null |
    tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}
[ "$(entry DisplayVersion)" = "$version" ] || fail "DisplayVersion is '$(entry DisplayVersion)', not $version"
[ "$(entry Publisher)" = "Kelvo" ] || fail "Publisher is '$(entry Publisher)'"
case "$(entry DisplayIcon)" in
  *'\kelvo.exe,0') ;;
  *) fail "DisplayIcon is '$(entry DisplayIcon)'" ;;
esac
size=$(entry EstimatedSize)
[ $((size)) -gt 100 ] || fail "EstimatedSize is '$size'"

# It starts and keeps running until it is stopped (a crash would end it at once). While it
# runs, an install gives up (a silent one cannot ask the user to close it) and leaves it alone.
(cd "$programs" && exec timeout 40 wine kelvo.exe) &
kelvo=$!
sleep 12
kill -0 "$kelvo" 2>/dev/null || fail "the installed kelvo.exe ended instead of running"
set +e
timeout 120 wine "$root/build/kelvo-setup.exe" /S
status=$?
set -e
[ "$status" -ne 0 ] || fail "the installer replaced a running kelvo.exe"
kill -0 "$kelvo" 2>/dev/null || fail "kelvo.exe ended during the refused install"
timeout 60 wineserver -k || true
wait "$kelvo" 2>/dev/null || true

# An upgrade replaces the program and keeps the user's model and exported drawings.
printf 'a model of the user\r\n' >"$programs/kelvo.csv"
printf 'an export\r\n' >"$programs/261216093000.dxf"
printf 'an older program' >"$programs/kelvo.exe"
timeout 120 wine "$root/build/kelvo-setup.exe" /S
cmp -s "$programs/kelvo.exe" "$root/build/windows-app/src/kelvo.exe" || fail "the upgrade did not replace kelvo.exe"
[ "$(cat "$programs/kelvo.csv")" = $'a model of the user\r' ] || fail "the upgrade changed kelvo.csv"
[ -f "$programs/261216093000.dxf" ] || fail "the upgrade removed an exported drawing"

timeout 120 wine "$programs/uninstall.exe" /S
for _ in $(seq 1 60); do  # the uninstaller finishes from a copy of itself
  [ -f "$programs/uninstall.exe" ] || break
  sleep 0.5
done
[ ! -f "$programs/kelvo.exe" ] || fail "kelvo.exe is still there after the uninstall"
[ ! -f "$programs/uninstall.exe" ] || fail "the uninstaller is still there"
[ ! -e "$menu/立面図を作成する.lnk" ] || fail "the Start-menu entry is still there"
[ -f "$programs/kelvo.csv" ] || fail "the uninstall removed the user's model file"
echo "installer test: install, uninstall entry, refusal while running, upgrade and uninstall passed"
