#include "database/ClsStamboomcontainer.h"

#include "database/ClsContainerFout.h"
#include "database/ClsStamboomgegevens.h"
#include "database/NsContainerformaat.h"
#include "database/Stamboombestanden.h"
#include "database/UniquePtrFileStream.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsDiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/ClsProgrammaVersie.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QFileInfo>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <limits>

using namespace NsContainerformaat;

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
    const QString naam = BestandsnaamUitPad(Bronpad);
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

void ClsStamboomcontainer::AbortPack(ClsVeiligBestand& container, const QString& tekst, bool verwijderen)
{
    ShowError(tekst, 0);
    if (verwijderen)
        container.annuleer();
}

bool ClsStamboomcontainer::Pack()
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    ClsLog& log = ClsLog::Instantie();
    log.Debug(Stamboomnaam + QStringLiteral(".kstf inpakken"));
    const QString tijdelijk = Doelpad + QStringLiteral("_tmp");

    // A leftover of an earlier run is replaced; a link there is removed rather than
    // followed, so the container never lands in the file it points to.
    ClsVeiligBestand::Opties opties;
    opties.tijdelijkPad = tijdelijk;
    opties.houdTijdelijkAlsHernoemenFaalt = true;
    ClsVeiligBestand container(Doelpad, std::move(opties));
    bool aangemaakt = true;
    if (QFileInfo(tijdelijk).isSymLink())
        aangemaakt = VerwijderBestand(tijdelijk);
    else
        ZetBestandAttribuut(tijdelijk, Bestandsattribuut::Normaal);
    if (!aangemaakt || !container.open()) {
        AbortPack(container, bewaarmelding(u"Kan attribuut van _tmp bestand niet aanpassen ") + tijdelijk);
        return false;
    }
    auto schrijf = [&](const void* data, int64_t aantal) { return container.schrijf(data, aantal); };

    Stamboomrecord& record = Database->stamboomrecord();
    record.versiestempel = HuidigVersiestempel;
    record.aantalPersonen = Database->aantalPersonen();
    record.programmaversie = programmaversie();

    log.Debug(QStringLiteral("Stamboomrecord schrijven"));
    const std::array<uint8_t, Stamboomrecord::Grootte> kop = record.naarBytes();
    if (!schrijf(kop.data(), Stamboomrecord::Grootte)) {
        log.Fout(QStringLiteral("Stamboomrecord: schrijffout"));
        AbortPack(container, bewaarmelding(u"Kan stamboomrecord niet naar tijdelijk bestand schrijven"));
        return false;
    }
    uint64_t veldbytes = Stamboomrecord::Grootte;
    voortgangsstap();

    const QString bron = metScheiding(Bronpad);
    m_buffer.resize(static_cast<size_t>(Kopieerblok));
    for (const StamboomBestandRecord& item : StamboomBestandenLijst(Database, bron, Stamboomnaam)) {
        const QString bestandsnaam = BestandsnaamUitPad(item.Naam);
        const QString foutlabel = bestandsnaam + QStringLiteral(": schrijffout ");
        const QString componentpad = bron + bestandsnaam;
        // A component that is a link is refused: its target is never packed into the tree.
        UniquePtrFileStream component(diensten, diensten.open(componentpad, Openmodus::LezenDeelLezen, Linkregel::Weigeren));
        const std::optional<uint64_t> grootte = component.isGeldig() ? diensten.grootte(componentpad) : std::nullopt;
        if (!grootte) {
            AbortPack(container, bewaarmelding(u"Kan bestand niet openen ") + componentpad);
            return false;
        }
        const QString opgeslagen = OpgeslagenNaam(bestandsnaam, Stamboomnaam);
        const uint32_t n = static_cast<uint32_t>(opgeslagen.size());
        log.Debug(QStringLiteral("Lengte bestandsnaam ") + opgeslagen + QStringLiteral(" schrijven (")
                  + QString::number(n) + u')');
        uchar woord[4];
        qToLittleEndian<uint32_t>(n, woord);
        if (!schrijf(woord, 4)) {
            log.Fout(foutlabel + u'1');
            AbortPack(container, bewaarmelding(u"Kan lengte bestandsnaam niet naar tijdelijk bestand schrijven ") + opgeslagen);
            return false;
        }
        veldbytes += 4;

        log.Debug(QStringLiteral("Bestandsnaam ") + opgeslagen + QStringLiteral(" schrijven"));
        const QByteArray naambytes = alsUtf16le(opgeslagen);
        if (!schrijf(naambytes.constData(), naambytes.size())) {
            log.Fout(foutlabel + u'2');
            AbortPack(container, bewaarmelding(u"Kan bestandsnaam niet naar tijdelijk bestand schrijven ") + opgeslagen);
            return false;
        }
        veldbytes += static_cast<uint64_t>(naambytes.size());

        const uint32_t lengte = static_cast<uint32_t>(*grootte);
        log.Debug(QStringLiteral("Lengte bestand ") + opgeslagen + QStringLiteral(" schrijven (")
                  + QString::number(static_cast<int32_t>(lengte)) + u')');
        qToLittleEndian<uint32_t>(lengte, woord);
        if (!schrijf(woord, 4)) {
            log.Fout(foutlabel + u'3');
            AbortPack(container, bewaarmelding(u"Kan lengte bestand niet naar tijdelijk bestand schrijven ") + opgeslagen);
            return false;
        }
        veldbytes += 4;

        log.Debug(QStringLiteral("Bestand ") + opgeslagen + QStringLiteral(" schrijven"));
        const QString inhoudmelding = bewaarmelding(u"Kan inhoud bestand niet naar tijdelijk bestand schrijven ") + opgeslagen;
        // A length word holds no more than 4 GiB - 1; a larger file is refused before it is copied.
        if (*grootte > std::numeric_limits<uint32_t>::max()) {
            log.Fout(foutlabel + u'4');
            AbortPack(container, inhoudmelding);
            return false;
        }
        uint64_t gekopieerd = 0;
        for (;;) {
            const int64_t gelezen = diensten.lees(component.get(), m_buffer.data(), Kopieerblok);
            if (gelezen < 0 || (gelezen > 0 && !schrijf(m_buffer.data(), gelezen))) {
                AbortPack(container, inhoudmelding);
                return false;
            }
            if (gelezen == 0)
                break;
            gekopieerd += static_cast<uint64_t>(gelezen);
        }
        if (gekopieerd != *grootte || gekopieerd != item.Grootte) {
            log.Fout(foutlabel + u'4');
            AbortPack(container, inhoudmelding);
            return false;
        }
        voortgangsstap();
    }

    // Everything must be in the file before it may replace the tree file: the size it
    // should have, flushed to the disk and closed without an error.
    const QString nietAlles = bewaarmelding(u"Niet alle data is weggeschreven.");
    const std::optional<uint64_t> omvang = diensten.grootte(tijdelijk);
    if (!omvang || *omvang > std::numeric_limits<uint32_t>::max() || *omvang != veldbytes + Database->totaleGrootte()
        || !container.bereidVoor()) {
        AbortPack(container, nietAlles);
        return false;
    }

    // One step replaces the old container by the new one; there is never a moment without
    // a whole tree file. The save counts only once the folder is flushed as well.
    if (!container.zetInPlaats()) {
        if (container.nieuwOpPlaats()) {
            log.Fout(QStringLiteral("Stamboombestand bewaren: de map van ") + Doelpad
                     + QStringLiteral(" kan niet naar schijf geschreven worden"));
            ShowError(bewaarmelding(u"Stamboombestand niet veilig op schijf: ") + container.foutTekst(), 0);
        } else {
            AbortPack(container, bewaarmelding(u"Kan tijdelijk bestand niet hernoemen ") + tijdelijk, false);
        }
        return false;
    }

    // Read-only without the archive mark: the working folder now matches the tree file.
    WandelDoorMap(Bronpad, Bestandsattribuut::AlleenLezen);
    log.Schrijf(QStringLiteral("Stamboombestand bewaard."));
    return true;
}

