// Further output files of a run (_FILEMODE, _FILENAME, _METALINK, _WRITBEGI) and copies
// of template files into the run's folder and back (_FILECOPY, _FILECOPYBACK). Every
// written file and every copy source passes the one path check: files are written only
// inside the report output folder (or the GEDCOM export folder), copied back only beside
// the template, and read only from the folders of the template and its libraries.

#include "database/ClsDatabase.h"
#include "platform/ClsBestandsdiensten.h"
#include "templates/ClsRapportRegeluitvoer.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "templates/ClsSjabloonUitvoerstroom.h"
#include "templates/ClsUitvoerregister.h"
#include "templates/NsSjabloonPaden.h"
#include "templates/NsSjabloonTekens.h"
#include "templates/SjabloonFilters.h"
#include "templates/SjabloonKosten.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Bestandsnamen.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

enum : int32_t {
    Metalink = 379,
    Filemode = 382,
    Filename = 383,
    Filecopy = 384,
    Filecopyback = 385,
};

// A folder the system gave, with its closing "/"; a backslash in it is part of a name.
QString alsMap(const QString& map)
{
    return map.isEmpty() || map.endsWith(u'/') ? map : map + u'/';
}

// The extension of the last part of a path, without its dot; empty when it has none.
QString extensie(const QString& pad)
{
    const QString naam = pad.mid(pad.lastIndexOf(u'/') + 1);
    const qsizetype punt = naam.lastIndexOf(u'.');
    return punt <= 0 ? QString() : naam.mid(punt + 1);
}

// Whether a file name pattern names anything of the person: a fixed name ("index.html")
// is written as the template spells it.
bool metToken(const QString& patroon)
{
    for (qsizetype i = 0; i + 1 < patroon.size(); ++i)
        if (patroon[i] == u'_' && patroon[i + 1] >= u'A' && patroon[i + 1] <= u'Z')
            return true;
    return false;
}

QString metExtensie(const QString& pad, const QString& ext)
{
    if (ext.isEmpty() || !extensie(pad).isEmpty())
        return pad;
    return pad + u'.' + ext;
}

}

int32_t ClsSjabloonParser::KopieerModus(const QString& tekst)
{
    if (tekst == u"overwrite"_s)
        return ClsSjabloonBestand::Overschrijven;
    if (tekst == u"ifNotExist"_s)
        return ClsSjabloonBestand::AlsNietBestaat;
    if (tekst == u"append"_s)
        return ClsSjabloonBestand::Toevoegen;
    return ClsSjabloonBestand::AlsNieuwer;
}

QString ClsSjabloonParser::voerTekstUit(const QString& sjabloontekst, ClsSjabloonPersoonData& persoon,
                                        const ClsSjabloonBlokContext& context)
{
    QString bron = sjabloontekst;
    QString uitkomst;
    ClsSjabloonBestand lezer(nullptr, &bron);
    lezer.Open(true);
    ClsSjabloonBestand schrijver(nullptr, &uitkomst);
    schrijver.Open(false);
    ClsSjabloonBlokContext kopie = context;
    VoerBlokUit(lezer, schrijver, persoon, kopie, false);
    return uitkomst;
}

bool ClsSjabloonParser::IsNaampatroon(const QString& patroon) const
{
    // Words of the template language other than these, and every other construct (tests,
    // comments, expressions), may read more than the person's names and number.
    static const QString vast[] = {u"_SURN"_s, u"_NAMEPREF"_s, u"_NAME"_s, u"_CODEINTE"_s, u"_FILEMODE"_s};
    bool token = false;
    for (qsizetype i = 0; i < patroon.size();) {
        const char16_t c = patroon[i].unicode();
        if (NsSjabloonTekens::IsWoordteken(c)) {
            qsizetype j = i;
            while (j < patroon.size() && NsSjabloonTekens::IsWoordteken(patroon[j].unicode()))
                ++j;
            const QStringView woord = QStringView(patroon).sliced(i, j - i);
            if (std::find(std::begin(vast), std::end(vast), woord) != std::end(vast))
                token = true;
            else if (m_tokens.Lijst().Zoek(woord) >= 0)
                return false;
            i = j;
            continue;
        }
        const char16_t volgende = i + 1 < patroon.size() ? patroon[i + 1].unicode() : 0;
        if ((c == u'[' && volgende == u'&') || (c == u'&' && volgende == u']')) {
            i += 2;
            continue;
        }
        if (c == u'[' || c == u'&' || c == u':' || c == u'?' || c == u'$')
            return false;
        ++i;
    }
    return token;
}

