#!/usr/bin/env bash
# Flies the determinism check's scripted flights with the given program (a native executable,
# or a .js module run by node) and compares each level's pose hash with the native record in
# tests/e2e/transform_hashes.txt. Fails on any difference, a missing level or a failed run.
#
#   scripts/check-flight-hashes.sh PROGRAM [LEVEL...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
record="$root/tests/e2e/transform_hashes.txt"

if [ $# -lt 1 ]; then
    echo "usage: $0 PROGRAM [LEVEL...]" >&2
    exit 2
fi
program="$1"
shift
levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then
    mapfile -t levels < <(awk '{print $1}' "$record")
fi

run=("$program")
kind=native
if [[ $program == *.js ]]; then
    run=(node "$program")
    kind=wasm
fi

start=$(date +%s)
if ! output=$("${run[@]}" --content "$root/content" "${levels[@]}"); then
    printf '%s\n' "$output"
    echo "flight hashes: $program failed" >&2
    exit 1
fi
seconds=$(($(date +%s) - start))

status=0
printf '%-6s %-18s %-18s %s\n' level recorded "$kind" verdict
for level in "${levels[@]}"; do
    recorded=$(awk -v l="$level" '$1 == l {print $2}' "$record")
    got=$(awk -v l="$level" '$1 == l {print $2}' <<<"$output")
    verdict=same
    if [ -z "$recorded" ]; then
        verdict="no hash recorded"
        status=1
    elif [ "$got" != "$recorded" ]; then
        verdict=DIFFERENT
        status=1
    fi
    printf '%-6s %-18s %-18s %s\n' "$level" "${recorded:--}" "${got:--}" "$verdict"
done
if [ $status -eq 0 ]; then
    echo "flight hashes: the $kind flights end in the recorded poses (${seconds} s)"
else
    echo "flight hashes: the $kind flights differ from $record" >&2
fi
exit $status
