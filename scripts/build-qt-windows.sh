#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (qtbase: Core, Gui, Widgets, Test and the windows
# platform plugin) from Debian's own source of the Qt the Linux build uses, with
# Debian's MinGW-w64, and keeps it in a cache folder named by Qt's version and these
# options: a second call finds it there and builds nothing. Prints the folder on
# standard output, and what it does on standard error.
#   scripts/build-qt-windows.sh
# KIVRA_CACHE names the cache (default: ~/.cache/kivra); KIVRA_JOBS the jobs to build with.
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD

package=qt6-base
# The same Qt as the Linux build's, to the Debian revision.
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
# The sources this script has been checked with, by the SHA-256 of their .dsc: what
# apt fetches is checked against the archive's signature, and then against this list.
declare -A known_dsc=(
    [6.4.2+dfsg-10]=1b4b5c8610a553d4211fa81e268b1a3b0a6339ae5444fdb7e60d7616da651970   # Debian 12
    [6.8.2+dfsg-9+deb13u2]=fd3d4e1ad5bb96dbdaf212f9edabf4dfc08b4f39b321e9325e9b5ab83826f1f8 # Debian 13
)

# Only what the programs and their tests load; the libraries Qt brings its own copy
# of, so that nothing of the build machine's is found (pkg-config looks nowhere).
options=(
    -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_pkg_config=OFF
    -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=ON
    -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_glib=OFF -DFEATURE_fontconfig=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
    # Debian's source drops wintab.h, which tablet input needs.
    -DFEATURE_tabletevent=OFF
    # The windows platform plugin of 6.4 needs OpenGL; dynamic loads it only if asked.
    -DINPUT_opengl=dynamic
)
compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n 1)
key=$(printf '%s\n' "$version" "$compiler" "${options[@]}" "$(cat cmake/mingw-w64-x86_64.cmake)" |
    sha256sum | cut -c1-12)
cache=${KIVRA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kivra}
prefix=$cache/qt-windows-${version//[^A-Za-z0-9.]/_}-$key
if [ -f "$prefix/.built" ]; then
    echo "$prefix"
    exit 0
fi

if [ -z "${known_dsc[$version]:-}" ]; then
    echo "$0: $package $version is not among the sources this script was checked with" \
        "(${!known_dsc[*]}): add its .dsc's SHA-256 to known_dsc once it has been checked" >&2
    exit 1
fi

work=$cache/qt-windows-work
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources"
# A private apt state with the archive's source entries beside the machine's own
# binary ones: the system's apt configuration stays as it was.
for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] || continue
    sed -n '/^Types:.*deb/ { s/^Types:.*/Types: deb-src/; p; d }; p' "$sources" >"$work/apt/sources/$(basename "$sources")"
done
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$work/apt/sources/list.list"
fi
apt=(apt-get -q -o Dir::State="$work/apt" -o Dir::State::Lists="$work/apt/lists"
    -o Dir::Cache="$work/apt/cache" -o Dir::Etc::SourceList=/dev/null
    -o Dir::Etc::SourceParts="$work/apt/sources" -o Debug::NoLocking=1
    -o APT::Sandbox::User=root)
echo "Fetching $package $version from Debian's archive" >&2
"${apt[@]}" update >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; exit 1; }
(cd "$work" && "${apt[@]}" source --download-only "$package=$version") >>"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; exit 1; }
dsc=$work/${package}_${version#*:}.dsc
echo "${known_dsc[$version]}  $dsc" | sha256sum --quiet -c - ||
    { echo "$0: $dsc is not the one this script was checked with" >&2; exit 1; }
# Every file the .dsc names, by its SHA-256.
(cd "$work" && sed -n '/^Checksums-Sha256:/,/^[^ ]/ s/^ \([0-9a-f]\{64\}\) [0-9]* \(.*\)$/\1  \2/p' "$dsc" |
    sha256sum --quiet -c -)
dpkg-source --no-check -x "$dsc" "$work/src" >>"$work/apt.log" 2>&1

jobs=${KIVRA_JOBS:-$(nproc)}
echo "Building Qt for Windows in $work/build on $jobs cores, into $prefix" >&2
start=$(date +%s)
cmake -S "$work/src" -B "$work/build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$project/cmake/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$work/configure.log" 2>&1 ||
    { tail -n 60 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 ||
    { grep -B5 -A20 -m3 'error' "$work/build.log" | head -n 80 >&2; exit 1; }
cmake --install "$work/build" >"$work/install.log" 2>&1
echo "Qt for Windows built in $(($(date +%s) - start)) s" >&2
touch "$prefix/.built"
rm -rf "$work"
echo "$prefix"
