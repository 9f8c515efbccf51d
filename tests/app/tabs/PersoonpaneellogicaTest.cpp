// The pure logic behind the person panels and pages: order moves, unlink captions and
// questions, disposal captions, the "Hoort bij" list and the repair of material events,
// the material path join and the raw link view's columns.

#include "media/ClsMateriaalGebeurtenissen.h"
#include "app/tabs/NsKoppelingenDebug.h"
#include "app/tabs/NsPaneelteksten.h"
#include "app/tabs/NsVolgorde.h"
#include "util/Materiaalpaden.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using NsVolgorde::Waarden;
using M = ClsMateriaalHoofdvenster;

namespace {

struct Zet {
    const char* naam;
    // Partner and material moves share this signature, the list plus the index of the current
    // item, so one table can drive them all.
    Waarden (*functie)(const Waarden&, int);
    Waarden waarden;
    int huidig;
    Waarden verwacht;   // empty: nothing changes
};

} // namespace

TEST(Volgorde, EveryPartnerAndMaterialMoveGivesTheExpectedValues)
{
    // A result runs parallel to the input: each slot holds the new order value of the item at that
    // index, and the items themselves don't move. Bovenaan on index 2 of {1, 2, 3} gives {2, 3,
    // 1}: the third item gets 1 and the others shift up by one. Material values count from 0 and
    // gaps are closed, so {0, 5, 9} becomes {1, 2, 0}. In the {0, 0, 1} row the current item
    // already has value 0, so nothing changes although its index is 1.
    const Zet gevallen[] = {
        {"partner Bovenaan on the third", NsVolgorde::PartnerBovenaan, {1, 2, 3}, 2, {2, 3, 1}},
        {"partner Bovenaan on the first", NsVolgorde::PartnerBovenaan, {1, 2, 3}, 0, {}},
        {"partner Naar boven on the first", NsVolgorde::PartnerNaarboven, {1, 2, 3}, 0, {}},
        {"partner Naar boven on the second", NsVolgorde::PartnerNaarboven, {1, 2, 3}, 1, {2, 1, 3}},
        {"partner Naar onderen on the last", NsVolgorde::PartnerNaaronderen, {1, 2, 3}, 2, {}},
        {"partner Naar onderen on the first", NsVolgorde::PartnerNaaronderen, {1, 2, 3}, 0, {2, 1, 3}},
        {"partner Onderaan on the first", NsVolgorde::PartnerOnderaan, {1, 2, 3}, 0, {3, 1, 2}},
        {"partner Onderaan on the last", NsVolgorde::PartnerOnderaan, {1, 2, 3}, 2, {}},
        {"partner move in an empty list", NsVolgorde::PartnerNaarboven, {}, 0, {}},
        {"material Vooraan on 0,5,9 with the last current", NsVolgorde::MateriaalVooraan, {0, 5, 9}, 2, {1, 2, 0}},
        {"material Vooraan on the first", NsVolgorde::MateriaalVooraan, {0, 1, 2}, 0, {}},
        {"material Naar voren with value 0 not first", NsVolgorde::MateriaalNaarvoren, {0, 0, 1}, 1, {}},
        {"material Naar voren", NsVolgorde::MateriaalNaarvoren, {0, 1, 2}, 2, {0, 2, 1}},
        {"material Naar achteren on the last", NsVolgorde::MateriaalNaarachteren, {0, 1, 2}, 2, {}},
        {"material Naar achteren", NsVolgorde::MateriaalNaarachteren, {0, 1, 2}, 0, {1, 0, 2}},
        {"material Achteraan on the first", NsVolgorde::MateriaalAchteraan, {0, 1, 2, 3}, 0, {3, 0, 1, 2}},
        {"material Achteraan on the last", NsVolgorde::MateriaalAchteraan, {0, 1, 2}, 2, {}},
    };
    for (const Zet& g : gevallen)
        EXPECT_EQ(g.functie(g.waarden, g.huidig), g.verwacht) << g.naam;
    // The expected position is one past the second argument: -1 gives 0, and 2 gives 3 in a list
    // of 5.
    EXPECT_EQ(NsVolgorde::MateriaalInvoegpositie(0, -1), 0);
    EXPECT_EQ(NsVolgorde::MateriaalInvoegpositie(5, 2), 3);
}

