// Report templates at two sizes ten times apart: the preprocessing of a generated template
// (every token kind, blocks, comments, template functions and libraries) and the sorting
// of a person set by every key kind (names with prefixes and secret passages, places,
// codes, every date kind, numbering). Prints the cost per line and per person.

#include "Benchhulp.h"
#include "store/ClsStamboomContext.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonSetPersonen.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One block of template lines, about forty, with the shares a report has: mostly literal
// text and value tokens, some blocks, tests, brackets and calls.
QString blok(int n)
{
    // Goes into the names of the set, the variable and the dialog field, so each block defines its
    // own instead of defining the same name again. The functions kop and rij come from the head of
    // the template and bibfunctie from the first library; voorbewerk writes both.
    const QString i = QString::number(n);
    return u"<h2>_SURN, _NAMEFIRS _NAMEPREF</h2> :. a heading\n"
           "<p>Geboren _BIRTDATE(\"D MMMM YYYY\") te _BIRTPLAC._UPPE, gedoopt _BAPTDATE</p>\n"
           "_BIRT?_BEGI\n"
           "  geboren\n"
           "_ELSE\n"
           "  onbekend\n"
           "_END\n"
           "[# a block comment [# nested #] that ends here #]\n"
           "_CHILBEGI(_BIOL)\n"
           "  <li>_NUMB. _NAMEFIRS _SURN [&(_BIRTDATE)&]</li>\n"
           "_CHILEND\n"
           "_RELABEGI\n"
           "  Huwelijk met _NAME op _RELASTAR\n"
           "  _MARWBEGI(_CIVI) getuige _NAME _MARWEND\n"
           "_RELAEND\n"
           "_SETDEF(\"s"_s + i + u"\")\n"
           "_SETADD(\"s"_s + i + u"\", _BIRTDATE)\n"
           "_SETSORT(\"s"_s + i + u"\", _SURN, _NAMEFIRS)\n"
           "_SETBEGI(\"s"_s + i + u"\")\n"
           "  [?_SEX=M?]?_BEGI man _END\n"
           "  _SETSTRI\n"
           "_SETEND\n"
           "_VARDEF(\"v"_s + i + u"\", 1)\n"
           "_VARADD(\"v"_s + i + u"\", 2)\n"
           "_VAROUT(\"v"_s + i + u"\")\n"
           "_LOOPBEGI\n"
           "  _VARADD(\"v"_s + i + u"\", 1) [?_VAROUT(\"v"_s + i + u"\")>9?]?_BEGI _BRK _END\n"
           "_LOOPEND\n"
           "kop(\"titel "_s + i + u"\", 2) rij(_SURN) bibfunctie(\"x\")\n"
           "_FACTBEGI(_OCCU) _FACTOCCU _FACTEND\n"
           "_PHOTBEGI(_BAPT) <img src=\"_PHOT\" width=_PHOTWIDT> _PHOTEND\n"
           "_DIALDEF(\"d"_s + i + u"\", _DIALCHECK, \"Vraag\")\n"
           "_FILL(\"x\", 5) _SUBS(1, 3) _DIFFDATE(_BIRTDATE) _ROLE(_BIRR, _WITN)\n"
           "_WRITBEGI _NOTE _WRITEND\n"
           "[:_SURN:] _LEVL _KINCODE(\"a\", \"b\")\n"
           "tekst tekst tekst tekst met woorden die geen token zijn, 123 456 & ; : ? [ ]\n"
           "tekst tekst tekst tekst met woorden die geen token zijn, 123 456 & ; : ? [ ]\n"
           "tekst tekst tekst tekst met woorden die geen token zijn, 123 456 & ; : ? [ ]\n"
           "tekst tekst tekst tekst met woorden die geen token zijn, 123 456 & ; : ? [ ]\n"
           "tekst tekst tekst tekst met woorden die geen token zijn, 123 456 & ; : ? [ ]\n"_s;
}

