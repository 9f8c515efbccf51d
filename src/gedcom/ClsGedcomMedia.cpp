// The media links of the import: an OBJE structure, inline or pointing at an OBJE record,
// becomes a material (one per file name: its id is the id of the file name in the material
// texts) and a join from a person to it that says which event or fact it belongs to.

#include "gedcom/ClsGedcom.h"

#include "database/ClsDatabase.h"
#include "gedcom/GedcomTagMap.h"
#include "gedcom/NsGedcomKop.h"
#include "store/ClsMateriaalHoofdvenster.h"
#include "util/Materiaalpaden.h"
#include "util/NsNotitieregel.h"
#include "util/Vertaal.h"

#include <QUrl>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t EigenMedium = 0;
constexpr int32_t MediumVanGebeurtenis = 1;
constexpr int32_t MediumVanRelatie = 2;

}

std::vector<ClsMateriaalRecord> ClsGedcom::Mediumlezing::Materialen() const
{
    std::vector<ClsMateriaalRecord> uit;
    for (const Mediumbestand& bestand : bestanden) {
        ClsMateriaalRecord m = materiaal;
        m.PadId = bestand.padId;
        m.Id = bestand.padId;
        if (bestand.type >= 0)
            m.Type = bestand.type;
        uit.push_back(m);
    }
    return uit;
}

bool ClsGedcom::MaterialJoinExists(uint32_t ownerId, int32_t ownerKind, uint32_t materialId, int32_t role)
{
    const ClsMateriaalJoinRecord sleutel(ownerId, ownerKind, materialId, role);
    return Db().materiaalkoppeling(sleutel).has_value();
}

bool ClsGedcom::ReplaceMaterialJoin(const ClsMateriaalJoinRecord& join)
{
    // The changed fields lie outside the key: both records change where they are. A failed
    // write raises; it ends the import like every other table error.
    return Db().vervangMateriaalkoppeling(join);
}

std::vector<uint32_t> ClsGedcom::FollowMedium(const std::function<std::vector<uint32_t>()>& read)
{
    ClsGedcomXReference* verwijzing = Cursor.Reference();
    std::vector<uint32_t> ids;
    // The binding is the pointer's line, not the lines of the record it points at; so are a
    // TITL, a NOTE, an _ORDER and a _PRIVATE below it (GEDCOM 7), this link's own.
    if (m_followDepth == 0) {
        const int32_t regel = Cursor.RecordLine();
        const int32_t volgende = Cursor.CurrentLine();
        m_followedMediumLine = regel;
        m_linkValues = {};
        const std::vector<ClsGedcomLine>& regels = Lines();
        const uint32_t niveau = Cursor.CurrentRecord().Level;
        for (size_t i = size_t(volgende); i < regels.size() && regels[i].Level > niveau; ++i) {
            const int32_t tag = regels[i].Tag;
            if (regels[i].Level != niveau + 1
                || (tag != GedcomTag::TITL && tag != GedcomTag::NOTE && tag != GedcomTag::SNOTE
                    && tag != GedcomTag::U_ORDER && tag != GedcomTag::U_PRIVATE))
                continue;
            // Loaded for its value with its continuation lines.
            Cursor.SetCurrentLine(int32_t(i));
            Cursor.AppendContinuation();
            if (tag == GedcomTag::TITL) {
                m_linkValues.titel = Cursor.CurrentRecord().Value().toString();
            } else if (tag == GedcomTag::U_ORDER) {
                if (const std::optional<int32_t> volgorde = ValueAsNumber())
                    m_linkValues.volgorde = volgorde;
            } else if (tag == GedcomTag::U_PRIVATE) {
                m_linkValues.prive = true;
            } else {
                m_linkValues.notitie = AppendLine(m_linkValues.notitie, ReadNoteText());
            }
        }
        if (m_linkValues.heeft()) {
            Cursor.SetCurrentLine(regel);
            Cursor.AppendContinuation();
            Cursor.SetCurrentLine(volgende);
        }
    }
    if (verwijzing != nullptr && EnterFollow()) {
        try {
            if (Cursor.FollowReference(*verwijzing, [&] { ids = read(); }) && !ids.empty())
                verwijzing->Value = int32_t(ids.front());
        } catch (...) {
            // The import ends on this error; only the depth is undone.
            --m_followDepth;
            throw;
        }
        --m_followDepth;
    }
    // What stands below a pointer describes the link (a title, a crop); it is no part of
    // the structure around it.
    Cursor.SkipSubstructures();
    return ids;
}

