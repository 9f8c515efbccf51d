#pragma once
// The fold-in of a list table written in place, crash-safe: only the records that changed
// since the file was last written go into the table file, at their places. The new bytes
// are first put down whole beside the table file ("<table file>.invoeging", through the
// crash-safe writer); only then is the table file brought to its new length, written and
// flushed, and the side file removed. A crash before the side file is in place leaves the
// old table file; after that, the next load (voltooi) writes the side file into the table
// file once more, which gives the new one: writing the same bytes twice does no harm.
//
// Layout, little endian: "KSINVJR1", u64 length of the table file before and after, u32
// number of stretches; per stretch u64 position, u32 length and its bytes; at the end a u32
// fingerprint of everything before it. A side file is applied only to a table file whose
// length is one of the two it names, and only when it is whole.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct ClsInvoegstuk {
    uint64_t positie = 0;
    QByteArray bytes;
};

namespace NsInvoegjournaal {

enum class Uitslag {
    Bewaard,       // the table file is the new one, on disk
    Ongewijzigd,   // failed; the table file is the old one and no side file is left
    Onderbroken,   // failed after the side file was in place; voltooi completes it
};

QString pad(const QString& tabelbestand);

// Writes the stretches into the table file as above; foutTekst says what failed.
Uitslag schrijf(const QString& tabelbestand, uint64_t oudeLengte, uint64_t nieuweLengte,
                const std::vector<ClsInvoegstuk>& stukken, QString& foutTekst);

// Completes a fold-in that a crash or a failure interrupted: applies a side file left beside
// the table file and removes it. True when there was none, when it belonged to another
// state of the file (removed), or when the table file now holds it; false (logged) when it
// belongs to the file and could not be applied.
bool voltooi(const QString& tabelbestand, const QString& alias);

// The file's time of last change as the folder lists it; nullopt when it is not there.
std::optional<QDateTime> tijdVan(const QString& pad);

}
