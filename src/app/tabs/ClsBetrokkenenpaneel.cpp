#include "app/tabs/ClsBetrokkenenpaneel.h"

#include "app/tabs/NsPaneelteksten.h"
#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "store/ClsBestandbasis.h"
#include "ui/person/ClsHtmlGridDoel.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Getuigen.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const std::vector<ClsPersoonKoppeling> GeenRijen;

struct Gebeurtenismenu {
    int gebeurtenis;          // event kind
    const char16_t* tekst;    // sub-menu caption
    std::vector<int> rollen;  // add items in menu order
};

std::vector<Gebeurtenismenu> menusVan(ClsBetrokkenenpaneel::Soort soort)
{
    using S = ClsBetrokkenenpaneel::Soort;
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

// The role-change items in menu order, and the captions of the relation roles.
std::vector<int> roloorde(ClsBetrokkenenpaneel::Soort soort)
{
    using S = ClsBetrokkenenpaneel::Soort;
    switch (soort) {
    case S::Geboorte: return {25, 27, 11, 29, 31, 33, 21, 23, 9};
    case S::Relatie: return {43, 45, 7, 51, 49, 47, 8, 53};
    case S::Overlijden: return {35, 37, 10, 39, 41, 12};
    }
    return {};
}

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
    const auto& tabel = NsKoppelingrollen::RolBetekenisMap();
    const auto it = tabel.find(rol);
    if (it == tabel.end())
        return QString();
    return WitnessRoleName(it->second.first) + u' ' + WitnessEventName(it->second.second).toLower();
}

} // namespace

std::unique_ptr<ClsBetrokkenenpaneel> ClsBetrokkenenpaneel::Geboorte(ClsHoofdvensterToegang& venster,
                                                                     ClsFamiliebewerkingen& bewerkingen)
{
    return std::unique_ptr<ClsBetrokkenenpaneel>(new ClsBetrokkenenpaneel(venster, bewerkingen, Soort::Geboorte));
}

std::unique_ptr<ClsBetrokkenenpaneel> ClsBetrokkenenpaneel::Relatie(ClsHoofdvensterToegang& venster,
                                                                    ClsFamiliebewerkingen& bewerkingen)
{
    return std::unique_ptr<ClsBetrokkenenpaneel>(new ClsBetrokkenenpaneel(venster, bewerkingen, Soort::Relatie));
}

std::unique_ptr<ClsBetrokkenenpaneel> ClsBetrokkenenpaneel::Overlijden(ClsHoofdvensterToegang& venster,
                                                                       ClsFamiliebewerkingen& bewerkingen)
{
    return std::unique_ptr<ClsBetrokkenenpaneel>(new ClsBetrokkenenpaneel(venster, bewerkingen, Soort::Overlijden));
}

ClsBetrokkenenpaneel::ClsBetrokkenenpaneel(ClsHoofdvensterToegang& venster, ClsFamiliebewerkingen& bewerkingen,
                                           Soort soort)
    : m_venster(venster), m_bewerkingen(bewerkingen), m_soort(soort)
{
    m_widget = new QGroupBox(Vertaal(u"Betrokkenen (o.a. Getuigen)"_s));
    QFont vet = m_widget->font();
    vet.setBold(true);
    m_widget->setFont(vet);
    auto* indeling = new QVBoxLayout(m_widget);
    indeling->setContentsMargins(2, 2, 2, 2);
    m_grid = new ClsHtmlGrid(m_widget);
    m_grid->setFont(QFont());
    m_grid->setColumnCount(3);
    m_grid->setRowCount(1);
    m_grid->zetStandaardRijhoogte(16);
    m_grid->zetRasterlijnen(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->zetKolombreedte(0, 0);
    m_grid->zetKolombreedte(2, 0);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->setToolTip(Vertaal(u"Gebruik rechter muisknop voor het (ont)koppelen van getuige"_s));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    indeling->addWidget(m_grid);
    maakMenu();
    QObject::connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int rij, int) { DubbelklikOp(rij); });
    QObject::connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& punt) {
        int kolom = -1;
        int rij = -1;
        if (m_grid->celOp(punt, kolom, rij))
            m_grid->selectRow(rij);
        if (TabellenBeperkt.load())
            return;
        MenusBijwerken();
        m_menu->popup(m_grid->viewport()->mapToGlobal(punt));
    });
}

ClsBetrokkenenpaneel::~ClsBetrokkenenpaneel()
{
    if (m_widget != nullptr && m_widget->parent() == nullptr)
        delete m_widget;
}

