/*
 * Edits one fact of a person and lets the user tick the relatives who should get it as well. Load
 * copies a FeitDialoogRecord into the widgets, Invoer gathers the widgets into a ClsFeitInvoer,
 * and Store uses that to write the record back. The kind chosen in CmbSoort decides which of the
 * three pages shows, and each text change decides whether the buttons can be used. The dialog does
 * not call Store itself: it ends with 1 for OK, 4 for adding another or 2 for cancel, and the
 * caller acts on that.
 */
#include "ui/person/TDlgFeit.h"

#include "database/ClsDatabase.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/Nsinstellingen.h"
#include "store/ClsBestandbasis.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/person/NsDatuminvoer.h"
#include "util/BestandenOpenen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace {

QLabel* label(QWidget* ouder, const QString& tekst)
{
    return new QLabel(tekst, ouder);
}

// A width of 0 sets no minimum, so the layout alone decides how wide the field gets.
QLineEdit* edit(QWidget* ouder, const QString& naam, int breedte = 0)
{
    auto* e = new QLineEdit(ouder);
    e->setObjectName(naam);
    e->setFrame(false);
    if (breedte > 0)
        e->setMinimumWidth(breedte);
    return e;
}

QPlainTextEdit* memo(QWidget* ouder, const QString& naam, int hoogte)
{
    auto* m = new QPlainTextEdit(ouder);
    m->setObjectName(naam);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setMinimumHeight(hoogte);
    return m;
}

QFrame* bevel(QWidget* ouder, const QString& naam)
{
    auto* f = new QFrame(ouder);
    f->setObjectName(naam);
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// A grid's frame: its margin all round, 8 between the columns and 2 between the rows.
ClsFormulierbouwer::Marges Rooster(int marge) { return ClsFormulierbouwer::Marges{marge, marge, marge, marge, 0, 2, 8}; }

} // namespace

TDlgFeit::TDlgFeit(QObject* eigenaar, ClsDatabase& database, uint32_t persoonId, FeitVerwanten verwanten)
    : ClsVensterDialoog(eigenaar), database(database), persoonId(persoonId), verwanten(std::move(verwanten))
{
    bouwOntwerp();
    Construeer();
    // The memos grow once, so that showing the dialog again in the add loop keeps their height.
    for (QPlainTextEdit* m : {EdtOpmAdres, EdtOpmReligie, EdtOv1})
        m->setMinimumHeight(m->minimumHeight() + GroeiNotitie);
    // The kinds are filled in before CmbSoort is connected. The box was empty, so VulSoorten puts
    // back index -1; the first kind is then chosen here and CmbSoortChange is called by hand to
    // show its page.
    VulSoorten();
    CmbSoort->setCurrentIndex(0);
    CmbSoortChange();
    connect(CmbSoort, &QComboBox::currentIndexChanged, this, [this] { CmbSoortChange(); });
    for (QLineEdit* e : {EdtVan, EdtTot, EdtBron, EdtStraat, EdtPostcode, EdtPlaats, EdtLand, EdtReligie, EdtOvPlaats})
        connect(e, &QLineEdit::textChanged, this, [this] { EdtStraatChange(); });
    for (QPlainTextEdit* m : {EdtOpmAdres, EdtOpmReligie, EdtOv1})
        connect(m, &QPlainTextEdit::textChanged, this, [this] { EdtStraatChange(); });
    // Only the four address fields are watched for a mouse click that opens the map; see
    // eventFilter.
    for (QLineEdit* e : {EdtStraat, EdtPostcode, EdtPlaats, EdtLand})
        e->installEventFilter(this);
    connect(ButOK, &QPushButton::clicked, this, [this] { ButOKClick(); });
    connect(ButVolgende, &QPushButton::clicked, this, [this] { ButVolgendeClick(); });
    connect(ButCancel, &QPushButton::clicked, this, [this] { done(2); });
    // No text has changed yet, so the buttons get their first state here.
    EdtStraatChange();
}

