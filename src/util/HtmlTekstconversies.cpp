/*
 * Converts text, colours and picture sizes for markup output; the functions share no state and do
 * not call each other. One escaper walks a whole text and writes numeric references, the other
 * handles a single character and writes mostly named entities. FitInBox deals with an unknown
 * size, a picture that fits and a size without a ratio, in that order, before it scales.
 */
#include "util/HtmlTekstconversies.h"

#include <cmath>

QString HtmlNumericEntities(const QString& tekst)
{
    QString uit;
    uit.reserve(tekst.size());
    for (const QChar c : tekst) {
        switch (c.unicode()) {
        // The tag's own angle brackets are written as references, so a reader that decodes them
        // once gets the text "<br/>" and not an element.
        case 10: uit += QStringLiteral("&#60;br/&#62;"); break;
        case 13: break;
        case 34: uit += QStringLiteral("&#34;"); break;
        case 38: uit += QStringLiteral("&#38;"); break;
        case 60: uit += QStringLiteral("&#60;"); break;
        case 62: uit += QStringLiteral("&#62;"); break;
        case 169: uit += QStringLiteral("&#169;"); break;
        case 177: uit += QStringLiteral("&#177;"); break;
        case 8224: uit += QStringLiteral("&#8224;"); break;
        case 8364: uit += QStringLiteral("&#8364;"); break;
        default: uit += c; break;
        }
    }
    return uit;
}

QString HtmlEntityOfChar(QChar teken)
{
    switch (teken.unicode()) {
    case 10: return QStringLiteral("<br />");
    case 13: return QString();
    case 34: return QStringLiteral("&quot;");
    // This replaces the straight apostrophe by the typographic one, so decoding the entity does
    // not give the original character back.
    case 39: return QStringLiteral("&rsquo;");
    case 60: return QStringLiteral("&lt;");
    case 62: return QStringLiteral("&gt;");
    case 126: return QStringLiteral("&#126;");
    case 174: return QStringLiteral("&reg;");
    case 177: return QStringLiteral("&plusmn;");
    default: return QString(teken);
    }
}

QString HexColorText(uint32_t kleur)
{
    // Shifts byte n down and writes it as two digits, with a leading zero if needed: 0x00FF8001
    // gives 01, 80 and FF, so "#0180FF".
    const auto byte = [kleur](int n) { return QStringLiteral("%1").arg((kleur >> (8 * n)) & 0xff, 2, 16, QLatin1Char('0')); };
    return (u'#' + byte(0) + byte(1) + byte(2)).toUpper();
}

void FitInBox(int breedte, int hoogte, int boxBreedte, int boxHoogte, int& uitBreedte, int& uitHoogte)
{
    if (breedte == -1 || hoogte == -1) {
        uitBreedte = boxBreedte;
        uitHoogte = boxHoogte;
        return;
    }
    // A picture smaller than the box is not enlarged.
    if (breedte <= boxBreedte && hoogte <= boxHoogte) {
        uitBreedte = breedte;
        uitHoogte = hoogte;
        return;
    }
    // Without a real size on both sides there is no ratio to keep and nothing to draw;
    // the divisions below would be undefined.
    if (breedte < 1 || hoogte < 1 || boxBreedte < 1 || boxHoogte < 1) {
        uitBreedte = 0;
        uitHoogte = 0;
        return;
    }

    // The ratios are single precision, the divisions and products double; the
    // truncations below depend on exactly that.
    const float rw = float(double(breedte) / boxBreedte);
    const float rh = float(double(hoogte) / boxHoogte);
    // The side with the larger ratio limits the scale. For 400 x 200 in 100 x 100 the ratios are 4
    // and 2, w1 is 200, f is 0.5 and the result is 100 x 50.
    if (rw >= rh) {
        // Compared before truncating, so a huge quotient never has to fit an int.
        const double w1 = std::trunc(double(breedte) / double(rh));
        // With rw at least rh, w1 is by plain arithmetic no less than the box width; rounding and
        // truncation can still bring it just below, and then the box height is kept.
        if (w1 < boxBreedte) {
            uitBreedte = int(w1);
            uitHoogte = boxHoogte;
        } else {
            const float f = float(double(boxBreedte) / w1);
            uitBreedte = boxBreedte;
            uitHoogte = int(double(boxHoogte) * double(f));
        }
    } else {
        // The mirror case: 200 x 400 in 100 x 100 gives h1 200, f 0.5 and 50 x 100.
        const double h1 = std::trunc(double(hoogte) / double(rw));
        if (h1 < boxHoogte) {
            uitBreedte = boxBreedte;
            uitHoogte = int(h1);
        } else {
            const float f = float(double(boxHoogte) / h1);
            uitBreedte = int(double(boxBreedte) * double(f));
            uitHoogte = boxHoogte;
        }
    }
}