void ClsBetrokkenenpaneel::maakMenu()
{
    m_menu = new QMenu(m_widget);
    for (const Gebeurtenismenu& g : menusVan(m_soort)) {
        QMenu* sub = m_menu->addMenu(Vertaal(QString::fromUtf16(g.tekst)));
        m_gebeurtenismenus[g.gebeurtenis] = sub;
        for (const int rol : g.rollen) {
            const auto& tabel = NsKoppelingrollen::RolBetekenisMap();
            const QString naam = WitnessRoleName(tabel.at(rol).first);
            QAction* a = sub->addAction(Vertaal(naam));
            a->setData(rol);
            m_toevoegen[rol] = a;
            QObject::connect(a, &QAction::triggered, this, [this, rol] { m_bewerkingen.NieuweBetrokkene(m_soort, rol); });
        }
    }
    m_menu->addSeparator();
    Ontkoppelen = m_menu->addAction(Vertaal(u"Geselecteerde persoon ontkoppelen"_s));
    QObject::connect(Ontkoppelen, &QAction::triggered, this,
                     [this] { m_bewerkingen.OntkoppelBetrokkene(m_soort, HuidigeRij()); });
    m_menu->addSeparator();
    const char16_t* const zeker[] = {u"Zeker", u"Waarschijnlijk", u"Twijfelachtig", u"Onbetrouwbaar"};
    for (int z = 0; z < 4; ++z) {
        Zekerheden[z] = m_menu->addAction(Vertaal(QString::fromUtf16(zeker[z])));
        Zekerheden[z]->setCheckable(true);
        Zekerheden[z]->setData(z);
        QObject::connect(Zekerheden[z], &QAction::triggered, this, [this, z] {
            const ClsPersoonKoppeling* k = gekozen();
            if (k == nullptr || TabellenBeperkt.load())
                return;
            ClsKoppelingRecord r = k->Koppeling;
            r.Zekerheid = z;
            Nskestrum::OpenDatabase->wijzigKoppelingZekerheid(r);
            m_venster.VensterVerversen(false, 1, true);
        });
    }
    m_menu->addSeparator();
    RolWijzigen = m_menu->addMenu(Vertaal(u"Rol wijzigen"_s));
    for (const int rol : roloorde(m_soort)) {
        QAction* a = RolWijzigen->addAction(Vertaal(rolnaam(rol)));
        a->setCheckable(true);
        a->setData(rol);
        m_rollen[rol] = a;
        QObject::connect(a, &QAction::triggered, this,
                         [this, rol] { m_bewerkingen.WijzigRol(m_soort, HuidigeRij(), rol); });
    }
    // The notary's role is never offered as a change.
    if (QAction* notaris = RolActie(53))
        notaris->setVisible(false);
}

QWidget* ClsBetrokkenenpaneel::Widget()
{
    return m_widget;
}

ClsPersoonHoofdvenster* ClsBetrokkenenpaneel::view() const
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    return db != nullptr && db->isGeopend ? m_venster.HuidigePersoon() : nullptr;
}

const std::vector<ClsPersoonKoppeling>& ClsBetrokkenenpaneel::Lijst() const
{
    ClsPersoonHoofdvenster* v = view();
    if (v == nullptr)
        return GeenRijen;
    switch (m_soort) {
    case Soort::Geboorte: return v->getuigenGeboorte;
    case Soort::Overlijden: return v->getuigenOverlijden;
    case Soort::Relatie:
        if (v->huidigePartner >= 0 && size_t(v->huidigePartner) < v->relaties.size())
            return v->relaties[size_t(v->huidigePartner)].getuigen;
        return v->legeGetuigen;
    }
    return GeenRijen;
}

int ClsBetrokkenenpaneel::HuidigeRij() const
{
    return std::max(0, m_grid->currentRow());
}

const ClsPersoonKoppeling* ClsBetrokkenenpaneel::gekozen() const
{
    const auto& lijst = Lijst();
    const int rij = HuidigeRij();
    return size_t(rij) < lijst.size() ? &lijst[size_t(rij)] : nullptr;
}

void ClsBetrokkenenpaneel::Opbouwen(bool)
{
    ClsPersoonHoofdvenster* v = view();
    if (v == nullptr) {
        Leegmaken();
        return;
    }
    const int token = m_soort == Soort::Geboorte ? 265 : m_soort == Soort::Relatie ? 287 : 269;
    ClsHtmlGridDoel doel(*m_grid);
    m_grid->beginUpdate();
    ClsPersoonHoofdvenster::VulGrid(*v, token, doel);
    m_grid->eindUpdate();
}

void ClsBetrokkenenpaneel::Leegmaken()
{
    m_grid->setRowCount(1);
    m_grid->zetCel(1, 0, QString());
    m_grid->zetGetal(2, 0, 0);
}

QAction* ClsBetrokkenenpaneel::ToevoegActie(int rol) const
{
    const auto it = m_toevoegen.find(rol);
    return it != m_toevoegen.end() ? it->second : nullptr;
}

