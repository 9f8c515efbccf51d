// The tokens about the stored online matches of the current person: counts, scores, the
// moments of the last and the next request, the request's query and a summary of what the
// matches would add. They never ask the matching service.

#include "database/ClsDatabase.h"
#include "database/ClsOnlinediensten.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "templates/SjabloonGegevenstokens.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QStringList>

using namespace Qt::StringLiterals;
using namespace SjabloonGegevenstokens;

namespace {

// The request's query as the entry's settings word asks it.
QString zoekParameters(const ClsMyHeritageMatchRecord& m)
{
    // The services object may be absent; the language then falls back to NL.
    ClsOnlinediensten* diensten = Onlinediensten();
    QString query = u"&lang="_s + (diensten ? diensten->Taalcode() : u"NL"_s) + u"&match_type="_s;
    // A setting outside 0 to 2 adds no word, which leaves match_type present but empty.
    switch (m.MatchTypeSetting()) {
    case 0: query += u"all"_s; break;
    case 1: query += u"record_matches"_s; break;
    case 2: query += u"smart_matches"_s; break;
    default: break;
    }
    // The statuses are separate bits and can be combined: pending and rejected together give
    // "pending,rejected". With no bit set match_status stays empty.
    QStringList status;
    if (m.StatusSetting() & ClsMyHeritageMatchRecord::StatusPending)
        status << u"pending"_s;
    if (m.StatusSetting() & ClsMyHeritageMatchRecord::StatusConfirmed)
        status << u"confirmed"_s;
    if (m.StatusSetting() & ClsMyHeritageMatchRecord::StatusRejected)
        status << u"rejected"_s;
    return query + u"&match_status="_s + status.join(u',') + u"&minimal_match_confidence="_s
        + QString::number(m.ConfidenceSetting());
}

// "Nieuw: a, b. " with the last comma a full stop; nothing for no names.
QString lijstTekst(const QString& kop, const QStringList& namen)
{
    // This check also guards the replacement below: without a name the text would end in ": " and
    // the colon would be overwritten.
    if (namen.isEmpty())
        return {};
    QString tekst = Vertaal(kop) + u": "_s;
    for (const QString& naam : namen)
        tekst += naam + u", "_s;
    // Every name adds a comma and a space, so the last comma is always second from the end:
    // "Nieuw: a, b, " has 13 characters and index 11 becomes the full stop. The space after it
    // stays, so that another list can follow directly.
    tekst[tekst.size() - 2] = u'.';
    return tekst;
}

}

// Works in two steps. The two search flags sit on the person record and are answered without a
// tree; all other tokens need the stored match, which is read anew on each call. Without a tree or
// a stored match the result fields are left untouched.
int32_t ClsSjabloonParser::voerOnlineTokenUit(Aanroep& a)
{
    const ClsPersoonRecord& p = a.persoon.persoon;
    switch (a.id) {
    case Mhsrch: a.getal = p.vlag(ClsPersoonRecord::MyHeritageMatchesGezocht) ? 1 : 0; return 0;
    case Mhsrcherr: a.getal = p.vlag(ClsPersoonRecord::MyHeritageMatchesGezochtMaarFout) ? 1 : 0; return 0;
    default: break;
    }
    ClsDatabase* boom = Nskestrum::OpenDatabase;
    if (!boom)
        return 0;
    const ClsMyHeritageMatchRecord m = boom->leesOnlineMatch(p.Id, 1);
    // This comes before the second switch, so the error text of Mhvladtext, although it tests a
    // flag of the person, also appears only when a match is stored.
    if (m.isLeeg())
        return 0;
    switch (a.id) {
    case Mhvlad: a.getal = m.Score(); return 0;
    case Mhall: a.getal = m.Count(); return 0;
    // The totals per status add both sorts of match: 3 pending record matches and 2 pending smart
    // matches give 5.
    case Mhallp: a.getal = m.RecordPending() + m.SmartPending(); return 0;
    case Mhallc: a.getal = m.RecordConfirmed() + m.SmartConfirmed(); return 0;
    case Mhallr: a.getal = m.RecordRejected() + m.SmartRejected(); return 0;
    case Mhsmrt: a.getal = m.CountSmartMatches(); return 0;
    case Mhsmrtp: a.getal = m.SmartPending(); return 0;
    case Mhsmrtc: a.getal = m.SmartConfirmed(); return 0;
    case Mhsmrtr: a.getal = m.SmartRejected(); return 0;
    case Mhrcrd: a.getal = m.CountRecordMatches(); return 0;
    case Mhrcrdp: a.getal = m.RecordPending(); return 0;
    case Mhrcrdc: a.getal = m.RecordConfirmed(); return 0;
    case Mhrcrdr: a.getal = m.RecordRejected(); return 0;
    case Mhminc: a.getal = m.MinimalConfidence(); return 0;
    case Mhcalldate: a.datum = m.GevraagdDatum; return 0;
    case Mhcalltime: a.tijd = m.GevraagdTijd; return 0;
    case Mhnextdate: a.datum = m.VolgendeDatum; return 0;
    case Mhnexttime: a.tijd = m.VolgendeTijd; return 0;
    case Mhrslt: a.tekst = zoekParameters(m); return 0;
    case Mhvladtext: {
        // The error flag is tested before the count, so the message is given whatever number of
        // matches is stored.
        if (p.vlag(ClsPersoonRecord::MyHeritageMatchesGezochtMaarFout)) {
            a.tekst = Vertaal(u"Door een fout kon er geen overeenkomst gevonden worden."_s);
            return 0;
        }
        if (m.Count() == 0)
            return 0;
        QStringList nieuw;
        QStringList aanvulling;
        // Kind 1 is read completely before kind 2, which fixes the order of the names within both
        // lists. A Modifier of 0 puts a field under the new ones, any other value under the
        // additions.
        for (const int32_t soort : {1, 2})
            for (const ClsMyHeritageValueAddRecord& v : boom->onlineValueAddsVanMatch(m, soort))
                (v.Modifier() == 0 ? nieuw : aanvulling) << ClsMyHeritageValueAddRecord::VeldSoortNaam(uint32_t(v.VeldSoort()));
        // An empty list adds nothing, heading included, so the text can hold both parts, one or
        // none.
        a.tekst = lijstTekst(u"Nieuw"_s, nieuw) + lijstTekst(u"Aanvulling"_s, aanvulling);
        return 0;
    }
    default: return 0;
    }
}
