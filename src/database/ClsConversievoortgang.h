#pragma once
// What the conversion of a tree of the previous format shows while it runs: the caption
// of its step, the table being converted, a bar for the records of that table and a bar
// for the seven table conversions. The conversion dialog shows them; tests record them.
// verwerkGebeurtenissen lets the window repaint without taking user input.

#include <QString>
#include <cstdint>

class ClsConversievoortgang {
public:
    virtual ~ClsConversievoortgang() = default;
    virtual void toonStap(const QString& tekst) = 0;          // LblLog
    virtual void toonBestand(const QString& tekst) = 0;       // lblBestand
    virtual void zetBestandMaximum(uint32_t maximum) = 0;     // ProgressBestand
    virtual void zetBestandPositie(uint32_t positie) = 0;
    virtual void zetTotaalMaximum(uint32_t maximum) = 0;      // ProgressTotaal
    virtual void zetTotaalPositie(uint32_t positie) = 0;
    virtual void verwerkGebeurtenissen() = 0;
};
