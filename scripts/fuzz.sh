#!/usr/bin/env bash
# Builds the library and the libFuzzer targets of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-fuzz/), writes each target's seeds with the library's own
# writers, and runs every target for a number of seconds, at most ZM_FUZZ_JOBS (default 4) at a
# time. Fails when any target finds something; the input that broke it is kept in
# build-fuzz/fuzz-findings/.
#   scripts/fuzz.sh               every target for 20 seconds
#   scripts/fuzz.sh 600           every target for 10 minutes
#   scripts/fuzz.sh 60 rtf crypto two targets for a minute
# The corpus of each target grows in build-fuzz/fuzz-corpus/<target>/ from run to run.
# ZM_FUZZ_BUILD_DIR names another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

seconds=${1:-20}
[ $# -gt 0 ] && shift
build_dir=${ZM_FUZZ_BUILD_DIR:-build-fuzz}
jobs=${ZM_FUZZ_JOBS:-4}
[ "$jobs" -gt 4 ] && jobs=4
[ "$jobs" -lt 1 ] && jobs=1

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DZM_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-4}"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for binary in "$build_dir"/fuzz/fuzz_*; do targets+=("$(basename "$binary" | sed 's/^fuzz_//')"); done
fi

findings=$build_dir/fuzz-findings
logs=$build_dir/fuzz-logs
mkdir -p "$findings" "$logs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Runs one target: fresh seeds, the kept corpus, the limits every run shares.
run_target() {
  local target=$1 binary=$build_dir/fuzz/fuzz_$1
  local corpus=$build_dir/fuzz-corpus/$target
  rm -rf "$corpus/seeds"
  mkdir -p "$corpus/seeds" "$corpus/grown"
  ZM_FUZZ_WRITE_SEEDS=$corpus/seeds "$binary" >/dev/null 2>&1
  if "$binary" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$findings/$target-" \
      "$corpus/grown" "$corpus/seeds" >"$logs/$target.log" 2>&1; then
    echo "ok      $target"
  else
    echo "FINDING $target (log: $logs/$target.log)"
    return 1
  fi
}
export -f run_target
export build_dir seconds findings logs

status=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target {}' || status=1

echo
printf '%-18s %12s %8s %8s\n' target executions coverage features
for target in "${targets[@]}"; do
  log=$logs/$target.log
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*' || true)
  ft=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*' || true)
  printf '%-18s %12s %8s %8s\n' "$target" "${runs:--}" "${cov:--}" "${ft:--}"
done
if [ $status -ne 0 ]; then
  for log in "$logs"/*.log; do
    if grep -qE 'ERROR: (AddressSanitizer|libFuzzer|LeakSanitizer)|runtime error|property broken|Timeout|out-of-memory' "$log"; then
      echo "---- $log"
      grep -E -A25 'ERROR:|runtime error|property broken|==ERROR|Timeout|out-of-memory' "$log" | head -60
    fi
  done
fi
exit $status
