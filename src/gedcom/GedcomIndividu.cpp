#include "gedcom/GedcomIndividu.h"

#include "database/ClsDatabase.h"
#include "database/ClsPersoonKoppeling.h"
#include "database/NsKoppelingrollen.h"
#include "database/ZoekKoppelingen.h"
#include "dates/ClsTijd.h"
#include "gedcom/ClsGedcom.h"
#include "gedcom/ClsGedcomSchrijver.h"
#include "util/GedcomBronvermelding.h"
#include "gedcom/GedcomDatum.h"
#include "gedcom/GedcomDatumtekst.h"
#include "gedcom/NsGedcomNaam.h"
#include "util/NsNotitieregel.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "store/ClsFeitRecord.h"
#include "store/ClsMateriaalHoofdvenster.h"
#include "store/ClsPersoonRecord.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QVarLengthArray>

#include <algorithm>
#include <optional>
#include <set>
#include <span>

using namespace Qt::StringLiterals;

namespace {

using P = ClsPersoonRecord;
constexpr int Versie70 = ClsGedcomSchrijver::Gedcom70;
constexpr int32_t EigenaarPersoon = 1;

const GedcomVoorkeuren& voorkeuren(const ClsGedcomSchrijver& s)
{
    return s.Instellingen().gedcom;
}

QString getal(int64_t n)
{
    return QString::number(n);
}

// The filtered text of a text id; ids 0 and below (-1 marks a replaced name) have none.
QString tekst(const ClsGedcomSchrijver& s, const ClsBestandMetTekstrecords& tabel, int64_t id)
{
    if (id <= 0)
        return {};
    return ExportText(s, tabel, uint32_t(id));
}

void sorteerAls(ClsGedcomSchrijver& s, int level, QStringView tag, const ClsBestandMetTekstrecords& tabel, int64_t id)
{
    if (id <= 0)
        return;
    WriteSortAs(s, level, tag, SortText(tabel, uint32_t(id)));
}

// Whether WriteDate writes a line for the date (an odd date can have only a _DATE line).
bool schrijftDatum(const ClsGedcomSchrijver& s, ClsDatum datum)
{
    if (datum.isLeeg())
        return false;
    QString t;
    return GedcomDateText(datum, true, t) || GedcomDateFallbackText(datum, t) || s.EigenTags();
}

constexpr Getuigerol RollenGeboorteaangifte[] = {{21, u"OFFICIATOR"}, {9, u"WITN"}, {23, u"notifier", true}};
constexpr Getuigerol RollenDoop[] = {{25, u"CLERGY"}, {27, u"GODP"}, {11, u"WITN"},
                                     {29, u"CLERGY"}, {31, u"GODP"}, {33, u"WITN"}};
constexpr Getuigerol RollenOverlijdensaangifte[] = {{35, u"OFFICIATOR"}, {10, u"WITN"}, {37, u"notifier", true}};
constexpr Getuigerol RollenLijkbezorging[] = {{39, u"funeral leader", true}, {41, u"CLERGY"}, {12, u"WITN"}};

// The vital events of one person; the record is the private copy of WriteIndividual.
class Levensgebeurtenissen {
public:
    Levensgebeurtenissen(ClsGedcomSchrijver& s, ClsDatabase& db, const P& p) : s(s), db(db), p(p), v(voorkeuren(s))
    {
        // The file's own date texts stand in the note of the birth and of the death, for
        // the events that share it; those with a stored date take theirs first.
        struct Gebeurtenis {
            ClsDatum datum;
            std::optional<QString>* doel;
            const char16_t* woord;
        };
        const auto neem = [](ClsBewaardeDatums& bewaard, std::initializer_list<Gebeurtenis> gebeurtenissen) {
            for (const bool leeg : {false, true})
                for (const Gebeurtenis& g : gebeurtenissen)
                    if (g.datum.isLeeg() == leeg)
                        *g.doel = bewaard.NeemEnkel(g.datum, g.woord);
        };
        namespace T = NsNotitieregel;
        ClsBewaardeDatums geboorte(tekst(s, db.notities, p.NotitieIdGeboorte));
        neem(geboorte, {{p.DatumGeboorte, &m_geboorte, T::Geboorte},
                        {p.DatumDoop, &m_doop, T::Doop},
                        {p.DatumGeboorteaangifte, &m_geboorteaangifte, T::Geboorteaangifte}});
        m_notitieGeboorte = geboorte.Notitie();
        ClsBewaardeDatums overlijden(tekst(s, db.notities, p.NotitieIdOverlijden));
        neem(overlijden, {{p.d_datumOverlijden, &m_overlijden, T::Overlijden},
                          {p.DatumLijkbezorging, &m_lijkbezorging, T::Lijkbezorging},
                          {p.DatumOverlijdenaangifte, &m_overlijdensaangifte, T::Overlijdensaangifte}});
        m_notitieOverlijden = overlijden.Notitie();
        // What the events kept in the two notes goes out under their own events: the notes of
        // the events that share the note, the values, types and citation details.
        namespace R = NsNotitieregel;
        m_notitiesDoop = R::NeemAlle(m_notitieGeboorte, R::Notitie, T::Doop);
        m_notitiesGeboorteaangifte = R::NeemAlle(m_notitieGeboorte, R::Notitie, T::Geboorteaangifte);
        m_notitiesLijkbezorging = R::NeemAlle(m_notitieOverlijden, R::Notitie, T::Lijkbezorging);
        m_notitiesOverlijdensaangifte = R::NeemAlle(m_notitieOverlijden, R::Notitie, T::Overlijdensaangifte);
        // Only an event that the export can write takes them, and the details of a citation
        // only where it writes the citation; what stays goes out as the note's text.
        const auto neemEigen = [&](QString& notitie, const char16_t* woord, bool plaats, int32_t bronId) {
            Eigen e;
            if (!plaats)
                return e;
            e.waarde = R::Neem(notitie, R::Waarde, woord);
            // A stillbirth writes a TYPE of its own.
            if (woord != T::Geboorte || !p.vlag(P::LevenloosGeboren))
                e.type = R::Neem(notitie, R::Type, woord);
            e.bron = NeemBrondetails(notitie, woord, heeftBron(bronId));
            e.andere = NeemAndereWaarden(notitie, woord);
            // The death's field holds its first cause; the other events keep theirs here.
            e.oorzaken = R::NeemAlle(notitie, R::Aanleiding, woord);
            e.media = R::NeemAlle(notitie, R::Medium, woord);
            return e;
        };
        const bool overleden = p.vlag(P::Overleden);
        m_eigenGeboorte = neemEigen(m_notitieGeboorte, T::Geboorte, true, p.BronIdgeboorte);
        m_eigenDoop = neemEigen(m_notitieGeboorte, T::Doop, true, p.BronIdDoop);
        m_eigenGeboorteaangifte = neemEigen(m_notitieGeboorte, T::Geboorteaangifte, true, p.BronIdGeboorteaangifte);
        m_eigenOverlijden = neemEigen(m_notitieOverlijden, T::Overlijden, overleden, p.BronIdOverlijden);
        m_eigenLijkbezorging = neemEigen(m_notitieOverlijden, T::Lijkbezorging, !lijkbezorgingsregel().isEmpty(),
                                         p.BronIdLijkbezorging);
        m_eigenOverlijdensaangifte = neemEigen(m_notitieOverlijden, T::Overlijdensaangifte, overleden,
                                               p.BronIdOverlijdenaangifte);
    }

    void schrijf()
    {
        const bool geboorte = p.TijdstipGeboorte.waarde() != 0 || p.GewichtBijGeboorte != 0
            || p.LengteBijGeboorte != 0 || !p.DatumGeboorte.isLeeg() || m_geboorte || p.vlag(P::LevenloosGeboren)
            || !tekst(s, db.bronnen, p.BronIdgeboorte).isEmpty() || !tekst(s, db.plaatsen, p.PlaatsIdGeboorte).isEmpty()
            || m_eigenGeboorte.heeft();
        const bool doop = !p.DatumDoop.isLeeg() || m_doop || !tekst(s, db.plaatsen, p.PlaatsIdDoop).isEmpty()
            || !tekst(s, db.bronnen, p.BronIdDoop).isEmpty() || m_eigenDoop.heeft()
            || heeftNotities(m_notitiesDoop, v.ExportNoteBirth);
        schrijfGeboorte(geboorte);
        schrijfAangifte(u"birth registration"_s, p.DatumGeboorteaangifte, m_geboorteaangifte, p.BronIdGeboorteaangifte,
                        ClsMateriaalHoofdvenster::GebeurtenisGeboorteaangifte, RollenGeboorteaangifte,
                        m_eigenGeboorteaangifte, m_notitiesGeboorteaangifte, v.ExportNoteBirth);
        schrijfDoop(doop);

        const bool overlijden = !p.d_datumOverlijden.isLeeg() || !p.DatumOverlijdenaangifte.isLeeg() || m_overlijden
            || m_overlijdensaangifte
            || !tekst(s, db.plaatsen, p.PlaatsIdOverlijden).isEmpty()
            || !tekst(s, db.bronnen, p.BronIdOverlijden).isEmpty()
            || !tekst(s, db.oorzakenOverlijden, p.OorzaakIdOverlijden).isEmpty()
            || !tekst(s, db.bronnen, p.BronIdOverlijdenaangifte).isEmpty();
        const bool lijkbezorging = !p.DatumLijkbezorging.isLeeg() || m_lijkbezorging
            || !tekst(s, db.plaatsen, p.PlaatsIdLijkbezorging).isEmpty()
            || !tekst(s, db.bronnen, p.BronIdLijkbezorging).isEmpty() || m_eigenLijkbezorging.heeft()
            || heeftNotities(m_notitiesLijkbezorging, v.ExportNoteDeath);
        // The death's note goes under the death, which every deceased person has; only a
        // disposal without one holds it.
        const bool notitieBijLijkbezorging = lijkbezorging && !overlijden && !p.vlag(P::Overleden);
        if (p.vlag(P::Overleden)) {
            schrijfOverlijden(!notitieBijLijkbezorging);
            schrijfAangifte(u"death registration"_s, p.DatumOverlijdenaangifte, m_overlijdensaangifte,
                            p.BronIdOverlijdenaangifte,
                            ClsMateriaalHoofdvenster::GebeurtenisOverlijdensaangifte, RollenOverlijdensaangifte,
                            m_eigenOverlijdensaangifte, m_notitiesOverlijdensaangifte, v.ExportNoteDeath);
        }
        schrijfLijkbezorging(lijkbezorging, notitieBijLijkbezorging);
        // A person not marked deceased has no death event to hold the death's note (a death
        // whose date is not known, the box not ticked): it stands in the person's record as
        // a line of the death, which an import gives back to the death's note without making
        // the person deceased.
        namespace R = NsNotitieregel;
        if (!p.vlag(P::Overleden) && !notitieBijLijkbezorging && heeftNotitie(p.NotitieIdOverlijden, v.ExportNoteDeath))
            regel(1, u"1 NOTE "_s + R::Regel(R::Notitie, R::Overlijden, R::ZonderMerk(m_notitieOverlijden, false)), true);
    }

private:
    // What an import kept of one event in the note it shares: its own value and type, and
    // the certainty and date of its citation.
    struct Eigen {
        std::optional<QString> waarde;
        std::optional<QString> type;
        Brondetails bron;
        std::vector<QString> andere;   // its later dates and places (NeemAndereWaarden)
        std::vector<QString> oorzaken;   // its CAUS lines
        std::vector<QString> media;      // its later links to a file it links (NsNotitieregel::Medium)
        bool heeft() const { return waarde || type || !andere.empty() || !oorzaken.empty(); }
    };

