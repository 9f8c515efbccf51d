/*
 * Searches folders for the program's files in a background job and manages the resulting list.
 * Button1Click turns the tick boxes into a search order and starts the job, which adds rows
 * through voegRijToe and ends in zoekenKlaar, where the list is sorted and the buttons come back.
 * isBezig, derived from m_thread and m_klaar, blocks opening and deleting while a search runs.
 * Rows carry only their displayed text, so opening, sorting, saving and deleting work from the
 * column texts. Deleting a tree walks its folder and then the known subfolders, with a separate
 * rule for each.
 */
#include "ui/maintenance/TFrmStamboomZoeker.h"

#include "database/ClsDatabase.h"
#include "database/ClsContainerjournaal.h"
#include "database/ClsStamboomslot.h"
#include "database/Stamboombestanden.h"
#include "maintenance/NsVeiligheidskopieArchieven.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "settings/ClsIniVelden.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/TFrmVensters.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

#include <algorithm>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int HelpFinder = 11117000;

// The position of a name is the column number used with text(k) throughout: 1 is the kind, 2 the
// version, 3 the persons and 5 the folder. Breedtes and the rows made in voegRijToe follow the
// same order.
const char* const Kolommen[] = {"Naam", "Soort", "Versie", "#Personen", "Datum", "Map"};
const int Breedtes[] = {110, 80, 50, 85, 125, 300};

// The kind is recognised by its translated text, so a row matches only if it was filled with the
// same text that Vertaal gives now.
bool isBoomsoort(const QString& soort)
{
    return soort == Vertaal(QStringLiteral("Stamboom")) || soort == Vertaal(QStringLiteral("TEST-Stamboom"));
}

bool isKopiesoort(const QString& soort)
{
    return soort == Vertaal(QStringLiteral("Veiligh.Kopie")) || soort == Vertaal(QStringLiteral("TEST-Veiligh.Kopie"));
}

} // namespace

