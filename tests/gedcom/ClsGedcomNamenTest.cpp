// Names of an import: NAME structures with their name pieces, prefixes and name case,
// imported into a fresh tree and the person's name fields checked.

#include "gedcom/GedcomImportTesthulp.h"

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
    for (const QString& r : regels)
        uit += r.toUtf8() + "\r\n";
    return uit + "0 TRLR\r\n";
}

struct Namen {
    QString voornaam, tussenvoegsel, achternaam, roepnaam;
};

Namen NamenVan(Import& import, uint32_t id = 1)
{
    const ClsPersoonRecord p = import.db->zoekPersoonRecord(id).value_or(ClsPersoonRecord());
    ClsDatabase& db = *import.db;
    return {db.voornamen.geefTekst(uint32_t(p.VoornaamId)), db.tussenvoegsels.geefTekst(uint32_t(p.TussenvoegselId)),
            db.achternamen.geefTekst(uint32_t(p.AchternaamId)), db.voornamen.geefTekst(uint32_t(p.RoepnaamId))};
}

struct Naamgeval {
    QStringList regels;
    bool convertName;
    bool convertPrefix;
    Namen verwacht;
};

TEST(ClsGedcomNamen, NaamwaardeEnNaamdelenGevenDeNaamvelden)
{
    const std::vector<Naamgeval> gevallen = {
        {{u"1 NAME Jan /Jansen/"_s}, true, true, {u"Jan"_s, {}, u"Jansen"_s, {}}},
        {{u"1 NAME Jan Pieter /van der Berg/"_s}, true, true, {u"Jan Pieter"_s, u"van der"_s, u"Berg"_s, {}}},
        {{u"1 NAME /Jansen/"_s}, true, true, {{}, {}, u"Jansen"_s, {}}},
        {{u"1 NAME Jan /Jansen"_s}, true, true, {u"Jan"_s, {}, {}, {}}},
        {{u"1 NAME Jansen"_s}, true, true, {{}, {}, u"Jansen"_s, {}}},
        {{u"1 NAME Jan_Pieter~Klaas /Jansen/"_s}, true, true, {u"Jan_Pieter Klaas"_s, {}, u"Jansen"_s, {}}},
        // Name case never damages a name: regnal numbers, O' and Mc, a nickname in quotes.
        {{u"1 NAME LOUIS XIV /DE BOURBON/"_s}, true, false, {u"Louis XIV"_s, {}, u"De Bourbon"_s, {}}},
        {{u"1 NAME o'alice /mcdonald/"_s}, true, false, {u"O'Alice"_s, {}, u"McDonald"_s, {}}},
        {{u"1 NAME JAN \"de Bokkie\" /O'NEIL/"_s}, true, false, {u"Jan \"de Bokkie\""_s, {}, u"O'Neil"_s, {}}},
        {{u"1 NAME DIX /DIX/"_s}, true, false, {u"Dix"_s, {}, u"Dix"_s, {}}},
        // A lone slash in front is no part of the surname.
        {{u"1 NAME /Jansen"_s}, true, true, {{}, {}, u"Jansen"_s, {}}},
        {{u"1 NAME Jan /van Dijk/"_s, u"2 SPFX van"_s}, false, false, {u"Jan"_s, u"van"_s, u"Dijk"_s, {}}},
        // The prefix is removed only where it stands exactly so.
        {{u"1 NAME Jan /Van Dijk/"_s, u"2 SPFX van"_s}, true, false, {u"Jan"_s, u"van"_s, u"Van Dijk"_s, {}}},
        {{u"1 NAME Jan /Jansen/"_s, u"2 GIVN Johannes"_s, u"2 NICK hannes"_s}, true, true,
         {u"Johannes"_s, {}, u"Jansen"_s, u"Hannes"_s}},
        {{u"1 NAME Jan /Jansen/"_s, u"2 SURN de vries"_s}, true, true, {u"Jan"_s, {}, u"De Vries"_s, {}}},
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
        SCOPED_TRACE(geval.regels.join(u" | "_s).toStdString());
        Opties opties;
        opties.convertName = geval.convertName;
        opties.convertPrefix = geval.convertPrefix;
        Import import(Persoon(geval.regels), opties);
        ASSERT_TRUE(import.db);
        ASSERT_FALSE(import.cancelled);
        const Namen namen = NamenVan(import);
        EXPECT_EQ(namen.voornaam, geval.verwacht.voornaam);
        EXPECT_EQ(namen.tussenvoegsel, geval.verwacht.tussenvoegsel);
        EXPECT_EQ(namen.achternaam, geval.verwacht.achternaam);
        EXPECT_EQ(namen.roepnaam, geval.verwacht.roepnaam);
    }
}

