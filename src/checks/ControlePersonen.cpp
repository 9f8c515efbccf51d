/*
 * Checks one person against the rules that are switched on and returns the remarks as text, one
 * per line under the person's display name, or an empty string when there are none.
 * ControleerPersoon reads the person and hands it to a Controle, whose voerUit runs the groups of
 * rules in a fixed order. Each group appends its lines to one shared text. Partners, children and
 * parents are loaded once, on first use, and shared by the groups. Most date rules come down to
 * DatumLigtNa(a, b), which stands for "a lies after b", followed by the remark that fits.
 */
#include "checks/ControlePersonen.h"

#include "checks/ControleerLeeftijd.h"
#include "checks/DatumLigtNa.h"
#include "database/ClsDatabase.h"
#include "database/ZoekKoppelingen.h"
#include "settings/ClsControleSchakelaars.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString Regeleinde = u"\r\n"_s;

// The baptism date stands in only when the birth date is empty: with no birth date and a baptism
// on 4 May 1850, the rules work with 4 May 1850. Empty when both are missing.
ClsDatum geboorteOfDoop(const ClsPersoonRecord& p)
{
    return !p.DatumGeboorte.isLeeg() ? p.DatumGeboorte : p.DatumDoop;
}

// Same fallback at the end of life: the burial or cremation date is used only without a date of
// death.
ClsDatum overlijdenOfBegrafenis(const ClsPersoonRecord& p)
{
    return !p.d_datumOverlijden.isLeeg() ? p.d_datumOverlijden : p.DatumLijkbezorging;
}

// Takes the date by value, so MaakExact changes a copy and the date the caller holds stays as it
// was.
ClsDatum exact(ClsDatum d)
{
    d.MaakExact();
    return d;
}

// The RoepnaamId counts only when VoornaamId is 0, and both ids are looked up in the same text
// table. Empty when the person has neither, which broersEnZussen takes as "nothing to compare".
QString voornaam(ClsDatabase& db, const ClsPersoonRecord& p)
{
    const int32_t id = p.VoornaamId != 0 ? p.VoornaamId : p.RoepnaamId;
    return id != 0 ? db.geefTekst(Teksttabel::Voornaam, uint32_t(id), false) : QString();
}

// One run over one person. It keeps references to the person, the database and the settings, so
// those must outlive it, and it collects its output in t, so an object is meant for a single
// voerUit.
class Controle {
public:
    Controle(PersoonVergelijkInstellingen& instellingen, ClsDatabase& db, const ClsPersoonRecord& p)
        : m_instellingen(instellingen), m_db(db), p(p), s(Nsprogrammasettings::Check), G(geboorteOfDoop(p)),
          O(overlijdenOfBegrafenis(p))
    {
    }

