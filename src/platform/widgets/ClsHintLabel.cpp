/*
 * Shows cell markup as a widget and reports presses on its links by signal. Text, picture list and
 * font all go into one text document, which bouwDocument makes anew when one of them changes. Size
 * hints, painting and link lookup read that document, and painting and lookup share oorsprong, so
 * a press finds the link drawn under it.
 */
#include "platform/widgets/ClsHintLabel.h"

#include "platform/widgets/NsHtmlOpmaak.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
const QList<QPixmap> GeenAfbeeldingen;
}

ClsHintLabel::ClsHintLabel(QWidget* ouder) : QWidget(ouder)
{
    // Without tracking, moves arrive only while a button is down, and hovering would not change
    // the cursor.
    setMouseTracking(true);
    bouwDocument();
}

ClsHintLabel::~ClsHintLabel() = default;

void ClsHintLabel::bouwDocument()
{
    m_document = std::make_unique<ClsHtmlDocument>(m_afbeeldingen ? m_afbeeldingen.get() : &GeenAfbeeldingen);
    m_document->zetOpmaak(m_tekst, font());
    updateGeometry();
    update();
}

void ClsHintLabel::zetTekst(const QString& opmaak)
{
    m_tekst = opmaak;
    bouwDocument();
}

QString ClsHintLabel::tekst() const
{
    return m_tekst;
}

void ClsHintLabel::zetAfbeeldingen(std::shared_ptr<const QList<QPixmap>> afbeeldingen)
{
    m_afbeeldingen = std::move(afbeeldingen);
    bouwDocument();
}

void ClsHintLabel::zetVoorkeursbreedte(int breedte)
{
    m_voorkeursbreedte = breedte;
    updateGeometry();
}

QSize ClsHintLabel::sizeHint() const
{
    const QSize tekst = m_document->size().toSize();
    return {std::max(tekst.width(), m_voorkeursbreedte), tekst.height()};
}

QSize ClsHintLabel::minimumSizeHint() const
{
    const QSize tekst = m_document->size().toSize();
    // Only a panel with text insists on its text width; a plain label (-1) may shrink to nothing.
    // With text 80 wide and a preferred width of 120, the hint is 120 and the minimum 80.
    return {m_voorkeursbreedte >= 0 && !m_tekst.isEmpty() ? tekst.width() : 0, tekst.height()};
}

QPointF ClsHintLabel::oorsprong() const
{
    const qreal hoogte = m_document->size().height();
    return {0, std::max<qreal>(0, (height() - hoogte) / 2)};
}

void ClsHintLabel::paintEvent(QPaintEvent*)
{
    QPainter schilder(this);
    schilder.setClipRect(rect());
    schilder.translate(oorsprong());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                             QPalette::WindowText));
    m_document->documentLayout()->draw(&schilder, context);
}

QString ClsHintLabel::linkOp(const QPointF& punt) const
{
    return m_document->documentLayout()->anchorAt(punt - oorsprong());
}

void ClsHintLabel::mousePressEvent(QMouseEvent* gebeurtenis)
{
    if (gebeurtenis->button() == Qt::LeftButton) {
        const QString doel = linkOp(gebeurtenis->position());
        if (!doel.isEmpty()) {
            emit linkGeklikt(doel);
            // Skips the base class, which would ignore the press and so pass it on to the parent
            // widget.
            return;
        }
    }
    QWidget::mousePressEvent(gebeurtenis);
}

void ClsHintLabel::mouseMoveEvent(QMouseEvent* gebeurtenis)
{
    setCursor(linkOp(gebeurtenis->position()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    QWidget::mouseMoveEvent(gebeurtenis);
}

void ClsHintLabel::changeEvent(QEvent* gebeurtenis)
{
    // The font went into the document when it was built; colours are read at each paint and need
    // no rebuild.
    if (gebeurtenis->type() == QEvent::FontChange)
        bouwDocument();
    QWidget::changeEvent(gebeurtenis);
}
