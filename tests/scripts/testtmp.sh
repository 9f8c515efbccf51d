#!/usr/bin/env bash
# The temporary folders of a test run (tests/Testtijdelijkemap.h): "begin" empties them before
# the first test, "eind" fails after the last on anything a test or a program it started left
# there, its own folder or the one the run gives as the system's ("systeem"), and on a new
# file in the tests' working folders (under <werkmap>).
# Usage: testtmp.sh begin|eind <folder> <werkmap>
set -euo pipefail
stap=$1 map=$2 werk=$3
case $stap in
begin)
    rm -rf "$map"
    mkdir -p "$map/systeem"
    # The working folders' files as the run found them (the build's own).
    find "$werk" ! -type d | sort > "$map/begin"
    ;;
eind)
    [ -f "$map/begin" ] || { echo "testtmp.sh: the run did not begin with testtmp.sh begin" >&2; exit 2; }
    # Left out: the files a program keeps beside itself, which the tests' programs keep beside
    # the test programs: the layout file the preview windows write, the preferences file with
    # the copies its crash tests leave as a crash would, the lock files of the program
    # folder that the test programs share, and the records of what report runs published in
    # the folders they wrote into (kept in the program's folder, out of those folders).
    over=$( (find "$map" -mindepth 1 ! -path "$map/systeem" ! -path "$map/begin"
             find "$werk" ! -type d ! -name '*.iniprogram' ! -name 'Kestrum.ini' ! -name 'Kestrum.ini.~*' \
                  ! -name '*.slot' ! -path '*/Uitvoerregisters/*.uitvoer' | sort | comm -13 "$map/begin" -) | sort)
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
