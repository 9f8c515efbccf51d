/*
 * Turns person records into the HTML of list cells, and typed search texts into a key record. For
 * a cell, LeesRij first reads the links and the line count, then Celtekst wraps the output for one
 * column kind in the person's style and colour. Zoekstatistiek describes a found position by
 * counting the neighbours with the same value. The column constants tie these together: they index
 * the name tables, select the switch cases and, plus 1, form the sort keys. Colours and symbols
 * also depend on the global screen preferences, so the same record can give different markup after
 * a settings change.
 */
#include "ui/lists/NsPersonenlijst.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "database/ZoekKoppelingen.h"
#include "settings/Nsinstellingen.h"
#include "store/NsBewaardeDatumtekst.h"
#include "util/HtmlTekstconversies.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace NsPersonenlijst {

namespace {

// The markup is glued from these pieces: FontOpen, a colour and TagEinde make one opening tag.
// TagEinde also ends the href of the match link, so a change to it touches both.
const QString FontOpen = u"<FONT color=\""_s;
const QString TagEinde = u"\">"_s;
const QString FontSluit = u"</FONT>"_s;
const QString MarkEinde = u"\">!</FONT>"_s;
const QString MatchOpen = u"&nbsp;<FONT bgcolor=\""_s;
const QString MatchWacht = u"\" color=\"#000000\">&nbsp;?&nbsp;</blink></FONT>"_s;
const QString MatchLink = u"\" color=\"#000000\">&nbsp;<a href=\""_s;
const QString MatchLinkEinde = u"</a>&nbsp;</FONT>"_s;
const QString MatchGeen = u"\" color=\"#999999\">&nbsp;0&nbsp;</FONT>"_s;

QString icoon(int n)
{
    return u"<IMG src=\"idx:"_s + QString::number(n) + u"\">"_s;
}

QString html(const QString& tekst)
{
    return Nsstringtool::TextToHtml(tekst);
}

// The kinship class goes before the person's own colour: Kleur counts only outside the three
// classes and with GebruikKleur set, and otherwise ColorStandard remains. The tag is returned
// open; Celtekst writes the closing FontSluit at the end of the cell.
QString kleurTag(const ClsPersoonRecord& p)
{
    const auto& scherm = Nsinstellingen::PreferencesScreen;
    int32_t kleur = scherm.ColorStandard;
    switch (p.verwantschapsklasse) {
    case ClsPersoonRecord::KlasseReferentiepersoon: kleur = scherm.ColorTreeRoot; break;
    case ClsPersoonRecord::KlasseVoorouder: kleur = scherm.ColorAncestors; break;
    case ClsPersoonRecord::KlasseNakomeling: kleur = scherm.ColorDescendants; break;
    default:
        if (p.vlag(ClsPersoonRecord::GebruikKleur))
            kleur = p.Kleur;
        break;
    }
    return FontOpen + HexColorText(uint32_t(kleur)) + TagEinde;
}

// Id 0 stands for no text and gives an empty string without a lookup. The false asks for the
// person's own text without following a link, whereas gedeeldeWaarde can ask for the linked one.
QString tekst(const ClsDatabase& db, Teksttabel tabel, int32_t id)
{
    return id == 0 ? QString() : db.geefTekst(tabel, uint32_t(id), false);
}

// The date's short text is markup already ("&gt;" for "after").
QString datum(ClsDatum d)
{
    return d.AlsKorteTekst();
}

// The date of the person's event as the person window shows it: the file's own text where
// the import kept one ("BET 1450 AND 1456", not "&gt;1450"), else the date's short text.
QString gebeurtenisdatum(const ClsDatabase& db, const ClsPersoonRecord& p, NsBewaardeDatumtekst::Gebeurtenis g,
                         ClsDatum d)
{
    // The date decides whether there is anything to show: without one, a kept import text is not
    // even looked up.
    if (d.isLeeg())
        return {};
    // The kept text is plain and must be escaped here. The short text below is markup already, and
    // a second pass would show its "&gt;" literally.
    if (const std::optional<QString> bewaard = NsBewaardeDatumtekst::VanPersoon(db, p, g))
        return html(*bewaard);
    return datum(d);
}

// "*" birth / "~" or "^" baptism, or "+" death / "[]" burial, with the given texts.
QString paar(const QString& eerste, const QString& tweede, const QString& teken1, const QString& teken2)
{
    // Texts "1850" and "1851" with signs "*" and "~" give "*1850/~1851"; with only the second text
    // the result is "~1851", without a slash. Nothing is escaped here, so callers pass finished
    // markup.
    QString uit;
    if (!eerste.isEmpty())
        uit = teken1 + eerste;
    if (!tweede.isEmpty()) {
        if (!eerste.isEmpty())
            uit += u'/';
        uit += teken2 + tweede;
    }
    return uit;
}

QString partnertekst(ClsDatabase& db, const ClsPersoonRecord& p, const PersoonKoppelingVector& partners)
{
    // This mark goes before the links: the cell then says "Ongehuwd" in the standard colour,
    // whatever partners holds.
    if (p.vlag(ClsPersoonRecord::Partnerloos))
        return FontOpen + HexColorText(uint32_t(Nsinstellingen::PreferencesScreen.ColorStandard)) + TagEinde
             + html(Vertaal(u"Ongehuwd"_s));
    QString uit;
    bool eerste = true;
    for (const ClsPersoonKoppeling& k : partners) {
        // LeesRij leaves the same links out of its count. The two tests have to change together,
        // or regels no longer fits the lines written here.
        if (k.Relatievorm == 4)
            continue;
        // The flag follows the first partner written, not the first in the vector, so a skipped
        // link at the front leaves no empty line above the others.
        if (!eerste)
            uit += u"<br>"_s;
        eerste = false;
        uit += kleurTag(k.Persoon);
        if (!k.DatumRelatie.isLeeg())
            uit += datum(k.DatumRelatie) + u" "_s;
        uit += html(db.persoonWeergavenaam(k.Persoon, false, true));
    }
    return uit;
}

QString oudertekst(ClsDatabase& db, const PersoonKoppelingVector& ouders)
{
    QString uit;
    for (size_t i = 0; i < ouders.size(); ++i) {
        const ClsPersoonKoppeling& k = ouders[i];
        if (i > 0)
            uit += u"<br>"_s;
        uit += kleurTag(k.Persoon);
        if (k.Koppeling.Koppelingsoort != 0) {
            // The name is translated before it is cut, so the letter follows the program's
            // language. Escaping comes after the cut, because left(1) on escaped text could keep
            // just the "&" of an entity.
            const QString naam = Vertaal(ClsDatabase::koppelingsoortNaam(k.Koppeling.Koppelingsoort));
            uit += u"["_s + html(naam.left(1)) + u"] "_s;
        }
        uit += html(db.persoonWeergavenaam(k.Persoon, false, true));
    }
    return uit;
}

// Gives one of four results. A nonzero onlineMatchTelling shows "?" and hides any stored count; a
// finished search shows its count as a link with the person's Id as target, or a grey 0; a person
// not yet searched for gets an empty cell, even if a count is stored. With OnlineMode 3 the cell
// is empty for everyone.
QString matchtekst(ClsDatabase& db, const ClsPersoonRecord& p)
{
    if (Nskestrum::OnlineMode == 3)
        return QString();
    const bool wacht = db.onlineMatchTelling(p.Id) != 0;
    const QString kleur = (!wacht && p.MyHeritageMatches != 0) ? u"#00CF00"_s : u"#C0DCC0"_s;
    if (wacht)
        return MatchOpen + kleur + MatchWacht;
    const bool gezocht = p.vlag(ClsPersoonRecord::MyHeritageMatchesGezocht);
    if (gezocht && p.MyHeritageMatches != 0)
        return MatchOpen + kleur + MatchLink + QString::number(p.Id) + TagEinde + QString::number(p.MyHeritageMatches)
             + MatchLinkEinde;
    if (gezocht)
        return MatchOpen + kleur + MatchGeen;
    return QString();
}

QString symbolen(ClsDatabase& db, const ClsPersoonRecord& p)
{
    const auto& scherm = Nsinstellingen::PreferencesScreen;
    using P = ClsPersoonRecord;
    QString uit;
    const bool todo = scherm.ShowListTodo;
    // The first two places are always written, with the blank picture 4 when there is nothing to
    // show, so the symbols after them line up from row to row.
    uit += icoon(todo && p.vlag(P::UitsluitenVanPublicatie) ? 7 : 4);
    uit += icoon(todo && p.vlag(P::ToestemmingVoorPublicatie) ? 8 : 4);
    // A symbol that is switched off takes no place at all, while one that is switched on but does
    // not apply takes a blank. This keeps the columns of symbols straight for any choice of
    // settings.
    const auto plaats = [&](bool aan, bool geldt, int n) {
        if (aan)
            uit += icoon(geldt ? n : 4);
    };
    const bool check = p.vlag(P::CheckGeboorte) || p.vlag(P::CheckRelatie) || p.vlag(P::CheckKinderen)
                    || p.vlag(P::CheckOverlijden) || p.vlag(P::CheckAnders1) || p.vlag(P::CheckAnders2)
                    || p.vlag(P::CheckAnders3);
    plaats(todo, check, 0);
    // The setting is repeated in the second argument because arguments are evaluated before the
    // call: without it the database would be asked about notes even with that symbol switched off.
    // The next two lines do the same.
    plaats(scherm.ShowListNote, scherm.ShowListNote && db.heeftNotities(p), 1);
    plaats(scherm.ShowListFact, scherm.ShowListFact && db.heeftFeiten(p), 3);
    plaats(scherm.ShowListFile, scherm.ShowListFile && db.heeftMateriaal(p), 2);
    return uit;
}

QString uitzoeken(const ClsPersoonRecord& p)
{
    using P = ClsPersoonRecord;
    QString uit;
    const std::pair<P::Vlag, const char16_t*> letters[] = {
        {P::CheckGeboorte, u"G"}, {P::CheckRelatie, u"R"}, {P::CheckKinderen, u"K"}, {P::CheckOverlijden, u"O"}};
    // The four letters are always written, black when the check is set and grey when not, so each
    // keeps its position. With only CheckRelatie set, the R is black between a grey G and a grey K
    // and O.
    for (const auto& [vlag, letter] : letters)
        uit += FontOpen + (p.vlag(vlag) ? HexColorText(0) : HexColorText(0x808080)) + TagEinde
             + html(Vertaal(QString::fromUtf16(letter))) + FontSluit;
    // These checks have no letter of their own: each one set adds a black "!", and one not set
    // adds nothing, so the cell shows how many are set but not which.
    for (const P::Vlag vlag : {P::CheckAnders1, P::CheckAnders2, P::CheckAnders3})
        if (p.vlag(vlag))
            uit += FontOpen + HexColorText(0) + MarkEinde;
    return uit;
}

QString gewijzigd(const ClsPersoonRecord& p)
{
    const auto tijd = [](ClsTijd t) { return t.Tekst(1); };
    // A change date hides the creation date. The marks "[NA]" and "[NG]" belong to the creation,
    // so they appear only on records without a change date.
    if (!p.DatumRecordAangepast.isLeeg())
        return datum(p.DatumRecordAangepast) + u" "_s + tijd(p.TijdstipRecordAangepast);
    if (p.DatumRecordGemaakt.isLeeg())
        return QString();
    QString uit = datum(p.DatumRecordGemaakt) + u" "_s + tijd(p.TijdstipRecordGemaakt);
    if (p.RecordGemaaktDoor == 1)
        uit += html(Vertaal(u"[NA]"_s));
    else if (p.RecordGemaaktDoor == 2)
        uit += html(Vertaal(u"[NG]"_s));
    return uit;
}

QString achternaam(const ClsDatabase& db, const ClsPersoonRecord& p, bool tussenvoegselZichtbaar)
{
    QString uit;
    const QString naam = tekst(db, Teksttabel::Achternaam, p.AchternaamId);
    // The prefix goes into this cell only while its own column is hidden; otherwise the row would
    // show it twice.
    uit = html(tussenvoegselZichtbaar
                   ? naam
                   : Nsstringtool::AchternaamMetTussenvoegsel(tekst(db, Teksttabel::Tussenvoegsel, p.TussenvoegselId), naam));
    // Only a negative value adds a suffix: -3 gives " [3]". Values below -1073741822 give " [...]"
    // instead of a number.
    if (p.verwantschapWaarde < 0)
        uit += p.verwantschapWaarde < -1073741822 ? u" [...]"_s
                                                  : u" ["_s + QString::number(-p.verwantschapWaarde) + u"]"_s;
    return uit;
}

} // namespace

