// An import into a new tree file through the dialog, with the machine going down at each
// changing file call of it, or that call failing: afterwards the target holds no tree or the
// whole imported one (or, over an existing tree, that tree as it was), and what a crash left
// never stands in the way of the next import to that name.

#include "ui/gedcom/TDlgGedcomImport.h"

#include "../base/DialoogTesthulp.h"
#include "database/DatabaseTesthulp.h"
#include "database/Stamboombestanden.h"
#include "gedcom/ClsGedcom.h"
#include "platform/CrashBestandsdiensten.h"
#include "platform/FoutBestandsdiensten.h"
#include "util/Nskestrum.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace {

const QByteArray Bestand = "0 HEAD\r\n1 SOUR Test\r\n1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n"
                           "1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Jan /Smit/\r\n1 SEX M\r\n"
                           "0 @I2@ INDI\r\n1 NAME Marie /Bakker/\r\n1 SEX F\r\n"
                           "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n0 TRLR\r\n";

enum class Uitkomst { Geen, Oud, Heel, Anders };

const char* naam(Uitkomst u)
{
    switch (u) {
    case Uitkomst::Geen: return "no tree";
    case Uitkomst::Oud: return "the old tree";
    case Uitkomst::Heel: return "the whole import";
    case Uitkomst::Anders: return "something else";
    }
    return "?";
}

class GedcomImportCrash : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        Omgeving::SetUp();
        Databasetest::zorgVoorPakker();
        Nskestrum::OpenDatabase = nullptr;
        gedcom = pad(u"Smit.ged"_s);
        QFile f(gedcom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bestand);
        f.close();
        bomen = pad(u"bomen"_s);
        doel = bomen + u"/Smit.kstf"_s;
    }
    void TearDown() override
    {
        Nskestrum::OpenDatabase = nullptr;
        Omgeving::TearDown();
    }

    // A fresh tree folder, with the user's tree of one person at the target when oudeBoom is set.
    void maakMap(bool oudeBoom)
    {
        QDir(bomen).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(bomen));
        if (!oudeBoom)
            return;
        if (m_oudeBoom.isEmpty()) {
            {
                ClsDatabase nieuw(doel, Directmodus);
                ASSERT_TRUE(nieuw.nieuweStamboom(QString()));
            }
            auto db = std::make_unique<ClsDatabase>(doel, Directmodus);
            ASSERT_TRUE(db->openStamboom(false));
            db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Vries"_s, u"Oud"_s), false);
            ASSERT_TRUE(db->bewaarStamboom());
            db.reset();
            QFile f(doel);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            m_oudeBoom = f.readAll();
            QFile::remove(bomen + u"/Smit.log"_s);
            return;
        }
        QFile f(doel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(m_oudeBoom);
    }

    // The dialog's import into the target to its end, under the services installed: the new
    // tree it ended with in its hands, or none.
    std::unique_ptr<ClsDatabase> importeer()
    {
        TDlgGedcomImport dlg;
        dlg.IniPad = pad(u"kestrum.iniprogram"_s);
        dlg.open();
        dlg.Import->setText(gedcom);
        dlg.Output->setText(doel);
        dlg.StartImport(2, Qt::NoModifier);   // 2: an existing tree is overwritten without asking
        if (dlg.ImportThread()) {
            EXPECT_TRUE(Dialoogtest::wachtTot([&] { return dlg.IsKlaar(); }, 60000));
        }
        // A failure inside the import thread is said in red in the dialog's log.
        importMislukt = dlg.ImportThread() && dlg.ImportThread()->Cancelled.load();
        std::unique_ptr<ClsDatabase> nieuw = dlg.NeemNieuweStamboom();
        Nskestrum::OpenDatabase = nullptr;
        return nieuw;
    }

    // What the target opens with, under the real services.
    Uitkomst beoordeel() const
    {
        if (!QFileInfo::exists(doel))
            return Uitkomst::Geen;
        ScriptGebruikersdiensten stil;
        ClsDatabase db(doel, Directmodus);
        if (!db.openStamboom(false))
            return Uitkomst::Anders;
        QStringList namen;
        for (const ClsPersoonRecord& p : db.personen.records())
            namen << db.naamTekst(p, 4, false);
        namen.sort();
        if (namen == QStringList{u"Oud Vries"_s})
            return Uitkomst::Oud;
        if (namen == QStringList{u"Jan Smit"_s, u"Marie Bakker"_s})
            return Uitkomst::Heel;
        return Uitkomst::Anders;
    }

    bool importMislukt = false;
    QString gedcom;
    QString bomen;
    QString doel;
    QByteArray m_oudeBoom;
};

