// The media links of the import: an OBJE structure, inline or pointing at an OBJE record,
// becomes a material (one per file name: its id is the id of the file name in the material
// texts) and a join from a person to it that says which event or fact it belongs to.

#include "gedcom/ClsGedcom.h"

#include "database/ClsDatabase.h"
#include "gedcom/GedcomTagMap.h"
#include "gedcom/NsGedcomKop.h"
#include "store/ClsMateriaalHoofdvenster.h"
#include "util/Materiaalpaden.h"
#include "util/Vertaal.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t EigenMedium = 0;
constexpr int32_t MediumVanGebeurtenis = 1;
constexpr int32_t MediumVanRelatie = 2;

}

struct ClsGedcom::Mediumlezing {
    ClsMateriaalRecord materiaal;
    ClsMateriaalJoinRecord koppeling;
    QString omschrijving;
    QString sorteerAls;
    std::optional<int32_t> volgorde;
    uint32_t partner = 0;
};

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

uint32_t ClsGedcom::FollowMedium(const std::function<uint32_t()>& read)
{
    ClsGedcomXReference* verwijzing = Cursor.Reference();
    uint32_t id = 0;
    if (verwijzing != nullptr && EnterFollow()) {
        try {
            if (Cursor.FollowReference(*verwijzing, [&] { id = read(); }))
                verwijzing->Value = int32_t(id);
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
    return id;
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
    const int32_t regelnummer = Cursor.LineNumber();
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    while (ReadSubLine(niveau)) {
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        switch (regel.Tag) {
        case GedcomTag::FILE:
            lezing.materiaal.PadId =
                db.tekstId(db.materiaalteksten, lezing.materiaal.PadId, FileName(regel.Value()), true);
            lezing.materiaal.Id = lezing.materiaal.PadId;
            continue;
        case GedcomTag::FORM: {
            // GEDCOM 7 names a media type ("image/jpeg"): its subtype stands for the extension.
            QStringView vorm = regel.Value();
            vorm = vorm.mid(vorm.lastIndexOf(u'/') + 1);
            lezing.materiaal.Type =
                vorm.isEmpty() ? ClsMateriaalRecord::Overig : MaterialTypeOfExtension(u'.' + vorm.toString());
            continue;
        }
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
            case GedcomTag::U_PRIVATE:
                lezing.materiaal.Publiek = 0;
                lezing.koppeling.Publiek = 0;
                break;
            case GedcomTag::U_ORDER:
                if (const std::optional<int32_t> volgorde = ValueAsNumber())
                    lezing.volgorde = volgorde;
                break;
            case GedcomTag::U_TITLAS:
                lezing.sorteerAls = regel.Value().toString();
                break;
            default:
                break;
            }
        } else if (regel.Tag == GedcomTag::TITL) {
            lezing.omschrijving = regel.Value().toString();
        } else if (kind == MediumVanRelatie && regel.Tag == GedcomTag::U_PARTNER) {
            if (const ClsGedcomXReference* partner = Cursor.Reference())
                lezing.partner = uint32_t(partner->Value);
        }
    }
    const uint32_t omschrijvingId = db.materiaalteksten.tekstId(lezing.omschrijving, true);
    lezing.materiaal.OmschrijvingId = omschrijvingId;
    lezing.koppeling.OmschrijvingId = omschrijvingId;
    // The sort-as text belongs to the description as it stands after the block.
    if (!lezing.sorteerAls.isEmpty() && omschrijvingId != 0)
        db.materiaalteksten.ZetDoorverwijzing(omschrijvingId, db.materiaalteksten.tekstId(lezing.sorteerAls, true),
                                              true);
    if (lezing.materiaal.Id == 0) {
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

uint32_t ClsGedcom::ReadMultimediaObject(ClsPersoonRecord& person, int32_t order)
{
    if (!Cursor.CurrentRecord().Pointer().isNull())
        return FollowMedium([&] { return ReadMultimediaObject(person, order); });
    ClsDatabase& db = Db();
    Mediumlezing lezing = ReadMediumHere(EigenMedium);
    if (lezing.materiaal.Id == 0)
        return 0;
    ClsMateriaalJoinRecord& koppeling = lezing.koppeling;
    koppeling.Volgorde = lezing.volgorde.value_or(order);
    koppeling.Id1 = person.Id;
    koppeling.Soort1 = Joinsoort::Persoon;
    koppeling.Id2 = lezing.materiaal.Id;
    koppeling.Soort2 = Joinsoort::Materiaal;
    if (const std::optional<ClsMateriaalJoinRecord> opgeslagen = db.materiaalkoppeling(koppeling)) {
        // The same file again: the join keeps the event it was given.
        koppeling.MateriaalGebeurtenis = opgeslagen->MateriaalGebeurtenis;
        koppeling.GebeurtenisId = opgeslagen->GebeurtenisId;
        ReplaceMaterialJoin(koppeling);
        // The persons already read keep the modification date their records gave.
        db.wijzigMateriaal(lezing.materiaal, false);
    } else {
        koppeling.MateriaalGebeurtenis = ClsMateriaalHoofdvenster::GebeurtenisPersoon;
        koppeling.GebeurtenisId = person.Id;
        db.controleerMateriaalId(person.Id, Joinsoort::Persoon, lezing.materiaal, koppeling, false);
    }
    return lezing.materiaal.Id;
}

uint32_t ClsGedcom::ReadMultimediaLink(ClsPersoonRecord& person, int32_t eventCode, uint32_t belongsTo)
{
    if (!Cursor.CurrentRecord().Pointer().isNull())
        return FollowMedium([&] { return ReadMultimediaLink(person, eventCode, belongsTo); });
    Mediumlezing lezing = ReadMediumHere(MediumVanGebeurtenis);
    if (lezing.materiaal.Id == 0)
        return 0;
    lezing.koppeling.Id1 = person.Id;
    lezing.koppeling.Soort1 = Joinsoort::Persoon;
    lezing.koppeling.MateriaalGebeurtenis = eventCode;
    lezing.koppeling.GebeurtenisId = belongsTo;
    StoreMaterialJoin(lezing.materiaal, lezing.koppeling);
    return lezing.materiaal.Id;
}

uint32_t ClsGedcom::ReadRelationMultimedia(const ClsRelatieRecord& relation, int32_t eventCode)
{
    if (!Cursor.CurrentRecord().Pointer().isNull())
        return FollowMedium([&] { return ReadRelationMultimedia(relation, eventCode); });
    Mediumlezing lezing = ReadMediumHere(MediumVanRelatie);
    if (lezing.materiaal.Id == 0)
        return 0;
    lezing.koppeling.Soort1 = Joinsoort::Persoon;
    lezing.koppeling.MateriaalGebeurtenis = eventCode;
    lezing.koppeling.GebeurtenisId = relation.RelatieId;
    std::vector<uint32_t> personen;
    if (lezing.partner != 0)
        personen.push_back(lezing.partner);
    else
        personen = {relation.Persoon1Id, relation.Persoon2Id};
    for (const uint32_t persoon : personen) {
        if (persoon == 0)
            continue;
        ClsMateriaalJoinRecord koppeling = lezing.koppeling;
        koppeling.Id1 = persoon;
        StoreMaterialJoin(lezing.materiaal, koppeling);
    }
    return lezing.materiaal.Id;
}
