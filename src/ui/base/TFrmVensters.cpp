/*
 * Keeps the list of open windows and offers it as a grid and as a menu, from which a window can be
 * brought forward, minimised, maximised or closed. Everything hangs on m_lijst: grid rows and menu
 * items are positions in it, and position 0 is treated as the main window. voegVensterToe() and
 * verwijderVenster() change the list and then refresh both views. The same list drives the work on
 * all windows at once, such as translating, styling and setting titles. Those walks use the copy
 * from lijst(), because windows can come and go meanwhile.
 */
#include "ui/base/ClsFormulierbouwer.h"
#include "settings/ClsIniVelden.h"
#include "ui/base/TFrmVensters.h"

#include "ui/base/ClsKolompassing.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/Nsstyle.h"
#include "ui/base/Vensterinformatie.h"

#include "platform/ClsDiensten.h"
#include "platform/ClsIniBestand.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "platform/widgets/NsKleuren.h"
#include "util/ClsLog.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

// Tells whether a newly added window may bring up this list. Closing the list clears it, and
// VensterNaarVoren() sets it again.
bool VensterlijstTonen = true;
// The state of the pin: FormShow() reads it from the layout file, the pin button changes it and
// FormDeactivate() writes it back.
bool VensterlijstVastgepind = true;

namespace {

// Pending events can open, close or destroy windows, so a caller must check its window and list
// entry again afterwards.
void verwerkGebeurtenissen()
{
    QCoreApplication::processEvents();
}

} // namespace

bool VensterNaarVoren(QWidget* venster)
{
    if (venster == nullptr)
        return false;
    // show() alone would leave a minimised window minimised.
    if (venster->isMinimized())
        venster->showNormal();
    venster->show();
    venster->raise();
    venster->activateWindow();
    VensterlijstTonen = true;
    return true;
}

