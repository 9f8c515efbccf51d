/*
 * Derives facts from a person's stored fields and converts the record to text and bytes. Fallback
 * chains pick the first known date, and the age texts run through voegLeeftijdToe and
 * voegPeriodeToe, with today passed along as a Peildag so that one day serves a whole calculation.
 * Flags are bits in Vlagbytes, reached through vlag and zetVlag. FieldNames and FieldValues must
 * keep the same column order, and naarBytes and uitBytes the same offsets. The kinship class
 * follows from the first kin code and the kinship value, and must be determined again when either
 * changes.
 */
#include "store/ClsPersoonRecord.h"

#include "dates/Nsdatum.h"
#include "settings/Nsinstellingen.h"
#include "util/KleineTekstfuncties.h"
#include "util/Tekstbouwer.h"
#include "util/Vertaal.h"

#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <initializer_list>

namespace {

// The order of the list is the order of preference; an empty date comes back when none is known.
ClsDatum EersteBekende(std::initializer_list<ClsDatum> datums)
{
    for (const ClsDatum d : datums) {
        if (!d.isLeeg())
            return d;
    }
    return ClsDatum();
}

ClsDatum Vandaag()
{
    ClsDatum vandaag;
    vandaag.Vandaag();
    return vandaag;
}

// The dumped flags, in column order.
constexpr ClsPersoonRecord::Vlag DumpVlaggen[] = {
    ClsPersoonRecord::Bold,
    ClsPersoonRecord::Italic,
    ClsPersoonRecord::Underline,
    ClsPersoonRecord::Geboorteritueel,
    ClsPersoonRecord::CheckGeboorte,
    ClsPersoonRecord::CheckRelatie,
    ClsPersoonRecord::CheckKinderen,
    ClsPersoonRecord::CheckOverlijden,
    ClsPersoonRecord::CheckAnders1,
    ClsPersoonRecord::CheckAnders2,
    ClsPersoonRecord::CheckAnders3,
    ClsPersoonRecord::Overleden,
    ClsPersoonRecord::UitsluitenVanPublicatie,
    ClsPersoonRecord::LevenloosGeboren,
    ClsPersoonRecord::Kinderloos,
    ClsPersoonRecord::Partnerloos,
    ClsPersoonRecord::HandmatigeSorteringPartner,
    ClsPersoonRecord::HandmatigeSorteringKinderen,
    ClsPersoonRecord::NietMeenemenInPersoonscontrole,
    ClsPersoonRecord::ToestemmingVoorPublicatie,
    ClsPersoonRecord::GebruikKleur,
    ClsPersoonRecord::MyHeritageMatchesGezocht,
    ClsPersoonRecord::MyHeritageMatchesGezochtMaarFout,
    ClsPersoonRecord::MyHeritageMatchesGezochtMaarWacht,
};

// The names from Bold up to MyHeritageMatchesGezochtMaarWacht must follow the order of
// DumpVlaggen, because FieldValues writes the flags by walking that table.
const char16_t* const VeldNamen[] = {
    u"Id", u"DatumRecordGemaakt", u"TijdstipRecordGemaakt", u"DatumRecordAangepast",
    u"TijdstipRecordAangepast", u"RecordGemaaktDoor", u"Lijkbezorgingvorm", u"DatumGeboorte",
    u"d_datumOverlijden", u"Geslacht", u"Bold", u"Italic", u"Underline", u"Geboorteritueel",
    u"CheckGeboorte", u"CheckRelatie", u"CheckKinderen", u"CheckOverlijden", u"CheckAnders1",
    u"CheckAnders2", u"CheckAnders3", u"Overleden", u"UitsluitenVanPublicatie", u"LevenloosGeboren",
    u"Kinderloos", u"Partnerloos", u"HandmatigeSorteringPartner", u"HandmatigeSorteringKinderen",
    u"NietMeenemenInPersoonscontrole", u"ToestemmingVoorPublicatie", u"GebruikKleur",
    u"MyHeritageMatchesGezocht", u"MyHeritageMatchesGezochtMaarFout",
    u"MyHeritageMatchesGezochtMaarWacht", u"MyHeritageMatches", u"Kleur", u"DatumDoop",
    u"DatumLijkbezorging", u"PrivacyfilterStartdatum", u"d_privacyfilterEinddatum",
    u"MyHeritageValueAdd", u"TijdstipGeboorte", u"CodeId", u"AchternaamId", u"TussenvoegselId",
    u"VoornaamId", u"RoepnaamId", u"PlaatsIdGeboorte", u"PlaatsIdDoop", u"PlaatsIdOverlijden",
    u"PlaatsIdLijkbezorging", u"Check1Id", u"Check2Id", u"Check3Id", u"NotitieIdPersoon",
    u"NotitieIdGeboorte", u"NotitieIdOverlijden", u"ToestemmingsnotitieId", u"DatumGeboorteaangifte",
    u"GewichtBijGeboorte", u"LengteBijGeboorte", u"BronIdGeboorteaangifte", u"BronIdgeboorte",
    u"BronIdDoop", u"TijdstipOverlijden", u"DatumOverlijdenaangifte", u"OorzaakIdOverlijden",
    u"BronIdOverlijden", u"BronIdLijkbezorging", u"BronIdOverlijdenaangifte",
};
// This checks the number of names only. A new column has to be added to FieldValues at the same
// place, or the values after it shift under the wrong names.
static_assert(std::size(VeldNamen) == 70);

QString DatumTekst(ClsDatum d)
{
    return d.AlsTekst(Numeriek, false, true);
}

QString TijdTekst(ClsTijd t)
{
    return t.Tekst(2);
}

// Fixes the byte order whatever the machine, and needs no alignment of doel + offset.
void SchrijfU32(uint8_t* doel, int offset, uint32_t waarde)
{
    qToLittleEndian<uint32_t>(waarde, doel + offset);
}

uint32_t LeesU32(const uint8_t* bron, int offset)
{
    return qFromLittleEndian<uint32_t>(bron + offset);
}

} // namespace

