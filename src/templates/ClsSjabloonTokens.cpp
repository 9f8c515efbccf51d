/*
 * Turns template text into token ids by way of a sorted table of names. Callers enter through
 * VolgendToken, which hands back a pushed-back token, replays a stretch it has learned, or lets
 * leesToken scan the source; text that is no token goes to the destination on the way. Index 0 of
 * the table is the blank entry and doubles as "nothing found", so a result of 0 is an answer and
 * no failure. Registering a function alters the table, which is why learned words and stretches
 * are stored and asked for with the table's version. HuidigeIndex follows every read, so
 * LaatsteTokenId matches the index last returned.
 */
#include "templates/ClsSjabloonTokens.h"

#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonBlokContext.h"
#include "templates/NsSjabloonTekens.h"
#include "templates/SjabloonTokentabel.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The built-in entries sorted once; every table starts as a copy.
const std::vector<ClsSjabloonIdentifier>& gesorteerdeTokens()
{
    static const std::vector<ClsSjabloonIdentifier> tokens = [] {
        std::vector<ClsSjabloonIdentifier> v;
        // The empty name sorts before all others and the stable sort keeps this entry ahead of any
        // equal one, so it ends at index 0, the index leesToken returns when it finds no token.
        v.emplace_back();   // the blank entry: empty name, id 0
        for (const SjabloonTokenDefinitie& d : SjabloonTokentabel()) {
            ClsSjabloonIdentifier item;
            item.Naam = QString::fromUtf16(d.naam);
            item.Id = d.id;
            item.Soort = d.soort;
            item.Vlaggen = d.vlaggen;
            item.Waardetype = d.waardetype;
            v.push_back(std::move(item));
        }
        // Compares by code unit and case-sensitively. The constructor hands this vector to
        // VulGesorteerd as already sorted, so a change of order here has to agree with the order
        // in which the list searches.
        std::stable_sort(v.begin(), v.end(), [](const ClsSjabloonIdentifier& a, const ClsSjabloonIdentifier& b) {
            return QStringView(a.Naam).compare(QStringView(b.Naam)) < 0;
        });
        return v;
    }();
    return tokens;
}

}

ClsSjabloonTokens::ClsSjabloonTokens()
{
    m_lijst.VulGesorteerd(gesorteerdeTokens());
}

const ClsSjabloonTokens& ClsSjabloonTokens::Procesbreed()
{
    // Being const, this table can't take template functions: TokenVanNaam knows the built-in names
    // only, whatever an interpreter registers in its own table.
    static const ClsSjabloonTokens tabel;
    return tabel;
}

int32_t ClsSjabloonTokens::TokenVanNaam(QStringView naam)
{
    const ClsSjabloonIdentifierlijst& lijst = Procesbreed().m_lijst;
    int32_t index = lijst.Zoek(naam);
    // The whole name goes first, so a name that is itself in the table is never shortened. With
    // "abc;" the second try looks up "abc"; only one character is dropped. The test for empty is
    // needed because chopped(1) requires at least one character.
    if (index < 0 && !naam.isEmpty())
        index = lijst.Zoek(naam.chopped(1));
    return index < 0 ? 0 : lijst.At(index).Id;
}

void ClsSjabloonTokens::RegistreerFunctie(const QString& naam, const ClsSjabloonBestandMarkeerpunt& markeerpunt)
{
    // The first registration wins: a second function of the same name, or one named like a
    // built-in token, is ignored without a message and the earlier Definitie stays.
    if (m_lijst.Zoek(naam) >= 0)
        return;
    ClsSjabloonIdentifier item;
    item.Naam = naam;
    item.Id = Token::Functie;
    item.Soort = 0;
    item.Vlaggen = TokenVlag::GeenParameterlijst;
    item.Waardetype = 3;
    item.Extra = 7;
    item.Definitie = markeerpunt;
    m_lijst.VoegToe(item);
}

namespace {

// Name and kind of each built-in id, first in name order; template functions (673) are
// not among them, so only they need a walk of the table.
struct Idgegevens {
    QString naam;
    int32_t soort = 0;
    bool bekend = false;
};

const std::vector<Idgegevens>& idgegevens()
{
    static const std::vector<Idgegevens> tabel = [] {
        // Indexed directly by id, so it has room for 0 up to and including Token::Functie. Ids
        // without an entry keep bekend false and soort 0.
        std::vector<Idgegevens> t(Token::Functie + 1);
        for (const ClsSjabloonIdentifier& item : gesorteerdeTokens()) {
            // Several names may share an id. The source is in name order, so skipping an id that
            // is already known keeps the first name, the same one a walk of the table would meet.
            if (item.Id <= 0 || item.Id >= Token::Functie || t[static_cast<size_t>(item.Id)].bekend)
                continue;
            t[static_cast<size_t>(item.Id)] = {item.Naam, item.Soort, true};
        }
        return t;
    }();
    return tabel;
}

}

