/*
 * Leads the user through joining two persons, one tab per kind of data and a closing tab where the
 * second person can be deleted. The grids hold no texts: they ask Model through callbacks, so
 * after a change in Model ververs must set the row counts and repaint. Openen stores the two ids
 * and shows the window; showEvent then reads the layout, asks for missing persons, builds a new
 * Model and handles a refusal. Confirming a step writes it, reloads the window and moves to the
 * next visible tab, while PageMainChange decides which buttons show. The column widths are one
 * static table, read at each show and written at each hide.
 */
#include "ui/checks/TFrmSamenvoegen.h"

#include "database/ClsDatabase.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "settings/ClsIniVelden.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TDlgSelecteerPersoon.h"
#include "ui/base/TFrmVensters.h"
#include "ui/base/Vensterinformatie.h"
#include "ui/checks/TFrmControle.h"
#include "ui/checks/TFrmSamenvoegIngang.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>

#include <cmath>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Indexed by step number. The names are object names and also part of the keys in the layout file,
// so renaming one loses the widths stored under it.
constexpr std::array<const char16_t*, AantalGridstappen> Gridnamen{
    u"GridPersoon", u"GridRelaties", u"GridOverigeKinderen", u"GridOuders", u"GridFeiten", u"GridGetuigeBij", u"GridMateriaal"};
// Indexed by column number and used in the layout keys as well, so order and spelling are both
// fixed.
constexpr std::array<const char16_t*, 5> Kolomnamen{u"Kenmerk", u"Persoon1OudeWaarde", u"Persoon2Waarde", u"Overnemen",
                                                    u"Persoon1NieuweWaarde"};
// One entry more than there are grids: the closing tab comes last and has no grid.
constexpr std::array<const char16_t*, 8> Tabnamen{u"TabPersoon",   u"TabRelaties",     u"TabOverigeKinderen", u"TabOuders",
                                                  u"TabFeiten",    u"TabGetuigeBij",   u"TabMateriaal",       u"TabAfsluiten"};
constexpr std::array<const char16_t*, 8> Tabtitels{u"Persoon", u"Relaties",      u"Overige kinderen", u"Ouders",
                                                   u"Feiten",  u"Betrokken bij", u"Materiaal",        u"Afsluiten"};
// The texts of the confirm button per step. The closing tab has none, so zetStapTitel checks the
// index first.
constexpr std::array<const char16_t*, 7> Staptitels{u"Persoonsgegevens samenvoegen", u"Relatiegegevens samenvoegen",
                                                    u"Kindgegevens samenvoegen", u"Oudergegevens samenvoegen",
                                                    u"Feitgegevens samenvoegen", u"Betrokkenen-bij-gegevens samenvoegen",
                                                    u"Materiaalgegevens samenvoegen"};

// The box column gets 175 up to and including StapOverigeKinderen and 100 in later steps; the
// other columns get 150. leesIndeling compares with these values to see whether a width is the
// user's, so changing one makes an old stored default look like the user's choice.
int standaardBreedte(int grid, int kolom)
{
    return kolom == KolomOvernemen ? (grid <= StapOverigeKinderen ? 175 : 100) : 150;
}

// The width a cell's markup needs in the grid's font, as it is drawn.
int tekstbreedte(const ClsHtmlGrid& grid, const QString& markup)
{
    if (markup.isEmpty())
        return 0;
    // The document belongs to this function and is freed on return. Rounding up and adding one
    // keeps the last character from wrapping: 87.2 becomes 89.
    const std::unique_ptr<QTextDocument> document(grid.maakDocument(markup, grid.font()));
    return int(std::ceil(document->size().width())) + 1;
}

// The width a column's header ("Overnemen van" over "te verwijderen persoon") needs, so
// that a stored or default width never cuts it.
int kopbreedte(const ClsHtmlGrid& grid, int kolom)
{
    return tekstbreedte(grid, ClsSamenvoegen::KolomKop(kolom));
}

// A column fitted to its texts grows to this at most (a long note is cut rather than
// pushing the other columns out of sight).
constexpr int GrootsteInhoudsbreedte = 400;
// Wide enough that a cell's text breaks only at its own line breaks.
constexpr int OngebrokenBreedte = 1 << 20;

// A hidden column (0) stays hidden.
void zetBreedte(ClsHtmlGrid& grid, int kolom, int breedte)
{
    // A stored 80 under a header that needs 120 becomes 120. Only the grid gets the wider value;
    // the table of widths is not touched here.
    grid.zetKolombreedte(kolom, breedte > 0 ? std::max(breedte, kopbreedte(grid, kolom)) : breedte);
}

// The order of the fields matters to schrijfIndeling, which fills them by position.
struct Positie {
    int32_t Top = 150, Left = 70, Height = 600, Width = 600;
};

