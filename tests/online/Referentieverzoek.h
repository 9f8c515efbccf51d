/*
 * Builds the JSON text for one person and the close family around that person from QString pieces.
 * BuildRequest reads the person's facts, has WriteIndividual write the main person and then each
 * permitted relative, and joins the results. WriteIndividual takes the names from FillNames and
 * the events from two collecting functions, whose lists WriteEvents filters and writes. Commas and
 * closing braces are shared out between these functions: WriteIndividual leaves its object open
 * and BuildRequest closes it, so a change to one end needs the other checked. The privacy mode of
 * the thread is state they share, and it is changed only through scoped guards.
 */
#pragma once
// The match request as the program wrote it in fragments, one text per member joined in
// order: kept here as the reference the one-buffer writer must equal byte for byte.

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "dates/Nsdatum.h"
#include "online/ClsMyHeritageMatchApi.h"
#include "online/NsOnlineInstellingen.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/Materiaalpaden.h"
#include "util/Nsjson.h"

#include <optional>
#include <type_traits>
#include <utility>

namespace Referentieverzoek {

using namespace Qt::StringLiterals;

// FillNames calls MovePrefix ahead of its definition, so it has to be declared here. All functions
// are inline because the header may be included in more than one source file.
inline void MovePrefix(ClsMyHeritageMatchApiNamesRecord& namen, const QString& voorvoegsel);
inline QString StamboomGuid(ClsDatabase& db);
inline QString FormatDate(ClsDatum datum, ClsDatum eind);
inline QString WriteIndividual(ClsDatabase& db, const QString& relatie, const ClsPersoonRecord& persoon,
                        const std::vector<ClsFeitRecord>* feiten, const ClsRelatieRecord* relatieRecord);
inline ClsMyHeritageMatchApiNamesRecord FillNames(ClsDatabase& db, const ClsPersoonRecord& persoon);


// One event on its way to the JSON. Kind 0 belongs to the person and kind 1 to a relation; the
// default of -1 marks an unfilled event, which WriteEvents drops. Place is an id in the table of
// places, with 0 for none.
struct Event {
    int32_t Kind = -1;
    QString EventType;
    QString Header;
    ClsDatum Date;
    ClsDatum EndDate;
    uint32_t Place = 0;
};

// Blanks and control characters off both ends.
inline QString bijgesneden(const QString& tekst)
{
    // The bound is the code of the blank, so U+0000 up to U+0020 are cut off, while a no-break
    // space, U+00A0, stays. "  Piet van" gives begin 2 and einde 10, hence "Piet van".
    qsizetype begin = 0;
    qsizetype einde = tekst.size();
    while (begin < einde && tekst[begin].unicode() <= u' ')
        ++begin;
    // The test against begin stops this loop on a text of blanks alone, where begin has already
    // reached the end. The length is then 0 and never negative.
    while (einde > begin && tekst[einde - 1].unicode() <= u' ')
        --einde;
    return tekst.mid(begin, einde - begin);
}

inline QString achternaam(ClsDatabase& db, const ClsPersoonRecord& p)
{
    const QString voorvoegsel = db.geefTekst(Teksttabel::Tussenvoegsel, uint32_t(p.TussenvoegselId), false);
    const QString naam = db.geefTekst(Teksttabel::Achternaam, uint32_t(p.AchternaamId), false);
    // The blank is added only when there is a prefix, so a plain surname does not start with one.
    return voorvoegsel.isEmpty() ? naam : voorvoegsel + u' ' + naam;
}

inline QString publicatietekst(const QString& tekst)
{
    // Folder placeholders are left empty: local folders do not leave the machine.
    return ExpandMaterialPath(tekst, Nsinstellingen::PreferencesReportText.PublishSecretText ? 1 : 0, true,
                              MateriaalMappen{});
}

inline Event event(int32_t soort, const QString& type, ClsDatum datum, uint32_t plaats, const QString& kop = {},
            ClsDatum eind = {})
{
    Event e;
    e.Kind = soort;
    e.EventType = type;
    e.Date = datum;
    e.EndDate = eind;
    e.Place = plaats;
    e.Header = kop;
    return e;
}

inline void persoonsgebeurtenissen(ClsDatabase& db, const ClsPersoonRecord& p, const std::vector<ClsFeitRecord>* feiten,
                            std::vector<Event>& events)
{
    // The four life events are added even when nothing is known about them. WriteEvents later
    // removes those without a date, place or header, so no test is needed here.
    events.push_back(event(0, u"BIRT"_s, p.DatumGeboorte, uint32_t(p.PlaatsIdGeboorte)));
    events.push_back(event(0, u"BAPT"_s, p.DatumDoop, uint32_t(p.PlaatsIdDoop)));
    events.push_back(event(0, u"DEAT"_s, p.d_datumOverlijden, uint32_t(p.PlaatsIdOverlijden)));
    static constexpr const char16_t* Lijkbezorging[] = {u"CREM", u"BURI", u"Science", u"Missing", u"Unknown", u"RESO"};
    // The form is an index into the six names above. Form 1 gives "BURI", while 6 and higher lie
    // past the end and give "DEAT", which keeps the array access within bounds.
    const QString vorm = p.Lijkbezorgingvorm < std::size(Lijkbezorging)
        ? QString::fromUtf16(Lijkbezorging[p.Lijkbezorgingvorm])
        : u"DEAT"_s;
    events.push_back(event(0, vorm, p.DatumLijkbezorging, uint32_t(p.PlaatsIdLijkbezorging)));
    // Relatives are written without facts, so for them the list ends after the life events.
    if (feiten == nullptr)
        return;
    for (const ClsFeitRecord& f : *feiten) {
        // The kind decides which table an id belongs to: WaardeId is a street for kind 0, a
        // Heerlijkheid for kind 5 and an Opleiding for kind 7. Kinds without a case here are not
        // sent.
        switch (f.Soort) {
        case 0: {
            // An address becomes one header text. Empty parts are skipped before the join, so a
            // street and a place without postcode or country give "street, place" with no stray
            // commas. The place is already in this text, which is why the event itself gets place
            // 0.
            QStringList delen;
            for (const QString& deel :
                 {publicatietekst(db.geefTekst(Teksttabel::Straat, f.WaardeId, false)), f.postcodeTekst(),
                  publicatietekst(db.geefTekst(Teksttabel::Plaats, f.PlaatsId, false)),
                  publicatietekst(db.geefTekst(Teksttabel::Land, f.LandId, false))})
                if (!deel.isEmpty())
                    delen.append(deel);
            events.push_back(event(0, u"RESI"_s, f.DatumBegin, 0, delen.join(u", "_s), f.DatumEind));
            break;
        }
        case 1:
            events.push_back(event(0, u"OCCU"_s, f.DatumBegin, f.PlaatsId,
                                   publicatietekst(db.geefTekst(Teksttabel::Beroep, f.BeroepId, false)), f.DatumEind));
            break;
        case 2:
            events.push_back(event(0, u"RELI"_s, f.DatumBegin, f.PlaatsId,
                                   publicatietekst(db.geefTekst(Teksttabel::Religie, f.ReligieId, false)), f.DatumEind));
            break;
        case 5:
            events.push_back(event(0, u"PROP"_s, f.DatumBegin, f.PlaatsId,
                                   publicatietekst(db.geefTekst(Teksttabel::Heerlijkheid, f.WaardeId, false)),
                                   f.DatumEind));
            break;
        case 7:
            events.push_back(event(0, u"EDUC"_s, f.DatumBegin, f.PlaatsId,
                                   publicatietekst(db.geefTekst(Teksttabel::Opleiding, f.WaardeId, false)), f.DatumEind));
            break;
        default: break;
        }
    }
}

inline void gezinsgebeurtenissen(const ClsRelatieRecord& r, std::vector<Event>& events)
{
    // The relation forms differ mainly in the name of their opening event, so that name is the
    // parameter; date and place come from the same fields each time.
    const auto aanvang = [&](const QString& type) {
        events.push_back(event(1, type, r.DatumAanvangRelatie, r.PlaatsIdAanvangRelatie));
    };
    const auto ontbinding = [&] { events.push_back(event(1, u"DIV"_s, r.DatumOntbintenis, r.PlaatsIdOntbintenis)); };
    // Form 0 gives up to three events, in the order MARL, MARR, DIV. Forms 1 to 3 give an opening
    // and an ending, form 4 an opening only, and other forms nothing. The order of adding is the
    // order in the JSON.
    switch (r.Relatievorm()) {
    case 0:
        events.push_back(
            event(1, u"MARL"_s, r.DatumOndertrouwOfAangifteRegistratie, r.PlaatsIdOndertrouwOfAangifteRegistratie));
        aanvang(u"MARR"_s);
        ontbinding();
        break;
    case 1: aanvang(u"Registered partnership"_s); ontbinding(); break;
    case 2: aanvang(u"Live together"_s); ontbinding(); break;
    case 3: aanvang(u"Partners"_s); ontbinding(); break;
    case 4: aanvang(u"No partners"_s); break;
    default: break;
    }
}

inline PersoonKoppelingVector biologischeOuders(ClsDatabase& db, uint32_t persoonId)
{
    PersoonKoppelingVector ouders;
    // Only links of sort 0 count. A link of another sort, such as the 2 that the test gives an
    // adopted child, does not reach parent_ids.
    for (const ClsPersoonKoppeling& k : db.koppelingenVanPersoon(persoonId, NsKoppelingrollen::Ouder, false))
        if (k.Koppeling.Koppelingsoort == 0)
            ouders.push_back(k);
    return ouders;
}


// ---- Names

inline QString namenJson(const ClsMyHeritageMatchApiNamesRecord& n)
{
    QString uit;
    const std::pair<const char16_t*, const QString*> velden[] = {
        {u"first_name", &n.FirstName},         {u"last_name", &n.LastName},
        {u"married_last_name", &n.MarriedLastName}, {u"father_last_name", &n.FatherLastName},
        {u"husband_last_name", &n.HusbandLastName}, {u"nick_name", &n.NickName},
    };
    // The order of the array is the order in the text, and an empty name leaves its member out
    // altogether. Each member is written with the comma flag on, which works because is_alive
    // always follows.
    for (const auto& [sleutel, waarde] : velden)
        if (!waarde->isEmpty())
            uit += Nsjson::WriteString(QString::fromUtf16(sleutel), *waarde, true);
    return uit;
}

inline ClsMyHeritageMatchApiNamesRecord FillNames(ClsDatabase& db, const ClsPersoonRecord& persoon)
{
    // Names are read in full whatever mode the caller runs in. Whether a relative may appear at
    // all is decided earlier, in BuildRequest, and the guard puts the caller's mode back on
    // return.
    const ClsTijdelijkePrivacymodus volledig(PrivacyModusPerThread::GeenControle);
    ClsMyHeritageMatchApiNamesRecord namen;
    namen.LastName = achternaam(db, persoon);
    namen.FirstName = bijgesneden(db.geefTekst(Teksttabel::Voornaam, uint32_t(persoon.VoornaamId), false));
    namen.NickName = bijgesneden(db.geefTekst(Teksttabel::Voornaam, uint32_t(persoon.RoepnaamId), false));
    if (const uint32_t vaderId = db.vader(persoon.Id); vaderId != 0) {
        const ClsPersoonRecord vader = db.leesPersoon(vaderId);
        // The surnames are compared by id, not by text. A father with the same surname id adds
        // nothing, and neither does one without a surname.
        if (vader.Id != 0 && vader.AchternaamId != 0 && vader.AchternaamId != persoon.AchternaamId)
            namen.FatherLastName = achternaam(db, vader);
    }
    // Gender 0 is the one written as "F". For her the surnames of all partners are gathered with a
    // comma and no blank between them, so two partners give "Bakker,Smit"; partners without a
    // surname are passed over.
    if (persoon.Geslacht == 0) {
        for (const ClsPersoonKoppeling& k : db.koppelingenVanPersoon(persoon.Id, NsKoppelingrollen::Partner, false)) {
            const ClsPersoonRecord partner = db.leesPersoon(k.Koppeling.Persoon2Id);
            if (partner.Id == 0 || partner.AchternaamId == 0)
                continue;
            if (!namen.HusbandLastName.isEmpty())
                namen.HusbandLastName += u',';
            namen.HusbandLastName += achternaam(db, partner);
        }
    }
    // A first name ending in "van der" does not end in "van", so the first call leaves it alone
    // and the second one moves it.
    MovePrefix(namen, u"van"_s);
    MovePrefix(namen, u"van der"_s);
    return namen;
}

inline void MovePrefix(ClsMyHeritageMatchApiNamesRecord& namen, const QString& voorvoegsel)
{
    if (!namen.FirstName.endsWith(voorvoegsel, Qt::CaseInsensitive))
        return;
    // The prefix is taken from the first name itself and not from the parameter, so its own
    // capitals survive the move. This line must come before the next, which cuts the prefix off.
    // "Anna van der" with "Bakker" becomes "Anna" and "van der Bakker".
    namen.LastName = namen.FirstName.right(voorvoegsel.size()) + u' ' + namen.LastName;
    namen.FirstName = namen.FirstName.left(namen.FirstName.size() - voorvoegsel.size()).trimmed();
}

inline QString RemoveLineBreaks(QString tekst)
{
    tekst.remove(u'\r');
    tekst.remove(u'\n');
    return tekst;
}

// ---- Ids

inline QString StamboomGuid(ClsDatabase& db)
{
    // The bytes serve as the key of the cache, so another tree on the same thread is formatted
    // anew. Being thread_local, the cache needs no lock.
    const auto& b = db.stamboomrecord().stamboomId;
    // Every individual of every request carries it: formatted once per tree identity.
    static thread_local std::optional<std::pair<std::decay_t<decltype(b)>, QString>> laatste;
    if (laatste && laatste->first == b)
        return laatste->second;
    // The registry form: the first three groups little-endian, the rest in byte order.
    const auto hex = [&](std::initializer_list<int> posities) {
        QString uit;
        // A byte below 16 gives a single hex digit and is padded with a zero, or the groups would
        // lose their fixed width.
        for (const int i : posities)
            uit += QString::number(b[size_t(i)], 16).rightJustified(2, u'0');
        return uit;
    };
    // Bytes 01 to 08 at the start come out as "04030201-0605-0807", after which the bytes follow
    // in their stored order.
    const QString guid = (hex({3, 2, 1, 0}) + u'-' + hex({5, 4}) + u'-' + hex({7, 6}) + u'-' + hex({8, 9}) + u'-'
                          + hex({10, 11, 12, 13, 14, 15}))
                             .toUpper();
    laatste.emplace(b, guid);
    return guid;
}

inline QString IndividualId(ClsDatabase& db, uint32_t persoonId)
{
    // Both individual_id and parent_ids use this form, so a parent id in one object matches the
    // individual_id of that parent's own object.
    return StamboomGuid(db) + u'-' + QString::number(persoonId);
}

// ---- Dates and events

inline QString FormatDate(ClsDatum datum, ClsDatum)
{
    // A date without a year is not written, even if it has a day and a month.
    if (datum.waarde() == 0 || datum.jaar() == 0)
        return {};
    static constexpr const char16_t* Maanden[] = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                                   u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};
    QString tekst = QString::number(datum.jaar());
    const int maand = datum.maand();
    // The text grows from the year outward, and the day is looked at only when the month is valid.
    // Month 13 leaves just the year, and 30 February 1730 leaves "FEB 1730".
    if (maand >= 1 && maand <= 12) {
        tekst = QString::fromUtf16(Maanden[maand - 1]) + u' ' + tekst;
        const int dag = datum.dag();
        if (dag >= 1 && dag <= Nsdatum::DaysInMonth(maand, datum.jaar(), datum.voorChristus()))
            tekst = QString::number(dag) + u' ' + tekst;
    }
    // The qualification goes in front of the finished date and the era behind it, as in "BEF MAR
    // 44 BC".
    switch (int(datum.kwalificatie())) {
    case 1: tekst = u"BEF "_s + tekst; break;
    case 2: tekst = u"ABT "_s + tekst; break;
    case 3: tekst = u"AFT "_s + tekst; break;
    default: break;
    }
    if (datum.voorChristus())
        tekst += u" BC"_s;
    return tekst;
}

