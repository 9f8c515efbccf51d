// The template interpreter over a generated tree at two sizes ten times apart: a register
// of all persons in one run (the whole file as a set, sorted, with a page test per
// person); per person its numbered ancestor and descendant sets (filled with relatives and
// walked); and a page for every person, once as a file of its own and once into memory
// (HTML escaping, filters, date patterns, the fact loop, secret and consent notes, numbers
// through choice lists, an interval, a bracket test, relation, child, parent and witness
// loops, media). The tree is the shared synthetic tree (relations of every form, parent
// links of every kind, witnesses in every role, facts of all eleven kinds, media, online
// matches, privacy flags, a pedigree loop) with what pages add: times, lengths, weights,
// registration dates, every disposal kind, notes with secret passages, "<NT>" markup,
// ampersands and links, consent notes, research marks and groups.
//
// Then the interpreter's own pace: a loop that adds to a variable and compares it, the same
// loop building a text, and a walk over every record (and the fill of its set alone).
//
// Prints, per size and report: the time, the cost per person, the tokens (steps) per
// second, the files written and the peak memory; and how long a runaway loop runs before
// the default step budget ends it.

#include "Benchhulp.h"
#include "SynthetischeStamboom.h"
#include "database/ClsDatabase.h"
#include "platform/NsGeheugen.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "templates/ClsRapportRegeluitvoer.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString Pagina = uR"(_FILEMODE("html","overwrite")_METALINK("p[&_GENENUM&]._FILEMODE")
_WRITBEGI
<html><body>
<h1>Persoon</h1>
<p>_SEX("man;vrouw;onbekend"), _BAPTTYPE("geen doop;gedoopt;besneden"), _BURITYPE("-;crematie;begrafenis;wetenschap;vermist;onbekend;resomatie")</p>
<p>Aangifte geboorte _BIRRDATE("DDD D MMMM YYYY")[& om _BIRTTIME&], overlijden _DEARDATE("D MMM YYYY")</p>
<p>[&Lengte _BIRTLENG cm, &]gewicht _BIRTWEIG._FILL(6,"0") g</p>
<p>_NOTESECRET._SPAC</p>
<p>_DEARDATE([:_DIFFDATE(_BIRRDATE)_Y:]) jaar, _INQU("geen onderzoek;onderzoek")</p>
<ul>
_FACTBEGI
<li>[&_FACTSTAR("YYYY")&][& - _FACTSTOP("YYYY")&] _FACTZIP._UPPE _FACTNOTESECRET</li>
_FACTEND
</ul>
<p>_FACTAMOU(_OCCU) beroepen; [?_FACT(_ADDR)=1?]?_BEGI
adres bekend
_ELSE
geen adres
_END
</p>
<p>_PERMNOTE</p>
<p>Ouders: _FATHBEGI _NAME _SURN _FATHEND/_MOTHBEGI _NAME _SURN[_STEP] _MOTHEND</p>
_RELABEGI
<p>_RELATYPE met _NAME _SURN (_RELASTAR("YYYY"))[&, gescheiden _DIVDATE("YYYY")&]: _CHILBEGI _NAME[_CHILTYPE] _CHILEND</p>
_RELAEND
<p>Getuigen: _WITNBEGI _NAME _WITNEND; _PHOTAMOU foto's</p>
<a href="_LINK">_LINK._SUBS(1,5)._UPPE</a>
</body></html>
_WRITEND
)"_s;

// The register: every person of the file, sorted by name, each a link to the page named by
// the person file pattern when the person has a page (not excluded from publication).
const QString Register = uR"(_FILEMODE("html","overwrite")_METAPRIVATE("priv","1")
_WRITBEGI
<html><body><h1>Register</h1><ul>
_SETDEF("r")_SETFILL("r",_FAMIFILE)_SETSORT("r",_SURN,_NAMEFIRS)_SETBEGI("r")
<li>_LINK?_BEGI
<a href="_LINK">_SURN, _NAME</a>
_ELSE
_SURN, _NAME
_END
 _BIRTDATE("YYYY")-_DEATDATE("YYYY")</li>
_SETEND
</ul></body></html>
_WRITEND
)"_s;

