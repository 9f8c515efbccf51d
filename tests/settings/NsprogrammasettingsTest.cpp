/*
 * Checks that the layout settings survive the trip from an ini file into a layout object and back,
 * and that switching profile moves the right values along. A table of rows with section, key,
 * kind, default and a differing value drives the broad tests: helpers fill or check files from it,
 * and the readers and writers under test do the work in between. The narrower tests start from
 * small handwritten files. Readers and writers come in two forms, one for a layout passed in and
 * one for the process-wide values, which the fixture saves and puts back. Where a start is
 * imitated, ReadProfile runs before ReadAll, because the profile name decides which preferences
 * file is opened.
 */
#include "settings/Nsprogrammasettings.h"

#include "platform/FoutBestandsdiensten.h"
#include "platform/NsWindows1252.h"
#include "settings/HaalVersieWaarschuwing.h"
#include "settings/InstellingenTesthulp.h"
#include "settings/Lijstindelingen.h"
#include "settings/Nsinstellingen.h"
#include "util/BestandstestHulp.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace Nsprogrammasettings;

namespace {

QString nummer(int i) { return QString::number(i); }

// Adds one numbered row per default, so prefix ColumnOrder with three values gives ColumnOrder0 to
// ColumnOrder2. The list of other values is indexed with the same i and must be at least as long
// as the list of defaults.
void rijen(Sleuteltabel& tabel, const QString& sectie, const QString& voorvoegsel, const QList<int>& standaard,
           const QList<int>& anders)
{
    // The loop runs over the defaults alone; surplus entries in the other list would be ignored.
    for (int i = 0; i < standaard.size(); ++i)
        tabel.push_back({sectie, voorvoegsel + nummer(i), Soort::Getal, nummer(standaard[i]), nummer(anders[i])});
}

// The column model in file order: order by position, the width pair per kind, sort keys.
void kolommen(Sleuteltabel& tabel, const QString& sectie, const QString& voorvoegsel, const QList<int>& volgorde,
              const QList<int>& vbreedte, const QList<int>& breedte, const QList<int>& sortering)
{
    // The number of columns follows from the order list. Both width lists are read up to this
    // count, so they need an entry for each column.
    const auto n = volgorde.size();
    // The other values must differ from the defaults, or a reader that ignores the file would
    // still pass.
    QList<int> andereVolgorde, andereSortering;
    // With four columns the other order is 3, 2, 1, 0 and the other sort keys are 4, 3, 2, 1. The
    // order stays a permutation of the column numbers, and no sort key becomes 0, the value used
    // as filler below.
    for (qsizetype i = 0; i < n; ++i) {
        andereVolgorde.append(int(n - 1 - i));
        andereSortering.append(int(n - i));
    }
    // The order keys form one block, whereas the two width keys of a column stand next to each
    // other in the next loop.
    rijen(tabel, sectie, voorvoegsel + u"ColumnOrder"_s, volgorde, andereVolgorde);
    for (qsizetype i = 0; i < n; ++i) {
        // The two kinds of width get separate ranges, so an exchange between them shows: column 2
        // has 302 here and 402 in the next row.
        tabel.push_back({sectie, voorvoegsel + u"ColumnVWidth"_s + nummer(int(i)), Soort::Getal, nummer(vbreedte[i]), nummer(int(300 + i))});
        tabel.push_back({sectie, voorvoegsel + u"ColumnWidth"_s + nummer(int(i)), Soort::Getal, nummer(breedte[i]), nummer(int(400 + i))});
    }
    // Callers give just the leading sort keys and the rest default to 0: {4} for nine columns
    // becomes 4 followed by eight zeros. The list must not be longer than the number of columns,
    // since the other sort keys stop there.
    QList<int> sorteringVol = sortering;
    while (sorteringVol.size() < n)
        sorteringVol.append(0);
    rijen(tabel, sectie, voorvoegsel + u"ColumnSort"_s, sorteringVol, andereSortering);
}

// Every key of the layout file that this program reads or writes, in file order.
Sleuteltabel layouttabel()
{
    // A flag has no other value here; the helpers get a pass number to settle it. Most other
    // numbers rise in steps of seven, so that two fields that trade places do not go unnoticed.
    // PackFactor stays at a modest 55 because a value such as 250 is refused and replaced by the
    // default. The text for Recent holds é and €, which also puts the encoding to the test.
    Sleuteltabel tabel = {
        {u"Main"_s, u"Recent"_s, Soort::Tekst, {}, u"Recent é€"_s},
        {u"Main"_s, u"BigFont"_s, Soort::Vlag, u"0"_s, {}},
        {u"Main"_s, u"NotAutoComplete"_s, Soort::Vlag, u"0"_s, {}},
        {u"Main"_s, u"ShowAutoUpdate"_s, Soort::Getal, u"0"_s, u"2007"_s},
        {u"Main"_s, u"Language"_s, Soort::Tekst, u"Nederlands"_s, u"Engels"_s},
        {u"Main"_s, u"PackFactor"_s, Soort::Getal, u"10"_s, u"55"_s},
        {u"Main"_s, u"PackMinimum"_s, Soort::Getal, u"10"_s, u"1234"_s},
        {u"Main"_s, u"DateCheckWarning"_s, Soort::Getal, u"0"_s, u"2028"_s},
        {u"MainScreen"_s, u"ScreenTop"_s, Soort::Getal, u"10"_s, u"2035"_s},
        {u"MainScreen"_s, u"ScreenLeft"_s, Soort::Getal, u"10"_s, u"2042"_s},
        {u"MainScreen"_s, u"ScreenHeight"_s, Soort::Getal, u"724"_s, u"2049"_s},
        {u"MainScreen"_s, u"ScreenWidth"_s, Soort::Getal, u"1000"_s, u"2056"_s},
        {u"MainScreen"_s, u"ScreenMaximized"_s, Soort::Vlag, u"0"_s, {}},
        {u"MainScreen"_s, u"MaterialWidth"_s, Soort::Getal, u"240"_s, u"2063"_s},
        {u"MainScreen"_s, u"PanelFotoTitleHeight"_s, Soort::Getal, u"30"_s, u"2070"_s},
        {u"MainScreen"_s, u"PanelLeftWidth"_s, Soort::Getal, u"200"_s, u"2077"_s},
        {u"MainScreen"_s, u"PanelLeftHeight"_s, Soort::Getal, u"900"_s, u"2084"_s},
        {u"MainScreen"_s, u"MdPartnerPos"_s, Soort::Getal, u"0"_s, u"2091"_s},
        {u"MainScreen"_s, u"MdPartnerHeight"_s, Soort::Getal, u"75"_s, u"2098"_s},
        {u"MainScreen"_s, u"MdPartnerCollaps"_s, Soort::Vlag, u"0"_s, {}},
        {u"MainScreen"_s, u"MdChildPos"_s, Soort::Getal, u"75"_s, u"2105"_s},
        {u"MainScreen"_s, u"MdChildHeight"_s, Soort::Getal, u"75"_s, u"2112"_s},
        {u"MainScreen"_s, u"MdChildCollaps"_s, Soort::Vlag, u"0"_s, {}},
        {u"MainScreen"_s, u"MdParentPos"_s, Soort::Getal, u"150"_s, u"2119"_s},
        {u"MainScreen"_s, u"MdParentHeight"_s, Soort::Getal, u"75"_s, u"2126"_s},
        {u"MainScreen"_s, u"MdParentCollaps"_s, Soort::Vlag, u"0"_s, {}},
        {u"MainScreen"_s, u"MdSiblingPos"_s, Soort::Getal, u"225"_s, u"2133"_s},
        {u"MainScreen"_s, u"MdSiblingHeight"_s, Soort::Getal, u"75"_s, u"2140"_s},
        {u"MainScreen"_s, u"MdSiblingCollaps"_s, Soort::Vlag, u"0"_s, {}},
        {u"MainScreen"_s, u"PanelCenterWidth"_s, Soort::Getal, u"350"_s, u"2147"_s},
        {u"MainScreen"_s, u"RelationshipWidth"_s, Soort::Getal, u"75"_s, u"2154"_s},
        {u"MainScreen"_s, u"ToolBarFileLeft"_s, Soort::Getal, u"11"_s, u"2161"_s},
        {u"MainScreen"_s, u"ToolBarFileTop"_s, Soort::Getal, u"2"_s, u"2168"_s},
        {u"MainScreen"_s, u"ToolBarGoToLeft"_s, Soort::Getal, u"227"_s, u"2175"_s},
        {u"MainScreen"_s, u"ToolBarGoToTop"_s, Soort::Getal, u"2"_s, u"2182"_s},
        {u"MainScreen"_s, u"ToolBarFamilyLeft"_s, Soort::Getal, u"593"_s, u"2189"_s},
        {u"MainScreen"_s, u"ToolBarFamilyTop"_s, Soort::Getal, u"2"_s, u"2196"_s},
        {u"MainScreen"_s, u"ToolBarReportLeft"_s, Soort::Getal, u"415"_s, u"2203"_s},
        {u"MainScreen"_s, u"ToolBarReportTop"_s, Soort::Getal, u"2"_s, u"2210"_s},
        {u"MainScreen"_s, u"ToolBarSearchLeft"_s, Soort::Getal, u"721"_s, u"2217"_s},
        {u"MainScreen"_s, u"ToolBarSearchTop"_s, Soort::Getal, u"2"_s, u"2224"_s},
        {u"MainScreen"_s, u"ToolBarHelpLeft"_s, Soort::Getal, u"745"_s, u"2231"_s},
        {u"MainScreen"_s, u"ToolBarHelpTop"_s, Soort::Getal, u"2"_s, u"2238"_s},
        {u"MainScreen"_s, u"ToolBarFileVisible"_s, Soort::Vlag, u"1"_s, {}},
        {u"MainScreen"_s, u"ToolBarPersonVisible"_s, Soort::Vlag, u"1"_s, {}},
        {u"MainScreen"_s, u"ToolBarExtraVisible"_s, Soort::Vlag, u"1"_s, {}},
        {u"MainScreen"_s, u"ToolBarGotoVisible"_s, Soort::Vlag, u"1"_s, {}},
        {u"MainScreen"_s, u"ToolBarScreenVisible"_s, Soort::Vlag, u"1"_s, {}},
        {u"MainScreen"_s, u"ToolBarReportVisible"_s, Soort::Vlag, u"1"_s, {}},
        {u"MainScreen"_s, u"ToolBarFamilyVisible"_s, Soort::Vlag, u"1"_s, {}},
        {u"MainScreen"_s, u"ToolBarSearchVisible"_s, Soort::Vlag, u"1"_s, {}},
        {u"MainScreen"_s, u"ToolBarHelpVisible"_s, Soort::Vlag, u"1"_s, {}},
        {u"MainScreen"_s, u"TabMarriage"_s, Soort::Getal, u"0"_s, u"2245"_s},
        {u"MainScreen"_s, u"TabRegistration"_s, Soort::Getal, u"0"_s, u"2252"_s},
        {u"MainScreen"_s, u"TabLivingTogether"_s, Soort::Getal, u"0"_s, u"2259"_s},
        {u"MainScreen"_s, u"TabCurrent"_s, Soort::Getal, u"0"_s, u"2266"_s},
        {u"MainScreen"_s, u"RelationshipLeftWidth"_s, Soort::Getal, u"209"_s, u"2273"_s},
        {u"MainScreen"_s, u"RelationshipLeftColumnWidth"_s, Soort::Getal, u"75"_s, u"2280"_s},
        {u"MainScreen"_s, u"RelationshipRightColumnWidth"_s, Soort::Getal, u"75"_s, u"2287"_s},
        {u"MainScreen"_s, u"ChronologyColumnWidth"_s, Soort::Getal, u"45"_s, u"2294"_s},
        {u"MainScreen"_s, u"FactColumn0Width"_s, Soort::Getal, u"95"_s, u"2301"_s},
        {u"MainScreen"_s, u"FactColumn1Width"_s, Soort::Getal, u"85"_s, u"2308"_s},
        {u"MainScreen"_s, u"FactColumn2Width"_s, Soort::Getal, u"100"_s, u"2315"_s},
        {u"MainScreen"_s, u"FactColumn3Width"_s, Soort::Getal, u"100"_s, u"2322"_s},
        {u"MainScreen"_s, u"FactColumn4Width"_s, Soort::Getal, u"200"_s, u"2329"_s},
        {u"MainScreen"_s, u"PersonPanelTop"_s, Soort::Getal, u"270"_s, u"2336"_s},
        {u"MainScreen"_s, u"BirthPanelTop"_s, Soort::Getal, u"400"_s, u"2343"_s},
        {u"MainScreen"_s, u"MarriagePanelTop"_s, Soort::Getal, u"400"_s, u"2350"_s},
        {u"MainScreen"_s, u"DeathPanelTop"_s, Soort::Getal, u"400"_s, u"2357"_s},
        {u"MainScreen"_s, u"FactPanelTop"_s, Soort::Getal, u"233"_s, u"2364"_s},
        {u"MainScreen"_s, u"RelationshipPanelTop"_s, Soort::Getal, u"243"_s, u"2371"_s},
        {u"MainScreen"_s, u"GroupPanelTop"_s, Soort::Getal, u"200"_s, u"2378"_s},
    };
    // Each value begins with its own key name, so a folder that ends up under the wrong key is
    // recognised.
    for (const QString& sleutel : {u"GedcomImport"_s, u"GedcomExport"_s, u"ReportSave"_s, u"FileNew"_s, u"FileOpen"_s})
        tabel.push_back({u"Path"_s, sleutel, Soort::Tekst, {}, sleutel + u" é€/map"_s});
    // The index is part of the path as well, which exposes a history list that has shifted by one
    // place.
    for (int i = 0; i < 10; ++i)
        tabel.push_back({u"Path"_s, u"FileHistory"_s + nummer(i), Soort::Tekst, {}, u"/stambomen/boom %1.ksx"_s.arg(i)});
    for (int i = 0; i < 10; ++i)
        tabel.push_back({u"Path"_s, u"RecentReports"_s + nummer(i), Soort::Tekst, {}, u"rapport %1.ksj"_s.arg(i)});
    // Screens is the one window of this list that is visible by default. Some of these sections
    // get more keys further down, so a section can occur in several separate groups of rows.
    for (const QString& sectie : {u"Calendar"_s, u"PersonsList"_s, u"MaterialList"_s, u"Maintenance"_s, u"Note"_s,
                                  u"Relationship"_s, u"Screens"_s, u"Group"_s, u"ReportScreen"_s, u"ExcludeDouble"_s})
        tabel.push_back({sectie, u"Visible"_s, Soort::Vlag, sectie == u"Screens" ? u"1"_s : u"0"_s, {}});
    // These four rows are the ones that set the sixth member. The round trip test also looks at
    // two of their values in the layout object itself.
    tabel.push_back({u"SelectPerson"_s, u"ScreenTop"_s, Soort::Getal, u"120"_s, u"1"_s, true});
    tabel.push_back({u"SelectPerson"_s, u"ScreenLeft"_s, Soort::Getal, u"120"_s, u"2"_s, true});
    tabel.push_back({u"SelectPerson"_s, u"ScreenHeight"_s, Soort::Getal, u"600"_s, u"3"_s, true});
    tabel.push_back({u"SelectPerson"_s, u"ScreenWidth"_s, Soort::Getal, u"600"_s, u"4"_s, true});
    // A negative number, since the stored word uses all 32 bits and its sign must not get lost in
    // the file.
    tabel.push_back({u"System"_s, u"Dk"_s, Soort::Getal, u"0"_s, u"-123456789"_s});
    // A bare file name with a space in it. A value with a folder in front would not come back
    // unchanged, because reading keeps just the last part.
    tabel.push_back({u"Profile"_s, u"Ini"_s, Soort::Tekst, u"Kestrum.ini"_s, u"Ander profiel.ini"_s});

    const QList<QString> groep = {u"Person"_s, u"Ancestor"_s, u"Lineage"_s, u"Matrilineal"_s, u"AncestorAndDescendant"_s,
                                  u"Descendant"_s, u"Genealogy"_s, u"DescendantFemale"_s, u"Relationship"_s};
    // Person is the only choice of this group that is on by default; the flags added further down
    // are all off.
    for (const QString& sleutel : groep)
        tabel.push_back({u"GroupSelection"_s, sleutel, Soort::Vlag, sleutel == u"Person" ? u"1"_s : u"0"_s, {}});
    // The negative value has to come back as it is, so this row also rules out a lower limit of
    // zero on reading.
    tabel.push_back({u"GroupSelection"_s, u"RelationshipGenerations"_s, Soort::Getal, u"3"_s, u"-2"_s});
    for (const QString& sleutel : {u"Parent"_s, u"Sibling"_s, u"SiblingPartner"_s, u"SiblingParentPartner"_s, u"Partner"_s,
                                   u"PartnerParent"_s, u"Child"_s, u"ChildPartner"_s, u"ChildPartnerParent"_s, u"Witness"_s,
                                   u"Connections"_s})
        tabel.push_back({u"GroupSelection"_s, sleutel, Soort::Vlag, u"0"_s, {}});

    // A window position may be negative, as the other value -5 demands.
    tabel.push_back({u"Help"_s, u"ScreenTop"_s, Soort::Getal, u"30"_s, u"-5"_s});
    tabel.push_back({u"Help"_s, u"ScreenLeft"_s, Soort::Getal, u"30"_s, u"6"_s});
    tabel.push_back({u"Help"_s, u"ScreenHeight"_s, Soort::Getal, u"600"_s, u"7"_s});
    tabel.push_back({u"Help"_s, u"ScreenWidth"_s, Soort::Getal, u"600"_s, u"8"_s});

    tabel.push_back({u"MaterialList"_s, u"SortLock"_s, Soort::Vlag, u"0"_s, {}});
    // The first column has 0 as its one default width and 85 as the other, so the defaults already
    // tell the two width keys apart.
    kolommen(tabel, u"MaterialList"_s, {}, {3, 4, 2, 1, 5, 6, 0, 7, 8}, {0, 65, 125, 130, 115, 80, 95, 80, 80},
             {85, 65, 125, 130, 115, 80, 95, 80, 80}, {4});
    tabel.push_back({u"MaterialList"_s, u"NietGekoppeldSortLock"_s, Soort::Vlag, u"0"_s, {}});
    // This second list shares the section with the first and is separated by its prefix alone:
    // ColumnWidth0 belongs to the first list, NietGekoppeldColumnWidth0 to this one. Its default
    // widths are equal in pairs, so here a mix-up shows only with the other values.
    kolommen(tabel, u"MaterialList"_s, u"NietGekoppeld"_s, {0, 1, 2, 3}, {85, 65, 125, 125}, {85, 65, 125, 125}, {1, 2});

    const QList<std::pair<QString, int>> materiaal = {
        {u"ScreenTop"_s, 30}, {u"ScreenLeft"_s, 30}, {u"ScreenHeight"_s, 600}, {u"ScreenWidth"_s, 600},
        {u"PanelRT"_s, 290}, {u"PanelRTT"_s, 203}, {u"PanelLeftWidth"_s, 300}, {u"PanelNietGekoppeldTopLeftWidth"_s, 300},
        {u"GrdPersonenColumnWidth1"_s, 300}, {u"GrdPersonenColumnWidth2"_s, 300}};
    // The other values run from 500 to 509, and none of the defaults above lies in that range.
    for (int i = 0; i < materiaal.size(); ++i)
        tabel.push_back({u"Material"_s, materiaal[i].first, Soort::Getal, nummer(materiaal[i].second), nummer(500 + i)});

    tabel.push_back({u"PersonsList"_s, u"ScreenTop"_s, Soort::Getal, u"20"_s, u"21"_s});
    tabel.push_back({u"PersonsList"_s, u"ScreenLeft"_s, Soort::Getal, u"20"_s, u"22"_s});
    tabel.push_back({u"PersonsList"_s, u"ScreenHeight"_s, Soort::Getal, u"600"_s, u"23"_s});
    tabel.push_back({u"PersonsList"_s, u"ScreenWidth"_s, Soort::Getal, u"600"_s, u"24"_s});
    tabel.push_back({u"PersonsList"_s, u"LockSort"_s, Soort::Vlag, u"0"_s, {}});
    tabel.push_back({u"PersonsList"_s, u"Sort"_s, Soort::Getal, u"1"_s, u"-7"_s});
    // There are 21 columns, so the highest index is 20. A column added here needs a value in the
    // order list and in both width lists; the sort list fills itself up.
    kolommen(tabel, u"PersonsList"_s, {},
             {13, 18, 15, 12, 11, 0, 17, 1, 2, 3, 4, 5, 16, 6, 7, 8, 9, 10, 14, 19, 20},
             {0, 125, 125, 0, 70, 110, 0, 70, 110, 0, 55, 0, 0, 100, 140, 0, 250, 0, 50, 250, 0},
             {55, 125, 125, 75, 70, 110, 60, 70, 110, 60, 55, 25, 100, 100, 140, 70, 250, 75, 50, 250, 75}, {2, 3});

    // The position decides the letter of the key: the first colour belongs to ColorA and the
    // sixteenth to ColorP.
    const QStringList standaardKleuren = {u"CCFFFF"_s, u"FFCCFF"_s, u"77003C"_s, u"E8E8E8"_s, u"D3D9DC"_s,
                                          u"F0FBFF"_s, u"99FFFF"_s, u"FFFFCC"_s, u"FFFF66"_s, u"CCFFCC"_s,
                                          u"FFFF99"_s, u"66FFFF"_s, u"99FFCC"_s, u"CCFF99"_s, u"33FFFF"_s,
                                          u"FFFFE9"_s};
    // Each other colour raises all three byte pairs by a different step, which makes a swapped
    // pair visible: ColorA gets A00000, ColorB A10203 and ColorP AF1E2D. The text is put in
    // capitals because the comparison is made on text.
    for (int i = 0; i < 16; ++i)
        tabel.push_back({u"CustomColors"_s, u"Color"_s + QChar(u'A' + i), Soort::Tekst, standaardKleuren[i],
                         u"%1"_s.arg(0xA00000 + i * 0x10203, 6, 16, QChar(u'0')).toUpper()});
    return tabel;
}

// Runs the readers on one layout. Most of them do nothing the second time they get the same
// object, so a caller that wants to see new file contents has to pass a fresh one.
void leesAlles(const QString& pad, ClsLayout& layout)
{
    ReadProfile(pad, layout);
    ReadMain(pad, layout);
    ReadGroupSelection(pad, layout);
    ReadHelp(pad, layout);
    ReadMaterialList(pad, layout);
    ReadUnlinkedMaterialList(pad, layout);
    ReadMaterial(pad, layout);
    ReadPersonsList(pad, layout);
    ReadCustomColors(pad, layout);
}

// There is no separate writer for the profile name. The table does hold a [Profile] row, so that
// key has to come from one of the writers called here.
void schrijfAlles(const QString& pad, ClsLayout& layout)
{
    WriteMain(pad, layout);
    WriteGroupSelection(pad, layout);
    WriteHelp(pad, layout);
    WriteMaterial(pad, layout);
    WriteMaterialList(pad, layout);
    WriteUnlinkedMaterialList(pad, layout);
    WritePersonsList(pad, layout);
    WriteCustomColors(pad, layout);
}

// The process-wide values of both files, the folders and the flags, restored after each test.
class LayoutTest : public ::testing::Test {
protected:
    // The copies are taken before anything is cleared; the other way round, TearDown would restore
    // blanks. The folders and the warning date are saved but not reset, so a test starts with
    // whatever the process held.
    void SetUp() override
    {
        m_layout = Layout;
        m_voorkeuren = Nsinstellingen::Voorkeuren;
        // The index is cast to the folder setting, so this covers the values 0 to 5. A further
        // setting needs a larger array and a higher bound both here and in TearDown.
        for (int i = 0; i < 6; ++i)
            m_mappen[i] = Nskestrumfolder::Instelling(Nskestrumfolder::Mapinstelling(i));
        m_onlineModus = Nskestrum::OnlineMode;
        m_datum = Nsprogrammasettings::DateCheckWarning;
        Layout = {};
        Nsinstellingen::Voorkeuren = {};
        // Zero is the starting point for each test; the earlier value comes back afterwards.
        Nskestrum::OnlineMode = 0;
    }
    void TearDown() override
    {
        Layout = m_layout;
        Nsinstellingen::Voorkeuren = m_voorkeuren;
        // The folders are put back through their setter, because they are kept outside the layout
        // object.
        for (int i = 0; i < 6; ++i)
            Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling(i), m_mappen[i]);
        Nskestrum::OnlineMode = m_onlineModus;
        Nsprogrammasettings::DateCheckWarning = m_datum;
    }

