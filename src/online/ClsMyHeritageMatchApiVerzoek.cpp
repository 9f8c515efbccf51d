// The match request of a person with the close family, the messages to the online search
// service and the match request's address.

#include "online/ClsMyHeritageMatchApi.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "dates/Nsdatum.h"
#include "online/NsOnlineInstellingen.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "store/ClsBestandMetTekstrecords.h"
#include "util/Materiaalpaden.h"
#include "online/ClsJsonBuffer.h"

#include <QUrl>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Event = ClsMyHeritageMatchApiEventRecord;

// Blanks and control characters off both ends.
QString bijgesneden(const QString& tekst)
{
    // Both scans stop where they meet, so a text of blanks alone leaves begin equal to einde and
    // gives an empty text. For " Jan" followed by a tab, begin stops at 1 and einde at 4, and
    // mid(1, 3) gives "Jan".
    qsizetype begin = 0;
    qsizetype einde = tekst.size();
    while (begin < einde && tekst[begin].unicode() <= u' ')
        ++begin;
    while (einde > begin && tekst[einde - 1].unicode() <= u' ')
        --einde;
    return tekst.mid(begin, einde - begin);
}

// The texts the requests of a thread read, each read once while no text table changes: a
// family shares its surnames and places, and the requests of one tree run through families.
// Any text added, deleted or loaded in any table (a new tree included) empties it.
class Tekstcache {
public:
    // Each thread has its own cache, so the lookups need no lock. The reference stays with its
    // thread: a holder must not pass it to another one.
    static Tekstcache& VanThread(ClsDatabase& db)
    {
        thread_local Tekstcache cache;
        const uint64_t stand = ClsBestandMetTekstrecords::tekstwijzigingen();
        // Text ids mean something within one database alone, so another database empties the cache
        // just as a changed text does. The test is made here and not in Tekst: texts already read
        // stay as they are until the next call of VanThread.
        if (cache.m_db != &db || cache.m_stand != stand) {
            cache.wis();
            cache.m_db = &db;
            cache.m_stand = stand;
        }
        return cache;
    }

    QString Tekst(Teksttabel tabel, uint32_t id)
    {
        if (id == 0)
            return {};
        // Table and id share one key, so equal ids of two tables do not meet. With table value 0
        // and id 5 the key is (1 << 32) | 5 = 4294967301. A key is never 0, which leaves 0 free to
        // mark an empty slot.
        const uint64_t sleutel = (uint64_t(tabel) + 1) << 32 | id;
        // The cache is emptied at 3072 of its 4096 slots. That keeps the runs of filled slots
        // short and guarantees a free slot, without which the search below would not end for a new
        // key.
        if (m_aantal >= Plaatsen * 3 / 4)
            wis();
        // The multiplication spreads neighbouring ids, and its top 12 bits give a start slot from
        // 0 to 4095. A slot taken by another key sends the search to the next one, with 4095
        // followed by 0. Single slots are never freed, so the first empty slot proves that the key
        // is absent.
        for (size_t i = (sleutel * 0x9E3779B97F4A7C15u) >> (64 - Bits);; i = (i + 1) % Plaatsen) {
            if (m_sleutels[i] == sleutel)
                return m_teksten[i];
            if (m_sleutels[i] == 0) {
                m_sleutels[i] = sleutel;
                m_teksten[i] = m_db->geefTekst(tabel, id, false);
                ++m_aantal;
                return m_teksten[i];
            }
        }
    }
    ClsDatabase& Db() { return *m_db; }

private:
    static constexpr int Bits = 12;
    static constexpr size_t Plaatsen = size_t(1) << Bits;

    Tekstcache() : m_sleutels(Plaatsen, 0), m_teksten(Plaatsen) {}
    void wis()
    {
        // An empty cache spares the pass over all slots, which matters because VanThread calls
        // this after each change of any text.
        if (m_aantal == 0)
            return;
        for (size_t i = 0; i < Plaatsen; ++i)
            if (m_sleutels[i] != 0) {
                m_sleutels[i] = 0;
                m_teksten[i] = QString();
            }
        m_aantal = 0;
    }

    // Not owned. Tekst reads through it, so it must be set by VanThread before the first lookup.
    ClsDatabase* m_db = nullptr;
    uint64_t m_stand = 0;
    std::vector<uint64_t> m_sleutels;
    std::vector<QString> m_teksten;
    size_t m_aantal = 0;
};

QString achternaam(Tekstcache& teksten, const ClsPersoonRecord& p)
{
    const QString voorvoegsel = teksten.Tekst(Teksttabel::Tussenvoegsel, uint32_t(p.TussenvoegselId));
    const QString naam = teksten.Tekst(Teksttabel::Achternaam, uint32_t(p.AchternaamId));
    return voorvoegsel.isEmpty() ? naam : voorvoegsel + u' ' + naam;
}