// A crash at every changing call into a new name; failures, and crashes over an existing
// tree, at every fifth call (the save itself is swept call by call in the save's own crash
// test). The next import runs after every tenth run that left no tree.
TEST_F(GedcomImportCrash, EveryStepThatFailsOrCrashesLeavesNoTreeOrTheWholeOneAndTheNextImportGoesThrough)
{
    for (const bool oudeBoom : {false, true}) {
        SCOPED_TRACE(oudeBoom ? "over an existing tree" : "new name");
        // A clean run counts the changing calls of the import.
        int stappen = 0;
        {
            maakMap(oudeBoom);
            ScriptGebruikersdiensten gebruiker;
            CrashBestandsdiensten teller(bomen);
            std::unique_ptr<ClsDatabase> nieuw;
            {
                const TijdelijkeBestandsdiensten actief(teller);
                nieuw = importeer();
                stappen = teller.aantalStappen();
            }
            ASSERT_NE(nieuw, nullptr);
            // The session that goes on with the tree is no part of the import.
            nieuw.reset();
            ASSERT_EQ(beoordeel(), Uitkomst::Heel);
        }
        ASSERT_GT(stappen, 20);

        std::map<std::pair<bool, Uitkomst>, int> tabel;
        int volgende = 0;
        for (const bool crash : {false, true}) {
            if (oudeBoom && !crash)
                continue;
            const int stap = crash && !oudeBoom ? 1 : 5;
            for (int n = 1; n <= stappen; n += stap) {
                SCOPED_TRACE(testing::Message() << (crash ? "crash" : "failure") << " at step " << n << " of " << stappen);
                maakMap(oudeBoom);
                bool gelukt = false;
                {
                    ScriptGebruikersdiensten gebruiker;
                    CrashBestandsdiensten diensten(bomen);
                    if (crash)
                        diensten.crashBij(n);
                    else
                        diensten.faalBij(n);
                    std::unique_ptr<ClsDatabase> nieuw;
                    {
                        const TijdelijkeBestandsdiensten actief(diensten);
                        nieuw = importeer();
                    }
                    gelukt = nieuw != nullptr;
                    nieuw.reset();
                    if (crash) {
                        diensten.herstelNaCrash();
                    } else if (!gelukt) {
                        // A failure the user met is said to the user.
                        bool gezegd = importMislukt;
                        for (const auto& m : gebruiker.meldingen())
                            gezegd = gezegd || m.soort == Meldingsoort::Fout;
                        EXPECT_TRUE(gezegd);
                    }
                }
                const Uitkomst u = beoordeel();
                EXPECT_NE(u, Uitkomst::Anders);
                EXPECT_NE(u, oudeBoom ? Uitkomst::Geen : Uitkomst::Oud) << naam(u);
                // An import that says it completed has left its tree, whole.
                if (gelukt && !crash) {
                    EXPECT_EQ(u, Uitkomst::Heel);
                }
                ++tabel[{crash, u}];
                // What the run left does not block the next import, nor makes it ask.
                if (u != Uitkomst::Heel && volgende++ % 10 == 0) {
                    ScriptGebruikersdiensten gebruiker;
                    EXPECT_NE(importeer(), nullptr);
                    EXPECT_EQ(beoordeel(), Uitkomst::Heel);
                    if (!oudeBoom) {
                        EXPECT_TRUE(gebruiker.vragen().isEmpty());
                    }
                }
            }
        }
        // Crashes and failures before the tree was whole leave what was there; the later ones the whole tree.
        const Uitkomst voor = oudeBoom ? Uitkomst::Oud : Uitkomst::Geen;
        EXPECT_GT((tabel[{true, voor}]), 0);
        if (!oudeBoom) {
            EXPECT_GT((tabel[{false, voor}]), 0);
        }
        EXPECT_GT((tabel[{true, Uitkomst::Heel}]), 0);
        EXPECT_EQ((tabel[{true, Uitkomst::Anders}]) + (tabel[{false, Uitkomst::Anders}]), 0);
    }
}

// A tree file an earlier import left when a crash broke it off (the empty tree beside its
// marked working folder, as imports once made it first) is replaced without a question; an
// empty tree without that mark is the user's and is asked about.
TEST_F(GedcomImportCrash, TheEmptyTreeABrokenOffImportLeftIsReplacedWithoutAQuestion)
{
    for (const bool gemarkeerd : {true, false}) {
        SCOPED_TRACE(gemarkeerd ? "left by a broken import" : "an empty tree of the user's");
        maakMap(false);
        {
            ClsDatabase leeg(doel, Directmodus);
            ASSERT_TRUE(leeg.nieuweStamboom(QString()));
        }
        const QString werkmap = WerkmapVanStamboom(doel);
        if (gemarkeerd) {
            ASSERT_TRUE(QDir().mkpath(werkmap));
            QFile merk(werkmap + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam));
            ASSERT_TRUE(merk.open(QIODevice::WriteOnly));
            merk.close();
            ASSERT_TRUE(IsStamboomVanAfgebrokenImport(doel));
        } else {
            ASSERT_FALSE(IsStamboomVanAfgebrokenImport(doel));
        }
        ScriptGebruikersdiensten gebruiker;
        TDlgGedcomImport dlg;
        dlg.IniPad = pad(u"kestrum.iniprogram"_s);
        dlg.open();
        dlg.Import->setText(gedcom);
        dlg.Output->setText(doel);
        gebruiker.antwoord(Antwoord::Nee);
        dlg.StartImport(0, Qt::NoModifier);
        if (gemarkeerd) {
            ASSERT_NE(dlg.ImportThread(), nullptr);
            ASSERT_TRUE(Dialoogtest::wachtTot([&] { return dlg.IsKlaar(); }, 60000));
            EXPECT_TRUE(gebruiker.vragen().isEmpty());
            std::unique_ptr<ClsDatabase> nieuw = dlg.NeemNieuweStamboom();
            ASSERT_NE(nieuw, nullptr);
            EXPECT_EQ(nieuw->aantalPersonen(), 2u);
            Nskestrum::OpenDatabase = nullptr;
            nieuw.reset();
            EXPECT_EQ(beoordeel(), Uitkomst::Heel);
        } else {
            // Nee: the user's tree stays.
            ASSERT_EQ(gebruiker.vragen().size(), 1);
            EXPECT_TRUE(gebruiker.vragen().first().tekst.contains(u"bestaat al. Overschrijven?"_s));
            EXPECT_EQ(dlg.ImportThread(), nullptr);
            EXPECT_TRUE(QFileInfo::exists(doel));
            EXPECT_FALSE(QFileInfo::exists(werkmap));
        }
    }
}

} // namespace
