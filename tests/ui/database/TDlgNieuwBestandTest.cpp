/*
 * Works the dialog for a new tree as a user would: text goes into the edit boxes, Button1 is
 * clicked, and the outcome is read from the dialog's result, its public path fields and the
 * messages and questions the scripted services recorded. An accepted dialog hands back normalised
 * paths; a refused one stays visible with its caller's values unchanged. The two tests that open a
 * real tree read that tree's own services instead of the fixture's, because those were installed
 * last.
 */
#include "ui/database/TDlgNieuwBestand.h"

#include "database/DatabaseTesthulp.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test starts with the dialog open on the caller's paths inside a fresh temporary folder. At
// destruction dlg goes first, while the services and the folder it may use still exist.
class TDlgNieuwBestandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(map.isValid());
        // The paths must be set before open(), which copies them to the edit boxes; the first test
        // checks that for the tree.
        dlg.stamboombestand = pad(u"Bestaand/Familie"_s);
        dlg.materiaalmap = pad(u"Materiaal"_s);
        dlg.open();
    }
    // After a refusal the dialog is still open, so it is closed here before the members are
    // destroyed.
    void TearDown() override { dlg.done(QDialog::Rejected); }

    QString pad(const QString& naam) const { return map.filePath(naam); }
    // Gives the texts of the Fout messages only, in the order they came, so that other kinds of
    // message don't disturb a count or a look at the last one.
    QStringList foutmeldingen() const
    {
        QStringList teksten;
        for (const auto& melding : diensten.meldingen())
            if (melding.soort == Meldingsoort::Fout)
                teksten << melding.tekst;
        return teksten;
    }
    // QFile makes no parent folders, hence the mkpath. The file stays empty, since the tests need
    // only its existence. A failed ASSERT leaves this helper but not the test that called it.
    void maakBestand(const QString& bestand)
    {
        QDir().mkpath(QFileInfo(bestand).path());
        QFile f(bestand);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir map;
    ScriptGebruikersdiensten diensten;
    TDlgNieuwBestand dlg;
};

TEST_F(TDlgNieuwBestandTest, OkNeedsATreePathThatIsNotBlank)
{
    EXPECT_EQ(dlg.edtStamboom->text(), pad(u"Bestaand/Familie"_s));
    EXPECT_TRUE(dlg.Button1->isEnabled());
    // Three spaces are text but no path, so a check for an empty box alone would leave the button
    // enabled.
    dlg.edtStamboom->setText(u"   "_s);
    EXPECT_FALSE(dlg.Button1->isEnabled());
    dlg.edtStamboom->clear();
    EXPECT_FALSE(dlg.Button1->isEnabled());
}

TEST_F(TDlgNieuwBestandTest, LaysOutThePartsTheCallerAskedFor)
{
    EXPECT_FALSE(dlg.chkStamboom->isVisible());
    EXPECT_TRUE(dlg.edtMateriaal->isVisible());
    EXPECT_FALSE(dlg.edtMateriaal->isEnabled());
    dlg.chkMateriaal->click();
    EXPECT_TRUE(dlg.edtMateriaal->isEnabled());

    // Called while the material box is ticked, so it has to clear that tick as well as hide the
    // part.
    dlg.zetAlleenStamboom(true);
    EXPECT_FALSE(dlg.chkMateriaal->isChecked());
    EXPECT_FALSE(dlg.edtMateriaal->isVisible());
    EXPECT_EQ(dlg.LblHeader->text(), u"Geef locatie voor bestand"_s);

    // Without a folder from the caller the material goes to the program's own folder.
    TDlgNieuwBestand leeg;
    leeg.open();
    EXPECT_EQ(leeg.materiaalmap, Nskestrumfolder::BaseFolder() + u"Materiaal"_s);
    EXPECT_EQ(leeg.edtMateriaal->text(), leeg.materiaalmap);
    EXPECT_FALSE(leeg.Button1->isEnabled());
    leeg.done(QDialog::Rejected);
}

TEST_F(TDlgNieuwBestandTest, AcceptsAndHandsBackNormalisedPaths)
{
    // The older extension is recognised in capitals too and replaced, not added to: Familie.KST
    // comes back as Familie.kstf.
    dlg.edtStamboom->setText(pad(u"Nieuw/Sub/Familie.KST"_s));
    // The click ticks the box; without it the material part would not count as chosen and its
    // folder would not be asked for.
    dlg.chkMateriaal->click();
    dlg.edtMateriaal->setText(pad(u"Media/Foto's"_s));
    dlg.Button1->click();

    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(foutmeldingen().isEmpty());
    EXPECT_EQ(dlg.stamboombestand, pad(u"Nieuw/Sub/Familie.kstf"_s));
    EXPECT_EQ(dlg.materiaalmap, pad(u"Media/Foto's/"_s));
    EXPECT_TRUE(dlg.stamboomGekozen);
    EXPECT_TRUE(dlg.materiaalGekozen);
    EXPECT_TRUE(QFileInfo(pad(u"Nieuw/Sub"_s)).isDir());
    EXPECT_TRUE(QFileInfo(pad(u"Media/Foto's"_s)).isDir());
    // Only folders: the tree file is the caller's to write.
    EXPECT_FALSE(QFile::exists(dlg.stamboombestand));
}

