#pragma once
// The question for the notes import: which tree file's notes replace those of the open
// tree. OK only for a name that passes the file-name check and names an existing file; a
// name is taken relative to the current folder and with the extension ".kstf".

#include "ui/base/ClsVensterbasis.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TDlgAantekeningImport : public ClsVensterDialoog {
    Q_OBJECT
public:
    explicit TDlgAantekeningImport(QObject* eigenaar);

    QLabel* LblWaarschuwing;
    QLabel* LblKoptekst;
    QLineEdit* edtImportbestand;
    QToolButton* butImportbestand;
    QPushButton* OKKnop;
    QPushButton* AnnuleerKnop;
    // The file accepted by OK; empty until then.
    QString importbestand;

    // The name as OK takes it: absolute, with ".kstf" as its extension.
    static QString Genormaliseerd(const QString& tekst);
    void butImportbestandClick();
    void OKKnopClick();
};