    void regel(int level, const QString& t, bool escape = false) { s.WriteLine(level, t, escape); }

    // The event line with the value the event had in the file (WriteEventLine), and its own
    // TYPE unless the event writes a TYPE of its own (typeBezet).
    void gebeurtenisregel(const char16_t* tag, const Eigen& eigen, bool typeBezet = false)
    {
        WriteEventLine(s, u"1 "_s + QString::fromUtf16(tag) + u' ', eigen.waarde);
        if (eigen.type && !typeBezet)
            regel(2, u"2 TYPE "_s + *eigen.type, true);
    }
    static bool heeftNotities(const std::vector<QString>& notities, bool instelling)
    {
        return instelling && !notities.empty();
    }
    // The notes of an event that shares its note, each as a note of its own below it.
    void eigenNotities(const std::vector<QString>& notities, bool instelling)
    {
        if (!instelling)
            return;
        for (const QString& n : notities)
            regel(2, u"2 NOTE "_s + NoteText(s, n, true), true);
    }

    // The later dates and places of the event, each as a note below it.
    void andere(const Eigen& eigen)
    {
        for (const QString& a : eigen.andere)
            regel(2, u"2 NOTE "_s + a, true);
    }
    void plaats(int32_t id)
    {
        const QString t = tekst(s, db.plaatsen, id);
        if (t.isEmpty())
            return;
        regel(2, u"2 PLAC "_s + t, true);
        sorteerAls(s, 3, u"_PLAC", db.plaatsen, id);
    }
    void oorzaken(const Eigen& eigen)
    {
        for (const QString& oorzaak : eigen.oorzaken)
            regel(2, u"2 CAUS "_s + oorzaak, true);
    }
    bool heeftBron(int32_t id) const { return v.ExportSource && !tekst(s, db.bronnen, id).isEmpty(); }
    void bron(int32_t id, const Eigen& eigen)
    {
        if (id > 0)
            WriteSourceLink(s, db, 2, uint32_t(id), eigen.bron);
    }
    // The note of the birth or the death, without the date texts its events took.
    const QString& notitietekst(int32_t id) const
    {
        return id == p.NotitieIdGeboorte ? m_notitieGeboorte : m_notitieOverlijden;
    }
    bool heeftNotitie(int32_t id, bool instelling) const
    {
        return instelling && id > 0 && !notitietekst(id).isEmpty();
    }
    void notitie(int32_t id, bool instelling)
    {
        if (heeftNotitie(id, instelling))
            WriteNoteLink(s, db, 2, uint32_t(id), notitietekst(id));
    }
    // An event's media go out once, below it as the standard gives them. An event written
    // with a tag of the program's own is passed over whole by other readers: its media stay
    // the person's, and the own tags tie them to their event.
    void media(int32_t gebeurtenis, bool eigenTag = false)
    {
        using H = ClsMateriaalHoofdvenster;
        const Eigen* eigen = gebeurtenis == H::GebeurtenisGeboorte           ? &m_eigenGeboorte
                           : gebeurtenis == H::GebeurtenisDoop               ? &m_eigenDoop
                           : gebeurtenis == H::GebeurtenisGeboorteaangifte   ? &m_eigenGeboorteaangifte
                           : gebeurtenis == H::GebeurtenisOverlijden         ? &m_eigenOverlijden
                           : gebeurtenis == H::GebeurtenisLijkbezorging      ? &m_eigenLijkbezorging
                           : gebeurtenis == H::GebeurtenisOverlijdensaangifte ? &m_eigenOverlijdensaangifte
                                                                              : nullptr;
        const std::vector<QString> later = eigen ? eigen->media : std::vector<QString>{};
        if (!eigenTag) {
            for (const uint32_t id : WriteEventMediaLinks(s, db, p.Id, gebeurtenis, p.Id, later))
                m_onderGebeurtenis.push_back(id);
        } else if (s.EigenTags()) {
            WriteEventMedia(s, db, p.Id, EigenaarPersoon, gebeurtenis, p.Id, false, later);
        }
    }
    void tijd(ClsTijd t)
    {
        if (!s.EigenTags() || t.waarde() == 0)
            return;
        const QString tekst = t.Tekst(1);
        if (!tekst.isEmpty())
            regel(2, u"2 _KESTRUM_TIME "_s + tekst);
    }
    // Whether a role structure will be written in the event: only persons that the file holds count,
    // so an event is not opened for a part played by someone who is left out.
    bool heeftRollen(std::span<const Getuigerol> rollen)
    {
        if (!v.ExportWitness)
            return false;
        if (!m_rollen) {
            // One walk over the person's links serves every event.
            m_rollen.emplace();
            const auto bijGebeurtenis = [](const ClsKoppelingRecord& k) { return isEventrol(k.KoppelingRol); };
            for (const ClsPersoonKoppeling& k : db.koppelingenNaarPersoon(p.Id, bijGebeurtenis)) {
                const int rol = k.Koppeling.KoppelingRol;
                if (!m_rollen->contains(rol) && IsLinkExported(s, db, k))
                    m_rollen->insert(rol);
            }
        }
        return std::any_of(rollen.begin(), rollen.end(),
                           [&](const Getuigerol& r) { return m_rollen->contains(r.rol) && IsRoleWrittenAtEvent(s, r.rol); });
    }
    static bool isEventrol(int rol)
    {
        const auto in = [rol](std::span<const Getuigerol> tabel) {
            return std::any_of(tabel.begin(), tabel.end(), [rol](const Getuigerol& r) { return r.rol == rol; });
        };
        return in(RollenGeboorteaangifte) || in(RollenDoop) || in(RollenOverlijdensaangifte) || in(RollenLijkbezorging);
    }
    void rollen(std::span<const Getuigerol> rollen) { WriteWitnessRoles(s, db, p.Id, rollen, 2); }

    void schrijfGeboorte(bool geboorte)
    {
        if (geboorte) {
            gebeurtenisregel(u"BIRT", m_eigenGeboorte, p.vlag(P::LevenloosGeboren));
            if (p.vlag(P::LevenloosGeboren))
                regel(2, u"2 TYPE stillborn"_s);
            s.WriteDate(2, p.DatumGeboorte, m_geboorte);
            plaats(p.PlaatsIdGeboorte);
            oorzaken(m_eigenGeboorte);
            andere(m_eigenGeboorte);
            if (s.EigenTags() && p.GewichtBijGeboorte != 0)
                regel(2, u"2 _WEIGHT "_s + getal(p.GewichtBijGeboorte), true);
            if (s.EigenTags() && p.LengteBijGeboorte != 0)
                regel(2, u"2 _LENGTH "_s + getal(p.LengteBijGeboorte), true);
            tijd(p.TijdstipGeboorte);
            bron(p.BronIdgeboorte, m_eigenGeboorte);
            notitie(p.NotitieIdGeboorte, v.ExportNoteBirth);
            media(ClsMateriaalHoofdvenster::GebeurtenisGeboorte);
        } else if (heeftNotitie(p.NotitieIdGeboorte, v.ExportNoteBirth)) {
            // The birth's note goes out under the birth, also when only the baptism has data.
            regel(1, u"1 BIRT "_s);
            notitie(p.NotitieIdGeboorte, v.ExportNoteBirth);
            media(ClsMateriaalHoofdvenster::GebeurtenisGeboorte);
        }
    }

    // The registration of a birth or death: an EVEN with its TYPE line.
    void schrijfAangifte(const QString& type, ClsDatum datum, const std::optional<QString>& bewaard, int32_t bronId,
                         int32_t gebeurtenis, std::span<const Getuigerol> aangifterollen, const Eigen& eigen,
                         const std::vector<QString>& notities, bool notitieAan)
    {
        if (datum.isLeeg() && !bewaard && tekst(s, db.bronnen, bronId).isEmpty() && !heeftRollen(aangifterollen)
            && !eigen.waarde && eigen.andere.empty() && eigen.oorzaken.empty() && !heeftNotities(notities, notitieAan))
            return;
        // An EVEN takes a value in every version.
        if (eigen.waarde)
            regel(1, u"1 EVEN "_s + *eigen.waarde, true);
        else
            regel(1, u"1 EVEN"_s);
        regel(2, u"2 TYPE "_s + type);
        s.WriteDate(2, datum, bewaard);
        oorzaken(eigen);
        andere(eigen);
        bron(bronId, eigen);
        eigenNotities(notities, notitieAan);
        media(gebeurtenis);
        rollen(aangifterollen);
    }