QString publicatietekst(const QString& tekst)
{
    // Folder placeholders are left empty: local folders do not leave the machine.
    return ExpandMaterialPath(tekst, Nsinstellingen::PreferencesReportText.PublishSecretText ? 1 : 0, true,
                              MateriaalMappen{});
}

// Place is a row id of the place table, turned into text when the event is written, while kop is
// finished text. A date or place of 0 stands for "not known".
Event event(int32_t soort, QStringView type, ClsDatum datum, uint32_t plaats, const QString& kop = {},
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

void persoonsgebeurtenissen(Tekstcache& teksten, const ClsPersoonRecord& p, const std::vector<ClsFeitRecord>* feiten,
                            std::vector<Event>& events)
{
    // The four fixed events are added even when they hold nothing; WriteEvents drops the empty
    // ones. Their order here is the order in the document.
    events.push_back(event(0, u"BIRT", p.DatumGeboorte, uint32_t(p.PlaatsIdGeboorte)));
    events.push_back(event(0, u"BAPT", p.DatumDoop, uint32_t(p.PlaatsIdDoop)));
    events.push_back(event(0, u"DEAT", p.d_datumOverlijden, uint32_t(p.PlaatsIdOverlijden)));
    static constexpr const char16_t* Lijkbezorging[] = {u"CREM", u"BURI", u"Science", u"Missing", u"Unknown", u"RESO"};
    // The stored number is the index into the table: 1 gives BURI and 5 gives RESO. From 6 on the
    // type falls back to DEAT, so a second DEAT event can follow the one above if it has a date or
    // a place.
    const QStringView vorm = p.Lijkbezorgingvorm < std::size(Lijkbezorging) ? QStringView(Lijkbezorging[p.Lijkbezorgingvorm])
                                                                            : QStringView(u"DEAT");
    events.push_back(event(0, vorm, p.DatumLijkbezorging, uint32_t(p.PlaatsIdLijkbezorging)));
    if (feiten == nullptr)
        return;
    for (const ClsFeitRecord& f : *feiten) {
        switch (f.Soort) {
        case 0: {
            QStringList delen;
            for (const QString& deel :
                 {publicatietekst(teksten.Tekst(Teksttabel::Straat, f.WaardeId)), f.postcodeTekst(),
                  publicatietekst(teksten.Tekst(Teksttabel::Plaats, f.PlaatsId)),
                  publicatietekst(teksten.Tekst(Teksttabel::Land, f.LandId))})
                if (!deel.isEmpty())
                    delen.append(deel);
            // The whole address travels in the header, so the place id stays 0 and the place is
            // not written twice. Empty parts were left out before the join: a street "Dorpsstraat
            // 1" without postal code in "Delft" gives "Dorpsstraat 1, Delft".
            events.push_back(event(0, u"RESI", f.DatumBegin, 0, delen.join(u", "_s), f.DatumEind));
            break;
        }
        case 1:
            events.push_back(event(0, u"OCCU", f.DatumBegin, f.PlaatsId,
                                   publicatietekst(teksten.Tekst(Teksttabel::Beroep, f.BeroepId)), f.DatumEind));
            break;
        case 2:
            events.push_back(event(0, u"RELI", f.DatumBegin, f.PlaatsId,
                                   publicatietekst(teksten.Tekst(Teksttabel::Religie, f.ReligieId)), f.DatumEind));
            break;
        case 5:
            events.push_back(event(0, u"PROP", f.DatumBegin, f.PlaatsId,
                                   publicatietekst(teksten.Tekst(Teksttabel::Heerlijkheid, f.WaardeId)),
                                   f.DatumEind));
            break;
        case 7:
            events.push_back(event(0, u"EDUC", f.DatumBegin, f.PlaatsId,
                                   publicatietekst(teksten.Tekst(Teksttabel::Opleiding, f.WaardeId)), f.DatumEind));
            break;
        default: break;
        }
    }
}

void gezinsgebeurtenissen(const ClsRelatieRecord& r, std::vector<Event>& events)
{
    // Kind 1 marks a family event. WriteEvents names the array after the first event, so these
    // must not share a list with the kind 0 events of a person.
    const auto aanvang = [&](QStringView type) {
        events.push_back(event(1, type, r.DatumAanvangRelatie, r.PlaatsIdAanvangRelatie));
    };
    const auto ontbinding = [&] { events.push_back(event(1, u"DIV", r.DatumOntbintenis, r.PlaatsIdOntbintenis)); };
    // Form 0 alone has a MARL event before its start, and form 4 gets no DIV event. Any other form
    // adds nothing, and the list then stays as it was.
    switch (r.Relatievorm()) {
    case 0:
        events.push_back(
            event(1, u"MARL", r.DatumOndertrouwOfAangifteRegistratie, r.PlaatsIdOndertrouwOfAangifteRegistratie));
        aanvang(u"MARR");
        ontbinding();
        break;
    case 1: aanvang(u"Registered partnership"); ontbinding(); break;
    case 2: aanvang(u"Live together"); ontbinding(); break;
    case 3: aanvang(u"Partners"); ontbinding(); break;
    case 4: aanvang(u"No partners"); break;
    default: break;
    }
}

} // namespace

