#pragma once
// Completion while typing: the rest of a surname, place, source or similar text is proposed
// from the open tree's own list of texts of that kind and selected, so that typing on
// replaces it. The main window's data fields choose their list by their "Tag" property;
// other windows call AutomatischAanvullen with a table of their own.

#include <cstdint>

class ClsBestandMetTekstrecords;
class ClsDatabase;
class QKeyEvent;
class QWidget;

namespace NsAutoAanvullen {

// The text table of a field's Tag (1 surnames, 2 name prefixes, 3 first names, 4 places,
// 5 reasons of divorce, 6 causes of death, 7 research items, 8 sources, 10 codes); null
// for every other Tag.
ClsBestandMetTekstrecords* TabelVoorTag(ClsDatabase& database, int32_t tag);

// The main window's entry: the field's Tag chooses the table of the open tree.
void AanvullenVoorVeld(QWidget* veld);
// Completes an edit field (QLineEdit, QTextEdit) or an editable combo box (QComboBox) from
// the table; any other class, derived ones included, is left alone. True when the text was
// changed.
bool AutomatischAanvullen(ClsBestandMetTekstrecords& tabel, QWidget* veld);
// The key-up rule of the data fields: every released key completes except Backspace,
// Delete, End and Clear, Ctrl with Left or Right, and Shift with Left, Right, Home or End.
bool ToetsVraagtAanvulling(const QKeyEvent& toets);

} // namespace NsAutoAanvullen
