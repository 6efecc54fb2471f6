#!/usr/bin/env bash
# Installs the Debian packages that are missing, and nothing else; asks nothing.
# Uses sudo when not run as root.
#   scripts/install-deps.sh run      what building and running the two programs needs
#   scripts/install-deps.sh windows  what building them for Windows and packing them needs
#   scripts/install-deps.sh package  what building the Debian package needs
#   scripts/install-deps.sh bench    what the benchmarks need
#   scripts/install-deps.sh test     all of these, and what every test and check needs
#   scripts/install-deps.sh release  what making a chroot of another release needs
# The names are Debian 12's, 13's and testing's alike, but for those the table below
# gives per release.
set -euo pipefail
cd "$(dirname "$0")/.."
set_of=${1:-test}

# The release this machine runs, by its code name.
# shellcheck source=/dev/null
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")

# The packages whose names differ between releases, or that a release lacks: each
# release's own in one place. Testing carried neither Wine nor hyperfine when last
# tried (2027-01-05): there the Windows suites and the hyperfine rows cannot run.
case "$release" in
bookworm | trixie) wine_packages=(wine64) hyperfine=(hyperfine) ;;
*) wine_packages=() hyperfine=() ;;
esac

# Building the programs, and what they need at run time: the X11 platform plugin, and
# the fonts the windows are laid out in (the package depends on the same two).
run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev libxkbcommon-dev libxcb1-dev libfontconfig-dev libicu-dev
    fonts-lato fonts-liberation2
)

# Every font the reference pictures were drawn with, by the package that holds it, as
# the pictures' manifest names them: without one of them Qt draws in another font and
# the pictures cannot be compared.
mapfile -t picture_fonts < <(sed -n 's/^.* from \([a-z0-9.+-]*\)$/\1/p' "tests/reference/$release/fonts.txt" 2>/dev/null)

# Building for Windows: Debian's source of Qt (fetched and unpacked by apt and dpkg),
# MinGW-w64 in its posix thread model, the Unicode data the Windows side reads, the
# fonts it ships, and the zip and NSIS packers. The host's Qt tools (moc, rcc) come
# with the run packages.
windows_packages=(
    cmake ninja-build qt6-base-dev dpkg-dev xz-utils
    binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix
    unicode-data fonts-lato fonts-liberation2 fontconfig zip nsis
)

# The tests, benchmarks and checks: X servers and the window managers the windows are
# tried under (none brings a font but the pictures' own), Debian's Qt colour schemes
# (qt6ct), the accessibility bus, the desktop files' validators, the Debian package's
# tools, the scripts' checker, the fuzzer's compiler, and Wine for the Windows suite.
test_packages=(
    "${picture_fonts[@]}"
    libbenchmark-dev "${hyperfine[@]}" time
    clang libclang-rt-dev clang-format valgrind
    xvfb xauth xdotool x11-utils wmctrl openbox xfwm4 fluxbox icewm weston qt6-wayland qt6ct
    desktop-file-utils appstream appstream-compose lintian dpkg-dev file shellcheck
    dbus-daemon dbus-bin at-spi2-core
    "${wine_packages[@]}"
)

# Installed without the packages they recommend, which bring other fonts (the
# reference pictures are drawn in the ones above) and whole desktops: the screen
# reader the accessibility suite listens to, and the KDE (with its title bars, on X11
# and Wayland) and GNOME window managers.
bare_packages=(orca speech-dispatcher python3-speechd kwin-x11 kwin-style-breeze kwin-wayland mutter)

# The Debian package: cpack's DEB generator with dpkg-shlibdeps, which works out the
# library dependencies.
package_packages=(dpkg-dev file)

# The benchmarks: Google Benchmark and hyperfine, and the windows' rows on Xvfb, on a
# session bus, bare and under openbox.
# The windows' rows click through XTest and watch the X server's damage.
bench_packages=(libbenchmark-dev "${hyperfine[@]}" time xvfb xauth openbox dbus-daemon dbus-bin at-spi2-core
    libxcb-xtest0-dev libxcb-damage0-dev)

case "$set_of" in
run) wanted=("${run_packages[@]}") bare_wanted=() ;;
package) wanted=("${run_packages[@]}" "${package_packages[@]}") bare_wanted=() ;;
bench) wanted=("${run_packages[@]}" "${bench_packages[@]}") bare_wanted=() ;;
release) wanted=(mmdebstrap util-linux) bare_wanted=() ;;
windows) wanted=("${run_packages[@]}" "${windows_packages[@]}") bare_wanted=() ;;
test)
    wanted=("${run_packages[@]}" "${windows_packages[@]}" "${package_packages[@]}" "${bench_packages[@]}"
        "${test_packages[@]}")
    bare_wanted=("${bare_packages[@]}")
    ;;
*)
    echo "usage: $0 run|windows|package|bench|test|release" >&2
    exit 2
    ;;
esac

not_installed() {
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            echo "$package"
        fi
    done
}
mapfile -t missing < <(not_installed "${wanted[@]}")
mapfile -t missing_bare < <(not_installed "${bare_wanted[@]}")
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
# Another apt (an unattended upgrade, a software centre) may hold the lock for a while.
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -q)
"${apt[@]}" update
if [ ${#missing[@]} -gt 0 ]; then
    "${apt[@]}" install "${missing[@]}" </dev/null
fi
if [ ${#missing_bare[@]} -gt 0 ]; then
    "${apt[@]}" install --no-install-recommends "${missing_bare[@]}" </dev/null
fi