QAction* ClsBetrokkenenpaneel::RolActie(int rol) const
{
    const auto it = m_rollen.find(rol);
    return it != m_rollen.end() ? it->second : nullptr;
}

QMenu* ClsBetrokkenenpaneel::Toevoegmenu(int gebeurtenis) const
{
    const auto it = m_gebeurtenismenus.find(gebeurtenis);
    return it != m_gebeurtenismenus.end() ? it->second : nullptr;
}

void ClsBetrokkenenpaneel::MenusBijwerken()
{
    ClsPersoonHoofdvenster* v = view();
    const ClsPersoonKoppeling* k = gekozen();
    const bool leeg = k == nullptr;
    Ontkoppelen->setEnabled(!leeg);
    RolWijzigen->setEnabled(!leeg);
    for (int z = 0; z < 4; ++z) {
        Zekerheden[z]->setEnabled(!leeg);
        Zekerheden[z]->setChecked(!leeg && k->Koppeling.Zekerheid == z);
    }
    for (auto& [rol, actie] : m_rollen)
        actie->setChecked(!leeg && k->Koppeling.KoppelingRol == rol);
    if (m_soort == Soort::Geboorte && v != nullptr) {
        const bool besneden = v->persoon.vlag(ClsPersoonRecord::Geboorteritueel);
        for (const int rol : {25, 27, 11})
            RolActie(rol)->setVisible(!besneden);
        for (const int rol : {29, 31, 33})
            RolActie(rol)->setVisible(besneden);
        Toevoegmenu(2)->menuAction()->setVisible(!besneden);
        Toevoegmenu(3)->menuAction()->setVisible(besneden);
    }
    if (m_soort == Soort::Overlijden) {
        const uint8_t vorm = v != nullptr ? v->persoon.Lijkbezorgingvorm : uint8_t(1);
        Toevoegmenu(10)->setTitle(NsPaneelteksten::LijkbezorgingKoppelenTekst(vorm));
        RolActie(39)->setText(NsPaneelteksten::LijkbezorgingRolTekst(u"Uitvaartleider"_s, vorm));
        RolActie(41)->setText(NsPaneelteksten::LijkbezorgingRolTekst(u"Voorganger"_s, vorm));
        RolActie(12)->setText(NsPaneelteksten::LijkbezorgingRolTekst(u"Getuige"_s, vorm));
    }
}

void ClsBetrokkenenpaneel::ZetRelatievorm(uint32_t vorm)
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

int ClsBetrokkenenpaneel::RijVanPersoon(const std::vector<ClsPersoonKoppeling>& lijst, uint32_t persoonId)
{
    for (size_t i = 0; i < lijst.size(); ++i)
        if (lijst[i].Persoon.Id == persoonId)
            return int(i);
    return -1;
}

void ClsBetrokkenenpaneel::DubbelklikOp(int rij)
{
    const auto& lijst = Lijst();
    if (rij < 0 || size_t(rij) >= lijst.size())
        return;
    const uint32_t doel = lijst[size_t(rij)].Persoon.Id;
    m_venster.GaNaarPersoon(doel, true, true);
    // The Feiten page shows where the witness took part; the window selects the previous
    // person in its was-involved list (RijVanPersoon).
    m_venster.ZetHuidigePagina(4);
}

int ClsBetrokkenenpaneel::PaginaVanRol(int rol)
{
    if (NsKoppelingrollen::bevat(NsKoppelingrollen::RolSetRelatieVanAnderen, rol))
        return 2;
    if (NsKoppelingrollen::bevat(NsKoppelingrollen::RolSetGeboorteVanAnderen, rol))
        return 1;
    if (NsKoppelingrollen::bevat(NsKoppelingrollen::RolSetOverlijdenVanAnderen, rol))
        return 3;
    return -1;
}

void ClsBetrokkenenpaneel::WasBetrokkenDubbelklik(ClsHoofdvensterToegang& venster, ClsPersoonKoppeling entry)
{
    const uint32_t relatieId = entry.Koppeling.RelatieId;
    venster.GaNaarPersoon(entry.Persoon.Id, true, true);
    if (ClsPersoonHoofdvenster* v = venster.HuidigePersoon(); v != nullptr && relatieId != 0) {
        for (size_t i = 0; i < v->partners.size(); ++i) {
            if (v->partners[i].Koppeling.RelatieId == relatieId) {
                v->KiesRelatie(86, int32_t(i));
                venster.VensterVerversen(false, 1, true);
                break;
            }
        }
    }
    if (const int pagina = PaginaVanRol(entry.Koppeling.KoppelingRol); pagina >= 0)
        venster.ZetHuidigePagina(pagina);
}
