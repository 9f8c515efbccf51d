// What a new user meets first: a start from a tree file that goes on as the user's own
// session, a typed date, and a save that fails.

#include "app/Hoofdvenstertesthulp.h"

#include "Schermafdruk.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "database/Stamboombestanden.h"
#include "dates/ClsDatum.h"
#include "platform/FoutBestandsdiensten.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

// Reads what the person holds, not what the edit shows. The tests compare the two, since a field
// can show a text that never reached the person.
QString opgeslagen(TFrmPersoon& venster, const QString& naam)
{
    return venster.HuidigePersoon()->ZetTekstveld(false, naam, QString());
}

// Types as a user does, with key events. The old text is selected first so that the new text
// replaces it, and an empty text needs the Delete key because keyClicks with nothing to type would
// leave the field as it was. The Tab at the end moves the focus away, which is what makes a line
// edit finish its editing; without it the new text would only stand in the field.
void typIn(QLineEdit* edit, const QString& tekst)
{
    edit->setFocus();
    QApplication::processEvents();
    edit->selectAll();
    if (tekst.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, tekst);
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
}

// Gathers the texts of the messages only; questions are kept apart in vragen().
QStringList teksten(const ScriptGebruikersdiensten& script)
{
    QStringList uit;
    for (const ScriptGebruikersdiensten::Melding& m : script.meldingen())
        uit << m.tekst;
    return uit;
}

TEST(EersteGebruik, AStartFromATreeFileShowsWhatItsOpenHeldBackOnceTheWindowShowsAndEveryMessageAfter)
{
    const Boommap map;
    {
        // Each program lives in a block of its own, because the open tree and the Silent flag are
        // global: the first program must be gone before the next one starts.
        Programma programma({u"stamboom="_s + map.Ged()});
        ASSERT_TRUE(programma.gestart);
        EXPECT_TRUE(Nskestrum::Silent);
        // The import is the user's last tree, as after the import window.
        EXPECT_EQ(Nsprogrammasettings::Main.Recent, map.Kstf());
        // Made only after the start, so the summary found below cannot have been given during the
        // start itself: it was held back until the window showed.
        ScriptGebruikersdiensten script;
        ASSERT_TRUE(programma.toon());
        programma.venster().NaTonen();
        EXPECT_FALSE(Nskestrum::Silent);
        // Runs the event loop for a moment, so that messages left for it get their turn before
        // they are counted.
        QTest::qWait(20);
        // The summary the import window gives, in a window of its own.
        ASSERT_EQ(script.meldingen().size(), 1) << teksten(script).join(u'\n').toStdString();
        EXPECT_EQ(script.meldingen()[0].soort, Meldingsoort::Informatie);
        const QString samenvatting = script.meldingen()[0].tekst;
        EXPECT_TRUE(samenvatting.contains(u"GEDCOM-import gereed"_s)) << samenvatting.toStdString();
        EXPECT_TRUE(samenvatting.contains(u"Personen: 3"_s)) << samenvatting.toStdString();
        EXPECT_TRUE(samenvatting.contains(u"Families: 2"_s)) << samenvatting.toStdString();
        EXPECT_TRUE(samenvatting.contains(u"Fouten en waarschuwingen: "_s)) << samenvatting.toStdString();
        // From now on every message shows.
        ShowError(u"Na het tonen"_s);
        // Two now: the import summary from before and the error just shown.
        EXPECT_EQ(script.meldingen().size(), 2);
    }
    {
        // A refused open: said once the window shows; nothing else opens, not even the last tree.
        Programma programma({u"stamboom="_s + map.Map() + u"/weg.ged"_s});
        ASSERT_TRUE(programma.gestart);
        EXPECT_EQ(Nskestrum::OpenDatabase, nullptr);
        ScriptGebruikersdiensten script;
        ASSERT_TRUE(programma.toon());
        programma.venster().NaTonen();
        QTest::qWait(20);
        ASSERT_EQ(script.meldingen().size(), 1);
        EXPECT_EQ(script.meldingen()[0].soort, Meldingsoort::Fout);
        EXPECT_TRUE(script.meldingen()[0].tekst.contains(u"weg.ged"_s)) << script.meldingen()[0].tekst.toStdString();
        // The refused open must not leave a new tree beside the missing GEDCOM file either.
        EXPECT_FALSE(QFileInfo::exists(map.Map() + u"/weg.kstf"_s));
    }
    {
        // A report run says nothing, also after the window would have shown.
        ScriptGebruikersdiensten script;
        // Here the script is already in place before the program starts, so that a message given
        // during the start would be counted too.
        Programma programma({u"stamboom="_s + map.Map() + u"/weg.kstf"_s, u"rapport=Kwartierstaat.ksj"_s});
        EXPECT_FALSE(programma.start().MoetLopen());
        EXPECT_NE(programma.start().Afsluitcode(), 0);
        programma.venster().NaTonen();
        QTest::qWait(20);
        EXPECT_TRUE(Nskestrum::Silent);
        EXPECT_TRUE(script.meldingen().isEmpty()) << teksten(script).join(u'\n').toStdString();
    }
}

