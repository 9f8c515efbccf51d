/*
 * Shows the facts of the current person in a grid, with the media of the selected fact above it
 * and the events of others the person takes part in below. Opbouwen fills both grids and then
 * calls TabFeitenOpbouwen, which a click on a row also runs, so the media strip follows the
 * selection. The five column widths live in the program settings, not in the page. The menu and a
 * drag of the header both end in FeitKolombreedtesBewaren, which copies the grid's widths to the
 * settings.
 */
#include "app/tabs/ClsPaginaFeiten.h"

#include "app/tabs/ClsMiniaturen.h"
#include "app/tabs/ClsSamenvattingTeksten.h"
#include "database/ClsDatabase.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/person/ClsHtmlGridDoel.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/BestandenOpenen.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QSplitter>

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t TokenAlsGetuige = 40;
// Used in two ways: it tells VulGrid which list to fill, and it is compared with the event kind of
// a media row. The value has to suit both.
constexpr int32_t TokenFeit = 164;

// Gives pointers into the settings themselves, so a write through them changes the stored width.
// The order is that of the grid columns: index k belongs to column k.
std::array<int32_t*, 5> breedteInstellingen()
{
    auto& m = Nsprogrammasettings::MainScreen;
    return {&m.FactColumn0Width, &m.FactColumn1Width, &m.FactColumn2Width, &m.FactColumn3Width, &m.FactColumn4Width};
}

} // namespace

ClsPaginaFeiten::ClsPaginaFeiten(ClsHoofdvensterToegang& venster, QWidget* ouder)
    : ClsPagina(venster, u"TabFeit"_s, ouder)
{
    m_splitter = MaakHoofdsplitter();

    m_pnlFeitFeit = new QWidget(m_splitter);
    m_pnlFeitFeit->setObjectName(u"pnlFeitFeit"_s);
    m_miniaturen = new ClsMiniaturen(u"ThumbnailListFeit"_s, m_pnlFeitFeit);
    m_miniaturen->hide();
    m_pnlFeitGrid = new QWidget(m_pnlFeitFeit);
    m_pnlFeitGrid->setObjectName(u"PnlFeitGrid"_s);
    m_grdFeit = MaakGrid(m_pnlFeitGrid, u"GrdFeit"_s, 5, 2, 1);
    m_grdFeit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grdFeit->setToolTip(Vertaal(u"Gebruik rechter muisknop voor toevoegen, wijzigen of verwijderen van feit"_s));
    ClsFormulierbouwer(m_pnlFeitGrid, ClsFormulierbouwer::zonderMarges()).ruim(m_grdFeit);
    {
        ClsFormulierbouwer feit(m_pnlFeitFeit, ClsFormulierbouwer::zonderMarges());
        feit.breedRij({m_miniaturen}, 0);
        feit.ruim(m_pnlFeitGrid);
    }

    const Kopvlak getuige =
        MaakKopvlak(m_splitter, u"pnlFeitGetuige"_s, u"pnlFeitGetuigeKop"_s, Vertaal(u"Betrokken bij:"_s));
    m_grdGetuige = MaakGrid(getuige.paneel, u"GrdWasGetuige"_s, 1, 1, 0);
    getuige.zetRomp(m_grdGetuige);
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 1);

    m_feitDoel = std::make_unique<ClsHtmlGridDoel>(*m_grdFeit);
    m_getuigeDoel = std::make_unique<ClsHtmlGridDoel>(*m_grdGetuige);

    // The column items of the facts grid's pop-up menu; the window adds the fact commands.
    m_pupFeit = new QMenu(this);
    m_pupFeit->setObjectName(u"PupFeit"_s);
    const char16_t* namen[] = {u"Feit", u"Periode", u"Bron", u"Inhoud", u"Notitie"};
    const char16_t* objecten[] = {u"FeitKolomFeit", u"FeitKolomPeriode", u"FeitKolomBron", u"FeitKolomInhoud",
                                  u"FeitKolomNotitie"};
    // The index k ties together the caption, the object name, the action, the grid column and the
    // width setting, so the arrays must keep the same order.
    for (int k = 0; k < 5; ++k) {
        QAction* actie = m_pupFeit->addAction(Vertaal(QString::fromUtf16(namen[k])));
        actie->setObjectName(QString::fromUtf16(objecten[k]));
        actie->setCheckable(true);
        actie->setEnabled(k != 0);
        // The signal triggered comes from a user's choice and not from setChecked, so
        // FeitKolomMenuBijwerken can set the check marks without switching columns.
        if (k != 0)
            connect(actie, &QAction::triggered, this, [this, k] { FeitKolomWisselen(k); });
        m_kolomActies[size_t(k)] = actie;
    }
    m_grdFeit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grdFeit, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& punt) { m_pupFeit->popup(m_grdFeit->viewport()->mapToGlobal(punt)); });
    connect(m_grdFeit, &QTableWidget::cellClicked, this, [this] { FeitClick(); });
    // Widths that change while the window is being built are not the user's choice and must not
    // overwrite the stored ones.
    connect(m_grdFeit->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!m_venster.WordtOpgebouwd())
            FeitKolombreedtesBewaren();
    });
    // Comes last because it needs the grid and all five actions; it brings the stored widths into
    // the grid.
    FeitKolomMenuBijwerken();
}

