// What the user typed in any window is taken in by the one step before every command, and the
// field then shows what the tree holds.
#include "app/Hoofdvenstertesthulp.h"

#include "Schermafdruk.h"
#include "database/ClsDatabase.h"
#include "settings/Nseigenschappen.h"
#include "ui/base/TDlgVraag.h"
#include "ui/base/Vensterinformatie.h"
#include "ui/kinship/TFrmVerwantschap.h"
#include "ui/lists/TCmpMateriaallijst.h"
#include "ui/media/TFrmAantekening.h"
#include "ui/media/TFrmMateriaal.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

QString veld(TFrmPersoon& venster, const QString& naam)
{
    return venster.HuidigePersoon()->ZetTekstveld(false, naam, QString());
}

// Answers every question and message window as it shows, Ja or Nee (a message its OK), and
// keeps their texts: a question asked twice for one value is here twice, also when the
// second shows over the first.
class Beantwoorder {
public:
    explicit Beantwoorder(bool ja)
    {
        m_klok.setInterval(5);
        QObject::connect(&m_klok, &QTimer::timeout, [this, ja] {
            auto* vraag = qobject_cast<TDlgVraag*>(QApplication::activeModalWidget());
            if (vraag == nullptr || !vraag->isVisible())
                return;
            teksten.append(vraag->tekst());
            (ja && vraag->butYes->isVisible() ? vraag->butYes : vraag->butNo)->click();
        });
        m_klok.start();
    }
    QStringList teksten;

private:
    QTimer m_klok;
};

TFrmAantekening* OpenAantekeningen(TFrmPersoon& venster)
{
    voerUit(venster, ActieId::ActTonenAantekeningen);
    const auto gevonden = VensterRegister.zoekRecord(TFrmAantekening::Vensterlijstsoort);
    auto* notities = gevonden ? qobject_cast<TFrmAantekening*>(gevonden->venster) : nullptr;
    if (notities != nullptr && !QTest::qWaitForWindowActive(notities))
        return nullptr;
    return notities;
}

QTreeWidgetItem* ZoekNotitie(const TFrmAantekening& notities, const QString& titel)
{
    const QList<QTreeWidgetItem*> gevonden = notities.tlList->findItems(titel, Qt::MatchExactly | Qt::MatchRecursive);
    return gevonden.isEmpty() ? nullptr : gevonden.first();
}

} // namespace

