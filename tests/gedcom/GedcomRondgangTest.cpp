// The files of other programs imported, exported (in their own version and in 5.5.1) and
// imported again: the second tree has the same persons, families, names, dates, places,
// facts and links as the first. Ids may differ between the trees, so persons and relations
// are compared by their order of import.

#include "GedcomImportTesthulp.h"
#include "GedcomRondgangTesthulp.h"
#include "gedcom/NsGedcomKop.h"

#include "util/NsNotitieregel.h"

#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One datum of a tree and the persons (by their place in the order of import, from 1) it
// belongs to.
struct Gegeven {
    std::string waarde;
    std::vector<int> personen;
};
// What a tree holds, by a description of each datum: "persoon 2 geboortedatum".
using Boombeeld = std::map<std::string, Gegeven>;

std::string Datum(ClsDatum d)
{
    if (d.isLeeg())
        return {};
    static const char* const kwalificaties[] = {"", "voor ", "rond ", "na "};
    return kwalificaties[int(d.kwalificatie()) & 3] + std::to_string(d.dag()) + '-' + std::to_string(d.maand()) + '-'
        + std::to_string(d.jaar()) + (d.voorChristus() ? " v.C." : "");
}

std::string Tekst(const ClsBestandMetTekstrecords& tabel, uint32_t id)
{
    return id == 0 ? std::string() : tabel.geefTekst(id).toStdString();
}

// A note as a file holds it whatever the version: without the marks of the user's lines (a
// line of the import's that goes out as note text comes back as the user's), no blank at the
// end of a line (no 5.5.1 line may end in one), and the lines the import keeps of the events (one "Datum in
// GEDCOM", "Waarde in GEDCOM", ... line each) after its other lines, in order of their
// text, since they come back in the order in which the export writes the events and their
// lines.
std::string Notitietekst(const ClsBestandMetTekstrecords& tabel, uint32_t id)
{
    if (id == 0)
        return {};
    const auto bewaard = [](const QString& regel) {
        for (const char16_t* label : {NsNotitieregel::Datum, NsNotitieregel::Waarde, NsNotitieregel::Type,
                                      NsNotitieregel::Zekerheid, NsNotitieregel::Brondatum})
            if (regel.startsWith(QStringView(label)))
                return true;
        return regel.startsWith(QString::fromUtf16(NsNotitieregel::Notitie) + u" ("_s);
    };
    QStringList regels;
    QStringList datums;
    bool inBewaard = false;
    for (QString regel : NsNotitieregel::ZonderMerk(tabel.geefTekst(id), false).split(u"\r\n"_s)) {
        while (regel.endsWith(u' '))
            regel.chop(1);
        // A kept line's text goes on in the lines that begin with a tab.
        if (inBewaard && regel.startsWith(u'\t')) {
            datums.back() += u"\r\n"_s + regel;
            continue;
        }
        inBewaard = bewaard(regel);
        (inBewaard ? datums : regels).append(regel);
    }
    datums.sort();
    return (regels + datums).join(u"\r\n"_s).toStdString();
}

// The value text of a fact in the table of its kind.
std::string Feitwaarde(const ClsDatabase& db, const ClsFeitRecord& f)
{
    switch (f.Soort) {
    case ClsFeitRecord::Adres: return Tekst(db.straten, f.WaardeId) + " " + f.postcodeTekst().toStdString();
    case ClsFeitRecord::Beroep: return Tekst(db.beroepen, f.BeroepId);
    case ClsFeitRecord::Religie: return Tekst(db.religies, f.ReligieId);
    case ClsFeitRecord::Functie: return Tekst(db.functies, f.WaardeId);
    case ClsFeitRecord::Heerlijkheid: return Tekst(db.heerlijkheden, f.WaardeId);
    case ClsFeitRecord::Onderscheiding: return Tekst(db.onderscheidingen, f.WaardeId);
    case ClsFeitRecord::Opleiding: return Tekst(db.opleidingen, f.WaardeId);
    case ClsFeitRecord::Predikaat: return Tekst(db.predikaten, f.WaardeId);
    case ClsFeitRecord::Titel: return Tekst(db.titels, f.WaardeId);
    case ClsFeitRecord::Vermelding: return Tekst(db.vermeldingen, f.WaardeId);
    default: return Tekst(db.categorieen, f.WaardeId);
    }
}

