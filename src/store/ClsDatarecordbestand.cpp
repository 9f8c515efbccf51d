#include "store/ClsDatarecordbestand.h"

#include "platform/ClsBestandsdiensten.h"
#include "store/ClsIndexjournaal.h"
#include "store/NsOpslaggrenzen.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QVarLengthArray>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <atomic>
#include <cstring>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

QString getal(uint64_t waarde)
{
    return QString::number(waarde);
}

uint32_t leesWoord(const char* bytes)
{
    return uint32_t(uint8_t(bytes[0])) | uint32_t(uint8_t(bytes[1])) << 8 | uint32_t(uint8_t(bytes[2])) << 16
           | uint32_t(uint8_t(bytes[3])) << 24;
}

void schrijfWoord(char* bytes, uint32_t waarde)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((waarde >> (8 * i)) & 0xFF);
}

} // namespace

ClsDatarecordbestand::ClsDatarecordbestand(const QString& alias, int32_t nummer, int32_t modus, uint32_t recordbytes)
    : ClsBestandbasis(alias, nummer, modus), m_slotlengte(recordbytes + 4)
{
}

ClsDatarecordbestand::~ClsDatarecordbestand()
{
    sluit();
}

bool ClsDatarecordbestand::isHeel(const QString& pad)
{
    // Without its header a file holds nothing that can be trusted. A size that cannot be
    // read raises: a whole file would be given up for a side file.
    return grootteVan(pad) >= HeaderLengte;
}

void ClsDatarecordbestand::geefDoor(const ClsTabelFout& fout, const QString& achtervoegsel)
{
    throw fout.metContext(achtervoegsel);
}

namespace {

// fout: the error of the file call that failed, taken there (0 where none failed: a read
// that ended early, a copy without the bytes).
[[noreturn]] void gooiOp(const QString& melding, bool alsCorrupt, int fout)
{
    if (alsCorrupt)
        ClsTabelFout::gooiCorrupt(melding);
    ClsTabelFout::gooi(melding, fout);
}

// The error of a read that gave gelezen: the call's own for a failure, none for a read that
// ended early.
int leesfout(int64_t gelezen)
{
    return gelezen < 0 ? Bestandsdiensten().laatsteFout() : ClsTabelFout::GeenBestandsfout;
}

} // namespace

// ---- The stream.

void ClsDatarecordbestand::sluitStroom()
{
    m_leeshandle.store(-1, std::memory_order_relaxed);
    m_stroomnummer.fetch_add(1, std::memory_order_relaxed);
    if (m_handle >= 0) {
        Bestandsdiensten().sluit(m_handle);
        m_handle = -1;
    }
    std::unordered_map<uint64_t, QByteArray>().swap(m_plekken);
    m_staart = QByteArray();
    m_staartBegin = 0;
    std::atomic_ref(m_heeftKopie).store(false, std::memory_order_relaxed);
    m_kopieGewijzigd = false;
    m_kopieLengte = 0;
    m_kopieIngekort = false;
    m_kopieStukken.clear();
    m_leesbuffer.clear();
    m_sprongen = 0;
    m_sprongbytes = 0;
    m_naLaatste = 0;
    std::vector<Pagina>().swap(m_sprongplaats.paginas);
    m_sprongplaats.volgende = 0;
    std::atomic_ref(m_heelBlok).store(false, std::memory_order_relaxed);
}

void ClsDatarecordbestand::openStroom(uint16_t toegang)
{
    // Every record read comes here: the usual case, a stream already open, costs nothing.
    // In memory mode the file is read through a stream; the first write begins the copy
    // beside it, which takes only what the table changes.
    const bool leesstroom = m_handle >= 0 && m_stroomModus == toegang;
    if (modus() == 0 ? m_heeftKopie || (toegang == Lezen && leesstroom) : leesstroom)
        return;
    if (modus() == 0 && toegang == Schrijven) {
        if (m_handle < 0 || m_stroomModus != Lezen)
            openStroom(Lezen);
        beginKopie();
        return;
    }
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString naam = bestandsnaam();
    auto nietTeOpenen = [&](int fout) {
        ClsTabelFout::gooi(BestandNietTeOpenenMelding(naam, alias(), MapVanSysteempad(naam), fout), fout);
    };

    sluitStroom();
    verwerkZijbestand();
    if (toegang == Schrijven) {
        merkSchrijven(naam);
        zetTabelattributen(naam, AttribuutNormaal);
    } else {
        zetTabelattributen(naam, dirty() ? AttribuutAlleenLezenArchief : AttribuutAlleenLezen);
    }
    // Opening for writing would create a missing file without its header.
    if (!isAanwezig(naam))
        nietTeOpenen(ENOENT);
    const int handle = toegang == Schrijven ? diensten.open(naam, Openmodus::SchrijvenDeelLezen, Linkregel::Weigeren)
                                            : openLezen(naam);
    if (handle < 0)
        nietTeOpenen(diensten.laatsteFout());
    m_handle = handle;
    m_stroomModus = toegang;
    // Published last: a loose read that finds it reads through it without the stream mutex.
    if (toegang == Lezen)
        m_leeshandle.store(handle, std::memory_order_release);
}

// ---- The copy of memory mode.

std::pair<uint64_t, uint64_t> ClsDatarecordbestand::eenheidVan(uint64_t positie) const
{
    if (positie < HeaderLengte)
        return {0, HeaderLengte};
    const uint64_t n = (positie - HeaderLengte) / m_slotlengte;
    return {HeaderLengte + n * m_slotlengte, m_slotlengte};
}

void ClsDatarecordbestand::beginKopie()
{
    const QString naam = bestandsnaam();
    const std::optional<uint64_t> lengte = Bestandsdiensten().grootte(naam);
    if (!lengte) {
        const int fout = Bestandsdiensten().laatsteFout();
        ClsTabelFout::gooi(BestandNietTeOpenenMelding(naam, alias(), MapVanSysteempad(naam), fout), fout);
    }
    m_kopieLengte = *lengte;
    // A torn slot at the file's end goes into the tail, so that every header and slot below
    // the tail lies whole in the file.
    m_staartBegin = *lengte < HeaderLengte ? 0 : HeaderLengte + (*lengte - HeaderLengte) / m_slotlengte * m_slotlengte;
    m_staart.resize(qsizetype(*lengte - m_staartBegin));
    if (const int64_t gelezen = m_staart.isEmpty() ? 0 : Bestandsdiensten().leesBij(m_handle, m_staartBegin, m_staart.data(), m_staart.size());
        gelezen != m_staart.size()) {
        const int fout = leesfout(gelezen);
        m_staart.clear();
        ClsTabelFout::gooi(u"Kan record niet lezen uit "_s + alias() + u" ("_s + naam + u")"_s, fout);
    }
    m_plekken.clear();
    // Published last: a read that finds it set looks in the copy without the stream mutex.
    std::atomic_ref(m_heeftKopie).store(true, std::memory_order_release);
}

bool ClsDatarecordbestand::leesKopie(uint64_t positie, char* doel, uint64_t lengte) const
{
    if (positie + lengte > kopieLengte())
        return false;
    while (lengte > 0) {
        if (positie >= m_staartBegin) {
            std::memcpy(doel, m_staart.constData() + (positie - m_staartBegin), size_t(lengte));
            return true;
        }
        const auto [begin, n] = eenheidVan(positie);
        const uint64_t deel = std::min(lengte, begin + n - positie);
        if (const auto it = m_plekken.find(begin); it != m_plekken.end())
            std::memcpy(doel, it->second.constData() + (positie - begin), size_t(deel));
        else if (Bestandsdiensten().leesBij(m_handle, positie, doel, int64_t(deel)) != int64_t(deel))
            return false;
        positie += deel;
        doel += deel;
        lengte -= deel;
    }
    return true;
}

