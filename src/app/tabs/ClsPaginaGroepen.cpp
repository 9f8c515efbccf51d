/*
 * Lists the groups of the current person and, for the selected group, its members, which a
 * background job collects. Both a choice in the groups grid and a rebuild of the page lead to
 * GroepPersonenTonen, which stops the running job, empties the member list and starts a new one.
 * GroepPersonenKlaar receives the result and moves it into the view. The members grid asks
 * LidCeltekst for its text, so a change in the list needs a new row count and a repaint.
 */
#include "app/tabs/ClsPaginaGroepen.h"

#include "app/tabs/ClsSamenvattingTeksten.h"
#include "database/ClsDatabase.h"
#include "database/Nslijsthelper.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/Nsinstellingen.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"

#include <QSplitter>

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t TokenGroep = 466;

// The label reads rich text, so the caption is escaped: an ampersand or angle bracket in it must
// appear as such.
void zetKoptekst(QLabel* kop, const QString& tekst)
{
    kop->setText(u"<b>"_s + tekst.toHtmlEscaped() + u"</b>"_s);
}

} // namespace

ClsPaginaGroepen::ClsPaginaGroepen(ClsHoofdvensterToegang& venster, QWidget* ouder)
    : ClsPagina(venster, u"TabGroep"_s, ouder)
{
    QSplitter* splitter = MaakHoofdsplitter();
    const Kopvlak boven = MaakKopvlak(splitter, u"pnlGroep"_s, u"pnlGroepKop"_s, Vertaal(u"Groepen"_s));
    m_kopGroepen = boven.kop;
    m_grdGroep = MaakGrid(boven.paneel, u"GrdGroep"_s, 1, 1, 0);
    boven.zetRomp(m_grdGroep);
    const Kopvlak onder =
        MaakKopvlak(splitter, u"pnlGroepPersonen"_s, u"pnlGroepPersonenKop"_s, Vertaal(u"Personen"_s));
    m_kopPersonen = onder.kop;
    m_grdPersonen = MaakGrid(onder.paneel, u"GrdGroepPersonen"_s, 1, 2, 0);
    onder.zetRomp(m_grdPersonen);
    m_groepDoel = std::make_unique<ClsHtmlGridDoel>(*m_grdGroep);
    m_grdPersonen->zetCeltekstfunctie([this](int kolom, int rij) {
        QString tekst;
        LidCeltekst(m_venster, kolom, rij, IsBezig(), tekst);
        return tekst;
    });

    // A row is directly an index in the list, as this grid has no heading row. The bounds check
    // also covers the blank row of a person without groups.
    connect(m_grdGroep, &ClsHtmlGrid::celGekozen, this, [this](int, int rij) {
        const ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
        if (m_venster.WordtOpgebouwd() || view == nullptr || rij < 0 || size_t(rij) >= view->groepen.size())
            return;
        GroepPersonenTonen(view->groepen[size_t(rij)].Id);
    });
    connect(m_grdPersonen, &QTableWidget::cellDoubleClicked, this,
            [this](int rij) { LidTonen(m_venster, rij, IsBezig()); });
}

ClsPaginaGroepen::~ClsPaginaGroepen()
{
    // The job's callback holds a pointer to this page, so the job is stopped before the page's
    // members go.
    m_steun.Stop(false);
}

void ClsPaginaGroepen::Opbouwen(bool getoond)
{
    (void)getoond;
    TabGroepenOpbouwen();
}

void ClsPaginaGroepen::Leegmaken()
{
    // The job is stopped first so that its result does not arrive in a page that has just been
    // emptied. The remembered group id is left alone, so the next person in the same group gets it
    // selected again.
    m_steun.Stop(false);
    m_grdGroep->setRowCount(1);
    m_grdGroep->zetCel(0, 0, QString());
    m_grdPersonen->setRowCount(2);
    zetKoptekst(m_kopGroepen, Vertaal(u"Groepen"_s));
    zetKoptekst(m_kopPersonen, Vertaal(u"Personen"_s));
    zetKop(Vertaal(u"Groepen"_s), -1);
}

int ClsPaginaGroepen::RijGroepGrid() const
{
    return m_grdGroep->currentRow();
}

