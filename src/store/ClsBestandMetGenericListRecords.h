#pragma once
// A table that keeps every record in memory, in two views: a list in the order of a
// comparator (the order in which the file is written) and a map from id to record. The
// file is the records back to back, nothing else; it is read whole when the tree opens and
// written whole, crash-safe, at every save. A table with number 0 has no file at all.
//
// The table owns its records. Lookups hand out copies; a reader that wants to walk the
// list uses records() or voorElk(). Reads take the table's lock shared, changes
// exclusively. A comparator is a less-than over two records; the caller passes the one
// the list is in.
//
// The generic-list tables observe no write guard: their callers decide whether a write
// may happen.
//
// In direct mode a change of a large table goes to its journal (ClsIndexjournaal), as the
// record's new bytes or its removal by id, instead of a rewrite of the file; a save folds
// the journal in, and loading the file plays it back before the list is put in order.
//
// The fold-in writes only the records that changed, in place (ClsInvoegjournaal): a changed
// record at its place in the file, a new one in the place of a removed one or at the end, and
// the last record of the file into the place of a removed one that nothing took. So the
// file's order is the list's order of the last whole write with those changes; every load
// puts the list in order. The table keeps, for every place in the file, the id of the record
// there and its fingerprint; the journal's fingerprint of the file is their sum, so that a
// write in place changes it by what it wrote.

#include "platform/ClsBestandsdiensten.h"
#include "platform/NsReeksvastlegging.h"
#include "store/ClsBestandbasis.h"
#include "store/NsVolgendId.h"
#include "store/ClsBlokrij.h"
#include "store/ClsIdKaart.h"
#include "store/ClsIndexjournaal.h"
#include "store/ClsInvoegjournaal.h"
#include "store/ClsSchrijvingslog.h"
#include "store/ClsTabelFout.h"
#include "store/NsOpslaggrenzen.h"
#include "store/NsRecordbytes.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"
#include "util/NsParallel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <unordered_set>
#include <vector>

template <class T>
class ClsBestandMetGenericListRecords : public ClsBestandbasis {
public:
    explicit ClsBestandMetGenericListRecords(const QString& alias = QString(), int32_t nummer = 0, int32_t modus = 0)
        : ClsBestandbasis(alias, nummer, modus)
    {
    }

    // The length of one record in the file (and in grootte()).
    static constexpr uint32_t recordLengte()
    {
        if constexpr (NsRecordbytes::Opslaanbaar<T>)
            return NsRecordbytes::lengte<T>();
        else
            return uint32_t(sizeof(T));
    }

    bool maakAan() override
    {
        if (nummer() == 0)
            return false;
        return this->maakLeegTabelbestand(bestandsnaam(), AttribuutAlleenLezen);
    }

    uint32_t grootte() override
    {
        LeesGrendel grendel(slot());
        return uint32_t(uint64_t(m_lijst.size()) * recordLengte());
    }

    void sluit() override {}

    // Writes every record in list order; true at once for a table without a file.
    // A failure raises "Fout bij schrijven bestand " + alias and leaves the old file whole.
    bool bewaar() override
    {
        if (nummer() == 0)
            return true;
        MutexGrendel grendel(slot());
        if constexpr (NsRecordbytes::Opslaanbaar<T>) {
            constexpr uint32_t L = NsRecordbytes::lengte<T>();
            // A fold-in in place that did not end is completed first: its side file must not
            // meet the file written now at a later load.
            if (!NsInvoegjournaal::voltooi(bestandsnaam(), alias())) {
                const int fout = Bestandsdiensten().laatsteFout();
                m_journaal.nietInStap();
                ClsTabelFout::gooi(QStringLiteral("Fout bij schrijven bestand ") + alias(), fout);
            }
            // Nothing changed since the file was read or written whole: it holds the table.
            if (gelijkAanBestand() && !m_journaal.heeftBestand()) {
                noteerGelijkAanBestand();
                return true;
            }
            const size_t aantal = m_lijst.size();
            Plekken plekken;
            plekken.ids.resize(aantal);
            plekken.afdrukken.resize(aantal);
            // Made and written a part at a time: the image of a large table whole beside its
            // records would cost as much memory again. Within a part side by side: every
            // record has its own place in it, and the sum is the same added in any order.
            constexpr size_t PerDeel = std::max<size_t>(1, Schrijfdeel / L);
            std::vector<uint8_t> deel(std::clamp<size_t>(aantal, 1, PerDeel) * L);
            std::atomic<uint32_t> som{0};
            const auto schrijfDelen = [&](ClsVeiligBestand& bestand) {
                // An empty table makes its one empty write too, as every whole write does.
                size_t eerste = 0;
                do {
                    const size_t n = std::min(PerDeel, aantal - eerste);
                    NsParallel::VoorDelen(n, [&](size_t van, size_t tot) {
                        uint32_t deelsom = 0;
                        for (size_t i = van; i < tot; ++i) {
                            uint8_t* doel = deel.data() + i * L;
                            const T& record = *m_lijst[eerste + i];
                            NsRecordbytes::naarBytes(record, doel);
                            deelsom += plekken.zetOp(eerste + i, NsRecordbytes::id(record), doel, L);
                        }
                        som.fetch_add(deelsom, std::memory_order_relaxed);
                    }, size_t(1) << 12);
                    if (!bestand.schrijf(deel.data(), int64_t(n * L)))
                        return false;
                    eerste += n;
                } while (eerste < aantal);
                return true;
            };
            try {
                bewaarVeiligInDelen(schrijfDelen, AttribuutAlleenLezen);
            } catch (const ClsTabelFout&) {
                m_journaal.nietInStap();
                m_plekkenBekend = false;
                throw;
            }
            plekken.som = som.load(std::memory_order_relaxed);
            if (!m_dubbeleIds)
                plekken.vulPlaatsen();
            m_plekken = std::move(plekken);
            m_plekkenBekend = !m_dubbeleIds;
            m_aangeraakt.clear();
            m_bestandWijkt = false;
            noteerHeelGeschreven();
            m_journaal.naSchrijven(uint64_t(aantal) * L, m_plekken.som);
            noteerGelijkAanBestand();
            // The database clears the flag once the whole tree is saved.
            zetDirtyDirect(true);
            return true;
        } else {
            ClsTabelFout::gooi(QStringLiteral("Fout bij schrijven bestand ") + alias() + QStringLiteral(": de tabel heeft geen bestandsvorm"),
                               ClsTabelFout::GeenBestandsfout);
        }
    }

    bool bewaarWijzigingen() override
    {
        if (nummer() == 0)
            return true;
        if (modus() != 1)
            return bewaar();
        MutexGrendel grendel(slot());
        if (gelijkAanBestand() && !m_journaal.heeftBestand()) {
            noteerGelijkAanBestand();
            return true;
        }
        if (m_journaal.neemtOp() && !m_journaal.heeftWachtende())
            return true;
        schrijfWijziging();
        return true;
    }

    void zetModus(int32_t modus) override { zetModusWaarde(modus); }

    // Stores the name and creates a missing file; a table with number 0 ignores the call.
    void open(const QString& naam) override
    {
        if (nummer() == 0)
            return;
        openMetZijbestanden(naam, false);
        m_journaal.open(naam, alias());
    }

    // Writes the changes since the last write as a change in direct mode does: to the
    // journal when it takes them, else the whole file. For a caller that made several
    // changes in memory mode to write them once. A failed write raises.
    void schrijfWijzigingen()
    {
        if (nummer() == 0)
            return;
        MutexGrendel grendel(slot());
        schrijfWijziging();
    }