    void schrijfDoop(bool doop)
    {
        if (!doop && !heeftRollen(RollenDoop))
            return;
        gebeurtenisregel(p.vlag(P::Geboorteritueel) ? u"_CIRC" : u"CHR", m_eigenDoop);
        s.WriteDate(2, p.DatumDoop, m_doop);
        plaats(p.PlaatsIdDoop);
        oorzaken(m_eigenDoop);
        andere(m_eigenDoop);
        bron(p.BronIdDoop, m_eigenDoop);
        eigenNotities(m_notitiesDoop, v.ExportNoteBirth);
        media(ClsMateriaalHoofdvenster::GebeurtenisDoop, p.vlag(P::Geboorteritueel));
        rollen(RollenDoop);
    }

    void schrijfOverlijden(bool metNotitie)
    {
        bool geopend = false;
        const auto open = [&] {
            if (!geopend)
                gebeurtenisregel(u"DEAT", m_eigenOverlijden);
            geopend = true;
        };
        if (m_eigenOverlijden.heeft())
            open();
        if (m_overlijden || schrijftDatum(s, p.d_datumOverlijden)) {
            open();
            s.WriteDate(2, p.d_datumOverlijden, m_overlijden);
        }
        if (!tekst(s, db.plaatsen, p.PlaatsIdOverlijden).isEmpty()) {
            open();
            plaats(p.PlaatsIdOverlijden);
        }
        andere(m_eigenOverlijden);
        if (metNotitie && heeftNotitie(p.NotitieIdOverlijden, v.ExportNoteDeath)) {
            open();
            notitie(p.NotitieIdOverlijden, v.ExportNoteDeath);
        }
        const QString oorzaak = tekst(s, db.oorzakenOverlijden, p.OorzaakIdOverlijden);
        if (!oorzaak.isEmpty()) {
            open();
            regel(2, u"2 CAUS "_s + oorzaak, true);
            sorteerAls(s, 3, u"_CAUS", db.oorzakenOverlijden, p.OorzaakIdOverlijden);
        }
        if (!m_eigenOverlijden.oorzaken.empty()) {
            open();
            oorzaken(m_eigenOverlijden);
        }
        if (s.EigenTags() && !p.TijdstipOverlijden.Tekst(1).isEmpty()) {
            open();
            tijd(p.TijdstipOverlijden);
        }
        if (heeftBron(p.BronIdOverlijden)) {
            open();
            bron(p.BronIdOverlijden, m_eigenOverlijden);
        }
        // Every deceased person has a death event.
        if (!geopend)
            regel(1, u"1 DEAT Y"_s);
        media(ClsMateriaalHoofdvenster::GebeurtenisOverlijden);
    }

    // The event line of the kind of disposal; none for a kind that has no tag in this
    // export (the program's own kinds without its own tags, unknown values).
    QString lijkbezorgingsregel() const
    {
        switch (p.Lijkbezorgingvorm) {
        case 0: return u"1 CREM "_s;
        case 1: return u"1 BURI "_s;
        case 5: return u"1 _KESTRUM_RESO "_s;
        case 2: return s.EigenTags() ? u"1 _KESTRUM_TBS "_s : QString();
        case 3: return s.EigenTags() ? u"1 _KESTRUM_VRM "_s : QString();
        case 4: return s.EigenTags() ? u"1 _KESTRUM_ONB "_s : QString();
        default: return {};
        }
    }

    void schrijfLijkbezorging(bool lijkbezorging, bool metNotitie)
    {
        if (!lijkbezorging && !heeftRollen(RollenLijkbezorging))
            return;
        // Without an event line of its own the block's lines would belong to the event
        // before it; such a disposal is left out whole.
        const QString eventregel = lijkbezorgingsregel();
        if (eventregel.isEmpty())
            return;
        WriteEventLine(s, eventregel, m_eigenLijkbezorging.waarde);
        if (m_eigenLijkbezorging.type)
            regel(2, u"2 TYPE "_s + *m_eigenLijkbezorging.type, true);
        s.WriteDate(2, p.DatumLijkbezorging, m_lijkbezorging);
        plaats(p.PlaatsIdLijkbezorging);
        oorzaken(m_eigenLijkbezorging);
        andere(m_eigenLijkbezorging);
        bron(p.BronIdLijkbezorging, m_eigenLijkbezorging);
        if (metNotitie)
            notitie(p.NotitieIdOverlijden, v.ExportNoteDeath);
        eigenNotities(m_notitiesLijkbezorging, v.ExportNoteDeath);
        media(ClsMateriaalHoofdvenster::GebeurtenisLijkbezorging, eventregel.startsWith(u"1 _"));
        rollen(RollenLijkbezorging);
    }

