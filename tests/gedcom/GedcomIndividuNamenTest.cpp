// The start and the flag section of an exported INDI record: identity, names, sex, the
// privacy treatment of the person, and the program's own flag tags.

#include "GedcomIndividuTesthulp.h"

#include "platform/NsThreadId.h"
#include "settings/Nseigenschappen.h"
#include "util/Nskestrum.h"

using namespace gedcomtest;
using namespace Qt::StringLiterals;

namespace {

using P = ClsPersoonRecord;

// The tests here store a person first, then compare the lines from record() with a complete list,
// so an extra, missing or moved line fails as well.
class IndividuNamen : public IndividuBoom {
protected:
    // Person 1207 with every name part, each with a sort text, a code and an "@" in the
    // given names.
    void maakVolledigeNaam()
    {
        ClsPersoonRecord p = persoon(1207, u""_s, u""_s, P::Vrouw);
        // Each sort text differs from the text it belongs to, so the expected lines show which of
        // the two was written. The nickname comes from the same table as the given names.
        p.CodeId = idMetSortering(db->codes, u"K-12"_s, u"K-0012"_s);
        p.VoornaamId = idMetSortering(db->voornamen, u"Jan@Pieter"_s, u"JanPieter"_s);
        p.TussenvoegselId = idMetSortering(db->tussenvoegsels, u"van der"_s, u"der, van"_s);
        p.AchternaamId = idMetSortering(db->achternamen, u"Berg"_s, u"Bergh"_s);
        p.RoepnaamId = idMetSortering(db->voornamen, u"Jp"_s, u"Jp2"_s);
        voegToe(p);
    }
};

TEST_F(IndividuNamen, WritesIdentityAndNamePartsPerVersion)
{
    maakVolledigeNaam();
    // In 7.0 the "@" in the given names stays single and the number goes out as EXID. The sort
    // text of the prefix hangs one level deeper, under SPFX, while those of surname and given
    // names sit directly under NAME.
    EXPECT_EQ(record(1207, V70), (Lijnen{"0 @I1207@ INDI", "1 EXID 1207", "1 REFN K-12", "2 _REFNAS K-0012",
                                         "1 NAME Jan@Pieter /van der Berg/", "2 _SURNAS Bergh",
                                         "2 _NAMEFIRSAS JanPieter", "2 GIVN Jan@Pieter", "2 SPFX van der",
                                         "3 _SPFXAS der, van", "2 SURN Berg", "2 NICK Jp", "3 _NICKAS Jp2",
                                         "1 SEX F", "1 CREA", "2 _TYPE 3"}));
    // The 5.5 versions double the "@", in NAME as well as in GIVN, and write the number as RIN.
    const Lijnen v55{"0 @I1207@ INDI", "1 RIN 1207", "1 REFN K-12", "2 _REFNAS K-0012",
                     "1 NAME Jan@@Pieter /van der Berg/", "2 _SURNAS Bergh", "2 _NAMEFIRSAS JanPieter",
                     "2 GIVN Jan@@Pieter", "2 SPFX van der", "3 _SPFXAS der, van", "2 SURN Berg", "2 NICK Jp",
                     "3 _NICKAS Jp2", "1 SEX F", "1 _NEW", "2 TYPE 3"};
    EXPECT_EQ(record(1207, V55), v55);
    EXPECT_EQ(record(1207, V551), v55);
}

TEST_F(IndividuNamen, WithoutSpfxOrOwnTagsWritesTheNameAlone)
{
    maakVolledigeNaam();
    ClsGedcomExportInstellingen zonderSpfx = Standaard(V551);
    // Switching SPFX off removes GIVN, SPFX and SURN together. The sort text of the prefix then
    // has no SPFX line to hang under and moves up to level 2 as _NAMEPREFAS.
    zonderSpfx.gedcom.UseSpfx = false;
    EXPECT_EQ(record(1207, zonderSpfx),
              (Lijnen{"0 @I1207@ INDI", "1 RIN 1207", "1 REFN K-12", "2 _REFNAS K-0012",
                      "1 NAME Jan@@Pieter /van der Berg/", "2 _SURNAS Bergh", "2 _NAMEFIRSAS JanPieter",
                      "2 _NAMEPREFAS der, van", "2 NICK Jp", "3 _NICKAS Jp2", "1 SEX F", "1 _NEW", "2 TYPE 3"}));

    // With own tags off, the lines whose tag starts with an underscore disappear, including the
    // _NEW block. REFN is a standard tag and needs its own switch, ExportCode; NICK stays.
    ClsGedcomExportInstellingen kaal = Standaard(V551, false);
    kaal.gedcom.UseSpfx = false;
    kaal.gedcom.ExportCode = false;
    EXPECT_EQ(record(1207, kaal), (Lijnen{"0 @I1207@ INDI", "1 RIN 1207", "1 NAME Jan@@Pieter /van der Berg/",
                                          "2 NICK Jp", "1 SEX F"}));
}

struct Naamgeval {
    // The three texts may be empty but not null: the test dereferences the prefix to see whether
    // there is one.
    const char16_t* voornaam;
    const char16_t* voorvoegsel;
    const char16_t* achternaam;
    Lijnen naam;   // the NAME structure
};

class IndividuNaamvormen : public IndividuBoom, public testing::WithParamInterface<Naamgeval> {};

TEST_P(IndividuNaamvormen, BuildsTheNameValueAndItsParts)
{
    const Naamgeval& g = GetParam();
    ClsPersoonRecord p = persoon(3, QString::fromUtf16(g.voornaam), QString::fromUtf16(g.achternaam), P::GeslachtOnbekend);
    // Without a prefix no id is requested, so the person keeps the prefix id that persoon() gave
    // it.
    if (*g.voorvoegsel)
        p.TussenvoegselId = id(db->tussenvoegsels, QString::fromUtf16(g.voorvoegsel));
    voegToe(p);
    const Lijnen regels = record(3);
    EXPECT_EQ(Deel(regels, "1 NAME"), g.naam);
    // Sex not recorded: no SEX line.
    EXPECT_EQ(Deel(regels, "1 SEX"), Lijnen{});
}

// The separate parts appear only when there is a prefix: "Jan /Berg/" stands alone, "Jan /van
// Berg/" would get GIVN, SPFX and SURN. A prefix ending in an apostrophe joins the surname without
// a space (d'Hondt), an empty given name leaves no GIVN and no leading space, and an empty surname
// still gives the two slashes.
INSTANTIATE_TEST_SUITE_P(
    Namen, IndividuNaamvormen,
    testing::Values(
        Naamgeval{u"Jan Pieter", u"van der", u"Berg",
                  {"1 NAME Jan Pieter /van der Berg/", "2 GIVN Jan Pieter", "2 SPFX van der", "2 SURN Berg"}},
        Naamgeval{u"Marie", u"d'", u"Hondt", {"1 NAME Marie /d'Hondt/", "2 GIVN Marie", "2 SPFX d'", "2 SURN Hondt"}},
        Naamgeval{u"", u"van", u"Hondt", {"1 NAME /van Hondt/", "2 SPFX van", "2 SURN Hondt"}},
        Naamgeval{u"Jan", u"", u"Berg", {"1 NAME Jan /Berg/"}}, Naamgeval{u"", u"", u"Berg", {"1 NAME /Berg/"}},
        Naamgeval{u"Jan", u"", u"", {"1 NAME Jan //"}}));

TEST_F(IndividuNamen, APrefixOfProtectedTextOnlyCountsWhenTheTextIsExported)
{
    ClsPersoonRecord p = persoon(4, u"Jan"_s, u"Berg"_s);
    p.TussenvoegselId = id(db->tussenvoegsels, u"[*van*]"_s);
    voegToe(p);
    // The last argument selects the treatment of text between [* and *]. With 0 the prefix
    // "[*van*]" becomes empty, and the name is written as if the person had none, without the
    // separate parts.
    EXPECT_EQ(Deel(record(4, Standaard(V70), {}, 0), "1 NAME"), Lijnen{"1 NAME Jan /Berg/"});
    // With 1 the text is exported without its marks; with 2, below, the marks are kept.
    EXPECT_EQ(Deel(record(4, Standaard(V70), {}, 1), "1 NAME"),
              (Lijnen{"1 NAME Jan /van Berg/", "2 GIVN Jan", "2 SPFX van", "2 SURN Berg"}));
    EXPECT_EQ(Deel(record(4, Standaard(V70), {}, 2), "1 NAME"),
              (Lijnen{"1 NAME Jan /[*van*] Berg/", "2 GIVN Jan", "2 SPFX [*van*]", "2 SURN Berg"}));
}

// ---- Privacy

struct Privacygeval {
    // Becomes the last part of the test name, so it must be unique within the list and hold only
    // letters, digits or underscores.
    const char* naam;
    bool niets;
    bool naam_;
    bool tekst;
    // The whole expected record; an empty list means that the person is not written at all.
    Lijnen record;
};

// The privacy check applies on this thread for the length of a test.
class IndividuPrivacy : public IndividuBoom, public testing::WithParamInterface<Privacygeval> {
protected:
    void SetUp() override
    {
        IndividuBoom::SetUp();
        // zet() hands back the previous role of this thread, which TearDown needs. The role is
        // kept outside the fixture, so without the restore it would carry over to later tests on
        // the same thread.
        m_vorige = Nskestrum::ThreadRoles.zet(NsThreadId::huidig(), 0);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, before the base class cleans up.
        Nskestrum::ThreadRoles.herstel(NsThreadId::huidig(), m_vorige);
        IndividuBoom::TearDown();
    }

private:
    std::optional<int32_t> m_vorige;
};

TEST_P(IndividuPrivacy, APersonNotPublishedGetsTheReducedRecord)
{
    const Privacygeval& g = GetParam();
    ClsPersoonRecord p = persoon(5, u"Jan"_s, u"Berg"_s);
    p.RoepnaamId = id(db->voornamen, u"Janneke"_s);
    // Maak() takes day, month, year. The birth, the creation date and the bold flag are set so
    // that their absence from the expected records proves that they were dropped.
    p.DatumGeboorte = ClsDatum::Maak(5, 3, 1900);
    p.PlaatsIdGeboorte = id(db->plaatsen, u"Sneek"_s);
    p.DatumRecordGemaakt = ClsDatum::Maak(1, 2, 2020);
    p.zetVlag(P::UitsluitenVanPublicatie, true);
    p.zetVlag(P::Bold, true);
    voegToe(p);

    // This must be a reference: changes to a copy would not reach the settings that the export
    // reads.
    auto& privacy = Nsinstellingen::PreferencesPrivacy;
    privacy.Active = true;
    privacy.YearsAfterBirth = 100;
    privacy.PublishNothing = g.niets;
    privacy.PublishName = g.naam_;
    privacy.PublishText = g.tekst;
    EXPECT_EQ(record(5), g.record);
    // The stored person keeps everything.
    EXPECT_EQ(db->kopieerPersoon(5).PlaatsIdGeboorte, p.PlaatsIdGeboorte);
}

// With the name published, nickname and objection mark remain. With the text published, a fixed
// text takes the surname's place and both disappear. CREA then carries only its type, as for a
// person without a creation date.
INSTANTIATE_TEST_SUITE_P(
    Behandeling, IndividuPrivacy,
    testing::Values(Privacygeval{"Niets", true, false, false, {}},
                    Privacygeval{"Naam",
                                 false,
                                 true,
                                 false,
                                 {"0 @I5@ INDI", "1 EXID 5", "1 NAME Jan /Berg/", "2 NICK Janneke", "1 SEX M",
                                  "1 _PRIVACY", "2 _OBJECTION", "1 CREA", "2 _TYPE 3"}},
                    Privacygeval{"Tekst",
                                 false,
                                 false,
                                 true,
                                 {"0 @I5@ INDI", "1 EXID 5", "1 NAME /Niet publiceren/", "1 SEX M", "1 CREA",
                                  "2 _TYPE 3"}}),
    [](const testing::TestParamInfo<Privacygeval>& i) { return std::string(i.param.naam); });

// ---- The program's own flag tags

class IndividuVlaggen : public IndividuBoom {
protected:
    // The ids of both notes are kept because the expected pointers are built from them, as in "@N"
    // + id + "@".
    int32_t publicatienotitie = 0;
    int32_t persoonsnotitie = 0;

