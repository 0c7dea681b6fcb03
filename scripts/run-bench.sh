#!/usr/bin/env bash
# Runs every benchmark program of a build on one core, each adding its rows to one table, and fails
# (non-zero) when a program fails, a benchmark reports an error, or the table lacks rows.
# Usage: run-bench.sh BUILD_DIR TABLE CPU ROWS (ROWS: how many rows a whole run writes).
# The download runs a second time on every core: a transfer's threads behave differently there.
set -uo pipefail
dir=$1 table=$2 cpu=$3 rows=$4
rm -f "$table"
failed=()
runs=()
for b in "$dir"/bench/bench_*; do
  [[ -x "$b" ]] || continue
  runs+=("$cpu $b")
  [[ $(basename "$b") == bench_download ]] && runs+=("all $b")
done
for r in "${runs[@]}"; do
  where=${r%% *} b=${r#* }
  echo "== $b ($where)"
  out=$(mktemp)
  if [[ $where == all ]]; then
    QUENZO_BENCH_TABLE=$table "$b" 2>&1 | tee "$out"
  else
    QUENZO_BENCH_TABLE=$table taskset -c "$where" "$b" 2>&1 | tee "$out"
  fi
  rc=${PIPESTATUS[0]}
  if ((rc != 0)); then failed+=("$(basename "$b") exited $rc"); fi
  if grep -q "ERROR OCCURRED" "$out"; then failed+=("$(basename "$b"): $(grep -o "ERROR OCCURRED: .*" "$out" | head -3 | tr '\n' ' ')"); fi
  rm -f "$out"
done
"$(dirname "$0")/bench-table.sh" "$table"
have=$( [[ -f "$table" ]] && wc -l <"$table" || echo 0)
if ((have != rows)); then failed+=("the table has $have rows, a whole run writes $rows"); fi
if ((${#failed[@]})); then
  printf 'make bench failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
