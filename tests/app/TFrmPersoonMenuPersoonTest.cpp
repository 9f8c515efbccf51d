// The Person menu, the navigation and the report toolbar of the main window, driven
// offscreen on a tree imported from the test data (Robert 1, his wife Mary 2, their son
// Joe 3).

#include "app/Hoofdvenstertesthulp.h"
#include "database/DatabaseTesthulp.h"

#include "Schermafdruk.h"
#include "app/commands/ClsPersoonmenu.h"
#include "database/ClsDatabase.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/person/TFrmSamenvatting.h"
#include "ui/reports/TFrmRapport.h"
#include "util/ClsLog.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

QStringList teksten(const QMenu& menu)
{
    QStringList t;
    for (QAction* a : menu.actions())
        if (!a->isSeparator())
            t << a->text();
    return t;
}

std::vector<uint32_t> stapel(std::initializer_list<uint32_t> ids) { return ids; }

TEST(TFrmPersoonMenuPersoon, NavigationVisitHistoryAndTheReferencePersonOnTheImportedTree)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
    ASSERT_TRUE(programma.gestart);
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    ASSERT_EQ(programma.persoon(), 3);

    // Father and mother, each with its line.
    voerUit(venster, ActieId::ActStamboomGaNaarVader);
    EXPECT_EQ(programma.persoon(), 1);
    voerUit(venster, ActieId::ActStamboomGaNaarVorigePersoonInVenster);
    voerUit(venster, ActieId::ActStamboomGaNaarMoeder);
    EXPECT_EQ(programma.persoon(), 2);
    const QString log = Databasetest::logTekst();
    EXPECT_TRUE(log.contains(u"|ACTIE|Stamboom -> Ga naar -> Vader"_s));
    EXPECT_TRUE(log.contains(u"|ACTIE|Stamboom -> Ga naar -> Moeder"_s));
    EXPECT_FALSE(venster.Actie(ActieId::ActStamboomGaNaarVader)->isEnabled()) << "Mary has no parents";

    // Visit A, B, C; back twice shows A with C and B ahead; visiting D drops them.
    venster.TerugStapel.clear();
    venster.VooruitStapel.clear();
    venster.GaNaarPersoon(1, true, true);
    venster.GaNaarPersoon(2, true, true);
    venster.GaNaarPersoon(3, true, true);
    voerUit(venster, ActieId::ActStamboomGaNaarVorigePersoonInVenster);
    voerUit(venster, ActieId::ActStamboomGaNaarVorigePersoonInVenster);
    EXPECT_EQ(programma.persoon(), 1);
    EXPECT_EQ(venster.VooruitStapel, stapel({3, 2}));
    voerUit(venster, ActieId::ActStamboomGaNaarVolgendePersoonInVenster);
    voerUit(venster, ActieId::ActStamboomGaNaarVorigePersoonInVenster);
    EXPECT_EQ(venster.VooruitStapel, stapel({3, 2})) << "forward then back leaves the stacks as they were";
    venster.GaNaarPersoon(1, true, true);
    EXPECT_EQ(venster.VooruitStapel, stapel({3, 2})) << "going to the person shown records nothing";
    venster.GaNaarPersoon(3, true, true);
    EXPECT_TRUE(venster.VooruitStapel.empty());
    EXPECT_EQ(venster.TerugStapel, stapel({2, 1}));

    // Robert becomes the reference: Joe is his descendant, the tree counts as changed.
    ClsDatabase& db = *Nskestrum::OpenDatabase;
    venster.GaNaarPersoon(1, true, true);
    EXPECT_FALSE(venster.Actie(ActieId::ActPersoonReferentieOpheffen)->isEnabled());
    voerUit(venster, ActieId::ActPersoonReferentiepersoonMaakReferentiepersoon);
    EXPECT_EQ(Nseigenschappen::ReferencePerson, 1);
    EXPECT_EQ(db.kopieerPersoon(1).verwantschapWaarde, -1);
    EXPECT_EQ(db.kopieerPersoon(3).verwantschapWaarde, 1);
    EXPECT_EQ(db.kopieerPersoon(2).verwantschapWaarde, 0);
    EXPECT_TRUE(db.isGewijzigd());
    EXPECT_TRUE(venster.Actie(ActieId::ActPersoonReferentieOpheffen)->isEnabled());
    venster.GaNaarPersoon(3, true, true);
    voerUit(venster, ActieId::ActStamboomGaNaarReferentiepersoon);
    EXPECT_EQ(programma.persoon(), 1);
    EXPECT_EQ(venster.TerugStapel.back(), 3u);

    // The list neighbours: nothing before the first, nothing after the last.
    const uint32_t eerste = db.personen[0].Id;
    const uint32_t laatste = db.personen[db.aantalPersonen() - 1].Id;
    venster.GaNaarPersoon(eerste, true, true);
    EXPECT_FALSE(venster.Actie(ActieId::ActStamboomGaNaarVorigePersoonInPersonenlijst)->isEnabled());
    voerUit(venster, ActieId::ActStamboomGaNaarVolgendePersoonInPersonenlijst);
    EXPECT_EQ(uint32_t(programma.persoon()), db.personen[1].Id);
    venster.GaNaarPersoon(laatste, true, true);
    EXPECT_FALSE(venster.Actie(ActieId::ActStamboomGaNaarVolgendePersoonInPersonenlijst)->isEnabled());

    // Deleting the reference person clears the reference once and forgets its visits.
    venster.GaNaarPersoon(1, true, true);
    const auto opheffen = [] { return Databasetest::logTekst().count(u"|ACTIE|Persoon -> Referentiepersoon -> Referentie opheffen"_s); };
    const qsizetype voor = opheffen();
    {
        ScriptGebruikersdiensten script;
        script.antwoord(Antwoord::Ja);
        voerUit(venster, ActieId::ActPersoonVerwijder);
    }
    EXPECT_EQ(Nseigenschappen::ReferencePerson, 0);
    EXPECT_EQ(opheffen(), voor + 1);
    EXPECT_EQ(std::count(venster.TerugStapel.begin(), venster.TerugStapel.end(), 1u), 0);
    EXPECT_EQ(db.kopieerPersoon(3).verwantschapWaarde, 0);
    EXPECT_FALSE(venster.Actie(ActieId::ActPersoonReferentieOpheffen)->isEnabled());

    ScriptGebruikersdiensten afsluiten;
    afsluiten.antwoord(Antwoord::Nee);
    afsluiten.antwoord(Antwoord::Nee);
    EXPECT_TRUE(venster.close());
}

