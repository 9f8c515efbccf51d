#include "util/Tekstbestand.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/NsGeheugen.h"
#include "platform/NsTekstcodec.h"
#include "platform/NsWindows1252.h"
#include "util/NsParallel.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::array<uint8_t, 256> maakKlassen()
{
    std::array<uint8_t, 256> k{};
    for (int b = 0; b < 256; ++b) {
        k[b] = b <= 0x7F ? 0 : b <= 0x8F ? 1 : b <= 0x9F ? 9 : b <= 0xBF ? 7 : b <= 0xC1 ? 8
            : b <= 0xDF ? 2 : b == 0xE0 ? 10 : b == 0xED ? 4 : b <= 0xEF ? 3 : b == 0xF0 ? 11
            : b <= 0xF3 ? 6 : b == 0xF4 ? 5 : 8;
    }
    return k;
}

constexpr std::array<uint8_t, 256> Byteklasse = maakKlassen();

constexpr uint8_t Overgang[9][12] = {
    {0, 1, 2, 3, 5, 8, 7, 1, 1, 1, 4, 6},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 0, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1},
    {1, 2, 1, 1, 1, 1, 1, 2, 1, 2, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1},
    {1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 3, 1, 3, 1, 1},
    {1, 3, 1, 1, 1, 1, 1, 3, 1, 3, 1, 1},
    {1, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
};

constexpr int Afgewezen = 1;

// The UTF-8 test reads in pieces of this size, so that a large file needs no large block.
constexpr int64_t Leesblok = 1 << 20;

[[noreturn]] void fout(const QString& tekst)
{
    throw std::runtime_error(tekst.toStdString());
}

[[noreturn]] void leesfout(const QString& pad)
{
    fout(QStringLiteral("Fout tijdens inlezen bestand ") + pad);
}

class Handle {
public:
    Handle(ClsBestandsdiensten& diensten, int handle) : m_diensten(diensten), m_handle(handle) {}
    ~Handle()
    {
        if (m_handle >= 0)
            m_diensten.sluit(m_handle);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    int waarde() const { return m_handle; }

private:
    ClsBestandsdiensten& m_diensten;
    int m_handle;
};

QString alsUtf16(QByteArrayView bytes, bool grootEndian)
{
    const qsizetype aantal = bytes.size() / 2;
    QString tekst(aantal, Qt::Uninitialized);
    char16_t* uit = reinterpret_cast<char16_t*>(tekst.data());
    for (qsizetype i = 0; i < aantal; ++i) {
        const char16_t eenheid = qFromLittleEndian<char16_t>(bytes.data() + 2 * i);
        uit[i] = grootEndian ? WisselBytes16(eenheid) : eenheid;
    }
    return tekst;
}

// Files of more than two of these are tested and decoded as UTF-8 in parts side by side.
constexpr qsizetype Utf8Deelgrootte = qsizetype(1) << 22;

bool isVervolgbyte(char b)
{
    return (static_cast<uint8_t>(b) & 0xC0) == 0x80;
}

// A part of the bytes that begins where a character begins (the first part: at the start),
// so that the automaton and the decoder can run over it on their own: the state the
// automaton reached from 0, and the UTF-16 characters it decodes to when it is valid.
struct Utf8Deel {
    qsizetype begin = 0;
    qsizetype einde = 0;
    int toestand = 0;
    qsizetype tekens = 0;
};

std::vector<Utf8Deel> Utf8Delen(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    const qsizetype aantal = std::clamp<qsizetype>(n / Utf8Deelgrootte, 1, qsizetype(NsParallel::Werkers()));
    std::vector<Utf8Deel> delen(static_cast<size_t>(aantal));
    for (qsizetype i = 1; i < aantal; ++i) {
        qsizetype grens = std::max(delen[size_t(i - 1)].begin, n * i / aantal);
        while (grens < n && isVervolgbyte(bytes[grens]))
            ++grens;
        delen[size_t(i)].begin = grens;
        delen[size_t(i - 1)].einde = grens;
    }
    delen.back().einde = n;
    NsParallel::VoorDelen(delen.size(), [&](size_t van, size_t tot) {
        for (size_t k = van; k < tot; ++k) {
            Utf8Deel& deel = delen[k];
            const QByteArrayView stuk = bytes.sliced(deel.begin, deel.einde - deel.begin);
            Utf8Automaat(deel.toestand, stuk);
            qsizetype tekens = 0;
            for (const char b : stuk)
                tekens += qsizetype(!isVervolgbyte(b)) + qsizetype(static_cast<uint8_t>(b) >= 0xF0);
            deel.tekens = tekens;
        }
    }, 1);
    return delen;
}

// The state the automaton reaches over all parts in a row: a part after one that ended
// inside a sequence begins with a byte that no sequence continues with.
int Utf8Toestand(const std::vector<Utf8Deel>& delen)
{
    int toestand = 0;
    for (const Utf8Deel& deel : delen) {
        if (deel.begin == deel.einde)
            continue;
        if (toestand != 0)
            return Afgewezen;
        toestand = deel.toestand;
    }
    return toestand;
}

// A part is decoded in steps of about this many bytes, each step's bytes given back once
// decoded, so that the bytes and the text they become are not held whole side by side.
constexpr qsizetype Utf8Stap = qsizetype(1) << 20;

// Valid UTF-8 that ends between characters, decoded part by part side by side; every
// U+FEFF made U+2060. A null text when a part decoded to another length than counted.
// The bytes go back to the system as they are decoded: they read as zeros afterwards.
QString Utf8Naast(QByteArray& bytes, const std::vector<Utf8Deel>& delen)
{
    std::vector<qsizetype> plaats(delen.size() + 1, 0);
    for (size_t k = 0; k < delen.size(); ++k)
        plaats[k + 1] = plaats[k] + delen[k].tekens;
    QString tekst(plaats.back(), Qt::Uninitialized);
    char16_t* const uit = reinterpret_cast<char16_t*>(tekst.data());
    char* const ruw = bytes.data();
    std::atomic<bool> afwijkend = false;
    NsParallel::VoorDelen(delen.size(), [&](size_t van, size_t tot) {
        for (size_t k = van; k < tot; ++k) {
            const Utf8Deel& deel = delen[k];
            char16_t* const begin = uit + plaats[k];
            char16_t* einde = begin;
            // Every step begins and ends where a character begins, as the part does.
            for (qsizetype stap = deel.begin; stap < deel.einde;) {
                qsizetype stapEinde = std::min(deel.einde, stap + Utf8Stap);
                while (stapEinde < deel.einde && isVervolgbyte(ruw[stapEinde]))
                    ++stapEinde;
                einde = NsTekstcodec::vanUtf8Naar(QByteArrayView(ruw + stap, stapEinde - stap), einde);
                NsGeheugen::GeefTerug(ruw + stap, size_t(stapEinde - stap));
                stap = stapEinde;
            }
            if (einde - begin != deel.tekens)
                afwijkend = true;
            std::replace(begin, einde, u'\uFEFF', u'\u2060');
        }
    }, 1);
    return afwijkend ? QString() : tekst;
}

}

