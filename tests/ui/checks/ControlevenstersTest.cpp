/*
 * Runs the windows of the data check on a small tree built by Controleboom: the wizard that
 * chooses the checks, the window with the results, the entrance to merging two persons, and the
 * list of excluded pairs. A finding is a row with person ids and a text of several lines, and the
 * line under the pointer decides which person is meant. From such a line the entrance opens, and
 * its button links the pair as GeenDubbel, drops its rows and adds it to the excluded list. Clicks
 * are aimed at text found in the drawn pixels, so the tests follow what the user sees.
 */
#include "checks/Controleboom.h"

#include "Schermafdruk.h"
#include "checks/ControleInstellingen.h"
#include "database/NsKoppelingrollen.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/checks/TDlgWizardControle.h"
#include "ui/checks/TFrmControle.h"
#include "ui/checks/TFrmSamenvoegIngang.h"
#include "ui/person/ClsSamenvattingVlak.h"
#include "ui/person/NsSamenvatting.h"
#include "ui/person/TCmpSamenvatting.h"
#include "ui/checks/TFrmUitsluitenDubbelen.h"
#include "platform/ClsDiensten.h"
#include "ui/lists/ClsPersonenlijstAanroepen.h"
#include "ui/person/TCmpSamenvatting.h"
#include "ui/person/Widgettesthulp.h"
#include "settings/Nsinstellingen.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The preferences the program reads at start (the font size, the grid colours) for the
// length of a test.
class Programmavoorkeuren {
public:
    // Copies both groups of preferences whole before changing a few fields, so the destructor can
    // put back everything. Objects of this class must end in the reverse order of their making, or
    // an older copy is overwritten by a newer one.
    Programmavoorkeuren() : m_hoofd(Nsinstellingen::PreferencesMain), m_scherm(Nsinstellingen::PreferencesScreen)
    {
        Nsinstellingen::PreferencesMain.FontSize = 10;
        Nsinstellingen::PreferencesScreen.ColorFrame = 13883868;
        Nsinstellingen::PreferencesScreen.ColorSelection = 15263976;
    }
    ~Programmavoorkeuren()
    {
        Nsinstellingen::PreferencesMain = m_hoofd;
        Nsinstellingen::PreferencesScreen = m_scherm;
    }

private:
    decltype(Nsinstellingen::PreferencesMain) m_hoofd;
    decltype(Nsinstellingen::PreferencesScreen) m_scherm;
};

// Records which persons the windows ask to show or to follow, in place of the program's own
// handlers, for as long as it lives.
class Haken {
public:
    Haken()
    {
        // These handlers hold a pointer to this object, so it must stay where it was made and not
        // be copied.
        m_aanroepen.toonPersoon = [this](uint32_t id) { getoond.push_back(id); };
        m_aanroepen.volgPersoon = [this](uint32_t id) { gevolgd.push_back(id); };
        // The service that was there is kept and put back by the destructor, whose body runs
        // before m_aanroepen is destroyed, so the program is never left with a pointer to a dead
        // object.
        m_oud = vervangDienst(&ClsDiensten::personenlijstaanroepen, &m_aanroepen);
    }
    ~Haken() { vervangDienst(&ClsDiensten::personenlijstaanroepen, m_oud); }
    std::vector<uint32_t> getoond, gevolgd;

private:
    // Declared first, so the preferences are in place before the other members are made, and are
    // restored after those are gone.
    Programmavoorkeuren m_voorkeuren;
    ClsPersonenlijstAanroepen m_aanroepen;
    ClsPersonenlijstAanroepen* m_oud = nullptr;
};

