#include "store/ClsBestandMetAantekeningNoderecords.h"

#include "platform/ClsBestandsdiensten.h"
#include "store/ClsTabelFout.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The field of a node record that ended early, numbered as in the messages; Geen: whole.
enum class Veld { Geen = 0, Lengte = 1, Bijschrift = 2, NotitieId = 3, AantalKinderen = 4, Uitgeklapt = 5 };

struct Knoop {
    const char* bijschrift = nullptr;
    uint32_t bijschriftBytes = 0;
    uint32_t notitieId = 0;
    uint32_t aantalKinderen = 0;
    bool uitgeklapt = false;
};

// Walks the node records of a file in their order, without recursion: nieuw(ouder, knoop)
// is called for every node (ouder -1 at the top level) and gives the node's handle;
// klaar(handle, uitgeklapt) follows once all its children have been read. Nesting deeper
// than the limit counts as a child count that ended early. Only the nesting takes memory,
// so a huge child count costs no more than the file is long.
template <typename Nieuw, typename Klaar>
Veld leesKnopen(const QByteArray& inhoud, Nieuw&& nieuw, Klaar&& klaar)
{
    struct Niveau {
        int64_t handle;
        uint32_t resterend;
        bool uitgeklapt;
    };
    const char* d = inhoud.constData();
    const uint64_t n = uint64_t(inhoud.size());
    if (n < 4)
        return n == 0 ? Veld::Geen : Veld::Lengte;
    std::vector<Niveau> stapel;
    uint64_t p = 4;
    while (p < n || !stapel.empty()) {
        Knoop k;
        if (n - p < 4)
            return Veld::Lengte;
        k.bijschriftBytes = qFromLittleEndian<uint32_t>(d + p);
        p += 4;
        if (k.bijschriftBytes > n - p)
            return Veld::Bijschrift;
        k.bijschrift = d + p;
        p += k.bijschriftBytes;
        if (n - p < 4)
            return Veld::NotitieId;
        k.notitieId = qFromLittleEndian<uint32_t>(d + p);
        p += 4;
        if (n - p < 4)
            return Veld::AantalKinderen;
        k.aantalKinderen = qFromLittleEndian<uint32_t>(d + p);
        p += 4;
        if (n - p < 1)
            return Veld::Uitgeklapt;
        k.uitgeklapt = d[p] != 0;
        p += 1;
        if (k.aantalKinderen > 0 && stapel.size() >= ClsBestandMetAantekeningNoderecords::MaximaleDiepte)
            return Veld::AantalKinderen;

        const int64_t handle = nieuw(stapel.empty() ? int64_t(-1) : stapel.back().handle, k);
        if (!stapel.empty())
            --stapel.back().resterend;
        if (k.aantalKinderen > 0)
            stapel.push_back(Niveau{handle, k.aantalKinderen, k.uitgeklapt});
        else
            klaar(handle, k.uitgeklapt);
        while (!stapel.empty() && stapel.back().resterend == 0) {
            klaar(stapel.back().handle, stapel.back().uitgeklapt);
            stapel.pop_back();
        }
    }
    return Veld::Geen;
}

// The mended read of a file the plain reader cannot read whole.
constexpr uint64_t KleinsteRecord = 13;   // a node record without caption
// Records read whole one after another that show where the records begin again.
constexpr int Aaneen = 4;
// Characters of a caption that a message shows.
constexpr qsizetype Getoond = 40;

uint32_t woordOp(const char* d, uint64_t p)
{
    return qFromLittleEndian<uint32_t>(d + p);
}

// Whether the caption bytes [p, p + bytes) hold characters a title holds: none below a space.
bool zijnTekens(const char* d, uint64_t p, uint64_t bytes)
{
    for (uint64_t i = 0; i + 1 < bytes; i += 2)
        if (qFromLittleEndian<char16_t>(d + p + i) < 0x20)
            return false;
    return true;
}

