/*
 * Builds a table widget whose cells are drawn as markup by its own delegate, Celtekener, which
 * calls back into the grid for texts, header rows and settings. The delegate reads colours and
 * pictures by reference, so a setter changes them in place and asks for a repaint. Painting and
 * the mouse code share weergavetekst; linkOp and regelOp lay that text out again to find what lies
 * under a point. Public methods take (column, row) and swap the order where they call Qt.
 */
#include "platform/widgets/ClsHtmlGrid.h"

#include "platform/widgets/NsHtmlOpmaak.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <cstdint>
#include <utility>
#include <vector>

namespace {
constexpr int GetalRol = Qt::UserRole + 1;
}

// The shared cell drawing, with the grid's own texts, header rows and markup switch.
class ClsHtmlGrid::Celtekener : public ClsHtmlCeltekener {
public:
    explicit Celtekener(ClsHtmlGrid& grid)
        : ClsHtmlCeltekener(grid.m_tekenkleuren, grid.m_afbeeldingen, &grid), m_grid(grid)
    {
    }

protected:
    QString tekst(const QModelIndex& index) const override { return m_grid.weergavetekst(index.column(), index.row()); }
    bool isVast(const QModelIndex& index) const override { return index.row() < m_grid.m_vasteRijen; }
    bool opmaak() const override { return m_grid.m_opmaak; }
    bool terugloop() const override { return m_grid.m_terugloop; }

public:
    void paint(QPainter* schilder, const QStyleOptionViewItem& optie, const QModelIndex& index) const override
    {
        // A header row of the choice column still shows its text, and without a callback the
        // column is drawn as an ordinary one.
        if (index.column() != m_grid.m_keuzekolom || isVast(index) || !m_grid.m_keuze) {
            ClsHtmlCeltekener::paint(schilder, optie, index);
            return;
        }
        schilder->fillRect(optie.rect, m_grid.m_achtergrond);
        const ClsHtmlGrid::Keuzestaat staat = m_grid.m_keuze(index.row());
        if (!staat.zichtbaar)
            return;
        const bool rondje = m_grid.m_keuzesoort == Keuzesoort::Keuzerondje;
        QStyle* stijl = m_grid.style();
        QStyleOptionButton knop;
        knop.initFrom(&m_grid);
        const QStyle::PixelMetric maat = rondje ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth;
        const int zijde = stijl->pixelMetric(maat, nullptr, &m_grid);
        knop.rect = QRect(0, 0, zijde, zijde);
        knop.rect.moveCenter(optie.rect.center());
        // This replaces the state that initFrom took from the grid, so whether the box looks
        // enabled depends on the row alone.
        knop.state = (staat.aan ? QStyle::State_On : QStyle::State_Off)
            | (staat.wijzigbaar ? QStyle::State_Enabled : QStyle::State_None);
        stijl->drawPrimitive(rondje ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &knop, schilder, &m_grid);
    }

private:
    ClsHtmlGrid& m_grid;
};

ClsHtmlGrid::ClsHtmlGrid(QWidget* ouder)
    : QTableWidget(ouder),
      m_selectie(232, 232, 232),
      m_selectieTekst(Qt::black),
      m_raster(220, 217, 211),
      m_achtergrond(Qt::white)
{
    m_tekener = new Celtekener(*this);
    setItemDelegate(m_tekener);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(0);
    // Qt's own grid stays off because the delegate draws the lines.
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without tracking, move events come only while a button is held, and the cursor would not
    // change over a link.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    connect(this, &QTableWidget::currentCellChanged, this, &ClsHtmlGrid::celVerandering);
    pasKleurenToe();
}

ClsHtmlGrid::~ClsHtmlGrid() = default;

// Gives the item of a cell and creates it on first use; null outside the table, in which case
// zetCel and zetGetal store nothing.
QTableWidgetItem* ClsHtmlGrid::maakItem(int kolom, int rij)
{
    if (kolom < 0 || rij < 0 || kolom >= columnCount() || rij >= rowCount())
        return nullptr;
    QTableWidgetItem* cel = QTableWidget::item(rij, kolom);
    if (cel == nullptr) {
        cel = new QTableWidgetItem();   // the table owns it
        // Without the selectable flag a header item cannot be selected; zetVasteRijen does the
        // same for items that already exist.
        if (rij < m_vasteRijen)
            cel->setFlags(Qt::ItemIsEnabled);
        setItem(rij, kolom, cel);
    }
    return cel;
}

