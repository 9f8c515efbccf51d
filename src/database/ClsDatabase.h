#pragma once
// One family tree as the program holds it: the 44 tables of its component files, the
// paths derived from the tree file, and the life of the tree (create, open, save, close)
// with the operations on persons, relations, materials, links, facts and groups that keep
// those tables consistent.
//
// While a tree is open its component files lie unpacked in the working folder beside the
// tree file ("_0xB7E4C350_" + name), which also holds the session lock "ZL". Saving packs
// the folder back into the tree file; closing releases the lock and removes the folder.
//
// Concurrency: worker threads read the open tree while the main thread edits it. Every
// table guards itself; lookups hand out copies, never pointers into a table. Opening,
// saving, closing and the operations that change data belong to the main thread (the
// GEDCOM import also adds data from its worker). Operations that change data respect
// the write guard of the tables (the user's read-only mode, a maintenance job's thread).
//
// The database reaches the user only through the user services (util) and the windows
// only through ClsVensteraanroepen, so it runs without widgets.
//
// Errors: the tables raise ClsTabelFout and have logged it as they raised it
// (store/ClsTabelFout.h). The database catches it and answers false or an empty result; it
// writes no log line of that failure again, only a line of its own where the failure
// means more (a fact left without its owner). A caller that gets false knows the cause
// is in the log; a window tells the user what it could not do.

#include "store/ClsConditieRecord.h"
#include "database/ClsMyHeritageMatchRecord.h"
#include "database/ClsMyHeritageMatchStore.h"
#include "database/ClsMyHeritageValueAddRecord.h"
#include "database/OnlineZoekOpdracht.h"
#include "database/ClsPersoonKoppeling.h"
#include "database/ClsOpdrachtherstel.h"
#include "database/ClsStamboomgegevens.h"
#include "database/ClsStamboomslot.h"
#include "database/ClsStamboomlezer.h"
#include "store/ClsBestandMetAantekeningNoderecords.h"
#include "store/ClsBestandMetDatarecords.h"
#include "store/ClsBestandMetGenericListRecords.h"
#include "store/ClsBestandMetIndexrecords.h"
#include "store/ClsBestandMetJoinrecords.h"
#include "store/ClsBestandMetTekstrecords.h"
#include "store/ClsDataHistorieLijst.h"
#include "store/ClsFeitJoinRecord.h"
#include "store/ClsFeitRecord.h"
#include "store/ClsGroepJoinRecord.h"
#include "store/ClsGroepRecord.h"
#include "store/ClsIndexRecord.h"
#include "store/ClsKoppelingRecord.h"
#include "store/ClsMateriaalHoofdvenster.h"
#include "store/ClsMateriaalJoinRecord.h"
#include "store/ClsMateriaalRecord.h"
#include "store/ClsMateriaalVergelijkRecords.h"
#include "store/ClsMyHeritageMatchIndexRecord.h"
#include "store/ClsMyHeritageValueAddIndexRecord.h"
#include "store/ClsConditieStore.h"
#include "store/ClsFeitStore.h"
#include "store/ClsGroepStore.h"
#include "store/ClsMateriaalStore.h"
#include "store/ClsPersoonNieuw.h"
#include "store/ClsPersoonRecord.h"
#include "store/ClsPersoonStore.h"
#include "store/ClsRelatieStore.h"
#include "store/ClsPersoonVergelijk.h"
#include "store/ClsRelatieIndexRecord.h"
#include "store/ClsRelatieRecord.h"
#include "store/ClsStamboomContext.h"
#include "platform/ClsDiensten.h"
#include "util/Stamboomrecord.h"
#include "util/Tekstbouwer.h"
#include "util/Tekstgeheugen.h"

#include <QString>
#include <atomic>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

// The write mode of the tables: changes reach the file on bewaar (memory mode), or at once.
using Tabelmodus = int32_t;
inline constexpr Tabelmodus Geheugenmodus = 0;
inline constexpr Tabelmodus Directmodus = 1;

// The bits of the version check of a tree file.
namespace VersieControleVlag {
constexpr uint32_t NietHerkend = 1;
constexpr uint32_t NieuwereVersie = 2;
constexpr uint32_t NietConverteerbaar = 4;
constexpr uint32_t TeConverteren = 8;
constexpr uint32_t GeenTestbestand = 0x10;
constexpr uint32_t GeenRCBestand = 0x20;
constexpr uint32_t GemarkeerdBestand = 0x40;
}

// The stamps of tree files (compared unsigned).
inline constexpr uint32_t Versiestempel = Stamboomrecord::HuidigVersiestempel;
inline constexpr uint32_t OudsteConverteerbareVersie = 0xB7E4C800u;
inline constexpr uint32_t HerkendeVersie = 0xB7E4u;

// What the head of a tree file says; all zero when it could not be read whole.
struct VersieKenmerk {
    uint32_t versiestempel = 0;
    bool testGemarkeerd = false;
    bool rcGemarkeerd = false;
    bool geldig = false;
};

// The verdict of the publication check.
struct PublicatieUitslag {
    bool Publiceren = false;
    QString Reden;
};

// The conversion of a tree of the previous format (ClsDiensten::stamboomconversie); until
// it is installed such a tree is refused.
Stamboomconversie HuidigeStamboomconversie();

// The tree container as the packer and unpacker of every database object, without a window
// (ClsDiensten::stamboompakker of a run without windows: the tests and the benchmarks).
Stamboompakker Databasepakker();

// The bookmarks of the open tree were changed (the main window's bookmark commands).
extern bool BladwijzersGewijzigd;

// The opening colour tag of a person in lists and kinship words (ClsDiensten::persoonkleur,
// Nslijsthelper::FontColor in the program); until it is installed every person is black.
QString PersoonFontColor(const ClsPersoonRecord& persoon);

// The address of the maker's web site at the end of two messages of the open.
extern QString MakerWebsite;

class ClsDatabase final : public ClsStamboomlezer, public ClsStamboomgegevens {
public:
    // The highest id of a list, kept between calls and counted again when the list
    // changed behind the database's back.
    ClsDatabase(const QString& stamboompad, Tabelmodus modus);
    // Closes the tree (when it is open) and releases everything.
    ~ClsDatabase() override;
    ClsDatabase(const ClsDatabase&) = delete;
    ClsDatabase& operator=(const ClsDatabase&) = delete;

    // ---- Opening

    // True when the tree is open. False when it was refused or could not be read, with the
    // user told why; the caller then destroys the object.
    bool openStamboom(bool metVragen);
    uint32_t controleerVersie(const QString& pad);
    static VersieKenmerk leesStamboomKop(const QString& pad);
    // A working folder left by an unclean exit: true when it is to be used as it is; false
    // when it is gone (removed, or set aside when it might hold unsaved work).
    bool hergebruikWerkMap(const QString& map);
    // Whether a file of the folder carries the archive mark (written since the tree was
    // packed); the lock file never counts.
    static bool mapHeeftGewijzigdeBestanden(const QString& map, bool recursief);
    // Whether the data tables' files have the sizes their records give; nullopt when a size
    // cannot be read, with the failing call's error in fout: no verdict on the tree.
    std::optional<bool> controleerBestandsgroottes(int& fout);

    // The second half of the open: the properties, the log, the lock (when the open has not
    // taken it already), the tables.
    bool leesTabellen();
    void logMappen();
    void toonVoortgang();
    void stapVoortgang();
    void verbergVoortgang();
    bool neemSlot(const QString& werkmap);
    // The session lock in the working folder, made when there is none; false (the user told
    // why) when another session has it or the folder cannot be made.
    bool neemWerkmapslot();

    // ---- Creating, saving, closing

