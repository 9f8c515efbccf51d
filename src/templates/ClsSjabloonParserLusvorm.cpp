// The compact form of a loop body. A loop's passes read the same characters, parameter lists
// and conditions again and again; the form holds what those reads give, decoded once by the
// same reads the run makes, and a pass runs the steps from it. Each step does what the run
// over the text does at that token, in its order: the checks for a cancel, the progress tick
// and the step count, the writes, where the reader and the current token are left. A pass
// whose steps might give a message, spend the budget or pass a nesting limit runs over the
// text instead, so every message comes from there, at its line.
//
// The form holds: literal text, the arithmetic variable tokens on numbers and variables,
// _BRK, the plain tokens of the person's own names, places and event dates (a date with one
// string pattern at most), and "[?" conditions of _VAROUT values and text with their _BEGI,
// _ELSE and _END branches made of the same. Anything else leaves the body to the text. One
// form serves _LOOPBEGI and the walks over a set of persons, which run it once per element.

#include "dates/ClsDatum.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "templates/ClsSjabloonSchrijfvenster.h"
#include "templates/NsSjabloonTekens.h"
#include "templates/SjabloonGegevenstokens.h"
#include "templates/SjabloonPersoonsvelden.h"
#include "templates/SjabloonRekenen.h"
#include "templates/SjabloonWaarden.h"
#include "util/NsGetal.h"

#include <algorithm>
#include <atomic>
#include <span>

using namespace SjabloonRekenen;
using namespace SjabloonPersoonsvelden;

namespace {

// The tokens whose value is one of the person's own fields, read from the record alone: names,
// code and number, and the places of the person's events.
bool isNaamtoken(int32_t id)
{
    using namespace SjabloonGegevenstokens;
    switch (id) {
    case Surn: case Name: case Namenick: case Namepref: case Namefirs: case Code: case Codeinte: case Namesort:
    case Buriplac: case Cremplac: case Baptplac: case Birtplac: case Deatplac:
        return true;
    default: return false;
    }
}

// The dates of the person's own events (birth, baptism, death, burial, cremation).
bool isDatumtoken(int32_t id)
{
    using namespace SjabloonGegevenstokens;
    return id == Buridate || id == Cremdate || id == Baptdate || id == Birtdate || id == Deatdate;
}

bool isRekentoken(int32_t id)
{
    return id == Varadd || id == Varsub || id == Varmul || id == Varmin || id == Varmax;
}

// Whether a parameter list of plain strings and numbers begins at i (white space, then "("),
// which the list reader reads without a message and without running anything; also true
// when no list follows.
bool eenvoudigeLijst(QStringView t, qsizetype i)
{
    using NsSjabloonTekens::IsWitruimte;
    const auto teken = [&](qsizetype j) { return j < t.size() ? t[j].unicode() : char16_t(0); };
    if (teken(i) != u'(' && !IsWitruimte(teken(i)))
        return true;
    while (IsWitruimte(teken(i)))
        ++i;
    if (teken(i) != u'(')
        return true;
    ++i;
    for (;;) {
        while (IsWitruimte(teken(i)))
            ++i;
        const char16_t c = teken(i);
        if (c == u'"') {
            ++i;
            while (i < t.size() && t[i] != u'"')
                ++i;
            if (i >= t.size())
                return false;
            ++i;
        } else if (c >= u'0' && c <= u'9') {
            while (teken(i) >= u'0' && teken(i) <= u'9')
                ++i;
        } else {
            return false;
        }
        while (IsWitruimte(teken(i)))
            ++i;
        if (teken(i) == u')')
            return true;
        if (teken(i) != u',')
            return false;
        ++i;
    }
}

// Whether what follows a value at i is none of the things that act on it: an alternative
// "|" (also after white space), a filter "." or a test "?".
bool vrijNaWaarde(QStringView t, qsizetype i)
{
    using NsSjabloonTekens::IsWitruimte;
    const auto teken = [&](qsizetype j) { return j < t.size() ? t[j].unicode() : char16_t(0); };
    const char16_t c = teken(i);
    if (c == u'|' || c == u'.' || (c == u'?' && teken(i + 1) != u']'))
        return false;
    qsizetype j = i;
    while (IsWitruimte(teken(j)))
        ++j;
    return teken(j) != u'|';
}

// The comparison mark a condition's text holds for "=", "!", ">", "<", ">=" and "<=".
int32_t markeringCode(QStringView m)
{
    if (m.size() < 5 || m.size() > 6 || m[0] != u'[' || m[1] != u'&' || m[m.size() - 2] != u'&'
        || m[m.size() - 1] != u']')
        return -1;
    const bool gelijk = m.size() == 6;
    if (gelijk && m[3] != u'=')
        return -1;
    return VergelijkCode(m[2].unicode(), gelijk);
}

// A number as a condition reads it back from its text: plain digits of a value that reads
// the same; false for any other text.
bool alsGetal(QStringView t, int32_t& n)
{
    if (t.isEmpty() || t.size() > 9)
        return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    n = NsGetal::LeesGeheelGetal(t);
    return n != NsGetal::GeenGetal;
}

}

