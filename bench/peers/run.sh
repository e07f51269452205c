#!/usr/bin/env bash
# `make bench-peers`: our physics against Bullet (native) and against Rapier and Jolt (all three as
# WebAssembly under node), then one table of ours / peer. Each peer is optional: what it needs is
# installed where this machine can (Debian's libbullet-dev and emscripten, the npm packages in
# this folder's package.json), and a part that cannot run says so and is skipped.
#   LEVEL=N picks the level (18), JOBS the build's parallelism.
set -uo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD
OUT=$ROOT/build/peers
WASM_OUT=$ROOT/build/peers-wasm
LEVEL=${LEVEL:-18}
JOBS=${JOBS:-$(nproc)}
mkdir -p "$OUT"
rm -f "$OUT"/case-*.json "$OUT"/native.json "$OUT"/wasm.json

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
# Installs the Debian packages named, or says why not; true when all of them are there after.
want() {
    local missing=()
    for p in "$@"; do installed "$p" || missing+=("$p"); done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "bench-peers: ${missing[*]} missing and no sudo to install it"
            return 1
        fi
        sudo_cmd=(sudo)
    fi
    echo "bench-peers: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -q >/dev/null && "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null ||
        { echo "bench-peers: could not install ${missing[*]}"; return 1; }
}

have_bullet=0
if want libbullet-dev; then have_bullet=1; else echo "bench-peers: SKIPPED Bullet: libbullet-dev is not installed"; fi

cmake --preset release -DSKYPARCEL_BENCH_PEERS=ON >/dev/null || exit 1
targets=(peers_export)
[ $have_bullet = 1 ] && targets+=(peers_bench)
cmake --build --preset release -j "$JOBS" --target "${targets[@]}" || exit 1
"$ROOT/build/release/bench/peers/peers_export" "$OUT" --level="$LEVEL" || exit 1

status=0
if [ $have_bullet = 1 ]; then
    "$ROOT/build/release/bench/peers/peers_bench" --level="$LEVEL" --benchmark_out="$OUT/native.json" \
        --benchmark_out_format=json || status=1
fi

have_wasm=1
want emscripten nlohmann-json3-dev || { have_wasm=0; echo "bench-peers: SKIPPED wasm: Emscripten is not installed"; }
if [ $have_wasm = 1 ]; then
    { command -v node >/dev/null || want nodejs; } && { command -v npm >/dev/null || want npm; } ||
        { have_wasm=0; echo "bench-peers: SKIPPED wasm: node and npm are not installed"; }
fi
if [ $have_wasm = 1 ] && { [ ! -d bench/peers/node_modules/jolt-physics ] ||
                           [ ! -d bench/peers/node_modules/@dimforge/rapier3d-compat ]; }; then
    (cd bench/peers && npm install --no-audit --no-fund) ||
        { have_wasm=0; echo "bench-peers: SKIPPED wasm: npm could not install Rapier and Jolt"; }
fi
if [ $have_wasm = 1 ]; then
    export NODE_PATH=/usr/share/nodejs  # Emscripten's own node tools live there
    if emcmake cmake -S bench/peers/wasm -B "$WASM_OUT" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null &&
        cmake --build "$WASM_OUT" -j "$JOBS"; then
        (cd bench/peers && node wasm_bench.mjs "$OUT" "$WASM_OUT" "$OUT/wasm.json") || status=1
    else
        echo "bench-peers: SKIPPED wasm: our physics did not build with Emscripten"
        status=1
    fi
fi

if command -v node >/dev/null; then
    node bench/peers/table.mjs "$OUT/native.json" "$OUT/wasm.json"
else
    echo "bench-peers: no node to print the table; the figures are in $OUT/native.json"
fi
exit $status
