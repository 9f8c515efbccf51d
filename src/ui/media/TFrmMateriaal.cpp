/*
 * Drives a tool window with two tabs: one shows a media record of the open database with its
 * preview, description, publish box and linked persons, the other shows files that have no link
 * yet. ToonMateriaal is the hub: it reads a record into materiaal, notes the database in
 * m_getoondIn and fills the widgets from there. The methods that change the shown record first
 * check that this database is still the open one, write, and then tell the other windows through
 * callbacks. Typed descriptions are stored when the field loses focus and when the window is
 * deactivated, closed or hidden. The flag gesloten stops such writes once the fields have been
 * emptied, and showEvent lifts it again.
 */
#include "ui/media/TFrmMateriaal.h"

#include "database/ClsDatabase.h"
#include "database/Nslijsthelper.h"
#include "database/ZoekKoppelingen.h"
#include "media/ClsMateriaalGebeurtenissen.h"
#include "platform/NsShell.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "platform/widgets/ClsIdleDienst.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/ClsIniVelden.h"
#include "settings/Lijstindelingen.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "store/ClsPersoonNieuw.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/TFrmVensters.h"
#include "ui/lists/ClsLijstGrid.h"
#include "ui/lists/TCmpMateriaallijst.h"
#include "ui/lists/TCmpNietGekoppeldMateriaallijst.h"
#include "ui/media/TFrmViewerFoto.h"
#include "ui/person/TFrmKoppelen.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Materiaalpaden.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QCursor>
#include <QComboBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;
using M = ClsMateriaalHoofdvenster;

