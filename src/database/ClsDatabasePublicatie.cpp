// The publication check of a person, and the database's side of the online matching: the
// queue of persons whose derived online data waits, and the removal of a stored match.

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "store/ClsTabelFout.h"
#include "store/NsBewaardeDatumtekst.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Decides whether a person may be published and gives the reason as translated text.
// bepaalPublicatie is a ladder in which the first test with an answer wins: settings and flags,
// then death, latest partner relation, birth, facts, roles in other people's events, number of
// generations of descendants, and at last close relatives. A person on whom nothing gives an
// answer is held back. Years are compared as bare calendar years, and year 0 stands for unknown at
// every step. The lists of partners, facts, roles, children and parents are read with the thread's
// mode on GeenControle, so the check does not filter its own evidence.
QString T(const QString& tekst)
{
    return Vertaal(tekst);
}

// A range or period of the file ("BET 1450 AND 1456", "FROM 1800 TO 1810") is stored as
// "after" its start, which has no year that counts: the end that the kept text gives is the
// latest the event can have been. The first of the events given that has one; 0 for none.
int32_t eindjaar(const ClsStamboomContext& boom, const ClsPersoonRecord& persoon,
                 std::initializer_list<NsBewaardeDatumtekst::Gebeurtenis> gebeurtenissen)
{
    // A year of 0 counts as no answer and moves on to the next event, so the order of the list is
    // an order of preference: a burial is looked at only when the death gives nothing.
    for (const NsBewaardeDatumtekst::Gebeurtenis g : gebeurtenissen)
        if (const std::optional<ClsDatum> einde = NsBewaardeDatumtekst::EindeVanPersoon(boom, persoon, g))
            if (const int32_t jaar = einde->JaarMetTeken())
                return jaar;
    return 0;
}

} // namespace

// Suspending the saving of indexes switches the filter off here as well. bepaalPublicatie looks at
// the setting Active alone, so its verdict does not depend on that suspension.
bool ClsDatabase::privacyAan()
{
    return Nsinstellingen::PreferencesPrivacy.Active && !Nskestrum::IndexSavingSuspended.load();
}

// The mode belongs to the calling thread, so one thread can read unfiltered while another still
// filters.
bool ClsDatabase::privacyfilterWerkt()
{
    return privacyAan() && PrivacyModusPerThread::HuidigeModus() == PrivacyModusPerThread::Controle;
}