TEST(TFrmPersoonMenuPersoon, TheSummaryGroupsAndReportMenusOfTheShownPerson)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    ASSERT_EQ(programma.persoon(), 3);

    // The summary window of the person shown, a window of its own.
    voerUit(venster, ActieId::ActPersoonSamenvatting);
    TFrmSamenvatting* samenvatting = nullptr;
    for (auto* s : venster.findChildren<TFrmSamenvatting*>())
        if (s->isVenster && s->isVisible())
            samenvatting = s;
    ASSERT_NE(samenvatting, nullptr);
    EXPECT_FALSE(samenvatting->regels.empty());
    EXPECT_TRUE(Databasetest::logTekst().contains(u"|ACTIE|Persoon -> Samenvatting"_s));

    // Person > Groep: the new-group command has its dialog, the existing groups are none
    // yet; the groups pop-up of tab Groepen has the same items.
    QMenu* groep = venster.findChild<QMenu*>(u"MenuPersoonGroep"_s);
    ASSERT_NE(groep, nullptr);
    EXPECT_TRUE(venster.Actie(ActieId::ActPersoonGroepToevoegenAanNieuweGroep)->isEnabled());
    auto* menuPersoon = venster.findChild<QMenu*>(u"MenuPersoon"_s);
    ASSERT_NE(menuPersoon, nullptr);
    emit menuPersoon->aboutToShow();
    EXPECT_FALSE(venster.findChild<QMenu*>(u"MitSelectieAanBestaandeGroep"_s)->isEnabled());
    QMenu* pupGroep = venster.findChild<QMenu*>(u"PupGroep"_s);
    ASSERT_NE(pupGroep, nullptr);
    emit pupGroep->aboutToShow();
    EXPECT_EQ(teksten(*pupGroep), (QStringList{u"Groep vernieuwen"_s, u"Toevoegen aan nieuwe groep..."_s,
                                               u"Persoon toevoegen aan bestaande groep"_s}));
    EXPECT_FALSE(pupGroep->actions()[0]->isEnabled());

    // The reports run through the runner the start installed; a test's runner takes its
    // place here. The graphic variant goes by its Tag.
    const ActieId nageslacht = ActieId::ActPersoonRapportenNageslachtGrafisch;
    EXPECT_TRUE(venster.Actie(nageslacht)->isEnabled());
    QStringList sjablonen;
    venster.Persoonmenu().rapporten.RunReport = [&](QWidget*, const ClsPersoonRecord& persoon, const QString& pad,
                                                    bool, bool, bool, bool) {
        EXPECT_EQ(persoon.Id, 3u);
        sjablonen << pad;
    };
    venster.PersoonmenuDienstenBijwerken();
    voerUit(venster, nageslacht);
    voerUit(venster, ActieId::ActPersoonRapportenVoorgeslachtTekst);
    EXPECT_EQ(sjablonen, (QStringList{Nsinstellingen::PreferencesReportPath.GraphicDecendant,
                                      Nsinstellingen::PreferencesReportPath.TextAncestor}));
    EXPECT_TRUE(sjablonen.value(0).endsWith(u"Parenteel (Grafisch).ksj"_s));
    EXPECT_FALSE(Databasetest::logTekst().contains(u"|ACTIE|Persoon -> Rapporten"_s));

    // The report toolbar: "Rapporten..." with its four submenus, five report buttons.
    auto* rapporten = venster.findChild<QToolButton*>(u"ButtonTonenRapporten"_s);
    ASSERT_NE(rapporten, nullptr);
    ASSERT_NE(rapporten->menu(), nullptr);
    emit rapporten->menu()->aboutToShow();
    EXPECT_FALSE(venster.findChild<QMenu*>(u"MenuGebruiker"_s)->isEnabled());
    for (const char16_t* knop : {u"ButtonPersoonRapportenVoorgeslachtTekst", u"ButtonPersoonRapportenPersoonskaart",
                                 u"ButtonPersoonRapportenNageslachtGrafisch"}) {
        auto* b = venster.findChild<QToolButton*>(QString::fromUtf16(knop));
        ASSERT_NE(b, nullptr) << QString::fromUtf16(knop).toStdString();
        EXPECT_NE(b->menu(), nullptr);
    }
    venster.Knoppenbalken[5]->show();
    QApplication::processEvents();
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"hoofdvenster-persoonmenu"_s));
    EXPECT_TRUE(BewaarSchermafdruk(*samenvatting, u"samenvatting-persoonmenu"_s));

    // The person check is offered from the start (the checks installed it); a test's own
    // services take its place below. The new group waits for its service.
    EXPECT_TRUE(venster.Actie(ActieId::ActPersoonControleerGegevens)->isEnabled());
    QList<uint32_t> gecontroleerd;
    std::vector<ControleRegel> resultaten;
    venster.Persoonmenu().controle.ControleerPersoon = [&](uint32_t persoon) {
        gecontroleerd << persoon;
        return u"Geen geboortedatum"_s;
    };
    venster.Persoonmenu().controle.ToonResultaten = [&](const std::vector<ControleRegel>& r) { resultaten = r; };
    QStringList namen;
    venster.Persoonmenu().nieuweGroep.dialoog = [&](QWidget*, const QString& naam) {
        namen << naam;
        return std::optional<ClsNieuweGroep::Keuze>();
    };
    venster.PersoonmenuDienstenBijwerken();
    voerUit(venster, ActieId::ActPersoonControleerGegevens);
    EXPECT_EQ(gecontroleerd, QList<uint32_t>{3});
    ASSERT_EQ(resultaten.size(), 1u);
    voerUit(venster, ActieId::ActPersoonGroepToevoegenAanNieuweGroep);
    ASSERT_EQ(namen.size(), 1);
    EXPECT_TRUE(namen[0].contains(u"Joe"_s)) << namen[0].toStdString();
    EXPECT_TRUE(Databasetest::logTekst().contains(u"|ACTIE|Persoon -> Groep -> Toevoegen aan nieuwe groep geannuleerd"_s));

    // The online result needs a match of the person; Joe has none.
    EXPECT_FALSE(venster.Actie(ActieId::ActPersoonOnlineZoekresultaat)->isEnabled());

    // Nothing changed: the close asks only whether to end the program.
    ScriptGebruikersdiensten afsluiten;
    afsluiten.antwoord(Antwoord::Ja);
    EXPECT_TRUE(venster.close());
    ASSERT_EQ(afsluiten.vragen().size(), 1);
    EXPECT_TRUE(afsluiten.vragen()[0].tekst.contains(u"afsluiten"_s)) << afsluiten.vragen()[0].tekst.toStdString();
}