// The four flag bytes are read as one little-endian word, so bit 9 is bit 1 of Vlagbytes[1]. In
// the stored record they start at byte 33, which is not a multiple of four.
uint32_t ClsPersoonRecord::vlagwoord() const
{
    return qFromLittleEndian<uint32_t>(Vlagbytes);
}

void ClsPersoonRecord::zetVlagwoord(uint32_t woord)
{
    qToLittleEndian<uint32_t>(woord, Vlagbytes);
}

bool ClsPersoonRecord::vlag(Vlag bit) const
{
    return (vlagwoord() >> bit) & 1u;
}

void ClsPersoonRecord::zetVlag(Vlag bit, bool aan)
{
    // Only this bit changes: for bit 3 the mask is 8, and the other 31 bits are written back as
    // they were.
    const uint32_t masker = 1u << bit;
    zetVlagwoord(aan ? (vlagwoord() | masker) : (vlagwoord() & ~masker));
}

ClsDatum ClsPersoonRecord::eersteDatum() const
{
    const ClsDatum d = EersteBekende({DatumGeboorte, DatumDoop, PrivacyfilterStartdatum});
    // A stillborn child without any of these dates is placed by its death or disposal date. For
    // anyone else the result stays empty.
    if (!d.isLeeg() || !vlag(LevenloosGeboren))
        return d;
    return EersteBekende({d_datumOverlijden, DatumLijkbezorging});
}

// Differs from eersteDatum only in putting baptism before birth: born on 1 May and baptised on 5
// May gives 5 May here and 1 May there.
ClsDatum ClsPersoonRecord::doopOfGeboorteDatum() const
{
    const ClsDatum d = EersteBekende({DatumDoop, DatumGeboorte, PrivacyfilterStartdatum});
    if (!d.isLeeg() || !vlag(LevenloosGeboren))
        return d;
    return EersteBekende({d_datumOverlijden, DatumLijkbezorging});
}