int Utf8Automaat(int& toestand, QByteArrayView bytes)
{
    int s = toestand;
    for (qsizetype i = 0; i < bytes.size() && s != Afgewezen; ++i)
        s = Overgang[s][Byteklasse[static_cast<uint8_t>(bytes[i])]];
    toestand = s;
    return s;
}

bool IsGeldigUtf8(const QString& pad, int handle)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const std::optional<uint64_t> grootte = diensten.grootte(pad);
    if (!grootte)
        leesfout(pad);
    QByteArray blok;
    int toestand = 0;
    for (uint64_t rest = *grootte; rest > 0 && toestand != Afgewezen;) {
        const int64_t aantal = static_cast<int64_t>(std::min<uint64_t>(rest, Leesblok));
        blok.resize(aantal);
        if (diensten.lees(handle, blok.data(), aantal) != aantal)
            leesfout(pad);
        Utf8Automaat(toestand, blok);
        rest -= static_cast<uint64_t>(aantal);
    }
    return toestand != Afgewezen;
}

namespace {

// The encoding the first four bytes of a file show by a mark; none when they show none.
std::optional<TekstCodering> CoderingVanMarkering(QByteArrayView begin)
{
    if (begin.startsWith("\xEF\xBB\xBF"))
        return TekstCodering::Utf8MetBom;
    if (begin == QByteArrayView("\xFF\xFE\x00\x00", 4))
        return TekstCodering::Utf32LittleEndian;
    if (begin == QByteArrayView("\x00\x00\xFE\xFF", 4))
        return TekstCodering::Utf32BigEndian;
    if (begin.startsWith("\xFF\xFE"))
        return TekstCodering::Utf16LittleEndian;
    if (begin.startsWith("\xFE\xFF"))
        return TekstCodering::Utf16BigEndian;
    return std::nullopt;
}

}