// Sex value 2 is neither Man nor Vrouw, so the parent and child captions drop their role word. The
// partner caption reads the same for Vrouw and for 2, and the unknown role 7 gets no word even
// with a known sex.
TEST(Paneelteksten, UnlinkCaptionsNameTheRoleOnlyForAKnownSex)
{
    using namespace NsPaneelteksten;
    struct Geval {
        int rol;
        uint8_t geslacht;
        QString verwacht;
    };
    const Geval gevallen[] = {
        {RolOuder, ClsPersoonRecord::Man, u"Vader N ontkoppelen..."_s},
        {RolOuder, ClsPersoonRecord::Vrouw, u"Moeder N ontkoppelen..."_s},
        {RolOuder, 2, u"N ontkoppelen..."_s},
        {RolPartner, ClsPersoonRecord::Vrouw, u"Partner N ontkoppelen..."_s},
        {RolPartner, 2, u"Partner N ontkoppelen..."_s},
        {RolKind, ClsPersoonRecord::Vrouw, u"Dochter N ontkoppelen..."_s},
        {RolKind, ClsPersoonRecord::Man, u"Zoon N ontkoppelen..."_s},
        {RolKind, 2, u"N ontkoppelen..."_s},
        {7, ClsPersoonRecord::Man, u"N ontkoppelen..."_s},
    };
    // The cast to int makes the failure message show a number; a uint8_t would be streamed as a
    // character.
    for (const Geval& g : gevallen)
        EXPECT_EQ(OntkoppelMenuTekst(g.rol, g.geslacht, u"N"_s), g.verwacht) << g.rol << " " << int(g.geslacht);
}

TEST(Paneelteksten, UnlinkQuestionsAndTheChildlessQuestion)
{
    using namespace NsPaneelteksten;
    // The question takes its role word only for a role in this list. 25 and 27 are in it; 39 is
    // not, and the text then keeps the spaces on both sides of the missing word, hence the double
    // space expected below.
    const int geboorte[] = {9, 11, 21, 23, 25, 27, 29, 31, 33};
    EXPECT_EQ(BetrokkeneOntkoppelVraag(25, geboorte, u"N"_s), u"Koppeling opheffen met doper N ?"_s);
    EXPECT_EQ(BetrokkeneOntkoppelVraag(27, geboorte, u"N"_s), u"Koppeling opheffen met peetouder N ?"_s);
    // A role of another event (shown in this panel by mistake) gets no role word.
    EXPECT_EQ(BetrokkeneOntkoppelVraag(39, geboorte, u"N"_s), u"Koppeling opheffen met  N ?"_s);
    EXPECT_EQ(PartnerOntkoppelVraag(u"N"_s), u"Koppeling opheffen met partner N ?"_s);

    // Both flags are set here and the person's own childlessness wins over that of the relation,
    // which only shows when the first flag is false.
    EXPECT_EQ(KinderloosVraag(u"P"_s, true, true, u"N"_s), u"P is kinderloos.\r\nKind alleen koppelen aan N?"_s);
    EXPECT_EQ(KinderloosVraag(u"P"_s, false, true, u"N"_s),
              u"De relatie met P is kinderloos.\r\nKind alleen koppelen aan N?"_s);
    // With neither flag set there is nothing to ask, and the empty text says so.
    EXPECT_TRUE(KinderloosVraag(u"P"_s, false, false, u"N"_s).isEmpty());
}

TEST(Paneelteksten, DeathMenuCaptionsFollowTheDisposalKind)
{
    using namespace NsPaneelteksten;
    struct Geval {
        uint8_t vorm;
        QString koppelen;
        QString voorganger;
    };
    // The kind's word is capitalised at the start of the link caption and lower case after the
    // role. Kind 9 has no word, so only the fixed parts remain, including the leading or trailing
    // space.
    const Geval gevallen[] = {
        {0, u"Crematie - koppelen"_s, u"Voorganger crematie"_s},
        {1, u"Begrafenis - koppelen"_s, u"Voorganger begrafenis"_s},
        {5, u"Resomatie - koppelen"_s, u"Voorganger resomatie"_s},
        {9, u" - koppelen"_s, u"Voorganger "_s},
    };
    for (const Geval& g : gevallen) {
        EXPECT_EQ(LijkbezorgingKoppelenTekst(g.vorm), g.koppelen) << int(g.vorm);
        EXPECT_EQ(LijkbezorgingRolTekst(u"Voorganger"_s, g.vorm), g.voorganger) << int(g.vorm);
    }
    // The role word comes from the caller, so a different role with the same kind changes only the
    // first word.
    EXPECT_EQ(LijkbezorgingRolTekst(u"Uitvaartleider"_s, 0), u"Uitvaartleider crematie"_s);
}

