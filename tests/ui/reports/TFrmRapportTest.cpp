/*
 * Drives the report dialog, the question dialogs a template opens and the preview from the
 * outside, as a user would, with small family trees read from GEDCOM files. The dialogs run their
 * own event loop inside Start and Toon, so a test sets up its timers first; these watch for a
 * state, click, take a picture and close the window, after which the test checks status, log,
 * files and stored answers. The windows take their size from one global font size, which the tests
 * set beforehand. A few tests skip the windows and check the static layout and parsing functions
 * with plain numbers.
 */
#include "Previewtesthulp.h"
#include "Rapporttesthulp.h"
#include "Schermafdruk.h"

#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "templates/ClsSjabloonSetContainer.h"
#include "templates/ClsSjabloonSetDialoogitems.h"
#include "ui/reports/ClsSjabloonDialoogvak.h"
#include "ui/reports/TFrmRapport.h"
#include "ui/reports/TFrmSjabDialog.h"
#include "ui/reports/TFrmSjabTabbladDialoog.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace Rapportvenstertest;

namespace {

// The windows at the program's usual font size; the tests' own settings leave it at 0.
struct GewoneLettergrootte {
    // Filled before the constructor's body runs, so it holds the size from before the change. The
    // destructor puts it back even when a failed ASSERT returns from the test early.
    int vorige = Nsinstellingen::PreferencesMain.FontSize;
    GewoneLettergrootte() { Nsinstellingen::PreferencesMain.FontSize = 10; }
    ~GewoneLettergrootte() { Nsinstellingen::PreferencesMain.FontSize = vorige; }
    // A copy would read the changed size as its own earlier one, and restoring would then depend
    // on which of the two is destroyed last.
    GewoneLettergrootte(const GewoneLettergrootte&) = delete;
    GewoneLettergrootte& operator=(const GewoneLettergrootte&) = delete;
};

// Gives the Id of the first person, in table order, whose first names begin with the text; case
// counts, and a longer name such as "Joel" would also match "Joe". A caller has to check for 0,
// which stands for no match.
uint32_t persoonMetVoornaam(ClsDatabase& db, const QString& voornaam)
{
    for (uint32_t i = 0; i < db.aantalPersonen(); ++i) {
        const ClsPersoonRecord p = db.personen[i];
        if (db.geefTekst(Teksttabel::Voornaam, uint32_t(p.VoornaamId), false).startsWith(voornaam))
            return p.Id;
    }
    return 0;
}

// Runs a template through the report dialog for the person, as a menu does; gives the
// preview the result opened in (none: null) with its page's text.
TFrmPreview* draaiRapport(ClsDatabase& db, uint32_t persoon, const QString& sjabloon, QString& tekst,
                          const QString& schermafdruk = QString())
{
    Previewtest::nieuwePreviews();
    TFrmRapport dialoog(nullptr, QString(), PrivacyModusPerThread::GeenControleLijst);
    if (!schermafdruk.isEmpty()) {
        // The dialog while it runs, caught at its first progress.
        QObject::connect(dialoog.Voortgang, &QProgressBar::valueChanged, &dialoog, [&dialoog, schermafdruk] {
            // Static, so shared by all calls in this process: the 555SAMPLE runs pass the same
            // name, and the first of them to report progress while visible gets the picture. The
            // name goes in before the picture is taken, so that progress arriving meanwhile does
            // not start a second one.
            static QSet<QString> genomen;
            if (!genomen.contains(schermafdruk) && dialoog.isVisible()) {
                genomen.insert(schermafdruk);
                EXPECT_TRUE(BewaarSchermafdruk(dialoog, schermafdruk));
            }
        });
    }
    // A run that does not succeed leaves the dialog waiting for OK: the test closes it.
    QTimer::singleShot(60000, &dialoog, [&dialoog] {
        // The last resort after a minute, in case the run does not end at all. With the dialog as
        // its context object, the shot lapses when the dialog is destroyed earlier.
        if (dialoog.isVisible())
            dialoog.done(-1);
    });
    // Polls every 50 ms for a run that ended in any status but Geslaagd. Without it such a run
    // would sit waiting for a click until the one-minute shot. A successful run is left alone
    // here, as the dialog closes itself then.
    auto* wachter = new QTimer(&dialoog);
    QObject::connect(wachter, &QTimer::timeout, &dialoog, [&dialoog] {
        if (dialoog.IsKlaar() && dialoog.isVisible() && dialoog.Opdracht().Status.load() != RapportParameters::Geslaagd)
            dialoog.done(-1);
    });
    wachter->start(50);
    // Does not return until the dialog has closed, so the two timers above must already be
    // running. The status is read after it, and a failure prints the dialog's log as explanation.
    dialoog.Start({db.leesPersoon(persoon)}, false, false, sjabloon);
    EXPECT_EQ(dialoog.Opdracht().Status.load(), RapportParameters::Geslaagd)
        << sjabloon.toStdString() << ": " << dialoog.Log->toPlainText().toStdString();
    // A missing preview gives null and leaves the caller's text as it was; the caller must test
    // the pointer before it uses either.
    TFrmPreview* preview = Previewtest::nieuwstePreview();
    if (!preview)
        return nullptr;
    // The page loads in its own time, so its text is asked for again until something comes back.
    // If nothing does, the text stays empty and the caller's checks on its contents fail, not this
    // function.
    Previewtest::wachtOp([&] {
        tekst = Previewtest::script(preview->browser()->page(), u"document.body ? document.body.innerText : ''"_s)
                    .toString();
        return !tekst.isEmpty();
    });
    return preview;
}

// Acts on the first visible window of that class as soon as one is shown (polling the
// event loop that a modal window runs).
template <class Venster>
void bijVenster(std::function<void(Venster&)> actie)
{
    // Must be called before the call that opens the modal window, since that call does not return
    // until the window is gone. The timer lives on the heap without a parent, because it outlasts
    // this function; it removes itself once it has found its window.
    auto* klok = new QTimer;
    klok->setInterval(10);
    QObject::connect(klok, &QTimer::timeout, klok, [klok, actie] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<Venster*>(w); v && v->isVisible()) {
                // Stopped before the action: a click or a screenshot in it may run events, and a
                // timer still ticking would then act on the same window again. The deletion is
                // deferred because this very function is being called by the timer.
                klok->stop();
                klok->deleteLater();
                actie(*v);
                // Leaves the loop at once, as the action may have destroyed windows that the list
                // still points to.
                return;
            }
    });
    klok->start();
}

} // namespace