QString KopNaam(int soort)
{
    // The order must follow the column constants, since the kind is the index; a new kind needs an
    // entry at the same place here and in KiezerNaam. The texts are returned untranslated, unlike
    // those of KiezerNaam.
    static const char16_t* const namen[Aantal] = {
        u"Tussenvoegsel", u"Achternaam", u"Voornaam", u"Roepnaam", u"*Geboren/~gedoopt/^besneden",
        u"*Plaats geboren/~gedoopt/^besneden", u"", u"+Overleden/[]begraven", u"+Plaats overleden/[]begraven", u"",
        u"Uitzoeken", u"M/V", u"Code", u"Symbolen", u"Gewijzigd", u"Intern#", u"Relatie", u"Generatie", u"Match",
        u"Ouders", u"Voorletters"};
    return soort >= 0 && soort < Aantal ? QString::fromUtf16(namen[soort]) : QString();
}

QString KiezerNaam(int soort)
{
    static const char16_t* const namen[Aantal] = {
        u"Tussenvoegsel", u"Achternaam", u"Voornaam", u"Roepnaam", u"Geboren/gedoopt", u"Plaats geboren/gedoopt", u"",
        u"Overleden/begraven", u"Plaats overleden/begraven", u"", u"Uitzoeken", u"M/V", u"Code", u"Symbolen",
        u"Gewijzigd", u"Intern nummer", u"Relatie", u"Generatie", u"Match", u"Ouders", u"Voorletters"};
    if (soort < 0 || soort >= Aantal || namen[soort][0] == 0)
        return QString();
    return Vertaal(QString::fromUtf16(namen[soort]));
}

