#include "media/NsTekstverwijzingen.h"

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "media/Plaatsenboom.h"
#include "util/Veldnamen.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace NsTekstverwijzingen;
using Tekstlijsttest::AlleenLezen;
using Tekstlijsttest::Plaatsenboom;

namespace {

std::vector<std::pair<int32_t, int32_t>> persoonEnVeld(const std::vector<Gebruiker>& rijen)
{
    std::vector<std::pair<int32_t, int32_t>> r;
    for (const Gebruiker& g : rijen)
        r.emplace_back(g.PersoonId, g.Veld);
    std::sort(r.begin(), r.end());
    return r;
}

} // namespace

TEST(NsTekstverwijzingen, ZoekGebruikersListsEveryFieldOnceForEachOfItsPersonsButNotThePlaceOfAnOccupation)
{
    Plaatsenboom b;
    const auto rijen = ZoekGebruikers(b.db(), 39, b.amsterdam);
    const int32_t jan = int32_t(b.janId), marie = int32_t(b.marieId);
    // Birth of Jan, the marriage for both persons, Marie's address; the occupation's place
    // is not listed (only an address's place is).
    EXPECT_EQ(persoonEnVeld(rijen), (std::vector<std::pair<int32_t, int32_t>>{{jan, 38}, {jan, 93}, {marie, 93}, {marie, 147}}));
    for (size_t i = 1; i < rijen.size(); ++i)
        EXPECT_LE(QStringView(rijen[i - 1].Tekst).compare(rijen[i].Tekst), 0);
    EXPECT_FALSE(rijen.front().Tekst.isEmpty());
    // The reason of a divorce lists the relation's first person only.
    const uint32_t reden = b.db().redenenScheiding.vindTekst(u"Onenigheid"_s);
    EXPECT_EQ(persoonEnVeld(ZoekGebruikers(b.db(), 41, reden)), (std::vector<std::pair<int32_t, int32_t>>{{jan, 279}}));
    EXPECT_TRUE(ZoekGebruikers(b.db(), 39, b.ongebruikt).empty());

    // The users of every text at once give the same rows as the search per text.
    const auto perTekst = GebruikersPerTekst(b.db(), 39);
    for (const uint32_t id : {b.amsterdam, b.leiden, b.adam})
        EXPECT_EQ(persoonEnVeld(perTekst.at(id)), persoonEnVeld(ZoekGebruikers(b.db(), 39, id)));
    EXPECT_FALSE(perTekst.contains(b.ongebruikt));
    EXPECT_EQ(Nsstringtool::FieldName(147), u"Plaats feit adres"_s);
}

TEST(NsTekstverwijzingen, RenamingIntoAnExistingPlaceMergesEveryReferenceAndTheMergeIsSaved)
{
    Plaatsenboom b;
    QString fout;
    ASSERT_EQ(TekstWijzigen(b.db(), 39, b.amsterdam, u"Leiden"_s, fout), Wijziging::Samengevoegd) << fout.toStdString();
    EXPECT_EQ(b.db().modus, Directmodus);
    b.heropen();
    ClsDatabase& d = b.db();
    EXPECT_TRUE(d.plaatsen.geefTekst(b.amsterdam).isNull());
    const ClsPersoonRecord jan = d.kopieerPersoon(b.janId);
    EXPECT_EQ(uint32_t(jan.PlaatsIdGeboorte), b.leiden);
    EXPECT_EQ(uint32_t(jan.PlaatsIdDoop), b.adam);
    EXPECT_EQ(d.leesRelatie(b.relatie, false).PlaatsIdAanvangRelatie, b.leiden);
    // The place of a fact of any kind is rewritten, the occupation's too.
    EXPECT_EQ(d.feiten.zoekRecord(b.adresId)->PlaatsId, b.leiden);
    EXPECT_EQ(d.feiten.zoekRecord(b.beroepId)->PlaatsId, b.leiden);
    // What sorted as the old place sorts as the surviving one.
    EXPECT_EQ(d.plaatsen.linkId(b.adam), b.leiden);
    EXPECT_EQ(ZoekGebruikers(d, 39, b.leiden).size(), 5u);
    EXPECT_TRUE(Databasetest::logTekst().contains(u"Tekst gewijzigd: amsterdam ->  Leiden."_s));
}

