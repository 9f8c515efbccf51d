#include "store/ClsIndexjournaal.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "platform/NsReeksvastlegging.h"
#include "store/ClsBestandMetIndexrecords.h"
#include "store/ClsTabelFout.h"
#include "store/NsOpslaggrenzen.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace NsIndexjournaal {

void ClsVingerafdruk::voegToe(const void* data, uint64_t lengte)
{
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t i = 0;
    // First the bytes that complete a word begun by an earlier piece.
    while (m_lengte % 8 != 0 && i < lengte) {
        m_rest |= uint64_t(p[i++]) << (8 * (m_lengte % 8));
        if (++m_lengte % 8 == 0) {
            meng(m_rest);
            m_rest = 0;
        }
    }
    for (; i + 8 <= lengte; i += 8, m_lengte += 8)
        meng(qFromLittleEndian<uint64_t>(p + i));
    for (; i < lengte; ++i, ++m_lengte)
        m_rest |= uint64_t(p[i]) << (8 * (m_lengte % 8));
}

uint32_t ClsVingerafdruk::waarde() const
{
    uint64_t h = m_h ^ (m_lengte * 0xC2B2AE3D27D4EB4Full);
    h ^= m_rest * 0x9E3779B97F4A7C15ull;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return static_cast<uint32_t>(h ^ (h >> 32));
}

uint32_t vingerafdruk(const void* data, uint64_t lengte)
{
    ClsVingerafdruk v;
    v.voegToe(data, lengte);
    return v.waarde();
}

}

namespace {

using NsIndexjournaal::Entrykop;
using NsIndexjournaal::Headerlengte;
using NsIndexjournaal::vingerafdruk;

constexpr char Merk[8] = {'K', 'S', 'J', 'O', 'U', 'R', 'N', '1'};
constexpr uint32_t Invoeging = 1;
constexpr uint32_t Verwijdering = 2;
constexpr uint32_t Vervanging = 3;
constexpr uint32_t Zet = 4;
constexpr uint32_t Weg = 5;
constexpr uint32_t Groep = 6;

void zetU32(char* doel, uint32_t w)
{
    qToLittleEndian<uint32_t>(w, doel);
}

uint32_t u32(const char* bron)
{
    return qFromLittleEndian<uint32_t>(bron);
}

// Writes a journal's whole new content beside it for the reeks to put in place; the error
// number of the write that failed, or 0.
int legInReeks(ClsBewaarreeks& reeks, const QString& journaal, const QString& tabelbestand, const QByteArray& inhoud)
{
    ClsVeiligBestand bestand(journaal);
    if (!bestand.open() || !bestand.schrijf(inhoud))
        return bestand.fout() != 0 ? bestand.fout() : Bestandsdiensten().laatsteFout();
    reeks.voegToe(std::move(bestand), ClsBestandbasis::AttribuutNormaal);
    // The table has changed since the tree was packed, though its own file may not have.
    ClsBestandbasis::zetTabelattributen(tabelbestand, ClsBestandbasis::AttribuutAlleenLezenArchief);
    return 0;
}

} // namespace

std::optional<std::vector<std::pair<uint32_t, uint64_t>>> NsIndexjournaal::opdrachtgroepen(const QByteArray& journaal,
                                                                                         uint64_t vanaf, uint64_t tot)
{
    std::vector<std::pair<uint32_t, uint64_t>> uit;
    const char* d = journaal.constData();
    tot = std::min<uint64_t>(tot, uint64_t(journaal.size()));
    for (uint64_t plek = vanaf; plek < tot;) {
        if (tot - plek < Entrykop || u32(d + plek) != Groep)
            return std::nullopt;
        const uint32_t opdracht = u32(d + plek + 4) & ~ClsBewaarreeks::Meerdelig;
        const uint64_t einde = plek + Entrykop + u32(d + plek + 8) + 4;
        if (opdracht == 0 || einde > tot)
            return std::nullopt;
        uit.emplace_back(opdracht, einde);
        plek = einde;
    }
    return uit;
}