// Meant to run once per row, with the result passed to Celtekst for each cell. The partner links
// are read even when their column is hidden, but they raise the line count only when it is shown.
// A row has at least one line.
Rijgegevens LeesRij(ClsDatabase& db, const ClsPersoonRecord& p, const Zichtbaar& zichtbaar, bool ouders)
{
    Rijgegevens rij;
    rij.tussenvoegselZichtbaar = zichtbaar.tussenvoegsel;
    rij.partners = ZoekKoppelingen1(db, p.Id, p.vlag(ClsPersoonRecord::HandmatigeSorteringPartner));
    if (zichtbaar.relatie) {
        const int n = int(std::count_if(rij.partners.begin(), rij.partners.end(),
                                        [](const ClsPersoonKoppeling& k) { return k.Relatievorm != 4; }));
        rij.regels = std::max(1, n);
    }
    if (zichtbaar.ouders || ouders) {
        rij.ouders = ZoekKoppelingen2(db, p.Id);
        // Parents that were only asked for do not make the row taller. With two partners and three
        // parents shown, regels is 3; with the parents' column hidden it is 2.
        if (zichtbaar.ouders)
            rij.regels = std::max(rij.regels, int(rij.ouders.size()));
    }
    return rij;
}

// Reads the links again on each call, so this form suits a single cell. For a whole row, call
// LeesRij once and use the other form.
QString Celtekst(ClsDatabase& db, const ClsPersoonRecord& p, int soort, const Zichtbaar& zichtbaar, int& regels)
{
    const Rijgegevens rij = LeesRij(db, p, zichtbaar, soort == Ouders);
    regels = rij.regels;
    return Celtekst(db, p, soort, rij);
}

