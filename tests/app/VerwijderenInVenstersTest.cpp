// A deletion seen from every open window: the main window and the person list window show
// the tree as it is after a delete from either, offscreen on the imported sample tree
// (Robert 1, his wife Mary 2, their son Joe 3).

#include "app/Hoofdvenstertesthulp.h"
#include "database/DatabaseTesthulp.h"

#include "Schermafdruk.h"
#include "database/ClsDatabase.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "ui/base/Vensterinformatie.h"
#include "settings/Lijstindelingen.h"
#include "ui/lists/ClsLijstGrid.h"
#include "ui/lists/NsPersonenlijst.h"
#include "ui/lists/TCmpPersonenlijst.h"
#include "ui/lists/TFrmPersonenlijst.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QLineEdit>
#include <QTest>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

TFrmPersonenlijst* personenlijstvenster()
{
    const auto gevonden = VensterRegister.zoekRecord(TFrmPersonenlijst::Vensterlijstsoort);
    return gevonden ? qobject_cast<TFrmPersonenlijst*>(gevonden->venster) : nullptr;
}

// The first names the list's rows show, row by row.
QStringList rijnamen(TCmpPersonenlijst& lijst)
{
    const auto& volgorde = Nsprogrammasettings::PersonsListColumnOrder;
    const int kolom = int(std::find(volgorde.begin(), volgorde.end(), NsPersonenlijst::Voornaam) - volgorde.begin());
    QStringList namen;
    for (int rij = 1; rij < lijst.Grid->rijAantal(); ++rij)
        namen << lijst.GridGetDisplText(kolom, rij);
    return namen;
}

// The rows whose cells show the name.
QList<int> rijenMet(TCmpPersonenlijst& lijst, const QString& naam)
{
    QList<int> rijen;
    const QStringList namen = rijnamen(lijst);
    for (qsizetype i = 0; i < namen.size(); ++i)
        if (namen[i].contains(naam))
            rijen << int(i + 1);
    return rijen;
}

void kiesRij(TCmpPersonenlijst& lijst, ClsDatabase& db, uint32_t persoonId)
{
    const int rij = db.positieInPersonenlijst(db.kopieerPersoon(persoonId)) + 1;
    lijst.Grid->wisSelectie();
    lijst.Grid->zetHuidigeRij(rij);
    lijst.Grid->selecteerRijen(rij, rij);
}

// How a delete question names the person.
QString naamVan(ClsDatabase& db, uint32_t id)
{
    return db.naamTekst(db.kopieerPersoon(id), 3, false) + u" (Intern#: "_s + QString::number(id) + u')';
}

// The main window on Mary; the person list deletes her: the list drops her row at once, the
// main window moves on to the first person of the list, and a field typed there afterwards
// goes to that person, never back into Mary.
TEST(VerwijderenInVensters, ADeleteFromThePersonListOfThePersonTheMainWindowShowsMovesTheMainWindowOn)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=2"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    ASSERT_EQ(programma.persoon(), 2);
    ClsDatabase& db = *Nskestrum::OpenDatabase;
    const QString mary = naamVan(db, 2);
    EXPECT_EQ(mary, u"Mary Ann Wilson (Intern#: 2)"_s);
    voerUit(venster, ActieId::ActTonenPersonenlijst);
    TFrmPersonenlijst* lijstvenster = personenlijstvenster();
    ASSERT_NE(lijstvenster, nullptr);
    TCmpPersonenlijst& lijst = *lijstvenster->Personenlijst;
    EXPECT_EQ(lijst.StatusBar->paneeltekst(0), u"Personen: 3"_s);

    kiesRij(lijst, db, 2);
    {
        ScriptGebruikersdiensten script;
        script.antwoord(Antwoord::Ja);
        lijst.DeleteSelected();
        ASSERT_EQ(script.vragen().size(), 1);
        EXPECT_EQ(script.vragen().front().tekst,
                  u"Bent u zeker dat u de geselecteerde persoon, "_s + mary
                      + u", uit uw bestand wilt verwijderen? Dit kan niet ongedaan gemaakt worden."_s);
    }
    QApplication::processEvents();
    EXPECT_FALSE(db.zoekPersoonRecord(2).has_value());
    EXPECT_EQ(lijst.StatusBar->paneeltekst(0), u"Personen: 2"_s);
    EXPECT_EQ(lijst.Grid->rijAantal(), 3);
    for (const QString& rij : rijnamen(lijst))
        EXPECT_FALSE(rij.contains(u"Mary"_s)) << rij.toStdString();
    const uint32_t eerste = db.personen[0].Id;
    EXPECT_EQ(programma.persoon(), int32_t(eerste)) << "the main window goes to the first person of the list";
    EXPECT_TRUE(venster.windowTitle().contains(u"(2 personen)"_s)) << venster.windowTitle().toStdString();
    EXPECT_FALSE(venster.windowTitle().contains(u"Mary"_s)) << venster.windowTitle().toStdString();
    EXPECT_TRUE(std::find(venster.TerugStapel.begin(), venster.TerugStapel.end(), 2u) == venster.TerugStapel.end());
    venster.activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"Verwijderen-lijst-hoofdvenster"_s));
    EXPECT_TRUE(BewaarSchermafdruk(*lijstvenster, u"Verwijderen-lijst-personenlijst"_s));

    // Typing in the main window's call name and leaving the field stores in the person shown.
    auto* roepnaam = venster.findChild<QLineEdit*>(u"_NAMENICK"_s);
    ASSERT_NE(roepnaam, nullptr);
    roepnaam->setFocus();
    QApplication::processEvents();
    roepnaam->selectAll();
    QTest::keyClicks(roepnaam, u"Spook"_s);
    venster.VeldOpslaan();
    EXPECT_FALSE(db.zoekPersoonRecord(2).has_value());
    EXPECT_EQ(db.voornamen.geefTekst(uint32_t(db.kopieerPersoon(eerste).RoepnaamId)), u"Spook"_s);
    EXPECT_EQ(db.personen.aantal(), 2u);

    // Several rows: the question counts them.
    lijst.MitSelectAllClick();
    {
        ScriptGebruikersdiensten script;
        script.antwoord(Antwoord::Nee);
        lijst.DeleteSelected();
        ASSERT_EQ(script.vragen().size(), 1);
        EXPECT_TRUE(script.vragen().front().tekst.startsWith(u"Bent u zeker dat u de 2 geselecteerde personen uit uw bestand"_s))
            << script.vragen().front().tekst.toStdString();
    }
    EXPECT_EQ(db.personen.aantal(), 2u);

    ScriptGebruikersdiensten afsluiten;
    afsluiten.antwoord(Antwoord::Nee);
    afsluiten.antwoord(Antwoord::Nee);
    EXPECT_TRUE(venster.close());
}

