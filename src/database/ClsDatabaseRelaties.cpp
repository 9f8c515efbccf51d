// Relations: read through the relation index, added, stored, deleted, new relation ids,
// and the repair of two relation records that carry one relation id.

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/ClsTijdelijkeGeheugenmodus.h"
#include "settings/Nsinstellingen.h"
#include "store/ClsTabelFout.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;

namespace {

// Reads, stores and deletes the relations between two persons and keeps what hangs on them in
// step: the group joins and change marks of both partners, and the media links that show an event
// of the relation. An index entry leads by its Recordnummer to a record in the table of relations;
// relatieStore handles the two together, while the repair at the end works on both directly, by
// index position. Reading passes through the privacy filter and answers with an empty relation of
// unknown kind when there is nothing to give. Each change goes to the store first, and the
// partners are updated after it.
ClsRelatieRecord legeRelatie()
{
    ClsRelatieRecord record;
    record.Init(0);
    record.zetSoort(ClsRelatieRecord::OnbekendeRelatie);
    return record;
}

// Compares the records as they are serialised, so two records are equal exactly when they would be
// stored as the same bytes.
bool gelijk(const ClsRelatieRecord& a, const ClsRelatieRecord& b)
{
    return a.naarBytes() == b.naarBytes();
}

// The media links of a partner that show an event of a deleted relation become links to
// the partner itself, so that none names a relation that is gone. Both records of every
// pair change in memory, then the file is written once; a failed write takes it all back.
void ontkoppelMateriaalVanRelatie(ClsDatabase& db, uint32_t persoonId, uint32_t relatieId)
{
    using M = ClsMateriaalHoofdvenster;
    std::vector<std::pair<ClsMateriaalJoinRecord, ClsMateriaalJoinRecord>> wijzigingen;
    // The changes are gathered first and applied afterwards, so no link is altered while the list
    // is still being walked.
    for (const ClsMateriaalJoinRecord& k : db.materiaalKoppelingen(persoonId, Joinsoort::Persoon)) {
        // The id alone does not tell what a link points to, because GebeurtenisId holds a person's
        // id when the event is GebeurtenisPersoon. Person 12 and relation 12 can both exist; only
        // the four event kinds tested here make the number a relation id.
        const int32_t g = k.MateriaalGebeurtenis;
        if (k.GebeurtenisId != relatieId
            || (g != M::GebeurtenisOndertrouw && g != M::GebeurtenisHuwelijk && g != M::GebeurtenisKerkelijkHuwelijk
                && g != M::GebeurtenisScheiding))
            continue;
        ClsMateriaalJoinRecord nieuw = k;
        nieuw.MateriaalGebeurtenis = M::GebeurtenisPersoon;
        nieuw.GebeurtenisId = persoonId;
        wijzigingen.emplace_back(k, nieuw);
    }
    if (wijzigingen.empty())
        return;
    // Works in both directions: with terug the new pair is removed and the old one put back. The
    // memory mode ends with the lambda, so the file is written after it has been left.
    const auto vervang = [&](bool terug) {
        const ClsTijdelijkeGeheugenmodus geheugen(db.materiaalkoppelingen);
        for (const auto& [oud, nieuw] : wijzigingen) {
            db.materiaalkoppelingen.verwijderJoinpaar(terug ? nieuw : oud, false);
            db.materiaalkoppelingen.voegJoinpaarToe(terug ? oud : nieuw);
        }
    };
    vervang(false);
    try {
        db.materiaalkoppelingen.schrijfBestand(false);
    } catch (const ClsTabelFout&) {
        vervang(true);   // the table logged its failure
    }
}

} // namespace

