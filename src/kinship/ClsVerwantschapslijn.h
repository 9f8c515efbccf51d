#pragma once
// The kinship between a proband and a relative: every line that joins them through a common
// ancestor within a generation limit, each a kinship code with the common ancestor's id,
// and the total consanguinity (the sum of the lines' coefficients). A line is a pair of
// paths up to the same person that share nobody below it; a line through a nearer common
// ancestor on both paths is not a line of its own.
//
// Single-line mode stops after the first line and its partner's and does not follow every
// path. Otherwise every path is followed, bounded by the stop request and the cap of the
// bound: a search that hits them keeps what it found and is marked incomplete.
//
// The lines stand in the line order: a flagged wife's line right after her husband's.

#include "kinship/ClsWandelgrens.h"
#include "store/ClsKinCodeVerwantschap.h"

#include <QString>
#include <cstdint>
#include <vector>

class ClsVerwantschapslijn {
public:
    ClsVerwantschapslijn(uint32_t proband, uint32_t verwant, uint32_t generatielimiet, bool enkeleLijn,
                         const ClsWandelgrens& grens = {});

    void Wis();

    uint32_t AantalCodes() const { return uint32_t(m_lijnen.size()); }
    bool IsVerwant() const { return !m_lijnen.empty(); }
    const ClsKinCodeVerwantschap& Code(uint32_t i) const { return m_lijnen[i]; }

    // These raise "Geen verwantschap tussen de personen." (translated) on a result without lines.
    uint64_t VoorouderNummer(uint32_t i) const;
    uint64_t AfstammelingNummer(uint32_t i) const;
    // The 32-bit word that follows the two numbers of a code: its certainty.
    int32_t CodeVlag(uint32_t i) const;
    int32_t LijnZekerheid(uint32_t i) const;
    QString LijnTekst(uint32_t i, bool metPartner) const;
    // The id of line i's common ancestor, its partner flag and its share in the
    // consanguinity.
    uint32_t LijnVoorouder(uint32_t i) const;
    bool LijnIsPartnerlijn(uint32_t i) const;
    double LijnBijdrage(uint32_t i) const;

    // The line in words (form 0 the name, 1 the path text, 2 both), with the degree where
    // the words end; the relative's sex is read from the open tree.
    QString Omschrijving(uint32_t i, int vorm) const;
    QString Omschrijving2(uint32_t i) const { return Omschrijving(i, 2); }

    double Consanguiniteit() const { return m_consanguiniteit; }
    uint32_t Proband() const { return m_proband; }
    uint32_t Verwant() const { return m_verwant; }
    bool EnkeleLijn() const { return m_enkeleLijn; }
    uint32_t Generatielimiet() const { return m_generatielimiet; }
    // False when a stop request or the cap ended the search early.
    bool IsVolledig() const { return m_volledig; }

private:
    void eisLijnen() const;

    bool m_enkeleLijn;
    uint32_t m_generatielimiet;
    std::vector<ClsKinCodeVerwantschap> m_lijnen;
    double m_consanguiniteit = 0.0;
    uint32_t m_proband;
    uint32_t m_verwant;
    bool m_volledig = true;
};
