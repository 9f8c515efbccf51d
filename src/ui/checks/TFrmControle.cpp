/*
 * Shows the findings of a data check in a one-column grid and lets the user act on the persons
 * they name. Regels holds the data; the grid asks ListGetDisplText for its text, so a change to
 * Regels becomes fully visible only after RijenBijwerken. The text of a finding begins with its
 * name lines, and persoonOpRegel turns a line number into a person id for both the double click
 * and the hover. AnderePersoon is a second result of that lookup: it is filled for a pair of
 * possible duplicates and leads to the merge entrance. The window registry and the idle service
 * both refer to the window, so closing and destruction each withdraw it from them.
 */
#include "ui/checks/TFrmControle.h"

#include "database/ClsDatabase.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "platform/widgets/ClsIdleDienst.h"
#include "platform/widgets/NsKleuren.h"
#include "reports/ClsRapportIntern.h"
#include "settings/ClsIniVelden.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "store/ClsBestandbasis.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/Nsstyle.h"
#include "ui/base/TFrmVensters.h"
#include "ui/base/Vensterinformatie.h"
#include "ui/checks/TFrmSamenvoegIngang.h"
#include "ui/lists/ClsPersonenlijstAanroepen.h"
#include "ui/lists/Privacyvraag.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t Sectie[] = u"Check";
// Standaardindeling uses the same four numbers as literals, so change both together.
constexpr ClsVensterbasis::Schermplaats Standaardplaats{100, 100, 600, 600};

} // namespace

TFrmControle::TFrmControle(QObject* eigenaar) : ClsVensterFrame(eigenaar)
{
    setObjectName(u"FrmControle"_s);
    setWindowTitle(u"Controle"_s);
    setProperty(HelpContextEigenschap, 11513200);
    // Closing alone does not delete the window: ToonPersoonscontrole switches this on for its own
    // windows, and closeEvent deletes the registered one.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlag(Qt::Tool, true);
    resize(762, 529);
    ButInstelling = new QToolButton(this);
    ButInstelling->setObjectName(u"ButInstelling"_s);
    ButInstelling->setText(u"≡"_s);
    ButInstelling->setToolTip(u"Overzicht..."_s);
    List = new ClsHtmlGrid(this);
    List->setObjectName(u"List"_s);
    List->setColumnCount(1);
    List->setRowCount(1);
    List->horizontalHeader()->hide();
    List->verticalHeader()->hide();
    List->horizontalHeader()->setStretchLastSection(true);
    List->zetStandaardRijhoogte(18);
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    List->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    List->zetAchtergrondkleur(QGuiApplication::palette().color(QPalette::Button));
    // The text is made from Regels on request, so the row number must remain equal to the index in
    // Regels; sorting or hiding rows in the grid alone would break that.
    List->zetCeltekstfunctie([this](int, int rij) { return ListGetDisplText(rij); });
    List->setContextMenuPolicy(Qt::CustomContextMenu);
    // Two filters are needed: mouse presses arrive at the viewport, key releases at the list
    // itself.
    List->viewport()->installEventFilter(this);
    List->installEventFilter(this);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    Paneel1 = new QLabel(StatusBar1);
    Paneel1->setMinimumWidth(100);
    Paneel2 = new QLabel(StatusBar1);
    Paneel2->setMinimumWidth(50);
    StatusBar1->addWidget(Paneel1);
    StatusBar1->addWidget(Paneel2, 1);
    {
        ClsFormulierbouwer b(this, ClsFormulierbouwer::zonderMarges());
        b.rij({ButInstelling}, 0);
        b.ruim(List);
        b.breedRij({StatusBar1}, 0);
    }
    popActie = new QMenu(this);
    popActie->setObjectName(u"popActie"_s);
    mitUitsluiten = popActie->addAction(u"Persoon uitsluiten van controle"_s);
    mitUitsluiten->setObjectName(u"mitUitsluiten"_s);
    zetVensterkind({.soort = Vensterlijstsoort, .vertalen = true, .layoutbestand = &Layoutbestand, .sectie = Sectie, .standaard = Standaardplaats});
    Construeer();

    connect(ButInstelling, &QToolButton::clicked, this, &TFrmControle::ButInstellingClick);
    connect(List, &QTableWidget::cellDoubleClicked, this, [this] { ListClickCell(); });
    connect(List, &QWidget::customContextMenuRequested, this, [this](const QPoint& punt) {
        // Must come before exec, which blocks until the menu closes: by then the pointer has moved
        // onto the menu, so the person is remembered in PopupPersoon first.
        popActiePopup();
        popActie->exec(List->viewport()->mapToGlobal(punt));
    });
    connect(mitUitsluiten, &QAction::triggered, this, &TFrmControle::mitUitsluitenClick);
    RijenBijwerken();
}