QString ClsGedcom::FileName(QStringView value) const
{
    // GEDCOM 7 names a file by a URL reference; earlier versions by its name as it is.
    if (Version() < NsGedcomKop::Gedcom70)
        return value.toString();
    QString naam = QUrl::fromPercentEncoding(value.toUtf8());
    if (naam.startsWith(u"file://", Qt::CaseInsensitive)) {
        naam.remove(0, 7);
        // "file:///C:/x" names a drive; "file:///x" the root.
        if (naam.size() >= 3 && naam[0] == u'/' && naam[1].isLetter() && naam[2] == u':')
            naam.remove(0, 1);
    }
    return naam;
}

ClsGedcom::Mediumlezing ClsGedcom::ReadMediumHere(int32_t kind)
{
    ClsDatabase& db = Db();
    Mediumlezing lezing;
    lezing.materiaal.Publiek = 1;
    lezing.materiaal.Type = ClsMateriaalRecord::Overig;
    lezing.koppeling.Publiek = 1;
    lezing.koppelregel = m_followDepth > 0 ? m_followedMediumLine : Cursor.RecordLine();
    const int32_t regelnummer = Cursor.LineNumber();
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    // The notes of an event's medium follow its title in the description, as a person's own
    // medium keeps them.
    QString notities;
    while (ReadSubLine(niveau)) {
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        switch (regel.Tag) {
        case GedcomTag::FILE: {
            // Every file an OBJE names is a material of its own (5.5 allows several).
            const uint32_t pad = db.tekstId(db.materiaalteksten, 0, FileName(regel.Value()), true);
            if (pad != 0)
                lezing.bestanden.push_back({pad, -1, Cursor.RecordLine()});
            continue;
        }
        case GedcomTag::FORM: {
            // GEDCOM 7 names a media type ("image/jpeg"): its subtype stands for the extension.
            QStringView vorm = regel.Value();
            vorm = vorm.mid(vorm.lastIndexOf(u'/') + 1);
            const int32_t type =
                vorm.isEmpty() ? ClsMateriaalRecord::Overig : MaterialTypeOfExtension(u'.' + vorm.toString());
            // The FORM of a file stands below it (5.5.1) or after it (5.5, 7.0); one before
            // any file is the form of them all.
            if (!lezing.bestanden.empty() && lezing.bestanden.back().type < 0)
                lezing.bestanden.back().type = type;
            else
                lezing.materiaal.Type = type;
            continue;
        }
        // The kind of medium below a FORM (5.5.1 TYPE, 7.0 MEDI: "photo") has no field.
        case GedcomTag::TYPE:
        case GedcomTag::MEDI:
            if (regel.Level > niveau + 1) {
                if (!regel.Value().trimmed().isEmpty())
                    CountNotKept(GedcomTagMap::Naam(regel.Tag).toString() + u' ' + regel.Value().trimmed().toString(),
                                 Cursor.RecordLine());
                continue;
            }
            break;
        // The program's own lines of a link: an event's media have no other place for them.
        case GedcomTag::U_PRIVATE:
            lezing.materiaal.Publiek = 0;
            lezing.koppeling.Publiek = 0;
            continue;
        case GedcomTag::U_ORDER:
            if (const std::optional<int32_t> volgorde = ValueAsNumber())
                lezing.volgorde = volgorde;
            continue;
        case GedcomTag::U_TITLAS:
            lezing.sorteerAls = regel.Value().toString();
            continue;
        default:
            break;
        }
        if (kind == EigenMedium) {
            switch (regel.Tag) {
            case GedcomTag::NOTE:
            case GedcomTag::SNOTE:
                lezing.omschrijving = AppendLine(lezing.omschrijving, ReadNoteText());
                break;
            case GedcomTag::TITL:
                lezing.omschrijving += regel.Value();
                break;
            default:
                break;
            }
        } else if (regel.Tag == GedcomTag::TITL) {
            lezing.omschrijving = regel.Value().toString();
        } else if (regel.Tag == GedcomTag::NOTE || regel.Tag == GedcomTag::SNOTE) {
            notities = AppendLine(notities, ReadNoteText());
        } else if (kind == MediumVanRelatie && regel.Tag == GedcomTag::U_PARTNER) {
            if (const ClsGedcomXReference* partner = Cursor.Reference())
                lezing.partner = uint32_t(partner->Value);
        }
    }
    lezing.omschrijving = AppendLine(lezing.omschrijving, notities);
    const uint32_t omschrijvingId = db.materiaalteksten.tekstId(lezing.omschrijving, true);
    lezing.materiaal.OmschrijvingId = omschrijvingId;
    lezing.koppeling.OmschrijvingId = omschrijvingId;
    if (m_followDepth > 0 && m_linkValues.heeft()) {
        const Koppelwaarden eigen = std::exchange(m_linkValues, {});
        if (eigen.titel || !eigen.notitie.isEmpty())
            lezing.koppeling.OmschrijvingId =
                db.materiaalteksten.tekstId(AppendLine(eigen.titel.value_or(lezing.omschrijving), eigen.notitie), true);
        if (eigen.volgorde)
            lezing.volgorde = eigen.volgorde;
        if (eigen.prive)
            lezing.koppeling.Publiek = 0;
    }
    // The sort-as text belongs to the description as it stands after the block.
    if (!lezing.sorteerAls.isEmpty() && omschrijvingId != 0)
        db.materiaalteksten.ZetDoorverwijzing(omschrijvingId, db.materiaalteksten.tekstId(lezing.sorteerAls, true),
                                              true);
    if (lezing.bestanden.empty()) {
        // A link without a file: there is nothing to store.
        Log(Vertaal(u"Materiaalbestand heeft geen ID"_s) + Vertaal(u" op regel "_s) + QString::number(regelnummer), 1);
    }
    return lezing;
}

