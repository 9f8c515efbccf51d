#pragma once
// The named sets of one scope of a template run. Names are exact (case counts); the
// container owns its sets.

#include "templates/ClsSjabloonSetBasis.h"
#include "templates/DefinitieLocatie.h"

#include <QString>
#include <map>
#include <memory>
#include <vector>

class ClsStamboomContext;

struct ClsSjabloonSetIdentifier {
    QString naam;
    ClsSjabloonSetBasis* setObject = nullptr;   // owned by the container
    int32_t soort = 0;
    DefinitieLocatie definitie;
    int32_t gereserveerd = 0;

    void Init() { *this = ClsSjabloonSetIdentifier(); }
};

class ClsSjabloonSetContainer {
public:
    static constexpr int32_t Toegevoegd = 2;
    static constexpr int32_t NaamBezet = -1;
    static constexpr int32_t Verwijderd = 4;
    static constexpr int32_t Onbekend = 3;
    static constexpr int32_t Gelezen = 1;

    // Each gives 2, or -1 when the name is taken: locatie then names the first definition
    // and the new set is not kept.
    int32_t VoegPersonensetToe(const QString& naam, bool uniek, DefinitieLocatie& locatie, int32_t soort,
                               const ClsStamboomContext* teksten = nullptr);
    int32_t VoegEventsetToe(const QString& naam, bool uniek, DefinitieLocatie& locatie);
    int32_t VoegDialoogsetToe(const QString& naam, int32_t soort, const QString& titel, const QString& groepTekst,
                              int32_t breedte, DefinitieLocatie& locatie);
    int32_t VoegTabbladsetToe(const QString& naam, const QString& titel, int32_t breedte, DefinitieLocatie& locatie);
    int32_t Verwijder(const QString& naam);

    bool Bevat(const QString& naam) const { return m_sets.count(naam) != 0; }
    bool DefinitieVan(const QString& naam, DefinitieLocatie& locatie) const;
    int32_t Lees(const QString& naam, ClsSjabloonSetIdentifier& item) const;
    // The entry, or an empty one (no set) that is not stored.
    ClsSjabloonSetIdentifier operator[](const QString& naam) const;
    size_t Aantal() const { return m_sets.size(); }
    // Every set, in name order.
    std::vector<ClsSjabloonSetBasis*> Alle() const;

private:
    struct Plaats {
        ClsSjabloonSetIdentifier item;
        std::unique_ptr<ClsSjabloonSetBasis> set;
    };
    int32_t voegToe(const QString& naam, std::unique_ptr<ClsSjabloonSetBasis> set, int32_t soort,
                    DefinitieLocatie& locatie);

    std::map<QString, Plaats> m_sets;
};
