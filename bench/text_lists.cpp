// The upkeep of the shared text lists on a synthetic tree (persons with relations, facts of
// every kind, media and groups) with long tails: places used once, unused places and
// sort-as chains. For two sizes ten times apart: the users of the most used place, the
// merge of the two most used places on the tree opened from its tree file (the merge with
// the saves of its tables, then the user's save of the tree file, with the bytes each
// wrote; the tree opened again after it must hold every place's rows), the users of every
// place at once (the total overview) and the removal of every list's unused texts; wall and
// processor time per step, the cost per person, and the peak memory. The users of a text
// are fingerprinted (every row's person, field and text, in order), for the most used place
// and for a sample of texts of several lists, cold (nothing prepared) and prepared (the index
// the maintenance window makes when it shows a list). Sizes on the command line (default
// 100000 and 1000000); "--schrijf N pad" writes the tree of N persons as a tree file;
// "--alleen-zoeken" stops each size after the cold users of the most used place; "--herhaal N"
// searches them cold N times more in the same process and prints the median and spread (a
// change of a few per cent shows there, not between runs on a busy machine). Last, the
// merged place cold with the tree in memory mode and in direct mode (as the program holds
// an open tree).

#include "Benchhulp.h"
#include "SynthetischeStamboom.h"
#include "media/NsTekstverwijzingen.h"
#include "platform/NsGeheugen.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

void meld(const char* stap, uint32_t aantal, const Klokken& k, uint64_t controle)
{
    std::printf("%-40s %8.3f s wall %8.3f s cpu  %8.3f us/person  peak %6ld MiB  (%llu)\n", stap, k.wand(), k.cpu(),
                k.wand() * 1e6 / aantal, piekMiB(), static_cast<unsigned long long>(controle));
}

// The bytes this process wrote since it was made: handed to write (wchar) and sent towards
// the disk (write_bytes).
class Geschreven {
public:
    QByteArray tekst() const
    {
        const auto [wchar, schijf] = nu();
        return "written " + QByteArray::number(double(wchar - m_wchar) / 1e6, 'f', 1) + " MB, to disk "
            + QByteArray::number(double(schijf - m_schijf) / 1e6, 'f', 1) + " MB";
    }

private:
    static std::pair<uint64_t, uint64_t> nu()
    {
        QFile io(u"/proc/self/io"_s);
        uint64_t wchar = 0, schijf = 0;
        if (io.open(QIODevice::ReadOnly)) {
            for (const QByteArray& regel : io.readAll().split('\n')) {
                if (regel.startsWith("wchar: "))
                    wchar = regel.mid(7).toULongLong();
                else if (regel.startsWith("write_bytes: "))
                    schijf = regel.mid(13).toULongLong();
            }
        }
        return {wchar, schijf};
    }
    uint64_t m_wchar = nu().first;
    uint64_t m_schijf = nu().second;
};

// The tree file pad opened as the program opens a tree; null when it cannot be.
std::unique_ptr<ClsDatabase> openStamboom(const QString& pad, Tabelmodus modus = Directmodus)
{
    auto db = std::make_unique<ClsDatabase>(pad, modus);
    if (!db->openStamboom(false))
        return nullptr;
    Nskestrum::OpenDatabase = db.get();
    return db;
}

