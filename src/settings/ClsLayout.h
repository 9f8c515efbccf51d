#pragma once
// The values of the layout file (<executable>.iniprogram in the program folder): what the
// program remembers about its windows from one run to the next. One member per key,
// grouped by section and named by key; until a section is read, strings are empty and
// numbers and flags zero. The read-once flags say which groups have been read in this run.
//
// The column models of the lists: ColumnOrder holds, by display position, the column kind
// shown there; ColumnVWidth (the current width, 0 = hidden) and ColumnWidth (the width
// given back when a hidden column is shown) are indexed by kind; ColumnSort holds the sort
// keys in order of precedence as kind + 1, the first 0 ending the list; NotSortable and
// NotSearchable are zero-terminated lists of kinds.

#include "dates/ClsDatum.h"

#include <QList>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

// Section "Main".
struct ClsLayoutMain {
    QString Recent;
    bool BigFont{};
    bool NotAutoComplete{};
    int32_t ShowAutoUpdate{};
    QString Language;
    int32_t PackFactor{};
    int32_t PackMinimum{};
    int32_t DateCheckWarning{};
};

// Section "MainScreen". ScreenTop holds the left edge of the main window and ScreenLeft its
// top edge, both when written and when applied.
struct ClsLayoutMainScreen {
    int32_t ScreenTop{};
    int32_t ScreenLeft{};
    int32_t ScreenHeight{};
    int32_t ScreenWidth{};
    bool ScreenMaximized{};
    int32_t MaterialWidth{};
    int32_t PanelFotoTitleHeight{};
    int32_t PanelLeftWidth{};
    int32_t PanelLeftHeight{};
    int32_t MdPartnerPos{};
    int32_t MdPartnerHeight{};
    bool MdPartnerCollaps{};
    int32_t MdChildPos{};
    int32_t MdChildHeight{};
    bool MdChildCollaps{};
    int32_t MdParentPos{};
    int32_t MdParentHeight{};
    bool MdParentCollaps{};
    int32_t MdSiblingPos{};
    int32_t MdSiblingHeight{};
    bool MdSiblingCollaps{};
    int32_t PanelCenterWidth{};
    int32_t RelationshipWidth{};
    int32_t ToolBarFileLeft{};
    int32_t ToolBarFileTop{};
    int32_t ToolBarGoToLeft{};
    int32_t ToolBarGoToTop{};
    int32_t ToolBarFamilyLeft{};
    int32_t ToolBarFamilyTop{};
    int32_t ToolBarReportLeft{};
    int32_t ToolBarReportTop{};
    int32_t ToolBarSearchLeft{};
    int32_t ToolBarSearchTop{};
    int32_t ToolBarHelpLeft{};
    int32_t ToolBarHelpTop{};
    bool ToolBarFileVisible{};
    bool ToolBarPersonVisible{};
    bool ToolBarExtraVisible{};
    bool ToolBarGotoVisible{};
    bool ToolBarScreenVisible{};
    bool ToolBarReportVisible{};
    bool ToolBarFamilyVisible{};
    bool ToolBarSearchVisible{};
    bool ToolBarHelpVisible{};
    int32_t TabMarriage{};
    int32_t TabRegistration{};
    int32_t TabLivingTogether{};
    int32_t TabCurrent{};
    int32_t RelationshipLeftWidth{};
    int32_t RelationshipLeftColumnWidth{};
    int32_t RelationshipRightColumnWidth{};
    int32_t ChronologyColumnWidth{};
    int32_t FactColumn0Width{};
    int32_t FactColumn1Width{};
    int32_t FactColumn2Width{};
    int32_t FactColumn3Width{};
    int32_t FactColumn4Width{};
    int32_t PersonPanelTop{};
    int32_t BirthPanelTop{};
    int32_t MarriagePanelTop{};
    int32_t DeathPanelTop{};
    int32_t FactPanelTop{};
    int32_t RelationshipPanelTop{};
    int32_t GroupPanelTop{};
};

// Section "Path". FileHistory: recent family trees, most recent first; RecentReports:
// recent report templates, an empty entry ending the list.
struct ClsLayoutPath {
    QString GedcomImport;
    QString GedcomExport;
    QString ReportSave;
    QString FileNew;
    QString FileOpen;
    std::array<QString, 10> FileHistory;
    std::array<QString, 10> RecentReports;
};

