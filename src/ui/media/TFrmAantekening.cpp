/*
 * Shows the notes of the open database as a tree of titles beside one text box, and writes both
 * back. Each tree item carries its text id in UserRole and its last accepted title in UserRole +
 * 1. showEvent calls laad, which lets the notes-tree table fill the tree through voegKnoopToe; a
 * change of selection then runs verlaat for the old item and toon for the new one. Edits set
 * gewijzigd, and bewaarAantekening stores the current text and the tree together. Code that
 * changes the widgets itself sets m_bezig, so that the signal handlers do not take its work for
 * the user's.
 */
#include "ui/media/TFrmAantekening.h"

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "media/NsAantekeningimport.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/NsWindows1252.h"
#include "platform/ClsVeiligBestand.h"
#include "reports/ClsRapportIntern.h"
#include "store/ClsTabelFout.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/TFrmVensters.h"
#include "ui/media/TDlgAantekeningImport.h"
#include "ui/person/TDlgDatumKiezer.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QStandardPaths>
#include <QStringConverter>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

const QStringList StandaardRubrieken = {u"Aantekeningen"_s, u"Bronnen"_s, u"Contacten"_s,
                                        u"Logboek"_s,       u"Te doen"_s, u"Webpagina's"_s};

constexpr char16_t Sectie[] = u"Note";
constexpr ClsVensterbasis::Schermplaats Standaardplaats{80, 80, 600, 600};

// A title typed in its editor is a change the save is offered for at once.
class Titeldelegaat final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // textEdited fires for typing but not for setText, so filling the editor with the present
    // title reports no change. The editor is also the context of the connection, which therefore
    // ends with it.
    QWidget* createEditor(QWidget* ouder, const QStyleOptionViewItem& optie, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(ouder, optie, index);
        if (auto* regel = qobject_cast<QLineEdit*>(editor))
            QObject::connect(regel, &QLineEdit::textEdited, regel, [] { ClsVensterbasis::MeldWijziging(); });
        return editor;
    }
};

} // namespace

// The folder is created here because LeesRubrieken writes the file when it is missing, and that
// write needs an existing folder.
QString TFrmAantekening::StandaardRubriekbestand()
{
    const QString map = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    Bestandsdiensten().maakMap(map);
    return QDir(map).filePath(u"rubriek.dat"_s);
}

// Gives the category names in file order. A missing file is created with the default names; when
// that write or the reading of an existing file fails, the error goes to the log and the defaults
// are used, so the window can still open.
QStringList TFrmAantekening::LeesRubrieken(const QString& pad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (!diensten.bestaat(pad)) {
        QByteArray inhoud;
        for (const QString& naam : StandaardRubrieken)
            inhoud += NsWindows1252::vanUtf16(naam) + "\r\n";
        QString fout;
        if (!ClsVeiligBestand::schrijfAlles(pad, inhoud, &fout))
            ClsLog::Instantie().Fout(pad + u": "_s + fout);
        return StandaardRubrieken;
    }
    QByteArray bytes;
    if (!diensten.leesAlles(pad, bytes)) {
        ClsLog::Instantie().Fout(pad + u": "_s + diensten.laatsteFoutTekst());
        return StandaardRubrieken;
    }
    QString tekst;
    // Without a byte-order mark encodingForData finds no encoding, and the bytes are taken as
    // Windows-1252.
    if (const auto codering = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*codering);
        tekst = decoder(bytes);
        // A mark still in the text would become part of the first category name, and that name
        // would no longer match its title in the tree.
        if (tekst.startsWith(QChar(0xFEFF)))
            tekst.remove(0, 1);
    } else {
        tekst = NsWindows1252::naarUtf16(bytes);
    }
    tekst.replace(u"\r\n"_s, u"\n"_s);
    // The line break after the last name would otherwise add an empty name: "A\r\nB\r\n" becomes
    // "A\nB" and splits into two names, not three.
    if (tekst.endsWith(u'\n'))
        tekst.chop(1);
    QStringList namen;
    // A repeated name is kept once, at its first place. The comparison is case-sensitive.
    for (const QString& regel : tekst.split(u'\n'))
        if (!namen.contains(regel))
            namen.append(regel);
    return namen;
}

