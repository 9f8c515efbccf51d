/*
 * Converts a generated old tree of 30000 persons through the real window and watches that window
 * from inside the conversion. Both tests hook the file bar's valueChanged signal, whose lambda
 * runs while Convert is still busy, and act on the first suitable change alone. One test records a
 * label, the total bar and a screenshot there and checks them afterwards. The other cancels from
 * the hook through a job register installed for the test, then compares the old tree and its
 * folder with what they held before.
 */
#include "ui/database/TDlgConversieNaar11.h"

#include "Schermafdruk.h"
#include "database/DatabaseTesthulp.h"
#include "database/OudeStamboomTesthulp.h"
#include "platform/ClsLopendeTaken.h"
#include "platform/Dienstvervanging.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Oudestamboomtest;

namespace {

TEST(TDlgConversieNaar11, TheWindowShowsTheStepTheTableAndBothBarsWhileItConverts)
{
    Databasetest::zorgVoorPakker();
    QTemporaryDir map;
    ScriptGebruikersdiensten diensten;
    const QString pad = map.filePath(u"Familie.kstf"_s);
    OudeStamboom oud;
    // The value at 88 alternates: id 1 gives 1 + 1 = 2, id 2 gives 1 + 0 = 1.
    for (uint32_t id = 1; id <= 30000; ++id)
        oud.persoon(OudePersoon(id).woord(88, 1 + id % 2));
    ASSERT_TRUE(oud.schrijf(pad));

    TDlgConversieNaar11 venster;
    venster.show();
    QString bestandTijdens;
    int balkTijdens = -1;
    bool vastgelegd = false;
    // Caught on the bar's own change, not on a timer: how long a step lasts never decides it.
    const QMetaObject::Connection kijker = QObject::connect(venster.ProgressBestand, &QProgressBar::valueChanged, [&](int waarde) {
        // A change to 0 is passed over so that the picture shows a bar that has moved; the label
        // test keeps out changes that belong to other tables.
        if (vastgelegd || !venster.lblBestand->text().contains(u"Persoon"_s) || waarde == 0)
            return;
        // Set before the events are sent and the picture is taken, so that a bar change during
        // either can't enter this block again.
        vastgelegd = true;
        bestandTijdens = venster.lblBestand->text();
        balkTijdens = venster.ProgressTotaal->value();
        // The new label text is laid out as the window's next event pass would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_TRUE(BewaarSchermafdruk(venster, u"TDlgConversieNaar11_bezig"_s));
    });
    ASSERT_TRUE(venster.Convert(pad)) << venster.conversie().melding().toStdString();
    // The lambda refers to locals declared after the window, which are destroyed before it; once
    // disconnected, no later bar change can reach them.
    QObject::disconnect(kijker);

    EXPECT_EQ(venster.windowTitle(), u"Conversie"_s);
    EXPECT_TRUE(vastgelegd) << "the window was painted while the persons were converted";
    EXPECT_EQ(bestandTijdens, u"Bestand: Persoon"_s);
    EXPECT_EQ(balkTijdens, 2) << "facts and materials were done";
    EXPECT_EQ(venster.ProgressTotaal->value(), 7);
    EXPECT_EQ(venster.ProgressTotaal->maximum(), 7);
    EXPECT_EQ(venster.LblLog->text(), u"Gereed"_s);
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"TDlgConversieNaar11_gereed"_s));
    EXPECT_GE(venster.width(), 268);
    EXPECT_GE(venster.height(), 177);
}

TEST(TDlgConversieNaar11, AConversionIsARunningJobWhoseCancelStopsItAndLeavesTheOldTree)
{
    Databasetest::zorgVoorPakker();
    QTemporaryDir map;
    ScriptGebruikersdiensten diensten;
    const QString pad = map.filePath(u"Familie.kstf"_s);
    OudeStamboom oud;
    for (uint32_t id = 1; id <= 30000; ++id)
        oud.persoon(OudePersoon(id).woord(88, 1 + id % 2));
    ASSERT_TRUE(oud.schrijf(pad));
    QFile bestand(pad);
    ASSERT_TRUE(bestand.open(QIODevice::ReadOnly));
    const QByteArray eerst = bestand.readAll();
    bestand.close();
    const QStringList eerstInMap = QDir(map.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    ClsLopendeTaken taken;
    // The order of declaration counts: at the end the window goes first, then this replacement,
    // then the register it points to.
    const Dienstvervanging<ClsLopendeTaken*> register_(&ClsDiensten::lopendetaken, &taken);
    TDlgConversieNaar11 venster;
    venster.show();
    QStringList bezig;
    // Cancelled as a signal to end the program cancels every job, while the persons convert.
    const QMetaObject::Connection kijker = QObject::connect(venster.ProgressBestand, &QProgressBar::valueChanged, [&](int waarde) {
        // The list is also the once-only guard: it is filled before the cancel, so it shows the
        // job as it ran and stops later bar changes from cancelling again.
        if (!bezig.isEmpty() || !venster.lblBestand->text().contains(u"Persoon"_s) || waarde == 0)
            return;
        bezig = taken.Namen();
        taken.AllesAfbreken();
    });
    EXPECT_FALSE(venster.Convert(pad));
    QObject::disconnect(kijker);
    EXPECT_EQ(bezig, QStringList{u"Conversie"_s});
    EXPECT_TRUE(taken.Namen().isEmpty());
    EXPECT_TRUE(venster.conversie().melding().contains(u"afgebroken"_s)) << venster.conversie().melding().toStdString();
    // The old tree as it was; beside it only the conversion's report and its copy of the old
    // tree, as after any conversion that failed: no new tree and no working folder.
    ASSERT_TRUE(bestand.open(QIODevice::ReadOnly));
    EXPECT_EQ(bestand.readAll(), eerst);
    const QStringList daarna = QDir(map.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // The lookahead keeps names without conversie in them, so Familie.kstf stays and the report
    // and the copy drop out. A leftover under another name would make the lists differ.
    EXPECT_EQ(QStringList(daarna).filter(QRegularExpression(u"^(?!.*conversie)"_s)), eerstInMap) << daarna.join(u", "_s).toStdString();
}

} // namespace