    QString pad(const QString& naam) const { return m_map.filePath(naam); }
    QString layoutpad() const { return pad(u"kestrum.iniprogram"_s); }
    // The closing slash is part of the result, unlike the path that QTemporaryDir gives.
    QString programmamap() const { return m_map.path() + u'/'; }

    // Googletest makes a new fixture object for each test, so each one begins with an empty folder
    // that disappears along with the object.
    QTemporaryDir m_map;

private:
    ClsLayout m_layout;
    ClsVoorkeuren m_voorkeuren;
    QString m_mappen[6];
    uint32_t m_onlineModus = 0;
    int32_t m_datum = 0;
};

} // namespace

// The defaults are judged through a written file instead of field by field, so the same table
// serves both this test and the round trip.
TEST_F(LayoutTest, AMissingFileGivesEveryDefault)
{
    ClsLayout layout;
    leesAlles(pad(u"ontbreekt.iniprogram"_s), layout);
    // Reading must not create the file it did not find. The check comes before the write, which
    // goes to a different path.
    EXPECT_FALSE(QFile::exists(pad(u"ontbreekt.iniprogram"_s)));
    schrijfAlles(layoutpad(), layout);
    verwachtStandaarden(layoutpad(), layouttabel());
}

TEST_F(LayoutTest, EveryKeyRoundTrips)
{
    const Sleuteltabel tabel = layouttabel();
    // Flags can take just two values, so a single pass could miss two that are exchanged. The pass
    // number goes both to the helper that writes the source and to the one that checks the result,
    // and they must agree on it.
    for (int pass = 0; pass < 8; ++pass) {
        const QString bron = pad(u"bron%1.iniprogram"_s.arg(pass));
        const QString doel = pad(u"doel%1.iniprogram"_s.arg(pass));
        schrijfAndereWaarden(bron, tabel, pass);
        // A new layout for each pass is essential: a layout that has been read once keeps its
        // values, and the later passes would then compare against the first file.
        ClsLayout layout;
        leesAlles(bron, layout);
        schrijfAlles(doel, layout);
        verwachtAndereWaarden(doel, tabel, pass);
        if (pass == 0) {
            // The values 1 and 4 are those of the SelectPerson rows in the table.
            EXPECT_EQ(layout.SelectPerson.ScreenTop, 1);
            EXPECT_EQ(layout.SelectPerson.ScreenWidth, 4);
        }
    }
}

