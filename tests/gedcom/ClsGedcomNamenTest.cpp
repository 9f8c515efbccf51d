// Names of an import: NAME structures with their name pieces, prefixes and name case,
// imported into a fresh tree and the person's name fields checked.

#include "gedcom/GedcomImportTesthulp.h"
#include "gedcom/GedcomImportopties.h"
#include "platform/ClsIniBestand.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

using gedcomimporttest::Import;
using gedcomimporttest::Opties;

// One person's lines (from level 1 on) as a whole file; the person gets id 1.
QByteArray Persoon(const QStringList& regels)
{
    QByteArray uit = "0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n";
    // The bytes must be UTF-8 to match the CHAR line above; names such as Édouard and Янсен depend
    // on it.
    for (const QString& r : regels)
        uit += r.toUtf8() + "\r\n";
    // The trailer marks the file as whole; without it the import also logs that the file ends
    // early.
    return uit + "0 TRLR\r\n";
}

// The name fields of one person as text, used both for what an import stored and for what a case
// expects. A field left as {} is a null QString, which compares equal to an empty one.
struct Namen {
    // Cases fill these by position, and all four have the same type, so a changed order would
    // still compile and silently compare the wrong fields.
    QString voornaam, tussenvoegsel, achternaam, roepnaam;
};

// Turns the ids in the person's record into texts, each through the table it belongs to. The
// caller must have checked import.db first, as it is dereferenced here without a test.
Namen NamenVan(Import& import, uint32_t id = 1)
{
    // If the person is not found, a default record takes its place, so the comparison in the test
    // reports the difference instead of an empty optional being dereferenced.
    const ClsPersoonRecord p = import.db->zoekPersoonRecord(id).value_or(ClsPersoonRecord());
    ClsDatabase& db = *import.db;
    // The order follows the fields of Namen. The roepnaam has no table of its own: its id is
    // looked up in voornamen, just like the voornaam.
    return {db.voornamen.geefTekst(uint32_t(p.VoornaamId)), db.tussenvoegsels.geefTekst(uint32_t(p.TussenvoegselId)),
            db.achternamen.geefTekst(uint32_t(p.AchternaamId)), db.voornamen.geefTekst(uint32_t(p.RoepnaamId))};
}

// One row of the table below: the lines under the INDI record, the two conversion options and the
// fields they must give.
struct Naamgeval {
    QStringList regels;
    bool convertName;
    bool convertPrefix;
    Namen verwacht;
};

