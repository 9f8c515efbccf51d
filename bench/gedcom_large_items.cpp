// The GEDCOM import and export of single items that are very large: one note of many
// characters and one family of many children.
//
//     bench_gedcom_large_items                 notes of 10,000, 1,000,000 and 10,000,000 characters,
//                                              families of 10,000 and 100,000 children
//     bench_gedcom_large_items note <N>        a note of N characters
//     bench_gedcom_large_items family <N>      a family of N children
//
// Each file is made here (a note of words with CONC lines as a real file cuts it, a CONT
// line now and then; children with a name, a sex and a birth), imported into a new tree in
// memory mode as the import dialog does, and exported in GEDCOM 5.5.1 and 7.0. Each size
// runs in a process of its own. The wall and processor time of the import and of each
// export are printed with the cost per character or per child, which must not grow with
// the size.

#include "Benchhulp.h"

#include "database/ClsDatabase.h"
#include "gedcom/ClsGedcom.h"
#include "gedcom/GedcomSubstructuren.h"
#include "gedcom/NsGedcomBestand.h"
#include "gedcom/NsGedcomCodering.h"
#include "settings/Nseigenschappen.h"
#include "util/Nskestrum.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

ClsGedcomExportInstellingen Instellingen(int versie)
{
    ClsGedcomExportInstellingen i = ClsGedcomExportInstellingen::VanProgramma();
    GedcomVoorkeuren& g = i.gedcom;
    g = {};
    g.ExportVersion = versie;
    g.CharacterSet = NsGedcomCodering::Utf8;
    g.ExportNonStandardTags = true;
    g.ExportSource = g.ExportCode = g.ExportWitness = g.ExportChild = g.ExportImage = g.ImagePublic = true;
    g.ExportNoteBirth = g.ExportNoteDeath = g.ExportNotePerson = g.ExportNotePublish = g.ExportNoteRelation = true;
    return i;
}

const QByteArray Kop = "0 HEAD\r\n1 SOUR BENCH\r\n1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR UTF-8\r\n";

// One person with one note record of about tekens characters: words of 2 to 11 letters,
// cut into CONC lines of at most 200 characters at a blank, with a CONT line every 1,000,000
// characters (a long transcription has few paragraphs; the cut of the export must not
// search the rest of the text for a break at every line).
QByteArray NotitieGedcom(uint64_t tekens)
{
    QByteArray b = Kop;
    b += "0 @I1@ INDI\r\n1 NAME Jan /Lang/\r\n1 SEX M\r\n1 NOTE @N1@\r\n0 @N1@ NOTE ";
    b.reserve(qsizetype(tekens + tekens / 20 + 4096));
    uint64_t geschreven = 0;
    qsizetype regel = 0;
    uint64_t n = 1;
    uint64_t totCont = 1'000'000;
    while (geschreven < tekens) {
        const int lengte = 2 + int(meng(n++) % 10);
        if (regel + lengte + 1 > 200) {
            b += "\r\n1 CONC ";
            regel = 0;
        }
        for (int i = 0; i < lengte; ++i)
            b += char('a' + meng(n + uint64_t(i)) % 26);
        b += ' ';
        regel += lengte + 1;
        geschreven += uint64_t(lengte) + 1;
        if (geschreven >= totCont) {
            b += "\r\n1 CONT ";
            regel = 0;
            totCont += 1'000'000;
        }
    }
    b += "\r\n0 TRLR\r\n";
    return b;
}

// Two parents and one family of kinderen children, each with a name, a sex and a birth;
// one child in twenty is adopted or a foster child (a PEDI line).
QByteArray GezinGedcom(uint32_t kinderen)
{
    QByteArray b = Kop;
    b += "0 @I1@ INDI\r\n1 NAME Jan /Groot/\r\n1 SEX M\r\n1 FAMS @F1@\r\n";
    b += "0 @I2@ INDI\r\n1 NAME Marie /Klein/\r\n1 SEX F\r\n1 FAMS @F1@\r\n";
    for (uint32_t i = 0; i < kinderen; ++i) {
        const QByteArray id = QByteArray::number(i + 3);
        b += "0 @I" + id + "@ INDI\r\n1 NAME Kind" + id + " /Groot/\r\n1 SEX " + (meng(i) % 2 ? "M" : "F")
            + "\r\n1 BIRT\r\n2 DATE " + QByteArray::number(1 + i % 28) + " JAN " + QByteArray::number(1800 + i % 200)
            + "\r\n1 FAMC @F1@\r\n";
        if (i % 20 == 7)
            b += i % 40 == 7 ? "2 PEDI adopted\r\n" : "2 PEDI foster\r\n";
    }
    b += "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 MARR\r\n2 DATE 1799\r\n";
    for (uint32_t i = 0; i < kinderen; ++i)
        b += "1 CHIL @I" + QByteArray::number(i + 3) + "@\r\n";
    b += "0 TRLR\r\n";
    return b;
}

