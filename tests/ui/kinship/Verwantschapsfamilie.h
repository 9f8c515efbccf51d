#pragma once
// The family of the kinship tests with names (so that display names show), a line of 33
// fathers above one man (kwartier numbers beyond 32 bits) and a pedigree that collapses in
// every one of 63 generations: each couple is a brother and sister, children of the couple
// above them, so the paths to an ancestor double with each generation.

#include "kinship/Familieboom.h"

#include <QString>
#include <vector>

struct Verwantschapsfamilie : Familieboom {
    std::vector<uint32_t> vaderlijn;   // [0] the man, [i] his ancestor 2^i
    uint32_t broer = 0, zus = 0;       // the youngest couple's children of the collapse

    Verwantschapsfamilie()
    {
        noem(P, "Piet", "Bakker");
        noem(Z, "Zus", "Bakker");
        noem(H, "Hein", "Smit");
        noem(vaderB, "Bram", "Bakker");
        noem(moederB, "Mies", "Visser");
        noem(gv, "Gerrit", "Bakker");
        noem(gm, "Grietje", "Mol");
        noem(oomA, "Arie", "Bakker");
        noem(neefA, "Nico", "Bakker");
        noem(d1, "Daan", "Kok");
        noem(d2, "Dina", "Kok");
        noem(x1, "Klaas", "Kok");
        noem(y1, "Lies", "Hoek");
        noem(x2, "Kees", "Wit");
        noem(y2, "Sien", "Berg");

        vaderlijn.push_back(persoon(M, 1990));
        for (int i = 1; i <= 33; ++i) {
            vaderlijn.push_back(persoon(M, 1990 - 25 * i));
            ouder(vaderlijn[size_t(i - 1)], vaderlijn[size_t(i)]);
        }

        uint32_t man = persoon(M, 1000);
        uint32_t vrouw = persoon(V, 1000);
        for (int g = 1; g < 63; ++g) {
            const uint32_t zoon = kind(M, man, vrouw, 1000 + 20 * g);
            const uint32_t dochter = kind(V, man, vrouw, 1001 + 20 * g);
            man = zoon;
            vrouw = dochter;
        }
        broer = man;
        zus = vrouw;
    }

    void noem(uint32_t id, const char* voornaam, const char* achternaam)
    {
        const ClsPersoonRecord oud = db().leesPersoon(id);
        ClsPersoonRecord nieuw = oud;
        nieuw.VoornaamId = int32_t(db().voornamen.tekstId(QString::fromUtf8(voornaam), true));
        nieuw.AchternaamId = int32_t(db().achternamen.tekstId(QString::fromUtf8(achternaam), true));
        EXPECT_TRUE(db().schrijfPersoon(oud, nieuw, false));
    }

    QString naam(uint32_t id) { return db().persoonWeergavenaam(db().leesPersoon(id), false, false); }
};
