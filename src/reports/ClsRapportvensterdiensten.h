#pragma once
// What a running report asks of the window that runs it. The report thread calls these on
// the main thread (each a synchronized call, the thread waiting), so an implementation may
// touch widgets. Tests and command-line runs install one without windows.

#include <QString>
#include <cstdint>

class ClsSjabloonSetContainer;
class ClsSjabloonSetDialoogitems;
class ClsSjabloonSetDialoogTabbladen;

class ClsRapportvensterdiensten {
public:
    virtual ~ClsRapportvensterdiensten() = default;
    // A piece of the template's message lines; a single line feed starts a new line.
    virtual void VoegLogToe(const QString& tekst) = 0;
    // Around the pieces of one delivery, so that the window lays them out once.
    virtual void BeginLogLevering() {}
    virtual void EindeLogLevering() {}
    virtual void ZetVoortgangMaximum(int32_t maximum) = 0;
    virtual void ZetVoortgang(int32_t positie) = 0;
    // Ten more, back to 0 at the maximum.
    virtual void StapVoortgang() = 0;
    // As many steps at once; a window that draws each step draws only where they end.
    virtual void StappenVoortgang(int32_t aantal)
    {
        for (; aantal > 0; --aantal)
            StapVoortgang();
    }
    virtual void ToonFout(const QString& tekst) = 0;
    virtual void ToonInformatie(const QString& tekst) = 0;
    // The template dialogs: true when the user confirmed (the answers are then in the
    // items). sjabloon is the template's path (pictures lie beside it).
    virtual bool ToonEenvoudigeDialoog(ClsSjabloonSetDialoogitems& dialoog, const QString& sjabloon) = 0;
    virtual bool ToonSamengesteldeDialoog(ClsSjabloonSetDialoogTabbladen& tabbladen, const QString& naam,
                                          ClsSjabloonSetContainer& dialoogitems, const QString& sjabloon) = 0;
};
