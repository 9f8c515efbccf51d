#pragma once
// A label that shows the cell markup of the grids (NsHtmlOpmaak) with pictures from an
// image list, and reports a click on a link by its target. The status bar panels and the
// hint texts of the windows are made of these.

#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <memory>

class ClsHtmlDocument;

class ClsHintLabel : public QWidget {
    Q_OBJECT
public:
    explicit ClsHintLabel(QWidget* ouder = nullptr);
    ~ClsHintLabel() override;

    void zetTekst(const QString& opmaak);
    QString tekst() const;
    // Shared with the owner (a status bar hands its list to each panel).
    void zetAfbeeldingen(std::shared_ptr<const QList<QPixmap>> afbeeldingen);

    // A panel of a bar: it asks for this width (or its text's, when wider) and gives up the
    // room its text does not use before the text is cut. -1: a plain label.
    void zetVoorkeursbreedte(int breedte);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The link target at a point of the label; empty when there is none.
    QString linkOp(const QPointF& punt) const;

signals:
    void linkGeklikt(const QString& doel);

protected:
    void paintEvent(QPaintEvent* gebeurtenis) override;
    void mousePressEvent(QMouseEvent* gebeurtenis) override;
    void mouseMoveEvent(QMouseEvent* gebeurtenis) override;
    void changeEvent(QEvent* gebeurtenis) override;

private:
    void bouwDocument();
    QPointF oorsprong() const;

    QString m_tekst;
    std::shared_ptr<const QList<QPixmap>> m_afbeeldingen;
    std::unique_ptr<ClsHtmlDocument> m_document;
    int m_voorkeursbreedte = -1;
};
