#!/usr/bin/env bash
# Builds Velmora and runs every test: the suites in a normal build, the same suites
# under the address and undefined-behaviour sanitizers, and the RTF fuzz target for a
# bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== Build and test"
cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build build/debug -j "$jobs"
echo "== Check the descriptions and data tables of content/"
build/debug/tests/tools/velmora_forms check --all
ctest --test-dir build/debug --output-on-failure -j "$jobs"

echo "== Build and test with sanitizers"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs"

echo "== Fuzz the RTF reader"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
cmake --build build/fuzz -j "$jobs"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp tests/fuzz/corpus_rtf/* "$corpus"/
build/fuzz/tests/fuzz/fuzz_rtf -max_total_time="${VELMORA_FUZZ_SECONDS:-60}" -dict=tests/fuzz/rtf.dict \
  -artifact_prefix="$corpus"/ -print_final_stats=1 "$corpus"