// QCheckBox::click() carries no modifier keys, so a Shift-click has to be sent as a press and a
// release. Both are needed: a button acts on the release, and only after a press. On the release
// no button is down any more, hence NoButton.
void shiftKlik(QCheckBox* box)
{
    const QPoint p = box->rect().center();
    QMouseEvent neer(QEvent::MouseButtonPress, QPointF(p), box->mapToGlobal(QPointF(p)), Qt::LeftButton, Qt::LeftButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(box, &neer);
    QMouseEvent op(QEvent::MouseButtonRelease, QPointF(p), box->mapToGlobal(QPointF(p)), Qt::LeftButton, Qt::NoButton,
                   Qt::ShiftModifier);
    QApplication::sendEvent(box, &op);
}

// The bands of a grid row where text lines are drawn, top to bottom (viewport rows, first
// and last), read from the drawn pixels: a band is a run of pixel rows with a dark pixel.
std::vector<std::pair<int, int>> tekstbanden(ClsHtmlGrid& grid, int rij)
{
    // The index gives the row's rectangle in viewport coordinates, the same ones as in the grabbed
    // picture.
    const QRect cel = grid.visualRect(grid.model()->index(rij, 0));
    const QImage beeld = grid.viewport()->grab().toImage();
    std::vector<std::pair<int, int>> banden;
    // Kept within both the cell and the picture, so a row that is partly scrolled away gives only
    // the bands in sight and no pixel outside the picture is read.
    for (int y = std::max(0, cel.top()); y <= cel.bottom() && y < beeld.height(); ++y) {
        bool donker = false;
        // Stops at the first dark pixel: one is enough to make the whole pixel row part of a text
        // line.
        for (int x = std::max(0, cel.left()); x <= cel.right() && x < beeld.width() && !donker; ++x)
            donker = qGray(beeld.pixel(x, y)) < 100;
        if (!donker)
            continue;
        // A row directly below the last band extends it, any other starts a new one. Dark rows 3,
        // 4, 5, 9 and 10 give the bands (3, 5) and (9, 10).
        if (!banden.empty() && banden.back().second == y - 1)
            banden.back().second = y;
        else
            banden.emplace_back(y, y);
    }
    return banden;
}

// A point in the middle of a grid row's drawn text line (0 first).
QPoint regelpunt(ClsHtmlGrid& grid, int rij, int regel)
{
    const auto banden = tekstbanden(grid, rij);
    EXPECT_LT(size_t(regel), banden.size()) << "row " << rij << " shows too few lines";
    const QRect cel = grid.visualRect(grid.model()->index(rij, 0));
    // The EXPECT above records the failure but does not stop, so this keeps the index below within
    // range.
    if (size_t(regel) >= banden.size())
        return cel.center();
    // Halfway down the band: one from 3 to 9 gives y 6. The 20 pixels keep the point clear of the
    // cell's left edge.
    return QPoint(cel.left() + 20, (banden[size_t(regel)].first + banden[size_t(regel)].second) / 2);
}

} // namespace

TEST(TDlgWizardControle, WalksItsPagesByTheAgeChoiceAndEnablesVolgendeOnlyForAChosenCheck)
{
    Controleboom boom;
    const Programmavoorkeuren voorkeuren;
    QTemporaryDir map;
    TDlgWizardControle wizard(nullptr);
    // The path lies in an empty temporary folder, so nothing is read and the defaults apply. It
    // has to be set before the settings are read.
    wizard.Layoutbestand = map.filePath(u"indeling.iniprogram"_s);
    wizard.LeesControleInstellingen();
    wizard.show();
    // No section "Check": every box unticked, the bar at 85, the age 100, "Volgende" off.
    for (QCheckBox* b : wizard.TabStap1->findChildren<QCheckBox*>())
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_EQ(wizard.TBMinimaleOvereenkomst->value(), 85);
    EXPECT_EQ(wizard.LblOvereenkomstPercentage->text(), u"85%"_s);
    EXPECT_EQ(wizard.EdtLeeftijd->text(), u"100"_s);
    EXPECT_FALSE(wizard.ButVolgende->isEnabled());
    EXPECT_FALSE(wizard.ChkUitgesloten->isEnabled());

    // This box only opens the group below it. "Volgende" needs a check within the group as well.
    wizard.ChkData->setChecked(true);
    EXPECT_FALSE(wizard.ButVolgende->isEnabled());
    EXPECT_TRUE(wizard.ChkPersoon->isEnabled());
    wizard.ChkFeit->setChecked(true);
    EXPECT_TRUE(wizard.ButVolgende->isEnabled());
    // Switching the group off leaves the tick on ChkFeit, but a ticked box that is disabled does
    // not count for "Volgende". The user finds the old choice back on ticking the group again.
    wizard.ChkData->setChecked(false);
    EXPECT_FALSE(wizard.ButVolgende->isEnabled());
    EXPECT_FALSE(wizard.ChkFeit->isEnabled());
    EXPECT_TRUE(wizard.ChkFeit->isChecked());

    // Shift-click ticks every box of the first page alike, then unticks them all.
    shiftKlik(wizard.ChkDubbel);
    for (QCheckBox* b : wizard.TabStap1->findChildren<QCheckBox*>())
        EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_TRUE(wizard.ButVolgende->isEnabled());
    EXPECT_TRUE(BewaarSchermafdruk(wizard, u"controlewizard-te-controleren"_s));
    // This box is not on the first page, so it must keep its tick when the next Shift-click clears
    // that page.
    wizard.ChkActieOverleden->setChecked(true);
    shiftKlik(wizard.ChkDubbel);
    for (QCheckBox* b : wizard.TabStap1->findChildren<QCheckBox*>())
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_FALSE(wizard.ButVolgende->isEnabled());
    EXPECT_TRUE(wizard.ChkActieOverleden->isChecked());

    // With the age check the page "Actie" comes first; "Vorige" goes back and switches off.
    wizard.ChkLeeftijd->setChecked(true);
    wizard.ButVolgendeClick();
    EXPECT_EQ(wizard.PageControl->currentWidget(), wizard.TabStap2);
    // The help topic follows the page that is shown.
    EXPECT_EQ(wizard.property("helpContext").toInt(), 11513100);
    EXPECT_TRUE(BewaarSchermafdruk(wizard, u"controlewizard-actie"_s));
    wizard.ButVorigeClick();
    EXPECT_EQ(wizard.PageControl->currentWidget(), wizard.TabStap1);
    EXPECT_FALSE(wizard.ButVorige->isEnabled());
    wizard.hide();
    // Leaving the wizard without a run saves no settings.
    EXPECT_FALSE(QFile::exists(wizard.Layoutbestand));
}