TFrmAantekening::TFrmAantekening(QObject* eigenaar, QString rubriekbestand)
    : ClsVensterFrame(eigenaar), m_rubriekbestand(std::move(rubriekbestand))
{
    setObjectName(u"FrmAantekening"_s);
    setWindowFlag(Qt::Tool, true);
    setWindowTitle(Vertaal(u"Aantekeningen"_s));
    ClsFormulierbouwer b(this, ClsFormulierbouwer::Marges{4, 4, 4, 4, 6});
    ButPrint = NsFormulier::knop(this, "ButPrint", u"≡"_s);
    ButPrint->setToolTip(Vertaal(u"Overzicht..."_s));
    ButTekstToevoegen = NsFormulier::knop(this, "ButTekstToevoegen", u"+"_s);
    ButTekstToevoegen->setToolTip(Vertaal(u"Aantekening toevoegen"_s));
    ButTekstVerwijderen = NsFormulier::knop(this, "ButTekstVerwijderen", u"✕"_s);
    ButTekstVerwijderen->setToolTip(Vertaal(u"Aantekening verwijderen"_s));
    butDatum = NsFormulier::knop(this, "butDatum", Vertaal(u"Datum"_s));
    butDatum->setToolTip(Vertaal(u"Datum invoegen..."_s));
    ButAantekeningenImporteren = NsFormulier::knop(this, "ButAantekeningenImporteren", Vertaal(u"Importeren"_s));
    ButAantekeningenImporteren->setToolTip(Vertaal(u"Aantekeningen importeren..."_s));
    b.rij({ButPrint, ButTekstToevoegen, ButTekstVerwijderen, butDatum, ButAantekeningenImporteren}, 0);
    Splitter1 = NsFormulier::maak<QSplitter>(this, "Splitter1");
    tlList = new QTreeWidget(Splitter1);
    tlList->setObjectName(u"tlList"_s);
    tlList->setHeaderHidden(true);
    tlList->setColumnCount(1);
    tlList->setIndentation(19);
    tlList->setMinimumWidth(100);
    tlList->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    tlList->setItemDelegate(new Titeldelegaat(tlList));
    Memo1 = new QPlainTextEdit(Splitter1);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setMinimumWidth(100);
    Splitter1->setSizes({289, 480});
    Splitter1->setChildrenCollapsible(false);
    b.ruim(Splitter1);
    resize(775, 538);
    zetVensterkind({.soort = Vensterlijstsoort});
    Construeer();
    zetHelponderwerp(70000000);

    rubrieken = LeesRubrieken(m_rubriekbestand.isEmpty() ? StandaardRubriekbestand() : m_rubriekbestand);
    // Registers this window as the tree view of the open database. database() tests for this link,
    // so without it the window neither loads nor saves.
    if (ClsDatabase* db = Nskestrum::OpenDatabase; db != nullptr && db->isGeopend)
        db->aantekeningNodes.zetBoomweergave(this);

    // verlaat must run before toon: the text box still holds the previous note's text, which toon
    // overwrites.
    connect(tlList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* nu, QTreeWidgetItem* vorig) {
        if (m_bezig)
            return;
        verlaat(vorig);
        toon(nu);
    });
    // Qt raises itemChanged for flags and stored data too, not just for titles. Comparing with the
    // accepted title in UserRole + 1 filters those out. A note "Brief" renamed to "Bronnen", a
    // category, gets a message and its old title back; another title becomes the accepted one and
    // is saved at once.
    connect(tlList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        if (m_bezig || item != tlList->currentItem())
            return;
        // With sorting on, a new title can move the item, so the cached order no longer holds.
        m_volgordeGeldig = false;
        const QString titel = item->text(0);
        const QString oud = item->data(0, Qt::UserRole + 1).toString();
        if (titel == oud)
            return;
        // Both branches below change the item and would raise itemChanged again from within this
        // handler.
        m_bezig = true;
        if (!isGeenRubriek(titel)) {
            ShowError(titel + u" is een gereserveerde naam."_s);
            item->setText(0, oud);
        } else {
            item->setData(0, Qt::UserRole + 1, titel);
            gewijzigd = true;
        }
        m_bezig = false;
        bewaarAantekening();
    });
    // Typing and the date stamp come through here as changes; text that toon or a clear puts in
    // does so under m_bezig and is not counted.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        if (m_bezig)
            return;
        gewijzigd = true;
        MeldWijziging();
    });
    connect(ButTekstToevoegen, &QToolButton::clicked, this, &TFrmAantekening::ButTekstToevoegenClick);
    connect(ButTekstVerwijderen, &QToolButton::clicked, this, &TFrmAantekening::ButTekstVerwijderenClick);
    connect(butDatum, &QToolButton::clicked, this, &TFrmAantekening::butDatumClick);
    connect(ButAantekeningenImporteren, &QToolButton::clicked, this, &TFrmAantekening::ButAantekeningenImporterenClick);
    connect(ButPrint, &QToolButton::clicked, this, &TFrmAantekening::ButPrintClick);

    // ---- The tree's pop-up menu.
    PupList = new QMenu(tlList);
    PupList->setObjectName(u"PupList"_s);
    // Makes one action serve both menu and keyboard. Adding it to the tree is what makes the short
    // cut work while the menu is closed; the context also covers child widgets of the tree.
    const auto item = [this](const char* naam, const QString& bijschrift, const QKeySequence& toets, void (TFrmAantekening::*klik)()) {
        auto* actie = new QAction(bijschrift, tlList);
        actie->setObjectName(QString::fromLatin1(naam));
        actie->setShortcut(toets);
        actie->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(actie, &QAction::triggered, this, klik);
        tlList->addAction(actie);
        PupList->addAction(actie);
        return actie;
    };
    mitToevoegen = item("mitToevoegen", Vertaal(u"Aantekening toevoegen"_s), QKeySequence(Qt::SHIFT | Qt::Key_Insert),
                        &TFrmAantekening::ButTekstToevoegenClick);
    Aantekeningverwijderen1 = item("Aantekeningverwijderen1", Vertaal(u"Aantekening verwijderen"_s),
                                   QKeySequence(Qt::SHIFT | Qt::Key_Delete), &TFrmAantekening::ButTekstVerwijderenClick);
    Aantekeningafdrukken1 = item("Aantekeningafdrukken1", Vertaal(u"Aantekening afdrukken..."_s), QKeySequence(Qt::CTRL | Qt::Key_P),
                                 &TFrmAantekening::ButPrintClick);
    Naamwijzigen1 = item("Naamwijzigen1", Vertaal(u"Naam wijzigen..."_s), QKeySequence(Qt::CTRL | Qt::Key_W),
                         &TFrmAantekening::Naamwijzigen1Click);
    tlList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tlList, &QWidget::customContextMenuRequested, this, [this](const QPoint& punt) {
        // The node under the pointer is selected first, so that the items act on it.
        if (QTreeWidgetItem* onder = tlList->itemAt(punt))
            tlList->setCurrentItem(onder);
        PupList->popup(tlList->viewport()->mapToGlobal(punt));
    });
}