ClsDatum ClsPersoonRecord::tweedeDatum() const
{
    // The end date of the privacy filter comes last, so it counts only when neither death nor
    // disposal is dated.
    return EersteBekende({d_datumOverlijden, DatumLijkbezorging, d_privacyfilterEinddatum});
}

ClsDatumEnTijd ClsPersoonRecord::UitEersteBekende() const
{
    // Date and time are taken as a pair. A change date without a time is not completed with the
    // time of creation.
    if (!DatumRecordAangepast.isLeeg())
        return ClsDatumEnTijd(DatumRecordAangepast, TijdstipRecordAangepast);
    return ClsDatumEnTijd(DatumRecordGemaakt, TijdstipRecordGemaakt);
}

namespace {

// PeriodeTekst appended to uit; vandaag is asked for once by the caller.
void voegPeriodeToe(Tekstbouwer& uit, ClsDatum van, ClsDatum tot, bool alleenJaren, const ClsPersoonRecord::Peildag& dag)
{
    // The order of the dates by their keys, each key made once.
    const ClsDatum vandaag = dag.datum;
    const uint64_t sleutelVan = ClsDatum::Volgordesleutel(van);
    const uint64_t sleutelVandaag = dag.sleutel;
    // A period that has yet to begin gets no text at all.
    if (sleutelVan > sleutelVandaag)
        return;
    // The end lies before the start. Within one year this still gives "0", as from May 2000 to
    // March 2000; with the end in 1999 nothing is added. The key of today is reused when the
    // period runs up to today.
    if (sleutelVan > (tot == vandaag ? sleutelVandaag : ClsDatum::Volgordesleutel(tot))) {
        if (van.jaar() == tot.jaar())
            uit.voeg(u'0');
        return;
    }

    // The interval is held in a ClsDatum, but its year, month and day are numbers of elapsed
    // years, months and days here, not a calendar date.
    const ClsDatum interval = Nsdatum::DateIntervalOpVolgorde(van, tot);
    const int y = interval.jaar();
    // Above LaatsteJaar the year is no usable count, so no text is given.
    if (y > ClsDatum::LaatsteJaar)
        return;
    const int n = interval.maand();
    const int d = interval.dag();
    const char16_t kwalificatie = interval.KwalificatieTekenKort();
    const auto voegKwalificatieToe = [&uit, kwalificatie] {
        if (kwalificatie != 0)
            uit.voeg(kwalificatie);
    };

    if (y != 0) {
        // A month above 12, or a day above 31 without months, cannot be an ordinary remainder and
        // marks the number of years as one of two. With y = 40 and n = 13 the text becomes "39 of
        // 40", its middle word translated. If there is a qualifier, that is shown with the 40
        // instead.
        if ((n > 12 || (n == 0 && d > 31)) && kwalificatie == 0) {
            uit.voegGetal(uint32_t(y - 1));
            uit.voeg(u' ');
            uit.voeg(Vertaal(QStringLiteral("of")));
            uit.voeg(u' ');
            uit.voegGetal(uint32_t(y));
            return;
        }
        voegKwalificatieToe();
        uit.voegGetal(uint32_t(y));
        return;
    }
    // Less than a year counts as "0" when only years are wanted. This stands before the qualifier
    // is added, so the "0" has none.
    if (alleenJaren) {
        uit.voeg(u'0');
        return;
    }
    voegKwalificatieToe();
    // Less than a month is given in days: 1 gives "1 dag", while 0 and 12 give "0 dagen" and "12
    // dagen", each word translated.
    if (n == 0 && d <= 31) {
        uit.voegGetal(uint32_t(d));
        uit.voeg(u' ');
        uit.voeg(Vertaal(d == 1 ? QStringLiteral("dag") : QStringLiteral("dagen")));
        return;
    }
    // Days beyond the whole months are dropped: 3 months and 20 days gives "3 maanden".
    if (n <= 12) {
        uit.voegGetal(uint32_t(n));
        uit.voeg(u' ');
        uit.voeg(Vertaal(n == 1 ? QStringLiteral("maand") : QStringLiteral("maanden")));
        return;
    }
    uit.voeg(u'0');
}

// LeeftijdTekst appended to uit.
void voegLeeftijdToe(const ClsPersoonRecord& p, Tekstbouwer& uit, ClsDatum peildatum, bool benaderd, bool alleenJaren,
                     const ClsPersoonRecord::Peildag& vandaag)
{
    if (p.DatumGeboorte.isLeeg() && p.DatumDoop.isLeeg())
        return;
    const bool doopGebruikt = p.DatumGeboorte.isLeeg();
    // The builder may already hold text of the caller, so the start of the age is remembered. It
    // serves to see whether a period was added at all and to put the tilde right before it.
    const qsizetype begin = uit.lengte();
    voegPeriodeToe(uit, doopGebruikt ? p.DatumDoop : p.DatumGeboorte, peildatum, alleenJaren, vandaag);
    // The tilde marks an age counted from baptism or up to an approximate end: baptised in 1900
    // and 50 full years later gives "~50". Without a period there is no loose tilde.
    if (uit.lengte() > begin && (doopGebruikt || benaderd))
        uit.voegIn(begin, u'~');
}

} // namespace

