#pragma once
// One family for the tree walks:
//
//   ggv1 x ggm1: gv;  ggv2 x ggm2: gm
//   gv x gm:  oomA (1920), vaderB (1922)          full brothers
//   oomA x tanteA:  neefA (1950)                  P's first cousin
//   vaderB x moederB:  P (1950), Z (1952)         full siblings
//   stief x moederB:  H (1955)                    P's half-brother through the mother
//   neefA x Z:  CM (1975)                         a marriage of first cousins
//   P adopted by adoptief; Z's link to pleeg is a foster link
//   Ku: father F, a parent of unknown sex U (who has a father UV); T: two biological fathers
//   F1 and F2 (F1 added first); L is recorded as his own grandfather (L - LF - L)
//
// Certainties: Z's link to vaderB 2, neefA's link to oomA 1.
//
// Double cousins in a second family: b1, b2 (of x1 x y1) marry s1, s2 (of x2 x y2);
// d1 is the child of b1 x s1, d2 of b2 x s2.

#include "Verwantenboom.h"

struct Familieboom : Verwantenboom {
    uint32_t ggv1, ggm1, ggv2, ggm2, gv, gm, oomA, vaderB, tanteA, moederB, stief, neefA, P, Z, H, CM, adoptief, pleeg;
    uint32_t F, U, UV, Ku, F1, F2, T, L, LF;
    uint32_t x1, y1, x2, y2, b1, b2, s1, s2, d1, d2;

    Familieboom()
    {
        ggv1 = persoon(M, 1860);
        ggm1 = persoon(V, 1860);
        ggv2 = persoon(M, 1860);
        ggm2 = persoon(V, 1860);
        gv = kind(M, ggv1, ggm1, 1890);
        gm = kind(V, ggv2, ggm2, 1892);
        oomA = kind(M, gv, gm, 1920);
        vaderB = kind(M, gv, gm, 1922);
        tanteA = persoon(V, 1921);
        moederB = persoon(V, 1924);
        stief = persoon(M, 1923);
        neefA = persoon(M, 1950);
        ouder(neefA, oomA, 0, 1);
        ouder(neefA, tanteA);
        P = kind(M, vaderB, moederB, 1950);
        Z = persoon(V, 1952);
        ouder(Z, vaderB, 0, 2);
        ouder(Z, moederB);
        H = kind(M, stief, moederB, 1955);
        CM = kind(M, neefA, Z, 1975);
        adoptief = persoon(M, 1910);
        ouder(P, adoptief, 1);
        pleeg = persoon(V, 1915);
        ouder(Z, pleeg, 2);

        F = persoon(M, 1900);
        U = persoon(O, 1901);
        UV = persoon(M, 1870);
        ouder(U, UV);
        Ku = kind(M, F, U, 1930);
        F1 = persoon(M, 1900);
        F2 = persoon(M, 1900);
        T = kind(V, F1, 0, 1930);
        ouder(T, F2);
        L = persoon(M, 1900);
        LF = persoon(M, 1880);
        ouder(L, LF);
        ouder(LF, L);

        x1 = persoon(M, 1860);
        y1 = persoon(V, 1860);
        x2 = persoon(M, 1860);
        y2 = persoon(V, 1860);
        b1 = kind(M, x1, y1, 1890);
        b2 = kind(M, x1, y1, 1892);
        s1 = kind(V, x2, y2, 1891);
        s2 = kind(V, x2, y2, 1893);
        d1 = kind(M, b1, s1, 1920);
        d2 = kind(V, b2, s2, 1921);
    }
};
