#!/usr/bin/env bash
# Prints the rows the benchmark programs wrote (tab-separated) as one Markdown table.
set -euo pipefail
file=$1
echo
echo "| measure | figure | baseline | ratio | goal | met |"
echo "|---|---|---|---|---|---|"
awk -F'\t' '{ printf "| %s | %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5, $6 }' "$file"
