#!/usr/bin/env bash
# Builds the Debian package from a configured build folder and checks it as Debian
# and software centres would: lintian at its most particular, an AppStream catalogue
# composed from the package's files with every program in it, no runpath, full
# hardening; then, when run as root, installs it, starts each program, removes it.
set -euo pipefail
build=${1:?usage: check-package.sh BUILD_DIR}
programs="$build/programs.txt" # "program desktop-id" per line, written by CMake

rm -f "$build"/kivra_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/kivra_*.deb)
echo "package: $deb"

# lintian says all it knows; any tag at all fails the check.
report=$(lintian --pedantic -I -E "$deb" 2>/dev/null)
if [ -n "$report" ]; then
    echo "lintian:" >&2
    echo "$report" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"

# A software centre lists only what composes into the catalogue without error.
appstreamcli compose --no-net --origin=kivra --print-report=full --result-root="$work/out" \
    "$work/root" >"$work/compose.log" 2>&1 || { cat "$work/compose.log" >&2; exit 1; }
if grep -E '^ *E: ' "$work/compose.log" >&2; then
    echo "appstreamcli compose reported errors" >&2
    exit 1
fi
catalogue=$(zcat "$(find "$work/out" -name 'kivra.xml.gz')")
while read -r program id; do
    grep -q "<id>$id</id>" <<<"$catalogue" || {
        cat "$work/compose.log" >&2
        echo "appstreamcli compose dropped $id" >&2
        exit 1
    }
    binary="$work/root/usr/bin/$program"
    # Read whole before searching: grep -q would stop reading, and with pipefail the
    # writer's broken pipe would count as a failure.
    dynamic=$(readelf -d "$binary")
    headers=$(readelf -lW "$binary")
    symbols=$(nm -D "$binary")
    if grep -qE 'R(UN)?PATH' <<<"$dynamic"; then
        echo "$program carries a runpath" >&2
        exit 1
    fi
    grep -q 'BIND_NOW' <<<"$dynamic" || { echo "$program is not linked with -z now" >&2; exit 1; }
    grep -q 'GNU_RELRO' <<<"$headers" || { echo "$program has no RELRO" >&2; exit 1; }
    grep -q '__stack_chk_fail' <<<"$symbols" || { echo "$program has no stack protector" >&2; exit 1; }
done <"$programs"
echo "lintian quiet; catalogue composed with every program; no runpath; hardened"

if [ "$(id -u)" -ne 0 ]; then
    echo "not root: skipping the install and removal of the package"
    exit 0
fi
if dpkg-query -W -f='${Status}' kivra 2>/dev/null | grep -q 'install ok installed'; then
    echo "kivra is already installed here: leaving it alone"
    exit 0
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt (an unattended upgrade, the test command's own set-up) may hold the lock.
apt=(apt-get -o DPkg::Lock::Timeout=300 -y -q)
installed() { dpkg-query -W -f='${Package} ${Status}\n' | awk '/ installed$/ { print $1 }' | sort; }
before=$(installed)
"${apt[@]}" install "$(realpath "$deb")" </dev/null
# What the package brought with it (its dependencies and recommendations) goes with it.
brought=$(comm -13 <(echo "$before") <(installed) | grep -vx kivra || true)
while read -r program id; do
    for file in /usr/bin/$program /usr/share/applications/$id.desktop \
        /usr/share/metainfo/$id.metainfo.xml /usr/share/icons/hicolor/256x256/apps/$id.png \
        /usr/share/icons/hicolor/scalable/apps/$id.svg /usr/share/man/man1/$program.1.gz; do
        [ -e "$file" ] || { echo "missing after install: $file" >&2; exit 1; }
    done
    # Started offscreen, each program must come up and keep running until stopped.
    QT_QPA_PLATFORM=offscreen timeout 3 "$program" && status=0 || status=$?
    [ "$status" -eq 124 ] || { echo "$program did not start (exit $status)" >&2; exit 1; }
done <"$programs"
# shellcheck disable=SC2086 # one package name a word
"${apt[@]}" purge kivra $brought </dev/null
while read -r program id; do
    [ ! -e "/usr/bin/$program" ] || { echo "$program is still there after removal" >&2; exit 1; }
done <"$programs"
left=$(comm -13 <(echo "$before") <(installed) | tr '\n' ' ')
[ -z "$left" ] || { echo "left installed after removal: $left" >&2; exit 1; }
echo "package installs, starts and removes cleanly"