const ClsSjabloonParser::Lusvorm* ClsSjabloonParser::lusvorm(ClsSjabloonBestand& bron, int32_t eind)
{
    Lusvormgeheugen& g = m_lusvormen;
    if (g.tekst != bron.Tekstversie() || g.lijst != m_tokens.Lijst().Versie()) {
        g.tekst = bron.Tekstversie();
        g.lijst = m_tokens.Lijst().Versie();
        g.vormen.clear();
    }
    std::unique_ptr<Lusvorm>& vorm = g.vormen[bron.Positie()];
    if (vorm && (vorm->regel != bron.Regel() || vorm->eind != eind))
        vorm.reset();
    if (!vorm) {
        vorm = std::make_unique<Lusvorm>();
        vorm->regel = bron.Regel();
        vorm->eind = eind;
        const auto terug = ClsSjabloonBestandMarkeerpunt::VanBestand(bron);
        const int32_t index = m_tokens.HuidigeIndex;
        vorm->bruikbaar = bouwLusvorm(*vorm, bron);
        if (!vorm->bruikbaar)
            vorm->blokken.clear();
        bron.NaarMarkeerpunt(terug);
        m_tokens.HuidigeIndex = index;
    }
    return vorm->bruikbaar ? vorm.get() : nullptr;
}

bool ClsSjabloonParser::bouwLusvorm(Lusvorm& v, ClsSjabloonBestand& bron)
{
    bool breekt = false;
    return dekodeerVormblok(v, bron, 1, true, breekt) >= 0;
}

bool ClsSjabloonParser::leesVorm(ClsSjabloonBestand& bron, Vormlezing& l, bool haakjesmodus,
                                 ClsSjabloonParameters& lijst)
{
    static const ClsSjabloonBlokContext leeg;
    l.begin = bron.Positie();
    l.regel = bron.Regel();
    {
        ClsSjabloonBestand doel(nullptr, &l.tekst);
        doel.Open(false);
        m_tokens.VolgendToken(bron, doel, l.index, leeg, true, haakjesmodus);
    }
    const ClsSjabloonIdentifier& item = m_tokens.Lijst().At(l.index);
    if (item.Id == 0 || item.Id == Token::Functie)
        return false;
    if (!(item.Vlaggen & TokenVlag::GeenParameterlijst) && item.Soort != 3) {
        if (!eenvoudigeLijst(bron.Buffer(), bron.Positie()))
            return false;
        LeesExpressie(bron, lijst, nullptr, leeg);
    }
    if (IsBesturingsSoort(item.Soort))
        bron.SlaRegeleindeOver();
    l.na = bron.Positie();
    l.regelNa = bron.Regel();
    return true;
}

int32_t ClsSjabloonParser::vormSlot(Lusvorm& v, const QString& naam)
{
    const auto it = std::find(v.variabelen.begin(), v.variabelen.end(), naam);
    if (it != v.variabelen.end())
        return int32_t(it - v.variabelen.begin());
    v.variabelen.push_back(naam);
    return int32_t(v.variabelen.size() - 1);
}

bool ClsSjabloonParser::vormOperand(Lusvorm& v, const ClsSjabloonParameter& p, Vormoperand& o)
{
    // As OperandWaarde reads it, where it gives no message whatever the variables hold.
    switch (p.Soort) {
    case ClsSjabloonParameter::SoortGetal: o = {-1, p.Getal}; return true;
    case ClsSjabloonParameter::SoortString:
        if (p.Tekst.isEmpty())
            return false;
        if (p.Tekst.front().isDigit() && p.Tekst.front().unicode() < 128) {
            const int32_t n = NsGetal::LeesGeheelGetal(p.Tekst);
            if (n == NsGetal::GeenGetal)
                return false;
            o = {-1, n};
            return true;
        }
        o = {vormSlot(v, p.Tekst), 0};
        return true;
    default: o = {-1, 0}; return true;
    }
}