Boombeeld Beeld(ClsDatabase& db)
{
    Boombeeld beeld;
    const auto zet = [&](const std::string& wat, const std::string& waarde, std::vector<int> personen) {
        if (!waarde.empty())
            beeld[wat] = {waarde, std::move(personen)};
    };

    std::vector<uint32_t> persoonIds;
    for (const ClsPersoonRecord& p : db.personen.records())
        persoonIds.push_back(p.Id);
    std::sort(persoonIds.begin(), persoonIds.end());
    std::map<uint32_t, int> persoonNr;
    for (size_t i = 0; i < persoonIds.size(); ++i)
        persoonNr[persoonIds[i]] = int(i + 1);
    const auto nr = [&](uint32_t id) {
        const auto it = persoonNr.find(id);
        return it == persoonNr.end() ? 0 : it->second;
    };
    const auto naam = [&](uint32_t id) { return id == 0 ? std::string("-") : "persoon " + std::to_string(nr(id)); };

    // A relation is known by its partners (which of them comes first is not kept by GEDCOM:
    // HUSB and WIFE follow the sex), or without partners by the persons of its family
    // links; for the same persons with several, by its place among them.
    std::vector<ClsRelatieRecord> relaties = db.relatieStore.leesAlle();
    std::sort(relaties.begin(), relaties.end(),
              [](const ClsRelatieRecord& a, const ClsRelatieRecord& b) { return a.RelatieId < b.RelatieId; });
    const std::vector<ClsKoppelingRecord> koppelingen = db.koppelingen.records();
    std::map<uint32_t, std::set<std::string>> gezin;
    for (const ClsKoppelingRecord& k : koppelingen) {
        if (k.RelatieId != 0 && k.KoppelingRol >= 1 && k.KoppelingRol <= 3)
            gezin[k.RelatieId].insert(naam(k.Persoon1Id));
    }
    std::map<uint32_t, std::string> relatieNaam;
    std::map<std::string, int> gelijknamig;
    for (const ClsRelatieRecord& r : relaties) {
        std::string n;
        if (r.Persoon1Id != 0 || r.Persoon2Id != 0) {
            std::vector<std::string> paar{naam(r.Persoon1Id), naam(r.Persoon2Id)};
            std::sort(paar.begin(), paar.end());
            n = "relatie van " + paar[0] + " en " + paar[1];
        } else {
            n = "relatie zonder partners met";
            for (const std::string& p : gezin[r.RelatieId])
                n += ' ' + p;
        }
        const int keer = ++gelijknamig[n];
        relatieNaam[r.RelatieId] = keer > 1 ? n + " #" + std::to_string(keer) : n;
    }

    zet("personen", std::to_string(persoonIds.size()), {});
    zet("relaties", std::to_string(relaties.size()), {});

    for (const uint32_t id : persoonIds) {
        const ClsPersoonRecord p = db.zoekPersoonRecord(id).value_or(ClsPersoonRecord());
        const int n = nr(id);
        const std::string w = naam(id) + ' ';
        zet(w + "geslacht", std::to_string(p.Geslacht), {n});
        zet(w + "voornamen", Tekst(db.voornamen, uint32_t(p.VoornaamId)), {n});
        zet(w + "roepnaam", Tekst(db.voornamen, uint32_t(p.RoepnaamId)), {n});
        zet(w + "tussenvoegsel", Tekst(db.tussenvoegsels, uint32_t(p.TussenvoegselId)), {n});
        zet(w + "achternaam", Tekst(db.achternamen, uint32_t(p.AchternaamId)), {n});
        zet(w + "overleden", p.vlag(ClsPersoonRecord::Overleden) ? "ja" : "", {n});
        zet(w + "levenloos geboren", p.vlag(ClsPersoonRecord::LevenloosGeboren) ? "ja" : "", {n});
        zet(w + "geboortedatum", Datum(p.DatumGeboorte), {n});
        zet(w + "geboorteplaats", Tekst(db.plaatsen, uint32_t(p.PlaatsIdGeboorte)), {n});
        zet(w + "geboorteaangifte", Datum(p.DatumGeboorteaangifte), {n});
        zet(w + "doopdatum", Datum(p.DatumDoop), {n});
        zet(w + "doopplaats", Tekst(db.plaatsen, uint32_t(p.PlaatsIdDoop)), {n});
        zet(w + "overlijdensdatum", Datum(p.d_datumOverlijden), {n});
        zet(w + "overlijdensplaats", Tekst(db.plaatsen, uint32_t(p.PlaatsIdOverlijden)), {n});
        zet(w + "overlijdensaangifte", Datum(p.DatumOverlijdenaangifte), {n});
        zet(w + "lijkbezorgingsdatum", Datum(p.DatumLijkbezorging), {n});
        zet(w + "lijkbezorgingsplaats", Tekst(db.plaatsen, uint32_t(p.PlaatsIdLijkbezorging)), {n});
        // The notes of the events hold what their dates could not.
        zet(w + "geboortenotitie", Notitietekst(db.notities, uint32_t(p.NotitieIdGeboorte)), {n});
        zet(w + "overlijdensnotitie", Notitietekst(db.notities, uint32_t(p.NotitieIdOverlijden)), {n});
        zet(w + "notitie", Notitietekst(db.notities, uint32_t(p.NotitieIdPersoon)), {n});

        std::map<std::string, int> gezien;
        for (const ClsFeitRecord& f : db.feitenVanPersoon(id, 1, -1, false)) {
            const std::string wat = w + "feit " + std::to_string(f.Soort) + " '" + Feitwaarde(db, f) + "'";
            const int keer = ++gezien[wat];
            zet(wat + (keer > 1 ? " #" + std::to_string(keer) : std::string()),
                "van '" + Datum(f.DatumBegin) + "' tot '" + Datum(f.DatumEind) + "' plaats '" + Tekst(db.plaatsen, f.PlaatsId)
                    + "' notitie '" + Notitietekst(db.notities, f.NotitieId) + "'",
                {n});
        }
    }

    for (const ClsRelatieRecord& r : relaties) {
        const std::string w = relatieNaam[r.RelatieId] + ' ';
        const std::vector<int> partners{nr(r.Persoon1Id), nr(r.Persoon2Id)};
        zet(w + "vorm", std::to_string(r.Relatievorm()), partners);
        zet(w + "beeindigd", r.Beeindigd() ? "ja " + std::to_string(r.OntbintenisType()) : "", partners);
        zet(w + "ondertrouwdatum", Datum(r.DatumOndertrouwOfAangifteRegistratie), partners);
        zet(w + "ondertrouwplaats", Tekst(db.plaatsen, r.PlaatsIdOndertrouwOfAangifteRegistratie), partners);
        zet(w + "aanvangsdatum", Datum(r.DatumAanvangRelatie), partners);
        zet(w + "aanvangsplaats", Tekst(db.plaatsen, r.PlaatsIdAanvangRelatie), partners);
        zet(w + "kerkelijke datum", Datum(r.DatumKerkelijkHuwelijkOfSamenlevingscontract), partners);
        zet(w + "kerkelijke plaats", Tekst(db.plaatsen, r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract), partners);
        zet(w + "einddatum", Datum(r.DatumOntbintenis), partners);
        zet(w + "eindplaats", Tekst(db.plaatsen, r.PlaatsIdOntbintenis), partners);
        zet(w + "notitie", Notitietekst(db.notities, r.NotitieIdRelatie), partners);
    }

    for (const ClsKoppelingRecord& k : koppelingen) {
        std::string relatie = "-";
        if (const auto it = relatieNaam.find(k.RelatieId); it != relatieNaam.end())
            relatie = it->second;
        else if (k.RelatieId != 0)
            relatie = "eigen";   // a child relinked as adopted or foster has a relation id of its own
        const std::string wat = "koppeling " + naam(k.Persoon1Id) + " > " + naam(k.Persoon2Id) + " rol "
            + std::to_string(k.KoppelingRol) + " in " + relatie + " soort " + std::to_string(k.Koppelingsoort)
            + " zekerheid " + std::to_string(k.Zekerheid);
        Gegeven& g = beeld[wat];
        g.waarde = std::to_string(std::stoi(g.waarde.empty() ? "0" : g.waarde) + 1) + "x";
        g.personen = {nr(k.Persoon1Id)};
    }
    return beeld;
}

