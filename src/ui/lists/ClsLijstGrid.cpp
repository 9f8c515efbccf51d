#include "ui/lists/ClsLijstGrid.h"

#include "platform/widgets/NsHtmlOpmaak.h"

#include <QAbstractTableModel>
#include <QAbstractTextDocumentLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>

// A model of counts only: the texts come from the list when a cell is painted.
class ClsLijstModel : public QAbstractTableModel {
public:
    explicit ClsLijstModel(ClsLijstGrid& grid) : QAbstractTableModel(&grid), m_grid(grid) {}

    int rowCount(const QModelIndex& ouder) const override { return ouder.isValid() ? 0 : m_rijen; }
    int columnCount(const QModelIndex& ouder) const override { return ouder.isValid() ? 0 : m_kolommen; }
    QVariant data(const QModelIndex& index, int rol) const override
    {
        if (rol == Qt::TextAlignmentRole) {
            const auto it = m_uitlijning.constFind(index.column());
            return it != m_uitlijning.cend() ? QVariant(int(*it)) : QVariant();
        }
        if (rol != Qt::DisplayRole || !m_celtekst)
            return {};
        return m_celtekst(index.column(), index.row() + 1);
    }
    QVariant headerData(int sectie, Qt::Orientation richting, int rol) const override
    {
        if (rol != Qt::DisplayRole || richting != Qt::Horizontal || !m_koptekst)
            return {};
        return m_koptekst(sectie);
    }

    void zetAantallen(int rijen, int kolommen)
    {
        if (rijen == m_rijen && kolommen == m_kolommen)
            return;
        beginResetModel();
        m_rijen = rijen;
        m_kolommen = kolommen;
        endResetModel();
    }
    // One row in or out or moved: the view keeps the selection, the current row and the row
    // heights of the other rows with their rows.
    void voegRijIn(int rij)
    {
        beginInsertRows(QModelIndex(), rij, rij);
        ++m_rijen;
        endInsertRows();
    }
    void verwijderRij(int rij)
    {
        beginRemoveRows(QModelIndex(), rij, rij);
        --m_rijen;
        endRemoveRows();
    }
    // A move told as a move costs the view a pass over the sections of every row; the rows
    // from one place to the other each show their neighbour's record now, so they are told
    // as changed, and the view repaints only those it shows.
    void toonRijenAnders(int van, int tot)
    {
        emit dataChanged(index(van, 0), index(tot, std::max(0, m_kolommen - 1)));
    }
    int rijen() const { return m_rijen; }
    int kolommen() const { return m_kolommen; }
    void alles() { emit dataChanged(index(0, 0), index(std::max(0, m_rijen - 1), std::max(0, m_kolommen - 1))); }
    void kop() { emit headerDataChanged(Qt::Horizontal, 0, std::max(0, m_kolommen - 1)); }

    ClsLijstGrid::Celtekstfunctie m_celtekst;
    ClsLijstGrid::Koptekstfunctie m_koptekst;
    QHash<int, Qt::Alignment> m_uitlijning;   // by grid column; left when absent

private:
    ClsLijstGrid& m_grid;
    int m_rijen = 0;
    int m_kolommen = 0;
};

// The header row: the list's markup, in the frame colour, movable and sizeable.
class ClsLijstGrid::Kop : public QHeaderView {
public:
    explicit Kop(ClsLijstGrid& grid) : QHeaderView(Qt::Horizontal, &grid), m_grid(grid)
    {
        setSectionsMovable(true);
        setSectionsClickable(true);
        setHighlightSections(false);
        setMinimumSectionSize(0);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // A wrapped title takes the lines its new width needs.
        connect(this, &QHeaderView::sectionResized, this, [this] {
            if (terugloop)
                m_grid.updateGeometries();
        });
    }

    bool terugloop = false;

    QSize sizeHint() const override
    {
        QSize maat = QHeaderView::sizeHint();
        if (terugloop)
            for (int sectie = 0; sectie < count(); ++sectie)
                if (!isSectionHidden(sectie) && sectionSize(sectie) > 0)
                    maat.setHeight(std::max(maat.height(), int(std::ceil(document(sectie, sectionSize(sectie))->size().height())) + 2));
        return maat;
    }

protected:
    // The title of a section laid out as it is drawn: on one line, or wrapped within breedte.
    std::unique_ptr<ClsHtmlDocument> document(int sectie, int breedte) const
    {
        auto document = std::make_unique<ClsHtmlDocument>(&m_grid.m_afbeeldingen);
        if (terugloop) {
            QTextOption optie = document->defaultTextOption();
            optie.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            document->setDefaultTextOption(optie);
        }
        document->zetOpmaak(m_grid.weergavetekst(sectie, 0), font());
        if (terugloop)
            document->setTextWidth(breedte);
        return document;
    }