void TFrmAantekening::Naamwijzigen1Click()
{
    QTreeWidgetItem* item = tlList->currentItem();
    if (item != nullptr && isGeenRubriek(item->text(0)))
        tlList->editItem(item, 0);
}

// Both links are undone only where they still point to this window, so that another window
// registered in the meantime keeps its place.
TFrmAantekening::~TFrmAantekening()
{
    if (ClsDatabase* db = Nskestrum::OpenDatabase; db != nullptr && db->isGeopend && db->aantekeningNodes.boomweergave() == this)
        db->aantekeningNodes.zetBoomweergave(nullptr);
    const auto gevonden = VensterRegister.zoekRecord(Vensterlijstsoort);
    if (gevonden && gevonden->venster == this)
        VensterRegister.verwijderRecord(Vensterlijstsoort);
}

TFrmAantekening* TFrmAantekening::Openen(QWidget* eigenaar, TFrmVensters* vensterlijst)
{
    const auto gevonden = VensterRegister.zoekRecord(Vensterlijstsoort);
    auto* venster = gevonden ? qobject_cast<TFrmAantekening*>(gevonden->venster) : nullptr;
    // A window made for another tree is not reused.
    if (venster != nullptr && (Nskestrum::OpenDatabase == nullptr || !Nskestrum::OpenDatabase->isGeopend || Nskestrum::OpenDatabase->aantekeningNodes.boomweergave() != venster)) {
        // The destructor takes the old record out of VensterRegister, so this must come before the
        // new window is registered under the same kind.
        delete venster;
        venster = nullptr;
    }
    if (venster == nullptr) {
        venster = new TFrmAantekening(eigenaar);
        VensterRegister.voegRecordToe({Vensterlijstsoort, venster});
    }
    venster->Vensterlijst = vensterlijst;
    // Showing a hidden window runs showEvent and with it the load. For a window already visible
    // show() does nothing, and its contents stay as they are.
    venster->show();
    venster->raise();
    venster->activateWindow();
    return venster;
}