void ClsGedcom::StoreMaterialJoin(const ClsMateriaalRecord& material, ClsMateriaalJoinRecord& join)
{
    ClsDatabase& db = Db();
    join.Id2 = material.Id;
    join.Soort2 = Joinsoort::Materiaal;
    if (MaterialJoinExists(join.Id1, join.Soort1, join.Id2, join.Soort2))
        ReplaceMaterialJoin(join);
    else
        db.controleerMateriaalId(join.Id1, join.Soort1, material, join, false);
}

void ClsGedcom::CountBindingReplaced(const ClsMateriaalRecord& material, const ClsMateriaalJoinRecord& join,
                                     int32_t line)
{
    // A person holds one join per file, and so one event: the event read last takes the
    // file, and the one it had is counted. The person's own medium gives way to an event's.
    const ClsMateriaalJoinRecord sleutel(join.Id1, join.Soort1, material.Id, Joinsoort::Materiaal);
    const std::optional<ClsMateriaalJoinRecord> opgeslagen = Db().materiaalkoppeling(sleutel);
    // What is named is the binding that gives way, by the line that made it.
    int32_t& koppelregel = m_bindingLines[(quint64(join.Id1) << 32) | material.Id];
    const int32_t vorige = std::exchange(koppelregel, line);
    if (!opgeslagen || opgeslagen->MateriaalGebeurtenis == ClsMateriaalHoofdvenster::GebeurtenisPersoon
        || (opgeslagen->MateriaalGebeurtenis == join.MateriaalGebeurtenis && opgeslagen->GebeurtenisId == join.GebeurtenisId))
        return;
    m_bindingsNotKept.emplace_back(vorige, Db().materiaalteksten.geefTekst(material.PadId));
}