// The numbered sets of the current person: ancestors with their numbers, descendants with
// their branch numbers.
const QString Verwanten = uR"(<h2>Voorouders van _NAME</h2>
_SETDEF("a")_SETFILL("a",_ASCE)_SETBEGI("a")
<p>_ASCENUM _NAME _SURN _BIRTDATE("YYYY")</p>
_SETEND
<h2>Nakomelingen</h2>
_SETDEF("d")_SETFILL("d",_DESC)_SETBEGI("d")
<p>_DESCNUM(_DESCSUBN) _GENENUM _NAME _SURN</p>
_SETEND
)"_s;

// With weggooien the files are counted, not written (what the pages alone cost).
bool weggooien = false;
// Off: every loop pass and walk element runs over the text, for the compact form's gain.
bool compacteLussen = true;
// The budget's steps a processor second of the last run.
double laatsteTempo = 0;

// Writes the files as the report thread's service does for a run without windows: beside
// the run on writer threads of its own.
class Bestandsschrijver : public ClsRapportRegeluitvoer {
public:
    Bestandsschrijver() { SchrijfBestandenErnaast(); }
    ~Bestandsschrijver() override { WachtOpBestanden(); }
    void WriteOutputLine(const QString&) override {}
    bool Afbreken() const override { return false; }
    QString WriteFile(const QString& pad, const QString& tekst, int32_t modus, const QString& map) override
    {
        ++bestanden;
        tekens += uint64_t(tekst.size());
        return weggooien ? QString() : ClsRapportRegeluitvoer::WriteFile(pad, tekst, modus, map);
    }
    uint64_t bestanden = 0;
    uint64_t tekens = 0;
};

// What the pages read beyond the shared tree: times, lengths and weights, registration
// dates, every disposal kind, notes with markup, consent notes, research marks; and three
// groups of a tenth, a seventh and a third of the persons.
void verrijk(ClsDatabase& db)
{
    std::vector<int32_t> notities;
    for (uint32_t i = 0; i < 64; ++i) {
        const QString n = QString::number(i);
        notities.push_back(int32_t(db.notities.tekstId(
            u"Notitie "_s + n + u" over   de familie & [*geheim "_s + n + u"*] <NT><b>vet</b></NT> zie https://example.org/"_s
                + n + u" <tag>"_s,
            true)));
    }
    using P = ClsPersoonRecord;
    ClsBestandMetGenericListRecords<P>& tabel = db.personen;
    std::vector<P> personen = tabel.records();
    tabel.wisRecords();
    const auto opId = [](const P& a, const P& b) { return a.Id < b.Id; };
    for (P& p : personen) {
        const uint32_t id = p.Id;
        p.DatumGeboorteaangifte = id % 5 ? datum(id + 1, 1750) : ClsDatum();
        p.TijdstipGeboorte = ClsTijd((uint32_t(id % 24) << 22) | (uint32_t(id % 60) << 16));
        p.LengteBijGeboorte = id % 3 ? int32_t(45 + id % 10) : 0;
        p.GewichtBijGeboorte = id % 3 ? int32_t(2500 + id % 2000) : 0;
        p.Lijkbezorgingvorm = uint8_t(id % 6);
        if (p.vlag(P::Overleden))
            p.DatumOverlijdenaangifte = datum(id + 2, 1820);
        if (id % 3 == 1)
            p.NotitieIdPersoon = notities[id % notities.size()];
        p.ToestemmingsnotitieId = id % 11 == 0 ? notities[(id + 1) % notities.size()] : 0;
        p.zetVlag(P::ToestemmingVoorPublicatie, id % 11 == 0);
        p.zetVlag(P::CheckOverlijden, id % 9 == 0);
        tabel.voegRecordToe(p, opId);
    }
    const uint32_t aantal = uint32_t(personen.size());
    for (const auto& [naam, deler] : {std::pair{u"Tiende"_s, 10u}, std::pair{u"Zevende"_s, 7u}, std::pair{u"Derde"_s, 3u}}) {
        ClsGroepRecord groep;
        groep.NaamId = db.groepteksten.tekstId(naam, true);
        groep.zetSoort(ClsGroepRecord::Samengesteld);
        db.voegGroepToe(groep);
        std::vector<ClsGroepJoinRecord> leden;
        for (uint32_t id = 1; id <= aantal; ++id)
            if (id % deler == 1)
                leden.emplace_back(id, Joinsoort::Persoon, groep.Id, Joinsoort::Groep);
        db.voegGroepLedenToe(leden);
    }
}

