/*
 * Shows the blood relatives of the current person in one grid and, under it, the two lines that
 * connect that person with the selected relative. Opbouwen decides whether the relatives must be
 * found again. If so, VerwantenResetten empties the page and starts a thread that fills m_regels,
 * and VerwantenThreadKlaar hands over to TabVerwantenOpbouwen, which finishes and shows the list.
 * The grids get their texts from functions that read m_regels, m_links and m_rechts, so new
 * contents are shown by setting the row count and updating the viewport. While the thread runs,
 * m_regels belongs to it and the page must not read or change it.
 */
#include "app/tabs/ClsPaginaVerwanten.h"

#include "database/ClsDatabase.h"
#include "database/Nslijsthelper.h"
#include "kinship/ClsLevensloopOpbouw.h"
#include "kinship/ClsVerwantenOverzicht.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "store/ClsKinCodeVerwantschap.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QHeaderView>
#include <QSplitter>

using namespace Qt::StringLiterals;

namespace {

// The number goes into the image source after idx:, so 13 gives the source idx:13.
QString afbeelding(int64_t n)
{
    return u"<IMG src=\"idx:"_s + QString::number(n) + u"\">"_s;
}

// No database and a closed database both come back as null, so callers have one test to make.
ClsDatabase* database()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    return db != nullptr && db->isGeopend ? db : nullptr;
}

// Colour, name and state images of a person read again from the tree.
QString persoonCel(uint32_t persoonId, const QString& omschrijving)
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return QString();
    const ClsPersoonRecord p = db->leesPersoon(persoonId);
    QString tekst = Nslijsthelper::FontColor(p);
    if (!omschrijving.trimmed().isEmpty())
        tekst += omschrijving + u' ';
    // When the person read has no id, only the colour and the description remain. The callers
    // append the closing font tag, so it must not be added here as well.
    if (p.Id != 0)
        tekst += Nsstringtool::TextToHtml(db->persoonWeergavenaam(p, false, false)) + Nslijsthelper::PersonLine(p, true);
    return tekst;
}

} // namespace