    // Writes the journal into the file (a whole write, the journal removed), when there is
    // one. True when none is left; a failed write raises.
    bool voegJournaalIn() override
    {
        if (nummer() == 0)
            return true;
        MutexGrendel grendel(slot());
        // A file that ends in a record cut short is written as the table read it, so that
        // the tree file takes what the open said.
        if (!m_journaal.heeftBestand() && m_bestandWijkt)
            return bewaar();
        if (!m_journaal.heeftBestand()) {
            blijftGelijkAanBestand();
            return true;
        }
        if (voegInOpPlaats())
            return true;
        return bewaar();
    }

    bool voegtJournaalInOpPlaats() const override { return true; }
    // The pages of the places that changed, and those the new records fill at the end; known
    // where the places are kept by id.
    std::optional<uint64_t> invoegpaginas() const override
    {
        if constexpr (NsRecordbytes::Opslaanbaar<T>) {
            constexpr uint64_t L = NsRecordbytes::lengte<T>();
            constexpr uint64_t P = NsOpslaggrenzen::Paginagrootte;
            LeesGrendel grendel(slot());
            if (!m_plekkenBekend || m_plekken.plaatsen.empty())
                return std::nullopt;
            std::unordered_set<uint64_t> paginas;
            paginas.reserve(m_aangeraakt.size());
            uint64_t nieuw = 0;
            for (const uint32_t id : m_aangeraakt) {
                if (const uint32_t plek = m_plekken.plaatsVan(id); plek != Plekken::Geen) {
                    // A record across a page's end writes both.
                    paginas.insert(uint64_t(plek) * L / P);
                    paginas.insert((uint64_t(plek) * L + L - 1) / P);
                } else {
                    ++nieuw;
                }
            }
            return uint64_t(paginas.size()) + (nieuw * L + P - 1) / P;
        } else {
            return std::nullopt;
        }
    }
    Journaalstand journaalstand() const override
    {
        LeesGrendel grendel(slot());
        return {m_journaal.schade(), m_journaal.weggelaten(), m_journaal.hoogsteOpdracht(), m_journaal.vanAnderBestand(),
                m_journaal.heelTot()};
    }
    QString herstelBijLezen() const override
    {
        LeesGrendel grendel(slot());
        return m_herstel;
    }

    // Passed to leesBestand: the list stays in file order, no sort.
    struct InBestandsvolgorde {
        bool operator()(const T&, const T&) const { return false; }
    };

    // Loads the whole file and sorts the list. False when a record cannot be read whole;
    // what was read stays, in file order. A file that cannot be opened raises.
    template <class Vergelijk>
    bool leesBestand(const Vergelijk& vergelijk)
    {
        if (nummer() == 0)
            return true;
        MutexGrendel grendel(slot());
        m_lijst.clear();
        m_idMap.leeg();
        m_dubbeleIds = false;
        m_geladenZoalsBestand = false;
        m_bestandWijkt = false;
        m_herstel.clear();
        m_journaal.sluit();
        if constexpr (NsRecordbytes::Opslaanbaar<T>) {
            constexpr uint32_t L = NsRecordbytes::lengte<T>();
            ClsBestandsdiensten& diensten = Bestandsdiensten();
            const QString naam = bestandsnaam();
            m_plekkenBekend = false;
            m_plekken = Plekken();
            m_aangeraakt.clear();
            m_schrijvingen.vergeet();
            // A waiting commit record first, then a file that a crash left halfway through a
            // fold-in in place.
            bewaakBestand(naam);
            if (!NsInvoegjournaal::voltooi(naam, alias())) {
                const int fout = diensten.laatsteFout();
                ClsTabelFout::gooi(BestandNietTeOpenenMelding(naam, alias(), MapVanSysteempad(naam), fout), fout);
            }
            m_schrijvingen.geladen(diensten.gewijzigd(naam));
            // A size that cannot be read is no empty table: it raises with its cause.
            const uint64_t lengte = grootteVan(naam);
            const uint64_t n = lengte / L;
            if (lengte % L != 0) {
                ClsLog::Instantie().Corrupt(alias() + QStringLiteral(": ") + naam + QStringLiteral(" eindigt niet op een hele record (")
                                            + QString::number(lengte) + QStringLiteral(" bytes, recordlengte ") + QString::number(L)
                                            + QStringLiteral(")"));
                // A record is of no use in part: it is left out, and said.
                m_bestandWijkt = true;
                m_herstel = schaderegel({QStringLiteral("het laatste record is onvolledig (") + QString::number(lengte % L)
                                         + QStringLiteral(" bytes) en is weggelaten")});
            }
            const int handle = openLezen(naam);
            if (handle < 0) {
                const int fout = diensten.laatsteFout();
                ClsTabelFout::gooi(BestandNietTeOpenenMelding(naam, alias(), MapVanSysteempad(naam), fout), fout);
            }
            struct Sluiter {
                ClsBestandsdiensten& d;
                int h;
                ~Sluiter() { d.sluit(h); }
            } sluiter{diensten, handle};
            m_lijst.reserve(size_t(n));
            m_idMap.reserveer(size_t(n));
            // A small file is written whole at every change; only a file that takes a journal
            // has its places kept. The fingerprint of the bytes in a row is only for a journal
            // written before the places' sum named the file.
            const bool plekkenBijhouden = lengte >= NsIndexjournaal::Kleinste;
            const bool oudeAfdruk = plekkenBijhouden && m_journaal.heeftBestand();
            if (plekkenBijhouden) {
                m_plekken.ids.reserve(size_t(n));
                m_plekken.afdrukken.reserve(size_t(n));
            }
            // Read in blocks of whole records, not one call per record.
            const uint64_t perBlok = std::max<uint64_t>(1, (uint64_t(1) << 20) / L);
            std::vector<uint8_t> blok(size_t(std::min(n, perBlok) * L));
            NsIndexjournaal::ClsVingerafdruk vingerafdruk;
            for (uint64_t gedaan = 0; gedaan < n;) {
                const uint64_t deze = std::min(n - gedaan, perBlok);
                const int64_t gelezen = diensten.lees(handle, blok.data(), int64_t(deze * L));
                const uint64_t heel = gelezen > 0 ? uint64_t(gelezen) / L : 0;
                if (oudeAfdruk)
                    vingerafdruk.voegToe(blok.data(), heel * L);
                for (uint64_t i = 0; i < heel; ++i) {
                    const uint8_t* bytes = blok.data() + i * L;
                    neemOp(std::make_unique<T>(NsRecordbytes::uitBytes<T>(bytes)));
                    if (plekkenBijhouden)
                        m_plekken.neemOp(NsRecordbytes::id(*m_lijst.back()), bytes, L);
                }
                if (heel < deze)
                    return false;
                gedaan += deze;
            }
            // The id of a record cut short, where its first word is whole: no new record takes
            // it, for the records of other tables that name it.
            if (const uint64_t rest = lengte % L; rest >= 4) {
                uint8_t woord[4];
                if (diensten.lees(handle, woord, 4) == 4) {
                    uint32_t id = 0;
                    std::memcpy(&id, woord, 4);
                    // A record cut short was mostly the newest; a word far above every id is none.
                    if (uint64_t(id) <= uint64_t(m_idMap.hoogste()) + std::max<uint64_t>(n, 1024))
                        NsVolgendId::verhoog(m_idGrens, id);
                }
            }
            if (m_dubbeleIds) {
                ClsLog::Instantie().Corrupt(alias() + QStringLiteral(": ") + naam + QStringLiteral(" bevat records met hetzelfde id"));
                meldDubbeleIds();
            } else if (plekkenBijhouden)
                m_plekken.vulPlaatsen();
            // A journal names the file by the sum of its records' fingerprints; one written
            // before that by the fingerprint of the file's bytes in a row.
            if (oudeAfdruk)
                m_journaal.zetBasis(lengte, m_plekken.som, vingerafdruk.waarde());
            else
                m_journaal.zetBasis(lengte, m_plekken.som);
            m_plekkenBekend = plekkenBijhouden && !m_dubbeleIds && lengte % L == 0;
            const bool journaal = m_journaal.heeftBestand();
            speelJournaalAf();
            if constexpr (!std::is_same_v<Vergelijk, InBestandsvolgorde>) {
                std::vector<std::unique_ptr<T>> alle = m_lijst.neemAlles();
                std::sort(alle.begin(), alle.end(), kleinerDan(vergelijk));
                m_lijst.assign(std::move(alle));
            }
            // The list's order is not the file's, but a reader sorts what it reads the same way.
            m_geladenZoalsBestand = !journaal && !m_dubbeleIds && lengte % L == 0;
            if (m_geladenZoalsBestand)
                noteerGelijkAanBestand();
            return true;
        } else {
            (void)vergelijk;
            ClsTabelFout::gooi(alias() + QStringLiteral(": de tabel heeft geen bestandsvorm"), ClsTabelFout::GeenBestandsfout);
        }
    }

