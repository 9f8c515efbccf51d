// Person summaries on the large family tree of GroteFamilieboom.h (every parent kind,
// second relations, witnesses, stillborn children, privacy flags, unknown dates, one person
// with 200 partners and 2,000 children). Built at two sizes ten times apart (100,000 and
// 1,000,000 persons) in memory, then timed:
//
//   - the summary of every person (cost per summary),
//   - the summary of the giant family's person and of one of its 2,000 children,
//   - opening the add-or-link dialog on the tree, positioned at a typed name,
//
// and, with the argument "vingerafdruk", the fingerprint of every summary of the tree
// (untimed), by which a change of the builder is checked to leave them all as they were;
// and the peak memory of the process after each size.

#include "Benchhulp.h"
#include "GroteFamilieboom.h"
#include "database/ClsDatabase.h"
#include "platform/NsGeheugen.h"
#include "settings/Nsinstellingen.h"
#include "ui/person/NsSamenvatting.h"
#include "ui/person/TFrmKoppelen.h"
#include "util/Nskestrum.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A fingerprint of rows (FNV-1a over every field), so that a change of the builder can be
// checked to leave every summary of the tree as it was.
void vingerafdruk(uint64_t& h, const SummaryLines& regels)
{
    const auto neem = [&h](const void* data, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            h ^= static_cast<const unsigned char*>(data)[i];
            h *= 0x100000001b3ULL;
        }
    };
    for (const SummaryLine& r : regels) {
        const int32_t velden[] = {r.sexCode, r.personId, r.style, r.certainty, r.colour, int32_t(r.text.size())};
        neem(velden, sizeof velden);
        neem(r.text.utf16(), size_t(r.text.size()) * sizeof(char16_t));
    }
    const uint64_t einde = regels.size();
    neem(&einde, sizeof einde);
}

void meet(ClsDatabase& db, uint32_t reus, bool metVingerafdruk, bool nogmaals)
{
    const uint32_t n = db.personen.aantal();
    // The ids in list order, taken before the clock starts: a copy of each whole record
    // only to learn its id is no part of a summary.
    std::vector<uint32_t> ids;
    ids.reserve(n);
    db.personen.voorElk([&](const ClsPersoonRecord& p) { ids.push_back(p.Id); });
    {
        Stopwatch klok;
        const double cpuBegin = processortijd();
        size_t regels = 0;
        for (uint32_t i = 0; i < n; ++i)
            regels += NsSamenvatting::Bouw(db, ids[i]).size();
        const double s = klok.s();
        const double cpu = processortijd() - cpuBegin;
        std::printf("  alle samenvattingen: %zu regels in %.3f s (processortijd %.3f s), %.2f us per persoon, "
                    "%.2f us per regel\n",
                    regels, s, cpu, cpu * 1e6 / n, cpu * 1e6 / double(regels));
        if (nogmaals) {
            // Every name is kept now: what the rows cost beyond the first naming of everyone.
            const double cpuTweede = processortijd();
            for (uint32_t i = 0; i < n; ++i)
                regels += NsSamenvatting::Bouw(db, ids[i]).size();
            std::printf("  alle samenvattingen nogmaals (alle namen bewaard): processortijd %.3f s\n",
                        processortijd() - cpuTweede);
        }
    }
    if (metVingerafdruk) {
        // Once as timed, once with every kept name dropped before each summary (a hold of
        // the person table's lock that changes nothing): both must give the same rows.
        uint64_t afdruk = 0xcbf29ce484222325ULL;
        uint64_t vers = afdruk;
        for (uint32_t i = 0; i < n; ++i)
            vingerafdruk(afdruk, NsSamenvatting::Bouw(db, ids[i]));
        for (uint32_t i = 0; i < n; ++i) {
            db.personen.wijzigInGeheugen(0, [](ClsPersoonRecord&) {});
            vingerafdruk(vers, NsSamenvatting::Bouw(db, ids[i]));
        }
        std::printf("  vingerafdruk van alle samenvattingen %016llx, zonder bewaarde namen %016llx\n",
                    static_cast<unsigned long long>(afdruk), static_cast<unsigned long long>(vers));
    }
    // The giant and its first child (whose family holds the 2,000 brothers and sisters),
    // each the mean of ten builds.
    for (const auto& [id, wat] : {std::pair{reus, "de grote familie"}, std::pair{reus + 2, "een kind uit de grote familie"}}) {
        constexpr int Keer = 10;
        Stopwatch klok;
        const double cpuBegin = processortijd();
        size_t regels = 0;
        for (int i = 0; i < Keer; ++i)
            regels = NsSamenvatting::Bouw(db, id).size();
        std::printf("  samenvatting van %s: %zu regels in %.2f ms (processortijd %.2f ms)\n", wat, regels,
                    klok.ms() / Keer, (processortijd() - cpuBegin) * 1e3 / Keer);
    }
    {
        Stopwatch klok;
        TFrmKoppelen dlg(nullptr, &db);
        ClsPersoonNieuw verzoek;
        verzoek.actie = 1;
        dlg.Voorbereiden(verzoek);
        dlg.show();
        dlg.EdtNaam->setText(u"Mulder"_s);
        dlg.zoekInLijst();
        QApplication::processEvents();
        std::printf("  koppelvenster geopend en geplaatst in %.2f ms\n", klok.ms());
        dlg.hide();
    }
    std::printf("  piekgeheugen %ld MB\n", piekMiB());
    std::fflush(stdout);
}

