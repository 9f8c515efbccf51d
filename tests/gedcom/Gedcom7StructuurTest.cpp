// The GEDCOM 7.0 export against the line and record rules of 7.0 that it relies on: every
// line is level, optional cross-reference id, tag and optional value; levels start at 0 and
// rise by one at most; every pointer names a record of the file; no CONC; no empty value
// after the blank behind the tag; HEAD first and TRLR last. And against the rules of the
// values: "BCE" in dates, a media type as FORM of a FILE, a URL reference as FILE, no ADDR
// without a payload or lines below it, one pair of slashes at most in a NAME, and every
// extension tag declared in HEAD.SCHMA. The checker is tried on broken texts first, then on
// a small tree and on the files of other programs, exported again.

#include "GedcomImportTesthulp.h"
#include "GedcomRecordTesthulp.h"
#include "GedcomRondgangTesthulp.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Every break of those rules in a file, as "regel N: what"; empty for a sound file.
std::vector<std::string> Structuurfouten(const QByteArray& bytes)
{
    std::vector<std::string> fouten;
    const auto fout = [&](qsizetype regel, const QString& wat) {
        fouten.push_back(u"regel %1: %2"_s.arg(regel).arg(wat).toStdString());
    };

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString tekst = utf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes);
    if (utf8.hasError())
        fout(0, u"geen geldige UTF-8"_s);

    static const QRegularExpression lijn(u"^(0|[1-9][0-9]*) (?:(@[^ ]*) )?([^ ]+)(?:( )(.*))?$"_s);
    static const QRegularExpression xref(u"^@[A-Z0-9_]+@$"_s);
    static const QRegularExpression tag(u"^(?:[A-Z][A-Z0-9_]*|_[A-Z0-9_]+)$"_s);
    // C0 controls but the tab, DEL, C1 controls, U+FFFE and U+FFFF. A lone half of a surrogate
    // pair is invalid UTF-8, which the decoder reports.
    static const QRegularExpression verboden(u"[\\x{0}-\\x{8}\\x{A}-\\x{1F}\\x{7F}-\\x{9F}\\x{FFFE}\\x{FFFF}]"_s);

    const QStringList regels = QString(tekst).replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n').split(u'\n');
    if (!regels.back().isEmpty())
        fout(regels.size(), u"geen regeleinde na de laatste regel"_s);
    const qsizetype aantal = regels.back().isEmpty() ? regels.size() - 1 : regels.size();

    std::set<QString> ids;
    std::vector<std::pair<qsizetype, QString>> pointers;
    // The tags of the lines above the current one, by level; the extension tags used and
    // those HEAD.SCHMA declares; an ADDR whose payload or lines are still to come.
    std::vector<QString> boven;
    std::vector<std::pair<qsizetype, QString>> extensies;
    std::set<QString> verklaard;
    qsizetype legeAdresregel = 0;
    int adresniveau = 0;
    static const QRegularExpression bc(u"(^| )BC( |$)"_s);
    static const QRegularExpression mediatype(u"^[a-z]+/[A-Za-z0-9.+-]+$"_s);
    static const QRegularExpression url(u"^(?:[A-Za-z0-9._~:/?#\\[\\]@!$&'()*+,;=-]|%[0-9A-Fa-f]{2})+$"_s);
    int vorigNiveau = -1;
    QString record;   // the tag of the current level-0 line
    bool inGedc = false;
    bool versie70 = false;
    for (qsizetype i = 0; i < aantal; ++i) {
        const qsizetype nr = i + 1;
        const QString& regel = regels[i];
        if (const QRegularExpressionMatch v = verboden.match(regel); v.hasMatch())
            fout(nr, u"verboden teken U+"_s + QString::number(v.captured().front().unicode(), 16).toUpper().rightJustified(4, u'0'));
        const QRegularExpressionMatch m = lijn.match(regel);
        if (!m.hasMatch()) {
            fout(nr, u"geen niveau, tag en waarde: \""_s + regel + u'"');
            vorigNiveau = -1;
            continue;
        }
        const int niveau = m.captured(1).size() > 3 ? 999 : m.captured(1).toInt();
        const QString id = m.captured(2);
        const QString t = m.captured(3);
        const QString waarde = m.captured(5);
        if (i == 0 ? niveau != 0 : niveau > vorigNiveau + 1)
            fout(nr, u"niveau %1 na niveau %2"_s.arg(niveau).arg(vorigNiveau));
        vorigNiveau = niveau;
        if (!id.isEmpty()) {
            if (!xref.match(id).hasMatch() || id == u"@VOID@")
                fout(nr, u"ongeldig id "_s + id);
            else if (niveau != 0)
                fout(nr, u"id onder niveau 0"_s);
            else if (!ids.insert(id).second)
                fout(nr, u"id "_s + id + u" dubbel"_s);
        }
        if (!tag.match(t).hasMatch())
            fout(nr, u"ongeldige tag "_s + t);
        if (t == u"CONC")
            fout(nr, u"CONC bestaat niet in 7.0"_s);
        if (m.hasCaptured(4) && waarde.isEmpty())
            fout(nr, u"lege waarde na de spatie achter "_s + t);
        if (waarde.startsWith(u'@') && !waarde.startsWith(u"@@")) {
            if (xref.match(waarde).hasMatch()) {
                if (waarde != u"@VOID@")
                    pointers.emplace_back(nr, waarde);
            } else {
                fout(nr, u"waarde begint met een enkele @: "_s + waarde);
            }
        }
        if (legeAdresregel != 0 && niveau <= adresniveau)
            fout(legeAdresregel, u"ADDR zonder waarde of onderregels"_s);
        if (legeAdresregel != 0)
            legeAdresregel = 0;
        if (niveau < 900) {
            boven.resize(size_t(niveau));
            const QString ouder = boven.empty() ? QString() : boven.back();
            if ((t == u"DATE" || t == u"SDATE") && bc.match(waarde).hasMatch())
                fout(nr, u"BC in plaats van BCE: "_s + waarde);
            if (t == u"FORM" && ouder == u"FILE" && !mediatype.match(waarde).hasMatch())
                fout(nr, u"FORM is geen mediatype: "_s + waarde);
            if (t == u"FILE" && !url.match(waarde).hasMatch())
                fout(nr, u"FILE is geen URL: "_s + waarde);
            if (t == u"ADDR" && waarde.isEmpty()) {
                legeAdresregel = nr;
                adresniveau = niveau;
            }
            if (t == u"NAME" && waarde.count(u'/') > 2)
                fout(nr, u"NAME met meer dan een paar schuine strepen: "_s + waarde);
            if (t.startsWith(u'_'))
                extensies.emplace_back(nr, t);
            if (record == u"HEAD" && niveau == 2 && ouder == u"SCHMA" && t == u"TAG")
                verklaard.insert(waarde.section(u' ', 0, 0));
            boven.push_back(t);
        }
        if (niveau == 0)
            record = t;
        if (niveau == 1)
            inGedc = record == u"HEAD" && t == u"GEDC";
        else if (inGedc && niveau == 2 && t == u"VERS" && waarde == u"7.0")
            versie70 = true;
        const bool kop = niveau == 0 && t == u"HEAD";
        const bool slot = niveau == 0 && t == u"TRLR";
        if (i == 0 ? !kop : kop)
            fout(nr, i == 0 ? u"eerste regel is geen HEAD"_s : u"HEAD niet op de eerste regel"_s);
        if (i == aantal - 1 ? !slot : slot)
            fout(nr, i == aantal - 1 ? u"laatste regel is geen TRLR"_s : u"TRLR niet op de laatste regel"_s);
        if ((kop || slot) && (!id.isEmpty() || m.hasCaptured(4)))
            fout(nr, t + u" met id of waarde"_s);
    }
    if (aantal == 0)
        fout(0, u"leeg bestand"_s);
    else if (!versie70)
        fout(1, u"HEAD zonder GEDC.VERS 7.0"_s);
    if (legeAdresregel != 0)
        fout(legeAdresregel, u"ADDR zonder waarde of onderregels"_s);
    for (const auto& [nr, p] : pointers) {
        if (!ids.contains(p))
            fout(nr, u"pointer "_s + p + u" naar geen record"_s);
    }
    // Each undeclared tag once, at its first line.
    std::set<QString> gemeld;
    for (const auto& [nr, t] : extensies) {
        if (!verklaard.contains(t) && gemeld.insert(t).second)
            fout(nr, u"extensietag "_s + t + u" niet in HEAD.SCHMA"_s);
    }
    return fouten;
}

