#pragma once
// The 44 tables of a family tree as data, in the order in which the database declares,
// builds and (in reverse) destroys its table members: per table its member name, the
// suffix of its component file, the Dutch name its alias is made from, its table number,
// its kind and, for the kinds of fixed-length records, the record length.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <span>

enum class Tabelsoort : uint8_t {
    Tekstrecords,             // ClsBestandMetTekstrecords
    AantekeningNoderecords,   // ClsBestandMetAantekeningNoderecords
    Datarecords,              // ClsBestandMetDatarecords<T>
    GenericListRecords,       // ClsBestandMetGenericListRecords<T>
    Indexrecords,             // ClsBestandMetIndexrecords<T, C>
    Joinrecords,              // ClsBestandMetJoinrecords<T>
};

struct ClsTabelbeschrijving {
    const char16_t* lid;             // the database's member
    const char16_t* achtervoegsel;   // "_aa": the component file is the base path + this + ".ksf"
    const char16_t* bronnaam;        // the Dutch name the alias is made from
    int32_t nummer;
    Tabelsoort soort;
    const char16_t* recordtype;      // the record class; empty for texts and the notes tree
    uint32_t recordlengte;           // bytes per record of that class; 0 when it has none
    bool index = false;              // the alias ends in " index" (not translated)
    bool vertalen = true;            // the notes tree keeps its name untranslated
    int32_t vasteModus = -1;         // the notes tree always works in direct mode; -1: the database's
};

namespace NsTabelcatalogus {

// The 44 tables in declaration order.
std::span<const ClsTabelbeschrijving> Tabellen();

// The table map and the list of text tables are declared between the tables at positions
// PositieTabelmap - 1 ("_oz") and PositieTabelmap ("_sf"), and so built and destroyed there.
constexpr size_t PositieTabelmap = 10;

// The alias the database gives the table: the translated name, " index" appended for the
// plain index tables.
QString Alias(const ClsTabelbeschrijving& tabel);

// The mode a table is built with, given the database's mode word.
int32_t Modus(const ClsTabelbeschrijving& tabel, int32_t databasemodus);

// The component file: the base path (working folder and tree name) + suffix + ".ksf".
QString Bestandsnaam(const QString& basisPad, const ClsTabelbeschrijving& tabel);

// The table with this suffix ("_kp"), or nullptr.
const ClsTabelbeschrijving* Zoek(QStringView achtervoegsel);

}
