#pragma once
// The order of the sorted fact lists: category facts last, then by kind name, period and
// contents (value texts, note, source), and last by Id. The texts come from the tree; a
// fact without an end date counts as lasting until today, taken once when the comparator
// is made so that a sort across midnight keeps one order.

#include "dates/ClsDatum.h"
#include "store/ClsFeitRecord.h"
#include "store/ClsStamboomContext.h"

class ClsFeitVergelijkRecord {
public:
    explicit ClsFeitVergelijkRecord(const ClsStamboomContext* context);
    ClsFeitVergelijkRecord(const ClsStamboomContext* context, ClsDatum vandaag)
        : m_context(context), m_vandaag(vandaag)
    {
    }

    bool operator()(const ClsFeitRecord& a, const ClsFeitRecord& b) const;

private:
    int vergelijkTekst(Teksttabel tabel, uint32_t idA, uint32_t idB) const;

    const ClsStamboomContext* m_context;
    ClsDatum m_vandaag;
};