// The section in the order the window reads it: the position, then per grid the widths
// (Overnemen, Kenmerk, Persoon1OudeWaarde, Persoon1NieuweWaarde, Persoon2Waarde).
void bezoek(const QString& pad, ClsIniVelden::Richting richting, Positie& w,
            std::array<std::array<int32_t, 5>, AantalGridstappen>& breedtes)
{
    // One function serves both reading and writing, so keys, order and defaults cannot drift
    // apart. Reading overwrites w and breedtes; writing takes them as they stand.
    Nsprogrammasettings::BezoekLayout(pad, richting, [&](ClsIniVelden& v) {
        v.sectie(u"Merge");
        v.getal(u"ScreenTop", w.Top, 150);
        v.getal(u"ScreenLeft", w.Left, 70);
        v.getal(u"ScreenHeight", w.Height, 600);
        v.getal(u"ScreenWidth", w.Width, 600);
        // A key is the grid, the word ColumnWidth and the column, such as
        // GridPersoonColumnWidthKenmerk.
        for (int g = 0; g < AantalGridstappen; ++g)
            for (const int k : {3, 0, 1, 4, 2})
                v.getal(QString::fromUtf16(Gridnamen[size_t(g)]) + u"ColumnWidth"_s + QString::fromUtf16(Kolomnamen[size_t(k)]),
                        breedtes[size_t(g)][size_t(k)], standaardBreedte(g, k));
    });
}

} // namespace

std::array<std::array<int32_t, 5>, AantalGridstappen>& TFrmSamenvoegen::KolomBreedtes()
{
    // Filled with the defaults at the first call and kept until the program ends, so widths
    // outlive the window that changed them.
    static std::array<std::array<int32_t, 5>, AantalGridstappen> breedtes = [] {
        std::array<std::array<int32_t, 5>, AantalGridstappen> b{};
        for (int g = 0; g < AantalGridstappen; ++g)
            for (int k = 0; k < 5; ++k)
                b[size_t(g)][size_t(k)] = standaardBreedte(g, k);
        return b;
    }();
    return breedtes;
}

TFrmSamenvoegen::Persoonvraag& TFrmSamenvoegen::VraagPersoonFunctie()
{
    // Handed out by reference, so a caller can put another way of asking in its place. A
    // replacement must also return 0 when no person is chosen, as this one does when the dialog is
    // cancelled.
    static Persoonvraag vraag = [](const QString& bijschrift) -> uint32_t {
        TDlgSelecteerPersoon dialoog(Hoofdvenster());
        dialoog.setWindowTitle(bijschrift);
        dialoog.ZetPersoon(0);
        uint32_t id = 0;
        if (dialoog.exec() == 1)
            dialoog.GekozenPersoon(id);
        return id;
    };
    return vraag;
}

