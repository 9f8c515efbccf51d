/*
 * Reads and writes the user's preferences through one description, bezoek, which visits each
 * section and key in a fixed order in either direction. Checks on folders and templates run on
 * reading only, and some sections or keys are visited in one direction or under a flag. The
 * overloads with only a path work on the shared Voorkeuren and also pass three folders on to
 * Nskestrumfolder. The remembered answers to questions live in a section of their own that bezoek
 * does not touch, so each of their functions opens the file itself.
 */
#include "settings/Nsinstellingen.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsIniBestand.h"
#include "settings/ClsIniVelden.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <limits>

using namespace Qt::StringLiterals;

// Takes the two switches as they are at the moment of the call. The overloads with only a path
// call this for each read or write, so a switch changed in between counts from the next one on.
ClsVoorkeurvlaggen ClsVoorkeurvlaggen::VanProgramma()
{
    return {Nskestrum::BetaBuild, Nskestrum::DeveloperMode};
}

namespace Nsinstellingen {

ClsVoorkeuren Voorkeuren;

namespace {

constexpr int32_t Max = std::numeric_limits<int32_t>::max();
// The pages of the settings dialog, and the largest font size its lists offer.
constexpr int32_t AantalPaginas = 16;
constexpr int32_t GrootsteLettergrootte = 72;

constexpr char16_t Rapportuitvoer[] = u"Rapportuitvoer";
constexpr char16_t Invoegtoepassingen[] = u"Invoegtoepassingen";
constexpr char16_t Veiligheidskopieen[] = u"Veiligheidskopieën";

// An empty path is refused here, without asking the file services about it.
bool isMap(const QString& pad)
{
    return !pad.isEmpty() && Bestandsdiensten().isMap(pad);
}

// A folder exists too, so existence alone is not enough: a template path that names a folder has
// to be rejected.
bool isBestand(const QString& pad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    return !pad.isEmpty() && diensten.bestaat(pad) && !diensten.isMap(pad);
}

// A folder preference: its default is the folder held so far (with a trailing "/"), or
// the base folder's one; a value naming no existing folder becomes the base folder's one,
// without the trailing "/". The folder is not created.
void map(ClsIniVelden& b, QStringView sleutel, QString& waarde, const char16_t* naam)
{
    // The name is appended without a separator, so this relies on BaseFolder() ending in one.
    const QString basismap = Nskestrumfolder::BaseFolder() + QString::fromUtf16(naam);
    // A copy, so that adding the slash does not change the value held. On a second read of a file
    // without this key, the folder already in use is the default and not the one below the base
    // folder.
    QString standaard = waarde.isEmpty() ? basismap : waarde;
    if (!standaard.endsWith(u'/'))
        standaard += u'/';
    b.tekst(sleutel, waarde, standaard);
    // Checked on reading only. A folder that is out of reach while writing, such as one on a
    // removed drive, is not replaced by the base folder at that moment.
    if (b.leest() && !isMap(waarde))
        waarde = basismap;
}

// A standard template: a value naming no existing file becomes the default, whether or not
// that file exists.
void sjabloon(ClsIniVelden& b, QStringView sleutel, QString& waarde, const QString& standaard)
{
    b.tekst(sleutel, waarde, standaard);
    // Reading only, like the folder check. The default itself is not tested, so whoever opens the
    // template still has to handle a missing file.
    if (b.leest() && !isBestand(waarde))
        waarde = standaard;
}

// The one description of the file: sections in file order, keys in section order. The
// ranges keep out what their users cannot take: an index past the end of a choice list, a
// font or picture size, generation count or backup count of zero or less.
void bezoek(ClsIniVelden& b, ClsVoorkeuren& v, const ClsVoorkeurvlaggen& vlaggen)
{
    {
        // In each block s stands for the values of one section, and b.sectie has to come before
        // the keys that belong to it. FontSize occurs here and in PreferencesReport, and only the
        // section keeps the two apart.
        auto& s = v.PreferencesMain;
        b.sectie(u"PreferencesMain");
        // Pages count from 0, so with 16 pages the highest index allowed is 15.
        b.getal(u"Tab", s.Tab, 0, 0, AantalPaginas - 1);
        b.vlag(u"CheckForUpdates", s.CheckForUpdates, true);
        b.getal(u"FontSize", s.FontSize, 12, 1, GrootsteLettergrootte);
    }

    {
        auto& s = v.PreferencesReport;
        b.sectie(u"PreferencesReport");
        b.vlag(u"PublishCode", s.PublishCode, false);
        b.vlag(u"PublishIndex", s.PublishIndex, false);
        b.tekst(u"Font", s.Font, u"Verdana"_s);
        b.getal(u"FontSize", s.FontSize, 10, 1, GrootsteLettergrootte);
        b.vlag(u"PublishReliability", s.PublishReliability, true);
        // Has no default text, unlike the three texts below it.
        b.tekst(u"ReliabilityText0", s.ReliabilityText0);
        // The default is translated when the file is read. Once written, the text is an ordinary
        // stored value, so a later change of language does not translate it again.
        b.tekst(u"ReliabilityText1", s.ReliabilityText1, Vertaal(u"waarschijnlijk"_s));
        b.tekst(u"ReliabilityText2", s.ReliabilityText2, Vertaal(u"misschien"_s));
        b.tekst(u"ReliabilityText3", s.ReliabilityText3, Vertaal(u"misschien"_s));
        b.vlag(u"NumberingConsecutive", s.NumberingConsecutive, false);
        b.vlag(u"NumberingSub", s.NumberingSub, true);
        b.vlag(u"NumberingRomain", s.NumberingRomain, false);
        b.vlag(u"PresentToPast", s.PresentToPast, true);
        b.vlag(u"PastToPresent", s.PastToPresent, false);
        b.vlag(u"LineMale", s.LineMale, true);
        b.vlag(u"LineFemale", s.LineFemale, true);
        b.vlag(u"GenerationLimit", s.GenerationLimit, false);
        b.getal(u"GenerationAmount", s.GenerationAmount, 3);
        b.vlag(u"Gendex", s.Gendex, false);
        b.getal(u"IECompatibilityMode", s.IECompatibilityMode, 7, 0, 8);
        b.tekst(u"CompareProgram", s.CompareProgram, u"bcompare"_s);
    }

    {
        auto& s = v.PreferencesReportPath;
        b.sectie(u"PreferencesReportPath");
        // The second argument is the key and the last one the folder name below the base folder;
        // the two differ. Renaming the folder constant therefore changes only the default, not the
        // key that stored files use.
        map(b, u"Report", s.Report, Rapportuitvoer);
        map(b, u"ReportAndPlugin", s.ReportAndPlugin, Invoegtoepassingen);
        // The template defaults are put together at every visit, so they follow the report folder
        // in force at that moment.
        sjabloon(b, u"TextAncestor", s.TextAncestor, Nskestrumfolder::ReportFolder() + u"Kwartierstaat.ksj"_s);
        sjabloon(b, u"TextTreeRoot", s.TextTreeRoot, Nskestrumfolder::ReportFolder() + u"Persoonskaart.ksj"_s);
        sjabloon(b, u"TextDecendant", s.TextDecendant, Nskestrumfolder::ReportFolder() + u"Parenteel.ksj"_s);
        sjabloon(b, u"GraphicAncestor", s.GraphicAncestor,
                 Nskestrumfolder::GraphicReportFolder() + u"Kwartierstaat (Grafisch).ksj"_s);
        sjabloon(b, u"GraphicDecendant", s.GraphicDecendant,
                 Nskestrumfolder::GraphicReportFolder() + u"Parenteel (Grafisch).ksj"_s);
    }

    {
        auto& s = v.PreferencesReportGraphic;
        b.sectie(u"PreferencesReportGraphic");
        b.getal(u"ColorMale", s.ColorMale, 13434879);
        b.getal(u"ColorFemale", s.ColorFemale, 16764159);
        b.getal(u"ColorUnknown", s.ColorUnknown, 16777215);
        // At least 1, with no upper limit other than the largest int32_t. The generation counts in
        // this section have the same range.
        b.getal(u"ImageWidth", s.ImageWidth, 18, 1, Max);
        b.vlag(u"PublishGender", s.PublishGender, false);
        b.vlag(u"PublishRegisteredAncestors", s.PublishRegisteredAncestors, false);
        b.getal(u"AncestorsGenerations", s.AncestorsGenerations, 5, 1, Max);
        b.vlag(u"PublishDescendantDateAndPlace", s.PublishDescendantDateAndPlace, false);
        b.vlag(u"DescendantCollapse", s.DescendantCollapse, true);
        b.getal(u"DescendantGenerations", s.DescendantGenerations, 5, 1, Max);
        b.vlag(u"PublishPedigreeRepeat", s.PublishPedigreeRepeat, false);
        b.vlag(u"PublishPedigreeNumber", s.PublishPedigreeNumber, false);
    }

    {
        auto& s = v.PreferencesReportText;
        b.sectie(u"PreferencesReportText");
        b.vlag(u"PublishAgeSummary", s.PublishAgeSummary, true);
        b.vlag(u"PublishSecretText", s.PublishSecretText, false);
        b.vlag(u"PublishSource", s.PublishSource, false);
        b.vlag(u"PublishWitness", s.PublishWitness, false);
        b.vlag(u"PublishChildren", s.PublishChildren, false);
        b.vlag(u"PublishImage", s.PublishImage, false);
        b.vlag(u"PublishSingleImage", s.PublishSingleImage, false);
        b.vlag(u"PublishImagePartner", s.PublishImagePartner, true);
        b.vlag(u"PublishNoteBirth", s.PublishNoteBirth, false);
        b.vlag(u"PublishNoteDeath", s.PublishNoteDeath, false);
        b.vlag(u"PublishNotePerson", s.PublishNotePerson, false);
        b.vlag(u"PublishNotePublish", s.PublishNotePublish, false);
        b.vlag(u"PublishNoteMarriage", s.PublishNoteMarriage, false);
        b.vlag(u"CheckDeath", s.CheckDeath, false);
        b.getal(u"CheckDeathAge", s.CheckDeathAge, 100);
        b.tekst(u"CheckDeathText", s.CheckDeathText, Vertaal(u"is overleden"_s));
        b.vlag(u"PublishAddress", s.PublishAddress, false);
        b.vlag(u"PublishOccupation", s.PublishOccupation, false);
        b.vlag(u"PublishFunction", s.PublishFunction, false);
        b.vlag(u"PublishLordship", s.PublishLordship, false);
        b.vlag(u"PublishDecoration", s.PublishDecoration, false);
        b.vlag(u"PublishEducation", s.PublishEducation, false);
        b.vlag(u"PublishPredicate", s.PublishPredicate, false);
        b.vlag(u"PublishReligion", s.PublishReligion, false);
        b.vlag(u"PublishTitle", s.PublishTitle, false);
        b.vlag(u"PublishMention", s.PublishMention, false);
        b.vlag(u"PublishAdditional", s.PublishAdditional, false);
        b.vlag(u"DescendentsGeneration", s.DescendentsGeneration, false);
        b.vlag(u"DescendentsBranch", s.DescendentsBranch, true);
        b.vlag(u"NameOfDay", s.NameOfDay, false);
        b.vlag(u"NameOfMonth", s.NameOfMonth, false);
        // The key ImageWidth also exists in PreferencesReportGraphic, with default 18 instead of
        // 10. They are separate settings, so changing one leaves the other alone.
        b.getal(u"ImageHeight", s.ImageHeight, 10, 1, Max);
        b.getal(u"ImageWidth", s.ImageWidth, 10, 1, Max);
        b.vlag(u"PedigreeRepeat", s.PedigreeRepeat, false);
    }

    {
        auto& s = v.PreferencesScreen;
        b.sectie(u"PreferencesScreen");
        b.getal(u"ColorStandard", s.ColorStandard, 0);
        b.getal(u"ColorAncestors", s.ColorAncestors, 7798844);
        b.getal(u"ColorTreeRoot", s.ColorTreeRoot, 255);
        b.getal(u"ColorDescendants", s.ColorDescendants, 0);
        b.getal(u"ColorSelection", s.ColorSelection, 15263976);
        b.getal(u"ColorFrame", s.ColorFrame, 13883868);
        b.getal(u"ColorPrimary", s.ColorPrimary, 16777215);
        b.getal(u"ColorSecondary", s.ColorSecondary, 15793151);
        b.vlag(u"ColorIncludeLists", s.ColorIncludeLists, false);
        b.vlag(u"ShowTabNote", s.ShowTabNote, true);
        b.vlag(u"ShowTabFile", s.ShowTabFile, true);
        b.vlag(u"ShowTabFact", s.ShowTabFact, true);
        b.vlag(u"ShowTabTodo", s.ShowTabTodo, true);
        b.vlag(u"ShowListNote", s.ShowListNote, true);
        b.vlag(u"ShowListFile", s.ShowListFile, true);
        b.vlag(u"ShowListFact", s.ShowListFact, true);
        b.vlag(u"ShowListTodo", s.ShowListTodo, true);
        b.vlag(u"ShowPersonNote", s.ShowPersonNote, true);
        b.vlag(u"ShowPersonFile", s.ShowPersonFile, true);
        b.vlag(u"ShowPersonFact", s.ShowPersonFact, true);
        b.vlag(u"ShowPersonTodo", s.ShowPersonTodo, true);
    }

    {
        auto& s = v.PreferencesScreenMain;
        b.sectie(u"PreferencesScreenMain");
        b.vlag(u"ShowHint", s.ShowHint, true);
        b.vlag(u"ShowReliability", s.ShowReliability, true);
        b.vlag(u"ShowGender", s.ShowGender, true);
        b.vlag(u"ShowBaptismAndBurialDate", s.ShowBaptismAndBurialDate, true);
        b.vlag(u"ChronologyVisible", s.ChronologyVisible, true);
        b.vlag(u"ShowImages", s.ShowImages, true);
        b.vlag(u"ShowThumbnail", s.ShowThumbnail, true);
        b.vlag(u"ShowPersons", s.ShowPersons, false);
        b.vlag(u"ShowNote", s.ShowNote, true);
        b.vlag(u"AutomaticTab", s.AutomaticTab, false);
        b.vlag(u"ShowRelationshipWithoutDescription", s.ShowRelationshipWithoutDescription, true);
        b.vlag(u"MarkUrl", s.MarkUrl, true);
        b.vlag(u"TabHeadingOneLine", s.TabHeadingOneLine, false);
    }

    {
        auto& s = v.PreferencesScreenSource;
        b.sectie(u"PreferencesScreenSource");
        b.vlag(u"ShowSources", s.ShowSources, true);
    }

    {
        auto& s = v.PreferencesScreenCalendar;
        b.sectie(u"PreferencesScreenCalendar");
        b.getal(u"BornAfter", s.BornAfter, 0);
        b.getal(u"DiedAfter", s.DiedAfter, 0);
    }

    {
        auto& s = v.PreferencesPrivacy;
        b.sectie(u"PreferencesPrivacy");
        // Defaults apply per key and not per section. A file that stores only PublishNothing as
        // false still gets Active true and the other three publish flags false.
        b.vlag(u"Active", s.Active, true);
        b.getal(u"YearsAfterDeath", s.YearsAfterDeath, 0);
        b.getal(u"YearsAfterRelation", s.YearsAfterRelation, 75);
        b.getal(u"YearsAfterBirth", s.YearsAfterBirth, 100);
        b.vlag(u"PublishNothing", s.PublishNothing, true);
        b.vlag(u"PublishName", s.PublishName, false);
        b.vlag(u"PublishNameBirth", s.PublishNameBirth, false);
        b.vlag(u"PublishText", s.PublishText, false);
        b.tekst(u"TextToPublish", s.TextToPublish, Vertaal(u"Niet publiceren"_s));
    }

    {
        auto& s = v.PreferencesGedcom;
        b.sectie(u"PreferencesGedcom");
        // The old key only chooses the default of the version; it is never written.
        bool exportAs551 = false;
        if (b.leest())
            b.vlag(u"ExportAs551", exportAs551, false);
        b.getal(u"ExportVersion", s.ExportVersion, exportAs551 ? 1 : 2, 0, 2);
        b.vlag(u"ExportNonStandardTags", s.ExportNonStandardTags, true);
        b.vlag(u"ExportSecretText", s.ExportSecretText, false);
        b.vlag(u"ExportSecretTextWithoutMarks", s.ExportSecretTextWithoutMarks, false);
        b.vlag(u"ExportSource", s.ExportSource, true);
        b.vlag(u"ExportCode", s.ExportCode, true);
        b.vlag(u"ExportWitness", s.ExportWitness, true);
        b.vlag(u"ExportChild", s.ExportChild, true);
        b.vlag(u"ExportImage", s.ExportImage, true);
        b.vlag(u"ImagePublic", s.ImagePublic, true);
        b.vlag(u"ImageOne", s.ImageOne, false);
        b.vlag(u"ImageCopy", s.ImageCopy, false);
        b.vlag(u"ExportNoteBirth", s.ExportNoteBirth, true);
        b.vlag(u"ExportNoteDeath", s.ExportNoteDeath, true);
        b.vlag(u"ExportNotePerson", s.ExportNotePerson, true);
        b.vlag(u"ExportNotePublish", s.ExportNotePublish, true);
        b.vlag(u"ExportNoteRelation", s.ExportNoteRelation, true);
        b.vlag(u"UseSpfx", s.UseSpfx, true);
        b.vlag(u"ExportFactAddress", s.ExportFactAddress, true);
        b.vlag(u"ExportFactOccupation", s.ExportFactOccupation, true);
        b.vlag(u"ExportFactFunction", s.ExportFactFunction, true);
        b.vlag(u"ExportFactLordship", s.ExportFactLordship, true);
        b.vlag(u"ExportFactDecoration", s.ExportFactDecoration, true);
        b.vlag(u"ExportFactEducation", s.ExportFactEducation, true);
        b.vlag(u"ExportFactPredicate", s.ExportFactPredicate, true);
        b.vlag(u"ExportFactReligion", s.ExportFactReligion, true);
        b.vlag(u"ExportFactTitle", s.ExportFactTitle, true);
        b.vlag(u"ExportFactMention", s.ExportFactMention, true);
        b.vlag(u"ExportFactAdditional", s.ExportFactAdditional, true);
        b.getal(u"CharacterSet", s.CharacterSet, 3, 0, 6);
    }

    {
        auto& s = v.PreferencesBackup;
        b.sectie(u"PreferencesBackup");
        // Goes through the same fallback as the report folders: a stored folder that no longer
        // exists becomes the one below the base folder.
        map(b, u"BackupFolder", s.BackupFolder, Veiligheidskopieen);
        b.vlag(u"Reindex", s.Reindex, false);
        b.vlag(u"Files", s.Files, false);
        b.vlag(u"BackupOnExit", s.BackupOnExit, true);
        b.getal(u"BackupMaximum", s.BackupMaximum, 7, 1, Max);
    }

    {
        auto& s = v.PreferencesOnlineServices;
        // Without this section the privacy filter is on and both Use switches are off, so online
        // services have to be switched on by a stored choice.
        b.sectie(u"PreferencesOnlineServices");
        b.vlag(u"PrivacyFilter", s.PrivacyFilter, true);
        b.vlag(u"UseOnlineServices", s.UseOnlineServices, false);
        b.vlag(u"UseMyHeritage", s.UseMyHeritage, false);
    }

    {
        auto& s = v.PreferencesOnlineServicesMyHeritage;
        b.sectie(u"PreferencesOnlineServicesMyHeritage");
        b.getal(u"Type", s.Type, 0, 0, 2);
        b.vlag(u"MatchesConfirmed", s.MatchesConfirmed, false);
        b.vlag(u"MatchesPending", s.MatchesPending, true);
        b.vlag(u"MatchesRejected", s.MatchesRejected, false);
        // The lower limit is 0 here and not 1, so a stored 0 is a real choice and does not fall
        // back to 10.
        b.getal(u"MinimalConfidence", s.MinimalConfidence, 10, 0, 100);
        // Read always; written only under the start-up switch, else the file keeps its lines.
        if (b.leest() || vlaggen.opstartvlag) {
            b.vlag(u"CallMyHeritageFromKestrum", s.CallMyHeritageFromKestrum, true);
            b.vlag(u"MyHeritageOffline", s.MyHeritageOffline, false);
            b.getal(u"MyHeritageError", s.MyHeritageError, 200);
        }
        // Keeps a default out of the file. A value equal to its default has its key removed on
        // writing, and the next read then supplies the default again, so a changed built-in value
        // also reaches users who never set their own. Any other value is written as it is. Writing
        // defaults like the other keys would fix the present ones in every file.
        const auto adres = [&](QStringView sleutel, QString& waarde, const QString& standaard) {
            if (b.leest())
                b.tekst(sleutel, waarde, standaard);
            else if (waarde == standaard)
                b.ini().wisSleutel(b.huidigeSectie(), sleutel);
            else
                b.tekst(sleutel, waarde);
        };
        // The key follows the same rule as the addresses: it appears in the file only when it
        // differs from the built-in one.
        adres(u"PartnerKey", s.PartnerKey, QString::fromUtf16(Nsinstellingen::StandaardPartnerKey));
        adres(u"MatchingServiceAddress", s.MatchingServiceAddress,
              QString::fromUtf16(Nsinstellingen::StandaardMatchingServiceAddress));
        adres(u"VeltaAddress", s.VeltaAddress, QString::fromUtf16(Nsinstellingen::StandaardVeltaAddress));
        adres(u"VeltaTestAddress", s.VeltaTestAddress, QString::fromUtf16(Nsinstellingen::StandaardVeltaTestAddress));
        adres(u"CaFile", s.CaFile, QString());
    }

    {
        auto& s = v.PreferencesUser;
        b.sectie(u"PreferencesUser");
        b.tekst(u"Name", s.Name);
        b.tekst(u"Street", s.Street);
        b.tekst(u"Zip", s.Zip);
        b.tekst(u"Place", s.Place);
        b.tekst(u"County", s.County);
        b.tekst(u"Land", s.Land);
        b.tekst(u"Telephone", s.Telephone);
        b.tekst(u"Fax", s.Fax);
        b.tekst(u"Email", s.Email);
        b.tekst(u"WWW", s.WWW);
    }

    // Applies in both directions. Without the flag the values in memory keep what they had, and a
    // write leaves a section that is already in the file as it stands.
    if (vlaggen.testversie) {
        auto& s = v.PreferencesTest;
        b.sectie(u"PreferencesTest");
        b.vlag(u"SimulatieProduction", s.SimulatieProduction, false);
        b.vlag(u"SimulateXP", s.SimulateXP, false);
        b.vlag(u"MyHeritageMonitor", s.MyHeritageMonitor, false);
        b.vlag(u"ShowRelationId", s.ShowRelationId, false);
    }

    // Read but never written, so a file made by LoadOrCreate does not contain this section.
    // Someone has to add it by hand, and later writes leave those lines alone.
    if (b.leest()) {
        auto& s = v.Mystery;
        b.sectie(u"Mystery");
        b.vlag(u"ShowDebugger", s.ShowDebugger, false);
        b.vlag(u"TreatParserErrorAsWarning", s.TreatParserErrorAsWarning, false);
        b.vlag(u"ShowTestInfo", s.ShowTestInfo, false);
        b.vlag(u"ShowExludeDouble", s.ShowExludeDouble, false);
        // The three amounts below have a lower limit of 1, so none of them can be set to zero to
        // mean unlimited.
        b.getal(u"TemplateStepMillions", s.TemplateStepMillions, 300, 1, 2'000'000);
        b.getal(u"ReportFileMegabytes", s.ReportFileMegabytes, 512, 1, 1'000'000);
        b.getal(u"ReportRunMegabytes", s.ReportRunMegabytes, 16384, 1, 1'000'000);
    }
}

// All writers in this namespace store through this function, so the preferences and the remembered
// answers, which share a file format, keep one encoding.
void bewaarAlsUtf8(ClsIniBestand& ini)
{
    NsIniVelden::Bewaar(ini, IniCodering::Utf8);
}

} // namespace

// Leaves the file untouched, also when values were missing or rejected. The preferences passed in
// are input as well as output, since the folders they hold serve as defaults.
void Read(const QString& pad, ClsVoorkeuren& voorkeuren, const ClsVoorkeurvlaggen& vlaggen)
{
    ClsIniBestand ini(pad);
    ClsIniVelden velden(ini, ClsIniVelden::Richting::Lezen);
    bezoek(velden, voorkeuren, vlaggen);
}

// Opens the existing file first, so that keys the description does not visit are kept: the old
// ExportAs551, the Mystery section and the remembered answers. The preferences are not const only
// because bezoek has one signature for both directions.
void Write(const QString& pad, ClsVoorkeuren& voorkeuren, const ClsVoorkeurvlaggen& vlaggen)
{
    ClsIniBestand ini(pad);
    ClsIniVelden velden(ini, ClsIniVelden::Richting::Schrijven);
    bezoek(velden, voorkeuren, vlaggen);
    bewaarAlsUtf8(ini);
}

// An empty path means there is no file to keep preferences in, and the call then does nothing.
void Save(const QString& pad, ClsVoorkeuren& voorkeuren, const ClsVoorkeurvlaggen& vlaggen)
{
    if (!pad.isEmpty())
        Write(pad, voorkeuren, vlaggen);
}

// Existence has to be determined before the read and the write has to come after it, so that a new
// file receives the complete set of defaults the read filled in. An existing file is only read,
// even when keys are missing from it.
void LoadOrCreate(const QString& pad, ClsVoorkeuren& voorkeuren, const ClsVoorkeurvlaggen& vlaggen)
{
    if (pad.isEmpty())
        return;
    // A look that fails makes no new file: the defaults would be written over the user's.
    const bool bestond = Bestandsdiensten().bestaatZeker(pad).value_or(true);
    Read(pad, voorkeuren, vlaggen);
    if (!bestond)
        Write(pad, voorkeuren, vlaggen);
}

// Nskestrumfolder gets its own setting for these three folders, so a change in Voorkeuren alone
// does not reach it. Code that changes one of them has to call this, or write the preferences,
// before the new folder counts.
void GeefMappenDoor()
{
    using Nskestrumfolder::Mapinstelling;
    Nskestrumfolder::ZetInstelling(Mapinstelling::ReportOutput, Voorkeuren.PreferencesReportPath.Report);
    Nskestrumfolder::ZetInstelling(Mapinstelling::Plugin, Voorkeuren.PreferencesReportPath.ReportAndPlugin);
    Nskestrumfolder::ZetInstelling(Mapinstelling::Backup, Voorkeuren.PreferencesBackup.BackupFolder);
}

// The folders are passed on after the read, when missing ones have already been replaced by those
// below the base folder.
void Read(const QString& pad)
{
    Read(pad, Voorkeuren, ClsVoorkeurvlaggen::VanProgramma());
    GeefMappenDoor();
}

// The folders are passed on before the file is written, so the program uses the new ones even when
// the save fails with an exception.
void Write(const QString& pad)
{
    GeefMappenDoor();
    Write(pad, Voorkeuren, ClsVoorkeurvlaggen::VanProgramma());
}

void Save(const QString& pad)
{
    if (!pad.isEmpty())
        Write(pad);
}

// Repeats the steps of the overload above because it has to go through the Read and Write with
// only a path, which also pass on the folders.
void LoadOrCreate(const QString& pad)
{
    if (pad.isEmpty())
        return;
    // A look that fails makes no new file: the defaults would be written over the user's.
    const bool bestond = Bestandsdiensten().bestaatZeker(pad).value_or(true);
    Read(pad);
    if (!bestond)
        Write(pad);
}

// Uses the values in memory, so call it after a read. Without the test flag that read skips
// PreferencesTest, and the two values taken from it are then whatever the structure already held.
void PasTestaanpassingenToe()
{
    Nskestrum::PasTestvoorkeurenToe(Voorkeuren.Mystery.ShowTestInfo,
                                    Voorkeuren.PreferencesTest.SimulatieProduction,
                                    Voorkeuren.PreferencesTest.MyHeritageMonitor);
}

namespace {
constexpr char16_t DefaultAnswer[] = u"DefaultAnswer";
}

// Returns 6 or 7 when that answer was stored for the question, and -1 when the question has to be
// asked. A missing key gives -1 without a message, while a stored 2 is logged and then also gives
// -1.
int OnthoudenAntwoord(const QString& pad, int vraagnummer)
{
    const ClsIniBestand ini(pad);
    const QString sleutel = QString::number(vraagnummer);
    const int32_t antwoord = NsIniVelden::LeesGetal(ini, DefaultAnswer, sleutel, -1);
    if (antwoord == -1 || antwoord == 6 || antwoord == 7)
        return antwoord;
    // Anything else would pass for an answer the question does not have.
    NsIniVelden::MeldOngeldig(ini, DefaultAnswer, sleutel, u"geen antwoord (6 of 7), de vraag wordt gesteld"_s);
    return -1;
}

// Stores the answer without checking it. OnthoudenAntwoord accepts only 6 and 7, so any other
// number has the question asked again. The question number is the key, so a new answer replaces
// the earlier one, and renumbering questions would attach old answers to the wrong ones.
void OnthoudAntwoord(const QString& pad, int vraagnummer, int antwoord)
{
    ClsIniBestand ini(pad);
    ini.schrijfGetal(DefaultAnswer, QString::number(vraagnummer), antwoord);
    bewaarAlsUtf8(ini);
}

void WisOnthoudenAntwoorden(const QString& pad)
{
    ClsIniBestand ini(pad);
    // Returns before the save when there is nothing to clear, so the file is not rewritten, or
    // created, for no reason.
    if (!ini.bestaatSectie(DefaultAnswer))
        return;
    ini.wisSectie(DefaultAnswer);
    bewaarAlsUtf8(ini);
}

} // namespace Nsinstellingen