std::optional<int64_t> ClsDatarecordbestand::uitKopie(uint64_t positie, char* doel) const
{
    if (positie >= m_staartBegin) {
        const int64_t n = std::clamp<int64_t>(int64_t(kopieLengte()) - int64_t(positie), 0, m_slotlengte);
        if (n > 0)
            std::memcpy(doel, m_staart.constData() + (positie - m_staartBegin), size_t(n));
        return n;
    }
    const auto it = m_plekken.find(positie);
    if (it == m_plekken.end())
        return std::nullopt;
    std::memcpy(doel, it->second.constData(), m_slotlengte);
    return int64_t(m_slotlengte);
}

void ClsDatarecordbestand::schrijfKopie(uint64_t positie, const void* data, uint64_t lengte)
{
    const char* bron = static_cast<const char*>(data);
    m_kopieGewijzigd = true;
    m_kopieStukken.emplace_back(positie, lengte);
    while (lengte > 0) {
        if (positie >= m_staartBegin) {
            const qsizetype einde = qsizetype(positie + lengte - m_staartBegin);
            if (const qsizetype oud = m_staart.size(); oud < einde) {
                m_staart.resize(einde);
                std::memset(m_staart.data() + oud, 0, size_t(einde - oud));
            }
            std::memcpy(m_staart.data() + (positie - m_staartBegin), bron, size_t(lengte));
            break;
        }
        const auto [begin, n] = eenheidVan(positie);
        const uint64_t deel = std::min(lengte, begin + n - positie);
        const auto [it, nieuw] = m_plekken.try_emplace(begin);
        if (nieuw) {
            it->second.resize(qsizetype(n));
            if (const int64_t gelezen = deel < n ? Bestandsdiensten().leesBij(m_handle, begin, it->second.data(), int64_t(n)) : int64_t(n);
                gelezen != int64_t(n)) {
                const int fout = leesfout(gelezen);
                m_plekken.erase(it);
                ClsTabelFout::gooi(u"Kan record niet lezen uit "_s + alias(), fout);
            }
        }
        std::memcpy(it->second.data() + (positie - begin), bron, size_t(deel));
        positie += deel;
        bron += deel;
        lengte -= deel;
    }
    // A copy that changed much of the file holds it whole: a slot kept apart costs more than
    // its bytes, and the save writes such a table whole anyway.
    if (uint64_t(m_plekken.size()) * m_slotlengte > NsOpslaggrenzen::kopieGaatHeel(m_staartBegin)) {
        QByteArray heel = heleKopie();
        std::unordered_map<uint64_t, QByteArray>().swap(m_plekken);
        m_staart = std::move(heel);
        m_staartBegin = 0;
    }
}

void ClsDatarecordbestand::kapKopieAf(uint64_t lengte)
{
    if (lengte >= m_staartBegin) {
        m_staart.truncate(qsizetype(lengte - m_staartBegin));
        return;
    }
    // At a slot's beginning: what lay from there on is given up, the tail begins there.
    std::erase_if(m_plekken, [lengte](const auto& plek) { return plek.first >= lengte; });
    m_staart.clear();
    m_staartBegin = lengte;
}

QByteArray ClsDatarecordbestand::heleKopie() const
{
    QByteArray heel(qsizetype(kopieLengte()), Qt::Uninitialized);
    for (uint64_t gelezen = 0; gelezen < m_staartBegin;) {
        const int64_t n = Bestandsdiensten().leesBij(m_handle, gelezen, heel.data() + gelezen, int64_t(m_staartBegin - gelezen));
        if (n <= 0)
            ClsTabelFout::gooi(u"Kan record niet lezen uit "_s + alias(), leesfout(n));
        gelezen += uint64_t(n);
    }
    for (const auto& [positie, bytes] : m_plekken)
        std::memcpy(heel.data() + positie, bytes.constData(), size_t(bytes.size()));
    if (!m_staart.isEmpty())
        std::memcpy(heel.data() + m_staartBegin, m_staart.constData(), size_t(m_staart.size()));
    return heel;
}

void ClsDatarecordbestand::schrijfOp(uint64_t positie, const void* data, int64_t lengte, const QString& tekortMelding,
                                     const QString& halfMelding, bool alsCorrupt)
{
    if (m_heeftKopie) {
        try {
            schrijfKopie(positie, data, uint64_t(lengte));
        } catch (const ClsTabelFout& fout) {
            gooiOp(tekortMelding, alsCorrupt, fout.fout());
        }
        return;
    }
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (!diensten.zoekPositie(m_handle, int64_t(positie)))
        gooiOp(tekortMelding, alsCorrupt, diensten.laatsteFout());
    const int64_t geschreven = diensten.schrijf(m_handle, data, lengte);
    const int fout = geschreven < lengte ? diensten.laatsteFout() : 0;
    if (geschreven > 0)
        m_stukkenNu.emplace_back(positie, uint64_t(geschreven));
    if (geschreven < std::min<int64_t>(4, lengte))
        gooiOp(tekortMelding, alsCorrupt, fout);
    if (geschreven < lengte)
        gooiOp(halfMelding, alsCorrupt, fout);
}

void ClsDatarecordbestand::leesOp(uint64_t positie, void* data, int64_t lengte, const QString& tekortMelding,
                                  bool alsCorrupt)
{
    if (m_heeftKopie) {
        // A read of the file beneath the copy that failed leaves its error; one past the
        // copy's end leaves none.
        if (!leesKopie(positie, static_cast<char*>(data), uint64_t(lengte)))
            gooiOp(tekortMelding, alsCorrupt,
                   positie + uint64_t(lengte) > kopieLengte() ? ClsTabelFout::GeenBestandsfout : Bestandsdiensten().laatsteFout());
        return;
    }
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (!diensten.zoekPositie(m_handle, int64_t(positie)))
        gooiOp(tekortMelding, alsCorrupt, diensten.laatsteFout());
    if (const int64_t gelezen = diensten.lees(m_handle, data, lengte); gelezen != lengte)
        gooiOp(tekortMelding, alsCorrupt, leesfout(gelezen));
}

// ---- The six operations.

bool ClsDatarecordbestand::maakAan()
{
    const QString naam = bestandsnaam();
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // A missing folder is no failure of ours: open then reports the file as not present. A
    // check that fails raises: the header written below would replace the table.
    if (isAanwezig(naam) || !isAanwezig(MapVanSysteempad(naam)))
        return false;
    {
        MutexGrendel grendel(slot());
        sluitStroom();
        vergeetSchrijvingen();
    }
    merkSchrijven(naam);
    // Written whole or not at all, so that a crash never leaves a file without its header.
    const bool gelukt = diensten.schrijfVeilig(naam, QByteArray(HeaderLengte, '\0'));
    const int fout = gelukt ? 0 : diensten.laatsteFout();
    zetTabelattributen(naam, AttribuutAlleenLezen);
    if (!gelukt)
        ClsTabelFout::gooi(u"Kan geen header maken voor "_s + naam + u": "_s + SchrijffoutOorzaak(fout, MapVanSysteempad(naam)) + u"."_s, fout);
    return true;
}

