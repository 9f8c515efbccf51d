/*
 * Translates between a tree's component files and the form they have in a container, and judges
 * whether names and leading bytes belong to one. The functions keep no state and touch no file:
 * callers pass in names or bytes already read. Storing and restoring a name are the same
 * replacement with its arguments swapped, and the checks on names are separate functions that the
 * restoring does not call itself.
 */
#include "database/NsContainerformaat.h"

#include "database/Stamboombestanden.h"
#include "util/Bestandsbewerkingen.h"

#include <QtEndian>
#include <algorithm>

namespace NsContainerformaat {

namespace {

// Births and deaths had tables of their own in the previous format.
constexpr const char16_t* VorigeAchtervoegsels[] = {u"_sr", u"_so"};

QString vervangEerste(const QString& tekst, const QString& zoek, const QString& door)
{
    // An empty search text is found at position 0, so without this the replacement would be put in
    // front of the name.
    if (zoek.isEmpty())
        return tekst;
    const qsizetype i = tekst.indexOf(zoek, 0, Qt::CaseInsensitive);
    if (i < 0)
        return tekst;
    QString uit = tekst;
    return uit.replace(i, zoek.size(), door);
}

} // namespace

void LeesOudeKop(const std::array<uint8_t, OudeKopGrootte>& kop, Stamboomrecord& record)
{
    const uint8_t* d = kop.data();
    record.versiestempel = qFromLittleEndian<uint32_t>(d);
    record.gereserveerd = qFromLittleEndian<uint32_t>(d + 4);
    std::copy(d + 24, d + 40, record.stamboomId.begin());
    const uint32_t vlaggen = qFromLittleEndian<uint32_t>(d + 908);
    constexpr uint32_t bouw = Stamboomrecord::VlagTestversie | Stamboomrecord::VlagRcVersie;
    // Only the two build bits come from the file: record flags 0110 and header flags 1001 give
    // 0100 | 0001 = 0101.
    record.vlaggen = (record.vlaggen & ~bouw) | (vlaggen & bouw);
    record.programmaversie = qFromLittleEndian<uint32_t>(d + 916);
    record.aantalPersonen = qFromLittleEndian<uint32_t>(d + 1180);
}

QString OpgeslagenNaam(const QString& bestandsnaam, const QString& stamboomnaam)
{
    return vervangEerste(bestandsnaam, stamboomnaam, QString::fromUtf16(Plaatshouder));
}

// Letter case follows the tree name given here: "jansen_sr.ksf" stored for tree "Jansen" comes
// back as "Jansen_sr.ksf".
QString HersteldeNaam(const QString& opgeslagen, const QString& stamboomnaam)
{
    return vervangEerste(opgeslagen, QString::fromUtf16(Plaatshouder), stamboomnaam);
}

bool IsGewoneBestandsnaam(const QString& naam)
{
    if (naam.isEmpty() || naam == u"." || naam == u"..")
        return false;
    // Refusing ':' also keeps out the name of a free-room entry.
    return !naam.contains(u'/') && !naam.contains(u'\\') && !naam.contains(u':');
}

bool IsComponentnaam(const QString& naam, const QString& stamboomnaam)
{
    // Case counts here, unlike in the replacement of names.
    if (!naam.startsWith(stamboomnaam))
        return false;
    QStringView rest = QStringView(naam).mid(stamboomnaam.size());
    // Tested before the journal ending is cut off, so "Jansen.ini.journaal" is refused.
    if (rest == u".ini")
        return true;
    // The journal of a table of this tree, kept beside it from one save to the next.
    if (rest.endsWith(Journaalachtervoegsel))
        rest.chop(std::size(Journaalachtervoegsel) - 1);
    if (!rest.endsWith(u".ksf"))
        return false;
    // For "Jansen_sr.ksf.journaal" what is left here is "_sr", which must equal a listed suffix as
    // a whole.
    const QStringView achtervoegsel = rest.chopped(4);
    auto gelijk = [&](const char16_t* a) { return achtervoegsel == QStringView(a); };
    return std::any_of(Componentachtervoegsels.begin(), Componentachtervoegsels.end(), gelijk)
        || std::any_of(std::begin(VorigeAchtervoegsels), std::end(VorigeAchtervoegsels), gelijk);
}

bool IsContainerbegin(const QByteArray& begin)
{
    if (begin.size() < 4)
        return false;
    const auto* bytes = reinterpret_cast<const uchar*>(begin.constData());
    const uint32_t stempel = qFromLittleEndian<uint32_t>(bytes);
    // Every stamp of this program's trees, old ones included, shares its upper half.
    if ((stempel >> 16) != (HuidigVersiestempel >> 16))
        return false;
    const qsizetype kop = KopGrootte(stempel);
    // A leading record with nothing behind it is an empty tree.
    if (begin.size() == kop)
        return true;
    // A buffer cut short is refused here, yet one cut exactly at the header's end passes above as
    // an empty tree; so pass BeginVoorHerkenning bytes, or the whole file if it is smaller.
    if (begin.size() < kop + 4)
        return false;
    const uint32_t naamlengte = qFromLittleEndian<uint32_t>(bytes + kop);
    return naamlengte > 0 && naamlengte <= MaximaleNaamlengte;
}

QString StamboomBasisnaam(const QString& pad)
{
    return NormaliseerMapnaam(BestandsnaamUitPad(pad));
}

} // namespace NsContainerformaat
