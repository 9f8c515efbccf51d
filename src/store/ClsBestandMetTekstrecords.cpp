#include "store/ClsBestandMetTekstrecords.h"
#include "store/NsVolgendId.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/NsGeheugen.h"
#include "store/ClsTabelFout.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QByteArrayView>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <unordered_set>
#include <atomic>
#include <bit>
#include <cstring>
#include <limits>
#include <unordered_set>

using namespace Qt::StringLiterals;

static_assert(std::endian::native == std::endian::little, "texts are read from the image as UTF-16LE in place");

namespace {

constexpr uint64_t MaxBeeld = std::numeric_limits<uint32_t>::max();

uint32_t woordOp(const char* p)
{
    return qFromLittleEndian<uint32_t>(p);
}

bool isMarker(uint32_t woord)
{
    return woord == ClsBestandMetTekstrecords::MarkerOngevoelig || woord == ClsBestandMetTekstrecords::MarkerGevoelig
        || woord == ClsBestandMetTekstrecords::MarkerVolgend;
}

// Whether the bytes are the beginning of a marker: what an append cut short leaves.
bool begintAlsMarker(const char* p, uint64_t n)
{
    for (uint32_t marker : {ClsBestandMetTekstrecords::MarkerOngevoelig, ClsBestandMetTekstrecords::MarkerGevoelig,
                            ClsBestandMetTekstrecords::MarkerVolgend}) {
        char bytes[4];
        qToLittleEndian(marker, bytes);
        if (std::memcmp(p, bytes, std::min<uint64_t>(n, 4)) == 0)
            return true;
    }
    return false;
}

// The length of a whole record at p, or 0 when no whole record starts there.
uint32_t recordlengteOp(const char* beeld, uint64_t grootte, uint64_t p)
{
    const uint64_t rest = grootte - p;
    if (rest < ClsBestandMetTekstrecords::Koplengte || !isMarker(woordOp(beeld + p)))
        return 0;
    const uint32_t lengte = woordOp(beeld + p + 12);
    if (lengte < 2 || lengte % 2 != 0 || lengte > rest - ClsBestandMetTekstrecords::Koplengte)
        return 0;
    const char* einde = beeld + p + ClsBestandMetTekstrecords::Koplengte + lengte;
    if (einde[-1] != 0 || einde[-2] != 0)
        return 0;
    return ClsBestandMetTekstrecords::Koplengte + lengte;
}

// What can be kept of a record at p that does not end whole (an append cut short, a disk
// that damaged its end): its id and link as its head holds them, and its text up to its
// terminator, else up to the length its head gives where that lies inside the file, else up
// to the end. No id when the head is cut before the id is whole.
struct Restant {
    uint32_t id = 0;
    uint32_t linkId = 0;
    uint64_t eenheden = 0;   // UTF-16 units of the text
};

Restant restantOp(const char* beeld, uint64_t grootte, uint64_t p)
{
    Restant r;
    const uint64_t rest = grootte - p;
    if (rest < 8)
        return r;
    r.id = woordOp(beeld + p + 4);
    if (rest >= 12)
        r.linkId = woordOp(beeld + p + 8);
    if (rest <= ClsBestandMetTekstrecords::Koplengte)
        return r;
    const char* tekst = beeld + p + ClsBestandMetTekstrecords::Koplengte;
    const uint64_t beschikbaar = (rest - ClsBestandMetTekstrecords::Koplengte) / 2;
    while (r.eenheden < beschikbaar && (tekst[2 * r.eenheden] != 0 || tekst[2 * r.eenheden + 1] != 0))
        ++r.eenheden;
    const uint32_t lengte = woordOp(beeld + p + 12);
    if (r.eenheden == beschikbaar && lengte >= 2 && lengte % 2 == 0 && (lengte - 2) / 2 <= beschikbaar)
        r.eenheden = (lengte - 2) / 2;
    return r;
}

// The head's bytes at uit (Koplengte of them).
void schrijfKopIn(const Tekstrecordkop& kop, char* uit)
{
    qToLittleEndian(kop.marker, uit);
    qToLittleEndian(kop.id, uit + 4);
    qToLittleEndian(kop.linkId, uit + 8);
    qToLittleEndian(kop.lengte, uit + 12);
}

QByteArray kopBytes(const Tekstrecordkop& kop)
{
    QByteArray bytes(ClsBestandMetTekstrecords::Koplengte, Qt::Uninitialized);
    schrijfKopIn(kop, bytes.data());
    return bytes;
}

}

ClsBestandMetTekstrecords::ClsBestandMetTekstrecords(const QString& alias, int32_t nummer, int32_t hoofdlettergevoelig,
                                                     int32_t modus)
    : ClsBestandbasis(alias, nummer, modus),
      m_hoofdlettergevoelig(hoofdlettergevoelig),
      m_vergelijking(hoofdlettergevoelig != 1)
{
}

ClsBestandMetTekstrecords::~ClsBestandMetTekstrecords()
{
    sluitBestand();
}

// ---- Reading the image

Tekstrecordkop ClsBestandMetTekstrecords::kopOp(uint32_t positie) const
{
    const char* p = m_beeld.constData() + positie;
    return Tekstrecordkop{woordOp(p), woordOp(p + 4), woordOp(p + 8), woordOp(p + 12)};
}

QStringView ClsBestandMetTekstrecords::tekstOp(uint32_t positie, QString& opslag) const
{
    const char* begin = m_beeld.constData() + positie + Koplengte;
    const qsizetype eenheden = (woordOp(m_beeld.constData() + positie + 12) - 2) / 2;
    if (reinterpret_cast<uintptr_t>(begin) % alignof(char16_t) == 0)
        return QStringView(reinterpret_cast<const char16_t*>(begin), eenheden);
    opslag.resize(eenheden);
    std::memcpy(opslag.data(), begin, size_t(eenheden) * 2);
    return opslag;
}

bool ClsBestandMetTekstrecords::isHeel(const QString& pad)
{
    // A text table: empty, or a whole record at its start. Anything further is judged
    // while the indexes are built, record by record, so that a main file with one damaged
    // record is not given up for an older side file.
    // A size that cannot be read raises: a whole file would be given up for a side file.
    const uint64_t grootte = grootteVan(pad);
    if (grootte > MaxBeeld)
        return false;
    if (grootte == 0)
        return true;
    const int handle = openLezen(pad);
    if (handle < 0)
        return false;
    QByteArray kop(Koplengte, '\0');
    const bool gelezen = Bestandsdiensten().lees(handle, kop.data(), Koplengte) == Koplengte;
    Bestandsdiensten().sluit(handle);
    if (!gelezen || !isMarker(woordOp(kop.constData())))
        return false;
    const uint32_t lengte = woordOp(kop.constData() + 12);
    return lengte >= 2 && lengte % 2 == 0 && uint64_t(Koplengte) + lengte <= grootte;
}

// ---- The six operations

bool ClsBestandMetTekstrecords::maakAan()
{
    return maakLeegTabelbestand(bestandsnaam(), AttribuutAlleenLezen);
}

uint32_t ClsBestandMetTekstrecords::grootte()
{
    LeesGrendel grendel(slot());
    return static_cast<uint32_t>(m_beeld.size());
}

