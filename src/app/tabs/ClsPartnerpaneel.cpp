/*
 * Turns row choices, menu items and keys of the partner grid into changes of the person view or
 * calls to ClsFamiliebewerkingen, and fills that grid. What the menus act on is the view's current
 * relation, huidigePartner, so rijGekozen has to move it before they are used for another row. The
 * constructor makes the menu items once, and MenusBijwerken sets their state from the view each
 * time. The panel keeps no copy of the relation data.
 */
#include "app/tabs/ClsPartnerpaneel.h"

#include "platform/widgets/ClsHtmlGrid.h"
#include "settings/Nsinstellingen.h"
#include "ui/person/ClsHtmlGridDoel.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;
using Zet = ClsFamiliebewerkingen::Zet;

namespace {

// The index is the relation form: form 4 gives _NORE and form 5 gives _UNRE. This order must
// follow the form numbers, not the order in the menu.
const char16_t* const Vormvelden[] = {u"_MARR", u"_REGI", u"_TOGE", u"_OTHE", u"_NORE", u"_UNRE"};

} // namespace

ClsPartnerpaneel::ClsPartnerpaneel(ClsHoofdvensterToegang& venster, ClsFamiliebewerkingen& bewerkingen)
    : ClsFamiliepaneel(venster, 1, bewerkingen)
{
    QObject::connect(m_ontkoppel, &QAction::triggered, this, [this] { m_bewerkingen.OntkoppelPartner(); });
    // The menu order of the forms: marriage, registration, living together, relation,
    // undetermined, none.
    const std::pair<int, const char16_t*> vormen[] = {{0, u"Huwelijk"}, {1, u"Geregistreerd partnerschap"},
                                                      {2, u"Samenleven"}, {3, u"Relatie"},
                                                      {5, u"Onbekende relatievorm"}, {4, u"Geen relatie"}};
    for (const auto& [vorm, tekst] : vormen) {
        QAction* a = voegToe(m_rijmenu, Vertaal(QString::fromUtf16(tekst)), vorm);
        a->setCheckable(true);
        // Stored by form, not by place in the menu: the fifth item has form 5 and goes to index 5.
        // MenusBijwerken relies on this.
        Relatievormen[size_t(vorm)] = a;
        QObject::connect(a, &QAction::triggered, this, [this, vorm] {
            if (ClsPersoonHoofdvenster* v = view(); v != nullptr && !alleenLezen()) {
                // The open field is stored first, then the form is changed, and the refresh comes
                // last so that it shows the result.
                m_venster.VeldOpslaan();
                v->WijzigKeuzeveld(QString::fromUtf16(Vormvelden[vorm]), true);
                m_venster.VensterVerversen(false, 1, true);
            }
        });
    }
    m_rijmenu->addSeparator();
    // The link is looked up from the view each time. The test for an empty list must stay in
    // front, because huidigeRelatie needs a relation.
    voegZekerhedenToe(Zekerheden, [](ClsPersoonHoofdvenster& v) {
        return v.partners.empty() ? nullptr : &v.huidigeRelatie().Koppeling;
    });
    m_rijmenu->addSeparator();
    voegVerplaatsingenToe(Verplaatsingen, [this](Zet zet) { m_bewerkingen.VerplaatsPartner(zet); });

    Koppelen = voegToe(m_kopmenu, Vertaal(u"Partner koppelen..."_s));
    QObject::connect(Koppelen, &QAction::triggered, this, [this] { m_bewerkingen.KoppelPartner(); });
    m_kopmenu->addSeparator();
    Ongehuwd = voegKeuzeveldToe(Vertaal(u"Ongehuwd"_s), u"_RELALESS"_s);
    m_kopmenu->addSeparator();
    voegSorterenToe(Automatisch, Handmatig, [this] { m_bewerkingen.PartnersAutomatisch(); },
                    [this] { m_bewerkingen.PartnersHandmatig(); });
}

void ClsPartnerpaneel::vul(ClsPersoonHoofdvenster& view, ClsHtmlGrid& grid)
{
    ClsHtmlGridDoel doel(grid);
    ClsPersoonHoofdvenster::VulPartnerGrid(view, doel);
}

void ClsPartnerpaneel::rijGekozen(int rij)
{
    ClsPersoonHoofdvenster* v = view();
    // A row that is already current is ignored as well, so choosing it again causes no second
    // refresh.
    if (v == nullptr || rij < 0 || size_t(rij) >= v->partners.size() || rij == v->huidigePartner)
        return;
    v->KiesRelatie(86, rij);
    // The relation's witnesses, the relation fields and the relation tab follow the choice.
    m_venster.VensterVerversen(false, 1, true);
    // A real relation brings page 2 to the front. Without one, page 2 is left for page 0, but a
    // user on another page stays there.
    if (Nsinstellingen::PreferencesScreenMain.AutomaticTab) {
        if (v->huidigeRelatie().Relatievorm == ClsRelatieRecord::GeenRelatie) {
            if (m_venster.HuidigePagina() == 2)
                m_venster.ZetHuidigePagina(0);
        } else {
            m_venster.ZetHuidigePagina(2);
        }
    }
}

void ClsPartnerpaneel::verplaatsToets(int richting)
{
    ClsPersoonHoofdvenster* v = view();
    if (v == nullptr)
        return;
    if (!v->persoon.vlag(ClsPersoonRecord::HandmatigeSorteringPartner))
        m_bewerkingen.PartnersHandmatig();
    // A negative direction moves the partner up, and any other value moves it down.
    m_bewerkingen.VerplaatsPartner(richting < 0 ? Zet::Naarboven : Zet::Naaronderen);
}

void ClsPartnerpaneel::MenusBijwerken()
{
    ClsPersoonHoofdvenster* v = view();
    // Without a view n is 0, so the tests on n below also guard the uses of v.
    const int n = v != nullptr ? int(v->partners.size()) : 0;
    const int i = v != nullptr ? v->huidigePartner : -1;
    const bool eigen = v != nullptr && v->persoon.vlag(ClsPersoonRecord::HandmatigeSorteringPartner);
    m_ontkoppel->setEnabled(n > 0 && !alleenLezen());
    Ongehuwd->setVisible(n == 0);
    Ongehuwd->setChecked(v != nullptr && v->persoon.vlag(ClsPersoonRecord::Partnerloos));
    Automatisch->setVisible(n > 1);
    Handmatig->setVisible(n > 1);
    Automatisch->setChecked(n >= 2 && !eigen);
    Handmatig->setChecked(n >= 2 && eigen);
    // With no partner, -1 matches none of the four certainties and no item is checked. The 99 for
    // the form below works the same way.
    const int zekerheid = n > 0 ? v->huidigeRelatie().Koppeling.Zekerheid : -1;
    for (int z = 0; z < 4; ++z) {
        Zekerheden[size_t(z)]->setVisible(n > 0);
        Zekerheden[size_t(z)]->setChecked(z == zekerheid);
    }
    const uint32_t vorm = n > 0 ? v->huidigeRelatie().Relatievorm : 99;
    for (size_t f = 0; f < Relatievormen.size(); ++f)
        Relatievormen[f]->setChecked(f == vorm);
    for (int z = 0; z < 4; ++z) {
        Verplaatsingen[size_t(z)]->setVisible(eigen && n > 1);
        // The first two items move up and the last two down. With 3 partners and the last one
        // current (i is 2), moving up is possible and moving down is not.
        Verplaatsingen[size_t(z)]->setEnabled(eigen && (z < 2 ? i != 0 : i < n - 1));
    }
}