TFrmVensters::TFrmVensters(QObject* eigenaar) : ClsVensterFrame(eigenaar)
{
    setObjectName(QStringLiteral("FrmVensters"));
    setWindowTitle(QStringLiteral("Vensters"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setGeometry(0, 0, 200, 200);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ButPuspin = new QToolButton(Panel1);
    ButPuspin->setObjectName(QStringLiteral("ButPuspin"));
    ButPuspin->setCheckable(true);
    ButPuspin->setChecked(true);
    ButPuspin->setAutoRaise(true);
    ButPuspin->setMinimumSize(23, 22);
    ButPuspin->setText(QStringLiteral("⌖"));
    ClsFormulierbouwer(Panel1, ClsFormulierbouwer::Marges{2, 1, 2, 2, 0}).rij({ButPuspin}, 0);

    GrdVenster = new ClsHtmlGrid(this);
    GrdVenster->setObjectName(QStringLiteral("GrdVenster"));
    GrdVenster->setColumnCount(1);
    GrdVenster->setRowCount(1);
    GrdVenster->zetStandaardRijhoogte(20);
    GrdVenster->zetRasterlijnen(false);
    GrdVenster->zetAchtergrondkleur(NsKleuren::NaarQColor(NsKleuren::Knopvlak));
    GrdVenster->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdVenster->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdVenster->setContextMenuPolicy(Qt::CustomContextMenu);
    GrdVenster->zetAfbeeldingen(Pictogrammen());
    // The grid asks for its text through this function, so no cell texts are stored. After a
    // change of list or title a repaint of the viewport is enough.
    GrdVenster->zetCeltekstfunctie([this](int, int rij) { return rijtekst(rij); });
    GrdVenster->viewport()->installEventFilter(this);
    // Gives the width fitting its access to this window: read the width, set it with the height
    // unchanged, and tell the width needed.
    m_breedtepassing = new ClsKolompassing(
        *GrdVenster,
        ClsKolompassing::Toegang{[this] { return width(); }, [this](int breedte) { resize(breedte, height()); },
                                 [this] {
                                     const int tekst = ClsKolompassing::NodigeBreedte(*GrdVenster, 0, 0);
                                     // Adds what the window has around the viewport: a text of 180
                                     // in a window of 200 with a viewport of 190 needs 190. A 0 is
                                     // passed on as 0, without that addition.
                                     return tekst == 0 ? 0 : tekst + width() - GrdVenster->viewport()->width();
                                 }},
        150, this);

    {
        ClsFormulierbouwer indeling(this, ClsFormulierbouwer::zonderMarges());
        indeling.breedRij({Panel1}, 0);
        indeling.ruim(GrdVenster);
    }

    PopupMenu1 = new QMenu(this);
    Vensteropvoorgrond1 = PopupMenu1->addAction(QStringLiteral("Venster op voorgrond"));
    Vensteropvoorgrond1->setVisible(false);
    Venstermaximaliseren1 = PopupMenu1->addAction(QStringLiteral("Venster maximaliseren"));
    Vensterminimaliseren1 = PopupMenu1->addAction(QStringLiteral("Venster minimaliseren"));
    Venstersluiten1 = PopupMenu1->addAction(QStringLiteral("Venster sluiten"));

    connect(Vensteropvoorgrond1, &QAction::triggered, this, [this] { naarVoren(huidigeRij()); });
    connect(Venstermaximaliseren1, &QAction::triggered, this, &TFrmVensters::Venstermaximaliseren1Click);
    connect(Vensterminimaliseren1, &QAction::triggered, this, &TFrmVensters::Vensterminimaliseren1Click);
    connect(Venstersluiten1, &QAction::triggered, this, &TFrmVensters::Venstersluiten1Click);
    connect(ButPuspin, &QToolButton::clicked, this, &TFrmVensters::ButPuspinClick);
    // One click already brings the window forward. A double click runs the same handler again,
    // which does no more than raise the window once more.
    connect(GrdVenster, &QTableWidget::cellClicked, this, [this] { GrdVensterDblClick(); });
    connect(GrdVenster, &QTableWidget::cellDoubleClicked, this, [this] { GrdVensterDblClick(); });
    connect(GrdVenster, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& punt) { PopupMenu1->popup(GrdVenster->viewport()->mapToGlobal(punt)); });

    Construeer();
}

TFrmVensters::~TFrmVensters()
{
    m_lijst.clear();
}

QList<QPixmap> TFrmVensters::Pictogrammen()
{
    QList<QPixmap> lijst;
    // The picture of kind n stands at index n - 1, which is why the users of this list subtract 1.
    // The hue steps by 47 degrees and wraps round: kind 8 gives 376, so 16.
    for (int soort = 1; soort <= 27; ++soort) {
        QPixmap beeld(16, 16);
        beeld.fill(Qt::transparent);
        QPainter schilder(&beeld);
        const QColor kleur = QColor::fromHsv((soort * 47) % 360, 150, 200);
        schilder.setPen(kleur.darker(160));
        schilder.setBrush(Qt::white);
        schilder.drawRect(1, 2, 13, 11);
        schilder.fillRect(2, 3, 12, 3, kleur);
        lijst.append(beeld);
    }
    return lijst;
}

QString TFrmVensters::Titelwoord(VensterSoort soort)
{
    switch (soort) {
    case 2: return QStringLiteral("Personenlijst");
    case 4: return QStringLiteral("Kalender");
    case 8: return QStringLiteral("Controle");
    case 10: return QStringLiteral("Aantekeningen");
    case 12: return QStringLiteral("Stamboomzoeker");
    case 13: return QStringLiteral("Verwantschap");
    case 14: return QStringLiteral("Groepen");
    case 15: return QStringLiteral("Overzicht rapporten");
    case 19: return QStringLiteral("Materiaal");
    // No fixed word for this kind; ZetTitels() then leaves the title alone, unless the window
    // supplies a word itself.
    default: return {};
    }
}

// These kinds are hidden instead of closed by sluitOfVerberg(), so the window object and its
// contents remain.
bool TFrmVensters::WordtVerborgen(VensterSoort soort)
{
    switch (soort) {
    case 2: case 4: case 5: case 10: case 13: case 14: case 15: case 19: return true;
    default: return false;
    }
}

QString TFrmVensters::titel(const QWidget* venster)
{
    return venster != nullptr ? venster->windowTitle().left(MaxTitellengte) : QString();
}

void TFrmVensters::vertaalAliassen(const std::function<QString(const QString&)>& vertaal)
{
    // The callback is optional: without one no alias is translated.
    if (const auto diensten = Diensten(); diensten->aliasvertaling)
        diensten->aliasvertaling(vertaal);
}

void TFrmVensters::opruimen()
{
    // Removal moves later entries up, so positions are to be taken after this call. It does not
    // refresh the grid or the menu itself.
    m_lijst.removeIf([](const VensterLijstItem& item) { return item.form.isNull(); });
}

int TFrmVensters::indexVan(const QWidget* venster) const
{
    for (int i = 0; i < m_lijst.size(); ++i) {
        // The null test matters: an entry whose window has been destroyed holds a null pointer and
        // would otherwise match a null argument.
        if (m_lijst[i].form == venster && venster != nullptr)
            return i;
    }
    return -1;
}

QList<VensterLijstItem> TFrmVensters::lijst() const
{
    // Later changes to m_lijst do not disturb a walk over this copy, but a window in it can still
    // be destroyed. That is why the walks test form again.
    QList<VensterLijstItem> kopie;
    for (const VensterLijstItem& item : m_lijst) {
        if (!item.form.isNull())
            kopie.append(item);
    }
    return kopie;
}

int TFrmVensters::aantal() const
{
    return static_cast<int>(lijst().size());
}

int TFrmVensters::huidigeRij() const
{
    return GrdVenster->currentRow();
}

QString TFrmVensters::rijtekst(int rij) const
{
    // The grid keeps one row even for an empty list, so a row without an entry is normal here.
    if (rij < 0 || rij >= m_lijst.size() || m_lijst[rij].form.isNull())
        return {};
    const VensterLijstItem& item = m_lijst[rij];
    // A window of kind 4 gets "idx:3"; the first row gets picture 0 whatever its kind.
    const int pictogram = rij == 0 ? 0 : static_cast<int>(item.soort) - 1;
    const QString naam = rij == 0 ? Vertaal(QStringLiteral("Hoofdvenster"))
                                  : Vertaaltabel().ZoekVertaling(titel(item.form));
    // The cell is read as HTML, so a title with "&" or "<" has to be escaped.
    return QStringLiteral("<IMG src=\"idx:%1\">&nbsp;").arg(pictogram) + naam.toHtmlEscaped();
}

void TFrmVensters::werkGridBij()
{
    // Clean up before counting, or the grid would keep rows for windows that are gone.
    opruimen();
    GrdVenster->setRowCount(std::max(1, static_cast<int>(m_lijst.size())));
    pasBreedteAan();
    GrdVenster->viewport()->update();
}

void TFrmVensters::pasBreedteAan()
{
    // Up to a width that still leaves the main window in sight.
    constexpr int MaxBreedte = 450;
    m_breedtepassing->pasAan(MaxBreedte);
}

void TFrmVensters::voegVensterToe(QWidget* venster, VensterSoort soort)
{
    opruimen();
    // A window is listed once; adding it again changes nothing and logs nothing. The main window
    // has to be added first, because position 0 gets its name and is passed over by
    // SluitAlleVenstersClick().
    if (venster == nullptr || indexVan(venster) >= 0)
        return;
    ClsLog::Instantie().Actie(QStringLiteral("Open venster ") + titel(venster));
    m_lijst.append({venster, soort});
    werkGridBij();
    if (VensterlijstTonen) {
        show();
        raise();
    }
    vulVenstermenu();
}

void TFrmVensters::verwijderVenster(QWidget* venster)
{
    // While the program shuts down the list is left as it is, and neither grid nor menu is
    // rebuilt.
    if (Nskestrum::Closing)
        return;
    const int index = indexVan(venster);
    if (index >= 0) {
        ClsLog::Instantie().Actie(QStringLiteral("Sluit venster ") + titel(venster));
        m_lijst.removeAt(index);
    }
    werkGridBij();
    vulVenstermenu();
}

void TFrmVensters::selecteerVenster(QWidget* venster)
{
    opruimen();
    const int index = indexVan(venster);
    if (index >= 0)
        GrdVenster->setCurrentCell(index, 0);
}

void TFrmVensters::zetVenstermenu(QMenu* menu)
{
    m_venstermenu = menu;
    vulVenstermenu();
}

QMenu* TFrmVensters::venstermenu() const
{
    return m_venstermenu;
}

void TFrmVensters::vulVenstermenu()
{
    // Null until zetVenstermenu() has handed over a menu; there is nothing to fill then.
    if (m_venstermenu.isNull())
        return;
    opruimen();
    m_venstermenu->clear();
    const QList<QPixmap> pictogrammen = Pictogrammen();
    for (int i = 0; i < m_lijst.size(); ++i) {
        const VensterLijstItem& item = m_lijst[i];
        // Keeps the index inside the list for kinds without a picture: kind 0 gives -1 and becomes
        // 0, kind 30 gives 29 and becomes 26.
        const int pictogram = std::clamp(static_cast<int>(item.soort) - 1, 0, static_cast<int>(pictogrammen.size()) - 1);
        QAction* actie = m_venstermenu->addAction(QIcon(pictogrammen[pictogram]),
                                                  i == 0 ? Vertaal(QStringLiteral("Hoofdvenster")) : titel(item.form));
        actie->setData(i);
        // The position is fixed at this moment, so the menu must be filled again after each change
        // of the list.
        connect(actie, &QAction::triggered, this, [this, i] { VenstermenuItemClick(i); });
    }
    // VertaalVensters() finds this item by its place, directly after the separator. With three
    // windows the entries are 0 to 2, the separator is 3 and this item is 4.
    if (m_lijst.size() > 1) {
        m_venstermenu->addSeparator();
        QAction* alles = m_venstermenu->addAction(Vertaal(QStringLiteral("Sluit alle vensters")));
        alles->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Q));
        connect(alles, &QAction::triggered, this, &TFrmVensters::SluitAlleVenstersClick);
    }
}

