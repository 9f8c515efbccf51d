// Opening a family tree: the version check of the tree file, the session lock, a working
// folder left by an unclean exit, unpacking and the reading of every table.

#include "database/ClsBewerkingsblok.h"
#include "database/ClsContainerFout.h"
#include "database/ClsDatabase.h"
#include "database/ClsContainerjournaal.h"
#include "database/NsContainerformaat.h"
#include "database/ClsOpdrachtherstel.h"
#include "database/Stamboombestanden.h"
#include "database/Werkmapslot.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "platform/NsReeksvastlegging.h"
#include "settings/Lijstindelingen.h"
#include "settings/Nseigenschappen.h"
#include "store/ClsFeitVergelijkRecord.h"
#include "store/ClsIndexjournaal.h"
#include "store/ClsTabelFout.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Systeeminformatie.h"
#include "util/Vertaal.h"

#include <QDateTime>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace {

QString T(const QString& tekst)
{
    return Vertaal(tekst);
}

const QString SlotMelding = u"Het bestand kan niet exclusief geopend worden. Start daarom geen tweede Kestrum-sessie"_s;

QString meldingA()
{
    return u"Dit bestand is gemaakt door een nieuwere versie van Kestrum. Download de nieuwste versie van Kestrum van "_s
        + MakerWebsite;
}

QString meldingB()
{
    return u"Dit bestand wordt niet herkend als een Kestrum-bestand. Zet een recente veiligheidskopie terug."_s;
}

QString meldingC()
{
    return u"Dit bestand is gemaakt in een eerdere versie en kan niet automatisch worden geconverteerd. Gebruik "
           u"GEDCOM-import of converteer de stamboom via versie 10.1 (te vinden op "_s
        + MakerWebsite + u')';
}

QString meldingG()
{
    return T(u"De stamboom kan niet worden geopend. Dit kan één van de volgende oorzaken hebben:"_s) + u"\r\n\r\n"_s
        + T(u"1. Het stamboombestand is beschadigd, of"_s) + u"\r\n"_s
        + T(u"2. Er is te weinig vrije ruimte op de schijf beschikbaar, of"_s) + u"\r\n"_s
        + T(u"3. Er mag niet naar de schijf geschreven worden."_s) + u"\r\n"_s
        + T(u"4. De padnaam van één of meer uitgepakte bestanden is te lang."_s);
}

// The first and second line of question D for one build-mark bit.
std::pair<QString, QString> regelsD(uint32_t bit)
{
    switch (bit) {
    case VersieControleVlag::GeenTestbestand:
        return {u"is niet gemarkeerd als testbestand."_s,
                u"Als u dit bestand in de testversie opent kan dit tot gegevensverlies leiden."_s};
    case VersieControleVlag::GeenRCBestand:
        return {u"is niet gemarkeerd als RC-bestand."_s,
                u"Als u dit bestand in de RC-versie opent kan dit tot gegevensverlies leiden."_s};
    default:
        return {u"is gemarkeerd als testbestand."_s, u"Mogelijk is er sprake van gegevensverlies."_s};
    }
}

uint32_t woordOp(const uint8_t* bytes, size_t positie)
{
    return qFromLittleEndian<uint32_t>(bytes + positie);
}

} // namespace

VersieKenmerk ClsDatabase::leesStamboomKop(const QString& pad)
{
    VersieKenmerk kenmerk;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const int handle = diensten.open(pad, Openmodus::LezenDeelLezen);
    if (handle < 0)
        return kenmerk;
    struct Sluiter {
        ClsBestandsdiensten& d;
        int h;
        ~Sluiter() { d.sluit(h); }
    } sluiter{diensten, handle};

    uint8_t stempelbytes[4];
    if (diensten.lees(handle, stempelbytes, 4) != 4 || !diensten.zoekPositie(handle, 0))
        return kenmerk;
    const uint32_t stempel = woordOp(stempelbytes, 0);
    uint32_t vlaggen = 0;
    if (!Stamboomrecord::isHuidigeIndeling(stempel)) {
        std::array<uint8_t, 1956> kop{};
        if (diensten.lees(handle, kop.data(), int64_t(kop.size())) != int64_t(kop.size()))
            return kenmerk;
        vlaggen = woordOp(kop.data(), 908);
    } else {
        std::array<uint8_t, Stamboomrecord::Grootte> kop{};
        if (diensten.lees(handle, kop.data(), int64_t(kop.size())) != int64_t(kop.size()))
            return kenmerk;
        vlaggen = woordOp(kop.data(), 24);
    }
    kenmerk.versiestempel = stempel;
    kenmerk.testGemarkeerd = (vlaggen & 1u) != 0;
    kenmerk.rcGemarkeerd = (vlaggen & 2u) != 0;
    kenmerk.geldig = true;
    return kenmerk;
}

uint32_t ClsDatabase::controleerVersie(const QString& pad)
{
    const VersieKenmerk kenmerk = leesStamboomKop(pad);
    if (!kenmerk.geldig || kenmerk.versiestempel < HerkendeVersie)
        return VersieControleVlag::NietHerkend;
    if (kenmerk.versiestempel < OudsteConverteerbareVersie)
        return VersieControleVlag::NietConverteerbaar;
    uint32_t r = 0;
    if (Nskestrum::BetaBuild && !kenmerk.testGemarkeerd)
        r |= VersieControleVlag::GeenTestbestand;
    if (Nskestrum::RcBuild && !kenmerk.rcGemarkeerd)
        r |= VersieControleVlag::GeenRCBestand;
    if (!Nskestrum::RcBuild && !Nskestrum::BetaBuild && (kenmerk.rcGemarkeerd || kenmerk.testGemarkeerd))
        r |= VersieControleVlag::GemarkeerdBestand;
    if (kenmerk.versiestempel < Versiestempel)
        r |= VersieControleVlag::TeConverteren;
    if (kenmerk.versiestempel > Versiestempel)
        r |= VersieControleVlag::NieuwereVersie;
    return r;
}

bool ClsDatabase::voerVersiecontroleUit(const QString& pad, bool metVragen)
{
    versieControle = controleerVersie(pad);
    if (versieControle & VersieControleVlag::NieuwereVersie) {
        ShowError(meldingA());
        return false;
    }
    if (versieControle & VersieControleVlag::NietHerkend) {
        ShowInformation(meldingB());
        return false;
    }
    if (versieControle & VersieControleVlag::NietConverteerbaar) {
        ShowInformation(meldingC());
        return false;
    }
    if (metVragen && !Nskestrum::Silent) {
        for (const uint32_t bit : {VersieControleVlag::GeenTestbestand, VersieControleVlag::GeenRCBestand,
                                   VersieControleVlag::GemarkeerdBestand}) {
            if (!(versieControle & bit))
                continue;
            const auto [eerste, tweede] = regelsD(bit);
            const QString vraag = T(u"LET OP!"_s) + u"\r\n\r\n"_s + T(u"Het bestand"_s) + u' ' + pad + u' ' + T(eerste)
                + u' ' + T(tweede) + u"\r\n\r\n"_s + T(u"Wilt u het bestand toch openen?"_s);
            if (AskQuestion(vraag, 0, 0) == 0)
                return false;
        }
    }
    if (versieControle & VersieControleVlag::TeConverteren) {
        const Stamboomconversie conversie = HuidigeStamboomconversie();
        if (!conversie) {
            ShowError(T(u"Kan het bestand "_s) + pad + T(u" niet converteren naar versie 11 ("_s)
                      + T(u"de conversie is niet beschikbaar"_s) + u')');
            return false;
        }
        if (!conversie(pad))
            return false;
    }
    return true;
}