inline QString WriteEvents(ClsDatabase& db, std::vector<Event>& events, bool komma)
{
    // The caller's list is changed in place. An event with a type but no dates, place or header
    // says nothing and is removed; if none remain, not even an empty array is written.
    std::erase_if(events, [](const Event& e) {
        return e.Kind == -1 || (e.Date.waarde() == 0 && e.EndDate.waarde() == 0 && e.Place == 0 && e.Header.isEmpty());
    });
    if (events.empty())
        return {};
    QString uit;
    uit.reserve(qsizetype(events.size()) * 96 + 16);
    // The first event names the array for all of them, so one call must not mix the two kinds. The
    // comma in front means that the text before it must not end with one.
    uit += u',' + Nsjson::BeginArray(events.front().Kind == 0 ? u"events"_s : u"family_events"_s);
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        uit += u'{';
        uit += Nsjson::WriteString(u"event_type"_s, e.EventType, false);
        // The type is always written and has no comma after it; each optional member brings its
        // own in front, so any combination stays valid.
        if (e.Date.waarde() != 0 || e.EndDate.waarde() != 0)
            uit += u',' + Nsjson::WriteString(u"date"_s, FormatDate(e.Date, e.EndDate), false);
        if (e.Place != 0)
            uit += u',' + Nsjson::WriteString(u"place"_s, db.geefTekst(Teksttabel::Plaats, e.Place, false), false);
        if (!e.Header.isEmpty())
            uit += u',' + Nsjson::WriteString(u"header"_s, e.Header, false);
        uit += u'}';
        if (i + 1 < events.size())
            uit += u',';
    }
    // The closing comma is asked for only with the main person, after whose events the family may
    // follow.
    return uit + Nsjson::EndArray(komma);
}

