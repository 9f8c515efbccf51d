/*
 * Repairs the stored tree on a worker thread: voerUit runs a fixed series of checks, which mend
 * tables or links and report what they changed as counted lines through noteer. The person check
 * comes first, because later checks delete records that name a person the list does not hold. The
 * parent-child checks only queue old and new link pairs, and pasKoppelingenToe writes each queue
 * in one go. Every check polls gestopt() and keeps what it has done so far. Progress goes through
 * naarDialoog to the main thread, and one end call closes the run, also after a stop or an error.
 */
#include "maintenance/ClsThreadBestandreparatie.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "maintenance/ClsOnderhoudsvoortgang.h"
#include "platform/ClsBestandsdiensten.h"
#include "settings/PrivacyModusPerThread.h"
#include "store/ClsTabelFout.h"
#include "store/NsKoppelingTekst.h"
#include "util/ClsLog.h"
#include "util/Materiaalpaden.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <exception>
#include <map>
#include <set>
#include <unordered_set>

using namespace Qt::StringLiterals;

namespace {

void Log(const QString& regel)
{
    ClsLog::Instantie().Schrijf(regel);
}

// The later of a person record's two stamps: the change when it is not before the
// creation (an empty change date counts as the earliest), else the creation.
struct Moment {
    ClsDatum datum;
    ClsTijd tijd{0u};
};

Moment LaatsteMoment(const ClsPersoonRecord& p)
{
    // Only the dates are compared. On equal dates the change stamp is taken without a look at the
    // times, so a record made and changed on the same day counts with the time of its change.
    if (ClsDatum::Vergelijk(p.DatumRecordGemaakt, p.DatumRecordAangepast) <= 0)
        return {p.DatumRecordAangepast, p.TijdstipRecordAangepast};
    return {p.DatumRecordGemaakt, p.TijdstipRecordGemaakt};
}

// a's moment is earlier than or equal to b's.
bool NietLater(const Moment& a, const Moment& b)
{
    // The times decide only within one day. Equal moments give true, and controleerPersonen relies
    // on that: of two equally recent duplicates, the one that stands later in the list goes.
    const int datum = ClsDatum::Vergelijk(a.datum, b.datum);
    if (datum != 0)
        return datum < 0;
    return ClsTijd::Vergelijk(a.tijd, b.tijd) <= 0;
}

// Two memberships are the same when both ends agree in id and kind. No other field is compared, so
// duplicates may differ there, and controleerGroepkoppelingen then keeps the first one.
bool GelijkeSleutel(const ClsGroepJoinRecord& a, const ClsGroepJoinRecord& b)
{
    return a.Id1 == b.Id1 && a.Soort1 == b.Soort1 && a.Id2 == b.Id2 && a.Soort2 == b.Soort2;
}

QString ZonderEindscheiding(QString pad)
{
    // Both kinds of separator are stripped, because paths stored with backslashes and folder paths
    // with slashes both pass through here. A path that consists of separators alone becomes empty.
    while (pad.endsWith(u'\\') || pad.endsWith(u'/'))
        pad.chop(1);
    return pad;
}

} // namespace

ClsThreadBestandreparatie::ClsThreadBestandreparatie(ClsDatabase& database, ClsOnderhoudsvoortgang* dialoog)
    : m_database(database), m_dialoog(dialoog)
{
    zetNaam(u"Bestandsreparatie"_s);
    // Registered at construction, before start() can be called, so that the run has the exemption
    // from its first table read.
    Nskestrum::VrijgesteldeThreadId = threadId();
}

ClsThreadBestandreparatie::~ClsThreadBestandreparatie()
{
    // This comes before all else: voerUit works with the members of this object, which are
    // destroyed after this body.
    beeindig();
    // The exemption is withdrawn only while it is still this thread's own, so that the
    // registration of another thread is not wiped. With a dialog it is left standing.
    if (Nskestrum::VrijgesteldeThreadId == threadId() && m_dialoog == nullptr)
        Nskestrum::VrijgesteldeThreadId = 0;
}

// Runs the whole repair without a dialog and blocks the caller until it has ended; the wait is
// needed because the worker lives in this stack frame. The result is true only when voerUit
// recorded no error and the thread itself reports none.
bool ClsThreadBestandreparatie::VoerUit(ClsDatabase& database)
{
    ClsThreadBestandreparatie reparatie(database);
    reparatie.start();
    reparatie.wachtOpEinde();
    return !reparatie.isFoutOpgetreden() && !reparatie.fout();
}

QString ClsThreadBestandreparatie::Fouttekst(const QString& melding)
{
    return Vertaal(u"Tijdens de bestandscontrole en -reparatie is de volgende fout opgetreden:"_s) + u"\r\n\r\n"_s + melding +
           u"\r\n\r\n"_s +
           Vertaal(u"Herstart Kestrum om het probleem op te lossen. Zet een recente veiligheidskopie terug als het probleem zich "
                   u"dan nog steeds voordoet."_s);
}

// Hands the dialog to doe on the main thread, and does nothing when there is no dialog, so callers
// need no check of their own. The lambda holds doe by reference, which requires that synchroniseer
// returns only after the call has run.
template <class Doe>
void ClsThreadBestandreparatie::naarDialoog(Doe&& doe)
{
    if (m_dialoog != nullptr)
        synchroniseer([this, &doe] { doe(*m_dialoog); });
}

void ClsThreadBestandreparatie::toonStatus(const QString& tekst)
{
    m_statusTekst = tekst;
    naarDialoog([this](ClsOnderhoudsvoortgang& d) { d.toonStatus(m_statusTekst); });
}

// A count of 0 adds nothing, so the result list stays empty when no check had anything to mend. A
// count of 3 with the text for duplicate persons gives "3 dubbele personen verwijderd", translated
// after the number.
void ClsThreadBestandreparatie::noteer(uint32_t aantal, const QString& tekst)
{
    if (aantal > 0)
        m_hersteld << QString::number(aantal) + u' ' + Vertaal(tekst);
}