void ClsHtmlGrid::zetCel(int kolom, int rij, const QString& tekst)
{
    if (QTableWidgetItem* cel = maakItem(kolom, rij))
        cel->setData(Qt::DisplayRole, tekst);
}

QString ClsHtmlGrid::cel(int kolom, int rij) const
{
    const QTableWidgetItem* cel = QTableWidget::item(rij, kolom);
    return cel != nullptr ? cel->data(Qt::DisplayRole).toString() : QString();
}

void ClsHtmlGrid::zetGetal(int kolom, int rij, int getal)
{
    if (QTableWidgetItem* cel = maakItem(kolom, rij))
        cel->setData(GetalRol, getal);
}

int ClsHtmlGrid::getal(int kolom, int rij) const
{
    const QTableWidgetItem* cel = QTableWidget::item(rij, kolom);
    return cel != nullptr ? cel->data(GetalRol).toInt() : 0;
}

void ClsHtmlGrid::zetCeltekstfunctie(Celtekstfunctie functie)
{
    m_celtekst = std::move(functie);
    viewport()->update();
}

QString ClsHtmlGrid::weergavetekst(int kolom, int rij) const
{
    const QTableWidgetItem* cel = QTableWidget::item(rij, kolom);
    if (cel != nullptr) {
        // An item made by zetGetal alone has no display value, so the callback is still asked. A
        // stored empty string is a valid value and hides the callback's text.
        const QVariant tekst = cel->data(Qt::DisplayRole);
        if (tekst.isValid())
            return tekst.toString();
    }
    return m_celtekst ? m_celtekst(kolom, rij) : QString();
}

void ClsHtmlGrid::zetStandaardRijhoogte(int hoogte)
{
    // The header gives every row the new default, also rows with a height of their own (a
    // wrapped text, a group): those keep theirs, grown or shrunk with the default, so that a
    // style walk over the window does not fold them to one line.
    const int oud = verticalHeader()->defaultSectionSize();
    const int nieuw = std::max(1, hoogte);
    // Gathered before the default changes, since that resizes the rows. Hidden rows report height
    // 0 and are left out; a row at exactly the old default follows the new one.
    std::vector<std::pair<int, int>> eigen;
    for (int rij = std::min(m_vasteRijen, rowCount()); rij < rowCount(); ++rij) {
        const int h = rowHeight(rij);
        if (h != oud && !isRowHidden(rij))
            eigen.emplace_back(rij, h);
    }
    verticalHeader()->setDefaultSectionSize(nieuw);
    // Rounds to the nearest pixel: with an old default of 20 and a new one of 30, a row of 45
    // becomes (1350 + 10) / 20 = 68. The product is taken in 64 bits against overflow, and the
    // divisor is at least 1.
    for (const auto& [rij, h] : eigen)
        setRowHeight(rij, std::max(1, int((int64_t(h) * nieuw + oud / 2) / std::max(1, oud))));
    // Header rows are not scaled: they get their fixed height back, or the new default when none
    // is set.
    for (int rij = 0; rij < std::min(m_vasteRijen, rowCount()); ++rij)
        setRowHeight(rij, m_vasteRijhoogte > 0 ? m_vasteRijhoogte : verticalHeader()->defaultSectionSize());
}

int ClsHtmlGrid::standaardRijhoogte() const
{
    return verticalHeader()->defaultSectionSize();
}

void ClsHtmlGrid::zetVasteRijhoogte(int hoogte)
{
    m_vasteRijhoogte = hoogte;
    for (int rij = 0; rij < std::min(m_vasteRijen, rowCount()); ++rij)
        setRowHeight(rij, hoogte);
}

void ClsHtmlGrid::zetRijhoogte(int rij, int hoogte)
{
    if (rij >= 0 && rij < rowCount())
        setRowHeight(rij, std::max(1, hoogte));
}

int ClsHtmlGrid::rijhoogte(int rij) const
{
    return rowHeight(rij);
}