void ClsBestandMetTekstrecords::sluit()
{
    sluitBestand();
}

bool ClsBestandMetTekstrecords::bewaar()
{
    if (schrijfwachtHoudtTegen())
        return true;
    MutexGrendel grendel(slot());
    if (!m_open || modus() == 1 || !m_ongeschreven)
        return true;
    m_schrijvingen.vergeet();
    bewaarVeilig(m_beeld, AttribuutAlleenLezenArchief);
    m_ongeschreven = false;
    m_bestandWijkt = false;
    return true;
}

bool ClsBestandMetTekstrecords::voegJournaalIn()
{
    MutexGrendel grendel(slot());
    if (!m_open || !m_bestandWijkt)
        return true;
    if (schrijfwachtHoudtTegen())
        return false;
    schrijfBeeldHeel();
    return true;
}

QString ClsBestandMetTekstrecords::herstelBijLezen() const
{
    LeesGrendel grendel(slot());
    return m_herstel;
}

void ClsBestandMetTekstrecords::schrijfBeeldHeel()
{
    if (m_handle >= 0) {
        Bestandsdiensten().sluit(m_handle);
        m_handle = -1;
        m_stroomModus = Lezen;
    }
    m_schrijvingen.vergeet();
    bewaarVeilig(m_beeld, AttribuutAlleenLezenArchief);
    // In memory mode the image holds every change; under a reeks that does not go in place
    // the table is read again, and the file says again what it holds.
    m_ongeschreven = false;
    m_bestandWijkt = false;
    m_geschreven = true;
    zetDirty(true);
}

bool ClsBestandMetTekstrecords::stukkenSinds(const QDateTime& sinds, const QDateTime& nu,
                                             std::vector<std::pair<uint64_t, uint64_t>>& stukken) const
{
    LeesGrendel grendel(slot());
    return m_schrijvingen.stukkenSinds(sinds, nu, stukken);
}

void ClsBestandMetTekstrecords::verwerpWijzigingen()
{
    MutexGrendel grendel(slot());
    // The next switch of mode reads the file again.
    if (modus() == 0) {
        m_ongeschreven = false;
        m_herlezen = true;
    }
}

void ClsBestandMetTekstrecords::zetModus(int32_t nieuweModus)
{
    MutexGrendel grendel(slot());
    const bool metWijzigingen = m_ongeschreven;
    bewaar();
    if (m_ongeschreven) {
        // Reading the file again would drop what only the image holds.
        ClsLog::Instantie().Fout(alias() + u": modus niet gewijzigd; wijzigingen zijn nog niet bewaard"_s);
        return;
    }
    // Direct mode writes every change to the image and the file at once (a failed write
    // reads the file again), so memory mode starts from the image as it is: a command's
    // block would otherwise read every text table anew for a single edit.
    if (modus() == 1 && nieuweModus == 0 && m_open && !m_herlezen && !bestandsnaam().isEmpty()) {
        if (m_handle >= 0) {
            Bestandsdiensten().sluit(m_handle);
            m_handle = -1;
        }
        m_stroomModus = Lezen;
        zetModusWaarde(nieuweModus);
        return;
    }
    // Memory mode writes the file only from the image, and bewaar has just done so: the
    // image, its indexes and its text order are then the file's, and reading it again
    // would only build them anew. Changes thrown away are read back from the file.
    const bool beeldIsBestand = modus() == 0 && m_open && !m_herlezen && !bestandsnaam().isEmpty();
    zetModusWaarde(nieuweModus);
    const QString naam = bestandsnaam();
    if (beeldIsBestand && isAanwezig(naam)) {
        // Read-only between writes; the archive mark (written since the last pack) stays,
        // and a file that is as it should be is not touched: a command's block ends here
        // for every text table, changed or not.
        if (const std::optional<uint32_t> nu = Bestandsdiensten().attributen(naam);
            nu && (*nu & Bestandsattribuut::AlleenLezen) == 0)
            zetTabelattributen(naam, AttribuutAlleenLezen);
        m_geschreven = false;
        m_aantalWijzigingen = 0;
        m_stroomModus = Lezen;
        // Only texts that changed make the readers' orders and caches stale: a command's
        // block that added no text must not have them built again.
        if (metWijzigingen)
            s_tekstwijzigingen.fetch_add(1, std::memory_order_release);
        return;
    }
    sluitBestand();
    if (!naam.isEmpty())
        open(naam);
}

void ClsBestandMetTekstrecords::open(const QString& naam)
{
    MutexGrendel grendel(slot());
    sluitBestand();
    openMetZijbestanden(naam, true);
    laad();
}

// ---- Opening, the indexes, closing

void ClsBestandMetTekstrecords::laad()
{
    const QString naam = bestandsnaam();
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (!naam.isEmpty())
        bewaakBestand(naam);
    if (naam.isEmpty() || !isAanwezig(naam))
        ClsTabelFout::gooi(Vertaal(u"Bestand"_s) + u' ' + naam + u' ' + Vertaal(u"is niet aanwezig"_s), ENOENT);
    // Offsets are 32 bits: a larger file is not a text table of ours. A size that cannot be
    // read raises with its cause.
    if (grootteVan(naam) > MaxBeeld)
        ClsTabelFout::gooiCorrupt(u"Bestand "_s + alias() + u" is te groot voor een teksttabel: "_s + naam);

    m_stroomModus = Lezen;
    QByteArray bytes;
    if (!leesGeheel(naam, bytes)) {
        // Taken where the read failed.
        const int fout = diensten.laatsteFout();
        if (modus() == 0)
            ClsTabelFout::gooi(alias() + u" niet geopend: "_s + SchrijffoutOorzaak(fout, MapVanSysteempad(naam)), fout);
        ClsTabelFout::gooi(BestandNietTeOpenenMelding(naam, alias(), MapVanSysteempad(naam), fout), fout);
    }
    if (uint64_t(bytes.size()) > MaxBeeld)
        ClsTabelFout::gooiCorrupt(u"Bestand "_s + alias() + u" is te groot voor een teksttabel: "_s + naam);
    m_beeld = std::move(bytes);
    m_schrijvingen.geladen(diensten.gewijzigd(naam));

    if (m_beeld.size() >= 4) {
        const uint32_t eerste = woordOp(m_beeld.constData());
        if (eerste == MarkerGevoelig)
            m_hoofdlettergevoelig = 1;
        else if (eerste == MarkerOngevoelig)
            m_hoofdlettergevoelig = 0;
    }
    if (m_beeld.isEmpty()) {
        if (nummer() == NummerAchternamen)
            m_hoofdlettergevoelig = 0;
        else if (nummer() == NummerTussenvoegsels)
            m_hoofdlettergevoelig = 1;
    }
    m_vergelijking = ClsTekstvolgorde(m_hoofdlettergevoelig != 1);
    maakIndex();
    s_tekstwijzigingen.fetch_add(1, std::memory_order_release);
    m_open = true;
    m_ongeschreven = false;
    m_herlezen = false;

    ZetBestandAttribuut(naam, m_geschreven ? AttribuutAlleenLezenArchief : AttribuutAlleenLezen);
    if (Nskestrum::DebugLogging)
        ClsLog::Instantie().Debug(naam + u" alias '"_s + alias() + u"': initialized"_s);
}