uint32_t ClsDatarecordbestand::grootte()
{
    LeesGrendel grendel(slot());
    if (onderhoudHoudtTegen())
        return 0;
    return uint32_t(bestandsgrootte() & 0xFFFFFFFFu);
}

void ClsDatarecordbestand::sluit()
{
    MutexGrendel grendel(slot());
    for (Losplaats& plaats : m_losplaatsen)
        std::vector<Pagina>().swap(plaats.paginas);
    if (!heeftStroom())
        return;
    sluitStroom();
    zetTabelattributen(bestandsnaam(), AttribuutAlleenLezen);
}

bool ClsDatarecordbestand::bewaar()
{
    MutexGrendel grendel(slot());
    if (!m_heeftKopie || modus() != 0)
        return true;
    if (schrijfwachtHoudtTegen()) {
        // Nothing written: say so when there was something to write.
        if (m_kopieGewijzigd) {
            ClsLog::Instantie().Fout(alias() + u": wijzigingen niet bewaard, de tabellen zijn beperkt"_s);
            return false;
        }
        return true;
    }
    if (!m_kopieGewijzigd)
        return true;
    verwerkZijbestand();
    if (ClsBewaarreeks* reeks = ClsBewaarreeks::actief()) {
        const bool alInReeks = reeks->heeftBestand(plekkenbestandVoor(bestandsnaam()));
        if (bewaarPlekken(*reeks, alInReeks)) {
            m_kopieGewijzigd = false;
            return true;
        }
        if (alInReeks)
            ClsTabelFout::gooi(alias() + u": wijzigingen niet bewaard, het zijbestand van de bewerking kan ze niet bevatten"_s,
                               ClsTabelFout::GeenBestandsfout);
    }
    vergeetSchrijvingen();
    bewaarVeilig(heleKopie(), AttribuutAlleenLezenArchief);
    m_kopieGewijzigd = false;
    return true;
}

namespace {

constexpr char Plekmerk[8] = {'K', 'S', 'P', 'L', 'E', 'K', '0', '1'};

struct Plek {
    uint64_t positie = 0;
    const char* bytes = nullptr;
    uint32_t lengte = 0;
};

// The runs of bytes of a whole side file and the table file's length after them; nothing when the
// file is not whole.
std::optional<std::pair<uint64_t, std::vector<Plek>>> leesPlekken(const QByteArray& inhoud)
{
    const char* d = inhoud.constData();
    const auto n = uint64_t(inhoud.size());
    if (n < 24 || std::memcmp(d, Plekmerk, sizeof Plekmerk) != 0
        || qFromLittleEndian<uint32_t>(d + n - 4) != NsIndexjournaal::vingerafdruk(d, n - 4))
        return std::nullopt;
    const uint64_t lengte = qFromLittleEndian<uint64_t>(d + 8);
    const uint32_t aantal = qFromLittleEndian<uint32_t>(d + 16);
    std::vector<Plek> plekken;
    uint64_t plek = 20;
    for (uint32_t i = 0; i < aantal; ++i) {
        if (n - 4 - plek < 12)
            return std::nullopt;
        Plek p;
        p.positie = qFromLittleEndian<uint64_t>(d + plek);
        p.lengte = qFromLittleEndian<uint32_t>(d + plek + 8);
        plek += 12;
        if (n - 4 - plek < p.lengte || p.positie + p.lengte > lengte)
            return std::nullopt;
        p.bytes = d + plek;
        plek += p.lengte;
        plekken.push_back(p);
    }
    if (plek != n - 4)
        return std::nullopt;
    return std::pair{lengte, std::move(plekken)};
}

} // namespace

QString ClsDatarecordbestand::plekkenbestandVoor(const QString& tabelbestand)
{
    return tabelbestand + u".plekken"_s;
}

bool ClsDatarecordbestand::bewaarPlekken(ClsBewaarreeks& reeks, bool altijd)
{
    const QString naam = bestandsnaam();
    const uint64_t lengte = kopieLengte();
    if (m_kopieIngekort || m_kopieLengte < HeaderLengte || lengte < m_kopieLengte
        || Bestandsdiensten().grootte(naam) != std::optional<uint64_t>(m_kopieLengte))
        return false;
    // The runs in order, those that touch or overlap taken together.
    std::vector<std::pair<uint64_t, uint64_t>> stukken = m_kopieStukken;
    if (lengte > m_kopieLengte)
        stukken.emplace_back(m_kopieLengte, lengte - m_kopieLengte);
    std::sort(stukken.begin(), stukken.end());
    std::vector<std::pair<uint64_t, uint64_t>> samen;
    uint64_t bytes = 0;
    for (const auto& [van, n] : stukken) {
        if (!samen.empty() && van <= samen.back().first + samen.back().second)
            samen.back().second = std::max(samen.back().second, van + n - samen.back().first);
        else
            samen.emplace_back(van, n);
    }
    for (const auto& stuk : samen)
        bytes += stuk.second;
    if (!altijd && bytes > NsOpslaggrenzen::zijbestandWijkt(lengte))
        return false;
    QByteArray inhoud(qsizetype(20 + samen.size() * 12 + bytes + 4), Qt::Uninitialized);
    char* d = inhoud.data();
    std::memcpy(d, Plekmerk, sizeof Plekmerk);
    qToLittleEndian<uint64_t>(lengte, d + 8);
    qToLittleEndian<uint32_t>(uint32_t(samen.size()), d + 16);
    char* e = d + 20;
    for (const auto& [van, n] : samen) {
        qToLittleEndian<uint64_t>(van, e);
        qToLittleEndian<uint32_t>(uint32_t(n), e + 8);
        if (!leesKopie(van, e + 12, n))
            ClsTabelFout::gooi(u"Kan record niet lezen uit "_s + alias(), Bestandsdiensten().laatsteFout());
        e += 12 + n;
    }
    qToLittleEndian<uint32_t>(NsIndexjournaal::vingerafdruk(d, uint64_t(e - d)), e);
    ClsVeiligBestand bestand(plekkenbestandVoor(naam));
    if (!bestand.open() || !bestand.schrijf(inhoud)) {
        ClsLog::Instantie().Fout(alias() + u": "_s + bestand.pad() + u" niet geschreven ("_s + bestand.foutTekst() + u")"_s);
        ClsTabelFout::gooi(u"Fout bij schrijven bestand "_s + alias(), bestand.fout());
    }
    const bool eerste = !reeks.heeftBestand(bestand.pad());
    reeks.voegToe(std::move(bestand), AttribuutNormaal, this);
    m_zijbestandMogelijk = true;
    // One write-in per reeks, of the side file as it stands then: a later one of the same
    // reeks replaced the earlier one in place and holds all of its runs.
    if (eerste) {
        reeks.naInPlaats([this] {
            MutexGrendel grendel(slot());
            // The table has changed since the tree was packed once the reeks stands, though
            // its file may not have yet; marked before, a reeks that never took its place
            // would leave a change the start after a crash takes up.
            zetTabelattributen(bestandsnaam(), AttribuutAlleenLezenArchief);
            try {
                voegZijbestandIn();
            } catch (const ClsTabelFout&) {
                // Logged where it was raised. The changes are on disk in the side file, so
                // the reeks stands; the table writes it in at its next use, the open at the latest.
            }
            return true;
        });
    }
    return true;
}

