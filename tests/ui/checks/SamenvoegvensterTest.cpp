/*
 * Drives the merge window as a user would, with clicks, tab changes and button presses, and checks
 * the grids, the model behind them and the database after it. Each test builds its own tree, a
 * temporary layout file and a registered window, in that order, so that the window is destroyed
 * first. Openen then fills that window with a pair: the person to keep comes first, the person to
 * delete second. Questions to the user go to scripted services, whose answer has to be set before
 * the action that asks. Many checks follow a processEvents call, because showing, layout and
 * activation are handled through the event loop.
 */
#include "checks/Samenvoegboom.h"

#include "ui/Indelingscontrole.h"
#include "Schermafdruk.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "settings/ClsIniVelden.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/TDlgVraag.h"
#include "ui/base/Vensterinformatie.h"
#include "ui/checks/TFrmSamenvoegen.h"
#include "util/ClsGebruikersdiensten.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Clicks the middle of a cell by sending the mouse events straight to the viewport, where an item
// view receives them. The cell is scrolled into view first, since its rectangle is given in
// viewport coordinates and could otherwise lie outside it. The column comes before the row here,
// the reverse of the model's index().
void klik(ClsHtmlGrid& grid, int kolom, int rij)
{
    grid.scrollTo(grid.model()->index(rij, kolom));
    const QPoint p = grid.visualRect(grid.model()->index(rij, kolom)).center();
    QMouseEvent neer(QEvent::MouseButtonPress, QPointF(p), grid.viewport()->mapToGlobal(QPointF(p)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &neer);
    // On release the left button is the one that changed, but it is no longer among the buttons
    // held down, hence NoButton.
    QMouseEvent op(QEvent::MouseButtonRelease, QPointF(p), grid.viewport()->mapToGlobal(QPointF(p)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &op);
}

// The grid colours the program reads at start, for the length of a test.
struct Schermkleuren {
    Schermkleuren() : vorige(Nsinstellingen::PreferencesScreen)
    {
        Nsinstellingen::PreferencesScreen.ColorFrame = 13883868;
        Nsinstellingen::PreferencesScreen.ColorSelection = 15263976;
    }
    ~Schermkleuren() { Nsinstellingen::PreferencesScreen = vorige; }
    // A full copy of the screen settings, not a reference, so the destructor also undoes changes a
    // test makes to other fields.
    decltype(Nsinstellingen::PreferencesScreen) vorige;
};

// The window as the program has it: registered under its kind, its layout in a file of the test.
struct Venster {
    // Stands before the window so that the colours are set when the window is built and put back
    // only after it is destroyed.
    Schermkleuren kleuren;
    explicit Venster(const QString& layout) : venster(new TFrmSamenvoegen(nullptr))
    {
        // Set before Openen is called, so that the window works with the test's own layout file
        // from the first pair on.
        venster->Layoutbestand = layout;
        VensterRegister.voegRecordToe({TFrmSamenvoegen::Vensterlijstsoort, venster.get()});
    }
    std::unique_ptr<TFrmSamenvoegen> venster;
};

} // namespace

TEST(TFrmSamenvoegen, WalksEveryTabOfThePairAtBothFontSizes)
{
    const int vorige = Nsinstellingen::PreferencesMain.FontSize;
    for (const int grootte : {10, 15}) {
        SCOPED_TRACE(grootte);
        Nsinstellingen::PreferencesMain.FontSize = grootte;
        Samenvoegboom t;
        const QTemporaryDir map;
        const QString layout = map.filePath(u"kestrum.iniprogram"_s);
        // Both widths are stored before the window is built. The 300 must come back unchanged in
        // the grid of StapFeiten; the 40 is the narrow stored width that the header check further
        // down refers to.
        Nsprogrammasettings::BezoekLayout(layout, ClsIniVelden::Richting::Schrijven, [](ClsIniVelden& v) {
            v.sectie(u"Merge");
            int32_t breedte = 300;
            v.getal(u"GridFeitenColumnWidthOvernemen", breedte, 100);
            breedte = 40;
            v.getal(u"GridGetuigeBijColumnWidthOvernemen", breedte, 100);
        });
        Venster houder(layout);
        TFrmSamenvoegen& v = *houder.venster;
        // Getting the same address back shows that Openen used the registered window. With another
        // one, the checks on v below would look at a window that was never filled.
        ASSERT_EQ(TFrmSamenvoegen::Openen(nullptr, t.K, t.D), &v);
        QApplication::processEvents();
        EXPECT_TRUE(v.LblNaamPersoon1->text().startsWith(u"Id %1; "_s.arg(t.K)));
        EXPECT_TRUE(v.LblNaamPersoon1->text().endsWith(u" "_s));
        EXPECT_EQ(v.ButtonBevestigen->text().toStdString(), "Persoonsgegevens samenvoegen");
        EXPECT_EQ(v.Grids[StapFeiten]->kolombreedte(KolomOvernemen), 300);
        EXPECT_GE(v.Grids[StapPersoon]->kolombreedte(KolomOvernemen), 175);
        // No header ("te verwijderen persoon", "te behouden persoon") is cut: neither at the
        // default widths 100 and 150 nor at a narrower stored one.
        for (const int stap : {int(StapPersoon), int(StapOuders), int(StapBetrokkenBij), int(StapMateriaal)})
            for (int kolom = 0; kolom <= KolomPersoon1NieuweWaarde; ++kolom) {
                ClsHtmlGrid& grid = *v.Grids[size_t(stap)];
                // The header is laid out as a document in the grid's own font, so the width it
                // needs grows with the font size of this round and no fixed number of pixels is
                // assumed.
                const std::unique_ptr<QTextDocument> kop(grid.maakDocument(ClsSamenvoegen::KolomKop(kolom), grid.font()));
                EXPECT_GE(grid.kolombreedte(kolom), kop->size().width()) << stap << ' ' << kolom;
            }

        // Person tab: an empty row is out of sight; a witness only the person to delete has
        // starts ticked, and a click unticks it.
        ClsHtmlGrid& persoon = *v.Grids[StapPersoon];
        EXPECT_TRUE(persoon.isRowHidden(ClsSamenvoegen::RijVanPersoonveld(39)));
        // Stays -1 when no changeable row follows the person fields, which the assertion after the
        // loop catches. With several such rows the last one is used.
        int getuige = -1;
        for (int r = ClsSamenvoegen::AantalPersoonvelden + 1; r < persoon.rowCount(); ++r)
            if (v.Model->MagWijzigen(StapPersoon, r))
                getuige = r;
        ASSERT_GT(getuige, 0);
        EXPECT_TRUE(v.Model->Aangevinkt(StapPersoon, getuige));
        // The new value column follows the box: ticked, it shows the value of the person to
        // delete; unticked, the old value of the person to keep, as checked after the click.
        EXPECT_EQ(persoon.weergavetekst(KolomPersoon1NieuweWaarde, getuige), persoon.weergavetekst(KolomPersoon2Waarde, getuige));
        klik(persoon, KolomOvernemen, getuige);
        EXPECT_FALSE(v.Model->Aangevinkt(StapPersoon, getuige));
        EXPECT_EQ(persoon.weergavetekst(KolomPersoon1NieuweWaarde, getuige), persoon.weergavetekst(KolomPersoon1OudeWaarde, getuige));
        // A second click puts the tick back, so the walk over the tabs starts from the state in
        // which the window opened.
        klik(persoon, KolomOvernemen, getuige);

        for (int tab = 0; tab < v.PageMain->count(); ++tab) {
            if (!v.PageMain->isTabVisible(tab))
                continue;
            v.PageMain->setCurrentIndex(tab);
            QApplication::processEvents();
            if (tab == StapOuders) {
                // Father and mother have a box each; the father only the person to delete
                // has starts ticked, and a click on his box leaves the mother's as it was.
                ClsHtmlGrid& ouders = *v.Grids[StapOuders];
                // A span of 1 means that the father's box does not stretch over the mother's row
                // below it, so each can be clicked separately.
                EXPECT_EQ(ouders.rowSpan(1, KolomOvernemen), 1);
                EXPECT_TRUE(ouders.keuzestaat(2).zichtbaar);
                EXPECT_TRUE(v.Model->Aangevinkt(StapOuders, 1));
                // Read before the click, because the test only needs her box to stay as it is,
                // whichever state that may be.
                const bool moeder = v.Model->Aangevinkt(StapOuders, 2);
                if (v.Model->MagWijzigen(StapOuders, 1)) {
                    klik(ouders, KolomOvernemen, 1);
                    EXPECT_FALSE(v.Model->Aangevinkt(StapOuders, 1));
                    EXPECT_EQ(v.Model->Aangevinkt(StapOuders, 2), moeder);
                    klik(ouders, KolomOvernemen, 1);
                    EXPECT_TRUE(v.Model->Aangevinkt(StapOuders, 1));
                }
            }
            if (tab == StapRelaties) {
                // The person to delete's other partner: the keep side stays on its relation.
                ClsHtmlGrid& keuze = *v.GridRadioButtonsPartner2;
                const int gekozen = v.Model->gekozenRelatie2;
                // With index i on row i + 1, below the header, this lands on a relation that is
                // not chosen yet: index 0 chosen gives row 2, which is index 1; another choice
                // gives row 1, which is index 0.
                klik(keuze, 0, gekozen == 0 ? 2 : 1);
                EXPECT_NE(v.Model->gekozenRelatie2, gekozen);
            }
            // Done after the clicks on this tab, so rows they have redrawn are part of the layout
            // being checked.
            const QStringList fouten = Indelingscontrole::Fouten(v);
            EXPECT_TRUE(fouten.isEmpty()) << tab << ": " << fouten.join(u'\n').toStdString();
            // The size is part of the name, so the two rounds do not overwrite each other's
            // pictures: 10 gives 100 and 15 gives 150.
            EXPECT_TRUE(BewaarSchermafdruk(v, u"samenvoegen-%1-%2"_s.arg(v.Tabs[size_t(tab)]->objectName()).arg(grootte * 10)));
        }
        // The loop passes over hidden tabs without a word, so this makes sure that the material
        // tab was really among those walked.
        EXPECT_TRUE(v.PageMain->isTabVisible(StapMateriaal));
        v.PageMain->setCurrentIndex(StapAfsluiten);
        QApplication::processEvents();
        EXPECT_TRUE(v.chkBoxVerwijderen->isVisible());
        EXPECT_TRUE(v.ButtonAfsluiten->isVisible());
        EXPECT_FALSE(v.ButtonBevestigen->isVisible());
        v.close();
    }
    Nsinstellingen::PreferencesMain.FontSize = vorige;
}

TEST(TFrmSamenvoegen, ConfirmingATabMovesOnAndARefusedPairShowsOnlyTheLastTab)
{
    Samenvoegboom t;
    const QTemporaryDir map;
    Venster houder(map.filePath(u"kestrum.iniprogram"_s));
    TFrmSamenvoegen& v = *houder.venster;
    // Opened twice in this test, in the same window: first with a pair that can be merged, then
    // with one that is refused. The second call therefore also has to clear away the tabs of the
    // first.
    TFrmSamenvoegen::Openen(nullptr, t.K, t.D);
    v.PageMain->setCurrentIndex(StapBetrokkenBij);
    QApplication::processEvents();
    EXPECT_TRUE(v.Model->Aangevinkt(StapBetrokkenBij, 1));   // only the person to delete has it
    // click() runs the connected slots before it returns, so the link and the new tab can be
    // checked straight away.
    v.ButtonBevestigen->click();
    EXPECT_TRUE(t.heeft(t.X, t.K, 9));
    EXPECT_EQ(v.PageMain->currentIndex(), StapMateriaal);

    // The same person on both sides is the refused pair.
    TFrmSamenvoegen::Openen(nullptr, t.K, t.K);
    QApplication::processEvents();
    EXPECT_EQ(v.PageMain->currentIndex(), StapAfsluiten);
    // Stops before StapAfsluiten, the one tab that remains to show the refusal.
    for (int tab = 0; tab < StapAfsluiten; ++tab)
        EXPECT_FALSE(v.PageMain->isTabVisible(tab)) << tab;
    EXPECT_EQ(v.LblPersonenGelijk->text().toStdString(), "De te behouden en de te verwijderen persoon zijn gelijk");
    EXPECT_FALSE(v.chkBoxVerwijderen->isVisible());
    EXPECT_TRUE(BewaarSchermafdruk(v, u"samenvoegen-geweigerd"_s));
    v.close();
}

TEST(TFrmSamenvoegen, LeavingTheWindowHidesTheEmptyRowsAgain)
{
    Samenvoegboom t;
    const QTemporaryDir map;
    Venster houder(map.filePath(u"kestrum.iniprogram"_s));
    TFrmSamenvoegen& v = *houder.venster;
    TFrmSamenvoegen::Openen(nullptr, t.K, t.D);
    QApplication::processEvents();
    ClsHtmlGrid& persoon = *v.Grids[StapPersoon];
    const int leeg = ClsSamenvoegen::RijVanPersoonveld(39);
    // The row must start out hidden, otherwise finding it hidden at the end would prove nothing
    // about leaving the window.
    ASSERT_TRUE(persoon.isRowHidden(leeg));
    // Shown meanwhile (a row drawn again by a change elsewhere), the empty row goes when the user leaves.
    persoon.setRowHidden(leeg, false);
    // A second top-level window takes the activation away, which is how the merge window notices
    // that the user has left it.
    QWidget ander;
    ander.show();
    ander.activateWindow();
    QApplication::processEvents();
    // Tells two failures apart: if this stops the test, the activation never moved, and the hiding
    // of rows was not tried at all.
    ASSERT_FALSE(v.isActiveWindow());
    EXPECT_TRUE(persoon.isRowHidden(leeg));
    v.close();
}

TEST(TFrmSamenvoegen, AMissingPersonToDeleteIsAskedForAndCancellingRefuses)
{
    Samenvoegboom t;
    const QTemporaryDir map;
    Venster houder(map.filePath(u"kestrum.iniprogram"_s));
    TFrmSamenvoegen& v = *houder.venster;
    QStringList bijschriften;
    uint32_t antwoord = t.D;
    const TFrmSamenvoegen::Persoonvraag vorige = TFrmSamenvoegen::VraagPersoonFunctie();
    // Stands in for the person picker and records each caption. It holds antwoord by reference, so
    // changing that variable later changes the reply without setting the function again.
    TFrmSamenvoegen::VraagPersoonFunctie() = [&](const QString& bijschrift) {
        bijschriften << bijschrift;
        return antwoord;
    };
    TFrmSamenvoegen::Openen(nullptr, t.K, 0);
    // An id of 0 means that no person was given. Only the second one is 0 here, so one question is
    // asked, and its answer becomes persoon2Id below.
    EXPECT_EQ(bijschriften, QStringList{u"Selecteer de te verwijderen persoon"_s});
    ASSERT_FALSE(t.boom().diensten().meldingen().isEmpty());
    EXPECT_EQ(t.boom().diensten().meldingen().back().tekst.toStdString(),
              "Er is nog geen te verwijderen persoon. Er volgt nu een venster om deze te selecteren.");
    EXPECT_EQ(v.Model->persoon2Id, t.D);
    EXPECT_TRUE(v.LblPersonenGelijk->text().isEmpty());

    // From here the picker returns 0, as when the user cancels.
    antwoord = 0;
    TFrmSamenvoegen::Openen(nullptr, 0, 0);
    // One question from the first call and two from this one. Both ids remain 0, so the pair is
    // refused with the same text as a person merged with himself.
    EXPECT_EQ(bijschriften.size(), 3);   // the person to keep first, then the one to delete
    EXPECT_EQ(v.LblPersonenGelijk->text().toStdString(), "De te behouden en de te verwijderen persoon zijn gelijk");
    TFrmSamenvoegen::VraagPersoonFunctie() = vorige;
    v.close();
}

TEST(TFrmSamenvoegen, DeletingAPersonWithDataNotTakenOverAsksFirstAndNeeKeepsIt)
{
    Samenvoegboom t;
    const QTemporaryDir map;
    Venster houder(map.filePath(u"kestrum.iniprogram"_s));
    TFrmSamenvoegen& v = *houder.venster;
    TFrmSamenvoegen::Openen(nullptr, t.K, t.D);
    QApplication::processEvents();
    v.PageMain->setCurrentIndex(StapAfsluiten);
    QApplication::processEvents();
    ASSERT_TRUE(v.chkBoxVerwijderen->isVisible());
    v.chkBoxVerwijderen->setChecked(true);
    EXPECT_TRUE(BewaarSchermafdruk(v, u"samenvoegen-verwijderen"_s));

    ScriptGebruikersdiensten& diensten = t.boom().diensten();
    // Set before the click, because the question is asked and answered while the click is still
    // being handled.
    diensten.antwoord(Antwoord::Nee);
    v.ButtonAfsluiten->click();
    ASSERT_EQ(diensten.vragen().size(), 1);
    const ClsVraag vraag = diensten.vragen().back();
    // Nee is the default button, so pressing Enter without reading does not delete the person.
    EXPECT_TRUE(vraag.neeStandaard);
    EXPECT_TRUE(vraag.tekst.contains(u"- Ouder: Id %1; "_s.arg(t.F))) << vraag.tekst.toStdString();
    EXPECT_TRUE(vraag.tekst.contains(u"- Relatie met: Id %1; "_s.arg(t.Z)));
    // kopieerPersoon gives a record with Id 0 for a person who is gone, as the check after Ja
    // shows. Anything else means that the person is still there.
    EXPECT_NE(t.db().kopieerPersoon(t.D).Id, 0u);
    EXPECT_TRUE(t.heeft(t.D, t.F, 2));
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.PageMain->currentIndex(), StapAfsluiten);
    {
        // The question as the program's question window shows it.
        TDlgVraag dialoog;
        dialoog.kind = MeldingSoort::Vraag;
        dialoog.defaultNo = true;
        dialoog.zetTekst(vraag.tekst);
        // show() returns at once, where a modal exec() would wait for a user. The block destroys
        // the dialog before the next click.
        dialoog.show();
        QApplication::processEvents();
        EXPECT_TRUE(BewaarSchermafdruk(dialoog, u"samenvoegen-verwijdervraag"_s));
    }

    diensten.antwoord(Antwoord::Ja);
    v.ButtonAfsluiten->click();
    // The list of questions keeps growing, so 2 means that the second click asked again and did
    // not reuse the earlier Nee.
    EXPECT_EQ(diensten.vragen().size(), 2);
    EXPECT_EQ(t.db().kopieerPersoon(t.D).Id, 0u);
    EXPECT_FALSE(v.isVisible());
}