QString tekensOp(const char* d, uint64_t p, uint64_t bytes)
{
    QString tekst(qsizetype(bytes / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < tekst.size(); ++i)
        tekst[i] = QChar(qFromLittleEndian<char16_t>(d + p + 2 * uint64_t(i)));
    return tekst;
}

struct Record {
    uint64_t einde = 0;
    uint32_t bijschriftBytes = 0;
    uint32_t notitieId = 0;
    uint32_t aantalKinderen = 0;
    uint8_t vlag = 0;
};

// Whether a record as the writer writes it starts at p: a caption of characters in whole
// UTF-16 units, a flag of 0 or 1, and no more children than the rest of the file can hold.
bool leesAannemelijk(const char* d, uint64_t n, uint64_t p, Record& r)
{
    if (n - p < KleinsteRecord)
        return false;
    r.bijschriftBytes = woordOp(d, p);
    if (r.bijschriftBytes % 2 != 0 || r.bijschriftBytes > n - p - KleinsteRecord
        || !zijnTekens(d, p + 4, r.bijschriftBytes))
        return false;
    const uint64_t na = p + 4 + r.bijschriftBytes;
    r.notitieId = woordOp(d, na);
    r.aantalKinderen = woordOp(d, na + 4);
    r.vlag = uint8_t(d[na + 8]);
    r.einde = na + 9;
    return r.vlag <= 1 && r.aantalKinderen <= (n - r.einde) / KleinsteRecord;
}

// Where records read whole again after damage at p: the first place past p from which Aaneen
// records, or all up to the end, read as the writer writes them; n when there is none.
uint64_t volgendHeelRecord(const char* d, uint64_t n, uint64_t p)
{
    for (uint64_t q = p + 1; q + KleinsteRecord <= n; ++q) {
        uint64_t r = q;
        int aantal = 0;
        Record record;
        while (aantal < Aaneen && r < n && leesAannemelijk(d, n, r, record)) {
            r = record.einde;
            ++aantal;
        }
        if (aantal == Aaneen || (aantal > 0 && r == n))
            return q;
    }
    return n;
}

QString getoond(const QString& bijschrift)
{
    return u'"' + (bijschrift.size() > Getoond ? bijschrift.left(Getoond) + u"…"_s : bijschrift) + u'"';
}

QString metTekst(uint32_t notitieId)
{
    return notitieId != 0 ? u" (tekst "_s + QString::number(notitieId) + u')' : u" (zonder tekst)"_s;
}

struct Hersteld {
    QByteArray inhoud;   // the mended tree, as the writer writes it
    QStringList delen;   // what was kept or left out
};

// The tree that can be read of a damaged file: the records that read whole, a record whose
// one damaged field the next whole record shows made whole, a last record cut short kept as
// far as its caption and note id were read, and the rest left out. Bytes left out count as
// one node where the nesting stood, and the nodes after them follow it; a parent keeps the
// children that were read.
Hersteld herstelKnopen(const QByteArray& inhoud)
{
    struct Uit {
        QString bijschrift;
        uint32_t notitieId = 0;
        uint32_t aantalKinderen = 0;
        bool uitgeklapt = false;
    };
    struct Niveau {
        size_t knoop;
        uint32_t resterend;
    };
    Hersteld h;
    std::vector<Uit> knopen;
    std::vector<Niveau> stapel;
    const auto voeg = [&](Uit knoop, uint32_t kinderen) {
        if (!stapel.empty()) {
            ++knopen[stapel.back().knoop].aantalKinderen;
            --stapel.back().resterend;
        }
        knopen.push_back(std::move(knoop));
        if (kinderen > 0)
            stapel.push_back(Niveau{knopen.size() - 1, kinderen});
        while (!stapel.empty() && stapel.back().resterend == 0)
            stapel.pop_back();
    };
    const char* d = inhoud.constData();
    const uint64_t n = uint64_t(inhoud.size());
    const auto diepteVol = [&] { return stapel.size() >= ClsBestandMetAantekeningNoderecords::MaximaleDiepte; };
    if (n < 4 && n > 0)
        h.delen << u"het bestand is korter ("_s + QString::number(n) + u" bytes) dan zijn kop; er is niets uit te lezen"_s;
    uint64_t p = n < 4 ? n : 4;
    while (p < n) {
        Record r;
        if (leesAannemelijk(d, n, p, r) && (r.aantalKinderen == 0 || !diepteVol())) {
            voeg(Uit{tekensOp(d, p + 4, r.bijschriftBytes), r.notitieId, 0, r.vlag != 0}, r.aantalKinderen);
            p = r.einde;
            continue;
        }
        const uint64_t q = volgendHeelRecord(d, n, p);
        const uint64_t stuk = q - p;
        // One record up to where the records begin again, its fields taken from its two ends:
        // its caption length, or its flag and child count, bear the damage.
        if (stuk >= KleinsteRecord && (stuk - KleinsteRecord) % 2 == 0) {
            const uint64_t bytes = stuk - KleinsteRecord;
            const bool lengteKlopt = woordOp(d, p) == bytes;
            uint32_t kinderen = woordOp(d, q - 5);
            const uint8_t vlag = uint8_t(d[q - 1]);
            const bool kinderenPassen = kinderen <= (n - q) / KleinsteRecord;
            if (lengteKlopt || (zijnTekens(d, p + 4, bytes) && vlag <= 1 && kinderenPassen)) {
                if (!kinderenPassen || diepteVol())
                    kinderen = 0;
                Uit knoop{tekensOp(d, p + 4, bytes), woordOp(d, q - 9), 0, vlag != 0};
                h.delen << u"aantekening "_s + getoond(knoop.bijschrift) + metTekst(knoop.notitieId)
                        + u" was beschadigd; bewaard is wat ervan te lezen was"_s;
                voeg(std::move(knoop), kinderen);
                p = q;
                continue;
            }
        }
        // The last record cut short: its caption as far as it was read, its note id when read whole.
        if (q == n && stuk >= 4 && woordOp(d, p) % 2 == 0) {
            const uint64_t lengte = woordOp(d, p);
            const uint64_t bytes = std::min<uint64_t>(lengte, (stuk - 4) & ~uint64_t(1));
            const bool heel = 4 + lengte <= stuk;
            const uint32_t notitieId = heel && stuk - 4 - lengte >= 4 ? woordOp(d, p + 4 + lengte) : 0;
            if (zijnTekens(d, p + 4, bytes) && (bytes > 0 || notitieId != 0)) {
                Uit knoop{tekensOp(d, p + 4, bytes), notitieId, 0, false};
                h.delen << u"de laatste aantekening is onvolledig; bewaard is wat ervan te lezen was: "_s
                        + getoond(knoop.bijschrift) + metTekst(notitieId);
                voeg(std::move(knoop), 0);
                p = n;
                break;
            }
        }
        h.delen << QString::number(stuk) + u" onleesbare bytes op positie "_s + QString::number(p)
                + (q == n ? u" aan het einde"_s : QString()) + u" zijn weggelaten"_s;
        // The bytes left out held a node where the nesting stood: the nodes after them take
        // the places after it.
        if (!stapel.empty() && --stapel.back().resterend == 0) {
            stapel.pop_back();
            while (!stapel.empty() && stapel.back().resterend == 0)
                stapel.pop_back();
        }
        p = q;
    }
    for (auto it = stapel.rbegin(); it != stapel.rend(); ++it)
        h.delen << u"aantekening "_s + getoond(knopen[it->knoop].bijschrift) + u" mist "_s + QString::number(it->resterend)
                + u" van zijn onderdelen"_s;

    // Written as schrijfBoom writes a tree.
    const auto woord = [&h](uint32_t w) {
        char bytes[4];
        qToLittleEndian(w, bytes);
        h.inhoud.append(bytes, 4);
    };
    woord(uint32_t(knopen.size()));
    for (const Uit& k : knopen) {
        woord(uint32_t(k.bijschrift.size() * 2));
        for (QChar c : k.bijschrift) {
            char bytes[2];
            qToLittleEndian<char16_t>(c.unicode(), bytes);
            h.inhoud.append(bytes, 2);
        }
        woord(k.notitieId);
        woord(k.aantalKinderen);
        h.inhoud.append(k.uitgeklapt ? '\1' : '\0');
    }
    return h;
}

QString bijschriftVan(const Knoop& k)
{
    QString tekst(k.bijschriftBytes / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < tekst.size(); ++i)
        tekst[i] = QChar(qFromLittleEndian<char16_t>(k.bijschrift + 2 * i));
    return tekst;
}

void voegWoordToe(QByteArray& uit, uint32_t woord)
{
    char bytes[4];
    qToLittleEndian(woord, bytes);
    uit.append(bytes, 4);
}

// A file the plain reader reads whole whose count names another number of nodes: the nodes
// as read, under the count they make. More counted than read: the file was cut after the
// last top-level node read, and the rest is left out.
Hersteld metTelling(const QByteArray& inhoud, uint32_t geteld, uint32_t gelezen, const QString& laatsteBoven)
{
    Hersteld h;
    h.inhoud = inhoud;
    qToLittleEndian(gelezen, h.inhoud.data());
    const QString telling = u"het bestand noemt "_s + QString::number(geteld) + u" aantekeningen en houdt er "_s
        + QString::number(gelezen);
    if (geteld > gelezen)
        h.delen << telling + u"; "_s
                + (geteld - gelezen == 1 ? u"1 aantekening"_s : QString::number(geteld - gelezen) + u" aantekeningen"_s)
                + (gelezen > 0 ? u" na "_s + getoond(laatsteBoven) : QString())
                + (geteld - gelezen == 1 ? u" ontbreekt aan het einde en is weggelaten"_s : u" ontbreken aan het einde en zijn weggelaten"_s);
    else
        h.delen << telling + u"; ze zijn alle gelezen"_s;
    return h;
}

}