void ClsHtmlGrid::zetKolombreedte(int kolom, int breedte)
{
    if (kolom < 0 || kolom >= columnCount())
        return;
    // A width of 0 or less hides the column; a later positive width shows it again.
    setColumnHidden(kolom, breedte <= 0);
    if (breedte > 0)
        setColumnWidth(kolom, breedte);
}

int ClsHtmlGrid::kolombreedte(int kolom) const
{
    return isColumnHidden(kolom) ? 0 : columnWidth(kolom);
}

void ClsHtmlGrid::zetVasteRijen(int aantal)
{
    // The count may exceed the number of rows, so the loops over header rows stop at rowCount().
    m_vasteRijen = std::max(0, aantal);
    for (int rij = 0; rij < std::min(m_vasteRijen, rowCount()); ++rij) {
        for (int kolom = 0; kolom < columnCount(); ++kolom) {
            if (QTableWidgetItem* cel = QTableWidget::item(rij, kolom))
                cel->setFlags(Qt::ItemIsEnabled);
        }
        if (m_vasteRijhoogte > 0)
            setRowHeight(rij, m_vasteRijhoogte);
    }
    viewport()->update();
}

int ClsHtmlGrid::vasteRijen() const
{
    return m_vasteRijen;
}

void ClsHtmlGrid::voegSamen(int kolom, int rij, int aantalKolommen, int aantalRijen)
{
    if (kolom < 0 || rij < 0 || aantalKolommen < 1 || aantalRijen < 1)
        return;
    // A 1 by 1 block is no merge and changes nothing, so a merge already at that cell stays;
    // splits takes one away.
    if (aantalKolommen == 1 && aantalRijen == 1)
        return;
    setSpan(rij, kolom, aantalRijen, aantalKolommen);
}

void ClsHtmlGrid::splits(int kolom, int rij)
{
    if (rowSpan(rij, kolom) > 1 || columnSpan(rij, kolom) > 1)
        setSpan(rij, kolom, 1, 1);
}

void ClsHtmlGrid::zetOpmaak(bool aan)
{
    m_opmaak = aan;
    viewport()->update();
}

bool ClsHtmlGrid::opmaak() const
{
    return m_opmaak;
}

void ClsHtmlGrid::zetTerugloop(bool aan)
{
    m_terugloop = aan;
    viewport()->update();
}

bool ClsHtmlGrid::terugloop() const
{
    return m_terugloop;
}

// Adds up the laid-out lines of all blocks: one block wrapped into 3 lines and one of a single
// line give 4. It wraps whether or not terugloop is on.
int ClsHtmlGrid::regels(const QString& markup, int breedte) const
{
    if (markup.isEmpty())
        return 1;
    // A width of 0 would mean no wrapping, hence the lower bound of 1.
    std::unique_ptr<QTextDocument> document(maakDocument(markup, font(), std::max(1, breedte)));
    static_cast<void>(document->size());   // lays the text out
    int aantal = 0;
    for (QTextBlock blok = document->begin(); blok.isValid(); blok = blok.next())
        if (const QTextLayout* indeling = blok.layout())
            aantal += std::max(1, indeling->lineCount());
    return std::max(1, aantal);
}

void ClsHtmlGrid::zetAfbeeldingen(const QList<QPixmap>& afbeeldingen)
{
    m_afbeeldingen = afbeeldingen;
    viewport()->update();
}

const QList<QPixmap>& ClsHtmlGrid::afbeeldingen() const
{
    return m_afbeeldingen;
}

void ClsHtmlGrid::zetSelectieKleur(const QColor& kleur) { m_selectie = kleur; pasKleurenToe(); }
void ClsHtmlGrid::zetSelectieTekstkleur(const QColor& kleur) { m_selectieTekst = kleur; pasKleurenToe(); }
void ClsHtmlGrid::zetRasterkleur(const QColor& kleur) { m_raster = kleur; pasKleurenToe(); }
void ClsHtmlGrid::zetAchtergrondkleur(const QColor& kleur) { m_achtergrond = kleur; pasKleurenToe(); }
QColor ClsHtmlGrid::selectieKleur() const { return m_selectie; }
QColor ClsHtmlGrid::selectieTekstkleur() const { return m_selectieTekst; }
QColor ClsHtmlGrid::rasterkleur() const { return m_raster; }
QColor ClsHtmlGrid::achtergrondkleur() const { return m_achtergrond; }

