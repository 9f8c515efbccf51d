// Long places in a real tree, as the program shows them: the person window's place fields and
// the age overview's "Persoon" column take the width their texts need, as far as the window
// has room, until the user drags the splitter.

#include "Hoofdvenstertesthulp.h"
#include "Schermafdruk.h"

#include "app/TFrmPersoon.h"
#include "database/ClsDatabase.h"
#include "util/Nskestrum.h"
#include "app/tabs/ClsTabPersoon.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "ui/base/ClsKolompassing.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

// Victoria, her parents and her son, with places as a genealogist writes them.
void schrijfKoninklijkeFamilie(const QString& pad)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n"
            "0 @I1@ INDI\n1 NAME Edward Augustus /Hanover/\n1 SEX M\n1 BIRT\n2 DATE 2 NOV 1767\n"
            "2 PLAC Buckingham House, London, England\n1 DEAT\n2 DATE 23 JAN 1820\n2 PLAC Sidmouth, Devon, England\n"
            "1 FAMS @F1@\n"
            "0 @I2@ INDI\n1 NAME Victoria /Saxe-Coburg-Saalfeld/\n1 SEX F\n1 BIRT\n2 DATE 17 AUG 1786\n"
            "2 PLAC Coburg, Saxe-Coburg-Saalfeld, Germany\n1 FAMS @F1@\n"
            "0 @I3@ INDI\n1 NAME Alexandrina Victoria /Hanover/\n1 SEX F\n1 BIRT\n2 DATE 24 MAY 1819\n"
            "2 PLAC Kensington Palace, London, Middlesex, England\n1 DEAT\n2 DATE 22 JAN 1901\n"
            "2 PLAC Osborne House, Isle of Wight, England\n1 FAMC @F1@\n1 FAMS @F2@\n"
            "0 @I4@ INDI\n1 NAME Albert /Saxe-Coburg-Gotha/\n1 SEX M\n1 BIRT\n2 DATE 26 AUG 1819\n1 FAMS @F2@\n"
            "0 @I5@ INDI\n1 NAME Edward VII /Saxe-Coburg-Gotha/\n1 SEX M\n1 BIRT\n2 DATE 9 NOV 1841\n1 FAMC @F2@\n"
            "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n"
            "0 @F2@ FAM\n1 HUSB @I4@\n1 WIFE @I3@\n1 CHIL @I5@\n1 MARR\n2 DATE 10 FEB 1840\n"
            "0 TRLR\n");
}

uint32_t persoonMetVoornaam(const QString& voornaam)
{
    ClsDatabase& db = *Nskestrum::OpenDatabase;
    for (uint32_t i = 0; i < db.aantalPersonen(); ++i) {
        const ClsPersoonRecord p = db.personen[i];
        if (db.geefTekst(Teksttabel::Voornaam, uint32_t(p.VoornaamId), false) == voornaam)
            return p.Id;
    }
    return 0;
}

bool heel(const QLineEdit& veld)
{
    const QMargins marges = veld.textMargins();
    return veld.fontMetrics().horizontalAdvance(veld.text()) + marges.left() + marges.right() + 8 <= veld.width();
}

} // namespace

TEST(Kolompassing, LongPlacesAndTheAgeOverviewShowWholeUntilTheUserDragsTheSplitter)
{
    const Boommap map;
    schrijfKoninklijkeFamilie(map.Ged());
    Programma programma({u"stamboom="_s + map.Ged()});
    ASSERT_TRUE(programma.gestart);
    ScriptGebruikersdiensten script;
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    venster.NaTonen();
    venster.resize(1800, 850);
    QTest::qWait(20);
    const uint32_t victoria = persoonMetVoornaam(u"Alexandrina Victoria"_s);
    const uint32_t vader = persoonMetVoornaam(u"Edward Augustus"_s);
    ASSERT_NE(victoria, 0u);
    venster.GaNaarPersoon(victoria, true, true);
    QTest::qWait(20);
    ASSERT_EQ(venster._BIRTPLAC->text(), u"Kensington Palace, London, Middlesex, England"_s);
    EXPECT_TRUE(heel(*venster._BIRTPLAC)) << venster._BIRTPLAC->width();
    EXPECT_TRUE(heel(*venster._DEATPLAC)) << venster._DEATPLAC->width();

    auto* tab = dynamic_cast<ClsTabPersoon*>(venster.Deel(Deelplaats::TabPersoon));
    ASSERT_NE(tab, nullptr);
    ClsHtmlGrid* leeftijden = tab->GrdLevensloop;
    ASSERT_NE(leeftijden, nullptr);
    // The life course comes with the relatives, which a thread of their own finds.
    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return leeftijden->rowCount() > 2; })) << leeftijden->rowCount();
    const int nodig = ClsKolompassing::NodigeBreedte(*leeftijden, 1);
    EXPECT_GE(leeftijden->kolombreedte(1), nodig);
    // The column is in sight, not only wide.
    EXPECT_GE(leeftijden->viewport()->width(), leeftijden->kolombreedte(0) + leeftijden->kolombreedte(1));
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"Kolompassing-persoonsvenster"_s));

    // The user's drag is the user's: another person no longer widens the panel.
    const int breedte = venster.SplitMidden->sizes().value(0) - 150;
    venster.SplitMidden->setSizes({breedte, venster.SplitMidden->sizes().value(1) + 150});
    emit venster.SplitMidden->splitterMoved(breedte, 1);
    venster.GaNaarPersoon(vader, true, true);
    QTest::qWait(20);
    venster.GaNaarPersoon(victoria, true, true);
    QTest::qWait(20);
    EXPECT_EQ(venster.SplitMidden->sizes().value(0), breedte);
    Nskestrum::OpenDatabase->zetGewijzigd(0);
}
