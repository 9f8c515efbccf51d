#!/usr/bin/env bash
# The check of the test properties fails a build folder where it finds no test program,
# saying that nothing was checked, rather than passing it.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
leeg=$(mktemp -d)
trap 'rm -rf "$leeg"' EXIT
if uitvoer=$(bash "$root/tests/scripts/testeigenschappen.sh" "$leeg" 2>&1); then
    echo "FAIL: a build folder without tests passed: $uitvoer"
    exit 1
fi
if ! grep -q "nothing was checked" <<<"$uitvoer"; then
    echo "FAIL: the message does not say that nothing was checked: $uitvoer"
    exit 1
fi
echo "ok"
