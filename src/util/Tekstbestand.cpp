#include "util/Tekstbestand.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/NsTekstcodec.h"
#include "platform/NsWindows1252.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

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

QString LeesAchtbitsTekst(QByteArrayView bytes, uint32_t codepagina)
{
    return codepagina == CodepaginaUtf8 ? NsTekstcodec::vanUtf8(bytes) : NsWindows1252::naarUtf16(bytes);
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

TekstCodering BepaalTekstcodering(const QString& pad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const Handle handle(diensten, diensten.open(pad, Openmodus::LezenNietDelen));
    if (handle.waarde() < 0)
        return TekstCodering::Onleesbaar;
    char kop[4];
    if (diensten.lees(handle.waarde(), kop, 4) != 4)
        return TekstCodering::Ansi;
    if (!diensten.zoekPositie(handle.waarde(), 0))
        leesfout(pad);
    const QByteArrayView begin(kop, 4);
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
    return IsGeldigUtf8(pad, handle.waarde()) ? TekstCodering::Utf8ZonderBom : TekstCodering::Ansi;
}

QString LeesTekstbestand(const QString& pad, uint32_t& lengte, TekstCodering& codering)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (!diensten.bestaat(pad) || diensten.isMap(pad))
        return {};
    codering = BepaalTekstcodering(pad);
    int64_t begin = 0;
    switch (codering) {
    case TekstCodering::Onleesbaar:
        return {};
    case TekstCodering::Utf32BigEndian:
    case TekstCodering::Utf32LittleEndian:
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

    const Handle handle(diensten, diensten.open(pad, Openmodus::LezenDeelLezen));
    if (handle.waarde() < 0) {
        codering = TekstCodering::Onleesbaar;
        return {};
    }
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
    if (!diensten.zoekPositie(handle.waarde(), begin)
        || diensten.lees(handle.waarde(), bytes.data(), bytes.size()) != bytes.size())
        leesfout(pad);

    QString tekst;
    if (codering == TekstCodering::Utf16LittleEndian || codering == TekstCodering::Utf16BigEndian)
        tekst = alsUtf16(bytes, codering == TekstCodering::Utf16BigEndian);
    else
        tekst = LeesAchtbitsTekst(bytes, codering == TekstCodering::Ansi ? CodepaginaAnsi : CodepaginaUtf8);
    if (tekst.isEmpty())
        return {};
    tekst.replace(QChar(0xFEFF), QChar(0x2060));
    lengte = static_cast<uint32_t>(tekst.size());
    return tekst;
}
