#pragma once
// The synthetic GEDCOM file of the GEDCOM benchmarks, the same on every run: persons with
// names, birth, death and an occupation, a third of them with a note of their own and with
// citations of shared sources, a shared note record, in families of a couple and a child
// with a marriage.

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace synthetischegedcom {

class Toeval {
public:
    uint32_t volgende(uint32_t grens)
    {
        m_staat = m_staat * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(m_staat >> 33) % grens;
    }

private:
    uint64_t m_staat = 20261226;
};

inline void regel(QByteArray& uit, const char* tekst)
{
    uit.append(tekst);
    uit.append("\r\n");
}

inline QByteArray maakGedcom(int personen)
{
    static const char* const voornamen[] = {"Jan", "Pieter", "Klaas", "Maria", "Anna", "Johanna", "Cornelis",
                                            "Hendrik", "Willem", "Geertruida", "Elisabeth", "Dirk"};
    static const char* const achternamen[] = {"Jansen", "de Vries", "van den Berg", "Bakker", "Visser", "Smit",
                                              "Meijer", "de Boer", "Mulder", "de Groot", "Bos", "Vos"};
    static const char* const plaatsen[] = {"Amsterdam", "Rotterdam", "Leeuwarden", "Sneek", "Utrecht",
                                           "Groningen", "Zwolle", "Haarlem"};
    static const char* const beroepen[] = {"landbouwer", "timmerman", "smid", "koopman", "schipper", "bakker"};
    static const char* const maanden[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const int bronnen = std::max(1, personen / 100);
    Toeval t;
    QByteArray uit;
    uit.reserve(qsizetype(personen) * 260);
    regel(uit, "0 HEAD");
    regel(uit, "1 SOUR BENCH");
    regel(uit, "1 GEDC");
    regel(uit, "2 VERS 5.5.1");
    regel(uit, "2 FORM LINEAGE-LINKED");
    regel(uit, "1 CHAR UTF-8");
    char buf[256];
    const auto datum = [&](int jaar) {
        std::snprintf(buf, sizeof buf, "2 DATE %s%u %s %d", t.volgende(10) == 0 ? "ABT " : "", 1 + t.volgende(28),
                      maanden[t.volgende(12)], jaar);
        regel(uit, buf);
        std::snprintf(buf, sizeof buf, "2 PLAC %s", plaatsen[t.volgende(8)]);
        regel(uit, buf);
    };
    const auto citaat = [&](int niveau) {
        std::snprintf(buf, sizeof buf, "%d SOUR @S%u@", niveau, 1 + t.volgende(uint32_t(bronnen)));
        regel(uit, buf);
        std::snprintf(buf, sizeof buf, "%d PAGE akte %u", niveau + 1, t.volgende(5000));
        regel(uit, buf);
    };
    for (int i = 1; i <= personen; ++i) {
        const int gezin = (i + 2) / 3;
        std::snprintf(buf, sizeof buf, "0 @I%d@ INDI", i);
        regel(uit, buf);
        std::snprintf(buf, sizeof buf, "1 NAME %s %s /%s/", voornamen[t.volgende(12)], voornamen[t.volgende(12)],
                      achternamen[t.volgende(12)]);
        regel(uit, buf);
        regel(uit, i % 3 == 2 ? "1 SEX F" : "1 SEX M");
        regel(uit, "1 BIRT");
        const int jaar = 1700 + int(t.volgende(250));
        datum(jaar);
        if (t.volgende(3) == 0)
            citaat(2);
        if (t.volgende(3) != 0) {
            regel(uit, "1 DEAT");
            datum(jaar + 1 + int(t.volgende(90)));
        }
        if (t.volgende(2) == 0) {
            std::snprintf(buf, sizeof buf, "1 OCCU %s", beroepen[t.volgende(6)]);
            regel(uit, buf);
        }
        std::snprintf(buf, sizeof buf, i % 3 == 0 ? "1 FAMC @F%d@" : "1 FAMS @F%d@", gezin);
        regel(uit, buf);
        if (t.volgende(3) == 0) {
            std::snprintf(buf, sizeof buf, "1 NOTE Persoon %d komt voor in het bevolkingsregister van de gemeente, ", i);
            regel(uit, buf);
            regel(uit, "2 CONC en in de doop- en trouwboeken van de kerk.");
            regel(uit, "2 CONT Bron: e-mail van info@@example.org");
        }
        if (t.volgende(10) == 0)
            regel(uit, "1 NOTE @N1@");
    }
    for (int f = 1; f <= (personen + 2) / 3; ++f) {
        std::snprintf(buf, sizeof buf, "0 @F%d@ FAM", f);
        regel(uit, buf);
        std::snprintf(buf, sizeof buf, "1 HUSB @I%d@", 3 * f - 2);
        regel(uit, buf);
        if (3 * f - 1 <= personen) {
            std::snprintf(buf, sizeof buf, "1 WIFE @I%d@", 3 * f - 1);
            regel(uit, buf);
        }
        if (3 * f <= personen) {
            std::snprintf(buf, sizeof buf, "1 CHIL @I%d@", 3 * f);
            regel(uit, buf);
        }
        regel(uit, "1 MARR");
        datum(1720 + int(t.volgende(250)));
    }
    for (int s = 1; s <= bronnen; ++s) {
        std::snprintf(buf, sizeof buf, "0 @S%d@ SOUR", s);
        regel(uit, buf);
        std::snprintf(buf, sizeof buf, "1 TITL Doop-, trouw- en begraafboek %d", s);
        regel(uit, buf);
        regel(uit, "1 AUTH Nederduits Gereformeerde Kerk");
    }
    regel(uit, "0 @N1@ NOTE Gegevens overgenomen uit een oudere genealogie;");
    regel(uit, "1 CONT niet alle gegevens zijn gecontroleerd.");
    regel(uit, "0 TRLR");
    return uit;
}

} // namespace synthetischegedcom
