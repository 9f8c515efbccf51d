/*
 * Writes the stored links around one person as lines of plain text, for reading the raw numbers.
 * Tekst first lists the material rows, then the person with the outcome of a privacy check, then
 * the person's own links, and finally a block for each linked person. KoppelingenDebugTekst
 * supplies the link lines both for the person and for each block, appending to the same list.
 * Names come from fixed switches, and a number without a name gives an empty text while the ids
 * stay visible.
 */
#include "app/tabs/NsKoppelingenDebug.h"

#include "database/ClsDatabase.h"
#include "settings/PrivacyModusPerThread.h"
#include "ui/person/ClsPersoonHoofdvenster.h"

using namespace Qt::StringLiterals;

namespace NsKoppelingenDebug {

namespace {

constexpr int Labelbreedte = 21;

// The 64-bit parameter holds both signed and unsigned 32-bit fields, so a large id is not printed
// as a negative number.
QString getal(int64_t waarde)
{
    return QString::number(waarde);
}

// Longer names are cut so that the number after them starts at the same column: "Getuige
// burgerlijk huwelijk" becomes "Getuige burgerlijk hu", with no space before the id.
QString label(const QString& tekst)
{
    return Kolom(tekst, Labelbreedte);
}

QString regel(QChar teken)
{
    return Kolom(QString(teken), 80, teken);
}

} // namespace

// The numbers are those stored in KoppelingRol, so they must not be renumbered. A role without a
// case gives an empty text, which label turns into 21 spaces.
QString RolDebugNaam(int rol)
{
    switch (rol) {
    case 0: return u"<Geen>"_s;
    case 1: return u"Partner"_s;
    case 2: return u"Ouder"_s;
    case 3: return u"Kind"_s;
    case 4: return u"Vader"_s;
    case 5: return u"Moeder"_s;
    case 6: return u"Gezin"_s;
    case 7: return u"Getuige burgerlijk huwelijk"_s;
    case 8: return u"Getuige registratie"_s;
    case 9: return u"Getuige geboorteaangifte"_s;
    case 10: return u"Getuige overlijden"_s;
    case 11: return u"Getuige doop"_s;
    case 12: return u"Getuige begrafenis"_s;
    case 13: return u"Als getuige huwelijk"_s;
    case 14: return u"Als getuige reg"_s;
    case 15: return u"Als getuige geboorte"_s;
    case 16: return u"Als getuige ovl"_s;
    case 17: return u"Als getuige doop"_s;
    case 18: return u"Als getuige bgr"_s;
    case 33: return u"Getuige besnijdenis"_s;
    case 34: return u"Als getuige besnijdenis"_s;
    case 43: return u"Getuige ondertrouw"_s;
    case 49: return u"Getuige kerkelijk huwelijk"_s;
    default: return QString();
    }
}

// Zero is a real form here, "Huwelijk"; the absence of a form is 4. An unlisted value gives an
// empty text.
QString RelatievormDebugNaam(uint32_t vorm)
{
    switch (vorm) {
    case 0: return u"Huwelijk"_s;
    case 1: return u"Geregistreerd"_s;
    case 2: return u"Samenwonen"_s;
    case 3: return u"Overig"_s;
    case 4: return u"Geen"_s;
    default: return QString();
    }
}

QString HuwelijkssoortDebugNaam(int32_t soort)
{
    if (soort == 0)
        return u"Burgerlijk"_s;
    if (soort == 1)
        return u"Kerkelijk"_s;
    return QString();
}

QString Kolom(const QString& tekst, int breedte, QChar vul)
{
    if (tekst.size() >= breedte)
        return tekst.left(breedte);
    return tekst + QString(breedte - tekst.size(), vul);
}

// Appends to regels without clearing it, so blocks can follow one another. A link of role 3 to
// person 12 in relation 5 reads "Kind", 17 spaces, "12, Relatie id 5" and then the kind of link.
// For the marriage witness roles the word follows from the role alone, whereas the block heading
// in Tekst reads Koppelingsoort for roles 7 and 13.
void KoppelingenDebugTekst(ClsDatabase& database, uint32_t persoonId, QStringList& regels)
{
    regels << label(u"Persoon"_s) + getal(persoonId);
    for (const ClsPersoonKoppeling& k : database.koppelingenNaarPersoon(persoonId)) {
        const int rol = k.Koppeling.KoppelingRol;
        QString r = label(RolDebugNaam(rol)) + getal(k.Persoon.Id) + u", Relatie id "_s + getal(k.Koppeling.RelatieId);
        if (rol == 2 || rol == 3)
            r += u", "_s + ClsDatabase::koppelingsoortNaam(int32_t(k.Koppeling.Koppelingsoort));
        else if (rol == 7 || rol == 13)
            r += u", Burgerlijk"_s;
        else if (rol == 49 || rol == 50)
            r += u", Kerkelijk"_s;
        regels << r;
    }
}

QStringList Tekst(ClsDatabase& database, const ClsPersoonHoofdvenster& view)
{
    QStringList regels;
    regels << u"Materiaal"_s << u"---------"_s << u"Huidige: "_s + getal(view.huidigMateriaal);
    for (const ClsMateriaalHoofdvenster& m : view.materiaal) {
        regels << u"Volgorde: "_s + getal(m.Volgorde);
        regels << u"Path: ["_s + getal(m.Materiaal.PadId) + u"] "_s + database.materiaalteksten.geefTekst(m.Materiaal.PadId);
        regels << u"Omschrijving: ["_s + getal(m.Materiaal.OmschrijvingId) + u"] "_s
                + database.materiaalteksten.geefTekst(m.Materiaal.OmschrijvingId);
        regels << u"MateriaalGebeurtenis: "_s + getal(m.MateriaalGebeurtenis);
        regels << u"GebeurtenisId: "_s + getal(m.GebeurtenisId);
    }
    // Two empty lines and a ruler of 80 characters close the material part, also when the person
    // has no material and the loop added nothing.
    regels << QString() << QString() << regel(u'=');

    const uint32_t id = view.persoon.Id;
    regels << label(u"Koppelingen"_s) + getal(id) + u" ("_s + database.naamTekst(view.persoon, 2, true) + u')';
    {
        // The check as a report would make it, whatever the main thread's standing mode.
        const int32_t vorige = PrivacyModusPerThread::HuidigeModus();
        PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::Controle);
        // The check works on a copy, so the record of the view stays as it is whatever the call
        // does with its argument.
        ClsPersoonRecord kopie = view.persoon;
        const bool toegestaan = database.privacyToegestaan(kopie, false);
        // The earlier mode must return before the names below are read; otherwise the rest of this
        // thread's work would go on under the mode of the check.
        PrivacyModusPerThread::ZetHuidigeModus(vorige);
        regels << (toegestaan ? u"Niet privacygevoelig"_s : u"Privacygevoelig"_s);
    }
    regels << regel(u'-');
    KoppelingenDebugTekst(database, id, regels);

