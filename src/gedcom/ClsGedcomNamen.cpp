// The names of a person: the NAME structure with its name pieces, and the options that
// split a surname's prefix off and write names in capitals and small letters.

#include "gedcom/ClsGedcom.h"

#include "database/ClsDatabase.h"
#include "gedcom/GedcomTagMap.h"
#include "gedcom/NsGedcomNaam.h"
#include "store/ClsMateriaalHoofdvenster.h"
#include "util/NsNotitieregel.h"
#include "util/Nsstringtool.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

void ClsGedcom::RegisterNameHandlers()
{
    Handlers.Set<ClsPersoonRecord>(GedcomTag::NAME, [this](ClsPersoonRecord& persoon) { ReadName(persoon); });
}

namespace {

// A regnal number after a name ("Louis XIV", "Sigtrygg II"); only I, V and X, so that a
// surname such as "DIX" or "LIV" is not taken for one.
bool isRegeringsnummer(QStringView woord)
{
    static const QRegularExpression romeins(u"^X{0,3}(IX|IV|V?I{0,3})$"_s);
    return !woord.isEmpty() && romeins.match(woord).hasMatch();
}

bool heeftKleineLetter(QStringView woord)
{
    return std::any_of(woord.begin(), woord.end(), [](QChar c) { return c.isLower(); });
}

bool heeftLetter(QStringView woord)
{
    return std::any_of(woord.begin(), woord.end(), [](QChar c) { return c.isLetter(); });
}

bool isApostrof(QChar c)
{
    return c == u'\'' || c == u'\u2019';
}

// A word written wholly in capitals, in capitals and small letters: "SMITH" "Smith",
// "O'NEIL" "O'Neil", "D'HONDT" "D'Hondt", "MCDONALD" "McDonald", "IMAIR'S" "Imair's".
QString hoofdletterwoord(QStringView woord)
{
    const qsizetype apostrof = std::find_if(woord.begin(), woord.end(), isApostrof) - woord.begin();
    if (apostrof > 0 && apostrof + 1 < woord.size()) {
        const QStringView voor = woord.first(apostrof);
        const QStringView na = woord.sliced(apostrof + 1);
        // One letter before the apostrophe is an elided article or "O'": a name follows.
        if (voor.size() == 1)
            return voor.toString() + woord[apostrof] + Nsstringtool::NameCase(na.toString());
        return Nsstringtool::NameCase(voor.toString()) + woord[apostrof] + na.toString().toLower();
    }
    if (woord.size() > 2 && woord.first(2) == u"MC" && woord[2].isLetter())
        return u"Mc"_s + Nsstringtool::NameCase(woord.sliced(2).toString());
    return Nsstringtool::NameCase(woord.toString());
}

bool isWoordscheiding(QChar c)
{
    return c == u' ' || c == u'_' || c == u'-' || c == u',' || c == u'/' || c == u'\t';
}

// The closing character of a text that keeps its case as written: brackets and quotes.
std::optional<QChar> sluitendTeken(QChar c)
{
    switch (c.unicode()) {
    case u'(': return QChar(u')');
    case u'[': return QChar(u']');
    case u'{': return QChar(u'}');
    case u'"': return QChar(u'"');
    case u'\u201C': return QChar(u'\u201D');
    case u'\u201E': return QChar(u'\u201D');
    default: return std::nullopt;
    }
}

// Applies convert to every word of the text that is written wholly in capitals, outside
// brackets and quotes; the first word is never taken for a regnal number.
template <class Omzetting>
QString perHoofdletterwoord(const QString& text, Omzetting convert)
{
    QString uit;
    uit.reserve(text.size());
    const qsizetype n = text.size();
    bool eerste = true;
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        if (isWoordscheiding(c)) {
            uit += c;
            ++i;
            continue;
        }
        if (const std::optional<QChar> sluit = sluitendTeken(c)) {
            const qsizetype eind = text.indexOf(*sluit, i + 1);
            const qsizetype tot = eind < 0 ? n : eind + 1;
            uit += QStringView(text).sliced(i, tot - i);
            i = tot;
            eerste = false;
            continue;
        }
        qsizetype einde = i;
        while (einde < n && !isWoordscheiding(text[einde]) && !sluitendTeken(text[einde]))
            ++einde;
        const QStringView woord = QStringView(text).sliced(i, einde - i);
        if (heeftKleineLetter(woord) || !heeftLetter(woord) || (!eerste && isRegeringsnummer(woord)))
            uit += woord;
        else
            uit += convert(woord);
        eerste = false;
        i = einde;
    }
    return uit;
}

} // namespace

