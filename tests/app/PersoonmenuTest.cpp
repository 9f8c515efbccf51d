// The Person menu's commands on a small tree with a stand-in main window: the reference
// person and the kinship it gives, the person check with its switches, the three reports'
// templates and the new group.

#include "app/commands/ClsNieuweGroep.h"
#include "database/ClsTestdiensten.h"
#include "app/commands/ClsPersoonRapporten.h"
#include "app/commands/ClsPersoonscontrole.h"
#include "app/commands/ClsReferentiecommandos.h"

#include "Boomomgeving.h"
#include "Testhoofdvenster.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "selection/ClsSelectie.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "util/ClsLog.h"

#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// Grandparents G and M, their son F married to W, their child C, and U unrelated.
class PersoonmenuTest : public Boomomgeving {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Boomomgeving::SetUp());
        g = db->voegPersoonToe(maakPersoon(*db, 0, u"Groot"_s, u"Gerrit"_s), false);
        m = db->voegPersoonToe(maakPersoon(*db, 0, u"Groot"_s, u"Maria"_s, ClsPersoonRecord::Vrouw), false);
        f = db->voegPersoonToe(maakPersoon(*db, 0, u"Groot"_s, u"Frans"_s), false);
        w = db->voegPersoonToe(maakPersoon(*db, 0, u"Wit"_s, u"Wilma"_s, ClsPersoonRecord::Vrouw), false);
        c = db->voegPersoonToe(maakPersoon(*db, 0, u"Groot"_s, u"Cor"_s), false);
        u = db->voegPersoonToe(maakPersoon(*db, 0, u"Anders"_s, u"Udo"_s), false);
        // The marriage comes first because its id ties the children to it; a child is then linked
        // once to each parent under that same id.
        const uint32_t ouders = trouw(*db, g, m);
        kind(*db, f, g, ouders);
        kind(*db, f, m, ouders);
        const uint32_t gezin = trouw(*db, f, w);
        kind(*db, c, f, gezin);
        kind(*db, c, w, gezin);
        // Both values are global and outlive a fixture. They are cleared after the tree is built,
        // so that a test sees only the changes its own commands make, and again in TearDown for
        // the tests that follow.
        Nseigenschappen::ReferencePerson = 0;
        BladwijzersGewijzigd = false;
    }
    void TearDown() override
    {
        venster.view.reset();
        Nseigenschappen::ReferencePerson = 0;
        BladwijzersGewijzigd = false;
        Boomomgeving::TearDown();
    }
    // Reads a fresh copy on each call, so it gives the value now in the tree and not one from
    // before a command ran.
    int64_t waarde(uint32_t id) const { return db->kopieerPersoon(id).verwantschapWaarde; }
    // The expected lists in the tests follow this order: G, M, F, W, C, U.
    std::vector<int64_t> waarden() const { return {waarde(g), waarde(m), waarde(f), waarde(w), waarde(c), waarde(u)}; }

    uint32_t g = 0, m = 0, f = 0, w = 0, c = 0, u = 0;
    Testhoofdvenster venster;
};

