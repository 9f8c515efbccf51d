#pragma once
// The MD5 message digest (RFC 1321), handed out as 32 lower-case hexadecimal digits.
// QCryptographicHash computes it; these functions add the rules of the stored digests.

#include <QByteArrayView>
#include <QCryptographicHash>
#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <cstdint>

namespace Nsmd5 {

// A digest in progress.
struct Context {
    QCryptographicHash hash{QCryptographicHash::Md5};
};

void Init(Context& context);
void Update(Context& context, const uint8_t* bytes, std::size_t aantal);
// Writes the 16 digest bytes; the context starts over, keeping nothing of the message.
void Final(std::array<uint8_t, 16>& digest, Context& context);

// Digest of the bytes up to the first zero byte; the zero and what follows are not
// hashed, as with the zero-terminated texts the stored digests were made from.
QString HexDigest(QByteArrayView bytes);

// Digest of a text in the system's 8-bit code page (Windows-1252), so that the
// result matches the digests stored in existing trees. Characters the code page
// cannot hold are hashed as '?'.
QString HexDigestOfText(QStringView tekst);

}
