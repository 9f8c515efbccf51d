// The named sets of a template: defining, filling, sorting, asking and walking them.

#include "database/ClsDatabase.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "templates/ClsSjabloonSetContainer.h"
#include "templates/ClsSjabloonSetEvents.h"
#include "templates/ClsSjabloonSetPersonen.h"
#include "templates/SjabloonGegevenstokens.h"
#include "templates/SjabloonKosten.h"
#include "util/Nskestrum.h"

#include <utility>

using namespace Qt::StringLiterals;
using namespace SjabloonGegevenstokens;

namespace {

using Basis = ClsSjabloonSetBasis;

QString soortWoord(int32_t soort)
{
    switch (soort) {
    case Basis::SoortDialoogitems: return u"Dialoogset"_s;
    case Basis::SoortTabbladen: return u"Tabbladdialoogset"_s;
    case Basis::SoortEvents: return u"Eventset"_s;
    case Basis::SoortPersonen: return u"Personenset"_s;
    default: return u"Set"_s;
    }
}

// The index is checked first in these three tests, so callers may ask about a parameter that was
// not given: an absent one is of no kind.
bool isString(const ClsSjabloonParameters& lijst, size_t i)
{
    return i < lijst.size() && lijst[i].Soort == ClsSjabloonParameter::SoortString;
}
bool isGetal(const ClsSjabloonParameters& lijst, size_t i)
{
    return i < lijst.size() && lijst[i].Soort == ClsSjabloonParameter::SoortGetal;
}
bool isToken(const ClsSjabloonParameters& lijst, size_t i)
{
    return i < lijst.size() && lijst[i].Soort == ClsSjabloonParameter::SoortToken;
}

// The cast is valid only because the kind is checked first. Null in gives null out, so the result
// of a search can be passed on directly, and a set of another kind looks the same as a missing
// one.
ClsSjabloonSetEvents* alsEvents(Basis* set)
{
    return set && set->Soort() == Basis::SoortEvents ? static_cast<ClsSjabloonSetEvents*>(set) : nullptr;
}
ClsSjabloonSetPersonen* alsPersonen(Basis* set)
{
    return set && set->Soort() == Basis::SoortPersonen ? static_cast<ClsSjabloonSetPersonen*>(set) : nullptr;
}

// The text of a parameter as a set key: a string's text, a number's decimal text when
// allowed, else the parameter's own text.
QString sleuteltekst(const ClsSjabloonParameter& p, bool getalAlsTekst)
{
    if (p.Soort == ClsSjabloonParameter::SoortGetal && getalAlsTekst)
        return QString::number(p.Getal);
    return p.Tekst;
}

// Pieces of a text into an event set. Every step takes at least one character, whatever
// the start and the limit say, so a fill always ends.
void splitsTekstInSet(ClsSjabloonSetEvents& set, QString tekst, int32_t start, int32_t limiet,
                      const QString& scheiding, bool splice)
{
    // A negative limit means no limit. It becomes the length of the whole text, which no later
    // piece can exceed.
    if (limiet < 0)
        limiet = static_cast<int32_t>(tekst.size());
    start = std::max(start, 0);
    while (!tekst.isEmpty()) {
        const auto lengte = static_cast<int32_t>(tekst.size());
        const int32_t n = std::min(start, lengte);
        QString stuk;
        // Without separators the text is cut at a fixed width: "abcdefg" with start 3 gives "abc",
        // "def" and "g", the last one shorter because n is capped at what is left.
        if (scheiding.isEmpty() && n > 0) {
            stuk = tekst.left(n);
            tekst.remove(0, n);
        } else {
            // Here i is the length of the piece, with the separator as its last character. The
            // search begins at the start length, so separators before it stay inside the piece:
            // "a;bcd;e" with start 3 and separator ";" is first cut after "a;bcd;".
            int32_t i = std::max(n, 1);
            while (i < lengte && i < limiet && !scheiding.contains(tekst[i - 1]))
                ++i;
            // A cut is made at a separator or at the limit. With splice the separator is dropped,
            // so "a,b,c" gives "a", "b" and "c", and without it "a,", "b," and "c". With limit 2
            // and no separator found, "abcdef" gives "ab", "cd" and "ef".
            if (i < lengte && (scheiding.contains(tekst[i - 1]) || i >= limiet)) {
                const bool isScheiding = scheiding.contains(tekst[i - 1]);
                stuk = tekst.left(splice && isScheiding ? i - 1 : i);
                tekst.remove(0, i);
            } else {
                stuk = tekst;
                tekst.clear();
            }
        }
        // Two separators in a row make an empty piece under splice, as in "a,,b", and such a piece
        // is not added.
        if (!splice || !stuk.isEmpty())
            set.VoegToe(ClsSjabloonEvent{ClsDatum(), stuk});
    }
}

}