ClsBestandMetAantekeningNoderecords::ClsBestandMetAantekeningNoderecords(const QString& alias, int32_t nummer, int32_t modus)
    : ClsBestandbasis(alias, nummer, modus)
{
}

bool ClsBestandMetAantekeningNoderecords::maakAan()
{
    return maakLeegTabelbestand(bestandsnaam(), AttribuutAlleenLezen);
}

uint32_t ClsBestandMetAantekeningNoderecords::grootte()
{
    return static_cast<uint32_t>(bestandsgrootte());
}

void ClsBestandMetAantekeningNoderecords::open(const QString& naam)
{
    MutexGrendel grendel(slot());
    openMetZijbestanden(naam, false);
    m_hersteld = QByteArray();
    m_herstelWacht = false;
    m_herstel.clear();
    const QByteArray inhoud = leesInhoud();
    uint32_t gelezen = 0;
    QString laatsteBoven;
    const auto tel = [&](int64_t ouder, const Knoop& k) {
        ++gelezen;
        if (ouder < 0)
            laatsteBoven = bijschriftVan(k);
        return int64_t(0);
    };
    Hersteld h;
    if (leesKnopen(inhoud, tel, [](int64_t, bool) {}) == Veld::Geen) {
        // Cut right after a whole top-level node, the file still reads whole: only its count,
        // which every writer writes, shows what is gone.
        if (inhoud.size() < 4 || woordOp(inhoud.constData(), 0) == gelezen)
            return;
        h = metTelling(inhoud, woordOp(inhoud.constData(), 0), gelezen, laatsteBoven);
    } else {
        h = herstelKnopen(inhoud);
    }
    m_herstel = schaderegel(h.delen);
    ClsLog::Instantie().Corrupt(m_herstel);
    m_hersteld = std::move(h.inhoud);
    m_herstelWacht = true;
}