void TFrmVensters::naarVoren(int index)
{
    opruimen();
    // The current row is -1 when no cell is selected, and the filler row of an empty list has no
    // entry.
    if (m_lijst.isEmpty() || index < 0 || index >= m_lijst.size())
        return;
    QWidget* venster = m_lijst[index].form;
    if (venster == nullptr)
        return;
    // Unlike VensterNaarVoren() this does not call show() and leaves VensterlijstTonen untouched.
    if (venster->isMinimized())
        venster->showNormal();
    venster->raise();
    venster->activateWindow();
}

void TFrmVensters::VenstermenuItemClick(int index)
{
    naarVoren(index);
}

void TFrmVensters::GrdVensterDblClick()
{
    naarVoren(huidigeRij());
}

void TFrmVensters::Venstermaximaliseren1Click()
{
    const int rij = huidigeRij();
    // The row can lie outside the list, or its window can be gone; the command then does nothing.
    if (rij >= 0 && rij < m_lijst.size() && !m_lijst[rij].form.isNull())
        m_lijst[rij].form->showMaximized();
}

void TFrmVensters::Vensterminimaliseren1Click()
{
    const int rij = huidigeRij();
    if (rij >= 0 && rij < m_lijst.size() && !m_lijst[rij].form.isNull())
        m_lijst[rij].form->showMinimized();
}

