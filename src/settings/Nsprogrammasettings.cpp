/*
 * Moves the window layout between its ini file and ClsLayout, and picks, switches and removes the
 * preferences profiles that this file points to. Each bezoek function describes a group of
 * sections once, and BezoekLayout runs that description for reading or for writing, so a key
 * cannot differ between the two. The overloads without a layout work on the process-wide Layout.
 * Start-up calls ReadProfile before ReadAll, because the profile name decides which preferences
 * file is loaded. A group must have been read before it is written, or unread fields would replace
 * the stored ones.
 */
#include "settings/Nsprogrammasettings.h"

#include "platform/ClsBestandsdiensten.h"
#include "settings/ClsIniVelden.h"
#include "settings/HaalVersieWaarschuwing.h"
#include "settings/Lijstindelingen.h"
#include "settings/Nsinstellingen.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace Nsprogrammasettings {

// The process-wide values; the overloads without a ClsLayout parameter read and write these.
ClsLayout Layout;

namespace {

constexpr int32_t Max = std::numeric_limits<int32_t>::max();

// A name that stands for a file in a known folder: no folder part, no "." or "..".
bool isKaleBestandsnaam(const QString& naam)
{
    // Both kinds of slash are refused on every platform, because the name is later pasted behind a
    // folder. "Jansen.ini" passes; "", ".." and "sub/Jansen.ini" do not.
    return !naam.isEmpty() && naam != u"."_s && naam != u".."_s && !naam.contains(u'/')
        && !naam.contains(u'\\') && !naam.contains(QChar(0));
}

// The default of ToolBarHelpLeft; a stored left edge near the top of the range must not
// overflow.
int32_t plus24(int32_t links)
{
    // The comparison comes before the addition, since signed overflow is undefined in C++. 721
    // gives 745; 2147483640 is above Max - 24 and gives Max.
    return links > Max - 24 ? Max : links + 24;
}

// Serves both directions, with two exceptions: section SelectPerson is only read here and section
// Profile is only written. A key added here is at once read and written; its default must stay the
// same for existing files to keep their meaning.
void bezoekMain(ClsIniVelden& b, ClsLayout& layout)
{
    {
        auto& s = layout.Main;
        b.sectie(u"Main");
        b.tekst(u"Recent", s.Recent);
        b.vlag(u"BigFont", s.BigFont, false);
        b.vlag(u"NotAutoComplete", s.NotAutoComplete, false);
        b.getal(u"ShowAutoUpdate", s.ShowAutoUpdate, 0);
        b.tekst(u"Language", s.Language, u"Nederlands"_s);
        // The correction runs on reading only; writing puts out the name as held. An empty name
        // becomes Nederlands without a report, while a wrong one such as "../x" is reported first.
        if (b.leest()) {
            // The language names the translation files to load, so it must stay a name.
            if (!s.Language.isEmpty() && !isKaleBestandsnaam(s.Language))
                NsIniVelden::MeldOngeldig(b.ini(), b.huidigeSectie(), u"Language", u"geen taalnaam, Nederlands gebruikt"_s);
            if (!isKaleBestandsnaam(s.Language))
                s.Language = u"Nederlands"_s;
        }
        b.getal(u"PackFactor", s.PackFactor, 10, 0, 100);
        b.getal(u"PackMinimum", s.PackMinimum, 10, 0, Max);
        b.getal(u"DateCheckWarning", s.DateCheckWarning, 0);
    }
    {
        auto& s = layout.MainScreen;
        b.sectie(u"MainScreen");
        b.getal(u"ScreenTop", s.ScreenTop, 10);
        b.getal(u"ScreenLeft", s.ScreenLeft, 10);
        b.getal(u"ScreenHeight", s.ScreenHeight, 724);
        b.getal(u"ScreenWidth", s.ScreenWidth, 1000);
        b.vlag(u"ScreenMaximized", s.ScreenMaximized, false);
        b.getal(u"MaterialWidth", s.MaterialWidth, 240);
        b.getal(u"PanelFotoTitleHeight", s.PanelFotoTitleHeight, 30);
        b.getal(u"PanelLeftWidth", s.PanelLeftWidth, 200);
        b.getal(u"PanelLeftHeight", s.PanelLeftHeight, 900);
        b.getal(u"MdPartnerPos", s.MdPartnerPos, 0);
        b.getal(u"MdPartnerHeight", s.MdPartnerHeight, 75);
        b.vlag(u"MdPartnerCollaps", s.MdPartnerCollaps, false);
        b.getal(u"MdChildPos", s.MdChildPos, 75);
        b.getal(u"MdChildHeight", s.MdChildHeight, 75);
        b.vlag(u"MdChildCollaps", s.MdChildCollaps, false);
        b.getal(u"MdParentPos", s.MdParentPos, 150);
        b.getal(u"MdParentHeight", s.MdParentHeight, 75);
        b.vlag(u"MdParentCollaps", s.MdParentCollaps, false);
        b.getal(u"MdSiblingPos", s.MdSiblingPos, 225);
        b.getal(u"MdSiblingHeight", s.MdSiblingHeight, 75);
        b.vlag(u"MdSiblingCollaps", s.MdSiblingCollaps, false);
        b.getal(u"PanelCenterWidth", s.PanelCenterWidth, 350);
        b.getal(u"RelationshipWidth", s.RelationshipWidth, 75);
        b.getal(u"ToolBarFileLeft", s.ToolBarFileLeft, 11);
        b.getal(u"ToolBarFileTop", s.ToolBarFileTop, 2);
        b.getal(u"ToolBarGoToLeft", s.ToolBarGoToLeft, 227);
        b.getal(u"ToolBarGoToTop", s.ToolBarGoToTop, 2);
        b.getal(u"ToolBarFamilyLeft", s.ToolBarFamilyLeft, 593);
        b.getal(u"ToolBarFamilyTop", s.ToolBarFamilyTop, 2);
        b.getal(u"ToolBarReportLeft", s.ToolBarReportLeft, 415);
        b.getal(u"ToolBarReportTop", s.ToolBarReportTop, 2);
        b.getal(u"ToolBarSearchLeft", s.ToolBarSearchLeft, 721);
        b.getal(u"ToolBarSearchTop", s.ToolBarSearchTop, 2);
        // Must stay below the line of ToolBarSearchLeft, whose value just read gives the default
        // here. Without either key the search bar stands at 721 and the help bar at 745; a stored
        // search position of 900 gives 924.
        b.getal(u"ToolBarHelpLeft", s.ToolBarHelpLeft, plus24(s.ToolBarSearchLeft));
        b.getal(u"ToolBarHelpTop", s.ToolBarHelpTop, 2);
        b.vlag(u"ToolBarFileVisible", s.ToolBarFileVisible, true);
        b.vlag(u"ToolBarPersonVisible", s.ToolBarPersonVisible, true);
        b.vlag(u"ToolBarExtraVisible", s.ToolBarExtraVisible, true);
        b.vlag(u"ToolBarGotoVisible", s.ToolBarGotoVisible, true);
        b.vlag(u"ToolBarScreenVisible", s.ToolBarScreenVisible, true);
        b.vlag(u"ToolBarReportVisible", s.ToolBarReportVisible, true);
        b.vlag(u"ToolBarFamilyVisible", s.ToolBarFamilyVisible, true);
        b.vlag(u"ToolBarSearchVisible", s.ToolBarSearchVisible, true);
        b.vlag(u"ToolBarHelpVisible", s.ToolBarHelpVisible, true);
        b.getal(u"TabMarriage", s.TabMarriage, 0);
        b.getal(u"TabRegistration", s.TabRegistration, 0);
        b.getal(u"TabLivingTogether", s.TabLivingTogether, 0);
        b.getal(u"TabCurrent", s.TabCurrent, 0);
        b.getal(u"RelationshipLeftWidth", s.RelationshipLeftWidth, 209);
        b.getal(u"RelationshipLeftColumnWidth", s.RelationshipLeftColumnWidth, 75);
        b.getal(u"RelationshipRightColumnWidth", s.RelationshipRightColumnWidth, 75);
        b.getal(u"ChronologyColumnWidth", s.ChronologyColumnWidth, 45);
        b.getal(u"FactColumn0Width", s.FactColumn0Width, 95);
        b.getal(u"FactColumn1Width", s.FactColumn1Width, 85);
        b.getal(u"FactColumn2Width", s.FactColumn2Width, 100);
        b.getal(u"FactColumn3Width", s.FactColumn3Width, 100);
        b.getal(u"FactColumn4Width", s.FactColumn4Width, 200);
        b.getal(u"PersonPanelTop", s.PersonPanelTop, 270);
        b.getal(u"BirthPanelTop", s.BirthPanelTop, 400);
        b.getal(u"MarriagePanelTop", s.MarriagePanelTop, 400);
        b.getal(u"DeathPanelTop", s.DeathPanelTop, 400);
        b.getal(u"FactPanelTop", s.FactPanelTop, 233);
        b.getal(u"RelationshipPanelTop", s.RelationshipPanelTop, 243);
        b.getal(u"GroupPanelTop", s.GroupPanelTop, 200);
    }
    {
        auto& s = layout.Path;
        b.sectie(u"Path");
        b.tekst(u"GedcomImport", s.GedcomImport);
        b.tekst(u"GedcomExport", s.GedcomExport);
        b.tekst(u"ReportSave", s.ReportSave);
        b.tekst(u"FileNew", s.FileNew);
        b.tekst(u"FileOpen", s.FileOpen);
        for (int i = 0; i < 10; ++i)
            b.tekst(u"FileHistory"_s + QString::number(i), s.FileHistory[i]);
        // All ten, the empty ones too: a shorter list must not bring back an old entry.
        for (int i = 0; i < 10; ++i)
            b.tekst(u"RecentReports"_s + QString::number(i), s.RecentReports[i]);
    }
    {
        auto& s = layout.Visible;
        // Ten sections that each hold the single key Visible. The pointers lead into
        // layout.Visible, so the loop below fills or writes the fields themselves.
        const std::pair<const char16_t*, bool*> vlaggen[] = {
            {u"Calendar", &s.Calendar}, {u"PersonsList", &s.PersonsList},
            {u"MaterialList", &s.MaterialList}, {u"Maintenance", &s.Maintenance},
            {u"Note", &s.Note}, {u"Relationship", &s.Relationship}, {u"Screens", &s.Screens},
            {u"Group", &s.Group}, {u"ReportScreen", &s.ReportScreen},
            {u"ExcludeDouble", &s.ExcludeDouble},
        };
        for (const auto& [sectie, vlag] : vlaggen) {
            b.sectie(sectie);
            // The third argument is the default: the address comparison makes it true for Screens
            // and false for the nine others.
            b.vlag(u"Visible", *vlag, vlag == &s.Screens);
        }
    }
    // WriteMain skips this section, so changed values in layout.SelectPerson do not reach the file
    // through this function.
    if (b.leest()) {
        auto& s = layout.SelectPerson;
        b.sectie(u"SelectPerson");
        b.getal(u"ScreenTop", s.ScreenTop, 120);
        b.getal(u"ScreenLeft", s.ScreenLeft, 120);
        b.getal(u"ScreenHeight", s.ScreenHeight, 600);
        b.getal(u"ScreenWidth", s.ScreenWidth, 600);
    }
    {
        b.sectie(u"System");
        // The file holds the value as a signed number while the field is unsigned. The casts keep
        // the 32 bits: 4294967295 is stored as -1 and comes back as 4294967295. The local is
        // filled from the field first, because on writing it is the value that goes out.
        auto dk = int32_t(layout.System.Dk.waarde());
        b.getal(u"Dk", dk, 0);
        layout.System.Dk.zetWaarde(uint32_t(dk));
    }
    // Reading the name is left to ReadProfile, which checks it. ReadMain therefore leaves
    // PreferencesFileName alone, even when it runs after a profile was chosen.
    if (!b.leest()) {
        b.sectie(u"Profile");
        b.tekst(u"Ini", layout.PreferencesFileName);
    }
}

// With no keys stored only Person is on, and RelationshipGenerations is 3.
void bezoekGroupSelection(ClsIniVelden& b, ClsLayoutGroupSelection& s)
{
    b.sectie(u"GroupSelection");
    b.vlag(u"Person", s.Person, true);
    b.vlag(u"Ancestor", s.Ancestor, false);
    b.vlag(u"Lineage", s.Lineage, false);
    b.vlag(u"Matrilineal", s.Matrilineal, false);
    b.vlag(u"AncestorAndDescendant", s.AncestorAndDescendant, false);
    b.vlag(u"Descendant", s.Descendant, false);
    b.vlag(u"Genealogy", s.Genealogy, false);
    b.vlag(u"DescendantFemale", s.DescendantFemale, false);
    b.vlag(u"Relationship", s.Relationship, false);
    b.getal(u"RelationshipGenerations", s.RelationshipGenerations, 3);
    b.vlag(u"Parent", s.Parent, false);
    b.vlag(u"Sibling", s.Sibling, false);
    b.vlag(u"SiblingPartner", s.SiblingPartner, false);
    b.vlag(u"SiblingParentPartner", s.SiblingParentPartner, false);
    b.vlag(u"Partner", s.Partner, false);
    b.vlag(u"PartnerParent", s.PartnerParent, false);
    b.vlag(u"Child", s.Child, false);
    b.vlag(u"ChildPartner", s.ChildPartner, false);
    b.vlag(u"ChildPartnerParent", s.ChildPartnerParent, false);
    b.vlag(u"Witness", s.Witness, false);
    b.vlag(u"Connections", s.Connections, false);
}

void bezoekHelp(ClsIniVelden& b, ClsVensterplaats& s)
{
    b.sectie(u"Help");
    b.getal(u"ScreenTop", s.ScreenTop, 30);
    b.getal(u"ScreenLeft", s.ScreenLeft, 30);
    b.getal(u"ScreenHeight", s.ScreenHeight, 600);
    b.getal(u"ScreenWidth", s.ScreenWidth, 600);
}

// The colours the colour dialogs offer until the user picks others (blue, green, red).
constexpr std::array<const char16_t*, 16> StandaardKleuren = {
    u"CCFFFF", u"FFCCFF", u"77003C", u"E8E8E8", u"D3D9DC", u"F0FBFF", u"99FFFF", u"FFFFCC",
    u"FFFF66", u"CCFFCC", u"FFFF99", u"66FFFF", u"99FFCC", u"CCFF99", u"33FFFF", u"FFFFE9"};

// Accepts exactly six hexadecimal digits in either case, without a prefix: "ffcc00" passes,
// "#FFCC0" and "FFF" do not.
bool isKleur(const QString& tekst)
{
    return tekst.size() == 6 && std::all_of(tekst.begin(), tekst.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c.toUpper() >= u'A' && c.toUpper() <= u'F');
    });
}

