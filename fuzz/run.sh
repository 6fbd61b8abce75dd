#!/usr/bin/env bash
# Configures and builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UBSan) in build-fuzz/, then runs
# each for SECONDS (default 60) from its corpus, build-fuzz/fuzz/corpus/<target>, which starts from seeds the
# target writes itself. A finding stops that target, leaves its input as build-fuzz/fuzz/<target>-crash-...
# (or -leak-, -timeout-, -oom-) and makes the script fail.
# Needs clang with libFuzzer (Debian: clang and libclang-rt-dev), installed here when missing and apt-get may run.
set -uo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DRAVIK_FUZZ_BUILD:-$root/build-fuzz}

fuzzer_links() {
  local dir
  dir=$(mktemp -d) || return 1
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$dir/t.cpp"
  clang++ -fsanitize=fuzzer,address,undefined "$dir/t.cpp" -o "$dir/t" >/dev/null 2>&1
  local rc=$?
  rm -rf "$dir"
  return $rc
}
if ! command -v clang++ >/dev/null 2>&1 || ! fuzzer_links; then
  packages=(clang libclang-rt-dev)
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo -n); fi
  echo "The fuzz targets need clang with libFuzzer; installing: ${packages[*]}"
  if ! { "${sudo_cmd[@]}" apt-get update >/dev/null &&
         DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${packages[@]}" \
           >/dev/null; } || ! fuzzer_links; then
    echo "Could not install them: run  sudo apt-get install ${packages[*]}  and start fuzz/run.sh again." >&2
    exit 1
  fi
fi

launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$root" -B "$build" -DDRAVIK_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
cmake --build "$build" -j "${JOBS:-6}" --target fuzzers || exit 1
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
