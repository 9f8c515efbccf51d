#include "store/NsStukkenjournaal.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "platform/UniquePtrFileStream.h"
#include "store/ClsIndexjournaal.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int64_t Stukkop = 12;
constexpr int64_t Blok = int64_t(1) << 20;

int64_t kopgrootte(const NsStukkenjournaal::Soort& soort)
{
    return 8 + 8 + 8 + int64_t(soort.eigenKop) + 4;
}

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

QString mapVan(const QString& pad)
{
    const QString map = QFileInfo(pad).path();
    return map.isEmpty() ? u"."_s : map;
}

uint64_t lengteVan(const ClsJournaalstuk& stuk)
{
    return stuk.bytes.isEmpty() ? stuk.lengte : uint64_t(stuk.bytes.size());
}

// A file read front to back through a buffer: a journal of many small stretches then costs
// no call per stretch. False is a read error or an end before the bytes asked for.
class Leesbuffer {
public:
    Leesbuffer(ClsBestandsdiensten& diensten, int handle) : m_diensten(diensten), m_handle(handle) {}

    bool lees(void* doel, int64_t aantal)
    {
        char* p = static_cast<char*>(doel);
        while (aantal > 0) {
            if (m_begin == m_eind) {
                if (aantal >= Blok)
                    return m_diensten.lees(m_handle, p, aantal) == aantal;
                m_buffer.resize(static_cast<size_t>(Blok));
                const int64_t n = m_diensten.lees(m_handle, m_buffer.data(), Blok);
                if (n <= 0)
                    return false;
                m_begin = 0;
                m_eind = n;
            }
            const int64_t n = std::min(aantal, m_eind - m_begin);
            std::memcpy(p, m_buffer.data() + m_begin, size_t(n));
            m_begin += n;
            p += n;
            aantal -= n;
        }
        return true;
    }

private:
    ClsBestandsdiensten& m_diensten;
    const int m_handle;
    std::vector<char> m_buffer;
    int64_t m_begin = 0;
    int64_t m_eind = 0;
};

// The wait mark of a file while its journal is written into it: the file's first four bytes
// hold the mark, and the bytes the stretches give there are kept aside for the end.
struct Wachtmerk {
    bool aan = false;
    std::array<char, 4> merk{};
    std::array<char, 4> eigen{};

    // Bytes of a stretch at positie.
    void neem(uint64_t positie, const char* data, int64_t aantal)
    {
        for (uint64_t i = positie; aan && i < 4 && i < positie + uint64_t(aantal); ++i)
            eigen[i] = data[i - positie];
    }
    // Bytes about to be written at positie.
    void zet(uint64_t positie, char* data, int64_t aantal) const
    {
        for (uint64_t i = positie; aan && i < 4 && i < positie + uint64_t(aantal); ++i)
            data[i - positie] = merk[i];
    }
};

// Stretches that follow on from one another go out in one write, so that a journal of many
// adjacent fields costs a few calls; a stretch with a gap before it starts a write of its
// own. The bytes between two stretches are never read to join them: a read of the gap is a
// call as a write of its own is, and across a large file it would cost pages read and
// written again for records of a few bytes each.
class Schrijfvenster {
public:
    // A stretch up to this length goes through the window.
    static constexpr uint64_t Kleinstuk = 64 * 1024;

    // wegschrijven: every write is handed to the disk at once (the file is flushed after).
    Schrijfvenster(ClsBestandsdiensten& diensten, int handle, bool wegschrijven, Wachtmerk& merk)
        : m_diensten(diensten), m_handle(handle), m_wegschrijven(wegschrijven), m_merk(merk)
    {
    }

