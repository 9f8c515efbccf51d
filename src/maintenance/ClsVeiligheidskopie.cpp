#include "maintenance/ClsVeiligheidskopie.h"

#include "database/ClsContainerjournaal.h"
#include "database/ClsDatabase.h"
#include "database/Stamboombestanden.h"
#include "maintenance/NsVeiligheidskopieArchieven.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsZipArchief.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace NsVeiligheidskopie {

namespace {

// The folder with "/" separators and without a trailing one.
QString mapZonderSlash(const QString& map)
{
    QString m = NormaliseerPad(map);
    while (m.size() > 1 && m.endsWith(QLatin1Char('/')))
        m.chop(1);
    return m;
}

} // namespace


ClsVeiligheidskopieInhoud InhoudVan(const ClsDatabase& database, bool metMateriaal)
{
    ClsVeiligheidskopieInhoud inhoud;
    inhoud.stamboombestand = database.stamboomBestand;
    inhoud.logbestand = database.stamboomMap + database.naam + QStringLiteral(".log");
    inhoud.geopendeStamboom = ClsContainerjournaal::GeopendStamboombestand();
    if (metMateriaal && !database.materiaalLokatie().isEmpty()) {
        inhoud.materiaalmap = database.materiaalLokatie();
        database.materialen.voorElk([&](const ClsMateriaalRecord& m) {
            const QString pad = database.materiaalteksten.geefTekst(m.PadId);
            if (!pad.isEmpty())
                inhoud.materiaalpaden << pad;
        });
    }
    return inhoud;
}

Kopieuitslag SchrijfVeiligheidskopie(const QString& archief, const ClsVeiligheidskopieInhoud& inhoud, QString& fout,
                                     const Kopievoortgang& voortgang, int32_t* aantalMateriaal, QStringList* ontbrekend)
{
    int32_t opgenomenMateriaal = 0;
    QStringList nietOpgenomen;
    const auto meldAantal = [&] {
        if (aantalMateriaal)
            *aantalMateriaal = opgenomenMateriaal;
        if (ontbrekend)
            *ontbrekend = nietOpgenomen;
    };
    meldAantal();
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (inhoud.stamboombestand.isEmpty() || !diensten.bestaat(inhoud.stamboombestand)) {
        fout = Vertaal(QStringLiteral("Het stamboombestand bestaat niet: ")) + inhoud.stamboombestand;
        return Kopieuitslag::Mislukt;
    }
    if (!ClsContainerjournaal::VoltooiVoorLezen(inhoud.stamboombestand, fout, inhoud.geopendeStamboom))
        return Kopieuitslag::Mislukt;
    const auto gestopt = [&voortgang] { return voortgang.stoppen && voortgang.stoppen(); };
    const int32_t maximum = int32_t(inhoud.materiaalpaden.size()) + 2;
    int32_t positie = 0;
    const auto stap = [&] {
        ++positie;
        if (voortgang.voortgang)
            voortgang.voortgang(maximum, positie);
    };
    ClsZipArchief zip;
    if (!zip.openSchrijven(archief)) {
        fout = zip.foutTekst();
        return Kopieuitslag::Mislukt;
    }
    QSet<QString> opgenomen;
    const QString materiaalmap = mapZonderSlash(inhoud.materiaalmap);
    // Measured once, before the first file; no answer puts everything in.
    const std::optional<uint64_t> vrij = inhoud.materiaalpaden.isEmpty() ? std::nullopt : diensten.vrijeRuimte(MapUitPad(archief));
    uint64_t opgeteld = 0;
    for (const QString& pad : inhoud.materiaalpaden) {
        if (gestopt()) {
            zip.annuleer();
            return Kopieuitslag::Gestopt;
        }
        stap();
        const std::optional<QString> naam = ClsZipArchief::VeiligeNaam(pad);
        if (!naam) {
            ClsLog::Instantie().Waarschuwing(QStringLiteral("Veiligheidskopie: materiaal buiten de materiaalmap overgeslagen: ") + pad);
            nietOpgenomen << pad;
            continue;
        }
        const QString bron = materiaalmap + QLatin1Char('/') + *naam;
        if (opgenomen.contains(*naam))
            continue;
        if (!diensten.bestaat(bron) || diensten.isMap(bron)) {
            ClsLog::Instantie().Waarschuwing(QStringLiteral("Veiligheidskopie: mediabestand niet gevonden: ") + bron);
            opgenomen.insert(*naam);
            nietOpgenomen << *naam;
            continue;
        }
        opgenomen.insert(*naam);
        opgeteld += diensten.grootte(bron).value_or(0);
        if (vrij && 1.1 * double(opgeteld) > double(*vrij)) {
            const QString melding = Vertaal(QStringLiteral("Er is te weinig ruimte om al het materiaal in de veiligheidskopie op te nemen"));
            ClsLog::Instantie().Waarschuwing(melding);
            if (voortgang.weinigRuimte)
                voortgang.weinigRuimte(melding);
            break;
        }
        if (!zip.voegBestandToe(bron, *naam)) {
            fout = zip.foutTekst();
            zip.annuleer();
            return Kopieuitslag::Mislukt;
        }
        ++opgenomenMateriaal;
    }
    for (const QString& bestand : {inhoud.stamboombestand, inhoud.logbestand}) {
        if (gestopt()) {
            zip.annuleer();
            return Kopieuitslag::Gestopt;
        }
        stap();
        if (bestand != inhoud.stamboombestand && !diensten.bestaat(bestand))
            continue;
        if (!zip.voegBestandToe(bestand, BestandsnaamUitPad(bestand))) {
            fout = zip.foutTekst();
            zip.annuleer();
            return Kopieuitslag::Mislukt;
        }
    }
    // The files are read and compressed as the archive is written: the bar goes round again.
    zip.zetNalezen(true);
    if (voortgang.stoppen)
        zip.zetStoppen(voortgang.stoppen);
    if (voortgang.voortgang)
        zip.zetVoortgang([&voortgang, maximum](double deel) {
            voortgang.voortgang(maximum, int32_t(std::clamp(deel, 0.0, 1.0) * maximum));
        });
    if (!zip.sluit()) {
        if (zip.isGestopt())
            return Kopieuitslag::Gestopt;
        fout = zip.foutTekst();
        return Kopieuitslag::Mislukt;
    }
    meldAantal();
    return Kopieuitslag::Geschreven;
}