QString ClsGedcom::NameCaseIfSet(const QString& text) const
{
    // Only what the file wrote in capitals changes: a word with a small letter in it is
    // written as its bearer writes it ("FitzAlan", "of", "MacÉnna").
    if (!ConvertName)
        return text;
    return perHoofdletterwoord(text, hoofdletterwoord);
}

QString ClsGedcom::LowerCaseIfSet(const QString& text) const
{
    if (!ConvertName)
        return text;
    // A fixed locale: the result must not depend on the user's settings.
    static const QLocale nederlands(QLocale::Dutch, QLocale::Netherlands);
    return perHoofdletterwoord(text, [](QStringView woord) { return nederlands.toLower(woord.toString()); });
}

void ClsGedcom::StoreSurname(ClsPersoonRecord& person, const QString& name)
{
    QString achternaam;
    QString tussenvoegsel;
    if (ConvertPrefix)
        ClsDatabase::splitsTussenvoegsel(name, achternaam, tussenvoegsel);
    else
        achternaam = name;
    ClsDatabase& db = Db();
    if (!achternaam.isEmpty())
        person.AchternaamId = int32_t(db.achternamen.tekstId(NameCaseIfSet(achternaam), true));
    if (!tussenvoegsel.isEmpty())
        person.TussenvoegselId = int32_t(db.tussenvoegsels.tekstId(LowerCaseIfSet(tussenvoegsel), true));
}

QString ClsGedcom::WithoutPrefix(const ClsPersoonRecord& person, const QString& surname)
{
    if (person.TussenvoegselId == 0)
        return surname;
    const QString voorvoegsel = Db().tussenvoegsels.geefTekst(uint32_t(person.TussenvoegselId));
    if (voorvoegsel.isEmpty() || surname.size() <= voorvoegsel.size()
        || !surname.startsWith(voorvoegsel, Qt::CaseInsensitive))
        return surname;
    // "d'Hondt" holds its prefix without a blank, "d' Hondt" with one: neither blank is
    // part of the surname.
    const QStringView rest = QStringView(surname).sliced(voorvoegsel.size());
    if (Nsstringtool::TussenvoegselSluitAan(voorvoegsel))
        return rest.trimmed().toString();
    return rest.front() == u' ' ? rest.trimmed().toString() : surname;
}

void ClsGedcom::StoreSurnameWithoutPrefix(ClsPersoonRecord& person, const QString& surname)
{
    if (person.TussenvoegselId == 0 || surname.isEmpty())
        return;
    ClsDatabase& db = Db();
    const QString tussenvoegsel = db.tussenvoegsels.geefTekst(uint32_t(person.TussenvoegselId));
    const QString voorvoegsel = tussenvoegsel + u' ';
    QString rest = surname;
    const qsizetype positie = rest.indexOf(voorvoegsel);
    if (positie >= 0)
        rest.remove(positie, voorvoegsel.size());
    else if (Nsstringtool::TussenvoegselSluitAan(tussenvoegsel) && rest.startsWith(tussenvoegsel))
        rest.remove(0, tussenvoegsel.size());   // "d'Avranches", as the NAME value joins it
    rest = rest.trimmed();
    if (!rest.isEmpty())
        person.AchternaamId = int32_t(db.achternamen.tekstId(NameCaseIfSet(rest), true));
}

