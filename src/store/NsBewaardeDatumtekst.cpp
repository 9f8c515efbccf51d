/*
 * Finds the kept date text in a note and hands it out only while the installed reader still turns
 * it into the stored date. Each search for a text ends in UitNotitie: the person functions first
 * take the date and the note id from the record, while the relation functions are given both and
 * try the relation's event words in turn. EindeVanPersoon and the two range functions then put a
 * second installed reader, the one for range ends, on the text found.
 */
#include "store/NsBewaardeDatumtekst.h"

#include "platform/ClsDiensten.h"
#include "util/NsNotitieregel.h"

namespace NsBewaardeDatumtekst {

namespace {

// VanPersoon uses this word twice, to find the note field and to match the label inside the note,
// so both steps speak of the same event. The empty word is reached only by a value outside the
// enum.
const char16_t* woord(Gebeurtenis g)
{
    switch (g) {
    case Gebeurtenis::Geboorte: return NsNotitieregel::Geboorte;
    case Gebeurtenis::Doop: return NsNotitieregel::Doop;
    case Gebeurtenis::Overlijden: return NsNotitieregel::Overlijden;
    case Gebeurtenis::Lijkbezorging: return NsNotitieregel::Lijkbezorging;
    }
    return u"";
}

ClsDatum datumVan(const ClsPersoonRecord& persoon, Gebeurtenis gebeurtenis)
{
    switch (gebeurtenis) {
    case Gebeurtenis::Geboorte: return persoon.DatumGeboorte;
    case Gebeurtenis::Doop: return persoon.DatumDoop;
    case Gebeurtenis::Overlijden: return persoon.d_datumOverlijden;
    case Gebeurtenis::Lijkbezorging: return persoon.DatumLijkbezorging;
    }
    return {};
}

// A range keeps its start as "after" it; only such a date can stand for one.
bool kanBereikZijn(ClsDatum datum)
{
    return !datum.isLeeg() && datum.kwalificatie() == DatumKwalificatie::Na;
}

// Without an installed reader of range ends no text counts as a range, and the range functions
// then give none.
bool heeftEinde(const QString& tekst)
{
    const Datumtekstlezer einde = Diensten()->datumtekstEinde;
    return einde != nullptr && !ClsDatum(einde(tekst)).isLeeg();
}

} // namespace

// The result is a pointer to a member, to be applied to a record, and must be tested for null
// first.
int32_t ClsPersoonRecord::*Notitieveld(NsNotitieregel::Notitieplek plek)
{
    switch (plek) {
    case NsNotitieregel::Notitieplek::Geboorte: return &ClsPersoonRecord::NotitieIdGeboorte;
    case NsNotitieregel::Notitieplek::Overlijden: return &ClsPersoonRecord::NotitieIdOverlijden;
    default: return nullptr;
    }
}

std::optional<QString> UitNotitie(QStringView notitie, QStringView gebeurtenis, ClsDatum datum)
{
    // Nearly every note has no kept date.
    if (datum.isLeeg() || !notitie.contains(u':'))
        return std::nullopt;
    const Datumtekstlezer lezer = Diensten()->datumtekstlezer;
    if (lezer == nullptr)
        return std::nullopt;
    // A line that names another event is never this one's; the event's own line goes
    // before a line that names none.
    std::optional<QString> zonderGebeurtenis;
    for (NsNotitieregel::Gelabeld& r : NsNotitieregel::Lees(notitie, NsNotitieregel::Datum)) {
        const bool eigen = r.gebeurtenis == gebeurtenis;
        // Once a line without an event has matched, further such lines are skipped unread, so the
        // first one stands; only a line naming the event can still replace it.
        if (r.tekst.isEmpty() || (!eigen && !r.gebeurtenis.isEmpty()) || (!eigen && zonderGebeurtenis))
            continue;
        if (lezer(r.tekst) != datum.waarde())
            continue;
        if (eigen)
            return std::move(r.tekst);
        // Held back until the loop ends, because the event's own line may come later in the note.
        zonderGebeurtenis = std::move(r.tekst);
    }
    return zonderGebeurtenis;
}

std::optional<QString> VanPersoon(const ClsStamboomContext& boom, const ClsPersoonRecord& persoon,
                                  Gebeurtenis gebeurtenis)
{
    const ClsDatum datum = datumVan(persoon, gebeurtenis);
    const auto veld = Notitieveld(NsNotitieregel::NotitieVan(woord(gebeurtenis)));
    // A missing field becomes id 0, so it leaves through the same check as an event without a
    // note, and only positive ids reach the unsigned cast.
    const int32_t notitie = veld ? persoon.*veld : 0;
    if (notitie <= 0 || datum.isLeeg())
        return std::nullopt;
    return UitNotitie(boom.geefTekst(Teksttabel::Notitie, static_cast<uint32_t>(notitie), false), woord(gebeurtenis),
                      datum);
}

std::optional<ClsDatum> EindeVanPersoon(const ClsStamboomContext& boom, const ClsPersoonRecord& persoon,
                                        Gebeurtenis gebeurtenis)
{
    const Datumtekstlezer einde = Diensten()->datumtekstEinde;
    if (einde == nullptr)
        return std::nullopt;
    const std::optional<QString> tekst = VanPersoon(boom, persoon, gebeurtenis);
    if (!tekst)
        return std::nullopt;
    // The reader gives an empty date for a text without an end, which becomes none here.
    const ClsDatum datum(einde(*tekst));
    if (datum.isLeeg())
        return std::nullopt;
    return datum;
}

std::optional<QString> BereikVanPersoon(const ClsStamboomContext& boom, const ClsPersoonRecord& persoon,
                                        Gebeurtenis gebeurtenis)
{
    const ClsDatum datum = datumVan(persoon, gebeurtenis);
    if (!kanBereikZijn(datum))
        return std::nullopt;
    std::optional<QString> tekst = VanPersoon(boom, persoon, gebeurtenis);
    if (!tekst || !heeftEinde(*tekst))
        return std::nullopt;
    return tekst;
}

std::optional<QString> VanRelatie(const ClsStamboomContext& boom, int32_t notitieId, ClsDatum datum)
{
    if (notitieId <= 0 || datum.isLeeg())
        return std::nullopt;
    const QString notitie = boom.geefTekst(Teksttabel::Notitie, static_cast<uint32_t>(notitieId), false);
    // The order decides when several events share the date: the first word that yields a text
    // wins.
    for (const char16_t* woord : {NsNotitieregel::Huwelijk, NsNotitieregel::KerkelijkHuwelijk,
                                  NsNotitieregel::Ondertrouw, NsNotitieregel::Einde}) {
        if (std::optional<QString> tekst = UitNotitie(notitie, woord, datum))
            return tekst;
    }
    return std::nullopt;
}

std::optional<QString> BereikVanRelatie(const ClsStamboomContext& boom, int32_t notitieId, ClsDatum datum)
{
    if (notitieId <= 0 || !kanBereikZijn(datum))
        return std::nullopt;
    const QString notitie = boom.geefTekst(Teksttabel::Notitie, static_cast<uint32_t>(notitieId), false);
    // The date shown of a relation is that of one of its events, whichever it has.
    for (const char16_t* woord : {NsNotitieregel::Huwelijk, NsNotitieregel::KerkelijkHuwelijk,
                                  NsNotitieregel::Ondertrouw, NsNotitieregel::Einde}) {
        // Unlike in VanRelatie, a matching text without an end does not stop the search. With "AFT
        // 1800" kept for the first word and "FROM 1800 TO 1810" for the second, both read as after
        // 1800, the second is returned.
        std::optional<QString> tekst = UitNotitie(notitie, woord, datum);
        if (tekst && heeftEinde(*tekst))
            return tekst;
    }
    return std::nullopt;
}

} // namespace NsBewaardeDatumtekst
