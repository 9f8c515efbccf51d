// The driver of the conversion of a tree of the previous format: the conversion log, the
// safety archive, the new tree, the copies of the unchanged tables, the table converters
// (ClsConversieNaar11Tabellen.cpp), the check of the new tree and the one rename that puts
// it in place, and the clean-up on every way out.

#include "database/ClsConversieNaar11.h"
#include "database/ClsContainerjournaal.h"

#include "database/ClsDatabase.h"
#include "database/NsContainerformaat.h"
#include "database/Stamboombestanden.h"
#include "database/Werkmapslot.h"
#include "dates/ClsDatum.h"
#include "dates/ClsTijd.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "platform/ClsZipArchief.h"
#include "platform/UniquePtrFileStream.h"
#include "store/ClsBestandbasis.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// A step that fails raises its reason; the driver puts it in its message.
class Stapfout : public std::runtime_error {
public:
    explicit Stapfout(const QString& reden) : std::runtime_error(reden.toStdString()), m_reden(reden) {}
    const QString& reden() const { return m_reden; }

private:
    QString m_reden;
};

[[noreturn]] void faal(const QString& reden)
{
    throw Stapfout(reden);
}

QString redenVan(const std::exception& fout)
{
    if (const auto* stap = dynamic_cast<const Stapfout*>(&fout))
        return stap->reden();
    if (const auto* tabel = dynamic_cast<const ClsTabelFout*>(&fout))
        return tabel->melding();
    return QString::fromUtf8(fout.what());
}

const QString Kopiesuffix = u" - voor conversie vs 11"_s;

// The 26 text tables, in the order in which they are copied.
constexpr std::array<const char16_t*, 26> Teksttabellen = {
    u"_aa", u"_an", u"_bp", u"_br", u"_cd", u"_ct", u"_fu", u"_gt", u"_hh", u"_ld", u"_mt", u"_mu", u"_nt",
    u"_ol", u"_op", u"_os", u"_oz", u"_pk", u"_pl", u"_rd", u"_rl", u"_st", u"_ti", u"_uz", u"_vn", u"_vv",
};

// The files copied unchanged after the converters, and the tables closed after them.
constexpr std::array<const char16_t*, 12> OngewijzigdeBestanden = {
    u"_at", u"_ci", u"_gr", u"_mm", u"_mv", u"_cii", u"_gri", u"_makp", u"_mmi", u"_mvi", u"_grkp", u"_sfkp",
};
constexpr std::array<const char16_t*, 17> TeSluiten = {
    u"_sp", u"_kp", u"_sh", u"_xhi", u"_sf", u"_sfkp", u"_ma", u"_makp", u"_gr",
    u"_grkp", u"_gri", u"_ci", u"_cii", u"_mm", u"_mmi", u"_mv", u"_mvi",
};

QByteArray utf16(const QString& tekst)
{
    QByteArray bytes;
    bytes.reserve(tekst.size() * 2);
    for (const QChar c : tekst) {
        const char16_t eenheid = c.unicode();
        bytes.append(char(eenheid & 0xFF));
        bytes.append(char(eenheid >> 8));
    }
    return bytes;
}

// Frees a tree's large record lists on a thread of their own, in the order they lie in
// memory, so that neither the check nor the rename waits for them.
std::future<void> geefRecordsVrijOpAchtergrond(ClsDatabase& db)
{
    return std::async(std::launch::async, [p = db.personen.neemRecordsOver(), f = db.feiten.neemRecordsOver(),
                                           m = db.materialen.neemRecordsOver()]() mutable {
        const auto vrij = [](auto& lijst) {
            std::sort(lijst.begin(), lijst.end(), [](const auto& a, const auto& b) { return std::less<>()(a.get(), b.get()); });
            lijst.clear();
        };
        vrij(p);
        vrij(f);
        vrij(m);
    });
}


} // namespace

// Whatever way Convert ends: both trees released, the pointer, the log and the properties
// back, and what a failed run made removed.
class ClsConversieNaar11::Afsluiter {
public:
    explicit Afsluiter(ClsConversieNaar11& conversie) : m_conversie(conversie) {}
    ~Afsluiter() { m_conversie.ruimOp(); }
    Afsluiter(const Afsluiter&) = delete;
    Afsluiter& operator=(const Afsluiter&) = delete;

private:
    ClsConversieNaar11& m_conversie;
};

ClsConversieNaar11::ClsConversieNaar11(ClsConversievoortgang& voortgang) : m_voortgang(voortgang) {}

ClsConversieNaar11::~ClsConversieNaar11()
{
    verwijderDatabases();
}

