/*
 * Fills a list with the media items of one person, read from a source of links and texts. Both
 * fillers walk the person's links, drop those that fail their tests and hand the rest to one
 * private step, which turns the stored name into a full path and appends an item. They append to
 * what the list holds already, so a caller that wants a fresh list empties it first.
 */
#include "templates/ClsSjabloonMemolijst.h"

#include "store/ClsMateriaalRecord.h"
#include "util/ClsLog.h"

#include <QDir>

#include <algorithm>

using namespace Qt::StringLiterals;

void ClsSjabloonMemolijst::VoegToe(std::unique_ptr<ClsSjabloonMemo> item)
{
    // A stored null would look like the end of the list to a caller that iterates, so it is
    // dropped.
    if (item)
        m_items.push_back(std::move(item));
}

QString ClsSjabloonMemolijst::VolledigPad(const QString& map, const QString& opgeslagen)
{
    QString naam = opgeslagen;
    naam.replace(u'\\', u'/');
    // The material folder is the system's (a backslash is part of a name); the stored name
    // may be written with "\".
    QString basis = map;
    while (basis.endsWith(u'/') && basis.size() > 1)
        basis.chop(1);
    while (naam.startsWith(u'/'))
        naam.remove(0, 1);
    // Cleaning works out ".." steps on the text before the test. With map "/m/", "\foto\a.jpg"
    // gives "/m/foto/a.jpg"; "..\m2\a.jpg" gives "/m2/a.jpg", which the "/" added after "/m" keeps
    // out.
    const QString pad = QDir::cleanPath(basis + u'/' + naam);
    const QString wortel = QDir::cleanPath(basis);
    if (naam.isEmpty() || naam.contains(u':') || !pad.startsWith(wortel + u'/'))
        return QString();
    return pad;
}

void ClsSjabloonMemolijst::voegLinkToe(const ClsSjabloonMateriaalbron& bron, const ClsMateriaalHoofdvenster& link)
{
    const QString opgeslagen = bron.materiaalTekst(link.Materiaal.PadId);
    const QString pad = VolledigPad(bron.materiaalMap(), opgeslagen);
    if (pad.isEmpty()) {
        // A refused name costs only its own item: the filler goes on with the next link.
        ClsLog::Instantie().Fout(u"Materiaal buiten de materiaalmap overgeslagen: "_s + opgeslagen);
        return;
    }
    VoegToe(std::make_unique<ClsSjabloonMemo>(pad, bron.materiaalTekst(link.Materiaal.OmschrijvingId)));
}

void ClsSjabloonMemolijst::VulMetKoppelingen(const ClsSjabloonMateriaalbron& bron, uint32_t persoonId)
{
    for (const ClsMateriaalHoofdvenster& link : bron.materiaalVanPersoon(persoonId)) {
        if (link.Materiaal.Type == ClsMateriaalRecord::Overig || !link.Materiaal.isPubliek())
            continue;
        voegLinkToe(bron, link);
    }
}

void ClsSjabloonMemolijst::VulMetGebeurtenissen(const ClsSjabloonMateriaalbron& bron, uint32_t persoonId,
                                                const std::vector<int32_t>& gebeurtenissen, bool alleSoorten,
                                                int32_t publicatie, uint32_t huidigFeitId, uint32_t huidigeRelatieId)
{
    constexpr int32_t Fact = 164;
    auto gevraagd = [&](int32_t token) {
        return std::find(gebeurtenissen.begin(), gebeurtenissen.end(), token) != gebeurtenissen.end();
    };
    for (const ClsMateriaalHoofdvenster& link : bron.materiaalVanPersoon(persoonId)) {
        const bool publiek = link.Materiaal.isPubliek();
        if ((publicatie == 0 && publiek) || (publicatie == 1 && !publiek))
            continue;
        // Once events are given, fact and relation links must also match the current id; other
        // links need only their token in the list.
        if (!gebeurtenissen.empty()) {
            if (link.MateriaalGebeurtenis == Fact) {
                if (link.GebeurtenisId != huidigFeitId || huidigFeitId == 0 || !bron.feitBestaat(huidigFeitId)
                    || !gevraagd(Fact))
                    continue;
            } else if (link.IsRelatieGebeurtenis()) {
                if (link.GebeurtenisId != huidigeRelatieId || !gevraagd(link.MateriaalGebeurtenis))
                    continue;
            } else if (!gevraagd(link.MateriaalGebeurtenis)) {
                continue;
            }
        }
        if (!alleSoorten && link.Materiaal.Type != ClsMateriaalRecord::Afbeelding)
            continue;
        voegLinkToe(bron, link);
    }
}