TEST(TFrmSamenvoegen, ListColumnsFitTheirTextsWhenShownAndKeepTheWidthsTheUserSet)
{
    Samenvoegboom t;
    // Long enough to need more than the default column width of 150, so the column has to be
    // widened to show it whole.
    const QString lang = u"Sint-Michielsgestel aan de Dommel bij 's-Hertogenbosch"_s;
    // schrijfPersoon takes the record as it was and as it becomes, so the first copy stays
    // untouched and the change is made in a second one.
    const ClsPersoonRecord oud = t.db().kopieerPersoon(t.D);
    ClsPersoonRecord d = oud;
    d.PlaatsIdGeboorte = int32_t(t.db().plaatsen.tekstId(lang, true));
    ASSERT_TRUE(t.db().schrijfPersoon(oud, d, false));
    const QTemporaryDir map;
    const QString layout = map.filePath(u"kestrum.iniprogram"_s);
    // Only the new value column gets a stored width. It must keep its 170, while the column of the
    // person to delete, with nothing stored, is fitted to its text.
    Nsprogrammasettings::BezoekLayout(layout, ClsIniVelden::Richting::Schrijven, [](ClsIniVelden& v) {
        v.sectie(u"Merge");
        int32_t breedte = 170;
        v.getal(u"GridPersoonColumnWidthPersoon1NieuweWaarde", breedte, 150);
    });
    Venster houder(layout);
    TFrmSamenvoegen& v = *houder.venster;
    TFrmSamenvoegen::Openen(nullptr, t.K, t.D);
    QApplication::processEvents();
    ClsHtmlGrid& grid = *v.Grids[StapPersoon];
    const int rij = ClsSamenvoegen::RijVanPersoonveld(38);
    ASSERT_EQ(grid.weergavetekst(KolomPersoon2Waarde, rij), lang);
    const std::unique_ptr<QTextDocument> plaats(grid.maakDocument(lang, grid.font()));
    EXPECT_GE(grid.kolombreedte(KolomPersoon2Waarde), plaats->size().width());
    EXPECT_GT(grid.kolombreedte(KolomPersoon2Waarde), 150);
    EXPECT_EQ(grid.kolombreedte(KolomPersoon1NieuweWaarde), 170);   // the user's
    // Every display name of a link row is whole in its column.
    ClsHtmlGrid& kinderen = *v.Grids[StapOverigeKinderen];
    // Starts at 1 because row 0 holds the column headers.
    for (int r = 1; r < kinderen.rowCount(); ++r)
        for (const int kolom : {int(KolomPersoon1OudeWaarde), int(KolomPersoon2Waarde)}) {
            const std::unique_ptr<QTextDocument> naam(kinderen.maakDocument(kinderen.weergavetekst(kolom, r), kinderen.font()));
            EXPECT_GE(kinderen.kolombreedte(kolom), naam->size().width()) << r << ' ' << kolom;
        }
    EXPECT_TRUE(BewaarSchermafdruk(v, u"samenvoegen-kolommen"_s));

    // A width the user drags is kept for the next pair and stored; the fitted ones are not.
    grid.horizontalHeader()->resizeSection(KolomKenmerk, 222);
    v.close();
    // Another pair in the same window: its texts differ, but the width set by hand must not be
    // fitted again.
    TFrmSamenvoegen::Openen(nullptr, t.K, t.M);
    QApplication::processEvents();
    EXPECT_EQ(grid.kolombreedte(KolomKenmerk), 222);
    v.close();
    // Both start at 0, a value that neither check accepts. The third argument of getal is the
    // default, so 150 for waarde shows that the fitted width, which was above 150, did not end up
    // in the file.
    int32_t kenmerk = 0;
    int32_t waarde = 0;
    Nsprogrammasettings::BezoekLayout(layout, ClsIniVelden::Richting::Lezen, [&](ClsIniVelden& ini) {
        ini.sectie(u"Merge");
        ini.getal(u"GridPersoonColumnWidthKenmerk", kenmerk, 150);
        ini.getal(u"GridPersoonColumnWidthPersoon2Waarde", waarde, 150);
    });
    EXPECT_EQ(kenmerk, 222);
    EXPECT_EQ(waarde, 150);
}

