/*
 * Forwards the services the database asks for to ClsSelectie and the free rule description
 * function through one object without state, which callers reach only as the base class.
 */
#include "selection/Selectieregels.h"

#include "database/ClsSelectiediensten.h"
#include "selection/ClsSelectie.h"
#include "selection/ConditieBeschrijving.h"

namespace {

class Selectieregeldienst final : public ClsSelectiediensten {
public:
    std::unique_ptr<ClsGroepselectie> LoadGroupRules(ClsDatabase& database, uint32_t groepId) override
    {
        auto selectie = std::make_unique<ClsSelectie>(database);
        selectie->LoadGroupRules(groepId);
        return selectie;
    }
    QString ConditieBeschrijving(const ClsConditieRecord& conditie) override
    {
        // The leading :: is needed: without it the name finds this member, which would call itself
        // without end.
        return ::ConditieBeschrijving(conditie);
    }
    std::optional<bool> CompareText(const QString& tekst, const QString& waarde, int32_t operatorId,
                                    bool hoofdlettergevoelig, bool heelWoord) override
    {
        return ClsSelectie::CompareText(tekst, waarde, operatorId, hoofdlettergevoelig, heelWoord);
    }
    Tekstlijsten TextListsRead(const ClsConditie& regel) override { return ClsSelectie::TextListsRead(regel); }
};

} // namespace

ClsSelectiediensten& Selectieregels()
{
    // Built on the first call and kept until the program ends, so the reference may be held.
    static Selectieregeldienst diensten;
    return diensten;
}
