#pragma once
// Kinship codes in Dutch words. The key is the common ancestor's number seen from the
// proband (X) and from the relative (Y), the relative's sex S (0 woman, 1 man, 2 unknown) and
// whether the relationship is full or half. A fixed table of 1120 descriptions covers the
// near relationships, each with a name ("oom") and a path text ("vaders broer"); direct
// ancestors beyond it are named with generation prefixes ("oudvader"), and any other code
// can be given by its degree. Every word passes through the translation table; the names of
// the cousin classes end in one to three blanks, so that each is a key of its own.
//
// One instance for the whole process, made once on first use and read-only afterwards, so
// any thread may use it.

#include <QString>
#include <cstdint>
#include <vector>

struct Verwantschapsbeschrijving {
    uint64_t VoorouderNummer = 0;
    uint64_t AfstammelingNummer = 0;
    int32_t Geslacht = 0;
    bool Volledig = false;
    QString Benaming;
    QString Toelichting;
};

class ClsVerwantschapsbeschrijvingslijst {
public:
    static const ClsVerwantschapsbeschrijvingslijst& Instantie();

    // vorm 0: the name; 1: the path text alone; 2: the name with the path text in brackets.
    // metGraad: a code outside the table and the ancestor rule is given by its degree.
    QString Omschrijving(uint64_t x, uint64_t y, int32_t geslacht, bool volledig, int vorm, bool metGraad) const;
    QString Omschrijving0(uint64_t x, uint64_t y, int32_t geslacht, bool volledig, bool metGraad) const;
    QString Omschrijving1(uint64_t x, uint64_t y, int32_t geslacht, bool volledig, bool metGraad) const;
    QString Omschrijving2(uint64_t x, uint64_t y, int32_t geslacht, bool volledig, bool metGraad) const;

    // The prefix of a direct ancestor for n generation levels (its generation plus one):
    // "groot", "overgroot", ... "vooredelstamoudbetovergroot"; empty outside 3 to 65.
    static QString GeneratieVoorvoegsel(uint64_t n);

    // The entries in key order.
    const std::vector<Verwantschapsbeschrijving>& beschrijvingen() const { return m_beschrijvingen; }

private:
    ClsVerwantschapsbeschrijvingslijst();
    const Verwantschapsbeschrijving* zoek(uint64_t x, uint64_t y, int32_t geslacht, bool volledig) const;

    std::vector<Verwantschapsbeschrijving> m_beschrijvingen;
};
