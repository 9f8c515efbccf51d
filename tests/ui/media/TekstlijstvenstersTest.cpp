/*
 * Tests the maintenance window for the text lists of a family tree, and the small text editor,
 * against a tree built in memory for each test. Scope guards set the global font size and colours
 * before a window is built and put them back afterwards. The window's text prompt is replaced by a
 * scripted answer, while messages and questions are read back from the tree's services. A test
 * therefore sets its answer first, then calls the window's action, and finally checks grid, status
 * bar and database together. Layouts go to temporary folders, so windows share sizes only where a
 * test reuses a folder.
 */
#include "ui/media/TFrmOnderhoud.h"

#include "platform/Dienstvervanging.h"
#include "Schermafdruk.h"
#include "media/NsTekstverwijzingen.h"
#include "media/Plaatsenboom.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "store/ClsFeitVergelijkRecord.h"
#include "ui/Indelingscontrole.h"
#include "ui/base/ClsKolompassing.h"
#include "ui/base/DialoogTesthulp.h"
#include "ui/base/Nsstyle.h"
#include "ui/media/TFrmTekstEdit.h"
#include "ui/person/Widgettesthulp.h"
#include "util/BestandenOpenen.h"
#include "platform/ClsDiensten.h"

#include <QScopeGuard>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using Tekstlijsttest::Plaatsenboom;

namespace {

// Holds the global font size for a scope and restores it even when an ASSERT leaves the test
// early. It must be created before the window that is to be built at that size.
class Lettergrootte {
public:
    // The old size is taken in the initialiser, before the body overwrites the global.
    explicit Lettergrootte(int grootte) : m_vorige(Nsinstellingen::PreferencesMain.FontSize)
    {
        Nsinstellingen::PreferencesMain.FontSize = grootte;
    }
    ~Lettergrootte() { Nsinstellingen::PreferencesMain.FontSize = m_vorige; }

private:
    int m_vorige;
};

// The window on a list of the tree, shown, its layout in a file of the test.
// The grid colours of a first start, for the length of a test.
class Eerstestartkleuren {
public:
    // The whole settings record is copied, not just the two colours changed here, so the
    // destructor can put it back in one assignment.
    Eerstestartkleuren() : m_vorige(Nsinstellingen::PreferencesScreen)
    {
        Nsinstellingen::PreferencesScreen.ColorSelection = 15263976;
        Nsinstellingen::PreferencesScreen.ColorFrame = 13883868;
    }
    ~Eerstestartkleuren() { Nsinstellingen::PreferencesScreen = m_vorige; }
    Eerstestartkleuren(const Eerstestartkleuren&) = delete;
    Eerstestartkleuren& operator=(const Eerstestartkleuren&) = delete;

private:
    decltype(Nsinstellingen::PreferencesScreen) m_vorige;
};

// Members are destroyed in reverse order, so the window goes before the folder that holds its
// layout. The prompt's lambda keeps a pointer to this struct, which must therefore stay where it
// was built.
struct Venster {
    explicit Venster(int32_t lijst)
    {
        venster.Layoutbestand = map.filePath(u"kestrum.iniprogram"_s);
        venster.zetLijst(lijst);
        // Answers the window's prompt without a dialog. It logs "title: text", such as "Tekst
        // wijzigen: amsterdam", and returns antwoord; an empty optional, its starting state, plays
        // the user who cancels.
        venster.Tekstvraag = [this](const QString& titel, const QString& tekst) -> std::optional<QString> {
            gevraagd.append(titel + u": "_s + tekst);
            return antwoord;
        };
        venster.show();
        QApplication::processEvents();
    }
    QString status(int paneel) const { return venster.StatusBar1->paneeltekst(paneel); }
    QString cel(int kolom, int rij) const { return venster.GrdLijstGetDisplText(kolom, rij); }
    // The grid row of a text.
    int rij(const QString& tekst) const
    {
        for (int r = 0; r < venster.GrdLijst->rowCount(); ++r)
            if (cel(0, r).remove(u"<b>"_s).remove(u"</b>"_s) == u"<FONT>"_s + tekst + u"</FONT>"_s)
                return r;
        return -1;
    }

    QTemporaryDir map;
    TFrmOnderhoud venster{nullptr};
    std::optional<QString> antwoord;
    QStringList gevraagd;
};

// Collects the messages from the start of the test, so last() gives the most recent one; check for
// an empty list first where no message may have come.
QStringList meldingen(Plaatsenboom& b)
{
    QStringList uit;
    for (const auto& m : b.boom().diensten().meldingen())
        uit.append(m.tekst);
    return uit;
}

} // namespace

TEST(TFrmOnderhoud, ShowsAListWithItsSortAsTextsAtBothFontSizes)
{
    Plaatsenboom b;
    for (const int grootte : {10, 15}) {
        SCOPED_TRACE(grootte);
        const Lettergrootte lettergrootte(grootte);
        // The window is built anew for each size, inside the life of lettergrootte, while the tree
        // is shared by both rounds.
        Venster v(6);
        EXPECT_EQ(v.venster.windowTitle(), u"Onderhoud Plaats"_s);
        EXPECT_EQ(v.status(0), u"Teksten: 4"_s);
        EXPECT_EQ(v.cel(0, 0), u"<FONT>Tekst</FONT>"_s);
        EXPECT_EQ(v.cel(1, 0), u"<FONT>Sorteren als</FONT>"_s);
        const int adam = v.rij(u"Adam"_s);
        // Row 0 holds the captions, so a text row is at least 1. The ASSERT also stops a -1 from
        // being used as a row below.
        ASSERT_GE(adam, 1);
        EXPECT_EQ(v.cel(1, adam), u"<FONT>amsterdam</FONT>"_s);
        // The case option is hidden for places; the surname list, number 3 further on, does show
        // it.
        EXPECT_FALSE(v.venster.chkCase->isVisible());
        const QStringList fouten = Indelingscontrole::Fouten(v.venster);
        EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
        EXPECT_TRUE(BewaarSchermafdruk(v.venster, u"FrmOnderhoud-%1"_s.arg(grootte * 10)));
    }
}