TEST(NsTekstverwijzingen, RenamingToANewFormMovesTheReferencesToANewTextAndACaseChangeKeepsTheId)
{
    Plaatsenboom b;
    ClsDatabase& d = b.db();
    QString fout;
    // Only the case: same id, characters changed, no record touched.
    ASSERT_EQ(TekstWijzigen(d, 39, b.amsterdam, u"Amsterdam"_s, fout), Wijziging::Spelling);
    EXPECT_EQ(d.plaatsen.geefTekst(b.amsterdam), u"Amsterdam"_s);
    EXPECT_EQ(d.plaatsen.vindTekst(u"AMSTERDAM"_s), b.amsterdam);
    b.heropen();
    EXPECT_EQ(b.db().plaatsen.geefTekst(b.amsterdam), u"Amsterdam"_s);
    EXPECT_EQ(uint32_t(b.db().kopieerPersoon(b.janId).PlaatsIdGeboorte), b.amsterdam);

    // Another length: a new text, the old one gone.
    ASSERT_EQ(TekstWijzigen(b.db(), 39, b.amsterdam, u"Amsterdam (NH)"_s, fout), Wijziging::Samengevoegd);
    const uint32_t nieuw = b.db().plaatsen.vindTekst(u"Amsterdam (NH)"_s);
    EXPECT_NE(nieuw, 0u);
    EXPECT_NE(nieuw, b.amsterdam);
    EXPECT_EQ(uint32_t(b.db().kopieerPersoon(b.janId).PlaatsIdGeboorte), nieuw);
    EXPECT_TRUE(b.db().plaatsen.geefTekst(b.amsterdam).isNull());

    // An empty form and the material list change nothing.
    EXPECT_EQ(TekstWijzigen(b.db(), 39, nieuw, QString(), fout), Wijziging::Niets);
    EXPECT_EQ(TekstWijzigen(b.db(), 34, 1, u"x"_s, fout), Wijziging::Niets);
}

TEST(NsTekstverwijzingen, UnusedTextsGoButASortAsTargetOfAUsedTextStays)
{
    Plaatsenboom b;
    ClsDatabase& d = b.db();
    const uint32_t tweede = d.plaatsen.tekstId(u"Utrecht"_s, true);
    // "amsterdam" is used and is what "Adam" sorts as; "Zwolle" and "Utrecht" are unused.
    EXPECT_EQ(OverbodigeTekstenVerwijderen(d, 39), 2u);
    EXPECT_TRUE(d.plaatsen.geefTekst(b.ongebruikt).isNull());
    EXPECT_TRUE(d.plaatsen.geefTekst(tweede).isNull());
    EXPECT_FALSE(d.plaatsen.geefTekst(b.amsterdam).isNull());
    EXPECT_FALSE(d.plaatsen.geefTekst(b.adam).isNull());
    const QString log = Databasetest::logTekst();
    const qsizetype eerste = log.indexOf(u"Tekst ("_s + QString::number(b.ongebruikt) + u") \"Zwolle\" verwijderd (wordt niet meer gebruikt)."_s);
    const qsizetype laatste = log.indexOf(u"Tekst ("_s + QString::number(tweede) + u") \"Utrecht\" verwijderd"_s);
    EXPECT_GE(eerste, 0);
    EXPECT_GT(laatste, eerste);
    EXPECT_EQ(OverbodigeTekstenVerwijderen(d, 39), 0u);

    const std::pair<uint32_t, const char16_t*> meldingen[] = {
        {0, u"Er zijn geen overbodige teksten gevonden."},
        {1, u"Er is 1 overbodige tekst verwijderd. Zie het log-bestand voor meer informatie."},
        {3, u"Er zijn 3 overbodige teksten verwijderd. Zie het log-bestand voor meer informatie."},
    };
    for (const auto& [aantal, melding] : meldingen)
        EXPECT_EQ(Verwijdermelding(aantal), QString::fromUtf16(melding));
}

TEST(NsTekstverwijzingen, AMergeRefusedByTheWriteGuardLeavesTheTreeAsItWas)
{
    Plaatsenboom b;
    ClsDatabase& d = b.db();
    QString fout;
    const AlleenLezen alleenLezen;
    EXPECT_EQ(TekstWijzigen(d, 39, b.amsterdam, u"Leiden"_s, fout), Wijziging::Fout);
    EXPECT_FALSE(fout.isEmpty());
    EXPECT_EQ(d.modus, Directmodus);
    EXPECT_EQ(uint32_t(d.kopieerPersoon(b.janId).PlaatsIdGeboorte), b.amsterdam);
    EXPECT_FALSE(d.plaatsen.geefTekst(b.amsterdam).isNull());
}
