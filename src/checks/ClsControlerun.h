#pragma once
// The check run over the whole open tree: the person check of every person, the duplicate
// search over neighbours of equal surname and first initial, the ancestor loops and the
// database passes, as the options say. Each finding is logged and handed on as a row; the
// window that started the run shows them. Rows, log lines, progress and the pending
// events go through ClsControleUitvoer, so the run needs no window. Main thread; over a
// large tree the person check and two database passes are worked out a block ahead (the
// persons of a block in the order they lie in memory), on helper threads that only read
// or, on one core, on the calling thread between event calls; the duplicate search a block
// ahead on helper threads. The rows still come in the order and with the texts and writes
// of a walk through the list on the main thread.
//
// The duplicate search sorts the person list by keys of its own; the keys and the order
// the user had come back on every way out, exceptions included. The internal-number and
// children's-number passes walk the list in the order of the internal number without
// moving it.

#include "checks/ControleRegel.h"

#include <QString>
#include <cstdint>
#include <vector>

class ClsDatabase;
struct PersoonVergelijkInstellingen;

class ClsControleUitvoer {
public:
    virtual ~ClsControleUitvoer() = default;
    virtual void regel(const ControleRegel& regel) = 0;
    // A log line of the run (the default writes it to the program log).
    virtual void log(const QString& tekst);
    virtual void voortgangMaximum(int maximum) = 0;
    virtual void voortgangStap() = 0;
    // Lets the stop button be pressed; the caller may process events less often.
    virtual void verwerkGebeurtenissen() = 0;
};

class ClsControlerun {
public:
    enum class Uitkomst { Gevonden, NietsGevonden, Onderbroken };

    explicit ClsControlerun(ClsControleUitvoer& uitvoer) : m_uitvoer(uitvoer) {}

    // Runs every pass the options (Nsprogrammasettings::Check) choose over the open tree.
    // With nothing found it says "Er is geen resultaat gevonden."; the rows are the
    // caller's to drop when the run was stopped or found nothing.
    Uitkomst Uitvoeren(ClsDatabase& db);

    // The stop button; takes effect at the next step that tests it.
    void Stop() { m_bezig = false; }
    bool Bezig() const { return m_bezig; }

    // The relation-code rows name the code as well.
    bool Testmodus = false;
    // Over a large tree, work a block ahead, with the persons in the order they lie in
    // memory (on); off, every position is worked out in turn.
    bool Vooruit = true;
    // The work ahead on helper threads where the process has more than one core (on); off,
    // on the calling thread.
    bool Naast = true;

    // The ancestor-loop pass by itself (the other passes are steps of Uitvoeren).
    // Progress per person; persons on no loop are not walked.
    void Kwartierlussen(ClsDatabase& db, PersoonVergelijkInstellingen& instellingen);

private:
    void toevoegen(const ControleRegel& regel);
    void personen(ClsDatabase& db, PersoonVergelijkInstellingen& instellingen);
    void dubbelen(ClsDatabase& db, PersoonVergelijkInstellingen& instellingen);
    void relatiecodesOuders(ClsDatabase& db);
    void nietBiologischeKinderen(ClsDatabase& db);
    void relatiecodesUniek(ClsDatabase& db);
    void interneNummers(ClsDatabase& db);
    void volgnummersKinderen(ClsDatabase& db);

    ClsControleUitvoer& m_uitvoer;
    bool m_bezig = false;
    bool m_gevonden = false;
};

// The finding code of a person's biological parents: 0 none, 1 different relation codes,
// 2 a code the parents share no partner link with, 3 more than two.
int32_t controleerRelatiecodesOuders(ClsDatabase& db, uint32_t persoonId);
QString relatiecodeFoutTekst(int32_t code);