// Every datum that differs between the two trees, with the lines of the file where the
// persons it belongs to begin (regels: the line of each INDI record, in the order of import).
std::vector<std::string> Verschillen(const Boombeeld& eerste, const Boombeeld& tweede, const std::vector<int>& regels)
{
    std::set<std::string> sleutels;
    for (const auto& [wat, g] : eerste)
        sleutels.insert(wat);
    for (const auto& [wat, g] : tweede)
        sleutels.insert(wat);
    std::vector<std::string> uit;
    for (const std::string& wat : sleutels) {
        const auto a = eerste.find(wat);
        const auto b = tweede.find(wat);
        const std::string va = a == eerste.end() ? std::string() : a->second.waarde;
        const std::string vb = b == tweede.end() ? std::string() : b->second.waarde;
        if (va == vb)
            continue;
        std::string plek;
        for (const int p : (a != eerste.end() ? a->second : b->second).personen) {
            if (p >= 1 && p <= int(regels.size()))
                plek += (plek.empty() ? "regel " : ", ") + std::to_string(regels[size_t(p - 1)]);
        }
        uit.push_back((plek.empty() ? std::string() : plek + ": ") + wat + ": '" + va + "' werd '" + vb + "'");
    }
    return uit;
}

// The line numbers (from 1) of the INDI records of a GEDCOM text.
std::vector<int> Persoonregels(const QString& tekst)
{
    static const QRegularExpression indi(u"^\\s*0\\s+@[^@]+@\\s+INDI\\b"_s, QRegularExpression::CaseInsensitiveOption);
    const QStringList regels = QString(tekst).replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n').split(u'\n');
    std::vector<int> uit;
    for (qsizetype i = 0; i < regels.size(); ++i) {
        if (indi.match(regels[i]).hasMatch())
            uit.push_back(int(i + 1));
    }
    return uit;
}