    void maakPersoonMetAlleVlaggen()
    {
        // No sex is passed, and the expected records show that persoon() then makes a man: "1 SEX
        // M".
        ClsPersoonRecord p = persoon(8, u""_s, u""_s);
        for (const P::Vlag v : {P::Bold, P::Italic, P::Underline, P::CheckGeboorte, P::CheckRelatie, P::CheckKinderen,
                                P::CheckOverlijden, P::CheckAnders1, P::CheckAnders2, P::UitsluitenVanPublicatie,
                                P::Kinderloos, P::Partnerloos, P::HandmatigeSorteringPartner,
                                P::HandmatigeSorteringKinderen, P::NietMeenemenInPersoonscontrole,
                                P::ToestemmingVoorPublicatie, P::GebruikKleur})
            p.zetVlag(v, true);
        p.Kleur = -16776961;
        // The three combinations give different lines: flag and text give _INQUVAR1 and
        // _INQUVAR1CAT, the flag alone gives nothing for number 2, and the text alone gives
        // _INQUVAR3CAT without _INQUVAR3.
        p.Check1Id = id(db->uitzoeken, u"Zoek doop"_s);   // flag and text
        p.Check2Id = 0;                                   // flag without text
        p.Check3Id = id(db->uitzoeken, u"Zoek graf"_s);   // text without flag
        publicatienotitie = id(db->notities, u"Toestemming 2019"_s);
        persoonsnotitie = id(db->notities, u"Over Jan"_s);
        p.ToestemmingsnotitieId = publicatienotitie;
        p.NotitieIdPersoon = persoonsnotitie;
        voegToe(p);
        // A program-wide setting, not a field of the person; _REFERENCE is written when it equals
        // the number of the exported person.
        Nseigenschappen::ReferencePerson = 8;
    }
};

TEST_F(IndividuVlaggen, WritesEveryFlagInItsFixedOrder)
{
    maakPersoonMetAlleVlaggen();
    const std::string pub = std::to_string(publicatienotitie);
    const std::string eigen = std::to_string(persoonsnotitie);
    // The flags were set in another order than they are written. The person is marked as excluded,
    // yet the record is complete, because this class does not set up the privacy check as
    // IndividuPrivacy does.
    EXPECT_EQ(record(8, V70),
              (Lijnen{"0 @I8@ INDI", "1 EXID 8", "1 NAME //", "1 SEX M", "1 _NOCHILD", "1 _NOPARTNER",
                      "1 _SORTCHILD", "1 _SORTPARTNER", "1 _REFERENCE", "1 _INQUVAR1", "1 _INQUVAR1CAT Zoek doop",
                      "1 _INQUVAR3CAT Zoek graf", "1 _BOLD", "1 _ITALIC", "1 _UNDERLINE", "1 _COLOR -16776961",
                      "1 _INQUBIRT", "1 _INQURELA", "1 _INQUCHIL", "1 _INQUDEAT", "1 _NOCHECK", "1 _PRIVACY",
                      "2 _PUBLISH", "2 _OBJECTION", "2 SNOTE @N" + pub + "@", "1 SNOTE @N" + eigen + "@", "1 CREA",
                      "2 _TYPE 3"}));
    // Each note that the record points at is registered in Notes: here the one in the privacy
    // block and the person's own.
    EXPECT_EQ(schrijver->Notes.size(), 2u);

    // Another person is the reference person: no _REFERENCE here.
    Nseigenschappen::ReferencePerson = 9;
    EXPECT_EQ(Deel(record(8, V70), "1 _REFERENCE"), Lijnen{});
}

TEST_F(IndividuVlaggen, WithoutOwnTagsOnlyThePersonNoteRemains)
{
    maakPersoonMetAlleVlaggen();
    // The publication note is referred to from inside _PRIVACY. That block is an own tag, so its
    // standard NOTE line goes with it.
    EXPECT_EQ(record(8, Standaard(V551, false)),
              (Lijnen{"0 @I8@ INDI", "1 RIN 8", "1 NAME //", "1 SEX M",
                      "1 NOTE @N" + std::to_string(persoonsnotitie) + "@"}));
    // The publication note is not kept for a NOTE record either.
    EXPECT_EQ(schrijver->Notes.size(), 1u);
    EXPECT_TRUE(schrijver->Notes.contains(persoonsnotitie));
}

TEST_F(IndividuVlaggen, APublicationNoteAloneOpensThePrivacyBlockUnlessItIsEmptyOrSwitchedOff)
{
    ClsPersoonRecord p = persoon(8, u""_s, u""_s);
    p.ToestemmingsnotitieId = id(db->notities, u"Mag"_s);
    p.NotitieIdPersoon = id(db->notities, u"[*geheim*]"_s);
    voegToe(p);
    const std::string n = std::to_string(p.ToestemmingsnotitieId);
    // There is no _PUBLISH, since the consent flag is not set; the note alone opens the block.
    EXPECT_EQ(record(8, V55), (Lijnen{"0 @I8@ INDI", "1 RIN 8", "1 NAME //", "1 SEX M", "1 _PRIVACY",
                                      "2 NOTE @N" + n + "@", "1 _NEW", "2 TYPE 3"}));
    // The person note was all protected text: neither referred to nor kept.
    EXPECT_FALSE(schrijver->Notes.contains(p.NotitieIdPersoon));

    ClsGedcomExportInstellingen zonder = Standaard(V55);
    // Nothing else would fill the block, so _PRIVACY itself is left out too. Notes is empty
    // although the previous export registered a note, so the register starts afresh with each
    // record() call.
    zonder.gedcom.ExportNotePublish = false;
    EXPECT_EQ(Deel(record(8, zonder), "1 _PRIVACY"), Lijnen{});
    EXPECT_TRUE(schrijver->Notes.empty());

    // Consent without a note is enough for the block.
    db->notities.verwijderTekst(uint32_t(p.ToestemmingsnotitieId), true);
    ClsPersoonRecord metToestemming = db->kopieerPersoon(8);
    metToestemming.zetVlag(P::ToestemmingVoorPublicatie, true);
    // schrijfPersoon() takes the stored state and the new one. If the write fails, the checks
    // below would test a person without consent, hence ASSERT.
    ASSERT_TRUE(db->schrijfPersoon(db->kopieerPersoon(8), metToestemming, false));
    // The deleted note gives no pointer line and no entry in Notes, even with the note export
    // switched on again.
    EXPECT_EQ(Deel(record(8, V55), "1 _PRIVACY"), (Lijnen{"1 _PRIVACY", "2 _PUBLISH"}));
    EXPECT_TRUE(schrijver->Notes.empty());
}

} // namespace