void ClsConversieNaar11::Log(const QString& tekst, bool metTijd)
{
    if (!FLog.isOpen())
        return;
    QByteArray bytes;
    if (metTijd && !tekst.isEmpty()) {
        ClsDatum vandaag;
        vandaag.Vandaag();
        ClsTijd nu;
        nu.Nu();
        bytes += utf16(vandaag.AlsTekst(Numeriek, false) + u' ' + nu.Tekst(2) + u"\r\n"_s);
    }
    bytes += utf16(tekst + u"\r\n"_s);
    // A line that cannot be written is lost alone; the conversion goes on.
    if (!FLog.schrijf(bytes))
        ClsLog::Instantie().Fout(u"Conversielog: regel niet geschreven: "_s + tekst);
}

void ClsConversieNaar11::stap(const QString& tekst, bool legeRegelNa)
{
    Log(QString(), true);
    const QString bijschrift = Vertaal(tekst);
    m_voortgang.toonStap(bijschrift);
    Log(bijschrift, true);
    if (legeRegelNa)
        Log(QString(), true);
}

void ClsConversieNaar11::verwijderDatabases()
{
    FNewDatabase.reset();
    FSourceDatabase.reset();
    Nskestrum::OpenDatabase = FSavedDatabase;
}

bool ClsConversieNaar11::Convert(const QString& stamboompad)
{
    FSavedDatabase = Nskestrum::OpenDatabase;
    m_stamboompad = stamboompad;
    m_gelukt = false;
    m_nieuwBegonnen = false;
    m_nieuwPad.clear();
    m_logWasOpen = ClsLog::Instantie().IsOpen();
    m_logBasis = ClsLog::Instantie().Bestandsnaam();
    if (m_logBasis.endsWith(u".log"_s))
        m_logBasis.chop(4);
    m_eigenschappen = Nseigenschappen::Eigenschappen;
    m_gereedMelding.clear();
    const Afsluiter afsluiter(*this);
    try {
        voerUit(stamboompad);
        m_gelukt = true;
        m_gereedMelding = Vertaal(u"De stamboom %1 is geconverteerd naar versie 11."_s).arg(stamboompad) + u"\r\n\r\n"_s
            + Vertaal(u"Het oorspronkelijke bestand is bewaard in de veiligheidskopie %1."_s).arg(m_archiefpad) + u"\r\n"_s
            + Vertaal(u"Het verslag van de conversie staat in %1."_s)
                  .arg(MapUitPad(stamboompad) + NormaliseerMapnaam(BestandsnaamUitPad(stamboompad)) + u" conversie.log"_s);
    } catch (const std::exception& fout) {
        FMessage = u"Kan het bestand %1 niet converteren naar versie 11 (%2)"_s.arg(stamboompad, redenVan(fout));
        Log(FMessage, true);
        ShowError(FMessage, 0);
    }
    return m_gelukt;
}