    // The stretch of lengte bytes at positie, its bytes read from bron.
    bool neem(uint64_t positie, uint64_t lengte, Leesbuffer& bron)
    {
        const uint64_t eind = positie + lengte;
        const uint64_t huidigEind = m_begin + m_inhoud.size();
        if (m_inhoud.empty() || positie < m_begin || positie > huidigEind || eind - m_begin > uint64_t(Blok)) {
            if (!schrijfWeg())
                return false;
            m_begin = positie;
        }
        if (eind > m_begin + m_inhoud.size())
            m_inhoud.resize(size_t(eind - m_begin));
        char* doel = m_inhoud.data() + (positie - m_begin);
        if (!bron.lees(doel, int64_t(lengte)))
            return false;
        m_merk.neem(positie, doel, int64_t(lengte));
        return true;
    }

    bool schrijfWeg()
    {
        if (m_inhoud.empty())
            return true;
        const int64_t n = int64_t(m_inhoud.size());
        m_merk.zet(m_begin, m_inhoud.data(), n);
        const bool gelukt = m_diensten.zoekPositie(m_handle, int64_t(m_begin))
            && m_diensten.schrijf(m_handle, m_inhoud.data(), n) == n;
        if (gelukt && m_wegschrijven) {
            // Handed to the disk a mebibyte at a time, not a call per scattered write: the
            // flush at the end takes what is left.
            m_wegBegin = m_wegBytes == 0 ? m_begin : std::min(m_wegBegin, m_begin);
            m_wegEind = m_wegBytes == 0 ? m_begin + uint64_t(n) : std::max(m_wegEind, m_begin + uint64_t(n));
            m_wegBytes += uint64_t(n);
            if (m_wegBytes >= uint64_t(Blok)) {
                m_diensten.startWegschrijven(m_handle, m_wegBegin, m_wegEind - m_wegBegin);
                m_wegBytes = 0;
            }
        }
        m_inhoud.clear();
        return gelukt;
    }

private:
    ClsBestandsdiensten& m_diensten;
    const int m_handle;
    const bool m_wegschrijven;
    Wachtmerk& m_merk;
    std::vector<char> m_inhoud;
    uint64_t m_begin = 0;
    // The writes not yet handed to the disk: their span and their bytes.
    uint64_t m_wegBegin = 0;
    uint64_t m_wegEind = 0;
    uint64_t m_wegBytes = 0;
};

struct Kop {
    uint64_t oudeLengte = 0;
    uint64_t nieuweLengte = 0;
    QByteArray eigen;
    uint32_t aantal = 0;
};

// Reads the journal through once: its head when every stretch lies within it and the
// fingerprint at its end matches. Every read lies within the size, so a short one is a read
// error (leesfout), which says nothing about the journal.
std::optional<Kop> controleer(ClsBestandsdiensten& diensten, const NsStukkenjournaal::Soort& soort, int handle,
                              uint64_t grootte, bool& leesfout)
{
    leesfout = false;
    Leesbuffer invoer(diensten, handle);
    const auto lees = [&](void* data, int64_t aantal) {
        leesfout = !invoer.lees(data, aantal);
        return !leesfout;
    };
    const int64_t kopLengte = kopgrootte(soort);
    if (grootte < uint64_t(kopLengte + 4))
        return std::nullopt;
    QByteArray kop(kopLengte, Qt::Uninitialized);
    if (!diensten.zoekPositie(handle, 0)) {
        leesfout = true;
        return std::nullopt;
    }
    if (!lees(kop.data(), kopLengte) || std::memcmp(kop.constData(), soort.merk.data(), soort.merk.size()) != 0)
        return std::nullopt;
    Kop uit;
    uit.oudeLengte = neem<uint64_t>(kop.constData() + 8);
    uit.nieuweLengte = neem<uint64_t>(kop.constData() + 16);
    uit.eigen = kop.mid(24, soort.eigenKop);
    uit.aantal = neem<uint32_t>(kop.constData() + 24 + soort.eigenKop);
    NsIndexjournaal::ClsVingerafdruk afdruk;
    afdruk.voegToe(kop.constData(), uint64_t(kop.size()));
    uint64_t positie = uint64_t(kopLengte);
    std::vector<char> buffer(static_cast<size_t>(Blok));
    for (uint32_t i = 0; i < uit.aantal; ++i) {
        char stukkop[Stukkop];
        if (positie + Stukkop + 4 > grootte || !lees(stukkop, Stukkop))
            return std::nullopt;
        afdruk.voegToe(stukkop, Stukkop);
        const uint64_t doel = neem<uint64_t>(stukkop);
        const uint64_t lengte = neem<uint32_t>(stukkop + 8);
        positie += Stukkop;
        if (lengte > grootte - positie - 4 || doel + lengte > uit.nieuweLengte)
            return std::nullopt;
        for (uint64_t over = lengte; over > 0;) {
            const int64_t stuk = int64_t(std::min<uint64_t>(over, uint64_t(Blok)));
            if (!lees(buffer.data(), stuk))
                return std::nullopt;
            afdruk.voegToe(buffer.data(), uint64_t(stuk));
            over -= uint64_t(stuk);
        }
        positie += lengte;
    }
    char slot[4];
    if (positie + 4 != grootte || !lees(slot, 4) || neem<uint32_t>(slot) != afdruk.waarde())
        return std::nullopt;
    return uit;
}

