/*
 * Paints grid cells whose text may hold markup, choosing between two ways to draw. After filling
 * the background, paint offers unwrapped markup to eenvoudig, which cuts the simple kind into a
 * flat list of pieces that are then measured and drawn one by one with font metrics. Markup beyond
 * that, wrapped text and plain text go through maakDocument, which builds a text document to lay
 * out and draw them. The grid lines come last, over the text. Pieces and document live only for
 * one paint call, so nothing needs refreshing when a cell changes.
 */
#include "platform/widgets/ClsHtmlCeltekener.h"

#include "platform/widgets/NsHtmlOpmaak.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A run of text in one style.
struct Stuk {
    QString tekst;
    int afbeelding = -1;      // a picture of the image list instead of text
    bool regelEinde = false;  // a line break instead of text
    bool vet = false;
    bool schuin = false;
    bool onderstreept = false;
    QColor kleur;
};

// The markup most cells hold, drawn without a text document: b, i, u, FONT with only a
// colour, line breaks, pictures of the image list, and text with the common entities.
// False for anything else (links, sizes, backgrounds), which the document draws.
bool eenvoudig(QStringView opmaak, std::vector<Stuk>& stukken)
{
    // Holds the style in force. Pieces are copies of it, so a style runs on until its closing tag,
    // also across line breaks and pictures.
    Stuk huidig;
    // Colours of the open FONT tags, innermost last: with red and then blue open, /FONT drops blue
    // and the text turns red again.
    std::vector<QColor> kleuren;
    qsizetype i = 0;
    // Has to run before a style changes or a piece without text is added, or text already read
    // would take the new style or land behind that piece. It clears the text but keeps the style.
    const auto sluitStuk = [&] {
        if (!huidig.tekst.isEmpty())
            stukken.push_back(huidig);
        huidig.tekst.clear();
    };
    while (i < opmaak.size()) {
        const QChar c = opmaak[i];
        if (c == u'<') {
            const qsizetype eind = opmaak.indexOf(u'>', i);
            if (eind < 0)
                return false;
            const QStringView tag = opmaak.mid(i + 1, eind - i - 1);
            sluitStuk();
            if (tag.compare(u"b", Qt::CaseInsensitive) == 0)
                huidig.vet = true;
            else if (tag.compare(u"/b", Qt::CaseInsensitive) == 0)
                huidig.vet = false;
            else if (tag.compare(u"i", Qt::CaseInsensitive) == 0)
                huidig.schuin = true;
            else if (tag.compare(u"/i", Qt::CaseInsensitive) == 0)
                huidig.schuin = false;
            else if (tag.compare(u"u", Qt::CaseInsensitive) == 0)
                huidig.onderstreept = true;
            else if (tag.compare(u"/u", Qt::CaseInsensitive) == 0)
                huidig.onderstreept = false;
            else if (tag.compare(u"/FONT", Qt::CaseInsensitive) == 0) {
                if (!kleuren.empty())
                    kleuren.pop_back();
                huidig.kleur = kleuren.empty() ? QColor() : kleuren.back();
            } else if (tag.compare(u"FONT", Qt::CaseInsensitive) == 0) {
                kleuren.push_back(huidig.kleur);
            } else if (tag.startsWith(u"FONT color=\"", Qt::CaseInsensitive) && tag.endsWith(u'"')
                       && tag.size() == 20 && tag[12] == u'#') {
                // The size of 20 leaves room for exactly a # and six characters: opening quote at
                // 11, colour at 12 to 18, closing quote at 19.
                const QColor kleur = QColor::fromString(tag.mid(12, 7));
                if (!kleur.isValid())
                    return false;
                kleuren.push_back(kleur);
                huidig.kleur = kleur;
            } else if (tag.compare(u"br", Qt::CaseInsensitive) == 0) {
                Stuk einde;
                einde.regelEinde = true;
                stukken.push_back(einde);
            } else if (tag.startsWith(u"IMG src=\"idx:", Qt::CaseInsensitive) && tag.endsWith(u'"')) {
                bool goed = false;
                // The prefix takes 13 characters and the closing quote one, so a tag of 15
                // characters leaves a single digit as the index.
                const int n = tag.mid(13, tag.size() - 14).toInt(&goed);
                if (!goed)
                    return false;
                Stuk beeld;
                beeld.afbeelding = n;
                stukken.push_back(beeld);
            } else {
                return false;
            }
            i = eind + 1;
            continue;
        }
        if (c == u'\n') {
            sluitStuk();
            Stuk einde;
            einde.regelEinde = true;
            stukken.push_back(einde);
            ++i;
            continue;
        }
        // Dropped, so that a carriage return with a line feed gives one line break and not two.
        if (c == u'\r') {
            ++i;
            continue;
        }
        if (c == u'&') {
            const qsizetype eind = opmaak.indexOf(u';', i);
            if (eind < 0)
                return false;
            // A loose ampersand pairs with the next semicolon: "A & B; C" gives the name " B",
            // which is unknown, so the whole cell goes to the document.
            const QStringView naam = opmaak.mid(i + 1, eind - i - 1);
            if (naam == u"amp")
                huidig.tekst += u'&';
            else if (naam == u"lt")
                huidig.tekst += u'<';
            else if (naam == u"gt")
                huidig.tekst += u'>';
            else if (naam == u"quot")
                huidig.tekst += u'"';
            else if (naam == u"nbsp")
                huidig.tekst += QChar(0xA0);
            else
                return false;
            i = eind + 1;
            continue;
        }
        huidig.tekst += c;
        ++i;
    }
    sluitStuk();
    return true;
}

} // namespace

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