TEST(EersteGebruik, ACommandLineImportIntoAFolderThatRefusesWritingSaysSoAndLeavesNoTree)
{
    const Boommap map;
    FoutBestandsdiensten fouten;
    // The failing file services stand in for the usual ones as long as this object lives. It is
    // declared after fouten and before the program, so the program is destroyed first and fouten
    // last.
    const TijdelijkeBestandsdiensten actief(fouten);
    // The folder takes no new folder: the new tree cannot be made.
    fouten.faalBij(FoutBestandsdiensten::Stap::MaakMap, 1, EACCES, true);
    Programma programma({u"stamboom="_s + map.Ged()});
    ASSERT_TRUE(programma.gestart);
    EXPECT_EQ(Nskestrum::OpenDatabase, nullptr);
    ScriptGebruikersdiensten script;
    ASSERT_TRUE(programma.toon());
    programma.venster().NaTonen();
    QTest::qWait(20);
    // Ends the failures before the results are looked at and the program is taken down.
    fouten.herstel();
    ASSERT_GE(script.meldingen().size(), 1);
    EXPECT_EQ(script.meldingen()[0].soort, Meldingsoort::Fout);
    EXPECT_FALSE(QFileInfo::exists(map.Kstf()));
    // Neither the tree file nor its work folder may remain, since a half-made tree would look like
    // a real one at a later open.
    EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(map.Kstf())));
}