// Covers all sixteen colours in one go. The check on reading works per colour, so one bad value
// costs only that colour and the other fifteen stay.
void bezoekCustomColors(ClsIniVelden& b, std::array<QString, 16>& kleuren)
{
    b.sectie(u"CustomColors");
    for (int i = 0; i < 16; ++i) {
        // The index becomes a letter: 0 gives ColorA and 15 gives ColorP.
        const QString sleutel = u"Color"_s + QChar(u'A' + i);
        const QString standaard = QString::fromUtf16(StandaardKleuren[std::size_t(i)]);
        b.tekst(sleutel, kleuren[i], standaard);
        if (b.leest() && !isKleur(kleuren[i])) {
            NsIniVelden::MeldOngeldig(b.ini(), b.huidigeSectie(), sleutel, u"geen kleur, "_s + standaard + u" gebruikt"_s);
            kleuren[i] = standaard;
        }
    }
}

void leesGroep(const QString& pad, const std::function<void(ClsIniVelden&)>& beschrijving)
{
    BezoekLayout(pad, ClsIniVelden::Richting::Lezen, beschrijving);
}

void schrijfGroep(const QString& pad, const std::function<void(ClsIniVelden&)>& beschrijving)
{
    BezoekLayout(pad, ClsIniVelden::Richting::Schrijven, beschrijving);
}