    // Adds a copy when the id is not present yet, at its place in the list; in direct mode
    // the file is written at once. The result is the position (0-based) of the record's
    // place, also when it was present already (then nothing changes). When the write fails
    // the record is taken out again and the error raised.
    template <class Vergelijk>
    uint32_t voegRecordToe(const T& record, const Vergelijk& vergelijk)
    {
        MutexGrendel grendel(slot());
        const auto plaats = ondergrens(record, vergelijk);
        const uint32_t positie = uint32_t(plaats - m_lijst.begin());
        const uint32_t id = NsRecordbytes::id(record);
        if (m_idMap.bevat(id))
            return positie;
        T* nieuw = m_lijst.insert(plaats, std::make_unique<T>(record))->get();
        try {
            m_idMap.zet(id, nieuw);
        } catch (...) {
            m_lijst.erase(m_lijst.begin() + positie);
            throw;
        }
        noteerZet(record);
        if (modus() == 1) {
            try {
                schrijfWijziging();
            } catch (...) {
                m_idMap.wis(id);
                m_lijst.erase(m_lijst.begin() + positie);
                throw;
            }
        }
        return positie;
    }

    // Adds a copy at the end of the list when the id is not present yet, leaving the order to
    // a sort later (a bulk entry); in direct mode the file is written at once. The result is
    // the position of the record with that id. When the write fails the record is taken out
    // again and the error raised.
    uint32_t voegAchteraanToe(const T& record)
    {
        MutexGrendel grendel(slot());
        const uint32_t id = NsRecordbytes::id(record);
        if (const T* aanwezig = m_idMap.zoek(id)) {
            for (size_t i = 0; i < m_lijst.size(); ++i) {
                if (m_lijst[i].get() == aanwezig)
                    return uint32_t(i);
            }
            return uint32_t(m_lijst.size());
        }
        m_lijst.push_back(std::make_unique<T>(record));
        try {
            m_idMap.zet(id, m_lijst.back().get());
        } catch (...) {
            m_lijst.pop_back();
            throw;
        }
        const uint32_t positie = uint32_t(m_lijst.size() - 1);
        noteerZet(record);
        if (modus() == 1) {
            try {
                schrijfWijziging();
            } catch (...) {
                m_idMap.wis(id);
                m_lijst.pop_back();
                throw;
            }
        }
        return positie;
    }

    // Removes the record with the given record's id. The given record should carry the
    // sort keys it was stored under; when it does not, the record is found by its id all
    // the same. The result is the position after the removed entry, or aantal() when
    // nothing was removed. In direct mode the file is written, also when nothing was
    // removed; when that write fails the record is put back and the error raised.
    template <class Vergelijk>
    uint32_t verwijderRecord(const T& record, const Vergelijk& vergelijk)
    {
        MutexGrendel grendel(slot());
        const uint32_t id = NsRecordbytes::id(record);
        std::unique_ptr<T> weg;
        std::optional<size_t> positie;
        if (const T* opgeslagen = m_idMap.zoek(id)) {
            positie = zoekPositie(opgeslagen, record, vergelijk);
            m_idMap.wis(id);
            if (positie) {
                weg = std::move(m_lijst[*positie]);
                m_lijst.erase(m_lijst.begin() + *positie);
            }
            if (m_dubbeleIds)
                wijsNaarOverigeMetId(id);
            noteerWeg(id);
        }
        if (modus() == 1) {
            try {
                schrijfWijziging();
            } catch (...) {
                if (weg) {
                    T* terug = m_lijst.insert(m_lijst.begin() + *positie, std::move(weg))->get();
                    m_idMap.zet(id, terug);
                }
                throw;
            }
        }
        return positie ? uint32_t(*positie) : uint32_t(m_lijst.size());
    }

    // Removes the records with the given records' ids, each found as verwijderRecord finds
    // it, each block of the list closed up once: removing many costs what is removed. In direct mode the file
    // is written once; when that write fails they are put back and the error raised. The
    // number removed.
    template <class Vergelijk>
    size_t verwijderRecords(std::span<const T> records, const Vergelijk& vergelijk)
    {
        // Nothing to remove takes no lock and writes nothing (see verwijderJoinparen).
        if (records.empty())
            return 0;
        MutexGrendel grendel(slot());
        if (m_dubbeleIds) {
            // Several entries with one id: one at a time, as the map then needs.
            size_t n = 0;
            for (const T& r : records) {
                const size_t voor = m_lijst.size();
                verwijderRecord(r, vergelijk);
                n += voor - m_lijst.size();
            }
            return n;
        }
        std::vector<std::pair<size_t, uint32_t>> weg;   // position, id
        for (const T& record : records) {
            const uint32_t id = NsRecordbytes::id(record);
            if (const T* opgeslagen = m_idMap.zoek(id)) {
                if (const std::optional<size_t> positie = zoekPositie(opgeslagen, record, vergelijk)) {
                    m_idMap.wis(id);
                    weg.emplace_back(*positie, id);
                }
            }
        }
        std::sort(weg.begin(), weg.end());
        std::vector<std::unique_ptr<T>> weggenomen;
        weggenomen.reserve(weg.size());
        if (!weg.empty()) {
            std::vector<size_t> posities;
            posities.reserve(weg.size());
            for (const auto& [positie, id] : weg) {
                weggenomen.push_back(std::move(m_lijst[positie]));
                posities.push_back(positie);
            }
            m_lijst.eraseMany(posities);
            for (const auto& [positie, id] : weg)
                noteerWeg(id);
        }
        if (modus() == 1) {
            try {
                schrijfWijziging();
            } catch (...) {
                // Back where they stood, front to back: the ones before each stand as they stood.
                for (size_t w = 0; w < weg.size(); ++w)
                    m_lijst.insert(weg[w].first, std::move(weggenomen[w]));
                for (const auto& [positie, id] : weg)
                    m_idMap.zet(id, m_lijst[positie].get());
                throw;
            }
        }
        return weg.size();
    }