void TFrmVensters::sluitOfVerberg(const VensterLijstItem& item)
{
    // Kind 1 is never hidden or closed from here.
    if (item.form.isNull() || item.soort == 1)
        return;
    // The reference may point into m_lijst, and hiding or closing can remove that very entry.
    // Nothing may read item after either call.
    if (WordtVerborgen(item.soort))
        item.form->hide();
    else
        item.form->close();
}

void TFrmVensters::Venstersluiten1Click()
{
    opruimen();
    const int rij = huidigeRij();
    if (rij >= 0 && rij < m_lijst.size())
        sluitOfVerberg(m_lijst[rij]);
}

void TFrmVensters::SluitAlleVenstersClick()
{
    // From the last entry towards the first, over a copy: each window leaves the list
    // itself, and one that stays listed cannot keep the loop going.
    const QList<VensterLijstItem> kopie = lijst();
    // Stops at 1, so the main window stays. With three windows the order is 2, then 1.
    for (qsizetype i = kopie.size() - 1; i >= 1; --i) {
        // A window that disappeared because another one closed gives -1 and is skipped.
        if (indexVan(kopie[i].form) > 0)
            sluitOfVerberg(kopie[i]);
    }
}

void TFrmVensters::SluitVensters()
{
    for (const VensterLijstItem& item : lijst()) {
        // Closes the kinds that the user's close command would hide as well; only kinds 1 and 12
        // are left out.
        if (item.soort != 1 && item.soort != 12 && !item.form.isNull() && indexVan(item.form) >= 0)
            item.form->close();
    }
}

