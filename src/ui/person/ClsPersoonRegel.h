#pragma once
// One row of a plain list of persons (the users of one shared text): the person, the
// number of the field in which the text occurs and the display text. Held by value in a
// PersoonRegelVector and ordered by ClsPersoonRegelVergelijk.

#include <QString>
#include <cstdint>
#include <vector>

struct ClsPersoonRegel {
    int32_t PersoonId = 0;
    int32_t Veld = 0;
    QString Tekst;

    ClsPersoonRegel(int32_t persoonId, int32_t veld, const QString& tekst) : PersoonId(persoonId), Veld(veld), Tekst(tekst) {}
};

// By the text's UTF-16 code units, case-sensitive and without the locale; the shorter of
// two texts where one begins the other. Person and field take no part.
struct ClsPersoonRegelVergelijk {
    bool operator()(const ClsPersoonRegel& a, const ClsPersoonRegel& b) const
    {
        return QStringView(a.Tekst).compare(QStringView(b.Tekst), Qt::CaseSensitive) < 0;
    }
};

class PersoonRegelVector {
public:
    // A copy of a row of this same array may be passed (the row is built before the array grows).
    void voegToe(int32_t persoonId, int32_t veld, const QString& tekst)
    {
        ClsPersoonRegel regel(persoonId, veld, tekst);
        m_regels.push_back(std::move(regel));
    }
    size_t aantal() const { return m_regels.size(); }
    const ClsPersoonRegel& operator[](size_t index) const { return m_regels[index]; }
    void wis() { m_regels.clear(); }
    void sorteer();

private:
    std::vector<ClsPersoonRegel> m_regels;
};
