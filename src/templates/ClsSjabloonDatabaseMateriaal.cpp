/*
 * Reads a person's media links from the open tree and drops those whose file the path check does
 * not place in the tree's own folder or an alias folder. Refused names gather in m_geweigerd until
 * NeemGeweigerd takes them.
 */
#include "templates/ClsSjabloonDatabaseMateriaal.h"

#include "database/ClsDatabase.h"
#include "templates/ClsSjabloonPadcontrole.h"

std::vector<ClsMateriaalHoofdvenster> ClsSjabloonDatabaseMateriaal::materiaalVanPersoon(uint32_t persoonId) const
{
    std::vector<ClsMateriaalHoofdvenster> links = m_boom.materiaalVanRecord(persoonId, 1);
    QStringList mappen{materiaalMap()};
    for (const QString& alias : m_mappen.alias)
        if (!alias.isEmpty())
            mappen.append(alias);
    std::erase_if(links, [&](const ClsMateriaalHoofdvenster& link) {
        const QString opgeslagen = materiaalTekst(link.Materiaal.PadId);
        const QString pad = ClsSjabloonMemolijst::VolledigPad(materiaalMap(), opgeslagen);
        // A link with an empty full path is refused without asking the path check.
        if (!pad.isEmpty() && m_controle.LigtBinnen(pad, mappen))
            return false;
        m_geweigerd.append(opgeslagen);
        return true;
    });
    return links;
}

// Id 0 means no text, so the tree is not asked.
QString ClsSjabloonDatabaseMateriaal::materiaalTekst(uint32_t tekstId) const
{
    return tekstId == 0 ? QString() : m_boom.geefTekst(Teksttabel::Materiaal, tekstId, false);
}

QString ClsSjabloonDatabaseMateriaal::materiaalMap() const
{
    return m_boom.materiaalLokatie();
}

bool ClsSjabloonDatabaseMateriaal::feitBestaat(uint32_t feitId) const
{
    return m_boom.feiten.zoekRecord(feitId).has_value();
}