// An ancestor's value is minus the Ahnentafel number: the reference person counts as 1, and the
// father of number n is 2n, the mother 2n + 1. Descendants get their generation as a positive
// number, and 0 means no mark.
TEST_F(PersoonmenuTest, MaakReferentiepersoonMarksAncestorsByAhnentafelAndDescendantsByGeneration)
{
    ClsReferentiecommandos::MaakReferentiepersoon(*db, db->kopieerPersoon(f));
    EXPECT_EQ(Nseigenschappen::ReferencePerson, int32_t(f));
    EXPECT_TRUE(BladwijzersGewijzigd);
    // F itself −1, father −2, mother −3, child +1; the wife and the stranger none.
    EXPECT_EQ(waarden(), (std::vector<int64_t>{-2, -3, -1, 0, 1, 0}));

    // The same reference again: no change of the tree, the values computed anew.
    BladwijzersGewijzigd = false;
    ClsReferentiecommandos::MaakReferentiepersoon(*db, db->kopieerPersoon(f));
    EXPECT_FALSE(BladwijzersGewijzigd);
    EXPECT_EQ(waarden(), (std::vector<int64_t>{-2, -3, -1, 0, 1, 0}));

    // Through the command on the person shown: the old marks go.
    venster.toon(c);
    // The static call above takes the person as an argument; the command takes the one the window
    // shows, hence the toon(c) before it.
    ClsReferentiecommandos commandos(venster);
    int gewisseld = 0;
    commandos.naReferentiewissel = [&] { ++gewisseld; };
    commandos.MaakReferentiepersoonExecute();
    // With C as reference, C is 1, the father F 2 and the mother W 3, and F's parents G and M are
    // 4 and 5. C's own value goes from +1 to -1, and W, unmarked before, now counts as an
    // ancestor.
    EXPECT_EQ(waarden(), (std::vector<int64_t>{-4, -5, -2, -3, -1, 0}));
    EXPECT_EQ(gewisseld, 1);
    EXPECT_EQ(venster.verversingen, 1);
    // Setting a reference refreshes the window with this flag off, while lifting one, in the next
    // test, refreshes with it on.
    EXPECT_FALSE(venster.laatsteDatumGewijzigd);
    EXPECT_TRUE(logTekst().contains(u"|ACTIE|Persoon -> Referentiepersoon -> Maak referentiepersoon"_s));

    commandos.GaNaarReferentiepersoonExecute();
    EXPECT_EQ(venster.bezocht, QList<uint32_t>{c});
    // The jump to the reference person asks the window to remember the visit.
    EXPECT_EQ(venster.bezoekOnthouden, QList<bool>{true});
}

TEST_F(PersoonmenuTest, ReferentieOpheffenClearsEveryGenerationValueAndAForgottenReferenceOnlyOnce)
{
    ClsReferentiecommandos commandos(venster);
    ClsReferentiecommandos::MaakReferentiepersoon(*db, db->kopieerPersoon(f));
    BladwijzersGewijzigd = false;
    commandos.ReferentieOpheffenExecute();
    EXPECT_EQ(Nseigenschappen::ReferencePerson, 0);
    EXPECT_TRUE(BladwijzersGewijzigd);
    EXPECT_EQ(waarden(), std::vector<int64_t>(6, 0));
    EXPECT_EQ(venster.verversingen, 1);
    EXPECT_TRUE(venster.laatsteDatumGewijzigd);
    EXPECT_TRUE(venster.status.value(4).isEmpty());

    // Forgetting the reference person clears it once, with the line of "Referentie opheffen";
    // the second time, and for anyone else, nothing happens.
    ClsReferentiecommandos::MaakReferentiepersoon(*db, db->kopieerPersoon(c));
    const auto regels = [] { return logTekst().count(u"|ACTIE|Persoon -> Referentiepersoon -> Referentie opheffen"_s); };
    // The lift earlier in this test already wrote such a line, so the check compares with the
    // count at this point instead of a fixed number.
    const qsizetype voor = regels();
    // U is not the reference person, so this call must leave C in place.
    commandos.PersoonVergeten(u);
    EXPECT_EQ(Nseigenschappen::ReferencePerson, int32_t(c));
    commandos.PersoonVergeten(c);
    commandos.PersoonVergeten(c);
    EXPECT_EQ(Nseigenschappen::ReferencePerson, 0);
    EXPECT_EQ(regels(), voor + 1);
    // The one refresh counted here is that of ReferentieOpheffenExecute; PersoonVergeten adds
    // none.
    EXPECT_EQ(venster.verversingen, 1) << "the deletion shows the next person itself";

    // With the reference at 0 there is nobody to go to, so no visit may be recorded.
    commandos.GaNaarReferentiepersoonExecute();
    EXPECT_TRUE(venster.bezocht.isEmpty());
}

