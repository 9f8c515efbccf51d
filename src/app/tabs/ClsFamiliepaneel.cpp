/*
 * Builds the menu items shared by the family panels and carries out the choices made in them. The
 * items are made through voegToe, on m_rijmenu for commands on a row and on m_kopmenu for commands
 * on the panel, and their pointers go back to the caller. Changes to a link run through
 * wijzigKoppeling, which looks the link up when the item is triggered, not when the menu is built.
 * Moves and sorting only forward to the callbacks passed in, so nothing is refreshed here for
 * them.
 */
#include "app/tabs/ClsFamiliepaneel.h"

#include "database/ClsDatabase.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QMenu>

const ClsKoppelingRecord* ClsFamiliepaneel::rijKoppeling(const PersoonKoppelingVector& rijen) const
{
    const int rij = HuidigeRij();
    // A negative row becomes a huge size_t, so this one comparison rejects both -1 and a row past
    // the end; with 3 rows only 0 to 2 pass. The pointer refers into rijen and is valid only while
    // that list stays unchanged.
    return size_t(rij) < rijen.size() ? &rijen[size_t(rij)].Koppeling : nullptr;
}

void ClsFamiliepaneel::wijzigKoppeling(const Koppelingkeuze& koppeling,
                                       const std::function<void(ClsPersoonHoofdvenster&, ClsKoppelingRecord&)>& wijzig)
{
    ClsPersoonHoofdvenster* v = view();
    if (v == nullptr || alleenLezen())
        return;
    const ClsKoppelingRecord* k = koppeling(*v);
    if (k == nullptr)
        return;
    // wijzig works on a copy, so the record in the list is not altered and the copy outlives any
    // reload of that list.
    ClsKoppelingRecord kopie = *k;
    wijzig(*v, kopie);
    m_venster.VensterVerversen(false, 1, true);
}

void ClsFamiliepaneel::voegSoortenToe(std::array<QAction*, 5>& soorten, const Koppelingkeuze& koppeling,
                                      std::function<void(ClsPersoonHoofdvenster&, ClsKoppelingRecord&, int)> zet)
{
    const char16_t* const teksten[] = {u"Biologisch", u"Adoptie", u"Pleeg", u"Stief", u"Wettig"};
    for (int s = 0; s < 5; ++s) {
        // The tag is the kind plus 4, while zet receives the bare kind: Adoptie has s = 1, tag 5
        // and slot soorten[1].
        QAction* a = voegToe(m_rijmenu, Vertaal(QString::fromUtf16(teksten[s])), s + 4);
        a->setCheckable(true);
        soorten[size_t(s)] = a;
        // koppeling and zet are captured by value because the slot runs long after this method has
        // returned. The inner lambda may refer to zet, since wijzigKoppeling calls it before
        // returning.
        QObject::connect(a, &QAction::triggered, this, [this, s, koppeling, zet] {
            wijzigKoppeling(koppeling, [s, &zet](ClsPersoonHoofdvenster& v, ClsKoppelingRecord& k) { zet(v, k, s); });
        });
    }
}

void ClsFamiliepaneel::voegZekerhedenToe(std::array<QAction*, 4>& zekerheden, Koppelingkeuze koppeling)
{
    // The position in this list is the number stored in Zekerheid (Twijfelachtig stores 2), so
    // reordering the texts would change the meaning of stored links.
    const char16_t* const teksten[] = {u"Zeker", u"Waarschijnlijk", u"Twijfelachtig", u"Onbetrouwbaar"};
    for (int z = 0; z < 4; ++z) {
        QAction* a = voegToe(m_rijmenu, Vertaal(QString::fromUtf16(teksten[z])), z);
        a->setCheckable(true);
        zekerheden[size_t(z)] = a;
        QObject::connect(a, &QAction::triggered, this, [this, z, koppeling] {
            wijzigKoppeling(koppeling, [z](ClsPersoonHoofdvenster&, ClsKoppelingRecord& k) {
                k.Zekerheid = z;
                Nskestrum::OpenDatabase->wijzigKoppelingZekerheid(k);
            });
        });
    }
}

void ClsFamiliepaneel::voegVerplaatsingenToe(std::array<QAction*, 4>& verplaatsingen,
                                             std::function<void(ClsFamiliebewerkingen::Zet)> verplaats)
{
    // The order must follow ClsFamiliebewerkingen::Zet, because the index is cast to it: 2 is both
    // "Naar onderen" and Naaronderen.
    const char16_t* const teksten[] = {u"Bovenaan", u"Naar boven", u"Naar onderen", u"Onderaan"};
    for (int i = 0; i < 4; ++i) {
        verplaatsingen[size_t(i)] = voegToe(m_rijmenu, Vertaal(QString::fromUtf16(teksten[i])), i);
        QObject::connect(verplaatsingen[size_t(i)], &QAction::triggered, this,
                         [i, verplaats] { verplaats(ClsFamiliebewerkingen::Zet(i)); });
    }
}

QAction* ClsFamiliepaneel::voegKeuzeveldToe(const QString& tekst, const QString& veld)
{
    QAction* a = voegToe(m_kopmenu, tekst);
    a->setCheckable(true);
    // Qt toggles a checkable action before it emits triggered, so aan is the new state and can be
    // stored as it is.
    QObject::connect(a, &QAction::triggered, this, [this, veld](bool aan) {
        if (ClsPersoonHoofdvenster* v = view(); v != nullptr && !alleenLezen()) {
            v->WijzigKeuzeveld(veld, aan);
            m_venster.VensterVerversen(false, 1, true);
        }
    });
    return a;
}

void ClsFamiliepaneel::voegSorterenToe(QAction*& automatisch, QAction*& handmatig, std::function<void()> kiesAutomatisch,
                                       std::function<void()> kiesHandmatig)
{
    automatisch = voegToe(m_kopmenu, Vertaal(QStringLiteral("Automatisch sorteren")));
    automatisch->setCheckable(true);
    // setChecked does not emit triggered, so this starting mark runs no sort command.
    automatisch->setChecked(true);
    handmatig = voegToe(m_kopmenu, Vertaal(QStringLiteral("Handmatig sorteren")));
    handmatig->setCheckable(true);
    QObject::connect(automatisch, &QAction::triggered, this, std::move(kiesAutomatisch));
    QObject::connect(handmatig, &QAction::triggered, this, std::move(kiesHandmatig));
}
