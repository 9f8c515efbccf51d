// The upkeep of the shared text lists on a synthetic tree (persons with relations, facts of
// every kind, media and groups) with long tails: places used once, unused places and
// sort-as chains. For two sizes ten times apart: the users of the most used place, the
// merge of the two most used places (without and with the tree's save), the users of every
// place at once (the total overview) and the removal of every list's unused texts; wall and
// processor time per step, the cost per person, and the peak memory.

#include "Benchhulp.h"
#include "SynthetischeStamboom.h"
#include "media/NsTekstverwijzingen.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QTemporaryDir>

#include <algorithm>

#include <cstdio>
#include <ctime>

namespace {

class Klokken {
public:
    double wand() const { return m_wand.s(); }
    double cpu() const { return processortijd() - m_cpu; }

private:
    Stopwatch m_wand;
    double m_cpu = processortijd();
};

void meld(const char* stap, uint32_t aantal, const Klokken& k, uint64_t controle)
{
    std::printf("%-40s %8.3f s wall %8.3f s cpu  %8.3f us/person  peak %6ld MiB  (%llu)\n", stap, k.wand(), k.cpu(),
                k.wand() * 1e6 / aantal, piekMiB(), static_cast<unsigned long long>(controle));
}

// A SHA-256 of rows in their order (person, field, text): equal output, equal print.
void voegRijenToe(QCryptographicHash& hash, const std::vector<NsTekstverwijzingen::Gebruiker>& rijen)
{
    for (const NsTekstverwijzingen::Gebruiker& r : rijen) {
        const int32_t getallen[] = {r.PersoonId, r.Veld, int32_t(r.Tekst.size())};
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(getallen), sizeof getallen));
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(r.Tekst.constData()), r.Tekst.size() * 2));
    }
}

QByteArray vingerafdruk(const std::vector<NsTekstverwijzingen::Gebruiker>& rijen)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    voegRijenToe(hash, rijen);
    return hash.result().toHex().left(16);
}

// Every text's rows, the texts by rising id.
QByteArray vingerafdruk(const std::unordered_map<uint32_t, std::vector<NsTekstverwijzingen::Gebruiker>>& perTekst)
{
    std::vector<uint32_t> ids;
    ids.reserve(perTekst.size());
    for (const auto& [id, rijen] : perTekst)
        ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const uint32_t id : ids) {
        const uint32_t kop[] = {id, uint32_t(perTekst.at(id).size())};
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(kop), sizeof kop));
        voegRijenToe(hash, perTekst.at(id));
    }
    return hash.result().toHex().left(16);
}

// Places used once, unused places and sort-as chains among them.
void staarten(ClsDatabase& db, uint32_t aantal)
{
    uint32_t vorige = 0;
    for (uint32_t i = 0; i < aantal / 10; ++i) {
        const uint32_t id = db.plaatsen.tekstId(u"Gehucht "_s + QString::number(i), true);
        if (i % 3 == 1 && vorige != 0)
            db.plaatsen.ZetDoorverwijzing(id, vorige, true);
        vorige = id;
        if (i % 2 == 0) {
            const uint32_t persoon = 1 + uint32_t(meng(i) % aantal);
            db.personen.wijzigInGeheugen(persoon, [id](ClsPersoonRecord& p) { p.PlaatsIdLijkbezorging = int32_t(id); });
        }
    }
    for (uint32_t i = 0; i < aantal / 20; ++i)
        db.achternamen.tekstId(u"Ongebruikt "_s + QString::number(i), true);
}

int draai(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    for (const uint32_t aantal : {100'000u, 1'000'000u}) {
        QTemporaryDir map;
        auto db = nieuweGeheugenstamboom(map.filePath(u"Tekstlijsten.kstf"_s));
        if (!db) {
            std::printf("fout: de stamboom kon niet gemaakt worden\n");
            return 1;
        }
        {
            Klokken k;
            bouw(*db, aantal);
            staarten(*db, aantal);
            // An opened tree's person list is in its order.
            db->sorteerPersonen();
            meld("tree built", aantal, k, db->personen.aantal());
        }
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
            Klokken k;
            const auto rijen = NsTekstverwijzingen::ZoekGebruikers(*db, 39, eerste);
            meld("users of the most used place", aantal, k, rijen.size());
            std::printf("  fingerprint of its rows: %s\n", vingerafdruk(rijen).constData());
        }
        {
            // The merge (with the saves of the tables it changed as it leaves bulk mode), then
            // the save of the tree, apart and together.
            Klokken k;
            QString fout;
            const bool gelukt = NsTekstverwijzingen::TekstSamenvoegen(*db, 39, tweede, eerste, fout);
            meld("merge of the two (without the tree save)", aantal, k, uint64_t(gelukt));
            Klokken opslaan;
            const bool bewaard = db->bewaarAlleTabellen();
            meld("tree saved after the merge", aantal, opslaan, uint64_t(bewaard));
            meld("merge of the two, saved", aantal, k, uint64_t(gelukt && bewaard));
        }
        {
            Klokken k;
            const auto alle = NsTekstverwijzingen::GebruikersPerTekst(*db, 39);
            size_t rijen = 0;
            for (const auto& [id, r] : alle)
                rijen += r.size();
            meld("users of every place (total overview)", aantal, k, rijen);
            std::printf("  fingerprint of every place's rows: %s (%zu places)\n", vingerafdruk(alle).constData(),
                        alle.size());
        }
        {
            Klokken k;
            uint64_t weg = 0;
            for (const uint32_t n : NsTekstverwijzingen::OverbodigeTekstenVerwijderen(
                     *db, {9, 49, 50, 3, 48, 45, 39, 23, 21, 32, 40, 46, 33, 4, 14, 44, 35, 41, 47, 5, 31, 8, 34, 17}))
                weg += n;
            meld("unused texts of every list removed", aantal, k, weg);
        }
        Nskestrum::OpenDatabase = nullptr;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return draaiMetFoutmelding(draai, argc, argv);
}