QString ClsSjabloonTokens::TokenNaam(int32_t id) const
{
    if (id == 0)
        return QString();
    if (id > 0 && id < Token::Functie) {
        const Idgegevens& g = idgegevens()[static_cast<size_t>(id)];
        return g.bekend ? g.naam : QStringLiteral("onbekende token");
    }
    // Every registered function has the same id, Token::Functie, so this walk gives the name of
    // the first function in the table, not of the one read last. Use the index for that.
    for (int32_t i = 0; i < m_lijst.Aantal(); ++i)
        if (m_lijst.At(i).Id == id)
            return m_lijst.At(i).Naam;
    return QStringLiteral("onbekende token");
}

int32_t ClsSjabloonTokens::TokenSoort(int32_t id) const
{
    if (id > 0 && id < Token::Functie)
        return idgegevens()[static_cast<size_t>(id)].soort;
    for (int32_t i = 0; i < m_lijst.Aantal(); ++i)
        if (m_lijst.At(i).Id == id)
            return m_lijst.At(i).Soort;
    // Reached when no entry has the id; the list's Fout entry is kept outside the indices walked
    // above and gets its own test.
    return m_lijst.Fout().Id == id ? m_lijst.Fout().Soort : 0;
}

// Names must match exactly and the first match decides. A parameter that is neither text nor
// number gives an empty value but still returns true, so leesToken replaces the word by nothing
// rather than copying it.
bool ClsSjabloonTokens::ZoekFunctieParameter(const ClsSjabloonParameters& parameters, QStringView naam, QString& waarde)
{
    for (const ClsSjabloonParameter& p : parameters) {
        if (QStringView(p.Naam) != naam)
            continue;
        if (p.Soort == ClsSjabloonParameter::SoortString)
            waarde = p.Tekst;
        else if (p.Soort == ClsSjabloonParameter::SoortGetal)
            waarde = QString::number(p.Getal);
        else
            waarde.clear();
        return true;
    }
    return false;
}

void ClsSjabloonTokens::slaRegelcommentaarOver(ClsSjabloonBestand& bron)
{
    bron.LeesTeken();   // the "."
    char16_t c = bron.LeesTeken();
    while (c != 0 && c != u'\n')
        c = bron.LeesTeken();
    // The newline goes with the comment, and so does the indentation of the next line; the first
    // character after that is put back for the caller. A comment line thus leaves no blank line in
    // the output.
    if (c == u'\n') {
        do
            c = bron.LeesTeken();
        while (c == u' ' || c == u'\t');
        bron.TerugTeken();
    }
}

// Comments nest. In "[# a [# b #] c #]" the inner "[#" raises diepte to 1, the first "#]" lowers
// it to 0 and the second one returns. The "#" of the opening is consumed first, so "[#]" opens a
// comment without closing it. An unclosed comment runs to the end of the text.
void ClsSjabloonTokens::slaBlokcommentaarOver(ClsSjabloonBestand& bron)
{
    bron.LeesTeken();   // the "#"
    int diepte = 0;
    for (char16_t c = bron.LeesTeken(); c != 0; c = bron.LeesTeken()) {
        if (c == u'#' && bron.KijkTeken() == u']') {
            bron.LeesTeken();
            if (diepte == 0)
                return;
            --diepte;
        } else if (c == u'[' && bron.KijkTeken() == u'#') {
            bron.LeesTeken();
            ++diepte;
        }
    }
}

namespace {

// A character the copying loop writes as it is: no white space, word, comment, token or
// (in bracket mode) comparison begins with it.
bool isGewoonTeken(char16_t c, bool haakjesmodus)
{
    using namespace NsSjabloonTekens;
    if (c == 0 || IsWitruimte(c) || IsWoordteken(c))
        return false;
    if (c == u'[' || c == u':' || c == u'&' || c == u'?')
        return false;
    return !(haakjesmodus && (c == u'<' || c == u'>' || c == u'!' || c == u'='));
}

}

int32_t ClsSjabloonTokens::VolgendTokenZonderContext(ClsSjabloonBestand& bron, ClsSjabloonBestand& doel, int32_t& index)
{
    // Made once: this read asks of its context only that it has no function parameters.
    static const ClsSjabloonBlokContext leeg;
    return VolgendToken(bron, doel, index, leeg, false, false);
}