TekstCodering BepaalTekstcodering(const QString& pad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // Others may read meanwhile: two reports, two program windows or two threads of one run
    // read the same template or library at once, and an open that excluded them made one of
    // them find no text.
    const Handle handle(diensten, diensten.open(pad, Openmodus::LezenDeelLezen));
    if (handle.waarde() < 0)
        return TekstCodering::Onleesbaar;
    char kop[4];
    if (diensten.lees(handle.waarde(), kop, 4) != 4)
        return TekstCodering::Ansi;
    if (!diensten.zoekPositie(handle.waarde(), 0))
        leesfout(pad);
    if (const std::optional<TekstCodering> markering = CoderingVanMarkering(QByteArrayView(kop, 4)))
        return *markering;
    return IsGeldigUtf8(pad, handle.waarde()) ? TekstCodering::Utf8ZonderBom : TekstCodering::Ansi;
}

QString LeesTekstbestand(const QString& pad, uint32_t& lengte, TekstCodering& codering)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (!diensten.bestaat(pad) || diensten.isMap(pad))
        return {};
    // One open, shared with other readers as BepaalTekstcodering's, for the mark, the UTF-8
    // test and the text: a file without a mark is read once and tested in memory.
    const Handle handle(diensten, diensten.open(pad, Openmodus::LezenDeelLezen));
    if (handle.waarde() < 0) {
        codering = TekstCodering::Onleesbaar;
        return {};
    }
    char kop[4];
    std::optional<TekstCodering> markering = TekstCodering::Ansi;
    if (diensten.lees(handle.waarde(), kop, 4) == 4)
        markering = CoderingVanMarkering(QByteArrayView(kop, 4));
    int64_t begin = 0;
    switch (markering.value_or(TekstCodering::Utf8ZonderBom)) {
    case TekstCodering::Onleesbaar:
        return {};
    case TekstCodering::Utf32BigEndian:
    case TekstCodering::Utf32LittleEndian:
        codering = *markering;
        fout(QStringLiteral("Kestrum kan geen UTF32-bestanden lezen"));
    case TekstCodering::Utf8MetBom:
        begin = 3;
        break;
    case TekstCodering::Utf16BigEndian:
    case TekstCodering::Utf16LittleEndian:
        begin = 2;
        break;
    case TekstCodering::Ansi:
    case TekstCodering::Utf8ZonderBom:
        break;
    }
    if (markering)
        codering = *markering;

    lengte = 0;
    const std::optional<uint64_t> grootte = diensten.grootte(pad);
    if (!grootte)
        leesfout(pad);
    const uint64_t aantal = *grootte > static_cast<uint64_t>(begin) ? *grootte - begin : 0;
    if (aantal > MaximaleTekstbestandsgrootte)
        fout(QStringLiteral("Bestand ") + pad + QStringLiteral(" is te groot om in te kunnen lezen."));
    if (aantal == 0)
        return {};
    QByteArray bytes(static_cast<qsizetype>(aantal), Qt::Uninitialized);
    const auto leesBytes = [&] {
        if (!diensten.zoekPositie(handle.waarde(), begin)
            || diensten.lees(handle.waarde(), bytes.data(), bytes.size()) != bytes.size())
            leesfout(pad);
    };
    leesBytes();

    std::vector<Utf8Deel> utf8;
    if (!markering || *markering == TekstCodering::Utf8MetBom) {
        utf8 = Utf8Delen(bytes);
        if (!markering)
            codering = Utf8Toestand(utf8) == Afgewezen ? TekstCodering::Ansi : TekstCodering::Utf8ZonderBom;
    }
    QString tekst;
    // The decoding side by side makes the word joiners itself.
    bool verbindersGemaakt = false;
    if (codering == TekstCodering::Utf16LittleEndian || codering == TekstCodering::Utf16BigEndian) {
        tekst = alsUtf16(bytes, codering == TekstCodering::Utf16BigEndian);
    } else if (codering == TekstCodering::Ansi) {
        tekst = NsWindows1252::naarUtf16(bytes);
    } else {
        if (Utf8Toestand(utf8) == 0) {
            tekst = Utf8Naast(bytes, utf8);
            verbindersGemaakt = !tekst.isNull();
            // The decoding gave the bytes back: the decoder below reads them again.
            if (!verbindersGemaakt)
                leesBytes();
        }
        if (!verbindersGemaakt)
            tekst = NsTekstcodec::vanUtf8(bytes);
    }
    bytes = QByteArray();
    if (tekst.isEmpty())
        return {};
    if (!verbindersGemaakt)
        tekst.replace(QChar(0xFEFF), QChar(0x2060));
    lengte = static_cast<uint32_t>(tekst.size());
    return tekst;
}