    // Puts nieuw in the place of the stored record with its id when its keys keep it there:
    // where a removal and an insertion of nieuw would put it back (after every entry that
    // sorts before it, before every entry that does not). In direct mode the file is
    // written at once; when that write fails the old record is put back and the error
    // raised. False, with nothing changed, when the record is absent or would move.
    template <class Vergelijk>
    bool vervangOpZijnPlaats(const T& oud, const T& nieuw, const Vergelijk& vergelijk)
    {
        MutexGrendel grendel(slot());
        const uint32_t id = NsRecordbytes::id(nieuw);
        if (NsRecordbytes::id(oud) != id || m_dubbeleIds)
            return false;
        T* opgeslagen = m_idMap.zoek(id);
        if (opgeslagen == nullptr)
            return false;
        // Under an order in which only a record itself compares equal to it (VolledigeOrde),
        // keys equal to the stored record's (a stamp, a field the order does not read) keep
        // its place whatever stands beside it: no search, whose comparisons of names in the
        // locale's order would cost most of the change. Under another order an insertion
        // puts it behind its equals, which only its neighbours tell.
        bool gelijkeSleutels = false;
        if constexpr (requires { requires Vergelijk::VolledigeOrde; })
            gelijkeSleutels = !vergelijk(*opgeslagen, nieuw) && !vergelijk(nieuw, *opgeslagen);
        if (!gelijkeSleutels) {
            const std::optional<size_t> positie = zoekPositie(opgeslagen, oud, vergelijk);
            if (!positie)
                return false;
            const size_t p = *positie;
            if ((p > 0 && !vergelijk(*m_lijst[p - 1], nieuw))
                || (p + 1 < m_lijst.size() && vergelijk(*m_lijst[p + 1], nieuw)))
                return false;
        }
        T& plaats = *opgeslagen;
        const T vorige = plaats;
        plaats = nieuw;
        noteerZet(nieuw);
        if (modus() == 1) {
            try {
                schrijfWijziging();
            } catch (...) {
                plaats = vorige;
                throw;
            }
        }
        return true;
    }

    // Removes the one list entry whose stored bytes equal the record's: one of several
    // records with one id that a damaged file holds, or a record without an id. The others
    // with that id stay, with the map leading to one of them. False when no entry matches.
    // In direct mode the file is written; when that write fails the entry is put back and
    // the error raised.
    bool verwijderExemplaar(const T& record)
        requires NsRecordbytes::Opslaanbaar<T>
    {
        MutexGrendel grendel(slot());
        constexpr uint32_t L = NsRecordbytes::lengte<T>();
        uint8_t gezocht[L];
        uint8_t bytes[L];
        NsRecordbytes::naarBytes(record, gezocht);
        const uint32_t id = NsRecordbytes::id(record);
        for (size_t i = 0; i < m_lijst.size(); ++i) {
            if (NsRecordbytes::id(*m_lijst[i]) != id)
                continue;
            NsRecordbytes::naarBytes(*m_lijst[i], bytes);
            if (std::memcmp(bytes, gezocht, L) != 0)
                continue;
            std::unique_ptr<T> weg = std::move(m_lijst[i]);
            m_lijst.erase(m_lijst.begin() + std::ptrdiff_t(i));
            if (m_idMap.zoek(id) == weg.get())
                m_idMap.wis(id);
            wijsNaarOverigeMetId(id);
            // The journal names records by id, which no longer tells them apart.
            m_journaal.nietInStap();
            m_plekkenBekend = false;
            if (modus() == 1) {
                try {
                    schrijfWijziging();
                } catch (...) {
                    T* terug = m_lijst.insert(m_lijst.begin() + std::ptrdiff_t(i), std::move(weg))->get();
                    if (m_idMap.zoek(id) == nullptr)
                        m_idMap.zet(id, terug);
                    throw;
                }
            }
            return true;
        }
        return false;
    }

    std::optional<T> zoekRecord(uint32_t id) const
    {
        LeesGrendel grendel(slot());
        const T* record = m_idMap.zoek(id);
        if (record == nullptr)
            return std::nullopt;
        return *record;
    }

    // Calls doe(record) on the record with that id where it stands, under the shared lock,
    // without a copy; false when there is none. doe may read this table but must take no
    // other table's lock: a reader waiting inside this lock can hold up a writer here.
    template <class Doe>
    bool bezoekRecord(uint32_t id, Doe&& doe) const
    {
        LeesGrendel grendel(slot());
        const T* record = m_idMap.zoek(id);
        if (record == nullptr)
            return false;
        doe(*record);
        return true;
    }

    // Calls doe(i, record) for each ids[i] that has a record, in the order of ids, where the
    // record stands, without a copy. The records of many ids lie anywhere in memory, so the
    // entries and records of the ids a little further on are asked of memory first; the
    // shared lock is taken per block of ids, so a writer waits for one block at most. doe
    // may read this table but must take no other table's lock.
    template <class Doe>
    void bezoekRecords(std::span<const uint32_t> ids, Doe&& doe) const
    {
        constexpr size_t Blok = 4096;
        constexpr size_t VooruitKaart = 16;
        constexpr size_t VooruitRecord = 8;
        for (size_t begin = 0; begin < ids.size(); begin += Blok) {
            const size_t eind = std::min(ids.size(), begin + Blok);
            LeesGrendel grendel(slot());
            for (size_t i = begin; i < eind; ++i) {
                if (i + VooruitKaart < eind)
                    if (const auto plaats = m_idMap.plaatsVan(ids[i + VooruitKaart]))
                        __builtin_prefetch(plaats);
                if (i + VooruitRecord < eind)
                    if (const auto plaats = m_idMap.plaatsVan(ids[i + VooruitRecord]); plaats && *plaats)
                        for (size_t b = 0; b < sizeof(T); b += 64)
                            __builtin_prefetch(reinterpret_cast<const char*>(*plaats) + b);
                if (const T* record = m_idMap.zoek(ids[i]))
                    doe(i, static_cast<const T&>(*record));
            }
        }
    }

    // Reads asked of memory ahead of the reads of records with these ids (ids(doe) calls
    // doe(id) for each), for a caller that will read several records lying anywhere in
    // memory: vraagVooruit the ids' entries in the map, then, after some other work,
    // vraagRecordsVooruit the records they name. Each waits for nothing the later reads
    // would not wait for; nothing changes.
    template <class Ids>
    void vraagVooruit(Ids&& ids) const
    {
        LeesGrendel grendel(slot());
        ids([this](uint32_t id) {
            if (const auto plaats = m_idMap.plaatsVan(id))
                __builtin_prefetch(plaats);
        });
    }
    template <class Ids>
    void vraagRecordsVooruit(Ids&& ids) const
    {
        LeesGrendel grendel(slot());
        ids([this](uint32_t id) {
            if (const auto plaats = m_idMap.plaatsVan(id); plaats && *plaats)
                for (size_t b = 0; b < sizeof(T); b += 64)
                    __builtin_prefetch(reinterpret_cast<const char*>(*plaats) + b);
        });
    }

    // Whether each of the ids has a record, into aanwezig (as long as ids), under one hold;
    // all the ids' entries are asked for before the first is looked at.
    void bevatElk(std::span<const uint32_t> ids, std::span<bool> aanwezig) const
    {
        LeesGrendel grendel(slot());
        for (const uint32_t id : ids)
            if (const auto plaats = m_idMap.plaatsVan(id))
                __builtin_prefetch(plaats);
        for (size_t i = 0; i < ids.size(); ++i)
            aanwezig[i] = m_idMap.bevat(ids[i]);
    }

    bool bevat(uint32_t id) const
    {
        LeesGrendel grendel(slot());
        return m_idMap.bevat(id);
    }

