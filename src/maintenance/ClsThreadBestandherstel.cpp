/*
 * A maintenance job that either checks whether the tables of the open tree need packing or packs
 * and repairs them, reporting to an optional dialog as it goes. voerUit() picks one of two paths:
 * controleren() only compares counts and ends at the first table that needs work, while
 * opschonen() rewrites table after table. Both paths share m_opschonenAangeraden, which ends a
 * check but only records the outcome of a full run. Stop requests are tested between tables
 * through moetStoppen(), and the packing of a data table is handed a stop test of its own. Dialog
 * calls go through naarDialoog(), and einde() reports the result last, also after a stop or an
 * error.
 */
#include "maintenance/ClsThreadBestandherstel.h"

#include "database/ClsDatabase.h"
#include "maintenance/ClsOnderhoudsvoortgang.h"
#include "maintenance/NsTabelherstel.h"
#include "media/NsTekstverwijzingen.h"
#include "settings/Nsprogrammasettings.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <climits>
#include <exception>

// Construct it on the main thread: the two pack values are read here, and tabel() later works with
// the members instead of the settings.
ClsThreadBestandherstel::ClsThreadBestandherstel(ClsDatabase& database, bool alleenControleren, ClsOnderhoudsvoortgang* dialoog)
    : m_database(database), m_alleenControleren(alleenControleren), m_dialoog(dialoog),
      // Read on the main thread, where the layout values live.
      m_packMinimum(Nsprogrammasettings::Main.PackMinimum), m_packFactor(Nsprogrammasettings::Main.PackFactor)
{
    zetNaam(QStringLiteral("Bestandherstel"));
    // The check writes nothing, so only a full run needs to be let past the restriction.
    if (!m_alleenControleren)
        Nskestrum::VrijgesteldeThreadId = threadId();
}

// A destructor's body runs before the members are destroyed, so beeindig() is called while
// everything voerUit() uses still exists.
ClsThreadBestandherstel::~ClsThreadBestandherstel()
{
    beeindig();
}

// Both thresholds must be met: more deletions than packMinimum, and at least packFactor percent of
// aantal. With a minimum of 50, a factor of 10 and 1000 records, 51 deletions pass the first test
// but not the second (5100 < 10000); 100 deletions pass both (10000 >= 10000). A zero for either
// count gives false.
bool ClsThreadBestandherstel::HeeftHerstelNodig(uint32_t verwijderd, uint32_t aantal, int32_t packMinimum, int32_t packFactor)
{
    if (verwijderd == 0 || aantal == 0)
        return false;
    if (static_cast<int64_t>(verwijderd) <= packMinimum)
        return false;
    // Multiplied in 64 bits, as 100 times a count above 42,949,672 no longer fits in 32.
    // Multiplying instead of dividing also avoids rounding the percentage.
    return static_cast<int64_t>(verwijderd) * 100 >= static_cast<int64_t>(packFactor) * aantal;
}

// The message itself is inserted untranslated between two translated texts. voerUit() uses the
// result for both the dialog and the log.
QString ClsThreadBestandherstel::Fouttekst(const QString& melding)
{
    return Vertaal(QStringLiteral("Tijdens het bestand opschonen is de volgende fout opgetreden:")) + QStringLiteral("\r\n\r\n") + melding +
           QStringLiteral("\r\n\r\n") +
           Vertaal(QStringLiteral("Herstart Kestrum om het probleem op te lossen. Zet een recente veiligheidskopie terug als het "
                                  "probleem zich dan nog steeds voordoet."));
}

// The callers' lambdas capture locals such as alias by reference, and doe itself is passed by
// reference. That only works because the call is synchronized: it has to be finished before this
// returns, so it must not become a queued one.
template <class Doe>
void ClsThreadBestandherstel::naarDialoog(Doe&& doe)
{
    if (m_dialoog != nullptr)
        synchroniseer([this, &doe] { doe(*m_dialoog); });
}

bool ClsThreadBestandherstel::moetStoppen() const
{
    // The advice flag counts for a check only. A full run sets the same flag at the first table it
    // changes and would otherwise stop there with the remaining tables unhandled.
    return isStopGevraagd() || (m_alleenControleren && m_opschonenAangeraden.load()) || m_foutOpgetreden;
}

void ClsThreadBestandherstel::stapTotaal(int32_t stappen)
{
    m_totaalPositie += stappen;
    naarDialoog([this](ClsOnderhoudsvoortgang& d) { d.toonTotaalVoortgang(m_totaalMax, m_totaalPositie); });
}

