// Materials: the media files of the tree, their links to persons, the upkeep when a link
// goes, their publication state, and linking a file from disk to a person.

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/ClsTijdelijkeGeheugenmodus.h"
#include "database/ClsVensteraanroepen.h"
#include "platform/ClsBestandsdiensten.h"
#include "settings/Lijstindelingen.h"
#include "settings/Nseigenschappen.h"
#include "store/ClsTabelFout.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Bestandsnamen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Materiaalpaden.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Decides for wijzigMateriaal whether there is anything to write. Of Publiek only the lowest bit
// counts, so the values 1 and 3 are equal here.
bool gelijkMateriaal(const ClsMateriaalRecord& a, const ClsMateriaalRecord& b)
{
    return a.Id == b.Id && a.PadId == b.PadId && a.OmschrijvingId == b.OmschrijvingId
        && (a.Publiek & 1u) == (b.Publiek & 1u) && a.Type == b.Type && a.Gereserveerd == b.Gereserveerd;
}

// The extension of the last part of a path ("\" and "/" both separate), with its dot.
QString extensieVan(const QString& pad)
{
    // A dot counts only after the last separator: in "a.b\foto" the dot stands at 1 and the
    // separator at 3, so there is no extension. With neither present both are -1 and the result is
    // empty too.
    const qsizetype scheiding = std::max(pad.lastIndexOf(u'\\'), pad.lastIndexOf(u'/'));
    const qsizetype punt = pad.lastIndexOf(u'.');
    return punt > scheiding ? pad.mid(punt) : QString();
}

QString laatsteDeel(const QString& pad)
{
    // Without a separator this is -1, and the part from 0 is then the whole path.
    const qsizetype scheiding = std::max(pad.lastIndexOf(u'\\'), pad.lastIndexOf(u'/'));
    return pad.mid(scheiding + 1);
}

} // namespace

// Builds the sort order from the column settings. A material that is about to be added is not in
// the table yet, so it comes in through extra; otherwise its own values would be missing from the
// order.
ClsMateriaalVergelijkRecords ClsDatabase::materiaalvolgorde(const ClsMateriaalRecord* extra) const
{
    ClsMateriaalVergelijkRecords::Sleutels sleutels{};
    std::copy(Nsprogrammasettings::MaterialListColumnSort.begin(), Nsprogrammasettings::MaterialListColumnSort.end(),
              sleutels.begin());
    ClsMateriaalVergelijkRecords volgorde(sleutels, this);
    // A walk over every material only for the keys that read what it takes: every add and
    // delete of a material asks for the order. The files' facts come from those kept, taken
    // out while the walk runs (it may wait for the table, whose holder may want them too);
    // what another order reads meanwhile is read again next time, never wrong.
    if (volgorde.neemtOp()) {
        const QString map = materiaalLokatie();
        ClsMateriaalVergelijkRecords::Bestandsfeiten bewaard;
        {
            // The mutex is held just for the swap and again for the storing below, not during the
            // walk. Facts kept for another folder are left alone here, because the same stored
            // path means a different file there.
            std::lock_guard slot(m_sleutelMutex);
            if (m_materiaalbestanden.map == map)
                bewaard.swap(m_materiaalbestanden.feiten);
        }
        // Only the materials there are now are kept: a deleted one goes.
        ClsMateriaalVergelijkRecords::Bestandsfeiten feiten;
        feiten.reserve(bewaard.size() + 1);
        // Takes one material into the order and carries over the facts that stand under its id
        // afterwards. A material without facts gets no entry.
        const auto neem = [&](const ClsMateriaalRecord& m) {
            volgorde.neemOp(m, bewaard);
            if (const auto plek = bewaard.find(m.Id); plek != bewaard.end())
                feiten.insert(*plek);
        };
        materialen.voorElk(neem);
        if (extra != nullptr)
            neem(*extra);
        std::lock_guard slot(m_sleutelMutex);
        m_materiaalbestanden = {map, std::move(feiten)};
    }
    return volgorde;
}

