/*
 * Builds a page of two stacked panels with three grids and keeps the columns of the lower two in
 * step with the splitter between them. The constructor makes every widget through lijst and
 * paneel, and the order of those calls is the order on the page, because a child created under a
 * QSplitter joins it at the end. The other methods use these pointers without a check and rely on
 * the constructor having set them.
 */
#include "app/tabs/ClsVerwantentab.h"

#include "platform/widgets/ClsHtmlGrid.h"
#include "store/ClsPersoonRecord.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Vertaal.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

ClsHtmlGrid* lijst(QWidget* ouder, const QString& naam, int tag)
{
    auto* grid = new ClsHtmlGrid(ouder);
    grid->setObjectName(naam);
    // The tag tells the left list (0) from the right one (1). The overview grid also carries 0, so
    // only the object name sets it apart from the left list.
    grid->setProperty("Tag", tag);
    grid->setColumnCount(2);
    grid->setRowCount(2);
    grid->zetVasteRijen(1);
    grid->zetVasteRijhoogte(18);
    grid->zetStandaardRijhoogte(16);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setColumnWidth(0, 120);
    return grid;
}

QGroupBox* paneel(QWidget* ouder, const QString& naam, const QString& titel, QWidget* inhoud)
{
    auto* p = new QGroupBox(titel, ouder);
    p->setObjectName(naam);
    auto* indeling = new QVBoxLayout(p);
    indeling->setContentsMargins(0, 0, 0, 0);
    inhoud->setParent(p);
    indeling->addWidget(inhoud);
    return p;
}

} // namespace

ClsVerwantentab::ClsVerwantentab(ClsHoofdvensterToegang& venster) : m_venster(venster)
{
    m_widget = new QSplitter(Qt::Vertical);
    m_widget->setObjectName(u"PnlTabVerwantschap"_s);
    GrdVerwanten = lijst(nullptr, u"GrdVerwanten"_s, 0);
    paneel(m_widget, u"PnlVerwantschap"_s, Vertaal(u"Verwanten"_s), GrdVerwanten);
    SplitVerwantschap = new QSplitter(Qt::Horizontal);
    GrdVerwantenLeft = lijst(nullptr, u"GrdVerwantenLeft"_s, 0);
    GrdVerwantenRight = lijst(nullptr, u"GrdVerwantenRight"_s, 1);
    auto* links = paneel(SplitVerwantschap, u"PnlVerwantschapLeft"_s, QString(), GrdVerwantenLeft);
    paneel(SplitVerwantschap, u"PnlVerwantschapRight"_s, QString(), GrdVerwantenRight);
    links->resize(209, links->height());
    paneel(m_widget, u"PnlVerwantschapslijn"_s, Vertaal(u"Verwantschapslijn"_s), SplitVerwantschap);
    QObject::connect(SplitVerwantschap, &QSplitter::splitterMoved, this, [this] { SplitVerwantschapMoved(); });
}

ClsVerwantentab::~ClsVerwantentab()
{
    // Once the splitter sits under a parent, that parent deletes it. Without one it is deleted
    // here, and the panels and grids go with it as its children.
    if (m_widget->parent() == nullptr)
        delete m_widget;
}

QWidget* ClsVerwantentab::Widget()
{
    return m_widget;
}

void ClsVerwantentab::Opbouwen(bool) {}

void ClsVerwantentab::Leegmaken()
{
    for (ClsHtmlGrid* grid : {GrdVerwanten, GrdVerwantenLeft, GrdVerwantenRight})
        grid->setRowCount(2);
}

void ClsVerwantentab::TabVerwantenStarten(bool herstart)
{
    if (!herstart || !verwantenResetten)
        return;
    // The record passed on is a temporary that ends with the call, so a receiver that works on
    // later must copy it.
    const ClsPersoonHoofdvenster* v = m_venster.HuidigePersoon();
    verwantenResetten(v != nullptr ? v->persoon : ClsPersoonRecord());
}

void ClsVerwantentab::SplitVerwantschapMoved()
{
    for (ClsHtmlGrid* grid : {GrdVerwantenLeft, GrdVerwantenRight}) {
        QWidget* paneel = grid->parentWidget();
        grid->resize(paneel->width(), grid->height());
        // The second column takes what the first leaves: a panel of 209 with a first column of 120
        // gives 89. A panel of 100 would give -20, which becomes 0.
        grid->setColumnWidth(1, std::max(0, grid->width() - grid->columnWidth(0)));
    }
}