TEST(EersteGebruik, ATypedDateIsStoredWholeAskedAboutWhenReadInPartWithNeeAsDefaultAndNeverLostWithoutAWord)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    ScriptGebruikersdiensten script;
    venster.NaTonen();
    QTest::qWait(20);
    // Gives the field a known date to start from. The assert on 1862 shows that typing reaches the
    // person at all, without which the rows below would prove nothing.
    typIn(venster._BIRTDATE, u"01-02-1862"_s);
    const QString oud = opgeslagen(venster, u"_BIRTDATE"_s);
    ASSERT_TRUE(oud.contains(u"1862")) << oud.toStdString();

    // Makes the expected text with ClsDatum itself, so the table does not depend on how a date is
    // written out. It checks what the window does with a reading, not whether the reading is
    // right.
    const auto gelezen = [](const QString& tekst) {
        ClsDatum datum;
        datum.UitTekst(tekst, true);
        return datum.AlsTekst();
    };
    // One typed text with its expected outcome. The rows build on each other, so their order
    // matters: each starts with the date the row before it left. "1700/01" answered with Nee
    // leaves 12-05-1700 standing; the same text answered with Ja replaces it, and the "abc" after
    // that must leave the 1700/01 reading untouched.
    struct Geval {
        QString getypt;
        int antwoord;           // to the question; 0: its default button (Enter)
        QString veld;           // what the field shows after
        QString opgeslagen;     // what the person holds after
        QString melding;        // the question or message; empty: none
    };
    const QList<Geval> gevallen = {
        {u"12 mei 1700"_s, 0, gelezen(u"12-05-1700"_s), gelezen(u"12-05-1700"_s), QString()},
        {u"1700/01"_s, Antwoord::Nee, gelezen(u"12-05-1700"_s), gelezen(u"12-05-1700"_s),
         u"De datum '1700/01' is gelezen als "_s + gelezen(u"1700/01"_s) + u"; klopt dat?"_s},
        {u"1800-1810"_s, 0, gelezen(u"12-05-1700"_s), gelezen(u"12-05-1700"_s),
         u"De datum '1800-1810' is gelezen als "_s + gelezen(u"1800-1810"_s) + u"; klopt dat?"_s},
        {u"1700/01"_s, Antwoord::Ja, gelezen(u"1700/01"_s), gelezen(u"1700/01"_s),
         u"De datum '1700/01' is gelezen als "_s + gelezen(u"1700/01"_s) + u"; klopt dat?"_s},
        {u"abc"_s, 0, gelezen(u"1700/01"_s), gelezen(u"1700/01"_s),
         u"De datum 'abc' kan niet gelezen worden; de datum die er stond is niet gewijzigd."_s},
        {u"na 3 jun 1705"_s, 0, gelezen(u"na 3-6-1705"_s), gelezen(u"na 3-6-1705"_s), QString()},
        {QString(), 0, QString(), QString(), QString()},
        // No date stood: the message does not speak of one.
        {u"abc"_s, 0, QString(), QString(), u"De datum 'abc' kan niet gelezen worden; er is geen datum opgeslagen."_s},
    };
    for (const Geval& geval : gevallen) {
        // The script keeps everything said since it was made, so the counts from before the typing
        // mark where this row's own questions and messages begin.
        const qsizetype vragen = script.vragen().size();
        const qsizetype meldingen = script.meldingen().size();
        // The answer must be waiting before the typing, because the question comes while typIn is
        // still running.
        if (geval.antwoord != 0)
            script.antwoord(geval.antwoord);
        typIn(venster._BIRTDATE, geval.getypt);
        const std::string naam = geval.getypt.toStdString();
        EXPECT_EQ(venster._BIRTDATE->text(), geval.veld) << naam;
        EXPECT_EQ(opgeslagen(venster, u"_BIRTDATE"_s), geval.opgeslagen) << naam;
        QStringList gezegd;
        for (qsizetype i = vragen; i < script.vragen().size(); ++i)
            gezegd << script.vragen()[i].tekst;
        for (qsizetype i = meldingen; i < script.meldingen().size(); ++i)
            gezegd << script.meldingen()[i].tekst;
        // Compares whole lists, so a second message fails the row, and so does any message where
        // none is expected.
        EXPECT_EQ(gezegd, geval.melding.isEmpty() ? QStringList() : QStringList{geval.melding}) << naam;
    }
    // Every question about a reading has "Nee" as its default button: it keeps the date.
    ASSERT_FALSE(script.vragen().isEmpty());
    for (const ClsVraag& vraag : script.vragen())
        EXPECT_TRUE(vraag.neeStandaard) << vraag.tekst.toStdString();
    // The typed dates were never saved; marking the tree as unchanged leaves nothing to ask about
    // when the program ends.
    Nskestrum::OpenDatabase->zetGewijzigd(0);
}