// Takes the values from before a profile switch and compares them with the ones now in force, so
// it must be called after the new profile is loaded; earlier, both changes would come out as
// false. The old font size is passed on without a comparison, which is left to the caller.
ClsProfielwissel wisselVan(int32_t fontSize, int32_t ieModus, bool markUrl)
{
    ClsProfielwissel wissel;
    wissel.gewisseld = true;
    wissel.vorigeFontSize = fontSize;
    wissel.ieCompatibiliteitGewijzigd = ieModus != Nsinstellingen::PreferencesReport.IECompatibilityMode;
    wissel.markUrlGewijzigd = markUrl != Nsinstellingen::PreferencesScreenMain.MarkUrl;
    return wissel;
}

} // namespace

// An empty path stands for the program's own layout file. A path already resolved comes back
// unchanged, so callers may resolve once and pass the result on, as ReadAll does.
QString LayoutPad(const QString& pad)
{
    return pad.isEmpty() ? Nskestrum::LayoutIniPath() : pad;
}

// The result is joined to a file name without adding a separator, so a folder given here must end
// with one.
QString Programmamap(const QString& programmamap)
{
    return programmamap.isEmpty() ? Nskestrumfolder::ProgramFolder() : programmamap;
}

// The description runs before this function returns, so callers can let their lambdas capture the
// layout by reference. The file is closed only after the description has visited its last key.
void BezoekLayout(const QString& pad, ClsIniVelden::Richting richting,
                  const std::function<void(ClsIniVelden&)>& beschrijving)
{
    ClsIniHouder houder;
    OpenIni(houder, LayoutPad(pad));
    ClsIniVelden velden(IniOf(houder), richting);
    beschrijving(velden);
    CloseIni(houder);
}