    // One block per link, not per person: somebody linked both as partner and as witness appears
    // twice. The links of the other person are listed but not followed further, so people who link
    // to each other cannot cause an endless walk.
    for (const ClsPersoonKoppeling& k : database.koppelingenNaarPersoon(id)) {
        const int rol = k.Koppeling.KoppelingRol;
        regels << QString() << regel(u'=');
        const ClsPersoonRecord ander = database.leesPersoon(k.Persoon.Id);
        QString r = label(RolDebugNaam(rol)) + getal(k.Persoon.Id) + u" ("_s;
        // A record with Id 0 means the linked person was not found. The line still shows the id
        // held by the link, which makes a dangling link visible.
        r += ander.Id != 0 ? database.naamTekst(ander, 2, true) + u')' : u"niet gevonden)"_s;
        r += u", Relatie id "_s + getal(k.Koppeling.RelatieId);
        if (rol == 1)
            r += u", "_s + RelatievormDebugNaam(k.Relatievorm);
        else if (rol == 2 || rol == 3)
            r += u", "_s + ClsDatabase::koppelingsoortNaam(int32_t(k.Koppeling.Koppelingsoort));
        else if (rol == 7 || rol == 13)
            r += u", "_s + HuwelijkssoortDebugNaam(int32_t(k.Koppeling.Koppelingsoort));
        regels << r << regel(u'-');
        KoppelingenDebugTekst(database, k.Persoon.Id, regels);
    }
    return regels;
}

} // namespace NsKoppelingenDebug
