// The captions and labels of the summary, tabs Feiten and Groepen, the marks of tab
// Diversen and the status bar texts.

#include "app/tabs/ClsSamenvattingTeksten.h"
#include "app/tabs/ClsStatusbalkTeksten.h"
#include "app/tabs/ClsTabDiversenIndeling.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using T = ClsSamenvattingTeksten;

// One Titelgegevens is changed step by step, so each expectation rests on every assignment above
// it. Moving or dropping one assignment changes the titles expected further down.
TEST(ClsSamenvattingTeksten, VenstertitelHasTheProfileCountNameAndAncestorMark)
{
    T::Titelgegevens g;
    g.iniBestanden = 2;
    g.voorkeurenbestand = u"/opt/kestrum/Familie.ini"_s;
    g.stamboomMap = u"C:\\Stambomen\\"_s;
    g.stamboomNaam = u"familie"_s;
    g.aantalPersonen = 123;
    g.voornamen = u"Jan"_s;
    g.tussenvoegsel = u"van"_s;
    g.achternaam = u"Dijk"_s;
    g.verwantschapWaarde = -2;
    g.persoonId = 9;
    EXPECT_EQ(T::Venstertitel(g), u"[Familie] C:\\Stambomen\\familie (123 personen) - Jan van Dijk [2]"_s);
    // With this file name the bracketed prefix goes, although iniBestanden is still 2. The
    // directory and extension are not part of the prefix either: /opt/kestrum/Familie.ini gave
    // [Familie].
    g.voorkeurenbestand = u"KESTRUM.ini"_s;
    // An empty tussenvoegsel must not leave a double space between first name and surname.
    g.tussenvoegsel.clear();
    // Only a negative value led to a mark above (-2 gives [2]); a positive 3 adds nothing. The
    // count of zero set next is still printed as (0 personen).
    g.verwantschapWaarde = 3;
    g.aantalPersonen = 0;
    EXPECT_EQ(T::Venstertitel(g), u"C:\\Stambomen\\familie (0 personen) - Jan Dijk"_s);
    // The other half of the prefix condition: the file name would qualify again, but with a single
    // ini file there is nothing to tell apart.
    g.voorkeurenbestand = u"Familie.ini"_s;
    g.iniBestanden = 1;
    EXPECT_FALSE(T::Venstertitel(g).startsWith(u'['));
    // A prefix that ends in an apostrophe joins the surname, as the lists show it.
    g.voornamen = u"Anne"_s;
    g.tussenvoegsel = u"d'"_s;
    g.achternaam = u"ESTE"_s;
    EXPECT_TRUE(T::Venstertitel(g).endsWith(u" - Anne d'ESTE"_s)) << T::Venstertitel(g).toStdString();
}