TEST(ClsGedcomNamen, VoorvoegselAchtervoegselEnAliasWordenFeiten)
{
    Import import(Persoon({u"1 NAME Jan /Jansen/"_s, u"2 NPFX jhr."_s, u"2 NSFX Jr."_s, u"2 ALIA Johnny"_s,
                           u"2 _ALIA de Jonge"_s, u"1 NAME Piet /Pietersen/"_s, u"2 ALIA Overgeslagen"_s}));
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;
    QStringList feiten;
    for (const ClsFeitRecord& f : db.feitenVanPersoon(1, 1, -1, false)) {
        switch (f.Soort) {
        case ClsFeitRecord::Predikaat: feiten.append(u"predikaat "_s + db.predikaten.geefTekst(f.WaardeId)); break;
        case ClsFeitRecord::Titel: feiten.append(u"titel "_s + db.titels.geefTekst(f.WaardeId)); break;
        case ClsFeitRecord::Categorie:
            feiten.append(db.categorieen.geefTekst(f.WaardeId) + u' ' + db.notities.geefTekst(f.NotitieId));
            break;
        default: feiten.append(u"?"_s); break;
        }
    }
    feiten.sort();
    EXPECT_EQ(feiten, (QStringList{u"Alias De Jonge"_s, u"Alias Johnny"_s, u"predikaat Jhr."_s, u"titel Jr."_s}));
}

TEST(ClsGedcomNamen, SorteerAlsVolgtHetVeldDatErVoorStaat)
{
    Import import(Persoon({u"1 NAME Jan /Jansen/"_s, u"2 _SURNAS Jansen2"_s, u"2 NICK Jantje"_s, u"2 _NICKAS Jantje2"_s,
                           u"2 SPFX van"_s, u"2 _SPFXAS van2"_s}),
                  Opties{.convertName = false});
    ASSERT_TRUE(import.db);
    ClsDatabase& db = *import.db;
    const ClsPersoonRecord p = *db.zoekPersoonRecord(1);
    EXPECT_EQ(db.achternamen.geefTekst(db.achternamen.linkId(uint32_t(p.AchternaamId))), u"Jansen2"_s);
    EXPECT_EQ(db.voornamen.geefTekst(db.voornamen.linkId(uint32_t(p.RoepnaamId))), u"Jantje2"_s);
    EXPECT_EQ(db.tussenvoegsels.geefTekst(db.tussenvoegsels.linkId(uint32_t(p.TussenvoegselId))), u"van2"_s);
    EXPECT_EQ(db.voornamen.linkId(uint32_t(p.VoornaamId)), 0u);
}

TEST(ClsGedcomNamen, OnbekendeNaamregelsGaanNaarDeNotitieAlsDatGevraagdIs)
{
    for (const bool inNotitie : {false, true}) {
        SCOPED_TRACE(inNotitie);
        Import import(Persoon({u"1 NAME Jan /Jansen/"_s, u"2 NOTE bij de naam"_s, u"2 TYPE birth"_s,
                               u"1 NOTE eigen"_s}),
                      Opties{.unknownToNote = inNotitie});
        ASSERT_TRUE(import.db);
        const ClsPersoonRecord p = *import.db->zoekPersoonRecord(1);
        EXPECT_EQ(import.db->notities.geefTekst(uint32_t(p.NotitieIdPersoon)),
                  inNotitie ? u"NOTE bij de naam\r\nTYPE birth\r\neigen"_s : u"eigen"_s);
        EXPECT_TRUE(import.Fout(u"7 GEDCOM-tag INDI::NOTE wordt niet ondersteund"_s));
        EXPECT_TRUE(import.Fout(u"8 GEDCOM-tag INDI::TYPE wordt niet ondersteund"_s));
        EXPECT_EQ(NamenVan(import).achternaam, u"Jansen"_s);
    }
}

}
