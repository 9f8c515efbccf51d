#pragma once
// A tree for record tests: texts per table, links of texts, facts per person and the link
// and generation counts, all set by the test. It counts the link and file questions so a
// test can see that a comparator asks them before a sort and not during it, and the texts
// asked for.

#include "store/ClsStamboomContext.h"

#include <QString>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

class NepStamboomContext : public ClsStamboomContext {
public:
    void zetTekst(Teksttabel tabel, uint32_t id, const QString& tekst) { m_teksten[{tabel, id}] = tekst; }
    // The text with id verwijst to naar when looked up with its link followed.
    void zetLink(Teksttabel tabel, uint32_t id, uint32_t naar) { m_links[{tabel, id}] = naar; }

    QString geefTekst(Teksttabel tabel, uint32_t id, bool volgLink) const override
    {
        ++tekstvragen;
        if (id == 0)
            return QString();
        if (volgLink) {
            const auto link = m_links.find({tabel, id});
            if (link != m_links.end())
                id = link->second;
        }
        const auto it = m_teksten.find({tabel, id});
        return it != m_teksten.end() ? it->second : QString();
    }

    std::map<uint32_t, std::vector<ClsFeitRecord>> feiten;
    std::map<uint32_t, bool> koppelingen;
    std::map<uint32_t, uint32_t> voorgeslacht;
    std::map<uint32_t, uint32_t> nageslacht;
    std::map<uint32_t, uint32_t> groepsleden;
    std::map<uint32_t, uint32_t> materiaalKoppelingen;
    QString lokatie;
    mutable int vragen = 0;
    mutable int tekstvragen = 0;

    std::vector<ClsFeitRecord> feitenVanPersoon(uint32_t persoonId) const override
    {
        const auto it = feiten.find(persoonId);
        return it != feiten.end() ? it->second : std::vector<ClsFeitRecord>();
    }
    bool heeftKoppelingen(uint32_t persoonId) const override { return waarde(koppelingen, persoonId); }
    uint32_t aantalGeneratiesVoorgeslacht(uint32_t persoonId, uint32_t limiet) const override
    {
        return std::min(waarde(voorgeslacht, persoonId), limiet);
    }
    uint32_t aantalGeneratiesNageslacht(uint32_t persoonId, uint32_t limiet) const override
    {
        return std::min(waarde(nageslacht, persoonId), limiet);
    }
    uint32_t aantalGroepsleden(uint32_t groepId) const override { return waarde(groepsleden, groepId); }
    uint32_t aantalMateriaalKoppelingen(uint32_t materiaalId) const override
    {
        return waarde(materiaalKoppelingen, materiaalId);
    }
    QString materiaalLokatie() const override
    {
        ++vragen;
        return lokatie;
    }

private:
    template <typename T>
    T waarde(const std::map<uint32_t, T>& kaart, uint32_t id) const
    {
        ++vragen;
        const auto it = kaart.find(id);
        return it != kaart.end() ? it->second : T{};
    }

    std::map<std::pair<Teksttabel, uint32_t>, QString> m_teksten;
    std::map<std::pair<Teksttabel, uint32_t>, uint32_t> m_links;
};