TFrmControle::~TFrmControle()
{
    // Repeats the clean-up of closeEvent for a window that is destroyed without being closed, for
    // instance along with its owner.
    ClsIdleDienst::Instantie().Afmelden(this);
    m_zweef.Wis();
    if (m_geregistreerd) {
        const auto gevonden = VensterRegister.zoekRecord(Vensterlijstsoort);
        // The record may by now belong to a newer window of the same kind; only this window's own
        // record may go.
        if (gevonden && gevonden->venster == this)
            VensterRegister.verwijderRecord(Vensterlijstsoort);
    }
}

TFrmSamenvoegIngang* TFrmControle::Ingang() const
{
    return m_ingang.data();
}

TFrmControle* TFrmControle::Geregistreerd()
{
    const auto gevonden = VensterRegister.zoekRecord(Vensterlijstsoort);
    // The cast gives null when the record holds a window of another class, so callers need to test
    // for null only.
    return gevonden ? qobject_cast<TFrmControle*>(gevonden->venster) : nullptr;
}

TFrmControle* TFrmControle::VoorControlerun(QWidget* eigenaar)
{
    // An existing window is returned with its old rows still in it; Leegmaken is what empties it
    // for a new run.
    if (TFrmControle* venster = Geregistreerd())
        return venster;
    auto* venster = new TFrmControle(eigenaar);
    VensterRegister.voegRecordToe({Vensterlijstsoort, venster});
    // Set only here. It makes closing the window remove the record and delete the window.
    venster->m_geregistreerd = true;
    return venster;
}

TFrmControle* TFrmControle::ToonPersoonscontrole(QWidget* eigenaar, const std::vector<ControleRegel>& regels)
{
    auto* venster = new TFrmControle(eigenaar);
    // A person check's window is not kept: closing it ends it.
    venster->setAttribute(Qt::WA_DeleteOnClose, true);
    for (const ControleRegel& r : regels)
        venster->Toevoegen(r);
    // Toevoegen leaves the grid alone, so one update after the loop sets the row count and heights
    // for all rows together.
    venster->RijenBijwerken();
    venster->show();
    return venster;
}

void TFrmControle::Leegmaken()
{
    Regels.clear();
    RijenBijwerken();
}

void TFrmControle::Toevoegen(const ControleRegel& regel)
{
    // Only the data grows here; the caller runs RijenBijwerken when the new rows have to appear,
    // which avoids measuring every row again for each finding.
    Regels.push_back(regel);
}

void TFrmControle::RijenBijwerken()
{
    List->beginUpdate();
    List->setRowCount(std::max<int>(1, int(Regels.size())));
    // A row is as high as its text lines plus one spare line. Two names and one message give (3 +
    // 1) standard heights, which is 72 at a height of 18. The empty row of an empty list gets a
    // single height.
    for (int r = 0; r < List->rowCount(); ++r)
        List->zetRijhoogte(r, r < int(Regels.size()) ? int(regelsVan(r).size() + 1) * List->standaardRijhoogte()
                                                     : List->standaardRijhoogte());
    List->eindUpdate();
    // The texts come from a function, so the grid cannot notice that they changed when the row
    // count stays the same; the repaint is asked for explicitly.
    List->viewport()->update();
    // The findings, not the grid's rows: an empty list keeps one empty row.
    Paneel1->setText(Vertaal(u"Bevindingen"_s) + u": "_s + QString::number(Regels.size()));
}