// Brings the file to the journal's new length (first: a crash then leaves it at its old or
// its new length, never between, which voltooi relies on), writes the stretches and
// flushes it.
bool schrijfIn(ClsBestandsdiensten& diensten, const NsStukkenjournaal::Soort& soort, int journaal, const Kop& kop,
               const QString& bestand, QString& foutTekst)
{
    std::vector<char> buffer(static_cast<size_t>(Blok));
    UniquePtrFileStream doel(diensten, diensten.open(bestand, Openmodus::LezenSchrijven, Linkregel::Weigeren));
    bool gelukt = doel.isGeldig();
    // The mark goes down first, flushed: from then on the file alone says that it is not
    // whole. Its own first bytes are taken from the journal's stretches as they pass.
    Wachtmerk merk;
    merk.aan = soort.wachtmerk != 0;
    if (gelukt && merk.aan) {
        qToLittleEndian<uint32_t>(soort.wachtmerk, merk.merk.data());
        std::array<char, 4> nu{};
        gelukt = diensten.zoekPositie(doel.get(), 0) && diensten.lees(doel.get(), nu.data(), 4) == 4;
        if (gelukt && nu != merk.merk) {
            merk.eigen = nu;
            gelukt = diensten.zoekPositie(doel.get(), 0) && diensten.schrijf(doel.get(), merk.merk.data(), 4) == 4
                && diensten.flushVoor(bestand, doel.get());
        } else {
            // Marked by an earlier attempt: the journal's stretch there gives the bytes back.
            qToLittleEndian<uint32_t>(soort.zonderMerk, merk.eigen.data());
        }
    }
    gelukt = gelukt
        && (diensten.grootte(bestand).value_or(0) == kop.nieuweLengte || diensten.zetLengte(doel.get(), kop.nieuweLengte))
        && diensten.zoekPositie(journaal, kopgrootte(soort));
    Leesbuffer invoer(diensten, journaal);
    // The disk writes while the journal is read on: the flush at the end waits for the last
    // writes alone.
    const bool wegschrijven = !diensten.isVluchtig(bestand);
    Schrijfvenster venster(diensten, doel.get(), wegschrijven, merk);
    for (uint32_t i = 0; gelukt && i < kop.aantal; ++i) {
        char stukkop[Stukkop];
        gelukt = invoer.lees(stukkop, Stukkop);
        const uint64_t positie = neem<uint64_t>(stukkop);
        const uint64_t lengte = neem<uint32_t>(stukkop + 8);
        if (!gelukt || lengte == 0)
            continue;
        if (lengte <= Schrijfvenster::Kleinstuk) {
            gelukt = venster.neem(positie, lengte, invoer);
            continue;
        }
        gelukt = venster.schrijfWeg() && diensten.zoekPositie(doel.get(), int64_t(positie));
        for (uint64_t over = lengte; gelukt && over > 0;) {
            const int64_t stuk = int64_t(std::min<uint64_t>(over, uint64_t(Blok)));
            gelukt = invoer.lees(buffer.data(), stuk);
            if (gelukt) {
                merk.neem(positie + (lengte - over), buffer.data(), stuk);
                merk.zet(positie + (lengte - over), buffer.data(), stuk);
            }
            gelukt = gelukt && diensten.schrijf(doel.get(), buffer.data(), stuk) == stuk;
            if (gelukt && wegschrijven)
                diensten.startWegschrijven(doel.get(), positie + (lengte - over), uint64_t(stuk));
            over -= uint64_t(stuk);
        }
    }
    gelukt = gelukt && venster.schrijfWeg() && diensten.flushVoor(bestand, doel.get());
    // Every stretch is in the file: only now the file says it is whole.
    if (gelukt && merk.aan)
        gelukt = diensten.zoekPositie(doel.get(), 0) && diensten.schrijf(doel.get(), merk.eigen.data(), 4) == 4
            && diensten.flushVoor(bestand, doel.get());
    if (!gelukt)
        foutTekst = SchrijffoutOorzaak(diensten.laatsteFout(), mapVan(bestand));
    if (!doel.sluit() && gelukt) {
        foutTekst = SchrijffoutOorzaak(diensten.laatsteFout(), mapVan(bestand));
        gelukt = false;
    }
    return gelukt;
}