    // The order of the calls is the order of the lines in the result. When a rule here starts to
    // use partners, children or parents under another switch, extend the matching condition in
    // lijsten() too, so the list still comes along with the first read.
    QString voerUit()
    {
        if (s.Gender && p.Geslacht == ClsPersoonRecord::GeslachtOnbekend)
            regel(u"Geslacht niet bekend"_s);
        // This text is appended as it comes; no line end is added here.
        if (s.Age)
            t += ControleerLeeftijd(m_db, m_instellingen, p);
        if (s.Stillborn && p.vlag(ClsPersoonRecord::LevenloosGeboren))
            levenloos();
        // DateOrder is the main switch of the date rules: Person, Partner, Child, Parent and Fact
        // each choose a group but do nothing while it is off.
        if (s.DateOrder && s.Person) {
            eigenData();
            broersEnZussen();
        }
        // Gender alone is enough to enter, because the same-sex remark is made per partner;
        // partners() tests the date switches again for its date rules.
        if ((s.DateOrder && s.Partner) || s.Gender)
            partners();
        if (s.DateOrder && s.Child)
            kinderen();
        if (s.DateOrder && s.Parent)
            ouders();
        if (s.DateOrder && s.Fact)
            feiten();
        if (s.NoRelation && !m_db.heeftKoppelingen(p.Id))
            regel(u"Geen relatie met een ander persoon"_s);
        if (s.Database)
            koppelingen();
        if (s.DoubleMaterial)
            dubbelMateriaal();
        return t;
    }

private:
    // The person's partners, children and parents, read on first use, all that the switches
    // can ask for from one read of the person's links. A row holds its person as leesPersoon
    // gives it, so the rules read no person again; the user's order of partners and
    // children does not change whether there are any.
    // Only the partners are read with a side effect (the link kind a partner row corrects),
    // so they are asked for exactly where a rule reads them.
    const PersoonKoppelingVector& partnerlijst()
    {
        // lijsten() has to come first: it creates m_lijsten and fills m_gevraagd, both of which
        // are used right after. A list that was not part of the first read is fetched here and
        // then marked as present, so a later call does not fetch it again.
        lijsten();
        if (!m_gevraagd.partners) {
            m_lijsten->partners = ZoekKoppelingen1(m_db, p.Id, m_gevraagd.partnervolgorde);
            m_gevraagd.partners = true;
        }
        return m_lijsten->partners;
    }
    const PersoonKoppelingVector& kinderlijst()
    {
        lijsten();
        if (!m_gevraagd.kinderen) {
            m_lijsten->kinderen = ZoekKoppelingen3(m_db, p.Id, m_gevraagd.kindvolgorde);
            m_gevraagd.kinderen = true;
        }
        return m_lijsten->kinderen;
    }
    const PersoonKoppelingVector& ouderlijst()
    {
        lijsten();
        if (!m_gevraagd.ouders) {
            m_lijsten->ouders = ZoekKoppelingen2(m_db, p.Id);
            m_gevraagd.ouders = true;
        }
        return m_lijsten->ouders;
    }
    // Fills m_lijsten once and afterwards returns the same object, so references to its lists stay
    // valid for as long as this Controle exists. That is why partners() can hold its list while it
    // asks for relations here.
    const ClsDatabase::Verwantenlijsten& lijsten()
    {
        if (!m_lijsten) {
            const bool stilgeboren = s.Stillborn && p.vlag(ClsPersoonRecord::LevenloosGeboren);
            // These three conditions mirror the places in voerUit and koppelingen() where a list
            // is used. With only Database on and the Partnerloos flag not set, for example, the
            // parents are requested but not the partners.
            m_gevraagd.partners = stilgeboren || (s.DateOrder && s.Partner) || s.Gender
                || (s.Database && p.vlag(ClsPersoonRecord::Partnerloos));
            m_gevraagd.kinderen = stilgeboren || (s.DateOrder && s.Child) || (s.Database && p.vlag(ClsPersoonRecord::Kinderloos));
            m_gevraagd.ouders = (s.DateOrder && (s.Person || s.Parent)) || s.Database;
            // The manual sorting flags go along with the request, so the numbers in the remarks
            // follow the order the user gave the partners and children.
            m_gevraagd.partnervolgorde = p.vlag(ClsPersoonRecord::HandmatigeSorteringPartner);
            m_gevraagd.kindvolgorde = p.vlag(ClsPersoonRecord::HandmatigeSorteringKinderen);
            m_lijsten = m_db.verwantenlijsten(p.Id, m_gevraagd);
        }
        return *m_lijsten;
    }

    // Only tekst is translated here; achter is added as given, so a caller translates its own
    // words in it first, as relatie() does.
    void regel(const QString& tekst, const QString& achter = QString())
    {
        t += Vertaal(tekst) + achter + Regeleinde;
    }
    // The rule's line with the relative's number after a space (none for 0); the number is
    // written only for a line that is made, not for every relative.
    void regelMetNummer(const QString& tekst, size_t nummer)
    {
        t += Vertaal(tekst);
        if (nummer != 0) {
            t += u' ';
            t += QString::number(nummer);
        }
        t += Regeleinde;
    }

