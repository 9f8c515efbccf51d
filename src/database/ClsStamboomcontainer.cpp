#include "database/ClsStamboomcontainer.h"

#include "database/ClsContainerFout.h"
#include "database/ClsContainerjournaal.h"
#include "database/ClsStamboomgegevens.h"
#include "database/NsContainerformaat.h"
#include "database/Stamboombestanden.h"
#include "platform/UniquePtrFileStream.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsDiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "store/ClsTabelFout.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/ClsProgrammaVersie.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

using namespace NsContainerformaat;
using namespace Qt::StringLiterals;

namespace {

constexpr char16_t Bewaarfout[] = u"Stamboombestand bewaren: [FOUT] ";

QString bewaarmelding(const char16_t* tekst)
{
    return Vertaal(QString::fromUtf16(Bewaarfout) + QString::fromUtf16(tekst));
}

QString metScheiding(const QString& map)
{
    if (map.endsWith(u'/'))
        return map;
    if (map.endsWith(u'\\'))
        return map.left(map.size() - 1) + u'/';
    return map + u'/';
}

uint32_t programmaversie()
{
    if (Nskestrum::VersionNumber != 0)
        return static_cast<uint32_t>(Nskestrum::VersionNumber);
    return ClsProgrammaVersie::ditProgramma().alsGetal();
}

QByteArray alsUtf16le(const QString& tekst)
{
    QByteArray bytes(tekst.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(tekst.utf16(), tekst.size(), bytes.data());
    return bytes;
}

bool IsZelfdePad(const QString& a, const QString& b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// The folder entry of a file: its length and time of last change.
std::optional<ClsMapItem> bestandsitem(ClsBestandsdiensten& diensten, const QString& pad)
{
    const QFileInfo info(pad);
    const QString naam = info.fileName();
    for (const ClsMapItem& item : diensten.zoekInMap(info.path(), naam, Mapvelden::ZonderAttributen)) {
        if (item.naam == naam && !item.isMap && !item.isSymbolischeLink)
            return item;
    }
    return std::nullopt;
}

// The entry before a component's contents: name length, stored name, contents length.
QByteArray entrykop(const QString& opgeslagen, uint32_t lengte)
{
    QByteArray kop;
    uchar woord[4];
    qToLittleEndian<uint32_t>(uint32_t(opgeslagen.size()), woord);
    kop.append(reinterpret_cast<const char*>(woord), 4);
    kop.append(alsUtf16le(opgeslagen));
    qToLittleEndian<uint32_t>(lengte, woord);
    kop.append(reinterpret_cast<const char*>(woord), 4);
    return kop;
}

// The tree's component files and the journals its tables keep beside theirs, by the folder's
// listing inhoud. A table with a journal is packed as its file stands (the table in memory
// holds the journal too); extra is what the list holds beyond the sizes the database gives.
std::vector<StamboomBestandRecord> componentenMetJournalen(const ClsStamboomgegevens* database, const QString& map,
                                                           const QString& naam, const QList<ClsMapItem>& inhoud,
                                                           int64_t& extra)
{
    std::vector<StamboomBestandRecord> lijst = StamboomBestandenLijst(database, map, naam);
    QHash<QString, uint64_t> groottes;
    bool journalen = false;
    for (const ClsMapItem& item : inhoud) {
        if (!item.isMap) {
            groottes.insert(item.naam, item.grootte);
            journalen = journalen || item.naam.endsWith(QStringView(Journaalachtervoegsel));
        }
    }
    extra = 0;
    const size_t tabellen = lijst.size();
    for (size_t i = 0; i < tabellen && journalen; ++i) {
        const QString tabel = NaamVanSysteempad(lijst[i].Naam);
        const auto journaal = groottes.constFind(tabel + QString::fromUtf16(Journaalachtervoegsel));
        const auto bestand = groottes.constFind(tabel);
        if (journaal == groottes.cend() || bestand == groottes.cend() || !tabel.endsWith(u".ksf"_s))
            continue;
        extra += int64_t(*journaal) + int64_t(*bestand) - int64_t(lijst[i].Grootte);
        lijst[i].Grootte = *bestand;
        lijst.push_back({lijst[i].Naam + QString::fromUtf16(Journaalachtervoegsel), *journaal});
    }
    return lijst;
}

bool isRuimte(const ClsContainerbasis::Lid& lid)
{
    return lid.naam == QStringView(Ruimtenaam);
}

// Compared in blocks of this size (the disk's page).
constexpr int64_t Vergelijkblok = 4096;
// A stretch of the journal holds at most this much.
constexpr uint64_t Grootstestuk = uint64_t(64) << 20;
// The head of a stretch in the journal (position and length).
constexpr uint64_t Stukkop = 12;
// Differing bytes closer than this are one stretch: a head costs more than the bytes between.
constexpr int64_t Stukafstand = 16;
// A block with more stretches than this goes into the journal whole.
constexpr size_t Meestestukken = 48;

// The bytes of the small stretches, held together for as long as the stretches point into it.
class Stukgeheugen {
public:
    QByteArray bewaar(const char* data, qsizetype lengte)
    {
        if (m_delen.empty() || m_vrij < lengte) {
            m_grootte = std::max(qsizetype(1) << 20, lengte);
            m_delen.push_back(std::make_unique<char[]>(size_t(m_grootte)));
            m_vrij = m_grootte;
        }
        char* plek = m_delen.back().get() + (m_grootte - m_vrij);
        m_vrij -= lengte;
        std::memcpy(plek, data, size_t(lengte));
        return QByteArray::fromRawData(plek, lengte);
    }

private:
    std::vector<std::unique_ptr<char[]>> m_delen;
    qsizetype m_grootte = 0;
    qsizetype m_vrij = 0;
};

void voegStukToe(std::vector<Containerstuk>& stukken, uint64_t positie, uint64_t lengte, const QString& bron,
                 uint64_t bronpositie)
{
    if (lengte == 0)
        return;
    if (!stukken.empty()) {
        Containerstuk& vorige = stukken.back();
        if (vorige.bytes.isEmpty() && vorige.bron == bron && vorige.positie + vorige.lengte == positie
            && vorige.bronpositie + vorige.lengte == bronpositie && vorige.lengte + lengte <= Grootstestuk) {
            vorige.lengte += lengte;
            return;
        }
    }
    while (lengte > 0) {
        const uint64_t stuk = std::min(lengte, Grootstestuk);
        stukken.push_back(Containerstuk{positie, stuk, {}, bron, bronpositie});
        positie += stuk;
        bronpositie += stuk;
        lengte -= stuk;
    }
}

// The first byte from i on where a and b differ, or n.
int64_t eersteVerschil(const char* a, const char* b, int64_t i, int64_t n)
{
    for (; i + 8 <= n; i += 8) {
        uint64_t x = 0, y = 0;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y)
            break;
    }
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// The differing bytes of one block (a new, b old) as stretches [begin, eind); empty when
// there are more than Meestestukken.
void verschillen(const char* a, const char* b, int64_t n, std::vector<std::pair<int64_t, int64_t>>& uit)
{
    uit.clear();
    for (int64_t i = eersteVerschil(a, b, 0, n); i < n;) {
        int64_t eind = i + 1;
        for (;;) {
            while (eind < n && a[eind] != b[eind])
                ++eind;
            const int64_t volgende = eersteVerschil(a, b, eind, n);
            if (volgende >= n || volgende - eind >= Stukafstand) {
                uit.emplace_back(i, eind);
                i = volgende;
                break;
            }
            eind = volgende + 1;
        }
        if (uit.size() > Meestestukken) {
            uit.clear();
            return;
        }
    }
}

// The bytes of the working file (from 0) that differ from the tree file's bytes at positie,
// as stretches: a block with a few changed fields gives their bytes only, so that the
// journal stays small; a block changed throughout is written from the working file. False
// when either cannot be read.
bool vergelijk(ClsBestandsdiensten& diensten, const QString& bron, int boom, uint64_t positie, uint64_t lengte,
               std::vector<Containerstuk>& stukken, std::vector<char>& a, std::vector<char>& b, Stukgeheugen& geheugen,
               uint64_t& paginas)
{
    UniquePtrFileStream bestand(diensten, diensten.open(bron, Openmodus::LezenDeelLezen, Linkregel::Weigeren));
    if (!bestand.isGeldig() || !diensten.zoekPositie(boom, int64_t(positie)))
        return false;
    std::vector<std::pair<int64_t, int64_t>> delen;
    for (uint64_t gedaan = 0; gedaan < lengte;) {
        const int64_t n = int64_t(std::min<uint64_t>(lengte - gedaan, uint64_t(a.size())));
        if (diensten.lees(bestand.get(), a.data(), n) != n || diensten.lees(boom, b.data(), n) != n)
            return false;
        for (int64_t i = 0; i < n; i += Vergelijkblok) {
            const int64_t m = std::min(Vergelijkblok, n - i);
            if (std::memcmp(a.data() + i, b.data() + i, size_t(m)) == 0)
                continue;
            verschillen(a.data() + i, b.data() + i, m, delen);
            uint64_t fijn = 0;
            for (const auto& [begin, eind] : delen)
                fijn += Stukkop + uint64_t(eind - begin);
            if (delen.empty() || fijn >= uint64_t(m)) {
                voegStukToe(stukken, positie + gedaan + uint64_t(i), uint64_t(m), bron, gedaan + uint64_t(i));
                continue;
            }
            // The page is written in place whole, the journal holds only the fields.
            paginas += uint64_t(m);
            for (const auto& [begin, eind] : delen)
                stukken.push_back({positie + gedaan + uint64_t(i + begin), uint64_t(eind - begin),
                                   geheugen.bewaar(a.data() + i + begin, eind - begin), {}, 0});
        }
        gedaan += uint64_t(n);
    }
    return true;
}

// A refusal of an entry; the creation handler logs it with the entry name.
struct Aanmaakfout {};
struct Schrijffout {};

} // namespace

ClsStamboomcontainer::ClsStamboomcontainer(ClsStamboomgegevens* database, bool inpakken, const QString& bronpad,
                                           const QString& stamboomnaam, const QString& doelpad)
    : Database(database), Inpakken(inpakken), Bronpad(bronpad), Stamboomnaam(stamboomnaam), Doelpad(doelpad)
{
}

QString ClsStamboomcontainer::titel() const
{
    if (Inpakken)
        return Stamboomnaam + QStringLiteral(".kstf ") + Vertaal(QStringLiteral("inpakken"));
    const QString naam = NaamVanSysteempad(Bronpad);
    const qsizetype punt = naam.lastIndexOf(u'.');
    const QString extensie = punt < 0 ? QString() : naam.mid(punt);
    return Stamboomnaam + extensie + u' ' + Vertaal(QStringLiteral("uitpakken"));
}

bool ClsStamboomcontainer::Execute()
{
    struct Voortgang {
        Voortgang(const QString& titel)
        {
            StartVoortgang(titel, Voortgangsmaximum);
            VerwerkWachtendeGebeurtenissen();
        }
        ~Voortgang() { EindeVoortgang(); }
    } voortgang(titel());
    return Inpakken ? Pack() : Unpack();
}

void ClsStamboomcontainer::voortgangsstap()
{
    ++m_positie;
    StapVoortgang(std::min(m_positie, Voortgangsmaximum));
    VerwerkWachtendeGebeurtenissen();
}

void ClsStamboomcontainer::meldBewaarfout(const QString& tekst)
{
    if (Database && Database->meldtBewaarfoutZelf())
        ClsLog::Instantie().Fout(tekst);
    else
        ShowError(tekst, 0);
}

void ClsStamboomcontainer::AbortPack(ClsVeiligBestand& container, const QString& tekst, int fout, bool verwijderen)
{
    if (Database)
        Database->noteerPakfout(fout);
    meldBewaarfout(tekst);
    if (verwijderen)
        container.annuleer();
}

bool ClsStamboomcontainer::Pack()
{
    try {
        return PakIn();
    } catch (const ClsTabelFout& mislukt) {
        // Logged where it was raised, with its cause; the temporary container is gone.
        Database->noteerPakfout(mislukt.fout());
        if (!Database->meldtBewaarfoutZelf())
            ToonGelogdeFout(mislukt.melding());
        return false;
    }
}

bool ClsStamboomcontainer::PakIn()
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    ClsLog& log = ClsLog::Instantie();
    log.Debug(Stamboomnaam + QStringLiteral(".kstf inpakken"));
    Database->noteerPakfout(0);

    Stamboomrecord& record = Database->stamboomrecord();
    record.versiestempel = HuidigVersiestempel;
    record.aantalPersonen = Database->aantalPersonen();
    record.programmaversie = programmaversie();

    // Listed once for every step below: the pack reads the folder and writes only beside the
    // tree file, until it marks the folder's files, which changes no entry's size or time.
    const QList<ClsMapItem> inhoud = diensten.zoekInMap(Bronpad, u"*"_s);
    ClsContainerbasis* basis = Database->containerbasis();
    if (basis) {
        switch (PackInPlaats(*basis, inhoud)) {
        case Inplaats::Bewaard:
            return true;
        case Inplaats::Mislukt:
            return false;
        case Inplaats::Geheel:
            basis->wis();
            break;
        }
    }
    std::vector<ClsContainerbasis::Lid> leden;
    // The whole file takes the order the save in place chose, so that the next save finds
    // the components that change size at the end.
    int64_t journaalbytes = 0;
    std::vector<StamboomBestandRecord> componenten
        = componentenMetJournalen(Database, metScheiding(Bronpad), Stamboomnaam, inhoud, journaalbytes);
    if (!m_volgorde.empty()) {
        QHash<QString, size_t> plaats;
        for (size_t i = 0; i < m_volgorde.size(); ++i)
            plaats.insert(m_volgorde[i], i);
        std::stable_sort(componenten.begin(), componenten.end(), [&](const auto& a, const auto& b) {
            return plaats.value(NaamVanSysteempad(a.Naam), m_volgorde.size())
                < plaats.value(NaamVanSysteempad(b.Naam), m_volgorde.size());
        });
    }

    const QString tijdelijk = Doelpad + QStringLiteral("_tmp");

    // A leftover of an earlier run is replaced; a link there is removed rather than
    // followed, so the container never lands in the file it points to.
    ClsVeiligBestand::Opties opties;
    opties.tijdelijkPad = tijdelijk;
    opties.houdTijdelijkAlsHernoemenFaalt = true;
    // A tree file that is not there yet (a new tree, an import) appears only by a rename that
    // never replaces a file another made meanwhile.
    opties.nooitVervangenAlsAfwezig = true;
    ClsVeiligBestand container(Doelpad, std::move(opties));
    bool aangemaakt = true;
    if (Bestandsdiensten().isSymbolischeLink(tijdelijk))
        aangemaakt = VerwijderBestand(tijdelijk);
    else
        ZetBestandAttribuut(tijdelijk, Bestandsattribuut::Normaal);
    if (!aangemaakt || !container.open()) {
        AbortPack(container, bewaarmelding(u"Kan attribuut van _tmp bestand niet aanpassen ") + tijdelijk,
                  aangemaakt ? container.fout() : diensten.laatsteFout());
        return false;
    }
    auto schrijf = [&](const void* data, int64_t aantal) { return container.schrijf(data, aantal); };

    log.Debug(QStringLiteral("Stamboomrecord schrijven"));
    const std::array<uint8_t, Stamboomrecord::Grootte> kop = record.naarBytes();
    if (!schrijf(kop.data(), Stamboomrecord::Grootte)) {
        log.Fout(QStringLiteral("Stamboomrecord: schrijffout"));
        AbortPack(container, bewaarmelding(u"Kan stamboomrecord niet naar tijdelijk bestand schrijven"), container.fout());
        return false;
    }
    uint64_t veldbytes = Stamboomrecord::Grootte;
    uint64_t inhoudbytes = 0;
    voortgangsstap();

    const QString bron = metScheiding(Bronpad);
    m_buffer.resize(static_cast<size_t>(Kopieerblok));
    for (const StamboomBestandRecord& item : componenten) {
        const QString bestandsnaam = NaamVanSysteempad(item.Naam);
        const QString foutlabel = bestandsnaam + QStringLiteral(": schrijffout ");
        const QString componentpad = bron + bestandsnaam;
        // A component that is a link is refused: its target is never packed into the tree.
        UniquePtrFileStream component(diensten, diensten.open(componentpad, Openmodus::LezenDeelLezen, Linkregel::Weigeren));
        const std::optional<uint64_t> grootte = component.isGeldig() ? diensten.grootte(componentpad) : std::nullopt;
        if (!grootte) {
            AbortPack(container, bewaarmelding(u"Kan bestand niet openen ") + componentpad, diensten.laatsteFout());
            return false;
        }
        const QString opgeslagen = OpgeslagenNaam(bestandsnaam, Stamboomnaam);
        const uint32_t n = static_cast<uint32_t>(opgeslagen.size());
        leden.push_back({bestandsnaam, inhoudbytes + veldbytes, 8 + uint64_t(n) * 2, *grootte, {}});
        inhoudbytes += *grootte;
        log.Debug(QStringLiteral("Lengte bestandsnaam ") + opgeslagen + QStringLiteral(" schrijven (")
                  + QString::number(n) + u')');
        uchar woord[4];
        qToLittleEndian<uint32_t>(n, woord);
        if (!schrijf(woord, 4)) {
            log.Fout(foutlabel + u'1');
            AbortPack(container, bewaarmelding(u"Kan lengte bestandsnaam niet naar tijdelijk bestand schrijven ") + opgeslagen, container.fout());
            return false;
        }
        veldbytes += 4;

        log.Debug(QStringLiteral("Bestandsnaam ") + opgeslagen + QStringLiteral(" schrijven"));
        const QByteArray naambytes = alsUtf16le(opgeslagen);
        if (!schrijf(naambytes.constData(), naambytes.size())) {
            log.Fout(foutlabel + u'2');
            AbortPack(container, bewaarmelding(u"Kan bestandsnaam niet naar tijdelijk bestand schrijven ") + opgeslagen, container.fout());
            return false;
        }
        veldbytes += static_cast<uint64_t>(naambytes.size());

        const uint32_t lengte = static_cast<uint32_t>(*grootte);
        log.Debug(QStringLiteral("Lengte bestand ") + opgeslagen + QStringLiteral(" schrijven (")
                  + QString::number(static_cast<int32_t>(lengte)) + u')');
        qToLittleEndian<uint32_t>(lengte, woord);
        if (!schrijf(woord, 4)) {
            log.Fout(foutlabel + u'3');
            AbortPack(container, bewaarmelding(u"Kan lengte bestand niet naar tijdelijk bestand schrijven ") + opgeslagen, container.fout());
            return false;
        }
        veldbytes += 4;

        log.Debug(QStringLiteral("Bestand ") + opgeslagen + QStringLiteral(" schrijven"));
        const QString inhoudmelding = bewaarmelding(u"Kan inhoud bestand niet naar tijdelijk bestand schrijven ") + opgeslagen;
        // A length word holds no more than 4 GiB - 1; a larger file is refused before it is copied.
        if (*grootte > std::numeric_limits<uint32_t>::max()) {
            log.Fout(foutlabel + u'4');
            AbortPack(container, inhoudmelding, 0);
            return false;
        }
        uint64_t gekopieerd = 0;
        for (;;) {
            const int64_t gelezen = diensten.lees(component.get(), m_buffer.data(), Kopieerblok);
            if (gelezen < 0 || (gelezen > 0 && !schrijf(m_buffer.data(), gelezen))) {
                AbortPack(container, inhoudmelding, gelezen < 0 ? diensten.laatsteFout() : container.fout());
                return false;
            }
            if (gelezen == 0)
                break;
            gekopieerd += static_cast<uint64_t>(gelezen);
        }
        if (gekopieerd != *grootte || gekopieerd != item.Grootte) {
            log.Fout(foutlabel + u'4');
            AbortPack(container, inhoudmelding, 0);
            return false;
        }
        // Room to grow in place, for the tree whose saves this session makes in place.
        if (const uint64_t ruimte = RuimteNa(*grootte, GroeitAchteraan(bestandsnaam)); basis && ruimte > 0) {
            const uint64_t vrij = ruimte - Ruimtekop;
            const QByteArray vrijkop = entrykop(QString::fromUtf16(Ruimtenaam), uint32_t(vrij));
            leden.push_back({QString::fromUtf16(Ruimtenaam), inhoudbytes + veldbytes, Ruimtekop, vrij, {}});
            bool geschreven = schrijf(vrijkop.constData(), vrijkop.size());
            std::fill(m_buffer.begin(), m_buffer.end(), char(0));
            for (uint64_t gedaan = 0; geschreven && gedaan < vrij;) {
                const int64_t n = int64_t(std::min<uint64_t>(vrij - gedaan, m_buffer.size()));
                geschreven = schrijf(m_buffer.data(), n);
                gedaan += uint64_t(n);
            }
            if (!geschreven) {
                log.Fout(foutlabel + u'5');
                AbortPack(container, inhoudmelding, container.fout());
                return false;
            }
            veldbytes += Ruimtekop + vrij;
        }
        voortgangsstap();
    }

    // Everything must be in the file before it may replace the tree file: the size it
    // should have, flushed to the disk and closed without an error.
    const QString nietAlles = bewaarmelding(u"Niet alle data is weggeschreven.");
    const std::optional<uint64_t> omvang = diensten.grootte(tijdelijk);
    if (!omvang || *omvang > std::numeric_limits<uint32_t>::max() || *omvang != veldbytes + uint64_t(int64_t(Database->totaleGrootte()) + journaalbytes)
        || !container.bereidVoor()) {
        AbortPack(container, nietAlles, !omvang ? diensten.laatsteFout() : container.fout());
        return false;
    }

    // A journal of an interrupted save in place belongs to the old tree file; it goes first,
    // and the folder flush after the rename makes both last.
    if (!ClsContainerjournaal::verwijder(Doelpad)) {
        AbortPack(container, bewaarmelding(u"Kan journaal niet verwijderen ") + ClsContainerjournaal::journaalpad(Doelpad),
                  diensten.laatsteFout());
        return false;
    }

    // One step replaces the old container by the new one; there is never a moment without
    // a whole tree file. The save counts only once the folder is flushed as well.
    if (!container.zetInPlaats()) {
        if (container.nieuwOpPlaats()) {
            log.Fout(QStringLiteral("Stamboombestand bewaren: de map van ") + Doelpad
                     + QStringLiteral(" kan niet naar schijf geschreven worden"));
            // Not a failure like the others: the new file stands, which the caller's message
            // cannot tell, so this one is always shown.
            // The writer's text says the file is in place; the cause follows in Dutch.
            ShowError(bewaarmelding(u"Stamboombestand niet veilig op schijf: ") + container.foutTekst() + QStringLiteral("; ")
                          + SchrijffoutOorzaak(container.fout(), MapVanSysteempad(Doelpad)) + u'.',
                      0);
        } else {
            AbortPack(container, bewaarmelding(u"Kan tijdelijk bestand niet hernoemen ") + tijdelijk, container.fout(), false);
        }
        return false;
    }

    // Read-only without the archive mark: the working folder now matches the tree file.
    WandelDoorMap(Bronpad, Bestandsattribuut::AlleenLezen, inhoud);
    if (basis)
        legBasisVast(*basis, Doelpad, std::move(leden), inhoud);
    log.Schrijf(QStringLiteral("Stamboombestand bewaard."));
    return true;
}

void ClsStamboomcontainer::legBasisVast(ClsContainerbasis& basis, const QString& stamboompad,
                                        std::vector<ClsContainerbasis::Lid> leden, const QList<ClsMapItem>& inhoud)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    basis.wis();
    const std::optional<ClsMapItem> boom = bestandsitem(diensten, stamboompad);
    if (!boom)
        return;
    QHash<QString, QDateTime> tijden;
    for (const ClsMapItem& item : inhoud)
        tijden.insert(item.naam, item.gewijzigd);
    for (ClsContainerbasis::Lid& lid : leden) {
        if (isRuimte(lid))
            continue;
        const auto tijd = tijden.constFind(lid.naam);
        if (tijd == tijden.cend())
            return;
        lid.gewijzigd = *tijd;
    }
    basis.pad = stamboompad;
    basis.grootte = boom->grootte;
    basis.gewijzigd = boom->gewijzigd;
    basis.leden = std::move(leden);
}

