// The online matching in bulk: the match requests of a generated tree (names with prefixes,
// events, facts, relations of every form, parents, partners, children and siblings) and the
// parsing of generated answers of every kind, at two sizes ten times apart, with the cost
// per item, processor time and peak memory.

#include "Benchhulp.h"
#include "SynthetischeStamboom.h"
#include "online/ClsMyHeritageMatchApi.h"
#include "online/ClsThreadVelta.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// The kind of answer follows from i alone, so a run parses the same mix at every repeat. Of ten
// successive numbers one gives a 429 with a waiting time, one a 404 and eight a full answer: 20
// gives the 429, 21 the 404 and 23 a full answer with count 23 % 9 = 5.
QByteArray antwoord(uint32_t i)
{
    switch (i % 10) {
    case 0: return QByteArrayLiteral(R"({"error": 429, "retry_after": 30, "error_description": "slow down"})");
    case 1: return QByteArrayLiteral(R"({"error": 404})");
    default: break;
    }
    // Zeros on the left bring the hexadecimal number to 32 digits, so ids have one width however
    // small the mixed number is.
    const QByteArray id = QByteArray::number(meng(i), 16).rightJustified(32, '0');
    // In a raw string the backslashes of the link stay as typed, so the parser meets JSON's
    // escaped slashes and has to undo them. The three factor lists hold 3, 1 and 1 entries.
    return R"({"request_id": ")" + id + R"(", "link": "https:\/\/www.example.test\/matches\/)" + id + R"(",
        "match_confidence": 50, "count": )" + QByteArray::number(i % 9) + R"(,
        "record_matches": {"pending": 3, "confirmed": 1, "rejected": 0},
        "smart_matches": {"pending": 2, "confirmed": 0, "rejected": 1},
        "all": {"pending": 5, "confirmed": 1, "rejected": 1},
        "aggregate_value_add": {"record_matches": {"score": 80, "factors": [{"name": "Mother", "modifier": "adds"},
            {"name": "occupation", "modifier": "improves"}, {"name": "birthdate", "modifier": "adds"}]},
            "smart_matches": {"score": 60, "factors": [{"name": "spouse", "modifier": "adds"}]},
            "all": {"score": 95, "factors": [{"name": "father", "modifier": "adds"}]}},
        "external_matches": [{"individual_id": "X-)" + QByteArray::number(i) + R"("}]})";
}

int meet(uint32_t aantal)
{
    // Declared before the tree, so the folder is removed only after the tree has been destroyed.
    QTemporaryDir map;
    auto db = nieuweGeheugenstamboom(map.filePath(u"Online.kstf"_s));
    if (!db)
        return 1;
    const Stopwatch opbouw;
    bouw(*db, aantal);
    std::printf("N = %u: built in %.1f s, peak %ld MB\n", aantal, opbouw.s(), piekMiB());

    // A named object, so the mode holds until the end of the function, for the requests and the
    // answers alike.
    const ClsTijdelijkePrivacymodus volledig(PrivacyModusPerThread::GeenControle);
    size_t bytes = 0;
    {
        const double cpu = processortijd();
        const Stopwatch klok;
        // Summing the sizes gives the mean per request and makes use of each text built.
        for (uint32_t id = 1; id <= aantal; ++id)
            bytes += size_t(ClsMyHeritageMatchApi::BuildRequest(*db, db->leesPersoon(id)).toUtf8().size());
        const double s = klok.s();
        std::printf("  match requests: %.2f s wall (%.2f us/person, %.0f per s), %.2f s processor, %.0f bytes/request, "
                    "peak %ld MB\n",
                    s, 1e6 * s / aantal, aantal / s, processortijd() - cpu, double(bytes) / aantal, piekMiB());
    }
    {
        // One answer for every ten persons: 1,000,000 persons give 100,000 answers.
        const uint32_t n = aantal / 10;
        // The answers are made before the clock starts, so only parsing is timed.
        std::vector<QByteArray> antwoorden;
        antwoorden.reserve(n);
        for (uint32_t i = 0; i < n; ++i)
            antwoorden.push_back(antwoord(i));
        // One record serves all the parses, so it carries over from one answer to the next.
        ClsMyHeritageRateLimitingRecord rate;
        size_t adds = 0;
        const double cpu = processortijd();
        const Stopwatch klok;
        // An answer that yields no result adds nothing to the count, but its time is included.
        for (const QByteArray& a : antwoorden)
            if (auto r = ClsThreadVelta::ParseMatchResponse(a, &rate))
                adds += r->ValueAdds.size();
        const double s = klok.s();
        std::printf("  answers: %u parsed in %.3f s wall (%.2f us/answer, %.0f per s), %.3f s processor, %zu value adds, "
                    "peak %ld MB\n",
                    n, s, 1e6 * s / n, n / s, processortijd() - cpu, adds, piekMiB());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    Nsinstellingen::PreferencesOnlineServices.PrivacyFilter = false;
    // A size on the command line replaces both standard sizes.
    if (argc > 1)
        return meet(uint32_t(std::strtoul(argv[1], nullptr, 10)));
    // A size that fails ends the run with its code, and the larger one is not tried.
    for (const uint32_t n : {100'000u, 1'000'000u})
        if (const int fout = meet(n))
            return fout;
    return 0;
}
