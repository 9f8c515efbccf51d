#!/usr/bin/env bash
# Checks the layer chain of the includes and that files are reached only through the file
# services, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export CCACHE_BASEDIR="$root"
# Worktrees of one repository share the cache: the build folder is left out of the hash.
export CCACHE_NOHASHDIR=1
bash "$root/scripts/check-layers.sh"
bash "$root/scripts/check-bestandsaanroepen.sh"
bash "$root/scripts/setup.sh" test
cmake --build "$root/build/test"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$root/build/test"
ctest --output-on-failure -j "$(nproc)" --timeout 300
