/*
 * Fills the settings dialog and the privacy-filter question, shows them and saves them as
 * pictures, with some checks on layout and texts along the way. Each test sets the global settings
 * it depends on first, because SettingsToControls copies them into the controls. It then shows the
 * dialog, lets pending events run so that the layout is done, and only then measures it or calls
 * BewaarSchermafdruk.
 */
#include "ui/settings/TDlgInstellingen.h"

#include "InstellingenTesthulp.h"
#include "Schermafdruk.h"
#include "maintenance/ClsVeiligheidskopie.h"
#include "settings/PrivacyModusPerThread.h"
#include "ui/settings/TDlgPrivacyFilter.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

using InstellingenSchermafdruk = Instellingentest::Omgeving;

// A picture of every page, under the build folder, to look at.
TEST_F(InstellingenSchermafdruk, EveryPageIsSavedAsAPicture)
{
    // Set before the dialog is made and filled: without it the Test page is left out of PageMain.
    Nskestrum::BetaBuild = true;
    auto dlg = maakDialoog();
    dlg->SettingsToControls();
    dlg->show();
    for (int pagina = 0; pagina < TDlgInstellingen::AantalPaginas; ++pagina) {
        dlg->PageMain->setCurrentIndex(pagina);
        QApplication::processEvents();
        EXPECT_GE(dlg->width(), 684);
        // The number is padded to two digits, so page 3 becomes instellingen-03 and the pictures
        // sort in page order.
        EXPECT_TRUE(BewaarSchermafdruk(*dlg, u"instellingen-%1"_s.arg(pagina, 2, 10, QChar(u'0'))));
    }
    dlg->hide();
}

TEST_F(InstellingenSchermafdruk, ThePrivacyQuestionIsSavedAsAPicture)
{
    TDlgPrivacyFilter vraag(nullptr);
    vraag.ZetBestandsplaatsen(programmamap(), layoutpad());
    vraag.FillLabels();
    vraag.Memo->setPlainText(u"Het privacyfilter is actief. Daardoor worden mogelijk niet alle gegevens in het "
                             u"rapport opgenomen. Moet bij het maken van het rapport rekening gehouden worden met "
                             u"het privacyfilter?"_s);
    vraag.show();
    QApplication::processEvents();
    EXPECT_TRUE(BewaarSchermafdruk(vraag, u"privacyfilter"_s));
    vraag.hide();
}

// The backup page says what a manual backup holds, as "Inclusief materiaal" is filled and
// as the user ticks it; both states are saved as pictures.
TEST_F(InstellingenSchermafdruk, TheBackupPageSaysWhetherABackupHoldsTheMedia)
{
    for (const bool metMateriaal : {false, true}) {
        SCOPED_TRACE(metMateriaal);
        Nsinstellingen::Voorkeuren.PreferencesBackup.Files = metMateriaal;
        auto dlg = maakDialoog();
        dlg->SettingsToControls();
        dlg->PageMain->setCurrentIndex(TDlgInstellingen::PaginaVeiligheidskopie);
        dlg->show();
        QApplication::processEvents();
        EXPECT_EQ(dlg->LblInhoudVeiligheidskopie->text(), NsVeiligheidskopie::Inhoudsuitleg(metMateriaal));
        EXPECT_TRUE(dlg->LblInhoudVeiligheidskopie->isVisible());
        EXPECT_TRUE(dlg->LblInhoudSluitkopie->isVisible());
        // For a label that wraps, heightForWidth is the height its text needs at the present
        // width; a lower label would cut off the last lines.
        EXPECT_GE(dlg->LblInhoudVeiligheidskopie->height(), dlg->LblInhoudVeiligheidskopie->heightForWidth(dlg->LblInhoudVeiligheidskopie->width()))
            << "the whole text has room";
        EXPECT_TRUE(BewaarSchermafdruk(*dlg, metMateriaal ? u"instellingen-veiligheidskopie-met-media"_s
                                                          : u"instellingen-veiligheidskopie-zonder-media"_s));
        // The click turns the filled state round, so a box filled as false must now give the text
        // for true. It comes after the picture, which has to show the filled state.
        dlg->ChkInclusiefMateriaal->click();
        EXPECT_EQ(dlg->LblInhoudVeiligheidskopie->text(), NsVeiligheidskopie::Inhoudsuitleg(!metMateriaal));
        dlg->hide();
    }
}

} // namespace