// A man and a woman: the person tab shows their sex in a row of its own, and confirming it
// asks which sex the merged person gets (Nee keeps everything as it was); the row's box
// decides it.
TEST(TFrmSamenvoegen, TheMergeOfAManAndAWomanShowsTheirSexAndAsksBeforeConfirming)
{
    Samenvoegboom t;
    {
        // The change is written before the window opens, so the pair is already of different sex
        // when the model is made.
        const ClsPersoonRecord oud = t.db().kopieerPersoon(t.D);
        ClsPersoonRecord vrouw = oud;
        vrouw.Geslacht = ClsPersoonRecord::Vrouw;
        vrouw.VoornaamId = int32_t(t.db().voornamen.tekstId(u"Adelaide"_s, true));
        ASSERT_TRUE(t.db().schrijfPersoon(oud, vrouw, false));
    }
    const QTemporaryDir map;
    Venster houder(map.filePath(u"kestrum.iniprogram"_s));
    TFrmSamenvoegen& v = *houder.venster;
    TFrmSamenvoegen::Openen(nullptr, t.K, t.D);
    QApplication::processEvents();
    ClsHtmlGrid& persoon = *v.Grids[StapPersoon];
    const int rij = ClsSamenvoegen::RijVanPersoonveld(46);
    ASSERT_GT(rij, 0);
    EXPECT_FALSE(persoon.isRowHidden(rij));
    EXPECT_TRUE(persoon.weergavetekst(KolomKenmerk, rij).contains(u"Geslacht"_s));
    EXPECT_TRUE(persoon.weergavetekst(KolomPersoon1OudeWaarde, rij).contains(u"man"_s));
    EXPECT_TRUE(persoon.weergavetekst(KolomPersoon2Waarde, rij).contains(u"vrouw"_s));
    EXPECT_TRUE(v.Model->MagWijzigen(StapPersoon, rij));
    EXPECT_FALSE(v.Model->Aangevinkt(StapPersoon, rij));   // both have one: the kept one stays unless ticked
    EXPECT_TRUE(BewaarSchermafdruk(v, u"samenvoegen-geslacht"_s));

    ScriptGebruikersdiensten& diensten = t.boom().diensten();
    const QString vraagBegin = u"De twee personen verschillen in geslacht: de te behouden persoon is een man, "
                               u"de te verwijderen persoon een vrouw. De samengevoegde persoon wordt een "_s;
    // One round of confirming: the state of the box, the answer to the question, and what should
    // follow in the question text, the database and the tabs.
    struct Geval {
        bool aangevinkt;
        int antwoord;
        QString wordt;
        uint8_t geslacht;   // of the person kept, after
        bool bevestigd;     // the tab moved on
    };
    // The order matters: Ja comes last because it writes the new sex. After either Nee the kept
    // person is still a man, so the question can begin with the same words in all three rounds.
    const Geval gevallen[] = {
        {false, Antwoord::Nee, u"man"_s, ClsPersoonRecord::Man, false},
        {true, Antwoord::Nee, u"vrouw"_s, ClsPersoonRecord::Man, false},
        {true, Antwoord::Ja, u"vrouw"_s, ClsPersoonRecord::Vrouw, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wordt.toStdString() + (g.antwoord == Antwoord::Ja ? " ja" : " nee"));
        v.PageMain->setCurrentIndex(StapPersoon);
        QApplication::processEvents();
        // A click toggles the box, so it is given only when the box is not yet as wanted. The
        // first case starts unticked, as checked above, and needs no click; the second needs one.
        if (v.Model->Aangevinkt(StapPersoon, rij) != g.aangevinkt)
            klik(persoon, KolomOvernemen, rij);
        ASSERT_EQ(v.Model->Aangevinkt(StapPersoon, rij), g.aangevinkt);
        // Questions pile up over the rounds, so the number before the click is kept to show that
        // this click asks exactly one.
        const qsizetype voor = diensten.vragen().size();
        diensten.antwoord(g.antwoord);
        v.ButtonBevestigen->click();
        ASSERT_EQ(diensten.vragen().size(), voor + 1);
        const ClsVraag vraag = diensten.vragen().back();
        EXPECT_TRUE(vraag.neeStandaard);
        // The sex named follows the box and not the answer: the second case names a woman,
        // although the Nee leaves the person a man.
        EXPECT_EQ(vraag.tekst, vraagBegin + g.wordt + u". Toch samenvoegen?"_s);
        EXPECT_EQ(t.db().kopieerPersoon(t.K).Geslacht, g.geslacht);
        // Compares two truths: the window has left the person tab exactly when the case counts as
        // confirmed.
        EXPECT_EQ(v.PageMain->currentIndex() != StapPersoon, g.bevestigd);
    }
    v.close();
}