// Must precede the toonPositie calls of a check: the step of the bar follows from m_bestandMax,
// and a position left over from the previous check would hold back the first updates. The dialog
// takes signed numbers, hence the cap at INT32_MAX.
void ClsThreadBestandreparatie::beginControle(const QString& naam, uint32_t maximum)
{
    toonStatus(Vertaal(naam));
    m_bestandMax = maximum;
    m_getoond = 0;
    naarDialoog([maximum](ClsOnderhoudsvoortgang& d) { d.toonBestandVoortgang(int32_t(std::min<uint32_t>(maximum, INT32_MAX)), 0); });
}

void ClsThreadBestandreparatie::toonPositie(uint32_t positie)
{
    // A call to the main thread per record would cost more than the record: the bar moves
    // in steps of half a percent.
    const uint32_t stap = std::max<uint32_t>(1, m_bestandMax / 200);
    // With a maximum of 1000 the step is 5: positions 1 to 4 are passed over, 5 is shown, then 10.
    // Below 400 the step is 1, so no forward position is skipped. The maximum itself is shown
    // whatever the step, so that the bar can reach its end.
    if (positie < m_getoond + stap && positie != m_bestandMax)
        return;
    m_getoond = positie;
    const uint32_t maximum = m_bestandMax;
    naarDialoog([positie, maximum](ClsOnderhoudsvoortgang& d) {
        d.toonBestandVoortgang(int32_t(std::min<uint32_t>(maximum, INT32_MAX)), int32_t(std::min<uint32_t>(positie, INT32_MAX)));
    });
}

// ---- 1. Persons

void ClsThreadBestandreparatie::controleerPersonen()
{
    ClsPersoonStore& tabel = m_database.personen;
    // The list's ids ordered by id, so that the person list keeps the order the user sees;
    // ties keep the list's order. Only the records that may go (an id twice, or none) are
    // copied, before anything is removed.
    struct Plek {
        uint32_t id;
        uint32_t positie;   // in the list as it was; the index of the copy once copied
    };
    std::vector<Plek> lijst;
    lijst.reserve(tabel.aantal());
    tabel.voorElk([&lijst](const ClsPersoonRecord& p) { lijst.push_back({p.Id, uint32_t(lijst.size())}); });
    beginControle(u"Personen"_s, uint32_t(lijst.size()) * 2);
    std::sort(lijst.begin(), lijst.end(), [](const Plek& a, const Plek& b) { return a.id != b.id ? a.id < b.id : a.positie < b.positie; });
    std::vector<ClsPersoonRecord> kopieen;
    for (size_t i = 0; i < lijst.size(); ++i) {
        // The sort has put equal ids side by side, so a look at both neighbours finds each member
        // of a run, the first and the last included.
        const bool gelijk = (i > 0 && lijst[i - 1].id == lijst[i].id) || (i + 1 < lijst.size() && lijst[i + 1].id == lijst[i].id);
        if (lijst[i].id != 0 && !gelijk)
            continue;
        tabel.bezoekPositie(lijst[i].positie, [&kopieen](const ClsPersoonRecord& p) { kopieen.push_back(p); });
        // From here positie means two things: for a copied record its index in kopieen, for the
        // others still the place in the list. The loop below uses it only for an id that occurs
        // twice or is 0, and those have all been copied.
        lijst[i].positie = uint32_t(kopieen.size() - 1);
    }
    Log(u"Bestandsreparatie persoon: controleer op dubbelen"_s);
    uint32_t dubbelen = 0;
    uint32_t verweesd = 0;
    uint32_t positie = 0;
    // Only the record goes: what refers to its id belongs to the record that stays.
    const auto verwijder = [&](size_t i) {
        // The entry leaves lijst only when the table really let the record go. After a refusal
        // both stay, the result is false, and the loop moves on instead of trying the same pair
        // again.
        if (tabel.verwijderExemplaar(kopieen[lijst[i].positie]))
            lijst.erase(lijst.begin() + std::ptrdiff_t(i));
        else
            return false;
        return true;
    };
    for (size_t i = 1; i < lijst.size() && !gestopt(); ++i) {
        const Plek a = lijst[i];
        const Plek b = lijst[i - 1];
        bool weg = false;
        if (a.id == b.id) {
            // The record with the latest stamp stays. For ids 7 and 7, last touched on 3 May and 1
            // May in list order, a is the one of 1 May, so i goes; with the dates the other way
            // round i - 1 goes.
            weg = verwijder(NietLater(LaatsteMoment(kopieen[a.positie]), LaatsteMoment(kopieen[b.positie])) ? i : i - 1);
            dubbelen += weg;
        } else if (b.id == 0) {
            weg = verwijder(i - 1);
            verweesd += weg;
        } else if (a.id == 0) {
            weg = verwijder(i);
            verweesd += weg;
        }
        toonPositie(++positie);
        // The next record has moved into the gap, so the same i is compared again. With ids 0, 7,
        // 7 the first round drops the 0 and leaves 7, 7; the second round, again at i = 1, then
        // finds the duplicate. Without the step back that pair would be missed.
        if (weg)
            --i;
    }
    // A list of one record without an id: nothing to compare it with, but it is no person.
    if (lijst.size() == 1 && lijst[0].id == 0 && !gestopt() && verwijder(0))
        ++verweesd;
    Log(u"Bestandsreparatie persoon: "_s + QString::number(dubbelen) + u" dubbelen verwijderd en "_s + QString::number(verweesd) +
        u" verweesde records verwijderd"_s);
    noteer(dubbelen, u"dubbele personen verwijderd"_s);
    noteer(verweesd, u"personen zonder nummer verwijderd"_s);
}

// ---- 2. Relations