TFrmSamenvoegen::TFrmSamenvoegen(QObject* eigenaar) : ClsVensterFrame(eigenaar)
{
    using namespace NsFormulier;
    setObjectName(u"FrmSamenvoegen"_s);
    setWindowTitle(u"Samenvoegen"_s);
    // A tool window stays above its parent.
    setWindowFlag(Qt::Tool, true);

    auto* kop = new QWidget(this);
    kop->setObjectName(u"pnlTop"_s);
    {
        ClsFormulierbouwer b(kop, {4, 2, 4, 2, 12});
        ButtonSamenvattingen = knop(kop, "ButtonSamenvattingen", QString());
        ButtonSamenvattingen->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        ButtonSamenvattingen->setToolTip(u"Toon samenvattingen"_s);
        b.rij({ButtonSamenvattingen}, 0);
        LblNaamPersoon1 = label(kop, QString(), "LblNaamPersoon1");
        LblNaamPersoon2 = label(kop, QString(), "LblNaamPersoon2");
        for (QLabel* naam : {LblNaamPersoon1, LblNaamPersoon2}) {
            QFont f = naam->font();
            f.setItalic(true);
            naam->setFont(f);
            // Plain text, so that a < or & in a name is shown as it is and not read as markup.
            naam->setTextFormat(Qt::PlainText);
        }
        b.veld(u"Te behouden persoon"_s, LblNaamPersoon1, "LblPersoon1");
        b.veld(u"Te verwijderen persoon"_s, LblNaamPersoon2, "LblPersoon2");
        LblAlleenLezen = label(kop, u"De stamboom kan nu niet worden gewijzigd; samenvoegen is niet mogelijk."_s, "LblAlleenLezen");
        LblAlleenLezen->setWordWrap(true);
        b.breedRij({LblAlleenLezen}, 0);   // wrapped at the window's width, not at its own
    }

    PageMain = maak<QTabWidget>(this, "PageMain");
    // Every step's tab in sight: the window is at least as wide as the row of tabs.
    PageMain->tabBar()->setUsesScrollButtons(false);
    PageMain->tabBar()->setExpanding(false);
    // The tabs are added in step order, so a tab index is also a step number. The code below
    // relies on this wherever it passes currentIndex on as a step.
    for (size_t t = 0; t < Tabs.size(); ++t) {
        Tabs[t] = new QWidget(PageMain);
        Tabs[t]->setObjectName(QString::fromUtf16(Tabnamen[t]));
        PageMain->addTab(Tabs[t], QString::fromUtf16(Tabtitels[t]));
    }
    for (int s = 0; s < AantalGridstappen; ++s) {
        auto* grid = new ClsHtmlGrid(Tabs[size_t(s)]);
        grid->setObjectName(QString::fromUtf16(Gridnamen[size_t(s)]));
        grid->setColumnCount(5);
        grid->setRowCount(2);
        grid->zetVasteRijen(1);
        grid->setSelectionMode(QAbstractItemView::NoSelection);
        // The step is captured by value, as the loop variable is gone by the time the grid asks.
        // Model is looked up at each call, so a new Model needs no new callback.
        grid->zetCeltekstfunctie([this, s](int kolom, int rij) { return celtekst(s, kolom, rij); });
        grid->zetKeuzekolom(KolomOvernemen, ClsHtmlGrid::Keuzesoort::Vinkvak, [this, s](int rij) {
            ClsHtmlGrid::Keuzestaat staat;
            // Row 0 is the header. The grid can briefly have more rows than Model, between a
            // change in Model and the next ververs; such rows get no box.
            if (!Model || rij < 1 || rij >= Model->Rijen(s))
                return staat;
            staat.zichtbaar = true;
            staat.aan = Model->Aangevinkt(s, rij);
            // Both must agree: writing is allowed at all, and Model lets this row change.
            staat.wijzigbaar = ClsSamenvoegen::SchrijvenToegestaan() && Model->MagWijzigen(s, rij);
            return staat;
        });
        connect(grid, &ClsHtmlGrid::keuzeGeklikt, this, [this, s](int rij) {
            Model->ZetVink(s, rij, !Model->Aangevinkt(s, rij));
            verbergLegeRijen(s);   // a joined note takes its lines
        });
        // Only the user's widths are kept; the window's own fitting is not.
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this, s](int kolom, int, int breedte) {
            // The signal arrives while the width is being set, so a flag held during the window's
            // own fitting is enough to tell it from the user's dragging. The range check guards
            // the arrays of five columns.
            if (m_breedteZetten || kolom < 0 || kolom >= 5)
                return;
            KolomBreedtes()[size_t(s)][size_t(kolom)] = breedte;
            // From now on pasKolommenAan leaves this column alone.
            m_breedteGezet[size_t(s)][size_t(kolom)] = true;
        });
        Grids[size_t(s)] = grid;
        // This grid shares its tab with the partner choices and is laid out there.
        if (s == StapRelaties)
            continue;
        ClsFormulierbouwer b(Tabs[size_t(s)], {4, 4, 4, 4, 12});
        b.ruim(grid);
    }
    // The relations tab: the text, the two partner choices side by side, the comparison.
    {
        QWidget* tab = Tabs[StapRelaties];
        MemoRelaties = label(tab, QString(), "MemoRelaties");
        MemoRelaties->setWordWrap(true);
        for (int kant = 1; kant <= 2; ++kant) {
            auto* grid = new ClsHtmlGrid(tab);
            grid->setObjectName(kant == 1 ? u"GridRadioButtonsPartner1"_s : u"GridRadioButtonsPartner2"_s);
            grid->setColumnCount(2);
            grid->setRowCount(2);
            grid->zetVasteRijen(1);
            grid->setSelectionMode(QAbstractItemView::NoSelection);
            // The header text is given for column 0 only and runs across both columns.
            grid->voegSamen(0, 0, 2, 1);
            grid->zetKolombreedte(0, 25);
            grid->horizontalHeader()->setStretchLastSection(true);
            grid->zetCeltekstfunctie([this, kant](int k, int rij) -> QString {
                if (rij == 0)
                    return k == 0 ? Vertaal(kant == 1 ? u"Kies partner te behouden persoon"_s : u"Kies partner te verwijderen persoon"_s)
                                  : QString();
                return k == 1 && Model ? Model->PartnerTekst(kant, rij - 1) : QString();
            });
            grid->zetKeuzekolom(0, ClsHtmlGrid::Keuzesoort::Keuzerondje, [this, kant](int rij) {
                ClsHtmlGrid::Keuzestaat staat;
                if (!Model)
                    return staat;
                // Row 0 is the header, so row r stands for relation r - 1. With three relations
                // rows 1 to 3 get a button, and a click on row 2 chooses index 1.
                const int n = int((kant == 1 ? Model->relaties1 : Model->relaties2).size());
                staat.zichtbaar = rij >= 1 && rij <= n;
                staat.aan = (kant == 1 ? Model->gekozenRelatie1 : Model->gekozenRelatie2) == rij - 1;
                staat.wijzigbaar = Model->MagPartnerKiezen(kant, rij - 1);
                return staat;
            });
            connect(grid, &ClsHtmlGrid::keuzeGeklikt, this, [this, kant](int rij) {
                Model->KiesPartner(kant, rij - 1);
                // Another partner changes the rows of the comparison and may change whether the
                // two relations can be joined, so the buttons are decided again too.
                ververs(StapRelaties);
                PageMainChange();
            });
            (kant == 1 ? GridRadioButtonsPartner1 : GridRadioButtonsPartner2) = grid;
        }
        ClsFormulierbouwer b(tab, {4, 4, 4, 4, 12, 6});
        b.breedRij({MemoRelaties}, 0);
        b.ruimRij({GridRadioButtonsPartner1, GridRadioButtonsPartner2}, 1);
        b.ruim(Grids[StapRelaties], 0, 3);
    }
    {
        QWidget* tab = Tabs[StapAfsluiten];
        // Replaces the name given in the loop above; code that looks this tab up by name must use
        // this one.
        tab->setObjectName(u"pnlAfsluiten"_s);
        ClsFormulierbouwer b(tab, {27, 24, 10, 8, 12});
        chkBoxVerwijderen = vinkvak(tab, "chkBoxVerwijderen", u"Verwijder de te verwijderen persoon"_s);
        b.voeg(chkBoxVerwijderen, 0);
        b.afstand(20);
        LblPersonenGelijk = label(tab, QString(), "LblPersonenGelijk");
        LblPersonenGelijk->setWordWrap(true);
        LblPersonenGelijk->hide();
        b.breedRij({LblPersonenGelijk}, 0);
    }

    ButtonBevestigen = drukknop(this, "ButtonBevestigen", u"Persoonsgegevens samenvoegen"_s);
    // The text changes with the step; the minimum keeps a short one from shrinking the button.
    ButtonBevestigen->setMinimumWidth(225);
    ButtonOverslaan = drukknop(this, "ButtonOverslaan", u"Overslaan"_s);
    ButtonAfsluiten = drukknop(this, "ButtonAfsluiten", u"Afsluiten"_s);
    for (QPushButton* k : {ButtonOverslaan, ButtonAfsluiten})
        k->setMinimumWidth(75);
    {
        ClsFormulierbouwer b(this, {6, 6, 6, 6, 0, 6});
        b.breedRij({kop}, 0);
        b.ruim(PageMain);
        b.rij({ButtonBevestigen, ButtonOverslaan, ButtonAfsluiten}, 19);
    }

    // No layout file is passed: leesIndeling and schrijfIndeling handle the place, the size and
    // the column widths themselves.
    zetVensterkind({.soort = Vensterlijstsoort, .vertalen = true});
    Construeer();
    zetHelponderwerp(11513000);
    connect(ButtonBevestigen, &QPushButton::clicked, this, &TFrmSamenvoegen::ButtonBevestigenClick);
    connect(ButtonOverslaan, &QPushButton::clicked, this, &TFrmSamenvoegen::ButtonOverslaanClick);
    connect(ButtonAfsluiten, &QPushButton::clicked, this, &TFrmSamenvoegen::ButtonAfsluitenClick);
    connect(ButtonSamenvattingen, &QToolButton::clicked, this, &TFrmSamenvoegen::ButtonSamenvattingenClick);
    // Connected last: adding the first tab already changes the current index, and the handler
    // needs grids and buttons that did not exist then. On the closing tab ververs returns at once
    // and only the buttons are set.
    connect(PageMain, &QTabWidget::currentChanged, this, [this] {
        ververs(PageMain->currentIndex());
        PageMainChange();
    });
}