std::vector<ClsMateriaalJoinRecord> ClsDatabase::materiaalKoppelingen(uint32_t id, int32_t soort,
                                                                      const std::function<bool()>& stop) const
{
    return materiaalkoppelingen.recordsMetSleutel(id, soort, stop);
}

// An unknown id gives a default record, so callers test for Id 0 instead of handling a missing
// value.
ClsMateriaalRecord ClsDatabase::materiaalOpId(uint32_t id) const
{
    return materialen.zoekRecord(id).value_or(ClsMateriaalRecord());
}

// Joins the links of one owner to their materials, in display order. The list is empty when the
// owner is not allowed; the other owner queries below go through here and so follow the same rule.
std::vector<ClsMateriaalHoofdvenster> ClsDatabase::materiaalVanRecord(uint32_t eigenaarId, int32_t eigenaarSoort)
{
    std::vector<ClsMateriaalHoofdvenster> lijst;
    if (!eigenaarToegestaan(eigenaarId))
        return lijst;
    const std::vector<ClsMateriaalJoinRecord> koppelingenlijst = materiaalKoppelingen(eigenaarId, eigenaarSoort);
    lijst.reserve(koppelingenlijst.size());
    for (const ClsMateriaalJoinRecord& k : koppelingenlijst) {
        const ClsMateriaalRecord m = materiaalOpId(k.Id2);
        ClsMateriaalHoofdvenster regel(m.Id);
        regel.Materiaal = m;
        // Description and publication come from the link, not the material: the same photo can be
        // public with one person and private with another.
        regel.Materiaal.OmschrijvingId = k.OmschrijvingId;
        regel.Materiaal.Publiek = k.Publiek;
        regel.Volgorde = k.Volgorde;
        regel.MateriaalGebeurtenis = k.MateriaalGebeurtenis;
        regel.GebeurtenisId = k.GebeurtenisId;
        lijst.push_back(regel);
    }
    // Compared as unsigned, so a Volgorde of -1 counts as 4294967295 and comes last. Equal numbers
    // keep the order of the links.
    std::stable_sort(lijst.begin(), lijst.end(), [](const ClsMateriaalHoofdvenster& a, const ClsMateriaalHoofdvenster& b) {
        return uint32_t(a.Volgorde) < uint32_t(b.Volgorde);
    });
    return lijst;
}

bool ClsDatabase::heeftMateriaal(const ClsPersoonRecord& persoon)
{
    return !materiaalVanRecord(persoon.Id, Joinsoort::Persoon).empty();
}

// True only when the owner has an image whose link is public; the publication state of the
// material itself plays no part.
bool ClsDatabase::heeftMateriaalMet(uint32_t eigenaarId, int32_t eigenaarSoort)
{
    const auto lijst = materiaalVanRecord(eigenaarId, eigenaarSoort);
    return std::any_of(lijst.begin(), lijst.end(), [](const ClsMateriaalHoofdvenster& m) {
        return m.Materiaal.isPubliek() && m.Materiaal.Type == ClsMateriaalRecord::Afbeelding;
    });
}

uint32_t ClsDatabase::aantalFotoMateriaal(uint32_t persoonId)
{
    const auto lijst = materiaalVanRecord(persoonId, Joinsoort::Persoon);
    return uint32_t(std::count_if(lijst.begin(), lijst.end(), [](const ClsMateriaalHoofdvenster& m) {
        // Private images count as well, unlike in heeftMateriaalMet.
        return m.Materiaal.Type == ClsMateriaalRecord::Afbeelding;
    }));
}

// Takes the first public JPEG by Volgorde. The extension is compared in capitals, so "foto.Jpg"
// matches too. Without a match materiaal is left as it was.
bool ClsDatabase::eersteJpegMateriaal(uint32_t persoonId, ClsMateriaalHoofdvenster& materiaal)
{
    for (const ClsMateriaalHoofdvenster& m : materiaalVanRecord(persoonId, Joinsoort::Persoon)) {
        if (!m.Materiaal.isPubliek() || m.Materiaal.Type != ClsMateriaalRecord::Afbeelding)
            continue;
        const QString extensie = extensieVan(materiaalteksten.geefTekst(m.Materiaal.PadId)).toUpper();
        if (extensie == u".JPG"_s || extensie == u".JPEG"_s) {
            materiaal = m;
            return true;
        }
    }
    return false;
}