// The import as the import dialog starts it by default.
gedcomimporttest::Opties Dialoogopties()
{
    gedcomimporttest::Opties o;
    o.convertName = false;
    o.convertPrefix = true;
    return o;
}

TEST(GedcomRondgang, CompareFindsEveryKindOfDifference)
{
    gedcomimporttest::Import a(gedcomimporttest::Ged({"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8",
                                                      "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 SEX M", "1 BIRT",
                                                      "2 DATE 5 MAR 1900", "2 PLAC Sneek", "1 OCCU Bakker",
                                                      "0 @I2@ INDI", "1 NAME Anna /Bos/", "1 SEX F",
                                                      "0 @I3@ INDI", "1 NAME Piet /Smit/",
                                                      "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@",
                                                      "1 MARR", "2 DATE 1925", "0 TRLR"}),
                               Dialoogopties());
    gedcomimporttest::Import b(gedcomimporttest::Ged({"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8",
                                                      "0 @I1@ INDI", "1 NAME Jan /Smid/", "1 SEX M", "1 BIRT",
                                                      "2 DATE ABT 5 MAR 1900", "1 OCCU Bakker", "2 DATE 1930",
                                                      "0 @I2@ INDI", "1 NAME Anna /Bos/", "1 SEX F",
                                                      "0 @I3@ INDI", "1 NAME Piet /Smit/",
                                                      "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 DIV",
                                                      "0 TRLR"}),
                               Dialoogopties());
    ASSERT_TRUE(a.db && b.db);
    const std::vector<std::string> verschillen = Verschillen(Beeld(*a.db), Beeld(*b.db), {5, 12, 15});
    const std::vector<std::string> verwacht = {
        "regel 5: koppeling persoon 1 > persoon 3 rol 3 in relatie van persoon 1 en persoon 2 soort 0 zekerheid 0: '1x' werd ''",
        "regel 12: koppeling persoon 2 > persoon 3 rol 3 in relatie van persoon 1 en persoon 2 soort 0 zekerheid 0: '1x' werd ''",
        "regel 15: koppeling persoon 3 > persoon 1 rol 2 in relatie van persoon 1 en persoon 2 soort 0 zekerheid 0: '1x' werd ''",
        "regel 15: koppeling persoon 3 > persoon 2 rol 2 in relatie van persoon 1 en persoon 2 soort 0 zekerheid 0: '1x' werd ''",
        "regel 5: persoon 1 achternaam: 'Smit' werd 'Smid'",
        "regel 5: persoon 1 feit 1 'Bakker': 'van '' tot '' plaats '' notitie ''' werd 'van '33-14-1930' tot "
        "'33-14-1930' plaats '' notitie '''",
        "regel 5: persoon 1 geboortedatum: '5-3-1900' werd 'rond 5-3-1900'",
        "regel 5: persoon 1 geboorteplaats: 'Sneek' werd ''",
        "regel 5, 12: relatie van persoon 1 en persoon 2 aanvangsdatum: '33-14-1925' werd ''",
        "regel 5, 12: relatie van persoon 1 en persoon 2 beeindigd: '' werd 'ja 0'",
    };
    EXPECT_EQ(verschillen, verwacht);
    EXPECT_EQ(Verschillen(Beeld(*a.db), Beeld(*a.db), {}), std::vector<std::string>{});
}

// Differences that the round trip of a file is known to give. Data the program keeps where
// no person reaches it is not a loss of the export; a real loss has a test of its own below,
// which fails while it lasts.
struct Bekend {
    const char* bestand;
    const char* verschil;   // the difference, without the line in front
};
const Bekend BekendeVerschillen[] = {
    // F2 has a marriage and a child but no partners: the import keeps a relation without
    // partners or links, and the export writes the families of the persons it writes.
    {"maximal70.ged", "relatie zonder partners met aanvangsdatum: '33-14-1998' werd ''"},
    {"maximal70.ged", "relatie zonder partners met vorm: '0' werd ''"},
    {"maximal70.ged", "relaties: '2' werd '1'"},
};

