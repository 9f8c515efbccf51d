#pragma once
// The merge of two persons of the open tree, without a window: the person to keep (1) and
// the person to delete (2), the rows of the seven comparison tabs aligned side by side, the
// take-over ticks, the cell texts, and the apply of each tab.
//
// Every confirmation is one unit. A move first stores the new link, fact or join and
// removes the old one only after that succeeded; when any write of the confirmation fails,
// ClsSamenvoegHerstelpunt puts back what the confirmation wrote, so both persons and their
// families are as they were, and the answer names what failed.

#include "checks/NsDirecteVerwantschap.h"
#include "database/ClsPersoonKoppeling.h"
#include "store/ClsFeitRecord.h"
#include "store/ClsMateriaalHoofdvenster.h"
#include "store/ClsPersoonRecord.h"
#include "store/ClsRelatieRecord.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

class ClsDatabase;

// The steps of the merge, in tab order.
enum Samenvoegstap : int {
    StapPersoon = 0,
    StapRelaties,
    StapOverigeKinderen,
    StapOuders,
    StapFeiten,
    StapBetrokkenBij,
    StapMateriaal,
    StapAfsluiten,
};
inline constexpr int AantalGridstappen = 7;

// The five columns of every comparison grid.
enum Samenvoegkolom : int {
    KolomKenmerk = 0,
    KolomPersoon1OudeWaarde,
    KolomPersoon2Waarde,
    KolomOvernemen,
    KolomPersoon1NieuweWaarde,
};

class ClsSamenvoegen {
public:
    struct Uitslag {
        bool gelukt = true;
        QString melding;   // translated; empty when there is nothing to say
    };

    explicit ClsSamenvoegen(ClsDatabase& db);
    ClsDatabase& database() const { return m_db; }

    // The two persons as the tree holds them (unfiltered copies); 0 or an unknown id: none.
    void zetPersonen(uint32_t behouden, uint32_t verwijderen);
    // Reads both persons again and refills every tab; ticks are lost.
    void PersonenHerladen();
    // The refusal of this pair (untranslated), empty for two different persons.
    QString Weigering() const;
    bool TweeVerschillendePersonen() const { return persoon1Id != 0 && persoon2Id != 0 && persoon1Id != persoon2Id; }
    // False while the tree refuses writes (read-only mode, a maintenance job).
    static bool SchrijvenToegestaan();
    // What the person to delete is of the person to keep ("grootvader"), empty when they are
    // no such kin (NsDirecteVerwantschap); read when the persons are set.
    const QString& Verwantschap() const { return m_verwantschap; }
    // The question asked before kin are merged, and the refusal shown when it is answered
    // Nee; both empty when they are no kin.
    QString Verwantschapsvraag() const;
    QString Verwantschapsweigering() const;

    // ---- Grids

    void AllesVullen();
    void Vul(int stap);
    int Rijen(int stap) const;
    QString CelTekst(int stap, int kolom, int rij) const;
    bool MagWijzigen(int stap, int rij) const;
    // Why a row cannot be ticked because its link would make the merged person his own kin
    // ("kan niet: zou zijn eigen grootvader worden"), translated; empty otherwise.
    QString Blokkering(int stap, int rij) const;
    bool Aangevinkt(int stap, int rij) const;
    void ZetVink(int stap, int rij, bool aan);
    // Rows whose two value cells are both empty are out of sight.
    bool RijVerborgen(int stap, int rij) const;
    bool TabZichtbaar(int stap) const;
    static QString KolomKop(int kolom);
    QString PersoonTekst(const ClsPersoonRecord& persoon) const;

    // ---- Partner choice of the relations tab (kant 1: keep, 2: delete; index into relaties1/2)

    QString PartnerTekst(int kant, int index) const;
    bool MagPartnerKiezen(int kant, int index) const;
    void KiesPartner(int kant, int index);
    // Whether the chosen pair can be merged ("Bevestigen" shown on the relations tab).
    bool RelatiesSamenvoegbaar() const;
    static bool IsToegevoegdePartner(const ClsPersoonKoppeling& k) { return k.Koppeling.RelatieId == 0; }

    // ---- Applying

    // Applies the tab's ticks and refills every tab.
    Uitslag Bevestig(int stap);
    // Deletes the person to delete; false when the tree refused.
    bool VerwijderPersoon2();
    // What the person to delete has and the person to keep lacks, which the delete would
    // drop: one line per item ("Ouder: Id 7; Frans Vries"), read from the tree as it
    // stands (both persons are read again and every tab refilled).
    QStringList NietOvergenomen();
    // What the confirmations so far replaced of the person to keep ("Datum geboorte: 1 mei
    // 1850"), notes first; a note is never replaced but joined, the kept lines first.
    const QStringList& Vervangen() const { return m_vervangen; }
    // The groups the person to delete is in and the person to keep is not, and the group
    // rules that name the person to delete ("Groep: Leiden", "Groepsregel van Leiden: ...").
    // The delete hands them to the person to keep: two records of one person belong to the
    // same groups.
    QStringList Groepsovername();
    // The question before the delete that names what the person to keep lost, what the
    // person to delete loses and the groups the person to keep takes over (at most a
    // screenful each); empty when there is nothing to name.
    QString Verwijdervraag();
    // A note with the other one's text after it; the note alone when it holds it already.
    static QString SamengevoegdeNotitie(const QString& behouden, const QString& verwijderen);

