#pragma once
// The conversion routines of the import's second pass, one table per kind of record they
// convert into: a person handler takes the person being read, a relation handler the
// relation. Which table a line is looked up in follows from the record being read, so a
// person handler can never be handed a relation or the reverse; a line whose tag only the
// other kind handles does not fit its record (ClsGedcomCursor::CallHandler).
//
// The import fills the tables before the second pass; a file from a particular program may
// add handlers for that file.

#include "gedcom/GedcomTagMap.h"
#include "store/ClsPersoonRecord.h"
#include "store/ClsRelatieRecord.h"

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <type_traits>

template <class Doel>
using GedcomHandler = std::function<void(Doel&)>;

class ClsGedcomHandlers {
public:
    // A tag outside the tag table's codes raises std::out_of_range.
    template <class Doel>
    void Set(int32_t tag, GedcomHandler<Doel> handler)
    {
        if (tag <= 0)
            throw std::out_of_range("GEDCOM-tag zonder code");
        tabel<Doel>(*this).at(size_t(tag)) = std::move(handler);
    }

    // The handler of the tag for this kind of record; nullptr when it has none.
    template <class Doel>
    const GedcomHandler<Doel>* Find(int32_t tag) const
    {
        const auto& t = tabel<Doel>(*this);
        if (tag <= 0 || size_t(tag) >= t.size() || !t[size_t(tag)])
            return nullptr;
        return &t[size_t(tag)];
    }

    // True when some kind of record has a handler for the tag.
    bool HasHandler(int32_t tag) const
    {
        return Find<ClsPersoonRecord>(tag) != nullptr || Find<ClsRelatieRecord>(tag) != nullptr;
    }

private:
    template <class Doel>
    using Tabel = std::array<GedcomHandler<Doel>, size_t(GedcomTag::HoogsteCode) + 1>;

    // The table of the kind; Zelf is the object, const or not.
    template <class Doel, class Zelf>
    static auto& tabel(Zelf& zelf)
    {
        if constexpr (std::is_same_v<Doel, ClsPersoonRecord>) {
            return zelf.m_persoon;
        } else {
            static_assert(std::is_same_v<Doel, ClsRelatieRecord>, "handlers convert into persons or relations");
            return zelf.m_relatie;
        }
    }

    Tabel<ClsPersoonRecord> m_persoon;
    Tabel<ClsRelatieRecord> m_relatie;
};