void ClsConversieNaar11::voerUit(const QString& pad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString T = MapUitPad(pad) + NormaliseerMapnaam(BestandsnaamUitPad(pad));

    // The conversion log.
    if (FLog.open(T + u" conversie.log"_s, QByteArray()) != ClsLogbestand::Opening::Geopend)
        faal(u"Kan het logbestand niet openen"_s);
    FMessage = u"Start conversie %1"_s.arg(pad);
    Log(FMessage, true);
    Log(QString(), true);
    m_totaal = 0;
    m_voortgang.zetTotaalMaximum(7);
    m_voortgang.zetTotaalPositie(0);

    // While the tables read as empty (read-only mode, a maintenance job), a conversion
    // would put an empty tree in the place of the old one.
    if (ClsBestandbasis::schrijfwachtHoudtTegen() || ClsBestandbasis::onderhoudHoudtTegen())
        faal(Vertaal(u"de stamboom is alleen te lezen; zet de alleen-lezen modus uit en open de stamboom opnieuw"_s));

    // Open huidige bestand: the old tree unpacked, never opened as a tree.
    stap(u"Open huidige bestand"_s);
    FSourceDatabase = std::make_unique<ClsDatabase>(pad, Directmodus);
    Nskestrum::OpenDatabase = FSourceDatabase.get();
    ClsDatabase& bron = *FSourceDatabase;
    // A working folder of this tree is another session's or holds what a session left:
    // nothing of it is touched, unless an earlier conversion left it.
    if (MapBestaat(bron.werkMap) && !ruimAchtergelatenMapOp(bron.werkMap, false))
        faal(Vertaal(u"de werkmap "_s) + bron.werkMap + Vertaal(u" bestaat al"_s));
    if (QString melding; !ClsContainerjournaal::VoltooiVoorLezen(pad, melding))
        faal(melding);
    // The lock, taken before anything is written there, keeps a conversion or an open of
    // the tree beside this one out; a folder another session holds is not touched, nor
    // removed when the conversion stops. The mark, on disk before anything is unpacked,
    // tells a later run (and the open of the converted tree, which has this folder's name)
    // that the folder holds only a copy of the old tree.
    int slotfout = 0;
    switch (MaakWerkmapEnNeemSlot(m_bronSlot, bron.werkMap, slotfout)) {
    case Werkmapslot::Genomen:
        break;
    case Werkmapslot::InGebruik:
        faal(Vertaal(u"de stamboom is in een andere Kestrum-sessie geopend"_s));
    case Werkmapslot::Schijffout:
        // A folder made here that holds nothing goes again; one held or filled by another
        // session stays.
        m_bronMapGemaakt = IsWerkmapAlleenSlot(bron.werkMap) && !ClsStamboomslot::IsGenomen(bron.werkMap);
        faal(u"Kan het bestand niet uitpakken"_s);
    }
    // Filled by another session between the look above and the take.
    if (!IsWerkmapAlleenSlot(bron.werkMap))
        faal(Vertaal(u"de werkmap "_s) + bron.werkMap + Vertaal(u" bestaat al"_s));
    m_bronMapGemaakt = true;
    const QString bronMarker = bron.werkMap + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam);
    if (!diensten.maakLeegBestand(bronMarker) || !diensten.flushMap(bron.werkMap))
        faal(Vertaal(u"de werkmap "_s) + bron.werkMap + Vertaal(u" kan niet worden gemarkeerd"_s));
    bool uitgepakt = false;
    try {
        uitgepakt = PakStamboomUit(&bron, pad, bron.naam, bron.werkMap + u'/');
    } catch (const std::exception& fout) {
        ClsLog::Instantie().Fout(pad + u": "_s + redenVan(fout));
    }
    if (!uitgepakt)
        faal(u"Kan het bestand niet uitpakken"_s);

    // Lees eigenschappen van stamboom.
    stap(u"Lees eigenschappen van stamboom"_s);
    std::array<uint8_t, 1956> kop{};
    {
        const int handle = diensten.open(pad, Openmodus::LezenDeelLezen);
        if (handle < 0)
            faal(u"Kan de eigenschappen van de stamboom niet lezen"_s);
        const int64_t gelezen = diensten.lees(handle, kop.data(), int64_t(kop.size()));
        diensten.sluit(handle);
        if (gelezen != int64_t(kop.size()))
            faal(u"Kan de eigenschappen van de stamboom niet lezen"_s);
    }

    // Maak veiligheidskopie: the tree file and its program log go into the archive under
    // the names of their copies. The old tree is only read from here on, so the archive is
    // written and read through beside the conversion; the rename waits for it.
    stap(u"Maak veiligheidskopie"_s);
    m_archiefpad = T + Kopiesuffix + u".ksx"_s;
    maakArchief(bron.stamboomMap + bron.naam, diensten.bestaat(bron.stamboomMap + bron.naam + u".log"_s));

    // Maak nieuw stamboombestand, beside the tree.
    stap(u"Maak nieuw stamboombestand"_s);
    kiesTijdelijkeNaam(T);
    m_nieuwBegonnen = true;
    {
        ClsDatabase maker(m_nieuwPad, Geheugenmodus);
        if (!maker.nieuweStamboom(QString()))
            faal(u"Fout tijdens initiëren nieuwe stamboom"_s);
    }
    FNewDatabase = std::make_unique<ClsDatabase>(m_nieuwPad, Geheugenmodus);
    Nskestrum::OpenDatabase = FNewDatabase.get();
    if (!FNewDatabase->openStamboom(false))
        faal(u"Fout tijdens initiëren bestaande stamboom"_s);
    ClsDatabase& nieuw = *FNewDatabase;
    // The new tree becomes durable once, when it is packed: its working folder is written
    // without flushes and, marked so, never taken up after a crash (the old tree is the one
    // that opens then).
    if (!nieuw.stelVastleggenUit())
        faal(Vertaal(u"de werkmap "_s) + nieuw.werkMap + Vertaal(u" kan niet worden gemarkeerd"_s));

    // Bewaar eigenschappen in nieuwe stamboom.
    stap(u"Bewaar eigenschappen in nieuwe stamboom"_s, false);
    Stamboomrecord& record = nieuw.stamboomrecord();
    record.gereserveerd = qFromLittleEndian<uint32_t>(kop.data() + 4);
    const uint32_t vlaggen = qFromLittleEndian<uint32_t>(kop.data() + 908);
    record.zetTestversie((vlaggen & 1u) != 0);
    record.zetRcVersie((vlaggen & 2u) != 0);
    record.aantalPersonen = qFromLittleEndian<uint32_t>(kop.data() + 1180);

    stap(u"Converteer bestanden"_s);
    stap(u"Kopieer bestanden"_s, false);
    WandelDoorMap(bron.werkMap, Bestandsattribuut::Normaal);
    WandelDoorMap(nieuw.werkMap, Bestandsattribuut::Normaal);
    KopieerBestand(bron.basisPad + u".ini"_s, nieuw.basisPad + u".ini"_s, false);
    Nseigenschappen::Load(nieuw.basisPad + u".ini"_s);
    for (size_t i = 0; i < Teksttabellen.size(); ++i) {
        const QString a = QString::fromUtf16(Teksttabellen[i]);
        kopieerOngewijzigd(*nieuw.tabelMetAchtervoegsel(a), a + u".ksf"_s);
        m_tellingen.teksten[i] = static_cast<ClsBestandMetTekstrecords*>(nieuw.tabelMetAchtervoegsel(a))->aantal();
    }

    m_voortgang.zetBestandPositie(0);
    converteerFeiten();
    converteerMaterialen();
    converteerPersonen();
    converteerGeboorten();
    converteerOverlijdens();
    converteerKoppelingen();
    converteerRelaties();

    if (!nieuw.zetBulkModus(Directmodus, true)) {
        const QString oorzaak = SchrijffoutOorzaak(nieuw.modusfout(), nieuw.werkMap);
        faal(Vertaal(u"de tabellen van de nieuwe stamboom konden niet worden bewaard"_s)
             + (oorzaak.isEmpty() ? QString() : u": "_s + oorzaak));
    }
    // The tables of these files are closed before their files are replaced, and stay closed.
    for (const char16_t* a : OngewijzigdeBestanden) {
        const QString achtervoegsel = QString::fromUtf16(a);
        nieuw.tabelMetAchtervoegsel(achtervoegsel)->sluit();
        KopieerBestand(bron.basisPad + achtervoegsel + u".ksf"_s, nieuw.basisPad + achtervoegsel + u".ksf"_s, false);
    }
    for (const char16_t* a : TeSluiten)
        nieuw.tabelMetAchtervoegsel(QString::fromUtf16(a))->sluit();

    // Afsluiten.
    stap(u"Afsluiten"_s, false);
    if (!AlleBestandenAanwezig(nieuw.werkMap, nieuw.naam))
        faal(u"Niet alle bestanden zijn geconverteerd."_s);
    // The pack writes the tree file without its flush, which runs beside the check and is
    // waited for before the rename. Meanwhile nothing else is written in the tree's folder:
    // the archive is complete first.
    wachtOpArchief();
    {
        const ClsVluchtigeMap zonderFlush(MapUitPad(m_nieuwPad));
        if (!nieuw.pakStamboomIn(m_nieuwPad))
            faal(u"Kan het stamboombestand niet onder een andere naam bewaren"_s);
    }
    m_vastlegging = std::async(std::launch::async, [pad = m_nieuwPad] {
        ClsBestandsdiensten& d = Bestandsdiensten();
        const int handle = d.open(pad, Openmodus::LezenDeelLezen, Linkregel::Weigeren);
        if (handle < 0)
            return false;
        const bool geflusht = d.flush(handle);
        return d.sluit(handle) && geflusht;
    });
    Log(QString(), true);
    // The new tree's records are not read again. Its folder stays until the tree file is
    // in place: the check reads the tables from it, and removing it now would wait on the
    // flush.
    m_vrijgaven.push_back(geefRecordsVrijOpAchtergrond(nieuw));
    controleerNieuweStamboom(m_nieuwPad);
    if (!m_vastlegging.get())
        faal(u"Kan het stamboombestand niet onder een andere naam bewaren"_s);
    // The new tree's object goes without its close, which would write into the tree file
    // just checked; its folder goes now that no flush is waited for, before the rename, so
    // that a crash after it leaves nothing of the conversion under the tree's name.
    const QString nieuweMap = nieuw.werkMap;
    nieuw.isGeopend = false;
    verwijderDatabases();
    verwijderMapMerkLaatst(nieuweMap);

    // The one step that changes the tree path: the checked new tree replaces the old file,
    // which the archive holds.
    if (!ClsVeiligBestand::hernoemInPlaats(m_nieuwPad, pad, true)) {
        if (diensten.bestaat(m_nieuwPad))
            faal(u"Kan het bestand niet hernoemen"_s);
        // Renamed, but the folder could not be flushed: the converted tree is in place.
        ClsLog::Instantie().Fout(pad + u": de map van de geconverteerde stamboom is niet vastgelegd"_s);
    }
    m_opPlaats = true;
    ClsLog::Instantie().Sluit();
    const QString nieuwLog = m_nieuwPad.chopped(5) + u".log"_s;
    ZetBestandAttribuut(nieuwLog, Bestandsattribuut::Normaal);
    VerwijderBestand(nieuwLog);
    const QString gereed = Vertaal(u"Gereed"_s);
    m_voortgang.toonStap(gereed);
    Log(gereed, true);
}