    // Makes the tree file of a new, empty tree (its working folder is removed again). False
    // when it cannot, the user told why with the failing call's cause (bewaarfout).
    bool nieuweStamboom(const QString& materiaalmap);
    // For the tree an import makes, after its open: until its first save its working files
    // are written without flushes, and a crash leaves only what its tree file holds (the new
    // empty tree, or the whole import once it is saved). That save makes the folder durable
    // again, so later edits are recovered after a crash as in any session. False when the
    // folder cannot be marked (logged).
    bool stelVastleggenUit();
    // The tree an import into a new tree file makes: made and opened in its working folder
    // alone, written without flushes (as after stelVastleggenUit), so that the tree file
    // appears under its name only with the first save, whole. Until then a crash leaves no
    // tree file, and a tree file already at that name stays as it is. A working folder left
    // there by such a tree that a crash broke off is removed first. False with the user told.
    bool maakImportstamboom(const QString& materiaalmap);
    void zetBestandsnamen();
    // Binds every table to its file in the working folder and loads it as an open does,
    // without the unpack, the lock, the log or the properties: for a check of the files
    // that another object of the same tree wrote there. False with the reason.
    bool leesTabellenUitWerkmap(QString& foutTekst);
    bool bewaarStamboom();
    // foutZelfMelden: the caller tells a failure itself, with the cause pakfout() names;
    // the pack only logs its reasons.
    bool pakStamboomIn(const QString& doel, bool foutZelfMelden = false);
    bool herschrijfStamboomrecord();
    void sluitStamboom();
    void logBestanden();
    void zetGewijzigd(int32_t waarde);
    bool isGewijzigd() const;
    bool heeftGewijzigdeTabellen() const;
    QString BladwijzerTekst() const;
    // Switches every table to the mode. Leaving memory mode with bewaren writes every
    // table; the files are prepared first and put in place together, so a write that
    // fails (a full disk) leaves every file of the working folder as it was. The result is
    // false (logged) when a write or a switch failed; the tables then hold what their
    // files hold again (memory mode's changes are gone) and the mode is switched all the
    // same.
    [[nodiscard]] bool zetBulkModus(Tabelmodus nieuweModus, bool bewaren);
    bool bewaarAlleTabellen();
    // Folds every table's journal into its file (before the files are packed, and before
    // bulk work in memory mode). False when one could not be written; it was logged.
    bool voegJournalenIn();
    // A bulk entry (an import) of facts, their links, materials, material joins and person
    // links: added records are appended and each list sorted once at the end. Held by
    // ClsBulkinvoer, which ends it on every way out. begin returns false when one was on
    // already (the outer one ends it). The end gives false when the person links could not
    // be stored (logged); a failed sort raises.
    bool beginBulkinvoer();
    bool beeindigBulkinvoer();
    // The person links of the bulk entry, in pairs (a link at an even position, its reversal
    // after it), which the one who adds them may still change in place; null without a bulk
    // entry. At its end they join the link index in one sorted merge: a link that is there
    // twice, or that the tree holds already, is dropped, and the groups of every person
    // they touch are brought up to date once.
    std::vector<ClsKoppelingRecord>* bulkKoppelingen() { return m_bulkKoppelingenActief ? &m_bulkKoppelingen : nullptr; }
    // Adds a link and its reversal to the bulk entry's person links.
    void voegBulkKoppelingToe(const ClsKoppelingRecord& koppeling);
    // Appends a new person to the person list, in any order of ids; the list is put in its
    // order once, when the bulk entry ends (one pass when they came in that order). False
    // for id 0 or an id in use.
    bool voegBulkPersoonToe(const ClsPersoonRecord& persoon);
    // Puts the person list in the rising order of sleutel (ties by id) during a bulk entry:
    // given the order the list will take, the sort at its end is one pass.
    void ordenBulkPersonen(const std::function<uint64_t(const ClsPersoonRecord&)>& sleutel);
    // A material join by its four key words, also one the bulk entry holds back, and its
    // data changed in both records where they stand (the key stays).
    std::optional<ClsMateriaalJoinRecord> materiaalkoppeling(const ClsMateriaalJoinRecord& sleutel) const;
    bool vervangMateriaalkoppeling(const ClsMateriaalJoinRecord& koppeling);
    bool bestandOntbreekt() const;

    // ---- Persons

    ClsPersoonRecord leesPersoon(uint32_t id) override;
    ClsPersoonRecord kopieerPersoon(uint32_t id) const override;
    // A copy of the stored record, or nothing; never a pointer into the table.
    std::optional<ClsPersoonRecord> zoekPersoonRecord(uint32_t id) const;
    bool privacyToegestaan(ClsPersoonRecord& persoon, bool filter);
    // Whether the owner's facts and media may be read: privacyToegestaan of the owner as
    // leesPersoon gives him, reading him only when the privacy settings can refuse.
    bool eigenaarToegestaan(uint32_t eigenaarId);
    bool schrijfPersoon(const ClsPersoonRecord& oud, const ClsPersoonRecord& nieuw, bool stempel);
    void markeerPersoonGewijzigd(uint32_t recordId, int32_t eigenaarSoort, bool stempel);
    uint32_t voegPersoonToe(const ClsPersoonRecord& persoon, bool melding);
    uint32_t volgendPersoonId() const;
    void sorteerPersonen();
    // The person sort keys from the person list's sort columns.
    void herbouwSorteersleutels();
    void hersorteerOpGeneratie();
    int32_t positieInPersonenlijst(const ClsPersoonRecord& persoon);
    QString roepnaamOfVoornaam(const ClsPersoonRecord& persoon) const;
    void zetVerwantschapWaarde(const ClsPersoonRecord& persoon, int32_t waarde);
    // Changes the run-time kinship values of every person in memory, in list order; a person
    // list sorted on the generation is sorted again after. wijzig must not read the tree.
    void wijzigVerwantschapAllePersonen(const std::function<void(ClsPersoonRecord&)>& wijzig);

    // ---- Names

    QString persoonWeergavenaam(const ClsPersoonRecord& persoon, bool achternaamEerst, bool heleJaren) override;
    // Room lent by a caller that makes many display names in a row: the working text and
    // the partners keep their room from one name to the next, so that each name costs one
    // allocation, its own.
    struct Weergavenaamruimte {
        Tekstbouwer tekst;
        PersoonKoppelingVector partners;
        // The name parts by the ids of their texts, as made here before: a list shows the
        // same names many times. They hold for the database, the state of its three name
        // tables (their change counts) and the order they were made for, and are kept
        // only once the room serves a row of names (one name alone would pay the room).
        Tekstgeheugen namen;
        const ClsDatabase* namenVan = nullptr;
        uint64_t namenStand = 0;
        bool namenAchternaamEerst = false;
        uint32_t aantalNamen = 0;
        // Today's order key, made again only when the day changes.
        ClsPersoonRecord::Peildag vandaag;
    };
    QString persoonWeergavenaam(const ClsPersoonRecord& persoon, bool achternaamEerst, bool heleJaren,
                                Weergavenaamruimte& ruimte);
    QString naamTekst(const ClsPersoonRecord& persoon, int voornaamModus, bool achternaamEerst) const;
    // naamTekst appended to tekst.
    void voegNaamToe(Tekstbouwer& tekst, const ClsPersoonRecord& persoon, bool achternaamEerst) const;
    // The same through the names kept in the room.
    void voegNaamToe(Tekstbouwer& tekst, const ClsPersoonRecord& persoon, bool achternaamEerst,
                     Weergavenaamruimte& ruimte) const;
    static void splitsTussenvoegsel(const QString& naam, QString& rest, QString& tussenvoegsel);
    void converteerTussenvoegsels();
    static ClsDatum geboorteOfDoopDatum(const ClsPersoonRecord& persoon);
    QString conditieOmschrijving(const ClsConditieRecord& conditie);

    // ---- Relations

    ClsRelatieRecord leesRelatie(uint32_t id, bool privacy);
    bool schrijfRelatie(const ClsRelatieRecord& record, bool stempel);
    bool bewaarRelatie(const ClsRelatieRecord& record, bool stempel);
    void verwijderHuwelijk(uint32_t persoonA, uint32_t persoonB, uint32_t id);
    bool relatieIsKinderloos(uint32_t id);
    uint32_t nieuwRelatieRecord() const;
    bool controleerDubbeleRelatie(int32_t positieA, int32_t positieB);
    void meldVerwijderdeRelatie(const ClsRelatieRecord& record) const;
    void verwijderRelatieOpPositie(int32_t positie);
    static uint32_t aantalGevuldeVelden(const ClsRelatieRecord& record);

    // ---- Materials

