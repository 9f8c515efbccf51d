#pragma once
// The places of the controls of a part of the person window, by control name, as its
// scaled layout computes them: left, top, height and width in logical pixels. Every page
// and panel of the person window follows the font-size preference through this one scale
// s = FontSize × 0.1; every scaled length is the product truncated toward zero, the row
// height t(14).

#include <QHash>
#include <QString>
#include <cmath>

struct ClsPlaats {
    int links = 0;
    int boven = 0;
    int hoogte = 0;
    int breedte = 0;
    bool operator==(const ClsPlaats&) const = default;
};

class ClsIndeling {
public:
    explicit ClsIndeling(int fontSize) : m_s(fontSize * 0.1) {}

    double s() const { return m_s; }
    // trunc(k · s)
    int t(double k) const { return int(std::trunc(k * m_s)); }

    void zet(const QString& naam, int links, int boven, int hoogte, int breedte)
    {
        m_plaatsen.insert(naam, ClsPlaats{links, boven, hoogte, breedte});
    }
    ClsPlaats plaats(const QString& naam) const { return m_plaatsen.value(naam); }
    bool bevat(const QString& naam) const { return m_plaatsen.contains(naam); }
    const QHash<QString, ClsPlaats>& plaatsen() const { return m_plaatsen; }

private:
    double m_s;
    QHash<QString, ClsPlaats> m_plaatsen;
};