ClsDatabase* TFrmAantekening::database() const
{
    // Only the tree the window was made for: another tree's table knows no tree view.
    ClsDatabase* db = Nskestrum::OpenDatabase;
    return db != nullptr && db->isGeopend && db->aantekeningNodes.boomweergave() == this ? db : nullptr;
}

// Writing needs a load that did not fail, a write guard that does not hold back, and a database
// that still has this window as its tree view.
bool TFrmAantekening::magSchrijven() const
{
    return !m_laadFout && !ClsBestandbasis::schrijfwachtHoudtTegen() && database() != nullptr;
}

// Lists the items parent before children, which gives the table its node numbers: A with children
// A1 and A2, followed by B, gives 0, 1, 2 and 3. The list is kept until m_volgordeGeldig is
// cleared. Code that adds, moves or deletes items must clear it, since the list holds bare
// pointers that would dangle after a delete.
const std::vector<QTreeWidgetItem*>& TFrmAantekening::volgorde() const
{
    if (!m_volgordeGeldig) {
        m_volgorde.clear();
        std::vector<QTreeWidgetItem*> stapel;
        // Pushed last to first, because the stack hands back the latest item first.
        for (int i = tlList->topLevelItemCount() - 1; i >= 0; --i)
            stapel.push_back(tlList->topLevelItem(i));
        while (!stapel.empty()) {
            QTreeWidgetItem* item = stapel.back();
            stapel.pop_back();
            m_volgorde.push_back(item);
            for (int i = item->childCount() - 1; i >= 0; --i)
                stapel.push_back(item->child(i));
        }
        m_volgordeGeldig = true;
    }
    return m_volgorde;
}

uint32_t TFrmAantekening::aantalKnopen() const { return uint32_t(volgorde().size()); }
// The index is not checked here or in the other accessors; it must be below aantalKnopen().
QString TFrmAantekening::bijschrift(uint32_t index) const { return volgorde()[index]->text(0); }
uint32_t TFrmAantekening::data(uint32_t index) const { return volgorde()[index]->data(0, Qt::UserRole).toUInt(); }
uint32_t TFrmAantekening::aantalKinderen(uint32_t index) const { return uint32_t(volgorde()[index]->childCount()); }
bool TFrmAantekening::isUitgeklapt(uint32_t index) const { return volgorde()[index]->isExpanded(); }

