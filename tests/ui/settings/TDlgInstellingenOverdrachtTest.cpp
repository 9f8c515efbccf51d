/*
 * Checks both directions in which values travel between Kestrum.ini, the preferences in memory and
 * the settings dialog. Tables tie control names to a section and key, and waarde and bijzonder
 * derive the test values from a pass number, so what goes in at one end can be computed again at
 * the other. The remaining tests cover corrections made on saving, refusal of invalid pages,
 * values without a visible control and the complete run through Uitvoeren. A dialog is filled
 * before it is edited, and ControlsToSettings comes before SavePreferences.
 */
#include "ui/settings/TDlgInstellingen.h"
#include "database/ClsTestdiensten.h"

#include "InstellingenTesthulp.h"
#include "dates/ClsDatum.h"
#include "platform/ClsIniBestand.h"
#include "platform/widgets/NsKleuren.h"
#include "util/Nskestrumfolder.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <vector>

using namespace Qt::StringLiterals;
using Dialoogtest::bedien;

namespace {

// Decides both the form of the test value and the way the control is approached: Vink through
// QAbstractButton and its checked state, Getal and Tekst through the text of a QLineEdit.
enum class Soort { Vink, Getal, Tekst };

// One control with the place of its value in the file. The control is found by its object name, so
// renaming it in the dialog makes the lookup fail while the program still compiles.
struct Rij {
    const char* control;
    const char* sectie;
    const char* sleutel;
    Soort soort;
};

// Every check box, number field and text field of the sixteen pages with the key it shows.
const std::vector<Rij>& Rijen()
{
    // The position of a row determines its values in waarde. Inserting a row shifts the values of
    // the rows after it, which is harmless because both sides of a comparison use the same index.
    // Eight passes tell at most 256 rows apart, and the table stays below that.
    static const std::vector<Rij> rijen{
        {"ChkUpdate", "PreferencesMain", "CheckForUpdates", Soort::Vink},
        {"ChkHint", "PreferencesScreenMain", "ShowHint", Soort::Vink},
        {"ChkUrl", "PreferencesScreenMain", "MarkUrl", Soort::Vink},
        {"ChkKCode", "PreferencesReport", "PublishCode", Soort::Vink},
        {"ChkKIndex", "PreferencesReport", "PublishIndex", Soort::Vink},
        {"ChkRapportZekerheid", "PreferencesReport", "PublishReliability", Soort::Vink},
        {"EdtZeker0", "PreferencesReport", "ReliabilityText0", Soort::Tekst},
        {"EdtZeker1", "PreferencesReport", "ReliabilityText1", Soort::Tekst},
        {"EdtZeker2", "PreferencesReport", "ReliabilityText2", Soort::Tekst},
        {"EdtZeker3", "PreferencesReport", "ReliabilityText3", Soort::Tekst},
        {"ChkKLijnMan", "PreferencesReport", "LineMale", Soort::Vink},
        {"ChkKLijnVrouw", "PreferencesReport", "LineFemale", Soort::Vink},
        {"ChkKAantal", "PreferencesReport", "GenerationLimit", Soort::Vink},
        {"KGeslachten", "PreferencesReport", "GenerationAmount", Soort::Getal},
        {"ChkGendex", "PreferencesReport", "Gendex", Soort::Vink},
        {"EdtGrafischBreed", "PreferencesReportGraphic", "ImageWidth", Soort::Getal},
        {"ChkGeslachtsaanduiding", "PreferencesReportGraphic", "PublishGender", Soort::Vink},
        {"ChkGeregistreerdeVoorouders", "PreferencesReportGraphic", "PublishRegisteredAncestors", Soort::Vink},
        {"EdtGrafischVoorgeslacht", "PreferencesReportGraphic", "AncestorsGenerations", Soort::Getal},
        {"_PREFDATA", "PreferencesReportGraphic", "PublishDescendantDateAndPlace", Soort::Vink},
        {"_PREFDESCCOLL", "PreferencesReportGraphic", "DescendantCollapse", Soort::Vink},
        {"EdtGrafischNageslacht", "PreferencesReportGraphic", "DescendantGenerations", Soort::Getal},
        {"ChkKwartierherhaling", "PreferencesReportGraphic", "PublishPedigreeRepeat", Soort::Vink},
        {"ChkKwartiernummer", "PreferencesReportGraphic", "PublishPedigreeNumber", Soort::Vink},
        {"ChkKFoto", "PreferencesReportText", "PublishImage", Soort::Vink},
        {"ChkFotoSingle", "PreferencesReportText", "PublishSingleImage", Soort::Vink},
        {"ChkPREFPHOTPART", "PreferencesReportText", "PublishImagePartner", Soort::Vink},
        {"ChkKKinderen", "PreferencesReportText", "PublishChildren", Soort::Vink},
        {"ChkKBron", "PreferencesReportText", "PublishSource", Soort::Vink},
        {"ChkKGetuigen", "PreferencesReportText", "PublishWitness", Soort::Vink},
        {"ChkLeeftijdsoverzicht", "PreferencesReportText", "PublishAgeSummary", Soort::Vink},
        {"chkSecret", "PreferencesReportText", "PublishSecretText", Soort::Vink},
        {"ChkKNotPersoon", "PreferencesReportText", "PublishNotePerson", Soort::Vink},
        {"ChkKNotGeboorte", "PreferencesReportText", "PublishNoteBirth", Soort::Vink},
        {"ChkKNotHuwelijk", "PreferencesReportText", "PublishNoteMarriage", Soort::Vink},
        {"ChkKNotOverlijden", "PreferencesReportText", "PublishNoteDeath", Soort::Vink},
        {"ChkNotDiversen", "PreferencesReportText", "PublishNotePublish", Soort::Vink},
        {"ChkKAdres", "PreferencesReportText", "PublishAddress", Soort::Vink},
        {"ChkKBeroep", "PreferencesReportText", "PublishOccupation", Soort::Vink},
        {"ChkFunctie", "PreferencesReportText", "PublishFunction", Soort::Vink},
        {"ChkHeerlijkheid", "PreferencesReportText", "PublishLordship", Soort::Vink},
        {"ChkOnderscheiding", "PreferencesReportText", "PublishDecoration", Soort::Vink},
        {"ChkOpleiding", "PreferencesReportText", "PublishEducation", Soort::Vink},
        {"ChkPredikaat", "PreferencesReportText", "PublishPredicate", Soort::Vink},
        {"ChkReligie", "PreferencesReportText", "PublishReligion", Soort::Vink},
        {"ChkTitel", "PreferencesReportText", "PublishTitle", Soort::Vink},
        {"ChkVermelding", "PreferencesReportText", "PublishMention", Soort::Vink},
        {"ChkKOverig", "PreferencesReportText", "PublishAdditional", Soort::Vink},
        {"chkOvl", "PreferencesReportText", "CheckDeath", Soort::Vink},
        {"edtOvlLeeftijd", "PreferencesReportText", "CheckDeathAge", Soort::Getal},
        {"edtOvlTekst", "PreferencesReportText", "CheckDeathText", Soort::Tekst},
        {"ChkDateDayName", "PreferencesReportText", "NameOfDay", Soort::Vink},
        {"ChkDateMonthName", "PreferencesReportText", "NameOfMonth", Soort::Vink},
        {"EdtFotoBreedte", "PreferencesReportText", "ImageWidth", Soort::Getal},
        {"EdtFotoHoogte", "PreferencesReportText", "ImageHeight", Soort::Getal},
        {"ChkTekstKwartierherhaling", "PreferencesReportText", "PedigreeRepeat", Soort::Vink},
        {"chkLijst", "PreferencesScreen", "ColorIncludeLists", Soort::Vink},
        {"ChkAanduidingNotitieTab", "PreferencesScreen", "ShowTabNote", Soort::Vink},
        {"ChkAanduidingBestandTab", "PreferencesScreen", "ShowTabFile", Soort::Vink},
        {"ChkAanduidingFeitenTab", "PreferencesScreen", "ShowTabFact", Soort::Vink},
        {"ChkAanduidingTodoTab", "PreferencesScreen", "ShowTabTodo", Soort::Vink},
        {"ChkAanduidingNotitieLijst", "PreferencesScreen", "ShowListNote", Soort::Vink},
        {"ChkAanduidingBestandLijst", "PreferencesScreen", "ShowListFile", Soort::Vink},
        {"ChkAanduidingFeitenLijst", "PreferencesScreen", "ShowListFact", Soort::Vink},
        {"ChkAanduidingTodoLijst", "PreferencesScreen", "ShowListTodo", Soort::Vink},
        {"ChkAanduidingNotitiePersoon", "PreferencesScreen", "ShowPersonNote", Soort::Vink},
        {"ChkAanduidingBestandPersoon", "PreferencesScreen", "ShowPersonFile", Soort::Vink},
        {"ChkAanduidingFeitenPersoon", "PreferencesScreen", "ShowPersonFact", Soort::Vink},
        {"ChkAanduidingTodoPersoon", "PreferencesScreen", "ShowPersonTodo", Soort::Vink},
        {"ChkDtbVast", "PreferencesScreenMain", "ShowBaptismAndBurialDate", Soort::Vink},
        {"ChkZekerheid", "PreferencesScreenMain", "ShowReliability", Soort::Vink},
        {"ChkGeslacht", "PreferencesScreenMain", "ShowGender", Soort::Vink},
        {"ChkVisLeeftijd", "PreferencesScreenMain", "ChronologyVisible", Soort::Vink},
        {"ChkAutoTab", "PreferencesScreenMain", "AutomaticTab", Soort::Vink},
        {"ChkVerwantGraad", "PreferencesScreenMain", "ShowRelationshipWithoutDescription", Soort::Vink},
        {"ChkVisMateriaal", "PreferencesScreenMain", "ShowImages", Soort::Vink},
        {"ChkVisNotitie", "PreferencesScreenMain", "ShowNote", Soort::Vink},
        {"ChkVisPersonenlijst", "PreferencesScreenMain", "ShowPersons", Soort::Vink},
        {"ChkVisThumbnail", "PreferencesScreenMain", "ShowThumbnail", Soort::Vink},
        {"ChkTabKopteksten", "PreferencesScreenMain", "TabHeadingOneLine", Soort::Vink},
        {"chkPrivacy", "PreferencesPrivacy", "Active", Soort::Vink},
        {"edtPrivacyOverlijden", "PreferencesPrivacy", "YearsAfterDeath", Soort::Getal},
        {"edtPrivacyRelatie", "PreferencesPrivacy", "YearsAfterRelation", Soort::Getal},
        {"edtPrivacyGeboorte", "PreferencesPrivacy", "YearsAfterBirth", Soort::Getal},
        {"edtAanduiding", "PreferencesPrivacy", "TextToPublish", Soort::Tekst},
        {"ChkGedcomUitbreidingen", "PreferencesGedcom", "ExportNonStandardTags", Soort::Vink},
        {"ChkGedcomBeveiligdeTekst", "PreferencesGedcom", "ExportSecretText", Soort::Vink},
        {"ChkGedcomBeveiligdeTekstZonderMarkering", "PreferencesGedcom", "ExportSecretTextWithoutMarks", Soort::Vink},
        {"ChkGedcomBron", "PreferencesGedcom", "ExportSource", Soort::Vink},
        {"ChkGedcomCode", "PreferencesGedcom", "ExportCode", Soort::Vink},
        {"ChkGedcomGetuigen", "PreferencesGedcom", "ExportWitness", Soort::Vink},
        {"ChkGedcomKinderen", "PreferencesGedcom", "ExportChild", Soort::Vink},
        {"ChkGedcomMateriaal", "PreferencesGedcom", "ExportImage", Soort::Vink},
        {"_PREFGEDCPHOTPRIV", "PreferencesGedcom", "ImagePublic", Soort::Vink},
        {"_PREFGEDCONEPHOT", "PreferencesGedcom", "ImageOne", Soort::Vink},
        {"_PREFGEDCPHOTCOPY", "PreferencesGedcom", "ImageCopy", Soort::Vink},
        {"ChkGedcomNotitieGeboorte", "PreferencesGedcom", "ExportNoteBirth", Soort::Vink},
        {"ChkGedcomNotitieOverlijden", "PreferencesGedcom", "ExportNoteDeath", Soort::Vink},
        {"ChkGedcomNotitiePersoon", "PreferencesGedcom", "ExportNotePerson", Soort::Vink},
        {"ChkGedcomNotitieDiversen", "PreferencesGedcom", "ExportNotePublish", Soort::Vink},
        {"ChkGedcomNotitieRelatie", "PreferencesGedcom", "ExportNoteRelation", Soort::Vink},
        {"ChkGedcomTussenvoegselApart", "PreferencesGedcom", "UseSpfx", Soort::Vink},
        {"ChkGedcomFeitAdres", "PreferencesGedcom", "ExportFactAddress", Soort::Vink},
        {"ChkGedcomFeitBeroep", "PreferencesGedcom", "ExportFactOccupation", Soort::Vink},
        {"ChkGedcomFeitFunctie", "PreferencesGedcom", "ExportFactFunction", Soort::Vink},
        {"ChkGedcomFeitHeerlijkheid", "PreferencesGedcom", "ExportFactLordship", Soort::Vink},
        {"ChkGedcomFeitOnderscheiding", "PreferencesGedcom", "ExportFactDecoration", Soort::Vink},
        {"ChkGedcomFeitOpleiding", "PreferencesGedcom", "ExportFactEducation", Soort::Vink},
        {"ChkGedcomFeitPredikaat", "PreferencesGedcom", "ExportFactPredicate", Soort::Vink},
        {"ChkGedcomFeitReligie", "PreferencesGedcom", "ExportFactReligion", Soort::Vink},
        {"ChkGedcomFeitTitel", "PreferencesGedcom", "ExportFactTitle", Soort::Vink},
        {"ChkGedcomFeitVermelding", "PreferencesGedcom", "ExportFactMention", Soort::Vink},
        {"ChkGedcomFeitOverig", "PreferencesGedcom", "ExportFactAdditional", Soort::Vink},
        {"ChkBestandscontrole", "PreferencesBackup", "Reindex", Soort::Vink},
        {"ChkInclusiefMateriaal", "PreferencesBackup", "Files", Soort::Vink},
        {"ChkCopyAfsluiten", "PreferencesBackup", "BackupOnExit", Soort::Vink},
        {"EdtCopyMax", "PreferencesBackup", "BackupMaximum", Soort::Getal},
        {"edtNaam", "PreferencesUser", "Name", Soort::Tekst},
        {"edtStraat", "PreferencesUser", "Street", Soort::Tekst},
        {"edtPostcode", "PreferencesUser", "Zip", Soort::Tekst},
        {"edtPlaats", "PreferencesUser", "Place", Soort::Tekst},
        {"edtProvincie", "PreferencesUser", "County", Soort::Tekst},
        {"edtLand", "PreferencesUser", "Land", Soort::Tekst},
        {"edtTelefoon", "PreferencesUser", "Telephone", Soort::Tekst},
        {"edtFax", "PreferencesUser", "Fax", Soort::Tekst},
        {"edtEmail", "PreferencesUser", "Email", Soort::Tekst},
        {"edtWeb", "PreferencesUser", "WWW", Soort::Tekst},
        {"chkPrivacyOnline", "PreferencesOnlineServices", "PrivacyFilter", Soort::Vink},
        {"ChkTabOnlineInformatie", "PreferencesOnlineServices", "UseOnlineServices", Soort::Vink},
        {"ChkVelta", "PreferencesOnlineServices", "UseMyHeritage", Soort::Vink},
        {"ChkMatchConfirmed", "PreferencesOnlineServicesMyHeritage", "MatchesConfirmed", Soort::Vink},
        {"ChkMatchPending", "PreferencesOnlineServicesMyHeritage", "MatchesPending", Soort::Vink},
        {"ChkMatchRejected", "PreferencesOnlineServicesMyHeritage", "MatchesRejected", Soort::Vink},
        {"ChkVisBronnenlijst", "PreferencesScreenSource", "ShowSources", Soort::Vink},
        {"ChkSimuleerProductieversie", "PreferencesTest", "SimulatieProduction", Soort::Vink},
        {"ChkSimuleerXP", "PreferencesTest", "SimulateXP", Soort::Vink},
        {"ChkMyHeritageMonitor", "PreferencesTest", "MyHeritageMonitor", Soort::Vink},
        {"ChkToonRelatieId", "PreferencesTest", "ShowRelationId", Soort::Vink},
    };
    return rijen;
}

// The controls that are not a check box or a plain field, each with its key.
struct Bijzonder {
    // Must be a name that occurs in the font box of the dialog, as it is selected there by its
    // index.
    QString lettertype;
    int32_t lettergrootte;      // PreferencesMain FontSize
    int32_t rapportgrootte;     // PreferencesReport FontSize
    // This one and the three fields below it hold the index of the chosen entry in a combo box,
    // and that index is what the file stores.
    int32_t ieModus;
    int32_t gedcomVersie;
    int32_t karakterset;
    int32_t matchtype;
    int32_t betrouwbaarheid;
    // Both dates are stored as the number that ClsDatum packs a date into, not as text; the
    // controls show them formatted.
    int32_t geborenNa;
    int32_t overledenNa;
    // In the order of the working colours of the dialog, the same order as Kleursleutels.
    std::array<int32_t, TDlgInstellingen::AantalWerkkleuren> kleuren;
};

// Booleans take bit pass of their position, so that over eight passes any two of them
// differ at least once and a box bound to the wrong key shows; numbers and texts differ
// per row and pass.
QString waarde(size_t rij, int pass)
{
    // The same row and pass give the same text at each call, so a test can write with it and
    // compare with it later without keeping a list.
    const Rij& r = Rijen()[rij];
    // Row 5 is binary 101: the box is on in passes 0 and 2 and off in the others. Row 4, binary
    // 100, differs from it in pass 0.
    if (r.soort == Soort::Vink)
        return (rij >> pass) & 1 ? u"1"_s : u"0"_s;
    // Row 53 in pass 2 gives 20 + 3 + 2 = 25. With eight passes the result lies between 20 and 76,
    // above the lower limits that saving applies to some fields, so no value is corrected on the
    // way.
    if (r.soort == Soort::Getal)
        return QString::number(20 + int(rij % 50) + pass);
    // Row 6 in pass 3 gives "tekst 6.3". A text left from an earlier pass or belonging to another
    // row is therefore recognisable in a failure message.
    return u"tekst %1.%2"_s.arg(rij).arg(pass);
}

// Derives all values from the pass, like waarde, but within the range of each control. The font
// list must not be empty; SetUp of the fixture sees to that.
Bijzonder bijzonder(int pass, const QStringList& lettertypen)
{
    Bijzonder b;
    // Starts again at the first font when there are fewer fonts than passes: with three fonts pass
    // 4 takes index 1.
    b.lettertype = lettertypen.at(pass % lettertypen.size());
    b.lettergrootte = 8 + pass;
    // Runs from 14 to 28 and thus differs in each pass from the letter size above, which runs from
    // 8 to 15. Mixing up the two FontSize keys, one in PreferencesMain and one in
    // PreferencesReport, would show.
    b.rapportgrootte = 14 + 2 * pass;
    b.ieModus = pass % 9;
    b.gedcomVersie = pass % 2;   // 7.0 forces the character set, see its own test
    // Shifted by two against the pass, so the character set gets another index than the
    // compatibility mode: pass 0 gives 2, pass 5 gives 0 and pass 7 gives 2 again.
    b.karakterset = (pass + 2) % 7;
    b.matchtype = pass % 3;
    // Gives 3, 8, 13 and so on up to 38.
    b.betrouwbaarheid = 5 * pass + 3;
    // The arguments are day, month and year, so pass 2 gives 3 March 1902. The date below becomes
    // 20 March 1950 in that pass; different years keep the two calendar fields apart.
    b.geborenNa = static_cast<int32_t>(ClsDatum::Maak(1 + pass, 3, 1900 + pass).waarde());
    b.overledenNa = static_cast<int32_t>(ClsDatum::Maak(20, 1 + pass, 1950).waarde());
    // Red and blue tell the colours apart and green tells the passes apart: colour 3 in pass 2 is
    // Rgb(30, 2, 252). A swapped pair of keys, a colour left from the previous pass or an exchange
    // of red and blue would each give a different number.
    for (int i = 0; i < TDlgInstellingen::AantalWerkkleuren; ++i)
        b.kleuren[static_cast<size_t>(i)] = NsKleuren::Rgb(10 * i, pass, 255 - i);
    return b;
}

// The colour keys in the order of the working colours.
const std::array<std::pair<const char*, const char*>, TDlgInstellingen::AantalWerkkleuren> Kleursleutels{{
    {"PreferencesScreen", "ColorStandard"},       {"PreferencesScreen", "ColorAncestors"},
    {"PreferencesScreen", "ColorTreeRoot"},       {"PreferencesScreen", "ColorDescendants"},
    {"PreferencesReportGraphic", "ColorMale"},    {"PreferencesReportGraphic", "ColorFemale"},
    {"PreferencesReportGraphic", "ColorUnknown"}, {"PreferencesScreen", "ColorSelection"},
    {"PreferencesScreen", "ColorFrame"},          {"PreferencesScreen", "ColorSecondary"},
    {"PreferencesScreen", "ColorPrimary"},
}};

// The radio buttons: each group's options with their keys (one boolean per option).
const std::vector<std::vector<std::pair<const char*, const char*>>> Keuzegroepen{
    {{"ChkGNumOp", "NumberingConsecutive"}, {"ChkGNumSub", "NumberingSub"}, {"ChkGNumRom", "NumberingRomain"}},
    {{"RadHedenVerleden", "PresentToPast"}, {"RadVerledenHeden", "PastToPresent"}},
    {{"RadGeneratie", "DescendentsGeneration"}, {"RadTak", "DescendentsBranch"}},
    {{"chkPrivacyNiets", "PublishNothing"},
     {"chkPrivacyAanduiding", "PublishText"},
     {"chkPrivacyNaam", "PublishName"},
     {"chkPrivacyNaamEnGeboortedatum", "PublishNameBirth"}},
};
// Runs parallel to Keuzegroepen by index: the keys of group g are in section g. A new group needs
// its section at the same position here.
const std::array<const char*, 4> Keuzesecties{"PreferencesReport", "PreferencesReport", "PreferencesReportText",
                                               "PreferencesPrivacy"};

// Adds one dialog per test to the environment, plus lookup of controls by name and paths that
// differ per pass. The dialog is not filled by SetUp, so each test decides which preferences it
// starts from.
class InstellingenOverdracht : public Instellingentest::Omgeving {
protected:
    void SetUp() override
    {
        // Has to come first: the base SetUp switches BetaBuild off, which would undo the
        // assignment below.
        Omgeving::SetUp();
        // A test build, so that the page "Test" and its section take part.
        Nskestrum::BetaBuild = true;
        // Made after the switch to a test build, so the dialog is constructed with that setting in
        // force.
        m_dlg = maakDialoog();
        // Taken from the box itself and not from the system, so each name used by a test can be
        // selected in it.
        for (int i = 0; i < m_dlg->CmbFont->count(); ++i)
            m_lettertypen.append(m_dlg->CmbFont->itemText(i));
        // Two fonts are the minimum: the passes must be able to change the font, and a font that
        // is not found falls back on the second entry.
        ASSERT_GE(m_lettertypen.size(), 2);
    }
    void TearDown() override
    {
        // The dialog goes before the base class puts the preferences and folders back, so it does
        // not outlive the environment it was made for.
        m_dlg.reset();
        Omgeving::TearDown();
    }