TDlgFeit::~TDlgFeit() = default;

// Builds three parts from top to bottom: Bevel1 with the general fields and the page of the kind,
// a box with the relatives, and the row of buttons. The widgets are made before the layouts that
// place them, and the tab order comes last because it needs them all.
void TDlgFeit::bouwOntwerp()
{
    setObjectName(u"DlgFeit"_s);
    setWindowTitle(u"Feit"_s);
    setProperty(HelpContextEigenschap, Helpcontext);

    Bevel1 = bevel(this, u"Bevel1"_s);
    QFrame* kop = bevel(Bevel1, u"Bevel2"_s);
    QFrame* toevoegen = bevel(this, u"Bevel3"_s);
    QLabel* soort = label(kop, u"Soort"_s);
    soort->setObjectName(u"LblSoort"_s);
    CmbSoort = new QComboBox(kop);
    CmbSoort->setObjectName(u"CmbSoort"_s);
    CmbSoort->setMaxVisibleItems(15);
    CmbSoort->setMinimumWidth(153);
    QLabel* begin = label(kop, u"Begindatum"_s);
    begin->setObjectName(u"LblBegin"_s);
    EdtVan = edit(kop, u"EdtVan"_s, 113);
    EdtVan->setMaxLength(31);
    QLabel* eind = label(kop, u"Einddatum"_s);
    eind->setObjectName(u"LblEind"_s);
    EdtTot = edit(kop, u"EdtTot"_s, 113);
    EdtTot->setMaxLength(31);
    QLabel* bron = label(kop, u"Bron"_s);
    bron->setObjectName(u"LblBron"_s);
    EdtBron = edit(kop, u"EdtBron"_s);
    // Captions above their fields, a column each; the last row spans the columns.
    ClsFormulierbouwer(kop, Rooster(7))
        .raster({{0, 0, {soort}}, {0, 1, {begin}}, {0, 2, {eind}}, {1, 0, {CmbSoort}}, {1, 1, {EdtVan}},
                 {1, 2, {EdtTot}}, {2, 0, {bron}, 3}, {3, 0, {EdtBron}, 3}});

    // A stacked widget has no tabs for the user to click, so the page can only change through
    // CmbSoortChange.
    PageControl1 = new QStackedWidget(Bevel1);
    PageControl1->setObjectName(u"PageControl1"_s);
    TabAdres = new QWidget(PageControl1);
    TabAdres->setObjectName(u"TabAdres"_s);
    EdtStraat = edit(TabAdres, u"EdtStraat"_s);
    EdtPostcode = edit(TabAdres, u"EdtPostcode"_s, 50);
    EdtPostcode->setMaxLength(15);
    EdtPlaats = edit(TabAdres, u"EdtPlaats"_s, 190);
    EdtLand = edit(TabAdres, u"EdtLand"_s, 161);
    EdtOpmAdres = memo(TabAdres, u"EdtOpmAdres"_s, 57);
    // Postcode has stretch 0, so extra width goes to place and country in the ratio 190 to 161.
    // Extra height goes to the last row, the note.
    ClsFormulierbouwer(TabAdres, Rooster(0))
        .raster({{0, 0, {label(TabAdres, u"Straat"_s)}, 3},
                 {1, 0, {EdtStraat}, 3},
                 {2, 0, {label(TabAdres, u"Postcode"_s)}},
                 {2, 1, {label(TabAdres, u"Plaats"_s)}},
                 {2, 2, {label(TabAdres, u"Land"_s)}},
                 {3, 0, {EdtPostcode}},
                 {3, 1, {EdtPlaats}},
                 {3, 2, {EdtLand}},
                 {4, 0, {label(TabAdres, u"Notitie"_s)}, 3},
                 {5, 0, {EdtOpmAdres}, 3}},
                {.kolomrek = {0, 190, 161}, .rijrek = {0, 0, 0, 0, 0, 1}});
    TabReligie = new QWidget(PageControl1);
    TabReligie->setObjectName(u"TabReligie"_s);
    // The caption stays empty here because this page serves several kinds; CmbSoortChange fills in
    // the name of the chosen one.
    LblReligie = label(TabReligie, QString());
    LblReligie->setObjectName(u"LblReligie"_s);
    LblReligie->setMinimumWidth(100);
    EdtReligie = edit(TabReligie, u"EdtReligie"_s);
    EdtOpmReligie = memo(TabReligie, u"EdtOpmReligie"_s, 92);
    ClsFormulierbouwer(TabReligie, Rooster(0))
        .raster({{0, 0, {LblReligie}}, {1, 0, {EdtReligie}}, {2, 0, {label(TabReligie, u"Notitie"_s)}}, {3, 0, {EdtOpmReligie}}},
                {.rijrek = {0, 0, 0, 1}});
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(u"TabSheet1"_s);
    CmbCategorie = new QComboBox(TabSheet1);
    CmbCategorie->setObjectName(u"CmbCategorie"_s);
    // The user may type a category that is not in the list. With NoInsert, pressing Enter does not
    // add it to the box; Store adds it once the fact has been saved.
    CmbCategorie->setEditable(true);
    CmbCategorie->setInsertPolicy(QComboBox::NoInsert);
    CmbCategorie->setMinimumWidth(145);
    // The place of the category's event (a later marriage, an emigration).
    EdtOvPlaats = edit(TabSheet1, u"EdtOvPlaats"_s, 150);
    EdtOv1 = memo(TabSheet1, u"EdtOv1"_s, 91);
    ClsFormulierbouwer(TabSheet1, Rooster(0))
        .raster({{0, 0, {label(TabSheet1, u"Categorie"_s)}},
                 {0, 1, {label(TabSheet1, u"Plaats"_s)}},
                 {1, 0, {CmbCategorie}},
                 {1, 1, {EdtOvPlaats}},
                 {2, 0, {label(TabSheet1, u"Notitie"_s)}, 2},
                 {3, 0, {EdtOv1}, 2}},
                {.kolomrek = {0, 1}, .rijrek = {0, 0, 0, 1}});
    PageControl1->addWidget(TabAdres);
    PageControl1->addWidget(TabReligie);
    PageControl1->addWidget(TabSheet1);
    {
        ClsFormulierbouwer feit(Bevel1, ClsFormulierbouwer::Marges{0, 0, 0, 4, 0, 4, 6});
        feit.breedRij({kop}, 0);
        feit.kolommen(1, ClsFormulierbouwer::Marges{4, 0, 4, 0, 0, 4, 6}).ruim(PageControl1);
    }

    LblToevoegen = label(toevoegen, u"Ook toevoegen bij:"_s);
    LblToevoegen->setObjectName(u"LblToevoegen"_s);
    const auto vak = [toevoegen](const QString& naam, const QString& tekst) {
        auto* c = new QCheckBox(tekst, toevoegen);
        c->setObjectName(naam);
        return c;
    };
    ChkOuders = vak(u"ChkOuders"_s, u"Ouders"_s);
    ChkGezin = vak(u"ChkGezin"_s, u"Broers/zusters"_s);
    ChkAllePartners = vak(u"ChkAllePartners"_s, u"Alle partners"_s);
    ChkAlleKinderen = vak(u"ChkAlleKinderen"_s, u"Alle kinderen"_s);
    ChkGeselecteerdePartner = vak(u"ChkGeselecteerdePartner"_s, u"Geselecteerde partner"_s);
    ChkKinderenVanGeselecteerdePartner =
        vak(u"ChkKinderenVanGeselecteerdePartner"_s, u"Kinderen van geselecteerde partner"_s);
    LblGeselecteerdePartner = label(toevoegen, QString());
    LblGeselecteerdePartner->setObjectName(u"LblGeselecteerdePartner"_s);
    ClsFormulierbouwer(toevoegen, Rooster(4))
        .raster({{0, 0, {LblToevoegen}, 2},
                 {1, 0, {ChkOuders}},
                 {1, 1, {ChkGezin}},
                 {2, 0, {ChkAllePartners}},
                 {2, 1, {ChkAlleKinderen}},
                 {3, 0, {ChkGeselecteerdePartner}},
                 {3, 1, {ChkKinderenVanGeselecteerdePartner}},
                 {4, 0, {LblGeselecteerdePartner}, 2, {}, 18}},
                {.kolombreedte = {180}});

    ButVolgende = new QPushButton(u"Volgende toevoegen"_s, this);
    ButVolgende->setObjectName(u"ButVolgende"_s);
    ButVolgende->setMinimumSize(118, 25);
    ButOK = new QPushButton(u"OK"_s, this);
    ButOK->setObjectName(u"ButOK"_s);
    ButOK->setDefault(true);
    ButOK->setMinimumSize(75, 25);
    ButCancel = new QPushButton(u"Annuleer"_s, this);
    ButCancel->setObjectName(u"ButCancel"_s);
    ButCancel->setMinimumSize(75, 25);
    {
        ClsFormulierbouwer geheel(this, ClsFormulierbouwer::Marges{8, 8, 4, 7, 0, 2, 4});
        geheel.ruim(Bevel1);
        geheel.breedRij({toevoegen}, 0);
        geheel.afstand(14);
        geheel.randRij({ButVolgende}, {ButOK, ButCancel});
        // The design's width as the least, also for a longer caption.
        geheel.minimumBreedte(437);
    }
    // The window can grow, which gives the notes more room, but it cannot become smaller than its
    // contents need.
    layout()->setSizeConstraint(QLayout::SetMinimumSize);

    // Each call puts the second widget straight after the first, so the calls have to follow the
    // chain from front to back. After the source field come OK and cancel, and only then the boxes
    // for the relatives.
    setTabOrder(CmbSoort, EdtVan);
    setTabOrder(EdtVan, EdtTot);
    setTabOrder(EdtTot, EdtBron);
    setTabOrder(EdtBron, ButOK);
    setTabOrder(ButOK, ButCancel);
    setTabOrder(ButCancel, ChkOuders);
    setTabOrder(ChkOuders, ChkGezin);
    setTabOrder(ChkGezin, ChkGeselecteerdePartner);
    setTabOrder(ChkGeselecteerdePartner, ChkKinderenVanGeselecteerdePartner);
    setTabOrder(ChkKinderenVanGeselecteerdePartner, ButVolgende);
    setTabOrder(ButVolgende, ChkAllePartners);
    setTabOrder(ChkAllePartners, ChkAlleKinderen);
}

