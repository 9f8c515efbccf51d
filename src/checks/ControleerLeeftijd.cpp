/*
 * Judges whether a person not recorded as deceased has passed the age limit, and can mark that
 * person as deceased. A known birth or baptism date settles the matter by age alone; only without
 * one do the indirect criteria run, in a fixed order in which the first one exceeded gives the
 * finding. Marking passes through markeer, which checks the argument, the Mark switch and the
 * thread's look-ahead mode before the record is written. The finding is returned whether or not
 * the write went through, and its text says which.
 */
#include "checks/ControleerLeeftijd.h"

#include "checks/DatumLigtNa.h"
#include "database/ClsDatabase.h"
#include "database/ZoekKoppelingen.h"
#include "dates/Nsdatum.h"
#include "settings/ClsControleSchakelaars.h"
#include "settings/PrivacyModusPerThread.h"
#include "store/ClsBestandbasis.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// These texts go untranslated into the log and through Vertaal into the finding, so a change here
// affects both.
constexpr char16_t Gemarkeerd[] = u"(automatisch gemarkeerd als overleden)";
constexpr char16_t NietGemarkeerd[] = u"(niet gemarkeerd als overleden)";
constexpr char16_t Nageslacht[] = u"4 of meer generaties nageslacht";

// Years 1 to 32767 pass the mask unchanged, so 1850 stays 1850.
ClsDatum jaardatum(int32_t jaar)
{
    ClsDatum d;
    d.zetJaar(jaar & 0x7FFF);
    return d;
}

// The whole years from x to today, when the interval is usable.
std::optional<uint32_t> jaren(ClsDatum x, ClsDatum vandaag)
{
    // Callers that dereference the result must first have had overschrijdt return true for the
    // same dates, which guarantees a value.
    const ClsDatum interval = Nsdatum::DateInterval(x, vandaag);
    if (interval.voorChristus() || interval.jaar() >= ClsDatum::LaatsteJaar)
        return std::nullopt;
    return uint32_t(interval.jaar());
}

// x exceeds the limit: compared unsigned, so a limit below zero is never exceeded.
bool overschrijdt(ClsDatum x, ClsDatum vandaag, int32_t limiet)
{
    // Strictly more: with a limit of 110, an interval of 110 years does not count and 111 does. A
    // limit of -5 becomes 4294967291, which no interval reaches.
    const std::optional<uint32_t> j = jaren(x, vandaag);
    return j && *j > uint32_t(limiet);
}

// Writes the person as deceased from the stored record (never a filtered read); true when
// the write went through.
bool schrijfOverleden(ClsDatabase& db, uint32_t id)
{
    if (!db.isGeopend || ClsBestandbasis::schrijfwachtHoudtTegen())
        return false;
    // The passed-in person may be a filtered copy, so the record is fetched again by id; Id 0
    // means there is nothing to write.
    const ClsPersoonRecord oud = db.kopieerPersoon(id);
    if (oud.Id == 0)
        return false;
    ClsPersoonRecord nieuw = oud;
    nieuw.zetVlag(ClsPersoonRecord::Overleden, true);
    return db.schrijfPersoon(oud, nieuw, true);
}

// Set while a ClsVooruitcontrole lives on this thread. Being thread-local, it leaves marking on
// other threads untouched.
thread_local bool t_vooruit = false;
thread_local uint64_t t_overgeslagenMarkeringen = 0;

bool markeer(ClsDatabase& db, const ClsPersoonRecord& persoon, bool markeren)
{
    // Tested before the look-ahead mode, so that the counter holds only marks that would otherwise
    // have been attempted.
    if (!markeren || !Nsprogrammasettings::Check.Mark)
        return false;
    if (t_vooruit) {
        ++t_overgeslagenMarkeringen;
        return false;
    }
    return schrijfOverleden(db, persoon.Id);
}

// The list queries run with the publication check off for this thread.
struct ZonderPublicatiecontrole {
    // Each use sits in its own block around a single query, so the mode does not extend to the
    // marking and text building that follow.
    ClsTijdelijkePrivacymodus modus{PrivacyModusPerThread::GeenControle};
};