    template <class Widget>
    Widget* control(const char* naam) const
    {
        // Both the object name and the class must match. A control of another class than the table
        // expects is therefore reported as missing, with its name.
        auto* w = m_dlg->findChild<Widget*>(QString::fromLatin1(naam));
        EXPECT_NE(w, nullptr) << naam;
        return w;
    }

    // The template files and folders a pass refers to; the reader keeps only names of
    // files and folders that exist.
    QString sjabloon(int i, int pass) const { return pad(u"sjabloon%1-%2.ksj"_s.arg(i).arg(pass)); }
    // Without a closing slash. Where the dialog shows a folder with a slash, the test adds it
    // itself.
    QString map(int i, int pass) const { return pad(u"map%1-%2"_s.arg(i).arg(pass)); }

    // Kept for a whole test, so passes and cases reuse one dialog and leftovers of an earlier
    // filling would come to light.
    std::unique_ptr<TDlgInstellingen> m_dlg;
    QStringList m_lettertypen;
};

// Name of the edit field and its key. The section is not part of the table, since all five keys
// are in PreferencesReportPath.
const std::array<std::pair<const char*, const char*>, 5> Sjabloonvelden{{
    {"edtSjabloonVG", "TextAncestor"},
    {"edtSjabloonPersoon", "TextTreeRoot"},
    {"edtSjabloonNG", "TextDecendant"},
    {"edtSjabloonGrafischVG", "GraphicAncestor"},
    {"edtSjabloonGrafischNG", "GraphicDecendant"},
}};
// Here the section is included, because the backup folder is stored in PreferencesBackup and the
// other two are in PreferencesReportPath.
const std::array<std::tuple<const char*, const char*, const char*>, 3> Mapvelden{{
    {"EdtMapOverzichten", "PreferencesReportPath", "Report"},
    {"EdtMapSjablonen", "PreferencesReportPath", "ReportAndPlugin"},
    {"EdtMapVeiligheidskopie", "PreferencesBackup", "BackupFolder"},
}};

// The direction from file to dialog: write the file, read it into the preferences, fill the
// controls and compare these with the values written.
TEST_F(InstellingenOverdracht, WaardenUitHetBestandStaanInDeControls)
{
    // Eight passes give each row of the table its own pattern of ticks; see waarde.
    for (int pass = 0; pass < 8; ++pass) {
        SCOPED_TRACE(pass);
        const Bijzonder b = bijzonder(pass, m_lettertypen);
        {
            // Lives in a block of its own, so the file has been saved and the object is gone
            // before the preferences are read from the same path.
            ClsIniBestand ini(voorkeurenpad());
            for (size_t i = 0; i < Rijen().size(); ++i)
                ini.schrijfTekst(QString::fromLatin1(Rijen()[i].sectie), QString::fromLatin1(Rijen()[i].sleutel),
                                 waarde(i, pass));
            for (size_t i = 0; i < Sjabloonvelden.size(); ++i) {
                QFile bestand(sjabloon(int(i), pass));
                // Opening for writing is enough to create an empty template file. Without it the
                // reader would not keep the name.
                ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
                ini.schrijfTekst(u"PreferencesReportPath", QString::fromLatin1(Sjabloonvelden[i].second),
                                 sjabloon(int(i), pass));
            }
            for (size_t i = 0; i < Mapvelden.size(); ++i) {
                ASSERT_TRUE(QDir().mkpath(map(int(i), pass)));
                ini.schrijfTekst(QString::fromLatin1(std::get<1>(Mapvelden[i])),
                                 QString::fromLatin1(std::get<2>(Mapvelden[i])), map(int(i), pass));
            }
            // Alternates between the first two options of each group. Later options, in the groups
            // that have them, are written as off here; the test in the other direction selects
            // those too.
            const int keuze = pass % 2;
            for (size_t g = 0; g < Keuzegroepen.size(); ++g) {
                // Writes all options of a group and not just the chosen one, so exactly one key is
                // on and nothing of the previous pass remains.
                for (size_t k = 0; k < Keuzegroepen[g].size(); ++k)
                    ini.schrijfBool(QString::fromLatin1(Keuzesecties[g]),
                                    QString::fromLatin1(Keuzegroepen[g][k].second), int(k) == keuze);
            }
            ini.schrijfTekst(u"PreferencesReport", u"Font", b.lettertype);
            ini.schrijfGetal(u"PreferencesMain", u"FontSize", b.lettergrootte);
            ini.schrijfGetal(u"PreferencesReport", u"FontSize", b.rapportgrootte);
            ini.schrijfGetal(u"PreferencesReport", u"IECompatibilityMode", b.ieModus);
            ini.schrijfGetal(u"PreferencesGedcom", u"ExportVersion", b.gedcomVersie);
            ini.schrijfGetal(u"PreferencesGedcom", u"CharacterSet", b.karakterset);
            ini.schrijfGetal(u"PreferencesOnlineServicesMyHeritage", u"Type", b.matchtype);
            ini.schrijfGetal(u"PreferencesOnlineServicesMyHeritage", u"MinimalConfidence", b.betrouwbaarheid);
            ini.schrijfGetal(u"PreferencesScreenCalendar", u"BornAfter", b.geborenNa);
            ini.schrijfGetal(u"PreferencesScreenCalendar", u"DiedAfter", b.overledenNa);
            for (size_t i = 0; i < Kleursleutels.size(); ++i)
                ini.schrijfGetal(QString::fromLatin1(Kleursleutels[i].first),
                                 QString::fromLatin1(Kleursleutels[i].second), b.kleuren[i]);
            // The values are written out here, before Read opens the file.
            ini.bewaar();
        }
        // Replaces the preferences in memory. The dialog does not follow by itself, hence the
        // filling after it.
        Nsinstellingen::Read(voorkeurenpad(), Nsinstellingen::Voorkeuren, ClsVoorkeurvlaggen{true, false});
        // The same dialog is filled again each pass, as the one kept by the menu is.
        m_dlg->SettingsToControls();

        for (size_t i = 0; i < Rijen().size(); ++i) {
            const Rij& r = Rijen()[i];
            SCOPED_TRACE(r.control);
            // The common base class of the buttons, so a row can refer to any checkable button
            // whatever its exact class.
            if (r.soort == Soort::Vink)
                EXPECT_EQ(control<QAbstractButton>(r.control)->isChecked(), waarde(i, pass) == u"1"_s);
            else
                EXPECT_EQ(control<QLineEdit>(r.control)->text(), waarde(i, pass));
        }
        for (size_t i = 0; i < Sjabloonvelden.size(); ++i)
            EXPECT_EQ(control<QLineEdit>(Sjabloonvelden[i].first)->text(), sjabloon(int(i), pass));
        // Written without a closing slash, shown with one: on the way from file to field the
        // folder gets its slash.
        for (size_t i = 0; i < Mapvelden.size(); ++i)
            EXPECT_EQ(control<QLineEdit>(std::get<0>(Mapvelden[i]))->text(), map(int(i), pass) + u'/');
        for (const auto& groep : Keuzegroepen) {
            // Checks the options that must be off as well as the one that must be on.
            for (size_t k = 0; k < groep.size(); ++k)
                EXPECT_EQ(control<QRadioButton>(groep[k].first)->isChecked(), int(k) == pass % 2) << groep[k].first;
        }
        EXPECT_EQ(m_dlg->CmbFont->currentText(), b.lettertype);
        EXPECT_EQ(m_dlg->UpDownLettergrootte->value(), b.lettergrootte);
        // Compared as text, since the box is editable and the size does not have to be one of its
        // entries.
        EXPECT_EQ(m_dlg->CmbFontSize->currentText(), QString::number(b.rapportgrootte));
        EXPECT_EQ(m_dlg->CmbIECompatibilityMode->currentIndex(), b.ieModus);
        EXPECT_EQ(m_dlg->CmbGedcomVersie->currentIndex(), b.gedcomVersie);
        EXPECT_EQ(m_dlg->CmbKarakterset->currentIndex(), b.karakterset);
        EXPECT_EQ(m_dlg->CmbMatchtype->currentIndex(), b.matchtype);
        EXPECT_EQ(m_dlg->TBMinimalmatchconfidence->value(), b.betrouwbaarheid);
        // The expected text is made from the packed number with the same formatting, so the test
        // does not depend on a literal notation of the date.
        EXPECT_EQ(m_dlg->GeboorteNa->text(), ClsDatum(uint32_t(b.geborenNa), true).AlsTekst(Numeriek, false, true));
        EXPECT_EQ(m_dlg->OverlijdenNa->text(), ClsDatum(uint32_t(b.overledenNa), true).AlsTekst(Numeriek, false, true));
        // If formatting gave an empty text, both sides of the comparisons above would be empty and
        // equal; this rules that out.
        EXPECT_FALSE(m_dlg->GeboorteNa->text().isEmpty());
        for (size_t i = 0; i < Kleursleutels.size(); ++i) {
            EXPECT_EQ(m_dlg->Werkkleuren[i], b.kleuren[i]) << Kleursleutels[i].second;
        }
        // Checks that the filling also recolours the buttons, with the ancestors button as the
        // example, and does not stop at the array of colours.
        EXPECT_EQ(m_dlg->ButVoorouders->palette().color(QPalette::ButtonText),
                  NsKleuren::NaarQColor(b.kleuren[TDlgInstellingen::KleurVoorouders]));
    }
}

// The opposite direction: set the controls, close with OK, copy to the preferences, save, and read
// the file again with a separate ClsIniBestand.
TEST_F(InstellingenOverdracht, WaardenInDeControlsKomenInHetBestand)
{
    for (int pass = 0; pass < 8; ++pass) {
        SCOPED_TRACE(pass);
        const Bijzonder b = bijzonder(pass, m_lettertypen);
        // Starts each pass from a dialog that agrees with the preferences, which after the first
        // pass are the values saved by the previous one.
        m_dlg->SettingsToControls();
        for (size_t i = 0; i < Rijen().size(); ++i) {
            const Rij& r = Rijen()[i];
            if (r.soort == Soort::Vink)
                control<QAbstractButton>(r.control)->setChecked(waarde(i, pass) == u"1"_s);
            else
                control<QLineEdit>(r.control)->setText(waarde(i, pass));
        }
        // These template files are not created. Their existence matters when preferences are read,
        // and here the names only go from the fields to the file.
        for (size_t i = 0; i < Sjabloonvelden.size(); ++i)
            control<QLineEdit>(Sjabloonvelden[i].first)->setText(sjabloon(int(i), pass));
        // The folders do not exist yet either; pressing OK has to make them, which is checked
        // further on.
        for (size_t i = 0; i < Mapvelden.size(); ++i)
            control<QLineEdit>(std::get<0>(Mapvelden[i]))->setText(map(int(i), pass));
        // Ticking one option is enough, as the others in the group are expected to go off by
        // themselves. The group of four options goes through 0, 1, 2, 3 twice in eight passes, so
        // each option gets its turn.
        for (const auto& groep : Keuzegroepen)
            control<QRadioButton>(groep[size_t(pass) % groep.size()].first)->setChecked(true);
        m_dlg->CmbFont->setCurrentIndex(m_lettertypen.indexOf(b.lettertype));
        m_dlg->UpDownLettergrootte->setValue(b.lettergrootte);
        // Typed into the edit line and not selected, because the size need not be in the list.
        m_dlg->CmbFontSize->setEditText(QString::number(b.rapportgrootte));
        m_dlg->CmbIECompatibilityMode->setCurrentIndex(b.ieModus);
        // As the user chooses it: the character sets follow the version.
        m_dlg->CmbGedcomVersie->setCurrentIndex(b.gedcomVersie);
        // Qt emits activated for a choice by the user and not for setCurrentIndex, so the signal
        // is sent by hand. It has to precede the choice of the character set, which would
        // otherwise be made in the list of the previous version.
        emit m_dlg->CmbGedcomVersie->activated(b.gedcomVersie);
        m_dlg->CmbKarakterset->setCurrentIndex(b.karakterset);
        m_dlg->TBMinimalmatchconfidence->setValue(b.betrouwbaarheid);
        // Entered in the notation the field itself shows, so the dialog has to convert the text
        // back to the packed number.
        m_dlg->GeboorteNa->setText(ClsDatum(uint32_t(b.geborenNa), true).AlsTekst(Numeriek, false, true));
        m_dlg->OverlijdenNa->setText(ClsDatum(uint32_t(b.overledenNa), true).AlsTekst(Numeriek, false, true));
        // Set directly as an array, which leaves the colour dialog out of this test.
        m_dlg->Werkkleuren = b.kleuren;
        m_dlg->ChkBestandOCR->setChecked(pass % 2 == 1);

        // Through the dialog's own OK; the match types are set when it is shown.
        EXPECT_EQ(bedien(*m_dlg, [&] {
                      // Set inside bedien, when the dialog is already visible. A choice made
                      // before showing would be lost when the types are filled in.
                      m_dlg->CmbMatchtype->setCurrentIndex(b.matchtype);
                      m_dlg->ButOK->click();
                  }),
                  QDialog::Accepted);
        // OK checks the pages and closes the dialog, but copying the values is up to the caller.
        // Without this step the file would get the old preferences.
        ASSERT_TRUE(m_dlg->ControlsToSettings());
        Nsprogrammasettings::SavePreferences(programmamap());

        // Opened after saving, so the comparisons see what is in the file and not what is in
        // memory.
        const ClsIniBestand ini(voorkeurenpad());
        // Compared as text for all three kinds: a ticked box has to be stored as "1" and one that
        // is off as "0", the same form in which the other test writes them.
        for (size_t i = 0; i < Rijen().size(); ++i) {
            const Rij& r = Rijen()[i];
            EXPECT_EQ(ini.leesTekst(QString::fromLatin1(r.sectie), QString::fromLatin1(r.sleutel)), waarde(i, pass))
                << r.control;
        }
        for (size_t i = 0; i < Sjabloonvelden.size(); ++i)
            EXPECT_EQ(ini.leesTekst(u"PreferencesReportPath", QString::fromLatin1(Sjabloonvelden[i].second)),
                      sjabloon(int(i), pass));
        // The file holds the folder as it was typed, without a slash added.
        for (size_t i = 0; i < Mapvelden.size(); ++i) {
            EXPECT_EQ(ini.leesTekst(QString::fromLatin1(std::get<1>(Mapvelden[i])),
                                    QString::fromLatin1(std::get<2>(Mapvelden[i]))),
                      map(int(i), pass));
            EXPECT_TRUE(QDir(map(int(i), pass)).exists()) << "folders are made on OK";
        }
        for (size_t g = 0; g < Keuzegroepen.size(); ++g) {
            // The default is false, so a missing key would only fail for the chosen option; that
            // one is present in each group and pass.
            for (size_t k = 0; k < Keuzegroepen[g].size(); ++k)
                EXPECT_EQ(ini.leesBool(QString::fromLatin1(Keuzesecties[g]),
                                       QString::fromLatin1(Keuzegroepen[g][k].second), false),
                          k == size_t(pass) % Keuzegroepen[g].size())
                    << Keuzegroepen[g][k].first;
        }
        EXPECT_EQ(ini.leesTekst(u"PreferencesReport", u"Font"), b.lettertype);
        // 0 is usable as the default for the sizes, because the passes use 8 and higher. A missing
        // key therefore cannot pass for a stored value.
        EXPECT_EQ(ini.leesGetal(u"PreferencesMain", u"FontSize", 0), b.lettergrootte);
        EXPECT_EQ(ini.leesGetal(u"PreferencesReport", u"FontSize", 0), b.rapportgrootte);
        // From here on the default is -1, since 0 is a value that the passes really store: in pass
        // 0 the mode is 0, and a missing key read as 0 would go unnoticed.
        EXPECT_EQ(ini.leesGetal(u"PreferencesReport", u"IECompatibilityMode", -1), b.ieModus);
        EXPECT_EQ(ini.leesGetal(u"PreferencesGedcom", u"ExportVersion", -1), b.gedcomVersie);
        EXPECT_EQ(ini.leesGetal(u"PreferencesGedcom", u"CharacterSet", -1), b.karakterset);
        EXPECT_EQ(ini.leesGetal(u"PreferencesOnlineServicesMyHeritage", u"Type", -1), b.matchtype);
        EXPECT_EQ(ini.leesGetal(u"PreferencesOnlineServicesMyHeritage", u"MinimalConfidence", -1), b.betrouwbaarheid);
        EXPECT_EQ(ini.leesGetal(u"PreferencesScreenCalendar", u"BornAfter", -1), b.geborenNa);
        EXPECT_EQ(ini.leesGetal(u"PreferencesScreenCalendar", u"DiedAfter", -1), b.overledenNa);
        for (size_t i = 0; i < Kleursleutels.size(); ++i)
            EXPECT_EQ(ini.leesGetal(QString::fromLatin1(Kleursleutels[i].first),
                                    QString::fromLatin1(Kleursleutels[i].second), -1),
                      b.kleuren[i])
                << Kleursleutels[i].second;
        // The clean-up switch is for this run only.
        EXPECT_EQ(BestandOpschonenBijCorrupt, pass % 2 == 1);
        // The switch has been given a value in each pass, but no key for it may end up in the
        // file.
        EXPECT_FALSE(ini.bestaatSleutel(u"PreferencesTest", u"BestandOCR"));
    }
}

// What the conversions make of values that the fields allow but the preferences do not.
TEST_F(InstellingenOverdracht, OmzettingenBijOpslaan)
{
    // One field that is edited and one check on the stored result. The name appears in the failure
    // message through SCOPED_TRACE.
    struct Geval {
        const char* naam;
        std::function<void(TDlgInstellingen&)> invoer;
        std::function<void(const ClsVoorkeuren&)> verwacht;
    };
    // Most cases concern the lower limits: an empty or too small number is replaced by the minimum
    // of its own field, 1 for generations in a report, 2 for the graphic ones and 10 for photo
    // sizes. Others show that a valid value such as 99 or 36 passes unchanged, and that a
    // character the code table lacks is stored as a question mark.
    const std::vector<Geval> gevallen{
        {"generaties 0 wordt 1", [](TDlgInstellingen& d) { d.KGeslachten->setText(u"0"_s); },
         [](const ClsVoorkeuren& v) { EXPECT_EQ(v.PreferencesReport.GenerationAmount, 1); }},
        {"generaties leeg wordt 1", [](TDlgInstellingen& d) { d.KGeslachten->clear(); },
         [](const ClsVoorkeuren& v) { EXPECT_EQ(v.PreferencesReport.GenerationAmount, 1); }},
        {"generaties 99 blijft", [](TDlgInstellingen& d) { d.KGeslachten->setText(u"99"_s); },
         [](const ClsVoorkeuren& v) { EXPECT_EQ(v.PreferencesReport.GenerationAmount, 99); }},
        {"overlijdensleeftijd leeg wordt 0", [](TDlgInstellingen& d) { d.edtOvlLeeftijd->clear(); },
         [](const ClsVoorkeuren& v) { EXPECT_EQ(v.PreferencesReportText.CheckDeathAge, 0); }},
        {"grafisch voorgeslacht 1 wordt 2", [](TDlgInstellingen& d) { d.EdtGrafischVoorgeslacht->setText(u"1"_s); },
         [](const ClsVoorkeuren& v) { EXPECT_EQ(v.PreferencesReportGraphic.AncestorsGenerations, 2); }},
        {"grafisch nageslacht 0 wordt 2", [](TDlgInstellingen& d) { d.EdtGrafischNageslacht->setText(u"0"_s); },
         [](const ClsVoorkeuren& v) { EXPECT_EQ(v.PreferencesReportGraphic.DescendantGenerations, 2); }},
        {"fotobreedte 0 wordt 10", [](TDlgInstellingen& d) { d.EdtFotoBreedte->setText(u"0"_s); },
         [](const ClsVoorkeuren& v) { EXPECT_EQ(v.PreferencesReportText.ImageWidth, 10); }},
        {"fotohoogte 0 wordt 10", [](TDlgInstellingen& d) { d.EdtFotoHoogte->setText(u"0"_s); },
         [](const ClsVoorkeuren& v) { EXPECT_EQ(v.PreferencesReportText.ImageHeight, 10); }},
        {"maximum kopieen 0 wordt 1", [](TDlgInstellingen& d) { d.EdtCopyMax->setText(u"0"_s); },
         [](const ClsVoorkeuren& v) { EXPECT_EQ(v.PreferencesBackup.BackupMaximum, 1); }},
        {"rapportgrootte leeg houdt de vorige",
         [](TDlgInstellingen& d) { d.CmbFontSize->setEditText(QString()); },
         [](const ClsVoorkeuren& v) { EXPECT_EQ(v.PreferencesReport.FontSize, 10); }},
        {"rapportgrootte geen getal wordt 10", [](TDlgInstellingen& d) { d.CmbFontSize->setEditText(u"groot"_s); },
         [](const ClsVoorkeuren& v) { EXPECT_EQ(v.PreferencesReport.FontSize, 10); }},
        {"rapportgrootte 36", [](TDlgInstellingen& d) { d.CmbFontSize->setEditText(u"36"_s); },
         [](const ClsVoorkeuren& v) { EXPECT_EQ(v.PreferencesReport.FontSize, 36); }},
        {"zekerheidstekst in de codetabel", [](TDlgInstellingen& d) { d.EdtZeker0->setText(u"zéker ☺"_s); },
         [](const ClsVoorkeuren& v) { EXPECT_EQ(v.PreferencesReport.ReliabilityText0, u"zéker ?"_s); }},
        {"versie 7.0 neemt UTF-8",
         [](TDlgInstellingen& d) {
             d.CmbKarakterset->setCurrentIndex(1);   // ANSEL, still listed: the version set by code
             // Without the activated signal the list of character sets is not renewed, so the
             // dialog reaches saving with a combination the user could not choose.
             d.CmbGedcomVersie->setCurrentIndex(2);
         },
         [](const ClsVoorkeuren& v) {
             EXPECT_EQ(v.PreferencesGedcom.ExportVersion, 2);
             // Index 1 was selected, yet 3 is stored: saving itself imposes the character set that
             // goes with the version and does not rely on the list.
             EXPECT_EQ(v.PreferencesGedcom.CharacterSet, 3);
         }},
        {"leeg sjabloon krijgt het standaardsjabloon", [](TDlgInstellingen& d) { d.edtSjabloonGrafischNG->clear(); },
         [](const ClsVoorkeuren& v) {
             // An emptied template field is not stored as empty; it gets the full path of the
             // standard template in the folder for graphic reports.
             EXPECT_EQ(v.PreferencesReportPath.GraphicDecendant,
                       Nskestrumfolder::GraphicReportFolder() + u"Parenteel (Grafisch).ksj"_s);
         }},
        {"lege kalenderdatum", [](TDlgInstellingen& d) { d.GeboorteNa->clear(); },
         [](const ClsVoorkeuren& v) { EXPECT_EQ(v.PreferencesScreenCalendar.BornAfter, 0); }},
    };
    // A full copy from before the first case, needed because each case stores its result in the
    // same global preferences.
    const ClsVoorkeuren standaard = Nsinstellingen::Voorkeuren;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Restoring the preferences and then filling the dialog again removes both traces of the
        // previous case. Without the filling, its input would still be in the controls and be
        // saved once more.
        Nsinstellingen::Voorkeuren = standaard;
        m_dlg->SettingsToControls();
        g.invoer(*m_dlg);
        ASSERT_TRUE(m_dlg->ControlsToSettings());
        g.verwacht(Nsinstellingen::Voorkeuren);
    }
    // The field shows what was stored.
    EXPECT_EQ(m_dlg->edtSjabloonGrafischNG->text(), Nsinstellingen::PreferencesReportPath.GraphicDecendant);