// Gives the full record, a restricted one or an empty one. Callers cannot tell an unknown id from
// a relation that is wholly withheld, since both come back as legeRelatie.
ClsRelatieRecord ClsDatabase::leesRelatie(uint32_t id, bool privacy)
{
    ClsRelatieRecord werk;
    ClsRelatieIndexRecord index;
    if (!relatieStore.lees(id, werk, &index))
        return legeRelatie();
    // Without the filter both persons would be read only to be let through.
    if (!privacyfilterWerkt())
        return werk;
    ClsPersoonRecord eerste = leesPersoon(index.Persoon1Id);
    ClsPersoonRecord tweede = leesPersoon(index.Persoon2Id);
    if (!privacy)
        return werk;
    // Both partners must be allowed; one who is held back is enough to restrict the relation. With
    // two living partners of whom one gave permission, the dates therefore still stay hidden.
    if (privacyToegestaan(eerste, false) && privacyToegestaan(tweede, false))
        return werk;
    const auto& instellingen = Nsinstellingen::PreferencesPrivacy;
    if (!instellingen.PublishName && !instellingen.PublishText)
        return legeRelatie();
    // Keeps only the ids and the kind, so the two persons stay linked while dates, places, sources
    // and notes remain as Init left them. Such a record must not go to bewaarRelatie: it would
    // differ from the stored one and replace it.
    ClsRelatieRecord beperkt;
    beperkt.Init(werk.RelatieId);
    beperkt.Persoon1Id = werk.Persoon1Id;
    beperkt.Persoon2Id = werk.Persoon2Id;
    beperkt.zetSoort(werk.Relatievorm());
    return beperkt;
}

// Only adds. An id that is already stored gives true without anything being written, so changes
// have to go through bewaarRelatie. A table error is turned into false, and the partners are then
// left untouched.
bool ClsDatabase::schrijfRelatie(const ClsRelatieRecord& record, bool stempel)
{
    if (relatieStore.bevat(record.RelatieId))
        return true;
    bool toegevoegd = false;
    try {
        // The index entry first, then the record; a failed append takes the entry out again.
        toegevoegd = relatieStore.voegToe(record, true);
    } catch (const ClsTabelFout&) {
        toegevoegd = false;
    }
    if (!toegevoegd)
        return false;
    // The groups and marks follow only once the relation is in the store, so a failed addition
    // does not mark either partner as changed.
    schrijfGroepJoinEnkel(leesPersoon(record.Persoon1Id));
    schrijfGroepJoinEnkel(leesPersoon(record.Persoon2Id));
    markeerPersoonGewijzigd(record.Persoon1Id, 1, stempel);
    markeerPersoonGewijzigd(record.Persoon2Id, 1, stempel);
    return true;
}

// Adds the relation when its id is unknown, otherwise replaces the stored record.
bool ClsDatabase::bewaarRelatie(const ClsRelatieRecord& record, bool stempel)
{
    if (!relatieStore.bevat(record.RelatieId))
        return schrijfRelatie(record, stempel);
    ClsRelatieRecord opgeslagen;
    if (!relatieStore.lees(record.RelatieId, opgeslagen))
        return false;
    // Saving without a change counts as success but ends before the partners are touched, so they
    // get no new change mark from it.
    if (gelijk(opgeslagen, record))
        return true;
    // The relation, both partners' groups and stamps: one unit on disk.
    ClsBewerkingsblok blok(*this, ClsBewerkingsblok::Foutmelding());
    // A change that did not reach the table is not reported as stored.
    bool geschreven = false;
    try {
        geschreven = relatieStore.schrijf(record, true);
    } catch (const ClsTabelFout&) {
        geschreven = false;
    }
    if (!geschreven)
        return false;
    persoonGewijzigd(record.Persoon1Id, 3, false);
    persoonGewijzigd(record.Persoon2Id, 3, false);
    schrijfGroepJoinEnkel(leesPersoon(record.Persoon1Id));
    schrijfGroepJoinEnkel(leesPersoon(record.Persoon2Id));
    markeerPersoonGewijzigd(record.Persoon1Id, 1, stempel);
    markeerPersoonGewijzigd(record.Persoon2Id, 1, stempel);
    // The result is that of closing the unit: a record that was written still counts as not stored
    // when voltooi reports false.
    return blok.voltooi();
}

void ClsDatabase::verwijderHuwelijk(uint32_t persoonA, uint32_t persoonB, uint32_t id)
{
    ClsLog& log = ClsLog::Instantie();
    log.Schrijf(u"Verwijder huwelijk ID "_s + QString::number(id));
    if (!verwijderHuwelijkStil(persoonA, persoonB, id))
        log.Schrijf(u"Niet gevonden"_s);
}

