/*
 * Gathers the material file names the database knows, then walks the material folder and lists its
 * subfolders and the files without a matching name. CollectLinkedFiles has to run, or
 * LinkedFileNames be filled, before ScanFolder; otherwise each file met counts as unlinked.
 * Results are appended to the public lists, so Wis comes before a second run.
 */
#include "database/ClsNietGekoppeldMateriaal.h"

#include "database/ClsDatabase.h"
#include "platform/ClsBestandsdiensten.h"
#include "util/Bestandsbewerkingen.h"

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
        // Two records naming one file make the list longer than the set; the rebuild then yields
        // the same set again.
        m_gekoppeld.clear();
        m_gekoppeld.insert(LinkedFileNames.cbegin(), LinkedFileNames.cend());
    }
    scan(NormaliseerPad(map), QString());
    std::sort(Folders.begin(), Folders.end());
}

void ClsNietGekoppeldMateriaal::scan(const QString& map, const QString& relatief)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString metSlash = map.endsWith(u'/') ? map : map + u'/';
    for (const ClsMapItem& item : diensten.zoekInMap(map, QStringLiteral("*"))) {
        if (item.naam == u"." || item.naam == u"..")
            continue;
        // Item a.jpg under relatief x\y gives x\y\a.jpg, the form the stored names have.
        const QString pad = relatief.isEmpty() ? item.naam : relatief + u'\\' + item.naam;
        // A link to a folder is neither entered nor listed: it may lead back up.
        if (item.isSymbolischeLink && diensten.isMap(metSlash + item.naam))
            continue;
        if (item.isMap) {
            Folders.append(pad);
            scan(metSlash + item.naam + u'/', pad);
            continue;
        }
        // Folding serves the comparison only; Files keeps the spelling found on disk.
        if (!m_gekoppeld.contains(KleineLetters(pad)))
            Files.append(pad);
    }
}