namespace {

ClsPersoonRecord persoon(uint32_t id, bool overleden)
{
    ClsPersoonRecord p;
    p.Id = id;
    p.zetVlag(ClsPersoonRecord::Overleden, overleden);
    return p;
}

// The id and the form are each stored twice, in the partner link and in the relation record. Both
// copies are filled from the same argument so that a test can't pass or fail on a mismatch between
// them.
ClsMateriaalGebeurtenissen::Relatie relatie(uint32_t id, uint32_t vorm, const QString& naam)
{
    ClsMateriaalGebeurtenissen::Relatie r;
    r.partner.Koppeling.RelatieId = id;
    r.partner.Relatievorm = vorm;
    r.relatie.Init(id);
    r.relatie.zetSoort(uint16_t(vorm));
    r.partnerNaam = naam;
    return r;
}

// The id belongs to the record that the event code refers to: in the repair cases below it is 7
// for the person's events and 40 to 42 for events of a relation.
ClsMateriaalHoofdvenster rij(int32_t code, uint32_t id)
{
    ClsMateriaalHoofdvenster r(1);
    r.MateriaalGebeurtenis = code;
    r.GebeurtenisId = id;
    return r;
}

} // namespace

TEST(MateriaalGebeurtenissen, TheListOffersOnlyEventsWithDataPerRelationForm)
{
    ClsPersoonRecord p = persoon(7, true);
    p.DatumDoop = ClsDatum::Maak(1, 1, 1900);
    // A source alone counts as data for the disposal: no date is set, yet the entry appears, with
    // its caption chosen by form 2.
    p.BronIdLijkbezorging = 3;
    p.Lijkbezorgingvorm = 2;
    auto huwelijk = relatie(40, 0, u"Marie"_s);
    huwelijk.relatie.DatumKerkelijkHuwelijkOfSamenlevingscontract = ClsDatum::Maak(1, 1, 1925);
    huwelijk.relatie.ZetBeeindigd(true);
    auto samen = relatie(41, 2, u"Els"_s);
    samen.relatie.PlaatsIdOndertrouwOfAangifteRegistratie = 5;   // never offered for form 2
    // The facts are passed as an id with a ready-made text and end up after the person's and the
    // relations' entries.
    const auto items = ClsMateriaalGebeurtenissen::Lijst(
        p, {huwelijk, samen, relatie(42, 4, u"Eva"_s)},
        {{99, ClsMateriaalGebeurtenissen::FeitTekst(u"Beroep"_s, u"1850 - 1851"_s, u"smid"_s)}});
    QStringList teksten;
    for (const auto& i : items)
        teksten << i.tekst;
    // Persoon and Geboorte appear although no birth data was set. Each relation starts with an
    // entry worded by its form; only the marriage gets more, one for the church date and one for
    // the ending. The indexes used below count into this list.
    EXPECT_EQ(teksten, (QStringList{u"Persoon"_s, u"Geboorte"_s, u"Doop"_s, u"Overlijden"_s,
                                    u"Terbeschikkingstelling aan wetenschap"_s, u"Huwelijk met Marie"_s,
                                    u"Kerkelijk huwelijk met Marie"_s, u"Scheiding van Marie"_s,
                                    u"Samenleven met Els"_s, u"Geen relatie met Eva"_s,
                                    u"Feit: Beroep 1850 - 1851 smid"_s}));
    EXPECT_EQ(items[4].code, 592);
    EXPECT_EQ(items[6].code, 277);
    EXPECT_EQ(items[6].record, 40u);
    EXPECT_EQ(items.back().code, 164);
    // Code and record must both match: 123 with record 41 finds "Samenleven met Els" at index 8,
    // while the same code with the unknown record 77 gives -1.
    EXPECT_EQ(ClsMateriaalGebeurtenissen::GekozenItem(items, 123, 41), 8);
    EXPECT_EQ(ClsMateriaalGebeurtenissen::GekozenItem(items, 123, 77), -1);
    // The last matching entry wins.
    std::vector<ClsMateriaalGebeurtenissen::Item> dubbel{{u"a"_s, 81, 7}, {u"b"_s, 81, 7}};
    EXPECT_EQ(ClsMateriaalGebeurtenissen::GekozenItem(dubbel, 81, 7), 1);
}

