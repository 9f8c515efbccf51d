#pragma once
// The fixed order of the members of a group: surname, prefix, given name (the call name
// when there are no given names), birth (date, baptism date when unknown, then time),
// death (date, disposal date when unknown), and last the Id.

#include "store/ClsPersoonRecord.h"

class ClsStamboomContext;

class ClsPersonenInGroepVergelijk {
public:
    explicit ClsPersonenInGroepVergelijk(const ClsStamboomContext* context) : m_context(context) {}

    bool Vergelijk(const ClsPersoonRecord& a, const ClsPersoonRecord& b) const;
    bool operator()(const ClsPersoonRecord& a, const ClsPersoonRecord& b) const { return Vergelijk(a, b); }

private:
    const ClsStamboomContext* m_context;
};