// The result tells whether the id was present at the start. The partner ids come from the caller
// and are not compared with the record, so they must be those of this relation; otherwise the
// media links and groups of the wrong persons are handled.
bool ClsDatabase::verwijderHuwelijkStil(uint32_t persoonA, uint32_t persoonB, uint32_t id)
{
    ClsBewerkingsblok blok(*this, ClsBewerkingsblok::Foutmelding());
    if (!relatieStore.bevat(id))
        return false;
    // The media links are changed only after the relation is really gone, so a relation that stays
    // keeps its links.
    if (relatieStore.verwijder(id, true)) {
        ontkoppelMateriaalVanRelatie(*this, persoonA, id);
        ontkoppelMateriaalVanRelatie(*this, persoonB, id);
    }
    // The two persons are not interchangeable as arguments: while the saving of indexes is
    // suspended, only persoonB gets its group and mark renewed.
    if (!Nskestrum::IndexSavingSuspended.load()) {
        schrijfGroepJoinEnkel(leesPersoon(persoonA));
        markeerPersoonGewijzigd(persoonA, 1, true);
    }
    schrijfGroepJoinEnkel(leesPersoon(persoonB));
    markeerPersoonGewijzigd(persoonB, 1, true);
    return true;
}

// Reads through the filter, so for a withheld or unknown relation the answer is the value that
// Init gives, not the stored one.
bool ClsDatabase::relatieIsKinderloos(uint32_t id)
{
    return leesRelatie(id, true).Kinderloos();
}

uint32_t ClsDatabase::nieuwRelatieRecord() const
{
    return relatieStore.nieuwRelatieId();
}

// Gives 0 to 16: the type of ending, childlessness, four dates, and ten ids of places, sources,
// reason and note. The ids of relation and persons and the kind are left out, since they say
// nothing about how much was filled in. A relation with only a start date and a start place counts
// 2.
uint32_t ClsDatabase::aantalGevuldeVelden(const ClsRelatieRecord& r)
{
    uint32_t n = 0;
    n += r.OntbintenisType() != 0;
    n += r.Kinderloos();
    for (const ClsDatum datum : {r.DatumOndertrouwOfAangifteRegistratie, r.DatumAanvangRelatie,
                                 r.DatumKerkelijkHuwelijkOfSamenlevingscontract, r.DatumOntbintenis})
        n += !datum.isLeeg();
    for (const uint32_t id : {r.PlaatsIdOndertrouwOfAangifteRegistratie, r.PlaatsIdAanvangRelatie,
                              r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract, r.PlaatsIdOntbintenis,
                              r.BronIdOndertrouwOfAangifteRegistratie, r.BronIdAanvangRelatie,
                              r.BronIdKerkelijkHuwelijkOfSamenlevingscontract, r.BronIdOntbintenis,
                              r.RedenIdOntbintenis, r.NotitieIdRelatie})
        n += id != 0;
    return n;
}

void ClsDatabase::verwijderRelatieOpPositie(int32_t positie)
{
    ClsBewerkingsblok blok(*this, ClsBewerkingsblok::Foutmelding());
    // The entry is copied before anything goes, because only its Recordnummer leads to the record.
    const ClsRelatieIndexRecord index = relatieIndex.record(positie);
    relaties.verwijderRecord(index.Recordnummer, true);
    relatieIndex.verwijderOpPositie(positie, true);
}

// Removes one of two entries and reports true, or false with nothing removed when either record is
// not live. The relation ids are not compared here, so the caller must pass two positions that
// carry the same one.
bool ClsDatabase::controleerDubbeleRelatie(int32_t positieA, int32_t positieB)
{
    const ClsRelatieIndexRecord indexA = relatieIndex.record(positieA);
    const ClsRelatieIndexRecord indexB = relatieIndex.record(positieB);
    ClsRelatieRecord a;
    ClsRelatieRecord b;
    if (relaties.leesRecord(a, indexA.Recordnummer) != ClsDatarecordbestand::RecordLevend
        || relaties.leesRecord(b, indexB.Recordnummer) != ClsDatarecordbestand::RecordLevend)
        return false;

    // Two entries that name one slot: only the extra entry goes, the record stays for the other.
    if (indexA.Recordnummer == indexB.Recordnummer) {
        meldVerwijderdeRelatie(a);
        relatieIndex.verwijderOpPositie(positieA, true);
        return true;
    }
    // The kind is weighed before the number of filled fields: a marriage with 1 field is kept over
    // an unknown kind with 6. If both kinds are known, or both unknown, the emptier record goes,
    // so 3 fields lose to 5. Identical records and a tie in the count both end in the removal of
    // A.
    bool verwijderA = true;
    if (gelijk(a, b))
        verwijderA = true;
    else if (a.Relatievorm() == ClsRelatieRecord::OnbekendeRelatie && b.Relatievorm() != ClsRelatieRecord::OnbekendeRelatie)
        verwijderA = true;
    else if (b.Relatievorm() == ClsRelatieRecord::OnbekendeRelatie && a.Relatievorm() != ClsRelatieRecord::OnbekendeRelatie)
        verwijderA = false;
    else if (aantalGevuldeVelden(a) < aantalGevuldeVelden(b))
        verwijderA = true;
    else if (aantalGevuldeVelden(b) < aantalGevuldeVelden(a))
        verwijderA = false;
    // Logged before the removal, so that the contents are on record by the time the entry and its
    // record disappear.
    meldVerwijderdeRelatie(verwijderA ? a : b);
    verwijderRelatieOpPositie(verwijderA ? positieA : positieB);
    return true;
}

