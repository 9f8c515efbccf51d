// A text table with 1,000,000 texts: create, save, reopen, read by id and by value, list
// alphabetically, and the notes tree file; the time of each step and the peak memory of
// the process.

#include "Benchhulp.h"
#include "store/ClsBestandMetAantekeningNoderecords.h"
#include "store/ClsBestandMetTekstrecords.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr uint32_t Aantal = 1'000'000;

// The cast matches %llu, because uint64_t is not unsigned long long on every platform.
void meld(const char* stap, const Stopwatch& klok, uint64_t controle = 0)
{
    std::printf("%-48s %9.1f ms   peak %8ld KiB   (%llu)\n", stap, klok.ms(), piekKiB(), static_cast<unsigned long long>(controle));
}

// Distinct name-like texts in a scattered order: five syllables of three letters chosen by
// the bits of a permuted number, the first letter a capital; one in ten with an accent,
// one in twenty with a house number.
QString tekst(uint32_t i)
{
    // Sixteen entries, so four bits pick one. All entries differ and have three letters, so
    // different picks give different texts.
    static const char16_t* const lettergrepen[16] = {u"bar", u"ver", u"hof", u"man", u"dek", u"jan", u"sen", u"bos",
                                                     u"wik", u"lom", u"mar", u"ker", u"sta", u"ten", u"vel", u"dor"};
    // An odd multiplier permutes the low 20 bits, and Aantal is below 2^20 = 1,048,576, so no two
    // values of i share a j. For i = 1, j is 0x779B1; its hex digits from the low end, 1, B, 9, 7
    // and 7, give "Verkerlombosbos". An even multiplier or a larger Aantal would bring duplicates.
    const uint32_t j = (i * 0x9E3779B1u) & 0xFFFFFu;
    QString s;
    for (int k = 0; k < 5; ++k)
        s += QStringView(lettergrepen[(j >> (4 * k)) & 15]);
    // Changes every e in the text, and nothing when the chosen syllables have none: j = 0 gives
    // "Barbarbarbarbar".
    if (j % 10 == 0)
        s.replace(u'e', u'é');
    // Never meets the accent case, since j % 20 == 1 means j % 10 == 1. The number is one of 1,
    // 21, 41 up to 281.
    if (j % 20 == 1)
        s += u' ' + QString::number(j % 300);
    s[0] = s[0].toUpper();
    return s;
}

void teksttabel(const QString& naam)
{
    {
        // Once per process and mode; the first sort would otherwise pay for it.
        Stopwatch klok;
        // The answer is printed as the check value, 1 for true and 0 for false.
        const bool snel = ClsTekstvolgorde(true).snelleWeg();
        meld("text order: weights made and checked", klok, snel);
    }
    // Made before any table's clock starts, so the cost of building the strings stays out of the
    // timings. The vector lives through all steps and therefore counts in every peak that follows.
    std::vector<QString> teksten;
    teksten.reserve(Aantal);
    for (uint32_t i = 0; i < Aantal; ++i)
        teksten.push_back(tekst(i));
    {
        ClsBestandMetTekstrecords tabel(u"Plaats"_s, 7, 0, 0);
        tabel.open(naam);
        Stopwatch klok;
        for (const QString& s : teksten)
            tabel.schrijfTekstrecord(s, true);
        meld("text table: add 1,000,000 (memory mode)", klok, tabel.aantal());
        Stopwatch bewaren;
        tabel.bewaar();
        meld("text table: save", bewaren, tabel.grootte());
    }
    // Both passes open the same file: first in memory mode, then in direct mode.
    for (const int32_t modus : {0, 1}) {
        Stopwatch klok;
        ClsBestandMetTekstrecords tabel(u"Plaats"_s, 7, 0, modus);
        tabel.open(naam);
        meld(modus == 0 ? "text table: reopen (memory mode)" : "text table: reopen (direct mode)", klok, tabel.aantal());

        Stopwatch opId;
        uint64_t som = 0;
        // Text ids start at 1. The sum counts UTF-16 units, so both modes should print the same
        // number.
        for (uint32_t id = 1; id <= Aantal; ++id)
            som += uint64_t(tabel.geefTekst(id).size());
        meld("text table: read 1,000,000 by id", opId, som);

        Stopwatch opWaarde;
        som = 0;
        // Searches in the order of adding, which is scattered alphabetically. If the texts hold
        // the ids 1 to 1,000,000, the sum is 500,000,500,000.
        for (const QString& s : teksten)
            som += tabel.vindTekst(s);
        meld("text table: find 1,000,000 by value", opWaarde, som);

        // Direct mode ends here with the continue; the alphabetical steps below are measured in
        // memory mode only.
        if (modus == 1) {
            Stopwatch toevoegen;
            for (uint32_t i = 0; i < 1000; ++i)
                tabel.schrijfTekstrecord(u"Nieuw "_s + QString::number(i), true);
            meld("text table: add 1,000 (direct mode, each flushed)", toevoegen, tabel.aantal());
            continue;
        }
        Stopwatch sorteren;
        uint32_t id = 0;
        // Asked once before the full listing, so that what the first request costs beyond later
        // ones gets a line of its own. The call also fills id, which is printed as the check.
        tabel.tekstOpPositie(0, id, false);
        meld("text table: first text in alphabetical order", sorteren, id);
        Stopwatch lijst;
        som = 0;
        for (uint32_t p = 0; p < tabel.aantal(); ++p)
            som += uint64_t(tabel.tekstOpPositie(p, id, false).size());
        meld("text table: list all alphabetically", lijst, som);

        Stopwatch erbij;
        for (uint32_t i = 0; i < 1000; ++i)
            tabel.schrijfTekstrecord(u"Nieuw "_s + QString::number(i), true);
        // Asking for position 0 again puts the work of bringing the order up to date after the
        // additions inside this clock.
        tabel.tekstOpPositie(0, id, false);
        meld("text table: add 1,000 and list again", erbij, tabel.aantal());
    }
}

