#include "app/tabs/ClsOuderpaneel.h"

#include "database/ClsDatabase.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "ui/person/ClsHtmlGridDoel.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

ClsOuderpaneel::ClsOuderpaneel(ClsHoofdvensterToegang& venster, ClsFamiliebewerkingen& bewerkingen)
    : ClsPersoonpaneel(venster, 0), m_bewerkingen(bewerkingen)
{
    QObject::connect(m_ontkoppel, &QAction::triggered, this, [this] { m_bewerkingen.OntkoppelOuder(HuidigeRij()); });
    const char16_t* const soorten[] = {u"Biologisch", u"Adoptie", u"Pleeg", u"Stief", u"Wettig"};
    for (int s = 0; s < 5; ++s) {
        QAction* a = voegToe(m_rijmenu, Vertaal(QString::fromUtf16(soorten[s])), s + 4);
        a->setCheckable(true);
        Soorten[size_t(s)] = a;
        QObject::connect(a, &QAction::triggered, this, [this, s] {
            ClsPersoonHoofdvenster* v = view();
            const int rij = HuidigeRij();
            if (v == nullptr || alleenLezen() || size_t(rij) >= v->ouders.size())
                return;
            ClsKoppelingRecord k = v->ouders[size_t(rij)].Koppeling;
            Nskestrum::OpenDatabase->wijzigOuderKoppeling(k, k.Persoon2Id, v->persoon.Id, s);
            m_venster.VensterVerversen(false, 1, true);
        });
    }
    m_rijmenu->addSeparator();
    const char16_t* const zeker[] = {u"Zeker", u"Waarschijnlijk", u"Twijfelachtig", u"Onbetrouwbaar"};
    for (int z = 0; z < 4; ++z) {
        QAction* a = voegToe(m_rijmenu, Vertaal(QString::fromUtf16(zeker[z])), z);
        a->setCheckable(true);
        Zekerheden[size_t(z)] = a;
        QObject::connect(a, &QAction::triggered, this, [this, z] {
            ClsPersoonHoofdvenster* v = view();
            const int rij = HuidigeRij();
            if (v == nullptr || alleenLezen() || size_t(rij) >= v->ouders.size())
                return;
            ClsKoppelingRecord k = v->ouders[size_t(rij)].Koppeling;
            k.Zekerheid = z;
            Nskestrum::OpenDatabase->wijzigKoppelingZekerheid(k);
            m_venster.VensterVerversen(false, 1, true);
        });
    }
    const std::pair<uint8_t, const char16_t*> koppelen[] = {
        {2, u"Ouder koppelen..."}, {1, u"Vader koppelen..."}, {0, u"Moeder koppelen..."}};
    for (size_t i = 0; i < 3; ++i) {
        const uint8_t geslacht = koppelen[i].first;
        Koppelen[i] = voegToe(m_kopmenu, Vertaal(QString::fromUtf16(koppelen[i].second)), geslacht);
        QObject::connect(Koppelen[i], &QAction::triggered, this, [this, geslacht] { m_bewerkingen.KoppelOuder(geslacht); });
    }
}

void ClsOuderpaneel::vul(ClsPersoonHoofdvenster& view, ClsHtmlGrid& grid)
{
    ClsHtmlGridDoel doel(grid);
    ClsPersoonHoofdvenster::VulOudersGrid(view, doel);
}

void ClsOuderpaneel::MenusBijwerken()
{
    ClsPersoonHoofdvenster* v = view();
    const int n = v != nullptr ? int(v->ouders.size()) : 0;
    m_ontkoppel->setEnabled(n > 0 && !alleenLezen());
    for (QAction* a : Zekerheden) {
        a->setVisible(n > 0);
        a->setChecked(false);
    }
    if (n == 0)
        return;
    for (QAction* a : Soorten)
        a->setChecked(false);
    const int rij = HuidigeRij();
    if (rij >= n)
        return;
    const ClsKoppelingRecord& k = v->ouders[size_t(rij)].Koppeling;
    if (k.Koppelingsoort >= 0 && k.Koppelingsoort < 5)
        Soorten[size_t(k.Koppelingsoort)]->setChecked(true);
    if (k.Zekerheid >= 0 && k.Zekerheid < 4)
        Zekerheden[size_t(k.Zekerheid)]->setChecked(true);
}