std::vector<ClsMateriaalHoofdvenster> ClsDatabase::materiaalMetGebeurtenis(uint32_t eigenaarId, int32_t eigenaarSoort,
                                                                           int32_t gebeurtenis, uint32_t gebeurtenisId)
{
    std::vector<ClsMateriaalHoofdvenster> gevonden;
    for (const ClsMateriaalHoofdvenster& m : materiaalVanRecord(eigenaarId, eigenaarSoort)) {
        // Both must match, since the same GebeurtenisId may occur with another kind of event.
        if (m.MateriaalGebeurtenis == gebeurtenis && m.GebeurtenisId == gebeurtenisId)
            gevonden.push_back(m);
    }
    return gevonden;
}

uint32_t ClsDatabase::aantalMateriaalMetGebeurtenis(uint32_t eigenaarId, int32_t eigenaarSoort, int32_t gebeurtenis,
                                                    uint32_t gebeurtenisId)
{
    return uint32_t(materiaalMetGebeurtenis(eigenaarId, eigenaarSoort, gebeurtenis, gebeurtenisId).size());
}

bool ClsDatabase::materiaalInsert(const ClsMateriaalRecord& materiaal)
{
    // The order takes values of every material: made only when the material is placed by
    // it, not when it is appended during a bulk entry.
    materialen.voegRecordToeMet(materiaal, [this, &materiaal] {
        // The material added, or changed (taken out and in again), has its file read anew.
        {
            // The lock has its own block because materiaalvolgorde takes the same mutex; holding
            // it across that call would block on itself.
            std::lock_guard slot(m_sleutelMutex);
            m_materiaalbestanden.feiten.erase(materiaal.Id);
        }
        return materiaalvolgorde(&materiaal);
    });
    return true;
}

// Expects the record as it is stored, not a changed copy: the order is made from the values now in
// the table, and the record is looked for by that order.
void ClsDatabase::materiaalVerwijder(const ClsMateriaalRecord& opgeslagen)
{
    materialen.verwijderRecord(opgeslagen, materiaalvolgorde());
}

// Links a material to an owner and stores the material first if it is new. The caller fills the
// other fields of koppeling; both ids and both kinds are overwritten here. False means that no
// link was made.
bool ClsDatabase::controleerMateriaalId(uint32_t eigenaarId, int32_t eigenaarSoort, const ClsMateriaalRecord& materiaal,
                                        ClsMateriaalJoinRecord& koppeling, bool stempel)
{
    if (materiaal.Id == 0) {
        ShowError(u"Materiaalbestand heeft geen ID"_s);
        return false;
    }
    if (ClsBestandbasis::schrijfwachtHoudtTegen())
        return false;
    koppeling.Id1 = eigenaarId;
    koppeling.Soort1 = eigenaarSoort;
    koppeling.Id2 = materiaal.Id;
    koppeling.Soort2 = Joinsoort::Materiaal;
    // A link without its owner is refused before the material is stored, so that no
    // material is left that nothing links to.
    if (!koppeling.isVolledig())
        return false;
    // Remembered before the insert, because only a material stored by this very call may be taken
    // out again when linking fails. One that was there already may have other links.
    const bool nieuw = !materialen.bevat(materiaal.Id);
    if (nieuw)
        materiaalInsert(materiaal);
    bool gekoppeld = false;
    // A table error counts the same as a refused pair, so both reach the undo step below.
    try {
        gekoppeld = materiaalkoppelingen.voegJoinpaarToe(koppeling);
    } catch (const ClsTabelFout&) {
        gekoppeld = false;
    }
    if (!gekoppeld) {
        if (nieuw)
            materiaalVerwijder(materiaalOpId(materiaal.Id));
        return false;
    }
    // Reached only when the pair is in the table, so a failed link does not mark the person as
    // changed.
    schrijfGroepJoinEnkel(leesPersoon(eigenaarId));
    markeerPersoonGewijzigd(eigenaarId, eigenaarSoort, stempel);
    return true;
}