void ClsConversieNaar11::maakArchief(const QString& B, bool metLog)
{
    // Only the archive itself is written here, through the file services (which serve
    // threads); nothing else the conversion makes or reads is touched.
    // A size that cannot be read stops the conversion with its cause: the check of the copy
    // below would otherwise say the copy lacks the tree.
    const std::optional<uint64_t> omvang = Bestandsdiensten().grootte(m_stamboompad);
    if (!omvang)
        faal(Vertaal(u"de grootte van "_s) + m_stamboompad + Vertaal(u" is niet te lezen: "_s)
             + SchrijffoutOorzaak(Bestandsdiensten().laatsteFout(), MapVanSysteempad(m_stamboompad)));
    const uint64_t grootte = *omvang;
    // A conversion killed while it wrote the archive left its temporary file.
    ClsVeiligBestand::VerwijderResten(m_archiefpad);
    m_archiefcontrole = std::async(std::launch::async, [pad = m_archiefpad, boom = m_stamboompad, B, metLog, grootte]() -> QString {
        {
            ClsZipArchief archief;
            if (!archief.openSchrijven(pad) || !archief.voegBestandToe(boom, BestandsnaamUitPad(B + Kopiesuffix + u".kstf"_s)))
                return u"Kan geen kopie maken van "_s + B + u".kstf ("_s + archief.foutTekst() + u')';
            if (metLog && !archief.voegBestandToe(B + u".log"_s, BestandsnaamUitPad(B + Kopiesuffix + u".log"_s)))
                return u"Kan geen kopie maken van "_s + B + u".log ("_s + archief.foutTekst() + u')';
            if (!archief.sluit())
                return u"Kan de veiligheidskopie "_s + pad + u" niet maken ("_s + archief.foutTekst() + u')';
        }
        ClsZipArchief lezer;
        if (!lezer.openLezen(pad) || !lezer.leesAllesNa())
            return u"De veiligheidskopie "_s + pad + u" is niet leesbaar ("_s + lezer.foutTekst() + u')';
        for (int64_t i = 0; i < lezer.aantal(); ++i)
            if (lezer.naam(i).endsWith(u".kstf"_s) && lezer.grootte(i) == grootte)
                return {};
        return u"De veiligheidskopie "_s + pad + u" bevat de stamboom niet"_s;
    });
}

