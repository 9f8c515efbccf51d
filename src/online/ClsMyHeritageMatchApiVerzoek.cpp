// The match request of a person with the close family, the messages to the online search
// service and the match request's address.

#include "online/ClsMyHeritageMatchApi.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "dates/Nsdatum.h"
#include "online/NsOnlineInstellingen.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/Materiaalpaden.h"
#include "util/Nsjson.h"

#include <QUrl>

#include <charconv>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Event = ClsMyHeritageMatchApiEventRecord;

// Blanks and control characters off both ends.
QString bijgesneden(const QString& tekst)
{
    qsizetype begin = 0;
    qsizetype einde = tekst.size();
    while (begin < einde && tekst[begin].unicode() <= u' ')
        ++begin;
    while (einde > begin && tekst[einde - 1].unicode() <= u' ')
        --einde;
    return tekst.mid(begin, einde - begin);
}

QString achternaam(ClsDatabase& db, const ClsPersoonRecord& p)
{
    const QString voorvoegsel = db.geefTekst(Teksttabel::Tussenvoegsel, uint32_t(p.TussenvoegselId), false);
    const QString naam = db.geefTekst(Teksttabel::Achternaam, uint32_t(p.AchternaamId), false);
    return voorvoegsel.isEmpty() ? naam : voorvoegsel + u' ' + naam;
}

QString publicatietekst(const QString& tekst)
{
    // Folder placeholders are left empty: local folders do not leave the machine.
    return ExpandMaterialPath(tekst, Nsinstellingen::PreferencesReportText.PublishSecretText ? 1 : 0, true,
                              MateriaalMappen{});
}