QString ClsPersoonRecord::PeriodeTekst(ClsDatum van, ClsDatum tot, bool alleenJaren)
{
    Tekstbouwer tekst;
    voegPeriodeToe(tekst, van, tot, alleenJaren, Peildag::Vandaag());
    return tekst.alsQString();
}

QString ClsPersoonRecord::LeeftijdTekst(ClsDatum peildatum, bool benaderd, bool alleenJaren) const
{
    Tekstbouwer tekst;
    voegLeeftijdToe(*this, tekst, peildatum, benaderd, alleenJaren, Peildag::Vandaag());
    return tekst.alsQString();
}

QString ClsPersoonRecord::LeeftijdNuOfBijOverlijden(bool alleenJaren) const
{
    Tekstbouwer tekst;
    VoegLeeftijdNuOfBijOverlijdenToe(tekst, alleenJaren);
    return tekst.alsQString();
}

// Relies on a fresh Peildag holding another date than today, because Volg fills in the key only
// when the date differs.
ClsPersoonRecord::Peildag ClsPersoonRecord::Peildag::Vandaag()
{
    Peildag dag;
    dag.Volg();
    return dag;
}

void ClsPersoonRecord::Peildag::Volg()
{
    // The leading :: is needed: inside Peildag the plain name finds the static member, which
    // itself calls Volg.
    const ClsDatum vandaag = ::Vandaag();
    // The key is made again only when the day has changed, so a Peildag that is kept can be
    // brought up to date often at little cost. Date and key are replaced together and cannot get
    // out of step.
    if (vandaag != datum)
        *this = {vandaag, ClsDatum::Volgordesleutel(vandaag)};
}

void ClsPersoonRecord::VoegLeeftijdNuOfBijOverlijdenToe(Tekstbouwer& tekst, bool alleenJaren) const
{
    VoegLeeftijdNuOfBijOverlijdenToe(tekst, alleenJaren, Peildag::Vandaag());
}

void ClsPersoonRecord::VoegLeeftijdNuOfBijOverlijdenToe(Tekstbouwer& tekst, bool alleenJaren, const Peildag& dag) const
{
    // Comes before every date check: a stillborn child has age 0 even when no date is known.
    if (vlag(LevenloosGeboren)) {
        tekst.voeg(u'0');
        return;
    }
    const bool overleden = vlag(Overleden);
    // Someone who died on an unknown date gets no age, since counting up to today would be wrong.
    if (overleden && d_datumOverlijden.isLeeg() && DatumLijkbezorging.isLeeg())
        return;
    ClsDatum peildatum;
    if (overleden)
        peildatum = !d_datumOverlijden.isLeeg() ? d_datumOverlijden : DatumLijkbezorging;
    else
        peildatum = dag.datum;
    // Without the death flag and without a date of death or disposal, a birth too long ago gives
    // no age instead of an impossible one.
    if (!overleden && d_datumOverlijden.isLeeg() && DatumLijkbezorging.isLeeg() && kanNietLeven(dag.datum.jaar()))
        return;
    // The age counts as approximate when the disposal date stands in for the date of death.
    voegLeeftijdToe(*this, tekst, peildatum, overleden && d_datumOverlijden.isLeeg(), alleenJaren, dag);
}