// Recognises a pair by its translated message, not by a code in the record. The sentences here
// must therefore stay equal to those in the findings, in the same language; otherwise
// AnderePersoon stays 0 and a double click no longer leads to the merge entrance.
bool TFrmControle::IsDubbelPaar(const ControleRegel& regel)
{
    return regel.tekst.contains(Vertaal(u"Personen mogelijk gelijk."_s))
        || regel.tekst.contains(Vertaal(u"Personen gemarkeerd als geen dubbel."_s));
}

QStringList TFrmControle::regelsVan(int rij) const
{
    if (rij < 0 || size_t(rij) >= Regels.size())
        return {};
    // The row height, the displayed text and the report all count lines through this split, so
    // they agree on which line is which. "A\r\nB\r\n" splits into "A", "B" and an empty string,
    // and the last is dropped.
    QStringList regels = Regels[size_t(rij)].tekst.split(u"\r\n"_s);
    // The text ends with a line end: no empty last line.
    if (!regels.isEmpty() && regels.back().isEmpty())
        regels.removeLast();
    return regels;
}

QString TFrmControle::ListGetDisplText(int rij) const
{
    if (Regels.empty() || rij < 0 || size_t(rij) >= Regels.size())
        return QString();
    const ControleRegel& r = Regels[size_t(rij)];
    const QStringList regels = regelsVan(rij);
    QString html;
    qsizetype k = 0;
    if (r.persoon1 != 0 && k < regels.size())
        html += u"<b>"_s + Nsstringtool::TextToHtml(regels[k++]) + u"</b>"_s;
    if (r.persoon2 != 0 && k < regels.size()) {
        if (!html.isEmpty())
            html += u"<br />"_s;
        html += u"<b>"_s + Nsstringtool::TextToHtml(regels[k++]) + u"</b>"_s;
    }
    for (; k < regels.size(); ++k) {
        if (!html.isEmpty())
            html += u"<br />"_s;
        html += Nsstringtool::TextToHtml(regels[k]);
    }
    return html;
}

uint32_t TFrmControle::persoonOpRegel(int rij, int regel, bool metPaar)
{
    const ControleRegel& r = Regels[size_t(rij)];
    const bool paar = metPaar && IsDubbelPaar(r);
    if (regel == 1 && r.persoon2 != 0) {
        if (paar)
            AnderePersoon = uint32_t(r.persoon1);
        return uint32_t(r.persoon2);
    }
    if (!metPaar && regel >= 1)
        return regel == 1 ? uint32_t(r.persoon2) : 0;
    if (paar)
        AnderePersoon = uint32_t(r.persoon2);
    return uint32_t(r.persoon1);
}

uint32_t TFrmControle::PersoonOnderPunt(const QPoint& punt)
{
    // Cleared before anything can return, so that the partner from an earlier click does not
    // linger and open the merge entrance for the wrong pair.
    AnderePersoon = 0;
    int kolom = 0;
    int rij = 0;
    // A cell being hit is not enough: an empty list still has one grid row, without a finding
    // behind it.
    if (Regels.empty() || !List->celOp(punt, kolom, rij) || rij < 0 || size_t(rij) >= Regels.size())
        return 0;
    return persoonOpRegel(rij, std::max(0, List->regelOp(punt)), true);
}

uint32_t TFrmControle::PersoonOnderMuis()
{
    const QPoint punt = List->viewport()->mapFromGlobal(QCursor::pos());
    if (!List->viewport()->rect().contains(punt)) {
        // Outside the viewport PersoonOnderPunt is not reached, so its reset is done here.
        AnderePersoon = 0;
        return 0;
    }
    return PersoonOnderPunt(punt);
}

void TFrmControle::ListClickCell()
{
    // The signal's row and column cannot tell which of the two names in a cell was hit, so the
    // position of the pointer is used instead.
    ListKlikOp(List->viewport()->mapFromGlobal(QCursor::pos()));
}