Event event(int32_t soort, const QString& type, ClsDatum datum, uint32_t plaats, const QString& kop = {},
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

void persoonsgebeurtenissen(ClsDatabase& db, const ClsPersoonRecord& p, const std::vector<ClsFeitRecord>* feiten,
                            std::vector<Event>& events)
{
    events.push_back(event(0, u"BIRT"_s, p.DatumGeboorte, uint32_t(p.PlaatsIdGeboorte)));
    events.push_back(event(0, u"BAPT"_s, p.DatumDoop, uint32_t(p.PlaatsIdDoop)));
    events.push_back(event(0, u"DEAT"_s, p.d_datumOverlijden, uint32_t(p.PlaatsIdOverlijden)));
    static constexpr const char16_t* Lijkbezorging[] = {u"CREM", u"BURI", u"Science", u"Missing", u"Unknown", u"RESO"};
    const QString vorm = p.Lijkbezorgingvorm < std::size(Lijkbezorging)
        ? QString::fromUtf16(Lijkbezorging[p.Lijkbezorgingvorm])
        : u"DEAT"_s;
    events.push_back(event(0, vorm, p.DatumLijkbezorging, uint32_t(p.PlaatsIdLijkbezorging)));
    if (feiten == nullptr)
        return;
    for (const ClsFeitRecord& f : *feiten) {
        switch (f.Soort) {
        case 0: {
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

void gezinsgebeurtenissen(const ClsRelatieRecord& r, std::vector<Event>& events)
{
    const auto aanvang = [&](const QString& type) {
        events.push_back(event(1, type, r.DatumAanvangRelatie, r.PlaatsIdAanvangRelatie));
    };
    const auto ontbinding = [&] { events.push_back(event(1, u"DIV"_s, r.DatumOntbintenis, r.PlaatsIdOntbintenis)); };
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

} // namespace

// ---- Writing into one buffer

namespace {

// The request is written member by member into one buffer: no fragment of its own per
// member, escapes appended in place.
void sleutel(QString& uit, QLatin1StringView naam)
{
    uit.append(u'"').append(naam).append(QLatin1StringView("\" : "));
}

void tekstlid(QString& uit, QLatin1StringView naam, QStringView waarde, bool komma)
{
    sleutel(uit, naam);
    uit.append(u'"');
    Nsjson::AppendEscaped(uit, waarde);
    uit.append(u'"');
    if (komma)
        uit.append(u',');
}

// The program's own constants need no escape.
void tekstlid(QString& uit, QLatin1StringView naam, QLatin1StringView waarde, bool komma)
{
    sleutel(uit, naam);
    uit.append(u'"').append(waarde).append(u'"');
    if (komma)
        uit.append(u',');
}

void getal(QString& uit, int64_t waarde)
{
    char tekens[24];
    const auto [einde, fout] = std::to_chars(std::begin(tekens), std::end(tekens), waarde);
    uit.append(QLatin1StringView(tekens, einde));
}

void individualId(QString& uit, ClsDatabase& db, uint32_t persoonId)
{
    uit.append(ClsMyHeritageMatchApi::StamboomGuid(db)).append(u'-');
    getal(uit, persoonId);
}

} // namespace

// ---- Names

void ClsMyHeritageMatchApiNamesRecord::WriteJson(QString& uit) const
{
    const std::pair<QLatin1StringView, const QString*> velden[] = {
        {QLatin1StringView("first_name"), &FirstName},
        {QLatin1StringView("last_name"), &LastName},
        {QLatin1StringView("married_last_name"), &MarriedLastName},
        {QLatin1StringView("father_last_name"), &FatherLastName},
        {QLatin1StringView("husband_last_name"), &HusbandLastName},
        {QLatin1StringView("nick_name"), &NickName},
    };
    for (const auto& [naam, waarde] : velden)
        if (!waarde->isEmpty())
            tekstlid(uit, naam, *waarde, true);
}

ClsMyHeritageMatchApiNamesRecord ClsMyHeritageMatchApi::FillNames(ClsDatabase& db, const ClsPersoonRecord& persoon)
{
    const ClsTijdelijkePrivacymodus volledig(PrivacyModusPerThread::GeenControle);
    ClsMyHeritageMatchApiNamesRecord namen;
    namen.LastName = achternaam(db, persoon);
    namen.FirstName = bijgesneden(db.geefTekst(Teksttabel::Voornaam, uint32_t(persoon.VoornaamId), false));
    namen.NickName = bijgesneden(db.geefTekst(Teksttabel::Voornaam, uint32_t(persoon.RoepnaamId), false));
    if (const uint32_t vaderId = db.vader(persoon.Id); vaderId != 0) {
        const ClsPersoonRecord vader = db.leesPersoon(vaderId);
        if (vader.Id != 0 && vader.AchternaamId != 0 && vader.AchternaamId != persoon.AchternaamId)
            namen.FatherLastName = achternaam(db, vader);
    }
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
    MovePrefix(namen, u"van"_s);
    MovePrefix(namen, u"van der"_s);
    return namen;
}

ClsOnlinediensten::Namenblok ClsMyHeritageMatchApi::AlsNamenblok(const ClsMyHeritageMatchApiNamesRecord& n)
{
    return {n.FirstName, n.NickName, n.LastName, n.MarriedLastName, n.FatherLastName, n.HusbandLastName};
}

void ClsMyHeritageMatchApi::MovePrefix(ClsMyHeritageMatchApiNamesRecord& namen, const QString& voorvoegsel)
{
    if (!namen.FirstName.endsWith(voorvoegsel, Qt::CaseInsensitive))
        return;
    namen.LastName = namen.FirstName.right(voorvoegsel.size()) + u' ' + namen.LastName;
    namen.FirstName = namen.FirstName.left(namen.FirstName.size() - voorvoegsel.size()).trimmed();
}

QString ClsMyHeritageMatchApi::RemoveLineBreaks(QString tekst)
{
    tekst.remove(u'\r');
    tekst.remove(u'\n');
    return tekst;
}

// ---- Ids

QString ClsMyHeritageMatchApi::StamboomGuid(ClsDatabase& db)
{
    const auto& b = db.stamboomrecord().stamboomId;
    // Every individual of every request carries it: formatted once per tree identity.
    thread_local std::optional<std::pair<std::decay_t<decltype(b)>, QString>> laatste;
    if (laatste && laatste->first == b)
        return laatste->second;
    // The registry form: the first three groups little-endian, the rest in byte order.
    const auto hex = [&](std::initializer_list<int> posities) {
        QString uit;
        for (const int i : posities)
            uit += QString::number(b[size_t(i)], 16).rightJustified(2, u'0');
        return uit;
    };
    const QString guid = (hex({3, 2, 1, 0}) + u'-' + hex({5, 4}) + u'-' + hex({7, 6}) + u'-' + hex({8, 9}) + u'-'
                          + hex({10, 11, 12, 13, 14, 15}))
                             .toUpper();
    laatste.emplace(b, guid);
    return guid;
}

QString ClsMyHeritageMatchApi::IndividualId(ClsDatabase& db, uint32_t persoonId)
{
    QString uit;
    individualId(uit, db, persoonId);
    return uit;
}

// ---- Dates and events

QString ClsMyHeritageMatchApi::FormatDate(ClsDatum datum, ClsDatum eind)
{
    QString uit;
    WriteDate(uit, datum, eind);
    return uit;
}

void ClsMyHeritageMatchApi::WriteDate(QString& uit, ClsDatum datum, ClsDatum)
{
    if (datum.waarde() == 0 || datum.jaar() == 0)
        return;
    switch (int(datum.kwalificatie())) {
    case 1: uit.append(QLatin1StringView("BEF ")); break;
    case 2: uit.append(QLatin1StringView("ABT ")); break;
    case 3: uit.append(QLatin1StringView("AFT ")); break;
    default: break;
    }
    static constexpr const char* Maanden[] = {"JAN ", "FEB ", "MAR ", "APR ", "MAY ", "JUN ",
                                              "JUL ", "AUG ", "SEP ", "OCT ", "NOV ", "DEC "};
    const int maand = datum.maand();
    if (maand >= 1 && maand <= 12) {
        const int dag = datum.dag();
        if (dag >= 1 && dag <= Nsdatum::DaysInMonth(maand, datum.jaar(), datum.voorChristus())) {
            getal(uit, dag);
            uit.append(u' ');
        }
        uit.append(QLatin1StringView(Maanden[maand - 1], 4));
    }
    getal(uit, datum.jaar());
    if (datum.voorChristus())
        uit.append(QLatin1StringView(" BC"));
}

void ClsMyHeritageMatchApi::WriteEvents(QString& uit, ClsDatabase& db, std::vector<Event>& events, bool komma)
{
    std::erase_if(events, [](const Event& e) {
        return e.Kind == -1 || (e.Date.waarde() == 0 && e.EndDate.waarde() == 0 && e.Place == 0 && e.Header.isEmpty());
    });
    if (events.empty())
        return;
    uit.append(u',');
    sleutel(uit, QLatin1StringView(events.front().Kind == 0 ? "events" : "family_events"));
    uit.append(u'[');
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        uit.append(u'{');
        tekstlid(uit, QLatin1StringView("event_type"), e.EventType, false);
        if (e.Date.waarde() != 0 || e.EndDate.waarde() != 0) {
            // Dates need no escape.
            uit.append(u',');
            sleutel(uit, QLatin1StringView("date"));
            uit.append(u'"');
            WriteDate(uit, e.Date, e.EndDate);
            uit.append(u'"');
        }
        if (e.Place != 0) {
            uit.append(u',');
            tekstlid(uit, QLatin1StringView("place"), db.geefTekst(Teksttabel::Plaats, e.Place, false), false);
        }
        if (!e.Header.isEmpty()) {
            uit.append(u',');
            tekstlid(uit, QLatin1StringView("header"), e.Header, false);
        }
        uit.append(u'}');
        if (i + 1 < events.size())
            uit.append(u',');
    }
    uit.append(u']');
    if (komma)
        uit.append(u',');
}

// ---- Individuals and the document

bool ClsMyHeritageMatchApi::WriteIndividual(QString& uit, ClsDatabase& db, QLatin1StringView relatie,
                                            const ClsPersoonRecord& persoon, const std::vector<ClsFeitRecord>* feiten,
                                            const ClsRelatieRecord* relatieRecord)
{
    const ClsMyHeritageMatchApiNamesRecord namen = FillNames(db, persoon);
    if (!namen.HeeftNaam())
        return false;
    const bool proband = relatie == QLatin1StringView("proband");
    uit.append(u'{');
    if (proband) {
        tekstlid(uit, QLatin1StringView("client_key"), NsOnlineInstellingen::PartnerKey(), true);
        static constexpr const char* Soorten[] = {"all", "record_matches", "smart_matches"};
        const int32_t type = Nsinstellingen::PreferencesOnlineServicesMyHeritage.Type;
        if (type >= 0 && type <= 2)
            tekstlid(uit, QLatin1StringView("match_type"), QLatin1StringView(Soorten[type]), true);
    } else {
        tekstlid(uit, QLatin1StringView("relationship_type"), relatie, true);
    }
    sleutel(uit, QLatin1StringView("individual_id"));
    uit.append(u'"');
    individualId(uit, db, persoon.Id);
    uit.append(QLatin1StringView("\","));
    namen.WriteJson(uit);
    tekstlid(uit, QLatin1StringView("is_alive"),
             QLatin1StringView(persoon.vlag(ClsPersoonRecord::Overleden) ? "false" : "true"), true);
    tekstlid(uit, QLatin1StringView("gender"),
             QLatin1StringView(persoon.Geslacht == 1 ? "M" : (persoon.Geslacht == 0 ? "F" : "U")), false);
    bool eerste = true;
    for (const ClsPersoonKoppeling& k : db.koppelingenVanPersoon(persoon.Id, NsKoppelingrollen::Ouder, false)) {
        if (k.Koppeling.Koppelingsoort != 0)
            continue;
        if (eerste) {
            uit.append(u',');
            sleutel(uit, QLatin1StringView("parent_ids"));
            uit.append(QLatin1StringView("[\""));
        } else {
            uit.append(QLatin1StringView(", \""));
        }
        eerste = false;
        individualId(uit, db, k.Koppeling.Persoon2Id);
        uit.append(u'"');
    }
    if (!eerste)
        uit.append(u']');
    if (proband) {
        ClsMateriaalHoofdvenster jpeg;
        const bool metJpeg = db.eersteJpegMateriaal(persoon.Id, jpeg);
        const int64_t aantal = int64_t(db.aantalFotoMateriaal(persoon.Id)) - (metJpeg ? 1 : 0);
        uit.append(u',');
        sleutel(uit, QLatin1StringView("photos_count"));
        uit.append(u'"');
        getal(uit, std::max<int64_t>(aantal, 0));
        uit.append(u'"');
        if (metJpeg)
            uit.append(QLatin1StringView(R"(,"images" : [{"url" : "data:image/jpg;base64,C4E29B","width" : 96,)"
                                         R"("height" : 128}])"));
    }
    std::vector<Event> events;
    events.reserve(16);
    persoonsgebeurtenissen(db, persoon, feiten, events);
    WriteEvents(uit, db, events, proband);
    if (relatieRecord != nullptr) {
        events.clear();
        gezinsgebeurtenissen(*relatieRecord, events);
        WriteEvents(uit, db, events, proband);
    }
    return true;
}

QString ClsMyHeritageMatchApi::BuildRequest(ClsDatabase& db, const ClsPersoonRecord& proband)
{
    std::vector<ClsFeitRecord> feiten;
    {
        const ClsTijdelijkePrivacymodus volledig(PrivacyModusPerThread::GeenControle);
        feiten = db.feitenVanPersoon(proband.Id, 1, -1, true);
    }
    // Room for a proband with a family of some ten relatives at once.
    QString document;
    document.reserve(4096);
    if (!WriteIndividual(document, db, QLatin1StringView("proband"), proband, &feiten, nullptr))
        return {};
    bool metFamilie = false;
    {
        // The relatives pass the check the proband passed; the guard restores the mode on
        // every way out.
        const ClsTijdelijkePrivacymodus modus(Nsinstellingen::PreferencesOnlineServices.PrivacyFilter
                                                  ? PrivacyModusPerThread::Controle
                                                  : PrivacyModusPerThread::GeenControle);
        const auto toegestaan = [&](const ClsPersoonKoppeling& k) {
            ClsPersoonRecord p = k.Persoon;
            return db.privacyToegestaan(p, false);
        };
        const auto voeg = [&](QLatin1StringView soort, const ClsPersoonRecord& p, const ClsRelatieRecord* r) {
            const qsizetype begin = document.size();
            if (!metFamilie) {
                if (!document.endsWith(u','))
                    document.append(u',');
                sleutel(document, QLatin1StringView("close_family"));
                document.append(u'[');
            } else {
                document.append(u',');
            }
            if (WriteIndividual(document, db, soort, p, nullptr, r)) {
                document.append(u'}');
                metFamilie = true;
            } else {
                document.truncate(begin);
            }
        };
        const PersoonKoppelingVector ouders = db.koppelingenVanPersoon(proband.Id, NsKoppelingrollen::Ouder, false);
        for (const ClsPersoonKoppeling& k : ouders)
            if (k.Koppeling.Koppelingsoort == 0 && toegestaan(k))
                voeg(QLatin1StringView(k.Persoon.Geslacht == 1 ? "father" : "mother"), k.Persoon, nullptr);
        for (const ClsPersoonKoppeling& k : db.koppelingenVanPersoon(proband.Id, NsKoppelingrollen::Partner, false)) {
            if (!toegestaan(k))
                continue;
            const ClsRelatieRecord relatie = db.leesRelatie(k.Koppeling.RelatieId, true);
            voeg(QLatin1StringView("spouse"), k.Persoon, relatie.Relatievorm() == 5 ? nullptr : &relatie);
        }
        for (const ClsPersoonKoppeling& k : db.koppelingenVanPersoon(proband.Id, NsKoppelingrollen::Kind, false))
            if (k.Koppeling.Koppelingsoort == 0 && toegestaan(k))
                voeg(QLatin1StringView("child"), k.Persoon, nullptr);
        for (const ClsPersoonKoppeling& k : db.kinderenVanPersonen(proband.Id, ouders, false))
            if (k.Persoon.Id != proband.Id && k.Koppeling.Koppelingsoort == 0 && toegestaan(k))
                voeg(QLatin1StringView("sibling"), k.Persoon, nullptr);
    }
    if (metFamilie)
        document.append(QLatin1StringView("]}"));
    else if (document.endsWith(u','))
        document.back() = u'}';
    else
        document.append(u'}');
    // Every text of the document went through the escape, so it holds no line break.
    return document;
}

// ---- Messages and address

QString ClsMyHeritageMatchApi::WriteSettingsXml()
{
    const auto& s = Nsinstellingen::PreferencesOnlineServicesMyHeritage;
    QString uit = u"<VeltaSettings><Offline>"_s + (s.MyHeritageOffline ? u"true"_s : u"false"_s) + u"</Offline><Error>"_s
        + QString::number(s.MyHeritageError) + u"</Error><MinimalMatchConfidence>"_s
        + QString::number(s.MinimalConfidence) + u"</MinimalMatchConfidence>"_s;
    static constexpr const char16_t* Soorten[] = {u"all", u"record_matches", u"smart_matches"};
    if (s.Type >= 0 && s.Type <= 2)
        uit += u"<MatchType>"_s + QString::fromUtf16(Soorten[s.Type]) + u"</MatchType>"_s;
    return uit + u"</VeltaSettings>"_s;
}

QByteArray ClsMyHeritageMatchApi::Bericht(ClsDatabase& db, int32_t type, int32_t referentie, const QByteArray& json)
{
    QByteArray uit = "<?xml version=\"1.0\" encoding=\"utf-8\"?><Message><MessageType>" + QByteArray::number(type)
        + "</MessageType>\n\r<eServiceProvider>1</eServiceProvider><UserId>" + StamboomGuid(db).toLatin1()
        + "</UserId><Reference>" + QByteArray::number(referentie) + "</Reference>" + WriteSettingsXml().toUtf8();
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
    QStringList statussen;
    if (s.MatchesPending)
        statussen.append(u"pending"_s);
    if (s.MatchesConfirmed)
        statussen.append(u"confirmed"_s);
    if (s.MatchesRejected)
        statussen.append(u"rejected"_s);
    const auto waarde = [](const QString& w) { return QUrl::toPercentEncoding(w, ","); };
    return basis.toUtf8() + "matchingrequest-" + QUrl::toPercentEncoding(QString::fromLatin1(verzoekId))
        + "?bearer_token=" + waarde(token) + "&match_status=" + waarde(statussen.join(u','))
        + "&minimal_match_confidence=" + QByteArray::number(s.MinimalConfidence) + "&list_matches=1";
}