// Runs each row as an import of its own. The two booleans matter as much as the lines: several
// rows repeat the same NAME with other options and expect another split or another case.
TEST(ClsGedcomNamen, NaamwaardeEnNaamdelenGevenDeNaamvelden)
{
    // Read a row as lines, convertName, convertPrefix, then voornaam, tussenvoegsel, achternaam,
    // roepnaam. So "Jan Pieter /van der Berg/" with both options on gives "Jan Pieter", "van der",
    // "Berg" and no roepnaam. In the row with TRAN and ROMN, the pieces at level 3 belong to those
    // lines and not to the name, so NICK Janneman leaves the roepnaam empty. In the last row "Jan
    // /" yields no surname, and the second NAME supplies all the fields.
    const std::vector<Naamgeval> gevallen = {
        {{u"1 NAME Jan /Jansen/"_s}, true, true, {u"Jan"_s, {}, u"Jansen"_s, {}}},
        {{u"1 NAME Jan Pieter /van der Berg/"_s}, true, true, {u"Jan Pieter"_s, u"van der"_s, u"Berg"_s, {}}},
        {{u"1 NAME /Jansen/"_s}, true, true, {{}, {}, u"Jansen"_s, {}}},
        // Every word is kept: what follows a lone slash is the surname.
        {{u"1 NAME Jan /Jansen"_s}, true, true, {u"Jan"_s, {}, u"Jansen"_s, {}}},
        {{u"1 NAME Jansen"_s}, true, true, {{}, {}, u"Jansen"_s, {}}},
        {{u"1 NAME Jan_Pieter~Klaas /Jansen/"_s}, true, true, {u"Jan_Pieter Klaas"_s, {}, u"Jansen"_s, {}}},
        // Name case never damages a name: regnal numbers, O' and Mc, a nickname in quotes;
        // a word with a small letter in it stays as written.
        {{u"1 NAME LOUIS XIV /DE BOURBON/"_s}, true, false, {u"Louis XIV"_s, {}, u"De Bourbon"_s, {}}},
        {{u"1 NAME o'alice /mcdonald/"_s}, true, false, {u"o'alice"_s, {}, u"mcdonald"_s, {}}},
        {{u"1 NAME ALICE /MCDONALD/"_s}, true, false, {u"Alice"_s, {}, u"McDonald"_s, {}}},
        {{u"1 NAME JAN \"de Bokkie\" /O'NEIL/"_s}, true, false, {u"Jan \"de Bokkie\""_s, {}, u"O'Neil"_s, {}}},
        {{u"1 NAME DIX /DIX/"_s}, true, false, {u"Dix"_s, {}, u"Dix"_s, {}}},
        // A lone slash in front is no part of the surname.
        {{u"1 NAME /Jansen"_s}, true, true, {{}, {}, u"Jansen"_s, {}}},
        {{u"1 NAME Jan /van Dijk/"_s, u"2 SPFX van"_s}, false, false, {u"Jan"_s, u"van"_s, u"Dijk"_s, {}}},
        // The prefix is removed only where it stands exactly so.
        {{u"1 NAME Jan /Van Dijk/"_s, u"2 SPFX van"_s}, true, false, {u"Jan"_s, u"van"_s, u"Van Dijk"_s, {}}},
        {{u"1 NAME Jan /Jansen/"_s, u"2 GIVN Johannes"_s, u"2 NICK HANNES"_s}, true, true,
         {u"Johannes"_s, {}, u"Jansen"_s, u"Hannes"_s}},
        // A surname that SURN alone names is split as the NAME value's would be: the export
        // writes it into the NAME value, and read back it must stay the same name.
        {{u"1 NAME Jan /Jansen/"_s, u"2 SURN DE VRIES"_s}, true, true, {u"Jan"_s, u"de"_s, u"Vries"_s, {}}},
        {{u"1 NAME Jan /Jansen/"_s, u"2 SURN DE VRIES"_s}, true, false, {u"Jan"_s, {}, u"De Vries"_s, {}}},
        // Without slashes the value is the surname only as far as the GIVN does not name it
        // (a given name never becomes a surname); commas between GIVN's names become blanks.
        {{u"1 NAME Édouard"_s, u"2 GIVN Édouard"_s}, false, true, {u"Édouard"_s, {}, {}, {}}},
        {{u"1 NAME Jan Jansen"_s, u"2 GIVN Jan"_s}, false, true, {u"Jan"_s, {}, u"Jansen"_s, {}}},
        {{u"1 NAME Édouard"_s, u"2 GIVN Édouard"_s, u"2 SURN Dupont"_s}, false, true,
         {u"Édouard"_s, {}, u"Dupont"_s, {}}},
        {{u"1 NAME Joseph Patrick /Kennedy/"_s, u"2 GIVN Joseph, Patrick"_s, u"2 SURN Kennedy"_s}, false, true,
         {u"Joseph Patrick"_s, {}, u"Kennedy"_s, {}}},
        {{u"1 NAME Joseph, Patrick"_s, u"2 GIVN Joseph,Patrick"_s}, false, true, {u"Joseph Patrick"_s, {}, {}, {}}},
        {{u"1 NAME Jan /Jansen/"_s, u"2 TRAN Ян /Янсен/"_s, u"3 GIVN Ян"_s, u"3 SURN Янсен"_s, u"2 ROMN Jan /Jansen/"_s,
          u"3 NICK Janneman"_s},
         true, true, {u"Jan"_s, {}, u"Jansen"_s, {}}},
        // Name case on and off, prefix split on and off.
        {{u"1 NAME JAN /VAN DER BERG/"_s}, true, false, {u"Jan"_s, {}, u"Van Der Berg"_s, {}}},
        {{u"1 NAME JAN /VAN DER BERG/"_s}, false, false, {u"JAN"_s, {}, u"VAN DER BERG"_s, {}}},
        {{u"1 NAME JAN /VAN DER BERG/"_s}, true, true, {u"Jan"_s, u"van der"_s, u"Berg"_s, {}}},
        {{u"1 NAME JAN /VAN DER BERG/"_s}, false, true, {u"JAN"_s, u"VAN DER"_s, u"BERG"_s, {}}},
        // Only the first name that gives a surname counts, with all its lines.
        {{u"1 NAME Jan /Jansen/"_s, u"1 NAME Piet /Pietersen/"_s, u"2 GIVN Pieter"_s}, true, true,
         {u"Jan"_s, {}, u"Jansen"_s, {}}},
        {{u"1 NAME Jan /"_s, u"1 NAME Piet /Pietersen/"_s}, true, true, {u"Piet"_s, {}, u"Pietersen"_s, {}}},
    };
    for (const Naamgeval& geval : gevallen) {
        // Names the row in a failure by its own lines, since the checks below are the same for all
        // rows.
        SCOPED_TRACE(geval.regels.join(u" | "_s).toStdString());
        Opties opties;
        opties.convertName = geval.convertName;
        opties.convertPrefix = geval.convertPrefix;
        Import import(Persoon(geval.regels), opties);
        // A failed ASSERT leaves the whole test, because NamenVan cannot work without a database;
        // the EXPECTs further down let the remaining fields and rows still be checked.
        ASSERT_TRUE(import.db);
        ASSERT_FALSE(import.cancelled);
        const Namen namen = NamenVan(import);
        EXPECT_EQ(namen.voornaam, geval.verwacht.voornaam);
        EXPECT_EQ(namen.tussenvoegsel, geval.verwacht.tussenvoegsel);
        EXPECT_EQ(namen.achternaam, geval.verwacht.achternaam);
        EXPECT_EQ(namen.roepnaam, geval.verwacht.roepnaam);
    }
}