// The document gets no parent, so the caller owns it and must delete it; paint does so through a
// unique_ptr. A breedte of 0 sets no wrapping width.
QTextDocument* ClsHtmlCeltekener::maakDocument(const QString& markup, const QFont& lettertype, bool metOpmaak,
                                               int breedte) const
{
    auto* document = new ClsHtmlDocument(&m_afbeeldingen);
    if (breedte > 0) {
        QTextOption optie = document->defaultTextOption();
        optie.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document->setDefaultTextOption(optie);
        document->setTextWidth(breedte);
    }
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
    // A fixed cell keeps its own background and text colour even when it is selected.
    const bool gekozen = !vast && (optie.state & QStyle::State_Selected);
    const QRect vak = optie.rect;

    schilder->save();
    QColor achtergrond = vast ? m_kleuren.raster : m_kleuren.achtergrond;
    if (gekozen)
        achtergrond = m_kleuren.selectie;
    schilder->fillRect(vak, achtergrond);

    const QString celtekst = tekst(index);
    std::vector<Stuk> stukken;
    // Wrapped text is laid out by the document, which breaks the lines.
    const bool terug = terugloop();
    if (!celtekst.isEmpty() && opmaak() && !terug && eenvoudig(celtekst, stukken)) {
        // The document's own margin, so that both ways put the text in the same place.
        static const int marge = int(ClsHtmlDocument(nullptr).documentMargin());
        schilder->setClipRect(vak);
        const QColor standaard = gekozen ? m_kleuren.selectieTekst : optie.palette.color(QPalette::Text);
        const QFontMetrics basismaat(optie.font);
        const int regelhoogte = basismaat.height();
        const int regels = 1 + int(std::count_if(stukken.begin(), stukken.end(), [](const Stuk& st) { return st.regelEinde; }));
        // Centres the block of lines between the margins: in a cell 40 high, two lines of 15 with
        // a margin of 4 start at (40 - 30 - 8) / 2 + 4 = 5.
        int boven = vak.top() + (vak.height() - regels * regelhoogte - 2 * marge) / 2 + marge;
        const Qt::Alignment uitlijning = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        // Where a line starts: at the left margin, or moved by what the line leaves free.
        const auto regelbegin = [&](std::size_t eerste) {
            int x = vak.left() + marge;
            if (!(uitlijning & (Qt::AlignRight | Qt::AlignHCenter)))
                return x;
            int breedte = 0;
            for (std::size_t i = eerste; i < stukken.size() && !stukken[i].regelEinde; ++i) {
                const Stuk& st = stukken[i];
                if (st.afbeelding >= 0) {
                    breedte += st.afbeelding < m_afbeeldingen.size() ? m_afbeeldingen[st.afbeelding].width() : 0;
                    continue;
                }
                // Bold and italic change the width, so they are set here just as in the drawing
                // loop; otherwise a right-aligned line would not end at the margin. Underlining
                // does not affect the width.
                QFont f = optie.font;
                f.setBold(st.vet);
                f.setItalic(st.schuin);
                breedte += QFontMetrics(f).horizontalAdvance(st.tekst);
            }
            // In a cell 100 wide with margin 4, a line of 32 leaves 60 free: right alignment
            // shifts it by 60, centring by 30. A line that is too wide starts at the left margin.
            const int vrij = std::max(0, vak.width() - 2 * marge - breedte);
            return x + ((uitlijning & Qt::AlignRight) ? vrij : vrij / 2);
        };
        int x = regelbegin(0);
        for (std::size_t s = 0; s < stukken.size(); ++s) {
            const Stuk& stuk = stukken[s];
            if (stuk.regelEinde) {
                boven += regelhoogte;
                x = regelbegin(s + 1);
                continue;
            }
            // Skips the piece instead of ending the loop: a later line break sets x back, and the
            // lines after it must still be drawn.
            if (x > vak.right())
                continue;
            if (stuk.afbeelding >= 0) {
                if (stuk.afbeelding < m_afbeeldingen.size()) {
                    const QPixmap& beeld = m_afbeeldingen[stuk.afbeelding];
                    // The bottom of the picture rests on the baseline of the cell font, so a tall
                    // picture rises above its line.
                    schilder->drawPixmap(x, boven + basismaat.ascent() - beeld.height(), beeld);
                    x += beeld.width();
                }
                continue;
            }
            QFont lettertype = optie.font;
            lettertype.setBold(stuk.vet);
            lettertype.setItalic(stuk.schuin);
            lettertype.setUnderline(stuk.onderstreept);
            const QFontMetrics maat(lettertype);
            schilder->setFont(lettertype);
            // A colour from the markup wins, also over the text colour of a selected cell.
            schilder->setPen(stuk.kleur.isValid() ? stuk.kleur : standaard);
            schilder->drawText(x, boven + maat.ascent(), stuk.tekst);
            x += maat.horizontalAdvance(stuk.tekst);
        }
    } else if (!celtekst.isEmpty()) {
        std::unique_ptr<QTextDocument> document(maakDocument(celtekst, optie.font, opmaak(), terug ? vak.width() : 0));
        if (const int uitlijning = index.data(Qt::TextAlignmentRole).toInt(); uitlijning != 0) {
            QTextOption tekstoptie = document->defaultTextOption();
            tekstoptie.setAlignment(Qt::Alignment(uitlijning));
            document->setDefaultTextOption(tekstoptie);
            // Alignment needs a width to work in; without one the document would be only as wide
            // as its text.
            document->setTextWidth(vak.width());
        }
        const int hoogte = static_cast<int>(document->size().height());
        // Text taller than the cell starts at the top edge, so its first line stays in view.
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
        // A factor of 100 leaves the colour as it is. Fixed cells are filled with that same
        // colour, so their lines are made darker to stand out.
        schilder->setPen(m_kleuren.raster.darker(vast ? 115 : 100));
        // Only the right and bottom edges are drawn; the lines at the left and top come from the
        // neighbouring cells.
        schilder->drawLine(vak.topRight(), vak.bottomRight());
        schilder->drawLine(vak.bottomLeft(), vak.bottomRight());
    }
    schilder->restore();
}