// A new note's title still in its editor, then a text just typed with nothing else changed:
// each time the save key in the notes window is offered and saves it, taken in before the
// save begins, and the tree opened again holds both.
TEST(VeldInnemen, TheSaveKeyInTheNotesWindowSavesATitleStillInItsEditorAndATextJustTyped)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    const QString titel = u"Bezoek archief"_s;
    const QString tekst = u"Doopboek Zwolle 1822 ingezien."_s;
    {
        Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
        ASSERT_TRUE(programma.toon());
        TFrmPersoon& venster = programma.venster();
        ClsDatabase& db = *Nskestrum::OpenDatabase;
        if (db.isGewijzigd()) {
            ASSERT_TRUE(venster.WijzigingenBewaard());
        }
        venster.BijwerkenMenusEnKnoppen();
        QAction* opslaan = venster.Actie(ActieId::ActBestandOpslaan);
        TFrmAantekening* notities = OpenAantekeningen(venster);
        ASSERT_NE(notities, nullptr);

        notities->ButTekstToevoegen->click();
        QApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the new note's title is in its editor";
        QTreeWidgetItem* notitie = notities->tlList->currentItem();
        ASSERT_NE(notitie, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, titel);
        EXPECT_TRUE(opslaan->isEnabled());
        {
            QString titelBijOpslaan;
            const Opslagbegin begin(venster, [&] { titelBijOpslaan = notitie->data(0, Qt::UserRole + 1).toString(); });
            DrukOpslaantoets(editor);
            EXPECT_EQ(begin.aantal, 1);
            EXPECT_EQ(titelBijOpslaan, titel) << "the title is taken in before the save begins";
        }
        EXPECT_FALSE(db.isGewijzigd());
        EXPECT_EQ(notitie->text(0), titel);

        // The save's window leaves no window active offscreen.
        notities->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(notities));
        notities->Memo1->setFocus();
        QApplication::processEvents();
        ASSERT_FALSE(opslaan->isEnabled()) << "nothing to save yet";
        QTest::keyClicks(notities->Memo1, tekst);
        EXPECT_TRUE(opslaan->isEnabled()) << "the note's text holds a change";
        EXPECT_TRUE(BewaarSchermafdruk(*notities, u"aantekeningen-voor-opslaan"_s));
        {
            QString tekstBijOpslaan;
            const Opslagbegin begin(venster, [&] {
                tekstBijOpslaan = db.aantekeningen.geefTekst(notitie->data(0, Qt::UserRole).toUInt());
            });
            DrukOpslaantoets(notities->Memo1);
            EXPECT_EQ(begin.aantal, 1);
            EXPECT_EQ(tekstBijOpslaan, tekst) << "the text is taken in before the save begins";
        }
        EXPECT_FALSE(db.isGewijzigd());
        EXPECT_FALSE(opslaan->isEnabled());
        EXPECT_EQ(notities->Memo1->toPlainText(), tekst);
    }
    Programma opnieuw({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    ASSERT_TRUE(opnieuw.toon());
    TFrmAantekening* notities = OpenAantekeningen(opnieuw.venster());
    ASSERT_NE(notities, nullptr);
    QTreeWidgetItem* notitie = ZoekNotitie(*notities, titel);
    ASSERT_NE(notitie, nullptr) << "the title is in the tree file";
    notities->tlList->setCurrentItem(notitie);
    EXPECT_EQ(notities->Memo1->toPlainText(), tekst);
    EXPECT_EQ(ZoekNotitie(*notities, u"<Nieuwe aantekening>"_s), nullptr);
    EXPECT_TRUE(BewaarSchermafdruk(*notities, u"aantekeningen-opnieuw-geopend"_s));
}

// The media window's description typed and the save key pressed in it at once.
TEST(VeldInnemen, TheSaveKeyInTheMediaWindowSavesTheDescriptionJustTyped)
{
    const Boommap map;
    ASSERT_TRUE(map.SchrijfGed("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Jan /Vos/\n1 OBJE\n2 FILE akte.jpg\n0 TRLR\n"));
    ASSERT_TRUE(MaakStamboom(map));
    const QString omschrijving = u"Akte van geboorte, Zwolle"_s;
    {
        Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
        ASSERT_TRUE(programma.toon());
        TFrmPersoon& venster = programma.venster();
        ClsDatabase& db = *Nskestrum::OpenDatabase;
        if (db.isGewijzigd()) {
            ASSERT_TRUE(venster.WijzigingenBewaard());
        }
        venster.BijwerkenMenusEnKnoppen();
        QAction* opslaan = venster.Actie(ActieId::ActBestandOpslaan);
        voerUit(venster, ActieId::ActTonenMateriaal);
        TFrmMateriaal* media = TFrmMateriaal::Instantie();
        ASSERT_NE(media, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(media));
        ASSERT_NE(media->materiaal.Id, 0u) << "the person's file is shown";

        media->Omschrijving->setFocus();
        QApplication::processEvents();
        ASSERT_FALSE(opslaan->isEnabled()) << "nothing to save yet";
        QTest::keyClicks(media->Omschrijving, omschrijving);
        EXPECT_TRUE(opslaan->isEnabled()) << "the description holds a change";
        EXPECT_TRUE(BewaarSchermafdruk(*media, u"materiaal-voor-opslaan"_s));
        QString bijOpslaan;
        const Opslagbegin begin(venster, [&] { bijOpslaan = db.materiaalteksten.geefTekst(media->materiaal.OmschrijvingId); });
        DrukOpslaantoets(media->Omschrijving);
        EXPECT_EQ(begin.aantal, 1);
        EXPECT_EQ(bijOpslaan, omschrijving) << "the description is taken in before the save begins";
        EXPECT_FALSE(db.isGewijzigd());
    }
    Programma opnieuw({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    ASSERT_TRUE(opnieuw.toon());
    voerUit(opnieuw.venster(), ActieId::ActTonenMateriaal);
    TFrmMateriaal* media = TFrmMateriaal::Instantie();
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(media->Omschrijving->toPlainText(), omschrijving);
}

// A date taken in by the save key or by Tab: the field then shows what the tree holds (the old
// date after a refusal, a date as it was read), and each value is asked about or refused once.
TEST(VeldInnemen, ADateTakenInBySaveKeyOrTabShowsWhatTheTreeHoldsAndIsAskedAboutOnce)
{
    struct Geval {
        const char16_t* getypt;
        bool ja;                  // the answer to a question
        const char16_t* bewaard;  // what the tree then holds; null: what it held before
        int vensters;             // questions and messages shown
    };
    const Geval gevallen[] = {
        {u"xyz", true, nullptr, 1},
        // A year of one or two digits beside a day or month is asked about; Nee keeps the old date.
        {u"12-1", false, nullptr, 1},
        {u"12-1", true, u"?-12-1", 1},
        {u"3-4-17", false, nullptr, 1},
        {u"030417", false, nullptr, 1},
        {u"3-4-1917", true, u"03-04-1917", 0},
        {u"32-13-17x", true, u"", 1},   // "": a date other than the typed and the old one
        {u"32-13-17x", false, nullptr, 1},
    };
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    // The messages of a start from the command line are shown from now on, as once the
    // program's window shows.
    venster.NaTonen();
    QLineEdit* datum = venster._BIRTDATE;
    for (const bool metOpslaantoets : {true, false}) {
        for (const Geval& geval : gevallen) {
            const QString getypt = QString::fromUtf16(geval.getypt);
            SCOPED_TRACE((getypt + (metOpslaantoets ? u" Ctrl+S"_s : u" Tab"_s) + (geval.ja ? u" Ja"_s : u" Nee"_s)).toStdString());
            // A date of its own before each case, so that every case changes it. A question
            // or the save's window leaves no window active offscreen: the window is activated.
            ASSERT_TRUE(programma.toon());
            venster.PageMain->setFocus();
            QApplication::processEvents();
            venster.HuidigePersoon()->WijzigTekstveld(u"_BIRTDATE"_s, u"02-10-1822"_s);
            venster.VensterVerversen(true, 1, true);
            const QString oud = veld(venster, u"_BIRTDATE"_s);
            ASSERT_EQ(datum->text(), oud);
            datum->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), datum);
            datum->selectAll();
            QTest::keyClicks(datum, getypt);
            {
                const Beantwoorder beantwoorder(geval.ja);
                if (metOpslaantoets) {
                    DrukOpslaantoets(datum);
                } else {
                    QTest::keyClick(datum, Qt::Key_Tab);
                    QApplication::processEvents();
                }
                EXPECT_EQ(beantwoorder.teksten.size(), geval.vensters) << beantwoorder.teksten.join(u" | "_s).toStdString();
            }
            const QString bewaard = veld(venster, u"_BIRTDATE"_s);
            if (geval.bewaard == nullptr) {
                EXPECT_EQ(bewaard, oud);
            } else if (*geval.bewaard == 0) {
                EXPECT_TRUE(bewaard != oud && bewaard != getypt) << bewaard.toStdString();
            } else {
                EXPECT_EQ(bewaard, QString::fromUtf16(geval.bewaard));
            }
            EXPECT_EQ(datum->text(), bewaard) << "the field shows what the tree holds";
            if (metOpslaantoets) {
                EXPECT_FALSE(Nskestrum::OpenDatabase->isGewijzigd());
            }
        }
    }
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"hoofdvenster-datum-ingenomen"_s));
}