TEST(TFrmRapport, EachSampleTemplateRunsThroughTheReportDialogOnImportedTreesIntoThePreview)
{
    // One row per run: the tree, the template, the beginning of the person's first name and pieces
    // of text the page must contain. The pieces are looked for separately, so their order and the
    // layout around them are free.
    const struct {
        const char* gedcom;
        const char* sjabloon;
        const char* persoon;
        QStringList verwacht;
    } gevallen[] = {
        {"555SAMPLE.GED", "Kwartierstaat", "Joe",
         {u"Kwartierstaat van Joe Williams"_s, u"(generatie 2)"_s, u"Robert Eugene Williams"_s, u"Mary Ann Wilson"_s}},
        {"555SAMPLE.GED", "Parenteel", "Robert",
         {u"Parenteel van Robert Eugene Williams"_s, u"Joe Williams (generatie 2)"_s, u"Mary Ann Wilson"_s}},
        {"REMARR.GED", "Persoonskaart", "Mary",
         {u"Persoonskaart van Mary Encore"_s, u"Peter Sweet"_s, u"Juan Donalds"_s}},
        // The first names, the prefix and the surname, as the main window shows them (not the
        // call name "John").
        {"maximal70.ged", "Parenteel", "Joseph", {u"Parenteel van Joseph de Allen"_s, u"(generatie 2)"_s}},
        {"maximal70.ged", "Kwartierstaat", "Joseph", {u"Kwartierstaat van Joseph de Allen"_s, u"(generatie 1)"_s}},
        {"maximal70.ged", "Persoonskaart", "Joseph", {u"Persoonskaart van"_s, u"Relaties"_s}},
        // A line upward and a generation-numbered descent from another folder of templates.
        {"555SAMPLE.GED", "Stamreeks", "Joe",
         {u"Stamreeks van Joe Williams"_s, u"Generatie 2"_s, u"2. Robert Eugene Williams"_s}},
        {"555SAMPLE.GED", "ZOV-rapporten/Parenteel (ZOV)", "Robert",
         {u"Parenteel van Robert Eugene Williams"_s, u"Generatie II"_s, u"II Joe Williams"_s, u"Mary Ann Wilson"_s}},
    };
    // Stands outside the loop so that one change of size covers all the rows, and the old size
    // returns when the test ends, also through a failed ASSERT.
    const GewoneLettergrootte lettergrootte;
    for (const auto& g : gevallen) {
        const QString label = QString::fromUtf8(g.gedcom) + u' ' + QString::fromUtf8(g.sjabloon);
        // A new tree for each row, so that a row starts without the output or changes of the one
        // before.
        Rapportboom boom(QString::fromUtf8(g.gedcom));
        ASSERT_TRUE(boom.db) << label.toStdString();
        const uint32_t persoon = persoonMetVoornaam(*boom.db, QString::fromUtf8(g.persoon));
        ASSERT_NE(persoon, 0u) << label.toStdString();
        QString tekst;
        const QString sjabloon = QString::fromUtf8(g.sjabloon);
        // Names the picture after tree and template without folder or extension: "555SAMPLE.GED"
        // with "ZOV-rapporten/Parenteel (ZOV)" gives "rapport_555SAMPLE_Parenteel (ZOV)".
        const QString naam = u"rapport_"_s + QFileInfo(QString::fromUtf8(g.gedcom)).baseName() + u'_'
            + QFileInfo(sjabloon).fileName();
        // A name alone lies among the program's reports; a path names its folder.
        const QString pad = sjabloon.contains(u'/')
            ? Bronmap() + u"/templates/Kestrum-sjablonen/"_s + sjabloon + u".ksj"_s
            : Eigensjabloon(sjabloon);
        // The string_view makes this a comparison of the characters; two plain char pointers would
        // be compared by address. Other trees pass an empty name, which switches the picture of
        // the dialog off.
        TFrmPreview* preview = draaiRapport(*boom.db, persoon, pad, tekst,
                                            g.gedcom == std::string_view("555SAMPLE.GED") ? u"rapportdialoog"_s
                                                                                           : QString());
        ASSERT_TRUE(preview) << label.toStdString();
        // With this variable set in the environment, the text of each page is printed, which helps
        // in choosing the expected pieces for a new row.
        if (qEnvironmentVariableIsSet("KESTRUM_TOON_RAPPORT"))
            std::printf("%s\n%s\n", qPrintable(label), qPrintable(tekst));
        for (const QString& deel : g.verwacht)
            EXPECT_TRUE(tekst.contains(deel)) << label.toStdString() << ": " << deel.toStdString() << " in "
                                              << tekst.toStdString();
        // The caption names the report, not its temporary file.
        EXPECT_EQ(preview->windowTitle(), QFileInfo(sjabloon).fileName()) << label.toStdString();
        preview->resize(700, 500);
        EXPECT_TRUE(BewaarSchermafdruk(*preview, naam));
        // Closed and its events handled inside the loop, so that what the closing leaves queued
        // runs while this row's tree still exists.
        preview->close();
        QApplication::processEvents();
    }
}