// The rows of users, each row's person, field and text in order.
class Vingerafdruk {
public:
    void voegToe(const std::vector<NsTekstverwijzingen::Gebruiker>& rijen)
    {
        for (const NsTekstverwijzingen::Gebruiker& g : rijen) {
            const int32_t getallen[] = {g.PersoonId, g.Veld, int32_t(g.Tekst.size())};
            m_hash.addData(QByteArrayView(reinterpret_cast<const char*>(getallen), sizeof(getallen)));
            m_hash.addData(QByteArrayView(reinterpret_cast<const char*>(g.Tekst.utf16()), g.Tekst.size() * 2));
        }
    }
    // Every text's rows, the texts by rising id, each after its id and row count.
    void voegToe(const std::unordered_map<uint32_t, std::vector<NsTekstverwijzingen::Gebruiker>>& perTekst)
    {
        std::vector<uint32_t> ids;
        ids.reserve(perTekst.size());
        for (const auto& [id, rijen] : perTekst)
            ids.push_back(id);
        std::sort(ids.begin(), ids.end());
        for (const uint32_t id : ids) {
            const uint32_t kop[] = {id, uint32_t(perTekst.at(id).size())};
            m_hash.addData(QByteArrayView(reinterpret_cast<const char*>(kop), sizeof kop));
            voegToe(perTekst.at(id));
        }
    }
    QByteArray tekst() const { return m_hash.result().toHex().left(16); }

private:
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

// A sample of texts of several lists: four ids spread over each list's ids (an unused or
// deleted id included where it falls).
const std::vector<int32_t>& Steekproeflijsten()
{
    static const std::vector<int32_t> lijsten = {39, 3, 49, 5, 31, 4, 41, 35, 47, 48, 34, 17};
    return lijsten;
}

template <class Zoek>
QByteArray steekproef(ClsDatabase& db, int32_t lijst, Zoek&& zoek)
{
    Vingerafdruk v;
    const ClsBestandMetTekstrecords* tabel = NsTekstverwijzingen::Tabel(db, lijst);
    const uint32_t grens = tabel != nullptr ? tabel->volgendId() : 1;
    for (uint32_t i = 0; i < 4; ++i)
        v.voegToe(zoek(1 + uint32_t(uint64_t(grens - 1) * i / 4)));
    return v.tekst();
}

int draai(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    // "--schrijf N pad": the tree of N persons written as a tree file, to try the window on.
    if (argc == 4 && QByteArrayView(argv[1]) == "--schrijf") {
        const uint32_t aantal = uint32_t(std::strtoul(argv[2], nullptr, 10));
        auto db = tekstlijstenboom(QString::fromLocal8Bit(argv[3]), aantal);
        if (!db)
            return 1;
        const bool geschreven = db->zetBulkModus(Directmodus, true) && db->bewaarStamboom();
        db->sluitStamboom();
        Nskestrum::OpenDatabase = nullptr;
        return geschreven ? 0 : 1;
    }
    // The switch is taken out before the sizes are read.
    std::vector<char*> argumenten(argv, argv + argc);
    const auto zoeken = std::find_if(argumenten.begin() + 1, argumenten.end(),
                                     [](const char* a) { return QByteArrayView(a) == "--alleen-zoeken"; });
    const bool alleenZoeken = zoeken != argumenten.end();
    if (alleenZoeken)
        argumenten.erase(zoeken);
    int herhaal = 0;
    if (const auto h = std::find_if(argumenten.begin() + 1, argumenten.end(),
                                    [](const char* a) { return QByteArrayView(a) == "--herhaal"; });
        h != argumenten.end() && h + 1 != argumenten.end()) {
        herhaal = std::max(0, std::atoi(*(h + 1)));
        argumenten.erase(h, h + 2);
    }
    for (const uint32_t aantal : groottesUitArgumenten(int(argumenten.size()), argumenten.data())) {
        QTemporaryDir map;
        const Klokken bouwtijd;
        auto db = tekstlijstenboom(map.filePath(u"Tekstlijsten.kstf"_s), aantal);
        if (!db) {
            std::printf("fout: de stamboom kon niet gemaakt worden\n");
            return 1;
        }
        meld("tree built", aantal, bouwtijd, db->personen.aantal());
        {
            // A user's tree is on disk before its texts are merged.
            Klokken k;
            const bool bewaard = db->bewaarAlleTabellen();
            meld("tree written whole", aantal, k, uint64_t(bewaard));
        }
        // The two most used places.
        const auto perPlaats = NsTekstverwijzingen::GebruikersPerTekst(*db, 39);
        uint32_t eerste = 0, tweede = 0;
        size_t n1 = 0, n2 = 0;
        for (const auto& [id, rijen] : perPlaats) {
            if (rijen.size() > n1) {
                tweede = eerste;
                n2 = n1;
                eerste = id;
                n1 = rijen.size();
            } else if (rijen.size() > n2) {
                tweede = id;
                n2 = rijen.size();
            }
        }
        std::printf("persons %u: most used places %zu and %zu uses\n", aantal, n1, n2);
        {
            // Cold: nothing prepared, the search goes over the records.
            NsTekstverwijzingen::Gebruikersindex index;
            Klokken k;
            const auto rijen = NsTekstverwijzingen::ZoekGebruikers(*db, 39, eerste, index);
            meld("users of the most used place, cold", aantal, k, rijen.size());
            Vingerafdruk v;
            v.voegToe(rijen);
            std::printf("fingerprint of its users: %s\n", v.tekst().constData());
        }
        if (herhaal > 0) {
            std::vector<double> wand, cpu;
            for (int i = 0; i < herhaal; ++i) {
                NsTekstverwijzingen::Gebruikersindex index;
                Klokken k;
                // Timed as the first: until the rows are there, not their freeing after.
                const auto rijen = NsTekstverwijzingen::ZoekGebruikers(*db, 39, eerste, index);
                wand.push_back(k.wand());
                cpu.push_back(k.cpu());
            }
            const auto midden = [](std::vector<double> v) {
                std::sort(v.begin(), v.end());
                return v[v.size() / 2];
            };
            std::printf("users of the most used place, cold, %d times more: median %.3f s wall (%.3f-%.3f), median %.3f s cpu\n",
                        herhaal, midden(wand), *std::min_element(wand.begin(), wand.end()),
                        *std::max_element(wand.begin(), wand.end()), midden(cpu));
        }
        if (alleenZoeken) {
            Nskestrum::OpenDatabase = nullptr;
            continue;
        }
        {
            // What the maintenance window starts when it shows the list, then the search.
            NsTekstverwijzingen::Gebruikersindex index;
            Klokken voorbereiding;
            index.bereidVoor(*db, 39);
            index.wacht();
            meld("preparation of the places (helper)", aantal, voorbereiding, uint64_t(index.klaarVoor(*db, 39)));
            Klokken k;
            const auto rijen = NsTekstverwijzingen::ZoekGebruikers(*db, 39, eerste, index);
            meld("users of the most used place, prepared", aantal, k, rijen.size());
            Vingerafdruk v;
            v.voegToe(rijen);
            std::printf("fingerprint of its users, prepared: %s\n", v.tekst().constData());
        }
        {
            Klokken k;
            for (const int32_t lijst : Steekproeflijsten())
                std::printf("fingerprint of the sample of list %d: %s\n", lijst,
                            steekproef(*db, lijst, [&](uint32_t id) { return NsTekstverwijzingen::ZoekGebruikers(*db, lijst, id); })
                                .constData());
            meld("users of the sample texts, cold", aantal, k, 0);
        }
        {
            Klokken k;
            NsTekstverwijzingen::Gebruikersindex index;
            uint64_t klaar = 0;
            for (const int32_t lijst : Steekproeflijsten()) {
                index.bereidVoor(*db, lijst);
                index.wacht();
                klaar += uint64_t(index.klaarVoor(*db, lijst));
                std::printf("fingerprint of the sample of list %d, prepared: %s\n", lijst,
                            steekproef(*db, lijst, [&](uint32_t id) { return NsTekstverwijzingen::ZoekGebruikers(*db, lijst, id, index); })
                                .constData());
            }
            meld("users of the sample texts, prepared", aantal, k, klaar);
        }
        // A user's tree is a tree file, opened as the program opens it (tables on disk).
        const QString pad = map.filePath(u"Tekstlijsten.kstf"_s);
        {
            Klokken k;
            const Geschreven voor;
            const bool bewaard = db->zetBulkModus(Directmodus, true) && db->bewaarStamboom();
            db->sluitStamboom();
            db.reset();
            Nskestrum::OpenDatabase = nullptr;
            meld("tree written as a tree file, closed", aantal, k, uint64_t(bewaard));
            std::printf("  tree file %.1f MB, %s\n", double(QFileInfo(pad).size()) / 1e6, voor.tekst().constData());
        }
        db = openStamboom(pad);
        if (!db) {
            std::printf("fout: de stamboom kon niet geopend worden\n");
            return 1;
        }
        {
            // The merge (with the saves of the tables it changed as it leaves bulk mode), then
            // the user's save of the tree (Ctrl+S), apart and together.
            Klokken k;
            const Geschreven samenvoegen;
            QString fout;
            const bool gelukt = NsTekstverwijzingen::TekstSamenvoegen(*db, 39, tweede, eerste, fout);
            meld("merge of the two (without the tree save)", aantal, k, uint64_t(gelukt));
            std::printf("  %s\n", samenvoegen.tekst().constData());
            Klokken opslaan;
            const Geschreven bewaren;
            const bool bewaard = db->bewaarStamboom();
            meld("user's save after the merge", aantal, opslaan, uint64_t(bewaard));
            std::printf("  %s\n", bewaren.tekst().constData());
            meld("merge of the two, saved", aantal, k, uint64_t(gelukt && bewaard));
            std::printf("  %s, tree file %.1f MB\n", samenvoegen.tekst().constData(), double(QFileInfo(pad).size()) / 1e6);
        }
        {
            // What the save left is the merged tree: every place's rows equal after an open (in
            // memory, as the steps below were measured).
            const QByteArray voor = [&] {
                Vingerafdruk v;
                v.voegToe(NsTekstverwijzingen::GebruikersPerTekst(*db, 39));
                return v.tekst();
            }();
            db->sluitStamboom();
            db.reset();
            Nskestrum::OpenDatabase = nullptr;
            db = openStamboom(pad, Geheugenmodus);
            if (!db) {
                std::printf("fout: de stamboom kon niet opnieuw geopend worden\n");
                return 1;
            }
            Vingerafdruk na;
            const auto alle = NsTekstverwijzingen::GebruikersPerTekst(*db, 39);
            na.voegToe(alle);
            std::printf("saved tree opened again: every place's rows %s, merged place %s\n",
                        voor == na.tekst() ? "equal" : "DIFFERENT", alle.contains(tweede) ? "STILL USED" : "gone");
        }
        {
            Klokken k;
            const auto alle = NsTekstverwijzingen::GebruikersPerTekst(*db, 39);
            size_t rijen = 0;
            for (const auto& [id, r] : alle)
                rijen += r.size();
            meld("users of every place (total overview)", aantal, k, rijen);
            Vingerafdruk v;
            v.voegToe(alle);
            std::printf("  fingerprint of every place's rows: %s (%zu places)\n", v.tekst().constData(), alle.size());
        }
        {
            Klokken k;
            uint64_t weg = 0;
            for (const uint32_t n : NsTekstverwijzingen::OverbodigeTekstenVerwijderen(
                     *db, {9, 49, 50, 3, 48, 45, 39, 23, 21, 32, 40, 46, 33, 4, 14, 44, 35, 41, 47, 5, 31, 8, 34, 17}))
                weg += n;
            meld("unused texts of every list removed", aantal, k, weg);
        }
        {
            // The program holds an open tree in direct mode, where the relations (read for
            // every partner in a name) come from the file; the merged place, cold, in both.
            for (const bool direct : {false, true}) {
                if (direct && !db->zetBulkModus(Directmodus, true)) {
                    std::printf("fout: geen directe modus\n");
                    return 1;
                }
                NsTekstverwijzingen::Gebruikersindex index;
                Klokken k;
                const auto rijen = NsTekstverwijzingen::ZoekGebruikers(*db, 39, eerste, index);
                meld(direct ? "users of the merged place, cold, direct" : "users of the merged place, cold, memory", aantal, k,
                     rijen.size());
            }
        }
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