bool pasToe(ClsBestandsdiensten& diensten, const NsStukkenjournaal::Soort& soort, int journaal, const Kop& kop,
            const QString& bestand, QString& foutTekst)
{
    if (!soort.alleenLezenTussen)
        return schrijfIn(diensten, soort, journaal, kop, bestand, foutTekst);
    ZetBestandAttribuut(bestand, Bestandsattribuut::Normaal);
    const bool gelukt = schrijfIn(diensten, soort, journaal, kop, bestand, foutTekst);
    ZetBestandAttribuut(bestand, Bestandsattribuut::AlleenLezen | Bestandsattribuut::Archief);
    return gelukt;
}

// Removes the journal and flushes the folder: from then on nothing applies it again.
bool ruimOp(ClsBestandsdiensten& diensten, const QString& journaal)
{
    return diensten.verwijderBestand(journaal) && (diensten.isVluchtig(journaal) || diensten.flushMap(mapVan(journaal)));
}

// The journal whole and safe on disk through the crash-safe writer.
NsStukkenjournaal::Uitslag legVast(ClsBestandsdiensten& diensten, const NsStukkenjournaal::Soort& soort,
                                   const QString& journaalpad, uint64_t oudeLengte, uint64_t nieuweLengte,
                                   QByteArrayView eigen, const std::vector<ClsJournaalstuk>& stukken, QString& foutTekst)
{
    using NsStukkenjournaal::Uitslag;
    ClsVeiligBestand journaal(journaalpad);
    if (!journaal.open()) {
        foutTekst = journaal.foutTekst();
        return Uitslag::Ongewijzigd;
    }
    NsIndexjournaal::ClsVingerafdruk afdruk;
    // Small stretches are gathered, so that many of them cost one write.
    QByteArray verzameld;
    const auto legNeer = [&] {
        const bool neer = verzameld.isEmpty() || journaal.schrijf(verzameld);
        verzameld.clear();
        return neer;
    };
    auto schrijf = [&](const char* data, int64_t aantal) {
        afdruk.voegToe(data, uint64_t(aantal));
        if (verzameld.size() + aantal > Blok && !legNeer())
            return false;
        if (aantal >= Blok)
            return journaal.schrijf(data, aantal);
        verzameld.append(data, aantal);
        return true;
    };
    QByteArray kop(soort.merk.data(), qsizetype(soort.merk.size()));
    zet<uint64_t>(kop, oudeLengte);
    zet<uint64_t>(kop, nieuweLengte);
    kop.append(eigen);
    zet<uint32_t>(kop, uint32_t(stukken.size()));
    bool gelukt = eigen.size() == soort.eigenKop && schrijf(kop.constData(), kop.size());
    std::vector<char> buffer;
    // Stretches of one working file follow each other: it is opened once for them.
    QString bronpad;
    UniquePtrFileStream bron;
    for (const ClsJournaalstuk& stuk : stukken) {
        if (!gelukt)
            break;
        QByteArray stukkop;
        zet<uint64_t>(stukkop, stuk.positie);
        zet<uint32_t>(stukkop, uint32_t(lengteVan(stuk)));
        gelukt = schrijf(stukkop.constData(), stukkop.size());
        if (!stuk.bytes.isEmpty()) {
            gelukt = gelukt && schrijf(stuk.bytes.constData(), stuk.bytes.size());
            continue;
        }
        buffer.resize(static_cast<size_t>(Blok));
        if (!bron.isGeldig() || bronpad != stuk.bron) {
            bron = UniquePtrFileStream(diensten, diensten.open(stuk.bron, Openmodus::LezenDeelLezen, Linkregel::Weigeren));
            bronpad = stuk.bron;
        }
        gelukt = gelukt && bron.isGeldig() && diensten.zoekPositie(bron.get(), int64_t(stuk.bronpositie));
        for (uint64_t over = stuk.lengte; gelukt && over > 0;) {
            const int64_t n = int64_t(std::min<uint64_t>(over, uint64_t(Blok)));
            gelukt = diensten.lees(bron.get(), buffer.data(), n) == n && schrijf(buffer.data(), n);
            over -= uint64_t(n);
        }
        if (!gelukt && journaal.toestand() == ClsVeiligBestand::Toestand::Open)
            journaal.meldFout(diensten.laatsteFout());
    }
    bron.sluit();
    char slot[4];
    qToLittleEndian<uint32_t>(afdruk.waarde(), slot);
    gelukt = gelukt && legNeer() && journaal.schrijf(slot, 4);
    // The file is not touched unless the whole journal is safe on disk.
    if (gelukt && journaal.voltooi())
        return Uitslag::Bewaard;
    foutTekst = journaal.foutTekst();
    if (!journaal.nieuwOpPlaats()) {
        journaal.annuleer();
        return Uitslag::Ongewijzigd;
    }
    // In place, but perhaps not lasting: unless it goes now, the next voltooi applies it.
    return diensten.verwijderBestand(journaalpad) ? Uitslag::Ongewijzigd : Uitslag::Onderbroken;
}

} // namespace