QString Celtekst(ClsDatabase& db, const ClsPersoonRecord& p, int soort, const Rijgegevens& rij)
{
    using P = ClsPersoonRecord;
    QString uit;
    if (p.vlag(P::Bold))
        uit += u"<b>"_s;
    if (p.vlag(P::Italic))
        uit += u"<i>"_s;
    if (p.vlag(P::Underline))
        uit += u"<u>"_s;
    // The partner cell is left out because partnertekst opens a colour tag for each partner, in
    // that partner's own colour.
    if (soort != Relatie)
        uit += kleurTag(p);
    const PersoonKoppelingVector& partners = rij.partners;
    const PersoonKoppelingVector& ouders = rij.ouders;

    // Geboorteritueel picks the sign for both the date and the place cell, so the two columns
    // agree on the ritual.
    const QString geboorteteken = p.vlag(P::Geboorteritueel) ? u"^"_s : u"~"_s;
    using G = NsBewaardeDatumtekst::Gebeurtenis;
    switch (soort) {
    case Tussenvoegsel: uit += html(tekst(db, Teksttabel::Tussenvoegsel, p.TussenvoegselId)); break;
    case Achternaam: uit += achternaam(db, p, rij.tussenvoegselZichtbaar); break;
    case Voornaam: uit += html(tekst(db, Teksttabel::Voornaam, p.VoornaamId)); break;
    // Roepnaam has no text table of its own: its ids point into the one for first names.
    // Zoeksleutel and gedeeldeWaarde rely on the same sharing.
    case Roepnaam: uit += html(tekst(db, Teksttabel::Voornaam, p.RoepnaamId)); break;
    case Geboren:
        uit += paar(gebeurtenisdatum(db, p, G::Geboorte, p.DatumGeboorte),
                    gebeurtenisdatum(db, p, G::Doop, p.DatumDoop), u"*"_s, geboorteteken);
        break;
    case PlaatsGeboren:
        uit += paar(html(tekst(db, Teksttabel::Plaats, p.PlaatsIdGeboorte)),
                    html(tekst(db, Teksttabel::Plaats, p.PlaatsIdDoop)), u"*"_s, geboorteteken);
        break;
    case Overleden:
        uit += paar(gebeurtenisdatum(db, p, G::Overlijden, p.d_datumOverlijden),
                    gebeurtenisdatum(db, p, G::Lijkbezorging, p.DatumLijkbezorging), u"+"_s, u"[]"_s);
        break;
    case PlaatsOverleden:
        uit += paar(html(tekst(db, Teksttabel::Plaats, p.PlaatsIdOverlijden)),
                    html(tekst(db, Teksttabel::Plaats, p.PlaatsIdLijkbezorging)), u"+"_s, u"[]"_s);
        break;
    case Uitzoeken: uit += uitzoeken(p); break;
    case Geslacht:
        uit += p.Geslacht == P::GeslachtOnbekend ? u"?"_s : icoon(p.Geslacht == P::Man ? 5 : 6);
        break;
    case Code: uit += html(tekst(db, Teksttabel::Code, p.CodeId)); break;
    case Symbolen: uit += symbolen(db, p); break;
    case Gewijzigd: uit += gewijzigd(p); break;
    case Intern: uit += QString::number(p.Id); break;
    case Relatie: uit += partnertekst(db, p, partners); break;
    case Generatie: uit += html(db.generatieTekst(p, false)); break;
    case Match: uit += matchtekst(db, p); break;
    case Ouders: uit += oudertekst(db, ouders); break;
    case Voorletters: {
        QString naam = tekst(db, Teksttabel::Voornaam, p.VoornaamId);
        // Without a first name the initials come from the Roepnaam, so the cell is empty only when
        // both are missing.
        if (naam.isEmpty())
            naam = tekst(db, Teksttabel::Voornaam, p.RoepnaamId);
        uit += html(Nsstringtool::NormalizeName(naam));
        break;
    }
    default: break;
    }
    uit += FontSluit;
    // The style tags close in the reverse order of opening, which keeps the markup properly
    // nested.
    if (p.vlag(P::Underline))
        uit += u"</u>"_s;
    if (p.vlag(P::Italic))
        uit += u"</i>"_s;
    if (p.vlag(P::Bold))
        uit += u"</b>"_s;
    return uit;
}