namespace {

// The id of the tree in a tree file, as 32 hex digits; empty when the file gives none (an
// older layout, a tree made before ids, a file that cannot be read).
QByteArray stamboomIdVan(const QString& stamboompad)
{
    QByteArray kop;
    if (!LeesBegin(stamboompad, Stamboomrecord::Grootte, kop) || kop.size() < Stamboomrecord::Grootte
        || !Stamboomrecord::isHuidigeIndeling(woordOp(reinterpret_cast<const uint8_t*>(kop.constData()), 0)))
        return {};
    const QByteArray id = kop.mid(8, 16);
    return std::all_of(id.begin(), id.begin() + 8, [](char b) { return b == 0; }) ? QByteArray() : id.toHex();
}

QString stamboomIdpad(const QString& map)
{
    return map + u'/' + QString::fromUtf16(Stamboomidbestandsnaam);
}

// The newest working folder of the tree set aside by a save that failed, complete enough to
// open and set aside from this tree (a tree made since under its name is another); its map
// empty when there is none. A newer folder whose id cannot be read is passed over, as it may
// be another tree's, and said in nietAangeboden with the cause; one without an id (made
// before ids) is this tree's.
struct OpzijGezet {
    QString map;
    QStringList nietAangeboden;
};

OpzijGezet nieuwsteOpzijGezetteWerkMap(const ClsDatabase& db)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString ouder = MapVanSysteempad(db.werkMap);
    const QString voorvoegsel = NaamVanSysteempad(db.werkMap) + QString::fromUtf16(OpzijGezetteWerkmap);
    const QByteArray id = stamboomIdVan(db.stamboomBestand);
    QStringList namen;
    for (const ClsMapItem& item : diensten.zoekInMap(ouder, voorvoegsel + u'*'))
        if (item.isMap && !item.isSymbolischeLink && item.naam.startsWith(voorvoegsel))
            namen << item.naam;
    std::sort(namen.begin(), namen.end(), std::greater<>());
    OpzijGezet gevonden;
    for (const QString& naam : namen) {
        const QString map = ouder + naam;
        const QString idpad = stamboomIdpad(map);
        QByteArray vanMap;
        const std::optional<bool> daar = id.isEmpty() ? std::optional<bool>(false) : diensten.bestaatZeker(idpad);
        if (!daar || (*daar && !LeesBegin(idpad, 32, vanMap))) {
            const QString oorzaak = SchrijffoutOorzaak(diensten.laatsteFout(), map);
            ClsLog::Instantie().Fout(u"Opzij gezette werkmap "_s + map + u" wordt niet aangeboden: "_s + idpad
                                     + u" kan niet worden gelezen: "_s + oorzaak);
            gevonden.nietAangeboden << T(u"De wijzigingen die opzij gezet zijn in "_s) + map
                    + T(u" worden niet aangeboden: er is niet na te gaan of ze bij deze stamboom horen, want "_s) + idpad
                    + T(u" kan niet worden gelezen: "_s) + oorzaak + u'.';
            continue;
        }
        if (!vanMap.isEmpty() && vanMap != id) {
            ClsLog::Instantie().Schrijf(u"Opzij gezette werkmap "_s + map
                                        + u" hoort bij een andere stamboom van deze naam en wordt niet aangeboden"_s);
            continue;
        }
        if (!AlleBestandenAanwezig(map, db.naam)) {
            ClsLog::Instantie().Waarschuwing(u"Opzij gezette werkmap "_s + map + u" is niet volledig en wordt niet aangeboden"_s);
            return gevonden;
        }
        gevonden.map = map;
        return gevonden;
    }
    return gevonden;
}

// Set-aside edits passed over because it cannot be told whose they are: said, as they stay
// on disk and are never offered until their id can be read.
void meldNietAangeboden(const OpzijGezet& opzij)
{
    for (const QString& melding : opzij.nietAangeboden)
        ShowError(melding);
}

// Whether the folder a session left holds a change of it: a file written since the tree was
// packed. What a save that never took its place left ("<name>.~<hex>", which the tables' opens
// remove) is none; a commit record is, as it puts its files in place.
bool heeftWijzigingenVanSessie(const QString& map)
{
    static const QRegularExpression tijdelijk(u"\\.~[0-9a-f]+$"_s);
    for (const ClsMapItem& item : Bestandsdiensten().zoekInMap(map, u"*.*"_s)) {
        if (item.isMap || item.isSymbolischeLink || item.naam == QString::fromUtf16(Slotbestandsnaam)
            || tijdelijk.match(item.naam).hasMatch())
            continue;
        if (item.attributen & Bestandsattribuut::Archief)
            return true;
    }
    return false;
}

// Nothing in a folder left behind is followed: a link in it is removed (never its target),
// so that neither the lock nor a table nor a mode change reaches outside.
void verwijderLinksUitWerkMap(const QString& map)
{
    for (const ClsMapItem& item : Bestandsdiensten().zoekInMap(map, u"*.*"_s)) {
        if (!item.isSymbolischeLink)
            continue;
        const QString pad = map + u'/' + item.naam;
        ClsLog::Instantie().Waarschuwing(u"Werkmap "_s + map + u": link "_s + item.naam + u" verwijderd"_s);
        if (!Bestandsdiensten().verwijderBestand(pad))
            ClsLog::Instantie().Fout(u"Werkmap "_s + map + u": link "_s + item.naam + u" kan niet verwijderd worden"_s);
    }
}

// An open refused by the disk, with the cause of the call that failed (fout, taken there) and
// the folder it wrote in.
QString schijfmelding(int fout, const QString& map)
{
    return ClsBewerkingsblok::metOorzaak(T(u"De stamboom kan niet worden geopend."_s), fout, map);
}

// Set aside by a save that failed or by a close without questions (a signal, the end of a
// run without windows): the text holds for both.
QString opzijGezetTekst(const ClsDatabase& db, const QString& opzij)
{
    return T(u"Bij het sluiten van stamboom "_s) + db.naam
           + T(u" zijn de wijzigingen die niet in het stamboombestand bewaard waren opzij gezet. Ze staan in "_s) + opzij
           + u".\r\n\r\n"_s;
}

} // namespace

void ClsDatabase::naUitpakken(QStringList bestanden)
{
    // Left to the system, a fresh copy stays in memory for minutes, and the first command
    // that flushes a table (a data table's write-in, a list's fold-in) would write its whole
    // file back and wait for it. Handed to the disk beside the open, that flush waits for its
    // own bytes only. Nothing of it counts as safe on disk: the flushes stay as they were.
    m_wegschrijving = Bestandsdiensten().startWegschrijvenOpAchtergrond(std::move(bestanden));
}