    void levenloos()
    {
        // Both dates must be filled: a missing date is not a difference.
        if (!p.DatumGeboorte.isLeeg() && !p.d_datumOverlijden.isLeeg() && p.DatumGeboorte.waarde() != p.d_datumOverlijden.waarde())
            regel(u"Levenloos geboren, maar geboorte- en overlijdensdatum verschillen"_s);
        if (!p.DatumDoop.isLeeg() && !p.d_datumOverlijden.isLeeg() && ClsDatum::Vergelijk(p.DatumDoop, p.d_datumOverlijden) > 0)
            regel(u"Levenloos geboren, maar doop- en overlijdensdatum verschillen"_s);
        const size_t partners = partnerlijst().size();
        if (partners == 1)
            regel(u"Levenloos geboren, maar er is wel een partner ingevoerd"_s);
        else if (partners > 1)
            regel(u"Levenloos geboren, maar er zijn wel partners ingevoerd"_s);
        const size_t kinderen = kinderlijst().size();
        if (kinderen == 1)
            regel(u"Levenloos geboren, maar er is wel een kind ingevoerd"_s);
        else if (kinderen > 1)
            regel(u"Levenloos geboren, maar er zijn wel kinderen ingevoerd"_s);
    }

    // Looks at the person's own dates field by field rather than at G and O, because here the
    // birth and baptism dates, and the death and burial dates, are also compared with each other.
    void eigenData()
    {
        const ClsDatum vandaag = m_instellingen.vandaag();
        // The baptism is tested only when the birth date gave no remark, so a birth and a baptism
        // that both lie in the future give one line. The death and burial pair below works the
        // same way.
        if (DatumLigtNa(p.DatumGeboorte, vandaag))
            regel(u"Datum geboorte na vandaag"_s);
        else if (DatumLigtNa(p.DatumDoop, vandaag))
            regel(u"Datum doop na vandaag"_s);
        if (DatumLigtNa(p.d_datumOverlijden, vandaag))
            regel(u"Datum overlijden na vandaag"_s);
        else if (DatumLigtNa(p.DatumLijkbezorging, vandaag))
            regel(u"Datum begrafenis na vandaag"_s);
        // Each row reads "a after b gives this text", and all rows are tested, so one wrong date
        // can give several lines. Birth on 3 May 1850 with baptism on 1 May 1850 gives "Datum
        // geboorte na datum doop".
        const struct {
            ClsDatum a, b;
            const char16_t* tekst;
        } paren[] = {
            {p.DatumGeboorte, p.DatumDoop, u"Datum geboorte na datum doop"},
            {p.DatumGeboorte, p.d_datumOverlijden, u"Datum geboorte na datum overlijden"},
            {p.DatumGeboorte, p.DatumLijkbezorging, u"Datum geboorte na datum begrafenis"},
            {p.DatumDoop, p.d_datumOverlijden, u"Datum doop na datum overlijden"},
            {p.DatumDoop, p.DatumLijkbezorging, u"Datum doop na datum begrafenis"},
            {p.d_datumOverlijden, p.DatumLijkbezorging, u"Datum overlijden na datum begrafenis"},
            {p.DatumGeboorte, p.DatumGeboorteaangifte, u"Datum geboorte na datum aangifte geboorte"},
        };
        for (const auto& paar : paren)
            if (DatumLigtNa(paar.a, paar.b))
                regel(QString::fromUtf16(paar.tekst));
        if (DatumLigtNa(p.DatumGeboorteaangifte, p.d_datumOverlijden))
            regel(u"Datum overlijden voor datum aangifte geboorte"_s);
        else if (DatumLigtNa(p.DatumGeboorteaangifte, p.DatumLijkbezorging))
            regel(u"Datum begrafenis voor datum aangifte geboorte"_s);
        if (DatumLigtNa(p.DatumGeboorte, p.DatumOverlijdenaangifte))
            regel(u"Datum geboorte na datum aangifte overlijden"_s);
        else if (DatumLigtNa(p.DatumDoop, p.DatumOverlijdenaangifte))
            regel(u"Datum doop na datum aangifte overlijden"_s);
        if (DatumLigtNa(p.d_datumOverlijden, p.DatumOverlijdenaangifte))
            regel(u"Datum overlijden na datum aangifte overlijden"_s);
    }