TFrmStamboomZoeker::TFrmStamboomZoeker(QObject* eigenaar, std::function<void(const QString& pad)> openen)
    : ClsVensterFrame(eigenaar), m_openen(std::move(openen))
{
    using namespace NsFormulier;
    setObjectName(QStringLiteral("FrmStamboomZoeker"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(667, 416);
    zetHelponderwerp(HelpFinder);

    GroupBox2 = maak<QGroupBox>(this, "GroupBox2");
    GroupBox2->setTitle(QStringLiteral("Wat zoeken"));
    Stambomen = vinkvak(GroupBox2, "Stambomen", QStringLiteral("Stambomen"));
    Veiligkopie = vinkvak(GroupBox2, "Veiligkopie", QStringLiteral("Veiligheidskopieën"));
    Kestrum = vinkvak(GroupBox2, "Kestrum", QStringLiteral("Kestrum-programma's"));
    for (QCheckBox* c : {Stambomen, Veiligkopie, Kestrum})
        c->setChecked(true);

    GroupBox1 = maak<QGroupBox>(this, "GroupBox1");
    GroupBox1->setTitle(QStringLiteral("Waar zoeken"));
    ChkStandaardlocatie = vinkvak(GroupBox1, "ChkStandaardlocatie", QStringLiteral("Standaardlocatie"));
    ChkStandaardlocatie->setChecked(true);

    Button1 = drukknop(this, "Button1", QStringLiteral("Zoek"));
    Button2 = drukknop(this, "Button2", QStringLiteral("Stop"));
    Button5 = drukknop(this, "Button5", QStringLiteral("Open stamboom"));
    Button3 = drukknop(this, "Button3", QStringLiteral("Bewaar resultaat"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // The button and a double click share one handler, which repeats the checks on the row because
    // a double click is possible while the button is disabled.
    connect(Button5, &QPushButton::clicked, this, [this] { ListView1DblClick(); });

    ListView1 = maak<QTreeWidget>(this, "ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setMinimumHeight(120);
    QStringList koppen;
    for (const char* k : Kolommen)
        koppen << QString::fromUtf8(k);
    ListView1->setHeaderLabels(koppen);
    for (int i = 0; i < 6; ++i)
        ListView1->setColumnWidth(i, Breedtes[i]);
    ListView1->header()->setSectionsClickable(true);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int k) { ListView1ColumnClick(k); });
    ListView1->installEventFilter(this);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QTreeWidgetItem* rij = ListView1->currentItem();
        Button5->setEnabled(!isBezig() && rij != nullptr && (isBoomsoort(rij->text(1)) || isKopiesoort(rij->text(1))));
    });

    auto* balk = maak<QStatusBar>(this, "StatusBar1");
    balk->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        StatusPaneel[i] = new QLabel(balk);
        StatusPaneel[i]->setMinimumWidth(75);
        balk->addWidget(StatusPaneel[i], i == 2 ? 1 : 0);
    }

    // The mount points, one box each, in rows by kind.
    {
        ClsFormulierbouwer waar(GroupBox1, ClsFormulierbouwer::Marges{8, 6, 8, 6, 12});
        waar.voeg(ChkStandaardlocatie, 0);
        // One row of boxes per kind, in this fixed order. A kind without mount points gets no row,
        // and a mount point of a kind not named here gets no box.
        for (const char* soort : {"Vaste schijf", "Netwerk", "Verwisselbaar", "CD-ROM/DVD"}) {
            QStringList wortels;
            for (const auto& [wortel, s] : ClsThreadStamboomzoeker::Koppelpunten())
                if (s == QLatin1String(soort))
                    wortels << wortel;
            if (wortels.isEmpty())
                continue;
            QList<QWidget*> rij;
            for (const QString& wortel : wortels) {
                auto* vak = new QCheckBox(wortel, GroupBox1);
                // The number is the index the box is about to get, so the first one is "Schijf0".
                // schijfVakjes and schijven must grow together: Button1Click finds the root of a
                // box by its index.
                vak->setObjectName(QStringLiteral("Schijf") + QString::number(schijfVakjes.size()));
                schijfVakjes.push_back(vak);
                schijven.push_back(wortel);
                rij << vak;
            }
            waar.veldrij(QString::fromUtf8(soort), rij);
        }
    }

    // The options panel on top, built by the form builder; the list and the status bar
    // take the whole width below it.
    auto* Panel1 = maak<QWidget>(this, "Panel1");
    {
        ClsFormulierbouwer b(Panel1);
        ClsFormulierbouwer& wat = b.groep(GroupBox2);
        wat.voeg(Stambomen, 0);
        wat.voeg(Veiligkopie, 0);
        wat.voeg(Kestrum, 0);
        b.nieuweKolom(3);
        b.voeg(GroupBox1, 0);
        b.knoppen({Button1, Button2, Button5, Button3});
    }
    {
        ClsFormulierbouwer geheel(this, ClsFormulierbouwer::Marges{11, 11, 11, 11, 0, 6});
        geheel.breedRij({Panel1}, 0);
        geheel.ruim(ListView1);
        geheel.breedRij({balk}, 0);
    }
    zetVensterkind({.soort = Vensterlijstsoort});
    Construeer();
    // Comes last because it touches the buttons, the boxes and the list made above. With the list
    // still empty, Button1 is the only one of the four buttons left enabled.
    zetBezig(false);
}

TFrmStamboomZoeker::~TFrmStamboomZoeker()
{
    m_thread.reset();   // the search reads nothing of the window, but reports to it
}

// One description serves both reading and writing; the direction given to BezoekLayout decides
// which. The slots of w are 0 top, 1 left, 2 height, 3 width and 4 to 9 the column widths, so
// column 2 is in w[6]. showEvent and closeEvent rely on this order.
void TFrmStamboomZoeker::bezoekIndeling(ClsIniVelden& v, int32_t (&w)[10])
{
    v.sectie(u"FileSearch");
    v.getal(u"Top", w[0], 120);
    v.getal(u"Left", w[1], 120);
    v.getal(u"Height", w[2], 600, 0);
    v.getal(u"Width", w[3], 600, 0);
    for (int i = 0; i < 6; ++i)
        v.getal(QStringLiteral("ColumnWidth%1").arg(i), w[4 + i], Breedtes[i], 0, 10000);
}