void TFrmAantekening::maakLeeg()
{
    tlList->clear();
    m_volgorde.clear();
    // An empty list is the correct order of an empty tree, so voegKnoopToe can append to it
    // without a new walk.
    m_volgordeGeldig = true;
}

// Adds a node under the node numbered ouder and returns its own number. A negative or too large
// ouder makes a top-level node. Adding A under -1, A1 under 0 and B under -1 gives 0, 1 and 2. The
// numbers follow the order of adding, which equals the tree order as long as nodes arrive parent
// first and branch by branch.
uint32_t TFrmAantekening::voegKnoopToe(int64_t ouder, const QString& titel, uint32_t tekstId)
{
    // Brings a stale list up to date before the new item exists; afterwards the walk would include
    // the item and push_back would list it twice.
    volgorde();
    auto* item = ouder < 0 || size_t(ouder) >= m_volgorde.size() ? new QTreeWidgetItem(tlList)
                                                                  : new QTreeWidgetItem(m_volgorde[size_t(ouder)]);
    item->setText(0, titel);
    item->setData(0, Qt::UserRole, tekstId);
    item->setData(0, Qt::UserRole + 1, titel);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    m_volgorde.push_back(item);
    return uint32_t(m_volgorde.size() - 1);
}

void TFrmAantekening::zetUitgeklapt(uint32_t index, bool uitgeklapt)
{
    volgorde()[index]->setExpanded(uitgeklapt);
}

bool TFrmAantekening::isGeenRubriek(const QString& tekst) const
{
    return !rubrieken.contains(tekst);
}

// Rebuilds the window from the database. Text still in the box is dropped, so a caller that wants
// to keep it must call bewaarAantekening first. Without a database, or after a read error, no
// categories are added and no note is selected.
void TFrmAantekening::laad()
{
    ClsDatabase* db = database();
    m_bezig = true;
    // While sorting is on, setting a title can move an item, so it stays off until the nodes are
    // in.
    tlList->setSortingEnabled(false);
    maakLeeg();
    Memo1->clear();
    m_laadFout = false;
    bool gelukt = db != nullptr;
    if (db != nullptr) {
        try {
            db->aantekeningNodes.leesBoom();
        } catch (const ClsTabelFout& fout) {
            // The notes not read stay in the file: nothing is written from this tree.
            m_laadFout = true;
            gelukt = false;
            ShowError(fout.melding());
        }
    }
    m_volgordeGeldig = false;
    if (gelukt)
        voegRubriekenToe();
    tlList->setSortingEnabled(true);
    tlList->sortItems(0, Qt::AscendingOrder);
    m_volgordeGeldig = false;
    // Released before the selection below, because the currentItemChanged handler has to run toon
    // to fill the text box.
    m_bezig = false;
    gewijzigd = false;
    if (gelukt && tlList->topLevelItemCount() > 0)
        tlList->setCurrentItem(tlList->topLevelItem(0));
}

// Adds missing categories at top level with text id 0. A title counts wherever it stands in the
// tree: a node "Bronnen" below another note is enough to keep a second one out. The additions do
// not set gewijzigd, so they reach the file with the next real save.
void TFrmAantekening::voegRubriekenToe()
{
    for (const QString& naam : rubrieken) {
        // The reference is to the cached list itself, which voegKnoopToe extends. It is fetched
        // again in each round, and the search is over before the list grows.
        const auto& alle = volgorde();
        if (std::none_of(alle.begin(), alle.end(), [&naam](QTreeWidgetItem* i) { return i->text(0) == naam; }))
            voegKnoopToe(-1, naam, 0);
    }
}

