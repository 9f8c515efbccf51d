// The first pass of the GEDCOM import over the import benchmark's synthetic file of
// 1,000,000 persons, made in memory and the same on every run: the UTF-8 decoding the file
// reader does, the open phase with the structure check, and a walk of the second pass's
// cursor over every line. Prints the time and speed of each step and the peak memory.

#include "Benchhulp.h"
#include "SynthetischeGedcom.h"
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

void meld(const char* stap, double seconden, double megabytes)
{
    std::printf("%-34s %7.2f s  %8.1f MB/s   peak %6ld MiB\n", stap, seconden, megabytes / seconden, piekMiB());
}


}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    Stopwatch maken;
    QByteArray bestand = synthetischegedcom::maakGedcom(Personen);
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