TEST(TFrmSamenvoegen, AMergeOfAManWithHisFatherAsksNamingTheKinshipAndNeeWritesNothing)
{
    Samenvoegboom t;
    const uint32_t vader = t.persoon(u"Jan"_s), zoon = t.persoon(u"Jan"_s), moeder = t.persoon(u"Marie"_s, ClsPersoonRecord::Vrouw);
    // The parents share one relation, and the son hangs from both of them under it.
    const uint32_t r = Databasetest::trouw(t.db(), vader, moeder);
    Databasetest::kind(t.db(), zoon, vader, r);
    Databasetest::kind(t.db(), zoon, moeder, r);
    // Counted before the window opens and compared after the refusal, to show that no link was
    // added or removed.
    const size_t koppelingen = t.db().koppelingen.records().size();
    const QTemporaryDir map;
    Venster houder(map.filePath(u"kestrum.iniprogram"_s));
    TFrmSamenvoegen& v = *houder.venster;
    ScriptGebruikersdiensten& diensten = t.boom().diensten();

    // Set before Openen, since for relatives the question already comes while the pair is being
    // opened.
    diensten.antwoord(Antwoord::Nee);
    TFrmSamenvoegen::Openen(nullptr, zoon, vader);
    QApplication::processEvents();
    ASSERT_EQ(diensten.vragen().size(), 1);
    EXPECT_TRUE(diensten.vragen().front().tekst.contains(u") is de vader van de te behouden persoon ("_s))
        << diensten.vragen().front().tekst.toStdString();
    EXPECT_EQ(v.PageMain->currentIndex(), StapAfsluiten);
    for (int tab = 0; tab < StapAfsluiten; ++tab)
        EXPECT_FALSE(v.PageMain->isTabVisible(tab)) << tab;
    EXPECT_EQ(v.LblPersonenGelijk->text().toStdString(),
              "Niet samengevoegd: de te verwijderen persoon is de vader van de te behouden persoon.");
    EXPECT_FALSE(v.chkBoxVerwijderen->isVisible());
    EXPECT_EQ(t.db().koppelingen.records().size(), koppelingen);
    // The refusal takes the width of its tab, not a narrow column of its own.
    EXPECT_GE(v.LblPersonenGelijk->width(), v.Tabs[StapAfsluiten]->width() * 3 / 4);
    EXPECT_TRUE(BewaarSchermafdruk(v, u"samenvoegen-verwanten-geweigerd"_s));

    // Ja goes on, and the mother is never offered as the son's partner.
    diensten.antwoord(Antwoord::Ja);
    // The same pair once more in the same window, so the tabs hidden by the refusal have to come
    // back.
    TFrmSamenvoegen::Openen(nullptr, zoon, vader);
    QApplication::processEvents();
    EXPECT_EQ(v.PageMain->currentIndex(), StapPersoon);
    ASSERT_TRUE(v.Model);
    // The kept son has no relation of his own, so there is nothing to join the father's marriage
    // with.
    EXPECT_TRUE(v.Model->relaties1.empty());
    EXPECT_FALSE(v.Model->RelatiesSamenvoegbaar());
    v.close();
}

