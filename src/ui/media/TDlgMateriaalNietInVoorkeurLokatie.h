#pragma once
// The question for files that do not lie in the tree's material folder: copy them into the
// folder, move them there, or link nothing. The dialog only answers; the caller links.
// It has no close box and Esc does not end it: one of the three buttons does.

#include "ui/base/ClsVensterbasis.h"

class QLabel;
class QPushButton;

class TDlgMateriaalNietInVoorkeurLokatie : public ClsVensterDialoog {
    Q_OBJECT
public:
    // The answers of exec().
    static constexpr int MaakKopie = 1;
    static constexpr int Annuleer = 2;
    static constexpr int Verplaats = 4;

    explicit TDlgMateriaalNietInVoorkeurLokatie(QObject* eigenaar);

    // Shows the question modally and answers one of the three results.
    static int Vraag(QWidget* eigenaar);

    QLabel* Image1;
    QLabel* Label1;
    QPushButton* ButKopie;
    QPushButton* ButVerplaats;
    QPushButton* ButAnnuleer;

public slots:
    void reject() override {}
};