TEST(TDlgWizardControle, RunsOnItsLastPageAndHandsTheFindingsToTheResultsWindow)
{
    Controleboom boom;
    const Programmavoorkeuren voorkeuren;
    ScriptGebruikersdiensten diensten;
    QTemporaryDir map;
    // Two persons with the same name and birth year make the pair that ChkDubbel must find. The
    // third person gives the other finding, for ChkGeslacht, so two rows are expected.
    const uint32_t a = boom.persoon(u"Jansen"_s, u"Piet"_s, Controleboom::M, Controleboom::jaar(1850));
    const uint32_t b = boom.persoon(u"Jansen"_s, u"Piet"_s, Controleboom::M, Controleboom::jaar(1850));
    boom.persoon(u"Jansen"_s, u"Onbekend"_s, Controleboom::O);
    {
        // The owner lives in this block. By its end the results window is closed and its owner
        // destroyed, and no window may be registered afterwards.
        QWidget eigenaar;
        TDlgWizardControle wizard(&eigenaar);
        wizard.Layoutbestand = map.filePath(u"indeling.iniprogram"_s);
        wizard.LeesControleInstellingen();
        wizard.ChkDubbel->setChecked(true);
        wizard.ChkGeslacht->setChecked(true);
        wizard.TBMinimaleOvereenkomst->setValue(70);
        wizard.show();
        bool tijdensRun = false;
        QTimer::singleShot(0, &wizard, [&] {
            // Queued after the page: the run has not begun when the page is shown.
            tijdensRun = wizard.PageControl->currentWidget() == wizard.TabStap4 && !wizard.ButVorige->isEnabled();
        });
        wizard.ButVolgendeClick();
        EXPECT_EQ(wizard.PageControl->currentWidget(), wizard.TabStap4);
        // The run goes on through the event loop after the click has returned, so events are
        // handled until the wizard hides itself, which is the sign that it is done.
        EXPECT_TRUE(Dialoogtest::wachtTot([&] {
            QApplication::processEvents();
            return !wizard.isVisible();
        }));
        EXPECT_FALSE(wizard.RunBezig());
        TFrmControle* resultaten = TFrmControle::Geregistreerd();
        ASSERT_NE(resultaten, nullptr);
        // Read back from the file and not from the wizard, to prove that a run saves the choices:
        // 70 was set above, where the default is 85.
        ControleInstellingen gelezen;
        NsControleInstellingen::Lees(gelezen, wizard.Layoutbestand);
        EXPECT_TRUE(gelezen.Double);
        EXPECT_EQ(gelezen.MinimalSimilarity, 70);
        ASSERT_EQ(resultaten->Regels.size(), 2u);
        // The pair comes second, after the finding about one person. Rows store ids as signed
        // numbers, hence the casts.
        EXPECT_EQ(resultaten->Regels[1].persoon1, int32_t(a));
        EXPECT_EQ(resultaten->Regels[1].persoon2, int32_t(b));
        resultaten->Layoutbestand = wizard.Layoutbestand;
        resultaten->show();
        EXPECT_TRUE(BewaarSchermafdruk(*resultaten, u"controleresultaten"_s));
        resultaten->close();
        QApplication::processEvents();
    }
    QApplication::processEvents();
    EXPECT_EQ(TFrmControle::Geregistreerd(), nullptr);
}