// The result says whether the run must stop, not whether this table needs packing. In a check the
// two coincide for a table that needs it, since the flag set here is read by moetStoppen() on
// return.
bool ClsThreadBestandherstel::tabel(const QString& alias, uint32_t verwijderd, uint32_t aantal)
{
    naarDialoog([&alias](ClsOnderhoudsvoortgang& d) { d.toonStatus(alias); });
    const bool nodig = HeeftHerstelNodig(verwijderd, aantal, m_packMinimum, m_packFactor);
    ClsLog::Instantie().Informatie(alias + (nodig ? QStringLiteral(": bestandsherstel nodig") : QStringLiteral(": geen bestandsherstel nodig")));
    if (nodig)
        m_opschonenAangeraden = true;
    return moetStoppen();
}

void ClsThreadBestandherstel::toonTabelVoortgang(uint32_t positie, uint32_t maximum)
{
    // A call to the main thread per record would cost more than the record: the bar moves
    // in steps of half a percent.
    const uint32_t stap = std::max<uint32_t>(1, maximum / 200);
    // With 1000 records the step is 5, so about 200 calls are made; below 400 records the step is
    // 1. The final position passes even when it is no multiple of the step, so the bar gets to its
    // end. The lower bound of 1 keeps the modulo from dividing by zero.
    if (positie != maximum && positie % stap != 0)
        return;
    naarDialoog([positie, maximum](ClsOnderhoudsvoortgang& d) {
        // The dialog takes signed numbers: a count above INT32_MAX is capped, as it would
        // otherwise turn negative.
        d.toonBestandVoortgang(int32_t(std::min<uint32_t>(maximum, INT32_MAX)), int32_t(std::min<uint32_t>(positie, INT32_MAX)));
    });
}

namespace {

// The value-add table has no store of its own: its index entry is the match and category
// with the slot.
struct ValueAddSoort {
    using Record = ClsMyHeritageValueAddRecord;
    using Indexrecord = ClsMyHeritageValueAddIndexRecord;
    using Vergelijk = ClsMyHeritageValueAddIndexRecordVergelijk;
    static Indexrecord indexrecord(const Record& r, uint32_t n)
    {
        return Indexrecord::InitAt(r.PersoonId, r.MatchSoort, r.MatchType, n);
    }
    // Left empty: here the slot number goes into the index entry alone, not into the record.
    static void zetRecordnummer(Record&, uint32_t) {}
};

} // namespace

// Soort supplies the record and index types, the ordering and the way an index entry is made from
// a record and its slot, so one routine serves every data table. Data and index are handed over
// together because the entries hold slot numbers.
template <class Soort, class Data, class Index>
void ClsThreadBestandherstel::pakDatatabel(Data& data, Index& index, const QString& logwoord)
{
    const QString alias = data.alias();
    naarDialoog([&alias](ClsOnderhoudsvoortgang& d) {
        d.toonStatus(alias);
        d.toonBestandVoortgang(1, 0);
    });
    const NsTabelherstel::Pakvoortgang voortgang{[this] { return isStopGevraagd(); },
                                                 [this](uint32_t p, uint32_t m) { toonTabelVoortgang(p, m); }};
    const NsTabelherstel::Pakuitslag uitslag = NsTabelherstel::PakMetIndex<Soort>(data, index, logwoord, voortgang);
    if (uitslag.gepakt || uitslag.indexGeschreven)
        m_opschonenAangeraden = true;
    // Three outcomes: a pack that dropped records reports how many, a pack that dropped none or a
    // rewritten index alone reports a rebuild, and a table left as it was adds no line.
    if (uitslag.gepakt && uitslag.weg > 0)
        m_hersteld << alias + QStringLiteral(": ") + QString::number(uitslag.weg) + QLatin1Char(' ') +
                          Vertaal(QStringLiteral("verwijderde of beschadigde records opgeruimd"));
    else if (uitslag.gepakt || uitslag.indexGeschreven)
        m_hersteld << alias + QStringLiteral(": ") + Vertaal(QStringLiteral("bestand en index opnieuw opgebouwd"));
}