bool ClsBestandMetAantekeningNoderecords::voegJournaalIn()
{
    MutexGrendel grendel(slot());
    if (!m_herstelWacht)
        return true;
    if (schrijfwachtHoudtTegen())
        return false;
    bewaarVeilig(m_hersteld, AttribuutAlleenLezenArchief);
    naHeelGeschreven();
    return true;
}

QString ClsBestandMetAantekeningNoderecords::herstelBijLezen() const
{
    LeesGrendel grendel(slot());
    return m_herstel;
}

bool ClsBestandMetAantekeningNoderecords::herstelWacht() const
{
    LeesGrendel grendel(slot());
    return m_herstelWacht;
}

void ClsBestandMetAantekeningNoderecords::naHeelGeschreven()
{
    m_hersteld = QByteArray();
    m_herstelWacht = false;
}

std::vector<std::pair<uint32_t, QString>> ClsBestandMetAantekeningNoderecords::notitieKnopen() const
{
    LeesGrendel grendel(slot());
    const QByteArray inhoud = leesInhoud();
    std::vector<std::pair<uint32_t, QString>> knopen;
    const Veld fout = leesKnopen(
        inhoud,
        [&](int64_t, const Knoop& k) {
            if (k.notitieId != 0)
                knopen.emplace_back(k.notitieId, bijschriftVan(k));
            return int64_t(0);
        },
        [](int64_t, bool) {});
    if (fout != Veld::Geen)
        ClsTabelFout::gooiCorrupt(u"Fout in aantekeningenbestand"_s);
    return knopen;
}

bool ClsBestandMetAantekeningNoderecords::isHeel(const QString& pad)
{
    QByteArray inhoud;
    if (!leesGeheel(pad, inhoud))
        return false;
    return leesKnopen(inhoud, [](int64_t, const Knoop&) { return int64_t(0); }, [](int64_t, bool) {}) == Veld::Geen;
}

void ClsBestandMetAantekeningNoderecords::zetBoomweergave(ClsBoomweergave* boomweergave)
{
    MutexGrendel grendel(slot());
    m_boomweergave = boomweergave;
}

ClsBoomweergave* ClsBestandMetAantekeningNoderecords::boomweergave() const
{
    LeesGrendel grendel(slot());
    return m_boomweergave;
}