void ClsThreadBestandreparatie::controleerRelaties()
{
    ClsDatabase& db = m_database;
    beginControle(u"Relatie"_s, db.relatieIndex.aantal() * 2);
    Log(u"Bestandsreparatie relatie: controleer op dubbele identieke records"_s);
    uint32_t gevonden = 0;
    uint32_t verwijderd = 0;
    int32_t n = int32_t(db.relatieIndex.aantal());
    for (int32_t i = 1; i < n && !gestopt(); ++i) {
        toonPositie(uint32_t(i));
        // Only neighbours are compared, which finds every repeated relation id as long as the
        // index has equal ids next to each other.
        if (db.relatieIndex.record(i).RelatieId != db.relatieIndex.record(i - 1).RelatieId)
            continue;
        ++gevonden;
        // A shared relation id alone is not enough to delete: controleerDubbeleRelatie decides,
        // and found and removed are counted apart. After a removal the index is one entry shorter,
        // so n drops and i steps back to compare the entry that moved up with the one that stayed.
        if (db.controleerDubbeleRelatie(i - 1, i)) {
            ++verwijderd;
            --n;
            --i;
        }
    }
    Log(u"Bestandsreparatie relatie: "_s + QString::number(gevonden) + u" dubbele identieke records gevonden en "_s +
        QString::number(verwijderd) + u" verwijderd"_s);
    noteer(verwijderd, u"dubbele relaties verwijderd"_s);

    Log(u"Bestandsreparatie relatie: controleer op verweesde records"_s);
    uint32_t verweesd = 0;
    std::unordered_set<uint32_t> wegnummers;
    for (uint32_t r = 0; r < db.relaties.aantal() && !gestopt(); ++r) {
        ClsRelatieRecord relatie;
        if (db.relaties.leesRecord(relatie, r) != ClsDatarecordbestand::RecordLevend)
            continue;
        toonPositie(r);
        // A partner id of 0 is a relation with one partner recorded (a family with one
        // parent), not a lost partner: only an id that names no person makes an orphan.
        const auto weg = [&db](uint32_t id) { return id != 0 && !db.personen.bevat(id); };
        // A record without any partner goes, as does one with relation id 0. With partners 12 and
        // 0 it stays as long as person 12 exists; with 12 and 40 it goes as soon as either of them
        // is missing.
        const bool geenPartner = relatie.Persoon1Id == 0 && relatie.Persoon2Id == 0;
        if (relatie.RelatieId != 0 && !geenPartner && !weg(relatie.Persoon1Id) && !weg(relatie.Persoon2Id))
            continue;
        if (db.relaties.verwijderRecord(r, true)) {
            ++verweesd;
            wegnummers.insert(r);
        }
    }
    // The index entries of the deleted records go too, so that no relation id leads to a
    // deleted slot until the next clean-up.
    if (!wegnummers.empty()) {
        // The index is filtered on record number and replaced once, after the loop, rather than
        // per deleted record. This step also runs after a stop, so records deleted before it do
        // not keep their index entries.
        std::vector<ClsRelatieIndexRecord> index = db.relatieIndex.records();
        std::erase_if(index, [&wegnummers](const ClsRelatieIndexRecord& e) { return wegnummers.contains(e.Recordnummer); });
        db.relatieIndex.vervangAlles(std::move(index));
    }
    Log(u"Bestandsreparatie relatie: "_s + QString::number(verweesd) + u" verweesde records verwijderd"_s);
    noteer(verweesd, u"relaties zonder bestaande partner verwijderd"_s);
}

// ---- 3 and 4. Media

QString ClsThreadBestandreparatie::zoekBestand(const QString& map, const QString& deelmap, const QString& naam) const
{
    // Searches deelmap and everything below it, depth first, and gives the path of the first match
    // relative to map, with backslashes as the table stores them. Empty means nothing found or the
    // run stopped. On disk the folder is map plus deelmap with slashes.
    QString pad = ZonderEindscheiding(map);
    if (!deelmap.isEmpty())
        pad += u'/' + QString(ZonderEindscheiding(deelmap)).replace(u'\\', u'/');
    // Regular files and folders, no links, no hidden entries; the order by name makes the
    // first match the same on every file system.
    QList<ClsMapItem> items = Bestandsdiensten().zoekInMap(pad, u"*"_s);
    items.removeIf([](const ClsMapItem& item) { return item.isSymbolischeLink || item.naam.startsWith(u'.'); });
    std::sort(items.begin(), items.end(), [](const ClsMapItem& a, const ClsMapItem& b) {
        const int verschil = a.naam.compare(b.naam, Qt::CaseInsensitive);
        return verschil != 0 ? verschil < 0 : a.naam < b.naam;
    });
    // The prefix keeps the result relative to the media folder at every depth. Searching
    // "Foto\1900" gives the prefix "Foto\1900\", so a hit on opa.jpg returns "Foto\1900\opa.jpg",
    // and a subfolder is entered under that same prefix.
    const QString voorvoegsel = deelmap.isEmpty() ? QString() : ZonderEindscheiding(deelmap) + u'\\';
    for (const ClsMapItem& item : items) {
        if (gestopt())
            return {};
        if (item.isMap) {
            // The items are handled in name order, folders and files mixed, so a match inside a
            // folder that sorts before the file is returned first.
            const QString daarin = zoekBestand(map, voorvoegsel + item.naam, naam);
            if (!daarin.isEmpty())
                return daarin;
            continue;
        }
        if (item.naam.compare(naam, Qt::CaseInsensitive) == 0)
            return voorvoegsel + item.naam;
    }
    return {};
}