// The line count covers the template alone, without the libraries it pulls in.
struct Voorbewerking {
    double seconden;
    int regels;
    int fouten;
};

Voorbewerking voorbewerk(const QString& map, int doelRegels)
{
    // These three lines stand before all blocks, so the libraries are named and the functions
    // defined ahead of the first call to them.
    QString tekst = u"_USES(\"bib1\") _USES(\"bib2\") _USES(\"bib3\")\n"
                    "_FUNCBEGI(\"kop\", \"t\", \"n\")<h1>t n</h1>_FUNCEND\n"
                    "_FUNCBEGI(\"rij\", \"w\")<td>w</td>_FUNCEND\n"_s;
    int n = 0;
    qsizetype regels = tekst.count(u'\n');
    // Stops at the first whole block that reaches the target, so the result can run slightly over.
    // A block has 40 lines and the head 3: for 10,000 lines that takes 250 blocks and gives 10,003
    // lines, for 100,000 it takes 2,500 and gives 100,003.
    while (regels < doelRegels) {
        const QString b = blok(n++);
        regels += b.count(u'\n');
        tekst += b;
    }
    const QString pad = map + u"/bench.ksj"_s;
    QFile f(pad);
    f.open(QIODevice::WriteOnly);
    f.write(tekst.toUtf8());
    // Closing writes out what is still buffered before the parser opens the same path.
    f.close();
    // The libraries lie in the template's own folder. The first defines bibfunctie and itself uses
    // bib2, which the template names too, so that library is reached along two ways. The second
    // size writes all these files anew.
    for (int b = 1; b <= 3; ++b) {
        QFile lib(map + u"/bib"_s + QString::number(b) + u".ksjl"_s);
        lib.open(QIODevice::WriteOnly);
        lib.write(b == 1 ? "_FUNCBEGI(\"bibfunctie\", \"a\") a _SURN _FUNCEND\n_USES(\"bib2\")\n" : "_NAME _SEX\n");
    }
    // Building the text and writing the files are done by now; the clock covers opening the
    // template and preprocessing it.
    Stopwatch klok;
    ClsSjabloonParser parser;
    ClsSjabloonBestand sjabloon(nullptr, pad, 0);
    sjabloon.Open(true);
    // Receives what Preprocess writes to uit, so the result stays in memory. It is declared before
    // uit, which holds a pointer to it.
    QString meldingen;
    ClsSjabloonBestand uit(nullptr, &meldingen);
    uit.Open(false);
    ClsSjabloonBlokContext context;
    parser.Preprocess(sjabloon, uit, context);
    // Taken before the messages are printed, so that printing does not count.
    const double s = klok.s();
    if (parser.AantalFouten() != 0)
        std::printf("%s\n", qPrintable(meldingen.left(400)));
    return {s, static_cast<int>(tekst.count(u'\n')), parser.AantalFouten()};
}

