/*
 * Tests reading and writing the preferences file, from a first start with defaults to damaged
 * values, old encodings and refused writes. One table of keys, defaults and other values drives
 * the tests that cover the complete file; the others write a few lines by hand and look at single
 * fields. Read fills a ClsVoorkeuren from a file and Write puts it back into one, with flags that
 * decide whether the test section and some hidden keys take part. The short form of Read fills
 * process-wide values and also sets the folders that Nskestrumfolder hands out, so the fixture
 * saves and restores both.
 */
#include "settings/Nsinstellingen.h"

#include "platform/Dienstvervanging.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/NsWindows1252.h"
#include "settings/InstellingenTesthulp.h"
#include "util/BestandstestHulp.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// With both flags on, the test section is read and written and the hidden MyHeritage keys are
// written too. The table of keys describes a file in this state, so the tests that use the table
// need these flags.
const ClsVoorkeurvlaggen Alles{true, true};

// A temporary folder for the files, and the folders and templates that values may name.
class Omgeving {
public:
    // Gives a path only and creates nothing, which also makes it the way to name a folder or
    // template that is missing.
    QString pad(const QString& naam) const { return m_map.filePath(naam); }
    // Creates the folder, because a folder preference that names a missing folder is replaced by
    // its default when it is read.
    QString map(const QString& naam) const
    {
        QDir().mkpath(pad(naam));
        return pad(naam);
    }
    // Creates the file for the same reason: a template preference has to name an existing file to
    // survive a read.
    QString bestand(const QString& naam) const { return schrijfBestand(pad(naam)); }

    // What a folder preference reads as when the file does not name one.
    static QString standaardMap(const QString& naam)
    {
        // An existing folder gets a slash at the end and a missing one does not. The answer
        // depends on the disk at the moment of the call, so the same name can give two different
        // texts before and after the folder is made.
        const QString map = Nskestrumfolder::BaseFolder() + naam;
        return QFileInfo(map + u'/').isDir() ? map + u'/' : map;
    }

private:
    // Removed with all its contents when the fixture object goes, so no file passes from one test
    // to the next.
    QTemporaryDir m_map;
};