ClsStamboomcontainer::Inplaats ClsStamboomcontainer::PackInPlaats(ClsContainerbasis& basis,
                                                                 const QList<ClsMapItem>& werkbestanden)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    ClsLog& log = ClsLog::Instantie();
    if (!basis.isBekend() || !IsZelfdePad(basis.pad, Doelpad))
        return Inplaats::Geheel;
    // A tree file that changed since (another program, a restored copy) is written whole.
    const std::optional<ClsMapItem> boomitem = bestandsitem(diensten, Doelpad);
    if (!boomitem || boomitem->grootte != basis.grootte || boomitem->gewijzigd != basis.gewijzigd)
        return Inplaats::Geheel;

    struct Nieuw {
        QString naam;
        QString pad;
        uint64_t lengte = 0;
        QDateTime gewijzigd;
        bool archief = false;
        QByteArray kop;
    };
    const QString bron = metScheiding(Bronpad);
    QHash<QString, ClsMapItem> items;
    for (const ClsMapItem& item : werkbestanden)
        items.insert(item.naam, item);
    std::vector<Nieuw> nieuw;
    QHash<QString, size_t> nieuwIndex;
    int64_t journaalbytes = 0;
    for (const StamboomBestandRecord& r : componentenMetJournalen(Database, bron, Stamboomnaam, werkbestanden, journaalbytes)) {
        const QString naam = NaamVanSysteempad(r.Naam);
        const auto it = items.constFind(naam);
        // What the whole pack refuses, it refuses with its own message.
        if (it == items.cend() || it->isMap || it->isSymbolischeLink || it->grootte != r.Grootte
            || r.Grootte > std::numeric_limits<uint32_t>::max() || nieuwIndex.contains(naam))
            return Inplaats::Geheel;
        nieuwIndex.insert(naam, nieuw.size());
        nieuw.push_back({naam, bron + naam, r.Grootte, it->gewijzigd, (it->attributen & Bestandsattribuut::Archief) != 0,
                         entrykop(OpgeslagenNaam(naam, Stamboomnaam), uint32_t(r.Grootte))});
    }
    // Every component of the tree file owns a slot: its entry and the free room up to the next
    // component (or the end of the file). One that still fits its slot keeps its place, the
    // rest of the slot free room; the slot of one that outgrew it or went becomes free room
    // of the slot before it. What moved and what is new follows at the end, largest first
    // (the small ones that grow with most edits are then the last), each with room behind it.
    struct Plaatsing {
        size_t nieuw;
        uint64_t begin;
        const ClsContainerbasis::Lid* lid;   // null: written whole at its new place
    };
    std::vector<Plaatsing> plaatsingen;
    std::vector<std::pair<uint64_t, uint64_t>> vrij;   // free room: begin, end
    QSet<QString> oudeNamen;
    QSet<std::pair<uint64_t, uint64_t>> oudeRuimte;    // free entries as the file holds them: begin, length
    std::vector<size_t> componenten;
    for (size_t i = 0; i < basis.leden.size(); ++i) {
        const ClsContainerbasis::Lid& lid = basis.leden[i];
        if (isRuimte(lid)) {
            oudeRuimte.insert({lid.begin, lid.lengte});
        } else {
            componenten.push_back(i);
            oudeNamen.insert(lid.naam);
        }
    }
    const auto voegRuimteToe = [&](uint64_t begin, uint64_t eind) {
        if (eind == begin)
            return true;
        vrij.push_back({begin, eind});
        return eind - begin >= Ruimtekop && eind - begin - Ruimtekop <= std::numeric_limits<uint32_t>::max();
    };
    std::vector<size_t> verschoven;
    uint64_t vrijVanaf = Stamboomrecord::Grootte;
    for (size_t c = 0; c < componenten.size(); ++c) {
        const ClsContainerbasis::Lid& lid = basis.leden[componenten[c]];
        // The last may grow past the end of the file.
        const uint64_t slotEinde = c + 1 < componenten.size() ? basis.leden[componenten[c + 1]].begin
                                                              : std::numeric_limits<uint64_t>::max();
        const auto it = nieuwIndex.constFind(lid.naam);
        if (it == nieuwIndex.cend())
            continue;
        const Nieuw& n = nieuw[*it];
        const uint64_t inhoudEinde = lid.begin + lid.kop + n.lengte;
        if (uint64_t(n.kop.size()) != lid.kop || lid.begin < vrijVanaf
            || (inhoudEinde != slotEinde && inhoudEinde + Ruimtekop > slotEinde)) {
            verschoven.push_back(*it);
            continue;
        }
        if (!voegRuimteToe(vrijVanaf, lid.begin))
            return Inplaats::Geheel;
        plaatsingen.push_back({*it, lid.begin, &lid});
        vrijVanaf = inhoudEinde;
    }
    for (size_t j = 0; j < nieuw.size(); ++j) {
        if (!oudeNamen.contains(nieuw[j].naam))
            verschoven.push_back(j);
    }
    std::stable_sort(verschoven.begin(), verschoven.end(),
                     [&](size_t a, size_t b) { return nieuw[a].lengte > nieuw[b].lengte; });
    // Room at the end too small for a head is cut off, or made room enough for one.
    uint64_t positie = std::max(vrijVanaf, basis.grootte);
    if (positie > vrijVanaf && positie - vrijVanaf < Ruimtekop)
        positie = verschoven.empty() ? vrijVanaf : vrijVanaf + Ruimtekop;
    if (!voegRuimteToe(vrijVanaf, positie))
        return Inplaats::Geheel;
    for (const size_t j : verschoven) {
        plaatsingen.push_back({j, positie, nullptr});
        positie += uint64_t(nieuw[j].kop.size()) + nieuw[j].lengte;
        const uint64_t ruimte = RuimteNa(nieuw[j].lengte, GroeitAchteraan(nieuw[j].naam));
        voegRuimteToe(positie, positie + ruimte);
        positie += ruimte;
    }
    const uint64_t lengte = positie;
    // Room beyond what a whole save would leave is given back by a whole save once it comes
    // to half the contents (and a mebibyte: a small tree keeps its saves in place).
    uint64_t inhoud = 0;
    uint64_t bedoeld = 0;
    for (const Nieuw& n : nieuw) {
        inhoud += n.lengte;
        bedoeld += RuimteNa(n.lengte, GroeitAchteraan(n.naam));
    }
    uint64_t totaalVrij = 0;
    for (const auto& [begin, eind] : vrij)
        totaalVrij += eind - begin;
    if (totaalVrij > bedoeld && totaalVrij - bedoeld > std::max(inhoud / 2, uint64_t(1) << 20))
        return Inplaats::Geheel;

    m_volgorde.clear();
    for (const Plaatsing& p : plaatsingen)
        m_volgorde.push_back(nieuw[p.nieuw].naam);

    UniquePtrFileStream boom(diensten, diensten.open(Doelpad, Openmodus::LezenDeelLezen, Linkregel::Weigeren));
    if (!boom.isGeldig())
        return Inplaats::Geheel;
    // Declared before the stretches that point into it.
    Stukgeheugen geheugen;
    std::vector<Containerstuk> stukken;
    const std::array<uint8_t, Stamboomrecord::Grootte> kop = Database->stamboomrecord().naarBytes();
    std::array<uint8_t, Stamboomrecord::Grootte> oudeKop{};
    // A file of the previous layout, or one whose journal is still to be written in (the
    // open completes it first; nothing writes into it meanwhile), is written whole.
    if (diensten.lees(boom.get(), oudeKop.data(), Stamboomrecord::Grootte) != Stamboomrecord::Grootte)
        return Inplaats::Geheel;
    if (const uint32_t oudeStempel = qFromLittleEndian<uint32_t>(oudeKop.data());
        !Stamboomrecord::isHuidigeIndeling(oudeStempel) || ClsContainerjournaal::IsWachtmerk(oudeStempel))
        return Inplaats::Geheel;
    // Always in the journal, changed or not: the tree file carries the journal's wait mark
    // in its stamp while the journal is written into it, and a build that applies the
    // journal without knowing the mark takes the stamp back from here.
    stukken.push_back({0, kop.size(), QByteArray(reinterpret_cast<const char*>(kop.data()), kop.size()), {}, 0});
    voortgangsstap();

    std::vector<char> a(static_cast<size_t>(Kopieerblok));
    std::vector<char> b(static_cast<size_t>(Kopieerblok));
    uint64_t fijnePaginas = 0;
    std::vector<ClsContainerbasis::Lid> leden;
    const QString ruimtenaam = QString::fromUtf16(Ruimtenaam);
    for (const auto& [begin, eind] : vrij) {
        const uint64_t vrijeLengte = eind - begin - Ruimtekop;
        leden.push_back({ruimtenaam, begin, Ruimtekop, vrijeLengte, {}});
        // Only a head that is not there yet is written; the room's bytes mean nothing.
        if (!oudeRuimte.contains({begin, vrijeLengte}))
            stukken.push_back({begin, Ruimtekop, entrykop(ruimtenaam, uint32_t(vrijeLengte)), {}, 0});
    }
    for (const Plaatsing& p : plaatsingen) {
        const Nieuw& n = nieuw[p.nieuw];
        const uint64_t positie = p.begin;
        const uint64_t kopLengte = uint64_t(n.kop.size());
        leden.push_back({n.naam, positie, kopLengte, n.lengte, n.gewijzigd});
        const ClsContainerbasis::Lid* lid = p.lid;
        if (!lid) {
            stukken.push_back({positie, kopLengte, n.kop, {}, 0});
            voegStukToe(stukken, positie + kopLengte, n.lengte, n.pad, 0);
        } else {
            // The same stored name at the same place (the basis holds only such names): only
            // a changed length changes the entry's head.
            if (n.lengte != lid->lengte)
                stukken.push_back({positie, kopLengte, n.kop, {}, 0});
            const uint64_t gedeeld = std::min(lid->lengte, n.lengte);
            const bool veranderd = n.archief || n.lengte != lid->lengte || n.gewijzigd != lid->gewijzigd;
            // What a table wrote in place it names, so a large table is not read through.
            std::vector<std::pair<uint64_t, uint64_t>> bekend;
            if (veranderd && Database->stukkenSinds(n.naam, lid->gewijzigd, n.gewijzigd, bekend)) {
                std::sort(bekend.begin(), bekend.end());
                for (const auto& [begin, lengte] : bekend) {
                    if (begin < gedeeld)
                        voegStukToe(stukken, positie + kopLengte + begin, std::min(lengte, gedeeld - begin), n.pad, begin);
                }
            } else if (veranderd
                       && !vergelijk(diensten, n.pad, boom.get(), positie + kopLengte, gedeeld, stukken, a, b, geheugen,
                                     fijnePaginas)) {
                return Inplaats::Geheel;
            }
            voegStukToe(stukken, positie + kopLengte + gedeeld, n.lengte - gedeeld, n.pad, gedeeld);
        }
        voortgangsstap();
    }
    boom.sluit();
    std::sort(leden.begin(), leden.end(), [](const auto& x, const auto& y) { return x.begin < y.begin; });
    // Through the journal a stretch is written, read back and written in place (a field's
    // stretch in place as its whole page); past three quarters of the file in those bytes one
    // write of the whole costs less. The compare is paid either way.
    uint64_t journaal = 0;
    uint64_t teSchrijven = fijnePaginas;
    for (const Containerstuk& stuk : stukken) {
        journaal += Stukkop + (stuk.bytes.isEmpty() ? stuk.lengte : uint64_t(stuk.bytes.size()));
        if (stuk.bytes.isEmpty())
            teSchrijven += stuk.lengte;
    }
    if (lengte > std::numeric_limits<uint32_t>::max() || (2 * journaal + teSchrijven) * 4 > lengte * 3)
        return Inplaats::Geheel;

    QString fout;
    const ClsContainerjournaal::Uitslag uitslag
        = ClsContainerjournaal::bewaar(Doelpad, basis.grootte, lengte, Database->stamboomrecord().stamboomId, stukken, fout);
    if (uitslag != ClsContainerjournaal::Uitslag::Bewaard)
        Database->noteerPakfout(diensten.laatsteFout());   // taken where the write failed
    switch (uitslag) {
    case ClsContainerjournaal::Uitslag::Bewaard:
        break;
    case ClsContainerjournaal::Uitslag::Ongewijzigd:
        log.Fout(QStringLiteral("Stamboombestand bewaren: ") + Doelpad + QStringLiteral(": ") + fout);
        meldBewaarfout(bewaarmelding(u"Kan journaal niet schrijven ") + ClsContainerjournaal::journaalpad(Doelpad) + QStringLiteral(": ") + fout);
        return Inplaats::Mislukt;
    case ClsContainerjournaal::Uitslag::Onderbroken:
        basis.wis();
        log.Fout(QStringLiteral("Stamboombestand bewaren: ") + Doelpad + QStringLiteral(" onderbroken: ") + fout);
        meldBewaarfout(bewaarmelding(u"Stamboombestand niet volledig bijgewerkt; het wordt bij het volgende openen voltooid: ")
                       + fout);
        return Inplaats::Mislukt;
    }
    WandelDoorMap(Bronpad, Bestandsattribuut::AlleenLezen, werkbestanden);
    legBasisVast(basis, Doelpad, std::move(leden), werkbestanden);
    log.Schrijf(QStringLiteral("Stamboombestand bewaard (") + QString::number(teSchrijven)
                + QStringLiteral(" byte op hun plaats)."));
    return Inplaats::Bewaard;
}

