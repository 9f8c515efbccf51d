#include "store/NsBewaardeDatumtekst.h"

#include "platform/ClsDiensten.h"

#include "Notitieregelgevallen.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

ClsDatum jaar(int j)
{
    return ClsDatum::Maak(ClsDatum::OnbekendeDag, ClsDatum::OnbekendeMaand, j);
}

// A reader that gives the first year of a text, as a dual year "1951/1952" is stored.
uint32_t eersteJaar(const QString& tekst)
{
    return jaar(tekst.trimmed().left(4).toInt()).waarde();
}

} // namespace

TEST(NsBewaardeDatumtekst, AKeptTextIsFoundForItsOwnEventOnlyWhileTheStoredDateIsTheOneItGives)
{
    const QString gedeeld = u"Begraven na de oorlog.\r\nDatum in GEDCOM (lijkbezorging): 1960/61\r\n"
                            "Datum in GEDCOM (overlijden): 1951/1952"_s;
    const struct {
        QString notitie;
        const char16_t* gebeurtenis;
        ClsDatum datum;
        std::optional<QString> tekst;
    } gevallen[] = {
        {gedeeld, u"overlijden", jaar(1951), u"1951/1952"_s},
        {gedeeld, u"lijkbezorging", jaar(1960), u"1960/61"_s},
        // The date was changed since the import: the date shows.
        {gedeeld, u"overlijden", jaar(1952), std::nullopt},
        // A line of another event is never this event's, even when its date fits.
        {gedeeld, u"lijkbezorging", jaar(1951), std::nullopt},
        {gedeeld, u"geboorte", jaar(1951), std::nullopt},
        // A fact's own note names no event; an event's own line goes before it.
        {u"Datum in GEDCOM: 1951/1952"_s, u"overlijden", jaar(1951), u"1951/1952"_s},
        {u"Datum in GEDCOM: 1951/1952\nDatum in GEDCOM (overlijden): 1951/52"_s, u"overlijden", jaar(1951),
         u"1951/52"_s},
        {u"Datum in GEDCOM (overlijden):"_s, u"overlijden", jaar(1951), std::nullopt},
        {u"Overleden 1951/1952"_s, u"overlijden", jaar(1951), std::nullopt},
        {gedeeld, u"overlijden", ClsDatum(), std::nullopt},
    };
    const Datumtekstlezer vorige = vervangDienst(&ClsDiensten::datumtekstlezer, &eersteJaar);
    for (const auto& g : gevallen)
        EXPECT_EQ(NsBewaardeDatumtekst::UitNotitie(g.notitie, g.gebeurtenis, g.datum), g.tekst)
            << g.notitie.toStdString() << " / " << QString::fromUtf16(g.gebeurtenis).toStdString();
    vervangDienst(&ClsDiensten::datumtekstlezer, nullptr);
    // Without a reader no text can be checked against its date, so none shows.
    EXPECT_EQ(NsBewaardeDatumtekst::UitNotitie(gedeeld, u"overlijden", jaar(1951)), std::nullopt);
    vervangDienst(&ClsDiensten::datumtekstlezer, vorige);
}

TEST(NsBewaardeDatumtekst, EveryFormOfAKeptDateLineATreeHoldsShowsAsTheExportWritesIt)
{
    const Datumtekstlezer vorige = vervangDienst(&ClsDiensten::datumtekstlezer, &eersteJaar);
    for (const notitieregelgevallen::Geval& g : notitieregelgevallen::Gevallen) {
        SCOPED_TRACE(QString::fromUtf16(g.regel).toStdString());
        const notitieregelgevallen::MetVertaling vertaling(g.vertaald);
        const QString notitie = u"Eigen regel\r\n"_s + QString::fromUtf16(g.regel);
        const bool leesbaar = g.tekst && *g.tekst != u'\0';
        // The event the line names; a line naming none serves any event.
        const QString gebeurtenis = *g.gebeurtenis ? QString::fromUtf16(g.gebeurtenis) : u"geboorte"_s;
        EXPECT_EQ(NsBewaardeDatumtekst::UitNotitie(notitie, gebeurtenis, jaar(1951)),
                  leesbaar ? std::optional(QString::fromUtf16(g.tekst)) : std::nullopt);
        if (*g.gebeurtenis) {
            EXPECT_EQ(NsBewaardeDatumtekst::UitNotitie(notitie, u"huwelijk", jaar(1951)), std::nullopt);
        }
    }
    vervangDienst(&ClsDiensten::datumtekstlezer, vorige);
}
