#!/usr/bin/env bash
# Fuzzes the promotion feed parser: builds fuzz_ads_info with clang in its own build dir, replays every seed
# in full (each must finish within 100 ms), then fuzzes for FUZZ_SECONDS. Fails on a crash, a leak, a
# timeout (1 s), memory past the limit, or a seed over 100 ms.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${FUZZ_BUILD:-build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
jobs="${JOBS:-$(nproc)}"
seeds=fuzz/corpus/ads_info
slow_ms=100

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINTAVEL_FUZZ=ON \
  -DQUINTAVEL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_ads_info
fuzzer="$build/fuzz_ads_info"

# The seeds as regression inputs, whole (the fuzzing below caps input length).
"$fuzzer" -timeout=1 -rss_limit_mb=2048 "$seeds"/* 2>&1 | tee "$build/seeds.log" | grep -E "^(Executed|==|SUMMARY)" || true
if grep -qE "ERROR|SUMMARY|timeout" "$build/seeds.log"; then
  echo "fuzz: a seed failed; see $build/seeds.log" >&2
  exit 1
fi
slowest=$(awk '/^Executed .* in [0-9]+ ms/ {for (i = 1; i <= NF; i++) if ($i == "in") ms = $(i + 1); if (ms > max) max = ms} END {print max + 0}' "$build/seeds.log")
echo "fuzz: slowest seed ${slowest} ms"
if [ "$slowest" -gt "$slow_ms" ]; then
  echo "fuzz: a seed took ${slowest} ms, more than ${slow_ms} ms" >&2
  exit 1
fi

mkdir -p "$build/corpus"
"$fuzzer" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -max_len=65536 -report_slow_units=1 \
  -print_final_stats=1 -artifact_prefix="$build/" "$build/corpus" "$seeds" 2>&1 | tee "$build/fuzz.log" | tail -n 25