// One run per person of the template, or one run for the first person when eenmaal is
// set; prints the figures under the label, per person of the tree.
int draai(ClsDatabase& db, uint32_t aantal, const QString& map, const QString& tekst, const char* label,
          bool eenmaal = false)
{
    const QString sjabloonpad = map + u"/"_s + QString::fromUtf8(label) + u".ksj"_s;
    {
        QFile f(sjabloonpad);
        f.open(QIODevice::WriteOnly);
        f.write(tekst.toUtf8());
    }
    const QString uitvoer = map + u"/uit/"_s;
    QDir().mkpath(uitvoer);
    Bestandsschrijver schrijver;
    ClsSjabloonParser parser;
    parser.Stamboom = &db;
    parser.Passen = compacteLussen ? ClsSjabloonParser::Paswijze::Snelst : ClsSjabloonParser::Paswijze::Tekst;
    parser.Uitvoermap = uitvoer;
    // The media files lie in the tree's material folder (their contents are never read).
    Nseigenschappen::MaterialFolder = map + u"/materiaal/"_s;
    QDir().mkpath(Nseigenschappen::MaterialFolder);
    parser.Materiaalmappen.materiaal = Nseigenschappen::MaterialFolder;
    parser.Draad = &schrijver;
    ClsSjabloonBestand sjabloon(nullptr, sjabloonpad, 0);
    sjabloon.Open(true);
    QString meldingen;
    {
        ClsSjabloonBestand uit(nullptr, &meldingen);
        uit.Open(false);
        ClsSjabloonBlokContext context;
        if (!parser.Preprocess(sjabloon, uit, context)) {
            std::fprintf(stderr, "preprocessing failed: %s\n", qPrintable(meldingen));
            return 1;
        }
    }
    const uint64_t stappenVoor = ClsSjabloonParser::Stappen();
    const std::clock_t processorVoor = std::clock();
    Stopwatch tijd;
    QString hoofduitvoer;
    uint64_t tekens = 0;
    QString eersteMelding;
    for (uint32_t id = 1; id <= (eenmaal ? 1 : aantal); ++id) {
        hoofduitvoer.clear();
        ClsSjabloonBestand uit(nullptr, &hoofduitvoer);
        uit.Open(false);
        if (eenmaal) {
            parser.UitvoerbestandNaam = u"register._FILEMODE"_s;
        } else {
            parser.PersoonsbestandPatroon = u"p"_s + QString::number(id) + u"._FILEMODE"_s;
            parser.UitvoerbestandNaam = parser.PersoonsbestandPatroon;
        }
        parser.Run(sjabloon, uit, db.kopieerPersoon(id));
        tekens += uint64_t(hoofduitvoer.size());
        if (eersteMelding.isEmpty() && hoofduitvoer.contains(u"Fout - "_s))
            eersteMelding = hoofduitvoer.mid(hoofduitvoer.indexOf(u"Fout - "_s)).section(u'\n', 0, 0);
    }
    const double s = tijd.s();
    const double processor = double(std::clock() - processorVoor) / CLOCKS_PER_SEC;
    const uint64_t stappen = ClsSjabloonParser::Stappen() - stappenVoor;
    // The budget counts the run's own steps (tokens, loop passes and set elements).
    laatsteTempo = processor > 0 ? double(eenmaal ? uint64_t(parser.RunStappen()) : stappen) / processor : 0.0;
    std::printf("  %s: %.3f s (processor %.3f s), %.3f us per person, %.2f M tokens/s (%.2f M per processor second), %llu files, %.0f characters per "
                "person, %d errors, peak %ld MiB\n",
                label, s, processor, s * 1e6 / aantal, double(stappen) / s / 1e6,
                processor > 0 ? double(stappen) / processor / 1e6 : 0.0, static_cast<unsigned long long>(schrijver.bestanden),
                double(tekens + schrijver.tekens) / aantal, parser.AantalFouten(), piekMiB());
    if (!eersteMelding.isEmpty())
        std::printf("    first message: %s\n", qPrintable(eersteMelding));
    if (parser.CompactePassen() > 0)
        std::printf("    %lld passes run from the compact form\n", static_cast<long long>(parser.CompactePassen()));
    return 0;
}