TEST_F(PersoonmenuTest, ToonGeldigePersoonAppliesTheStoredReferenceOrForgetsAMissingOne)
{
    // Only the setting is filled, as after reading a stored one, so the marks must come from
    // ToonGeldigePersoon itself. G is the father of C's father: 1, 2, 4, hence -4.
    Nseigenschappen::ReferencePerson = int32_t(c);
    ClsReferentiecommandos::ToonGeldigePersoon(*db);
    EXPECT_EQ(waarde(c), -1);
    EXPECT_EQ(waarde(g), -4);

    // No person has this id. The setting must go to 0 and the marks of the first half must be
    // wiped too, the kinship class included.
    Nseigenschappen::ReferencePerson = 999;
    ClsReferentiecommandos::ToonGeldigePersoon(*db);
    EXPECT_EQ(Nseigenschappen::ReferencePerson, 0);
    EXPECT_EQ(waarden(), std::vector<int64_t>(6, 0));
    EXPECT_EQ(db->kopieerPersoon(c).verwantschapsklasse, ClsPersoonRecord::KlasseOverig);
}

TEST_F(PersoonmenuTest, ThePersonCheckSetsItsSwitchesForTheRunAndPutsBackEveryOneAlsoAfterAFailure)
{
    // Every switch the opposite of what the check sets, the four it keeps at odd values.
    ClsControleSchakelaars voor;
    voor.NoRelation = voor.Database = voor.Age = voor.Mark = true;
    voor.Double = voor.Loop = true;
    voor.MinimalSimilarity = 70;
    voor.AgeLimit = 99;
    Nsprogrammasettings::Check = voor;
    // The four switches set to true above and not named here (NoRelation, Database, Age, Mark)
    // stay at their defaults, so the comparison also demands that the run turns them off.
    ClsControleSchakelaars verwacht;
    verwacht.Double = verwacht.Loop = true;
    verwacht.MinimalSimilarity = 70;
    verwacht.AgeLimit = 99;
    verwacht.Gender = verwacht.Stillborn = verwacht.DateOrder = verwacht.Person = verwacht.Partner = true;
    verwacht.Child = verwacht.Parent = verwacht.Fact = verwacht.Excluded = verwacht.DoubleMaterial = true;

    ClsPersoonscontrole controle(venster);
    // Stays empty until the check is called, so a run that skips it fails on has_value and not on
    // a comparison of defaults.
    std::optional<ClsControleSchakelaars> tijdens;
    std::vector<ControleRegel> getoond;
    QString bevinding = u"Geboren na overlijden"_s;
    // Copies the switches in the middle of the run, the only moment at which the check's own
    // settings are in force. The finding is captured by reference, so changing it later changes
    // what the next run reports.
    controle.ControleerPersoon = [&](uint32_t persoon) {
        EXPECT_EQ(persoon, f);
        tijdens = Nsprogrammasettings::Check;
        return bevinding;
    };
    controle.ToonResultaten = [&](const std::vector<ControleRegel>& regels) { getoond = regels; };
    venster.toon(f);
    controle.Uitvoeren();
    ASSERT_TRUE(tijdens.has_value());
    EXPECT_EQ(*tijdens, verwacht);
    EXPECT_EQ(Nsprogrammasettings::Check, voor);
    ASSERT_EQ(getoond.size(), 1u);
    EXPECT_EQ(getoond[0].persoon1, int32_t(f));
    // A finding from the check of one person has no second person, which is given as 0.
    EXPECT_EQ(getoond[0].persoon2, 0);
    EXPECT_EQ(getoond[0].tekst, bevinding);
    EXPECT_TRUE(logTekst().contains(u"Controle persoon ["_s + QString::number(f) + u"]: Geboren na overlijden"_s));
    EXPECT_EQ(venster.verversingen, 1);
    EXPECT_FALSE(venster.laatsteSelecteren);

    // Nothing found: the message and no window.
    getoond.clear();
    bevinding.clear();
    controle.Uitvoeren();
    EXPECT_TRUE(getoond.empty());
    ASSERT_FALSE(boom.diensten().meldingen().isEmpty());
    EXPECT_EQ(boom.diensten().meldingen().back().tekst, u"Er zijn geen fouten gevonden."_s);
    EXPECT_EQ(Nsprogrammasettings::Check, voor);

    // The exception must reach the caller, and the switches must be back by the time it does.
    controle.ControleerPersoon = [](uint32_t) -> QString { throw std::runtime_error("kapot"); };
    EXPECT_THROW(controle.Uitvoeren(), std::runtime_error);
    EXPECT_EQ(Nsprogrammasettings::Check, voor);
    // The switches are global, so the odd values go before another test runs.
    Nsprogrammasettings::Check = {};
}