QString ClsSjabloonParser::MaakBestandsnaam(const QString& patroon, ClsSjabloonPersoonData& persoon,
                                            ClsSjabloonBestand&)
{
    ClsSjabloonBlokContext context;
    context.WaardeContext = 2;
    // The file name of a person's page is asked again on every page that links to the
    // person. A pattern of names, number and file mode alone gives the same name for the
    // same name fields under the same settings, so that name is kept for the run; a name
    // text with "$" in it (which copies material and may report) is made every time.
    Naampatroontoets& toets = m_naampatroontoets;
    if (toets.lijstversie != m_tokens.Lijst().Versie() || toets.patroon != patroon)
        toets = {patroon, m_tokens.Lijst().Versie(), IsNaampatroon(patroon), metToken(patroon)};
    const ClsPersoonRecord& p = persoon.persoon;
    if (!toets.naampatroon) {
        const QString naam = MaakPadnaam(voerTekstUit(patroon, persoon, context));
        return toets.persoonsnaam ? BegrensPaginanaam(naam, p.Id) : naam;
    }
    const bool geheim = m_voorkeuren.PreferencesReportText.PublishSecretText;
    const QString& vervanging = m_voorkeuren.PreferencesPrivacy.TextToPublish;
    if (patroon != m_naamcache.patroon || UitvoerbestandModus != m_naamcache.modus || geheim != m_naamcache.geheim
        || vervanging != m_naamcache.vervanging) {
        m_naamcache = {patroon, UitvoerbestandModus, geheim, vervanging, {}};
    }
    const Naamsleutel sleutel{p.Id, p.AchternaamId, p.RoepnaamId, p.VoornaamId, p.TussenvoegselId};
    if (const auto gevonden = m_naamcache.namen.constFind(sleutel); gevonden != m_naamcache.namen.cend())
        return *gevonden;
    QString naam = BegrensPaginanaam(MaakPadnaam(voerNaampatroonUit(patroon, persoon, context)), p.Id);
    const auto tekst = [&](Teksttabel tabel, int32_t id) {
        return Stamboom && id > 0 ? Stamboom->geefTekst(tabel, uint32_t(id), false) : QString();
    };
    const bool metDollar = tekst(Teksttabel::Achternaam, p.AchternaamId).contains(u'$')
        || tekst(Teksttabel::Voornaam, p.RoepnaamId != 0 ? p.RoepnaamId : p.VoornaamId).contains(u'$')
        || tekst(Teksttabel::Tussenvoegsel, p.TussenvoegselId).contains(u'$')
        || m_voorkeuren.PreferencesPrivacy.TextToPublish.contains(u'$');
    if (!metDollar) {
        if (m_naamcache.namen.size() >= 1'000'000)
            m_naamcache.namen.clear();
        m_naamcache.namen.insert(sleutel, naam);
    }
    return naam;
}

QString ClsSjabloonParser::BegrensPaginanaam(const QString& naam, uint32_t id)
{
    QString uit = naam;
    for (qsizetype i = 0; i < uit.size() && uit[i] == u'.'; ++i)
        uit[i] = u'_';
    if (uit.size() <= MaximalePaginanaam)
        return uit;
    // The extension stays; the number makes the shortened name as unique as the person.
    const qsizetype punt = uit.lastIndexOf(u'.');
    const QString ext = punt > 0 && uit.size() - punt <= 10 ? uit.mid(punt) : QString();
    const QString staart = u'_' + QString::number(id) + ext;
    return uit.left(MaximalePaginanaam - staart.size()) + staart;
}

QString ClsSjabloonParser::ZorgVoorJobMap()
{
    if (JobMap.isEmpty()) {
        if (RapportMap.isEmpty())
            RapportMap = alsMap(Uitvoermap);
        JobMap = RapportMap;
    } else {
        RapportMap = JobMap;
    }
    // A run writes many pages into one folder: once it is checked and made this run, the
    // check of each file's own name (and the open beneath the allowed folder) keeps it
    // inside, and a folder gone since makes that open fail.
    if (JobMap == m_gemaakteJobMap)
        return JobMap;
    // The folder is made only where a run may write.
    if (!Padcontrole.LigtBinnen(JobMap, {alsMap(Uitvoermap), alsMap(GedcomExportMap)}))
        return {};
    if (!Bestandsdiensten().isMap(JobMap))
        Bestandsdiensten().maakMap(JobMap);
    m_gemaakteJobMap = JobMap;
    return JobMap;
}

