/*
 * Puts one link row into Dutch words and finds the date of the event behind it.
 * Koppeling.KoppelingRol steers nearly all of it: it picks the relative's word, the event name and
 * the source of the date. Person events of a witness row are dated from the row's own Persoon
 * copy; relation events need the database, where the linked person's partner rows are searched for
 * the same RelatieId. The overloads without a database argument take Nskestrum::OpenDatabase and
 * differ in what they still give when it is null.
 */
#include "database/ClsPersoonKoppeling.h"

#include "platform/ClsDiensten.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "database/ZoekKoppelingen.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <string>


using namespace Qt::StringLiterals;

namespace {

QString generatievoorvoegsel(int32_t generatie)
{
    // The service is optional: while it is null, a grandparent gets the bare word for a parent,
    // without a prefix.
    const Generatievoorvoegselfunctie functie = Diensten()->generatievoorvoegsel;
    return functie != nullptr ? functie(generatie) : QString();
}

bool isAlsGetuigeRol(int rol)
{
    // From 22 on only the even roles count: 22 is accepted, 23 is not, and 19 to 21 fall between
    // the two ranges.
    return (rol >= 13 && rol <= 18) || (rol >= 22 && rol <= 54 && rol % 2 == 0);
}

// The date of a person event behind an as-witness row, from the copy of the linked person.
ClsDatum persoonsgebeurtenisDatum(const ClsPersoonKoppeling& k, bool& isPersoonsgebeurtenis)
{
    // The flag tells an event without a date from a role that is no person event, since both give
    // an empty date.
    isPersoonsgebeurtenis = true;
    const ClsPersoonRecord& p = k.Persoon;
    switch (k.Koppeling.KoppelingRol) {
    case 15: case 22: case 24: return p.DatumGeboorteaangifte;
    case 17: case 26: case 28: case 30: case 32: case 34: return p.DatumDoop;
    case 16: case 36: case 38: return p.DatumOverlijdenaangifte;
    case 18: case 40: case 42: return p.DatumLijkbezorging;
    default: isPersoonsgebeurtenis = false; return ClsDatum();
    }
}

bool isRelatiegebeurtenis(int rol)
{
    // With the roles of persoonsgebeurtenisDatum these make up all that isAlsGetuigeRol accepts. A
    // role added there needs a place in one of the two, or Beschrijving stops at the person's
    // name.
    switch (rol) {
    case 13: case 14: case 44: case 46: case 48: case 50: case 52: case 54: return true;
    default: return false;
    }
}

QString persoonMarkup(ClsDatabase& db, const ClsPersoonRecord& persoon, bool metId, bool idBinnenKleur)
{
    const QString id = metId ? u"Id "_s + QString::number(persoon.Id) + u"; "_s : QString();
    // The Id goes either before the colour or inside it. Only the name is escaped, so the FONT
    // tags around it stay markup.
    QString tekst = idBinnenKleur ? QString() : id;
    tekst += PersoonFontColor(persoon);
    if (idBinnenKleur)
        tekst += id;
    tekst += Nsstringtool::TextToHtml(db.naamTekst(persoon, 1, true)) + u"</FONT>"_s;
    return tekst;
}

// Without a tree the burial rows have no disposal kind to name.
QString gebeurtenisNaam(const ClsPersoonKoppeling& k, ClsDatabase* database)
{
    const char16_t* naam = nullptr;
    switch (k.Koppeling.KoppelingRol) {
    case 7: case 45: naam = u"Burgerlijk huwelijk"; break;
    case 9: case 15: case 21: case 22: case 23: case 24:
    case 10: case 16: case 35: case 36: case 37: case 38: naam = u"Aangifte"; break;
    case 11: case 17: case 25: case 26: case 27: case 28: naam = u"Doop"; break;
    case 29: case 30: case 31: case 32: case 33: case 34: naam = u"Besnijdenis"; break;
    case 12: case 18: case 39: case 40: case 41: case 42: {
        if (database == nullptr)
            return QString();
        // The noun depends on how this person was laid to rest, so it is read from the record of
        // Persoon1Id, not from the row's Persoon copy.
        const QString noun = database->leesPersoon(k.Koppeling.Persoon1Id).LijkbezorgingNaam();
        return noun.isEmpty() ? QString() : Vertaal(noun);
    }
    case 43: naam = u"Ondertrouw"; break;
    case 49: case 51: naam = u"Kerkelijk huwelijk"; break;
    default: return QString();
    }
    return Vertaal(QString::fromUtf16(naam));
}

} // namespace

QString ClsPersoonKoppeling::KindRelatieLabel() const
{
    // The space stays outside the translated text; VerwantschapsWoord puts its word straight
    // behind the label.
    switch (Koppeling.Koppelingsoort) {
    case 1: return Vertaal(u"[adoptie]"_s) + u' ';
    case 2: return Vertaal(u"[pleeg]"_s) + u' ';
    case 3: return Vertaal(u"[stief]"_s) + u' ';
    case 4: return Vertaal(u"[wettig]"_s) + u' ';
    default: return QString();
    }
}