TEST_F(LayoutTest, MainSectionDefaultsThatDependOnWhatWasRead)
{
    // Each case gives the file contents, the expected left edge of the help toolbar, the expected
    // language and whether a log line about the language must appear.
    struct Geval {
        QByteArray tekst;
        int32_t helpLinks;
        QString taal;
        bool gelogd;
    };
    // Without a key of its own the help toolbar stands 24 to the right of the search toolbar: 500
    // gives 524, and the default 721 gives 745. A key that is present wins, as with 10. An empty
    // language falls back silently, while a path falls back with a log line. The literal with ç is
    // split in two because a hexadecimal escape would otherwise take in the following a.
    const Geval gevallen[] = {
        {"[MainScreen]\r\nToolBarSearchLeft=500\r\n", 524, u"Nederlands"_s, false},
        {"[MainScreen]\r\nToolBarSearchLeft=500\r\nToolBarHelpLeft=10\r\n", 10, u"Nederlands"_s, false},
        // The sum must not run past the 32 bits.
        {"[MainScreen]\r\nToolBarSearchLeft=2147483647\r\n", 2147483647, u"Nederlands"_s, false},
        {"[Main]\r\nLanguage=\r\n", 745, u"Nederlands"_s, false},
        {"[Main]\r\nLanguage=NEDERLANDS\r\n", 745, u"NEDERLANDS"_s, false},
        {"[Main]\r\nLanguage=Fran\xC3\xA7" "ais\r\n", 745, u"Français"_s, false},
        // The language names files to load: a path is no language.
        {"[Main]\r\nLanguage=../../etc/passwd\r\n", 745, u"Nederlands"_s, true},
        {"[Main]\r\nLanguage=C:\\Talen\\Engels\r\n", 745, u"Nederlands"_s, true},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.tekst.toStdString());
        // The log is new for each case, so a line from an earlier case cannot satisfy the check
        // below.
        TijdelijkLog log;
        schrijfBytes(layoutpad(), geval.tekst);
        ClsLayout layout;
        ReadMain(layoutpad(), layout);
        EXPECT_EQ(layout.MainScreen.ToolBarHelpLeft, geval.helpLinks);
        EXPECT_EQ(layout.Main.Language, geval.taal);
        // Comparing with the flag works in both directions: a log line that appears without cause
        // fails the test too.
        EXPECT_EQ(heeftRegel(log.regels(), {u"CORRUPT"_s, u"Language"_s}), geval.gelogd);
    }
}

