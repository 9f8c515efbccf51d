// The ranks of 625,000 display names (Tekstrangen with the beginnings made beforehand, as the
// text-list window ranks the users of a place): once with many copies of each name (about
// 30,000 distinct, as the synthetic tree gives) and once all distinct, each name with its
// own data made in a scattered order. Wall and processor time of the first ranking (the
// names not at hand) and the median of five, the peak memory, and a fingerprint of the ranks.

#include "Benchhulp.h"
#include "util/Tekstrangen.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr uint32_t Aantal = 625'000;

// A name as a person's display name reads: given name, surname, a number and years.
QString naam(uint32_t n)
{
    const uint32_t geboren = 1750 + n % 150;
    QString s = u"Voornaam "_s + QString::number(n % 200) + (n % 3 == 0 ? u" van "_s : u" "_s) + u"Achternaam "_s
        + QString::number((n / 7) % 2000) + u", "_s;
    if (n % 5 == 0)
        return s + u"geb. "_s + QString::number(geboren);
    return s + u"70, "_s + QString::number(geboren) + u"-"_s + QString::number(geboren + 70)
        + (n % 4 == 0 ? u" (r\u00b1"_s + QString::number(geboren + 50) + u", 2k) "_s : QString());
}

QByteArray vingerafdruk(const std::vector<uint32_t>& rangen)
{
    return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(rangen.data()), qsizetype(rangen.size() * 4)),
                                    QCryptographicHash::Sha256)
        .toHex()
        .left(16);
}

void meet(const char* wat, uint32_t verschillend)
{
    // Made in a scattered order, so that neighbours in the list lie apart in memory.
    std::vector<uint32_t> volgorde(Aantal);
    std::iota(volgorde.begin(), volgorde.end(), 0u);
    std::shuffle(volgorde.begin(), volgorde.end(), std::mt19937(1));
    std::vector<QString> namen(Aantal);
    std::mt19937 toeval(2);
    for (const uint32_t i : volgorde)
        namen[i] = verschillend == 0 ? naam(i) + u" #"_s + QString::number(i) : naam(toeval() % verschillend);
    std::vector<Tekstbegin> beginnen;
    beginnen.reserve(Aantal);
    for (const QString& t : namen)
        beginnen.push_back(TekstbeginVan(t));
    std::vector<double> wand;
    double eersteCpu = 0;
    QByteArray controle;
    for (int keer = 0; keer < 5; ++keer) {
        const Klokken k;
        const std::vector<uint32_t> rangen = Tekstrangen(namen, beginnen);
        wand.push_back(k.wand());
        if (keer == 0) {
            eersteCpu = k.cpu();
            controle = vingerafdruk(rangen);
        }
    }
    const double eerste = wand.front();
    std::sort(wand.begin(), wand.end());
    std::printf("%-34s first %7.1f ms wall %7.1f ms cpu  median %7.1f ms wall  peak %6ld MiB  (%s)\n", wat, eerste * 1e3,
                eersteCpu * 1e3, wand[wand.size() / 2] * 1e3, piekMiB(), controle.constData());
}

} // namespace

int main()
{
    meet("ranks, copies of 30,000 names", 30'000);
    meet("ranks, every name distinct", 0);
    return 0;
}