bool ClsPersoonRecord::kanNietLeven(int32_t jaarVandaag) const
{
    // The privacy rule publishes a person born that many years ago as no longer living: an
    // age counted up to today would then name an age nobody reaches.
    const int32_t naGeboorte = Nsinstellingen::PreferencesPrivacy.YearsAfterBirth;
    const ClsDatum geboorte = DatumGeboorte.isLeeg() ? DatumDoop : DatumGeboorte;
    const int jaar = geboorte.jaar();
    // A limit of 0 or less turns the rule off. Without a known year of birth or baptism nothing
    // can be concluded, and the person counts as possibly alive.
    if (naGeboorte <= 0 || geboorte.isLeeg() || jaar == 0 || jaar == ClsDatum::OnbekendJaar || jaar == ClsDatum::GeenJaar)
        return false;
    // The limit itself is included: with 110 years and today in 2010, a birth in 1900 gives true
    // and one in 1901, at 109, gives false. Only years are compared, not months or days.
    return jaarVandaag - geboorte.JaarMetTeken() >= naGeboorte;
}

QString ClsPersoonRecord::GeboorteRitueelTekst() const
{
    // The stillborn flag goes before any date, so this text also appears when no birth date is
    // known.
    if (vlag(LevenloosGeboren))
        return QStringLiteral("levenloos geboren");
    if (!DatumGeboorte.isLeeg())
        return QStringLiteral("geboren");
    if (DatumDoop.isLeeg())
        return QString();
    return vlag(Geboorteritueel) ? QStringLiteral("besneden") : QStringLiteral("gedoopt");
}

QString ClsPersoonRecord::OverlijdenTekst() const
{
    // With a birth date, GeboorteRitueelTekst already says that the child was stillborn, and this
    // text goes on to the death or disposal.
    if (vlag(LevenloosGeboren) && DatumGeboorte.isLeeg())
        return QStringLiteral("levenloos geboren");
    if (!d_datumOverlijden.isLeeg())
        return QStringLiteral("overleden");
    return Lijkbezorgingstekst();
}

QString ClsPersoonRecord::Lijkbezorgingstekst() const
{
    // The date decides whether there was a disposal. The form cannot, because its value 0 already
    // means cremation.
    if (DatumLijkbezorging.isLeeg())
        return QString();
    switch (Lijkbezorgingvorm) {
    case 0: return QStringLiteral("gecremeerd");
    case 1: return QStringLiteral("begraven");
    case 2: return QStringLiteral("ter beschikking aan de wetenschap gesteld");
    case 3: return QStringLiteral("vermist");
    case 4: return QStringLiteral("onbekend");
    case 5: return QStringLiteral("geresomeerd");
    default: return QString();
    }
}

// Uses the same codes as Lijkbezorgingstekst, so a new form must be added to both. No date is
// needed here, and an unknown code gives an empty text.
QString ClsPersoonRecord::LijkbezorgingNaam() const
{
    switch (Lijkbezorgingvorm) {
    case 0: return QStringLiteral("Crematie");
    case 1: return QStringLiteral("Begrafenis");
    case 2: return QStringLiteral("Wetenschap");
    case 3: return QStringLiteral("Vermist");
    case 4: return QStringLiteral("Onbekend");
    case 5: return QStringLiteral("Resomatie");
    default: return QString();
    }
}