// ---- Names

namespace {

// FillNames over the person's links and parents already read, without the privacy check
// (the caller's guard sets it): the father is the first biological father in the order of
// the links, as ClsDatabase::vader finds him.
ClsMyHeritageMatchApiNamesRecord namenVan(Tekstcache& teksten, const ClsPersoonRecord& persoon,
                                          std::span<const ClsKoppelingRecord> blok, const PersoonKoppelingVector& ouders)
{
    ClsDatabase& db = teksten.Db();
    ClsMyHeritageMatchApiNamesRecord namen;
    namen.LastName = achternaam(teksten, persoon);
    namen.FirstName = bijgesneden(teksten.Tekst(Teksttabel::Voornaam, uint32_t(persoon.VoornaamId)));
    namen.NickName = bijgesneden(teksten.Tekst(Teksttabel::Voornaam, uint32_t(persoon.RoepnaamId)));
    const ClsPersoonRecord* vader = nullptr;
    for (const ClsKoppelingRecord& k : blok) {
        if (k.KoppelingRol != NsKoppelingrollen::Ouder || k.Koppelingsoort != 0)
            continue;
        // The links of blok give the order and ouders gives the person records, so each link is
        // matched by the id of the parent. A link without a matching male parent is passed over
        // and the search goes on with the next one.
        const auto ouder = std::find_if(ouders.begin(), ouders.end(), [&](const ClsPersoonKoppeling& o) {
            return o.Koppeling.Persoon2Id == k.Persoon2Id && o.Koppeling.Koppelingsoort == 0;
        });
        if (ouder != ouders.end() && ouder->Persoon.Geslacht == ClsPersoonRecord::Man) {
            vader = &ouder->Persoon;
            break;
        }
    }
    // The ids are compared, not the texts: a father with the same surname row leaves the field
    // empty, even when his prefix differs.
    if (vader != nullptr && vader->AchternaamId != 0 && vader->AchternaamId != persoon.AchternaamId)
        namen.FatherLastName = achternaam(teksten, *vader);
    if (persoon.Geslacht == 0) {
        for (const ClsPersoonKoppeling& k : db.koppelingenUitBlok(blok, NsKoppelingrollen::Partner, false)) {
            // The row may carry the person at the other side of the link. The partner is the one
            // whose id is Persoon2Id, so in that case the record is read separately.
            const ClsPersoonRecord partner =
                k.Persoon.Id == k.Koppeling.Persoon2Id ? k.Persoon : db.leesPersoon(k.Koppeling.Persoon2Id);
            if (partner.Id == 0 || partner.AchternaamId == 0)
                continue;
            // Several partners are joined with a comma and no blank, in the order of the links:
            // "Jansen,de Vries". Partners without a surname were skipped before this point, so
            // they leave no empty place between commas.
            if (!namen.HusbandLastName.isEmpty())
                namen.HusbandLastName += u',';
            namen.HusbandLastName += achternaam(teksten, partner);
        }
    }
    ClsMyHeritageMatchApi::MovePrefix(namen, u"van"_s);
    ClsMyHeritageMatchApi::MovePrefix(namen, u"van der"_s);
    return namen;
}

// ---- Writing into one buffer

// Members are written from whole pieces: the key with its quotation marks and separator
// ("\"key\" : " or, for a text, "\"key\" : \""), then the value.
void tekstlid(ClsJsonBuffer& uit, std::string_view sleutel, QStringView waarde, bool komma)
{
    // The key brings the opening quotation mark of the value and the last line brings the closing
    // one. A key passed without that mark would give a broken document.
    uit.Ascii(sleutel);
    uit.Escaped(waarde);
    uit.Ascii(komma ? std::string_view("\",") : std::string_view("\""));
}

// The program's own constants need no escape.
void asciilid(ClsJsonBuffer& uit, std::string_view sleutel, std::string_view waarde, bool komma)
{
    // The value goes out as it stands, so texts from the database or the settings belong in
    // tekstlid, which escapes them.
    uit.Ascii(sleutel);
    uit.Ascii(waarde);
    uit.Ascii(komma ? std::string_view("\",") : std::string_view("\""));
}

void individualId(ClsJsonBuffer& uit, const QString& guid, uint32_t persoonId)
{
    uit.Tekst(guid);
    uit.Teken(u'-');
    uit.Getal(persoonId);
}

void namenJson(ClsJsonBuffer& uit, const ClsMyHeritageMatchApiNamesRecord& n)
{
    const std::pair<std::string_view, const QString*> velden[] = {
        {"\"first_name\" : \"", &n.FirstName},
        {"\"last_name\" : \"", &n.LastName},
        {"\"married_last_name\" : \"", &n.MarriedLastName},
        {"\"father_last_name\" : \"", &n.FatherLastName},
        {"\"husband_last_name\" : \"", &n.HusbandLastName},
        {"\"nick_name\" : \"", &n.NickName},
    };
    // Each name ends with a comma, also the last one. That holds because WriteIndividual writes
    // "is_alive" directly after the names, whichever of them are empty.
    for (const auto& [naam, waarde] : velden)
        if (!waarde->isEmpty())
            tekstlid(uit, naam, *waarde, true);
}

void schrijfDatum(ClsJsonBuffer& uit, ClsDatum datum)
{
    // A date without a year is written as nothing at all, without its qualifier. Callers that set
    // quotation marks around it then have an empty text.
    if (datum.waarde() == 0 || datum.jaar() == 0)
        return;
    switch (int(datum.kwalificatie())) {
    case 1: uit.Ascii("BEF "); break;
    case 2: uit.Ascii("ABT "); break;
    case 3: uit.Ascii("AFT "); break;
    default: break;
    }
    static constexpr std::string_view Maanden[] = {"JAN ", "FEB ", "MAR ", "APR ", "MAY ", "JUN ",
                                                   "JUL ", "AUG ", "SEP ", "OCT ", "NOV ", "DEC "};
    const int maand = datum.maand();
    if (maand >= 1 && maand <= 12) {
        // A day is written if it exists in that month and year, and not without a valid month.
        // Qualifier 2 with day 31, month 2 and year 1850 gives "ABT FEB 1850"; day 5 with month 0
        // gives just the year.
        const int dag = datum.dag();
        if (dag >= 1 && dag <= Nsdatum::DaysInMonth(maand, datum.jaar(), datum.voorChristus())) {
            uit.Getal(dag);
            uit.Teken(u' ');
        }
        uit.Ascii(Maanden[maand - 1]);
    }
    uit.Getal(datum.jaar());
    if (datum.voorChristus())
        uit.Ascii(" BC");
}

// The events that carry anything, as "events" or "family_events" by the kind of the first.
void WriteEvents(ClsJsonBuffer& uit, Tekstcache& teksten, std::vector<Event>& events, bool komma)
{
    // This changes the list of the caller. It must come before the test for an empty list and the
    // choice by the first event, since both look at what is left.
    std::erase_if(events, [](const Event& e) {
        return e.Kind == -1 || (e.Date.waarde() == 0 && e.EndDate.waarde() == 0 && e.Place == 0 && e.Header.isEmpty());
    });
    if (events.empty())
        return;
    // The array opens with a comma because a member always precedes it. With komma set, a comma
    // follows as well; this is done for the proband, whose call has no relation record, so no
    // second array with its own leading comma comes after it.
    uit.Ascii(events.front().Kind == 0 ? std::string_view(",\"events\" : [") : std::string_view(",\"family_events\" : ["));
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        tekstlid(uit, "{\"event_type\" : \"", e.EventType, false);
        if (e.Date.waarde() != 0 || e.EndDate.waarde() != 0) {
            // Dates need no escape.
            uit.Ascii(",\"date\" : \"");
            schrijfDatum(uit, e.Date);
            uit.Teken(u'"');
        }
        if (e.Place != 0)
            tekstlid(uit, ",\"place\" : \"", teksten.Tekst(Teksttabel::Plaats, e.Place), false);
        if (!e.Header.isEmpty())
            tekstlid(uit, ",\"header\" : \"", e.Header, false);
        uit.Teken(u'}');
        if (i + 1 < events.size())
            uit.Teken(u',');
    }
    uit.Teken(u']');
    if (komma)
        uit.Teken(u',');
}