void ClsConversieNaar11::wachtOpArchief()
{
    if (!m_archiefcontrole.valid())
        return;
    if (const QString reden = m_archiefcontrole.get(); !reden.isEmpty())
        faal(reden);
}

QString ClsConversieNaar11::leesStamboombestandNa(const QString& pad, const QString& map, const QString& naam, uint32_t personen,
                              const std::vector<StamboomBestandRecord>& componenten)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString beschadigd = Vertaal(u"de geconverteerde stamboom is beschadigd"_s);
    const auto fout = [&](const QString& wat) {
        ClsLog::Instantie().Corrupt(pad + u": "_s + wat);
        return beschadigd;
    };
    UniquePtrFileStream boom(diensten, diensten.open(pad, Openmodus::LezenDeelLezen, Linkregel::Weigeren));
    const std::optional<uint64_t> omvang = boom.isGeldig() ? diensten.grootte(pad) : std::nullopt;
    if (!omvang)
        return fout(u"niet te lezen"_s);
    std::array<uint8_t, Stamboomrecord::Grootte> kop{};
    if (diensten.lees(boom.get(), kop.data(), int64_t(kop.size())) != int64_t(kop.size()))
        return fout(u"stamboomrecord afgebroken"_s);
    const Stamboomrecord record = Stamboomrecord::uitBytes(kop);
    if (record.versiestempel != NsContainerformaat::HuidigVersiestempel || record.aantalPersonen != personen)
        return fout(u"stamboomrecord hoort niet bij de conversie"_s);
    QSet<QString> verwacht;
    for (const StamboomBestandRecord& c : componenten)
        verwacht.insert(BestandsnaamUitPad(c.Naam));
    QSet<QString> gezien;
    uint64_t positie = kop.size();
    std::vector<char> a(size_t(NsContainerformaat::Kopieerblok));
    std::vector<char> b(size_t(NsContainerformaat::Kopieerblok));
    const auto woord = [&](uint32_t& w) {
        uint8_t bytes[4];
        if (diensten.lees(boom.get(), bytes, 4) != 4)
            return false;
        w = qFromLittleEndian<uint32_t>(bytes);
        positie += 4;
        return true;
    };
    while (positie < *omvang) {
        uint32_t n = 0;
        if (!woord(n) || n > NsContainerformaat::MaximaleNaamlengte || positie + uint64_t(n) * 2 > *omvang)
            return fout(u"naamlengte op "_s + QString::number(positie));
        std::vector<char16_t> eenheden(n);
        if (n > 0 && diensten.lees(boom.get(), eenheden.data(), int64_t(n) * 2) != int64_t(n) * 2)
            return fout(u"naam afgebroken op "_s + QString::number(positie));
        positie += uint64_t(n) * 2;
        for (char16_t& e : eenheden)
            e = qFromLittleEndian(e);
        const QString opgeslagen(reinterpret_cast<const QChar*>(eenheden.data()), n);
        uint32_t lengte = 0;
        if (opgeslagen == QStringView(NsContainerformaat::Ruimtenaam)) {
            if (!woord(lengte) || positie + lengte > *omvang || !diensten.zoekPositie(boom.get(), int64_t(positie + lengte)))
                return fout(u"vrije ruimte op "_s + QString::number(positie));
            positie += lengte;
            continue;
        }
        const QString bestand = NsContainerformaat::HersteldeNaam(opgeslagen, naam);
        if (!NsContainerformaat::IsGewoneBestandsnaam(bestand) || !verwacht.contains(bestand) || gezien.contains(bestand)
            || !woord(lengte) || positie + lengte > *omvang)
            return fout(u"onverwacht item "_s + bestand);
        gezien.insert(bestand);
        const QString bron = map + u'/' + bestand;
        UniquePtrFileStream origineel(diensten, diensten.open(bron, Openmodus::LezenDeelLezen, Linkregel::Weigeren));
        if (!origineel.isGeldig() || diensten.grootte(bron) != std::optional<uint64_t>(lengte))
            return fout(bestand + u" heeft niet de lengte van "_s + bron);
        for (uint64_t gedaan = 0; gedaan < lengte;) {
            const int64_t deel = int64_t(std::min<uint64_t>(lengte - gedaan, a.size()));
            if (diensten.lees(boom.get(), a.data(), deel) != deel || diensten.lees(origineel.get(), b.data(), deel) != deel
                || std::memcmp(a.data(), b.data(), size_t(deel)) != 0)
                return fout(bestand + u" verschilt van "_s + bron);
            gedaan += uint64_t(deel);
        }
        positie += lengte;
    }
    if (gezien.size() != verwacht.size())
        return fout(u"niet alle bestanden zijn ingepakt"_s);
    return {};
}

