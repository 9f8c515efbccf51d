/*
 * Turns pieces of the tree (notes, sources, event values, witnesses) into GEDCOM lines that the
 * record writers place at a level of their choosing. A pointer to a note or source goes out
 * together with an entry in the writer's tables, from which the record itself is written later, so
 * families and individuals must come before those records. Values kept as labelled lines in a note
 * are cut out of the caller's string in place. A caller therefore takes them out first and
 * registers the remaining text afterwards. Every line carries its level twice, as the argument of
 * WriteLine and as the digits it begins with, and the two must agree.
 */
#include "gedcom/GedcomSubstructuren.h"

#include "util/NsNotitieregel.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

QString getal(int64_t waarde)
{
    // The int64_t parameter holds each uint32_t id as it is, so an id of 3000000000 prints with
    // those digits and not as a negative number.
    return QString::number(waarde);
}

}

// ---- Sort-as lines

std::optional<QString> SortText(const ClsBestandMetTekstrecords& tabel, uint32_t tekstId)
{
    if (tekstId == 0)
        return std::nullopt;
    const uint32_t link = tabel.linkId(tekstId);
    if (link == 0)
        return std::nullopt;
    QString tekst = tabel.geefTekst(link);
    // Only a null text counts as absent here; a text that is empty but not null is still returned
    // as a sort text.
    if (tekst.isNull())
        return std::nullopt;
    return tekst;
}

void WriteSortAs(ClsGedcomSchrijver& schrijver, int level, QStringView tag, const std::optional<QString>& sortText)
{
    if (!schrijver.EigenTags() || !sortText)
        return;
    schrijver.WriteLine(level, getal(level) + u' ' + tag.toString() + u"AS "_s + *sortText, true);
}

// ---- Notes and sources

namespace {

bool schrijfNotitieverwijzing(ClsGedcomSchrijver& schrijver, int level, uint32_t notitieId, const QString& tekst)
{
    // Callers use the result to know whether a line stands in the file, for instance before
    // writing anything below it.
    if (tekst.isEmpty())
        return false;
    schrijver.WriteLine(level, NoteLinkPrefix(schrijver, level) + getal(notitieId) + u'@');
    return true;
}

}


QString NoteText(const ClsGedcomSchrijver& schrijver, const QString& tekst, bool onderGebeurtenis)
{
    // The marks are kept only when both conditions hold, so a note below an event in 5.5.1 loses
    // them just as a note in its own record does.
    return NsNotitieregel::ZonderMerk(tekst, onderGebeurtenis && schrijver.Versie() == ClsGedcomSchrijver::Gedcom70);
}

QString NoteLinkPrefix(const ClsGedcomSchrijver& schrijver, int level)
{
    switch (schrijver.Versie()) {
    case ClsGedcomSchrijver::Gedcom55:
    case ClsGedcomSchrijver::Gedcom551:
        return getal(level) + u" NOTE @N"_s;
    case ClsGedcomSchrijver::Gedcom70:
        return getal(level) + u" SNOTE @N"_s;
    default:
        return QString();
    }
}

QString ExportText(const ClsGedcomSchrijver& schrijver, const ClsBestandMetTekstrecords& tabel, uint32_t tekstId)
{
    if (tekstId == 0)
        return QString();
    return schrijver.ExpandMaterialPath(tabel.geefTekst(tekstId));
}

bool WriteNoteLink(ClsGedcomSchrijver& schrijver, ClsDatabase& db, int level, uint32_t notitieId)
{
    if (notitieId == 0)
        return false;
    const QString tekst = ExportText(schrijver, db.notities, notitieId);
    // The last argument says that this is the note's own text, so the table need not hold a copy
    // and the note is read from the tree again when its record is written.
    schrijver.ZetNotitie(int32_t(notitieId), tekst, true);
    return schrijfNotitieverwijzing(schrijver, level, notitieId, tekst);
}

bool WriteNoteLink(ClsGedcomSchrijver& schrijver, ClsDatabase& db, int level, uint32_t notitieId, const QString& tekst)
{
    if (notitieId == 0)
        return false;
    // The note's own text is filtered again for this comparison. If lines were taken out of the
    // text for an event, the two differ and the table has to keep the given text.
    schrijver.ZetNotitie(int32_t(notitieId), tekst, tekst == ExportText(schrijver, db.notities, notitieId));
    return schrijfNotitieverwijzing(schrijver, level, notitieId, tekst);
}

bool WriteNoteLink(ClsGedcomSchrijver& schrijver, int level, uint32_t notitieId, const QString& tekst)
{
    if (notitieId == 0)
        return false;
    schrijver.ZetNotitie(int32_t(notitieId), tekst);
    return schrijfNotitieverwijzing(schrijver, level, notitieId, tekst);
}

bool HasSourceText(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t bronId)
{
    return !ExportText(schrijver, db.bronnen, bronId).isEmpty();
}

