// The media of an export: the links from individuals and events to media, the OBJE
// records of 7.0, and the SOUR and NOTE records that the references registered.

#include "gedcom/GedcomSubstructuren.h"

#include "database/ClsDatabase.h"
#include "database/ClsPersoonKoppeling.h"
#include "database/NsKoppelingrollen.h"
#include "util/NsNotitieregel.h"
#include "util/Materiaalpaden.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <set>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

QString getal(int64_t waarde)
{
    return QString::number(waarde);
}

const GedcomVoorkeuren& voorkeuren(const ClsGedcomSchrijver& schrijver)
{
    return schrijver.Instellingen().gedcom;
}

// "L TITL " + description and its sort-as line; nothing for an empty description.
void schrijfTitel(ClsGedcomSchrijver& schrijver, ClsDatabase& db, int level, uint32_t omschrijvingId)
{
    const QString titel = ExportText(schrijver, db.materiaalteksten, omschrijvingId);
    if (titel.isEmpty())
        return;
    schrijver.WriteLine(level, getal(level) + u" TITL "_s + titel, true);
    WriteSortAs(schrijver, level + 1, u"_TITL", SortText(db.materiaalteksten, omschrijvingId));
}

// A person's media in the order the record writes them: links of one order by their file
// and title, not by the material ids, which an import of the file draws anew, so that the
// file read back writes its media in the same order.
std::vector<ClsMateriaalHoofdvenster> gesorteerdeMedia(ClsDatabase& db, uint32_t persoonId)
{
    std::vector<ClsMateriaalHoofdvenster> lijst = db.materiaalVanRecord(persoonId, Joinsoort::Persoon);
    const auto sleutel = [&db](const ClsMateriaalHoofdvenster& m) {
        return std::tuple(uint32_t(m.Volgorde), db.materiaalteksten.geefTekst(m.Materiaal.PadId),
                          db.materiaalteksten.geefTekst(m.Materiaal.OmschrijvingId), m.Materiaal.Id);
    };
    std::ranges::sort(lijst, std::less{}, sleutel);
    return lijst;
}

}

QString MediaForm(const QString& bestandsnaam)
{
    const qsizetype map = std::max({bestandsnaam.lastIndexOf(u'\\'), bestandsnaam.lastIndexOf(u'/'),
                                    bestandsnaam.lastIndexOf(u':')});
    const qsizetype punt = bestandsnaam.lastIndexOf(u'.');
    if (punt < 0 || punt < map)
        return QString();
    return bestandsnaam.sliced(punt + 1);
}

