/*
 * Builds one pop-up menu for a grid of involved persons and keeps its items in step with the shown
 * person. Tables in the anonymous namespace give the sub-menus, roles and captions per page;
 * maakMenu turns them into actions and files those by role or event number, where the later state
 * updates look them up. The handlers use the grid's current row as index in the list of persons,
 * so grid rows and list must keep the same order. Adding, unlinking and role changes go to
 * ClsFamiliebewerkingen, while certainty is written to the database here.
 */
#include "app/tabs/ClsBetrokkenenmenu.h"

#include "app/tabs/NsPaneelteksten.h"
#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "store/ClsBestandbasis.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Getuigen.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// Lijst returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<ClsPersoonKoppeling> GeenRijen;

struct Gebeurtenismenu {
    int gebeurtenis;          // event kind
    const char16_t* tekst;    // sub-menu caption
    std::vector<int> rollen;  // add items in menu order
};

// The roles must all occur in RolBetekenisMap, because maakMenu reads them with at(), which throws
// for a missing key. The event numbers are the keys by which MenusBijwerken and ZetRelatievorm
// find the sub-menus without testing for null: dropping event 10 from the death list would make
// MenusBijwerken use a null pointer.
std::vector<Gebeurtenismenu> menusVan(ClsBetrokkenenmenu::Soort soort)
{
    using S = ClsBetrokkenenmenu::Soort;
    switch (soort) {
    case S::Geboorte:
        return {{1, u"Aangifte - koppelen", {9, 21, 23}}, {2, u"Doop - koppelen", {11, 25, 27}},
                {3, u"Besnijdenis - koppelen", {33, 29, 31}}};
    case S::Relatie:
        return {{4, u"Ondertrouw - koppelen", {43}}, {5, u"Burgerlijk huwelijk - koppelen", {45, 7}},
                {6, u"Kerkelijk huwelijk - koppelen", {51, 49}},
                {7, u"Geregistreerd partnerschap - koppelen", {47, 8}}, {8, u"Samenleven - koppelen", {53}}};
    case S::Overlijden:
        return {{9, u"Aangifte - koppelen", {10, 35, 37}}, {10, u"Begrafenis - koppelen", {12, 39, 41}}};
    }
    return {};
}

// The caption of a role in its panel's "Rol wijzigen" menu: the role with its event.
QString rolnaam(int rol)
{
    switch (rol) {
    case 43: return u"Getuige ondertrouw"_s;
    case 45: return u"Ambtenaar burgerlijk huwelijk"_s;
    case 7: return u"Getuige burgerlijk huwelijk"_s;
    case 51: return u"Voorganger kerkelijk huwelijk"_s;
    case 49: return u"Getuige kerkelijk huwelijk"_s;
    case 47: return u"Ambtenaar geregistreerd partnerschap"_s;
    case 8: return u"Getuige geregistreerd partnerschap"_s;
    case 53: return u"Notaris samenlevingscontract"_s;
    default: break;
    }
    // Other roles get the witness role plus the event in lower case from the table; a role it
    // lacks gives an empty caption.
    const auto& tabel = NsKoppelingrollen::RolBetekenisMap();
    const auto it = tabel.find(rol);
    if (it == tabel.end())
        return QString();
    return WitnessRoleName(it->second.first) + u' ' + WitnessEventName(it->second.second).toLower();
}

struct Rolitem {
    int rol;
    QString tekst;
};

// The role-change items in menu order. The birth page names its roles within the events
// its fields show.
std::vector<Rolitem> rolitems(ClsBetrokkenenmenu::Soort soort)
{
    using S = ClsBetrokkenenmenu::Soort;
    switch (soort) {
    case S::Geboorte:
        return {{21, u"Ambtenaar"_s}, {23, u"Aangever"_s},   {9, u"Getuige aangifte"_s},
                {25, u"Doper"_s},     {27, u"Peetouder"_s},  {11, u"Getuige doop"_s},
                {29, u"Besnijder"_s}, {31, u"Sandak"_s},     {33, u"Getuige besnijdenis"_s}};
    case S::Relatie:
    case S::Overlijden: break;
    }
    std::vector<Rolitem> items;
    // The birth page has returned above, so the second list is the death page's.
    for (const int rol : soort == S::Relatie ? std::vector<int>{43, 45, 7, 51, 49, 47, 8, 53}
                                             : std::vector<int>{35, 37, 10, 39, 41, 12})
        items.push_back({rol, rolnaam(rol)});
    return items;
}

