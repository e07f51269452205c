#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour checks) and runs each
# for FUZZ_SECONDS over a working corpus seeded from the shipped data files. Prints each target's
# executions; stops at the first crash, which libFuzzer leaves as build/fuzz/crash-* to replay.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-4}
build=build/fuzz
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

seed() {
    local name=$1
    shift
    mkdir -p "$build/corpus/$name"
    cp -n "$@" "$build/corpus/$name/" 2>/dev/null || true
}
seed level content/levels/*.json
seed bindings content/input/InputConfig.json
seed ads content/services/ads.json
seed prefs fuzz/seeds/prefs/*
seed leaderboard fuzz/seeds/leaderboard/*
seed atlas fuzz/seeds/atlas/*
seed replay fuzz/seeds/replay/*

for name in level bindings ads prefs leaderboard atlas replay; do
    log="$build/$name.log"
    # Inputs up to 64 KiB: level files are a few KiB, and the limits must hold for far larger.
    (cd "$build" && "./${name}_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 "corpus/$name") >"$log" 2>&1 || {
        tail -n 40 "$log"
        echo "fuzz: $name found a problem (log: $log)"
        exit 1
    }
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz: $name: $runs executions in ${seconds} s, no problem found"
done
