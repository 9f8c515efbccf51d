/*
 * Converts between Qt strings and UTF bytes, each call complete in itself. Reading goes through
 * decodeer and writing through codeer, with the encoding as a parameter. Only vanUtf8Naar builds
 * its own decoder, to write straight into the caller's buffer.
 */
#include "platform/NsTekstcodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr auto Vlaggen = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

QString decodeer(QStringConverter::Encoding codering, QByteArrayView bytes, bool* geldig)
{
    QStringDecoder decoder(codering, Vlaggen);
    // decode returns a proxy; storing it in a QString runs the conversion, so hasError has an
    // answer only after this line.
    QString tekst = decoder.decode(bytes);
    if (geldig)
        *geldig = !decoder.hasError();
    return tekst;
}

QByteArray codeer(QStringConverter::Encoding codering, QStringView tekst, bool metBom)
{
    // The mark is added by hand: Qt's stateless UTF-8 encoder leaves it out.
    QStringEncoder encoder(codering, QStringConverter::Flag::Stateless);
    // Encoded as text, the mark follows the byte order: FF FE for UTF-16LE, FE FF for UTF-16BE.
    QByteArray bytes = metBom ? QByteArray(encoder.encode(u"\uFEFF")) : QByteArray();
    bytes += encoder.encode(tekst);
    return bytes;
}
}

namespace NsTekstcodec {

QString vanUtf8(QByteArrayView bytes, bool* geldig)
{
    return decodeer(QStringConverter::Utf8, bytes, geldig);
}

char16_t* vanUtf8Naar(QByteArrayView bytes, char16_t* uit)
{
    QStringDecoder decoder(QStringConverter::Utf8, Vlaggen);
    return reinterpret_cast<char16_t*>(decoder.appendToBuffer(reinterpret_cast<QChar*>(uit), bytes));
}

QByteArray naarUtf8(QStringView tekst, bool metBom)
{
    return codeer(QStringConverter::Utf8, tekst, metBom);
}

QString vanUtf16LE(QByteArrayView bytes)
{
    // Clearing the lowest bit rounds down to whole units: 5 bytes become 4.
    return decodeer(QStringConverter::Utf16LE, bytes.first(bytes.size() & ~qsizetype(1)), nullptr);
}

QString vanUtf16BE(QByteArrayView bytes)
{
    return decodeer(QStringConverter::Utf16BE, bytes.first(bytes.size() & ~qsizetype(1)), nullptr);
}

QByteArray naarUtf16LE(QStringView tekst, bool metBom)
{
    return codeer(QStringConverter::Utf16LE, tekst, metBom);
}

QByteArray naarUtf16BE(QStringView tekst, bool metBom)
{
    return codeer(QStringConverter::Utf16BE, tekst, metBom);
}

}