// The state that one request passes from individual to individual: a single output buffer and one
// event list whose memory is used again. It refers to the text cache of the thread, so it must be
// used on the thread that made it.
struct Verzoek {
    ClsJsonBuffer uit;
    Tekstcache& teksten;
    QString guid;
    std::vector<Event> events;
    int32_t modus = PrivacyModusPerThread::Controle;   // the thread's privacy mode while writing
};

// One individual without its closing brace; nothing for a person without any name. The
// person's links may come read already.
bool WriteIndividual(Verzoek& v, std::string_view relatie, const ClsPersoonRecord& persoon,
                     const std::vector<ClsFeitRecord>* feiten, const ClsRelatieRecord* relatieRecord,
                     const std::vector<ClsKoppelingRecord>* gelezen = nullptr,
                     PersoonKoppelingVector* oudersUit = nullptr)
{
    // The proband's call hands over links read before and takes the parents back through
    // oudersUit, which saves BuildRequest a second reading. For relatives the links are read here.
    ClsDatabase& db = v.teksten.Db();
    ClsJsonBuffer& uit = v.uit;
    std::vector<ClsKoppelingRecord> eigen;
    if (gelezen == nullptr)
        eigen = db.koppelingenVan(persoon.Id);
    const std::vector<ClsKoppelingRecord>& blok = gelezen != nullptr ? *gelezen : eigen;
    const bool zonderControle = v.modus == PrivacyModusPerThread::GeenControle;
    // The parents and the names are read without the privacy check.
    PersoonKoppelingVector ouders;
    ClsMyHeritageMatchApiNamesRecord namen;
    {
        // The guard lives as long as this block. After it the mode of the caller is back, and the
        // parents are read again under that mode before their ids are written. Without that second
        // reading, ids of parents found without the check would go into the document.
        std::optional<ClsTijdelijkePrivacymodus> volledig;
        if (!zonderControle)
            volledig.emplace(PrivacyModusPerThread::GeenControle);
        ouders = db.koppelingenUitBlok(blok, NsKoppelingrollen::Ouder, false);
        namen = namenVan(v.teksten, persoon, blok, ouders);
    }
    // This test comes before the first character is written, so a result of false means that the
    // buffer is unchanged.
    if (!namen.HeeftNaam())
        return false;
    const bool proband = relatie == "proband";
    uit.Teken(u'{');
    if (proband) {
        tekstlid(uit, "\"client_key\" : \"", NsOnlineInstellingen::PartnerKey(), true);
        static constexpr std::string_view Soorten[] = {"all", "record_matches", "smart_matches"};
        // The setting is the index into the three names above. A value outside 0 to 2 leaves
        // "match_type" out of the request.
        const int32_t type = Nsinstellingen::PreferencesOnlineServicesMyHeritage.Type;
        if (type >= 0 && type <= 2)
            asciilid(uit, "\"match_type\" : \"", Soorten[type], true);
    } else {
        asciilid(uit, "\"relationship_type\" : \"", relatie, true);
    }
    uit.Ascii("\"individual_id\" : \"");
    individualId(uit, v.guid, persoon.Id);
    uit.Ascii("\",");
    namenJson(uit, namen);
    asciilid(uit, "\"is_alive\" : \"", persoon.vlag(ClsPersoonRecord::Overleden) ? "false" : "true", true);
    asciilid(uit, "\"gender\" : \"", persoon.Geslacht == 1 ? "M" : (persoon.Geslacht == 0 ? "F" : "U"), false);
    // The parent ids as the caller's privacy mode gives the parents.
    if (!zonderControle)
        ouders = db.koppelingenUitBlok(blok, NsKoppelingrollen::Ouder, false);
    // The array is opened by the first biological parent, so without one there is no "parent_ids"
    // at all. With the parents 3 and 4 the ids end in "-3" and "-4", separated by a comma.
    bool eerste = true;
    for (const ClsPersoonKoppeling& k : ouders) {
        if (k.Koppeling.Koppelingsoort != 0)
            continue;
        if (eerste) {
            uit.Ascii(",\"parent_ids\" : [\"");
        } else {
            uit.Ascii(", \"");
        }
        eerste = false;
        individualId(uit, v.guid, k.Koppeling.Persoon2Id);
        uit.Teken(u'"');
    }
    if (!eerste)
        uit.Teken(u']');
    if (proband) {
        ClsMateriaalHoofdvenster jpeg;
        // Without any picture there is no JPEG either.
        const uint32_t fotos = db.aantalFotoMateriaal(persoon.Id);
        const bool metJpeg = fotos > 0 && db.eersteJpegMateriaal(persoon.Id, jpeg);
        // The picture announced under "images" is not counted again: 3 photos with a JPEG among
        // them give a count of 2, and 3 photos without one give 3.
        const int64_t aantal = int64_t(fotos) - (metJpeg ? 1 : 0);
        uit.Ascii(",\"photos_count\" : \"");
        uit.Getal(std::max<int64_t>(aantal, 0));
        uit.Teken(u'"');
        if (metJpeg)
            uit.Ascii(R"(,"images" : [{"url" : "data:image/jpg;base64,C4E29B","width" : 96,"height" : 128}])");
    }
    if (oudersUit != nullptr)
        *oudersUit = std::move(ouders);
    // The list still holds the events of the individual before, so it is emptied before each use.
    v.events.clear();
    persoonsgebeurtenissen(v.teksten, persoon, feiten, v.events);
    WriteEvents(uit, v.teksten, v.events, proband);
    if (relatieRecord != nullptr) {
        v.events.clear();
        gezinsgebeurtenissen(*relatieRecord, v.events);
        WriteEvents(uit, v.teksten, v.events, proband);
    }
    return true;
}

} // namespace