namespace {

// F2 in the notes window's tree is the tree's rename key, as in every tree view: the note's
// title opens in its editor there, and the main window stays at its person (F2 there goes to
// the father).
TEST(VeldInnemen, F2InTheNotesWindowRenamesTheNoteThereAndTheMainWindowStaysAtItsPerson)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    ASSERT_NE(Nskestrum::OpenDatabase->vader(3), 0u) << "the person has a father to go to";
    TFrmAantekening* notities = OpenAantekeningen(venster);
    ASSERT_NE(notities, nullptr);
    notities->ButTekstToevoegen->click();
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, u"Archief"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    QTreeWidgetItem* notitie = ZoekNotitie(*notities, u"Archief"_s);
    ASSERT_NE(notitie, nullptr);
    notities->tlList->setFocus();
    notities->tlList->setCurrentItem(notitie);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), notities->tlList);

    QTest::keyClick(notities->tlList, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(programma.persoon(), 3) << "the main window did not go to the father";
    auto* hernoemen = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(hernoemen, nullptr) << "the note's title is in its editor";
    EXPECT_EQ(hernoemen->text(), u"Archief"_s);
    EXPECT_TRUE(notities->tlList->isAncestorOf(hernoemen));
    QTest::keyClick(hernoemen, Qt::Key_End);
    QTest::keyClicks(hernoemen, u" Zwolle"_s);
    EXPECT_TRUE(BewaarSchermafdruk(*notities, u"aantekeningen-f2-hernoemen"_s));
    QTest::keyClick(hernoemen, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(notitie->text(0), u"Archief Zwolle"_s);

    // Outside a tree view F2 is still the main window's key for the father.
    venster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&venster));
    venster.PageMain->setFocus();
    QTest::keyClick(venster.PageMain, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(uint32_t(programma.persoon()), Nskestrum::OpenDatabase->vader(3));
}