QString Koptekst(int soort, const std::array<int32_t, Aantal>& sleutels)
{
    int prioriteit = 0;
    // Keys hold kind + 1 so that kind 0 differs from the 0 that ends the list. With keys {2, 5,
    // 0}, kind 4 is found at i = 1 and its header ends in "(2)", in bold.
    for (int i = 0; i < Aantal && sleutels[size_t(i)] != 0; ++i) {
        if (sleutels[size_t(i)] == soort + 1) {
            prioriteit = i + 1;
            break;
        }
    }
    const QString naam = html(KopNaam(soort));
    if (prioriteit == 0)
        return naam;
    return u"<b>"_s + naam + u" ("_s + QString::number(prioriteit) + u")</b>"_s;
}

// Fills only the fields that velden names; the rest keep the record's defaults, apart from
// Geslacht, which starts at 0. When a kind occurs twice, the later text overwrites the earlier
// one.
ClsPersoonRecord Zoeksleutel(ClsDatabase& db, const QList<QPair<int, QString>>& velden, QList<int>* fouten)
{
    using P = ClsPersoonRecord;
    P sleutel;
    sleutel.Geslacht = 0;
    const auto datumVan = [](const QString& t) {
        ClsDatum d;
        d.UitTekst(t, true);
        return d;
    };
    for (const auto& [soort, t] : velden) {
        switch (soort) {
        case Tussenvoegsel: sleutel.TussenvoegselId = int32_t(db.tussenvoegsels.ZoekTekst(t)); break;
        case Achternaam: sleutel.AchternaamId = int32_t(db.achternamen.ZoekTekst(t)); break;
        case Voornaam: sleutel.VoornaamId = int32_t(db.voornamen.ZoekTekst(t)); break;
        case Roepnaam: sleutel.RoepnaamId = int32_t(db.voornamen.ZoekTekst(t)); break;
        case Geboren: sleutel.DatumGeboorte = datumVan(t); break;
        case PlaatsGeboren: sleutel.PlaatsIdGeboorte = int32_t(db.plaatsen.ZoekTekst(t)); break;
        // Kinds 6 and 9 have no column caption, but in a search they carry the baptism and burial
        // dates.
        case Leeg6: sleutel.DatumDoop = datumVan(t); break;
        case Overleden:
            sleutel.d_datumOverlijden = datumVan(t);
            // A search on a date or place of death or burial also marks the key as deceased, so
            // the key is consistent with a record that has such data.
            sleutel.zetVlag(P::Overleden, true);
            break;
        case PlaatsOverleden:
            sleutel.PlaatsIdOverlijden = int32_t(db.plaatsen.ZoekTekst(t));
            sleutel.zetVlag(P::Overleden, true);
            break;
        case Leeg9:
            sleutel.DatumLijkbezorging = datumVan(t);
            sleutel.zetVlag(P::Overleden, true);
            break;
        case Geslacht: {
            // The typed text is upper-cased before the comparison, so "m" works as well as "M",
            // provided the translations are in capitals. Text that matches none of the three
            // leaves the value as it was.
            const QString hoofd = t.toUpper();
            if (hoofd == Vertaal(u"M"_s))
                sleutel.Geslacht = 1;
            else if (hoofd == Vertaal(u"V"_s))
                sleutel.Geslacht = 0;
            else if (hoofd == Vertaal(u"M/V"_s))
                sleutel.Geslacht = 2;
            break;
        }
        case Code: sleutel.CodeId = int32_t(db.codes.ZoekTekst(t)); break;
        case Gewijzigd: sleutel.DatumRecordAangepast = datumVan(t); break;
        case Intern:
        case Match: {
            // An empty number field is skipped silently; only text that is not a whole number is
            // reported through fouten, which may be null.
            if (t.isEmpty())
                break;
            bool goed = false;
            const int getal = t.toInt(&goed);
            if (!goed) {
                if (fouten != nullptr)
                    fouten->append(soort);
                break;
            }
            // Typing 12 gives Id 12 for Intern, but 13 in MyHeritageMatches for Match.
            if (soort == Intern)
                sleutel.Id = uint32_t(getal);
            else
                sleutel.MyHeritageMatches = getal + 1;
            break;
        }
        default: break;
        }
    }
    return sleutel;
}

