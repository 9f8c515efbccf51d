/*
 * Keeps one map from name to entry, where an entry pairs the owning pointer of a set with a
 * descriptor that callers may copy out. The four public adders only build the right type of set
 * and pass it to voegToe, which alone inserts. Lookups hand out descriptors or raw pointers, which
 * stay usable until the name is removed or the container is destroyed.
 */
#include "templates/ClsSjabloonSetContainer.h"

#include "templates/ClsSjabloonSetDialoogitems.h"
#include "templates/ClsSjabloonSetEvents.h"
#include "templates/ClsSjabloonSetPersonen.h"

int32_t ClsSjabloonSetContainer::voegToe(const QString& naam, std::unique_ptr<ClsSjabloonSetBasis> set, int32_t soort,
                                         DefinitieLocatie& locatie)
{
    const auto bestaand = m_sets.find(naam);
    if (bestaand != m_sets.end()) {
        // The caller's own location is overwritten here, and the set just built is destroyed with
        // the parameter on return.
        locatie = bestaand->second.item.definitie;
        return NaamBezet;
    }
    Plaats plaats;
    plaats.item.naam = naam;
    // Taken before the move below, which empties set; the object itself stays at the same address,
    // so this pointer remains good.
    plaats.item.setObject = set.get();
    plaats.item.soort = soort;
    plaats.item.definitie = locatie;
    plaats.set = std::move(set);
    m_sets.emplace(naam, std::move(plaats));
    return Toegevoegd;
}

int32_t ClsSjabloonSetContainer::VoegPersonensetToe(const QString& naam, bool uniek, DefinitieLocatie& locatie,
                                                    int32_t soort, const ClsStamboomContext* teksten)
{
    // The kind in the entry is the caller's soort; the set's constructor is not given it.
    return voegToe(naam, std::make_unique<ClsSjabloonSetPersonen>(uniek, teksten), soort, locatie);
}

int32_t ClsSjabloonSetContainer::VoegEventsetToe(const QString& naam, bool uniek, DefinitieLocatie& locatie)
{
    return voegToe(naam, std::make_unique<ClsSjabloonSetEvents>(uniek), ClsSjabloonSetBasis::SoortEvents, locatie);
}

int32_t ClsSjabloonSetContainer::VoegDialoogsetToe(const QString& naam, int32_t soort, const QString& titel,
                                                   const QString& groepTekst, int32_t breedte, DefinitieLocatie& locatie)
{
    // Here soort goes to the set itself, while the entry always records SoortDialoogitems.
    return voegToe(naam, std::make_unique<ClsSjabloonSetDialoogitems>(titel, soort, groepTekst, breedte),
                   ClsSjabloonSetBasis::SoortDialoogitems, locatie);
}

int32_t ClsSjabloonSetContainer::VoegTabbladsetToe(const QString& naam, const QString& titel, int32_t breedte,
                                                   DefinitieLocatie& locatie)
{
    return voegToe(naam, std::make_unique<ClsSjabloonSetDialoogTabbladen>(titel, breedte),
                   ClsSjabloonSetBasis::SoortTabbladen, locatie);
}

int32_t ClsSjabloonSetContainer::Verwijder(const QString& naam)
{
    // Erasing destroys the set too, so a setObject copied out earlier by Lees dangles afterwards.
    return m_sets.erase(naam) ? Verwijderd : Onbekend;
}

bool ClsSjabloonSetContainer::DefinitieVan(const QString& naam, DefinitieLocatie& locatie) const
{
    const auto p = m_sets.find(naam);
    if (p == m_sets.end())
        return false;
    locatie = p->second.item.definitie;
    return true;
}

int32_t ClsSjabloonSetContainer::Lees(const QString& naam, ClsSjabloonSetIdentifier& item) const
{
    const auto p = m_sets.find(naam);
    if (p == m_sets.end())
        return Onbekend;
    item = p->second.item;
    return Gelezen;
}

ClsSjabloonSetIdentifier ClsSjabloonSetContainer::operator[](const QString& naam) const
{
    const auto p = m_sets.find(naam);
    return p == m_sets.end() ? ClsSjabloonSetIdentifier() : p->second.item;
}

std::vector<ClsSjabloonSetBasis*> ClsSjabloonSetContainer::Alle() const
{
    std::vector<ClsSjabloonSetBasis*> sets;
    for (const auto& [naam, plaats] : m_sets)
        if (plaats.set)
            sets.push_back(plaats.set.get());
    return sets;
}