// Returns 0 when the material is not there or the change could not be completed, 1 when nothing
// was written because the record is equal or writing is held back, and 2 when it was changed.
int ClsDatabase::wijzigMateriaal(const ClsMateriaalRecord& materiaal, bool stempel)
{
    if (!materialen.bevat(materiaal.Id))
        return 0;
    // The stored version is needed three times: for the comparison, for finding the record to
    // remove, and for putting it back after a failure.
    const ClsMateriaalRecord opgeslagen = materiaalOpId(materiaal.Id);
    if (gelijkMateriaal(opgeslagen, materiaal))
        return 1;
    if (ClsBestandbasis::schrijfwachtHoudtTegen())
        return 1;
    ClsBewerkingsblok blok(*this, ClsBewerkingsblok::Foutmelding());
    {
        // Out and in with one write of the file.
        const ClsTijdelijkeGeheugenmodus geheugen(materialen);
        // Taken out and inserted again rather than overwritten, because new values can give the
        // material another place in the order.
        materiaalVerwijder(opgeslagen);
    }
    // Between removal and insert the material is in no table. Whatever goes wrong, the old record
    // goes back before the error travels on.
    try {
        materiaalInsert(materiaal);
    } catch (...) {
        const ClsTijdelijkeGeheugenmodus geheugen(materialen);
        materiaalInsert(opgeslagen);
        throw;
    }
    // Seen from the material, Id1 is the material and Id2 the owner, the reverse of
    // materiaalVanRecord. Every owner is marked, since the change shows with each of them.
    for (const ClsMateriaalJoinRecord& k : materiaalKoppelingen(materiaal.Id, Joinsoort::Materiaal)) {
        schrijfGroepJoinEnkel(leesPersoon(k.Id2));
        markeerPersoonGewijzigd(k.Id2, k.Soort2, stempel);
    }
    // Not stored after all: as for a medium that is not there.
    return blok.voltooi() ? 2 : 0;
}

// Removes the link pair only. The material record stays until ontkoppelMateriaal finds that
// nothing links to it.
void ClsDatabase::verwijderMateriaalKoppeling(uint32_t eigenaarId, int32_t eigenaarSoort, uint32_t materiaalId)
{
    ClsBewerkingsblok blok(*this, ClsBewerkingsblok::Foutmelding());
    const ClsMateriaalJoinRecord sleutel(eigenaarId, eigenaarSoort, materiaalId, Joinsoort::Materiaal);
    bool verwijderd = false;
    try {
        verwijderd = materiaalkoppelingen.verwijderJoinpaar(sleutel, true);
    } catch (const ClsTabelFout&) {
        verwijderd = false;
    }
    if (!verwijderd && ClsBestandbasis::schrijfwachtHoudtTegen())
        ClsLog::Instantie().Fout(materiaalkoppelingen.alias() + u" eerste record niet gevonden"_s);
    markeerPersoonGewijzigd(eigenaarId, eigenaarSoort, true);
}