// Finds a set of whatever kind. Null covers both a context without sets and a name that cannot be
// read.
ClsSjabloonSetBasis* ClsSjabloonParser::setMetNaam(const ClsSjabloonBlokContext& context, const QString& naam) const
{
    if (!context.Sets)
        return nullptr;
    ClsSjabloonSetIdentifier item;
    if (context.Sets->Lees(naam, item) != ClsSjabloonSetContainer::Gelezen)
        return nullptr;
    return item.setObject;
}

// Turns the result code of a definition into a message: -1 for a name already in use, 0 for lack
// of memory. Other codes pass in silence.
void ClsSjabloonParser::definieerSetMelding(Aanroep& a, int32_t soort, const QString& naam, int32_t code,
                                            const DefinitieLocatie& eerder)
{
    if (code == -1)
        Melding(soortWoord(soort) + u' ' + naam + u" is al gedefinieerd in bestand "_s + eerder.bestand + u" op regel "_s
                    + QString::number(eerder.regel),
                3, a.bron, a.context);
    else if (code == 0)
        Melding(u"Er is onvoldoende geheugen om "_s + soortWoord(soort) + u"set "_s + naam + u" te maken"_s, 3, a.bron,
                a.context);
}

// Finds a set of the kind asked for, and may replace the set to get there. A filled set of another
// kind gives null, just like a missing one, so callers report both as not defined. After a
// replacement, pointers obtained earlier for this name no longer refer to the set in the
// container.
ClsSjabloonSetBasis* ClsSjabloonParser::zoekSet(Aanroep& a, const QString& naam, int32_t soort)
{
    Basis* set = setMetNaam(a.context, naam);
    if (!set || set->Soort() == soort)
        return set;
    if (set->Aantal() != 0 || (soort != Basis::SoortEvents && soort != Basis::SoortPersonen))
        return nullptr;
    // An empty set of another kind takes the kind asked for.
    const bool uniek = set->Uniek();
    // This pointer outlives the call and is compared later on, so it must be let go before the set
    // it refers to is removed.
    if (LaatsteVerwantenset == set)
        LaatsteVerwantenset = nullptr;
    a.context.Sets->Verwijder(naam);
    DefinitieLocatie locatie;
    locatie.regel = plaats(a.bron, -1, &locatie.bestand).toInt();
    const int32_t code = soort == Basis::SoortEvents
        ? a.context.Sets->VoegEventsetToe(naam, uniek, locatie)
        : a.context.Sets->VoegPersonensetToe(naam, uniek, locatie, soort, Nskestrum::OpenDatabase);
    if (code != ClsSjabloonSetContainer::Toegevoegd) {
        definieerSetMelding(a, soort, naam, code, locatie);
        return nullptr;
    }
    return setMetNaam(a.context, naam);
}

// Runs the token in a call of its own, with the same person and context, and keeps only the date.
// The answer is 0 for a parameter that is not a token. Value type and kind are taken from the
// token list, as VoerTokenUit gets a call filled in as for a normal token.
uint32_t ClsSjabloonParser::datumVanToken(Aanroep& a, const ClsSjabloonParameter& p)
{
    if (p.Soort != ClsSjabloonParameter::SoortToken)
        return 0;
    Aanroep b{a.bron, a.uit, a.persoon, a.context};
    b.id = p.TokenId;
    b.index = p.Index;
    b.diepte = a.diepte;
    b.waardetype = m_tokens.Lijst().At(p.Index).Waardetype;
    b.soort = m_tokens.Lijst().At(p.Index).Soort;
    VoerTokenUit(b);
    return b.datum;
}

// The number of parameters decides what is added. The name alone adds the current person to a
// person set; a name with a key adds an event, dated by the token in third place if there is one.
// False means that no fitting set was found; an element that the set refuses is reported and still
// gives true.
bool ClsSjabloonParser::voegToeAanSet(Aanroep& a, const ClsSjabloonParameters& lijst)
{
    const QString naam = lijst.empty() ? QString() : lijst.front().Tekst;
    if (lijst.size() <= 1) {
        ClsSjabloonSetPersonen* set = alsPersonen(zoekSet(a, naam, Basis::SoortPersonen));
        if (!set) {
            Melding(u"_SETADD "_s + naam + u" niet gedefinieerd"_s, 1, a.bron, a.context);
            return false;
        }
        const int32_t code = set->VoegToe(a.persoon);
        if (code != Basis::Toegevoegd)
            MeldSetResultaat(a.bron, a.context, code, naam);
        return true;
    }
    ClsSjabloonEvent e{ClsDatum(lijst.size() > 2 ? datumVanToken(a, lijst[2]) : 0u, true), sleuteltekst(lijst[1], true)};
    ClsSjabloonSetEvents* set = alsEvents(zoekSet(a, naam, Basis::SoortEvents));
    if (!set) {
        Melding(u"_SETADD "_s + naam + u" niet gedefinieerd"_s, 1, a.bron, a.context);
        return false;
    }
    const int32_t code = set->VoegToe(e);
    if (code != Basis::Toegevoegd)
        MeldSetResultaat(a.bron, a.context, code, naam);
    return true;
}