bool IsBekend(const QString& bestand, const std::string& verschil)
{
    const size_t begin = verschil.rfind("regel ", 0) == 0 ? verschil.find(": ") + 2 : 0;
    return std::any_of(std::begin(BekendeVerschillen), std::end(BekendeVerschillen), [&](const Bekend& b) {
        return bestand == QLatin1String(b.bestand) && verschil.compare(begin, std::string::npos, b.verschil) == 0;
    });
}

// The first import of every file, its export in its own version and in 5.5.1, and the
// import of each export.
TEST(GedcomRondgang, FilesOfOtherProgramsComeBackTheSame)
{
    const QStringList bestanden = gedcomrondgang::Testbestanden();
    ASSERT_FALSE(bestanden.isEmpty()) << "KESTRUM_TESTDATA is not set";
    for (const QString& naam : bestanden) {
        SCOPED_TRACE(naam.toStdString());
        const QString pad = gedcomrondgang::Testmap() + naam;
        uint32_t lengte = 0;
        TekstCodering codering = TekstCodering::Onleesbaar;
        const QString tekst = NsGedcomBestand::LeesTekst(pad, lengte, codering);
        const int32_t eigen = NsGedcomKop::CheckVersion(tekst);
        std::set<int> versies{ClsGedcomSchrijver::Gedcom551};
        if (eigen == NsGedcomKop::Gedcom55 || eigen == NsGedcomKop::Gedcom70)
            versies.insert(eigen);

        gedcomimporttest::Import eerste(gedcomrondgang::LeesBestand(pad), Dialoogopties());
        ASSERT_TRUE(eerste.db);
        const Boombeeld voor = Beeld(*eerste.db);
        for (const int versie : versies) {
            SCOPED_TRACE("versie " + std::to_string(versie));
            QTemporaryDir map;
            const QByteArray export_ = gedcomrondgang::Exporteer(*eerste.db, versie, map.path());
            ASSERT_FALSE(export_.isEmpty());
            gedcomimporttest::Import tweede(export_, Dialoogopties());
            ASSERT_TRUE(tweede.db);
            EXPECT_FALSE(tweede.cancelled);
            std::vector<std::string> verschillen = Verschillen(voor, Beeld(*tweede.db), Persoonregels(tekst));
            std::erase_if(verschillen, [&](const std::string& v) { return IsBekend(naam, v); });
            EXPECT_EQ(verschillen, std::vector<std::string>{});
            // The second tree writes the same FAM records.
            QTemporaryDir map2;
            const QByteArray opnieuw = gedcomrondgang::Exporteer(*tweede.db, versie, map2.path());
            EXPECT_EQ(opnieuw.count(" FAM\r\n"), export_.count(" FAM\r\n"));
        }
    }
}

// The records of an export, each with its lines, without the header (it holds the moment
// of the export). A record's id is the tree's id of what it holds, which a new tree numbers
// anew: every pointer is named by its place among the pointers of the file.
std::vector<std::string> Records(const QByteArray& export_)
{
    static const QRegularExpression wijzer(u"@[A-Za-z][^@\\s]*@"_s);
    QString tekst = QString::fromUtf8(export_);
    QHash<QString, QString> namen;
    QString genummerd;
    qsizetype vanaf = 0;
    for (QRegularExpressionMatchIterator it = wijzer.globalMatch(tekst); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString oud = m.captured();
        if (!namen.contains(oud))
            namen.insert(oud, u'@' + oud.mid(1, 1) + QString::number(namen.size() + 1) + u'@');
        genummerd += QStringView(tekst).sliced(vanaf, m.capturedStart() - vanaf);
        genummerd += namen.value(oud);
        vanaf = m.capturedEnd();
    }
    genummerd += QStringView(tekst).sliced(vanaf);
    std::vector<std::string> uit;
    for (const QString& regel : genummerd.split(u"\r\n"_s)) {
        if (regel.startsWith(u"0 "_s) || uit.empty())
            uit.emplace_back();
        uit.back() += regel.toStdString() + '\n';
    }
    std::erase_if(uit, [](const std::string& r) { return r.rfind("0 HEAD", 0) == 0; });
    return uit;
}

