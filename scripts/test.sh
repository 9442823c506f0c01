#!/usr/bin/env bash
# Builds Velmora and runs every test: the suites in a normal build, the same suites
# under the address and undefined-behaviour sanitizers, and the RTF fuzz target for a
# bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests

echo "== Check the code layout"
# Every C++ file under src, tests, bench and devtools keeps the layout of .clang-format.
mapfile -t sources < <(git ls-files 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' 'devtools/*.cpp' \
  | grep -v '^tests/fuzz/corpus')
unformatted=()
for f in "${sources[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if [[ ${#unformatted[@]} -gt 0 ]]; then
  echo "Not formatted with clang-format (run clang-format -i on them):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi

jobs=$(nproc)
# Checked first, so that a mistyped value does not wait for two builds to fail.
fuzz_seconds="${VELMORA_FUZZ_SECONDS:-60}"
if ! [[ "$fuzz_seconds" =~ ^[0-9]+$ ]]; then
  echo "VELMORA_FUZZ_SECONDS must be a whole number of seconds, not '$fuzz_seconds'" >&2
  exit 2
fi
export QT_QPA_PLATFORM=offscreen

echo "== Build and test"
# Line tables only: enough for the file and line of a failure or a sanitizer report, and
# about a sixth less compile time than full debug information.
debug_info=(-DCMAKE_CXX_FLAGS_DEBUG=-g1)
cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug "${debug_info[@]}"
cmake --build build/debug -j "$jobs"
echo "== Check the descriptions and data tables of content/"
build/debug/devtools/velmora_forms check --all
ctest --test-dir build/debug --output-on-failure -j "$jobs"

echo "== Build and test with sanitizers"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF "${debug_info[@]}"
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs"

# libFuzzer reads a time limit of 0 as "no limit": 0 skips the fuzz run instead.
if (( 10#$fuzz_seconds == 0 )); then
  echo "== Fuzzing skipped (VELMORA_FUZZ_SECONDS=0)"
  exit 0
fi

echo "== Fuzz the RTF reader"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
cmake --build build/fuzz -j "$jobs"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp tests/fuzz/corpus_rtf/* "$corpus"/
build/fuzz/tests/fuzz/fuzz_rtf -max_total_time="$((10#$fuzz_seconds))" -dict=tests/fuzz/rtf.dict \
  -artifact_prefix="$corpus"/ -print_final_stats=1 "$corpus"
