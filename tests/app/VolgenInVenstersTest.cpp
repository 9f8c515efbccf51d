// An add, a rename and a link seen from the open windows: the person list window moves the
// one row that changed to its place and keeps its own person, and the Verwanten tab finds
// the relatives again after a link; offscreen on the imported sample tree (Robert 1, his
// wife Mary 2, their son Joe 3).

#include "app/Hoofdvenstertesthulp.h"

#include "Schermafdruk.h"
#include "app/tabs/ClsPaginaVerwanten.h"
#include "app/tabs/ClsPersoonpaneel.h"
#include "database/ClsDatabase.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "settings/Lijstindelingen.h"
#include "ui/base/Vensterinformatie.h"
#include "ui/lists/ClsLijstGrid.h"
#include "ui/lists/NsPersonenlijst.h"
#include "ui/lists/TCmpPersonenlijst.h"
#include "ui/lists/TFrmPersonenlijst.h"
#include "ui/person/TFrmKoppelen.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

TFrmPersonenlijst* personenlijstvenster()
{
    const auto gevonden = VensterRegister.zoekRecord(TFrmPersonenlijst::Vensterlijstsoort);
    return gevonden ? qobject_cast<TFrmPersonenlijst*>(gevonden->venster) : nullptr;
}

int kolomVan(int soort)
{
    const auto& volgorde = Nsprogrammasettings::PersonsListColumnOrder;
    return int(std::find(volgorde.begin(), volgorde.end(), soort) - volgorde.begin());
}

// The text of a cell without its markup.
QString kaal(const QString& cel)
{
    return QString(cel).remove(QRegularExpression(u"<[^>]*>"_s)).trimmed();
}

// The surname and first name of every row as the list paints them, row by row.
std::string rijnamen(TCmpPersonenlijst& lijst)
{
    QStringList namen;
    for (int rij = 1; rij < lijst.Grid->rijAantal(); ++rij)
        namen << kaal(lijst.GridGetDisplText(kolomVan(NsPersonenlijst::Achternaam), rij)) + u' '
                     + kaal(lijst.GridGetDisplText(kolomVan(NsPersonenlijst::Voornaam), rij));
    return namen.join(u" | "_s).toStdString();
}

// What the grid's model told its view: a reset makes the view start its rows anew.
struct Modelsignalen {
    explicit Modelsignalen(QAbstractItemModel* model)
    {
        QObject::connect(model, &QAbstractItemModel::modelReset, [this] { ++resets; });
        QObject::connect(model, &QAbstractItemModel::rowsInserted, [this] { ++ingevoegd; });
        QObject::connect(model, &QAbstractItemModel::rowsMoved, [this] { ++verplaatst; });
        QObject::connect(model, &QAbstractItemModel::dataChanged, [this] { ++veranderd; });
    }
    int resets = 0, ingevoegd = 0, verplaatst = 0, veranderd = 0;
};