TEST_F(LayoutTest, BadMainValuesGiveDefaultsAndLogLines)
{
    TijdelijkLog log;
    // The values fail in different ways: above the range, below it, not a number, five digits
    // instead of six, and six characters that are not hexadecimal. ColorC is valid and serves as
    // the counterpart.
    schrijfBytes(layoutpad(), "[Main]\r\nPackFactor=250\r\nPackMinimum=-1\r\n[MainScreen]\r\nScreenWidth=breed\r\n"
                              "[CustomColors]\r\nColorA=12345\r\nColorB=GGGGGG\r\nColorC=00ff80\r\n");
    ClsLayout layout;
    ReadMain(layoutpad(), layout);
    ReadCustomColors(layoutpad(), layout);
    EXPECT_EQ(layout.Main.PackFactor, 10);
    EXPECT_EQ(layout.Main.PackMinimum, 10);
    EXPECT_EQ(layout.MainScreen.ScreenWidth, 1000);
    EXPECT_EQ(layout.CustomColors[0], u"CCFFFF");
    EXPECT_EQ(layout.CustomColors[1], u"FFCCFF");
    // Small letters are accepted and are not turned into capitals.
    EXPECT_EQ(layout.CustomColors[2], u"00ff80");
    const QStringList regels = log.regels();
    for (const QString& sleutel : {u"PackFactor=250"_s, u"PackMinimum=-1"_s, u"ScreenWidth=breed"_s, u"ColorA=12345"_s, u"ColorB=GGGGGG"_s})
        EXPECT_TRUE(heeftRegel(regels, {u"CORRUPT"_s, sleutel})) << sleutel.toStdString();
    // A value that is accepted leaves no line in the log.
    EXPECT_FALSE(heeftRegel(regels, {u"ColorC"_s}));
}

