/*
 * Fills one grid with the anniversaries of the open database and a second with holidays per year,
 * and links both to the main window through callbacks. Fill collects the entries, sizes the grid
 * and chooses the current row; the cell functions then look up their texts on each paint. In the
 * first grid, row r belongs to entry r - 1 and row 0 is the header, so each access to an entry is
 * preceded by a range check. A change of row there also moves the holiday grid to a year of that
 * person.
 */
#include "ui/lists/TCmpKalender.h"

#include "database/ClsDatabase.h"
#include "database/Nslijsthelper.h"
#include "reports/NsKalender.h"
#include "reports/Nsrapporthelper.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/Nsstyle.h"
#include "ui/lists/ClsLijstGrid.h"
#include "ui/lists/ClsPersonenlijstAanroepen.h"
#include "ui/lists/NsLijsticonen.h"
#include "ui/lists/Privacyvraag.h"
#include "platform/widgets/ClsIdleDienst.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QKeyEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Gives null both when there is no database object and when it is not open, so callers need one
// test only.
ClsDatabase* open()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    return db != nullptr && db->isGeopend ? db : nullptr;
}

ClsDatum vandaag()
{
    ClsDatum d;
    d.Vandaag();
    return d;
}

} // namespace

TCmpKalender::TCmpKalender(QWidget* eigenaar) : QWidget(eigenaar)
{
    setObjectName(u"Kalender"_s);
    butUitvoer = new QToolButton(this);
    butUitvoer->setObjectName(u"butUitvoer"_s);
    butUitvoer->setText(u"≡"_s);
    butUitvoer->setToolTip(Vertaal(u"Overzicht..."_s));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    // Made without a parent because addTab hands the page to the tab widget.
    TabPersonen = new QWidget;
    TabPersonen->setObjectName(u"TabPersonen"_s);
    TabFeestdagen = new QWidget;
    TabFeestdagen->setObjectName(u"TabFeestdagen"_s);
    PageControl1->addTab(TabPersonen, Vertaal(u"Personen"_s));
    PageControl1->addTab(TabFeestdagen, Vertaal(u"Feestdagen"_s));
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    {
        ClsFormulierbouwer indeling(this, ClsFormulierbouwer::zonderMarges());
        indeling.rij({butUitvoer}, 0);
        indeling.ruim(PageControl1);
        indeling.breedRij({StatusBar1}, 0);
    }

    const auto maakGrid = [](QWidget* tab, const QString& naam) {
        auto* grid = new ClsLijstGrid(tab);
        grid->setObjectName(naam);
        ClsFormulierbouwer(tab, ClsFormulierbouwer::zonderMarges()).ruim(grid);
        grid->zetStandaardRijhoogte(Nsstyle::Rijhoogte());
        return grid;
    };
    GrdKalender = maakGrid(TabPersonen, u"GrdKalender"_s);
    GrdKalender->zetKolomAantal(3);
    GrdKalender->zetAfbeeldingen(NsLijsticonen::Regeliconen());
    GrdKalender->zetKolombreedte(0, 72);
    GrdKalender->zetKolombreedte(1, 146);
    GrdKalender->zetKolombreedte(2, 243);
    GrdKalender->zetCeltekstfunctie([this](int k, int r) { return GrdKalenderGetDisplText(k, r); });
    // Header texts come from the same function as the cells, as row 0.
    GrdKalender->zetKoptekstfunctie([this](int k) { return GrdKalenderGetDisplText(k, 0); });
    GrdFeestdagen = maakGrid(TabFeestdagen, u"GrdFeestdagen"_s);
    GrdFeestdagen->zetKolomAantal(8);
    // One row per year plus the header: 4098 - 326 + 2 = 3774 rows, the last of which, row 3773,
    // is year 326.
    GrdFeestdagen->zetRijAantal(LaatsteJaar - EersteJaar + 2);
    for (int k = 0; k < 8; ++k)
        GrdFeestdagen->zetKolombreedte(k, 75);
    GrdFeestdagen->zetCeltekstfunctie([this](int k, int r) { return GrdFeestdagenGetDisplText(k, r); });
    GrdFeestdagen->zetKoptekstfunctie([this](int k) { return u"<b>"_s + GrdFeestdagenGetDisplText(k, 0) + u"</b>"_s; });

    connect(GrdKalender, &ClsLijstGrid::selectieVeranderd, this, &TCmpKalender::GrdKalenderClick);
    connect(GrdKalender, &ClsLijstGrid::celDubbelGeklikt, this, [this] { GoToRowPerson(); });
    connect(GrdKalender, &ClsLijstGrid::toetsOp, this, &TCmpKalender::GrdKalenderKeyUp);
    connect(GrdKalender, &ClsLijstGrid::kolomGrootteGewijzigd, this, &TCmpKalender::GrdKalenderResize);
    connect(butUitvoer, &QToolButton::clicked, this, &TCmpKalender::butUitvoerClick);
    // The calendar needs the grid's own Hide event, which it can only see through a filter.
    GrdKalender->installEventFilter(this);

    Nsstyle::ApplyStyle(eigenaar);
    // Comes last, since it uses both grids and the tabs made above.
    Fill();
}