QString menunaam(ClsBetrokkenenmenu::Soort soort, bool rolmenu)
{
    using S = ClsBetrokkenenmenu::Soort;
    switch (soort) {
    case S::Geboorte: return rolmenu ? u"MenuRolGeboorteWijzigen"_s : u"PupGebGetuigen"_s;
    case S::Relatie: return rolmenu ? u"MenuRolHuwelijkWijzigen"_s : u"PupHuwGetuigen"_s;
    case S::Overlijden: return rolmenu ? u"MenuRolOverlijdenWijzigen"_s : u"PupOvlGetuigen"_s;
    }
    return QString();
}

} // namespace

ClsBetrokkenenmenu::ClsBetrokkenenmenu(ClsHoofdvensterToegang& venster, ClsFamiliebewerkingen& bewerkingen,
                                       Soort soort, ClsHtmlGrid& grid, QWidget* menuOuder)
    : m_venster(venster), m_bewerkingen(bewerkingen), m_soort(soort), m_grid(grid)
{
    m_menu = new QMenu(menuOuder);
    m_menu->setObjectName(menunaam(soort, false));
    maakMenu();
    QObject::connect(m_menu, &QMenu::aboutToShow, this, [this] { MenusBijwerken(); });
    m_grid.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&m_grid, &QTableWidget::cellDoubleClicked, this, [this](int rij, int) { DubbelklikOp(rij); });
    QObject::connect(&m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& punt) {
        int kolom = -1;
        int rij = -1;
        // A right click on a row selects it first, as the menu's actions work on the current row;
        // a click beside the rows leaves the selection as it was. The popup then emits
        // aboutToShow, so MenusBijwerken already sees the new row.
        if (m_grid.celOp(punt, kolom, rij))
            m_grid.selectRow(rij);
        if (TabellenBeperkt.load())
            return;
        m_menu->popup(m_grid.viewport()->mapToGlobal(punt));
    });
}

void ClsBetrokkenenmenu::maakMenu()
{
    for (const Gebeurtenismenu& g : menusVan(m_soort)) {
        QMenu* sub = m_menu->addMenu(Vertaal(QString::fromUtf16(g.tekst)));
        m_gebeurtenismenus[g.gebeurtenis] = sub;
        for (const int rol : g.rollen) {
            const auto& tabel = NsKoppelingrollen::RolBetekenisMap();
            const QString naam = WitnessRoleName(tabel.at(rol).first);
            QAction* a = sub->addAction(Vertaal(naam));
            a->setData(rol);
            m_toevoegen[rol] = a;
            QObject::connect(a, &QAction::triggered, this, [this, rol] {
                m_venster.VeldOpslaan();
                m_bewerkingen.NieuweBetrokkene(m_soort, rol);
            });
        }
    }
    m_menu->addSeparator();
    Ontkoppelen = m_menu->addAction(Vertaal(u"Geselecteerde persoon ontkoppelen"_s));
    QObject::connect(Ontkoppelen, &QAction::triggered, this, [this] {
        m_venster.VeldOpslaan();
        m_bewerkingen.OntkoppelBetrokkene(m_soort, HuidigeRij());
    });
    m_menu->addSeparator();
    const char16_t* const zeker[] = {u"Zeker", u"Waarschijnlijk", u"Twijfelachtig", u"Onbetrouwbaar"};
    // The index is also the stored value: picking the third item writes Zekerheid = 2, and
    // MenusBijwerken ticks the item whose index equals it.
    for (int z = 0; z < 4; ++z) {
        Zekerheden[z] = m_menu->addAction(Vertaal(QString::fromUtf16(zeker[z])));
        Zekerheden[z]->setCheckable(true);
        Zekerheden[z]->setData(z);
        QObject::connect(Zekerheden[z], &QAction::triggered, this, [this, z] {
            const ClsPersoonKoppeling* k = gekozen();
            if (k == nullptr || TabellenBeperkt.load())
                return;
            m_venster.VeldOpslaan();
            ClsKoppelingRecord r = k->Koppeling;
            r.Zekerheid = z;
            Nskestrum::OpenDatabase->wijzigKoppelingZekerheid(r);
            m_venster.VensterVerversen(false, 1, true);
        });
    }
    m_menu->addSeparator();
    RolWijzigen = m_menu->addMenu(Vertaal(u"Rol wijzigen"_s));
    RolWijzigen->setObjectName(menunaam(m_soort, true));
    for (const Rolitem& item : rolitems(m_soort)) {
        QAction* a = RolWijzigen->addAction(Vertaal(item.tekst));
        a->setCheckable(true);
        a->setData(item.rol);
        m_rollen[item.rol] = a;
        QObject::connect(a, &QAction::triggered, this, [this, rol = item.rol] {
            m_venster.VeldOpslaan();
            m_bewerkingen.WijzigRol(m_soort, HuidigeRij(), rol);
        });
    }
    // The notary's role is never offered as a change.
    if (QAction* notaris = RolActie(53))
        notaris->setVisible(false);
}