// The record walk, and apart from it the fill alone and a walk with an empty body, so
// that the body's own cost is the difference.
int wandelingMetDelen(ClsDatabase& db, uint32_t aantal, const QString& map, const QString& wandeling)
{
    if (const int fout = draai(db, aantal, map, wandeling, "record walk", true))
        return fout;
    if (const int fout = draai(db, aantal, map, u"_SETDEF(\"w\")_SETFILL(\"w\",_FAMIFILE)"_s, "  its fill alone", true))
        return fout;
    if (const int fout = draai(db, aantal, map, u"_SETDEF(\"w\")_SETFILL(\"w\",_FAMIFILE)_SETBEGI(\"w\")_SETEND\n"_s,
                               "  its fill and a walk with an empty body", true))
        return fout;
    // Once more, now that the first run has read every record, and then over the text.
    if (const int fout = draai(db, aantal, map, wandeling, "  the record walk again", true))
        return fout;
    compacteLussen = false;
    if (const int fout = draai(db, aantal, map, wandeling, "  the record walk over the text", true)) {
        compacteLussen = true;
        return fout;
    }
    compacteLussen = true;
    {
        // As a user's report runs: the privacy filter is on unless the user turns it off.
        Nsinstellingen::PreferencesPrivacy.Active = true;
        const int fout = draai(db, aantal, map, wandeling, "  the record walk with the privacy filter on", true);
        Nsinstellingen::PreferencesPrivacy.Active = false;
        if (fout)
            return fout;
    }
    // A report's line per person, seven values, so that what a value costs shows beside what
    // the element costs.
    return draai(db, aantal, map,
                 u"_SETDEF(\"w\")_SETFILL(\"w\",_FAMIFILE)_SETBEGI(\"w\")_NAME _SURN, * _BIRTDATE(\"D MMMM YYYY\") _BIRTPLAC; "
                 u"+ _DEATDATE(\"D MMMM YYYY\") _DEATPLAC (_CODE)\n_SETEND\n"_s,
                 "  a report line per person (seven values)", true);
}

enum class Alleen { Alles, Register, Verwantensets, Paginabestanden, Lus, Tekstlus, Wandeling, AlleenWandelen, Tempo };

int meet(uint32_t aantal, Alleen alleen)
{
    QTemporaryDir map;
    const auto db = nieuweGeheugenstamboom(map.filePath(u"Pagina's.kstf"_s));
    if (!db) {
        std::fprintf(stderr, "tree not made\n");
        return 1;
    }
    Stopwatch opbouw;
    bouw(*db, aantal);
    verrijk(*db);
    const double opbouwS = opbouw.s();

    std::printf("%u persons (tree built in %.2f s, peak %ld MiB)\n", aantal, opbouwS, piekMiB());
    QString inGeheugen = Pagina;
    inGeheugen.replace(u"\n_WRITBEGI\n"_s, u"\n"_s).replace(u"_WRITEND\n"_s, QString());
    // A page per person in one run, as a website's template makes them.
    const qsizetype begin = Pagina.indexOf(u"\n_WRITBEGI"_s);
    const QString inEenRun = u"_FILEMODE(\"html\",\"overwrite\")_METALINK(\"_NAME[&_&]_CODEINTE[&.&]_FILEMODE\")\n"
                             u"_SETDEF(\"alle\")_SETFILL(\"alle\",_FAMIFILE)_SETBEGI(\"alle\")\n_FILENAME(_METALINK)"_s
        + Pagina.mid(begin) + u"_SETEND\n"_s;
    if (alleen == Alleen::Verwantensets) {
        const int fout = draai(*db, aantal, map.path(), Verwanten, "ancestor and descendant sets");
        Nskestrum::OpenDatabase = nullptr;
        return fout;
    }
    if (alleen == Alleen::Paginabestanden) {
        const int fout = draai(*db, aantal, map.path(), inEenRun, "page files in one run", true);
        Nskestrum::OpenDatabase = nullptr;
        return fout;
    }
    const auto lus = [aantal](const QString& binnen) {
        return u"_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)"_s + binnen + u"[?_VAROUT(\"i\")="_s
            + QString::number(uint64_t(aantal) * 10) + u"?]?_BEGI\n_BRK\n_END\n_LOOPEND\n"_s;
    };
    const QString wandeling = u"_SETDEF(\"w\")_SETFILL(\"w\",_FAMIFILE)_SETBEGI(\"w\")_SURN _BIRTDATE(\"YYYY\")\n_SETEND\n"_s;
    if (alleen == Alleen::AlleenWandelen) {
        // The record walk alone, five times over, for a profile of its steps without the rest.
        for (int keer = 0; keer < 5; ++keer)
            if (const int fout = draai(*db, aantal, map.path(), wandeling, "record walk", true))
                return fout;
        Nskestrum::OpenDatabase = nullptr;
        return 0;
    }
    if (alleen == Alleen::Lus || alleen == Alleen::Tekstlus || alleen == Alleen::Wandeling) {
        const int fout = alleen == Alleen::Lus
            ? draai(*db, aantal, map.path(), lus(QString()), "loop adding and comparing a variable", true)
            : alleen == Alleen::Tekstlus ? draai(*db, aantal, map.path(), lus(u"_NAME _SURN, "_s), "loop building a text", true)
                                         : wandelingMetDelen(*db, aantal, map.path(), wandeling);
        Nskestrum::OpenDatabase = nullptr;
        return fout;
    }
    if (alleen != Alleen::Tempo)
        if (const int fout = draai(*db, aantal, map.path(), Register, "register", true))
            return fout;
    if (alleen == Alleen::Register) {
        Nskestrum::OpenDatabase = nullptr;
        return 0;
    }
    if (alleen != Alleen::Tempo) {
        if (const int fout = draai(*db, aantal, map.path(), Verwanten, "ancestor and descendant sets"))
            return fout;
        if (const int fout = draai(*db, aantal, map.path(), Pagina, "page files, a run per person"))
            return fout;
        if (const int fout = draai(*db, aantal, map.path(), inEenRun, "page files in one run", true))
            return fout;
        if (const int fout = draai(*db, aantal, map.path(), inGeheugen, "pages in memory"))
            return fout;
    }
    // The interpreter's own pace, in steps a second: a loop that adds to a variable and
    // compares it (ten passes per person), the same loop building a text of names, and a
    // walk over every record of the file.
    if (const int fout = draai(*db, aantal, map.path(), lus(QString()), "loop adding and comparing a variable", true))
        return fout;
    {
        // How long a runaway loop of that pace runs before the default step budget ends it.
        const int64_t budget = ClsSjabloonParser().MaximaleStappen;
        std::printf("  a runaway loop at this pace spends the default budget of %lld steps in %.0f s\n",
                    static_cast<long long>(budget), laatsteTempo > 0 ? double(budget) / laatsteTempo : 0.0);
    }
    if (const int fout = draai(*db, aantal, map.path(), lus(u"_NAME _SURN, "_s), "loop building a text", true))
        return fout;
    if (const int fout = wandelingMetDelen(*db, aantal, map.path(), wandeling))
        return fout;
    // What of the walk is the fill of its set.
    if (const int fout = draai(*db, aantal, map.path(), u"_SETDEF(\"w\")_SETFILL(\"w\",_FAMIFILE)\n"_s,
                               "the walk's set fill alone", true))
        return fout;
    Nskestrum::OpenDatabase = nullptr;
    return 0;
}

}

