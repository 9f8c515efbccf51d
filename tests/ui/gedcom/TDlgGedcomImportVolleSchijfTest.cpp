// An import whose end write meets a full disk: the import ends with its message, the
// program runs on, a new tree is removed and the open tree is as it was.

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
#include <QFileInfo>
#include <QLineEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray Bestand = "0 HEAD\r\n1 SOUR Test\r\n1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n"
                           "1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Jan /Smit/\r\n1 SEX M\r\n"
                           "0 @I2@ INDI\r\n1 NAME Marie /Bakker/\r\n1 SEX F\r\n"
                           "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n0 TRLR\r\n";

class VolleSchijfImport : public Dialoogtest::Omgeving {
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
    }
    void TearDown() override
    {
        Nskestrum::OpenDatabase = nullptr;
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::GedcomImport, QString());
        Omgeving::TearDown();
    }

    // Runs the import to its end with every write after the n-th (counted from the start
    // of the import) failing as on a full disk; n < 0 only counts. Gives the writes made
    // before the import thread started. The services stay installed until the test ends,
    // for the tree's lock was taken through them.
    int importeer(TDlgGedcomImport& dlg, int n)
    {
        actief.reset();
        schijf = std::make_unique<FoutBestandsdiensten>(&Bestandsdiensten());
        if (n >= 0)
            schijf->faalBij(FoutBestandsdiensten::Stap::Schrijf, n + 1, ENOSPC, true);
        actief = std::make_unique<TijdelijkeBestandsdiensten>(*schijf);
        dlg.StartImport(0, Qt::NoModifier);
        const int voorbereiding = schijf->aantalAanroepen(FoutBestandsdiensten::Stap::Schrijf);
        EXPECT_TRUE(Dialoogtest::wachtTot([&] { return dlg.IsKlaar(); }, 60000)) << meldingen().toStdString();
        schijf->herstel();
        return voorbereiding;
    }

    QString meldingen() const
    {
        QStringList uit;
        for (const auto& m : gebruiker.meldingen())
            uit << m.tekst;
        return uit.join(u" | "_s);
    }

    // The import ended with its message: the one of the end write, or a failure the import
    // itself met (a red line in its log panel, a FOUT line in the log).
    bool heeftMelding(const QString& tekst, const ScriptGebruikersdiensten* diensten = nullptr) const
    {
        for (const auto& m : (diensten ? *diensten : gebruiker).meldingen())
            if (m.soort == Meldingsoort::Fout && m.tekst.contains(tekst))
                return true;
        for (const QString& regel : logregels())
            if (regel.startsWith(u"FOUT|GEDCOM-import: "_s))
                return true;
        return false;
    }

    ScriptGebruikersdiensten gebruiker;
    QString gedcom;
    std::unique_ptr<FoutBestandsdiensten> schijf;
    std::unique_ptr<TijdelijkeBestandsdiensten> actief;
};

TEST_F(VolleSchijfImport, IntoTheOpenTreeLeavesTheTreeAsItWas)
{
    // The writes of a whole import into an open tree: the end write writes only the tables
    // the import changed, so the last of them is counted rather than assumed.
    int schrijfslagen = 0;
    {
        Databasetest::Testboom proefboom;
        std::unique_ptr<ClsDatabase> db = proefboom.maakEnOpen();
        ASSERT_NE(db, nullptr);
        ASSERT_NE(db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Vries"_s, u"Piet"_s), false), 0u);
        Nskestrum::OpenDatabase = db.get();
        TDlgGedcomImport proef;
        proef.IniPad = pad(u"kestrum.iniprogram"_s);
        proef.open();
        if (!proef.ChkHuidig->isChecked())
            proef.ChkHuidig->click();
        proef.Import->setText(gedcom);
        importeer(proef, -1);
        schrijfslagen = schijf->aantalAanroepen(FoutBestandsdiensten::Stap::Schrijf);
        proef.butOKClick();
        Nskestrum::OpenDatabase = nullptr;
        db.reset();
        actief.reset();
    }
    ASSERT_GT(schrijfslagen, 4);
    // The last write is the dialog's settings file, after the tree's end write.
    for (const int n : {0, 3, schrijfslagen / 2, schrijfslagen - 2}) {
        SCOPED_TRACE(n);
        Databasetest::Testboom boom;
        std::unique_ptr<ClsDatabase> db = boom.maakEnOpen();
        ASSERT_NE(db, nullptr);
        ASSERT_NE(db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Vries"_s, u"Piet"_s), false), 0u);
        Nskestrum::OpenDatabase = db.get();
        TDlgGedcomImport dlg;
        dlg.IniPad = pad(u"kestrum.iniprogram"_s);
        dlg.open();
        if (!dlg.ChkHuidig->isChecked())   // the option is remembered from the run before
            dlg.ChkHuidig->click();
        dlg.Import->setText(gedcom);
        importeer(dlg, n);
        // The tree's helper has the user services of this run. A write that fails once the
        // end write's files are all in place (a table's changes written into its file from
        // the file beside it that holds them) fails no import: the import stands whole, and
        // the table takes those changes in at its next use.
        const bool gefaald = heeftMelding(u"kunnen niet worden bewaard"_s, &boom.diensten());
        if (n < schrijfslagen / 2 + 1) {
            EXPECT_TRUE(gefaald) << dlg.MemoLog->toPlainText().toStdString();
        }
        EXPECT_TRUE(db->isGeopend);
        EXPECT_EQ(db->modus, Directmodus);
        EXPECT_EQ(db->aantalPersonen(), gefaald ? 1u : 3u);
        EXPECT_EQ(db->relatieIndex.aantal(), gefaald ? 0u : 1u);
        // The tree goes on and saves.
        ASSERT_NE(db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Vries"_s, u"Anna"_s), false), 0u);
        EXPECT_TRUE(db->bewaarStamboom());
        dlg.butOKClick();
        Nskestrum::OpenDatabase = nullptr;
        db.reset();
        auto heropend = boom.open();
        ASSERT_NE(heropend, nullptr);
        EXPECT_EQ(heropend->aantalPersonen(), gefaald ? 2u : 4u);
        heropend.reset();
        actief.reset();
    }
}

TEST_F(VolleSchijfImport, IntoANewTreeRemovesTheNewTree)
{
    const QString doel = pad(u"Nieuw.kstf"_s);
    int voorbereiding = 0;
    {
        TDlgGedcomImport proef;
        proef.IniPad = pad(u"kestrum.iniprogram"_s);
        proef.open();
        proef.Import->setText(gedcom);
        proef.Output->setText(pad(u"Proef.kstf"_s));
        voorbereiding = importeer(proef, -1);
        ASSERT_GT(voorbereiding, 0);
        std::unique_ptr<ClsDatabase> proefboom = proef.NeemNieuweStamboom();
        Nskestrum::OpenDatabase = nullptr;
    }
    actief.reset();
    TDlgGedcomImport dlg;
    dlg.IniPad = pad(u"kestrum.iniprogram"_s);
    dlg.open();
    dlg.Import->setText(gedcom);
    dlg.Output->setText(doel);
    importeer(dlg, voorbereiding);
    EXPECT_TRUE(heeftMelding(u"kunnen niet worden bewaard"_s)) << meldingen().toStdString();
    EXPECT_EQ(dlg.NeemNieuweStamboom(), nullptr);
    EXPECT_EQ(Nskestrum::OpenDatabase, nullptr);
    EXPECT_FALSE(QFileInfo::exists(doel));
    EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(doel)));
}

} // namespace