TEST_F(LayoutTest, AShorterRecentReportsListLeavesNoOldEntry)
{
    schrijfBytes(layoutpad(), "[Path]\r\nRecentReports0=a.ksj\r\nRecentReports1=b.ksj\r\nRecentReports2=c.ksj\r\nRecentReports3=oud.ksj\r\n");
    ClsLayout layout;
    ReadMain(layoutpad(), layout);
    // The entry is emptied in memory while the file still has oud.ksj. A writer that skipped empty
    // entries would leave the old name there, and it would return at the next start.
    layout.Path.RecentReports[3].clear();
    WriteMain(layoutpad(), layout);

    // A second object is needed, since reading again into the first would leave its values alone
    // and prove nothing about the file.
    ClsLayout opnieuw;
    ReadMain(layoutpad(), opnieuw);
    EXPECT_EQ(opnieuw.Path.RecentReports[2], u"c.ksj");
    EXPECT_EQ(opnieuw.Path.RecentReports[3], QString());
}

TEST_F(LayoutTest, ReadersThatReadOncePerRunAndOneThatDoesNot)
{
    schrijfBytes(layoutpad(), "[Main]\r\nLanguage=Engels\r\n[Help]\r\nScreenTop=1\r\n[GroupSelection]\r\nPerson=0\r\n"
                              "[MaterialList]\r\nSortLock=1\r\n[PersonsList]\r\nSort=5\r\n");
    ClsLayout layout;
    leesAlles(layoutpad(), layout);
    // Each key gets a different value from the first time, so the expectations can tell which of
    // the two readings a field comes from.
    schrijfBytes(layoutpad(), "[Main]\r\nLanguage=Duits\r\n[Help]\r\nScreenTop=2\r\n[GroupSelection]\r\nPerson=1\r\n"
                              "[MaterialList]\r\nSortLock=0\r\n[PersonsList]\r\nSort=6\r\n");
    leesAlles(layoutpad(), layout);
    // These four readers keep what the first reading gave. That is remembered per layout object,
    // so another object does read the file.
    EXPECT_EQ(layout.Main.Language, u"Engels");
    EXPECT_EQ(layout.Help.ScreenTop, 1);
    EXPECT_TRUE(layout.MaterialList.SortLock);
    EXPECT_EQ(layout.PersonsList.Sort, 5);
    // The group-composition dialog reads its section at every showing.
    EXPECT_TRUE(layout.GroupSelection.Person);
}