// Builds the widgets first, then installs the cell functions and connections, and restores the
// column widths last. The cell functions use the grids' lists only when called, so the lists may
// still be empty here.
ClsPaginaVerwanten::ClsPaginaVerwanten(ClsHoofdvensterToegang& venster, QWidget* ouder)
    : ClsPagina(venster, u"TabSheet1"_s, ouder)
{
    m_splitter = MaakHoofdsplitter(u"PnlTabVerwantschap"_s);

    const Kopvlak boven =
        MaakKopvlak(m_splitter, u"PnlVerwantschap"_s, u"PnlVerwantschapKop"_s, Vertaal(u"Verwanten"_s));
    m_kopVerwanten = boven.kop;
    m_grdVerwanten = MaakGrid(boven.paneel, u"GrdVerwanten"_s, 2, 2, 1);
    boven.zetRomp(m_grdVerwanten);

    const Kopvlak onder = MaakKopvlak(m_splitter, u"PnlVerwantschapslijn"_s, u"PnlVerwantschapslijnKop"_s,
                                      Vertaal(u"Verwantschapslijn"_s));
    m_kopLijn = onder.kop;
    auto* lijnen = new QSplitter(Qt::Horizontal, onder.paneel);
    lijnen->setObjectName(u"SplitVerwantschap"_s);
    m_grdLinks = MaakGrid(lijnen, u"GrdVerwantenLeft"_s, 2, 2, 1);
    m_grdRechts = MaakGrid(lijnen, u"GrdVerwantenRight"_s, 2, 2, 1);
    onder.zetRomp(lijnen);
    m_splitter->setStretchFactor(0, 2);
    m_splitter->setStretchFactor(1, 1);

    // scherm refers to the settings object itself, not to a copy. The cell functions can therefore
    // keep using it after the constructor has ended, and they follow later changes of the
    // settings.
    const auto& scherm = Nsinstellingen::PreferencesScreenMain;
    // The thread has the address of m_regels and may be changing it, so while it runs every cell,
    // the header included, is blank and the list is not touched.
    m_grdVerwanten->zetCeltekstfunctie([this, &scherm](int kolom, int rij) {
        return IsBezig() ? QString()
                         : VerwantCeltekst(m_regels, kolom, rij, scherm.ShowReliability,
                                           scherm.ShowRelationshipWithoutDescription);
    });
    m_grdLinks->zetCeltekstfunctie(
        [this, &scherm](int kolom, int rij) { return LijnCeltekst(m_links, kolom, rij, scherm.ShowReliability); });
    m_grdRechts->zetCeltekstfunctie(
        [this, &scherm](int kolom, int rij) { return LijnCeltekst(m_rechts, kolom, rij, scherm.ShowReliability); });

    connect(m_grdVerwanten, &ClsHtmlGrid::celGekozen, this, [this] { VerwantschapslijnTonen(); });
    // The grid row is one higher than the index in m_regels because of the header: a double click
    // on row 3 goes to m_regels[2]. On the header the index is -1 and nothing happens.
    connect(m_grdVerwanten, &QTableWidget::cellDoubleClicked, this, [this] {
        const int i = GeselecteerdeVerwant();
        if (!m_regels.empty() && !IsBezig() && i >= 0 && size_t(i) < m_regels.size())
            gaNaar(m_regels[size_t(i)].persoon.Id);
    });
    // The lines are shown in reverse, as in LijnCeltekst: with 4 persons, row 1 goes to index 3
    // and row 4 to index 0. Both places must keep the same calculation, or a double click opens
    // another person than the one shown.
    for (ClsHtmlGrid* grid : {m_grdLinks, m_grdRechts}) {
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid](int rij) {
            const ClsAfstammingslijst& lijn = grid == m_grdLinks ? m_links : m_rechts;
            if (rij >= 1 && lijn.Aantal() >= uint32_t(rij))
                gaNaar(lijn.Persoon(lijn.Aantal() - uint32_t(rij)));
        });
    }
    auto& mainScreen = Nsprogrammasettings::MainScreen;
    kolomBreedte(m_grdVerwanten, mainScreen.RelationshipWidth);
    kolomBreedte(m_grdLinks, mainScreen.RelationshipLeftColumnWidth);
    kolomBreedte(m_grdRechts, mainScreen.RelationshipRightColumnWidth);
    // Two rows is the empty state of each grid: the header and one blank row.
    for (ClsHtmlGrid* grid : {m_grdVerwanten, m_grdLinks, m_grdRechts})
        grid->setRowCount(2);
}

ClsPaginaVerwanten::~ClsPaginaVerwanten()
{
    // The thread writes to m_regels and its callbacks use this page, so it has to end before the
    // members are destroyed.
    m_steun.Stop(false);
}

// Restores the saved width of column 0 and keeps the setting up to date afterwards. The connection
// holds a reference to instelling, which must therefore live as long as the grid.
void ClsPaginaVerwanten::kolomBreedte(ClsHtmlGrid* grid, int32_t& instelling)
{
    // A width of 0 or less counts as not saved, and the grid keeps its own width. Restoring comes
    // before the connection, so it does not write to the setting.
    if (instelling > 0)
        grid->setColumnWidth(0, instelling);
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [grid, &instelling](int kolom, int, int breedte) {
        // Setting column 1 below sends this signal again, for column 1. Ignoring other columns
        // ends the chain there and keeps their widths out of the setting.
        if (kolom != 0)
            return;
        // Column 1 takes what is left: in a viewport of 500, a first column of 180 gives 320. The
        // lower bound of 0 covers a first column wider than the viewport.
        instelling = breedte;
        grid->setColumnWidth(1, std::max(0, grid->viewport()->width() - breedte));
    });
}

void ClsPaginaVerwanten::gaNaar(uint32_t persoonId)
{
    const ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
    m_venster.GaNaarPersoon(persoonId, view != nullptr && view->persoonId != 0, true);
}

