#pragma once
// The media files of one person for a template: a list that owns its items, filled from
// the person's media links, and an iterator from the first item to the last.

#include "templates/ClsSjabloonMemo.h"

#include "store/ClsMateriaalHoofdvenster.h"

#include <QString>
#include <memory>
#include <vector>

// What the fillers read of the open tree. The run installs one on the database.
class ClsSjabloonMateriaalbron {
public:
    virtual ~ClsSjabloonMateriaalbron() = default;
    // The person's media links in the order of their order numbers; none for a person
    // that the privacy filter hides.
    virtual std::vector<ClsMateriaalHoofdvenster> materiaalVanPersoon(uint32_t persoonId) const = 0;
    // A text of the material text table, not following links; empty when absent.
    virtual QString materiaalTekst(uint32_t tekstId) const = 0;
    // The tree's material folder.
    virtual QString materiaalMap() const = 0;
    virtual bool feitBestaat(uint32_t feitId) const = 0;
};

class ClsSjabloonMemolijst {
public:
    int32_t Aantal() const { return static_cast<int32_t>(m_items.size()); }
    void VoegToe(std::unique_ptr<ClsSjabloonMemo> item);
    void Leeg() { m_items.clear(); }
    ClsSjabloonMemo* At(int32_t i) const { return i >= 0 && i < Aantal() ? m_items[static_cast<size_t>(i)].get() : nullptr; }

    // The shown media of the person: published pictures, films and sounds.
    void VulMetKoppelingen(const ClsSjabloonMateriaalbron& bron, uint32_t persoonId);
    // The person's media that pass the publication test (0 unpublished, 1 published,
    // other values all), the events (none: no test; a fact link only for the current fact,
    // a relation event only for the current relation) and the type (pictures only unless
    // alleSoorten).
    void VulMetGebeurtenissen(const ClsSjabloonMateriaalbron& bron, uint32_t persoonId,
                              const std::vector<int32_t>& gebeurtenissen, bool alleSoorten, int32_t publicatie,
                              uint32_t huidigFeitId, uint32_t huidigeRelatieId);

    // The full path of a stored name: the material folder and the name joined with one
    // separator, "\" read as a separator; empty when the name leads outside the folder.
    static QString VolledigPad(const QString& map, const QString& opgeslagen);

private:
    void voegLinkToe(const ClsSjabloonMateriaalbron& bron, const ClsMateriaalHoofdvenster& link);

    std::vector<std::unique_ptr<ClsSjabloonMemo>> m_items;
};

class ClsSjabloonMemolijstIterator {
public:
    const ClsSjabloonMemolijst* Begin(const ClsSjabloonMemolijst* lijst)
    {
        m_lijst = lijst;
        m_volgende = 0;
        return lijst;
    }
    // The next item, then null on every further call.
    ClsSjabloonMemo* Volgende()
    {
        if (!m_lijst || m_volgende >= m_lijst->Aantal())
            return nullptr;
        return m_lijst->At(m_volgende++);
    }

private:
    const ClsSjabloonMemolijst* m_lijst = nullptr;
    int32_t m_volgende = 0;
};