// Shows where name pieces without a name field end up: NPFX as a predikaat, NSFX as a titel, and
// both ALIA and _ALIA as a fact of the category Alias. The second NAME is there to be passed over:
// its alias "Overgeslagen" must not appear among the facts.
TEST(ClsGedcomNamen, VoorvoegselAchtervoegselEnAliasWordenFeiten)
{
    Import import(Persoon({u"1 NAME Jan /Jansen/"_s, u"2 NPFX jhr."_s, u"2 NSFX Jr."_s, u"2 ALIA Johnny"_s,
                           u"2 _ALIA de Jonge"_s, u"1 NAME Piet /Pietersen/"_s, u"2 ALIA Overgeslagen"_s}));
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;
    QStringList feiten;
    for (const ClsFeitRecord& f : db.feitenVanPersoon(1, 1, -1, false)) {
        // Soort decides which table WaardeId points into, so the id may only be turned into text
        // after the kind is known.
        switch (f.Soort) {
        case ClsFeitRecord::Predikaat: feiten.append(u"predikaat "_s + db.predikaten.geefTekst(f.WaardeId)); break;
        case ClsFeitRecord::Titel: feiten.append(u"titel "_s + db.titels.geefTekst(f.WaardeId)); break;
        // This kind needs two ids: WaardeId gives the category's name and NotitieId the text,
        // which together make "Alias Johnny".
        case ClsFeitRecord::Categorie:
            feiten.append(db.categorieen.geefTekst(f.WaardeId) + u' ' + db.notities.geefTekst(f.NotitieId));
            break;
        // A fact of another kind is put in the list as well, so that it makes the comparison fail
        // instead of going unnoticed.
        default: feiten.append(u"?"_s); break;
        }
    }
    // Sorting frees the test from the order in which the facts are returned. It goes by character
    // code, so capitals come first and "Alias Johnny" stands before "Alias de Jonge"; the expected
    // list has to be written in that order.
    feiten.sort();
    EXPECT_EQ(feiten, (QStringList{u"Alias Johnny"_s, u"Alias de Jonge"_s, u"predikaat jhr."_s, u"titel Jr."_s}));
}