// With toepassen a refusal notes the person's id and hands the record to vulPrivacyPersoon, which
// is why persoon is not const. The verdict then carries that function's result instead of a plain
// false, next to the reason for the refusal. Without toepassen a refusal leaves both the tally and
// the record alone.
PublicatieUitslag ClsDatabase::bepaalPublicatie(ClsPersoonRecord& persoon, bool toepassen)
{
    using P = ClsPersoonRecord;
    const auto& instellingen = Nsinstellingen::PreferencesPrivacy;
    const auto ja = [](const QString& reden) { return PublicatieUitslag{true, reden}; };
    // A person held back from what the thread reads for its job counts in the job's tally;
    // a verdict only asked (the reason shown, a test before facts or media) does not.
    const auto nee = [&](const QString& reden) {
        if (!toepassen)
            return PublicatieUitslag{false, reden};
        PrivacyModusPerThread::NoteerWeerhouden(persoon.Id);
        return PublicatieUitslag{vulPrivacyPersoon(persoon), reden};
    };
    const auto getal = [](int32_t n) { return QString::number(n); };

    if (!instellingen.Active)
        return ja(T(u"Publiceren: privacyfilter staat uit"_s));
    // A check that is reached during one of the GeenControle reads below ends here at once, which
    // keeps those reads from starting the whole ladder again for each relative.
    if (PrivacyModusPerThread::HuidigeModus() != PrivacyModusPerThread::Controle)
        return ja(T(u"Publiceren: geen controle op privacyfilter"_s));
    // Exclusion outranks permission: with both flags set this test is passed over and the next one
    // refuses.
    if (persoon.vlag(P::ToestemmingVoorPublicatie) && !persoon.vlag(P::UitsluitenVanPublicatie))
        return ja(T(u"Publiceren: toestemming tot publicatie verleend"_s));
    if (persoon.vlag(P::UitsluitenVanPublicatie))
        return nee(T(u"Uitsluiten van publicatie: optie 'uitsluiten van publicatie' is aangevinkt"_s));
    const int32_t naGeboorte = instellingen.YearsAfterBirth;
    const int32_t naOverlijden = instellingen.YearsAfterDeath;
    const int32_t naRelatie = instellingen.YearsAfterRelation;
    // A birth term of 0 releases everyone who is not excluded by flag, whatever the terms for
    // death and relation are.
    if (naGeboorte == 0)
        return ja(T(u"Publiceren: geboorte is 0 jaar of langer geleden"_s));

    ClsDatum vandaag;
    vandaag.Vandaag();
    const int32_t Y = vandaag.jaar();

    using G = NsBewaardeDatumtekst::Gebeurtenis;
    // A death year counts only with the flag Overleden. A deceased person without any year goes on
    // to the relation and birth tests, unless the death term is 0.
    if (persoon.vlag(P::Overleden)) {
        int32_t D = overlijdensjaar(persoon);
        if (D == 0)
            D = eindjaar(*this, persoon, {G::Overlijden, G::Lijkbezorging});
        if (naOverlijden == 0)
            return ja(T(u"Publiceren: persoon is overleden"_s));
        if (D != 0) {
            // Only whole calendar years count: with a term of 20 in 2024, a death in 2005 gives 19
            // and is refused, one in 2004 gives 20 and is published.
            if (Y - D < naOverlijden)
                return nee(T(u"Niet publiceren: (aangifte) overlijden is nog geen "_s) + getal(naOverlijden)
                           + T(u" jaar geleden"_s));
            return ja(T(u"Publiceren: (aangifte) overlijden is "_s) + getal(naOverlijden) + T(u" jaar of langer geleden"_s));
        }
    }

    // Declared outside the block because the test on relatives further down uses the list again,
    // while the unfiltered mode should last no longer than the read.
    PersoonKoppelingVector partners;
    {
        const ClsTijdelijkePrivacymodus volledig(PrivacyModusPerThread::GeenControle);
        partners = koppelingenVanPersoon(persoon.Id, NsKoppelingrollen::Partner, persoon.vlag(P::HandmatigeSorteringPartner));
    }
    int32_t R = 0;
    // Keeps the latest year and skips relations without one: 1950 and 1972 give 1972. The test on
    // R == 0 lets the first year in even when it is negative.
    for (const ClsPersoonKoppeling& p : partners) {
        const int32_t jaar = p.DatumRelatie.isLeeg() ? 0 : p.DatumRelatie.JaarMetTeken();
        if (jaar != 0 && (R == 0 || jaar > R))
            R = jaar;
    }
    if (naRelatie == 0 && !partners.empty())
        return ja(T(u"Publiceren: laatste relatie is 0 jaar of langer geleden"_s));
    // A dated relation settles the matter either way, so the birth year is not consulted after it.
    if (!partners.empty() && R != 0) {
        if (Y - R < naRelatie)
            return nee(T(u"Niet publiceren: laatste relatie is nog geen "_s) + getal(naRelatie) + T(u" jaar geleden"_s));
        return ja(T(u"Publiceren: laatste relatie is "_s) + getal(naRelatie) + T(u" jaar of langer geleden"_s));
    }

    int32_t B = geboortejaar(persoon);
    if (B == 0)
        B = eindjaar(*this, persoon, {G::Geboorte, G::Doop});
    if (B != 0) {
        if (Y - B < naGeboorte)
            return nee(T(u"Niet publiceren: (aangifte) geboorte is nog geen "_s) + getal(naGeboorte) + T(u" jaar geleden"_s));
        return ja(T(u"Publiceren: (aangifte) geboorte is "_s) + getal(naGeboorte) + T(u" jaar of langer geleden"_s));
    }

    std::vector<ClsFeitRecord> feitenlijst;
    {
        const ClsTijdelijkePrivacymodus volledig(PrivacyModusPerThread::GeenControle);
        feitenlijst = feitenVanPersoon(persoon.Id, 1, -1, false);
    }
    // The first fact with a year decides alone, so the order in which the facts arrive matters.
    // Its year is treated as if it were the birth year. The end date is used only when the begin
    // date is empty.
    for (const ClsFeitRecord& feit : feitenlijst) {
        const ClsDatum datum = feit.DatumBegin.isLeeg() ? feit.DatumEind : feit.DatumBegin;
        const int32_t F = datum.isLeeg() ? 0 : datum.JaarMetTeken();
        if (F == 0)
            continue;
        if (Y - F < naGeboorte)
            return nee(T(u"Niet publiceren: geschatte (aangifte) geboorte op basis van een feit is nog geen "_s)
                       + getal(naGeboorte) + T(u" jaar geleden"_s));
        return ja(T(u"Publiceren: geschatte (aangifte) geboorte op basis van een feit is "_s) + getal(naGeboorte)
                  + T(u" jaar of langer geleden"_s));
    }

    int32_t W = 0;
    {
        const ClsTijdelijkePrivacymodus volledig(PrivacyModusPerThread::GeenControle);
        for (const ClsPersoonKoppeling& k : koppelingenMetRollenA(persoon.Id, 1000)) {
            const ClsDatum datum = gebeurtenisDatum(k.Persoon, k.Koppeling.KoppelingRol, k.Koppeling.Koppelingsoort,
                                                    k.Koppeling.RelatieId);
            const int32_t jaar = datum.isLeeg() ? 0 : datum.JaarMetTeken();
            if (jaar != 0 && (W == 0 || jaar < W))
                W = jaar;
        }
    }
    if (W != 0) {
        // The person is taken to have been 18 at the earliest event: 1930 gives a birth in 1912,
        // which in 2024 meets a term of 110 but not one of 115.
        const int32_t E = W - 18;
        if (Y - E < naGeboorte)
            return nee(T(u"Niet publiceren: geschatte geboorte (op basis van een getuigenis) is nog geen "_s)
                       + getal(naGeboorte) + T(u" jaar geleden"_s));
        return ja(T(u"Publiceren: geschatte geboorte (op basis van een getuigenis) is "_s) + getal(naGeboorte)
                  + T(u" jaar of langer geleden"_s));
    }

    uint32_t nageslacht = 0;
    // The count comes back through nageslacht; the equality test relies on it not passing the
    // limit of 4 given here.
    aantalGeneratiesNageslacht(persoon.Id, 4, nageslacht);
    if (nageslacht == 4)
        return ja(T(u"Publiceren: nageslacht bestaat uit minstens 4 generaties"_s));

    // Relatives: birth and death years moved by what they say about the person.
    const auto volgensFamilie = [&](const PersoonKoppelingVector& familie, int32_t geboorteVerschil,
                                    int32_t overlijdenVerschil) {
        // One relative is enough, and a miss refuses nothing but leaves the next group to be
        // tried. For children the birth year moves back 25: with a term of 100 in 2024, a child
        // born in 1945 puts the person at 1920 and publishes, one born in 1950 gives 1925 and does
        // not.
        for (const ClsPersoonKoppeling& k : familie) {
            const int32_t b = geboortejaar(k.Persoon);
            const int32_t d = overlijdensjaar(k.Persoon);
            if ((b != 0 && Y - (b + geboorteVerschil) >= naGeboorte) || (d != 0 && Y - (d + overlijdenVerschil) >= naOverlijden))
                return true;
        }
        return false;
    };
    {
        PersoonKoppelingVector kinderen;
        {
            const ClsTijdelijkePrivacymodus volledig(PrivacyModusPerThread::GeenControle);
            kinderen = koppelingenVanPersoon(persoon.Id, NsKoppelingrollen::Kind, false);
        }
        if (volgensFamilie(kinderen, -25, 75))
            return ja(T(u"Publiceren: op basis van de gegevens van de kinderen."_s));
    }
    if (volgensFamilie(partners, 30, 75))
        return ja(T(u"Publiceren: op basis van de gegevens van de partner."_s));
    {
        PersoonKoppelingVector ouders;
        {
            const ClsTijdelijkePrivacymodus volledig(PrivacyModusPerThread::GeenControle);
            ouders = koppelingenVanPersoon(persoon.Id, NsKoppelingrollen::Ouder, false);
        }
        if (volgensFamilie(ouders, 30, 100))
            return ja(T(u"Publiceren: op basis van de gegevens van de ouders."_s));
    }
    // Also reached when relatives do have years but too recent ones; doubt ends in holding back.
    return nee(T(u"Niet publiceren: geboorte-, relatie- en overlijdensdatum niet bekend"_s));
}
