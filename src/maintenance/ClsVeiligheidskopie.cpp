/*
 * Collects the files of one family tree and writes them into a single ZIP archive, and words the
 * message the user reads afterwards. InhoudVan takes from the database what has to go in;
 * SchrijfVeiligheidskopie works from that plain description, with no database in hand. It runs two
 * passes, first over the material paths and then over the tree file and its log, and leaves the
 * checking and placing to the archive's closing. Paths left out are gathered with their reason,
 * and Eindmelding turns that list into text. VeiligheidskopieBijSluiten uses the same writer
 * without material and thins old archives only after it succeeds.
 */
#include "maintenance/ClsVeiligheidskopie.h"

#include "database/ClsContainerjournaal.h"
#include "database/ClsDatabase.h"
#include "database/Stamboombestanden.h"
#include "maintenance/NsVeiligheidskopieArchieven.h"
#include "maintenance/NsVeiligheidskopieUitpakken.h"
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
    // The size test keeps a lone "/" whole, while "/foto//" becomes "/foto". Callers add their own
    // "/" before a name.
    while (m.size() > 1 && m.endsWith(QLatin1Char('/')))
        m.chop(1);
    return m;
}

// An address with a scheme of two letters or more ("http:", "mailto:"); "C:" is a drive.
bool isInternetadres(const QString& pad)
{
    const qsizetype dubbelepunt = pad.indexOf(QLatin1Char(':'));
    if (dubbelepunt < 2 || !pad[0].isLetter())
        return false;
    // One character outside the scheme set makes it a file path again, so "map/a:b.jpg" fails on
    // the "/".
    for (qsizetype i = 1; i < dubbelepunt; ++i) {
        const QChar c = pad[i];
        if (!(c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return false;
    }
    return true;
}

QString redenInLogboek(Weglating reden)
{
    // There is no default case; the empty text below is only for a value outside the enum. A new
    // reason needs its line here and its group in Eindmelding.
    switch (reden) {
    case Weglating::GeenMateriaalmap: return QStringLiteral("de stamboom heeft geen materiaalmap");
    case Weglating::Internetadres: return QStringLiteral("internetadres, geen bestand");
    case Weglating::BuitenMateriaalmap: return QStringLiteral("buiten de materiaalmap");
    case Weglating::VorigFormaatmap:
        return QStringLiteral("in een map genealogie: de terugzetting zou de kopie voor een van Kestrum 6 houden");
    case Weglating::NietGevonden: return QStringLiteral("niet gevonden");
    case Weglating::TeWeinigRuimte: return QStringLiteral("te weinig ruimte");
    }
    return {};
}

} // namespace

int32_t Voortgangsmaximum(const ClsVeiligheidskopieInhoud& inhoud)
{
    // Counts paths as listed, duplicates included, because the writer also steps for a duplicate.
    // Three paths with a folder give 5; without a folder they give 2, and the writer then takes no
    // step for them.
    return (inhoud.materiaalmap.isEmpty() ? 0 : int32_t(inhoud.materiaalpaden.size())) + 2;
}

ClsVeiligheidskopieInhoud InhoudVan(const ClsDatabase& database, bool metMateriaal)
{
    ClsVeiligheidskopieInhoud inhoud;
    inhoud.stamboombestand = database.stamboomBestand;
    inhoud.logbestand = database.stamboomMap + database.naam + QStringLiteral(".log");
    inhoud.geopendeStamboom = ClsContainerjournaal::GeopendStamboombestand();
    // Without material both the folder and the paths stay empty, so the writer has no medium to
    // add or to report as left out.
    if (metMateriaal) {
        inhoud.materiaalmap = database.materiaalLokatie();
        database.materialen.voorElk([&](const ClsMateriaalRecord& m) {
            // A record holds only the id of its path; the text is looked up. Records with an empty
            // path are skipped and so count neither in the bar nor among the media left out.
            const QString pad = database.materiaalteksten.geefTekst(m.PadId);
            if (!pad.isEmpty())
                inhoud.materiaalpaden << pad;
        });
    }
    return inhoud;
}

Kopieuitslag SchrijfVeiligheidskopie(const QString& archief, const ClsVeiligheidskopieInhoud& inhoud, QString& fout,
                                     const Kopievoortgang& voortgang, int32_t* aantalMateriaal,
                                     std::vector<WeggelatenMateriaal>* weggelaten)
{
    // Both results are kept locally and handed over by meldAantal, which accepts null for either
    // pointer.
    int32_t opgenomenMateriaal = 0;
    std::vector<WeggelatenMateriaal> nietOpgenomen;
    const auto meldAantal = [&] {
        if (aantalMateriaal)
            *aantalMateriaal = opgenomenMateriaal;
        if (weggelaten)
            *weggelaten = nietOpgenomen;
    };
    // Clears the caller's variables at the start. The second call stands just before the
    // successful return, so after a stop or failure the caller sees 0 and an empty list, even if
    // files had already been added.
    meldAantal();
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const std::optional<bool> boomDaar =
        inhoud.stamboombestand.isEmpty() ? std::optional<bool>(false) : diensten.bestaatZeker(inhoud.stamboombestand);
    // Three outcomes are kept apart: no answer (the look itself failed, reported with its cause),
    // false (the file is not there) and true. An empty path counts as not there without asking the
    // disk.
    if (!boomDaar) {
        fout = Vertaal(QStringLiteral("Het stamboombestand ")) + inhoud.stamboombestand
               + Vertaal(QStringLiteral(" kan niet gelezen worden: "))
               + SchrijffoutOorzaak(diensten.laatsteFout(), MapVanSysteempad(inhoud.stamboombestand));
        return Kopieuitslag::Mislukt;
    }
    if (!*boomDaar) {
        fout = Vertaal(QStringLiteral("Het stamboombestand bestaat niet: ")) + inhoud.stamboombestand;
        return Kopieuitslag::Mislukt;
    }
    // Has to succeed before anything is read from the tree file, and comes before the archive is
    // opened, so a failure here leaves nothing to cancel. It gets the open tree's path from inhoud
    // and the caller's fout.
    if (!ClsContainerjournaal::VoltooiVoorLezen(inhoud.stamboombestand, fout, inhoud.geopendeStamboom))
        return Kopieuitslag::Mislukt;
    // An empty stoppen means the job is never stopped. The test runs before each file in both
    // passes.
    const auto gestopt = [&voortgang] { return voortgang.stoppen && voortgang.stoppen(); };
    const int32_t maximum = Voortgangsmaximum(inhoud);
    int32_t positie = 0;
    const auto stap = [&] {
        ++positie;
        if (voortgang.voortgang)
            voortgang.voortgang(maximum, positie);
    };
    ClsZipArchief zip;
    // The archive's own English text goes to the log; the user hears the cause in Dutch.
    const auto archieffout = [&zip, &fout] {
        ClsLog::Instantie().Schrijf(QStringLiteral("Veiligheidskopie: ") + zip.foutTekst());
        fout = ArchieffoutOorzaak(zip);
    };
    // From a successful open until sluit, every early return has to call annuleer first; a new
    // exit in the passes must do the same.
    if (!zip.openSchrijven(archief)) {
        archieffout();
        return Kopieuitslag::Mislukt;
    }
    // A path named by several records is held, or named, once.
    QSet<QString> gezien;
    const auto laatWeg = [&](const QString& pad, Weglating reden, const QString& inLogboek = {}) {
        // The log may name another path than the list does: for a file not found it shows the full
        // place that was searched, while the list keeps the short path for the user.
        ClsLog::Instantie().Waarschuwing(QStringLiteral("Veiligheidskopie: mediabestand niet opgenomen (") + redenInLogboek(reden)
                                         + QStringLiteral("): ") + (inLogboek.isEmpty() ? pad : inLogboek));
        nietOpgenomen.push_back({pad, reden});
    };
    const bool heeftMap = !inhoud.materiaalmap.isEmpty();
    const QString materiaalmap = mapZonderSlash(inhoud.materiaalmap);
    // Measured once, before the first file; no answer puts everything in.
    const std::optional<uint64_t> vrij =
        !heeftMap || inhoud.materiaalpaden.isEmpty() ? std::nullopt : diensten.vrijeRuimte(MapVanSysteempad(archief));
    uint64_t opgeteld = 0;
    bool ruimteOp = false;
    // The pass also runs when there is no material folder, so that each path is still logged and
    // listed with its reason.
    for (const QString& pad : inhoud.materiaalpaden) {
        if (gestopt()) {
            zip.annuleer();
            return Kopieuitslag::Gestopt;
        }
        // Stepped before any of the skips below, so that a path left out or named twice still
        // moves the bar and the count ends at the maximum.
        if (heeftMap)
            stap();
        const std::optional<QString> naam = ClsZipArchief::VeiligeNaam(pad);
        // Spellings that give the same archive name count as one, and the first decides. A path
        // that has no valid archive name is remembered by its own text, so it too is reported
        // once.
        if (gezien.contains(naam.value_or(pad)))
            continue;
        gezien.insert(naam.value_or(pad));
        // Tested before the folder, so a web address is reported as such even for a tree without a
        // material folder. The folder test in turn precedes the name test, because without a
        // folder no path can be placed.
        if (isInternetadres(pad)) {
            laatWeg(pad, Weglating::Internetadres);
            continue;
        }
        if (!heeftMap) {
            laatWeg(pad, Weglating::GeenMateriaalmap);
            continue;
        }
        if (!naam) {
            laatWeg(pad, Weglating::BuitenMateriaalmap);
            continue;
        }
        if (NsVeiligheidskopieUitpakken::IsVorigFormaatMarkering(*naam)) {
            laatWeg(pad, Weglating::VorigFormaatmap);
            continue;
        }
        const QString bron = materiaalmap + QLatin1Char('/') + *naam;
        // A look that fails is no missing medium: the copy would leave it out unsaid.
        const std::optional<bool> isBestand = diensten.isBestandZeker(bron);
        if (!isBestand) {
            // The cause is read before annuleer, which may do file work of its own.
            fout = Vertaal(QStringLiteral("Het mediabestand ")) + bron + Vertaal(QStringLiteral(" kan niet gelezen worden: "))
                   + SchrijffoutOorzaak(diensten.laatsteFout(), materiaalmap);
            zip.annuleer();
            return Kopieuitslag::Mislukt;
        }
        if (!*isBestand) {
            laatWeg(*naam, Weglating::NietGevonden, bron);
            continue;
        }
        if (!ruimteOp) {
            // The sum includes the file at hand, before it is added. With 1,000,000 bytes free a
            // sum of 909,090 still passes (999,999) and 909,091 does not. An unknown size counts
            // as 0, and when the free space is unknown nothing is held back.
            opgeteld += diensten.grootte(bron).value_or(0);
            if (vrij && 1.1 * double(opgeteld) > double(*vrij)) {
                const QString melding =
                    Vertaal(QStringLiteral("Er is te weinig ruimte om al het materiaal in de veiligheidskopie op te nemen"));
                ClsLog::Instantie().Waarschuwing(melding);
                if (voortgang.weinigRuimte)
                    voortgang.weinigRuimte(melding);
                // Never reset: a later, smaller file stays out too, sizes are no longer asked for,
                // and the message is given once.
                ruimteOp = true;
            }
        }
        // This file and every later one stay out; the rest of the pass only names them.
        if (ruimteOp) {
            laatWeg(*naam, Weglating::TeWeinigRuimte);
            continue;
        }
        if (!zip.voegBestandToe(bron, *naam)) {
            // The archive's error is turned into fout before annuleer is called, so it still
            // describes the call that failed.
            archieffout();
            zip.annuleer();
            return Kopieuitslag::Mislukt;
        }
        ++opgenomenMateriaal;
    }
    // The tree file goes first, then the log.
    for (const QString& bestand : {inhoud.stamboombestand, inhoud.logbestand}) {
        if (gestopt()) {
            zip.annuleer();
            return Kopieuitslag::Gestopt;
        }
        stap();
        // Only the log may be missing, and is then skipped after its step was counted. The tree
        // file was checked at the start; should it have vanished since, adding it is what reports
        // the failure.
        if (bestand != inhoud.stamboombestand) {
            const std::optional<bool> daar = diensten.bestaatZeker(bestand);
            if (!daar) {
                fout = Vertaal(QStringLiteral("Het logboek ")) + bestand + Vertaal(QStringLiteral(" kan niet gelezen worden: "))
                       + SchrijffoutOorzaak(diensten.laatsteFout(), MapVanSysteempad(bestand));
                zip.annuleer();
                return Kopieuitslag::Mislukt;
            }
            if (!*daar)
                continue;
        }
        if (!zip.voegBestandToe(bestand, BestandsnaamUitPad(bestand))) {
            archieffout();
            zip.annuleer();
            return Kopieuitslag::Mislukt;
        }
    }
    // The files are read and compressed as the archive is written: the bar goes round again.
    zip.zetNalezen(true);
    if (voortgang.stoppen)
        zip.zetStoppen(voortgang.stoppen);
    // The lambda refers to the caller's voortgang, which outlives the local zip. The fraction is
    // clamped and cut down to a whole step: with a maximum of 5, 0.5 gives 2 and only 1.0 gives 5.
    if (voortgang.voortgang)
        zip.zetVoortgang([&voortgang, maximum](double deel) {
            voortgang.voortgang(maximum, int32_t(std::clamp(deel, 0.0, 1.0) * maximum));
        });
    if (!zip.sluit()) {
        // A stop during closing also makes sluit return false, so it is told apart here before an
        // error text is made of it.
        if (zip.isGestopt())
            return Kopieuitslag::Gestopt;
        archieffout();
        return Kopieuitslag::Mislukt;
    }
    meldAantal();
    return Kopieuitslag::Geschreven;
}

bool SchrijfVeiligheidskopie(const QString& archief, const ClsVeiligheidskopieInhoud& inhoud, QString& fout)
{
    // With an empty Kopievoortgang nothing is shown or asked, and the space message goes to the
    // log only.
    return SchrijfVeiligheidskopie(archief, inhoud, fout, Kopievoortgang{}) == Kopieuitslag::Geschreven;
}

QString Eindmelding(const QString& archief, bool metMateriaal, int32_t aantalMateriaal,
                    const std::vector<WeggelatenMateriaal>& weggelaten, bool zonderWijzigingen)
{
    const auto mediabestanden = [](qsizetype n) {
        return QString::number(n) + QLatin1Char(' ')
               + (n == 1 ? Vertaal(QStringLiteral("mediabestand")) : Vertaal(QStringLiteral("mediabestanden")));
    };
    QString tekst = Vertaal(QStringLiteral("De veiligheidskopie is gemaakt: ")) + archief + QStringLiteral("\r\n");
    if (zonderWijzigingen)
        tekst += Vertaal(QStringLiteral("De wijzigingen die nog niet zijn opgeslagen, zitten er niet in: de veiligheidskopie "
                                        "bevat de stamboom zoals hij het laatst is opgeslagen."))
                 + QStringLiteral("\r\n");
    // Returns before the list is looked at: without media, weggelaten and aantalMateriaal have no
    // effect on the text.
    if (!metMateriaal)
        return tekst + Inhoudsuitleg(false);
    tekst += Vertaal(QStringLiteral("Hierin zitten het stamboombestand, het logboek en ")) + mediabestanden(aantalMateriaal)
             + QLatin1Char('.');
    // Per reason, what the user can do something about: the count, why, and the media;
    // a long list names its first and counts the rest (the log names them all).
    struct Groep {
        Weglating reden;
        const char16_t* een;    // after "1 mediabestand "
        const char16_t* meer;   // after "N mediabestanden "
    };
    // The order here is the order of the paragraphs in the message, not that of the enum. A reason
    // without an entry would be dropped from the message silently.
    static constexpr Groep groepen[] = {
        {Weglating::GeenMateriaalmap,
         u"zit er niet in, want de stamboom heeft geen materiaalmap (Stamboom > Eigenschappen): ",
         u"zitten er niet in, want de stamboom heeft geen materiaalmap (Stamboom > Eigenschappen): "},
        {Weglating::BuitenMateriaalmap, u"ligt buiten de materiaalmap en zit er niet in: ",
         u"liggen buiten de materiaalmap en zitten er niet in: "},
        {Weglating::NietGevonden, u"is niet gevonden in de materiaalmap en zit er niet in: ",
         u"zijn niet gevonden in de materiaalmap en zitten er niet in: "},
        {Weglating::VorigFormaatmap,
         u"staat in een map \"genealogie\" en zit er niet in (een veiligheidskopie met zo'n map wordt gezien als een van "
         u"Kestrum 6 of eerder en kan niet worden teruggezet): ",
         u"staan in een map \"genealogie\" en zitten er niet in (een veiligheidskopie met zo'n map wordt gezien als een van "
         u"Kestrum 6 of eerder en kan niet worden teruggezet): "},
        {Weglating::TeWeinigRuimte, u"zit er niet in, want er was te weinig ruimte voor: ",
         u"zitten er niet in, want er was te weinig ruimte voor: "},
        {Weglating::Internetadres, u"is een internetadres en zit er niet in: ",
         u"zijn internetadressen en zitten er niet in: "},
    };
    constexpr qsizetype Getoond = 10;
    for (const Groep& groep : groepen) {
        QStringList namen;
        for (const WeggelatenMateriaal& w : weggelaten)
            if (w.reden == groep.reden)
                namen << w.pad;
        if (namen.isEmpty())
            continue;
        // Taken before the list is cut, since the sentence gives the full number. With 13 paths it
        // says 13, names ten and ends with "en 3 andere"; with exactly 10 all are named.
        const qsizetype aantal = namen.size();
        if (aantal > Getoond) {
            namen = namen.mid(0, Getoond);
            namen << Vertaal(QStringLiteral("en ")) + QString::number(aantal - Getoond)
                         + Vertaal(QStringLiteral(" andere (zie het logboek)"));
        }
        tekst += QStringLiteral("\r\n") + mediabestanden(aantal) + QLatin1Char(' ')
                 + Vertaal(QString::fromUtf16(aantal == 1 ? groep.een : groep.meer)) + namen.join(QStringLiteral(", "))
                 + QLatin1Char('.');
    }
    return tekst;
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
    // The name is tested before any folder is looked at or made, so a refusal leaves the disk as
    // it was.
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
        // The folder has changed, so the name is built again; moment is the same, and map now also
        // directs the thinning below.
        uitslag.archief = NsVeiligheidskopieArchieven::ArchiefnaamBijSluiten(map, stamboomnaam, moment);
    }
    // Works on a copy, as the caller's inhoud is const. With no paths the writer skips the
    // material pass and does not ask for the free space.
    ClsVeiligheidskopieInhoud zonderMateriaal = inhoud;
    zonderMateriaal.materiaalpaden.clear();
    QString fout;
    if (!SchrijfVeiligheidskopie(uitslag.archief, zonderMateriaal, fout)) {
        ShowError(Vertaal(QStringLiteral("De veiligheidskopie kan niet worden gemaakt: ")) + fout);
        uitslag.uitslag = Sluitkopie::Mislukt;
        return uitslag;
    }
    // The result is settled here; thinning only fills in verwijderd. With a backupMaximum of 5, 4
    // is passed for the old archives, which makes five with the new one.
    uitslag.uitslag = Sluitkopie::Geschreven;
    // Only now that the new archive is in place may old ones go.
    if (backupMaximum > 0)
        uitslag.verwijderd = NsVeiligheidskopieArchieven::BackupArchievenLijst(map, stamboomnaam, backupMaximum - 1, uitslag.archief);
    return uitslag;
}

} // namespace NsVeiligheidskopie
