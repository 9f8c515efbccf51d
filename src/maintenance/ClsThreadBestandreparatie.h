#pragma once
// The check and repair worker (thread name "Bestandsreparatie"). Where the clean-up packs
// table files, this job mends the content of the open tree in twelve checks, one after the
// other: duplicate and id-less persons, duplicate and orphaned relations, media paths and
// kinds, the order of each person's media links, person links, online matches and
// value-add records of persons that are gone, duplicate group memberships, conditions of
// groups that are gone, the case sensitivity of the surname, code and prefix lists, and
// the relation ids of parent-child links.
//
// Nothing still good goes: of two records with one id only the record itself is removed
// (whatever refers to that id stays with the one kept), a link pair that cannot be stored
// again is put back as it was, and the person list keeps its order (the check sorts a
// copy). What a check finds and changes goes to the log. A table error ends the run with
// the error text; the maintenance dialog's owner then opens the tree again from its file,
// so a failed repair leaves the tree as it was saved before the job.
//
// It reports to the dialog it runs under (ClsOnderhoudsvoortgang) and ends with the
// dialog's end call, also after a stop or an error. Without a dialog (a template test
// token) nothing is shown: VoerUit runs it and waits.

#include "platform/ClsThreadBasis.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

class ClsDatabase;
struct ClsKoppelingRecord;
class ClsPersoonRecord;
class ClsOnderhoudsvoortgang;

class ClsThreadBestandreparatie : public ClsThreadBasis {
    Q_OBJECT
public:
    static constexpr int32_t AantalControles = 12;

    // Created suspended: start() lets it run. Its thread is the one the tables serve while
    // the maintenance dialog restricts them; dialoog may be null.
    ClsThreadBestandreparatie(ClsDatabase& database, ClsOnderhoudsvoortgang* dialoog = nullptr);
    ~ClsThreadBestandreparatie() override;

    // A whole run without a dialog on the calling thread's behalf: started and waited for.
    // True when it ended without an error; the error text, if any, is logged.
    static bool VoerUit(ClsDatabase& database);

    bool isFoutOpgetreden() const { return m_foutOpgetreden; }
    const QString& foutTekst() const { return m_foutTekst; }
    // What the run found and mended, one Dutch line per kind ("2 dubbele personen
    // verwijderd"); empty when the tree was in order. Valid once it has ended.
    const QStringList& hersteld() const { return m_hersteld; }
    // The error text of a run that an exception ended.
    static QString Fouttekst(const QString& melding);

    // The twelve checks, each usable on its own (the tests); every one leaves its loops at a
    // stop. They run on this thread during a run.
    void controleerPersonen();
    void controleerRelaties();
    void controleerMateriaal();
    void controleerMateriaalVolgorde();
    void controleerKoppelingen();
    void controleerMatches();
    void controleerMatchValues();
    void controleerGroepkoppelingen();
    void controleerCondities();
    void controleerHoofdlettergevoeligheid();
    void controleerNietBiologischeOuderKind();
    void controleerBiologischeOuderKind();
    // Gives each child link of a person with partners that shares a partner's relation and
    // for which neem holds a relation id of its own; counts one position per person.
    void geefKinderenInRelatieEenEigen(const std::vector<uint32_t>& personen, uint32_t& positie,
                                       const std::function<bool(const ClsKoppelingRecord&)>& neem);

    // The media file search: the path of a regular file named naam (case ignored) below
    // map/deelmap, relative to map with "\" separators; empty when none. Depth-first in
    // name order; links and hidden entries are not followed or matched.
    QString zoekBestand(const QString& map, const QString& deelmap, const QString& naam) const;

protected:
    void voerUit() override;

private:
    void beginControle(const QString& naam, uint32_t maximum);
    void toonPositie(uint32_t positie);
    void toonStatus(const QString& tekst);
    bool gestopt() const { return isStopGevraagd(); }
    // Notes "<aantal> <tekst>" among what was mended; nothing for 0.
    void noteer(uint32_t aantal, const QString& tekst);
    // A relation id that neither a relation nor a link of the tree uses, nor one drawn
    // before in this run.
    uint32_t nieuwRelatieId();
    // The link pair of the person's record to be replaced by one with the new relation id,
    // and a new pair, both noted for pasKoppelingenToe.
    void zetRelatieId(const ClsKoppelingRecord& koppeling, uint32_t relatieId);
    void voegPaarToe(const ClsKoppelingRecord& koppeling);
    // The noted link changes of a pass made at once: the link table written once, not twice
    // per pair (each a move of the whole table).
    void pasKoppelingenToe();
    std::vector<ClsKoppelingRecord> m_koppelingenWeg;
    std::vector<ClsKoppelingRecord> m_koppelingenErbij;
    std::unordered_set<uint32_t> m_gebruikteRelatieIds;
    bool m_relatieIdsGeteld = false;
    template <class Doe>
    void naarDialoog(Doe&& doe);

    ClsDatabase& m_database;
    ClsOnderhoudsvoortgang* m_dialoog;
    bool m_foutOpgetreden = false;
    QString m_foutTekst;
    QStringList m_hersteld;
    uint32_t m_relatieIdsGezet = 0;
    uint32_t m_partnersToegevoegd = 0;
    QString m_statusTekst;
    uint32_t m_bestandMax = 0;
    uint32_t m_getoond = 0;
    int32_t m_totaalMax = AantalControles;
    int32_t m_totaalPositie = 0;
};
