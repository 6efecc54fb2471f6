#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need, when
# any is missing. Uses sudo when not run as root; asks nothing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev libxcb1-dev libfontconfig-dev libicu-dev
    libbenchmark-dev hyperfine time
    clang libclang-rt-14-dev valgrind
    fonts-lato fonts-liberation2
    xvfb xauth xdotool openbox wmctrl
    desktop-file-utils appstream appstream-compose lintian dpkg-dev file
    dbus-daemon dbus-bin at-spi2-core
    binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64-win32 g++-mingw-w64-x86-64-win32 wine64
)

# The screen reader the accessibility suite listens to, installed without the packages
# it recommends: those bring other fonts, and the reference pictures are drawn in the
# ones above.
bare_packages=(orca speech-dispatcher python3-speechd)

not_installed() {
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            echo "$package"
        fi
    done
}
mapfile -t missing < <(not_installed "${packages[@]}")
mapfile -t missing_bare < <(not_installed "${bare_packages[@]}")
[ ${#missing[@]} -eq 0 ] && [ ${#missing_bare[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]} ${missing_bare[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "Installing these needs root: run this command as root, or install sudo." >&2
        exit 1
    fi
    as_root=(sudo)
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
if [ ${#missing[@]} -gt 0 ]; then
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" </dev/null
fi
if [ ${#missing_bare[@]} -gt 0 ]; then
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "${missing_bare[@]}" </dev/null
fi