void ClsConversieNaar11::controleerNieuweStamboom(const QString& pad)
{
    // The tree file is read back from the disk on a thread while the tables load from the
    // files it was packed from: together they prove that the tree file holds tables that
    // load with the counts the converters wrote, without unpacking it again.
    ClsDatabase& nieuw = *FNewDatabase;
    std::future<QString> nalezing = std::async(std::launch::async,
        [pad, map = nieuw.werkMap, naam = nieuw.naam, personen = m_tellingen.personen,
         componenten = StamboomBestandenLijst(&nieuw, nieuw.werkMap + u'/', nieuw.naam)] {
            return leesStamboombestandNa(pad, map, naam, personen, componenten);
        });
    auto controle = std::make_unique<ClsDatabase>(pad, Geheugenmodus);
    Nskestrum::OpenDatabase = controle.get();
    QString fout;
    const bool geladen = controle->leesTabellenUitWerkmap(fout);
    QString verschil;
    if (geladen) {
        const auto vergelijk = [&verschil](const QString& wat, uint32_t geschreven, uint32_t gelezen) {
            if (geschreven != gelezen && verschil.isEmpty())
                verschil = wat + u": "_s + QString::number(gelezen) + u" in plaats van "_s + QString::number(geschreven);
        };
        ClsDatabase& c = *controle;
        vergelijk(Vertaal(u"Persoon"_s), m_tellingen.personen, c.personen.aantal());
        vergelijk(Vertaal(u"Relaties"_s), m_tellingen.relaties, c.relatieIndex.aantal());
        vergelijk(Vertaal(u"Koppelingen"_s), m_tellingen.koppelingen, c.koppelingen.aantal());
        vergelijk(Vertaal(u"Feit"_s), m_tellingen.feiten, c.feiten.aantal());
        vergelijk(Vertaal(u"Materiaal"_s), m_tellingen.materialen, c.materialen.aantal());
        for (size_t i = 0; i < Teksttabellen.size(); ++i) {
            const QString a = QString::fromUtf16(Teksttabellen[i]);
            vergelijk(a, m_tellingen.teksten[i], static_cast<ClsBestandMetTekstrecords*>(c.tabelMetAchtervoegsel(a))->aantal());
        }
    }
    m_vrijgaven.push_back(geefRecordsVrijOpAchtergrond(*controle));
    controle.reset();
    Nskestrum::OpenDatabase = FNewDatabase.get();
    const QString nagelezen = nalezing.get();
    if (!nagelezen.isEmpty())
        faal(nagelezen);
    if (!geladen) {
        ClsLog::Instantie().Fout(pad + u": "_s + fout);
        faal(Vertaal(u"de geconverteerde stamboom kan niet worden geopend"_s));
    }
    if (!verschil.isEmpty())
        faal(Vertaal(u"de geconverteerde stamboom is niet compleet"_s) + u" ("_s + verschil + u')');
}