bool ClsDatabase::openStamboom(bool metVragen)
{
    // A damaged working folder set aside below is said however the open ends.
    const auto meldOpzij = qScopeGuard([this] {
        if (!m_beschadigdOpzij.isEmpty())
            meldBeschadigdeWerkMap(0, 0, false);
    });
    // A table with damaged records is said once the tree is open, however the open came to it.
    const auto meldHerstel = qScopeGuard([this, metVragen] { meldHerstelBijOpenen(metVragen); });

    QString boombestandschade;
    if (!controleerStamboombestand(metVragen, boombestandschade))
        return false;
    // A folder there now was left by a run that ended without closing; one the offer below
    // puts back holds edits the user chose to go on with.
    const bool achtergelaten = MapBestaat(werkMap);
    meldOpzijGezetteWijzigingen(metVragen);
    // The session lock decides which open goes on before anything is written into the
    // working folder: of two sessions that open the tree at the same instant, the one that
    // does not get it is refused and leaves the folder to the other.
    if (!neemWerkmapslot())
        return false;
    if (!boombestandschade.isEmpty())
        return neemWerkMapNaastBeschadigdBoombestandOp(boombestandschade, metVragen);
    if (!IsWerkmapAlleenSlot(werkMap))
        if (const std::optional<bool> geopend = neemAchtergelatenWerkMapOp(achtergelaten, metVragen))
            return *geopend;
    // Refused from here on, the folder this open made goes again.
    if (!controleerRuimteVoorOpenen() || !pakUitVoorOpenen()) {
        laatNieuweWerkMapLos();
        return false;
    }
    return leesUitgepakteTabellen(metVragen);
}

void ClsDatabase::meldHerstelBijOpenen(bool metVragen)
{
    // Each table logged it; said as an error, so that a run without windows writes it to the
    // standard error. The open marks nothing changed: the tables hold what they read, the
    // next save writes them so, and until then every open says it again.
    if (!isGeopend || m_herstelBijOpenen.isEmpty())
        return;
    ShowError(T(u"Stamboom "_s) + naam + T(u" is beschadigd. Van deze tabellen kon niet alles worden gelezen:"_s)
              + u"\r\n"_s + m_herstelBijOpenen.join(u"\r\n"_s) + u"\r\n\r\n"_s
              + T(u"De rest van de stamboom is geopend. Bij het bewaren worden deze tabellen bewaard zoals ze nu "
                  u"gelezen zijn."_s)
              + (metVragen ? u' ' + T(u"Controleer de betrokken gegevens en bewaar de stamboom."_s) : QString()));
    m_herstelBijOpenen.clear();
}

bool ClsDatabase::controleerStamboombestand(bool metVragen, QString& boombestandschade)
{
    const QString P = stamboomBestand;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // A file that cannot be read at all is named as such, not as an unknown format.
    if (const std::optional<bool> daar = diensten.bestaatZeker(P); !daar || !*daar || diensten.isMap(P)) {
        const int fout = !daar ? diensten.laatsteFout() : !*daar ? ENOENT : EISDIR;
        ShowError(BestandNietTeOpenenMelding(P, Vertaal(u"Stamboom"_s), stamboomMap, fout));
        return false;
    }
    // A save in place that a crash interrupted is completed before anything reads the file.
    // When the journal it waits on is damaged, the working folder beside it that holds the
    // whole tree is what that save was writing: it is taken up, else the tree refused.
    if (QString melding; !ClsContainerjournaal::Voltooi(P, melding)) {
        const int fout = diensten.laatsteFout();
        if (melding.isEmpty() || ClsContainerjournaal::BeschadigdJournaal(P).isEmpty() || !MapBestaat(werkMap)
            || diensten.isSymbolischeLink(werkMap) || !AlleBestandenAanwezig(werkMap, naam)) {
            ShowError(!melding.isEmpty() ? melding : BestandNietTeOpenenMelding(P, Vertaal(u"Stamboom"_s), stamboomMap, fout));
            return false;
        }
        boombestandschade = melding;
    }
    // The tree file waits on its journal and is not read; its tables come from the folder.
    if (boombestandschade.isEmpty() && !voerVersiecontroleUit(P, metVragen))
        return false;
    // A working folder that is a link is never used: the lock, the unpack and the mode
    // changes would all land in the folder it points to.
    if (diensten.isSymbolischeLink(werkMap)) {
        ClsLog::Instantie().Fout(u"Werkmap "_s + werkMap + u" is een link en wordt niet gebruikt"_s);
        ShowError(T(u"De stamboom kan niet worden geopend: de werkmap "_s) + werkMap
                  + T(u" is een koppeling naar een andere plaats. Verwijder de koppeling en open de stamboom opnieuw."_s));
        return false;
    }
    // Another session that has the tree open owns its working folder: nothing of it is
    // touched, whether it looks left behind or not.
    if (!slotHandle.isGenomen() && MapBestaat(werkMap) && ClsStamboomslot::IsGenomen(werkMap)) {
        ShowInformation(SlotMelding);
        return false;
    }
    return true;
}

void ClsDatabase::meldOpzijGezetteWijzigingen(bool metVragen)
{
    // Offered where the open may ask, also at a start from the command line whose messages
    // wait for the window (Nskestrum::Silent), else only said.
    if (metVragen) {
        biedOpzijGezetteWerkMapAan();
        return;
    }
    if (MapBestaat(werkMap))
        return;
    const OpzijGezet opzij = nieuwsteOpzijGezetteWerkMap(*this);
    meldNietAangeboden(opzij);
    if (!opzij.map.isEmpty())
        ShowInformation(opzijGezetTekst(*this, opzij.map)
                        + T(u"Ze zijn niet overgenomen; ze worden aangeboden als u de stamboom weer opent."_s));
}

std::optional<bool> ClsDatabase::neemAchtergelatenWerkMapOp(bool achtergelaten, bool metVragen)
{
    const bool metWijzigingen = achtergelaten && heeftWijzigingenVanSessie(werkMap);
    m_leesschade.clear();
    const bool hergebruikt = hergebruikWerkMap(werkMap);
    const bool gelezen = hergebruikt && leesTabellen();
    if (hergebruikt && (gelezen || m_leesschade.isEmpty())) {
        if (gelezen) {
            zetGewijzigd(TabellenBeperkt.load() ? 0 : 1);
            meldOvergenomenSessie(metWijzigingen, metVragen);
        }
        return gelezen;
    }
    // Damaged files in the folder: it is set aside whole, and the tree file opened, with
    // the commands of the folder that are whole in every table where they can be told.
    if (!gelezen && !hergebruikt)
        m_journaalbeelden.clear();
    if (!m_leesschade.isEmpty() && !zetBeschadigdeWerkMapOpzij(m_leesschade, true)) {
        slotHandle.geefVrij();
        return false;
    }
    // The folder was removed or set aside, and its lock with it: taken again on the
    // folder made anew, which holds nothing else unless the removal failed. Another
    // session may take it first; this one is then refused as at any take.
    slotHandle.geefVrij();
    if (!neemWerkmapslot())
        return false;
    if (!IsWerkmapAlleenSlot(werkMap)) {
        slotHandle.geefVrij();
        // Still holding files after its removal: no call names a cause.
        ShowError(T(u"De stamboom kan niet worden geopend: de werkmap "_s) + werkMap
                  + T(u" kan niet worden verwijderd."_s));
        return false;
    }
    return std::nullopt;
}

