#pragma once
// Shows a program log as a table, one row per line, with a filter on the level. It opens
// on the log the program is writing at that moment; another log file can be opened. Unlike
// the other windows it has no window base: no style, no scaling, no translation.

#include <QString>
#include <QWidget>

class ClsHtmlGrid;
class ClsHintLabel;
class ClsHtmlStatusbalk;
class QAction;
class QMenu;
class QToolButton;

class TFrmLogViewer : public QWidget {
    Q_OBJECT
public:
    explicit TFrmLogViewer(QWidget* ouder = nullptr);

    QWidget* PanelTop;
    QToolButton* ButtonOpenBestand;
    QToolButton* ButtonVervers;
    QToolButton* ButtonFilter;
    ClsHtmlGrid* grdLogViewer;
    ClsHtmlStatusbalk* HTMLStatusBar1;
    ClsHintLabel* lblFilter;
    QMenu* popFilter;
    QAction* mitFilterCorrupt;
    QAction* mitFilterFout;
    QAction* mitFilterWaarschuwing;
    QAction* mitFilterDebug;
    QAction* mitFilterInformatie;
    QAction* mitFilterActie;
    QAction* mitFilterGeen;

    // The log file shown.
    QString bestandsnaam;

    // Reads bestandsnaam again: every line a row, split at "|" into date, time, thread,
    // type and message (a message that holds "|" stays whole). The file is shared with the
    // log that writes it.
    void leesBestand();
    // Shows the rows whose type is one of the ticked levels.
    void zetFilter();
    // The filter text of the ticked items ("CORRUPT^FOUT^..."; "Geen" adds the empty word).
    QString filtertekst() const;
    void ButtonOpenBestandClick();
    void ButtonVerversClick();

    static constexpr int Kolommen = 5;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void resizeEvent(QResizeEvent* gebeurtenis) override;

private:
    void zetKolombreedtes();
    QAction* filteritem(const QString& tekst, const QString& niveau, bool aan);
};