// An export of every file in 7.0 and in 5.5.1, imported and exported again in the same
// version, writes the same records: the import reads back exactly what the export wrote,
// and the export invents nothing. Individuals come in the order of the persons and
// families in the order the tree made them, which the import keeps; the records they point
// to are written by the tree's ids, which a new tree draws anew, so those are compared as a set.
TEST(GedcomRondgang, AnExportImportedAndExportedAgainGivesTheSameRecords)
{
    const QStringList bestanden = gedcomrondgang::Testbestanden();
    ASSERT_FALSE(bestanden.isEmpty()) << "KESTRUM_TESTDATA is not set";
    const auto gesorteerd = [](std::vector<std::string> records) {
        const auto verwezen = std::stable_partition(records.begin(), records.end(), [](const std::string& r) {
            return r.rfind("0 @I", 0) == 0 || r.rfind("0 @F", 0) == 0;
        });
        std::sort(verwezen, records.end());
        return records;
    };
    for (const QString& naam : bestanden) {
        SCOPED_TRACE(naam.toStdString());
        gedcomimporttest::Import eerste(gedcomrondgang::LeesBestand(gedcomrondgang::Testmap() + naam), Dialoogopties());
        ASSERT_TRUE(eerste.db);
        for (const int versie : {ClsGedcomSchrijver::Gedcom70, ClsGedcomSchrijver::Gedcom551}) {
            SCOPED_TRACE("versie " + std::to_string(versie));
            QTemporaryDir map;
            const QByteArray export_ = gedcomrondgang::Exporteer(*eerste.db, versie, map.path());
            ASSERT_FALSE(export_.isEmpty());
            gedcomimporttest::Import tweede(export_, Dialoogopties());
            ASSERT_TRUE(tweede.db);
            EXPECT_FALSE(tweede.cancelled);
            QTemporaryDir map2;
            const QByteArray opnieuw = gedcomrondgang::Exporteer(*tweede.db, versie, map2.path());
            const std::vector<std::string> voor = gesorteerd(Records(export_));
            const std::vector<std::string> na = gesorteerd(Records(opnieuw));
            EXPECT_EQ(voor.size(), na.size());
            // The first records that differ, in full.
            int getoond = 0;
            for (size_t i = 0; i < std::min(voor.size(), na.size()) && getoond < 3; ++i) {
                if (voor[i] != na[i]) {
                    ADD_FAILURE() << "first export:\n" << voor[i] << "second export:\n" << na[i];
                    ++getoond;
                }
            }
        }
    }
}

// A file named again with another title changes the shared material: the persons read
// before keep the change date their own records gave.
TEST(GedcomRondgang, AMaterialReadAgainKeepsTheChangeDatesOfThePersonsReadBefore)
{
    gedcomimporttest::Import import(
        gedcomimporttest::Ged({"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Jan /Smit/",
                               "1 OBJE", "2 FILE foto.jpg", "2 TITL Eerste", "1 CHAN", "2 DATE 11 JAN 2001",
                               "0 @I2@ INDI", "1 NAME Anna /Bos/", "1 OBJE", "2 FILE foto.jpg", "2 TITL Tweede",
                               "1 OBJE", "2 FILE foto.jpg", "2 TITL Derde", "1 CHAN", "2 DATE 12 FEB 2002", "0 TRLR"}),
        Dialoogopties());
    ASSERT_TRUE(import.db);
    std::vector<std::string> gewijzigd;
    import.db->personen.voorElk([&](const ClsPersoonRecord& p) { gewijzigd.push_back(Datum(p.DatumRecordAangepast)); });
    std::vector<std::string> verwacht{Datum(ClsDatum::Maak(11, 1, 2001)), Datum(ClsDatum::Maak(12, 2, 2002))};
    std::sort(gewijzigd.begin(), gewijzigd.end());
    std::sort(verwacht.begin(), verwacht.end());
    EXPECT_EQ(gewijzigd, verwacht);
}

// The sort text of the street of the first address fact of person 1.
std::optional<QString> Straatsortering(ClsDatabase& db)
{
    for (const ClsFeitRecord& f : db.feitenVanPersoon(1, 1, -1, false)) {
        if (f.Soort == ClsFeitRecord::Adres)
            return SortText(db.straten, f.WaardeId);
    }
    return std::nullopt;
}