TEST(TFrmOnderhoud, RowsTakeTheLinesOfTheirWrappedTextsInColumnZerosWidth)
{
    Plaatsenboom b;
    const QString lang = u"Sint-Michielsgestel aan de Dommel bij 's-Hertogenbosch in Noord-Brabant"_s;
    b.db().plaatsen.tekstId(lang, true);
    b.db().notities.tekstId(u"Eerste regel van de notitie\r\ntweede\r\nderde regel, die zo lang is dat hij in een "
                            "smalle kolom niet op een regel past"_s,
                            true);
    const QTemporaryDir map;
    const Eerstestartkleuren kleuren;
    for (const int grootte : {10, 15}) {
        SCOPED_TRACE(grootte);
        const Lettergrootte lettergrootte(grootte);
        // An owner, as the main window is, takes the program's font size to the grids.
        QWidget eigenaar;
        // The owner deletes this window at the end of the round, and it is declared after
        // lettergrootte, so the window is gone before the font size is restored.
        auto* venster = new TFrmOnderhoud(&eigenaar);
        venster->Layoutbestand = map.filePath(u"kestrum.iniprogram"_s);
        venster->zetLijst(6);
        venster->show();
        QApplication::processEvents();
        ClsHtmlGrid& grid = *venster->GrdLijst;
        const int standaard = grid.standaardRijhoogte();
        // Searches by the beginning of the text, because the long texts need not be repeated in
        // full. Returns -1 if no row begins so.
        const auto rijVan = [&](const QString& begin) {
            for (int r = 0; r < grid.rowCount(); ++r)
                if (venster->GrdLijstGetDisplText(0, r).startsWith(u"<FONT>"_s + begin))
                    return r;
            return -1;
        };
        // Counts the lines at the column's present width. The expected height thus follows the
        // real font of the system instead of a fixed number.
        const auto regels = [&](int rij) {
            QString tekst = venster->GrdLijstGetDisplText(0, rij);
            // Cuts off the closing "</FONT>", which is 7 characters; the opening tag stays in the
            // text that is measured.
            tekst.chop(7);
            return TFrmOnderhoud::AantalRegels(grid, grid.kolombreedte(0), tekst);
        };
        const int rij = rijVan(u"Sint"_s);
        ASSERT_GE(rij, 1);
        // 120 pixels is narrow enough to wrap the long place over three lines or more, while
        // "Leiden" still fits on one. Together they show that each row gets its own height.
        grid.zetKolombreedte(0, 120);
        // The heights are read only after the pending events have run, here and after each later
        // change of width.
        QApplication::processEvents();
        EXPECT_GE(regels(rij), 3);
        EXPECT_EQ(grid.rijhoogte(rij), standaard * regels(rij));
        EXPECT_EQ(grid.rijhoogte(rijVan(u"Leiden"_s)), standaard);
        // A style walk over the owner (the main window opening another window) sets every
        // row to the default height; the rows take their lines again.
        Nsstyle::ApplyStyle(&eigenaar);
        QApplication::processEvents();
        EXPECT_EQ(grid.rijhoogte(rij), standaard * regels(rij));
        EXPECT_EQ(grid.rijhoogte(rijVan(u"Leiden"_s)), standaard);
        const QStringList fouten = Indelingscontrole::Fouten(*venster);
        EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
        EXPECT_TRUE(BewaarSchermafdruk(*venster, u"FrmOnderhoud-lang-%1"_s.arg(grootte * 10)));
        // A wide column takes the text on one line again.
        venster->resize(1700, 600);
        venster->Splitter1->setSizes({1500, 150});
        grid.zetKolombreedte(0, 1400);
        QApplication::processEvents();
        EXPECT_EQ(grid.rijhoogte(rij), standaard);

        // A note of three lines, of which the last wraps in a narrow list; the list's one
        // column takes the grid's width.
        venster->zetLijst(20);
        venster->LaadLijst(1);
        QApplication::processEvents();
        const int notitie = rijVan(u"Eerste"_s);
        // The notes have no header row, so 0 is a valid row here, unlike in the list of places.
        ASSERT_GE(notitie, 0);
        // The two line breaks in the note give three lines as long as nothing wraps.
        EXPECT_EQ(grid.rijhoogte(notitie), 3 * standaard);
        venster->resize(600, 600);
        venster->Splitter1->setSizes({200, 400});
        // setSizes does not emit splitterMoved itself, so the signal is sent by hand.
        emit venster->Splitter1->splitterMoved(200, 1);   // as the user's drag does
        QApplication::processEvents();
        // More than 4 heights means at least two lines from wrapping on top of the three that the
        // line breaks give.
        EXPECT_GT(grid.rijhoogte(notitie), 4 * standaard);
        EXPECT_EQ(grid.rijhoogte(notitie), standaard * regels(notitie));
        EXPECT_TRUE(BewaarSchermafdruk(*venster, u"FrmOnderhoud-notitie-%1"_s.arg(grootte * 10)));
        venster->hide();
    }
}

