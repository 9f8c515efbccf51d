#pragma once
// The user services of the program with windows: errors, notices and questions in the
// question dialog (DlgVraag), remembered answers in section "DefaultAnswer" of the
// preferences file, progress in the progress window. The program start installs it
// (ClsDiensten::gebruikersdiensten) and keeps it for the program's lifetime.
//
// Any thread may call: a call from another thread runs on the main thread while the
// caller waits. A message that arrives while the dialog shows is not shown (it is in the
// log already); a question that arrives then gets a window of its own. Without a widget
// application the services answer as the log services do.

#include "util/ClsGebruikersdiensten.h"

#include <QPointer>
#include <QString>
#include <functional>

class TFrmVoortgangsbalk;

class ClsVensterGebruikersdiensten : public ClsGebruikersdiensten {
public:
    ClsVensterGebruikersdiensten() = default;
    ClsVensterGebruikersdiensten(const ClsVensterGebruikersdiensten&) = delete;
    ClsVensterGebruikersdiensten& operator=(const ClsVensterGebruikersdiensten&) = delete;

    // The preferences file of the remembered answers; empty: the current profile.
    void zetVoorkeurenpad(const QString& pad) { m_voorkeurenpad = pad; }
    QString voorkeurenpad() const;

    // The progress window of the jobs; without one progress shows nothing.
    void zetVoortgangsvenster(TFrmVoortgangsbalk* venster);

    // Asks the open windows to show their data again (the window list installs it).
    void zetVerversing(std::function<void()> verversen) { m_verversen = std::move(verversen); }

    void toonMelding(Meldingsoort soort, const QString& titel, const QString& tekst, int autoSluitenMs) override;
    int stelVraag(const ClsVraag& vraag, bool* onthouden) override;
    int onthoudenAntwoord(int vraagnummer) override;
    void onthoudAntwoord(int vraagnummer, int antwoord) override;
    void startVoortgang(const QString& tekst, int maximum) override;
    void stapVoortgang(int positie, const QString& tekst) override;
    void eindeVoortgang() override;
    void verwerkWachtendeGebeurtenissen() override;
    void vensterVerversen() override;

private:
    ClsLogGebruikersdiensten m_zonderVensters;
    QString m_voorkeurenpad;
    std::function<void()> m_verversen;
    QPointer<TFrmVoortgangsbalk> m_voortgang;
};