ClsMyHeritageMatchApiNamesRecord ClsMyHeritageMatchApi::FillNames(ClsDatabase& db, const ClsPersoonRecord& persoon)
{
    Tekstcache& teksten = Tekstcache::VanThread(db);
    const std::vector<ClsKoppelingRecord> blok = db.koppelingenVan(persoon.Id);
    // namenVan does no privacy handling of its own. The guard must therefore stand before the
    // call, as its arguments and its partner links are read in this mode; it restores the old mode
    // on return.
    const ClsTijdelijkePrivacymodus volledig(PrivacyModusPerThread::GeenControle);
    return namenVan(teksten, persoon, blok, db.koppelingenUitBlok(blok, NsKoppelingrollen::Ouder, false));
}

ClsOnlinediensten::Namenblok ClsMyHeritageMatchApi::AlsNamenblok(const ClsMyHeritageMatchApiNamesRecord& n)
{
    // The values are matched by position, so the order here must follow the members of Namenblok.
    // It differs from the order in namenJson.
    return {n.FirstName, n.NickName, n.LastName, n.MarriedLastName, n.FatherLastName, n.HusbandLastName};
}

// Moves a prefix that was entered at the end of the first names to the front of the surname, in
// the spelling in which it was entered. With "van der", the names "Jan van der" and "Berg" become
// "Jan" and "van der Berg". The test ignores case, and names without that ending stay unchanged.
void ClsMyHeritageMatchApi::MovePrefix(ClsMyHeritageMatchApiNamesRecord& namen, const QString& voorvoegsel)
{
    if (!namen.FirstName.endsWith(voorvoegsel, Qt::CaseInsensitive))
        return;
    namen.LastName = namen.FirstName.right(voorvoegsel.size()) + u' ' + namen.LastName;
    namen.FirstName = namen.FirstName.left(namen.FirstName.size() - voorvoegsel.size()).trimmed();
}