int32_t ClsSjabloonParser::simuleerOverslag(ClsSjabloonBestand& bron, int32_t diepte, int32_t& index)
{
    // slaBlokOverGelezen with slaBlokVanafOver, at a skip depth of diepte; -1 where it would
    // give a message.
    if (diepte >= MaximaleNesting)
        return -1;
    static const ClsSjabloonBlokContext leeg;
    for (;;) {
        int32_t i = 0;
        const int32_t id = m_tokens.VolgendToken(bron, klad(), i, leeg, true, false);
        if (id == 0)
            return -1;
        if (m_tokens.Lijst().At(i).Vlaggen & TokenVlag::BlokEinde) {
            index = i;
            return id;
        }
        if (id == Token::Begi || BeginNaarEind.count(id)) {
            int32_t binnen = 0;
            int32_t gevonden = simuleerOverslag(bron, diepte + 1, binnen);
            if (id == Token::Begi && gevonden == Token::Else)
                gevonden = simuleerOverslag(bron, diepte + 1, binnen);
            if (gevonden < 0 || gevonden != eindVan(id))
                return -1;
        }
    }
}

bool ClsSjabloonParser::vormSprong(ClsSjabloonBestand& bron, Vormsprong& s)
{
    s.id = simuleerOverslag(bron, 0, s.index);
    if (s.id != Token::Else && s.id != Token::End)
        return false;
    bron.SlaRegeleindeOver();
    s.na = bron.Positie();
    s.regelNa = bron.Regel();
    return true;
}

int32_t ClsSjabloonParser::dekodeerVormblok(Lusvorm& v, ClsSjabloonBestand& bron, int32_t diepte, bool lus,
                                            bool& breekt)
{
    if (diepte + 2 >= MaximaleNesting)
        return -1;
    v.diepte = std::max(v.diepte, diepte);
    Vormblok b;
    breekt = false;
    for (;;) {
        Vormstap s;
        ClsSjabloonParameters lijst;
        if (!leesVorm(bron, s.lezing, false, lijst))
            return -1;
        ++v.maxStappen;
        const ClsSjabloonIdentifier& item = m_tokens.Lijst().At(s.lezing.index);
        s.id = item.Id;
        if (item.Vlaggen & TokenVlag::BlokEinde) {
            if (lus ? s.id != v.eind : s.id != Token::Else && s.id != Token::End)
                return -1;
            b.einde = s.lezing;
            break;
        }
        // After a _BRK the rest of the block is read and counted, not run: only tokens that
        // open no block may stand there.
        if (breekt && (s.id == Token::HaakTestOpen || item.Soort == 7 || item.Soort == 8))
            return -1;
        if (isRekentoken(s.id)) {
            if (lijst.empty() || lijst.front().Soort != ClsSjabloonParameter::SoortString)
                return -1;
            s.soort = Vormstap::Rekenen;
            s.slot = vormSlot(v, lijst.front().Tekst);
            s.aantal = int32_t(lijst.size());
            if (s.aantal >= 3 && (!vormOperand(v, lijst[1], s.x) || !vormOperand(v, lijst[2], s.y)))
                return -1;
            if (s.aantal == 2 && !vormOperand(v, lijst[1], s.y))
                return -1;
        } else if (s.id == Token::Brk) {
            s.soort = Vormstap::Breek;
            breekt = true;
        } else if (isNaamtoken(s.id)) {
            if (item.Soort < 1 || item.Soort > 6 || item.Soort == 3 || !(item.Vlaggen & TokenVlag::GeenParameterlijst)
                || !vrijNaWaarde(bron.Buffer(), s.lezing.na))
                return -1;
            s.soort = Vormstap::Waarde;
            s.waardeNummer = v.aantalWaarden++;
            v.waarden = true;
            Teksttabel tabel{};
            int32_t tekstId = 0;
            bool volgLink = false;
            s.recht = Persoonsveld(s.id, ClsPersoonRecord(), tabel, tekstId, volgLink);
        } else if (isDatumtoken(s.id)) {
            // The run reads a date's list after its value, in a date's context; a list of one
            // string reads the same in any.
            if (item.Soort != 3 || item.Waardetype != 1 || !eenvoudigeLijst(bron.Buffer(), s.lezing.na))
                return -1;
            static const ClsSjabloonBlokContext leeg;
            LeesExpressie(bron, s.lijst, nullptr, leeg);
            if (s.lijst.size() > 1
                || (s.lijst.size() == 1
                    && (s.lijst.front().Soort != ClsSjabloonParameter::SoortString || s.lijst.front().Index != 0))
                || !vrijNaWaarde(bron.Buffer(), bron.Positie()))
                return -1;
            s.lijstNa = bron.Positie();
            s.regelLijstNa = bron.Regel();
            s.jaartal = s.lijst.size() == 1 && s.lijst.front().Tekst == u"YYYY";
            uint32_t datum = 0;
            s.recht = s.jaartal && Persoonsdatum(s.id, ClsPersoonRecord(), datum);
            s.soort = Vormstap::Waarde;
            s.waardeNummer = v.aantalWaarden++;
            v.waarden = true;
        } else if (s.id == Varout) {
            // The variable's value written as a number (no choice list, filter or test after it).
            if (lijst.size() != 1 || lijst.front().Soort != ClsSjabloonParameter::SoortString
                || !vrijNaWaarde(bron.Buffer(), s.lezing.na))
                return -1;
            s.soort = Vormstap::Uitvoer;
            s.slot = vormSlot(v, lijst.front().Tekst);
        } else if (s.id == Token::HaakTestOpen) {
            if (item.Soort == 10 || !(item.Vlaggen & TokenVlag::GeenParameterlijst) || item.Waardetype != 3)
                return -1;
            bool voorwaardeBreekt = false;
            if (!dekodeerVoorwaarde(v, bron, diepte, s, voorwaardeBreekt))
                return -1;
            breekt = voorwaardeBreekt;
        } else {
            return -1;
        }
        b.stappen.push_back(std::move(s));
    }
    b.recht = std::all_of(b.stappen.begin(), b.stappen.end(), [](const Vormstap& s) { return s.recht; });
    v.blokken.push_back(std::move(b));
    return int32_t(v.blokken.size() - 1);
}