    std::vector<ClsMateriaalJoinRecord> materiaalKoppelingen(uint32_t id, int32_t soort,
                                                             const std::function<bool()>& stop = {}) const;
    ClsMateriaalRecord materiaalOpId(uint32_t id) const;
    std::vector<ClsMateriaalHoofdvenster> materiaalVanRecord(uint32_t eigenaarId, int32_t eigenaarSoort);
    bool heeftMateriaal(const ClsPersoonRecord& persoon);
    bool heeftMateriaalMet(uint32_t eigenaarId, int32_t eigenaarSoort);
    uint32_t aantalFotoMateriaal(uint32_t persoonId);
    bool eersteJpegMateriaal(uint32_t persoonId, ClsMateriaalHoofdvenster& materiaal);
    std::vector<ClsMateriaalHoofdvenster> materiaalMetGebeurtenis(uint32_t eigenaarId, int32_t eigenaarSoort,
                                                                  int32_t gebeurtenis, uint32_t gebeurtenisId);
    uint32_t aantalMateriaalMetGebeurtenis(uint32_t eigenaarId, int32_t eigenaarSoort, int32_t gebeurtenis,
                                           uint32_t gebeurtenisId);
    bool controleerMateriaalId(uint32_t eigenaarId, int32_t eigenaarSoort, const ClsMateriaalRecord& materiaal,
                               ClsMateriaalJoinRecord& koppeling, bool stempel);
    // Without stempel the persons linked to the material keep their modification stamp
    // (an import, which reads every person's own stamp from the file).
    int wijzigMateriaal(const ClsMateriaalRecord& materiaal, bool stempel = true);
    void verwijderMateriaalKoppeling(uint32_t eigenaarId, int32_t eigenaarSoort, uint32_t materiaalId);
    void ontkoppelMateriaal(uint32_t materiaalId);
    int publicatieStatusMateriaal(const ClsMateriaalRecord& materiaal) const override;
    void koppelBestandAanMateriaal(const QString& bestandspad, uint32_t volgorde, uint32_t persoonId, bool verplaatsen);
    uint32_t tekstId(ClsBestandMetTekstrecords& tabel, uint32_t oudId, const QString& tekst, bool dirty);
    // The id of the text in the table without an old id to replace: the stored one, or a
    // new record; 0 for an empty text and when the table refuses writes.
    uint32_t tekstIdZonderEigenaar(ClsBestandMetTekstrecords& tabel, const QString& tekst, bool dirty);
    // Replaces the data of a stored media link and of its reverse by the record's. Both
    // records are found first: when either is missing nothing changes, a CORRUPT line is
    // logged and the answer is false.
    bool vervangMateriaal(ClsBestandMetJoinrecords<ClsMateriaalJoinRecord>& tabel, const ClsMateriaalJoinRecord& record);
    // The stored link with these four key words, copied into gevonden; false (gevonden
    // untouched) when there is none.
    bool zoekMateriaalKoppeling(const ClsBestandMetJoinrecords<ClsMateriaalJoinRecord>& tabel, uint32_t id1,
                                int32_t soort1, uint32_t id2, int32_t soort2, ClsMateriaalJoinRecord& gevonden) const;

    // ---- Links between persons

    static void keerKoppelingOm(ClsKoppelingRecord& koppeling);
    int32_t koppelingPositie(const ClsKoppelingRecord& koppeling) const;
    bool voegKoppelingToe(const ClsKoppelingRecord& koppeling, bool hersorteer, bool groepenVenster, bool metOmgekeerde);
    bool verwijderKoppeling(const ClsKoppelingRecord& koppeling, bool hersorteer);
    bool wijzigKoppelingsoort(ClsKoppelingRecord& koppeling, int32_t nieuweSoort);
    PersoonKoppelingVector koppelingenVanPersoon(uint32_t persoonId, int rol, bool gebruikersvolgorde) override;
    // A copy of the person's links as stored, and koppelingenVanPersoon over such a copy: a
    // display name, a summary and a match request ask several roles of one person's links.
    // relaties, when given, receives the relation of every partner row.
    std::vector<ClsKoppelingRecord> koppelingenVan(uint32_t persoonId) const override;
    void metAlleKoppelingen(const std::function<void(std::span<const ClsKoppelingRecord>)>& doe) const override
    {
        koppelingen.metAlleRecords(doe);
    }
    PersoonKoppelingVector koppelingenUitBlok(std::span<const ClsKoppelingRecord> blok, int rol, bool gebruikersvolgorde,
                                              std::vector<ClsRelatieRecord>* relaties = nullptr);
    // The person's partners (ZoekKoppelingen1), children (ZoekKoppelingen3) and parents
    // (ZoekKoppelingen2) as koppelingenVanPersoon gives each, from one read of the person's
    // links; the lists not asked for stay empty. Beside the partners, the relation each
    // partner row was completed from (leesRelatie(id, true)), so that whoever reads the
    // partners' relations next need not read them again.
    struct Verwantenlijsten {
        PersoonKoppelingVector partners, kinderen, ouders;
        std::vector<ClsRelatieRecord> partnerrelaties;
        // The relation read for a partner row of this relation id; nullptr when none was.
        const ClsRelatieRecord* relatie(uint32_t relatieId) const;
    };
    struct Gevraagdelijsten {
        bool partners = true, kinderen = true, ouders = true;
        bool partnervolgorde = false, kindvolgorde = false;   // the user's order, as gebruikersvolgorde
    };
    Verwantenlijsten verwantenlijsten(uint32_t persoonId, const Gevraagdelijsten& gevraagd);
    PersoonKoppelingVector koppelingenNaarPersoon(uint32_t persoonId);
    // Only the links for which neem holds: a person is read for those alone.
    PersoonKoppelingVector koppelingenNaarPersoon(uint32_t persoonId, const std::function<bool(const ClsKoppelingRecord&)>& neem);
    PersoonKoppelingVector kinderenVanPersonen(uint32_t persoonId, const PersoonKoppelingVector& ouders,
                                               bool gebruikersvolgorde);
    PersoonKoppelingVector koppelingenMetRollenA(uint32_t persoonId, int rol);
    PersoonKoppelingVector koppelingenMetRolSet(uint32_t persoonId, uint32_t relatieId, std::span<const int> rollen);
    PersoonKoppelingVector gemeenschappelijkeKoppelingen(uint32_t persoonId, uint32_t relatieId);
    uint32_t ouderMetGeslacht(uint32_t persoonId, int32_t soort, int geslacht, uint32_t ouderId);
    uint32_t vaderVanSoort(uint32_t persoonId, int32_t soort, uint32_t ouderId);
    uint32_t moederVanSoort(uint32_t persoonId, int32_t soort, uint32_t ouderId);
    // A person's parents in the order of their links, each read once: the kind of
    // parenthood, the parent's id and sex.
    struct Ouderkoppeling {
        int32_t soort = 0;
        uint32_t id = 0;
        uint8_t geslacht = 0;
    };
    std::vector<Ouderkoppeling> ouderkoppelingen(uint32_t persoonId);
    int aantalKinderen(uint32_t persoonId);
    bool delenBiologischeOuder(const ClsPersoonRecord& a, const ClsPersoonRecord& b);
    // A change of role or kind re-adds the pair; when the new pair cannot be stored the old
    // one is put back, so a failed change never loses the link.
    bool wijzigKoppelingRol(ClsKoppelingRecord& koppeling, int nieuweRol);
    bool vervangKoppelingsoort(ClsKoppelingRecord& koppeling, int32_t nieuweSoort);
    bool vervangKoppelingsoortB(ClsKoppelingRecord& koppeling, int32_t nieuweSoort);
    PersoonKoppelingVector koppelingenViaRelaties(uint32_t persoonId, int rol, uint32_t relatieId);
    // The link from the person to the other person in that role; all zero when there is none.
    ClsKoppelingRecord doorloopKoppelingen(uint32_t persoonId, uint32_t anderePersoonId, int rol);
    // Certainty and order are changed in place in both records of the pair.
    void wijzigKoppelingZekerheid(const ClsKoppelingRecord& koppeling);
    void wijzigKoppelingVolgorde(const ClsKoppelingRecord& koppeling);
    bool koppelKindAanRelatie(const ClsKoppelingRecord& koppeling, uint32_t relatieId);
    bool isBiologischeOuder(uint32_t ouderId, uint32_t kindId);
    // Witnesses and officials: one role, or with 1000 every witness role (A) or every role
    // (B) the person had at other persons' events.
    PersoonKoppelingVector koppelingenMetRollenB(uint32_t persoonId, int rol);
    PersoonKoppelingVector personenBijGeboorte(uint32_t persoonId);
    PersoonKoppelingVector personenBijOverlijden(uint32_t persoonId);
    PersoonKoppelingVector koppelingenMetRollenC(uint32_t persoonId);
    PersoonKoppelingVector koppelingenMetRollenD(uint32_t persoonId);
    PersoonKoppelingVector koppelingenMetRollenE(uint32_t persoonId);
    PersoonKoppelingVector selectiePartnerKoppelingen(uint32_t persoonId);
    PersoonKoppelingVector biologischeOuders(uint32_t persoonId);
    PersoonKoppelingVector adoptieOuders(uint32_t persoonId);
    PersoonKoppelingVector pleegOuders(uint32_t persoonId);
    PersoonKoppelingVector stiefOuders(uint32_t persoonId);
    PersoonKoppelingVector wettigeOuders(uint32_t persoonId);
    PersoonKoppelingVector nietBiologischeOuders(uint32_t persoonId);
    uint32_t vader(uint32_t persoonId);
    uint32_t moeder(uint32_t persoonId);

