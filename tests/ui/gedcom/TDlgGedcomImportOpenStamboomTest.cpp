// The import dialog importing into the tree that is open: to its end, and stopped halfway.

#include "ui/gedcom/TDlgGedcomImport.h"

#include "../base/DialoogTesthulp.h"
#include "database/DatabaseTesthulp.h"
#include "gedcom/ClsGedcom.h"
#include "settings/Nsprogrammasettings.h"
#include "util/ClsProgrammaVersie.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray Kop()
{
    return "0 HEAD\r\n1 SOUR Test\r\n1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR UTF-8\r\n";
}

// Two persons and their family.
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
        const QByteArray n = QByteArray::number(i);
        tekst += "0 @I" + n + "M@ INDI\r\n1 NAME Jan" + n + " /Smit/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 1 JAN 1900\r\n";
        tekst += "0 @I" + n + "V@ INDI\r\n1 NAME Marie" + n + " /Bakker/\r\n1 SEX F\r\n";
        tekst += "0 @F" + n + "@ FAM\r\n1 HUSB @I" + n + "M@\r\n1 WIFE @I" + n + "V@\r\n1 MARR\r\n2 DATE 2 FEB 1925\r\n";
    }
    return tekst + "0 TRLR\r\n";
}

class GedcomImportInOpenStamboom : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        Omgeving::SetUp();
        Nskestrum::OpenDatabase = nullptr;
        m_recent = Nsprogrammasettings::Main.Recent;
        Nsprogrammasettings::Main.Recent = u"ongewijzigd.kstf"_s;
        QDir().mkpath(pad(u"Stambomen"_s));
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::FamilyTree, pad(u"Stambomen/"_s));

        db = boom.maakEnOpen();
        ASSERT_NE(db, nullptr);
        man = db->voegPersoonToe(Databasetest::maakPersoon(*db, 1, u"de Vries"_s, u"Piet"_s), false);
        vrouw = db->voegPersoonToe(
            Databasetest::maakPersoon(*db, 2, u"Mulder"_s, u"Anna"_s, ClsPersoonRecord::Vrouw), false);
        relatie = Databasetest::trouw(*db, man, vrouw);
        ASSERT_NE(relatie, 0u);
        Nskestrum::OpenDatabase = db.get();
    }

    void TearDown() override
    {
        if (dlg && dlg->ImportThread() && !dlg->IsKlaar())
            dlg->StopImport();
        dlg.reset();
        Nskestrum::OpenDatabase = nullptr;
        if (db)
            db->sluitStamboom();
        db.reset();
        Nsprogrammasettings::Main.Recent = m_recent;
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::FamilyTree, QString());
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::GedcomImport, QString());
        Omgeving::TearDown();
    }

    QString schrijfGedcom(const QByteArray& inhoud)
    {
        const QString naam = pad(u"invoer.ged"_s);
        QFile f(naam);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
        return naam;
    }

    // A dialog on the open tree, with "into the current tree" chosen and the GEDCOM file entered.
    void openDialoog(const QString& gedcom)
    {
        dlg = std::make_unique<TDlgGedcomImport>();
        dlg->IniPad = pad(u"kestrum.iniprogram"_s);
        dlg->open();
        ASSERT_TRUE(dlg->ChkHuidig->isEnabled());
        if (!dlg->ChkHuidig->isChecked())
            dlg->ChkHuidig->click();
        EXPECT_FALSE(dlg->Output->isEnabled());
        dlg->Import->setText(gedcom);
        ASSERT_TRUE(dlg->ButImport->isEnabled());   // no tree file needed
    }

    // The couple that was in the tree before the import, read from the given database.
    static void verwachtOudPaar(ClsDatabase& d, uint32_t man, uint32_t vrouw, uint32_t relatie)
    {
        EXPECT_EQ(d.achternamen.geefTekst(uint32_t(d.leesPersoon(man).AchternaamId)), u"de Vries"_s);
        EXPECT_EQ(d.voornamen.geefTekst(uint32_t(d.leesPersoon(vrouw).VoornaamId)), u"Anna"_s);
        const PersoonKoppelingVector partners = d.koppelingenVanPersoon(man, 1, false);
        ASSERT_EQ(partners.size(), 1u);
        EXPECT_EQ(partners.front().Koppeling.Persoon2Id, vrouw);
        EXPECT_EQ(partners.front().Koppeling.RelatieId, relatie);
    }

    Databasetest::Testboom boom;
    ScriptGebruikersdiensten diensten;
    std::unique_ptr<ClsDatabase> db;
    std::unique_ptr<TDlgGedcomImport> dlg;
    uint32_t man = 0;
    uint32_t vrouw = 0;
    uint32_t relatie = 0;
    QString m_recent;
};

