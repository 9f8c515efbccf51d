/*
 * Restores a tree, its log and its media files from a backup archive. DeelIn decides which entries
 * belong to the tree; the restore then checks the archive, plans its writes as a list of steps,
 * calls voorSchrijven, and after that makes folders, unpacks beside the targets and renames into
 * place. Terugzetting holds those steps and undoes them when one fails. HerstelVeiligheidskopie
 * adds the lock on the tree, the journal and the messages to the user. ToetsVeiligheidskopie runs
 * many of the same checks without restoring, and VeiligheidskopieMappenControleren, which the
 * restore does not call itself, looks at folders and disk space.
 */
#include "maintenance/NsVeiligheidskopieUitpakken.h"

#include "maintenance/NsSchijfruimte.h"
#include "database/ClsContainerjournaal.h"
#include "database/ClsStamboomcontainer.h"
#include "database/NsContainerformaat.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "platform/ClsZipArchief.h"
#include "database/Stamboombestanden.h"
#include "database/Werkmapslot.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/NsArchieftoets.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Entry names may come with either slash; names compared or cut up through this function use "\"
// throughout.
QString genormaliseerd(const QString& naam)
{
    return QString(naam).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QString kaleNaam(const QString& naam)
{
    const QString n = genormaliseerd(naam);
    return n.mid(n.lastIndexOf(QLatin1Char('\\')) + 1);
}

// Gives the extension with its dot, in lower case: "map/Oost.KSTF" gives ".kstf". The folder part
// is cut off first, so the dot in "a.b/oost" does not count and the result is empty.
QString extensieVan(const QString& naam)
{
    const QString kaal = kaleNaam(naam);
    const qsizetype punt = kaal.lastIndexOf(QLatin1Char('.'));
    return punt < 0 ? QString() : kaal.mid(punt).toLower();
}

// fout is a bare cause without a full stop, since one is added here. The text says that nothing
// was changed, so it fits only a failure from before the first write.
QString onleesbaarMelding(const QString& fout)
{
    return Vertaal(QStringLiteral("De veiligheidskopie kan niet gelezen worden: ")) + fout + QStringLiteral(". ")
           + Vertaal(QStringLiteral("Er is niets gewijzigd."));
}

void toonOnleesbaar(const QString& fout)
{
    ShowError(onleesbaarMelding(fout));
}

// A folder that is already there counts as success, so the message appears only when making it
// fails.
bool maakMapOfMeld(const QString& map)
{
    if (Bestandsdiensten().isMap(map) || Bestandsdiensten().maakMap(map))
        return true;
    ShowError(Vertaal(QStringLiteral("Kan map ")) + map + Vertaal(QStringLiteral(" niet maken")));
    return false;
}

// Ends the progress on every way out of the restore.
struct Voortgangsbewaker {
    // The destructor ends the progress, so an early return needs no call of its own. Copying is
    // ruled out because a copy would end the same progress a second time.
    Voortgangsbewaker(const QString& tekst) { StartVoortgang(tekst, 100); }
    ~Voortgangsbewaker() { EindeVoortgang(); }
    Voortgangsbewaker(const Voortgangsbewaker&) = delete;
    Voortgangsbewaker& operator=(const Voortgangsbewaker&) = delete;
};

// Expects what extensieVan gives, dot included and in lower case; ".KST" would not match.
bool isStamboomExtensie(const QString& ext)
{
    return ext == QLatin1String(".kst") || ext == QLatin1String(".kstf");
}

// Whether the file on disk belongs to a tree: a tree file, the log beside one, or anything
// in a tree's working folder. A media entry never replaces one of those.
bool isBestandVanStamboom(const QString& pad)
{
    // The parts of the path are looked at before the disk is. A path inside a working folder
    // therefore counts even when no file is there yet, while the tests on the extension apply only
    // to a file that exists.
    const QString p = NormaliseerPad(pad);
    for (const QString& deel : p.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (deel.startsWith(QString::fromUtf16(Werkmapmarkering)))
            return true;
    if (!Bestandsdiensten().bestaat(p))
        return false;
    const QString ext = extensieVan(p);
    if (isStamboomExtensie(ext))
        return true;
    if (ext != QLatin1String(".log"))
        return false;
    // The 4 is the length of ".log": "/m/oost.log" gives "/m/oost", after which a tree file of
    // that name is looked for with its extension in lower and in upper case. A log without such a
    // neighbour is an ordinary file and may be replaced by a media entry.
    const QString basis = p.left(p.size() - 4);
    for (const QString& boom : {basis + QStringLiteral(".kstf"), basis + QStringLiteral(".kst"), basis + QStringLiteral(".KSTF"),
                                basis + QStringLiteral(".KST")})
        if (Bestandsdiensten().bestaat(boom))
            return true;
    return false;
}

// A lone "/" stays as it is, so the root never becomes an empty path.
QString zonderSlash(QString map)
{
    while (map.size() > 1 && map.endsWith(QLatin1Char('/')))
        map.chop(1);
    return map;
}

// "/a/b/" gives "/a". Both "/a" and a path without any slash give "/", so climbing by repeated
// calls ends at the root.
QString ouderVan(const QString& pad)
{
    const QString p = zonderSlash(pad);
    const qsizetype i = p.lastIndexOf(QLatin1Char('/'));
    return i <= 0 ? QStringLiteral("/") : p.left(i);
}

// The folders from map (itself included) to the file pad that do not exist yet, the
// outermost first.
QStringList ontbrekendeMappen(const QString& map, const QString& pad)
{
    QStringList mappen;
    const QString basis = zonderSlash(NormaliseerPad(map));
    // Climbs from the file's folder towards map and stops at the first folder that exists. With
    // map "/m" present and pad "/m/a/b/c.jpg", it passes "/m/a/b" and "/m/a" and gives "/m/a",
    // "/m/a/b", an order in which each folder can be made inside the one before. A pad outside map
    // gives an empty list.
    for (QString m = ouderVan(NormaliseerPad(pad)); m == basis || m.startsWith(basis + QLatin1Char('/')); m = ouderVan(m)) {
        if (Bestandsdiensten().isMap(m))
            break;
        mappen.prepend(m);
        if (m == basis)
            break;
    }
    return mappen;
}

// One file the restore writes: unpacked beside its target, then put in place with the file
// that was there kept aside until every file is in place.
struct Schrijfstap {
    // The entry in the archive. A later entry with the same target may take its place while the
    // steps are being planned.
    int64_t index = -1;
    QString doel;
    // Empty before unpacking and again after the rename to doel. Whatever is still named here at
    // the end is deleted by ruimOp.
    QString tijdelijk;
    // Where the replaced file waits. It is filled only after that file has really been renamed,
    // and emptied once the file is back or deleted.
    QString opzij;
    // Set only after the rename to doel has succeeded; terugdraaien touches no step without it,
    // and so never deletes a file this restore did not put there.
    bool geplaatst = false;
};

// Gives a hidden name in the folder of pad itself, so that the later rename need not move data to
// another folder. "/m/f.jpg" with ".terugzetten" gives "/m/.f.jpg.terugzetten", and if that exists
// "/m/.f.jpg.terugzetten1", then 2 and so on. The name is only looked up, not reserved.
QString vrijeNaamBij(const QString& pad, const QString& achtervoegsel)
{
    const QString map = MapVanSysteempad(pad);
    const QString naam = NaamVanSysteempad(pad);
    for (int n = 0;; ++n) {
        const QString kandidaat = map + QLatin1Char('.') + naam + achtervoegsel + (n ? QString::number(n) : QString());
        if (!Bestandsdiensten().bestaat(kandidaat))
            return kandidaat;
    }
}

// The files of one restore, written all or none.
class Terugzetting {
public:
    // In the order of writing. When the tree is restored its step must come first, because the
    // test between unpacking and placing reads the front one.
    std::vector<Schrijfstap> stappen;
    // Only folders this restore made itself, each after the one that holds it.
    QStringList gemaakteMappen;

    // Clears up on every way out. It does not put replaced files back: plaats has done that before
    // it returns false.
    ~Terugzetting() { ruimOp(); }

    // Unpacks every file beside its target; false (fout) at the first that fails.
    bool pakUit(ClsZipArchief& zip, QString& fout)
    {
        // tijdelijk is filled before the unpacking starts, so ruimOp also finds a file that was
        // left half written.
        for (Schrijfstap& stap : stappen) {
            stap.tijdelijk = vrijeNaamBij(stap.doel, QStringLiteral(".terugzetten"));
            if (zip.pakUitNaar(stap.index, stap.tijdelijk) != Uitpakuitslag::Uitgepakt) {
                fout = ArchieffoutOorzaak(zip);
                return false;
            }
            StapVoortgang(0);
        }
        return true;
    }

    // Puts every file in place; a step that fails puts back what the earlier ones replaced.
    bool plaats(QString& fout)
    {
        ClsBestandsdiensten& diensten = Bestandsdiensten();
        // Each failure names the cause of its own call, taken before the way back runs.
        const auto oorzaak = [&diensten](const QString& pad) {
            return QStringLiteral(" (") + SchrijffoutOorzaak(diensten.laatsteFout(), MapVanSysteempad(pad)) + u')';
        };
        for (Schrijfstap& stap : stappen) {
            // The answer has three values: there, not there, or unknown. Unknown stops the
            // restore, because taking it for "not there" would place the new file without keeping
            // an old one aside.
            const std::optional<bool> daar = diensten.bestaatZeker(stap.doel);
            if (!daar) {
                fout = Vertaal(QStringLiteral("Kan niet nagaan of het bestand er al is: ")) + stap.doel + oorzaak(stap.doel);
                terugdraaien();
                return false;
            }
            if (*daar) {
                const QString opzij = vrijeNaamBij(stap.doel, QStringLiteral(".vervangen"));
                if (!diensten.hernoem(stap.doel, opzij)) {
                    fout = Vertaal(QStringLiteral("Kan bestand niet opzij zetten: ")) + stap.doel + oorzaak(stap.doel);
                    terugdraaien();
                    return false;
                }
                stap.opzij = opzij;
            }
            if (!diensten.hernoem(stap.tijdelijk, stap.doel)) {
                fout = Vertaal(QStringLiteral("Kan bestand niet op zijn plaats zetten: ")) + stap.doel + oorzaak(stap.doel);
                // This step is not geplaatst yet, so terugdraaien will pass it over and its old
                // file has to go back here. The message is put together first, because this rename
                // may change the last error.
                if (!stap.opzij.isEmpty() && diensten.hernoem(stap.opzij, stap.doel))
                    stap.opzij.clear();
                terugdraaien();
                return false;
            }
            stap.tijdelijk.clear();
            stap.geplaatst = true;
        }
        // From here there is no way back: each new file is in place, so the old ones can go. The
        // set makes each folder count once, so 300 photos in one folder ask for a single flush,
        // after the deletions.
        QSet<QString> mappen;
        for (Schrijfstap& stap : stappen) {
            if (!stap.opzij.isEmpty())
                VerwijderBestand(stap.opzij);
            stap.opzij.clear();
            mappen.insert(MapUitPad(stap.doel));
        }
        for (const QString& map : mappen)
            diensten.flushMap(map);
        // Emptied so that the destructor does not try to remove folders the restored files now
        // use.
        gemaakteMappen.clear();
        return true;
    }

private:
    void terugdraaien()
    {
        ClsBestandsdiensten& diensten = Bestandsdiensten();
        // Undone in the reverse order of placing.
        for (auto stap = stappen.rbegin(); stap != stappen.rend(); ++stap) {
            if (!stap->geplaatst)
                continue;
            // The new file goes first to free the name for the old one. If the old one cannot be
            // renamed back, it stays on disk under its opzij name, which the log gives; ruimOp
            // does not delete it.
            VerwijderBestand(stap->doel);
            if (!stap->opzij.isEmpty()) {
                if (diensten.hernoem(stap->opzij, stap->doel))
                    stap->opzij.clear();
                else
                    ClsLog::Instantie().Fout(QStringLiteral("Kan ") + stap->opzij + QStringLiteral(" niet terugzetten als ") + stap->doel);
            }
            stap->geplaatst = false;
        }
    }

    // What a restore that did not finish left: its unpacked files and the folders it made.
    void ruimOp()
    {
        // The files go before the folders, since a folder is removed only when empty. tijdelijk
        // may name a file that was never made, hence the look on disk.
        for (Schrijfstap& stap : stappen)
            if (!stap.tijdelijk.isEmpty() && Bestandsdiensten().bestaat(stap.tijdelijk))
                VerwijderBestand(stap.tijdelijk);
        // Innermost first: "/m/a" is empty only after "/m/a/b" is gone. A folder in which
        // something else has been put meanwhile stays.
        for (auto map = gemaakteMappen.rbegin(); map != gemaakteMappen.rend(); ++map)
            Bestandsdiensten().verwijderLegeMap(*map);
        gemaakteMappen.clear();
    }
};

// Whether the tree entry holds a whole tree, tested as the open of a tree file tests it;
// empty when it does, else why not. stamboomnaam is the name it is to be opened under.
QString toetsBoomentry(ClsZipArchief& zip, int64_t i, const QString& stamboomnaam)
{
    // The entry is tested as a stream straight from the archive, so nothing is written to disk for
    // it. lezer must outlive bron, which holds only a reference to it.
    const std::unique_ptr<ClsZipArchief::Entrylezer> lezer = zip.leesEntry(i);
    if (!lezer)
        return ArchieffoutOorzaak(zip);
    class Entrybron : public ClsStamboomcontainer::Containerbron {
    public:
        explicit Entrybron(ClsZipArchief::Entrylezer& l) : m_lezer(l) {}
        bool lees(void* buffer, int64_t aantal) override { return m_lezer.lees(buffer, aantal); }
        bool slaOver(uint64_t aantal) override
        {
            // A compressed entry is passed over by reading it.
            std::vector<char> weg(size_t(std::min<uint64_t>(aantal, 1 << 16)));
            // Skipping 150000 bytes takes reads of 65536, 65536 and 18928. For 0 the buffer is
            // empty and the loop does not run, which counts as success.
            while (aantal > 0) {
                const auto n = std::min<uint64_t>(aantal, weg.size());
                if (!m_lezer.lees(weg.data(), int64_t(n)))
                    return false;
                aantal -= n;
            }
            return true;
        }

    private:
        ClsZipArchief::Entrylezer& m_lezer;
    } bron(*lezer);
    return ClsStamboomcontainer::Toets(bron, zip.grootte(i), stamboomnaam, kaleNaam(zip.naam(i)));
}

QString onvolledigeBoomMelding(const QString& naam, const QString& reden)
{
    return Vertaal(QStringLiteral("De veiligheidskopie wordt niet teruggezet: het stamboombestand ")) + naam
           + Vertaal(QStringLiteral(" erin is geen volledige stamboom (")) + reden
           + Vertaal(QStringLiteral("). Er is niets gewijzigd."));
}

// A media entry that the archive also holds as a folder (a file "f" beside "f/g.jpg"): one
// would replace the other. The first such name, empty when there is none.
QString bestandEnMap(ClsZipArchief& zip, const NsVeiligheidskopieUitpakken::Archiefindeling& indeling)
{
    // Every stored name is put in one of two sets, and a file also brings in the folders above it.
    // A name found in both is the conflict. Entries of the tree stay out, since they go to the
    // place chosen for the tree.
    QSet<QString> bestanden;
    QSet<QString> mappen;
    for (int64_t i = 0; i < zip.aantal(); ++i) {
        if (indeling.isStamboomdeel(i))
            continue;
        const QString opgeslagen = zip.naam(i);
        // An entry without a usable name is passed over here; the restore judges it by itself when
        // it asks for its target.
        const std::optional<QString> naam = ClsZipArchief::VeiligeNaam(opgeslagen);
        if (!naam)
            continue;
        QString pad = *naam;
        while (pad.endsWith(QLatin1Char('/')))
            pad.chop(1);
        if (pad.isEmpty())
            continue;
        // Looks at the stored name, because pad has lost its closing slash by now and no longer
        // shows that the entry is a folder.
        if (opgeslagen.endsWith(QLatin1Char('/')) || opgeslagen.endsWith(QLatin1Char('\\')))
            mappen.insert(pad);
        else
            bestanden.insert(pad);
        // "f/g/h.jpg" adds "f/g" and then "f". The test j > 0 ends the loop at a leading slash
        // too, before a start position of -1 could make Qt search from the end again.
        for (qsizetype j = pad.lastIndexOf(QLatin1Char('/')); j > 0; j = pad.lastIndexOf(QLatin1Char('/'), j - 1))
            mappen.insert(pad.left(j));
    }
    for (const QString& pad : bestanden)
        if (mappen.contains(pad))
            return pad;
    return {};
}

QString bestandEnMapMelding(const QString& naam)
{
    return Vertaal(QStringLiteral("De veiligheidskopie wordt niet teruggezet: ")) + naam
           + Vertaal(QStringLiteral(" staat erin zowel als bestand als als map. Er is niets gewijzigd."));
}

QString geenStamboomMelding()
{
    return Vertaal(QStringLiteral("De veiligheidskopie bevat geen stamboombestand. Er is niets gewijzigd."));
}

// Only 1 takes the singular; 0 takes the plural, as in "0 mediabestanden".
QString mediabestanden(qsizetype n)
{
    return QString::number(n) + QLatin1Char(' ') +
           (n == 1 ? Vertaal(QStringLiteral("mediabestand")) : Vertaal(QStringLiteral("mediabestanden")));
}

} // namespace

namespace NsVeiligheidskopieUitpakken {

// Goes by the extension alone and does not open the entry. Whether a .kst or .kstf entry really is
// a tree is decided in DeelIn.
bool IsHoofdbestand(const QString& naam)
{
    const QString ext = extensieVan(naam);
    return ext == QLatin1String(".log") || isStamboomExtensie(ext);
}

bool IsVorigFormaatMarkering(const QString& naam)
{
    if (IsHoofdbestand(naam))
        return false;
    const QString n = genormaliseerd(naam);
    // Keeps the closing "\": "Genealogie/foto.jpg" gives "Genealogie\", 11 characters, and
    // matches. A name without a folder gives an empty map and does not. Only the tail is compared,
    // so a folder "mijngenealogie" matches as well.
    const QString map = n.left(n.lastIndexOf(QLatin1Char('\\')) + 1);
    return map.size() > 10 && map.toLower().endsWith(QLatin1String("genealogie\\"));
}

// bomen is filled whatever the number of trees, but stamboom and log are set only when there is
// exactly one. Callers therefore look at the size of bomen to tell "more than one" from "none", as
// stamboom is below 0 in both cases.
Archiefindeling DeelIn(ClsZipArchief& zip)
{
    Archiefindeling indeling;
    for (int64_t i = 0; i < zip.aantal(); ++i) {
        if (!isStamboomExtensie(extensieVan(zip.naam(i))) || zip.isLink(i))
            continue;
        // The extension alone is not enough. An entry named .kst whose beginning cannot be read,
        // or is not that of a container, is left out of bomen and is treated as a media file from
        // then on.
        const std::optional<QByteArray> begin = zip.leesBegin(i, NsContainerformaat::BeginVoorHerkenning);
        if (begin && NsContainerformaat::IsContainerbegin(*begin))
            indeling.bomen.push_back(i);
    }
    if (indeling.bomen.size() != 1)
        return indeling;
    indeling.stamboom = indeling.bomen.front();
    const QString boom = genormaliseerd(zip.naam(indeling.stamboom));
    // The log must lie beside the tree under the same base name: "map\oost.kstf" goes with
    // "map\Oost.LOG", case ignored. Any other .log entry is media. If several match, the last one
    // counts.
    const QString log = boom.left(boom.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".log");
    for (int64_t i = 0; i < zip.aantal(); ++i)
        if (i != indeling.stamboom && genormaliseerd(zip.naam(i)).compare(log, Qt::CaseInsensitive) == 0)
            indeling.log = i;
    return indeling;
}

// Shows the names with their folders, so that two trees with the same file name can be told apart.
static QString BomenMelding(ClsZipArchief& zip, const Archiefindeling& indeling)
{
    QStringList namen;
    for (const int64_t i : indeling.bomen)
        namen << genormaliseerd(zip.naam(i));
    return Vertaal(QStringLiteral("De veiligheidskopie bevat meer dan één stamboombestand (")) + namen.join(QStringLiteral(", "))
           + Vertaal(QStringLiteral(") en wordt niet teruggezet. Er is niets gewijzigd."));
}

bool VeiligheidskopieRuimteMelding(const QString& map, int64_t bytes)
{
    const int64_t vrij = VrijeSchijfruimte(map);
    const QString figuur = NsSchijfruimte::BenodigdeMegabytes(bytes);
    // Twice the size is asked for. For 300 MB of files, 500 MB free is refused outright, while 700
    // MB goes on to the test against MinimaleRuimte, which can still lead to a question. A
    // negative vrij is no refusal: it skips this test and also leads to the question.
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
    // The folders are found or made first, as the free space is asked for by folder further on.
    if (boomTerugzetten && !maakMapOfMeld(boommap))
        return false;
    if (materiaalTerugzetten && !maakMapOfMeld(materiaalmap))
        return false;
    ClsZipArchief zip;
    if (!zip.openLezen(archief)) {
        toonOnleesbaar(ArchieffoutOorzaak(zip));
        return false;
    }
    const Archiefindeling indeling = DeelIn(zip);
    int64_t boomTotaal = 0;
    int64_t materiaalTotaal = 0;
    // Sizes are summed per part, and a part that is not restored stays 0. The media total can be
    // too high: files already on disk with the same content are counted here, though the restore
    // will not write them again.
    for (int64_t i = 0; i < zip.aantal(); ++i) {
        const auto grootte = static_cast<int64_t>(zip.grootte(i));
        if (indeling.isStamboomdeel(i)) {
            if (boomTerugzetten)
                boomTotaal += grootte;
        } else if (materiaalTerugzetten) {
            materiaalTotaal += grootte;
        }
    }
    zip.sluit();
    if (boomTerugzetten && materiaalTerugzetten) {
        // On one disk the parts must be judged by their sum. With 1000 MB free, parts of 300 and
        // 400 MB would each pass alone (600 and 800 needed), but together they need 1400. On two
        // disks the second is not looked at once the first has been refused.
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

// An empty result may mean an archive that cannot be opened, one without a tree or one with
// several; the caller cannot tell these apart.
QString VeiligheidskopieHoofdbestand(const QString& archief)
{
    ClsZipArchief zip;
    if (!zip.openLezen(archief))
        return {};
    const Archiefindeling indeling = DeelIn(zip);
    return indeling.stamboom < 0 ? QString() : kaleNaam(zip.naam(indeling.stamboom));
}

// What fout holds depends on the result. With Mislukt it is a bare cause, to which the caller adds
// the sentence around it; with Geweigerd and GeenStamboom it is the full message; with
// VorigFormaat it is left untouched. HerstelVeiligheidskopie chooses its way of showing it
// accordingly. verslag may be null and is filled only on success.
Terugzetuitslag VeiligheidskopieTerugzetten(const QString& archief, const QString& doel, const QString& materiaalmap,
                                            bool boomTerugzetten, bool materiaalTerugzetten, QString& fout,
                                            const std::function<bool(QString& fout)>& voorSchrijven, QString* verslag)
{
    ClsLog& log = ClsLog::Instantie();
    // Declared before zip and terugzetting and so destroyed after them: the progress ends only
    // when the clearing up is done.
    const Voortgangsbewaker voortgang(BestandsnaamUitPad(archief) + QLatin1Char(' ') + Vertaal(QStringLiteral("terugzetten")));
    // The tree's place is the system's path: a backslash in it is part of a name.
    const QString& boomdoel = doel;
    const QString boommap = MapVanSysteempad(boomdoel);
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
        fout = ArchieffoutOorzaak(zip);
        return Terugzetuitslag::Mislukt;
    }
    // Needs only the names, so it goes before the long read through the whole archive.
    for (int64_t i = 0; i < zip.aantal(); ++i)
        if (IsVorigFormaatMarkering(zip.naam(i)))
            return Terugzetuitslag::VorigFormaat;
    // The whole archive is read through before anything of it is written.
    if (zip.aantal() > 0 && !NsArchieftoets::ToetsArchief(zip, std::numeric_limits<uint64_t>::max(), fout))
        return Terugzetuitslag::Mislukt;
    const Archiefindeling indeling = DeelIn(zip);
    // Refused even when only the media are wanted, because with two trees no entry is marked as
    // belonging to the tree and both would be written as media.
    if (indeling.bomen.size() > 1) {
        fout = BomenMelding(zip, indeling);
        return Terugzetuitslag::Geweigerd;
    }
    if (boomTerugzetten && indeling.stamboom < 0) {
        fout = geenStamboomMelding();
        return Terugzetuitslag::GeenStamboom;
    }
    // A tree entry that would not open is refused before the open tree is closed.
    if (boomTerugzetten) {
        // Tested under the name of the target, which may differ from the name in the archive.
        if (const QString reden = toetsBoomentry(zip, indeling.stamboom, NsContainerformaat::StamboomBasisnaam(boomdoel));
            !reden.isEmpty()) {
            fout = onvolledigeBoomMelding(kaleNaam(zip.naam(indeling.stamboom)), reden);
            return Terugzetuitslag::Geweigerd;
        }
    }
    if (materiaalTerugzetten) {
        if (const QString naam = bestandEnMap(zip, indeling); !naam.isEmpty()) {
            fout = bestandEnMapMelding(naam);
            return Terugzetuitslag::Geweigerd;
        }
    }

    // From here on each return runs its destructor, which deletes unpacked files not yet in place
    // and the folders made for them.
    Terugzetting terugzetting;
    // The log follows the target: it is written under a name made from boomdoel, not under the one
    // it has in the archive.
    const QString boomlog = NormaliseerMapnaam(boomdoel) + QStringLiteral(".log");
    if (boomTerugzetten) {
        // Must stay the first step, since boomHeel takes the front one for the tree.
        terugzetting.stappen.push_back({indeling.stamboom, boomdoel, {}, {}, false});
        if (indeling.log >= 0)
            terugzetting.stappen.push_back({indeling.log, boomlog, {}, {}, false});
    }
    QStringList behouden;
    qsizetype ongewijzigd = 0;
    if (materiaalTerugzetten) {
        QHash<QString, size_t> opDoel;   // a target named twice takes the later entry
        std::vector<size_t> anders;      // steps that replace a file with other content
        for (int64_t i = 0; i < zip.aantal(); ++i) {
            if (indeling.isStamboomdeel(i))
                continue;
            const QString naam = zip.naam(i);
            QString pad;
            // A refused entry costs only itself: it is logged and the rest goes on. A failure ends
            // the whole restore, which has written nothing so far.
            switch (zip.doelInMap(i, materiaalmap, false, pad)) {
            case Uitpakuitslag::Uitgepakt:
                break;
            case Uitpakuitslag::Geweigerd:
                log.Waarschuwing(QStringLiteral("Veiligheidskopie: ") + zip.foutTekst());
                continue;
            case Uitpakuitslag::Mislukt:
                fout = ArchieffoutOorzaak(zip);
                return Terugzetuitslag::Mislukt;
            }
            if (pad.isEmpty())
                continue;
            // The target of the tree and its log are compared separately, because they may not
            // exist yet and isBestandVanStamboom recognises such files only when they are on disk.
            // One such entry refuses the whole restore, not just the entry.
            if ((boomTerugzetten && (IsZelfdeBestand(pad, boomdoel) || IsZelfdeBestand(pad, boomlog))) || isBestandVanStamboom(pad)) {
                fout = Vertaal(QStringLiteral("De veiligheidskopie wordt niet teruggezet: het mediabestand ")) + genormaliseerd(naam) +
                       Vertaal(QStringLiteral(" zou het bestand ")) + pad +
                       Vertaal(QStringLiteral(" van een stamboom vervangen. Kies een andere materiaalmap. Er is niets gewijzigd."));
                return Terugzetuitslag::Geweigerd;
            }
            // A file that already has this content gets no step. It is not written again and the
            // user is not asked about it, but it is counted for the report.
            if (Bestandsdiensten().bestaat(pad) && zip.zelfdeInhoud(i, pad)) {
                log.Debug(QStringLiteral("    ongewijzigd : ") + pad);
                ++ongewijzigd;
                continue;
            }
            const auto eerder = opDoel.constFind(pad);
            if (eerder != opDoel.constEnd()) {
                // If entries 4 and 9 lead to the same path, the step made for 4 keeps its place
                // and gets index 9. Two steps with one target would make the second put the file
                // of the first aside as if it were the user's own.
                terugzetting.stappen[*eerder].index = i;
                continue;
            }
            opDoel.insert(pad, terugzetting.stappen.size());
            // anders holds positions in stappen, in rising order. They stay valid because steps
            // are only added at the end until the question has been answered.
            if (Bestandsdiensten().bestaat(pad))
                anders.push_back(terugzetting.stappen.size());
            terugzetting.stappen.push_back({i, pad, {}, {}, false});
        }
        if (!anders.empty()) {
            const QString vraag =
                mediabestanden(qsizetype(anders.size())) +
                (anders.size() == 1 ? Vertaal(QStringLiteral(" in de materiaalmap verschilt van de versie in de veiligheidskopie."))
                                    : Vertaal(QStringLiteral(" in de materiaalmap verschillen van de versie in de veiligheidskopie."))) +
                QStringLiteral("\r\n") +
                Vertaal(QStringLiteral("Vervangen door de versie uit de veiligheidskopie? Bij Nee blijven de bestanden op schijf zoals ze zijn."));
            // One answer goes for the whole group. Any answer other than 1 keeps the files on
            // disk, while media files that are not there yet are still restored.
            if (AskYesNo(vraag) != 1) {
                // Erased from the back so that the positions still to come stay right. With {2,
                // 5}, step 5 goes first and 2 still points to its own step; the other way round,
                // step 5 would have moved to 4.
                for (auto n = anders.rbegin(); n != anders.rend(); ++n) {
                    behouden << terugzetting.stappen[*n].doel;
                    terugzetting.stappen.erase(terugzetting.stappen.begin() + std::ptrdiff_t(*n));
                }
            }
        }
    }
    for (const QString& pad : behouden)
        log.Schrijf(QStringLiteral("Veiligheidskopie: bestaand mediabestand behouden: ") + pad);

    // Called after the checks that only read, because it may do things that cannot be undone, such
    // as closing a tree. It can still refuse by filling fout and giving false.
    if (voorSchrijven && !voorSchrijven(fout))
        return Terugzetuitslag::Geweigerd;
    // Only now is anything written.
    for (const Schrijfstap& stap : terugzetting.stappen) {
        const bool isMateriaal = !indeling.isStamboomdeel(stap.index);
        // Asked again for each step, so a folder shared by two files is made for the first and
        // found present for the second. It is noted only after it has been made, so that the
        // clearing up leaves folders that were already there alone.
        for (const QString& map : ontbrekendeMappen(isMateriaal ? materiaalmap : boommap, stap.doel)) {
            if (!Bestandsdiensten().maakMap(map)) {
                fout = Vertaal(QStringLiteral("De veiligheidskopie kan niet worden teruggezet: ")) +
                       Vertaal(QStringLiteral("Kan map ")) + map + Vertaal(QStringLiteral(" niet maken")) +
                       Vertaal(QStringLiteral(". Er is niets gewijzigd."));
                return Terugzetuitslag::Geweigerd;
            }
            terugzetting.gemaakteMappen << map;
        }
    }
    QString reden;
    // The tree file as it was made is tested once more before it replaces anything.
    const auto boomHeel = [&] {
        if (!boomTerugzetten)
            return true;
        // Reads the file pakUit has just made, under its temporary name, so it can only run after
        // the unpacking and must run before plaats, which empties that name.
        const QString boomfout = ClsStamboomcontainer::Toets(terugzetting.stappen.front().tijdelijk,
                                                             NsContainerformaat::StamboomBasisnaam(boomdoel));
        if (boomfout.isEmpty())
            return true;
        reden = kaleNaam(zip.naam(indeling.stamboom)) + QStringLiteral(": ") + boomfout;
        return false;
    };
    // The order matters: unpack everything, test the tree, then place. The first that fails skips
    // the rest and has put its cause in reden. Until plaats starts no existing file has been
    // touched, and plaats turns back its own steps when it fails.
    if (!terugzetting.pakUit(zip, reden) || !boomHeel() || !terugzetting.plaats(reden)) {
        log.Fout(QStringLiteral("Veiligheidskopie niet teruggezet: ") + reden);
        fout = Vertaal(QStringLiteral("De veiligheidskopie kan niet worden teruggezet: ")) + reden +
               Vertaal(QStringLiteral(". Er is niets gewijzigd."));
        return Terugzetuitslag::Geweigerd;
    }
    for (const Schrijfstap& stap : terugzetting.stappen)
        log.Debug(QStringLiteral("    unzipped : ") + stap.doel);
    if (boomTerugzetten)
        ZetBestandAttribuut(archief, 128);
    zip.sluit();
    log.Schrijf(QStringLiteral("*** EINDE VEILIGHEIDSKOPIE ***"));
    if (verslag) {
        QStringList delen;
        if (boomTerugzetten)
            delen << Vertaal(QStringLiteral("de stamboom ")) + boomdoel;
        if (materiaalTerugzetten) {
            // Declined steps have been erased, so this counts the media files written. Of 12 files
            // for which 7 were the same and 2 were kept by the user, it reports 3 as restored and
            // 9 as already there.
            const auto media = std::count_if(terugzetting.stappen.begin(), terugzetting.stappen.end(),
                                             [&](const Schrijfstap& stap) { return !indeling.isStamboomdeel(stap.index); });
            QString deel = mediabestanden(qsizetype(media)) + Vertaal(QStringLiteral(" in ")) + materiaalmap;
            if (ongewijzigd + behouden.size() > 0)
                deel += QStringLiteral(" (") + mediabestanden(ongewijzigd + behouden.size())
                        + Vertaal(QStringLiteral(" stonden er al en zijn gebleven")) + QLatin1Char(')');
            delen << deel;
        }
        *verslag = Vertaal(QStringLiteral("De veiligheidskopie ")) + archief + Vertaal(QStringLiteral(" is teruggezet: "))
                   + delen.join(Vertaal(QStringLiteral(" en "))) + QLatin1Char('.');
    }
    return Terugzetuitslag::Uitgepakt;
}

// slot may be null, in which case no lock is taken and the leftovers of an earlier tree are not
// looked at. On success the lock stays taken in slot for the caller; on any other result it is
// released here.
Terugzetuitslag HerstelVeiligheidskopie(const QString& archief, const QString& doel, const QString& materiaalmap,
                                        bool boomTerugzetten, bool materiaalTerugzetten, const std::function<void()>& voorSchrijven,
                                        ClsStamboomslot* slot)
{
    QString fout;
    QString verslag;
    const QString werkmap = WerkmapVanStamboom(NormaliseerPad(doel));
    bool mapGemaakt = false;
    // A folder made only for the lock goes again, under it, its lock's file last.
    auto laatSlotLos = qScopeGuard([&] {
        // Without a lock there is nothing to undo: the restore ended before taking it, or the lock
        // was refused.
        if (!slot || !slot->isGenomen())
            return;
        if (mapGemaakt && IsWerkmapAlleenSlot(werkmap))
            VerwijderBestandenUitMap(werkmap, false, {});
        slot->geefVrij();
    });
    const Terugzetuitslag uitslag = VeiligheidskopieTerugzetten(
        archief, doel, materiaalmap, boomTerugzetten, materiaalTerugzetten, fout, [&](QString& melding) {
            // The caller's own step goes before the lock is asked for. The lock or the journal can
            // still refuse the restore after it.
            if (voorSchrijven)
                voorSchrijven();
            if (boomTerugzetten && slot) {
                // Must be looked up before the lock is taken, because taking it may make the
                // folder.
                mapGemaakt = !MapBestaat(werkmap);
                int slotfout = 0;
                QString weigerend = werkmap;
                Werkmapslot genomen = NeemSlotVoorStamboombestand(*slot, NormaliseerPad(doel), slotfout, &weigerend);
                // What the tree there left is never taken up over the restored tree.
                if (genomen == Werkmapslot::Genomen) {
                    // Read before the leftovers are dealt with. A folder that now holds more than
                    // the lock's file is marked too, so that it is removed after a failed restore
                    // if only that file is left in it. One that held just the lock's file from the
                    // start stays.
                    mapGemaakt = mapGemaakt || !IsWerkmapAlleenSlot(werkmap);
                    genomen = BewaarRestenVanVervangenStamboom(*slot, NormaliseerPad(doel), slotfout, &weigerend);
                }
                // Judges two calls at once: taking the lock and, if that succeeded, keeping the
                // leftovers. Either can end in use or in a disk error, with slotfout and weigerend
                // giving the cause and the place.
                switch (genomen) {
                case Werkmapslot::Genomen:
                    break;
                case Werkmapslot::InGebruik:
                    melding = Vertaal(QStringLiteral("De stamboom ")) + doel
                              + Vertaal(QStringLiteral(" is in een andere Kestrum-sessie geopend. Sluit hem daar en zet de "
                                                       "veiligheidskopie dan opnieuw terug. Er is niets gewijzigd."));
                    return false;
                case Werkmapslot::Schijffout:
                    melding = Vertaal(QStringLiteral("De veiligheidskopie kan niet worden teruggezet: "))
                              + SchrijffoutOorzaak(slotfout, weigerend) + Vertaal(QStringLiteral(". Er is niets gewijzigd."));
                    return false;
                }
            }
            // A journal of an interrupted save beside the tree file replaced here would be
            // applied to the restored file at its next open: it is completed into the file
            // it belongs to first.
            return !boomTerugzetten || ClsContainerjournaal::VoltooiVoorLezen(NormaliseerPad(doel), melding);
        }, &verslag);
    switch (uitslag) {
    case Terugzetuitslag::VorigFormaat:
        ShowError(QStringLiteral("Open deze veiligheidskopie in Kestrum 6 of een eerdere versie."));
        break;
    case Terugzetuitslag::GeenStamboom:
    case Terugzetuitslag::Geweigerd:
        ShowError(fout);
        break;
    case Terugzetuitslag::Mislukt:
        toonOnleesbaar(fout);
        break;
    case Terugzetuitslag::Uitgepakt:
        // What was restored where, in the window and the log.
        ShowInformation(verslag);
        // Success hands the lock over: without this the guard would release it on return.
        laatSlotLos.dismiss();
        break;
    }
    return uitslag;
}

// Stricter than a restore of the media alone: an archive without a tree fails here, and the clash
// between a file and a folder is looked for in any case. It stops at the first problem and shows
// it, so the caller has only the yes or no to deal with.
bool ToetsVeiligheidskopie(const QString& archief)
{
    ClsZipArchief zip;
    QString fout;
    if (!zip.openLezen(archief)) {
        toonOnleesbaar(ArchieffoutOorzaak(zip));
        return false;
    }
    for (int64_t i = 0; i < zip.aantal(); ++i) {
        if (IsVorigFormaatMarkering(zip.naam(i))) {
            ShowError(QStringLiteral("Open deze veiligheidskopie in Kestrum 6 of een eerdere versie."));
            return false;
        }
    }
    const Voortgangsbewaker voortgang(BestandsnaamUitPad(archief) + QLatin1Char(' ') + Vertaal(QStringLiteral("controleren")));
    if (zip.aantal() > 0 && !NsArchieftoets::ToetsArchief(zip, std::numeric_limits<uint64_t>::max(), fout)) {
        toonOnleesbaar(fout);
        return false;
    }
    const Archiefindeling indeling = DeelIn(zip);
    if (indeling.bomen.size() > 1) {
        ShowError(BomenMelding(zip, indeling));
        return false;
    }
    if (indeling.stamboom < 0) {
        ShowError(geenStamboomMelding());
        return false;
    }
    // There is no target here, so the tree is tested under the name it has in the archive.
    const QString boomnaam = kaleNaam(zip.naam(indeling.stamboom));
    if (const QString reden = toetsBoomentry(zip, indeling.stamboom, NsContainerformaat::StamboomBasisnaam(boomnaam));
        !reden.isEmpty()) {
        ShowError(onvolledigeBoomMelding(boomnaam, reden));
        return false;
    }
    if (const QString naam = bestandEnMap(zip, indeling); !naam.isEmpty()) {
        ShowError(bestandEnMapMelding(naam));
        return false;
    }
    return true;
}

} // namespace NsVeiligheidskopieUitpakken