// Places as a genealogist writes them: at its starting width the "Tekst" column grows to the
// widest place, so that none wraps while "Sorteren als" keeps its least width; a width the
// user gives stays.
TEST(TFrmOnderhoud, TheTextColumnFitsItsPlacesUntilTheUserSizesIt)
{
    // Two long places are added before the window opens, so that its first fill already has to
    // measure them.
    Plaatsenboom b;
    for (const QString& plaats : {u"Kensington Palace, London, Middlesex, England"_s, u"Osborne House, Isle of Wight"_s})
        b.db().plaatsen.tekstId(plaats, true);
    const QTemporaryDir map;
    const Eerstestartkleuren kleuren;
    QWidget eigenaar;
    auto* venster = new TFrmOnderhoud(&eigenaar);
    venster->Layoutbestand = map.filePath(u"kestrum.iniprogram"_s);
    venster->zetLijst(6);
    venster->show();
    // The starting widths, whatever an earlier window of the run left.
    venster->Standaardindeling(nullptr);
    venster->resize(900, 600);
    QApplication::processEvents();
    // Fills the list again after the starting widths and the window size are set, so that the
    // column is fitted to this width of 900 and not to an earlier one.
    venster->LaadLijst(1);
    QApplication::processEvents();
    ClsHtmlGrid& grid = *venster->GrdLijst;
    const int standaard = grid.standaardRijhoogte();
    int kensington = -1;
    // Starts below the captions. The row number found stays valid after the later refill, because
    // the texts and their order do not change in between.
    for (int r = 1; r < grid.rowCount(); ++r)
        if (venster->GrdLijstGetDisplText(0, r).contains(u"Kensington"_s))
            kensington = r;
    ASSERT_GE(kensington, 1);
    EXPECT_GT(grid.kolombreedte(0), 150);
    // One standard height proves that the column became wide enough for the place to stay on one
    // line.
    EXPECT_EQ(grid.rijhoogte(kensington), standaard);
    // "Sorteren als" keeps its caption and its texts in view.
    EXPECT_GE(grid.kolombreedte(1), ClsKolompassing::NodigeBreedte(grid, 1, 0));
    EXPECT_TRUE(BewaarSchermafdruk(*venster, u"FrmOnderhoud-plaatsen"_s));

    const QStringList fouten = Indelingscontrole::Fouten(*venster);
    EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();

    // The user narrows it: it stays so through a refill, and the place wraps again.
    grid.zetKolombreedte(0, 140);
    // The refill is the step that could fit the column again; 140 must survive it because the
    // width now counts as the user's.
    venster->LaadLijst(1);
    QApplication::processEvents();
    EXPECT_EQ(grid.kolombreedte(0), 140);
    EXPECT_GT(grid.rijhoogte(kensington), standaard);
    venster->hide();
}

TEST(TFrmOnderhoud, TypingPositionsTheListAndZoekListsTheUsersOfTheSelectedText)
{
    Plaatsenboom b;
    Venster v(6);
    // setText takes the place of typing and already moves the selection. The match ignores case:
    // "lei" selects "Leiden", and the bold part keeps the list's own capital.
    v.venster.EdtZoek->setText(u"lei"_s);
    EXPECT_EQ(v.venster.GrdLijst->currentRow(), v.rij(u"Leiden"_s));
    // The typed text shows bold in the selected row.
    EXPECT_EQ(v.cel(0, v.rij(u"Leiden"_s)), u"<FONT><b>Lei</b>den</FONT>"_s);
    // Uses the row selected by the typed text, so the order of these two steps matters.
    v.venster.butZoekClick();
    EXPECT_EQ(v.status(1), u"Gevonden: 1"_s);
    EXPECT_TRUE(v.venster.butRapport->isEnabled());
    EXPECT_EQ(v.venster.GrdResultaatGetDisplText(1, 1), u"Plaats overlijden"_s);
    // A text after every text selects the first text row.
    v.venster.EdtZoek->setText(u"zzz"_s);
    // "zzz" sorts after "Zwolle", so no text is at or after it, and the selection falls back to
    // row 1, just below the captions.
    EXPECT_EQ(v.venster.GrdLijst->currentRow(), 1);
    // Find next goes round from the last text to the first.
    v.venster.ZoekTekstInLijst(u"AM"_s, false);
    EXPECT_EQ(v.venster.GrdLijst->currentRow(), v.rij(u"Adam"_s));
    v.venster.ZoekTekstInLijst(u"AM"_s, true);
    EXPECT_EQ(v.venster.GrdLijst->currentRow(), v.rij(u"amsterdam"_s));
    EXPECT_TRUE(BewaarSchermafdruk(v.venster, u"FrmOnderhoud-gebruikers"_s));

    // In the material list renaming and sort-as are off; the lists without header start at row 0.
    v.venster.zetLijst(22);
    v.venster.LaadLijst(1);
    EXPECT_FALSE(v.venster.ButModify->isEnabled());
    EXPECT_FALSE(v.venster.butSort->isEnabled());
    // The second column exists for the sort-as text, so a list without sort-as has one column.
    EXPECT_EQ(v.venster.GrdLijst->columnCount(), 1);
}

TEST(TFrmOnderhoud, ThePersonColumnOfTheResultsFitsItsNamesAndKeepsAWidthTheUserSet)
{
    Plaatsenboom b;
    // A second user of Leiden, next to the one already in the tree, with a name too long for the
    // starting width of the person column.
    ClsPersoonRecord lang = Databasetest::maakPersoon(b.db(), 0, u"van Wassenaer Obdam tot Hogewoud"_s, u"Johanna Wilhelmina"_s);
    lang.PlaatsIdGeboorte = int32_t(b.leiden);
    b.db().voegPersoonToe(lang, false);
    Venster v(6);
    ClsHtmlGrid& grid = *v.venster.GrdResultaat;
    // Both ASSERTs on 100 guard the test itself: if the column started wider, or the name fitted
    // in it, the growth checked below would prove nothing.
    ASSERT_EQ(grid.kolombreedte(0), 100) << "the starting width";
    v.venster.EdtZoek->setText(u"lei"_s);
    v.venster.butZoekClick();
    ASSERT_EQ(v.status(1), u"Gevonden: 2"_s);
    const int nodig = ClsKolompassing::NodigeBreedte(grid, 0);
    ASSERT_GT(nodig, 100) << "the long name is cut at the starting width";
    // The column takes what the name needs, but leaves 75 pixels for the field column. With a view
    // of 300 and a need of 260 it would become min(260, 225) = 225.
    EXPECT_EQ(grid.kolombreedte(0), std::min(nodig, grid.viewport()->width() - 75));
    EXPECT_GE(grid.kolombreedte(1), 75) << "the field column keeps its room";
    QApplication::processEvents();
    EXPECT_TRUE(BewaarSchermafdruk(v.venster, u"FrmOnderhoud-persoonkolom"_s));

    // The user narrows the column: it stays so at the next search.
    grid.zetKolombreedte(0, 90);
    // The same search with the same long name would widen the column to its need again if the
    // user's 90 were not remembered.
    v.venster.butZoekClick();
    EXPECT_EQ(grid.kolombreedte(0), 90);
}

