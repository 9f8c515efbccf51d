/*
 * Installs and removes package folders by checking first and swapping last. Installeer settles the
 * target folder, then the source and its digest, then the archive, and only then unpacks into a
 * staging folder that takes the target's place by renames. Each refusal passes a reason back in
 * the entry and ends the run, clearing away the staging folder once there is one. The folder test
 * IsOnderPluginmap guards both installing and removing, so a change to it affects what either may
 * touch.
 */
#include "plugins/NsPakketinstallatie.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsHttpClient.h"
#include "platform/ClsZipArchief.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"
#include "util/ClsPlugin.h"
#include "util/ClsTijdelijkeMap.h"
#include "util/NsArchieftoets.h"
#include "util/NsStandaardpakketten.h"
#include "util/Vertaal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace NsPakketinstallatie {

namespace {

void log(const QString& regel) { ClsLog::Instantie().Schrijf(regel); }

// Fails the entry: the log line, and the Dutch text for the window.
bool weiger(ClsPlugin& plugin, const QString& reden)
{
    // The same reason goes into the log line and the window text; the fixed false result lets a
    // caller refuse in one return statement.
    log(u"[FOUT] Invoegtoepassing "_s + plugin.pluginname + u" kan niet worden geïnstalleerd ("_s + reden + u')');
    plugin.installatiefout = Vertaal(u"De invoegtoepassing is niet geïnstalleerd:"_s) + u' ' + reden;
    return false;
}

// A 32-bit number as at most eight hexadecimal digits, without leading zeros: 255 gives "ff". It
// keeps a folder left by an earlier run from blocking a new staging or set-aside name.
QString willekeurig()
{
    return QString::number(QRandomGenerator::system()->generate(), 16);
}

// A SHA-256 is 32 bytes, so 64 digits. Upper case is refused because Sha256VanBestand yields lower
// case and Installeer compares the two texts exactly.
bool isHexDigest(const QString& tekst)
{
    if (tekst.size() != 64)
        return false;
    for (const QChar c : tekst)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

// Everything below pad (pad included) goes; a link is removed as a link.
void verwijderBoom(const QString& pad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // Whatever is not a real folder takes this branch. No result is passed on, so a caller that
    // must know looks at the disk afterwards, as VerwijderPlugin does.
    if (diensten.isSymbolischeLink(pad) || !diensten.isMap(pad)) {
        diensten.verwijderBestand(pad);
        return;
    }
    VerwijderBestandenUitMap(pad + u'/', false, {});
}

// The files below map, hidden ones included; no link is listed or followed.
void verzamelBestanden(const QString& map, QStringList& lijst)
{
    // Each path is built as map, "/" and name, so it keeps the starting folder as its prefix;
    // behoudEigenBestanden relies on that when it climbs back up.
    for (const ClsMapItem& item : MapInhoud(map, Mapvolgorde::Ongesorteerd)) {
        const QString pad = map + u'/' + item.naam;
        if (item.isMap)
            verzamelBestanden(pad, lijst);
        else if (item.isBestand && !item.isSymbolischeLink)
            lijst.append(pad);
    }
}

// Files of the old version that the new one lacks and that the user keeps: descriptions and
// settings (".kplg", ".cfg"), never through a link. False when one could not be kept.
bool behoudEigenBestanden(const QString& oud, const QString& nieuw)
{
    // Only reads oud and only adds to nieuw, so after a failure the caller can drop the staging
    // folder and the old version is as it was.
    QStringList bestanden;
    verzamelBestanden(oud, bestanden);
    for (const QString& pad : std::as_const(bestanden)) {
        // The suffix is the text after the last dot, in lower case: "A.CFG" is kept, "a.cfg.bak"
        // is not.
        const QString extensie = QFileInfo(pad).suffix().toLower();
        if (extensie != u"cfg"_s && extensie != u"kplg"_s)
            continue;
        const QString relatief = QDir(oud).relativeFilePath(pad);
        bool viaLink = false;
        // Climbs from the file's folder to just below oud. For oud "/p/x" and the file
        // "/p/x/a/b/c.cfg" it tests "/p/x/a/b" and "/p/x/a", then stops because "/p/x" is no
        // longer than oud.
        for (QString deel = QFileInfo(pad).path(); deel.size() > oud.size(); deel = QFileInfo(deel).path())
            viaLink = viaLink || Bestandsdiensten().isSymbolischeLink(deel);
        const QString doel = nieuw + u'/' + relatief;
        // A file that the package brings under the same relative path wins over the old one.
        if (viaLink || Bestandsdiensten().bestaat(doel))
            continue;
        if (!Bestandsdiensten().maakMap(QFileInfo(doel).path()) || !Bestandsdiensten().kopieerBestand(pad, doel, true))
            return false;
    }
    return true;
}

} // namespace

QString StandaardCaBestand() { return qEnvironmentVariable("KESTRUM_CA_BESTAND"); }

QString MetSchema(const QString& adres)
{
    const QString schoon = adres.trimmed();
    if (schoon.startsWith(u"https://"_s, Qt::CaseInsensitive) || schoon.startsWith(u"http://"_s, Qt::CaseInsensitive))
        return schoon;
    return u"https://"_s + schoon;
}

bool IsHttps(const QString& adres) { return adres.trimmed().startsWith(u"https://"_s, Qt::CaseInsensitive); }

QString Sha256VanBestand(const QString& pad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const int handle = diensten.open(pad, Openmodus::LezenDeelLezen);
    if (handle < 0)
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reading in blocks of 65536 bytes keeps memory use the same for a package of any size.
    QByteArray blok(1 << 16, Qt::Uninitialized);
    int64_t n = 0;
    while ((n = diensten.lees(handle, blok.data(), blok.size())) > 0)
        hash.addData(QByteArrayView(blok.constData(), qsizetype(n)));
    // The loop ends with 0 at the end of the file or a negative number on a read error. Closing
    // stands first in the condition so that the handle is released in both cases; a digest of half
    // a file is not returned.
    if (!diensten.sluit(handle) || n < 0)
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

bool IsOnderPluginmap(const QString& map, const QString& pluginmap)
{
    const QString basis = QDir::cleanPath(pluginmap);
    const QString schoon = QDir::cleanPath(map);
    // The added "/" makes this a test on whole folder names: with "/p/plug" as the base,
    // "/p/plug-x/a" and "/p/plug" itself both fail.
    if (basis.isEmpty() || !schoon.startsWith(basis + u'/'))
        return false;
    // The part below the base goes through the archive's name rule; for "/p" and "/p/a/b" that
    // part is "a/b". No value means refusal.
    const std::optional<QString> relatief = ClsZipArchief::VeiligeNaam(schoon.mid(basis.size() + 1));
    if (!relatief || map.contains(u"/../"_s) || map.endsWith(u"/.."_s))
        return false;
    // Tests each level in turn, here "/p/a" and then "/p/a/b". The base itself is not tested, so
    // the plug-in folder may be a link.
    QString pad = basis;
    for (const QString& deel : relatief->split(u'/')) {
        pad += u'/' + deel;
        if (Bestandsdiensten().isSymbolischeLink(pad))
            return false;
    }
    return true;
}

bool Installeer(ClsPlugin& plugin, const QString& pluginmap, const Instellingen& instellingen,
                const Voortgang& voortgang)
{
    // A new attempt must not show the reason of the previous one.
    plugin.installatiefout.clear();
    using NsStandaardpakketten::Pakket;
    const bool standaard = plugin.type == 1 || plugin.type == 2;
    // Has meaning only while standaard holds; for a plug-in of type 3 it also reads Rapporten and
    // is not used.
    const Pakket pakket = plugin.type == 1 ? Pakket::Help : Pakket::Rapporten;
    // The help and the reports go to the user's copy, never into the installation.
    if (standaard && !instellingen.gebruikersdatamap.isEmpty())
        plugin.map = QDir::cleanPath(NsStandaardpakketten::Gebruikersmap(pakket, instellingen.gebruikersdatamap));
    log(u"*** invoegtoepassing installeren ***"_s);
    log(u"Invoegtoepassing "_s + plugin.pluginname);
    log(u"Type "_s + QString::number(plugin.type));
    log(u"Bron "_s + plugin.download);
    log(u"Doel "_s + plugin.map);

    // Only types 1, 2 and 3 get past this point, so the code below has just two cases to tell
    // apart.
    if (plugin.type == 0 || plugin.type > 3 || plugin.type < 0)
        return weiger(plugin, Vertaal(u"het programma zelf wordt door het pakketbeheer van het systeem bijgewerkt"_s));
    const QString doel = QDir::cleanPath(plugin.map);
    if (standaard) {
        // Without a data folder plugin.map was not redirected above and may still point elsewhere,
        // so the run has to stop here.
        if (instellingen.gebruikersdatamap.isEmpty() || !Bestandsdiensten().maakMap(instellingen.gebruikersdatamap))
            return weiger(plugin, Vertaal(u"er is geen map voor de gegevens van de gebruiker"_s));
        // The target was derived from this very folder, but a link on the way to it can still make
        // the test fail.
        if (!IsOnderPluginmap(doel, instellingen.gebruikersdatamap))
            return weiger(plugin, Vertaal(u"de map ligt niet in de map voor de gegevens van de gebruiker:"_s) + u' ' + plugin.map);
    } else if (!IsOnderPluginmap(doel, pluginmap)) {
        return weiger(plugin, Vertaal(u"de map ligt niet in de map voor invoegtoepassingen:"_s) + u' ' + plugin.map);
    }

    // The source: the user's own file, or a download over https with a published digest.
    QString archief;
    // Declared outside the branch because the archive inside it is still being read while
    // unpacking.
    const ClsTijdelijkeMap downloadmap(QDir::tempPath() + u"/kestrum-pakket-"_s);
    // Both conditions are needed: a chosen path that is not a file falls through to the download
    // rules and must then be an https address with a digest.
    const bool eigenBestand = plugin.doorGebruikerGekozen && IsBestand(plugin.download);
    if (eigenBestand) {
        archief = plugin.download;
    } else {
        if (!IsHttps(plugin.download))
            return weiger(plugin, Vertaal(u"het pakket komt niet van een https-adres"_s));
        if (!isHexDigest(plugin.sha256))
            return weiger(plugin, Vertaal(u"de maker publiceert geen controlesom (sha256) van het pakket"_s));
        if (!downloadmap.isGeldig())
            return weiger(plugin, Vertaal(u"er is geen tijdelijke map"_s));
        archief = downloadmap.bestandspad(u"pakket.kplg"_s);
        log(u"Invoegtoepassing "_s + plugin.pluginname + u" downloaden van "_s + plugin.download);
        ClsHttpClient client;
        ClsHttpClient::Opties opties;
        opties.timeout = instellingen.timeout;
        opties.maxBytes = instellingen.maxPakket;
        opties.alleenHttps = true;
        opties.caBestand = instellingen.caBestand;
        const ClsHttpClient::Download uitslag =
            client.haalNaarBestand(plugin.download.toUtf8(), archief, opties, voortgang.download);
        if (!uitslag.gelukt) {
            log(u"FOUT: Downloaden is niet gelukt ("_s + uitslag.fout + u')');
            // Set here and not through weiger, so that the window speaks of the download and not
            // of the installation.
            plugin.installatiefout = Vertaal(u"Het downloaden van de invoegtoepassing is niet gelukt:"_s) + u' '
                                     + uitslag.fout;
            return false;
        }
        log(u"Invoegtoepassing "_s + plugin.pluginname + u" gedownload in "_s + archief);
        // The digest is taken from the file on disk, the same one that is opened below. An
        // unreadable file gives an empty text, which cannot equal the 64 digits required above.
        const QString digest = Sha256VanBestand(archief);
        if (digest != plugin.sha256)
            return weiger(plugin, Vertaal(u"de controlesom van het pakket klopt niet"_s));
    }

    ClsZipArchief zip;
    if (!zip.openLezen(archief))
        return weiger(plugin, Vertaal(u"het archiefbestand kan niet worden geopend:"_s) + u' ' + zip.foutTekst());
    QString reden;
    // Applies to the user's own file as well; that choice skips only the https and digest rules.
    if (!NsArchieftoets::ToetsArchief(zip, instellingen.maxUitgepakt, reden))
        return weiger(plugin, reden);

    // Unpacked beside the target under a hidden name, so that the old version stays whole
    // until the new one is complete.
    const QString ouder = QFileInfo(doel).path();
    const QString naam = QFileInfo(doel).fileName();
    if (!Bestandsdiensten().maakMap(ouder))
        return weiger(plugin, Vertaal(u"de map kan niet worden gemaakt:"_s) + u' ' + ouder);
    // For the target "/p/kaart" this gives a name like "/p/.kaart.nieuw-3f9a". Sharing the parent
    // folder lets the swap be a plain rename.
    const QString staging = ouder + u"/."_s + naam + u".nieuw-"_s + willekeurig();
    if (!Bestandsdiensten().maakMap(staging))
        return weiger(plugin, Vertaal(u"de map kan niet worden gemaakt:"_s) + u' ' + staging);
    log(u"Invoegtoepassing "_s + BestandsnaamUitPad(archief) + u" uitpakken in "_s + plugin.map);
    const int64_t aantal = zip.aantal();
    for (int64_t i = 0; i < aantal; ++i) {
        // Any outcome other than Uitgepakt ends the run, so a member that was passed over also
        // counts as a failure.
        if (zip.pakUitInMap(i, staging) != Uitpakuitslag::Uitgepakt) {
            const QString fout = zip.foutTekst();
            verwijderBoom(staging);
            return weiger(plugin, Vertaal(u"uitpakken is niet gelukt:"_s) + u' ' + fout);
        }
        if (voortgang.uitpakken)
            voortgang.uitpakken(i + 1, aantal);
    }
    zip.sluit();
    // The choice between the user's copy and the installation's reads the description, and
    // the program reads the content folder: a package without them would never be used.
    if (standaard) {
        for (const QString& nodig : {NsStandaardpakketten::Beschrijvingsnaam(pakket), NsStandaardpakketten::Inhoudsmap(pakket)}) {
            // Without its closing "/", so that a link in the content folder's place is seen.
            QString pad = staging + u'/' + nodig;
            if (pad.endsWith(u'/'))
                pad.chop(1);
            ClsBestandsdiensten& diensten = Bestandsdiensten();
            // The last comparison demands the right kind: a name with a closing "/" must be a
            // folder, one without it must not be.
            if (diensten.isSymbolischeLink(pad) || !diensten.bestaat(pad) || diensten.isMap(pad) != nodig.endsWith(u'/')) {
                verwijderBoom(staging);
                return weiger(plugin, Vertaal(u"het pakket bevat geen"_s) + u' ' + nodig);
            }
        }
    }
    log(u"Invoegtoepassing "_s + BestandsnaamUitPad(archief) + u" uitgepakt"_s);

    // The swap: old aside, new in place, old removed; a failed step puts the old one back.
    const bool hadOud = Bestandsdiensten().isMap(doel) || Bestandsdiensten().isSymbolischeLink(doel);
    const QString opzij = ouder + u"/."_s + naam + u".oud-"_s + willekeurig();
    if (hadOud) {
        // Must come before the renames, while the old version still stands at doel and the staging
        // folder can be discarded.
        if (!behoudEigenBestanden(doel, staging)) {
            verwijderBoom(staging);
            return weiger(plugin, Vertaal(u"de eigen instellingen van de oude versie kunnen niet worden overgenomen"_s));
        }
        // From here until the next rename nothing stands at doel; keep slow or failing work out of
        // this gap.
        if (!Bestandsdiensten().hernoem(doel, opzij)) {
            verwijderBoom(staging);
            return weiger(plugin, Vertaal(u"de oude versie is in gebruik en kan niet worden vervangen"_s));
        }
    }
    if (!Bestandsdiensten().hernoem(staging, doel)) {
        // If the old version cannot be put back either, its hidden name is logged, since it is
        // then the only copy left.
        if (hadOud && !Bestandsdiensten().hernoem(opzij, doel))
            log(u"[FOUT] De oude versie staat nog in "_s + opzij);
        verwijderBoom(staging);
        return weiger(plugin, Vertaal(u"de nieuwe versie kan niet op haar plaats worden gezet"_s));
    }
    Bestandsdiensten().flushMap(ouder);
    // The new version is in place by now, so leftovers in the set-aside folder do not change the
    // result.
    if (hadOud)
        verwijderBoom(opzij);
    if (!eigenBestand)
        log(archief + u" verwijderd"_s);
    log(u"Invoegtoepassing "_s + plugin.pluginname + u" geïnstalleerd"_s);
    return true;
}

bool VerwijderPlugin(const QString& map, const QString& pluginmap, QString& reden)
{
    const QString schoon = QDir::cleanPath(map);
    if (!IsOnderPluginmap(schoon, pluginmap)) {
        reden = Vertaal(u"Alleen een map binnen de map voor invoegtoepassingen kan worden verwijderd:"_s) + u' ' + map;
        ClsLog::Instantie().Fout(u"Verwijderen geweigerd: "_s + map);
        return false;
    }
    ClsLog::Instantie().Schrijf(u"Invoegtoepassing verwijderen: "_s + schoon);
    verwijderBoom(schoon);
    // The outcome is read from the disk, because verwijderBoom reports nothing. The separate link
    // test also covers a link that leads nowhere.
    if (Bestandsdiensten().bestaat(schoon) || Bestandsdiensten().isSymbolischeLink(schoon)) {
        reden = Vertaal(u"Niet alles kon worden verwijderd uit de map"_s) + u' ' + schoon;
        return false;
    }
    return true;
}

} // namespace NsPakketinstallatie