void ClsPaginaVerwanten::Opbouwen(bool getoond)
{
    (void)getoond;
    const ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
    const uint32_t id = view != nullptr ? uint32_t(view->persoonId) : 0;
    // A link made or removed anywhere may change who the relatives are: a child linked to
    // the person, a parent to his parent. They are found again then, as for another person.
    ClsDatabase* db = database();
    // Without an open database the links count as unchanged, so only another person then leads to
    // a reset.
    const bool koppelingenGewijzigd = db != nullptr && db->koppelingen.wijzigingsstand() != m_koppelingsstand;
    // The second branch asks for m_levensloopRijen above 0 because a person may have no life
    // course at all. Only if the last build gave rows does an empty one point to a new view. The
    // relatives in m_regels are then used again without starting the thread.
    if (id != m_persoonId || koppelingenGewijzigd) {
        TabVerwantenBijwerken(true);
    } else if (view != nullptr && !IsBezig() && m_levensloopRijen > 0 && view->levensloop.empty()) {
        // A new view of the same person has no life course yet: the list is completed again.
        TabVerwantenOpbouwen();
    }
}

// The empty record lets VerwantenResetten stop the thread and blank the grids without starting a
// new run. m_regels may be cleared only after that, because the thread works on it.
void ClsPaginaVerwanten::Leegmaken()
{
    ClsPersoonRecord niemand;
    VerwantenResetten(niemand);
    m_regels.clear();
}

void ClsPaginaVerwanten::TabVerwantenBijwerken(bool vernieuwen)
{
    if (!vernieuwen)
        return;
    const ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
    // Without a view the empty record gives a reset that starts no thread.
    VerwantenResetten(view != nullptr ? view->persoon : ClsPersoonRecord());
}

void ClsPaginaVerwanten::VerwantenResetten(const ClsPersoonRecord& persoon)
{
    // The thread must have stopped before anything else, since the steps below change what its
    // completion would use.
    m_steun.Stop(false);
    // The person and the links' count are noted here, even when no thread follows, so that the
    // next Opbouwen finds no difference and does not reset again.
    m_persoonId = persoon.Id;
    m_koppelingsstand = database() != nullptr ? database()->koppelingen.wijzigingsstand() : 0;
    m_levensloopRijen = 0;
    // The view's life course was built from the relatives that are now out of date, so it is
    // emptied too and the window is told.
    if (ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon()) {
        view->levensloop.clear();
        if (levensloopGewijzigd)
            levensloopGewijzigd();
    }
    m_kopVerwanten->setText(u"<b>"_s + Vertaal(u"Verwanten"_s).toHtmlEscaped() + u"</b>"_s);
    m_grdVerwanten->setRowCount(2);
    m_links = ClsAfstammingslijst();
    m_rechts = ClsAfstammingslijst();
    for (ClsHtmlGrid* grid : {m_grdVerwanten, m_grdLinks, m_grdRechts}) {
        grid->setRowCount(2);
        grid->viewport()->update();
    }
    if (persoon.Id == 0 || database() == nullptr)
        return;
    // Switched on only when a thread really starts. TabVerwantenOpbouwen switches it off again at
    // its end.
    if (voortgangsmodus)
        voortgangsmodus(true);
    // The callbacks look at voortgang at each call, so the window may install it after the page
    // has been made.
    m_steun.Start(
        persoon, &m_regels, Nseigenschappen::MaxMainScreen,
        [this](int32_t maximum, int32_t positie) {
            if (voortgang)
                voortgang(maximum, positie);
        },
        [this](ClsThreadBasis&) { VerwantenThreadKlaar(); });
}

void ClsPaginaVerwanten::VerwantenThreadKlaar()
{
    // Never Stop(false) here: the thread waits for this call.
    m_steun.Stop(true);
    // This works only after the stop above, because TabVerwantenOpbouwen returns at once as long
    // as m_steun is not idle.
    TabVerwantenOpbouwen();
}