    // ---- Kind of a parent link and the second parent (geforceerd: the preset answer of
    // the questions, 0 asks the user)

    bool wijzigOuderKoppeling(ClsKoppelingRecord& koppeling, uint32_t ouderId, uint32_t kindId, int32_t nieuweSoort,
                              int geforceerd = 0);
    bool maakOuderKoppelingNietBiologisch(ClsKoppelingRecord& koppeling, uint32_t ouderId, uint32_t kindId,
                                          int32_t nieuweSoort);
    bool maakOuderKoppelingBiologisch(ClsKoppelingRecord& koppeling, uint32_t ouderId, uint32_t kindId,
                                      int geforceerd = 0);
    int aantalOudersVanSoort(uint32_t kindId, int32_t soort);

    // ---- Family: linking children to parents, unlinking, creating relations

    // Makes ouderId a parent of kindId of the given kind, completing the family with the
    // child's other biological parent or a partner of the parent. vooraf is the preset
    // answer of every question (0 asks).
    void koppelKindAanOuders(uint32_t ouderId, uint32_t kindId, int32_t koppelingsoort, int vooraf);
    // The same from the children list of one of the parent's relations: relatieIndex is
    // its position in the parent's partner list, partnerId the partner (0: none).
    void koppelKindAanOudersInRelatie(uint32_t ouderId, uint32_t partnerId, int32_t relatieIndex, uint32_t kindId,
                                      int32_t koppelingsoort, int vooraf);
    bool controleerOuderKindKoppeling(uint32_t ouderId, uint32_t kindId, int32_t koppelingsoort,
                                      ClsKoppelingRecord& werkkoppeling, uint32_t& andereOuder);
    void koppelTweedeOuder(uint32_t ouderId, uint32_t kindId, int32_t koppelingsoort, ClsKoppelingRecord& werkkoppeling,
                           uint32_t andereOuder, int vooraf);
    void koppelTweedeOuderInRelatie(uint32_t ouderId, uint32_t kindId, uint32_t partnerId, int32_t relatieIndex,
                                    int32_t koppelingsoort, ClsKoppelingRecord& werkkoppeling, uint32_t andereOuder,
                                    int vooraf);
    void voegOuderKindKoppelingToe(uint32_t ouderId, uint32_t kindId, int32_t koppelingsoort,
                                   ClsKoppelingRecord& werkkoppeling);
    void verplaatsKindKoppelingNaarRelatie(uint32_t andereOuderId, uint32_t kindId, uint32_t relatieId);
    bool maakRelatieMetAndereOuder(const ClsPersoonRecord& ouder, uint32_t andereOuderId, uint32_t relatieId,
                                   std::vector<uint32_t>& gewijzigd);
    void vraagPartnerAlsTweedeOuder(const ClsPersoonKoppeling& partner, const ClsPersoonRecord& ouder, uint32_t kindId,
                                    int32_t koppelingsoort, ClsKoppelingRecord& werkkoppeling,
                                    std::vector<uint32_t>& gewijzigd, int vooraf);
    // Removes the link of a list row (getoondeKoppeling, from the person shown) after asking,
    // then deals with the child's other biological parent. The questions name each person by
    // what the link makes them: the parent ouderId, the child kindId.
    void ontkoppelOuderEnKind(uint32_t ouderId, uint32_t kindId, const ClsPersoonKoppeling& getoondeKoppeling,
                              int vooraf);
    // The relation between the person shown (huidige, with aantalPartners partner entries
    // listed) and the partner of the request, then the two questions about biological
    // parenthood of the children.
    void maakRelatie(const ClsPersoonRecord& huidige, uint32_t aantalPartners, const ClsPersoonNieuw& verzoek,
                     int vooraf);
    void vraagBiologischeOuder(const ClsPersoonRecord& a, const ClsPersoonRecord& b, ClsKoppelingRecord& koppeling,
                               int vooraf);
    bool gemeenschappelijkeKinderen(const ClsKoppelingRecord& partnerkoppeling);
    static QString koppelingsoortNaam(int32_t soort);

    // ---- Kinship words, generations, event dates

    QString verwantschapsTekst(const ClsPersoonRecord& a, const ClsPersoonRecord& b, int modus, const QString& naam,
                               bool html, bool woord);
    // The same with both persons' parents given (ouderkoppelingen), for callers that name
    // many relatives of one person.
    QString verwantschapsTekst(const ClsPersoonRecord& a, const std::vector<Ouderkoppeling>& oudersA,
                               const ClsPersoonRecord& b, const std::vector<Ouderkoppeling>& oudersB, int modus,
                               const QString& naam, bool html, bool woord);
    // The qualification of that kinship, translated ("[half]" and the like, or nothing),
    // from A's id and sex: without markup and without the word, that gives it and a blank.
    QString verwantschapskwalificatie(uint32_t idA, uint8_t geslachtA, std::span<const Ouderkoppeling> oudersA,
                                      uint32_t idB, std::span<const Ouderkoppeling> oudersB, int modus);
    void aantalGeneratiesVoorgeslacht(uint32_t persoonId, int limiet, uint32_t& aantal) const;
    void aantalGeneratiesNageslacht(uint32_t persoonId, int limiet, uint32_t& aantal) const;
    QString generatieTekst(const ClsPersoonRecord& persoon, bool breed) const override;
    bool heeftKoppelingen(const ClsPersoonRecord& persoon) const;
    bool heeftNotities(const ClsPersoonRecord& persoon);
    ClsDatum gebeurtenisDatum(const ClsPersoonRecord& hoofdpersoon, int rol, int32_t soort, uint32_t relatieId);
    bool markeerVoorgeslacht(const ClsPersoonRecord& persoon, int32_t generatie);
    bool markeerNageslacht(const ClsPersoonRecord& persoon, int32_t generatie);

    // ---- Light reads for the summaries

    // What a summary shows of a relative it names: the display name (persoonWeergavenaam,
    // surname last, the age as usual) and the person's parents (ouderkoppelingen).
    struct Samenvattingsverwant {
        // Made field by field: a list's room is made for every summary, and the zeroing
        // of the whole before its fields (value-initialisation) is a slow string store.
        Samenvattingsverwant() {}
        QString weergavenaam;
        // The parents in their order; up to VasteOuders of them are held in place (a row
        // of every list has one of these, made afresh for every summary).
        std::span<const Ouderkoppeling> ouders() const
        {
            if (meerOuders.empty())
                return {vasteOuders.data(), aantalOuders};
            return meerOuders;
        }
        void wisOuders()
        {
            aantalOuders = 0;
            meerOuders.clear();
        }
        void voegOuderToe(const Ouderkoppeling& ouder)
        {
            if (meerOuders.empty() && aantalOuders < VasteOuders) {
                vasteOuders[aantalOuders++] = ouder;
                return;
            }
            if (meerOuders.empty())
                meerOuders.assign(vasteOuders.begin(), vasteOuders.end());
            meerOuders.push_back(ouder);
        }
        // Up to VasteOuders parents at once in place of those held, ouder(i) the i-th.
        template <class Ouder>
        void zetVasteOuders(size_t aantal, Ouder&& ouder)
        {
            meerOuders.clear();
            for (size_t i = 0; i < aantal; ++i)
                vasteOuders[i] = ouder(i);
            aantalOuders = uint8_t(aantal);
        }
        static constexpr size_t VasteOuders = 4;

    private:
        std::array<Ouderkoppeling, VasteOuders> vasteOuders{};
        uint8_t aantalOuders = 0;
        std::vector<Ouderkoppeling> meerOuders;   // all of them, when there are more
    };
    // What the values kept for the summaries depend on besides the tables they are read
    // from: today (the age), the privacy filter's settings and the thread's privacy mode.
    // Taken once per summary: none of it changes while a summary is built (the settings
    // and the day change between summaries, on the thread that builds them; a thread's
    // privacy mode only by that thread, for the length of a call that restores it).
    struct Samenvattingsronde {
        struct Waarden {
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

            friend bool operator==(const Waarden&, const Waarden&) = default;
        };
        Waarden waarden;
        // Given by samenvattingsronde, one per round of this tree: the kept values know a
        // round they were compared with by it, without comparing the values again (0: a
        // round made otherwise, always compared).
        uint64_t nummer = 0;