std::vector<ClsBestandMetTekstrecords::Stuk> ClsBestandMetTekstrecords::leesRecords()
{
    const char* beeld = m_beeld.constData();
    const uint64_t grootte = uint64_t(m_beeld.size());
    m_idIndex.clear();
    m_idIndex.reserve(std::max<uint64_t>(100, grootte / 100));
    m_aantalRecords = 0;

    // Walk the records; bytes that start no whole record are skipped one at a time until
    // one starts again. A record is whole when its head, its text and the text's
    // terminator all lie inside the image.
    std::vector<Stuk> beschadigd;
    uint64_t p = 0;
    uint64_t eindeLaatste = 0;
    while (p < grootte) {
        const uint32_t lengte = recordlengteOp(beeld, grootte, p);
        if (lengte == 0) {
            ++p;
            continue;
        }
        if (p > eindeLaatste)
            beschadigd.push_back({eindeLaatste, p});
        ++m_aantalRecords;
        if (woordOp(beeld + p + 4) != 0)
            m_idIndex.push_back(static_cast<uint32_t>(p));
        p += lengte;
        eindeLaatste = p;
    }
    if (eindeLaatste < grootte)
        beschadigd.push_back({eindeLaatste, grootte});
    return beschadigd;
}

void ClsBestandMetTekstrecords::herstelBeschadigd(const std::vector<Stuk>& beschadigd)
{
    // Each stretch lies where a record was to begin: a record the reader cannot read whole
    // (a damaged marker, length or terminator, a cut) or bytes that are none. What can be
    // read of a record is kept as a whole record under its own id, so that the records that
    // name that id keep a text and no later text takes the id; the rest is left out. The
    // image is then not the file: the next write of the file is whole, so that an open
    // writes nothing and the next save writes the table as read.
    const char* beeld = m_beeld.constData();
    const uint64_t grootte = uint64_t(m_beeld.size());
    const QString naam = bestandsnaam();
    std::vector<uint32_t> levend;
    levend.reserve(m_idIndex.size());
    for (const uint32_t offset : m_idIndex)
        levend.push_back(idOp(offset));
    std::sort(levend.begin(), levend.end());
    const uint32_t hoogste = levend.empty() ? 0 : levend.back();
    // Every text was given the id above the highest there was: a damaged record's id lies at
    // most one above the highest for each damaged stretch. A word beyond that is no id.
    const uint64_t grens = uint64_t(hoogste) + beschadigd.size();
    std::vector<uint32_t> bewaard;
    QStringList delen;
    QByteArray nieuw;
    nieuw.reserve(m_beeld.size());
    uint64_t van = 0;
    constexpr qsizetype Getoond = 60;
    for (const Stuk& stuk : beschadigd) {
        nieuw.append(beeld + van, qsizetype(stuk.begin - van));
        van = stuk.einde;
        const uint64_t n = stuk.einde - stuk.begin;
        const bool laatste = stuk.einde == grootte;
        const Restant restant = restantOp(beeld, stuk.einde, stuk.begin);
        const bool idLeesbaar = n >= 8 && restant.id != 0 && restant.id <= grens;
        if (idLeesbaar)
            NsVolgendId::verhoog(m_idGrens, restant.id);
        // A head: its marker whole (its length or terminator damaged), or its length the
        // stretch's (its marker damaged), or at the end the beginning of a marker (a cut).
        const bool kop = (n >= 4 && isMarker(woordOp(beeld + stuk.begin)))
            || (n >= Koplengte && uint64_t(Koplengte) + woordOp(beeld + stuk.begin + 12) == n)
            || (laatste && begintAlsMarker(beeld + stuk.begin, n));
        const bool houden = kop && idLeesbaar && restant.eenheden > 0
            && !std::binary_search(levend.begin(), levend.end(), restant.id)
            && std::find(bewaard.begin(), bewaard.end(), restant.id) == bewaard.end()
            && uint64_t(nieuw.size()) + Koplengte + 2 * restant.eenheden + 2 <= MaxBeeld;
        if (!houden) {
            ClsLog::Instantie().Corrupt(alias() + u": "_s + QString::number(n) + u" onleesbare bytes op positie "_s
                                        + QString::number(stuk.begin) + u" in "_s + naam + u" weggelaten"_s);
            if (laatste && kop)
                delen << u"het laatste record is onvolledig ("_s + QString::number(n) + u" bytes) en is weggelaten"_s;
            else
                delen << QString::number(n) + u" onleesbare bytes"_s + (laatste ? u" aan het einde"_s : QString())
                        + (idLeesbaar ? u" (tekst "_s + QString::number(restant.id) + u')' : QString())
                        + u" zijn weggelaten"_s;
            continue;
        }
        Tekstrecordkop nieuweKop;
        nieuweKop.marker = MarkerVolgend;
        nieuweKop.id = restant.id;
        nieuweKop.linkId = restant.linkId <= grens ? restant.linkId : 0;
        nieuweKop.lengte = static_cast<uint32_t>(2 * restant.eenheden + 2);
        const qsizetype begin = nieuw.size();
        nieuw += kopBytes(nieuweKop);
        nieuw.append(beeld + stuk.begin + Koplengte, qsizetype(2 * restant.eenheden));
        nieuw.append(2, '\0');
        bewaard.push_back(restant.id);
        const QString tekst(reinterpret_cast<const QChar*>(nieuw.constData() + begin + Koplengte), qsizetype(restant.eenheden));
        ClsLog::Instantie().Corrupt(alias() + u": beschadigd record ("_s + QString::number(n) + u" bytes) op positie "_s
                                    + QString::number(stuk.begin) + u" in "_s + naam + u" hersteld als tekst "_s
                                    + QString::number(restant.id) + u" ("_s + QString::number(restant.eenheden) + u" tekens)"_s);
        const QString getoond = tekst.size() > Getoond ? tekst.left(Getoond) + u"…"_s : tekst;
        delen << (laatste ? u"het laatste record is onvolledig of beschadigd"_s
                          : u"een record (tekst "_s + QString::number(restant.id) + u") is beschadigd"_s)
                + u"; bewaard is wat ervan te lezen was: \""_s + getoond + u'"';
    }
    nieuw.append(beeld + van, qsizetype(grootte - van));
    // The first record carries the case form.
    if (nieuw.size() >= qsizetype(Koplengte))
        qToLittleEndian<uint32_t>(m_hoofdlettergevoelig == 1 ? MarkerGevoelig : MarkerOngevoelig, nieuw.data());
    m_beeld = std::move(nieuw);
    m_bestandWijkt = true;
    m_herstel = schaderegel(delen);
}