// ---- Individuals and the document

inline QString WriteIndividual(ClsDatabase& db, const QString& relatie, const ClsPersoonRecord& persoon,
                                               const std::vector<ClsFeitRecord>* feiten,
                                               const ClsRelatieRecord* relatieRecord)
{
    const ClsMyHeritageMatchApiNamesRecord namen = FillNames(db, persoon);
    // A person without a name gives an empty text, which callers take as "leave this one out".
    if (!namen.HeeftNaam())
        return {};
    const bool proband = relatie == u"proband"_s;
    // Written member by member: room for a whole individual at once.
    QString t;
    t.reserve(proband ? 1024 : 512);
    t += u'{';
    if (proband) {
        t += Nsjson::WriteString(u"client_key"_s, NsOnlineInstellingen::PartnerKey(), true);
        static constexpr const char16_t* Soorten[] = {u"all", u"record_matches", u"smart_matches"};
        const int32_t type = Nsinstellingen::PreferencesOnlineServicesMyHeritage.Type;
        // A type outside 0 to 2 leaves the member out instead of reading past the array.
        if (type >= 0 && type <= 2)
            t += Nsjson::WriteString(u"match_type"_s, QString::fromUtf16(Soorten[type]), true);
    } else {
        t += Nsjson::WriteString(u"relationship_type"_s, relatie, true);
    }
    t += Nsjson::WriteString(u"individual_id"_s, IndividualId(db, persoon.Id), true);
    t += namenJson(namen);
    t += Nsjson::WriteString(u"is_alive"_s, persoon.vlag(ClsPersoonRecord::Overleden) ? u"false"_s : u"true"_s, true);
    // The comma flag is off here because everything that can follow is optional and brings its own
    // comma.
    t += Nsjson::WriteString(u"gender"_s, persoon.Geslacht == 1 ? u"M"_s : (persoon.Geslacht == 0 ? u"F"_s : u"U"_s),
                             false);
    const PersoonKoppelingVector ouders = biologischeOuders(db, persoon.Id);
    if (!ouders.empty()) {
        QStringList ids;
        for (const ClsPersoonKoppeling& k : ouders)
            ids.append(u'"' + IndividualId(db, k.Koppeling.Persoon2Id) + u'"');
        t += u","_s + Nsjson::BeginArray(u"parent_ids"_s) + ids.join(u", "_s) + u']';
    }
    if (proband) {
        ClsMateriaalHoofdvenster jpeg;
        const bool metJpeg = db.eersteJpegMateriaal(persoon.Id, jpeg);
        // The picture that goes into images is not counted again: with one JPEG and one other
        // picture the count is 1. The subtraction is done in a signed type, so that a result below
        // zero can be caught by the max that follows.
        const int64_t aantal = int64_t(db.aantalFotoMateriaal(persoon.Id)) - (metJpeg ? 1 : 0);
        if (!t.endsWith(u','))
            t += u',';
        t += Nsjson::WriteString(u"photos_count"_s, QString::number(std::max<int64_t>(aantal, 0)), false);
        if (metJpeg)
            t += u","_s + Nsjson::BeginArray(u"images"_s) + u'{'
                + Nsjson::WriteString(u"url"_s, u"data:image/jpg;base64,C4E29B"_s, true)
                + Nsjson::WriteNumber(u"width"_s, 96, true) + Nsjson::WriteNumber(u"height"_s, 128, false) + u"}]"_s;
    }
    std::vector<Event> events;
    persoonsgebeurtenissen(db, persoon, feiten, events);
    t += WriteEvents(db, events, proband);
    if (relatieRecord != nullptr) {
        // The list is used again for the relation. Without this the person's events would also end
        // up in family_events.
        events.clear();
        gezinsgebeurtenissen(*relatieRecord, events);
        t += WriteEvents(db, events, proband);
    }
    // The object is returned without its closing brace, because BuildRequest may still add
    // close_family to the main person.
    return t;
}