// Actions on a set return -1, and tokens that yield a value leave it in a and return 0; Setexp
// passes on the result of the token it runs. Setstri and Setclrall are handled first because they
// need no set name.
int32_t ClsSjabloonParser::voerSetTokenUit(Aanroep& a)
{
    ClsSjabloonParameters& lijst = a.parameters;
    const QString tokennaam = m_tokens.TokenNaam(a.id);
    if (a.id == Setstri) {
        a.tekst = a.context.ElementTekst;
        a.escape = false;
        return 0;
    }
    if (a.id == Setclrall) {
        if (a.context.Sets)
            for (Basis* set : a.context.Sets->Alle())
                set->Leeg();
        return -1;
    }
    const QString naam = lijst.empty() ? QString() : lijst.front().Tekst;
    const auto nietGedefinieerd = [&](const QString& wat) {
        Melding(wat + u' ' + naam + u" niet gedefinieerd"_s, 1, a.bron, a.context);
    };
    // The element that the token names: an event of key and date, or the current person.
    const auto metElement = [&](auto&& opEvent, auto&& opPersoon, bool getalAlsTekst) {
        if (lijst.size() >= 2) {
            ClsSjabloonSetEvents* set = alsEvents(zoekSet(a, naam, Basis::SoortEvents));
            if (!set)
                return false;
            const ClsSjabloonEvent e{ClsDatum(lijst.size() > 2 ? datumVanToken(a, lijst[2]) : 0u, true),
                                     sleuteltekst(lijst[1], getalAlsTekst)};
            opEvent(*set, e);
            return true;
        }
        ClsSjabloonSetPersonen* set = alsPersonen(zoekSet(a, naam, Basis::SoortPersonen));
        if (!set)
            return false;
        opPersoon(*set, a.persoon);
        return true;
    };

    switch (a.id) {
    case Setdef: {
        if (lijst.empty())
            return -1;
        // The name has been copied into naam already; what is left is an optional token followed
        // by the first elements.
        lijst.erase(lijst.begin());
        if (!a.context.Sets) {
            Melding(u"Personenset niet gedefinieerd in _SETDEF "_s + naam, 1, a.bron, a.context);
            return -1;
        }
        bool uniek = true;
        // Any token in this place allows duplicates; which token it is does not matter.
        if (isToken(lijst, 0)) {
            uniek = false;
            lijst.erase(lijst.begin());
        }
        DefinitieLocatie locatie;
        locatie.regel = plaats(a.bron, -1, &locatie.bestand).toInt();
        const int32_t code =
            a.context.Sets->VoegPersonensetToe(naam, uniek, locatie, Basis::SoortPersonen, Nskestrum::OpenDatabase);
        if (code != ClsSjabloonSetContainer::Toegevoegd)
            definieerSetMelding(a, Basis::SoortPersonen, naam, code, locatie);
        // Each value goes through voegToeAanSet as a pair of name and key, and so as an event. The
        // set was just made as an empty person set, so the first value turns it into an event set:
        // a definition with "a" and "b" ends as an event set of two.
        while (!lijst.empty()) {
            ClsSjabloonParameter naamParameter;
            naamParameter.ZetString(naam);
            voegToeAanSet(a, {naamParameter, lijst.front()});
            lijst.erase(lijst.begin());
        }
        return -1;
    }
    case Setadd: voegToeAanSet(a, lijst); return -1;
    case Setsub: {
        // Numbers count as their decimal text here, as they do in Setadd, so that an element added
        // as 5 can be removed as 5.
        const bool gevonden = metElement(
            [&](ClsSjabloonSetEvents& s, const ClsSjabloonEvent& e) {
                const int32_t code = s.Verwijder(e);
                if (code != Basis::Verwijderd)
                    MeldSetResultaat(a.bron, a.context, code, naam);
            },
            [&](ClsSjabloonSetPersonen& s, const ClsSjabloonPersoonData& p) {
                const int32_t code = s.Verwijder(p);
                if (code != Basis::Verwijderd)
                    MeldSetResultaat(a.bron, a.context, code, naam);
            },
            true);
        if (!gevonden)
            Melding((lijst.size() >= 3 ? u"Set "_s : u"_SETSUB "_s) + naam + u" niet gedefinieerd"_s, 1, a.bron,
                    a.context);
        return -1;
    }
    case Setdel:
        // Bevat is asked as well, so that a name the container knows can be removed even when its
        // set cannot be read. Getting past this check also proves that a.context.Sets is not null,
        // which the removal below relies on.
        if (!setMetNaam(a.context, naam) && !(a.context.Sets && a.context.Sets->Bevat(naam))) {
            nietGedefinieerd(tokennaam);
            return -1;
        }
        // The comparison needs the set to be still there, so it comes before the removal.
        if (LaatsteVerwantenset && LaatsteVerwantenset == setMetNaam(a.context, naam))
            LaatsteVerwantenset = nullptr;
        if (a.context.Sets->Verwijder(naam) != ClsSjabloonSetContainer::Verwijderd)
            Melding(u"_SETDEL "_s + naam + u" is niet geslaagd"_s, 1, a.bron, a.context);
        return -1;
    case Setclr:
        if (Basis* set = setMetNaam(a.context, naam))
            set->Leeg();
        else
            nietGedefinieerd(tokennaam);
        return -1;
    case Setamou:
        if (Basis* set = setMetNaam(a.context, naam))
            a.getal = static_cast<int32_t>(set->Aantal());
        else
            nietGedefinieerd(tokennaam);
        // The name is this token's own; what follows is the value's format.
        if (!lijst.empty())
            lijst.erase(lijst.begin());
        return 0;
    case Setexis:
        // The name may belong to an ordinary set, to dialogue items or to tab pages; any of the
        // three answers 1.
        a.getal = (a.context.Sets && a.context.Sets->Bevat(naam))
                || (a.context.Dialoogitems && a.context.Dialoogitems->Bevat(naam))
                || (a.context.Tabbladen && a.context.Tabbladen->Bevat(naam))
            ? 1
            : 0;
        if (!lijst.empty())
            lijst.erase(lijst.begin());
        return 0;
    case Setorde:
    case Setordesort: {
        const bool sorteer = a.id == Setordesort;
        uint32_t nummer = 0;
        const bool gevonden = metElement(
            [&](ClsSjabloonSetEvents& s, const ClsSjabloonEvent& e) { nummer = sorteer ? s.Positie(e) : s.VolgnummerVan(e); },
            [&](ClsSjabloonSetPersonen& s, const ClsSjabloonPersoonData& p) {
                nummer = sorteer ? s.Positie(p) : s.VolgnummerVan(p);
            },
            false);
        if (!gevonden)
            nietGedefinieerd(tokennaam);
        a.getal = static_cast<int32_t>(nummer);
        // Key and date have been used; left in the list they would be taken for the format of the
        // number.
        lijst.clear();
        return 0;
    }
    case Settrunnext:
    case Settrunprev: {
        const bool achter = a.id == Settrunnext;
        const bool gevonden = metElement(
            [&](ClsSjabloonSetEvents& s, const ClsSjabloonEvent& e) {
                // What comes before or after an element depends on the order, so the set is sorted
                // before it is cut. Settrunnext removes what follows the element, Settrunprev what
                // precedes it.
                s.Sorteer(false);
                achter ? s.VerwijderAchteraan(e) : s.VerwijderVooraan(e);
            },
            [&](ClsSjabloonSetPersonen& s, const ClsSjabloonPersoonData& p) {
                s.Sorteer(false);
                achter ? s.VerwijderAchteraan(p) : s.VerwijderVooraan(p);
            },
            false);
        if (!gevonden)
            nietGedefinieerd(tokennaam);
        return -1;
    }
    case Setsort:
    case Setrevsort: {
        Basis* set = setMetNaam(a.context, naam);
        if (!set) {
            nietGedefinieerd(tokennaam);
            return -1;
        }
        // Bits 1, 2 and 4 reverse the first, second and third key. Setrevsort starts with all
        // three, and a number after a key sets its bit, or clears it when the number is 0. So
        // Setrevsort with 0 after the first key goes from 7 to 6, and Setsort with 1 there goes
        // from 0 to 1.
        uint16_t masker = a.id == Setrevsort ? 7 : 0;
        size_t i = 1;
        const auto bit = [&](uint16_t b) {
            if (isGetal(lijst, i)) {
                masker = lijst[i].Getal != 0 ? uint16_t(masker | b) : uint16_t(masker & ~b);
                ++i;
            }
        };
        // Without a token the set falls back on Sortorde, and a number directly after the name
        // then belongs to that first key.
        set->ZetSorteersleutel1(isToken(lijst, 1) ? lijst[1].TokenId : Sortorde);
        // Cleared first, so that the second and third key of an earlier sort do not linger when
        // fewer are given now.
        set->ZetSorteersleutel2(0);
        set->ZetSorteersleutel3(0);
        if (isToken(lijst, 1))
            ++i;
        bit(1);
        if (isToken(lijst, i))
            set->ZetSorteersleutel2(lijst[i++].TokenId);
        bit(2);
        if (isToken(lijst, i))
            set->ZetSorteersleutel3(lijst[i++].TokenId);
        bit(4);
        // This case stores keys and directions but does not itself call Sorteer; places that
        // depend on the order, such as Setexp and the loop of Setbegi, do so when they need it.
        set->ZetOmgekeerd(masker);
        return -1;
    }
    case Setin: {
        Basis* set = setMetNaam(a.context, naam);
        if (!set) {
            Melding(u"Set '"_s + naam + u"' niet gedefinieerd."_s, 1, a.bron, a.context);
            return -1;
        }
        ClsSjabloonSetEvents* events = alsEvents(set);
        if (!events) {
            Melding(u"_SETIN kan niet voor set '"_s + naam + u"' gebruikt worden."_s, 1, a.bron, a.context);
            return -1;
        }
        // Looks through all open blocks, not just the innermost, since a loop over this set may be
        // further out. The match works because a loop over a set puts the set's name in Tekst.
        for (const ClsSjabloonOpenBlok& blok : BlokStapel) {
            if (blok.Tekst == naam && (blok.TokenId == Relabegi || blok.TokenId == Chilbegi || blok.TokenId == Fathbegi
                                       || blok.TokenId == Mothbegi || blok.TokenId == 177 || blok.TokenId == 544
                                       || blok.TokenId == Setbegi)) {
                Melding(u"_SETIN '"_s + naam + u"' kan niet binnen een loop van de eigen set gebruikt worden."_s, 1,
                        a.bron, a.context);
                return -1;
            }
        }
        int32_t positie = 0;
        if (const QString fout = NumeriekeOperand(lijst, 1, positie); !fout.isEmpty()) {
            Melding(u"_SETIN "_s + naam + u' ' + fout, 1, a.bron, a.context);
            return -1;
        }
        // Positions in a template count from 1 and those in the set from 0. With three elements 1
        // to 3 are accepted, and position 3 replaces index 2.
        if (positie < 1 || positie > static_cast<int32_t>(events->Aantal())) {
            Melding(u"De gevraagde positie van het element in _SETIN '"_s + naam
                        + u"' valt buiten het bereik van de set."_s,
                    3, a.bron, a.context);
            return -1;
        }
        // Without a third parameter the element becomes an empty text; its date is emptied either
        // way.
        const ClsSjabloonEvent e{ClsDatum(), lijst.size() > 2 ? sleuteltekst(lijst[2], true) : QString()};
        if (events->Vervang(positie - 1, &e) == Basis::Geweigerd)
            Melding(u"Element in _SETIN '"_s + naam
                        + u"' is niet gewijzigd: er bestaat al een element met dezelfde waarde."_s,
                    3, a.bron, a.context);
        lijst.clear();
        return -1;
    }
    case Setsize: {
        // As the set has to be empty anyway, a freshly defined person set is accepted too: zoekSet
        // turns it into an event set.
        ClsSjabloonSetEvents* set = alsEvents(zoekSet(a, naam, Basis::SoortEvents));
        if (!set) {
            Melding(u"Set '"_s + naam + u"' niet gedefinieerd."_s, 1, a.bron, a.context);
            return -1;
        }
        if (set->Aantal() != 0) {
            Melding(u"Set '"_s + naam + u"' is niet leeg."_s, 1, a.bron, a.context);
            return -1;
        }
        int32_t aantal = 0;
        if (const QString fout = NumeriekeOperand(lijst, 1, aantal); !fout.isEmpty()) {
            Melding(u"_SETSIZE '"_s + naam + u"' "_s + fout, 1, a.bron, a.context);
            return -1;
        }
        if (aantal < 1) {
            Melding(u"Het aantal elementen in _SETSIZE '"_s + naam + u"' is te weinig."_s, 3, a.bron, a.context);
            return -1;
        }
        const ClsSjabloonEvent e{ClsDatum(), lijst.size() > 2 ? sleuteltekst(lijst[2], true) : QString()};
        // All elements are the same, so what refuses one would refuse the next. Stopping at the
        // first refusal gives one message instead of one for each element.
        for (int32_t i = 0; i < aantal; ++i) {
            const int32_t code = set->VoegToe(e);
            if (code != Basis::Toegevoegd) {
                MeldSetResultaat(a.bron, a.context, code, naam);
                break;
            }
        }
        return -1;
    }
    case Setexp: {
        if (!a.context.Sets) {
            Melding(u"_SETEXP "_s + naam + u" kan niet bepaald worden"_s, 1, a.bron, a.context);
            return -1;
        }
        // Either kind of set will do, so it is looked up without asking for a kind, which also
        // leaves an empty set as it is.
        Basis* set = setMetNaam(a.context, naam);
        if (!set) {
            Melding(u"_SETEXP "_s + naam + u" is niet gedefinieerd"_s, 1, a.bron, a.context);
            return -1;
        }
        const auto aantal = static_cast<int32_t>(set->Aantal());
        if (aantal == 0 || !isToken(lijst, 2))
            return -1;
        int32_t p = 0;
        if (const QString fout = NumeriekeOperand(lijst, 1, p); !fout.isEmpty()) {
            Melding(fout, 1, a.bron, a.context);
            return -1;
        }
        // Zero and negative positions count back from the end. With five elements 0 becomes 5, -1
        // becomes 4 and -4 becomes 1, while -5 is out of range and gives nothing.
        if (p <= 0 && p > -aantal)
            p += aantal;
        if (p < 1 || p > aantal)
            return -1;
        // Must come before ItemAt, because the position asked for is one in sorted order.
        set->Sorteer(false);
        const ClsSjabloonParameter token = lijst[2];
        // The token runs on copies in which the chosen element takes the place of the current one,
        // so the caller's own element and person stay as they were.
        ClsSjabloonBlokContext kopie = a.context;
        ClsSjabloonPersoonData persoon = a.persoon;
        if (ClsSjabloonSetEvents* events = alsEvents(set)) {
            const ClsSjabloonEvent* e = events->ItemAt(p - 1);
            kopie.ElementTekst = e->tekst;
            kopie.SetDatum = e->datum.waarde();
        } else if (ClsSjabloonSetPersonen* personen = alsPersonen(set)) {
            persoon = *std::as_const(*personen).ItemAt(p - 1);
        }
        Aanroep b{a.bron, a.uit, persoon, kopie};
        b.id = token.TokenId;
        b.index = token.Index;
        b.diepte = a.diepte;
        b.waardetype = m_tokens.Lijst().At(token.Index).Waardetype;
        b.soort = m_tokens.Lijst().At(token.Index).Soort;
        const int32_t resultaat = VoerTokenUit(b);
        // The caller takes over value, value type and escaping, so the outcome is treated as that
        // of the token that was run. The parameters are cleared because they belonged to the set
        // and not to the value's format.
        a.tekst = b.tekst;
        a.datum = b.datum;
        a.getal = b.getal;
        a.tijd = b.tijd;
        a.waardetype = b.waardetype;
        a.escape = b.escape;
        lijst.clear();
        return resultaat;
    }
    case Setfill:
    case Setsplice:
    // The outcome of the fill is ignored on purpose of the return value: the token is an action,
    // and failures have been reported by then.
    case Setfillcnt: voerSetFillUit(a); return -1;
    case Setbegi: {
        Basis* set = setMetNaam(a.context, naam);
        if (!set) {
            nietGedefinieerd(tokennaam);
            // The body has to be skipped, or it would be carried out once as ordinary text after
            // the message.
            SlaBlokRestOver(a.bron, a.context, true);
            return -1;
        }
        ClsSjabloonOpenBlok blok(Setbegi);
        // The name on the open block is what lets Setin recognise a loop over its own set.
        blok.Tekst = naam;
        if (ClsSjabloonSetPersonen* personen = alsPersonen(set)) {
            // Only the set filled last with relatives is sorted here and has its elements numbered
            // with their place in the loop. The pointer is set in voerSetFillUit and dropped when
            // that set is removed.
            const bool laatste = personen == LaatsteVerwantenset;
            if (laatste)
                personen->Sorteer(false);
            BlokStapel.push_back(blok);
            // A body of the compact form's tokens changes no set, whether its passes run from the
            // form or over the text: a set already in its walking order is walked as it stands.
            const bool opVolgorde = personen->HuidigeVolgorde() == personen->Sorteersleutel1()
                && personen->HuidigeVolgorde() != Basis::VolgordeOnbepaald;
            if (opVolgorde && lusvormVoor(a.bron, a.context, Setbegi)) {
                // The walk numbers the set it walks as it reads each element.
                VoerBlokUitPerElement(a.bron, a.uit, a.context, *personen, a.persoon, laatste, laatste);
            } else {
                if (laatste)
                    for (uint32_t i = 0; i < personen->Aantal(); ++i)
                        personen->ItemAt(i)->lusPositie = static_cast<int32_t>(i + 1);
                // The loop walks a copy: changes to the set take effect after it.
                ClsSjabloonSetPersonen kopie(personen->Uniek(), Nskestrum::OpenDatabase);
                kopie.KopieerVan(*personen);
                VoerBlokUitPerElement(a.bron, a.uit, a.context, kopie, a.persoon, laatste);
            }
            if (!BlokStapel.empty())
                BlokStapel.pop_back();
            return -1;
        }
        ClsSjabloonSetEvents* events = alsEvents(set);
        // A set of neither kind leaves this copy empty, so that no pass is made and the body is
        // skipped. Passes read only the copy, so changes the body makes to the set cannot disturb
        // the count or the elements.
        ClsSjabloonSetEvents kopie(events ? events->Uniek() : true);
        if (events)
            kopie.KopieerVan(*events);
        kopie.Sorteer(false);
        return voerBlokUitPerPas(a, blok, static_cast<int32_t>(kopie.Aantal()), [&](int32_t i) {
            const ClsSjabloonEvent& e = *kopie.ItemAt(uint32_t(i));
            // Each pass starts from a new context. The containers and parameters are carried over,
            // so the body can still reach and change sets, but the relation or child of the
            // surrounding loop is not.
            ClsSjabloonBlokContext pas;
            pas.Sets = a.context.Sets;
            pas.Dialoogitems = a.context.Dialoogitems;
            pas.Tabbladen = a.context.Tabbladen;
            pas.Parameters = a.context.Parameters;
            pas.ElementTekst = e.tekst;
            pas.SetDatum = e.datum.waarde();
            return pas;
        });
    }
    default: return 0;
    }
}