QString ClsStamboomcontainer::Toets(const QString& pad, const QString& stamboomnaam)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (diensten.bestaat(ClsContainerjournaal::journaalpad(pad)))
        return {};
    UniquePtrFileStream container(diensten, diensten.open(pad, Openmodus::LezenDeelLezen));
    if (!container.isGeldig())
        return Vertaal(QStringLiteral("het bestand kan niet gelezen worden (")) + diensten.laatsteFoutTekst() + u')';
    // A file passes over what it need not read.
    class Bestandsbron : public Containerbron {
    public:
        Bestandsbron(ClsBestandsdiensten& d, int h) : m_d(d), m_h(h) {}
        bool lees(void* buffer, int64_t aantal) override
        {
            if (m_d.lees(m_h, buffer, aantal) != aantal)
                return false;
            m_positie += uint64_t(aantal);
            return true;
        }
        bool slaOver(uint64_t aantal) override
        {
            m_positie += aantal;
            return m_d.zoekPositie(m_h, int64_t(m_positie));
        }

    private:
        ClsBestandsdiensten& m_d;
        int m_h;
        uint64_t m_positie = 0;
    } bron(diensten, container.get());
    // A size that cannot be read is no damaged file: the check says why it cannot read it.
    const std::optional<uint64_t> grootte = diensten.grootte(pad);
    if (!grootte)
        return Vertaal(QStringLiteral("het bestand kan niet gelezen worden ("))
               + SchrijffoutOorzaak(diensten.laatsteFout(), MapVanSysteempad(pad)) + u')';
    return Toets(bron, *grootte, stamboomnaam, pad);
}