QString ClsPersoonKoppeling::VerwantschapsWoord(int32_t generatie, bool metLabel) const
{
    const int rol = Koppeling.KoppelingRol;
    const uint8_t geslacht = Persoon.Geslacht;
    QString resultaat;
    if (rol == 1) {
        // Only a filled end date makes an "ex-": Relatievorm 0, Geslacht 1 and an end date give
        // "ex-echtgenoot", without the date "echtgenoot".
        const bool ontbonden = !DatumOntbintenis.isLeeg();
        const bool huwelijk = Relatievorm == 0;
        const char16_t* woord = nullptr;
        switch (geslacht) {
        case 0: woord = huwelijk ? (ontbonden ? u"ex-echtgenote" : u"echtgenote") : (ontbonden ? u"ex-partner" : u"partner"); break;
        case 1: woord = huwelijk ? (ontbonden ? u"ex-echtgenoot" : u"echtgenoot") : (ontbonden ? u"ex-partner" : u"partner"); break;
        case 2: woord = ontbonden ? u"ex-partner" : u"partner"; break;
        default: return QString();
        }
        return Vertaal(QString::fromUtf16(woord));
    }
    if (rol == 2 || rol == 4 || rol == 5) {
        if (metLabel)
            resultaat = KindRelatieLabel();
        // The prefix function counts one generation higher than this method: a parent, generatie
        // 1, asks for 2. It is appended, so that a label set above stays in front.
        resultaat += generatievoorvoegsel(generatie + 1);
        switch (geslacht) {
        case 0: resultaat += Vertaal(u"moeder"_s); break;
        case 1: resultaat += Vertaal(u"vader"_s); break;
        case 2: resultaat += Vertaal(u"ouder"_s); break;
        default: break;
        }
        return resultaat;
    }
    if (rol == 3) {
        if (metLabel)
            resultaat = KindRelatieLabel();
        // Rows are generations 1 to 4, columns are Geslacht 0 to 2.
        static const char16_t* const woorden[4][3] = {
            {u"dochter", u"zoon", u"kind"},
            {u"kleindochter", u"kleinzoon", u"kleinkind"},
            {u"achterkleindochter", u"achterkleinzoon", u"achterkleinkind"},
            {u"achterachterkleindochter", u"achterachterkleinzoon", u"achterachterkleinkind"},
        };
        // Unsigned, a negative generation becomes a huge number and ends in "..." instead of
        // indexing before the table. Generation 0 shares the row of 1; generation 3 with Geslacht
        // 0 reads row 2, "achterkleindochter".
        const uint32_t g = uint32_t(generatie);
        if (g > 4)
            return u"..."_s;
        if (geslacht <= 2)
            resultaat += Vertaal(QString::fromUtf16(woorden[g == 0 ? 0 : g - 1][geslacht]));
        return resultaat;
    }
    return QString();
}

QString ClsPersoonKoppeling::HuwelijksTekst(bool werkwoordsvorm, bool hoofdletter) const
{
    // On a partner row this field picks the event that names the relation, while KindRelatieLabel
    // reads it as the kind of child link. It matters for Relatievorm 0 and 1 only.
    const int32_t soort = Koppeling.Koppelingsoort;
    const char16_t* werkwoord = nullptr;
    const char16_t* zelfstandig = nullptr;
    switch (Relatievorm) {
    case 0:
        if (soort == 1) {
            werkwoord = u"voor de kerk getrouwd";
            zelfstandig = u"kerkelijk huwelijk";
        } else if (soort == 2) {
            werkwoord = u"in ondertrouw gegaan";
            zelfstandig = u"ondertrouw";
        } else {
            werkwoord = u"getrouwd";
            zelfstandig = u"huwelijk";
        }
        break;
    case 1:
        if (soort == 2) {
            werkwoord = u"voorgenomen partnerschapsregistratie gemeld";
            zelfstandig = u"melding voorgenomen partnerschapsregistratie";
        } else {
            werkwoord = u"partnerschap geregistreerd";
            zelfstandig = u"geregistreerd partnerschap";
        }
        break;
    case 2: werkwoord = u"samen gaan leven"; zelfstandig = u"samenleven"; break;
    case 3: werkwoord = zelfstandig = u"relatie"; break;
    case 4: werkwoord = zelfstandig = u"geen relatie"; break;
    case 5: werkwoord = zelfstandig = u"onbekende relatievorm"; break;
    default: return QString();
    }
    // The literal itself, not a copy of it: a partner row of every summary asks for it.
    const char16_t* const woord = werkwoordsvorm ? werkwoord : zelfstandig;
    // fromRawData refers to the characters without owning them, which holds because string
    // literals live as long as the program.
    QString tekst = Vertaal(QString::fromRawData(reinterpret_cast<const QChar*>(woord),
                                                 qsizetype(std::char_traits<char16_t>::length(woord))));
    // Writing through the non-const index detaches the string first, so the literal is never
    // written to. An empty text has no index 0.
    if (hoofdletter && !tekst.isEmpty())
        tekst[0] = tekst[0].toUpper();
    return tekst;
}