TEST(TFrmControle, RowsAreAsHighAsTheirLinesAndThePointerPicksTheNamedPerson)
{
    Controleboom boom;
    Haken haken;
    QTemporaryDir map;
    TFrmControle venster(nullptr);
    venster.Layoutbestand = map.filePath(u"indeling.iniprogram"_s);
    // A finding holds up to two person ids, 0 for none, and a text whose lines are split by
    // "\r\n".
    venster.Toevoegen({5, 0, 0, u"Jan\r\nGeslacht niet bekend\r\nX\r\n"_s});
    venster.Toevoegen({7, 9, 0, u"A\r\nB\r\nPersonen mogelijk gelijk."_s});
    venster.Toevoegen({3, 4, 0, u"C\r\nD\r\nRelatiecode niet uniek"_s});
    venster.Toevoegen({0, 0, 0, u"<regel>"_s});
    venster.RijenBijwerken();
    venster.show();
    ClsHtmlGrid& grid = *venster.List;
    // A row is one line higher than its text, at 18 pixels a line: three lines give 4 * 18 = 72
    // and one line gives 36. The line break at the end of the first text adds no line.
    EXPECT_EQ(grid.rijhoogte(0), 4 * 18);
    EXPECT_EQ(grid.rijhoogte(1), 4 * 18);
    EXPECT_EQ(grid.rijhoogte(3), 2 * 18);
    // The first line, the person's name, is bold and the last line break is dropped. The row
    // without persons is shown plain, with its angle brackets escaped.
    EXPECT_EQ(venster.ListGetDisplText(0), u"<b>Jan</b><br />Geslacht niet bekend<br />X"_s);
    EXPECT_EQ(venster.ListGetDisplText(3), u"&lt;regel&gt;"_s);
    EXPECT_EQ(venster.Paneel1->text(), u"Bevindingen: 4"_s);

    // With one person every line means that person. In a pair the second line names the second
    // person and the others the first. The other person is filled in only for a possible double:
    // row 2 also has two ids, but its text is about a relation code, so it gives 0.
    const struct {
        int rij, regel;
        uint32_t persoon, ander;
    } gevallen[] = {{0, 1, 5, 0}, {1, 0, 7, 9}, {1, 1, 9, 7}, {1, 2, 7, 9}, {2, 1, 4, 0}};
    for (const auto& g : gevallen) {
        // This call also sets AnderePersoon, so that field is valid only for the point asked last
        // and is checked straight after.
        EXPECT_EQ(venster.PersoonOnderPunt(regelpunt(grid, g.rij, g.regel)), g.persoon) << g.rij << "," << g.regel;
        EXPECT_EQ(venster.AnderePersoon, g.ander) << g.rij << "," << g.regel;
    }
    // Anywhere on a drawn line, its top and bottom pixel rows included, names that line's
    // person, also where a line's lower half lies past a multiple of the row height.
    const auto banden = tekstbanden(grid, 1);
    // Has to stop the test here, because the loop below indexes the bands without a check.
    ASSERT_EQ(banden.size(), 3u);
    const struct {
        int regel;
        uint32_t persoon, ander;
    } paarregels[] = {{0, 7, 9}, {1, 9, 7}, {2, 7, 9}};
    for (const auto& g : paarregels) {
        const auto [boven, onder] = banden[size_t(g.regel)];
        for (const int y : {boven, (boven + onder) / 2, onder}) {
            EXPECT_EQ(venster.PersoonOnderPunt(QPoint(30, y)), g.persoon) << "line " << g.regel << " at y " << y;
            EXPECT_EQ(venster.AnderePersoon, g.ander) << "line " << g.regel << " at y " << y;
        }
    }
    // Choosing a cell from code and pressing two keys must together ask only once to follow a
    // person.
    grid.setFocus();
    grid.setCurrentCell(1, 0);
    Widgettest::toets(&grid, Qt::Key_Down);
    Widgettest::toets(&grid, Qt::Key_PageDown);
    ASSERT_FALSE(haken.gevolgd.empty());
    EXPECT_EQ(haken.gevolgd.size(), 1u);
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"controleresultaten-rijen"_s));

    // The order of the ids counts: the row holds (7, 9), so (9, 7) removes nothing and the next
    // call removes it.
    venster.VerwijderPaar(9, 7);
    EXPECT_EQ(venster.Regels.size(), 4u);
    venster.VerwijderPaar(7, 9);
    EXPECT_EQ(venster.Regels.size(), 3u);
    venster.Leegmaken();
    // An emptied grid keeps one row, so the number of findings must come from Regels and not from
    // the grid.
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(venster.Paneel1->text(), u"Bevindingen: 0"_s) << "an empty list counts no finding";
    venster.close();
}