// Lists the keys with their section, kind, default and another value. A new preference needs a row
// here, or the test of the first start fails on a key that the table does not know. Building the
// table also creates the folders and templates that its other values name, so the Omgeving must
// outlive the use of the table.
Sleuteltabel voorkeurtabel(const Omgeving& o)
{
    // Flags leave the other value empty because it follows from the pass number. The other numbers
    // must lie within the range the reader accepts, such as 9 for Tab, where 16 is refused. Values
    // such as 1042, 1049 and 1056 differ so that two swapped colours show, and the é and € in the
    // texts test the encoding on the way. Rows that end in true are read but not written.
    return {
        {u"PreferencesMain"_s, u"Tab"_s, Soort::Getal, u"0"_s, u"9"_s},
        {u"PreferencesMain"_s, u"CheckForUpdates"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesMain"_s, u"FontSize"_s, Soort::Getal, u"12"_s, u"16"_s},
        {u"PreferencesReport"_s, u"PublishCode"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReport"_s, u"PublishIndex"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReport"_s, u"Font"_s, Soort::Tekst, u"Verdana"_s, u"Font é€ waarde"_s},
        {u"PreferencesReport"_s, u"FontSize"_s, Soort::Getal, u"10"_s, u"11"_s},
        {u"PreferencesReport"_s, u"PublishReliability"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesReport"_s, u"ReliabilityText0"_s, Soort::Tekst, {}, u"ReliabilityText0 é€ waarde"_s},
        {u"PreferencesReport"_s, u"ReliabilityText1"_s, Soort::Tekst, u"waarschijnlijk"_s, u"ReliabilityText1 é€ waarde"_s},
        {u"PreferencesReport"_s, u"ReliabilityText2"_s, Soort::Tekst, u"misschien"_s, u"ReliabilityText2 é€ waarde"_s},
        {u"PreferencesReport"_s, u"ReliabilityText3"_s, Soort::Tekst, u"misschien"_s, u"ReliabilityText3 é€ waarde"_s},
        {u"PreferencesReport"_s, u"NumberingConsecutive"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReport"_s, u"NumberingSub"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesReport"_s, u"NumberingRomain"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReport"_s, u"PresentToPast"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesReport"_s, u"PastToPresent"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReport"_s, u"LineMale"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesReport"_s, u"LineFemale"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesReport"_s, u"GenerationLimit"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReport"_s, u"GenerationAmount"_s, Soort::Getal, u"3"_s, u"1028"_s},
        {u"PreferencesReport"_s, u"Gendex"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReport"_s, u"IECompatibilityMode"_s, Soort::Getal, u"7"_s, u"8"_s},
        {u"PreferencesReport"_s, u"CompareProgram"_s, Soort::Tekst, u"bcompare"_s, u"meld é€"_s},
        {u"PreferencesReportPath"_s, u"Report"_s, Soort::Tekst, o.standaardMap(u"Rapportuitvoer"_s), o.map(u"uitvoer é€"_s)},
        {u"PreferencesReportPath"_s, u"ReportAndPlugin"_s, Soort::Tekst, o.standaardMap(u"Invoegtoepassingen"_s), o.map(u"invoeg"_s)},
        {u"PreferencesReportPath"_s, u"TextAncestor"_s, Soort::Tekst, Nskestrumfolder::ReportFolder() + u"Kwartierstaat.ksj"_s, o.bestand(u"a é€.ksj"_s)},
        {u"PreferencesReportPath"_s, u"TextTreeRoot"_s, Soort::Tekst, Nskestrumfolder::ReportFolder() + u"Persoonskaart.ksj"_s, o.bestand(u"b.ksj"_s)},
        {u"PreferencesReportPath"_s, u"TextDecendant"_s, Soort::Tekst, Nskestrumfolder::ReportFolder() + u"Parenteel.ksj"_s, o.bestand(u"c.ksj"_s)},
        {u"PreferencesReportPath"_s, u"GraphicAncestor"_s, Soort::Tekst, Nskestrumfolder::GraphicReportFolder() + u"Kwartierstaat (Grafisch).ksj"_s, o.bestand(u"d.ksj"_s)},
        {u"PreferencesReportPath"_s, u"GraphicDecendant"_s, Soort::Tekst, Nskestrumfolder::GraphicReportFolder() + u"Parenteel (Grafisch).ksj"_s, o.bestand(u"e.ksj"_s)},
        {u"PreferencesReportGraphic"_s, u"ColorMale"_s, Soort::Getal, u"13434879"_s, u"1042"_s},
        {u"PreferencesReportGraphic"_s, u"ColorFemale"_s, Soort::Getal, u"16764159"_s, u"1049"_s},
        {u"PreferencesReportGraphic"_s, u"ColorUnknown"_s, Soort::Getal, u"16777215"_s, u"1056"_s},
        {u"PreferencesReportGraphic"_s, u"ImageWidth"_s, Soort::Getal, u"18"_s, u"1063"_s},
        {u"PreferencesReportGraphic"_s, u"PublishGender"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportGraphic"_s, u"PublishRegisteredAncestors"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportGraphic"_s, u"AncestorsGenerations"_s, Soort::Getal, u"5"_s, u"1070"_s},
        {u"PreferencesReportGraphic"_s, u"PublishDescendantDateAndPlace"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportGraphic"_s, u"DescendantCollapse"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesReportGraphic"_s, u"DescendantGenerations"_s, Soort::Getal, u"5"_s, u"1077"_s},
        {u"PreferencesReportGraphic"_s, u"PublishPedigreeRepeat"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportGraphic"_s, u"PublishPedigreeNumber"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishAgeSummary"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesReportText"_s, u"PublishSecretText"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishSource"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishWitness"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishChildren"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishImage"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishSingleImage"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishImagePartner"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesReportText"_s, u"PublishNoteBirth"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishNoteDeath"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishNotePerson"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishNotePublish"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishNoteMarriage"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"CheckDeath"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"CheckDeathAge"_s, Soort::Getal, u"100"_s, u"1084"_s},
        {u"PreferencesReportText"_s, u"CheckDeathText"_s, Soort::Tekst, u"is overleden"_s, u"CheckDeathText é€ waarde"_s},
        {u"PreferencesReportText"_s, u"PublishAddress"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishOccupation"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishFunction"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishLordship"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishDecoration"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishEducation"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishPredicate"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishReligion"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishTitle"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishMention"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"PublishAdditional"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"DescendentsGeneration"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"DescendentsBranch"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesReportText"_s, u"NameOfDay"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"NameOfMonth"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesReportText"_s, u"ImageHeight"_s, Soort::Getal, u"10"_s, u"1091"_s},
        {u"PreferencesReportText"_s, u"ImageWidth"_s, Soort::Getal, u"10"_s, u"1098"_s},
        {u"PreferencesReportText"_s, u"PedigreeRepeat"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesScreen"_s, u"ColorStandard"_s, Soort::Getal, u"0"_s, u"1105"_s},
        {u"PreferencesScreen"_s, u"ColorAncestors"_s, Soort::Getal, u"7798844"_s, u"1112"_s},
        {u"PreferencesScreen"_s, u"ColorTreeRoot"_s, Soort::Getal, u"255"_s, u"1119"_s},
        {u"PreferencesScreen"_s, u"ColorDescendants"_s, Soort::Getal, u"0"_s, u"1126"_s},
        {u"PreferencesScreen"_s, u"ColorSelection"_s, Soort::Getal, u"15263976"_s, u"1133"_s},
        {u"PreferencesScreen"_s, u"ColorFrame"_s, Soort::Getal, u"13883868"_s, u"1140"_s},
        {u"PreferencesScreen"_s, u"ColorPrimary"_s, Soort::Getal, u"16777215"_s, u"1147"_s},
        {u"PreferencesScreen"_s, u"ColorSecondary"_s, Soort::Getal, u"15793151"_s, u"1154"_s},
        {u"PreferencesScreen"_s, u"ColorIncludeLists"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesScreen"_s, u"ShowTabNote"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreen"_s, u"ShowTabFile"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreen"_s, u"ShowTabFact"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreen"_s, u"ShowTabTodo"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreen"_s, u"ShowListNote"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreen"_s, u"ShowListFile"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreen"_s, u"ShowListFact"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreen"_s, u"ShowListTodo"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreen"_s, u"ShowPersonNote"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreen"_s, u"ShowPersonFile"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreen"_s, u"ShowPersonFact"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreen"_s, u"ShowPersonTodo"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreenMain"_s, u"ShowHint"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreenMain"_s, u"ShowReliability"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreenMain"_s, u"ShowGender"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreenMain"_s, u"ShowBaptismAndBurialDate"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreenMain"_s, u"ChronologyVisible"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreenMain"_s, u"ShowImages"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreenMain"_s, u"ShowThumbnail"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreenMain"_s, u"ShowPersons"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesScreenMain"_s, u"ShowNote"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreenMain"_s, u"AutomaticTab"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesScreenMain"_s, u"ShowRelationshipWithoutDescription"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreenMain"_s, u"MarkUrl"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreenMain"_s, u"TabHeadingOneLine"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesScreenSource"_s, u"ShowSources"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesScreenCalendar"_s, u"BornAfter"_s, Soort::Getal, u"0"_s, u"1161"_s},
        {u"PreferencesScreenCalendar"_s, u"DiedAfter"_s, Soort::Getal, u"0"_s, u"1168"_s},
        {u"PreferencesPrivacy"_s, u"Active"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesPrivacy"_s, u"YearsAfterDeath"_s, Soort::Getal, u"0"_s, u"1175"_s},
        {u"PreferencesPrivacy"_s, u"YearsAfterRelation"_s, Soort::Getal, u"75"_s, u"1182"_s},
        {u"PreferencesPrivacy"_s, u"YearsAfterBirth"_s, Soort::Getal, u"100"_s, u"1189"_s},
        {u"PreferencesPrivacy"_s, u"PublishNothing"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesPrivacy"_s, u"PublishName"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesPrivacy"_s, u"PublishNameBirth"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesPrivacy"_s, u"PublishText"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesPrivacy"_s, u"TextToPublish"_s, Soort::Tekst, u"Niet publiceren"_s, u"TextToPublish é€ waarde"_s},
        {u"PreferencesGedcom"_s, u"ExportAs551"_s, Soort::Vlag, u"0"_s, {}, true},
        {u"PreferencesGedcom"_s, u"ExportVersion"_s, Soort::Getal, u"2"_s, u"1"_s},
        {u"PreferencesGedcom"_s, u"ExportNonStandardTags"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportSecretText"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportSecretTextWithoutMarks"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportSource"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportCode"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportWitness"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportChild"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportImage"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ImagePublic"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ImageOne"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesGedcom"_s, u"ImageCopy"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportNoteBirth"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportNoteDeath"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportNotePerson"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportNotePublish"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportNoteRelation"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"UseSpfx"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportFactAddress"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportFactOccupation"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportFactFunction"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportFactLordship"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportFactDecoration"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportFactEducation"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportFactPredicate"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportFactReligion"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportFactTitle"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportFactMention"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"ExportFactAdditional"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesGedcom"_s, u"CharacterSet"_s, Soort::Getal, u"3"_s, u"5"_s},
        {u"PreferencesBackup"_s, u"BackupFolder"_s, Soort::Tekst, o.standaardMap(u"Veiligheidskopieën"_s), o.map(u"kopieën"_s)},
        {u"PreferencesBackup"_s, u"Reindex"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesBackup"_s, u"Files"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesBackup"_s, u"BackupOnExit"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesBackup"_s, u"BackupMaximum"_s, Soort::Getal, u"7"_s, u"1210"_s},
        {u"PreferencesOnlineServices"_s, u"PrivacyFilter"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesOnlineServices"_s, u"UseOnlineServices"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesOnlineServices"_s, u"UseMyHeritage"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesOnlineServicesMyHeritage"_s, u"Type"_s, Soort::Getal, u"0"_s, u"2"_s},
        {u"PreferencesOnlineServicesMyHeritage"_s, u"MatchesConfirmed"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesOnlineServicesMyHeritage"_s, u"MatchesPending"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesOnlineServicesMyHeritage"_s, u"MatchesRejected"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesOnlineServicesMyHeritage"_s, u"MinimalConfidence"_s, Soort::Getal, u"10"_s, u"55"_s},
        {u"PreferencesOnlineServicesMyHeritage"_s, u"CallMyHeritageFromKestrum"_s, Soort::Vlag, u"1"_s, {}},
        {u"PreferencesOnlineServicesMyHeritage"_s, u"MyHeritageOffline"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesOnlineServicesMyHeritage"_s, u"MyHeritageError"_s, Soort::Getal, u"200"_s, u"1231"_s},
        {u"PreferencesUser"_s, u"Name"_s, Soort::Tekst, {}, u"Name é€ waarde"_s},
        {u"PreferencesUser"_s, u"Street"_s, Soort::Tekst, {}, u"Street é€ waarde"_s},
        {u"PreferencesUser"_s, u"Zip"_s, Soort::Tekst, {}, u"Zip é€ waarde"_s},
        {u"PreferencesUser"_s, u"Place"_s, Soort::Tekst, {}, u"Place é€ waarde"_s},
        {u"PreferencesUser"_s, u"County"_s, Soort::Tekst, {}, u"County é€ waarde"_s},
        {u"PreferencesUser"_s, u"Land"_s, Soort::Tekst, {}, u"Land é€ waarde"_s},
        {u"PreferencesUser"_s, u"Telephone"_s, Soort::Tekst, {}, u"Telephone é€ waarde"_s},
        {u"PreferencesUser"_s, u"Fax"_s, Soort::Tekst, {}, u"Fax é€ waarde"_s},
        {u"PreferencesUser"_s, u"Email"_s, Soort::Tekst, {}, u"Email é€ waarde"_s},
        {u"PreferencesUser"_s, u"WWW"_s, Soort::Tekst, {}, u"WWW é€ waarde"_s},
        {u"PreferencesTest"_s, u"SimulatieProduction"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesTest"_s, u"SimulateXP"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesTest"_s, u"MyHeritageMonitor"_s, Soort::Vlag, u"0"_s, {}},
        {u"PreferencesTest"_s, u"ShowRelationId"_s, Soort::Vlag, u"0"_s, {}},
        {u"Mystery"_s, u"ShowDebugger"_s, Soort::Vlag, u"0"_s, {}, true},
        {u"Mystery"_s, u"TreatParserErrorAsWarning"_s, Soort::Vlag, u"0"_s, {}, true},
        {u"Mystery"_s, u"ShowTestInfo"_s, Soort::Vlag, u"0"_s, {}, true},
        {u"Mystery"_s, u"ShowExludeDouble"_s, Soort::Vlag, u"0"_s, {}, true},
    };
}

// The process-wide values and the folders they hand out, restored after each test.
class VoorkeurenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The six folder settings live outside Voorkeuren and are changed by a read of the
        // process-wide values, so they need a copy of their own. The count must match the size of
        // m_mappen.
        for (int i = 0; i < 6; ++i)
            m_mappen[i] = Nskestrumfolder::Instelling(Nskestrumfolder::Mapinstelling(i));
        m_voorkeuren = Nsinstellingen::Voorkeuren;
        // A read takes the folders already in memory as defaults when the file lacks them, so
        // values left by an earlier test would show up in the next one.
        Nsinstellingen::Voorkeuren = {};
    }
    void TearDown() override
    {
        Nsinstellingen::Voorkeuren = m_voorkeuren;
        for (int i = 0; i < 6; ++i)
            Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling(i), m_mappen[i]);
    }

    // Reads the text into new preferences, so a field holds either the stored value or the default
    // and nothing from an earlier call. The tests that search the log count on the name tekst.ini.
    ClsVoorkeuren leesTekst(const QByteArray& inhoud, const ClsVoorkeurvlaggen& vlaggen = Alles)
    {
        schrijfBytes(m_o.pad(u"tekst.ini"_s), inhoud);
        ClsVoorkeuren v;
        Nsinstellingen::Read(m_o.pad(u"tekst.ini"_s), v, vlaggen);
        return v;
    }

    Omgeving m_o;

private:
    // The process-wide preferences and folders as they were before the test.
    ClsVoorkeuren m_voorkeuren;
    QString m_mappen[6];
    // Whatever translation a test puts in, the one before comes back.
    const Dienstvervanging<Vertaalfunctie> m_vertaling{&ClsDiensten::vertaling, geinstalleerdeVertaling()};
};

} // namespace

TEST_F(VoorkeurenTest, AFirstStartCreatesTheFileWithEveryDefault)
{
    const QString pad = m_o.pad(u"Kestrum.ini"_s);
    ClsVoorkeuren v;
    // The file does not exist yet, so this both fills v and writes the file. The check after it
    // works in two directions: each written key of the table must be there with its default, and a
    // key outside the table is an error.
    Nsinstellingen::LoadOrCreate(pad, v, Alles);
    verwachtStandaarden(pad, voorkeurtabel(m_o));

    // The values in memory are the ones written.
    EXPECT_EQ(v.PreferencesMain.FontSize, 12);
    EXPECT_EQ(v.PreferencesReport.ReliabilityText3, u"misschien");
    EXPECT_EQ(v.PreferencesOnlineServicesMyHeritage.MyHeritageError, 200);
    // The folder default is computed and not a fixed text, so the expected value comes from the
    // same rule as in the table.
    EXPECT_EQ(v.PreferencesReportPath.Report, Omgeving::standaardMap(u"Rapportuitvoer"_s));
}

TEST_F(VoorkeurenTest, EveryKeyRoundTrips)
{
    const Sleuteltabel tabel = voorkeurtabel(m_o);
    // In pass p a flag gets bit p of its position among the flags. NumberingSub is at position 5,
    // binary 101, so it is 1 in passes 0 and 2 and 0 in the other six. A flag that is read into
    // the field of another one therefore differs in at least one pass.
    for (int pass = 0; pass < 8; ++pass) {
        const QString bron = m_o.pad(u"bron%1.ini"_s.arg(pass));
        // The target is a new file and not the source, so a key that Write forgets is missing
        // there and cannot pass on a line left over from the source.
        const QString doel = m_o.pad(u"doel%1.ini"_s.arg(pass));
        // This also writes ExportAs551, which changes from pass to pass. It has no effect on the
        // outcome, because ExportVersion is in the file too and goes first.
        schrijfAndereWaarden(bron, tabel, pass);
        ClsVoorkeuren v;
        Nsinstellingen::Read(bron, v, Alles);
        Nsinstellingen::Write(doel, v, Alles);
        verwachtAndereWaarden(doel, tabel, pass);
    }
}

TEST_F(VoorkeurenTest, ReadOnlyKeysAreReadButNeverWritten)
{
    const QString pad = m_o.pad(u"p.ini"_s);
    // ExportVersion is left out on purpose: only then does ExportAs551=1 decide the version, which
    // is 1 here where the default is 2.
    schrijfBytes(pad, "[Mystery]\r\nShowDebugger=1\r\nTreatParserErrorAsWarning=1\r\nShowTestInfo=1\r\nShowExludeDouble=1\r\n"
                      "[PreferencesGedcom]\r\nExportAs551=1\r\n");
    ClsVoorkeuren v;
    Nsinstellingen::Read(pad, v, Alles);
    EXPECT_TRUE(v.Mystery.ShowDebugger);
    EXPECT_TRUE(v.Mystery.TreatParserErrorAsWarning);
    EXPECT_TRUE(v.Mystery.ShowTestInfo);
    EXPECT_TRUE(v.Mystery.ShowExludeDouble);
    EXPECT_EQ(v.PreferencesGedcom.ExportVersion, 1);

    // The lines stay as they were; the version is now stored on its own.
    v.Mystery.ShowDebugger = false;
    Nsinstellingen::Write(pad, v, Alles);
    const ClsIniBestand ini(pad);
    // The field is false by now, so if the key were written, the file would hold 0 here.
    EXPECT_EQ(ini.leesTekst(u"Mystery", u"ShowDebugger"), u"1");
    EXPECT_EQ(ini.leesTekst(u"PreferencesGedcom", u"ExportAs551"), u"1");
    // The version derived from ExportAs551 is written under its own key, and from then on a read
    // goes by that key.
    EXPECT_EQ(ini.leesTekst(u"PreferencesGedcom", u"ExportVersion"), u"1");
}

TEST_F(VoorkeurenTest, ExportAs551OnlyChoosesTheDefaultVersion)
{
    struct Geval {
        QByteArray regels;
        int32_t versie;
    };
    // Without ExportVersion the version is 1 for ExportAs551=1 and 2 for ExportAs551=0. A stored
    // ExportVersion goes before both, which is why the second case gives 2. A stored 0 is a valid
    // version and does not count as absent.
    const Geval gevallen[] = {
        {"ExportAs551=1\r\n", 1},
        {"ExportAs551=1\r\nExportVersion=2\r\n", 2},
        {"ExportAs551=0\r\n", 2},
        {"ExportVersion=0\r\n", 0},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.regels.toStdString());
        EXPECT_EQ(leesTekst("[PreferencesGedcom]\r\n" + geval.regels).PreferencesGedcom.ExportVersion, geval.versie);
    }
}

TEST_F(VoorkeurenTest, TestSectionAndHiddenKeysFollowTheirFlags)
{
    // Both flags off stands for a production build without the switch for the hidden keys.
    const ClsVoorkeurvlaggen productie{false, false};
    const QString nieuw = m_o.pad(u"nieuw.ini"_s);
    ClsVoorkeuren v;
    Nsinstellingen::LoadOrCreate(nieuw, v, productie);
    {
        const ClsIniBestand ini(nieuw);
        EXPECT_FALSE(ini.bestaatSectie(u"PreferencesTest"));
        // These three are kept out of a new file, while MinimalConfidence in the same section is
        // written, so the flag works per key and not on the section.
        for (const char16_t* sleutel : {u"CallMyHeritageFromKestrum", u"MyHeritageOffline", u"MyHeritageError"})
            EXPECT_FALSE(ini.bestaatSleutel(u"PreferencesOnlineServicesMyHeritage", sleutel));
        EXPECT_TRUE(ini.bestaatSleutel(u"PreferencesOnlineServicesMyHeritage", u"MinimalConfidence"));
    }
    // The keys are missing from the file, but their fields still get the defaults in memory.
    EXPECT_TRUE(v.PreferencesOnlineServicesMyHeritage.CallMyHeritageFromKestrum);
    EXPECT_EQ(v.PreferencesOnlineServicesMyHeritage.MyHeritageError, 200);

    // Without the switch the stored lines stay and are used; a production build neither
    // reads nor rewrites the test section.
    const QString pad = m_o.pad(u"p.ini"_s);
    schrijfBytes(pad, "[PreferencesOnlineServicesMyHeritage]\r\nMyHeritageError=500\r\n"
                      "[PreferencesTest]\r\nSimulatieProduction=1\r\n");
    Nsinstellingen::Read(pad, v, productie);
    EXPECT_EQ(v.PreferencesOnlineServicesMyHeritage.MyHeritageError, 500);
    // The file says 1, but the section is skipped without the flag, so the field keeps the default
    // false. The hidden MyHeritageError above is different: it is read even when it may not be
    // written.
    EXPECT_FALSE(v.PreferencesTest.SimulatieProduction);
    // Memory must differ from the file here, 404 against 500 and false against 1. Otherwise a Save
    // that wrongly wrote these keys would leave the same text and go unnoticed.
    v.PreferencesOnlineServicesMyHeritage.MyHeritageError = 404;
    v.PreferencesTest.SimulatieProduction = false;
    Nsinstellingen::Save(pad, v, productie);
    {
        const ClsIniBestand ini(pad);
        EXPECT_EQ(ini.leesTekst(u"PreferencesOnlineServicesMyHeritage", u"MyHeritageError"), u"500");
        EXPECT_EQ(ini.leesTekst(u"PreferencesTest", u"SimulatieProduction"), u"1");
    }
    // With them, both are written.
    Nsinstellingen::Save(pad, v, Alles);
    // The same values saved with both flags on now do replace the stored 500 and 1.
    const ClsIniBestand ini(pad);
    EXPECT_EQ(ini.leesTekst(u"PreferencesOnlineServicesMyHeritage", u"MyHeritageError"), u"404");
    EXPECT_EQ(ini.leesTekst(u"PreferencesTest", u"SimulatieProduction"), u"0");
}

TEST_F(VoorkeurenTest, ReadsEveryEncodingAndWritesUtf8)
{
    // The ř does not exist in Windows-1252, so that encoding needs a text of its own. It uses €
    // and ’ instead, which Windows-1252 has at places where Latin-1 has control characters, so a
    // reader that took the bytes for Latin-1 would fail on them.
    const QString tekst = u"[PreferencesUser]\r\nName=Jürgen Dvořák\r\nPlace=’s-Hertogenbosch\r\n[PreferencesMain]\r\nFontSize=14\r\n"_s;
    const QString tekst1252 = u"[PreferencesUser]\r\nName=Jürgen € ñ\r\nPlace=’s-Hertogenbosch\r\n[PreferencesMain]\r\nFontSize=14\r\n"_s;
    struct Geval {
        const char* naam;
        QByteArray bytes;
        QString verwacht;
    };
    // The UTF-16 text carries a byte-order mark, while UTF-8 is tried with and without one. The
    // Windows-1252 bytes have no mark either, but the ü is the byte 0xFC there, which cannot occur
    // in valid UTF-8.
    const Geval gevallen[] = {
        {"UTF-16LE", alsUtf16Le(tekst), u"Jürgen Dvořák"_s},
        {"UTF-8", tekst.toUtf8(), u"Jürgen Dvořák"_s},
        {"UTF-8 met BOM", "\xEF\xBB\xBF" + tekst.toUtf8(), u"Jürgen Dvořák"_s},
        {"Windows-1252", NsWindows1252::vanUtf16(tekst1252), u"Jürgen € ñ"_s},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        const QString pad = m_o.pad(u"codering.ini"_s);
        schrijfBytes(pad, geval.bytes);
        ClsVoorkeuren v;
        Nsinstellingen::Read(pad, v, Alles);
        EXPECT_EQ(v.PreferencesUser.Name, geval.verwacht);
        EXPECT_EQ(v.PreferencesUser.Place, u"’s-Hertogenbosch");
        EXPECT_EQ(v.PreferencesMain.FontSize, 14);

        // Written over the file that was just read, so the old encoding has to give way to UTF-8
        // for the complete file.
        Nsinstellingen::Write(pad, v, Alles);
        const QByteArray geschreven = leesBytes(pad);
        // The first byte must be the bracket, which rules out a byte-order mark, also for the
        // sources that had one. It shows too that the sections keep the order of the source, since
        // PreferencesUser stays in front.
        EXPECT_TRUE(geschreven.startsWith("[PreferencesUser]\r\n"));
        EXPECT_TRUE(geschreven.contains("Name=" + geval.verwacht.toUtf8() + "\r\n"));
    }
}

TEST_F(VoorkeurenTest, BadValuesGiveTheDefaultAndALogLine)
{
    // One line in one section, the field to look at, the value expected there and whether a log
    // line must appear.
    struct Geval {
        QByteArray sectie;
        QByteArray regel;
        // Returns each field as a number, so flags fit in the same table as 0 or 1.
        std::function<int32_t(const ClsVoorkeuren&)> waarde;
        int32_t verwacht;
        bool gelogd;
    };
    const auto fontSize = [](const ClsVoorkeuren& v) { return v.PreferencesMain.FontSize; };
    // A refused value gives the default of its key and not the nearest limit:
    // MinimalConfidence=101 becomes 10, not 100. An empty value gives the default as well, but
    // without a log line. Both 0x10 and $10 are hexadecimal for 16, and a flag of 2 counts as
    // true. A colour may use all 32 bits, so $FF000008 is kept as the negative number -16777208.
    // YearsAfterBirth has no lower limit at 0, so -5 stays.
    const Geval gevallen[] = {
        // Not numbers.
        {"PreferencesMain", "FontSize=abc", fontSize, 12, true},
        {"PreferencesMain", "FontSize=12pt", fontSize, 12, true},
        {"PreferencesMain", "FontSize=99999999999", fontSize, 12, true},
        {"PreferencesMain", "CheckForUpdates=ja", [](const ClsVoorkeuren& v) { return int32_t(v.PreferencesMain.CheckForUpdates); }, 1, true},
        // Outside what their users can take.
        {"PreferencesMain", "FontSize=0", fontSize, 12, true},
        {"PreferencesMain", "Tab=16", [](const ClsVoorkeuren& v) { return v.PreferencesMain.Tab; }, 0, true},
        {"PreferencesReport", "IECompatibilityMode=-1", [](const ClsVoorkeuren& v) { return v.PreferencesReport.IECompatibilityMode; }, 7, true},
        {"PreferencesReportGraphic", "AncestorsGenerations=0", [](const ClsVoorkeuren& v) { return v.PreferencesReportGraphic.AncestorsGenerations; }, 5, true},
        {"PreferencesReportText", "ImageHeight=-3", [](const ClsVoorkeuren& v) { return v.PreferencesReportText.ImageHeight; }, 10, true},
        {"PreferencesGedcom", "ExportVersion=3", [](const ClsVoorkeuren& v) { return v.PreferencesGedcom.ExportVersion; }, 2, true},
        {"PreferencesGedcom", "CharacterSet=7", [](const ClsVoorkeuren& v) { return v.PreferencesGedcom.CharacterSet; }, 3, true},
        {"PreferencesBackup", "BackupMaximum=0", [](const ClsVoorkeuren& v) { return v.PreferencesBackup.BackupMaximum; }, 7, true},
        {"PreferencesOnlineServicesMyHeritage", "Type=3", [](const ClsVoorkeuren& v) { return v.PreferencesOnlineServicesMyHeritage.Type; }, 0, true},
        {"PreferencesOnlineServicesMyHeritage", "MinimalConfidence=101", [](const ClsVoorkeuren& v) { return v.PreferencesOnlineServicesMyHeritage.MinimalConfidence; }, 10, true},
        // What the format allows is taken without a line.
        {"PreferencesMain", "FontSize=0x10", fontSize, 16, false},
        {"PreferencesMain", "FontSize=$10", fontSize, 16, false},
        {"PreferencesMain", "FontSize=", fontSize, 12, false},
        {"PreferencesMain", "CheckForUpdates=2", [](const ClsVoorkeuren& v) { return int32_t(v.PreferencesMain.CheckForUpdates); }, 1, false},
        {"PreferencesScreen", "ColorStandard=$FF000008", [](const ClsVoorkeuren& v) { return v.PreferencesScreen.ColorStandard; }, int32_t(0xFF000008u), false},
        {"PreferencesPrivacy", "YearsAfterBirth=-5", [](const ClsVoorkeuren& v) { return v.PreferencesPrivacy.YearsAfterBirth; }, -5, false},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.regel.toStdString());
        // A new log for each case, so that a line from the case before cannot count for this one.
        TijdelijkLog log;
        const ClsVoorkeuren v = leesTekst("[" + geval.sectie + "]\r\n" + geval.regel + "\r\n");
        EXPECT_EQ(geval.waarde(v), geval.verwacht);
        // The key is the part before the equals sign: FontSize=12pt gives FontSize.
        const QString sleutel = QString::fromLatin1(geval.regel.left(geval.regel.indexOf('=')));
        // Compared with gelogd rather than only expected to be true, so the valid values also fail
        // when they do cause a log line.
        EXPECT_EQ(heeftRegel(log.regels(), {u"CORRUPT"_s, u"tekst.ini"_s, sleutel}), geval.gelogd) << log.regels().join(u'\n').toStdString();
    }
}

TEST_F(VoorkeurenTest, WritingKeepsWhatThisProgramDoesNotKnow)
{
    const QString pad = m_o.pad(u"p.ini"_s);
    // Holds what the preferences do not know at four levels: a comment line, a foreign section, a
    // foreign key within a known section, and the section with the remembered answers.
    schrijfBytes(pad, "; mijn eigen aantekening\r\n"
                      "[Eigen]\r\nKleur=blauw\r\n\r\n"
                      "[PreferencesMain]\r\nNieuwerSleutel=ja\r\nFontSize=9\r\n"
                      "[DefaultAnswer]\r\n12=6\r\n");
    ClsVoorkeuren v;
    Nsinstellingen::Read(pad, v, Alles);
    // A change from 9 to 11 proves that the file was really rewritten, so the foreign lines came
    // through a write and were not just left untouched.
    v.PreferencesMain.FontSize = 11;
    Nsinstellingen::Write(pad, v, Alles);
    const QByteArray bytes = leesBytes(pad);
    // Compares raw bytes, because the comment line and the place of the section at the top cannot
    // be seen through the keys of the ini file.
    EXPECT_TRUE(bytes.startsWith("; mijn eigen aantekening\r\n[Eigen]\r\nKleur=blauw\r\n"));
    const ClsIniBestand ini(pad);
    EXPECT_EQ(ini.leesTekst(u"PreferencesMain", u"NieuwerSleutel"), u"ja");
    EXPECT_EQ(ini.leesTekst(u"PreferencesMain", u"FontSize"), u"11");
    EXPECT_EQ(ini.leesTekst(u"DefaultAnswer", u"12"), u"6");
}

TEST_F(VoorkeurenTest, FolderAndTemplatePreferencesFallBackWhenTheyAreGone)
{
    const QString uitvoer = m_o.map(u"uitvoer"_s);
    const QString kopieen = m_o.map(u"kopieën"_s);
    const QString sjabloon = m_o.bestand(u"eigen.ksj"_s);
    const QString pad = m_o.pad(u"p.ini"_s);
    // Report and TextAncestor name things that exist and must be kept. ReportAndPlugin and
    // TextTreeRoot name things that were not created, and BackupFolder is a path from a Windows
    // machine, so these three must get their defaults.
    schrijfBytes(pad, ("[PreferencesReportPath]\r\nReport=" + uitvoer + "\r\nReportAndPlugin=" + m_o.pad(u"weg"_s)
                       + "\r\nTextAncestor=" + sjabloon + "\r\nTextTreeRoot=" + m_o.pad(u"weg.ksj"_s)
                       + "\r\n[PreferencesBackup]\r\nBackupFolder=C:\\Users\\jan\\Documents\\Kestrum\\Veiligheidskopieën\\\r\n")
                          .toUtf8());
    // The form without a ClsVoorkeuren fills the process-wide values. The checks of
    // Nskestrumfolder below depend on that.
    Nsinstellingen::Read(pad);
    // A reference and not a copy, so the check after the second Read sees the new values.
    const auto& paden = Nsinstellingen::PreferencesReportPath;
    EXPECT_EQ(paden.Report, uitvoer);
    // Without a slash at the end, which fits the rule in standaardMap as long as the folder does
    // not exist below the base folder.
    EXPECT_EQ(paden.ReportAndPlugin, Nskestrumfolder::BaseFolder() + u"Invoegtoepassingen"_s);
    EXPECT_EQ(paden.TextAncestor, sjabloon);
    EXPECT_EQ(paden.TextTreeRoot, Nskestrumfolder::ReportFolder() + u"Persoonskaart.ksj"_s);
    EXPECT_EQ(Nsinstellingen::PreferencesBackup.BackupFolder, Nskestrumfolder::BaseFolder() + u"Veiligheidskopieën"_s);
    // The folder services hand out what was read.
    EXPECT_EQ(Nskestrumfolder::ReportOutputFolder(), uitvoer + u'/');

    // A second read (a change of profile) keeps the folders when the new file lacks them.
    Nsinstellingen::PreferencesBackup.BackupFolder = kopieen;
    const QString ander = m_o.pad(u"ander.ini"_s);
    schrijfBytes(ander, "[PreferencesMain]\r\nFontSize=9\r\n");
    Nsinstellingen::Read(ander);
    // The folder is the same, but now ends in a slash: the file gave no text of its own, so the
    // value is the folder in the form that ReportOutputFolder hands out.
    EXPECT_EQ(paden.Report, uitvoer + u'/');
    EXPECT_EQ(Nsinstellingen::PreferencesBackup.BackupFolder, kopieen + u'/');
    EXPECT_EQ(Nskestrumfolder::BackupFolder(), kopieen + u'/');
}

TEST_F(VoorkeurenTest, DefaultsPassThroughTheTranslationWhenRead)
{
    // Knows two texts and gives an empty string for the others, which means that there is no
    // translation. The fixture puts the earlier translation back.
    vervangDienst(&ClsDiensten::vertaling, [](const QString& tekst) {
        return tekst == u"misschien" ? u"maybe"_s : tekst == u"Niet publiceren" ? u"Do not publish"_s : QString();
    });
    // The translation must be in place before this read, because the defaults are translated at
    // that moment and then stay in the fields.
    const ClsVoorkeuren v = leesTekst("[PreferencesReport]\r\nReliabilityText3=mogelijk\r\n");
    EXPECT_EQ(v.PreferencesReport.ReliabilityText2, u"maybe");
    // A stored text goes before the translated default, which would have been maybe here as well.
    EXPECT_EQ(v.PreferencesReport.ReliabilityText3, u"mogelijk");
    // The translation has no answer for this text, so the Dutch default stays and the field does
    // not become empty.
    EXPECT_EQ(v.PreferencesReport.ReliabilityText1, u"waarschijnlijk");
    EXPECT_EQ(v.PreferencesPrivacy.TextToPublish, u"Do not publish");
}

TEST_F(VoorkeurenTest, AWriteIsOneSafeSave)
{
    const QString pad = m_o.pad(u"p.ini"_s);
    schrijfBytes(pad, "[PreferencesMain]\r\nFontSize=9\r\n");
    ClsVoorkeuren v;
    // Read before the counting services are put in place, so the counts below belong to the write
    // alone.
    Nsinstellingen::Read(pad, v, Alles);

    FoutBestandsdiensten fouten;
    // Declared after fouten, so it is destroyed first and the services are put back while fouten
    // still exists.
    TijdelijkeBestandsdiensten actief(fouten);
    Nsinstellingen::Write(pad, v, Alles);
    // One flush and one rename for all keys together: the values are collected and saved once, not
    // key by key. The rename puts the finished file over the old one in a single step.
    EXPECT_EQ(fouten.aantalAanroepen(FoutBestandsdiensten::Stap::Flush), 1);
    EXPECT_EQ(fouten.aantalAanroepen(FoutBestandsdiensten::Stap::HernoemOver), 1);

    // A refused write raises and leaves the file as it was.
    const QByteArray voor = leesBytes(pad);
    // Gives the refused write something new to store. With unchanged values the comparison of the
    // bytes below would prove nothing.
    v.PreferencesMain.FontSize = 15;
    fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, 1);
    // The failure reaches the caller as an exception, so code that calls Write has to expect one.
    EXPECT_THROW(Nsinstellingen::Write(pad, v, Alles), std::runtime_error);
    EXPECT_EQ(leesBytes(pad), voor);
}

TEST_F(VoorkeurenTest, EmptyPathsAreLeftAlone)
{
    ClsVoorkeuren v;
    // An empty path means that there is no file to use, and it is passed over without an
    // exception, both when saving and when loading.
    EXPECT_NO_THROW(Nsinstellingen::Save(QString(), v, Alles));
    EXPECT_NO_THROW(Nsinstellingen::LoadOrCreate(QString(), v, Alles));
    // Still 0, the value of a new ClsVoorkeuren. A read would have put the default 12 here, so
    // LoadOrCreate did not even fill in the defaults.
    EXPECT_EQ(v.PreferencesMain.FontSize, 0);
}

TEST_F(VoorkeurenTest, RemembersAnswersPerQuestion)
{
    TijdelijkLog log;
    const QString pad = m_o.pad(u"p.ini"_s);
    schrijfBytes(pad, "[PreferencesMain]\r\nFontSize=9\r\n[DefaultAnswer]\r\n40=5\r\n");
    // A question without a stored answer gives -1, which callers can take as the sign to ask it.
    // The section does exist here, so the missing key alone is enough.
    EXPECT_EQ(Nsinstellingen::OnthoudenAntwoord(pad, 12), -1);
    Nsinstellingen::OnthoudAntwoord(pad, 12, 6);
    Nsinstellingen::OnthoudAntwoord(pad, 13, 7);
    // Answers are stored under the number of the question, so the answer to 13 does not replace
    // the one to 12.
    EXPECT_EQ(Nsinstellingen::OnthoudenAntwoord(pad, 12), 6);
    EXPECT_EQ(Nsinstellingen::OnthoudenAntwoord(pad, 13), 7);
    // Not an answer: the question is asked.
    EXPECT_EQ(Nsinstellingen::OnthoudenAntwoord(pad, 40), -1);
    // The stored 5 is refused where 6 and 7 are accepted, and the log line repeats section, key
    // and value so that the bad line can be found.
    EXPECT_TRUE(heeftRegel(log.regels(), {u"CORRUPT"_s, u"[DefaultAnswer] 40=5"_s}));

    // The preferences reader and writer leave the answers alone; erasing them leaves the rest.
    ClsVoorkeuren v;
    Nsinstellingen::Read(pad, v, Alles);
    // Writes the complete set of preferences over a file that also holds answers. Those are not
    // part of ClsVoorkeuren and so must come through by staying in the file.
    Nsinstellingen::Write(pad, v, Alles);
    EXPECT_EQ(Nsinstellingen::OnthoudenAntwoord(pad, 12), 6);
    Nsinstellingen::WisOnthoudenAntwoorden(pad);
    const ClsIniBestand ini(pad);
    // The section itself goes, not just its keys, and with it the refused answer to question 40.
    EXPECT_FALSE(ini.bestaatSectie(u"DefaultAnswer"));
    EXPECT_EQ(ini.leesTekst(u"PreferencesMain", u"FontSize"), u"9");
}
