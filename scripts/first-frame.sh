#!/usr/bin/env bash
# The desktop game's start as a player feels it: the release build started RUNS times, each to
# its first presented frame, on the display in DISPLAY or else on an Xvfb of its own. Prints
# every run's milliseconds with the stages they went to, then the median. Each run has a
# preference file of its own, so the player's save is never touched and every run is a first.
# CPUS, when set, pins the runs (taskset -c "$CPUS").
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${RUNS:-9}
game=build/release/skyparcel
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "first-frame: RUNS must be a positive number" >&2; exit 2; }
[ -x "$game" ] || { echo "first-frame: build the release first (make build-release)" >&2; exit 2; }
pin=()
if [ -n "${CPUS:-}" ]; then
    [[ "$CPUS" =~ ^[0-9,-]+$ ]] || { echo "first-frame: CPUS is a CPU list such as 3 or 2-5" >&2; exit 2; }
    pin=(taskset -c "$CPUS")
fi

work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
    # The first display number nobody holds.
    for n in $(seq 90 119); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb=$!
        export DISPLAY=":$n"
        break
    done
    [ -n "$xvfb" ] || { echo "first-frame: no free display for Xvfb" >&2; exit 1; }
    for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break
        sleep 0.1
    done
fi

times=()
for i in $(seq "$runs"); do
    log="$work/run$i.log"
    "${pin[@]}" "$game" --frames 1 --prefs "$work/prefs$i.json" --log "$log" >/dev/null 2>&1 || {
        echo "first-frame: run $i failed:" >&2
        cat "$log" >&2 || true
        exit 1
    }
    ms=$(sed -n 's/.*first frame presented \([0-9.]*\) ms after start.*/\1/p' "$log")
    [ -n "$ms" ] || { echo "first-frame: run $i logged no first frame" >&2; exit 1; }
    times+=("$ms")
    echo "run $i: $ms ms ($(sed -n 's/.*skyparcel: start: //p' "$log"))"
done
median=$(printf '%s\n' "${times[@]}" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
echo "first frame: median $median ms of $runs runs"