int32_t ClsSjabloonParser::voerUitvoerbestandUit(Aanroep& a)
{
    switch (a.id) {
    case Filemode:
        if (a.parameters.empty()) {
            a.tekst = UitvoerbestandModus;
            return 0;
        }
        UitvoerbestandModus = a.parameters[0].Tekst;
        while (UitvoerbestandModus.startsWith(u'.'))
            UitvoerbestandModus.remove(0, 1);
        // Without a second parameter the write mode stays as it was.
        if (a.parameters.size() > 1)
            Schrijfmodus = KopieerModus(a.parameters[1].Tekst);
        return -1;
    case Filename:
        if (a.parameters.size() != 1) {
            a.tekst = UitvoerbestandNaam;
            return 0;
        }
        if (a.parameters[0].Soort == ClsSjabloonParameter::SoortToken) {
            if (a.parameters[0].TokenId == Metalink)
                UitvoerbestandNaam = PersoonsbestandPatroon;
        } else {
            UitvoerbestandNaam = a.parameters[0].Soort == ClsSjabloonParameter::SoortString ? a.parameters[0].Tekst
                                                                                             : QString();
        }
        return -1;
    case Metalink:
        if (a.parameters.size() == 1)
            PersoonsbestandPatroon = a.parameters[0].Tekst;
        return -1;
    case Filecopy:
    case Filecopyback: KopieerSjabloonBestand(a.bron, a.context, a.id, a.parameters); return -1;
    default: break;
    }

    // _WRITBEGI: without a folder of its own (at the start, after _METAWINDOW or a refused
    // _METAPATH) the job's folder serves, never the working folder.
    const QString map = ZorgVoorJobMap();
    if (!UitvoerbestandNaam.isEmpty()) {
        UitvoerNaam = UitvoerbestandNaam;
        if (UitvoerbestandNaam.toLower() == u"index.html"_s)
            UitvoerbestandenGeschreven = true;
    } else {
        UitvoerbestandNaam = UitvoerNaam;
    }
    RapportExtensie = UitvoerbestandModus;
    QString tekst;
    // A long output goes to a temporary file in the job's folder as it is made: its name,
    // its mode and whether it is written at all are known only at the block's end.
    auto stroom = std::make_unique<ClsSjabloonUitvoerstroom>(map);
    {
        ClsSjabloonBestand buffer(nullptr, &tekst);
        buffer.Open(false);
        if (!map.isEmpty() && Draad)
            buffer.ZetStroom(stroom.get());
        ClsSjabloonBlokContext kopie = a.context;
        VoerBlokUit(a.bron, buffer, a.persoon, kopie, false);
    }
    if (stroom->Begonnen())
        stroom->Schrijf(tekst);
    if (UitvoerbestandNaam.isEmpty() || beeindigd()) {
        UitvoerbestandNaam.clear();
        return -1;
    }
    QString naam = MaakBestandsnaam(UitvoerbestandNaam, a.persoon, a.bron);
    UitvoerbestandNaam.clear();
    naam = metExtensie(naam, UitvoerbestandModus);
    UitvoerNaam = naam;
    const QString pad = map + naam;
    const QString uitvoermap = alsMap(Uitvoermap);
    const QString exportmap = alsMap(GedcomExportMap);
    QString doelmap;
    QString opgelost;
    if (const QString teLang = ClsSjabloonBestand::TeLangeNaamMelding(pad); !teLang.isEmpty()) {
        Melding(teLang, 1, a.bron, a.context);
        return -1;
    }
    if (!map.isEmpty()) {
        // The writer checks that the folder is still the one resolved when it opens the file.
        opgelost = Padcontrole.OpgelostBinnen(pad, {uitvoermap}, QString(), &doelmap, true);
        if (opgelost.isEmpty())
            opgelost = Padcontrole.OpgelostBinnen(pad, {exportmap}, QString(), &doelmap, true);
    }
    if (opgelost.isEmpty()) {
        Melding(u"Bestand "_s + pad + u" ligt buiten de uitvoermap en wordt niet geschreven"_s, 1, a.bron, a.context);
        return -1;
    }
    if (!Draad)
        return -1;
    const QString fout = stroom->Begonnen() ? Draad->SchrijfStroom(opgelost, std::move(stroom), Schrijfmodus, doelmap)
                                            : Draad->WriteFile(opgelost, tekst, Schrijfmodus, doelmap);
    if (!fout.isEmpty()) {
        beeindig(a.bron, a.context, fout);
        return -1;
    }
    // A file written again over the one just written waits for that write and replaces it.
    const bool opnieuw = opgelost == m_laatsteBestand;
    m_laatsteBestand = opgelost;
    telStappen(opnieuw ? SjabloonKosten::StappenPerHerschrijving : SjabloonKosten::StappenPerBestand, a.bron, a.context);
    return -1;
}

