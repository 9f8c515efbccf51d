// The first pass of the GEDCOM import over a synthetic file of 1,000,000 persons in
// 333,333 families, made in memory and the same on every run: the UTF-8 decoding the file
// reader does, the open phase with the structure check, and a walk of the second pass's
// cursor over every line. Prints the time and speed of each step and the peak memory.

#include "gedcom/ClsGedcomCursor.h"
#include "gedcom/ClsGedcomParser.h"
#include "platform/NsTekstcodec.h"
#include "util/Tekstbestand.h"

#include <QByteArray>
#include <QCoreApplication>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr int Personen = 1'000'000;

class Stopwatch {
public:
    double s() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_begin).count();
    }

private:
    std::chrono::steady_clock::time_point m_begin = std::chrono::steady_clock::now();
};

long piekMiB()
{
    rusage gebruik{};
    getrusage(RUSAGE_SELF, &gebruik);
    return gebruik.ru_maxrss / 1024;
}

void meld(const char* stap, double seconden, double megabytes)
{
    std::printf("%-34s %7.2f s  %8.1f MB/s   peak %6ld MiB\n", stap, seconden, megabytes / seconden, piekMiB());
}

class Toeval {
public:
    uint32_t volgende(uint32_t grens)
    {
        m_staat = m_staat * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(m_staat >> 33) % grens;
    }

private:
    uint64_t m_staat = 20240611;
};

void regel(QByteArray& uit, const char* tekst)
{
    uit.append(tekst);
    uit.append("\r\n");
}

QByteArray maakGedcom()
{
    static const char* const voornamen[] = {"Jan", "Pieter", "Klaas", "Maria", "Anna", "Johanna", "Cornelis",
                                            "Hendrik", "Willem", "Geertruida", "Elisabeth", "Dirk"};
    static const char* const achternamen[] = {"Jansen", "de Vries", "van den Berg", "Bakker", "Visser", "Smit",
                                              "Meijer", "de Boer", "Mulder", "de Groot", "Bos", "Vos"};
    static const char* const plaatsen[] = {"Amsterdam", "Rotterdam", "Leeuwarden", "Sneek", "Utrecht",
                                           "Groningen", "Zwolle", "Haarlem"};
    static const char* const maanden[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    Toeval t;
    QByteArray uit;
    uit.reserve(qsizetype(Personen) * 190);
    regel(uit, "0 HEAD");
    regel(uit, "1 SOUR BENCH");
    regel(uit, "1 GEDC");
    regel(uit, "2 VERS 5.5.1");
    regel(uit, "2 FORM LINEAGE-LINKED");
    regel(uit, "1 CHAR UTF-8");
    char buf[256];
    const auto datum = [&](int jaar) {
        std::snprintf(buf, sizeof buf, "2 DATE %s%u %s %d", t.volgende(10) == 0 ? "ABT " : "", 1 + t.volgende(28),
                      maanden[t.volgende(12)], jaar);
        regel(uit, buf);
        std::snprintf(buf, sizeof buf, "2 PLAC %s", plaatsen[t.volgende(8)]);
        regel(uit, buf);
    };
    for (int i = 1; i <= Personen; ++i) {
        const int gezin = (i + 2) / 3;
        std::snprintf(buf, sizeof buf, "0 @I%d@ INDI", i);
        regel(uit, buf);
        std::snprintf(buf, sizeof buf, "1 NAME %s %s /%s/", voornamen[t.volgende(12)], voornamen[t.volgende(12)],
                      achternamen[t.volgende(12)]);
        regel(uit, buf);
        regel(uit, i % 3 == 2 ? "1 SEX F" : "1 SEX M");
        regel(uit, "1 BIRT");
        const int jaar = 1700 + int(t.volgende(250));
        datum(jaar);
        if (t.volgende(3) != 0) {
            regel(uit, "1 DEAT");
            datum(jaar + 1 + int(t.volgende(90)));
        }
        if (i % 3 == 0) {
            std::snprintf(buf, sizeof buf, "1 FAMC @F%d@", gezin);
            regel(uit, buf);
        } else {
            std::snprintf(buf, sizeof buf, "1 FAMS @F%d@", gezin);
            regel(uit, buf);
        }
        if (t.volgende(4) == 0) {
            regel(uit, "1 NOTE Deze persoon komt voor in het bevolkingsregister van de gemeente, en in de ");
            regel(uit, "2 CONC doop- en trouwboeken van de kerk.");
            regel(uit, "2 CONT Bron: e-mail van info@@example.org");
        }
    }
    for (int f = 1; f <= Personen / 3; ++f) {
        std::snprintf(buf, sizeof buf, "0 @F%d@ FAM", f);
        regel(uit, buf);
        std::snprintf(buf, sizeof buf, "1 HUSB @I%d@", 3 * f - 2);
        regel(uit, buf);
        std::snprintf(buf, sizeof buf, "1 WIFE @I%d@", 3 * f - 1);
        regel(uit, buf);
        std::snprintf(buf, sizeof buf, "1 CHIL @I%d@", 3 * f);
        regel(uit, buf);
        regel(uit, "1 MARR");
        datum(1720 + int(t.volgende(250)));
    }
    regel(uit, "0 TRLR");
    return uit;
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    Stopwatch maken;
    QByteArray bestand = maakGedcom();
    const double mb = double(bestand.size()) / 1e6;
    std::printf("synthetic GEDCOM: %d persons, %.1f MB, made in %.2f s\n", Personen, mb, maken.s());

    Stopwatch decoderen;
    QString tekst = NsTekstcodec::vanUtf8(bestand);
    bestand = QByteArray();
    meld("UTF-8 to UTF-16 (file reader)", decoderen.s(), mb);

    ClsGedcomParser parser;
    parser.SetNextPersonId(1);
    parser.SetImportParameters(std::move(tekst), int32_t(TekstCodering::Utf8ZonderBom));
    Stopwatch eerste;
    parser.OpenFile();
    parser.CheckStructure();
    const double eersteS = eerste.s();
    meld("open phase and structure check", eersteS, mb);

    Stopwatch tweede;
    ClsGedcomCursor cursor(parser);
    uint64_t tekens = 0;
    while (cursor.AppendContinuation())
        tekens += uint64_t(cursor.CurrentRecord().Value().size());
    meld("cursor over every line", tweede.s(), mb);

    std::printf("lines %d, persons %d, families %d, link records %d, notes %d, value characters %llu\n",
                parser.LineCount(), parser.PersonCount(), parser.FamilyCount(), parser.LinkCount(),
                parser.NoteCount(), static_cast<unsigned long long>(tekens));
    std::printf("first pass: %.1f MB/s (aim for the whole import: 20 MB/s)\n", mb / eersteS);
    return 0;
}