void ClsDatabase::meldOvergenomenSessie(bool metWijzigingen, bool metVragen)
{
    const QString bewaar = metVragen ? u' ' + T(u"Bewaar de stamboom om ze te behouden."_s) : QString();
    // What was left out is said, whatever else is; "overgenomen" only when nothing was.
    if (!m_weggelatenBijOpenen.isEmpty())
        ShowInformation(T(u"Kestrum is de vorige keer niet afgesloten terwijl stamboom "_s) + naam
                        + T(u" open was. Van die sessie kon het volgende niet worden overgenomen:"_s) + u"\r\n"_s
                        + m_weggelatenBijOpenen.join(u"\r\n"_s) + u"\r\n\r\n"_s
                        + T(u"De overige wijzigingen zijn overgenomen; ze zijn nog niet in het stamboombestand "
                            u"bewaard."_s)
                        + bewaar);
    // Said at every open that takes them up; an open without questions (a run without
    // windows) cannot save them, and its close sets them aside.
    else if (metWijzigingen)
        ShowInformation(T(u"Kestrum is de vorige keer niet afgesloten terwijl stamboom "_s) + naam
                        + T(u" open was. De laatste wijzigingen van die sessie zijn overgenomen; ze zijn nog niet in "
                            u"het stamboombestand bewaard."_s)
                        + bewaar);
}

void ClsDatabase::laatNieuweWerkMapLos()
{
    verwijderWerkMap(werkMap);
    slotHandle.geefVrij();
}

bool ClsDatabase::controleerRuimteVoorOpenen()
{
    // Free space: twice the tree, and at least 5 MiB. A size that cannot be read is said with
    // its cause, never taken for an empty tree that needs no room.
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const std::optional<uint64_t> omvang = diensten.grootte(stamboomBestand);
    if (!omvang) {
        ShowError(BestandNietTeOpenenMelding(stamboomBestand, Vertaal(u"Stamboom"_s), stamboomMap, diensten.laatsteFout()));
        return false;
    }
    const int64_t grootte = int64_t(*omvang);
    const int64_t vrij = VrijeSchijfruimte(stamboomMap.isEmpty() ? u"."_s : stamboomMap);
    const int64_t nodig = std::max<int64_t>(2 * grootte, 5242880);
    if (vrij != -1 && !(2 * grootte <= vrij && vrij > 5242879)) {
        const float megabytes = float(nodig);
        const QString N = QString::number(std::lround(megabytes / 1048576.0f));
        ShowError(T(u"Er is onvoldoende ruimte om stamboom "_s) + stamboomMap + naam + extensie + T(u" te openen."_s)
                  + u"\r\n"_s + T(u"Maak ruimte op de schijf of verplaats de stamboom naar een schijf met minimaal "_s) + N
                  + T(u" Mb beschikbare ruimte."_s));
        return false;
    }
    return true;
}

bool ClsDatabase::pakUitVoorOpenen()
{
    bool uitgepakt = false;
    try {
        uitgepakt = PakStamboomUit(this, stamboomBestand, naam, werkMap + u'/');
    } catch (const ClsContainerFout& fout) {
        ClsLog::Instantie().Fout(stamboomBestand + u": "_s + fout.melding());
        uitgepakt = false;
    }
    // Every component file the tree must have was unpacked whole, or the tree is not
    // opened: the tables would start empty, and the next save would pack that empty tree
    // over the user's file. The tree file itself is left as it is.
    // An unpack that could not write a file is said as that, with the write's own cause: no
    // list of files "missing" that were never made, nor a guess among causes.
    // A check of whether a file is there that fails is said with its cause too.
    const bool schrijfMislukt = !uitgepakt && m_pakfout != 0;
    int schrijffout = schrijfMislukt ? m_pakfout : 0;
    const QStringList ontbrekend = schrijfMislukt ? QStringList() : OntbrekendeBestanden(werkMap, naam, schrijffout);
    if (uitgepakt && ontbrekend.isEmpty() && schrijffout == 0)
        return true;
    const auto [regel, melding] = onvolledigUitgepaktMelding(uitgepakt, schrijfMislukt, schrijffout, ontbrekend);
    // The log beside the tree keeps why it was refused, also before a session has it open.
    ClsLog& log = ClsLog::Instantie();
    const bool eigenLog = !log.IsOpen();
    if (eigenLog)
        log.Open(stamboomMap + naam);
    log.Corrupt(regel);
    if (eigenLog)
        log.Sluit();
    ShowError(melding);
    return false;
}

std::pair<QString, QString> ClsDatabase::onvolledigUitgepaktMelding(bool uitgepakt, bool schrijfMislukt, int schrijffout,
                                                                    const QStringList& ontbrekend) const
{
    const QString& P = stamboomBestand;
    QString melding = meldingG();
    QString regel = P + u": het stamboombestand is beschadigd en kon niet volledig worden uitgepakt"_s;
    if (schrijffout != 0) {
        const QString oorzaak = SchrijffoutOorzaak(schrijffout, werkMap);
        regel = P + (schrijfMislukt ? u": het stamboombestand kon niet worden uitgepakt in "_s
                                    : u": niet na te gaan of de bestanden er zijn in "_s)
            + werkMap + u": "_s + oorzaak;
        melding = (schrijfMislukt ? T(u"De stamboom kan niet worden geopend: zijn bestanden kunnen niet worden geschreven in de werkmap "_s)
                                  : T(u"De stamboom kan niet worden geopend: er is niet na te gaan of zijn bestanden er zijn in de werkmap "_s))
            + werkMap + u". "_s + T(u"Oorzaak: "_s) + oorzaak + u"."_s
            + (IsSchijfVol(schrijffout)   ? u' ' + T(u"Maak ruimte vrij en probeer het opnieuw."_s)
               : IsPadTeLang(schrijffout) ? u' ' + T(u"Zet de stamboom in een map met een korter pad en probeer het opnieuw."_s)
                                          : QString());
    } else if (!ontbrekend.isEmpty()) {
        regel = P + u": het stamboombestand is niet compleet; ontbrekende bestanden: "_s + ontbrekend.join(u", "_s);
        const QString lijst = T(u"Deze bestanden ontbreken:"_s) + u"\r\n"_s + ontbrekend.join(u"\r\n"_s);
        if (uitgepakt)
            melding = T(u"Het stamboombestand is niet compleet en kan niet worden geopend."_s) + u"\r\n"_s + lijst
                + u"\r\n\r\n"_s + T(u"Zet een recente veiligheidskopie terug."_s);
        else
            melding += u"\r\n\r\n"_s + lijst;
    }
    return {regel, melding};
}

