#pragma once
// The simple template dialog: one box of radio buttons, check boxes or edits in a scroll
// area and an OK button. Only OK (or Enter) accepts; the close box cancels, Escape does
// nothing. Made for one question and destroyed after it.

#include "ui/base/ClsVensterbasis.h"

class ClsSjabloonDialoogvak;
class ClsSjabloonSetDialoogitems;
class QPushButton;
class QScrollArea;

class TFrmSjabDialog : public ClsVensterDialoog {
    Q_OBJECT
public:
    TFrmSjabDialog(QObject* eigenaar, ClsSjabloonSetDialoogitems& set, const QString& sjabloon);

    // Shows the dialog modally; on OK the answers go into the items. Sets getoond in any case.
    // A kind outside the four shows nothing and answers false.
    static bool Toon(QObject* eigenaar, ClsSjabloonSetDialoogitems& set, const QString& sjabloon);

    // The window size the set asks for at font size S on a screen hoog pixels high.
    static QSize Ontwerpmaat(const ClsSjabloonSetDialoogitems& set, int S, int schermhoogte);

    void SchaalClientgrootte() override;
    void reject() override;
    bool Bevestigd() const { return m_bevestigd; }
    ClsSjabloonDialoogvak* GroupBox = nullptr;
    QPushButton* OkKnop = nullptr;
    QScrollArea* ScrollBox1 = nullptr;

protected:
    void closeEvent(QCloseEvent* gebeurtenis) override;
    void keyPressEvent(QKeyEvent* gebeurtenis) override;

private:
    bool m_bevestigd = false;
    bool m_sluiten = false;
};
