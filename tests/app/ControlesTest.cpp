/*
 * Drives three check windows from the main window's menu actions, all within one running program.
 * A single known finding is first made in the open tree; then the wizard, the check of one person
 * and the list of excluded pairs run in turn, and their contents are read straight from Regels and
 * Paren. The steps share that program and tree, so the change to person 3 has to be written before
 * the first check runs.
 */
#include "app/Hoofdvenstertesthulp.h"

#include "Schermafdruk.h"
#include "database/ClsDatabase.h"
#include "ui/checks/TDlgWizardControle.h"
#include "ui/checks/TFrmControle.h"
#include "ui/checks/TFrmUitsluitenDubbelen.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QCheckBox>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

// Looks through the visible top-level windows by type. The wizard's result window has that same
// type and is still open when the person check runs, so it is passed as behalve and skipped;
// nullptr means that no second window shows.
TFrmControle* persoonscontrole(TFrmControle* behalve)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<TFrmControle*>(w); c != nullptr && c != behalve && c->isVisible())
            return c;
    return nullptr;
}

} // namespace

TEST(Controles, TheMenusRunTheWizardThePersonCheckAndOpenTheExcludedPairs)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf()});
    ASSERT_TRUE(programma.gestart);
    ASSERT_TRUE(programma.toon());
    ScriptGebruikersdiensten diensten;
    ClsDatabase& db = *Nskestrum::OpenDatabase;
    // Joe's sex made unknown: the one finding of the sex rule.
    const ClsPersoonRecord joe = db.kopieerPersoon(3);
    ClsPersoonRecord zonder = joe;
    zonder.Geslacht = ClsPersoonRecord::GeslachtOnbekend;
    ASSERT_TRUE(db.schrijfPersoon(joe, zonder, false));

    bool gedraaid = false;
    // Set before the menu action, so that it is ready when the wizard appears. The wait below
    // needs gedraaid as well, because "no modal window" is also true before the wizard has shown.
    bedienVolgende<TDlgWizardControle>([&gedraaid](TDlgWizardControle& wizard) {
        wizard.ChkGeslacht->setChecked(true);
        wizard.ButVolgendeClick();
        gedraaid = true;
    });
    voerUit(programma.venster(), ActieId::ActStamboomControleerGegevens);
    EXPECT_TRUE(Dialoogtest::wachtTot([&] {
        QApplication::processEvents();
        return gedraaid && QApplication::activeModalWidget() == nullptr;
    }));
    TFrmControle* resultaten = TFrmControle::Geregistreerd();
    ASSERT_NE(resultaten, nullptr);
    EXPECT_TRUE(resultaten->isVisible());
    ASSERT_EQ(resultaten->Regels.size(), 1u);
    EXPECT_EQ(resultaten->Regels[0].persoon1, 3);
    EXPECT_TRUE(resultaten->Regels[0].tekst.endsWith(u"\r\nGeslacht niet bekend\r\n"_s));
    EXPECT_TRUE(BewaarSchermafdruk(*resultaten, u"programma-controleresultaten"_s));

    // The person check of the person shown (Joe) opens a window of its own.
    programma.venster().GaNaarPersoon(3, true, true);
    QApplication::processEvents();
    voerUit(programma.venster(), ActieId::ActPersoonControleerGegevens);
    TFrmControle* eigen = persoonscontrole(resultaten);
    ASSERT_NE(eigen, nullptr);
    ASSERT_EQ(eigen->Regels.size(), 1u);
    EXPECT_TRUE(eigen->Regels[0].tekst.contains(u"Geslacht niet bekend"_s));
    eigen->close();

    voerUit(programma.venster(), ActieId::ActStamboomUitgeslotenDubbelen);
    TFrmUitsluitenDubbelen* paren = TFrmUitsluitenDubbelen::Geregistreerd();
    ASSERT_NE(paren, nullptr);
    EXPECT_TRUE(paren->isVisible());
    EXPECT_TRUE(paren->Paren.empty());
    paren->hide();
    resultaten->close();
}
