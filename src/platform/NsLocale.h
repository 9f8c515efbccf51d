#pragma once
// The user's locale: text comparison and the short-date separator.

#include <QCollatorSortKey>
#include <QString>
#include <QStringView>

namespace NsLocale {

// Compares by the user's collation: -1, 0 or 1. With cijfersAlsGetallen runs of digits
// compare by their value ("Item 9" before "Item 10"); with negeerHoofdletters texts that
// differ only in case are equal (accents still count). Where the user's locale is the
// bare C locale, which has no collation, Dutch is used.
int vergelijk(QStringView a, QStringView b, bool negeerHoofdletters, bool cijfersAlsGetallen);

// The key under which vergelijk orders a text, for sorting many texts with one
// collation each; keys compare with QCollatorSortKey::compare exactly as vergelijk does.
QCollatorSortKey sorteersleutel(QStringView tekst, bool negeerHoofdletters, bool cijfersAlsGetallen);

// The name of the locale the comparison collates by ("nl-NL").
QString collatieNaam();

// The separator of the user's short date format, "-" when it has none.
QString datumScheidingsteken();
// Its first five characters, as date texts show it; read once, as the system locale does
// not change while the program runs.
QStringView kortDatumScheidingsteken();

// The separator found in a short date format such as "dd-MM-yyyy", "-" when it has none.
QString scheidingstekenUitFormaat(QStringView formaat);

}
