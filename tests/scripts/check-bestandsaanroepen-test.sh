#!/usr/bin/env bash
# The file-call check on small trees: each case is a file, its lines, and whether the check
# must pass. The real tree must pass as well. The trees are made in the folder given (the
# build folder), never in the system's temporary folder.
# Usage: check-bestandsaanroepen-test.sh [work folder]
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
werk=${1:-$root/build}
mkdir -p "$werk" || exit 1
check="$root/scripts/check-bestandsaanroepen.sh"
mislukt=0

geval() {   # verwacht(pass|fail) bestand regel...
    local verwacht=$1 bestand=$2
    shift 2
    local boom
    boom=$(mktemp -d "$werk/bestandsaanroepen.XXXXXX") || exit 1
    mkdir -p "$boom/src/util" "$boom/$(dirname "$bestand")"
    printf '%s\n' "$@" > "$boom/$bestand"
    local uitvoer uitkomst=pass
    uitvoer=$(bash "$check" "$boom" 2>&1) || uitkomst=fail
    if [ "$uitkomst" != "$verwacht" ]; then
        echo "FAIL: $bestand with [$*] should $verwacht, got $uitkomst: $uitvoer"
        mislukt=1
    elif [ "$verwacht" = fail ] && ! grep -q "^$bestand:" <<<"$uitvoer"; then
        echo "FAIL: the message does not name $bestand: $uitvoer"
        mislukt=1
    fi
    rm -rf "$boom"
}

# Operations that touch the disk.
geval fail src/store/A.cpp 'QFile f(pad);'
geval fail src/store/A.cpp 'QSaveFile uit(pad);'
geval fail src/store/A.cpp 'if (QFile::exists(pad)) QFile::remove(pad);'
geval fail src/store/A.cpp 'const QTemporaryDir map;'
geval fail src/store/A.cpp 'QDirIterator it(map, QDir::Files);'
geval fail src/store/A.cpp 'QDir().mkpath(map);'
geval fail src/store/A.cpp 'const auto lijst = QDir(map).entryInfoList(QDir::Files);'
geval fail src/store/A.cpp 'if (QDir(map).exists()) {'
geval fail src/store/A.cpp 'if (QFileInfo::exists(pad)) {'
geval fail src/store/A.cpp 'if (QFileInfo(map + QString(naam).trimmed()).isFile()) {'
geval fail src/store/A.cpp 'const QFileInfo info(pad);' 'return info.size();'
geval fail src/store/A.cpp 'for (const QFileInfo& item : lijst)' '    if (item.isSymLink())'
geval fail src/store/A.cpp 'QDir map(pad);' 'map.removeRecursively();'
geval fail src/store/A.cpp 'std::ifstream in(naam);'
geval fail src/store/A.cpp 'std::rename(a, b);'
geval fail src/store/A.cpp 'std::remove(naam);'
geval fail src/store/A.cpp 'FILE* f = fopen(naam, "rb");'
geval fail src/store/A.cpp 'if (::stat(QFile::encodeName(p).constData(), &st) == 0)'
geval fail src/ui/base/A.h 'inline bool Is(const QString& p) { return QFileInfo(p).isDir(); }'
# Path arithmetic, encodings and algorithms touch nothing.
geval pass src/store/A.cpp '#include <QFile>' '#include <QDir>' \
    'const QString naam = QFileInfo(pad).fileName() + QFileInfo(pad).suffix();' \
    'const QString map = QFileInfo(pad).absolutePath() + QDir::separator();' \
    'const QString schoon = QDir::cleanPath(QDir::toNativeSeparators(pad));' \
    'const QString p = QDir(map).filePath(naam) + QDir(map).relativeFilePath(pad);' \
    'const bool leeg = QFileInfo(pad).suffix().isEmpty();' \
    'const QByteArray b = QFile::encodeName(pad); const QString t = QFile::decodeName(b);' \
    'v.erase(std::remove(v.begin(), v.end(), 0), v.end());' \
    '// QFile f(pad); in a comment is not a call'
# The platform layer is the one place that calls the system.
geval pass src/platform/A.cpp 'QFile f(pad);' 'std::rename(a, b);'
# An opt-out needs the marker with a reason.
geval pass src/store/A.cpp 'QImageReader lezer(pad); QFile f(pad); // direct-bestand: the reader takes a path'
geval fail src/store/A.cpp 'QFile f(pad); // direct-bestand:'

# The list of files not moved yet: a listed file may call directly, and a listed file that no
# longer does (or is gone) fails, so the list only shrinks.
lijstgeval() {   # verwacht lijst-inhoud bestand-inhoud
    local verwacht=$1 lijst=$2 inhoud=$3 boom uitkomst=pass
    boom=$(mktemp -d "$werk/bestandsaanroepen.XXXXXX") || exit 1
    mkdir -p "$boom/src/store" "$boom/scripts"
    printf '%s\n' "$inhoud" > "$boom/src/store/A.cpp"
    printf '# only shrinks\n%s\n' "$lijst" > "$boom/scripts/bestandsaanroepen-toegestaan.txt"
    bash "$check" "$boom" >/dev/null 2>&1 || uitkomst=fail
    if [ "$uitkomst" != "$verwacht" ]; then
        echo "FAIL: list [$lijst] with [$inhoud] should $verwacht, got $uitkomst"
        mislukt=1
    fi
    rm -rf "$boom"
}
lijstgeval pass 'src/store/A.cpp' 'QFile f(pad);'
lijstgeval fail 'src/store/A.cpp' 'Bestandsdiensten().bestaat(pad);'
lijstgeval fail 'src/store/Weg.cpp' 'Bestandsdiensten().bestaat(pad);'
lijstgeval fail 'src/store/B.cpp' 'QFile f(pad);'

if ! uitvoer=$(bash "$check" "$root" 2>&1); then
    echo "FAIL: the real tree makes direct file calls: $uitvoer"
    mislukt=1
fi
exit $mislukt