ClsPaginaFeiten::~ClsPaginaFeiten() = default;

// Both grids are filled even when another tab is in front, because only the media strip depends on
// the current page.
void ClsPaginaFeiten::Opbouwen(bool getoond)
{
    (void)getoond;
    ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
    if (view == nullptr) {
        Leegmaken();
        return;
    }
    ClsPersoonHoofdvenster::VulGrid(*view, TokenFeit, *m_feitDoel);
    ClsPersoonHoofdvenster::VulGrid(*view, TokenAlsGetuige, *m_getuigeDoel);
    TabFeitenOpbouwen();
}

void ClsPaginaFeiten::Leegmaken()
{
    // Row 0 does not hold a fact, so an empty grid keeps two rows: that one and a single blank
    // row.
    m_grdFeit->setRowCount(2);
    for (int k = 0; k < 5; ++k)
        m_grdFeit->zetCel(k, 1, QString());
    m_grdGetuige->setRowCount(1);
    m_grdGetuige->zetCel(0, 0, QString());
    m_miniaturen->clear();
    m_miniaturen->hide();
    zetKop(ClsSamenvattingTeksten::FeitenTitel(0, 0), -1);
}

int ClsPaginaFeiten::GeselecteerdFeitIndex() const
{
    // Grid row 3 is fact 2. Row 0 gives -1 and a grid without a current row gives -2, and the
    // blank row of an empty list gives 0, so callers must check both bounds against the list.
    return m_grdFeit->currentRow() - 1;
}

// The caption and image are set for every page, as the tab itself stays visible. The media are
// looked up only while this page is current.
void ClsPaginaFeiten::TabFeitenOpbouwen()
{
    ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
    const size_t n = view != nullptr ? view->feiten.size() : 0;
    const size_t m = view != nullptr ? view->alsGetuige.size() : 0;
    zetKop(ClsSamenvattingTeksten::FeitenTitel(n, m),
           ClsSamenvattingTeksten::FeitenAfbeelding(n, Nsinstellingen::PreferencesScreen.ShowTabFact));
    if (m_venster.HuidigePagina() != Pagina)
        return;
    m_miniaturen->hide();
    if (view == nullptr || view->persoonId == 0)
        return;
    // Stays 0 when there is no selected fact, no open database or the preference is off, and the
    // strip then remains hidden.
    int toegevoegd = 0;
    m_miniaturen->clear();
    const int index = GeselecteerdFeitIndex();
    if (n > 0 && Nsinstellingen::PreferencesScreenMain.ShowThumbnail && index >= 0 && size_t(index) < n) {
        const uint32_t feitId = view->feiten[size_t(index)].Id;
        ClsDatabase* db = Nskestrum::OpenDatabase;
        if (db != nullptr)
            toegevoegd = m_miniaturen->Vullen(db->materiaalVanRecord(uint32_t(view->persoonId), 1),
                                              [feitId](const ClsMateriaalHoofdvenster& rij) {
                                                  // The id is compared only together with the event
                                                  // kind, so a media row of another kind of event with
                                                  // the same number is not shown.
                                                  return rij.MateriaalGebeurtenis == TokenFeit
                                                      && rij.GebeurtenisId == feitId;
                                              });
    }
    if (toegevoegd > 0) {
        // The strip is 10 pixels higher than its thumbnails of 100.
        m_miniaturen->setFixedHeight(110);
        m_miniaturen->zetMiniatuurgrootte(100);
        m_miniaturen->show();
    }
}