void ClsConversieNaar11::kopieerOngewijzigd(ClsBestandbasis& tabel, const QString& achtervoegsel)
{
    tabel.sluit();
    const QString bron = FSourceDatabase->basisPad + achtervoegsel;
    const QString doel = Nskestrum::OpenDatabase->basisPad + achtervoegsel;
    if (!Bestandsdiensten().bestaat(bron) || !KopieerBestand(bron, doel, false))
        faal(u"Bestand "_s + bron + u" niet gekopieerd"_s);
    tabel.open(tabel.bestandsnaam());
}

bool ClsConversieNaar11::isAchtergelatenTijdelijkeStamboom(const QString& boom)
{
    // Only the conversion (and an import's new tree) marks a folder so, from the moment the
    // new tree is opened until its folder goes, the mark last; any session that opens the
    // file removes the mark. So a marked folder that nobody uses says that the tree file
    // holds nothing but what the conversion wrote.
    const QString map = WerkmapVanStamboom(boom);
    return MapBestaat(map) && Bestandsdiensten().bestaat(map + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam))
        && !IsMapInGebruik(map);
}

void ClsConversieNaar11::kiesTijdelijkeNaam(const QString& T)
{
    constexpr int MeesteNamen = 100;
    for (int k = 1; k <= MeesteNamen; ++k) {
        const QString basis = T + u" - conversie vs11"_s + (k == 1 ? QString() : u" ("_s + QString::number(k) + u')');
        const QString boom = basis + u".kstf"_s;
        const QString map = WerkmapVanStamboom(boom);
        // A tree file that may hold a user's edits (opened by hand after a crash) stays, with
        // what belongs to it; the conversion takes the next name.
        if (Bestandsdiensten().bestaat(boom) && !isAchtergelatenTijdelijkeStamboom(boom)) {
            const QString regel = u"Bestand "_s + boom + u" is niet van een afgebroken conversie en blijft staan"_s;
            ClsLog::Instantie().Waarschuwing(regel);
            Log(regel, true);
            continue;
        }
        m_nieuwPad = boom;
        if (MapBestaat(map) && !ruimAchtergelatenMapOp(map, true)) {
            const QString regel = u"Werkmap "_s + map + u" is niet van een afgebroken conversie en blijft staan"_s;
            ClsLog::Instantie().Waarschuwing(regel);
            Log(regel, true);
            m_nieuwPad.clear();
            continue;
        }
        for (const QString& rest : {boom, boom + u"_tmp"_s, basis + u".log"_s}) {
            if (!Bestandsdiensten().bestaat(rest))
                continue;
            Log(u"Achtergelaten bestand "_s + rest + u" wordt verwijderd"_s, true);
            if (!ZetBestandAttribuut(rest, Bestandsattribuut::Normaal) || !VerwijderBestand(rest)) {
                m_nieuwPad.clear();
                faal(u"Kan het bestand "_s + rest + u" niet verwijderen"_s);
            }
        }
        return;
    }
    faal(u"Geen vrije naam voor de nieuwe stamboom naast "_s + m_stamboompad);
}

bool ClsConversieNaar11::ruimAchtergelatenMapOp(const QString& map, bool vanNieuweStamboom)
{
    if (IsMapInGebruik(map))
        return false;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // Marked: written by a conversion (or its new tree before the pack), no edits in it.
    // Empty: a crash right after it was made. The new tree's folder under a temporary name
    // is also the conversion's when its tree file is not there (the crash came while it
    // was being made, or a session that had the file open left it without the file).
    const auto vanConversie = [&] {
        bool leeg = true;
        // The lock holds nothing.
        for (const ClsMapItem& item : diensten.zoekInMap(map, u"*"_s))
            leeg = leeg && (item.naam == u"."_s || item.naam == u".."_s || item.naam == QString::fromUtf16(Slotbestandsnaam));
        const bool gemarkeerd = diensten.bestaat(map + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam));
        return leeg || gemarkeerd || (vanNieuweStamboom && !diensten.bestaat(m_nieuwPad));
    };
    // A folder that is not the conversion's is left as it is, without a lock in it. One that
    // is goes under its lock, looked at again once that is held: a session that opens the
    // tree meanwhile keeps it.
    if (!vanConversie())
        return false;
    ClsStamboomslot slot;
    if (!slot.neem(map))
        return !MapBestaat(map);
    if (!vanConversie())
        return false;
    const QString regel = u"Werkmap "_s + map + u" van een afgebroken conversie wordt verwijderd"_s;
    ClsLog::Instantie().Schrijf(regel);
    Log(regel, true);
    VerwijderWerkmapSlotLaatst(map);
    return !MapBestaat(map);
}