TEST_F(GedcomImportInOpenStamboom, AddsToTheTreeAndLeavesTheRecentTreeAlone)
{
    openDialoog(schrijfGedcom(KleinBestand()));
    dlg->StartImport(0, Qt::NoModifier);
    ASSERT_NE(dlg->ImportThread(), nullptr);
    // The tables are held in memory while the import runs.
    EXPECT_EQ(db->modus, Geheugenmodus);

    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return dlg->IsKlaar(); }, 60000));
    EXPECT_FALSE(dlg->ImportThread()->Cancelled.load());
    EXPECT_EQ(Nskestrum::OpenDatabase, db.get());
    EXPECT_EQ(db->modus, Directmodus);
    EXPECT_EQ(db->aantalPersonen(), 4u);
    EXPECT_EQ(db->stamboomrecord().programmaversie, ClsProgrammaVersie::ditProgramma().alsGetal());
    EXPECT_EQ(Nsprogrammasettings::Main.Recent, u"ongewijzigd.kstf"_s);
    EXPECT_EQ(dlg->NeemNieuweStamboom(), nullptr);
    verwachtOudPaar(*db, man, vrouw, relatie);

    dlg->butOKClick();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);

    // Saved and opened again, the tree holds the old and the new persons.
    ASSERT_TRUE(db->bewaarStamboom());
    Nskestrum::OpenDatabase = nullptr;
    db->sluitStamboom();
    db.reset();
    auto weer = boom.open();
    ASSERT_NE(weer, nullptr);
    EXPECT_EQ(weer->aantalPersonen(), 4u);
    verwachtOudPaar(*weer, man, vrouw, relatie);
    weer->sluitStamboom();
}

TEST_F(GedcomImportInOpenStamboom, StoppedHalfwayLeavesTheTreeOpenAndWhole)
{
    constexpr int Paren = 3000;
    openDialoog(schrijfGedcom(GrootBestand(Paren)));
    dlg->StartImport(0, Qt::NoModifier);
    ASSERT_NE(dlg->ImportThread(), nullptr);
    // The first progress report comes with the first family read.
    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return dlg->Bar->value() > 0 || dlg->IsKlaar(); }, 60000));
    ASSERT_FALSE(dlg->IsKlaar()) << "the import ended before it could be stopped";

    diensten.antwoord(Antwoord::Ja);
    dlg->butOKClick();
    EXPECT_EQ(dlg->ImportThread(), nullptr);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);

    // The tree stays the open one, back in direct mode, with what it held before.
    ASSERT_EQ(Nskestrum::OpenDatabase, db.get());
    EXPECT_EQ(db->modus, Directmodus);
    EXPECT_LT(db->aantalPersonen(), uint32_t(2 + 2 * Paren));
    verwachtOudPaar(*db, man, vrouw, relatie);

    // And it can be saved and opened again, its link index in order.
    ASSERT_TRUE(db->bewaarStamboom());
    Nskestrum::OpenDatabase = nullptr;
    db->sluitStamboom();
    db.reset();
    auto weer = boom.open();
    ASSERT_NE(weer, nullptr);
    verwachtOudPaar(*weer, man, vrouw, relatie);
    weer->sluitStamboom();
}

TEST_F(GedcomImportInOpenStamboom, ARefusedFileLeavesTheOpenTreeAsItWas)
{
    struct Geval {
        const char* naam;
        QByteArray bestand;
    };
    const Geval gevallen[] = {
        {"a person id twice", Kop() + "0 @I1@ INDI\r\n1 NAME Jan /Smit/\r\n0 @I2@ INDI\r\n1 NAME Kees /Dijk/\r\n"
                                      "0 @I1@ INDI\r\n1 NAME Piet /Bos/\r\n0 TRLR\r\n"},
        {"a family id twice", Kop() + "0 @I1@ INDI\r\n0 @I2@ INDI\r\n0 @I3@ INDI\r\n0 @F1@ FAM\r\n1 HUSB @I1@\r\n"
                                      "1 WIFE @I2@\r\n0 @F1@ FAM\r\n1 HUSB @I3@\r\n0 TRLR\r\n"},
    };
    const uint32_t personen = db->aantalPersonen();
    const uint32_t koppelingen = db->koppelingen.aantal();
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        openDialoog(schrijfGedcom(geval.bestand));
        dlg->StartImport(0, Qt::NoModifier);
        ASSERT_NE(dlg->ImportThread(), nullptr);
        ASSERT_TRUE(Dialoogtest::wachtTot([&] { return dlg->IsKlaar(); }, 60000));
        EXPECT_TRUE(dlg->ImportThread()->Cancelled.load());

        ASSERT_EQ(Nskestrum::OpenDatabase, db.get());
        EXPECT_EQ(db->modus, Directmodus);
        EXPECT_EQ(db->aantalPersonen(), personen);
        EXPECT_EQ(db->koppelingen.aantal(), koppelingen);
        verwachtOudPaar(*db, man, vrouw, relatie);
        dlg.reset();
    }
}

} // namespace
