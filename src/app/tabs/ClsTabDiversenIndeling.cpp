/*
 * Computes where the controls of the tab stand and which image and heading colour its marks call
 * for. Schalen puts three frames side by side above a privacy block that takes the remaining
 * height; its calls to zet give left, top, height and width in that order. TabAfbeelding judges
 * the stored record and Markeringen the current ticks, with the same image numbers and the same
 * precedence, so a change to one belongs in the other too.
 */
#include "app/tabs/ClsTabDiversenIndeling.h"

using namespace Qt::StringLiterals;

ClsIndeling ClsTabDiversenIndeling::Schalen(int fontSize, int W, int H)
{
    ClsIndeling l(fontSize);
    const int h = l.t(14);
    const int bevel3 = 19 + l.t(173);
    const int bevel2 = bevel3 + 10 + l.t(97);
    l.zet(u"Bevel4"_s, 9, 5, l.t(136), l.t(173));
    l.zet(u"Bevel3"_s, bevel3, 5, l.t(136), l.t(97));
    // The subtracted 38 is the sum of the left margin, two gaps of 10 and a right margin of 9, so
    // the frame ends at W - 9 at any scale.
    l.zet(u"Bevel2"_s, bevel2, 5, l.t(136), W - 38 - l.t(173) - l.t(97));
    const int presentatie = 24 + l.t(173);
    l.zet(u"LblUitzoeken"_s, 14, 10, h, l.t(57));
    l.zet(u"LblTOPresentatie"_s, presentatie, 10, h, l.t(66));
    l.zet(u"Label6"_s, presentatie + 10 + l.t(97), 10, h, l.t(118));

    // Row 0 is the heading line. With h at 14, row 1 starts at 29 and row 5 at 105.
    const auto top = [h](int r) { return 10 + r * (h + 5); };
    const int c1 = 17;
    const int c2a = 22 + l.t(88);   // rows 1 and 2
    const int c2b = 22 + l.t(15);   // rows 3 to 5
    // Unscaled, c3a and c3b both come to 200, so the third column lines up although the second
    // starts at 110 or 37.
    const int c3a = c2a + 5 + l.t(85);
    const int c3b = c2b + 5 + l.t(158);
    const auto zet = [&](const QString& naam, int r, int links, int breedte) { l.zet(naam, links, top(r), h, breedte); };
    zet(u"_INQUBIRT"_s, 1, c1, l.t(88));
    zet(u"_INQUCHIL"_s, 1, c2a, l.t(68));
    zet(u"_PERSBOLD"_s, 1, c3a, l.t(81));
    zet(u"_EXCLVERI"_s, 1, c3a + 10 + l.t(97), l.t(150));
    zet(u"_INQURELA"_s, 2, c1, l.t(88));
    zet(u"_INQUDEAT"_s, 2, c2a, l.t(68));
    zet(u"_PERSITAL"_s, 2, c3a, l.t(81));
    zet(u"_INQUVAR1"_s, 3, c1, l.t(15));
    zet(u"_INQUVAR1CAT"_s, 3, c2b, l.t(133));
    zet(u"_PERSUNDE"_s, 3, c3b, l.t(81));
    zet(u"_INQUVAR2"_s, 4, c1, l.t(15));
    zet(u"_INQUVAR2CAT"_s, 4, c2b, l.t(133));
    zet(u"_PERSCOLO"_s, 4, c3b, l.t(13));
    zet(u"ButKleur"_s, 4, c3b + 5 + l.t(9), l.t(46));
    zet(u"_INQUVAR3"_s, 5, c1, l.t(15));
    zet(u"_INQUVAR3CAT"_s, 5, c2b, l.t(133));
    zet(u"LblPresentatie"_s, 5, c2b + 10 + l.t(172), l.t(65));

    const int y0 = l.t(136) + 15;
    const int y1 = y0 + 5;
    const int y2 = y1 + h + 10;
    const int y3 = y2 + h + 5;
    const int y4 = y3 + h + 5;
    // Twice h leaves an empty line above the heading of the note.
    const int y5 = y4 + 2 * h + 5;
    const int y6 = y5 + h + 5;
    l.zet(u"Bevel8"_s, 9, y0, H - y0 - 5, W - 18);
    l.zet(u"LblPrivacy"_s, 14, y1, h, l.t(42));
    l.zet(u"_PRIVREAS"_s, 17, y2, h, W - 18);
    l.zet(u"_PRIV"_s, 17, y3, h, l.t(201));
    l.zet(u"_PERMCHCK"_s, 17, y4, h, l.t(201));
    l.zet(u"LblMemoToestemming"_s, 14, y5, h, l.t(37));
    // The note takes what is left down to 10 above the bottom. Unscaled, y6 is 270, so H must
    // exceed 280 to leave it any height.
    l.zet(u"_PERMNOTE"_s, 14, y6, H - y6 - 10, W - 35);
    return l;
}

const QStringList& ClsTabDiversenIndeling::Tabvolgorde()
{
    static const QStringList volgorde{u"_INQUBIRT"_s, u"_INQUCHIL"_s, u"_INQURELA"_s, u"_INQUDEAT"_s, u"_INQUVAR1"_s,
                                      u"_INQUVAR1CAT"_s, u"_INQUVAR2"_s, u"_INQUVAR2CAT"_s, u"_INQUVAR3"_s,
                                      u"_INQUVAR3CAT"_s, u"_PERSBOLD"_s, u"_PERSITAL"_s, u"_PERSUNDE"_s,
                                      u"_PERSCOLO"_s, u"_EXCLVERI"_s, u"_PRIV"_s, u"_PERMCHCK"_s, u"_PERMNOTE"_s};
    return volgorde;
}

int ClsTabDiversenIndeling::TabAfbeelding(const ClsPersoonRecord& p, bool markeringenTonen)
{
    using P = ClsPersoonRecord;
    if (!markeringenTonen)
        return -1;
    // The first match decides: exclusion hides permission, and either hides the research marks.
    if (p.vlag(P::UitsluitenVanPublicatie))
        return 21;
    if (p.vlag(P::ToestemmingVoorPublicatie))
        return 22;
    for (const P::Vlag v : {P::CheckGeboorte, P::CheckRelatie, P::CheckKinderen, P::CheckOverlijden, P::CheckAnders1,
                            P::CheckAnders2, P::CheckAnders3})
        if (p.vlag(v))
            return 5;
    return -1;
}

ClsTabDiversenIndeling::Markering ClsTabDiversenIndeling::Markeringen(const Vinkjes& v, bool markeringenTonen)
{
    Markering m;
    if (v.priv || v.toestemming) {
        // With the marks not shown, the tab keeps its image, although afbeelding is still filled
        // in. The early return also leaves the heading colour alone.
        m.afbeeldingWijzigen = markeringenTonen;
        m.afbeelding = v.priv ? 21 : 22;
        return m;
    }
    m.afbeeldingWijzigen = true;
    m.kopWijzigen = true;
    m.kopRood = v.uitzoeken;
    // Here the image is always set, -1 clearing an old one. The heading turns red even when the
    // marks are not shown on the tab.
    m.afbeelding = v.uitzoeken && markeringenTonen ? 5 : -1;
    return m;
}