// Imports the file into a new tree in memory mode (kept open as the program's tree).
std::unique_ptr<ClsDatabase> Importeer(const QString& ged, const QString& boompad, Klokken& klok)
{
    std::unique_ptr<ClsDatabase> db = nieuweGeheugenstamboom(boompad);
    if (!db) {
        std::printf("de stamboom kan niet gemaakt worden\n");
        return nullptr;
    }
    klok = Klokken();
    uint32_t lengte = 0;
    TekstCodering codering = TekstCodering::Onleesbaar;
    QString tekst = NsGedcomBestand::LeesTekst(ged, lengte, codering);
    ClsGedcom import({}, [](const QString& t, int32_t niveau) {
        if (niveau == 1)
            std::printf("  import: %s\n", qPrintable(t));
    }, {});
    import.SetImportParameters(std::move(tekst), int32_t(codering));
    import.Execute();
    if (import.Cancelled) {
        std::printf("het importeren is afgebroken\n");
        return nullptr;
    }
    return db;
}

struct Tijden {
    double wand = 0;
    double cpu = 0;
};

Tijden Exporteer(ClsDatabase& db, int versie, const QString& uitvoer, bool& goed)
{
    const Klokken klok;
    ClsGedcomSchrijver schrijver(Instellingen(versie));
    std::vector<int32_t> ids;
    db.personen.voorElk([&](const ClsPersoonRecord& p) { ids.push_back(int32_t(p.Id)); });
    schrijver.ZetPersonen(std::move(ids));
    goed = WriteGedcomFile(schrijver, db, uitvoer, 2, GedcomRecordschrijvers(db));
    return {klok.wand(), klok.cpu()};
}

// Imports the file and exports it in 5.5.1 and 7.0; items is what a cost is given per.
bool Meet(const QByteArray& bytes, const char* wat, double items, const char* per)
{
    QTemporaryDir map;
    const QString ged = map.filePath(u"bench.ged"_s);
    {
        QFile f(ged);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return false;
    }
    Klokken importklok;
    std::unique_ptr<ClsDatabase> db = Importeer(ged, map.filePath(u"Bench.kstf"_s), importklok);
    if (!db)
        return false;
    const double iw = importklok.wand();
    const double ic = importklok.cpu();
    std::printf("%s: import of %.1f MB in %.3f s wall, %.3f s processor (%.3f us per %s wall, %.3f us processor)\n", wat,
                double(bytes.size()) / 1e6, iw, ic, iw * 1e6 / items, per, ic * 1e6 / items);
    bool alles = true;
    for (const int versie : {ClsGedcomSchrijver::Gedcom551, ClsGedcomSchrijver::Gedcom70}) {
        bool goed = false;
        const QString uit = map.filePath(u"export.ged"_s);
        const Tijden t = Exporteer(*db, versie, uit, goed);
        std::printf("%s: export %s of %.1f MB in %.3f s wall, %.3f s processor (%.3f us per %s wall, %.3f us "
                    "processor)%s\n",
                    wat, versie == ClsGedcomSchrijver::Gedcom551 ? "5.5.1" : "7.0",
                    double(QFileInfo(uit).size()) / 1e6, t.wand, t.cpu, t.wand * 1e6 / items, per,
                    t.cpu * 1e6 / items, goed ? "" : " MISLUKT");
        alles = alles && goed;
    }
    std::fflush(stdout);
    Nskestrum::OpenDatabase = nullptr;
    db->sluitStamboom();
    return alles;
}

int InKindproces(const std::function<bool()>& stap)
{
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const bool goed = stap();
        std::fflush(stdout);
        ::_exit(goed ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return 1;
    return WEXITSTATUS(status);
}

int Notitie(uint64_t tekens)
{
    return InKindproces([tekens] {
        const std::string wat = "note of " + std::to_string(tekens) + " characters";
        return Meet(NotitieGedcom(tekens), wat.c_str(), double(tekens), "character");
    });
}

int Gezin(uint32_t kinderen)
{
    return InKindproces([kinderen] {
        const std::string wat = "family of " + std::to_string(kinderen) + " children";
        return Meet(GezinGedcom(kinderen), wat.c_str(), double(kinderen), "child");
    });
}

int draai(int argc, char** argv)
{
    if (argc == 3 && std::string_view(argv[1]) == "note")
        return Notitie(std::strtoull(argv[2], nullptr, 10));
    if (argc == 3 && std::string_view(argv[1]) == "family")
        return Gezin(uint32_t(std::strtoul(argv[2], nullptr, 10)));
    if (argc != 1) {
        std::printf("gebruik: %s [note <tekens> | family <kinderen>]\n", argv[0]);
        return 2;
    }
    const Klokken klok;
    int code = 0;
    for (const uint64_t tekens : {10'000ull, 1'000'000ull, 10'000'000ull})
        code |= Notitie(tekens);
    for (const uint32_t kinderen : {10'000u, 100'000u})
        code |= Gezin(kinderen);
    rusage kinderen{};
    getrusage(RUSAGE_CHILDREN, &kinderen);
    const double cpu = double(kinderen.ru_utime.tv_sec + kinderen.ru_stime.tv_sec)
                     + double(kinderen.ru_utime.tv_usec + kinderen.ru_stime.tv_usec) * 1e-6;
    std::printf("whole run: %.2f s wall, %.2f s processor\n", klok.wand(), klok.cpu() + cpu);
    return code;
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    Nseigenschappen::SetDefaults();
    return draaiMetFoutmelding(draai, argc, argv);
}