void ClsHtmlGrid::zetRasterlijnen(bool aan)
{
    m_rasterlijnen = aan;
    // pasKleurenToe copies colours alone, so the switch goes into the delegate's set here.
    m_tekenkleuren.rasterlijnen = aan;
    viewport()->update();
}

bool ClsHtmlGrid::rasterlijnen() const
{
    return m_rasterlijnen;
}

// Writes the four colours to both places that use them: the set the delegate reads, and the
// palette, from which Qt paints the area beyond the cells.
void ClsHtmlGrid::pasKleurenToe()
{
    m_tekenkleuren.selectie = m_selectie;
    m_tekenkleuren.selectieTekst = m_selectieTekst;
    m_tekenkleuren.raster = m_raster;
    m_tekenkleuren.achtergrond = m_achtergrond;
    QPalette palet = palette();
    palet.setColor(QPalette::Base, m_achtergrond);
    palet.setColor(QPalette::Highlight, m_selectie);
    palet.setColor(QPalette::HighlightedText, m_selectieTekst);
    setPalette(palet);
    // Within an update block the repaint is left to the last eindUpdate.
    if (m_updates == 0)
        viewport()->update();
}

// Counts the depth: two nested blocks go 1, 2, 1, 0, with updates switched off at the first step
// and on again at the last.
void ClsHtmlGrid::beginUpdate()
{
    if (m_updates++ == 0)
        setUpdatesEnabled(false);
}

void ClsHtmlGrid::eindUpdate()
{
    // An eindUpdate without a matching beginUpdate is ignored, so the count stays at 0 or above.
    if (m_updates == 0)
        return;
    if (--m_updates == 0) {
        setUpdatesEnabled(true);
        viewport()->update();
    }
}

void ClsHtmlGrid::zetSelectieGebeurtenisActief(bool actief)
{
    m_selectieActief = actief;
}

bool ClsHtmlGrid::selectieGebeurtenisActief() const
{
    return m_selectieActief;
}

// Qt gives the row first, celGekozen the column first. Without a current cell the numbers are -1
// and nothing is reported.
void ClsHtmlGrid::celVerandering(int huidigeRij, int huidigeKolom, int, int)
{
    if (m_selectieActief && huidigeRij >= 0 && huidigeKolom >= 0)
        emit celGekozen(huidigeKolom, huidigeRij);
}

bool ClsHtmlGrid::celOp(const QPoint& punt, int& kolom, int& rij) const
{
    // In a merged block this is the top-left cell. kolom and rij stay untouched when the result is
    // false.
    const QModelIndex index = indexAt(punt);
    if (!index.isValid())
        return false;
    kolom = index.column();
    rij = index.row();
    return true;
}

QTextDocument* ClsHtmlGrid::maakDocument(const QString& markup, const QFont& lettertype, int breedte) const
{
    return m_tekener->maakDocument(markup, lettertype, m_opmaak, breedte);
}

QString ClsHtmlGrid::linkOp(const QPoint& punt) const
{
    int kolom = 0;
    int rij = 0;
    if (!celOp(punt, kolom, rij))
        return {};
    const QString tekst = weergavetekst(kolom, rij);
    // A text without a tag has no link; testing this first spares a layout at every mouse move
    // over such a cell.
    if (!m_opmaak || !tekst.contains(u'<'))
        return {};
    const QRect vak = visualRect(model()->index(rij, kolom));
    std::unique_ptr<QTextDocument> document(maakDocument(tekst, font(), m_terugloop ? vak.width() : 0));
    const int hoogte = static_cast<int>(document->size().height());
    // Must match the centring of the drawing, or links would be found beside their text. A
    // document 20 high in a cell 60 high with its top at 40 starts at 60, so a point at y = 65
    // lies 5 into it. One taller than the cell starts at the cell's top.
    const int boven = vak.top() + std::max(0, (vak.height() - hoogte) / 2);
    return document->documentLayout()->anchorAt(QPointF(punt.x() - vak.left(), punt.y() - boven));
}