void TFrmStamboomZoeker::showEvent(QShowEvent* gebeurtenis)
{
    ClsVensterFrame::showEvent(gebeurtenis);
    setWindowTitle(Vertaal(QStringLiteral("Stamboomzoeker")));
    // The stored place is applied at the first show only; a later show keeps what the user has
    // made of the window.
    if (m_geplaatst)
        return;
    m_geplaatst = true;
    int32_t w[10] = {};
    Nsprogrammasettings::BezoekLayout(Layoutbestand, ClsIniVelden::Richting::Lezen, [&](ClsIniVelden& v) { bezoekIndeling(v, w); });
    move(w[1], w[0]);
    // The stored size never makes the window smaller than its contents need.
    resize(std::max(w[3], minimumSizeHint().width()), std::max(w[2], minimumSizeHint().height()));
    // A stored width below 20, such as 0, becomes 20, so that the column remains visible and can
    // be dragged wider.
    for (int i = 0; i < 6; ++i)
        ListView1->setColumnWidth(i, std::max(20, w[4 + i]));
}

void TFrmStamboomZoeker::closeEvent(QCloseEvent* gebeurtenis)
{
    m_thread.reset();
    // In the slot order of bezoekIndeling, so y comes before x. x and y include the window frame,
    // as move expects, while width and height exclude it, as resize expects; storing other
    // measures would make the window shift or grow with each session.
    int32_t w[10] = {y(), x(), height(), width()};
    for (int i = 0; i < 6; ++i)
        w[4 + i] = ListView1->columnWidth(i);
    Nsprogrammasettings::BezoekLayout(Layoutbestand, ClsIniVelden::Richting::Schrijven, [&](ClsIniVelden& v) { bezoekIndeling(v, w); });
    gebeurtenis->accept();
}

void TFrmStamboomZoeker::zetBezig(bool bezig)
{
    Button1->setEnabled(!bezig);
    Button2->setEnabled(bezig);
    // Saving needs at least one row, so after a search the rows must be in the list before this
    // runs.
    Button3->setEnabled(!bezig && ListView1->topLevelItemCount() > 0);
    // Off in both states: only the selection handler turns it on, once a tree or backup row is
    // selected.
    Button5->setEnabled(false);
    for (QCheckBox* c : {Stambomen, Veiligkopie, Kestrum})
        c->setEnabled(!bezig);
    for (QCheckBox* c : schijfVakjes)
        c->setEnabled(!bezig);
}

void TFrmStamboomZoeker::Button1Click(const QStringList& extraMappen)
{
    ListView1->clear();
    // An earlier job object stays in place after its search has ended; it is destroyed here,
    // before its successor is made.
    m_thread.reset();
    Zoekopdracht opdracht;
    // The folder name is appended without a separator, so BaseFolder has to end with one.
    if (ChkStandaardlocatie->isChecked())
        opdracht.wortels << Nskestrumfolder::BaseFolder() + QStringLiteral("Stambomen");
    for (size_t i = 0; i < schijfVakjes.size(); ++i)
        if (schijfVakjes[i]->isChecked())
            opdracht.wortels << schijven[i];
    opdracht.wortels << extraMappen;
    opdracht.stambomen = Stambomen->isChecked();
    opdracht.veiligheidskopieen = Veiligkopie->isChecked();
    opdracht.programma = Kestrum->isChecked();
    opdracht.geopendeStamboom = ClsContainerjournaal::GeopendStamboombestand();
    ClsLog::Instantie().Actie(QStringLiteral("Stamboomzoeker: zoek in ") + opdracht.wortels.join(QStringLiteral(", ")));
    // Must precede the start: zoekenKlaar sets it to true, and clearing it afterwards could leave
    // isBezig true for a search that has already ended.
    m_klaar = false;
    m_thread = std::make_unique<ClsThreadStamboomzoeker>(std::move(opdracht), this);
    zetBezig(true);
    m_thread->start();
}

void TFrmStamboomZoeker::Button2Click()
{
    if (!m_thread)
        return;
    // Disabled before the wait, so that a second click cannot ask for the same stop again.
    Button2->setEnabled(false);
    m_thread->vraagStop();
    m_thread->wachtOpEinde();   // its end call re-enables the window
}

void TFrmStamboomZoeker::toonStatus(const QString& tekst)
{
    StatusPaneel[0]->setText(tekst);
}

void TFrmStamboomZoeker::toonMap(const QString& tekst)
{
    StatusPaneel[2]->setText(tekst);
}

