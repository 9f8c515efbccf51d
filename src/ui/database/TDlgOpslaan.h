#pragma once
// The small window shown while a tree's container file is written or read. It carries the
// job's inputs, runs the container job on the main thread and shows the job's progress
// steps on its bar. The user cannot close it; the function that made it destroys it.

#include "ui/base/ClsVensterbasis.h"
#include "util/Bestandsbewerkingen.h"

#include <QString>

class ClsDatabase;
class QCloseEvent;
class QFrame;
class QLabel;
class QProgressBar;

class TDlgOpslaan : public ClsVensterDialoog {
    Q_OBJECT
public:
    // Packing: bron is the working folder, doel the tree file. Unpacking: bron is the tree
    // file, doel the working folder followed by a separator. The database is not owned.
    TDlgOpslaan(ClsDatabase* database, bool inpakken, const QString& bron, const QString& stamboomnaam,
                const QString& doel);
    ~TDlgOpslaan() override;

    QFrame* Bevel2;
    QLabel* lblBestand;
    QProgressBar* pbBestand;

    // Runs the pack or unpack job with this window as its progress; the job's result.
    // Errors the job does not catch pass through.
    bool Execute();

    const QString Doelpad;
    const bool Inpakken;
    ClsDatabase* const Database;
    const QString Bronpad;
    const QString Stamboomnaam;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;
    void reject() override;

private:
    void bouwOntwerp();
    void FormShow();

    class Voortgang;
    friend class Voortgang;
    void zetPositie(int positie);
};

// The pack and unpack entry point (PakStamboomIn, PakStamboomUit) through this window:
// made without an owner, shown without being modal, painted once, run and destroyed.
Stamboompakker Opslaanvenster();