TEST(MateriaalGebeurtenissen, TheRepairMapMovesLinksWhoseEventLostItsData)
{
    const ClsPersoonRecord levend = persoon(7, false);
    // The deceased flag and this registration date are the only differences from the living
    // person, so code 591 has data to stay on while the disposal, 592, has none.
    ClsPersoonRecord dood = persoon(7, true);
    dood.DatumOverlijdenaangifte = ClsDatum::Maak(2, 2, 1970);
    auto huwelijk = relatie(40, 0, u"M"_s);
    huwelijk.relatie.DatumKerkelijkHuwelijkOfSamenlevingscontract = ClsDatum::Maak(1, 1, 1925);
    auto samen = relatie(41, 2, u"E"_s);
    samen.relatie.DatumKerkelijkHuwelijkOfSamenlevingscontract = ClsDatum::Maak(1, 1, 1930);
    // The banns date is filled on purpose: code 130 must still fall back to 123 for form 2, while
    // the contract date above lets 277 stay.
    samen.relatie.DatumOndertrouwOfAangifteRegistratie = ClsDatum::Maak(1, 1, 1929);
    auto geen = relatie(42, 4, u"G"_s);
    // Set as ended, yet code 278 still falls back to 123, because the ending doesn't count for
    // form 4.
    geen.relatie.ZetBeeindigd(true);
    const std::vector relaties{huwelijk, samen, geen};
    struct Geval {
        const char* naam;
        ClsPersoonRecord persoon;
        ClsMateriaalHoofdvenster rij;
        int32_t code;   // 0: stays
        uint32_t id;
    };
    // A link falls back to a broader event of the same record, so the id stays and only the code
    // changes. Disposal 592 without data goes to death, 73, for a deceased person, but to 81 for a
    // living one, who has no death to link to. Relation 99 isn't in the list, so its link is left
    // alone.
    const Geval gevallen[] = {
        {"baptism without data", levend, rij(15, 7), 590, 7},
        {"birth registration without data", levend, rij(589, 7), 590, 7},
        {"death of a living person", levend, rij(73, 7), 81, 7},
        {"death of a deceased person", dood, rij(73, 7), 0, 0},
        {"death registration with data", dood, rij(591, 7), 0, 0},
        {"disposal without data, deceased", dood, rij(592, 7), 73, 7},
        {"disposal without data, living", levend, rij(592, 7), 81, 7},
        {"banns without data", levend, rij(130, 40), 123, 40},
        {"banns of living together", levend, rij(130, 41), 123, 41},
        {"church marriage with data", levend, rij(277, 40), 0, 0},
        {"contract of living together with data", levend, rij(277, 41), 0, 0},
        {"ending of a marriage not ended", levend, rij(278, 40), 123, 40},
        {"ending of no relation", levend, rij(278, 42), 123, 42},
        {"relation event of a relation the person lacks", levend, rij(130, 99), 0, 0},
        {"a fact", levend, rij(164, 3), 0, 0},
        {"the birth", levend, rij(590, 7), 0, 0},
    };
    for (const Geval& g : gevallen) {
        const auto uit = ClsMateriaalGebeurtenissen::Herstel(g.rij, g.persoon, relaties);
        if (g.code == 0) {
            EXPECT_FALSE(uit.has_value()) << g.naam;
        } else {
            // This must be an ASSERT: reading through an empty optional is undefined behaviour. A
            // failure here ends the whole test, so later rows don't run.
            ASSERT_TRUE(uit.has_value()) << g.naam;
            EXPECT_EQ(uit->code, g.code) << g.naam;
            EXPECT_EQ(uit->id, g.id) << g.naam;
        }
    }
}

