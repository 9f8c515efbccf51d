// A tree of 45 component files, about 200 MB in all, packed into its container and
// unpacked again: the time of each step and the peak memory of the process, which should
// stay near the copy block whatever the size of the files.

#include "Benchhulp.h"
#include "database/ClsStamboomcontainer.h"
#include "database/ClsStamboomgegevens.h"
#include "database/Stamboombestanden.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One MiB, the unit of every write in maakBestanden. It is a qint64 so that std::min can compare
// it with the bytes left, and so that sizes such as 60 * Blok are computed in 64 bits.
constexpr qint64 Blok = 1 << 20;

// The rate is in decimal megabytes: 200,000,000 bytes in 400 ms give 200 / 0.4 = 500 MB/s. A time
// of zero prints a rate of 0 instead of dividing by it.
void meld(const char* stap, double ms, qint64 bytes)
{
    const double mbPerS = ms > 0 ? bytes / 1e6 / (ms / 1000) : 0;
    std::printf("  %-34s %9.1f ms  %8.1f MB/s   piek %ld KiB\n", stap, ms, mbPerS, piekKiB());
}

// Stands in for an open tree, so that the container can be timed without a database. Sizes are
// looked up on disk at each call: the source tree reports the files just made, while the target
// tree reports 0 as long as its folder is empty.
class Stamboom : public ClsStamboomgegevens {
public:
    Stamboom(QString map, QString naam) : m_map(std::move(map)), m_naam(std::move(naam)) {}
    QString stamboompad() const override { return {}; }
    uint64_t tabelgrootte(const QString& achtervoegsel) const override
    {
        return grootte(achtervoegsel + u".ksf"_s);
    }
    uint64_t totaleGrootte() const override
    {
        uint64_t som = grootte(u".ini"_s);
        for (const char16_t* a : Componentachtervoegsels)
            som += tabelgrootte(QString::fromUtf16(a));
        return som;
    }
    uint32_t aantalPersonen() const override { return 250'000; }
    Stamboomrecord& stamboomrecord() override { return m_record; }
    void wisGewijzigd() override {}

private:
    uint64_t grootte(const QString& einde) const
    {
        return static_cast<uint64_t>(QFileInfo(m_map + u'/' + m_naam + einde).size());
    }
    QString m_map;
    QString m_naam;
    Stamboomrecord m_record;
};

// The files of a large tree: a few big tables (persons, facts, links, notes), the rest
// small; written block by block so that making them costs no memory.
qint64 maakBestanden(const QString& map, const QString& naam)
{
    std::vector<QString> namen{naam + u".ini"_s};
    for (const char16_t* a : Componentachtervoegsels)
        namen.push_back(naam + QString::fromUtf16(a) + u".ksf"_s);
    // May start uninitialized because the loop below fills every byte. The fixed seed gives the
    // same content on each run, and taking the top byte of x avoids the short cycles in the low
    // bits of such a generator.
    QByteArray blok(Blok, Qt::Uninitialized);
    uint32_t x = 12345;
    for (char& c : blok) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    qint64 totaal = 0;
    for (size_t i = 0; i < namen.size(); ++i) {
        const QString& n = namen[i];
        // The small files grow with their place in the list: index 0 gets 20,000 bytes, index 10
        // gets 99,190. All stay under one block.
        qint64 grootte = 20'000 + qint64(i) * 7'919;
        // The odd remainders make the last block a partial one: this table takes 60 full writes
        // and one of 123 bytes. The _nt table below ends exactly on a block boundary instead.
        if (n.endsWith(u"_sp.ksf"_s))
            grootte = 60 * Blok + 123;
        else if (n.endsWith(u"_sf.ksf"_s))
            grootte = 45 * Blok + 77;
        else if (n.endsWith(u"_kp.ksf"_s))
            grootte = 35 * Blok + 5;
        else if (n.endsWith(u"_nt.ksf"_s))
            grootte = 25 * Blok;
        else if (n.endsWith(u"_aa.ksf"_s) || n.endsWith(u"_pl.ksf"_s) || n.endsWith(u"_sh.ksf"_s))
            grootte = 10 * Blok + 999;
        QFile bestand(map + u'/' + n);
        if (!bestand.open(QIODevice::WriteOnly))
            return -1;
        for (qint64 over = grootte; over > 0; over -= Blok)
            bestand.write(blok.constData(), std::min(over, Blok));
        totaal += grootte;
    }
    return totaal;
}

// One digest over the contents of all component files in the order of the list. Names and lengths
// are not hashed, so two folders compare equal only if the list gives both the same order.
QByteArray kenmerk(const QString& map, const QString& naam)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const StamboomBestandRecord& r : StamboomBestandenLijst(nullptr, map, naam)) {
        QFile bestand(r.Naam);
        if (!bestand.open(QIODevice::ReadOnly))
            return {};
        hash.addData(&bestand);
    }
    return hash.result();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString naam = u"Jansen"_s;
    const QString werk = tmp.filePath(u"_0xB7E4C350_Jansen"_s);
    const QString uit = tmp.filePath(u"uit"_s);
    const QString boom = tmp.filePath(u"Jansen.kstf"_s);
    QDir().mkpath(werk);
    QDir().mkpath(uit);

    std::printf("Tree container: 45 component files\n");
    Stopwatch m;
    const qint64 totaal = maakBestanden(werk, naam);
    if (totaal < 0) {
        std::printf("cannot write the component files\n");
        return 1;
    }
    std::printf("  %-34s %9.1f ms  %.1f MB in the files\n", "make the files (not the container)", m.ms(), totaal / 1e6);

    Stamboom bron(werk, naam);
    Stopwatch p;
    // The container is a temporary that is destroyed at the end of this condition, so whatever its
    // destructor does falls within the measured time too.
    if (!ClsStamboomcontainer(&bron, true, werk, naam, boom).Pack()) {
        std::printf("packing failed\n");
        return 1;
    }
    meld("pack (with fsync and rename)", p.ms(), QFileInfo(boom).size());

    Stamboom doel(uit, naam);
    Stopwatch u;
    if (!ClsStamboomcontainer(&doel, false, boom, naam, uit + u'/').Unpack()) {
        std::printf("unpacking failed\n");
        return 1;
    }
    // Uses the size of the container file again, as for packing, so that the two rates can be
    // compared directly.
    meld("unpack", u.ms(), QFileInfo(boom).size());

    const bool gelijk = kenmerk(werk, naam) == kenmerk(uit, naam);
    std::printf("  unpacked files equal the packed ones: %s\n", gelijk ? "yes" : "NO");
    return gelijk ? 0 : 1;
}