TEST_F(LayoutTest, DkKeepsEveryWord)
{
    // The words lie around the sign boundary of 32 bits. A conversion that cut off at the largest
    // signed number would turn 0xFFFFFFFF into 0x7FFFFFFF.
    for (uint32_t woord : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x0123ABCDu}) {
        SCOPED_TRACE(woord);
        ClsLayout layout;
        layout.System.Dk.zetWaarde(woord);
        // The form with a layout writes the object as it stands, even though it was never read;
        // the form without one behaves differently, as a later test shows.
        WriteMain(layoutpad(), layout);
        ClsLayout gelezen;
        ReadMain(layoutpad(), gelezen);
        EXPECT_EQ(gelezen.System.Dk.waarde(), woord);
    }
}

TEST_F(LayoutTest, ProfileNameKeepsOnlyTheFileName)
{
    struct Geval {
        QByteArray regel;
        QString naam;
        bool gelogd;
    };
    // Both kinds of slash count as separators, whatever the platform. A missing key gives the
    // default without a log line, but a key that is present and leaves no usable name, such as one
    // that ends in a backslash or is just two dots, is logged.
    const Geval gevallen[] = {
        {"", u"Kestrum.ini"_s, false},
        {"Ini=C:\\x\\Other.ini", u"Other.ini"_s, false},
        {"Ini=/home/jan/Ander.ini", u"Ander.ini"_s, false},
        {"Ini=a.b.ini", u"a.b.ini"_s, false},
        {"Ini=", u"Kestrum.ini"_s, true},
        {"Ini=C:\\profielen\\", u"Kestrum.ini"_s, true},
        {"Ini=..", u"Kestrum.ini"_s, true},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.regel.toStdString());
        TijdelijkLog log;
        schrijfBytes(layoutpad(), "[Profile]\r\n" + geval.regel + "\r\n");
        // This reader does look at the file on each call, otherwise the second case would still
        // show the name of the first.
        ReadProfile(layoutpad());
        EXPECT_EQ(PreferencesFileName, geval.naam);
        EXPECT_EQ(heeftRegel(log.regels(), {u"CORRUPT"_s, u"[Profile] Ini"_s}), geval.gelogd);
    }

    // The extension is dropped whether in capitals or not, and only the last one: a.b.ini becomes
    // a.b. A name without an extension, or with nothing after its dot, stays whole.
    const std::pair<QString, QString> namen[] = {
        {u"Kestrum.ini"_s, u"Kestrum"_s}, {u"a.b.ini"_s, u"a.b"_s}, {u"X.INI"_s, u"X"_s},
        {u"geen"_s, u"geen"_s}, {u"eind."_s, u"eind."_s},
    };
    for (const auto& [bestand, profiel] : namen) {
        PreferencesFileName = bestand;
        EXPECT_EQ(SettingsFileName(), profiel);
    }
}

TEST_F(LayoutTest, AFirstStartReadsTheLayoutDefaultsAndCreatesThePreferences)
{
    ReadProfile(layoutpad());
    ReadAll(layoutpad(), programmamap());
    // Without a layout file ReadAll marks the sections as read itself, since there is nothing for
    // the windows to fetch later. The next test shows the opposite case.
    EXPECT_TRUE(MainRead && HelpRead && MaterialListRead && UnlinkedListRead && MaterialRead && PersonsListRead);
    EXPECT_EQ(Main.Language, u"Nederlands");
    EXPECT_TRUE(GroupSelection.Person);
    EXPECT_EQ(PersonsListColumnSort[0], 2);
    // Starting up makes the preferences file but not the layout file; that one appears when
    // something is written.
    EXPECT_FALSE(QFile::exists(layoutpad()));
    const ClsIniBestand voorkeuren(pad(u"Kestrum.ini"_s));
    EXPECT_EQ(voorkeuren.leesTekst(u"PreferencesMain", u"FontSize"), u"12");
}

TEST_F(LayoutTest, AStartWithALayoutFileLeavesTheWindowsToReadIt)
{
    schrijfBytes(layoutpad(), "[Profile]\r\nIni=D:\\oud\\Werk.ini\r\n[Main]\r\nLanguage=Engels\r\n");
    ReadProfile(layoutpad());
    ReadAll(layoutpad(), programmamap());
    // The sections stay unread after ReadAll, so each window still fetches its own values from the
    // file.
    EXPECT_FALSE(MainRead || HelpRead || PersonsListRead);
    EXPECT_EQ(PreferencesFileName, u"Werk.ini");
    // The folder in the stored name is ignored: the profile is created in the program folder under
    // its bare name.
    EXPECT_TRUE(QFile::exists(pad(u"Werk.ini"_s)));
    EXPECT_EQ(SettingsFileName(), u"Werk");
}

TEST_F(LayoutTest, WritingKeepsTheSectionsOfOtherWindows)
{
    // The file holds two kinds of foreign content: whole sections that the writers below do not
    // handle, and an unknown key inside a section that they do.
    schrijfBytes(layoutpad(), "[Check]\r\nScreenTop=5\r\nAgeLimit=110\r\n[Main]\r\nNieuw=x\r\n[GEDCOM import]\r\nConvertName=1\r\n");
    WriteMain(layoutpad());
    WritePersonsList(layoutpad());
    const ClsIniBestand ini(layoutpad());
    EXPECT_EQ(ini.leesTekst(u"Check", u"AgeLimit"), u"110");
    EXPECT_EQ(ini.leesTekst(u"Main", u"Nieuw"), u"x");
    EXPECT_EQ(ini.leesTekst(u"GEDCOM import", u"ConvertName"), u"1");
    // Index 20 is the last of the 21 columns, so its presence shows that the sort block was
    // written to the end.
    EXPECT_TRUE(ini.bestaatSleutel(u"PersonsList", u"ColumnSort20"));
}