QString ClsIndexjournaal::bestandsnaamVoor(const QString& tabelbestand)
{
    return tabelbestand + u".journaal"_s;
}

void ClsIndexjournaal::open(const QString& tabelbestand, const QString& alias)
{
    sluit();
    m_tabelbestand = tabelbestand;
    m_naam = bestandsnaamVoor(tabelbestand);
    m_alias = alias;
    ClsBestandbasis::verwijderTijdelijkeBestandenVan(m_naam);
}

void ClsIndexjournaal::sluit()
{
    m_basis.reset();
    m_lengte = 0;
    m_inStap = false;
    wisWachtende();
    vergeetSchrijvingen();
}

void ClsIndexjournaal::vergeetSchrijvingen()
{
    const std::lock_guard slot(m_schrijvingenSlot);
    m_schrijvingen.vergeet();
}

void ClsIndexjournaal::noteerGeheel()
{
    const std::optional<QDateTime> tijd = Bestandsdiensten().gewijzigd(m_naam);
    const std::lock_guard slot(m_schrijvingenSlot);
    m_schrijvingen.geladen(tijd);
}

void ClsIndexjournaal::noteerAanvulling(const std::optional<QDateTime>& voor, uint64_t positie, uint64_t lengte)
{
    const std::optional<QDateTime> na = Bestandsdiensten().gewijzigd(m_naam);
    const std::lock_guard slot(m_schrijvingenSlot);
    m_schrijvingen.noteer(voor, na, {{positie, lengte}}, true);
}

bool ClsIndexjournaal::stukkenSinds(const QDateTime& sinds, const QDateTime& nu, ClsSchrijvingslog::Stukken& stukken) const
{
    const std::lock_guard slot(m_schrijvingenSlot);
    return m_schrijvingen.stukkenSinds(sinds, nu, stukken);
}

void ClsIndexjournaal::wisWachtende()
{
    m_wachtend = QByteArray();
    m_wachtendeEntries = 0;
}

void ClsIndexjournaal::zetBasis(uint64_t bestandslengte, const void* records, uint64_t bytes)
{
    zetBasis(bestandslengte, vingerafdruk(records, bytes));
}

void ClsIndexjournaal::zetBasis(uint64_t bestandslengte, uint32_t vingerafdruk)
{
    m_basis = Basis{bestandslengte, vingerafdruk, std::nullopt};
}

void ClsIndexjournaal::zetBasis(uint64_t bestandslengte, uint32_t vingerafdruk, uint32_t ander)
{
    m_basis = Basis{bestandslengte, vingerafdruk, ander};
}

bool ClsIndexjournaal::heeftBestand() const
{
    if (m_naam.isEmpty())
        return false;
    // A check that fails is no "absent": the table would be read or written without its changes.
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const std::optional<bool> daar = diensten.bestaatZeker(m_naam);
    if (!daar) {
        const int fout = diensten.laatsteFout();
        ClsTabelFout::gooi(m_alias + u": niet na te gaan of journaal "_s + m_naam + u" er is: "_s
                               + SchrijffoutOorzaak(fout, MapVanSysteempad(m_naam)) + u"."_s,
                           fout);
    }
    return *daar;
}

void ClsIndexjournaal::zonderJournaal()
{
    // What an earlier read found is of that read only.
    m_schade.clear();
    m_weggelaten.clear();
    m_hoogsteOpdracht = 0;
    m_heelTot = 0;
    m_vanAnderBestand = false;
    m_lengte = 0;
    wisWachtende();
    vergeetSchrijvingen();
    m_inStap = groot();
}