    ClsGedcomSchrijver& s;
    ClsDatabase& db;
    const P& p;
    const GedcomVoorkeuren& v;
    std::optional<std::set<int>> m_rollen;   // the event roles with a person in the file
public:
    std::vector<uint32_t> m_onderGebeurtenis;   // the media written below their events
private:
    // The kept date texts of the events, and the two notes without them.
    std::optional<QString> m_geboorte, m_doop, m_geboorteaangifte, m_overlijden, m_lijkbezorging, m_overlijdensaangifte;
    QString m_notitieGeboorte;
    QString m_notitieOverlijden;
    // The notes of the events that share the two notes, and what each event kept of its own.
    std::vector<QString> m_notitiesDoop, m_notitiesGeboorteaangifte, m_notitiesLijkbezorging,
        m_notitiesOverlijdensaangifte;
    Eigen m_eigenGeboorte, m_eigenDoop, m_eigenGeboorteaangifte, m_eigenOverlijden, m_eigenLijkbezorging,
        m_eigenOverlijdensaangifte;
};

// ---- Facts

bool feitAan(const GedcomVoorkeuren& v, int32_t soort)
{
    switch (soort) {
    case ClsFeitRecord::Adres: return v.ExportFactAddress;
    case ClsFeitRecord::Beroep: return v.ExportFactOccupation;
    case ClsFeitRecord::Religie: return v.ExportFactReligion;
    case ClsFeitRecord::Categorie: return v.ExportFactAdditional;
    case ClsFeitRecord::Functie: return v.ExportFactFunction;
    case ClsFeitRecord::Heerlijkheid: return v.ExportFactLordship;
    case ClsFeitRecord::Onderscheiding: return v.ExportFactDecoration;
    case ClsFeitRecord::Opleiding: return v.ExportFactEducation;
    case ClsFeitRecord::Predikaat: return v.ExportFactPredicate;
    case ClsFeitRecord::Titel: return v.ExportFactTitle;
    case ClsFeitRecord::Vermelding: return v.ExportFactMention;
    default: return false;
    }
}

// A kind of fact that is one value of a text table: its tag (none: EVEN in 5.5, else FACT),
// the value, the tag of its sort-as line and the word of its TYPE line (none: no TYPE line).
struct Feitwaarde {
    int32_t soort;
    const char16_t* tag;
    ClsBestandMetTekstrecords ClsDatabase::*tabel;
    uint32_t ClsFeitRecord::*id;
    const char16_t* sorteerTag;
    const char16_t* type;
};
constexpr Feitwaarde Feitwaarden[] = {
    {ClsFeitRecord::Beroep, u"OCCU", &ClsDatabase::beroepen, &ClsFeitRecord::BeroepId, u"_OCCU", nullptr},
    {ClsFeitRecord::Religie, u"RELI", &ClsDatabase::religies, &ClsFeitRecord::ReligieId, u"_RELI", nullptr},
    {ClsFeitRecord::Opleiding, u"EDUC", &ClsDatabase::opleidingen, &ClsFeitRecord::WaardeId, u"_EDUC", nullptr},
    {ClsFeitRecord::Titel, u"TITL", &ClsDatabase::titels, &ClsFeitRecord::WaardeId, u"_TITL", nullptr},
    {ClsFeitRecord::Functie, nullptr, &ClsDatabase::functies, &ClsFeitRecord::WaardeId, u"_EVEN", u"functie"},
    {ClsFeitRecord::Onderscheiding, nullptr, &ClsDatabase::onderscheidingen, &ClsFeitRecord::WaardeId, u"_EVEN",
     u"onderscheiding"},
    {ClsFeitRecord::Predikaat, nullptr, &ClsDatabase::predikaten, &ClsFeitRecord::WaardeId, u"_EVEN", u"predikaat"},
    {ClsFeitRecord::Vermelding, nullptr, &ClsDatabase::vermeldingen, &ClsFeitRecord::WaardeId, u"_EVEN",
     u"vermelding"},
    {ClsFeitRecord::Heerlijkheid, u"PROP", &ClsDatabase::heerlijkheden, &ClsFeitRecord::WaardeId, u"_PROP",
     u"heerlijkheid"},
};

// Whether a kind of fact writes no TYPE line of its own, so that the TYPE the file gave it
// goes out below it.
bool heeftEigenType(int32_t soort)
{
    return std::any_of(std::begin(Feitwaarden), std::end(Feitwaarden),
                       [soort](const Feitwaarde& w) { return w.soort == soort && w.tag && !w.type; });
}

// The street lines after the first as ADR1, ADR2 (and ADR3 outside 5.5): readers take only
// the first line of the ADDR value as street, since its continuation lines hold the
// postal code and place and often repeat the address lines. The last of these lines takes
// any lines left over as its continuation lines. They come before the street's sort-as
// line, so that it belongs to the whole street.
void schrijfAdresregels(ClsGedcomSchrijver& s, const QString& straat)
{
    QString regels = straat;
    regels.replace(u"\r\n"_s, u"\n"_s);
    regels.replace(u'\r', u'\n');
    QStringList verder = regels.split(u'\n');
    verder.removeFirst();
    verder.removeAll(QString());
    const qsizetype plaatsen = s.Versie() == ClsGedcomSchrijver::Gedcom55 ? 2 : 3;
    for (qsizetype i = 0; i < verder.size() && i < plaatsen; ++i) {
        const QString waarde = i + 1 < plaatsen ? verder[i] : verder.sliced(i).join(u"\r\n"_s);
        s.WriteLine(3, u"3 ADR"_s + QString::number(i + 1) + u' ' + waarde, true);
    }
}

// Writes the lines of the fact's own kind, a category's with the value the file gave it
// (waarde); false when the fact writes nothing at all.
bool schrijfFeitregels(ClsGedcomSchrijver& s, ClsDatabase& db, const ClsFeitRecord& f, const QString& waarde = {})
{
    if (!feitAan(voorkeuren(s), f.Soort))
        return false;
    const bool v55 = s.Versie() == ClsGedcomSchrijver::Gedcom55;
    switch (f.Soort) {
    case ClsFeitRecord::Adres: {
        const QString straat = tekst(s, db.straten, f.WaardeId);
        const QString plaats = tekst(s, db.plaatsen, f.PlaatsId);
        const QString land = tekst(s, db.landen, f.LandId);
        const QString postcode = f.postcodeTekst();
        s.WriteLine(1, u"1 RESI "_s);
        if (straat.isEmpty() && postcode.isEmpty()) {
            // No address lines: the place is the residence's place, and an address is written
            // only for the country it holds.
            if (!plaats.isEmpty()) {
                s.WriteLine(2, u"2 PLAC "_s + plaats, true);
                sorteerAls(s, 3, u"_PLAC", db.plaatsen, f.PlaatsId);
            }
            if (!land.isEmpty()) {
                s.WriteLine(2, u"2 ADDR"_s);
                s.WriteLine(3, u"3 CTRY "_s + land, true);
                sorteerAls(s, 4, u"_CTRY", db.landen, f.LandId);
            }
            return true;
        }
        s.WriteLine(2, u"2 ADDR "_s + straat, true);
        if (!postcode.isEmpty()) {
            s.WriteLine(3, u"3 CONT "_s + postcode + (plaats.isEmpty() ? QString() : u' ' + plaats), true);
            schrijfAdresregels(s, straat);
            if (!straat.isEmpty())
                sorteerAls(s, 4, u"_ADDR", db.straten, f.WaardeId);
            s.WriteLine(3, u"3 POST "_s + postcode, true);
        } else if (!straat.isEmpty()) {
            schrijfAdresregels(s, straat);
            sorteerAls(s, 3, u"_ADDR", db.straten, f.WaardeId);
        }
        if (!plaats.isEmpty()) {
            s.WriteLine(3, u"3 CITY "_s + plaats, true);
            sorteerAls(s, 4, u"_PLAC", db.plaatsen, f.PlaatsId);
        }
        if (!land.isEmpty()) {
            s.WriteLine(3, u"3 CTRY "_s + land, true);
            sorteerAls(s, 4, u"_CTRY", db.landen, f.LandId);
        }
        return true;
    }
    case ClsFeitRecord::Categorie: {
        const QString categorie = tekst(s, db.categorieen, f.WaardeId);
        if (categorie.isEmpty())
            return false;
        const QString tag = v55 ? u"1 EVEN"_s : u"1 FACT"_s;
        s.WriteLine(1, waarde.isEmpty() ? tag : tag + u' ' + waarde, true);
        s.WriteLine(2, u"2 TYPE "_s + categorie, true);
        sorteerAls(s, v55 ? 3 : 2, u"_EVEN", db.categorieen, f.WaardeId);
        return true;
    }
    default: {
        const auto w = std::find_if(std::begin(Feitwaarden), std::end(Feitwaarden),
                                    [&](const Feitwaarde& kandidaat) { return kandidaat.soort == f.Soort; });
        if (w == std::end(Feitwaarden))
            return false;
        const ClsBestandMetTekstrecords& tabel = db.*w->tabel;
        const uint32_t id = f.*w->id;
        const QString tag = w->tag ? QString::fromUtf16(w->tag) : v55 ? u"EVEN"_s : u"FACT"_s;
        const QString waarde = tekst(s, tabel, id);
        s.WriteLine(1, u"1 "_s + tag + u' ' + waarde, true);
        if (w->type)
            s.WriteLine(2, u"2 TYPE "_s + QString::fromUtf16(w->type));
        if (!waarde.isEmpty())
            sorteerAls(s, w->type ? 3 : 2, w->sorteerTag, tabel, id);
        return true;
    }
    }
}

// ---- Links

// A family role of an association, with the RELA word.
const char16_t* relaWoord(int rol)
{
    switch (rol) {
    case 13: return u" civil";
    case 14: return u" registered";
    case 44: return u" licence";
    case 50: return u" religious";
    case 15: return u" birth registration";
    case 16: return u" death registration";
    case 17: return u" baptize";
    case 18: return u" burial";
    case 34: return u" circumcision";
    default: return nullptr;
    }
}

bool isGezinsrol(int rol)
{
    return rol == 13 || rol == 14 || rol == 44 || rol == 50;
}

// Whether a link of the person registers its relation's family in this file: a partner
// link also when the other partner stays out of the file, a child link through an
// exported child.
bool registreertGezin(const ClsGedcomSchrijver& s, ClsDatabase& db, const ClsKoppelingRecord& koppeling,
                      std::optional<ClsPersoonKoppeling>& k)
{
    if (koppeling.KoppelingRol == NsKoppelingrollen::Partner)
        return db.leesPersoon(koppeling.Persoon2Id).Id != 0;
    if (koppeling.KoppelingRol != NsKoppelingrollen::Kind)
        return false;
    if (!k)
        k.emplace();
    k->Koppeling = koppeling;
    return IsLinkExported(s, db, *k);
}

// Whether the family of a relation gets a FAM record in this file whoever registered it
// before: the linked person (who is in the file) registers it through a partner, or an
// exported child, in that relation. Families.contains(relatieId) at the moment of the
// line is the other half of the test.
bool gezinElders(const ClsGedcomSchrijver& s, ClsDatabase& db, uint32_t persoonId, uint32_t relatieId)
{
    const ClsKoppelingRecord sleutel(persoonId);
    std::optional<ClsPersoonKoppeling> k;
    // A person of a few links is asked again of those links: that costs no more than a
    // table of every parent kept for the whole file would, and keeps nothing.
    if (db.koppelingen.aantalMetSleutelVan(sleutel) <= ClsGedcomSchrijver::GezinnenOnthoudenVanaf) {
        QVarLengthArray<ClsKoppelingRecord, ClsGedcomSchrijver::GezinnenOnthoudenVanaf> koppelingen;
        db.koppelingen.kopieerRecordsGelijkAan(sleutel, ClsKoppelingRecordIdVergelijk(), koppelingen);
        return std::any_of(koppelingen.begin(), koppelingen.end(), [&](const ClsKoppelingRecord& koppeling) {
            return koppeling.RelatieId == relatieId && registreertGezin(s, db, koppeling, k);
        });
    }
    // Every child of a large family asks it of the same parent: that parent's relations are
    // read from its links once per file, so that the family costs what its links do.
    const ClsGedcomSchrijver::Relatieset relaties = s.GezinnenDoorPersoon(persoonId, [&] {
        std::vector<uint32_t> uit;
        for (const ClsKoppelingRecord& koppeling : db.koppelingenVan(persoonId))
            if (registreertGezin(s, db, koppeling, k))
                uit.push_back(koppeling.RelatieId);
        return uit;
    });
    return std::binary_search(relaties->begin(), relaties->end(), relatieId);
}

using Stap = GedcomKoppelstap;

void planAssociaties(const ClsGedcomSchrijver& s, ClsDatabase& db, const P& p, std::vector<Stap>& stappen)
{
    const GedcomVoorkeuren& v = voorkeuren(s);
    if (s.Versie() == Versie70 || !v.ExportWitness)
        return;
    const bool v55 = s.Versie() == ClsGedcomSchrijver::Gedcom55;
    for (const ClsPersoonKoppeling& k : db.koppelingenMetRollenA(p.Id, 1000)) {
        const int rol = k.Koppeling.KoppelingRol;
        if (!relaWoord(rol) || !IsLinkExported(s, db, k))
            continue;
        Stap stap;
        stap.soort = Stap::Associatie;
        stap.rol = rol;
        stap.relatie = k.Koppeling.RelatieId;
        stap.ander = k.Koppeling.Persoon2Id;
        stap.zekerheid = k.Koppeling.Zekerheid;
        if (isGezinsrol(rol)) {
            // Only 5.5 and the program's own tags have a pointer to a family here.
            if (!v55 && !s.EigenTags())
                continue;
            stap.gezinElders = gezinElders(s, db, k.Koppeling.Persoon2Id, stap.relatie);
        }
        stappen.push_back(stap);
    }
}

const std::unordered_multimap<uint32_t, uint32_t>& relatiesVanEenPartner(ClsGedcomSchrijver& s, ClsDatabase& db)
{
    // A part writer reads its main writer's, which the main writer filled before.
    if (s.Hoofd().RelatiesVanEenPartner)
        return *s.Hoofd().RelatiesVanEenPartner;
    if (s.RelatiesVanEenPartner)
        return *s.RelatiesVanEenPartner;
    auto& kaart = s.RelatiesVanEenPartner.emplace();
    for (const ClsRelatieIndexRecord& index : db.relatieIndex.records()) {
        // The index holds the partners: only those relations are read, so that the export
        // does not read the whole relation table ahead into memory.
        if ((index.Persoon1Id == 0) == (index.Persoon2Id == 0))
            continue;
        ClsRelatieRecord r;
        if (db.relaties.leesRecord(r, index.Recordnummer) == ClsDatarecordbestand::RecordLevend
            && (r.Persoon1Id == 0) != (r.Persoon2Id == 0))
            kaart.emplace(r.Persoon1Id != 0 ? r.Persoon1Id : r.Persoon2Id, r.RelatieId);
    }
    return kaart;
}

// The family a parent link of a child goes out in. A link other than birth lies in a relation
// of its own, without a record; where the parent's partner in a couple is linked to the
// child in the same way (or, for an adoption, is the child's parent by birth in the
// couple's relation), the link goes out in the couple's family, so that the file holds one
// family with the child's PEDI (or ADOP event) rather than a family per parent. alleen: an
// adoption by this parent alone of a child born in the couple's relation.
struct Ouderplaats {
    uint32_t relatie = 0;
    bool alleen = false;
};

Ouderplaats ouderplaats(const ClsGedcomSchrijver& s, ClsDatabase& db, uint32_t kind, uint32_t ouder,
                        uint32_t relatie, int32_t soort)
{
    Ouderplaats uit{relatie};
    if (soort == 0 || relatie == 0 || db.leesRelatie(relatie, false).RelatieId != 0)
        return uit;
    const PersoonKoppelingVector partners = db.koppelingenVanPersoon(ouder, NsKoppelingrollen::Partner, false);
    if (std::any_of(partners.begin(), partners.end(),
                    [&](const ClsPersoonKoppeling& q) { return q.Koppeling.RelatieId == relatie; }))
        return uit;
    const PersoonKoppelingVector ouders = db.koppelingenVanPersoon(kind, NsKoppelingrollen::Ouder, false);
    uint32_t gekozen = 0;
    bool alleen = false;
    for (const ClsPersoonKoppeling& q : partners) {
        const uint32_t ander = q.Koppeling.Persoon2Id;
        const uint32_t paar = q.Koppeling.RelatieId;
        if (ander == 0 || ander == ouder || paar == 0 || (gekozen != 0 && paar >= gekozen))
            continue;
        for (const ClsPersoonKoppeling& o : ouders) {
            const ClsKoppelingRecord& k = o.Koppeling;
            if (k.Persoon2Id != ander || !IsLinkExported(s, db, o))
                continue;
            const bool geboren = k.RelatieId == paar && k.Koppelingsoort == 0 && soort == 1;
            const bool gelijk = k.Koppelingsoort == soort && k.RelatieId != paar && k.RelatieId != relatie
                             && db.leesRelatie(k.RelatieId, false).RelatieId == 0;
            if (geboren || gelijk) {
                gekozen = paar;
                alleen = geboren;
            }
        }
    }
    if (gekozen != 0)
        uit = {gekozen, alleen};
    return uit;
}

void planGezinnen(ClsGedcomSchrijver& s, ClsDatabase& db, const P& p, std::vector<Stap>& stappen)
{
    // The place the person takes in a family: by sex; a person of unknown sex keeps the
    // place the relation gives (the HUSB or WIFE of the imported FAM), else the free one.
    const auto plek = [&](uint32_t relatieId) {
        if (p.Geslacht == P::Man || p.Geslacht == P::Vrouw)
            return p.Geslacht == P::Man ? Stap::Man : Stap::Vrouw;
        const ClsRelatieRecord r = db.leesRelatie(relatieId, false);
        if (r.RelatieId != 0 && r.Persoon1Id == p.Id)
            return Stap::Man;
        if (r.RelatieId != 0 && r.Persoon2Id == p.Id)
            return Stap::Vrouw;
        return Stap::Vrij;
    };
    const auto voegToe = [&](Stap::Soort soort, uint32_t relatie) -> Stap& {
        Stap& stap = stappen.emplace_back();
        stap.soort = soort;
        stap.relatie = relatie;
        return stap;
    };

    for (const ClsPersoonKoppeling& k : ZoekKoppelingen1(db, p.Id, p.vlag(P::HandmatigeSorteringPartner))) {
        // A relation whose other partner stays out of the file is still this person's: its
        // family is written with this partner alone.
        if (k.Koppeling.RelatieId == 0 && !IsLinkExported(s, db, k))
            continue;
        Stap& stap = voegToe(Stap::Partner, k.Koppeling.RelatieId);
        stap.plek = plek(k.Koppeling.RelatieId);
        stap.zekerheid = k.Koppeling.Zekerheid;
    }

    for (const ClsPersoonKoppeling& k : ZoekKoppelingen3(db, p.Id, p.vlag(P::HandmatigeSorteringKinderen))) {
        if (!IsLinkExported(s, db, k))
            continue;
        const uint32_t relatie =
            ouderplaats(s, db, k.Koppeling.Persoon2Id, p.Id, k.Koppeling.RelatieId, k.Koppeling.Koppelingsoort).relatie;
        Stap& stap = voegToe(Stap::Kind, relatie);
        stap.plek = plek(relatie);
        stap.ander = k.Koppeling.Persoon2Id;
        stap.zekerheid = k.Koppeling.Zekerheid;
    }

    // A relation of this person alone (an imported family of one partner without children)
    // has no partner link; it is still the person's, also without any data: the family
    // comes back with its partner.
    const auto [eerste, laatste] = relatiesVanEenPartner(s, db).equal_range(p.Id);
    for (auto it = eerste; it != laatste; ++it)
        voegToe(Stap::EenPartner, it->second).plek = plek(it->second);

    // A family found in the file whoever registered it takes its first FAMC line; the
    // person's other links to it write none.
    std::set<uint32_t> zeker;
    for (const ClsPersoonKoppeling& k : ZoekKoppelingen2(db, p.Id)) {
        // The family must be in the file: a parent registers it through an exported partner
        // or child, and this person may be one that the parent cannot show.
        if (!IsLinkExported(s, db, k))
            continue;
        const uint32_t ouder = k.Koppeling.Persoon2Id;
        const Ouderplaats plaats = ouderplaats(s, db, p.Id, ouder, k.Koppeling.RelatieId, k.Koppeling.Koppelingsoort);
        const uint32_t relatie = plaats.relatie;
        if (plaats.alleen) {
            // The birth link to the other partner writes the family's FAMC line.
            Stap& stap = voegToe(Stap::Adoptie, relatie);
            stap.ander = ouder;
            const P o = db.leesPersoon(ouder);
            stap.plek = o.Geslacht == P::Vrouw ? Stap::Vrouw : o.Geslacht == P::Man ? Stap::Man : Stap::Vrij;
            stap.gezinElders = gezinElders(s, db, ouder, relatie);
            continue;
        }
        if (zeker.contains(relatie))
            continue;
        const bool elders = gezinElders(s, db, ouder, relatie);
        if (elders)
            zeker.insert(relatie);
        Stap& stap = voegToe(Stap::Ouder, relatie);
        stap.rol = k.Koppeling.Koppelingsoort;
        stap.gezinElders = elders;
    }
}

GedcomFamily& gezin(ClsGedcomSchrijver& s, uint32_t relatieId)
{
    const auto r = int32_t(relatieId);
    return s.Families.neem(r);
}

void schrijfAssociatie(ClsGedcomSchrijver& s, const Stap& stap)
{
    const bool v55 = s.Versie() == ClsGedcomSchrijver::Gedcom55;
    const auto kwaliteit = [&] {
        if (s.EigenTags() && stap.zekerheid != 0)
            s.WriteLine(2, u"2 _QUAY "_s + getal(stap.zekerheid));
    };
    if (isGezinsrol(stap.rol)) {
        // The pointer must name a family that the file holds.
        if (!stap.gezinElders && !s.Families.contains(int32_t(stap.relatie)))
            return;
        s.WriteLine(1, (v55 ? u"1 ASSO "_s : u"1 _ASSO "_s) + s.FamilyPointer(int32_t(stap.relatie)));
        kwaliteit();
        s.WriteLine(2, u"2 TYPE FAM"_s);
    } else {
        s.WriteLine(1, u"1 ASSO @I"_s + getal(stap.ander) + u'@');
        kwaliteit();
        if (v55)
            s.WriteLine(2, u"2 TYPE INDI"_s);
    }
    s.WriteLine(2, u"2 RELA"_s + QString::fromUtf16(relaWoord(stap.rol)));
}

void schrijfFamc(ClsGedcomSchrijver& s, const Stap& stap)
{
    const bool v70 = s.Versie() == Versie70;
    s.WriteLine(1, u"1 FAMC "_s + s.FamilyPointer(int32_t(stap.relatie)));
    switch (stap.rol) {
    case 1:
        s.WriteLine(2, v70 ? u"2 PEDI ADOPTED"_s : u"2 PEDI adopted"_s);
        break;
    case 2:
        s.WriteLine(2, v70 ? u"2 PEDI FOSTER"_s : u"2 PEDI foster"_s);
        break;
    case 3:
        if (v70) {
            s.WriteLine(2, u"2 PEDI OTHER"_s);
            s.WriteLine(3, u"3 PHRASE steph"_s);
        } else {
            s.WriteLine(2, u"2 _PEDI steph"_s);
        }
        break;
    case 4:
        s.WriteLine(2, v70 ? u"2 PEDI SEALING"_s : u"2 _PEDI legal"_s);
        break;
    default:
        break;
    }
}

// The steps of one person applied to the family table in person order.
void schrijfKoppelstappen(ClsGedcomSchrijver& s, int32_t id, std::span<const Stap> stappen)
{
    const auto alsMan = [](const GedcomFamily& g, const Stap& stap) {
        return stap.plek == Stap::Man || (stap.plek == Stap::Vrij && g.man == 0);
    };
    const auto fams = [&](uint32_t relatie) { s.WriteLine(1, u"1 FAMS "_s + s.FamilyPointer(int32_t(relatie))); };
    std::set<uint32_t> famc;
    for (const Stap& stap : stappen) {
        switch (stap.soort) {
        case Stap::Associatie:
            schrijfAssociatie(s, stap);
            break;
        case Stap::Partner: {
            GedcomFamily& g = gezin(s, stap.relatie);
            if (alsMan(g, stap))
                (g.man == 0 ? g.man : g.vrouw) = id;
            else
                (g.vrouw == 0 ? g.vrouw : g.man) = id;
            g.kwaliteit = stap.zekerheid;
            fams(stap.relatie);
            break;
        }
        case Stap::Kind: {
            GedcomFamily& g = gezin(s, stap.relatie);
            const bool man = alsMan(g, stap);
            bool slot = false;
            if (man && g.man == 0) {
                g.man = id;
                slot = true;
            } else if (!man && g.vrouw == 0) {
                g.vrouw = id;
                slot = true;
            }
            const auto kindId = int32_t(stap.ander);
            if (GedcomFamilyChild* gevonden = g.kinderen.zoek(kindId))
                (man ? gevonden->zekerheidMan : gevonden->zekerheidVrouw) = stap.zekerheid;
            else
                g.kinderen.push_back(man ? GedcomFamilyChild{kindId, stap.zekerheid, 0}
                                         : GedcomFamilyChild{kindId, 0, stap.zekerheid});
            if (slot)
                fams(stap.relatie);
            break;
        }
        case Stap::EenPartner: {
            if (s.Families.contains(int32_t(stap.relatie)))
                break;
            GedcomFamily& g = gezin(s, stap.relatie);
            (alsMan(g, stap) ? g.man : g.vrouw) = id;
            fams(stap.relatie);
            break;
        }
        case Stap::Adoptie: {
            if (!stap.gezinElders && !s.Families.contains(int32_t(stap.relatie)))
                break;
            // The family's partners are known once a person before registered it.
            bool man = stap.plek != Stap::Vrouw;
            if (s.Families.contains(int32_t(stap.relatie))) {
                const GedcomFamily& g = gezin(s, stap.relatie);
                man = g.man == int32_t(stap.ander) || (g.vrouw != int32_t(stap.ander) && man);
            }
            s.WriteLine(1, u"1 ADOP"_s);
            s.WriteLine(2, u"2 FAMC "_s + s.FamilyPointer(int32_t(stap.relatie)));
            s.WriteLine(3, man ? u"3 ADOP HUSB"_s : u"3 ADOP WIFE"_s);
            break;
        }
        case Stap::Ouder:
            if (famc.contains(stap.relatie)
                || (!stap.gezinElders && !s.Families.contains(int32_t(stap.relatie))))
                break;
            famc.insert(stap.relatie);
            schrijfFamc(s, stap);
            break;
        }
    }
}

void schrijfStempels(ClsGedcomSchrijver& s, const P& p)
{
    const ClsDatum gemaakt = p.DatumRecordGemaakt;
    const ClsDatum aangepast = p.DatumRecordAangepast;
    const bool v70 = s.Versie() == Versie70;
    if (v70 || s.EigenTags()) {
        const QString kop = v70 ? u"1 CREA"_s : u"1 _NEW"_s;
        const QString type = v70 ? u"2 _TYPE "_s : u"2 TYPE "_s;
        if (gemaakt.isLeeg() && aangepast.isLeeg()) {
            s.WriteLine(1, kop);
            s.WriteLine(2, type + u'3');
        } else if (!gemaakt.isLeeg()) {
            s.WriteLine(1, kop);
            s.WriteLine(2, type + getal(p.RecordGemaaktDoor));
            s.WriteDate(2, gemaakt);
            const QString tijd = p.TijdstipRecordGemaakt.Tekst(2);
            if (!tijd.isEmpty())
                s.WriteLine(3, u"3 TIME "_s + tijd);
        }
    }
    if (!aangepast.isLeeg()) {
        s.WriteLine(1, u"1 CHAN"_s);
        s.WriteDate(2, aangepast);
        const QString tijd = p.TijdstipRecordAangepast.Tekst(2);
        if (!tijd.isEmpty())
            s.WriteLine(3, u"3 TIME "_s + tijd);
    }
}

// Whether the fact is a suffix of the person's name that the name writes after its slashes:
// a title whose note says so and that holds nothing more (one that does goes out as a
// title, its note without that line).
bool isNaamAchtervoegsel(ClsDatabase& db, const ClsFeitRecord& f)
{
    if (f.Soort != ClsFeitRecord::Titel || f.NotitieId == 0 || f.WaardeId == 0 || f.BronId != 0 || f.PlaatsId != 0
        || !f.DatumBegin.isLeeg() || !f.DatumEind.isLeeg())
        return false;
    return db.notities.geefTekst(f.NotitieId)
        == NsNotitieregel::Regel(NsNotitieregel::Naamdeel, {}, NsNotitieregel::Achtervoegsel);
}

// The person's first title that is the name's suffix.
std::optional<ClsFeitRecord> naamAchtervoegsel(ClsGedcomSchrijver& s, ClsDatabase& db, const P& p)
{
    for (const ClsFeitRecord& f : db.feitenVanPersoon(p.Id, EigenaarPersoon, ClsFeitRecord::Titel, true, s.Vandaag()))
        if (isNaamAchtervoegsel(db, f))
            return f;
    return std::nullopt;
}

// The lines below a fact's own line: its date, place, note, citation and media.
std::vector<uint32_t> schrijfFeitdetails(ClsGedcomSchrijver& s, ClsDatabase& db, uint32_t eigenaar,
                                         const ClsFeitRecord& f, QString notitie)
{
    const GedcomVoorkeuren& v = voorkeuren(s);
    // A kind's own TYPE (a title's "Nobility") where the kind writes none; a category's
    // TYPE is its category, so the line stays in the note that goes out with it.
    if (heeftEigenType(f.Soort))
        if (const std::optional<QString> type = NsNotitieregel::Neem(notitie, NsNotitieregel::Type))
            s.WriteLine(2, u"2 TYPE "_s + *type, true);
    const Brondetails brondetails = NeemBrondetails(notitie, {}, v.ExportSource && HasSourceText(s, db, f.BronId));
    const std::vector<QString> andere = NeemAndereWaarden(notitie, {});
    // A category's event has a place of its own (an address writes its place itself).
    bool eigenPlaats = false;
    if (f.Soort == ClsFeitRecord::Categorie) {
        const QString plaats = tekst(s, db.plaatsen, f.PlaatsId);
        if (!plaats.isEmpty()) {
            s.WriteLine(2, u"2 PLAC "_s + plaats, true);
            sorteerAls(s, 3, u"_PLAC", db.plaatsen, f.PlaatsId);
            eigenPlaats = true;
        }
    }
    std::optional<QString> bewaard;
    // The fact's later links to a file it links, written after the link of their file.
    std::vector<QString> later;
    if (f.NotitieId != 0) {
        ClsBewaardeDatums datums(notitie);
        bewaard = datums.NeemPeriode(f.DatumBegin, f.DatumEind);
        notitie = datums.Notitie();
        // A fact without a place of its own may hold its place as the note line an import
        // made of its PLAC (the other kinds, and every fact of a tree read before its
        // events had places): that line goes out as the place.
        if (f.Soort != ClsFeitRecord::Adres && !eigenPlaats) {
            if (const std::optional<QString> plaats = GedcomDatumtekst::NeemPlaats(notitie))
                s.WriteLine(2, u"2 PLAC "_s + *plaats, true);
        }
        for (const QString& oorzaak : NsNotitieregel::NeemAlle(notitie, NsNotitieregel::Aanleiding))
            s.WriteLine(2, u"2 CAUS "_s + oorzaak, true);
        later = NsNotitieregel::NeemAlle(notitie, NsNotitieregel::Medium);
        WriteNoteLink(s, db, 2, f.NotitieId, notitie);
    }
    s.WriteDateRange(2, f.DatumBegin, f.DatumEind, bewaard);
    for (const QString& a : andere)
        s.WriteLine(2, u"2 NOTE "_s + a, true);
    if (v.ExportSource && f.BronId != 0)
        WriteSourceLink(s, db, 2, f.BronId, brondetails);
    return WriteEventMediaLinks(s, db, eigenaar, 164, f.Id, later);
}

// A later marriage of a couple: the same fact of both partners, as the import keeps each
// MARR of a family after the one its relation holds. It goes out as a MARR of the family,
// which other programs read with its date and place, and which the import reads back as
// that fact of both. type: the TYPE line the import kept in the fact's note.
struct LaterHuwelijk {
    ClsFeitRecord feit;
    std::optional<QString> type;
    QString notitie;   // the note without that line
};

// The person's facts that are such a marriage in the relation, the place of the family's own
// marriage of that kind taken (else the import would read the MARR back as the relation's).
struct Huwelijkscategorieen {
    uint32_t burgerlijk = 0;
    uint32_t kerkelijk = 0;
};

// The person's facts of those categories, before anything else of them is read.
std::vector<ClsFeitRecord> huwelijkscategorie(ClsGedcomSchrijver& s, ClsDatabase& db, uint32_t persoon,
                                              Huwelijkscategorieen c)
{
    std::vector<ClsFeitRecord> feiten =
        db.feitenVanPersoon(persoon, EigenaarPersoon, ClsFeitRecord::Categorie, true, s.Vandaag());
    std::erase_if(feiten, [&](const ClsFeitRecord& f) {
        return f.WaardeId == 0 || (f.WaardeId != c.burgerlijk && f.WaardeId != c.kerkelijk);
    });
    return feiten;
}

std::vector<LaterHuwelijk> huwelijksfeiten(ClsGedcomSchrijver& s, ClsDatabase& db, uint32_t persoon,
                                           const std::vector<ClsFeitRecord>& feiten, const ClsRelatieRecord& relatie,
                                           Huwelijkscategorieen c)
{
    std::vector<LaterHuwelijk> uit;
    const uint32_t burgerlijk = c.burgerlijk;
    const uint32_t kerkelijk = c.kerkelijk;
    const bool burgerlijkBezet = !relatie.DatumAanvangRelatie.isLeeg() || !tekst(s, db.plaatsen, relatie.PlaatsIdAanvangRelatie).isEmpty();
    const bool kerkelijkBezet = !relatie.DatumKerkelijkHuwelijkOfSamenlevingscontract.isLeeg()
                             || !tekst(s, db.plaatsen, relatie.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract).isEmpty();
    if ((burgerlijk == 0 || !burgerlijkBezet) && (kerkelijk == 0 || !kerkelijkBezet))
        return uit;
    const QString soortlabel = Vertaal(u"Soort: "_s);
    for (const ClsFeitRecord& f : feiten) {
        const bool kerk = f.WaardeId == kerkelijk && kerkelijk != 0;
        if (!(kerk ? kerkelijkBezet : f.WaardeId == burgerlijk && burgerlijk != 0 && burgerlijkBezet))
            continue;
        LaterHuwelijk h{f, std::nullopt, f.NotitieId != 0 ? ExportText(s, db.notities, f.NotitieId) : QString()};
        // A value or media of its own have no place in the family's MARR (looked for in a
        // copy: taking a line out changes the note).
        QString proef = h.notitie;
        if (NsNotitieregel::Neem(proef, NsNotitieregel::Waarde)
            || !NsNotitieregel::NeemAlle(proef, NsNotitieregel::Medium).empty()
            || db.aantalMateriaalMetGebeurtenis(persoon, Joinsoort::Persoon, 164, f.Id) != 0)
            continue;
        QStringList regels = h.notitie.split(u"\r\n"_s);
        if (const auto regel = std::find_if(regels.begin(), regels.end(),
                                             [&](const QString& r) { return r.startsWith(soortlabel); });
            regel != regels.end()) {
            h.type = regel->mid(soortlabel.size());
            regels.erase(regel);
            h.notitie = regels.join(u"\r\n"_s);
        }
        // The church marriage is the MARR whose TYPE says so, the civil one any other.
        if ((h.type && ClsGedcom::RelationTypeResult(*h.type) == 1) != kerk)
            continue;
        uit.push_back(std::move(h));
    }
    return uit;
}

bool zelfdeFeit(const ClsFeitRecord& a, const ClsFeitRecord& b)
{
    return a.WaardeId == b.WaardeId && a.DatumBegin == b.DatumBegin && a.DatumEind == b.DatumEind
        && a.PlaatsId == b.PlaatsId && a.NotitieId == b.NotitieId && a.BronId == b.BronId;
}

// The later marriages of the person with the partner that go out in the family of their
// relation: the person's facts with the same fact of the partner beside them, each paired
// once, in the couple's first relation of both in the file.
std::vector<LaterHuwelijk> laterHuwelijken(ClsGedcomSchrijver& s, ClsDatabase& db, uint32_t persoon, uint32_t partner,
                                           uint32_t relatieId)
{
    if (persoon == 0 || partner == 0 || persoon == partner || relatieId == 0 || !s.BevatPersoon(int32_t(persoon))
        || !s.BevatPersoon(int32_t(partner)) || !feitAan(voorkeuren(s), ClsFeitRecord::Categorie))
        return {};
    // Most families have none: the cheapest reads first.
    const Huwelijkscategorieen c{db.categorieen.vindTekst(Vertaal(u"Huwelijk"_s)),
                                 db.categorieen.vindTekst(Vertaal(u"Kerkelijk huwelijk"_s))};
    if (c.burgerlijk == 0 && c.kerkelijk == 0)
        return {};
    const std::vector<ClsFeitRecord> feiten = huwelijkscategorie(s, db, persoon, c);
    if (feiten.empty())
        return {};
    uint32_t eerste = 0;
    for (const ClsPersoonKoppeling& q : db.koppelingenVanPersoon(persoon, NsKoppelingrollen::Partner, false))
        if (q.Koppeling.Persoon2Id == partner && q.Koppeling.RelatieId != 0
            && (eerste == 0 || q.Koppeling.RelatieId < eerste))
            eerste = q.Koppeling.RelatieId;
    if (eerste != relatieId)
        return {};
    const ClsRelatieRecord relatie = db.leesRelatie(relatieId, false);
    if (relatie.RelatieId == 0)
        return {};
    std::vector<LaterHuwelijk> eigen = huwelijksfeiten(s, db, persoon, feiten, relatie, c);
    if (eigen.empty())
        return eigen;
    std::vector<LaterHuwelijk> ander = huwelijksfeiten(s, db, partner, huwelijkscategorie(s, db, partner, c), relatie, c);
    std::vector<LaterHuwelijk> uit;
    for (LaterHuwelijk& h : eigen) {
        const auto twee = std::find_if(ander.begin(), ander.end(),
                                       [&](const LaterHuwelijk& a) { return zelfdeFeit(a.feit, h.feit); });
        if (twee == ander.end())
            continue;
        ander.erase(twee);
        uit.push_back(std::move(h));
    }
    return uit;
}

} // namespace

