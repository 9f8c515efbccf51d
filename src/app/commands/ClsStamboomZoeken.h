#pragma once
// Family tree > Zoeken: the persons of the open tree that meet one condition, in a search
// result window of their own (window kind 16). The condition comes from the selection
// dialog, which starts from the condition of the last confirmed search; a tree that is
// opened starts from the initial condition again ("Alle gegevens", any text field,
// "bevat", no value). An empty condition opens as the initial one; a condition the
// dialog cannot show is dropped with a message and the dialog opens on the initial one.
// Until a selection dialog is installed the command is disabled.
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
    // The selection dialog on the condition: false when it was not confirmed. Raises
    // ClsOnbekendToken when the condition cannot be shown.
    using Conditiekeuze = std::function<bool(ClsConditie& conditie)>;
    // Opens a result window: the condition's description, the condition, the persons found.
    using Resultaatvenster =
        std::function<void(const QString& titel, const ClsConditie& zoekvraag, const std::vector<ClsPersoonRecord>& personen)>;

    explicit ClsStamboomZoeken(ClsHoofdvensterToegang& hoofdvenster);

    Conditiekeuze kiesConditie;
    Resultaatvenster toonResultaat;
    // Refreshes the groups window when it is open.
    std::function<void()> groepenVerversen;

    bool isBeschikbaar() const { return bool(kiesConditie) && bool(toonResultaat); }

    // The condition a search starts from when nothing else is remembered.
    static ClsConditie BeginZoekvraag();
    // The remembered condition: back to the initial one when a tree is opened.
    const ClsConditie& Zoekvraag() const { return m_zoekvraag; }
    void ZoekvraagWissen() { m_zoekvraag = BeginZoekvraag(); }
    // In place of the remembered condition (a condition kept elsewhere).
    void ZetZoekvraag(const ClsConditie& conditie) { m_zoekvraag = conditie; }

    void Zoeken(ClsDatabase* database);
    // The persons of the tree that meet the condition, in the order of a group's members.
    // The walk is a running job: its cancel (a signal to end the program) ends it early,
    // and afgebroken, when given, then says so.
    static std::vector<ClsPersoonRecord> ZoekPersonen(ClsDatabase& database, const ClsConditie& conditie,
                                                      bool* afgebroken = nullptr);

private:
    void verversen();
    // The dialog on the condition; a condition it cannot show is dropped first.
    bool kies(ClsConditie& conditie);

    ClsHoofdvensterToegang& m_hoofdvenster;
    ClsConditie m_zoekvraag;
};
