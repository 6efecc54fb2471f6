#!/usr/bin/env bash
# The link's host as configuration takes it: a bare host name within DNS's lengths,
# anything else refused with one message and not kept in the folder's cache, so the
# next configure of the folder starts from the default.
#   tests/host-setting.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source=$1 work=$2
rm -rf "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
configure() { cmake -S "$source" -B "$work" -DKIVRA_BUILD_TESTS=OFF -DKIVRA_BUILD_BENCHMARKS=OFF "$@" 2>&1; }
repeat() { printf "%${2}s" '' | tr ' ' "$1"; }
cached() { sed -n 's/^KIVRA_LOTTERY_HOST:STRING=//p' "$work/CMakeCache.txt"; }

label63=$(repeat a 63)
for refused in 'a/b' 'x;touch /tmp/y' '-a.com' 'a b.com' 'a_b.com' 'a.-b.com' 'a..com' "$(repeat a 64).com" \
    "$label63.$label63.$label63.$(repeat b 62)"; do
    out=$(configure -DKIVRA_LOTTERY_HOST="$refused") && fail "took '$refused'"
    grep -q "KIVRA_LOTTERY_HOST must be a bare host name" <<<"$out" || fail "no clear message for '$refused'"
    [ -z "$(cached)" ] || fail "'$refused' was kept in the cache"
done
for taken in "$label63.com" "$label63.$label63.$label63.$(repeat b 61)" example.org; do
    configure -DKIVRA_LOTTERY_HOST="$taken" >/dev/null || fail "refused '$taken'"
    [ "$(cached)" = "$taken" ] || fail "'$taken' not the host built with"
done
# Given no host, a folder configured with another goes back to the default.
configure -UKIVRA_LOTTERY_HOST >/dev/null
[ "$(cached)" = nationallottery.co.za ] || fail "the default is not back: '$(cached)'"
rm -rf "$work"
echo "1 passed, 0 failed"