// Null unless a database is open, so callers need only this one test before they touch person
// data.
ClsPersoonHoofdvenster* ClsBetrokkenenmenu::view() const
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    return db != nullptr && db->isGeopend ? m_venster.HuidigePersoon() : nullptr;
}

const std::vector<ClsPersoonKoppeling>& ClsBetrokkenenmenu::Lijst() const
{
    ClsPersoonHoofdvenster* v = view();
    if (v == nullptr)
        return GeenRijen;
    switch (m_soort) {
    case Soort::Geboorte: return v->getuigenGeboorte;
    case Soort::Overlijden: return v->getuigenOverlijden;
    case Soort::Relatie:
        // The partner index also selects the relation; with no partner chosen (-1) or an index
        // past the end, the view's own legeGetuigen is returned.
        if (v->huidigePartner >= 0 && size_t(v->huidigePartner) < v->relaties.size())
            return v->relaties[size_t(v->huidigePartner)].getuigen;
        return v->legeGetuigen;
    }
    return GeenRijen;
}

int ClsBetrokkenenmenu::HuidigeRij() const
{
    // Qt gives -1 when the grid has no current cell; this becomes 0, so the first row then counts
    // as chosen. The upper bound is left to gekozen and to ClsFamiliebewerkingen::betrokkene.
    return std::max(0, m_grid.currentRow());
}

const ClsPersoonKoppeling* ClsBetrokkenenmenu::gekozen() const
{
    const auto& lijst = Lijst();
    const int rij = HuidigeRij();
    // Null for an empty list too: a cleared grid can keep one blank row, and row 0 is then not
    // below size 0. The pointer leads into the view's list and is good only until that list is
    // refilled.
    return size_t(rij) < lijst.size() ? &lijst[size_t(rij)] : nullptr;
}

QAction* ClsBetrokkenenmenu::ToevoegActie(int rol) const
{
    const auto it = m_toevoegen.find(rol);
    return it != m_toevoegen.end() ? it->second : nullptr;
}

QAction* ClsBetrokkenenmenu::RolActie(int rol) const
{
    const auto it = m_rollen.find(rol);
    return it != m_rollen.end() ? it->second : nullptr;
}

QMenu* ClsBetrokkenenmenu::Toevoegmenu(int gebeurtenis) const
{
    const auto it = m_gebeurtenismenus.find(gebeurtenis);
    return it != m_gebeurtenismenus.end() ? it->second : nullptr;
}