bool ClsStamboomcontainer::Unpack()
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    ClsLog& log = ClsLog::Instantie();
    bool gelukt = true;
    log.Debug(Bronpad + QStringLiteral(" uitpakken"));

    UniquePtrFileStream container(diensten, diensten.open(Bronpad, Openmodus::LezenDeelLezen));
    if (!container.isGeldig())
        throw ClsContainerFout(QStringLiteral("Kan bestand ") + Bronpad + QStringLiteral(" niet openen (")
                               + diensten.foutTekst(diensten.laatsteFout()) + u')');
    // Lengths read from the container are held against what it still holds.
    const uint64_t containergrootte = diensten.grootte(Bronpad).value_or(0);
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
    if (HeeftOudeKop(stempel)) {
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
    QSet<QString> geschreven;
    QString naam;
    QString leesfout = QStringLiteral("Leesfout ");
    int64_t aantalGelezen = lees(woord, 4);
    while (aantalGelezen != 0) {
        if (aantalGelezen != 4) {
            log.Fout(leesfout + u'1');
            throw ClsContainerFout(leesfout + u'1');
        }
        const uint32_t naamlengte = qFromLittleEndian<uint32_t>(woord);
        log.Debug(QStringLiteral("Lengte bestandsnaam uitgepakt (") + QString::number(naamlengte) + u')');

        UniquePtrFileStream component;
        uint32_t lengte = 0;
        QString doel;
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
            log.Debug(QStringLiteral("Bestandsnaam uitgepakt (") + gelezen + u')');
            naam = HersteldeNaam(gelezen, Stamboomnaam);
            log.Debug(QStringLiteral("Bestandsnaam bepaald (") + naam + u')');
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
            if (!IsGewoneBestandsnaam(naam))
                reden = QStringLiteral(" is geen gewone bestandsnaam");
            else if (!IsComponentnaam(naam, Stamboomnaam))
                reden = QStringLiteral(" is geen bestand van de stamboom");
            else if (geschreven.contains(naam))
                reden = QStringLiteral(" komt twee keer voor");
            else if (lengte > rest())
                reden = QStringLiteral(" is langer dan de rest van de container");
            else if (QFileInfo(doel).isSymLink())
                reden = QStringLiteral(" is in de werkmap een link");
            if (!reden.isEmpty()) {
                log.Corrupt(QStringLiteral("Stamboombestand openen: [") + naam + u']' + reden + QStringLiteral(" in ")
                            + Bronpad);
                throw Aanmaakfout();
            }
            if (diensten.bestaat(doel))
                ZetBestandAttribuut(doel, Bestandsattribuut::Normaal);
            component = UniquePtrFileStream(diensten, diensten.open(doel, Openmodus::SchrijvenNieuw, Linkregel::Weigeren));
            if (!component.isGeldig())
                throw Aanmaakfout();
            geschreven.insert(naam);
            log.Debug(QStringLiteral("Bestand ") + doel + QStringLiteral(" gemaakt"));
        } catch (const Aanmaakfout&) {
            log.Fout(QStringLiteral("Stamboombestand openen: Kan bestand [") + naam + QStringLiteral("] niet aanmaken"));
            gelukt = false;
            break;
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
                    throw Schrijffout();
                }
                log.Debug(QStringLiteral("Bestand ") + naam + QStringLiteral(" uitgepakt"));
            }
            // A close can still report a write that did not reach the file.
            if (!component.sluit())
                throw Schrijffout();
        } catch (const Schrijffout&) {
            log.Schrijf(QStringLiteral("Stamboombestand openen: Kan bestand [") + naam + QStringLiteral("] niet wegschrijven"));
            gelukt = false;
            break;
        }
        ZetBestandAttribuut(doel, Bestandsattribuut::AlleenLezen);
        voortgangsstap();
        aantalGelezen = lees(woord, 4);
    }

    log.Debug(gelukt ? QStringLiteral("Stamboom uitgepakt") : QStringLiteral("Stamboom niet correct uitgepakt"));
    return gelukt;
}

Stamboompakker InstalleerContainerpakker(std::function<ClsStamboomgegevens*(ClsDatabase*)> gegevensVan)
{
    return vervangDienst(&ClsDiensten::stamboompakker, Containerpakker(std::move(gegevensVan)));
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
