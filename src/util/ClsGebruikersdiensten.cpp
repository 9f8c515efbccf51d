/*
 * Carries messages, questions and progress from the free functions to the installed services,
 * which are looked up again at each call. A message goes to the log first, unless its text is
 * there already, and is then shown or, in a silent run, held back. A question is settled by a
 * forced answer, then by a remembered one where the question has a number, and by the services
 * last. The held-back messages are the one piece of changing state here, shared by all threads
 * under a mutex.
 */
#include "util/ClsGebruikersdiensten.h"

#include "platform/ClsDiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QMutex>
#include <QMutexLocker>

#include <optional>
#include <utility>

namespace {

ClsLogGebruikersdiensten standaardDiensten;

QMutex achtergehoudenSlot;
// Without a value nobody is collecting and a held-back message is dropped here; an empty list
// means that collecting is on and nothing has come yet. Guarded by achtergehoudenSlot.
std::optional<QList<ClsAchtergehoudenMeldingen::Melding>> achtergehouden;

QString meldingTitel(Meldingsoort soort)
{
    return Vertaal(soort == Meldingsoort::Fout ? QStringLiteral("Fout") : QStringLiteral("Informatie"));
}

QString antwoordNaam(int antwoord)
{
    // The names stay untranslated, as they go to the log.
    switch (antwoord) {
    case Antwoord::Ja: return QStringLiteral("Ja");
    case Antwoord::Nee: return QStringLiteral("Nee");
    default: return QStringLiteral("Annuleer");
    }
}

void toon(Meldingsoort soort, const QString& tekst, int autoSluitenMs, bool loggen = true)
{
    // Without loggen the text was written where the failure was raised.
    if (loggen && soort == Meldingsoort::Fout)
        ClsLog::Instantie().Fout(tekst);
    else if (loggen)
        ClsLog::Instantie().Informatie(tekst);
    if (Nskestrum::Silent) {
        const QMutexLocker slot(&achtergehoudenSlot);
        // The text is kept untranslated, because ClsAchtergehoudenMeldingen::toon translates it
        // when it is shown. The closing time is not kept.
        if (achtergehouden)
            achtergehouden->append({soort, tekst});
        return;
    }
    Gebruikersdiensten().toonMelding(soort, meldingTitel(soort), Vertaal(tekst), autoSluitenMs);
}

} // namespace

ClsAchtergehoudenMeldingen::ClsAchtergehoudenMeldingen()
{
    const QMutexLocker slot(&achtergehoudenSlot);
    // Two objects at once would share one list: the second would empty it, and the first to end
    // would stop the collecting for both. The assert checks this in debug builds.
    Q_ASSERT(!achtergehouden);
    achtergehouden.emplace();
}

ClsAchtergehoudenMeldingen::~ClsAchtergehoudenMeldingen()
{
    const QMutexLocker slot(&achtergehoudenSlot);
    // Messages not fetched with neem before this point are no longer available for showing.
    achtergehouden.reset();
}

QList<ClsAchtergehoudenMeldingen::Melding> ClsAchtergehoudenMeldingen::neem()
{
    const QMutexLocker slot(&achtergehoudenSlot);
    // The list is emptied but keeps existing, so collecting goes on after the call.
    return achtergehouden ? std::exchange(*achtergehouden, {}) : QList<Melding>();
}

void ClsAchtergehoudenMeldingen::toon(const QList<Melding>& meldingen)
{
    // Nskestrum::Silent is not looked at, so the messages are shown even while it is set. The 0
    // keeps each one open until the user closes it.
    for (const Melding& melding : meldingen)
        Gebruikersdiensten().toonMelding(melding.soort, meldingTitel(melding.soort), Vertaal(melding.tekst), 0);
}

void ClsLogGebruikersdiensten::toonMelding(Meldingsoort, const QString&, const QString&, int)
{
    // The message is in the log already; there is nothing to show it on.
}

int ClsLogGebruikersdiensten::stelVraag(const ClsVraag& vraag, bool* onthouden)
{
    // No user ticked the box, so AskQuestionCore must not store this automatic answer.
    if (onthouden)
        *onthouden = false;
    const int antwoord = vraag.neeStandaard ? Antwoord::Nee : Antwoord::Ja;
    ClsLog::Instantie().Schrijf(QStringLiteral("Vraag zonder venster beantwoord met ") + antwoordNaam(antwoord)
                                + QStringLiteral(": ") + vraag.tekst);
    return antwoord;
}

// -1 makes AskQuestionCore go on to stelVraag.
int ClsLogGebruikersdiensten::onthoudenAntwoord(int) { return -1; }
void ClsLogGebruikersdiensten::onthoudAntwoord(int, int) {}
void ClsLogGebruikersdiensten::startVoortgang(const QString&, int) {}
void ClsLogGebruikersdiensten::stapVoortgang(int, const QString&) {}
void ClsLogGebruikersdiensten::eindeVoortgang() {}
void ClsLogGebruikersdiensten::verwerkWachtendeGebeurtenissen() {}
void ClsLogGebruikersdiensten::vensterVerversen() {}