TEST_F(PersoonmenuTest, TheReportsTakeTheirTemplateByReportAndTagAndHandOnTheKeysHeld)
{
    auto& paden = Nsinstellingen::PreferencesReportPath;
    // A reference to the global paths, with a copy beside it that is put back at the end of the
    // test.
    const auto bewaard = paden;
    paden.TextTreeRoot = u"/s/Persoonskaart.ksj"_s;
    paden.TextDecendant = u"/s/Parenteel.ksj"_s;
    paden.GraphicDecendant = u"/s/Parenteel (Grafisch).ksj"_s;
    paden.TextAncestor = u"/s/Kwartierstaat.ksj"_s;
    paden.GraphicAncestor = u"/s/Kwartierstaat (Grafisch).ksj"_s;
    using R = ClsPersoonRapporten::Rapport;
    // Tag 0 picks the text template and the other tags tried, 1 and 7, the graphic one.
    // Persoonskaart has a single template, whatever the tag.
    const struct {
        R rapport;
        int32_t tag;
        QString pad;
    } gevallen[] = {{R::Persoonskaart, 0, paden.TextTreeRoot}, {R::Persoonskaart, 1, paden.TextTreeRoot},
                    {R::Nageslacht, 0, paden.TextDecendant},   {R::Nageslacht, 1, paden.GraphicDecendant},
                    {R::Voorgeslacht, 0, paden.TextAncestor},  {R::Voorgeslacht, 7, paden.GraphicAncestor}};
    for (const auto& geval : gevallen)
        EXPECT_EQ(ClsPersoonRapporten::SjabloonPad(geval.rapport, geval.tag), geval.pad) << geval.pad.toStdString();

    ClsPersoonRapporten rapporten(venster);
    // Stands in for the keyboard. Ctrl and Alt are held and Shift is not, so a Shift flag
    // exchanged with either of its neighbours would show.
    rapporten.toetsen = [] { return Qt::ControlModifier | Qt::AltModifier; };
    struct Aanroep {
        uint32_t persoon;
        QString pad;
        bool ctrl, shift, alt, laatste;
    };
    QList<Aanroep> aanroepen;
    rapporten.Uitvoeren(R::Nageslacht, 1);   // no runner yet
    rapporten.RunReport = [&](QWidget* eigenaar, const ClsPersoonRecord& p, const QString& pad, bool ctrl, bool shift,
                              bool alt, bool laatste) {
        EXPECT_EQ(eigenaar, venster.Venster());
        aanroepen.append({p.Id, pad, ctrl, shift, alt, laatste});
    };
    rapporten.Uitvoeren(R::Nageslacht, 1);   // no person shown
    venster.toon(w);
    rapporten.Uitvoeren(R::Nageslacht, 1);
    // One entry after three calls: the call without a runner and the one without a person must
    // both end without a report.
    ASSERT_EQ(aanroepen.size(), 1);
    EXPECT_EQ(aanroepen[0].persoon, w);
    EXPECT_EQ(aanroepen[0].pad, paden.GraphicDecendant);
    EXPECT_TRUE(aanroepen[0].ctrl);
    EXPECT_FALSE(aanroepen[0].shift);
    EXPECT_TRUE(aanroepen[0].alt);
    EXPECT_FALSE(aanroepen[0].laatste);
    // Only the call that reached the runner saved; the two that stopped early did not.
    EXPECT_EQ(venster.opgeslagen, 1);
    paden = bewaard;
}

