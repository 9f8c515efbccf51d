/*
 * Connects the row and panel menus of the children list to the family commands, and keeps the
 * menus and the selected row in step with the person shown. The constructor makes each connection
 * once; MenusBijwerken then sets visibility and check marks from the person's data. Moves by menu
 * and by key both end in Verplaats, which selects the row that the command returns.
 */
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
    : ClsFamiliepaneel(venster, 2, bewerkingen)
{
    QObject::connect(m_ontkoppel, &QAction::triggered, this, [this] { m_bewerkingen.OntkoppelKind(HuidigeRij()); });
    // Passed on as a function and not as a link, because the selected row can differ from one
    // click to the next.
    const auto kind = [this](ClsPersoonHoofdvenster& v) { return rijKoppeling(v.kinderen); };
    voegSoortenToe(Soorten, kind, [](ClsPersoonHoofdvenster& v, ClsKoppelingRecord& k, int soort) {
        Nskestrum::OpenDatabase->wijzigOuderKoppeling(k, v.persoon.Id, k.Persoon2Id, soort);
    });
    m_rijmenu->addSeparator();
    voegZekerhedenToe(Zekerheden, kind);
    m_rijmenu->addSeparator();
    voegVerplaatsingenToe(Verplaatsingen, [this](Zet zet) { Verplaats(zet); });

    const std::pair<uint8_t, const char16_t*> koppelen[] = {
        {2, u"Kind koppelen..."}, {1, u"Zoon koppelen..."}, {0, u"Dochter koppelen..."}};
    for (size_t i = 0; i < 3; ++i) {
        // Captured by value, so each action keeps its own code (2, 1 or 0) after the loop has gone
        // on.
        const uint8_t geslacht = koppelen[i].first;
        Koppelen[i] = voegToe(m_kopmenu, Vertaal(QString::fromUtf16(koppelen[i].second)), geslacht);
        QObject::connect(Koppelen[i], &QAction::triggered, this, [this, geslacht] { m_bewerkingen.KoppelKind(geslacht); });
    }
    m_kopmenu->addSeparator();
    Kinderloos = voegKeuzeveldToe(Vertaal(u"Kinderloos"_s), u"_CHILLESS"_s);
    m_kopmenu->addSeparator();
    voegSorterenToe(Automatisch, Handmatig, [this] { m_bewerkingen.KinderenAutomatisch(); },
                    [this] { m_bewerkingen.KinderenHandmatig(); });
}

void ClsKinderenpaneel::vul(ClsPersoonHoofdvenster& view, ClsHtmlGrid& grid)
{
    ClsHtmlGridDoel doel(grid);
    ClsPersoonHoofdvenster::VulKinderenGrid(view, doel);
}

void ClsKinderenpaneel::kiesRij(int rij)
{
    // With the selection event on, a row selected from code could come back as a user's choice and
    // run rijGekozen again, which itself calls this method. A row out of range leaves the
    // selection alone, but the event is still switched on again.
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
    // The window is refreshed only when the choice led to another relation. The row is selected
    // again afterwards, since the refresh can rebuild the grid.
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
    // A move needs own order, so on an automatically sorted list one key press first switches the
    // order and then moves the child.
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
    // The childless mark is offered only while the list is empty; without a person n is 0 and the
    // mark shows unchecked.
    Kinderloos->setVisible(n == 0);
    Kinderloos->setChecked(v != nullptr && v->persoon.vlag(ClsPersoonRecord::Kinderloos));
    // Sorting has a meaning only from two children on.
    Automatisch->setVisible(n > 1);
    Handmatig->setVisible(n > 1);
    Automatisch->setChecked(n > 0 && !eigen);
    Handmatig->setChecked(n > 0 && eigen);
    const int rij = HuidigeRij();
    const ClsKoppelingRecord* k = n > 0 && rij < n ? &v->kinderen[size_t(rij)].Koppeling : nullptr;
    for (size_t s = 0; s < Soorten.size(); ++s) {
        Soorten[s]->setVisible(n > 0);
        // The place in the array is compared with the stored kind, 0 to 4, so the order of Soorten
        // must follow the stored codes. The certainties below work alike with 0 to 3.
        Soorten[s]->setChecked(k != nullptr && k->Koppelingsoort == int32_t(s));
    }
    for (size_t z = 0; z < Zekerheden.size(); ++z) {
        Zekerheden[z]->setVisible(n > 0);
        Zekerheden[z]->setChecked(k != nullptr && k->Zekerheid == int(z));
    }
    for (QAction* a : Verplaatsingen)
        a->setVisible(eigen && n > 1);
}