QByteArray Tekst(std::initializer_list<const char*> regels)
{
    return gedcomimporttest::Ged(regels);
}

#define KOP "0 HEAD", "1 GEDC", "2 VERS 7.0"

TEST(Gedcom7Structuur, CheckerFindsEachBrokenRule)
{
    struct Geval {
        const char* naam;
        QByteArray bestand;
        std::vector<std::string> fouten;
    };
    const Geval gevallen[] = {
        {"gezond", Tekst({KOP, "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 NOTE a@b \xF0\x9F\x98\x80", "2 CONT", "2 CONT @@c",
                          "1 FAMS @F1@", "1 ALIA @VOID@", "0 @F1@ FAM", "1 HUSB @I1@", "0 TRLR"}),
         {}},
        {"met BOM en tab", "\xEF\xBB\xBF" + Tekst({KOP, "1 NOTE a\tb", "0 TRLR"}), {}},
        {"niveau springt", Tekst({KOP, "0 @I1@ INDI", "2 DATE 1900", "0 TRLR"}), {"regel 5: niveau 2 na niveau 0"}},
        {"begint niet op 0", Tekst({"1 HEAD", "0 TRLR"}),
         {"regel 1: niveau 1 na niveau -1", "regel 1: eerste regel is geen HEAD", "regel 1: HEAD zonder GEDC.VERS 7.0"}},
        {"voorloopnul", Tekst({KOP, "0 @I1@ INDI", "01 SEX M", "0 TRLR"}),
         {"regel 5: geen niveau, tag en waarde: \"01 SEX M\""}},
        {"twee spaties", Tekst({KOP, "0 @I1@ INDI", "1  SEX M", "0 TRLR"}),
         {"regel 5: geen niveau, tag en waarde: \"1  SEX M\""}},
        {"kleine letters", Tekst({KOP, "0 @I1@ INDI", "1 Sex M", "0 TRLR"}), {"regel 5: ongeldige tag Sex"}},
        {"CONC", Tekst({KOP, "0 @I1@ INDI", "1 NOTE ab", "2 CONC cd", "0 TRLR"}), {"regel 6: CONC bestaat niet in 7.0"}},
        {"lege waarde", Tekst({KOP, "0 @I1@ INDI", "1 NOTE a", "2 CONT ", "0 TRLR"}),
         {"regel 6: lege waarde na de spatie achter CONT"}},
        {"losse pointer", Tekst({KOP, "0 @I1@ INDI", "1 FAMC @F9@", "0 TRLR"}),
         {"regel 5: pointer @F9@ naar geen record"}},
        {"enkele @", Tekst({KOP, "0 @I1@ INDI", "1 NOTE @x y", "0 TRLR"}),
         {"regel 5: waarde begint met een enkele @: @x y"}},
        {"dubbel id", Tekst({KOP, "0 @I1@ INDI", "0 @I1@ INDI", "0 TRLR"}), {"regel 5: id @I1@ dubbel"}},
        {"id onder niveau 0", Tekst({KOP, "0 @I1@ INDI", "1 @N1@ NOTE x", "0 TRLR"}), {"regel 5: id onder niveau 0"}},
        {"ongeldig id", Tekst({KOP, "0 @i-1@ INDI", "0 TRLR"}), {"regel 4: ongeldig id @i-1@"}},
        {"TRLR niet laatst", Tekst({KOP, "0 TRLR", "0 @I1@ INDI"}),
         {"regel 4: TRLR niet op de laatste regel", "regel 5: laatste regel is geen TRLR"}},
        {"geen regeleinde", QByteArray("0 HEAD\r\n1 GEDC\r\n2 VERS 7.0\r\n0 TRLR"),
         {"regel 4: geen regeleinde na de laatste regel"}},
        {"oude versie", Tekst({"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "0 TRLR"}), {"regel 1: HEAD zonder GEDC.VERS 7.0"}},
        {"stuurteken", Tekst({KOP, "1 NOTE a\x01z", "0 TRLR"}), {"regel 4: verboden teken U+0001"}},
        // A lone half of a surrogate pair, as a cut inside a pair would leave it.
        {"halve surrogaat", Tekst({KOP, "1 NOTE a\xED\xA0\xBDz", "0 TRLR"}), {"regel 0: geen geldige UTF-8"}},
        {"waarden naar de regels",
         Tekst({KOP, "1 SCHMA", "2 TAG _ORDER https://x.nl/_ORDER", "0 @I1@ INDI", "1 NAME Jan /van/ Smit/",
                "1 BIRT", "2 DATE 44 BCE", "1 RESI", "2 ADDR", "3 CTRY Nederland", "0 @O1@ OBJE",
                "1 FILE foto/jan%20de%20Vries.jpg", "2 FORM image/jpeg", "1 _ORDER 1", "0 TRLR"}),
         {"regel 7: NAME met meer dan een paar schuine strepen: Jan /van/ Smit/"}},
        {"BC", Tekst({KOP, "0 @I1@ INDI", "1 BIRT", "2 DATE FROM 44 BC TO 12 BCE", "0 TRLR"}),
         {"regel 6: BC in plaats van BCE: FROM 44 BC TO 12 BCE"}},
        {"FORM zonder mediatype", Tekst({KOP, "0 @O1@ OBJE", "1 FILE a.jpg", "2 FORM jpg", "0 TRLR"}),
         {"regel 6: FORM is geen mediatype: jpg"}},
        {"FILE met backslash en spatie", Tekst({KOP, "0 @O1@ OBJE", "1 FILE foto\\jan de Vries.jpg", "2 FORM image/jpeg",
                                                "0 TRLR"}),
         {"regel 5: FILE is geen URL: foto\\jan de Vries.jpg"}},
        {"ADDR zonder inhoud", Tekst({KOP, "0 @I1@ INDI", "1 RESI", "2 ADDR", "2 DATE 1900", "1 RESI", "2 ADDR", "0 TRLR"}),
         {"regel 6: ADDR zonder waarde of onderregels", "regel 9: ADDR zonder waarde of onderregels"}},
        {"extensietag niet verklaard",
         Tekst({KOP, "1 SCHMA", "2 TAG _A https://x.nl/_A", "0 @I1@ INDI", "1 _A x", "1 _B y", "2 _B z", "0 TRLR"}),
         {"regel 8: extensietag _B niet in HEAD.SCHMA"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(Structuurfouten(g.bestand), g.fouten);
    }
}

// A tree with what the export writes pointers and sub-structures for: events with sources,
// notes and a note of several lines, witnesses in and out of the file, facts, families with
// a partner who is not exported, and media.
QByteArray KleineBoom()
{
    gedcomtest::Exportboom boom;
    if (!boom.open())
        return {};
    ClsDatabase& db = boom.db();
    ClsPersoonRecord p = Databasetest::maakPersoon(db, 1, u"Jansen"_s, u"Jan"_s, ClsPersoonRecord::Man);
    p.DatumGeboorte = ClsDatum::Maak(5, 3, 1880);
    p.PlaatsIdGeboorte = int32_t(db.plaatsen.tekstId(u"Sneek"_s, true));
    p.BronIdgeboorte = int32_t(db.bronnen.tekstId(u"Geboorteakte 12"_s, true));
    p.NotitieIdGeboorte = int32_t(db.notities.tekstId(u"@ geboren in de winter"_s, true));
    p.DatumDoop = ClsDatum::Maak(7, 3, 1880);
    p.zetVlag(ClsPersoonRecord::Overleden, true);
    p.NotitieIdPersoon = int32_t(db.notities.tekstId(u"Eerste regel\r\n\r\nNa een lege regel, e-mail a@b.nl"_s, true));
    if (db.voegPersoonToe(p, false) != 1u)
        return {};
    boom.persoon(2, ClsPersoonRecord::Vrouw);
    boom.persoon(3, ClsPersoonRecord::Man);
    boom.persoon(4, ClsPersoonRecord::Man);
    boom.persoon(5, ClsPersoonRecord::Vrouw);   // not exported
    boom.persoon(6, ClsPersoonRecord::Man);      // adopted by the couple
    boom.persoon(7, ClsPersoonRecord::Vrouw);    // born to the wife, adopted by the husband
    ClsFeitRecord beroep;
    beroep.Soort = ClsFeitRecord::Beroep;
    beroep.BeroepId = db.beroepen.tekstId(u"Timmerman"_s, true);
    beroep.DatumBegin = ClsDatum::Maak(33, 14, 1900);
    beroep.BronId = db.bronnen.tekstId(u"Bevolkingsregister"_s, true);
    db.voegFeitToe(1, 1, beroep, false);
    const uint32_t huwelijk = boom.relatie(1, 2, [&](ClsRelatieRecord& r) {
        r.DatumAanvangRelatie = ClsDatum::Maak(1, 5, 1905);
        r.DatumKerkelijkHuwelijkOfSamenlevingscontract = ClsDatum::Maak(2, 5, 1905);
        r.NotitieIdRelatie = db.notities.tekstId(u"Huwelijk met toestemming"_s, true);
    });
    const uint32_t buitenSet = boom.relatie(1, 5);
    Databasetest::kind(db, 3, 1, huwelijk);
    Databasetest::kind(db, 3, 2, huwelijk);
    Databasetest::kind(db, 4, 1, buitenSet);
    // A link other than birth lies in a relation of its own.
    Databasetest::kind(db, 6, 1, db.nieuwRelatieRecord(), 1);
    Databasetest::kind(db, 6, 2, db.nieuwRelatieRecord(), 1);
    Databasetest::kind(db, 7, 2, huwelijk);
    Databasetest::kind(db, 7, 1, db.nieuwRelatieRecord(), 1);
    for (const int rol : {7, 49, 11})
        boom.koppel(1, 4, rol, rol == 11 ? 0 : huwelijk, 2);
    for (const int rol : {7, 11, 9})
        boom.koppel(1, 5, rol, rol == 7 ? huwelijk : 0);
    boom.koppel(3, 5, 11);
    boom.materiaal(1, {.id = 1, .bestand = u"foto\\jan.jpg"_s, .omschrijving = u"Portret"_s});
    boom.materiaal(2, {.id = 2, .bestand = u"akte.pdf"_s, .omschrijving = u"Akte"_s, .type = ClsMateriaalRecord::Overig});
    return gedcomrondgang::Exporteer(db, ClsGedcomSchrijver::Gedcom70, boom.map(), {1, 2, 3, 4, 6, 7});
}

struct Export {
    std::string naam;
    QByteArray bestand;
};

const QByteArray& KleineBoomExport()
{
    static const QByteArray bestand = KleineBoom();
    return bestand;
}

// The 7.0 export of the small tree and of every file of other programs after its import;
// made once for the tests below.
const std::vector<Export>& Exports()
{
    static const std::vector<Export> exports = [] {
        std::vector<Export> uit{{"kleine boom", KleineBoomExport()}};
        for (const QString& naam : gedcomrondgang::Testbestanden()) {
            gedcomimporttest::Import import(gedcomrondgang::LeesBestand(gedcomrondgang::Testmap() + naam));
            QTemporaryDir map;
            uit.push_back({naam.toStdString(), import.db ? gedcomrondgang::Exporteer(*import.db, ClsGedcomSchrijver::Gedcom70,
                                                                                      map.path())
                                                         : QByteArray()});
        }
        return uit;
    }();
    return exports;
}

bool IsLegeWaarde(const std::string& fout)
{
    return fout.find(": lege waarde na de spatie") != std::string::npos;
}

TEST(Gedcom7Structuur, SmallTreeHasWhatTheRulesAreAbout)
{
    const QByteArray& bestand = KleineBoomExport();
    ASSERT_FALSE(bestand.isEmpty());
    for (const char* deel : {"@I4@", "@F", "@S", "@N", "@O", "ASSO", "CONT", "OBJE", "SNOTE @N", "2 PEDI ADOPTED",
                             "3 ADOP HUSB"})
        EXPECT_TRUE(bestand.contains(deel)) << deel << "\n" << bestand.toStdString();
    // The partner and the witnesses who are not exported are not pointed at.
    EXPECT_FALSE(bestand.contains("@I5@")) << bestand.toStdString();
}

TEST(Gedcom7Structuur, ExportKeepsTheLineAndRecordRules)
{
    ASSERT_GT(Exports().size(), 1u) << "KESTRUM_TESTDATA is not set";
    for (const Export& e : Exports()) {
        SCOPED_TRACE(e.naam);
        ASSERT_FALSE(e.bestand.isEmpty());
        std::vector<std::string> fouten = Structuurfouten(e.bestand);
        std::erase_if(fouten, IsLegeWaarde);
        EXPECT_EQ(fouten, std::vector<std::string>{}) << e.bestand.toStdString();
    }
}

// 7.0 has no empty value after the blank behind a tag: an event without a value is "1 BIRT",
// an empty line of a text "2 CONT".
TEST(Gedcom7Structuur, ExportWritesNoBlankBehindATagWithoutValue)
{
    for (const Export& e : Exports()) {
        SCOPED_TRACE(e.naam);
        std::vector<std::string> fouten = Structuurfouten(e.bestand);
        std::erase_if(fouten, [](const std::string& f) { return !IsLegeWaarde(f); });
        EXPECT_EQ(fouten, std::vector<std::string>{});
    }
}

} // namespace
