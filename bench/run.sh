#!/usr/bin/env bash
# make bench: the start-up, memory, idle and timer table, then the file-loading figures.
set -euo pipefail
build=${1:-build-bench}
top=$(cd "$(dirname "$0")/.." && pwd)
# Qt makes a runtime folder in the temporary folder, and says so, when the session names none:
# the programs get one in the build tree, as the tests do.
runtime=$(cd "$build" && pwd)/bench-runtime
mkdir -p "$runtime"
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
args=()
mapfile -t programs < "$top/scripts/programs"
for app in "${programs[@]}"; do
  [ -x "$build/$app/$app" ] || continue
  work="$build/bench-run/$app"
  bash "$top/scripts/prepare-run-folder" "$app" "$build" "$work"
  args+=("$app=$(cd "$build/$app" && pwd)/$app@$(cd "$work" && pwd)")
done
"$build/bench/bench_runner" "$build/bench/bare_window" "${args[@]}"
for b in "$build"/bench/bench_*; do
  [ "$(basename "$b")" = bench_runner ] && continue
  [ -x "$b" ] && { echo; "$b"; }
done
exit 0