// The order is a contract: Load matches these boxes by position with the array from
// VerwantenMogelijk and with the flags of the record, and Store reads them back by the same
// positions. Position 2, for example, is the selected partner. It differs from the order on the
// screen, where the box for all partners comes earlier.
std::array<QCheckBox*, 6> TDlgFeit::vakjes() const
{
    return {ChkOuders, ChkGezin, ChkGeselecteerdePartner, ChkKinderenVanGeselecteerdePartner, ChkAllePartners,
            ChkAlleKinderen};
}

// Translates the dialog and fills the kinds again in the present language. The index is saved
// first and still fits afterwards, since the number and order of the kinds do not change.
void TDlgFeit::VulSoorten()
{
    const int index = CmbSoort->currentIndex();
    if (Nskestrum::Translations)
        Nskestrum::Translations->VertaalComponent(this);
    // Clearing and refilling moves the index: with kind 3 chosen it goes to -1, to 0 at the first
    // item and back to 3 at the end. Without the blocker, CmbSoortChange would run for these steps
    // and switch pages.
    const QSignalBlocker stil(CmbSoort);
    CmbSoort->clear();
    for (int i = 0; i < ClsFeitInvoer::AantalSoorten; ++i)
        CmbSoort->addItem(Vertaal(ClsFeitInvoer::SoortNaam(i)));
    CmbSoort->setCurrentIndex(index);
}