int32_t ClsSjabloonTokens::VolgendToken(ClsSjabloonBestand& bron, ClsSjabloonBestand& doel, int32_t& index,
                                        const ClsSjabloonBlokContext& context, bool kopieer, bool haakjesmodus)
{
    // A token that was put back is given once more without touching bron or doel, and only once,
    // as the field is cleared here.
    if (TeruggezetteIndex != -1) {
        index = TeruggezetteIndex;
        HuidigeIndex = index;
        TeruggezetteIndex = -1;
        return m_lijst.At(index).Id;
    }
    // A copying read without function parameters writes and finds what the text alone
    // decides (inside a condition with its comparison marks), so into a text in memory it is
    // written as learned the first time; a stretch learned in the other mode is read anew.
    // (The line output and files are written as read, so their writes keep their pieces.) It
    // copies no more than the rest of the text: where that might not fit, it is read as it
    // comes, and the write that passes the limit raises where it always did.
    const int32_t begin = bron.Positie();
    const int64_t rest = std::max<int64_t>(0, int64_t(bron.Lengte()) - begin);
    if (!kopieer || !context.Parameters.empty() || doel.Modus() != ClsSjabloonBestand::Tekst
        || !doel.KanSchrijven(rest))
        return leesToken(bron, doel, index, context, kopieer, haakjesmodus);
    const int32_t regel = bron.Regel();
    const ClsSjabloonBestand::Kopieerstuk* stuk = bron.BekendStuk(begin, regel, m_lijst.Versie());
    if (stuk && stuk->haakjesmodus != haakjesmodus)
        stuk = nullptr;
    if (stuk) {
        doel.WriteChars(reinterpret_cast<const char16_t*>(stuk->tekst.constData()), stuk->tekst.size());
        // The reader jumps to where the first read ended, line number included, so that what
        // follows can't tell a replay from a real read.
        bron.NaarMarkeerpunt({stuk->eind, stuk->regelEind});
        index = stuk->gevonden;
        HuidigeIndex = index;
        return m_lijst.At(index).Id;
    }
    return leesNieuwStuk(bron, doel, index, context, haakjesmodus, begin, regel, rest);
}

// Reads into a text of its own instead of doel, so that exactly what this read wrote can be kept
// beside the place where it ended. The caller has checked that there are no function parameters;
// with them the text would depend on more than the source.
int32_t ClsSjabloonTokens::leesNieuwStuk(ClsSjabloonBestand& bron, ClsSjabloonBestand& doel, int32_t& index,
                                         const ClsSjabloonBlokContext& context, bool haakjesmodus, int32_t begin,
                                         int32_t regel, int64_t rest)
{
    ClsSjabloonBestand::Kopieerstuk nieuw;
    {
        ClsSjabloonBestand opname(nullptr, &nieuw.tekst);
        opname.Open(false);
        // Nothing has been read yet at this point, so falling back to a direct read starts from
        // the same position; that stretch is simply not learned.
        if (!opname.KanSchrijven(rest))
            return leesToken(bron, doel, index, context, true, haakjesmodus);
        leesToken(bron, opname, index, context, true, haakjesmodus);
    }
    nieuw.haakjesmodus = haakjesmodus;
    nieuw.gevonden = index;
    nieuw.eind = bron.Positie();
    nieuw.regelEind = bron.Regel();
    doel.WriteChars(reinterpret_cast<const char16_t*>(nieuw.tekst.constData()), nieuw.tekst.size());
    bron.NaarMarkeerpunt({nieuw.eind, nieuw.regelEind});
    index = nieuw.gevonden;
    HuidigeIndex = index;
    // The move empties nieuw, so everything taken from it comes before this line.
    bron.OnthoudStuk(begin, regel, m_lijst.Versie(), std::move(nieuw));
    return m_lijst.At(index).Id;
}

