#pragma once
// The sets behind the template dialogs: the items of a simple dialog or of one box of a
// tabbed dialog, and the tabs of a tabbed dialog. Both keep their records in the order
// the template added them.

#include "templates/ClsSjabloonSet.h"

#include <QString>
#include <climits>

struct ClsSjabloonDialoogitem {
    static constexpr int32_t GeenGetal = INT32_MIN;

    bool ingeschakeld = true;
    int32_t getal = GeenGetal;
    int32_t inspringing = 0;
    QString bijschrift;
    QString tekst;
};

struct ClsSjabloonDialoogTabblad {
    QString bijschrift;
    int32_t rijen = 1;
    int32_t kolommen = 1;
};

class ClsSjabloonSetDialoogitems : public ClsSjabloonSet<ClsSjabloonDialoogitem> {
public:
    ClsSjabloonSetDialoogitems(const QString& titel, int32_t soort, const QString& groepTekst, int32_t breedte)
        : ClsSjabloonSet(SoortDialoogitems, true), titel(titel), breedte(breedte), groepTekst(groepTekst), soort(soort)
    {
    }
    // Every record counts as greater, so each is appended.
    int Vergelijk(const ClsSjabloonDialoogitem&, const ClsSjabloonDialoogitem&) const override { return 1; }

    bool getoond = false;
    QString titel;
    int32_t breedte;
    QString groepTekst;
    int32_t soort;
};

class ClsSjabloonSetDialoogTabbladen : public ClsSjabloonSet<ClsSjabloonDialoogTabblad> {
public:
    ClsSjabloonSetDialoogTabbladen(const QString& titel, int32_t breedte)
        : ClsSjabloonSet(SoortTabbladen, true), breedte(breedte), titel(titel)
    {
    }
    int Vergelijk(const ClsSjabloonDialoogTabblad&, const ClsSjabloonDialoogTabblad&) const override { return 1; }

    int32_t breedte;
    bool getoond = false;
    QString titel;
};

// The name of the box in column c and row r of tab t of the tabbed dialog d.
inline QString DialoogvakNaam(const QString& d, int t, int c, int r)
{
    return d + u'_' + QString::number(t) + u'_' + QString::number(c) + u'_' + QString::number(r);
}