// Reads the categories from the database again, sorted without regard to case, and keeps what the
// user had typed.
void TDlgFeit::VulCategorieen()
{
    const QString tekst = CmbCategorie->currentText();
    const int index = CmbCategorie->currentIndex();
    CmbCategorie->clear();
    QStringList items;
    for (uint32_t i = 0; i < database.categorieen.aantal(); ++i) {
        uint32_t id = 0;
        items << database.categorieen.tekstOpPositie(i, id, false);
    }
    items.sort(Qt::CaseInsensitive);
    CmbCategorie->addItems(items);
    // An index beyond the new list becomes -1. After sorting, the same index may stand for another
    // category, and setting it can overwrite the typed text. The text is therefore put back last,
    // and it is the text that Invoer reads.
    CmbCategorie->setCurrentIndex(index < CmbCategorie->count() ? index : -1);
    CmbCategorie->setEditText(tekst);
}

void TDlgFeit::CmbSoortChange()
{
    const int index = CmbSoort->currentIndex();
    // No choice (-1) shows the address page, just like kind 0. The kinds that are neither 0 nor
    // IndexOverig share the religion page and differ only in the caption set below.
    if (index <= 0)
        PageControl1->setCurrentWidget(TabAdres);
    else if (index == ClsFeitInvoer::IndexOverig)
        PageControl1->setCurrentWidget(TabSheet1);
    else
        PageControl1->setCurrentWidget(TabReligie);
    setWindowTitle(CmbSoort->currentText());
    LblReligie->setText(CmbSoort->currentText());
}

