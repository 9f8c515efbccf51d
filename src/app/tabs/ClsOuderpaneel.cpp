/*
 * Connects the menus of the parents panel to the editing functions and keeps their state in step
 * with the current row. The constructor makes the actions once; MenusBijwerken then enables, hides
 * and checks them from the view's parent links. The grid itself is filled by the person view
 * through an adapter.
 */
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
    : ClsFamiliepaneel(venster, 0, bewerkingen)
{
    QObject::connect(m_ontkoppel, &QAction::triggered, this, [this] { m_bewerkingen.OntkoppelOuder(HuidigeRij()); });
    // Shared by the kind and certainty menus, so both change the link of the same row.
    const auto ouder = [this](ClsPersoonHoofdvenster& v) { return rijKoppeling(v.ouders); };
    // The parent comes from the link itself (Persoon2Id), the child is the person shown; only the
    // kind is new.
    voegSoortenToe(Soorten, ouder, [](ClsPersoonHoofdvenster& v, ClsKoppelingRecord& k, int soort) {
        Nskestrum::OpenDatabase->wijzigOuderKoppeling(k, k.Persoon2Id, v.persoon.Id, soort);
    });
    m_rijmenu->addSeparator();
    voegZekerhedenToe(Zekerheden, ouder);
    const std::pair<uint8_t, const char16_t*> koppelen[] = {
        {2, u"Ouder koppelen..."}, {1, u"Vader koppelen..."}, {0, u"Moeder koppelen..."}};
    for (size_t i = 0; i < 3; ++i) {
        // A local copy, captured by value, because the action fires long after the loop has ended.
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

// Without parents the kinds keep their state, as the method returns before touching them.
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
    // Cleared first, so that the previous row's check does not linger when this link's kind lies
    // outside 0 to 4. Kind 2 checks Soorten[2]; kind 5 checks none.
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
