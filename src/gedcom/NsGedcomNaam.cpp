/*
 * Cuts a name value at its slashes and builds a value from loose parts, with the cutter as judge
 * of what was built. The slash search settles which pair counts when there are more than two; no
 * state is kept between calls.
 */
#include "gedcom/NsGedcomNaam.h"

using namespace Qt::StringLiterals;

namespace NsGedcomNaam {

namespace {

// Of more than two slashes, the pair delimited by the value's ends or blanks; false without.
bool achternaamSlashes(QStringView naam, qsizetype& eerste, qsizetype& tweede)
{
    for (qsizetype open = naam.indexOf(u'/'); open >= 0; open = naam.indexOf(u'/', open + 1)) {
        // In "Tcl/TK /8.1/" the slash at 3 follows a letter and is passed over; 7 opens and 11
        // closes.
        if (open > 0 && !naam[open - 1].isSpace())
            continue;
        for (qsizetype sluit = naam.indexOf(u'/', open + 1); sluit > 0; sluit = naam.indexOf(u'/', sluit + 1)) {
            if (sluit + 1 == naam.size() || naam[sluit + 1].isSpace()) {
                eerste = open;
                tweede = sluit;
                return true;
            }
        }
        // A later opening slash needs no try: whatever could close it would have closed this one
        // too.
        return false;
    }
    return false;
}

} // namespace

Delen Splits(QStringView naam)
{
    Delen uit;
    qsizetype eerste = naam.indexOf(u'/');
    if (eerste < 0) {
        uit.achternaam = naam.trimmed().toString();
        return uit;
    }
    uit.heeftSlash = true;
    qsizetype tweede = naam.indexOf(u'/', eerste + 1);
    // When no pair fits, both positions stay at the first two slashes.
    if (tweede > 0 && naam.indexOf(u'/', tweede + 1) > 0)
        achternaamSlashes(naam, eerste, tweede);
    uit.voornamen = naam.first(eerste).trimmed().toString();
    if (tweede < 0) {
        uit.achternaam = naam.sliced(eerste + 1).trimmed().toString();
        return uit;
    }
    uit.achternaam = naam.sliced(eerste + 1, tweede - eerste - 1).trimmed().toString();
    uit.achtervoegsel = naam.sliced(tweede + 1).trimmed().toString();
    return uit;
}

QString Waarde(const QString& voornamen, const QString& achternaam, const QString& achtervoegsel)
{
    QString waarde = voornamen.isEmpty() ? u"/"_s : voornamen + u" /"_s;
    waarde += achternaam + u'/';
    if (!achtervoegsel.isEmpty())
        waarde += u' ' + achtervoegsel;
    // Splits expects "~" to be blanks already, so a value holding one cannot be checked and is
    // refused. Surname "a/ b" fails the comparison: "/a/ b/" reads back as surname "a".
    if (!waarde.contains(u'~')) {
        const Delen terug = Splits(waarde);
        if (terug.voornamen == voornamen && terug.achternaam == achternaam && terug.achtervoegsel == achtervoegsel)
            return waarde;
    }
    return {};
}

} // namespace NsGedcomNaam