        // Rounds of equal values are equal, whatever their numbers.
        friend bool operator==(const Samenvattingsronde& a, const Samenvattingsronde& b) { return a.waarden == b.waarden; }
    };
    Samenvattingsronde samenvattingsronde() const;
    // A linked person as a summary lists it: the link from the listing person's side and
    // what the list's order reads of the linked person (as leesPersoon gives it).
    struct Samenvattingsrij {
        Samenvattingsrij() = default;
        explicit Samenvattingsrij(const ClsKoppelingRecord& k) : koppeling(k) {}
        ClsKoppelingRecord koppeling;
        uint32_t datumsleutel = 0;   // ClsDatum::KorteVolgordesleutel of the first date
        ClsTijd tijdstipGeboorte{0u};
        uint8_t geslacht = 0;
        bool gevuld = false;    // the person values are filled in
        bool afwezig = false;   // leesPersoon gives no person
        uint32_t id() const { return koppeling.Persoon2Id; }
    };
    using Samenvattingsrijen = std::vector<Samenvattingsrij>;
    // The relative of the person as the tree's reads give it (leesPersoon, a link query),
    // into verwant (whose room is reused); and those of the persons of rows, one each into
    // verwanten. They are kept per person id for the next summaries, as are the rows'
    // person values: a person is named in the summaries of every relative, and a display
    // name reads several tables. What is kept is dropped whenever a table it is read from
    // may have changed or the round differs. Persons with ids from
    // GrootsteSamenvattingscache on, and persons with more than four parents, are read
    // every time.
    void samenvattingsverwant(const ClsPersoonRecord& persoon, const Samenvattingsronde& ronde,
                              Samenvattingsverwant& verwant);
    void samenvattingsverwanten(std::span<const Samenvattingsrij> rijen, const Samenvattingsronde& ronde,
                                std::vector<Samenvattingsverwant>& verwanten);
    static constexpr uint32_t GrootsteSamenvattingscache = uint32_t(1) << 21;
    // The person's partners (ZoekKoppelingen1), children (ZoekKoppelingen3) and parents
    // (ZoekKoppelingen2), each in its order, from one read of the person's links; the
    // person's parents as ouderkoppelingen gives them, and the family (every child of the
    // parents once, the person included) as kinderenVanPersonen gives it without the
    // user's order: its first gezinGeordend rows, and in gezinAantal the size of the whole.
    // A large family is kept for the summaries of its other members.
    struct Samenvattingskoppelingen {
        PersoonKoppelingVector partners;
        Samenvattingsrijen kinderen;
        Samenvattingsrijen ouders;
        Samenvattingsrijen gezin;
        size_t gezinAantal = 0;
        std::vector<Ouderkoppeling> oudersVanPersoon;
    };
    Samenvattingskoppelingen samenvattingskoppelingen(const ClsPersoonRecord& persoon, const Samenvattingsronde& ronde,
                                                      size_t gezinGeordend);
    // Asks memory for the person's record and links ahead of a summary's first reads: the
    // entries that lead to them, then, after some other work, what those entries name.
    void vraagSamenvattingVooruit(uint32_t persoonId) const;
    void vraagSamenvattingVerderVooruit(uint32_t persoonId) const;

private:
    std::vector<Ouderkoppeling> ouderkoppelingenUitBlok(const std::vector<ClsKoppelingRecord>& blok);
    // Fills the rows' person values and removes the rows of persons leesPersoon does not give.
    void vulSamenvattingsrijen(Samenvattingsrijen& rijen, const Samenvattingsronde& ronde);
    // The same for several lists at once.
    void vulSamenvattingsrijen(std::span<Samenvattingsrijen* const> lijsten, const Samenvattingsronde& ronde);
    // Asks memory for the kept values of the persons the links lead to.
    void vraagPlaatsenVooruit(std::span<const ClsKoppelingRecord> blok);
    // Asks memory for the records and links of the rows' persons, but those of the rows
    // whose bit is set in bewaard (up to 64 rows).
    void vraagVerwantenVooruit(std::span<const Samenvattingsrij> rijen, uint64_t bewaard) const;
    void samenvattingsverwant(uint32_t id, const ClsPersoonRecord* persoon, const Samenvattingsronde& ronde,
                              Samenvattingsverwant& verwant);
    uint64_t samenvattingstabellen() const;
    struct Samenvattingscache;
    static std::shared_ptr<Samenvattingscache> maakSamenvattingscache();
    std::shared_ptr<Samenvattingscache> m_samenvattingscache = maakSamenvattingscache();

public:
    // ---- Deleting persons

    bool verwijderPersoon(const ClsPersoonRecord& persoon);
    // One command: true when the deletion is on disk, false (logged) when it was taken back.
    bool verwijderPersonenMetVoortgang(const std::vector<ClsPersoonRecord>& personenlijst);
    void verwijderPersoonVoorbereiden(const ClsPersoonRecord& persoon);
    // Deletes the persons and what hangs from them as one pass: the links, fact, media and
    // group links of all of them are gathered and each of those tables is closed up once.
    // stap(n) after the n-th person.
    void verwijderPersoonGegevens(std::span<const ClsPersoonRecord> lijst, const std::function<void(int)>& stap = {});
    // verwijderHuwelijk without its log lines: false when the relation is not there.
    bool verwijderHuwelijkStil(uint32_t persoonA, uint32_t persoonB, uint32_t id);
    bool verwijderFeitKoppelingPaar(const ClsFeitJoinRecord& koppeling);
    bool verwijderMateriaalKoppelingPaar(const ClsMateriaalJoinRecord& koppeling);

    // ---- Privacy and key dates

    bool vulPrivacyPersoon(ClsPersoonRecord& persoon) const;
    static uint32_t geboortezijdeDatum(const ClsPersoonRecord& persoon);
    static uint32_t overlijdenszijdeDatum(const ClsPersoonRecord& persoon);
    static int32_t geboortejaar(const ClsPersoonRecord& persoon);
    static int32_t overlijdensjaar(const ClsPersoonRecord& persoon);
    ClsDatum peildatumLeeftijd(const ClsPersoonRecord& persoon);
    PublicatieUitslag bepaalPublicatie(ClsPersoonRecord& persoon, bool toepassen);
    // Whether the privacy settings can withhold anything at all (on, and not suspended):
    // where not, leesPersoon gives the stored record.
    static bool privacyAan();
    // Whether the privacy filter checks the persons this thread reads now: where it does
    // not, a read of a person is the stored record and decides nothing else.
    static bool privacyfilterWerkt();

    // ---- Light reads for the relatives thread
    // The sex leesPersoon gives for the id, or nothing where it gives no person (an id not
    // in the tree, or a person the privacy filter withholds entirely). The filter is only
    // asked where it could withhold the person: it keeps the sex of everyone it shows.
    std::optional<uint8_t> leesGeslacht(uint32_t id);
    // What leesPersoon gives for the id, put in doel (a row's record): copied from the table
    // once, the privacy filter applied where it stands.
    void leesPersoonIn(uint32_t id, ClsPersoonRecord& doel) override;
    void leesPersonenIn(std::span<const uint32_t> ids, std::span<ClsPersoonRecord> doel) override;
    // ---- End of the light reads for the relatives thread

    // ---- Text ids in use

    const std::set<uint32_t>& verzamelGebruikteTekstIds(int32_t tabelnummer);

    // ---- Facts

    uint32_t voegFeitToe(uint32_t eigenaarId, int32_t eigenaarSoort, ClsFeitRecord& feit, bool stempel);
    // vandaag: the date the order takes as today (read once by a caller that asks for many
    // owners); the clock when none is given.
    std::vector<ClsFeitRecord> feitenVanPersoon(uint32_t eigenaarId, int32_t eigenaarSoort, int32_t soortFilter,
                                                bool sorteer, std::optional<ClsDatum> vandaag = std::nullopt);
    std::vector<ClsFeitJoinRecord> feitKoppelingen(uint32_t id, int32_t soort) const;
    uint32_t nieuwFeitId() const;
    // Stores an edited fact under its id for every owner. False when the tables refused
    // or the write failed; the stored fact is then unchanged.
    bool bewaarFeit(const ClsFeitRecord& feit);
    // Takes the fact from the owner; a fact that nobody owns any more is deleted.
    void verwijderFeitKoppeling(uint32_t eigenaarId, int32_t eigenaarSoort, uint32_t feitId);
    bool heeftFeiten(const ClsPersoonRecord& persoon);

    // ---- Groups and conditions