// The person list open beside the main window; Persoon > Verwijder deletes Joe: the list's
// count and rows follow at once, so that a click meant for a row hits the person it shows.
TEST(VerwijderenInVensters, ADeleteFromTheMainWindowDropsTheRowFromTheOpenPersonListAtOnce)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    ASSERT_EQ(programma.persoon(), 3);
    ClsDatabase& db = *Nskestrum::OpenDatabase;
    const QString joe = naamVan(db, 3);
    const int32_t positie = db.positieInPersonenlijst(db.kopieerPersoon(3));
    voerUit(venster, ActieId::ActTonenPersonenlijst);
    TFrmPersonenlijst* lijstvenster = personenlijstvenster();
    ASSERT_NE(lijstvenster, nullptr);
    TCmpPersonenlijst& lijst = *lijstvenster->Personenlijst;
    // The list's own person, which is not deleted, stays its selected row.
    kiesRij(lijst, db, 1);
    ASSERT_EQ(rijnamen(lijst).size(), 3);
    ASSERT_EQ(rijenMet(lijst, u"Joe"_s).size(), 1);

    venster.activateWindow();
    {
        ScriptGebruikersdiensten script;
        script.antwoord(Antwoord::Ja);
        voerUit(venster, ActieId::ActPersoonVerwijder);
        ASSERT_EQ(script.vragen().size(), 1);
        EXPECT_EQ(script.vragen().front().tekst,
                  u"Bent u zeker dat u de persoon in het hoofdvenster, "_s + joe
                      + u", uit uw bestand wilt verwijderen? Dit kan niet ongedaan gemaakt worden."_s);
    }
    EXPECT_FALSE(db.zoekPersoonRecord(3).has_value());
    EXPECT_EQ(lijst.StatusBar->paneeltekst(0), u"Personen: 2"_s);
    EXPECT_EQ(lijst.Grid->rijAantal(), 3);
    EXPECT_TRUE(rijenMet(lijst, u"Joe"_s).isEmpty());
    for (const uint32_t id : {1u, 2u})
        EXPECT_EQ(rijenMet(lijst, db.voornamen.geefTekst(uint32_t(db.kopieerPersoon(id).VoornaamId)).section(u' ', 0, 0)),
                  QList<int>{db.positieInPersonenlijst(db.kopieerPersoon(id)) + 1})
            << id;
    EXPECT_EQ(lijst.CurrentPerson().value_or(ClsPersoonRecord()).Id, 1u);
    EXPECT_EQ(lijst.Grid->geselecteerdeRijen(), std::vector<int>{db.positieInPersonenlijst(db.kopieerPersoon(1)) + 1});
    // The main window shows the person that followed Joe (or the new last one).
    EXPECT_EQ(programma.persoon(), int32_t(db.personen[std::min<uint32_t>(uint32_t(positie), db.personen.aantal() - 1)].Id));
    EXPECT_TRUE(venster.windowTitle().contains(u"(2 personen)"_s)) << venster.windowTitle().toStdString();
    lijstvenster->activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(BewaarSchermafdruk(*lijstvenster, u"Verwijderen-hoofdvenster-personenlijst"_s));
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"Verwijderen-hoofdvenster-hoofdvenster"_s));

    ScriptGebruikersdiensten afsluiten;
    afsluiten.antwoord(Antwoord::Nee);
    afsluiten.antwoord(Antwoord::Nee);
    EXPECT_TRUE(venster.close());
}

} // namespace
