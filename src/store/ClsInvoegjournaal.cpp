#include "store/ClsInvoegjournaal.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "store/ClsIndexjournaal.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"

#include <QFileInfo>
#include <QtEndian>

#include <cstring>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr char Merk[8] = {'K', 'S', 'I', 'N', 'V', 'J', 'R', '1'};
constexpr qsizetype Kopgrootte = 8 + 8 + 8 + 4;
constexpr qsizetype Stukkop = 12;

template <typename T>
void zet(QByteArray& uit, T waarde)
{
    uchar b[sizeof(T)];
    qToLittleEndian<T>(waarde, b);
    uit.append(reinterpret_cast<const char*>(b), sizeof(T));
}

template <typename T>
T neem(const char* data)
{
    return qFromLittleEndian<T>(reinterpret_cast<const uchar*>(data));
}

QString foutVan(ClsBestandsdiensten& diensten)
{
    return diensten.foutTekst(diensten.laatsteFout());
}

QString mapVan(const QString& pad)
{
    const QString map = QFileInfo(pad).path();
    return map.isEmpty() ? u"."_s : map;
}

struct Gelezen {
    uint64_t oudeLengte = 0;
    uint64_t nieuweLengte = 0;
    std::vector<std::pair<uint64_t, QByteArrayView>> stukken;
};

// The side file's content checked from end to end; nullopt when it is not whole.
std::optional<Gelezen> ontleed(const QByteArray& inhoud)
{
    const auto n = uint64_t(inhoud.size());
    const char* d = inhoud.constData();
    if (n < uint64_t(Kopgrootte + 4) || std::memcmp(d, Merk, sizeof Merk) != 0
        || neem<uint32_t>(d + n - 4) != NsIndexjournaal::vingerafdruk(d, n - 4))
        return std::nullopt;
    Gelezen uit;
    uit.oudeLengte = neem<uint64_t>(d + 8);
    uit.nieuweLengte = neem<uint64_t>(d + 16);
    const uint32_t aantal = neem<uint32_t>(d + 24);
    uint64_t positie = uint64_t(Kopgrootte);
    for (uint32_t i = 0; i < aantal; ++i) {
        if (positie + Stukkop > n - 4)
            return std::nullopt;
        const uint64_t doel = neem<uint64_t>(d + positie);
        const uint64_t lengte = neem<uint32_t>(d + positie + 8);
        positie += Stukkop;
        if (lengte > n - 4 - positie || doel + lengte > uit.nieuweLengte)
            return std::nullopt;
        uit.stukken.emplace_back(doel, QByteArrayView(d + positie, qsizetype(lengte)));
        positie += lengte;
    }
    if (positie != n - 4)
        return std::nullopt;
    return uit;
}

// Brings the table file to the new length (first: a crash then leaves it at its old or its
// new length, which voltooi relies on), writes the stretches and flushes it.
bool pasToe(ClsBestandsdiensten& diensten, const QString& tabelbestand, const Gelezen& g, QString& foutTekst)
{
    // A table file is read-only between its writes; the mark of a change since the last
    // pack goes on with the write.
    ZetBestandAttribuut(tabelbestand, Bestandsattribuut::Normaal);
    const int handle = diensten.open(tabelbestand, Openmodus::LezenSchrijven, Linkregel::Weigeren);
    if (handle < 0) {
        foutTekst = foutVan(diensten);
        ZetBestandAttribuut(tabelbestand, Bestandsattribuut::AlleenLezen | Bestandsattribuut::Archief);
        return false;
    }
    bool gelukt = diensten.grootte(tabelbestand).value_or(0) == g.nieuweLengte || diensten.zetLengte(handle, g.nieuweLengte);
    for (const auto& [positie, bytes] : g.stukken) {
        if (!gelukt)
            break;
        gelukt = diensten.zoekPositie(handle, int64_t(positie))
            && diensten.schrijf(handle, bytes.data(), int64_t(bytes.size())) == int64_t(bytes.size());
    }
    gelukt = gelukt && diensten.flushVoor(tabelbestand, handle);
    if (!gelukt)
        foutTekst = foutVan(diensten);
    const bool gesloten = diensten.sluit(handle);
    if (gelukt && !gesloten) {
        foutTekst = foutVan(diensten);
        gelukt = false;
    }
    ZetBestandAttribuut(tabelbestand, Bestandsattribuut::AlleenLezen | Bestandsattribuut::Archief);
    return gelukt;
}

// Removes the side file and flushes the folder: from then on no load applies it again.
bool ruimOp(ClsBestandsdiensten& diensten, const QString& pad)
{
    return diensten.verwijderBestand(pad) && (diensten.isVluchtig(pad) || diensten.flushMap(mapVan(pad)));
}

} // namespace