// Either the first kin code or the kinship value is enough to choose a class, and the first match
// wins. Numbers 4 and 1 give an ancestor, 1 and 4 a descendant, and 6 and 3 with value 0 fall
// under KlasseOverig. With numbers 4 and 1 and value 3 the result is still an ancestor, as that
// test comes earlier.
void ClsPersoonRecord::bepaalVerwantschapsklasse()
{
    const uint64_t a = verwantschapCode.VoorouderNummer;
    const uint64_t d = verwantschapCode.AfstammelingNummer;
    const int64_t w = verwantschapWaarde;
    if ((a == 1 && d == 1) || w == -1)
        verwantschapsklasse = KlasseReferentiepersoon;
    else if ((a >= 2 && d == 1) || w <= -2)
        verwantschapsklasse = KlasseVoorouder;
    else if ((a == 1 && d >= 2) || w >= 1)
        verwantschapsklasse = KlasseNakomeling;
    else
        verwantschapsklasse = KlasseOverig;
}

// Keeps the class in step with the value. Code that assigns verwantschapCode directly has to call
// bepaalVerwantschapsklasse itself afterwards.
void ClsPersoonRecord::zetVerwantschapWaarde(int64_t waarde)
{
    verwantschapWaarde = waarde;
    bepaalVerwantschapsklasse();
}

// Clears the second code too, though it plays no part in the class.
void ClsPersoonRecord::wisVerwantschap()
{
    verwantschapCode = ClsKinCode();
    tweedeVerwantschapCode = ClsKinCode();
    verwantschapWaarde = 0;
    bepaalVerwantschapsklasse();
}

QString ClsPersoonRecord::FieldNames()
{
    QString regel;
    // Every name is closed with a semicolon, the last one included, so the line has 70 of them.
    for (const char16_t* naam : VeldNamen) {
        regel += QStringView(naam);
        regel += u';';
    }
    return regel;
}

QString ClsPersoonRecord::FieldValues() const
{
    QStringList v;
    v.reserve(70);
    v << QString::number(Id) << DatumTekst(DatumRecordGemaakt) << TijdTekst(TijdstipRecordGemaakt)
      << DatumTekst(DatumRecordAangepast) << TijdTekst(TijdstipRecordAangepast)
      << QString::number(RecordGemaaktDoor) << QString::number(Lijkbezorgingvorm) << DatumTekst(DatumGeboorte)
      << DatumTekst(d_datumOverlijden) << QString::number(Geslacht);
    // Follows the order of the columns, which need not be that of the bits.
    for (const Vlag bit : DumpVlaggen)
        v << (vlag(bit) ? QStringLiteral("1") : QStringLiteral("0"));
    v << QString::number(MyHeritageMatches) << QString::number(Kleur) << DatumTekst(DatumDoop)
      << DatumTekst(DatumLijkbezorging) << DatumTekst(PrivacyfilterStartdatum)
      << DatumTekst(d_privacyfilterEinddatum) << QString::number(MyHeritageValueAdd)
      << TijdTekst(TijdstipGeboorte);
    for (const int32_t id : {CodeId, AchternaamId, TussenvoegselId, VoornaamId, RoepnaamId, PlaatsIdGeboorte,
                             PlaatsIdDoop, PlaatsIdOverlijden, PlaatsIdLijkbezorging, Check1Id, Check2Id, Check3Id,
                             NotitieIdPersoon, NotitieIdGeboorte, NotitieIdOverlijden, ToestemmingsnotitieId})
        v << QString::number(id);
    v << DatumTekst(DatumGeboorteaangifte);
    for (const int32_t getal :
         {GewichtBijGeboorte, LengteBijGeboorte, BronIdGeboorteaangifte, BronIdgeboorte, BronIdDoop})
        v << QString::number(getal);
    v << TijdTekst(TijdstipOverlijden) << DatumTekst(DatumOverlijdenaangifte);
    for (const int32_t id : {OorzaakIdOverlijden, BronIdOverlijden, BronIdLijkbezorging, BronIdOverlijdenaangifte})
        v << QString::number(id);

    QString regel;
    // Closes the last value with a semicolon as well, so that the line matches that of FieldNames.
    for (const QString& waarde : v)
        regel += waarde + u';';
    return regel;
}

