#pragma once
// The person set: person data records ordered by up to three key tokens (names, places,
// dates, code, numbering), with the person's id as the last tie-break. The relation set
// keeps the same elements with the relation as identity.

#include "templates/ClsSjabloonPersoonData.h"
#include "templates/ClsSjabloonSet.h"

#include <QString>
#include <array>
#include <vector>

class ClsStamboomContext;

class ClsSjabloonSetPersonen : public ClsSjabloonSet<ClsSjabloonPersoonData> {
public:
    // The texts of the text keys come from teksten (none: every text key is empty).
    explicit ClsSjabloonSetPersonen(bool uniek, const ClsStamboomContext* teksten = nullptr);

    int Vergelijk(const ClsSjabloonPersoonData& a, const ClsSjabloonPersoonData& b) const override;
    int VergelijkOpSleutel(const ClsSjabloonPersoonData& a, const ClsSjabloonPersoonData& b, int32_t sleutel,
                           int positie) const;

    static QString SorteerSleutelTekst(const ClsSjabloonPersoonData& element);
    static QString TakSleutelTekst(const ClsSjabloonPersoonData& element);

    // Whether secret passages count in the text keys; the report preference by default.
    void ZetGeheimeTekstTonen(bool tonen) { m_geheimeTekst = tonen; }
    const ClsStamboomContext* Teksten() const { return m_teksten; }
    // The text that a text key compares for an element ("" for other keys).
    QString SleutelTekst(const ClsSjabloonPersoonData& element, int32_t sleutel) const;

protected:
    // What makes two elements the same; the last tie-break, ascending.
    virtual uint32_t identiteit(const ClsSjabloonPersoonData& e) const { return e.persoon.Id(); }
    bool heeftIdentiteit() const override { return true; }
    uint64_t identiteitVan(const ClsSjabloonPersoonData& e) const override { return identiteit(e); }
    // The lookup order compares no key (the identity decides), unless the first sort key is
    // the lookup order itself and a second one follows it.
    bool opzoekvolgordeIsIdentiteit() const override { return m_sleutel1 != VolgordeOpzoeken || m_sleutel2 == 0; }

    int vergelijkOp(uint32_t a, uint32_t b) const override;
    void wisselExtra(uint32_t a, uint32_t b) override;
    void bereidSorteringVoor() override;
    void sorteringKlaar() override;
    bool sorteerOpSleutels() override;

private:
    int vergelijk(const ClsSjabloonPersoonData& a, const ClsSjabloonPersoonData& b, int64_t ia, int64_t ib) const;
    int vergelijkSleutel(const ClsSjabloonPersoonData& a, const ClsSjabloonPersoonData& b, int32_t sleutel,
                         int positie, int64_t ia, int64_t ib) const;
    void rangschik(int positie, int32_t sleutel);

    const ClsStamboomContext* m_teksten;
    bool m_geheimeTekst;
    // While a sort runs: per key position the rank of each element's value (equal values
    // equal ranks), and each element's identity, kept in step with the elements, so the
    // sort compares numbers only.
    std::array<std::vector<uint32_t>, 3> m_rang;
    std::vector<uint32_t> m_identiteiten;
};