uint32_t ClsGedcom::ReadMultimediaObject(ClsPersoonRecord& person, int32_t order, QString& note)
{
    if (!Cursor.CurrentRecord().Pointer().isNull()) {
        const std::vector<uint32_t> ids =
            FollowMedium([&] { return std::vector<uint32_t>{ReadMultimediaObject(person, order, note)}; });
        return ids.empty() ? 0 : ids.front();
    }
    ClsDatabase& db = Db();
    const Mediumlezing lezing = ReadMediumHere(EigenMedium);
    const std::vector<ClsMateriaalRecord> materialen = lezing.Materialen();
    for (size_t i = 0; i < materialen.size(); ++i) {
        const ClsMateriaalRecord& materiaal = materialen[i];
        ClsMateriaalJoinRecord koppeling = lezing.koppeling;
        // The files of one OBJE stand together in the person's order.
        koppeling.Volgorde = lezing.volgorde.value_or(order) + int32_t(i);
        koppeling.Id1 = person.Id;
        koppeling.Soort1 = Joinsoort::Persoon;
        koppeling.Id2 = materiaal.Id;
        koppeling.Soort2 = Joinsoort::Materiaal;
        if (const std::optional<ClsMateriaalJoinRecord> opgeslagen = db.materiaalkoppeling(koppeling)) {
            // The person holds one link to a file: a later link under a title of its own is a
            // line of the person's note, which the export gives back as a link; one without a
            // title leaves the first link as it is.
            const QString titel = db.materiaalteksten.geefTekst(koppeling.OmschrijvingId);
            const QString eerder = db.materiaalteksten.geefTekst(opgeslagen->OmschrijvingId);
            if (!eerder.isEmpty() && titel != eerder) {
                if (!titel.isEmpty()) {
                    // With its own order and public flag, so that it goes out in its place.
                    const NsNotitieregel::Mediumkoppeling later{.bestand = db.materiaalteksten.geefTekst(materiaal.PadId),
                                                                .titel = titel,
                                                                .volgorde = koppeling.Volgorde,
                                                                .prive = koppeling.Publiek == 0};
                    note = NsNotitieregel::VoegToe(note, NsNotitieregel::Medium, {}, NsNotitieregel::MediumTekst(later));
                    CountLoss(Vertaal(u"Volgende koppeling van een persoon aan hetzelfde mediabestand als regel van "
                                      u"de notitie bewaard"_s),
                              lezing.koppelregel + 1, 0);
                }
                m_mediaFilesKept.insert(lezing.bestanden[i].regel);
                continue;
            }
            // The same file again: the join keeps the event it was given.
            koppeling.MateriaalGebeurtenis = opgeslagen->MateriaalGebeurtenis;
            koppeling.GebeurtenisId = opgeslagen->GebeurtenisId;
            ReplaceMaterialJoin(koppeling);
            // The persons already read keep the modification date their records gave.
            db.wijzigMateriaal(materiaal, false);
        } else {
            koppeling.MateriaalGebeurtenis = ClsMateriaalHoofdvenster::GebeurtenisPersoon;
            koppeling.GebeurtenisId = person.Id;
            db.controleerMateriaalId(person.Id, Joinsoort::Persoon, materiaal, koppeling, false);
        }
        m_mediaFilesKept.insert(lezing.bestanden[i].regel);
    }
    return materialen.empty() ? 0 : materialen.front().Id;
}