bool ClsDatabase::leesUitgepakteTabellen(bool metVragen)
{
    int overgenomen = 0;
    int nietOvergenomen = 0;
    if (!m_beschadigdOpzij.isEmpty())
        overgenomen = neemHeleOpdrachtenOp(m_beschadigdOpzij, nietOvergenomen);
    m_journaalbeelden.clear();
    m_leesschade.clear();
    m_versUitgepakt = true;
    const bool gelezen = leesTabellen();
    m_versUitgepakt = false;
    if (!m_beschadigdOpzij.isEmpty()) {
        meldBeschadigdeWerkMap(gelezen ? overgenomen : 0, nietOvergenomen, metVragen);
        if (gelezen && overgenomen > 0)
            zetGewijzigd(1);
    }
    if (gelezen)
        return true;
    if (!m_leesschade.isEmpty()) {
        // The tree file itself holds them: no whole state of every table is there to open.
        ShowError(T(u"Het stamboombestand "_s) + stamboomBestand + T(u" is beschadigd en kan niet worden geopend:"_s)
                  + u"\r\n"_s + m_leesschade.join(u"\r\n"_s) + u"\r\n\r\n"_s
                  + T(u"Het bestand zelf is niet gewijzigd. Zet een recente veiligheidskopie terug."_s));
        laatNieuweWerkMapLos();
    }
    return false;
}

bool ClsDatabase::neemWerkMapNaastBeschadigdBoombestandOp(const QString& boombestandschade, bool metVragen)
{
    // Nothing of the folder is removed or set aside here: it may be the only whole copy of
    // the tree. Only a folder whose every table reads whole is taken up.
    m_leesschade.clear();
    m_weggelatenBijOpenen.clear();
    verwijderLinksUitWerkMap(werkMap);
    leesStamboomrecordVoorWerkMap();
    QString recordOpzij;
    const bool voltooid = NsReeksvastlegging::voltooi(werkMap, recordOpzij);
    // A folder whose mark of unflushed writes cannot be looked at is not taken for whole.
    const QString onvoltooid = werkMap + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam);
    const std::optional<bool> gemarkeerd = Bestandsdiensten().bestaatZeker(onvoltooid);
    if (!gemarkeerd)
        m_leesschade << onvoltooid + u": niet na te gaan of het bestand er is: "_s
                + SchrijffoutOorzaak(Bestandsdiensten().laatsteFout(), werkMap);
    const bool gelezen = voltooid && recordOpzij.isEmpty() && gemarkeerd == false && leesTabellen();
    if (!gelezen) {
        if (!recordOpzij.isEmpty())
            m_leesschade << recordOpzij + u": de vastlegging van een bewerking is beschadigd"_s;
        ClsLog::Instantie().Corrupt(u"Werkmap "_s + werkMap + u" naast het beschadigde stamboombestand niet overgenomen"_s
                                    + (m_leesschade.isEmpty() ? QString() : u": "_s + m_leesschade.join(u"; "_s)));
        slotHandle.geefVrij();
        ShowError(boombestandschade
                  + (m_leesschade.isEmpty() ? QString()
                                            : u"\r\n\r\n"_s + T(u"De werkmap houdt de stamboom niet heel:"_s) + u"\r\n"_s
                                                + m_leesschade.join(u"\r\n"_s)));
        return false;
    }
    // The tree file waits on its journal: only a save, which writes it whole, mends it.
    zetGewijzigd(1);
    ClsLog::Instantie().Schrijf(u"Werkmap "_s + werkMap + u" naast het beschadigde stamboombestand "_s + stamboomBestand
                                + u" overgenomen"_s);
    ShowInformation(T(u"Het stamboombestand "_s) + stamboomBestand
                    + T(u" is niet volledig bewaard, en het bestand dat het bewaren afmaakt is beschadigd. Dat bestand is "
                        u"ongewijzigd bewaard als "_s)
                    + ClsContainerjournaal::BeschadigdJournaal(stamboomBestand) + u".\r\n\r\n"_s
                    + T(u"De werkmap "_s) + werkMap
                    + T(u" naast het stamboombestand houdt de hele stamboom; die is geopend. Hij is nog niet in het "
                        u"stamboombestand bewaard."_s)
                    + (m_weggelatenBijOpenen.isEmpty() ? QString()
                                                       : u"\r\n"_s + T(u"Van de werkmap kon het volgende niet worden "
                                                                         u"overgenomen:"_s)
                                                             + u"\r\n"_s + m_weggelatenBijOpenen.join(u"\r\n"_s))
                    + (metVragen ? u' ' + T(u"Bewaar de stamboom om het stamboombestand te herstellen."_s) : QString()));
    return true;
}

bool ClsDatabase::zetBeschadigdeWerkMapOpzij(const QStringList& schade, bool laterMelden)
{
    // Held while the folder moves, so that no session takes it meanwhile; the lock moves
    // with it and is let go after.
    const QString opzij = zetWerkMapOpzij(werkMap, true);
    slotHandle.geefVrij();
    // Each damaged file named by its name in the folder, which the message names once, where
    // it now lies.
    m_beschadigdeRegels = schade;
    m_beschadigdeJournalen.clear();
    for (const Journaalbeeld& j : m_journaalbeelden)
        if (j.beschadigd)
            m_beschadigdeJournalen << j.naam;
    m_beschadigdeRegels.replaceInStrings(werkMap + u'/', QString());
    m_beschadigdOpzij = opzij;
    if (opzij.isEmpty()) {
        ShowError(T(u"Kestrum is de vorige keer niet afgesloten terwijl stamboom "_s) + naam
                  + T(u" open was. De bestanden van die sessie zijn beschadigd:"_s) + u"\r\n"_s
                  + m_beschadigdeRegels.join(u"\r\n"_s) + u"\r\n\r\n"_s
                  + T(u"De stamboom kan niet worden geopend: de werkmap "_s) + werkMap
                  + T(u" kon niet opzij worden gezet. Zet een recente veiligheidskopie terug."_s));
        return false;
    }
    if (!laterMelden)
        meldBeschadigdeWerkMap(0, 0, false);
    return true;
}

void ClsDatabase::meldBeschadigdeWerkMap(int overgenomen, int nietOvergenomen, bool metVragen)
{
    QString melding = T(u"Kestrum is de vorige keer niet afgesloten terwijl stamboom "_s) + naam
        + T(u" open was. De bestanden van die sessie zijn beschadigd:"_s) + u"\r\n"_s
        + m_beschadigdeRegels.join(u"\r\n"_s) + u"\r\n\r\n"_s;
    if (overgenomen > 0) {
        // Only what is whole in every table is said to be taken up, and what came after it
        // is said not to be.
        const QString bestanden = m_beschadigdeJournalen.join(u", "_s);
        melding += T(u"De wijzigingen van die sessie tot en met de "_s) + QString::number(overgenomen)
            + T(u"e bewerking sinds het laatste bewaren zijn overgenomen; ze zijn nog niet in het stamboombestand "
                u"bewaard."_s)
            + u' '
            + (nietOvergenomen > 0 ? T(u"De bewerkingen daarna (ten minste "_s) + QString::number(nietOvergenomen)
                       + T(u") zijn niet overgenomen, omdat "_s)
                                   : T(u"Wat daarna volgde, is niet overgenomen, omdat "_s))
            + bestanden + (m_beschadigdeJournalen.size() > 1 ? T(u" beschadigd zijn."_s) : T(u" beschadigd is."_s))
            + u' ' + T(u"De bestanden van de vorige sessie zijn ongewijzigd bewaard in "_s) + m_beschadigdOpzij + u"."_s
            + (metVragen ? u' ' + T(u"Bewaar de stamboom om de overgenomen wijzigingen te behouden."_s) : QString());
    } else {
        melding += T(u"De wijzigingen van die sessie sinds het laatste bewaren zijn niet overgenomen; Kestrum gaat "
                     u"verder met de laatst bewaarde stamboom. De bestanden van de vorige sessie zijn ongewijzigd "
                     u"bewaard in "_s)
            + m_beschadigdOpzij + u"."_s;
    }
    m_beschadigdOpzij.clear();
    ShowError(melding);
}

