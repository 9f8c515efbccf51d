/*
 * Scores a pair of persons as the sum of the item scores divided by the number of items that
 * counted, and reports the pair when that ratio reaches the threshold. VergelijkPersonen weighs
 * the two records first and then three lists of linked persons, going on while a perfect score on
 * the remaining lists could still reach the threshold. VergelijkPersoonslijsten weighs the listed
 * persons with the same VergelijkPersoonsgegevens, so a change to an item shifts both the pair's
 * own score and that of the relatives.
 */
#include "checks/VergelijkPersonen.h"

#include "checks/NsDirecteVerwantschap.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "database/ZoekKoppelingen.h"
#include "settings/ClsControleSchakelaars.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <cstdlib>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Id 0 becomes the empty text, which VergelijkTekst takes as unknown.
QString tekst(const ClsStamboomlezer& boom, Teksttabel tabel, int32_t id, bool volgLink)
{
    return id != 0 ? boom.geefTekst(tabel, uint32_t(id), volgLink) : QString();
}

// A first date with year 0 gives way to the second; 0 from both tells VergelijkJaar that the year
// is unknown.
int32_t jaarveld(ClsDatum eerste, ClsDatum tweede)
{
    return eerste.jaar() != 0 ? eerste.jaar() : tweede.jaar();
}

bool geenDubbel(ClsDatabase& db, uint32_t a, uint32_t b)
{
    // The declaration may be stored from either person's side, so both directions are compared.
    for (const ClsPersoonKoppeling& k : db.koppelingenVanPersoon(a, NsKoppelingrollen::GeenDubbel, false))
        if ((k.Koppeling.Persoon1Id == a && k.Koppeling.Persoon2Id == b)
            || (k.Koppeling.Persoon1Id == b && k.Koppeling.Persoon2Id == a))
            return true;
    return false;
}

} // namespace

PersoonVergelijking VergelijkTekst(const PersoonVergelijkInstellingen& instellingen, const QString& a, const QString& b)
{
    // A value unknown on both sides adds nothing to the count, so it neither raises nor lowers the
    // ratio.
    if (a.isEmpty() && b.isEmpty())
        return {};
    if (!a.isEmpty() && !b.isEmpty())
        return {1, a == b ? 1.0 : 0.0};
    return {1, instellingen.EenzijdigeScore};
}

PersoonVergelijking VergelijkPersoonsgegevens(const ClsStamboomlezer& boom, const PersoonVergelijkInstellingen& instellingen,
                                              const ClsPersoonRecord& a, const ClsPersoonRecord& b)
{
    // Up to seven items. Sex counts even when unknown on both sides, so Aantal is at least 1: two
    // records that share a surname and a sex and hold nothing else score 2 out of 2.
    PersoonVergelijking v;
    v += VergelijkTekst(instellingen, tekst(boom, Teksttabel::Achternaam, a.AchternaamId, true),
                        tekst(boom, Teksttabel::Achternaam, b.AchternaamId, true));
    const auto voornaam = [&boom](const ClsPersoonRecord& p) {
        return tekst(boom, Teksttabel::Voornaam, p.VoornaamId != 0 ? p.VoornaamId : p.RoepnaamId, true);
    };
    v += VergelijkTekst(instellingen, voornaam(a), voornaam(b));
    const auto plaats = [&boom](int32_t eerste, int32_t tweede) {
        return tekst(boom, Teksttabel::Plaats, eerste != 0 ? eerste : tweede, false);
    };
    v += VergelijkTekst(instellingen, plaats(a.PlaatsIdGeboorte, a.PlaatsIdDoop), plaats(b.PlaatsIdGeboorte, b.PlaatsIdDoop));
    v += VergelijkTekst(instellingen, plaats(a.PlaatsIdOverlijden, a.PlaatsIdLijkbezorging),
                        plaats(b.PlaatsIdOverlijden, b.PlaatsIdLijkbezorging));
    v += VergelijkGeslacht(instellingen, a.Geslacht, b.Geslacht);
    v += VergelijkJaar(instellingen, jaarveld(a.DatumGeboorte, a.DatumDoop), jaarveld(b.DatumGeboorte, b.DatumDoop));
    v += VergelijkJaar(instellingen, jaarveld(a.d_datumOverlijden, a.DatumLijkbezorging),
                       jaarveld(b.d_datumOverlijden, b.DatumLijkbezorging));
    return v;
}

