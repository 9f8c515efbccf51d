#include "util/Nsmd5.h"

#include "platform/NsWindows1252.h"

#include <cstring>

namespace {

constexpr std::array<uint32_t, 64> sinusConstanten{
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Shift amounts per round, four per round repeated over its sixteen steps.
constexpr std::array<std::array<int, 4>, 4> schuiven{{
    {7, 12, 17, 22},
    {5, 9, 14, 20},
    {4, 11, 16, 23},
    {6, 10, 15, 21},
}};

constexpr uint32_t roteerLinks(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

void verwerkBlok(std::array<uint32_t, 4>& state, const uint8_t* blok)
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) {
        x[i] = uint32_t(blok[4 * i]) | (uint32_t(blok[4 * i + 1]) << 8) | (uint32_t(blok[4 * i + 2]) << 16)
               | (uint32_t(blok[4 * i + 3]) << 24);
    }

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int stap = 0; stap < 64; ++stap) {
        const int ronde = stap / 16;
        uint32_t f = 0;
        int woord = 0;
        switch (ronde) {
        case 0:
            f = (b & c) | (~b & d);
            woord = stap;
            break;
        case 1:
            f = (b & d) | (c & ~d);
            woord = (5 * stap + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            woord = (3 * stap + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            woord = (7 * stap) % 16;
            break;
        }
        const uint32_t nieuw = b + roteerLinks(a + f + sinusConstanten[stap] + x[woord], schuiven[ronde][stap % 4]);
        a = d;
        d = c;
        c = b;
        b = nieuw;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}

namespace Nsmd5 {

void Init(Context& context)
{
    context = Context{};
    context.state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
}

void Update(Context& context, const uint8_t* bytes, std::size_t aantal)
{
    if (aantal == 0)
        return;
    const uint64_t oudeBits = (uint64_t(context.count[1]) << 32) | context.count[0];
    std::size_t index = (oudeBits >> 3) & 0x3f;
    const uint64_t nieuweBits = oudeBits + uint64_t(aantal) * 8;  // wraps modulo 2^64 as RFC 1321 says
    context.count[0] = uint32_t(nieuweBits);
    context.count[1] = uint32_t(nieuweBits >> 32);

    std::size_t i = 0;
    const std::size_t ruimte = 64 - index;
    if (aantal >= ruimte) {
        std::memcpy(context.buffer.data() + index, bytes, ruimte);
        verwerkBlok(context.state, context.buffer.data());
        for (i = ruimte; i + 64 <= aantal; i += 64)
            verwerkBlok(context.state, bytes + i);
        index = 0;
    }
    std::memcpy(context.buffer.data() + index, bytes + i, aantal - i);
}

void Final(std::array<uint8_t, 16>& digest, Context& context)
{
    std::array<uint8_t, 8> lengte;
    for (int i = 0; i < 4; ++i) {
        lengte[i] = uint8_t(context.count[0] >> (8 * i));
        lengte[4 + i] = uint8_t(context.count[1] >> (8 * i));
    }

    std::array<uint8_t, 64> opvulling{};
    opvulling[0] = 0x80;
    const std::size_t index = (context.count[0] >> 3) & 0x3f;
    const std::size_t opvulLengte = index < 56 ? 56 - index : 120 - index;
    Update(context, opvulling.data(), opvulLengte);
    Update(context, lengte.data(), lengte.size());

    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = uint8_t(context.state[i] >> (8 * j));
    }
    context = Context{};
}

QString HexDigest(QByteArrayView bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes = bytes.first(nul);

    Context context;
    Init(context);
    Update(context, reinterpret_cast<const uint8_t*>(bytes.data()), std::size_t(bytes.size()));
    std::array<uint8_t, 16> digest;
    Final(digest, context);

    static constexpr char cijfers[] = "0123456789abcdef";
    QString tekst(32, Qt::Uninitialized);
    for (std::size_t i = 0; i < digest.size(); ++i) {
        tekst[qsizetype(2 * i)] = QLatin1Char(cijfers[digest[i] >> 4]);
        tekst[qsizetype(2 * i + 1)] = QLatin1Char(cijfers[digest[i] & 0x0f]);
    }
    return tekst;
}

QString HexDigestOfText(QStringView tekst)
{
    return HexDigest(NsWindows1252::vanUtf16(tekst));
}

}
