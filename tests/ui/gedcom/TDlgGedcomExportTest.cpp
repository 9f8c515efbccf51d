/*
 * Exports a small tree to GEDCOM through the dialog and checks the file written, the end line, the
 * bar and the log. The fixture builds two persons, their relation and a note with a protected
 * part; the tests start the export with ButExportClick, or with WriteFile to go round the button's
 * own steps. GEDCOM and privacy settings, the thread's role and the running jobs are shared by the
 * program, so the tests set them before the export and put them back afterwards. The rules for the
 * privacy mode and the end line are also tested alone, without a dialog.
 */
#include "ui/gedcom/TDlgGedcomExport.h"

#include "../base/DialoogTesthulp.h"
#include "database/DatabaseTesthulp.h"
#include "gedcom/ClsGedcomSchrijver.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/ScriptGebruikersdiensten.h"
#include "Schermafdruk.h"
#include "platform/NsThreadId.h"
#include "util/Nskestrum.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/ClsAfsluitsignalen.h"
#include "platform/ClsLopendeTaken.h"
#include "platform/Dienstvervanging.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// Gives each test an open tree with Jan as 1 and Marie as 2, joined by a relation whose note has
// the protected part between its marks. Settings a test changes in PreferencesGedcom are undone by
// TearDown; other shared settings are the test's own to restore.
class GedcomExportDialoog : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        Omgeving::SetUp();
        // Saved first and then cleared, so that a setting left by an earlier test can't change the
        // output, and TearDown has the old values even if a later step here fails.
        m_gedcom = Nsinstellingen::PreferencesGedcom;
        Nsinstellingen::PreferencesGedcom = {};
        Nsinstellingen::PreferencesGedcom.ExportVersion = 2;
        Nsinstellingen::PreferencesGedcom.CharacterSet = 4;   // UTF-8 without mark
        Nsinstellingen::PreferencesGedcom.ExportNoteRelation = true;
        db = boom.maakEnOpen();
        ASSERT_NE(db, nullptr);
        // Opening a tree moves the program log beside it; back to the test's own.
        ClsLog::Instantie().Open(pad(u"test"_s));
        ASSERT_NE(db->voegPersoonToe(Databasetest::maakPersoon(*db, 1, u"Smit"_s, u"Jan"_s), false), 0u);
        ASSERT_NE(db->voegPersoonToe(
                      Databasetest::maakPersoon(*db, 2, u"Bakker"_s, u"Marie"_s, ClsPersoonRecord::Vrouw), false),
                  0u);
        // The note comes before the relation because the record stores its id. The relation in
        // turn comes before the link, which needs r.RelatieId.
        notitie = db->notities.tekstId(u"Zichtbaar[* geheim*]"_s, true);
        ClsRelatieRecord r;
        r.Init(db->nieuwRelatieRecord());
        r.Persoon1Id = 1;
        r.Persoon2Id = 2;
        r.NotitieIdRelatie = notitie;
        ASSERT_TRUE(db->schrijfRelatie(r, false));
        ASSERT_TRUE(db->voegKoppelingToe(Databasetest::koppeling(1, 2, 1, r.RelatieId), false, true, true));
    }
    void TearDown() override
    {
        // Members are destroyed only after TearDown, so the database is closed by hand while the
        // test's surroundings still stand.
        db.reset();
        Nsinstellingen::PreferencesGedcom = m_gedcom;
        Omgeving::TearDown();
    }

    // An export started without the question: the mode the calling thread has.
    static TDlgGedcomExport::Privacyantwoord zonderVraag() { return {PrivacyModusPerThread::HuidigeModus(), false}; }

    // A file that is absent or can't be opened gives an empty array. A check that some text is
    // missing would then pass too, so it needs a check beside it that other text is present.
    QByteArray lees(const QString& pad) const
    {
        QFile f(pad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    ScriptGebruikersdiensten diensten;
    Databasetest::Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    uint32_t notitie = 0;
    GedcomVoorkeuren m_gedcom{};
};

TEST_F(GedcomExportDialoog, ExportsTheTreeOnceAndEndsWithOk)
{
    Nsinstellingen::PreferencesGedcom.ExportSecretText = true;
    // The persons are passed in reverse order, yet below 1 must be HUSB and 2 WIFE: the roles
    // don't follow the order of the list.
    TDlgGedcomExport dlg(nullptr, *db, {2, 1}, zonderVraag());
    dlg.open();
    EXPECT_EQ(dlg.LblSchrijf->text(), u"GEDCOM-export"_s);
    // Empty until the export starts, not a busy bar.
    EXPECT_GT(dlg.Bar->maximum(), 0);
    EXPECT_EQ(dlg.Bar->value(), dlg.Bar->minimum());
    EXPECT_TRUE(dlg.Edit->text().endsWith(u"/Familie Jansen.ged"_s)) << dlg.Edit->text().toStdString();
    dlg.Edit->clear();
    EXPECT_FALSE(dlg.ButExport->isEnabled());
    // Typed without an extension; the file read back is uit/boom.ged.
    dlg.Edit->setText(pad(u"uit/boom"_s));
    ASSERT_TRUE(dlg.ButExport->isEnabled());

    dlg.ButExportClick();
    const QByteArray inhoud = lees(pad(u"uit/boom.ged"_s));
    ASSERT_TRUE(inhoud.startsWith("0 HEAD\r\n"));
    EXPECT_TRUE(inhoud.contains("0 @I1@ INDI\r\n"));
    EXPECT_TRUE(inhoud.contains("0 @I2@ INDI\r\n"));
    EXPECT_TRUE(inhoud.contains("1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 MARR\r\n2 TYPE civil\r\n2 SNOTE @N"));
    // Protected text exported with its marks, as the settings ask.
    EXPECT_TRUE(inhoud.contains("SNOTE Zichtbaar[* geheim*]\r\n"));
    EXPECT_TRUE(inhoud.endsWith("0 TRLR\r\n"));
    // The first and the last place found are the same, so the person was written once.
    EXPECT_EQ(inhoud.indexOf("0 @I1@ INDI"), inhoud.lastIndexOf("0 @I1@ INDI"));
    EXPECT_EQ(db->modus, Directmodus);

    // The privacy part is the filter's own sentence (its cases: the privacy test below).
    EXPECT_TRUE(dlg.LblSchrijf->text().startsWith(u"GEDCOM-export gereed: 2 personen geëxporteerd. "_s))
        << dlg.LblSchrijf->text().toStdString();
    EXPECT_FALSE(dlg.Bar->isVisible());
    EXPECT_EQ(dlg.butAnnuleer->text(), u"OK"_s);
    EXPECT_TRUE(dlg.butAnnuleer->isEnabled());
    // After the export only the button that now reads OK is left: the same dialog can't start a
    // second export or change the settings.
    EXPECT_FALSE(dlg.ButExport->isEnabled());
    EXPECT_FALSE(dlg.ButInstellingen->isEnabled());
    const QStringList log = logregels();
    // indexOf gives -1 for a missing line. The check on START below is needed because a missing
    // START would pass here as -1; a missing EINDE fails here once START is found.
    EXPECT_LT(log.indexOf(u"|START GEDCOM-EXPORT"_s), log.indexOf(u"|EINDE GEDCOM-EXPORT"_s));
    EXPECT_GE(log.indexOf(u"|START GEDCOM-EXPORT"_s), 0);
    dlg.butAnnuleer->click();
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(GedcomExportDialoog, WriteFileWithoutTheButtonDropsProtectedText)
{
    TDlgGedcomExport dlg(nullptr, *db, {1, 2}, zonderVraag());
    // The name is already taken, yet no question may come: WriteFile replaces the file unasked,
    // while the button's route asks first, as the test with Nee shows.
    QFile oud(pad(u"boom.ged"_s));
    ASSERT_TRUE(oud.open(QIODevice::WriteOnly));
    oud.write("oud");
    oud.close();
    EXPECT_TRUE(dlg.WriteFile(pad(u"boom.ged"_s), 2));
    const QByteArray inhoud = lees(pad(u"boom.ged"_s));
    EXPECT_TRUE(inhoud.contains("SNOTE Zichtbaar\r\n"));
    EXPECT_TRUE(diensten.vragen().isEmpty());
}

} // namespace

namespace {

TEST_F(GedcomExportDialoog, TheBarMovesWithEveryFamilyAndNoteRecord)
{
    TDlgGedcomExport dlg(nullptr, *db, {1, 2}, zonderVraag());
    QList<int> waarden;
    // Connected before the export so that the step to 0 is caught too. Qt sends valueChanged only
    // when the value differs, so the list holds real moves: one skipped or taken back would show.
    QObject::connect(dlg.Bar, &QProgressBar::valueChanged, [&](int w) { waarden.append(w); });
    EXPECT_TRUE(dlg.WriteFile(pad(u"balk.ged"_s), 2));
    // Two persons, then the family and the note record (which the family registered), one
    // step each.
    EXPECT_EQ(dlg.Bar->maximum(), 4);
    EXPECT_EQ(waarden, (QList<int>{0, 1, 2, 3, 4}));
}

TEST_F(GedcomExportDialoog, AfterTheSettingsThePrivacyModeFollowsTheFilterSwitchUnlessTheUserAnswered)
{
    // filter is the switch as the settings left it, opgeslagen the mode the export began with,
    // beantwoord whether that mode came from the user's answer, and daarna the mode expected.
    struct Geval {
        bool filter;
        bool beantwoord;
        int32_t opgeslagen;
        int32_t daarna;
    };
    // The rows come down to this order: a filter switched off gives GeenControle; with the filter
    // on, an answer stands; without an answer the mode becomes Controle, except that
    // GeenControleLijst is kept. So a stored GeenControle turns into Controle in the first row and
    // stays as it is in the sixth.
    const Geval gevallen[] = {
        // Not asked (the filter was off when the export began): the mode follows the switch.
        {true, false, PrivacyModusPerThread::GeenControle, PrivacyModusPerThread::Controle},
        {true, false, PrivacyModusPerThread::Controle, PrivacyModusPerThread::Controle},
        {false, false, PrivacyModusPerThread::Controle, PrivacyModusPerThread::GeenControle},
        {false, false, PrivacyModusPerThread::GeenControle, PrivacyModusPerThread::GeenControle},
        // A list made without the filter is no answer of the question.
        {true, false, PrivacyModusPerThread::GeenControleLijst, PrivacyModusPerThread::GeenControleLijst},
        // The user's Nee holds through a visit to the settings; so does Ja.
        {true, true, PrivacyModusPerThread::GeenControle, PrivacyModusPerThread::GeenControle},
        {true, true, PrivacyModusPerThread::Controle, PrivacyModusPerThread::Controle},
        // With the filter switched off nothing is held back, whatever was answered.
        {false, true, PrivacyModusPerThread::Controle, PrivacyModusPerThread::GeenControle},
    };
    const auto privacy = Nsinstellingen::PreferencesPrivacy;
    // The checks are EXPECT, so a failing row doesn't leave the loop and the settings below are
    // still restored.
    for (const Geval& g : gevallen) {
        Nsinstellingen::PreferencesPrivacy.Active = g.filter;
        EXPECT_EQ(TDlgGedcomExport::PrivacymodusNaInstellingen({g.opgeslagen, g.beantwoord}), g.daarna)
            << g.filter << g.beantwoord << g.opgeslagen;
    }
    Nsinstellingen::PreferencesPrivacy = privacy;
}

} // namespace

namespace {

TEST_F(GedcomExportDialoog, TheEndLineCountsThePersonsAndThoseThePrivacyFilterLeftOut)
{
    // A reference to the shared settings, while the next line makes a copy: changes go through the
    // first and are undone from the second.
    auto& privacy = Nsinstellingen::PreferencesPrivacy;
    const auto vorigePrivacy = privacy;
    privacy.Active = true;
    privacy.PublishNothing = true;
    // Covers the point in 2.462, the plural against 1 persoon, and the second sentence, which
    // depends on the mode: without the check it says the filter was not applied and gives no
    // count.
    EXPECT_EQ(TDlgGedcomExport::Eindregel(2462, 551, PrivacyModusPerThread::Controle),
              u"GEDCOM-export gereed: 2.462 personen geëxporteerd. 551 personen niet opgenomen wegens privacy"_s);
    EXPECT_EQ(TDlgGedcomExport::Eindregel(1, 0, PrivacyModusPerThread::GeenControle),
              u"GEDCOM-export gereed: 1 persoon geëxporteerd. Privacyfilter niet toegepast"_s);

    ClsPersoonRecord marie = db->kopieerPersoon(2);
    // schrijfPersoon gets the record as it was and as it becomes, so the flag is set on a second
    // copy and marie stays unchanged.
    ClsPersoonRecord verborgen = marie;
    verborgen.zetVlag(ClsPersoonRecord::UitsluitenVanPublicatie, true);
    ASSERT_TRUE(db->schrijfPersoon(marie, verborgen, false));
    // Set before the dialog is made, because zonderVraag() reads the calling thread's mode at that
    // moment. It is put back right after the export with the value zet returned.
    const auto vorige = Nskestrum::ThreadRoles.zet(NsThreadId::huidig(), 0);
    TDlgGedcomExport dlg(nullptr, *db, {1, 2}, zonderVraag());
    dlg.open();
    dlg.Edit->setText(pad(u"privacy"_s));
    dlg.ButExportClick();
    Nskestrum::ThreadRoles.herstel(NsThreadId::huidig(), vorige);
    privacy = vorigePrivacy;
    // Of the two persons passed in, one is written and one held back, so the line counts 1 and 1,
    // both in the singular.
    EXPECT_EQ(dlg.LblSchrijf->text(),
              u"GEDCOM-export gereed: 1 persoon geëxporteerd. 1 persoon niet opgenomen wegens privacy"_s);
    EXPECT_TRUE(logregels().contains(
        u"|GEDCOM-export gereed: 1 persoon geëxporteerd. 1 persoon niet opgenomen wegens privacy"_s))
        << logregels().join(u'\n').toStdString();
    const QByteArray inhoud = lees(pad(u"privacy.ged"_s));
    EXPECT_TRUE(inhoud.contains("0 @I1@ INDI"));
    EXPECT_FALSE(inhoud.contains("0 @I2@ INDI"));
    EXPECT_TRUE(BewaarSchermafdruk(dlg, u"gedcom-export-privacy"_s));
}

} // namespace

namespace {

// Declining to replace the file writes nothing, and the end line does not call it done.
TEST_F(GedcomExportDialoog, AnExportWhoseFileIsNotReplacedSaysItWasNotMade)
{
    const QString bestand = pad(u"bestaat.ged"_s);
    {
        // The inner block closes the file, so its three bytes are on disk before the export meets
        // it and no open handle gets in the way.
        QFile oud(bestand);
        ASSERT_TRUE(oud.open(QIODevice::WriteOnly));
        oud.write("oud");
    }
    diensten.antwoord(Antwoord::Nee);
    TDlgGedcomExport dlg(nullptr, *db, {1, 2}, zonderVraag());
    dlg.open();
    dlg.Edit->setText(bestand);
    dlg.ButExportClick();
    EXPECT_EQ(lees(bestand), QByteArray("oud"));
    // The dialog says so itself, and the log must carry the same text, so a declined export can be
    // told from a finished one afterwards too.
    EXPECT_EQ(dlg.LblSchrijf->text(), u"GEDCOM-export niet gemaakt"_s);
    EXPECT_TRUE(logregels().contains(u"|GEDCOM-export niet gemaakt"_s)) << logregels().join(u'\n').toStdString();
}

TEST_F(GedcomExportDialoog, AnExportIsARunningJobThatASignalToEndTheProgramStopsWithoutAFile)
{
    const QString bestand = pad(u"afgebroken.ged"_s);
    ClsLopendeTaken taken;
    const Dienstvervanging<ClsLopendeTaken*> register_(&ClsDiensten::lopendetaken, &taken);
    QStringList bezig;
    // Plays the program's part when a signal comes in. The names are read before the cancel, so
    // bezig shows which job was running. The lambda uses bezig and taken, which are declared
    // earlier and so outlive this object.
    ClsAfsluitsignalen signalen([&](int) {
        bezig = taken.Namen();
        taken.AllesAfbreken();
    });
    // Must hold before the signal is raised: without a handler in place SIGTERM would end the test
    // process itself.
    ASSERT_TRUE(signalen.IsActief());
    TDlgGedcomExport dlg(nullptr, *db, {1, 2}, zonderVraag());
    dlg.open();
    dlg.Edit->setText(bestand);
    // The signal is in before the first record: the export, serving no events, hands it over.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    dlg.ButExportClick();
    EXPECT_EQ(bezig, QStringList{u"GEDCOM-export"_s});
    EXPECT_TRUE(taken.Namen().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(bestand));
    // The pattern also finds a half-written or temporary file whose name begins like the target's,
    // which the check on the exact name would miss.
    EXPECT_TRUE(QDir(pad(QString())).entryList({u"afgebroken*"_s}).isEmpty());
    EXPECT_EQ(dlg.LblSchrijf->text(), u"GEDCOM-export afgebroken"_s);
    EXPECT_TRUE(logregels().contains(u"|GEDCOM-export afgebroken"_s)) << logregels().join(u'\n').toStdString();
}

} // namespace
