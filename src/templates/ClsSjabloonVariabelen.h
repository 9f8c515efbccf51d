#pragma once
// The named whole numbers of one template run. Names are exact: case and blanks count.

#include <QString>
#include <cstdint>
#include <map>

struct ClsSjabloonVariabele {
    QString naam;
    int32_t waarde = 0;
};

class ClsSjabloonVariabelen {
public:
    static constexpr int32_t Gedefinieerd = 1;
    static constexpr int32_t BestaatAl = -1;
    static constexpr int32_t Onbekend = 3;
    static constexpr int32_t Verwijderd = 4;
    static constexpr int32_t Gelezen = 5;
    static constexpr int32_t Geschreven = 6;

    bool Bestaat(const QString& naam) const { return m_variabelen.count(naam) != 0; }
    int32_t Definieer(const QString& naam);
    int32_t Verwijder(const QString& naam);
    int32_t Lees(const QString& naam, ClsSjabloonVariabele& variabele) const;
    int32_t Schrijf(const QString& naam, int32_t waarde);
    // The value of the variable of that name, none when there is no such variable; valid
    // until it is removed.
    int32_t* Waarde(const QString& naam)
    {
        const auto v = m_variabelen.find(naam);
        return v == m_variabelen.end() ? nullptr : &v->second.waarde;
    }
    const int32_t* Waarde(const QString& naam) const
    {
        const auto v = m_variabelen.find(naam);
        return v == m_variabelen.end() ? nullptr : &v->second.waarde;
    }
    void AllesNul();
    // Changes when a variable is added or removed, never when a value is written: what
    // Waarde gave stays valid while it holds.
    uint64_t Indelingsversie() const { return m_indeling; }

private:
    uint64_t m_indeling = 0;
    // QString's operator< compares code units, which is the order wanted.
    std::map<QString, ClsSjabloonVariabele> m_variabelen;
};
