#!/usr/bin/env bash
# Fails when a source includes a folder above its own in the game's layering:
# the engine layer never includes game code, game folders include only folders below them,
# and folders on the same level stay independent of each other.
set -euo pipefail
cd "$(dirname "$0")/.."

# Lower rank = lower layer. A folder may include itself and folders of a lower rank.
declare -A rank=(
    [platform]=0
    [hub]=1
    # The build's own tools use the engine layer only.
    [tools]=1
    [scenery]=2 [services]=2 [presentation]=2 [flight]=2
    [fuel]=3
    [play]=4
    [menus]=5
    [content]=6
    [app]=7
)

status=0
for folder in "${!rank[@]}"; do
    [[ -d $folder ]] || continue
    while IFS=: read -r file line text; do
        target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$text")
        [[ $target == "$folder" ]] && continue
        if [[ -z ${rank[$target]+set} ]]; then
            echo "$file:$line: includes \"$target/\", a folder outside the layering" >&2
            status=1
        elif ((rank[$target] >= rank[$folder])); then
            echo "$file:$line: $folder/ may not include $target/ (same or higher layer)" >&2
            status=1
        fi
    done < <(grep -rnE '^\s*#\s*include "[a-z_]+/' "$folder" --include='*.h' --include='*.cpp' --include='*.inl' || true)
done
if ((status == 0)); then echo "include order: every folder includes only the layers below it"; fi
exit $status