// ---- Ids

QString ClsMyHeritageMatchApi::StamboomGuid(ClsDatabase& db)
{
    const auto& b = db.stamboomrecord().stamboomId;
    // Every individual of every request carries it: formatted once per tree identity.
    thread_local std::optional<std::pair<std::decay_t<decltype(b)>, QString>> laatste;
    // The identity itself is compared, so a switch to another tree is noticed at the next call.
    // Each thread keeps its own last text and needs no lock.
    if (laatste && laatste->first == b)
        return laatste->second;
    // The registry form: the first three groups little-endian, the rest in byte order.
    const auto hex = [&](std::initializer_list<int> posities) {
        // Each byte gives exactly two digits, so 5 becomes "05". Without the padding the groups
        // would vary in length.
        QString uit;
        for (const int i : posities)
            uit += QString::number(b[size_t(i)], 16).rightJustified(2, u'0');
        return uit;
    };
    // The bytes 78 56 34 12 at the start of the identity give "12345678" as the first group. The
    // groups have 8, 4, 4, 4 and 12 digits, in capitals.
    const QString guid = (hex({3, 2, 1, 0}) + u'-' + hex({5, 4}) + u'-' + hex({7, 6}) + u'-' + hex({8, 9}) + u'-'
                          + hex({10, 11, 12, 13, 14, 15}))
                             .toUpper();
    laatste.emplace(b, guid);
    return guid;
}

QString ClsMyHeritageMatchApi::IndividualId(ClsDatabase& db, uint32_t persoonId)
{
    // The same form as individualId writes into the buffer. The two must stay equal, or an id made
    // here would not match the one in a request.
    return StamboomGuid(db) + u'-' + QString::number(persoonId);
}

// ---- Dates

QString ClsMyHeritageMatchApi::FormatDate(ClsDatum datum, ClsDatum)
{
    // The text comes from the same routine as the dates in a request, so both look alike. A date
    // of 0 gives an empty text.
    ClsJsonBuffer uit(32);
    schrijfDatum(uit, datum);
    return uit.Neem();
}

// ---- The document