void TFrmStamboomZoeker::voegRijToe(const Zoekrij& rij)
{
    // Passing the list as parent appends the row and gives the list ownership, so the pointer
    // needs no further care. Rows stay in order of arrival until zoekenKlaar sorts them, unless
    // the user clicks a column header earlier.
    auto* item = new QTreeWidgetItem(ListView1, QStringList{rij.naam, rij.soort, rij.versie, rij.aantalPersonen, rij.datum, rij.map});
    (void)item;
}

void TFrmStamboomZoeker::zoekenKlaar(int)
{
    // Set first because isBezig reads it, also in the selection handler, which can run when
    // sorting takes a selected row out. zetBezig comes last and leaves the open button off
    // whatever that handler did.
    m_klaar = true;
    sorteer();
    zetBezig(false);
}

void TFrmStamboomZoeker::ListView1ColumnClick(int kolom)
{
    // The list starts on column 5, ascending. A first click on that header therefore turns it to
    // descending, while a click on column 0 sorts by name, ascending.
    if (kolom == m_sorteerKolom)
        m_sorteerRichting = -m_sorteerRichting;
    else {
        m_sorteerKolom = kolom;
        m_sorteerRichting = 1;
    }
    sorteer();
}

void TFrmStamboomZoeker::sorteer()
{
    // By the column's text, the persons as numbers; ties by folder and then name.
    std::vector<QTreeWidgetItem*> rijen;
    // Taking a row out passes its ownership to this function, so each one must go back into the
    // list below or it would leak.
    while (ListView1->topLevelItemCount() > 0)
        rijen.push_back(ListView1->takeTopLevelItem(0));
    const int k = m_sorteerKolom;
    const auto sleutel = [k](const QTreeWidgetItem* r, int kolom) { return r->text(kolom); };
    std::stable_sort(rijen.begin(), rijen.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        int c = 0;
        if (k == 3) {
            bool okA = false, okB = false;
            const qlonglong x = a->text(3).toLongLong(&okA), y = b->text(3).toLongLong(&okB);
            // As numbers 9 comes before 120, where a text comparison would put 120 first. A text
            // that is not a number sorts below any number; two such texts count as equal here and
            // are decided by the ties below.
            c = okA && okB ? (x < y ? -1 : x > y ? 1 : 0) : okA != okB ? (okA ? 1 : -1) : 0;
        } else {
            c = QString::localeAwareCompare(sleutel(a, k), sleutel(b, k));
        }
        if (c == 0)
            c = QString::compare(a->text(5), b->text(5));
        if (c == 0)
            c = QString::compare(a->text(0), b->text(0));
        // The direction is applied to the final result, so the ties by folder and name are
        // reversed as well. Both comparisons are strict: equal rows give false either way, which
        // std::stable_sort requires and which keeps their present order.
        return m_sorteerRichting > 0 ? c < 0 : c > 0;
    });
    for (QTreeWidgetItem* r : rijen)
        ListView1->addTopLevelItem(r);
    ListView1->header()->setSortIndicatorShown(true);
    ListView1->header()->setSortIndicator(k, m_sorteerRichting > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    StatusPaneel[1]->setText(QString::fromUtf8(Kolommen[k]) + (m_sorteerRichting > 0 ? QStringLiteral(" \u2191") : QStringLiteral(" \u2193")));
    // The panel widens to fit the column name and arrow, but never gets narrower than 75.
    StatusPaneel[1]->setMinimumWidth(std::max(75, StatusPaneel[1]->sizeHint().width()));
}

bool TFrmStamboomZoeker::BewaarLijst(const QString& pad) const
{
    QString tekst;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* r = ListView1->topLevelItem(i);
        tekst += r->text(0);
        // The TAB precedes columns 1 to 5, so a line has five of them and none at its end.
        for (int k = 1; k < 6; ++k)
            tekst += QLatin1Char('\t') + r->text(k);
        tekst += QStringLiteral("\r\n");
    }
    // Two bytes for each UTF-16 unit. The array starts uninitialised, which is sound only because
    // the loop fills both bytes of every unit.
    QByteArray bytes(tekst.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const char16_t c = tekst[i].unicode();
        // The low byte goes first whatever the byte order of the machine: U+0142 becomes 42 01. A
        // character outside the basic plane is two units in the QString and is written as two
        // pairs. No byte order mark is put in front.
        bytes[2 * i] = char(c & 0xFF);
        bytes[2 * i + 1] = char(c >> 8);
    }
    ClsVeiligBestand bestand(pad);
    // The chain stops at the first step that fails, so voltooi is reached only after everything
    // was written.
    if (!bestand.open() || !bestand.schrijf(bytes) || !bestand.voltooi()) {
        ClsLog::Instantie().Fout(QStringLiteral("Stamboomzoeker: ") + pad + QStringLiteral(" niet bewaard: ") + bestand.foutTekst());
        return false;
    }
    return true;
}

