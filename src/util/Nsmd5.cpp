/*
 * Wraps Qt's MD5 in two routes: a Context fed piece by piece, and one-call functions that return
 * hexadecimal text. Only the one-call route stops at a zero byte; Update hashes every byte it is
 * given.
 */
#include "util/Nsmd5.h"

#include "platform/NsWindows1252.h"

#include <cstring>

namespace Nsmd5 {

void Init(Context& context)
{
    context.hash.reset();
}

void Update(Context& context, const uint8_t* bytes, std::size_t aantal)
{
    context.hash.addData(QByteArrayView(reinterpret_cast<const char*>(bytes), qsizetype(aantal)));
}

void Final(std::array<uint8_t, 16>& digest, Context& context)
{
    const QByteArray uitkomst = context.hash.result();
    std::memcpy(digest.data(), uitkomst.constData(), digest.size());
    // Lets the same context take a new message without another Init.
    context.hash.reset();
}

QString HexDigest(QByteArrayView bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes = bytes.first(nul);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString HexDigestOfText(QStringView tekst)
{
    return HexDigest(NsWindows1252::vanUtf16(tekst));
}

}