// Three runs on one output folder, whose order matters: the cancelled run leaves the mark, the
// completed one must find it there and remove it, and the last one ends on a template error.
TEST(TFrmRapport, AnnuleerEndsWithAfgebrokenOnTheWindowAndMarksAHalfMadeFolderIncompleteUntilARunSucceeds)
{
    Rapportboom boom(u"555SAMPLE.GED"_s);
    ASSERT_TRUE(boom.db);
    // The window at the program's usual font size.
    const GewoneLettergrootte lettergrootte;
    // Ends in a slash because file names are simply added to it, here and for the mark and the
    // page below.
    const QString map = boom.uitvoermap() + u"Eigen/"_s;
    const QString merk = map + QString::fromUtf16(TFrmRapport::Onvolledigbestand);
    // Shared by the three templates, so that they write to the same folder and the same page
    // f.html. After the C++ escapes the first command reads _METAPATH("Eigen\","g"), with the
    // backslash inside the quotes.
    const QString kop = u"_METAPATH(\"Eigen\\\",\"g\")\n_FILENAME(\"f\")_FILEMODE(\"html\",\"overwrite\")\n"_s;
    const auto schrijfSjabloon = [&](const QString& naam, const QString& romp) {
        // The file closes when the function returns, which writes out its buffer; the template is
        // therefore complete on disk before a run reads it.
        QFile f(boom.pad(naam));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((kop + romp).toUtf8());
        return f.fileName();
    };
    // Pages without end, until Annuleer.
    const QString eindeloos = schrijfSjabloon(u"eindeloos.ksj"_s, u"_LOOPBEGI\n_WRITBEGI\n<p>regel</p>\n_WRITEND\n_LOOPEND\n"_s);
    {
        TFrmRapport dialoog(nullptr, QString(), PrivacyModusPerThread::GeenControleLijst);
        auto* klok = new QTimer(&dialoog);
        bool geklikt = false;
        QObject::connect(klok, &QTimer::timeout, &dialoog, [&] {
            // Waits until the page exists, so that the cancel falls in a run that has already put
            // something in the folder. Cancelling sooner could leave nothing half made to mark.
            if (!geklikt && QFileInfo::exists(map + u"f.html"_s) && dialoog.Afbreken->text() == u"Annuleer"_s) {
                geklikt = true;
                dialoog.Afbreken->click();
            } else if (geklikt && dialoog.IsKlaar() && dialoog.isVisible()) {
                // Stopped first, because the processEvents calls below would otherwise let this
                // same handler start again halfway through its checks.
                klok->stop();
                EXPECT_TRUE(BewaarSchermafdruk(dialoog, u"rapportdialoog_afgebroken"_s));
                // Folded, the window ends below its buttons with the margin it has above its
                // text, and nothing is clipped; unfolded, the log fills what lies below them.
                const auto onderKnoppen = [&] { return dialoog.height() - dialoog.Afbreken->geometry().bottom() - 1; };
                // The space below the buttons may not be negative, or they would stick out of the
                // window. bottom() is the last row inside a rectangle, hence the extra 1: in a
                // window 135 high, a button with bottom 124 leaves 10 rows.
                EXPECT_GE(onderKnoppen(), 0);
                // The margin above the text is the measure, with 6 pixels of play for differences
                // in style and font.
                EXPECT_LE(onderKnoppen(), dialoog.Naam->geometry().top() + 6) << onderKnoppen();
                for (QWidget* w : std::initializer_list<QWidget*>{dialoog.Naam, dialoog.Afbreken, dialoog.Details})
                    EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
                // The label must be at least as wide as its text asks for, or the text would be
                // cut off.
                EXPECT_GE(dialoog.Naam->width(), dialoog.Naam->sizeHint().width());
                dialoog.Details->click();
                QApplication::processEvents();
                EXPECT_TRUE(dialoog.Log->isVisible());
                EXPECT_GT(dialoog.Log->geometry().top(), dialoog.Afbreken->geometry().bottom());
                EXPECT_LE(dialoog.Log->geometry().bottom(), dialoog.height());
                EXPECT_TRUE(BewaarSchermafdruk(dialoog, u"rapportdialoog_afgebroken_details"_s));
                // Folds the log again, to show that the window returns to its small height and
                // does not keep the room the log took.
                dialoog.Details->click();
                QApplication::processEvents();
                EXPECT_LE(onderKnoppen(), dialoog.Naam->geometry().top() + 6) << onderKnoppen();
                EXPECT_TRUE(dialoog.Naam->text().startsWith(u"Afgebroken"_s)) << dialoog.Naam->text().toStdString();
                EXPECT_EQ(dialoog.Voortgang->value(), 0);
                // The run is over: the one click left closes the window.
                EXPECT_EQ(dialoog.Afbreken->text(), u"Sluiten"_s);
                dialoog.Afbreken->click();
                EXPECT_FALSE(dialoog.isVisible());
                // If the click did not close the window, the check above has already failed;
                // closing it here lets Start return instead of holding up the whole test program.
                if (dialoog.isVisible())
                    dialoog.done(-1);
            }
        });
        klok->start(10);
        // The 3 is what Start gives when the cancelled run's window is closed with its own button.
        EXPECT_EQ(dialoog.Start({boom.db->leesPersoon(boom.db->personen[0].Id)}, false, false, eindeloos), 3);
        EXPECT_EQ(dialoog.Opdracht().Status.load(), RapportParameters::Afgebroken);
        EXPECT_TRUE(dialoog.Log->toPlainText().contains(u"Export afgebroken"_s));
    }
    // Looked for after the dialog's block has ended, so the mark has to outlast the dialog that
    // made it.
    EXPECT_TRUE(QFileInfo::exists(merk));
    QFile merkbestand(merk);
    ASSERT_TRUE(merkbestand.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(merkbestand.readAll()).contains(u"onvolledig"_s));

    // A run that completes in the folder takes the mark away.
    const QString eenmaal = schrijfSjabloon(u"eenmaal.ksj"_s, u"_WRITBEGI\n<p>regel</p>\n_WRITEND\n"_s);
    {
        TFrmRapport dialoog(nullptr, QString(), PrivacyModusPerThread::GeenControleLijst);
        auto* klok = new QTimer(&dialoog);
        // Closes the dialog whatever the outcome, so what Start returns says nothing here; the
        // status and the mark are checked instead.
        QObject::connect(klok, &QTimer::timeout, &dialoog, [&] {
            if (dialoog.IsKlaar() && dialoog.isVisible())
                dialoog.done(-1);
        });
        klok->start(10);
        dialoog.Start({boom.db->leesPersoon(boom.db->personen[0].Id)}, false, true, eenmaal);
        EXPECT_EQ(dialoog.Opdracht().Status.load(), RapportParameters::Geslaagd) << dialoog.Log->toPlainText().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(merk));

    // A run that a template error ends says so on the window's face, not that it is busy.
    const QString fout = schrijfSjabloon(u"fout.ksj"_s, u"_BEGI zonder einde\n"_s);
    {
        TFrmRapport dialoog(nullptr, QString(), PrivacyModusPerThread::GeenControleLijst);
        auto* klok = new QTimer(&dialoog);
        QObject::connect(klok, &QTimer::timeout, &dialoog, [&] {
            if (dialoog.IsKlaar() && dialoog.isVisible()) {
                // Taken off first so that events handled during the picture cannot bring this
                // handler in a second time; done(-1) then ends the Start call below.
                klok->stop();
                EXPECT_TRUE(BewaarSchermafdruk(dialoog, u"rapportdialoog_fout"_s));
                EXPECT_EQ(dialoog.Naam->text(), u"Afgebroken wegens fout"_s);
                EXPECT_EQ(dialoog.Afbreken->text(), u"Sluiten"_s);
                dialoog.done(-1);
            }
        });
        klok->start(10);
        dialoog.Start({boom.db->leesPersoon(boom.db->personen[0].Id)}, false, false, fout);
        EXPECT_EQ(dialoog.Opdracht().Status.load(), RapportParameters::Mislukt);
    }
}