void ClsBestandMetTekstrecords::maakIndex()
{
    m_bestandWijkt = false;
    m_herstel.clear();
    if (const std::vector<Stuk> beschadigd = leesRecords(); !beschadigd.empty()) {
        herstelBeschadigd(beschadigd);
        // The image now holds whole records only.
        leesRecords();
    }
    const QString naam = bestandsnaam();

    // Records are appended with ever higher ids, so the file order is the id order unless
    // the file was damaged.
    auto opId = [this](uint32_t a, uint32_t b) { return idOp(a) < idOp(b); };
    if (!std::is_sorted(m_idIndex.begin(), m_idIndex.end(), opId))
        std::stable_sort(m_idIndex.begin(), m_idIndex.end(), opId);
    const auto gelijkId = [this](uint32_t a, uint32_t b) { return idOp(a) == idOp(b); };
    if (const auto dubbel = std::adjacent_find(m_idIndex.begin(), m_idIndex.end(), gelijkId); dubbel != m_idIndex.end()) {
        ClsLog::Instantie().Corrupt(alias() + u": tekst-id "_s + QString::number(idOp(*dubbel)) + u" komt meer dan eens voor in "_s
                                    + naam);
        // Of two with one id the first in the file holds the text, as a search by id found it
        // before; the later ones are read as deleted. The image then differs from the file
        // until it is written whole.
        QStringList ids;
        std::vector<uint32_t> blijft;
        std::vector<uint32_t> weg;
        blijft.reserve(m_idIndex.size());
        for (size_t i = 0; i < m_idIndex.size(); ++i) {
            if (i > 0 && gelijkId(m_idIndex[i - 1], m_idIndex[i])) {
                if (ids.isEmpty() || ids.back() != QString::number(idOp(m_idIndex[i])))
                    ids << QString::number(idOp(m_idIndex[i]));
                weg.push_back(m_idIndex[i]);
                continue;
            }
            blijft.push_back(m_idIndex[i]);
        }
        // Cleared once every pair is compared: the comparison reads the ids in the image.
        for (const uint32_t offset : weg)
            qToLittleEndian<uint32_t>(0, m_beeld.data() + offset + 4);
        m_idIndex.swap(blijft);
        m_bestandWijkt = true;
        const QString deel = u"teksten met hetzelfde id ("_s + ids.join(u", "_s)
            + u"); van elk is de eerste in het bestand bewaard en zijn de latere weggelaten"_s;
        voegSchadeToe(m_herstel, deel);
    }

    m_zoektabel.wis();
    m_zoektabel.reserveer(static_cast<uint32_t>(m_idIndex.size()));
    QString opslag;
    for (uint32_t offset : m_idIndex)
        m_zoektabel.voegToe(m_vergelijking.hash(tekstOp(offset, opslag)), offset);

    std::lock_guard volgorde(m_volgordeMutex);
    m_volgorde.clear();
    m_volgordeNieuw.clear();
    m_volgordeGeldig = false;
}

void ClsBestandMetTekstrecords::openStream(uint16_t toegang)
{
    // In memory mode the image is the stream.
    if (modus() == 0)
        return;
    const QString naam = bestandsnaam();
    if (m_handle >= 0 && m_stroomModus == toegang)
        return;
    if (m_handle >= 0) {
        Bestandsdiensten().sluit(m_handle);
        m_handle = -1;
    }
    if (toegang == Schrijven) {
        // Written in place before a waiting commit record puts the table's new file there,
        // the text would be lost under it.
        bewaakBestand(naam);
        merkSchrijven(naam);
        ZetBestandAttribuut(naam, AttribuutNormaal);
        m_handle = Bestandsdiensten().open(naam, Openmodus::SchrijvenDeelLezen, Linkregel::Weigeren);
        if (m_handle < 0) {
            const int fout = Bestandsdiensten().laatsteFout();
            const QString melding = BestandNietTeOpenenMelding(naam, alias(), MapVanSysteempad(naam), fout);
            ZetBestandAttribuut(naam, dirty() || m_geschreven ? AttribuutAlleenLezenArchief : AttribuutAlleenLezen);
            ClsTabelFout::gooi(melding, fout);
        }
    } else {
        // The image serves every read, so reading needs no open file. A file written keeps
        // its archive mark also when the change was not to count as one of the tree's.
        ZetBestandAttribuut(naam, dirty() || m_geschreven ? AttribuutAlleenLezenArchief : AttribuutAlleenLezen);
    }
    m_stroomModus = toegang;
}

int64_t ClsBestandMetTekstrecords::pak()
{
    if (schrijfwachtHoudtTegen() || Nskestrum::NietBewaren.load())
        ClsTabelFout::gooi(u"Fout bij schrijven bestand "_s + alias(), ClsTabelFout::GeenBestandsfout);
    MutexGrendel grendel(slot());
    zorgDatOpen();
    QByteArray nieuw;
    nieuw.reserve(m_beeld.size());
    const char* beeld = m_beeld.constData();
    for (uint32_t offset : m_idIndex) {
        Tekstrecordkop kop = kopOp(offset);
        kop.marker = nieuw.isEmpty() ? (m_hoofdlettergevoelig == 1 ? MarkerGevoelig : MarkerOngevoelig) : MarkerVolgend;
        nieuw += kopBytes(kop);
        nieuw.append(beeld + offset + Koplengte, qsizetype(kop.lengte));
    }
    const uint64_t opSchijf = grootteVan(bestandsnaam());
    if (nieuw == m_beeld && opSchijf == uint64_t(nieuw.size()))
        return 0;
    if (m_handle >= 0) {
        Bestandsdiensten().sluit(m_handle);
        m_handle = -1;
        m_stroomModus = Lezen;
    }
    m_schrijvingen.vergeet();
    bewaarVeilig(nieuw, AttribuutAlleenLezenArchief);
    const int64_t weg = int64_t(std::max<uint64_t>(opSchijf, uint64_t(m_beeld.size()))) - nieuw.size();
    m_beeld = std::move(nieuw);
    maakIndex();
    s_tekstwijzigingen.fetch_add(1, std::memory_order_release);
    m_ongeschreven = false;
    m_geschreven = true;
    zetDirty(true);
    return std::max<int64_t>(weg, 1);
}

void ClsBestandMetTekstrecords::sluitBestand()
{
    MutexGrendel grendel(slot());
    if (m_handle >= 0) {
        Bestandsdiensten().sluit(m_handle);
        m_handle = -1;
    }
    if (m_open)
        ZetBestandAttribuut(bestandsnaam(), AttribuutAlleenLezen);
    m_open = false;
    m_ongeschreven = false;
    m_herlezen = false;
    m_geschreven = false;
    m_bestandWijkt = false;
    m_herstel.clear();
    m_beeld = QByteArray();
    std::vector<uint32_t>().swap(m_idIndex);
    m_zoektabel.wis();
    m_aantalRecords = 0;
    m_aantalWijzigingen = 0;
    m_stroomModus = Lezen;
    m_schrijvingen.vergeet();
    std::lock_guard volgorde(m_volgordeMutex);
    std::vector<uint32_t>().swap(m_volgorde);
    std::vector<uint32_t>().swap(m_volgordeNieuw);
    m_volgordeGeldig = false;
}

void ClsBestandMetTekstrecords::zorgDatOpen()
{
    // A write to a closed table reads it again first, so that the new text's id follows
    // the ids in the file.
    if (!m_open)
        laad();
}

// ---- Writing

void ClsBestandMetTekstrecords::schrijfFout(int fout) const
{
    ClsTabelFout::gooi(u"Kan recordinformatie niet schrijven naar "_s + alias(), fout);
}

void ClsBestandMetTekstrecords::schrijfNaarStroom(uint32_t positie, QByteArrayView bytes)
{
    const std::pair<uint32_t, QByteArrayView> stuk{positie, bytes};
    schrijfStukken({&stuk, 1});
}

