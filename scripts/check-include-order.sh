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
# The engine layer has layers of its own: the same rule, one folder below platform/.
declare -A platform_rank=(
    [math]=0
    [core]=1
    [prefs]=2 [audio]=2 [anim]=2 [physics]=2
    # Input reads the player's own bindings through the crash-safe store.
    [input]=3
    [ui]=4
    [render]=5 [ads]=5 [replay]=5
    [gameservices]=6
    # A backend joins the engine to a window, a browser or nothing: it may use every layer.
    [backend]=7
)
for folder in platform/*/; do
    folder=$(basename "$folder")
    if [[ -z ${platform_rank[$folder]+set} ]]; then
        echo "platform/$folder: a folder missing from the engine's layering in $0" >&2
        status=1
        continue
    fi
    while IFS=: read -r file line text; do
        target=$(sed -E 's/.*#include "platform\/([a-z_]+)\/.*/\1/' <<<"$text")
        [[ $target == "$folder" ]] && continue
        if [[ -z ${platform_rank[$target]+set} ]]; then
            echo "$file:$line: includes \"platform/$target/\", a folder outside the engine's layering" >&2
            status=1
        elif ((platform_rank[$target] >= platform_rank[$folder])); then
            echo "$file:$line: platform/$folder/ may not include platform/$target/ (same or higher layer)" >&2
            status=1
        fi
    done < <(grep -rnE '^\s*#\s*include "platform/[a-z_]+/' "platform/$folder" --include='*.h' --include='*.cpp' --include='*.inl' || true)
done
# The backends stay apart: a window's code never reaches into the browser's.
while IFS=: read -r file line text; do
    own=$(cut -d/ -f3 <<<"$file")
    target=$(sed -E 's/.*#include "platform\/backend\/([a-z_]+)\/.*/\1/' <<<"$text")
    if [[ $target != "$own" ]]; then
        echo "$file:$line: platform/backend/$own/ may not include platform/backend/$target/" >&2
        status=1
    fi
done < <(grep -rnE '^\s*#\s*include "platform/backend/[a-z_]+/' platform/backend --include='*.h' --include='*.cpp' || true)
if ((status == 0)); then echo "include order: every folder includes only the layers below it"; fi
exit $status
