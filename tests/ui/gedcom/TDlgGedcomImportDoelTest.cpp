// The import dialog and the target tree: what is left of the open tree and of an existing
// tree file when reading fails, when closing the open tree is cancelled, and when a
// new-tree import is stopped, fails or completes.

#include "ui/gedcom/TDlgGedcomImport.h"

#include "../base/DialoogTesthulp.h"
#include "database/DatabaseTesthulp.h"
#include "database/Stamboombestanden.h"
#include "gedcom/ClsGedcom.h"
#include "platform/FoutBestandsdiensten.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The header that the valid input files begin with. It ends in CRLF, so records can be appended to
// it directly.
QByteArray Kop()
{
    return "0 HEAD\r\n1 SOUR Test\r\n1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR UTF-8\r\n";
}

// Two persons and the family that joins them; the completed import below counts on exactly these
// two persons.
QByteArray KleinBestand()
{
    return Kop() + "0 @I1@ INDI\r\n1 NAME Jan /Smit/\r\n1 SEX M\r\n0 @I2@ INDI\r\n1 NAME Marie /Bakker/\r\n1 SEX F\r\n"
                   "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n0 TRLR\r\n";
}

// Enough couples that a stop lands while the families are being read.
QByteArray GrootBestand(int paren)
{
    QByteArray tekst = Kop();
    for (int i = 1; i <= paren; ++i) {
        // The number goes into the record ids, which keeps them unique: i = 7 gives @I7M@, @I7V@
        // and @F7@. With 3000 couples that makes 6000 persons and 3000 families.
        const QByteArray n = QByteArray::number(i);
        tekst += "0 @I" + n + "M@ INDI\r\n1 NAME Jan" + n + " /Smit/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 1 JAN 1900\r\n";
        tekst += "0 @I" + n + "V@ INDI\r\n1 NAME Marie" + n + " /Bakker/\r\n1 SEX F\r\n";
        tekst += "0 @F" + n + "@ FAM\r\n1 HUSB @I" + n + "M@\r\n1 WIFE @I" + n + "V@\r\n";
    }
    return tekst + "0 TRLR\r\n";
}