bool WriteSourceLink(ClsGedcomSchrijver& schrijver, ClsDatabase& db, int level, uint32_t bronId)
{
    if (!schrijver.Instellingen().gedcom.ExportSource || !HasSourceText(schrijver, db, bronId))
        return false;
    // Registered only after the checks above, so a source without text gets neither a pointer nor
    // a record.
    schrijver.Sources.insert(int32_t(bronId));
    schrijver.WriteLine(level, getal(level) + u" SOUR @S"_s + getal(bronId) + u'@');
    return true;
}

std::vector<QString> NeemAndereWaarden(QString& notitie, QStringView gebeurtenis)
{
    namespace R = NsNotitieregel;
    std::vector<std::pair<R::Gelabeld, const char16_t*>> gevonden;
    for (const char16_t* label : R::AndereWaarden)
        for (R::Gelabeld& g : R::Lees(notitie, label))
            if (g.gebeurtenis == gebeurtenis)
                gevonden.emplace_back(std::move(g), label);
    // The search runs label by label, so the finds are grouped by label. Sorting on their start
    // restores the order of the note: finds at 40 and 90 for one label and 60 for the next come
    // out as 40, 60, 90.
    std::ranges::sort(gevonden, {}, [](const auto& g) { return g.first.begin; });
    std::vector<QString> uit;
    std::vector<R::Gelabeld> regels;
    for (auto& [g, label] : gevonden) {
        // The text is read before the move on the next line empties g. The empty event word makes
        // the line name no event, since it will stand below the event itself.
        uit.push_back(R::Regel(label, {}, g.tekst));
        regels.push_back(std::move(g));
    }
    // All lines go in one call, because their positions were read from the unchanged note and
    // would no longer fit after a first removal.
    if (!regels.empty())
        notitie = R::Zonder(notitie, regels);
    return uit;
}

Brondetails NeemBrondetails(QString& notitie, QStringView gebeurtenis, bool metBron)
{
    namespace R = NsNotitieregel;
    Brondetails uit;
    if (!metBron)
        return uit;
    // Takes the first line with this label that belongs to the event and passes the test. The note
    // is read anew on each call, since an earlier removal shifts what follows, and the function
    // returns right after its own removal for the same reason. Lines that fail the test are
    // skipped and stay in the note: a certainty of "2" is taken, "4" or "23" is left.
    const auto neem = [&](const char16_t* label, const auto& geldig) -> std::optional<QString> {
        for (R::Gelabeld& g : R::Lees(notitie, label)) {
            if (g.gebeurtenis != gebeurtenis || !geldig(g.tekst))
                continue;
            notitie = R::Zonder(notitie, {g});
            return std::move(g.tekst);
        }
        return std::nullopt;
    };
    // The import writes a certainty as its digit.
    uit.zekerheid = neem(R::Zekerheid, [](const QString& t) { return t.size() == 1 && t[0] >= u'0' && t[0] <= u'3'; });
    uit.datum = neem(R::Brondatum, [](const QString& t) { return !t.trimmed().isEmpty(); });
    return uit;
}

bool WriteSourceLink(ClsGedcomSchrijver& schrijver, ClsDatabase& db, int level, uint32_t bronId,
                     const Brondetails& details)
{
    if (!WriteSourceLink(schrijver, db, level, bronId))
        return false;
    // With the SOUR line at level 2 this gives DATA at 3 with the date at 4 below it, then QUAY at
    // 3. QUAY belongs to the citation and not to DATA, so it returns to level + 1.
    if (details.datum) {
        schrijver.WriteLine(level + 1, getal(level + 1) + u" DATA"_s);
        schrijver.WriteKeptDate(level + 2, *details.datum);
    }
    if (details.zekerheid)
        schrijver.WriteLine(level + 1, getal(level + 1) + u" QUAY "_s + *details.zekerheid, true);
    return true;
}

void WriteEventLine(ClsGedcomSchrijver& schrijver, const QString& kop, const std::optional<QString>& waarde)
{
    // The level is read back from the text before the first space, so kop has to begin with its
    // number: "1 BIRT " gives 1, and a note below it goes to 2.
    const int level = kop.left(kop.indexOf(u' ')).toInt();
    if (!waarde || waarde->isEmpty()) {
        schrijver.WriteLine(level, kop);
        return;
    }
    const bool zeven = schrijver.Versie() == ClsGedcomSchrijver::Gedcom70;
    // Some heads end in a space and others do not, so one is added only where it is missing: "1
    // DIV" with "Y" becomes "1 DIV Y". The comparison ignores case, but the value is written as it
    // was kept.
    if (!zeven || waarde->compare(u"Y"_s, Qt::CaseInsensitive) == 0) {
        schrijver.WriteLine(level, (kop.endsWith(u' ') ? kop : kop + u' ') + *waarde, true);
        return;
    }
    schrijver.WriteLine(level, kop);
    schrijver.WriteLine(level + 1,
                        getal(level + 1) + u" NOTE "_s + NsNotitieregel::Regel(NsNotitieregel::Waarde, {}, *waarde),
                        true);
}

// ---- Persons reached through links

