# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# A session with Orca, for scripts that listen to it (tests/orca.sh, bench/orca-timings.sh):
# its own home and runtime folders, a window manager, Orca with its debug log written
# line by line, and speech through speech-dispatcher to a module that plays nothing.
# Sourced; start_orca starts it, and what Orca says is read with the helpers below.
orca_settings=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
run=$(mktemp -d)
pids=()
trap 'disown -a; kill -KILL "${pids[@]}" 2>/dev/null; pkill -KILL -f "$run" 2>/dev/null
      [ -n "${KIVRA_ORCA_LOG:-}" ] && cp "$run/orca.log" "$KIVRA_ORCA_LOG"; rm -rf "$run"' EXIT
export XDG_RUNTIME_DIR=$run/runtime HOME=$run/home
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR" && mkdir -p "$HOME/.config/speech-dispatcher/modules"
# Speech goes through speech-dispatcher, as on a desktop, to a module that plays nothing.
cp "$orca_settings/speechd.conf" "$HOME/.config/speech-dispatcher/"
cp "$orca_settings/modules/silent.conf" "$HOME/.config/speech-dispatcher/modules/"
mkdir -p "$HOME/.local/share/orca" && cp "$orca_settings/orca-customizations.py" "$HOME/.local/share/orca/"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
log=$run/orca.log
# How Orca names a push button's role: "push button" in 43 (Debian 12), "button" in 48
# (Debian 13).
orca_major=$(orca --version 2>/dev/null | sed -n 's/^[^0-9]*\([0-9][0-9]*\).*/\1/p' | head -n 1)
button="push button"
[ "${orca_major:-0}" -gt 43 ] && button=button
# What Orca says of a list as the focus comes to it: its name, "Your numbers." in 43;
# in 48 "Your numbers" (then its current line) where no line is selected, or
# "Your numbers 2 lines." where one is, or "Your numbers 2 lines, none selected."
list_reached() { # <the list's name>
    if [ "${orca_major:-0}" -gt 43 ]; then
        echo "~$1( [0-9]+ lines?(, none selected)?\.)?"
    else
        echo "$1."
    fi
}
export button # read by the scripts that source this
failures=0 passes=0
mark_at=0
# A run that sets orca_deadline (seconds from start_orca) fails as soon as it is past it,
# naming what it was waiting for, rather than waiting on each step in turn.
orca_deadline=${orca_deadline:-}
deadline_at=
past_deadline() { # what was awaited
    [ -n "$deadline_at" ] && [ $SECONDS -ge "$deadline_at" ] || return 1
    echo "FAIL: past the run's deadline of $orca_deadline s, waiting for $1"
    failures=$((failures + 1))
    echo "$passes passed, $failures failed"
    exit 1
}

