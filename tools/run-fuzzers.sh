#!/usr/bin/env bash
# Runs the libFuzzer builds of the fuzz targets (`make fuzz` builds them):
# each for SECONDS, from its committed corpus and regression inputs and what
# earlier runs found (kept in BUILD/fuzz-runs/<target>/corpus), then prints
# the executions of each target and what it found. Inputs that crash a
# target are written to BUILD/fuzz-runs/<target>/crashes/; exits non-zero
# when any target found one.
#
# Usage: run-fuzzers.sh BUILD SECONDS [TARGET...]   (no TARGET: all of them)
#   FUZZ_FLAGS     more libFuzzer flags, e.g. "-jobs=4 -workers=4" or
#                  "-fork=2 -ignore_crashes=1" to go on past a crash
#   FUZZ_PARALLEL  targets run at the same time (default 1)
set -euo pipefail
cd "$(dirname "$0")/.."

root=$(pwd)
build=$(cd "${1:?usage: run-fuzzers.sh BUILD SECONDS [TARGET...]}" && pwd)
seconds=${2:?usage: run-fuzzers.sh BUILD SECONDS [TARGET...]}
shift 2
parallel=${FUZZ_PARALLEL:-1}
read -r -a extra <<< "${FUZZ_FLAGS:-}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

runs=$build/fuzz-runs

run_target() {
  local target=$1
  local executable="$build/fuzz/coil_fuzz_$target"
  local folder="$runs/$target"
  mkdir -p "$folder/corpus" "$folder/crashes" "$folder/logs"
  rm -f "$folder"/logs/*
  touch "$folder/logs/started"
  local inputs=("$folder/corpus" "$root/fuzz/corpus/$target")
  [ -d "$root/fuzz/regressions/$target" ] && inputs+=("$root/fuzz/regressions/$target")
  local status=0
  # Worker logs (-jobs, -fork) land in the working folder: the target's logs.
  (cd "$folder/logs" && exec "$executable" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
     -artifact_prefix="$folder/crashes/" "${extra[@]}" "${inputs[@]}") > "$folder/logs/main.log" 2>&1 || status=$?
  echo "$status" > "$folder/logs/status"
}

for target in "${targets[@]}"; do
  if [ ! -x "$build/fuzz/coil_fuzz_$target" ]; then
    echo "run-fuzzers: no fuzz target \"$target\" in $build" >&2
    exit 2
  fi
done

echo "run-fuzzers: ${#targets[@]} targets, $seconds s each, $parallel at a time"
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run_target "$target" &
done
wait

failed=0
printf '%-22s %14s %8s  %s\n' target executions corpus result
for target in "${targets[@]}"; do
  folder="$runs/$target"
  # Every process that ran (the main one, or each worker) prints its stats
  # in its own log, once more when it dies: the largest count of each log.
  executions=$(for log in "$folder"/logs/*.log; do
                 sed -n 's/^stat::number_of_executed_units: *//p' "$log" | sort -n | tail -1
               done | awk '{ total += $1 } END { print total + 0 }')
  corpus=$(find "$folder/corpus" -type f | wc -l)
  # Inputs of earlier runs stay in crashes/; this run's are newer than its start.
  crashes=$(find "$folder/crashes" -type f -newer "$folder/logs/started" | wc -l)
  status=$(cat "$folder/logs/status")
  if [ "$crashes" -gt 0 ] || [ "$status" -ne 0 ]; then
    result="FOUND $crashes new input(s) in $folder/crashes (exit $status; see $folder/logs)"
    failed=1
  else
    result="nothing found"
  fi
  printf '%-22s %14s %8s  %s\n' "$target" "$executions" "$corpus" "$result"
done
exit $failed