// An address whose street has several lines keeps every line and the street's sort text in
// every version, also with more lines than the address-line tags can hold.
TEST(GedcomRondgang, MultiLineStreetOfAnAddressComesBack)
{
    struct Geval {
        std::vector<const char*> adres;
        std::string feit;
        std::optional<QString> sortering;
    };
    const Geval gevallen[] = {
        {{"2 ADDR Dorpsstraat 1", "3 ADR1 Achterhuis", "3 CITY Sneek", "3 POST 8601 AB"},
         "persoon 1 feit 0 'Dorpsstraat 1\r\nAchterhuis 8601 AB'", std::nullopt},
        {{"2 ADDR Dorpsstraat 1", "3 ADR1 Achterhuis", "3 ADR2 Kamer 2", "3 ADR3 Zolder", "3 ADR3 Dakkapel",
          "3 _ADDRAS Dorpsstraat 0001"},
         "persoon 1 feit 0 'Dorpsstraat 1\r\nAchterhuis\r\nKamer 2\r\nZolder\r\nDakkapel '",
         u"Dorpsstraat 0001"_s},
        {{"2 ADDR Dorpsstraat 1", "3 ADR1 Achterhuis", "3 ADR2 Kamer 2", "3 ADR3 Zolder", "3 ADR3 Dakkapel",
          "3 POST 8601 AB", "3 _ADDRAS Dorpsstraat 0001"},
         "persoon 1 feit 0 'Dorpsstraat 1\r\nAchterhuis\r\nKamer 2\r\nZolder\r\nDakkapel 8601 AB'",
         u"Dorpsstraat 0001"_s},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.feit);
        QByteArray bestand = gedcomimporttest::Ged(
            {"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 RESI"});
        for (const char* regel : geval.adres)
            bestand += gedcomimporttest::Ged({regel});
        bestand += gedcomimporttest::Ged({"0 TRLR"});
        gedcomimporttest::Import eerste(bestand, Dialoogopties());
        ASSERT_TRUE(eerste.db);
        const Boombeeld voor = Beeld(*eerste.db);
        ASSERT_TRUE(voor.contains(geval.feit));
        ASSERT_EQ(Straatsortering(*eerste.db), geval.sortering);
        for (const int versie :
             {ClsGedcomSchrijver::Gedcom55, ClsGedcomSchrijver::Gedcom551, ClsGedcomSchrijver::Gedcom70}) {
            SCOPED_TRACE("versie " + std::to_string(versie));
            QTemporaryDir map;
            const QByteArray export_ = gedcomrondgang::Exporteer(*eerste.db, versie, map.path());
            gedcomimporttest::Import tweede(export_, Dialoogopties());
            ASSERT_TRUE(tweede.db);
            EXPECT_EQ(Verschillen(voor, Beeld(*tweede.db), {5}), std::vector<std::string>{}) << export_.toStdString();
            EXPECT_EQ(Straatsortering(*tweede.db), geval.sortering) << export_.toStdString();
            if (versie == ClsGedcomSchrijver::Gedcom55) {
                EXPECT_FALSE(export_.contains("ADR3")) << "5.5 has no third address line";
            }
        }
    }
}


// A family of one partner comes back whole in every version: without children (its marriage,
// divorce and note), and with an adopted child, which stays in that family.
TEST(GedcomRondgang, FamiliesOfOnePartnerComeBack)
{
    const std::vector<std::vector<const char*>> gezinnen = {
        {"0 @F1@ FAM", "1 WIFE @I2@", "1 MARR", "2 DATE 12 MAY 1900", "1 DIV", "2 DATE 1910", "1 NOTE Alleen zij"},
        {"0 @F1@ FAM", "1 HUSB @I1@", "1 MARR", "2 PLAC Sneek"},
        {"0 @F1@ FAM", "1 WIFE @I2@", "1 CHIL @I3@", "1 NOTE Adoptiefmoeder"},
    };
    for (const auto& gezin : gezinnen) {
        SCOPED_TRACE(gezin[1]);
        QByteArray bestand = gedcomimporttest::Ged({"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8",
                                                    "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 SEX M", "0 @I2@ INDI",
                                                    "1 NAME Anna /Berg/", "1 SEX F", "0 @I3@ INDI",
                                                    "1 NAME Piet /Smit/", "1 FAMC @F1@", "2 PEDI adopted"});
        for (const char* regel : gezin)
            bestand += gedcomimporttest::Ged({regel});
        bestand += gedcomimporttest::Ged({"0 TRLR"});
        gedcomimporttest::Import eerste(bestand, Dialoogopties());
        ASSERT_TRUE(eerste.db);
        const Boombeeld voor = Beeld(*eerste.db);
        for (const int versie :
             {ClsGedcomSchrijver::Gedcom55, ClsGedcomSchrijver::Gedcom551, ClsGedcomSchrijver::Gedcom70}) {
            SCOPED_TRACE("versie " + std::to_string(versie));
            QTemporaryDir map;
            const QByteArray export_ = gedcomrondgang::Exporteer(*eerste.db, versie, map.path());
            EXPECT_EQ(export_.count(" FAM\r\n"), 1) << export_.toStdString();
            gedcomimporttest::Import tweede(export_, Dialoogopties());
            ASSERT_TRUE(tweede.db);
            EXPECT_EQ(Verschillen(voor, Beeld(*tweede.db), {}), std::vector<std::string>{}) << export_.toStdString();
            QTemporaryDir tweedeMap;
            EXPECT_EQ(gedcomrondgang::Exporteer(*tweede.db, versie, tweedeMap.path()).count(" FAM\r\n"), 1);
        }
    }
}