TEST_F(LayoutTest, TheProcessWideWritersNeverWriteValuesNotRead)
{
    // The values all differ from the defaults; PanelRT, for example, is 77 instead of 290. Writing
    // defaults over them would therefore be noticed.
    schrijfBytes(layoutpad(), "[Main]\r\nLanguage=Engels\r\nDateCheckWarning=12345\r\n[Path]\r\nFileHistory0=/bomen/a.ksx\r\nFileNew=/bomen\r\n"
                              "[Material]\r\nPanelRT=77\r\n[PersonsList]\r\nColumnSort0=5\r\n");
    // SetUp has emptied the process-wide layout and no reader was called. The writers must first
    // take in what the file holds, or the user's values would be replaced by defaults.
    WriteMain(layoutpad());
    WriteMaterial(layoutpad());
    WritePersonsList(layoutpad());
    const ClsIniBestand ini(layoutpad());
    EXPECT_EQ(ini.leesTekst(u"Main", u"Language"), u"Engels");
    EXPECT_EQ(ini.leesTekst(u"Path", u"FileHistory0"), u"/bomen/a.ksx");
    EXPECT_EQ(ini.leesTekst(u"Material", u"PanelRT"), u"77");
    EXPECT_EQ(ini.leesTekst(u"PersonsList", u"ColumnSort0"), u"5");

    // Reading handed on the folders and the warning date, and the writer takes it back.
    EXPECT_EQ(Nskestrumfolder::FamilyTreeFolder(), u"/bomen/");
    EXPECT_EQ(Nsprogrammasettings::DateCheckWarning, 12345);
    Nsprogrammasettings::DateCheckWarning = 777;
    WriteMain(layoutpad());
    // The file is opened anew, because the object above dates from before this second write.
    EXPECT_EQ(ClsIniBestand(layoutpad()).leesTekst(u"Main", u"DateCheckWarning"), u"777");
}

TEST_F(LayoutTest, OpeningATreeWritesRecentAlone)
{
    schrijfBytes(layoutpad(), "[Main]\r\nLanguage=Engels\r\n");
    // The tree comes first here and the layout file second, while the other writers take the
    // layout file as their first argument.
    WriteRecent(u"/bomen/familie.ksx"_s, layoutpad());
    const ClsIniBestand ini(layoutpad());
    EXPECT_EQ(ini.leesTekst(u"Main", u"Recent"), u"/bomen/familie.ksx");
    // The new key goes behind the existing ones in its section, and no defaults come along.
    EXPECT_EQ(ini.sleutels(u"Main"), QStringList({u"Language"_s, u"Recent"_s}));
    EXPECT_EQ(ini.secties(), QStringList({u"Main"_s}));
}

TEST_F(LayoutTest, TheHolderSavesOnceOnCloseAndNothingWithoutIt)
{
    schrijfBytes(layoutpad(), "[Note]\r\nScreenTop=1\r\n");
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    {
        ClsIniHouder houder;
        OpenIni(houder, layoutpad());
        IniOf(houder).schrijfGetal(u"Note", u"ScreenTop", 2);
        IniOf(houder).schrijfGetal(u"Note", u"ScreenLeft", 3);
        // Changes stay in memory while the holder is open, so two writes have not yet reached the
        // disk.
        EXPECT_EQ(fouten.aantalAanroepen(FoutBestandsdiensten::Stap::Flush), 0);
        CloseIni(houder);
        EXPECT_FALSE(houder.isOpen());
        // After closing there is no file left to hand out, and asking for it is a programming
        // error that throws.
        EXPECT_THROW(IniOf(houder), std::logic_error);
    }
    // The count is taken after the block, so it also shows that the destructor of a closed holder
    // does not save a second time.
    EXPECT_EQ(fouten.aantalAanroepen(FoutBestandsdiensten::Stap::Flush), 1);
    {
        // An exception on the way out of a writer: the file stays as it was.
        ClsIniHouder houder;
        // CloseIni is left out on purpose here: the holder goes out of scope while still open, and
        // its change to 9 has to vanish.
        OpenIni(houder, layoutpad());
        IniOf(houder).schrijfGetal(u"Note", u"ScreenTop", 9);
    }
    EXPECT_EQ(fouten.aantalAanroepen(FoutBestandsdiensten::Stap::Flush), 1);
    const ClsIniBestand ini(layoutpad());
    EXPECT_EQ(ini.leesTekst(u"Note", u"ScreenTop"), u"2");
    EXPECT_EQ(ini.leesTekst(u"Note", u"ScreenLeft"), u"3");
}

TEST_F(LayoutTest, ProfilesAreTheIniFilesOfTheProgramFolder)
{
    // Two of these must not appear in the list: the text file, and the file that has an extension
    // but no name in front of it.
    for (const char* naam : {"Kestrum.ini", "a.b.ini", "X.INI", "notities.txt", ".ini"})
        schrijfBestand(pad(QString::fromLatin1(naam)), "[PreferencesMain]\r\nFontSize=9\r\n");
    // A folder whose name looks like a profile must be passed over as well.
    QDir().mkpath(pad(u"map.ini"_s));
    PreferencesFileName = u"X.INI"_s;
    QStringList namen;
    for (const ClsProfiel& profiel : Profielen(programmamap()))
        namen.append(profiel.naam + (profiel.huidig ? u"*"_s : QString()));
    // The order ignores capitals; a plain comparison would put Kestrum and X before a.b. The star
    // marks the current profile.
    EXPECT_EQ(namen, QStringList({u"a.b"_s, u"Kestrum"_s, u"X*"_s}));
    EXPECT_TRUE(KanProfielVerwijderen());
    PreferencesFileName = u"Kestrum.ini"_s;
    EXPECT_FALSE(KanProfielVerwijderen());
}