// Runs the body once per pass by going back to the same point in the source, with a context
// supplied by the caller. With no passes the body is skipped as a whole, since the source still
// stands at its beginning.
int32_t ClsSjabloonParser::voerBlokUitPerPas(Aanroep& a, const ClsSjabloonOpenBlok& blok, int32_t aantal,
                                             const std::function<ClsSjabloonBlokContext(int32_t i)>& pasContext)
{
    if (aantal <= 0) {
        SlaBlokRestOver(a.bron, a.context, true);
        return -1;
    }
    // Must be taken before the first pass, because carrying out the body moves the source on.
    const auto begin = ClsSjabloonBestandMarkeerpunt::VanBestand(a.bron);
    BlokStapel.push_back(blok);
    for (int32_t i = 0; i < aantal && !beeindigd() && !m_terugkeer; ++i) {
        a.bron.NaarMarkeerpunt(begin);
        ClsSjabloonBlokContext pas = pasContext(i);
        // Filled in after pasContext, so the caller need not set these and cannot override them.
        // Of three passes the first has Positie 1 and Eerste, the last Positie 3 and Laatste.
        pas.Positie = i + 1;
        pas.Eerste = i == 0;
        pas.Laatste = i + 1 == aantal;
        pas.Aantal = aantal;
        VoerBlokUit(a.bron, a.uit, a.persoon, pas, false);
        if (m_blokStop) {
            // A _BRK ends only this loop; a cancel keeps the stop.
            if (!gestopt())
                m_blokStop = false;
            break;
        }
    }
    if (!BlokStapel.empty())
        BlokStapel.pop_back();
    return -1;
}