// A sort text is stored as an entry in the same table as the name it belongs to, and the name's
// entry links to it. The three sort lines stand after NAME, NICK and SPFX and must end up at the
// achternaam, the roepnaam and the tussenvoegsel.
TEST(ClsGedcomNamen, SorteerAlsVolgtHetVeldDatErVoorStaat)
{
    Import import(Persoon({u"1 NAME Jan /Jansen/"_s, u"2 _SURNAS Jansen2"_s, u"2 NICK Jantje"_s, u"2 _NICKAS Jantje2"_s,
                           u"2 SPFX van"_s, u"2 _SPFXAS van2"_s}),
                  Opties{.convertName = false});
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;
    const ClsPersoonRecord p = *db.zoekPersoonRecord(1);
    // Two steps within one table: the id in the record leads to "Jansen", whose linkId leads to
    // the entry "Jansen2".
    EXPECT_EQ(db.achternamen.geefTekst(db.achternamen.linkId(uint32_t(p.AchternaamId))), u"Jansen2"_s);
    EXPECT_EQ(db.voornamen.geefTekst(db.voornamen.linkId(uint32_t(p.RoepnaamId))), u"Jantje2"_s);
    EXPECT_EQ(db.tussenvoegsels.geefTekst(db.tussenvoegsels.linkId(uint32_t(p.TussenvoegselId))), u"van2"_s);
    // Zero means no link. Voornaam and roepnaam share a table, so this proves that _NICKAS was
    // tied to "Jantje" and not to "Jan".
    EXPECT_EQ(db.voornamen.linkId(uint32_t(p.VoornaamId)), 0u);
}

// The option decides only whether unsupported lines under NAME are kept in the person's note; they
// are logged in both cases, and the name itself is read as usual.
TEST(ClsGedcomNamen, OnbekendeNaamregelsGaanNaarDeNotitieAlsDatGevraagdIs)
{
    for (const bool inNotitie : {false, true}) {
        SCOPED_TRACE(inNotitie);
        Import import(Persoon({u"1 NAME Jan /Jansen/"_s, u"2 NOTE bij de naam"_s, u"2 TYPE birth"_s,
                               u"1 NOTE eigen"_s}),
                      Opties{.unknownToNote = inNotitie});
        ASSERT_TRUE(import.db);
        const ClsPersoonRecord p = *import.db->zoekPersoonRecord(1);
        // Kept lines lose their level number, each ends in a CRLF, and they come before the
        // person's own note text "eigen".
        EXPECT_EQ(import.db->notities.geefTekst(uint32_t(p.NotitieIdPersoon)),
                  inNotitie ? u"NOTE bij de naam\r\nTYPE birth\r\neigen"_s : u"eigen"_s);
        EXPECT_TRUE(import.Fout(u"7 GEDCOM-tag INDI::NOTE wordt niet ondersteund"_s));
        EXPECT_TRUE(import.Fout(u"8 GEDCOM-tag INDI::TYPE wordt niet ondersteund"_s));
        EXPECT_EQ(NamenVan(import).achternaam, u"Jansen"_s);
    }
}

