#pragma once
// The cell markup of the grids, status bars and hint labels, turned into the rich text
// that QTextDocument lays out. FONT takes color, bgcolor, size (in points) and face;
// b, i, u, s, sub, sup, a and IMG pass; BLINK is drawn steady; line breaks (CR LF or LF)
// become <br>; entities pass as they are; other tags are dropped.

#include <QList>
#include <QPixmap>
#include <QString>
#include <QTextDocument>

namespace NsHtmlOpmaak {

QString NaarRichText(const QString& opmaak);

// The picture index of an "idx:N" source, or -1.
int AfbeeldingIndex(const QString& bron);

} // namespace NsHtmlOpmaak

// A document whose <IMG src="idx:N"> pictures come from an image list (not copied: the
// list must outlive the document).
class ClsHtmlDocument : public QTextDocument {
public:
    explicit ClsHtmlDocument(const QList<QPixmap>* afbeeldingen, QObject* ouder = nullptr);

    // Sets the markup; no wrapping, a margin of 2 pixels.
    void zetOpmaak(const QString& opmaak, const QFont& lettertype);

protected:
    QVariant loadResource(int soort, const QUrl& naam) override;

private:
    const QList<QPixmap>* m_afbeeldingen;
};
