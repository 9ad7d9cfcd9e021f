#!/usr/bin/env bash
# make bench: the start-up, memory, idle and timer table, then the file-loading figures.
set -euo pipefail
build=${1:-build-bench}
top=$(cd "$(dirname "$0")/.." && pwd)
args=()
for app in verbo pairo quizl pikto sumbo dahz; do
  [ -x "$build/$app/$app" ] || continue
  work="$build/bench-run/$app"
  rm -rf "$work"; mkdir -p "$work"
  [ -d "$top/$app/data" ] && cp -r "$top/$app/data/." "$work/"
  [ -d "$build/$app/data" ] && cp -r "$build/$app/data/." "$work/"
  args+=("$app=$(cd "$build/$app" && pwd)/$app@$(cd "$work" && pwd)")
done
"$build/bench/bench_runner" "$build/bench/bare_window" "${args[@]}"
for b in "$build"/bench/bench_*; do
  [ "$(basename "$b")" = bench_runner ] && continue
  [ -x "$b" ] && { echo; "$b"; }
done
exit 0
