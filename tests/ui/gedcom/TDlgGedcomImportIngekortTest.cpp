// The import dialog's summary of a GEDCOM file that breaks off: the warning with its icon
// names the line the file ends on, and the user keeps the tree or drops it.

#include "ui/gedcom/TDlgGedcomImport.h"

#include "../base/DialoogTesthulp.h"
#include "Schermafdruk.h"
#include "database/DatabaseTesthulp.h"
#include "database/Stamboombestanden.h"
#include "gedcom/ClsGedcom.h"
#include "util/Nskestrum.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Imports one sample file three ways: cut inside a record, without its last line, and whole. SetUp
// reads the sample into heel, and the test derives its variants from that.
class GedcomImportIngekort : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        Omgeving::SetUp();
        Databasetest::zorgVoorPakker();
        Nskestrum::OpenDatabase = nullptr;
        // KESTRUM_TESTDATA must name the test data folder; if the file does not open, the fatal
        // failure in SetUp keeps the test body from running.
        QFile f(qEnvironmentVariable("KESTRUM_TESTDATA") + u"/gedcom/555SAMPLE.GED"_s);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        heel = f.readAll();
        // The case that chops off 8 bytes depends on this ending: six characters of 0 TRLR plus CR
        // and LF.
        ASSERT_TRUE(heel.endsWith("0 TRLR\r\n"));
    }
    void TearDown() override
    {
        Nskestrum::OpenDatabase = nullptr;
        Omgeving::TearDown();
    }

    QByteArray heel;
};

TEST_F(GedcomImportIngekort, TheSummarySaysTheFileIsCutOffAndTheUserKeepsOrDropsTheTree)
{
    // Seven characters of "1 NAME " plus two of the name, so the file breaks off right after "Ma".
    const qsizetype inMaria = heel.indexOf("1 NAME Mary") + 9;
    struct Geval {
        const char* naam;
        QByteArray tekst;
        int regel;         // the line it ends on; 0 for a whole file
        bool bewaren;      // the answer to the question
    };
    const Geval gevallen[] = {
        {"cut inside a record, kept", heel.left(inMaria), int(heel.left(inMaria).count('\n')) + 1, true},
        {"without its TRLR line, dropped", heel.chopped(8), int(heel.count('\n')) - 1, false},
        {"whole", heel, 0, true},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        const QString gedcom = pad(u"familie.ged"_s);
        {
            QFile f(gedcom);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(geval.tekst);
        }
        const QString doel = pad(u"familie.kstf"_s);
        ScriptGebruikersdiensten gebruiker;
        gebruiker.antwoord(geval.bewaren ? Antwoord::Ja : Antwoord::Nee);
        TDlgGedcomImport dlg;
        dlg.IniPad = pad(u"kestrum.iniprogram"_s);
        // isVisible is true only when the parent widgets are shown as well, so the label checks
        // need the dialog on screen.
        dlg.show();
        dlg.Import->setText(gedcom);
        dlg.Output->setText(doel);
        dlg.StartImport(0, Qt::NoModifier);
        ASSERT_NE(dlg.ImportThread(), nullptr);
        ASSERT_TRUE(Dialoogtest::wachtTot([&] { return dlg.IsKlaar(); }, 60000));
        std::unique_ptr<ClsDatabase> nieuw = dlg.NeemNieuweStamboom();

        if (geval.regel == 0) {
            EXPECT_FALSE(dlg.LblIngekort->isVisible());
            EXPECT_FALSE(dlg.LblIngekortIcoon->isVisible());
            // No question was asked about a whole file, so the queued answer is left unused.
            EXPECT_TRUE(gebruiker.vragen().isEmpty());
            EXPECT_NE(nieuw, nullptr);
        } else {
            // Label and question must both begin with this text; what follows it is left open.
            const QString melding = u"Het bestand lijkt ingekort: het eindigt op regel "_s + QString::number(geval.regel)
                + u" zonder 0 TRLR"_s;
            EXPECT_TRUE(dlg.LblIngekort->isVisible());
            EXPECT_TRUE(dlg.LblIngekortIcoon->isVisible());
            EXPECT_FALSE(dlg.LblIngekortIcoon->pixmap().isNull());
            EXPECT_TRUE(dlg.LblIngekort->text().startsWith(melding)) << dlg.LblIngekort->text().toStdString();
            ASSERT_EQ(gebruiker.vragen().size(), 1);
            EXPECT_TRUE(gebruiker.vragen().first().tekst.startsWith(melding));
            if (geval.bewaren) {
                EXPECT_TRUE(BewaarSchermafdruk(dlg, u"TDlgGedcomImport_ingekort"_s));
                // The label is not clipped and lies below the log, not over it.
                EXPECT_GE(dlg.LblIngekort->height(), dlg.LblIngekort->sizeHint().height());
                EXPECT_GE(dlg.LblIngekort->width(), dlg.LblIngekort->sizeHint().width());
                // geometry() is relative to the parent widget, so these comparisons hold for
                // widgets that share one parent.
                EXPECT_GT(dlg.LblIngekort->geometry().top(), dlg.MemoLog->geometry().bottom());
                EXPECT_GT(dlg.LblBar->geometry().top(), dlg.LblIngekort->geometry().bottom());
            }
        }
        if (geval.bewaren) {
            ASSERT_NE(nieuw, nullptr);
            // The whole sample has three persons; the cut one keeps two, as the records after the
            // break are gone.
            EXPECT_EQ(nieuw->aantalPersonen(), geval.regel == 0 ? 3u : 2u);
            EXPECT_TRUE(QFileInfo::exists(doel));
        } else {
            // Dropped: nothing of the tree is left.
            EXPECT_EQ(nieuw, nullptr);
            EXPECT_FALSE(QFileInfo::exists(doel));
            EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(doel)));
        }
        Nskestrum::OpenDatabase = nullptr;
        nieuw.reset();
        dlg.butOKClick();
        // The next round uses the same target name. With 0, StartImport asks about an existing
        // tree, which would take the queued answer and upset the count of questions.
        QFile::remove(doel);
        QDir(WerkmapVanStamboom(doel)).removeRecursively();
    }
}

} // namespace