void ClsIndexjournaal::speelAf(Indexrecords& records)
{
    // Whether an entry applies hangs on the count of records alone.
    const auto proef = [&records] {
        return Entrydoener([n = records.aantal()](uint32_t soort, uint64_t positie, uint64_t aantal, const char*) mutable {
            if (soort == Invoeging && positie <= n)
                n += aantal;
            else if (soort == Verwijdering && positie + aantal <= n)
                n -= aantal;
            else if (soort != Vervanging || positie + aantal > n)
                return false;
            return true;
        });
    };
    speelEntriesAf([&](uint32_t soort, uint64_t positie, uint64_t aantal, const char* data) {
        const uint64_t n = records.aantal();
        if (soort == Invoeging && positie <= n)
            records.voegIn(positie, data, aantal);
        else if (soort == Verwijdering && positie + aantal <= n)
            records.verwijder(positie, aantal);
        else if (soort == Vervanging && positie + aantal <= n)
            records.vervang(positie, data, aantal);
        else
            return false;
        return true;
    }, proef);
}

void ClsIndexjournaal::speelAf(const std::function<bool(uint32_t id, const char* record)>& zet,
                               const std::function<bool(uint32_t id)>& weg, const std::function<bool(uint32_t id)>& aanwezig,
                               const std::function<uint32_t(const char* record)>& idVan)
{
    // A put takes its record's own id; a removal a record that is there, before the group or
    // put by it.
    const auto proef = [&] {
        return Entrydoener([&, binnen = std::unordered_map<uint32_t, bool>()](
                               uint32_t soort, uint64_t id64, uint64_t aantal, const char* data) mutable {
            const auto id = static_cast<uint32_t>(id64);
            if (aantal != 1 || id64 > UINT32_MAX)
                return false;
            if (soort == Zet) {
                if (idVan(data) != id)
                    return false;
                binnen[id] = true;
                return true;
            }
            const auto gevonden = binnen.find(id);
            if (soort != Weg || !(gevonden != binnen.end() ? gevonden->second : aanwezig(id)))
                return false;
            binnen[id] = false;
            return true;
        });
    };
    speelEntriesAf([&](uint32_t soort, uint64_t id, uint64_t aantal, const char* data) {
        if (aantal != 1)
            return false;
        if (soort == Zet)
            return zet(static_cast<uint32_t>(id), data);
        return soort == Weg && weg(static_cast<uint32_t>(id));
    }, proef);
}