void ClsPersoonRecord::naarBytes(uint8_t* d) const
{
    // Bytes that no field fills, such as 22, 23, 37 to 39 and 69 to 71, become 0, so equal records
    // give equal bytes. The caller must supply room for Grootte bytes.
    std::fill(d, d + Grootte, uint8_t(0));
    SchrijfU32(d, 0, Id);
    SchrijfU32(d, 4, DatumRecordGemaakt.waarde());
    SchrijfU32(d, 8, TijdstipRecordGemaakt.waarde());
    SchrijfU32(d, 12, DatumRecordAangepast.waarde());
    SchrijfU32(d, 16, TijdstipRecordAangepast.waarde());
    d[20] = RecordGemaaktDoor;
    d[21] = Lijkbezorgingvorm;
    SchrijfU32(d, 24, DatumGeboorte.waarde());
    SchrijfU32(d, 28, d_datumOverlijden.waarde());
    d[32] = Geslacht;
    std::copy(std::begin(Vlagbytes), std::end(Vlagbytes), d + 33);
    // The reserve words are written back as they were read, so a record keeps them when it is
    // loaded and saved.
    SchrijfU32(d, 40, uint32_t(Reserve40));
    SchrijfU32(d, 44, uint32_t(MyHeritageMatches));
    SchrijfU32(d, 48, uint32_t(Kleur));
    SchrijfU32(d, 52, DatumDoop.waarde());
    SchrijfU32(d, 56, DatumLijkbezorging.waarde());
    SchrijfU32(d, 60, PrivacyfilterStartdatum.waarde());
    SchrijfU32(d, 64, d_privacyfilterEinddatum.waarde());
    d[68] = MyHeritageValueAdd;
    SchrijfU32(d, 72, TijdstipGeboorte.waarde());
    // Seventeen words in a row: 76 + 17 * 4 = 144, exactly where the next field begins. Reserve96
    // is the sixth and so lands on 96. Adding or removing a word here moves all words after it.
    const int32_t woorden76[] = {CodeId, AchternaamId, TussenvoegselId, VoornaamId, RoepnaamId, Reserve96,
                                 PlaatsIdGeboorte, PlaatsIdDoop, PlaatsIdOverlijden, PlaatsIdLijkbezorging,
                                 Check1Id, Check2Id, Check3Id, NotitieIdPersoon, NotitieIdGeboorte,
                                 NotitieIdOverlijden, ToestemmingsnotitieId};
    int offset = 76;
    for (const int32_t w : woorden76) {
        SchrijfU32(d, offset, uint32_t(w));
        offset += 4;
    }
    SchrijfU32(d, 144, DatumGeboorteaangifte.waarde());
    SchrijfU32(d, 148, uint32_t(GewichtBijGeboorte));
    SchrijfU32(d, 152, uint32_t(LengteBijGeboorte));
    SchrijfU32(d, 156, uint32_t(BronIdGeboorteaangifte));
    SchrijfU32(d, 160, uint32_t(BronIdgeboorte));
    SchrijfU32(d, 164, uint32_t(BronIdDoop));
    SchrijfU32(d, 168, TijdstipOverlijden.waarde());
    SchrijfU32(d, 172, DatumOverlijdenaangifte.waarde());
    SchrijfU32(d, 176, uint32_t(OorzaakIdOverlijden));
    SchrijfU32(d, 180, uint32_t(BronIdOverlijden));
    SchrijfU32(d, 184, uint32_t(BronIdLijkbezorging));
    SchrijfU32(d, 188, uint32_t(BronIdOverlijdenaangifte));
    // The two kin codes have 32 bytes each, from 192 and from 224, and the kinship value follows
    // at 256.
    verwantschapCode.naarBytes(d + 192);
    tweedeVerwantschapCode.naarBytes(d + 224);
    qToLittleEndian<int64_t>(verwantschapWaarde, d + 256);
    SchrijfU32(d, 264, uint32_t(verwantschapsklasse));
}