TEST(TFrmSamenvoegen, OnTheParentsTabOnlyTheParentWhoWouldMakeKinIsLockedAndItsRowSaysWhy)
{
    // The grandfather kept, his grandson deleted: the grandson's father is the grandfather's
    // son, his mother (never the father's partner) no kin of either.
    Samenvoegboom t;
    const uint32_t opa = t.persoon(u"Jan"_s), vader = t.persoon(u"Klaas"_s), kleinzoon = t.persoon(u"Jan"_s);
    const uint32_t moeder = t.persoon(u"Trijn"_s, ClsPersoonRecord::Vrouw);
    // Each parent link gets a relation of its own. The grandson's father and mother are thus not a
    // couple, and she has no tie to the grandfather through her child's father.
    Databasetest::kind(t.db(), vader, opa, t.db().nieuwRelatieRecord());
    Databasetest::kind(t.db(), kleinzoon, vader, t.db().nieuwRelatieRecord());
    Databasetest::kind(t.db(), kleinzoon, moeder, t.db().nieuwRelatieRecord());
    const QTemporaryDir map;
    Venster houder(map.filePath(u"kestrum.iniprogram"_s));
    TFrmSamenvoegen& v = *houder.venster;
    // Grandfather and grandson are kin, so opening the pair asks first, and without a Ja there
    // would be no parents tab to look at.
    t.boom().diensten().antwoord(Antwoord::Ja);
    TFrmSamenvoegen::Openen(nullptr, opa, kleinzoon);
    QApplication::processEvents();
    ASSERT_TRUE(v.Model);
    ASSERT_TRUE(v.PageMain->isTabVisible(StapOuders));
    v.PageMain->setCurrentIndex(StapOuders);
    QApplication::processEvents();
    ClsHtmlGrid& ouders = *v.Grids[StapOuders];
    // Row 1 is the father, row 2 the mother. Taking the father over would make him the parent of
    // the grandfather, whose son he is, and so his own grandfather. The mother closes no such
    // circle and stays free to choose.
    EXPECT_FALSE(ouders.keuzestaat(1).wijzigbaar);
    EXPECT_FALSE(ouders.keuzestaat(1).aan);
    EXPECT_TRUE(ouders.keuzestaat(2).wijzigbaar);
    EXPECT_TRUE(ouders.keuzestaat(2).aan);
    // The reason stands beside the grey box, wholly in sight.
    const QString reden = u"kan niet: zou zijn eigen grootvader worden"_s;
    EXPECT_TRUE(ouders.weergavetekst(KolomPersoon2Waarde, 1).contains(reden)) << ouders.weergavetekst(KolomPersoon2Waarde, 1).toStdString();
    EXPECT_FALSE(ouders.weergavetekst(KolomPersoon2Waarde, 2).contains(u"kan niet"_s));
    const std::unique_ptr<QTextDocument> cel(ouders.maakDocument(ouders.weergavetekst(KolomPersoon2Waarde, 1), ouders.font()));
    EXPECT_GE(ouders.kolombreedte(KolomPersoon2Waarde), cel->size().width());
    // The middle of the box column must fall within the visible width: a column starting at 600
    // and 100 wide needs a viewport of at least 650.
    EXPECT_LE(ouders.columnViewportPosition(KolomOvernemen) + ouders.kolombreedte(KolomOvernemen) / 2, ouders.viewport()->width())
        << "the box beside its reason in sight";
    EXPECT_GE(ouders.rijhoogte(1), cel->size().height());
    const QStringList fouten = Indelingscontrole::Fouten(v);
    EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
    EXPECT_TRUE(BewaarSchermafdruk(v, u"samenvoegen-ouders-verwant-vergrendeld"_s));

    // The mother is taken over, the father is not.
    v.ButtonBevestigenClick();
    // Both parents stood on the tab that was confirmed, so the pair of checks shows that the
    // locked row was left out and did not stop the other from being written.
    EXPECT_TRUE(t.heeft(opa, moeder, NsKoppelingrollen::Ouder));
    EXPECT_FALSE(t.heeft(opa, vader, NsKoppelingrollen::Ouder));
    v.close();
}

