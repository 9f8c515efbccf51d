/*
 * Lets the user pick a date in a month calendar or in the date field below it. A change in either
 * control is copied to the other, with bezigMetZetten stopping the copy from coming back. A double
 * click or Enter goes through Accepteer, and done writes the calendar's date to the caller on each
 * way out.
 */
#include "ui/person/TDlgDatumKiezer.h"

#include "ui/base/ClsFormulierbouwer.h"

#include <QCalendarWidget>
#include <QCursor>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLocale>
#include <QTextCharFormat>
#include <QLayout>

using namespace Qt::StringLiterals;

TDlgDatumKiezer::TDlgDatumKiezer(QObject* eigenaar, QDate* datum) : ClsVensterDialoog(eigenaar), datum(datum)
{
    bouwOntwerp();
    Construeer();
    // A caller must not use the dialog after it has closed; the result and the date are what
    // remain.
    setAttribute(Qt::WA_DeleteOnClose);
    bezigMetZetten = true;
    Calender->setSelectedDate(QDate::currentDate());
    DateTimePicker->setDate(QDate::currentDate());
    bezigMetZetten = false;
    connect(DateTimePicker, &QDateEdit::dateChanged, this, [this] { DateTimePickerChange(); });
    connect(Calender, &QCalendarWidget::selectionChanged, this, [this] { CalenderClick(); });
    // A double click on a day or Enter in the day table.
    connect(Calender, &QCalendarWidget::activated, this, [this] { Accepteer(); });
}

TDlgDatumKiezer::~TDlgDatumKiezer() = default;

void TDlgDatumKiezer::bouwOntwerp()
{
    setObjectName(u"DlgDatumKiezer"_s);
    setWindowTitle(u"Kalender"_s);
    // The flags are set before the window is shown, because Qt hides a visible window when its
    // flags change.
    setWindowFlags(Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    Calender = new QCalendarWidget(this);
    Calender->setObjectName(u"Calender"_s);
    Calender->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    Calender->setGridVisible(false);
    // No mark on today: every day is painted alike.
    Calender->setDateTextFormat(QDate::currentDate(), Calender->dateTextFormat(QDate::currentDate().addDays(1)));
    DateTimePicker = new QDateEdit(this);
    DateTimePicker->setObjectName(u"DateTimePicker"_s);
    DateTimePicker->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    DateTimePicker->setCalendarPopup(false);
    Calender->setMinimumWidth(193);
    {
        ClsFormulierbouwer b(this, ClsFormulierbouwer::Marges{0, 0, 0, 0, 0, 1, 0});
        b.ruim(Calender);
        b.breedRij({DateTimePicker}, 0);
    }
    // The calendar and its field decide the size; there is nothing to stretch.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Setting the calendar makes it report a new selection, which calls CalenderClick while the flag
// is still on; that call returns at once. CalenderClick does the same in the other direction.
void TDlgDatumKiezer::DateTimePickerChange()
{
    if (bezigMetZetten)
        return;
    bezigMetZetten = true;
    Calender->setSelectedDate(DateTimePicker->date());
    bezigMetZetten = false;
}

void TDlgDatumKiezer::CalenderClick()
{
    if (bezigMetZetten)
        return;
    bezigMetZetten = true;
    DateTimePicker->setDate(Calender->selectedDate());
    bezigMetZetten = false;
}

void TDlgDatumKiezer::Accepteer()
{
    // The bar is found by the object name Qt gives it inside the calendar. When it is not found,
    // the date is accepted. The test looks at the mouse and not at the key, so Enter is ignored
    // too while the pointer rests on the bar.
    const QWidget* balk = Calender->findChild<QWidget*>(u"qt_calendar_navigationbar"_s);
    if (balk && balk->isVisible() && balk->rect().contains(balk->mapFromGlobal(QCursor::pos())))
        return;
    done(1);
}

void TDlgDatumKiezer::keyPressEvent(QKeyEvent* gebeurtenis)
{
    if (gebeurtenis->key() == Qt::Key_Return || gebeurtenis->key() == Qt::Key_Enter) {
        Accepteer();
        return;
    }
    ClsVensterDialoog::keyPressEvent(gebeurtenis);
}

void TDlgDatumKiezer::done(int resultaat)
{
    // The date is written before the base class closes the window, as closing leads to deletion. A
    // null pointer means nobody wants the date.
    if (datum)
        *datum = Calender->selectedDate();
    ClsVensterDialoog::done(resultaat == 1 ? 1 : 2);
}
