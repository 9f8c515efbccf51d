#!/usr/bin/env bash
# The layer check on small trees: each case is a file, its include, and whether the check
# must pass. The real tree must pass as well.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check="$root/scripts/check-layers.sh"
mislukt=0

geval() {   # verwacht(pass|fail) bestand include...
    local verwacht=$1 bestand=$2
    shift 2
    local boom
    boom=$(mktemp -d)
    mkdir -p "$boom/$(dirname "$bestand")" "$boom/cmake"
    cp "$root/cmake/KestrumLagen.cmake" "$boom/cmake/"
    for kop in "$@"; do echo "#include $kop" >> "$boom/$bestand"; done
    local uitvoer uitkomst=pass
    uitvoer=$(bash "$check" "$boom" 2>&1) || uitkomst=fail
    if [ "$uitkomst" != "$verwacht" ]; then
        echo "FAIL: $bestand with $* should $verwacht, got $uitkomst: $uitvoer"
        mislukt=1
    elif [ "$verwacht" = fail ] && ! grep -qE "^($bestand|$(dirname "$bestand")):" <<<"$uitvoer"; then
        echo "FAIL: the message does not name $bestand: $uitvoer"
        mislukt=1
    fi
    rm -rf "$boom"
}

geval pass src/store/A.cpp '"store/B.h"' '"util/C.h"' '"platform/D.h"' '<QString>'
geval fail src/store/A.cpp '"database/ClsDatabase.h"'        # the deliberately upward include
geval fail src/util/A.h '"settings/B.h"'
geval fail src/store/A.cpp '"../database/B.h"'                 # climbing out of the folder
geval pass src/database/A.cpp '"../store/B.h"'
geval fail src/platform/A.cpp '"platform/widgets/ClsHtmlGrid.h"'
geval pass src/platform/widgets/A.cpp '"platform/B.h"' '<QWidget>'
geval fail src/database/A.cpp '<QDialog>'
geval fail src/dates/A.cpp '<QtWidgets/QWidget>'
geval pass src/ui/base/A.cpp '"gedcom/B.h"' '"platform/widgets/C.h"' '<QDialog>'
geval fail src/ui/base/A.cpp '"app/B.h"'
geval pass src/templates/A.cpp '"kinship/B.h"' '"selection/C.h"'
geval fail src/gedcom/A.cpp '"kinship/B.h"'
geval fail src/checks/A.cpp '"selection/B.h"'
geval pass src/reports/A.cpp '"templates/B.h"' '"kinship/C.h"'
geval fail src/online/A.cpp '"reports/B.h"'
geval fail tests/util/A.cpp '"database/B.h"'
geval pass tests/database/A.cpp '"util/ScriptGebruikersdiensten.h"' '"Testhulp.h"'
geval fail src/database/A.cpp '<ui/base/ClsVensterbasis.h>'    # upward, in angle brackets
geval fail tests/store/A.cpp '<database/ClsDatabase.h>'
geval pass src/database/A.cpp '<store/ClsPersoonRecord.h>' '<vector>' '<zip.h>'
geval fail src/nieuw/A.cpp '"util/B.h"'                       # a folder the table does not know

# Without the layer chain the check refuses to run rather than pass.
leeg=$(mktemp -d)
mkdir -p "$leeg/src/store"
if bash "$check" "$leeg" >/dev/null 2>&1; then
    echo "FAIL: the check passed without a layer chain"
    mislukt=1
fi
rm -rf "$leeg"

if ! uitvoer=$(bash "$check" "$root" 2>&1); then
    echo "FAIL: the tree itself breaks the layer chain: $uitvoer"
    mislukt=1
fi
exit $mislukt