QString criteria(const PersoonVergelijkInstellingen& instellingen, ClsDatabase& db, const ClsPersoonRecord& p,
                 ClsDatum vandaag)
{
    const int32_t limiet = Nsprogrammasettings::Check.AgeLimit;
    // Call only after overschrijdt accepted the same year: the optional is dereferenced without a
    // test.
    const auto meld = [&](const char16_t* tekst, int32_t jaar) {
        return MarkeerAlsOverleden(db, instellingen, p, QString::fromUtf16(tekst),
                                   QString::number(*jaren(jaardatum(jaar), vandaag)));
    };
    PersoonKoppelingVector partners;
    {
        const ZonderPublicatiecontrole zonder;
        partners = ZoekKoppelingen1(db, p.Id, p.vlag(ClsPersoonRecord::HandmatigeSorteringPartner));
    }
    // Stands for no year found. The latest start of a relation counts, so one recent relation is
    // enough to keep this criterion from applying.
    int32_t y = -16380;
    for (const ClsPersoonKoppeling& k : partners) {
        const int32_t j = k.DatumRelatie.JaarMetTeken();
        if (j != 0 && j > y)
            y = j;
    }
    // With an age limit of 110 the bound is 85: a latest relation 86 years ago gives a finding,
    // one 85 years ago does not.
    if (!partners.empty() && y != -16380 && overschrijdt(jaardatum(y), vandaag, limiet - 25))
        return meld(u"Aantal jaar sinds start relatie", y);

    std::vector<ClsFeitRecord> feiten;
    {
        const ZonderPublicatiecontrole zonder;
        feiten = db.feitenVanPersoon(p.Id);
    }
    for (const ClsFeitRecord& f : feiten) {
        // The end date is used only when the begin date is empty; a begin date without a year
        // makes the fact be skipped.
        const int32_t j = (f.DatumBegin.isLeeg() ? f.DatumEind : f.DatumBegin).JaarMetTeken();
        if (j == 0)
            continue;
        if (j > 0 && overschrijdt(jaardatum(j), vandaag, limiet))
            return meld(u"Aantal jaar sinds feit", j);
        // Only the first fact with a year decides. If it is not old enough, later facts are not
        // looked at and the next criterion follows.
        break;
    }

    PersoonKoppelingVector getuige;
    {
        const ZonderPublicatiecontrole zonder;
        getuige = db.koppelingenMetRollenA(p.Id, 1000);
    }
    // Here the earliest year counts, unlike with the relations, and 16380 stands for none found.
    // The year comes from the date of the event witnessed, not from the link.
    y = 16380;
    for (const ClsPersoonKoppeling& k : getuige) {
        const int32_t j =
            db.gebeurtenisDatum(k.Persoon, k.Koppeling.KoppelingRol, k.Koppeling.Koppelingsoort, k.Koppeling.RelatieId)
                .JaarMetTeken();
        if (j != 0 && j < y)
            y = j;
    }
    if (y > 0 && y != 16380 && overschrijdt(jaardatum(y), vandaag, limiet - 18))
        return meld(u"Aantal jaar sinds getuige", y);

    // Handled apart from meld because there is no number of years to show. The finding has two
    // lines, the criterion and whether the person was marked.
    if (db.aantalGeneratiesNageslacht(p.Id, 4) == 4) {
        const bool gedaan = markeer(db, p, true);
        if (gedaan)
            ClsLog::Instantie().Schrijf(u"Controle personen: "_s + QString::fromUtf16(Nageslacht) + u' ' +
                                        QString::fromUtf16(Gemarkeerd) + u"\r\n"_s);
        return Vertaal(QString::fromUtf16(Nageslacht)) + u"\r\n"_s +
               Vertaal(QString::fromUtf16(gedaan ? Gemarkeerd : NietGemarkeerd)) + u"\r\n"_s;
    }

    PersoonKoppelingVector kinderen;
    {
        const ZonderPublicatiecontrole zonder;
        kinderen = ZoekKoppelingen3(db, p.Id, false);
    }
    // The youngest child with a known birth year counts. Starting at 0 leaves out children without
    // a year and those born before the era.
    y = 0;
    for (const ClsPersoonKoppeling& k : kinderen) {
        const int32_t j = ClsDatabase::geboortejaar(k.Persoon);
        if (j != 0 && j > y)
            y = j;
    }
    // With an age limit of 110, the youngest child must have been born more than 80 years ago.
    if (y > 0 && overschrijdt(jaardatum(y), vandaag, limiet - 30))
        return meld(u"Aantal jaar sinds geboorte kind", y);

    // Gives 16380 when nobody in the list has a birth year; callers must test for that, and for a
    // year that is not positive, before using it.
    const auto vroegste = [](const PersoonKoppelingVector& lijst) {
        int32_t jaar = 16380;
        for (const ClsPersoonKoppeling& k : lijst) {
            const int32_t j = ClsDatabase::geboortejaar(k.Persoon);
            if (j != 0 && j < jaar)
                jaar = j;
        }
        return jaar;
    };
    // Reuses the partners fetched for the first criterion, now by their birth years and against
    // the unshifted limit.
    y = vroegste(partners);
    if (y > 0 && y != 16380 && overschrijdt(jaardatum(y), vandaag, limiet))
        return meld(u"Aantal jaar sinds geboorte partner", y);

    PersoonKoppelingVector ouders;
    {
        const ZonderPublicatiecontrole zonder;
        ouders = ZoekKoppelingen2(db, p.Id);
    }
    y = vroegste(ouders);
    // A parent is allowed 30 years more: with a limit of 110, the earliest born parent must exceed
    // 140 years.
    if (y > 0 && y != 16380 && overschrijdt(jaardatum(y), vandaag, limiet + 30))
        return meld(u"Aantal jaar sinds geboorte ouder", y);
    return QString();
}

} // namespace