TFrmSamenvoegen::~TFrmSamenvoegen()
{
    const auto gevonden = VensterRegister.zoekRecord(Vensterlijstsoort);
    // A window registered later under this kind keeps its record.
    if (gevonden && gevonden->venster == this)
        VensterRegister.verwijderRecord(Vensterlijstsoort);
}

TFrmSamenvoegen* TFrmSamenvoegen::Geregistreerd()
{
    const auto gevonden = VensterRegister.zoekRecord(Vensterlijstsoort);
    // Null when nothing is registered, and also when the registered window is of another class.
    return gevonden ? qobject_cast<TFrmSamenvoegen*>(gevonden->venster) : nullptr;
}

// There is one registered window at a time: a second call reuses it for the new pair. A null
// vensterlijst leaves the earlier one in place.
TFrmSamenvoegen* TFrmSamenvoegen::Openen(QWidget* eigenaar, uint32_t behouden, uint32_t verwijderen, TFrmVensters* vensterlijst)
{
    TFrmSamenvoegen* venster = Geregistreerd();
    if (venster == nullptr) {
        venster = new TFrmSamenvoegen(eigenaar);
        VensterRegister.voegRecordToe({Vensterlijstsoort, venster});
    }
    if (vensterlijst != nullptr)
        venster->Vensterlijst = vensterlijst;
    // The ids must be set before show, since showEvent builds Model from them. Hiding a visible
    // window also saves its layout, which the show then reads back.
    venster->m_behouden = behouden;
    venster->m_verwijderen = verwijderen;
    // Hidden and shown again, so that a second opening reads everything anew.
    venster->hide();
    venster->show();
    venster->raise();
    return venster;
}

// Needs an open database whenever it reaches an id to look up; showEvent calls it only then.
// Afterwards each id is that of an existing person, or 0 when the user chose none.
void TFrmSamenvoegen::vraagOntbrekendePersonen()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db != nullptr && !db->isGeopend)
        db = nullptr;
    // Pointers to the two fields, so that the loop can put the chosen id straight into the window.
    for (const auto& [id, rol] : {std::pair{&m_behouden, u"behouden"_s}, std::pair{&m_verwijderen, u"verwijderen"_s}}) {
        // An id counts as missing when it is 0 and also when its record comes back with Id 0, as
        // for a person who no longer exists.
        if (*id != 0 && db->kopieerPersoon(*id).Id != 0)
            continue;
        *id = 0;
        ShowInformation(u"Er is nog geen te "_s + rol + u" persoon. Er volgt nu een venster om deze te selecteren."_s);
        const uint32_t gekozen = VraagPersoonFunctie()(Vertaal(u"Selecteer de te "_s + rol + u" persoon"_s) + Nskestrum::CaptionSuffix);
        *id = gekozen != 0 ? db->kopieerPersoon(gekozen).Id : 0;
    }
}