QString ClsStamboomcontainer::Toets(Containerbron& bron, uint64_t grootte, const QString& stamboomnaam, const QString& naam)
{
    const QString beschadigd = Vertaal(QStringLiteral("het stamboombestand is beschadigd"));
    uchar woord[4];
    if (grootte < 4 || !bron.lees(woord, 4))
        return beschadigd;
    const uint32_t stempel = qFromLittleEndian<uint32_t>(woord);
    // Written in place while its journal was pending, and the journal is not beside it.
    if (ClsContainerjournaal::IsWachtmerk(stempel))
        return ClsContainerjournaal::OntbrekendJournaalMelding(naam);
    if ((stempel >> 16) != (HuidigVersiestempel >> 16))
        return Vertaal(QStringLiteral("het bestand wordt niet herkend als een Kestrum-bestand"));
    // A tree older than the previous format is the open's to explain.
    if (stempel < OudsteVorigeVersiestempel)
        return {};
    uint64_t positie = uint64_t(KopGrootte(stempel));
    if (positie < grootte && !bron.slaOver(positie - 4))
        return beschadigd;
    QSet<QString> namen;
    while (positie < grootte) {
        if (grootte - positie < 4 || !bron.lees(woord, 4))
            return beschadigd;
        const uint32_t naamlengte = qFromLittleEndian<uint32_t>(woord);
        if (naamlengte > MaximaleNaamlengte)
            return beschadigd;
        std::array<char16_t, MaximaleNaamlengte + 1> buffer{};
        const int64_t naambytes = int64_t(naamlengte) * 2;
        if (grootte - positie < 8 + uint64_t(naambytes) || !bron.lees(buffer.data(), naambytes) || !bron.lees(woord, 4))
            return beschadigd;
        qFromLittleEndian<char16_t>(buffer.data(), naamlengte, buffer.data());
        const uint64_t lengte = qFromLittleEndian<uint32_t>(woord);
        positie += 8 + uint64_t(naambytes);
        if (lengte > grootte - std::min(grootte, positie))
            return beschadigd;
        positie += lengte;
        if (positie < grootte && !bron.slaOver(lengte))
            return beschadigd;
        namen.insert(HersteldeNaam(QString::fromUtf16(buffer.data()), stamboomnaam));
    }
    if (!Stamboomrecord::isHuidigeIndeling(stempel))
        return {};
    QStringList ontbrekend;
    for (const StamboomBestandRecord& r : StamboomBestandenLijst(nullptr, QString(), stamboomnaam))
        if (!namen.contains(NaamVanSysteempad(r.Naam)))
            ontbrekend << NaamVanSysteempad(r.Naam);
    if (!ontbrekend.isEmpty())
        return Vertaal(QStringLiteral("het stamboombestand is niet compleet; deze bestanden ontbreken: "))
               + ontbrekend.join(QStringLiteral(", "));
    return {};
}