void ClsPaginaVerwanten::TabVerwantenOpbouwen()
{
    if (!m_steun.IsIdle())
        return;
    ClsDatabase* db = database();
    ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
    // The view may show another person than the one the list was made for. The life course is then
    // left alone, but the list itself is still ordered and shown.
    if (db != nullptr && view != nullptr && uint32_t(view->persoonId) == m_persoonId && m_persoonId != 0) {
        ClsVerwantenOverzicht overzicht(*db, m_regels, Nseigenschappen::MaxMainScreen);
        overzicht.NaasteVerwantenToevoegen(view->persoon);
        view->levensloop = ClsLevensloopOpbouw::Opbouwen(
            *db, view->persoon, view->partners, m_regels,
            Nsinstellingen::PreferencesScreenMain.ShowRelationshipWithoutDescription);
        // Kept for Opbouwen, which compares it with the life course of a later view.
        m_levensloopRijen = view->levensloop.size();
        if (levensloopGewijzigd)
            levensloopGewijzigd();
    }
    // Must come after the life course, which also needs the nearest family added above.
    ClsVerwantenOverzicht::BloedverwantenOrdenen(m_regels);
    m_kopVerwanten->setText(u"<b>"_s + (Vertaal(u"Verwanten"_s) + u" ("_s + QString::number(m_regels.size()) + u')')
                                           .toHtmlEscaped()
                            + u"</b>"_s);
    // One row for each relative plus the header: 12 relatives give 13 rows. An empty list keeps
    // the two rows of the empty state.
    m_grdVerwanten->setRowCount(m_regels.empty() ? 2 : int(m_regels.size()) + 1);
    m_grdVerwanten->viewport()->update();
    VerwantschapslijnTonen();
    if (voortgangsmodus)
        voortgangsmodus(false);
}

// Gives the index in m_regels, not the grid row. It is -1 on the header and -2 when there is no
// current cell, and it can lie past the end, so callers must check both bounds.
int ClsPaginaVerwanten::GeselecteerdeVerwant() const
{
    return m_grdVerwanten->currentRow() - 1;
}

void ClsPaginaVerwanten::VerwantschapslijnTonen()
{
    QString kop = Vertaal(u"Verwantschapslijn"_s);
    // Only the heading is set here, because the reset has already emptied both lines.
    if (m_regels.empty() || IsBezig()) {
        m_kopLijn->setText(u"<b>"_s + kop.toHtmlEscaped() + u"</b>"_s);
        return;
    }
    int i = GeselecteerdeVerwant();
    // With no usable selection the first relative is taken, so a line appears as soon as the list
    // has been built.
    if (i < 0 || size_t(i) >= m_regels.size())
        i = 0;
    const ClsVerwantenlijstregel& regel = m_regels[size_t(i)];
    const ClsKinCode& code = regel.persoon.verwantschapCode;
    // Both lines come from the one kinship code of the relative: the left from the shown person
    // and VoorouderNummer, the right from the relative and AfstammelingNummer.
    m_links = ClsAfstammingslijst(m_persoonId, code.VoorouderNummer);
    m_rechts = ClsAfstammingslijst(regel.persoon.Id, code.AfstammelingNummer);
    const bool zonder = Nsinstellingen::PreferencesScreenMain.ShowRelationshipWithoutDescription;
    const QString omschrijving = ClsVerwantenlijstregel::Omschrijving(regel, false, zonder, true).trimmed();
    if (!omschrijving.isEmpty())
        kop += u": "_s + omschrijving;
    // Escaping comes after the description has been added, so special characters in it appear as
    // text in the heading.
    m_kopLijn->setText(u"<b>"_s + kop.toHtmlEscaped() + u"</b>"_s);
    m_grdLinks->setRowCount(m_links.Aantal() == 0 ? 2 : int(m_links.Aantal()) + 1);
    m_grdRechts->setRowCount(m_rechts.Aantal() == 0 ? 2 : int(m_rechts.Aantal()) + 1);
    // Row 1 skips the header and exists because the row counts set above are at least 2.
    m_grdLinks->setCurrentCell(1, 0);
    m_grdRechts->setCurrentCell(1, 0);
    m_grdLinks->viewport()->update();
    m_grdRechts->viewport()->update();
}