void ClsIndexjournaal::speelEntriesAf(const Entrydoener& doe, const std::function<Entrydoener()>& proef)
{
    zonderJournaal();
    QByteArray inhoud;
    if (!ClsBestandbasis::leesGeheel(m_naam, m_alias, inhoud)) {
        const int fout = Bestandsdiensten().laatsteFout();
        ClsTabelFout::gooi(m_alias + u": journaal "_s + m_naam + u" niet te lezen: "_s
                               + SchrijffoutOorzaak(fout, MapVanSysteempad(m_naam)) + u"."_s,
                           fout);
    }
    ClsLog& log = ClsLog::Instantie();
    const char* d = inhoud.constData();
    const auto grootte = static_cast<uint64_t>(inhoud.size());
    if (grootte < Headerlengte || std::memcmp(d, Merk, sizeof Merk) != 0 || u32(d + 28) != vingerafdruk(d, 28)
        || u32(d + 8) != m_recordlengte) {
        log.Corrupt(m_alias + u": journaal "_s + m_naam + u" beschadigd; niet gebruikt"_s);
        m_schade = m_naam + u": het begin van het journaal is beschadigd; geen van zijn wijzigingen is overgenomen"_s;
        return;
    }
    if (!m_basis || qFromLittleEndian<uint64_t>(d + 16) != m_basis->lengte
        || (u32(d + 24) != m_basis->vingerafdruk && u32(d + 24) != m_basis->ander.value_or(~m_basis->vingerafdruk))) {
        // Left by a fold-in that a crash cut short: the table file was written after the
        // journal's last append and holds its changes. A table file last written before that
        // append was written by nothing since, yet no longer matches: it is damaged. Every
        // write of a table file is flushed, its time with it, so the times tell the two apart.
        m_vanAnderBestand = u32(d + 12) == 1;
        ClsBestandsdiensten& diensten = Bestandsdiensten();
        const std::optional<QDateTime> tabeltijd = diensten.gewijzigd(m_tabelbestand);
        const std::optional<QDateTime> journaaltijd = diensten.gewijzigd(m_naam);
        if (m_vanAnderBestand && tabeltijd && journaaltijd && *tabeltijd < *journaaltijd) {
            log.Corrupt(m_alias + u": "_s + m_tabelbestand + u" komt niet overeen met journaal "_s + m_naam
                        + u" en is sindsdien niet geschreven; beschadigd"_s);
            m_schade = m_tabelbestand + u": de tabel komt niet overeen met de staat die haar journaal noemt, en is sinds "
                                        u"dat journaal niet geschreven; de tabel is beschadigd en geen van de wijzigingen "
                                        u"van het journaal is overgenomen"_s;
            return;
        }
        log.Schrijf(m_alias + u": journaal "_s + m_naam + u" hoort bij een eerdere versie van "_s + m_tabelbestand
                    + u"; niet gebruikt"_s);
        return;
    }

    // An entry at e of at most ruimte bytes: its kind, position, count and records, and its
    // length; 0 when it is cut short by the end, -1 when it is damaged.
    struct Entry {
        uint32_t soort = 0;
        uint64_t positie = 0;
        uint64_t aantal = 0;
        const char* data = nullptr;
        int64_t lengte = 0;
    };
    const auto leesEntry = [this](const char* e, uint64_t ruimte, bool inGroep) {
        Entry uit;
        if (ruimte < Entrykop)
            return uit;
        uit.soort = u32(e);
        uit.positie = u32(e + 4);
        uit.aantal = u32(e + 8);
        const bool kopGoed = u32(e + 12) == vingerafdruk(e, 12) && uit.aantal > 0 && uit.soort >= Invoeging
            && uit.soort <= (inGroep ? Weg : Groep);
        if (!kopGoed) {
            uit.lengte = -1;
            return uit;
        }
        const uint64_t bytes = uit.soort == Groep ? uit.aantal
            : uit.soort == Verwijdering || uit.soort == Weg ? 0 : uit.aantal * m_recordlengte;
        if (ruimte - Entrykop < bytes + 4)
            return uit;
        uit.data = e + Entrykop;
        uit.lengte = u32(uit.data + bytes) == vingerafdruk(uit.data, bytes) ? int64_t(Entrykop + bytes + 4) : -1;
        return uit;
    };

    uint64_t plek = Headerlengte;
    uint64_t entries = 0;
    bool beschadigd = false;
    bool afgekapt = false;
    std::vector<Entry> groep;
    while (plek < grootte) {
        const Entry entry = leesEntry(d + plek, grootte - plek, false);
        if (entry.lengte == 0) {
            afgekapt = true;
            // A whole head of a group of a command over several tables: no crash cuts one.
            if (entry.soort == Groep && (entry.positie & ClsBewaarreeks::Meerdelig) != 0)
                beschadigd = true;
            break;
        }
        bool goed = entry.lengte > 0;
        groep.clear();
        if (goed && entry.soort == Groep) {
            // Whole and of whole entries, or not at all: a group is one write.
            for (uint64_t binnen = 0; goed && binnen < entry.aantal;) {
                const Entry deel = leesEntry(entry.data + binnen, entry.aantal - binnen, true);
                goed = deel.lengte > 0;
                binnen += goed ? uint64_t(deel.lengte) : 0;
                groep.push_back(deel);
            }
        } else if (goed) {
            groep.push_back(entry);
        }
        if (goed && groep.size() > 1) {
            const Entrydoener kan = proef();
            for (size_t i = 0; goed && i < groep.size(); ++i)
                goed = kan(groep[i].soort, groep[i].positie, groep[i].aantal, groep[i].data);
        }
        for (size_t i = 0; goed && i < groep.size(); ++i)
            goed = doe(groep[i].soort, groep[i].positie, groep[i].aantal, groep[i].data);
        if (goed && entry.soort == Groep)
            m_hoogsteOpdracht = std::max(m_hoogsteOpdracht, uint32_t(entry.positie) & ~ClsBewaarreeks::Meerdelig);
        if (!goed) {
            beschadigd = true;
            log.Corrupt(m_alias + u": journaal "_s + m_naam + u" beschadigd na "_s + QString::number(entries)
                        + u" wijzigingen; de rest is niet gebruikt"_s);
            break;
        }
        plek += uint64_t(entry.lengte);
        entries += groep.size();
    }
    m_heelTot = plek;
    if (beschadigd) {
        m_schade = m_naam + (afgekapt ? u": de laatste wijziging is afgekapt"_s : u": een wijziging is beschadigd"_s)
            + u"; die en alle latere wijzigingen van dit journaal ("_s + QString::number(grootte - plek)
            + u" bytes) zijn niet overgenomen"_s;
        if (afgekapt)
            log.Corrupt(m_alias + u": laatste wijziging in journaal "_s + m_naam + u" afgekapt"_s);
    } else if (afgekapt) {
        log.Schrijf(m_alias + u": laatste wijziging in journaal "_s + m_naam + u" onvolledig; weggelaten"_s);
        m_weggelaten = m_naam + u": de laatste wijziging is onvolledig en niet overgenomen"_s;
    }
    log.Schrijf(m_alias + u": "_s + QString::number(entries) + u" wijzigingen uit journaal "_s + m_naam
                + u" teruggezet"_s);
    m_lengte = plek;
    noteerGeheel();
    // After a damaged entry nothing can be appended behind the whole ones: the next write is
    // a whole one, which removes the journal. A cut one is what a crash left of a write that
    // never counted: the next entries take its place.
    if (beschadigd || !groot())
        nietInStap();
}

