#include "database/ClsNietGekoppeldMateriaal.h"

#include "database/ClsDatabase.h"
#include "util/Bestandsbewerkingen.h"

#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

using namespace Qt::StringLiterals;

QString ClsNietGekoppeldMateriaal::KleineLetters(const QString& naam)
{
    QString uit = naam;
    for (QChar& c : uit)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return uit;
}

void ClsNietGekoppeldMateriaal::Wis()
{
    LinkedFileNames.clear();
    Folders.clear();
    Files.clear();
    m_gekoppeld.clear();
}

void ClsNietGekoppeldMateriaal::CollectLinkedFiles(const ClsDatabase& database)
{
    database.materialen.voorElk([&](const ClsMateriaalRecord& m) {
        if (m.PadId == 0)
            return;
        const QString naam = KleineLetters(database.materiaalteksten.geefTekst(m.PadId));
        LinkedFileNames.append(naam);
        m_gekoppeld.insert(naam);
    });
}

void ClsNietGekoppeldMateriaal::ScanFolder(const QString& map)
{
    if (map.size() <= 2)
        return;
    // The look-up set follows the list, also when a caller filled the list itself.
    if (m_gekoppeld.size() != size_t(LinkedFileNames.size())) {
        m_gekoppeld.clear();
        m_gekoppeld.insert(LinkedFileNames.cbegin(), LinkedFileNames.cend());
    }
    scan(NormaliseerPad(map), QString());
    std::sort(Folders.begin(), Folders.end());
}

void ClsNietGekoppeldMateriaal::scan(const QString& map, const QString& relatief)
{
    QDirIterator walk(map, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (walk.hasNext()) {
        walk.next();
        const QFileInfo info = walk.fileInfo();
        const QString pad = relatief.isEmpty() ? info.fileName() : relatief + u'\\' + info.fileName();
        if (info.isDir()) {
            // A link to a folder is neither entered nor listed: it may lead back up.
            if (info.isSymLink())
                continue;
            Folders.append(pad);
            scan(info.filePath() + u'/', pad);
            continue;
        }
        if (!m_gekoppeld.contains(KleineLetters(pad)))
            Files.append(pad);
    }
}