    ClsGroepRecord groepOpId(uint32_t id) const;
    bool schrijfGroep(const ClsGroepRecord& groep);
    bool voegGroepToe(ClsGroepRecord& groep);
    bool isLidVanGroep(uint32_t persoonId, uint32_t groepId) const;
    std::vector<ClsGroepRecord> groepenVanPersoon(uint32_t persoonId);
    bool verwijderGroepKoppelingen(uint32_t id, int32_t soort);
    bool werkGroepLidmaatschapBij(const ClsPersoonRecord& oud, const ClsPersoonRecord& nieuw);
    bool schrijfGroepJoinEnkel(const ClsPersoonRecord& persoon) { return werkGroepLidmaatschapBij(persoon, persoon); }
    bool werkGroepVlaggenBij();
    bool werkGroepenBijNaKoppeling(uint32_t persoonId);
    std::vector<ClsConditieRecord> conditiesVanGroep(uint32_t groepId) const;
    std::vector<ClsConditieRecord> groepLijstQuery(uint32_t sleutel) const { return conditiesVanGroep(sleutel); }
    bool voegConditieRecordToe(ClsConditieRecord& conditie);
    bool verwijderEenConditie(uint32_t groepId, uint32_t recordnummer);
    bool verwijderConditiesVanPersoon(uint32_t sleutel, uint32_t recordnummer)
    {
        return verwijderEenConditie(sleutel, recordnummer);
    }
    // A person-scope rule for the person, stored with the group's other rules; false when
    // it could not be stored.
    bool voegConditieToe(uint32_t groepId, uint32_t persoonId, const ClsConditiePersoon& bereik);
    // True when at least one rule of the group went.
    bool verwijderConditiesVanGroep(uint32_t groepId);
    bool groepBestaat(uint32_t id) const;
    // The first live group whose name has the text id, or an empty record.
    ClsGroepRecord groepMetTekstId(uint32_t tekstId);
    // Every live group, in the order of the groups window.
    std::vector<ClsGroepRecord> gesorteerdeGroepen();
    // The group, its rules and its memberships; stops at the first step that fails.
    bool verwijderGroep(uint32_t id);
    // Removes every membership of the group (the group and its rules stay), writing the
    // join table once; a failure is shown and answers false.
    bool maakGroepLeeg(uint32_t id);
    // Memberships given as (person id, 1, group id, 6) in one batch: adjacent repeats are
    // dropped from the list, memberships already stored and other forms are skipped.
    bool voegGroepLedenToe(std::vector<ClsGroepJoinRecord>& leden);
    // The person-scope groups as items of a menu: the translated name and the group id,
    // ordered by the name with A-Z lowered; the menu is enabled when there is one.
    struct Groepmenuitem {
        QString Tekst;
        uint32_t GroepId = 0;
    };
    std::vector<Groepmenuitem> vulGroepenMenu();
    // Marks the condition groups with a rule that reads the list (the selections'
    // TextListsRead) and answers differently for the old and the new text of it; the groups
    // window is refreshed when one was marked or when asked.
    // gevolgd: conditions (record numbers) that follow the change already
    // (vervangTekstInCondities), passed over.
    bool markeerGroepenNaTekstwijziging(Teksttabel lijst, const QString& oud, const QString& nieuw, bool verversen,
                                        const std::vector<int32_t>& gevolgd = {});
    // After a text of the list was renamed or merged into another: every rule of a condition
    // group that reads the list, whose value is the old text (in the rule's own case) and
    // that answers otherwise for the new text gets the new text as its value, so that the
    // group keeps the members that had the old text. A rule of another list with the same
    // words stays. A rule that also reads other lists stays while one of those holds a text
    // it finds, and so does one whose new text is longer than a rule's value holds (both
    // logged; the group is then marked). Nothing changes while the selections are not
    // installed. Gives the record numbers of the rules changed.
    std::vector<int32_t> vervangTekstInCondities(Teksttabel lijst, const QString& oud, const QString& nieuw);

    // ---- Derived online data

    // Online matching is in use: for this tree, by the settings, and the server is not
    // offline or switched off.
    bool onlineZoekenActief() const;
    // Queues the person and its close family (biological parents, partners, biological
    // children, biological brothers and sisters) as one batch.
    void persoonGewijzigd(uint32_t persoonId, int32_t aanleiding, bool ookNaFout);
    // Queues one person as the given relative when a request is needed; true when an entry
    // was added to the queue (onlineLijst).
    bool werkAfgeleideGegevensBij(uint32_t persoonId, int32_t aanleiding, int32_t relatie, bool ookNaFout);
    // Whether the person needs a request, with the entry filled (the request built); the
    // first request of a person stores its match record.
    bool bepaalOnlineZoekopdracht(OnlineZoekOpdracht& opdracht, int32_t aanleiding, bool ookNaFout);
    // The 1-based position of the person's first entry in the queue; 0 when not queued.
    int32_t onlineMatchTelling(uint32_t persoonId) const;
    // One step of the online search, unless the persons list is the active window.
    void verwerkOnlineWachtrij();

    // A match per key (person id, provider); true when stored now or already present.
    bool voegOnlineMatchToe(const ClsMyHeritageMatchRecord& match, bool dirty);
    // Every call stores one more value-add record; false when nothing was stored.
    bool voegOnlineValueAddToe(const ClsMyHeritageValueAddRecord& valueAdd, bool dirty);
    // The stored match of the key (words 0 and 1), or a cleared record (person id 0).
    ClsMyHeritageMatchRecord leesOnlineMatchVanSleutel(const ClsMyHeritageMatchRecord& sleutel);
    ClsMyHeritageMatchRecord leesOnlineMatch(uint32_t persoonId, int32_t matchSoort);
    // The live value-add records of the match in index order (by category, the newest of a
    // category first); of one category, or every one for 0.
    std::vector<ClsMyHeritageValueAddRecord> onlineValueAddsVanMatch(const ClsMyHeritageMatchRecord& sleutel,
                                                                    int32_t filter);
    // The match with its index entry and its value-add records; false when the key is not
    // stored or the deletion was refused.
    bool verwijderOnlineMatch(const ClsMyHeritageMatchRecord& sleutel, bool dirty);
    bool verwijderOnlineMatch(uint32_t persoonId, int32_t matchSoort);
    // Every value-add record of the match; false when there was none or one was refused.
    bool verwijderOnlineValueAdd(const ClsMyHeritageMatchRecord& sleutel, bool dirty);
    // Overwrites the stored match of the key when it differs; false when none is stored or
    // the write was refused.
    bool schrijfOnlineMatch(const ClsMyHeritageMatchRecord& match, bool dirty);
    // The pop-up text of a person's online results: the fields the matches add, new and
    // completing.
    QString onlineZoekresultaatTekst(uint32_t persoonId, bool metKop);
    // The address of the person's results page; empty without a request id, and empty
    // (logged) unless it is an https address with a request id of the service's form.
    QString onlineResultatenAdres(const ClsMyHeritageMatchRecord& match) const;
    // Notes the person for a new request and opens the results page in the browser.
    void onlineZoekUrl(const ClsMyHeritageMatchRecord& match);
    // Drops all online data of the tree and switches online matching off; refused (false)
    // while the tables may not be written.
    bool wisOnlineGegevens();

    // ---- ClsStamboomContext

    QString geefTekst(Teksttabel tabel, uint32_t id, bool volgLink) const override;
    std::vector<ClsFeitRecord> feitenVanPersoon(uint32_t persoonId) const override;
    bool heeftKoppelingen(uint32_t persoonId) const override;
    uint32_t aantalGeneratiesVoorgeslacht(uint32_t persoonId, uint32_t limiet) const override;
    uint32_t aantalGeneratiesNageslacht(uint32_t persoonId, uint32_t limiet) const override;
    uint32_t aantalGroepsleden(uint32_t groepId) const override;
    uint32_t aantalMateriaalKoppelingen(uint32_t materiaalId) const override;
    QString materiaalLokatie() const override;

    // ---- ClsStamboomgegevens

    QString stamboompad() const override { return stamboomBestand; }
    uint64_t tabelgrootte(const QString& achtervoegsel) const override;
    uint64_t totaleGrootte() const override;
    uint32_t aantalPersonen() const override { return personen.aantal(); }
    uint32_t aantalMaterialen() const override { return materialen.aantal(); }
    QString stamboomnaam() const override { return naam; }
    const ClsPersoonStore& personenlijst() const override { return personen; }
    Stamboomrecord& stamboomrecord() override { return m_stamboomrecord; }
    void wisGewijzigd() override { gewijzigd = false; }
    ClsContainerbasis* containerbasis() override { return &m_containerbasis; }
    bool meldtBewaarfoutZelf() const override { return m_bewaarfoutZelf; }
    bool stukkenSinds(const QString& naam, const QDateTime& sinds, const QDateTime& nu,
                      std::vector<std::pair<uint64_t, uint64_t>>& stukken) const override;
    void naUitpakken(QStringList bestanden) override;
    void noteerPakfout(int fout) override { m_pakfout = fout; }
    // The error the last pack or unpack failed on (noteerPakfout).
    int pakfout() const { return m_pakfout; }
    // The error the last failed zetBulkModus carried first (0 when none), for the message of
    // the caller that tells it.
    int modusfout() const { return m_modusfout; }
    // The error the last failed bewaarStamboom or nieuweStamboom was refused on (0 when none
    // was carried).
    int bewaarfout() const { return m_bewaarfout; }