namespace {

// These mark the two sides of a link record: the material stands first with kind 5, the person
// second with kind 1. Lookups must pass them in that order.
constexpr int32_t SoortMateriaal = 5;
constexpr int32_t SoortPersoon = 1;

// The publish box: a click on the grayed box checks it, as on the unchecked one.
class Publiceervak final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // The gray state can thus only be set from code, by ToonMateriaal. After a click _MATPRIVClick
    // finds the box either checked or unchecked.
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

// A preview that keeps its picture and draws it fitted (never enlarged) whenever it is
// resized; its size never follows the picture.
class Voorbeeld final : public QLabel {
public:
    explicit Voorbeeld(QWidget* ouder) : QLabel(ouder)
    {
        setAlignment(Qt::AlignCenter);
        // With a normal policy each new pixmap would change the size hint, and the layout could
        // answer with a resize that draws again.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        setMinimumSize(40, 40);
    }
    void zet(const QImage& beeld)
    {
        // The full-size image is kept, so a preview that was made small and then large again is
        // scaled from the source and not from its own reduced copy.
        m_beeld = beeld;
        teken();
    }
    void wis()
    {
        // The image has to go along with the pixmap: otherwise the next resizeEvent would draw the
        // old picture again.
        m_beeld = QImage();
        clear();
    }
    const QImage& beeld() const { return m_beeld; }

protected:
    void resizeEvent(QResizeEvent* gebeurtenis) override
    {
        QLabel::resizeEvent(gebeurtenis);
        teken();
    }

private:
    void teken()
    {
        if (m_beeld.isNull()) {
            clear();
            return;
        }
        const QRect vlak = TFrmViewerFoto::Passing(m_beeld.size(), contentsRect().size());
        // Without room there is nothing to scale to. The image stays in m_beeld and the next
        // resize tries again.
        if (vlak.isEmpty())
            return;
        // Passing has already settled both width and height, so the scaling must follow them
        // exactly and not work out the ratio a second time.
        setPixmap(QPixmap::fromImage(m_beeld.scaled(vlak.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    }
    QImage m_beeld;
};

// The members are declared as plain QLabel because Voorbeeld exists only in this source. The
// unchecked cast holds for Foto and FotoNietGekoppeld, which the constructor creates as Voorbeeld;
// passing another label is undefined behaviour.
Voorbeeld* alsVoorbeeld(QLabel* label)
{
    return static_cast<Voorbeeld*>(label);
}

QString kolomkop(const QString& tekst)
{
    return u"<b>"_s + Vertaal(tekst) + u"</b>"_s;
}

// Used both for the text in the grid and for the lines of the drop-down list, so a fact reads the
// same in both. A fact of the kind Categorie shows its note, other kinds show their own text.
QString feittekst(ClsDatabase& db, const ClsFeitRecord& f)
{
    const QString tekst = f.Soort == ClsFeitRecord::Categorie ? f.NotitieTekst(&db) : f.AlsTekst(&db);
    return ClsMateriaalGebeurtenissen::FeitTekst(f.SoortNaam(&db), f.PeriodeTekst(), tekst);
}

} // namespace

// The order matters: first the widgets, then the base's Construeer, then the two list frames, and
// the click and tab handlers last. A window made here is not yet registered; Openen does that.
TFrmMateriaal::TFrmMateriaal(QObject* eigenaar) : ClsVensterFrame(eigenaar)
{
    setObjectName(u"FrmMateriaal"_s);
    setWindowFlag(Qt::Tool, true);
    setWindowTitle(Vertaal(u"Materiaal"_s));
    PageControl1 = NsFormulier::maak<QTabWidget>(this, "PageControl1");
    ClsFormulierbouwer(this, ClsFormulierbouwer::zonderMarges()).ruim(PageControl1);

    // ---- The first tab: the list, and the record shown.
    TabSheetGekoppeldeBestanden = NsFormulier::maak<QWidget>(PageControl1, "TabSheetGekoppeldeBestanden");
    PageControl1->addTab(TabSheetGekoppeldeBestanden, Vertaal(u"Gekoppelde bestanden"_s));
    Splitter1 = NsFormulier::maak<QSplitter>(TabSheetGekoppeldeBestanden, "Splitter1");
    ClsFormulierbouwer(TabSheetGekoppeldeBestanden, ClsFormulierbouwer::zonderMarges()).ruim(Splitter1);
    PnlLeft = NsFormulier::maak<QWidget>(Splitter1, "PnlLeft");
    PnlLeft->setMinimumWidth(150);
    Splitter2 = NsFormulier::maak<QSplitter>(Splitter1, "Splitter2");
    Splitter2->setOrientation(Qt::Vertical);
    Splitter3 = NsFormulier::maak<QSplitter>(Splitter2, "Splitter3");
    Splitter3->setOrientation(Qt::Vertical);
    PnlRightTopTop = NsFormulier::maak<QWidget>(Splitter3, "PnlRightTopTop");
    {
        ClsFormulierbouwer b(PnlRightTopTop, ClsFormulierbouwer::Marges{3, 3, 3, 3, 3});
        LblFotonaam = NsFormulier::label(PnlRightTopTop, u" "_s, "LblFotonaam");
        LblFotonaam->setAlignment(Qt::AlignCenter);
        // A long path does not widen the window.
        LblFotonaam->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        LblFotonaam->setMinimumWidth(1);
        b.breedRij({LblFotonaam}, 0);
        Foto = new Voorbeeld(PnlRightTopTop);
        Foto->setObjectName(u"Foto"_s);
        // A QLabel has no click signals, so eventFilter turns its mouse events into the Foto
        // handlers.
        Foto->installEventFilter(this);
        b.ruim(Foto);
        _MATPRIV = new Publiceervak(Vertaal(u"Publiceren"_s), PnlRightTopTop);
        _MATPRIV->setObjectName(u"_MATPRIV"_s);
        // The third state is needed for records whose publication status is 1, which ToonMateriaal
        // shows as gray.
        _MATPRIV->setTristate(true);
        b.voeg(_MATPRIV, 0);
    }
    PnlRightTopBottom = NsFormulier::maak<QWidget>(Splitter3, "PnlRightTopBottom");
    Omschrijving = NsFormulier::maak<QPlainTextEdit>(PnlRightTopBottom, "Omschrijving");
    Omschrijving->setFrameShape(QFrame::NoFrame);
    Omschrijving->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Omschrijving->setMinimumHeight(30);
    Omschrijving->installEventFilter(this);
    connect(Omschrijving, &QPlainTextEdit::textChanged, this, [] { MeldWijziging(); });
    ClsFormulierbouwer(PnlRightTopBottom, ClsFormulierbouwer::Marges{3, 3, 3, 3, 0, 0}).ruim(Omschrijving);
    GrdPersonen = new ClsHtmlGrid(Splitter2);
    GrdPersonen->setObjectName(u"GrdPersonen"_s);
    GrdPersonen->horizontalHeader()->hide();
    GrdPersonen->verticalHeader()->hide();
    GrdPersonen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdPersonen->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdPersonen->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdPersonen->setColumnCount(3);
    // Row 0 is the fixed header and at least one row stands below it, also when nobody is linked.
    // VulPersonen and hideEvent keep to the same minimum.
    GrdPersonen->setRowCount(2);
    GrdPersonen->zetVasteRijen(1);
    GrdPersonen->zetVasteRijhoogte(22);
    GrdPersonen->zetStandaardRijhoogte(20);
    GrdPersonen->setMinimumHeight(60);
    GrdPersonen->horizontalHeader()->setStretchLastSection(true);
    // The cells ask for their text here and hold none themselves. After a change in the links a
    // repaint of the viewport is therefore enough.
    GrdPersonen->zetCeltekstfunctie([this](int kolom, int rij) { return GrdPersonenGetDisplText(kolom, rij); });
    Splitter1->setChildrenCollapsible(false);
    Splitter2->setChildrenCollapsible(false);
    Splitter3->setChildrenCollapsible(false);
    Splitter1->setStretchFactor(1, 1);

    // ---- The second tab: the unlinked files.
    TabSheetNietGekoppeldeBestanden = NsFormulier::maak<QWidget>(PageControl1, "TabSheetNietGekoppeldeBestanden");
    PageControl1->addTab(TabSheetNietGekoppeldeBestanden, Vertaal(u"Niet-gekoppelde bestanden"_s));
    {
        ClsFormulierbouwer b(TabSheetNietGekoppeldeBestanden, ClsFormulierbouwer::Marges{0, 0, 0, 6, 6});
        Splitter5 = NsFormulier::maak<QSplitter>(TabSheetNietGekoppeldeBestanden, "Splitter5");
        PanelNietGekoppeldTopLeft = NsFormulier::maak<QWidget>(Splitter5, "PanelNietGekoppeldTopLeft");
        PanelNietGekoppeldTopLeft->setMinimumWidth(150);
        FotoNietGekoppeld = new Voorbeeld(Splitter5);
        FotoNietGekoppeld->setObjectName(u"FotoNietGekoppeld"_s);
        FotoNietGekoppeld->installEventFilter(this);
        Splitter5->setChildrenCollapsible(false);
        Splitter5->setStretchFactor(1, 1);
        b.ruim(Splitter5);
        Inlezen = NsFormulier::drukknop(TabSheetNietGekoppeldeBestanden, "Inlezen", Vertaal(u"Lijst opnieuw inlezen"_s));
        BtnKoppelen = NsFormulier::drukknop(TabSheetNietGekoppeldeBestanden, "BtnKoppelen", Vertaal(u"Bestand(en) koppelen"_s));
        for (QPushButton* knop : {Inlezen, BtnKoppelen})
            knop->setMinimumSize(140, 25);
        b.rij({Inlezen, BtnKoppelen}, 14);
    }

    // ---- The edit actions act on the focused text field of this window.
    const auto actie = [this](QAction*& doel, const char* naam, const QString& tekst, const QString& hint,
                              QKeySequence toets, void (*werk)(QWidget*)) {
        doel = new QAction(Vertaal(tekst), this);
        doel->setObjectName(QString::fromLatin1(naam));
        doel->setStatusTip(Vertaal(hint));
        doel->setShortcut(toets);
        // The keys work only while the focus is in this window or its children, so the same keys
        // in another window keep their own meaning. The action must also be added to the widget,
        // or its shortcut would not be heard at all.
        doel->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(doel);
        // The work is a plain function pointer, so the lambdas passed in cannot capture anything;
        // they get the focused widget as their argument and test its type themselves.
        connect(doel, &QAction::triggered, this, [this, werk] { bewerk(werk); });
    };
    actie(EditCut1, "EditCut1", u"Knippen"_s, u"Knip tekst"_s, QKeySequence::Cut, [](QWidget* w) {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            memo->cut();
    });
    actie(EditCopy1, "EditCopy1", u"Kopiëren"_s, u"Kopieer tekst"_s, QKeySequence::Copy, [](QWidget* w) {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            memo->copy();
    });
    actie(EditPaste1, "EditPaste1", u"Plakken"_s, u"Plak tekst"_s, QKeySequence::Paste, [](QWidget* w) {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            memo->paste();
    });
    actie(EditSelectAll1, "EditSelectAll1", u"Alles selecteren"_s, u"Alles selecteren"_s, QKeySequence::SelectAll,
          [](QWidget* w) {
              if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
                  memo->selectAll();
              else if (auto* regel = qobject_cast<QLineEdit*>(w))
                  regel->selectAll();
          });
    actie(EditUndo1, "EditUndo1", u"Ongedaan maken"_s, u"Ongedaan maken"_s, QKeySequence::Undo, [](QWidget* w) {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            memo->undo();
    });
    actie(EditDelete1, "EditDelete1", u"Verwijderen"_s, u"Verwijder tekst"_s, QKeySequence(Qt::Key_Delete),
          [](QWidget* w) {
              if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
                  memo->textCursor().removeSelectedText();
              else if (auto* regel = qobject_cast<QLineEdit*>(w))
                  regel->del();
          });

    resize(958, 607);
    zetVensterkind({.soort = Vensterlijstsoort});
    Construeer();
    zetHelponderwerp(90000000);

    // ---- The list frames, made after the base.
    materiaallijst = new TCmpMateriaallijst(PnlLeft, true);
    ClsFormulierbouwer(PnlLeft, ClsFormulierbouwer::zonderMarges()).ruim(materiaallijst);
    materiaallijst->ToonMateriaal = [this](uint32_t id) {
        if (id == 0)
            WisVoorbeeld();
        else
            ToonMateriaal(id);
    };
    // The window's own record goes first, then the one selected in the main window, and 0 means
    // there is none. Both callbacks are in place before the list is asked to select a row.
    materiaallijst->HuidigMateriaal = [this]() -> uint32_t {
        if (materiaal.Id != 0)
            return materiaal.Id;
        return HoofdvensterMateriaal ? HoofdvensterMateriaal() : 0;
    };
    materiaallijst->SelectCurrentMaterial();
    nietGekoppeldLijst = new TCmpNietGekoppeldMateriaallijst(PanelNietGekoppeldTopLeft, false);
    ClsFormulierbouwer(PanelNietGekoppeldTopLeft, ClsFormulierbouwer::zonderMarges()).ruim(nietGekoppeldLijst);
    nietGekoppeldLijst->ToonNietGekoppeld = [this](const QString& pad) { ToonNietGekoppeld(pad); };
    nietGekoppeldLijst->RefreshIfOpen();
    BtnKoppelen->setEnabled(!nietGekoppeldLijst->Files().isEmpty());
    // These sizes serve until the window is shown; showEvent then replaces them with the stored
    // layout.
    Splitter1->setSizes({300, 600});
    Splitter2->setSizes({290, 300});
    Splitter3->setSizes({203, 87});
    Splitter5->setSizes({300, 600});
    GrdPersonen->zetKolombreedte(0, 20);
    GrdPersonen->zetKolombreedte(1, 300);
    GrdPersonen->zetKolombreedte(2, 300);
    VerzamelGrids(this);
    KleurGrids();

    // Connected only now because building the window already raises signals. Adding the first tab,
    // for instance, emits currentChanged, and PageControl1Change would then use nietGekoppeldLijst
    // before it exists.
    connect(_MATPRIV, &QCheckBox::clicked, this, [this] { _MATPRIVClick(); });
    connect(GrdPersonen, &ClsHtmlGrid::cellClicked, this, [this](int rij, int kolom) {
        // The signal gives row and column, while this method takes column and row.
        GrdPersonenSelectCell(kolom, rij);
        if (kolom == 2)
            OpenGebeurteniskeuze(rij);
    });
    connect(GrdPersonen, &ClsHtmlGrid::cellDoubleClicked, this, [this](int, int kolom) {
        // In column 2 the first click has already opened the drop-down list, so a double click
        // there does not go to the person.
        if (kolom != 2)
            GrdPersonenDblClick();
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(Inlezen, &QPushButton::clicked, this, &TFrmMateriaal::InlezenClick);
    connect(BtnKoppelen, &QPushButton::clicked, this, &TFrmMateriaal::BtnKoppelenClick);
}

TFrmMateriaal::~TFrmMateriaal()
{
    const auto gevonden = VensterRegister.zoekRecord(Vensterlijstsoort);
    // The entry is removed only when it names this window. One constructed outside Openen must not
    // unregister the window that Openen shares.
    if (gevonden && gevonden->venster == this)
        VensterRegister.verwijderRecord(Vensterlijstsoort);
}

TFrmMateriaal* TFrmMateriaal::Instantie()
{
    const auto gevonden = VensterRegister.zoekRecord(Vensterlijstsoort);
    return gevonden ? qobject_cast<TFrmMateriaal*>(gevonden->venster) : nullptr;
}

// Reuses the registered window, since closing merely hides it. Showing comes before selecting, so
// that showEvent has restored the layout and cleared gesloten by the time a row is selected. The
// window list is set again on each call, as the caller may differ.
TFrmMateriaal* TFrmMateriaal::Openen(QWidget* eigenaar, TFrmVensters* vensterlijst)
{
    TFrmMateriaal* venster = Instantie();
    if (venster == nullptr) {
        venster = new TFrmMateriaal(eigenaar);
        VensterRegister.voegRecordToe({Vensterlijstsoort, venster});
    }
    venster->Vensterlijst = vensterlijst;
    venster->show();
    venster->raise();
    venster->activateWindow();
    venster->SelecteerInLijst();
    return venster;
}

// Callers get either an open database or nullptr, so one null test is enough. It is asked again in
// each method, because the tree can be closed or replaced between two events.
ClsDatabase* TFrmMateriaal::database() const
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    return db != nullptr && db->isGeopend ? db : nullptr;
}

// Ids mean something only within their own tree: material 12 of one tree is another record in the
// next. The pointer is compared before it is used, so a database that has since gone is not
// touched. Every method that writes the shown record's fields asks this first.
bool TFrmMateriaal::vanDezeStamboom() const
{
    return m_getoondIn != nullptr && m_getoondIn == Nskestrum::OpenDatabase && m_getoondIn->isGeopend;
}

QString TFrmMateriaal::VolledigPad(const QString& naam)
{
    return MateriaalBestand(Nseigenschappen::MaterialFolder, naam);
}

// ---- Showing a record

void TFrmMateriaal::Ververs()
{
    // The list is filled first because ToonMateriaal looks up the record's row in it.
    materiaallijst->Fill();
    ToonMateriaal(materiaal.Id);
    const int rij = nietGekoppeldLijst->Grid->huidigeRij();
    const QStringList& bestanden = nietGekoppeldLijst->Files();
    // Row 0 of the grid is the header, so row 3 stands for bestanden[2]. A row outside the list
    // gives an empty name, which clears the preview.
    ToonNietGekoppeld(rij >= 1 && rij <= bestanden.size() ? bestanden[rij - 1] : QString());
}

// Clears the name and the picture and leaves the record, the description and the links as they
// are. hideEvent empties those widgets itself.
void TFrmMateriaal::WisVoorbeeld()
{
    LblFotonaam->setText(u" "_s);
    alsVoorbeeld(Foto)->wis();
}

void TFrmMateriaal::SelecteerInLijst()
{
    materiaallijst->SelectCurrentMaterial();
}

// Replaces whatever the fields contain without storing it. Code that wants to keep a description
// still being typed has to call VeldInnemen before this.
void TFrmMateriaal::ToonMateriaal(uint32_t materiaalId)
{
    ClsDatabase* db = database();
    alsVoorbeeld(Foto)->wis();
    if (db == nullptr) {
        // The record is reset so that no id from the closed tree stays in use.
        materiaal = ClsMateriaalRecord();
        return;
    }
    materiaal = db->materiaalOpId(materiaalId);
    // From here on the ids in materiaal belong to this database, which is what vanDezeStamboom
    // compares.
    m_getoondIn = db;
    const QString naam = materiaal.PadId == 0 ? QString() : db->materiaalteksten.geefTekst(materiaal.PadId);
    LblFotonaam->setText(naam.isEmpty() ? u" "_s : naam);
    if (!naam.isEmpty())
        ToonBestand(naam, Foto);
    {
        // setPlainText emits textChanged, which would report a change as if the user had typed.
        const QSignalBlocker stil(Omschrijving);
        Omschrijving->setPlainText(materiaal.OmschrijvingId == 0 ? QString()
                                                                  : db->materiaalteksten.geefTekst(materiaal.OmschrijvingId));
    }
    {
        // Not a click: no flag changes.
        const QSignalBlocker stil(_MATPRIV);
        const int status = materiaal.Id == 0 ? 0 : PubliceerStatus();
        // Status 2 gives a checked box and 1 a gray one. Anything else, including the 0 used when
        // there is no record, leaves it unchecked.
        _MATPRIV->setCheckState(status == 2 ? Qt::Checked : status == 1 ? Qt::PartiallyChecked : Qt::Unchecked);
    }
    // The record's row in the list keeps its place on the screen.
    ClsLijstGrid* grid = materiaallijst->Grid;
    const std::vector<int> voor = grid->geselecteerdeRijen();
    const int vorige = voor.empty() ? grid->huidigeRij() : voor.front();
    // Distance of the old row from the top of the view. With row 12 selected and row 5 on top it
    // is 7, so a new row 30 is shown with row 23 on top. A row scrolled out above the view counts
    // as 0.
    const int afstand = vorige >= 1 ? std::max(0, vorige - grid->bovensteRij()) : 0;
    if (materiaal.Id != 0) {
        // The added 1 skips the header row. An answer of -1 becomes 0, fails the range test below
        // and leaves the list without a selection.
        const int rij = materiaallijst->RowOfMaterial(materiaal) + 1;
        grid->wisSelectie();
        if (rij >= 1 && rij < grid->rijAantal()) {
            grid->zetHuidigeRij(rij);
            grid->selecteerRijen(rij, rij);
            // Near the start there is not enough room above: with a distance of 7, row 4 would
            // need top row -3, so row 4 itself is put on top.
            grid->zetBovensteRij(rij - afstand >= 1 ? rij - afstand : rij);
        }
    }
    VulPersonen();
    // The colour is set again for each record, so a changed preference is taken over without
    // reopening the window.
    QPalette kleuren = Omschrijving->palette();
    kleuren.setColor(QPalette::Base, NsKleuren::NaarQColor(Nsinstellingen::PreferencesScreen.ColorSecondary));
    Omschrijving->setPalette(kleuren);
}

int TFrmMateriaal::PubliceerStatus() const
{
    ClsDatabase* db = database();
    return db == nullptr ? 0 : db->publicatieStatusMateriaal(materiaal);
}

void TFrmMateriaal::ToonBestand(const QString& naam, QLabel* voorbeeld)
{
    const QString pad = VolledigPad(naam);
    auto* v = alsVoorbeeld(voorbeeld);
    // Without a full path the bare name is used, which still gives the icon provider an extension
    // to go by.
    const QFileInfo info(pad.isEmpty() ? naam : pad);
    if (!pad.isEmpty() && IsBestand(pad) && TFrmViewerFoto::IsAfbeelding(naam)) {
        QString melding;
        const QImage beeld = TFrmViewerFoto::LeesAfbeelding(pad, melding);
        if (!melding.isEmpty()) {
            ShowInformation(Vertaal(u"Fout bij openen bestand"_s) + u' ' + pad);
            // The preview stays empty here, since both callers cleared it before this call.
            return;
        }
        // One label serves both pictures and icons, so each branch has to set the attribute and
        // not rely on the previous file.
        v->setAttribute(Qt::WA_TranslucentBackground, false);
        v->zet(beeld);
        return;
    }
    // A missing file or one of another kind: the desktop's icon for its name.
    v->setAttribute(Qt::WA_TranslucentBackground, true);
    QIcon icoon = QFileIconProvider().icon(info);
    if (icoon.isNull())
        icoon = style()->standardIcon(QStyle::SP_FileIcon);
    v->zet(icoon.pixmap(48, 48).toImage());
}

// ---- The description and the publish box

bool TFrmMateriaal::VeldHoudtWijziging() const
{
    const ClsDatabase* db = database();
    // Only a field with the focus can hold unsaved typing, because losing the focus stores it. The
    // tests before it are the same as in OmschrijvingExit, so a true answer means that method will
    // try to write.
    if (gesloten || db == nullptr || materiaal.Id == 0 || !vanDezeStamboom() || !Omschrijving->hasFocus())
        return false;
    const QString bewaard = materiaal.OmschrijvingId == 0 ? QString() : db->materiaalteksten.geefTekst(materiaal.OmschrijvingId);
    return Omschrijving->toPlainText() != bewaard;
}

// Stores the typing while the focus stays in the field, for code that is about to use or replace
// the record. An unchanged text causes no write.
void TFrmMateriaal::VeldInnemen()
{
    if (VeldHoudtWijziging())
        OmschrijvingExit();
}

// Runs on loss of focus, deactivation, closing and hiding, so it may be called several times in a
// row for the same text. The early return covers a closed window, an empty record and a record
// from another tree.
void TFrmMateriaal::OmschrijvingExit()
{
    ClsDatabase* db = database();
    if (gesloten || db == nullptr || materiaal.Id == 0 || !vanDezeStamboom())
        return;
    const QString tekst = Omschrijving->toPlainText();
    const uint32_t id = db->tekstId(db->materiaalteksten, materiaal.OmschrijvingId, tekst, true);
    // A refused write answers 0 for a text: the record keeps its description.
    if (id == 0 && !tekst.isEmpty())
        return;
    // An emptied field arrives here with id 0, the value that stands for no description wherever
    // the field is filled.
    materiaal.OmschrijvingId = id;
    // With any other answer than 2 the link is left as it was and no window is refreshed.
    if (db->wijzigMateriaal(materiaal) != 2)
        return;
    // With exactly one linked person the link takes over the description of the record. With
    // several, the links keep their own.
    if (gekoppeldePersonen.size() == 1) {
        ClsMateriaalJoinRecord koppeling = gekoppeldePersonen.front().koppeling;
        koppeling.OmschrijvingId = id;
        rijGeschreven(0, koppeling);
    }
    // While the tree closes the description is still stored, but nothing is redrawn.
    if (!Nskestrum::TreeClosing && VensterVerversen)
        VensterVerversen(false);
}

// The row in memory follows only after the database has accepted the link, so a refused write is
// not shown as done. The argument is an index from 0: grid row 1 is index 0.
void TFrmMateriaal::rijGeschreven(size_t rij, const ClsMateriaalJoinRecord& koppeling)
{
    ClsDatabase* db = database();
    if (db != nullptr && rij < gekoppeldePersonen.size() && db->vervangMateriaal(db->materiaalkoppelingen, koppeling))
        gekoppeldePersonen[rij].koppeling = koppeling;
}

void TFrmMateriaal::_MATPRIVClick()
{
    ClsDatabase* db = database();
    if (db == nullptr || materiaal.Id == 0 || !vanDezeStamboom())
        return;
    const uint8_t vlag = _MATPRIV->checkState() == Qt::Checked ? 1 : 0;
    // Only the lowest bit is the publish flag; the other bits must survive. A value of 6 becomes 7
    // when the box is checked, and 7 becomes 6 again when it is cleared.
    materiaal.Publiek = uint8_t((materiaal.Publiek & ~1u) | vlag);
    db->wijzigMateriaal(materiaal);
    for (size_t i = 0; i < gekoppeldePersonen.size(); ++i) {
        // Changed on a copy, because rijGeschreven decides whether the row in memory may follow.
        ClsMateriaalJoinRecord koppeling = gekoppeldePersonen[i].koppeling;
        if ((koppeling.Publiek & 1u) == vlag)
            continue;
        koppeling.Publiek = uint8_t((koppeling.Publiek & ~1u) | vlag);
        rijGeschreven(i, koppeling);
    }
    // Shows the record again from the database, so the box gives the status that was really
    // stored, which can be gray when a link was refused.
    Ververs();
    if (VensterVerversen)
        VensterVerversen(true);
}

// ---- The previews' clicks

void TFrmMateriaal::open(const QString& pad)
{
    // When OpenBestand is set it takes over completely; otherwise the desktop opens the file with
    // the program it has for it.
    if (OpenBestand)
        OpenBestand(pad);
    else
        NsShell::open(QUrl::fromLocalFile(pad));
}

void TFrmMateriaal::toonViewerOfOpen(const QString& pad, bool afbeelding)
{
    // A file that has disappeared since the preview was drawn is passed over without a message.
    // The caller decides whether it is an image, since the two tabs judge that differently.
    if (!IsBestand(pad))
        return;
    if (afbeelding)
        TFrmViewerFoto::Toon(this, pad);
    else
        open(pad);
}

// A plain click does nothing. Shift shows the full path and Ctrl opens the file; with both held
// down, Shift wins.
void TFrmMateriaal::FotoClick(Qt::KeyboardModifiers toetsen)
{
    ClsDatabase* db = database();
    if (db == nullptr || db->materialen.aantal() == 0 || materiaal.PadId == 0)
        return;
    const QString pad = VolledigPad(db->materiaalteksten.geefTekst(materiaal.PadId));
    if (pad.isEmpty())
        return;
    if (toetsen & Qt::ShiftModifier)
        ShowInformation(pad);
    else if (toetsen & Qt::ControlModifier)
        open(pad);
}

// Qt sends an ordinary press before the double click, so FotoClick has already run. Doing nothing
// with Shift or Ctrl prevents a second action on the same file.
void TFrmMateriaal::FotoDblClick(Qt::KeyboardModifiers toetsen)
{
    ClsDatabase* db = database();
    if (db == nullptr || db->materialen.aantal() == 0 || materiaal.PadId == 0
        || (toetsen & (Qt::ShiftModifier | Qt::ControlModifier)))
        return;
    const QString pad = VolledigPad(db->materiaalteksten.geefTekst(materiaal.PadId));
    if (!pad.isEmpty())
        toonViewerOfOpen(pad, materiaal.Type == ClsMateriaalRecord::Afbeelding);
}

// Follows the same key rules as FotoClick, but starts from the name kept by ToonNietGekoppeld,
// since there is no record to ask.
void TFrmMateriaal::FotoNietGekoppeldClick(Qt::KeyboardModifiers toetsen)
{
    const QString pad = nietGekoppeldBestand.isEmpty() ? QString() : VolledigPad(nietGekoppeldBestand);
    if (pad.isEmpty())
        return;
    if (toetsen & Qt::ShiftModifier)
        ShowInformation(pad);
    else if (toetsen & Qt::ControlModifier)
        open(pad);
}

void TFrmMateriaal::FotoNietGekoppeldDblClick(Qt::KeyboardModifiers toetsen)
{
    const QString pad = nietGekoppeldBestand.isEmpty() ? QString() : VolledigPad(nietGekoppeldBestand);
    if (pad.isEmpty() || (toetsen & (Qt::ShiftModifier | Qt::ControlModifier)))
        return;
    // This tab decides by the extension: the file has no record yet.
    toonViewerOfOpen(pad, TFrmViewerFoto::IsAfbeelding(pad));
}

// ---- The links grid

void TFrmMateriaal::VulPersonen()
{
    // The drop-down list goes first: its row number and its choices belong to the old rows, which
    // are replaced below.
    if (m_keuze != nullptr)
        GrdPersonen->removeCellWidget(m_keuzeRij, 2);
    m_keuze = nullptr;
    m_keuzeRij = -1;
    gekoppeldePersonen.clear();
    ClsDatabase* db = database();
    if (db != nullptr && materiaal.Id != 0)
        for (const ClsMateriaalJoinRecord& k : db->materiaalKoppelingen(materiaal.Id, SoortMateriaal))
            gekoppeldePersonen.push_back({k.Id2, k});
    GrdPersonen->beginUpdate();
    // One row for the header plus one for each link, with a minimum of 2: no links gives 2 rows,
    // one link also 2, three links give 4.
    GrdPersonen->setRowCount(std::max<int>(2, int(gekoppeldePersonen.size()) + 1));
    GrdPersonen->clearSelection();
    int huidig = 1;
    // The person selected in the main window becomes the current row if linked to this material;
    // otherwise row 1 is.
    const uint32_t persoon = HoofdvensterPersoon ? HoofdvensterPersoon() : 0;
    for (size_t i = 0; i < gekoppeldePersonen.size(); ++i)
        if (persoon != 0 && gekoppeldePersonen[i].persoonId == persoon) {
            huidig = int(i) + 1;
            break;
        }
    // NoUpdate moves only the current cell. The row is not selected until the user clicks it.
    GrdPersonen->setCurrentCell(huidig, 1, QItemSelectionModel::NoUpdate);
    GrdPersonen->eindUpdate();
    GrdPersonen->viewport()->update();
}

// Supplies the text of one cell on request and reads the database each time, so stored changes
// appear at the next repaint. Without links the header stays blank as well, because the empty list
// is tested before row 0.
QString TFrmMateriaal::GrdPersonenGetDisplText(int kolom, int rij)
{
    ClsDatabase* db = database();
    if (db == nullptr || gekoppeldePersonen.empty() || rij < 0 || size_t(rij) > gekoppeldePersonen.size())
        return QString();
    if (rij == 0)
        return kolom == 1 ? kolomkop(u"Gekoppelde personen"_s) : kolom == 2 ? kolomkop(u"Hoort bij"_s) : QString();
    const GekoppeldePersoonRij& r = gekoppeldePersonen[size_t(rij - 1)];
    ClsPersoonRecord persoon = db->leesPersoon(r.persoonId);
    const QString f = Nslijsthelper::FontColor(persoon);
    switch (kolom) {
    case 0: return (r.koppeling.Publiek & 1u) != 0 ? f + u"\u2713</FONT>"_s : QString();
    case 1:
        return f + Nsstringtool::TextToHtml(db->persoonWeergavenaam(persoon, false, false))
            + Nslijsthelper::PersonLine(persoon, true) + u"</FONT>"_s;
    case 2: break;
    default: return QString();
    }
    ClsMateriaalJoinRecord k;
    // The event is taken from the stored link and not from the row in memory. If the link no
    // longer exists, the cell stays without text.
    if (!db->zoekMateriaalKoppeling(db->materiaalkoppelingen, materiaal.Id, SoortMateriaal, r.persoonId, SoortPersoon, k))
        return f;
    // These stay empty unless the relation or fact is found below, and Gebeurtenistekst then has
    // to manage without them.
    std::optional<uint32_t> vorm;
    QString partner;
    std::optional<QString> feit;
    // For these four events GebeurtenisId holds the id of a relation; for EventFeit, further down,
    // it holds the id of a fact.
    if (k.MateriaalGebeurtenis == M::GebeurtenisHuwelijk || k.MateriaalGebeurtenis == M::GebeurtenisOndertrouw
        || k.MateriaalGebeurtenis == M::GebeurtenisKerkelijkHuwelijk || k.MateriaalGebeurtenis == M::GebeurtenisScheiding) {
        for (const ClsPersoonKoppeling& p : ZoekKoppelingen1(*db, r.persoonId, true)) {
            if (p.Koppeling.RelatieId != k.GebeurtenisId)
                continue;
            const ClsRelatieRecord relatie = db->leesRelatie(p.Koppeling.RelatieId, true);
            // The person may stand on either side of the relation. One between 7 and 9 matches for
            // person 7 with partner 9, and equally for person 9 with partner 7.
            const bool paar = (relatie.Persoon1Id == r.persoonId && relatie.Persoon2Id == p.Persoon.Id)
                || (relatie.Persoon2Id == r.persoonId && relatie.Persoon1Id == p.Persoon.Id);
            if (relatie.RelatieId == k.GebeurtenisId && paar) {
                vorm = p.Relatievorm;
                partner = db->naamTekst(p.Persoon, 4, false);
                break;
            }
        }
    } else if (k.MateriaalGebeurtenis == EventFeit) {
        for (const ClsFeitRecord& fr : db->feitenVanPersoon(r.persoonId, SoortPersoon, -1, true))
            if (fr.Id == k.GebeurtenisId) {
                feit = feittekst(*db, fr);
                break;
            }
    }
    const std::optional<QString> tekst =
        ClsMateriaalGebeurtenissen::Gebeurtenistekst(k.MateriaalGebeurtenis, persoon.Lijkbezorgingvorm, vorm, partner, feit);
    return tekst ? f + Nsstringtool::TextToHtml(*tekst) + u"</FONT>"_s : f;
}

// Builds the lines of the drop-down list together with two parallel lists: line i belongs to
// keuzeGebeurtenissen[i] and keuzeIds[i]. They must grow in step, as GrdPersonenComboChange finds
// the choice by index. Both are cleared first, so after an invalid row every index is refused.
QStringList TFrmMateriaal::GrdPersonenGetEditorProp(int rij)
{
    keuzeGebeurtenissen.clear();
    keuzeIds.clear();
    QStringList regels;
    ClsDatabase* db = database();
    if (db == nullptr || rij < 1 || size_t(rij) > gekoppeldePersonen.size())
        return regels;
    const ClsPersoonRecord persoon = db->leesPersoon(gekoppeldePersonen[size_t(rij - 1)].persoonId);
    std::vector<ClsMateriaalGebeurtenissen::Relatie> relaties;
    for (const ClsPersoonKoppeling& p : ZoekKoppelingen1(*db, persoon.Id, true))
        relaties.push_back({p, db->leesRelatie(p.Koppeling.RelatieId, true), db->naamTekst(p.Persoon, 4, false)});
    std::vector<ClsMateriaalGebeurtenissen::Feit> feiten;
    for (const ClsFeitRecord& f : db->feitenVanPersoon(persoon.Id, SoortPersoon, -1, true))
        feiten.push_back({f.Id, feittekst(*db, f)});
    for (const ClsMateriaalGebeurtenissen::Item& item : ClsMateriaalGebeurtenissen::Lijst(persoon, relaties, feiten)) {
        regels.append(item.tekst);
        keuzeGebeurtenissen.push_back(item.code);
        keuzeIds.push_back(item.record);
    }
    return regels;
}

// Puts a drop-down list in column 2 of the row; at most one is open at a time, because the choice
// lists are shared. Returns nullptr for the header or a row without a link.
QComboBox* TFrmMateriaal::OpenGebeurteniskeuze(int rij)
{
    if (rij < 1 || size_t(rij) > gekoppeldePersonen.size())
        return nullptr;
    if (m_keuze != nullptr)
        GrdPersonen->removeCellWidget(m_keuzeRij, 2);
    const QStringList regels = GrdPersonenGetEditorProp(rij);
    auto* keuze = new QComboBox;
    keuze->setObjectName(u"GrdPersonenKeuze"_s);
    keuze->addItems(regels);
    const ClsMateriaalJoinRecord& k = gekoppeldePersonen[size_t(rij - 1)].koppeling;
    // Both code and id must match, since a person can have several relations or facts with the
    // same code. Without a match the box stays on its first line.
    for (size_t i = 0; i < keuzeGebeurtenissen.size(); ++i)
        if (keuzeGebeurtenissen[i] == k.MateriaalGebeurtenis && keuzeIds[i] == k.GebeurtenisId)
            keuze->setCurrentIndex(int(i));
    GrdPersonen->setCellWidget(rij, 2, keuze);
    m_keuze = keuze;
    m_keuzeRij = rij;
    // activated is emitted only for a choice by the user, so setting the current line above writes
    // nothing.
    connect(keuze, &QComboBox::activated, this, [this, rij](int index) {
        GrdPersonenComboChange(rij, index);
        // The editor goes after its signal has returned.
        QTimer::singleShot(0, this, [this, rij] {
            // By now a refresh may already have removed this box, or the user may have opened one
            // in another row. Only the box that belongs to this row is taken away.
            if (m_keuze != nullptr && m_keuzeRij == rij) {
                GrdPersonen->removeCellWidget(rij, 2);
                m_keuze = nullptr;
                m_keuzeRij = -1;
            }
        });
    });
    // A hidden window still gets the box, but no popup.
    if (isVisible())
        keuze->showPopup();
    return keuze;
}

// Stores the chosen event in the link. The link is read again first, so its other fields are
// written back as they now stand in the database and not as they were when the grid was filled.
void TFrmMateriaal::GrdPersonenComboChange(int rij, int keuze)
{
    ClsDatabase* db = database();
    if (db == nullptr || !vanDezeStamboom() || rij < 1 || size_t(rij) > gekoppeldePersonen.size() || keuze < 0
        || size_t(keuze) >= keuzeGebeurtenissen.size())
        return;
    const uint32_t persoonId = gekoppeldePersonen[size_t(rij - 1)].persoonId;
    ClsMateriaalJoinRecord k(materiaal.Id, SoortMateriaal, persoonId, SoortPersoon);
    if (!db->zoekMateriaalKoppeling(db->materiaalkoppelingen, materiaal.Id, SoortMateriaal, persoonId, SoortPersoon, k)) {
        // The link was not found, so it starts without an event; the comparison below then works
        // on known values.
        k.MateriaalGebeurtenis = 0;
        k.GebeurtenisId = 0;
    }
    // Choosing the line that was already set writes nothing and reports no change.
    if (k.MateriaalGebeurtenis == keuzeGebeurtenissen[size_t(keuze)] && k.GebeurtenisId == keuzeIds[size_t(keuze)])
        return;
    k.MateriaalGebeurtenis = keuzeGebeurtenissen[size_t(keuze)];
    k.GebeurtenisId = keuzeIds[size_t(keuze)];
    rijGeschreven(size_t(rij - 1), k);
    // Selection rules may test media links.
    db->schrijfGroepJoinEnkel(db->leesPersoon(persoonId));
    // The main window is refreshed only if it shows this same person and this same material. In
    // other cases it is enough to report that something changed.
    if (HoofdvensterPersoon && HoofdvensterPersoon() == persoonId && HoofdvensterMateriaal
        && HoofdvensterMateriaal() == materiaal.Id && VensterVerversen)
        VensterVerversen(true);
    else
        MeldWijziging();
    GrdPersonen->viewport()->update();
}

void TFrmMateriaal::GrdPersonenSelectCell(int, int rij)
{
    ClsDatabase* db = database();
    if (db == nullptr || rij < 1 || size_t(rij) > gekoppeldePersonen.size())
        return;
    {
        const QSignalBlocker stil(Omschrijving);
        Omschrijving->setPlainText(materiaal.OmschrijvingId == 0 ? QString()
                                                                  : db->materiaalteksten.geefTekst(materiaal.OmschrijvingId));
    }
    GrdPersonen->selectRow(rij);
}

void TFrmMateriaal::GrdPersonenDblClick()
{
    const int rij = GrdPersonen->currentRow();
    if (rij < 1 || size_t(rij) > gekoppeldePersonen.size())
        return;
    // Both ids are copied before the callback, which may lead this window to another record and
    // rebuild the rows. ToonMateriaal then returns to the record that was clicked.
    const uint32_t persoonId = gekoppeldePersonen[size_t(rij - 1)].persoonId;
    const uint32_t id = materiaal.Id;
    if (GaNaarMateriaalVanPersoon)
        GaNaarMateriaalVanPersoon(persoonId, id);
    ToonMateriaal(id);
}

// ---- The unlinked files

void TFrmMateriaal::ToonNietGekoppeld(const QString& naam)
{
    // Cleared first, so that a picture that cannot be read does not leave the previous file in
    // view.
    alsVoorbeeld(FotoNietGekoppeld)->wis();
    if (!naam.isEmpty())
        ToonBestand(naam, FotoNietGekoppeld);
    // Only the name is kept; the click handlers derive the full path from it at the moment of the
    // click.
    nietGekoppeldBestand = naam;
}

void TFrmMateriaal::InlezenClick()
{
    nietGekoppeldLijst->Fill();
    // The list may have become empty or filled by reading it again, so the link button follows it
    // here.
    BtnKoppelen->setEnabled(!nietGekoppeldLijst->Files().isEmpty());
}

void TFrmMateriaal::PageControl1Change()
{
    if (PageControl1->currentWidget() == TabSheetNietGekoppeldeBestanden)
        InlezenClick();
    // Taken after the possible rereading, so row and names belong to the same list. If the grid
    // has no usable row, the first file is shown.
    const QStringList& bestanden = nietGekoppeldLijst->Files();
    const int rij = nietGekoppeldLijst->Grid->huidigeRij();
    if (!bestanden.isEmpty())
        ToonNietGekoppeld(rij >= 1 && rij <= bestanden.size() ? bestanden[rij - 1] : bestanden.front());
}

void TFrmMateriaal::BtnKoppelenClick()
{
    ClsDatabase* db = database();
    // A copy and not a reference: the row numbers chosen below must keep pointing to these names,
    // even if the list changes while the files are being linked.
    const QStringList bestanden = nietGekoppeldLijst->Files();
    const int huidig = nietGekoppeldLijst->Grid->huidigeRij();
    if (db == nullptr || bestanden.isEmpty() || huidig < 1 || huidig > bestanden.size())
        return;
    uint32_t persoonId = 0;
    // A set KiesPersoon replaces the dialog. In both cases 0 means that nobody was chosen, and
    // nothing is linked.
    if (KiesPersoon) {
        persoonId = KiesPersoon();
    } else {
        TFrmKoppelen dialoog(this);
        dialoog.ButVolgende->hide();
        dialoog.setWindowTitle(Vertaal(u"Koppel bestand aan persoon"_s));
        ClsPersoonNieuw nieuw;
        dialoog.Voorbereiden(nieuw);
        if (dialoog.exec() == 1 && dialoog.Uitvoeren(nieuw))
            persoonId = nieuw.persoon.Id;
    }
    if (persoonId < 1)
        return;
    std::vector<int> gekozen = nietGekoppeldLijst->Grid->geselecteerdeRijen();
    // Without a selection the current row counts as the choice.
    if (gekozen.empty())
        gekozen.push_back(huidig);
    // The rows are sorted so that the files are linked in the order of the list, whatever the
    // order in which they were selected.
    std::sort(gekozen.begin(), gekozen.end());
    for (const int rij : gekozen) {
        if (rij < 1 || rij > bestanden.size())
            continue;
        const QString pad = VolledigPad(bestanden[rij - 1]);
        // Counted again for every file, because each link adds to it: a person who has 2 items
        // gives 2 for the first file and 3 for the next.
        const auto aantal = uint32_t(db->materiaalVanRecord(persoonId, SoortPersoon).size());
        db->koppelBestandAanMateriaal(pad, aantal, persoonId, false);
    }
    if (ToonLaatsteMateriaal)
        ToonLaatsteMateriaal(persoonId);
    InlezenClick();
    const QStringList& over = nietGekoppeldLijst->Files();
    const int rij = nietGekoppeldLijst->Grid->huidigeRij();
    // The linked files may have left the list. If the grid is still on row 5 while 4 files remain,
    // the first one is shown; with none left, the preview is cleared.
    if (!over.isEmpty())
        ToonNietGekoppeld(rij >= 1 && rij <= over.size() ? over[rij - 1] : over.front());
    else
        ToonNietGekoppeld(QString());
    Ververs();
}

// ---- Layout and life cycle

void TFrmMateriaal::Standaardindeling(QObject*)
{
    // A maximized window has to return to normal first, or the position and size below would not
    // take effect on it.
    showNormal();
    move(30, 30);
    resize(600, 600);
    // The second pane gets what is left, with a minimum of 100: at a width of 600 that is 300 and
    // 300, and for the height below it is 290 and 310.
    Splitter1->setSizes({300, std::max(100, width() - 300)});
    Splitter2->setSizes({290, std::max(100, height() - 290)});
    Splitter3->setSizes({203, 87});
    Splitter5->setSizes({300, std::max(100, width() - 300)});
    GrdPersonen->zetKolombreedte(1, 300);
    GrdPersonen->zetKolombreedte(2, 300);
    materiaallijst->RestoreDefaultColumns();
    nietGekoppeldLijst->RestoreDefaultColumns();
}

// Reads the stored layout each time the window appears and applies it, with lower limits against
// sizes too small to use. It also makes the window writable again and registers the idle work that
// hideEvent ends.
void TFrmMateriaal::showEvent(QShowEvent* gebeurtenis)
{
    ClsVensterFrame::showEvent(gebeurtenis);
    Nsprogrammasettings::ReadMaterial(Layoutbestand);
    using namespace Nsprogrammasettings;
    materiaallijst->Rescale();
    nietGekoppeldLijst->Rescale();
    move(MaterialWindowLeft, MaterialWindowTop);
    resize(std::max(150, MaterialWindowWidth), std::max(150, MaterialWindowHeight));
    Splitter1->setSizes({MaterialPanelLeftWidth, std::max(100, width() - MaterialPanelLeftWidth)});
    Splitter2->setSizes({std::max(100, MaterialPanelRT), std::max(100, height() - MaterialPanelRT)});
    // MaterialPanelRT is the height of the whole upper part and MaterialPanelRTT the share of the
    // preview in it. With 290 and 203 the description gets 87.
    Splitter3->setSizes({std::max(40, MaterialPanelRTT), std::max(30, MaterialPanelRT - MaterialPanelRTT)});
    Splitter5->setSizes({MaterialPanelUnlinkedLeftWidth, std::max(100, width() - MaterialPanelUnlinkedLeftWidth)});
    GrdPersonen->zetKolombreedte(0, 20);
    GrdPersonen->zetKolombreedte(1, MaterialPersonsColumnWidth1);
    GrdPersonen->zetKolombreedte(2, MaterialPersonsColumnWidth2);
    gesloten = false;
    setWindowTitle(Vertaal(u"Materiaal"_s));
    ClsIdleDienst::Instantie().Aanmelden(this, [this] { IdleHandler(); });
}

void TFrmMateriaal::IdleHandler()
{
    // Without Ctrl the list's header says which of its columns cannot be searched.
    if (!(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier))
        materiaallijst->ToonKolomhint(QCursor::pos());
    // The function given here turns a point into the id of the person under it. The header, the
    // blank row and the space outside the cells give 0.
    m_zweef.Stap(GrdPersonen->viewport(), [this](const QPoint& punt) -> uint32_t {
        int kolom = 0;
        int rij = 0;
        if (!GrdPersonen->celOp(punt, kolom, rij) || rij < 1 || size_t(rij) > gekoppeldePersonen.size())
            return 0;
        return gekoppeldePersonen[size_t(rij - 1)].persoonId;
    });
}

// The counterpart of showEvent. Of each splitter only the first pane is stored, because the second
// is worked out again from the window size. Column 0 is fixed at 20 and is not stored.
void TFrmMateriaal::bewaarIndeling()
{
    using namespace Nsprogrammasettings;
    MaterialWindowTop = y();
    MaterialWindowLeft = x();
    MaterialWindowHeight = height();
    MaterialWindowWidth = width();
    const QList<int> links = Splitter1->sizes();
    const QList<int> rechts = Splitter2->sizes();
    const QList<int> boven = Splitter3->sizes();
    const QList<int> onlinks = Splitter5->sizes();
    if (!links.isEmpty())
        MaterialPanelLeftWidth = links.front();
    if (!rechts.isEmpty())
        MaterialPanelRT = rechts.front();
    if (!boven.isEmpty())
        MaterialPanelRTT = boven.front();
    if (!onlinks.isEmpty())
        MaterialPanelUnlinkedLeftWidth = onlinks.front();
    MaterialPersonsColumnWidth1 = GrdPersonen->kolombreedte(1);
    MaterialPersonsColumnWidth2 = GrdPersonen->kolombreedte(2);
    // A failed write goes to the log and not to a message, so it does not hold up the closing of
    // the window.
    NsIniVelden::BewaarOfMeld(QString(), Nsprogrammasettings::LayoutPad(Layoutbestand), [this] {
        WriteMaterial(Layoutbestand);
        WriteMaterialList(Layoutbestand);
        WriteUnlinkedMaterialList(Layoutbestand);
    }, NsIniVelden::Bewaarmelding::Loggen);
}

void TFrmMateriaal::closeEvent(QCloseEvent* gebeurtenis)
{
    // The description goes first, as OmschrijvingExit does nothing once gesloten is true. Setting
    // that flag also keeps hideEvent from storing a second time.
    OmschrijvingExit();
    bewaarIndeling();
    gesloten = true;
    // The window lives on for the run: closing hides it.
    ClsVensterFrame::closeEvent(gebeurtenis);
}

void TFrmMateriaal::hideEvent(QHideEvent* gebeurtenis)
{
    // The window can also be hidden without being closed. The text is then stored here, and
    // gesloten must be true before the field is emptied below: a later loss of focus would
    // otherwise store the empty text as the description.
    if (!gesloten) {
        OmschrijvingExit();
        gesloten = true;
    }
    ClsIdleDienst::Instantie().Afmelden(this);
    m_zweef.Wis();
    WisVoorbeeld();
    if (m_keuze != nullptr)
        GrdPersonen->removeCellWidget(m_keuzeRij, 2);
    m_keuze = nullptr;
    m_keuzeRij = -1;
    // The rows are dropped, but materiaal keeps its record, so the list can return to it at the
    // next opening.
    gekoppeldePersonen.clear();
    GrdPersonen->setRowCount(2);
    {
        const QSignalBlocker stil(Omschrijving);
        Omschrijving->clear();
    }
    ClsVensterFrame::hideEvent(gebeurtenis);
}

void TFrmMateriaal::changeEvent(QEvent* gebeurtenis)
{
    ClsVensterFrame::changeEvent(gebeurtenis);
    // A change of activation that arrives after hiding is ignored. It would otherwise clear
    // gesloten while the description field is empty.
    if (gebeurtenis->type() != QEvent::ActivationChange || !isVisible())
        return;
    if (isActiveWindow()) {
        HoudOpScherm();
        gesloten = false;
        KleurGrids();
        if (PageControl1->currentWidget() == TabSheetNietGekoppeldeBestanden) {
            ClsLijstGrid* grid = nietGekoppeldLijst->Grid;
            // Remembered before the list is read again, because that rebuilds the rows.
            const std::vector<int> gekozen = grid->geselecteerdeRijen();
            InlezenClick();
            const QStringList& bestanden = nietGekoppeldLijst->Files();
            if (!gekozen.empty() && !bestanden.isEmpty()) {
                // The old rows are fitted to the new length and selected as one run. If rows 4 to
                // 6 were selected and 5 files remain, it becomes 4 to 5; with 3 files it is row 3
                // alone.
                const int rij = std::min<int>(gekozen.front(), int(bestanden.size()));
                ToonNietGekoppeld(bestanden[rij - 1]);
                grid->selecteerRijen(rij, std::min<int>(gekozen.back(), int(bestanden.size())));
            }
        }
    } else {
        // Only the description is committed: showing the record again here would show a
        // message about a bad picture, which takes the focus and comes back here.
        OmschrijvingExit();
    }
}

bool TFrmMateriaal::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    if (object == Foto || object == FotoNietGekoppeld) {
        if (gebeurtenis->type() == QEvent::MouseButtonPress || gebeurtenis->type() == QEvent::MouseButtonDblClick) {
            auto* muis = static_cast<QMouseEvent*>(gebeurtenis);
            if (muis->button() == Qt::LeftButton) {
                const bool dubbel = gebeurtenis->type() == QEvent::MouseButtonDblClick;
                if (object == Foto)
                    dubbel ? FotoDblClick(muis->modifiers()) : FotoClick(muis->modifiers());
                else
                    dubbel ? FotoNietGekoppeldDblClick(muis->modifiers()) : FotoNietGekoppeldClick(muis->modifiers());
                // The left button is handled completely here. Other buttons go on to the base
                // class.
                return true;
            }
        }
    } else if (object == Omschrijving && gebeurtenis->type() == QEvent::FocusOut) {
        // The event is still passed on afterwards, as the editor needs it to hide its cursor.
        OmschrijvingExit();
    }
    return ClsVensterFrame::eventFilter(object, gebeurtenis);
}

void TFrmMateriaal::bewerk(void (*actie)(QWidget*))
{
    QWidget* focus = QApplication::focusWidget();
    // The focus may lie in another window of the program, and its text must stay untouched. For a
    // widget that is not a text field the action does nothing.
    if (focus != nullptr && isAncestorOf(focus))
        actie(focus);
}