    // Filling after 7.0 offers UTF-8 alone, and the witnesses box speaks of participants.
    Nsinstellingen::Voorkeuren = standaard;
    // Set in the preferences and not in the dialog, because the filling has to adapt the list and
    // the label by itself here.
    Nsinstellingen::PreferencesGedcom.ExportVersion = 2;
    m_dlg->SettingsToControls();
    EXPECT_EQ(m_dlg->CmbKarakterset->count(), 1);
    EXPECT_EQ(m_dlg->CmbKarakterset->currentText(), u"UTF-8"_s);
    EXPECT_EQ(m_dlg->ChkGedcomGetuigen->text(), u"Betrokkenen"_s);
    // Back to an earlier version with the same dialog: the label must change back too, and not
    // just the first time.
    Nsinstellingen::PreferencesGedcom.ExportVersion = 1;
    m_dlg->SettingsToControls();
    EXPECT_EQ(m_dlg->ChkGedcomGetuigen->text(), u"Getuigen"_s);

    // A report font size of 0 is 12 from the filling on, also when nothing is accepted.
    Nsinstellingen::PreferencesReport.FontSize = 0;
    m_dlg->SettingsToControls();
    // The filling changes the preference itself, not just the text in the box; no copy-back has
    // taken place at this point.
    EXPECT_EQ(Nsinstellingen::PreferencesReport.FontSize, 12);
    EXPECT_EQ(m_dlg->CmbFontSize->currentText(), u"12"_s);