void TFrmSamenvoegen::showEvent(QShowEvent* gebeurtenis)
{
    setWindowTitle(Vertaal(u"Samenvoegen"_s) + Nskestrum::CaptionSuffix);
    leesIndeling();
    VerzamelGrids(this);
    KleurGrids();
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db != nullptr && !db->isGeopend)
        db = nullptr;
    if (db != nullptr) {
        // Before Model is built, because the user's choice here decides which two persons it gets.
        vraagOntbrekendePersonen();
        // A new Model at each show, so boxes and choices of an earlier pair do not linger.
        Model = std::make_unique<ClsSamenvoegen>(*db);
        Model->zetPersonen(m_behouden, m_verwijderen);
    } else {
        Model.reset();
    }
    MemoRelaties->setText(Vertaal(u"Kies een al bestaande relatie van de te behouden persoon om gegevens van de gekozen relatie van de te verwijderen persoon hiermee samen te voegen"_s)
                          + u"\n"_s
                          + Vertaal(u"of voeg de gekozen partner van de te verwijderen persoon toe als nieuwe partner van de te behouden persoon."_s));
    chkBoxVerwijderen->setChecked(false);
    // Before the refusal is handled: this sets which tabs are visible, and a refusal then hides
    // the steps again.
    vulAlles();
    QString weigering = Model ? Vertaal(Model->Weigering()) : Vertaal(u"Er is geen te behouden persoon"_s);
    // Kin are joined only when the user says so, before anything is written.
    if (weigering.isEmpty() && !Model->Verwantschapsvraag().isEmpty()
        && AskYesNo(Model->Verwantschapsvraag()) != 1) {
        // Nee to the kinship question takes the same path as a refusal by Model: the reason is
        // shown and only the closing tab remains.
        weigering = Model->Verwantschapsweigering();
        ClsLog::Instantie().Schrijf(u"Samenvoegen: niet samengevoegd, persoon "_s + QString::number(Model->persoon2Id) + u" is "_s
                                    + Model->Verwantschap() + u" van persoon "_s + QString::number(Model->persoon1Id));
    }
    // Kept in a field because PageMainChange runs again later and must go on hiding the buttons
    // and the delete box.
    m_geweigerd = !weigering.isEmpty();
    if (weigering.isEmpty()) {
        LblPersonenGelijk->hide();
        LblPersonenGelijk->clear();
        PageMain->setCurrentIndex(StapPersoon);
    } else {
        LblPersonenGelijk->setText(weigering);
        LblPersonenGelijk->show();
        for (int t = 0; t < StapAfsluiten; ++t)
            PageMain->setTabVisible(t, false);
        PageMain->setCurrentIndex(StapAfsluiten);
    }
    // Called here as well, since setCurrentIndex sends no signal when that tab was already the
    // current one.
    PageMainChange();
    ClsVensterFrame::showEvent(gebeurtenis);
}

void TFrmSamenvoegen::hideEvent(QHideEvent* gebeurtenis)
{
    // Runs for each way of hiding, so closing the window and the hide in Openen both save the
    // layout.
    schrijfIndeling();
    ClsVensterFrame::hideEvent(gebeurtenis);
}

void TFrmSamenvoegen::leesIndeling()
{
    Positie w;
    bezoek(Layoutbestand, ClsIniVelden::Richting::Lezen, w, KolomBreedtes());
    move(w.Left, w.Top);
    // A stored size below 150 is raised, so the window cannot come back too small to use.
    resize(std::max(w.Width, 150), std::max(w.Height, 150));
    // While this holds, the resize signals are ignored. Otherwise a width raised to fit its header
    // would be recorded as the user's own.
    const QScopedValueRollback zetten(m_breedteZetten, true);
    for (int s = 0; s < AantalGridstappen; ++s)
        for (int k = 0; k < 5; ++k) {
            // A width other than the default is the user's; a default one fits the texts.
            m_breedteGezet[size_t(s)][size_t(k)] = KolomBreedtes()[size_t(s)][size_t(k)] != standaardBreedte(s, k);
            zetBreedte(*Grids[size_t(s)], k, KolomBreedtes()[size_t(s)][size_t(k)]);
        }
}

void TFrmSamenvoegen::schrijfIndeling()
{
    // By position: Top, Left, Height, Width, hence y before x and height before width.
    Positie w{y(), x(), height(), width()};
    bezoek(Layoutbestand, ClsIniVelden::Richting::Schrijven, w, KolomBreedtes());
}

void TFrmSamenvoegen::Standaardindeling(QObject* afzender)
{
    (void)afzender;
    setWindowState(Qt::WindowNoState);
    // The same numbers as the defaults in Positie and bezoek; keep the three alike.
    move(70, 150);
    resize(600, 600);
    for (int s = 0; s < AantalGridstappen; ++s) {
        if (s == StapOverigeKinderen)
            continue;
        {
            const QScopedValueRollback zetten(m_breedteZetten, true);
            for (int k = 0; k < 5; ++k) {
                // The table and the mark are both reset before pasKolommenAan runs, because it
                // skips marked columns and starts from the width in the table.
                KolomBreedtes()[size_t(s)][size_t(k)] = standaardBreedte(s, k);
                m_breedteGezet[size_t(s)][size_t(k)] = false;
                zetBreedte(*Grids[size_t(s)], k, standaardBreedte(s, k));
            }
        }
        pasKolommenAan(s);
    }
}