void ClsThreadBestandreparatie::controleerMateriaal()
{
    ClsDatabase& db = m_database;
    const std::vector<ClsMateriaalRecord> lijst = db.materialen.records();
    beginControle(u"Materiaal"_s, uint32_t(lijst.size()));
    const QString map = db.materiaalLokatie();
    // Ends in exactly one slash. A folder whose name merely begins the same therefore does not
    // match as a prefix, and each turn of the loop that strips it removes at least one character,
    // so that loop ends.
    const QString mapGewoon = ZonderEindscheiding(QString(map).replace(u'\\', u'/')) + u'/';
    const auto bestaat = [&map](const QString& relatief) {
        const QString pad = MateriaalBestand(map, relatief);
        return !pad.isEmpty() && Bestandsdiensten().bestaat(pad);
    };
    const auto padId = [&db](const QString& pad) { return db.tekstIdZonderEigenaar(db.materiaalteksten, ZonderEindscheiding(pad), true); };
    uint32_t positie = 0;
    uint32_t gewijzigd = 0;
    for (const ClsMateriaalRecord& oud : lijst) {
        if (gestopt())
            break;
        ClsMateriaalRecord w = oud;
        const QString t = db.materiaalteksten.geefTekst(w.PadId);
        // Without a path text or a media folder there is nothing to resolve the path against, so
        // the record is left as it is, its type included.
        if (!t.isNull() && !map.isEmpty()) {
            QString r = t;
            while (r.startsWith(u'\\')) {
                r = ZonderEindscheiding(r.mid(1));
                // Leading backslashes are dropped even when the file is found, since stored paths
                // are relative to the media folder. An id of 0 means that no text could be had for
                // the path; the old PadId then stays.
                if (const uint32_t id = padId(r))
                    w.PadId = id;
            }
            if (!bestaat(r)) {
                // A path stored with the media folder in front becomes relative.
                while (QString(r).replace(u'\\', u'/').startsWith(mapGewoon))
                    r = r.mid(mapGewoon.size());
                // One past the last separator of either kind. For "Foto\opa.jpg" that is 5, which
                // gives deel "Foto\" and naam "opa.jpg". Without a separator lastIndexOf gives -1,
                // so the cut is 0 and the whole text is the name.
                const int knip = int(std::max(r.lastIndexOf(u'\\'), r.lastIndexOf(u'/'))) + 1;
                const QString naam = r.mid(knip);
                const QString deel = r.left(knip);
                QString p = naam.isEmpty() ? QString() : zoekBestand(map, deel, naam);
                // The file's own folder and what lies below it are searched first, so that a file
                // of the same name elsewhere does not win. The whole media folder follows only
                // when a subfolder was given; with an empty deel the first search already covered
                // it.
                if (p.isEmpty() && !naam.isEmpty() && deel != u"\\"_s && !deel.isEmpty())
                    p = zoekBestand(map, QString(), naam);
                if (!p.isEmpty() && bestaat(p)) {
                    if (const uint32_t id = padId(p))
                        w.PadId = id;
                }
            }
            // The type is derived after the path has been settled, from the extension of the path
            // the record will hold. It is thus corrected even when the path was right, and the
            // record is written only if one of the two differs.
            w.Type = MaterialTypeOfExtension(ClsMateriaalRecord::Extensie(db.materiaalteksten.geefTekst(w.PadId)));
            if (w.PadId != oud.PadId || w.Type != oud.Type) {
                db.wijzigMateriaal(w);
                ++gewijzigd;
            }
        }
        toonPositie(++positie);
    }
    if (gewijzigd > 0)
        Log(u"Bestandsreparatie materiaal: "_s + QString::number(gewijzigd) + u" paden of soorten hersteld"_s);
    noteer(gewijzigd, u"materiaalpaden of -soorten hersteld"_s);
}

void ClsThreadBestandreparatie::controleerMateriaalVolgorde()
{
    ClsDatabase& db = m_database;
    const std::vector<ClsPersoonRecord> lijst = db.personen.records();
    beginControle(u"Materiaalkoppelingen"_s, uint32_t(lijst.size()));
    Log(u"Bestandsreparatie materiaalkoppeling: controleer op volgorde."_s);
    uint32_t positie = 0;
    uint32_t hernummerd = 0;
    for (const ClsPersoonRecord& p : lijst) {
        if (gestopt())
            break;
        std::vector<ClsMateriaalJoinRecord> l = db.materiaalKoppelingen(p.Id, Joinsoort::Persoon);
        std::erase_if(l, [](const ClsMateriaalJoinRecord& e) { return e.Soort2 != Joinsoort::Materiaal; });
        // Numbered in the order the person's media are shown, which the numbers give.
        std::stable_sort(l.begin(), l.end(), [](const ClsMateriaalJoinRecord& a, const ClsMateriaalJoinRecord& b) {
            // Compared as unsigned, so that a negative number sorts after all others rather than
            // to the front. The stable sort leaves links with equal numbers in the order they were
            // read.
            return uint32_t(a.Volgorde) < uint32_t(b.Volgorde);
        });
        int32_t k = 0;
        for (const ClsMateriaalJoinRecord& e : l) {
            // Only links whose number differs are written. The numbers 0, 2, 2, -1 become 0, 1, 2,
            // 3 with two writes: the first 2 turns into 1 and the -1 into 3, while the 0 and the
            // second 2 are already right.
            if (e.Volgorde != k) {
                ClsMateriaalJoinRecord nieuw = e;
                nieuw.Volgorde = k;
                if (db.vervangMateriaalkoppeling(nieuw)) {
                    ++hernummerd;
                    Log(u"Bestandsreparatie Materiaalkoppeling: Persoon: "_s + QString::number(p.Id) + u" ; Materiaal: "_s +
                        QString::number(e.Id2) + u" ; Volgorde oud: "_s + QString::number(e.Volgorde) + u" ; Volgorde nieuw: "_s +
                        QString::number(k));
                }
            }
            ++k;
        }
        toonPositie(++positie);
    }
    noteer(hernummerd, u"materiaalkoppelingen in de juiste volgorde gezet"_s);
}

// ---- 5 to 9. Links, online data, group links, conditions

