#pragma once
// What a template stream needs of the report thread that runs it: the line output that
// hands a piece to the main thread, the run's stop flag, its progress, its files and its
// messages and dialogs to the user. The report thread installs
// its own; tests record the pieces.

#include "templates/ClsSjabloonPadcontrole.h"

#include <QString>
#include <cstdint>
#include <memory>

class ClsSjabloonSetContainer;
class ClsSjabloonSetDialoogitems;
class ClsSjabloonUitvoerstroom;
class ClsUitvoerregister;

class ClsRapportRegeluitvoer {
public:
    ClsRapportRegeluitvoer();
    // The owner waits for the files (WachtOpBestanden) before it goes: a file still being
    // written then is finished, the ones behind it are dropped.
    virtual ~ClsRapportRegeluitvoer();
    ClsRapportRegeluitvoer(const ClsRapportRegeluitvoer&) = delete;
    ClsRapportRegeluitvoer& operator=(const ClsRapportRegeluitvoer&) = delete;
    // Hands the piece over and waits until it is taken.
    virtual void WriteOutputLine(const QString& tekst) = 0;
    // True once the run is to stop; the line output is then not waited for.
    virtual bool Afbreken() const = 0;
    // One step of the run's progress bar.
    virtual void Voortgangsstap() {}
    // Puts the progress bar at a position.
    virtual void ZetVoortgang(int32_t) {}
    // Writes an output file of the run in the write mode (ClsSjabloonBestand's file modes)
    // inside the folder toegestaan; an empty text writes nothing. Gives the message of a
    // failure, empty when written. The report thread may hand the write to the main thread.
    virtual QString WriteFile(const QString& pad, const QString& tekst, int32_t modus, const QString& toegestaan);
    // The same for an output that went to a temporary file on its way (a long one): the
    // stream is put in place as WriteFile writes a text, in the same order as the texts.
    virtual QString SchrijfStroom(const QString& pad, std::unique_ptr<ClsSjabloonUitvoerstroom> stroom, int32_t modus,
                                  const QString& toegestaan);
    // From now on WriteFile hands each file to a writer thread and comes back at once, with
    // the failure of a file handed earlier when there is one: the run then ends with it,
    // and no file after a failed one is written. The files keep the order they came in.
    void SchrijfBestandenErnaast();
    // Waits until every file handed over is written or dropped; the first failure, else
    // empty. Whoever reads what the run wrote, or ends it, calls this first. The output
    // folder is looked at again (its identity) at the next file.
    QString WachtOpBestanden();
    // From now on the files of the run are kept in the records of the template's runs
    // (ClsUitvoerregister): a run of a report keeps its folder as its runs publish it.
    // The records are kept in registermap (ClsUitvoerregister's own by default); the files
    // in zonderRegister and below (the run's own folder) are in none.
    void HoudUitvoerBij(const QString& sjabloonpad, const QString& registermap = QString(),
                        const QString& zonderRegister = QString());
    // The register, null without; the run notes its copies there and ends it.
    ClsUitvoerregister* Uitvoerregister() const { return m_register.get(); }

    // The template's messages to the user, with the job's window as owner. Here they go to
    // the user services (logged, and shown when windows are installed).
    virtual void ShowError(const QString& tekst);
    virtual void ShowInformation(const QString& tekst);
    // Shows the simple dialog when it has not been shown yet (getoond), the items as the
    // starting values, and stores the answers in the items; false when the user did not
    // confirm, and the job is then cancelled. Without windows nothing is shown and the
    // starting values are the answers.
    virtual bool ShowSimpleDialog(ClsSjabloonSetDialoogitems& dialoog);
    // The same for the tabbed dialog naam: its tab set in tabbladen, a dialog-item set per box
    // in dialoogitems (DialoogvakNaam); shown when the tab set's getoond is false.
    virtual bool ShowComposedDialog(const QString& naam, ClsSjabloonSetContainer& tabbladen,
                                    ClsSjabloonSetContainer& dialoogitems);

private:
    struct Schrijfrij;
    QString schrijfNu(const QString& pad, const QString& tekst, int32_t modus, const QString& toegestaan);
    QString zetNuInPlaats(const QString& pad, ClsSjabloonUitvoerstroom& stroom, int32_t modus,
                          const QString& toegestaan);
    // Whether the text of this run stays within setting ReportRunMegabytes with so many
    // characters more; the message when it does not.
    QString telUitvoer(int64_t tekens);

    std::unique_ptr<ClsUitvoerregister> m_register;
    std::unique_ptr<Schrijfrij> m_rij;
    // The writer's own check of the files it writes, its folder resolved once a run; the
    // run hands it the folder as the run's check resolved it.
    ClsSjabloonPadcontrole m_padcontrole{ClsSjabloonPadcontrole::AlleenOpgelosteMappen{}};
    // The text this run handed to its files (setting ReportRunMegabytes bounds it).
    int64_t m_uitvoerTotaal = 0;
};
