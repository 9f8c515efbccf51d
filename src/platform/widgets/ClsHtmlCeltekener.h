#pragma once
// Draws a cell's markup (the grids' HTML dialect) in any item view: the background, the
// selection colours, the markup vertically centred and clipped to the cell, and thin grid
// lines. Subclasses give the text of a cell, whether it belongs to the header rows and
// whether texts wrap at word boundaries within the cell's width; by default the text is the
// model's display text, no row is a header row and a text keeps its own lines.

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QStyledItemDelegate>

class QTextDocument;

class ClsHtmlCeltekener : public QStyledItemDelegate {
public:
    struct Kleuren {
        QColor selectie{232, 232, 232};
        QColor selectieTekst{Qt::black};
        QColor raster{220, 217, 211};
        QColor achtergrond{Qt::white};
        bool rasterlijnen = true;
    };

    // The colours and pictures are read at every paint (not copied): they must outlive the
    // delegate.
    ClsHtmlCeltekener(const Kleuren& kleuren, const QList<QPixmap>& afbeeldingen, QObject* ouder);

    void paint(QPainter* schilder, const QStyleOptionViewItem& optie, const QModelIndex& index) const override;

    // The markup of a cell, laid out as it is drawn: on its own lines, or wrapped within
    // breedte (the cell's width, margins included) when breedte > 0; the caller owns it.
    QTextDocument* maakDocument(const QString& markup, const QFont& lettertype, bool metOpmaak = true,
                                int breedte = 0) const;

protected:
    virtual QString tekst(const QModelIndex& index) const;
    virtual bool isVast(const QModelIndex& index) const;
    virtual bool opmaak() const { return true; }
    virtual bool terugloop() const { return false; }

private:
    const Kleuren& m_kleuren;
    const QList<QPixmap>& m_afbeeldingen;
};