void ClsThreadBestandherstel::pakTekstTabel(ClsBestandMetTekstrecords& tabel, const std::vector<uint32_t>& gebruikt)
{
    const QString alias = tabel.alias();
    naarDialoog([&alias](ClsOnderhoudsvoortgang& d) {
        d.toonStatus(alias);
        d.toonBestandVoortgang(1, 0);
    });
    // The texts of a shared list that no record uses, and that no used text sorts as, go
    // first (one log line each), so that the pack drops them. The media texts keep every
    // text: the media records' own descriptions and the descriptions of event links use
    // them too, which the list of users does not count.
    const uint32_t overbodig = &tabel == &m_database.materiaalteksten
        ? 0
        : NsTekstverwijzingen::OverbodigeTekstenVerwijderen(m_database, tabel.nummer(), gebruikt);
    // Counted after the unused texts are removed and before the pack, so those texts show up here
    // as deleted records. With 100 records of which 90 are live, 10 are reported. The std::min
    // keeps the unsigned subtraction from wrapping if the live count is the larger one.
    const uint32_t records = tabel.aantalRecords();
    const uint32_t levend = tabel.aantal();
    // A sum of bytes and texts, useful only as a test against zero: adding overbodig makes removed
    // texts count even when the pack reports nothing freed.
    const int64_t weg = tabel.pak() + overbodig;
    ClsLog::Instantie().Schrijf(QStringLiteral("Bestandsherstel ") + alias + QLatin1Char(' ') + QString::number(records - std::min(records, levend)) +
                                QStringLiteral(" verwijderde records van de ") + QString::number(records) +
                                (weg > 0 ? QStringLiteral(": bestandsherstel nodig") : QStringLiteral(": geen bestandsherstel nodig")));
    if (weg > 0) {
        m_opschonenAangeraden = true;
        // The pack counts the bytes it freed, not texts: the records it dropped are the deleted
        // ones, or else damaged stretches of the file.
        const uint32_t verwijderd = records - std::min(records, levend);
        m_hersteld << alias + QStringLiteral(": ") +
                          (verwijderd > 0 ? QString::number(verwijderd) + QLatin1Char(' ') +
                                                Vertaal(QStringLiteral("verwijderde of ongebruikte teksten opgeruimd"))
                                          : Vertaal(QStringLiteral("beschadigde delen van het bestand opgeruimd")));
    }
    naarDialoog([](ClsOnderhoudsvoortgang& d) { d.toonBestandVoortgang(1, 1); });
}

// Kinds without a case here count as existing, so a link is never dropped merely because its kind
// cannot be looked up.
bool ClsThreadBestandherstel::bestaatObject(int32_t soort, uint32_t id) const
{
    switch (soort) {
    case Joinsoort::Persoon:
        return m_database.personen.bevat(id);
    case Joinsoort::Feit:
        return m_database.feiten.bevat(id);
    case Joinsoort::Materiaal:
        return m_database.materialen.bevat(id);
    case Joinsoort::Groep:
        return m_database.groepBestaat(id);
    default:
        return true;
    }
}

// A link is stored once in each direction, and a record stays only if its reverse is present and
// both ends exist. Should person 5 and event 9 be linked while event 9 is gone, both records go,
// since each tests the same two ends. The pass has no stop test, so the table is either replaced
// as a whole or left alone.
template <class Tabel>
void ClsThreadBestandherstel::herstelKoppelingen(Tabel& tabel, const QString& status)
{
    naarDialoog([&status](ClsOnderhoudsvoortgang& d) { d.toonStatus(Vertaal(status)); });
    tabel.voegJournaalIn();
    auto records = tabel.records();
    using Record = typename decltype(records)::value_type;
    const uint32_t n = uint32_t(records.size());
    toonTabelVoortgang(0, n);
    // One pass over a copy: the table is sorted on the whole key, so the other direction is
    // found by bisection, and the kept records are written in one go.
    std::vector<Record> blijft;
    blijft.reserve(records.size());
    uint32_t weg = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const Record& r = records[i];
        Record omgekeerd = r;
        omgekeerd.keerOm();
        // The search runs over the full copy, not over blijft, so the verdict on a record does not
        // depend on which records were handled before it. It needs the copy to be in
        // ClsJoinRecordVergelijk order.
        const bool geldig = std::binary_search(records.begin(), records.end(), omgekeerd, ClsJoinRecordVergelijk())
            && bestaatObject(r.Soort1, r.Id1) && bestaatObject(r.Soort2, r.Id2);
        if (geldig) {
            blijft.push_back(r);
        } else {
            ClsLog::Instantie().Schrijf(QStringLiteral("Bestandsherstel ") + tabel.alias() + QStringLiteral(": record verwijderd"));
            ++weg;
        }
        toonTabelVoortgang(i + 1, n);
    }
    if (weg > 0) {
        // Records were appended in the order they were read, so dropping some leaves the rest
        // sorted.
        tabel.vervangAlles(std::move(blijft));
        m_opschonenAangeraden = true;
        m_hersteld << tabel.alias() + QStringLiteral(": ") + QString::number(weg) + QLatin1Char(' ') +
                          Vertaal(QStringLiteral("koppelingen zonder tegenhanger of naar iets dat niet meer bestaat verwijderd"));
    }
}

