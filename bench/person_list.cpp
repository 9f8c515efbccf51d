// The person list over a large tree: the time to fill the list and paint its first screen
// offscreen, to follow adds and renames made while it is open, to re-sort on every sortable
// column, to make one screen's cells, to page through 1,000 screens and to search, with the
// peak memory; at 100,000 and 1,000,000 persons, so that the cost per person can be compared.
//
// The tree holds what the cells show: name prefixes, qualified dates, baptisms and
// circumcisions, burials, second partners and relations of form 4, parents of every kind,
// to-investigate marks, online states and text styles.

#include "Benchhulp.h"
#include "database/ClsDatabase.h"
#include "database/ClsVensteraanroepen.h"
#include "database/NsKoppelingrollen.h"
#include "platform/ClsDiensten.h"
#include "settings/Lijstindelingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "ui/lists/ClsPersonenLijsten.h"
#include "ui/lists/NsPersonenlijst.h"
#include "ui/lists/TCmpPersonenlijst.h"
#include "util/Nskestrum.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
namespace L = NsPersonenlijst;

namespace {

// The window calls that reach the open lists, as the main window installs them.
class Lijstvolgen final : public ClsVensteraanroepen {
public:
    // Both calls go straight to static functions, so the object holds no state and can live on the
    // stack for as long as it is installed.
    void voorPersoonWijzigen(uint32_t id) override { ClsPersonenLijsten::VoorWijzigen(id); }
    void naPersoonWijzigen(uint32_t id, bool heleLijst) override { ClsPersonenLijsten::NaWijzigen(id, heleLijst); }
};

constexpr uint32_t Achternamen = 5000;
constexpr uint32_t Voornamen = 400;
constexpr uint32_t Plaatsen = 800;

// Families of five: a man, his wife, a second partner (every third of them a relation of
// form 4), and two children with parents of every kind.
void bouw(ClsDatabase& db, uint32_t aantal)
{
    std::vector<int32_t> achternaam(Achternamen);
    // 7919 shares no factor with 5000, so each number from 0 to 4999 comes up exactly once, but
    // out of order: i = 1 gives Achternaam2919 and i = 2 gives Achternaam838. The names thus reach
    // the table unsorted, and a sort by name has real work to do.
    for (uint32_t i = 0; i < Achternamen; ++i)
        achternaam[i] = int32_t(db.achternamen.tekstId(u"Achternaam"_s + QString::number(i * 7919 % Achternamen), true));
    std::vector<int32_t> voornaam(Voornamen);
    // The same scattering for first names: 31 and 400 share no factor, so i = 13 gives Voornaam3
    // and no name is made twice.
    for (uint32_t i = 0; i < Voornamen; ++i)
        voornaam[i] = int32_t(db.voornamen.tekstId(u"Voornaam"_s + QString::number(i * 31 % Voornamen), true));
    std::vector<int32_t> plaats(Plaatsen);
    for (uint32_t i = 0; i < Plaatsen; ++i)
        plaats[i] = int32_t(db.plaatsen.tekstId(u"Plaats "_s + QString::number(i), true));
    const int32_t voorvoegsels[] = {int32_t(db.tussenvoegsels.tekstId(u"van"_s, true)),
                                    int32_t(db.tussenvoegsels.tekstId(u"de"_s, true)),
                                    int32_t(db.tussenvoegsels.tekstId(u"d'"_s, true))};
    const int32_t code = int32_t(db.codes.tekstId(u"A1"_s, true));

    using P = ClsPersoonRecord;
    // Records are added in ascending id, the order this comparison describes; the caller sorts the
    // table afterwards.
    const auto opId = [](const P& a, const P& b) { return a.Id < b.Id; };
    ClsBestandMetGenericListRecords<ClsPersoonRecord>& personen = db.personen;
    for (uint32_t id = 1; id <= aantal; ++id) {
        P p;
        p.Id = id;
        p.RecordGemaaktDoor = uint8_t(1 + id % 2);
        p.DatumRecordGemaakt = ClsDatum::Maak(1, 1, 2020);
        if (id % 4 == 0)
            p.DatumRecordAangepast = ClsDatum::Maak(2, 2, 2021);
        // The product wraps at 32 bits, which is well defined for unsigned numbers, and scatters
        // neighbouring ids over the surnames: id 1 takes entry 761 and id 2 entry 4226. Members of
        // one family therefore end up far apart in a list by surname.
        p.AchternaamId = achternaam[(id * 2654435761u) % Achternamen];
        p.VoornaamId = voornaam[(id * 40503u) % Voornamen];
        if (id % 9 == 0)
            p.RoepnaamId = voornaam[id % Voornamen];
        // Ten and three share no factor, so all three prefixes occur: id 10 takes "de", 20 takes
        // "d'" and 30 takes "van".
        if (id % 10 == 0)
            p.TussenvoegselId = voorvoegsels[id % 3];
        if (id % 50 == 0)
            p.CodeId = code;
        // Follows the families of five linked below: remainder 1 is the man, 2 and 3 are his
        // partners, 4 is a daughter and 0 a child of unknown sex. A change in the layout of the
        // families has to be made here too.
        p.Geslacht = id % 5 == 1 ? P::Man : id % 5 == 0 ? P::GeslachtOnbekend : P::Vrouw;
        const auto kwalificatie = DatumKwalificatie(id % 4);
        // Days stop at 28, so the date exists in any month. Id 300 gives 21 January 1700, and the
        // years run from 1700 to 1999.
        p.DatumGeboorte = ClsDatum::Maak(1 + int(id % 28), 1 + int(id % 12), 1700 + int(id % 300), kwalificatie);
        p.PlaatsIdGeboorte = plaats[id % Plaatsen];
        if (id % 3 == 0) {
            p.DatumDoop = ClsDatum::Maak(1 + int(id % 27), 1 + int(id % 12), 1700 + int(id % 300));
            p.PlaatsIdDoop = plaats[(id + 1) % Plaatsen];
            // Set for one in seven of the baptised, since 21 is a multiple of the 3 tested above.
            p.zetVlag(P::Geboorteritueel, id % 21 == 0);
        }
        if (id % 2 == 0) {
            p.d_datumOverlijden = ClsDatum::Maak(3, 3, 1760 + int(id % 250), DatumKwalificatie(id % 3));
            p.PlaatsIdOverlijden = plaats[(id + 7) % Plaatsen];
            p.zetVlag(P::Overleden, true);
            // Within the even ids this picks one in three, so a burial occurs only with a death.
            if (id % 6 == 0) {
                p.DatumLijkbezorging = ClsDatum::Maak(6, 3, 1760 + int(id % 250));
                p.PlaatsIdLijkbezorging = plaats[(id + 9) % Plaatsen];
            }
        }
        // The divisors of the marks and styles, 7, 11, 13, 17, 19, 23 and 29, are different
        // primes, so combinations occur as well: id 119 = 7 x 17 has both a mark and bold text.
        p.zetVlag(P::CheckGeboorte, id % 7 == 0);
        p.zetVlag(P::CheckOverlijden, id % 11 == 0);
        p.zetVlag(P::CheckAnders2, id % 13 == 0);
        p.zetVlag(P::Bold, id % 17 == 0);
        p.zetVlag(P::Italic, id % 19 == 0);
        p.zetVlag(P::Underline, id % 23 == 0);
        if (id % 29 == 0) {
            p.zetVlag(P::GebruikKleur, true);
            p.Kleur = 0x0000C0;
        }
        // A search without result is covered too: id 24 has been searched with 0 matches, id 8
        // with 2.
        if (id % 8 == 0) {
            p.zetVlag(P::MyHeritageMatchesGezocht, true);
            p.MyHeritageMatches = int32_t(id % 3);
        }
        // Comes down to ids ending in 9, the first child of every second family. Children get no
        // relation below, so the flag never contradicts a partner.
        p.zetVlag(P::Partnerloos, id % 5 == 4 && id % 10 != 4);
        personen.voegRecordToe(p, opId);
    }

    std::vector<ClsKoppelingRecord> links;
    std::vector<ClsRelatieIndexRecord> index;
    // A family of five gives six pairs, two of partners and four of child and parent. Even at two
    // records a pair that is 2.4 per person, so room for three spares the vector from growing.
    links.reserve(size_t(aantal) * 3);
    const auto paar = [&links](uint32_t a, uint32_t b, int rol, uint32_t relatie, int32_t soort) {
        voegKoppelpaarToe(links, a, b, rol, soort, 0, relatie);
    };
    uint32_t relatieId = 0;
    // Stores one relation, links its partners and returns its number, which the parent links need.
    // Numbers start at 1, because the counter is raised before use.
    const auto relatie = [&](uint32_t man, uint32_t vrouw, uint16_t vorm, int jaar) {
        ClsRelatieRecord r;
        r.Init(++relatieId);
        r.Persoon1Id = man;
        r.Persoon2Id = vrouw;
        r.zetSoort(vorm);
        r.DatumAanvangRelatie = ClsDatum::Maak(1, 5, jaar);
        // Has to come before the record is added: the count at this moment is the position the new
        // record will take. The first relation gets position 0 and number 1.
        index.emplace_back(man, vrouw, db.relaties.aantal(), relatieId);
        db.relaties.voegNieuwRecordToeAanHetEindeVanHetDatabestand(r, true);
        paar(man, vrouw, NsKoppelingrollen::Partner, relatieId, 0);
        return relatieId;
    };
    // Only whole families are linked. With 12 persons the men are 1 and 6, and persons 11 and 12
    // stay without relatives.
    for (uint32_t man = 1; man + 4 <= aantal; man += 5) {
        const uint32_t vrouw = man + 1;
        const uint32_t tweede = man + 2;
        const uint32_t r1 = relatie(man, vrouw, 0, 1750 + int(man % 200));
        // The men are five apart, so one in three has a number divisible by 3: of 1, 6 and 11 only
        // 6 gets form 4. The relation starts ten years after the first one.
        relatie(man, tweede, man % 3 == 0 ? 4 : 2, 1760 + int(man % 200));
        const int32_t soorten[] = {0, 1, 2, 3, 4};
        // Both children hang on the first relation; the second partner has none.
        for (const uint32_t kind : {man + 3, man + 4}) {
            paar(kind, man, NsKoppelingrollen::Ouder, r1, soorten[kind % 5]);
            paar(kind, vrouw, NsKoppelingrollen::Ouder, r1, soorten[(kind + man) % 5]);
        }
    }
    // Links and index entries are gathered first and handed over in one go, unlike the relations,
    // which are added one by one above.
    db.koppelingen.voegRecordsToe(links);
    db.relatieIndex.voegRecordsToe(index);
}

// Runs all measurements on one tree and one open list, in a fixed order: later steps work on the
// tree with the added persons, and the memory figures are compared with the level before the list
// existed.
void meet(uint32_t aantal)
{
    std::printf("\n== %u personen\n", aantal);
    QTemporaryDir map;
    const QString pad = map.filePath(u"Lijst.kstf"_s);
    {
        // The file is created by a database object of its own, which is gone at the end of this
        // block, before the same path is opened in the other mode.
        ClsDatabase nieuw(pad, Directmodus);
        if (!nieuw.nieuweStamboom(QString()))
            return;
    }
    auto db = std::make_unique<ClsDatabase>(pad, Geheugenmodus);
    if (!db->openStamboom(false))
        return;
    // A plain pointer to an object this function owns, so it is cleared again before db goes.
    Nskestrum::OpenDatabase = db.get();
    {
        Stopwatch klok;
        bouw(*db, aantal);
        // Sets the column order that the sorting loop below searches, so it must precede that
        // loop.
        Nsprogrammasettings::DefaultPersonsListColumns();
        db->sorteerPersonen();
        std::printf("opbouwen en sorteren           %8.2f s\n", klok.s());
    }
    // The baseline for the memory figures that follow, taken before any widget exists.
    const long geheugenBoom = residentMiB();
    std::printf("geheugen met de stamboom       %8ld MiB  (piek %ld MiB)\n", geheugenBoom, piekMiB());

    QWidget venster;
    venster.resize(1400, 800);
    auto* lijst = new TCmpPersonenlijst(&venster, false);
    lijst->setGeometry(0, 0, 1400, 800);
    venster.show();
    {
        Stopwatch klok;
        lijst->Rebuild(ClsPersoonRecord(), false);
        // Grabbing the viewport renders it at once, so the painting of the first screen falls
        // within the measured time without waiting for the event loop.
        const QPixmap beeld = lijst->Grid->viewport()->grab();
        const double s = klok.s();
        std::printf("vullen en eerste scherm        %8.3f s   (%6.3f us per persoon)\n", s, s * 1e6 / aantal);
        (void)beeld;
        const long gevuld = residentMiB();
        std::printf("geheugen na het vullen         %8ld MiB  (%+ld MiB voor de lijst, %.1f bytes per persoon)\n", gevuld,
                    gevuld - geheugenBoom, double(gevuld - geheugenBoom) * 1048576.0 / aantal);
    }
    // Pending events are handled first, because the number of visible rows read next is the step
    // for both the cell count and the paging.
    QApplication::processEvents();
    const int perScherm = lijst->Grid->zichtbareRijen();

    // Adds and renames made while the list is open, which follows each: its row alone moves.
    {
        Lijstvolgen volgen;
        // The earlier service is kept and put back at the end of this block. Without that the
        // service would go on pointing to volgen after its destruction.
        ClsVensteraanroepen* vorige = vervangDienst(&ClsDiensten::vensteraanroepen, &volgen);
        // A row halfway is made current and selected, so the changes are measured with a selection
        // in place.
        lijst->Grid->zetHuidigeRij(int(aantal / 2));
        lijst->Grid->selecteerRijen(int(aantal / 2), int(aantal / 2));
        constexpr int Keer = 200;
        std::vector<uint32_t> nieuw;
        Klokken klok;
        for (int i = 0; i < Keer; ++i) {
            ClsPersoonRecord p;
            // All these names exist already, and steps of 97 spread the new persons over 200
            // different surnames, up to Achternaam4303.
            p.AchternaamId = int32_t(db->achternamen.tekstId(u"Achternaam"_s + QString::number(i * 97 % Achternamen), true));
            p.VoornaamId = int32_t(db->voornamen.tekstId(u"Voornaam"_s + QString::number(i % Voornamen), true));
            nieuw.push_back(db->voegPersoonToe(p, false));
        }
        std::printf("%d personen toevoegen, lijst volgt %6.3f ms per persoon (processor %6.3f ms)\n", Keer,
                    klok.wand() * 1e3 / Keer, klok.cpu() * 1e3 / Keer);
        Klokken hernoemen;
        for (int i = 0; i < Keer; ++i) {
            // The write takes the old and the new record, so the change is made on a second copy.
            const ClsPersoonRecord oud = db->kopieerPersoon(nieuw[size_t(i)]);
            ClsPersoonRecord ander = oud;
            // Only i = 0 keeps its surname, as both formulas then give 0; the others really
            // change, such as i = 1, from number 97 to 211.
            ander.AchternaamId =
                int32_t(db->achternamen.tekstId(u"Achternaam"_s + QString::number(i * 211 % Achternamen), true));
            db->schrijfPersoon(oud, ander, false);
        }
        std::printf("%d personen hernoemen, lijst volgt %6.3f ms per persoon (processor %6.3f ms)\n", Keer,
                    hernoemen.wand() * 1e3 / Keer, hernoemen.cpu() * 1e3 / Keer);
        // The grid has one row more than there are persons, for the heading in row 0. A difference
        // means an add was missed or counted twice; it is reported and the run goes on.
        if (lijst->Grid->rijAantal() != int(db->personen.aantal()) + 1)
            std::printf("FOUT: de lijst heeft %d rijen bij %u personen\n", lijst->Grid->rijAantal(), db->personen.aantal());
        vervangDienst(&ClsDiensten::vensteraanroepen, vorige);
    }

    // The cells of one screen: every column of the rows in view.
    const auto scherm = [&](int boven) {
        int tekens = 0;
        for (int rij = boven; rij < boven + perScherm && rij < lijst->Grid->rijAantal(); ++rij)
            for (int kolom = 0; kolom < L::Aantal; ++kolom)
                tekens += int(lijst->GridGetDisplText(kolom, rij).size());
        return tekens;
    };
    {
        Stopwatch klok;
        const int tekens = scherm(aantal / 2);
        std::printf("cellen van een scherm          %8.3f ms  (%d rijen, %d tekens)\n", klok.ms(), perScherm, tekens);
    }
    {
        Stopwatch klok;
        // Row 0 is the heading, so paging starts at 1.
        int rij = 1;
        for (int i = 0; i < 1000; ++i) {
            lijst->Grid->zetBovensteRij(rij);
            // repaint draws immediately, whereas update would let Qt merge requests and leave
            // screens undrawn.
            lijst->Grid->viewport()->repaint();
            rij += perScherm;
        }
        std::printf("1000 schermen doorbladeren     %8.3f s   (%6.2f ms per scherm, getekend)\n", klok.s(), klok.ms() / 1000);
    }

    // Every sortable column once, then back to surname and first name.
    for (int soort = 0; soort < L::Aantal; ++soort) {
        if (soort == L::Symbolen || soort == L::Relatie || soort == L::Ouders)
            continue;
        int kolom = 0;
        // Turns the kind into its position on screen, which is what SortOnColumn takes. The loop
        // ends on finding the kind, so the column order must contain each kind that gets here.
        while (Nsprogrammasettings::PersonsListColumnOrder[size_t(kolom)] != soort)
            ++kolom;
        Stopwatch klok;
        lijst->SortOnColumn(kolom, false);
        const double s = klok.s();
        // A column without a heading is printed by its number.
        std::printf("hersorteren op %-30s %6.3f s  (%6.3f us per persoon)\n",
                    qPrintable(L::KopNaam(soort).isEmpty() ? u"(soort %1)"_s.arg(soort) : L::KopNaam(soort)), s,
                    s * 1e6 / aantal);
    }
    lijst->Refresh();

    {
        QLineEdit* edit = lijst->SearchEditAt(0);
        Stopwatch klok;
        const int zoekingen = 100;
        for (int i = 0; i < zoekingen; ++i) {
            {
                // With signals blocked, setting the text sets off nothing by itself, and the
                // search runs exactly once, through the direct call below. The block is lifted
                // before that call.
                const QSignalBlocker stil(edit);
                // The typed text is in lower case while the stored surnames start with a capital.
                // The highest number is 99 x 37 = 3663, so all hundred texts differ.
                edit->setText(u"achternaam"_s + QString::number(i * 37 % Achternamen));
            }
            lijst->TimerTimer();
        }
        std::printf("zoeken met statistiek          %8.3f ms per zoekopdracht\n", klok.ms() / zoekingen);
    }
    const long metLijst = residentMiB();
    std::printf("geheugen na alle sorteringen   %8ld MiB  (%+ld MiB, %.1f bytes per persoon; piek %ld MiB)\n", metLijst,
                metLijst - geheugenBoom, double(metLijst - geheugenBoom) * 1048576.0 / aantal, piekMiB());
    // Deleted by hand while the tree is still set as the open one; left to its parent window, the
    // list would go only after the pointer below is cleared.
    delete lijst;
    Nskestrum::OpenDatabase = nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to precede the application object, which chooses its platform plugin on construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    // The main thread reads without the privacy filter, as at program start.
    PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::GeenControle);
    Nsprogrammasettings::PersonsListRead = true;
    Nskestrum::OnlineMode = 0;
    // The argument is the larger size, and a tenth of it runs first: 50000 measures 5,000 and then
    // 50,000 persons.
    const uint32_t groot = argc > 1 ? uint32_t(std::atol(argv[1])) : 1'000'000;
    meet(groot / 10);
    meet(groot);
    return 0;
}