TEST_F(TDlgNieuwBestandTest, KeepsADotThatIsNotATreeExtension)
{
    // Taken as a file suffix, the 2 after the dot would be cut off. The whole name is kept and
    // .kstf added: Familie v1.2.kstf.
    dlg.edtStamboom->setText(pad(u"Familie v1.2"_s));
    dlg.Button1->click();
    EXPECT_EQ(dlg.stamboombestand, pad(u"Familie v1.2.kstf"_s));
    // The hidden material part still hands back its folder with a separator.
    EXPECT_EQ(dlg.materiaalmap, pad(u"Materiaal/"_s));
    EXPECT_FALSE(dlg.materiaalGekozen);
}

TEST_F(TDlgNieuwBestandTest, RefusesUnusablePathsAndCreatesNothing)
{
    // A plain file where two of the cases want a folder: no folder can be made beneath it, so
    // making one fails without any play with access rights.
    maakBestand(pad(u"bestand.txt"_s));
    // One refused input: the tree path, the material path, the error expected, and a folder that
    // must not have been made. An empty nietGemaakt skips that last check.
    struct Geval {
        QString boom;
        QString materiaal;   // empty: material part off
        QString melding;
        QString nietGemaakt;
    };
    // The rows with a?b and CON have a usable folder, Map, and a bad file name. That Map is still
    // absent afterwards shows that the name is checked before folders are made. In the last row
    // the overlong part lies below M, and M must not be left behind either.
    const Geval gevallen[] = {
        {u"Familie.kstf"_s, {}, u"Padnaam stamboombestand te lang of onjuist"_s, {}},
        {pad(u"Map/a?b.kstf"_s), {}, u"Bestandsnaam ontbreekt of is onjuist"_s, pad(u"Map"_s)},
        {pad(u"Map/CON.kstf"_s), {}, u"Bestandsnaam ontbreekt of is onjuist"_s, pad(u"Map"_s)},
        {pad(u"bestand.txt/Sub/Familie.kstf"_s), {}, u"Padnaam stamboombestand te lang of onjuist"_s, {}},
        {pad(u"Goed/Familie.kstf"_s), pad(u"bestand.txt/Media"_s), u"Padnaam materiaal te lang of onjuist"_s, {}},
        {pad(u"Goed/Familie.kstf"_s), pad(u"M/"_s) + QString(4100, u'x'), u"Padnaam materiaal te lang of onjuist"_s,
         pad(u"M"_s)},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE((geval.boom + u" | "_s + geval.materiaal).toStdString());
        // One dialog serves all rows and its messages pile up, so each row is measured against the
        // count before its click: exactly one more, not two for one mistake.
        const auto voor = foutmeldingen().size();
        dlg.edtStamboom->setText(geval.boom);
        dlg.chkMateriaal->setChecked(!geval.materiaal.isEmpty());
        dlg.edtMateriaal->setText(geval.materiaal);
        dlg.Button1->click();
        EXPECT_TRUE(dlg.isVisible());
        ASSERT_EQ(foutmeldingen().size(), voor + 1);
        EXPECT_EQ(foutmeldingen().constLast(), geval.melding);
        EXPECT_EQ(dlg.stamboombestand, pad(u"Bestaand/Familie"_s));
        EXPECT_FALSE(dlg.stamboomGekozen);
        if (!geval.nietGemaakt.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(geval.nietGemaakt));
        }
    }
    // The first row's bare name would land in the current folder if it were accepted, so that
    // place is checked as well.
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(u"Familie.kstf"_s)));
}

TEST_F(TDlgNieuwBestandTest, AsksBeforeReplacingAnExistingTree)
{
    maakBestand(pad(u"Familie.kstf"_s));
    dlg.edtStamboom->setText(pad(u"Familie"_s));
    // The answer is set before the click, because the question is put and answered within it.
    diensten.antwoord(Antwoord::Nee);
    dlg.Button1->click();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(diensten.vragen().size(), 1);
    // Familie was typed without an extension, so the question shows that the normalised name is
    // the one looked up on disk.
    EXPECT_EQ(diensten.vragen()[0].tekst,
              pad(u"Familie.kstf"_s) + u" bestaat al.\r\n\r\nWilt u het vervangen?"_s);
    EXPECT_FALSE(dlg.stamboomGekozen);

    // Nee left the dialog open with its text, so the same click can simply be repeated with the
    // other answer.
    diensten.antwoord(Antwoord::Ja);
    dlg.Button1->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.stamboombestand, pad(u"Familie.kstf"_s));
}

