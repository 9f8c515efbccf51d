#pragma once
// Where each component's contents lie in the tree file, and how its file in the working
// folder stood, as of the last unpack or save of that tree file. A save compares the working
// files against it and writes only what changed (ClsStamboomcontainer).

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

class ClsContainerbasis {
public:
    struct Lid {
        QString naam;          // the file name in the working folder
        uint64_t begin = 0;    // the position of its entry (the name length) in the tree file
        uint64_t kop = 0;      // the bytes of the entry before the contents
        uint64_t lengte = 0;   // the length of the contents
        QDateTime gewijzigd;   // the working file's time of last change then
    };

    QString pad;               // the tree file; empty: nothing is known
    uint64_t grootte = 0;      // its length and time of last change then
    QDateTime gewijzigd;
    std::vector<Lid> leden;    // in the order of the tree file

    bool isBekend() const { return !pad.isEmpty(); }
    void wis() { *this = ClsContainerbasis(); }
};