    // Reports brothers and sisters who bear the same first name and whose lives overlap, as a name
    // was often given again only after the earlier child had died. A is the person's birth and B
    // the death; C and D are the same for the brother or sister.
    void broersEnZussen()
    {
        const QString naam = voornaam(m_db, p);
        const ClsDatum A = exact(G);
        const ClsDatum B = exact(O);
        // Without any date of his own or without a name nothing can match, so the family is not
        // read at all.
        if ((A.isLeeg() && B.isLeeg()) || naam.isEmpty())
            return;
        const PersoonKoppelingVector gezin = m_db.kinderenVanPersonen(p.Id, ouderlijst(), false);
        for (size_t i = 0; i < gezin.size(); ++i) {
            const ClsPersoonRecord& broer = gezin[i].Persoon;
            // The children of the parents can include the person himself, who would otherwise
            // match his own name and dates.
            if (broer.Id == p.Id)
                continue;
            const ClsDatum C = exact(geboorteOfDoop(broer));
            const ClsDatum D = exact(overlijdenOfBegrafenis(broer));
            // Of the four dates at most one may be missing; with two unknown an overlap cannot be
            // decided. The branches below therefore each deal with exactly one empty date, and the
            // last one with none.
            if (int(A.isLeeg()) + int(B.isLeeg()) + int(C.isLeeg()) + int(D.isLeeg()) >= 2)
                continue;
            bool melden = false;
            // With one date missing, a known date of the one life must fall within the other,
            // fully known life. Without B the person's birth must lie between C and D: born in
            // 1850, with a brother who lived from 1845 to 1860, is reported.
            if (B.isLeeg())
                melden = !(DatumLigtNa(C, A) || DatumLigtNa(A, D));
            else if (D.isLeeg())
                melden = !(DatumLigtNa(A, C) || DatumLigtNa(C, B));
            else if (A.isLeeg())
                melden = DatumLigtNa(B, C) && DatumLigtNa(D, B);
            else if (C.isLeeg())
                melden = DatumLigtNa(D, A) && DatumLigtNa(B, D);
            else
                melden = !(DatumLigtNa(A, D) || DatumLigtNa(C, B));
            // The name last: the dates alone rule most brothers and sisters out, and
            // their names are read from the text table.
            if (!melden)
                continue;
            // The names are compared as text and not by id, since the name may come from either of
            // two ids. The number in the line is the place in gezin, where skipped rows count as
            // well.
            const QString andereNaam = voornaam(m_db, broer);
            if (!andereNaam.isEmpty() && andereNaam == naam)
                regelMetNummer(u"Broer of zus met dezelfde voornaam tegelijkertijd in leven"_s, i + 1);
        }
    }

    void partners()
    {
        const PersoonKoppelingVector& lijst = partnerlijst();
        const bool data = s.DateOrder && s.Partner;
        for (size_t i = 0; i < lijst.size(); ++i) {
            // A single partner gets 0, which leaves the number out of the line; with several they
            // count from 1. Children and parents are always numbered.
            const size_t nummer = lijst.size() > 1 ? i + 1 : 0;
            const ClsPersoonRecord& partner = lijst[i].Persoon;
            // Id 0 means the link points to a person that could not be read. It gets its own line
            // and the loop moves on, because the rules below would otherwise compare with an empty
            // record.
            if (partner.Id == 0) {
                t += u"Controle personen: partner"_s + (nummer != 0 ? u' ' + QString::number(nummer) : QString()) +
                     u" niet gevonden: voer bestandscontrole en -reparatie uit"_s + Regeleinde;
                continue;
            }
            if (data) {
                if (DatumLigtNa(geboorteOfDoop(partner), O))
                    regelMetNummer(u"Datum overlijden voor datum geboorte van partner"_s, nummer);
                if (DatumLigtNa(G, overlijdenOfBegrafenis(partner)))
                    regelMetNummer(u"Datum geboorte na datum overlijden van partner"_s, nummer);
            }
            // An unknown sex never counts as equal. Testing the partner's is enough, since
            // equality then implies that the person's own is known as well.
            if (s.Gender && partner.Geslacht != ClsPersoonRecord::GeslachtOnbekend && partner.Geslacht == p.Geslacht)
                regelMetNummer(u"Van hetzelfde geslacht als partner"_s, nummer);
            if (!data)
                continue;
            // The relation the partner row was completed from, as leesRelatie gives it.
            if (const ClsRelatieRecord* gelezen = lijsten().relatie(lijst[i].Koppeling.RelatieId))
                relatie(*gelezen, nummer);
            else
                relatie(m_db.leesRelatie(lijst[i].Koppeling.RelatieId, true), nummer);
        }
    }

