/*
 * Lays out a panel whose controls are found by object name, and skips a control that is not there.
 * PersoonPaneelSchalen sets font, places and sizes from the calculation in
 * ClsPersoonPaneelIndeling. PersoonPaneelRijenPlaatsen then moves the date rows, using the
 * positions and heights it finds on the panel, so it belongs after the scaling. No state is kept
 * between calls: everything is read from the panel and the person record.
 */
#include "app/tabs/ClsPersoonPaneelBoven.h"

#include "app/tabs/ClsPersoonPaneelIndeling.h"
#include "app/tabs/ClsSamenvattingTeksten.h"
#include "ui/base/Nsstyle.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// Searches nested children too and gives null when the name is absent, so each caller has to test
// the result.
QWidget* kind(QWidget* paneel, const QString& naam)
{
    return paneel->findChild<QWidget*>(naam);
}

// The caption of a label or button, the text of an edit.
void zetTekst(QWidget* w, const QString& tekst)
{
    if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(tekst);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(tekst);
}

// Only the vertical place changes, and x stays as the scaling left it. A negative boven leaves the
// controls where they are.
void zetRij(QWidget* paneel, std::initializer_list<const char16_t*> namen, bool zichtbaar, int boven)
{
    for (const char16_t* n : namen) {
        if (QWidget* w = kind(paneel, QString::fromUtf16(n))) {
            w->setVisible(zichtbaar);
            if (boven >= 0)
                w->move(w->x(), boven);
        }
    }
}

int hoogte(QWidget* paneel, const char16_t* naam, int standaard)
{
    const QWidget* w = kind(paneel, QString::fromUtf16(naam));
    return w != nullptr ? w->height() : standaard;
}

} // namespace

void ClsPersoonPaneelBoven::PersoonPaneelSchalen(QWidget* paneel)
{
    if (paneel == nullptr)
        return;
    const int fontSize = Nsstyle::ScaleOffset();
    QFont f = paneel->font();
    f.setPixelSize(fontSize);
    paneel->setFont(f);
    const auto* leeftijd = qobject_cast<QLineEdit*>(kind(paneel, u"_AGE"_s));
    // The age text matters because a long one gets a wider field, which takes width from the code
    // field. A panel without that field counts as an empty text.
    const ClsIndeling l = ClsPersoonPaneelIndeling::Schalen(fontSize, paneel->width(),
                                                            leeftijd != nullptr ? leeftijd->text() : QString());
    // SetBounds is given the height before the width.
    for (auto it = l.plaatsen().begin(); it != l.plaatsen().end(); ++it)
        if (QWidget* w = kind(paneel, it.key()))
            Nsstyle::SetBounds(w, it->links, it->boven, it->hoogte, it->breedte);
}

void ClsPersoonPaneelBoven::PersoonPaneelRijenPlaatsen(QWidget* paneel, const ClsPersoonRecord& persoon,
                                                  bool doopEnBegrafenisTonen)
{
    if (paneel == nullptr)
        return;
    const bool doop = ClsPersoonPaneelIndeling::DoopregelZichtbaar(persoon, doopEnBegrafenisTonen);
    const bool begrafenis = ClsPersoonPaneelIndeling::BegrafenisregelZichtbaar(persoon, doopEnBegrafenisTonen);
    const QWidget* voornamen = kind(paneel, u"_NAMEFIRS"_s);
    // The birth date field sets the height for all stacked rows. If it is missing, the height is
    // calculated from the font size.
    const int h = hoogte(paneel, u"_BIRTDATE", ClsPersoonPaneelIndeling::Rijhoogte(Nsstyle::ScaleOffset()));
    // The last argument is 0 because the child positions are already measured from the top of the
    // panel.
    const auto s = ClsPersoonPaneelIndeling::RijenPlaatsen(voornamen != nullptr ? voornamen->y() + voornamen->height() : 0,
                                                           h, doop, begrafenis, 0);
    zetRij(paneel, {u"LblGeboorte", u"_BIRTDATE", u"LblGeboorteTe", u"_BIRTPLAC"}, true, s.geboorte);
    zetRij(paneel, {u"LblGedoopt", u"_BAPTDATE", u"LblGedooptTe", u"_BAPTPLAC"}, doop, s.doop);
    if (doop)
        GeboorteritueelTeksten(paneel, persoon);
    zetRij(paneel, {u"LblOverlijden", u"_DEATDATE", u"LblOverlijdenTe", u"_DEATPLAC"}, true, s.overlijden);
    // The control _DEAT sits 2 pixels above its row, the same shift as in
    // ClsPersoonPaneelIndeling::Schalen.
    zetRij(paneel, {u"_DEAT"}, true, s.overlijden - 2);
    zetRij(paneel, {u"LblBegraven", u"_BURIDATE", u"LblBegravenTe", u"_BURIPLAC"}, begrafenis, s.begrafenis);
    if (begrafenis)
        LijkbezorgingTeksten(paneel, persoon);
    // Rows that are hidden take no space, so the height has to be set again after each stacking.
    paneel->setFixedHeight(s.paneelhoogte);
}

void ClsPersoonPaneelBoven::GeboorteritueelTeksten(QWidget* paneel, const ClsPersoonRecord& persoon)
{
    // Whether there is a person at all is passed on too, so the texts can differ for an empty
    // panel.
    const auto t = ClsSamenvattingTeksten::GeboorteritueelTeksten(persoon.vlag(ClsPersoonRecord::Geboorteritueel) ? 1 : 0,
                                                                  persoon.Id != 0);
    if (QWidget* w = kind(paneel, u"LblGedoopt"_s)) {
        w->setToolTip(t.labelHint);
        zetTekst(w, t.label);
    }
    if (QWidget* w = kind(paneel, u"_BAPTDATE"_s))
        w->setToolTip(t.datumHint);
    if (QWidget* w = kind(paneel, u"_BAPTPLAC"_s))
        w->setToolTip(t.plaatsHint);
}

void ClsPersoonPaneelBoven::LijkbezorgingTeksten(QWidget* paneel, const ClsPersoonRecord& persoon)
{
    ClsSamenvattingTeksten::Lijkbezorging t;
    // When no texts are given for the form, the label and the hints keep what they had.
    if (!ClsSamenvattingTeksten::LijkbezorgingTeksten(persoon.Lijkbezorgingvorm, persoon.Id != 0, t))
        return;
    if (QWidget* w = kind(paneel, u"LblBegraven"_s)) {
        w->setToolTip(t.labelHint);
        zetTekst(w, t.label);
    }
    if (QWidget* w = kind(paneel, u"_BURIDATE"_s))
        w->setToolTip(t.datumHint);
    if (QWidget* w = kind(paneel, u"_BURIPLAC"_s))
        w->setToolTip(t.plaatsHint);
}