TEST(TFrmOnderhoud, AShownListPreparesItsUsersAgainAfterAnEditElsewhereUntilStopGebruikersvoorbereiding)
{
    Plaatsenboom b;
    Venster v(6);
    // Runs the event loop until the preparation is ready or the time is up, since that work
    // advances only while events are handled. It returns the final state, so it can also show that
    // nothing was prepared within the time.
    const auto wachtOpVoorbereid = [&v](int ms) {
        QElapsedTimer klok;
        klok.start();
        while (!v.venster.GebruikersVoorbereid() && klok.elapsed() < ms)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return v.venster.GebruikersVoorbereid();
    };
    // Writes Marie with another place of death, outside the window. An ASSERT in a lambda ends
    // only the lambda, and needs it to return void.
    const auto verhuisMarie = [&b](uint32_t plaats) {
        const ClsPersoonRecord oud = b.db().leesPersoon(b.marieId);
        ClsPersoonRecord nieuw = oud;
        nieuw.PlaatsIdOverlijden = int32_t(plaats);
        ASSERT_TRUE(b.db().schrijfPersoon(oud, nieuw, false));
    };
    ASSERT_TRUE(wachtOpVoorbereid(10000));
    // Counted before the edit, so that the search afterwards can be checked as exactly one user
    // more.
    const size_t voor = NsTekstverwijzingen::ZoekGebruikers(b.db(), v.venster.tabelnummer(), b.amsterdam).size();
    verhuisMarie(b.amsterdam);
    // Checked before events run again: the edit itself makes the prepared users out of date at
    // once.
    EXPECT_FALSE(v.venster.GebruikersVoorbereid());
    EXPECT_TRUE(wachtOpVoorbereid(10000)) << "the edit is seen without a search";
    // Searched twice: the second search lets go of the first one's rows.
    v.venster.selecteerPositie(v.venster.PositieVanTekst(u"amsterdam"_s));
    v.venster.butZoekClick();
    v.venster.butZoekClick();
    EXPECT_EQ(v.status(1), u"Gevonden: %1"_s.arg(voor + 1));
    EXPECT_TRUE(v.venster.GebruikersVoorbereid()) << "the searches answered from what was prepared";

    // Before the tree goes nothing is started again, however long the window waits.
    v.venster.StopGebruikersvoorbereiding();
    // The edit comes after the stop and would otherwise start a new preparation, as the first move
    // of Marie did.
    verhuisMarie(b.leiden);
    // Waiting three times the window's own interval makes the absence meaningful; a shorter wait
    // could end before the preparation had its chance to start.
    EXPECT_FALSE(wachtOpVoorbereid(3 * TFrmOnderhoud::Bijhoudtijd));
    // Showing the list again starts it again.
    v.venster.LaadLijst(0);
    EXPECT_TRUE(wachtOpVoorbereid(10000));
}

TEST(TFrmOnderhoud, RenamingOntoAnExistingTextAsksFirstAndNoKeepsBoth)
{
    Plaatsenboom b;
    Venster v(6);
    ClsDatabase& d = b.db();
    // Collects the questions asked since the start of the test. The list only grows, so an
    // unchanged size proves that an action asked nothing.
    const auto vragen = [&b] {
        QStringList uit;
        for (const ClsVraag& vraag : b.boom().diensten().vragen())
            uit << vraag.tekst;
        return uit;
    };
    // The counts are taken before a rename, because the question quotes the users of the existing
    // text and a merge changes both numbers.
    const size_t gebruikers = NsTekstverwijzingen::ZoekGebruikers(d, v.venster.tabelnummer(), b.leiden).size();
    ASSERT_GT(gebruikers, 0u);
    const QString vraag = u"Samenvoegen met 'Leiden' (%1 gebruikers)?"_s.arg(gebruikers);
    const size_t amsterdammers = NsTekstverwijzingen::ZoekGebruikers(d, v.venster.tabelnummer(), b.amsterdam).size();

    // Nee (also the default button): both texts and all their users stay.
    v.venster.GrdLijst->setCurrentCell(v.rij(u"amsterdam"_s), 0);
    // Typed in lower case on purpose: it still meets the existing text, and the question shows
    // that text's own spelling, 'Leiden'.
    v.antwoord = u"leiden"_s;
    // The answer must be ready before TekstWijzigen, which asks its question during the call.
    b.boom().diensten().antwoord(Antwoord::Nee);
    v.venster.TekstWijzigen();
    EXPECT_EQ(vragen(), QStringList{vraag});
    EXPECT_TRUE(b.boom().diensten().vragen().back().neeStandaard);
    EXPECT_EQ(d.plaatsen.geefTekst(b.amsterdam), u"amsterdam"_s);
    EXPECT_EQ(d.plaatsen.geefTekst(b.leiden), u"Leiden"_s);
    EXPECT_EQ(NsTekstverwijzingen::ZoekGebruikers(d, v.venster.tabelnummer(), b.amsterdam).size(), amsterdammers);
    // The reference in the person is checked as well as the texts: a refused merge must not have
    // moved users already.
    EXPECT_EQ(d.leesPersoon(b.janId).PlaatsIdGeboorte, int32_t(b.amsterdam));
    EXPECT_EQ(v.status(0), u"Teksten: 4"_s);

    // A new form of the text's own, or a change of case only, is no merge and asks nothing.
    v.venster.GrdLijst->setCurrentCell(v.rij(u"amsterdam"_s), 0);
    // Differs from the present text only in its first letter, so the same id keeps its place and
    // gets the new form.
    v.antwoord = u"Amsterdam"_s;
    v.venster.TekstWijzigen();
    EXPECT_EQ(d.plaatsen.geefTekst(b.amsterdam), u"Amsterdam"_s);
    v.venster.GrdLijst->setCurrentCell(v.rij(u"Zwolle"_s), 0);
    v.antwoord = u"Zwolle (Ov)"_s;
    v.venster.TekstWijzigen();
    EXPECT_EQ(vragen().size(), 1);

    // Ja: merged, every user of the old text now uses the existing one.
    v.venster.GrdLijst->setCurrentCell(v.rij(u"Amsterdam"_s), 0);
    v.antwoord = u"Leiden"_s;
    b.boom().diensten().antwoord(Antwoord::Ja);
    v.venster.TekstWijzigen();
    EXPECT_EQ(vragen().size(), 2);
    EXPECT_EQ(vragen().back(), vraag);
    // The old id has no text after the merge, so a person still holding it would point to nothing;
    // Jan's birthplace is checked for that reason.
    EXPECT_TRUE(d.plaatsen.geefTekst(b.amsterdam).isNull());
    EXPECT_EQ(d.leesPersoon(b.janId).PlaatsIdGeboorte, int32_t(b.leiden));
    // No user is lost or counted twice: Leiden ends with the sum of the two earlier counts.
    EXPECT_EQ(NsTekstverwijzingen::ZoekGebruikers(d, v.venster.tabelnummer(), b.leiden).size(), gebruikers + amsterdammers);
}