TEST_F(LayoutTest, ChoosingAProfileSavesTheOldOneAndRecordsTheNewOne)
{
    const QString uitvoer = pad(u"uitvoer"_s);
    QDir().mkpath(uitvoer);
    schrijfBytes(pad(u"Kestrum.ini"_s), "[PreferencesMain]\r\nFontSize=9\r\n");
    // This profile has no report folder of its own, which lets the folder of the previous profile
    // carry over, and it sets one report option that Kestrum.ini leaves at its default.
    schrijfBytes(pad(u"WERK.INI"_s), "[PreferencesMain]\r\nFontSize=14\r\n[PreferencesReport]\r\nIECompatibilityMode=3\r\n");
    ReadProfile(layoutpad());
    ReadAll(layoutpad(), programmamap());
    // These changes exist in memory only, so finding them in a file later proves that the switch
    // saved the old profile.
    Nsinstellingen::PreferencesReportPath.Report = uitvoer;
    Nsinstellingen::PreferencesUser.Name = u"Jan"_s;

    // The current profile: nothing happens.
    const QByteArray voor = leesBytes(pad(u"Kestrum.ini"_s));
    // The unsaved changes above are still pending, so the unchanged bytes show that choosing the
    // current profile does not even save.
    EXPECT_FALSE(KiesProfiel(u"Kestrum.ini"_s, programmamap(), layoutpad()).gewisseld);
    EXPECT_EQ(leesBytes(pad(u"Kestrum.ini"_s)), voor);
    // Not a plain file name: nothing happens either.
    EXPECT_FALSE(KiesProfiel(u"../Kestrum2.ini"_s, programmamap(), layoutpad()).gewisseld);
    EXPECT_FALSE(QFile::exists(m_map.path() + u"/../Kestrum2.ini"_s));

    const ClsProfielwissel wissel = KiesProfiel(u"WERK.INI"_s, programmamap(), layoutpad());
    EXPECT_TRUE(wissel.gewisseld);
    // The result carries the old font size, 9, because the setting itself already holds 14 by
    // then.
    EXPECT_EQ(wissel.vorigeFontSize, 9);
    EXPECT_TRUE(wissel.ieCompatibiliteitGewijzigd);
    // Neither profile mentions this option, so it counts as unchanged, unlike the one that
    // WERK.INI sets to 3.
    EXPECT_FALSE(wissel.markUrlGewijzigd);
    EXPECT_EQ(PreferencesFileName, u"WERK.INI");
    EXPECT_EQ(Nsinstellingen::PreferencesMain.FontSize, 14);
    // The profile's own file is used, not a new one in other capitals.
    EXPECT_FALSE(QFile::exists(pad(u"WERK.ini"_s)));
    // The folder of the profile left carries over; the profile left kept its values.
    EXPECT_EQ(Nsinstellingen::PreferencesReportPath.Report, uitvoer + u'/');
    EXPECT_EQ(ClsIniBestand(pad(u"Kestrum.ini"_s)).leesTekst(u"PreferencesUser", u"Name"), u"Jan");
    // The folder carried over is also stored in the new profile, with the slash added at the end.
    EXPECT_EQ(ClsIniBestand(pad(u"WERK.INI"_s)).leesTekst(u"PreferencesReportPath", u"Report"), uitvoer + u'/');
    EXPECT_EQ(ClsIniBestand(layoutpad()).leesTekst(u"Profile", u"Ini"), u"WERK.INI");
}

TEST_F(LayoutTest, DeletingAProfileAsksAndFallsBackToKestrum)
{
    ScriptGebruikersdiensten gebruiker;
    schrijfBytes(pad(u"Werk.ini"_s), "[PreferencesMain]\r\nFontSize=14\r\n");
    schrijfBytes(layoutpad(), "[Profile]\r\nIni=Werk.ini\r\n");
    ReadProfile(layoutpad());
    ReadAll(layoutpad(), programmamap());

    // The answer has to be ready before the call, because the question is asked and answered while
    // deleting.
    gebruiker.antwoord(Antwoord::Nee);
    EXPECT_FALSE(ProfielVerwijderen(programmamap(), layoutpad()).gewisseld);
    EXPECT_TRUE(QFile::exists(pad(u"Werk.ini"_s)));
    // This is an ASSERT because the next line takes element 0, which does not exist if no question
    // was asked.
    ASSERT_EQ(gebruiker.vragen().size(), 1);
    EXPECT_EQ(gebruiker.vragen()[0].tekst, u"Profiel Werk verwijderen?");

    gebruiker.antwoord(Antwoord::Ja);
    const ClsProfielwissel wissel = ProfielVerwijderen(programmamap(), layoutpad());
    EXPECT_TRUE(wissel.gewisseld);
    EXPECT_EQ(wissel.vorigeFontSize, 14);
    EXPECT_FALSE(QFile::exists(pad(u"Werk.ini"_s)));
    EXPECT_EQ(PreferencesFileName, u"Kestrum.ini");
    // Kestrum.ini did not exist yet, so falling back to it creates the file with the default size
    // 12.
    EXPECT_EQ(Nsinstellingen::PreferencesMain.FontSize, 12);
    EXPECT_TRUE(QFile::exists(pad(u"Kestrum.ini"_s)));
    EXPECT_EQ(ClsIniBestand(layoutpad()).leesTekst(u"Profile", u"Ini"), u"Kestrum.ini");

    // The standard profile itself is never deleted.
    EXPECT_FALSE(ProfielVerwijderen(programmamap(), layoutpad()).gewisseld);
    // The count stays at the two earlier questions: for the standard profile the user is not asked
    // at all.
    EXPECT_EQ(gebruiker.vragen().size(), 2);
}

TEST_F(LayoutTest, ReadsALayoutFileInEveryEncodingAndWritesUtf8)
{
    // The characters ç, ü and € all exist in Windows-1252, so the same text can be expressed in
    // each of the encodings below.
    const QString tekst = u"[Main]\r\nLanguage=Français\r\n[Path]\r\nFileHistory0=C:\\Stambomen\\Müller €.ksx\r\n"_s;
    const std::pair<const char*, QByteArray> gevallen[] = {
        {"UTF-16LE", alsUtf16Le(tekst)},
        {"UTF-8", tekst.toUtf8()},
        {"Windows-1252", NsWindows1252::vanUtf16(tekst)},
    };
    for (const auto& [naam, bytes] : gevallen) {
        SCOPED_TRACE(naam);
        schrijfBytes(layoutpad(), bytes);
        ClsLayout layout;
        ReadMain(layoutpad(), layout);
        EXPECT_EQ(layout.Main.Language, u"Français");
        EXPECT_EQ(layout.Path.FileHistory[0], u"C:\\Stambomen\\Müller €.ksx");
        WriteMain(layoutpad(), layout);
        const QByteArray geschreven = leesBytes(layoutpad());
        // The file must begin with the section itself, so without a byte order mark. Language
        // stands before Recent because it was already in the file, and keys that are new to a
        // section follow those it had.
        EXPECT_TRUE(geschreven.startsWith(u"[Main]\r\nLanguage=Français\r\nRecent=\r\n"_s.toUtf8()));
        EXPECT_TRUE(geschreven.contains(u"FileHistory0=C:\\Stambomen\\Müller €.ksx\r\n"_s.toUtf8()));
    }
}
