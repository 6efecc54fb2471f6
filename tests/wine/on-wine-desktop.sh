#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on a Windows desktop as Wine makes one: an X server of its own,
# openbox without key bindings of its own (Alt+Space then reaches a Windows program's
# system menu, as on Windows), and a Wine prefix of the suite's own, made quietly
# once. In it only the suite's settings differ from Wine's: the handler of https://
# addresses is a recorder, and the caret does not blink, so a picture can be read at
# any moment. WINEPREFIX names the prefix for the command; KIVRA_FONTLESS_PREFIX a
# second one, beside it, that sees none of the machine's fonts under the fontconfig
# setting KIVRA_FONTLESS_CONFIG names, as a Windows without the windows' own fonts.
#   tests/wine/on-wine-desktop.sh <prefix> <recorder.exe> COMMAND [ARGUMENTS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ] || [ -z "${KIVRA_WINE_DESKTOP:-}" ]; then
    KIVRA_WINE_DESKTOP=1 exec "$here/../on-x-server.sh" "$0" "$@"
fi
prefix=$1 recorder=$2
shift 2
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=$("$here/../../scripts/wine-loader.sh")
export KIVRA_WINE=$wine

config=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; WINEPREFIX=$prefix-fontless wineserver -k 2>/dev/null || true; kill "$wm" 2>/dev/null || true; rm -rf "$config"' EXIT
sed -e 's|<keyboard>.*</keyboard>||' -e '/<keyboard>/,/<\/keyboard>/d' /etc/xdg/openbox/rc.xml >"$config/rc.xml"
openbox --config-file "$config/rc.xml" >/dev/null 2>&1 &
wm=$!
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

make_prefix() { # <prefix>
    [ -f "$1/system.reg" ] && return 0
    echo "Making the Wine prefix $1 (once)"
    mkdir -p "$1"
    # Wine says a great deal while it makes a prefix, none of it about the suite.
    WINEPREFIX=$1 "$wine" wineboot --init >/dev/null 2>&1 </dev/null
    WINEPREFIX=$1 wineserver -w
}
export KIVRA_FONTLESS_PREFIX=$prefix-fontless KIVRA_FONTLESS_CONFIG=$prefix-fontless.conf
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$prefix-fontless.cache" \
    >"$KIVRA_FONTLESS_CONFIG"
make_prefix "$prefix"
FONTCONFIG_FILE=$KIVRA_FONTLESS_CONFIG make_prefix "$KIVRA_FONTLESS_PREFIX"
cp "$recorder" "$prefix/drive_c/kivra-recorder.exe"
"$wine" reg add 'HKCR\https\shell\open\command' /ve /d '"C:\kivra-recorder.exe" "%1"' /f >/dev/null 2>&1
"$wine" reg add 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /d -1 /f >/dev/null 2>&1
"$@"
