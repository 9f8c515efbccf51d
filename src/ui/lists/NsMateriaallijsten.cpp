/*
 * Writes header and status bar texts, fills the column menu and toggles columns, working on arrays
 * that the caller owns. The width arrays are indexed by column kind, while the sort keys hold kind
 * + 1 and end at the first 0 or at aantal. WisselKolom changes the widths that VulKolommenu shows
 * as check marks.
 */
#include "ui/lists/NsMateriaallijsten.h"

#include "platform/ClsBestandsdiensten.h"
#include "settings/Nsinstellingen.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Vertaal.h"

#include <QMenu>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace NsMateriaallijsten {

QString Koptekst(const QString& titel, int soort, const int32_t* sleutels, int aantal, bool vet)
{
    // With sleutels {3, 1, 0}, kind 0 is found as the value 1 at i = 1 and gets " (2)".
    for (int i = 0; i < aantal && sleutels[i] != 0; ++i) {
        if (sleutels[i] != soort + 1)
            continue;
        const QString tekst = titel + u" ("_s + QString::number(i + 1) + u")"_s;
        return vet ? u"<b>"_s + tekst + u"</b>"_s : tekst;
    }
    return titel;
}

QString Bestandentekst(qsizetype aantal)
{
    // Nine tenths in whole numbers: 12 gives 10. A size of 0 or less counts as 10 and gives 9.
    const int grootte = (Nsinstellingen::PreferencesMain.FontSize > 0 ? Nsinstellingen::PreferencesMain.FontSize : 10)
                        * 9 / 10;
    return u"<FONT size=\""_s + QString::number(grootte) + u"\">"_s + Vertaal(u"Bestanden"_s) + u": "_s +
           QString::number(aantal) + u"</FONT>"_s;
}

void VulKolommenu(QMenu* menu, int aantal, const int32_t* volgorde, const int32_t* breedtes, const int32_t* sleutels,
                  const std::function<QString(int)>& naam, const std::function<void(QAction*)>& klik)
{
    for (int i = 0; i < aantal; ++i) {
        const int soort = volgorde[i];
        QAction* item = menu->addAction(naam(soort));
        item->setProperty("Tag", soort);
        item->setCheckable(true);
        item->setChecked(breedtes[soort] != 0);
        bool sleutel = false;
        for (int k = 0; k < aantal && sleutels[k] != 0; ++k)
            sleutel = sleutel || sleutels[k] == soort + 1;
        item->setEnabled(!sleutel);
        QObject::connect(item, &QAction::triggered, menu, [klik, item] { klik(item); });
    }
    menu->addSeparator()->setProperty("Tag", aantal);
    QAction* standaard = menu->addAction(Vertaal(u"Standaardinstelling"_s));
    standaard->setProperty("Tag", aantal + 1);
    QObject::connect(standaard, &QAction::triggered, menu, [klik, standaard] { klik(standaard); });
}

void WisselKolom(int soort, int32_t* breedtes, int32_t* onthouden)
{
    // The width is saved before it is cleared: 80 becomes 0 with 80 in onthouden, and the next
    // call puts 80 back.
    if (breedtes[soort] != 0) {
        onthouden[soort] = breedtes[soort];
        breedtes[soort] = 0;
    } else {
        breedtes[soort] = onthouden[soort];
    }
}

void ZetSlotknop(QToolButton* knop, bool vast)
{
    knop->setText(vast ? u"S"_s : u"s"_s);
    knop->setToolTip(Vertaal(vast ? u"Sortering vrijgeven"_s : u"Sortering vastzetten"_s));
}

int64_t Kilobytes(const QString& pad)
{
    return Bestandsdiensten().bestaat(pad) ? BestandsGrootteInEenheden(pad) : 0;
}

} // namespace NsMateriaallijsten