QString ClsPaginaVerwanten::VerwantCeltekst(const std::vector<ClsVerwantenlijstregel>& regels, int kolom, int rij,
                                            bool zekerheidTonen, bool zonderOmschrijving)
{
    if (rij == 0) {
        if (kolom == 0)
            return u"<FONT>"_s + Vertaal(u"Primaire KinCode"_s) + u"</FONT>"_s;
        return kolom == 1 ? u"<FONT>"_s + Vertaal(u"Persoon"_s) + u"</FONT>"_s : QString();
    }
    // Row 5 of 5 relatives is the last one, index 4, and row 6 is blank. A negative row becomes a
    // very large number in the conversion and is blank as well.
    if (regels.empty() || size_t(rij) > regels.size())
        return QString();
    const ClsVerwantenlijstregel& regel = regels[size_t(rij) - 1];
    if (kolom == 0) {
        QString tekst;
        if (zekerheidTonen)
            tekst += afbeelding(ClsVerwantenlijstregel::Graad(regel));
        return tekst + u"<FONT>"_s + ClsKinCodeVerwantschap::AlsTekst(regel.persoon.verwantschapCode, false) + u"  "_s
            + ClsKinCodeVerwantschap::AlsTekst(regel.persoon.tweedeVerwantschapCode, false) + u"</FONT>"_s;
    }
    if (kolom != 1)
        return QString();
    return persoonCel(regel.persoon.Id, ClsVerwantenlijstregel::Omschrijving(regel, false, zonderOmschrijving, true))
        + u"</FONT>"_s;
}

QString ClsPaginaVerwanten::LijnCeltekst(const ClsAfstammingslijst& lijn, int kolom, int rij, bool zekerheidTonen)
{
    if (rij == 0) {
        if (kolom == 0)
            return u"<FONT>"_s + Vertaal(u"Kwartier"_s) + u"</FONT>"_s;
        return kolom == 1 ? u"<FONT>"_s + Vertaal(u"Persoon"_s) + u"</FONT>"_s : QString();
    }
    if (lijn.Aantal() == 0 || uint32_t(rij) > lijn.Aantal() || kolom > 1)
        return QString();
    // Row 1 takes the highest index: with 4 persons, rows 1 to 4 show the indexes 3, 2, 1 and 0.
    // Row 1 is also the one in bold.
    const uint32_t k = lijn.Aantal() - uint32_t(rij);
    QString tekst = rij == 1 ? u"<b>"_s : QString();
    if (kolom == 0) {
        // The list is asked for a certainty only above index 0, and index 0 itself gets image 13.
        if (zekerheidTonen)
            tekst += afbeelding(k > 0 ? int64_t(lijn.Zekerheid(k)) : 13);
        tekst += u"<FONT>"_s + QString::number(lijn.Nummer(k));
    } else {
        tekst += persoonCel(lijn.Persoon(k), QString());
    }
    return tekst + (rij == 1 ? u"</b></FONT>"_s : u"</FONT>"_s);
}

QString ClsPaginaVerwanten::LevensloopCeltekst(const ClsPersoonHoofdvenster* view, int kolom, int rij,
                                               bool zekerheidTonen, bool chronologieAfbeelding)
{
    if (rij == 0) {
        if (kolom == 0)
            return u"<FONT>"_s + Vertaal(u"Leeftijd"_s) + u"</FONT>"_s;
        return kolom == 1 ? u"<FONT>"_s + Vertaal(u"Persoon"_s) + u"</FONT>"_s : QString();
    }
    // A missing view, or a row outside its life course, gives a blank cell, so the window can ask
    // before a life course has been built.
    if (view == nullptr || rij < 1 || size_t(rij) > view->levensloop.size())
        return QString();
    const ClsLevensloop& r = view->levensloop[size_t(rij) - 1];
    if (kolom == 0)
        return r.LeeftijdTekst.toHtmlEscaped() + u' ' + (chronologieAfbeelding ? afbeelding(13) : QString());
    if (kolom != 1)
        return QString();
    QString tekst = zekerheidTonen ? afbeelding(r.Graad) : QString();
    ClsDatabase* db = database();
    // The record serves only for the colour and the person line. The other texts come from the
    // stored row, so they remain available without a database.
    const ClsPersoonRecord p = db != nullptr ? db->leesPersoon(r.PersoonId) : ClsPersoonRecord();
    tekst += Nslijsthelper::FontColor(p) + r.Omschrijving;
    if (!r.Omschrijving.isEmpty())
        tekst += u' ';
    return tekst + r.Naam + u' ' + r.Gebeurtenis + Nslijsthelper::PersonLine(p, false) + u"</FONT>"_s;
}
