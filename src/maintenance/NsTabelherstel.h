#pragma once
// The clean-up of one data table with its key index: the live slots are read, packed into
// a new file with their new slot numbers and the deletion count 0, and the index is built
// anew from them. The new table file and index are written complete beside the old ones and
// put in place together (ClsBewaarreeks); until both are in place neither old file is
// touched, and on any failure both tables are read again from what lies on disk, so memory
// never disagrees with the files and no emptied index is ever saved.
//
// A table is packed when its header counts deletions, a slot is not live, the file does not
// end on a whole slot, or a record carries a slot number that is not its own; the index is
// written when it differs from the one the live records give. A second run changes nothing.

#include "platform/ClsBestandsdiensten.h"
#include "store/ClsBestandMetDatarecords.h"
#include "store/ClsBestandMetIndexrecords.h"
#include "store/ClsTabelFout.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

namespace NsTabelherstel {

struct Pakuitslag {
    bool gepakt = false;          // a new table file is in place
    bool indexGeschreven = false; // a new index file is in place
    uint32_t levend = 0;          // live records kept
    uint32_t weg = 0;             // slots dropped (deleted or unreadable)
};

// What the pack reports: a stop test per slot and the slot reached.
struct Pakvoortgang {
    std::function<bool()> stoppen;
    std::function<void(uint32_t positie, uint32_t maximum)> stap;
};

// Soort gives Record, Indexrecord, Vergelijk, indexrecord(record, slot) and
// zetRecordnummer(record, slot), as the data stores do.
template <class Soort>
Pakuitslag PakMetIndex(ClsBestandMetDatarecords<typename Soort::Record>& data,
                       ClsBestandMetIndexrecords<typename Soort::Indexrecord, typename Soort::Vergelijk>& index,
                       const QString& logwoord, const Pakvoortgang& voortgang)
{
    using Record = typename Soort::Record;
    using Indexrecord = typename Soort::Indexrecord;
    using Tabel = ClsBestandMetDatarecords<Record>;
    constexpr uint32_t L = Tabel::Recordbytes + 4;
    ClsLog& log = ClsLog::Instantie();
    const QString alias = data.alias();

    const uint32_t n = data.aantal();
    const uint32_t koptelling = data.aantalVerwijderingen();
    // A size that cannot be read raises with its cause: no whole table is taken for a damaged one.
    const uint64_t grootte = ClsBestandbasis::grootteVan(data.bestandsnaam(), alias);
    const bool heel = grootte == ClsDatarecordbestand::HeaderLengte + uint64_t(n) * L;

    Pakuitslag uitslag;
    std::vector<Record> levend;
    std::vector<Indexrecord> indexrecords;
    try {
        levend.reserve(n);
        indexrecords.reserve(n);
    } catch (const std::bad_alloc&) {
        ClsTabelFout::gooi(QStringLiteral("Bestandsherstel ") + logwoord + QStringLiteral(": onvoldoende geheugen voor index."),
                           ClsTabelFout::GeenBestandsfout);
    }
    bool eigenNummerFout = false;
    for (uint32_t i = 0; i < n; ++i) {
        if (voortgang.stoppen && voortgang.stoppen())
            ClsTabelFout::gooi(QStringLiteral("Bestandsherstel is onderbroken: ") + alias, ClsTabelFout::GeenBestandsfout);
        Record r{};
        if (data.leesRecord(r, i) != ClsDatarecordbestand::RecordLevend) {
            ++uitslag.weg;
            continue;
        }
        const uint32_t nieuw = uint32_t(levend.size());
        Record kopie = r;
        Soort::zetRecordnummer(kopie, nieuw);
        if (std::memcmp(&kopie, &r, sizeof(Record)) != 0)
            eigenNummerFout = true;
        indexrecords.push_back(Soort::indexrecord(kopie, nieuw));
        levend.push_back(kopie);
        if (voortgang.stap)
            voortgang.stap(i + 1, n);
    }
    uitslag.levend = uint32_t(levend.size());

    std::stable_sort(indexrecords.begin(), indexrecords.end(),
                     typename ClsBestandMetIndexrecords<Indexrecord, typename Soort::Vergelijk>::Sorteervolgorde());
    const std::vector<Indexrecord> oudeIndex = index.records();
    const bool indexGelijk = oudeIndex.size() == indexrecords.size() &&
        (indexrecords.empty() || std::memcmp(oudeIndex.data(), indexrecords.data(), indexrecords.size() * sizeof(Indexrecord)) == 0);
    const bool pakken = koptelling != 0 || uitslag.weg != 0 || !heel || eigenNummerFout;
    const QString regel = QStringLiteral("Bestandsherstel ") + alias + QLatin1Char(' ') + QString::number(koptelling) + QStringLiteral(" verwijderde records van de ") +
                          QString::number(n);
    if (!pakken && indexGelijk) {
        log.Schrijf(regel + QStringLiteral(": geen bestandsherstel nodig"));
        return uitslag;
    }
    log.Schrijf(regel + QStringLiteral(": bestandsherstel nodig"));
    if (!heel)
        log.Schrijf(QStringLiteral("Bestandsherstel ") + logwoord + QStringLiteral(": bestand eindigt niet op een hele record (") + QString::number(grootte) +
                    QStringLiteral(" bytes)"));

    QByteArray beeld;
    if (pakken) {
        log.Schrijf(QStringLiteral("Bestandsherstel ") + logwoord + QStringLiteral(": pack bestand."));
        beeld = QByteArray(qsizetype(ClsDatarecordbestand::HeaderLengte + uint64_t(levend.size()) * L), '\0');
        uint8_t* p = reinterpret_cast<uint8_t*>(beeld.data()) + ClsDatarecordbestand::HeaderLengte;
        for (const Record& r : levend) {
            NsRecordbytes::naarBytes(r, p + 4);
            p += L;
        }
    }
    log.Schrijf(QStringLiteral("Bestandsherstel ") + logwoord + QStringLiteral(": maak index."));
    // The journal goes into the index file first, so that the file alone is the old index.
    index.voegJournaalIn();
    const std::vector<Indexrecord> nieuweIndex = indexrecords;
    bool geplaatst = false;
    QString fout;
    int foutnummer = 0;   // of the file call that failed, taken where it failed
    try {
        ClsBewaarreeks reeks;
        if (pakken)
            data.vervangInhoud(beeld);
        index.vervangAlles(std::move(indexrecords));
        log.Schrijf(QStringLiteral("Bestandsherstel ") + logwoord + QStringLiteral(": schrijf index."));
        geplaatst = reeks.zetInPlaats();
        if (!geplaatst) {
            fout = reeks.foutTekst();
            foutnummer = reeks.fout();
        }
    } catch (const ClsTabelFout& f) {
        fout = QString::fromUtf8(f.what());
        foutnummer = f.fout();
    }
    if (!geplaatst) {
        // One file may have reached its place and the other not: the index is written again
        // to match the table file that lies on disk.
        data.herlees();
        QByteArray opSchijf;
        const bool dataNieuw = !pakken || (Bestandsdiensten().leesAlles(data.bestandsnaam(), opSchijf) && opSchijf == beeld);
        try {
            index.vervangAlles(dataNieuw ? nieuweIndex : oudeIndex);
        } catch (const ClsTabelFout&) {
            index.sluit();
            index.leesBestand();
            log.Corrupt(alias + QStringLiteral(": index niet in overeenstemming met het bestand geschreven"));
        }
        ClsTabelFout::gooi(QStringLiteral("Bestandsherstel ") + logwoord + QStringLiteral(": ") + fout, foutnummer);
    }
    if (pakken)
        data.herlees();
    uitslag.gepakt = pakken;
    uitslag.indexGeschreven = true;
    log.Debug(alias + QStringLiteral(": end packing. Deleted ") + QString::number(uitslag.weg));
    return uitslag;
}

} // namespace NsTabelherstel
