/*
 * Does one run over the caller's plug-in list, the kind of work chosen by m_mode. Modes 0 to 2
 * rebuild the list from packages on disk and then fetch the published descriptions, mode 4 fetches
 * them for the list as it stands, and mode 3 installs what is listed. The local description
 * supplies the address that ReadDescription fetches from, and Installeer works from the entry as
 * it was left. The list is changed in place on this thread, so it must outlive the run.
 */
#include "plugins/ClsThreadPlugin.h"

#include "dates/ClsTijd.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsHttpClient.h"
#include "plugins/ClsPluginCallback.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"
#include "util/LeesRegelsInLijst.h"
#include "util/Nskestrum.h"
#include "util/NsStandaardpakketten.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

struct Standaardpakket {
    const char16_t* naam;
    int32_t type;
};
// Looked up in this order, each put at the head: the list then starts program, help, reports.
constexpr Standaardpakket Standaardpakketten[] = {{u"rapporten.kplg", 2}, {u"help.kplg", 1}, {u"kestrum.kplg", 0}};
// Compared with a name that went through kleineLetters, so an entry with a capital A to Z here
// would never match.
constexpr const char16_t* OverslagenMappen[] = {u"kestrum-rapporten", u"zov-rapporten", u"grafische rapporten",
                                                u"lib kestrum", u"lib user"};

// Folds A to Z alone, so the outcome does not depend on the language settings; an accented capital
// stays as it is.
QString kleineLetters(QString tekst)
{
    for (QChar& c : tekst)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return tekst;
}

// ScanPluginFolder passes these names over, in whatever case they are written, so that a copy in
// the plug-in folder is not listed as an ordinary plug-in.
bool isStandaardnaam(const QString& naam)
{
    const QString klein = kleineLetters(naam);
    return std::any_of(std::begin(Standaardpakketten), std::end(Standaardpakketten),
                       [&](const Standaardpakket& p) { return klein == QStringView(p.naam); });
}

QString metSlash(const QString& map) { return map.endsWith(u'/') ? map : map + u'/'; }

QStringList splitsRegels(const QByteArray& tekst)
{
    QString inhoud = QString::fromUtf8(tekst);
    // CR LF goes first; replacing the lone CR before it would turn each pair into two line ends
    // and add empty lines.
    inhoud.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    return inhoud.split(u'\n');
}

} // namespace

ClsThreadPlugin::Mappen ClsThreadPlugin::Mappen::Standaard()
{
    return {MapUitPad(Nskestrumfolder::ExecutablePath()), Nskestrumfolder::PluginFolder()};
}

ClsThreadPlugin::ClsThreadPlugin(PluginInfoList* lijst, int32_t mode, ClsPluginCallback* download,
                                 ClsPluginCallback* unzip, ClsPluginCallback* totaal, Mappen mappen,
                                 NsPakketinstallatie::Instellingen instellingen)
    : m_lijst(lijst), m_mode(mode), m_download(download), m_unzip(unzip), m_totaal(totaal),
      m_mappen(std::move(mappen)), m_instellingen(std::move(instellingen))
{
    zetNaam(u"Invoegtoepas"_s);
}

// Called here and not left to the base class, because voerUit uses members of this class that are
// already gone when the base destructor runs.
ClsThreadPlugin::~ClsThreadPlugin() { beeindig(); }

// The reporters are optional; a null one means that nobody shows this progress.
void ClsThreadPlugin::meld(ClsPluginCallback* reporter, int64_t positie, int64_t maximum)
{
    if (reporter)
        reporter->OnProgress(positie, maximum);
}

// Without a list, or with a mode outside 0 to 4, the run ends with nothing done. While
// descriptions are read, a stop request is looked at before each entry, so the entry in hand is
// finished first.
void ClsThreadPlugin::voerUit()
{
    if (!m_lijst)
        return;
    if (m_mode >= 0 && m_mode <= 2) {
        CollectPackages();
        for (qsizetype index = 0; index < m_lijst->size() && !isStopGevraagd(); ++index)
            ReadDescription((*m_lijst)[index]);
    } else if (m_mode == 3) {
        Install();
    } else if (m_mode == 4) {
        for (qsizetype index = 0; index < m_lijst->size() && !isStopGevraagd(); ++index)
            ReadDescription((*m_lijst)[index]);
    }
}

