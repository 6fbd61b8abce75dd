#!/usr/bin/env bash
# Configures and builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UBSan) in build-fuzz/, then runs
# each for SECONDS (default 60) from its corpus, build-fuzz/fuzz/corpus/<target>, which starts from seeds the
# target writes itself. A finding stops that target, leaves its input as build-fuzz/fuzz/<target>-crash-...
# (or -leak-, -timeout-, -oom-) and makes the script fail.
set -uo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DRAVIK_FUZZ_BUILD:-$root/build-fuzz}
cmake -S "$root" -B "$build" -DDRAVIK_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
cmake --build "$build" -j "${JOBS:-8}" --target fuzzers || exit 1
status=0
for target in "$build"/fuzz/*_fuzz; do
  name=$(basename "$target")
  corpus="$build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  log="$build/fuzz/$name.log"
  DRAVIK_FUZZ_SEEDS="$corpus" "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$build/fuzz/$name-" "$corpus" >"$log" 2>&1
  rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
  if [ $rc -eq 0 ]; then
    echo "$name: ${runs:-?} inputs in ${seconds} s, $cov, no finding"
  else
    echo "$name: FINDING (exit $rc), see $log"
    status=1
  fi
done
exit $status
