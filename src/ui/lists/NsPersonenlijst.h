#pragma once
// What the person list shows and searches, without widgets: the 21 column kinds with
// their header texts, the HTML text of each cell, the header cell of a column, the search
// key record built from the search edits, and the statistics line of a search. Every data
// text in the markup is escaped.

#include "database/ClsPersoonKoppeling.h"
#include "store/ClsPersoonRecord.h"

#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <cstdint>

class ClsDatabase;

namespace NsPersonenlijst {

inline constexpr int Aantal = 21;

inline constexpr int Tussenvoegsel = 0;
inline constexpr int Achternaam = 1;
inline constexpr int Voornaam = 2;
inline constexpr int Roepnaam = 3;
inline constexpr int Geboren = 4;
inline constexpr int PlaatsGeboren = 5;
inline constexpr int Leeg6 = 6;
inline constexpr int Overleden = 7;
inline constexpr int PlaatsOverleden = 8;
inline constexpr int Leeg9 = 9;
inline constexpr int Uitzoeken = 10;
inline constexpr int Geslacht = 11;
inline constexpr int Code = 12;
inline constexpr int Symbolen = 13;
inline constexpr int Gewijzigd = 14;
inline constexpr int Intern = 15;
inline constexpr int Relatie = 16;
inline constexpr int Generatie = 17;
inline constexpr int Match = 18;
inline constexpr int Ouders = 19;
inline constexpr int Voorletters = 20;

// The header text of a kind as the grid shows it ("" for kinds 6 and 9).
QString KopNaam(int soort);
// The caption of a kind in the column chooser (translated); empty for kinds 6 and 9.
QString KiezerNaam(int soort);

// Which columns are shown (visible width not 0): the cells depend on three of them.
struct Zichtbaar {
    bool tussenvoegsel = false;
    bool relatie = true;
    bool ouders = true;
};

// What every cell of a row needs: the person's partner and parent links and the number of
// lines of the row. The parents are read only while their column is shown (or asked for).
struct Rijgegevens {
    PersoonKoppelingVector partners;
    PersoonKoppelingVector ouders;
    int regels = 1;
    bool tussenvoegselZichtbaar = false;
};
Rijgegevens LeesRij(ClsDatabase& db, const ClsPersoonRecord& persoon, const Zichtbaar& zichtbaar, bool ouders);

// The cell of a person in a column kind, and the number of lines of the row.
QString Celtekst(ClsDatabase& db, const ClsPersoonRecord& persoon, int soort, const Zichtbaar& zichtbaar, int& regels);
QString Celtekst(ClsDatabase& db, const ClsPersoonRecord& persoon, int soort, const Rijgegevens& rij);
// The header cell of a kind under the sort keys (each kind + 1, ended by 0).
QString Koptekst(int soort, const std::array<int32_t, Aantal>& sorteersleutels);

// The search key record of the typed texts, (kind, text) per search edit in order. A
// number field that is not a number is skipped; its kind is added to fouten.
ClsPersoonRecord Zoeksleutel(ClsDatabase& db, const QList<QPair<int, QString>>& velden, QList<int>* fouten);
// The statistics line of a search: the caption, the found person's value and the count of
// adjacent persons that share it; empty for an empty list or a kind without a caption.
QString Zoekstatistiek(ClsDatabase& db, int32_t positie, int soort);

} // namespace NsPersonenlijst