// Widens the columns the user has not set to their longest visible text. From a width of 150 a
// text of 230 gives 230, one of 520 stops at 400, and one of 90 leaves 150. The result goes to the
// grid only, so the stored table keeps the default and the next show fits the texts again.
void TFrmSamenvoegen::pasKolommenAan(int stap)
{
    if (stap < 0 || stap >= AantalGridstappen)
        return;
    ClsHtmlGrid& grid = *Grids[size_t(stap)];
    const QScopedValueRollback zetten(m_breedteZetten, true);
    // The box column is left out; it keeps the width from the table.
    for (const int kolom : {int(KolomKenmerk), int(KolomPersoon1OudeWaarde), int(KolomPersoon2Waarde), int(KolomPersoon1NieuweWaarde)}) {
        const int eigen = KolomBreedtes()[size_t(stap)][size_t(kolom)];
        // A width of 0 or less marks a hidden column, which fitting must not bring back.
        if (m_breedteGezet[size_t(stap)][size_t(kolom)] || eigen <= 0)
            continue;
        // The new value is one of the two others, whichever way its box goes.
        const std::vector<int> bronnen = kolom == KolomPersoon1NieuweWaarde
            ? std::vector<int>{KolomPersoon1OudeWaarde, KolomPersoon2Waarde}
            : std::vector<int>{kolom};
        int breedte = eigen;
        // Hidden rows do not count, so verbergLegeRijen has to run before this.
        for (int r = grid.vasteRijen(); r < grid.rowCount(); ++r)
            if (!grid.isRowHidden(r))
                for (const int bron : bronnen)
                    breedte = std::max(breedte, std::min(GrootsteInhoudsbreedte, tekstbreedte(grid, grid.weergavetekst(bron, r))));
        zetBreedte(grid, kolom, breedte);
    }
}

QString TFrmSamenvoegen::celtekst(int stap, int kolom, int rij) const
{
    if (!Model)
        return {};
    QString tekst = Model->CelTekst(stap, kolom, rij);
    // The reason why a row is blocked goes under the second person's value, on a line of its own
    // if there is a value. A cell is markup, so the reason passes through TextToHtml first.
    if (kolom == KolomPersoon2Waarde && rij >= 1)
        if (const QString reden = Model->Blokkering(stap, rij); !reden.isEmpty())
            tekst += (tekst.isEmpty() ? QString() : u"<br>"_s) + u"<FONT color=\"#A00000\"><i>"_s
                + Nsstringtool::TextToHtml(reden, 0, false, false) + u"</i></FONT>"_s;
    return tekst;
}

void TFrmSamenvoegen::toonNamen()
{
    // Without Model, or for a person with Id 0, the label is emptied so that no earlier name
    // stays.
    const auto naam = [this](QLabel* label, const ClsPersoonRecord& p) {
        label->setText(Model && p.Id != 0 ? Model->PersoonTekst(p) + u" "_s : QString());
    };
    naam(LblNaamPersoon1, Model ? Model->persoon1 : ClsPersoonRecord());
    naam(LblNaamPersoon2, Model ? Model->persoon2 : ClsPersoonRecord());
}

// Brings one step's grid in line with Model. An index without a grid is ignored, so callers may
// pass the current tab as it is.
void TFrmSamenvoegen::ververs(int stap)
{
    if (stap < 0 || stap >= AantalGridstappen)
        return;
    ClsHtmlGrid* grid = Grids[size_t(stap)];
    grid->beginUpdate();
    // Without Model the header and one empty row remain.
    grid->setRowCount(Model ? Model->Rijen(stap) : 2);
    grid->eindUpdate();
    // In this order: fitting the columns measures only the rows left visible here.
    verbergLegeRijen(stap);
    pasKolommenAan(stap);
    if (stap == StapRelaties && Model) {
        // A header and at least one row: no relations give 2 rows, three give 4.
        GridRadioButtonsPartner1->setRowCount(std::max(2, int(Model->relaties1.size()) + 1));
        GridRadioButtonsPartner2->setRowCount(std::max(2, int(Model->relaties2.size()) + 1));
        // The chosen partner may change while the row count does not, so the repaint is asked for
        // explicitly.
        GridRadioButtonsPartner1->viewport()->update();
        GridRadioButtonsPartner2->viewport()->update();
    }
    grid->viewport()->update();
}