// A notes tree of 1,000,000 nodes: 1,000 categories of 999 notes each.
class Boom : public ClsBoomweergave {
public:
    // Every index divisible by 1000 is a category and the 999 after it are its notes: 1,000 x (1 +
    // 999) = 1,000,000. The methods compute everything from the index, so the tree itself takes no
    // memory.
    uint32_t aantalKnopen() const override { return Aantal; }
    QString bijschrift(uint32_t index) const override { return u"Aantekening "_s + QString::number(index); }
    uint32_t data(uint32_t index) const override { return index % 1000 == 0 ? 0 : index; }
    uint32_t aantalKinderen(uint32_t index) const override { return index % 1000 == 0 ? 999 : 0; }
    // Opens every other category, 500 in all, so both states occur in the file.
    bool isUitgeklapt(uint32_t index) const override { return index % 2000 == 0; }
    void maakLeeg() override { m_knopen = 0; }
    // Keeps nothing of the node and only hands out the next number from 0, so reading measures the
    // table and not a widget.
    uint32_t voegKnoopToe(int64_t, const QString&, uint32_t) override { return m_knopen++; }
    void zetUitgeklapt(uint32_t, bool) override {}
    // Counts the nodes added since maakLeeg(). aantalKnopen() does not use it, so writing offers
    // the full tree while this is still 0.
    uint32_t m_knopen = 0;
};

void aantekeningen(const QString& naam)
{
    ClsBestandMetAantekeningNoderecords tabel(u"AantekeningNodes"_s, 2);
    tabel.open(naam);
    Boom boom;
    // The same object is the source for schrijfBoom() and the target for leesBoom().
    tabel.zetBoomweergave(&boom);
    Stopwatch schrijven;
    tabel.schrijfBoom();
    meld("notes tree: write 1,000,000 nodes", schrijven, tabel.grootte());
    Stopwatch ids;
    // A set, so the check counts distinct ids. The notes supply 999,000 different non-zero values.
    std::set<uint32_t> gelezen;
    tabel.leesNotitieIds(gelezen);
    meld("notes tree: read the note ids", ids, gelezen.size());
    Stopwatch lezen;
    tabel.leesBoom();
    meld("notes tree: read into a tree view", lezen, boom.m_knopen);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir map;
    teksttabel(map.filePath(u"bench_pl.ksf"_s));
    aantekeningen(map.filePath(u"bench_at.ksf"_s));
    return 0;
}