namespace {

// The text of the kind's value that the run of a search shares, with the link followed.
QString gedeeldeWaarde(const ClsDatabase& db, const ClsPersoonRecord& p, int soort, bool volgLink)
{
    const auto t = [&](Teksttabel tabel, int32_t id) {
        return id == 0 ? QString() : db.geefTekst(tabel, uint32_t(id), volgLink);
    };
    switch (soort) {
    case Tussenvoegsel: return t(Teksttabel::Tussenvoegsel, p.TussenvoegselId);
    case Achternaam: return t(Teksttabel::Achternaam, p.AchternaamId);
    case Voornaam: return t(Teksttabel::Voornaam, p.VoornaamId);
    case Roepnaam: return t(Teksttabel::Voornaam, p.RoepnaamId);
    case Code: return t(Teksttabel::Code, p.CodeId);
    case PlaatsGeboren:
        // The choice is made on the id, so a person without a birth place counts under the place
        // of baptism. The place of death falls back on the place of burial in the same way.
        return p.PlaatsIdGeboorte != 0 ? t(Teksttabel::Plaats, p.PlaatsIdGeboorte) : t(Teksttabel::Plaats, p.PlaatsIdDoop);
    case PlaatsOverleden:
        return p.PlaatsIdOverlijden != 0 ? t(Teksttabel::Plaats, p.PlaatsIdOverlijden)
                                         : t(Teksttabel::Plaats, p.PlaatsIdLijkbezorging);
    default: return QString();
    }
}

} // namespace