std::vector<uint32_t> ClsGedcom::StoreEventMedium(const Mediumlezing& lezing, uint32_t personId, int32_t eventCode,
                                                  uint32_t belongsTo, QString* note, QStringView event)
{
    ClsDatabase& db = Db();
    std::vector<uint32_t> ids;
    const std::vector<ClsMateriaalRecord> materialen = lezing.Materialen();
    for (size_t i = 0; i < materialen.size(); ++i) {
        ClsMateriaalJoinRecord koppeling = lezing.koppeling;
        koppeling.Id1 = personId;
        koppeling.Soort1 = Joinsoort::Persoon;
        koppeling.MateriaalGebeurtenis = eventCode;
        koppeling.GebeurtenisId = belongsTo;
        if (lezing.volgorde)
            koppeling.Volgorde = *lezing.volgorde + int32_t(i);
        m_mediaFilesKept.insert(lezing.bestanden[i].regel);
        // The person holds one join per file: a later link of the same event under a title
        // of its own is a line of the event's note, which the export gives back below it.
        const ClsMateriaalJoinRecord sleutel(personId, Joinsoort::Persoon, materialen[i].Id, Joinsoort::Materiaal);
        if (const std::optional<ClsMateriaalJoinRecord> opgeslagen = note ? db.materiaalkoppeling(sleutel) : std::nullopt;
            opgeslagen && opgeslagen->MateriaalGebeurtenis == eventCode && opgeslagen->GebeurtenisId == belongsTo
            && koppeling.OmschrijvingId != 0 && koppeling.OmschrijvingId != opgeslagen->OmschrijvingId) {
            const NsNotitieregel::Mediumkoppeling later{
                .bestand = db.materiaalteksten.geefTekst(materialen[i].PadId),
                .titel = db.materiaalteksten.geefTekst(koppeling.OmschrijvingId),
                // Its order only where it is its own: a 7.0 pointer reads its record's.
                .volgorde = lezing.volgorde && koppeling.Volgorde != opgeslagen->Volgorde
                                ? std::optional<int32_t>(koppeling.Volgorde)
                                : std::nullopt,
                .prive = koppeling.Publiek == 0};
            *note = NsNotitieregel::VoegToe(*note, NsNotitieregel::Medium, event, NsNotitieregel::MediumTekst(later));
            CountLoss(Vertaal(u"Volgende koppeling van een gebeurtenis aan hetzelfde mediabestand als regel van haar "
                              u"notitie bewaard"_s),
                      lezing.koppelregel + 1, 0);
            ids.push_back(materialen[i].Id);
            continue;
        }
        // A later link of the same event without a title leaves the first as it is.
        if (note && koppeling.OmschrijvingId == 0) {
            if (const std::optional<ClsMateriaalJoinRecord> opgeslagen = db.materiaalkoppeling(sleutel);
                opgeslagen && opgeslagen->MateriaalGebeurtenis == eventCode && opgeslagen->GebeurtenisId == belongsTo
                && opgeslagen->OmschrijvingId != 0) {
                ids.push_back(materialen[i].Id);
                continue;
            }
        }
        CountBindingReplaced(materialen[i], koppeling, lezing.koppelregel);
        StoreMaterialJoin(materialen[i], koppeling);
        ids.push_back(materialen[i].Id);
    }
    return ids;
}

std::vector<uint32_t> ClsGedcom::ReadMultimediaLink(ClsPersoonRecord& person, int32_t eventCode, uint32_t belongsTo,
                                                   QString* note, QStringView event)
{
    if (!Cursor.CurrentRecord().Pointer().isNull())
        return FollowMedium([&] { return ReadMultimediaLink(person, eventCode, belongsTo, note, event); });
    return StoreEventMedium(ReadMediumHere(MediumVanGebeurtenis), person.Id, eventCode, belongsTo, note, event);
}