namespace NsStukkenjournaal {

bool draagtWachtmerk(const Soort& soort, const QString& bestand)
{
    if (soort.wachtmerk == 0)
        return false;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    UniquePtrFileStream f(diensten, diensten.open(bestand, Openmodus::LezenDeelLezen, Linkregel::Weigeren));
    char woord[4];
    return f.isGeldig() && diensten.lees(f.get(), woord, 4) == 4 && neem<uint32_t>(woord) == soort.wachtmerk;
}

Uitslag schrijf(const Soort& soort, const QString& bestand, const QString& journaalpad, uint64_t oudeLengte,
                uint64_t nieuweLengte, QByteArrayView eigen, const std::vector<ClsJournaalstuk>& stukken,
                QString& foutTekst)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (const Uitslag vastgelegd = legVast(diensten, soort, journaalpad, oudeLengte, nieuweLengte, eigen, stukken,
                                           foutTekst);
        vastgelegd != Uitslag::Bewaard)
        return vastgelegd;
    {
        // Applied as it lies on disk, as voltooi would after a crash.
        UniquePtrFileStream journaal(diensten, diensten.open(journaalpad, Openmodus::LezenDeelLezen, Linkregel::Weigeren));
        const std::optional<uint64_t> grootte = journaal.isGeldig() ? diensten.grootte(journaalpad) : std::nullopt;
        bool leesfout = false;
        const std::optional<Kop> kop = grootte ? controleer(diensten, soort, journaal.get(), *grootte, leesfout)
                                               : std::nullopt;
        if (!kop) {
            foutTekst = SchrijffoutOorzaak(diensten.laatsteFout(), mapVan(journaalpad));
            return Uitslag::Onderbroken;
        }
        if (!pasToe(diensten, soort, journaal.get(), *kop, bestand, foutTekst))
            return Uitslag::Onderbroken;
    }
    // The new file is on disk; a journal left over is applied once more by the next
    // voltooi, which changes nothing.
    if (soort.opruimenOngeflusht ? !diensten.verwijderBestand(journaalpad) : !ruimOp(diensten, journaalpad))
        ClsLog::Instantie().Waarschuwing(journaalpad + u": kan niet verwijderd worden: "_s + diensten.laatsteFoutTekst());
    return Uitslag::Bewaard;
}