TCmpKalender::~TCmpKalender()
{
    // The registered idle lambda holds this pointer and must not outlive the widget.
    ClsIdleDienst::Instantie().Afmelden(this);
}

// Leaves the list empty when no database is open; earlier contents are dropped either way.
void TCmpKalender::CollectEntries(std::vector<KalenderItem>& entries)
{
    entries.clear();
    if (ClsDatabase* db = open())
        entries = NsKalender::CollectEntries(*db, vandaag());
}

// Row 0 and the blank row of an empty calendar have no entry. The test on 1 comes first, so rij -
// 1 cannot go negative before the cast.
bool TCmpKalender::heeftEntry(int rij) const
{
    return rij >= 1 && size_t(rij - 1) < m_entries.size();
}

// Reloads everything and returns to the first page. The row count, current row and selection are
// set between beginUpdate and eindUpdate, after the entries they depend on are in place.
void TCmpKalender::Fill()
{
    Today = vandaag();
    std::vector<KalenderItem> nieuw;
    CollectEntries(nieuw);
    m_entries = std::move(nieuw);
    const int n = int(m_entries.size());
    GrdKalender->beginUpdate();
    // An empty calendar still gets one row under the header, which shows no text.
    GrdKalender->zetRijAantal(n == 0 ? 2 : n + 1);
    // Without a remembered row the first entry from today on is chosen: with 40 entries, index 12
    // gives row 13, and index 40, past the end, is held at row 40. A remembered row 50 also
    // becomes 40. With no entries the result is row 1, the blank one.
    const int rij = RememberedRow == -1 ? std::min(int(NsKalender::EersteVanaf(m_entries, Today)) + 1, std::max(n, 1))
                                        : std::clamp(RememberedRow, 1, std::max(n, 1));
    GrdKalender->wisSelectie();
    GrdKalender->zetHuidigeRij(rij);
    GrdKalender->selecteerRijen(rij, rij);
    // Scrolls only when the entries do not all fit; otherwise the list stays at its top.
    if (n > GrdKalender->zichtbareRijen())
        GrdKalender->zetBovensteRij(rij);
    GrdKalender->ververs();
    GrdKalender->eindUpdate();
    PageControl1->setCurrentWidget(TabPersonen);
    GrdKalenderResize();
    GrdKalenderClick();
}

// The next Fill then returns to this row instead of looking for today's. It is a row number, not a
// person, so after a change in the entries it may hold someone else.
void TCmpKalender::RememberRow()
{
    RememberedRow = GrdKalender->huidigeRij();
}

void TCmpKalender::Repaint()
{
    GrdKalender->ververs();
    GrdFeestdagen->ververs();
}

void TCmpKalender::resizeEvent(QResizeEvent* gebeurtenis)
{
    QWidget::resizeEvent(gebeurtenis);
    GrdKalenderResize();
    Repaint();
}