TEST(EersteGebruik, ASaveThatFailsKeepsTheChangesAsideAndTheNextOpenOffersThem)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    {
        Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
        ASSERT_TRUE(programma.toon());
        TFrmPersoon& venster = programma.venster();
        ScriptGebruikersdiensten script;
        venster.NaTonen();
        QTest::qWait(20);
        typIn(venster._NAMEFIRS, u"Jozef"_s);
        // Without a change the close would have nothing to save, and the answers queued below
        // would go to the wrong questions or to none.
        ASSERT_TRUE(Nskestrum::OpenDatabase->isGewijzigd());

        FoutBestandsdiensten fouten;
        const TijdelijkeBestandsdiensten actief(fouten);
        // Writing fails with "no space left" only from here on, after the tree was opened and the
        // name changed, so that it is the save at closing that meets the error.
        fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, 1, ENOSPC, true);
        // The answers are used in the order in which they are queued, so these three lines must
        // follow the order of the questions.
        script.antwoord(Antwoord::Ja);   // Wijzigingen opslaan?
        script.antwoord(Antwoord::Ja);   // ... toch sluiten?
        script.antwoord(Antwoord::Nee);  // Veiligheidskopie maken?
        // The close goes through although the save failed, because the second answer accepts that.
        EXPECT_TRUE(venster.close());
        fouten.herstel();
        const QStringList gezegd = teksten(script);
        // value(0) gives an empty string when no message matches, so a missing message fails the
        // next check instead of reading past the end of the list.
        const QString opzijGezet = gezegd.filter(u"staan in "_s).value(0);
        EXPECT_FALSE(opzijGezet.isEmpty()) << gezegd.join(u'\n').toStdString();
        const QStringList mappen = QDir(map.Map()).entryList({u"*_bewaard_*"_s}, QDir::Dirs);
        ASSERT_EQ(mappen.size(), 1) << QDir(map.Map()).entryList().join(u' ').toStdString();
        EXPECT_TRUE(opzijGezet.contains(mappen[0])) << opzijGezet.toStdString();
        // The work folder is gone while exactly one set-aside folder exists: the changes are kept
        // in one place only.
        EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(map.Kstf())));
    }
    {
        // Opened again from the menu: offered, taken, and the changed name is there.
        Programma programma{QStringList()};
        ASSERT_TRUE(programma.toon());
        ScriptGebruikersdiensten script;
        // Queued before the open, as the offer to go on with the kept changes is made during
        // OpenBestand.
        script.antwoord(Antwoord::Ja);
        ASSERT_TRUE(programma.venster().OpenBestand(map.Kstf(), true));
        ASSERT_GE(script.vragen().size(), 1);
        EXPECT_TRUE(script.vragen()[0].tekst.contains(u"Wilt u met deze wijzigingen verder werken?"_s))
            << script.vragen()[0].tekst.toStdString();
        programma.venster().GaNaarPersoon(3, true, true);
        EXPECT_EQ(programma.venster()._NAMEFIRS->text(), u"Jozef");
        // Once the changes are taken over, the set-aside folder has to disappear, or the next open
        // could offer them again.
        EXPECT_TRUE(QDir(map.Map()).entryList({u"*_bewaard_*"_s}, QDir::Dirs).isEmpty());
        Nskestrum::OpenDatabase->zetGewijzigd(0);
    }
}