// ---- The preferences file.

void ReadProfile(const QString& pad, ClsLayout& layout)
{
    const ClsIniBestand ini(LayoutPad(pad));
    const QString waarde = ini.leesTekst(u"Profile", u"Ini", StandaardProfiel);
    QString naam = BestandsnaamUitPad(waarde);
    // PreferencesPath pastes this name behind the program folder, so a name with a folder part or
    // ".." would lead elsewhere. A refused name is reported and replaced in memory; the file
    // itself changes at the next WriteMain.
    if (!isKaleBestandsnaam(naam)) {
        NsIniVelden::MeldOngeldig(ini, u"Profile", u"Ini", u"geen bestandsnaam, Kestrum.ini gebruikt"_s);
        naam = QString::fromUtf16(StandaardProfiel);
    }
    layout.PreferencesFileName = naam;
}

void ReadProfile(const QString& pad)
{
    ReadProfile(pad, Layout);
}

// The name as the question in ProfielVerwijderen shows it. Paths are built from
// PreferencesFileName itself, in PreferencesPath.
QString SettingsFileName()
{
    return NormaliseerMapnaam(BestandsnaamUitPad(PreferencesFileName));
}

QString PreferencesPath(const QString& programmamap)
{
    // Before start-up has read the profile name, the standard profile counts.
    const QString naam = PreferencesFileName.isEmpty() ? QString::fromUtf16(StandaardProfiel) : PreferencesFileName;
    return Programmamap(programmamap) + naam;
}