void ClsThreadBestandreparatie::controleerKoppelingen()
{
    ClsDatabase& db = m_database;
    // The journal is merged in before the copy is taken, because that copy, less the orphans,
    // replaces the whole table further down: a link missing from it would be lost.
    db.koppelingen.voegJournaalIn();
    std::vector<ClsKoppelingRecord> lijst = db.koppelingen.records();
    beginControle(u"Koppelingen"_s, uint32_t(lijst.size()));
    Log(u"Bestandsreparatie koppeling: controleer op verweesde records."_s);
    uint32_t verweesd = 0;
    size_t gedaan = 0;
    // Each half of a pair on its own: a pair that names a missing person loses both.
    std::vector<ClsKoppelingRecord> blijft;
    blijft.reserve(lijst.size());
    // gedaan lives on after the loop, since it marks where a stop fell: the links before it have
    // been judged, those from it onwards are taken over as they are.
    for (; gedaan < lijst.size() && !gestopt(); ++gedaan) {
        const ClsKoppelingRecord& k = lijst[gedaan];
        if (db.personen.bevat(k.Persoon1Id) && db.personen.bevat(k.Persoon2Id))
            blijft.push_back(k);
        else
            ++verweesd;
        toonPositie(uint32_t(gedaan + 1));
    }
    // A stop keeps the links not yet looked at.
    blijft.insert(blijft.end(), lijst.begin() + std::ptrdiff_t(gedaan), lijst.end());
    Log(u"Bestandsreparatie koppeling: "_s + QString::number(verweesd) + u" koppelingen verweesd"_s);
    noteer(verweesd, u"koppelingen naar personen die niet meer bestaan verwijderd"_s);
    if (verweesd > 0)
        db.koppelingen.vervangAlles(std::move(blijft));
}

namespace {

// The number of records removed.
template <class Tabel, class Record>
uint32_t VerwijderZonderPersoon(Tabel& tabel, ClsDatabase& db, const std::function<bool()>& stop,
                                const std::function<void(uint32_t)>& positie)
{
    uint32_t weg = 0;
    // Read once. A deleted record keeps its slot and number until a clean-up, so deleting during
    // the loop does not shift the records still to come; leesRecord tells live slots from the
    // rest.
    const uint32_t n = tabel.aantal();
    for (uint32_t i = 0; i < n && !stop(); ++i) {
        Record r;
        if (tabel.leesRecord(r, i) == ClsDatarecordbestand::RecordLevend && !db.personen.bevat(r.PersoonId)
            && tabel.verwijderRecord(i, true))
            ++weg;
        positie(i + 1);
    }
    return weg;
}

} // namespace

void ClsThreadBestandreparatie::controleerMatches()
{
    beginControle(u"Matches"_s, m_database.myHeritageMatches.aantal());
    const uint32_t weg = VerwijderZonderPersoon<decltype(m_database.myHeritageMatches), ClsMyHeritageMatchRecord>(
        m_database.myHeritageMatches, m_database, [this] { return gestopt(); }, [this](uint32_t p) { toonPositie(p); });
    if (weg > 0)
        Log(u"Bestandsreparatie matches: "_s + QString::number(weg) + u" matches van verwijderde personen verwijderd"_s);
    noteer(weg, u"online matches van personen die niet meer bestaan verwijderd"_s);
}

void ClsThreadBestandreparatie::controleerMatchValues()
{
    beginControle(u"Match values"_s, m_database.myHeritageValueAdds.aantal());
    const uint32_t weg = VerwijderZonderPersoon<decltype(m_database.myHeritageValueAdds), ClsMyHeritageValueAddRecord>(
        m_database.myHeritageValueAdds, m_database, [this] { return gestopt(); }, [this](uint32_t p) { toonPositie(p); });
    if (weg > 0)
        Log(u"Bestandsreparatie match values: "_s + QString::number(weg) + u" records van verwijderde personen verwijderd"_s);
    noteer(weg, u"online aanvullingen van personen die niet meer bestaan verwijderd"_s);
}

void ClsThreadBestandreparatie::controleerGroepkoppelingen()
{
    ClsDatabase& db = m_database;
    db.groepkoppelingen.voegJournaalIn();
    const std::vector<ClsGroepJoinRecord> lijst = db.groepkoppelingen.records();
    beginControle(u"Groepkoppelingen"_s, uint32_t(lijst.size()));
    Log(u"Bestandsreparatie groepkoppeling: verwijder dubbele regels."_s);
    // The table is sorted on the key, so equal memberships are neighbours: of every run one
    // stays.
    std::vector<ClsGroepJoinRecord> blijft;
    blijft.reserve(lijst.size());
    uint32_t dubbel = 0;
    size_t i = 0;
    for (; i < lijst.size() && !gestopt(); ++i) {
        // Each membership is compared with its predecessor in the full list, so in a run of three
        // the second and third both count as duplicates and the first stays. The test on i comes
        // before the access, because i - 1 would wrap around at 0.
        if (!blijft.empty() && i > 0 && GelijkeSleutel(lijst[i], lijst[i - 1]))
            ++dubbel;
        else
            blijft.push_back(lijst[i]);
        toonPositie(uint32_t(i + 1));
    }
    blijft.insert(blijft.end(), lijst.begin() + std::ptrdiff_t(i), lijst.end());
    Log(u"Bestandsreparatie Groepkoppeling: "_s + QString::number(dubbel) + u" dubbele koppelingen verwijderd"_s);
    noteer(dubbel, u"dubbele groepslidmaatschappen verwijderd"_s);
    if (dubbel > 0)
        db.groepkoppelingen.vervangAlles(std::move(blijft));
}