QString ClsMyHeritageMatchApi::BuildRequest(ClsDatabase& db, const ClsPersoonRecord& proband)
{
    // The guards below set a mode only where it differs from the thread's: each costs two
    // passes through the process-wide thread roles.
    const int32_t modusProband = PrivacyModusPerThread::HuidigeModus();
    std::vector<ClsFeitRecord> feiten;
    {
        // The facts of the proband are read without the privacy check. The guard ends with this
        // block, so the links below are read in the mode of the caller again.
        std::optional<ClsTijdelijkePrivacymodus> volledig;
        if (modusProband != PrivacyModusPerThread::GeenControle)
            volledig.emplace(PrivacyModusPerThread::GeenControle);
        feiten = db.feitenVanPersoon(proband.Id, 1, -1, true);
    }
    // Written into one buffer with room for a proband with a family of some ten relatives.
    Verzoek v{ClsJsonBuffer(4096), Tekstcache::VanThread(db), StamboomGuid(db), {}, modusProband};
    v.events.reserve(16);
    const std::vector<ClsKoppelingRecord> blok = db.koppelingenVan(proband.Id);
    PersoonKoppelingVector oudersProband;
    // A proband without any name has no request: the result is an empty text and no relatives are
    // read.
    if (!WriteIndividual(v, "proband", proband, &feiten, nullptr, &blok, &oudersProband))
        return {};
    ClsJsonBuffer& uit = v.uit;
    bool metFamilie = false;
    {
        // The relatives pass the check the proband passed; the guard restores the mode on
        // every way out.
        const int32_t modusFamilie = Nsinstellingen::PreferencesOnlineServices.PrivacyFilter
            ? PrivacyModusPerThread::Controle
            : PrivacyModusPerThread::GeenControle;
        std::optional<ClsTijdelijkePrivacymodus> modus;
        if (modusFamilie != modusProband)
            modus.emplace(modusFamilie);
        // This must equal the mode the thread now has. WriteIndividual decides by it whether to
        // set a guard and whether to read the parents again, so a stale value would give the wrong
        // set of parent ids.
        v.modus = modusFamilie;
        const auto toegestaan = [&](const ClsPersoonKoppeling& k) {
            // The check passes everyone while the privacy filter is off: no copy to check.
            if (!Nsinstellingen::PreferencesPrivacy.Active)
                return true;
            ClsPersoonRecord p = k.Persoon;
            return db.privacyToegestaan(p, false);
        };
        const auto voeg = [&](std::string_view soort, const ClsPersoonRecord& p, const ClsRelatieRecord* r) {
            // The position is taken before the comma or the opening of the array. When a relative
            // has no name, everything from here on is cut off again, and metFamilie stays false if
            // no one was written yet. The next relative then opens the array as if it were the
            // first.
            const qsizetype begin = uit.Grootte();
            if (!metFamilie) {
                // The proband may already end in a comma, left there by its events; without events
                // there is none. A second comma would break the document.
                if (!uit.EindigtOp(u','))
                    uit.Teken(u',');
                uit.Ascii("\"close_family\" : ");
                uit.Teken(u'[');
            } else {
                uit.Teken(u',');
            }
            if (WriteIndividual(v, soort, p, nullptr, r)) {
                uit.Teken(u'}');
                metFamilie = true;
            } else {
                uit.KortIn(begin);
            }
        };
        // The proband's parents as read for the parent ids when the modes agree.
        const bool zelfdeModus = modusFamilie == modusProband;
        // With different modes the parents must be read again, because the list of the proband was
        // made under the other mode. After the move oudersProband is not to be used.
        const PersoonKoppelingVector ouders =
            zelfdeModus ? std::move(oudersProband) : db.koppelingenUitBlok(blok, NsKoppelingrollen::Ouder, false);
        for (const ClsPersoonKoppeling& k : ouders)
            if (k.Koppeling.Koppelingsoort == 0 && toegestaan(k))
                voeg(k.Persoon.Geslacht == 1 ? "father" : "mother", k.Persoon, nullptr);
        // A woman's names have read her partner links and may have put their kinds right:
        // read again then. The relations come with the rows, read once.
        std::vector<ClsKoppelingRecord> opnieuw;
        if (proband.Geslacht == 0)
            opnieuw = db.koppelingenVan(proband.Id);
        std::vector<ClsRelatieRecord> relaties;
        // The spans do not own their links, so opnieuw and blok must outlive this call. The
        // relations arrive in a list of their own and are matched to the partners by RelatieId
        // below.
        const PersoonKoppelingVector partners = db.koppelingenUitBlok(
            proband.Geslacht == 0 ? std::span<const ClsKoppelingRecord>(opnieuw) : std::span<const ClsKoppelingRecord>(blok),
            NsKoppelingrollen::Partner, false, &relaties);
        for (const ClsPersoonKoppeling& k : partners) {
            if (!toegestaan(k))
                continue;
            const auto relatie = std::find_if(relaties.begin(), relaties.end(), [&](const ClsRelatieRecord& r) {
                return r.RelatieId == k.Koppeling.RelatieId;
            });
            // A relation that did not come with the rows is read separately. The local copy lives
            // until voeg returns, which is long enough for the pointer passed to it.
            const ClsRelatieRecord gelezen = relatie != relaties.end() ? *relatie : db.leesRelatie(k.Koppeling.RelatieId, true);
            // For form 5 no relation is passed, so the partner is listed as spouse without
            // "family_events".
            voeg("spouse", k.Persoon, gelezen.Relatievorm() == 5 ? nullptr : &gelezen);
        }
        for (const ClsPersoonKoppeling& k : db.koppelingenUitBlok(blok, NsKoppelingrollen::Kind, false))
            if (k.Koppeling.Koppelingsoort == 0 && toegestaan(k))
                voeg("child", k.Persoon, nullptr);
        // The proband is a child of the same parents and must be left out here. The whole parent
        // list is passed, also the parents not written above, while the link of each child must be
        // of kind 0.
        for (const ClsPersoonKoppeling& k : db.kinderenVanPersonen(proband.Id, ouders, false))
            if (k.Persoon.Id != proband.Id && k.Koppeling.Koppelingsoort == 0 && toegestaan(k))
                voeg("sibling", k.Persoon, nullptr);
    }
    // With relatives, the array and the proband are closed together. Without them a comma left by
    // the events is replaced: a document ending in "]," then ends in "]}". If there is no such
    // comma, the brace is simply added.
    if (metFamilie)
        uit.Ascii("]}");
    else if (uit.EindigtOp(u','))
        uit.ZetLaatste(u'}');
    else
        uit.Teken(u'}');
    // Every text of the document went through the escape, so it holds no line break.
    return uit.Neem();
}

