/*
 * Opens a summary window for a person whose first name contains HTML, presses the list button and
 * inspects the resulting page in the preview through JavaScript. The preview opener is replaced
 * for the duration of the test, so the click leads to a real TFrmPreview that can be looked up
 * afterwards. The page has to be loaded before any script runs on it.
 */
#include "ui/person/TFrmSamenvatting.h"

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "platform/ClsDiensten.h"
#include "platform/Dienstvervanging.h"
#include "database/FamilieFixture.h"
#include "reports/RapportTesthulp.h"
#include "ui/person/SummaryLine.h"
#include "Schermafdruk.h"
#include "ui/reports/Previewtesthulp.h"

#include <QDir>
#include <QImage>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;
using namespace Previewtest;

namespace {

TEST(TFrmSamenvattingOverzicht, TheOverviewOfASummaryWindowShowsInThePreviewWithMarkupInANameReadAsText)
{
    Rapporttest::Rapportomgeving omgeving;
    const Dienstvervanging<Voorbeeldopener> opener(&ClsDiensten::voorbeeldopener, TFrmPreview::Opener());
    Testboom boom;
    std::unique_ptr<ClsDatabase> db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    FamilieFixture familie;
    ASSERT_TRUE(familie.bouw(*db));
    const QString gevaarlijk = u"<img src=x onerror=alert(1)> & \"Jan\""_s;
    // Two copies are needed because schrijfPersoon takes the record before and after the change;
    // they differ in the first name alone.
    ClsPersoonRecord oud = db->kopieerPersoon(familie.jan);
    ClsPersoonRecord nieuw = oud;
    nieuw.VoornaamId = int32_t(db->voornamen.tekstId(gevaarlijk, true));
    ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));

    TFrmSamenvatting venster(nullptr, true, db.get());
    venster.ToonSamenvatting(5, 5, familie.jan, true);
    ASSERT_TRUE(venster.isVisible());
    const auto koppen = std::count_if(venster.regels.begin(), venster.regels.end(),
                                      [](const SummaryLine& r) { return r.style == StyleHeading; });
    // More than one heading is required, so that the count of bold elements below says something
    // about headings as well as the title.
    ASSERT_GT(koppen, 1);
    nieuwePreviews();
    venster.ButLijst->click();

    TFrmPreview* preview = nieuwstePreview();
    ASSERT_NE(preview, nullptr);
    preview->resize(600, 500);
    ASSERT_TRUE(wachtOpLaden(*preview));
    QWebEnginePage* pagina = preview->browser()->page();
    EXPECT_EQ(script(pagina, u"document.title"_s).toString(), u"Samenvatting"_s);
    // The window says what it shows, not where its temporary file lies.
    EXPECT_EQ(preview->windowTitle(), u"Samenvatting"_s);
    // Had the name been taken as markup, its img tag would be counted here; the next check shows
    // that its characters are still there as text.
    EXPECT_EQ(script(pagina, u"document.querySelectorAll('img,script').length"_s).toInt(), 0);
    EXPECT_TRUE(script(pagina, u"document.body.innerText"_s).toString().contains(gevaarlijk));
    // The title paragraph and every heading are bold.
    EXPECT_EQ(script(pagina, u"document.querySelectorAll('b').length"_s).toInt(), int(koppen) + 1);

    // The condition is never true, so this is a fixed pause that keeps events running and gives
    // the page time to paint before the grab.
    wachtOp([] { return false; }, 500);
    ASSERT_TRUE(QDir().mkpath(Schermafdrukmap()));
    EXPECT_TRUE(preview->grab().toImage().save(Schermafdrukmap() + u"/samenvatting-overzicht.png"_s));
    preview->close();
    // Carries out pending deleteLater calls now, while the database and the replaced opener still
    // exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