void TFrmStamboomZoeker::Button3Click()
{
    const QString pad = QFileDialog::getSaveFileName(this, Vertaal(QStringLiteral("Bewaar resultaat")),
                                                     QDir::home().filePath(QStringLiteral("Kestrum-bestandenlijst.txt")),
                                                     QStringLiteral("Tekst of log bestanden (*.TXT *.txt *.LOG *.log);;Alle bestanden (*)"));
    // An empty path means that the user cancelled the dialog.
    if (!pad.isEmpty())
        BewaarLijst(pad);
}

// A backup row holds the full archive path in its folder column; the other kinds hold folder and
// name apart. A tree "a.kst" in "/data/bomen" gives "/data/bomen/a.kst". Deleting uses the result
// too, so a kind that fills its columns differently needs its own case here.
QString TFrmStamboomZoeker::bestandVan(const QTreeWidgetItem& rij)
{
    if (isKopiesoort(rij.text(1)))
        return rij.text(5);
    return rij.text(5) + QLatin1Char('/') + rij.text(0);
}

void TFrmStamboomZoeker::ListView1DblClick()
{
    const QTreeWidgetItem* rij = ListView1->currentItem();
    // The test on m_openen matters because calling an empty std::function throws.
    if (rij == nullptr || isBezig() || !(isBoomsoort(rij->text(1)) || isKopiesoort(rij->text(1))) || !m_openen)
        return;
    m_openen(bestandVan(*rij));
}

bool TFrmStamboomZoeker::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    if (object == ListView1 && gebeurtenis->type() == QEvent::KeyPress) {
        const auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
        // Shift is tested as one bit among the modifiers, so Shift together with Ctrl also counts.
        // Returning true keeps the key from the list; every other event goes on to the base class.
        if (toets->key() == Qt::Key_Delete && (toets->modifiers() & Qt::ShiftModifier)) {
            verwijderGeselecteerd();
            return true;
        }
    }
    return ClsVensterFrame::eventFilter(object, gebeurtenis);
}

namespace {

// Whether two paths name one file (device and inode), links resolved.
bool zelfdeBestand(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const std::optional<ClsBestandsidentiteit> x = Bestandsdiensten().identiteit(a);
    // The second file is looked up only if the first has an identity. If either identity cannot be
    // obtained, the files count as different.
    const std::optional<ClsBestandsidentiteit> y = x ? Bestandsdiensten().identiteit(b) : std::nullopt;
    return x && y && x->isZelfde(*y);
}

// Whether another session holds the tree open: its working folder's lock is held.
bool inGebruikElders(const QString& boom)
{
    return ClsStamboomslot::IsGenomen(WerkmapVanStamboom(boom));
}

// Each line is translated by itself, so the translations need an entry per line and not one for
// the joined text.
QString tweeRegels(const char16_t* a, const char16_t* b)
{
    return Vertaal(QString::fromUtf16(a)) + QStringLiteral("\r\n") + Vertaal(QString::fromUtf16(b));
}

} // namespace