PersoonVergelijking VergelijkPersoonslijsten(const ClsStamboomlezer& boom, const PersoonVergelijkInstellingen& instellingen,
                                             const PersoonKoppelingVector& a, const PersoonKoppelingVector& b)
{
    if (a.empty() && b.empty())
        return {};
    if (a.empty() || b.empty())
        return {1, instellingen.EenzijdigeScore};
    // The best matching pair stands for the whole of both lists, as one item: a single shared
    // relative among many is enough for a high score.
    double beste = 0.0;
    for (const ClsPersoonKoppeling& x : a)
        for (const ClsPersoonKoppeling& y : b) {
            const PersoonVergelijking v = VergelijkPersoonsgegevens(boom, instellingen, x.Persoon, y.Persoon);
            if (v.Aantal > 0 && v.Score / v.Aantal > beste)
                beste = v.Score / v.Aantal;
        }
    return {1, beste};
}

QString VergelijkPersonen(ClsDatabase& db, const PersoonVergelijkInstellingen& instellingen, uint32_t idA, uint32_t idB,
                          double drempel)
{
    if (!db.isGeopend)
        return QString();
    const ClsControleSchakelaars& s = Nsprogrammasettings::Check;
    const ClsPersoonRecord a = db.leesPersoon(idA);
    if (a.Id == 0) {
        ClsLog::Instantie().Fout(u"Controle personen: persoon "_s + QString::number(idA) + u" niet gevonden\r\n"_s);
        return QString();
    }
    const ClsPersoonRecord b = db.leesPersoon(idB);
    if (b.Id == 0) {
        ClsLog::Instantie().Fout(u"Controle personen: persoon "_s + QString::number(idB) + u" niet gevonden\r\n"_s);
        return QString();
    }
    // With Excluded on, flagged persons take part, and a pair declared no duplicates can still be
    // reported, with its own verdict.
    if (!s.Excluded && (a.vlag(ClsPersoonRecord::NietMeenemenInPersoonscontrole)
                        || b.vlag(ClsPersoonRecord::NietMeenemenInPersoonscontrole)))
        return QString();
    if (a.Id == b.Id) {
        ClsLog::Instantie().Fout(u"Controle personen: voer bestandscontrole en -reparatie uit!"_s);
        return QString();
    }
    // A pair declared no duplicates is passed over. The link query is the dearest step of a
    // pair that differs, so it waits until the pair might still be a hit: that changes
    // nothing in the answer.
    std::optional<bool> uitgesloten;
    const auto isUitgesloten = [&] {
        if (!uitgesloten)
            uitgesloten = geenDubbel(db, a.Id, b.Id);
        return *uitgesloten;
    };

    double som = 0.0;
    int32_t aantal = 0;
    const auto neemOp = [&](const PersoonVergelijking& v) {
        som += v.Score;
        aantal += v.Aantal;
    };
    neemOp(VergelijkPersoonsgegevens(db, instellingen, a, b));
    // The three lists add at most 1 each to the sum and to the count. With 4 out of 7 and a
    // threshold of 0.8 the best end is 7 / 10 = 0.7, so the pair is dropped; 6 out of 7 could
    // still reach 0.9.
    if ((som + double(3.0f)) / (aantal + 3) < drempel)
        return QString();   // no later stage can lift the ratio to the threshold
    if (!s.Excluded && isUitgesloten())
        return QString();
    if ((som + double(3.0f)) / (aantal + 3) >= drempel)
        neemOp(VergelijkPersoonslijsten(db, instellingen, ZoekKoppelingen1(db, a.Id, false), ZoekKoppelingen1(db, b.Id, false)));
    // Once this test fails, the next one and the final one fail too, as the sum does not exceed
    // the count. With 5.5 out of 8 and a threshold of 0.8: 7.5 / 10 = 0.75, then 6.5 / 9 = 0.72
    // and 5.5 / 8 = 0.69.
    if ((som + double(2.0f)) / (aantal + 2) >= drempel)
        neemOp(VergelijkPersoonslijsten(db, instellingen, ZoekKoppelingen2(db, a.Id), ZoekKoppelingen2(db, b.Id)));
    if ((som + 1.0) / (aantal + 1) >= drempel)
        neemOp(VergelijkPersoonslijsten(db, instellingen, ZoekKoppelingen3(db, a.Id, false), ZoekKoppelingen3(db, b.Id, false)));
    if (aantal <= 0 || som / aantal < drempel)
        return QString();
    // The first verdict needs Excluded on, since otherwise such a pair has already returned above.
    const QString oordeel = isUitgesloten() ? u"Personen gemarkeerd als geen dubbel."_s
                                                         : u"Personen mogelijk gelijk."_s;
    QString uit = db.persoonWeergavenaam(a, false, false) + u"\r\n"_s + db.persoonWeergavenaam(b, false, false) + u"\r\n"_s
        + Vertaal(oordeel);
    // Kin of one line are two persons, whatever their names: the pair says so.
    if (const QString verwant = NsDirecteVerwantschap::Omschrijving(db, a.Id, b.Id); !verwant.isEmpty())
        uit += u"\r\n"_s + Vertaal(u"Let op: de tweede is de %1 van de eerste."_s).arg(verwant);
    return uit;
}
