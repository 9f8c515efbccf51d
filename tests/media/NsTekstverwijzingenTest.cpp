#include "media/NsTekstverwijzingen.h"

#include "database/ClsDatabase.h"
#include "database/ClsSelectiediensten.h"
#include "database/DatabaseTesthulp.h"
#include "media/Plaatsenboom.h"
#include "platform/ClsDiensten.h"
#include "platform/Dienstvervanging.h"
#include "platform/FoutBestandsdiensten.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/Nskestrum.h"
#include "util/Veldnamen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <tuple>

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

TEST(NsTekstverwijzingen, ZoekGebruikersListsEveryFieldOnceForEachOfItsPersonsThePlaceOfAFactOfAnyKindToo)
{
    Plaatsenboom b;
    const auto rijen = ZoekGebruikers(b.db(), 39, b.amsterdam);
    const int32_t jan = int32_t(b.janId), marie = int32_t(b.marieId);
    // Birth of Jan, the marriage for both persons, Marie's address and Jan's occupation: the
    // place of a fact of any kind is a user, as the merge and the removal of unused texts
    // take it.
    EXPECT_EQ(persoonEnVeld(rijen),
              (std::vector<std::pair<int32_t, int32_t>>{{jan, 38}, {jan, 93}, {jan, 147}, {marie, 93}, {marie, 147}}));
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
    EXPECT_EQ(ZoekGebruikers(d, 39, b.leiden).size(), 6u) << "the occupation's place is a user too";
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

namespace {

// The selections' answers for the two fields of the rules below: the place of birth reads
// the places, the surname the surnames; texts are equal by the rule's case option.
class Tweelijsten final : public ClsSelectiediensten {
public:
    std::unique_ptr<ClsGroepselectie> LoadGroupRules(ClsDatabase&, uint32_t) override { return nullptr; }
    QString ConditieBeschrijving(const ClsConditieRecord&) override { return {}; }
    std::optional<bool> CompareText(const QString& tekst, const QString& waarde, int32_t, bool hoofdlettergevoelig,
                                    bool) override
    {
        return tekst.compare(waarde, hoofdlettergevoelig ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
    }
    Tekstlijsten TextListsRead(const ClsConditie& regel) override
    {
        if (regel.Veld == 38)
            return {Teksttabel::Plaats};
        if (regel.Veld == 3)
            return {Teksttabel::Achternaam};
        return {};
    }
};

} // namespace

// A rename of a text (into a new form, in its case only, or a merge into another text)
// gives the new form to the rule of a condition group that reads the text's list, so that
// its members are kept, and not to the rule of another list that names the same words.
TEST(NsTekstverwijzingen, RenamingATextGivesTheNewFormToTheRulesOfItsListOnly)
{
    Tweelijsten lijsten;
    const Dienstvervanging<ClsSelectiediensten*> regels{&ClsDiensten::selectiediensten, &lijsten};
    Plaatsenboom b;
    ClsDatabase& d = b.db();
    const auto groep = [&](int32_t veld, const QString& tekst) {
        ClsGroepRecord g;
        g.zetSoort(ClsGroepRecord::Selectiegroep);
        g.NaamId = d.groepteksten.tekstId(QString::number(veld) + tekst, true);
        EXPECT_TRUE(d.voegGroepToe(g));
        ClsConditie regel;
        regel.ZetTekst(-982, veld, -1997, tekst, true, false, 0);   // is gelijk aan, case-sensitive
        ClsConditieRecord r = ClsConditieRecord::ClsConditieRecordVeld(int32_t(g.Id), regel);
        EXPECT_TRUE(d.voegConditieRecordToe(r));
        return g.Id;
    };
    // Places of birth and surnames of the same words.
    const uint32_t groepen[] = {groep(38, u"Leiden"_s), groep(3, u"Leiden"_s), groep(38, u"amsterdam"_s),
                                groep(3, u"amsterdam"_s)};
    for (const QString& naam : {u"Leiden"_s, u"amsterdam"_s, u"van Leiden"_s})
        d.achternamen.tekstId(naam, true);
    const auto waarden = [&] {
        std::array<QString, 4> w;
        for (size_t i = 0; i < w.size(); ++i)
            w[i] = b.db().conditiesVanGroep(groepen[i]).front().Conditie.Waarde();
        return w;
    };
    struct Stap {
        const char* wat;
        int32_t lijst;
        QString van, naar;
        bool samenvoegen;   // TekstSamenvoegen into the existing text, else TekstWijzigen
        Wijziging wijziging;
        std::array<QString, 4> regels;   // the rules' values afterwards
    };
    const Stap stappen[] = {
        {"a place renamed", 39, u"Leiden"_s, u"Leiden (ZH)"_s, false, Wijziging::Samengevoegd,
         {u"Leiden (ZH)"_s, u"Leiden"_s, u"amsterdam"_s, u"amsterdam"_s}},
        {"a place's case", 39, u"Leiden (ZH)"_s, u"LEIDEN (ZH)"_s, false, Wijziging::Spelling,
         {u"LEIDEN (ZH)"_s, u"Leiden"_s, u"amsterdam"_s, u"amsterdam"_s}},
        {"a surname renamed", 3, u"amsterdam"_s, u"Amstel"_s, false, Wijziging::Samengevoegd,
         {u"LEIDEN (ZH)"_s, u"Leiden"_s, u"amsterdam"_s, u"Amstel"_s}},
        {"a surname merged into another", 3, u"Leiden"_s, u"van Leiden"_s, true, Wijziging::Samengevoegd,
         {u"LEIDEN (ZH)"_s, u"van Leiden"_s, u"amsterdam"_s, u"Amstel"_s}},
        {"a place merged into another", 39, u"amsterdam"_s, u"LEIDEN (ZH)"_s, true, Wijziging::Samengevoegd,
         {u"LEIDEN (ZH)"_s, u"van Leiden"_s, u"LEIDEN (ZH)"_s, u"Amstel"_s}},
    };
    for (const Stap& stap : stappen) {
        SCOPED_TRACE(stap.wat);
        ClsDatabase& nu = b.db();
        ClsBestandMetTekstrecords* tabel = Tabel(nu, stap.lijst);
        ASSERT_NE(tabel, nullptr);
        const uint32_t van = tabel->vindTekst(stap.van);
        ASSERT_NE(van, 0u);
        QString fout;
        if (stap.samenvoegen) {
            ASSERT_TRUE(TekstSamenvoegen(nu, stap.lijst, van, tabel->vindTekst(stap.naar), fout)) << fout.toStdString();
        } else {
            ASSERT_EQ(TekstWijzigen(nu, stap.lijst, van, stap.naar, fout), stap.wijziging) << fout.toStdString();
        }
        EXPECT_EQ(waarden(), stap.regels);
    }
    b.heropen();
    EXPECT_EQ(waarden(), std::rbegin(stappen)->regels);
}

// A citation of a person or a family is a line of its note that names the source: the
// source is used (the users search, the count before a deletion, the removal of unused
// texts), and a rename of the source carries into the lines, the rest of the notes kept.
TEST(NsTekstverwijzingen, ACitationInANoteIsAUseOfItsSourceAndARenameOfTheSourceCarriesIntoIt)
{
    Plaatsenboom b;
    ClsDatabase& d = b.db();
    const uint32_t bron = d.bronnen.tekstId(u"Doopboek Leiden"_s, true);
    const uint32_t los = d.bronnen.tekstId(u"Niemands bron"_s, true);
    ClsPersoonRecord jan = d.kopieerPersoon(b.janId);
    const ClsPersoonRecord voor = jan;
    jan.NotitieIdPersoon = int32_t(d.notities.tekstId(u"Smid te Leiden.\r\nBron in GEDCOM: Doopboek Leiden"_s, true));
    ASSERT_TRUE(d.schrijfPersoon(voor, jan, false));
    ClsRelatieRecord rel = d.leesRelatie(b.relatie, false);
    rel.NotitieIdRelatie = d.notities.tekstId(u"Bron in GEDCOM (zekerheid 2): Doopboek Leiden\r\nGetuigen onbekend."_s, true);
    ASSERT_TRUE(d.bewaarRelatie(rel, false));
    const int32_t j = int32_t(b.janId), m = int32_t(b.marieId);
    const std::vector<std::pair<int32_t, int32_t>> gebruik{{j, 69}, {j, 71}, {m, 71}};
    EXPECT_EQ(persoonEnVeld(ZoekGebruikers(d, 5, bron)), gebruik);
    EXPECT_EQ(persoonEnVeld(GebruikersPerTekst(d, 5).at(bron)), gebruik);
    EXPECT_EQ(AantalVerwijzingen(d, 5, bron), 3u);
    EXPECT_EQ(OverbodigeTekstenVerwijderen(d, 5), 1u);
    EXPECT_TRUE(d.bronnen.geefTekst(los).isNull());
    EXPECT_EQ(d.bronnen.geefTekst(bron), u"Doopboek Leiden"_s);

    QString fout;
    ASSERT_EQ(TekstWijzigen(d, 5, bron, u"Doopboek Leiden 1811"_s, fout), Wijziging::Samengevoegd) << fout.toStdString();
    b.heropen();
    ClsDatabase& na = b.db();
    EXPECT_EQ(na.notities.geefTekst(uint32_t(na.kopieerPersoon(b.janId).NotitieIdPersoon)),
              u"Smid te Leiden.\r\nBron in GEDCOM: Doopboek Leiden 1811"_s);
    EXPECT_EQ(na.notities.geefTekst(na.leesRelatie(b.relatie, false).NotitieIdRelatie),
              u"Bron in GEDCOM (zekerheid 2): Doopboek Leiden 1811\r\nGetuigen onbekend."_s);
    const uint32_t nieuw = na.bronnen.vindTekst(u"Doopboek Leiden 1811"_s);
    EXPECT_EQ(persoonEnVeld(ZoekGebruikers(na, 5, nieuw)), gebruik);
    EXPECT_EQ(OverbodigeTekstenVerwijderen(na, 5), 0u);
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

namespace {

// A tree of 400 persons, enough for the person table to take a journal: one born in
// "Klein", a hundred in "Groot", the others in "Elders"; the program's open tree.
class Geboorteplaatsen {
public:
    Geboorteplaatsen() : m_db(m_boom.maakEnOpen())
    {
        ClsDatabase& d = *m_db;
        EXPECT_TRUE(d.zetBulkModus(Geheugenmodus, true));
        klein = d.plaatsen.tekstId(u"Klein"_s, true);
        groot = d.plaatsen.tekstId(u"Groot"_s, true);
        doel = d.plaatsen.tekstId(u"Doel"_s, true);
        const uint32_t elders = d.plaatsen.tekstId(u"Elders"_s, true);
        for (int i = 0; i < 400; ++i) {
            ClsPersoonRecord p = Databasetest::maakPersoon(d, 0, u"Vries"_s, u"Kind"_s + QString::number(i));
            p.PlaatsIdGeboorte = int32_t(i == 0 ? klein : i <= 100 ? groot : elders);
            d.voegPersoonToe(p, false);
        }
        EXPECT_TRUE(d.zetBulkModus(Directmodus, true));
        Nskestrum::OpenDatabase = m_db.get();
    }
    ~Geboorteplaatsen() { Nskestrum::OpenDatabase = nullptr; }
    Geboorteplaatsen(const Geboorteplaatsen&) = delete;
    Geboorteplaatsen& operator=(const Geboorteplaatsen&) = delete;

    ClsDatabase& db() { return *m_db; }
    // The tree taken up from its working folder without a save, as after a crash.
    void neemOpUitWerkmap()
    {
        Nskestrum::OpenDatabase = nullptr;
        m_db->isGeopend = false;
        m_db.reset();
        m_db = m_boom.open();
        ASSERT_NE(m_db, nullptr);
        Nskestrum::OpenDatabase = m_db.get();
    }
    // Persons born in klein, groot and doel.
    std::array<int, 3> geborenIn()
    {
        std::array<int, 3> n{};
        for (const ClsPersoonRecord& p : m_db->personen.records()) {
            n[0] += uint32_t(p.PlaatsIdGeboorte) == klein;
            n[1] += uint32_t(p.PlaatsIdGeboorte) == groot;
            n[2] += uint32_t(p.PlaatsIdGeboorte) == doel;
        }
        return n;
    }

    uint32_t klein = 0, groot = 0, doel = 0;

private:
    Databasetest::Testboom m_boom;
    std::unique_ptr<ClsDatabase> m_db;
};

} // namespace

// (place merged, persons it rewrites) -> flushes: the same for 1 person as for 100, and
// every rewritten person is in the working folder when the merge returns.
TEST(NsTekstverwijzingen, AMergeIsMadeDurableOnceAtItsEndWhateverTheNumberOfRecordsItRewrites)
{
    Geboorteplaatsen b;
    FoutBestandsdiensten teller(&Bestandsdiensten());
    std::map<int, int> flushes;
    {
        TijdelijkeBestandsdiensten actief(teller);
        for (const auto& [plaats, aantal] : {std::pair{b.klein, 1}, std::pair{b.groot, 100}}) {
            const int voor = teller.aantalAanroepen(FoutBestandsdiensten::Stap::Flush)
                + teller.aantalAanroepen(FoutBestandsdiensten::Stap::FlushMap);
            QString fout;
            ASSERT_TRUE(TekstSamenvoegen(b.db(), 39, plaats, b.doel, fout)) << fout.toStdString();
            flushes[aantal] = teller.aantalAanroepen(FoutBestandsdiensten::Stap::Flush)
                + teller.aantalAanroepen(FoutBestandsdiensten::Stap::FlushMap) - voor;
        }
    }
    EXPECT_GT(flushes[1], 0);
    EXPECT_EQ(flushes[100], flushes[1]);
    b.neemOpUitWerkmap();
    EXPECT_EQ(b.geborenIn(), (std::array<int, 3>{0, 0, 101}));
    EXPECT_TRUE(b.db().plaatsen.geefTekst(b.klein).isNull());
    EXPECT_TRUE(b.db().plaatsen.geefTekst(b.groot).isNull());
}

// A rename onto a new form whose end cannot be written: neither the new text nor any
// rewritten person stays, in memory or in the working folder.
TEST(NsTekstverwijzingen, ARenameWhoseEndCannotBeWrittenLeavesTheTreeAsItWas)
{
    Geboorteplaatsen b;
    FoutBestandsdiensten fouten(&Bestandsdiensten());
    {
        TijdelijkeBestandsdiensten actief(fouten);
        fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, 1, ENOSPC, true);
        QString fout;
        EXPECT_EQ(TekstWijzigen(b.db(), 39, b.groot, u"Grootste"_s, fout), Wijziging::Fout);
        EXPECT_FALSE(fout.isEmpty());
    }
    const auto ongewijzigd = [&] {
        EXPECT_EQ(b.geborenIn(), (std::array<int, 3>{1, 100, 0}));
        EXPECT_EQ(b.db().plaatsen.vindTekst(u"Grootste"_s), 0u);
        EXPECT_EQ(b.db().plaatsen.geefTekst(b.groot), u"Groot"_s);
    };
    ongewijzigd();
    b.neemOpUitWerkmap();
    ongewijzigd();
    // The tables work on: the same rename now goes through.
    QString fout;
    ASSERT_EQ(TekstWijzigen(b.db(), 39, b.groot, u"Grootste"_s, fout), Wijziging::Samengevoegd) << fout.toStdString();
    b.neemOpUitWerkmap();
    const uint32_t nieuw = b.db().plaatsen.vindTekst(u"Grootste"_s);
    ASSERT_NE(nieuw, 0u);
    int daar = 0;
    for (const ClsPersoonRecord& p : b.db().personen.records())
        daar += uint32_t(p.PlaatsIdGeboorte) == nieuw;
    EXPECT_EQ(daar, 100);
}

TEST(NsTekstverwijzingen, TheUsersOfAPlaceOfThousandsOfPersonsAreNamedInTheCallersPrivacyModeAndSortedByName)
{
    // Enough persons that their names are made on several threads; a partner, a child and
    // an address now and then, and persons excluded from publication.
    Tekstlijsttest::Geheugenboom boom;
    ASSERT_TRUE(boom.geopend());
    ClsDatabase& d = boom.db();
    const uint32_t plaats = d.plaatsen.tekstId(u"Delft"_s, true);
    std::vector<uint32_t> ids;
    for (int i = 0; i < 6000; ++i) {
        ClsPersoonRecord p = Databasetest::maakPersoon(d, 0, u"Achternaam "_s + QString::number(i % 37),
                                                       u"Voornaam "_s + QString::number(i % 53),
                                                       i % 2 ? ClsPersoonRecord::Vrouw : ClsPersoonRecord::Man);
        p.PlaatsIdGeboorte = int32_t(plaats);
        p.zetVlag(ClsPersoonRecord::UitsluitenVanPublicatie, i % 7 == 3);
        ids.push_back(d.voegPersoonToe(p, false));
    }
    for (size_t i = 0; i + 2 < ids.size(); i += 10) {
        const uint32_t relatie = Databasetest::trouw(d, ids[i], ids[i + 1]);
        Databasetest::kind(d, ids[i + 2], ids[i], relatie);
    }
    for (size_t i = 0; i < ids.size(); i += 5) {
        ClsFeitRecord adres;
        adres.Soort = ClsFeitRecord::Adres;
        adres.PlaatsId = plaats;
        d.voegFeitToe(ids[i], Joinsoort::Persoon, adres, false);
    }
    Nsinstellingen::PreferencesPrivacy.Active = true;
    Nsinstellingen::PreferencesPrivacy.PublishNothing = true;
    using Rij = std::tuple<int32_t, int32_t, QString>;
    std::vector<Rij> namen[2];
    for (const int32_t modus : {PrivacyModusPerThread::Controle, PrivacyModusPerThread::GeenControle}) {
        const ClsTijdelijkePrivacymodus privacy(modus);
        // The rows one person at a time on this thread: the birth place from the stored
        // record, the address through the filtered read.
        std::vector<Rij> verwacht;
        for (const uint32_t id : ids)
            verwacht.emplace_back(int32_t(id), 38, d.persoonWeergavenaam(d.kopieerPersoon(id), false, false));
        for (size_t i = 0; i < ids.size(); i += 5) {
            ClsPersoonRecord p;
            d.leesPersoonIn(ids[i], p);
            verwacht.emplace_back(int32_t(p.Id), 147, p.Id != 0 ? d.persoonWeergavenaam(p, false, false) : QString());
        }
        const std::vector<Gebruiker> rijen = ZoekGebruikers(d, 39, plaats);
        std::vector<Rij> gekregen;
        for (size_t i = 0; i < rijen.size(); ++i) {
            gekregen.emplace_back(rijen[i].PersoonId, rijen[i].Veld, rijen[i].Tekst);
            if (i > 0) {
                EXPECT_LE(QStringView(rijen[i - 1].Tekst).compare(rijen[i].Tekst), 0) << i;
            }
        }
        std::sort(verwacht.begin(), verwacht.end());
        std::sort(gekregen.begin(), gekregen.end());
        EXPECT_EQ(gekregen, verwacht) << "mode " << modus;
        namen[modus == PrivacyModusPerThread::Controle ? 0 : 1] = std::move(gekregen);
    }
    Nsinstellingen::PreferencesPrivacy = {};
    // The mode matters here, so a helper thread in another mode would have shown.
    EXPECT_NE(namen[0], namen[1]);
}

TEST(NsTekstverwijzingen, UnusedTextsOfSeveralListsGoInOnePassAndIdsOnBothSidesOfAWordOfMarksCount)
{
    Plaatsenboom b;
    ClsDatabase& d = b.db();
    // Places up to past the second word of marks; every third one used by a person.
    std::vector<uint32_t> plaatsen;
    for (int i = 0; i < 140; ++i)
        plaatsen.push_back(d.plaatsen.tekstId(u"Plaats "_s + QString::number(i), true));
    std::vector<uint32_t> gebruikt;
    for (size_t i = 0; i < plaatsen.size(); i += 3) {
        ClsPersoonRecord p = Databasetest::maakPersoon(d, 0, u"Jansen"_s, u"Kees"_s);
        p.PlaatsIdOverlijden = int32_t(plaatsen[i]);
        d.voegPersoonToe(p, false);
        gebruikt.push_back(plaatsen[i]);
    }
    for (const uint32_t id : {63u, 64u, 127u, 128u})
        EXPECT_NE(std::find(plaatsen.begin(), plaatsen.end(), id), plaatsen.end()) << "the places hold id " << id;
    // A field that names no text of its list counts for nothing.
    ClsPersoonRecord vreemd = Databasetest::maakPersoon(d, 0, u"Jansen"_s, u"Piet"_s);
    vreemd.PlaatsIdLijkbezorging = 1'000'000;
    d.voegPersoonToe(vreemd, false);
    d.achternamen.tekstId(u"Ongebruikt"_s, true);
    d.beroepen.tekstId(u"bakker"_s, true);

    const std::vector<std::vector<uint32_t>> ids = GebruikteIds(d, {39, 3, 4, 2});
    ASSERT_EQ(ids.size(), 4u);
    for (const uint32_t id : gebruikt)
        EXPECT_TRUE(std::binary_search(ids[0].begin(), ids[0].end(), id)) << id;
    EXPECT_TRUE(std::is_sorted(ids[0].begin(), ids[0].end()));
    EXPECT_EQ(ids[0].back(), 1'000'000u);
    EXPECT_TRUE(ids[3].empty()) << "2 is no shared list";

    // 2 of every 3 new places, Zwolle, the unused surname and the unused occupation.
    const size_t weg = plaatsen.size() - gebruikt.size() + 1;
    EXPECT_EQ(OverbodigeTekstenVerwijderen(d, {39, 3, 4, 2}), (std::vector<uint32_t>{uint32_t(weg), 1, 1, 0}));
    for (size_t i = 0; i < plaatsen.size(); ++i)
        EXPECT_EQ(d.plaatsen.geefTekst(plaatsen[i]).isNull(), i % 3 != 0) << i;
    EXPECT_TRUE(d.plaatsen.geefTekst(b.ongebruikt).isNull());
    EXPECT_FALSE(d.plaatsen.geefTekst(b.adam).isNull()) << "what a used place sorts as stays";
    EXPECT_EQ(d.achternamen.vindTekst(u"Ongebruikt"_s), 0u);
    EXPECT_NE(d.achternamen.vindTekst(u"Jansen"_s), 0u);
    EXPECT_EQ(d.beroepen.vindTekst(u"bakker"_s), 0u);
    EXPECT_NE(d.beroepen.vindTekst(u"smid"_s), 0u);
    const QString log = Databasetest::logTekst();
    EXPECT_TRUE(log.contains(u"\"Plaats 1\" verwijderd (wordt niet meer gebruikt)."_s));
    EXPECT_TRUE(log.contains(u"\"bakker\" verwijderd (wordt niet meer gebruikt)."_s));
    EXPECT_EQ(OverbodigeTekstenVerwijderen(d, {39, 3, 4}), (std::vector<uint32_t>{0, 0, 0}));
}

TEST(NsTekstverwijzingen, AMergeInATreeHeldInMemoryModeIsSavedOrDroppedWithTheRestOfTheWork)
{
    for (const bool bewaren : {false, true}) {
        Plaatsenboom b;
        ASSERT_TRUE(b.db().zetBulkModus(Geheugenmodus, true));
        QString fout;
        ASSERT_TRUE(TekstSamenvoegen(b.db(), 39, b.amsterdam, b.leiden, fout)) << fout.toStdString();
        EXPECT_EQ(b.db().modus, Geheugenmodus);
        EXPECT_EQ(uint32_t(b.db().kopieerPersoon(b.janId).PlaatsIdGeboorte), b.leiden);
        ASSERT_TRUE(b.db().zetBulkModus(Directmodus, bewaren));
        b.heropen();
        ClsDatabase& d = b.db();
        // Dropped: persons, facts and texts all as before; saved: all merged.
        EXPECT_EQ(uint32_t(d.kopieerPersoon(b.janId).PlaatsIdGeboorte), bewaren ? b.leiden : b.amsterdam);
        EXPECT_EQ(d.feiten.zoekRecord(b.adresId)->PlaatsId, bewaren ? b.leiden : b.amsterdam);
        EXPECT_EQ(d.plaatsen.geefTekst(b.amsterdam).isNull(), bewaren);
    }
}

TEST(NsTekstverwijzingen, GebruikersPerTekstGivesEachTextTheRowsOfZoekGebruikersInTheirOrderInEveryPrivacySetting)
{
    // Enough persons and rows that the names and the lists are made on several threads:
    // many equal names (rows of one name keep the order of the hits), marriages with their
    // place (both persons), children, addresses, deceased persons and persons excluded
    // from publication.
    Tekstlijsttest::Geheugenboom boom;
    ASSERT_TRUE(boom.geopend());
    ClsDatabase& d = boom.db();
    using P = ClsPersoonRecord;
    std::vector<uint32_t> plaatsen;
    for (int i = 0; i < 5; ++i)
        plaatsen.push_back(d.plaatsen.tekstId(u"Plaats "_s + QString::number(i), true));
    const auto plaats = [&](int i) { return int32_t(plaatsen[size_t(i) % plaatsen.size()]); };
    std::vector<uint32_t> ids;
    for (int i = 0; i < 5000; ++i) {
        P p = Databasetest::maakPersoon(d, 0, u"Achternaam "_s + QString::number(i % 11), u"Voornaam "_s + QString::number(i % 13),
                                        i % 2 ? P::Vrouw : P::Man);
        p.PlaatsIdGeboorte = plaats(i);
        p.PlaatsIdDoop = i % 4 == 0 ? plaats(i * 7) : 0;
        if (i % 3 == 0)
            p.DatumGeboorte = ClsDatum::Maak(1, 1 + i % 12, 1800 + i % 150);
        if (i % 5 < 2) {
            p.PlaatsIdOverlijden = plaats(i + 1);
            p.d_datumOverlijden = ClsDatum::Maak(2, 1 + i % 12, 1870 + i % 100);
            p.zetVlag(P::Overleden, true);
        }
        p.zetVlag(P::UitsluitenVanPublicatie, i % 7 == 3);
        ids.push_back(d.voegPersoonToe(p, false));
    }
    std::vector<ClsRelatieRecord> relaties;
    for (size_t i = 0; i + 2 < ids.size(); i += 10) {
        ClsRelatieRecord r;
        r.Init(d.nieuwRelatieRecord());
        r.Persoon1Id = ids[i];
        r.Persoon2Id = ids[i + 1];
        r.DatumAanvangRelatie = ClsDatum::Maak(3, 4, 1830 + int(i % 90));
        r.PlaatsIdAanvangRelatie = uint32_t(plaats(int(i / 10)));
        ASSERT_TRUE(d.schrijfRelatie(r, false));
        d.voegKoppelingToe(Databasetest::koppeling(ids[i], ids[i + 1], 1, r.RelatieId), false, true, true);
        Databasetest::kind(d, ids[i + 2], ids[i], r.RelatieId);
        relaties.push_back(r);
    }
    std::vector<std::pair<uint32_t, uint32_t>> adressen;   // owner, place
    for (size_t i = 0; i < ids.size(); i += 4) {
        ClsFeitRecord adres;
        adres.Soort = ClsFeitRecord::Adres;
        adres.PlaatsId = uint32_t(plaats(int(i / 4)));
        d.voegFeitToe(ids[i], Joinsoort::Persoon, adres, false);
        adressen.emplace_back(ids[i], adres.PlaatsId);
    }

    using Rij = std::tuple<int32_t, int32_t, QString>;
    const auto alsRijen = [](const std::vector<Gebruiker>& gebruikers) {
        std::vector<Rij> r;
        for (const Gebruiker& g : gebruikers)
            r.emplace_back(g.PersoonId, g.Veld, g.Tekst);
        return r;
    };
    struct Instelling {
        bool actief;
        int32_t modus;
    };
    for (const Instelling instelling : {Instelling{false, PrivacyModusPerThread::Controle},
                                        Instelling{true, PrivacyModusPerThread::Controle},
                                        Instelling{true, PrivacyModusPerThread::GeenControle}}) {
        Nsinstellingen::PreferencesPrivacy.Active = instelling.actief;
        Nsinstellingen::PreferencesPrivacy.PublishNothing = instelling.actief;
        const ClsTijdelijkePrivacymodus privacy(instelling.modus);
        const std::string wat = "privacy " + std::to_string(instelling.actief) + " mode " + std::to_string(instelling.modus);
        // Each place's rows one person at a time on this thread: the person fields from the
        // stored record, the marriage and the address through the filtered read.
        std::map<uint32_t, std::vector<Rij>> verwacht;
        const auto gefilterd = [&](uint32_t plaatsId, uint32_t id, int32_t veld) {
            P p;
            d.leesPersoonIn(id, p);
            verwacht[plaatsId].emplace_back(int32_t(p.Id), veld, p.Id != 0 ? d.persoonWeergavenaam(p, false, false) : QString());
        };
        for (const uint32_t id : ids) {
            const P p = d.kopieerPersoon(id);
            for (const auto& [veld, code] : {std::pair{p.PlaatsIdGeboorte, 38}, std::pair{p.PlaatsIdDoop, 18},
                                             std::pair{p.PlaatsIdOverlijden, 77}})
                if (veld != 0)
                    verwacht[uint32_t(veld)].emplace_back(int32_t(id), code, d.persoonWeergavenaam(p, false, false));
        }
        for (const ClsRelatieRecord& r : relaties) {
            gefilterd(r.PlaatsIdAanvangRelatie, r.Persoon1Id, 93);
            gefilterd(r.PlaatsIdAanvangRelatie, r.Persoon2Id, 93);
        }
        for (const auto& [eigenaar, plaatsId] : adressen)
            gefilterd(plaatsId, eigenaar, 147);

        const auto perTekst = GebruikersPerTekst(d, 39);
        EXPECT_EQ(perTekst.size(), plaatsen.size()) << wat;
        for (const uint32_t id : plaatsen) {
            ASSERT_TRUE(perTekst.contains(id)) << wat;
            const std::vector<Rij> rijen = alsRijen(perTekst.at(id));
            EXPECT_EQ(rijen, alsRijen(ZoekGebruikers(d, 39, id))) << wat << " place " << id;
            for (size_t i = 1; i < rijen.size(); ++i)
                ASSERT_LE(QStringView(std::get<2>(rijen[i - 1])).compare(std::get<2>(rijen[i])), 0) << wat << " row " << i;
            std::vector<Rij> gesorteerd = rijen;
            std::sort(gesorteerd.begin(), gesorteerd.end());
            std::sort(verwacht[id].begin(), verwacht[id].end());
            EXPECT_EQ(gesorteerd, verwacht[id]) << wat << " place " << id;
        }
    }
    Nsinstellingen::PreferencesPrivacy = {};

    // A field that names no text of the list, with an id far past the others: its row
    // comes apart and every other text keeps its rows.
    const auto voor = GebruikersPerTekst(d, 39);
    P vreemd = Databasetest::maakPersoon(d, 0, u"Vreemd"_s, u"Kees"_s);
    vreemd.PlaatsIdLijkbezorging = 2'000'000'000;
    const uint32_t vreemdId = d.voegPersoonToe(vreemd, false);
    const auto na = GebruikersPerTekst(d, 39);
    ASSERT_TRUE(na.contains(2'000'000'000u));
    EXPECT_EQ(alsRijen(na.at(2'000'000'000u)),
              (std::vector<Rij>{{int32_t(vreemdId), 10, d.persoonWeergavenaam(d.kopieerPersoon(vreemdId), false, false)}}));
    for (const uint32_t id : plaatsen)
        EXPECT_EQ(alsRijen(na.at(id)), alsRijen(voor.at(id))) << id;
}

TEST(NsTekstverwijzingen, RowsOfOneNameKeepTheOrderOfOneWalkOverPersonsRelationsAndFactsInATreeOfManyParts)
{
    // Enough persons that the person list is read in several parts side by side. Most
    // persons have one name, so their rows keep the order of the hits: the person list's
    // order, a person's fields in their order, then the relations, then the facts.
    Tekstlijsttest::Geheugenboom boom;
    ASSERT_TRUE(boom.geopend());
    ClsDatabase& d = boom.db();
    const uint32_t plaats = d.plaatsen.tekstId(u"Delft"_s, true);
    const uint32_t anders = d.plaatsen.tekstId(u"Gouda"_s, true);
    constexpr int Aantal = 70'000;
    std::vector<uint32_t> ids;
    ids.reserve(Aantal);
    for (int i = 0; i < Aantal; ++i) {
        ClsPersoonRecord p = Databasetest::maakPersoon(d, 0, u"Jansen"_s, u"Jan"_s);
        p.PlaatsIdGeboorte = int32_t(i % 5 == 4 ? anders : plaats);
        p.PlaatsIdDoop = i % 3 == 0 ? int32_t(plaats) : 0;
        p.PlaatsIdLijkbezorging = i % 7 == 0 ? int32_t(plaats) : 0;
        ids.push_back(d.voegPersoonToe(p, false));
    }
    // Marriages and addresses, enough of each that they too are read in several parts, some
    // in the place, early and late in the list; the partners' names differ from the rest
    // (the marriage shows), their rows keep their order.
    for (size_t i = 0; i + 1 < ids.size(); i += 2) {
        ClsRelatieRecord r;
        r.Init(d.nieuwRelatieRecord());
        r.Persoon1Id = ids[i];
        r.Persoon2Id = ids[i + 1];
        r.PlaatsIdAanvangRelatie = i % 9'998 == 10 ? plaats : anders;
        ASSERT_TRUE(d.schrijfRelatie(r, false));
        d.voegKoppelingToe(Databasetest::koppeling(ids[i], ids[i + 1], 1, r.RelatieId), false, true, true);
    }
    for (size_t i = 1; i < ids.size(); i += 2) {
        ClsFeitRecord adres;
        adres.Soort = ClsFeitRecord::Adres;
        adres.PlaatsId = i % 7'000 == 3 ? plaats : anders;
        d.voegFeitToe(ids[i], Joinsoort::Persoon, adres, false);
    }

    // The hits as one walk gives them, then a stable sort by name.
    std::vector<Gebruiker> verwacht;
    const auto naam = [&](uint32_t id) { return d.persoonWeergavenaam(d.kopieerPersoon(id), false, false); };
    d.personen.voorElk([&](const ClsPersoonRecord& p) {
        for (const auto& [veld, code] : {std::pair{p.PlaatsIdGeboorte, 38}, std::pair{p.PlaatsIdDoop, 18},
                                         std::pair{p.PlaatsIdOverlijden, 77}, std::pair{p.PlaatsIdLijkbezorging, 10}})
            if (uint32_t(veld) == plaats)
                verwacht.push_back({int32_t(p.Id), code, {}});
    });
    for (const ClsRelatieIndexRecord& index : d.relatieIndex.records()) {
        ClsRelatieRecord r;
        ASSERT_EQ(d.relaties.leesRecord(r, index.Recordnummer), ClsDatarecordbestand::RecordLevend);
        if (r.PlaatsIdAanvangRelatie != plaats)
            continue;
        verwacht.push_back({int32_t(r.Persoon1Id), 93, {}});
        verwacht.push_back({int32_t(r.Persoon2Id), 93, {}});
    }
    d.feiten.voorElk([&](const ClsFeitRecord& f) {
        if (f.PlaatsId == plaats)
        {
            std::vector<uint32_t> eigenaars;
            d.feitenkoppelingen.idsMetSleutel(f.Id, Joinsoort::Feit, eigenaars);
            for (const uint32_t eigenaar : eigenaars)
                verwacht.push_back({int32_t(eigenaar), 147, {}});
        }
    });
    for (Gebruiker& g : verwacht)
        g.Tekst = naam(uint32_t(g.PersoonId));
    std::stable_sort(verwacht.begin(), verwacht.end(),
                     [](const Gebruiker& a, const Gebruiker& b) { return QStringView(a.Tekst).compare(b.Tekst) < 0; });

    // The first row that differs, or the length of both.
    const auto verschil = [&verwacht](const std::vector<Gebruiker>& rijen) {
        size_t i = 0;
        while (i < rijen.size() && i < verwacht.size() && rijen[i].PersoonId == verwacht[i].PersoonId
               && rijen[i].Veld == verwacht[i].Veld && rijen[i].Tekst == verwacht[i].Tekst)
            ++i;
        return i == rijen.size() && i == verwacht.size() ? std::string("none") : std::to_string(i);
    };
    EXPECT_GT(verwacht.size(), size_t(Aantal));
    EXPECT_EQ(verschil(ZoekGebruikers(d, 39, plaats)), "none");
    EXPECT_EQ(verschil(GebruikersPerTekst(d, 39).at(plaats)), "none");
}