void ClsDatarecordbestand::verwerkZijbestand(bool bijOpenen)
{
    // A commit record still waiting may have the table's new file or its side file to put in
    // place: read before that, the file would give the records from before a change that
    // stands, and a copy of it written whole would later put them back over it.
    bewaakBestand();
    if (!m_zijbestandMogelijk)
        return;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString zijbestand = plekkenbestandVoor(bestandsnaam());
    const std::optional<bool> daar = diensten.bestaatZeker(zijbestand);
    if (!daar) {
        const int fout = diensten.laatsteFout();
        ClsTabelFout::gooi(u"Bestand "_s + alias() + u" niet bijgewerkt (niet na te gaan of "_s + zijbestand + u" er is: "_s
                               + SchrijffoutOorzaak(fout, MapVanSysteempad(zijbestand)) + u")."_s,
                           fout);
    }
    if (!*daar) {
        // One still waiting in this thread's reeks is put in place with it.
        const ClsBewaarreeks* reeks = ClsBewaarreeks::actief();
        m_zijbestandMogelijk = reeks != nullptr && reeks->heeftBestand(zijbestand);
        return;
    }
    QByteArray inhoud;
    // schrijfPlekkenIn leaves the error of its failed call too.
    if (!leesGeheel(zijbestand, inhoud) || !schrijfPlekkenIn(inhoud)) {
        const int fout = diensten.laatsteFout();
        ClsTabelFout::gooi(u"Bestand "_s + alias() + (bijOpenen ? u" niet geïnitialiseerd ("_s : u" niet bijgewerkt ("_s)
                               + zijbestand + u" niet verwerkt: "_s + SchrijffoutOorzaak(fout, MapVanSysteempad(zijbestand)) + u")."_s,
                           fout);
    }
}

void ClsDatarecordbestand::voegZijbestandIn()
{
    if (!m_zijbestandMogelijk)
        return;
    std::lock_guard stroom(m_stroomMutex);
    // A copy changed since its save stays: it holds the side file's bytes as well.
    if (!m_kopieGewijzigd)
        sluitStroom();
    verwerkZijbestand();
}

bool ClsDatarecordbestand::voegJournaalIn()
{
    MutexGrendel grendel(slot());
    voegZijbestandIn();
    if (herstelWacht())
        schrijfHerstel();
    return true;
}

// ---- What the open found damaged.

void ClsDatarecordbestand::bezoekSlots(const Slotbezoek& doe)
{
    MutexGrendel grendel(slot());
    m_beschadigdeStatus.clear();
    const QString naam = bestandsnaam();
    const uint32_t telling = aantal();
    const int handle = openLezen(naam);
    if (handle < 0) {
        const int fout = Bestandsdiensten().laatsteFout();
        ClsTabelFout::gooi(BestandNietTeOpenenMelding(naam, alias(), MapVanSysteempad(naam), fout), fout);
    }
    struct Sluiter {
        int h;
        ~Sluiter() { Bestandsdiensten().sluit(h); }
    } sluiter{handle};
    // Whole slots a piece, about a mebibyte: one pass costs what reading the file costs.
    const uint64_t perStuk = std::max<uint64_t>(1, (uint64_t(1) << 20) / m_slotlengte);
    QByteArray stuk;
    QByteArray recordbytes(qsizetype(m_slotlengte - 4), '\0');
    for (uint64_t eerste = 0; eerste <= telling; eerste += perStuk) {
        // The slot after the last whole one is read too: it holds what is left of one cut short.
        const uint64_t inStuk = std::min<uint64_t>(perStuk, uint64_t(telling) + 1 - eerste);
        stuk.resize(qsizetype(inStuk * m_slotlengte));
        const int64_t gelezen = Bestandsdiensten().leesBij(handle, slotPositie(uint32_t(eerste)), stuk.data(), stuk.size());
        const int fout = Bestandsdiensten().laatsteFout();
        if (gelezen < 0)
            ClsTabelFout::gooi(u"Kan record niet lezen uit "_s + alias(), fout);
        for (uint64_t i = 0; i < inStuk; ++i) {
            const uint64_t begin = i * m_slotlengte;
            if (int64_t(begin) >= gelezen)
                break;
            const auto n = uint32_t(eerste + i);
            const uint64_t heel = std::min<uint64_t>(m_slotlengte, uint64_t(gelezen) - begin);
            if (n < telling && heel < m_slotlengte)
                ClsTabelFout::gooi(u"Kan record niet lezen uit "_s + alias(), fout);
            const char* slotBytes = stuk.constData() + begin;
            const uint32_t status = heel >= 4 ? leesWoord(slotBytes) : 0;
            if (n < telling && status > 1)
                m_beschadigdeStatus.emplace_back(n, status);
            if (!doe)
                continue;
            if (heel == m_slotlengte) {
                doe(n, status, slotBytes + 4, m_slotlengte - 4);
                continue;
            }
            // What is left of the slot cut short, the rest zero.
            recordbytes.fill('\0');
            if (heel > 4)
                std::memcpy(recordbytes.data(), slotBytes + 4, size_t(heel - 4));
            doe(n, status, recordbytes.constData(), uint32_t(heel < 4 ? 0 : heel - 4));
        }
    }
}

std::vector<std::pair<uint32_t, uint32_t>> ClsDatarecordbestand::beschadigdeStatus() const
{
    LeesGrendel grendel(slot());
    return m_beschadigdeStatus;
}

uint32_t ClsDatarecordbestand::afgekaptBijLezen() const
{
    LeesGrendel grendel(slot());
    return m_afgekaptBijLezen;
}

void ClsDatarecordbestand::zetGelezenStatus(uint32_t n, bool levend)
{
    MutexGrendel grendel(slot());
    if (n < aantal())
        m_gelezenStatus[n] = levend;
}

void ClsDatarecordbestand::controleerSlots()
{
    bezoekSlots({});
    QStringList regels;
    for (const auto& [n, status] : beschadigdeStatus()) {
        zetGelezenStatus(n, false);
        regels << u"record "_s + getal(n + 1) + u": de status is beschadigd (waarde "_s + getal(status)
                + u"); het record is niet gebruikt"_s;
    }
    zetHerstelregels(regels);
}

void ClsDatarecordbestand::zetHerstelregels(QStringList regels)
{
    MutexGrendel grendel(slot());
    m_herstelregels = std::move(regels);
}

QString ClsDatarecordbestand::herstelBijLezen() const
{
    LeesGrendel grendel(slot());
    QStringList delen;
    if (m_afgekaptBijLezen > 0)
        delen << u"het laatste record is onvolledig ("_s + getal(m_afgekaptBijLezen) + u" van de "_s + getal(m_slotlengte)
                + u" bytes) en is weggelaten"_s;
    delen << m_herstelregels;
    return schaderegel(delen);
}

bool ClsDatarecordbestand::herstelWacht() const
{
    LeesGrendel grendel(slot());
    return m_afgekaptWacht || !m_gelezenStatus.empty();
}