namespace GedcomIndividu {

// The citation lines of a person's note (GedcomBronvermelding) whose source text the tree
// holds: with naam those of the name, written at level 2 below it, else those of the
// person at level 1, each taken out of the note; a name's line is taken out without a word
// when the person's are written, as the name wrote it already.
static void schrijfBronvermeldingen(ClsGedcomSchrijver& s, ClsDatabase& db, QString& notitie, bool naam)
{
    if (!voorkeuren(s).ExportSource)
        return;
    const int level = naam ? 2 : 1;
    GedcomBronvermelding::Neem(notitie, [&](const GedcomBronvermelding::Vermelding& v) {
        const uint32_t bron = db.bronnen.vindTekst(v.bron);
        if (bron == 0 || !HasSourceText(s, db, bron))
            return false;
        if (v.naam != naam)
            return v.naam;
        WriteSourceLink(s, db, level, bron);
        if (v.zekerheid >= 0)
            s.WriteLine(level + 1, getal(level + 1) + u" QUAY "_s + getal(v.zekerheid));
        return true;
    });
}

void WriteIdentity(ClsGedcomSchrijver& s, ClsDatabase& db, const P& p)
{
    s.WriteLine(0, u"0 @I"_s + getal(p.Id) + u"@ INDI"_s);
    if (s.Versie() == ClsGedcomSchrijver::Gedcom55 || s.Versie() == ClsGedcomSchrijver::Gedcom551)
        s.WriteLine(1, u"1 RIN "_s + getal(p.Id), true);
    else
        s.WriteLine(1, u"1 EXID "_s + getal(p.Id), true);
    if (voorkeuren(s).ExportCode) {
        const QString code = tekst(s, db.codes, p.CodeId);
        if (!code.isEmpty()) {
            s.WriteLine(1, u"1 REFN "_s + code, true);
            sorteerAls(s, 2, u"_REFN", db.codes, p.CodeId);
        }
        // The later codes the person's note keeps (WriteFlagTags takes them out of it).
        if (p.NotitieIdPersoon > 0) {
            QString notitie = tekst(s, db.notities, p.NotitieIdPersoon);
            for (const QString& later : NsNotitieregel::NeemAlle(notitie, NsNotitieregel::Code))
                s.WriteLine(1, u"1 REFN "_s + later, true);
        }
    }
}

void WriteNames(ClsGedcomSchrijver& s, ClsDatabase& db, const P& p)
{
    const QString voornamen = tekst(s, db.voornamen, p.VoornaamId);
    const QString voorvoegsel = tekst(s, db.tussenvoegsels, p.TussenvoegselId);
    const QString achternaam = tekst(s, db.achternamen, p.AchternaamId);
    const bool spfx = voorkeuren(s).UseSpfx;

    const std::optional<ClsFeitRecord> achtervoegselfeit =
        p.AchternaamId == -1 ? std::nullopt : naamAchtervoegsel(s, db, p);
    const QString achtervoegsel = achtervoegselfeit ? tekst(s, db.titels, achtervoegselfeit->WaardeId) : QString();
    const QString volledig = Nsstringtool::AchternaamMetTussenvoegsel(voorvoegsel, achternaam);
    // A value that reads back as other parts than its own (a part that begins or ends on a
    // slash beside a blank) gets blanks for the slashes of its parts, and the parts follow
    // whole as name pieces, which readers prefer.
    QString waarde = NsGedcomNaam::Waarde(voornamen, volledig, achtervoegsel);
    const bool eigenWaarde = !waarde.isEmpty();
    if (p.AchternaamId == -1) {
        s.WriteLine(1, u"1 NAME /"_s + Nsinstellingen::PreferencesPrivacy.TextToPublish + u'/', true);
    } else {
        if (!eigenWaarde) {
            const auto deel = [](QString t) { return t.replace(u'/', u' ').replace(u'~', u' ').simplified(); };
            waarde = NsGedcomNaam::Waarde(deel(voornamen), deel(volledig), deel(achtervoegsel));
        }
        s.WriteLine(1, u"1 NAME "_s + waarde, true);
        if (!achternaam.isEmpty())
            sorteerAls(s, 2, u"_SURN", db.achternamen, p.AchternaamId);
        if (!voornamen.isEmpty())
            sorteerAls(s, 2, u"_NAMEFIRS", db.voornamen, p.VoornaamId);
        if (!spfx && !voorvoegsel.isEmpty())
            sorteerAls(s, 2, u"_NAMEPREF", db.tussenvoegsels, p.TussenvoegselId);
    }

    if ((spfx && !voorvoegsel.isEmpty()) || (!eigenWaarde && p.AchternaamId != -1)) {
        if (!voornamen.isEmpty())
            s.WriteLine(2, u"2 GIVN "_s + voornamen, true);
        if (!voorvoegsel.isEmpty()) {
            s.WriteLine(2, u"2 SPFX "_s + voorvoegsel, true);
            sorteerAls(s, 3, u"_SPFX", db.tussenvoegsels, p.TussenvoegselId);
        }
        if (!achternaam.isEmpty())
            s.WriteLine(2, u"2 SURN "_s + achternaam, true);
    }
    if (!achtervoegsel.isEmpty())
        s.WriteLine(2, u"2 NSFX "_s + achtervoegsel, true);

    const QString roepnaam = tekst(s, db.voornamen, p.RoepnaamId);
    if (!roepnaam.isEmpty()) {
        s.WriteLine(2, u"2 NICK "_s + roepnaam, true);
        sorteerAls(s, 3, u"_NICK", db.voornamen, p.RoepnaamId);
    }
    if (p.NotitieIdPersoon > 0) {
        QString notitie = ExportText(s, db.notities, uint32_t(p.NotitieIdPersoon));
        schrijfBronvermeldingen(s, db, notitie, true);
    }
}

void WriteSex(ClsGedcomSchrijver& s, const P& p)
{
    if (p.Geslacht == P::GeslachtOnbekend)
        return;
    s.WriteLine(1, p.Geslacht == P::Man ? u"1 SEX M"_s : u"1 SEX F"_s);
}

std::vector<uint32_t> WriteVitalEvents(ClsGedcomSchrijver& s, ClsDatabase& db, const P& p)
{
    Levensgebeurtenissen gebeurtenissen(s, db, p);
    gebeurtenissen.schrijf();
    return std::move(gebeurtenissen.m_onderGebeurtenis);
}

std::vector<uint32_t> WriteFacts(ClsGedcomSchrijver& s, ClsDatabase& db, const P& p)
{
    std::vector<uint32_t> onderGebeurtenis;
    const std::optional<ClsFeitRecord> achtervoegsel =
        p.AchternaamId == -1 ? std::nullopt : naamAchtervoegsel(s, db, p);
    const std::vector<ClsFeitRecord> feiten = db.feitenVanPersoon(p.Id, EigenaarPersoon, -1, true, s.Vandaag());
    // The later marriages that the family writes.
    std::vector<ClsFeitRecord> inGezin;
    if (std::any_of(feiten.begin(), feiten.end(), [](const ClsFeitRecord& f) { return f.Soort == ClsFeitRecord::Categorie; }))
        for (const ClsPersoonKoppeling& q : db.koppelingenVanPersoon(p.Id, NsKoppelingrollen::Partner, false))
            for (LaterHuwelijk& h : laterHuwelijken(s, db, p.Id, q.Koppeling.Persoon2Id, q.Koppeling.RelatieId))
                inGezin.push_back(h.feit);
    for (const ClsFeitRecord& f : feiten) {
        if (achtervoegsel && f.Id == achtervoegsel->Id)
            continue;   // the name wrote it
        if (const auto gezin = std::find_if(inGezin.begin(), inGezin.end(),
                                            [&](const ClsFeitRecord& h) { return h.Id == f.Id; });
            gezin != inGezin.end()) {
            inGezin.erase(gezin);
            continue;
        }
        // A category's value stands in its note, and goes out on its line.
        QString notitie = f.NotitieId != 0 ? ExportText(s, db.notities, f.NotitieId) : QString();
        if (f.Soort == ClsFeitRecord::Titel)
            NsNotitieregel::Neem(notitie, NsNotitieregel::Naamdeel);
        QString waarde;
        if (f.Soort == ClsFeitRecord::Categorie)
            waarde = NsNotitieregel::Neem(notitie, NsNotitieregel::Waarde).value_or(QString());
        if (!schrijfFeitregels(s, db, f, waarde))
            continue;
        for (const uint32_t id : schrijfFeitdetails(s, db, p.Id, f, notitie))
            onderGebeurtenis.push_back(id);
    }
    return onderGebeurtenis;
}

void WriteLaterMarriages(ClsGedcomSchrijver& s, ClsDatabase& db, int32_t husband, int32_t wife, int32_t relatieId)
{
    for (LaterHuwelijk& h : laterHuwelijken(s, db, uint32_t(husband), uint32_t(wife), uint32_t(relatieId))) {
        s.WriteLine(1, u"1 MARR"_s);
        if (h.type)
            s.WriteLine(2, u"2 TYPE "_s + *h.type, true);
        schrijfFeitdetails(s, db, uint32_t(husband), h.feit, h.notitie);
    }
}

void WriteFlagTags(ClsGedcomSchrijver& s, ClsDatabase& db, const P& p)
{
    const GedcomVoorkeuren& v = voorkeuren(s);
    const auto vlag = [&](P::Vlag bit, const char16_t* r) {
        if (p.vlag(bit))
            s.WriteLine(1, QString::fromUtf16(r));
    };
    if (s.EigenTags()) {
        vlag(P::Kinderloos, u"1 _NOCHILD");
        vlag(P::Partnerloos, u"1 _NOPARTNER");
        vlag(P::HandmatigeSorteringKinderen, u"1 _SORTCHILD");
        vlag(P::HandmatigeSorteringPartner, u"1 _SORTPARTNER");
        if (Nseigenschappen::ReferencePerson != 0 && uint32_t(Nseigenschappen::ReferencePerson) == p.Id)
            s.WriteLine(1, u"1 _REFERENCE"_s);

        const struct {
            int32_t id;
            P::Vlag bit;
            const char16_t* vlagregel;
            const char16_t* categorie;
        } herinneringen[] = {
            {p.Check1Id, P::CheckAnders1, u"1 _INQUVAR1", u"1 _INQUVAR1CAT "},
            {p.Check2Id, P::CheckAnders2, u"1 _INQUVAR2", u"1 _INQUVAR2CAT "},
            {p.Check3Id, P::CheckAnders3, u"1 _INQUVAR3", u"1 _INQUVAR3CAT "},
        };
        for (const auto& h : herinneringen) {
            const QString t = tekst(s, db.uitzoeken, h.id);
            if (t.isEmpty())
                continue;
            vlag(h.bit, h.vlagregel);
            s.WriteLine(1, QString::fromUtf16(h.categorie) + t, true);
        }

        vlag(P::Bold, u"1 _BOLD");
        vlag(P::Italic, u"1 _ITALIC");
        vlag(P::Underline, u"1 _UNDERLINE");
        if (p.vlag(P::GebruikKleur))
            s.WriteLine(1, u"1 _COLOR "_s + getal(p.Kleur));
        vlag(P::CheckGeboorte, u"1 _INQUBIRT");
        vlag(P::CheckRelatie, u"1 _INQURELA");
        vlag(P::CheckKinderen, u"1 _INQUCHIL");
        vlag(P::CheckOverlijden, u"1 _INQUDEAT");
        vlag(P::NietMeenemenInPersoonscontrole, u"1 _NOCHECK");

        const bool notitieAan = v.ExportNotePublish && p.ToestemmingsnotitieId > 0;
        const bool notitie = notitieAan && !tekst(s, db.notities, p.ToestemmingsnotitieId).isEmpty();
        if (p.vlag(P::ToestemmingVoorPublicatie) || p.vlag(P::UitsluitenVanPublicatie) || notitie) {
            s.WriteLine(1, u"1 _PRIVACY"_s);
            vlag(P::ToestemmingVoorPublicatie, u"2 _PUBLISH");
            vlag(P::UitsluitenVanPublicatie, u"2 _OBJECTION");
            if (notitie)
                WriteNoteLink(s, db, 2, uint32_t(p.ToestemmingsnotitieId));
        }
    }
    if (p.NotitieIdPersoon > 0) {
        // The citations of the person and its name that the note keeps go out as citations;
        // the name's were written with the name.
        QString notitie = ExportText(s, db.notities, uint32_t(p.NotitieIdPersoon));
        const qsizetype voor = notitie.size();
        schrijfBronvermeldingen(s, db, notitie, false);
        // The later links to a file went out with the media, the later codes with the first.
        NsNotitieregel::NeemAlle(notitie, NsNotitieregel::Medium);
        NsNotitieregel::NeemAlle(notitie, NsNotitieregel::Code);
        if (v.ExportNotePerson) {
            if (notitie.size() == voor)
                WriteNoteLink(s, db, 1, uint32_t(p.NotitieIdPersoon));
            else
                WriteNoteLink(s, db, 1, uint32_t(p.NotitieIdPersoon), notitie);
        }
    }
}

void WriteLinks(ClsGedcomSchrijver& s, ClsDatabase& db, const P& p)
{
    std::vector<GedcomKoppelstap> stappen;
    PlanLinks(s, db, p, stappen);
    WriteLinkSteps(s, int32_t(p.Id), stappen);
    WriteStamps(s, p);
}

void PlanLinks(ClsGedcomSchrijver& s, ClsDatabase& db, const P& p, std::vector<GedcomKoppelstap>& stappen)
{
    planAssociaties(s, db, p, stappen);
    planGezinnen(s, db, p, stappen);
}

void WriteLinkSteps(ClsGedcomSchrijver& s, int32_t persoonId, std::span<const GedcomKoppelstap> stappen)
{
    schrijfKoppelstappen(s, persoonId, stappen);
}

void WriteStamps(ClsGedcomSchrijver& s, const P& p)
{
    schrijfStempels(s, p);
}

void PrepareParts(ClsGedcomSchrijver& s, ClsDatabase& db)
{
    relatiesVanEenPartner(s, db);
}

} // namespace GedcomIndividu

