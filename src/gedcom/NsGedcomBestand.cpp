/*
 * Reads a GEDCOM file into text and tells whether it can be imported, with the messages for when
 * it cannot. LeesTekst looks for UTF-16 without a mark itself and leaves everything else to
 * LeesTekstbestand. NietTeImporterenMelding judges the path by trying to open it, while
 * IsGedcomTekst judges text that has already been read.
 */
#include "gedcom/NsGedcomBestand.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/NsTekstcodec.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Vertaal.h"

#include <QByteArray>
#include <QScopeGuard>

#include <cerrno>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The byte order of UTF-16 without a mark, when the first two characters are ASCII.
std::optional<TekstCodering> utf16ZonderBom(const char* kop)
{
    // "0 " is 30 00 20 00 in little endian and 00 30 00 20 in big endian. A file that opens with
    // the mark FF FE or FE FF fits neither pattern, as its first two bytes are both non-zero.
    if (kop[0] != 0 && kop[1] == 0 && kop[2] != 0 && kop[3] == 0)
        return TekstCodering::Utf16LittleEndian;
    if (kop[0] == 0 && kop[1] != 0 && kop[2] == 0 && kop[3] != 0)
        return TekstCodering::Utf16BigEndian;
    return std::nullopt;
}

}

namespace NsGedcomBestand {

QString LeesTekst(const QString& pad, uint32_t& lengte, TekstCodering& codering)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const int handle = diensten.open(pad, Openmodus::LezenDeelLezen);
    // A failed open is not reported here: control falls through to LeesTekstbestand with the same
    // path.
    if (handle >= 0) {
        // Closes the handle on return and on a throw, and also before LeesTekstbestand is reached
        // below.
        const auto sluit = qScopeGuard([&] { diensten.sluit(handle); });
        char kop[4];
        const std::optional<uint64_t> grootte = diensten.grootte(pad);
        const std::optional<TekstCodering> utf16 = diensten.lees(handle, kop, 4) == 4 ? utf16ZonderBom(kop)
                                                                                       : std::nullopt;
        // Files too large, and every other encoding, are the text-file reader's.
        if (utf16 && grootte && *grootte <= MaximaleTekstbestandsgrootte) {
            QByteArray bytes(qsizetype(*grootte), Qt::Uninitialized);
            // Reading the first four bytes moved the position, so it goes back to 0. A short read
            // must throw, because the rest of the buffer was never initialised.
            if (!diensten.zoekPositie(handle, 0) || diensten.lees(handle, bytes.data(), bytes.size()) != bytes.size())
                throw std::runtime_error((u"Fout tijdens inlezen bestand "_s + pad).toStdString());
            QString tekst = *utf16 == TekstCodering::Utf16LittleEndian ? NsTekstcodec::vanUtf16LE(bytes)
                                                                     : NsTekstcodec::vanUtf16BE(bytes);
            // One code unit replaces one, so the length stays the same. lengte counts these code
            // units, not the bytes of the file.
            tekst.replace(QChar(0xFEFF), QChar(0x2060));
            codering = *utf16;
            lengte = uint32_t(tekst.size());
            return tekst;
        }
    }
    return LeesTekstbestand(pad, lengte, codering);
}

bool IsGedcomTekst(const QString& tekst)
{
    // A header is short; what follows it is the records' and may hold anything.
    const QStringView begin = QStringView(tekst).left(4096);
    for (const QChar teken : begin)
        if (teken.unicode() < 0x20 && teken != u'\t' && teken != u'\r' && teken != u'\n')
            return false;
    qsizetype positie = 0;
    while (positie < begin.size()) {
        qsizetype einde = positie;
        while (einde < begin.size() && begin[einde] != u'\r' && begin[einde] != u'\n')
            ++einde;
        QStringView regel = begin.mid(positie, einde - positie).trimmed();
        // A byte-order mark, kept or made a word joiner, may stand before the first line.
        while (!regel.isEmpty() && (regel.front() == QChar(0xFEFF) || regel.front() == QChar(0x2060)))
            regel = regel.mid(1).trimmed();
        if (!regel.isEmpty()) {
            const auto delen = regel.split(u' ', Qt::SkipEmptyParts);
            return delen.size() >= 2 && delen[0] == u"0" && delen[1].compare(u"HEAD", Qt::CaseInsensitive) == 0;
        }
        // Steps over one line-end character. With CR LF the LF then yields an empty line, which is
        // skipped like any other.
        positie = einde + 1;
    }
    // Reached when the text is empty or its first 4096 code units hold only blank lines.
    return false;
}

QString GeenGedcomMelding(const QString& pad)
{
    return Vertaal(u"Het bestand "_s) + pad
           + Vertaal(u" is geen GEDCOM-bestand: het begint niet met de regel \"0 HEAD\". Er is niets ingelezen."_s);
}

QString NietTeImporterenMelding(const QString& pad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // Three outcomes: no value means the look itself failed, false means there is no such file,
    // true means it can be tried. An empty path counts as false without a look.
    const std::optional<bool> isBestand = pad.isEmpty() ? std::optional<bool>(false) : diensten.isBestandZeker(pad);
    int fout = ENOENT;
    if (!isBestand) {
        // Fetched directly after the failed call, before another call to the service can replace
        // it.
        fout = diensten.laatsteFout();
    } else if (*isBestand) {
        const int handle = diensten.open(pad, Openmodus::LezenDeelLezen);
        if (handle >= 0) {
            diensten.sluit(handle);
            return {};
        }
        fout = diensten.laatsteFout();
    }
    if (fout == ENOENT || fout == ENOTDIR)
        return Vertaal(QStringLiteral("Het GEDCOM-bestand ")) + pad
               + Vertaal(QStringLiteral(" is niet gevonden of kan niet gelezen worden."));
    return BestandNietTeOpenenMelding(pad, QString(), QString(), fout);
}

}