// The names of a file through the import a command line runs: the options the import
// window stored, here with the conversion off and on.
TEST(ClsGedcomNamen, NameCaseChangesOnlyWordsWrittenWhollyInCapitals)
{
    // One NAME value with two expected results, so that each case also proves that nothing changes
    // while the conversion is off.
    struct Geval {
        const char16_t* naam;
        bool convertPrefix;
        Namen uit;    // conversion off: as written
        Namen aan;    // conversion on
    };
    // Rows written in mixed case expect the same result twice, apart from "Jean-PIERRE": the parts
    // around a hyphen are judged separately, so only PIERRE changes. Text in brackets or double
    // quotes keeps its capitals, the numeral II stays as it is, and IJ counts as one capital,
    // giving "IJsbrand". The prefix option also affects case: "VAN DER BERG" becomes "Van Der
    // Berg" as one surname, but "van der" and "Berg" once it is split.
    const std::vector<Geval> gevallen = {
        {u"JAN /SMITH/", false, {u"JAN"_s, {}, u"SMITH"_s, {}}, {u"Jan"_s, {}, u"Smith"_s, {}}},
        {u"Catherine /of Aragon/", false, {u"Catherine"_s, {}, u"of Aragon"_s, {}},
         {u"Catherine"_s, {}, u"of Aragon"_s, {}}},
        {u"Richard /FitzAlan/", false, {u"Richard"_s, {}, u"FitzAlan"_s, {}}, {u"Richard"_s, {}, u"FitzAlan"_s, {}}},
        {u"Donnchad /MacÉnna/", false, {u"Donnchad"_s, {}, u"MacÉnna"_s, {}},
         {u"Donnchad"_s, {}, u"MacÉnna"_s, {}}},
        {u"Sigtrygg II /Silkbeard/", false, {u"Sigtrygg II"_s, {}, u"Silkbeard"_s, {}},
         {u"Sigtrygg II"_s, {}, u"Silkbeard"_s, {}}},
        {u"SIGTRYGG II /SILKBEARD/", false, {u"SIGTRYGG II"_s, {}, u"SILKBEARD"_s, {}},
         {u"Sigtrygg II"_s, {}, u"Silkbeard"_s, {}}},
        {u"[Earl of Orkney] /Sinclair/", false, {u"[Earl of Orkney]"_s, {}, u"Sinclair"_s, {}},
         {u"[Earl of Orkney]"_s, {}, u"Sinclair"_s, {}}},
        {u"[EARL OF ORKNEY] /SINCLAIR/", false, {u"[EARL OF ORKNEY]"_s, {}, u"SINCLAIR"_s, {}},
         {u"[EARL OF ORKNEY]"_s, {}, u"Sinclair"_s, {}}},
        {u"JAN \"DE BOKKIE\" /JANSEN/", false, {u"JAN \"DE BOKKIE\""_s, {}, u"JANSEN"_s, {}},
         {u"Jan \"DE BOKKIE\""_s, {}, u"Jansen"_s, {}}},
        {u"Ragnall /Imair's/", false, {u"Ragnall"_s, {}, u"Imair's"_s, {}}, {u"Ragnall"_s, {}, u"Imair's"_s, {}}},
        {u"RAGNALL /IMAIR'S/", false, {u"RAGNALL"_s, {}, u"IMAIR'S"_s, {}}, {u"Ragnall"_s, {}, u"Imair's"_s, {}}},
        {u"SEAN /O'NEIL/", false, {u"SEAN"_s, {}, u"O'NEIL"_s, {}}, {u"Sean"_s, {}, u"O'Neil"_s, {}}},
        {u"MARY-ANNE /SMITH-JONES/", false, {u"MARY-ANNE"_s, {}, u"SMITH-JONES"_s, {}},
         {u"Mary-Anne"_s, {}, u"Smith-Jones"_s, {}}},
        {u"IJSBRAND /IJZERMAN/", false, {u"IJSBRAND"_s, {}, u"IJZERMAN"_s, {}}, {u"IJsbrand"_s, {}, u"IJzerman"_s, {}}},
        {u"Jean-PIERRE /Dupont/", false, {u"Jean-PIERRE"_s, {}, u"Dupont"_s, {}}, {u"Jean-Pierre"_s, {}, u"Dupont"_s, {}}},
        {u"JAN /VAN DER BERG/", false, {u"JAN"_s, {}, u"VAN DER BERG"_s, {}}, {u"Jan"_s, {}, u"Van Der Berg"_s, {}}},
        {u"JAN /VAN DER BERG/", true, {u"JAN"_s, u"VAN DER"_s, u"BERG"_s, {}}, {u"Jan"_s, u"van der"_s, u"Berg"_s, {}}},
        {u"Jan /van der Berg/", true, {u"Jan"_s, u"van der"_s, u"Berg"_s, {}}, {u"Jan"_s, u"van der"_s, u"Berg"_s, {}}},
        {u"Pieter /de Vries/", true, {u"Pieter"_s, u"de"_s, u"Vries"_s, {}}, {u"Pieter"_s, u"de"_s, u"Vries"_s, {}}},
    };
    for (const bool omzetten : {false, true}) {
        for (const Geval& geval : gevallen) {
            SCOPED_TRACE(QString::fromUtf16(geval.naam).toStdString() + (omzetten ? " / omzetten" : " / as written")
                         + (geval.convertPrefix ? " / tussenvoegsel" : ""));
            // Made anew for each case, to provide a folder for the ini file that the import
            // options are read from.
            Databasetest::Testboom instellingen;
            const QString ini = instellingen.map() + u"/Kestrum.ini"_s;
            {
                // The block ends the writer's life before the import opens the same path, and
                // bewaar is called before that, so the stored values are there to be read.
                ClsIniBestand bestand(ini);
                bestand.schrijfBool(GedcomImportopties::Sectie, u"ConvertName", omzetten);
                bestand.schrijfBool(GedcomImportopties::Sectie, u"ConvertPrefix", geval.convertPrefix);
                bestand.bewaar();
            }
            // The options being tested do not travel through Opties{}: the callback reads them
            // from the ini file and sets them on the importer, which covers the key names and
            // ZetOp too.
            Import import(Persoon({u"1 NAME "_s + QString::fromUtf16(geval.naam)}), Opties{},
                          [&](ClsGedcom& gedcom) { GedcomImportopties::Lees(ini).ZetOp(gedcom); });
            ASSERT_TRUE(import.db);
            const Namen namen = NamenVan(import);
            const Namen& verwacht = omzetten ? geval.aan : geval.uit;
            EXPECT_EQ(namen.voornaam, verwacht.voornaam);
            EXPECT_EQ(namen.tussenvoegsel, verwacht.tussenvoegsel);
            EXPECT_EQ(namen.achternaam, verwacht.achternaam);
        }
    }
}