namespace {

// The person as the record shows it: a private copy, since the privacy check may reduce
// it and only what it leaves is written; nothing for a person left out.
std::optional<ClsPersoonRecord> exportpersoon(ClsDatabase& db, int32_t persoonId)
{
    if (persoonId <= 0)
        return std::nullopt;
    std::optional<ClsPersoonRecord> persoon = db.zoekPersoonRecord(uint32_t(persoonId));
    if (!persoon || !db.privacyToegestaan(*persoon, true))
        return std::nullopt;
    return persoon;
}

// The record up to its family links.
void schrijfTotKoppelingen(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsPersoonRecord& persoon)
{
    using namespace GedcomIndividu;
    WriteIdentity(schrijver, db, persoon);
    WriteNames(schrijver, db, persoon);
    WriteSex(schrijver, persoon);
    std::vector<uint32_t> onderGebeurtenis = WriteVitalEvents(schrijver, db, persoon);
    for (const uint32_t id : WriteFacts(schrijver, db, persoon))
        onderGebeurtenis.push_back(id);
    WritePersonMedia(schrijver, db, persoon.Id, onderGebeurtenis,
                     persoon.NotitieIdPersoon > 0 ? ExportText(schrijver, db.notities, uint32_t(persoon.NotitieIdPersoon))
                                                  : QString());
    WriteFlagTags(schrijver, db, persoon);
}

}

void WriteIndividual(ClsGedcomSchrijver& schrijver, ClsDatabase& db, int32_t persoonId)
{
    const std::optional<ClsPersoonRecord> persoon = exportpersoon(db, persoonId);
    if (!persoon)
        return;
    schrijfTotKoppelingen(schrijver, db, *persoon);
    GedcomIndividu::WriteLinks(schrijver, db, *persoon);
}

bool WriteIndividualApart(ClsGedcomSchrijver& deel, ClsDatabase& db, int32_t persoonId,
                          std::vector<GedcomKoppelstap>& stappen, qsizetype& koppelingenOp)
{
    const std::optional<ClsPersoonRecord> persoon = exportpersoon(db, persoonId);
    if (!persoon)
        return false;
    schrijfTotKoppelingen(deel, db, *persoon);
    koppelingenOp = deel.UitvoerGrootte();
    GedcomIndividu::PlanLinks(deel, db, *persoon, stappen);
    GedcomIndividu::WriteStamps(deel, *persoon);
    return true;
}
