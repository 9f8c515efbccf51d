#include "platform/NsLocale.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <array>
#include <optional>

namespace {

QLocale sorteerLocale()
{
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        return QLocale(QLocale::Dutch, QLocale::Netherlands);
    return locale;
}

}

QString NsLocale::collatieNaam()
{
    return sorteerLocale().bcp47Name();
}

namespace {

// Building a collator is far dearer than a comparison, and a QCollator must not be shared
// between threads, so every thread keeps its own, one per combination of the two modes.
// The system locale does not change while the program runs.
QCollator& collator(bool negeerHoofdletters, bool cijfersAlsGetallen)
{
    thread_local const QLocale locale = sorteerLocale();
    thread_local std::array<std::optional<QCollator>, 4> cache;
    auto& plaats = cache[(negeerHoofdletters ? 2 : 0) + (cijfersAlsGetallen ? 1 : 0)];
    if (!plaats) {
        plaats.emplace(locale);
        plaats->setCaseSensitivity(negeerHoofdletters ? Qt::CaseInsensitive : Qt::CaseSensitive);
        plaats->setNumericMode(cijfersAlsGetallen);
    }
    return *plaats;
}

bool isFormaatLetter(QChar c)
{
    return c.isLetter() || c == u'\'';
}

}

namespace NsLocale {

int vergelijk(QStringView a, QStringView b, bool negeerHoofdletters, bool cijfersAlsGetallen)
{
    const int uitkomst = collator(negeerHoofdletters, cijfersAlsGetallen).compare(a, b);
    return (uitkomst > 0) - (uitkomst < 0);
}

QCollatorSortKey sorteersleutel(QStringView tekst, bool negeerHoofdletters, bool cijfersAlsGetallen)
{
    return collator(negeerHoofdletters, cijfersAlsGetallen).sortKey(tekst.toString());
}

QString scheidingstekenUitFormaat(QStringView formaat)
{
    qsizetype i = 0;
    while (i < formaat.size() && isFormaatLetter(formaat[i]))
        ++i;
    const qsizetype begin = i;
    while (i < formaat.size() && !isFormaatLetter(formaat[i]))
        ++i;
    const QString teken = formaat.mid(begin, i - begin).trimmed().toString();
    return teken.isEmpty() ? QStringLiteral("-") : teken;
}

QString datumScheidingsteken()
{
    return scheidingstekenUitFormaat(QLocale::system().dateFormat(QLocale::ShortFormat));
}

QStringView kortDatumScheidingsteken()
{
    // Asked for every date shown. Plain storage, which outlives every reader at the end of
    // the program.
    struct Kort {
        std::array<char16_t, 5> tekens{};
        qsizetype lengte = 0;
    };
    static const Kort kort = [] {
        const QString teken = datumScheidingsteken().left(5);
        Kort k;
        k.lengte = teken.size();
        std::copy_n(teken.utf16(), k.lengte, k.tekens.begin());
        return k;
    }();
    return QStringView(kort.tekens.data(), kort.lengte);
}

}