// A template that asks a question (a dialog it declares) whose window the user closes: the
// run ends cancelled, the window says so, and its one button says Sluiten and closes it at
// the first click. Confirmed, the same question lets the run go on to its page.
TEST(TFrmRapport, ClosingTheQuestionOfATemplateEndsTheRunAndOneClickOnSluitenClosesTheWindow)
{
    Rapportboom boom(u"555SAMPLE.GED"_s);
    ASSERT_TRUE(boom.db);
    const GewoneLettergrootte lettergrootte;
    QFile f(boom.pad(u"vraag.ksj"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("_FILENAME(\"vraag\")_FILEMODE(\"html\",\"overwrite\")\n"
            "_DIALDEF(\"v\",_DIALEDIT,\"Welke titel?\")_DIALADD(\"v\",\"Titel\",\"Stamboom\")\n"
            "_WRITBEGI\n<p>[_DIALEXP(\"v\",1)]</p>\n_WRITEND\n");
    // Closed by hand because the object lives until the end of the test, while the runs read the
    // file by its name; unwritten text would otherwise still be in the buffer.
    f.close();
    // The same template twice: first the question is closed, then it is confirmed with OK. The
    // second pass also shows that an earlier cancel does not stand in the way of a new run.
    for (const bool bevestigen : {false, true}) {
        SCOPED_TRACE(bevestigen);
        Previewtest::nieuwePreviews();
        TFrmRapport dialoog(nullptr, QString(), PrivacyModusPerThread::GeenControleLijst);
        bool gesloten = false;
        // The question comes up while Start is running, so its answer is arranged beforehand. The
        // references it captures stay valid because Start returns within this same pass of the
        // loop.
        bijVenster<TFrmSjabDialog>([&](TFrmSjabDialog& vraag) {
            if (bevestigen) {
                vraag.OkKnop->click();
                return;
            }
            vraag.close();
            gesloten = true;
        });
        int klikken = 0;
        auto* klok = new QTimer(&dialoog);
        QObject::connect(klok, &QTimer::timeout, &dialoog, [&] {
            if (!dialoog.IsKlaar() || !dialoog.isVisible())
                return;
            // Stopped before the click, so there is exactly one. Were the timer left running, a
            // window that needed a second click would get it and the fault would go unseen.
            klok->stop();
            EXPECT_TRUE(BewaarSchermafdruk(dialoog, u"rapportdialoog_vraag_gesloten"_s));
            EXPECT_EQ(dialoog.Naam->text(), u"Afgebroken"_s);
            EXPECT_EQ(dialoog.Afbreken->text(), u"Sluiten"_s);
            ++klikken;
            dialoog.Afbreken->click();
        });
        klok->start(10);
        // A window that stays open after its click fails here rather than waiting for ever.
        QTimer::singleShot(60000, &dialoog, [&dialoog] {
            if (dialoog.isVisible())
                dialoog.done(-1);
        });
        const int resultaat = dialoog.Start({boom.db->leesPersoon(boom.db->personen[0].Id)}, false, false, f.fileName());
        if (bevestigen) {
            EXPECT_EQ(dialoog.Opdracht().Status.load(), RapportParameters::Geslaagd) << dialoog.Log->toPlainText().toStdString();
            // Zero clicks means that the timer never saw a finished dialog still open, which is
            // how a successful run differs from a cancelled one.
            EXPECT_EQ(klikken, 0) << "a report that succeeds shows its page and closes by itself";
            TFrmPreview* preview = Previewtest::nieuwstePreview();
            ASSERT_NE(preview, nullptr);
            EXPECT_EQ(preview->windowTitle(), u"vraag"_s);
            preview->close();
            QApplication::processEvents();
        } else {
            EXPECT_TRUE(gesloten);
            EXPECT_EQ(dialoog.Opdracht().Status.load(), RapportParameters::Afgebroken);
            EXPECT_EQ(klikken, 1);
            EXPECT_EQ(resultaat, 3) << "the first click closed the window";
        }
    }
}

// Calls the log function directly, without a run. A long line without a break would make every
// added piece dearer, as the whole line is laid out again; a limit on its length keeps that cost
// level.
TEST(TFrmRapport, TheDetailsLogBreaksAGrowingLineSoThatEachPieceCostsTheSame)
{
    TFrmRapport dialoog(nullptr, QString(), PrivacyModusPerThread::GeenControleLijst);
    // With at most 400 characters to a line, these 2000 dots must end up on five lines or more.
    for (int i = 0; i < 2000; ++i)
        dialoog.VoegLogToe(u"."_s);
    dialoog.VoegLogToe(u"\n"_s);
    dialoog.VoegLogToe(u"klaar"_s);
    const QStringList regels = dialoog.Log->toPlainText().split(u'\n');
    qsizetype punten = 0;
    for (const QString& r : regels) {
        EXPECT_LE(r.size(), 400);
        punten += r.count(u'.');
    }
    // Breaking the line may neither lose nor double a character, so the dots are added up over all
    // the lines.
    EXPECT_EQ(punten, 2000);
    // After the real line end, new text must start on a line of its own, without dots left over
    // from the broken one.
    EXPECT_EQ(regels.last(), u"klaar"_s);
}

TEST(TFrmRapport, TheDialogsLayoutFollowsTheFontSize)
{
    // Folded, the window ends 40 below the point where the log would begin: 95 and 135. The width
    // grows with the font: 379 x 12 / 10 = 454.8, and 454 is expected, without the fraction.
    const TFrmRapport::Indeling m = TFrmRapport::Maten(10);
    EXPECT_EQ(m.logTop, 95);
    EXPECT_EQ(m.ingeklapteHoogte, 135);
    EXPECT_EQ(m.breedte, 379);
    EXPECT_EQ(TFrmRapport::Maten(12).breedte, 454);
}

TEST(ClsSjabloonDialoogvak, BoxesPlaceTheirItemsByTheFontSize)
{
    // Builds items from pairs of caption and number; the other fields keep their defaults.
    const auto items = [](std::initializer_list<std::pair<const char*, int32_t>> lijst) {
        std::vector<ClsSjabloonDialoogitem> uit;
        for (const auto& [bijschrift, getal] : lijst) {
            ClsSjabloonDialoogitem i;
            i.bijschrift = QString::fromUtf8(bijschrift);
            i.getal = getal;
            uit.push_back(i);
        }
        return uit;
    };
    using V = ClsSjabloonDialoogvak;
    constexpr int32_t geen = ClsSjabloonDialoogitem::GeenGetal;
    // Tops and heights count from the box's own upper edge. At size 10 radio buttons start at 17
    // and take 20 each: 17, 37, 57, with the end at 77. An input field with a caption starts at 34
    // and steps by 40, without one at 17 and by 25. A memo of 50 ends at 17 + 50 + 5 = 72. At size
    // 12 the 17 becomes 20.4, kept as 20, and one radio button ends at 20 + 24 = 44.
    const struct {
        int32_t soort;
        std::vector<ClsSjabloonDialoogitem> items;
        int S;
        std::vector<int> toppen;
        int hoogte;
    } gevallen[] = {
        {V::Radio, items({{"a", 0}, {"b", 0}, {"c", 0}}), 10, {17, 37, 57}, 77},
        {V::Invoer, items({{"a", geen}, {"b", geen}}), 10, {34, 74}, 114},
        {V::Invoer, items({{"", geen}, {"", geen}}), 10, {17, 42}, 82},
        {V::Getal, items({{"a", geen}, {"b", geen}}), 10, {17, 42}, 67},
        {V::Kleur, items({{"a", geen}}), 10, {17}, 47},
        {V::Memo, items({{"a", 50}}), 10, {17}, 72},
        {V::Radio, items({{"a", 0}}), 12, {20}, 44},
        {V::Invoer, items({{"a", geen}}), 12, {40}, 88},
        // A text area without a number gets three rows.
        {V::Meerregelig, items({{"a", geen}}), 10, {17}, 17 + 60 + 5},
    };
    for (const auto& g : gevallen) {
        const V::Maten m = V::Vakmaten(g.soort, g.items, g.S);
        EXPECT_EQ(m.toppen, g.toppen) << g.soort << " S=" << g.S;
        EXPECT_EQ(m.hoogte, g.hoogte) << g.soort << " S=" << g.S;
    }
}

TEST(ClsSjabloonDialoogvak, NumbersColoursAndKeysAreReadAsTheDialogsReadThem)
{
    ClsSjabloonDialoogitem item;
    // The first unbroken row of digits counts and the rest is dropped: "abc12de3" gives 12, not
    // 123. A minus sign is dropped as well, and text without digits gives 0.
    for (const auto& [tekst, verwacht] :
         {std::pair{"abc12de3", "12"}, std::pair{"ab12c3", "12"}, std::pair{"-5", "5"}, std::pair{"abc", "0"}}) {
        item.tekst = QString::fromUtf8(tekst);
        EXPECT_EQ(ClsSjabloonDialoogvak::BeginGetal(item), QString::fromUtf8(verwacht)) << tekst;
    }
    // The item still holds the text "abc" from the last pass of the loop, which gave "0"; a number
    // that has been set goes before the text.
    item.getal = 7;
    EXPECT_EQ(ClsSjabloonDialoogvak::BeginGetal(item), u"7"_s);
    EXPECT_EQ(ClsSjabloonDialoogvak::TekstAlsGetal(u"x"_s), 0);
    // Unlike the starting value above, this reading keeps the sign. A dollar sign announces
    // hexadecimal, so $1F is 16 + 15 = 31, and text that is no number counts as 0.
    EXPECT_EQ(ClsSjabloonDialoogvak::TekstAlsGetal(u"-12"_s), -12);
    EXPECT_EQ(ClsSjabloonDialoogvak::TekstAlsGetal(u"$1F"_s), 31);
    EXPECT_EQ(ClsSjabloonDialoogvak::TekstAlsGetal(u"-"_s), 0);

    uint32_t kleur = 0;
    ASSERT_TRUE(ClsSjabloonDialoogvak::KleurUitTekst(u"#FF8000"_s, kleur));
    // The text has red first, the number has red in its lowest byte: the pairs FF 80 00 come out
    // as 00 80 FF. Capitals and small letters give the same result.
    EXPECT_EQ(kleur, 0x0080FFu);
    ASSERT_TRUE(ClsSjabloonDialoogvak::KleurUitTekst(u"#ff8000"_s, kleur));
    EXPECT_EQ(kleur, 0x0080FFu);
    ASSERT_TRUE(ClsSjabloonDialoogvak::KleurUitTekst(u"1234567"_s, kleur));
    // Seven characters without a # are accepted too. The first stays in place and the three pairs
    // behind it change order, 23 45 67 to 67 45 23; the outcome 1674523 is a decimal number, as
    // there is no # to make it hexadecimal.
    EXPECT_EQ(kleur, 1674523u);
    EXPECT_FALSE(ClsSjabloonDialoogvak::KleurUitTekst(u"red"_s, kleur));
    EXPECT_FALSE(ClsSjabloonDialoogvak::KleurUitTekst(u"#GG0000"_s, kleur));

    // Text in the field, cursor position, key, whether it is backspace, and whether it may pass. A
    // sign may open an empty field, but nothing may be put in front of a sign or a minus behind a
    // digit. Backspace needs a character to its left, so at position 0 it is refused.
    const struct {
        const char* tekst;
        int cursor;
        char toets;
        bool backspace;
        bool toegestaan;
    } toetsen[] = {
        {"", 0, '-', false, true},  {"+1", 0, '5', false, false}, {"+1", 0, '-', false, false},
        {"1", 1, '-', false, false}, {"1", 1, 'a', false, false}, {"12", 2, '3', false, true},
        {"-1", 0, 0, true, false},  {"-1", 2, 0, true, true},
    };
    for (const auto& t : toetsen)
        EXPECT_EQ(ClsSjabloonDialoogvak::ToetsToegestaan(QString::fromUtf8(t.tekst), t.cursor, false,
                                                         QChar(char16_t(t.toets)), t.backspace),
                  t.toegestaan)
            << t.tekst << " " << t.cursor << " " << t.toets;
}

TEST(TFrmSjabDialog, ASimpleDialogIsSizedByItsWidthAndAnswersOnOkOnly)
{
    Nsinstellingen::PreferencesMain.FontSize = 12;
    ClsSjabloonSetDialoogitems set(u"Keuze"_s, ClsSjabloonDialoogvak::Radio, u"Welke lijn?"_s, 170);
    // Among radio buttons a number other than 0 marks the chosen one, so the 5 selects
    // "Moederlijn". The third item has no number, to show that it counts as not chosen.
    for (const auto& [bijschrift, getal] : {std::pair{"Vaderlijn", 0}, std::pair{"Moederlijn", 5},
                                            std::pair{"Beide", ClsSjabloonDialoogitem::GeenGetal}}) {
        ClsSjabloonDialoogitem item;
        item.bijschrift = QString::fromUtf8(bijschrift);
        item.getal = getal;
        set.VoegToe(item);
    }
    EXPECT_EQ(TFrmSjabDialog::Ontwerpmaat(set, 12, 1080).width(), 240);
    // With a screen height of 100 the dialog stops at 60, leaving 40 free.
    EXPECT_EQ(TFrmSjabDialog::Ontwerpmaat(set, 12, 100).height(), 60);

    // The close box: no answers, yet shown.
    bijVenster<TFrmSjabDialog>([](TFrmSjabDialog& d) {
        EXPECT_TRUE(d.findChildren<QRadioButton*>()[1]->isChecked());
        EXPECT_TRUE(BewaarSchermafdruk(d, u"sjabloondialoog"_s));
        d.close();
    });
    EXPECT_FALSE(TFrmSjabDialog::Toon(nullptr, set, QString()));
    EXPECT_TRUE(set.getoond);
    // Still the 5 it began with: closing the window writes nothing back, though the set does count
    // as shown.
    EXPECT_EQ(set.ItemAt(1)->getal, 5);

    // Puts the set back as it was before its first showing, so that the second call starts from
    // the same state.
    set.getoond = false;
    bijVenster<TFrmSjabDialog>([](TFrmSjabDialog& d) { d.OkKnop->click(); });
    EXPECT_TRUE(TFrmSjabDialog::Toon(nullptr, set, QString()));
    EXPECT_EQ(set.ItemAt(0)->getal, 0);
    // OK writes the answer as 1 for the chosen button and 0 for the others; the 5 becomes 1, and
    // the item that had no number now has 0.
    EXPECT_EQ(set.ItemAt(1)->getal, 1);
    EXPECT_EQ(set.ItemAt(2)->getal, 0);
}

TEST(TFrmSjabTabbladDialoog, ATabbedDialogShowsItsBoxesAndKeepsWhereTheUserConfirmedIt)
{
    Nsinstellingen::PreferencesMain.FontSize = 10;
    // The window's place is stored in a file in this temporary folder, which disappears with the
    // object, so the test leaves no layout behind.
    QTemporaryDir map;
    const QString layout = map.filePath(u"kestrum.iniprogram"_s);
    ClsSjabloonSetContainer tabbladen;
    ClsSjabloonSetContainer items;
    DefinitieLocatie plek;
    tabbladen.VoegTabbladsetToe(u"f"_s, u"Instellingen"_s, 500, plek);
    ClsSjabloonSetIdentifier gevonden;
    ASSERT_EQ(tabbladen.Lees(u"f"_s, gevonden), ClsSjabloonSetContainer::Gelezen);
    // Lees hands out a pointer to the common base type, so the kind of set has to be checked
    // before tabs can be added.
    auto* tabs = dynamic_cast<ClsSjabloonSetDialoogTabbladen*>(gevonden.setObject);
    ASSERT_TRUE(tabs);
    tabs->VoegToe(ClsSjabloonDialoogTabblad{u"Algemeen"_s, 2, 2});
    tabs->VoegToe(ClsSjabloonDialoogTabblad{u"Kleuren"_s, 1, 1});
    // Adds a box under its name and reads it back to get at the set that takes the items. The
    // names tie box and tab together: the first number after "f" is the tab, so f_1_1_1 and
    // f_1_2_1 stand on the first and f_2_1_1 on the second.
    const auto vak = [&](const QString& naam, int32_t soort, const QString& groep,
                         std::initializer_list<ClsSjabloonDialoogitem> lijst) {
        items.VoegDialoogsetToe(naam, soort, QString(), groep, 0, plek);
        ClsSjabloonSetIdentifier id;
        items.Lees(naam, id);
        auto* set = dynamic_cast<ClsSjabloonSetDialoogitems*>(id.setObject);
        for (const ClsSjabloonDialoogitem& i : lijst)
            set->VoegToe(i);
    };
    ClsSjabloonDialoogitem a, b, nummer, kleur, fout;
    a.bijschrift = u"Met foto's"_s;
    a.getal = 1;
    b.bijschrift = u"Met bronnen"_s;
    nummer.bijschrift = u"Generaties"_s;
    nummer.tekst = u"abc12de3"_s;
    kleur.bijschrift = u"Achtergrond"_s;
    kleur.tekst = u"#FF8000"_s;
    fout.bijschrift = u"Tekst"_s;
    fout.tekst = u"red"_s;
    vak(u"f_1_1_1"_s, ClsSjabloonDialoogvak::Vink, u"Opnemen"_s, {a, b});
    vak(u"f_1_2_1"_s, ClsSjabloonDialoogvak::Getal, u"Omvang"_s, {nummer});
    vak(u"f_2_1_1"_s, ClsSjabloonDialoogvak::Kleur, u"Kleuren"_s, {kleur, fout});

    bijVenster<TFrmSjabTabbladDialoog>([](TFrmSjabTabbladDialoog& d) {
        EXPECT_EQ(d.Tabbladen->count(), 2);
        // Vakken[1] is the box "Omvang", whose text "abc12de3" must appear in the field as its
        // first digits.
        EXPECT_EQ(d.Vakken[1].vak->findChildren<QLineEdit*>()[0]->text(), u"12"_s);
        EXPECT_TRUE(BewaarSchermafdruk(d, u"tabbladdialoog"_s));
        d.Tabbladen->setCurrentIndex(1);
        EXPECT_TRUE(BewaarSchermafdruk(d, u"tabbladdialoog_kleuren"_s));
        // Moved before OK, since the place that is kept is the one where the user confirms.
        d.move(100, 50);
        d.OkKnop->click();
    });
    ASSERT_TRUE(TFrmSjabTabbladDialoog::Toon(nullptr, *tabs, u"f"_s, items, QString(), layout));
    EXPECT_TRUE(tabs->getoond);
    ClsSjabloonSetIdentifier id;
    ASSERT_EQ(items.Lees(u"f_2_1_1"_s, id), ClsSjabloonSetContainer::Gelezen);
    auto* kleuren = dynamic_cast<ClsSjabloonSetDialoogitems*>(id.setObject);
    EXPECT_EQ(kleuren->ItemAt(0)->tekst, u"#FF8000"_s);
    // "red" cannot be read as a colour, so after OK the item holds white, while the readable
    // colour next to it comes back unchanged.
    EXPECT_EQ(kleuren->ItemAt(1)->tekst, u"#FFFFFF"_s);
    ASSERT_EQ(items.Lees(u"f_1_2_1"_s, id), ClsSjabloonSetContainer::Gelezen);
    // The digits shown in the field are stored as a number on OK, ready for the template.
    EXPECT_EQ(dynamic_cast<ClsSjabloonSetDialoogitems*>(id.setObject)->ItemAt(0)->getal, 12);
    QFile ini(layout);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString inhoud = QString::fromUtf8(ini.readAll());
    EXPECT_TRUE(inhoud.contains(u"[ComposedDialog]"_s)) << inhoud.toStdString();
    EXPECT_TRUE(inhoud.contains(u"ScreenHorizontalCentre="_s)) << inhoud.toStdString();

    // The window is 100 higher than its contents, 194 + 100 = 294, unless the screen is too low:
    // at 250 it stops 40 short, at 210.
    EXPECT_EQ(TFrmSjabTabbladDialoog::Vensterhoogte(194, 1080), 294);
    EXPECT_EQ(TFrmSjabTabbladDialoog::Vensterhoogte(194, 250), 210);
    // Centred on the given point: 960 - 500 / 2 = 710 and 540 - 294 / 2 = 393.
    EXPECT_EQ(TFrmSjabTabbladDialoog::Plaats(QSize(500, 294), QPoint(960, 540)), QPoint(710, 393));
}

namespace {

// The resident size of this process in MiB (/proc/self/status), -1 when unknown.
long residentMiB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Read in one go because files under /proc report a size of 0, so a loop that asks for the end
    // of the file would stop at once.
    for (const QByteArray& regel : status.readAll().split('\n'))
        if (regel.startsWith("VmRSS:"))
            return regel.mid(6).trimmed().split(' ').value(0).toLong() / 1024;
    return -1;
}

} // namespace

TEST(TFrmRapport, AnnuleerStopsAReportWhoseLoopWritesTextWithinSecondsWhileTheWindowStaysResponsiveAndSmall)
{
    Rapportboom boom(u"555SAMPLE.GED"_s);
    ASSERT_TRUE(boom.db);
    QFile f(boom.pad(u"lus.ksj"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("_LOOPBEGI\nx\n_LOOPEND\n");
    f.close();
    // The window at the program's usual font size.
    const GewoneLettergrootte lettergrootte;
    TFrmRapport dialoog(nullptr, QString(), PrivacyModusPerThread::GeenControleLijst);
    // The starting point for the growth measured below. Where the size is unknown, this and the
    // highest value are both -1 and the difference is 0.
    const long begin = residentMiB();
    long hoogste = begin;
    qint64 langsteStilte = 0;   // the longest the window's own timer had to wait
    qint64 totEinde = -1;       // from Annuleer to the end of the run
    bool geklikt = false;
    QElapsedTimer sindsTik;
    QElapsedTimer sindsKlik;
    auto* klok = new QTimer(&dialoog);
    QObject::connect(klok, &QTimer::timeout, &dialoog, [&] {
        // Not yet valid on the first tick, so the time before the run's event loop starts is not
        // counted. Later gaps include the timer's own 10 ms.
        if (sindsTik.isValid())
            langsteStilte = std::max(langsteStilte, sindsTik.elapsed());
        sindsTik.start();
        hoogste = std::max(hoogste, residentMiB());
        if (!dialoog.isVisible())
            return;
        // Unfolds the log, since the cancel below waits for the number of lines in it.
        if (!geklikt && !dialoog.Log->isVisible())
            dialoog.DetailsClick();
        // Well under way once its lines fill the log over many deliveries.
        if (!geklikt && dialoog.Log->blockCount() > 20000 && dialoog.Afbreken->text() == u"Annuleer"_s) {
            // Set before the click, so that a tick during the click cannot cancel a second time.
            geklikt = true;
            sindsKlik.start();
            dialoog.Afbreken->click();
            // The run may already have ended when the click returns; otherwise -1 stays and a
            // later tick notes the time, at most about one tick late if the window keeps
            // responding.
            totEinde = dialoog.IsKlaar() ? sindsKlik.elapsed() : -1;
        } else if (geklikt && dialoog.IsKlaar()) {
            if (totEinde < 0)
                totEinde = sindsKlik.elapsed();
            klok->stop();
            EXPECT_TRUE(BewaarSchermafdruk(dialoog, u"rapportdialoog_lus_afgebroken"_s));
            // Folds the log again before the dialog closes, the reverse of the unfolding above.
            dialoog.DetailsClick();
            dialoog.done(-1);
        }
    });
    klok->start(10);
    // A run that never shows its lines ends the test instead of holding it.
    QTimer::singleShot(120000, &dialoog, [&dialoog] {
        if (dialoog.isVisible())
            dialoog.done(-1);
    });
    dialoog.Start({boom.db->leesPersoon(boom.db->personen[0].Id)}, false, false, boom.pad(u"lus.ksj"_s));
    // False when the two-minute shot closed the dialog before enough lines came in; the end of the
    // log then shows how far the run got.
    ASSERT_TRUE(geklikt) << dialoog.Log->toPlainText().right(2000).toStdString();
    EXPECT_EQ(dialoog.Opdracht().Status.load(), RapportParameters::Afgebroken);
    // Bounds loose enough for a loaded sanitizer run; a cancel not heard or a window that
    // waits on the run takes far longer. The figures printed below are the measure.
    EXPECT_GE(totEinde, 0);
    // Means something only together with the check before it, as the -1 of a run that did not end
    // would also be below 5000.
    EXPECT_LT(totEinde, 5000);
    EXPECT_LT(langsteStilte, 5000);
    EXPECT_LT(hoogste - begin, 500) << begin << " MiB at the start, " << hoogste << " MiB at most";
    EXPECT_TRUE(dialoog.Log->toPlainText().contains(u"Export afgebroken"_s));
    // The loop has no end, so the log must have a limit of its own, or memory would grow for as
    // long as the run lasts.
    EXPECT_LE(dialoog.Log->blockCount(), 100000);
    // The template wrote faster than a window can show: what it passed over is counted.
    EXPECT_TRUE(dialoog.Log->toPlainText().contains(u" regels van de uitvoer niet getoond"_s));
    std::printf("Annuleer took %lld ms; the window waited at most %lld ms; %ld MiB more at most\n",
                static_cast<long long>(totEinde), static_cast<long long>(langsteStilte), hoogste - begin);
}