void ClsGedcom::StoreRelationMedium(const Mediumlezing& lezing, const ClsRelatieRecord& relation, int32_t eventCode,
                                    QString* note, QStringView event)
{
    std::vector<uint32_t> personen;
    if (lezing.partner != 0)
        personen.push_back(lezing.partner);
    else
        personen = {relation.Persoon1Id, relation.Persoon2Id};
    const std::vector<ClsMateriaalRecord> materialen = lezing.Materialen();
    for (size_t i = 0; i < materialen.size(); ++i) {
        bool later = false;
        for (const uint32_t persoon : personen) {
            if (persoon == 0)
                continue;
            ClsMateriaalJoinRecord koppeling = lezing.koppeling;
            koppeling.Id1 = persoon;
            koppeling.Soort1 = Joinsoort::Persoon;
            koppeling.MateriaalGebeurtenis = eventCode;
            koppeling.GebeurtenisId = relation.RelatieId;
            // The order an export writes below the link, as a person's event medium keeps it.
            if (lezing.volgorde)
                koppeling.Volgorde = *lezing.volgorde + int32_t(i);
            m_mediaFilesKept.insert(lezing.bestanden[i].regel);
            // The same event's later link to the file has no place beside the first: the
            // first keeps its title, and the later one is a line of the relation's note, which
            // the export gives back after the first.
            const ClsMateriaalJoinRecord sleutel(persoon, Joinsoort::Persoon, materialen[i].Id, Joinsoort::Materiaal);
            if (const std::optional<ClsMateriaalJoinRecord> opgeslagen = Db().materiaalkoppeling(sleutel);
                opgeslagen && opgeslagen->MateriaalGebeurtenis == eventCode
                && opgeslagen->GebeurtenisId == relation.RelatieId && opgeslagen->OmschrijvingId != 0
                && koppeling.OmschrijvingId != opgeslagen->OmschrijvingId) {
                if (koppeling.OmschrijvingId != 0 && !later) {
                    KeepLaterRelationMedium(lezing, materialen[i], koppeling, *opgeslagen, note, event);
                    later = true;
                }
                continue;
            }
            CountBindingReplaced(materialen[i], koppeling, lezing.koppelregel);
            StoreMaterialJoin(materialen[i], koppeling);
        }
    }
}

void ClsGedcom::KeepLaterRelationMedium(const Mediumlezing& lezing, const ClsMateriaalRecord& material,
                                        const ClsMateriaalJoinRecord& join, const ClsMateriaalJoinRecord& first,
                                        QString* note, QStringView event)
{
    ClsDatabase& db = Db();
    if (!note) {
        CountNotKept(u"OBJE "_s + db.materiaalteksten.geefTekst(material.PadId), lezing.koppelregel);
        return;
    }
    const QString tekst = NsNotitieregel::MediumTekst(
        {.bestand = db.materiaalteksten.geefTekst(material.PadId),
         .titel = db.materiaalteksten.geefTekst(join.OmschrijvingId),
         // Its order only where it is its own: a 7.0 pointer reads its record's.
         .volgorde = lezing.volgorde && join.Volgorde != first.Volgorde ? std::optional<int32_t>(join.Volgorde)
                                                                         : std::nullopt,
         .prive = join.Publiek == 0});
    // An export writes the later link after the first link of each partner: it is kept once.
    const std::vector<NsNotitieregel::Gelabeld> eerder = NsNotitieregel::Lees(*note, NsNotitieregel::Medium);
    if (std::ranges::any_of(eerder, [&](const NsNotitieregel::Gelabeld& r) { return r.gebeurtenis == event && r.tekst == tekst; }))
        return;
    *note = NsNotitieregel::VoegToe(*note, NsNotitieregel::Medium, event, tekst);
    CountLoss(Vertaal(u"Volgende koppeling van een gebeurtenis aan hetzelfde mediabestand als regel van haar "
                      u"notitie bewaard"_s),
              lezing.koppelregel + 1, 0);
}

uint32_t ClsGedcom::ReadRelationMultimedia(const ClsRelatieRecord& relation, int32_t eventCode, QString* note,
                                           QStringView event)
{
    if (!Cursor.CurrentRecord().Pointer().isNull()) {
        const std::vector<uint32_t> ids = FollowMedium(
            [&] { return std::vector<uint32_t>{ReadRelationMultimedia(relation, eventCode, note, event)}; });
        return ids.empty() ? 0 : ids.front();
    }
    const Mediumlezing lezing = ReadMediumHere(MediumVanRelatie);
    StoreRelationMedium(lezing, relation, eventCode, note, event);
    return lezing.bestanden.empty() ? 0 : lezing.bestanden.front().padId;
}