bool TFrmStamboomZoeker::verwijderGeselecteerd()
{
    QTreeWidgetItem* rij = ListView1->currentItem();
    if (rij == nullptr || isBezig())
        return false;
    const QString soort = rij->text(1);
    const QString bestand = bestandVan(*rij);
    // Only the answers 1 and 6 count as consent; any other value leaves everything in place.
    const auto eens = [](int8_t antwoord) { return antwoord == 1 || antwoord == 6; };
    QStringList weg;
    if (isBoomsoort(soort)) {
        const ClsDatabase* open = Nskestrum::OpenDatabase;
        // Two separate tests: file identity finds the tree open in this program, even under
        // another path, and the lock finds one held elsewhere. Both come before the questions, so
        // the user is not asked about a tree that will be refused.
        if ((open != nullptr && open->isGeopend && zelfdeBestand(bestand, open->stamboomBestand)) || inGebruikElders(bestand)) {
            ShowError(Vertaal(QStringLiteral("Deze stamboom is in gebruik en kan niet verwijderd worden.")));
            return false;
        }
        // Both questions need consent; a refusal of the first skips the second.
        if (!eens(AskYesNo(Vertaal(QStringLiteral("Stamboom verwijderen?")))) ||
            !eens(AskQuestion(Vertaal(QStringLiteral("De gegevens gaan voorgoed verloren. Doorgaan?")))))
            return false;
        const QFileInfo info(bestand);
        // The mode follows the first character of the version column: "3.1" gives 3, while "2.4"
        // or an empty text gives 2. completeBaseName removes only the last extension, so "a.b.kst"
        // passes "a.b" as the name.
        verwijderStamboomBestanden(info.absolutePath(), info.completeBaseName(), rij->text(2).startsWith(u'3') ? 3 : 2);
        // Deleting a QTreeWidgetItem also takes it out of its list. rij is invalid from here on,
        // so its texts must have been read before.
        delete rij;
        return true;
    } else if (isKopiesoort(soort)) {
        if (!eens(AskYesNo(Vertaal(QStringLiteral("Veiligheidskopie verwijderen?")))) ||
            !eens(AskQuestion(tweeRegels(u"Veiligheidskopie verwijderen?", u"Alle gegevens in deze kopie gaan verloren"))))
            return false;
        // This kind and those below only note their path; the shared loop at the end does the
        // deleting, after the questions have been answered.
        weg << bestand;
    } else if (soort == Vertaal(QStringLiteral("Programma")) || soort == Vertaal(QStringLiteral("TEST-Programma"))) {
        // Compared by identity and not by text, so the running program is also recognised when the
        // row reaches it by another path.
        if (zelfdeBestand(bestand, QCoreApplication::applicationFilePath())) {
            ShowError(Vertaal(QStringLiteral("Huidig programma kan niet worden verwijderd")));
            return false;
        }
        if (!eens(AskQuestion(tweeRegels(u"Programmabestand verwijderen?", u"Dit bestand is niet meer nodig of kan opnieuw worden opgehaald"))))
            return false;
        weg << bestand;
    } else if (soort == Vertaal(QStringLiteral("Installatie")) || soort == Vertaal(QStringLiteral("Helpbestand"))) {
        const bool installatie = soort == Vertaal(QStringLiteral("Installatie"));
        if (!eens(AskQuestion(tweeRegels(installatie ? u"Installatiebestand verwijderen?" : u"Helpbestand verwijderen?",
                                         u"Dit bestand is niet meer nodig of kan opnieuw worden opgehaald"))))
            return false;
        weg << bestand;
    } else if (soort == Vertaal(QStringLiteral("Configuratie"))) {
        if (!eens(AskYesNo(tweeRegels(u"Configuratie verwijderen?", u"Alle instellingen van Kestrum moeten dan opnieuw gedaan worden"))))
            return false;
        weg << bestand;
    } else {
        // A row of an unknown kind is left alone, and its file with it.
        return false;
    }
    for (const QString& pad : weg)
        verwijderBestand(pad);
    delete rij;
    return true;
}

void TFrmStamboomZoeker::verwijderBestand(const QString& pad)
{
    // A missing file is passed over silently, which lets callers offer a journal or log that may
    // not exist. Links are tested separately so that one whose target is gone can still be
    // removed.
    if (!Bestandsdiensten().bestaat(pad) && !Bestandsdiensten().isSymbolischeLink(pad))
        return;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    ClsLog::Instantie().Schrijf(QStringLiteral("Stamboomzoeker: verwijder ") + pad);
    if (!diensten.verwijderBestand(pad))
        ClsLog::Instantie().Fout(QStringLiteral("Stamboomzoeker: ") + pad + QStringLiteral(" niet verwijderd: ") +
                                 diensten.laatsteFoutTekst());
}

namespace {

// The entries of a folder, hidden ones included; links are entries of their own, never
// followed into.
QList<ClsMapItem> Inhoud(const QString& map)
{
    return MapInhoud(map, Mapvolgorde::Naam);
}

bool IsEchteMap(const ClsMapItem& item)
{
    return item.isMap;   // never set for a link
}

} // namespace

