#pragma once
// The date text of a person's event as it is shown: the text the GEDCOM file wrote, where
// the import kept it in the event's note because the date could not hold it whole ("Datum in
// GEDCOM (overlijden): 1951/1952"), else the stored date. The text shows only while the stored
// date is still the one the import read from it; once the date is edited, the date shows.
// Sorting and calculations always use the stored date.

#include "dates/ClsDatum.h"
#include "store/ClsPersoonRecord.h"
#include "store/ClsStamboomContext.h"
#include "util/NsNotitieregel.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace NsBewaardeDatumtekst {

enum class Gebeurtenis { Geboorte, Doop, Overlijden, Lijkbezorging };

// The kept text in a note for the event (its word as the note names it: "overlijden"), whose
// stored date is datum: the line that names the event, else the first line naming no event;
// none when its text does not give datum (by the installed date text reader; none without one).
std::optional<QString> UitNotitie(QStringView notitie, QStringView gebeurtenis, ClsDatum datum);

// The person's note field that holds the lines of the events of a shared note (the birth's
// or the death's); none for a relation's note.
int32_t ClsPersoonRecord::*Notitieveld(NsNotitieregel::Notitieplek plek);

// The kept text of the person's event, read from the event's note in the tree.
std::optional<QString> VanPersoon(const ClsStamboomContext& boom, const ClsPersoonRecord& persoon, Gebeurtenis gebeurtenis);

// The end of the range or period that the kept text of the person's event gives ("BET 1450
// AND 1456" gives 1456, where the stored date says only "after 1450"), by the installed
// reader of range ends; none without a kept text, for a text of one date, or without a reader.
std::optional<ClsDatum> EindeVanPersoon(const ClsStamboomContext& boom, const ClsPersoonRecord& persoon,
                                        Gebeurtenis gebeurtenis);

// The kept text of a range ("BET 1800 AND 1810", "FROM 1800 TO 1810") where the stored date
// holds only its start ("after 1800"), so that a line of years shows the range and not a
// start alone; none for every other date, also one of a kept text of one date.
std::optional<QString> BereikVanPersoon(const ClsStamboomContext& boom, const ClsPersoonRecord& persoon,
                                        Gebeurtenis gebeurtenis);
// The same for a date of a relation, whose events share the relation's note (notitieId).
std::optional<QString> BereikVanRelatie(const ClsStamboomContext& boom, int32_t notitieId, ClsDatum datum);
// The kept text of a date of a relation, as VanPersoon of a person's: the text of whichever
// of the relation's events gives that date.
std::optional<QString> VanRelatie(const ClsStamboomContext& boom, int32_t notitieId, ClsDatum datum);

} // namespace NsBewaardeDatumtekst