TEST(TFrmControle, ADoubleClickOnAPairOpensTheEntranceWhoseGeenDubbelenDeclaresThePair)
{
    Controleboom boom;
    Haken haken;
    ScriptGebruikersdiensten diensten;
    QTemporaryDir map;
    // The years differ by one, so the two summaries can be told apart in the picture.
    const uint32_t a = boom.persoon(u"Jansen"_s, u"Piet"_s, Controleboom::M, Controleboom::jaar(1850));
    const uint32_t b = boom.persoon(u"Jansen"_s, u"Piet"_s, Controleboom::M, Controleboom::jaar(1851));
    // Parents and a partner give the summaries more rows and one wider than half the window
    // (the window widens up to the screen's width).
    boom.ouder(b, boom.persoon(u"Jansen"_s, u"Hendrik"_s, Controleboom::M, Controleboom::jaar(1820)));
    boom.ouder(b, boom.persoon(u"Dekker"_s, u"Marie"_s, Controleboom::V, Controleboom::jaar(1822)));
    boom.trouw(a, boom.persoon(u"Broekhuizen"_s, u"Wilhelmina"_s, Controleboom::V, Controleboom::jaar(1852)),
               Controleboom::jaar(1875));
    QWidget eigenaar;
    TFrmControle* venster = TFrmControle::VoorControlerun(&eigenaar);
    venster->Layoutbestand = map.filePath(u"indeling.iniprogram"_s);
    // The same pair is added in both orders, as (a, b) and (b, a), to see that declaring it once
    // removes both rows.
    venster->Toevoegen({int32_t(a), int32_t(b), 0, boom.naam(a) + u"\r\n"_s + boom.naam(b) + u"\r\nPersonen mogelijk gelijk."_s});
    venster->Toevoegen({int32_t(b), int32_t(a), 0, boom.naam(b) + u"\r\n"_s + boom.naam(a) + u"\r\nPersonen mogelijk gelijk."_s});
    venster->RijenBijwerken();
    venster->show();
    // Opened before the pair is declared, so it has to pick up the new pair while it is open.
    TFrmUitsluitenDubbelen* paren = TFrmUitsluitenDubbelen::Openen(&eigenaar);
    paren->Layoutbestand = venster->Layoutbestand;
    EXPECT_EQ(paren->Paren.size(), 0u);

    bool naarSamenvoegenUit = false;
    bool gezien = false;
    // The click below does not return until the entrance is closed, so the work inside it is
    // queued first and runs from the entrance's own event loop. ButtonGeenDubbelenClick at the end
    // is what lets the click return.
    QTimer::singleShot(0, venster, [&] {
        TFrmSamenvoegIngang* ingang = venster->Ingang();
        ASSERT_NE(ingang, nullptr);
        gezien = ingang->isVisible();
        EXPECT_EQ(ingang->persoon1Id, b);   // the second line names the one to keep
        EXPECT_EQ(ingang->persoon2Id, a);
        naarSamenvoegenUit = !ingang->ButtonNaarSamenvoegen->isEnabled();
        EXPECT_FALSE(ingang->samenvatting1->regels.empty());
        // Every row of both summaries in sight, above the buttons and within its half.
        for (const TCmpSamenvatting* s : {ingang->samenvatting1, ingang->samenvatting2}) {
            // Room for every row: ten rows of 18 pixels need a height of at least 180.
            EXPECT_GE(s->PaintBox->height(), int(s->regels.size()) * s->regelHoogte) << s->regels.size();
            const int scherm = ingang->screen()->availableGeometry().width();
            // As wide as the longest row needs, but no more is asked than half the screen less 10:
            // on a screen of 1000 pixels the limit is 490.
            EXPECT_GE(s->PaintBox->width(),
                      std::min(NsSamenvatting::Breedte(s->regels, s->regelHoogte, s->PaintBox->logicalDpiY()), scherm / 2 - 10));
        }
        EXPECT_TRUE(BewaarSchermafdruk(*ingang, u"samenvoegingang"_s));
        // Swaps the two persons, so the pair is declared in the order opposite to the one it was
        // opened with. That must make no difference to what is removed and linked.
        ingang->ButtonVerwisselenClick();
        EXPECT_EQ(ingang->persoon1Id, a);
        ingang->ButtonGeenDubbelenClick();
    });
    venster->ListKlikOp(regelpunt(*venster->List, 0, 1));
    EXPECT_TRUE(gezien);
    EXPECT_TRUE(naarSamenvoegenUit);
    ASSERT_FALSE(haken.getoond.empty());
    // The click also shows the person it was on, before any other.
    EXPECT_EQ(haken.getoond.front(), b);
    EXPECT_TRUE(venster->Regels.empty());
    // Searched from both sides, because the link must be found whichever person one starts from. A
    // Persoon1Id of 0 means that no link was found.
    EXPECT_NE(boom.db().doorloopKoppelingen(a, b, NsKoppelingrollen::GeenDubbel).Persoon1Id, 0u);
    EXPECT_NE(boom.db().doorloopKoppelingen(b, a, NsKoppelingrollen::GeenDubbel).Persoon1Id, 0u);
    ASSERT_EQ(paren->Paren.size(), 1u);
    // One entry for the pair, with the lower id first, whatever the order in the entrance.
    EXPECT_EQ(paren->Paren[0].Id1, std::min(a, b));
    EXPECT_TRUE(BewaarSchermafdruk(*paren, u"uitgesloten-dubbelen"_s));

    // A pair whose other person is gone is still removed, by the ids of its link.
    ASSERT_TRUE(boom.db().voegKoppelingToe(Databasetest::koppeling(a, 99999, NsKoppelingrollen::GeenDubbel), false, true, true));
    paren->Ververs();
    ASSERT_EQ(paren->Paren.size(), 2u);
    // No name can be found for this person, so the text starts with the id. The new pair may come
    // in either of the two places, hence the two tries.
    EXPECT_TRUE(paren->GridGetDisplText(1, 2).startsWith(u"Id 99999; "_s) || paren->GridGetDisplText(1, 1).startsWith(u"Id 99999; "_s));
    // Both pairs are selected and removed in one go, the one with the missing person included.
    paren->Grid->selectAll();
    paren->MitVerwijderUitLijstClick();
    EXPECT_TRUE(paren->Paren.empty());
    // The grid keeps two rows when there are no pairs, so Paren tells whether the list is empty,
    // not the row count.
    EXPECT_EQ(paren->Grid->rowCount(), 2);
    paren->hide();
    venster->close();
}