    // The highest id of a record in the list, 0 when it is empty.
    uint32_t hoogsteId() const
    {
        LeesGrendel grendel(slot());
        return m_idMap.hoogste();
    }
    // The id a new record may take at the least, less one: the highest of the list and of
    // the bound (verhoogIdGrens, a record cut short at the load).
    uint32_t hoogsteVergevenId() const
    {
        LeesGrendel grendel(slot());
        return std::max(m_idMap.hoogste(), m_idGrens.load(std::memory_order_relaxed));
    }
    // Raises the bound that new ids stay above: an id that records of other tables name,
    // whose record was lost to damage. Never lowered while the table lives.
    void verhoogIdGrens(uint32_t id) { NsVolgendId::verhoog(m_idGrens, id); }

    // Calls doe(record) on the record at a position of the list where it stands, under the
    // shared lock, without a copy; false for a position the list does not have. doe may read
    // this table but must take no other table's lock.
    template <class Doe>
    bool bezoekPositie(uint32_t positie, Doe&& doe) const
    {
        LeesGrendel grendel(slot());
        if (positie >= m_lijst.size())
            return false;
        doe(static_cast<const T&>(*m_lijst[positie]));
        return true;
    }

    // A copy of the record with that id, or a default record when there is none.
    T kopieerRecord(uint32_t id) const
    {
        LeesGrendel grendel(slot());
        if (const T* record = m_idMap.zoek(id))
            return *record;
        return T{};
    }

    // The record at a position of the list; raises "Onjuiste positie in ClsGenericList[]"
    // for a position that the list does not have.
    T operator[](uint32_t positie) const
    {
        LeesGrendel grendel(slot());
        if (positie >= m_lijst.size())
            ClsTabelFout::gooi(QStringLiteral("Onjuiste positie in ClsGenericList[]"), ClsTabelFout::GeenBestandsfout);
        return *m_lijst[positie];
    }

    uint32_t aantal() const
    {
        LeesGrendel grendel(slot());
        return uint32_t(m_lijst.size());
    }

    // Copies of all records, in list order.
    std::vector<T> records() const
    {
        LeesGrendel grendel(slot());
        std::vector<T> kopie;
        kopie.reserve(m_lijst.size());
        for (const auto& record : m_lijst)
            kopie.push_back(*record);
        return kopie;
    }

    // Calls doe(record) for every record in list order, under the shared lock; doe may read
    // this table but not change it.
    template <class Doe>
    void voorElk(Doe&& doe) const
    {
        voorElkTussen(0, m_lijst.size(), doe);
    }

    // The same for the records at positions [van, tot) of the list (cut at its end): a part
    // of one walk, for helpers that walk the parts side by side. The list's order is not the
    // order of the records in memory: the records a little further on are asked for first.
    template <class Doe>
    void voorElkTussen(size_t van, size_t tot, Doe&& doe) const
    {
        constexpr size_t VooruitRecord = 8;
        LeesGrendel grendel(slot());
        tot = std::min(tot, m_lijst.size());
        for (size_t i = van; i < tot; ++i) {
            if (i + VooruitRecord < tot)
                for (size_t b = 0; b < sizeof(T); b += 64)
                    __builtin_prefetch(reinterpret_cast<const char*>(m_lijst[i + VooruitRecord].get()) + b);
            doe(static_cast<const T&>(*m_lijst[i]));
        }
    }

    // Changes every record in memory, in list order, under the exclusive lock: for run-time
    // values that no order reads, so the list keeps its order and nothing is written.
    // A doe that answers whether it changed the record lets a table that agreed with its
    // file and was not changed keep agreeing, so that the next save skips it; the records it
    // changed are noted as a change is, so that the next write of the changes (a journal)
    // holds them.
    template <class Doe>
    void wijzigAllesInGeheugen(Doe&& doe)
    {
        MutexGrendel grendel(slot());
        if constexpr (std::is_same_v<std::invoke_result_t<Doe&, T&>, bool>) {
            const bool zoalsBestand = gelijkAanBestand();
            bool gewijzigd = false;
            for (auto& record : m_lijst) {
                if (doe(*record)) {
                    noteerZet(*record);
                    gewijzigd = true;
                }
            }
            if (zoalsBestand && !gewijzigd)
                noteerGelijkAanBestand();
        } else {
            for (auto& record : m_lijst)
                doe(*record);
        }
    }

    // The same for the record with that id; false when there is none.
    template <class Doe>
    bool wijzigInGeheugen(uint32_t id, Doe&& doe)
    {
        MutexGrendel grendel(slot());
        T* record = m_idMap.zoek(id);
        if (record == nullptr)
            return false;
        if constexpr (std::is_same_v<std::invoke_result_t<Doe&, T&>, bool>) {
            if (doe(*record))
                noteerZet(*record);
        } else {
            doe(*record);
        }
        return true;
    }

    // Puts the list in the comparator's order; the file follows at the next save.
    template <class Vergelijk>
    void sorteer(const Vergelijk& vergelijk)
    {
        MutexGrendel grendel(slot());
        std::vector<std::unique_ptr<T>> alle = m_lijst.neemAlles();
        std::sort(alle.begin(), alle.end(), kleinerDan(vergelijk));
        m_lijst.assign(std::move(alle));
    }

    // The same order as sorteer(vergelijk), given for every record a key whose order agrees
    // with the comparator's where two keys differ; equal keys are left to the comparator.
    // The small keys sit side by side, so most comparisons read no record at all. Records
    // the comparator calls equal come in id order, and with one id in the order they had:
    // the order is defined whatever the order they are stored in, and the same on any
    // number of threads.
    template <class Sleutel, class Vergelijk>
    void sorteerOpSleutel(const Sleutel& sleutel, const Vergelijk& vergelijk)
    {
        MutexGrendel grendel(slot());
        struct Item {
            uint64_t sleutel;
            T* record;
            size_t positie;
        };
        std::vector<std::unique_ptr<T>> alle = m_lijst.neemAlles();
        // The keys side by side too: a key reads only what the comparator prepared.
        std::vector<Item> items(alle.size());
        NsParallel::VoorDelen(alle.size(), [&](size_t van, size_t tot) {
            for (size_t i = van; i < tot; ++i)
                items[i] = Item{uint64_t(sleutel(*alle[i])), alle[i].get(), i};
        });
        const auto drieweg = [&vergelijk](const T& a, const T& b) -> int {
            if constexpr (requires { vergelijk.Vergelijk(a, b); }) {
                return vergelijk.Vergelijk(a, b);
            } else {
                if (vergelijk(a, b))
                    return -1;
                return vergelijk(b, a) ? 1 : 0;
            }
        };
        // No two items are equal, so helpers sort as one thread would. The comparator reads
        // only tables after this one in the lock order (texts, links), never this one.
        NsParallel::Sorteer(items, [&drieweg](const Item& a, const Item& b) {
            if (a.sleutel != b.sleutel)
                return a.sleutel < b.sleutel;
            if (const int r = drieweg(*a.record, *b.record); r != 0)
                return r < 0;
            const uint32_t idA = NsRecordbytes::id(*a.record);
            const uint32_t idB = NsRecordbytes::id(*b.record);
            return idA != idB ? idA < idB : a.positie < b.positie;
        });
        std::vector<std::unique_ptr<T>> gesorteerd;
        gesorteerd.reserve(alle.size());
        for (const Item& item : items)
            gesorteerd.push_back(std::move(alle[item.positie]));
        m_lijst.assign(std::move(gesorteerd));
    }

    // The list's order at one moment, to be put back by zetVolgordeTerug.
    struct Volgorde {
        std::vector<const T*> records;
        uint64_t stand = 0;   // wijzigingsstand() when it was taken
    };
    Volgorde volgorde() const
    {
        LeesGrendel grendel(slot());
        Volgorde v;
        v.records.reserve(m_lijst.size());
        for (const auto& record : m_lijst)
            v.records.push_back(record.get());
        v.stand = wijzigingsstand();
        return v;
    }

