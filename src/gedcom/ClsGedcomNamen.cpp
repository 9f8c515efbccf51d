// The names of a person: the NAME structure with its name pieces, and the options that
// split a surname's prefix off and write names in capitals and small letters.

#include "gedcom/ClsGedcom.h"

#include "database/ClsDatabase.h"
#include "gedcom/GedcomTagMap.h"
#include "util/Nsstringtool.h"

#include <QLocale>
#include <QRegularExpression>

#include <optional>

using namespace Qt::StringLiterals;

void ClsGedcom::RegisterNameHandlers()
{
    Handlers.Set<ClsPersoonRecord>(GedcomTag::NAME, [this](ClsPersoonRecord& persoon) { ReadName(persoon); });
}

namespace {

// A regnal number after a name ("Louis XIV", "Willem II").
bool isRomeinsGetal(QStringView woord)
{
    static const QRegularExpression romeins(u"^M{0,3}(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3})$"_s);
    return !woord.isEmpty() && romeins.match(woord).hasMatch();
}

// Name case for one word that the general rule would damage; nothing when it does not.
std::optional<QString> bijzonderWoord(QStringView woord, bool eersteWoord)
{
    if (!eersteWoord && isRomeinsGetal(woord))
        return woord.toString();
    // "O'Neil", "McDonald": the letter after the apostrophe or "Mc" is a capital.
    if (woord.size() > 2 && (woord[0] == u'O' || woord[0] == u'o') && woord[1] == u'\'' && woord[2].isLetter())
        return u"O'"_s + Nsstringtool::NameCase(woord.sliced(2).toString());
    if (woord.size() > 2 && woord.first(2).compare(u"mc", Qt::CaseInsensitive) == 0 && woord[2].isLetter())
        return u"Mc"_s + Nsstringtool::NameCase(woord.sliced(2).toString());
    return std::nullopt;
}

} // namespace

QString ClsGedcom::NameCaseIfSet(const QString& text) const
{
    if (!ConvertName)
        return text;
    // Word by word, so that an underscore, a regnal number, "O'" and "Mc" and a nickname in
    // quotes come out as a person's name is written.
    QString uit;
    uit.reserve(text.size());
    qsizetype i = 0;
    bool eerste = true;
    bool geciteerd = false;
    while (i < text.size()) {
        if (text[i] == u' ' || text[i] == u'_' || text[i] == u'-') {
            uit += text[i++];
            continue;
        }
        qsizetype einde = i;
        while (einde < text.size() && text[einde] != u' ' && text[einde] != u'_' && text[einde] != u'-')
            ++einde;
        const QStringView woord = QStringView(text).sliced(i, einde - i);
        const bool aanhalingAan = woord.front() == u'"' || woord.front() == u'\u201C';
        if (aanhalingAan || geciteerd) {
            uit += woord;
            const bool sluit = (woord.back() == u'"' || woord.back() == u'\u201D') && !(aanhalingAan && woord.size() == 1);
            geciteerd = !sluit;
        } else if (const std::optional<QString> bijzonder = bijzonderWoord(woord, eerste)) {
            uit += *bijzonder;
        } else {
            uit += Nsstringtool::NameCase(woord.toString());
        }
        eerste = false;
        i = einde;
    }
    return uit;
}

QString ClsGedcom::LowerCaseIfSet(const QString& text) const
{
    // A fixed locale: the result must not depend on the user's settings.
    static const QLocale nederlands(QLocale::Dutch, QLocale::Netherlands);
    return ConvertName ? nederlands.toLower(text) : text;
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
    // "d'Hondt" holds its prefix without a blank.
    const QStringView rest = QStringView(surname).sliced(voorvoegsel.size());
    if (voorvoegsel.endsWith(u'\''))
        return rest.toString();
    return rest.front() == u' ' ? rest.trimmed().toString() : surname;
}

void ClsGedcom::StoreSurnameWithoutPrefix(ClsPersoonRecord& person, const QString& surname)
{
    if (person.TussenvoegselId == 0 || surname.isEmpty())
        return;
    ClsDatabase& db = Db();
    const QString voorvoegsel = db.tussenvoegsels.geefTekst(uint32_t(person.TussenvoegselId)) + u' ';
    QString rest = surname;
    const qsizetype positie = rest.indexOf(voorvoegsel);
    if (positie >= 0)
        rest.remove(positie, voorvoegsel.size());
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
    QString naam = Cursor.CurrentRecord().Value().toString();
    if (!naam.isEmpty()) {
        // An underscore is part of a name ("Jan_Pieter" stays as written).
        naam.replace(u'~', u' ');
        const qsizetype eerste = naam.indexOf(u'/');
        const qsizetype tweede = eerste >= 0 ? naam.indexOf(u'/', eerste + 1) : -1;
        if (eerste > 0 || (eerste == 0 && tweede > 0)) {
            const QString voornamen = naam.left(eerste).trimmed();
            if (eerste > 0)
                person.VoornaamId = naamId(db.voornamen, NameCaseIfSet(voornamen));
            if (tweede > 0)
                achternaamtekst = naam.mid(eerste + 1, tweede - eerste - 1);
        } else if (eerste == 0) {
            // A lone slash in front: the rest is the surname, without the slash.
            achternaamtekst = naam.mid(1);
        } else {
            achternaamtekst = naam;
        }
        achternaamtekst = achternaamtekst.trimmed();
        if (!achternaamtekst.isEmpty())
            StoreSurname(person, achternaamtekst);
    }

    QString onbekend;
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
        case GedcomTag::GIVN:
            person.VoornaamId = naamId(db.voornamen, naamtekst());
            break;
        case GedcomTag::SURN:
            // Some programs write the prefix in SURN as well as in SPFX: it is kept once.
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
            voegFeitToe(ClsFeitRecord::Titel, db.titels.tekstId(naamtekst(), true), 0);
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
        default:
            onbekend = LogUnsupportedTag(onbekend, GedcomTag::INDI);
            break;
        }
    }
    if (!onbekend.isEmpty()) {
        const QString notitie = db.notities.geefTekst(uint32_t(person.NotitieIdPersoon)) + onbekend;
        person.NotitieIdPersoon = int32_t(db.notities.tekstId(notitie, true));
    }
}