void ClsIndexjournaal::noteerInvoeging(uint32_t positie, const void* records, uint32_t aantal)
{
    voegEntryToe(Invoeging, positie, aantal, records);
}

void ClsIndexjournaal::noteerVerwijdering(uint32_t positie, uint32_t aantal)
{
    voegEntryToe(Verwijdering, positie, aantal, nullptr);
}

void ClsIndexjournaal::noteerVervanging(uint32_t positie, const void* record)
{
    voegEntryToe(Vervanging, positie, 1, record);
}

void ClsIndexjournaal::noteerZet(uint32_t id, const void* record)
{
    voegEntryToe(Zet, id, 1, record);
}

void ClsIndexjournaal::noteerWeg(uint32_t id)
{
    voegEntryToe(Weg, id, 1, nullptr);
}

void ClsIndexjournaal::nietInStap()
{
    m_inStap = false;
    wisWachtende();
}

uint64_t ClsIndexjournaal::grens() const
{
    return NsOpslaggrenzen::journaalVol(m_basis ? m_basis->lengte : 0);
}

bool ClsIndexjournaal::kanOpnemen(uint64_t bytes) const
{
    return m_inStap && m_lengte + uint64_t(m_wachtend.size()) + bytes <= grens();
}

void ClsIndexjournaal::voegEntryToe(uint32_t soort, uint32_t positie, uint32_t aantal, const void* records)
{
    if (!m_inStap || aantal == 0)
        return;
    const uint64_t bytes = records ? uint64_t(aantal) * m_recordlengte : 0;
    // With room for the head of the group it may go in.
    if (m_lengte + uint64_t(m_wachtend.size()) + 2 * (Entrykop + 4) + bytes > grens()) {
        nietInStap();
        return;
    }
    ++m_wachtendeEntries;
    const auto begin = m_wachtend.size();
    m_wachtend.resize(begin + static_cast<qsizetype>(Entrykop + bytes + 4));
    char* e = m_wachtend.data() + begin;
    zetU32(e, soort);
    zetU32(e + 4, positie);
    zetU32(e + 8, aantal);
    zetU32(e + 12, vingerafdruk(e, 12));
    if (bytes > 0)
        std::memcpy(e + Entrykop, records, bytes);
    zetU32(e + Entrykop + bytes, vingerafdruk(e + Entrykop, bytes));
}