// The kinship window's generations typed and saved with the save key in that window are the
// tree's after the next start.
TEST(VeldInnemen, TheKinshipWindowsGenerationsTypedAndSavedWithTheSaveKeyAreThereAfterTheNextStart)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    const auto kinshipvenster = [] {
        const auto gevonden = VensterRegister.zoekRecord(TFrmVerwantschap::Vensterlijstsoort);
        return gevonden ? qobject_cast<TFrmVerwantschap*>(gevonden->venster) : nullptr;
    };
    {
        Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
        ASSERT_TRUE(programma.toon());
        TFrmPersoon& venster = programma.venster();
        ClsDatabase& db = *Nskestrum::OpenDatabase;
        if (db.isGewijzigd()) {
            ASSERT_TRUE(venster.WijzigingenBewaard());
        }
        venster.BijwerkenMenusEnKnoppen();
        voerUit(venster, ActieId::ActTonenVerwantschap);
        TFrmVerwantschap* v = kinshipvenster();
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(v));
        ASSERT_NE(v->edtGeneraties->text(), u"7"_s);
        v->edtGeneraties->setFocus();
        v->edtGeneraties->selectAll();
        QTest::keyClicks(v->edtGeneraties, u"7"_s);
        EXPECT_TRUE(venster.Actie(ActieId::ActBestandOpslaan)->isEnabled()) << "the generations hold a change";
        EXPECT_TRUE(BewaarSchermafdruk(*v, u"verwantschap-generaties-voor-opslaan"_s));
        DrukOpslaantoets(v->edtGeneraties);
        EXPECT_FALSE(db.isGewijzigd());
        EXPECT_EQ(Nseigenschappen::MaxRelationScreen, 7);
    }
    Nseigenschappen::MaxRelationScreen = 3;
    Programma opnieuw({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
    ASSERT_TRUE(opnieuw.toon());
    voerUit(opnieuw.venster(), ActieId::ActTonenVerwantschap);
    TFrmVerwantschap* v = kinshipvenster();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->edtGeneraties->text(), u"7"_s);
    EXPECT_TRUE(BewaarSchermafdruk(*v, u"verwantschap-generaties-opnieuw"_s));
}

} // namespace
