#!/usr/bin/env bash
# Records a run with one program and checks it with another: a replay must fly to the same end
# in every build, native or WebAssembly. Each program is a replay tool (native, or a .js module
# run by node) or the headless game (checked through its --verify-replay).
#
#   scripts/check-replays-across.sh RECORDER VERIFIER [LEVEL...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ $# -lt 2 ]; then
    echo "usage: $0 RECORDER VERIFIER [LEVEL...]" >&2
    exit 2
fi
recorder="$1"
verifier="$2"
shift 2
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(0 8)

run() {
    local program="$1"
    shift
    if [[ $program == *.js ]]; then
        node "$program" "$@"
    else
        "$program" "$@"
    fi
}
kind() { [[ $1 == *.js ]] && echo wasm || echo native; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for level in "${levels[@]}"; do
    file="$work/level-$level.skyreplay"
    if ! run "$recorder" --content "$root/content" record "$level" "$file"; then
        echo "replays across builds: $(kind "$recorder") could not record level $level" >&2
        status=1
        continue
    fi
    if [[ $(basename "$verifier") == skyparcel_headless* ]]; then
        verdict=(run "$verifier" --content "$root/content" --verify-replay "$file")
    else
        verdict=(run "$verifier" --content "$root/content" verify "$file")
    fi
    if "${verdict[@]}"; then
        echo "replays across builds: level $level recorded by $(kind "$recorder") flies to its end in $(kind "$verifier")"
    else
        echo "replays across builds: level $level recorded by $(kind "$recorder") does NOT fly to its end in $(kind "$verifier")" >&2
        status=1
    fi
    # The same file with one byte changed is refused, loudly and with the reason.
    size=$(stat -c %s "$file")
    cp "$file" "$file.tampered"
    printf '\x5a' | dd of="$file.tampered" bs=1 seek=$((size / 2)) conv=notrunc status=none
    set +e
    problem=$("${verdict[@]:0:${#verdict[@]}-1}" "$file.tampered" 2>&1 >/dev/null)
    code=$?
    set -e
    if [ $code -ne 2 ] || [[ $problem != *"$file.tampered"*checksum* ]]; then
        echo "replays across builds: a damaged copy was not refused (exit $code: $problem)" >&2
        status=1
    fi
done
exit $status