void TFrmStamboomZoeker::verwijderStamboomBestanden(const QString& map, const QString& naam, int modus)
{
    const QString klein = naam.toLower();
    // The listing is a list of its own, made before the loop, so deleting files along the way does
    // not disturb the iteration.
    for (const ClsMapItem& item : Inhoud(map)) {
        const QString n = item.naam.toLower();
        const QString pad = QDir(map).filePath(item.naam);
        if (!IsEchteMap(item)) {
            // The whole name must match, regardless of case: for "Jansen" both "jansen.KST" and
            // "Jansen.kstf" go, while "Jansen2.kst" stays.
            if (n == klein + u".kst"_s || n == klein + u".kstf"_s) {
                verwijderBestand(pad);
                // The journal and log names are derived from the name as found on disk, so its
                // upper and lower case are kept: "Jansen.kst" leads to "Jansen.log".
                verwijderBestand(ClsContainerjournaal::journaalpad(pad));
                verwijderBestand(QDir(map).filePath(QFileInfo(item.naam).completeBaseName() + u".log"_s));
            }
        } else if (n == u"materiaal"_s) {
            verwijderMateriaalMap(pad);
        } else if (n == u"genealogie"_s) {
            verwijderGenealogieMap(pad, naam, modus);
        } else if (n == u"archief"_s) {
            verwijderArchiefMap(pad, naam);
        }
    }
    // Only an emptied folder goes.
    Bestandsdiensten().verwijderLegeMap(map);
}

void TFrmStamboomZoeker::verwijderMateriaalMap(const QString& map)
{
    bool eens = false;
    for (const ClsMapItem& item : Inhoud(map)) {
        // The question comes with the first entry, whatever that is, and consent then covers the
        // rest. A refusal returns at once and leaves the folder whole; an empty folder is removed
        // without a question.
        if (!eens) {
            const int8_t antwoord = AskQuestion(Vertaal(u"Materiaal ook verwijderen?"_s));
            if (antwoord != 1 && antwoord != 6)
                return;
            eens = true;
        }
        // Files only: a folder inside stays, with what it holds.
        if (!IsEchteMap(item))
            verwijderBestand(QDir(map).filePath(item.naam));
    }
    Bestandsdiensten().verwijderLegeMap(map);
}

void TFrmStamboomZoeker::verwijderGenealogieMap(const QString& map, const QString& naam, int modus)
{
    // The mode chooses which component extensions belong to the tree. The lists overlap but
    // differ: ".sts" occurs only in the one for mode 2, ".ma" and ".id" only in the other.
    const QString lijst = modus == 2 ? u".sh.so.sp.sr.sts.xgi.xhi.xoi.xpi.xpn.xri"_s
                                     : u".sp.sr.sh.so.sf.ma.xpi.xpn.xri.xgi.xhi.xoi.xfi.xmi.id.it.ft.vt"_s;
    for (const ClsMapItem& item : Inhoud(map)) {
        const QString& n = item.naam;
        // The dot is part of the prefix, so the tree "Jansen" takes "Jansen.sp" but not
        // "Jansen2.sp", which belongs to another tree in the same folder.
        if (IsEchteMap(item) || !n.startsWith(naam + u'.', Qt::CaseInsensitive))
            continue;
        const qsizetype punt = n.lastIndexOf(u'.');
        // Keeps the dot, as the list is written: "Jansen.sp" gives ".sp". The name before it
        // matches in any case, but the extension only in lower case, so "Jansen.SP" stays.
        const QString extensie = punt < 0 ? QString() : n.mid(punt);
        if (!extensie.isEmpty() && lijst.contains(extensie, Qt::CaseSensitive))
            verwijderBestand(QDir(map).filePath(n));
    }
    Bestandsdiensten().verwijderLegeMap(map);
}

void TFrmStamboomZoeker::verwijderArchiefMap(const QString& map, const QString& naam)
{
    // The folder may hold the backups of other trees of the same folder: only this tree's go.
    for (const ClsMapItem& item : Inhoud(map))
        if (!IsEchteMap(item) && NsVeiligheidskopieArchieven::IsArchiefVanStamboom(item.naam, naam))
            verwijderBestand(QDir(map).filePath(item.naam));
    // As long as a backup of another tree or a subfolder remains, the folder is not empty and
    // stays.
    Bestandsdiensten().verwijderLegeMap(map);
}