// Fixture for imports that aim at Stambomen/Oud.kstf. A test optionally opens a tree with openBoom
// and puts an old file at the target with maakOudDoel. It then builds the dialog with maakDialoog,
// calls StartImport and compares the folder, the messages and the panels with what it expects.
// StartImport can end in two ways: refused at once, with the dialog back at its choices, or with
// an import thread that has to be waited for.
class GedcomImportDoel : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        Omgeving::SetUp();
        Nskestrum::OpenDatabase = nullptr;
        QDir().mkpath(pad(u"Stambomen"_s));
        // Set through a static call and not on an object of this fixture, so TearDown has to set
        // it again or it would carry over into later tests.
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::FamilyTree, pad(u"Stambomen/"_s));
        oud = pad(u"Stambomen/Oud.kstf"_s);
        // For Oud.kstf this is the folder _0xB7E4C350_Oud beside it, the name the folder listings
        // below expect.
        oudeWerkmap = WerkmapVanStamboom(oud);
    }

    void TearDown() override
    {
        // A failed ASSERT can leave a test while its import still runs, so the import is stopped
        // before the dialog is destroyed.
        if (dlg && dlg->ImportThread() && !dlg->IsKlaar())
            dlg->StopImport();
        dlg.reset();
        // Cleared before the database is closed and freed, so that the global pointer does not
        // refer to a database that is gone.
        Nskestrum::OpenDatabase = nullptr;
        if (db)
            db->sluitStamboom();
        db.reset();
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::FamilyTree, QString());
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::GedcomImport, QString());
        Omgeving::TearDown();
    }

    // True only when every byte was written; the file is closed when f goes out of scope.
    static bool schrijf(const QString& naam, const QByteArray& inhoud)
    {
        QFile f(naam);
        return f.open(QIODevice::WriteOnly) && f.write(inhoud) == inhoud.size();
    }
    // A file that is missing or cannot be opened reads as empty, so in verwachtOudDoel a lost file
    // fails the comparison just as a changed one does.
    static QByteArray inhoud(const QString& naam)
    {
        QFile f(naam);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A tree file of the user's at the target, with a working folder left beside it.
    void maakOudDoel()
    {
        // Not a real tree: the tests compare bytes, so a recognisable text is enough to show
        // whether the file was touched.
        ASSERT_TRUE(schrijf(oud, "oude stamboom"));
        ASSERT_TRUE(QDir().mkpath(oudeWerkmap));
        ASSERT_TRUE(schrijf(oudeWerkmap + u"/werk"_s, "niet bewaard"));
    }
    void verwachtOudDoel()
    {
        EXPECT_EQ(inhoud(oud), QByteArray("oude stamboom"));
        EXPECT_EQ(inhoud(oudeWerkmap + u"/werk"_s), QByteArray("niet bewaard"));
    }
    // What the tree folder holds besides the program log, as "name|name".
    std::string inStamboommap() const
    {
        // Hidden entries are listed too, so that a hidden leftover of an import also shows.
        // Sorting by name gives the fixed order that the expected strings rely on.
        QStringList namen = QDir(pad(u"Stambomen"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                                 QDir::Name);
        namen.removeIf([](const QString& naam) { return naam.endsWith(u".log"_s); });
        return namen.join(u'|').toStdString();
    }

    // The first call makes the tree and later calls open the same file again, so a test can call
    // this once per round. Ownership stays with db; OpenDatabase only points to it.
    void openBoom()
    {
        db = QFile::exists(boom.pad()) ? boom.open() : boom.maakEnOpen();
        ASSERT_NE(db, nullptr);
        Nskestrum::OpenDatabase = db.get();
    }

    void maakDialoog(const QByteArray& gedcomInhoud, bool huidig)
    {
        gedcom = pad(u"invoer.ged"_s);
        ASSERT_TRUE(schrijf(gedcom, gedcomInhoud));
        dlg = std::make_unique<TDlgGedcomImport>();
        dlg->IniPad = pad(u"kestrum.iniprogram"_s);
        dlg->open();
        // click() toggles the box and emits its signals as a user's click would, so it is done
        // only when the state differs from the one wanted.
        if (dlg->ChkHuidig->isChecked() != huidig)
            dlg->ChkHuidig->click();
        ASSERT_EQ(dlg->ChkHuidig->isChecked(), huidig);
        dlg->Import->setText(gedcom);
        if (!huidig)
            dlg->Output->setText(oud);
        ASSERT_TRUE(dlg->ButImport->isEnabled());
    }

    // Searches from the newest message back, so errors from earlier rounds do not hide the latest
    // one. Without any error the result is a null string.
    QString laatsteFout() const
    {
        for (qsizetype i = diensten.meldingen().size() - 1; i >= 0; --i)
            if (diensten.meldingen()[i].soort == Meldingsoort::Fout)
                return diensten.meldingen()[i].tekst;
        return {};
    }

    // The state after a refused start: no import thread, the choices visible instead of the log,
    // and the button enabled so the user can try again.
    void verwachtKeuzetoestand()
    {
        EXPECT_EQ(dlg->ImportThread(), nullptr);
        EXPECT_TRUE(dlg->PnlDialog->isVisible());
        EXPECT_FALSE(dlg->PnlLog->isVisible());
        EXPECT_TRUE(dlg->ButImport->isEnabled());
        EXPECT_TRUE(dlg->isVisible());
    }

    // Declared before the dialog's services so that those are the ones installed.
    Databasetest::Testboom boom;
    ScriptGebruikersdiensten diensten;
    std::unique_ptr<ClsDatabase> db;
    std::unique_ptr<TDlgGedcomImport> dlg;
    QString gedcom;
    QString oud;
    QString oudeWerkmap;
};

TEST_F(GedcomImportDoel, AFileThatCannotBeReadLeavesEitherTargetAsItWas)
{
    // UTF-32, which the text reader refuses.
    const QByteArray utf32("\xFF\xFE\x00\x00" "0\x00\x00\x00", 8);
    for (const bool huidig : {false, true}) {
        SCOPED_TRACE(huidig ? "open tree" : "new tree");
        // The end of each round closes and frees the tree, so the second round opens the file that
        // the first one made.
        openBoom();
        maakOudDoel();
        maakDialoog(utf32, huidig);
        dlg->StartImport(2, Qt::NoModifier);   // 2: overwrite without asking

        EXPECT_TRUE(laatsteFout().startsWith(u"GEDCOM-bestand "_s + gedcom + u" kan niet gelezen worden"_s))
            << laatsteFout().toStdString();
        verwachtKeuzetoestand();
        // The open tree must survive a refused file in both modes, also when the import was meant
        // for a new tree and would have closed it.
        EXPECT_EQ(Nskestrum::OpenDatabase, db.get());
        EXPECT_TRUE(db->isGeopend);
        EXPECT_EQ(db->modus, Directmodus);
        verwachtOudDoel();

        dlg->done(QDialog::Rejected);
        dlg.reset();
        Nskestrum::OpenDatabase = nullptr;
        db->sluitStamboom();
        db.reset();
    }
}

TEST_F(GedcomImportDoel, CancellingTheCloseOfTheOpenTreeKeepsTheOldTargetFile)
{
    openBoom();
    maakOudDoel();
    maakDialoog(KleinBestand(), false);
    int gevraagd = 0;
    // Returning false stands for a user who cancels the close. The counter shows that the dialog
    // asked once and did not try again.
    dlg->SluitStamboom = [&] { ++gevraagd; return false; };
    dlg->StartImport(2, Qt::NoModifier);

    EXPECT_EQ(gevraagd, 1);
    verwachtKeuzetoestand();
    EXPECT_EQ(Nskestrum::OpenDatabase, db.get());
    verwachtOudDoel();
    // The exact listing also rules out a half-made new tree or a working folder moved aside before
    // the close was cancelled.
    EXPECT_EQ(inStamboommap(), "Oud.kstf|_0xB7E4C350_Oud");
}

TEST_F(GedcomImportDoel, AnOldTargetIsOnlyReplacedByANewTreeThatIsComplete)
{
    enum class Afloop { Gestopt, Mislukt, Gelukt };
    struct Geval {
        const char* naam;
        Afloop afloop;
        bool oudDoel;
    };
    const Geval gevallen[] = {
        {"stopped, old file kept", Afloop::Gestopt, true},
        {"failed, old file kept", Afloop::Mislukt, true},
        {"failed, nothing left", Afloop::Mislukt, false},
        {"complete, old file replaced", Afloop::Gelukt, true},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        // Each case starts with an empty folder, as the exact listings at the end would otherwise
        // include files of the previous case.
        QDir(pad(u"Stambomen"_s)).removeRecursively();
        QDir().mkpath(pad(u"Stambomen"_s));
        if (geval.oudDoel)
            maakOudDoel();
        // A header with a character set nobody knows, and a byte outside ASCII, fails in the
        // import thread (an empty file is refused before the target is touched).
        const QByteArray invoer = geval.afloop == Afloop::Gestopt  ? GrootBestand(3000)
                                  : geval.afloop == Afloop::Mislukt ? QByteArray("0 HEAD\r\n1 CHAR KLINGON\r\n1 NOTE \x82\r\n0 TRLR\r\n")
                                                                    : KleinBestand();
        maakDialoog(invoer, false);
        dlg->StartImport(2, Qt::NoModifier);
        ASSERT_NE(dlg->ImportThread(), nullptr);
        if (geval.afloop == Afloop::Gestopt) {
            // A bar above zero shows that reading is under way. Waiting for IsKlaar as well makes
            // an import that ends too early fail at the next check instead of using up the 60
            // seconds.
            ASSERT_TRUE(Dialoogtest::wachtTot([&] { return dlg->Bar->value() > 0 || dlg->IsKlaar(); }, 60000));
            ASSERT_FALSE(dlg->IsKlaar()) << "the import ended before it could be stopped";
            // The answer is queued before the click because the question comes up during it. The
            // checks follow without another wait, so stopping and tidying up must be done when the
            // click returns.
            diensten.antwoord(Antwoord::Ja);
            dlg->butOKClick();
        } else {
            ASSERT_TRUE(Dialoogtest::wachtTot([&] { return dlg->IsKlaar(); }, 60000));
            // Cancelled is not only for a stop by the user: a failure inside the import thread
            // sets it too.
            EXPECT_EQ(dlg->ImportThread()->Cancelled.load(), geval.afloop == Afloop::Mislukt);
        }

        if (geval.afloop == Afloop::Gelukt) {
            std::unique_ptr<ClsDatabase> nieuw = dlg->NeemNieuweStamboom();
            ASSERT_NE(nieuw, nullptr);
            EXPECT_EQ(nieuw->aantalPersonen(), 2u);
            // What the old tree left is kept under a name of the replaced tree, and said.
            const QStringList daar = QString::fromStdString(inStamboommap()).split(u'|');
            // The three entries are the tree, the working folder of the new tree under the old
            // name, and the old working folder set aside. What follows _vervangen_ is not fixed,
            // so the name is taken from the listing.
            ASSERT_EQ(daar.size(), 3) << inStamboommap();
            EXPECT_EQ(daar.mid(0, 2), (QStringList{u"Oud.kstf"_s, u"_0xB7E4C350_Oud"_s}));
            EXPECT_TRUE(daar[2].startsWith(u"_0xB7E4C350_Oud_vervangen_"_s)) << daar[2].toStdString();
            EXPECT_FALSE(QFile::exists(oudeWerkmap + u"/werk"_s));
            EXPECT_TRUE(QFile::exists(pad(u"Stambomen/"_s) + daar[2] + u"/werk"_s));
            EXPECT_TRUE(std::any_of(diensten.meldingen().cbegin(), diensten.meldingen().cend(),
                                    [&](const auto& m) { return m.tekst.contains(daar[2]); }));
            EXPECT_NE(inhoud(oud), QByteArray("oude stamboom"));
            // The test owns the new tree from here on, so the global pointer is cleared before the
            // tree is freed.
            Nskestrum::OpenDatabase = nullptr;
            nieuw.reset();
        } else {
            EXPECT_EQ(Nskestrum::OpenDatabase, nullptr);
            EXPECT_EQ(dlg->NeemNieuweStamboom(), nullptr);
            if (geval.oudDoel) {
                verwachtOudDoel();
                EXPECT_EQ(inStamboommap(), "Oud.kstf|_0xB7E4C350_Oud");
            } else {
                EXPECT_EQ(inStamboommap(), "");
            }
        }
        dlg.reset();
    }
}

TEST_F(GedcomImportDoel, AnOldTargetThatCannotBeSetAsideStaysWhereItWas)
{
    maakOudDoel();
    maakDialoog(KleinBestand(), false);
    FoutBestandsdiensten fouten;
    // Installed after the files and the dialog are ready, so the first rename counted is one the
    // import makes. It ends with this scope, before TearDown runs.
    const TijdelijkeBestandsdiensten actief(fouten);
    // The tree file stays where it is until the new tree replaces it; its working folder
    // cannot be moved aside, so nothing is begun.
    fouten.faalBij(FoutBestandsdiensten::Stap::Hernoem, 1);
    dlg->StartImport(2, Qt::NoModifier);

    EXPECT_EQ(laatsteFout().toStdString(), (oud + u" kan niet overschreven worden."_s).toStdString());
    verwachtKeuzetoestand();
    EXPECT_EQ(Nskestrum::OpenDatabase, nullptr);
    verwachtOudDoel();
    EXPECT_EQ(inStamboommap(), "Oud.kstf|_0xB7E4C350_Oud");
}

TEST_F(GedcomImportDoel, IntoTheOpenTreeWhenNoTreeIsOpenAnyMoreSaysSo)
{
    openBoom();
    maakDialoog(KleinBestand(), true);
    // The dialog was set up while a tree was open. Taking the tree away afterwards shows that
    // StartImport looks again and does not rely on the earlier choice.
    Nskestrum::OpenDatabase = nullptr;
    dlg->StartImport(0, Qt::NoModifier);
    EXPECT_EQ(laatsteFout().toStdString(), "Er is geen stamboom geopend om in te importeren.");
    verwachtKeuzetoestand();
}

} // namespace