bool TFrmVensters::VertaalVensters(const QString& programmabestand, const QString& gebruikersbestand)
{
    // Windows may enter or leave while pending events are processed: the walks go over
    // a copy and skip what is gone or no longer listed.
    const QList<VensterLijstItem> vooraf = lijst();
    for (const VensterLijstItem& item : vooraf) {
        if (item.form.isNull() || indexVan(item.form) < 0)
            continue;
        // Drawing stays off until the new texts are in, so that no half-translated window appears
        // while events are processed.
        item.form->setUpdatesEnabled(false);
        // Texts must go back to their source while the old table is still loaded; after Laad() the
        // old translations could no longer be looked up.
        Vertaaltabel().VertaalComponentTerug(item.form);
        verwerkGebeurtenissen();
    }
    vertaalAliassen([](const QString& alias) {
        const QString bron = Vertaaltabel().VertaalTerug(alias);
        verwerkGebeurtenissen();
        return bron;
    });
    // The result is only kept for the caller. The steps below run after a failed load too, since
    // drawing has to be switched on again.
    const bool geladen = Vertaaltabel().Laad(programmabestand, gebruikersbestand);
    setWindowTitle(Vertaal(QStringLiteral("Vensters")));
    // A fresh copy, so windows that entered during the first walk are translated too.
    const QList<VensterLijstItem> kopie = lijst();
    for (int i = 0; i < kopie.size(); ++i) {
        const VensterLijstItem& item = kopie[i];
        if (item.form.isNull())
            continue;
        Vertaaltabel().VertaalComponent(item.form);
        item.form->update();
        // The menu is addressed by position and may have been refilled in between, hence the check
        // on its length.
        if (!m_venstermenu.isNull() && i < m_venstermenu->actions().size())
            m_venstermenu->actions()[i]->setText(i == 0 ? Vertaal(QStringLiteral("Hoofdvenster"))
                                                        : Vertaal(titel(item.form)));
        item.form->setUpdatesEnabled(true);
        verwerkGebeurtenissen();
    }
    // With three windows the wanted item is at 4, so the menu needs at least five actions. With
    // one window there is no such item.
    if (kopie.size() > 1 && !m_venstermenu.isNull() && kopie.size() + 1 < m_venstermenu->actions().size()) {
        m_venstermenu->actions()[kopie.size() + 1]->setText(Vertaal(QStringLiteral("Sluit alle vensters")));
        verwerkGebeurtenissen();
    }
    // A window that left the list meanwhile draws again too.
    for (const VensterLijstItem& item : vooraf) {
        if (!item.form.isNull())
            item.form->setUpdatesEnabled(true);
    }
    GrdVenster->viewport()->update();
    // The second half of the alias work: the source texts made above are now translated with the
    // newly loaded table.
    vertaalAliassen([](const QString& alias) {
        const QString vertaald = Vertaal(alias);
        verwerkGebeurtenissen();
        return vertaald;
    });
    return geladen;
}

void TFrmVensters::TerugvertaalVensters()
{
    for (const VensterLijstItem& item : lijst()) {
        if (item.form.isNull() || indexVan(item.form) < 0)
            continue;
        // Drawing is off only around this window's own texts and is on again before events are
        // processed.
        item.form->setUpdatesEnabled(false);
        Vertaaltabel().VertaalComponentTerug(item.form);
        item.form->setUpdatesEnabled(true);
        verwerkGebeurtenissen();
    }
}

void TFrmVensters::HertekenVensters()
{
    for (const VensterLijstItem& item : lijst()) {
        if (item.form.isNull() || indexVan(item.form) < 0)
            continue;
        item.form->update();
        verwerkGebeurtenissen();
    }
    GrdVenster->viewport()->update();
    // The menu holds copies of the titles, so it is rebuilt, whereas the grid looks them up when
    // it draws.
    vulVenstermenu();
}