// Without a stored choice the import of a command line runs as the import window would
// show it: names as written, prefixes in their own field, unsupported lines not kept.
TEST(ClsGedcomNamen, GedcomImportoptiesWithoutStoredValuesAreTheWindowsDefaults)
{
    Databasetest::Testboom instellingen;
    const QString ini = instellingen.map() + u"/Kestrum.ini"_s;
    // Nothing has been stored by this test yet, so these values must come from Lees itself.
    const GedcomImportopties opties = GedcomImportopties::Lees(ini);
    EXPECT_FALSE(opties.convertName);
    EXPECT_TRUE(opties.convertPrefix);
    EXPECT_FALSE(opties.unknownToNote);
    {
        // Only one of the three options is stored. The import below therefore also shows that a
        // missing key keeps its default when others are present.
        ClsIniBestand bestand(ini);
        bestand.schrijfBool(GedcomImportopties::Sectie, u"UnknownToNote", true);
        bestand.bewaar();
    }
    Import import(Persoon({u"1 NAME JAN /VAN DER BERG/"_s, u"2 NOTE bij de naam"_s}), Opties{},
                  [&](ClsGedcom& gedcom) { GedcomImportopties::Lees(ini).ZetOp(gedcom); });
    ASSERT_TRUE(import.db);
    const Namen namen = NamenVan(import);
    // Capitals remain because convertName is off by default, while convertPrefix, on by default,
    // still splits "VAN DER BERG" into "VAN DER" and "BERG".
    EXPECT_EQ(namen.voornaam, u"JAN"_s);
    EXPECT_EQ(namen.tussenvoegsel, u"VAN DER"_s);
    EXPECT_EQ(namen.achternaam, u"BERG"_s);
    const ClsPersoonRecord p = *import.db->zoekPersoonRecord(1);
    // The stored option took effect: the unsupported NOTE line was kept. The person has no note of
    // their own, so the text ends with the CRLF of that line.
    EXPECT_EQ(import.db->notities.geefTekst(uint32_t(p.NotitieIdPersoon)), u"NOTE bij de naam\r\n"_s);
}

}