bool ClsStamboomcontainer::Unpack()
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    ClsLog& log = ClsLog::Instantie();
    bool gelukt = true;
    log.Debug(Bronpad + QStringLiteral(" uitpakken"));
    Database->noteerPakfout(0);
    // The error of a write into the working folder that failed, taken where it failed.
    const auto schrijffout = [&] { Database->noteerPakfout(diensten.laatsteFout()); };

    UniquePtrFileStream container(diensten, diensten.open(Bronpad, Openmodus::LezenDeelLezen));
    if (!container.isGeldig())
        throw ClsContainerFout(QStringLiteral("Kan bestand ") + Bronpad + QStringLiteral(" niet openen (")
                               + diensten.laatsteFoutTekst() + u')');
    // Lengths read from the container are held against what it still holds.
    // A size that cannot be read is no empty container: the unpack stops with its cause.
    const std::optional<uint64_t> omvang = diensten.grootte(Bronpad);
    if (!omvang) {
        const int fout = diensten.laatsteFout();
        Database->noteerPakfout(fout);
        throw ClsContainerFout(QStringLiteral("Kan grootte van bestand ") + Bronpad + QStringLiteral(" niet lezen (")
                               + SchrijffoutOorzaak(fout, MapVanSysteempad(Bronpad)) + u')');
    }
    const uint64_t containergrootte = *omvang;
    uint64_t positie = 0;
    // -1 for a read error, which no caller takes for the end of the container.
    auto lees = [&](void* buffer, int64_t aantal) {
        const int64_t n = diensten.lees(container.get(), buffer, aantal);
        if (n > 0)
            positie += static_cast<uint64_t>(n);
        return n;
    };
    auto rest = [&] { return containergrootte > positie ? containergrootte - positie : 0; };

    log.Debug(QStringLiteral("Stamboomrecord lezen"));
    uchar woord[4];
    if (lees(woord, 4) != 4)
        throw ClsContainerFout(QStringLiteral("Leesfout"));
    const uint32_t stempel = qFromLittleEndian<uint32_t>(woord);
    if (!diensten.zoekPositie(container.get(), 0))
        throw ClsContainerFout(QStringLiteral("Leesfout"));
    positie = 0;
    // Written in place while its journal was pending, and not completed: never read as a tree.
    if (ClsContainerjournaal::IsWachtmerk(stempel))
        throw ClsContainerFout(ClsContainerjournaal::OntbrekendJournaalMelding(Bronpad));
    if (!Stamboomrecord::isHuidigeIndeling(stempel)) {
        std::array<uint8_t, OudeKopGrootte> kop{};
        if (lees(kop.data(), OudeKopGrootte) != OudeKopGrootte)
            throw ClsContainerFout(QStringLiteral("Leesfout"));
        LeesOudeKop(kop, Database->stamboomrecord());
    } else {
        std::array<uint8_t, Stamboomrecord::Grootte> kop{};
        if (lees(kop.data(), Stamboomrecord::Grootte) != Stamboomrecord::Grootte)
            throw ClsContainerFout(QStringLiteral("Leesfout"));
        Database->stamboomrecord() = Stamboomrecord::uitBytes(kop);
    }
    Database->wisGewijzigd();
    voortgangsstap();

    const QString doelmap = metScheiding(Doelpad);
    const bool huidigeKop = Stamboomrecord::isHuidigeIndeling(stempel);
    bool eigenNamen = true;
    std::vector<ClsContainerbasis::Lid> leden;
    QSet<QString> geschreven;
    QStringList bestanden;
    QString naam;
    QString leesfout = QStringLiteral("Leesfout ");
    int64_t aantalGelezen = lees(woord, 4);
    while (aantalGelezen != 0) {
        if (aantalGelezen != 4) {
            log.Fout(leesfout + u'1');
            throw ClsContainerFout(leesfout + u'1');
        }
        const uint32_t naamlengte = qFromLittleEndian<uint32_t>(woord);
        const uint64_t entrybegin = positie - 4;
        log.Debug(QStringLiteral("Lengte bestandsnaam uitgepakt (") + QString::number(naamlengte) + u')');

        UniquePtrFileStream component;
        uint32_t lengte = 0;
        QString doel;
        bool vrij = false;
        try {
            if (naamlengte > MaximaleNaamlengte) {
                log.Corrupt(QStringLiteral("Stamboombestand openen: naam van ") + QString::number(naamlengte)
                            + QStringLiteral(" tekens in ") + Bronpad);
                throw Aanmaakfout();
            }
            std::array<char16_t, MaximaleNaamlengte + 1> buffer{};
            const int64_t naambytes = int64_t(naamlengte) * 2;
            if (lees(buffer.data(), naambytes) != naambytes) {
                log.Fout(leesfout + u'2');
                throw Aanmaakfout();
            }
            qFromLittleEndian<char16_t>(buffer.data(), naamlengte, buffer.data());
            // A zero unit ends the name.
            const QString gelezen = QString::fromUtf16(buffer.data());
            if (gelezen == QStringView(Ruimtenaam)) {
                // Free room: skipped, and noted so that the next save in place can use it.
                if (lees(woord, 4) != 4) {
                    log.Fout(leesfout + u'3');
                    throw Aanmaakfout();
                }
                lengte = qFromLittleEndian<uint32_t>(woord);
                if (lengte > rest() || !diensten.zoekPositie(container.get(), int64_t(positie + lengte))) {
                    log.Corrupt(QStringLiteral("Stamboombestand openen: vrije ruimte langer dan de rest van de container in ")
                                + Bronpad);
                    throw Aanmaakfout();
                }
                positie += lengte;
                vrij = true;
            } else {
                log.Debug(QStringLiteral("Bestandsnaam uitgepakt (") + gelezen + u')');
                naam = HersteldeNaam(gelezen, Stamboomnaam);
                log.Debug(QStringLiteral("Bestandsnaam bepaald (") + naam + u')');
                // A save in place writes names as they are stored now.
                eigenNamen = eigenNamen && gelezen == OpgeslagenNaam(naam, Stamboomnaam);
                leesfout = naam + QStringLiteral(": Leesfout ");

                if (lees(woord, 4) != 4) {
                    log.Fout(leesfout + u'3');
                    throw Aanmaakfout();
                }
                lengte = qFromLittleEndian<uint32_t>(woord);
                log.Debug(QStringLiteral("Lengte bestand uitgepakt (") + QString::number(lengte) + u')');

                // The name chooses a path: only a component file of this tree, once, directly
                // in the working folder, and never through a link someone left there.
                doel = doelmap + naam;
                QString reden;
                // The stored name is judged, not the tree's name put in its place: that is the
                // system's, where a backslash is part of a name.
                if (!IsGewoneBestandsnaam(gelezen) || naam.contains(u'/'))
                    reden = QStringLiteral(" is geen gewone bestandsnaam");
                else if (!IsComponentnaam(naam, Stamboomnaam))
                    reden = QStringLiteral(" is geen bestand van de stamboom");
                else if (geschreven.contains(naam))
                    reden = QStringLiteral(" komt twee keer voor");
                else if (lengte > rest())
                    reden = QStringLiteral(" is langer dan de rest van de container");
                else if (Bestandsdiensten().isSymbolischeLink(doel))
                    reden = QStringLiteral(" is in de werkmap een link");
                if (!reden.isEmpty()) {
                    log.Corrupt(QStringLiteral("Stamboombestand openen: [") + naam + u']' + reden + QStringLiteral(" in ")
                                + Bronpad);
                    throw Aanmaakfout();
                }
                if (diensten.bestaat(doel))
                    ZetBestandAttribuut(doel, Bestandsattribuut::Normaal);
                component = UniquePtrFileStream(diensten, diensten.open(doel, Openmodus::SchrijvenNieuw, Linkregel::Weigeren));
                if (!component.isGeldig()) {
                    schrijffout();
                    throw Aanmaakfout();
                }
                geschreven.insert(naam);
                log.Debug(QStringLiteral("Bestand ") + doel + QStringLiteral(" gemaakt"));
            }
        } catch (const Aanmaakfout&) {
            log.Fout(QStringLiteral("Stamboombestand openen: Kan bestand [") + naam + QStringLiteral("] niet aanmaken"));
            gelukt = false;
            break;
        }
        if (vrij) {
            leden.push_back({QString::fromUtf16(Ruimtenaam), entrybegin, 8 + uint64_t(naamlengte) * 2, lengte, {}});
            aantalGelezen = lees(woord, 4);
            continue;
        }

        try {
            if (lengte != 0) {
                const int64_t gekopieerd = diensten.kopieer(container.get(), component.get(), int64_t(lengte));
                if (gekopieerd > 0)
                    positie += static_cast<uint64_t>(gekopieerd);
                if (gekopieerd != int64_t(lengte)) {
                    // A container that ends early; an error of the read or the write is the system's.
                    if (gekopieerd >= 0)
                        log.Fout(leesfout + u'4');
                    else
                        schrijffout();
                    throw Schrijffout();
                }
                log.Debug(QStringLiteral("Bestand ") + naam + QStringLiteral(" uitgepakt"));
            }
            // A close can still report a write that did not reach the file.
            if (!component.sluit()) {
                schrijffout();
                throw Schrijffout();
            }
        } catch (const Schrijffout&) {
            log.Schrijf(QStringLiteral("Stamboombestand openen: Kan bestand [") + naam + QStringLiteral("] niet wegschrijven"));
            gelukt = false;
            break;
        }
        ZetBestandAttribuut(doel, Bestandsattribuut::AlleenLezen);
        bestanden << doel;
        leden.push_back({naam, entrybegin, 8 + uint64_t(naamlengte) * 2, lengte, {}});
        voortgangsstap();
        aantalGelezen = lees(woord, 4);
    }
    if (ClsContainerbasis* basis = Database->containerbasis()) {
        basis->wis();
        if (gelukt && huidigeKop && eigenNamen)
            legBasisVast(*basis, Bronpad, std::move(leden), diensten.zoekInMap(Doelpad, u"*"_s, Mapvelden::ZonderAttributen));
    }
    if (gelukt)
        Database->naUitpakken(std::move(bestanden));

    log.Debug(gelukt ? QStringLiteral("Stamboom uitgepakt") : QStringLiteral("Stamboom niet correct uitgepakt"));
    return gelukt;
}

Stamboompakker Containerpakker(std::function<ClsStamboomgegevens*(ClsDatabase*)> gegevensVan)
{
    return [gegevensVan = std::move(gegevensVan)](bool inpakken, ClsDatabase* database, const QString& bron,
                                                  const QString& stamboomNaam, const QString& doel) {
        ClsStamboomgegevens* gegevens = gegevensVan ? gegevensVan(database) : nullptr;
        if (!gegevens) {
            ClsLog::Instantie().Fout(QStringLiteral("Stamboom ") + stamboomNaam
                                     + QStringLiteral(" kan niet verwerkt worden: er is geen open stamboom"));
            return false;
        }
        return ClsStamboomcontainer(gegevens, inpakken, bron, stamboomNaam, doel).Execute();
    };
}