QByteArray ClsIndexjournaal::header() const
{
    QByteArray kop(Headerlengte, '\0');
    char* d = kop.data();
    std::memcpy(d, Merk, sizeof Merk);
    zetU32(d + 8, m_recordlengte);
    zetU32(d + 12, 1);
    qToLittleEndian<uint64_t>(m_basis->lengte, d + 16);
    zetU32(d + 24, m_basis->vingerafdruk);
    zetU32(d + 28, vingerafdruk(d, 28));
    return kop;
}

QByteArray ClsIndexjournaal::wachtendeVoorSchijf(bool groeperen, uint32_t opdracht) const
{
    // One entry of a command is a group too: its head names the command.
    if (!groeperen || (m_wachtendeEntries <= 1 && opdracht == 0))
        return m_wachtend;
    QByteArray groep(Entrykop, Qt::Uninitialized);
    char* e = groep.data();
    zetU32(e, Groep);
    zetU32(e + 4, opdracht);
    zetU32(e + 8, uint32_t(m_wachtend.size()));
    zetU32(e + 12, vingerafdruk(e, 12));
    groep += m_wachtend;
    char afdruk[4];
    zetU32(afdruk, vingerafdruk(m_wachtend.constData(), uint64_t(m_wachtend.size())));
    groep.append(afdruk, 4);
    return groep;
}

bool ClsIndexjournaal::eindigtBijLengte()
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const std::optional<uint64_t> grootte = diensten.grootte(m_naam);
    if (!grootte || *grootte < m_lengte)
        return false;
    if (*grootte == m_lengte)
        return true;
    // What a crash left of an append; cut off for good before anything is written behind
    // the whole entries, so that it never stands behind new ones.
    if (const std::optional<uint32_t> a = diensten.attributen(m_naam);
        a && (*a & ClsBestandbasis::AttribuutAlleenLezen) != 0)
        ZetBestandAttribuut(m_naam, ClsBestandbasis::AttribuutNormaal);
    vergeetSchrijvingen();
    const int handle = diensten.open(m_naam, Openmodus::LezenSchrijven, Linkregel::Weigeren);
    if (handle < 0)
        return false;
    const bool gelukt = diensten.zetLengte(handle, m_lengte) && diensten.flushVoor(m_naam, handle);
    return diensten.sluit(handle) && gelukt;
}