void TFrmControle::ListKlikOp(const QPoint& punt)
{
    const uint32_t persoon = List->viewport()->rect().contains(punt) ? PersoonOnderPunt(punt) : 0;
    if (persoon == 0)
        return;
    if (PersonenlijstAanroepen().toonPersoon)
        PersonenlijstAanroepen().toonPersoon(persoon);
    // Only a pair of possible duplicates goes on from here; for other findings showing the person
    // is all.
    if (AnderePersoon == 0)
        return;
    // One entrance for every results window, owned by the main window.
    if (const auto gevonden = VensterRegister.zoekRecord(TFrmSamenvoegIngang::Vensterlijstsoort))
        m_ingang = qobject_cast<TFrmSamenvoegIngang*>(gevonden->venster);
    if (m_ingang.isNull()) {
        const int boven = List->rowAt(0);
        // Without a main window this window becomes the owner, and the entrance then disappears
        // with it; m_ingang turns null by itself in that case.
        m_ingang = new TFrmSamenvoegIngang(Hoofdvenster() != nullptr ? static_cast<QObject*>(Hoofdvenster()) : this);
        VensterRegister.voegRecordToe({TFrmSamenvoegIngang::Vensterlijstsoort, m_ingang.data()});
        List->scrollToItem(List->item(std::max(0, boven), 0), QAbstractItemView::PositionAtTop);
    }
    TFrmSamenvoegIngang& ingang = *m_ingang;
    // The entrance is shared and reused, so it is taken off the screen while its persons and
    // buttons change; exec shows it again.
    ingang.hide();
    ingang.persoon1Id = persoon;
    ingang.persoon2Id = AnderePersoon;
    ingang.zetKnoppenHoogte(int(Nsstyle::ScaledSize() * 50));
    ingang.ToonPersonen();   // sized with its buttons
    if (ingang.exec() != QDialog::Accepted)
        return;
    // Fetched only after exec, because the database may have been closed or replaced while the
    // dialog was open.
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db == nullptr || !db->isGeopend || !TFrmSamenvoegIngang::Samenvoegvenster())
        return;
    // The ids are read back from the entrance, not taken from the click, so the merge window gets
    // the persons in the order the entrance holds them.
    TFrmSamenvoegIngang::Samenvoegvenster()(this, db->kopieerPersoon(ingang.persoon1Id), db->kopieerPersoon(ingang.persoon2Id));
}

void TFrmControle::popActiePopup()
{
    // When there is no person under the pointer this is 0, and mitUitsluitenClick then does
    // nothing.
    PopupPersoon = PersoonOnderMuis();
    if (PopupPersoon == 0)
        return;
    // Excluding is offered only for a person who does not yet carry the flag, and only while
    // writing is not held back.
    if (ClsDatabase* db = Nskestrum::OpenDatabase; db != nullptr && db->isGeopend)
        mitUitsluiten->setEnabled(!db->leesPersoon(PopupPersoon).vlag(ClsPersoonRecord::NietMeenemenInPersoonscontrole)
                                  && !ClsBestandbasis::schrijfwachtHoudtTegen());
}

void TFrmControle::mitUitsluitenClick()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (PopupPersoon == 0 || db == nullptr || !db->isGeopend)
        return;
    // From the stored record: a filtered read written back would blank what it withheld.
    const ClsPersoonRecord oud = db->kopieerPersoon(PopupPersoon);
    if (oud.Id == 0)
        return;
    // The old record is kept beside the changed copy because schrijfPersoon takes both; the flag
    // is the only difference between them.
    ClsPersoonRecord nieuw = oud;
    nieuw.zetVlag(ClsPersoonRecord::NietMeenemenInPersoonscontrole, true);
    if (!db->schrijfPersoon(oud, nieuw, true)) {
        ShowError(Vertaal(u"De persoon kon niet worden uitgesloten van de controle."_s));
        return;
    }
    VensterVerversen();
}

