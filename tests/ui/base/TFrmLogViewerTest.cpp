/*
 * Checks the log viewer against a real log written through ClsLog: what lands in which grid
 * column, which rows the level filter hides, and what happens when another file is read. Each test
 * makes a TijdelijkLog and writes lines first, and only then shows the viewer, because showing is
 * what reads the file. zichtbareTypen reduces the grid to the levels still in sight, so a filter
 * is judged by its rows and not by its text alone.
 */
#include "ui/base/TFrmLogViewer.h"

#include "platform/widgets/ClsHintLabel.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "util/BestandstestHulp.h"
#include "util/ClsLog.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

// Column 3 holds the level. Plain lines and dividers have an empty level there and still add an
// empty string, so the list has one entry per visible row, in grid order.
QStringList zichtbareTypen(const TFrmLogViewer& viewer)
{
    QStringList typen;
    for (int rij = 0; rij < viewer.grdLogViewer->rowCount(); ++rij) {
        if (!viewer.grdLogViewer->isRowHidden(rij))
            typen << viewer.grdLogViewer->cel(3, rij);
    }
    return typen;
}

} // namespace

TEST(TFrmLogViewer, LeestHetLogDatNogOpenStaatVoorSchrijven)
{
    TijdelijkLog log;
    auto& programmalog = ClsLog::Instantie();
    programmalog.Fout(u"Bestand niet gevonden"_qs);
    programmalog.Debug(u"details"_qs);
    programmalog.Informatie(u"a|b|c"_qs);
    programmalog.Schrijf(u"gewone regel"_qs);
    programmalog.Scheidingslijn();
    programmalog.Actie(u"Open venster Log"_qs);
    // The log has to be open still, or the test would not show that a file being written can be
    // read.
    ASSERT_TRUE(programmalog.IsOpen());

    TFrmLogViewer viewer;
    viewer.show();
    EXPECT_EQ(viewer.bestandsnaam, programmalog.Bestandsnaam());
    EXPECT_EQ(viewer.windowTitle(), u"Log "_qs + programmalog.Bestandsnaam());
    ASSERT_EQ(viewer.grdLogViewer->rowCount(), 6);
    EXPECT_EQ(viewer.grdLogViewer->cel(3, 0), u"FOUT");
    EXPECT_EQ(viewer.grdLogViewer->cel(4, 0), u"Bestand niet gevonden");
    EXPECT_TRUE(viewer.grdLogViewer->cel(2, 0).startsWith(u"[0x"));
    EXPECT_EQ(viewer.grdLogViewer->cel(4, 2), u"a|b|c");   // a message with "|" stays whole
    EXPECT_EQ(viewer.grdLogViewer->cel(3, 3), u"");
    EXPECT_TRUE(viewer.grdLogViewer->cel(4, 4).startsWith(u"-----"));

    // The start-up ticks: every level but DEBUG, plain lines too.
    EXPECT_EQ(viewer.filtertekst(), u"CORRUPT^FOUT^WAARSCHUWING^INFORMATIE^ACTIE^");
    EXPECT_EQ(viewer.lblFilter->tekst(), u"CORRUPT^FOUT^WAARSCHUWING^INFORMATIE^ACTIE^");
    // Six rows less the DEBUG one. The two empty entries are the plain line and the divider.
    EXPECT_EQ(zichtbareTypen(viewer), (QStringList{u"FOUT"_qs, u"INFORMATIE"_qs, u""_qs, u""_qs, u"ACTIE"_qs}));

    // The log goes on in the same file after the viewer read it, and a refresh shows the
    // new line.
    programmalog.Waarschuwing(u"later"_qs);
    viewer.ButtonVerversClick();
    ASSERT_EQ(viewer.grdLogViewer->rowCount(), 7);
    EXPECT_EQ(viewer.grdLogViewer->cel(0, 0).isEmpty(), false);
    EXPECT_EQ(viewer.grdLogViewer->cel(4, 6), u"later");
    // Six lines from before plus the warning: showing and refreshing the viewer logged nothing.
    EXPECT_EQ(log.regels().size(), 7);
}

TEST(TFrmLogViewer, FilterOpNiveau)
{
    TijdelijkLog log;
    auto& programmalog = ClsLog::Instantie();
    programmalog.Fout(u"f"_qs);
    programmalog.Debug(u"d"_qs);
    programmalog.Schrijf(u"s"_qs);
    TFrmLogViewer viewer;
    viewer.show();

    viewer.mitFilterGeen->trigger();    // untick: plain lines go
    EXPECT_EQ(zichtbareTypen(viewer), QStringList{u"FOUT"_qs});
    viewer.mitFilterDebug->trigger();   // tick: debug lines come
    EXPECT_EQ(zichtbareTypen(viewer), (QStringList{u"FOUT"_qs, u"DEBUG"_qs}));

    // setChecked does not emit triggered, unlike trigger() above, so zetFilter is called by hand.
    // With no level ticked the filter text is empty and the plain line is back, although
    // mitFilterGeen was unticked earlier.
    for (QAction* item : {viewer.mitFilterCorrupt, viewer.mitFilterFout, viewer.mitFilterWaarschuwing,
                          viewer.mitFilterDebug, viewer.mitFilterInformatie, viewer.mitFilterActie})
        item->setChecked(false);
    viewer.zetFilter();
    EXPECT_EQ(viewer.filtertekst(), u"");
    EXPECT_EQ(zichtbareTypen(viewer), QStringList{u""_qs});
}

TEST(TFrmLogViewer, AnderBestandEnTerugBijOpnieuwTonen)
{
    TijdelijkLog log;
    ClsLog::Instantie().Fout(u"huidig"_qs);
    TFrmLogViewer viewer;
    viewer.show();
    ASSERT_EQ(viewer.grdLogViewer->rowCount(), 1);

    // An empty file, and one that does not exist: the header row alone.
    QTemporaryDir map;
    QFile leeg(map.filePath(u"leeg.log"_qs));
    ASSERT_TRUE(leeg.open(QIODevice::WriteOnly));
    leeg.close();
    for (const QString& pad : {leeg.fileName(), map.filePath(u"ontbreekt.log"_qs)}) {
        viewer.bestandsnaam = pad;
        viewer.leesBestand();
        EXPECT_EQ(viewer.grdLogViewer->rowCount(), 0);
        EXPECT_EQ(viewer.windowTitle(), u"Log "_qs + pad);
    }
    EXPECT_EQ(viewer.grdLogViewer->horizontalHeaderItem(4)->text(), u"Melding");

    // Showing the viewer again drops the path set by hand and returns to the running log.
    viewer.hide();
    viewer.show();
    EXPECT_EQ(viewer.bestandsnaam, ClsLog::Instantie().Bestandsnaam());
    EXPECT_EQ(viewer.grdLogViewer->rowCount(), 1);
}
