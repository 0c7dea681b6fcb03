#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (seconds, default 60 in all).
# Any finding (a crash, a sanitizer report, undefined behaviour, a leak, a time-out) fails the run:
# its whole report is printed with the path of the input that reproduces it.
set -euo pipefail
budget=${1:-60}
here=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
srcs=("$here"/fuzz/*.cpp)
((${#srcs[@]})) || exit 0
dir="${QUENZO_FUZZ_DIR:-$here/build/fuzz}"
# Undefined behaviour stops the run like any other fault instead of printing a line and going on.
sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
CC=clang CXX=clang++ cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUENZO_FUZZ=ON -DQUENZO_TESTS=OFF -DQUENZO_BENCH=OFF -DQUENZO_GUI=OFF \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_C_FLAGS="$sanitize" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}" >/dev/null
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"

# Inputs up to 1 MB: deep nesting needs room (100,000 levels is 200 KB).
max_len=1048576
per=$(( budget / ${#srcs[@]} )); ((per > 5)) || per=5
artifacts="$dir/findings"; mkdir -p "$artifacts"
failed=()
for src in "${srcs[@]}"; do
  name=$(basename "$src" .cpp)
  corpus="$here/fuzz/corpus/$name"; mkdir -p "$dir/corpus/$name"
  log="$dir/fuzz_$name.log"
  echo "fuzzing $name for ${per}s"
  status=0
  "$dir/fuzz/fuzz_$name" -max_total_time="$per" -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$artifacts/$name-" "$dir/corpus/$name" $( [[ -d "$corpus" ]] && echo "$corpus" ) \
    >"$log" 2>&1 || status=$?
  if ((status != 0)) || grep -qE '^(==[0-9]+==ERROR|SUMMARY: |.*runtime error: )' "$log"; then
    echo "== fuzz_$name FOUND A FAULT (exit $status); its whole report:"
    cat "$log"
    if reproducer=$(grep -oE 'Test unit written to .*' "$log" | tail -n 1 | sed 's/^Test unit written to //') && [[ -n "$reproducer" ]]; then
      echo "== reproducer: $reproducer"
      echo "== run again: $dir/fuzz/fuzz_$name $reproducer"
    else
      echo "== no reproducer was written; the report above is all there is"
    fi
    failed+=("$name")
  else
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|Done )' "$log" | sed "s/^/  /" || true
  fi
done
if ((${#failed[@]})); then
  echo "fuzzing failed: ${failed[*]}"
  exit 1
fi
echo "fuzzing: no findings"
