#!/usr/bin/env bash
# clang-tidy over the game's and the engine's own sources, with the checks in .clang-tidy; any
# finding fails. Needs the debug build's compile_commands.json (make build-debug writes it).
# The browser-only sources are left out: the native compile database has no entry for them.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
database=build/debug/compile_commands.json
[[ -f $database ]] || { echo "tidy: $database is missing; run make build-debug first" >&2; exit 1; }

mapfile -t sources < <(git ls-files '*.cpp' | grep -vE '^(tests|bench|fuzz)/' | while read -r file; do
    grep -q "\"file\": \"$PWD/$file\"" "$database" && echo "$file"
done)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
printf '%s\n' "${sources[@]}" | xargs -P "$jobs" -n 4 clang-tidy -p build/debug --quiet >"$log" 2>/dev/null || status=1
findings=$(grep -E '(warning|error): ' "$log" | sort -u || true)
if [[ -n $findings ]]; then
    echo "$findings" >&2
    echo "tidy: $(wc -l <<<"$findings") finding(s) in ${#sources[@]} files" >&2
    exit 1
fi
if ((status != 0)); then
    cat "$log" >&2
    echo "tidy: clang-tidy failed" >&2
    exit 1
fi
echo "tidy: no findings in ${#sources[@]} files"