TEST_F(TDlgNieuwBestandTest, NamesTheOlderFileThatWouldBeOverwritten)
{
    // Only the .kst file exists and Oud.kstf does not, yet a question is still due; it names both
    // files.
    maakBestand(pad(u"Oud.kst"_s));
    dlg.edtStamboom->setText(pad(u"Oud.kst"_s));
    diensten.antwoord(Antwoord::Ja);
    dlg.Button1->click();
    ASSERT_EQ(diensten.vragen().size(), 1);
    EXPECT_EQ(diensten.vragen()[0].tekst, pad(u"Oud.kst"_s) + u" bestaat al en wordt overschreven door "_s
                                              + pad(u"Oud.kstf"_s) + u". \r\n\r\nWilt u doorgaan?"_s);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.stamboombestand, pad(u"Oud.kstf"_s));
}

TEST_F(TDlgNieuwBestandTest, TreeSwitchedOffStillNormalisesAndAsks)
{
    // SetUp has already opened the dialog; it is closed so that the choice is set before it opens
    // again.
    dlg.done(QDialog::Rejected);
    dlg.zetStamboomKeuze(true);
    dlg.open();
    EXPECT_TRUE(dlg.chkStamboom->isVisible());
    maakBestand(pad(u"Terug.kstf"_s));
    dlg.chkStamboom->click();
    EXPECT_FALSE(dlg.edtStamboom->isEnabled());
    dlg.edtStamboom->setText(u"Terug"_s);   // no folder: not checked while switched off
    const QString werkmap = QDir::currentPath();
    // A bare name is resolved against the current folder, so that is moved for the click: Terug
    // becomes Terug.kstf in the temporary folder, the file made above. The current folder belongs
    // to the whole process and is put back before the checks.
    QDir::setCurrent(map.path());
    diensten.antwoord(Antwoord::Ja);
    dlg.Button1->click();
    QDir::setCurrent(werkmap);
    EXPECT_EQ(diensten.vragen().size(), 1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.stamboombestand, pad(u"Terug.kstf"_s));
    EXPECT_FALSE(dlg.stamboomGekozen);
}

TEST_F(TDlgNieuwBestandTest, RefusesTheOpenTreeUnderAnotherSpelling)
{
    Databasetest::Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    ClsDatabase* const vorige = Nskestrum::OpenDatabase;
    Nskestrum::OpenDatabase = db.get();
    // The detour leads to the same file as the direct path: the dot adds nothing, and andere/..
    // steps in and out again. The folder andere is made so that the path also resolves on disk.
    // Comparing the texts of the two paths would not find them equal.
    const QString omweg = boom.map() + u"/./andere/.."_s + u"/Familie Jansen"_s;
    QDir().mkpath(boom.map() + u"/andere"_s);
    dlg.edtStamboom->setText(omweg);
    dlg.Button1->click();
    // Put back straight after the click, before an ASSERT can end the test: db is destroyed with
    // the test and the global must not go on pointing to it.
    Nskestrum::OpenDatabase = vorige;

    // The tree's own scripted services are the installed ones now.
    EXPECT_TRUE(dlg.isVisible());
    const auto meldingen = boom.diensten().meldingen();
    ASSERT_FALSE(meldingen.isEmpty());
    EXPECT_EQ(meldingen.constLast().tekst,
              omweg + u".kstf is momenteel geopend en kan niet overschreven worden."_s);
    EXPECT_TRUE(boom.diensten().vragen().isEmpty());
}

} // namespace

// Before the question whether to replace it, and before anything is written.
TEST_F(TDlgNieuwBestandTest, RefusesATreeAnotherSessionHasOpenBeforeAskingToReplaceIt)
{
    Databasetest::Testboom boom(u"T2"_s);
    // This database is not put in Nskestrum::OpenDatabase, so to the dialog the tree is not its
    // own open one but one held elsewhere.
    auto anderSessie = boom.maakEnOpen();
    ASSERT_TRUE(anderSessie);
    // Messages from opening the tree are left out of the count: only those from this index on come
    // from the click.
    const qsizetype vanaf = boom.diensten().meldingen().size();
    dlg.edtStamboom->setText(boom.map() + u"/T2"_s);
    // A question, if it came, would be answered with Ja and recorded, and the check on vragen()
    // would show it.
    boom.diensten().antwoord(Antwoord::Ja);
    dlg.Button1->click();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(boom.diensten().vragen().isEmpty());
    const auto meldingen = boom.diensten().meldingen().mid(vanaf);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_EQ(meldingen[0].tekst, boom.pad() + u" is in een andere Kestrum-sessie geopend en kan niet overschreven worden. "
                                                u"Sluit de stamboom daar en probeer het opnieuw."_s);
}