void TFrmControle::ButInstellingClick()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (Regels.empty() || db == nullptr || !db->isGeopend)
        return;
    MetPrivacyvraag([&] {
        std::vector<size_t> rijen;
        const QModelIndexList gekozen = List->selectionModel()->selectedRows();
        // One selected row does not count as a choice, since merely clicking a row or moving to it
        // selects it; the report then covers the whole list. From two rows on, only those are
        // reported.
        if (gekozen.size() > 1) {
            for (const QModelIndex& i : gekozen)
                if (size_t(i.row()) < Regels.size())
                    rijen.push_back(size_t(i.row()));
            // selectedRows does not promise grid order, and the report should follow the list.
            std::sort(rijen.begin(), rijen.end());
        } else {
            for (size_t i = 0; i < Regels.size(); ++i)
                rijen.push_back(i);
        }
        const QString titel = Vertaal(u"Controlelijst"_s);
        ClsRapportIntern rapport(titel, QString());
        rapport.tekst += u"<p><b>"_s + titel + u' ' + Nsstringtool::TextToHtml(db->naam) + u"</b></p>"_s;
        StartVoortgang(titel, int(rijen.size()));
        int stap = 0;
        for (const size_t rij : rijen) {
            const ControleRegel& r = Regels[rij];
            const QStringList regels = regelsVan(int(rij));
            qsizetype k = 0;
            bool volledig = true;
            for (const int32_t id : {r.persoon1, r.persoon2}) {
                if (id == 0)
                    continue;
                const ClsPersoonRecord p = db->leesPersoon(uint32_t(id));
                // An Id of 0 means that the person could not be read. The message lines are then
                // left out, while a link to the other person, if there is one, stays in the
                // report.
                if (p.Id == 0) {
                    volledig = false;
                    continue;
                }
                rapport.tekst += u"<a href=\"[JUMP]"_s + QString::number(id) + u"\"><b>"_s +
                                 Nsstringtool::TextToHtml(db->persoonWeergavenaam(p, false, false)) + u"</b></a><br>"_s;
                ++k;
            }
            if (volledig) {
                for (; k < regels.size(); ++k)
                    rapport.tekst += Nsstringtool::TextToHtml(regels[k]) + u"<br />"_s;
                rapport.tekst += u"<br />"_s;
            }
            // Counted for every row, including those without message lines, so that the progress
            // reaches the maximum given to StartVoortgang.
            StapVoortgang(++stap);
        }
        EindeVoortgang();
        rapport.finish();
    });
}

void TFrmControle::VerwijderOpgelost()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db != nullptr && !db->isGeopend)
        db = nullptr;
    // Only rows with two persons are tested: one of them missing settles the pair. Findings on a
    // single person stay, and without an open database no row is removed.
    if (db != nullptr)
        std::erase_if(Regels, [db](const ControleRegel& r) {
            return r.persoon1 >= 1 && r.persoon2 >= 1
                && (db->leesPersoon(uint32_t(r.persoon1)).Id == 0 || db->leesPersoon(uint32_t(r.persoon2)).Id == 0);
        });
    RijenBijwerken();
}

void TFrmControle::VerwijderPaar(uint32_t a, uint32_t b)
{
    // The order counts: a = 12 and b = 15 removes the row 12/15, not a row 15/12.
    std::erase_if(Regels, [a, b](const ControleRegel& r) { return uint32_t(r.persoon1) == a && uint32_t(r.persoon2) == b; });
    RijenBijwerken();
}

void TFrmControle::IdleHandler()
{
    if (ClsDatabase* db = Nskestrum::OpenDatabase; db != nullptr && db->isGeopend)
        db->verwerkOnlineWachtrij();
    // Passes the hover helper a function that turns a viewport point into a person id, or 0 where
    // there is none.
    m_zweef.Stap(List->viewport(), [this](const QPoint& punt) -> uint32_t {
        int kolom = 0;
        int rij = 0;
        if (!List->celOp(punt, kolom, rij) || rij < 0 || size_t(rij) >= Regels.size())
            return 0;
        const int boven = List->visualRect(List->model()->index(rij, 0)).top();
        return persoonOpRegel(rij, std::max(0, (punt.y() - boven) / List->standaardRijhoogte()), false);
    });
}

void TFrmControle::Standaardindeling(QObject*)
{
    setWindowState(Qt::WindowNoState);
    move(100, 100);
    resize(600, 600);
}

