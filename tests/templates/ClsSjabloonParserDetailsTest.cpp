/*
 * Runs small templates against a person record and compares the output text, covering person
 * fields, privacy settings and preferences. Most cases are table rows of person, template and
 * expected output, where an error message counts as output too. Persons are passed in directly,
 * while preferences are global state that a run takes over at its start, so a test has to change
 * them before running and restore them afterwards.
 */
#include "SjabloonRunhulp.h"

#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "templates/ClsSjabloonParser.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Everything not named keeps the record's default, so a case depends on just the sex, the flags
// and the fields its test sets.
ClsPersoonRecord persoonMet(uint8_t geslacht, std::initializer_list<ClsPersoonRecord::Vlag> vlaggen = {})
{
    ClsPersoonRecord p;
    p.Id = 42;
    p.Geslacht = geslacht;
    for (const ClsPersoonRecord::Vlag v : vlaggen)
        p.zetVlag(v, true);
    return p;
}

// Builds a new run for each call, so a setting such as _METAPRIVATE in one case cannot leak into
// the next.
QString draai(const ClsPersoonRecord& persoon, const char* sjabloon)
{
    Sjabloonrun run;
    run.persoon = persoon;
    return run.draai(sjabloon);
}

// The preferences a run takes over at its start, put back afterwards.
class Voorkeurenwissel {
public:
    Voorkeurenwissel() : m_oud(Nsinstellingen::Voorkeuren) {}
    // Restoring in the destructor also covers a test that stops early on a failed assertion.
    ~Voorkeurenwissel() { Nsinstellingen::Voorkeuren = m_oud; }
    // A copy would write the old preferences back a second time, at the moment it goes out of
    // scope.
    Voorkeurenwissel(const Voorkeurenwissel&) = delete;
    Voorkeurenwissel& operator=(const Voorkeurenwissel&) = delete;

private:
    ClsVoorkeuren m_oud;
};

}

