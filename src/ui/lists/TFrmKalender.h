#pragma once
// The calendar tool window (window kind 4, one instance): hosts the calendar frame and
// keeps its place and the widths of the date and reason columns in the section
// "Calendar" of the layout file. The main window opens it with Openen and refreshes it
// with Ververs when it shows another person.

#include "settings/ClsIniVelden.h"
#include "ui/base/ClsVensterbasis.h"

#include <QString>

class TCmpKalender;
class TFrmVensters;

class TFrmKalender : public ClsVensterFrame {
    Q_OBJECT
public:
    static constexpr uint32_t Vensterlijstsoort = 4;

    explicit TFrmKalender(QObject* eigenaar);
    ~TFrmKalender() override;

    // The one calendar window, made on first use and kept in VensterRegister, shown.
    static TFrmKalender* Openen(QWidget* eigenaar, TFrmVensters* vensterlijst = nullptr);

    TCmpKalender* Kalender;
    // The window list the window enters while shown (none: it enters no list).
    // The layout file (empty: the program's).
    QString Layoutbestand;

    // Collects the anniversaries again and keeps the current row; nothing while the
    // calendar itself moves the main window.
    void Ververs();
    void Standaardindeling(QObject* afzender) override;

    // The layout values of "Calendar".
    struct Indeling {
        int32_t Top = 60, Left = 60, Height = 600, Width = 600, DateWidth = 150, ReasonWidth = 150;
    };
    Indeling Waarden;
    void LeesIndeling();
    void SchrijfIndeling();

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;
    void changeEvent(QEvent* gebeurtenis) override;
    void keyPressEvent(QKeyEvent* gebeurtenis) override;

private:
    void neemIndelingOver();
    // Reads or writes the keys (one list, so both directions name the same ones).
    void bezoekIndeling(ClsIniVelden::Richting richting);
};