// Writes the values in force to whichever profile PreferencesFileName names at that moment, so in
// a switch it matters whether this is called before or after the name changes.
void SavePreferences(const QString& programmamap)
{
    Nsinstellingen::Save(PreferencesPath(programmamap));
}

void ReadAll(const QString& layoutpad, const QString& programmamap)
{
    const QString layout = LayoutPad(layoutpad);
    // Without a layout file the groups are read here, which gives them their defaults. With one,
    // nothing of the layout is read here, and a group such as Main or Help is filled by the first
    // call of its own read function.
    if (!Bestandsdiensten().bestaat(layout)) {
        ReadGroupSelection(layout);
        ReadHelp(layout);
        ReadMain(layout);
        ReadMaterialList(layout);
        ReadMaterial(layout);
        ReadUnlinkedMaterialList(layout);
        ReadPersonsList(layout);
    }
    // Filled in for good, not just for this path as PreferencesPath does: WriteMain stores the
    // name and Profielen compares with it to mark the current profile.
    if (PreferencesFileName.isEmpty())
        PreferencesFileName = QString::fromUtf16(StandaardProfiel);
    Nsinstellingen::LoadOrCreate(PreferencesPath(programmamap));
}

// ---- Profiles.

QList<ClsProfiel> Profielen(const QString& programmamap)
{
    QList<ClsProfiel> profielen;
    for (const ClsMapItem& item : Bestandsdiensten().zoekInMap(Programmamap(programmamap), u"*.ini"_s)) {
        // The length test drops a file called just ".ini", which would leave an empty profile
        // name. The suffix test ensures that chopped(4) below removes the extension and nothing
        // else: "Jansen.INI" becomes "Jansen".
        if (item.isMap || item.naam.size() <= 4 || !item.naam.endsWith(u".ini"_s, Qt::CaseInsensitive))
            continue;
        profielen.append({item.naam.chopped(4), item.naam, item.naam == PreferencesFileName});
    }
    // Sorts without regard to case. Names that differ in case only are then ordered by character
    // code, "A.ini" before "a.ini", so the order does not depend on how the folder was listed.
    std::sort(profielen.begin(), profielen.end(), [](const ClsProfiel& a, const ClsProfiel& b) {
        const int verschil = a.bestandsnaam.compare(b.bestandsnaam, Qt::CaseInsensitive);
        return verschil != 0 ? verschil < 0 : a.bestandsnaam < b.bestandsnaam;
    });
    return profielen;
}