void ClsThreadBestandreparatie::controleerCondities()
{
    ClsDatabase& db = m_database;
    const uint32_t n = db.condities.aantal();
    beginControle(u"Condities"_s, n);
    uint32_t aantal = 0;
    for (uint32_t i = 0; i < n && !gestopt(); ++i) {
        toonPositie(i + 1);
        ClsConditieRecord c;
        if (db.condities.leesRecord(c, i) != ClsDatarecordbestand::RecordLevend || db.groepBestaat(uint32_t(c.GroepId)))
            continue;
        // One call below may remove a great many conditions without any movement of the bar, so
        // the user is told beforehand that it can stand still.
        toonStatus(Vertaal(u"Condities"_s) + u"; "_s + Vertaal(u"balk kan geruime tijd vast staan"_s));
        const auto voor = db.conditiesVanGroep(uint32_t(c.GroepId)).size();
        // A table error raises and ends the run; a refusal leaves the rest to the next run.
        db.conditieStore.verwijderAlle(uint32_t(c.GroepId), true);
        const auto na = db.conditiesVanGroep(uint32_t(c.GroepId)).size();
        // The number removed is measured by counting the group's conditions before and after the
        // call: 5 before and 0 after adds 5, and a refusal with 5 and 5 adds 0. The min keeps the
        // unsigned subtraction from wrapping should the second count be higher.
        aantal += uint32_t(voor - std::min(voor, na));
    }
    Log(u"Bestandsreparatie Condities: "_s + QString::number(aantal) + u" condities verwijderd"_s);
    noteer(aantal, u"condities van groepen die niet meer bestaan verwijderd"_s);
}

// ---- 10. Case sensitivity

void ClsThreadBestandreparatie::controleerHoofdlettergevoeligheid()
{
    beginControle(u"Hoofdlettergevoeligheid"_s, 3);
    uint32_t positie = 0;
    uint32_t lijsten = 0;
    for (ClsBestandMetTekstrecords* tabel : {&m_database.achternamen, &m_database.codes, &m_database.tussenvoegsels}) {
        // Lists that are case-sensitive already may hold texts that differ only in case, so they
        // need no check. The position still moves on for them, which lets the bar reach its
        // maximum of 3.
        if (tabel->hoofdlettergevoelig() == 0) {
            // Makes the list case-sensitive again when two texts differ only in case.
            QString paar;
            if (tabel->controleerDubbeleTeksten(paar)) {
                ++lijsten;
                Log(u"Bestandsreparatie "_s + tabel->alias() + u": weer hoofdlettergevoelig ("_s + paar + u')');
            }
        }
        if (gestopt())
            break;
        toonPositie(++positie);
    }
    noteer(lijsten, u"lijsten weer hoofdlettergevoelig gemaakt, omdat ze teksten bevatten die alleen in hoofdletters verschillen"_s);
}

// ---- 11 and 12. Parent-child links

uint32_t ClsThreadBestandreparatie::nieuwRelatieId()
{
    // The ids carried by links are collected at the first request only, so a run that needs no new
    // relation never reads the whole link table for this.
    if (!m_relatieIdsGeteld) {
        m_relatieIdsGeteld = true;
        for (const ClsKoppelingRecord& k : m_database.koppelingen.records())
            m_gebruikteRelatieIds.insert(k.RelatieId);
    }
    // A new relation record may get an id that some link already carries; using it would tie
    // unrelated persons together, so such ids are passed over. The chosen id joins the set at
    // once, because links that use it may still be waiting in the queue.
    uint32_t id = m_database.nieuwRelatieRecord();
    while (m_gebruikteRelatieIds.contains(id))
        id = m_database.nieuwRelatieRecord();
    m_gebruikteRelatieIds.insert(id);
    return id;
}

// Queues the replacement of a link's relation id and leaves the table untouched until
// pasKoppelingenToe. A link is stored as two records, one from each end, so both old records are
// put up for removal and voegPaarToe adds both new ones; changing one half would leave the two
// directions in disagreement.
void ClsThreadBestandreparatie::zetRelatieId(const ClsKoppelingRecord& koppeling, uint32_t relatieId)
{
    Log(u"Koppeling verwijderen: "_s + NsKoppelingTekst::AlsTekst(koppeling));
    ++m_relatieIdsGezet;
    ClsKoppelingRecord omgekeerd = koppeling;
    ClsDatabase::keerKoppelingOm(omgekeerd);
    m_koppelingenWeg.push_back(koppeling);
    m_koppelingenWeg.push_back(omgekeerd);
    ClsKoppelingRecord nieuw = koppeling;
    nieuw.RelatieId = relatieId;
    voegPaarToe(nieuw);
}

void ClsThreadBestandreparatie::voegPaarToe(const ClsKoppelingRecord& koppeling)
{
    ClsKoppelingRecord k = koppeling;
    k.wisOpvulling();
    Log(u"Koppeling toevoegen: "_s + NsKoppelingTekst::AlsTekst(k));
    m_koppelingenErbij.push_back(k);
    // Turned only after the first push, so the queue gets the link as seen from one end and then
    // from the other.
    ClsDatabase::keerKoppelingOm(k);
    m_koppelingenErbij.push_back(k);
}

