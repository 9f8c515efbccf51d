/*
 * Checks that the date picker keeps its calendar and date field equal, and that the date shown
 * reaches the caller's QDate through the pointer given at construction. That happens on Return as
 * well as on closing; only the result code, 1 or 2, tells them apart.
 */
#include "ui/person/TDlgDatumKiezer.h"
#include "Schermafdruk.h"

#include "ui/base/DialoogTesthulp.h"
#include "ui/person/Widgettesthulp.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Widgettest;

namespace {

using TDlgDatumKiezerTest = Dialoogtest::Omgeving;

TEST_F(TDlgDatumKiezerTest, TheTwoControlsFollowEachOtherAndEnterAcceptsTheShownDate)
{
    QDate datum;
    QPointer<TDlgDatumKiezer> dlg = new TDlgDatumKiezer(nullptr, &datum);
    // The QDate passed in is still null, and the dialog then starts at today.
    EXPECT_EQ(dlg->Calender->selectedDate(), QDate::currentDate());
    EXPECT_EQ(dlg->Calender->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    dlg->DateTimePicker->setDate(QDate(1950, 3, 7));
    EXPECT_EQ(dlg->Calender->selectedDate(), QDate(1950, 3, 7));
    dlg->Calender->setSelectedDate(QDate(1951, 4, 8));
    EXPECT_EQ(dlg->DateTimePicker->date(), QDate(1951, 4, 8));
    // A typed text that is no date leaves both at the date shown.
    auto* tekstvak = dlg->DateTimePicker->findChild<QLineEdit*>();
    ASSERT_TRUE(tekstvak);
    tekstvak->setText(u"geen datum"_s);
    // Setting the line edit's text does not parse it; interpretText forces that, and the field
    // falls back to 8 April 1951.
    dlg->DateTimePicker->interpretText();
    EXPECT_EQ(dlg->DateTimePicker->date(), QDate(1951, 4, 8));
    EXPECT_EQ(dlg->Calender->selectedDate(), QDate(1951, 4, 8));
    const int uitslag = Dialoogtest::bedien(*dlg, [&] {
        QCursor::setPos(dlg->mapToGlobal(QPoint(-50, -50)));
        toets(dlg->DateTimePicker, Qt::Key_Return);
    });
    EXPECT_EQ(uitslag, 1);
    EXPECT_EQ(datum, QDate(1951, 4, 8));
    QApplication::processEvents();
    // Deferred deletes are not handled by a plain processEvents here, so they are delivered
    // explicitly. The QPointer then turns null, which shows that the dialog deletes itself after
    // closing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull());
}

TEST_F(TDlgDatumKiezerTest, ClosingGivesTwoAndStillWritesTheShownDate)
{
    ASSERT_TRUE(QDir().mkpath(Schermafdrukmap()));
    for (const int grootte : {10, 12}) {
        Nsinstellingen::PreferencesMain.FontSize = grootte;
        QDate datum(2000, 1, 1);
        auto* dlg = new TDlgDatumKiezer(nullptr, &datum);
        dlg->Calender->setSelectedDate(QDate(1960, 6, 15));
        const int uitslag = Dialoogtest::bedien(*dlg, [&] {
            EXPECT_TRUE(dlg->grab().save(Schermafdrukmap() + u"/datumkiezer-%1.png"_s.arg(grootte)));
            dlg->close();
        });
        EXPECT_EQ(uitslag, 2);
        // Closing does not restore the starting value: 1 January 2000 is overwritten by the date
        // selected in the calendar.
        EXPECT_EQ(datum, QDate(1960, 6, 15));
    }
}

} // namespace