void TFrmVensters::VerversOnderhoud(VensterSoort soort)
{
    if (soort != 5)
        return;
    for (const VensterLijstItem& item : lijst()) {
        if (item.soort != 5 || item.form.isNull())
            continue;
        // The method is called by name, so this code need not know the window's class. It must be
        // a slot or invokable method taking an int; windows without it are skipped. The direct
        // connection finishes the loading before the walk goes on.
        if (item.form->metaObject()->indexOfMethod("LaadLijst(int)") >= 0)
            QMetaObject::invokeMethod(item.form, "LaadLijst", Qt::DirectConnection, Q_ARG(int, 0));
    }
}

void TFrmVensters::VerversLijsten()
{
    for (const VensterLijstItem& item : lijst()) {
        // repaint() draws at once, where update() would wait for the event loop.
        if ((item.soort == 2 || item.soort == 13 || item.soort == 16) && !item.form.isNull())
            item.form->repaint();
    }
}

void TFrmVensters::ZetTitels()
{
    for (const VensterLijstItem& item : lijst()) {
        if (item.form.isNull())
            continue;
        QString woord = Titelwoord(item.soort);
        // These kinds supply their own word through the "titel" property. Without that property
        // the word is empty and the title stays as it was.
        if (item.soort == 5 || item.soort == 16)
            woord = item.form->property("titel").toString();
        if (woord.isEmpty())
            continue;
        // Only the word is translated; the suffix is added as it stands.
        item.form->setWindowTitle(Vertaal(woord) + Nskestrum::CaptionSuffix);
    }
    GrdVenster->viewport()->update();
}

void TFrmVensters::StijlToepassen()
{
    for (const VensterLijstItem& item : lijst()) {
        if (item.form.isNull())
            continue;
        Nsstyle::ApplyStyle(item.form);
        if (item.soort == 1 || item.soort == 2 || item.soort == 14 || item.soort == 19) {
            // Not every listed window need derive from this base, so the cast may give null.
            if (auto* basis = dynamic_cast<ClsVensterbasis*>(item.form.data())) {
                // The qualified name runs the base class's own version even if a subclass
                // overrides it; the call below then follows the normal dispatch.
                basis->ClsVensterbasis::AlleenLezenToepassen(item.form);
                basis->AlleenLezenToepassen(item.form);
            }
        }
    }
}

void TFrmVensters::zetLayoutpad(const QString& pad)
{
    m_layoutpad = pad;
}

QString TFrmVensters::layoutpad() const
{
    // Reading and writing both ask here, so another path has to be set before the first show to be
    // used for the stored position.
    return m_layoutpad.isEmpty() ? Nskestrum::LayoutIniPath() : m_layoutpad;
}

void TFrmVensters::setVisible(bool zichtbaar)
{
    // FormShow() runs when a hidden window is about to appear, before the base shows it, so it
    // appears in its stored place. During the repeated show in zetOpVoorgrond() it is skipped, or
    // the stored values would overwrite the current place and pin.
    if (zichtbaar && !isVisible() && !m_opnieuwTonen)
        FormShow();
    ClsVensterFrame::setVisible(zichtbaar);
}

void TFrmVensters::FormShow()
{
    Vertaaltabel().VertaalComponent(this);
    {
        const ClsIniBestand ini(layoutpad());
        const QStringView sectie(Sectie);
        // On a first run, without stored values, the window comes at (30, 30), 150 by 150 and
        // pinned.
        m_boven = ini.leesGetal(sectie, u"ScreenTop", 30);
        m_links = ini.leesGetal(sectie, u"ScreenLeft", 30);
        m_hoogte = ini.leesGetal(sectie, u"ScreenHeight", 150);
        m_breedte = ini.leesGetal(sectie, u"ScreenWidth", 150);
        VensterlijstVastgepind = ini.leesBool(sectie, u"Pin", true);
    }
    move(m_links, m_boven);
    resize(m_breedte, m_hoogte);
    m_breedtepassing->begin();
    // The minimum and the fitted width come after the stored size, so they correct a size that is
    // too small for the contents.
    EnsureMinimumClientSize(this);
    pasBreedteAan();
    GrdVenster->zetKolombreedte(0, std::max(1, GrdVenster->viewport()->width()));
    ButPuspin->setChecked(VensterlijstVastgepind);
    // The window is still hidden here, so the flag can be set without showing it again.
    setWindowFlag(Qt::WindowStaysOnTopHint, VensterlijstVastgepind);
}

