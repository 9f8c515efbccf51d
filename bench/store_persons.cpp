// The person list with 1,000,000 persons: write the file, load it into the person table
// in the person order (surname, then first names, then id: the default sort keys), sort
// it again, look every person up by id and find rows by binary search; the time of each
// step and the peak memory of the process.

#include "Benchhulp.h"
#include "platform/ClsBestandsdiensten.h"
#include "store/ClsPersoonStore.h"
#include "store/ClsStamboomContext.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The count may be given as the first argument (a smaller run for a profiler).
uint32_t Aantal = 1'000'000;
constexpr uint32_t Achternamen = 40'000;
constexpr uint32_t Voornamen = 8'000;

// Names from fixed lists, looked up by id as the text tables do.
class Namen : public ClsStamboomContext {
public:
    Namen()
    {
        std::mt19937 r(7);
        const auto woord = [&r](int lengte) {
            QString w;
            for (int i = 0; i < lengte; ++i)
                w += QChar(u'a' + char16_t(r() % 26));
            w[0] = w[0].toUpper();
            return w;
        };
        for (uint32_t i = 0; i < Achternamen; ++i)
            m_achternamen.push_back(woord(4 + int(r() % 8)));
        for (uint32_t i = 0; i < Voornamen; ++i)
            m_voornamen.push_back(woord(3 + int(r() % 6)));
    }

    QString geefTekst(Teksttabel tabel, uint32_t id, bool) const override
    {
        const std::vector<QString>& lijst = tabel == Teksttabel::Achternaam ? m_achternamen : m_voornamen;
        return id >= 1 && id <= lijst.size() ? lijst[id - 1] : QString();
    }
    std::vector<ClsFeitRecord> feitenVanPersoon(uint32_t) const override { return {}; }
    bool heeftKoppelingen(uint32_t) const override { return false; }
    uint32_t aantalGeneratiesVoorgeslacht(uint32_t, uint32_t) const override { return 0; }
    uint32_t aantalGeneratiesNageslacht(uint32_t, uint32_t) const override { return 0; }
    uint32_t aantalGroepsleden(uint32_t) const override { return 0; }
    uint32_t aantalMateriaalKoppelingen(uint32_t) const override { return 0; }
    QString materiaalLokatie() const override { return {}; }

private:
    std::vector<QString> m_achternamen;
    std::vector<QString> m_voornamen;
};

void meld(const char* stap, const Stopwatch& klok, uint64_t controle = 0)
{
    std::printf("%-48s %9.1f ms   peak %8ld KiB   (%llu)\n", stap, klok.ms(), piekKiB(), static_cast<unsigned long long>(controle));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::atoi(argv[1]) > 0)
        Aantal = uint32_t(std::atoi(argv[1]));
    QTemporaryDir map;
    const QString naam = map.filePath(u"boom_sp.ksf"_s);
    const Namen namen;

    {
        // In id order, as a file from another program or of another sort order holds them.
        Stopwatch klok;
        std::vector<uint32_t> ids(Aantal);
        for (uint32_t i = 0; i < Aantal; ++i)
            ids[i] = i + 1;
        std::mt19937 r(42);
        QByteArray beeld(qsizetype(Aantal) * ClsPersoonRecord::Grootte, Qt::Uninitialized);
        ClsPersoonRecord p;
        for (uint32_t i = 0; i < Aantal; ++i) {
            p.Id = ids[i];
            p.AchternaamId = int32_t(1 + r() % Achternamen);
            p.VoornaamId = int32_t(1 + r() % Voornamen);
            p.naarBytes(reinterpret_cast<uint8_t*>(beeld.data()) + size_t(i) * ClsPersoonRecord::Grootte);
        }
        if (!Bestandsdiensten().schrijfVeilig(naam, beeld))
            return 1;
        meld("persons: write the file of 1,000,000", klok, uint64_t(beeld.size()));
    }

    const std::vector<int32_t> sleutels = {3, 105};
    const ClsPersoonVergelijk volgorde(&sleutels, 1, &namen);
    {
        ClsPersoonStore tabel(u"Persoon"_s, 38, 0);
        tabel.open(naam);
        {
            Stopwatch klok;
            if (!tabel.leesBestand(volgorde))
                return 1;
            meld("persons: load (file in id order) and sort", klok, tabel.aantal());
        }
        {
            Stopwatch klok;
            tabel.sorteer(volgorde);
            meld("persons: sort again (list already in order)", klok, tabel.aantal());
        }
        {
            // One person gets another surname: the list is out of order at one place.
            ClsPersoonRecord p = tabel.kopieerRecord(Aantal / 2);
            tabel.verwijderRecord(p, volgorde);
            p.AchternaamId = 1;
            tabel.voegRecordToe(p, volgorde);
            Stopwatch klok;
            tabel.sorteer(volgorde);
            meld("persons: place a changed person, then sort", klok, tabel.aantal());
        }
        {
            Stopwatch klok;
            uint64_t som = 0;
            for (uint32_t id = 1; id <= Aantal; ++id)
                som += uint64_t(tabel.kopieerRecord(id).VoornaamId);
            meld("persons: look up 1,000,000 by id", klok, som);
        }
        {
            Stopwatch klok;
            uint64_t som = 0;
            const uint32_t Rijen = std::min<uint32_t>(10'000, Aantal);
            for (uint32_t i = 0; i < Rijen; ++i)
                som += uint64_t(tabel.positie(tabel.kopieerRecord(1 + i * (Aantal / Rijen)), volgorde));
            meld("persons: find 10,000 rows by binary search", klok, som);
        }
        {
            Stopwatch klok;
            tabel.bewaar();
            meld("persons: save in list order", klok, tabel.grootte());
        }
    }
    {
        // The common open: the file was saved in the order it is loaded in.
        ClsPersoonStore tabel(u"Persoon"_s, 38, 0);
        tabel.open(naam);
        Stopwatch klok;
        if (!tabel.leesBestand(volgorde))
            return 1;
        meld("persons: reopen and load a file saved in order", klok, tabel.aantal());
    }
    return 0;
}
