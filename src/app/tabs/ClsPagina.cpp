/*
 * Gives the tab pages their common base: a caption and image that report their changes, and
 * helpers that make grids, caption bars, a main splitter and captioned panels in one style. The
 * helpers create widgets under a Qt parent, which owns and deletes them; callers keep plain
 * pointers.
 */
#include "app/tabs/ClsPagina.h"

#include "platform/widgets/ClsHtmlGrid.h"
#include "ui/base/ClsFormulierbouwer.h"

#include <QHeaderView>
#include <QSplitter>

ClsPagina::ClsPagina(ClsHoofdvensterToegang& venster, const QString& naam, QWidget* ouder)
    : QWidget(ouder), m_venster(venster)
{
    setObjectName(naam);
}

// Signals only a real change, so pages may call it on every rebuild. Both fields are set before
// the signal, because the window reads them in answer to it.
void ClsPagina::zetKop(const QString& titel, int afbeelding)
{
    if (titel == m_titel && afbeelding == m_afbeelding)
        return;
    m_titel = titel;
    m_afbeelding = afbeelding;
    emit kopGewijzigd();
}

ClsHtmlGrid* ClsPagina::MaakGrid(QWidget* ouder, const QString& naam, int kolommen, int rijen, int vasteRijen)
{
    auto* grid = new ClsHtmlGrid(ouder);
    grid->setObjectName(naam);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setColumnCount(kolommen);
    grid->setRowCount(rijen);
    grid->zetVasteRijen(vasteRijen);
    grid->zetStandaardRijhoogte(16);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setWordWrap(true);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // The last column takes what the first ones leave of the grid's width.
    grid->horizontalHeader()->setStretchLastSection(kolommen <= 2);
    return grid;
}

// The label shows rich text, so the caption is escaped first: "A & B" would otherwise be read as
// markup, and a "<" could swallow part of the text.
QLabel* ClsPagina::MaakKop(QWidget* ouder, const QString& naam, const QString& tekst)
{
    auto* kop = new QLabel(ouder);
    kop->setObjectName(naam);
    kop->setTextFormat(Qt::RichText);
    kop->setText(QStringLiteral("<b>") + tekst.toHtmlEscaped() + QStringLiteral("</b>"));
    kop->setContentsMargins(4, 2, 4, 2);
    // Without this the label would not paint the button colour chosen as its background role.
    kop->setAutoFillBackground(true);
    kop->setBackgroundRole(QPalette::Button);
    return kop;
}

QSplitter* ClsPagina::MaakHoofdsplitter(const QString& naam)
{
    auto* splitter = new QSplitter(Qt::Vertical, this);
    if (!naam.isEmpty())
        splitter->setObjectName(naam);
    ClsFormulierbouwer::vul(this, splitter);
    return splitter;
}

// Makes the panel and its caption without arranging them; that happens in zetRomp, once the caller
// has made the body.
ClsPagina::Kopvlak ClsPagina::MaakKopvlak(QWidget* ouder, const QString& naam, const QString& kopnaam,
                                         const QString& koptekst)
{
    auto* paneel = new QWidget(ouder);
    paneel->setObjectName(naam);
    return {paneel, MaakKop(paneel, kopnaam, koptekst)};
}

void ClsPagina::Kopvlak::zetRomp(QWidget* romp) const
{
    ClsFormulierbouwer b(paneel, ClsFormulierbouwer::zonderMarges());
    b.band(kop);
    b.band(romp, 1);
}