TEST(TFrmOnderhoud, RenameMergeAndDeleteFromTheWindow)
{
    Plaatsenboom b;
    Venster v(6);
    ClsDatabase& d = b.db();
    // Rename "amsterdam" into "Leiden": merged, once the user agrees.
    v.venster.GrdLijst->setCurrentCell(v.rij(u"amsterdam"_s), 0);
    // The spaces around the answer are dropped; kept, they would make a separate text instead of a
    // merge with "Leiden".
    v.antwoord = u"  Leiden "_s;
    b.boom().diensten().antwoord(Antwoord::Ja);
    v.venster.TekstWijzigen();
    EXPECT_EQ(v.gevraagd, QStringList{u"Tekst wijzigen: amsterdam"_s});
    EXPECT_TRUE(d.plaatsen.geefTekst(b.amsterdam).isNull());
    EXPECT_EQ(v.status(0), u"Teksten: 3"_s);
    // The row of the old text is gone, so the selection moves to the text that absorbed it. The
    // next steps rely on that selection.
    EXPECT_EQ(v.venster.GrdLijst->currentRow(), v.rij(u"Leiden"_s));
    // Cancelling changes nothing.
    v.antwoord.reset();
    v.venster.TekstWijzigen();
    EXPECT_EQ(v.status(0), u"Teksten: 3"_s);

    // Shift+Delete: refused for a used text, done for an unused one.
    v.venster.GrdLijst->setFocus();
    // The selection is still on "Leiden", which took over the users of "amsterdam", so this delete
    // has to be refused.
    Widgettest::toets(v.venster.GrdLijst, Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_FALSE(meldingen(b).isEmpty());
    EXPECT_TRUE(meldingen(b).last().startsWith(u"De tekst is in gebruik en kan daarom niet verwijderd worden.\n"_s));
    EXPECT_EQ(v.status(0), u"Teksten: 3"_s);
    v.venster.GrdLijst->setCurrentCell(v.rij(u"Zwolle"_s), 0);
    Widgettest::toets(v.venster.GrdLijst, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(v.status(0), u"Teksten: 2"_s);
    EXPECT_TRUE(d.plaatsen.geefTekst(b.ongebruikt).isNull());

    // Sort-as: a new text is added; emptying removes the link.
    v.venster.GrdLijst->setCurrentCell(v.rij(u"Leiden"_s), 0);
    v.antwoord = u"Lugdunum"_s;
    v.venster.TekstSorterenAls();
    const uint32_t lugdunum = d.plaatsen.vindTekst(u"Lugdunum"_s);
    ASSERT_NE(lugdunum, 0u);
    EXPECT_EQ(d.plaatsen.linkId(b.leiden), lugdunum);
    // Nobody uses "Lugdunum" as a place, but it is kept as long as "Leiden" sorts by it.
    v.venster.ButOnderhoudClick();
    EXPECT_EQ(meldingen(b).last(), u"Er zijn geen overbodige teksten gevonden."_s);
    v.venster.GrdLijst->setCurrentCell(v.rij(u"Leiden"_s), 0);
    // An answer was given, but it is empty: this removes the link, where an empty optional would
    // have left it alone.
    v.antwoord = QString();
    v.venster.TekstSorterenAls();
    EXPECT_EQ(d.plaatsen.linkId(b.leiden), 0u);
    // Without the link "Lugdunum" has no use left, so the same clean-up now removes exactly that
    // one.
    v.venster.ButOnderhoudClick();
    EXPECT_EQ(meldingen(b).last(), u"Er is 1 overbodige tekst verwijderd. Zie het log-bestand voor meer informatie."_s);
}

// A place that only a fact uses (an address, a move of two partners, a category fact
// without persons) is not deleted: the refusal counts the fields and names the users, who
// also stay in the result grid.
TEST(TFrmOnderhoud, AUsedPlaceIsNeverDeletedAndTheRefusalNamesItsUsers)
{
    Plaatsenboom b;
    ClsDatabase& d = b.db();
    const uint32_t gent = d.plaatsen.tekstId(u"Gent"_s, true);
    const uint32_t brugge = d.plaatsen.tekstId(u"Brugge"_s, true);
    const uint32_t ieper = d.plaatsen.tekstId(u"Ieper"_s, true);
    ClsFeitRecord adres;
    adres.Soort = ClsFeitRecord::Adres;
    adres.PlaatsId = brugge;
    ASSERT_NE(d.voegFeitToe(b.janId, Joinsoort::Persoon, adres, false), 0u);
    // One move of both partners: one fact, joined to each.
    ClsFeitRecord verhuizing;
    verhuizing.Soort = ClsFeitRecord::Categorie;
    verhuizing.WaardeId = d.categorieen.tekstId(u"Verhuizing"_s, true);
    verhuizing.PlaatsId = gent;
    const uint32_t verhuizingId = d.voegFeitToe(b.janId, Joinsoort::Persoon, verhuizing, false);
    ASSERT_NE(verhuizingId, 0u);
    // voegFeitToe joined the move to Jan; this second join lets Marie share the same fact, so Gent
    // is used by two persons through one record.
    ASSERT_TRUE(d.feitenkoppelingen.voegJoinpaarToe(ClsFeitJoinRecord(b.marieId, Joinsoort::Persoon, verhuizingId,
                                                                      Joinsoort::Feit)));
    // A category fact that no person holds any more.
    ClsFeitRecord los;
    los.Soort = ClsFeitRecord::Categorie;
    los.WaardeId = verhuizing.WaardeId;
    los.PlaatsId = ieper;
    // A fact is added through a person, so it is first joined to Jan and then cut loose. The
    // ASSERT on zoekRecord makes sure that the fact itself survived.
    const uint32_t losId = d.voegFeitToe(b.janId, Joinsoort::Persoon, los, false);
    ASSERT_NE(losId, 0u);
    ASSERT_TRUE(d.feitenkoppelingen.verwijderJoinpaar(ClsFeitJoinRecord(b.janId, Joinsoort::Persoon, losId, Joinsoort::Feit),
                                                      true));
    ASSERT_TRUE(d.feiten.zoekRecord(losId));

    Venster v(6);
    const QString jan = d.persoonWeergavenaam(d.kopieerPersoon(b.janId), false, false);
    const QString marie = d.persoonWeergavenaam(d.kopieerPersoon(b.marieId), false, false);
    // Gives per place the expected count and the users named. Gent counts 2 for its one fact, once
    // for each partner. Ieper counts 1 but names nobody, so an empty list of persons does not mean
    // that the place is unused.
    const struct {
        QString plaats;
        uint32_t id;
        QString verwijzingen;
        QStringList genoemd;
    } gevallen[] = {
        {u"Brugge"_s, brugge, u"1"_s, {jan + u" (Plaats feit adres)"_s}},
        {u"Gent"_s, gent, u"2"_s, {jan + u" (Plaats feit adres)"_s, marie + u" (Plaats feit adres)"_s}},
        {u"Ieper"_s, ieper, u"1"_s, {}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.plaats.toStdString());
        const int rij = v.rij(g.plaats);
        ASSERT_GE(rij, 1);
        v.venster.GrdLijst->setFocus();
        v.venster.GrdLijst->setCurrentCell(rij, 0);
        // The status text is compared before and after the key, so the check does not depend on
        // how many places the tree holds.
        const QString voor = v.status(0);
        Widgettest::toets(v.venster.GrdLijst, Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(d.plaatsen.geefTekst(g.id), g.plaats) << "a used place stays";
        EXPECT_EQ(v.status(0), voor);
        ASSERT_FALSE(meldingen(b).isEmpty());
        const QString melding = meldingen(b).last();
        EXPECT_TRUE(melding.startsWith(u"De tekst is in gebruik en kan daarom niet verwijderd worden.\nAantal verwijzingen: "_s
                                       + g.verwijzingen + u'.'))
            << melding.toStdString();
        for (const QString& naam : g.genoemd)
            EXPECT_TRUE(melding.contains(u"\n- "_s + naam)) << melding.toStdString();
        EXPECT_EQ(v.venster.Zoekresultaten.size(), size_t(g.genoemd.size()));
        // One row of captions plus one per user, with a minimum of 2: Gent gives 3, Brugge 2, and
        // Ieper, with no users to show, also 2.
        EXPECT_EQ(v.venster.GrdResultaat->rowCount(), std::max(2, int(g.genoemd.size()) + 1));
        if (g.plaats == u"Gent"_s) {
            EXPECT_TRUE(BewaarSchermafdruk(v.venster, u"FrmOnderhoud-in-gebruik"_s));
        }
    }
    // With its users gone the place goes, and the removal of unused texts agrees.
    const uint64_t aantal = NsTekstverwijzingen::AantalVerwijzingen(d, 39, ieper);
    EXPECT_EQ(aantal, 1u);
    // Deletes the fact itself, which was the last thing that held Ieper; from here the same key
    // press must succeed.
    d.feiten.verwijderRecord(*d.feiten.zoekRecord(losId), ClsFeitVergelijkRecord(&d));
    EXPECT_EQ(NsTekstverwijzingen::AantalVerwijzingen(d, 39, ieper), 0u);
    v.venster.GrdLijst->setCurrentCell(v.rij(u"Ieper"_s), 0);
    Widgettest::toets(v.venster.GrdLijst, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(d.plaatsen.geefTekst(ieper).isNull());
    const std::vector<uint32_t> gebruikt = NsTekstverwijzingen::GebruikteIds(d, 39);
    // binary_search needs ascending ids, so this also relies on GebruikteIds returning them
    // sorted.
    for (const uint32_t id : {gent, brugge})
        EXPECT_TRUE(std::binary_search(gebruikt.begin(), gebruikt.end(), id)) << id;
}

TEST(TFrmOnderhoud, SwitchingCaseOffIsRefusedWhileTwoSurnamesDifferOnlyInCase)
{
    Plaatsenboom b;
    Venster v(3);
    ASSERT_TRUE(v.venster.chkCase->isVisible());
    ASSERT_FALSE(v.venster.chkCase->isChecked());
    // The first click switches case on, which is accepted at once. It has to come before "jansen"
    // is added, because only then can that name stand next to "Jansen" as a text of its own.
    v.venster.chkCase->click();
    EXPECT_EQ(b.db().achternamen.hoofdlettergevoelig(), 1);
    EXPECT_TRUE(v.venster.chkCase->isChecked());
    ASSERT_NE(b.db().achternamen.tekstId(u"jansen"_s, true), 0u);
    v.venster.LaadLijst(1);
    // With both spellings present, switching off would make two names equal. The click is undone:
    // the box stays checked and the database keeps its setting.
    v.venster.chkCase->click();
    EXPECT_EQ(meldingen(b).last(), u"Er zijn dubbele namen gevonden (Jansen en jansen). Het uitschakelen van de "
                                    u"hoofdlettergevoeligheid is nog niet mogelijk"_s);
    EXPECT_TRUE(v.venster.chkCase->isChecked());
    EXPECT_EQ(b.db().achternamen.hoofdlettergevoelig(), 1);
}

TEST(TFrmOnderhoud, TheTotalOverviewGivesEveryTextOnceWithItsShownUsersInTheSearchOrderAlsoWhereAPartOfThePageEnds)
{
    // A place used by more persons than one part of the page holds, many places used a few
    // times, an unused one; persons excluded from publication.
    Tekstlijsttest::Geheugenboom boom;
    ASSERT_TRUE(boom.geopend());
    ClsDatabase& d = boom.db();
    const uint32_t gouda = d.plaatsen.tekstId(u"Gouda"_s, true);
    std::vector<uint32_t> dorpen;
    for (int i = 0; i < 40; ++i)
        dorpen.push_back(d.plaatsen.tekstId(u"Dorp "_s + QString::number(i), true));
    d.plaatsen.tekstId(u"Ongebruikt"_s, true);
    uint32_t uitgesloten = 0;
    // Every person is born in Gouda; each third one, 5,667 in total, also dies in a village. As 3
    // and 40 share no factor, i % 40 reaches all 40 villages.
    for (int i = 0; i < 17'000; ++i) {
        ClsPersoonRecord p = Databasetest::maakPersoon(d, 0, u"Achternaam "_s + QString::number(i % 97), u"Kees"_s);
        p.PlaatsIdGeboorte = int32_t(gouda);
        if (i % 3 == 0)
            p.PlaatsIdOverlijden = int32_t(dorpen[size_t(i) % dorpen.size()]);
        // One in seven is excluded, the first at i = 3. That person also dies in a village, 3
        // being a multiple of 3, and so belongs under two places.
        p.zetVlag(ClsPersoonRecord::UitsluitenVanPublicatie, i % 7 == 3);
        const uint32_t id = d.voegPersoonToe(p, false);
        if (i == 3)
            uitgesloten = id;
    }

    // The page's rows as kinds: a text's heading, a person's row, no persons, the closing row.
    const auto soorten = [](const QString& html) {
        QStringList uit;
        const QStringList rijen = html.split(u"<tr>"_s);
        for (qsizetype i = 1; i < rijen.size(); ++i) {
            const QString& r = rijen[i];
            if (r.contains(u"bgcolor"_s))
                uit.append(u"T "_s + r.section(u'>', 1, 1).section(u'<', 0, 0));
            else if (r.contains(u"[JUMP]"_s))
                uit.append(u"P "_s + r.section(u"[JUMP]"_s, 1, 1).section(u'"', 0, 0));
            else if (r.contains(u"[Geen personen]"_s))
                uit.append(u"G"_s);
            else
                uit.append(u"E"_s);
        }
        return uit;
    };
    for (const bool actief : {false, true}) {
        Nsinstellingen::PreferencesPrivacy.Active = actief;
        Nsinstellingen::PreferencesPrivacy.PublishNothing = actief;
        // The mode holds for this scope, so the expected rows and the page are both made under the
        // same privacy rules.
        const ClsTijdelijkePrivacymodus privacy(PrivacyModusPerThread::Controle);
        // Each text's rows as the search gives them (the users of every text are those of
        // each text's search, as their own test shows).
        const auto perTekst = NsTekstverwijzingen::GebruikersPerTekst(d, 39);
        QStringList verwacht;
        // Walks the texts by position, which gives the order of the headings; tekstOpPositie also
        // fills in the id by which the users are looked up.
        for (uint32_t positie = 0; positie < d.plaatsen.aantal(); ++positie) {
            uint32_t id = 0;
            verwacht.append(u"T "_s + d.plaatsen.tekstOpPositie(positie, id, false));
            const auto gevonden = perTekst.find(id);
            // A text without users has no entry in the map; it gets an empty list here and so the
            // row for no persons.
            const std::vector<NsTekstverwijzingen::Gebruiker> rijen =
                gevonden == perTekst.end() ? std::vector<NsTekstverwijzingen::Gebruiker>{} : gevonden->second;
            // Decided before the privacy filter: a text whose users are all withheld gets neither
            // a person's row nor the row for no persons.
            if (rijen.empty())
                verwacht.append(u"G"_s);
            for (const NsTekstverwijzingen::Gebruiker& g : rijen)
                if (d.leesPersoon(uint32_t(g.PersoonId)).Id != 0)
                    verwacht.append(u"P "_s + QString::number(g.PersoonId));
            verwacht.append(u"E"_s);
        }
        TFrmOnderhoud venster(nullptr);
        QTemporaryDir map;
        venster.Layoutbestand = map.filePath(u"kestrum.iniprogram"_s);
        venster.zetLijst(6);
        const QStringList gekregen = soorten(venster.TotaaloverzichtHtml());
        EXPECT_EQ(gekregen.size(), verwacht.size()) << "privacy " << actief;
        // Compared with == inside EXPECT_TRUE, so a difference does not print two lists of many
        // thousands of rows; the sizes are checked apart to give a first clue.
        EXPECT_TRUE(gekregen == verwacht) << "privacy " << actief;
        // The excluded person is on the page exactly when privacy is off.
        EXPECT_EQ(gekregen.contains(u"P "_s + QString::number(uitgesloten)), !actief);
        EXPECT_GT(gekregen.size(), 17'000);
    }
    Nsinstellingen::PreferencesPrivacy = {};
}

TEST(TFrmOnderhoud, TheThreeOverviewsEscapeTheTextsOfTheTree)
{
    Plaatsenboom b;
    ClsDatabase& d = b.db();
    // Holds both a tag and an ampersand, so a page that escapes only one of the two is caught.
    const uint32_t opmaak = d.plaatsen.tekstId(u"<i>A & B</i>"_s, true);
    ClsPersoonRecord p = d.kopieerPersoon(b.marieId);
    p.PlaatsIdGeboorte = int32_t(opmaak);
    // The write gets the old and the new record; the old one is read afresh because p has already
    // been changed.
    ASSERT_TRUE(d.schrijfPersoon(d.kopieerPersoon(b.marieId), p, false));
    Venster v(6);
    const QString geescaped = u"&lt;i&gt;A &amp; B&lt;/i&gt;"_s;
    const QString totaal = v.venster.TotaaloverzichtHtml();
    EXPECT_TRUE(totaal.contains(geescaped));
    EXPECT_FALSE(totaal.contains(u"<i>A"_s));
    EXPECT_TRUE(totaal.contains(u"<a href=\"[JUMP]"_s + QString::number(b.marieId) + u"\">"_s));
    EXPECT_TRUE(totaal.contains(u"[Geen personen]"_s));
    EXPECT_TRUE(totaal.contains(u"Plaats geboorte"_s));
    const QString lijst = v.venster.OverzichtHtml();
    EXPECT_TRUE(lijst.contains(u"<td>"_s + geescaped + u"</td>"_s));
    EXPECT_TRUE(lijst.contains(u"<td><i>Sorteren als</i></td>"_s));
    // The grid shows the escaped form, so the row is found by that and not by the text as stored.
    v.venster.GrdLijst->setCurrentCell(v.rij(geescaped), 0);
    // The third overview reports the results of a search, so the search has to run before it.
    v.venster.butZoekClick();
    const QString resultaat = v.venster.ResultaatoverzichtHtml();
    EXPECT_TRUE(resultaat.contains(u"<br />"_s + geescaped + u"</b></p>"_s));
    EXPECT_FALSE(resultaat.contains(u"<i>A"_s));
}

TEST(TFrmTekstEdit, EscCancelsCtrlEnterAcceptsAndEnterStartsANewLine)
{
    for (const int grootte : {10, 15}) {
        SCOPED_TRACE(grootte);
        const Lettergrootte lettergrootte(grootte);
        TFrmTekstEdit venster(nullptr);
        venster.zetVraag(u"Tekst wijzigen"_s, u"Leiden"_s);
        // Layout faults and the screenshot are gathered while the dialog is open and judged after
        // it has closed.
        QStringList fouten;
        bool schermafdruk = false;
        const int resultaat = Dialoogtest::bedien(venster, [&] {
            fouten = Indelingscontrole::Fouten(venster);
            schermafdruk = BewaarSchermafdruk(venster, u"FrmTekstEdit-%1"_s.arg(grootte * 10));
            venster.edtTekst->setFocus();
            // With the cursor at the end, Enter adds its line break after the text, which gives
            // "Leiden\n"; the accepted text keeps that break.
            venster.edtTekst->moveCursor(QTextCursor::End);
            Widgettest::toets(venster.edtTekst, Qt::Key_Return);
            // Still visible after a plain Enter, so it is Ctrl+Enter that ends the dialog with
            // result 1. Esc gives 2 below.
            EXPECT_TRUE(venster.isVisible());
            Widgettest::toets(venster.edtTekst, Qt::Key_Return, Qt::ControlModifier);
        });
        EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
        EXPECT_TRUE(schermafdruk);
        EXPECT_EQ(resultaat, 1);
        EXPECT_EQ(venster.tekst(), u"Leiden\n"_s);
        EXPECT_EQ(venster.lblTekst->text(), u"Tekst wijzigen"_s);
    }
    TFrmTekstEdit venster(nullptr);
    EXPECT_EQ(Dialoogtest::bedien(venster, [&] { Widgettest::toets(venster.edtTekst, Qt::Key_Escape); }), 2);
}

TEST(TFrmOnderhoud, AFoundFieldGoesToThePageThatShowsIt)
{
    // Pairs of field number and page; -1 means that no page shows the field, as for 0, 175 and
    // 263.
    const std::pair<int32_t, int32_t> gevallen[] = {{38, 1}, {3, 0}, {26, 0}, {77, 3}, {147, 4}, {159, 4},
                                                    {260, 7}, {275, 2}, {284, 2}, {0, -1}, {175, -1}, {263, -1}};
    for (const auto& [veld, pagina] : gevallen)
        EXPECT_EQ(TFrmOnderhoud::PaginaVanVeld(veld), pagina) << veld;
    // Relation fields open their part of the marriage page.
    const std::pair<int32_t, QString> delen[] = {{275, u"TabTHHOndertrouw"_s}, {133, u"TabTHHKHuwelijk"_s},
                                                 {284, u"TabTHHOntbintenis"_s}, {3, QString()}};
    for (const auto& [veld, deel] : delen)
        EXPECT_EQ(TFrmOnderhoud::HuwelijkspaginaVanVeld(veld), deel) << veld;
}

TEST(TFrmOnderhoud, ACtrlClickSearchesTheWebForAPlaceAndAPlainClickDoesNot)
{
    Plaatsenboom b;
    QList<QUrl> geopend;
    // Replaces the program's opener for the length of the test: addresses are collected and
    // reported as opened, and no browser starts.
    const Dienstvervanging opener(&ClsDiensten::opener, [&geopend](const QUrl& adres) {
        geopend.append(adres);
        return true;
    });
    {
        Venster v(6);
        const int adam = v.rij(u"Adam"_s);
        ASSERT_GE(adam, 1);
        v.venster.GrdLijstClickCell(0, adam, Qt::NoModifier);
        EXPECT_TRUE(geopend.isEmpty());
        v.venster.GrdLijstClickCell(0, adam, Qt::ControlModifier);
        // The column decides which text is looked up: 0 the place itself, 1 its sort-as text, so
        // this click asks for "amsterdam" from the row of "Adam".
        v.venster.GrdLijstClickCell(1, adam, Qt::ControlModifier);   // its sort-as text
        ASSERT_EQ(geopend.size(), 2);
        EXPECT_EQ(geopend[0], QUrl(AdresKaartzoektocht(u"Adam"_s)));
        EXPECT_EQ(geopend[1], QUrl(AdresKaartzoektocht(u"amsterdam"_s)));
        // A list without a search of its own (occupations) opens nothing.
        v.venster.zetLijst(13);
        v.venster.LaadLijst(1);
        v.venster.GrdLijstClickCell(0, 1, Qt::ControlModifier);
        // The count stays at the two earlier addresses, although the click had Ctrl and fell on a
        // text row.
        EXPECT_EQ(geopend.size(), 2);
    }
}
