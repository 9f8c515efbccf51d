/*
 * Takes a merge of two persons through the real main window, from the menu action to the deletion
 * of the second person. The test makes a tree, starts the program on it, puts a function that
 * answers 1 in the place of the person picker and queues the answers to the questions beforehand.
 * It confirms the person step first and ends with the closing page, reading the database after
 * both, since the first copies from a record that the second removes.
 */
#include "app/Hoofdvenstertesthulp.h"

#include "Schermafdruk.h"
#include "database/ClsDatabase.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "ui/checks/TFrmSamenvoegIngang.h"
#include "ui/checks/TFrmSamenvoegen.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

TEST(Samenvoegen, TheMenuMergesThePersonShownWithAChosenOneAndDeletesIt)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf()});
    ASSERT_TRUE(programma.gestart);
    ASSERT_TRUE(programma.toon());
    ScriptGebruikersdiensten diensten;
    ClsDatabase& db = *Nskestrum::OpenDatabase;
    ASSERT_TRUE(TFrmSamenvoegIngang::Samenvoegvenster());   // "Naar samenvoegen" has its window
    // A copy, because person 1 is gone from the database at the end while the merged death date is
    // still compared with this one.
    const ClsPersoonRecord robert = db.kopieerPersoon(1);
    ASSERT_FALSE(robert.d_datumOverlijden.isLeeg());

    programma.venster().GaNaarPersoon(3, true, true);
    QApplication::processEvents();
    // The picker is shared by the merge windows, so the old one is kept and put back right after
    // the action, before an assertion that fails could leave the test.
    const TFrmSamenvoegen::Persoonvraag vorige = TFrmSamenvoegen::VraagPersoonFunctie();
    QStringList gevraagd;
    TFrmSamenvoegen::VraagPersoonFunctie() = [&gevraagd](const QString& bijschrift) {
        gevraagd << bijschrift;
        return 1u;
    };
    // Robert is Joe's father: the merge asks first, naming that.
    diensten.antwoord(Antwoord::Ja);
    voerUit(programma.venster(), ActieId::ActStamboomSamenvoegen);
    TFrmSamenvoegen::VraagPersoonFunctie() = vorige;
    ASSERT_EQ(diensten.vragen().size(), 1);
    EXPECT_TRUE(diensten.vragen().front().tekst.contains(u" is de vader van de te behouden persoon"_s))
        << diensten.vragen().front().tekst.toStdString();
    TFrmSamenvoegen* venster = TFrmSamenvoegen::Geregistreerd();
    ASSERT_NE(venster, nullptr);
    EXPECT_TRUE(venster->isVisible());
    EXPECT_EQ(gevraagd, QStringList{u"Selecteer de te verwijderen persoon"_s});
    ASSERT_TRUE(venster->Model);
    EXPECT_EQ(venster->Model->persoon1Id, 3u);
    EXPECT_EQ(venster->Model->persoon2Id, 1u);

    // The death date only the person to delete has starts ticked and is taken over; the main
    // window and the merge window show the new state.
    const int rij = ClsSamenvoegen::RijVanPersoonveld(75);
    ASSERT_TRUE(venster->Model->MagWijzigen(StapPersoon, rij));
    EXPECT_TRUE(venster->Model->Aangevinkt(StapPersoon, rij));
    venster->ButtonBevestigen->click();
    EXPECT_EQ(db.kopieerPersoon(3).d_datumOverlijden.waarde(), robert.d_datumOverlijden.waarde());
    EXPECT_TRUE(db.kopieerPersoon(3).vlag(ClsPersoonRecord::Overleden));
    EXPECT_NE(venster->PageMain->currentIndex(), StapPersoon);
    EXPECT_TRUE(BewaarSchermafdruk(*venster, u"programma-samenvoegen"_s));

    // The last page is chosen directly, so the steps between stay unconfirmed and the question
    // before the deletion has something to name.
    venster->PageMain->setCurrentIndex(StapAfsluiten);
    QApplication::processEvents();
    venster->chkBoxVerwijderen->setChecked(true);
    // What is not taken over is named first; Ja deletes.
    const qsizetype vragen = diensten.vragen().size();
    diensten.antwoord(Antwoord::Ja);
    venster->ButtonAfsluiten->click();
    ASSERT_EQ(diensten.vragen().size(), vragen + 1);
    EXPECT_TRUE(diensten.vragen().back().tekst.startsWith(u"Van de te verwijderen persoon is het volgende niet overgenomen"_s));
    EXPECT_EQ(db.kopieerPersoon(1).Id, 0u);
    EXPECT_FALSE(venster->isVisible());
}