    // nummer: the partner's number where there are several, else 0.
    void relatie(const ClsRelatieRecord& r, size_t nummer)
    {
        // What a date stands for depends on the kind of relation: E3 is the church wedding for
        // kind 0 but the cohabitation contract for kind 2. The texts below are therefore chosen
        // per kind.
        const ClsDatum E1 = r.DatumOndertrouwOfAangifteRegistratie;
        const ClsDatum E2 = r.DatumAanvangRelatie;
        const ClsDatum E3 = r.DatumKerkelijkHuwelijkOfSamenlevingscontract;
        const ClsDatum E4 = r.DatumOntbintenis;
        // Per rule its two dates and the text of each relation kind 0 to 5 (null: none).
        struct Regel {
            ClsDatum a, b;
            const char16_t* teksten[6];
        };
        // Each row remarks on a lying after b. A list shorter than six leaves the remaining
        // entries null, so the rows with two texts apply only to kinds 0 and 1. Kind 4 has no text
        // in any row and so gives no remarks.
        const Regel regels[] = {
            {G, E1, {u"Datum ondertrouw voor datum geboorte", u"Datum aangifte registratie partnerschap voor datum geboorte"}},
            {E1, O, {u"Datum ondertrouw na datum overlijden", u"Datum aangifte registratie partnerschap na datum overlijden"}},
            {G, E2, {u"Datum burgerlijk huwelijk voor datum geboorte", u"Datum registratie partnerschap voor datum geboorte",
                     u"Datum begin samenleven voor datum geboorte", u"Datum begin relatie voor datum geboorte", nullptr,
                     u"Datum begin onbekende relatie voor datum geboorte"}},
            {E2, O, {u"Datum burgerlijk huwelijk na datum overlijden", u"Datum registratie partnerschap na datum overlijden",
                     u"Datum begin samenleven na datum overlijden", u"Datum begin relatie na datum overlijden", nullptr,
                     u"Datum begin onbekende relatie na datum overlijden"}},
            {G, E3, {u"Datum kerkelijk huwelijk voor datum geboorte", nullptr, u"Datum samenlevingscontract voor datum geboorte"}},
            {E3, O, {u"Datum kerkelijk huwelijk na datum overlijden", nullptr, u"Datum samenlevingscontract na datum overlijden"}},
            {G, E4, {u"Datum scheiding voor datum geboorte", u"Datum ontbinding geregistreerd partnerschap voor datum geboorte",
                     u"Datum einde samenleven voor datum geboorte", u"Datum einde relatie voor datum geboorte", nullptr,
                     u"Datum einde onbekende relatie voor datum geboorte"}},
            {E4, O, {u"Datum scheiding na datum overlijden", u"Datum ontbinding geregistreerd partnerschap na datum overlijden",
                     u"Datum einde samenleven na datum overlijden", u"Datum einde relatie na datum overlijden", nullptr,
                     u"Datum einde onbekende relatie na datum overlijden"}},
            {E1, E2, {u"Datum ondertrouw na datum burgerlijk huwelijk",
                      u"Datum aangifte geregistreerd partnerschap na datum registratie partnerschap"}},
            {E1, E3, {u"Datum ondertrouw na datum kerkelijk huwelijk"}},
            {E1, E4, {u"Datum ondertrouw na datum scheiding",
                      u"Datum aangifte geregistreerd partnerschap na datum ontbintenis geregistreerd partnerschap"}},
            {E2, E3, {u"Datum huwelijk na datum kerkelijk huwelijk"}},
            {E2, E4, {u"Datum huwelijk na datum scheiding", u"Datum geregistreerd partnerschap na datum ontbintenis geregistreerd partnerschap",
                      u"Datum begin samenleven na datum einde samenleven", u"Datum begin relatie na datum einde relatie", nullptr,
                      u"Datum begin onbekende relatie na datum einde onbekende relatie"}},
            {E3, E4, {u"Datum kerkelijk huwelijk na datum scheiding", nullptr, u"Datum samenlevingscontract na datum einde samenleven"}},
        };
        const uint16_t vorm = r.Relatievorm();
        // The kind is used as an index into six texts, so a higher value must stop here.
        if (vorm > 5)
            return;
        // For kind 2 with a start in 1900 and an end in 1890, the row of E2 and E4 gives "Datum
        // begin samenleven na datum einde samenleven", followed by " (partner 2)" when it is the
        // second of several partners.
        for (const Regel& rg : regels)
            if (rg.teksten[vorm] != nullptr && DatumLigtNa(rg.a, rg.b))
                regel(QString::fromUtf16(rg.teksten[vorm]),
                      nummer != 0 ? u" ("_s + Vertaal(u"partner"_s) + u' ' + QString::number(nummer) + u')' : QString());
    }

