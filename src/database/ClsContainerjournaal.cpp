#include "database/ClsContainerjournaal.h"

#include "database/ClsDatabase.h"
#include "database/ClsStamboomslot.h"
#include "database/Stamboombestanden.h"
#include "database/UniquePtrFileStream.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "store/ClsIndexjournaal.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"
#include "util/Vertaal.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr char Magie[8] = {'K', 'S', 'T', 'F', 'J', 'R', 'N', '1'};
constexpr int64_t Kopgrootte = 8 + 8 + 8 + 16 + 4;
constexpr int64_t Stukkop = 12;
constexpr int64_t Blok = int64_t(1) << 20;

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

// What a journal holds, checked from end to end.
struct Journaalkop {
    uint64_t oudeLengte = 0;
    uint64_t nieuweLengte = 0;
    std::array<uint8_t, 16> stamboomId{};
    uint32_t aantal = 0;
};

// Reads the journal through once: its head when every stretch lies within it and the
// fingerprint at its end matches.
std::optional<Journaalkop> controleer(ClsBestandsdiensten& diensten, int handle, uint64_t grootte)
{
    if (grootte < uint64_t(Kopgrootte + 4))
        return std::nullopt;
    QByteArray kop(Kopgrootte, Qt::Uninitialized);
    if (!diensten.zoekPositie(handle, 0) || diensten.lees(handle, kop.data(), Kopgrootte) != Kopgrootte
        || std::memcmp(kop.constData(), Magie, 8) != 0)
        return std::nullopt;
    Journaalkop uit;
    uit.oudeLengte = neem<uint64_t>(kop.constData() + 8);
    uit.nieuweLengte = neem<uint64_t>(kop.constData() + 16);
    std::memcpy(uit.stamboomId.data(), kop.constData() + 24, 16);
    uit.aantal = neem<uint32_t>(kop.constData() + 40);
    NsIndexjournaal::ClsVingerafdruk afdruk;
    afdruk.voegToe(kop.constData(), uint64_t(kop.size()));
    uint64_t positie = uint64_t(Kopgrootte);
    std::vector<char> buffer(static_cast<size_t>(Blok));
    for (uint32_t i = 0; i < uit.aantal; ++i) {
        char stukkop[Stukkop];
        if (positie + Stukkop + 4 > grootte || diensten.lees(handle, stukkop, Stukkop) != Stukkop)
            return std::nullopt;
        afdruk.voegToe(stukkop, Stukkop);
        const uint64_t doel = neem<uint64_t>(stukkop);
        const uint64_t lengte = neem<uint32_t>(stukkop + 8);
        positie += Stukkop;
        if (lengte > grootte - positie - 4 || doel + lengte > uit.nieuweLengte)
            return std::nullopt;
        for (uint64_t over = lengte; over > 0;) {
            const int64_t stuk = int64_t(std::min<uint64_t>(over, uint64_t(Blok)));
            if (diensten.lees(handle, buffer.data(), stuk) != stuk)
                return std::nullopt;
            afdruk.voegToe(buffer.data(), uint64_t(stuk));
            over -= uint64_t(stuk);
        }
        positie += lengte;
    }
    char slot[4];
    if (positie + 4 != grootte || diensten.lees(handle, slot, 4) != 4 || neem<uint32_t>(slot) != afdruk.waarde())
        return std::nullopt;
    return uit;
}

// Brings the tree file to the journal's length, writes its stretches and flushes it.
bool pasToe(ClsBestandsdiensten& diensten, int journaal, const Journaalkop& kop, const QString& stamboompad,
            QString& foutTekst)
{
    UniquePtrFileStream boom(diensten, diensten.open(stamboompad, Openmodus::LezenSchrijven, Linkregel::Weigeren));
    if (!boom.isGeldig()) {
        foutTekst = foutVan(diensten);
        return false;
    }
    // The length first: a crash then leaves the file at its old or its new length, never
    // between, which the check at the next open relies on.
    if (diensten.grootte(stamboompad).value_or(0) != kop.nieuweLengte && !diensten.zetLengte(boom.get(), kop.nieuweLengte)) {
        foutTekst = foutVan(diensten);
        return false;
    }
    std::vector<char> buffer(static_cast<size_t>(Blok));
    if (!diensten.zoekPositie(journaal, Kopgrootte)) {
        foutTekst = foutVan(diensten);
        return false;
    }
    for (uint32_t i = 0; i < kop.aantal; ++i) {
        char stukkop[Stukkop];
        if (diensten.lees(journaal, stukkop, Stukkop) != Stukkop) {
            foutTekst = foutVan(diensten);
            return false;
        }
        const uint64_t doel = neem<uint64_t>(stukkop);
        uint64_t over = neem<uint32_t>(stukkop + 8);
        if (!diensten.zoekPositie(boom.get(), int64_t(doel))) {
            foutTekst = foutVan(diensten);
            return false;
        }
        while (over > 0) {
            const int64_t stuk = int64_t(std::min<uint64_t>(over, uint64_t(Blok)));
            if (diensten.lees(journaal, buffer.data(), stuk) != stuk || diensten.schrijf(boom.get(), buffer.data(), stuk) != stuk) {
                foutTekst = foutVan(diensten);
                return false;
            }
            over -= uint64_t(stuk);
        }
    }
    if (!diensten.flush(boom.get()) || !boom.sluit()) {
        foutTekst = foutVan(diensten);
        return false;
    }
    return true;
}