// A list of texts in the parameter is indexed from 0 by the field's number: _INQU gives 1 with the
// flag set, and "nee;ja" without the flag gives "nee".
TEST(ClsSjabloonParserDetails, PersonFieldsGiveTheirNumbersAndChoiceTexts)
{
    using P = ClsPersoonRecord;
    ClsPersoonRecord gedoopt = persoonMet(P::Man);
    // A place alone, without a date, is enough for type 1.
    gedoopt.PlaatsIdDoop = 7;
    // The flag turns a baptism into type 2; here a date is the filled-in detail. A person with
    // neither place nor date gives an empty result and not 0.
    ClsPersoonRecord besneden = persoonMet(P::Man, {P::Geboorteritueel});
    besneden.DatumDoop = ClsDatum::Maak(1, 1, 1900);
    ClsPersoonRecord begraven = persoonMet(P::Vrouw, {P::Overleden});
    // For someone who died the token gives the stored form plus one: 1 becomes 2, the third text,
    // "Begrafenis".
    begraven.Lijkbezorgingvorm = 1;
    ClsPersoonRecord levend = persoonMet(P::Vrouw);
    // Without the flag for having died the stored 3 is ignored and the result is 0, so the first
    // text, "geen", is chosen.
    levend.Lijkbezorgingvorm = 3;
    ClsPersoonRecord gemeten = persoonMet(P::Man);
    gemeten.LengteBijGeboorte = 51;
    // The weight is printed as an unsigned 32-bit number, so -1 comes out as 4294967295.
    gemeten.GewichtBijGeboorte = -1;
    // The hour starts at bit 22 and the minute at bit 16, so 14 and 5 read back as 14:05, with the
    // minute padded to two digits.
    gemeten.TijdstipGeboorte = ClsTijd((14u << 22) | (5u << 16));

    const struct {
        ClsPersoonRecord persoon;
        const char* sjabloon;
        const char* uit;
    } gevallen[] = {
        {persoonMet(P::Man), "_SEX", "M"},
        {persoonMet(P::Vrouw), "_SEX", "V"},
        {persoonMet(P::GeslachtOnbekend), "_SEX", "?"},
        {persoonMet(P::Man), "_SEX(\"man;vrouw;onbekend\")", "man"},
        {persoonMet(P::Man), "<_BAPTTYPE>", "<>"},
        {gedoopt, "_BAPTTYPE", "1"},
        {besneden, "_BAPTTYPE", "2"},
        {begraven, "_BURITYPE(\"-;Crematie;Begrafenis\")", "Begrafenis"},
        {levend, "_BURITYPE(\"geen;x\")", "geen"},
        {gemeten, "_BIRTLENG cm _BIRTWEIG g", "51 cm 4294967295 g"},
        {gemeten, "_BIRTTIME", "14:05"},
        {persoonMet(P::Man, {P::CheckOverlijden}), "_INQU", "1"},
        {persoonMet(P::Man), "_INQU(\"nee;ja\")", "nee"},
        // The value context: plain, in a file-name pattern.
        {persoonMet(P::Man), "<_CALLTYPE(\"n;d;p\")>_METALINK(\"p _CALLTYPE\")_LINK", "<n>p_2"},
        // Outside a relation the relation tokens stay empty; the loop words read 0.
        {persoonMet(P::Man), "<_DIVUNKN _MARCDATE _RELACHILLESS><_CHILTYPE(\"bio;adop\")><_WITNTYPE>",
         "<  ><bio><>"},
        {persoonMet(P::Man), "[?_RELATYPE=0?]?_BEGI\nkaal\n_END\n", "kaal\n"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(draai(g.persoon, g.sjabloon), QString::fromUtf8(g.uit)) << g.sjabloon;
}

TEST(ClsSjabloonParserDetails, MarlAndReliOutsideTheirBlocksAreErrors)
{
    // The message is the complete expected output, including the line number between brackets and
    // the closing line break.
    ControleerGevallen({
        {"_MARL", "Fout - t.ksj [1]: _MARL kan niet zelfstandig gebruikt worden.\n"},
        {"_RELI", "Fout - t.ksj [1]: _RELI kan alleen binnen een _FACTBEGI/END, _MARWBEGI/END of _SETBEGI/END aangeroepen "
                  "worden.\n"},
    });
}

// Without a setting _PRIV gives 0, even for a person excluded from publication. After "priv" it
// gives 1 for an excluded person, after "levend" for a person without the flag for having died.
// The values "1", "2" and "x" all switch a setting on. The setting's name is case-sensitive, so
// "Priv" is an error.
TEST(ClsSjabloonParserDetails, MetaprivateSetsWhatPrivAndTheRelativesFillRestrict)
{
    using P = ClsPersoonRecord;
    const ClsPersoonRecord uitgesloten = persoonMet(P::Man, {P::UitsluitenVanPublicatie});
    const ClsPersoonRecord overleden = persoonMet(P::Man, {P::Overleden});
    const struct {
        ClsPersoonRecord persoon;
        const char* sjabloon;
        const char* uit;
    } gevallen[] = {
        {uitgesloten, "_PRIV(\"nee;ja\")", "nee"},
        {uitgesloten, "_METAPRIVATE(\"priv\",\"1\")_PRIV(\"nee;ja\")", "ja"},
        {uitgesloten, "_METAPRIVATE(\"priv\",\"x\")_PRIV(\"nee;ja\")", "ja"},
        {persoonMet(P::Man), "_METAPRIVATE(\"levend\",\"2\")_PRIV(\"nee;ja\")", "ja"},
        {overleden, "_METAPRIVATE(\"levend\",\"1\")_PRIV(\"nee;ja\")", "nee"},
        // A later setting replaces the earlier one.
        {uitgesloten, "_METAPRIVATE(\"priv\",\"2\")_METAPRIVATE(\"levend\",\"1\")_PRIV(\"nee;ja\")", "ja"},
        {overleden, "_METAPRIVATE(\"levend\",\"1\")_METAPRIVATE(\"priv\",\"1\")_PRIV(\"nee;ja\")", "nee"},
        {uitgesloten, "_METAPRIVATE(\"Priv\",\"1\")",
         "Fout - t.ksj [1]: Geldige parameters: 'priv', 'levend' of 'filter'\n"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(draai(g.persoon, g.sjabloon), QString::fromUtf8(g.uit)) << g.sjabloon;
}

TEST(ClsSjabloonParserDetails, AFilterCheckOnAPersonThatCannotBeReadEndsTheRunAsRefused)
{
    Sjabloonrun run;
    // The text "na" after the token is missing from the output, so the run stops right there.
    EXPECT_EQ(run.draai("_METAPRIVATE(\"filter\",\"\")na"), u"Fout - t.ksj [1]: Huidige persoon niet geldig ivm privacy\n"_s);
    // -1 is no count but marks a refused run, which keeps it apart from a run that ended with
    // ordinary errors.
    EXPECT_EQ(run.map.parser.AantalFouten(), -1);
}

TEST(ClsSjabloonParserDetails, PrivfiltAndQuayReadThePreferencesOfTheRun)
{
    // Has to come before the first assignment below, because it saves the preferences as they are
    // when it is built.
    const Voorkeurenwissel wissel;
    Nsinstellingen::Voorkeuren.PreferencesReport.ReliabilityText0 = u"zeker"_s;
    Nsinstellingen::Voorkeuren.PreferencesReport.ReliabilityText1 = u"waarschijnlijk"_s;
    Nsinstellingen::Voorkeuren.PreferencesPrivacy.Active = false;
    // _QUAY gives the text from the preferences when written out, but its number inside a
    // condition: the same token reads "zeker" in one case and equals 0 in the other.
    ControleerGevallen({
        {"_PRIVFILT(\"nee;ja\")", "nee"},
        {"_QUAY", "zeker"},
        {"[?_QUAY=0?]?_BEGI\nkaal\n_END\n", "kaal\n"},
    });
    // The preference is read afresh by the next run, so the same template now gives the second
    // text.
    Nsinstellingen::Voorkeuren.PreferencesPrivacy.Active = true;
    ControleerGevallen({{"_PRIVFILT(\"nee;ja\")", "ja"}});
    // The mode set for this thread outranks the preference: Active is still true, yet the answer
    // is "nee" again. It lasts until the end of the test and is undone before the preferences are,
    // as locals are destroyed in reverse order.
    const ClsTijdelijkePrivacymodus zonderFilter(PrivacyModusPerThread::GeenControleLijst);
    ControleerGevallen({{"_PRIVFILT(\"nee;ja\")", "nee"}});
}
