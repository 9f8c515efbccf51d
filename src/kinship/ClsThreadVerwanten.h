#pragma once
// The relatives of a reference person within G generations, on a worker thread: the person
// itself, its biological ancestors and every biological descendant of each of them, as long
// as the generations up to the common ancestor and down from it add up to at most G. One
// row per relative, appended to the caller's list, with its kinship code to the reference
// person; a relative through both members of a couple carries the mother's line as its
// second code.
//
// The ancestors are listed on the worker (the tables guard their reads), which keeps the
// child links the walk reads for each, so that no ancestor's links are read twice. Every
// change of the result and every read for a row runs on the main thread, as calls synchronised with it, a
// time slice of ancestors per call, so that a large tree costs no hand-over per ancestor
// and the main thread still handles its events between slices. The stop request is tested
// between ancestors and between child links.
//
// Started and stopped through ClsThreadOndersteuningVerwanten; frees itself after a normal end.

#include "kinship/ClsIdTabel.h"
#include "kinship/ClsVerwantenlijstregel.h"
#include "kinship/ClsVoorouderslijst.h"
#include "platform/NsGeheugen.h"
#include "platform/ClsThreadBasis.h"
#include "settings/PrivacyModusPerThread.h"
#include "store/ClsPersoonRecord.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class ClsDatabase;
class ClsKoppelingRecord;

class ClsThreadVerwanten : public ClsThreadBasis {
public:
    using Voortgang = std::function<void(int32_t totaal, int32_t gedaan)>;
    using Regelindex = std::unordered_map<uint32_t, uint32_t>;
    // The longest stretch of work per synchronised call, give or take a tick of the coarse
    // clock that measures it.
    static constexpr int TijdvakMs = 20;
    // The pause of the worker between two slices.
    static constexpr int PauzeMs = 1;
    static constexpr int32_t MaxGeneratieLimiet = 63;

    // Created suspended; G is brought into 0..63.
    ClsThreadVerwanten(const ClsPersoonRecord& persoon, std::vector<ClsVerwantenlijstregel>* regels,
                       const Regelindex& regelIndex, int32_t maxGeneraties, Voortgang onVoortgang);
    ~ClsThreadVerwanten() override;

    int32_t maxGeneraties() const { return m_maxGeneraties; }

protected:
    void voerUit() override;

private:
    void maakRuimte(NsGeheugen::AanwezigOpAchtergrond& ruimte);
    void MeldStart();
    void VerwerkVoorouder();
    void MeldVoortgang();
    void MeldEinde();
    // A child link with what the walk and the order of the children need.
    struct Kindkoppeling {
        uint32_t kind;
        int32_t soort;
        int32_t zekerheid;
        ClsDatum eerste;
        ClsTijd tijd;
        // The child's record in Kinderen::gelezen, read only for a child not listed yet; -1.
        int32_t gelezen;
        // The child's row when it was listed already; -1.
        int32_t rij;
    };
    struct Kinderen {
        std::vector<Kindkoppeling> links;
        std::vector<ClsPersoonRecord> gelezen;
    };
    struct Kindreeks;
    // The children of a person in the order of the child query, put in kinderen; the links
    // from the reeks when given (the ones the ancestor walk read), else from the tree.
    void kinderenVan(ClsDatabase& database, uint32_t persoon, const Kindreeks* reeks, Kinderen& kinderen);
    // Keeps the child links the ancestor walk read, for the ancestors that walk down.
    void bewaarKinderen(uint64_t nummer, const std::vector<ClsKoppelingRecord>& koppelingen);
    // The child links the walk kept for the ancestor entered under this number, or nullptr;
    // asked in ascending number order.
    const Kindreeks* bewaardeKinderen(uint64_t nummer);
    void VoegNakomelingenToe(uint32_t persoon, int32_t resterend, uint64_t voorouder, uint64_t lijn, uint32_t zekerheid,
                             const Kindreeks* reeks = nullptr);
    uint32_t voegRegelToe(const ClsPersoonRecord& persoon, uint64_t voorouder, uint64_t lijn, uint32_t zekerheid);
    int32_t totaal() const { return int32_t(m_voorouders.Aantal()); }

    int32_t m_maxGeneraties;
    uint32_t m_positie = 0;
    ClsPersoonRecord m_persoon;
    ClsVoorouderslijst m_voorouders;
    Voortgang m_onVoortgang;
    int32_t m_aantalVerwerkt = 0;
    std::vector<ClsVerwantenlijstregel>* m_regels;
    ClsIdTabel<uint32_t> m_regelIndex;
    // The child links (role child, in the table's order) the ancestor walk read: a run of
    // m_kindlinks per ancestor, by the number it was first entered under (sorted after the
    // walk, so that the ancestors in number order find theirs by moving on).
    struct Kindlink {
        uint32_t kind;
        int32_t soort;
        int32_t zekerheid;
    };
    struct Kindreeks {
        uint64_t nummer = 0;
        uint32_t begin = 0;
        uint32_t aantal = 0;
    };
    std::vector<Kindlink> m_kindlinks;
    std::vector<Kindreeks> m_kindreeksen;
    // The children being walked at each depth left (the generations still to go down): a
    // level keeps its own while the walk goes down, and their room serves every ancestor.
    std::vector<Kinderen> m_kinderen;
    size_t m_volgendeReeks = 0;
    // The worker reads the tree in the privacy mode of the thread that started it.
    std::optional<ClsPrivacymodusVanWerker> m_privacymodus;
};