// Throws away what the list held. Mode 0 takes the plug-in folder and the standard packages, mode
// 1 the standard packages alone and mode 2 the plug-in folder alone. As the standard packages are
// inserted at the head, they end up before the plug-ins found earlier.
void ClsThreadPlugin::CollectPackages()
{
    m_lijst->clear();
    if (m_mode == 0 || m_mode == 2)
        ScanPluginFolder(m_mappen.pluginmap);
    if (m_mode == 0 || m_mode == 1) {
        for (const Standaardpakket& standaard : Standaardpakketten) {
            const QString pad = metSlash(m_mappen.programmamap) + QString::fromUtf16(standaard.naam);
            // A standard package that is not there is left out without a message.
            if (!IsBestand(pad))
                continue;
            ClsPlugin plugin;
            ReadLocalPackage(pad, plugin);
            // The help and the reports may have a newer copy in the user's data folder,
            // which is then the one in use.
            if ((standaard.type == 1 || standaard.type == 2) && !m_instellingen.gebruikersdatamap.isEmpty()) {
                using NsStandaardpakketten::Pakket;
                const Pakket pakket = standaard.type == 1 ? Pakket::Help : Pakket::Rapporten;
                const QString eigen = NsStandaardpakketten::Gebruikersmap(pakket, m_instellingen.gebruikersdatamap)
                                      + NsStandaardpakketten::Beschrijvingsnaam(pakket);
                if (IsBestand(eigen) && !Bestandsdiensten().isSymbolischeLink(eigen)) {
                    ClsPlugin kopie;
                    ReadLocalPackage(eigen, kopie);
                    // The whole entry is replaced, so its map then names the user's data folder
                    // instead of the program folder.
                    if (kopie.version.vergelijk(plugin.version))
                        plugin = kopie;
                }
            }
            // Set after the choice between the two copies, so the type comes from the table
            // whatever either description says.
            plugin.type = standaard.type;
            m_lijst->insert(0, plugin);
        }
    }
}

// Takes at most one package from a folder, and looks into subfolders only when the folder itself
// has none. A folder with b.kplg, a.kplg and a subfolder yields a.kplg alone, and the subfolder is
// not searched.
void ClsThreadPlugin::ScanPluginFolder(const QString& map)
{
    const QString basis = metSlash(map);
    // Listed by name, so that the outcome does not depend on the file system's order. Hidden
    // entries (dot names) and links are never taken: a link could lead back up the tree.
    QList<ClsMapItem> pakketten = Bestandsdiensten().zoekInMap(basis, u"*.kplg"_s);
    std::sort(pakketten.begin(), pakketten.end(), [](const ClsMapItem& a, const ClsMapItem& b) { return a.naam < b.naam; });
    for (const ClsMapItem& item : pakketten) {
        // The pattern can match a folder's name too, hence the test on isMap.
        if (item.isMap || item.isSymbolischeLink || item.naam.startsWith(u'.') || isStandaardnaam(item.naam))
            continue;
        ClsPlugin plugin;
        ReadLocalPackage(basis + item.naam, plugin);
        m_lijst->append(plugin);
        return;
    }
    QList<ClsMapItem> items = Bestandsdiensten().zoekInMap(basis, u"*"_s);
    std::sort(items.begin(), items.end(), [](const ClsMapItem& a, const ClsMapItem& b) { return a.naam < b.naam; });
    for (const ClsMapItem& item : items) {
        if (!item.isMap || item.isSymbolischeLink || item.naam.startsWith(u'.'))
            continue;
        const QString klein = kleineLetters(item.naam);
        if (std::any_of(std::begin(OverslagenMappen), std::end(OverslagenMappen),
                        [&](const char16_t* n) { return klein == QStringView(n); }))
            continue;
        const QString sub = basis + item.naam;
        ZetBestandAttribuut(sub, 128);
        ScanPluginFolder(sub);
    }
}

// The folder and name are filled in before anything can fail, because the callers use the entry
// even when the description is too large or unreadable. "a.b.kplg" gets the name "a.b".
void ClsThreadPlugin::ReadLocalPackage(const QString& pad, ClsPlugin& plugin)
{
    plugin.map = MapUitPad(pad);
    plugin.pluginname = QFileInfo(pad).completeBaseName();
    // A size that cannot be found counts as 0 and passes; the reading below then has to report the
    // trouble.
    if (static_cast<qint64>(Bestandsdiensten().grootte(pad).value_or(0)) > m_instellingen.maxBeschrijving) {
        ClsLog::Instantie().Waarschuwing(u"Beschrijving te groot, niet gelezen: "_s + pad);
        return;
    }
    QStringList regels;
    try {
        LeesRegelsInLijst(pad, regels);
    } catch (const std::exception& fout) {
        ClsLog::Instantie().Fout(u"Beschrijving niet te lezen: "_s + pad + u": "_s + QString::fromUtf8(fout.what()));
        return;
    }
    // A CR left over from a CR LF file would otherwise stay on as part of the line's text.
    for (QString& regel : regels)
        if (regel.endsWith(u'\r'))
            regel.chop(1);
    plugin.LeesBeschrijving(regels);
    // A digest on disk is nobody's promise: only a description fetched over https gives one.
    plugin.sha256.clear();
}