void ClsDatarecordbestand::schrijfHerstel()
{
    // A copy of memory mode holds changes of its own; the mend waits for the next fold-in,
    // as under a reeks, whose files are not in place yet.
    if (m_heeftKopie || ClsBewaarreeks::actief() != nullptr)
        return;
    const QString naam = bestandsnaam();
    QByteArray beeld;
    if (!leesGeheel(naam, beeld)) {
        const int fout = Bestandsdiensten().laatsteFout();
        ClsTabelFout::gooi(BestandNietTeOpenenMelding(naam, alias(), MapVanSysteempad(naam), fout), fout);
    }
    const uint64_t lengte = slotPositie(aantal());
    if (uint64_t(beeld.size()) < lengte) {
        const qsizetype oud = beeld.size();
        beeld.resize(qsizetype(lengte));
        std::memset(beeld.data() + oud, 0, size_t(lengte - uint64_t(oud)));
    }
    beeld.truncate(qsizetype(lengte));
    for (const auto& [n, levend] : m_gelezenStatus) {
        if (n < aantal())
            schrijfWoord(beeld.data() + slotPositie(n), levend ? 0 : 1);
    }
    {
        std::lock_guard stroom(m_stroomMutex);
        sluitStroom();
    }
    vergeetSchrijvingen();
    bewaarVeilig(beeld, AttribuutAlleenLezenArchief);
    ClsLog::Instantie().Schrijf(alias() + u": "_s + naam + u" geschreven zoals het bij het openen gelezen is"_s);
    m_afgekaptWacht = false;
    m_gelezenStatus.clear();
    m_schrijvingen.geladen(Bestandsdiensten().gewijzigd(naam));
}

bool ClsDatarecordbestand::schrijfPlekkenIn(const QByteArray& inhoud)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    ClsLog& log = ClsLog::Instantie();
    const QString naam = bestandsnaam();
    const QString zijbestand = plekkenbestandVoor(naam);
    const auto plekken = leesPlekken(inhoud);
    if (!plekken) {
        // Put in place only whole: one that is not was never part of a finished reeks.
        log.Corrupt(alias() + u": "_s + zijbestand + u" beschadigd; niet gebruikt"_s);
    } else {
        zetTabelattributen(naam, AttribuutNormaal);
        const std::optional<QDateTime> voor = diensten.gewijzigd(naam);
        const int handle = diensten.open(naam, Openmodus::LezenSchrijven, Linkregel::Weigeren);
        bool gelukt = handle >= 0;
        std::vector<std::pair<uint64_t, uint64_t>> stukken;
        for (const Plek& p : plekken->second) {
            if (!gelukt)
                break;
            gelukt = diensten.zoekPositie(handle, int64_t(p.positie))
                && diensten.schrijf(handle, p.bytes, p.lengte) == int64_t(p.lengte);
            stukken.emplace_back(p.positie, p.lengte);
        }
        gelukt = gelukt && diensten.flushVoor(naam, handle);
        const int fout = diensten.laatsteFout();
        if (handle >= 0 && !diensten.sluit(handle))
            gelukt = false;
        zetTabelattributen(naam, AttribuutAlleenLezenArchief);
        if (!gelukt) {
            log.Fout(alias() + u": "_s + zijbestand + u" niet in "_s + naam + u" geschreven ("_s + diensten.foutTekst(fout)
                     + u")"_s);
            diensten.zetLaatsteFout(fout);
            return false;
        }
        m_schrijvingen.noteer(voor, diensten.gewijzigd(naam), stukken, true);
        // Counted from the side file, not the file: this also runs where a read may not raise.
        const uint64_t lengte = plekken->first;
        m_aantal.store(lengte < HeaderLengte ? 0
                                             : uint32_t(std::min<uint64_t>((lengte - HeaderLengte) / m_slotlengte,
                                                                           std::numeric_limits<uint32_t>::max())));
        zetDirty(true);
    }
    ZetBestandAttribuut(zijbestand, AttribuutNormaal);
    // One left behind is written in again at the next use (the file holds its bytes and
    // nothing writes the file before that), and removed then; the next use that finds none
    // clears the flag.
    if (!diensten.verwijderBestand(zijbestand))
        log.Fout(alias() + u": "_s + zijbestand + u" niet verwijderd ("_s + diensten.laatsteFoutTekst() + u")"_s);
    return true;
}

void ClsDatarecordbestand::zetModus(int32_t nieuweModus)
{
    MutexGrendel grendel(slot());
    bewaar();
    zetModusWaarde(nieuweModus);
    sluit();
}

void ClsDatarecordbestand::verwerpWijzigingen()
{
    MutexGrendel grendel(slot());
    if (modus() == 0)
        sluitStroom();
}

void ClsDatarecordbestand::open(const QString& naam)
{
    MutexGrendel grendel(slot());
    // A stream on a file from before would be read as this one.
    sluitStroom();
    vergeetSchrijvingen();
    openMetZijbestanden(naam);
    if (!isAanwezig(naam)) {
        ClsTabelFout::gooi(Vertaal(u"Bestand"_s) + u' ' + naam + u' ' + Vertaal(u"is niet aanwezig"_s), ENOENT);
    }
    // What a crash left of a side file of changes: its temporaries go, a whole one is
    // written in, as at any later use.
    verwijderTijdelijkeBestandenVan(plekkenbestandVoor(naam));
    m_zijbestandMogelijk = true;
    verwerkZijbestand(true);
    telRecords();
    m_gelezenStatus.clear();
    m_beschadigdeStatus.clear();
    m_herstelregels.clear();
    const uint64_t lengte = grootteVan(naam);
    m_afgekaptBijLezen = 0;
    if (lengte < HeaderLengte || (lengte - HeaderLengte) % m_slotlengte != 0) {
        ClsLog::Instantie().Corrupt(alias() + u": "_s + naam + u" eindigt niet op een hele record ("_s + getal(lengte)
                                    + u" bytes, recordlengte "_s + getal(m_slotlengte) + u")"_s);
        // The slot cut short is left out (the count stops before it) and said; the save's
        // fold-in writes the file without it.
        m_afgekaptBijLezen = uint32_t(lengte < HeaderLengte ? lengte : (lengte - HeaderLengte) % m_slotlengte);
        if (m_afgekaptBijLezen == 0)
            m_afgekaptBijLezen = 1;
    }
    m_afgekaptWacht = m_afgekaptBijLezen > 0;
    zetTabelattributen(naam, AttribuutAlleenLezen);
    m_schrijvingen.geladen(Bestandsdiensten().gewijzigd(naam));
    ClsLog::Instantie().Debug(naam + u" alias '"_s + alias() + u"': initialized"_s);
}

void ClsDatarecordbestand::vervangInhoud(const QByteArray& beeld)
{
    if (schrijfwachtHoudtTegen())
        ClsTabelFout::gooi(alias() + u": wijzigingen niet bewaard, de tabellen zijn beperkt"_s, ClsTabelFout::GeenBestandsfout);
    if (beeld.size() < qsizetype(HeaderLengte) || (uint64_t(beeld.size()) - HeaderLengte) % m_slotlengte != 0)
        ClsTabelFout::gooi(u"Onjuiste inhoud voor "_s + alias(), ClsTabelFout::GeenBestandsfout);
    MutexGrendel grendel(slot());
    // A side file of changes written over the new file would bring back bytes of the old one.
    voegZijbestandIn();
    if (const ClsBewaarreeks* reeks = ClsBewaarreeks::actief();
        reeks && reeks->heeftBestand(plekkenbestandVoor(bestandsnaam())))
        ClsTabelFout::gooi(alias() + u": niet vervangen, een zijbestand van dezelfde bewerking wacht nog"_s,
                           ClsTabelFout::GeenBestandsfout);
    vergeetSchrijvingen();
    bewaarVeilig(beeld, AttribuutAlleenLezenArchief);
}