// The person list open beside the main window on Mary; the main window adds a person and
// renames her twice: the list shows her row in its place each time (one row in, then only
// the rows between her old and new place told as changed: a move told to the view costs it a
// pass over every row, and a reset starts the rows anew) and keeps Mary selected, with the count.
TEST(VolgenInVensters, AnAddAndARenameInTheMainWindowMoveTheOneRowInTheOpenPersonListAndKeepItsPerson)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    ClsDatabase& db = *Nskestrum::OpenDatabase;
    voerUit(venster, ActieId::ActTonenPersonenlijst);
    TFrmPersonenlijst* lijstvenster = personenlijstvenster();
    ASSERT_NE(lijstvenster, nullptr);
    TCmpPersonenlijst& lijst = *lijstvenster->Personenlijst;
    ASSERT_EQ(rijnamen(lijst), "Williams Joe | Williams Robert Eugene | Wilson Mary Ann");
    const int mary = 3;
    lijst.Grid->wisSelectie();
    lijst.Grid->zetHuidigeRij(mary);
    lijst.Grid->selecteerRijen(mary, mary);
    const Modelsignalen signalen(lijst.Grid->model());
    const auto opMary = [&](int rij) {
        EXPECT_EQ(lijst.CurrentPerson().value_or(ClsPersoonRecord()).Id, 2u);
        EXPECT_EQ(lijst.Grid->geselecteerdeRijen(), std::vector<int>{rij});
    };

    // Persoon > Nieuw: Anna Aalders comes first in the list.
    venster.activateWindow();
    bedienVolgende<TFrmKoppelen>([](TFrmKoppelen& dlg) {
        dlg.EdtNaam->setText(u"Aalders"_s);
        dlg.EdtVoornaam->setText(u"Anna"_s);
        dlg.RadGeslachtVrouw->setChecked(true);
        dlg.ButOK->click();
    });
    voerUit(venster, ActieId::ActPersoonNieuw);
    ASSERT_EQ(db.personen.aantal(), 4u);
    const uint32_t anna = uint32_t(programma.persoon());
    ASSERT_NE(anna, 3u);
    EXPECT_EQ(rijnamen(lijst), "Aalders Anna | Williams Joe | Williams Robert Eugene | Wilson Mary Ann");
    EXPECT_EQ(lijst.StatusBar->paneeltekst(0), u"Personen: 4"_s);
    opMary(mary + 1);
    EXPECT_EQ(signalen.resets, 0);
    EXPECT_EQ(signalen.ingevoegd, 1);

    // Her surname typed in the main window: Williamson sorts between Mary's husband and her.
    venster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&venster));
    ASSERT_EQ(venster._SURN->text(), u"Aalders"_s);
    venster._SURN->setFocus();
    QApplication::processEvents();
    venster._SURN->selectAll();
    QTest::keyClicks(venster._SURN, u"Williamson"_s);
    venster.VeldOpslaan();
    EXPECT_EQ(rijnamen(lijst), "Williams Joe | Williams Robert Eugene | Williamson Anna | Wilson Mary Ann");
    opMary(mary + 1);
    // Then Zwart, past Mary: her row moves over Mary's, which moves up by one.
    venster._SURN->setFocus();
    QApplication::processEvents();
    venster._SURN->selectAll();
    QTest::keyClicks(venster._SURN, u"Zwart"_s);
    venster.VeldOpslaan();
    EXPECT_EQ(rijnamen(lijst), "Williams Joe | Williams Robert Eugene | Wilson Mary Ann | Zwart Anna");
    opMary(mary);
    EXPECT_EQ(signalen.resets, 0);
    EXPECT_EQ(signalen.verplaatst, 0);
    EXPECT_GE(signalen.veranderd, 2);
    EXPECT_EQ(lijst.StatusBar->paneeltekst(0), u"Personen: 4"_s);

    // A birth date typed in: the row shows it.
    venster._BIRTDATE->setFocus();
    QApplication::processEvents();
    venster._BIRTDATE->selectAll();
    QTest::keyClicks(venster._BIRTDATE, u"12 mei 1950"_s);
    venster.VeldOpslaan();
    EXPECT_TRUE(lijst.GridGetDisplText(kolomVan(NsPersonenlijst::Geboren), 4).contains(u"1950"_s))
        << lijst.GridGetDisplText(kolomVan(NsPersonenlijst::Geboren), 4).toStdString();
    EXPECT_EQ(signalen.resets, 0);

    lijstvenster->activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(BewaarSchermafdruk(*lijstvenster, u"Volgen-personenlijst-toevoegen-hernoemen"_s));

    ScriptGebruikersdiensten afsluiten;
    afsluiten.antwoord(Antwoord::Nee);
    afsluiten.antwoord(Antwoord::Nee);
    EXPECT_TRUE(venster.close());
}

// The ids of the relatives the Verwanten tab lists, once its thread is done.
std::vector<uint32_t> verwanten(ClsPaginaVerwanten& pagina)
{
    EXPECT_TRUE(Dialoogtest::wachtTot([&] { return !pagina.IsBezig(); }));
    std::vector<uint32_t> ids;
    for (const ClsVerwantenlijstregel& regel : pagina.Regels())
        ids.push_back(regel.persoon.Id);
    return ids;
}