int ClsHtmlGrid::regelOp(const QPoint& punt) const
{
    int kolom = 0;
    int rij = 0;
    if (!celOp(punt, kolom, rij))
        return -1;
    const QString tekst = weergavetekst(kolom, rij);
    if (tekst.isEmpty())
        return 0;
    const QRect vak = visualRect(model()->index(rij, kolom));
    std::unique_ptr<QTextDocument> document(maakDocument(tekst, font(), m_terugloop ? vak.width() : 0));
    const int hoogte = static_cast<int>(document->size().height());
    const double y = punt.y() - (vak.top() + std::max(0, (vak.height() - hoogte) / 2));
    int regel = 0;
    int laatste = 0;
    for (QTextBlock blok = document->begin(); blok.isValid(); blok = blok.next()) {
        const QTextLayout* indeling = blok.layout();
        if (indeling == nullptr)
            continue;
        // Line rectangles are relative to their block, so the block's top is added; regel counts
        // on across blocks.
        const double blokBoven = document->documentLayout()->blockBoundingRect(blok).top();
        for (int i = 0; i < indeling->lineCount(); ++i, ++regel) {
            laatste = regel;
            if (y < blokBoven + indeling->lineAt(i).rect().bottom())
                return regel;
        }
    }
    return laatste;
}

void ClsHtmlGrid::zetKeuzekolom(int kolom, Keuzesoort soort, Keuzefunctie staat)
{
    m_keuzekolom = kolom;
    m_keuzesoort = soort;
    // The grid stores no box states: the callback is asked again at each paint, so a changed state
    // shows at the next one.
    m_keuze = std::move(staat);
    viewport()->update();
}

ClsHtmlGrid::Keuzestaat ClsHtmlGrid::keuzestaat(int rij) const
{
    // A header row, a row outside the table or a grid without a choice column gives all flags
    // false, so callers need no checks of their own.
    if (m_keuzekolom < 0 || !m_keuze || rij < m_vasteRijen || rij >= rowCount())
        return {};
    return m_keuze(rij);
}

void ClsHtmlGrid::mousePressEvent(QMouseEvent* gebeurtenis)
{
    // The base class goes first, so the current cell moves, and celGekozen goes out, before a box
    // or link is reported.
    QTableWidget::mousePressEvent(gebeurtenis);
    if (gebeurtenis->button() != Qt::LeftButton)
        return;
    const QPoint punt = gebeurtenis->position().toPoint();
    int kolom = 0;
    int rij = 0;
    if (!celOp(punt, kolom, rij))
        return;
    // The whole cell counts as the box, not just the drawn square. Nothing is ticked here: the
    // state changes only if the callback gives another one afterwards.
    if (kolom == m_keuzekolom) {
        const Keuzestaat staat = keuzestaat(rij);
        if (staat.zichtbaar && staat.wijzigbaar)
            emit keuzeGeklikt(rij);
        return;
    }
    const QString doel = linkOp(punt);
    if (!doel.isEmpty())
        emit linkGeklikt(doel, kolom, rij);
}

void ClsHtmlGrid::keyPressEvent(QKeyEvent* gebeurtenis)
{
    // The current row decides, whatever the current column is. A hidden or fixed box leaves the
    // key to the base class.
    if (gebeurtenis->key() == Qt::Key_Space && m_keuzekolom >= 0 && currentRow() >= 0) {
        // A box in a merged cell belongs to the cell's top row.
        const QModelIndex cel = indexAt(visualRect(model()->index(currentRow(), m_keuzekolom)).center());
        const int rij = cel.isValid() ? cel.row() : currentRow();
        const Keuzestaat staat = keuzestaat(rij);
        if (staat.zichtbaar && staat.wijzigbaar) {
            emit keuzeGeklikt(rij);
            return;
        }
    }
    QTableWidget::keyPressEvent(gebeurtenis);
}

void ClsHtmlGrid::mouseMoveEvent(QMouseEvent* gebeurtenis)
{
    QTableWidget::mouseMoveEvent(gebeurtenis);
    const bool opLink = !linkOp(gebeurtenis->position().toPoint()).isEmpty();
    viewport()->setCursor(opLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
}
