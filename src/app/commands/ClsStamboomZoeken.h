#pragma once
// Family tree > Zoeken: the persons of the open tree that meet one condition, in a search
// result window of their own (window kind 16). The condition comes from the selection
// dialog, which starts from the condition of the last confirmed search; a tree that is
// opened starts from the reset condition again. Until a selection dialog is installed the
// command is disabled.
//
// Main thread only.

#include "store/ClsConditie.h"
#include "store/ClsPersoonRecord.h"

#include <QString>
#include <functional>
#include <vector>

class ClsDatabase;
class ClsHoofdvensterToegang;

class ClsStamboomZoeken {
public:
    // The selection dialog on the condition: false when it was not confirmed.
    using Conditiekeuze = std::function<bool(ClsConditie& conditie)>;
    // Opens a result window: the condition's description, the condition, the persons found.
    using Resultaatvenster =
        std::function<void(const QString& titel, const ClsConditie& zoekvraag, const std::vector<ClsPersoonRecord>& personen)>;

    explicit ClsStamboomZoeken(ClsHoofdvensterToegang& hoofdvenster) : m_hoofdvenster(hoofdvenster) {}

    Conditiekeuze kiesConditie;
    Resultaatvenster toonResultaat;
    // Refreshes the groups window when it is open.
    std::function<void()> groepenVerversen;

    bool isBeschikbaar() const { return bool(kiesConditie) && bool(toonResultaat); }

    // The remembered condition: reset when a tree is opened.
    const ClsConditie& Zoekvraag() const { return m_zoekvraag; }
    void ZoekvraagWissen() { m_zoekvraag.reset(); }

    void Zoeken(ClsDatabase* database);
    // The persons of the tree that meet the condition, in the order of a group's members.
    static std::vector<ClsPersoonRecord> ZoekPersonen(ClsDatabase& database, const ClsConditie& conditie);

private:
    void verversen();

    ClsHoofdvensterToegang& m_hoofdvenster;
    ClsConditie m_zoekvraag;
};
