#include "maintenance/NsVeiligheidskopieUitpakken.h"

#include "maintenance/NsSchijfruimte.h"
#include "database/ClsContainerjournaal.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "platform/ClsZipArchief.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <vector>

namespace {

QString genormaliseerd(const QString& naam)
{
    return QString(naam).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QString kaleNaam(const QString& naam)
{
    const QString n = genormaliseerd(naam);
    return n.mid(n.lastIndexOf(QLatin1Char('\\')) + 1);
}

QString extensieVan(const QString& naam)
{
    const QString kaal = kaleNaam(naam);
    const qsizetype punt = kaal.lastIndexOf(QLatin1Char('.'));
    return punt < 0 ? QString() : kaal.mid(punt).toLower();
}

QString metSlash(const QString& map)
{
    const QString m = NormaliseerPad(map);
    return m.endsWith(QLatin1Char('/')) ? m : m + QLatin1Char('/');
}

void toonOnleesbaar(const QString& fout)
{
    ShowError(Vertaal(QStringLiteral("De veiligheidskopie kan niet gelezen worden: ")) + fout);
}

bool maakMapOfMeld(const QString& map)
{
    if (Bestandsdiensten().isMap(map) || Bestandsdiensten().maakMap(map))
        return true;
    ShowError(Vertaal(QStringLiteral("Kan map ")) + map + Vertaal(QStringLiteral(" niet maken")));
    return false;
}

// Ends the progress on every way out of the restore.
struct Voortgangsbewaker {
    Voortgangsbewaker(const QString& tekst) { StartVoortgang(tekst, 100); }
    ~Voortgangsbewaker() { EindeVoortgang(); }
    Voortgangsbewaker(const Voortgangsbewaker&) = delete;
    Voortgangsbewaker& operator=(const Voortgangsbewaker&) = delete;
};

// A file moved out of the way of the restore, brought back by terugzetten() unless the
// restore's own file is to stay (vervallen()).
class Opzijgezet {
public:
    explicit Opzijgezet(QString pad) : m_pad(std::move(pad)) {}
    bool zetOpzij(const QString& doel)
    {
        m_bestond = Bestandsdiensten().bestaat(m_pad);
        if (!m_bestond)
            return true;
        for (int n = 0;; ++n) {
            const QString kandidaat = m_pad + QString::number(n);
            if (kandidaat != doel && !Bestandsdiensten().bestaat(kandidaat)) {
                if (!HernoemBestand(m_pad, kandidaat))
                    return false;
                m_opzij = kandidaat;
                return true;
            }
        }
    }
    // The moved file takes its place again, over what the restore put there; where there was
    // none, what the restore put there goes.
    void terugzetten()
    {
        if (!m_bestond && Bestandsdiensten().bestaat(m_pad))
            VerwijderBestand(m_pad);
        if (m_opzij.isEmpty())
            return;
        if (!ClsVeiligBestand::hernoemInPlaats(m_opzij, m_pad, true))
            ClsLog::Instantie().Fout(QStringLiteral("Kan ") + m_opzij + QStringLiteral(" niet terugzetten als ") + m_pad);
        m_opzij.clear();
    }
    // The restore replaced the file on purpose: the moved copy goes.
    void vervallen()
    {
        if (!m_opzij.isEmpty())
            VerwijderBestand(m_opzij);
        m_opzij.clear();
    }

private:
    QString m_pad;
    QString m_opzij;
    bool m_bestond = false;
};

} // namespace

namespace NsVeiligheidskopieUitpakken {

bool IsHoofdbestand(const QString& naam)
{
    const QString ext = extensieVan(naam);
    return ext == QLatin1String(".log") || ext == QLatin1String(".kst") || ext == QLatin1String(".kstf");
}

bool IsVorigFormaatMarkering(const QString& naam)
{
    if (IsHoofdbestand(naam))
        return false;
    const QString n = genormaliseerd(naam);
    const QString map = n.left(n.lastIndexOf(QLatin1Char('\\')) + 1);
    return map.size() > 10 && map.toLower().endsWith(QLatin1String("genealogie\\"));
}

bool VeiligheidskopieRuimteMelding(const QString& map, int64_t bytes)
{
    const int64_t vrij = VrijeSchijfruimte(map);
    const QString figuur = NsSchijfruimte::BenodigdeMegabytes(bytes);
    if (vrij >= 0 && vrij < 2 * bytes) {
        ShowError(Vertaal(QStringLiteral("Er is onvoldoende ruimte om de veiligheidskopie terug te zetten.")) +
                  Vertaal(QStringLiteral(" Maak ruimte op deze schijf of open de veiligheidskopie op een schijf met minimaal ")) +
                  figuur + Vertaal(QStringLiteral(" Mb beschikbare ruimte.")));
        return false;
    }
    if (vrij < 0 || vrij < NsSchijfruimte::MinimaleRuimte) {
        const QString vraag =
            Vertaal(QStringLiteral("Er is voldoende ruimte om de veiligheidskopie terug te zetten, maar er is onvoldoende ruimte om de stamboom vanaf deze schijf te kunnen openen.")) +
            QStringLiteral("\r\n") + Vertaal(QStringLiteral("Om de stamboom te kunnen openen moet er namelijk minimaal ")) + figuur +
            Vertaal(QStringLiteral(" Mb beschikbare ruimte zijn.")) + QStringLiteral("\r\n") +
            Vertaal(QStringLiteral("De veiligheidskopie toch op ")) + NsSchijfruimte::Koppelpunt(map) +
            Vertaal(QStringLiteral(" terug zetten?"));
        const int8_t antwoord = AskQuestion(vraag);
        return antwoord == 1 || antwoord == 6;
    }
    return true;
}

bool VeiligheidskopieMappenControleren(const QString& archief, const QString& boommap, const QString& materiaalmap,
                                       bool boomTerugzetten, bool materiaalTerugzetten)
{
    if (boomTerugzetten && !maakMapOfMeld(boommap))
        return false;
    if (materiaalTerugzetten && !maakMapOfMeld(materiaalmap))
        return false;
    ClsZipArchief zip;
    if (!zip.openLezen(archief)) {
        toonOnleesbaar(zip.foutTekst());
        return false;
    }
    int64_t boomTotaal = 0;
    int64_t materiaalTotaal = 0;
    for (int64_t i = 0; i < zip.aantal(); ++i) {
        const auto grootte = static_cast<int64_t>(zip.grootte(i));
        if (IsHoofdbestand(zip.naam(i))) {
            if (boomTerugzetten)
                boomTotaal += grootte;
        } else if (materiaalTerugzetten) {
            materiaalTotaal += grootte;
        }
    }
    zip.sluit();
    if (boomTerugzetten && materiaalTerugzetten) {
        if (NsSchijfruimte::ZelfdeSchijf(boommap, materiaalmap))
            return VeiligheidskopieRuimteMelding(boommap, boomTotaal + materiaalTotaal);
        return VeiligheidskopieRuimteMelding(boommap, boomTotaal) && VeiligheidskopieRuimteMelding(materiaalmap, materiaalTotaal);
    }
    if (boomTerugzetten)
        return VeiligheidskopieRuimteMelding(boommap, boomTotaal);
    if (materiaalTerugzetten)
        return VeiligheidskopieRuimteMelding(materiaalmap, materiaalTotaal);
    return true;
}

QString VeiligheidskopieHoofdbestand(const QString& archief)
{
    ClsZipArchief zip;
    if (!zip.openLezen(archief))
        return {};
    for (int64_t i = 0; i < zip.aantal(); ++i) {
        const QString ext = extensieVan(zip.naam(i));
        if (ext == QLatin1String(".kst") || ext == QLatin1String(".kstf"))
            return kaleNaam(zip.naam(i));
    }
    return {};
}

Terugzetuitslag VeiligheidskopieTerugzetten(const QString& archief, const QString& boommap, const QString& materiaalmap,
                                            bool boomTerugzetten, bool materiaalTerugzetten, QString& fout)
{
    ClsLog& log = ClsLog::Instantie();
    const Voortgangsbewaker voortgang(BestandsnaamUitPad(archief) + QLatin1Char(' ') + Vertaal(QStringLiteral("terugzetten")));
    if (Nskestrum::DebugLogging) {
        log.Schrijf(QStringLiteral("*** VEILIGHEIDSKOPIE ***"));
        log.Schrijf(QStringLiteral("    Parameters:"));
        log.Schrijf(QStringLiteral("    Filename : ") + archief);
        log.Schrijf(QStringLiteral("    Tree : ") + boommap);
        log.Schrijf(QStringLiteral("    Archive : ") + materiaalmap);
        log.Schrijf(QStringLiteral("    RestoreTree : ") + (boomTerugzetten ? QStringLiteral("true") : QStringLiteral("false")));
        log.Schrijf(QStringLiteral("    RestoreArchive : ") + (materiaalTerugzetten ? QStringLiteral("true") : QStringLiteral("false")));
    }
    ClsZipArchief zip;
    if (!zip.openLezen(archief)) {
        fout = zip.foutTekst();
        return Terugzetuitslag::Mislukt;
    }
    bool heeftStamboom = false;
    for (int64_t i = 0; i < zip.aantal(); ++i) {
        const QString naam = zip.naam(i);
        if (IsVorigFormaatMarkering(naam))
            return Terugzetuitslag::VorigFormaat;
        const QString ext = extensieVan(naam);
        heeftStamboom = heeftStamboom || ext == QLatin1String(".kst") || ext == QLatin1String(".kstf");
    }
    if (boomTerugzetten && !heeftStamboom) {
        fout = Vertaal(QStringLiteral("De veiligheidskopie bevat geen stamboombestand."));
        return Terugzetuitslag::GeenStamboom;
    }
    const QString boom = metSlash(boommap);
    if (boomTerugzetten) {
        log.Debug(QStringLiteral("    Hoofdbestanden:"));
        for (int64_t i = 0; i < zip.aantal(); ++i) {
            const QString naam = zip.naam(i);
            if (!IsHoofdbestand(naam))
                continue;
            const QString kaal = kaleNaam(naam);
            if (ClsZipArchief::VeiligeNaam(kaal) != kaal || kaal == QLatin1String("..")) {
                log.Waarschuwing(QStringLiteral("Veiligheidskopie: onveilige naam overgeslagen: ") + naam);
                continue;
            }
            ZetBestandAttribuut(boom + kaal, 128);
            switch (zip.pakUitNaar(i, boom + kaal)) {
            case Uitpakuitslag::Uitgepakt:
                log.Debug(QStringLiteral("    unzipped : ") + kaal);
                break;
            case Uitpakuitslag::Geweigerd:
                log.Waarschuwing(QStringLiteral("Veiligheidskopie: ") + zip.foutTekst());
                break;
            case Uitpakuitslag::Mislukt:
                fout = zip.foutTekst();
                return Terugzetuitslag::Mislukt;
            }
        }
        ZetBestandAttribuut(archief, 128);
    }
    StapVoortgang(0);
    if (materiaalTerugzetten) {
        log.Debug(QStringLiteral("    Materiaal:"));
        for (int64_t i = 0; i < zip.aantal(); ++i) {
            const QString naam = zip.naam(i);
            if (IsHoofdbestand(naam))
                continue;
            switch (zip.pakUitInMap(i, materiaalmap)) {
            case Uitpakuitslag::Uitgepakt:
                log.Debug(QStringLiteral("    unzipped : ") + kaleNaam(naam));
                break;
            case Uitpakuitslag::Geweigerd:
                log.Waarschuwing(QStringLiteral("Veiligheidskopie: ") + zip.foutTekst());
                break;
            case Uitpakuitslag::Mislukt:
                fout = zip.foutTekst();
                return Terugzetuitslag::Mislukt;
            }
        }
    }
    zip.sluit();
    log.Schrijf(QStringLiteral("*** EINDE VEILIGHEIDSKOPIE ***"));
    return Terugzetuitslag::Uitgepakt;
}

Terugzetuitslag HerstelVeiligheidskopie(const QString& archief, const QString& doel, const QString& materiaalmap,
                                        bool boomTerugzetten, bool materiaalTerugzetten)
{
    const QString map = MapUitPad(NormaliseerPad(doel));
    const QString hoofd = boomTerugzetten ? VeiligheidskopieHoofdbestand(archief) : QString();
    std::vector<Opzijgezet> opzij;
    auto allesTerug = [&opzij] {
        for (Opzijgezet& o : opzij)
            o.terugzetten();
    };
    if (boomTerugzetten && !hoofd.isEmpty()) {
        const QString basis = map + NormaliseerMapnaam(hoofd);
        // A journal of an interrupted save beside a tree file replaced here would be applied
        // to the restored file at its next open: it is completed into the file it belongs to.
        for (const QString& pad : {NormaliseerPad(doel), map + hoofd}) {
            QString melding;
            if (!ClsContainerjournaal::VoltooiVoorLezen(pad, melding)) {
                ShowError(melding);
                return Terugzetuitslag::Mislukt;
            }
        }
        for (const QString& pad : {map + hoofd, basis + QStringLiteral(".log")}) {
            opzij.emplace_back(pad);
            if (!opzij.back().zetOpzij(doel)) {
                allesTerug();
                ShowError(Vertaal(QStringLiteral("Kan bestand niet opzij zetten: ")) + pad);
                return Terugzetuitslag::Mislukt;
            }
        }
    }
    QString fout;
    const Terugzetuitslag uitslag = VeiligheidskopieTerugzetten(archief, map, materiaalmap, boomTerugzetten, materiaalTerugzetten, fout);
    switch (uitslag) {
    case Terugzetuitslag::VorigFormaat:
        allesTerug();
        ShowError(QStringLiteral("Open deze veiligheidskopie in Kestrum 6 of een eerdere versie."));
        return uitslag;
    case Terugzetuitslag::GeenStamboom:
        allesTerug();
        ShowError(fout);
        return uitslag;
    case Terugzetuitslag::Mislukt:
        allesTerug();
        toonOnleesbaar(fout);
        return uitslag;
    case Terugzetuitslag::Uitgepakt:
        break;
    }
    if (!boomTerugzetten) {
        allesTerug();
        return uitslag;
    }
    const QString doelNaam = BestandsnaamUitPad(doel);
    if (hoofd != doelNaam) {
        // The restored files take the chosen name; what the user had there is replaced.
        const QString bron = map + hoofd;
        const QString bronLog = map + NormaliseerMapnaam(hoofd) + QStringLiteral(".log");
        const QString doelLog = NormaliseerMapnaam(NormaliseerPad(doel)) + QStringLiteral(".log");
        bool goed = ClsVeiligBestand::hernoemInPlaats(bron, NormaliseerPad(doel), true);
        if (goed && Bestandsdiensten().bestaat(bronLog))
            goed = ClsVeiligBestand::hernoemInPlaats(bronLog, doelLog, true);
        allesTerug();
        if (!goed) {
            ShowError(Vertaal(QStringLiteral("Kan de teruggezette stamboom niet hernoemen in ")) + doel);
            return Terugzetuitslag::Mislukt;
        }
    } else {
        for (Opzijgezet& o : opzij)
            o.vervallen();
    }
    return Terugzetuitslag::Uitgepakt;
}

} // namespace NsVeiligheidskopieUitpakken
