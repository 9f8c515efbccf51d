#!/usr/bin/env bash
# Builds the program (release) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export CCACHE_BASEDIR="$root"
bash "$root/scripts/setup.sh" release
cmake --build "$root/build/release"
exec "$root/build/release/src/app/kestrum" "$@"