bool ClsSjabloonParser::dekodeerVoorwaarde(Lusvorm& v, ClsSjabloonBestand& bron, int32_t diepte, Vormstap& s,
                                           bool& breekt)
{
    s.soort = Vormstap::Voorwaarde;
    v.diepte = std::max(v.diepte, diepte + 1);
    for (;;) {
        Vormlezing l;
        ClsSjabloonParameters lijst;
        if (!leesVorm(bron, l, true, lijst))
            return false;
        ++v.maxStappen;
        const int32_t id = m_tokens.Lijst().At(l.index).Id;
        if (id == Token::HaakTestSluit) {
            s.binnen.push_back(std::move(l));
            s.binnenSlots.push_back(-1);
            break;
        }
        if (id != Varout || lijst.size() != 1 || lijst.front().Soort != ClsSjabloonParameter::SoortString
            || !vrijNaWaarde(bron.Buffer(), l.na))
            return false;
        s.binnenSlots.push_back(vormSlot(v, lijst.front().Tekst));
        s.binnen.push_back(std::move(l));
    }
    // One comparison of two numbers or variables around one mark, as the condition's text
    // reads it back: that one is compared without writing the text.
    {
        struct Deel {
            int32_t soort = 0;   // 0 a side, 1 the mark
            Vormoperand zijde;
            QStringView markering;
        };
        std::vector<Deel> delen;
        bool vorm = true;
        const auto tekstdeel = [&](QStringView t) {
            while (!t.isEmpty() && vorm) {
                if (t.startsWith(u"[&")) {
                    const qsizetype sluit = t.indexOf(u"&]", 2);
                    if (sluit < 0) {
                        vorm = false;
                        return;
                    }
                    delen.push_back({1, {}, t.left(sluit + 2)});
                    t = t.mid(sluit + 2);
                    continue;
                }
                qsizetype n = 0;
                while (n < t.size() && t[n] >= u'0' && t[n] <= u'9')
                    ++n;
                int32_t getal = 0;
                if (n == 0 || !alsGetal(t.left(n), getal)) {
                    vorm = false;
                    return;
                }
                delen.push_back({0, {-1, getal}, {}});
                t = t.mid(n);
            }
        };
        for (size_t i = 0; i < s.binnen.size() && vorm; ++i) {
            tekstdeel(s.binnen[i].tekst);
            if (s.binnenSlots[i] >= 0)
                delen.push_back({0, {s.binnenSlots[i], 0}, {}});
        }
        if (vorm && delen.size() == 3 && delen[0].soort == 0 && delen[1].soort == 1 && delen[2].soort == 0) {
            s.code = markeringCode(delen[1].markering);
            s.snel = s.code >= 0;
            s.links = delen[0].zijde;
            s.rechts = delen[2].zijde;
        }
    }
    // What follows "?]" is the test: "?" and _BEGI, read as the run reads them.
    const QStringView t = bron.Buffer();
    const qsizetype q = bron.Positie();
    if (q >= t.size() || t[q] != u'?' || (q + 1 < t.size() && t[q + 1] == u']'))
        return false;
    bron.LeesTeken();
    {
        QString niets;
        ClsSjabloonBestand klad(nullptr, &niets);
        klad.Open(false);
        if (m_tokens.VolgendTokenZonderContext(bron, klad, s.beginIndex) != Token::Begi)
            return false;
    }
    bron.SlaRegeleindeOver();
    const auto naBegin = ClsSjabloonBestandMarkeerpunt::VanBestand(bron);
    bool danBreekt = false;
    s.dan = dekodeerVormblok(v, bron, diepte + 1, false, danBreekt);
    if (s.dan < 0)
        return false;
    ClsSjabloonBestandMarkeerpunt eindWaar = ClsSjabloonBestandMarkeerpunt::VanBestand(bron);
    if (m_tokens.Lijst().At(v.blokken[size_t(s.dan)].einde.index).Id == Token::Else) {
        if (!vormSprong(bron, s.danOverslag) || s.danOverslag.id != Token::End)
            return false;
        eindWaar = {s.danOverslag.na, s.danOverslag.regelNa};
    }
    bron.NaarMarkeerpunt(naBegin);
    if (!vormSprong(bron, s.overslag))
        return false;
    bool andersBreekt = false;
    if (s.overslag.id == Token::Else) {
        s.anders = dekodeerVormblok(v, bron, diepte + 1, false, andersBreekt);
        if (s.anders < 0 || m_tokens.Lijst().At(v.blokken[size_t(s.anders)].einde.index).Id != Token::End)
            return false;
    }
    // Both branches must leave the reader at one place for the steps after the test.
    if (bron.Positie() != eindWaar.Positie || bron.Regel() != eindWaar.Regel)
        return false;
    breekt = danBreekt || andersBreekt;
    return true;
}