void ClsGedcom::ReadName(ClsPersoonRecord& person)
{
    // Only the first name that gives a surname counts; a later one is counted as not held
    // and, where unknown lines go to the note, kept there.
    if (person.AchternaamId != 0) {
        const QString onbekend = LogUnsupportedTag(QString(), GedcomTag::INDI);
        if (!onbekend.isEmpty()) {
            const QString notitie = Db().notities.geefTekst(uint32_t(person.NotitieIdPersoon)) + onbekend;
            person.NotitieIdPersoon = int32_t(Db().notities.tekstId(notitie, true));
        }
        Cursor.SkipSubstructures();
        return;
    }
    ClsDatabase& db = Db();
    const auto naamId = [&](ClsBestandMetTekstrecords& tabel, const QString& tekst) {
        return int32_t(tabel.tekstId(tekst, true));
    };

    QString achternaamtekst;
    // A value without slashes names no surname of its own: it is the surname only when no
    // name pieces say otherwise, decided once they are read.
    QString zonderSlashes;
    // What follows the surname's slashes is the suffix, as an NSFX line gives it.
    QString achtervoegsel;
    QString naam = Cursor.CurrentRecord().Value().toString();
    if (!naam.isEmpty()) {
        // An underscore is part of a name ("Jan_Pieter" stays as written).
        naam.replace(u'~', u' ');
        NsGedcomNaam::Delen delen = NsGedcomNaam::Splits(naam);
        if (delen.heeftSlash) {
            if (!delen.voornamen.isEmpty())
                person.VoornaamId = naamId(db.voornamen, NameCaseIfSet(delen.voornamen));
            achternaamtekst = std::move(delen.achternaam);
            achtervoegsel = std::move(delen.achtervoegsel);
        } else {
            zonderSlashes = std::move(delen.achternaam);
        }
        if (!achternaamtekst.isEmpty())
            StoreSurname(person, achternaamtekst);
    }

    // A suffix is a title of the person whose note says it is the name's, so that an export
    // writes it after the slashes again; it keeps its case ("XIII", "JR"). The value's suffix
    // is the one an NSFX line repeats.
    bool achtervoegselGegeven = achtervoegsel.isEmpty();
    const auto voegAchtervoegselToe = [&](const QString& tekst) {
        ClsFeitRecord feit;
        feit.Soort = ClsFeitRecord::Titel;
        feit.WaardeId = db.titels.tekstId(tekst, true);
        feit.NotitieId = db.notities.tekstId(
            NsNotitieregel::Regel(NsNotitieregel::Naamdeel, {}, NsNotitieregel::Achtervoegsel), true);
        db.voegFeitToe(person.Id, Joinsoort::Persoon, feit, false);
    };
    QString onbekend;
    QString bronnen;
    QString voornamenUitGivn;
    bool heeftGivn = false;
    bool heeftSurn = false;
    const uint32_t niveau = Cursor.CurrentRecord().Level;
    while (ReadSubLine(niveau)) {
        const ClsGedcomLine& regel = Cursor.CurrentRecord();
        if (PassToHandler(person, nullptr, onbekend, GedcomTag::INDI))
            continue;
        // The name pieces of a variant (a translation, a romanised or phonetic form) stand
        // deeper, and are not the person's name.
        if (regel.Level != niveau + 1) {
            onbekend = LogUnsupportedTag(onbekend, GedcomTag::INDI);
            continue;
        }
        const QString waarde = regel.Value().trimmed().toString();
        const auto naamtekst = [&] { return NameCaseIfSet(waarde); };
        const auto voegFeitToe = [&](int32_t soort, uint32_t waardeId, uint32_t notitieId) {
            ClsFeitRecord feit;
            feit.Soort = soort;
            feit.WaardeId = waardeId;
            feit.NotitieId = notitieId;
            db.voegFeitToe(person.Id, Joinsoort::Persoon, feit, false);
        };
        switch (regel.Tag) {
        case GedcomTag::GIVN: {
            // GEDCOM separates given names by commas; the tree by blanks.
            voornamenUitGivn = QString(waarde).replace(u',', u' ').simplified();
            heeftGivn = true;
            person.VoornaamId = naamId(db.voornamen, NameCaseIfSet(voornamenUitGivn));
            break;
        }
        case GedcomTag::SURN:
            heeftSurn = true;
            // Some programs write the prefix in SURN as well as in SPFX: it is kept once. A
            // surname that only SURN names is split as the NAME value's would be, so that a
            // name reads the same whichever of the two a file gives it in.
            if (person.TussenvoegselId == 0 && ConvertPrefix && !waarde.isEmpty())
                StoreSurname(person, waarde);
            else
                person.AchternaamId = naamId(db.achternamen, NameCaseIfSet(WithoutPrefix(person, waarde)));
            break;
        case GedcomTag::NICK:
        case GedcomTag::FORE:
            person.RoepnaamId = naamId(db.voornamen, naamtekst());
            break;
        case GedcomTag::SPFX:
            person.TussenvoegselId = naamId(db.tussenvoegsels, waarde);
            StoreSurnameWithoutPrefix(person, achternaamtekst);
            break;
        case GedcomTag::NPFX:
            voegFeitToe(ClsFeitRecord::Predikaat, db.predikaten.tekstId(naamtekst(), true), 0);
            break;
        case GedcomTag::NSFX:
            if (waarde.isEmpty())
                break;
            voegAchtervoegselToe(waarde);
            if (waarde == achtervoegsel)
                achtervoegselGegeven = true;
            break;
        case GedcomTag::ALIA:
            voegFeitToe(ClsFeitRecord::Categorie, db.categorieen.tekstId(u"Alias"_s, true),
                        db.notities.tekstId(naamtekst(), true));
            break;
        case GedcomTag::U_SURNAS:
            db.achternamen.ZetDoorverwijzing(uint32_t(person.AchternaamId), db.achternamen.tekstId(naamtekst(), true),
                                             true);
            break;
        case GedcomTag::U_NAMEFIRSAS:
            db.voornamen.ZetDoorverwijzing(uint32_t(person.VoornaamId), db.voornamen.tekstId(naamtekst(), true), true);
            break;
        case GedcomTag::U_NICKAS:
            db.voornamen.ZetDoorverwijzing(uint32_t(person.RoepnaamId), db.voornamen.tekstId(naamtekst(), true), true);
            break;
        case GedcomTag::U_NAMEPREFAS:
        case GedcomTag::U_SPFXAS:
            db.tussenvoegsels.ZetDoorverwijzing(uint32_t(person.TussenvoegselId),
                                                db.tussenvoegsels.tekstId(waarde, true), true);
            break;
        case GedcomTag::SOUR:
            bronnen = AppendLine(bronnen, ReadOwnCitation(true));
            StoreCitationMedia(person, ClsMateriaalHoofdvenster::GebeurtenisPersoon, person.Id);
            break;
        default:
            onbekend = LogUnsupportedTag(onbekend, GedcomTag::INDI);
            break;
        }
    }
    if (!achtervoegselGegeven)
        voegAchtervoegselToe(achtervoegsel);
    if (!bronnen.isEmpty())
        person.NotitieIdPersoon = int32_t(
            db.notities.tekstId(AppendLine(db.notities.geefTekst(uint32_t(person.NotitieIdPersoon)), bronnen), true));
    if (!zonderSlashes.isEmpty() && !heeftSurn) {
        // Without slashes the value holds the given names as well: what is left of it once
        // the GIVN names are taken out is the surname, and a given name never becomes one.
        QString achternaam = zonderSlashes;
        if (heeftGivn) {
            QStringList rest = QString(zonderSlashes).replace(u',', u' ').split(u' ', Qt::SkipEmptyParts);
            for (const QString& voornaam : voornamenUitGivn.split(u' ', Qt::SkipEmptyParts))
                rest.removeOne(voornaam);
            achternaam = rest.join(u' ');
        }
        if (!achternaam.isEmpty() && person.AchternaamId == 0)
            StoreSurname(person, achternaam);
    }
    if (!onbekend.isEmpty()) {
        const QString notitie = db.notities.geefTekst(uint32_t(person.NotitieIdPersoon)) + onbekend;
        person.NotitieIdPersoon = int32_t(db.notities.tekstId(notitie, true));
    }
}