    void paintSection(QPainter* schilder, const QRect& vak, int sectie) const override
    {
        schilder->save();
        schilder->fillRect(vak, m_grid.m_kleuren.raster);
        if (!m_grid.weergavetekst(sectie, 0).isEmpty()) {
            const std::unique_ptr<ClsHtmlDocument> tekst = document(sectie, vak.width());
            ClsHtmlDocument& document = *tekst;
            const int hoogte = int(document.size().height());
            schilder->setClipRect(vak);
            schilder->translate(vak.left(), vak.top() + std::max(0, (vak.height() - hoogte) / 2));
            document.documentLayout()->draw(schilder, {});
        }
        schilder->restore();
        schilder->setPen(m_grid.m_kleuren.raster.darker(130));
        schilder->drawLine(vak.topRight(), vak.bottomRight());
        schilder->drawLine(vak.bottomLeft(), vak.bottomRight());
    }

private:
    ClsLijstGrid& m_grid;
};

ClsLijstGrid::ClsLijstGrid(QWidget* ouder)
    : QTableView(ouder),
      m_model(new ClsLijstModel(*this)),
      m_kop(new Kop(*this)),
      m_tekener(new ClsHtmlCeltekener(m_kleuren, m_afbeeldingen, this))
{
    setModel(m_model);
    setHorizontalHeader(m_kop);
    // A header click sorts; it does not select the column.
    disconnect(m_kop, SIGNAL(sectionPressed(int)), this, nullptr);
    disconnect(m_kop, SIGNAL(sectionEntered(int)), this, nullptr);
    setItemDelegate(m_tekener);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(18);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    pasKleurenToe();

    connect(m_kop, &QHeaderView::sectionClicked, this, &ClsLijstGrid::kopGeklikt);
    connect(m_kop, &QHeaderView::sectionMoved, this, [this](int, int van, int naar) {
        // The columns stay where they are; the list moves what they show.
        const QSignalBlocker stil(m_kop);
        m_kop->moveSection(naar, van);
        emit kolomVerplaatst(van, naar);
    });
    connect(m_kop, &QHeaderView::sectionResized, this, [this](int, int, int) {
        if (m_updates == 0)
            emit kolomGrootteGewijzigd();
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit selectieVeranderd(); });
}

ClsLijstGrid::~ClsLijstGrid() = default;

void ClsLijstGrid::zetCeltekstfunctie(Celtekstfunctie functie)
{
    m_model->m_celtekst = std::move(functie);
    ververs();
}

void ClsLijstGrid::zetKoptekstfunctie(Koptekstfunctie functie)
{
    m_model->m_koptekst = std::move(functie);
    verversKop();
}

QString ClsLijstGrid::weergavetekst(int kolom, int rij) const
{
    if (rij == 0)
        return m_model->m_koptekst ? m_model->m_koptekst(kolom) : QString();
    return m_model->m_celtekst ? m_model->m_celtekst(kolom, rij) : QString();
}

int ClsLijstGrid::nodigeKolombreedte(int kolom, int vanRij, int tot) const
{
    int breedste = 0;
    for (int rij = std::max(1, vanRij); rij <= std::min(tot, rijAantal() - 1); ++rij) {
        const QString tekst = weergavetekst(kolom, rij);
        if (tekst.isEmpty())
            continue;
        const std::unique_ptr<QTextDocument> document(m_tekener->maakDocument(tekst, font()));
        breedste = std::max(breedste, int(std::ceil(document->size().width())));
    }
    return breedste > 0 ? breedste + 2 : 0;
}

void ClsLijstGrid::zetRijAantal(int rijen)
{
    m_wachtendeHoogtes.clear();
    m_model->zetAantallen(std::max(0, rijen - 1), m_model->kolommen());
}

void ClsLijstGrid::voegRijIn(int rij)
{
    if (rij < 1 || rij > m_model->rijen() + 1)
        return;
    m_wachtendeHoogtes.clear();
    m_model->voegRijIn(rij - 1);
}

void ClsLijstGrid::verwijderRij(int rij)
{
    if (rij < 1 || rij > m_model->rijen())
        return;
    m_wachtendeHoogtes.clear();
    m_model->verwijderRij(rij - 1);
}