void ClsPaginaFeiten::FeitClick()
{
    ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
    if (view == nullptr || view->feiten.empty())
        return;
    const int index = GeselecteerdFeitIndex();
    if (index < 0 || size_t(index) >= view->feiten.size())
        return;
    // A copy, so that the address below does not depend on the list in the view staying as it is
    // during the rebuild.
    const ClsFeitRecord feit = view->feiten[size_t(index)];
    TabFeitenOpbouwen();
    ClsDatabase* db = Nskestrum::OpenDatabase;
    // Asks for the keys held down at this moment, since cellClicked does not pass on the modifiers
    // of the click.
    if (db != nullptr && (QApplication::queryKeyboardModifiers() & Qt::ControlModifier)) {
        const QString adres = AdresTekst(*db, feit);
        if (!adres.isEmpty())
            SearchPlaceOnMap(adres);
    }
}

// With a street "Dorpsstraat", no postcode, a place "Utrecht" and LandId 0 the result is
// "Dorpsstraat,Utrecht".
QString ClsPaginaFeiten::AdresTekst(const ClsDatabase& db, const ClsFeitRecord& feit)
{
    if (feit.Soort != ClsFeitRecord::Adres)
        return QString();
    QString tekst = db.straten.geefTekst(feit.WaardeId);
    const auto voegToe = [&tekst](const QString& deel) {
        if (deel.isEmpty())
            return;
        // The comma depends on the text so far, not on the position of the part, so an address
        // without a street does not begin with a comma.
        if (!tekst.isEmpty())
            tekst += u',';
        tekst += deel;
    };
    voegToe(feit.postcodeTekst());
    if (feit.PlaatsId != 0)
        voegToe(db.plaatsen.geefTekst(feit.PlaatsId));
    if (feit.LandId != 0)
        voegToe(db.landen.geefTekst(feit.LandId));
    return tekst;
}

// Stores the widths first and refills the facts after that, so the fill runs with the new settings
// in place. Without a person only the widths are stored.
void ClsPaginaFeiten::FeitKolombreedtesBewaren()
{
    const auto instellingen = breedteInstellingen();
    for (int k = 0; k < 5; ++k)
        *instellingen[size_t(k)] = m_grdFeit->kolombreedte(k);
    if (ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon(); view != nullptr && view->persoonId != 0)
        ClsPersoonHoofdvenster::VulGrid(*view, TokenFeit, *m_feitDoel);
}

void ClsPaginaFeiten::FeitKolomMenuBijwerken()
{
    const auto instellingen = breedteInstellingen();
    // Without the block, setting column 0 could raise sectionResized, and FeitKolombreedtesBewaren
    // would then write the old grid widths of columns 1 to 4 over settings that are still to be
    // applied.
    const QSignalBlocker blok(m_grdFeit->horizontalHeader());
    for (int k = 0; k < 5; ++k) {
        m_kolomActies[size_t(k)]->setChecked(*instellingen[size_t(k)] != 0);
        m_grdFeit->zetKolombreedte(k, *instellingen[size_t(k)]);
    }
}

void ClsPaginaFeiten::FeitKolomWisselen(int kolom)
{
    if (kolom <= 0 || kolom >= 5)
        return;
    QAction* actie = m_kolomActies[size_t(kolom)];
    // The action's check mark has been toggled by the click already; its new state decides.
    const bool aan = actie->isChecked();
    {
        const QSignalBlocker blok(m_grdFeit->horizontalHeader());
        // Column 4 gets 200 when switched on and 0 when switched off. A width the user had dragged
        // is not kept: switching the column off and on again gives the standard width.
        m_grdFeit->zetKolombreedte(kolom, aan ? StandaardBreedtes[size_t(kolom)] : 0);
    }
    // The header was silent during the change, so the storing and refilling is done here, once.
    FeitKolombreedtesBewaren();
}
