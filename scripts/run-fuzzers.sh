#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (seconds, default 60 in all).
set -euo pipefail
budget=${1:-60}
here=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
srcs=("$here"/fuzz/*.cpp)
((${#srcs[@]})) || exit 0
dir="$here/build/fuzz"
if [[ ! -f "$dir/build.ninja" ]]; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUENZO_FUZZ=ON -DQUENZO_TESTS=OFF -DQUENZO_BENCH=OFF -DQUENZO_GUI=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
cmake --build "$dir" -j "$(nproc)" >/dev/null
per=$(( budget / ${#srcs[@]} )); ((per > 5)) || per=5
for src in "${srcs[@]}"; do
  name=$(basename "$src" .cpp)
  corpus="$here/fuzz/corpus/$name"; mkdir -p "$dir/corpus/$name"
  echo "fuzzing $name for ${per}s"
  "$dir/fuzz/fuzz_$name" -max_total_time="$per" -max_len=4096 -print_final_stats=0 \
    "$dir/corpus/$name" $( [[ -d "$corpus" ]] && echo "$corpus" ) 2>&1 | tail -n 3
done
