#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for a bounded time
# (FUZZ_SECONDS, default 15). Seeds come from fuzz/corpus; what the fuzzer finds stays in
# build/fuzz. Exits non-zero when a target crashes.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"
seconds="${FUZZ_SECONDS:-15}"
targets=(store store_checked plist particle_picture png script)
source "$root/scripts/generator.sh"
generator=$(build_generator)
forget_other_generator "$build" "$generator"

cmake -S "$root" -B "$build" -G "$generator" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DQUILLANE_FUZZ=ON -DQUILLANE_TESTS=OFF -DQUILLANE_SANITIZE=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus" "$build/artifacts/$target"
    cp -n "$root/fuzz/corpus/$target/"* "$corpus/" 2>/dev/null || true
    # A PNG header may claim 16384 by 16384 pixels: the loader then takes 1 GiB, under the limit.
    args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
          -artifact_prefix="$build/artifacts/$target/")
    if [[ -f "$root/fuzz/$target.dict" ]]; then args+=(-dict="$root/fuzz/$target.dict"); fi
    echo "== fuzz_$target for ${seconds}s"
    "$build/fuzz/fuzz_$target" "${args[@]}" "$corpus"
done
