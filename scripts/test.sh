#!/usr/bin/env bash
# Builds Velmora and runs every test: the suites once, under the address, undefined-behaviour
# and leak sanitizers (a debug build, so they find all that a plain debug run finds and
# more); an optimised (Release) build of the program, its tools and the benchmarks, which
# a packager uses and which the compiler checks with warnings of its own, and one run of
# each benchmark; and the RTF fuzz target for a bounded time. Both builds check the content
# of content/ before they compile it in.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests

echo "== Check the code layout"
# Every C++ file under src, tests, bench and devtools keeps the layout of .clang-format.
mapfile -t sources < <(git ls-files 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' 'devtools/*.cpp' \
  | grep -v '^tests/fuzz/corpus')
# A few files to each clang-format process, as many processes as processors: one process a
# file spends most of the check starting processes. Each unformatted file is named once.
status=0
report=$(printf '%s\0' "${sources[@]}" | xargs -0 -P "$(nproc)" -n 32 clang-format --dry-run --Werror 2>&1) || status=$?
mapfile -t unformatted < <(grep -oE '^[^:]+\.(h|cpp):[0-9]+:' <<<"$report" | cut -d: -f1 | sort -u)
if [[ ${#unformatted[@]} -gt 0 ]]; then
  echo "Not formatted with clang-format (run clang-format -i on them):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
# clang-format failing for another reason (its settings unreadable, say) fails the check too.
if (( status != 0 )); then
  echo "clang-format could not check the layout:" >&2
  printf '%s\n' "$report" >&2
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

# Builds from scratch: the Qt headers every source reads are compiled once for the whole
# build, the sources of each library are compiled a batch at a time, and nothing is cached
# between runs.
fresh=(-G Ninja -DVELMORA_PCH=ON -DVELMORA_UNITY=ON)

echo "== Build with sanitizers (the content check included)"
# Line tables only: enough for the file and line of a failure or a sanitizer report, and
# about a sixth less compile time than full debug information. Built with clang, which
# compiles this build in about half the time GCC takes, while the Release build below is
# GCC's: every source meets the warnings of both compilers.
cmake -S . -B build/asan "${fresh[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DCMAKE_CXX_COMPILER=clang++ -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF
cmake --build build/asan -j "$jobs"
echo "== Test with sanitizers"
# The suites wait on timers and windows more than they compute: twice as many as there are
# processors keep the processors busy. The suites hold on a loaded machine.
ctest --test-dir build/asan --output-on-failure -j "$((jobs * 2))"

echo "== Build the optimised configuration (Release): the program, its tools and the benchmarks"
# Every source of the program meets the optimising compiler's own warnings here. The suites
# are not built again: they ran above, and a second build of them would take as long as the
# rest of this stage and run nothing.
cmake -S . -B build/release "${fresh[@]}" -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON
cmake --build build/release -j "$jobs"

echo "== Run each benchmark once"
# That they run to the end is what counts here; their figures, kept beside them, mean little
# on a machine busy with other work. The memory benchmark makes ten passes, not its hundred.
# What they keep (drawn pictures, settings) goes to folders of their own, not the home of
# whoever runs them.
bench_home=build/release/bench-home
rm -rf "$bench_home" && mkdir -p "$bench_home"
export XDG_CACHE_HOME="$PWD/$bench_home/cache" XDG_DATA_HOME="$PWD/$bench_home/data"
for bench in build/release/bench/bench_*; do
  [[ -f "$bench" && -x "$bench" ]] || continue
  name=$(basename "$bench")
  args=()
  [[ "$name" == bench_window_memory ]] && args=(10)
  echo "$name"
  "$bench" "${args[@]}" >"build/release/$name.txt"
done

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
