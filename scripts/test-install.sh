#!/usr/bin/env bash
# Installs the build into a scratch prefix and plays the walk-through from the root folder,
# with the source tree out of reach: the installed game must find its own content and the
# player's bindings.
set -euo pipefail
build=${1:?usage: test-install.sh BUILD_DIR}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log"
for file in bin/skyparcel_headless share/skyparcel/levels/level_01.json share/skyparcel/levels/level_18.json \
    share/skyparcel/input/InputConfig.json share/skyparcel/services/ads.json \
    share/applications/skyparcel.desktop \
    share/icons/hicolor/scalable/apps/skyparcel.svg; do
    if [[ ! -f $prefix/$file || -L $prefix/$file ]]; then
        echo "not installed as a file: $file" >&2
        exit 1
    fi
done
# The font's atlas is compiled into the programs; the font file stays out of the installed game.
if [[ -e $prefix/share/skyparcel/fonts ]]; then
    echo "the font is installed, though the programs carry its atlas" >&2
    exit 1
fi

# The player's own bindings: the shipped ones with an extra axis, read from their config folder.
mkdir -p "$scratch/config/skyparcel"
sed 's/"axes": \[/"axes": [{"name": "InstalledCheck", "type": "key", "positive": "Space"},/' \
    "$prefix/share/skyparcel/input/InputConfig.json" >"$scratch/config/skyparcel/InputConfig.json"

cd /
if ! env -u SKYPARCEL_CONTENT XDG_CONFIG_HOME="$scratch/config" HOME="$scratch" \
    "$prefix/bin/skyparcel_headless" --walk-through >"$scratch/run.log" 2>&1; then
    tail -20 "$scratch/run.log" >&2
    exit 1
fi
expect() {
    if ! grep -qF -- "$1" "$scratch/run.log"; then
        echo "missing from the installed game's log: $1" >&2
        tail -20 "$scratch/run.log" >&2
        exit 1
    fi
}
expect "content: $prefix/share/skyparcel"
expect "input bindings: $scratch/config/skyparcel/InputConfig.json"
expect "walk-through: done"
echo "installed game ran its walk-through from /"