TEST(TFrmSamenvoegen, ANoteTickedForJoiningMakesItsRowAsHighAsTheJoinedLines)
{
    Samenvoegboom t;
    ClsDatabase& db = t.db();
    // The two persons get different notes, so a joined text can be told from one that simply
    // replaced the other.
    for (const auto& [id, notitie] : {std::pair{t.K, u"Woonde in Delft."_s}, std::pair{t.D, u"Smid van beroep."_s}}) {
        const ClsPersoonRecord oud = db.kopieerPersoon(id);
        ClsPersoonRecord nieuw = oud;
        nieuw.NotitieIdPersoon = int32_t(db.notities.tekstId(notitie, true));
        ASSERT_TRUE(db.schrijfPersoon(oud, nieuw, true));
    }
    const QTemporaryDir map;
    Venster houder(map.filePath(u"kestrum.iniprogram"_s));
    TFrmSamenvoegen& v = *houder.venster;
    TFrmSamenvoegen::Openen(nullptr, t.K, t.D);
    QApplication::processEvents();
    ASSERT_TRUE(v.Model);
    ClsHtmlGrid& persoon = *v.Grids[StapPersoon];
    const int rij = ClsSamenvoegen::RijVanPersoonveld(69);
    // The box must start unticked, because the click below toggles it and would otherwise switch
    // the joining off.
    ASSERT_FALSE(v.Model->Aangevinkt(StapPersoon, rij));
    klik(persoon, KolomOvernemen, rij);
    ASSERT_TRUE(v.Model->Aangevinkt(StapPersoon, rij));
    // Ticking this row does not replace the kept person's value: the new text must hold both
    // notes.
    const QString samen = persoon.weergavetekst(KolomPersoon1NieuweWaarde, rij);
    EXPECT_TRUE(samen.contains(u"Woonde in Delft."_s) && samen.contains(u"Smid van beroep."_s)) << samen.toStdString();
    const std::unique_ptr<QTextDocument> cel(persoon.maakDocument(samen, persoon.font()));
    // The joined text is laid out in the grid's font and the row must be at least that high, so
    // the row has to be measured again after the click.
    EXPECT_GE(persoon.rijhoogte(rij), cel->size().height());
    EXPECT_TRUE(BewaarSchermafdruk(v, u"samenvoegen-notitie-samengevoegd"_s));
    v.close();
}