void TFrmControle::showEvent(QShowEvent* gebeurtenis)
{
    // Read at each showing, so that colours changed in the preferences in the meantime are picked
    // up.
    List->zetSelectieKleur(NsKleuren::NaarQColor(Nsinstellingen::PreferencesScreen.ColorSelection));
    List->zetRasterkleur(NsKleuren::NaarQColor(Nsinstellingen::PreferencesScreen.ColorFrame));
    ClsIdleDienst::Instantie().Aanmelden(this, [this] { IdleHandler(); });
    setWindowTitle(Vertaal(u"Controle"_s) + Nskestrum::CaptionSuffix);
    RijenBijwerken();
    ClsVensterFrame::showEvent(gebeurtenis);
}

void TFrmControle::closeEvent(QCloseEvent* gebeurtenis)
{
    ClsIdleDienst::Instantie().Afmelden(this);
    m_zweef.Wis();
    if (m_geregistreerd) {
        // The record goes now and not at the deletion, which comes later: until then
        // VoorControlerun would hand out a window that is about to disappear.
        const auto gevonden = VensterRegister.zoekRecord(Vensterlijstsoort);
        if (gevonden && gevonden->venster == this)
            VensterRegister.verwijderRecord(Vensterlijstsoort);
        // Keeps the destructor from searching the registry again, where a new run's window may be
        // registered by then.
        m_geregistreerd = false;
        // Closed, the run's window is not shown again: the next run makes a new one.
        deleteLater();
    }
    ClsVensterFrame::closeEvent(gebeurtenis);
}

void TFrmControle::changeEvent(QEvent* gebeurtenis)
{
    // This event also comes when the window loses activation; the second test lets only the gain
    // through.
    if (gebeurtenis->type() == QEvent::ActivationChange && isActiveWindow()) {
        HoudOpScherm();
        ClsIdleDienst::Instantie().Aanmelden(this, [this] { IdleHandler(); });
        if (Vensterlijst != nullptr)
            Vensterlijst->selecteerVenster(this);
    }
    ClsVensterFrame::changeEvent(gebeurtenis);
}

void TFrmControle::keyPressEvent(QKeyEvent* gebeurtenis)
{
    if (gebeurtenis->key() == Qt::Key_F9)
        VensterNaarVoren(Vensterlijst);
    // F9 is passed on as well, so the base class sees every key.
    ClsVensterFrame::keyPressEvent(gebeurtenis);
}

bool TFrmControle::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // On the release the grid has already handled the press, so currentRow is the row the user
    // arrived at. Holding a key down moves through the rows, and the person is followed from the
    // row reached.
    if (object == List && gebeurtenis->type() == QEvent::KeyRelease) {
        const int toets = static_cast<QKeyEvent*>(gebeurtenis)->key();
        if ((toets == Qt::Key_Up || toets == Qt::Key_Down || toets == Qt::Key_Home || toets == Qt::Key_End) && !Regels.empty()) {
            const int rij = List->currentRow();
            if (rij >= 0 && size_t(rij) < Regels.size() && PersonenlijstAanroepen().volgPersoon)
                PersonenlijstAanroepen().volgPersoon(uint32_t(Regels[size_t(rij)].persoon1));
            List->viewport()->update();
        }
    } else if (object == List->viewport() && gebeurtenis->type() == QEvent::MouseButtonPress) {
        // Any button makes the row under the pointer current, so that a right click picks
        // the row the menu then acts on.
        const QPoint punt = static_cast<QMouseEvent*>(gebeurtenis)->position().toPoint();
        int kolom = 0;
        int rij = 0;
        // The left button is left to the grid, which needs it for extending a selection with Ctrl
        // or Shift.
        if (List->celOp(punt, kolom, rij) && rij >= 0 && static_cast<QMouseEvent*>(gebeurtenis)->button() != Qt::LeftButton)
            List->setCurrentCell(rij, 0);
    }
    // The filter itself consumes nothing, so the grid still handles these keys and clicks in its
    // own way.
    return ClsVensterFrame::eventFilter(object, gebeurtenis);
}
