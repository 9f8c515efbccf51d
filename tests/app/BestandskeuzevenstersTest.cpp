#include "app/commands/NsBestandskeuzevensters.h"

#include "Schermafdruk.h"
#include "ui/database/TDlgNieuwBestand.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(BestandskeuzevenstersTest, TheRestoreDialogOffersTreeAndMaterialAndGivesBackTheChoice)
{
    QTemporaryDir map;
    ScriptGebruikersdiensten diensten;
    auto venster = NsBestandskeuzevensters::MaakTerugzetvenster(nullptr, map.filePath(u"Familie_202401011230.kstf"_s), map.filePath(u"Materiaal"_s));
    venster->open();
    EXPECT_TRUE(venster->chkStamboom->isVisible());
    EXPECT_EQ(venster->edtStamboom->text(), map.filePath(u"Familie_202401011230.kstf"_s));
    if (!venster->chkMateriaal->isChecked())
        venster->chkMateriaal->click();
    EXPECT_TRUE(BewaarSchermafdruk(*venster, u"terugzetten"_s));
    venster->Button1Click();
    const ClsBestandskeuze keuze = NsBestandskeuzevensters::Keuze(*venster);
    EXPECT_TRUE(keuze.stamboom);
    EXPECT_TRUE(keuze.materiaal);
    EXPECT_EQ(keuze.stamboombestand, map.filePath(u"Familie_202401011230.kstf"_s));
    EXPECT_EQ(keuze.materiaalmap, map.filePath(u"Materiaal/"_s));
}

TEST(BestandskeuzevenstersTest, TheSaveAsDialogAsksForTheFileAlone)
{
    QTemporaryDir map;
    ScriptGebruikersdiensten diensten;
    auto venster = NsBestandskeuzevensters::MaakOpslaanAlsVenster(nullptr, map.filePath(u"Kopie.kstf"_s), map.filePath(u"Materiaal"_s));
    venster->open();
    EXPECT_FALSE(venster->chkStamboom->isVisible());
    EXPECT_FALSE(venster->edtMateriaal->isVisible());
    EXPECT_TRUE(BewaarSchermafdruk(*venster, u"opslaan-als"_s));
    venster->Button1Click();
    const ClsBestandskeuze keuze = NsBestandskeuzevensters::Keuze(*venster);
    EXPECT_TRUE(keuze.stamboom);
    EXPECT_FALSE(keuze.materiaal);
}

} // namespace