QString mapVan(const QString& pad)
{
    const QString map = QFileInfo(pad).path();
    return map.isEmpty() ? u"."_s : map;
}

// Removes the journal and flushes the folder: from then on no open applies it again.
bool ruimJournaalOp(ClsBestandsdiensten& diensten, const QString& journaalpad)
{
    return diensten.verwijderBestand(journaalpad) && diensten.flushMap(mapVan(journaalpad));
}

} // namespace

QString ClsContainerjournaal::journaalpad(const QString& stamboompad)
{
    return stamboompad + u".journaal"_s;
}

ClsContainerjournaal::Uitslag ClsContainerjournaal::bewaar(const QString& stamboompad, uint64_t oudeLengte,
                                                         uint64_t nieuweLengte, const std::array<uint8_t, 16>& stamboomId,
                                                         const std::vector<Containerstuk>& stukken, QString& foutTekst)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString pad = journaalpad(stamboompad);
    {
        ClsVeiligBestand journaal(pad);
        if (!journaal.open()) {
            foutTekst = journaal.foutTekst();
            return Uitslag::Ongewijzigd;
        }
        NsIndexjournaal::ClsVingerafdruk afdruk;
        auto schrijf = [&](const char* data, int64_t aantal) {
            afdruk.voegToe(data, uint64_t(aantal));
            return journaal.schrijf(data, aantal);
        };
        QByteArray kop(Magie, 8);
        zet<uint64_t>(kop, oudeLengte);
        zet<uint64_t>(kop, nieuweLengte);
        kop.append(reinterpret_cast<const char*>(stamboomId.data()), 16);
        zet<uint32_t>(kop, uint32_t(stukken.size()));
        bool gelukt = schrijf(kop.constData(), kop.size());
        std::vector<char> buffer(static_cast<size_t>(Blok));
        for (const Containerstuk& stuk : stukken) {
            if (!gelukt)
                break;
            QByteArray stukkop;
            zet<uint64_t>(stukkop, stuk.positie);
            zet<uint32_t>(stukkop, uint32_t(stuk.lengte));
            gelukt = schrijf(stukkop.constData(), stukkop.size());
            if (!stuk.bytes.isEmpty()) {
                gelukt = gelukt && schrijf(stuk.bytes.constData(), stuk.bytes.size());
                continue;
            }
            UniquePtrFileStream bron(diensten, diensten.open(stuk.bron, Openmodus::LezenDeelLezen, Linkregel::Weigeren));
            gelukt = gelukt && bron.isGeldig() && diensten.zoekPositie(bron.get(), int64_t(stuk.bronpositie));
            for (uint64_t over = stuk.lengte; gelukt && over > 0;) {
                const int64_t n = int64_t(std::min<uint64_t>(over, uint64_t(Blok)));
                gelukt = diensten.lees(bron.get(), buffer.data(), n) == n && schrijf(buffer.data(), n);
                over -= uint64_t(n);
            }
            if (!gelukt && journaal.toestand() == ClsVeiligBestand::Toestand::Open)
                journaal.meldFout(diensten.laatsteFout());
        }
        char slot[4];
        qToLittleEndian<uint32_t>(afdruk.waarde(), slot);
        gelukt = gelukt && journaal.schrijf(slot, 4);
        // The tree file is not touched unless the whole journal is safe on disk.
        if (!gelukt || !journaal.voltooi()) {
            foutTekst = journaal.foutTekst();
            if (journaal.nieuwOpPlaats())
                diensten.verwijderBestand(pad);
            else
                journaal.annuleer();
            return Uitslag::Ongewijzigd;
        }
    }

    UniquePtrFileStream journaal(diensten, diensten.open(pad, Openmodus::LezenDeelLezen, Linkregel::Weigeren));
    const std::optional<uint64_t> grootte = journaal.isGeldig() ? diensten.grootte(pad) : std::nullopt;
    const std::optional<Journaalkop> kop = grootte ? controleer(diensten, journaal.get(), *grootte) : std::nullopt;
    if (!kop) {
        foutTekst = foutVan(diensten);
        return Uitslag::Onderbroken;
    }
    if (!pasToe(diensten, journaal.get(), *kop, stamboompad, foutTekst))
        return Uitslag::Onderbroken;
    journaal.sluit();
    // The new tree file is on disk; a journal left over is applied once more at the next
    // open, which changes nothing, and is replaced by the next save.
    if (!ruimJournaalOp(diensten, pad))
        ClsLog::Instantie().Waarschuwing(pad + u": kan niet verwijderd worden: "_s + foutVan(diensten));
    return Uitslag::Bewaard;
}

