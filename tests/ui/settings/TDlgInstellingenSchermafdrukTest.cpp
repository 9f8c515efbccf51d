#include "ui/settings/TDlgInstellingen.h"

#include "InstellingenTesthulp.h"

#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

using InstellingenSchermafdruk = Instellingentest::Omgeving;

// A picture of every page in screenshots/ of the working folder, to look at.
TEST_F(InstellingenSchermafdruk, ElkePaginaAlsAfbeelding)
{
    Nskestrum::BetaBuild = true;
    auto dlg = maakDialoog();
    dlg->SettingsToControls();
    dlg->show();
    ASSERT_TRUE(QDir().mkpath(u"screenshots"_s));
    for (int pagina = 0; pagina < TDlgInstellingen::AantalPaginas; ++pagina) {
        dlg->PageMain->setCurrentIndex(pagina);
        QApplication::processEvents();
        const QPixmap beeld = dlg->grab();
        ASSERT_FALSE(beeld.isNull());
        EXPECT_GE(beeld.width(), 684);
        EXPECT_TRUE(beeld.save(u"screenshots/instellingen-%1.png"_s.arg(pagina, 2, 10, QChar(u'0'))));
        if (pagina == 0)
            EXPECT_TRUE(beeld.save(u"screenshots/instellingen.png"_s));
    }
    dlg->hide();
}

} // namespace