void ClsBestandMetTekstrecords::schrijfStukken(std::span<const std::pair<uint32_t, QByteArrayView>> stukken)
{
    if (modus() == 0) {
        m_ongeschreven = true;
        return;
    }
    // A change written in place after a record the file does not hold as the image does
    // would land among the damaged bytes: the image, still without it, goes whole first.
    if (m_bestandWijkt)
        schrijfBeeldHeel();
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const std::optional<QDateTime> voor = diensten.gewijzigd(bestandsnaam());
    openStream(Schrijven);
    m_geschreven = true;   // also when a write fails: part of it may have reached the file
    bool gelukt = true;
    // The error of the first call that failed, taken there: the close and the read back
    // after it ask the disk again.
    int fout = 0;
    const auto neemFout = [&] {
        if (fout == 0)
            fout = diensten.laatsteFout();
    };
    ClsSchrijvingslog::Stukken geschreven;
    geschreven.reserve(stukken.size());
    for (const auto& [positie, bytes] : stukken) {
        gelukt = diensten.zoekPositie(m_handle, positie) && diensten.schrijf(m_handle, bytes.data(), bytes.size()) == bytes.size();
        if (!gelukt) {
            neemFout();
            break;
        }
        geschreven.emplace_back(positie, uint64_t(bytes.size()));
    }
    // Flushed at once: records of other tables may refer to this one as soon as it exists.
    if (gelukt && !diensten.flushVoor(bestandsnaam(), m_handle)) {
        neemFout();
        gelukt = false;
    }
    if (!diensten.sluit(m_handle)) {
        neemFout();
        gelukt = false;
    }
    m_handle = -1;
    // A failed write leaves the file in a state nobody noted: the next save compares.
    m_schrijvingen.noteer(voor, gelukt ? diensten.gewijzigd(bestandsnaam()) : std::nullopt, geschreven, true);
    if (!gelukt) {
        ClsLog::Instantie().Fout(alias() + u": "_s + bestandsnaam() + u": "_s + diensten.foutTekst(fout));
        openStream(Lezen);
        // What reached the file is unknown: the table is read again, so that it says what
        // the file says. When that fails too, the table keeps what it had.
        try {
            laad();
        } catch (const ClsTabelFout&) {
            // Logged by laad; the write's own failure is what the caller hears of.
        }
        schrijfFout(fout);
    }
}

void ClsBestandMetTekstrecords::schrijfKop(uint32_t positie, const Tekstrecordkop& kop)
{
    schrijfNaarStroom(positie, kopBytes(kop));
}

void ClsBestandMetTekstrecords::schrijfKoppen(std::span<const std::pair<uint32_t, Tekstrecordkop>> koppen)
{
    if (koppen.empty())
        return;
    std::vector<QByteArray> bytes;
    bytes.reserve(koppen.size());
    std::vector<std::pair<uint32_t, QByteArrayView>> stukken;
    stukken.reserve(koppen.size());
    for (const auto& [positie, kop] : koppen)
        stukken.emplace_back(positie, bytes.emplace_back(kopBytes(kop)));
    schrijfStukken(stukken);
}

uint32_t ClsBestandMetTekstrecords::zetTekst(uint32_t oudId, const std::optional<QString>& tekst, bool dirty)
{
    if (schrijfwachtHoudtTegen())
        return 0;
    if (oudId != 0 && !tekst) {
        verwijderTekst(oudId, dirty);
        return 0;
    }
    if (!tekst || tekst->isEmpty())
        return 0;
    return schrijfTekstrecord(*tekst, dirty);
}

uint32_t ClsBestandMetTekstrecords::schrijfTekstrecord(QStringView tekst, bool dirty)
{
    if (schrijfwachtHoudtTegen() || tekst.isEmpty())
        return 0;
    MutexGrendel grendel(slot());
    zorgDatOpen();

    const uint32_t hash = m_vergelijking.hash(tekst);
    if (const std::optional<uint32_t> gevonden = zoekGelijk(tekst, hash))
        return idOp(*gevonden);

    const uint32_t id = volgendIdOnderSlot();
    const uint64_t lengte = uint64_t(tekst.size()) * 2 + 2;
    const uint64_t positie = uint64_t(m_beeld.size());
    if (id == 0 || positie + Koplengte + lengte > MaxBeeld) {
        ClsLog::Instantie().Fout(alias() + u": teksttabel is vol"_s);
        schrijfFout(ClsTabelFout::GeenBestandsfout);
    }
    Tekstrecordkop kop;
    kop.marker = m_beeld.isEmpty() ? (m_hoofdlettergevoelig == 1 ? MarkerGevoelig : MarkerOngevoelig) : MarkerVolgend;
    kop.id = id;
    kop.lengte = static_cast<uint32_t>(lengte);

    ++m_aantalWijzigingen;
    s_tekstwijzigingen.fetch_add(1, std::memory_order_release);
    if (Nskestrum::DebugLogging)
        ClsLog::Instantie().Debug(alias() + u": schrijfTekstrecord "_s + tekst.toString());

    // Head, text and terminator in one write, so that a write cut short leaves at most a
    // beginning that the next open recognises. In memory mode the image is the stream: the
    // record is made in place there (an import adds millions).
    const auto voegRecordToe = [&](QByteArray& doel) {
        char kopbytes[Koplengte];
        schrijfKopIn(kop, kopbytes);
        doel.append(kopbytes, Koplengte);
        doel.append(reinterpret_cast<const char*>(tekst.utf16()), tekst.size() * 2);
        doel.append(2, '\0');
    };
    if (modus() == 0) {
        voegRecordToe(m_beeld);
        schrijfNaarStroom(static_cast<uint32_t>(positie), QByteArrayView(m_beeld).sliced(qsizetype(positie)));
        zetDirty(dirty);
    } else {
        QByteArray record;
        voegRecordToe(record);
        schrijfNaarStroom(static_cast<uint32_t>(positie), record);
        zetDirty(dirty);
        openStream(Lezen);
        m_beeld.append(record);
    }
    m_idIndex.push_back(static_cast<uint32_t>(positie));
    m_zoektabel.voegToe(hash, static_cast<uint32_t>(positie));
    ++m_aantalRecords;
    // The exclusive hold keeps out the readers that build the order under its mutex.
    if (m_volgordeGeldig)
        m_volgordeNieuw.push_back(static_cast<uint32_t>(positie));
    return id;
}

void ClsBestandMetTekstrecords::verwijderTekst(uint32_t id, bool dirty)
{
    if (schrijfwachtHoudtTegen())
        return;
    MutexGrendel grendel(slot());
    const int64_t i = idPositie(id);
    if (i < 0)
        return;
    const uint32_t positie = m_idIndex[size_t(i)];
    Tekstrecordkop kop = kopOp(positie);
    kop.id = 0;

    if (Nskestrum::DebugLogging)
        ClsLog::Instantie().Debug(alias() + u": del text id"_s + QString::number(id));
    ++m_aantalWijzigingen;
    s_tekstwijzigingen.fetch_add(1, std::memory_order_release);
    // The file first: the image changes only once the file has.
    schrijfKop(positie, kop);
    zetDirty(dirty);
    openStream(Lezen);

    QString opslag;
    m_zoektabel.verwijder(m_vergelijking.hash(tekstOp(positie, opslag)), positie);
    {
        std::lock_guard volgorde(m_volgordeMutex);
        verwijderUitVolgorde(positie);
    }
    m_idIndex.erase(m_idIndex.begin() + i);
    qToLittleEndian<uint32_t>(0, m_beeld.data() + positie + 4);
}