    // Completion from the 21 text tables of typed data (names, places, sources, ...) on or
    // off; the texts of notes, categories, group names and address prefixes never complete.
    void zetAutomatischAanvullen(bool aan);

    // The text table of a kind of text, and the table of a suffix ("_kp").
    ClsBestandMetTekstrecords& teksttabel(Teksttabel tabel) const;
    // The kind of text of one of the text tables; none for another table.
    std::optional<Teksttabel> soortVanTeksttabel(const ClsBestandbasis* tabel) const;
    ClsBestandbasis* tabelMetAchtervoegsel(const QString& achtervoegsel) const;
    // The path of a table's component file.
    QString componentbestand(const QString& achtervoegsel) const;

private:
    Stamboomrecord m_stamboomrecord;

public:
    Tabelmodus modus;
    // Set while a ClsBewerkingsblok holds the tree's writes, on whichever thread.
    std::atomic<bool> bewerkingsblokOpen{false};
    // Set when a block that joined the open one was left by an exception: the command is
    // then taken back whole at the outermost block's end, never written in part.
    std::atomic<bool> bewerkingsblokVerworpen{false};
    // The error of the file call whose failure left that block (0: none was carried), for the
    // outermost block's message.
    std::atomic<int> bewerkingsblokVerworpenFout{0};
    // Set while the tables in memory are not as their files hold them: a failed command's
    // tables could not all be read back (the disk failed). No command and no save writes
    // them until leesTabellenTerug succeeds, so that nothing of that command reaches the
    // folder by a later write.
    std::atomic<bool> tabellenNietInStap{false};
    // The error of the file call that failed the last read back (0: none was carried), taken
    // where it failed, for the message of a command or save refused meanwhile.
    std::atomic<int> tabellenNietInStapFout{0};
    // Takes every table back as its files hold them, writing nothing: changes held in memory
    // are dropped and the tables read anew. False (logged) when a table could not be read;
    // tabellenNietInStap then stays set.
    bool leesTabellenTerug();
    // The number of the last command a block wrote, or the highest the journals named at the
    // open: each block's reeks takes the next (ClsBewaarreeks::zetOpdracht).
    std::atomic<uint32_t> opdrachtnummer{0};

    // The tables, in the order in which they are built (and in reverse destroyed).
    ClsBestandMetTekstrecords aantekeningen;
    ClsBestandMetAantekeningNoderecords aantekeningNodes;
    ClsBestandMetTekstrecords achternamen;
    ClsBestandMetTekstrecords beroepen;
    ClsBestandMetTekstrecords bronnen;
    ClsBestandMetTekstrecords categorieen;
    ClsBestandMetTekstrecords codes;
    ClsBestandMetDatarecords<ClsConditieRecord> condities;
    ClsBestandMetIndexrecords<ClsIndexRecord, ClsIndexRecordVergelijk> conditieIndex;
    ClsBestandMetTekstrecords oorzakenOverlijden;

    // Every table by its number ("_gt" under 18), and the text tables in their fixed order.
    std::map<int32_t, ClsBestandbasis*> tabellen;
    std::vector<ClsBestandMetTekstrecords*> tekstTabellen;

    ClsFeitStore feiten;
    ClsBestandMetJoinrecords<ClsFeitJoinRecord> feitenkoppelingen;
    ClsBestandMetTekstrecords functies;
    ClsBestandMetDatarecords<ClsGroepRecord> groepen;
    ClsBestandMetIndexrecords<ClsIndexRecord, ClsIndexRecordVergelijk> groepIndex;
    ClsBestandMetJoinrecords<ClsGroepJoinRecord> groepkoppelingen;
    ClsBestandMetTekstrecords groepteksten;
    ClsBestandMetTekstrecords heerlijkheden;
    ClsBestandMetIndexrecords<ClsKoppelingRecord, ClsKoppelingRecordIdVergelijk> koppelingen;
    ClsBestandMetTekstrecords landen;
    ClsMateriaalStore materialen;
    ClsBestandMetJoinrecords<ClsMateriaalJoinRecord> materiaalkoppelingen;
    ClsBestandMetDatarecords<ClsMyHeritageMatchRecord> myHeritageMatches;
    ClsBestandMetIndexrecords<ClsMyHeritageMatchIndexRecord, ClsMyHeritageMatchIndexRecordVergelijk> myHeritageMatchIndex;
    ClsBestandMetTekstrecords myHeritageMatchUrlPrefixen;
    ClsBestandMetDatarecords<ClsMyHeritageValueAddRecord> myHeritageValueAdds;
    ClsBestandMetIndexrecords<ClsMyHeritageValueAddIndexRecord, ClsMyHeritageValueAddIndexRecordVergelijk>
        myHeritageValueAddIndex;
    ClsBestandMetTekstrecords notities;
    ClsBestandMetTekstrecords onderscheidingen;
    ClsBestandMetTekstrecords opleidingen;
    ClsBestandMetTekstrecords materiaalteksten;
    ClsPersoonStore personen;
    ClsBestandMetTekstrecords plaatsen;
    ClsBestandMetTekstrecords predikaten;
    ClsBestandMetTekstrecords redenenScheiding;
    ClsBestandMetDatarecords<ClsRelatieRecord> relaties;
    ClsBestandMetIndexrecords<ClsRelatieIndexRecord, ClsRelatieIndexRecordVergelijk> relatieIndex;
    ClsBestandMetTekstrecords religies;
    ClsBestandMetTekstrecords uitzoeken;
    ClsBestandMetTekstrecords straten;
    ClsBestandMetTekstrecords titels;
    ClsBestandMetTekstrecords vermeldingen;
    ClsBestandMetTekstrecords voornamen;
    ClsBestandMetTekstrecords tussenvoegsels;

    bool isGeopend = false;
    ClsStamboomslot slotHandle;
    bool isBewaard = false;
    bool herstelpogingToegestaan = true;
    uint32_t versieControle = 0;
    QString basisPad;
    bool gewijzigd = false;
    QString stamboomBestand;
    QString extensie;
    QString stamboomMap;
    QString werkMap;
    QString naam;
    bool afgeleideGegevensBezig = false;
    uint32_t afgeleideGegevensTeller = 1;
    // Persons whose results page was opened, queued again when the main window is active
    // once more.
    std::deque<uint32_t> bijwerkWachtrij;
    std::unique_ptr<ClsDataHistorieLijst> dataHistorie;
    // The queue of online match requests, in queueing order; the online search takes the
    // entries from the front.
    std::vector<OnlineZoekOpdracht> onlineLijst;
    bool onlineActief = false;
    bool personenlijstOpen = false;
    std::set<uint32_t> gebruikteIds;

    // The data tables with their key indexes, changed together.
    ClsRelatieStore relatieStore{relaties, relatieIndex, &koppelingen};
    ClsGroepStore groepStore{groepen, groepIndex, &groepkoppelingen, &conditieIndex};
    ClsConditieStore conditieStore{condities, conditieIndex};
    ClsMyHeritageMatchStore onlineMatchStore{myHeritageMatches, myHeritageMatchIndex};

private:
    // The comparator of the person list over the current sort keys, with the link values
    // of key -958 taken in when the keys hold it.
    struct Persoonvolgorde {
        std::shared_ptr<const std::vector<int32_t>> sleutels;
        ClsPersoonVergelijk vergelijk;
        bool operator()(const ClsPersoonRecord& a, const ClsPersoonRecord& b) const { return vergelijk(a, b); }
    };
    // The comparator over the current keys; when they hold key -958 its link values are
    // taken in for every stored person (and for extra).
    Persoonvolgorde persoonvolgorde(const ClsPersoonRecord* extra = nullptr);

    // The order of the material table; with extra (a material being added) taken in as well.
    ClsMateriaalVergelijkRecords materiaalvolgorde(const ClsMateriaalRecord* extra = nullptr) const;

