// The template interpreter over a generated tree at two sizes ten times apart: a person
// page for every person, each written as a file of its own (HTML escaping, filters, date
// patterns, the fact loop, secret and consent notes, numbers through choice lists, an
// interval, a bracket test). The tree holds every structure these tokens read: persons
// with every date qualifier and unknown parts, times, lengths and weights, every sex,
// baptism and disposal kind, the deceased, excluded, circumcision, research and consent
// flags; notes with secret passages, "<NT>" markup, ampersands and links; facts of all
// eleven kinds with postcodes, end dates and notes.
//
// Prints, per size: the time, the cost per person, the tokens per second, the files
// written and the peak memory.

#include "Benchhulp.h"
#include "database/ClsBulkinvoer.h"
#include "database/ClsDatabase.h"
#include "templates/ClsRapportRegeluitvoer.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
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
<a href="_LINK">_LINK._SUBS(1,5)._UPPE</a>
</body></html>
_WRITEND
)"_s;

// Writes the files on the calling thread, as the report thread's service does for a run without windows.
class Bestandsschrijver : public ClsRapportRegeluitvoer {
public:
    void WriteOutputLine(const QString&) override {}
    bool Afbreken() const override { return false; }
    QString WriteFile(const QString& pad, const QString& tekst, int32_t modus, const QString& map) override
    {
        ++bestanden;
        return ClsRapportRegeluitvoer::WriteFile(pad, tekst, modus, map);
    }
    uint64_t bestanden = 0;
};

ClsDatum datum(uint32_t i, int basisjaar)
{
    const auto kwalificatie = DatumKwalificatie(i % 7 == 0 ? 1 + (i / 7) % 3 : 0);
    const int dag = i % 31 == 0 ? ClsDatum::OnbekendeDag : 1 + int(i % 28);
    const int maand = i % 37 == 0 ? ClsDatum::OnbekendeMaand : 1 + int(i % 12);
    return ClsDatum::Maak(dag, maand, basisjaar + int(i % 120), kwalificatie, i % 997 == 0);
}

void bouw(ClsDatabase& db, uint32_t aantal)
{
    std::vector<uint32_t> notities;
    for (uint32_t i = 0; i < 64; ++i) {
        const QString n = QString::number(i);
        notities.push_back(db.notities.tekstId(
            u"Notitie "_s + n + u" over   de familie & [*geheim "_s + n + u"*] <NT><b>vet</b></NT> zie https://example.org/"_s
                + n + u" <tag>"_s,
            true));
    }
    using P = ClsPersoonRecord;
    ClsBestandMetGenericListRecords<ClsPersoonRecord>& personen = db.personen;
    const auto opId = [](const ClsPersoonRecord& a, const ClsPersoonRecord& b) { return a.Id < b.Id; };
    for (uint32_t id = 1; id <= aantal; ++id) {
        P p;
        p.Id = id;
        p.Geslacht = uint8_t(id % 3);
        p.DatumGeboorte = datum(id, 1750);
        p.DatumGeboorteaangifte = id % 5 ? datum(id + 1, 1750) : ClsDatum();
        p.TijdstipGeboorte = ClsTijd((uint32_t(id % 24) << 22) | (uint32_t(id % 60) << 16));
        p.DatumDoop = id % 2 ? datum(id + 3, 1750) : ClsDatum();
        p.PlaatsIdDoop = id % 4 == 1 ? 1 : 0;
        p.LengteBijGeboorte = id % 3 ? int32_t(45 + id % 10) : 0;
        p.GewichtBijGeboorte = id % 3 ? int32_t(2500 + id % 2000) : 0;
        p.Lijkbezorgingvorm = uint8_t(id % 6);
        if (id % 3 != 0) {
            p.d_datumOverlijden = datum(id, 1820);
            p.DatumOverlijdenaangifte = datum(id + 2, 1820);
            p.zetVlag(P::Overleden, true);
        }
        p.NotitieIdPersoon = id % 3 == 0 ? 0 : int32_t(notities[id % notities.size()]);
        p.ToestemmingsnotitieId = id % 11 == 0 ? int32_t(notities[(id + 1) % notities.size()]) : 0;
        p.zetVlag(P::ToestemmingVoorPublicatie, id % 11 == 0);
        p.zetVlag(P::UitsluitenVanPublicatie, id % 50 == 0);
        p.zetVlag(P::Geboorteritueel, id % 40 == 0);
        p.zetVlag(P::CheckOverlijden, id % 9 == 0);
        personen.voegRecordToe(p, opId);
    }
    // One to three facts a person, of all eleven kinds, appended in a bulk entry.
    ClsBulkinvoer bulk(db);
    for (uint32_t id = 1; id <= aantal; ++id) {
        for (uint32_t k = 0; k <= id % 3; ++k) {
            ClsFeitRecord f;
            f.Soort = int32_t((id + k) % 11);
            f.DatumBegin = datum(id + k, 1780);
            f.DatumEind = (id + k) % 2 ? datum(id + k, 1800) : ClsDatum();
            if (f.Soort == ClsFeitRecord::Adres)
                f.zetPostcode(u"1234 ab"_s);
            f.NotitieId = k == 1 ? notities[(id + k) % notities.size()] : 0;
            db.voegFeitToe(id, 1, f, false);
        }
    }
}

