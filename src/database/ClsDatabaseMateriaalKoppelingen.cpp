/*
 * Replaces and looks up material links, each stored as a pair of a record and its reversed twin,
 * and stores loose texts. A replacement finds both halves before writing either, and puts the
 * first back when the second is refused.
 */
#include "database/ClsDatabase.h"

#include "util/ClsLog.h"

using namespace Qt::StringLiterals;

uint32_t ClsDatabase::tekstIdZonderEigenaar(ClsBestandMetTekstrecords& tabel, const QString& tekst, bool dirty)
{
    // An empty text gets id 0 and leaves the table untouched.
    if (tekst.isEmpty())
        return 0;
    return tabel.zetTekst(0, tekst, dirty);
}

bool ClsDatabase::vervangMateriaal(ClsBestandMetJoinrecords<ClsMateriaalJoinRecord>& tabel,
                                   const ClsMateriaalJoinRecord& record)
{
    ClsMateriaalJoinRecord eerste = record;
    eerste.wisOpvulling();
    // Copied after the clearing, so both halves start from the same cleared record.
    ClsMateriaalJoinRecord tweede = eerste;
    tweede.keerOm();
    // Both records first: changing one without the other would break the pair.
    const int32_t positieEerste = tabel.positieVanRecord(eerste);
    const int32_t positieTweede = tabel.positieVanRecord(tweede);
    if (positieEerste < 0 || positieTweede < 0) {
        ClsLog::Instantie().Corrupt(tabel.alias()
                                    + (positieEerste < 0 ? u" eerste record niet gevonden"_s
                                                         : u" tweede record niet gevonden"_s)
                                    + u", niets gewijzigd"_s);
        return false;
    }
    // The stored first half is kept for the way back, since it may differ from the new one outside
    // the key.
    const ClsMateriaalJoinRecord oudEerste = tabel.record(positieEerste);
    if (!tabel.zetRecord(positieEerste, eerste))
        return false;
    if (!tabel.zetRecord(positieTweede, tweede)) {
        tabel.zetRecord(positieEerste, oudEerste);
        return false;
    }
    // The file is written once, after both halves are in the table.
    return tabel.schrijfBestand(false);
}

bool ClsDatabase::zoekMateriaalKoppeling(const ClsBestandMetJoinrecords<ClsMateriaalJoinRecord>& tabel, uint32_t id1,
                                         int32_t soort1, uint32_t id2, int32_t soort2,
                                         ClsMateriaalJoinRecord& gevonden) const
{
    const ClsMateriaalJoinRecord sleutel(id1, soort1, id2, soort2);
    const int32_t positie = tabel.positieVanRecord(sleutel);
    // When nothing is found, gevonden keeps what the caller put in it.
    if (positie < 0)
        return false;
    gevonden = tabel.record(positie);
    return true;
}