    // Puts the list back in that order, in one pass, when nothing held the table since the
    // change count stond. The caller vouches that between taking the order and stond only
    // its own re-sorts held it, so the same records are in the list. False, with nothing
    // changed, otherwise.
    bool zetVolgordeTerug(const Volgorde& volgorde, uint64_t stond)
    {
        MutexGrendel grendel(slot());
        // The exclusive hold just taken counts once.
        if (wijzigingsstand() != stond + 1 || volgorde.records.size() != m_lijst.size())
            return false;
        for (auto& record : m_lijst)
            (void)record.release();
        for (size_t i = 0; i < m_lijst.size(); ++i)
            m_lijst[i].reset(const_cast<T*>(volgorde.records[i]));
        return true;
    }

    bool stukkenSinds(const QDateTime& sinds, const QDateTime& nu,
                      std::vector<std::pair<uint64_t, uint64_t>>& stukken) const override
    {
        LeesGrendel grendel(slot());
        return m_schrijvingen.stukkenSinds(sinds, nu, stukken);
    }
    bool journaalStukkenSinds(const QDateTime& sinds, const QDateTime& nu,
                              std::vector<std::pair<uint64_t, uint64_t>>& stukken) const override
    {
        return m_journaal.stukkenSinds(sinds, nu, stukken);
    }

    // Puts the list in the order of positions (a permutation of 0 .. aantal() - 1 that the
    // caller computed under the lock): entry k becomes the one at volgorde[k].
    void herschik(const std::vector<size_t>& volgorde)
    {
        MutexGrendel grendel(slot());
        if (volgorde.size() != m_lijst.size())
            return;
        std::vector<std::unique_ptr<T>> alle = m_lijst.neemAlles();
        std::vector<std::unique_ptr<T>> nieuw;
        nieuw.reserve(alle.size());
        for (const size_t i : volgorde)
            nieuw.push_back(std::move(alle[i]));
        m_lijst.assign(std::move(nieuw));
    }

    void wisRecords()
    {
        MutexGrendel grendel(slot());
        m_journaal.nietInStap();
        m_plekkenBekend = false;
        m_idMap.leeg();
        // Freed in the order they lie in memory: in list order a million records cost a
        // cache miss each in the allocator, in address order they are freed in one sweep.
        std::vector<std::unique_ptr<T>> alle = m_lijst.neemAlles();
        std::sort(alle.begin(), alle.end(),
                  [](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) { return std::less<>()(a.get(), b.get()); });
        m_dubbeleIds = false;
    }

    // As wisRecords, but the records are handed over instead of freed, so that a caller
    // can free a large list where nothing waits on it.
    std::vector<std::unique_ptr<T>> neemRecordsOver()
    {
        MutexGrendel grendel(slot());
        m_journaal.nietInStap();
        m_plekkenBekend = false;
        m_idMap.leeg();
        m_dubbeleIds = false;
        return m_lijst.neemAlles();
    }

protected:
    // Whether the last load read the file whole with nothing beside it; the lock held.
    bool geladenZoalsBestand() const { return m_geladenZoalsBestand; }

private:
    using Lijst = ClsBlokrij<std::unique_ptr<T>>;

    // The file as the table last read or wrote it: per place the id of the record there and
    // the fingerprint of its bytes, and the sum of what every place adds to the fingerprint
    // of the file.
    struct Plekken {
        std::vector<uint32_t> ids;
        std::vector<uint32_t> afdrukken;
        uint32_t som = 0;
        // By id, the place that last held it (checked against ids, so an entry left behind by
        // a removal or a move does no harm): a fold-in finds the places of what changed
        // without a walk over every place. Empty when the ids lie too far apart for an array
        // (a damaged file, ids from elsewhere); the fold-in walks the places then.
        std::vector<uint32_t> plaatsen;

        static constexpr uint32_t Geen = ~uint32_t(0);

        // Builds plaatsen from ids, once they are complete.
        void vulPlaatsen()
        {
            plaatsen.clear();
            uint32_t hoogste = 0;
            for (const uint32_t id : ids)
                hoogste = std::max(hoogste, id);
            if (ids.empty() || uint64_t(hoogste) >= 2 * uint64_t(ids.size()) + 1024)
                return;
            plaatsen.assign(size_t(hoogste) + 1, Geen);
            for (size_t plek = 0; plek < ids.size(); ++plek)
                plaatsen[ids[plek]] = uint32_t(plek);
        }
        // The place of the id; Geen when it has none.
        uint32_t plaatsVan(uint32_t id) const
        {
            const uint32_t plek = id < plaatsen.size() ? plaatsen[id] : Geen;
            return plek < ids.size() && ids[plek] == id ? plek : Geen;
        }
        // The record id now stands at plek.
        void zet(uint32_t plek, uint32_t id, uint32_t afdruk)
        {
            ids[plek] = id;
            afdrukken[plek] = afdruk;
            if (plaatsen.empty())
                return;
            if (id >= plaatsen.size()) {
                // Kept an array only while the ids stay close to their number.
                if (uint64_t(id) >= 2 * uint64_t(ids.size()) + 1024) {
                    plaatsen = {};
                    return;
                }
                plaatsen.resize(std::max<size_t>(size_t(id) + 1, plaatsen.size() + plaatsen.size() / 2), Geen);
            }
            plaatsen[id] = plek;
        }

        // What the record with this fingerprint adds at this place: the place is mixed in,
        // so that two records that swap places change the sum.
        static uint32_t bijdrage(uint32_t afdruk, uint64_t plek)
        {
            uint64_t x = (uint64_t(afdruk) << 32) ^ plek;
            x ^= x >> 33;
            x *= 0xFF51AFD7ED558CCDull;
            x ^= x >> 33;
            x *= 0xC4CEB9FE1A85EC53ull;
            x ^= x >> 33;
            return uint32_t(x);
        }
        void neemOp(uint32_t id, const uint8_t* bytes, uint32_t lengte)
        {
            const uint32_t afdruk = NsIndexjournaal::vingerafdruk(bytes, lengte);
            som += bijdrage(afdruk, ids.size());
            ids.push_back(id);
            afdrukken.push_back(afdruk);
        }
        // The record at plek of a list sized beforehand; gives what it adds to the sum.
        uint32_t zetOp(size_t plek, uint32_t id, const uint8_t* bytes, uint32_t lengte)
        {
            const uint32_t afdruk = NsIndexjournaal::vingerafdruk(bytes, lengte);
            ids[plek] = id;
            afdrukken[plek] = afdruk;
            return bijdrage(afdruk, plek);
        }
    };

    // The id changed since the file was last written. Past an eighth of the file the fold-in
    // in place would write about as much as a whole write, so the ids are not kept then.
    void raakAan(uint32_t id)
    {
        if (!m_plekkenBekend)
            return;
        m_aangeraakt.insert(id);
        if (m_aangeraakt.size() > std::max<size_t>(4096, m_plekken.ids.size() / 8)) {
            m_plekkenBekend = false;
            m_aangeraakt = {};
        }
    }