// ---- Messages and address

QString ClsMyHeritageMatchApi::WriteSettingsXml()
{
    const auto& s = Nsinstellingen::PreferencesOnlineServicesMyHeritage;
    // Only numbers and fixed words go between the tags, so nothing here needs an XML escape.
    QString uit = u"<VeltaSettings><Offline>"_s + (s.MyHeritageOffline ? u"true"_s : u"false"_s) + u"</Offline><Error>"_s
        + QString::number(s.MyHeritageError) + u"</Error><MinimalMatchConfidence>"_s
        + QString::number(s.MinimalConfidence) + u"</MinimalMatchConfidence>"_s;
    static constexpr const char16_t* Soorten[] = {u"all", u"record_matches", u"smart_matches"};
    // As in the request, a type outside 0 to 2 leaves the element out.
    if (s.Type >= 0 && s.Type <= 2)
        uit += u"<MatchType>"_s + QString::fromUtf16(Soorten[s.Type]) + u"</MatchType>"_s;
    return uit + u"</VeltaSettings>"_s;
}

QByteArray ClsMyHeritageMatchApi::Bericht(ClsDatabase& db, int32_t type, int32_t referentie, const QByteArray& json)
{
    // The tree identity consists of hexadecimal digits and hyphens, so the conversion to Latin-1
    // loses nothing.
    QByteArray uit = "<?xml version=\"1.0\" encoding=\"utf-8\"?><Message><MessageType>" + QByteArray::number(type)
        + "</MessageType>\n\r<eServiceProvider>1</eServiceProvider><UserId>" + StamboomGuid(db).toLatin1()
        + "</UserId><Reference>" + QByteArray::number(referentie) + "</Reference>" + WriteSettingsXml().toUtf8();
    // The document goes along with type 3; for other types the json argument is ignored.
    if (type == 3) {
        // These characters stand only inside JSON strings; as escapes they mean the same.
        QByteArray veilig = json;
        veilig.replace('&', "\\u0026").replace('<', "\\u003c").replace('>', "\\u003e");
        uit += "<JSON>" + veilig + "</JSON>";
    }
    return uit + "</Message>";
}

QByteArray ClsMyHeritageMatchApi::MatchAdres(const QString& basis, const QByteArray& verzoekId, const QString& token)
{
    const auto& s = Nsinstellingen::PreferencesOnlineServicesMyHeritage;
    // With all three settings off the list is empty, and "match_status" stays in the address with
    // an empty value.
    QStringList statussen;
    if (s.MatchesPending)
        statussen.append(u"pending"_s);
    if (s.MatchesConfirmed)
        statussen.append(u"confirmed"_s);
    if (s.MatchesRejected)
        statussen.append(u"rejected"_s);
    // The comma is exempt from the encoding, so the states stay readable as "pending,confirmed".
    // Characters such as & and = in the token are encoded, as they would otherwise end or split
    // the parameter.
    const auto waarde = [](const QString& w) { return QUrl::toPercentEncoding(w, ","); };
    // The base is joined as it stands, so it must already carry its closing separator.
    return basis.toUtf8() + "matchingrequest-" + QUrl::toPercentEncoding(QString::fromLatin1(verzoekId))
        + "?bearer_token=" + waarde(token) + "&match_status=" + waarde(statussen.join(u','))
        + "&minimal_match_confidence=" + QByteArray::number(s.MinimalConfidence) + "&list_matches=1";
}
