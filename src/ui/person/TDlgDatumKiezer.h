#pragma once
// A small calendar in which the user picks a date: a month calendar with week numbers
// above a date field, both showing the same date. Double-clicking a day or Enter accepts
// (result 1); closing the window gives 2. The shown date is written to the caller's date
// on every close. The window deletes itself when closed.

#include "ui/base/ClsVensterbasis.h"

#include <QDate>

class QCalendarWidget;
class QDateEdit;

class TDlgDatumKiezer : public ClsVensterDialoog {
    Q_OBJECT
public:
    // datum is not owned and must outlive the dialog; it starts at today.
    TDlgDatumKiezer(QObject* eigenaar, QDate* datum);
    ~TDlgDatumKiezer() override;

    QCalendarWidget* Calender;
    QDateEdit* DateTimePicker;

    // Accepts unless the mouse rests on the calendar's navigation bar (month and arrows).
    void Accepteer();

protected:
    void keyPressEvent(QKeyEvent* gebeurtenis) override;
    void done(int resultaat) override;

private:
    void bouwOntwerp();
    void DateTimePickerChange();
    void CalenderClick();

    QDate* datum;
    bool bezigMetZetten = false;   // one control is being set from the other
};
