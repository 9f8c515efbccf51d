/*
 * Runs the backup dialog on a small tree in a temporary folder, once to a written archive and once
 * stopped before it starts. Kopiemap makes the source files and the list of what to copy; the
 * dialog gets both that list and the archive path, and reports its outcome through a callback that
 * fills an optional. The first test keeps the event loop going until that optional has a value,
 * the second expects it as soon as Start returns. Both then look at what is on disk.
 */
#include "ui/maintenance/TDlgVeiligheidskopie.h"

#include "Schermafdruk.h"
#include "platform/ClsZipArchief.h"
#include "settings/Nsinstellingen.h"
#include "ui/Indelingscontrole.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Returns void because ASSERT_TRUE needs that; a failure ends this helper, not the test that
// called it.
void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhoud);
}

// The member map must stay above archief, whose initializer already asks it for a path.
struct Kopiemap {
    QTemporaryDir map;
    ClsVeiligheidskopieInhoud inhoud;
    QString archief = map.filePath(u"familie.ksx"_s);
    Kopiemap()
    {
        schrijf(map.filePath(u"familie.kstf"_s), QByteArray(200000, 'b'));
        schrijf(map.filePath(u"familie.log"_s), "log");
        schrijf(map.filePath(u"media/a.jpg"_s), QByteArray(5000, 'a'));
        // Tree, log and one media file make three items: the 3 of the bar's maximum and of the
        // archive's entry count.
        inhoud = {map.filePath(u"familie.kstf"_s), map.filePath(u"familie.log"_s), map.filePath(u"media"_s), {u"a.jpg"_s}, {}};
    }
};

// The dialog at both font sizes: laid out without a cut caption, then the job runs to its
// end, the bar full and the callback told of the archive, which is then in place.
TEST(TDlgVeiligheidskopie, ShowsItsBarAtBothFontSizesAndReportsTheWrittenArchive)
{
    const int vorige = Nsinstellingen::PreferencesMain.FontSize;
    for (const int grootte : {10, 15}) {
        SCOPED_TRACE(grootte);
        Nsinstellingen::PreferencesMain.FontSize = grootte;
        Kopiemap m;
        std::optional<NsVeiligheidskopie::Kopieuitslag> uitslag;
        TDlgVeiligheidskopie venster(nullptr, false, m.archief, m.inhoud,
                                     [&](NsVeiligheidskopie::Kopieuitslag u, const QString&) { uitslag = u; });
        venster.show();
        QApplication::processEvents();
        EXPECT_EQ(venster.windowTitle(), u"Veiligheidskopie"_s);
        EXPECT_EQ(venster.pbTotaal->maximum(), 3);
        const QStringList fouten = Indelingscontrole::Fouten(venster);
        EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
        EXPECT_TRUE(BewaarSchermafdruk(venster, u"TDlgVeiligheidskopie-%1"_s.arg(grootte * 10)));
        venster.Start();
        // A job that hangs ends the loop after 20 seconds and fails at the ASSERT below instead of
        // blocking the run.
        const QDeadlineTimer grens(20000);
        while (!uitslag && !grens.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(uitslag.has_value());
        EXPECT_EQ(*uitslag, NsVeiligheidskopie::Kopieuitslag::Geschreven);
        EXPECT_EQ(venster.pbTotaal->value(), 3);
        ClsZipArchief zip;
        ASSERT_TRUE(zip.openLezen(m.archief));
        EXPECT_EQ(zip.aantal(), 3);
    }
    Nsinstellingen::PreferencesMain.FontSize = vorige;
}

// Stop, then the wait of a backup while the tree closes: the callback hears of the stop
// before Start returns, and the archive that was at the path stays, with nothing beside it.
TEST(TDlgVeiligheidskopie, AStopIsReportedAndLeavesTheEarlierArchive)
{
    Kopiemap m;
    schrijf(m.archief, "vorige");
    std::optional<NsVeiligheidskopie::Kopieuitslag> uitslag;
    TDlgVeiligheidskopie venster(nullptr, true, m.archief, m.inhoud,
                                 [&](NsVeiligheidskopie::Kopieuitslag u, const QString&) { uitslag = u; });
    venster.show();
    // Stopped before Start, so the outcome does not depend on how fast the job runs.
    venster.ButStopClick();
    EXPECT_FALSE(venster.ButStop->isEnabled());
    EXPECT_EQ(venster.ButStop->text(), u"Moment"_s);
    // No events are handled between this call and the check, so Start itself has to deliver the
    // report.
    venster.Start();
    ASSERT_TRUE(uitslag.has_value());
    EXPECT_EQ(*uitslag, NsVeiligheidskopie::Kopieuitslag::Gestopt);
    QFile f(m.archief);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "vorige");
    // Hidden files are listed too, so a temporary file left under a dotted name would show up. The
    // media folder is a directory and therefore not in the list.
    EXPECT_EQ(QDir(m.map.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{u"familie.kstf"_s, u"familie.ksx"_s, u"familie.log"_s}));
}

} // namespace