    // A font that is not installed selects the second font.
    Nsinstellingen::PreferencesReport.Font = u"Geen Lettertype Zo"_s;
    m_dlg->SettingsToControls();
    // Index 1 exists, because SetUp requires at least two fonts.
    EXPECT_EQ(m_dlg->CmbFont->currentIndex(), 1);
}

// A page that is not valid keeps the dialog open on that page with a message, and nothing
// changes: neither the values in force nor the file.
TEST_F(InstellingenOverdracht, OngeldigePaginaHoudtHetVensterOpenEnVerandertNiets)
{
    // An ordinary file at a place where one of the cases needs a folder. As "bestand" is a file,
    // the path "bestand/kopie" cannot be made, whatever rights the test runs with.
    QFile blokkade(pad(u"bestand"_s));
    ASSERT_TRUE(blokkade.open(QIODevice::WriteOnly));
    blokkade.close();
    // An invalid input with the message it must give and the page on which the dialog must end up.
    struct Geval {
        const char* naam;
        std::function<void(TDlgInstellingen&)> invoer;
        QString melding;
        int pagina;
    };
    // The number 99999999999 consists of digits only but exceeds the 32-bit maximum of 2147483647,
    // so it is refused as not being a whole number. An empty backup maximum is refused here too,
    // while the conversion test leaves that field at 0 to get 1.
    const std::vector<Geval> gevallen{
        {"leeg getal", [](TDlgInstellingen& d) { d.EdtCopyMax->clear(); }, u"Dit veld mag niet leeg zijn."_s,
         TDlgInstellingen::PaginaVeiligheidskopie},
        {"te groot getal", [](TDlgInstellingen& d) { d.edtPrivacyGeboorte->setText(u"99999999999"_s); },
         u"Dit veld moet een geheel getal bevatten."_s, TDlgInstellingen::PaginaPrivacy},
        {"onleesbare datum", [](TDlgInstellingen& d) { d.OverlijdenNa->setText(u"morgen of zo"_s); },
         u"Geen geldige datum."_s, TDlgInstellingen::PaginaKalender},
        {"map die niet kan bestaan",
         [this](TDlgInstellingen& d) { d.EdtMapVeiligheidskopie->setText(pad(u"bestand/kopie"_s)); },
         u"Kan de volgende map niet maken: "_s + pad(u"bestand/kopie"_s), TDlgInstellingen::PaginaVeiligheidskopie},
    };
    // The reference for the comparisons at the end of each case; it is not changed by the loop.
    const ClsVoorkeuren voor = Nsinstellingen::Voorkeuren;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Made anew for each case, so its list of messages starts empty and a count of one refers
        // to this case.
        ScriptGebruikersdiensten script;
        m_dlg->SettingsToControls();
        // This box and the folder below it are valid changes on top of the invalid one. They show
        // that a refusal holds back the good values as well and does not store half of the dialog.
        m_dlg->ChkUpdate->setChecked(!voor.PreferencesMain.CheckForUpdates);
        m_dlg->EdtMapOverzichten->setText(pad(u"nieuwe uitvoer"_s));
        g.invoer(*m_dlg);
        bool nogOpen = false;
        int pagina = -1;
        // The state is recorded while the dialog is still open, since after bedien it has been
        // closed and no longer tells whether OK left it open.
        const int uitslag = bedien(*m_dlg, [&] {
            m_dlg->ButOK->click();
            nogOpen = m_dlg->isVisible();
            pagina = m_dlg->PageMain->currentIndex();
            // Needed to end the modal loop: OK was refused, so without Cancel bedien would keep
            // waiting.
            m_dlg->ButCancel->click();
        });
        EXPECT_TRUE(nogOpen);
        EXPECT_EQ(uitslag, QDialog::Rejected);
        EXPECT_EQ(pagina, g.pagina);
        // Counted before ControlsToSettings is called directly, so it covers just the message
        // caused by the click on OK.
        ASSERT_EQ(script.meldingen().size(), 1);
        EXPECT_EQ(script.meldingen()[0].soort, Meldingsoort::Fout);
        EXPECT_EQ(script.meldingen()[0].tekst, g.melding);
        // Also the caller's copy-back refuses.
        EXPECT_FALSE(m_dlg->ControlsToSettings());
        EXPECT_EQ(Nsinstellingen::PreferencesMain.CheckForUpdates, voor.PreferencesMain.CheckForUpdates);
        EXPECT_EQ(Nsinstellingen::PreferencesReportPath.Report, voor.PreferencesReportPath.Report);
        EXPECT_EQ(Nsinstellingen::PreferencesBackup.BackupMaximum, voor.PreferencesBackup.BackupMaximum);
        // The folder in use is asked for separately from the preference: it must still be the old
        // one, with the slash that this function adds.
        EXPECT_EQ(Nskestrumfolder::ReportOutputFolder(), voor.PreferencesReportPath.Report + u'/');
        // Nothing in SetUp saves the preferences, so the existence of the file would mean that
        // something was stored after all.
        EXPECT_FALSE(QFile::exists(voorkeurenpad()));
        // The page the error showed is remembered, as any page chosen is.
        Nsinstellingen::PreferencesMain.Tab = voor.PreferencesMain.Tab;
    }
}