int ClsDatabase::neemHeleOpdrachtenOp(const QString& opzij, int& nietOvergenomen)
{
    return ClsOpdrachtherstel(opzij, werkMap, m_journaalbeelden).voerUit(nietOvergenomen);
}

bool ClsDatabase::neemWerkmapslot()
{
    int fout = 0;
    QString weigerend = werkMap;
    switch (MaakWerkmapEnNeemSlot(slotHandle, werkMap, fout, &weigerend)) {
    case Werkmapslot::Genomen:
        return true;
    case Werkmapslot::InGebruik:
        ShowInformation(SlotMelding);
        return false;
    case Werkmapslot::Schijffout:
        break;
    }
    ShowError(schijfmelding(fout, weigerend));
    return false;
}

bool ClsDatabase::mapHeeftGewijzigdeBestanden(const QString& map, bool recursief)
{
    for (const ClsMapItem& item : Bestandsdiensten().zoekInMap(map, u"*.*"_s)) {
        if (item.naam == u"."_s || item.naam == u".."_s || item.isSymbolischeLink)
            continue;
        // The lock file is made anew at every open; it holds nothing.
        if (item.naam == QString::fromUtf16(Slotbestandsnaam))
            continue;
        if (item.isMap && recursief) {
            if (mapHeeftGewijzigdeBestanden(map + u'/' + item.naam, true))
                return true;
            continue;
        }
        if (item.attributen & Bestandsattribuut::Archief)
            return true;
    }
    return false;
}

void ClsDatabase::leesStamboomrecordVoorWerkMap()
{
    // The tree record as the tree file holds it; a file that cannot be read leaves it.
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const int handle = diensten.open(stamboomMap + naam + u".kstf"_s, Openmodus::LezenDeelLezen);
    if (handle < 0)
        return;
    std::array<uint8_t, Stamboomrecord::Grootte> kop{};
    if (diensten.lees(handle, kop.data(), int64_t(kop.size())) == int64_t(kop.size()))
        m_stamboomrecord = Stamboomrecord::uitBytes(kop);
    diensten.sluit(handle);
    // A file that waits on its journal carries the mark in place of its stamp.
    if (ClsContainerjournaal::IsWachtmerk(m_stamboomrecord.versiestempel))
        m_stamboomrecord.versiestempel = Versiestempel;
}

bool ClsDatabase::hergebruikWerkMap(const QString& map)
{
    verwijderLinksUitWerkMap(map);
    // A folder whose files were written without flushes may have been cut anywhere by the
    // crash; the tree file is opened instead. Where that mark cannot be looked at, the folder
    // is neither reused nor removed on a guess: set aside as damaged, with the cause.
    const QString onvoltooid = map + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam);
    const std::optional<bool> gemarkeerd = Bestandsdiensten().bestaatZeker(onvoltooid);
    if (!gemarkeerd) {
        m_leesschade << onvoltooid + u": niet na te gaan of het bestand er is: "_s
                + SchrijffoutOorzaak(Bestandsdiensten().laatsteFout(), map);
        return false;
    }
    if (*gemarkeerd && !IsWerkmapInGebruikBuitenSlot(map)) {
        ClsLog::Instantie().Schrijf(u"Werkmap "_s + map + u" van een onvoltooide stamboom wordt verwijderd"_s);
        verwijderWerkMap(map);
        return false;
    }
    // A command's tables that a crash left half renamed into place are completed first,
    // before any table's open removes the new files as left-overs. A damaged record may have
    // been applied in part: the folder is not taken up.
    QString recordOpzij;
    const bool voltooid = NsReeksvastlegging::voltooi(map, recordOpzij);
    if (voltooid && !recordOpzij.isEmpty()) {
        m_leesschade = QStringList{recordOpzij + u": de vastlegging van een bewerking is beschadigd"_s};
        ClsLog::Instantie().Corrupt(u"Werkmap "_s + map + u": "_s + m_leesschade.front());
        return false;
    }
    if (!voltooid) {
        ClsLog::Instantie().Fout(u"Werkmap "_s + map + u": onderbroken bewerking niet voltooid ("_s
                                 + Bestandsdiensten().laatsteFoutTekst() + u")"_s);
        return false;
    }
    if (AlleBestandenAanwezig(map, naam)) {
        if (mapHeeftGewijzigdeBestanden(map, false) || IsWerkmapInGebruikBuitenSlot(map)) {
            leesStamboomrecordVoorWerkMap();
            ClsLog::Instantie().Schrijf(u"Werkmap "_s + map + u" van een eerdere sessie wordt gebruikt"_s);
            return true;
        }
        verwijderWerkMap(map);
        return false;
    }

    QString melding = T(u"Kestrum is de vorige keer niet goed afgesloten. De gegevens die u de laatste keer in "
                         u"stamboom "_s)
        + PadZonderSlash(stamboomMap + u"x"_s)
        + T(u" hebt aangebracht zijn mogelijk niet allemaal goed opgeslagen. Kestrum gaat nu verder met de laatst "
            u"bewaarde stamboom. Het kan zijn dat u uw laatste wijzigingen opnieuw in deze stamboom moet "
            u"aanbrengen."_s);
    // What the folder still holds of unsaved work is kept, under another name.
    if (mapHeeftGewijzigdeBestanden(map, true)) {
        if (const QString opzij = zetWerkMapOpzij(map); !opzij.isEmpty()) {
            melding += u"\r\n\r\n"_s + T(u"De bestanden van de vorige sessie zijn bewaard in "_s) + opzij;
            ShowInformation(melding);
            return false;
        }
    }
    ShowInformation(melding);
    verwijderWerkMap(map);
    return false;
}

QString ClsDatabase::zetWerkMapOpzij(const QString& map, bool beschadigd)
{
    // A second folder set aside within the same second gets a number after the time.
    const QString basis = map + QString::fromUtf16(beschadigd ? BeschadigdeWerkmap : OpzijGezetteWerkmap)
                          + QDateTime::currentDateTime().toString(u"yyyyMMdd_HHmmss"_s);
    QString opzij = basis;
    for (int n = 2; Bestandsdiensten().bestaat(opzij) && n < 1000; ++n)
        opzij = basis + u'_' + QString::number(n);
    if (Bestandsdiensten().hernoem(map, opzij)) {
        ClsLog::Instantie().Schrijf(u"Werkmap "_s + map + u" opzij gezet als "_s + opzij);
        // Whose edits they are: the tree open, else the one in the tree file.
        const auto& eigen = m_stamboomrecord.stamboomId;
        const QByteArray id = std::all_of(eigen.begin(), eigen.begin() + 8, [](uint8_t b) { return b == 0; })
                                  ? stamboomIdVan(stamboomBestand)
                                  : QByteArray(reinterpret_cast<const char*>(eigen.data()), qsizetype(eigen.size())).toHex();
        if (!beschadigd && !id.isEmpty() && !Bestandsdiensten().schrijfVeilig(stamboomIdpad(opzij), id))
            ClsLog::Instantie().Fout(u"Werkmap "_s + opzij + u": stamboom-id niet vastgelegd: "_s
                                     + Bestandsdiensten().laatsteFoutTekst());
        return opzij;
    }
    ClsLog::Instantie().Fout(u"Werkmap "_s + map + u" kan niet opzij gezet worden"_s);
    return {};
}

