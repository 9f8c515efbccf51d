#include "platform/widgets/ClsHtmlCeltekener.h"

#include "platform/widgets/NsHtmlOpmaak.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <memory>

ClsHtmlCeltekener::ClsHtmlCeltekener(const Kleuren& kleuren, const QList<QPixmap>& afbeeldingen, QObject* ouder)
    : QStyledItemDelegate(ouder), m_kleuren(kleuren), m_afbeeldingen(afbeeldingen)
{
}

QString ClsHtmlCeltekener::tekst(const QModelIndex& index) const
{
    return index.data(Qt::DisplayRole).toString();
}

bool ClsHtmlCeltekener::isVast(const QModelIndex&) const
{
    return false;
}

QTextDocument* ClsHtmlCeltekener::maakDocument(const QString& markup, const QFont& lettertype, bool metOpmaak) const
{
    auto* document = new ClsHtmlDocument(&m_afbeeldingen);
    if (metOpmaak) {
        document->zetOpmaak(markup, lettertype);
    } else {
        document->setDefaultFont(lettertype);
        document->setPlainText(markup);
    }
    return document;
}

void ClsHtmlCeltekener::paint(QPainter* schilder, const QStyleOptionViewItem& optie, const QModelIndex& index) const
{
    const bool vast = isVast(index);
    const bool gekozen = !vast && (optie.state & QStyle::State_Selected);
    const QRect vak = optie.rect;

    schilder->save();
    QColor achtergrond = vast ? m_kleuren.raster : m_kleuren.achtergrond;
    if (gekozen)
        achtergrond = m_kleuren.selectie;
    schilder->fillRect(vak, achtergrond);

    const QString celtekst = tekst(index);
    if (!celtekst.isEmpty()) {
        std::unique_ptr<QTextDocument> document(maakDocument(celtekst, optie.font, opmaak()));
        const int hoogte = static_cast<int>(document->size().height());
        const int boven = vak.top() + std::max(0, (vak.height() - hoogte) / 2);
        schilder->setClipRect(vak);
        schilder->translate(vak.left(), boven);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = optie.palette;
        context.palette.setColor(QPalette::Text,
                                 gekozen ? m_kleuren.selectieTekst : optie.palette.color(QPalette::Text));
        document->documentLayout()->draw(schilder, context);
        schilder->translate(-vak.left(), -boven);
    }
    if (m_kleuren.rasterlijnen) {
        schilder->setClipping(false);
        schilder->setPen(m_kleuren.raster.darker(vast ? 115 : 100));
        schilder->drawLine(vak.topRight(), vak.bottomRight());
        schilder->drawLine(vak.bottomLeft(), vak.bottomRight());
    }
    schilder->restore();
}