// Some preferences have a control that is hidden from the user, or none that is shown. Filling and
// copying back must not reset them.
TEST_F(InstellingenOverdracht, VerborgenWaardenGaanOngewijzigdDoor)
{
    // A reference, so the comparisons at the end look at the values after copying back and not at
    // an old copy.
    auto& m = Nsinstellingen::PreferencesOnlineServicesMyHeritage;
    m.MyHeritageOffline = true;
    m.CallMyHeritageFromKestrum = false;
    m.MyHeritageError = 503;
    m_dlg->SettingsToControls();
    // The dialog itself is not shown in this test, so isVisible would be false for any control.
    // isVisibleTo tells whether it would appear once the dialog does.
    EXPECT_FALSE(m_dlg->ChkOffline->isVisibleTo(m_dlg.get()));
    EXPECT_FALSE(m_dlg->MHErrorcode->isVisibleTo(m_dlg.get()));
    ASSERT_TRUE(m_dlg->ControlsToSettings());
    EXPECT_TRUE(m.MyHeritageOffline);
    EXPECT_FALSE(m.CallMyHeritageFromKestrum);
    EXPECT_EQ(m.MyHeritageError, 503);
}

// The caller's protocol: fill, show, and after OK copy back, save and apply with the
// values from before; after Cancel nothing but the page chosen.
TEST_F(InstellingenOverdracht, UitvoerenSlaatOpEnPastToe)
{
    // Records one call of the settings applier, with the arguments in the order in which they
    // arrive.
    struct Toepassing {
        int32_t fontSize;
        bool ie;
        bool markUrl;
        bool opbouwen;
    };
    std::vector<Toepassing> toepassingen;
    // Replaces the service that applies the settings by a recorder. It refers to the vector above,
    // which is declared earlier and so exists longer than the service.
    const ClsTestdiensten diensten({.instellingentoepasser = [&](int32_t f, bool ie, bool url, bool opbouwen) {
        toepassingen.push_back({f, ie, url, opbouwen});
    }});
    // Registered beforehand, because Uitvoeren does not return until the dialog is closed.
    Dialoogtest::zodraGetoond(*m_dlg, [&] {
        EXPECT_EQ(m_dlg->PageMain->currentIndex(), TDlgInstellingen::PaginaRapporten);
        m_dlg->UpDownLettergrootte->setValue(14);
        m_dlg->CmbIECompatibilityMode->setCurrentIndex(2);
        m_dlg->ButOK->click();
    });
    EXPECT_TRUE(m_dlg->Uitvoeren(TDlgInstellingen::PaginaRapporten, true, true));
    ASSERT_EQ(toepassingen.size(), 1u);
    // The applier gets the font size from before the change, 10 from SetUp, while the file below
    // already has 14. That lets it work out what has changed.
    EXPECT_EQ(toepassingen[0].fontSize, 10);
    EXPECT_TRUE(toepassingen[0].ie);
    EXPECT_FALSE(toepassingen[0].markUrl);
    EXPECT_TRUE(toepassingen[0].opbouwen);
    EXPECT_EQ(ClsIniBestand(voorkeurenpad()).leesGetal(u"PreferencesMain", u"FontSize", 0), 14);
    // The custom colours of the colour dialog are kept at every close.
    EXPECT_TRUE(ClsIniBestand(layoutpad()).bestaatSleutel(u"CustomColors", u"ColorA"));

    // Removed so that the last check can tell whether Cancel saved anything; the first run had
    // left a file here.
    QFile::remove(voorkeurenpad());
    Dialoogtest::zodraGetoond(*m_dlg, [&] {
        m_dlg->UpDownLettergrootte->setValue(9);
        // Choosing another page is the one action here that has to survive Cancel.
        m_dlg->TreeViewMenu->setCurrentItem(m_dlg->TreeViewMenu->topLevelItem(3));   // "Privacy"
        m_dlg->ButCancel->click();
    });
    EXPECT_FALSE(m_dlg->Uitvoeren(-1, true, true));
    // Still the single call of the first run, so Cancel applied nothing.
    EXPECT_EQ(toepassingen.size(), 1u);
    // The 14 accepted in the first run, not the 9 typed in just before Cancel.
    EXPECT_EQ(Nsinstellingen::PreferencesMain.FontSize, 14);
    // The page is remembered in memory alone; the next line shows that no file is written for it.
    EXPECT_EQ(Nsinstellingen::PreferencesMain.Tab, TDlgInstellingen::PaginaPrivacy);
    EXPECT_FALSE(QFile::exists(voorkeurenpad()));
}

} // namespace
