#pragma once
// How every layer below the windows reaches the user: messages, questions, progress and
// the processing of pending events. The program installs the real dialogs at start-up;
// until then, and in runs without windows, the default writes every message to the log
// and answers each question with its default button. Tests install a scripted one.
//
// Callers use the free functions below (ShowError, AskQuestion, ...); they write messages
// to the log, apply forced and remembered answers and then ask the installed services.

#include <QList>
#include <QString>
#include <cstdint>

namespace Antwoord {
constexpr int Ja = 6;
constexpr int Nee = 7;
constexpr int Annuleer = 2;
}

enum class Meldingsoort { Vraag = 0, Informatie = 1, Fout = 2 };

struct ClsVraag {
    QString titel;                // as the caller gives it ("Vraag"); the dialog translates it
    QString tekst;                // translated
    int vraagnummer = 0;          // 0: never remembered
    int onthoudmodus = -1;        // -1 no check box; 0 remember the answer; 6 always Ja; 7 always Nee
    bool metAnnuleren = false;    // offer "Annuleer" (never together with the check box)
    bool neeStandaard = false;    // "Nee" is the default button
};

class ClsGebruikersdiensten {
public:
    virtual ~ClsGebruikersdiensten() = default;

    // Shows an error or a notice (already translated and logged); 0: stays until closed.
    virtual void toonMelding(Meldingsoort soort, const QString& titel, const QString& tekst,
                             int autoSluitenMs) = 0;
    // Asks and gives Antwoord::Ja, Nee or Annuleer (closing the window is Annuleer);
    // *onthouden tells whether the user ticked the check box.
    virtual int stelVraag(const ClsVraag& vraag, bool* onthouden) = 0;

    // The store of remembered answers: 6 or 7, or -1 when nothing is remembered.
    virtual int onthoudenAntwoord(int vraagnummer) = 0;
    virtual void onthoudAntwoord(int vraagnummer, int antwoord) = 0;

    virtual void startVoortgang(const QString& tekst, int maximum) = 0;
    virtual void stapVoortgang(int positie, const QString& tekst) = 0;
    virtual void eindeVoortgang() = 0;

    virtual void verwerkWachtendeGebeurtenissen() = 0;
    // Asks the open windows to show the data again.
    virtual void vensterVerversen() = 0;
};

// Without windows: messages and questions go to the log, each question gets the answer of
// its default button, nothing is remembered, progress and events are no-ops. Thread-safe.
class ClsLogGebruikersdiensten : public ClsGebruikersdiensten {
public:
    void toonMelding(Meldingsoort soort, const QString& titel, const QString& tekst, int autoSluitenMs) override;
    int stelVraag(const ClsVraag& vraag, bool* onthouden) override;
    int onthoudenAntwoord(int vraagnummer) override;
    void onthoudAntwoord(int vraagnummer, int antwoord) override;
    void startVoortgang(const QString& tekst, int maximum) override;
    void stapVoortgang(int positie, const QString& tekst) override;
    void eindeVoortgang() override;
    void verwerkWachtendeGebeurtenissen() override;
    void vensterVerversen() override;
};

// The installed user services (ClsDiensten::gebruikersdiensten), or the log services while
// none are installed.
ClsGebruikersdiensten& Gebruikersdiensten();

// Errors and notices are always written to the log (untranslated), also when nothing is
// shown; while Nskestrum::Silent is set they are not shown.
void ShowError(const QString& tekst, int autoSluitenMs = 0);
void ShowInformation(const QString& tekst, int autoSluitenMs = 0);
// Shows an error whose text is in the log already (a ClsTabelFout, logged as it was
// raised), without writing it again.
void ToonGelogdeFout(const QString& tekst, int autoSluitenMs = 0);

// Keeps, for as long as it lives, the errors and notices that Nskestrum::Silent holds back
// from the screen (they are in the log all the same), so that a start from the command line
// that goes on as an interactive session can show them once its window is up. One at a
// time; thread-safe.
class ClsAchtergehoudenMeldingen {
public:
    struct Melding {
        Meldingsoort soort;
        QString tekst;   // untranslated, as given
    };
    ClsAchtergehoudenMeldingen();
    ~ClsAchtergehoudenMeldingen();
    ClsAchtergehoudenMeldingen(const ClsAchtergehoudenMeldingen&) = delete;
    ClsAchtergehoudenMeldingen& operator=(const ClsAchtergehoudenMeldingen&) = delete;

    // The messages held back so far, in their order; the list is empty after.
    QList<Melding> neem();
    // Shows the given messages through the installed services, without logging them again.
    static void toon(const QList<Melding>& meldingen);
};

// Forced answer: 0 ask; 1 Nee, 2 Ja, 3 Annuleer without asking.
// Result: 0 Nee, 1 Ja without the dialog (forced or remembered), 2 Annuleer, 6 Ja.
int8_t AskQuestionCore(int vraagnummer, int onthoudmodus, const QString& tekst, const QString& titel,
                       int metAnnuleren, int geforceerd);
int8_t AskQuestion(const QString& tekst, int metAnnuleren = 0, int geforceerd = 0);
int8_t AskRememberedQuestion(int vraagnummer, const QString& tekst, int geforceerd = 0);
int8_t AskQuestionWithRememberMode(int vraagnummer, int onthoudmodus, const QString& tekst, int geforceerd = 0);
// 1 Ja, 0 otherwise (2 for forced answer 3); "Nee" is the default button; nothing is remembered.
int8_t AskYesNoCore(int vraagnummer, int onthoudmodus, const QString& tekst, const QString& titel, int geforceerd);
int8_t AskYesNo(const QString& tekst, int geforceerd = 0);

// Progress, pending events and refreshing, through the installed services.
void StartVoortgang(const QString& tekst, int maximum);
void StapVoortgang(int positie, const QString& tekst = QString());
void EindeVoortgang();
void VerwerkWachtendeGebeurtenissen();
void VensterVerversen();
