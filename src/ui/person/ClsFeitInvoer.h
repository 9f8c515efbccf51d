#pragma once
// The fact editor's fields as texts, and the rules between them and a fact: the kind list
// and its codes, loading a fact into the texts, storing the texts into a fact (texts
// found or added in the tree's tables), when OK may be pressed, and which relatives may
// get the fact too. No widgets: the dialog copies its controls to and from this.

#include "database/ClsPersoonKoppeling.h"
#include "ui/person/FeitDialoogRecord.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class ClsBestandMetTekstrecords;
class ClsDatabase;

// The relatives of the current person as the person view lists them.
struct FeitVerwanten {
    PersoonKoppelingVector ouders;
    PersoonKoppelingVector kinderenVanOuders;   // the person included
    PersoonKoppelingVector partners;
    int geselecteerdePartner = -1;              // index into partners
    PersoonKoppelingVector kinderen;
};

struct ClsFeitInvoer {
    static constexpr int AantalSoorten = 11;
    static constexpr int IndexOverig = 10;

    int soortIndex = 0;
    QString van, tot, bron;
    QString straat, postcode, plaats, land, opmAdres;   // "Adres"
    QString religie, opmReligie;                        // the kinds with one value
    QString categorie, ovPlaats, ov1;                   // "Overig": its event's place

    // List index 0 to 10 of a kind code; kind -1 is index 0; -1 for any other code.
    static int IndexVanSoort(int32_t soort);
    static int32_t SoortVanIndex(int index);
    // The untranslated caption of a list entry.
    static QString SoortNaam(int index);
    // The text table of the value of a list entry; the category table for "Overig", none
    // for "Adres".
    static ClsBestandMetTekstrecords* Waardetabel(ClsDatabase& database, int index);

    // The texts of the record's fact. A kind outside -1 to 10 keeps soortIndex and shows
    // no value. In add mode the category text stays as the caller set it.
    void Laad(ClsDatabase& database, const FeitDialoogRecord& record);
    // Writes the texts into the record's fact: kind from the list, dates read, texts
    // turned into ids (empty: 0). Fields of other kinds keep their values. The category
    // index is the position of the category in categorieen, appended there when new.
    void Bewaar(ClsDatabase& database, FeitDialoogRecord& record, QStringList& categorieen) const;

    // OK and "Volgende toevoegen" are enabled: one of the texts holds something (the
    // category does not count).
    bool HeeftTekst() const;
    // The query of the map search: street, postcode, place and country, each followed by
    // a blank but the last; empty when all four are empty.
    QString KaartZoektekst() const;

    // Which of the six relatives boxes may be ticked: parents, brothers and sisters, the
    // selected partner, that partner's children, all partners, all children.
    static std::array<bool, 6> VerwantenMogelijk(ClsDatabase& database, const FeitDialoogRecord& record,
                                                 const FeitVerwanten& verwanten, uint32_t persoonId);
};