// A child of a couple linked to both partners in a way other than birth goes out in the
// couple's family with its PEDI; one born to one partner and adopted by the other goes out
// in it with an ADOP event naming the adoptive parent. Either is one family, and comes back
// with the same links.
TEST(GedcomRondgang, AnAdoptedChildOfACoupleGoesOutInTheCouplesFamily)
{
    struct Geval {
        const char* naam;
        std::vector<const char*> kind;   // the child's lines below its record line
        bool pediInGezin;                // the child's FAMC to the couple's family carries the PEDI
        const char* adoptie;             // the ADOP event's line that names the adoptive parent
    };
    const std::vector<Geval> gevallen = {
        {"adopted by both", {"1 FAMC @F1@", "2 PEDI adopted"}, true, nullptr},
        {"fostered by both", {"1 FAMC @F1@", "2 PEDI foster"}, true, nullptr},
        {"adopted by both through the event", {"1 ADOP", "2 FAMC @F1@", "3 ADOP BOTH", "1 FAMC @F1@"}, true, nullptr},
        {"adopted by the husband alone", {"1 ADOP", "2 FAMC @F1@", "3 ADOP HUSB", "1 FAMC @F1@"}, false, "3 ADOP HUSB"},
        {"adopted by the wife alone", {"1 ADOP", "2 FAMC @F1@", "3 ADOP WIFE", "1 FAMC @F1@"}, false, "3 ADOP WIFE"},
        {"born to the couple", {"1 FAMC @F1@"}, false, nullptr},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        QByteArray bestand = gedcomimporttest::Ged({"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8",
                                                    "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 SEX M", "1 FAMS @F1@",
                                                    "0 @I2@ INDI", "1 NAME Anna /Berg/", "1 SEX F", "1 FAMS @F1@",
                                                    "0 @I3@ INDI", "1 NAME Piet /Smit/"});
        for (const char* regel : geval.kind)
            bestand += gedcomimporttest::Ged({regel});
        bestand += gedcomimporttest::Ged({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 1900",
                                          "1 CHIL @I3@", "0 TRLR"});
        gedcomimporttest::Import eerste(bestand, Dialoogopties());
        ASSERT_TRUE(eerste.db);
        const Boombeeld voor = Beeld(*eerste.db);
        for (const int versie :
             {ClsGedcomSchrijver::Gedcom55, ClsGedcomSchrijver::Gedcom551, ClsGedcomSchrijver::Gedcom70}) {
            SCOPED_TRACE("versie " + std::to_string(versie));
            QTemporaryDir map;
            const QByteArray export_ = gedcomrondgang::Exporteer(*eerste.db, versie, map.path());
            EXPECT_EQ(export_.count(" FAM\r\n"), 1) << export_.toStdString();
            // The couple's family holds both partners and the child.
            const QStringList kind = gedcomrondgang::Record(export_, u"0 @I3@ INDI"_s);
            const qsizetype famc = kind.indexOf(u"1 FAMC @F1@"_s);
            EXPECT_GE(famc, 0) << export_.toStdString();
            const QStringList gezin = gedcomrondgang::Record(export_, u"0 @F1@ FAM"_s);
            EXPECT_TRUE(gezin.contains(u"1 HUSB @I1@"_s) && gezin.contains(u"1 WIFE @I2@"_s)
                        && gezin.contains(u"1 CHIL @I3@"_s))
                << export_.toStdString();
            const bool pedi = famc >= 0 && famc + 1 < kind.size() && kind[famc + 1].startsWith(u"2 PEDI "_s);
            EXPECT_EQ(pedi, geval.pediInGezin) << export_.toStdString();
            const qsizetype adop = kind.indexOf(u"1 ADOP"_s);
            EXPECT_EQ(adop >= 0 && adop + 2 < kind.size() && kind[adop + 1] == u"2 FAMC @F1@"_s
                          && kind[adop + 2] == QString::fromLatin1(geval.adoptie ? geval.adoptie : ""),
                      geval.adoptie != nullptr)
                << export_.toStdString();
            gedcomimporttest::Import tweede(export_, Dialoogopties());
            ASSERT_TRUE(tweede.db);
            EXPECT_EQ(Verschillen(voor, Beeld(*tweede.db), {}), std::vector<std::string>{}) << export_.toStdString();
            QTemporaryDir tweedeMap;
            EXPECT_EQ(gedcomrondgang::Records(gedcomrondgang::Exporteer(*tweede.db, versie, tweedeMap.path())),
                      gedcomrondgang::Records(export_));
        }
    }
}

} // namespace