void ClsDatabase::biedOpzijGezetteWerkMapAan()
{
    if (MapBestaat(werkMap))
        return;
    const OpzijGezet gevonden = nieuwsteOpzijGezetteWerkMap(*this);
    meldNietAangeboden(gevonden);
    const QString& opzij = gevonden.map;
    if (opzij.isEmpty())
        return;
    const int8_t antwoord = AskQuestion(opzijGezetTekst(*this, opzij) + T(u"Wilt u met deze wijzigingen verder werken?"_s));
    if (antwoord != 1 && antwoord != Antwoord::Ja) {
        ClsLog::Instantie().Schrijf(u"Opzij gezette werkmap "_s + opzij + u" niet gebruikt"_s);
        return;
    }
    if (!Bestandsdiensten().hernoem(opzij, werkMap)) {
        ClsLog::Instantie().Fout(u"Opzij gezette werkmap "_s + opzij + u" kan niet teruggezet worden"_s);
        ShowError(T(u"De map "_s) + opzij + T(u" kan niet worden teruggezet; de laatst bewaarde stamboom wordt geopend."_s));
        return;
    }
    ClsLog::Instantie().Schrijf(u"Opzij gezette werkmap "_s + opzij + u" wordt weer gebruikt"_s);
    // Taken up, they are this session's again.
    if (const QString idpad = stamboomIdpad(werkMap); Bestandsdiensten().bestaat(idpad))
        Bestandsdiensten().verwijderBestand(idpad);
}

void ClsDatabase::verwijderWerkMap(const QString& map)
{
    // Only a working folder is ever removed this way.
    if (!map.contains(QString::fromUtf16(Werkmapmarkering)))
        return;
    // The lock goes last: while the folder is emptied no other session takes it.
    VerwijderWerkmapSlotLaatst(map);
}

void ClsDatabase::leegWerkMap(const QString& map)
{
    if (!map.contains(QString::fromUtf16(Werkmapmarkering)))
        return;
    LeegWerkmapBuitenSlot(map);
}

std::optional<bool> ClsDatabase::controleerBestandsgroottes(int& fout)
{
    // A table whose damage the open said already is not told again as a guess.
    const auto klopt = [](auto& tabel) { return tabel.controleerBestandsgrootte() || !tabel.herstelBijLezen().isEmpty(); };
    try {
        bool goed = klopt(relaties);
        goed = klopt(groepen) && goed;
        goed = klopt(condities) && goed;
        goed = klopt(myHeritageMatches) && goed;
        return goed;
    } catch (const ClsTabelFout& mislukt) {
        // Logged where it was raised.
        fout = mislukt.fout();
        return std::nullopt;
    }
}

bool ClsDatabase::neemSlot(const QString& werkmap)
{
    return slotHandle.neem(werkmap);
}

void ClsDatabase::logMappen()
{
    ClsLog& log = ClsLog::Instantie();
    log.DubbeleScheidingslijn();
    log.Schrijf(u"OS:"_s + WindowsVersionName());
    log.Schrijf(u"Kestrum: "_s + Nskestrum::VersionText);
    log.Schrijf(u"Installatie: "_s + Nskestrumfolder::ProgramFolder());
    log.Schrijf(u"Invoegtoepassingen: "_s + Nskestrumfolder::PluginFolder());
    log.Schrijf(u"Rapportuitvoer: "_s + Nskestrumfolder::ReportOutputFolder());
    log.Schrijf(u"Stambomen: "_s + Nskestrumfolder::FamilyTreeFolder());
    log.Schrijf(u"Veiligheidskopieën: "_s + Nskestrumfolder::BackupFolder());
    log.Scheidingslijn();
}

void ClsDatabase::sluitTabellen()
{
    for (const auto& [sleutel, tabel] : tabellen) {
        (void)sleutel;
        tabel->sluit();
    }
    personen.wisRecords();
    materialen.wisRecords();
    feiten.wisRecords();
}

