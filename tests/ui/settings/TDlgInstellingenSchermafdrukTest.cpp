#include "ui/settings/TDlgInstellingen.h"

#include "InstellingenTesthulp.h"
#include "settings/PrivacyModusPerThread.h"
#include "ui/settings/TDlgPrivacyFilter.h"

#include <QDir>
#include <QPlainTextEdit>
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
        if (pagina == 0) {
            EXPECT_TRUE(beeld.save(u"screenshots/instellingen.png"_s));
        }
    }
    dlg->hide();
}

TEST_F(InstellingenSchermafdruk, DePrivacyvraag)
{
    TDlgPrivacyFilter vraag(nullptr);
    vraag.ZetBestandsplaatsen(programmamap(), layoutpad());
    vraag.FillLabels();
    vraag.Memo->setPlainText(u"Het privacyfilter is actief. Daardoor worden mogelijk niet alle gegevens in het "
                             u"rapport opgenomen. Moet bij het maken van het rapport rekening gehouden worden met "
                             u"het privacyfilter?"_s);
    vraag.show();
    QApplication::processEvents();
    ASSERT_TRUE(QDir().mkpath(u"screenshots"_s));
    EXPECT_TRUE(vraag.grab().save(u"screenshots/privacyfilter.png"_s));
    vraag.hide();
}

} // namespace
