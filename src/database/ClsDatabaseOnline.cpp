// The online data of a tree: the stored matches of persons with their value-add records,
// the queue of match requests, the result text and results address of a person, and the
// clearing of all online data.

#include "database/ClsDatabase.h"
#include "database/ClsOnlinediensten.h"
#include "database/NsKoppelingrollen.h"
#include "settings/ClsIniVelden.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "settings/PrivacyModusPerThread.h"
#include "store/ClsTabelFout.h"
#include "util/BestandenOpenen.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nsmd5.h"
#include "util/Vertaal.h"

#include <QUrl>
#include <algorithm>
#include <atomic>

using namespace Qt::StringLiterals;

namespace {

// The provider of every match the program stores: the matching service.
constexpr int32_t Matchdienst = 1;

// The server states in which no request goes out.
constexpr uint32_t ServerOffline = 2;
constexpr uint32_t ServerUitgeschakeld = 3;

// Only PersoonId and MatchSoort come from the match; the third argument is a fixed 0, as
// verwijderOnlineMatch uses the result just to ask the index whether it holds this key.
ClsMyHeritageMatchIndexRecord matchsleutel(const ClsMyHeritageMatchRecord& m)
{
    return ClsMyHeritageMatchIndexRecord(m.PersoonId, m.MatchSoort, 0);
}

// A request id as the matching service gives it: an MD5 in 32 lower-case hexadecimal digits.
bool isVerzoekId(const QByteArray& id)
{
    // The length counts as much as the characters: all_of returns true for an empty range, so
    // without the size test an empty id would pass. Upper-case digits are refused.
    return id.size() == 32
        && std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Says once per run of the program that no request can be made; otherwise every changed person and
// relative would log it again.
void meldOntbrekendeOnlinediensten()
{
    static std::atomic<bool> gemeld{false};
    // exchange sets the flag and returns its former value in one step, so of several threads
    // arriving together just one sees false and logs.
    if (!gemeld.exchange(true))
        ClsLog::Instantie().Waarschuwing(
            u"Online zoeken: er kan geen verzoek gemaakt worden, de online koppeling is niet beschikbaar"_s);
}

} // namespace

// ---- Value-add field kinds

QString ClsMyHeritageValueAddRecord::VeldSoortNaam(uint32_t soort)
{
    // The position in this table is the kind minus one, so the order is fixed by the kinds stored
    // in the records: a name put in between would rename all kinds after it.
    static constexpr const char16_t* Namen[] = {
        u"Vader", u"Moeder", u"DatumGeboorte", u"Geboorteplaats", u"DatumOverlijden", u"Overlijdensplaats",
        u"Begraafplaats", u"Verhaal", u"Persoonlijke foto", u"Extra foto", u"Middelste naam", u"Beroep",
        u"Residentie", u"Opleiding", u"Broer/zus", u"Echtgeno(o)t(e)", u"Kind",
    };
    // Tested before the subtraction below, as 0 - 1 would wrap around in unsigned arithmetic. With
    // 17 names, 0 and 18 both give "Onbekend", and so does a negative field kind, which the cast
    // in onlineZoekresultaatTekst turns into a very large number.
    if (soort < 1 || soort > std::size(Namen))
        return Vertaal(u"Onbekend"_s);
    return Vertaal(QString::fromUtf16(Namen[soort - 1]));
}

namespace {

// A match write, logged when the table refuses it; the person's groups follow a stored one.
template <class Schrijf>
bool schrijfEnWerkGroepenBij(ClsDatabase& db, uint32_t persoonId, Schrijf&& schrijf)
{
    try {
        if (!schrijf())
            return false;
    } catch (const ClsTabelFout&) {
        // Logged where it was raised.
        return false;
    }
    // Read after the write, so that the group update starts from the person as stored now. The
    // person record itself was not edited here, hence the same record as old and new state.
    const ClsPersoonRecord persoon = db.leesPersoon(persoonId);
    db.werkGroepLidmaatschapBij(persoon, persoon);
    return true;
}

} // namespace

// ---- Stored matches

bool ClsDatabase::voegOnlineMatchToe(const ClsMyHeritageMatchRecord& match, bool dirty)
{
    // A duplicate key counts as success although nothing is written; new contents for a stored
    // match go through schrijfOnlineMatch.
    if (!leesOnlineMatchVanSleutel(match).isLeeg())
        return true;   // a match per key; the stored one stays as it is
    return schrijfEnWerkGroepenBij(*this, match.PersoonId, [&] { return onlineMatchStore.voegToe(match, dirty); });
}

// Stores one value-add in two steps, the index record first and the data record after it. When the
// second step fails the first is taken back, so that both tables agree again; the groups of the
// person follow only when both are in.
bool ClsDatabase::voegOnlineValueAddToe(const ClsMyHeritageValueAddRecord& valueAdd, bool dirty)
{
    if (ClsBestandbasis::schrijfwachtHoudtTegen())
        return false;
    // Records are numbered from 0 and the new one goes to the end, so the present count is the
    // number it will get: with 5 records, 0 to 4, the index record names 5. Nothing may be
    // appended to this table between this line and the append below.
    const uint32_t n = myHeritageValueAdds.aantal();
    const auto indexrecord =
        ClsMyHeritageValueAddIndexRecord::InitAt(valueAdd.PersoonId, valueAdd.MatchSoort, valueAdd.MatchType, n);
    try {
        if (myHeritageValueAddIndex.voegRecordToe(indexrecord) < 0)
            return false;
    } catch (const ClsTabelFout&) {
        // Logged where it was raised.
        return false;
    }
    // Left in, an index record of a failed append would name the slot that the next
    // append gives to another record.
    const auto neemTerug = [&] {
        // One match can have several value-adds whose index records compare equal, so the key
        // alone does not tell which one was just added; the record number n does.
        const auto run = myHeritageValueAddIndex.recordsGelijkAan(indexrecord, ClsMyHeritageValueAddIndexRecordVergelijk());
        const int32_t eerste = myHeritageValueAddIndex.zoek(indexrecord);
        // run[i] is taken to lie at position eerste + i: with eerste 7 and the wanted record at i
        // = 2, position 9 is removed. A negative eerste means the key was not found, and the loop
        // does not start.
        for (size_t i = 0; eerste >= 0 && i < run.size(); ++i) {
            if (run[i].Recordnummer == n) {
                try {
                    myHeritageValueAddIndex.verwijderOpPositie(eerste + int32_t(i), true);
                } catch (const ClsTabelFout&) {
                    // Logged where it was raised.
                }
                return;
            }
        }
    };
    // Stays false both when the append returns false and when it throws, so the two failures share
    // one way back.
    bool toegevoegd = false;
    try {
        toegevoegd = myHeritageValueAdds.voegNieuwRecordToeAanHetEindeVanHetDatabestand(valueAdd, dirty);
    } catch (const ClsTabelFout&) {
        // Logged where it was raised.
    }
    if (!toegevoegd) {
        neemTerug();
        return false;
    }
    const ClsPersoonRecord persoon = leesPersoon(valueAdd.PersoonId);
    werkGroepLidmaatschapBij(persoon, persoon);
    return true;
}

// A key without a stored match gives a cleared record instead of an error; callers must test
// isLeeg() before they use the fields.
ClsMyHeritageMatchRecord ClsDatabase::leesOnlineMatchVanSleutel(const ClsMyHeritageMatchRecord& sleutel)
{
    ClsMyHeritageMatchRecord match;
    if (!onlineMatchStore.lees(ClsMyHeritageMatchStoreSoort::sleutel(sleutel), match))
        match.Clear();
    return match;
}

ClsMyHeritageMatchRecord ClsDatabase::leesOnlineMatch(uint32_t persoonId, int32_t matchSoort)
{
    ClsMyHeritageMatchRecord sleutel;
    sleutel.PersoonId = persoonId;
    sleutel.MatchSoort = matchSoort;
    return leesOnlineMatchVanSleutel(sleutel);
}

// Walks the index records of the match and reads the data record behind each. A filter of 0
// returns all of them, another value only those with that MatchType; onlineZoekresultaatTekst asks
// for 1 and 2 in turn.
std::vector<ClsMyHeritageValueAddRecord> ClsDatabase::onlineValueAddsVanMatch(const ClsMyHeritageMatchRecord& sleutel,
                                                                                int32_t filter)
{
    std::vector<ClsMyHeritageValueAddRecord> lijst;
    if (sleutel.PersoonId == 0)
        return lijst;
    const auto zoek = ClsMyHeritageValueAddIndexRecord::Init(sleutel.PersoonId, sleutel.MatchSoort);
    for (const ClsMyHeritageValueAddIndexRecord& item : myHeritageValueAddIndex.recordsVanMatch(zoek)) {
        ClsMyHeritageValueAddRecord v;
        // An index record may name a slot that holds no live record; it is passed over, so one
        // such slot does not cost the rest of the list.
        if (myHeritageValueAdds.leesRecord(v, item.Recordnummer) != ClsDatarecordbestand::RecordLevend)
            continue;
        if (filter == 0 || v.MatchType == filter)
            lijst.push_back(v);
    }
    return lijst;
}

// Removes the value-adds of a match one at a time, data record first and index record second.
// False means there were none, or that the work stopped at a refusal or an error; what was removed
// before that point stays removed.
bool ClsDatabase::verwijderOnlineValueAdd(const ClsMyHeritageMatchRecord& sleutel, bool dirty)
{
    const auto zoek = ClsMyHeritageValueAddIndexRecord::Init(sleutel.PersoonId, sleutel.MatchSoort);
    int32_t p = myHeritageValueAddIndex.eerstePositieVanMatch(zoek);
    if (p < 0)
        return false;
    bool alles = true;
    try {
        // The position is looked up anew in each round, because a removal makes the old one
        // invalid. The loop ends when the search finds no index record of the match any more.
        for (; p >= 0; p = myHeritageValueAddIndex.eerstePositieVanMatch(zoek)) {
            const ClsMyHeritageValueAddIndexRecord item = myHeritageValueAddIndex.record(p);
            // A record number at or past the end of the data table has nothing to delete, so only
            // its index record goes. If the data table refuses the deletion, the index record is
            // kept and still leads to the data.
            if (item.Recordnummer < myHeritageValueAdds.aantal() && !myHeritageValueAdds.verwijderRecord(item.Recordnummer, dirty)) {
                alles = false;
                break;
            }
            // A refused removal would find the same record again and again.
            if (!myHeritageValueAddIndex.verwijderOpPositie(p, true)) {
                alles = false;
                break;
            }
            const ClsPersoonRecord persoon = leesPersoon(sleutel.PersoonId);
            werkGroepLidmaatschapBij(persoon, persoon);
        }
    } catch (const ClsTabelFout&) {
        // Logged where it was raised.
        return false;
    }
    return alles;
}

// The match goes first, and its value-adds only once that has succeeded: a refused removal leaves
// the match together with its value-adds.
bool ClsDatabase::verwijderOnlineMatch(const ClsMyHeritageMatchRecord& sleutel, bool dirty)
{
    if (!myHeritageMatchIndex.bevat(matchsleutel(sleutel)))
        return false;
    bool verwijderd = false;
    try {
        verwijderd = onlineMatchStore.verwijder(ClsMyHeritageMatchStoreSoort::sleutel(sleutel), dirty);
    } catch (const ClsTabelFout&) {
        // Logged where it was raised.
    }
    if (!verwijderd)
        return false;
    // The result is not looked at, because it is also false for a match that had no value-adds,
    // which is no failure here.
    verwijderOnlineValueAdd(sleutel, dirty);
    const ClsPersoonRecord persoon = leesPersoon(sleutel.PersoonId);
    werkGroepLidmaatschapBij(persoon, persoon);
    return true;
}

bool ClsDatabase::verwijderOnlineMatch(uint32_t persoonId, int32_t matchSoort)
{
    ClsMyHeritageMatchRecord sleutel;
    sleutel.PersoonId = persoonId;
    sleutel.MatchSoort = matchSoort;
    return verwijderOnlineMatch(sleutel, true);
}

// Changes an existing match only: an unknown key gives false and is not added. A match equal to
// the stored one gives true without a write or a group update.
bool ClsDatabase::schrijfOnlineMatch(const ClsMyHeritageMatchRecord& match, bool dirty)
{
    const ClsMyHeritageMatchRecord opgeslagen = leesOnlineMatchVanSleutel(match);
    if (opgeslagen.isLeeg())
        return false;
    if (opgeslagen.IsGelijk(match))
        return true;
    return schrijfEnWerkGroepenBij(*this, match.PersoonId, [&] { return onlineMatchStore.schrijf(match, dirty); });
}

// ---- The queue of match requests

bool ClsDatabase::onlineZoekenActief() const
{
    const auto& online = Nsinstellingen::PreferencesOnlineServices;
    // All conditions must hold together. wisOnlineGegevens clears onlineActief while it works,
    // which makes this false for every caller that asks meanwhile.
    return onlineActief && Nskestrum::OnlineMode != ServerOffline && Nskestrum::OnlineMode != ServerUitgeschakeld
        && online.UseOnlineServices && online.UseMyHeritage;
}

// Offers the person and then the parents, partners, children and siblings to the queue, each with
// its own relation. werkAfgeleideGegevensBij decides per person whether a request is really
// queued.
void ClsDatabase::persoonGewijzigd(uint32_t persoonId, int32_t aanleiding, bool ookNaFout)
{
    if (!onlineZoekenActief())
        return;
    // While this is set, werkAfgeleideGegevensBij does not raise the counter itself, so all
    // requests from one change get the same Volgnummer. With the counter at 12 and three persons
    // queued, all three carry 12 and the counter ends at 13.
    afgeleideGegevensBezig = true;
    bool toegevoegd = false;
    const auto zet = [&](uint32_t id, int32_t relatie) {
        if (werkAfgeleideGegevensBij(id, aanleiding, relatie, ookNaFout))
            toegevoegd = true;
    };
    zet(persoonId, OnlineZoekOpdracht::RelatiePersoon);
    const PersoonKoppelingVector ouders = koppelingenVanPersoon(persoonId, NsKoppelingrollen::Ouder, false);
    for (const ClsPersoonKoppeling& k : ouders)
        if (k.Koppeling.Koppelingsoort == 0)
            zet(k.Koppeling.Persoon2Id, OnlineZoekOpdracht::RelatieOuder);
    // Partners are taken whatever their Koppelingsoort; parents, children and siblings count only
    // when it is 0.
    for (const ClsPersoonKoppeling& k : koppelingenVanPersoon(persoonId, NsKoppelingrollen::Partner, false))
        zet(k.Koppeling.Persoon2Id, OnlineZoekOpdracht::RelatiePartner);
    for (const ClsPersoonKoppeling& k : koppelingenVanPersoon(persoonId, NsKoppelingrollen::Kind, false))
        if (k.Koppeling.Koppelingsoort == 0)
            zet(k.Koppeling.Persoon2Id, OnlineZoekOpdracht::RelatieKind);
    // Siblings are looked for through the parent links with Koppelingsoort 0 alone, so children of
    // other parents in the list are not reached.
    std::vector<ClsPersoonKoppeling> biologisch;
    for (const ClsPersoonKoppeling& k : ouders)
        if (k.Koppeling.Koppelingsoort == 0)
            biologisch.push_back(k);
    // The children of the parents include the person, who was already offered above and is skipped
    // here.
    for (const ClsPersoonKoppeling& k : kinderenVanPersonen(persoonId, biologisch, false))
        if (k.Koppeling.Persoon2Id != persoonId && k.Koppeling.Koppelingsoort == 0)
            zet(k.Koppeling.Persoon2Id, OnlineZoekOpdracht::RelatieBroerZus);
    afgeleideGegevensBezig = false;
    // Raised once for the whole change, and not at all when no request was queued.
    if (toegevoegd)
        ++afgeleideGegevensTeller;
}

// Works out the request for one person and puts it at the end of the queue, replacing an earlier
// entry where that is allowed. True only when an entry was added; persoonGewijzigd uses that to
// decide about the counter.
bool ClsDatabase::werkAfgeleideGegevensBij(uint32_t persoonId, int32_t aanleiding, int32_t relatie, bool ookNaFout)
{
    if (!onlineZoekenActief() || persoonId == 0)
        return false;
    OnlineZoekOpdracht opdracht;
    opdracht.PersoonId = persoonId;
    opdracht.Relatie = relatie;
    // Runs before the queue is examined and is more than a question: for a person without a stored
    // match it also stores a first match record.
    if (!bepaalOnlineZoekopdracht(opdracht, aanleiding, ookNaFout))
        return false;
    const auto eerste = std::find_if(onlineLijst.begin(), onlineLijst.end(),
                                     [&](const OnlineZoekOpdracht& o) { return o.PersoonId == persoonId; });
    if (eerste != onlineLijst.end()) {
        // A person already in the queue gets a new entry only for a change, and not while the
        // entry found is being handled (Bezig), as that one must not be taken out of the list.
        if (aanleiding != OnlineZoekOpdracht::RedenGewijzigd || eerste->Bezig)
            return false;
        // Only an entry with the same relation makes way. Queued as a parent and now offered as
        // the person, someone keeps the first entry and gets a second at the end.
        if (eerste->Relatie == relatie)
            onlineLijst.erase(eerste);
    }
    // Outside a change of several persons the counter moves on here at once, so separate calls get
    // separate numbers.
    opdracht.Volgnummer = int32_t(afgeleideGegevensTeller);
    if (!afgeleideGegevensBezig)
        ++afgeleideGegevensTeller;
    onlineLijst.push_back(std::move(opdracht));
    return true;
}

// Fills in the request and says whether it must go out. First come the grounds to refuse, from a
// missing person to an empty name block; then the request is built; last, the stored match decides
// the reason. Those steps are in order of priority, and the first that applies sets AanvraagReden.
bool ClsDatabase::bepaalOnlineZoekopdracht(OnlineZoekOpdracht& opdracht, int32_t aanleiding, bool ookNaFout)
{
    if (aanleiding == 0)
        return false;
    ClsPersoonRecord persoon;
    {
        // The decision needs the whole record, whichever thread asks.
        const ClsTijdelijkePrivacymodus volledig(PrivacyModusPerThread::GeenControle);
        persoon = leesPersoon(opdracht.PersoonId);
    }
    if (persoon.Id == 0)
        return false;
    {
        const ClsTijdelijkePrivacymodus online(Nsinstellingen::PreferencesOnlineServices.PrivacyFilter
                                                   ? PrivacyModusPerThread::Controle
                                                   : PrivacyModusPerThread::GeenControle);
        // The publication test works on a copy, so that persoon remains the whole record from
        // which the names and the request are built below.
        ClsPersoonRecord te = persoon;
        if (!bepaalPublicatie(te, false).Publiceren)
            return false;
    }
    // A person whose last search ended in an error is not tried again unless the caller asks for
    // that with ookNaFout.
    if (!ookNaFout && persoon.vlag(ClsPersoonRecord::MyHeritageMatchesGezochtMaarFout))
        return false;

    ClsOnlinediensten* diensten = Onlinediensten();
    if (diensten == nullptr) {
        meldOntbrekendeOnlinediensten();
        return false;
    }
    const ClsOnlinediensten::Namenblok namen = diensten->FillNames(*this, persoon);
    // The first two entries of the block do not count: if everything from the third on is empty,
    // there is no name to search for and no request is made.
    if (std::all_of(namen.begin() + 2, namen.end(), [](const QString& n) { return n.isEmpty(); }))
        return false;
    const std::optional<QString> verzoek = diensten->BuildRequest(*this, persoon, namen);
    if (!verzoek)
        return false;
    opdracht.Verzoek = verzoek->toUtf8();
    // The id is taken over the request in the 8-bit code page, as the stored ids were.
    opdracht.VerzoekId = Nsmd5::HexDigestOfText(*verzoek);

    const ClsMyHeritageMatchRecord match = leesOnlineMatch(persoon.Id, Matchdienst);
    // Without a stored match the next call gets an empty date and time instead of a value read
    // from a cleared record.
    opdracht.VolgendeAanvraag = match.isLeeg() ? ClsDatumEnTijd(ClsDatum(), ClsTijd(0u)) : match.NextCall();
    opdracht.Naam = persoonWeergavenaam(persoon, false, true);
    const ClsDatumEnTijd nu = ClsDatumEnTijd::Nu();

    // First request for this person: a match record is stored now with the time of this call, so
    // that the next question about the person finds one and takes the path further down.
    if (match.isLeeg()) {
        ClsMyHeritageMatchRecord nieuw;
        nieuw.Clear();
        nieuw.PersoonId = persoon.Id;
        nieuw.MatchSoort = Matchdienst;
        nieuw.SetCalled(nu);
        ClsDatumEnTijd volgende = nu;
        volgende.TelTijdOp(0, 10, 0, 0);
        nieuw.SetNextCall(volgende);
        voegOnlineMatchToe(nieuw, false);
        opdracht.AanvraagReden = OnlineZoekOpdracht::RedenNieuw;
        return true;
    }
    // These reasons come from the caller and hold as they are: the next-call date, the settings
    // and the request id are not weighed.
    if (aanleiding == OnlineZoekOpdracht::RedenNieuw || aanleiding == OnlineZoekOpdracht::RedenGewijzigd
        || aanleiding == OnlineZoekOpdracht::RedenGeforceerd) {
        opdracht.AanvraagReden = aanleiding;
        return true;
    }
    // Only the dates are compared, not the times. With a next call on the 10th, a question late on
    // the 10th does not count as expired; one on the 11th does.
    if (ClsDatum::Vergelijk(nu.datum(), match.NextCall().datum()) == 1) {
        opdracht.AanvraagReden = OnlineZoekOpdracht::RedenVerlopen;
        return true;
    }
    const auto& instellingen = Nsinstellingen::PreferencesOnlineServicesMyHeritage;
    const uint32_t status = match.StatusSetting();
    // The match keeps the search settings it was made with; one difference from the present
    // settings is enough to ask again. Each status bit is first turned into a bool, since a bit
    // with the value 4 would otherwise differ from true even when both mean "on".
    if (int64_t(match.MatchTypeSetting()) != instellingen.Type
        || ((status & ClsMyHeritageMatchRecord::StatusPending) != 0) != instellingen.MatchesPending
        || ((status & ClsMyHeritageMatchRecord::StatusConfirmed) != 0) != instellingen.MatchesConfirmed
        || ((status & ClsMyHeritageMatchRecord::StatusRejected) != 0) != instellingen.MatchesRejected
        || int64_t(match.ConfidenceSetting()) != instellingen.MinimalConfidence) {
        opdracht.AanvraagReden = OnlineZoekOpdracht::RedenInstellingen;
        return true;
    }
    // Comes after the date and settings tests on purpose: an expired match or changed settings
    // repeat a request even when its text, and so its id, is still the same.
    if (QString::fromLatin1(match.RequestId()) == opdracht.VerzoekId)
        return false;   // nothing changed since the last request
    // Equal moments count as changed, because a call and an edit at the same recorded time cannot
    // be put in order.
    if (ClsDatumEnTijd::Vergelijk(match.Called(), persoon.UitEersteBekende()) <= 0) {
        opdracht.AanvraagReden = OnlineZoekOpdracht::RedenGewijzigd;
        return true;
    }
    return false;
}

// Gives the place of the person's first entry in the queue, counted from 1, so that 0 can mean
// "not in the queue": the entry at index 2 gives 3.
int32_t ClsDatabase::onlineMatchTelling(uint32_t persoonId) const
{
    const auto it = std::find_if(onlineLijst.begin(), onlineLijst.end(),
                                 [&](const OnlineZoekOpdracht& o) { return o.PersoonId == persoonId; });
    return it == onlineLijst.end() ? 0 : int32_t(it - onlineLijst.begin()) + 1;
}

void ClsDatabase::verwerkOnlineWachtrij()
{
    // Nothing is sent while the list of persons is open; the queue stays as it is and a later call
    // handles it.
    if (personenlijstOpen)
        return;
    ClsOnlinediensten* diensten = Onlinediensten();
    if (diensten == nullptr)
        return;
    if (Nsinstellingen::PreferencesOnlineServicesMyHeritage.CallMyHeritageFromKestrum)
        diensten->OnlineZoekenStarten();
    else
        diensten->OnlineBerichtOpbouwen();
}

// ---- Result text and results page

QString ClsDatabase::onlineZoekresultaatTekst(uint32_t persoonId, bool metKop)
{
    const ClsPersoonRecord persoon = leesPersoon(persoonId);
    // Returned before the heading is made, so the error text stands alone even with metKop.
    if (persoon.vlag(ClsPersoonRecord::MyHeritageMatchesGezochtMaarFout))
        return Vertaal(u"Door een fout kon er geen overeenkomst gevonden worden."_s);
    const QString crlf = u"\r\n"_s;
    QString tekst;
    if (metKop)
        tekst = Vertaal(u"Online zoekresultaat"_s) + u" (Ctrl+Alt+F)"_s + crlf + crlf;
    // Without matches the text is the heading only, or empty when no heading was asked for.
    if (persoon.MyHeritageMatches == 0)
        return tekst;
    const ClsMyHeritageMatchRecord match = leesOnlineMatch(persoonId, Matchdienst);
    QStringList nieuw;
    QStringList aanvulling;
    // Type 1 is read before type 2, so within both lists the record matches stand above the smart
    // matches. Value-adds with another MatchType do not appear in the text.
    for (const int32_t soort : {1, 2}) {
        for (const ClsMyHeritageValueAddRecord& v : onlineValueAddsVanMatch(match, soort)) {
            const QString regel = ClsMyHeritageValueAddRecord::VeldSoortNaam(uint32_t(v.Veld))
                + (soort == 1 ? u" (Record Match) "_s : u" (Smart Match\u2122) "_s);
            (v.Aanvulling == 0 ? nieuw : aanvulling).append(regel);
        }
    }
    if (!nieuw.isEmpty()) {
        tekst += Vertaal(u"Nieuw"_s) + u": "_s;
        for (const QString& regel : nieuw)
            tekst += crlf + regel;
        tekst += crlf + crlf;
    }
    if (!aanvulling.isEmpty()) {
        tekst += Vertaal(u"Aanvulling"_s) + u": "_s;
        for (const QString& regel : aanvulling)
            tekst += crlf + regel;
    }
    return tekst;
}

// Joins the stored prefix, the request id and the present search settings into one address. Empty
// means there is nothing to open: either no request id is stored, or the result failed the checks
// at the end.
QString ClsDatabase::onlineResultatenAdres(const ClsMyHeritageMatchRecord& match) const
{
    const QByteArray verzoekId = match.RequestId();
    if (verzoekId.isEmpty())
        return QString();
    const auto& instellingen = Nsinstellingen::PreferencesOnlineServicesMyHeritage;
    ClsOnlinediensten* diensten = Onlinediensten();
    QString query = u"&lang="_s + (diensten ? diensten->Taalcode() : u"NL"_s);
    query += u"&match_type="_s;
    switch (instellingen.Type) {
    case 0: query += u"all"_s; break;
    case 1: query += u"record_matches"_s; break;
    case 2: query += u"smart_matches"_s; break;
    default: break;
    }
    // The statuses are joined with commas, and only when one already stands there: confirmed and
    // rejected give "confirmed,rejected". With none switched on, "pending" is used, so the
    // parameter never goes out empty.
    QString status;
    if (instellingen.MatchesPending)
        status = u"pending"_s;
    if (instellingen.MatchesConfirmed)
        status += (status.isEmpty() ? u""_s : u","_s) + u"confirmed"_s;
    if (instellingen.MatchesRejected)
        status += (status.isEmpty() ? u""_s : u","_s) + u"rejected"_s;
    if (status.isEmpty())
        status = u"pending"_s;
    query += u"&match_status="_s + status;
    query += u"&minimal_match_confidence="_s + QString::number(instellingen.MinimalConfidence);

    // Prefix id 0 means no prefix. The empty text then fails the https test below, so such a match
    // yields no address.
    const QString prefix = match.UrlPrefixId() == 0 ? QString() : myHeritageMatchUrlPrefixen.geefTekst(match.UrlPrefixId());
    const QString adres = prefix + QString::fromLatin1(verzoekId) + query;
    // The prefix and the request id come from the tree: only a web address of the
    // service's form is handed on, never a local file or program.
    const QUrl url(adres, QUrl::StrictMode);
    if (!isVerzoekId(verzoekId) || !url.isValid() || url.scheme() != u"https"_s || url.host().isEmpty()
        || !prefix.startsWith(u"https://"_s, Qt::CaseInsensitive)) {
        ClsLog::Instantie().Fout(u"Online resultatenadres van persoon "_s + QString::number(match.PersoonId)
                                 + u" geweigerd: geen https-adres met een geldig verzoek-id"_s);
        return QString();
    }
    return adres;
}

void ClsDatabase::onlineZoekUrl(const ClsMyHeritageMatchRecord& match)
{
    // Queued before the address is built, so the person is put in this list even when there is no
    // address to open.
    bijwerkWachtrij.push_back(match.PersoonId);
    const QString adres = onlineResultatenAdres(match);
    if (!adres.isEmpty())
        RunProgram(adres);
}

// ---- Clearing all online data

bool ClsDatabase::wisOnlineGegevens()
{
    // The files are deleted and made anew: not while the tables may not be written.
    if (ClsBestandbasis::schrijfwachtHoudtTegen()) {
        ClsLog::Instantie().Fout(u"Online gegevens wissen geweigerd: de stamboom mag nu niet gewijzigd worden"_s);
        return false;
    }
    // From here on onlineZoekenActief() is false, so no new request enters the queue while the
    // persons are rewritten and the tables are closed.
    onlineActief = false;
    // onlineActief is set again at the end, but this mode and the UseMyHeritage setting below are
    // not: searching stays off after the clearing until they are switched on again.
    Nskestrum::OnlineMode = ServerOffline;
    Nsinstellingen::PreferencesOnlineServices.UseMyHeritage = false;
    NsIniVelden::BewaarOfMeld(Vertaal(u"De voorkeuren konden niet worden bewaard"_s), Nsprogrammasettings::PreferencesPath(),
                              [] { Nsprogrammasettings::SavePreferences(); });

    {
        // The copies are written back: they must be the whole records, on any thread.
        const ClsTijdelijkePrivacymodus volledig(PrivacyModusPerThread::GeenControle);
        // By id: a write may move a person in the sorted list.
        std::vector<uint32_t> ids;
        for (const ClsPersoonRecord& p : personen.records())
            ids.push_back(p.Id);
        for (const uint32_t id : ids) {
            // Each person is read afresh by id, as an earlier write in this loop may have changed
            // the list; an id that no longer gives a person is skipped.
            const ClsPersoonRecord oud = leesPersoon(id);
            if (oud.Id == 0)
                continue;
            // schrijfPersoon takes both the old and the new state, so the changes are made in a
            // copy and oud stays as it was read.
            ClsPersoonRecord kopie = oud;
            kopie.zetVlag(ClsPersoonRecord::MyHeritageMatchesGezocht, false);
            kopie.zetVlag(ClsPersoonRecord::MyHeritageMatchesGezochtMaarFout, false);
            kopie.MyHeritageMatches = 0;
            kopie.MyHeritageValueAdd = 0;
            schrijfPersoon(oud, kopie, false);
        }
    }

    // All five tables are closed before their files are touched, so that none of them still has a
    // file open that is about to be deleted.
    myHeritageMatches.sluit();
    myHeritageValueAdds.sluit();
    myHeritageMatchIndex.sluit();
    myHeritageValueAddIndex.sluit();
    myHeritageMatchUrlPrefixen.sluit();
    const QStringList bestanden{u"_mm"_s, u"_mmi"_s, u"_mv"_s, u"_mvi"_s, u"_mu"_s};
    try {
        // Removed outside a command: the folder says so first.
        ClsBestandbasis::merkSchrijven(componentbestand(bestanden.front()), myHeritageMatches.alias(), false);
    } catch (const ClsTabelFout&) {
        // Logged where it was raised.
        onlineActief = true;
        return false;
    }
    // The attributes are reset first, because a file marked read-only can refuse its deletion.
    for (const QString& a : bestanden)
        ZetBestandAttribuut(componentbestand(a), ClsBestandbasis::AttribuutNormaal);
    for (const QString& a : {u"_mm"_s, u"_mv"_s, u"_mmi"_s, u"_mvi"_s, u"_mu"_s})
        VerwijderBestand(componentbestand(a));
    bool gelukt = true;
    try {
        // Each made anew, empty, and opened again for use.
        for (ClsBestandbasis* tabel : std::initializer_list<ClsBestandbasis*>{
                 &myHeritageMatches, &myHeritageValueAdds, &myHeritageMatchUrlPrefixen})
            tabel->maakAan();
        myHeritageMatches.open(componentbestand(u"_mm"_s));
        myHeritageValueAdds.open(componentbestand(u"_mv"_s));
        myHeritageMatchIndex.open(componentbestand(u"_mmi"_s));
        // As at the opening of a tree, the index tables are also read with leesBestand, while the
        // data tables are only opened.
        myHeritageMatchIndex.leesBestand();
        myHeritageValueAddIndex.open(componentbestand(u"_mvi"_s));
        myHeritageValueAddIndex.leesBestand();
        myHeritageMatchUrlPrefixen.open(componentbestand(u"_mu"_s));
    } catch (const ClsTabelFout&) {
        // Logged where it was raised.
        gelukt = false;
    }
    // Set again whether or not the tables came back; the return value tells the caller which it
    // was.
    onlineActief = true;
    return gelukt;
}