std::vector<uint32_t> ClsBestandMetTekstrecords::verwijderTeksten(std::span<const uint32_t> ids, bool dirty)
{
    std::vector<uint32_t> verwijderd;
    if (schrijfwachtHoudtTegen())
        return verwijderd;
    MutexGrendel grendel(slot());
    // Every place first: the search by id reads the ids in the image, which the deletions
    // clear.
    std::vector<size_t> indexen;
    indexen.reserve(ids.size());
    std::vector<bool> weg(m_idIndex.size(), false);
    for (const uint32_t id : ids) {
        const int64_t i = idPositie(id);
        if (i >= 0 && !weg[size_t(i)]) {
            weg[size_t(i)] = true;
            indexen.push_back(size_t(i));
            verwijderd.push_back(id);
        }
    }
    if (indexen.empty())
        return verwijderd;
    // The file first, with one flush: the image changes only once the file has. A failed
    // write reads the table again and raises.
    std::vector<std::pair<uint32_t, Tekstrecordkop>> koppen;
    koppen.reserve(indexen.size());
    for (const size_t i : indexen) {
        Tekstrecordkop kop = kopOp(m_idIndex[i]);
        kop.id = 0;
        koppen.emplace_back(m_idIndex[i], kop);
    }
    m_aantalWijzigingen += int32_t(indexen.size());
    s_tekstwijzigingen.fetch_add(indexen.size(), std::memory_order_release);
    if (Nskestrum::DebugLogging)
        for (const uint32_t id : verwijderd)
            ClsLog::Instantie().Debug(alias() + u": del text id"_s + QString::number(id));
    schrijfKoppen(koppen);
    zetDirty(dirty);
    openStream(Lezen);

    std::unordered_set<uint32_t> offsets;
    offsets.reserve(koppen.size());
    for (const auto& [positie, kop] : koppen) {
        QString opslag;
        m_zoektabel.verwijder(m_vergelijking.hash(tekstOp(positie, opslag)), positie);
        qToLittleEndian<uint32_t>(0, m_beeld.data() + positie + 4);
        offsets.insert(positie);
    }
    size_t i = 0;
    std::erase_if(m_idIndex, [&](uint32_t) { return weg[i++]; });
    std::lock_guard volgorde(m_volgordeMutex);
    if (m_volgordeGeldig) {
        std::erase_if(m_volgorde, [&](uint32_t offset) { return offsets.contains(offset); });
        std::erase_if(m_volgordeNieuw, [&](uint32_t offset) { return offsets.contains(offset); });
    }
    return verwijderd;
}

std::optional<uint32_t> ClsBestandMetTekstrecords::wijzigSpelling(const QString& tekst, bool markeerGewijzigd)
{
    if (schrijfwachtHoudtTegen() || tekst.isEmpty())
        return std::nullopt;
    MutexGrendel grendel(slot());
    zorgDatOpen();
    const uint32_t hash = m_vergelijking.hash(tekst);
    const std::optional<uint32_t> gevonden = zoekGelijk(tekst, hash);
    if (!gevonden)
        return std::nullopt;
    const uint32_t positie = *gevonden;
    Tekstrecordkop kop = kopOp(positie);
    const uint64_t lengte = uint64_t(tekst.size()) * 2 + 2;
    QByteArray tekens(reinterpret_cast<const char*>(tekst.utf16()), tekst.size() * 2);
    tekens.append(2, '\0');
    ++m_aantalWijzigingen;
    s_tekstwijzigingen.fetch_add(1, std::memory_order_release);
    if (Nskestrum::DebugLogging)
        ClsLog::Instantie().Debug(alias() + u": change "_s + tekst);

    if (lengte == kop.lengte) {
        schrijfNaarStroom(positie + Koplengte, tekens);
        zetDirty(markeerGewijzigd);
        openStream(Lezen);
        std::memcpy(m_beeld.data() + positie + Koplengte, tekens.constData(), size_t(tekens.size()));
        return kop.id;
    }

    // Another length: writing it in place would run into the next record or leave the
    // text without its terminator. The new record is appended before the old one is marked
    // deleted, so that a write cut short never leaves the id without a text.
    const uint64_t nieuw = uint64_t(m_beeld.size());
    if (nieuw + Koplengte + lengte > MaxBeeld) {
        ClsLog::Instantie().Fout(alias() + u": teksttabel is vol"_s);
        schrijfFout(ClsTabelFout::GeenBestandsfout);
    }
    Tekstrecordkop nieuweKop = kop;
    nieuweKop.marker = MarkerVolgend;
    nieuweKop.lengte = static_cast<uint32_t>(lengte);
    QByteArray record = kopBytes(nieuweKop);
    record.append(tekens);
    schrijfNaarStroom(static_cast<uint32_t>(nieuw), record);
    Tekstrecordkop oud = kop;
    oud.id = 0;
    schrijfKop(positie, oud);
    zetDirty(markeerGewijzigd);
    openStream(Lezen);

    QString opslag;
    m_zoektabel.verwijder(m_vergelijking.hash(tekstOp(positie, opslag)), positie);
    {
        std::lock_guard volgorde(m_volgordeMutex);
        verwijderUitVolgorde(positie);
    }
    // The id index keeps its order: the same id, now at the new offset.
    const int64_t i = idPositie(kop.id);
    m_beeld.append(record);
    if (i >= 0)
        m_idIndex[size_t(i)] = static_cast<uint32_t>(nieuw);
    qToLittleEndian<uint32_t>(0, m_beeld.data() + positie + 4);
    m_zoektabel.voegToe(hash, static_cast<uint32_t>(nieuw));
    ++m_aantalRecords;
    {
        std::lock_guard volgorde(m_volgordeMutex);
        if (m_volgordeGeldig)
            m_volgordeNieuw.push_back(static_cast<uint32_t>(nieuw));
    }
    return kop.id;
}

bool ClsBestandMetTekstrecords::ZetDoorverwijzing(uint32_t id, uint32_t doelId, bool dirty)
{
    if (id == doelId)
        return true;
    // A redirect changes the file like any other write, so read-only mode refuses it too.
    if (schrijfwachtHoudtTegen())
        return false;
    MutexGrendel grendel(slot());
    const int64_t i = idPositie(id);
    if (i < 0)
        return false;
    const uint32_t positie = m_idIndex[size_t(i)];
    Tekstrecordkop kop = kopOp(positie);
    kop.linkId = doelId;
    ++m_aantalWijzigingen;
    // A read that follows the redirect gives another text now.
    s_tekstwijzigingen.fetch_add(1, std::memory_order_release);
    schrijfKop(positie, kop);
    if (dirty)
        zetDirty(true);
    openStream(Lezen);
    qToLittleEndian(doelId, m_beeld.data() + positie + 8);
    return true;
}

