/*
 * Checks the catalogue that describes the tables of a tree: their order, numbers, kinds, record
 * lengths, aliases and file names. The tests either walk the whole list from Tabellen or fetch one
 * entry by its suffix with Zoek, then pass that entry to Alias, Modus and Bestandsnaam.
 */
#include "store/Tabelcatalogus.h"

#include "store/ClsFeitJoinRecord.h"
#include "store/ClsGroepJoinRecord.h"
#include "store/ClsIndexRecord.h"
#include "store/ClsKoppelingRecord.h"
#include "store/ClsMateriaalJoinRecord.h"
#include "store/ClsMyHeritageMatchIndexRecord.h"
#include "store/ClsMyHeritageValueAddIndexRecord.h"
#include "store/ClsRelatieIndexRecord.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(TabelcatalogusTest, The44TablesInDeclarationOrder)
{
    QStringList achtervoegsels;
    for (const ClsTabelbeschrijving& t : NsTabelcatalogus::Tabellen())
        achtervoegsels.append(QString::fromUtf16(t.achtervoegsel));
    // The comparison is by position, so swapping two tables fails just as a missing one does.
    const QStringList verwacht = u"_aa _at _an _bp _br _ct _cd _ci _cii _oz _sf _sfkp _fu _gr _gri _grkp _gt _hh _kp _ld "
                                 u"_ma _makp _mm _mmi _mu _mv _mvi _nt _os _ol _op _sp _pl _pk _rd _sh _xhi _rl _uz _st "
                                 u"_ti _mt _vn _vv"_s.split(u' ');
    EXPECT_EQ(achtervoegsels, verwacht);
    // PositieTabelmap counts from 1: _oz is the tenth suffix, at index 9.
    EXPECT_EQ(QString::fromUtf16(NsTabelcatalogus::Tabellen()[NsTabelcatalogus::PositieTabelmap - 1].achtervoegsel), u"_oz"_s);

    int tekst = 0;
    QSet<int32_t> nummers;
    for (const ClsTabelbeschrijving& t : NsTabelcatalogus::Tabellen()) {
        // The comparison adds 1 for a text table and 0 for another kind.
        tekst += t.soort == Tabelsoort::Tekstrecords;
        nummers.insert(t.nummer);
    }
    EXPECT_EQ(tekst, 26);
    // Only the group data table and the group texts share a number.
    EXPECT_EQ(nummers.size(), 43);
}

TEST(TabelcatalogusTest, IndexAndJoinTablesHaveTheirStoredRecordLengths)
{
    struct Geval {
        const char16_t* achtervoegsel;
        int32_t nummer;
        const char* alias;
        Tabelsoort soort;
        size_t lengte;
    };
    const Geval gevallen[] = {
        {u"_cii", 11, "Conditie index", Tabelsoort::Indexrecords, 8},
        {u"_sfkp", 13, "Feitenkoppelingen", Tabelsoort::Joinrecords, 16},
        {u"_gri", 19, "Groep index", Tabelsoort::Indexrecords, 8},
        {u"_grkp", 20, "Groepkoppelingen", Tabelsoort::Joinrecords, 16},
        {u"_kp", 22, "Koppelingen index", Tabelsoort::Indexrecords, 32},
        {u"_mmi", 25, "MyHeritage Match index", Tabelsoort::Indexrecords, 12},
        {u"_mvi", 28, "MyHeritage Value Add index", Tabelsoort::Indexrecords, 16},
        {u"_makp", 30, "Materiaalkoppelingen", Tabelsoort::Joinrecords, 36},
        {u"_xhi", 43, "Relatie index", Tabelsoort::Indexrecords, 20},
    };
    int aantal = 0;
    for (const ClsTabelbeschrijving& t : NsTabelcatalogus::Tabellen())
        aantal += t.soort == Tabelsoort::Indexrecords || t.soort == Tabelsoort::Joinrecords;
    // As many as the cases above, so a new index or join table fails here until it gets a case of
    // its own.
    EXPECT_EQ(aantal, 9);
    for (const Geval& g : gevallen) {
        const ClsTabelbeschrijving* t = NsTabelcatalogus::Zoek(g.achtervoegsel);
        // Ends the test at an unknown suffix, because the lines below follow the pointer.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->nummer, g.nummer);
        EXPECT_EQ(t->soort, g.soort);
        EXPECT_EQ(t->recordlengte, g.lengte);
        EXPECT_EQ(NsTabelcatalogus::Alias(*t), QString::fromLatin1(g.alias));
        EXPECT_EQ(NsTabelcatalogus::Modus(*t, 0), 0);
    }
}

TEST(TabelcatalogusTest, TheNotesTreeKeepsItsNameAndModus)
{
    const ClsTabelbeschrijving* t = NsTabelcatalogus::Zoek(u"_at");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(NsTabelcatalogus::Alias(*t), u"AantekeningNodes"_s);
    // Given the same second argument 0, the index and join tables answer 0 and this one 1.
    EXPECT_EQ(NsTabelcatalogus::Modus(*t, 0), 1);
    EXPECT_EQ(NsTabelcatalogus::Bestandsnaam(u"/w/boom"_s, *t), u"/w/boom_at.ksf"_s);
    // An unknown suffix gives a null pointer, which callers have to check.
    EXPECT_EQ(NsTabelcatalogus::Zoek(u"_zz"), nullptr);
}
