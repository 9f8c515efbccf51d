#pragma once
// The dialog that runs one report template: it fills the job, starts the report thread
// when it is shown, shows what the run is doing, its progress and (in the details pane) the
// template's message lines, cancels on request, and at the end shows the result in a
// preview or waits for OK. Every report run goes through it (Nsrapporthelper::RunReport);
// a run from the command line shows no window and answers dialogs with their defaults.

#include "reports/ClsRapportvensterdiensten.h"
#include "reports/RapportParameters.h"
#include "ui/base/ClsVensterbasis.h"

#include <QString>
#include <QTextCursor>
#include <optional>
#include <memory>
#include <vector>

class ClsPrivacymodusVanWerker;
class ClsPrivacytelling;
class ClsThreadRapport;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TFrmRapport : public ClsVensterDialoog, public ClsRapportvensterdiensten {
    Q_OBJECT
public:
    TFrmRapport(QObject* eigenaar, const QString& pakketbibliotheek, int32_t privacymodus);
    ~TFrmRapport() override;

    // Prepares the job and shows the dialog modally (the run starts as it shows); gives
    // the dialog's result. wachtOpOk: keep the dialog open with "OK" at the end.
    int Start(std::vector<ClsPersoonRecord> personen, bool zonderGebruikersbibliotheken, bool wachtOpOk,
              const QString& sjabloon);
    // The preparation alone: the job (state 6), its numbered folder and the thread.
    void BereidVoor(std::vector<ClsPersoonRecord> personen, const QString& sjabloon, bool wachtOpOk,
                    bool zonderGebruikersbibliotheken);
    void StartRapport();
    // Starts the run when it has not started and waits for its end (serving the thread).
    void WachtOpEinde();
    void BreekAf();
    // Asks the run to stop as Annuleer does, without waiting for its end (a signal to end
    // the program, which may come while a wait for that end serves the events).
    void VraagAfbreken();
    void Opruimen();
    void ToonResultaat();
    void AfbrekenClick();
    void DetailsClick();
    void ToonDetails();

    // The layout of the controls at the font size (s = FontSize / 10, L = 14).
    struct Indeling {
        int naamTop, voortgangTop, knoppenTop, logTop, ingeklapteHoogte, breedte, uitgeklapteHoogte;
    };
    static Indeling Maten(int lettergrootte);

    const RapportParameters& Opdracht() const { return m_opdracht; }
    RapportParameters& Opdracht() { return m_opdracht; }
    const QString& Resultaatpad() const { return m_resultaatpad; }
    // What the last run said of the privacy filter: how many persons it held back, or that
    // it was not applied (empty before a run ended).
    const QString& Privacyverslag() const { return m_privacyverslag; }
    bool IsKlaar() const { return m_klaar; }

    // A report from the command line: no windows, no messages shown (only logged).
    static bool OpdrachtregelRapport;
    // The file that names a folder whose run was cancelled halfway (a website, say).
    static constexpr const char16_t* Onvolledigbestand = u"ONVOLLEDIG.txt";
    // The closing state of the last run that ended (-1: none yet).
    static int32_t LaatsteStatus;
    // The result of the last run that succeeded (empty: none).
    static QString LaatsteResultaatpad;
    // Why the last run that ended did not succeed (empty when it did).
    static QString LaatsteReden;
    // The layout file of the dialog and the tabbed template dialogs (empty: the program's).
    static QString Layoutbestand;

    QLabel* Naam = nullptr;
    QProgressBar* Voortgang = nullptr;
    QPushButton* Afbreken = nullptr;
    QPushButton* Details = nullptr;
    QPlainTextEdit* Log = nullptr;

    // What the thread asks of the window.
    void VoegLogToe(const QString& tekst) override;
    void BeginLogLevering() override;
    void EindeLogLevering() override;
    void ZetVoortgangMaximum(int32_t maximum) override;
    void ZetVoortgang(int32_t positie) override;
    void StapVoortgang() override;
    void StappenVoortgang(int32_t aantal) override;
    void ToonFout(const QString& tekst) override;
    void ToonInformatie(const QString& tekst) override;
    bool ToonEenvoudigeDialoog(ClsSjabloonSetDialoogitems& dialoog, const QString& sjabloon) override;
    bool ToonSamengesteldeDialoog(ClsSjabloonSetDialoogTabbladen& tabbladen, const QString& naam,
                                  ClsSjabloonSetContainer& dialoogitems, const QString& sjabloon) override;

    void Standaardindeling(QObject* afzender) override;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;
    void reject() override;

private:
    void RapportKlaar();
    // What the privacy filter held back, in the log, the details and Privacyverslag.
    void meldPrivacy();
    void bezoekIndeling(bool schrijven);
    void sluitMet(int resultaat);
    // The button once the run ended: "Sluiten", or "OK" when a click also shows the result.
    void zetEindknop();
    // A cancelled run that wrote into a folder of its own marks that folder incomplete; a
    // run that succeeds there removes the mark.
    void markeerOnvolledig(bool onvolledig);

    QString m_pakketbibliotheek;
    int32_t m_privacymodus;
    QString m_resultaatpad;
    QString m_jobmap;
    std::unique_ptr<ClsThreadRapport> m_thread;
    std::unique_ptr<ClsPrivacymodusVanWerker> m_privacy;
    std::shared_ptr<ClsPrivacytelling> m_privacytelling;
    QString m_privacyverslag;
    RapportParameters m_opdracht;
    bool m_automatischTonen = true;
    bool m_klaar = false;
    bool m_gestart = false;
    bool m_opgeslagen = false;
    // The length of the details log's last line: a line that grows past a screenful goes on
    // in a new one, so that each piece costs the same however long the run.
    qsizetype m_regellengte = 0;
    // The end of the details log while a delivery is written into it as one edit.
    std::optional<QTextCursor> m_levering;
    bool m_volgEinde = true;
    enum class Knop { Start, Annuleer, Ok } m_knop = Knop::Start;
    struct Plaats {
        int top = 328, left = 477, hoogte = 390, breedte = 386;
        bool details = false;
    } m_plaats;
};