QString Zoekstatistiek(ClsDatabase& db, int32_t positie, int soort)
{
    const uint32_t n = db.personen.aantal();
    // The sign is tested before the cast; a negative position would otherwise turn into a huge
    // unsigned one. An empty list also ends here, since no position is below 0 persons.
    if (positie < 0 || uint32_t(positie) >= n)
        return QString();
    const ClsPersoonRecord P = db.personen[uint32_t(positie)];
    QString kop;
    QString waarde;
    switch (soort) {
    case Tussenvoegsel: kop = u"Aantal met tussenvoegsel"_s; break;
    case Achternaam: kop = u"Aantal met naam"_s; break;
    case Voornaam: kop = u"Aantal met voornaam"_s; break;
    case Roepnaam: kop = u"Aantal met roepnaam"_s; break;
    case PlaatsGeboren: kop = u"Aantal geboren in"_s; break;
    case PlaatsOverleden: kop = u"Aantal overleden in"_s; break;
    case Geslacht: kop = u"Aantal met geslacht"_s; break;
    case Code: kop = u"Aantal met code"_s; break;
    default: break;
    }
    QString uit;
    if (!kop.isEmpty()) {
        if (soort == Geslacht)
            waarde = P.Geslacht == 1 ? Vertaal(u"Man"_s) : P.Geslacht == 0 ? Vertaal(u"Vrouw"_s)
                                                         : P.Geslacht == 2 ? Vertaal(u"M/V"_s) : QString();
        else
            waarde = gedeeldeWaarde(db, P, soort, false);
        // The caption shows the person's own text without following links, while the count below
        // compares linked texts. Spelling variants linked to one name are therefore counted
        // together under the spelling found.
        uit = Vertaal(kop) + u" "_s + waarde;
    }

    // The run of adjacent persons that share P's value.
    std::function<bool(const ClsPersoonRecord&)> past;
    switch (soort) {
    // These kinds have no caption and no count, so the text is still empty here.
    case Geboren: case Leeg6: case Overleden: case Leeg9: case Gewijzigd: case Intern:
        return uit;
    case Tussenvoegsel: case Achternaam: case Voornaam: case Roepnaam: case Code: case PlaatsGeboren:
    case PlaatsOverleden: {
        const QString eigen = gedeeldeWaarde(db, P, soort, true);
        // eigen is captured by value because the function object outlives this block. An empty
        // text never matches, not even another empty one, so a found person without a value gives
        // no count.
        past = [&db, soort, eigen](const ClsPersoonRecord& q) {
            const QString t = gedeeldeWaarde(db, q, soort, true);
            return !t.isEmpty() && Nsstringtool::CompareLocale(t, eigen, Nsstringtool::IgnoreCase) == 0;
        };
        break;
    }
    case Geslacht:
        past = [g = P.Geslacht](const ClsPersoonRecord& q) { return q.Geslacht == g; };
        break;
    default:
        // Every person shares it: the run is the whole list.
        return uit + u": "_s + QString::number(n);
    }
    // First walks back to the start of the run, then counts forward. If positions 4 to 7 share the
    // value and positie is 6, eerste becomes 4 and aantal 4. Persons with the same value elsewhere
    // in the list are not counted, so the number is a full total only when equal values stand
    // together.
    uint32_t eerste = uint32_t(positie);
    while (eerste > 0 && past(db.personen[eerste - 1]))
        --eerste;
    uint32_t aantal = 0;
    for (uint32_t i = eerste; i < n && past(db.personen[i]); ++i)
        ++aantal;
    // The count stays 0 when the found person fails the test too, which happens for an empty
    // value; the line then ends after the caption.
    if (aantal > 0)
        uit += u": "_s + QString::number(aantal);
    return uit;
}

} // namespace NsPersonenlijst