void ClsBetrokkenenmenu::MenusBijwerken()
{
    ClsPersoonHoofdvenster* v = view();
    const ClsPersoonKoppeling* k = gekozen();
    const bool leeg = k == nullptr;
    Ontkoppelen->setEnabled(!leeg);
    RolWijzigen->setEnabled(!leeg);
    // The four ticks are set afresh at each opening, because a click on a checkable action toggles
    // it by itself, whether or not the change was stored.
    for (int z = 0; z < 4; ++z) {
        Zekerheden[z]->setEnabled(!leeg);
        Zekerheden[z]->setChecked(!leeg && k->Koppeling.Zekerheid == z);
    }
    for (auto& [rol, actie] : m_rollen)
        actie->setChecked(!leeg && k->Koppeling.KoppelingRol == rol);
    if (m_soort == Soort::Geboorte && v != nullptr) {
        // The flag decides between baptism and circumcision: when set, roles 29, 31, 33 and
        // sub-menu 3 show, while 25, 27, 11 and sub-menu 2 hide. The registration roles 9, 21 and
        // 23 stay visible either way.
        const bool besneden = v->persoon.vlag(ClsPersoonRecord::Geboorteritueel);
        for (const int rol : {25, 27, 11})
            RolActie(rol)->setVisible(!besneden);
        for (const int rol : {29, 31, 33})
            RolActie(rol)->setVisible(besneden);
        Toevoegmenu(2)->menuAction()->setVisible(!besneden);
        Toevoegmenu(3)->menuAction()->setVisible(besneden);
    }
    if (m_soort == Soort::Overlijden) {
        // The form of the disposal changes captions only, not roles or event numbers. Without a
        // shown person the texts are made for form 1.
        const uint8_t vorm = v != nullptr ? v->persoon.Lijkbezorgingvorm : uint8_t(1);
        Toevoegmenu(10)->setTitle(NsPaneelteksten::LijkbezorgingKoppelenTekst(vorm));
        RolActie(39)->setText(NsPaneelteksten::LijkbezorgingRolTekst(u"Uitvaartleider"_s, vorm));
        RolActie(41)->setText(NsPaneelteksten::LijkbezorgingRolTekst(u"Voorganger"_s, vorm));
        RolActie(12)->setText(NsPaneelteksten::LijkbezorgingRolTekst(u"Getuige"_s, vorm));
    }
}

// Each form shows its own subset: 0 gives sub-menus 4, 5 and 6 with their five roles, 1 gives
// sub-menu 7 with roles 47 and 8, 2 gives sub-menu 8 and no role menu, and a higher value hides
// them all. Other pages return at once, because their maps lack these keys and the lookups would
// give null.
void ClsBetrokkenenmenu::ZetRelatievorm(uint32_t vorm)
{
    if (m_soort != Soort::Relatie)
        return;
    Toevoegmenu(4)->menuAction()->setVisible(vorm == 0);
    Toevoegmenu(5)->menuAction()->setVisible(vorm == 0);
    Toevoegmenu(6)->menuAction()->setVisible(vorm == 0);
    Toevoegmenu(7)->menuAction()->setVisible(vorm == 1);
    Toevoegmenu(8)->menuAction()->setVisible(vorm == 2);
    RolWijzigen->menuAction()->setVisible(vorm == 0 || vorm == 1);
    for (const int rol : {43, 45, 7, 51, 49})
        RolActie(rol)->setVisible(vorm == 0);
    for (const int rol : {47, 8})
        RolActie(rol)->setVisible(vorm == 1);
}

void ClsBetrokkenenmenu::DubbelklikOp(int rij)
{
    const auto& lijst = Lijst();
    if (rij < 0 || size_t(rij) >= lijst.size())
        return;
    // The id is copied out first, because moving to another person can replace the list that the
    // reference leads to.
    const uint32_t doel = lijst[size_t(rij)].Persoon.Id;
    m_venster.GaNaarPersoon(doel, true, true);
    // The Feiten page shows where the witness took part; the window selects the previous
    // person in its was-involved list (ClsBetrokkenenpaneel::RijVanPersoon).
    m_venster.ZetHuidigePagina(4);
}