    void normaliseerPartnerkoppeling(ClsPersoonKoppeling& koppeling);
    void normaliseerPartnerkoppeling(ClsPersoonKoppeling& koppeling, const ClsRelatieRecord& relatie);
    PersoonKoppelingVector koppelingenVanPersoonOnvergrendeld(uint32_t persoonId, int rol, bool gebruikersvolgorde);
    void generatiesTellen(uint32_t persoonId, int limiet, uint32_t& aantal, int rol, std::set<uint32_t>& pad) const;
    bool materiaalInsert(const ClsMateriaalRecord& materiaal);
    void materiaalVerwijder(const ClsMateriaalRecord& opgeslagen);
    bool vervangKoppelingpaar(ClsKoppelingRecord& koppeling, const std::function<void(ClsKoppelingRecord&)>& wijzig);
    void wijzigKoppelingVeld(const ClsKoppelingRecord& koppeling, int32_t ClsKoppelingRecord::*veld, const QString& logregel);
    bool neemSlotOfWeiger();
    void sluitTabellen();
    void verwijderWerkMap(const QString& map);
    // Removes everything in the working folder but its lock, which stays held.
    void leegWerkMap(const QString& map);
    // Renames the working folder to "<folder>_bewaard_<time>" ("_beschadigd_" for a damaged
    // one); the new name, empty when it could not be renamed (logged).
    QString zetWerkMapOpzij(const QString& map, bool beschadigd = false);
    // A working folder set aside after a save that failed: offered to the user, and when
    // taken put back as the working folder, so that the reuse of a left folder opens it.
    void biedOpzijGezetteWerkMapAan();
    bool m_bewarenMislukt = false;   // the last save failed; the close keeps the folder
    int m_modusfout = 0;   // the error the last failed zetBulkModus carried first (0: none)
    int m_pakfout = 0;     // the error the last pack or unpack failed on (0: none)
    int m_bewaarfout = 0;  // the error the last failed save was refused on (0: none)
    bool m_bewaarfoutZelf = false;   // a save or save-as under way tells its own failure
    std::unique_ptr<ClsVluchtigeMap> m_vluchtigeWerkmap;   // set by stelVastleggenUit
    ClsContainerbasis m_containerbasis;
    void beeindigVluchtigeWerkmap();
    bool maakWerkmapDuurzaam();
    bool voerVersiecontroleUit(const QString& pad, bool metVragen);
    // Neither an open nor a read back writes: what the data tables' stores mend (index records
    // that name no data record, damaged status words, ids twice) is held in memory, said at
    // the open and written by the save.
    // fout, when given, gets the error a failed table read carried (0 when none).
    bool leesTabellenInhoud(QString& foutTekst, int* fout = nullptr);
    // What the last leesTabellen found damaged and could not take up (it then read nothing
    // and answered false), and what it left out that a crash may have cut; each line names
    // its file.
    QStringList m_leesschade;
    QStringList m_weggelatenBijOpenen;
    // What the last leesTabellen found of a table's records cut short or damaged and kept or
    // left out (ClsBestandbasis::herstelBijLezen), with the records whose text is now
    // missing: said once the tree is open, at every open until a save writes the tables.
    QStringList m_herstelBijOpenen;
    // After the tables are read, at every open: every text, person, fact and media table gets
    // its bound for new ids above every id that records of any table name (the persons', the
    // facts', the media's, the relations' and the groups' fields, the links, the relation
    // index, the joins and the conditions), and what records name and a table lacks is added
    // to herstel (a line per table, in table order), naming those records. The notes tree's
    // note ids are checked against the notes text table the same way: a node whose text is
    // gone is said, and no new note takes an id a node names.
    void controleerVerwijzingenNaLezen(std::vector<std::pair<const ClsBestandbasis*, QString>>& herstel);

    void controleerAantekeningen(std::vector<std::pair<const ClsBestandbasis*, QString>>& herstel);
    // The tables come from the tree file just unpacked: a journal there that names another
    // state of its table means a damaged table, as a save never keeps such a journal.
    bool m_versUitgepakt = false;
    // The unpacked files handed to the disk beside the open and the first commands.
    ClsAchtergrondwegschrijving m_wegschrijving;
    // Sets the working folder aside whose files could not be taken up whole, and says so:
    // the open goes on with the tree file. False when it could not be set aside. With
    // laterMelden the message waits for meldBeschadigdeWerkMap, once the open knows what of
    // the folder it took up.
    bool zetBeschadigdeWerkMapOpzij(const QStringList& schade, bool laterMelden = false);
    void meldBeschadigdeWerkMap(int overgenomen, int nietOvergenomen, bool metVragen);
    // Each journal the last leesTabellen found in a folder it could not take up: its plain
    // name, how far it was taken up whole, and whether the rest is damaged.
    std::vector<Journaalbeeld> m_journaalbeelden;
    // The damaged folder set aside and its lines, for the message.
    QString m_beschadigdOpzij;
    QStringList m_beschadigdeRegels;
    QStringList m_beschadigdeJournalen;
    // The commands of the damaged working folder opzij that are whole in every table, put
    // into the journals of the tree just unpacked: how many (0: none, the saved tree stands),
    // and in nietOvergenomen how many later ones a trace or a group names.
    int neemHeleOpdrachtenOp(const QString& opzij, int& nietOvergenomen);
    // The working folder beside a tree file whose journal is damaged (boombestandschade says
    // so), taken up when every table of it reads whole; else the tree is refused, naming both.
    bool neemWerkMapNaastBeschadigdBoombestandOp(const QString& boombestandschade, bool metVragen);
    // The steps of openStamboom, each a function of its own; each says why it refuses:
    //   1. controleerStamboombestand: the tree file is there, a save in place a crash cut is
    //      completed (boombestandschade: its journal is damaged), its version is taken, and
    //      the working folder is no link and no other session's;
    //   2. meldOpzijGezetteWijzigingen: edits set aside are offered, or said;
    //   then the session lock, and the folder beside a damaged tree file taken up;
    //   3. neemAchtergelatenWerkMapOp: a folder a run left is opened (a value: the open ends
    //      there), or set aside or removed for a fresh unpack;
    //   4. controleerRuimteVoorOpenen: room for the unpack;
    //   5. pakUitVoorOpenen: the tree file unpacked whole into the working folder;
    //   6. leesUitgepakteTabellen: the tables read, with what a damaged folder set aside
    //      gave of its whole commands.
    // Refused after step 3, the folder the open made goes again (laatNieuweWerkMapLos).
    bool controleerStamboombestand(bool metVragen, QString& boombestandschade);
    void meldOpzijGezetteWijzigingen(bool metVragen);
    std::optional<bool> neemAchtergelatenWerkMapOp(bool achtergelaten, bool metVragen);
    void meldOvergenomenSessie(bool metWijzigingen, bool metVragen);
    bool controleerRuimteVoorOpenen();
    bool pakUitVoorOpenen();
    // The log line and the message of an unpack that left the working folder incomplete.
    std::pair<QString, QString> onvolledigUitgepaktMelding(bool uitgepakt, bool schrijfMislukt, int schrijffout,
                                                           const QStringList& ontbrekend) const;
    bool leesUitgepakteTabellen(bool metVragen);
    void laatNieuweWerkMapLos();
    // What the tables found damaged and kept or left out, said once the tree is open.
    void meldHerstelBijOpenen(bool metVragen);
    // The tree record of a working folder taken up: as the tree file holds it.
    void leesStamboomrecordVoorWerkMap();

    mutable std::mutex m_sleutelMutex;
    std::shared_ptr<const std::vector<int32_t>> m_persoonSleutels;
    // The link and generation values of every person for the generation key, with the link
    // table's state they were read at: a person's edit leaves the links as they were, and
    // reading them for a million persons takes a second. Under m_sleutelMutex.
    struct Koppelwaardenstand {
        uint64_t stand = 0;
        std::shared_ptr<const ClsPersoonVergelijk::Koppelwaardenkaart> kaart;
    };
    Koppelwaardenstand m_koppelwaarden;
    // The link table's state at the last sort of the person list by the generation key;
    // nothing after a sort by other keys. Under m_sleutelMutex.
    std::optional<uint64_t> m_gesorteerdBijKoppelingen;
    // The facts of the material files that the order by file keys compares, read once per
    // material (again when its path changes) under the material folder they were read in:
    // an add or a delete reads no other material's file. Under m_sleutelMutex.
    struct Materiaalbestanden {
        QString map;
        ClsMateriaalVergelijkRecords::Bestandsfeiten feiten;
    };
    mutable Materiaalbestanden m_materiaalbestanden;
    std::set<uint32_t> m_groepenZonderEvaluatie;   // groups logged as not recomputed
    std::vector<ClsKoppelingRecord> m_bulkKoppelingen;
    bool m_bulkKoppelingenActief = false;
    // The bulk entry appended persons: its end sorts the person list.
    bool m_bulkPersonen = false;
    bool voegBulkKoppelingenSamen();
    int m_voortgang = 0;
    bool m_voortgangZichtbaar = false;
};
