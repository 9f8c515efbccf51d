// The end of an exported INDI record: associations, family links with the registration of
// the families, and the creation and change lines.

#include "GedcomIndividuTesthulp.h"

#include "database/NsKoppelingrollen.h"
#include "platform/NsThreadId.h"
#include "util/Nskestrum.h"

using namespace gedcomtest;
using namespace Qt::StringLiterals;

namespace {

using P = ClsPersoonRecord;

// Jan (60) and Marie (61) with their child Kees (62); Ans (63), whose sex is not recorded,
// has a child Piet (64) with Jan's brother Wim (65).
class IndividuKoppelingen : public IndividuBoom {
protected:
    uint32_t relatie = 0;
    uint32_t relatie2 = 0;

    void maakGezinnen(int32_t afstamming = 0)
    {
        voegToe(persoon(60, u"Jan"_s, u"Berg"_s, P::Man));
        voegToe(persoon(61, u"Marie"_s, u"Dijk"_s, P::Vrouw));
        voegToe(persoon(62, u"Kees"_s, u"Berg"_s, P::Man));
        voegToe(persoon(63, u"Ans"_s, u"Veen"_s, P::GeslachtOnbekend));
        voegToe(persoon(64, u"Piet"_s, u"Berg"_s, P::Man));
        voegToe(persoon(65, u"Wim"_s, u"Berg"_s, P::Man));
        relatie = Databasetest::trouw(*db, 60, 61);
        relatie2 = Databasetest::trouw(*db, 65, 63);
        ASSERT_NE(relatie, 0u);
        ASSERT_NE(relatie2, 0u);
        koppel(62, 60, NsKoppelingrollen::Ouder, relatie, 3, afstamming);
        koppel(62, 61, NsKoppelingrollen::Ouder, relatie, 1, afstamming);
        koppel(64, 63, NsKoppelingrollen::Ouder, relatie2, 2);
        koppel(64, 65, NsKoppelingrollen::Ouder, relatie2);
    }
    // Families are numbered as the file first names them: here the couple's before the other.
    std::string f(uint32_t r) const { return r == relatie ? "@F1@" : "@F2@"; }
};

TEST_F(IndividuKoppelingen, LinksEveryPersonToItsFamiliesAndRegistersThem)
{
    maakGezinnen();
    const Lijnen regels = records({60, 61, 62, 63, 64, 65}, Standaard(V70));
    const auto linksVan = [&](int persoon) {
        // The record of one person: from its record line to the next.
        Lijnen eigen;
        bool binnen = false;
        for (const std::string& r : regels) {
            if (r.rfind("0 ", 0) == 0)
                binnen = r == "0 @I" + std::to_string(persoon) + "@ INDI";
            if (binnen)
                eigen.push_back(r);
        }
        return Midden(eigen);
    };
    // A man who is the husband through his partner link gets no second FAMS from his child.
    EXPECT_EQ(linksVan(60), Lijnen{"1 FAMS " + f(relatie)});
    EXPECT_EQ(linksVan(61), Lijnen{"1 FAMS " + f(relatie)});
    EXPECT_EQ(linksVan(62), Lijnen{"1 FAMC " + f(relatie)});
    EXPECT_EQ(linksVan(63), Lijnen{"1 FAMS " + f(relatie2)});
    EXPECT_EQ(linksVan(64), Lijnen{"1 FAMC " + f(relatie2)});

    ASSERT_EQ(schrijver->Families.size(), 2u);
    const GedcomFamily& g = schrijver->Families.at(int32_t(relatie));
    EXPECT_EQ(g.man, 60);
    EXPECT_EQ(g.vrouw, 61);
    ASSERT_EQ(g.kinderen.size(), 1u);
    EXPECT_EQ(g.kinderen[0].kind, 62);
    EXPECT_EQ(g.kinderen[0].zekerheidMan, 3);
    EXPECT_EQ(g.kinderen[0].zekerheidVrouw, 1);
    // Of a man and a partner of unrecorded sex the man is the husband, whoever comes first.
    const GedcomFamily& g2 = schrijver->Families.at(int32_t(relatie2));
    EXPECT_EQ(g2.man, 65);
    EXPECT_EQ(g2.vrouw, 63);
}

TEST_F(IndividuKoppelingen, APartnerOutsideTheFileLeavesTheFamilyToTheChildren)
{
    maakGezinnen();
    // Marie and Ans without their partners: each takes the wife slot through the child.
    records({61, 62, 63, 64}, Standaard(V551));
    const GedcomFamily& g = schrijver->Families.at(int32_t(relatie));
    EXPECT_EQ(g.man, 0);
    EXPECT_EQ(g.vrouw, 61);
    EXPECT_EQ(g.kinderen.size(), 1u);
    EXPECT_EQ(schrijver->Families.at(int32_t(relatie2)).vrouw, 63);
    EXPECT_EQ(Midden(record(61, V551, {61, 62})), Lijnen{"1 FAMS @F1@"});
    EXPECT_EQ(Midden(record(63, V551, {63, 64})), Lijnen{"1 FAMS @F1@"});

    // Without the child either, the family is Marie's alone; a child without its parents
    // points at none.
    EXPECT_EQ(Midden(record(61, V551, {61})), Lijnen{"1 FAMS @F1@"});
    EXPECT_EQ(schrijver->Families.at(int32_t(relatie)).vrouw, 61);
    EXPECT_EQ(Midden(record(62, V551, {62})), Lijnen{});
    EXPECT_TRUE(schrijver->Families.empty());
}

TEST_F(IndividuKoppelingen, APartnerHiddenByPrivacyIsNotPointedAt)
{
    maakGezinnen();
    ClsPersoonRecord marie = db->kopieerPersoon(61);
    ClsPersoonRecord verborgen = marie;
    verborgen.zetVlag(P::UitsluitenVanPublicatie, true);
    ASSERT_TRUE(db->schrijfPersoon(marie, verborgen, false));
    auto& privacy = Nsinstellingen::PreferencesPrivacy;
    privacy.Active = true;
    privacy.PublishNothing = true;
    const auto vorige = Nskestrum::ThreadRoles.zet(NsThreadId::huidig(), 0);

    const Lijnen regels = records({60, 61, 62}, Standaard(V70));
    Nskestrum::ThreadRoles.herstel(NsThreadId::huidig(), vorige);
    EXPECT_EQ(std::count(regels.begin(), regels.end(), "0 @I61@ INDI"), 0);
    for (const std::string& r : regels)
        EXPECT_EQ(r.find("@I61@"), std::string::npos) << r;
    // Jan is still the husband, through his child.
    const GedcomFamily& g = schrijver->Families.at(int32_t(relatie));
    EXPECT_EQ(g.man, 60);
    EXPECT_EQ(g.vrouw, 0);
    EXPECT_EQ(std::count(regels.begin(), regels.end(), "1 FAMS " + f(relatie)), 1);
    EXPECT_EQ(std::count(regels.begin(), regels.end(), "1 FAMC " + f(relatie)), 1);
}

TEST_F(IndividuKoppelingen, AChildShownReducedPointsOnlyAtAFamilyInTheFile)
{
    maakGezinnen();
    ClsPersoonRecord kees = db->kopieerPersoon(62);
    ClsPersoonRecord verborgen = kees;
    verborgen.zetVlag(P::UitsluitenVanPublicatie, true);
    ASSERT_TRUE(db->schrijfPersoon(kees, verborgen, false));
    auto& privacy = Nsinstellingen::PreferencesPrivacy;
    privacy.Active = true;
    privacy.PublishName = true;
    const auto vorige = Nskestrum::ThreadRoles.zet(NsThreadId::huidig(), 0);

    // Kees is written with his name only, and Jan cannot show him as his child. Marie is not
    // in the file: the family is Jan's alone, and the only one anybody points at.
    const Lijnen regels = records({60, 62}, Standaard(V70));
    Nskestrum::ThreadRoles.herstel(NsThreadId::huidig(), vorige);
    EXPECT_EQ(std::count(regels.begin(), regels.end(), "0 @I62@ INDI"), 1);
    ASSERT_EQ(schrijver->Families.size(), 1u);
    const GedcomFamily& g = schrijver->Families.at(int32_t(relatie));
    EXPECT_EQ(g.man, 60);
    EXPECT_EQ(g.vrouw, 0);
    EXPECT_TRUE(g.kinderen.empty());
    for (const std::string& r : regels) {
        if (r.find("@F") != std::string::npos) {
            EXPECT_NE(r.find("@F1@"), std::string::npos) << r;
        }
    }
}

struct Afstamming {
    int32_t soort;
    Lijnen in55;   // 5.5 and 5.5.1
    Lijnen in70;
};

class IndividuAfstamming : public IndividuKoppelingen, public testing::WithParamInterface<Afstamming> {};

TEST_P(IndividuAfstamming, WritesOneFamcWithTheDescentOfTheFirstParent)
{
    const Afstamming& a = GetParam();
    maakGezinnen(a.soort);
    const auto famc = [&](const Lijnen& rest) {
        Lijnen l{"1 FAMC " + f(relatie)};
        l.insert(l.end(), rest.begin(), rest.end());
        return l;
    };
    EXPECT_EQ(Midden(record(62, V55, {60, 61, 62})), famc(a.in55));
    EXPECT_EQ(Midden(record(62, Standaard(V551, false), {60, 61, 62})), famc(a.in55));
    EXPECT_EQ(Midden(record(62, V70, {60, 61, 62})), famc(a.in70));
}

INSTANTIATE_TEST_SUITE_P(Soorten, IndividuAfstamming,
                         testing::Values(Afstamming{0, {}, {}},
                                         Afstamming{1, {"2 PEDI adopted"}, {"2 PEDI ADOPTED"}},
                                         Afstamming{2, {"2 PEDI foster"}, {"2 PEDI FOSTER"}},
                                         Afstamming{3, {"2 _PEDI steph"}, {"2 PEDI OTHER", "3 PHRASE steph"}},
                                         Afstamming{4, {"2 _PEDI legal"}, {"2 PEDI SEALING"}}));

// ---- Associations of 5.5 and 5.5.1

TEST_F(IndividuKoppelingen, AWitnessPointsAtTheEventOnlyWhenItIsInTheFile)
{
    maakGezinnen();
    voegToe(persoon(70, u"Getuige"_s, u"Doop"_s));
    voegToe(persoon(71, u"Getuige"_s, u"Huwelijk"_s));
    voegToe(persoon(72, u"Getuige"_s, u"Ondertrouw"_s));
    koppel(62, 70, 11, 0, 3);          // witness of Kees's baptism (70 gets role 17)
    koppel(60, 71, 7, relatie);        // witness of the marriage (71 gets role 13)
    koppel(60, 72, 43, relatie);       // witness of the notice (72 gets role 44)

    EXPECT_EQ(Midden(record(70, V55, {62, 70})),
              (Lijnen{"1 ASSO @I62@", "2 _QUAY 3", "2 TYPE INDI", "2 RELA baptize"}));
    EXPECT_EQ(Midden(record(70, Standaard(V551, false), {62, 70})), (Lijnen{"1 ASSO @I62@", "2 RELA baptize"}));
    EXPECT_EQ(Midden(record(70, V70, {62, 70})), Lijnen{});
    EXPECT_EQ(Midden(record(70, V55, {70})), Lijnen{});

    const std::vector<int32_t> gezin{60, 61, 71, 72};
    EXPECT_EQ(Midden(record(71, V55, gezin)), (Lijnen{"1 ASSO " + f(relatie), "2 TYPE FAM", "2 RELA civil"}));
    EXPECT_EQ(Midden(record(71, V551, gezin)), (Lijnen{"1 _ASSO " + f(relatie), "2 TYPE FAM", "2 RELA civil"}));
    EXPECT_EQ(Midden(record(71, Standaard(V551, false), gezin)), Lijnen{});
    ClsGedcomExportInstellingen zonderGetuigen = Standaard(V55);
    zonderGetuigen.gedcom.ExportWitness = false;
    EXPECT_EQ(Midden(record(71, zonderGetuigen, gezin)), Lijnen{});
    EXPECT_EQ(Midden(record(72, V55, gezin)), (Lijnen{"1 ASSO " + f(relatie), "2 TYPE FAM", "2 RELA licence"}));

    // Without Marie the family is Jan's alone: the notice witness still points at it, the
    // marriage witness (who needs both partners) does not.
    EXPECT_EQ(Midden(record(71, V55, {60, 71})), Lijnen{});
    EXPECT_EQ(Midden(record(72, V55, {60, 72})), (Lijnen{"1 ASSO " + f(relatie), "2 TYPE FAM", "2 RELA licence"}));
    EXPECT_EQ(Midden(record(72, V55, {60, 62, 72})),
              (Lijnen{"1 ASSO " + f(relatie), "2 TYPE FAM", "2 RELA licence"}));
}

// ---- Creation and change

struct Stempelgeval {
    const char* naam;
    int versie;
    bool eigenTags;
    bool gemaakt;
    bool aangepast;
    bool gemaaktTijd;
    Lijnen verwacht;
};

class IndividuStempels : public IndividuBoom, public testing::WithParamInterface<Stempelgeval> {};

TEST_P(IndividuStempels, WritesCreationAndChange)
{
    const Stempelgeval& g = GetParam();
    ClsPersoonRecord p = persoon(80, u""_s, u""_s, P::GeslachtOnbekend);
    if (g.gemaakt) {
        p.DatumRecordGemaakt = ClsDatum::Maak(1, 2, 2020);
        p.RecordGemaaktDoor = 2;
        if (g.gemaaktTijd)
            p.TijdstipRecordGemaakt = ClsTijd(ClsTijd::Pak(10, 11, 12, 0));
    }
    if (g.aangepast) {
        p.DatumRecordAangepast = ClsDatum::Maak(3, 4, 2021);
        p.TijdstipRecordAangepast = ClsTijd(ClsTijd::Pak(13, 14, 15, 0));
    }
    voegToe(p);
    const Lijnen regels = record(80, Standaard(g.versie, g.eigenTags));
    EXPECT_EQ(Lijnen(regels.begin() + 3, regels.end()), g.verwacht);
}

INSTANTIATE_TEST_SUITE_P(
    Gevallen, IndividuStempels,
    testing::Values(
        Stempelgeval{"Beide55", V55, true, true, true, true,
                     {"1 _NEW", "2 TYPE 2", "2 DATE 1 FEB 2020", "3 TIME 10:11:12", "1 CHAN", "2 DATE 3 APR 2021",
                      "3 TIME 13:14:15"}},
        Stempelgeval{"Beide70ZonderEigenTags", V70, false, true, true, true,
                     {"1 CREA", "2 _TYPE 2", "2 DATE 1 FEB 2020", "3 TIME 10:11:12", "1 CHAN", "2 DATE 3 APR 2021",
                      "3 TIME 13:14:15"}},
        Stempelgeval{"GemaaktZonderTijd", V551, true, true, false, false, {"1 _NEW", "2 TYPE 2", "2 DATE 1 FEB 2020"}},
        Stempelgeval{"AlleenAangepast", V70, true, false, true, false, {"1 CHAN", "2 DATE 3 APR 2021", "3 TIME 13:14:15"}},
        Stempelgeval{"Geen70", V70, true, false, false, false, {"1 CREA", "2 _TYPE 3"}},
        Stempelgeval{"GeenZonderEigenTags", V551, false, false, false, false, {}},
        Stempelgeval{"BeideZonderEigenTags", V551, false, true, true, true,
                     {"1 CHAN", "2 DATE 3 APR 2021", "3 TIME 13:14:15"}}),
    [](const testing::TestParamInfo<Stempelgeval>& i) { return std::string(i.param.naam); });

} // namespace