ClsGebruikersdiensten& Gebruikersdiensten()
{
    // Looked up at each call, so newly installed services count from the next call on. Callers
    // should not keep the reference across such a change.
    ClsGebruikersdiensten* diensten = Diensten()->gebruikersdiensten;
    return diensten ? *diensten : standaardDiensten;
}

void ShowError(const QString& tekst, int autoSluitenMs)
{
    toon(Meldingsoort::Fout, tekst, autoSluitenMs);
}

void ToonGelogdeFout(const QString& tekst, int autoSluitenMs)
{
    toon(Meldingsoort::Fout, tekst, autoSluitenMs, false);
}

void ShowInformation(const QString& tekst, int autoSluitenMs)
{
    toon(Meldingsoort::Informatie, tekst, autoSluitenMs);
}

int8_t AskQuestionCore(int vraagnummer, int onthoudmodus, const QString& tekst, const QString& titel,
                       int metAnnuleren, int geforceerd)
{
    // A forced answer comes before everything else: the services are not reached and the store is
    // neither read nor changed.
    switch (geforceerd) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    default: break;
    }
    ClsGebruikersdiensten& diensten = Gebruikersdiensten();
    if (vraagnummer != 0) {
        const int onthouden = diensten.onthoudenAntwoord(vraagnummer);
        // A remembered Ja gives 1, whereas a Ja from the dialog gives 6. Annuleer gives 2, so a
        // caller that offers it must test for 2 before taking a nonzero result as Ja.
        if (onthouden != -1)
            return onthouden == Antwoord::Ja ? 1 : 0;
    }
    ClsVraag vraag;
    vraag.titel = titel;
    vraag.tekst = Vertaal(tekst);
    vraag.vraagnummer = vraagnummer;
    vraag.onthoudmodus = onthoudmodus;
    // With a check box the cancel button is left out, even when the caller asks for it.
    vraag.metAnnuleren = metAnnuleren == 1 && onthoudmodus == -1;
    bool onthouden = false;
    const int antwoord = diensten.stelVraag(vraag, &onthouden);
    // In mode 0 the given answer is stored; another mode is stored itself. With mode 6, a ticked
    // box and Nee, this call gives 0 but 6 is stored, so the next call gives 1. Annuleer is not
    // stored, as it settles nothing.
    if (antwoord != Antwoord::Annuleer && vraagnummer != 0 && onthoudmodus != -1 && onthouden)
        diensten.onthoudAntwoord(vraagnummer, onthoudmodus != 0 ? onthoudmodus : antwoord);
    // Nee (7) becomes 0; Ja (6) and Annuleer (2) go through as they are.
    return static_cast<int8_t>(antwoord == Antwoord::Nee ? 0 : antwoord);
}

int8_t AskQuestion(const QString& tekst, int metAnnuleren, int geforceerd)
{
    // Question number 0 passes by the store, both for reading and for writing.
    return AskQuestionCore(0, -1, tekst, QStringLiteral("Vraag"), metAnnuleren, geforceerd);
}

int8_t AskRememberedQuestion(int vraagnummer, const QString& tekst, int geforceerd)
{
    return AskQuestionCore(vraagnummer, 0, tekst, QStringLiteral("Vraag"), 0, geforceerd);
}

int8_t AskQuestionWithRememberMode(int vraagnummer, int onthoudmodus, const QString& tekst, int geforceerd)
{
    return AskQuestionCore(vraagnummer, onthoudmodus, tekst, QStringLiteral("Vraag"), 0, geforceerd);
}

int8_t AskYesNoCore(int, int onthoudmodus, const QString& tekst, const QString& titel, int geforceerd)
{
    switch (geforceerd) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    default: break;
    }
    ClsVraag vraag;
    vraag.titel = titel;
    vraag.tekst = Vertaal(tekst);
    vraag.onthoudmodus = onthoudmodus;
    // Without windows this makes the answer Nee, so the result is 0, where AskQuestion gives 6.
    vraag.neeStandaard = true;
    bool onthouden = false;
    // The state of the check box is received but not used, so each call asks again.
    const int antwoord = Gebruikersdiensten().stelVraag(vraag, &onthouden);
    return antwoord == Antwoord::Ja || antwoord == 1 ? 1 : 0;
}

int8_t AskYesNo(const QString& tekst, int geforceerd)
{
    return AskYesNoCore(0, -1, tekst, QStringLiteral("Vraag"), geforceerd);
}

void StartVoortgang(const QString& tekst, int maximum) { Gebruikersdiensten().startVoortgang(tekst, maximum); }
void StapVoortgang(int positie, const QString& tekst) { Gebruikersdiensten().stapVoortgang(positie, tekst); }
void EindeVoortgang() { Gebruikersdiensten().eindeVoortgang(); }
void VerwerkWachtendeGebeurtenissen() { Gebruikersdiensten().verwerkWachtendeGebeurtenissen(); }
void VensterVerversen() { Gebruikersdiensten().vensterVerversen(); }
