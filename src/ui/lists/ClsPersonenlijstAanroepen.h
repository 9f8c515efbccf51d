#pragma once
// What the person list asks of windows that come with later parts of the program: showing
// a person in the main window, the overview report of persons, the group dialog, the
// person's summary pop-up, the linking window's choice and the completion of a typed
// name. The program start fills one set and installs it in the registry
// (ClsDiensten::personenlijstaanroepen); a call left empty leaves the matching menu items
// and buttons disabled and does nothing.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QLineEdit;
class QWidget;
class ClsBestandMetTekstrecords;

struct ClsPersonenlijstAanroepen {
    // The main window makes the person current and shows itself.
    std::function<void(uint32_t persoonId)> toonPersoon;
    // The main window makes the person current and stays where it is (a list the user
    // moves through with the keys keeps the focus).
    std::function<void(uint32_t persoonId)> volgPersoon;
    // The HTML overview of the persons, in list order.
    std::function<void(const std::vector<uint32_t>& persoonIds)> overzicht;
    // The group dialog for the selected persons: the group that received them (0: none)
    // after the dialog added them, for a new group (voorstel the proposed name) or an
    // existing one (groepId).
    std::function<uint32_t(QWidget* eigenaar, const QString& voorstel, uint32_t groepId,
                           const std::vector<uint32_t>& persoonIds)>
        groepDialoog;
    // The groups window opened on the group.
    std::function<void(uint32_t groepId)> toonGroep;
    // The summary of the person at a screen point; apart: in a window of its own.
    std::function<void(uint32_t persoonId, int x, int y, bool apart)> toonSamenvatting;
    std::function<void()> verbergSamenvatting;
    // The linking window takes the person (pick mode).
    std::function<void(uint32_t persoonId)> kiesVoorKoppeling;
    // Completes the edit's text from the text table.
    std::function<void(QLineEdit* edit, ClsBestandMetTekstrecords& tabel)> vulAan;
};

// The installed set, or an empty one while none is installed. Hold it only for the call at hand.
const ClsPersonenlijstAanroepen& PersonenlijstAanroepen();
