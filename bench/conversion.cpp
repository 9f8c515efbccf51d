// The conversion of a tree of the previous format: writes an old tree (persons with births
// and deaths, relations with their partner and child links, witnesses, facts and
// materials), converts it as the opening of a tree does, and prints each converter's time,
// the total, MB/s and the peak memory, at two sizes ten times apart.
//
//     bench_conversion [persons]        the synthetic tree (default 100,000 and 1,000,000)
//     bench_conversion <file.kstf>      a copy of that old tree, converted
//     bench_conversion --schrijf N <file.kstf>   writes the synthetic old tree of N persons
//
// Release tree: cmake --build build/release --target bench_conversion

#include "Benchhulp.h"

#include "database/ClsConversieNaar11.h"
#include "database/ClsDatabase.h"
#include "platform/ClsBestandsdiensten.h"
#include "util/Bestandsbewerkingen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <ctime>
#include <map>
#include <string>

namespace {

// Times each table converter by the caption it shows.
class Meter : public ClsConversievoortgang {
public:
    std::vector<std::pair<QString, double>> tijden;
    std::vector<std::pair<QString, double>> stappen;   // each step's caption and wall time
    // A step has no end signal of its own: the next caption books the time of the one before it.
    // An empty caption closes the running step and starts none.
    void toonStap(const QString& tekst) override
    {
        if (!m_stap.isEmpty())
            stappen.emplace_back(m_stap, m_stapBegin.s());
        m_stap = tekst;
        m_stapBegin = Stopwatch();
    }
    void toonBestand(const QString& tekst) override
    {
        sluitAf();
        m_naam = tekst;
        m_begin = Stopwatch();
    }
    void zetBestandMaximum(uint32_t) override {}
    void zetBestandPositie(uint32_t) override {}
    void zetTotaalMaximum(uint32_t) override {}
    // A move of the total bar ends the running table, so the work between this call and the next
    // caption is not charged to that table.
    void zetTotaalPositie(uint32_t) override { sluitAf(); }
    void verwerkGebeurtenissen() override {}

private:
    // Clearing the name makes a second call harmless: for caption A, a total position and then
    // caption B, A is booked once, by the total position, and the call from toonBestand finds
    // nothing open.
    void sluitAf()
    {
        if (!m_naam.isEmpty())
            tijden.emplace_back(m_naam, m_begin.s());
        m_naam.clear();
    }
    QString m_naam;
    Stopwatch m_begin;
    QString m_stap;
    Stopwatch m_stapBegin;
};

// Writes the old tree file front to back, without seeking, so the order of the calls is the layout
// of the file. Numbers go out as 32-bit little-endian words whatever the machine.
class Schrijver {
public:
    explicit Schrijver(const QString& pad) : m_f(pad) { m_f.open(QIODevice::WriteOnly | QIODevice::Truncate); }
    void woord(uint32_t w)
    {
        char b[4];
        qToLittleEndian<uint32_t>(w, b);
        m_f.write(b, 4);
    }
    void bytes(const QByteArray& b) { m_f.write(b); }
    // The name length counts UTF-16 units, not bytes. For "file_sp.ksf" that is 11, so 4 + 22 + 4
    // = 30 bytes precede the content.
    void entry(const QString& naam, const QByteArray& inhoud)
    {
        woord(uint32_t(naam.size()));
        for (const QChar c : naam) {
            const char b[2] = {char(c.unicode() & 0xFF), char(c.unicode() >> 8)};
            m_f.write(b, 2);
        }
        woord(uint32_t(inhoud.size()));
        m_f.write(inhoud);
    }

private:
    QFile m_f;
};

// positie is a byte offset, and the caller must see to it that four bytes fit there; nothing grows
// the array.
void zet(QByteArray& b, qsizetype positie, uint32_t w)
{
    qToLittleEndian<uint32_t>(w, b.data() + positie);
}

// A data table of n slots of recordbytes, each filled by vul(record bytes, i).
template <class Vul>
QByteArray datatabel(uint32_t n, int recordbytes, Vul&& vul)
{
    // A 20-byte head, then per slot 4 bytes ahead of the record. Two records of 40 bytes take 20 +
    // 2 * 44 = 108 bytes, and the second record starts at 20 + 44 + 4 = 68. Everything that vul
    // does not set stays zero.
    QByteArray b(20 + qsizetype(n) * (recordbytes + 4), '\0');
    for (uint32_t i = 0; i < n; ++i)
        vul(b.data() + 20 + qsizetype(i) * (recordbytes + 4) + 4, i);
    return b;
}

// The old tree of n persons: births for 90 %, deaths for 60 %, a relation per four persons
// with its two partner links and two children, a witness for every tenth relation, two
// facts and a fifth of a material per person.
qint64 schrijfOudeStamboom(const QString& pad, uint32_t n, const QMap<QString, QByteArray>& ongewijzigd)
{
    Schrijver s(pad);
    // The head is zero but for two words: the one at its start and the number of persons at byte
    // 1180.
    QByteArray kop(1956, '\0');
    zet(kop, 0, 0xB7E4E000u);
    zet(kop, 1180, n);
    s.bytes(kop);
    // Rounds down: with 10 persons there are 2 relations, and persons 9 and 10 belong to no
    // family.
    const uint32_t relaties = n / 4;
    // These entries come first, in the sorted order of their suffixes, with "file" put back where
    // ongewijzigdeBestanden cut off the tree's name.
    for (auto it = ongewijzigd.begin(); it != ongewijzigd.end(); ++it)
        s.entry(u"file"_qs + it.key(), it.value());
    s.entry(u"file_sp.ksf"_qs, datatabel(n, 144, [](char* r, uint32_t i) {
        qToLittleEndian<uint32_t>(i + 1, r);
        // Alternates with the index, which is one below the id: the odd ids used below as man get
        // 0, and the even ids used as vrouw get 1.
        r[32] = char(i % 2);
        // The ids run from 1 to 2000 here and from 1 to 3000 in the next line, the numbers of
        // surnames and first names that ongewijzigdeBestanden adds. Change them together.
        qToLittleEndian<uint32_t>(1 + uint32_t(meng(i) % 2000), r + 80);
        qToLittleEndian<uint32_t>(1 + uint32_t(meng(i + 7) % 3000), r + 88);
        qToLittleEndian<uint32_t>(uint32_t(meng(i) % 1000) << 10, r + 24);
    }));
    // Dividing before multiplying keeps the product within 32 bits for every n, at the price of
    // rounding down to tens: 25 persons give 18 births.
    s.entry(u"file_sr.ksf"_qs, datatabel(n / 10 * 9, 40, [](char* r, uint32_t i) {
        qToLittleEndian<uint32_t>(uint32_t(meng(i) % 1000000) + 1, r);
        qToLittleEndian<uint32_t>(3000 + i % 1000, r + 12);
    }));
    s.entry(u"file_so.ksf"_qs, datatabel(n / 10 * 6, 40, [](char* r, uint32_t i) {
        qToLittleEndian<uint32_t>(i + 1, r);
        qToLittleEndian<uint32_t>(i % 97, r + 20);
    }));
    s.entry(u"file_sf.ksf"_qs, datatabel(2 * n, 64, [](char* r, uint32_t i) {
        qToLittleEndian<uint32_t>(i + 1, r);
        qToLittleEndian<uint32_t>(i % 11, r + 4);
    }));
    s.entry(u"file_ma.ksf"_qs, datatabel(n / 5, 24, [](char* r, uint32_t i) {
        qToLittleEndian<uint32_t>(i + 1, r);
        qToLittleEndian<uint32_t>(i + 1, r + 4);
    }));
    // Relation i joins persons 4i + 1 and 4i + 2 under id i + 1. For i = 2 these are persons 9 and
    // 10 in relation 3, whose children are 11 and 12. The index and the links below must follow
    // the same numbering.
    s.entry(u"file_sh.ksf"_qs, datatabel(relaties, 72, [](char* r, uint32_t i) {
        qToLittleEndian<uint32_t>(4 * i + 1, r);
        qToLittleEndian<uint32_t>(4 * i + 2, r + 4);
        qToLittleEndian<uint32_t>(i + 1, r + 8);
        qToLittleEndian<uint32_t>(i % 6, r + 12);
        qToLittleEndian<uint32_t>(i % 3 == 0 ? 1234u : 0u, r + 40);
        qToLittleEndian<uint32_t>(i % 5 == 0 ? 17u : 0u, r + 60);
    }));
    // Unlike the tables of datatabel, this one has no 4 bytes ahead of each record: 20 bytes a
    // slot directly after the head. The third word is the relation's slot, counted from 0, and the
    // fourth its id, counted from 1.
    QByteArray xhi(20 + qsizetype(relaties) * 20, '\0');
    for (uint32_t i = 0; i < relaties; ++i) {
        zet(xhi, 20 + qsizetype(i) * 20, 4 * i + 1);
        zet(xhi, 24 + qsizetype(i) * 20, 4 * i + 2);
        zet(xhi, 28 + qsizetype(i) * 20, i);
        zet(xhi, 32 + qsizetype(i) * 20, i + 1);
    }
    s.entry(u"file_xhi.ksf"_qs, xhi);
    std::vector<ClsKoppelingRecord> links;
    links.reserve(size_t(relaties) * 11);
    for (uint32_t i = 0; i < relaties; ++i) {
        const uint32_t man = 4 * i + 1, vrouw = 4 * i + 2;
        voegKoppelpaarToe(links, man, vrouw, 1, 0, 0, i + 1);
        for (const uint32_t kind : {4 * i + 3, 4 * i + 4}) {
            voegKoppelpaarToe(links, kind, man, 2, 0, 0, i + 1);
            voegKoppelpaarToe(links, kind, vrouw, 2, 0, 0, i + 1);
        }
        // The witness is the first person of the next family; the modulo lets the last relation
        // wrap around to the first family. For i = 10 person 45 is linked to man 41, with i % 3 =
        // 1.
        if (i % 10 == 0)
            voegKoppelpaarToe(links, 4 * ((i + 1) % relaties) + 1, man, 7, int32_t(i % 3), 0, i + 1);
    }
    // The loop yields the links family by family, so they are put in the full order of the records
    // before they are written.
    std::sort(links.begin(), links.end(), ClsKoppelingRecordVolledigVergelijk());
    QByteArray kp(20, '\0');
    // The records go out as they lie in memory, so the layout of ClsKoppelingRecord is the layout
    // in the file. A change to that struct changes the old tree written here.
    kp.append(reinterpret_cast<const char*>(links.data()), qsizetype(links.size() * sizeof(ClsKoppelingRecord)));
    s.entry(u"file_kp.ksf"_qs, kp);
    return QFileInfo(pad).size();
}

// The tables that the old format shares with the present one are taken from a real, newly made
// tree. The result maps the suffix of each file to its content.
QMap<QString, QByteArray> ongewijzigdeBestanden(const QString& map)
{
    QMap<QString, QByteArray> uit;
    const QString pad = map + u"/Bron.kstf"_qs;
    {
        // The block destroys the maker before the same path is opened again below.
        ClsDatabase maker(pad, Directmodus);
        maker.nieuweStamboom(QString());
    }
    ClsDatabase db(pad, Directmodus);
    if (!db.openStamboom(false))
        return uit;
    for (int i = 0; i < 3000; ++i)
        db.voornamen.tekstId(u"Voornaam %1"_qs.arg(i), true);
    for (int i = 0; i < 2000; ++i)
        db.achternamen.tekstId(u"Achternaam %1"_qs.arg(i), true);
    const QDir werk(db.werkMap);
    for (const QString& naam : werk.entryList(QDir::Files)) {
        if (naam == u"ZL"_qs)
            continue;
        // Cuts off the tree's name and keeps the suffix: "Bron_sp.ksf" becomes "_sp.ksf".
        const QString einde = naam.mid(db.naam.size());
        // schrijfOudeStamboom writes these tables itself in the old layout; letting them through
        // here would put two entries of the same name in the file.
        static const QStringList nieuw{u"_sp.ksf"_qs, u"_sf.ksf"_qs, u"_ma.ksf"_qs, u"_sh.ksf"_qs, u"_kp.ksf"_qs, u"_xhi.ksf"_qs};
        if (nieuw.contains(einde))
            continue;
        QFile f(werk.filePath(naam));
        if (f.open(QIODevice::ReadOnly))
            uit[einde] = f.readAll();
    }
    return uit;
}

// The caller passes the size of the old file, measured before the conversion, because the rates
// are about the input and Convert works on that very path.
bool converteer(const QString& pad, uint32_t personen, qint64 grootte)
{
    Meter meter;
    const Stopwatch klok;
    const double cpu = processortijd();
    ClsConversieNaar11 conversie(meter);
    const bool gelukt = conversie.Convert(pad);
    const double totaal = klok.s();
    const double cpuTotaal = processortijd() - cpu;
    if (!gelukt) {
        std::printf("conversie mislukt: %s\n", conversie.melding().toUtf8().constData());
        return false;
    }
    const auto& t = conversie.tellingen();
    std::printf("%u persons, %u relations, %u links, %u facts, %u materials; old file %.1f MB\n", t.personen, t.relaties,
                t.koppelingen, t.feiten, t.materialen, double(grootte) / 1e6);
    for (const auto& [naam, s] : meter.stappen)
        std::printf("  step %-35s %8.3f s\n", naam.toUtf8().constData(), s);
    // The sum of the table times only. What the total wall time has beyond it was spent outside
    // the tables, and the steps listed above help to place it.
    double converters = 0;
    for (const auto& [naam, s] : meter.tijden) {
        std::printf("  %-24s %8.3f s\n", naam.toUtf8().constData(), s);
        converters += s;
    }
    // A tree given as a file comes in with 0 persons; the lower bound of 1 keeps the division
    // below defined.
    const uint32_t items = std::max<uint32_t>(1, personen);
    // The rate counts decimal megabytes but the peak is in MiB, hence the factor 1048576 in the
    // ratio: a peak of 300 MiB on a file of 150 MB prints 2.10.
    std::printf("  converters %.3f s; total wall %.3f s, processor %.3f s; %.1f MB/s; %.2f us/person; peak %ld MiB "
                "(%.2f x the file)\n",
                converters, totaal, cpuTotaal, double(grootte) / 1e6 / totaal, totaal * 1e6 / items, piekMiB(),
                double(piekMiB()) * 1048576.0 / double(std::max<qint64>(1, grootte)));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Nskestrum::Silent = true;
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    // Made under the current folder, so the folder in which the bench is started decides which
    // disk is measured.
    QTemporaryDir map(QDir::currentPath() + u"/bench_conversion_XXXXXX"_qs);
    const QString eerste = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (eerste.endsWith(u".kstf"_qs, Qt::CaseInsensitive)) {
        // The conversion runs on this copy, so the user's own file stays as it was.
        const QString kopie = map.filePath(QFileInfo(eerste).fileName());
        if (!QFile::copy(eerste, kopie)) {
            std::printf("kan %s niet kopiëren\n", argv[1]);
            return 1;
        }
        return converteer(kopie, 0, QFileInfo(kopie).size()) ? 0 : 1;
    }
    // Made once and shared by all sizes, outside the time of both writing and converting.
    const QMap<QString, QByteArray> ongewijzigd = ongewijzigdeBestanden(map.path());
    if (eerste == u"--schrijf"_qs && argc > 3) {
        const qint64 grootte = schrijfOudeStamboom(QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[2]).toUInt(),
                                                   ongewijzigd);
        std::printf("%s: %.1f MB\n", argv[3], double(grootte) / 1e6);
        return grootte > 0 ? 0 : 1;
    }
    std::vector<uint32_t> groottes{100000, 1000000};
    if (!eerste.isEmpty())
        groottes = {uint32_t(eerste.toUInt())};
    for (const uint32_t n : groottes) {
        const QString pad = map.filePath(u"Oud%1.kstf"_qs.arg(n));
        const Stopwatch schrijven;
        const qint64 grootte = schrijfOudeStamboom(pad, n, ongewijzigd);
        std::printf("== %u persons (old tree written in %.2f s)\n", n, schrijven.s());
        if (!converteer(pad, n, grootte))
            return 1;
        // The pattern also catches files that share the tree's name with another ending, so the
        // disk space is free again before the next size. The Bron tree does not match and stays.
        for (const QString& naam : QDir(map.path()).entryList({u"Oud*"_qs}, QDir::Files))
            QFile::remove(map.filePath(naam));
    }
    return 0;
}