bool SchrijfVeiligheidskopie(const QString& archief, const ClsVeiligheidskopieInhoud& inhoud, QString& fout)
{
    return SchrijfVeiligheidskopie(archief, inhoud, fout, Kopievoortgang{}) == Kopieuitslag::Geschreven;
}

QString Eindmelding(const QString& archief, bool metMateriaal, int32_t aantalMateriaal, const QStringList& ontbrekend)
{
    const auto mediabestanden = [](qsizetype n) {
        return QString::number(n) + QLatin1Char(' ')
               + (n == 1 ? Vertaal(QStringLiteral("mediabestand")) : Vertaal(QStringLiteral("mediabestanden")));
    };
    QString tekst = Vertaal(QStringLiteral("De veiligheidskopie is gemaakt: ")) + archief + QStringLiteral("\r\n");
    if (!metMateriaal)
        return tekst + Inhoudsuitleg(false);
    tekst += Vertaal(QStringLiteral("Hierin zitten het stamboombestand, het logboek en ")) + mediabestanden(aantalMateriaal)
             + QLatin1Char('.');
    if (ontbrekend.isEmpty())
        return tekst;
    // The files the user has to look for; a long list names its first and counts the rest
    // (the log names them all).
    constexpr qsizetype Getoond = 10;
    QStringList namen = ontbrekend.mid(0, Getoond);
    if (ontbrekend.size() > Getoond)
        namen << Vertaal(QStringLiteral("en ")) + QString::number(ontbrekend.size() - Getoond)
                     + Vertaal(QStringLiteral(" andere (zie het logboek)"));
    return tekst + QStringLiteral("\r\n")
           + (ontbrekend.size() == 1
                  ? Vertaal(QStringLiteral("1 mediabestand is niet gevonden in de materiaalmap en zit er niet in: "))
                  : mediabestanden(ontbrekend.size())
                        + Vertaal(QStringLiteral(" zijn niet gevonden in de materiaalmap en zitten er niet in: ")))
           + namen.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString Inhoudsuitleg(bool metMateriaal)
{
    if (metMateriaal)
        return Vertaal(QStringLiteral("Een handmatige veiligheidskopie bevat het stamboombestand, het logboek en de mediabestanden "
                                      "(foto's en documenten) uit de materiaalmap."));
    return Vertaal(QStringLiteral("De mediabestanden (foto's en documenten) zitten niet in de veiligheidskopie: alleen het "
                                  "stamboombestand en het logboek. Ze worden opgenomen met Extra > Instellingen > "
                                  "Veiligheidskopie > \"Inclusief materiaal\"."));
}

SluitkopieUitslag VeiligheidskopieBijSluiten(const ClsVeiligheidskopieInhoud& inhoud, const QString& stamboomnaam,
                                             const QString& backupmap, int32_t backupMaximum, const QDateTime& moment)
{
    SluitkopieUitslag uitslag;
    QString map = backupmap.endsWith(QLatin1Char('/')) ? backupmap : backupmap + QLatin1Char('/');
    uitslag.archief = NsVeiligheidskopieArchieven::ArchiefnaamBijSluiten(map, stamboomnaam, moment);
    if (!IsStamboomPadKortGenoeg(uitslag.archief)) {
        ShowError(Vertaal(QStringLiteral("Kan geen veiligheidskopie maken. De padnaam is te lang: ")) + uitslag.archief);
        uitslag.uitslag = Sluitkopie::PadTeLang;
        return uitslag;
    }
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (!diensten.isMap(map)) {
        map = Nskestrumfolder::BaseFolder() + QStringLiteral("Veiligheidskopieën/");
        if (!diensten.maakMap(map)) {
            ClsLog::Instantie().Fout(QStringLiteral("Kan map ") + map + QStringLiteral(" niet maken"));
            uitslag.uitslag = Sluitkopie::GeenMap;
            return uitslag;
        }
        uitslag.archief = NsVeiligheidskopieArchieven::ArchiefnaamBijSluiten(map, stamboomnaam, moment);
    }
    ClsVeiligheidskopieInhoud zonderMateriaal = inhoud;
    zonderMateriaal.materiaalpaden.clear();
    QString fout;
    if (!SchrijfVeiligheidskopie(uitslag.archief, zonderMateriaal, fout)) {
        ShowError(Vertaal(QStringLiteral("De veiligheidskopie kan niet worden gemaakt: ")) + fout);
        uitslag.uitslag = Sluitkopie::Mislukt;
        return uitslag;
    }
    uitslag.uitslag = Sluitkopie::Geschreven;
    // Only now that the new archive is in place may old ones go.
    if (backupMaximum > 0)
        uitslag.verwijderd = NsVeiligheidskopieArchieven::BackupArchievenLijst(map, stamboomnaam, backupMaximum - 1, uitslag.archief);
    return uitslag;
}

} // namespace NsVeiligheidskopie
