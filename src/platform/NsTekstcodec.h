#pragma once
// UTF-8 and UTF-16 through Qt's converters, without the converters' own handling of a
// byte-order mark: a mark is written only when asked, and one at the start of the bytes
// arrives as U+FEFF, so that callers see exactly what the bytes hold.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace NsTekstcodec {

// Invalid sequences become U+FFFD; *geldig (when given) says whether there were none.
QString vanUtf8(QByteArrayView bytes, bool* geldig = nullptr);
// The same into uit, which has room for bytes.size() characters; the end of what it wrote.
char16_t* vanUtf8Naar(QByteArrayView bytes, char16_t* uit);
QByteArray naarUtf8(QStringView tekst, bool metBom = false);

// A single byte left over at the end is dropped.
QString vanUtf16LE(QByteArrayView bytes);
QString vanUtf16BE(QByteArrayView bytes);
QByteArray naarUtf16LE(QStringView tekst, bool metBom = false);
QByteArray naarUtf16BE(QStringView tekst, bool metBom = false);

}