// One run per person of the template; prints the figures under the label.
int draai(ClsDatabase& db, uint32_t aantal, const QString& map, const QString& tekst, const char* label)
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
    parser.Uitvoermap = uitvoer;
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
    Stopwatch tijd;
    QString hoofduitvoer;
    uint64_t tekens = 0;
    for (uint32_t id = 1; id <= aantal; ++id) {
        hoofduitvoer.clear();
        ClsSjabloonBestand uit(nullptr, &hoofduitvoer);
        uit.Open(false);
        parser.PersoonsbestandPatroon = u"p"_s + QString::number(id) + u"._FILEMODE"_s;
        parser.UitvoerbestandNaam = parser.PersoonsbestandPatroon;
        parser.Run(sjabloon, uit, db.kopieerPersoon(id));
        tekens += uint64_t(hoofduitvoer.size());
    }
    const double s = tijd.s();
    const uint64_t stappen = ClsSjabloonParser::Stappen() - stappenVoor;
    std::printf("  %s: %.2f s, %.1f us per person, %.2f M tokens/s, %llu files, %.0f characters per page, %d errors, "
                "peak %ld MiB\n",
                label, s, s * 1e6 / aantal, double(stappen) / s / 1e6, static_cast<unsigned long long>(schrijver.bestanden),
                double(tekens) / aantal, parser.AantalFouten(), piekMiB());
    return 0;
}

int meet(uint32_t aantal)
{
    QTemporaryDir map;
    const auto db = nieuweGeheugenstamboom(map.filePath(u"Pagina's.kstf"_s));
    if (!db) {
        std::fprintf(stderr, "tree not made\n");
        return 1;
    }
    Stopwatch opbouw;
    bouw(*db, aantal);
    const double opbouwS = opbouw.s();

    std::printf("%u persons (tree built in %.2f s, peak %ld MiB)\n", aantal, opbouwS, piekMiB());
    QString inGeheugen = Pagina;
    inGeheugen.replace(u"\n_WRITBEGI\n"_s, u"\n"_s).replace(u"_WRITEND\n"_s, QString());
    if (const int fout = draai(*db, aantal, map.path(), Pagina, "page files"))
        return fout;
    if (const int fout = draai(*db, aantal, map.path(), inGeheugen, "pages in memory"))
        return fout;
    Nskestrum::OpenDatabase = nullptr;
    return 0;
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    InstalleerStamboompakker();
    if (argc > 1)
        return meet(uint32_t(std::strtoul(argv[1], nullptr, 10)));
    for (const uint32_t n : {10'000u, 100'000u})
        if (const int fout = meet(n))
            return fout;
    return 0;
}