bool ClsIndexjournaal::schrijfWachtende()
{
    if (!m_inStap || !m_basis)
        return false;
    if (m_wachtend.isEmpty())
        return true;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // An earlier command whose commit record still waits may end in this journal: it is
    // completed first, so that the new entries go in behind its own. While the disk still
    // fails nothing is written, so nothing is taken back from it.
    if (!NsReeksvastlegging::bewaak(m_naam)) {
        const int fout = diensten.laatsteFout();
        const QString reden = NsReeksvastlegging::geweigerdTekst(m_naam, fout);
        nietInStap();
        ClsTabelFout::gooi(NsIndexbestand::schrijfFoutMelding(m_alias) + u": journaal "_s + m_naam + u" niet bijgewerkt, "_s
                               + reden,
                           fout);
    }
    try {
        ClsBestandbasis::merkSchrijven(m_naam, m_alias, true);
    } catch (const ClsTabelFout&) {
        nietInStap();
        throw;
    }
    if (m_lengte != 0 && !eindigtBijLengte()) {
        // The journal on disk is not the one the entries follow: the table is written whole.
        nietInStap();
        return false;
    }
    ClsBewaarreeks* reeks = ClsBewaarreeks::actief();
    // A command's entries (those of a reeks) stand or fall together; a single edit in direct
    // mode keeps its entries one by one, each ordered to leave no record lost when cut.
    const QByteArray nieuw = wachtendeVoorSchijf(reeks != nullptr, reeks ? reeks->opdracht() : 0);
    if (reeks) {
        // Under a reeks the entries go in with the reeks's other files, all at once: a new
        // journal as a file of the reeks, further entries as an append the reeks makes.
        if (m_lengte == 0) {
            const QByteArray inhoud = header() + nieuw;
            if (const int fout = legInReeks(*reeks, m_naam, m_tabelbestand, inhoud); fout != 0)
                schrijfFout(fout);
            m_lengte = static_cast<uint64_t>(inhoud.size());
            vergeetSchrijvingen();
            reeks->naInPlaats([this] {
                noteerGeheel();
                return true;
            });
        } else {
            if (!reeks->vulAan(m_naam, m_lengte, nieuw)) {
                // This reeks holds a journal of its own for the table: written whole instead.
                nietInStap();
                return false;
            }
            // The table has changed since the tree was packed, though its own file has not.
            ClsBestandbasis::zetTabelattributen(m_tabelbestand, ClsBestandbasis::AttribuutAlleenLezenArchief);
            reeks->naInPlaats([this, voor = diensten.gewijzigd(m_naam), positie = m_lengte, lengte = uint64_t(nieuw.size())] {
                noteerAanvulling(voor, positie, lengte);
                return true;
            });
            m_lengte += static_cast<uint64_t>(nieuw.size());
        }
        wisWachtende();
        return true;
    }
    if (m_lengte == 0) {
        // A new journal is put down whole, so that a crash leaves either none or one with
        // its header; it replaces one that a fold-in could not remove.
        const QByteArray inhoud = header() + nieuw;
        if (!diensten.schrijfVeilig(m_naam, inhoud))
            schrijfFout(diensten.laatsteFout());
        m_lengte = static_cast<uint64_t>(inhoud.size());
        noteerGeheel();
        // The table has changed since the tree was packed, though its own file has not.
        ClsBestandbasis::zetTabelattributen(m_tabelbestand, ClsBestandbasis::AttribuutAlleenLezenArchief);
    } else {
        // A save keeps a small journal in the tree file, and the save and the next open leave
        // it read-only with the tree's other files: it is made writable to take the next entries.
        if (const std::optional<uint32_t> a = diensten.attributen(m_naam);
            a && (*a & ClsBestandbasis::AttribuutAlleenLezen) != 0)
            ZetBestandAttribuut(m_naam, ClsBestandbasis::AttribuutNormaal);
        const std::optional<QDateTime> voor = diensten.gewijzigd(m_naam);
        const int handle = diensten.open(m_naam, Openmodus::LezenSchrijven);
        if (handle < 0)
            schrijfFout(diensten.laatsteFout());
        const bool gelukt = diensten.zoekPositie(handle, static_cast<int64_t>(m_lengte))
            && diensten.schrijf(handle, nieuw.constData(), nieuw.size()) == nieuw.size()
            && diensten.flushVoor(m_naam, handle);
        const int fout = diensten.laatsteFout();
        if (!diensten.sluit(handle) || !gelukt)
            schrijfFout(gelukt ? diensten.laatsteFout() : fout);
        noteerAanvulling(voor, m_lengte, uint64_t(nieuw.size()));
        m_lengte += static_cast<uint64_t>(nieuw.size());
    }
    wisWachtende();
    return true;
}

