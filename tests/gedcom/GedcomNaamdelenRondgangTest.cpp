// Every word of a NAME, whatever its slashes, through the import and three round trips in
// each version: the given names, the prefix, the surname and the suffix that follows the
// surname's slashes, and the NAME value agreeing with its name pieces.

#include "GedcomImportTesthulp.h"
#include "GedcomRondgangTesthulp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The parts of person 1 as "[given][prefix][surname][suffix]", the suffixes (its titles)
// joined by "|".
std::string Delen(ClsDatabase& db)
{
    const ClsPersoonRecord p = db.zoekPersoonRecord(1).value_or(ClsPersoonRecord());
    QStringList titels;
    for (const ClsFeitRecord& f : db.feitenVanPersoon(1))
        if (f.Soort == ClsFeitRecord::Titel)
            titels << db.titels.geefTekst(f.WaardeId);
    return (u'[' + db.voornamen.geefTekst(uint32_t(p.VoornaamId)) + u"]["_s
            + db.tussenvoegsels.geefTekst(uint32_t(p.TussenvoegselId)) + u"]["_s
            + db.achternamen.geefTekst(uint32_t(p.AchternaamId)) + u"]["_s + titels.join(u'|') + u']')
        .toStdString();
}

// The value of the first line of the record that begins with kop ("1 NAME "), its CONC
// lines joined; null without.
QString Waarde(const QStringList& record, const QString& kop)
{
    for (qsizetype i = 0; i < record.size(); ++i) {
        if (!record[i].startsWith(kop))
            continue;
        QString waarde = record[i].sliced(kop.size());
        const QString conc = QString::number(kop.front().digitValue() + 1) + u" CONC "_s;
        for (qsizetype j = i + 1; j < record.size() && record[j].startsWith(conc); ++j)
            waarde += record[j].sliced(conc.size());
        return waarde;
    }
    return {};
}

} // namespace

TEST(GedcomNaamdelenRondgang, EveryWordOfANameIsKeptAndTheSameAfterThreeTripsInEveryVersion)
{
    struct Geval {
        std::string naam;         // the NAME line and any piece lines, joined by "|"
        std::string delen;        // the parts read
        std::string naamwaarde;   // the NAME value of every export
    };
    const std::vector<Geval> gevallen = {
        {"1 NAME Jan Willem /Smit/ Jr", "[Jan Willem][][Smit][Jr]", "Jan Willem /Smit/ Jr"},
        {"1 NAME Karel /Bos/ Sr.", "[Karel][][Bos][Sr.]", "Karel /Bos/ Sr."},
        {"1 NAME Olaf // Koning van Noorwegen", "[Olaf][][][Koning van Noorwegen]", "Olaf // Koning van Noorwegen"},
        {"1 NAME Piet /Roos/ III", "[Piet][][Roos][III]", "Piet /Roos/ III"},
        // A suffix the NSFX repeats is one suffix; one NSFX alone goes after the slashes; a
        // suffix in capitals keeps them.
        {"1 NAME Jan /Smit/ Jr|2 NSFX Jr", "[Jan][][Smit][Jr]", "Jan /Smit/ Jr"},
        {"1 NAME Lodewijk /Bourbon/|2 NSFX XIII", "[Lodewijk][][Bourbon][XIII]", "Lodewijk /Bourbon/ XIII"},
        {"1 NAME JAN /SMIT/ JR", "[Jan][][Smit][JR]", "Jan /Smit/ JR"},
        // Slashes within a part.
        {"1 NAME /AB/CD/", "[][][Ab/Cd][]", "/Ab/Cd/"},
        {"1 NAME a/b /c/d/ e/f", "[a/b][][c/d][e/f]", "a/b /c/d/ e/f"},
        {"1 NAME Jan/Johan /Smit/", "[Jan/Johan][][Smit][]", "Jan/Johan /Smit/"},
        {"1 NAME Jan /Smit/Smid/", "[Jan][][Smit/Smid][]", "Jan /Smit/Smid/"},
        {"1 NAME Tcl/TK /8.1/", "[Tcl/Tk][][8.1][]", "Tcl/Tk /8.1/"},
        // With a prefix, in the value and in the pieces.
        {"1 NAME Jan /van Dijk/ Jr", "[Jan][van][Dijk][Jr]", "Jan /van Dijk/ Jr"},
        {"1 NAME Jan /van der Berg/|2 GIVN Jan|2 SPFX van der|2 SURN Berg|2 NSFX Sr",
         "[Jan][van der][Berg][Sr]", "Jan /van der Berg/ Sr"},
        {"1 NAME Jan /Smit", "[Jan][][Smit][]", "Jan /Smit/"},
        {"1 NAME Jan Smit", "[][][Jan Smit][]", "/Jan Smit/"},
    };
    // A name of a thousand slashes is a surname of 998.
    const std::string duizend(1000, '/');
    const std::string duizendDelen = "[][][" + std::string(998, '/') + "][]";
    std::vector<Geval> alle = gevallen;
    alle.push_back({"1 NAME " + duizend, duizendDelen, duizend});

    for (const Geval& g : alle) {
        SCOPED_TRACE(g.naam);
        QByteArray bestand = gedcomimporttest::Ged({"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8", "0 @I1@ INDI"});
        for (const QString& regel : QString::fromStdString(g.naam).split(u'|'))
            bestand += regel.toUtf8() + "\r\n";
        bestand += "0 TRLR\r\n";
        gedcomimporttest::Import import(bestand);
        ASSERT_TRUE(import.db);
        EXPECT_EQ(Delen(*import.db), g.delen);
        for (const int versie : {ClsGedcomSchrijver::Gedcom55, ClsGedcomSchrijver::Gedcom551, ClsGedcomSchrijver::Gedcom70}) {
            SCOPED_TRACE("version " + std::to_string(versie));
            QByteArray vorige = gedcomrondgang::Exporteer(*import.db, versie, import.boom.map());
            for (int reis = 1; reis <= 3; ++reis) {
                SCOPED_TRACE("trip " + std::to_string(reis));
                const QStringList record = gedcomrondgang::Record(vorige, u"0 @I1@ INDI"_s);
                const QString naam = Waarde(record, u"1 NAME "_s);
                EXPECT_EQ(naam.toStdString(), g.naamwaarde) << vorige.toStdString();
                // The pieces say what the value says.
                const QString voornamen = Waarde(record, u"2 GIVN "_s);
                const QString voorvoegsel = Waarde(record, u"2 SPFX "_s);
                const QString achternaam = Waarde(record, u"2 SURN "_s);
                const QString achtervoegsel = Waarde(record, u"2 NSFX "_s);
                if (!achternaam.isNull()) {
                    QString uitDelen = voornamen.isNull() ? u"/"_s : voornamen + u" /"_s;
                    uitDelen += (voorvoegsel.isNull() ? QString() : voorvoegsel + u' ') + achternaam + u'/';
                    if (!achtervoegsel.isNull())
                        uitDelen += u' ' + achtervoegsel;
                    EXPECT_EQ(uitDelen, naam);
                }
                EXPECT_FALSE(record.contains(u"1 TITL "_s + achtervoegsel)) << vorige.toStdString();
                gedcomimporttest::Import terug(vorige);
                ASSERT_TRUE(terug.db);
                EXPECT_EQ(Delen(*terug.db), g.delen);
                const QByteArray volgende = gedcomrondgang::Exporteer(*terug.db, versie, terug.boom.map());
                EXPECT_EQ(gedcomrondgang::Records(volgende), gedcomrondgang::Records(vorige));
                vorige = volgende;
            }
        }
    }
}