// Stores the text box in the item being left and empties the box. Just the id in the item changes
// here; gewijzigd is left as it is, so after an edit the next bewaarAantekening still writes the
// tree with the new id. Text of blanks alone gives id 0.
void TFrmAantekening::verlaat(QTreeWidgetItem* item)
{
    ClsDatabase* db = database();
    if (item == nullptr || db == nullptr)
        return;
    if (magSchrijven()) {
        const QString tekst = Memo1->toPlainText().trimmed();
        const uint32_t id = tekst.isEmpty() ? 0 : db->tekstIdZonderEigenaar(db->aantekeningen, tekst, true);
        // A refused write answers 0: the note keeps its text.
        if (id != 0 || tekst.isEmpty())
            item->setData(0, Qt::UserRole, id);
    }
    m_bezig = true;
    Memo1->clear();
    m_bezig = false;
}

void TFrmAantekening::toon(QTreeWidgetItem* item)
{
    ClsDatabase* db = database();
    const bool notitie = item != nullptr && isGeenRubriek(item->text(0));
    // Set before the early return, so that delete and rename are also switched off when no item is
    // selected.
    ButTekstVerwijderen->setEnabled(notitie);
    Aantekeningverwijderen1->setEnabled(notitie);
    Naamwijzigen1->setEnabled(notitie);
    if (item == nullptr || db == nullptr)
        return;
    // Takes the edit flag from a category, which keeps the tree's own edit triggers from opening
    // its title.
    item->setFlags(notitie ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    const QString tekst = db->aantekeningen.geefTekst(item->data(0, Qt::UserRole).toUInt());
    m_bezig = true;
    Memo1->setPlainText(tekst);
    m_bezig = false;
}

// Writes the current note's text first and the tree second, because the tree must hold the id that
// zetTekst answers. Does nothing when gewijzigd is false, so callers may call it freely.
void TFrmAantekening::bewaarAantekening()
{
    ClsDatabase* db = database();
    if (!gewijzigd || db == nullptr)
        return;
    if (!magSchrijven()) {
        gewijzigd = false;
        return;
    }
    // The note's text and the tree that points to it: one unit on disk.
    ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
    if (QTreeWidgetItem* item = tlList->currentItem()) {
        const uint32_t oud = item->data(0, Qt::UserRole).toUInt();
        const QString tekst = Memo1->toPlainText();
        const uint32_t id = db->aantekeningen.zetTekst(oud, tekst, true);
        // Answer 0 for an empty text means that the note has none, and is stored. Answer 0 for
        // "abc" means that the write was refused: a note with id 12 then keeps 12.
        if (id != 0 || tekst.isEmpty())
            item->setData(0, Qt::UserRole, id);
    }
    // schrijfBoom reads the tree through the numbered accessors, so the numbering is built afresh
    // from the items as they stand now.
    m_volgordeGeldig = false;
    if (!db->aantekeningNodes.schrijfBoom())
        ShowError(Vertaal(u"De aantekeningen konden niet bewaard worden."_s));
    db->aantekeningen.zetDirty(true);
    gewijzigd = false;
    MeldWijziging();
}

// indexWidget also returns the editor that the delegate has open for the current index, which is
// how a title being typed is found.
QLineEdit* TFrmAantekening::titeleditor() const
{
    if (tlList->currentItem() == nullptr)
        return nullptr;
    return qobject_cast<QLineEdit*>(tlList->indexWidget(tlList->currentIndex()));
}

// Compares a title still being typed with the accepted one, so opening an editor without altering
// it is no change. Answers false when writing is not allowed, as a save could then store nothing.
bool TFrmAantekening::VeldHoudtWijziging() const
{
    if (!magSchrijven())
        return false;
    if (gewijzigd)
        return true;
    const QLineEdit* editor = titeleditor();
    return editor != nullptr && editor->text() != tlList->currentItem()->data(0, Qt::UserRole + 1).toString();
}

void TFrmAantekening::VeldInnemen()
{
    // The title as leaving its editor gives it: itemChanged takes it in (or refuses a
    // category name and shows the old title), and the editor closes on what the tree holds.
    if (QLineEdit* editor = titeleditor()) {
        QAbstractItemDelegate* delegaat = tlList->itemDelegate();
        // Commit comes before close: closing alone would drop the typed title. The itemChanged it
        // leads to has already saved an accepted title, and the call at the end then covers
        // changes to the text.
        Q_EMIT delegaat->commitData(editor);
        Q_EMIT delegaat->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    bewaarAantekening();
}

// Puts a new note under the selected item, or at top level when there is none, and opens its title
// for editing.
void TFrmAantekening::ButTekstToevoegenClick()
{
    QTreeWidgetItem* ouder = tlList->currentItem();
    m_bezig = true;
    auto* item = ouder != nullptr ? new QTreeWidgetItem(ouder) : new QTreeWidgetItem(tlList);
    const QString titel = Vertaal(u"<Nieuwe aantekening>"_s);
    item->setText(0, titel);
    item->setData(0, Qt::UserRole, 0u);
    item->setData(0, Qt::UserRole + 1, titel);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    if (ouder != nullptr)
        ouder->setExpanded(true);
    m_volgordeGeldig = false;
    m_bezig = false;
    // Selected after m_bezig is released, so that the handler stores the text of the note being
    // left and shows the empty new one.
    tlList->setCurrentItem(item);
    gewijzigd = true;
    bewaarAantekening();
    if (isVisible())
        tlList->editItem(item, 0);
}

// setText runs the itemChanged handler before it returns, so comparing the title afterwards shows
// whether the handler put the old one back.
bool TFrmAantekening::hernoem(const QString& titel)
{
    QTreeWidgetItem* item = tlList->currentItem();
    if (item == nullptr || !isGeenRubriek(item->text(0)))
        return false;
    item->setText(0, titel);   // itemChanged refuses a category name
    return item->text(0) == titel;
}

void TFrmAantekening::ButTekstVerwijderenClick()
{
    QTreeWidgetItem* item = tlList->currentItem();
    if (item == nullptr || !isGeenRubriek(item->text(0)))
        return;
    const QString vraag = Vertaal(u"De aantekening"_s) + u" "_s + item->text(0) + u" "_s
        + (item->childCount() > 0 ? Vertaal(u"met onderliggende aantekeningen verwijderen"_s) : Vertaal(u"verwijderen"_s)) + u"?"_s;
    if (AskYesNo(vraag) != 1)
        return;
    // Deleting the current item moves the selection. Without the flag the handler would call
    // verlaat for the item that is going away.
    m_bezig = true;
    Memo1->clear();
    // Deletes the notes below it as well, as a tree item owns its children.
    delete item;
    m_volgordeGeldig = false;
    m_bezig = false;
    // The handler was held off during the delete, so the newly selected note is shown by hand.
    // This must precede the save, which stores the text box under the current item.
    toon(tlList->currentItem());
    gewijzigd = true;
    bewaarAantekening();
}

// Shift takes precedence over KiesDatum, and that over the dialog. The picker is given the address
// of gekozen, preset to today, and its value counts only after Accepted.
void TFrmAantekening::butDatumClick()
{
    std::optional<QDate> datum;
    if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) {
        datum = QDate::currentDate();
    } else if (KiesDatum) {
        datum = KiesDatum();
    } else {
        QDate gekozen = QDate::currentDate();
        TDlgDatumKiezer kiezer(this, &gekozen);
        if (kiezer.exec() == QDialog::Accepted)
            datum = gekozen;
    }
    if (datum && datum->isValid())
        VoegDatumToe(*datum);
}

// The date must be valid: dayOfWeek() runs from 1 for Monday to 7 for Sunday, so a Wednesday takes
// dagen[2], but it is 0 for an invalid date, which would index before the array. The append raises
// textChanged and so marks the note as changed.
void TFrmAantekening::VoegDatumToe(const QDate& datum)
{
    static const char16_t* const dagen[] = {u"maandag", u"dinsdag", u"woensdag", u"donderdag", u"vrijdag", u"zaterdag", u"zondag"};
    Memo1->appendPlainText(u"["_s + Vertaal(QString::fromUtf16(dagen[datum.dayOfWeek() - 1])) + u" "_s
                           + QLocale().toString(datum, QLocale::ShortFormat) + u"]\n"_s);
}

void TFrmAantekening::ButAantekeningenImporterenClick()
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return;
    QString bestand;
    if (KiesImportbestand) {
        bestand = KiesImportbestand();
    } else {
        TDlgAantekeningImport dialoog(this);
        if (dialoog.exec() == QDialog::Accepted)
            bestand = dialoog.importbestand;
    }
    if (bestand.isEmpty())
        return;
    // The tree is loaded again only after an import that reports success; otherwise the window
    // keeps what it shows.
    if (NsAantekeningimport::Importeer(*db, bestand))
        laad();   // a damaged imported tree stops here too, and is then never written
}