// Reads the fields of all three pages, whatever kind is chosen, and passes the kind along in
// soortIndex. The hidden pages keep their text, so switching to another kind and back loses
// nothing.
ClsFeitInvoer TDlgFeit::Invoer() const
{
    ClsFeitInvoer invoer;
    invoer.soortIndex = CmbSoort->currentIndex();
    invoer.van = EdtVan->text();
    invoer.tot = EdtTot->text();
    invoer.bron = EdtBron->text();
    invoer.straat = EdtStraat->text();
    invoer.postcode = EdtPostcode->text();
    invoer.plaats = EdtPlaats->text();
    invoer.land = EdtLand->text();
    invoer.opmAdres = EdtOpmAdres->toPlainText();
    invoer.religie = EdtReligie->text();
    invoer.opmReligie = EdtOpmReligie->toPlainText();
    invoer.categorie = CmbCategorie->currentText();
    invoer.ovPlaats = EdtOvPlaats->text();
    invoer.ov1 = EdtOv1->toPlainText();
    return invoer;
}

// Serves all the text fields and not only the street. OK and the button for adding another follow
// the same condition: the input as a whole must have text.
void TDlgFeit::EdtStraatChange()
{
    const bool aan = Invoer().HeeftTekst();
    ButOK->setEnabled(aan);
    ButVolgende->setEnabled(aan);
}

