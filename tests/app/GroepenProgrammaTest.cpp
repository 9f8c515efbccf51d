// The groups from the running program, offscreen, on a tree imported from the test data
// (Robert 1, his wife Mary 2, their son Joe 3): a group made from a person's family through
// Person > Groep, listed in the groups window that View > Groepen opens.

#include "app/Hoofdvenstertesthulp.h"
#include "database/DatabaseTesthulp.h"

#include "Schermafdruk.h"
#include "database/ClsDatabase.h"
#include "selection/NsGroepbewerkingen.h"
#include "ui/groups/TDlgGroepSelectie.h"
#include "ui/groups/TFrmGroep.h"
#include "ui/lists/ClsLijstGrid.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

TEST(GroepenProgramma, AGroupMadeFromAPersonsDescendantsIsListedInTheGroupsWindow)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    ASSERT_EQ(programma.persoon(), 1);

    // Person > Groep > Toevoegen aan nieuwe groep: the descendants of the person shown.
    bool beantwoord = false;
    auto* wachter = new QTimer(&venster);
    wachter->setInterval(10);
    QObject::connect(wachter, &QTimer::timeout, &venster, [&] {
        auto* dialoog = qobject_cast<TDlgGroepSelectie*>(QApplication::activeModalWidget());
        if (dialoog == nullptr || !dialoog->isVisible())
            return;
        wachter->stop();
        EXPECT_TRUE(dialoog->PnlTop->isVisible());
        EXPECT_FALSE(dialoog->EdtGroepnaam->text().isEmpty());
        dialoog->EdtGroepnaam->setText(u"Nageslacht Robert"_s);
        dialoog->RadNageslacht->setChecked(true);
        EXPECT_TRUE(BewaarSchermafdruk(*dialoog, u"programma-groep-samenstellen"_s));
        beantwoord = true;
        dialoog->ButOK->click();
    });
    wachter->start();
    voerUit(venster, ActieId::ActPersoonGroepToevoegenAanNieuweGroep);
    ASSERT_TRUE(beantwoord);

    // The group holds Robert and Joe, and the groups window shows it.
    ClsDatabase* db = Nskestrum::OpenDatabase;
    ASSERT_NE(db, nullptr);
    const std::vector<ClsGroepRecord> groepen = db->gesorteerdeGroepen();
    ASSERT_EQ(groepen.size(), 1u);
    EXPECT_EQ(groepen.front().Soort(), ClsGroepRecord::Samengesteld);
    EXPECT_FALSE(groepen.front().herberekenen());
    EXPECT_EQ(NsGroepbewerkingen::Leden(*db, groepen.front().Id), (std::vector<uint32_t>{1, 3}));
    TFrmGroep* groepvenster = TFrmGroep::Instantie(nullptr, false);
    ASSERT_NE(groepvenster, nullptr);
    EXPECT_TRUE(groepvenster->isVisible());
    groepvenster->hide();

    // View > Groepen opens it again on the first group and lists its two persons.
    voerUit(venster, ActieId::ActTonenGroepen);
    EXPECT_TRUE(groepvenster->isVisible());
    EXPECT_EQ(groepvenster->Personen().size(), 2u);
    EXPECT_TRUE(groepvenster->GrdGroepGetDisplText(1, 1).contains(u"Nageslacht Robert (2)"_s));
    EXPECT_TRUE(BewaarSchermafdruk(*groepvenster, u"programma-groepen"_s));
    // A double click on a person makes that person current in the main window.
    groepvenster->GrdPersonen->selecteerRijen(2, 2);
    groepvenster->GrdPersonen->zetHuidigeRij(2);
    groepvenster->GrdPersonenDblClick();
    EXPECT_NE(programma.persoon(), 0);
    EXPECT_EQ(uint32_t(programma.persoon()), groepvenster->Personen()[1]);

    ScriptGebruikersdiensten afsluiten;
    afsluiten.antwoord(Antwoord::Nee);
    afsluiten.antwoord(Antwoord::Nee);
    EXPECT_TRUE(venster.close());
}