// Prints what the text box holds now, saved or not. Title and lines pass through TextToHtml one by
// one, so the line breaks are added here: "a" and "b" on two lines give "a<br />b<br />".
QString TFrmAantekening::AfdrukHtml() const
{
    QTreeWidgetItem* item = tlList->currentItem();
    ClsDatabase* db = database();
    if (item == nullptr)
        return QString();
    const QString naam = db != nullptr ? QFileInfo(db->stamboompad()).completeBaseName() : QString();
    QString html = u"<p><b>"_s + Vertaal(u"Aantekeningen behorende bij"_s) + u" "_s + Nsstringtool::TextToHtml(naam)
        + u"</b></p><p><i>"_s + Nsstringtool::TextToHtml(item->text(0)) + u"</i></p>"_s;
    for (const QString& regel : Memo1->toPlainText().split(u'\n'))
        html += Nsstringtool::TextToHtml(regel) + u"<br />"_s;
    return html;
}

void TFrmAantekening::ButPrintClick()
{
    const QString html = AfdrukHtml();
    if (html.isEmpty())
        return;
    try {
        ClsRapportIntern rapport(Vertaal(u"Aantekening"_s), QString());
        rapport.tekst = html;
        rapport.finish();
    } catch (const std::runtime_error& fout) {
        ShowError(QString::fromUtf8(fout.what()));
    }
}