TEST(EersteGebruik, AChangeThatOnlyThePersonTableTakesIsAChangeThatTheCloseAsksToSaveAndTheNextOpenShows)
{
    const QString stamford = u"Stamford, Fairfield, Connecticut, United States of America"_s;
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    {
        Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
        ASSERT_TRUE(programma.toon());
        TFrmPersoon& venster = programma.venster();
        ScriptGebruikersdiensten script;
        venster.NaTonen();
        QTest::qWait(20);
        // Large enough a person table for its changes to go to its journal.
        ClsDatabase& db = *Nskestrum::OpenDatabase;
        // With 400 persons added to the 3 of the test tree, the table holds 403. They are saved
        // straight away, so that the tree counts as unchanged before the one change under test.
        for (int i = 0; i < 400; ++i)
            db.voegPersoonToe(Databasetest::maakPersoon(db, 0, u"Vulsel"_s, QString::number(i)), false);
        ASSERT_TRUE(db.bewaarStamboom());
        // A place the list holds already: no text list changes, only the person.
        const uint32_t plaats = db.plaatsen.tekstId(stamford, false);
        // Proves that looking up the place changed nothing, so the mark seen after schrijfPersoon
        // can only come from the person record.
        ASSERT_FALSE(db.isGewijzigd());
        const ClsPersoonRecord oud = db.leesPersoon(1);
        ClsPersoonRecord nieuw = oud;
        nieuw.PlaatsIdGeboorte = int32_t(plaats);
        ASSERT_TRUE(db.schrijfPersoon(oud, nieuw, true));
        EXPECT_TRUE(db.isGewijzigd());
        script.antwoord(Antwoord::Ja);   // Wijzigingen opslaan?
        script.antwoord(Antwoord::Nee);  // Veiligheidskopie maken?
        EXPECT_TRUE(venster.close());
        ASSERT_GE(script.vragen().size(), 1);
        // The question itself is checked, since the close would also succeed if it dropped the
        // change without asking.
        EXPECT_TRUE(script.vragen()[0].tekst.endsWith(u"Wijzigingen opslaan?"_s)) << script.vragen()[0].tekst.toStdString();
    }
    // A fresh program reads the tree from disk after the first one has ended, so the place shown
    // here cannot come from memory.
    Programma opnieuw({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    EXPECT_EQ(opnieuw.venster()._BIRTPLAC->text(), stamford);
}

TEST(EersteGebruik, TheToolbarMarksOfTheShowMenuFollowTheBarsThatShow)
{
    Programma programma{QStringList()};
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    QAction* actie = venster.Actie(ActieId::ActTonenHoofdvensterKnoppenbalkZoek);
    ASSERT_NE(actie, nullptr);
    auto* balk = venster.findChild<QToolBar*>(u"KnoppenbalkZoek"_s);
    ASSERT_NE(balk, nullptr);
    // Compares with isHidden() and not with isVisible(): a bar inside a window that does not show
    // is not visible either, though nobody hid it.
    EXPECT_EQ(actie->isChecked(), !balk->isHidden());
    // Hides the bar directly, past its menu action, so the mark can only be right if it follows
    // the bar. The trigger below tests the other direction.
    balk->hide();
    QApplication::processEvents();
    EXPECT_FALSE(actie->isChecked());
    actie->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(actie->isChecked());
    EXPECT_FALSE(balk->isHidden());
    // The two lists run in step: the action at index i belongs to the bar at index i.
    for (size_t i = 0; i < Knoppenbalkacties.size(); ++i)
        EXPECT_EQ(venster.Actie(Knoppenbalkacties[i])->isChecked(), !venster.Knoppenbalken[i]->isHidden())
            << Actienaam(Knoppenbalkacties[i]).toStdString();
}

TEST(EersteGebruik, QtsOwnDialogsAndButtonsSpeakDutch)
{
    Programma programma{QStringList()};
    ASSERT_TRUE(programma.toon());
    QFileDialog dialoog(&programma.venster(), u"Open stamboom"_s);
    // A native dialog would have no Qt buttons and labels for findChild to find.
    dialoog.setOption(QFileDialog::DontUseNativeDialog);
    dialoog.setFileMode(QFileDialog::ExistingFile);
    dialoog.resize(640, 420);
    dialoog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialoog));
    auto* knoppen = dialoog.findChild<QDialogButtonBox*>();
    ASSERT_NE(knoppen, nullptr);
    ASSERT_NE(knoppen->button(QDialogButtonBox::Cancel), nullptr);
    // The ampersand only marks the shortcut letter, so it is taken out before the comparison.
    EXPECT_EQ(knoppen->button(QDialogButtonBox::Cancel)->text().remove(u'&'), u"Annuleren");
    QStringList labels;
    for (const QLabel* label : dialoog.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(u"Zoeken in:"_s)) << labels.join(u'|').toStdString();
    EXPECT_TRUE(BewaarSchermafdruk(dialoog, u"qt-bestandsvenster-nederlands"_s));
    dialoog.reject();
}

} // namespace