// Upkeep after a link has gone. While links remain, the publication of the material is worked out
// again from them; with none left, all materials without links are removed, not just this one.
void ClsDatabase::ontkoppelMateriaal(uint32_t materiaalId)
{
    ClsBewerkingsblok blok(*this, ClsBewerkingsblok::Foutmelding());
    ClsMateriaalRecord materiaal = materiaalOpId(materiaalId);
    const std::vector<ClsMateriaalJoinRecord> over = materiaalKoppelingen(materiaalId, Joinsoort::Materiaal);
    if (!over.empty()) {
        if (materiaal.Id == 0)
            return;
        // One private link is enough to make the material private: links with 1, 1 and 0 give
        // false.
        const bool allesPubliek = std::all_of(over.begin(), over.end(),
                                              [](const ClsMateriaalJoinRecord& k) { return (k.Publiek & 1u) != 0; });
        // Only the lowest bit changes: 3 becomes 2 when private, and 2 becomes 3 when public.
        materiaal.Publiek = allesPubliek ? uint8_t(materiaal.Publiek | 1u) : uint8_t(materiaal.Publiek & ~1u);
        // When the bit was right already, wijzigMateriaal sees an equal record and writes nothing.
        wijzigMateriaal(materiaal);
        return;
    }
    if (ClsBestandbasis::schrijfwachtHoudtTegen())
        return;

    // The sweep works from the ids as they stood before the first removal, and writes its
    // removals once (to the material table's journal when it keeps one).
    std::vector<uint32_t> ids;
    materialen.voorElk([&ids](const ClsMateriaalRecord& m) { ids.push_back(m.Id); });
    bool verwijderd = false;
    {
        const ClsTijdelijkeGeheugenmodus geheugen(materialen);
        for (const uint32_t id : ids) {
            // Asked for each material again, so one that still has an owner stays.
            if (materiaalkoppelingen.aantalMetSleutel(id, Joinsoort::Materiaal) != 0)
                continue;
            if (const std::optional<ClsMateriaalRecord> m = materialen.zoekRecord(id)) {
                materiaalVerwijder(*m);
                verwijderd = true;
            }
        }
    }
    // The mode is read after the block above, when the temporary one has ended, so this tests the
    // table's own mode.
    if (verwijderd && materialen.modus() == Directmodus)
        materialen.bewaarWijzigingen();
    Vensteraanroepen().ververMateriaalvenster();
}

// Compares the material with its links: 2 is public throughout, 0 private throughout, 1 mixed. A
// public material with links 1 and 0 gives 1 at the second link; without links its own state
// decides.
int ClsDatabase::publicatieStatusMateriaal(const ClsMateriaalRecord& materiaal) const
{
    const int eigen = materiaal.isPubliek() ? 2 : 0;
    for (const ClsMateriaalJoinRecord& k : materiaalKoppelingen(materiaal.Id, Joinsoort::Materiaal)) {
        if ((k.Publiek & 1u) != (materiaal.Publiek & 1u))
            return 1;
    }
    return eigen;
}

// Unlike tekstIdZonderEigenaar this passes an empty text on to the table, along with the id of the
// text it replaces; 0 stands for no earlier text.
uint32_t ClsDatabase::tekstId(ClsBestandMetTekstrecords& tabel, uint32_t oudId, const QString& tekst, bool dirty)
{
    return tabel.zetTekst(oudId, tekst, dirty);
}