void ClsSjabloonParser::KopieerSjabloonBestand(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context,
                                               int32_t id, ClsSjabloonParameters& parameters)
{
    const QString naam = id == Filecopy ? u"_FILECOPY"_s : u"_FILECOPYBACK"_s;
    const auto fout = [&](const QString& tekst) { Melding(naam + tekst, 1, bron, context); };
    // A copy may read or replace a file the run handed to its writer.
    wachtOpBestanden(bron, context);
    if (beeindigd())
        return;
    if (parameters.size() != 2) {
        fout(u" moet twee parameters hebben"_s);
        return;
    }
    if (parameters[0].Soort != ClsSjabloonParameter::SoortString
        || parameters[1].Soort != ClsSjabloonParameter::SoortString) {
        fout(u" moet twee stringparameters hebben"_s);
        return;
    }
    const QString sjabloonkant = NsSjabloonPaden::MetSlashes(parameters[0].Tekst);
    const QString uitvoerkant = NsSjabloonPaden::MetSlashes(parameters[1].Tekst);
    if (!IsVeiligRelatiefPad(sjabloonkant) || !IsVeiligRelatiefPad(uitvoerkant)) {
        fout(u": alleen relatieve paden toegestaan"_s);
        return;
    }
    const QString jobmap = ZorgVoorJobMap();
    if (jobmap.isEmpty()) {
        fout(u": kan de doelmap niet maken"_s);
        return;
    }
    const ClsSjabloonBestand& sjabloon = m_functiebron ? *m_functiebron : bron;
    // The folders are the system's; the parameters are the template's own relative paths,
    // which may be written with "\" (MetSlashes above).
    const QString sjabloonmap = alsMap(QFileInfo(sjabloon.Naam()).absolutePath());
    // Each source with the folder it must lie in.
    struct Bron {
        QString pad;
        QString map;
    };
    std::vector<Bron> bronnen;
    QString doel;
    QStringList doelmappen;
    if (id == Filecopy) {
        bronnen.push_back({sjabloonmap + sjabloonkant, sjabloonmap});
        if (!JobBibliotheekMap.isEmpty())
            bronnen.push_back({alsMap(JobBibliotheekMap) + sjabloonkant, alsMap(JobBibliotheekMap)});
        bronnen.push_back({alsMap(PluginMap) + u"lib User/"_s + sjabloonkant, alsMap(PluginMap) + u"lib User/"_s});
        bronnen.push_back({alsMap(SjabloonMap) + u"lib Kestrum/"_s + sjabloonkant, alsMap(SjabloonMap) + u"lib Kestrum/"_s});
        doel = jobmap + uitvoerkant;
        doelmappen = {alsMap(Uitvoermap), alsMap(GedcomExportMap)};
    } else {
        bronnen.push_back({jobmap + uitvoerkant, jobmap});
        doel = sjabloonmap + sjabloonkant;
        doelmappen = {sjabloonmap};
    }
    QString s = extensie(bronnen.front().pad);
    const QString t = extensie(doel);
    if (s.isEmpty()) {
        s = t;
    } else if (!t.isEmpty() && t != s) {
        fout(u": bestandsextenties niet gelijk"_s);
        return;
    }
    doel = metExtensie(doel, s);
    const QString eerste = metExtensie(bronnen.front().pad, s);
    QString gevonden;
    for (const Bron& kandidaat : bronnen) {
        const QString pad = metExtensie(kandidaat.pad, s);
        if (IsBestand(pad) && Padcontrole.LigtBinnen(pad, {kandidaat.map})) {
            gevonden = pad;
            break;
        }
    }
    if (gevonden.isEmpty()) {
        fout(u": bestand "_s + eerste + u" bestaat niet"_s);
        return;
    }
    if (!Padcontrole.LigtBinnen(doel, doelmappen)) {
        fout(id == Filecopy ? u": het doel ligt buiten de uitvoermap"_s : u": het doel ligt buiten de sjabloonmap"_s);
        return;
    }
    const QString doelOpgelost = Padcontrole.Opgelost(doel);
    if (!Bestandsdiensten().maakMap(QFileInfo(doelOpgelost).absolutePath())) {
        fout(u": kan de doelmap niet maken"_s);
        return;
    }
    if (!KopieerBestand(Padcontrole.Opgelost(gevonden), doelOpgelost, false))
        fout(u": het kopiëren van het bestand is niet gelukt"_s);
    else if (ClsUitvoerregister* reg = Draad ? Draad->Uitvoerregister() : nullptr; reg && id == Filecopy)
        reg->NoteerKopie(doelOpgelost);
}