void ClsIndexjournaal::schrijfFout(int fout)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    ClsLog::Instantie().Fout(m_alias + u": journaal "_s + m_naam + u" niet bijgewerkt ("_s + diensten.foutTekst(fout)
                             + u")"_s);
    // The taking back looks the journal up, which leaves the thread another error.
    zetTerug();
    nietInStap();
    ClsTabelFout::gooi(NsIndexbestand::schrijfFoutMelding(m_alias), fout);
}

void ClsIndexjournaal::zetTerug()
{
    // The change is taken back in memory, so it must not stand in the journal either: the
    // bytes of a write that failed halfway, or flushed after all, go.
    vergeetSchrijvingen();
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // A check or size that cannot be read says nothing of what the write left: said, and the
    // journal left as it is (the table is out of step with it, nietInStap).
    const std::optional<bool> daar = diensten.bestaatZeker(m_naam);
    const std::optional<uint64_t> lengte = daar && *daar ? diensten.grootte(m_naam) : std::optional<uint64_t>(0);
    if (!daar || !lengte) {
        ClsLog::Instantie().Fout(m_alias + u": journaal "_s + m_naam + u" niet teruggezet ("_s + diensten.laatsteFoutTekst()
                                 + u")"_s);
        return;
    }
    if (!*daar || *lengte == m_lengte)
        return;
    bool gelukt = false;
    if (m_lengte == 0) {
        gelukt = diensten.verwijderBestand(m_naam);
    } else {
        QByteArray inhoud;
        gelukt = diensten.leesAlles(m_naam, inhoud) && static_cast<uint64_t>(inhoud.size()) >= m_lengte
            && diensten.schrijfVeilig(m_naam, inhoud.left(static_cast<qsizetype>(m_lengte)));
    }
    if (!gelukt)
        ClsLog::Instantie().Fout(m_alias + u": journaal "_s + m_naam + u" niet teruggezet"_s);
}

void ClsIndexjournaal::naSchrijven(uint64_t bestandslengte, uint32_t afdruk)
{
    zetBasis(bestandslengte, afdruk);
    m_lengte = 0;
    wisWachtende();
    vergeetSchrijvingen();
    m_inStap = groot();
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (ClsBewaarreeks* reeks = ClsBewaarreeks::actief(); reeks && heeftBestand()) {
        // The table file is not in place until the reeks is: the journal beside it stays
        // what it is until then, and goes in place with it as one without changes that names
        // the new file. Removed now, it would leave the old file without its changes.
        const QByteArray kop = header();
        if (const int fout = legInReeks(*reeks, m_naam, m_tabelbestand, kop); fout != 0) {
            // Harmless while it stays: it names the file before this write and is not played
            // back; the next journal replaces it.
            ClsLog::Instantie().Fout(m_alias + u": journaal "_s + m_naam + u" niet vervangen ("_s
                                     + diensten.foutTekst(fout) + u")"_s);
            return;
        }
        // Without recording nothing is appended behind it.
        if (m_inStap) {
            m_lengte = static_cast<uint64_t>(kop.size());
            reeks->naInPlaats([this] {
                noteerGeheel();
                return true;
            });
        }
        return;
    }
    // Written already: a journal whose presence cannot be told stays, as one not removed.
    // One a save kept and no change appended to since is still read-only, as the save left it.
    if (const std::optional<uint32_t> a = diensten.attributen(m_naam);
        a && (*a & ClsBestandbasis::AttribuutAlleenLezen) != 0)
        ZetBestandAttribuut(m_naam, ClsBestandbasis::AttribuutNormaal);
    if (!diensten.bestaat(m_naam))
        return;
    ClsBestandbasis::merkSchrijven(m_naam, m_alias, false);
    if (!diensten.verwijderBestand(m_naam)) {
        // Harmless while it stays: it names the file before this write, so it is not
        // played back, and the next journal replaces it.
        ClsLog::Instantie().Fout(m_alias + u": journaal "_s + m_naam + u" niet verwijderd ("_s
                                 + diensten.laatsteFoutTekst() + u")"_s);
    }
}
