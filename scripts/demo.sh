#!/usr/bin/env bash
# The main job: builds everything, registers TAVOWinHook.dll with regsvr32 in a private
# Wine prefix, and plays the shell for three folder operations on a sample drive D:
# (a copy between two drive folders, a delete of a drive folder and a move), with the
# test sync host serving the pipe. Prints the answers and the requests the host got,
# then unregisters the DLL. BUILD_DIR picks another build folder (default: build).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$here/build}"

BUILD_DIR="$build" bash "$here/scripts/build.sh"

out="$build/out"
export WINEPREFIX="$build/demo-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
if [ ! -f "$WINEPREFIX/.made" ]; then
  echo "demo: making the Wine prefix $WINEPREFIX (once)"
  wineboot -i
  wineserver -w
  touch "$WINEPREFIX/.made"
fi

sample=$(mktemp -d "${TMPDIR:-/tmp}/tavo-demo-drive.XXXXXX")
host_pid=
cleanup() {
  set +e
  [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null
  wineserver -k 2>/dev/null
  rm -f "$WINEPREFIX/dosdevices/d:"
  rm -rf "$sample"
}
trap cleanup EXIT

cd "$out"
win_out=$(winepath -w "$out")
dll="$win_out\\TAVOWinHook.dll"

echo "== register: regsvr32 $dll"
wine regsvr32 /s "$dll"
wine reg query 'HKCR\Directory\shellex\CopyHookHandlers' /s /reg:32 | sed -n '/TAVO/,/REG_SZ/p'

# "InstallDir" names the folder of the resource libraries (with a trailing backslash).
reg_file="$sample/installdir.reg"
printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tandrel\\Tandrel Telorand]\r\n"InstallDir"="%s\\\\"\r\n' \
  "${win_out//\\/\\\\}" > "$reg_file"
wine reg import "$(winepath -w "$reg_file")" 2>/dev/null

# The sample drive: two folders with their identities in marker files.
mkdir -p "$sample/drive/Projects" "$sample/drive/Archive"
printf 'folder-projects-0001' > "$sample/drive/Projects/.tandrel-drive-folder-id"
printf 'folder-archive-0002' > "$sample/drive/Archive/.tandrel-drive-folder-id"
ln -sfn "$sample/drive" "$WINEPREFIX/dosdevices/d:"

# The test sync host: ends by itself after the two requests the hook will send.
record="$sample/requests.txt"
: > "$record"
wine testsynchost.exe --record "$(winepath -w "$record")" --count 2 &
host_pid=$!
for _ in $(seq 100); do grep -q '^start' "$record" && break; sleep 0.2; done
grep -q '^start' "$record" || { echo "demo: the test sync host did not start" >&2; exit 1; }

probe() {
  echo "== shell: $*"
  set +e
  wine shellprobe.exe "$@"
  echo "   (answer $?)"
  set -e
}
probe copy 'D:\Projects' 'D:\Archive\Projects'
probe delete 'D:\Projects'
probe move 'D:\Projects' 'D:\Archive\Projects'

for _ in $(seq 50); do kill -0 "$host_pid" 2>/dev/null || break; sleep 0.2; done
echo "== requests the sync host received"
grep '^request' "$record" | sed -E 's/.*(command=[^ ]+) (first="[^"]*") (second="[^"]*") (operation="[^"]*").*/   \1 \2 \3 \4/'

echo "== unregister"
wine regsvr32 /s /u "$dll"
wine reg delete 'HKCU\Software\Tandrel\Tandrel Telorand' /v InstallDir /f >/dev/null 2>&1
if wine reg query 'HKCR\Directory\shellex\CopyHookHandlers\TAVODriveCopyHookHandler' /reg:32 >/dev/null 2>&1; then
  echo "demo: the copy-hook key is still registered" >&2
  exit 1
fi
echo "   the copy-hook key is gone"
