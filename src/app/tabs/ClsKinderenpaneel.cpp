#include "app/tabs/ClsKinderenpaneel.h"

#include "database/ClsDatabase.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "ui/person/ClsHtmlGridDoel.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;
using Zet = ClsFamiliebewerkingen::Zet;

ClsKinderenpaneel::ClsKinderenpaneel(ClsHoofdvensterToegang& venster, ClsFamiliebewerkingen& bewerkingen)
    : ClsPersoonpaneel(venster, 2), m_bewerkingen(bewerkingen)
{
    QObject::connect(m_ontkoppel, &QAction::triggered, this, [this] { m_bewerkingen.OntkoppelKind(HuidigeRij()); });
    const char16_t* const soorten[] = {u"Biologisch", u"Adoptie", u"Pleeg", u"Stief", u"Wettig"};
    for (int s = 0; s < 5; ++s) {
        QAction* a = voegToe(m_rijmenu, Vertaal(QString::fromUtf16(soorten[s])), s + 4);
        a->setCheckable(true);
        Soorten[size_t(s)] = a;
        QObject::connect(a, &QAction::triggered, this, [this, s] {
            ClsPersoonHoofdvenster* v = view();
            const int rij = HuidigeRij();
            if (v == nullptr || alleenLezen() || size_t(rij) >= v->kinderen.size())
                return;
            ClsKoppelingRecord k = v->kinderen[size_t(rij)].Koppeling;
            Nskestrum::OpenDatabase->wijzigOuderKoppeling(k, v->persoon.Id, k.Persoon2Id, s);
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
            if (v == nullptr || alleenLezen() || size_t(rij) >= v->kinderen.size())
                return;
            ClsKoppelingRecord k = v->kinderen[size_t(rij)].Koppeling;
            k.Zekerheid = int16_t(z);
            Nskestrum::OpenDatabase->wijzigKoppelingZekerheid(k);
            m_venster.VensterVerversen(false, 1, true);
        });
    }
    m_rijmenu->addSeparator();
    const char16_t* const zetten[] = {u"Bovenaan", u"Naar boven", u"Naar onderen", u"Onderaan"};
    for (int i = 0; i < 4; ++i) {
        Verplaatsingen[size_t(i)] = voegToe(m_rijmenu, Vertaal(QString::fromUtf16(zetten[i])), i);
        QObject::connect(Verplaatsingen[size_t(i)], &QAction::triggered, this, [this, i] { Verplaats(Zet(i)); });
    }

    const std::pair<uint8_t, const char16_t*> koppelen[] = {
        {2, u"Kind koppelen..."}, {1, u"Zoon koppelen..."}, {0, u"Dochter koppelen..."}};
    for (size_t i = 0; i < 3; ++i) {
        const uint8_t geslacht = koppelen[i].first;
        Koppelen[i] = voegToe(m_kopmenu, Vertaal(QString::fromUtf16(koppelen[i].second)), geslacht);
        QObject::connect(Koppelen[i], &QAction::triggered, this, [this, geslacht] { m_bewerkingen.KoppelKind(geslacht); });
    }
    m_kopmenu->addSeparator();
    Kinderloos = voegToe(m_kopmenu, Vertaal(u"Kinderloos"_s));
    Kinderloos->setCheckable(true);
    QObject::connect(Kinderloos, &QAction::triggered, this, [this](bool aan) {
        if (ClsPersoonHoofdvenster* v = view(); v != nullptr && !alleenLezen()) {
            v->WijzigKeuzeveld(u"_CHILLESS"_s, aan);
            m_venster.VensterVerversen(false, 1, true);
        }
    });
    m_kopmenu->addSeparator();
    Automatisch = voegToe(m_kopmenu, Vertaal(u"Automatisch sorteren"_s));
    Automatisch->setCheckable(true);
    Automatisch->setChecked(true);
    Handmatig = voegToe(m_kopmenu, Vertaal(u"Handmatig sorteren"_s));
    Handmatig->setCheckable(true);
    QObject::connect(Automatisch, &QAction::triggered, this, [this] { m_bewerkingen.KinderenAutomatisch(); });
    QObject::connect(Handmatig, &QAction::triggered, this, [this] { m_bewerkingen.KinderenHandmatig(); });
}

void ClsKinderenpaneel::vul(ClsPersoonHoofdvenster& view, ClsHtmlGrid& grid)
{
    ClsHtmlGridDoel doel(grid);
    ClsPersoonHoofdvenster::VulKinderenGrid(view, doel);
}

void ClsKinderenpaneel::kiesRij(int rij)
{
    m_grid->zetSelectieGebeurtenisActief(false);
    if (rij >= 0 && rij < m_grid->rowCount())
        m_grid->selectRow(rij);
    m_grid->zetSelectieGebeurtenisActief(true);
}

void ClsKinderenpaneel::rijGekozen(int rij)
{
    ClsPersoonHoofdvenster* v = view();
    if (v == nullptr || rij < 0 || size_t(rij) >= v->kinderen.size())
        return;
    const int voor = v->huidigePartner;
    v->KiesRelatie(49, rij);
    if (v->huidigePartner != voor) {
        m_venster.VensterVerversen(false, 1, true);
        kiesRij(rij);
    }
}

void ClsKinderenpaneel::Verplaats(Zet zet)
{
    const int kies = m_bewerkingen.VerplaatsKind(zet, HuidigeRij());
    kiesRij(kies);
}

void ClsKinderenpaneel::verplaatsToets(int richting)
{
    ClsPersoonHoofdvenster* v = view();
    if (v == nullptr || v->kinderen.empty())
        return;
    if (!v->persoon.vlag(ClsPersoonRecord::HandmatigeSorteringKinderen))
        m_bewerkingen.KinderenHandmatig();
    Verplaats(richting < 0 ? Zet::Naarboven : Zet::Naaronderen);
}

void ClsKinderenpaneel::MenusBijwerken()
{
    ClsPersoonHoofdvenster* v = view();
    const int n = v != nullptr ? int(v->kinderen.size()) : 0;
    const bool eigen = v != nullptr && v->persoon.vlag(ClsPersoonRecord::HandmatigeSorteringKinderen);
    m_ontkoppel->setEnabled(n > 0 && !alleenLezen());
    Kinderloos->setVisible(n == 0);
    Kinderloos->setChecked(v != nullptr && v->persoon.vlag(ClsPersoonRecord::Kinderloos));
    Automatisch->setVisible(n > 1);
    Handmatig->setVisible(n > 1);
    Automatisch->setChecked(n > 0 && !eigen);
    Handmatig->setChecked(n > 0 && eigen);
    const int rij = HuidigeRij();
    const ClsKoppelingRecord* k = n > 0 && rij < n ? &v->kinderen[size_t(rij)].Koppeling : nullptr;
    for (size_t s = 0; s < Soorten.size(); ++s) {
        Soorten[s]->setVisible(n > 0);
        Soorten[s]->setChecked(k != nullptr && k->Koppelingsoort == int32_t(s));
    }
    for (size_t z = 0; z < Zekerheden.size(); ++z) {
        Zekerheden[z]->setVisible(n > 0);
        Zekerheden[z]->setChecked(k != nullptr && k->Zekerheid == int(z));
    }
    for (QAction* a : Verplaatsingen)
        a->setVisible(eigen && n > 1);
}