    // ---- State (read by the window and the tests)

    ClsPersoonRecord persoon1;
    ClsPersoonRecord persoon2;
    uint32_t persoon1Id = 0;
    uint32_t persoon2Id = 0;
    int gekozenRelatie1 = -1;
    int gekozenRelatie2 = -1;
    PersoonKoppelingVector relaties1;
    PersoonKoppelingVector relaties2;
    // Witness blocks by block id (265 birth, 269 death, 130 the relation): aligned rows.
    std::map<int, PersoonKoppelingVector> koppelingRijen1;
    std::map<int, PersoonKoppelingVector> koppelingRijen2;
    std::map<int, int> eersteRij;
    PersoonKoppelingVector relatieKinderen1;
    PersoonKoppelingVector relatieKinderen2;
    PersoonKoppelingVector kinderRijen1;
    PersoonKoppelingVector kinderRijen2;
    PersoonKoppelingVector ouders1;
    PersoonKoppelingVector ouders2;
    std::vector<ClsFeitRecord> feiten2;
    std::vector<ClsFeitRecord> feitRijen1;
    std::vector<ClsFeitRecord> feitRijen2;
    PersoonKoppelingVector betrokkenBij2;
    PersoonKoppelingVector betrokkenBijRijen1;
    PersoonKoppelingVector betrokkenBijRijen2;
    std::vector<ClsMateriaalHoofdvenster> materiaal2;
    std::vector<ClsMateriaalHoofdvenster> materiaalRijen1;
    std::vector<ClsMateriaalHoofdvenster> materiaalRijen2;

    // Person field rows: rows 1 to AantalPersoonvelden; the field id of a row.
    static constexpr int AantalPersoonvelden = 51;
    static constexpr int AantalRelatievelden = 17;
    static int Persoonveld(int rij);
    static int Relatieveld(int rij);
    // The row of a field id in the person grid, -1 when it has none.
    static int RijVanPersoonveld(int veld);
    // The sex as its row shows it: "man", "vrouw", empty when unknown.
    static QString GeslachtTekst(uint8_t geslacht);
    // The question asked before the person tab is confirmed when one person is a man and
    // the other a woman (the answer the row's box gives included); empty when they agree.
    QString Geslachtvraag() const;
    static int RijVanRelatieveld(int veld);
    // The label of a witness row: role and event of the link role, from the kept entry or
    // else the deleted one ("Doper doop").
    static QString GetuigeLabel(const ClsPersoonKoppeling& behouden, const ClsPersoonKoppeling& verwijderen);

    // Aligns two link lists: one row per linked person and role, in the general link order.
    static void KoppelingenUitlijnen(const PersoonKoppelingVector& een, const PersoonKoppelingVector& twee,
                                     PersoonKoppelingVector& rijen1, PersoonKoppelingVector& rijen2);
    PersoonKoppelingVector KinderenBuitenRelaties(uint32_t persoonId);
    PersoonKoppelingVector KinderenInRelatie(uint32_t persoonId, uint32_t relatieId);

private:
    QString tekst(int tabel, int64_t id) const;
    QString persoonCel(int kolom, int rij) const;
    QString relatieCel(int kolom, int rij) const;
    QString overigeCel(int stap, int kolom, int rij) const;
    ClsRelatieRecord gekozenRelatie(int kant) const;
    QString linkTekst(const ClsPersoonKoppeling& k) const;
    QString kies(int stap, int kolom, int rij, const QString& label, const QString& een, const QString& twee) const;

    void vulPersoon();
    void vulRelaties();
    void vulRelatieRijen();
    void vulOverigeKinderen();
    void vulOuders();
    void vulFeiten();
    void vulBetrokkenBij();
    void vulMateriaal();
    void standaardPartnerKeuze();
    void nieuweVinken(int stap);
    void standaardVinken(int stap);

    void neemPersoonOver();
    void neemRelatieOver();
    void neemKinderenOver();
    void neemOudersOver();
    void neemFeitenOver();
    void neemGetuigeBijOver();
    void neemMateriaalOver();
    uint32_t nieuweRelatieId();

    ClsDatabase& m_db;
    // A link of one of the two that the merged person may not get (his own ancestor as his
    // child, his parent as his partner) has no box that can be ticked.
    bool maaktEigenVerwant(int stap, int rij) const;
    // What the row's link would make of the merged person or his kin ("zou zijn eigen
    // grootvader worden"), empty when it makes no such kin.
    QString eigenVerwantschap(int stap, int rij) const;

    std::array<std::vector<char>, AantalGridstappen> m_vinken;
    NsDirecteVerwantschap::Kring m_kring;
    QStringList m_vervangen;
    void neemGroepenOver();
    // The text id of the note the person to keep gets from two note ids.
    int32_t notitieNaOvername(int32_t behouden, int32_t verwijderen);
    QString m_verwantschap;
    std::vector<uint32_t> m_getrokkenIds;
};