bool ClsSjabloonParser::zetVormslots(const Lusvorm& v)
{
    m_vormgang.vakkenVan = 0;
    m_vormgang.vakken.resize(v.variabelen.size());
    for (size_t i = 0; i < v.variabelen.size(); ++i) {
        m_vormgang.vakken[i] = m_variabelen.Waarde(v.variabelen[i]);
        if (!m_vormgang.vakken[i])
            return false;
    }
    m_vormgang.vakkenVan = v.nummer;
    m_vormgang.vakkenIndeling = m_variabelen.Indelingsversie();
    return true;
}

void ClsSjabloonParser::vraagVormwaardenVooruit(const Lusvorm& v, const ClsPersoonRecord& p) const
{
    for (const Vormstap& s : v.blokken.back().stappen) {
        Teksttabel tabel{};
        int32_t tekstId = 0;
        bool volgLink = false;
        if (s.soort == Vormstap::Waarde && s.lijstNa < 0 && Persoonsveld(s.id, p, tabel, tekstId, volgLink))
            vraagTekstplekVooruit(tabel, tekstId, volgLink);
    }
}

bool ClsSjabloonParser::vormlees(const Vormlezing& l, ClsSjabloonBestand& bron, ClsSjabloonBestand* doel,
                                 const ClsSjabloonBlokContext& context, bool haakjesmodus)
{
    // VoerBlokUit around its token read: the contract of a step.
    if (!voorLezing())
        return false;
    if (doel) {
        if (doel->Modus() == ClsSjabloonBestand::Tekst && doel->KanSchrijven(int64_t(bron.Lengte()) - l.begin)) {
            // A write of nothing does nothing.
            if (!l.tekst.isEmpty())
                doel->WriteChars(reinterpret_cast<const char16_t*>(l.tekst.constData()), l.tekst.size());
        } else {
            // Written as the text writes it: in its pieces, up to the limit.
            bron.NaarMarkeerpunt({l.begin, l.regel});
            int32_t index = 0;
            m_tokens.VolgendToken(bron, *doel, index, context, true, haakjesmodus);
        }
    }
    m_tokens.HuidigeIndex = l.index;
    bron.NaarMarkeerpunt({l.na, l.regelNa});
    return naLezing(bron, context);
}