// Hides the rows Model calls hidden and sets the height of the others. It is also called after a
// box is clicked, as the new value may then need more lines.
void TFrmSamenvoegen::verbergLegeRijen(int stap)
{
    if (stap < 0 || stap >= AantalGridstappen)
        return;
    ClsHtmlGrid* grid = Grids[size_t(stap)];
    grid->beginUpdate();
    grid->zetRijhoogte(0, 2 * grid->standaardRijhoogte());
    for (int r = 1; r < grid->rowCount(); ++r) {
        // The first two rows under the header of the parents tab stay in sight even when Model
        // would hide them.
        grid->setRowHidden(r, Model && Model->RijVerborgen(stap, r) && !(stap == StapOuders && r <= 2));
        // Back to the standard height first, so that a row that was high before can become low
        // again.
        grid->zetRijhoogte(r, grid->standaardRijhoogte());
    }
    grid->eindUpdate();
    grid->resizeRowsToContents();
    // Fitting to contents also touches the header row, so its minimum of two lines is restored.
    grid->zetRijhoogte(0, std::max(grid->rijhoogte(0), 2 * grid->standaardRijhoogte()));
    // A cell of more lines than one (a reason under the new value) makes its row as high.
    for (int r = 1; r < grid->rowCount(); ++r) {
        if (grid->isRowHidden(r))
            continue;
        // Starts from the fitted height and only grows. A cell counts when its markup has line
        // breaks of its own; a document 33.4 high then gives 34 + 2 = 36.
        int hoogte = grid->rijhoogte(r);
        for (int k = 0; k < grid->columnCount(); ++k)
            if (const QString markup = grid->weergavetekst(k, r); !markup.isEmpty() && grid->regels(markup, OngebrokenBreedte) > 1) {
                const std::unique_ptr<QTextDocument> document(grid->maakDocument(markup, grid->font()));
                hoogte = std::max(hoogte, int(std::ceil(document->size().height())) + 2);
            }
        grid->zetRijhoogte(r, hoogte);
    }
    grid->viewport()->update();
}

void TFrmSamenvoegen::changeEvent(QEvent* gebeurtenis)
{
    // When the window loses the focus the rows are laid out again from Model.
    if (gebeurtenis->type() == QEvent::ActivationChange && !isActiveWindow() && Model) {
        for (int s = 0; s < AantalGridstappen; ++s)
            if (s != StapOverigeKinderen)
                verbergLegeRijen(s);
    }
    if (gebeurtenis->type() == QEvent::FontChange) {
        // Another font changes what the headers need. Each column keeps its width unless its
        // header no longer fits, and none of this is recorded as the user's doing.
        const QScopedValueRollback zetten(m_breedteZetten, true);
        // The check for null covers a font change that arrives while the grids are still being
        // made.
        for (ClsHtmlGrid* grid : Grids)
            if (grid != nullptr)
                for (int k = 0; k < grid->columnCount(); ++k)
                    zetBreedte(*grid, k, grid->kolombreedte(k));
    }
    ClsVensterFrame::changeEvent(gebeurtenis);
}

void TFrmSamenvoegen::vulAlles()
{
    // First, because row counts, hidden rows and visible tabs below are all read from Model.
    if (Model)
        Model->AllesVullen();
    for (int s = 0; s < AantalGridstappen; ++s) {
        ververs(s);
        if (s != StapPersoon)
            PageMain->setTabVisible(s, Model && Model->TabZichtbaar(s));
    }
    // These two tabs do not depend on the data. VolgendeTab relies on the closing tab being
    // visible to find its end.
    PageMain->setTabVisible(StapPersoon, true);
    PageMain->setTabVisible(StapAfsluiten, true);
    toonNamen();
}

void TFrmSamenvoegen::zetStapTitel()
{
    const int t = PageMain->currentIndex();
    // On the closing tab the old text stays, but the button is hidden there.
    if (t >= 0 && t < AantalGridstappen)
        ButtonBevestigen->setText(Vertaal(QString::fromUtf16(Staptitels[size_t(t)])));
}

// Decides all buttons and notices from the current tab, the right to write and the two persons.
// Call it after each change in one of these; it can be repeated freely.
void TFrmSamenvoegen::PageMainChange()
{
    zetStapTitel();
    const int t = PageMain->currentIndex();
    const bool afsluiten = t == StapAfsluiten;
    const bool schrijven = ClsSamenvoegen::SchrijvenToegestaan();
    // True only with a Model, two different persons and no refusal. The lines below use Model
    // without a check of their own because this covers it.
    const bool twee = Model && Model->TweeVerschillendePersonen() && !m_geweigerd;
    ButtonAfsluiten->setVisible(afsluiten);
    ButtonOverslaan->setVisible(!afsluiten && twee);
    // The relations step can be confirmed only when the chosen relations can be joined; skipping
    // stays possible.
    ButtonBevestigen->setVisible(!afsluiten && twee && (t != StapRelaties || Model->RelatiesSamenvoegbaar()));
    // Without the right to write the button stays in sight but disabled, and LblAlleenLezen gives
    // the reason.
    ButtonBevestigen->setEnabled(schrijven);
    chkBoxVerwijderen->setVisible(afsluiten && twee);
    chkBoxVerwijderen->setEnabled(schrijven);
    LblAlleenLezen->setVisible(!schrijven && twee);
}

void TFrmSamenvoegen::VolgendeTab()
{
    int t = PageMain->currentIndex();
    // Each next step is filled again before its visibility is tested, since confirming an earlier
    // step may have given or taken its data. From Persoon, with nothing under Relaties and Overige
    // kinderen, it passes both and stops at Ouders. The loop ends at the closing tab at the
    // latest.
    while (t < StapAfsluiten) {
        ++t;
        if (t < AantalGridstappen && Model)
            Model->Vul(t);
        if (t < AantalGridstappen) {
            PageMain->setTabVisible(t, Model && Model->TabZichtbaar(t));
            ververs(t);
        }
        if (PageMain->isTabVisible(t))
            break;
    }
    PageMain->setCurrentIndex(t);
    // Also needed when the index did not change, as no signal is sent then.
    PageMainChange();
}

