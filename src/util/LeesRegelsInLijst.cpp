/*
 * Reads the whole file at once, then walks over the text from line feed to line feed and appends a
 * copy of each line to the caller's list.
 */
#include "util/LeesRegelsInLijst.h"

#include "util/Tekstbestand.h"

void LeesRegelsInLijst(const QString& pad, QStringList& lijst)
{
    uint32_t lengte = 0;
    TekstCodering codering = TekstCodering::Onleesbaar;
    const QString tekst = LeesTekstbestand(pad, lengte, codering);
    if (tekst.isEmpty())
        return;
    const QStringView rest(tekst);
    qsizetype begin = 0;
    while (begin < rest.size()) {
        qsizetype eind = rest.indexOf(u'\n', begin);
        if (eind < 0)
            eind = rest.size();
        QStringView regel = rest.sliced(begin, eind - begin);
        const qsizetype nul = regel.indexOf(QChar(0));
        // Only the view is shortened; the search goes on after the line feed, so later lines are
        // unaffected.
        if (nul >= 0)
            regel.truncate(nul);
        lijst.append(regel.toString());
        begin = eind + 1;
    }
}