// The third column takes what the first two leave, with a minimum of 20. With widths 72 and 146, a
// viewport of 500 gives 282, and one of 200 gives -18 and so 20.
void TCmpKalender::GrdKalenderResize()
{
    const int rest = GrdKalender->viewport()->width() - GrdKalender->kolombreedte(0) - GrdKalender->kolombreedte(1);
    GrdKalender->zetKolombreedte(2, std::max(rest, 20));
}

QString TCmpKalender::GrdKalenderGetDisplText(int kolom, int rij) const
{
    if (rij == 0) {
        static constexpr const char16_t* koppen[] = {u"Datum", u"Reden", u"Naam"};
        return kolom >= 0 && kolom < 3 ? Vertaal(QString::fromUtf16(koppen[kolom])) : QString();
    }
    if (!heeftEntry(rij))
        return QString();
    const KalenderItem& e = m_entries[size_t(rij - 1)];
    // The bold tag opens first and closes last, so it encloses all other markup of the cell.
    QString tekst = e.Vandaag ? u"<b>"_s : QString();
    switch (kolom) {
    case 0: tekst += ClsDatum(e.Datum, true).AlsKorteTekst(); break;
    case 1: tekst += Nsstringtool::TextToHtml(Nsrapporthelper::EventTypeName(e.Soort)); break;
    case 2:
        // The person is read again for each paint, so a changed name shows after a repaint. When
        // the database has closed the name stays empty, while date and reason still come from the
        // entry.
        if (ClsDatabase* db = open()) {
            const ClsPersoonRecord p = db->leesPersoon(uint32_t(e.PersoonId));
            tekst += Nslijsthelper::FontColor(p) + Nsstringtool::TextToHtml(db->persoonWeergavenaam(p, false, false)) +
                     Nslijsthelper::PersonLine(p, false);
        }
        break;
    default: return QString();
    }
    tekst += u"</FONT>"_s;
    if (e.Vandaag)
        tekst += u"</b>"_s;
    return tekst;
}

QString TCmpKalender::GrdFeestdagenGetDisplText(int kolom, int rij) const
{
    if (rij == 0) {
        static constexpr const char16_t* koppen[] = {u"Jaar",       u"Nieuwjaar",  u"Goede vrijdag", u"Pasen",
                                                     u"Hemelvaart", u"Pinksteren", u"Kerst",         u"Oudjaar"};
        return kolom >= 0 && kolom < 8 ? Vertaal(QString::fromUtf16(koppen[kolom])) : QString();
    }
    // Years run downwards: row 1 is 4098 and row 2074 is 2025.
    const int jaar = LaatsteJaar + 1 - rij;
    if (jaar < EersteJaar || jaar > LaatsteJaar || kolom < 0 || kolom >= 8)
        return QString();
    return Nsrapporthelper::Feestdagen(jaar).value(kolom);
}

// Moves the holiday grid only; the current row of the calendar stays as it is.
void TCmpKalender::GrdKalenderClick()
{
    const auto naarJaar = [this](int jaar) {
        // The inverse of the row-to-year step in GrdFeestdagenGetDisplText: 2025 gives row 2074.
        const int rij = LaatsteJaar + 1 - jaar;
        GrdFeestdagen->zetHuidigeRij(rij);
        GrdFeestdagen->zetBovensteRij(rij);
    };
    // The current year is set first, so it remains when one of the checks below ends the method
    // early.
    naarJaar(std::clamp(vandaag().jaar(), EersteJaar, LaatsteJaar));
    const int rij = GrdKalender->huidigeRij();
    ClsDatabase* db = open();
    if (db == nullptr || !heeftEntry(rij))
        return;
    const KalenderItem& e = m_entries[size_t(rij - 1)];
    const ClsPersoonRecord p = db->leesPersoon(uint32_t(e.PersoonId));
    if (p.Id == 0)
        return;
    // Kinds 0 and 1 use the person's first date, higher kinds the second.
    const int jaar = (e.Soort <= 1 ? p.eersteDatum() : p.tweedeDatum()).jaar();
    if (jaar >= EersteJaar + 1 && jaar <= LaatsteJaar)
        naarJaar(jaar);
}

