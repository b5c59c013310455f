#!/usr/bin/env bash
# Runs every libFuzzer target of tests/fuzz for FUZZ_SECONDS (default 60) each, several at once,
# each on a fresh copy of its seed corpus in BUILD/corpus/NAME. Whatever a target finds (crash-*,
# leak-*, timeout-*, oom-*) goes to BUILD/findings/NAME/. Prints "ok" or the reproducers per
# target, and exits non-zero when any target found something.
# Usage: scripts/run-fuzz.sh [BUILD]   (BUILD defaults to build/fuzz, configured with SPARVO_FUZZ)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/fuzz}" && pwd)
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-$(nproc)}

names=()
for source in "$root"/tests/fuzz/fuzz_*.cpp; do names+=("$(basename "$source" .cpp)"); done

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_one() {
  local name=$1 binary="$build/tests/fuzz/$1"
  local corpus="$build/corpus/$name" findings="$build/findings/$name"
  rm -rf "$corpus" "$findings"
  mkdir -p "$corpus" "$findings"
  cp -R "$root/tests/fuzz/corpus/$name/." "$corpus/"
  local dict=()
  [ -f "$root/tests/fuzz/dict/$name.dict" ] && dict=(-dict="$root/tests/fuzz/dict/$name.dict")
  # Run from the findings folder: libFuzzer drops a fork's or a merge's files where it runs.
  local code=0
  (cd "$findings" && "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 -artifact_prefix="$findings/" "${dict[@]}" "$corpus" \
     >"$build/findings/$name.log" 2>&1) || code=$?
  echo "$code" >"$build/findings/$name.exit"
}

echo "Fuzzing ${#names[@]} targets for ${seconds} s each, ${jobs} at a time."
running=0
for name in "${names[@]}"; do
  [ -x "$build/tests/fuzz/$name" ] || { echo "error: $build/tests/fuzz/$name is not built" >&2; exit 2; }
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait

failed=0
for name in "${names[@]}"; do
  code=$(cat "$build/findings/$name.exit")
  log="$build/findings/$name.log"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  units=$(find "$build/corpus/$name" -type f | wc -l)
  bytes=$(du -sb "$build/corpus/$name" | cut -f1)
  found=$(find "$build/findings/$name" -maxdepth 1 -type f \
            \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | sort)
  if [ "$code" -eq 0 ] && [ -z "$found" ]; then
    printf '%-28s ok (%s runs, corpus %s inputs, %s bytes)\n' "$name" "${execs:-?}" "$units" "$bytes"
  else
    failed=1
    printf '%-28s FOUND (exit %s, log %s)\n' "$name" "$code" "$log"
    for f in $found; do printf '%-28s   %s\n' "" "$f"; done
  fi
done
exit "$failed"
