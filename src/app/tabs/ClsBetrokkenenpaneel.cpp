/*
 * Wraps the grid of involved persons in a group box for the relation or death page and fills it
 * from the shown person. The two factory functions go through one private constructor, where Soort
 * decides the object names; later it also decides which rows Opbouwen asks for. The grid is made
 * before the menu, which holds a reference to it, and the menu is taken down before the grid. The
 * static helpers work without a panel: they find a person's row and follow an event to its person,
 * relation and page.
 */
#include "app/tabs/ClsBetrokkenenpaneel.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/person/ClsHtmlGridDoel.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QGroupBox>
#include <QHeaderView>

using namespace Qt::StringLiterals;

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
    : m_venster(venster)
{
    const bool relatie = soort == Soort::Relatie;
    m_widget = new QGroupBox(Vertaal(u"Betrokkenen (o.a. Getuigen)"_s));
    m_widget->setObjectName(relatie ? u"pnlHuwelijkGetuigen"_s : u"pnlOverlijdenGetuigen"_s);
    QFont vet = m_widget->font();
    vet.setBold(true);
    m_widget->setFont(vet);
    m_grid = new ClsHtmlGrid(m_widget);
    m_grid->setObjectName(relatie ? u"GrdHuwGetuigen"_s : u"GrdOvlGetuigen"_s);
    m_grid->setFont(QFont());
    m_grid->setColumnCount(3);
    m_grid->setRowCount(1);
    m_grid->zetStandaardRijhoogte(16);
    m_grid->zetRasterlijnen(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    // Columns 0 and 2 get no width, so only column 1 is seen; it stretches over the whole box.
    m_grid->zetKolombreedte(0, 0);
    m_grid->zetKolombreedte(2, 0);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->setToolTip(Vertaal(u"Gebruik rechter muisknop voor het (ont)koppelen van getuige"_s));
    ClsFormulierbouwer(m_widget, ClsFormulierbouwer::Marges{2, 2, 2, 2, 0, 6}).ruim(m_grid);
    m_menu = std::make_unique<ClsBetrokkenenmenu>(venster, bewerkingen, soort, *m_grid, m_widget);
}

ClsBetrokkenenpaneel::~ClsBetrokkenenpaneel()
{
    // The menu object goes first: it is connected to the grid.
    m_menu.reset();
    // A box placed under a parent is deleted by that parent; only one without a parent is deleted
    // here, together with the grid and menu inside it.
    if (m_widget != nullptr && m_widget->parent() == nullptr)
        delete m_widget;
}

QWidget* ClsBetrokkenenpaneel::Widget()
{
    return m_widget;
}

void ClsBetrokkenenpaneel::Opbouwen(bool)
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    ClsPersoonHoofdvenster* v = db != nullptr && db->isGeopend ? m_venster.HuidigePersoon() : nullptr;
    // Without an open database or a shown person the grid is cleared, so that no rows of an
    // earlier person remain.
    if (v == nullptr) {
        Leegmaken();
        return;
    }
    const int token = soort() == Soort::Relatie ? 287 : 269;
    ClsHtmlGridDoel doel(*m_grid);
    m_grid->beginUpdate();
    ClsPersoonHoofdvenster::VulGrid(*v, token, doel);
    m_grid->eindUpdate();
}

void ClsBetrokkenenpaneel::Leegmaken()
{
    // One blank row stays. The cell calls take the column first, so they clear the text in column
    // 1 and the number in column 2 of row 0.
    m_grid->setRowCount(1);
    m_grid->zetCel(1, 0, QString());
    m_grid->zetGetal(2, 0, 0);
}

int ClsBetrokkenenpaneel::RijVanPersoon(const std::vector<ClsPersoonKoppeling>& lijst, uint32_t persoonId)
{
    for (size_t i = 0; i < lijst.size(); ++i)
        if (lijst[i].Persoon.Id == persoonId)
            return int(i);
    return -1;
}

int ClsBetrokkenenpaneel::PaginaVanRol(int rol)
{
    // The first match wins, tested in the order relation, birth, death.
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
        // The relation is found by its id, because its place in the new person's partner list is
        // not known beforehand. Without a match the current relation stays as the person change
        // left it.
        for (size_t i = 0; i < v->partners.size(); ++i) {
            if (v->partners[i].Koppeling.RelatieId == relatieId) {
                v->KiesRelatie(86, int32_t(i));
                venster.VensterVerversen(false, 1, true);
                break;
            }
        }
    }
    // The page comes last, once person and relation are set; a role in none of the sets leaves the
    // page as it is.
    if (const int pagina = PaginaVanRol(entry.Koppeling.KoppelingRol); pagina >= 0)
        venster.ZetHuidigePagina(pagina);
}