namespace NsInvoegjournaal {

QString pad(const QString& tabelbestand)
{
    return tabelbestand + u".invoeging"_s;
}

Uitslag schrijf(const QString& tabelbestand, uint64_t oudeLengte, uint64_t nieuweLengte,
                const std::vector<ClsInvoegstuk>& stukken, QString& foutTekst)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString zijpad = pad(tabelbestand);
    QByteArray inhoud;
    qsizetype bytes = Kopgrootte + 4;
    for (const ClsInvoegstuk& stuk : stukken)
        bytes += Stukkop + stuk.bytes.size();
    inhoud.reserve(bytes);
    inhoud.append(Merk, sizeof Merk);
    zet<uint64_t>(inhoud, oudeLengte);
    zet<uint64_t>(inhoud, nieuweLengte);
    zet<uint32_t>(inhoud, uint32_t(stukken.size()));
    for (const ClsInvoegstuk& stuk : stukken) {
        zet<uint64_t>(inhoud, stuk.positie);
        zet<uint32_t>(inhoud, uint32_t(stuk.bytes.size()));
        inhoud.append(stuk.bytes);
    }
    zet<uint32_t>(inhoud, NsIndexjournaal::vingerafdruk(inhoud.constData(), uint64_t(inhoud.size())));
    {
        ClsVeiligBestand zijbestand(zijpad);
        // The table file is not touched unless the whole side file is safe on disk.
        if (!zijbestand.open() || !zijbestand.schrijf(inhoud) || !zijbestand.voltooi()) {
            foutTekst = zijbestand.foutTekst();
            if (!zijbestand.nieuwOpPlaats())
                return Uitslag::Ongewijzigd;
            // In place, but perhaps not lasting: it is applied now all the same.
            return diensten.verwijderBestand(zijpad) ? Uitslag::Ongewijzigd : Uitslag::Onderbroken;
        }
    }
    const std::optional<Gelezen> gelezen = ontleed(inhoud);
    if (!gelezen || !pasToe(diensten, tabelbestand, *gelezen, foutTekst))
        return Uitslag::Onderbroken;
    // The new table file is on disk; a side file left over is applied once more at the next
    // load, which changes nothing.
    if (!ruimOp(diensten, zijpad))
        ClsLog::Instantie().Waarschuwing(zijpad + u": kan niet verwijderd worden: "_s + foutVan(diensten));
    return Uitslag::Bewaard;
}

std::optional<QDateTime> tijdVan(const QString& pad)
{
    const QFileInfo info(pad);
    const QString naam = info.fileName();
    for (const ClsMapItem& item : Bestandsdiensten().zoekInMap(info.path(), naam)) {
        if (item.naam == naam && !item.isMap)
            return item.gewijzigd;
    }
    return std::nullopt;
}

bool voltooi(const QString& tabelbestand, const QString& alias)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString zijpad = pad(tabelbestand);
    if (!diensten.bestaat(zijpad))
        return true;
    ClsLog& log = ClsLog::Instantie();
    QByteArray inhoud;
    if (!diensten.leesAlles(zijpad, inhoud)) {
        log.Fout(alias + u": "_s + zijpad + u" kan niet gelezen worden: "_s + foutVan(diensten));
        return false;
    }
    const std::optional<Gelezen> gelezen = ontleed(inhoud);
    const std::optional<uint64_t> lengte = diensten.grootte(tabelbestand);
    if (!gelezen || !lengte || (*lengte != gelezen->oudeLengte && *lengte != gelezen->nieuweLengte)) {
        // Not whole, or of another state of the table file: the table file is as it was.
        log.Schrijf(alias + u": "_s + zijpad + u" hoort niet bij "_s + tabelbestand + u"; verwijderd"_s);
        if (!ruimOp(diensten, zijpad)) {
            log.Fout(alias + u": "_s + zijpad + u" kan niet verwijderd worden: "_s + foutVan(diensten));
            return false;
        }
        return true;
    }
    QString fout;
    if (!pasToe(diensten, tabelbestand, *gelezen, fout)) {
        log.Fout(alias + u": "_s + tabelbestand + u" niet bijgewerkt uit "_s + zijpad + u": "_s + fout);
        return false;
    }
    log.Schrijf(alias + u": "_s + tabelbestand + u" bijgewerkt uit "_s + zijpad);
    if (!ruimOp(diensten, zijpad)) {
        log.Fout(alias + u": "_s + zijpad + u" kan niet verwijderd worden: "_s + foutVan(diensten));
        return false;
    }
    return true;
}

}