// What a report command did: the template and person of the report dialog it opened (closed
// at once, which stops its run), or, for a template that is not there, its message.
struct Rapportstart {
    QString sjabloon;
    uint32_t persoon = 0;
    QString melding;
};

Rapportstart startRapport(ScriptGebruikersdiensten& diensten, const QString& sjabloon,
                          const std::function<void()>& opdracht)
{
    Rapportstart start;
    const bool bestaat = QFileInfo(sjabloon).isFile();
    // The report window comes after the privacy question (which the program's helper
    // answers), so it is looked for on every tick rather than waited for once.
    QTimer klok;
    klok.setInterval(5);
    bool gezien = false;
    QObject::connect(&klok, &QTimer::timeout, [&] {
        auto* r = qobject_cast<TFrmRapport*>(QApplication::activeModalWidget());
        if (gezien || r == nullptr)
            return;
        gezien = true;
        start.sjabloon = r->Opdracht().Sjabloonbestand;
        start.persoon = r->Opdracht().Personen.empty() ? 0u : r->Opdracht().Personen.front().Id;
        r->close();
    });
    if (bestaat)
        klok.start();
    const qsizetype voor = diensten.meldingen().size();
    opdracht();
    QApplication::processEvents();
    if (diensten.meldingen().size() > voor)
        start.melding = diensten.meldingen().back().tekst;
    if (!bestaat)
        EXPECT_EQ(start.melding, u"Rapport niet gevonden: "_s + sjabloon);
    else
        EXPECT_TRUE(start.melding.isEmpty()) << start.melding.toStdString();
    return start;
}