TEST(Materiaalpaden, TheJoinHelperGivesOneSeparatorAndNeverLeavesTheFolder)
{
    struct Geval {
        QString map;
        QString naam;
        QString verwacht;
    };
    // Backslashes become slashes and extra separators at the end of the folder collapse into one.
    // What counts is where the resolved path ends: "sub/../x.jpg" stays inside and is accepted,
    // while "sub/../../mat2/x.jpg" lands in a neighbouring folder and gives an empty result. An
    // absolute name, a drive letter, an empty folder or an empty name also give an empty result.
    const Geval gevallen[] = {
        {u"/data/mat"_s, u"foto.jpg"_s, u"/data/mat/foto.jpg"_s},
        {u"/data/mat/"_s, u"foto.jpg"_s, u"/data/mat/foto.jpg"_s},
        {u"/data/mat//"_s, u"sub\\foto.jpg"_s, u"/data/mat/sub/foto.jpg"_s},
        {u"D:\\Stamboom\\Materiaal\\"_s, u"a.jpg"_s, u"D:/Stamboom/Materiaal/a.jpg"_s},
        {QString(), u"foto.jpg"_s, QString()},
        {u"/data/mat"_s, QString(), QString()},
        {u"/data/mat"_s, u"..\\..\\etc\\passwd"_s, QString()},
        {u"/data/mat"_s, u"sub/../../mat2/x.jpg"_s, QString()},
        {u"/data/mat"_s, u"sub/../x.jpg"_s, u"/data/mat/x.jpg"_s},
        {u"/data/mat"_s, u"/etc/passwd"_s, QString()},
        {u"/data/mat"_s, u"C:\\x.jpg"_s, QString()},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(MateriaalBestand(g.map, g.naam), g.verwacht) << g.map.toStdString() << " + " << g.naam.toStdString();

    EXPECT_TRUE(LigtInMap(u"/data/mat"_s, u"/data/mat/a.jpg"_s));
    EXPECT_TRUE(LigtInMap(u"/data/mat/"_s, u"/data/mat/sub/a.jpg"_s));
    // A bare prefix comparison would accept this path, since "/data/materiaal" begins with
    // "/data/mat"; the match has to end at a separator.
    EXPECT_FALSE(LigtInMap(u"/data/mat"_s, u"/data/materiaal/a.jpg"_s));
    EXPECT_FALSE(LigtInMap(u"/data/mat"_s, u"/home/x/data/mat/a.jpg"_s));
    // The folder itself does not count as lying inside itself, and an empty folder contains
    // nothing.
    EXPECT_FALSE(LigtInMap(u"/data/mat"_s, u"/data/mat"_s));
    EXPECT_FALSE(LigtInMap(QString(), u"/data/mat/a.jpg"_s));
}

TEST(KoppelingenDebug, LabelColumnsAreFilledOrCutToTwentyOneCharacters)
{
    using namespace NsKoppelingenDebug;
    // The name is cut in the middle of a word after exactly 21 characters, so the next column
    // still starts at its place.
    EXPECT_EQ(Kolom(RolDebugNaam(7), 21), u"Getuige burgerlijk hu"_s);
    EXPECT_EQ(Kolom(RolDebugNaam(13), 21), u"Als getuige huwelijk "_s);
    // Role 44 has no name; the column is then filled with blanks so that the row keeps its width.
    EXPECT_EQ(Kolom(RolDebugNaam(44), 21), QString(21, u' '));
    // The third argument replaces the blank as fill character, which stretches a single dash into
    // a line of 80.
    EXPECT_EQ(Kolom(u"-"_s, 80, u'-'), QString(80, u'-'));
    EXPECT_EQ(RelatievormDebugNaam(5), QString());
    EXPECT_EQ(RelatievormDebugNaam(2), u"Samenwonen"_s);
    EXPECT_EQ(HuwelijkssoortDebugNaam(1), u"Kerkelijk"_s);
    EXPECT_EQ(HuwelijkssoortDebugNaam(2), QString());
}