// The standard profile cannot be removed, because ProfielVerwijderen falls back on it.
bool KanProfielVerwijderen()
{
    return PreferencesFileName != QString::fromUtf16(StandaardProfiel);
}

// Saves the old profile, loads the new one, and only then changes the name and stores it. If the
// first save is refused, the exception ends the switch with the old name still in force. The
// result tells the caller what changed; choosing the current profile or an unusable name gives an
// empty result and touches no file.
ClsProfielwissel KiesProfiel(const QString& bestandsnaam, const QString& programmamap, const QString& layoutpad)
{
    if (bestandsnaam == PreferencesFileName)
        return {};
    if (!isKaleBestandsnaam(bestandsnaam) || !bestandsnaam.endsWith(u".ini"_s, Qt::CaseInsensitive)) {
        ClsLog::Instantie().Fout(u"Geen profiel: "_s + bestandsnaam);
        return {};
    }
    // Kept in locals because LoadOrCreate overwrites the process-wide values; wisselVan needs them
    // afterwards.
    const int32_t fontSize = Nsinstellingen::PreferencesMain.FontSize;
    const int32_t ieModus = Nsinstellingen::PreferencesReport.IECompatibilityMode;
    const bool markUrl = Nsinstellingen::PreferencesScreenMain.MarkUrl;
    const QString map = Programmamap(programmamap);

    // The profile left keeps the values in force; keys the new one lacks take their
    // defaults, and the three folders carry over.
    Nsinstellingen::Save(PreferencesPath(map));
    // The path is put together by hand, since PreferencesPath still leads to the old profile until
    // the next line.
    Nsinstellingen::LoadOrCreate(map + bestandsnaam);
    PreferencesFileName = bestandsnaam;
    // Stores the new name under Profile, so that the next start opens this profile.
    WriteMain(layoutpad);
    // LoadOrCreate writes only a file that did not exist. This save also gives an existing profile
    // the keys it lacked, including the folders carried over from the old one.
    SavePreferences(map);
    return wisselVan(fontSize, ieModus, markUrl);
}

// Removes the profile in use, after a question, and goes on with the standard one. An empty result
// means that nothing was removed or loaded.
ClsProfielwissel ProfielVerwijderen(const QString& programmamap, const QString& layoutpad)
{
    const int32_t fontSize = Nsinstellingen::PreferencesMain.FontSize;
    const int32_t ieModus = Nsinstellingen::PreferencesReport.IECompatibilityMode;
    const bool markUrl = Nsinstellingen::PreferencesScreenMain.MarkUrl;
    const QString map = Programmamap(programmamap);
    const QString pad = PreferencesPath(map);
    if (!KanProfielVerwijderen() || !Bestandsdiensten().bestaat(pad))
        return {};
    // Only the answer 1 goes on; any other leaves the profile and the values as they are.
    if (AskYesNo(Vertaal(u"Profiel"_s) + u' ' + SettingsFileName() + u' ' + Vertaal(u"verwijderen?"_s)) != 1)
        return {};
    VerwijderBestand(pad);      // logs a failure; the standard profile follows regardless

    // The old profile is not saved first, as KiesProfiel does, because that would bring the
    // deleted file back. If the standard file is missing, it is created here.
    Nsinstellingen::LoadOrCreate(map + QString::fromUtf16(StandaardProfiel));
    PreferencesFileName = QString::fromUtf16(StandaardProfiel);
    WriteMain(layoutpad);
    SavePreferences(map);
    return wisselVan(fontSize, ieModus, markUrl);
}

// ---- Main sections.

void ReadMain(const QString& pad, ClsLayout& layout)
{
    // Reads once per layout: a later call must not replace values changed in memory by the stored
    // ones.
    if (layout.MainRead)
        return;
    leesGroep(pad, [&](ClsIniVelden& b) { bezoekMain(b, layout); });
    // Set last, so that a read ended by an exception is tried again at the next call.
    layout.MainRead = true;
}

