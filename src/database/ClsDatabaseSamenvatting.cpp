// The light reads of the summaries: the display name and the parents of each relative a
// summary names, kept while everything they are made from stays as it is.

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/Nskestrum.h"

#include <array>
#include <mutex>

namespace {

// What a kept display name or parent list depends on besides the person's id: the tables
// they are read from (the privacy check's included), today (the age) and the privacy
// filter's settings and mode.
struct Stempel {
    uint64_t tabellen = 0;
    uint32_t vandaag = 0;
    int32_t privacymodus = -1;   // -1: the filter is off
    bool niets = false;
    bool naam = false;
    bool naamGeboorte = false;
    bool tekst = false;
    int32_t naOverlijden = 0;
    int32_t naRelatie = 0;
    int32_t naGeboorte = 0;
    QString tekstTePubliceren;

    friend bool operator==(const Stempel&, const Stempel&) = default;
};

Stempel huidigStempel(const ClsDatabase& db)
{
    Stempel s;
    // A sum of counts that only grow changes whenever one of them does.
    for (const ClsBestandbasis* tabel :
         {static_cast<const ClsBestandbasis*>(&db.personen), static_cast<const ClsBestandbasis*>(&db.koppelingen),
          static_cast<const ClsBestandbasis*>(&db.relaties), static_cast<const ClsBestandbasis*>(&db.relatieIndex),
          static_cast<const ClsBestandbasis*>(&db.feiten), static_cast<const ClsBestandbasis*>(&db.feitenkoppelingen),
          static_cast<const ClsBestandbasis*>(&db.achternamen), static_cast<const ClsBestandbasis*>(&db.tussenvoegsels),
          static_cast<const ClsBestandbasis*>(&db.voornamen)})
        s.tabellen += tabel->wijzigingsstand();
    ClsDatum vandaag;
    vandaag.Vandaag();
    s.vandaag = vandaag.waarde();
    const auto& privacy = Nsinstellingen::PreferencesPrivacy;
    s.tekstTePubliceren = privacy.TextToPublish;
    if (Nskestrum::IndexSavingSuspended.load() || !privacy.Active)
        return s;
    s.privacymodus = PrivacyModusPerThread::HuidigeModus();
    s.niets = privacy.PublishNothing;
    s.naam = privacy.PublishName;
    s.naamGeboorte = privacy.PublishNameBirth;
    s.tekst = privacy.PublishText;
    s.naOverlijden = privacy.YearsAfterDeath;
    s.naRelatie = privacy.YearsAfterRelation;
    s.naGeboorte = privacy.YearsAfterBirth;
    return s;
}

constexpr size_t MeesteOuders = 4;

} // namespace

// One slot per person id: kept when its generation is the cache's. A new stamp starts a
// new generation, which leaves every slot behind at once.
struct ClsDatabase::Samenvattingscache {
    struct Plaats {
        uint32_t generatie = 0;
        uint8_t aantalOuders = 0;
        std::array<Ouderkoppeling, MeesteOuders> ouders{};
        QString weergavenaam;
    };
    std::mutex mutex;
    Stempel stempel;
    uint32_t generatie = 0;
    std::vector<Plaats> plaatsen;
};

std::shared_ptr<ClsDatabase::Samenvattingscache> ClsDatabase::maakSamenvattingscache()
{
    return std::make_shared<Samenvattingscache>();
}

void ClsDatabase::samenvattingsverwant(const ClsPersoonRecord& persoon, Samenvattingsverwant& verwant)
{
    const auto maak = [&] {
        verwant.weergavenaam = persoonWeergavenaam(persoon, false, false);
        verwant.ouders = ouderkoppelingen(persoon.Id);
    };
    if (persoon.Id == 0 || persoon.Id >= GrootsteSamenvattingscache) {
        maak();
        return;
    }
    Samenvattingscache& cache = *m_samenvattingscache;
    const Stempel voor = huidigStempel(*this);
    uint32_t generatie = 0;
    {
        const std::lock_guard slot(cache.mutex);
        if (cache.generatie == 0 || !(cache.stempel == voor)) {
            cache.stempel = voor;
            ++cache.generatie;
        } else if (persoon.Id < cache.plaatsen.size()) {
            const Samenvattingscache::Plaats& plaats = cache.plaatsen[persoon.Id];
            if (plaats.generatie == cache.generatie) {
                verwant.weergavenaam = plaats.weergavenaam;
                verwant.ouders.assign(plaats.ouders.begin(), plaats.ouders.begin() + plaats.aantalOuders);
                return;
            }
        }
        generatie = cache.generatie;
    }
    maak();
    // Kept only when nothing changed while it was made (a partner link corrected on
    // reading, another thread's write).
    if (verwant.ouders.size() > MeesteOuders || !(huidigStempel(*this) == voor))
        return;
    const std::lock_guard slot(cache.mutex);
    if (cache.generatie != generatie)
        return;
    if (persoon.Id >= cache.plaatsen.size())
        cache.plaatsen.resize(std::min<size_t>(GrootsteSamenvattingscache, std::max<size_t>(persoon.Id + 1, cache.plaatsen.size() * 2)));
    Samenvattingscache::Plaats& plaats = cache.plaatsen[persoon.Id];
    plaats.generatie = generatie;
    plaats.aantalOuders = uint8_t(verwant.ouders.size());
    std::copy(verwant.ouders.begin(), verwant.ouders.end(), plaats.ouders.begin());
    plaats.weergavenaam = verwant.weergavenaam;
}

ClsDatabase::Samenvattingskoppelingen ClsDatabase::samenvattingskoppelingen(const ClsPersoonRecord& persoon)
{
    using P = ClsPersoonRecord;
    const std::vector<ClsKoppelingRecord> blok = koppelingenVan(persoon.Id);
    Samenvattingskoppelingen uit;
    uit.partners = koppelingenUitBlok(blok, NsKoppelingrollen::Partner, persoon.vlag(P::HandmatigeSorteringPartner));
    uit.kinderen = koppelingenUitBlok(blok, NsKoppelingrollen::Kind, persoon.vlag(P::HandmatigeSorteringKinderen));
    uit.ouders = koppelingenUitBlok(blok, NsKoppelingrollen::Ouder, false);
    return uit;
}
