#!/usr/bin/env bash
# Fails when a source or test file includes a header of a layer above its own (written with
# quotes or with angle brackets), or when a layer below the windows includes Qt Widgets. The
# chain is the one the build links by (cmake/KestrumLagen.cmake): each layer may include
# itself and the layers it builds on.
# Usage: scripts/check-layers.sh [root]   (default: this repository)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

declare -A mag   # layer -> the layers its files may include
laag() {
    local naam=$1 lagen=$1 onder
    shift
    for onder in "$@"; do lagen+=" ${mag[$onder]}"; done
    mag[$naam]=$lagen
}
lagen=$root/cmake/KestrumLagen.cmake
[ -f "$lagen" ] || { echo "check-layers: no layer chain in $lagen" >&2; exit 2; }
# Each line "kestrum_laag(name lower...)" in order, lower layers first.
while read -r naam onder; do
    # shellcheck disable=SC2086
    laag "$naam" $onder
done < <(sed -nE 's/^[[:space:]]*kestrum_laag\(([^)]*)\).*/\1/p' "$lagen")
[ -n "${mag[app]:-}" ] || { echo "check-layers: the layer chain in $lagen is empty" >&2; exit 2; }
declare -A metWidgets=([widgets]=1 [ui]=1 [app]=1)

qtWidgets=$(find /usr/include -maxdepth 3 -type d -name QtWidgets -path '*qt6*' 2>/dev/null | head -n 1 || true)

# Sets LAAG to the layer of a path inside src/ or tests/ ("platform/widgets/..." is a layer
# of its own); empty for a path without a folder.
laagVan() {
    case $1 in
        platform/widgets/*) LAAG=widgets ;;
        */*) LAAG=${1%%/*} ;;
        *) LAAG= ;;
    esac
}

fouten=0
meld() { echo "$1" >&2; fouten=$((fouten + 1)); }

for boom in src tests; do
    [ -d "$root/$boom" ] || continue
    # Every folder of src is a layer; tests also has folders of its own (testdata, scripts).
    if [ "$boom" = src ]; then
        for map in "$root/src"/*/; do
            naam=$(basename "$map")
            [ -n "${mag[$naam]:-}" ] || meld "src/$naam: folder is not a layer of the layer chain (cmake/KestrumLagen.cmake)"
        done
    fi
    while IFS= read -r regel; do
        bestand=${regel%%:*}
        rest=${regel#*:}
        nummer=${rest%%:*}
        tekst=${rest#*:}
        relatief=${bestand#"$root/$boom/"}
        laagVan "$relatief"
        eigen=$LAAG
        [ -n "$eigen" ] && [ -n "${mag[$eigen]:-}" ] || continue
        kop=
        if [[ $tekst =~ \#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
            kop=${BASH_REMATCH[1]}
        elif [[ $tekst =~ \#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
            kop=${BASH_REMATCH[1]}
            # A header of the program's own layers written with angle brackets counts as one
            # with quotes; any other is a system or library header.
            laagVan "$kop"
            if [ -z "$LAAG" ] || [ -z "${mag[$LAAG]:-}" ]; then
                [ -z "${metWidgets[$eigen]:-}" ] || continue
                if [[ $kop == QtWidgets/* ]] || { [ -n "$qtWidgets" ] && [[ $kop == Q* ]] && [ -e "$qtWidgets/$kop" ]; }; then
                    meld "$boom/$relatief:$nummer: layer $eigen includes Qt Widgets ($kop); it reaches the user through the installed services"
                fi
                continue
            fi
        fi
        if [ -n "$kop" ]; then
            # A path that climbs out of its folder is taken from where it lands.
            if [[ $kop == ../* || $kop == */../* ]]; then
                kop=$(realpath -m --relative-to="$root/$boom" "$(dirname "$bestand")/$kop")
            fi
            laagVan "$kop"
            doel=$LAAG
            [ -n "$doel" ] && [ -n "${mag[$doel]:-}" ] || continue
            [[ " ${mag[$eigen]} " == *" $doel "* ]] ||
                meld "$boom/$relatief:$nummer: layer $eigen includes $kop of the higher layer $doel"
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' "$root/$boom" --include='*.h' --include='*.cpp' || true)
done

if [ "$fouten" -gt 0 ]; then
    echo "check-layers: $fouten include(s) against the layer chain" >&2
    exit 1
fi
echo "check-layers: every include follows the layer chain"