bool ClsBestandMetAantekeningNoderecords::schrijfBoom()
{
    // The notes window stores a note's text first and puts the id it gets in the node; in
    // read-only mode that id is 0, and writing the tree would cut the note loose.
    if (schrijfwachtHoudtTegen())
        return false;
    MutexGrendel grendel(slot());
    if (m_boomweergave == nullptr) {
        ClsLog::Instantie().Fout(alias() + u": geen boomweergave; "_s + bestandsnaam() + u" niet geschreven"_s);
        return false;
    }
    const ClsBoomweergave& boom = *m_boomweergave;
    const uint32_t aantal = boom.aantalKnopen();
    QByteArray inhoud;
    voegWoordToe(inhoud, aantal);
    for (uint32_t i = 0; i < aantal; ++i) {
        const QString bijschrift = boom.bijschrift(i);
        voegWoordToe(inhoud, static_cast<uint32_t>(bijschrift.size() * 2));
        for (QChar c : bijschrift) {
            char bytes[2];
            qToLittleEndian<char16_t>(c.unicode(), bytes);
            inhoud.append(bytes, 2);
        }
        voegWoordToe(inhoud, boom.data(i));
        voegWoordToe(inhoud, boom.aantalKinderen(i));
        inhoud.append(boom.isUitgeklapt(i) ? '\1' : '\0');
    }
    if (modus() == 0) {
        m_wachtend = std::move(inhoud);
        m_heeftWachtend = true;
        return true;
    }
    try {
        bewaarVeilig(inhoud, AttribuutAlleenLezenArchief);
    } catch (const ClsTabelFout&) {
        // Logged by the save; the notes window takes no exception from here.
        return false;
    }
    naHeelGeschreven();
    return true;
}

bool ClsBestandMetAantekeningNoderecords::bewaar()
{
    MutexGrendel grendel(slot());
    if (!m_heeftWachtend)
        return true;
    if (schrijfwachtHoudtTegen())
        return false;
    // Raises on a failure, as every table's whole write does.
    bewaarVeilig(m_wachtend, AttribuutAlleenLezenArchief);
    m_wachtend = QByteArray();
    m_heeftWachtend = false;
    naHeelGeschreven();
    return true;
}

void ClsBestandMetAantekeningNoderecords::zetModus(int32_t modus)
{
    MutexGrendel grendel(slot());
    if (modus != 0)
        bewaar();
    zetModusWaarde(modus);
}

void ClsBestandMetAantekeningNoderecords::verwerpWijzigingen()
{
    MutexGrendel grendel(slot());
    m_wachtend = QByteArray();
    m_heeftWachtend = false;
}

QByteArray ClsBestandMetAantekeningNoderecords::leesInhoud() const
{
    if (m_herstelWacht)
        return m_hersteld;
    const QString naam = bestandsnaam();
    QByteArray inhoud;
    if (!leesGeheel(naam, inhoud)) {
        const int fout = Bestandsdiensten().laatsteFout();
        ClsTabelFout::gooi(BestandNietTeOpenenMelding(naam, alias(), MapVanSysteempad(naam), fout), fout);
    }
    ZetBestandAttribuut(naam, AttribuutAlleenLezen);
    return inhoud;
}

void ClsBestandMetAantekeningNoderecords::leesNotitieIds(std::set<uint32_t>& ids) const
{
    LeesGrendel grendel(slot());
    const QByteArray inhoud = leesInhoud();
    const Veld fout = leesKnopen(
        inhoud,
        [&](int64_t, const Knoop& k) {
            if (k.notitieId != 0)
                ids.insert(k.notitieId);
            return int64_t(0);
        },
        [](int64_t, bool) {});
    if (fout != Veld::Geen)
        ClsTabelFout::gooiCorrupt(u"Fout in aantekeningenbestand"_s);
}

void ClsBestandMetAantekeningNoderecords::leesBoom()
{
    ClsBoomweergave* weergave = nullptr;
    QByteArray inhoud;
    {
        LeesGrendel grendel(slot());
        weergave = m_boomweergave;
        if (weergave == nullptr)
            ClsTabelFout::gooi(u"Aantekeningenbestand niet geïnitialiseerd"_s, ClsTabelFout::GeenBestandsfout);
        inhoud = leesInhoud();
    }
    // The view is filled without the lock: its signals may well lead back to this table.
    ClsBoomweergave& boom = *weergave;
    boom.maakLeeg();
    const Veld fout = leesKnopen(
        inhoud,
        [&](int64_t ouder, const Knoop& k) { return int64_t(boom.voegKnoopToe(ouder, bijschriftVan(k), k.notitieId)); },
        [&](int64_t handle, bool uitgeklapt) { boom.zetUitgeklapt(static_cast<uint32_t>(handle), uitgeklapt); });
    if (fout != Veld::Geen)
        ClsTabelFout::gooiCorrupt(u"Fout in aantekeningenbestand - "_s + QString::number(int(fout)));
}