QString MarkeerAlsOverleden(ClsDatabase& db, const PersoonVergelijkInstellingen&, const ClsPersoonRecord& persoon,
                            const QString& criterium, const QString& getal, bool markeren)
{
    // The log gets a line only when the record was really written. If marking is off, skipped or
    // failed, the finding still appears, for example Leeftijd 131 followed by the text for not
    // marked.
    if (markeer(db, persoon, markeren)) {
        ClsLog::Instantie().Schrijf(u"Controle personen: "_s + criterium + u' ' + getal + u' ' +
                                    QString::fromUtf16(Gemarkeerd) + u"\r\n"_s);
        return Vertaal(criterium) + u' ' + getal + u' ' + Vertaal(QString::fromUtf16(Gemarkeerd)) + u"\r\n"_s;
    }
    return Vertaal(criterium) + u' ' + getal + u' ' + Vertaal(QString::fromUtf16(NietGemarkeerd)) + u"\r\n"_s;
}

QString ControleerLeeftijd(ClsDatabase& db, const PersoonVergelijkInstellingen& instellingen, const ClsPersoonRecord& p)
{
    if (!db.isGeopend || p.vlag(ClsPersoonRecord::Overleden))
        return QString();
    // Baptism stands in for a missing birth date and burial for a missing death date. With both
    // ends known there is nothing to judge; a death date alone does not stop the check.
    const ClsDatum geboorte = !p.DatumGeboorte.isLeeg() ? p.DatumGeboorte : p.DatumDoop;
    const ClsDatum overlijden = !p.d_datumOverlijden.isLeeg() ? p.d_datumOverlijden : p.DatumLijkbezorging;
    if (!geboorte.isLeeg() && !overlijden.isLeeg())
        return QString();
    const ClsDatum vandaag = instellingen.vandaag();
    if (!geboorte.isLeeg()) {
        // A known birth date within the limit ends the check, so old relations, facts or children
        // are then not considered.
        if (!overschrijdt(geboorte, vandaag, Nsprogrammasettings::Check.AgeLimit))
            return QString();
        // A birth after today is a typing error, which the date rules report: it never
        // makes a person deceased.
        return MarkeerAlsOverleden(db, instellingen, p, u"Leeftijd"_s, QString::number(*jaren(geboorte, vandaag)),
                                   !DatumLigtNa(geboorte, vandaag));
    }
    return criteria(instellingen, db, p, vandaag);
}

ClsVooruitcontrole::ClsVooruitcontrole()
{
    // The mode is a plain flag on the constructing thread, not a count. Keep one object at a time,
    // and destroy it on the thread that made it.
    t_vooruit = true;
}

ClsVooruitcontrole::~ClsVooruitcontrole()
{
    t_vooruit = false;
}

uint64_t ClsVooruitcontrole::OvergeslagenMarkeringen()
{
    // The running total of the calling thread, which is not reset when a look-ahead begins or
    // ends. The number skipped during one check is the difference between a reading before and one
    // after it.
    return t_overgeslagenMarkeringen;
}
