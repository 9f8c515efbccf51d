/*
 * Checks the less-than order that ClsPersonenInGroepVergelijk gives two persons. The records carry
 * text ids only, and the names behind them come from a fake tree context that is filled before the
 * first comparison. One table lists pairs that differ in name, birth, death or id, and one loop
 * puts each pair to the comparator in both directions.
 */
#include "store/ClsPersonenInGroepVergelijk.h"
#include "store/NepStamboomContext.h"
#include "dates/DatumTesthulp.h"

#include <gtest/gtest.h>

using namespace datumtest;

TEST(ClsPersonenInGroepVergelijk, OrderFromATableOfCases)
{
    NepStamboomContext boom;
    boom.zetTekst(Teksttabel::Achternaam, 1, QStringLiteral("Visser"));
    boom.zetTekst(Teksttabel::Achternaam, 2, QStringLiteral("visser"));
    boom.zetTekst(Teksttabel::Tussenvoegsel, 1, QStringLiteral("de"));
    boom.zetTekst(Teksttabel::Voornaam, 1, QStringLiteral("Anna"));
    boom.zetTekst(Teksttabel::Voornaam, 2, QStringLiteral("Bob"));
    const ClsPersonenInGroepVergelijk kleiner(&boom);

    using P = ClsPersoonRecord;
    const auto persoon = [](uint32_t id, int32_t achternaam, int32_t voornaam = 0, int32_t roepnaam = 0) {
        P p;
        p.Id = id;
        p.AchternaamId = achternaam;
        p.VoornaamId = voornaam;
        p.RoepnaamId = roepnaam;
        return p;
    };
    // The person due first has the higher id (9 against 1), so a comparison that skipped the dates
    // and fell through to the id would give the opposite answer. Surnames 1 and 2 differ in case
    // alone and count as equal.
    P geborenVroeg = persoon(9, 1, 1);
    geborenVroeg.DatumGeboorte = D(1, 1, 1900);
    P gedooptLater = persoon(1, 2, 1);
    gedooptLater.DatumDoop = D(2, 1, 1900);
    P ochtend = persoon(9, 1, 1);
    ochtend.DatumGeboorte = D(1, 1, 1900);
    ochtend.TijdstipGeboorte = ClsTijd(ClsTijd::Pak(6, 0, 0, 0));
    P avond = ochtend;
    avond.Id = 1;
    avond.TijdstipGeboorte = ClsTijd(ClsTijd::Pak(20, 0, 0, 0));
    P stierfEerder = avond;
    stierfEerder.Id = 5;
    stierfEerder.DatumLijkbezorging = D(1, 1, 1950);
    P stierfLater = avond;
    stierfLater.Id = 4;
    stierfLater.d_datumOverlijden = D(1, 1, 1960);
    P metPrefix = persoon(1, 1, 1);
    metPrefix.TussenvoegselId = 1;

    struct Geval {
        const char* wat;
        P a, b;
        bool aEerst, bEerst;
    };
    const Geval gevallen[] = {
        {"no surname first", persoon(9, 0), persoon(1, 1), true, false},
        {"surname case ignored, then id", persoon(2, 1), persoon(1, 2), false, true},
        {"no prefix first", persoon(9, 1), metPrefix, true, false},
        {"call name against given names", persoon(9, 1, 0, 1), persoon(1, 1, 2), true, false},
        {"given names before call name", persoon(9, 1, 2, 1), persoon(1, 1, 0, 1), false, true},
        {"baptism in place of birth", geborenVroeg, gedooptLater, true, false},
        {"time of birth", ochtend, avond, true, false},
        {"death date or disposal", stierfEerder, stierfLater, true, false},
        {"itself", ochtend, ochtend, false, false},
    };
    // A sort needs a strict order: at most one direction may be true, and a record against itself
    // must give false both ways.
    for (const Geval& g : gevallen) {
        EXPECT_EQ(kleiner(g.a, g.b), g.aEerst) << g.wat;
        EXPECT_EQ(kleiner(g.b, g.a), g.bEerst) << g.wat;
    }
}