void ClsDatabase::meldVerwijderdeRelatie(const ClsRelatieRecord& r) const
{
    // Indexed by the number that Relatievorm gives, so the order must follow those numbers. A
    // further kind needs a text here and a higher bound than the 5 tested below; a number above
    // the bound is logged as empty text.
    static const char16_t* const vormen[] = {u"huwelijk", u"geregistreerd partnerschap", u"samenleven",
                                             u"overig",   u"geen relatie",               u"onbekende relatievorm"};
    const auto datum = [](ClsDatum d) { return d.isLeeg() ? QString() : d.AlsTekst(0, false, true); };
    // Id 0 means that no text is attached, so the table is not asked for it.
    const auto tekst = [](const ClsBestandMetTekstrecords& tabel, uint32_t id) {
        return id == 0 ? QString() : tabel.geefTekst(id);
    };
    const uint32_t vorm = r.Relatievorm();
    QString type;
    if (r.OntbintenisType() == 1)
        type = Vertaal(u"scheiding uitgesproken"_s);
    else if (r.OntbintenisType() == 2)
        type = Vertaal(u"scheiding geregistreerd"_s);

    // Every label appears even when its value is empty, so each report has the same lines in the
    // same order. Only the kind and the type of ending are translated; the labels stay Dutch in
    // any language.
    const QStringList regels{
        u"Het volgende relatierecord is tijdens het bestandscontrole en -reparatie verwijderd:"_s,
        u"relatie id: "_s + QString::number(r.RelatieId),
        u"persoon 1: "_s + QString::number(r.Persoon1Id),
        u"persoon 2: "_s + QString::number(r.Persoon2Id),
        u"type: "_s + (vorm <= 5 ? Vertaal(QString::fromUtf16(vormen[vorm])) : QString()),
        u"kinderloos: "_s + (r.Kinderloos() ? u"ja"_s : u"nee"_s),
        u"datum: "_s + datum(r.DatumAanvangRelatie),
        u"plaats: "_s + tekst(plaatsen, r.PlaatsIdAanvangRelatie),
        u"bron: "_s + tekst(bronnen, r.BronIdAanvangRelatie),
        u"ondertrouw datum: "_s + datum(r.DatumOndertrouwOfAangifteRegistratie),
        u"ondertrouw plaats: "_s + tekst(plaatsen, r.PlaatsIdOndertrouwOfAangifteRegistratie),
        u"ondertrouw bron: "_s + tekst(bronnen, r.BronIdOndertrouwOfAangifteRegistratie),
        u"kerkelijk huwelijk datum: "_s + datum(r.DatumKerkelijkHuwelijkOfSamenlevingscontract),
        u"kerkelijk huwelijk plaats: "_s + tekst(plaatsen, r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract),
        u"kerkelijk huwelijk bron: "_s + tekst(bronnen, r.BronIdKerkelijkHuwelijkOfSamenlevingscontract),
        u"scheiding datum: "_s + datum(r.DatumOntbintenis),
        u"scheiding plaats: "_s + tekst(plaatsen, r.PlaatsIdOntbintenis),
        u"scheiding bron: "_s + tekst(bronnen, r.BronIdOntbintenis),
        u"scheiding reden: "_s + tekst(redenenScheiding, r.RedenIdOntbintenis),
        u"scheiding type: "_s + type,
        u"notitie: "_s + tekst(notities, r.NotitieIdRelatie),
    };
    // Joined into one text and written with a single call, so the report reaches the log as one
    // message.
    ClsLog::Instantie().Schrijf(regels.join(u"\r\n"_s));
}
