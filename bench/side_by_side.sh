#!/usr/bin/env bash
# Two builds of the game measured side by side in one run: this tree's and that of an earlier
# commit (BASE, "HEAD~3" or a hash), each round running the earlier build's benchmark, then this
# one's, so that whatever else the machine does falls on both alike. Measured: a sound effect
# from the request to the first mixed block through the real audio program
# (bench_audio_effects, BM_AudioProgram) and the game's start to its first painted frame
# (bench_window_startup, BM_ProcessStartToFirstPaint and BM_StartupToFirstPaint). Prints each
# figure's mean over the rounds for both builds, the difference, and whether it stays within its
# allowance: 2 ms more for an effect's mean latency, 10 % more for a start.
#
#     bench/side_by_side.sh BASE [ROUNDS]
#
# The earlier commit is built in a worktree of its own under build-side-by-side/ (kept for the
# next run), this tree in build-side-by-side/this (the benchmarks and the audio program only, in
# the same configuration; build/ is left as it is).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
base="${1:?usage: bench/side_by_side.sh BASE [ROUNDS]}"
rounds="${2:-5}"
jobs="${KALVON_JOBS:-$(nproc)}"
targets=(bench_audio_effects bench_window_startup kalvon-audio)

base_hash="$(git -C "$here" rev-parse --verify "$base^{commit}")"
base_tree="$here/build-side-by-side/$base_hash"
if [ ! -d "$base_tree/src" ]; then
    mkdir -p "$here/build-side-by-side"
    git -C "$here" worktree add --detach "$base_tree" "$base_hash" > /dev/null
fi

build() { # build SOURCE BUILD
    cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVON_BUILD_TESTS=OFF -DKALVON_BUILD_FUZZ=OFF \
        -DKALVON_BUILD_TOOLS=OFF > /dev/null
    cmake --build "$2" -j "$jobs" --target "${targets[@]}" > /dev/null
}
echo "Building $base_hash and this tree..."
build "$base_tree" "$base_tree/build"
build "$here" "$here/build-side-by-side/this"

results="$(mktemp -d)"
trap 'rm -rf "$results"' EXIT
run() { # run BUILD NAME ROUND
    local out="$results/$2-$3"
    KALVON_DATA_DIR="$here/data" "$1/bench/bench_audio_effects" --benchmark_filter='^BM_AudioProgram/' \
        --benchmark_format=json > "$out-effects.json" 2> /dev/null
    KALVON_DATA_DIR="$here/data" "$1/bench/bench_window_startup" \
        --benchmark_filter='^BM_(ProcessStartToFirstPaint|StartupToFirstPaint)/' \
        --benchmark_format=json > "$out-startup.json" 2> /dev/null
}
for round in $(seq 1 "$rounds"); do
    echo "Round $round of $rounds"
    run "$base_tree/build" before "$round"
    run "$here/build-side-by-side/this" after "$round"
done

python3 - "$results" "$rounds" "$base_hash" <<'EOF'
import json, sys, statistics
folder, rounds, base = sys.argv[1], int(sys.argv[2]), sys.argv[3]
# Each figure with the most it may grow: a function of the figure before; none for one shown only.
figures = [
    ("effect latency, mean (ms)", "effects", "BM_AudioProgram", "mean_ms", lambda before: 2.0),
    ("effect latency, slowest (ms)", "effects", "BM_AudioProgram", "slowest_ms", None),
    ("process start to first paint (ms)", "startup", "BM_ProcessStartToFirstPaint", "ms", lambda before: 0.1 * before),
    ("start-up to first paint (ms)", "startup", "BM_StartupToFirstPaint", "real_time", lambda before: 0.1 * before),
]
def value(build, round, kind, name, counter):
    with open(f"{folder}/{build}-{round}-{kind}.json") as f:
        for b in json.load(f)["benchmarks"]:
            if b["name"].split("/")[0] == name:
                return float(b[counter])
    raise SystemExit(f"{name} missing in round {round} of {build}")
print(f"\n{'':36}{'before':>10}{'after':>10}{'change':>10}   within its allowance   ({base[:10]} / this tree, {rounds} rounds)")
for label, kind, name, counter, allowance in figures:
    before = statistics.mean(value("before", r, kind, name, counter) for r in range(1, rounds + 1))
    after = statistics.mean(value("after", r, kind, name, counter) for r in range(1, rounds + 1))
    verdict = "-" if allowance is None else "yes" if after - before <= allowance(before) else "NO"
    print(f"{label:36}{before:10.2f}{after:10.2f}{after - before:+10.2f}   {verdict}")
EOF
