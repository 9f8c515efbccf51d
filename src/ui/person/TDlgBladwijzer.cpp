/*
 * Lets the user edit a bookmark's caption, colour and keep flag. Load fills the widgets from a
 * bookmark, and Store builds a new one from them; the dialog itself does not call Store. The
 * colour lives in kleur as a stored value, and the button only displays it, so each change of
 * kleur is followed by toonKleur. The dialog ends with 1 for OK and 2 for anything else.
 */
#include "ui/person/TDlgBladwijzer.h"

#include "ui/base/ClsFormulierbouwer.h"

#include "database/ClsDatabase.h"
#include "platform/widgets/NsKleuren.h"
#include "ui/base/AangepasteKleuren.h"
#include "ui/base/ClsVertaaltabel.h"
#include "util/Nskestrum.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

TDlgBladwijzer::TDlgBladwijzer(QObject* eigenaar, ClsDatabase* database, QString layoutpad)
    : ClsVensterDialoog(eigenaar), database(database), layoutpad(std::move(layoutpad))
{
    // This creates the widgets that the connections below point to, so it has to run first.
    bouwOntwerp();
    zetVensterkind({.vertalen = true});
    Construeer();
    connect(ButColor, &QToolButton::clicked, this, [this] { ButColorClick(); });
    connect(ButOk, &QPushButton::clicked, this, [this] { done(1); });
    connect(ButAnnuleer, &QPushButton::clicked, this, [this] { done(2); });
}

TDlgBladwijzer::~TDlgBladwijzer() = default;

void TDlgBladwijzer::bouwOntwerp()
{
    setObjectName(u"DlgBladwijzer"_s);
    setWindowTitle(u"Bladwijzer"_s);
    auto* label = new QLabel(u"Beschrijving"_s, this);
    label->setObjectName(u"Label1"_s);
    EdtBeschrijving = new QLineEdit(this);
    EdtBeschrijving->setObjectName(u"EdtBeschrijving"_s);
    EdtBeschrijving->setMinimumWidth(401);
    ButColor = new QToolButton(this);
    ButColor->setObjectName(u"ButColor"_s);
    ButColor->setText(u"kleur"_s);
    ButColor->setAutoRaise(true);
    ButColor->setMinimumSize(59, 20);
    ChkNietVerwijderen = new QCheckBox(u"Niet verwijderen"_s, this);
    ChkNietVerwijderen->setObjectName(u"ChkNietVerwijderen"_s);
    ButOk = new QPushButton(u"OK"_s, this);
    ButOk->setObjectName(u"ButOk"_s);
    ButOk->setDefault(true);
    ButOk->setMinimumSize(75, 25);
    ButAnnuleer = new QPushButton(u"Annuleer"_s, this);
    ButAnnuleer->setObjectName(u"ButAnnuleer"_s);
    ButAnnuleer->setMinimumSize(75, 25);
    {
        ClsFormulierbouwer b(this, {8, 5, 8, 8, 0});
        b.minimumBreedte(487);
        b.voeg(label, 0);
        b.breedRij({EdtBeschrijving, ButColor}, 0);
        b.voeg(ChkNietVerwijderen, 0);
        b.afstand(16);
        b.knoppen({ButOk, ButAnnuleer});
        // The window can be made larger, but not smaller than its contents need.
        layout()->setSizeConstraint(QLayout::SetMinimumSize);
    }
    ColorDialog = new QColorDialog(this);
    ColorDialog->setObjectName(u"ColorDialog"_s);
    ColorDialog->setOption(QColorDialog::DontUseNativeDialog);
    setTabOrder(EdtBeschrijving, ChkNietVerwijderen);
    setTabOrder(ChkNietVerwijderen, ButOk);
    setTabOrder(ButOk, ButAnnuleer);
}

// The text of the button is the colour sample: its caption is drawn in the bookmark's colour.
void TDlgBladwijzer::toonKleur()
{
    QPalette p = ButColor->palette();
    p.setColor(QPalette::ButtonText, NsKleuren::NaarQColor(kleur));
    ButColor->setPalette(p);
}

void TDlgBladwijzer::Load(Bladwijzer& bladwijzer)
{
    // Only a bookmark that follows its person's name is refreshed. A record read back with Id 0
    // means there is no such person, and the old caption stays.
    if (bladwijzer.isNaamregel && database) {
        const ClsPersoonRecord persoon = database->leesPersoon(uint32_t(bladwijzer.persoonId));
        if (persoon.Id != 0)
            bladwijzer.beschrijving = database->persoonWeergavenaam(persoon, false, false);
    }
    EdtBeschrijving->setText(bladwijzer.beschrijving);
    kleur = bladwijzer.kleur;
    toonKleur();
    ChkNietVerwijderen->setChecked(bladwijzer.nietVerwijderen);
}

// The result carries a fixed person id and name flag, not those of the loaded bookmark, so copying
// it whole over an existing record would lose the person.
Bladwijzer TDlgBladwijzer::Store() const
{
    Bladwijzer uit;
    uit.persoonId = 0;
    uit.beschrijving = EdtBeschrijving->text();
    uit.kleur = kleur;
    uit.nietVerwijderen = ChkNietVerwijderen->isChecked();
    uit.isNaamregel = true;
    return uit;
}

void TDlgBladwijzer::ButColorClick()
{
    // The colour dialog starts at the present colour; when it is cancelled, kleur and the button
    // stay as they were.
    ColorDialog->setCurrentColor(NsKleuren::NaarQColor(kleur));
    if (ColorDialog->exec() != QDialog::Accepted)
        return;
    const QColor gekozen = ColorDialog->selectedColor();
    // The same colour on the screen keeps the stored value (a system colour stays one).
    if (gekozen != NsKleuren::NaarQColor(kleur))
        kleur = NsKleuren::VanQColor(gekozen);
    toonKleur();
}

void TDlgBladwijzer::showEvent(QShowEvent* gebeurtenis)
{
    // The custom colours are read at each showing, before the window appears, and done writes them
    // back to the same file.
    ReadCustomColors(ColorDialog, layoutpad);
    ClsVensterDialoog::showEvent(gebeurtenis);
}

void TDlgBladwijzer::done(int resultaat)
{
    if (Nskestrum::Translations)
        Nskestrum::Translations->VertaalComponentTerug(this);
    // The custom colours are kept on cancel too, since they belong to the colour dialog and not to
    // this bookmark.
    SaveCustomColors(ColorDialog, layoutpad);
    // A result other than 1 becomes 2. QDialog's own rejection, for example, has the value 0 and
    // reaches the caller as 2.
    ClsVensterDialoog::done(resultaat == 1 ? 1 : 2);
}