int main(int argc, char** argv)
{
    // Measured as the program runs: with its heap on large pages where the system has them.
    NsGeheugen::GroteBladzijdenBijStart(argv);
    QCoreApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    // A number runs that size alone; "register", "sets", "files" or "loop" after it runs the
    // register, the ancestor and descendant sets, the page files in one run or the variable
    // loop alone (for a profile or a trace of it),
    // "text" and "walk" the loop building a text or the record walk alone ("walkonly" without
    // its parts, five times);
    // "pace" runs the three loops of the interpreter's own pace; "discard" counts the files
    // without writing them.
    Alleen alleen = Alleen::Alles;
    uint32_t aantal = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "register") == 0)
            alleen = Alleen::Register;
        else if (std::strcmp(argv[i], "sets") == 0)
            alleen = Alleen::Verwantensets;
        else if (std::strcmp(argv[i], "files") == 0)
            alleen = Alleen::Paginabestanden;
        else if (std::strcmp(argv[i], "loop") == 0)
            alleen = Alleen::Lus;
        else if (std::strcmp(argv[i], "text") == 0)
            alleen = Alleen::Tekstlus;
        else if (std::strcmp(argv[i], "walk") == 0)
            alleen = Alleen::Wandeling;
        else if (std::strcmp(argv[i], "walkonly") == 0)
            alleen = Alleen::AlleenWandelen;
        else if (std::strcmp(argv[i], "pace") == 0)
            alleen = Alleen::Tempo;
        else if (std::strcmp(argv[i], "discard") == 0)
            weggooien = true;
        else
            aantal = uint32_t(std::strtoul(argv[i], nullptr, 10));
    }
    if (aantal > 0)
        return meet(aantal, alleen);
    for (const uint32_t n : {10'000u, 100'000u})
        if (const int fout = meet(n, alleen))
            return fout;
    return 0;
}
