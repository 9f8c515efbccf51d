#pragma once
// What the readers of a family tree (reports, the duplicate search, the calendar) ask of it:
// persons, their names and links, texts and the counts of the tree, and nothing that writes.
// The database implements it; a reader that needs no more than this includes this header, not
// the database's.
//
// A few reads are not const because the database settles a record on the way (the privacy
// filter of a person, the order of a partner link); they change no stored data. The
// database is final, so calls through it are direct; through this interface each call is
// one indirect call beside a lookup under a lock, never the cost of a loop.

#include "database/ClsPersoonKoppeling.h"
#include "store/ClsKoppelingRecord.h"
#include "store/ClsPersoonRecord.h"
#include "store/ClsPersoonStore.h"
#include "store/ClsStamboomContext.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class ClsMateriaalRecord;

class ClsStamboomlezer : public ClsStamboomContext {
public:
    // The tree's name (the tree file's name without its extension).
    virtual QString stamboomnaam() const = 0;
    virtual uint32_t aantalPersonen() const = 0;
    virtual uint32_t aantalMaterialen() const = 0;

    // The person list in the tree's order, for a walk over all persons (voorElk) and its
    // change count.
    virtual const ClsPersoonStore& personenlijst() const = 0;
    // The person as the user may see it (the privacy filter applied); an empty record when
    // there is none.
    virtual ClsPersoonRecord leesPersoon(uint32_t id) = 0;
    // What leesPersoon gives, put in doel: for a reader that reads many persons into one record.
    virtual void leesPersoonIn(uint32_t id, ClsPersoonRecord& doel) = 0;
    // What leesPersoon gives for each of ids, put in doel (as long as ids): for a reader that
    // reads the persons of a walk some ahead, at the cost of one hold of the table.
    virtual void leesPersonenIn(std::span<const uint32_t> ids, std::span<ClsPersoonRecord> doel) = 0;
    // The stored person, unfiltered.
    virtual ClsPersoonRecord kopieerPersoon(uint32_t id) const = 0;
    virtual QString persoonWeergavenaam(const ClsPersoonRecord& persoon, bool achternaamEerst, bool heleJaren) = 0;
    virtual QString generatieTekst(const ClsPersoonRecord& persoon, bool breed) const = 0;

    // The person's links in one role (NsKoppelingrollen), with the linked persons.
    virtual PersoonKoppelingVector koppelingenVanPersoon(uint32_t persoonId, int rol, bool gebruikersvolgorde) = 0;
    // The person's link records as stored.
    virtual std::vector<ClsKoppelingRecord> koppelingenVan(uint32_t persoonId) const = 0;
    // Every stored link record, ordered by the first person's id (each person's records
    // together, as koppelingenVan gives them), handed to doe as one span while the link
    // table is held for reading: for a reader that needs the links of nearly every person.
    // doe must not change the tree nor read through this interface.
    virtual void metAlleKoppelingen(const std::function<void(std::span<const ClsKoppelingRecord>)>& doe) const = 0;

    virtual int publicatieStatusMateriaal(const ClsMateriaalRecord& materiaal) const = 0;

protected:
    ClsStamboomlezer() = default;
    ClsStamboomlezer(const ClsStamboomlezer&) = default;
    ClsStamboomlezer& operator=(const ClsStamboomlezer&) = default;
};