void ClsBestandMetTekstrecords::zetHoofdlettergevoeligheid(int32_t waarde)
{
    // The marker is written to the file like any record head, so the guard holds here too.
    if (schrijfwachtHoudtTegen())
        return;
    MutexGrendel grendel(slot());
    zorgDatOpen();
    if (m_beeld.isEmpty()) {
        sluitBestand();
        return;
    }
    // Only a record at offset 0 carries the form; stray bytes there are not overwritten.
    if (!isMarker(woordOp(m_beeld.constData()))) {
        ClsLog::Instantie().Corrupt(alias() + u": hoofdlettergevoeligheid niet gewijzigd; "_s + bestandsnaam()
                                    + u" begint niet met een record"_s);
        return;
    }
    char marker[4];
    char vorige[4];
    std::memcpy(vorige, m_beeld.constData(), 4);
    qToLittleEndian<uint32_t>(waarde == 1 ? MarkerGevoelig : MarkerOngevoelig, marker);
    schrijfNaarStroom(0, QByteArrayView(marker, 4));
    std::memcpy(m_beeld.data(), marker, 4);
    zetDirty(true);
    openStream(Lezen);

    try {
        bewaar();
    } catch (const ClsTabelFout&) {
        // Not saved: the image keeps the form the indexes were built with.
        std::memcpy(m_beeld.data(), vorige, 4);
        throw;
    }
    const QString naam = bestandsnaam();
    sluitBestand();
    open(naam);
}

// ---- Finding

int64_t ClsBestandMetTekstrecords::idPositie(uint32_t id) const
{
    if (id == 0 || m_idIndex.empty())
        return -1;
    // Ids are handed out one after the other, so an id mostly stands as far from the start
    // as from the first id; that place is tried before the search. It is the place the
    // search would give only when the id before it is lower.
    const uint32_t eerste = idOp(m_idIndex.front());
    if (id >= eerste) {
        const size_t gok = std::min<size_t>(id - eerste, m_idIndex.size() - 1);
        if (idOp(m_idIndex[gok]) == id && (gok == 0 || idOp(m_idIndex[gok - 1]) < id))
            return int64_t(gok);
    }
    const auto it = std::lower_bound(m_idIndex.begin(), m_idIndex.end(), id,
                                     [this](uint32_t offset, uint32_t zoek) { return idOp(offset) < zoek; });
    if (it == m_idIndex.end() || idOp(*it) != id)
        return -1;
    return it - m_idIndex.begin();
}

std::optional<uint32_t> ClsBestandMetTekstrecords::zoekGelijk(QStringView tekst, uint32_t hash) const
{
    QString opslag;
    return m_zoektabel.zoek(hash, [&](uint32_t offset) { return m_vergelijking.gelijk(tekstOp(offset, opslag), tekst); });
}

uint32_t ClsBestandMetTekstrecords::volgendId() const
{
    LeesGrendel grendel(slot());
    return volgendIdOnderSlot();
}

uint32_t ClsBestandMetTekstrecords::volgendIdOnderSlot() const
{
    // Past the last id: 0, the table is full.
    return NsVolgendId::na({m_idIndex.empty() ? 0u : idOp(m_idIndex.back()), m_idGrens.load(std::memory_order_relaxed)});
}

void ClsBestandMetTekstrecords::verhoogIdGrens(uint32_t id)
{
    NsVolgendId::verhoog(m_idGrens, id);
}

void ClsBestandMetTekstrecords::houdVerliesBij()
{
    MutexGrendel grendel(slot());
    if (!m_open || m_aantalRecords > m_idIndex.size() || uint64_t(m_beeld.size()) + Koplengte + 2 > MaxBeeld)
        return;
    Tekstrecordkop kop;
    kop.marker = m_beeld.isEmpty() ? (m_hoofdlettergevoelig == 1 ? MarkerGevoelig : MarkerOngevoelig) : MarkerVolgend;
    kop.lengte = 2;
    m_beeld += kopBytes(kop);
    m_beeld.append(2, '\0');
    ++m_aantalRecords;
    m_bestandWijkt = true;
}

uint32_t ClsBestandMetTekstrecords::aantal() const
{
    LeesGrendel grendel(slot());
    return static_cast<uint32_t>(m_idIndex.size());
}

QString ClsBestandMetTekstrecords::tekstBijId(uint32_t id, bool volgLink) const
{
    const int64_t i = idPositie(id);
    if (i < 0)
        return QString();
    uint32_t positie = m_idIndex[size_t(i)];
    if (volgLink) {
        if (const int64_t doel = idPositie(kopOp(positie).linkId); doel >= 0)
            positie = m_idIndex[size_t(doel)];
    }
    QString opslag;
    return tekstOp(positie, opslag).toString();
}

QString ClsBestandMetTekstrecords::geefTekst(uint32_t id, bool volgLink) const
{
    LeesGrendel grendel(slot());
    return tekstBijId(id, volgLink);
}

uint32_t ClsBestandMetTekstrecords::linkId(uint32_t id) const
{
    LeesGrendel grendel(slot());
    const int64_t i = idPositie(id);
    return i < 0 ? 0 : kopOp(m_idIndex[size_t(i)]).linkId;
}

std::vector<uint32_t> ClsBestandMetTekstrecords::idsMetLink(uint32_t doel) const
{
    std::vector<uint32_t> ids;
    if (doel == 0)
        return ids;
    LeesGrendel grendel(slot());
    for (const uint32_t positie : m_idIndex) {
        const Tekstrecordkop kop = kopOp(positie);
        if (kop.linkId == doel)
            ids.push_back(kop.id);
    }
    return ids;
}

uint32_t ClsBestandMetTekstrecords::vindTekst(const QString& tekst) const
{
    if (tekst.isEmpty())
        return 0;
    LeesGrendel grendel(slot());
    const std::optional<uint32_t> gevonden = zoekGelijk(tekst, m_vergelijking.hash(tekst));
    return gevonden ? idOp(*gevonden) : 0;
}

bool ClsBestandMetTekstrecords::reserveer(int64_t bytes, int64_t teksten)
{
    MutexGrendel grendel(slot());
    if (bytes > m_beeld.size()) {
        if (bytes > int64_t(std::numeric_limits<uint32_t>::max()))
            return false;
        m_beeld.reserve(qsizetype(bytes));
    }
    if (teksten > int64_t(m_idIndex.size())) {
        if (teksten > int64_t(std::numeric_limits<uint32_t>::max()))
            return false;
        m_idIndex.reserve(size_t(teksten));
        m_zoektabel.reserveer(uint32_t(teksten));
    }
    return true;
}

int64_t ClsBestandMetTekstrecords::beeldgrootte() const
{
    LeesGrendel grendel(slot());
    return m_beeld.size();
}

int64_t ClsBestandMetTekstrecords::beeldcapaciteit() const
{
    LeesGrendel grendel(slot());
    return m_beeld.capacity();
}

void ClsBestandMetTekstrecords::volgBeeld(NsGeheugen::AanwezigVooruit& vooruit) const
{
    LeesGrendel grendel(slot());
    vooruit.volg(m_beeld.constData(), size_t(m_beeld.size()), size_t(m_beeld.capacity()));
}