bool bevat(const std::vector<uint32_t>& ids, uint32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Robert on the Verwanten tab; a son linked to him through the Person menu is listed right
// after, and gone again once unlinked; a refresh without a change of links starts no new search.
TEST(VolgenInVensters, TheVerwantenTabListsAChildRightAfterItWasLinkedAndUnlinked)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    TFrmPersoon& venster = programma.venster();
    venster.resize(1100, 760);
    ASSERT_TRUE(programma.toon());
    ClsDatabase& db = *Nskestrum::OpenDatabase;
    venster.ZetHuidigePagina(int(Deelplaats::TabSheet1));
    auto* pagina = dynamic_cast<ClsPaginaVerwanten*>(venster.Deel(Deelplaats::TabSheet1));
    ASSERT_NE(pagina, nullptr);
    const std::vector<uint32_t> voor = verwanten(*pagina);
    EXPECT_TRUE(bevat(voor, 3u)) << "Joe";
    const int rijenVoor = pagina->GrdVerwanten()->rowCount();

    // A refresh with the links as they were keeps the list (no new run of the thread).
    venster.VensterVerversen(false, 1, true);
    EXPECT_FALSE(pagina->IsBezig());
    EXPECT_EQ(verwanten(*pagina), voor);

    {
        // Mary, Robert's wife, becomes the son's mother too.
        ScriptGebruikersdiensten script;
        script.antwoord(Antwoord::Ja);
        bedienVolgende<TFrmKoppelen>([](TFrmKoppelen& dlg) {
            dlg.EdtNaam->setText(u"Williams"_s);
            dlg.EdtVoornaam->setText(u"Sam"_s);
            dlg.ButOK->click();
        });
        voerUit(venster, ActieId::ActPersoonGezinKoppelenZoon);
    }
    ASSERT_EQ(programma.persoon(), 1) << "the main window stays on Robert";
    ASSERT_EQ(db.personen.aantal(), 4u);
    uint32_t sam = 0;
    for (uint32_t i = 0; i < db.personen.aantal(); ++i)
        if (db.personen[i].Id > 3)
            sam = db.personen[i].Id;
    ASSERT_NE(sam, 0u);
    const std::vector<uint32_t> na = verwanten(*pagina);
    EXPECT_TRUE(bevat(na, sam)) << "the new son is listed";
    EXPECT_EQ(na.size(), voor.size() + 1);
    EXPECT_EQ(pagina->GrdVerwanten()->rowCount(), rijenVoor + 1);
    EXPECT_TRUE(pagina->VerwantenKop()->text().contains(QString::number(na.size())))
        << pagina->VerwantenKop()->text().toStdString();
    QApplication::processEvents();
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"Volgen-verwanten-na-koppelen"_s));

    // Unlinked again through the children panel, he leaves the list.
    auto* kinderen = dynamic_cast<ClsPersoonpaneel*>(venster.Deel(Deelplaats::PanelPersonenKinderen));
    ASSERT_NE(kinderen, nullptr);
    const auto& rijen = venster.HuidigePersoon()->kinderen;
    const auto plek = std::find_if(rijen.begin(), rijen.end(), [sam](const ClsPersoonKoppeling& k) { return k.Persoon.Id == sam; });
    ASSERT_NE(plek, rijen.end());
    kinderen->Grid().setCurrentCell(int(plek - rijen.begin()), 0);
    {
        ScriptGebruikersdiensten script;
        script.antwoord(Antwoord::Ja);
        script.antwoord(Antwoord::Ja);
        voerUit(venster, ActieId::ActPersoonGezinOntkoppelenKind);
    }
    ASSERT_TRUE(std::none_of(venster.HuidigePersoon()->kinderen.begin(), venster.HuidigePersoon()->kinderen.end(),
                             [sam](const ClsPersoonKoppeling& k) { return k.Persoon.Id == sam; }));
    EXPECT_EQ(verwanten(*pagina), voor);

    ScriptGebruikersdiensten afsluiten;
    afsluiten.antwoord(Antwoord::Nee);
    afsluiten.antwoord(Antwoord::Nee);
    EXPECT_TRUE(venster.close());
}

} // namespace