// The command ran the report of the template for the person, or said that its template is
// not there.
void verwachtRapport(const Rapportstart& start, const QString& sjabloon, uint32_t persoon)
{
    if (start.melding.isEmpty()) {
        EXPECT_EQ(start.sjabloon, sjabloon);
        EXPECT_EQ(start.persoon, persoon);
    } else {
        EXPECT_TRUE(start.sjabloon.isEmpty());
    }
}

bool helpGetoond()
{
    return ClsKestrumHelp::Bestaat() && ClsKestrumHelp::Instance().venster() != nullptr
        && ClsKestrumHelp::Instance().venster()->isVisible();
}

TEST(TFrmPersoonMenuPersoon, TheReportItemsRunTheirTemplateForTheShownPersonAndAltF1RunsTheAncestors)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    venster.NaTonen();
    ScriptGebruikersdiensten diensten;

    const auto& paden = Nsinstellingen::PreferencesReportPath;
    const struct {
        ActieId actie;
        const QString& sjabloon;
        const char16_t* naam;
    } gevallen[] = {
        {ActieId::ActPersoonRapportenVoorgeslachtTekst, paden.TextAncestor, u"Kwartierstaat.ksj"},
        {ActieId::ActPersoonRapportenPersoonskaart, paden.TextTreeRoot, u"Persoonskaart.ksj"},
        {ActieId::ActPersoonRapportenNageslachtTekst, paden.TextDecendant, u"Parenteel.ksj"},
        {ActieId::ActPersoonRapportenVoorgeslachtGrafisch, paden.GraphicAncestor, u"Kwartierstaat (Grafisch).ksj"},
        {ActieId::ActPersoonRapportenNageslachtGrafisch, paden.GraphicDecendant, u"Parenteel (Grafisch).ksj"},
    };
    QMenu* menuPersoon = venster.findChild<QMenu*>(u"MenuPersoon"_s);
    ASSERT_NE(menuPersoon, nullptr);
    for (const auto& g : gevallen) {
        SCOPED_TRACE(Actienaam(g.actie).toStdString());
        QAction* actie = venster.Actie(g.actie);
        ASSERT_TRUE(actie->isEnabled());
        EXPECT_NE(actie->statusTip(), u"Deze opdracht is in deze versie nog niet beschikbaar."_s);
        // The item sits in the Person menu (in a submenu of it).
        bool inMenu = false;
        for (QMenu* m : menuPersoon->findChildren<QMenu*>())
            inMenu = inMenu || m->actions().contains(actie);
        EXPECT_TRUE(inMenu || menuPersoon->actions().contains(actie));
        EXPECT_TRUE(g.sjabloon.endsWith(QString::fromUtf16(g.naam))) << g.sjabloon.toStdString();
        verwachtRapport(startRapport(diensten, g.sjabloon, [&] { voerUit(venster, g.actie); }), g.sjabloon, 3);
    }

    // The toolbar's report button runs its report by its main click.
    auto* knop = venster.findChild<QToolButton*>(u"ButtonPersoonRapportenPersoonskaart"_s);
    ASSERT_NE(knop, nullptr);
    venster.Knoppenbalken[5]->show();
    QApplication::processEvents();
    verwachtRapport(startRapport(diensten, paden.TextTreeRoot, [&] { knop->click(); }), paden.TextTreeRoot, 3);

    // Alt+F1 is the ancestors' report, not the help; here the template of the sources, so
    // that its report dialog opens whatever the test's template folder holds.
    const QString voorgeslacht = paden.TextAncestor;
    Nsinstellingen::PreferencesReportPath.TextAncestor = QDir::cleanPath(
        QString::fromUtf8(QT_TESTCASE_SOURCEDIR) + u"/../../templates/Kestrum-sjablonen/Kestrum-rapporten/Kwartierstaat.ksj"_s);
    ASSERT_TRUE(QFileInfo(paden.TextAncestor).isFile()) << paden.TextAncestor.toStdString();
    venster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&venster));
    QWidget* doel = QApplication::focusWidget() ? QApplication::focusWidget() : &venster;
    const Rapportstart altF1 =
        startRapport(diensten, paden.TextAncestor, [&] { QTest::keyClick(doel, Qt::Key_F1, Qt::AltModifier); });
    EXPECT_EQ(altF1.sjabloon, paden.TextAncestor);
    EXPECT_EQ(altF1.persoon, 3u);
    EXPECT_FALSE(helpGetoond());
    Nsinstellingen::PreferencesReportPath.TextAncestor = voorgeslacht;

    diensten.antwoord(Antwoord::Nee);
    venster.SluitStamboom(true);
    // Without a tree the report cannot run, and Alt+F1 still opens no help.
    ASSERT_FALSE(venster.Actie(ActieId::ActPersoonRapportenVoorgeslachtTekst)->isEnabled());
    doel = QApplication::focusWidget() ? QApplication::focusWidget() : &venster;
    QTest::keyClick(doel, Qt::Key_F1, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_FALSE(helpGetoond());
}

} // namespace