TEST(ClsSamenvattingTeksten, VooroudermarkeringFromATableOfCases)
{
    // The value -1 or 0 gives [1] when persoon equals referentie, but 0, 0, 0 gives no mark, so
    // two equal zero numbers do not count as a match. The value -1073741822 is the last one
    // written in digits; one lower becomes [...].
    const struct {
        int64_t waarde;
        uint32_t persoon, referentie;
        const char16_t* verwacht;
    } gevallen[] = {
        {-1, 4, 4, u" [1]"},  {0, 4, 4, u" [1]"},  {-2, 5, 4, u" [2]"},  {-3, 6, 4, u" [3]"},
        {-1073741822, 7, 4, u" [1073741822]"},  {-1073741823, 7, 4, u" [...]"},  {2, 8, 4, u""},  {0, 0, 0, u""},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(T::Vooroudermarkering(g.waarde, g.persoon, g.referentie), QString::fromUtf16(g.verwacht)) << g.waarde;
}

TEST(ClsSamenvattingTeksten, BaptismAndDisposalTextsFollowTheRecordAndTheShownPerson)
{
    // Code 0 selects the baptism texts and code 1 the circumcision texts. The two koppelen flags
    // follow the same choice, so a circumcision must not switch on the baptism link.
    const auto doop = T::GeboorteritueelTeksten(0, true);
    EXPECT_EQ(doop.label, u"Ged"_s);
    EXPECT_EQ(doop.labelHint, u"Gedoopt (Dubbelklik om tabblad Geboorte te openen)"_s);
    EXPECT_TRUE(doop.doopKoppelen);
    const auto besnijdenis = T::GeboorteritueelTeksten(1, true);
    EXPECT_EQ(besnijdenis.label, u"Bes"_s);
    EXPECT_EQ(besnijdenis.tabLabel, u"Besnijdenis"_s);
    EXPECT_FALSE(besnijdenis.doopKoppelen);
    EXPECT_TRUE(besnijdenis.besnijdenisKoppelen);
    // No person: the baptism texts, without the double-click hint.
    EXPECT_EQ(T::GeboorteritueelTeksten(1, false).labelHint, u"Gedoopt"_s);

    // The position in this array is the code passed to LijkbezorgingTeksten, so the order matters:
    // 0 gives Crm, 1 gives Bgr, up to 5 for Res.
    const char16_t* labels[] = {u"Crm", u"Bgr", u"Wtn", u"Vrm", u"Onb", u"Res"};
    for (int vorm = 0; vorm < 6; ++vorm) {
        // A new object for each code keeps the texts of the previous code from hiding a field that
        // was not filled in.
        T::Lijkbezorging t;
        ASSERT_TRUE(T::LijkbezorgingTeksten(vorm, true, t));
        EXPECT_EQ(t.label, QString::fromUtf16(labels[vorm]));
        EXPECT_TRUE(t.labelHint.endsWith(u" (Dubbelklik om tabblad Overlijden te openen)"_s));
    }
    // Code 6 is one past the last known code. The call must return false and leave the output
    // alone, which the old label put in beforehand makes visible.
    T::Lijkbezorging t;
    t.label = u"oud"_s;
    EXPECT_FALSE(T::LijkbezorgingTeksten(6, true, t));
    EXPECT_EQ(t.label, u"oud"_s);
    // Without a person the code is ignored: 0 would give Crm, but the burial texts come out, and
    // again without the double-click hint.
    ASSERT_TRUE(T::LijkbezorgingTeksten(0, false, t));
    EXPECT_EQ(t.label, u"Bgr"_s);
    EXPECT_EQ(t.labelHint, u"Begraven"_s);
}

TEST(ClsSamenvattingTeksten, PanelAndTabCaptionsFromATableOfCases)
{
    EXPECT_EQ(T::PaneelTitel(u"Ouders"_s), u"<FONT face=\"Tahoma\"><b>Ouders</b></FONT>"_s);
    EXPECT_EQ(T::KinderenTitel(true, 2), u"Kinderloos (2)"_s);
    EXPECT_EQ(T::KinderenTitel(false, 0), u"Kinderen"_s);
    // The second number is dropped when it is zero, while a first number of zero stays as long as
    // the second is not: 0 and 2 give 0:2. With both zero the caption keeps its trailing space,
    // unlike the group captions below.
    EXPECT_EQ(T::FeitenTitel(3, 2), u"Feiten 3:2"_s);
    EXPECT_EQ(T::FeitenTitel(0, 2), u"Feiten 0:2"_s);
    EXPECT_EQ(T::FeitenTitel(3, 0), u"Feiten 3"_s);
    EXPECT_EQ(T::FeitenTitel(0, 0), u"Feiten "_s);
    EXPECT_EQ(T::FeitenAfbeelding(3, true), 4);
    EXPECT_EQ(T::FeitenAfbeelding(3, false), -1);
    // The tab shows the bare number and the panel puts it in parentheses; both drop it at zero.
    EXPECT_EQ(T::GroepenTabTitel(3), u"Groepen 3"_s);
    EXPECT_EQ(T::GroepenPaneelTitel(3), u"Groepen (3)"_s);
    EXPECT_EQ(T::GroepenTabTitel(0), u"Groepen"_s);
    EXPECT_EQ(T::GroepenPaneelTitel(0), u"Groepen"_s);
    // The first argument wins over the count: 5 persons are not shown while the list is being
    // composed.
    EXPECT_EQ(T::GroepPersonenTitel(true, 5), u"Personen (lijst samenstellen...)"_s);
    EXPECT_EQ(T::GroepPersonenTitel(false, 0), u"Personen"_s);
    EXPECT_EQ(T::GroepPersonenTitel(false, 4), u"Personen (4)"_s);
}

// The marks are added to one record without clearing earlier ones, so the sequence also tests
// precedence: 21 wins over 22, and 22 over 5. With false as second argument no mark gives an
// image.
TEST(ClsTabDiversenIndeling, TabImageAndHeadingFromTheMarks)
{
    using P = ClsPersoonRecord;
    P p;
    EXPECT_EQ(ClsTabDiversenIndeling::TabAfbeelding(p, true), -1);
    p.zetVlag(P::CheckAnders2, true);
    EXPECT_EQ(ClsTabDiversenIndeling::TabAfbeelding(p, true), 5);
    p.zetVlag(P::ToestemmingVoorPublicatie, true);
    EXPECT_EQ(ClsTabDiversenIndeling::TabAfbeelding(p, true), 22);
    p.zetVlag(P::UitsluitenVanPublicatie, true);
    EXPECT_EQ(ClsTabDiversenIndeling::TabAfbeelding(p, true), 21);
    EXPECT_EQ(ClsTabDiversenIndeling::TabAfbeelding(p, false), -1);

    using V = ClsTabDiversenIndeling::Vinkjes;
    // The heading turns red even when the second argument is false, whereas the image stays at -1.
    const auto uitzoekenZonderTab = ClsTabDiversenIndeling::Markeringen(V{false, false, true}, false);
    EXPECT_TRUE(uitzoekenZonderTab.kopWijzigen);
    EXPECT_TRUE(uitzoekenZonderTab.kopRood);
    EXPECT_EQ(uitzoekenZonderTab.afbeelding, -1);
    // With the first tick set as well, the heading is left as it is and image 21 is chosen.
    const auto uitgesloten = ClsTabDiversenIndeling::Markeringen(V{true, false, true}, true);
    EXPECT_FALSE(uitgesloten.kopWijzigen);
    EXPECT_EQ(uitgesloten.afbeelding, 21);
    EXPECT_FALSE(ClsTabDiversenIndeling::Markeringen(V{false, true, false}, false).afbeeldingWijzigen);
    EXPECT_EQ(ClsTabDiversenIndeling::Markeringen(V{false, true, false}, true).afbeelding, 22);
    // No ticks is a real change, not a case to skip: the heading must be set back from red and the
    // image removed.
    const auto niets = ClsTabDiversenIndeling::Markeringen(V{}, true);
    EXPECT_TRUE(niets.kopWijzigen);
    EXPECT_FALSE(niets.kopRood);
    EXPECT_EQ(niets.afbeelding, -1);
}

TEST(ClsStatusbalkTeksten, PanelsForTheShownPerson)
{
    ClsPersoonRecord p;
    // A default record leaves all seven panels empty. The extra parentheses keep the macro from
    // splitting the array type at its comma.
    EXPECT_EQ(ClsStatusbalkTeksten::Panelen(p), (std::array<QString, 7>{}));
    p.Id = 42;
    p.DatumRecordGemaakt = ClsDatum::Maak(15, 12, 2026);
    p.TijdstipRecordGemaakt = ClsTijd(ClsTijd::Pak(9, 5, 0, 0));
    p.RecordGemaaktDoor = 2;
    // The date text is taken from the record, so this test does not depend on how dates are
    // written.
    const QString datum = p.DatumRecordGemaakt.AlsTekst();
    auto panelen = ClsStatusbalkTeksten::Panelen(p);
    EXPECT_EQ(panelen[0], u"Toegevoegd "_s + datum + u" 09:05  (GEDCOM)"_s);
    EXPECT_EQ(panelen[1], QString());
    EXPECT_EQ(panelen[2], u"Intern#: 42"_s);
    // A time of zero and a RecordGemaaktDoor of 1 each leave out their part, so that only the date
    // remains after Toegevoegd.
    p.TijdstipRecordGemaakt = ClsTijd(0u);
    p.RecordGemaaktDoor = 1;
    p.DatumRecordAangepast = ClsDatum::Maak(1, 1, 2027);
    panelen = ClsStatusbalkTeksten::Panelen(p);
    EXPECT_EQ(panelen[0], u"Toegevoegd "_s + datum);
    EXPECT_EQ(panelen[1], u"Gewijzigd "_s + p.DatumRecordAangepast.AlsTekst());
    // Without a creation date the whole panel is empty, even though the value 2 added (GEDCOM)
    // earlier.
    p.DatumRecordGemaakt = ClsDatum();
    p.RecordGemaaktDoor = 2;
    EXPECT_EQ(ClsStatusbalkTeksten::Panelen(p)[0], QString());
    EXPECT_EQ(ClsStatusbalkTeksten::OnlineAfbeelding(true, 3), 10);
    EXPECT_EQ(ClsStatusbalkTeksten::OnlineAfbeelding(false, 0), 12);
    EXPECT_EQ(ClsStatusbalkTeksten::OnlineAfbeelding(false, 2), -1);
}