int32_t ClsBestandMetTekstrecords::hoofdlettergevoelig() const
{
    LeesGrendel grendel(slot());
    return m_hoofdlettergevoelig;
}

uint32_t ClsBestandMetTekstrecords::aantalRecords() const
{
    LeesGrendel grendel(slot());
    return m_aantalRecords;
}

int32_t ClsBestandMetTekstrecords::aantalWijzigingen() const
{
    LeesGrendel grendel(slot());
    return m_aantalWijzigingen;
}

bool ClsBestandMetTekstrecords::isOpen() const
{
    LeesGrendel grendel(slot());
    return m_open;
}

// ---- The text order

bool ClsBestandMetTekstrecords::kleinerInVolgorde(uint32_t a, uint32_t b) const
{
    QString opslagA;
    QString opslagB;
    const int c = m_vergelijking.vergelijk(tekstOp(a, opslagA), tekstOp(b, opslagB));
    // Equal texts (a damaged file can hold them) in file order, so that the first of them
    // is the one a search by value finds.
    return c < 0 || (c == 0 && a < b);
}

void ClsBestandMetTekstrecords::zorgVoorVolgorde() const
{
    auto kleiner = [this](uint32_t a, uint32_t b) { return kleinerInVolgorde(a, b); };
    if (!m_volgordeGeldig || m_volgordeNieuw.size() > m_volgorde.size() / 4) {
        // Each text's sort key once, so that most comparisons need neither text.
        struct Item {
            ClsTekstvolgorde::Sleutel sleutel;
            uint32_t offset;
        };
        std::vector<Item> items;
        items.reserve(m_idIndex.size());
        QString opslag;
        for (uint32_t offset : m_idIndex)
            items.push_back(Item{m_vergelijking.sleutel(tekstOp(offset, opslag)), offset});
        QString opslagA;
        QString opslagB;
        std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
            // The keys decide most pairs without a look at the image.
            if (const int k = ClsTekstvolgorde::vergelijkSleutels(a.sleutel, b.sleutel); k != 0)
                return k < 0;
            const int c = m_vergelijking.vergelijk(tekstOp(a.offset, opslagA), a.sleutel, tekstOp(b.offset, opslagB), b.sleutel);
            return c < 0 || (c == 0 && a.offset < b.offset);
        });
        m_volgorde.clear();
        m_volgorde.reserve(items.size());
        for (const Item& item : items)
            m_volgorde.push_back(item.offset);
        m_volgordeNieuw.clear();
        m_volgordeGeldig = true;
        return;
    }
    if (m_volgordeNieuw.empty())
        return;
    // A few added since the last sort: each is searched into place, and the order is put
    // together in one pass.
    std::sort(m_volgordeNieuw.begin(), m_volgordeNieuw.end(), kleiner);
    std::vector<uint32_t> samen;
    samen.reserve(m_volgorde.size() + m_volgordeNieuw.size());
    auto van = m_volgorde.begin();
    for (uint32_t nieuw : m_volgordeNieuw) {
        const auto plek = std::lower_bound(van, m_volgorde.end(), nieuw, kleiner);
        samen.insert(samen.end(), van, plek);
        samen.push_back(nieuw);
        van = plek;
    }
    samen.insert(samen.end(), van, m_volgorde.end());
    m_volgorde.swap(samen);
    m_volgordeNieuw.clear();
}

void ClsBestandMetTekstrecords::verwijderUitVolgorde(uint32_t positie)
{
    if (!m_volgordeGeldig)
        return;
    if (const auto it = std::find(m_volgordeNieuw.begin(), m_volgordeNieuw.end(), positie); it != m_volgordeNieuw.end()) {
        m_volgordeNieuw.erase(it);
        return;
    }
    // The entry of exactly this record: equal texts are ordered by offset.
    const auto it = std::lower_bound(m_volgorde.begin(), m_volgorde.end(), positie,
                                     [this](uint32_t a, uint32_t b) { return kleinerInVolgorde(a, b); });
    if (it != m_volgorde.end() && *it == positie)
        m_volgorde.erase(it);
    else
        m_volgordeGeldig = false;
}

std::vector<uint32_t> ClsBestandMetTekstrecords::ids() const
{
    LeesGrendel grendel(slot());
    std::vector<uint32_t> uit;
    uit.reserve(m_idIndex.size());
    for (const uint32_t offset : m_idIndex)
        uit.push_back(idOp(offset));
    return uit;
}

QString ClsBestandMetTekstrecords::tekstOpPositie(uint32_t positie, uint32_t& id, bool redirect) const
{
    LeesGrendel grendel(slot());
    std::lock_guard volgorde(m_volgordeMutex);
    if (positie >= m_idIndex.size())
        return QString();
    zorgVoorVolgorde();
    const uint32_t offset = m_volgorde[positie];
    const Tekstrecordkop kop = kopOp(offset);
    if (redirect) {
        id = kop.linkId;
        return tekstBijId(id, false);
    }
    id = kop.id;
    QString opslag;
    return tekstOp(offset, opslag).toString();
}

uint32_t ClsBestandMetTekstrecords::ZoekTekst(const QString& tekst) const
{
    if (tekst.isEmpty())
        return 0;
    LeesGrendel grendel(slot());
    std::lock_guard volgorde(m_volgordeMutex);
    if (m_idIndex.empty())
        return 0;
    zorgVoorVolgorde();
    QString opslag;
    const auto plek = std::lower_bound(m_volgorde.begin(), m_volgorde.end(), tekst, [&](uint32_t offset, const QString& t) {
        return m_vergelijking.collatie(tekstOp(offset, opslag), t) < 0;
    });
    const uint32_t offset = plek == m_volgorde.end() ? m_volgorde.back() : *plek;
    return kopOp(offset).id;
}

QString ClsBestandMetTekstrecords::aanvulTekst(const QString& tekst) const
{
    if (!m_automatischAanvullen.load(std::memory_order_relaxed))
        return {};
    const uint32_t id = ZoekTekst(tekst);
    return id == 0 ? QString() : geefTekst(id, false);
}

bool ClsBestandMetTekstrecords::zoekDubbeleTekst(QString& paar)
{
    MutexGrendel grendel(slot());
    zetHoofdlettergevoeligheid(0);
    std::lock_guard volgorde(m_volgordeMutex);
    zorgVoorVolgorde();
    QString opslagA;
    QString opslagB;
    for (size_t i = 1; i < m_volgorde.size(); ++i) {
        const QStringView vorige = tekstOp(m_volgorde[i - 1], opslagA);
        const QStringView deze = tekstOp(m_volgorde[i], opslagB);
        if (vorige.compare(deze, Qt::CaseInsensitive) == 0) {
            paar = vorige.toString() + u" en "_s + deze.toString();
            return true;
        }
    }
    return false;
}

bool ClsBestandMetTekstrecords::controleerDubbeleTeksten(QString& paar)
{
    if (schrijfwachtHoudtTegen())
        return false;
    MutexGrendel grendel(slot());
    if (m_idIndex.empty() && m_hoofdlettergevoelig != 1)
        return false;
    zetHoofdlettergevoeligheid(0);
    if (zoekDubbeleTekst(paar)) {
        zetHoofdlettergevoeligheid(1);
        return true;
    }
    return false;
}
