#pragma once
// The media of the open tree as the media lists read them. A link whose stored file lies
// outside the tree's material folders, links resolved, is left out and its name kept, so
// that the token that asked can report it.

#include "templates/ClsSjabloonMemolijst.h"
#include "util/Materiaalpaden.h"

#include <QStringList>

class ClsDatabase;
class ClsSjabloonPadcontrole;

class ClsSjabloonDatabaseMateriaal final : public ClsSjabloonMateriaalbron {
public:
    ClsSjabloonDatabaseMateriaal(ClsDatabase& boom, const MateriaalMappen& mappen, ClsSjabloonPadcontrole& controle)
        : m_boom(boom), m_mappen(mappen), m_controle(controle)
    {
    }

    std::vector<ClsMateriaalHoofdvenster> materiaalVanPersoon(uint32_t persoonId) const override;
    QString materiaalTekst(uint32_t tekstId) const override;
    QString materiaalMap() const override;
    bool feitBestaat(uint32_t feitId) const override;

    // The stored names refused since the last call.
    QStringList NeemGeweigerd() { return std::exchange(m_geweigerd, {}); }

private:
    ClsDatabase& m_boom;
    MateriaalMappen m_mappen;
    ClsSjabloonPadcontrole& m_controle;
    mutable QStringList m_geweigerd;
};