bool IsLinkExported(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsPersoonKoppeling& link)
{
    ClsPersoonRecord persoon = db.leesPersoon(link.Koppeling.Persoon2Id);
    // An Id of 0 means that no person was read. The person must also be part of this export and
    // pass the privacy test, otherwise the pointer would lead to a record that the file does not
    // have.
    if (persoon.Id == 0 || !schrijver.BevatPersoon(int32_t(persoon.Id)) || !db.privacyToegestaan(persoon, false))
        return false;
    const int rol = link.Koppeling.KoppelingRol;
    if (rol != 13 && rol != 14)
        return true;
    // A marriage witness points at the family, which needs the other partner as well.
    for (const ClsPersoonKoppeling& partner : db.koppelingenVanPersoon(persoon.Id, NsKoppelingrollen::Partner, false)) {
        // The first partner link of the same relation decides. Without such a link there is no
        // family to point at, and the answer is false.
        if (partner.Koppeling.RelatieId == link.Koppeling.RelatieId)
            return schrijver.BevatPersoon(int32_t(partner.Koppeling.Persoon2Id));
    }
    return false;
}

namespace {

// The witness links of an owner in one role that the file may show.
PersoonKoppelingVector exporteerbareGetuigen(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t ownerId,
                                             int linkRole, std::optional<uint32_t> relatieId)
{
    PersoonKoppelingVector uit;
    for (const ClsPersoonKoppeling& k : db.koppelingenVanPersoon(ownerId, linkRole, false)) {
        // Without a relation id, links of every relation pass; a given id of 0 is still a filter
        // and keeps only links whose RelatieId is 0.
        if (relatieId && k.Koppeling.RelatieId != *relatieId)
            continue;
        if (IsLinkExported(schrijver, db, k))
            uit.push_back(k);
    }
    return uit;
}

}

void WriteWitnesses(ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t ownerId, int linkRole,
                    QStringView roleWord, int level, bool phraseForm, std::optional<uint32_t> relatieId)
{
    if (!schrijver.Instellingen().gedcom.ExportWitness)
        return;
    // At level 2 with phraseForm a witness becomes "2 ASSO", "3 ROLE OTHER" and "4 PHRASE";
    // without it the word stands directly on the ROLE line.
    for (const ClsPersoonKoppeling& k : exporteerbareGetuigen(schrijver, db, ownerId, linkRole, relatieId)) {
        schrijver.WriteLine(level, getal(level) + u" ASSO @I"_s + getal(k.Koppeling.Persoon2Id) + u'@');
        if (phraseForm) {
            schrijver.WriteLine(level + 1, getal(level + 1) + u" ROLE OTHER"_s);
            schrijver.WriteLine(level + 2, getal(level + 2) + u" PHRASE "_s + roleWord.toString());
        } else {
            schrijver.WriteLine(level + 1, getal(level + 1) + u" ROLE "_s + roleWord.toString());
        }
        // A certainty of 0 writes no line, so it cannot be told apart in the file from one that
        // was never set.
        if (schrijver.EigenTags() && k.Koppeling.Zekerheid != 0)
            schrijver.WriteLine(level + 1, getal(level + 1) + u" _QUAY "_s + getal(k.Koppeling.Zekerheid));
    }
}

bool IsRoleWrittenAtEvent(const ClsGedcomSchrijver& schrijver, int linkRole)
{
    if (schrijver.Versie() == ClsGedcomSchrijver::Gedcom70)
        return true;
    // The witnesses of the registrations, the baptism and the disposal come back through
    // the individual's "RELA" word; a family's witnesses so only where the pointer to the
    // family is written (always in 5.5, with the program's own tags in 5.5.1).
    switch (linkRole) {
    case 9: case 10: case 11: case 12: return false;
    // Of the versions that get this far, only 5.5.1 without the program's own tags yields true.
    case 7: case 8: case 43: case 49: return schrijver.Versie() != ClsGedcomSchrijver::Gedcom55 && !schrijver.EigenTags();
    default: return true;
    }
}

void WriteWitnessRoles(ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t ownerId,
                       std::span<const Getuigerol> rollen, int level, std::optional<uint32_t> relatieId)
{
    for (const Getuigerol& r : rollen)
        if (IsRoleWrittenAtEvent(schrijver, r.rol))
            WriteWitnesses(schrijver, db, ownerId, r.rol, r.woord, level, r.frase, relatieId);
}

bool HasWitnesses(const ClsGedcomSchrijver& schrijver, ClsDatabase& db, uint32_t ownerId,
                  std::span<const Getuigerol> rollen, uint32_t relatieId)
{
    const auto& g = schrijver.Instellingen().gedcom;
    if (!g.ExportWitness)
        return false;
    for (const Getuigerol& r : rollen) {
        // Applies the same role test and link filter as the writing itself, so a caller can decide
        // on an event line beforehand without promising witnesses that then fail to appear. It
        // stops at the first role that has one.
        if (IsRoleWrittenAtEvent(schrijver, r.rol) && !exporteerbareGetuigen(schrijver, db, ownerId, r.rol, relatieId).empty())
            return true;
    }
    return false;
}