void WriteMain(const QString& pad, ClsLayout& layout)
{
    // Writes what the layout holds without reading first; the caller must have filled it.
    schrijfGroep(pad, [&](ClsIniVelden& b) { bezoekMain(b, layout); });
}

void ReadMain(const QString& pad)
{
    // The overload below has the same test, but this one also keeps the hand-over from running
    // twice. WriteMain calls this function first, and a repeat would put the stored
    // DateCheckWarning over the one changed since.
    if (MainRead)
        return;
    ReadMain(pad, Layout);
    using Nskestrumfolder::Mapinstelling;
    Nskestrumfolder::ZetInstelling(Mapinstelling::FamilyTree, Path.FileNew);
    Nskestrumfolder::ZetInstelling(Mapinstelling::GedcomImport, Path.GedcomImport);
    Nskestrumfolder::ZetInstelling(Mapinstelling::GedcomExport, Path.GedcomExport);
    // The program works with this separate variable; WriteMain copies it back into Main before
    // saving.
    Nsprogrammasettings::DateCheckWarning = Main.DateCheckWarning;
}

void WriteMain(const QString& pad)
{
    // If nothing was read yet, this fills Layout from the file, so that the write does not replace
    // stored values with unread fields.
    ReadMain(pad);
    Main.DateCheckWarning = Nsprogrammasettings::DateCheckWarning;
    WriteMain(pad, Layout);
}

// Saves only the key Recent, so other changes to the layout stay in memory until WriteMain. It
// works before ReadMain too, which then reads this same value back.
void WriteRecent(const QString& stamboom, const QString& pad)
{
    Main.Recent = stamboom;
    schrijfGroep(pad, [&](ClsIniVelden& b) {
        b.sectie(u"Main");
        b.tekst(u"Recent", Main.Recent);
    });
}

// ---- Group selection and help window.

void ReadGroupSelection(const QString& pad, ClsLayout& layout)
{
    // There is no flag as for Main and Help: each call reads the file again and replaces changes
    // that were not saved.
    leesGroep(pad, [&](ClsIniVelden& b) { bezoekGroupSelection(b, layout.GroupSelection); });
}

void WriteGroupSelection(const QString& pad, ClsLayout& layout)
{
    schrijfGroep(pad, [&](ClsIniVelden& b) { bezoekGroupSelection(b, layout.GroupSelection); });
}

void ReadHelp(const QString& pad, ClsLayout& layout)
{
    // Reads once, for the same reason as ReadMain.
    if (layout.HelpRead)
        return;
    leesGroep(pad, [&](ClsIniVelden& b) { bezoekHelp(b, layout.Help); });
    layout.HelpRead = true;
}

void WriteHelp(const QString& pad, ClsLayout& layout)
{
    schrijfGroep(pad, [&](ClsIniVelden& b) { bezoekHelp(b, layout.Help); });
}

void ReadGroupSelection(const QString& pad) { ReadGroupSelection(pad, Layout); }
// Does not read first, unlike WriteHelp and WriteMain, so ReadGroupSelection must come earlier.
void WriteGroupSelection(const QString& pad) { WriteGroupSelection(pad, Layout); }
void ReadHelp(const QString& pad) { ReadHelp(pad, Layout); }

void WriteHelp(const QString& pad)
{
    // Does nothing when the help window's place was already read, so a changed position survives
    // and is written.
    ReadHelp(pad);
    WriteHelp(pad, Layout);
}

// ---- Custom colours.

void ReadCustomColors(const QString& pad, ClsLayout& layout)
{
    leesGroep(pad, [&](ClsIniVelden& b) { bezoekCustomColors(b, layout.CustomColors); });
}

void WriteCustomColors(const QString& pad, ClsLayout& layout)
{
    // All sixteen colours are written, unchecked. One left empty goes out as it is, and the next
    // read reports it and takes the default.
    schrijfGroep(pad, [&](ClsIniVelden& b) { bezoekCustomColors(b, layout.CustomColors); });
}

void ReadCustomColors(const QString& pad) { ReadCustomColors(pad, Layout); }
void WriteCustomColors(const QString& pad) { WriteCustomColors(pad, Layout); }

} // namespace Nsprogrammasettings