void ClsThreadBestandreparatie::pasKoppelingenToe()
{
    if (m_koppelingenWeg.empty() && m_koppelingenErbij.empty())
        return;
    ClsDatabase& db = m_database;
    using Volgorde = ClsKoppelingRecord::Sorteervolgorde;
    const Volgorde kleiner;
    // Sorted because binary_search below requires it, with the same order that decides whether a
    // stored link matches a queued one.
    std::sort(m_koppelingenWeg.begin(), m_koppelingenWeg.end(), kleiner);
    db.koppelingen.voegJournaalIn();
    std::vector<ClsKoppelingRecord> alle = db.koppelingen.records();
    // The old links go before the new ones come in. The other way round, a new link that this
    // order holds equal to an old one would be deleted along with it.
    std::erase_if(alle, [&](const ClsKoppelingRecord& k) {
        return std::binary_search(m_koppelingenWeg.begin(), m_koppelingenWeg.end(), k, kleiner);
    });
    // The table is in its order: the new pairs, sorted, are merged in, which gives what a
    // stable sort of the whole gives without moving the whole table through it.
    const auto midden = static_cast<std::ptrdiff_t>(alle.size());
    alle.insert(alle.end(), m_koppelingenErbij.begin(), m_koppelingenErbij.end());
    if (std::is_sorted(alle.begin(), alle.begin() + midden, kleiner)) {
        // inplace_merge needs both halves sorted. The first half has just been tested; when the
        // table turns out not to be in order, the branch below sorts everything instead.
        std::stable_sort(alle.begin() + midden, alle.end(), kleiner);
        std::inplace_merge(alle.begin(), alle.begin() + midden, alle.end(), kleiner);
    } else {
        std::stable_sort(alle.begin(), alle.end(), kleiner);
    }
    // A pair the table holds already is not held twice.
    alle.erase(std::unique(alle.begin(), alle.end(),
                           [&kleiner](const ClsKoppelingRecord& a, const ClsKoppelingRecord& b) { return !kleiner(a, b) && !kleiner(b, a); }),
               alle.end());
    // Collected before the queue is emptied. A partner pair stands in it twice, once from each
    // end, so taking Persoon1Id alone yields both partners, and the set holds each person once
    // however many new relations there are.
    std::set<uint32_t> personen;
    for (const ClsKoppelingRecord& k : m_koppelingenErbij)
        if (k.KoppelingRol == NsKoppelingrollen::Partner)
            personen.insert(k.Persoon1Id);
    // The queues are emptied here so that the next pass, which uses the same two, starts with none
    // of these pairs.
    m_koppelingenWeg.clear();
    m_koppelingenErbij.clear();
    // One write; a failure raises with the table as it was.
    db.koppelingen.vervangAlles(std::move(alle));
    // A new partner link may change what groups the two belong to.
    for (const uint32_t id : personen)
        db.werkGroepenBijNaKoppeling(id);
}

namespace {

// A person's links of one role as stored, without reading the persons they lead to, into
// links (whose room is reused from person to person).
void LinksVan(const ClsDatabase& db, uint32_t id, int rol, std::vector<ClsKoppelingRecord>& links)
{
    links.clear();
    db.koppelingen.voorElkMetSleutelVan(ClsKoppelingRecord(id), [&links, rol](const ClsKoppelingRecord& k) {
        if (k.KoppelingRol == rol)
            links.push_back(k);
    });
}

// The number of the person's stored biological parent links.
size_t AantalBiologischeOuders(const ClsDatabase& db, uint32_t id)
{
    size_t aantal = 0;
    db.koppelingen.voorElkMetSleutelVan(ClsKoppelingRecord(id), [&aantal](const ClsKoppelingRecord& k) {
        aantal += k.KoppelingRol == NsKoppelingrollen::Ouder && k.Koppelingsoort == 0;
    });
    return aantal;
}

bool DeeltRelatie(const std::vector<ClsKoppelingRecord>& partners, const ClsKoppelingRecord& c)
{
    return std::any_of(partners.begin(), partners.end(), [&c](const ClsKoppelingRecord& q) { return q.RelatieId == c.RelatieId; });
}

// The person list's ids in its order: the passes walk it as the user sees it, and need no
// more of a record than its id.
std::vector<uint32_t> IdsInLijstvolgorde(const ClsDatabase& db)
{
    std::vector<uint32_t> ids;
    ids.reserve(db.personen.aantal());
    db.personen.voorElk([&ids](const ClsPersoonRecord& p) { ids.push_back(p.Id); });
    return ids;
}

} // namespace

// For every person with a partner, looks for child links that carry the relation id of one of
// those partner links, and queues a new relation id for those that neem accepts. The caller must
// run pasKoppelingenToe afterwards. positie is passed by reference, so that a check with a second
// pass can let its bar run on.
void ClsThreadBestandreparatie::geefKinderenInRelatieEenEigen(const std::vector<uint32_t>& personen, uint32_t& positie,
                                                              const std::function<bool(const ClsKoppelingRecord&)>& neem)
{
    std::vector<ClsKoppelingRecord> partners;
    std::vector<ClsKoppelingRecord> kinderen;
    for (const uint32_t id : personen) {
        if (gestopt())
            break;
        LinksVan(m_database, id, NsKoppelingrollen::Partner, partners);
        if (!partners.empty()) {
            LinksVan(m_database, id, NsKoppelingrollen::Kind, kinderen);
            for (const ClsKoppelingRecord& c : kinderen) {
                if (gestopt())
                    break;
                // The comparison with the partner links needs no table access and comes first;
                // neem may have to read the child's parent links for its answer.
                if (DeeltRelatie(partners, c) && neem(c))
                    zetRelatieId(c, nieuwRelatieId());
            }
        }
        toonPositie(++positie);
    }
}

void ClsThreadBestandreparatie::controleerNietBiologischeOuderKind()
{
    const std::vector<uint32_t> personen = IdsInLijstvolgorde(m_database);
    beginControle(u"Niet-biologische ouder-kindrelatie"_s, uint32_t(personen.size()));
    uint32_t positie = 0;
    // A link of any kind other than biological must not carry the relation between a parent and a
    // partner, so each such link gets a relation of its own.
    geefKinderenInRelatieEenEigen(personen, positie, [](const ClsKoppelingRecord& c) { return c.Koppelingsoort != 0; });
    pasKoppelingenToe();
}