void ClsThreadBestandherstel::controleren()
{
    struct Datatabel {
        ClsDatarecordbestand* tabel;
        int32_t stappen;
    };
    const Datatabel voor[] = {{&m_database.relaties, 1}, {&m_database.groepen, 1}, {&m_database.condities, 1}};
    const Datatabel na[] = {{&m_database.myHeritageMatches, 1}, {&m_database.myHeritageValueAdds, 1}};
    const auto datatabellen = [this](const auto& lijst) {
        for (const Datatabel& d : lijst) {
            const bool stop = tabel(d.tabel->alias(), d.tabel->aantalVerwijderingen(), d.tabel->aantal());
            stapTotaal(d.stappen);
            // Tested again after the bar has moved, as a stop request may have come in during that
            // call to the dialog.
            if (stop || moetStoppen())
                return false;
        }
        return true;
    };
    if (!datatabellen(voor) || !datatabellen(na))
        return;
    for (ClsBestandMetTekstrecords* t : m_database.tekstTabellen) {
        const uint32_t records = t->aantalRecords();
        const uint32_t levend = t->aantal();
        // The text tables have their deletions derived from two counts, with a guard against
        // unsigned wrap. The percentage is taken over all records, deleted ones included.
        const bool stop = tabel(t->alias(), records > levend ? records - levend : 0, records);
        stapTotaal(1);
        if (stop)
            break;
    }
}

void ClsThreadBestandherstel::opschonen()
{
    ClsDatabase& db = m_database;
    // Gives true while the run may go on. A stop takes effect after the table at hand, and the
    // tables behind it stay untouched.
    const auto stap = [this](int32_t n) {
        stapTotaal(n);
        return !moetStoppen();
    };
    pakDatatabel<ClsRelatieStoreSoort>(db.relaties, db.relatieIndex, QStringLiteral("huwelijk"));
    if (!stap(1))
        return;
    pakDatatabel<ClsGroepStoreSoort>(db.groepen, db.groepIndex, QStringLiteral("groep"));
    if (!stap(1))
        return;
    pakDatatabel<ClsConditieStoreSoort>(db.condities, db.conditieIndex, QStringLiteral("conditie"));
    if (!stap(1))
        return;
    herstelKoppelingen(db.materiaalkoppelingen, QStringLiteral("Materialenkoppeling"));
    if (!stap(1))
        return;
    herstelKoppelingen(db.feitenkoppelingen, QStringLiteral("Feitenkoppeling"));
    if (!stap(1))
        return;
    herstelKoppelingen(db.groepkoppelingen, QStringLiteral("Groepenkoppeling"));
    if (!stap(1))
        return;
    pakDatatabel<ClsMyHeritageMatchStoreSoort>(db.myHeritageMatches, db.myHeritageMatchIndex, QStringLiteral("match"));
    if (!stap(1))
        return;
    pakDatatabel<ValueAddSoort>(db.myHeritageValueAdds, db.myHeritageValueAddIndex, QStringLiteral("value add"));
    if (!stap(1))
        return;
    // The users of every shared list in one pass over the records, not one pass per list:
    // packing a text table changes no record.
    std::vector<int32_t> nummers;
    // One number is pushed per table, also for the media texts, so that gebruikt[i] below belongs
    // to tekstTabellen[i]. Skipping a table here would shift the lists and have texts judged by
    // the users of another table.
    for (const ClsBestandMetTekstrecords* t : db.tekstTabellen)
        nummers.push_back(t == &db.materiaalteksten ? 0 : t->nummer());
    // Done after the data and link tables, so the users are counted over the records that remain.
    const std::vector<std::vector<uint32_t>> gebruikt = NsTekstverwijzingen::GebruikteIds(db, nummers);
    for (size_t i = 0; i < db.tekstTabellen.size(); ++i) {
        pakTekstTabel(*db.tekstTabellen[i], gebruikt[i]);
        if (!stap(1))
            return;
    }
}

// Both bars are filled whatever the outcome; the dialog learns of an error only from the arguments
// of herstelKlaar(), which comes last.
void ClsThreadBestandherstel::einde()
{
    naarDialoog([this](ClsOnderhoudsvoortgang& d) {
        d.toonBestandVoortgang(100, 100);
        d.toonTotaalVoortgang(100, 100);
        d.herstelKlaar(m_foutOpgetreden, m_foutmelding);
    });
}

void ClsThreadBestandherstel::voerUit()
{
    // Every read of the run sees the tree unfiltered; the mode comes back at the end.
    const ClsTijdelijkePrivacymodus privacy(PrivacyModusPerThread::GeenControle);
    try {
        if (m_alleenControleren)
            controleren();
        else
            opschonen();
    } catch (const std::exception& fout) {
        m_foutOpgetreden = true;
        m_foutmelding = Fouttekst(QString::fromUtf8(fout.what()));
        ClsLog::Instantie().Fout(m_foutmelding);
    } catch (...) {
        // An exception of another type is passed on, but the dialog is first told that the job has
        // ended.
        m_totaalMax = 100;
        einde();
        throw;
    }
    m_totaalMax = 100;
    // Outside the try block, so an exception thrown while reporting does not lead to a second
    // report from the handlers above.
    einde();
}