QString MediaType(const QString& bestandsnaam)
{
    struct Soort {
        const char16_t* extensie;
        const char16_t* type;
    };
    static constexpr Soort Soorten[] = {
        {u"jpg", u"image/jpeg"},       {u"jpeg", u"image/jpeg"},     {u"jpe", u"image/jpeg"},
        {u"png", u"image/png"},        {u"gif", u"image/gif"},       {u"bmp", u"image/bmp"},
        {u"tif", u"image/tiff"},       {u"tiff", u"image/tiff"},     {u"webp", u"image/webp"},
        {u"svg", u"image/svg+xml"},    {u"pdf", u"application/pdf"}, {u"doc", u"application/msword"},
        {u"docx", u"application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {u"rtf", u"application/rtf"},  {u"txt", u"text/plain"},      {u"htm", u"text/html"},
        {u"html", u"text/html"},       {u"mp3", u"audio/mpeg"},      {u"wav", u"audio/wav"},
        {u"ogg", u"audio/ogg"},        {u"mp4", u"video/mp4"},       {u"mpg", u"video/mpeg"},
        {u"mpeg", u"video/mpeg"},      {u"avi", u"video/x-msvideo"}, {u"mov", u"video/quicktime"},
        {u"wmv", u"video/x-ms-wmv"},   {u"zip", u"application/zip"},
    };
    const QString extensie = MediaForm(bestandsnaam).toLower();
    for (const Soort& soort : Soorten)
        if (extensie == soort.extensie)
            return QString::fromUtf16(soort.type);
    return u"application/octet-stream"_s;
}

bool IsWebAddress(const QString& bestandsnaam)
{
    const qsizetype schema = bestandsnaam.indexOf(u"://"_s);
    if (schema < 2 || bestandsnaam.first(schema).compare(u"file", Qt::CaseInsensitive) == 0)
        return false;
    for (qsizetype i = 0; i < schema; ++i) {
        const QChar c = bestandsnaam[i];
        if (!(c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.') || (i == 0 && !c.isLetter()))
            return false;
    }
    return true;
}

namespace {

// The path of a web address without its query and fragment.
QString webpad(const QString& adres)
{
    qsizetype einde = adres.size();
    for (const char16_t teken : {u'?', u'#'})
        if (const qsizetype i = adres.indexOf(teken, adres.indexOf(u"://"_s) + 3); i >= 0 && i < einde)
            einde = i;
    return adres.first(einde);
}

// An e-mail address ("jan@voorbeeld.nl", "mailto:jan@voorbeeld.nl"): a link, no file.
bool isEmailadres(const QString& naam)
{
    static const QRegularExpression adres(u"^(mailto:)?[^\\s@/\\\\:]+@[^\\s@/\\\\:]+\\.[^\\s@/\\\\:]+$"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    return adres.match(naam).hasMatch();
}

bool isWebvorm(const QString& bestandsnaam, int32_t type)
{
    if (type == ClsMateriaalRecord::Overig && isEmailadres(bestandsnaam))
        return true;
    if (!IsWebAddress(bestandsnaam) || type != ClsMateriaalRecord::Overig)
        return false;
    const QString pad = webpad(bestandsnaam);
    const QString extensie = pad.indexOf(u'/', pad.indexOf(u"://"_s) + 3) < 0 ? QString() : MediaForm(pad).toLower();
    // A page is what FORM URL names; a file of the type "other" (a PDF) keeps its extension.
    if (extensie.isEmpty() || extensie.startsWith(u"htm") || MediaType(u'.' + extensie) == u"application/octet-stream"_s)
        return true;
    return MaterialTypeOfExtension(u'.' + extensie) != ClsMateriaalRecord::Overig;
}

}

QString FileForm(const QString& bestandsnaam, int32_t type)
{
    if (isWebvorm(bestandsnaam, type))
        return u"URL"_s;
    return MediaForm(IsWebAddress(bestandsnaam) ? webpad(bestandsnaam) : bestandsnaam);
}

QString FileMediaType(const QString& bestandsnaam, int32_t type)
{
    if (isWebvorm(bestandsnaam, type))
        return u"text/html"_s;
    return MediaType(IsWebAddress(bestandsnaam) ? webpad(bestandsnaam) : bestandsnaam);
}

QString FileReference(const QString& bestandsnaam)
{
    // A web address is a URL already: only what a URL cannot hold as it is (a blank, a
    // percent sign, a letter outside ASCII) is encoded, so that the import reads it back.
    if (IsWebAddress(bestandsnaam))
        return QString::fromLatin1(QUrl::toPercentEncoding(bestandsnaam, ":/?#[]@!$&'()*+,;=~"));
    QString pad = bestandsnaam;
    pad.replace(u'\\', u'/');
    const bool station = pad.size() >= 2 && pad[0].isLetter() && pad[1] == u':';
    if (station || pad.startsWith(u'/')) {
        // An absolute name is a file URL; its drive keeps its colon.
        const QString deel = station ? pad.sliced(2) : pad;
        return u"file:///"_s + (station ? pad.first(2) : QString())
             + QString::fromLatin1(QUrl::toPercentEncoding(station ? deel : deel.sliced(1), "/"));
    }
    // A relative name stays relative.
    return QString::fromLatin1(QUrl::toPercentEncoding(pad, "/"));
}

void WriteEventMedia(ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t ownerId, int32_t ownerKind,
                     int32_t eventCode, uint32_t secondKey, bool partnerFlag, const std::vector<QString>& later)
{
    const auto& g = voorkeuren(schrijver);
    if (!g.ExportImage)
        return;
    std::optional<uint32_t> gekozen;
    if (g.ImageOne) {
        for (const ClsMateriaalHoofdvenster& m : db.materiaalVanRecord(ownerId, ownerKind)) {
            if (m.Materiaal.Type == ClsMateriaalRecord::Afbeelding && (!g.ImagePublic || m.Materiaal.isPubliek())) {
                gekozen = m.Materiaal.Id;
                break;
            }
        }
        if (!gekozen)
            return;
    }
    const QString partner = u"3 _PARTNER @I"_s + getal(ownerId) + u'@';
    for (const ClsMateriaalHoofdvenster& m : db.materiaalMetGebeurtenis(ownerId, ownerKind, eventCode, secondKey)) {
        if (g.ImagePublic && !m.Materiaal.isPubliek())
            continue;
        if (gekozen && m.Materiaal.Id != *gekozen)
            continue;
        const QString naam = db.materiaalteksten.geefTekst(m.Materiaal.PadId);
        if (naam.isEmpty())
            continue;
        // The link as the standard events embed theirs, with its title, order and flag: only
        // the tag is the program's own, in 7.0 as well, since its event is no standard one.
        WriteEmbeddedMedia(schrijver, db, m, 2, u"_OBJE");
        if (partnerFlag)
            schrijver.WriteLine(3, partner);
        // The event's later links to the file follow its link.
        for (const QString& tekst : later) {
            const NsNotitieregel::Mediumkoppeling k = NsNotitieregel::LeesMedium(tekst);
            if (k.bestand != naam || g.ImageOne || (g.ImagePublic && k.prive))
                continue;
            WriteLaterMediaLink(schrijver, db, ownerId, m, k, 2, u"_OBJE");
            if (partnerFlag)
                schrijver.WriteLine(3, partner);
        }
    }
}

std::vector<uint32_t> WriteEventMediaLinks(ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t persoonId,
                                           int32_t eventCode, uint32_t secondKey, const std::vector<QString>& later)
{
    std::vector<uint32_t> geschreven;
    const auto& g = voorkeuren(schrijver);
    if (!g.ExportImage)
        return geschreven;
    const std::optional<uint32_t> enige = g.ImageOne ? OnlyImage(schrijver, db, persoonId) : std::nullopt;
    if (g.ImageOne && !enige)
        return geschreven;
    std::vector<ClsMateriaalHoofdvenster> lijst =
        db.materiaalMetGebeurtenis(persoonId, Joinsoort::Persoon, eventCode, secondKey);
    std::ranges::sort(lijst, std::less{}, [&db](const ClsMateriaalHoofdvenster& m) {
        return std::tuple(uint32_t(m.Volgorde), db.materiaalteksten.geefTekst(m.Materiaal.PadId), m.Materiaal.Id);
    });
    for (const ClsMateriaalHoofdvenster& m : lijst) {
        if ((g.ImagePublic && !m.Materiaal.isPubliek()) || (enige && m.Materiaal.Id != *enige))
            continue;
        if (db.materiaalteksten.geefTekst(m.Materiaal.PadId).isEmpty())
            continue;
        WriteMediaLink(schrijver, db, persoonId, m, 2);
        geschreven.push_back(m.Materiaal.Id);
        // The event's later links to the file follow its link.
        const QString naam = db.materiaalteksten.geefTekst(m.Materiaal.PadId);
        for (const QString& tekst : later) {
            const NsNotitieregel::Mediumkoppeling k = NsNotitieregel::LeesMedium(tekst);
            if (k.bestand == naam && !g.ImageOne && !(g.ImagePublic && k.prive))
                WriteLaterMediaLink(schrijver, db, persoonId, m, k, 2);
        }
    }
    return geschreven;
}

std::optional<uint32_t> OnlyImage(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t persoonId)
{
    const auto& g = voorkeuren(schrijver);
    for (const ClsMateriaalHoofdvenster& m : gesorteerdeMedia(db, persoonId))
        if (m.Materiaal.Type == ClsMateriaalRecord::Afbeelding && (!g.ImagePublic || m.Materiaal.isPubliek()))
            return m.Materiaal.Id;
    return std::nullopt;
}

void WriteRelationMedia(ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t relatieId, int32_t husband,
                        int32_t wife, const std::vector<QString>& later)
{
    const auto& g = voorkeuren(schrijver);
    if (!g.ExportImage)
        return;
    const auto media = [&](int32_t partner) {
        std::vector<ClsMateriaalHoofdvenster> uit;
        if (partner == 0)
            return uit;
        for (const ClsMateriaalHoofdvenster& m : db.materiaalMetGebeurtenis(
                 uint32_t(partner), Joinsoort::Persoon, ClsMateriaalHoofdvenster::GebeurtenisHuwelijk, relatieId))
            if (!(g.ImagePublic && !m.Materiaal.isPubliek()) && !db.materiaalteksten.geefTekst(m.Materiaal.PadId).isEmpty())
                uit.push_back(m);
        return uit;
    };
    const std::vector<ClsMateriaalHoofdvenster> vanMan = media(husband);
    const std::vector<ClsMateriaalHoofdvenster> vanVrouw = media(wife);
    const auto heeft = [](const std::vector<ClsMateriaalHoofdvenster>& lijst, uint32_t id) {
        return std::ranges::any_of(lijst, [id](const ClsMateriaalHoofdvenster& m) { return m.Materiaal.Id == id; });
    };
    const auto schrijf = [&](int32_t partner, const ClsMateriaalHoofdvenster& m, bool alleen) {
        const auto vanPartner = [&] {
            if (alleen && schrijver.EigenTags())
                schrijver.WriteLine(2, u"2 _PARTNER @I"_s + getal(partner) + u'@');
        };
        WriteMediaLink(schrijver, db, uint32_t(partner), m);
        vanPartner();
        // The marriage's later links to the file follow its link.
        const QString naam = db.materiaalteksten.geefTekst(m.Materiaal.PadId);
        for (const QString& tekst : later) {
            const NsNotitieregel::Mediumkoppeling k = NsNotitieregel::LeesMedium(tekst);
            if (k.bestand != naam || (g.ImagePublic && k.prive))
                continue;
            WriteLaterMediaLink(schrijver, db, uint32_t(partner), m, k);
            vanPartner();
        }
    };
    for (const ClsMateriaalHoofdvenster& m : vanMan)
        schrijf(husband, m, !heeft(vanVrouw, m.Materiaal.Id));
    for (const ClsMateriaalHoofdvenster& m : vanVrouw)
        if (!heeft(vanMan, m.Materiaal.Id))
            schrijf(wife, m, true);
}

void WritePersonMedia(ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t persoonId,
                      const std::vector<uint32_t>& onderGebeurtenis, const QString& notitie)
{
    const auto& g = voorkeuren(schrijver);
    if (!g.ExportImage)
        return;
    // The one image went out below its event already.
    if (g.ImageOne && !onderGebeurtenis.empty())
        return;
    const std::vector<ClsMateriaalHoofdvenster> lijst = gesorteerdeMedia(db, persoonId);
    // The media of a relation in which the person is a partner go out once, on its FAM
    // record (the marriage's as its OBJE, the other events' below them with the program's
    // own tags), not again on every partner.
    std::set<uint32_t> gezinnen;
    for (const ClsPersoonKoppeling& k : db.koppelingenVanPersoon(persoonId, NsKoppelingrollen::Partner, false))
        gezinnen.insert(k.Koppeling.RelatieId);
    const auto opGezin = [&](const ClsMateriaalHoofdvenster& m) {
        if (!m.IsRelatieGebeurtenis() || !gezinnen.contains(m.GebeurtenisId))
            return false;
        return m.MateriaalGebeurtenis == ClsMateriaalHoofdvenster::GebeurtenisHuwelijk || schrijver.EigenTags();
    };
    // The later links of the person to a file. Each goes out after the link of its file, in
    // the place its order gives it among the links; one without an order right after it.
    struct Later {
        NsNotitieregel::Mediumkoppeling koppeling;
        std::optional<ClsMateriaalHoofdvenster> eerste;   // the link of its file, once written
        bool geschreven = false;
    };
    std::vector<Later> later;
    if (!g.ImageOne) {
        for (const NsNotitieregel::Gelabeld& r : NsNotitieregel::Lees(notitie, NsNotitieregel::Medium)) {
            NsNotitieregel::Mediumkoppeling k = NsNotitieregel::LeesMedium(r.tekst);
            if (!(g.ImagePublic && k.prive))
                later.push_back({std::move(k), std::nullopt, false});
        }
    }
    // The later links whose file went out, up to the order given (all of them: none).
    const auto schrijfLater = [&](std::optional<uint32_t> voor) {
        for (Later& l : later) {
            if (l.geschreven || !l.eerste || !l.koppeling.volgorde
                || (voor && uint32_t(*l.koppeling.volgorde) >= *voor))
                continue;
            WriteLaterMediaLink(schrijver, db, persoonId, *l.eerste, l.koppeling);
            l.geschreven = true;
        }
    };
    std::ranges::stable_sort(later, std::less{}, [](const Later& l) { return uint32_t(l.koppeling.volgorde.value_or(0)); });
    for (const ClsMateriaalHoofdvenster& m : lijst) {
        if (g.ImagePublic && !m.Materiaal.isPubliek())
            continue;
        if (opGezin(m))
            continue;
        schrijfLater(uint32_t(m.Volgorde));
        // A medium of an event went out below it, in the place the standard gives it.
        if (std::ranges::find(onderGebeurtenis, m.Materiaal.Id) == onderGebeurtenis.end()) {
            if (g.ImageOne && m.Materiaal.Type != ClsMateriaalRecord::Afbeelding)
                continue;
            WriteMediaLink(schrijver, db, persoonId, m);
            if (g.ImageOne)
                break;
        }
        const QString naam = db.materiaalteksten.geefTekst(m.Materiaal.PadId);
        for (Later& l : later) {
            if (l.koppeling.bestand != naam || l.eerste)
                continue;
            l.eerste = m;
            if (!l.koppeling.volgorde) {
                WriteLaterMediaLink(schrijver, db, persoonId, m, l.koppeling);
                l.geschreven = true;
            }
        }
    }
    schrijfLater(std::nullopt);
}

void WriteLaterMediaLink(ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t persoonId,
                         const ClsMateriaalHoofdvenster& entry, const NsNotitieregel::Mediumkoppeling& koppeling,
                         int level, QStringView tag)
{
    const QString op = getal(level + 1);
    const QString& titel = koppeling.titel;
    // The link's own order and public flag, below the link in both versions.
    const auto eigen = [&](int niveau) {
        if (!schrijver.EigenTags())
            return;
        const QString onder = getal(niveau);
        if (koppeling.volgorde)
            schrijver.WriteLine(niveau, onder + u" _ORDER "_s + getal(*koppeling.volgorde));
        if (koppeling.prive)
            schrijver.WriteLine(niveau, onder + u" _PRIVATE "_s, true);
    };
    const bool zevenVorm = schrijver.Versie() == ClsGedcomSchrijver::Gedcom70;
    if (zevenVorm && tag == u"OBJE") {
        // The link names the record of its file and gives its own title, which GEDCOM 7
        // puts above the record's.
        WriteMediaPointer(schrijver, int32_t(persoonId), int32_t(entry.Materiaal.Id), level);
        if (!titel.isEmpty())
            schrijver.WriteLine(level + 1, op + u" TITL "_s + titel, true);
        eigen(level + 1);
        return;
    }
    const QString naam = db.materiaalteksten.geefTekst(entry.Materiaal.PadId);
    const QString vorm = zevenVorm ? FileMediaType(naam, entry.Materiaal.Type) : MediaForm(naam);
    schrijver.WriteLine(level, getal(level) + u' ' + tag.toString());
    schrijver.WriteLine(level + 1, op + u" FILE "_s + (zevenVorm ? FileReference(naam) : naam), true);
    if (!vorm.isEmpty()) {
        if (schrijver.Versie() != ClsGedcomSchrijver::Gedcom55)
            schrijver.WriteLine(level + 2, getal(level + 2) + u" FORM "_s + vorm);
        else
            schrijver.WriteLine(level + 1, op + u" FORM "_s + vorm);
    }
    if (!titel.isEmpty())
        schrijver.WriteLine(level + 1, op + u" TITL "_s + titel, true);
    eigen(level + 1);
}

void WriteMediaLink(ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t persoonId,
                    const ClsMateriaalHoofdvenster& entry, int level)
{
    if (schrijver.Versie() == ClsGedcomSchrijver::Gedcom70)
        WriteMediaPointer(schrijver, int32_t(persoonId), int32_t(entry.Materiaal.Id), level);
    else
        WriteEmbeddedMedia(schrijver, db, entry, level);
}

void WriteEmbeddedMedia(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsMateriaalHoofdvenster& entry,
                        int level, QStringView tag)
{
    const QString naam = db.materiaalteksten.geefTekst(entry.Materiaal.PadId);
    if (naam.isEmpty())
        return;
    // GEDCOM 7 names the file by a URL and its form by a media type below it.
    const bool zevenVorm = schrijver.Versie() == ClsGedcomSchrijver::Gedcom70;
    const QString vorm = zevenVorm ? FileMediaType(naam, entry.Materiaal.Type) : FileForm(naam, entry.Materiaal.Type);
    const QString onder = getal(level + 1);
    schrijver.WriteLine(level, getal(level) + u' ' + tag.toString());
    schrijver.WriteLine(level + 1, onder + u" FILE "_s + (zevenVorm ? FileReference(naam) : naam), true);
    if (!vorm.isEmpty()) {
        if (schrijver.Versie() != ClsGedcomSchrijver::Gedcom55)
            schrijver.WriteLine(level + 2, getal(level + 2) + u" FORM "_s + vorm);
        else
            schrijver.WriteLine(level + 1, onder + u" FORM "_s + vorm);
    }
    schrijfTitel(schrijver, db, level + 1, entry.Materiaal.OmschrijvingId);
    if (schrijver.EigenTags()) {
        schrijver.WriteLine(level + 1, onder + u" _ORDER "_s + getal(entry.Volgorde));
        if (!entry.Materiaal.isPubliek())
            schrijver.WriteLine(level + 1, onder + u" _PRIVATE "_s, true);
    }
    if (voorkeuren(schrijver).ImageCopy)
        schrijver.CopyMediaFile(naam);
}

void WriteMediaPointer(ClsGedcomSchrijver& schrijver, int32_t persoonId, int32_t materiaalId, int level)
{
    schrijver.MediaRecords.emplace_back(persoonId, materiaalId);
    schrijver.WriteLine(level, getal(level) + u" OBJE @O"_s + getal(persoonId) + u'_' + getal(materiaalId) + u'@');
}

void WriteMediaRecords(ClsGedcomSchrijver& schrijver, ClsDatabase& db)
{
    std::vector<std::pair<int32_t, int32_t>>& paren = schrijver.MediaRecords;
    std::sort(paren.begin(), paren.end());
    paren.erase(std::unique(paren.begin(), paren.end()), paren.end());
    for (size_t begin = 0; begin < paren.size();) {
        const int32_t persoonId = paren[begin].first;
        size_t einde = begin;
        while (einde < paren.size() && paren[einde].first == persoonId)
            ++einde;
        const std::vector<ClsMateriaalJoinRecord> koppelingen =
            db.materiaalKoppelingen(uint32_t(persoonId), Joinsoort::Persoon);
        for (size_t i = begin; i < einde; ++i) {
            const int32_t materiaalId = paren[i].second;
            schrijver.WriteLine(0, u"0 @O"_s + getal(persoonId) + u'_' + getal(materiaalId) + u"@ OBJE"_s);
            ClsMateriaalRecord materiaal = db.materiaalOpId(uint32_t(materiaalId));
            int32_t volgorde = 0;
            // The record is the person's link: its title and public flag are the link's, as a
            // 5.5.1 export writes them, not those of the first link the file had.
            for (const ClsMateriaalJoinRecord& k : koppelingen) {
                if (k.Id2 == uint32_t(materiaalId) && k.Soort2 == Joinsoort::Materiaal) {
                    volgorde = k.Volgorde;
                    materiaal.OmschrijvingId = k.OmschrijvingId;
                    materiaal.Publiek = k.Publiek;
                    break;
                }
            }
            const QString naam = db.materiaalteksten.geefTekst(materiaal.PadId);
            if (naam.isEmpty())
                continue;
            // GEDCOM 7 names the file by a URL and its form by a media type.
            schrijver.WriteLine(1, u"1 FILE "_s + FileReference(naam), true);
            schrijver.WriteLine(2, u"2 FORM "_s + FileMediaType(naam, materiaal.Type));
            schrijfTitel(schrijver, db, 2, materiaal.OmschrijvingId);
            if (schrijver.EigenTags()) {
                schrijver.WriteLine(1, u"1 _ORDER "_s + getal(volgorde));
                if (!materiaal.isPubliek())
                    schrijver.WriteLine(1, u"1 _PRIVATE "_s, true);
            }
            if (voorkeuren(schrijver).ImageCopy)
                schrijver.CopyMediaFile(naam);
        }
        begin = einde;
    }
    schrijver.MediaRecords = {};
}

// ---- Source and note records

void WriteSources(ClsGedcomSchrijver& schrijver, ClsDatabase& db)
{
    const bool bronnen = voorkeuren(schrijver).ExportSource;
    const std::vector<int32_t> ids = schrijver.Sources.ids();
    ClsGedcomSchrijver::Stukken stukken;
    stukken.aantal = ids.size();
    stukken.schrijf = [&](ClsGedcomSchrijver& deel, size_t i, std::vector<GedcomKoppelstap>&, qsizetype&) {
        const int32_t id = ids[i];
        const QString tekst = ExportText(deel, db.bronnen, uint32_t(id));
        if (!bronnen || tekst.isEmpty())
            return false;
        deel.WriteLine(0, u"0 @S"_s + getal(id) + u"@ SOUR"_s);
        if (deel.Versie() == ClsGedcomSchrijver::Gedcom70) {
            deel.WriteLine(1, u"1 TEXT "_s + tekst, true);
        } else {
            deel.WriteLine(1, u"1 TEXT"_s);
            // The continuation lines stay at level 2, beside the CONC that carries the text.
            deel.WriteLine(1, u"2 CONC "_s + tekst, true);
        }
        return true;
    };
    stukken.na = [&](size_t, bool geschreven) {
        if (geschreven)
            schrijver.MeldRecord();
    };
    schrijver.SchrijfNaastElkaar(stukken);
    schrijver.Sources.clear();
}

void WriteNotes(ClsGedcomSchrijver& schrijver, ClsDatabase& db)
{
    const std::vector<int32_t> ids = schrijver.Notes.ids();
    ClsGedcomSchrijver::Stukken stukken;
    stukken.aantal = ids.size();
    stukken.schrijf = [&](ClsGedcomSchrijver& deel, size_t i, std::vector<GedcomKoppelstap>&, qsizetype&) {
        const int32_t id = ids[i];
        const QString* gegeven = schrijver.Notes.gegevenTekst(id);
        const QString tekst = NoteText(deel, gegeven ? *gegeven : ExportText(deel, db.notities, uint32_t(id)));
        if (deel.Versie() == ClsGedcomSchrijver::Gedcom70) {
            // Only the text is escaped: the line itself begins with the record's pointer.
            deel.WriteLine(0, u"0 @N"_s + getal(id) + u"@ SNOTE "_s + deel.EscapeAt(tekst));
        } else {
            deel.WriteLine(0, u"0 @N"_s + getal(id) + u"@ NOTE"_s);
            deel.WriteLine(0, u"1 CONC "_s + tekst, true);
        }
        return true;
    };
    stukken.na = [&](size_t, bool) { schrijver.MeldRecord(); };
    schrijver.SchrijfNaastElkaar(stukken);
    schrijver.Notes.clear();
}
