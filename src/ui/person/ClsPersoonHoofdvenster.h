#pragma once
// The person view: everything the main window shows of one person, read from the open
// tree (Nskestrum::OpenDatabase). The lists are copies; a fill re-reads them all, and the
// field setters write through the view into the person or the current relation and store
// that record at once.
//
// The current partner follows the relation (huidigeRelatieId) across fills; the current
// media row stays inside the list. Main thread only, except groepPersonen, which the
// persons-in-group job hands over with a queued call (neemGroepPersonenOver); a fill and the
// destruction stop that job first.

#include "database/ClsMyHeritageMatchRecord.h"
#include "database/ClsMyHeritageValueAddRecord.h"
#include "database/ClsPersoonKoppeling.h"
#include "store/ClsFeitRecord.h"
#include "store/ClsGroepRecord.h"
#include "store/ClsLevensloop.h"
#include "store/ClsMateriaalHoofdvenster.h"
#include "store/ClsPersoonRecord.h"
#include "store/ClsRelatieRecord.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class ClsDatabase;
class ClsGridDoel;

// One relation row: the relation, the witnesses of its events in event-date order, and
// links the main window tests; a copy starts with both lists empty.
struct RelatieRij {
    ClsRelatieRecord relatie;
    PersoonKoppelingVector getuigen;
    PersoonKoppelingVector overigeKoppelingen;

    RelatieRij() = default;
    explicit RelatieRij(const ClsRelatieRecord& r) : relatie(r) {}
    RelatieRij(const RelatieRij& ander) : relatie(ander.relatie) {}
    RelatieRij& operator=(const RelatieRij& ander)
    {
        relatie = ander.relatie;
        getuigen.clear();
        overigeKoppelingen.clear();
        return *this;
    }
    RelatieRij(RelatieRij&&) = default;
    RelatieRij& operator=(RelatieRij&&) = default;
};

class ClsPersoonHoofdvenster {
public:
    ClsPersoonHoofdvenster(uint32_t persoonId, bool levensloopLegen);
    ~ClsPersoonHoofdvenster();
    ClsPersoonHoofdvenster(const ClsPersoonHoofdvenster&) = delete;
    ClsPersoonHoofdvenster& operator=(const ClsPersoonHoofdvenster&) = delete;

    // ---- Data

    void Vul(bool levensloopLegen);
    void LeesMateriaal();
    void LeesOnlineGegevens();
    void LeesKinderen();
    bool KiesRelatie(int32_t token, int32_t rij);
    const ClsPersoonKoppeling& huidigeRelatie() const;
    const ClsMateriaalHoofdvenster& MateriaalRij(int32_t index) const;
    const ClsMateriaalHoofdvenster& HuidigMateriaal() const;
    int32_t zetRij(int32_t index);
    uint32_t HuidigMateriaalRecord() const;
    // The members of the selected group, from the persons-in-group job (main thread).
    void neemGroepPersonenOver(std::vector<ClsPersoonRecord> personen);

    // ---- Grid texts

    static void VulGrid(ClsPersoonHoofdvenster& view, int32_t token, ClsGridDoel& grid);
    static void VulPartnerGrid(ClsPersoonHoofdvenster& view, ClsGridDoel& grid);
    static void VulKinderenGrid(ClsPersoonHoofdvenster& view, ClsGridDoel& grid);
    static void VulOudersGrid(ClsPersoonHoofdvenster& view, ClsGridDoel& grid);
    static void VulGezinGrid(ClsPersoonHoofdvenster& view, ClsGridDoel& grid);
    static bool AlleKinderenGemeenschappelijk(const ClsPersoonHoofdvenster& view);
    static QString PartnerStatusTekst(const ClsPersoonHoofdvenster& view);

    // ---- Field setters. A text a text table refuses leaves the field as it was, a store
    // the database refuses re-reads the record; the user is told in both cases. Letters
    // in a number field are refused with a message and change nothing.

    QString ZetTekstveld(bool schrijf, const QString& naam, const QString& waarde);
    QString WijzigTekstveld(const QString& naam, const QString& waarde);
    int32_t ZetOverigVeld(bool schrijf, const QString& naam, int32_t waarde);
    int32_t WijzigOverigVeld(const QString& naam, int32_t waarde);
    // shift: the Shift key is held (the publish flag then goes to every media link).
    bool ZetKeuzeveld(bool schrijf, const QString& naam, bool waarde, bool shift = false);
    bool WijzigKeuzeveld(const QString& naam, bool waarde, bool shift = false);

    // ---- Child and relation order

    void BewaarRelatieVolgorde();
    void BewaarKinderVolgorde();
    void VerplaatsRij(int32_t rij, int32_t richting);
    void VolgordeNaarAnderOuder(int32_t rij);
    void ZetKindervolgordeAnderOuder(int32_t rij, bool aan);

    // ---- What the main window installs: selecting a child row after LeesKinderen (-1:
    // none), and fitting the fact rows to the panel after the facts grid was filled.
    std::function<void(int32_t rij)> selecteerKindrij;
    std::function<void()> feitRijhoogtesAanpassen;

    // ---- The members, in the order of the view's data model
    ClsMateriaalHoofdvenster legeMateriaalRij{0};
    std::vector<ClsFeitRecord> feiten;
    std::vector<int32_t> gebeurtenisRecordIds;
    PersoonKoppelingVector broersEnZussen;
    std::vector<ClsGroepRecord> groepen;
    int32_t huidigePartner = -1;
    int32_t persoonId = 0;
    PersoonKoppelingVector kinderen;
    std::vector<ClsLevensloop> levensloop;
    ClsMyHeritageMatchRecord onlineMatch;
    std::vector<ClsMateriaalHoofdvenster> materiaal;
    std::vector<int32_t> gebeurtenisCodes;
    std::vector<ClsMyHeritageValueAddRecord> aanvullingenRecordMatches;
    PersoonKoppelingVector ouders;
    PersoonKoppelingVector partners;
    ClsPersoonKoppeling legePartner;
    ClsPersoonRecord persoon;
    PersoonKoppelingVector legeGetuigen;
    ClsPersoonRecord opgeslagenPersoon;
    std::vector<ClsPersoonRecord> groepPersonen;
    int32_t huidigMateriaal = -1;
    int32_t huidigeRelatieId = 0;
    std::vector<RelatieRij> relaties;
    PersoonKoppelingVector alsGetuige;
    PersoonKoppelingVector getuigenGeboorte;
    PersoonKoppelingVector getuigenOverlijden;
    std::vector<ClsMyHeritageValueAddRecord> aanvullingenSmartMatches;

private:
    ClsDatabase* database() const;
    bool heeftHuidigeRelatie() const;
    ClsRelatieRecord& huidigeRelatieRecord();
    // Stores persoon (old state opgeslagenPersoon); a refused store re-reads the person.
    void bewaarPersoon();
    void bewaarHuidigeRelatie();
    QString mediaTitel(bool schrijf, const QString& waarde);
    int32_t mediaGebeurtenis(bool schrijf, int32_t waarde);
    bool mediaPubliceren(bool schrijf, bool waarde, bool shift);
    uint32_t anderOuder(int32_t rij);
};
