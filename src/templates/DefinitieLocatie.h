#pragma once
// Where something of a template was defined: the file and the line, for messages.

#include <QString>
#include <cstdint>

struct DefinitieLocatie {
    QString bestand;
    int32_t regel = -1;

    void Init()
    {
        bestand.clear();
        regel = -1;
    }
};