    // Compares G and O with each child's dates, where baptism and burial again stand in for
    // missing ones. The numbers are places in the list, so a child that was not found keeps its
    // number and the next ones do not shift.
    void kinderen()
    {
        const PersoonKoppelingVector& lijst = kinderlijst();
        for (size_t i = 0; i < lijst.size(); ++i) {
            const size_t n = i + 1;
            const ClsPersoonRecord& kind = lijst[i].Persoon;
            if (kind.Id == 0) {
                t += u"Controle personen: kind "_s + QString::number(n) + u" niet gevonden: voer bestandscontrole en -reparatie uit"_s + Regeleinde;
                continue;
            }
            const ClsDatum CG = geboorteOfDoop(kind);
            if (DatumLigtNa(G, CG))
                regelMetNummer(u"Datum geboorte na datum geboorte van kind"_s, n);
            if (DatumLigtNa(CG, O))
                regelMetNummer(u"Datum overlijden voor datum geboorte van kind"_s, n);
            if (DatumLigtNa(G, overlijdenOfBegrafenis(kind)))
                regelMetNummer(u"Datum geboorte na datum overlijden van kind"_s, n);
        }
    }

    // The mirror image of kinderen(), with the person as the child. Parents of every link kind
    // take part here, whereas koppelingen() counts only the biological ones.
    void ouders()
    {
        const PersoonKoppelingVector& lijst = ouderlijst();
        for (size_t i = 0; i < lijst.size(); ++i) {
            const size_t n = i + 1;
            const ClsPersoonRecord& ouder = lijst[i].Persoon;
            if (ouder.Id == 0) {
                t += u"Controle personen: ouder "_s + QString::number(n) + u" niet gevonden: voer bestandscontrole en -reparatie uit"_s + Regeleinde;
                continue;
            }
            const ClsDatum PG = geboorteOfDoop(ouder);
            if (DatumLigtNa(PG, G))
                regelMetNummer(u"Datum geboorte voor datum geboorte van ouder"_s, n);
            if (DatumLigtNa(PG, O))
                regelMetNummer(u"Datum overlijden voor datum geboorte van ouder"_s, n);
            if (DatumLigtNa(G, overlijdenOfBegrafenis(ouder)))
                regelMetNummer(u"Datum geboorte na datum overlijden van ouder"_s, n);
        }
    }

    // Facts have a begin and an end date, and each is held against the person's birth and death.
    // The last rule compares the two with each other and puts the fact's number in the middle of
    // the sentence, so it builds its line itself instead of using regelMetNummer.
    void feiten()
    {
        const std::vector<ClsFeitRecord> lijst = m_db.feitenVanPersoon(p.Id);
        for (size_t i = 0; i < lijst.size(); ++i) {
            const size_t n = i + 1;
            const ClsDatum S = lijst[i].DatumBegin;
            const ClsDatum E = lijst[i].DatumEind;
            if (DatumLigtNa(G, S))
                regelMetNummer(u"Datum geboorte na datum begin feit"_s, n);
            if (DatumLigtNa(G, E))
                regelMetNummer(u"Datum geboorte na datum einde feit"_s, n);
            if (DatumLigtNa(S, O))
                regelMetNummer(u"Datum overlijden voor datum begin feit"_s, n);
            if (DatumLigtNa(E, O))
                regelMetNummer(u"Datum overlijden voor datum einde feit"_s, n);
            if (DatumLigtNa(S, E))
                t += Vertaal(u"Datum begin feit"_s) + u' ' + QString::number(n) + u' ' + Vertaal(u"na datum eind feit"_s) + Regeleinde;
        }
    }