void ClsDatarecordbestand::herlees()
{
    MutexGrendel grendel(slot());
    {
        std::lock_guard stroom(m_stroomMutex);
        sluitStroom();
    }
    vergeetSchrijvingen();
    // A new file: what the open found of the old one no longer holds.
    m_gelezenStatus.clear();
    m_afgekaptWacht = false;
    m_aantal.store(berekenAantalRecords());
    zetDirty(true);
}

// ---- Counting.

void ClsDatarecordbestand::telRecords()
{
    MutexGrendel grendel(slot());
    m_aantal.store(berekenAantalRecords());
}

uint32_t ClsDatarecordbestand::berekenAantalRecords()
{
    LeesGrendel grendel(slot());
    std::lock_guard stroom(m_stroomMutex);
    if (onderhoudHoudtTegen())
        return 0;
    const QString naam = bestandsnaam();
    // A check that fails is no "absent": the table would count no records.
    if (!isAanwezig(naam))
        return 0;
    int64_t lengte = 0;
    try {
        openStroom(Lezen);
        if (m_heeftKopie) {
            lengte = int64_t(kopieLengte());
        } else {
            // A size that cannot be read is no empty table: an append would write at slot 0.
            lengte = int64_t(grootteVan(naam));
        }
    } catch (const ClsTabelFout& fout) {
        geefDoor(fout);
    }
    if (lengte < int64_t(HeaderLengte))
        return 0;
    const int64_t aantalSlots = (lengte - int64_t(HeaderLengte)) / m_slotlengte;
    return uint32_t(std::min<int64_t>(aantalSlots, std::numeric_limits<uint32_t>::max()));
}

bool ClsDatarecordbestand::controleerBestandsgrootte()
{
    // While a maintenance job holds the tables, sizes read 0 on this thread: no verdict.
    if (onderhoudHoudtTegen())
        return true;
    LeesGrendel grendel(slot());
    const uint64_t lengte = bestandsgrootte();
    const uint32_t n = aantal();
    const uint64_t verwacht = HeaderLengte + uint64_t(n) * m_slotlengte;
    if (lengte == verwacht)
        return true;
    ClsLog::Instantie().Fout(alias() + u": bestandsgrootte niet correct: "_s + getal(lengte) + u" ipv "_s + getal(verwacht)
                             + u". Records: "_s + getal(n) + u". Recordlengte: "_s + getal(m_slotlengte));
    return false;
}

// ---- Records.

int32_t ClsDatarecordbestand::leesRecordBytes(void* record, uint32_t n)
{
    LeesGrendel grendel(slot());
    // In memory mode, once the copy is made, a read only copies from it: under the shared
    // lock nothing changes it (changes hold the lock exclusively), so readers on several
    // threads need not take turns on the stream.
    // The same in direct mode once the block read ahead holds the whole file: every write
    // reopens the stream and drops the block, holding the lock exclusively.
    // And while reading loose, in direct mode: under the shared lock nobody closes the read
    // handle once it is open, and each read names its own position.
    // In memory mode a slot the copy does not hold is read from the file as above: the read
    // stream stays open under the copy, and nothing writes the file while it lives.
    std::unique_lock stroom(m_stroomMutex, std::defer_lock);
    const bool metKopie = modus() == 0 && std::atomic_ref(m_heeftKopie).load(std::memory_order_acquire);
    const bool zonderStroom = metKopie || (modus() != 0 && std::atomic_ref(m_heelBlok).load(std::memory_order_acquire));
    int losHandle = -1;
    uint64_t losStroom = 0;
    if (!zonderStroom && modus() != 0 && m_losLezen.load(std::memory_order_relaxed) > 0) {
        losHandle = m_leeshandle.load(std::memory_order_acquire);
        losStroom = m_stroomnummer.load(std::memory_order_relaxed);
        if (losHandle < 0) {
            const std::lock_guard eerst(m_stroomMutex);
            try {
                openStroom(Lezen);
            } catch (const ClsTabelFout& fout) {
                geefDoor(fout);
            }
            losHandle = m_handle;
            losStroom = m_stroomnummer.load(std::memory_order_relaxed);
        }
    } else if (!zonderStroom) {
        stroom.lock();
        try {
            openStroom(Lezen);
        } catch (const ClsTabelFout& fout) {
            geefDoor(fout);
        }
    }
    const uint32_t telling = aantal();
    if (n >= telling) {
        ClsLog::Instantie().Fout(u"Recordnummer te hoog bij lezen uit "_s + alias() + u" (schrijf record "_s + getal(n)
                                 + u", aantal "_s + getal(telling) + u")"_s);
        return RecordnummerTeHoog;
    }
    QVarLengthArray<char, 512> slotBytes(m_slotlengte);
    const uint64_t positie = slotPositie(n);
    int64_t gelezen = 0;
    if (metKopie) {
        if (const std::optional<int64_t> n = uitKopie(positie, slotBytes.data())) {
            gelezen = *n;
        } else if (std::atomic_ref(m_heelBlok).load(std::memory_order_acquire)) {
            gelezen = uitBlok(positie, slotBytes.data()).value_or(0);
        } else {
            const std::lock_guard inStroom(m_stroomMutex);
            gelezen = leesVooruit(positie, slotBytes.data());
        }
    } else if (zonderStroom) {
        gelezen = uitBlok(positie, slotBytes.data()).value_or(0);
    } else if (losHandle >= 0) {
        gelezen = leesLos(losHandle, losStroom, positie, slotBytes.data());
    } else {
        gelezen = leesVooruit(positie, slotBytes.data());
    }
    if (gelezen < 4) {
        ClsLog::Instantie().Corrupt(u"Kan recordinformatie niet lezen uit "_s + alias());
        return RecordOnleesbaar;
    }
    if (gelezen < int64_t(m_slotlengte)) {
        ClsLog::Instantie().Corrupt(u"Kan record niet lezen uit "_s + alias());
        return RecordOnleesbaar;
    }
    std::memcpy(record, slotBytes.constData() + 4, m_slotlengte - 4);
    // A slot whose status word the open found damaged, or whose record its store left out,
    // reads as the open decided until the save writes that word.
    if (!m_gelezenStatus.empty()) {
        if (const auto it = m_gelezenStatus.find(n); it != m_gelezenStatus.end())
            return it->second ? RecordLevend : RecordVerwijderd;
    }
    return leesWoord(slotBytes.constData()) == 0 ? RecordLevend : RecordVerwijderd;
}

bool ClsDatarecordbestand::schrijfRecordBytes(const void* record, uint32_t n, bool markeerDirty)
{
    MutexGrendel grendel(slot());
    if (schrijfwachtHoudtTegen())
        return false;
    const uint32_t telling = aantal();
    if (n >= telling) {
        ClsLog::Instantie().Fout(u"Recordnummer te hoog bij schrijven naar "_s + alias() + u" (schrijf record "_s
                                 + getal(n) + u", aantal "_s + getal(telling) + u")"_s);
        return false;
    }
    try {
        openStroom(Schrijven);
    } catch (const ClsTabelFout& fout) {
        geefDoor(fout);
    }
    beginSchrijving();
    std::optional<ClsTabelFout> fout;
    try {
        if (Nskestrum::DebugLogging)
            ClsLog::Instantie().Debug(alias() + u": write #"_s + getal(n));
        const QVarLengthArray<char, 512> slotBytes = levendSlot(record);
        schrijfOp(slotPositie(n), slotBytes.constData(), m_slotlengte, u"Kan recordinformatie niet schrijven naar "_s + alias(),
                  u"Kan record niet schrijven naar  "_s + alias());
        // Written live: a status the open chose for the slot follows.
        if (const auto it = m_gelezenStatus.find(n); it != m_gelezenStatus.end())
            it->second = true;
    } catch (const ClsTabelFout& f) {
        fout = f;
    }
    beeindigSchrijven(markeerDirty, fout);
    return true;
}