void ClsConversieNaar11::verwijderMapMerkLaatst(const QString& map)
{
    if (!MapBestaat(map))
        return;
    // Under its lock, whose file goes after the mark: a session that opened the tree
    // meanwhile keeps the folder, and one that opens it now is refused. The mark goes last
    // of the rest: until then the tree file beside the folder stays provably the
    // conversion's.
    ClsStamboomslot slot;
    if (!slot.neem(map))
        return;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString merk = QString::fromUtf16(Onvoltooidbestandsnaam);
    const QString slotnaam = QString::fromUtf16(Slotbestandsnaam);
    WandelDoorMap(map, Bestandsattribuut::Normaal);
    for (const ClsMapItem& item : diensten.zoekInMap(map, u"*"_s)) {
        if (item.naam != u"."_s && item.naam != u".."_s && item.naam != merk && item.naam != slotnaam && !item.isMap)
            diensten.verwijderBestand(map + u'/' + item.naam);
    }
    for (const ClsMapItem& item : diensten.zoekInMap(map, u"*"_s)) {
        if (item.isMap && !item.isSymbolischeLink && item.naam != u"."_s && item.naam != u".."_s)
            VerwijderBestandenUitMap(map + u'/' + item.naam, false, {});
    }
    if (diensten.bestaat(map + u'/' + merk))
        diensten.verwijderBestand(map + u'/' + merk);
    VerwijderBestandenUitMap(map, false, {});
}

void ClsConversieNaar11::ruimOp()
{
    if (m_archiefcontrole.valid())
        m_archiefcontrole.wait();
    if (m_vastlegging.valid())
        m_vastlegging.wait();
    ClsLog& log = ClsLog::Instantie();
    const QString T = m_stamboompad.isEmpty() ? QString() : MapUitPad(m_stamboompad) + NormaliseerMapnaam(BestandsnaamUitPad(m_stamboompad));
    if (!m_gelukt && !m_opPlaats && m_nieuwBegonnen && !m_nieuwPad.isEmpty()) {
        // The new tree, what its pack left and its program log go, before the folder whose
        // mark says that they are the conversion's (a crash in between leaves the files
        // marked as such); the old file was never touched.
        const QString nieuwLog = m_nieuwPad.chopped(5) + u".log"_s;
        if (log.IsOpen() && log.Bestandsnaam() == nieuwLog)
            log.Sluit();
        for (const QString& pad : {m_nieuwPad, m_nieuwPad + u"_tmp"_s, nieuwLog}) {
            if (Bestandsdiensten().bestaat(pad)) {
                ZetBestandAttribuut(pad, Bestandsattribuut::Normaal);
                VerwijderBestand(pad);
            }
        }
        verwijderDatabases();
        if (const QString nieuweMap = WerkmapVanStamboom(m_nieuwPad); !IsMapInGebruik(nieuweMap))
            verwijderMapMerkLaatst(nieuweMap);
    }
    verwijderDatabases();
    // The lock goes after the folder, its own file last: a session that opens the tree
    // meanwhile is refused, and never loses its files to this removal.
    if (m_bronMapGemaakt) {
        const QString bronMap = WerkmapVanStamboom(m_stamboompad);
        if (MapBestaat(bronMap)) {
            VerwijderWerkmapSlotLaatst(bronMap);
        }
        m_bronMapGemaakt = false;
    }
    m_bronSlot.geefVrij();
    Nseigenschappen::Eigenschappen = m_eigenschappen;
    if (m_logWasOpen && log.Bestandsnaam() != m_logBasis + u".log"_s) {
        log.Sluit();
        log.Open(m_logBasis);
    } else if (!m_logWasOpen && log.IsOpen() && log.Bestandsnaam().startsWith(T + u" - conversie vs11"_s)) {
        log.Sluit();
    }
    FLog.sluit();
    for (std::future<void>& vrijgave : m_vrijgaven)
        vrijgave.wait();
    m_vrijgaven.clear();
}