    void koppelingen()
    {
        uint32_t eerste = 0;
        uint32_t tweede = 0;
        int biologisch = 0;
        for (const ClsPersoonKoppeling& k : ouderlijst()) {
            // Link kind 0 is the biological parent; other kinds do not count towards the two that
            // are allowed. Two such links to person 7 give eerste and tweede the same id, and with
            // it the remark.
            if (k.Koppeling.Koppelingsoort != 0)
                continue;
            ++biologisch;
            if (biologisch == 1)
                eerste = k.Persoon.Id;
            else if (biologisch == 2)
                tweede = k.Persoon.Id;
            if (biologisch >= 2 && tweede == eerste)
                regel(u"Beide biologische ouders zijn dezelfde persoon"_s);
        }
        if (biologisch > 2)
            regel(u"Meer dan 2 biologische ouders"_s);
        // The flag is tested before the list, so the list is asked for only when lijsten() has
        // included it. For the partners below this also avoids the side effect of reading them
        // without need.
        if (p.vlag(ClsPersoonRecord::Kinderloos) && !kinderlijst().empty())
            regel(u"Kinderloos met kinderen"_s);
        if (p.vlag(ClsPersoonRecord::Partnerloos) && !partnerlijst().empty())
            regel(u"Ongehuwd met partners"_s);
    }

    void dubbelMateriaal()
    {
        // Most persons have fewer than two media links: nothing is read for them.
        if (m_db.materiaalkoppelingen.aantalMetSleutel(p.Id, 1) < 2)
            return;
        const std::vector<ClsMateriaalHoofdvenster> lijst = m_db.materiaalVanRecord(p.Id, 1);
        if (lijst.size() < 2)
            return;
        std::vector<uint32_t> dubbel;
        for (size_t i = 0; i < lijst.size(); ++i)
            for (size_t j = i + 1; j < lijst.size(); ++j) {
                // Links are compared by the id of the path, so two media records with the same
                // path count as double too. The search in dubbel keeps it to one line per path:
                // ids 5, 8, 5, 5 give only 5.
                const uint32_t id = lijst[i].Materiaal.PadId;
                if (id == lijst[j].Materiaal.PadId && std::find(dubbel.begin(), dubbel.end(), id) == dubbel.end())
                    dubbel.push_back(id);
            }
        for (const uint32_t id : dubbel)
            t += m_db.geefTekst(Teksttabel::Materiaal, id, false) + u' ' + Vertaal(u"meer dan een keer gekoppeld"_s) + Regeleinde;
    }

    PersoonVergelijkInstellingen& m_instellingen;
    ClsDatabase& m_db;
    const ClsPersoonRecord& p;
    // Refers to the program's own switches rather than to a copy.
    const ClsControleSchakelaars& s;
    // Birth or else baptism, and below it death or else burial: the limits of the person's life in
    // the rules about relatives, relations and facts. Either can be empty.
    const ClsDatum G;
    const ClsDatum O;
    std::optional<ClsDatabase::Verwantenlijsten> m_lijsten;
    // First what the one read must deliver, afterwards which lists are present; the accessors set
    // the flag of a list they add later.
    ClsDatabase::Gevraagdelijsten m_gevraagd;
    QString t;
};

} // namespace

// An empty result can mean no remarks, but also a closed database, an unknown id or an excluded
// person; only the unknown id leaves a trace, in the log.
QString ControleerPersoon(ClsDatabase& db, PersoonVergelijkInstellingen& instellingen, uint32_t persoonId)
{
    if (!db.isGeopend)
        return QString();
    const ClsPersoonRecord p = db.leesPersoon(persoonId);
    if (p.Id == 0) {
        ClsLog::Instantie().Schrijf(u"Controle personen: persoon "_s + QString::number(persoonId) + u" niet gevonden\r\n"_s);
        return QString();
    }
    // A person marked to be left out is still checked when the Excluded switch is on.
    if (p.vlag(ClsPersoonRecord::NietMeenemenInPersoonscontrole) && !Nsprogrammasettings::Check.Excluded)
        return QString();
    // p is a local copy that the Controle refers to, and it lives until the text is complete.
    const QString tekst = Controle(instellingen, db, p).voerUit();
    if (tekst.isEmpty())
        return tekst;
    return db.persoonWeergavenaam(p, false, false) + Regeleinde + tekst;
}
