#include "store/ClsInvoegjournaal.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/NsReeksvastlegging.h"
#include "store/NsStukkenjournaal.h"
#include "util/ClsLog.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The table file changes in place only through this side file, and is otherwise replaced
// whole through a rename that the folder's flush makes lasting with the removal before it.
constexpr NsStukkenjournaal::Soort Zijbestand{{'K', 'S', 'I', 'N', 'V', 'J', 'R', '1'}, 0, true, 0, 0, true};

} // namespace

namespace NsInvoegjournaal {

QString pad(const QString& tabelbestand)
{
    return tabelbestand + u".invoeging"_s;
}

Uitslag schrijf(const QString& tabelbestand, uint64_t oudeLengte, uint64_t nieuweLengte,
                const std::vector<ClsInvoegstuk>& stukken, QString& foutTekst)
{
    std::vector<ClsJournaalstuk> journaalstukken;
    journaalstukken.reserve(stukken.size());
    for (const ClsInvoegstuk& stuk : stukken)
        journaalstukken.push_back({stuk.positie, uint64_t(stuk.bytes.size()), stuk.bytes, {}, 0});
    return NsStukkenjournaal::schrijf(Zijbestand, tabelbestand, pad(tabelbestand), oudeLengte, nieuweLengte, {},
                                      journaalstukken, foutTekst);
}

std::optional<QDateTime> tijdVan(const QString& pad)
{
    const QFileInfo info(pad);
    const QString naam = info.fileName();
    for (const ClsMapItem& item : Bestandsdiensten().zoekInMap(info.path(), naam, Mapvelden::ZonderAttributen)) {
        if (item.naam == naam && !item.isMap)
            return item.gewijzigd;
    }
    return std::nullopt;
}

bool voltooi(const QString& tabelbestand, const QString& alias)
{
    using NsStukkenjournaal::Voltooiing;
    const QString zijpad = pad(tabelbestand);
    ClsLog& log = ClsLog::Instantie();
    // The fold-in that left it made the mark of a write outside a command with the side
    // file's own folder flush, which may have failed: applied now, it is such a write.
    if (Bestandsdiensten().bestaatZeker(zijpad).value_or(true) && !NsReeksvastlegging::merkBuitenOpdracht(tabelbestand)) {
        log.Fout(alias + u": "_s + zijpad + u" niet toegepast: een schrijving buiten een bewerking niet te markeren ("_s
                 + Bestandsdiensten().laatsteFoutTekst() + u")"_s);
        return false;
    }
    const NsStukkenjournaal::Afloop afloop = NsStukkenjournaal::voltooi(Zijbestand, tabelbestand, zijpad);
    switch (afloop.voltooiing) {
    case Voltooiing::Geen:
        return true;
    case Voltooiing::NietGelezen:
        log.Fout(alias + u": "_s + zijpad + u" kan niet gelezen worden: "_s + afloop.foutTekst);
        return false;
    case Voltooiing::NietToegepast:
        log.Fout(alias + u": "_s + tabelbestand + u" niet bijgewerkt uit "_s + zijpad + u": "_s + afloop.foutTekst);
        return false;
    case Voltooiing::Vreemd:
        // Not whole, or of another state of the table file: the table file is as it was.
        log.Schrijf(alias + u": "_s + zijpad + u" hoort niet bij "_s + tabelbestand + u"; verwijderd"_s);
        break;
    case Voltooiing::Toegepast:
        log.Schrijf(alias + u": "_s + tabelbestand + u" bijgewerkt uit "_s + zijpad);
        break;
    }
    if (!afloop.opgeruimd) {
        log.Fout(alias + u": "_s + zijpad + u" kan niet verwijderd worden: "_s + afloop.foutTekst);
        return false;
    }
    return true;
}

}