void TFrmAantekening::Standaardindeling(QObject*)
{
    showNormal();
    move(80, 80);
    resize(600, 600);
}

// Places the window and loads the notes on each show, as hideEvent has emptied the text box. A
// stored size of 0 is replaced by the default 600, and smaller values are raised to 150: a width
// of 90 becomes 150.
void TFrmAantekening::showEvent(QShowEvent* gebeurtenis)
{
    ClsVensterFrame::showEvent(gebeurtenis);
    Schermplaats w = LeesSchermplaats(Layoutbestand, Sectie, Standaardplaats);
    if (w.Height == 0)
        w.Height = Standaardplaats.Height;
    if (w.Width == 0)
        w.Width = Standaardplaats.Width;
    move(w.Left, w.Top);
    resize(std::max(150, w.Width), std::max(150, w.Height));
    laad();
}

void TFrmAantekening::hideEvent(QHideEvent* gebeurtenis)
{
    // Must come before the clear below, since it saves what the text box holds; the other way
    // round an empty text would be stored.
    VeldInnemen();
    m_bezig = true;
    Memo1->clear();
    m_bezig = false;
    gewijzigd = false;
    SchrijfSchermplaats(Layoutbestand, Sectie, Standaardplaats);
    ClsVensterFrame::hideEvent(gebeurtenis);
}

// ActivationChange comes both on gaining and on losing activation; the test picks the loss. Moving
// to another window or opening a dialog therefore saves the note first.
void TFrmAantekening::changeEvent(QEvent* gebeurtenis)
{
    ClsVensterFrame::changeEvent(gebeurtenis);
    if (gebeurtenis->type() == QEvent::ActivationChange && !isActiveWindow())
        bewaarAantekening();
}
