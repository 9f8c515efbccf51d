#pragma once
// The program's own pop-up for hint texts: a borderless window with a thin black frame
// around a read-only text, placed near the mouse and sized to its lines. Windows show it
// from their idle handler while Ctrl is held over a grid row, or when the mouse enters a
// link; they hide or close it themselves.

#include "ui/base/ClsVensterbasis.h"

#include "platform/widgets/ClsIdleDienst.h"

#include <QPointer>
#include <QStringList>

class QPlainTextEdit;

class TFrmHint : public ClsVensterFrame {
    Q_OBJECT
public:
    // The idle work of the window that showed the hint; both parts may be empty.
    struct Idlehandler {
        QPointer<QObject> eigenaar;
        ClsIdleDienst::Handler handler;
    };

    explicit TFrmHint(QObject* eigenaar = nullptr);

    QPlainTextEdit* Memo;
    Idlehandler IdleVanAanroeper;

    // Shows the text at (x, y) on the screen, sized to it, not modally.
    void Toon(int x, int y, const Idlehandler& idle, const QString& tekst);

    // The lines the text area shows: split at line breaks, none for an empty text, and a
    // break at the very end starts no further line.
    static QStringList Regels(const QString& tekst);

    // Runs when the shown window becomes active: back onto the screen, the focus to the
    // window itself, and the caller's idle work kept going.
    void FormActivate();

protected:
    void changeEvent(QEvent* gebeurtenis) override;
    void resizeEvent(QResizeEvent* gebeurtenis) override;
};
