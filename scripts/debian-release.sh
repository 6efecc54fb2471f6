#!/usr/bin/env bash
# Runs a command of ./kivra-dev on another Debian release: in a minbase chroot of that
# release made from Debian's archive, with the packages the command's own set-up
# installs there, as on a fresh machine. The chroot is made once and kept in the cache
# under a name drawn from the package lists; a change of them makes a new one. The
# command runs in a PID and mount namespace of its own, on this work tree (mounted at
# /kivra), building into build-<release>/ so that this machine's builds stay apart.
#   scripts/debian-release.sh RELEASE COMMAND [ARGS...]   ./kivra-dev COMMAND there
#   scripts/debian-release.sh RELEASE --run PROGRAM [ARGS...]   any program there, in /kivra
#   RELEASE: trixie (Debian 13) or forky (testing)
# KIVRA_CACHE names the cache (default: ~/.cache/kivra), KIVRA_MIRROR the archive
# (default: the one this machine's apt uses for Debian).
set -euo pipefail
cd "$(dirname "$0")/.."
release=${1:?usage: $0 trixie|forky COMMAND [ARGS...]}
shift
[ $# -gt 0 ] || { echo "usage: $0 trixie|forky COMMAND [ARGS...]" >&2; exit 2; }

# The releases this script knows, with the archive suites each one takes its
# packages from: a release's own updates and security fixes where it has them.
# Testing's Release file is valid for a week: a mirror that lags behind (as a
# snapshot does) serves one past its date, which says nothing of its packages, whose
# checksums the signature still covers.
apt_options=()
case "$release" in
trixie) suites=("trixie main" "trixie-updates main") security="trixie-security main" ;;
forky) suites=("forky main") security='' apt_options=(--aptopt='Acquire::Check-Valid-Until "false"') ;;
*)
    echo "$0: no such release \"$release\": trixie (Debian 13) or forky (testing)" >&2
    exit 2
    ;;
esac

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "$0: making a chroot needs root, or sudo" >&2; exit 1; }
    as_root=(sudo)
fi
for tool in mmdebstrap unshare; do
    command -v "$tool" >/dev/null || scripts/install-deps.sh release
done

# The archive: this machine's own Debian mirror, so that nothing else is reached.
mirror=${KIVRA_MIRROR:-$({ cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null || true; } |
    sed -n 's|^\(URIs:\|deb\) *\(http[^ ]*/debian\)/* .*$|\2|p; s|^URIs: *\(http[^ ]*/debian\)/*$|\1|p' | head -n 1)}
mirror=${mirror:-http://deb.debian.org/debian}
sources=()
for suite in "${suites[@]}"; do sources+=("deb $mirror $suite"); done
[ -n "$security" ] && sources+=("deb ${mirror%/debian}/debian-security $security")

# What the command installs there decides what the chroot holds: its name changes
# with the package lists (and this script), so a changed set makes a new chroot.
set_of="test"
case "$1" in run | run-*) set_of=run ;; windows | package | bench) set_of=$1 ;; esac
key=$( (cat scripts/install-deps.sh "$0"; sed -n 's/.* from //p' tests/reference/*/fonts.txt | sort -u
    printf '%s\n' "${sources[@]}") |
    sha256sum | cut -c1-12)
cache=${KIVRA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kivra}
root=$cache/debian-$release-$set_of-$key

# Inside: a PID namespace of its own (nothing it starts outlives it, and nothing of
# this machine's shows in its /proc), a mount namespace that drops every mount with
# it, the work tree, and a cache of its own kept beside the chroot.
home=$cache/debian-$release-home
inside() { # <command...>
    mkdir -p "$home"
    # shellcheck disable=SC2016 # the script is the inner shell's, its variables its own
    "${as_root[@]}" unshare --pid --fork --mount --propagation private -- bash -euo pipefail -c '
        root=$1 tree=$2 home=$3 release=$4
        shift 4
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
        mount -t tmpfs tmpfs "$root/run"
        mount --bind /sys "$root/sys"
        mount --bind /etc/resolv.conf "$root/etc/resolv.conf"
        mount --bind "$tree" "$root/kivra"
        mkdir -p "$root/root/.cache/kivra"
        mount --bind "$home" "$root/root/.cache/kivra"
        exec chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" \
            KIVRA_LOTTERY_HOST="${KIVRA_LOTTERY_HOST:-}" KIVRA_FUZZ_SECONDS="${KIVRA_FUZZ_SECONDS:-}" \
            KIVRA_PASSES="${KIVRA_PASSES:-}" KIVRA_RELEASES="${KIVRA_RELEASES:-}" \
            KIVRA_BUILD_PREFIX="build-$release/" "$@"
    ' kivra "$root" "$PWD" "$home" "$release" "$@"
}

# A run holds its chroot's lock shared, the one making it holds it alone, and an
# older chroot goes only when no run holds its lock: two work trees of other package
# sets can use the cache at once.
mkdir -p "$cache"
exec {lock}>"$root.lock"
if [ ! -f "$root/.made" ]; then
    flock -x "$lock"
fi
if [ ! -f "$root/.made" ]; then
    echo "Making a minbase $release in $root (once for this package set)" >&2
    "${as_root[@]}" rm -rf "$root" "$root.partial"
    "${as_root[@]}" mmdebstrap --variant=minbase --include=ca-certificates,git --quiet "${apt_options[@]}" \
        "$release" "$root.partial" "${sources[@]}"
    "${as_root[@]}" mkdir -p "$root.partial/kivra"
    "${as_root[@]}" mv "$root.partial" "$root"
    # The command's own set-up, as a user of that release would have it.
    inside /kivra/scripts/install-deps.sh "$set_of"
    "${as_root[@]}" touch "$root/.made"
    # Chroots of older package sets of this release go, unless a run holds one.
    for old in "$cache/debian-$release-$set_of"-*; do
        if [ ! -d "$old" ] || [ "$old" = "$root" ] || [[ "$old" == *.partial ]]; then continue; fi
        exec {old_lock}>"$old.lock"
        if flock -n -x "$old_lock"; then "${as_root[@]}" rm -rf "$old"; fi
        exec {old_lock}>&-
    done
fi
flock -s "$lock"
if [ "$1" = --run ]; then
    shift
    inside bash -c 'cd /kivra && exec "$@"' run "$@"
else
    inside /kivra/kivra-dev "$@"
fi
