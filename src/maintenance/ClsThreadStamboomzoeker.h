#pragma once
// The tree finder's search (thread name "Stamboomzoeker"): walks the chosen folders and
// mount points and reports every family-tree file, backup archive and file of the program
// itself as one row, through the window it runs for.
//
// The walk follows no folder link, never enters a pseudo file system (proc, sysfs, ...) nor
// a folder it has already seen (one device and inode), and does not descend into hidden
// folders. A file that cannot be read gives a "Fout" row; the search always ends with its
// closing texts and end call, after a stop too. A backup's first tree entry is extracted
// under a fixed name into a private temporary folder of the search (refused when the name
// or the entry is unsafe, or larger than the free space), inspected there and removed.

#include "platform/ClsThreadBasis.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include <set>
#include <utility>

struct Zoekrij {
    QString naam, soort, versie, aantalPersonen, datum, map;
};

// What the window tells the search before it starts.
struct Zoekopdracht {
    QStringList wortels;   // folders to walk, in order
    bool stambomen = true;
    bool veiligheidskopieen = true;
    bool programma = false;
    // The tree file this process has open (empty: none), taken when the search is set up:
    // the search never asks for the open tree, which the main thread may close meanwhile.
    QString geopendeStamboom;
};

// What the search tells its window, on the main thread.
class ClsStamboomzoekerVenster {
public:
    virtual ~ClsStamboomzoekerVenster() = default;
    virtual void toonStatus(const QString& tekst) = 0;
    virtual void toonMap(const QString& tekst) = 0;
    virtual void voegRijToe(const Zoekrij& rij) = 0;
    // The end of every search; gevonden is the number of rows handed over.
    virtual void zoekenKlaar(int gevonden) = 0;
};

class ClsThreadStamboomzoeker : public ClsThreadBasis {
public:
    ClsThreadStamboomzoeker(Zoekopdracht opdracht, ClsStamboomzoekerVenster* venster);
    ~ClsThreadStamboomzoeker() override;

    // The mount points worth searching, with the kind of each ("Vaste schijf",
    // "Verwisselbaar", "Netwerk", "CD-ROM/DVD"); pseudo file systems left out.
    static std::vector<std::pair<QString, QString>> Koppelpunten();
    // Whether a file system of this type holds no user files (proc, sysfs, ...).
    static bool IsPseudoBestandssysteem(const QString& type);

    // The row of one file, without walking; nothing when it is not ours. Exposed for tests.
    // geopendeStamboom: as in Zoekopdracht.
    static std::optional<Zoekrij> HerkenStamboom(const QString& pad, const QString& weergaveMap, bool inVeiligheidskopie,
                                                 const QString& geopendeStamboom = QString());
    static std::optional<Zoekrij> HerkenProgrammabestand(const QString& pad);
    // The "Datum" text: local time "yyyy-MM-dd hh:mm".
    static QString Bestandsdatum(const QString& pad);

protected:
    void voerUit() override;

private:
    void zoekInMap(const QString& map, const QString& weergaveMap, bool inArchief, int diepte);
    void meldVeiligheidskopie(const QString& pad);
    void meld(const Zoekrij& rij);
    void status(const QString& tekst);

    const Zoekopdracht m_opdracht;
    ClsStamboomzoekerVenster* m_venster;
    std::set<std::pair<uint64_t, uint64_t>> m_gezien;
    bool m_inVeiligheidskopie = false;
    int m_gevonden = 0;
};