    // The fold-in in place (see the top of the file); the caller holds the lock. False when
    // it does not apply (the places are not known, the journal missed a change, a
    // damaged file) and the file must be written whole; a failed write raises.
    bool voegInOpPlaats()
    {
        if constexpr (NsRecordbytes::Opslaanbaar<T>) {
            constexpr uint32_t L = NsRecordbytes::lengte<T>();
            if (!m_plekkenBekend || m_dubbeleIds || !m_journaal.neemtOp())
                return false;
            const size_t oud = m_plekken.ids.size();
            // The places of the ids that changed, in place order: looked up where the places
            // are known by id, else found by a walk over every place.
            std::vector<uint32_t> gaten;
            struct Herschrijving {
                uint32_t plek;
                uint32_t id;
            };
            std::vector<Herschrijving> herschrijf;
            std::vector<uint32_t> nieuw;
            const auto neem = [&](uint32_t plek, uint32_t id) {
                if (m_idMap.bevat(id))
                    herschrijf.push_back({plek, id});
                else
                    gaten.push_back(plek);
            };
            if (!m_plekken.plaatsen.empty()) {
                for (const uint32_t id : m_aangeraakt) {
                    if (const uint32_t plek = m_plekken.plaatsVan(id); plek != Plekken::Geen)
                        neem(plek, id);
                    else if (m_idMap.bevat(id))
                        nieuw.push_back(id);
                }
                std::sort(gaten.begin(), gaten.end());
            } else {
                std::unordered_set<uint32_t> geplaatst;
                geplaatst.reserve(m_aangeraakt.size());
                for (size_t plek = 0; plek < oud; ++plek) {
                    const uint32_t id = m_plekken.ids[plek];
                    if (!m_aangeraakt.contains(id))
                        continue;
                    geplaatst.insert(id);
                    neem(uint32_t(plek), id);
                }
                for (const uint32_t id : m_aangeraakt)
                    if (!geplaatst.contains(id) && m_idMap.bevat(id))
                        nieuw.push_back(id);
            }
            std::sort(nieuw.begin(), nieuw.end());
            // New records into the places of removed ones, then at the end; the last records of
            // the file into the places that are left. Only the places written change; the
            // table's account of them follows once the file holds them.
            size_t aantal = oud;
            size_t laag = 0;
            size_t hoog = gaten.size();
            for (; laag < hoog && !nieuw.empty(); ++laag) {
                herschrijf.push_back({gaten[laag], nieuw.back()});
                nieuw.pop_back();
            }
            for (const uint32_t id : nieuw)
                herschrijf.push_back({uint32_t(aantal++), id});
            // Past here nothing was added at the end, so the last place still holds its own id.
            while (laag < hoog) {
                const uint32_t laatste = uint32_t(aantal - 1);
                if (gaten[hoog - 1] == laatste) {
                    --hoog;
                } else {
                    herschrijf.push_back({gaten[laag], m_plekken.ids[laatste]});
                    ++laag;
                }
                --aantal;
            }
            if (aantal != m_lijst.size())
                return false;
            std::sort(herschrijf.begin(), herschrijf.end(),
                      [](const Herschrijving& a, const Herschrijving& b) { return a.plek < b.plek; });
            herschrijf.erase(std::unique(herschrijf.begin(), herschrijf.end(),
                                         [](const Herschrijving& a, const Herschrijving& b) { return a.plek == b.plek; }),
                             herschrijf.end());
            while (!herschrijf.empty() && herschrijf.back().plek >= aantal)
                herschrijf.pop_back();
            // The sum loses what the places gone and rewritten held, and gains what they hold now.
            uint32_t som = m_plekken.som;
            for (size_t plek = aantal; plek < oud; ++plek)
                som -= Plekken::bijdrage(m_plekken.afdrukken[plek], plek);
            std::vector<uint32_t> afdrukken;
            afdrukken.reserve(herschrijf.size());
            std::vector<ClsInvoegstuk> stukken;
            for (const Herschrijving& h : herschrijf) {
                const T* record = m_idMap.zoek(h.id);
                if (record == nullptr)
                    return false;
                uint8_t bytes[L];
                NsRecordbytes::naarBytes(*record, bytes);
                if (h.plek < oud)
                    som -= Plekken::bijdrage(m_plekken.afdrukken[h.plek], h.plek);
                afdrukken.push_back(NsIndexjournaal::vingerafdruk(bytes, L));
                som += Plekken::bijdrage(afdrukken.back(), h.plek);
                if (!stukken.empty() && stukken.back().positie + uint64_t(stukken.back().bytes.size()) == uint64_t(h.plek) * L)
                    stukken.back().bytes.append(reinterpret_cast<const char*>(bytes), L);
                else
                    stukken.push_back({uint64_t(h.plek) * L, QByteArray(reinterpret_cast<const char*>(bytes), L)});
            }
            const QString naam = bestandsnaam();
            // The side file's folder flush comes before the first byte of the table changes,
            // and makes the mark lasting with it.
            this->merkSchrijvenVoorZijbestand(naam);
            const std::optional<QDateTime> voor = NsInvoegjournaal::tijdVan(naam);
            QString fout;
            const NsInvoegjournaal::Uitslag uitslag = NsInvoegjournaal::schrijf(naam, uint64_t(oud) * L, uint64_t(aantal) * L, stukken, fout);
            // Taken where the write failed, before anything else asks the disk.
            const int schrijffout = Bestandsdiensten().laatsteFout();
            switch (uitslag) {
            case NsInvoegjournaal::Uitslag::Bewaard:
                NsReeksvastlegging::buitenmerkBlijvend(naam);
                break;
            case NsInvoegjournaal::Uitslag::Ongewijzigd:
                // The file is as it was: the whole write follows.
                ClsLog::Instantie().Fout(alias() + QStringLiteral(": ") + naam + QStringLiteral(" niet op zijn plaats bijgewerkt (")
                                         + fout + QStringLiteral(")"));
                return false;
            case NsInvoegjournaal::Uitslag::Onderbroken:
                ClsLog::Instantie().Fout(alias() + QStringLiteral(": ") + naam + QStringLiteral(" niet op zijn plaats bijgewerkt (")
                                         + fout + QStringLiteral(")"));
                // The side file holds the new state; the next write completes it first.
                m_plekkenBekend = false;
                m_schrijvingen.vergeet();
                m_journaal.nietInStap();
                ClsTabelFout::gooi(QStringLiteral("Fout bij schrijven bestand ") + alias(), schrijffout);
            }
            m_plekken.ids.resize(aantal);
            m_plekken.afdrukken.resize(aantal);
            for (size_t i = 0; i < herschrijf.size(); ++i)
                m_plekken.zet(herschrijf[i].plek, herschrijf[i].id, afdrukken[i]);
            m_plekken.som = som;
            m_aangeraakt.clear();
            m_journaal.naSchrijven(uint64_t(aantal) * L, m_plekken.som);
            ClsSchrijvingslog::Stukken geschreven;
            geschreven.reserve(stukken.size());
            for (const ClsInvoegstuk& stuk : stukken)
                geschreven.emplace_back(stuk.positie, uint64_t(stuk.bytes.size()));
            m_schrijvingen.noteer(voor, NsInvoegjournaal::tijdVan(naam), geschreven, false);
            // The database clears the flag once the whole tree is saved.
            zetDirtyDirect(true);
            return true;
        } else {
            return false;
        }
    }

    // The file was written whole: from the time it stands at once in place, a save that finds
    // it at that time finds it unchanged. Under a reeks that time is known only once the reeks
    // has put it in place; until then nothing is known.
    void noteerHeelGeschreven()
    {
        m_schrijvingen.vergeet();
        ClsBewaarreeks* reeks = ClsBewaarreeks::actief();
        if (!reeks) {
            m_schrijvingen.geladen(Bestandsdiensten().gewijzigd(bestandsnaam()));
            return;
        }
        reeks->naInPlaats([this] {
            MutexGrendel grendel(slot());
            // The records do not change under this hold.
            blijftGelijkAanBestand();
            m_schrijvingen.geladen(Bestandsdiensten().gewijzigd(bestandsnaam()));
            return true;
        });
    }