void TFrmVensters::zetOpVoorgrond(bool vast)
{
    if (!isVisible()) {
        setWindowFlag(Qt::WindowStaysOnTopHint, vast);
        return;
    }
    // A change of the flags hides the window; it is shown again where it was.
    const QPoint plaats = pos();
    // Must be set before show() and cleared after it, because setVisible() tests it.
    m_opnieuwTonen = true;
    setWindowFlag(Qt::WindowStaysOnTopHint, vast);
    move(plaats);
    show();
    m_opnieuwTonen = false;
}

void TFrmVensters::ButPuspinClick()
{
    VensterlijstVastgepind = ButPuspin->isChecked();
    zetOpVoorgrond(VensterlijstVastgepind);
}

void TFrmVensters::FormDeactivate()
{
    // These match the calls in FormShow(): x() and y() include the window frame as move() does,
    // width() and height() leave it out as resize() does. The window therefore does not creep or
    // grow from one session to the next.
    m_boven = y();
    m_links = x();
    m_hoogte = height();
    m_breedte = width();
    ClsIniBestand ini(layoutpad());
    const QStringView sectie(Sectie);
    ini.schrijfGetal(sectie, u"ScreenTop", m_boven);
    ini.schrijfGetal(sectie, u"ScreenLeft", m_links);
    ini.schrijfGetal(sectie, u"ScreenHeight", m_hoogte);
    ini.schrijfGetal(sectie, u"ScreenWidth", m_breedte);
    ini.schrijfBool(sectie, u"Pin", VensterlijstVastgepind);
    // The saving is handed over as a function, so that a failure is dealt with in the helper and
    // not here.
    NsIniVelden::BewaarOfMeld(QString(), ini.pad(), [&ini] { ini.bewaar(); }, NsIniVelden::Bewaarmelding::Loggen);
}

void TFrmVensters::closeEvent(QCloseEvent* gebeurtenis)
{
    // Once the user has closed the list, new windows no longer bring it back. A close during
    // shutdown does not count as that choice.
    if (!Nskestrum::Closing)
        VensterlijstTonen = false;
    ClsVensterFrame::closeEvent(gebeurtenis);
}

void TFrmVensters::resizeEvent(QResizeEvent* gebeurtenis)
{
    ClsVensterFrame::resizeEvent(gebeurtenis);
    // The viewport can have no width before the layout has run; the column then gets 1.
    GrdVenster->zetKolombreedte(0, std::max(1, GrdVenster->viewport()->width()));
}

void TFrmVensters::changeEvent(QEvent* gebeurtenis)
{
    ClsVensterFrame::changeEvent(gebeurtenis);
    // The event comes for gaining as well as losing activation; only the loss stores the layout,
    // and only while the window is visible.
    if (gebeurtenis->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        FormDeactivate();
}

bool TFrmVensters::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // The column follows the viewport itself: the window's resize comes before the layout
    // gives the grid its new size.
    if (object == GrdVenster->viewport() && gebeurtenis->type() == QEvent::Resize)
        GrdVenster->zetKolombreedte(0, std::max(1, GrdVenster->viewport()->width()));
    // Runs before the grid handles the press and for every mouse button. The row under the mouse
    // is thus current by the time a click or a command from the context menu asks huidigeRij(). A
    // press on the filler row changes nothing.
    if (object == GrdVenster->viewport() && gebeurtenis->type() == QEvent::MouseButtonPress) {
        const auto* muis = static_cast<QMouseEvent*>(gebeurtenis);
        int kolom = 0;
        int rij = 0;
        if (GrdVenster->celOp(muis->position().toPoint(), kolom, rij) && rij >= 0 && rij < m_lijst.size())
            GrdVenster->setCurrentCell(rij, 0);
    }
    // The press is not swallowed here, so the grid can still turn it into its own click signals.
    return ClsVensterFrame::eventFilter(object, gebeurtenis);
}