// Links a file on disk to a person. A file outside the material folder is copied into it first;
// then the material with that stored path is reused or made, and controleerMateriaalId stores the
// link. Each early return comes before anything is put in the tables.
void ClsDatabase::koppelBestandAanMateriaal(const QString& bestandspad, uint32_t volgorde, uint32_t persoonId,
                                            bool verplaatsen)
{
    ClsBewerkingsblok blok(*this, ClsBewerkingsblok::Foutmelding());
    const QString extensie = extensieVan(bestandspad).toLower();
    if (extensie == u".gif"_s && IsGeanimeerdeGif(bestandspad)) {
        ShowError(u"Kestrum ondersteunt geen animatie in een gif-bestand."_s);
        return;
    }

    // The folder ends in a separator; a path is inside it only when it begins with it.
    QString map = NormaliseerPad(Nseigenschappen::MaterialFolder);
    if (!map.isEmpty() && !map.endsWith(u'/'))
        map += u'/';
    const QString pad = NormaliseerPad(bestandspad);
    const bool binnen = !map.isEmpty() && pad.startsWith(map);
    if (Nskestrum::DebugLogging) {
        ClsLog& log = ClsLog::Instantie();
        log.Schrijf(u"Bestand koppelen"_s);
        log.Schrijf(u"Padnaam bestand  : "_s + bestandspad);
        log.Schrijf(u"Padnaam materiaal: "_s + Nseigenschappen::MaterialFolder);
        log.Schrijf(u"Overeenkomst op  : "_s + QString::number(binnen ? 1 : 0));
    }

    const QString bestandsnaam = laatsteDeel(pad);
    QString opgeslagen;
    // Inside the folder nothing is copied and the subfolder is kept: with folder "D:/mat/", the
    // file "D:/mat/oud/a.jpg" is stored as "oud\a.jpg".
    if (binnen) {
        // Stored paths keep the separator of the program's own files.
        opgeslagen = pad.mid(map.size()).replace(u'/', u'\\');
    } else {
        if (map.isEmpty()) {
            ShowError(Vertaal(u"Er is geen map voor materiaal ingesteld."_s));
            return;
        }
        // Only the file name is kept, so files from different folders can meet on the same name;
        // hence the question before overwriting.
        const QString doel = map + bestandsnaam;
        ClsBestandsdiensten& diensten = Bestandsdiensten();
        // A look that fails is no free name: the copy would replace the file unasked.
        const std::optional<bool> daar = diensten.bestaatZeker(doel);
        if (!daar) {
            const int fout = diensten.laatsteFout();
            ShowError(Vertaal(u"Het bestand "_s) + bestandspad + Vertaal(u" kan niet gekopieerd worden naar "_s) + doel
                      + u": "_s + SchrijffoutOorzaak(fout, map) + u"."_s);
            return;
        }
        if (*daar && !AskYesNo(Vertaal(u"Bestand "_s) + map + bestandsnaam + Vertaal(u" overschrijven?"_s), 0))
            return;
        // A file that did not arrive in the folder is not linked, and its source stays.
        if (!KopieerBestand(bestandspad, doel, false)) {
            const int fout = diensten.laatsteFout();
            ShowError(Vertaal(u"Het bestand "_s) + bestandspad + Vertaal(u" kan niet gekopieerd worden naar "_s) + doel
                      + u": "_s + SchrijffoutOorzaak(fout, map) + u"."_s);
            return;
        }
        // The source goes only after a successful copy. A file that was in the folder already does
        // not come here and stays in place, even when moving was asked.
        if (verplaatsen)
            VerwijderBestand(bestandspad);
        opgeslagen = bestandsnaam;
    }

    ClsMateriaalRecord materiaal;
    // The id of the path text is also the id of the material, as set below, so finding the text is
    // enough to find the material. A text without a material leads to a new record.
    if (const uint32_t gevonden = materiaalteksten.vindTekst(opgeslagen))
        materiaal = materiaalOpId(gevonden);
    if (materiaal.Id == 0) {
        materiaal = ClsMateriaalRecord();
        const uint32_t padId = tekstId(materiaalteksten, 0, opgeslagen, true);
        // This equality must hold for every new material, or the lookup above would miss it and
        // the same file would get a second record.
        materiaal.Id = padId;
        materiaal.PadId = padId;
        materiaal.Publiek = 1;
        materiaal.Type = MaterialTypeOfExtension(extensie);
        const QString naam_ = ClsMateriaalRecord::Bestandsnaam(opgeslagen);
        const QString zonderExtensie = naam_.left(naam_.size() - ClsMateriaalRecord::Extensie(opgeslagen).size());
        // The file name without its extension serves as the first description.
        materiaal.OmschrijvingId = tekstId(materiaalteksten, 0, zonderExtensie, true);
    }
    ClsMateriaalJoinRecord koppeling;
    koppeling.Volgorde = int32_t(volgorde);
    // The link starts with the material's description and publication but has its own copy, which
    // is what materiaalVanRecord shows.
    koppeling.OmschrijvingId = materiaal.OmschrijvingId;
    koppeling.Publiek = materiaal.Publiek;
    koppeling.MateriaalGebeurtenis = ClsMateriaalHoofdvenster::GebeurtenisPersoon;
    // For the person event the person's own id is the event id, so materiaalMetGebeurtenis must be
    // asked with that pair to find this link.
    koppeling.GebeurtenisId = persoonId;
    controleerMateriaalId(persoonId, Joinsoort::Persoon, materiaal, koppeling, true);
}
