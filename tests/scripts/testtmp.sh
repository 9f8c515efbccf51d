#!/usr/bin/env bash
# The temporary folders of a test run (tests/Testtijdelijkemap.h): "begin" empties them before
# the first test, "eind" fails after the last on anything a test or a program it started left
# there, its own folder or the one the run gives as the system's ("systeem").
# Usage: testtmp.sh begin|eind <folder>
set -euo pipefail
stap=$1 map=$2
case $stap in
begin)
    rm -rf "$map"
    mkdir -p "$map/systeem"
    ;;
eind)
    [ -d "$map" ] || exit 0
    over=$(find "$map" -mindepth 1 ! -path "$map/systeem" | sort)
    if [ -n "$over" ]; then
        echo "Left in the temporary folders of the tests ($map):"
        head -n 50 <<<"$over"
        n=$(wc -l <<<"$over")
        [ "$n" -le 50 ] || echo "... and $((n - 50)) more"
        exit 1
    fi
    ;;
*)
    echo "testtmp.sh: begin or eind, not $stap" >&2
    exit 2
    ;;
esac
