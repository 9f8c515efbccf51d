#pragma once
// The synthetic GEDCOM file of the GEDCOM benchmarks, the same on every run. It holds every
// structure the import reads, in shares like those of real files: persons with names,
// birth, baptism, death and burial, occupations over periods, notes of their own (a few of
// them long, over many CONC and CONT lines) and a shared note record, citations of shared
// sources with PAGE, QUAY and DATA; families of a couple and a child with a marriage, some
// ended, some with witnesses, and second marriages, so that a person has several families;
// children's pedigrees of every kind (PEDI adopted, foster, sealing, birth, _PEDI steph) and
// standard adoptions (ADOP with FAMC); associations in both forms (ASSO or _ASSO with RELA
// outside an event, ASSO with ROLE under one); shared OBJE records and one media file on
// many persons and events; second vital events; dual years, ranges and alternatives.

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace synthetischegedcom {

class Toeval {
public:
    uint32_t volgende(uint32_t grens)
    {
        m_staat = m_staat * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(m_staat >> 33) % grens;
    }
    // True for about the given number of cases in a thousand.
    bool promille(uint32_t aantal) { return volgende(1000) < aantal; }

private:
    uint64_t m_staat = 20261226;
};

// Names drawn as skewed as a real tree's: the name of rank k with a weight of 1 / k, from the
// given names followed by made-up ones up to the given count.
class ScheveNamen {
public:
    ScheveNamen(std::initializer_list<const char*> echt, const char* stam, size_t aantal)
    {
        for (const char* naam : echt)
            m_namen.emplace_back(naam);
        static const char beginletters[] = "BDHJKMPSVW";
        for (size_t i = 0; m_namen.size() < aantal; ++i)
            m_namen.push_back(std::string(1, beginletters[i % 10]) + stam + std::to_string(i));
        double totaal = 0.0;
        for (size_t k = 0; k < m_namen.size(); ++k)
            m_som.push_back(totaal += 1.0 / double(k + 1));
        for (double& s : m_som)
            s /= totaal;
    }
    const char* trek(Toeval& t) const
    {
        const double u = double(t.volgende(1u << 30)) / double(1u << 30);
        const size_t k = size_t(std::upper_bound(m_som.begin(), m_som.end(), u) - m_som.begin());
        return m_namen[std::min(k, m_namen.size() - 1)].c_str();
    }

private:
    std::vector<std::string> m_namen;
    std::vector<double> m_som;
};

inline void regel(QByteArray& uit, const char* tekst)
{
    uit.append(tekst);
    uit.append("\r\n");
}

inline QByteArray maakGedcom(int personen)
{
    const ScheveNamen voornamen({"Jan", "Maria", "Pieter", "Johanna", "Klaas", "Anna", "Cornelis", "Hendrik",
                                  "Willem", "Geertruida", "Elisabeth", "Dirk"},
                                 "ijn", 400);
    const ScheveNamen achternamen({"Jansen", "de Vries", "van den Berg", "Bakker", "Visser", "Smit", "Meijer",
                                    "de Boer", "Mulder", "de Groot", "Bos", "Vos"},
                                   "oerman", std::max<size_t>(50, size_t(personen) / 30));
    static const char* const plaatsen[] = {"Amsterdam", "Rotterdam", "Leeuwarden", "Sneek", "Utrecht",
                                           "Groningen", "Zwolle", "Haarlem"};
    static const char* const beroepen[] = {"landbouwer", "timmerman", "smid", "koopman", "schipper", "bakker"};
    static const char* const maanden[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    static const char* const afstammingen[] = {"2 PEDI adopted", "2 PEDI foster", "2 PEDI sealing", "2 PEDI birth",
                                               "2 _PEDI steph"};
    const int bronnen = std::max(1, personen / 100);
    const int media = std::max(1, personen / 1000);
    const int gezinnen = (personen + 2) / 3;
    Toeval t;
    QByteArray uit;
    uit.reserve(qsizetype(personen) * 400);
    regel(uit, "0 HEAD");
    regel(uit, "1 SOUR BENCH");
    regel(uit, "1 GEDC");
    regel(uit, "2 VERS 5.5.1");
    regel(uit, "2 FORM LINEAGE-LINKED");
    regel(uit, "1 CHAR UTF-8");
    char buf[256];
    const auto persoon = [&] { return 1 + t.volgende(uint32_t(personen)); };
    // Mostly plain dates; now and then a dual year, a range or alternatives.
    const auto datum = [&](int niveau, int jaar) {
        const uint32_t soort = t.volgende(1000);
        if (soort < 10)
            std::snprintf(buf, sizeof buf, "%d DATE %d/%d", niveau, jaar, (jaar + 1) % 100);
        else if (soort < 20)
            std::snprintf(buf, sizeof buf, "%d DATE BET %d AND %d", niveau, jaar, jaar + 5);
        else if (soort < 25)
            std::snprintf(buf, sizeof buf, "%d DATE ABT %d OR %d", niveau, jaar, jaar + 1);
        else
            std::snprintf(buf, sizeof buf, "%d DATE %s%u %s %d", niveau, soort < 125 ? "ABT " : "",
                          1 + t.volgende(28), maanden[t.volgende(12)], jaar);
        regel(uit, buf);
        std::snprintf(buf, sizeof buf, "%d PLAC %s", niveau, plaatsen[t.volgende(8)]);
        regel(uit, buf);
    };
    const auto citaat = [&](int niveau) {
        std::snprintf(buf, sizeof buf, "%d SOUR @S%u@", niveau, 1 + t.volgende(uint32_t(bronnen)));
        regel(uit, buf);
        std::snprintf(buf, sizeof buf, "%d PAGE akte %u", niveau + 1, t.volgende(5000));
        regel(uit, buf);
        if (t.volgende(2) == 0) {
            std::snprintf(buf, sizeof buf, "%d QUAY %u", niveau + 1, t.volgende(4));
            regel(uit, buf);
        }
        if (t.volgende(4) == 0) {
            std::snprintf(buf, sizeof buf, "%d DATA", niveau + 1);
            regel(uit, buf);
            std::snprintf(buf, sizeof buf, "%d DATE %u", niveau + 2, 1700 + t.volgende(250));
            regel(uit, buf);
            std::snprintf(buf, sizeof buf, "%d TEXT Ingeschreven door de predikant", niveau + 2);
            regel(uit, buf);
        }
    };
    // One media file on many persons: a shared record or the same file name inline.
    const auto medium = [&](int niveau) {
        if (t.volgende(2) == 0) {
            std::snprintf(buf, sizeof buf, "%d OBJE @O%u@", niveau, 1 + t.volgende(uint32_t(media)));
            regel(uit, buf);
        } else {
            std::snprintf(buf, sizeof buf, "%d OBJE", niveau);
            regel(uit, buf);
            std::snprintf(buf, sizeof buf, "%d FILE fotos/groep%u.jpg", niveau + 1, t.volgende(uint32_t(media)));
            regel(uit, buf);
            std::snprintf(buf, sizeof buf, "%d FORM jpg", niveau + 1);
            regel(uit, buf);
        }
    };
    const auto getuige = [&](int niveau, const char* rol) {
        std::snprintf(buf, sizeof buf, "%d ASSO @I%u@", niveau, persoon());
        regel(uit, buf);
        std::snprintf(buf, sizeof buf, "%d ROLE %s", niveau + 1, rol);
        regel(uit, buf);
    };

    // Second marriages: the husband of family f marries again in family gezinnen + k.
    const int tweedeHuwelijken = gezinnen / 12;
    for (int i = 1; i <= personen; ++i) {
        const int gezin = (i + 2) / 3;
        std::snprintf(buf, sizeof buf, "0 @I%d@ INDI", i);
        regel(uit, buf);
        std::snprintf(buf, sizeof buf, "1 NAME %s %s /%s/", voornamen.trek(t), voornamen.trek(t), achternamen.trek(t));
        regel(uit, buf);
        regel(uit, i % 3 == 2 ? "1 SEX F" : "1 SEX M");
        regel(uit, "1 BIRT");
        const int jaar = 1700 + int(t.volgende(250));
        datum(2, jaar);
        if (t.volgende(3) == 0)
            citaat(2);
        if (t.promille(20))
            medium(2);
        if (t.promille(20)) {
            // A second birth, as some programs write an alternative.
            regel(uit, "1 BIRT");
            datum(2, jaar + 1);
        }
        if (t.volgende(4) == 0) {
            regel(uit, "1 BAPM");
            datum(2, jaar);
            if (t.promille(100))
                getuige(2, "GODP");
        }
        if (t.volgende(3) != 0) {
            const int sterfjaar = jaar + 1 + int(t.volgende(90));
            regel(uit, "1 DEAT");
            datum(2, sterfjaar);
            if (t.volgende(3) == 0) {
                regel(uit, "1 BURI");
                datum(2, sterfjaar);
                if (t.promille(30))
                    regel(uit, "1 CREM Y");
            }
        }
        if (t.volgende(2) == 0) {
            std::snprintf(buf, sizeof buf, "1 OCCU %s", beroepen[t.volgende(6)]);
            regel(uit, buf);
            if (t.volgende(5) == 0) {
                std::snprintf(buf, sizeof buf, "2 DATE FROM %u TO %u", 1720 + t.volgende(200), 1925 + t.volgende(50));
                regel(uit, buf);
            }
        }
        if (i % 3 == 0) {
            std::snprintf(buf, sizeof buf, "1 FAMC @F%d@", gezin);
            regel(uit, buf);
            if (t.promille(40))
                regel(uit, afstammingen[t.volgende(5)]);
            if (t.promille(5)) {
                regel(uit, "1 ADOP");
                std::snprintf(buf, sizeof buf, "2 FAMC @F%d@", gezin);
                regel(uit, buf);
                regel(uit, t.volgende(2) == 0 ? "3 ADOP BOTH" : "3 ADOP WIFE");
            }
        } else {
            std::snprintf(buf, sizeof buf, "1 FAMS @F%d@", gezin);
            regel(uit, buf);
        }
        if (t.promille(30)) {
            std::snprintf(buf, sizeof buf, "1 ASSO @I%u@", persoon());
            regel(uit, buf);
            regel(uit, "2 RELA baptize");
        }
        if (t.promille(20)) {
            std::snprintf(buf, sizeof buf, "1 _ASSO @F%u@", 1 + t.volgende(uint32_t(gezinnen)));
            regel(uit, buf);
            regel(uit, "2 TYPE FAM");
            regel(uit, "2 RELA civil");
        }
        if (t.promille(50))
            medium(1);
        if (t.volgende(3) == 0) {
            std::snprintf(buf, sizeof buf, "1 NOTE Persoon %d komt voor in het bevolkingsregister van de gemeente, ", i);
            regel(uit, buf);
            regel(uit, "2 CONC en in de doop- en trouwboeken van de kerk.");
            regel(uit, "2 CONT Bron: e-mail van info@@example.org");
        }
        if (t.promille(20)) {
            // A long note, as transcriptions of deeds are.
            regel(uit, "1 NOTE Afschrift van de akte:");
            for (int r = 0; r < 12; ++r) {
                regel(uit, "2 CONT Op heden verscheen voor ons, ambtenaar van de burgerlijke stand, de comparant, ");
                regel(uit, "2 CONC die verklaarde dat ter plaatse een kind ter wereld is gekomen, en die deze akte na ");
                regel(uit, "2 CONC voorlezing met ons heeft ondertekend.");
            }
        }
        if (t.volgende(10) == 0)
            regel(uit, "1 NOTE @N1@");
    }
    const auto huwelijk = [&] {
        regel(uit, "1 MARR");
        datum(2, 1720 + int(t.volgende(250)));
        if (t.promille(50))
            getuige(2, "WITN");
        if (t.promille(10))
            medium(2);
    };
    for (int f = 1; f <= gezinnen; ++f) {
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
        huwelijk();
        if (t.promille(30))
            regel(uit, "1 DIV Y");
        else if (t.promille(5))
            regel(uit, "1 DIV N");
    }
    for (int k = 1; k <= tweedeHuwelijken; ++k) {
        std::snprintf(buf, sizeof buf, "0 @F%d@ FAM", gezinnen + k);
        regel(uit, buf);
        std::snprintf(buf, sizeof buf, "1 HUSB @I%d@", 3 * (1 + int(t.volgende(uint32_t(gezinnen)))) - 2);
        regel(uit, buf);
        std::snprintf(buf, sizeof buf, "1 WIFE @I%d@", std::min(personen, 3 * (1 + int(t.volgende(uint32_t(gezinnen)))) - 1));
        regel(uit, buf);
        huwelijk();
    }
    for (int s = 1; s <= bronnen; ++s) {
        std::snprintf(buf, sizeof buf, "0 @S%d@ SOUR", s);
        regel(uit, buf);
        std::snprintf(buf, sizeof buf, "1 TITL Doop-, trouw- en begraafboek %d", s);
        regel(uit, buf);
        regel(uit, "1 AUTH Nederduits Gereformeerde Kerk");
    }
    for (int m = 1; m <= media; ++m) {
        std::snprintf(buf, sizeof buf, "0 @O%d@ OBJE", m);
        regel(uit, buf);
        std::snprintf(buf, sizeof buf, "1 FILE portretten/portret%d.jpg", m);
        regel(uit, buf);
        regel(uit, "2 FORM jpg");
        std::snprintf(buf, sizeof buf, "1 TITL Portret %d", m);
        regel(uit, buf);
    }
    regel(uit, "0 @N1@ NOTE Gegevens overgenomen uit een oudere genealogie;");
    regel(uit, "1 CONT niet alle gegevens zijn gecontroleerd.");
    regel(uit, "0 TRLR");
    return uit;
}

} // namespace synthetischegedcom
