#include "store/NsBewaardeDatumtekst.h"

#include "platform/ClsDiensten.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;

namespace NsBewaardeDatumtekst {

namespace {

// The text of a kept date line, and the event it names (empty when it names none).
struct Regel {
    QStringView gebeurtenis;
    QStringView tekst;
};

std::optional<Regel> leesRegel(QStringView regel, const QString& label)
{
    if (!regel.startsWith(label))
        return std::nullopt;
    QStringView rest = regel.sliced(label.size());
    Regel uit;
    if (rest.startsWith(u" (")) {
        const qsizetype sluit = rest.indexOf(u"): ");
        if (sluit < 0)
            return std::nullopt;
        uit.gebeurtenis = rest.sliced(2, sluit - 2);
        rest = rest.sliced(sluit + 1);
    }
    if (!rest.startsWith(u": ") || rest.size() <= 2)
        return std::nullopt;
    uit.tekst = rest.sliced(2).trimmed();
    if (uit.tekst.isEmpty())
        return std::nullopt;
    return uit;
}

const char16_t* woord(Gebeurtenis g)
{
    switch (g) {
    case Gebeurtenis::Geboorte: return u"geboorte";
    case Gebeurtenis::Doop: return u"doop";
    case Gebeurtenis::Overlijden: return u"overlijden";
    case Gebeurtenis::Lijkbezorging: return u"lijkbezorging";
    }
    return u"";
}

} // namespace

std::optional<QString> UitNotitie(QStringView notitie, QStringView gebeurtenis, ClsDatum datum)
{
    // Nearly every note has no kept date.
    if (datum.isLeeg() || !notitie.contains(u"GEDCOM"))
        return std::nullopt;
    const Datumtekstlezer lezer = Diensten()->datumtekstlezer;
    if (lezer == nullptr)
        return std::nullopt;
    // The label as the import wrote it: in Dutch, or in the program's language.
    const QString stam = u"Datum in GEDCOM"_s;
    const QString vertaald = Vertaal(stam);
    std::optional<QString> zonderGebeurtenis;
    qsizetype begin = 0;
    while (begin < notitie.size()) {
        qsizetype einde = notitie.indexOf(u'\n', begin);
        if (einde < 0)
            einde = notitie.size();
        QStringView tekst = notitie.sliced(begin, einde - begin);
        begin = einde + 1;
        if (tekst.endsWith(u'\r'))
            tekst.chop(1);
        std::optional<Regel> regel = leesRegel(tekst, stam);
        if (!regel && vertaald != stam)
            regel = leesRegel(tekst, vertaald);
        if (!regel)
            continue;
        // A line that names another event is never this one's; the event's own line
        // goes before a line that names none.
        const bool eigen = regel->gebeurtenis == gebeurtenis;
        if (!eigen && !regel->gebeurtenis.isEmpty())
            continue;
        if (!eigen && zonderGebeurtenis)
            continue;
        const QString kandidaat = regel->tekst.toString();
        if (lezer(kandidaat) != datum.waarde())
            continue;
        if (eigen)
            return kandidaat;
        zonderGebeurtenis = kandidaat;
    }
    return zonderGebeurtenis;
}

std::optional<QString> VanPersoon(const ClsStamboomContext& boom, const ClsPersoonRecord& persoon,
                                  Gebeurtenis gebeurtenis)
{
    ClsDatum datum;
    int32_t notitie = 0;
    switch (gebeurtenis) {
    case Gebeurtenis::Geboorte: datum = persoon.DatumGeboorte; notitie = persoon.NotitieIdGeboorte; break;
    case Gebeurtenis::Doop: datum = persoon.DatumDoop; notitie = persoon.NotitieIdGeboorte; break;
    case Gebeurtenis::Overlijden: datum = persoon.d_datumOverlijden; notitie = persoon.NotitieIdOverlijden; break;
    case Gebeurtenis::Lijkbezorging: datum = persoon.DatumLijkbezorging; notitie = persoon.NotitieIdOverlijden; break;
    }
    if (notitie <= 0 || datum.isLeeg())
        return std::nullopt;
    return UitNotitie(boom.geefTekst(Teksttabel::Notitie, static_cast<uint32_t>(notitie), false), woord(gebeurtenis),
                      datum);
}

} // namespace NsBewaardeDatumtekst
