#pragma once
// The fold-in of a list table written in place, crash-safe: only the records that changed
// since the file was last written go into the table file, at their places. The new bytes
// are first put down whole beside the table file ("<table file>.invoeging", through the
// crash-safe writer); only then is the table file brought to its new length, written and
// flushed, and the side file removed. A crash before the side file is in place leaves the
// old table file; after that, the next load (voltooi) writes the side file into the table
// file once more, which gives the new one: writing the same bytes twice does no harm.
//
// The side file is a journal of stretches (NsStukkenjournaal) marked "KSINVJR1", with no
// header bytes of its own.

#include "store/NsStukkenjournaal.h"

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

// Bewaard: the table file is the new one; Ongewijzigd: the old one, no side file left;
// Onderbroken: failed after the side file was in place, voltooi completes it.
using Uitslag = NsStukkenjournaal::Uitslag;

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