void TDlgFeit::Load(FeitDialoogRecord& r)
{
    // The record is kept by address, because showEvent reads it again for the title. It must
    // therefore stay alive for as long as the dialog can be shown.
    record = &r;
    CmbSoort->setEnabled(true);
    ClsFeitInvoer invoer;
    // Laad starts from the kind and the category that now stand in the dialog, which in the add
    // loop are those of the previous fact.
    invoer.soortIndex = CmbSoort->currentIndex();
    invoer.categorie = CmbCategorie->currentText();
    invoer.Laad(database, r);
    {
        // The signal is held back and CmbSoortChange is called below instead. That way it runs
        // exactly once, also when the index stays the same and Qt would send no signal.
        const QSignalBlocker stil(CmbSoort);
        CmbSoort->setCurrentIndex(invoer.soortIndex);
    }
    CmbSoortChange();
    // The list is refilled before the category of the record is set further down, because
    // refilling puts the old text back.
    VulCategorieen();

    const std::array<bool, 6> mogelijk = ClsFeitInvoer::VerwantenMogelijk(database, r, verwanten, persoonId);
    const std::array<bool, 6> vlaggen = {r.OokOuders,        r.OokGezin, r.OokGeselecteerdePartner,
                                         r.OokKinderenVanGeselecteerdePartner, r.OokAllePartners, r.OokAlleKinderen};
    bool eenMogelijk = false;
    for (size_t i = 0; i < 6; ++i) {
        // Whether a box can be used and whether it is ticked come from different sources: the
        // first from the relatives there are, the second from the record. A disabled box can
        // therefore show a tick.
        vakjes()[i]->setEnabled(mogelijk[i]);
        vakjes()[i]->setChecked(vlaggen[i]);
        eenMogelijk = eenMogelijk || mogelijk[i];
    }
    // The index must lie within the list: with two partners, 0 and 1 give a name in brackets,
    // while -1 and 2 give an empty caption.
    const bool partner = verwanten.geselecteerdePartner >= 0
        && size_t(verwanten.geselecteerdePartner) < verwanten.partners.size();
    LblGeselecteerdePartner->setText(
        partner ? u"("_s
                + database.persoonWeergavenaam(verwanten.partners[size_t(verwanten.geselecteerdePartner)].Persoon,
                                               false, false)
                + u')'
                : QString());
    // Position 2 is the selected partner in the order of vakjes, so the name is greyed together
    // with its box.
    LblGeselecteerdePartner->setEnabled(mogelijk[2]);
    LblToevoegen->setEnabled(eenMogelijk);

    EdtStraat->setText(invoer.straat);
    EdtPostcode->setText(invoer.postcode);
    EdtPlaats->setText(invoer.plaats);
    EdtLand->setText(invoer.land);
    EdtOpmAdres->setPlainText(invoer.opmAdres);
    EdtReligie->setText(invoer.religie);
    EdtOpmReligie->setPlainText(invoer.opmReligie);
    EdtOvPlaats->setText(invoer.ovPlaats);
    EdtOv1->setPlainText(invoer.ov1);
    CmbCategorie->setEditText(invoer.categorie);
    EdtBron->setText(invoer.bron);
    EdtVan->setText(invoer.van);
    EdtTot->setText(invoer.tot);
    ButVolgende->setVisible(r.Toevoegen);
    // The kind and the category were set without passing through EdtStraatChange, so the buttons
    // are worked out once more from the complete input.
    EdtStraatChange();
}

// Writes the input and the ticks into the record. The categories go along as a list that Bewaar
// can lengthen, and the box is brought up to date from it.
void TDlgFeit::Store(FeitDialoogRecord& r)
{
    QStringList categorieen;
    for (int i = 0; i < CmbCategorie->count(); ++i)
        categorieen << CmbCategorie->itemText(i);
    const int aantal = int(categorieen.size());
    Invoer().Bewaar(database, r, categorieen);
    // Only what was added behind the old end is new to the box. If the list had 12 entries and now
    // has 13, just the entry at index 12 is added, without sorting; the next VulCategorieen puts
    // it in its place.
    for (int i = aantal; i < int(categorieen.size()); ++i)
        CmbCategorie->addItem(categorieen[i]);
    // The positions are those of vakjes, the same as in Load.
    const std::array<QCheckBox*, 6> v = vakjes();
    r.OokOuders = v[0]->isChecked();
    r.OokGezin = v[1]->isChecked();
    r.OokGeselecteerdePartner = v[2]->isChecked();
    r.OokKinderenVanGeselecteerdePartner = v[3]->isChecked();
    r.OokAllePartners = v[4]->isChecked();
    r.OokAlleKinderen = v[5]->isChecked();
}