QString ClsPersoonKoppeling::GebeurtenisNaam() const
{
    // A null database is passed on deliberately: every event name but that of the burial roles can
    // be given without one.
    return gebeurtenisNaam(*this, Nskestrum::OpenDatabase);
}

QString ClsPersoonKoppeling::GebeurtenisNaam(ClsDatabase& database) const
{
    return gebeurtenisNaam(*this, &database);
}

QString ClsPersoonKoppeling::Beschrijving(bool metId) const
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db == nullptr)
        return QString();
    return Beschrijving(*db, metId);
}

QString ClsPersoonKoppeling::Beschrijving(ClsDatabase& database, bool metId) const
{
    const int rol = Koppeling.KoppelingRol;
    if (!isAlsGetuigeRol(rol))
        return QString();
    // The link names no person: the plain text says so, the form with Ids stays empty.
    if (Persoon.Id == 0)
        return metId ? QString() : Vertaal(u"Onbekend"_s);
    // Name and colour come from the record read now; the date of a person event below still comes
    // from the row's copy.
    const ClsPersoonRecord gekoppeld = database.leesPersoon(Persoon.Id);
    QString tekst = persoonMarkup(database, gekoppeld, metId, false);
    bool persoonsgebeurtenis = false;
    const ClsDatum datum = persoonsgebeurtenisDatum(*this, persoonsgebeurtenis);
    if (persoonsgebeurtenis) {
        if (!datum.isLeeg())
            tekst += u", "_s + datum.AlsKorteTekst();   // markup already
        return tekst;
    }
    if (!isRelatiegebeurtenis(rol))
        return tekst;
    // Persoon is one half of the couple; the partner row with the same RelatieId leads to the
    // other through Persoon2Id. The first such row decides, and if its person reads as Id 0 the
    // text keeps one name and no date.
    const PersoonKoppelingVector partners =
        ZoekKoppelingen1(database, Persoon.Id, Persoon.vlag(ClsPersoonRecord::HandmatigeSorteringPartner));
    for (const ClsPersoonKoppeling& partner : partners) {
        if (partner.Koppeling.RelatieId != Koppeling.RelatieId)
            continue;
        const ClsPersoonRecord ander = database.leesPersoon(partner.Koppeling.Persoon2Id);
        if (ander.Id == 0)
            return tekst;
        const ClsRelatieRecord relatie = database.leesRelatie(Koppeling.RelatieId, true);
        tekst += u" "_s + Vertaal(u"en"_s) + u" "_s + persoonMarkup(database, ander, metId, true);
        ClsDatum d;
        // The notice and church dates stand in the relation record; the other roles use the date
        // the partner row carries.
        if (rol == 44)
            d = relatie.DatumOndertrouwOfAangifteRegistratie;
        else if (rol == 50 || rol == 52)
            d = relatie.DatumKerkelijkHuwelijkOfSamenlevingscontract;
        else
            d = partner.DatumRelatie;
        if (!d.isLeeg())
            tekst += u", "_s + d.AlsKorteTekst();
        return tekst;
    }
    return tekst;
}

ClsDatum ClsPersoonKoppeling::GebeurtenisDatum() const
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    // Without an open tree person events still get their date from the copy, and relation events
    // give the empty date.
    if (db == nullptr) {
        bool persoonsgebeurtenis = false;
        return persoonsgebeurtenisDatum(*this, persoonsgebeurtenis);
    }
    return GebeurtenisDatum(*db);
}

ClsDatum ClsPersoonKoppeling::GebeurtenisDatum(ClsDatabase& database) const
{
    bool persoonsgebeurtenis = false;
    const ClsDatum datum = persoonsgebeurtenisDatum(*this, persoonsgebeurtenis);
    // Returned even when empty: a person event never falls through to the partner search.
    if (persoonsgebeurtenis)
        return datum;
    const int rol = Koppeling.KoppelingRol;
    const bool kerkelijk = rol == 50 || rol == 52;
    if (!kerkelijk && rol != 13 && rol != 14 && rol != 44 && rol != 46 && rol != 48 && rol != 54)
        return ClsDatum();
    if (Persoon.Id == 0)
        return ClsDatum();
    const PersoonKoppelingVector partners =
        ZoekKoppelingen1(database, Persoon.Id, Persoon.vlag(ClsPersoonRecord::HandmatigeSorteringPartner));
    for (const ClsPersoonKoppeling& partner : partners) {
        if (partner.Koppeling.RelatieId != Koppeling.RelatieId)
            continue;
        if (database.leesPersoon(partner.Koppeling.Persoon2Id).Id == 0)
            continue;
        const ClsDatum d = kerkelijk
                               ? database.leesRelatie(Koppeling.RelatieId, true).DatumKerkelijkHuwelijkOfSamenlevingscontract
                               : partner.DatumRelatie;
        // An empty date does not end the search, as a later row of the same relation may still
        // have one.
        if (!d.isLeeg())
            return d;
    }
    return ClsDatum();
}

uint32_t ClsPersoonKoppeling::RolVolgorde() const
{
    return NsKoppelingrollen::rolVolgorde(Koppeling.KoppelingRol);
}