bool ClsContainerjournaal::Voltooi(const QString& stamboompad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString pad = journaalpad(stamboompad);
    if (!diensten.bestaat(pad))
        return true;
    ClsLog& log = ClsLog::Instantie();
    std::optional<Journaalkop> kop;
    {
        UniquePtrFileStream journaal(diensten, diensten.open(pad, Openmodus::LezenDeelLezen, Linkregel::Weigeren));
        const std::optional<uint64_t> grootte = journaal.isGeldig() ? diensten.grootte(pad) : std::nullopt;
        if (!grootte) {
            log.Fout(pad + u": kan niet gelezen worden: "_s + foutVan(diensten));
            return false;
        }
        kop = controleer(diensten, journaal.get(), *grootte);
        const std::optional<uint64_t> boomlengte = diensten.grootte(stamboompad);
        std::array<uint8_t, 16> id{};
        bool eigen = kop && boomlengte && (*boomlengte == kop->oudeLengte || *boomlengte == kop->nieuweLengte);
        if (eigen) {
            UniquePtrFileStream boom(diensten, diensten.open(stamboompad, Openmodus::LezenDeelLezen, Linkregel::Weigeren));
            eigen = boom.isGeldig() && diensten.zoekPositie(boom.get(), 8) && diensten.lees(boom.get(), id.data(), 16) == 16
                && id == kop->stamboomId;
        }
        if (eigen) {
            QString fout;
            if (!pasToe(diensten, journaal.get(), *kop, stamboompad, fout)) {
                log.Fout(stamboompad + u": de onderbroken bewaring kan niet voltooid worden: "_s + fout);
                return false;
            }
            log.Schrijf(stamboompad + u": onderbroken bewaring voltooid"_s);
        } else {
            // Not whole (it was never put in place so), or of another tree file.
            log.Waarschuwing(pad + u" hoort niet bij het stamboombestand en wordt verwijderd"_s);
        }
    }
    if (!ruimJournaalOp(diensten, pad))
        log.Waarschuwing(pad + u": kan niet verwijderd worden: "_s + foutVan(diensten));
    return true;
}

QString ClsContainerjournaal::GeopendStamboombestand()
{
    const ClsDatabase* open = GeopendeStamboom();
    return open != nullptr ? open->stamboomBestand : QString();
}

bool ClsContainerjournaal::VoltooiVoorLezen(const QString& stamboompad, QString& melding)
{
    return VoltooiVoorLezen(stamboompad, melding, GeopendStamboombestand());
}

bool ClsContainerjournaal::VoltooiVoorLezen(const QString& stamboompad, QString& melding, const QString& geopendeStamboom)
{
    melding.clear();
    if (!Bestandsdiensten().bestaat(journaalpad(stamboompad)))
        return true;
    ClsStamboomslot slot;
    const QString werkmap = WerkmapVanStamboom(stamboompad);
    const auto eigen = [&] { return !geopendeStamboom.isEmpty() && IsZelfdeBestand(geopendeStamboom, stamboompad); };
    if (MapBestaat(werkmap) && !slot.neem(werkmap) && !eigen()) {
        ClsLog::Instantie().Waarschuwing(stamboompad + u": onderbroken bewaring niet voltooid, de stamboom is in gebruik"_s);
        melding = Vertaal(u"De stamboom "_s) + stamboompad
            + Vertaal(u" wordt op dit moment in een andere sessie bewaard. Probeer het opnieuw als die sessie de stamboom heeft gesloten."_s);
        return false;
    }
    if (!Voltooi(stamboompad)) {
        melding = Vertaal(u"De stamboom "_s) + stamboompad
            + Vertaal(u" is bij het bewaren onderbroken en kan nu niet worden gelezen. Open de stamboom om het bewaren te voltooien."_s);
        return false;
    }
    return true;
}

bool ClsContainerjournaal::verwijder(const QString& stamboompad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString pad = journaalpad(stamboompad);
    return !diensten.bestaat(pad) || diensten.verwijderBestand(pad);
}