TEST(TFrmControle, F1InTheCheckWindowsAsksForTheHelpOnce)
{
    Controleboom boom;
    Haken haken;
    ScriptGebruikersdiensten diensten;
    QTemporaryDir map;
    // A help folder that is missing answers every request with a message, so each one counts.
    ClsKestrumHelp::Instance().ZetHelpmap(map.filePath(u"ontbreekt.help"_s));
    QWidget eigenaar;
    TFrmControle* venster = TFrmControle::VoorControlerun(&eigenaar);
    venster->Layoutbestand = map.filePath(u"indeling.iniprogram"_s);
    TFrmUitsluitenDubbelen* paren = TFrmUitsluitenDubbelen::Openen(&eigenaar);
    paren->Layoutbestand = venster->Layoutbestand;
    TDlgWizardControle wizard(nullptr);
    wizard.Layoutbestand = venster->Layoutbestand;
    wizard.LeesControleInstellingen();
    const std::pair<const char*, QWidget*> vensters[] = {{"controle", venster}, {"uitsluiten", paren}, {"wizard", &wizard}};
    for (const auto& [naam, w] : vensters) {
        SCOPED_TRACE(naam);
        w->show();
        // The messages of all three windows pile up in one list, so only the growth since this
        // point is counted.
        const qsizetype voor = diensten.meldingen().size();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(w, &f1);
        // Exactly one: a key press handled by both the window and its base would give two
        // messages, and one not handled at all would give none.
        EXPECT_EQ(diensten.meldingen().size() - voor, 1);
        w->hide();
    }
    ClsKestrumHelp::Instance().ZetHelpmap(QString());
    ClsKestrumHelp::Beeindig();
    venster->close();
}