# Each utterance, as Orca logs it (SPEECH OUTPUT: 'words.'{voice}, or 'key ' {voice}),
# on one line: an utterance with a line break in it goes on over the next log lines.
spoken() {
    awk '/SPEECH OUTPUT: \x27/ { sub(/.*SPEECH OUTPUT: \x27/, ""); text = $0; open = 1 }
         !/SPEECH OUTPUT: / && open { sub(/^ +/, ""); text = text " " $0 }
         open && /\x27 ?\{/ { sub(/\x27 ?\{.*/, "", text); sub(/ $/, "", text); print text; open = 0 }' \
        "$log" 2>/dev/null
}
mark() { mark_at=$(spoken | wc -l); mark_time=$(date +%s.%N); }
since_mark() { spoken | tail -n +$((mark_at + 1)); }
# Waits up to $2 seconds for Orca to say something that contains $1 after the mark.
hears() {
    local end=$((SECONDS + ${2:-10}))
    while [ $SECONDS -le $end ]; do
        since_mark | grep -qF -- "$1" && return 0
        past_deadline "\"$1\""
        sleep 0.2
    done
    return 1
}
check() { # name, expected words, seconds
    if hears "$2" "${3:-10}"; then
        passes=$((passes + 1)); echo "PASS: $1"
    else
        failures=$((failures + 1)); echo "FAIL: $1: Orca never said \"$2\"; it said:"
        since_mark | sed 's/^/    /'
    fi
}
# As check, for an utterance that is exactly the expected words.
check_said() { # name, expected utterance, seconds
    local end=$((SECONDS + ${3:-10}))
    while [ $SECONDS -le $end ]; do
        if since_mark | grep -qxF -- "$2"; then
            passes=$((passes + 1)); echo "PASS: $1"; return
        fi
        past_deadline "\"$2\""
        sleep 0.2
    done
    failures=$((failures + 1)); echo "FAIL: $1: Orca never said just \"$2\"; it said:"
    since_mark | sed 's/^/    /'
}
# As check, within a limit in seconds counted from the mark (fractions allowed): the
# time is Orca's, from the key to the words in its log, and said with the pass.
check_quick() { # name, expected words, limit
    local limit=$3 elapsed
    while :; do
        elapsed=$(awk -v a="$mark_time" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
        if since_mark | grep -qF -- "$2"; then
            if awk -v e="$elapsed" -v l="$limit" 'BEGIN { exit !(e <= l) }'; then
                passes=$((passes + 1)); echo "PASS: $1 (${elapsed} s)"
            else
                failures=$((failures + 1)); echo "FAIL: $1: said after ${elapsed} s, not within $limit s"
            fi
            return
        fi
        past_deadline "\"$2\""
        if awk -v e="$elapsed" -v l="$limit" 'BEGIN { exit !(e > l + 10) }'; then
            failures=$((failures + 1)); echo "FAIL: $1: Orca never said \"$2\"; it said:"
            since_mark | sed 's/^/    /'; return
        fi
        sleep 0.05
    done
}
# Passes when the words (an extended regular expression) come up exactly as many
# times as told since the mark, counted once Orca has been quiet for a second.
check_times() { # name, pattern, times
    local before=-1 now
    while now=$(since_mark | wc -l); [ "$now" != "$before" ]; do before=$now; sleep 1; done
    local seen
    seen=$(since_mark | grep -oE -- "$2" | wc -l)
    if [ "$seen" -eq "$3" ]; then
        passes=$((passes + 1)); echo "PASS: $1"
    else
        failures=$((failures + 1)); echo "FAIL: $1: \"$2\" came $seen times, not $3; Orca said:"
        since_mark | sed 's/^/    /'
    fi
}
# A key with a modifier held around it, a moment apart, as a person presses them: sent
# at once, Orca can take the key for one without the modifier (a character move for a
# word move).
chord() { xdotool keydown "$1"; sleep 0.1; xdotool key "$2"; sleep 0.1; xdotool keyup "$1"; sleep 0.15; }
keys() { for k in "$@"; do xdotool key --clearmodifiers "$k"; sleep 0.15; done; }
. "$orca_settings/../x11-helpers.sh"

# Presses Tab (or the key given as $2) until Orca says $1 as a whole utterance, at most
# 40 times; after each press it waits for Orca to speak of the new focus first.
tab_to() {
    local key=${2:-Tab} end match=(-qxF -- "$1")
    # "~PATTERN": an utterance that the whole of the extended pattern matches.
    [[ $1 == "~"* ]] && match=(-qxE -- "${1#\~}")
    local started_at
    started_at=$(spoken | wc -l)
    for _ in $(seq 40); do
        mark; keys "$key"
        end=$((SECONDS + 8))
        while [ $SECONDS -le $end ] && ! since_mark | grep -qvxE 'tab|left shift'; do
            past_deadline "$key to reach \"$1\""
            sleep 0.1
        done
        sleep 0.3
        since_mark | grep "${match[@]}" && return 0
    done
    echo "FAIL: $key never reached \"$1\"; on the way it said:"
    spoken | tail -n +$((started_at + 1)) | grep -vx 'tab' | tail -n 60 | sed 's/^/    /'
    failures=$((failures + 1))
    return 1
}

# The bus names that listen to events on the accessibility bus: a screen reader says
# there which events it wants, whatever its process is called.
listeners() {
    local address
    address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ') || return 0
    dbus-send --bus="$address" --print-reply --dest=org.a11y.atspi.Registry /org/a11y/atspi/registry \
        org.a11y.atspi.Registry.GetRegisteredEvents 2>/dev/null |
        sed -n 's/^ *string "\(:[0-9.]*\)"$/\1/p' | sort -u | tr '\n' ' '
}

start_orca() {
    # Orca's own rule: it will not start where another Orca runs for the same user.
    if pgrep -u "$(id -u)" -x orca >/dev/null; then
        echo "SKIP: another Orca runs for this user, and Orca runs once per user"; exit 77
    fi
    local others
    others=$(listeners)
    if [ -n "$others" ]; then
        echo "SKIP: another screen reader listens on this accessibility bus ($others): what it says would mix with Orca's"
        exit 77
    fi
    [ -n "$orca_deadline" ] && deadline_at=$((SECONDS + orca_deadline))
    openbox >/dev/null 2>&1 & pids+=($!)
    orca --debug-file="$log" >/dev/null 2>&1 & pids+=($!)
    hears "Screen reader on" 30 || { echo "FAIL: Orca did not start"; exit 1; }
}