inline QString BuildRequest(ClsDatabase& db, const ClsPersoonRecord& proband)
{
    std::vector<ClsFeitRecord> feiten;
    {
        // The block ends the full mode right after the facts are read, so that writing the main
        // person runs in the caller's mode again.
        const ClsTijdelijkePrivacymodus volledig(PrivacyModusPerThread::GeenControle);
        feiten = db.feitenVanPersoon(proband.Id, 1, -1, true);
    }
    QString document = WriteIndividual(db, u"proband"_s, proband, &feiten, nullptr);
    // Without a usable main person there is no request, and the relatives are not even read.
    if (document.isEmpty())
        return {};
    QStringList verwanten;
    {
        // The relatives pass the check the proband passed; the guard restores the mode on
        // every way out.
        const ClsTijdelijkePrivacymodus modus(Nsinstellingen::PreferencesOnlineServices.PrivacyFilter
                                                  ? PrivacyModusPerThread::Controle
                                                  : PrivacyModusPerThread::GeenControle);
        const auto toegestaan = [&](const ClsPersoonKoppeling& k) {
            // The check gets its own copy, so the record that is written afterwards is the one
            // that was read.
            ClsPersoonRecord p = k.Persoon;
            return db.privacyToegestaan(p, false);
        };
        const auto voeg = [&](const QString& soort, const ClsPersoonRecord& p, const ClsRelatieRecord* r) {
            const QString tekst = WriteIndividual(db, soort, p, nullptr, r);
            // Each relative's object is closed here. Nameless ones are dropped before the join,
            // which would otherwise leave two commas in a row.
            if (!tekst.isEmpty())
                verwanten.append(tekst + u'}');
        };
        // The parents are kept in a variable because the search for siblings starts from the same
        // list.
        const PersoonKoppelingVector ouders = db.koppelingenVanPersoon(proband.Id, NsKoppelingrollen::Ouder, false);
        for (const ClsPersoonKoppeling& k : ouders)
            if (k.Koppeling.Koppelingsoort == 0 && toegestaan(k))
                voeg(k.Persoon.Geslacht == 1 ? u"father"_s : u"mother"_s, k.Persoon, nullptr);
        for (const ClsPersoonKoppeling& k : db.koppelingenVanPersoon(proband.Id, NsKoppelingrollen::Partner, false)) {
            if (!toegestaan(k))
                continue;
            const ClsRelatieRecord relatie = db.leesRelatie(k.Koppeling.RelatieId, true);
            // A relation of form 5 is passed as null, so the partner is listed without family
            // events.
            voeg(u"spouse"_s, k.Persoon, relatie.Relatievorm() == 5 ? nullptr : &relatie);
        }
        for (const ClsPersoonKoppeling& k : db.koppelingenVanPersoon(proband.Id, NsKoppelingrollen::Kind, false))
            if (k.Koppeling.Koppelingsoort == 0 && toegestaan(k))
                voeg(u"child"_s, k.Persoon, nullptr);
        for (const ClsPersoonKoppeling& k : db.kinderenVanPersonen(proband.Id, ouders, false))
            if (k.Persoon.Id != proband.Id && k.Koppeling.Koppelingsoort == 0 && toegestaan(k))
                voeg(u"sibling"_s, k.Persoon, nullptr);
    }
    if (!verwanten.isEmpty()) {
        if (!document.endsWith(u','))
            document += u',';
        document += Nsjson::BeginArray(u"close_family"_s) + verwanten.join(u',') + u"]}"_s;
    } else if (document.endsWith(u',')) {
        // No family follows, so the comma left after the events is overwritten by the closing
        // brace: "]," becomes "]}".
        document.back() = u'}';
    } else {
        document += u'}';
    }
    // This runs over the finished text, so no raw line break is left, whichever fragment brought
    // it in.
    return RemoveLineBreaks(document);
}


} // namespace Referentieverzoek
