#!/usr/bin/env bash
# Fails when a file of src/ outside src/platform touches the disk directly instead of through
# the file services (Bestandsdiensten(), util/Bestandsbewerkingen.h), which tests replace to make
# any step fail. A grep-level check, line by line:
#   - the classes that open or walk files: QFile, QSaveFile, QTemporaryFile, QTemporaryDir,
#     QLockFile, QDirIterator, QStorageInfo, std::fstream and its kin, std::filesystem,
#     fopen, std::rename, std::remove(<path>), and the system's own calls (::stat, ::mkdir,
#     ::open, ::unlink, ...);
#   - QDir calls that touch the disk (mkdir, mkpath, rmdir, rmpath, removeRecursively,
#     entryList, entryInfoList anywhere; exists, remove, rename, count, isEmpty, ... on a QDir);
#   - QFileInfo queries that touch the disk (QFileInfo::exists, and exists, isDir, isFile,
#     size, lastModified, isSymLink, isReadable, isWritable, ... on a QFileInfo).
# A QDir or QFileInfo counts when the call is on one made on that line ("QDir(p).exists()") or
# on a variable the file declares with that type.
# Path arithmetic stays allowed: QFileInfo(p).fileName()/suffix()/completeBaseName()/path()/
# absolutePath(), QDir::cleanPath, QDir::separator, QDir::toNativeSeparators,
# QDir(p).filePath()/relativeFilePath(), QFile::encodeName/decodeName. Comments and #include lines are not read.
# A line may opt out with the marker "direct-bestand:" followed by why, in a comment on it
# (say, a Qt class that takes only a path). Files not moved yet are listed in
# scripts/bestandsaanroepen-toegestaan.txt; a listed file that no longer needs it fails too,
# so the list only shrinks.
# Usage: scripts/check-bestandsaanroepen.sh [root]   (default: this repository)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
lijst=$root/scripts/bestandsaanroepen-toegestaan.txt
[ -d "$root/src" ] || { echo "check-bestandsaanroepen: no src folder in $root" >&2; exit 2; }

declare -A toegestaan=()
if [ -f "$lijst" ]; then
    while IFS= read -r regel; do
        regel=${regel%%#*}
        regel=${regel//[[:space:]]/}
        [ -n "$regel" ] && toegestaan[$regel]=1
    done < "$lijst"
fi

# Prints "path:line: text" for each direct file call of the files given.
vind() {
    awk '
    FNR == 1 { delete typen; bestand = FILENAME; sub("^" root "/", "", bestand) }
    {
        regel = $0
        if (regel ~ /direct-bestand:[[:space:]]*[^[:space:]]/) next
        if (regel ~ /^[[:space:]]*#[[:space:]]*include/) next
        sub(/\/\/.*/, "", regel)
        if (regel ~ /^[[:space:]]*(\*|\/\*)/) next
        # Variables declared as QDir or QFileInfo (also "const QFileInfo& info :").
        tekst = regel
        while (match(tekst, /(QDir|QFileInfo)[[:space:]]*&?[[:space:]]+[A-Za-z_][A-Za-z_0-9]*[[:space:]]*[({=;:,)]/)) {
            stuk = substr(tekst, RSTART, RLENGTH)
            sub(/^(QDir|QFileInfo)[[:space:]]*&?[[:space:]]+/, "", stuk)
            sub(/[^A-Za-z_0-9].*$/, "", stuk)
            typen[stuk] = 1
            tekst = substr(tekst, RSTART + RLENGTH)
        }
        # Converting a path to and from its bytes on disk touches nothing.
        gsub(/QFile::(encodeName|decodeName)/, "", regel)
        fout = 0
        if (regel ~ /(^|[^A-Za-z_0-9])(QFile|QSaveFile|QTemporaryFile|QTemporaryDir|QLockFile|QDirIterator|QStorageInfo)([^A-Za-z_0-9]|$)/) fout = 1
        else if (regel ~ /std::((i|o)?fstream|filesystem|rename[[:space:]]*\(|fopen)|(^|[^A-Za-z_0-9:])fopen[[:space:]]*\(/) fout = 1
        else if (regel ~ /std::remove[[:space:]]*\(/ && regel !~ /std::remove[[:space:]]*\([^,]*,/) fout = 1
        else if (regel ~ /\.(mkdir|mkpath|rmdir|rmpath|removeRecursively|entryList|entryInfoList)[[:space:]]*\(/) fout = 1
        else if (regel ~ /QFileInfo::exists|QDir::(current|setCurrent|drives)[[:space:]]*\(/) fout = 1
        else if (regel ~ /(^|[^A-Za-z_0-9])::(stat|lstat|mkdir|rmdir|unlink|rename|open|opendir|readlink|access)[[:space:]]*\(/) fout = 1
        else if (regel ~ /(QDir|QFileInfo)[[:space:]]*[({][^(){}]*(\([^()]*\)[^(){}]*)*[)}][[:space:]]*\.(exists|isDir|isFile|size|lastModified|isSymLink|isReadable|isWritable|isExecutable|remove|rename|count|isEmpty|canonicalPath|canonicalFilePath|birthTime|lastRead|permissions|refresh)[[:space:]]*\(/) fout = 1
        else {
            for (naam in typen)
                if (match(regel, "(^|[^A-Za-z_0-9])" naam "[[:space:]]*(\\.|->)[[:space:]]*(exists|isDir|isFile|size|lastModified|isSymLink|isReadable|isWritable|isExecutable|remove|rename|count|isEmpty|canonicalPath|canonicalFilePath|birthTime|lastRead|permissions|refresh|cd|cdUp)[[:space:]]*\\(")) { fout = 1; break }
        }
        if (fout) { t = $0; sub(/^[[:space:]]+/, "", t); print bestand ":" FNR ": " t }
    }' root="$root" "$@"
}

mapfile -t bestanden < <(find "$root/src" -path "$root/src/platform" -prune -o \
    -type f \( -name '*.h' -o -name '*.cpp' \) -print | sort)

fouten=0
declare -A gevonden=()
while IFS= read -r regel; do
    [ -n "$regel" ] || continue
    pad=${regel%%:*}
    gevonden[$pad]=1
    [ -n "${toegestaan[$pad]:-}" ] && continue
    echo "$regel: direct file call; go through the file services (util/Bestandsbewerkingen.h, Bestandsdiensten())" >&2
    fouten=$((fouten + 1))
done < <([ ${#bestanden[@]} -eq 0 ] || vind "${bestanden[@]}")

for pad in "${!toegestaan[@]}"; do
    if [ ! -f "$root/$pad" ]; then
        echo "$pad: listed in scripts/bestandsaanroepen-toegestaan.txt but not there; take it off the list" >&2
        fouten=$((fouten + 1))
    elif [ -z "${gevonden[$pad]:-}" ]; then
        echo "$pad: makes no direct file call any more; take it off scripts/bestandsaanroepen-toegestaan.txt" >&2
        fouten=$((fouten + 1))
    fi
done

if [ "$fouten" -gt 0 ]; then
    echo "check-bestandsaanroepen: $fouten direct file call(s) or stale list entries outside src/platform" >&2
    exit 1
fi
echo "check-bestandsaanroepen: every file operation outside src/platform goes through the file services (${#toegestaan[@]} file(s) still listed)"
