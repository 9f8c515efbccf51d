/*
 * Shows one set of template questions in a modal dialog and writes the answers back into the set
 * only after OK. Toon is the entry: it builds the dialog, runs it and reads the answer box. Two
 * flags steer the closing: one records the confirmation, the other lets reject through, so Escape
 * alone cannot end the dialog.
 */
#include "ui/reports/TFrmSjabDialog.h"

#include "settings/Nsinstellingen.h"
#include "templates/ClsSjabloonSetDialoogitems.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/Vensterinformatie.h"
#include "ui/reports/ClsSjabloonDialoogvak.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::StringLiterals;

// At size 10, three items with set width 200 give 230 wide and 69 + 3 × 20 = 129 high. Input and
// number fields need more room: 60 + 10 is added, giving 199.
QSize TFrmSjabDialog::Ontwerpmaat(const ClsSjabloonSetDialoogitems& set, int S, int schermhoogte)
{
    const double schaal = S * 0.1;
    const int rij = static_cast<int>(schaal * 20);
    const int n = static_cast<int>(set.Aantal());
    // The design client size 234 × 69 at size 10, scaled to S.
    int h = 69 * S / 10 + n * rij;
    if (set.soort == ClsSjabloonDialoogvak::Invoer || set.soort == ClsSjabloonDialoogvak::Getal)
        h = static_cast<int>(n * rij + schaal * 10 + h);
    // A height of 1100 on a screen of 1080 becomes 1040; the scroll area makes the rest reachable.
    if (h > schermhoogte)
        h = schermhoogte - 40;
    return {static_cast<int>((set.breedte + 30) * schaal), h};
}

TFrmSjabDialog::TFrmSjabDialog(QObject* eigenaar, ClsSjabloonSetDialoogitems& set, const QString& sjabloon)
    : ClsVensterDialoog(eigenaar)
{
    setObjectName(u"FrmSjabDialog"_s);
    setWindowTitle(set.titel);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setWidgetResizable(true);
    auto* binnen = new QWidget;
    GroupBox = new ClsSjabloonDialoogvak(set, false, QFileInfo(sjabloon).absolutePath(), binnen);
    GroupBox->setObjectName(u"GroupBox"_s);
    ClsFormulierbouwer(binnen, ClsFormulierbouwer::Marges{8, 8, 8, 8, 0, 6}).breedRij({GroupBox}, 0);
    ScrollBox1->setWidget(binnen);
    OkKnop = new QPushButton(u"OK"_s, this);
    OkKnop->setObjectName(u"OkKnop"_s);
    OkKnop->setDefault(true);
    OkKnop->setMinimumWidth(75);
    connect(OkKnop, &QPushButton::clicked, this, [this] {
        // Both flags are set before accept, which ends exec; Toon then looks only at the
        // confirmation.
        m_bevestigd = true;
        m_sluiten = true;
        accept();
    });
    {
        ClsFormulierbouwer lijst(this, ClsFormulierbouwer::Marges{11, 11, 11, 11, 0, 6});
        lijst.ruim(ScrollBox1);
        lijst.rij({OkKnop}, 0);
    }
    Construeer();
    int breedte = 0, hoogte = 0;
    ScreenSize(breedte, hoogte);
    const int S = std::max(1, Nsinstellingen::PreferencesMain.FontSize);
    // Measured after Construeer, when the layout is complete. The design size grows to what the
    // controls ask for, but that wish is first limited to the screen.
    const QSize maat = Ontwerpmaat(set, S, hoogte).expandedTo(sizeHint().boundedTo(QSize(breedte, hoogte - 40)));
    resize(maat);
    setMinimumWidth(std::min(maat.width(), breedte));
}

void TFrmSjabDialog::SchaalClientgrootte()
{
    // Always from the design size 10, whatever the border.
    const int S = std::max(1, Nsinstellingen::PreferencesMain.FontSize);
    // Whole-number division rounds down: size 12 gives 280 × 82.
    resize(234 * S / 10, 69 * S / 10);
}

void TFrmSjabDialog::reject()
{
    // Escape closes nothing; only the close box cancels.
    if (m_sluiten)
        ClsVensterDialoog::reject();
}

void TFrmSjabDialog::closeEvent(QCloseEvent* gebeurtenis)
{
    // Must be set first: Qt's dialog handles a close by calling reject, which would otherwise
    // ignore it and leave the window open.
    m_sluiten = true;
    ClsVensterDialoog::closeEvent(gebeurtenis);
}

void TFrmSjabDialog::keyPressEvent(QKeyEvent* gebeurtenis)
{
    if (gebeurtenis->key() == Qt::Key_Escape) {
        // Accepting the key ends its handling here, so it reaches neither the base dialog nor a
        // parent widget.
        gebeurtenis->accept();
        return;
    }
    ClsVensterDialoog::keyPressEvent(gebeurtenis);
}

bool TFrmSjabDialog::Toon(QObject* eigenaar, ClsSjabloonSetDialoogitems& set, const QString& sjabloon)
{
    // Set before the checks, so a set of an unsupported kind or a cancelled one counts as shown
    // too.
    set.getoond = true;
    if (set.soort < ClsSjabloonDialoogvak::Radio || set.soort > ClsSjabloonDialoogvak::Getal)
        return false;
    TFrmSjabDialog dialoog(eigenaar, set, sjabloon);
    dialoog.exec();
    if (!dialoog.Bevestigd())
        return false;
    // The dialog is only hidden after exec, so its controls can still be read until it goes out of
    // scope. On cancel this is not reached and no answers are read into the set.
    dialoog.GroupBox->LeesAntwoorden(set);
    return true;
}