void ClsThreadBestandreparatie::controleerBiologischeOuderKind()
{
    ClsDatabase& db = m_database;
    const std::vector<uint32_t> personen = IdsInLijstvolgorde(db);
    beginControle(u"Biologische ouder-kindrelatie"_s, uint32_t(personen.size()) * 2);
    uint32_t positie = 0;
    // A child with one biological parent carries no relation of that parent.
    geefKinderenInRelatieEenEigen(personen, positie, [&db](const ClsKoppelingRecord& c) {
        // The child is Persoon2Id here, as the link is read from the parent's side. Children with
        // exactly one biological parent are handled in this pass and those with exactly two in the
        // next; any other number is left alone.
        return c.Koppelingsoort == 0 && AantalBiologischeOuders(db, c.Persoon2Id) == 1;
    });
    pasKoppelingenToe();
    // The two biological parents of a child: both links carry the parents' relation. The
    // partner links this pass makes are looked up here until they are stored.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> nieuwePartners;
    std::vector<ClsKoppelingRecord> b;
    std::vector<ClsKoppelingRecord> partners;
    for (const uint32_t kind : personen) {
        if (gestopt())
            break;
        LinksVan(db, kind, NsKoppelingrollen::Ouder, b);
        std::erase_if(b, [](const ClsKoppelingRecord& e) { return e.Koppelingsoort != 0; });
        if (b.size() == 2) {
            const uint32_t p0 = b[0].Persoon2Id;
            const uint32_t p1 = b[1].Persoon2Id;
            uint32_t r = 0;
            LinksVan(db, p0, NsKoppelingrollen::Partner, partners);
            // Searched from the first parent only, since a partner link is stored from both ends.
            // When the two share several relations the last one read is used.
            for (const ClsKoppelingRecord& q : partners) {
                if (q.Persoon2Id == p1)
                    r = q.RelatieId;
            }
            if (r == 0) {
                // The table does not show a relation queued earlier in this pass. Without this
                // lookup, a second child of the same parents would get them another new relation.
                if (const auto nieuw = nieuwePartners.find({p0, p1}); nieuw != nieuwePartners.end())
                    r = nieuw->second;
            }
            if (r == 0) {
                ClsKoppelingRecord partner;
                partner.Persoon1Id = p0;
                partner.Persoon2Id = p1;
                partner.RelatieId = nieuwRelatieId();
                partner.KoppelingRol = NsKoppelingrollen::Partner;
                partner.Zekerheid = 0;
                partner.Koppelingsoort = 5;
                voegPaarToe(partner);
                ++m_partnersToegevoegd;
                r = partner.RelatieId;
                // Kept under both orders, because another child may have the same parents listed
                // the other way round.
                nieuwePartners[{p0, p1}] = r;
                nieuwePartners[{p1, p0}] = r;
            }
            for (const ClsKoppelingRecord& e : b) {
                if (gestopt())
                    break;
                // Only links that differ are queued. If parents 3 and 4 share relation 20 and the
                // child's links carry 20 and 0, the first is left alone and the second is replaced
                // by one with 20, in both directions.
                if (e.RelatieId != r)
                    zetRelatieId(e, r);
            }
        }
        toonPositie(++positie);
    }
    // A stop keeps what the pass found up to there.
    pasKoppelingenToe();
    // The last check: the counts cover this pass and the one before it.
    noteer(m_relatieIdsGezet, u"ouder-kindkoppelingen aan de juiste relatie gekoppeld"_s);
    noteer(m_partnersToegevoegd, u"ontbrekende relaties tussen de ouders van een kind toegevoegd"_s);
}

// ---- The run

void ClsThreadBestandreparatie::voerUit()
{
    // Every read of the run sees the tree unfiltered; the mode comes back at the end.
    const ClsTijdelijkePrivacymodus privacy(PrivacyModusPerThread::GeenControle);
    using Controle = void (ClsThreadBestandreparatie::*)();
    // The order matters: persons are settled before relations, links and matches are tested
    // against them, and orphaned links are gone before the parent-child checks read links to
    // decide which relation a child belongs to.
    static constexpr Controle controles[AantalControles] = {
        &ClsThreadBestandreparatie::controleerPersonen,
        &ClsThreadBestandreparatie::controleerRelaties,
        &ClsThreadBestandreparatie::controleerMateriaal,
        &ClsThreadBestandreparatie::controleerMateriaalVolgorde,
        &ClsThreadBestandreparatie::controleerKoppelingen,
        &ClsThreadBestandreparatie::controleerMatches,
        &ClsThreadBestandreparatie::controleerMatchValues,
        &ClsThreadBestandreparatie::controleerGroepkoppelingen,
        &ClsThreadBestandreparatie::controleerCondities,
        &ClsThreadBestandreparatie::controleerHoofdlettergevoeligheid,
        &ClsThreadBestandreparatie::controleerNietBiologischeOuderKind,
        &ClsThreadBestandreparatie::controleerBiologischeOuderKind,
    };
    // Fills both bars and then makes the dialog's end call. It runs on each way out of the run, so
    // the error flag and text it passes on must be set beforehand.
    const auto einde = [this] {
        m_bestandMax = 100;
        m_totaalMax = 100;
        m_totaalPositie = 100;
        naarDialoog([this](ClsOnderhoudsvoortgang& d) {
            d.toonBestandVoortgang(100, 100);
            d.toonTotaalVoortgang(100, 100);
            d.herstelKlaar(m_foutOpgetreden, m_foutTekst);
        });
    };
    try {
        for (const Controle controle : controles) {
            (this->*controle)();
            ++m_totaalPositie;
            naarDialoog([this](ClsOnderhoudsvoortgang& d) { d.toonTotaalVoortgang(m_totaalMax, m_totaalPositie); });
            // Tested after the check has returned, so a stopped check has already stored and
            // reported its part before the series is broken off.
            if (gestopt())
                break;
        }
    } catch (const std::exception& fout) {
        m_foutOpgetreden = true;
        m_foutTekst = Fouttekst(QString::fromUtf8(fout.what()));
        ClsLog::Instantie().Fout(m_foutTekst);
    } catch (...) {
        // An exception that is not a std::exception carries no message to show. The dialog still
        // gets its end call first, since the rethrow leaves this method and skips the call below.
        einde();
        throw;
    }
    einde();
}