void ClsPaginaGroepen::TabGroepenOpbouwen()
{
    ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
    if (view == nullptr) {
        Leegmaken();
        return;
    }
    const size_t n = view->groepen.size();
    // One group with the lowest bit set is enough for the image: Vlaggen 3 counts, Vlaggen 2 does
    // not.
    const bool gemarkeerd =
        std::any_of(view->groepen.begin(), view->groepen.end(), [](const ClsGroepRecord& g) { return (g.Vlaggen & 1u) != 0; });
    zetKop(ClsSamenvattingTeksten::GroepenTabTitel(n), gemarkeerd ? 23 : -1);
    zetKoptekst(m_kopGroepen, ClsSamenvattingTeksten::GroepenPaneelTitel(n));
    if (m_venster.HuidigePagina() != Pagina)
        return;

    // Filling the grid and moving the current cell would otherwise report a choice and start a
    // listing of their own. The old state is put back afterwards, and the one listing needed is
    // started explicitly below.
    const bool wasActief = m_grdGroep->selectieGebeurtenisActief();
    m_grdGroep->zetSelectieGebeurtenisActief(false);
    ClsPersoonHoofdvenster::VulGrid(*view, TokenGroep, *m_groepDoel);
    // Row 0 is the choice when the person is not in the group shown last.
    int positie = 0;
    for (size_t i = 0; i < n; ++i) {
        if (view->groepen[i].Id == m_getoondeGroepId) {
            positie = int(i);
            break;
        }
    }
    m_grdGroep->setCurrentCell(positie, 0);
    m_grdGroep->zetSelectieGebeurtenisActief(wasActief);
    m_grdGroep->viewport()->update();
    const int rij = RijGroepGrid();
    // A person without groups gives id 0, which also replaces the remembered group.
    GroepPersonenTonen(n > 0 && rij >= 0 && size_t(rij) < n ? view->groepen[size_t(rij)].Id : 0);

    const auto& scherm = Nsinstellingen::PreferencesScreen;
    // Without groups the only row is blank, so it gets a neutral colour instead of the selection
    // colour.
    if (n > 0)
        m_grdGroep->zetSelectieKleur(NsKleuren::NaarQColor(scherm.ColorSelection));
    else if (scherm.ColorIncludeLists)
        m_grdGroep->zetSelectieKleur(NsKleuren::NaarQColor(scherm.ColorSecondary));
    else
        m_grdGroep->zetSelectieKleur(palette().color(QPalette::Button));
}

// The order matters: the old job ends before the list is emptied, and the list is empty before the
// grid repaints and the new job starts. The caption shows the busy form until GroepPersonenKlaar
// replaces it.
void ClsPaginaGroepen::GroepPersonenTonen(uint32_t groepId)
{
    m_steun.Stop(false);
    m_getoondeGroepId = groepId;
    if (ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon())
        view->groepPersonen.clear();
    m_grdPersonen->setRowCount(2);
    m_grdPersonen->viewport()->update();
    zetKoptekst(m_kopPersonen, ClsSamenvattingTeksten::GroepPersonenTitel(true, 0));
    m_steun.Start(groepId, [this](std::vector<ClsPersoonRecord> personen) { GroepPersonenKlaar(std::move(personen)); });
}

void ClsPaginaGroepen::GroepPersonenKlaar(std::vector<ClsPersoonRecord> personen)
{
    // Comes before the repaint, because LidCeltekst gives no text while the page counts as busy.
    m_steun.Stop(true);
    ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
    if (view == nullptr || view->persoonId == 0)
        return;
    view->neemGroepPersonenOver(std::move(personen));
    // The size is read from the view, as the parameter has been moved from. An empty group keeps
    // one row, which stays blank because row 0 is outside the empty list.
    m_grdPersonen->setRowCount(std::max<int>(1, int(view->groepPersonen.size())));
    m_grdPersonen->viewport()->update();
    zetKoptekst(m_kopPersonen, ClsSamenvattingTeksten::GroepPersonenTitel(false, view->groepPersonen.size()));
}

// Appends to tekst and leaves it untouched when there is nothing to show, such as for another
// column or a row past the end of the list.
void ClsPaginaGroepen::LidCeltekst(ClsHoofdvensterToegang& venster, int kolom, int rij, bool bezig, QString& tekst)
{
    const ClsPersoonHoofdvenster* view = venster.HuidigePersoon();
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (kolom != 0 || view == nullptr || db == nullptr || bezig || rij < 0 || size_t(rij) >= view->groepPersonen.size())
        return;
    const ClsPersoonRecord& lid = view->groepPersonen[size_t(rij)];
    // FontColor goes in front of the name and the closing tag at the end, so the colour covers
    // both the name and the line about the person.
    tekst += Nslijsthelper::FontColor(lid) + Nsstringtool::TextToHtml(db->persoonWeergavenaam(lid, true, false))
        + Nslijsthelper::PersonLine(lid, true) + u"</FONT>"_s;
}

void ClsPaginaGroepen::LidTonen(ClsHoofdvensterToegang& venster, int rij, bool bezig)
{
    const ClsPersoonHoofdvenster* view = venster.HuidigePersoon();
    // The same conditions as for the cell text, so a double click on a blank row or during
    // collecting does nothing.
    if (view == nullptr || bezig || rij < 0 || size_t(rij) >= view->groepPersonen.size())
        return;
    venster.GaNaarPersoon(view->groepPersonen[size_t(rij)].Id, true, true);
}