    // The write after a change in direct mode: an append to the journal when it takes the
    // change, else the whole file. Either way the tree file is behind the table now: the
    // database clears the flag once the whole tree is saved.
    void schrijfWijziging()
    {
        if (m_journaal.schrijfWachtende())
            zetDirty(true);
        else
            bewaar();
    }

    // What a change did, for the journal; the caller holds the lock. A table that holds two
    // records with one id (a damaged file) is written whole.
    void noteerZet(const T& record)
    {
        raakAan(NsRecordbytes::id(record));
        if constexpr (NsRecordbytes::Opslaanbaar<T>) {
            if (m_dubbeleIds)
                m_journaal.nietInStap();
            if (!m_journaal.neemtOp())
                return;
            uint8_t bytes[NsRecordbytes::lengte<T>()];
            NsRecordbytes::naarBytes(record, bytes);
            m_journaal.noteerZet(NsRecordbytes::id(record), bytes);
        }
    }
    void noteerWeg(uint32_t id)
    {
        raakAan(id);
        if (m_dubbeleIds)
            m_journaal.nietInStap();
        m_journaal.noteerWeg(id);
    }

    // Plays the journal beside the file back onto the list just read, in file order: a put
    // changes the record with that id where it stands or adds it at the end, a removal takes
    // it out.
    void speelJournaalAf()
    {
        if (!m_journaal.heeftBestand()) {
            m_journaal.zonderJournaal();
            return;
        }
        if constexpr (NsRecordbytes::Opslaanbaar<T>) {
            std::unordered_set<const T*> weg;
            m_journaal.speelAf(
                [&](uint32_t id, const char* bytes) {
                    const T r = NsRecordbytes::uitBytes<T>(reinterpret_cast<const uint8_t*>(bytes));
                    if (NsRecordbytes::id(r) != id)
                        return false;
                    raakAan(id);
                    if (T* aanwezig = m_idMap.zoek(id))
                        *aanwezig = r;
                    else
                        neemOp(std::make_unique<T>(r));
                    return true;
                },
                [&](uint32_t id) {
                    const T* aanwezig = m_idMap.zoek(id);
                    if (aanwezig == nullptr)
                        return false;
                    raakAan(id);
                    weg.insert(aanwezig);
                    m_idMap.wis(id);
                    return true;
                },
                [&](uint32_t id) { return m_idMap.zoek(id) != nullptr; },
                [](const char* bytes) {
                    return NsRecordbytes::id(NsRecordbytes::uitBytes<T>(reinterpret_cast<const uint8_t*>(bytes)));
                });
            if (!weg.empty()) {
                std::vector<std::unique_ptr<T>> alle = m_lijst.neemAlles();
                std::erase_if(alle, [&weg](const std::unique_ptr<T>& r) { return weg.contains(r.get()); });
                m_lijst.assign(std::move(alle));
            }
            if (m_dubbeleIds)
                m_journaal.nietInStap();
        }
    }

    template <class Vergelijk>
    static auto kleinerDan(const Vergelijk& vergelijk)
    {
        return [&vergelijk](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) { return bool(vergelijk(*a, *b)); };
    }

    template <class Vergelijk>
    typename Lijst::iterator ondergrens(const T& record, const Vergelijk& vergelijk)
    {
        return m_lijst.begin()
            + std::ptrdiff_t(m_lijst.ondergrens(record, [&vergelijk](const std::unique_ptr<T>& a, const T& b) {
                  return bool(vergelijk(*a, b));
              }));
    }

    // The list position of the stored object: first in the run of entries that compare
    // equal to the given record, else anywhere (the keys may have changed since it was
    // stored).
    template <class Vergelijk>
    std::optional<size_t> zoekPositie(const T* opgeslagen, const T& record, const Vergelijk& vergelijk)
    {
        // The block by bisection over the blocks' last records, then only pointers compared
        // within it (and the blocks after it that a run of equal entries reaches): the
        // comparisons of names in the locale's order are most of a removal's cost, and a
        // bisection within the block would make a dozen more.
        if (const std::optional<size_t> positie = m_lijst.zoekBijSleutel(
                record, [&vergelijk](const std::unique_ptr<T>& a, const T& b) { return bool(vergelijk(*a, b)); },
                [&vergelijk](const T& a, const std::unique_ptr<T>& b) { return bool(vergelijk(a, *b)); },
                [opgeslagen](const std::unique_ptr<T>& r) { return r.get() == opgeslagen; }))
            return positie;
        const auto van = ondergrens(record, vergelijk);
        // Not where its keys say: outward from there, where a record whose keys moved a
        // little since it was sorted stands.
        const size_t n = m_lijst.size();
        const auto midden = size_t(van - m_lijst.begin());
        for (size_t d = 0; d <= n; ++d) {
            if (d < n - midden && m_lijst[midden + d].get() == opgeslagen)
                return midden + d;
            if (d < midden && m_lijst[midden - 1 - d].get() == opgeslagen)
                return midden - 1 - d;
            if (d >= n - midden && d >= midden)
                break;
        }
        return std::nullopt;
    }

    void neemOp(std::unique_ptr<T> record)
    {
        T* opgenomen = record.get();
        m_lijst.push_back(std::move(record));
        // A later record with the same id takes the map entry; both stay in the list.
        if (!m_idMap.zet(NsRecordbytes::id(*opgenomen), opgenomen))
            m_dubbeleIds = true;
    }

    // Two records with one id (a damaged file) are both kept, and said with the table's
    // other damage; the lock held.
    void meldDubbeleIds()
    {
        std::vector<uint32_t> ids;
        ids.reserve(m_lijst.size());
        for (const auto& r : m_lijst)
            ids.push_back(NsRecordbytes::id(*r));
        std::sort(ids.begin(), ids.end());
        QStringList dubbel;
        size_t aantal = 0;
        for (size_t i = 1; i < ids.size(); ++i) {
            if (ids[i] != ids[i - 1])
                continue;
            ++aantal;
            if (dubbel.size() < 10 && (dubbel.isEmpty() || dubbel.back() != QString::number(ids[i])))
                dubbel << QString::number(ids[i]);
        }
        const QString deel = QString::number(aantal) + QStringLiteral(" records hebben een id dat al eerder in het bestand staat (")
            + dubbel.join(QStringLiteral(", ")) + (aantal > size_t(dubbel.size()) ? QStringLiteral(", …") : QString())
            + QStringLiteral("); alle records zijn bewaard");
        voegSchadeToe(m_herstel, deel);
    }

    // After removing one of several records with one id (a damaged file), the map leads to
    // one that is still in the list.
    void wijsNaarOverigeMetId(uint32_t id)
    {
        for (auto it = m_lijst.rbegin(); it != m_lijst.rend(); ++it) {
            if (NsRecordbytes::id(**it) == id) {
                m_idMap.zet(id, it->get());
                return;
            }
        }
    }

    Lijst m_lijst;
    ClsIdKaart<T> m_idMap;
    bool m_dubbeleIds = false;   // the file held two records with one id
    std::atomic<uint32_t> m_idGrens{0};   // new ids stay above it (hoogsteVergevenId)
    // The file ends in a record cut short that the read left out (m_herstel says so): the
    // table is not the file until it is written whole.
    bool m_bestandWijkt = false;
    QString m_herstel;
    bool m_geladenZoalsBestand = false;
    Plekken m_plekken;
    bool m_plekkenBekend = false;              // m_plekken is the file, m_aangeraakt all that changed since
    std::unordered_set<uint32_t> m_aangeraakt;
    // The writes in place since the last whole write or load, each on its own.
    ClsSchrijvingslog m_schrijvingen;
    ClsIndexjournaal m_journaal{recordLengte()};
};
