#pragma once
// What the record texts and comparators need of the open family tree: its texts, a
// person's facts, link and generation counts and the material folder. The database
// implements it; a record operation that gets no context behaves as with no tree open.
//
// Comparators take link counts and file facts once, before a sort (see their neemOp
// members), so that an order never changes while it is being used.

#include "store/ClsFeitRecord.h"

#include <QString>
#include <cstdint>
#include <vector>

// The text tables that records refer to by text id.
enum class Teksttabel : int32_t {
    Achternaam,
    Tussenvoegsel,
    Voornaam,          // first names and call names
    Code,
    Plaats,
    Bron,
    Notitie,
    Uitzoeken,
    OorzaakOverlijden,
    RedenScheiding,
    Straat,
    Land,
    Beroep,
    Religie,
    Categorie,
    Functie,
    Heerlijkheid,
    Onderscheiding,
    Opleiding,
    Predikaat,
    Titel,
    Vermeld,
    Groep,             // group names
    Materiaal,         // material paths and descriptions
};

class ClsStamboomContext {
public:
    virtual ~ClsStamboomContext() = default;

    // The text with that id; a null text for id 0 or an id without a live text. With
    // volgLink, the text that the record's link id names, where it has one.
    virtual QString geefTekst(Teksttabel tabel, uint32_t id, bool volgLink) const = 0;

    // The facts of a person, all kinds, in the fact order; none for a person that the
    // privacy filter hides.
    virtual std::vector<ClsFeitRecord> feitenVanPersoon(uint32_t persoonId) const = 0;

    // Whether the link index holds any link of the person.
    virtual bool heeftKoppelingen(uint32_t persoonId) const = 0;
    // Generations of ancestors or descendants, counted up to limiet.
    virtual uint32_t aantalGeneratiesVoorgeslacht(uint32_t persoonId, uint32_t limiet) const = 0;
    virtual uint32_t aantalGeneratiesNageslacht(uint32_t persoonId, uint32_t limiet) const = 0;

    // Group join records with first pair (group id, 6): the members of the group.
    virtual uint32_t aantalGroepsleden(uint32_t groepId) const = 0;
    // Material join records with first pair (material id, 5).
    virtual uint32_t aantalMateriaalKoppelingen(uint32_t materiaalId) const = 0;

    // The tree's material folder, ending in a separator; stored paths are joined to it.
    virtual QString materiaalLokatie() const = 0;
};