std::array<uint8_t, ClsPersoonRecord::Grootte> ClsPersoonRecord::naarBytes() const
{
    std::array<uint8_t, Grootte> bytes{};
    naarBytes(bytes.data());
    return bytes;
}

// Reads at fixed offsets up to byte 267 without checking length or content, so the caller must see
// to it that b holds a whole record.
ClsPersoonRecord ClsPersoonRecord::uitBytes(const uint8_t* b)
{
    const auto datum = [b](int offset) {
        ClsDatum d;
        d.zetWaarde(LeesU32(b, offset));
        return d;
    };
    const auto tijd = [b](int offset) { return ClsTijd(LeesU32(b, offset)); };
    const auto getal = [b](int offset) { return int32_t(LeesU32(b, offset)); };

    ClsPersoonRecord p;
    p.Id = LeesU32(b, 0);
    p.DatumRecordGemaakt = datum(4);
    p.TijdstipRecordGemaakt = tijd(8);
    p.DatumRecordAangepast = datum(12);
    p.TijdstipRecordAangepast = tijd(16);
    p.RecordGemaaktDoor = b[20];
    p.Lijkbezorgingvorm = b[21];
    p.DatumGeboorte = datum(24);
    p.d_datumOverlijden = datum(28);
    p.Geslacht = b[32];
    // Takes bytes 33 to 36, the four flag bytes, as they are; their order matters only in
    // vlagwoord.
    std::copy(b + 33, b + 37, p.Vlagbytes);
    p.Reserve40 = getal(40);
    p.MyHeritageMatches = getal(44);
    p.Kleur = getal(48);
    p.DatumDoop = datum(52);
    p.DatumLijkbezorging = datum(56);
    p.PrivacyfilterStartdatum = datum(60);
    p.d_privacyfilterEinddatum = datum(64);
    p.MyHeritageValueAdd = b[68];
    p.TijdstipGeboorte = tijd(72);
    // Must list the fields in the order of woorden76 in naarBytes. All have the same type, so the
    // compiler would not notice two that changed places.
    int32_t* const woorden76[] = {&p.CodeId, &p.AchternaamId, &p.TussenvoegselId, &p.VoornaamId, &p.RoepnaamId,
                                  &p.Reserve96, &p.PlaatsIdGeboorte, &p.PlaatsIdDoop, &p.PlaatsIdOverlijden,
                                  &p.PlaatsIdLijkbezorging, &p.Check1Id, &p.Check2Id, &p.Check3Id,
                                  &p.NotitieIdPersoon, &p.NotitieIdGeboorte, &p.NotitieIdOverlijden,
                                  &p.ToestemmingsnotitieId};
    int offset = 76;
    for (int32_t* w : woorden76) {
        *w = getal(offset);
        offset += 4;
    }
    p.DatumGeboorteaangifte = datum(144);
    p.GewichtBijGeboorte = getal(148);
    p.LengteBijGeboorte = getal(152);
    p.BronIdGeboorteaangifte = getal(156);
    p.BronIdgeboorte = getal(160);
    p.BronIdDoop = getal(164);
    p.TijdstipOverlijden = tijd(168);
    p.DatumOverlijdenaangifte = datum(172);
    p.OorzaakIdOverlijden = getal(176);
    p.BronIdOverlijden = getal(180);
    p.BronIdLijkbezorging = getal(184);
    p.BronIdOverlijdenaangifte = getal(188);
    p.verwantschapCode = ClsKinCode::uitBytes(b + 192);
    p.tweedeVerwantschapCode = ClsKinCode::uitBytes(b + 224);
    p.verwantschapWaarde = qFromLittleEndian<int64_t>(b + 256);
    // The class is taken as stored and not determined again from the code and the value.
    p.verwantschapsklasse = getal(264);
    return p;
}