// The display name alone, as every list row shows it: the cost per person of the list-row
// form (the person's read counted apart), and with "vingerafdruk" the fingerprint of the
// names of every person in all four forms (surname first or not, whole years or not).
void meetWeergavenamen(ClsDatabase& db, bool metVingerafdruk)
{
    const uint32_t n = db.personen.aantal();
    double lezen = 0;
    {
        const double cpuBegin = processortijd();
        uint64_t som = 0;
        for (uint32_t i = 0; i < n; ++i)
            som += db.personen[i].Id;
        lezen = processortijd() - cpuBegin;
        if (som == 0)
            std::printf("  (geen personen)\n");
    }
    const double cpuBegin = processortijd();
    size_t tekens = 0;
    for (uint32_t i = 0; i < n; ++i)
        tekens += size_t(db.persoonWeergavenaam(db.personen[i], false, false).size());
    const double cpu = processortijd() - cpuBegin - lezen;
    std::printf("  weergavenamen: %zu tekens, processortijd %.3f s zonder het lezen (%.3f s), %.2f us per persoon\n",
                tekens, cpu, lezen, cpu * 1e6 / n);
    if (!metVingerafdruk)
        return;
    uint64_t afdruk = 0xcbf29ce484222325ULL;
    for (uint32_t i = 0; i < n; ++i) {
        const ClsPersoonRecord p = db.personen[i];
        for (const bool achternaamEerst : {false, true})
            for (const bool heleJaren : {false, true}) {
                const QString naam = db.persoonWeergavenaam(p, achternaamEerst, heleJaren);
                for (const QChar c : naam) {
                    afdruk ^= c.unicode();
                    afdruk *= 0x100000001b3ULL;
                }
                afdruk ^= 0xffff;
                afdruk *= 0x100000001b3ULL;
            }
    }
    std::printf("  vingerafdruk van alle weergavenamen %016llx\n", static_cast<unsigned long long>(afdruk));
}

int draai(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // "vingerafdruk" adds untimed passes that print the fingerprint of all summaries;
    // "nogmaals" times all summaries a second time, with every name kept;
    // "privacy" switches the privacy filter on; a number runs that size alone (for a
    // profile of one size).
    bool metVingerafdruk = false;
    bool metPrivacy = false;
    bool nogmaals = false;
    std::vector<uint32_t> groottes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "vingerafdruk") == 0)
            metVingerafdruk = true;
        else if (std::strcmp(argv[i], "privacy") == 0)
            metPrivacy = true;
        else if (std::strcmp(argv[i], "nogmaals") == 0)
            nogmaals = true;
        else if (const long n = std::atol(argv[i]); n > 0)
            groottes.push_back(uint32_t(n));
    }
    if (groottes.empty())
        groottes = {100000u, 1000000u};
    QApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    if (metPrivacy) {
        // The privacy filter on: persons born within a hundred years are shown by name only.
        auto& privacy = Nsinstellingen::PreferencesPrivacy;
        privacy.Active = true;
        privacy.YearsAfterBirth = 100;
        privacy.YearsAfterDeath = 20;
        privacy.PublishName = true;
    }
    for (const uint32_t aantal : groottes) {
        QTemporaryDir map;
        const auto db = nieuweGeheugenstamboom(map.filePath(u"Samenvatting.kstf"_s));
        if (!db)
            return 1;
        Stopwatch klok;
        const uint32_t reus = bouwGroteFamilieboom(*db, aantal);
        db->sorteerPersonen();
        std::printf("  opbouwen in het geheugen %.2f s\n", klok.s());
        meet(*db, reus, metVingerafdruk, nogmaals);
        meetWeergavenamen(*db, metVingerafdruk);
        Nskestrum::OpenDatabase = nullptr;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Measured as the program runs: with its heap on large pages where the system has them.
    NsGeheugen::GroteBladzijdenBijStart(argv);
    return draaiMetFoutmelding(draai, argc, argv);
}
