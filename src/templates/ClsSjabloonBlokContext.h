#pragma once
// The context of one block run, copied for every body that runs with a context of its own.

#include "store/ClsFeitRecord.h"
#include "store/ClsKoppelingRecord.h"
#include "templates/ClsSjabloonParameter.h"

#include <cstdint>

class ClsSjabloonMemo;
class ClsSjabloonSetContainer;
struct ClsSjabloonPersoonData;

struct ClsSjabloonBlokContext {
    // Block modes: 0 all values ("[&"), 1 at least one value ("[:"), 3 condition ("[?"),
    // 4 a plain block.
    static constexpr int32_t ModusAlles = 0;
    static constexpr int32_t ModusEenWaarde = 1;
    static constexpr int32_t ModusVoorwaarde = 3;
    static constexpr int32_t ModusGewoon = 4;

    // The arguments of the template function being run.
    ClsSjabloonParameters Parameters;
    // 0 plain, 1 the parameters of a date token, 2 a file-name pattern, 3 a "[?" condition.
    int32_t WaardeContext = 0;
    int32_t BlokModus = ModusGewoon;
    // The nesting depth at which a "[?" condition marks its comparison characters.
    int32_t HaakNiveau = 0;
    uint32_t HuidigeDatum = 0;
    // The loop pass (from 1) and whether it is the first.
    int32_t Positie = 0;
    bool Eerste = false;
    // The person a loop started from, exchanged by _SWAPBEGI; not owned.
    ClsSjabloonPersoonData* Eigenaar = nullptr;
    // The run's named sets and dialog sets; not owned.
    ClsSjabloonSetContainer* Sets = nullptr;
    ClsSjabloonSetContainer* Dialoogitems = nullptr;
    ClsSjabloonSetContainer* Tabbladen = nullptr;
    // What a loop over related records gives each pass: the element count and last flag,
    // the partner link that makes the element's relation the current one, the element's
    // four kind words (witness kind, witnessed event, child relation, relation kind) and
    // the certainty of its link; the current fact; an event-set element's date and text.
    int32_t Aantal = 0;
    bool Laatste = false;
    ClsKoppelingRecord Relatiekoppeling;
    int32_t GetuigeSoort = 0;
    int32_t GetuigdeGebeurtenis = 0;
    int32_t KindRelatie = 0;
    int32_t RelatieSoort = 0;
    int32_t Zekerheid = 0;
    ClsFeitRecord HuidigFeit = ClsFeitRecord(0);
    uint32_t SetDatum = 0;
    QString ElementTekst;
    // The media item of a media loop's pass; not owned.
    const ClsSjabloonMemo* HuidigMedium = nullptr;
    // The folder of the free notes an annotation loop's pass is at; 0 the root.
    int32_t Aantekening = 0;

    void Kopieer(const ClsSjabloonBlokContext& bron) { *this = bron; }
};
