/*
 * Builds a report template for a website out of wizard source files and the choices made in the
 * wizard, and writes it to the plugin folder. GenereerWebpublicatie drives the work:
 * MaakSjabloontekst puts the sections in order, VoegWizardbestandToe copies one source file for
 * each, and Vervanging supplies the text for the identifiers met on the way. Messages gather in
 * the outcome, and the template is written only once its whole text exists. Naamfout and Mapfout
 * judge the entered name and folder separately; the generation does not call them.
 */
#include "reports/NsWebpublicatie.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "reports/ClsRapportageWizardIdentifierLijst.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Tekstbestand.h"
#include "util/Vertaal.h"

#include <QDir>
#include <QFileInfo>

#include <exception>
#include <new>

using namespace Qt::StringLiterals;

namespace NsWebpublicatie {

namespace {

// Only ASCII letters and the underscore begin a word, so an accented letter ends one and is copied
// as it stands.
bool beginWoord(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
}

bool inWoord(QChar c)
{
    return beginWoord(c) || (c.unicode() >= u'0' && c.unicode() <= u'9');
}

// Both separators split, so "a\..\b" yields a ".." part just as "a/../b" does.
QStringList delen(const QString& pad)
{
    QString p = pad;
    p.replace(u'\\', u'/');
    return p.split(u'/');
}

} // namespace

// Swaps the lowest and the third byte, keeps the middle one and drops the top one: 0x00112233
// becomes 0x332211.
uint32_t KleurNaarRgb(uint32_t kleur)
{
    return ((kleur & 0xFF) << 16) | (kleur & 0xFF00) | ((kleur >> 16) & 0xFF);
}

QString Kleurtekst(uint32_t kleur)
{
    // The padding keeps six digits when the leading bytes are zero: 0xFF0000 turns into 0xFF and
    // is written as "#0000FF".
    return u'#' + QString::number(KleurNaarRgb(kleur), 16).toUpper().rightJustified(6, u'0');
}

// The line of descent and the sex count only for range 2; a range other than 1 or 2 falls back to
// the single person. Range 2 with ancestors and women gives "_ASCE,_FEMA", and men win when both
// sexes are set.
QString Bereiktekst(const WizardKeuzes& k)
{
    if (k.bereik == 1)
        return u"_FAMIFILE"_s;
    if (k.bereik != 2)
        return u"_PERS"_s;
    QString tekst = k.voorgeslacht && k.nageslacht ? u"_FAMITREE"_s
        : k.voorgeslacht                          ? u"_ASCE"_s
        : k.nageslacht                            ? u"_DESC"_s
                                                  : u"_PERS"_s;
    if (k.mannen)
        tekst += u",_MALE"_s;
    else if (k.vrouwen)
        tekst += u",_FEMA"_s;
    return tekst;
}

// A number without a case yields an empty text, so an identifier that is in the list but has no
// replacement here disappears from the template.
QString Vervanging(int32_t nummer, const WizardKeuzes& k)
{
    switch (nummer) {
    case 0: return Bereiktekst(k);
    case 4: return Kleurtekst(k.kleurTekst);
    case 5: return Kleurtekst(k.kleurLink);
    // The active link takes the visited link's colour: it has none of its own.
    case 6:
    case 8: return Kleurtekst(k.kleurBezocht);
    case 7: return Kleurtekst(k.kleurMuisOver);
    case 9: return Kleurtekst(k.kleurAchtergrond);
    case 10: return Kleurtekst(k.kleurBlad);
    case 11: return k.lettertype;
    case 12: return QString::number(k.lettergrootte) + u"pt"_s;
    case 13: return k.beginletters ? k.letters : u"0"_s;
    default: return {};
    }
}

// Copies everything before the next word straight to tekst and returns the word itself uncopied,
// with pos just behind it. From "12pt;" the digits are copied and "pt" is returned; the next call
// copies ";" and returns an empty word, the sign that the source is used up.
QString VolgendWoord(QString& tekst, const QString& bron, qsizetype& pos)
{
    while (pos < bron.size()) {
        if (beginWoord(bron[pos])) {
            const qsizetype begin = pos;
            while (pos < bron.size() && inWoord(bron[pos]))
                ++pos;
            return bron.mid(begin, pos - begin);
        }
        tekst += bron[pos++];
    }
    return {};
}

// With an extension the source is wrapped in an output file block: a fixed file when bestandsnaam
// is given, otherwise a loop over a set that writes one file per element. Without an extension the
// source goes in bare. On false, fout holds the reason and tekst may already hold the opening of
// the block, so the caller must discard it. An unreadable file throws instead.
bool VoegWizardbestandToe(QString& tekst, const QString& extensie, const QString& bestandsnaam,
                          const QString& schrijfmodus, const QString& wizardbestand, const QString& wizardmap,
                          const WizardKeuzes& keuzes, QString& fout)
{
    if (!extensie.isEmpty()) {
        tekst += u"[?\n_FILEMODE( \""_s + extensie + u"\", \""_s + schrijfmodus + u"\" )\n"_s;
        if (bestandsnaam.isEmpty())
            tekst += u"?]_SETBEGI( MOEDERSET ).[?\n_FILENAME( _METALINK )\n_WRITBEGI"_s;
        else
            tekst += u"_FILENAME( \""_s + bestandsnaam + u"\" )\n?]_FILENAME\n[?"_s;
    }
    const QString pad = wizardmap + wizardbestand;
    if (!IsBestand(pad)) {
        fout = Vertaal(u"Rapportagewizard-bestand "_s) + wizardbestand + Vertaal(u" ontbreekt"_s);
        return false;
    }
    const ClsRapportageWizardIdentifierLijst lijst;
    uint32_t lengte = 0;
    TekstCodering codering = TekstCodering::Ansi;
    const QString bron = LeesTekstbestand(pad, lengte, codering);
    if (codering == TekstCodering::Onleesbaar)
        throw std::runtime_error((u"Bestand "_s + pad + u" kan niet worden gelezen"_s).toStdString());
    if (bron.isEmpty()) {
        fout = Vertaal(u"Te weinig geheugen"_s);
        return false;
    }
    qsizetype pos = 0;
    while (pos < bron.size()) {
        const QString woord = VolgendWoord(tekst, bron, pos);
        const int32_t nummer = lijst.Nummer(woord);
        // A replacement goes to tekst while the scan runs over bron, so words inside it are not
        // replaced again.
        tekst += nummer < 0 ? woord : Vervanging(nummer, keuzes);
    }
    if (!extensie.isEmpty()) {
        // Closes in reverse what was opened above: the writing, then the set. The new "[?" is
        // there for the "?]" that ends both forms.
        if (bestandsnaam.isEmpty())
            tekst += u"_WRITEND\n?]_SETEND\n\n[?\n"_s;
        tekst += u"?]"_s;
    }
    return true;
}

// An empty result means the name is accepted. Sjabloonpad makes a file name of it, hence no
// separators; ".." is refused anywhere, so "a..b" fails too.
QString Naamfout(const QString& naam)
{
    if (naam.trimmed().isEmpty())
        return Vertaal(u"Geef het rapport een naam."_s);
    const bool stuurteken = std::any_of(naam.begin(), naam.end(), [](QChar c) { return c.unicode() < 0x20 || c == u'\x7f'; });
    if (stuurteken || naam.contains(u'/') || naam.contains(u'\\') || naam.contains(u".."_s))
        return Vertaal(u"De naam van het rapport mag geen scheidingsteken, '..' of stuurteken bevatten."_s);
    return {};
}

QString Mapfout(const QString& map, const QString& rapportmap)
{
    // Only a whole part equal to ".." is refused here: "a..b/c" passes, "a/../c" does not.
    if (delen(map).contains(u".."_s))
        return Vertaal(u"De map van de website mag geen '..' bevatten."_s);
    // MaakSjabloontekst writes the folder between double quotes, and a quote in it would end that
    // text early.
    if (map.contains(u'"'))
        return Vertaal(u"De map van de website mag geen dubbel aanhalingsteken bevatten."_s);
    // The added slash lets the report folder itself pass when typed without one: "/r" is compared
    // as "/r/". A relative folder skips this test.
    const QString metSlash = map.endsWith(u'/') ? map : map + u'/';
    if (map.startsWith(u'/') && !metSlash.startsWith(rapportmap))
        return Vertaal(u"De map moet in de standaarduitvoermap van de rapporten gemaakt worden."_s);
    return {};
}

// Replaces the last extension: "site.html" becomes "site.ksj", and so does "site.txt". A dot in
// first place is not taken as the start of an extension, so the stem never becomes empty through
// it.
QString Sjabloonpad(const QString& pluginmap, const QString& naam)
{
    QString stam = naam;
    const qsizetype punt = stam.lastIndexOf(u'.');
    if (punt > 0)
        stam.truncate(punt);
    return (pluginmap.endsWith(u'/') ? pluginmap : pluginmap + u'/') + stam + u".ksj"_s;
}

// Also fills in k.map itself, with its default and its closing slash. With report folder "/r/" an
// empty map becomes "/r/Wizard/" and the result is "Wizard\"; the report folder itself gives a
// single backslash, for which MaakSjabloontekst writes no path block.
QString RelatieveMap(WizardKeuzes& k, const QString& rapportmap)
{
    if (k.map.isEmpty())
        k.map = rapportmap + u"Wizard/"_s;
    if (!k.map.endsWith(u'/'))
        k.map += u'/';
    QString relatief = k.map.startsWith(rapportmap) ? k.map.mid(rapportmap.size()) : k.map;
    // A backslash in a folder's name is part of the name: the template language reads one in
    // a relative path as a separator, and takes an absolute path as it is.
    if (relatief.contains(u'\\') && !relatief.startsWith(u'/'))
        return rapportmap + relatief;
    if (relatief.contains(u'\\'))
        return relatief;
    // The block names the folder as the template language writes it.
    relatief.replace(u'/', u'\\');
    return relatief.isEmpty() ? u"\\"_s : relatief;
}

bool MaakSjabloontekst(WizardKeuzes& k, const QString& wizardmap, const QString& rapportmap, QString& tekst,
                       QStringList& fouten)
{
    tekst.clear();
    const QString relatief = RelatieveMap(k, rapportmap);
    if (relatief != u"\\"_s)
        tekst += u"[?\n_METAPATH( \""_s + relatief + u'"' + (k.mapMaken ? u", \"g\""_s : QString()) + u" )\n\n?]"_s;
    // The variant is the column in the table below. Without the surname index the initials choice
    // has no effect.
    const int variant = !k.achternaamindex ? 2 : k.beginletters ? 0 : 1;   // A, B, C
    struct Sectie {
        const char16_t* extensie;
        const char16_t* naam;
        const char16_t* modus[3];
        const char16_t* bestand[3];
    };
    // The order of the rows is the order in the template. The first row has no extension and so
    // opens no output file; the third has an extension but no name and becomes the loop over the
    // set. In variant 2, index.html comes from sj6.dat with mode "ifNotExist".
    static const Sectie secties[] = {
        {u"", u"", {u"", u"", u""}, {u"sj7.dat", u"sj7.dat", u"sj7.dat"}},
        {u".html", u"naam.html", {u"ifNewer", u"ifNewer", u"ifNewer"}, {u"sj2.dat", u"sj2.dat", u"sj5.dat"}},
        {u".html", u"", {u"ifNewer", u"ifNewer", u"ifNewer"}, {u"sj1.dat", u"sj1.dat", u"sj1.dat"}},
        {u".html", u"start.html", {u"ifNotExist", u"ifNotExist", u"ifNewer"}, {u"sj4.dat", u"sj4.dat", u"sj4.dat"}},
        {u".html", u"index.html", {u"ifNewer", u"ifNewer", u"ifNotExist"}, {u"sj3.dat", u"sj8.dat", u"sj6.dat"}},
    };
    for (const Sectie& s : secties) {
        QString fout;
        if (!VoegWizardbestandToe(tekst, QString::fromUtf16(s.extensie), QString::fromUtf16(s.naam),
                                  QString::fromUtf16(s.modus[variant]), QString::fromUtf16(s.bestand[variant]),
                                  wizardmap, k, fout)) {
            // Stops at the first section that fails; tekst then holds only the sections so far and
            // must not be saved.
            fouten << fout;
            return false;
        }
    }
    return true;
}

bool BewaarSjabloon(const QString& tekst, const QString& pad, QString* fout)
{
    return ClsVeiligBestand::schrijfAlles(pad, tekst.toUtf8(), fout);
}

// Each failure returns with geslaagd unset and at least one message. k.map may come back changed
// by RelatieveMap.
Uitkomst GenereerWebpublicatie(WizardKeuzes& k, const QString& pluginmap, const QString& wizardmap,
                               const QString& rapportmap)
{
    Uitkomst uitkomst;
    if (!Bestandsdiensten().isMap(pluginmap) && !Bestandsdiensten().maakMap(pluginmap)) {
        uitkomst.fouten << Vertaal(u"De map "_s) + pluginmap + Vertaal(u" kan niet worden gecreeerd"_s);
        return uitkomst;
    }
    uitkomst.sjabloonpad = Sjabloonpad(pluginmap, k.naam);
    QString tekst;
    try {
        if (!MaakSjabloontekst(k, wizardmap, rapportmap, tekst, uitkomst.fouten)) {
            uitkomst.fouten << Vertaal(u"Fouten tijdens genereren rapportbeschrijving"_s);
            // A template of the same name from an earlier run would otherwise remain and could be
            // taken for the result of this one.
            VerwijderBestand(uitkomst.sjabloonpad);
            return uitkomst;
        }
        QString fout;
        if (!BewaarSjabloon(tekst, uitkomst.sjabloonpad, &fout)) {
            uitkomst.fouten << Vertaal(u"Het sjabloon "_s) + uitkomst.sjabloonpad
                    + Vertaal(u" kan niet worden geschreven: "_s) + fout;
            return uitkomst;
        }
    } catch (const std::bad_alloc&) {
        // Must stand before the general handler, which would catch bad_alloc as well and show its
        // what() text instead.
        uitkomst.fouten << Vertaal(u"Te weinig geheugen"_s);
        return uitkomst;
    } catch (const std::exception& e) {
        uitkomst.fouten << QString::fromUtf8(e.what());
        return uitkomst;
    }
    uitkomst.geslaagd = true;
    return uitkomst;
}

} // namespace NsWebpublicatie