// Replaces the entry by its published description if that can be fetched and read. Otherwise the
// local data stays, but without a digest.
void ClsThreadPlugin::ReadDescription(ClsPlugin& plugin)
{
    if (!plugin.checkautoupdate)
        return;
    // A digest is trusted only from the published description just read.
    plugin.sha256.clear();
    if (!NsPakketinstallatie::IsHttps(plugin.versionfile)) {
        ClsLog::Instantie().Waarschuwing(plugin.pluginname + u": beschrijving niet gelezen, geen https-adres: "_s
                                         + plugin.versionfile);
        return;
    }
    const ClsTijd start(ClsTijd::NuWaarde());
    ClsHttpClient client;
    ClsHttpClient::Opties opties;
    // The setting can shorten the wait but not stretch it past 20 seconds: 5 seconds stays 5, 60
    // becomes 20.
    opties.timeout = std::min(m_instellingen.timeout, std::chrono::milliseconds(20000));
    opties.maxBytes = m_instellingen.maxBeschrijving;
    opties.alleenHttps = true;
    opties.caBestand = m_instellingen.caBestand;
    const ClsHttpClient::Antwoord antwoord = client.haal(plugin.versionfile.toUtf8(), opties);
    // No answer at all, as against an answer without a description.
    plugin.geenVerbinding = !antwoord.gelukt && !antwoord.afgebroken && !antwoord.teGroot
        ? QUrl(plugin.versionfile).host()
        : QString();
    if (antwoord.gelukt && antwoord.status == 200) {
        // Read into a copy, so that a page that LeesBeschrijving refuses leaves the entry in the
        // list untouched.
        ClsPlugin gelezen = plugin;
        if (gelezen.LeesBeschrijving(splitsRegels(antwoord.body))) {
            // The folder and the name of an installed plug-in are its own, not the page's.
            gelezen.pluginname = plugin.pluginname;
            gelezen.map = plugin.map;
            plugin = gelezen;
        }
    } else {
        ClsLog::Instantie().Waarschuwing(plugin.pluginname + u": beschrijving niet gelezen van "_s + plugin.versionfile
                                         + u" ("_s + (antwoord.fout.isEmpty() ? u"status "_s + QString::number(antwoord.status) : antwoord.fout) + u')');
    }
    plugin.nieuwsteOnbekend = false;
    if (Nskestrum::DebugLogging)
        ClsLog::Instantie().Schrijf(plugin.pluginname + u" gelezen in "_s + start.Verstreken().Tekst(3));
}

// Names each server once, in list order, however many plug-ins share it. The text is empty when no
// entry lacked a connection.
QString ClsThreadPlugin::GeenVerbindingMelding(const PluginInfoList& lijst)
{
    QStringList servers;
    for (const ClsPlugin& plugin : lijst)
        if (!plugin.geenVerbinding.isEmpty() && !servers.contains(plugin.geenVerbinding))
            servers << plugin.geenVerbinding;
    if (servers.isEmpty())
        return {};
    return Vertaal(u"Er is geen verbinding met"_s) + u' ' + servers.join(u", "_s) + u". "_s
           + Vertaal(u"Controleer de internetverbinding; de nieuwste versies kunnen nu niet worden opgehaald."_s);
}

void ClsThreadPlugin::Install()
{
    // Each package counts for two steps, so three packages give a maximum of 6 and the bar stands
    // at 2 after the first. An empty list gives 0, which the reporter shows as an empty bar.
    const int64_t totaalMax = 2 * m_lijst->size();
    int64_t totaalPos = 0;
    meld(m_totaal, 0, totaalMax);
    for (ClsPlugin& plugin : *m_lijst) {
        if (isStopGevraagd())
            break;
        if (statusLabel) {
            const QString naam = plugin.pluginname;
            // The lambda carries its own copy of the name, so the code it runs does not reach into
            // the list.
            synchroniseer([this, naam] { statusLabel(naam); });
        }
        meld(m_download, 0, 100);
        meld(m_unzip, 0, 100);
        NsPakketinstallatie::Voortgang voortgang;
        // The answer tells whether to go on, so a stop request can break off a download halfway.
        // The unpacking callback returns nothing and so cannot pass on a stop.
        voortgang.download = [this](int64_t ontvangen, int64_t totaal) {
            meld(m_download, ontvangen, totaal);
            return !isStopGevraagd();
        };
        voortgang.uitpakken = [this](int64_t gedaan, int64_t aantal) { meld(m_unzip, gedaan, aantal); };
        NsPakketinstallatie::Installeer(plugin, m_mappen.pluginmap, m_instellingen, voortgang);
        // Set for an entry whose installation left an error text, whatever the error, and cleared
        // for the others.
        plugin.inGebruik = !plugin.installatiefout.isEmpty();
        // The bar is filled after a failed installation too, and the total moves on, so one
        // failure does not hold up the packages after it.
        meld(m_download, 100, 100);
        totaalPos += 2;
        meld(m_totaal, totaalPos, totaalMax);
    }
}