bool ClsDatarecordbestand::voegRecordBytesToe(const void* record, bool markeerDirty)
{
    MutexGrendel grendel(slot());
    if (schrijfwachtHoudtTegen())
        return false;
    try {
        openStroom(Schrijven);
    } catch (const ClsTabelFout& fout) {
        geefDoor(fout);
    }
    beginSchrijving();
    std::optional<ClsTabelFout> fout;
    try {
        if (Nskestrum::DebugLogging)
            ClsLog::Instantie().Debug(alias() + u": voegNieuwRecordToeAanHetEindeVanHetDatabestand"_s);
        // At the slot after the last whole one, not at the end of the file: a torn slot left
        // by an earlier failure is overwritten instead of shifting every later record.
        const uint32_t telling = aantal();
        if (telling == std::numeric_limits<uint32_t>::max())
            ClsTabelFout::gooi(u"Kan record niet toevoegen aan "_s + alias(), ClsTabelFout::GeenBestandsfout);
        const QVarLengthArray<char, 512> slotBytes = levendSlot(record);
        const uint64_t positie = slotPositie(telling);
        if (m_heeftKopie && kopieLengte() > positie) {
            kapKopieAf(positie);
            m_kopieIngekort = m_kopieIngekort || positie < m_kopieLengte;
        }
        schrijfOp(positie, slotBytes.constData(), m_slotlengte, u"Kan recordinformatie niet toevoegen aan "_s + alias(),
                  u"Kan record niet toevoegen aan "_s + alias());
        m_aantal.store(telling + 1);
    } catch (const ClsTabelFout& f) {
        fout = f;
    }
    beeindigSchrijven(markeerDirty, fout);
    return true;
}

bool ClsDatarecordbestand::verwijderRecord(uint32_t n, bool markeerDirty)
{
    MutexGrendel grendel(slot());
    if (schrijfwachtHoudtTegen())
        return false;
    const uint32_t telling = aantal();
    if (n >= telling) {
        // A status word past the end would grow the file with garbage.
        ClsLog::Instantie().Fout(u"Recordnummer te hoog bij verwijderen uit "_s + alias() + u" (verwijder record "_s
                                 + getal(n) + u", aantal "_s + getal(telling) + u")"_s);
        return false;
    }
    const QString inAlias = u" in "_s + alias();
    try {
        openStroom(Schrijven);
    } catch (const ClsTabelFout& fout) {
        geefDoor(fout);
    }
    beginSchrijving();
    std::optional<ClsTabelFout> fout;
    try {
        if (Nskestrum::DebugLogging)
            ClsLog::Instantie().Debug(alias() + u": delete #"_s + getal(n));
        char status[4];
        schrijfWoord(status, 1);
        const QString nietVerwijderd = u"Kan record niet verwijderen in "_s + alias();
        schrijfOp(slotPositie(n), status, 4, nietVerwijderd, nietVerwijderd);
        if (const auto it = m_gelezenStatus.find(n); it != m_gelezenStatus.end())
            it->second = false;
        openStroom(Lezen);
        char header[HeaderLengte] = {};
        leesOp(0, header, HeaderLengte, u"Kan fileheader niet lezen in "_s + alias(), true);
        schrijfWoord(header + 16, leesWoord(header + 16) + 1);
        openStroom(Schrijven);
        const QString nietGeschreven = u"Kan fileheader niet schrijven in "_s + alias();
        schrijfOp(0, header, HeaderLengte, nietGeschreven, nietGeschreven, true);
    } catch (const ClsTabelFout& f) {
        fout = f.metContext(inAlias);
    }
    beeindigSchrijven(markeerDirty, fout, inAlias);
    return true;
}

QVarLengthArray<char, 512> ClsDatarecordbestand::levendSlot(const void* record) const
{
    QVarLengthArray<char, 512> slotBytes(m_slotlengte);
    schrijfWoord(slotBytes.data(), 0);
    std::memcpy(slotBytes.data() + 4, record, m_slotlengte - 4);
    return slotBytes;
}

void ClsDatarecordbestand::beginSchrijving()
{
    m_stukkenNu.clear();
    m_schrijvingBezig = !m_heeftKopie && m_handle >= 0;
    m_voorSchrijving = m_schrijvingBezig ? Bestandsdiensten().gewijzigd(bestandsnaam()) : std::nullopt;
}

void ClsDatarecordbestand::vergeetSchrijvingen()
{
    m_schrijvingen.vergeet();
    m_schrijvingBezig = false;
}

bool ClsDatarecordbestand::stukkenSinds(const QDateTime& sinds, const QDateTime& nu,
                                        std::vector<std::pair<uint64_t, uint64_t>>& stukken) const
{
    LeesGrendel grendel(slot());
    return m_schrijvingen.stukkenSinds(sinds, nu, stukken);
}

void ClsDatarecordbestand::beeindigSchrijven(bool markeerDirty, const std::optional<ClsTabelFout>& fout,
                                             const QString& achtervoegsel)
{
    if (m_schrijvingBezig) {
        m_schrijvingBezig = false;
        // A failed write leaves the file in a state nobody noted: the next save compares.
        const std::optional<QDateTime> na = fout ? std::nullopt : Bestandsdiensten().gewijzigd(bestandsnaam());
        // Record by record, one command's writes follow one another: taken together.
        m_schrijvingen.noteer(m_voorSchrijving, na, m_stukkenNu, true);
        m_stukkenNu.clear();
    }
    zetDirty(markeerDirty);
    try {
        openStroom(Lezen);
    } catch (const ClsTabelFout& f) {
        geefDoor(f, achtervoegsel);
    }
    if (fout)
        throw *fout;
}

std::optional<int64_t> ClsDatarecordbestand::uitBlok(uint64_t positie, char* doel) const
{
    if (positie < m_bufferBegin || positie >= m_bufferBegin + uint64_t(m_leesbuffer.size()))
        return std::nullopt;
    const int64_t beschikbaar = int64_t(m_bufferBegin + uint64_t(m_leesbuffer.size()) - positie);
    if (beschikbaar < int64_t(m_slotlengte) && !m_bufferTotEinde)
        return std::nullopt;
    const int64_t n = std::min<int64_t>(beschikbaar, m_slotlengte);
    std::memcpy(doel, m_leesbuffer.constData() + (positie - m_bufferBegin), size_t(n));
    return n;
}