void TCmpKalender::GoToRowPerson()
{
    const int rij = GrdKalender->huidigeRij();
    // Does nothing on the holiday page, on a row without an entry, or while no handler for showing
    // a person has been set.
    if (PageControl1->currentWidget() != TabPersonen || !heeftEntry(rij) || !PersonenlijstAanroepen().toonPersoon)
        return;
    PersonenlijstAanroepen().toonPersoon(uint32_t(m_entries[size_t(rij - 1)].PersoonId));
}

// Volgend is true only during the callback, so a rebuild that has to respect it must happen within
// that call.
void TCmpKalender::FollowPerson(uint32_t persoonId)
{
    Volgend = true;
    if (PersonenlijstAanroepen().volgPersoon)
        PersonenlijstAanroepen().volgPersoon(persoonId);
    Volgend = false;
    // Idle work is signed on for after each follow; the Hide event of the grid signs it off.
    ClsIdleDienst::Instantie().Aanmelden(this, [this] { IdleHandler(); });
}

void TCmpKalender::GrdKalenderKeyUp(QKeyEvent* toets)
{
    switch (toets->key()) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_End:
    case Qt::Key_Home:
        // By the release of the key the grid has already moved, so the current row is the new one.
        if (open() != nullptr && heeftEntry(GrdKalender->huidigeRij()))
            FollowPerson(uint32_t(m_entries[size_t(GrdKalender->huidigeRij() - 1)].PersoonId));
        break;
    default: break;
    }
}

void TCmpKalender::IdleHandler()
{
    // The online queue is worked off on either page, the hover step below only on the first.
    if (ClsDatabase* db = open())
        db->verwerkOnlineWachtrij();
    if (PageControl1->currentWidget() != TabPersonen)
        return;
    m_zweef.Stap(GrdKalender->viewport(), [this](const QPoint& punt) -> uint32_t {
        int kolom = 0;
        int rij = 0;
        // Person 0 means there is nobody under the mouse: no cell there, or a row without an
        // entry.
        if (!GrdKalender->celOp(punt, kolom, rij) || !heeftEntry(rij))
            return 0;
        return uint32_t(m_entries[size_t(rij - 1)].PersoonId);
    });
}

bool TCmpKalender::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // The grid is also hidden when the other tab is chosen, so idle work stops then too, not only
    // when the whole calendar disappears.
    if (object == GrdKalender && gebeurtenis->type() == QEvent::Hide)
        ClsIdleDienst::Instantie().Afmelden(this);
    return QWidget::eventFilter(object, gebeurtenis);
}

void TCmpKalender::butUitvoerClick()
{
    ClsDatabase* db = open();
    const bool personen = PageControl1->currentWidget() == TabPersonen;
    if (personen && m_entries.empty())
        return;
    ClsLijstGrid* grid = personen ? GrdKalender : GrdFeestdagen;
    std::vector<int> rijen = grid->geselecteerdeRijen();
    // Fill always selects one row, so a single selected row does not count as a choice: the report
    // then covers all rows. Two or more selected rows limit it to those.
    if (rijen.size() <= 1) {
        rijen.clear();
        // Counts the entries and not the grid's rows, because an empty calendar has a blank row as
        // well.
        const int laatste = personen ? int(m_entries.size()) : grid->rijAantal() - 1;
        for (int r = 1; r <= laatste; ++r)
            rijen.push_back(r);
    }
    if (personen) {
        if (db == nullptr)
            return;
        // The lambda refers to local variables, so it has to run before this method returns.
        MetPrivacyvraag([&] {
            std::vector<KalenderItem> gekozen;
            for (const int r : rijen)
                if (heeftEntry(r))
                    gekozen.push_back(m_entries[size_t(r - 1)]);
            Nsrapporthelper::CalendarHtml(*db, gekozen, true, QString());
        });
    } else {
        QList<int32_t> jaren;
        // Turns rows back into years: rows 2074 and 2075 give 2025 and 2024.
        for (const int r : rijen)
            jaren.append(LaatsteJaar + 1 - r);
        Nsrapporthelper::HolidaysHtml(jaren, true, QString());
    }
}
