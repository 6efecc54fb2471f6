#!/usr/bin/env bash
# Builds the Debian package from a configured build folder, checks it with
# lintian, and, when run as root, installs it with apt-get and removes it again.
set -euo pipefail
build=${1:?usage: check-package.sh BUILD_DIR}

rm -f "$build"/kivra_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/kivra_*.deb)
echo "package: $deb"
lintian --fail-on error "$deb"

if [ "$(id -u)" -ne 0 ]; then
    echo "not root: skipping the install and removal of the package"
    exit 0
fi
if dpkg-query -W -f='${Status}' kivra 2>/dev/null | grep -q 'install ok installed'; then
    echo "kivra is already installed here: leaving it alone"
    exit 0
fi
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -q "$(realpath "$deb")" </dev/null
for file in /usr/bin/kivra-tools /usr/bin/kivra-checker \
    /usr/share/applications/org.example.kivra.tools.desktop \
    /usr/share/applications/org.example.kivra.checker.desktop \
    /usr/share/metainfo/org.example.kivra.tools.metainfo.xml \
    /usr/share/icons/hicolor/32x32/apps/org.example.kivra.tools.png \
    /usr/share/icons/hicolor/16x16/apps/org.example.kivra.checker.png; do
    [ -e "$file" ] || { echo "missing after install: $file" >&2; exit 1; }
done
# Started offscreen, each program must come up and keep running until stopped.
for program in kivra-tools kivra-checker; do
    QT_QPA_PLATFORM=offscreen timeout 3 "$program" && status=0 || status=$?
    [ "$status" -eq 124 ] || { echo "$program did not start (exit $status)" >&2; exit 1; }
done
apt-get remove -y -q kivra </dev/null
if [ -e /usr/bin/kivra-tools ] || [ -e /usr/bin/kivra-checker ]; then
    echo "the programs are still there after removal" >&2
    exit 1
fi
echo "package installs, starts and removes cleanly"