// Checks the input before the dialog may close, and stops at the first problem with the focus on
// the field concerned. The category counts only for the kind IndexOverig, and one of nothing but
// spaces counts as missing.
bool TDlgFeit::accepteer()
{
    if (CmbSoort->currentIndex() == ClsFeitInvoer::IndexOverig && CmbCategorie->currentText().trimmed().isEmpty()) {
        ShowError(Vertaal(u"Er is geen categorie opgegeven"_s));
        CmbCategorie->setFocus();
        return false;
    }
    // The dates as the person window's fields take them; Store then reads the same dates.
    for (QLineEdit* veld : {EdtVan, EdtTot}) {
        // The begin date is checked before the end date. The text of a refused date is selected,
        // so that typing replaces it.
        if (!NsDatuminvoer::LeesGetypt(veld->text(), NsDatuminvoer::Veld::Invoer)) {
            veld->setFocus();
            veld->selectAll();
            return false;
        }
    }
    return true;
}

void TDlgFeit::ButOKClick()
{
    // Refused input leaves the dialog open. When writing is blocked, the dialog does close, but
    // with the same result as cancel.
    if (accepteer())
        done(ClsBestandbasis::schrijfwachtHoudtTegen() ? 2 : 1);
}

void TDlgFeit::ButVolgendeClick()
{
    // With writing blocked nothing may be stored, so the loop ends as OK does.
    if (accepteer())
        done(ClsBestandbasis::schrijfwachtHoudtTegen() ? 2 : 4);
}

// Opens the map for the address in the fields when Ctrl is held down, and returns the text
// searched for. The result is empty without Ctrl, and also when the address gives nothing to
// search; no map opens then.
QString TDlgFeit::ClickPlaceEvent()
{
    if (!(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier))
        return QString();
    const QString zoek = Invoer().KaartZoektekst();
    if (!zoek.isEmpty())
        SearchPlaceOnMap(zoek);
    return zoek;
}

void TDlgFeit::showEvent(QShowEvent* gebeurtenis)
{
    // Translating comes first, because it goes over the whole dialog. The categories, the page,
    // the title and the caption are set after it, so that their own texts are the ones that
    // remain.
    VulSoorten();
    VulCategorieen();
    CmbSoortChange();
    // For a deletion the title names the fact itself after its kind. The pointer is null when the
    // dialog is shown without a Load.
    if (record && record->Verwijderen)
        setWindowTitle(CmbSoort->currentText() + u' ' + record->Feit.AlsTekst(&database));
    // CmbSoortChange set this caption to the kind alone; taking the title makes it show the fact
    // as well in a deletion.
    LblReligie->setText(windowTitle());
    EdtVan->setFocus();
    // The colour is read at each showing, so a changed setting takes effect the next time the
    // dialog opens.
    const QColor invoerkleur = NsKleuren::NaarQColor(Nsinstellingen::PreferencesScreen.ColorPrimary);
    // The search goes through all levels, so it also reaches the edit field inside the editable
    // CmbCategorie.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, invoerkleur);
            w->setPalette(p);
        }
    }
    ClsVensterDialoog::showEvent(gebeurtenis);
}


// The release of any mouse button counts, and ClickPlaceEvent itself tests for Ctrl. The event is
// still passed on, so the field handles the click as usual.
bool TDlgFeit::eventFilter(QObject* doel, QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == QEvent::MouseButtonRelease)
        ClickPlaceEvent();
    return ClsVensterDialoog::eventFilter(doel, gebeurtenis);
}

// QDialog calls this for Escape and would end with 0; here it gives the same 2 as the cancel
// button, so the caller has one value to test.
void TDlgFeit::reject()
{
    done(2);
}
