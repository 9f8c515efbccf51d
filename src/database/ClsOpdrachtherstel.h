#pragma once
// The take-up of the whole commands of a damaged working folder: the folder was set aside
// (opzij) and the tree file unpacked into a new working folder; what the old folder proves
// whole is put into the new one. Its steps, each a function of its own:
//   1. vergelijk: the files that differ from the tree file's copy, and the traces (one reader,
//      NsReeksvastlegging::leesSporen), each file with its last writer;
//   2. leesJournalen: each journal's groups since the save, up to where it reads whole;
//   3. bepaalGrens: K, the last command before the damage whole in every table it touched;
//   4. kiesBronnen: each file's state K, as the folder holds it or the version a later
//      command kept of it; none, and the saved tree stands;
//   5. zetNeer: those files, each journal's groups up to K and the traces of the commands up
//      to K, in one reeks.
// Where the folder proves no such state, nothing is written and the log says why.

#include "platform/NsReeksvastlegging.h"

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// A journal that an open found in a folder it could not take up: its plain name, how far it
// read whole, and whether the rest is damaged.
struct Journaalbeeld {
    QString naam;
    uint64_t heelTot = 0;
    bool beschadigd = false;
};

class ClsOpdrachtherstel {
public:
    ClsOpdrachtherstel(QString opzij, QString werkMap, std::vector<Journaalbeeld> beelden);

    // The number of commands taken up (0: none, the saved tree stands); nietOvergenomen the
    // later ones a trace or a group names.
    int voerUit(int& nietOvergenomen);

private:
    struct Journaal {
        QString naam;
        QByteArray bytes;
        uint64_t vanaf = 0;     // where the groups after the save begin
        uint64_t heelTot = 0;
        std::vector<std::pair<uint32_t, uint64_t>> groepen;
        bool beschadigd = false;
        // The last command that may be taken up of this journal, and the command whose group
        // its damage begins with, where a kept record says so.
        uint32_t grens = ~uint32_t(0);
        uint32_t eersteNa = ~uint32_t(0);
        // Written whole by a command since the save: taken up even with no group after it.
        bool heelGeschreven = false;
    };

    // Each step; a reason when the folder proves no whole state.
    std::optional<QString> vergelijk();
    std::optional<QString> leesJournalen();
    void bepaalGrens();
    std::optional<QString> kiesBronnen();
    std::optional<QString> zetNeer();

    // The last command that wrote the file whole; a data table's side file stands for it.
    uint32_t laatsteSchrijver(const QString& bestand) const;
    Journaal* journaal(const QString& naam);

    QString m_opzij;
    QString m_werkMap;
    std::vector<Journaalbeeld> m_beelden;
    NsReeksvastlegging::Sporen m_sporen;
    // Each file that must be taken up from the folder, with its last writer (an empty name: a
    // journal written whole, which counts only for its writer).
    std::vector<std::pair<QString, uint32_t>> m_overnemen;
    std::vector<Journaal> m_journalen;
    // Every command since the save that left a group or a trace.
    std::set<uint32_t> m_bewerkingen;
    uint32_t m_grens = ~uint32_t(0);   // K
    // The kept version that gives a file its state K, where the folder's own is later.
    std::map<QString, QString> m_bronVan;
};