void ClsLijstGrid::verplaatsRij(int van, int naar)
{
    if (van == naar || van < 1 || naar < 1 || van > m_model->rijen() || naar > m_model->rijen())
        return;
    m_wachtendeHoogtes.clear();
    // Where a row of the grid goes: the moved one to its new place, those between one up or down.
    const auto nieuweRij = [van, naar](int rij) {
        if (rij == van)
            return naar;
        if (van < naar && rij > van && rij <= naar)
            return rij - 1;
        if (naar < van && rij >= naar && rij < van)
            return rij + 1;
        return rij;
    };
    // The selection and the current row stay with their persons, as a model move would keep them.
    const std::vector<int> gekozen = geselecteerdeRijen();
    const QModelIndex huidig = currentIndex();
    m_model->toonRijenAnders(std::min(van, naar) - 1, std::max(van, naar) - 1);
    if (!gekozen.empty()) {
        std::vector<int> rijen;
        rijen.reserve(gekozen.size());
        for (const int rij : gekozen)
            rijen.push_back(nieuweRij(rij));
        zetSelectie(std::move(rijen));
    }
    if (huidig.isValid())
        selectionModel()->setCurrentIndex(m_model->index(nieuweRij(huidig.row() + 1) - 1, huidig.column()),
                                          QItemSelectionModel::NoUpdate);
}

int ClsLijstGrid::rijAantal() const
{
    return m_model->rijen() + 1;
}

void ClsLijstGrid::zetKolomAantal(int kolommen)
{
    m_model->zetAantallen(m_model->rijen(), kolommen);
}

int ClsLijstGrid::kolomAantal() const
{
    return m_model->kolommen();
}

int ClsLijstGrid::huidigeRij() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() + 1 : 0;
}

void ClsLijstGrid::zetHuidigeRij(int rij)
{
    if (rij < 1 || rij > m_model->rijen())
        return;
    const int kolom = std::max(0, currentIndex().column());
    selectionModel()->setCurrentIndex(m_model->index(rij - 1, kolom), QItemSelectionModel::NoUpdate);
}

int ClsLijstGrid::bovensteRij() const
{
    const int rij = rowAt(0);
    return rij < 0 ? 1 : rij + 1;
}

void ClsLijstGrid::zetBovensteRij(int rij)
{
    if (m_model->rijen() == 0)
        return;
    const int r = std::clamp(rij, 1, m_model->rijen());
    scrollTo(m_model->index(r - 1, std::max(0, columnAt(0))), QAbstractItemView::PositionAtTop);
}

int ClsLijstGrid::zichtbareRijen() const
{
    return std::max(1, viewport()->height() / std::max(1, standaardRijhoogte()));
}

int ClsLijstGrid::linkerKolom() const
{
    const int kolom = columnAt(0);
    return kolom < 0 ? 0 : kolom;
}

void ClsLijstGrid::zetUitlijning(int kolom, Qt::Alignment uitlijning)
{
    if (uitlijning == Qt::AlignLeft)
        m_model->m_uitlijning.remove(kolom);
    else
        m_model->m_uitlijning.insert(kolom, uitlijning);
    viewport()->update();
}

void ClsLijstGrid::zetKolombreedte(int kolom, int breedte)
{
    if (kolom < 0 || kolom >= m_model->kolommen())
        return;
    ++m_updates;
    setColumnHidden(kolom, breedte <= 0);
    if (breedte > 0)
        setColumnWidth(kolom, breedte);
    --m_updates;
}

int ClsLijstGrid::kolombreedte(int kolom) const
{
    return isColumnHidden(kolom) ? 0 : columnWidth(kolom);
}

int ClsLijstGrid::standaardRijhoogte() const
{
    return verticalHeader()->defaultSectionSize();
}

void ClsLijstGrid::zetStandaardRijhoogte(int hoogte)
{
    verticalHeader()->setDefaultSectionSize(std::max(1, hoogte));
}

int ClsLijstGrid::rijhoogte(int rij) const
{
    return rij == 0 ? m_kop->height() : rowHeight(rij - 1);
}

void ClsLijstGrid::meldRegels(int rij, int regels)
{
    const int hoogte = std::max(1, regels) * standaardRijhoogte();
    if (rij < 1 || rij > m_model->rijen() || rowHeight(rij - 1) == hoogte)
        return;
    m_wachtendeHoogtes.insert(rij - 1, hoogte);
    if (!m_hoogtesGepland) {
        m_hoogtesGepland = true;
        QTimer::singleShot(0, this, &ClsLijstGrid::pasHoogtesToe);
    }
}