int32_t ClsSjabloonTokens::leesToken(ClsSjabloonBestand& bron, ClsSjabloonBestand& doel, int32_t& index,
                                     const ClsSjabloonBlokContext& context, bool kopieer, bool haakjesmodus)
{
    using NsSjabloonTekens::IsWoordteken;
    // Counts the turns that handled something. A read that doesn't copy stops after one such turn;
    // a comment takes its turn back, so the read goes on behind it.
    int teller = 0;
    int32_t resultaat = 0;
    for (;;) {
        resultaat = 0;
        if (teller != 0 && !kopieer)
            break;
        ++teller;
        // Only a copying read passes over white space. Otherwise a blank falls through to the end
        // of the loop, is put back, and the result is 0.
        const char16_t c = kopieer ? bron.KopieerWitruimte(doel) : bron.LeesTeken();
        if (c == 0)
            break;
        const char16_t volgende = (c == u':' || c == u'[') ? bron.KijkTeken() : 0;
        if (c == u':' && volgende == u'.') {
            slaRegelcommentaarOver(bron);
            --teller;
            continue;
        }
        if (c == u'[' && volgende == u'#') {
            slaBlokcommentaarOver(bron);
            --teller;
            continue;
        }
        if (IsWoordteken(c)) {
            // The word is read in place: it lies whole in the reader's text.
            const int32_t regel = bron.Regel();
            const int32_t begin = bron.Positie() - 1;
            int32_t eind = 0;
            int32_t gevonden = -1;
            if (!bron.BekendWoord(begin, m_lijst.Versie(), eind, gevonden)) {
                while (IsWoordteken(bron.LeesTeken())) {
                }
                // Back onto the character that ended the word (also when that was the end).
                eind = std::min(bron.Positie() - 1, bron.Lengte());
                const QStringView gelezen = bron.Buffer().sliced(begin, eind - begin);
                // A word that is too long is not looked up but still handled as an unknown word
                // below: it may be copied or name a parameter.
                gevonden = gelezen.size() <= MaximaleWoordlengte ? m_lijst.Zoek(gelezen) : -1;
                bron.OnthoudWoord(begin, m_lijst.Versie(), eind, gevonden);
            }
            // The character that ended the word was read as well and may have been a newline;
            // going back with the line number taken before the word undoes that.
            bron.NaarMarkeerpunt({eind, regel});
            const QStringView woord = bron.Buffer().sliced(begin, eind - begin);
            // The table goes before the parameters, so a parameter with the name of a token is
            // never filled in.
            if (gevonden >= 0) {
                resultaat = gevonden;
                break;
            }
            QString waarde;
            if (ZoekFunctieParameter(context.Parameters, woord, waarde)) {
                doel.WriteText(waarde);
                continue;
            }
            if (kopieer) {
                doel.WriteChars(woord.utf16(), woord.size());
                continue;
            }
            // An unknown word is left unread for the caller, who gets 0.
            bron.NaarMarkeerpunt({begin, regel});
            break;
        }
        if (c == u'[' || c == u':' || c == u'&' || c == u'?') {
            const char16_t tweede = bron.LeesTeken();
            const char16_t paar[2] = {c, tweede};
            const int32_t gevonden = tweede ? m_lijst.Zoek(QStringView(paar, 2)) : -1;
            if (gevonden >= 0) {
                resultaat = gevonden;
                break;
            }
            // The second character may begin something itself. If "::" is not in the table, "::]"
            // writes one ":" and the next turn finds ":]".
            bron.TerugTeken();
            if (kopieer) {
                doel.WriteChars(&c, 1);
                continue;
            }
            bron.TerugTeken();
            break;
        }
        if (haakjesmodus && (c == u'<' || c == u'>' || c == u'!' || c == u'=')) {
            const char16_t tweede = bron.LeesTeken();
            // A comparison mark is wrapped as code: "<=" becomes "[&<=&]" with all six characters,
            // while "<" has positions 3 and 4 overwritten and becomes "[&<&]" with five.
            char16_t markering[6] = {u'[', u'&', c, u'=', u'&', u']'};
            if (tweede == u'=') {
                doel.WriteChars(markering, 6);
            } else {
                bron.TerugTeken();
                markering[3] = u'&';
                markering[4] = u']';
                doel.WriteChars(markering, 5);
            }
            continue;
        }
        if (kopieer) {
            // The characters up to the next one that may begin something go out in one write.
            const QStringView tekst = bron.Buffer();
            const int32_t begin = bron.Positie() - 1;
            // The character at begin has failed all the tests above, so it is taken unseen and
            // each turn moves on by at least one character.
            int32_t eind = bron.Positie();
            while (eind < tekst.size() && isGewoonTeken(tekst[eind].unicode(), haakjesmodus))
                ++eind;
            doel.WriteChars(tekst.utf16() + begin, eind - begin);
            bron.NaarMarkeerpunt({eind, bron.Regel()});
            continue;
        }
        bron.TerugTeken();
        break;
    }
    index = resultaat;
    HuidigeIndex = resultaat;
    return m_lijst.At(resultaat).Id;
}