// The number and kinds of the parameters decide the form, and the forms are tried in order: pieces
// of a text, a copy of another set, the group names, and finally relatives. Most forms empty the
// set before filling it, so a fill replaces and does not add. False is returned after a message.
bool ClsSjabloonParser::voerSetFillUit(Aanroep& a)
{
    ClsSjabloonParameters& lijst = a.parameters;
    const QString tokennaam = m_tokens.TokenNaam(a.id);
    const QString naam = lijst.empty() ? QString() : lijst.front().Tekst;
    const auto nietGedefinieerd = [&] { Melding(tokennaam + u' ' + naam + u" niet gedefinieerd"_s, 1, a.bron, a.context); };
    const auto onjuist = [&] { Melding(u"Onjuiste parameters in "_s + tokennaam, 1, a.bron, a.context); };
    if (lijst.size() < 2) {
        onjuist();
        return false;
    }
    if (a.id == Setfillcnt) {
        if (!isString(lijst, 1) || lijst.size() != 3) {
            onjuist();
            return false;
        }
        ClsSjabloonSetEvents* set = alsEvents(zoekSet(a, naam, Basis::SoortEvents));
        if (!set) {
            nietGedefinieerd();
            return false;
        }
        // Emptied before the width is worked out, so a wrong width leaves an empty set behind.
        set->Leeg();
        int32_t breedte = 0;
        if (!NumeriekeOperand(lijst, 2, breedte).isEmpty()) {
            Melding(u"Dialoogaanroep _SETFILLCNT met onjuiste of geen parameters"_s, 1, a.bron, a.context);
            onjuist();
            return false;
        }
        // Width 2 cuts "abcde" into "ab", "cd" and "e". Width 0 gives the whole text as one
        // element, because there are no separators to stop at.
        splitsTekstInSet(*set, lijst[1].Tekst, breedte, -1, QString(), false);
        return true;
    }
    const bool splice = a.id == Setsplice;
    if (isString(lijst, 1) && lijst.size() > 2) {
        ClsSjabloonSetEvents* set = alsEvents(zoekSet(a, naam, Basis::SoortEvents));
        if (!set) {
            nietGedefinieerd();
            return false;
        }
        set->Leeg();
        const QString tekst = lijst[1].Tekst;
        // After the text come separators, a start length with separators, a width alone, or a
        // start length, a limit and separators. The kinds and the exact count must both fit; a
        // combination that matches none adds nothing.
        if (isString(lijst, 2) && lijst.size() == 3)
            splitsTekstInSet(*set, tekst, 0, -1, lijst[2].Tekst, splice);
        else if (isGetal(lijst, 2) && isString(lijst, 3) && lijst.size() == 4)
            splitsTekstInSet(*set, tekst, lijst[2].Getal, -1, lijst[3].Tekst, splice);
        else if (isGetal(lijst, 2) && lijst.size() == 3)
            splitsTekstInSet(*set, tekst, lijst[2].Getal, -1, QString(), splice);
        else if (isGetal(lijst, 2) && isGetal(lijst, 3) && isString(lijst, 4) && lijst.size() == 5)
            splitsTekstInSet(*set, tekst, lijst[2].Getal, lijst[3].Getal, lijst[4].Tekst, splice);
        return true;
    }
    if (!splice && isString(lijst, 1) && lijst.size() == 2) {
        int32_t nummer = 0;
        // A text that starts with a digit and can be worked out as a number is not taken for a set
        // name and falls through to the fill with relatives. The digit test keeps a text that does
        // yield a number but starts otherwise a set name.
        const bool getal = !lijst[1].Tekst.isEmpty() && NumeriekeOperand(lijst, 1, nummer).isEmpty()
            && lijst[1].Tekst.front().isDigit();
        if (!getal && !lijst[1].Tekst.isEmpty()) {
            // A copy of another set.
            if (Basis* doel = setMetNaam(a.context, naam))
                doel->Leeg();
            // The kind of the source is not known, so events are tried first; a filled person set
            // gives null there and is found by the second search. The target must then be of the
            // same kind, and because it was emptied above, zoekSet can replace it when it is not.
            Basis* bron = zoekSet(a, lijst[1].Tekst, Basis::SoortEvents);
            if (!bron)
                bron = zoekSet(a, lijst[1].Tekst, Basis::SoortPersonen);
            Basis* doel = bron ? zoekSet(a, naam, bron->Soort()) : nullptr;
            if (!doel) {
                nietGedefinieerd();
                return false;
            }
            if (doel != bron)
                doel->KopieerVan(*bron);
            return true;
        }
    }
    if (!splice && isToken(lijst, 1) && lijst[1].TokenId == Groupnames) {
        ClsSjabloonSetEvents* set = alsEvents(zoekSet(a, naam, Basis::SoortEvents));
        if (!set) {
            nietGedefinieerd();
            return false;
        }
        set->Leeg();
        // The names go in without a date, in the order in which the database sorts the groups.
        // Without an open tree the set simply stays empty.
        if (ClsDatabase* boom = Nskestrum::OpenDatabase) {
            for (const ClsGroepRecord& groep : boom->gesorteerdeGroepen()) {
                const int32_t code = set->VoegToe(
                    ClsSjabloonEvent{ClsDatum(), boom->geefTekst(Teksttabel::Groep, groep.NaamId, false)});
                if (code != Basis::Toegevoegd)
                    MeldSetResultaat(a.bron, a.context, code, naam);
            }
        }
        return true;
    }
    ClsSjabloonSetPersonen* set = alsPersonen(zoekSet(a, naam, Basis::SoortPersonen));
    if (!set) {
        nietGedefinieerd();
        return false;
    }
    // Remembered so that a later Setbegi can tell this set from others, and then sorts it and
    // numbers its elements.
    LaatsteVerwantenset = set;
    set->Leeg();
    // The set name is left out; the remaining parameters say which relatives are wanted.
    vulSetMetVerwanten(a, *set, ClsSjabloonParameters(lijst.begin() + 1, lijst.end()));
    // A fill costs by the persons it took: a whole-file fill what reading one costs, a fill
    // with relatives (who are found through each one's links) what finding one costs.
    const bool heelBestand = isToken(lijst, 1) && lijst[1].TokenId == Famifile;
    // The count is widened before the multiplication, so a large set cannot overflow a 32-bit
    // product. It comes after the fill because only then is the number of persons known.
    telStappen(int64_t(set->Aantal())
                   * (heelBestand ? SjabloonKosten::StappenPerBestandspersoon : SjabloonKosten::StappenPerVerwant),
               a.bron, a.context);
    return true;
}