void ClsLijstGrid::pasHoogtesToe()
{
    m_hoogtesGepland = false;
    if (m_wachtendeHoogtes.isEmpty())
        return;
    // The rows above the top row keep their heights, so the top row stays in place.
    const int boven = rowAt(0);
    for (auto it = m_wachtendeHoogtes.cbegin(); it != m_wachtendeHoogtes.cend(); ++it)
        if (it.key() < m_model->rijen())
            verticalHeader()->resizeSection(it.key(), it.value());
    m_wachtendeHoogtes.clear();
    if (boven >= 0)
        scrollTo(m_model->index(boven, std::max(0, columnAt(0))), QAbstractItemView::PositionAtTop);
}

void ClsLijstGrid::selecteerRijen(int van, int tot)
{
    van = std::max(van, 1);
    tot = std::min(tot, m_model->rijen());
    if (van > tot)
        return;
    const QItemSelection keuze(m_model->index(van - 1, 0), m_model->index(tot - 1, std::max(0, m_model->kolommen() - 1)));
    selectionModel()->select(keuze, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void ClsLijstGrid::zetSelectie(std::vector<int> rijen)
{
    std::sort(rijen.begin(), rijen.end());
    rijen.erase(std::unique(rijen.begin(), rijen.end()), rijen.end());
    // One selection of the runs of rows: a select per row would merge the ranges each time.
    QItemSelection keuze;
    const int laatsteKolom = std::max(0, m_model->kolommen() - 1);
    for (size_t i = 0; i < rijen.size();) {
        size_t j = i;
        while (j + 1 < rijen.size() && rijen[j + 1] == rijen[j] + 1)
            ++j;
        if (rijen[i] >= 1 && rijen[j] <= m_model->rijen())
            keuze.select(m_model->index(rijen[i] - 1, 0), m_model->index(rijen[j] - 1, laatsteKolom));
        i = j + 1;
    }
    selectionModel()->select(keuze, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ClsLijstGrid::wisSelectie()
{
    selectionModel()->clearSelection();
}

bool ClsLijstGrid::isGeselecteerd(int rij) const
{
    return rij >= 1 && selectionModel()->isRowSelected(rij - 1, QModelIndex());
}

int ClsLijstGrid::aantalGeselecteerd() const
{
    // Counted per range and row once, without a list of every selected cell.
    std::vector<int> rijen = geselecteerdeRijen();
    return int(rijen.size());
}

std::vector<int> ClsLijstGrid::geselecteerdeRijen() const
{
    std::vector<std::pair<int, int>> reeksen;
    for (const QItemSelectionRange& reeks : selectionModel()->selection())
        reeksen.emplace_back(reeks.top(), reeks.bottom());
    std::sort(reeksen.begin(), reeksen.end());
    std::vector<int> uit;
    int volgende = 0;
    for (const auto& [boven, onder] : reeksen) {
        for (int r = std::max(boven, volgende); r <= onder; ++r)
            uit.push_back(r + 1);
        volgende = std::max(volgende, onder + 1);
    }
    return uit;
}

void ClsLijstGrid::zetEnkeleSelectie(bool enkel)
{
    setSelectionMode(enkel ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
}

void ClsLijstGrid::beginUpdate()
{
    if (m_updates++ == 0)
        setUpdatesEnabled(false);
}

void ClsLijstGrid::eindUpdate()
{
    if (m_updates > 0 && --m_updates == 0) {
        setUpdatesEnabled(true);
        viewport()->update();
        m_kop->viewport()->update();
    }
}

void ClsLijstGrid::ververs()
{
    viewport()->update();
    m_kop->viewport()->update();
}

void ClsLijstGrid::verversKop()
{
    if (m_kop->terugloop)
        updateGeometries();   // a new title may take other lines
    m_kop->viewport()->update();
}

void ClsLijstGrid::zetKopTerugloop(bool aan)
{
    m_kop->terugloop = aan;
    verversKop();
}

bool ClsLijstGrid::celOp(const QPoint& punt, int& kolom, int& rij) const
{
    const QModelIndex index = indexAt(punt);
    if (!index.isValid())
        return false;
    kolom = index.column();
    rij = index.row() + 1;
    return true;
}

QString ClsLijstGrid::linkOp(const QPoint& punt) const
{
    int kolom = 0;
    int rij = 0;
    if (!celOp(punt, kolom, rij))
        return {};
    const QString tekst = weergavetekst(kolom, rij);
    if (!tekst.contains(u"<a "))
        return {};
    const QRect vak = visualRect(m_model->index(rij - 1, kolom));
    std::unique_ptr<QTextDocument> document(m_tekener->maakDocument(tekst, font()));
    const int hoogte = int(document->size().height());
    const int boven = vak.top() + std::max(0, (vak.height() - hoogte) / 2);
    return document->documentLayout()->anchorAt(QPointF(punt.x() - vak.left(), punt.y() - boven));
}

void ClsLijstGrid::zetSelectieKleur(const QColor& kleur) { m_kleuren.selectie = kleur; pasKleurenToe(); }
void ClsLijstGrid::zetSelectieTekstkleur(const QColor& kleur) { m_kleuren.selectieTekst = kleur; pasKleurenToe(); }
void ClsLijstGrid::zetRasterkleur(const QColor& kleur) { m_kleuren.raster = kleur; pasKleurenToe(); }
void ClsLijstGrid::zetAchtergrondkleur(const QColor& kleur) { m_kleuren.achtergrond = kleur; pasKleurenToe(); }

void ClsLijstGrid::pasKleurenToe()
{
    // The cell painter reads the colours at every paint; the palette covers what lies
    // outside the cells.
    QPalette palet = palette();
    palet.setColor(QPalette::Base, m_kleuren.achtergrond);
    palet.setColor(QPalette::Highlight, m_kleuren.selectie);
    palet.setColor(QPalette::HighlightedText, m_kleuren.selectieTekst);
    setPalette(palet);
    if (m_updates == 0)
        ververs();
}

void ClsLijstGrid::zetAfbeeldingen(const QList<QPixmap>& afbeeldingen)
{
    m_afbeeldingen = afbeeldingen;
    ververs();
}

void ClsLijstGrid::keyPressEvent(QKeyEvent* gebeurtenis)
{
    emit toetsNeer(gebeurtenis);
    if (!gebeurtenis->isAccepted())
        return;
    QTableView::keyPressEvent(gebeurtenis);
}

void ClsLijstGrid::keyReleaseEvent(QKeyEvent* gebeurtenis)
{
    QTableView::keyReleaseEvent(gebeurtenis);
    emit toetsOp(gebeurtenis);
}

void ClsLijstGrid::mousePressEvent(QMouseEvent* gebeurtenis)
{
    QTableView::mousePressEvent(gebeurtenis);
    const QPoint punt = gebeurtenis->position().toPoint();
    int kolom = 0;
    int rij = 0;
    if (!celOp(punt, kolom, rij))
        return;
    if (gebeurtenis->button() == Qt::LeftButton) {
        const QString doel = linkOp(punt);
        if (!doel.isEmpty())
            emit linkGeklikt(doel);
    }
    emit celGeklikt(kolom, rij);
}

void ClsLijstGrid::mouseDoubleClickEvent(QMouseEvent* gebeurtenis)
{
    QTableView::mouseDoubleClickEvent(gebeurtenis);
    int kolom = 0;
    int rij = 0;
    if (celOp(gebeurtenis->position().toPoint(), kolom, rij))
        emit celDubbelGeklikt(kolom, rij);
}

void ClsLijstGrid::mouseMoveEvent(QMouseEvent* gebeurtenis)
{
    QTableView::mouseMoveEvent(gebeurtenis);
    const QString doel = linkOp(gebeurtenis->position().toPoint());
    viewport()->setCursor(doel.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    volgLink(doel, gebeurtenis->globalPosition().toPoint());
}

bool ClsLijstGrid::viewportEvent(QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == QEvent::Leave)
        volgLink(QString(), QPoint());
    return QTableView::viewportEvent(gebeurtenis);
}

void ClsLijstGrid::volgLink(const QString& doel, const QPoint& schermpunt)
{
    if (doel == m_link)
        return;
    if (!m_link.isEmpty()) {
        m_link.clear();
        emit linkBuiten();
    }
    m_link = doel;
    if (!m_link.isEmpty())
        emit linkBinnen(m_link, schermpunt);
}

void ClsLijstGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    const int links = linkerKolom();
    if (links != m_linkerKolom) {
        m_linkerKolom = links;
        emit linksGescrold();
    }
}