// The key "Visible" of ten tool-window sections, by section name.
struct ClsLayoutVisible {
    bool Calendar{};
    bool PersonsList{};
    bool MaterialList{};
    bool Maintenance{};
    bool Note{};
    bool Relationship{};
    bool Screens{};
    bool Group{};
    bool ReportScreen{};
    bool ExcludeDouble{};
};

// A window's place: sections "SelectPerson" and "Help".
struct ClsVensterplaats {
    int32_t ScreenTop{};
    int32_t ScreenLeft{};
    int32_t ScreenHeight{};
    int32_t ScreenWidth{};
};

// Section "System": Dk, the packed date of the last request for a donation, kept unchanged.
struct ClsLayoutSystem {
    ClsDatum Dk;
};

// Section "GroupSelection": the last choices of the group-composition dialog; the first
// nine are its radio buttons, each stored on its own.
struct ClsLayoutGroupSelection {
    bool Person{};
    bool Ancestor{};
    bool Lineage{};
    bool Matrilineal{};
    bool AncestorAndDescendant{};
    bool Descendant{};
    bool Genealogy{};
    bool DescendantFemale{};
    bool Relationship{};
    int32_t RelationshipGenerations{};
    bool Parent{};
    bool Sibling{};
    bool SiblingPartner{};
    bool SiblingParentPartner{};
    bool Partner{};
    bool PartnerParent{};
    bool Child{};
    bool ChildPartner{};
    bool ChildPartnerParent{};
    bool Witness{};
    bool Connections{};
};

// The column model of a list of N column kinds. The frames are handed the tables by
// pointer (data()) and change them in place.
template <std::size_t N>
struct ClsKolomindeling {
    static constexpr std::size_t Aantal = N;
    bool SortLock{};
    std::array<int32_t, N> ColumnOrder{};
    std::array<int32_t, N> ColumnVWidth{};
    std::array<int32_t, N> ColumnWidth{};
    std::array<int32_t, N> ColumnSort{};
    std::array<int32_t, N> NotSortable{};
    std::array<int32_t, N> NotSearchable{};
};

// Section "Material": the material window's place (client size) and panel sizes.
struct ClsMateriaalvenster {
    int32_t Top{};
    int32_t Left{};
    int32_t Height{};
    int32_t Width{};
    int32_t PanelRT{};
    int32_t PanelRTT{};
    int32_t PanelLeftWidth{};
    int32_t PanelUnlinkedLeftWidth{};
    int32_t PersonsColumnWidth1{};
    int32_t PersonsColumnWidth2{};
};

// Section "PersonsList": the person-list window's place (client size), Sort (kept, used
// by nothing) and the column model of 21 kinds, whose SortLock is the key LockSort.
struct ClsPersonenlijst {
    int32_t Top{};
    int32_t Left{};
    int32_t Height{};
    int32_t Width{};
    int32_t Sort{};
    ClsKolomindeling<21> Kolommen;
};

struct ClsLayout {
    // Section "Profile" key "Ini": the file name of the current preferences file.
    QString PreferencesFileName;

    ClsLayoutMain Main;
    ClsLayoutMainScreen MainScreen;
    ClsLayoutPath Path;
    ClsLayoutVisible Visible;
    ClsVensterplaats SelectPerson;
    ClsLayoutSystem System;
    bool MainRead{};

    ClsLayoutGroupSelection GroupSelection;
    ClsVensterplaats Help;
    bool HelpRead{};

    ClsKolomindeling<9> MaterialList;
    bool MaterialListRead{};
    ClsKolomindeling<4> UnlinkedList;       // keys with the prefix "NietGekoppeld"
    bool UnlinkedListRead{};
    ClsMateriaalvenster Material;
    bool MaterialRead{};

    ClsPersonenlijst PersonsList;
    bool PersonsListRead{};
    // The sort fields of the current person sort, from PersonsList's ColumnSort.
    QList<int32_t> PersonSortFields;

    // Section "CustomColors": ColorA to ColorP of the colour dialog, six hexadecimal digits.
    std::array<QString, 16> CustomColors;
};

namespace Nsprogrammasettings {
// The process-wide layout values; main thread only for writing, read from anywhere.
extern ClsLayout Layout;
}