bool ClsDatabase::leesTabellen()
{
    toonVoortgang();
    ClsLog& log = ClsLog::Instantie();
    try {
        Nseigenschappen::Load(basisPad + u".ini"_s);
        log.Open(stamboomMap + naam);
        logMappen();
        log.Schrijf(u"Open "_s + naam);
        log.Schrijf(u"Lock"_s);
        if (!slotHandle.isGenomen() && !neemSlot(werkMap)) {
            // Another session has the tree: its files are not bound, let alone written.
            verbergVoortgang();
            ShowInformation(SlotMelding);
            return false;
        }
        // Read-only, keeping the mark of a change that the tree file does not hold yet.
        ClsBestandbasis::zetTabelattributen(basisPad + u"_cd.ksf"_s, Bestandsattribuut::AlleenLezen);
        ClsBestandbasis::zetTabelattributen(basisPad + u"_at.ksf"_s, Bestandsattribuut::AlleenLezen);
        zetBestandsnamen();
        dataHistorie = std::make_unique<ClsDataHistorieLijst>();
    } catch (const std::exception& fout) {
        const QString melding = QString::fromUtf8(fout.what());
        verbergVoortgang();
        // The attempt's tables and lock go first, so that the next attempt starts clean.
        sluitTabellen();
        slotHandle.geefVrij();
        if (herstelpogingToegestaan) {
            herstelpogingToegestaan = false;
            ShowInformation(T(u"Bij het openen van de stamboom is de volgende fout opgetreden:"_s) + u"\r\n\r\n"_s
                            + melding + u"\r\n\r\n"_s + T(u"Kestrum probeert deze fout te herstellen."_s));
            return openStamboom(true);
        }
        herstelpogingToegestaan = true;
        ShowError(T(u"Kestrum heeft de fout helaas niet kunnen herstellen."_s) + u"\r\n"_s
                  + T(u"Verwijder de verborgen map"_s) + u" \""_s + werkMap + u"\" "_s
                  + T(u"en open de stamboom dan opnieuw, of zet een recente veiligheidskopie terug."_s));
        return false;
    }

    QString foutTekst;
    if (!leesTabellenInhoud(foutTekst)) {
        // A tree whose tables are not all read is not opened: a later save would pack the
        // empty tables over the user's data.
        verbergVoortgang();
        ShowError(T(u"Bij het openen van de stamboom is de volgende fout opgetreden:"_s) + u"\r\n"_s + foutTekst);
        sluitTabellen();
        slotHandle.geefVrij();
        return false;
    }
    // A table that could not take up all its file was given is not opened beside the others:
    // they may hold the command it lost. The caller says what and where.
    m_leesschade.clear();
    m_weggelatenBijOpenen.clear();
    m_herstelBijOpenen.clear();
    m_journaalbeelden.clear();
    uint32_t hoogsteOpdracht = 0;
    // A join record cut off or overwritten leaves its reverse alone: mended in memory and
    // said with the tables' other damage below.
    feitenkoppelingen.controleerParen();
    groepkoppelingen.controleerParen();
    materiaalkoppelingen.controleerParen();
    std::vector<std::pair<const ClsBestandbasis*, QString>> herstel;
    for (const auto& [sleutel, tabel] : tabellen) {
        (void)sleutel;
        if (QString regel = tabel->herstelBijLezen(); !regel.isEmpty())
            herstel.emplace_back(tabel, std::move(regel));
        const ClsBestandbasis::Journaalstand stand = tabel->journaalstand();
        if (!stand.schade.isEmpty())
            m_leesschade << stand.schade;
        if (!stand.weggelaten.isEmpty())
            m_weggelatenBijOpenen << stand.weggelaten;
        if (m_versUitgepakt && stand.schade.isEmpty() && stand.vanAnderBestand)
            m_leesschade << tabel->bestandsnaam()
                    + u": de tabel komt niet overeen met de vingerafdruk die haar journaal noemt; de tabel is beschadigd"_s;
        hoogsteOpdracht = std::max(hoogsteOpdracht, stand.hoogsteOpdracht);
    }
    // A command that left no group behind may have left a trace in the folder.
    opdrachtnummer.store(std::max(hoogsteOpdracht, NsReeksvastlegging::hoogsteSpoor(werkMap)));
    // A journal cut back to the end of a group reads whole; the traces of the commands after
    // it say how long they left it.
    QSet<QString> ingekort;
    if (!m_versUitgepakt) {
        for (const NsReeksvastlegging::Ingekort& i : NsReeksvastlegging::ingekort(werkMap)) {
            ingekort.insert(i.bestand);
            m_leesschade << werkMap + u'/' + i.bestand + u": korter ("_s + QString::number(i.nu)
                    + u" bytes) dan bewerking "_s + QString::number(i.opdracht) + u" het achterliet ("_s
                    + QString::number(i.lengte) + u" bytes); de wijzigingen aan het einde zijn niet overgenomen"_s;
        }
    }
    if (!m_leesschade.isEmpty()) {
        // How far each journal read whole: the open may take up the commands before the damage.
        for (const auto& [sleutel, tabel] : tabellen) {
            (void)sleutel;
            const QString journaal = tabel->bestandsnaam() + QString::fromUtf16(NsContainerformaat::Journaalachtervoegsel);
            // A journal that cannot be looked at counts as there and damaged: the take-up then
            // reads it or takes up nothing, never the other tables' part of a command alone.
            const std::optional<bool> daar = Bestandsdiensten().bestaatZeker(journaal);
            if (daar == false)
                continue;
            const ClsBestandbasis::Journaalstand stand = tabel->journaalstand();
            const QString naam = QFileInfo(journaal).fileName();
            m_journaalbeelden.push_back({naam, stand.heelTot, !daar || !stand.schade.isEmpty() || ingekort.contains(naam)});
        }
        log.Corrupt(naam + u": niet geopend zoals de bestanden er staan: "_s + m_leesschade.join(u"; "_s));
        verbergVoortgang();
        sluitTabellen();
        return false;
    }

    controleerVerwijzingenNaLezen(herstel);
    for (auto& [tabel, regel] : herstel)
        m_herstelBijOpenen << std::move(regel);

    const auto& id = m_stamboomrecord.stamboomId;
    if (std::all_of(id.begin(), id.begin() + 8, [](uint8_t b) { return b == 0; }))
        m_stamboomrecord.stamboomId = NieuweStamboomId();
    werkGroepVlaggenBij();
    isGeopend = true;
    verbergVoortgang();
    onlineActief = true;
    log.Schrijf(naam + u" geopend."_s);
    logBestanden();
    return true;
}

bool ClsDatabase::leesTabellenUitWerkmap(QString& foutTekst)
{
    try {
        zetBestandsnamen();
    } catch (const std::exception& fout) {
        foutTekst = QString::fromUtf8(fout.what());
        return false;
    }
    return leesTabellenInhoud(foutTekst);
}

bool ClsDatabase::leesTabellenInhoud(QString& foutTekst, int* fout)
{
    bool ok = true;
    auto laad = [&](ClsBestandbasis& tabel, const std::function<bool()>& lezen, const QString& tekst) {
        if (ok) {
            try {
                if (!lezen()) {
                    ok = false;
                    foutTekst = tekst;
                }
            } catch (const std::exception& mislukt) {
                ok = false;
                foutTekst = QString::fromUtf8(mislukt.what());
                if (const auto* tabelfout = dynamic_cast<const ClsTabelFout*>(&mislukt); tabelfout && fout)
                    *fout = tabelfout->fout();
            }
        }
        (void)tabel;
        stapVoortgang();
    };
    auto index = [&](auto& tabel) {
        laad(tabel, [&tabel] { return tabel.leesBestand(); }, Vertaal(u"Leesfout in bestand "_s) + tabel.alias());
    };
    index(materiaalkoppelingen);
    index(feitenkoppelingen);
    index(groepkoppelingen);
    index(koppelingen);
    index(relatieIndex);
    index(groepIndex);
    index(conditieIndex);
    index(myHeritageMatchIndex);
    index(myHeritageValueAddIndex);

    laad(materialen, [this] { return materialen.leesBestand(materiaalvolgorde()); },
         Vertaal(u"Fout in vullen materiaallijst"_s));
    laad(feiten, [this] { return feiten.leesBestand(ClsFeitVergelijkRecord(this)); },
         Vertaal(u"Fout in vullen feitenlijst"_s));
    laad(personen, [this] {
        // The file holds the list in its order of the last save: loaded in that order (the
        // journal's new records after it), the list is sorted by the current keys only when
        // it is not in theirs. A sort by the keys costs millions of text comparisons; the
        // check costs one pass.
        herbouwSorteersleutels();
        using Lijst = ClsBestandMetGenericListRecords<ClsPersoonRecord>;
        Lijst& lijst = personen;
        if (!lijst.leesBestand(Lijst::InBestandsvolgorde()))
            return false;
        personen.sorteer(persoonvolgorde().vergelijk);
        return true;
    }, Vertaal(u"Fout in vullen personenlijst"_s));
    if (ok) {
        // What the data tables hold that no read takes whole, and index records left by a
        // session that ended between its two writes: held in memory and said, never written here.
        try {
            relatieStore.controleerVerwijzingen();
            groepStore.controleerVerwijzingen();
            conditieStore.controleerVerwijzingen();
            onlineMatchStore.controleerVerwijzingen();
            myHeritageValueAdds.controleerSlots();
        } catch (const std::exception& mislukt) {
            ok = false;
            foutTekst = QString::fromUtf8(mislukt.what());
            if (const auto* tabelfout = dynamic_cast<const ClsTabelFout*>(&mislukt); tabelfout && fout)
                *fout = tabelfout->fout();
        }
    }
    return ok;
}