Afloop voltooi(const Soort& soort, const QString& bestand, const QString& journaalpad,
               const std::function<bool(QByteArrayView eigen)>& hoortBij)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    Afloop afloop;
    // A check that fails is no "absent": the file would be used without its journal.
    const std::optional<bool> daar = diensten.bestaatZeker(journaalpad);
    if (!daar) {
        afloop.voltooiing = Voltooiing::NietGelezen;
        afloop.foutTekst = SchrijffoutOorzaak(diensten.laatsteFout(), mapVan(journaalpad));
        return afloop;
    }
    if (!*daar)
        return afloop;
    {
        UniquePtrFileStream journaal(diensten, diensten.open(journaalpad, Openmodus::LezenDeelLezen, Linkregel::Weigeren));
        const std::optional<uint64_t> grootte = journaal.isGeldig() ? diensten.grootte(journaalpad) : std::nullopt;
        if (!grootte) {
            afloop.voltooiing = Voltooiing::NietGelezen;
            afloop.foutTekst = SchrijffoutOorzaak(diensten.laatsteFout(), mapVan(journaalpad));
            return afloop;
        }
        bool leesfout = false;
        const std::optional<Kop> kop = controleer(diensten, soort, journaal.get(), *grootte, leesfout);
        if (leesfout) {
            // Perhaps the only way to the new file: it stays for the next attempt.
            afloop.voltooiing = Voltooiing::NietGelezen;
            afloop.foutTekst = SchrijffoutOorzaak(diensten.laatsteFout(), mapVan(journaalpad));
            return afloop;
        }
        const std::optional<uint64_t> lengte = diensten.grootte(bestand);
        const bool eigen = kop && lengte && (*lengte == kop->oudeLengte || *lengte == kop->nieuweLengte)
            && (!hoortBij || hoortBij(kop->eigen));
        if (!eigen) {
            afloop.voltooiing = Voltooiing::Vreemd;
        } else if (pasToe(diensten, soort, journaal.get(), *kop, bestand, afloop.foutTekst)) {
            afloop.voltooiing = Voltooiing::Toegepast;
        } else {
            afloop.voltooiing = Voltooiing::NietToegepast;
            return afloop;
        }
    }
    // A file that waits on its journal has no other way to its new state: a journal that does
    // not fit it is damaged evidence, set aside and named, never removed.
    if (afloop.voltooiing == Voltooiing::Vreemd && draagtWachtmerk(soort, bestand)) {
        const QString opzij = journaalpad + u".beschadigd"_s;
        afloop.opgeruimd = diensten.hernoemOver(journaalpad, opzij)
            && (diensten.isVluchtig(journaalpad) || diensten.flushMap(mapVan(journaalpad)));
        if (afloop.opgeruimd)
            afloop.opzij = opzij;
        else
            afloop.foutTekst = SchrijffoutOorzaak(diensten.laatsteFout(), mapVan(journaalpad));
        return afloop;
    }
    afloop.opgeruimd = ruimOp(diensten, journaalpad);
    if (!afloop.opgeruimd)
        afloop.foutTekst = SchrijffoutOorzaak(diensten.laatsteFout(), mapVan(journaalpad));
    return afloop;
}

}
