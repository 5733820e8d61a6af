#!/usr/bin/env bash
# Fuzzes every parser of outside input: builds the fuzz_* targets with clang in their own build dir, then for
# each target (one per folder of fuzz/corpus) replays its seeds in full (each within 100 ms) and fuzzes it
# for its share of FUZZ_SECONDS (at least a second), with its dictionary when there is one and inputs up to
# its parser's own limit. One line per target; fails on a crash, a leak, a timeout (2 s), memory past the
# limit or a slow seed, naming the input that did it. FUZZ_TARGETS="a b" picks targets. The build's and
# libFuzzer's own output go to files beside the build, so the console shows progress, not dictionaries.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${FUZZ_BUILD:-build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
jobs="${JOBS:-$(nproc)}"
slow_ms=100

# Each parser's own limit on its input, plus one byte to try past it.
max_len() {
  case "$1" in
    level_text) echo $((2 * 65536 + 1)) ;;   # two text assets of 64 KiB
    script) echo $((4 * 1024 * 1024 + 1)) ;;
    settings) echo $((256 * 1024 + 1)) ;;
    picture_header | reminders | analytics_queue) echo $((1024 * 1024 + 1)) ;;
    *) echo 65537 ;;
  esac
}

targets="${FUZZ_TARGETS:-$(ls fuzz/corpus)}"
count=$(echo "$targets" | wc -w)
share=$((seconds / count))
[ "$share" -ge 1 ] || share=1

echo "fuzz: building $count targets with clang in $build (a first build takes a few minutes)"
started=$SECONDS
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINTAVEL_FUZZ=ON \
  -DQUINTAVEL_TESTS=OFF >/dev/null
# shellcheck disable=SC2046
if ! cmake --build "$build" -j "$jobs" --target $(for t in $targets; do echo "fuzz_$t"; done) >"$build/fuzz-build.log" 2>&1; then
  tail -20 "$build/fuzz-build.log" >&2
  echo "fuzz: the build failed; see $build/fuzz-build.log" >&2
  exit 1
fi
echo "fuzz: built in $((SECONDS - started)) s; each target replays its seeds, then fuzzes for ${share} s"

failed=0
done_count=0
for target in $targets; do
  done_count=$((done_count + 1))
  step="[$done_count/$count]"
  started=$SECONDS
  fuzzer="$build/fuzz_$target"
  seeds="fuzz/corpus/$target"
  log="$build/$target"
  dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")

  # The seeds as regression inputs, whole.
  "$fuzzer" -timeout=2 -rss_limit_mb=2048 "$seeds"/* >"$log.seeds.log" 2>&1 || true
  if grep -qE "ERROR|SUMMARY|timeout|broken:" "$log.seeds.log"; then
    echo "fuzz: $step $target: a seed failed; see $log.seeds.log" >&2
    failed=1
    continue
  fi
  slowest=$(awk '/^Executed .* in [0-9]+ ms/ {for (i = 1; i <= NF; i++) if ($i == "in") ms = $(i + 1); if (ms > max) max = ms} END {print max + 0}' "$log.seeds.log")
  if [ "$slowest" -gt "$slow_ms" ]; then
    echo "fuzz: $step $target: a seed took ${slowest} ms, more than ${slow_ms} ms; see $log.seeds.log" >&2
    failed=1
    continue
  fi

  mkdir -p "$log.corpus"
  if "$fuzzer" -max_total_time="$share" -timeout=2 -rss_limit_mb=2048 -max_len="$(max_len "$target")" \
      -print_final_stats=1 -artifact_prefix="$log-" "${dict[@]}" "$log.corpus" "$seeds" >"$log.fuzz.log" 2>&1; then
    runs=$(awk '/^stat::number_of_executed_units:/ {print $2}' "$log.fuzz.log")
    corpus=$(ls "$log.corpus" | wc -l)
    echo "fuzz: $step $target: ${runs:-?} runs, seeds ${slowest} ms at most, $corpus inputs kept, nothing found" \
      "($((SECONDS - started)) s)"
  else
    echo "fuzz: $step $target: FAILED; input in $(ls "$log"-* 2>/dev/null | head -1), see $log.fuzz.log" >&2
    grep -m3 -E "broken:|ERROR|SUMMARY" "$log.fuzz.log" >&2 || true
    failed=1
  fi
done
exit "$failed"