// The run of a person rule, which the groups subsystem installs: records the persons.
struct Bereikuitvoering : ClsPersoonsbereikUitvoering {
    QList<uint32_t> personen;
    // Notes the person of the first condition, so the selection handed in must hold at least one,
    // and reports success.
    bool Uitvoeren(QObject*, ClsSelectie& selectie, int32_t) override
    {
        personen << uint32_t(selectie.ConditionAt(0).PersoonId);
        return true;
    }
};

TEST_F(PersoonmenuTest, ANewGroupGetsTheRuleForThePersonOnlyWhenTheDialogMadeOne)
{
    Bereikuitvoering uitvoering;
    // Passes on the fixture's own user services next to the recorder. It holds a pointer to
    // uitvoering, which is declared first and therefore destroyed last.
    const ClsTestdiensten diensten({.gebruikersdiensten = &boom.diensten(), .persoonsbereikuitvoering = &uitvoering});
    ClsGroepRecord groep;
    groep.NaamId = db->groepteksten.tekstId(u"Nieuw"_s, true);
    groep.zetSoort(ClsGroepRecord::Samengesteld);
    ASSERT_TRUE(db->voegGroepToe(groep));

    ClsNieuweGroep nieuw(venster);
    QList<uint32_t> getoond;
    int groepvensterVerversingen = 0;
    nieuw.toonGroepvenster = [&](uint32_t id) { getoond << id; };
    nieuw.groepvensterVerversen = [&] { ++groepvensterVerversingen; };
    // Empty stands for a cancelled dialog. The dialog hook reads it by reference, so each run
    // below gets the answer set just before it.
    std::optional<ClsNieuweGroep::Keuze> antwoord;
    QString gevraagdeNaam;
    int verversingenBijDialoog = -1;
    nieuw.dialoog = [&](QWidget*, const QString& naam) {
        gevraagdeNaam = naam;
        // Taken inside the dialog, since a count read after the run could not tell whether the
        // refresh came first. The start value of -1 would show a dialog that never opened.
        verversingenBijDialoog = venster.verversingen;
        return antwoord;
    };
    venster.toon(c);
    const auto geannuleerd = [] {
        return logTekst().count(u"|ACTIE|Persoon -> Groep -> Toevoegen aan nieuwe groep geannuleerd"_s);
    };

    nieuw.Uitvoeren();   // cancelled
    EXPECT_EQ(gevraagdeNaam, db->persoonWeergavenaam(db->kopieerPersoon(c), true, false));
    EXPECT_EQ(verversingenBijDialoog, 1) << "the windows are refreshed before the dialog shows";
    EXPECT_EQ(groepvensterVerversingen, 1);
    EXPECT_EQ(geannuleerd(), 1);

    antwoord = ClsNieuweGroep::Keuze{0, {}};   // OK without a group
    nieuw.Uitvoeren();
    // OK with group id 0 is not a cancel, so this count stays at 1, yet no group window is shown
    // either.
    EXPECT_EQ(geannuleerd(), 1);
    EXPECT_TRUE(getoond.isEmpty());

    antwoord = ClsNieuweGroep::Keuze{groep.Id, {}};
    nieuw.Uitvoeren();
    EXPECT_EQ(getoond, QList<uint32_t>{groep.Id});
    // The chosen group gets one condition, and the rule is run for the person shown, C.
    ASSERT_EQ(db->conditiesVanGroep(groep.Id).size(), 1u);
    EXPECT_EQ(uitvoering.personen, QList<uint32_t>{c});
    // The three runs each write this line. The cancel line of the first run begins with the same
    // text and is counted as well, which makes 4.
    EXPECT_EQ(logTekst().count(u"|ACTIE|Persoon -> Groep -> Toevoegen aan nieuwe groep"_s), 3 + 1);
}

} // namespace