bool ClsSjabloonParser::voerVormblokUit(const Lusvorm& v, const Vormblok& b, ClsSjabloonBestand& bron,
                                        ClsSjabloonBestand& uit, ClsSjabloonPersoonData& persoon,
                                        ClsSjabloonBlokContext& context, size_t vanaf)
{
    const Diepte diepte(m_nesting);
    for (const Vormstap& s : std::span(b.stappen).subspan(vanaf)) {
        if (!vormlees(s.lezing, bron, m_blokStop ? nullptr : &uit, context, false))
            return false;
        if (m_blokStop)
            continue;
        switch (s.soort) {
        case Vormstap::Breek: m_blokStop = true; break;
        case Vormstap::Rekenen: {
            if (gestopt())
                return false;
            int32_t* const waarde = m_vormgang.vakken[size_t(s.slot)];
            int32_t x = *waarde;
            int32_t y = 0;
            if (s.aantal >= 3) {
                x = vormWaarde(s.x);
                y = vormWaarde(s.y);
            } else if (s.aantal == 2) {
                y = vormWaarde(s.y);
            }
            *waarde = Reken(s.id, x, y);
            break;
        }
        case Vormstap::Waarde: {
            // A name of the loop's one person reads the same on every pass: the first pass's
            // text serves the others, where its read asked for no message and could copy no file.
            Vormwaarde* bewaard = m_vormgang.waarden ? &(*m_vormgang.waarden)[size_t(s.waardeNummer)] : nullptr;
            if (bewaard && bewaard->bekend) {
                if (gestopt())
                    return false;
                if (s.lijstNa >= 0)
                    bron.NaarMarkeerpunt({s.lijstNa, s.regelLijstNa});
                if (bewaard->schrijven)
                    uit.WriteText(bewaard->tekst);
                break;
            }
            const int64_t vragen = m_meldingvragen;
            // Every value of the form is the person's own: its handler is called straight,
            // after the dispatch's look for a cancel. None of them is a note, whose links
            // HTML would mark, and none ends a function.
            if (gestopt())
                return false;
            if (!m_vormgang.record)
                m_vormgang.record = std::make_unique<ClsPersoonRecord>();
            persoon.persoon.LeesIn(*m_vormgang.record);
            // A name as the memo holds it, where neither its text nor the output format has
            // anything to change in it, is written from there.
            Teksttabel tabel{};
            int32_t tekstId = 0;
            bool volgLink = false;
            if (s.lijstNa < 0 && Persoonsveld(s.id, persoon.persoon, tabel, tekstId, volgLink)) {
                if (const QString* tekst = geschrevenTekst(tabel, tekstId, volgLink)) {
                    if (beeindigd())
                        return false;
                    uit.WriteChars(reinterpret_cast<const char16_t*>(tekst->constData()), tekst->size());
                    if (bewaard && JobMap.isEmpty())
                        *bewaard = {true, true, *tekst};
                    break;
                }
            }
            const auto schrijfJaar = [&](uint32_t datum, bool onthouden) {
                bron.NaarMarkeerpunt({s.lijstNa, s.regelLijstNa});
                char16_t tekens[5];
                const int lengte = Jaartekst(datum, tekens);
                uit.WriteChars(tekens, lengte);
                if (onthouden)
                    *bewaard = {true, true, QString(reinterpret_cast<const QChar*>(tekens), lengte)};
            };
            // One of the person's own dates, which its handler only reads from the record.
            uint32_t eigenDatum = 0;
            if (s.jaartal && Persoonsdatum(s.id, persoon.persoon, eigenDatum)) {
                if (beeindigd())
                    return false;
                schrijfJaar(eigenDatum, bewaard && JobMap.isEmpty());
                break;
            }
            const ClsSjabloonIdentifier& item = m_tokens.Lijst().At(s.lezing.index);
            Aanroep a{bron, uit, persoon, context};
            a.index = s.lezing.index;
            a.id = s.id;
            a.diepte = m_nesting;
            a.waardetype = item.Waardetype;
            a.soort = item.Soort;
            const int32_t resultaat = voerPersoonTokenUit(a);
            if (beeindigd())
                return false;
            const bool onthouden = bewaard && vragen == m_meldingvragen && JobMap.isEmpty();
            if (resultaat == -1) {
                if (onthouden)
                    *bewaard = {true, false, {}};
                break;
            }
            if (s.jaartal) {
                schrijfJaar(a.datum, onthouden);
                break;
            }
            const Lijstlening lening(m_lijstvoorraad, a.parameters);
            if (s.lijstNa >= 0) {
                a.parameters.assign(s.lijst.begin(), s.lijst.end());
                bron.NaarMarkeerpunt({s.lijstNa, s.regelLijstNa});
            }
            formatteer(a);
            if ((!a.tekst.isEmpty() || resultaat >= 1) && a.escape)
                SchrijfUitvoerTekst(a.tekst, UitvoerbestandModus);
            uit.WriteText(a.tekst);
            if (onthouden)
                *bewaard = {true, true, a.tekst};
            break;
        }
        case Vormstap::Uitvoer: {
            if (gestopt())
                return false;
            const int32_t n = *m_vormgang.vakken[size_t(s.slot)];
            // Digits read the same in every output format; a minus sign is the format's.
            if (n < 0) {
                QString tekst = NsGetal::GetalTekst(n);
                SchrijfUitvoerTekst(tekst, UitvoerbestandModus);
                uit.WriteText(tekst);
            } else {
                NsGetal::ZetGetalTekst(m_vormgang.tekst, n);
                uit.WriteText(m_vormgang.tekst);
            }
            break;
        }
        case Vormstap::Voorwaarde: {
            // voerHaakjeUit: the bracket's own block, then its truth.
            if (gestopt())
                return false;
            bool waar = false;
            {
                const Diepte haak(m_nesting);
                for (size_t i = 0; i < s.binnen.size(); ++i) {
                    if (!vormlees(s.binnen[i], bron, nullptr, context, true))
                        return false;
                    if (s.binnenSlots[i] >= 0 && gestopt())
                        return false;
                }
            }
            const int32_t links = vormWaarde(s.links);
            const int32_t rechts = vormWaarde(s.rechts);
            // A value that its text reads back otherwise is compared as the text compares it.
            const auto eigen = [](int32_t n) { return n >= 0 && n != NsGetal::GeenGetal; };
            if (s.snel && eigen(links) && eigen(rechts)) {
                waar = Vergelijk(s.code, links, rechts);
            } else {
                m_vormgang.tekst.resize(0);
                for (size_t i = 0; i < s.binnen.size(); ++i) {
                    m_vormgang.tekst += s.binnen[i].tekst;
                    if (s.binnenSlots[i] >= 0) {
                        const int32_t n = *m_vormgang.vakken[size_t(s.binnenSlots[i])];
                        QString tekst = NsGetal::GetalTekst(n);
                        if (n < 0)
                            SchrijfUitvoerTekst(tekst, UitvoerbestandModus);
                        m_vormgang.tekst += tekst;
                    }
                }
                waar = EvalueerVoorwaarde(m_vormgang.tekst);
            }
            if (beeindigd())
                return false;
            // VoerTestUit: _BEGI, then the branch that runs and the pass over the other.
            m_tokens.HuidigeIndex = s.beginIndex;
            if (waar) {
                if (!voerVormblokUit(v, v.blokken[size_t(s.dan)], bron, uit, persoon, context) || beeindigd()
                    || m_terugkeer)
                    return false;
                if (s.danOverslag.id != 0) {
                    m_tokens.HuidigeIndex = s.danOverslag.index;
                    bron.NaarMarkeerpunt({s.danOverslag.na, s.danOverslag.regelNa});
                }
            } else {
                m_tokens.HuidigeIndex = s.overslag.index;
                bron.NaarMarkeerpunt({s.overslag.na, s.overslag.regelNa});
                if (s.anders >= 0
                    && (!voerVormblokUit(v, v.blokken[size_t(s.anders)], bron, uit, persoon, context) || beeindigd()
                        || m_terugkeer))
                    return false;
            }
            break;
        }
        }
    }
    return vormlees(b.einde, bron, m_blokStop ? nullptr : &uit, context, false);
}