// Texts by id per table, as the tree's text tables give them.
class Teksten : public ClsStamboomContext {
public:
    explicit Teksten(uint32_t codes)
    {
        // A fixed seed, so every run of the program sorts the same texts and timings can be
        // compared.
        std::mt19937 r(7);
        // Needs a length of at least 1, because the first letter is made a capital afterwards. The
        // calls below ask for 3 to 11 letters.
        const auto woord = [&r](int lengte) {
            QString w;
            for (int i = 0; i < lengte; ++i)
                w += QChar(u'a' + char16_t(r() % 26));
            w[0] = w[0].toUpper();
            return w;
        };
        for (uint32_t i = 0; i < 40'000; ++i) {
            QString naam = woord(4 + int(r() % 8));
            if (i % 50 == 0)
                naam += u"[*-"_s + woord(5) + u"*]"_s;   // a secret passage
            // Gives names that differ from the others in their small first letter. The entry for i
            // = 0 meets both conditions, so its secret passage becomes lower case as well.
            if (i % 97 == 0)
                naam = naam.toLower();
            m_achternamen.push_back(naam);
        }
        // Holds "van" and "Van", which differ in case only, and "d'" with an apostrophe.
        for (const char* v : {"van", "de", "van der", "van den", "ter", "d'", "Van"})
            m_voorvoegsels.push_back(QString::fromUtf8(v));
        // One in three is a double name with a space, so first names of one and of two words are
        // mixed.
        for (uint32_t i = 0; i < 8'000; ++i)
            m_voornamen.push_back(woord(3 + int(r() % 6)) + (i % 3 == 0 ? u" "_s + woord(5) : QString()));
        for (uint32_t i = 0; i < 5'000; ++i)
            m_plaatsen.push_back(woord(5 + int(r() % 7)) + (i % 10 == 0 ? u" aan den IJssel"_s : QString()));
        // The random part may repeat, so equal codes can occur and the sort has to deal with ties.
        for (uint32_t i = 0; i < codes; ++i)
            m_codes.push_back(u"K"_s + QString::number(r() % 100000) + u"-"_s + QString::number(i % 7));
    }

    // Ids count from 1: id 1 gives element 0. Id 0, which the persons below use for no text, and
    // ids past the end give an empty string. A table without a case of its own answers from the
    // surnames.
    QString geefTekst(Teksttabel tabel, uint32_t id, bool) const override
    {
        const std::vector<QString>* lijst = &m_achternamen;
        switch (tabel) {
        case Teksttabel::Tussenvoegsel: lijst = &m_voorvoegsels; break;
        case Teksttabel::Voornaam: lijst = &m_voornamen; break;
        case Teksttabel::Plaats: lijst = &m_plaatsen; break;
        case Teksttabel::Code: lijst = &m_codes; break;
        default: break;
        }
        // The test for id >= 1 comes before the subtraction, which for an unsigned 0 would wrap to
        // a huge index.
        return id >= 1 && id <= lijst->size() ? (*lijst)[id - 1] : QString();
    }
    // This and the overrides below answer with nothing, so the sort is measured on texts and on
    // the data in the person records themselves.
    std::vector<ClsFeitRecord> feitenVanPersoon(uint32_t) const override { return {}; }
    bool heeftKoppelingen(uint32_t) const override { return false; }
    uint32_t aantalGeneratiesVoorgeslacht(uint32_t, uint32_t) const override { return 0; }
    uint32_t aantalGeneratiesNageslacht(uint32_t, uint32_t) const override { return 0; }
    uint32_t aantalGroepsleden(uint32_t) const override { return 0; }
    uint32_t aantalMateriaalKoppelingen(uint32_t) const override { return 0; }
    QString materiaalLokatie() const override { return {}; }

    // Gives the upper limit for the random ids in sorteer. Its cases have to match those of
    // geefTekst, or ids would be drawn for one list and looked up in another.
    uint32_t aantal(Teksttabel tabel) const
    {
        switch (tabel) {
        case Teksttabel::Tussenvoegsel: return uint32_t(m_voorvoegsels.size());
        case Teksttabel::Voornaam: return uint32_t(m_voornamen.size());
        case Teksttabel::Plaats: return uint32_t(m_plaatsen.size());
        case Teksttabel::Code: return uint32_t(m_codes.size());
        default: return uint32_t(m_achternamen.size());
        }
    }

private:
    std::vector<QString> m_achternamen;
    std::vector<QString> m_voorvoegsels;
    std::vector<QString> m_voornamen;
    std::vector<QString> m_plaatsen;
    std::vector<QString> m_codes;
};

// Every date kind: exact, partial, qualified, before Christ, and empty.
ClsDatum datum(std::mt19937& r)
{
    // Splits the dates in twentieths: 0 to 2 are empty, 3 has a year only, 4 a year and month, 5
    // to 19 a full date, of which 19 lies before Christ.
    const uint32_t soort = r() % 20;
    if (soort < 3)
        return ClsDatum();
    const int jaar = 1500 + int(r() % 520);
    const int maand = soort == 3 ? ClsDatum::OnbekendeMaand : 1 + int(r() % 12);
    // Stops at day 28, which exists in every month, so no impossible date arises.
    const int dag = soort <= 4 ? ClsDatum::OnbekendeDag : 1 + int(r() % 28);
    // Only kinds 4, 8, 12 and 16 can get a qualifier here, and a quarter of those draw 0 as well.
    // Kind 0 has already returned.
    const auto kwalificatie = DatumKwalificatie(soort % 4 == 0 ? r() % 4 : 0);
    // Kind 19 replaces the year by one from 1 to 300 and passes true as the last argument; the
    // others use 1500 to 2019.
    return ClsDatum::Maak(dag, maand, soort == 19 ? 1 + int(r() % 300) : jaar, kwalificatie, soort == 19);
}

void sorteer(uint32_t aantal, bool afdrukken)
{
    const Teksten teksten(aantal / 10);
    // Seeded anew in each call, apart from the generator in Teksten, so the persons do not depend
    // on how many numbers the texts used.
    std::mt19937 r(42);
    Stopwatch vullen;
    ClsSjabloonSetPersonen set(false, &teksten);
    for (uint32_t i = 0; i < aantal; ++i) {
        ClsPersoonRecord p;
        // Scatters the ids so that persons arrive out of order. The factor shares no divisor with
        // 100,000 or 1,000,000, so at those sizes every id from 1 to aantal comes up once: at
        // 100,000, i = 0 gives 1 and i = 1 gives 35,762. Without the 64-bit cast the product would
        // wrap and ids could repeat.
        p.Id = 1 + uint32_t((uint64_t(i) * 2654435761u) % aantal);
        p.AchternaamId = int32_t(1 + r() % teksten.aantal(Teksttabel::Achternaam));
        // Three in four persons get 0, meaning no prefix; the optional fields below use 0 in the
        // same way.
        p.TussenvoegselId = r() % 4 == 0 ? int32_t(1 + r() % teksten.aantal(Teksttabel::Tussenvoegsel)) : 0;
        p.VoornaamId = r() % 30 == 0 ? 0 : int32_t(1 + r() % teksten.aantal(Teksttabel::Voornaam));
        p.RoepnaamId = r() % 5 == 0 ? int32_t(1 + r() % teksten.aantal(Teksttabel::Voornaam)) : 0;
        p.CodeId = r() % 10 == 0 ? int32_t(1 + r() % teksten.aantal(Teksttabel::Code)) : 0;
        p.PlaatsIdGeboorte = r() % 3 == 0 ? 0 : int32_t(1 + r() % teksten.aantal(Teksttabel::Plaats));
        p.PlaatsIdOverlijden = r() % 2 == 0 ? 0 : int32_t(1 + r() % teksten.aantal(Teksttabel::Plaats));
        p.DatumGeboorte = datum(r);
        p.DatumDoop = r() % 3 == 0 ? datum(r) : ClsDatum();
        p.d_datumOverlijden = datum(r);
        p.DatumLijkbezorging = r() % 2 == 0 ? datum(r) : ClsDatum();
        p.TijdstipGeboorte = ClsTijd(r() % 8 == 0 ? ClsTijd::Pak(int(r() % 24), int(r() % 60), 0, 0) : 0);
        if (r() % 200 == 0)
            p.zetVlag(ClsPersoonRecord::LevenloosGeboren, true);
        ClsSjabloonPersoonData d(p);
        d.WijzigVerband().relatieStartdatum = datum(r).waarde();
        d.generatie = 1 + int32_t(r() % 12);
        // A quarter of the persons get a number as text, the others one box for each generation,
        // from 1 to 12. The numbering keys thus meet both filled and empty values.
        if (r() % 4 == 0) {
            d.ZetKwartierNummer(QString::number(1 + r() % 100000));
        } else {
            for (int32_t g = 0; g < d.generatie; ++g)
                d.ZetVak(g, uint16_t(1 + r() % 12));
        }
        set.VoegToe(d);
    }
    if (afdrukken)
        std::printf("  fill %u persons: %.0f ms\n", aantal, vullen.ms());
    {
        // A walk's unique set, filled out of id order, then read once.
        Stopwatch klok;
        ClsSjabloonSetPersonen uniek(true, &teksten);
        for (uint32_t i = 0; i < aantal; ++i)
            uniek.VoegToe(*set.ItemAt(i));
        // Read while the clock still runs, so that work the set may put off until its first read
        // is part of the measured time.
        const uint32_t eerste = uniek.ItemAt(0)->persoon.Id();
        if (afdrukken)
            std::printf("  fill a unique set of %u: %.0f ms  %6.3f us/person (first id %u)\n", aantal, klok.ms(),
                        klok.ms() * 1000.0 / aantal, eerste);
    }
    // The label names the keys in the order s1, s2, s3, and a 0 stands where it names no further
    // key. In "_BIRTPLAC, _SURN" the values are 38, 3 and 0.
    struct Sleutel {
        const char* naam;
        int32_t s1, s2, s3;
    };
    const Sleutel sleutels[] = {
        {"_SURN, _NAMEFIRS", 3, 105, 0}, {"_NAMESORT, _NAMEPREF", 471, 104, 0}, {"_NAMENICK", 96, 0, 0},
        {"_CODE", 106, 0, 0}, {"_BIRTPLAC, _SURN", 38, 3, 0}, {"_BIRTDATE", 35, 0, 0}, {"_BAPTDATE", 17, 0, 0},
        {"_DEATDATE, _SURN, _NAMEFIRS", 75, 3, 105}, {"_RELASTAR", 89, 0, 0}, {"_CODEINTE", 179, 0, 0},
        {"_DESCGENE", 243, 0, 0}, {"_DESCBRAN", 244, 0, 0},
    };
    // The set is filled once and sorted with each key in turn. All three keys are set every time,
    // zeros included, so that no second or third key of the previous round stays in force.
    for (const Sleutel& s : sleutels) {
        set.ZetSorteersleutel1(s.s1);
        set.ZetSorteersleutel2(s.s2);
        set.ZetSorteersleutel3(s.s3);
        Stopwatch klok;
        set.Sorteer(false);
        const double ms = klok.ms();
        if (afdrukken)
            std::printf("  sort %-30s %8.0f ms  %6.3f us/person\n", s.naam, ms, ms * 1000.0 / aantal);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir map;
    std::printf("Preprocessing\n");
    // Two sizes ten times apart: if the work grows in step with the input, the time per line stays
    // about equal.
    for (int regels : {10'000, 100'000}) {
        const Voorbewerking v = voorbewerk(map.path(), regels);
        std::printf("  %7d lines: %7.1f ms  %6.3f us/line  errors %d\n", v.regels, v.seconden * 1000.0,
                    v.seconden * 1e6 / v.regels, v.fouten);
    }
    // The peak belongs to the whole process and never falls, so the figure at the end includes the
    // preprocessing.
    std::printf("peak %ld MiB\n", piekMiB());
    // A first argument that is not a number, or is zero or negative, falls back to 1,000,000
    // persons.
    const uint32_t groot = argc > 1 && std::atoi(argv[1]) > 0 ? uint32_t(std::atoi(argv[1])) : 1'000'000;
    std::printf("Person set\n");
    // The smaller set goes first; by default that is 100,000 persons and then 1,000,000.
    for (uint32_t aantal : {groot / 10, groot})
        sorteer(aantal, true);
    std::printf("peak %ld MiB\n", piekMiB());
    return 0;
}