int64_t ClsDatarecordbestand::leesVooruit(uint64_t positie, char* doel)
{
    // Neighbouring slots are often read one after another (passes over a whole table);
    // one read of a block serves them. The block and the pages go with the read stream,
    // and every write reopens that stream, so they never show bytes from before a write.
    if (const std::optional<int64_t> n = uitBlok(positie, doel))
        return *n;
    // Nothing lies past the whole file; the block is not read again (readers without the
    // stream mutex may be copying from it).
    if (m_heelBlok)
        return 0;
    if (const std::optional<int64_t> n = uitPaginas(m_sprongplaats, positie, doel)) {
        m_naLaatste = positie + uint64_t(*n);
        return *n;
    }
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // A read that goes on from the last one reads a block ahead. One that jumps (a
    // command's few relations, the partners' relations of thousands of names) takes a
    // page, kept with the pages of the jumps before it, so that a command reads about what
    // it touches; once the pages have cost a quarter of the file, after many jumps, the
    // whole file is read once and serves every read until the next write, as the copy of
    // memory mode does.
    const uint64_t blokeinde = m_bufferBegin + uint64_t(m_leesbuffer.size());
    const bool vervolg = positie == m_naLaatste || (!m_leesbuffer.isEmpty() && positie >= m_bufferBegin && positie <= blokeinde);
    if (!vervolg) {
        constexpr uint32_t SprongenVoorHeel = 256;
        constexpr int64_t GrootsteHeel = int64_t(512) << 20;
        ++m_sprongen;
        const std::optional<uint64_t> grootte
            = m_sprongen >= SprongenVoorHeel ? diensten.grootte(bestandsnaam()) : std::nullopt;
        if (grootte && *grootte <= uint64_t(GrootsteHeel) && m_sprongbytes >= *grootte / 4) {
            const int64_t lengte = int64_t(*grootte);
            m_leesbuffer.resize(qsizetype(lengte));
            const int64_t gelezen = diensten.zoekPositie(m_handle, 0) ? diensten.lees(m_handle, m_leesbuffer.data(), lengte) : -1;
            if (gelezen == lengte) {
                m_bufferBegin = 0;
                m_bufferTotEinde = true;
                std::vector<Pagina>().swap(m_sprongplaats.paginas);
                m_sprongplaats.volgende = 0;
                std::atomic_ref(m_heelBlok).store(true, std::memory_order_release);
                return uitBlok(positie, doel).value_or(0);
            }
            m_leesbuffer.clear();
            m_sprongen = 0;
            m_sprongbytes = 0;
        }
        const int64_t n = leesLosUit(m_sprongplaats, m_handle, positie, doel, Sprongpaginas);
        if (n > 0) {
            m_sprongbytes += uint64_t(m_sprongplaats.paginas[m_sprongplaats.volgende].bytes.size());
            m_naLaatste = positie + uint64_t(n);
        }
        return n;
    }
    constexpr int64_t Blok = 64 * 1024;
    const int64_t lengte = std::max<int64_t>(Blok, m_slotlengte);
    m_leesbuffer.resize(lengte);
    const int64_t gelezen = diensten.zoekPositie(m_handle, int64_t(positie)) ? diensten.lees(m_handle, m_leesbuffer.data(), lengte) : -1;
    if (gelezen < 0) {
        m_leesbuffer.clear();
        return -1;
    }
    m_leesbuffer.resize(gelezen);
    m_bufferBegin = positie;
    m_bufferTotEinde = gelezen < lengte;
    const int64_t n = std::min<int64_t>(gelezen, m_slotlengte);
    std::memcpy(doel, m_leesbuffer.constData(), size_t(n));
    m_naLaatste = positie + uint64_t(n);
    return n;
}

int64_t ClsDatarecordbestand::leesLos(int handle, uint64_t stroom, uint64_t positie, char* doel)
{
    // A place is taken for one read only, so that no thread's end leaves one taken; a thread
    // finds its own again by its number, and one whose place is busy takes the next.
    const size_t eigen = ClsTabelslot::draadnummer() % Losplaatsen;
    for (size_t i = 0; i < 2; ++i) {
        Losplaats& plaats = m_losplaatsen[(eigen + i) % Losplaatsen];
        bool vrij = false;
        if (plaats.bezet.load(std::memory_order_relaxed)
            || !plaats.bezet.compare_exchange_strong(vrij, true, std::memory_order_acquire))
            continue;
        if (plaats.stroom != stroom) {
            plaats.paginas.clear();
            plaats.volgende = 0;
            plaats.stroom = stroom;
        }
        const int64_t n = leesLosUit(plaats, handle, positie, doel, Lospaginas);
        plaats.bezet.store(false, std::memory_order_release);
        return n;
    }
    // Both taken: the slot alone.
    return Bestandsdiensten().leesBij(handle, positie, doel, m_slotlengte);
}

std::optional<int64_t> ClsDatarecordbestand::uitPaginas(const Losplaats& plaats, uint64_t positie, char* doel) const
{
    for (const Pagina& p : plaats.paginas) {
        const uint64_t einde = p.begin + uint64_t(p.bytes.size());
        if (positie < p.begin || positie >= einde)
            continue;
        const auto beschikbaar = int64_t(einde - positie);
        if (beschikbaar < int64_t(m_slotlengte) && !p.totEinde)
            continue;
        const int64_t n = std::min<int64_t>(beschikbaar, m_slotlengte);
        std::memcpy(doel, p.bytes.constData() + (positie - p.begin), size_t(n));
        return n;
    }
    return std::nullopt;
}

int64_t ClsDatarecordbestand::leesLosUit(Losplaats& plaats, int handle, uint64_t positie, char* doel, size_t paginas)
{
    // A page, not a block: the same slot and its neighbours are often read again soon, and
    // a larger block would be copied for one slot.
    constexpr int64_t Paginagrootte = 4 * 1024;
    if (const std::optional<int64_t> n = uitPaginas(plaats, positie, doel))
        return *n;
    if (plaats.paginas.size() < paginas) {
        plaats.paginas.emplace_back();
        plaats.volgende = plaats.paginas.size() - 1;
    } else {
        plaats.volgende = (plaats.volgende + 1) % paginas;
    }
    Pagina& p = plaats.paginas[plaats.volgende];
    const int64_t lengte = std::max<int64_t>(Paginagrootte, m_slotlengte);
    p.bytes.resize(qsizetype(lengte));
    const int64_t gelezen = Bestandsdiensten().leesBij(handle, positie, p.bytes.data(), lengte);
    if (gelezen < 0) {
        p.bytes.clear();
        return -1;
    }
    p.bytes.resize(qsizetype(gelezen));
    p.begin = positie;
    p.totEinde = gelezen < lengte;
    const int64_t n = std::min<int64_t>(gelezen, m_slotlengte);
    std::memcpy(doel, p.bytes.constData(), size_t(n));
    return n;
}

void ClsDatarecordbestand::vergeetLosseBlokken() noexcept
{
    // A thread that holds the lock shared may not take it exclusively (refused): the pages
    // then stay until the table is closed.
    try {
        MutexGrendel grendel(slot());
        if (m_losLezen.load() > 0)
            return;
        for (Losplaats& plaats : m_losplaatsen)
            std::vector<Pagina>().swap(plaats.paginas);
    } catch (...) {
    }
}

uint32_t ClsDatarecordbestand::aantalVerwijderingen()
{
    LeesGrendel grendel(slot());
    std::lock_guard stroom(m_stroomMutex);
    char header[HeaderLengte] = {};
    try {
        openStroom(Lezen);
        leesOp(0, header, HeaderLengte, u"Kan fileheader niet lezen in "_s + alias(), true);
    } catch (const ClsTabelFout&) {
        return 0;   // logged where it was raised
    }
    return leesWoord(header + 16);
}