std::vector<uint32_t> ClsGedcom::StoreCitationMedia(ClsPersoonRecord& person, int32_t eventCode, uint32_t belongsTo)
{
    std::vector<uint32_t> ids;
    for (const Mediumlezing& lezing : std::exchange(m_citationMedia, {})) {
        const std::vector<uint32_t> deze = StoreEventMedium(lezing, person.Id, eventCode, belongsTo);
        ids.insert(ids.end(), deze.begin(), deze.end());
    }
    return ids;
}

void ClsGedcom::StoreCitationMedia(const ClsRelatieRecord& relation, int32_t eventCode)
{
    for (const Mediumlezing& lezing : std::exchange(m_citationMedia, {}))
        StoreRelationMedium(lezing, relation, eventCode);
}

void ClsGedcom::ReadCitationMedium()
{
    if (Cursor.CurrentRecord().Pointer().isNull()) {
        m_citationMedia.push_back(ReadMediumHere(MediumVanGebeurtenis));
        return;
    }
    FollowMedium([&] {
        m_citationMedia.push_back(ReadMediumHere(MediumVanGebeurtenis));
        return std::vector<uint32_t>{};
    });
}

void ClsGedcom::FindMediaFiles()
{
    m_mediaFiles.clear();
    m_mediaFilesKept.clear();
    const std::vector<ClsGedcomLine>& regels = Lines();
    for (size_t i = 0; i < regels.size(); ++i) {
        const ClsGedcomLine& regel = regels[i];
        if (regel.Tag != GedcomTag::FILE || regel.Level == 0 || regel.Value().isEmpty())
            continue;
        // The structure the FILE stands in: the nearest line above it one level up.
        size_t boven = i;
        while (boven > 0 && regels[boven - 1].Level >= regel.Level)
            --boven;
        if (boven == 0)
            continue;
        const int32_t tag = regels[boven - 1].Tag;
        if (regels[boven - 1].Level + 1 == regel.Level
            && (tag == GedcomTag::OBJE || tag == GedcomTag::U_OBJE || tag == GedcomRecord::OBJE))
            m_mediaFiles.emplace_back(int32_t(i), FileName(regel.Value()));
    }
}

QString ClsGedcom::MediaNietOvergenomenMelding(qsizetype aantal, const QStringList& namen)
{
    return QString::number(aantal) + Vertaal(u" mediabestanden niet overgenomen: "_s) + namen.join(u", "_s);
}

void ClsGedcom::LogMediaFilesNotKept()
{
    // A file that names many lists the first of them; the count is whole.
    constexpr qsizetype GenoemdeNamen = 10;
    QStringList namen;
    qsizetype aantal = 0;
    for (const auto& [regel, naam] : m_mediaFiles) {
        if (m_mediaFilesKept.contains(regel))
            continue;
        if (++aantal <= GenoemdeNamen)
            namen << naam + Vertaal(u" (regel "_s) + QString::number(regel + 1) + u')';
    }
    if (aantal > GenoemdeNamen)
        namen << u"…"_s;
    if (aantal > 0)
        Log(MediaNietOvergenomenMelding(aantal, namen), 1);
    QStringList koppelingen;
    for (const auto& [regel, naam] : m_bindingsNotKept) {
        if (koppelingen.size() == GenoemdeNamen) {
            koppelingen << u"…"_s;
            break;
        }
        koppelingen << naam + Vertaal(u" (regel "_s) + QString::number(regel + 1) + u')';
    }
    if (!m_bindingsNotKept.empty())
        Log(QString::number(m_bindingsNotKept.size())
                + Vertaal(u" mediakoppelingen niet overgenomen (een bestand hoort bij één gebeurtenis van een persoon): "_s)
                + koppelingen.join(u", "_s),
            1);
    m_bindingsNotKept.clear();
    m_bindingLines.clear();
    m_mediaFiles.clear();
    m_mediaFilesKept.clear();
    m_citationMedia.clear();
}
