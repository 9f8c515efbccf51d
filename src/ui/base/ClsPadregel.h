#pragma once
// A path row of a dialog: the caption, the line edit with the path and the folder button
// after it, in a layout of their own, so that the edit takes the width the caption and the
// button leave. The dialog places the row, names its parts and handles the button.
//
// The row is a plain frame to the walks over a form (a panel): it is scaled and styled
// with its window, and its parts are reached inside it.

#include <QFrame>
#include <QString>

class QLabel;
class QLineEdit;
class QToolButton;

class ClsPadregel : public QFrame {
public:
    // bijschriftBreedte: the least width of the caption, so that rows above each other
    // keep their edits in one column.
    ClsPadregel(const QString& bijschrift, int bijschriftBreedte, QWidget* ouder);

    QLabel* const Bijschrift;
    QLineEdit* const Pad;
    QToolButton* const Knop;
};