void TFrmSamenvoegen::ButtonBevestigenClick()
{
    // Remembered before anything is written, because the reload below may change the current tab.
    const int t = PageMain->currentIndex();
    if (!Model || t < 0 || t >= AantalGridstappen)
        return;
    // A man and a woman: the sex the merged person gets is asked, Nee by default.
    if (t == StapPersoon && ClsSamenvoegen::SchrijvenToegestaan()) {
        // An empty question means there is nothing to ask. Any answer but yes leaves the step
        // before anything is written.
        const QString vraag = Model->Geslachtvraag();
        if (!vraag.isEmpty() && AskYesNo(vraag) != 1) {
            ClsLog::Instantie().Schrijf(u"Samenvoegen: persoonsgegevens niet bevestigd, het geslacht verschilt"_s);
            return;
        }
    }
    // Held as a value of its own, because the reload below may drop Model.
    const ClsSamenvoegen::Uitslag uitslag = Model->Bevestig(t);
    VensterVerversen();   // the main window's rebuild reloads this window too
    PersonenHerladen();
    // Checked after the reload, so that after a failure too the window shows the stored data when
    // the message appears.
    if (!uitslag.gelukt) {
        if (!uitslag.melding.isEmpty())
            ShowError(uitslag.melding);
        return;
    }
    // Moves on only if the reload left the user on the same tab. The relations step stays put
    // after a success, so another pair of relations can be chosen; Overslaan leaves it.
    if (PageMain->currentIndex() == t && t != StapRelaties)
        VolgendeTab();
}

void TFrmSamenvoegen::ButtonOverslaanClick()
{
    VolgendeTab();
}

void TFrmSamenvoegen::ButtonAfsluitenClick()
{
    // The tick counts only while the box is visible, and it is hidden after a refusal or without
    // two different persons.
    if (chkBoxVerwijderen->isVisible() && chkBoxVerwijderen->isChecked() && Model) {
        // What the delete would drop is named first; Nee keeps both persons and the window.
        const QString vraag = Model->Verwijdervraag();
        // The grids are brought up to date before the question, so the user answers with the
        // current data in sight.
        vulAlles();
        PageMainChange();
        // An empty question means there is nothing to name, and the delete goes on without asking.
        if (!vraag.isEmpty() && AskYesNo(vraag) != 1) {
            ClsLog::Instantie().Schrijf(u"Samenvoegen: persoon "_s + QString::number(Model->persoon2Id)
                                        + u" niet verwijderd, niet alles is overgenomen"_s);
            return;
        }
        if (!Model->VerwijderPersoon2())
            ShowError(u"De te verwijderen persoon kon niet worden verwijderd."_s);
        VensterVerversen();
    }
    // Done with or without a delete, as the steps confirmed before may have settled pairs in the
    // results.
    if (TFrmControle* resultaten = TFrmControle::Geregistreerd())
        resultaten->VerwijderOpgelost();
    close();
}

void TFrmSamenvoegen::ButtonSamenvattingenClick()
{
    if (!Model)
        return;
    TFrmSamenvoegIngang* ingang = nullptr;
    // A summary window that is already registered is used again, so that there is only one.
    if (const auto gevonden = VensterRegister.zoekRecord(TFrmSamenvoegIngang::Vensterlijstsoort))
        ingang = qobject_cast<TFrmSamenvoegIngang*>(gevonden->venster);
    if (ingang == nullptr) {
        ingang = new TFrmSamenvoegIngang(this);
        VensterRegister.voegRecordToe({TFrmSamenvoegIngang::Vensterlijstsoort, ingang});
    }
    ingang->hide();
    // Before ToonPersonen, so that the height is worked out without the button band.
    ingang->zetKnoppenHoogte(0);
    ingang->show();
    ingang->persoon1Id = Model->persoon1Id;
    ingang->persoon2Id = Model->persoon2Id;
    // After show, so the size worked out from these two summaries comes after whatever showing the
    // window set.
    ingang->ToonPersonen();
}

// Called after data has changed. It reloads both persons and refills every step, or gives up the
// merge when the database is no longer the same open one.
void TFrmSamenvoegen::PersonenHerladen()
{
    if (!Model)
        return;
    // Model belongs to the database it was made with. If another one is open now, or this one is
    // closed, Model is dropped before anything reads through it.
    if (Nskestrum::OpenDatabase != &Model->database() || !Model->database().isGeopend) {
        Model.reset();
        hide();
        return;
    }
    Model->PersonenHerladen();
    vulAlles();
    PageMainChange();
}

void TFrmSamenvoegen::VolgendeStap()
{
    // Only the names and the drawing are renewed. Row counts and hidden rows stay as they are; use
    // vulAlles when those may have changed.
    toonNamen();
    for (ClsHtmlGrid* grid : Grids)
        grid->viewport()->update();
}
