/*
 * Shows the person's life course, the linked material files with their data, and the note, in
 * split panes that can each be switched off. Opbouwen first applies the screen preferences through
 * indeling and then lets materiaalTonen fill the material panel from the current person, whose
 * huidigMateriaal is the row that the picture, title, event list, slider and buttons refer to.
 * User actions that change or move through the material go to m_bewerkingen. While materiaalTonen
 * runs, m_bezig keeps the slider from answering its own update with a new choice.
 */
#include "app/tabs/ClsTabPersoon.h"

#include "app/tabs/NsMateriaalweergave.h"
#include "database/ClsDatabase.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/NsShell.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/ClsLayout.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "ui/base/ClsKolompassing.h"
#include "ui/base/ClsSplitterpassing.h"
#include "ui/media/TFrmViewerFoto.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Materiaalpaden.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSlider>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QUrl>

using namespace Qt::StringLiterals;
using Zet = ClsMateriaalbewerkingen::Zet;

namespace {

// The picture area: a label that reports clicks and double clicks.
class Fotovlak final : public QLabel {
public:
    std::function<void(Qt::KeyboardModifiers)> klik;
    std::function<void()> dubbelklik;

protected:
    // Qt sends a press before it sends a double click, so klik has already run when dubbelklik
    // comes. FotoKlik acts only with Shift or Ctrl held and FotoDubbelklik only without them, so
    // with the keys unchanged one gesture does not set off both. The keys come from the keyboard's
    // present state as well as from the event, so either source is enough.
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && klik)
            klik(QGuiApplication::queryKeyboardModifiers() | e->modifiers());
        QLabel::mousePressEvent(e);
    }
    // The base method is not called: Qt's default for a double click is to call mousePressEvent,
    // which would run klik a second time.
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && dubbelklik)
            dubbelklik();
    }
};

// The room between the rows of the material panel, as the style gives it.
constexpr int Tussenruimte = 6;

QGroupBox* paneel(const QString& naam, const QString& titel, QWidget* ouder)
{
    auto* p = new QGroupBox(Vertaal(titel), ouder);
    p->setObjectName(naam);
    QFont vet = p->font();
    vet.setBold(true);
    p->setFont(vet);
    return p;
}

} // namespace

ClsTabPersoon::ClsTabPersoon(ClsHoofdvensterToegang& venster) : m_venster(venster), m_bewerkingen(venster)
{
    m_widget = new QWidget;
    m_widget->setObjectName(u"TabPersoon"_s);
    m_verticaal = new QSplitter(Qt::Vertical, m_widget);
    ClsFormulierbouwer::vul(m_widget, m_verticaal);
    m_boven = new QSplitter(Qt::Horizontal, m_verticaal);
    m_boven->setObjectName(u"pnlChronologieEnMateriaal"_s);

    pnlChronologie = paneel(u"pnlChronologie"_s, u"Leeftijdoverzicht"_s, m_boven);
    GrdLevensloop = new ClsHtmlGrid(pnlChronologie);
    GrdLevensloop->setFont(QFont());
    GrdLevensloop->setColumnCount(2);
    GrdLevensloop->setRowCount(2);
    GrdLevensloop->zetVasteRijen(1);
    GrdLevensloop->setToolTip(QString());
    ClsFormulierbouwer::vul(pnlChronologie, GrdLevensloop, 2);
    m_levensloopKolom = new ClsKolompassing(*GrdLevensloop, 1, GrdLevensloop->columnWidth(1), this);
    // The pane needs both columns, the grid's frame and its scroll bar; the material keeps
    // at least a third of the row.
    m_levensloopPaneel = new ClsSplitterpassing(
        *m_boven, 0,
        [this] {
            const int rand = 2 * GrdLevensloop->frameWidth() + GrdLevensloop->verticalScrollBar()->sizeHint().width();
            // The group box's own rim, taken as the difference between the two widths. Before the
            // layout has run the grid can be wider than its box, and the limit at zero then keeps
            // this from reducing the wanted width.
            const int binnen = pnlChronologie->width() - GrdLevensloop->width();
            return GrdLevensloop->kolombreedte(0) + GrdLevensloop->kolombreedte(1) + rand + std::max(0, binnen);
        },
        1.0 / 3, this);

    pnlMateriaal = paneel(u"pnlMateriaal"_s, u"Materiaal"_s, m_boven);
    auto* fotopaneel = new QWidget(pnlMateriaal);
    fotopaneel->setObjectName(u"PnlFoto"_s);
    fotopaneel->setFont(QFont());
    auto* vlak = new Fotovlak;
    vlak->klik = [this](Qt::KeyboardModifiers t) { FotoKlik(t); };
    vlak->dubbelklik = [this] { FotoDubbelklik(); };
    Foto = vlak;
    Foto->setObjectName(u"Foto"_s);
    Foto->setAlignment(Qt::AlignCenter);
    Foto->setMinimumSize(50, 50);
    Foto->setToolTip(Vertaal(u"Gebruik rechter muisknop voor toevoegen en verwijderen van materiaal"_s));
    StaticTextMelding = new QLabel(fotopaneel);
    StaticTextMelding->setObjectName(u"StaticTextMelding"_s);
    StaticTextMelding->setAlignment(Qt::AlignCenter);
    StaticTextMelding->setWordWrap(true);
    StaticTextMelding->setStyleSheet(u"color: red; font-weight: bold; margin-top: 25px"_s);
    StaticTextMelding->hide();
    LabelMateriaalGebeurtenis = new QLabel(Vertaal(u"Hoort bij"_s), fotopaneel);
    QFont vet = LabelMateriaalGebeurtenis->font();
    vet.setBold(true);
    LabelMateriaalGebeurtenis->setFont(vet);
    PhotEvnt = new QComboBox(fotopaneel);
    PhotEvnt->setObjectName(u"_PHOTEVNT"_s);
    {
        ClsFormulierbouwer b(fotopaneel, ClsFormulierbouwer::Marges{0, 0, 0, 0, 0, Tussenruimte, Tussenruimte});
        b.band(Foto, 1);
        b.band(StaticTextMelding);
        b.delenRij({{LabelMateriaalGebeurtenis}, {PhotEvnt, 1}});
    }
    fotopaneel->setContextMenuPolicy(Qt::CustomContextMenu);
    PhotTitl = new QPlainTextEdit(pnlMateriaal);
    PhotTitl->setObjectName(u"_PHOTTITL"_s);
    PhotTitl->setFont(QFont());
    // A setting of zero or less counts as 30 and no height goes below 20: 0 gives 30, 12 gives 20
    // and 45 stays 45.
    PhotTitl->setFixedHeight(std::max(20, Nsprogrammasettings::Layout.MainScreen.PanelFotoTitleHeight > 0
                                               ? Nsprogrammasettings::Layout.MainScreen.PanelFotoTitleHeight
                                               : 30));

    auto* knoppen = new QWidget(pnlMateriaal);
    knoppen->setObjectName(u"PnlKnoppen"_s);
    knoppen->setFont(QFont());
    const auto knop = [&](const QString& naam, const QString& tekst, const QString& hint) {
        auto* k = new QToolButton(knoppen);
        k->setObjectName(naam);
        k->setText(tekst);
        k->setToolTip(Vertaal(hint));
        return k;
    };
    ButFotoStart = knop(u"ButFotoStart"_s, u"|<"_s, u"Naar eerste bestand"_s);
    ButFotoPrev = knop(u"ButFotoPrev"_s, u"<"_s, u"Naar vorige bestand"_s);
    ButMediaPlay = knop(u"ButMediaPlay"_s, u">>"_s, u"Open bestand..."_s);
    ButFotoNext = knop(u"ButFotoNext"_s, u">"_s, u"Naar volgende bestand"_s);
    ButFotoEnd = knop(u"ButFotoEnd"_s, u">|"_s, u"Naar laatste bestand"_s);
    PhotPriv = new QCheckBox(Vertaal(u"Publiceren"_s), knoppen);
    PhotPriv->setObjectName(u"_PHOTPRIV"_s);
    PhotPriv->setToolTip(Vertaal(u"Zet een vinkje als de foto in rapportage moet verschijnen"_s));
    TrackBarFoto = new QSlider(Qt::Horizontal, knoppen);
    TrackBarFoto->setObjectName(u"TrackBarFoto"_s);
    // Slider positions are zero-based rows of the material list; materiaalTonen sets the maximum
    // to match its length.
    TrackBarFoto->setMinimum(0);
    LblMateriaal = new QLabel(knoppen);
    LblMateriaal->setObjectName(u"LblMateriaal"_s);
    ImgKoppelingen = knop(u"imgKoppelingen"_s, u"\u2637"_s, u"Toon de andere personen waaraan dit bestand gekoppeld is."_s);
    LblAantalKoppelingen = new QLabel(knoppen);
    LblAantalKoppelingen->setToolTip(Vertaal(u"Het aantal andere personen waaraan dit bestand gekoppeld is."_s));
    // The buttons, the publish mark, the slider and the count centred; the links at the right.
    {
        ClsFormulierbouwer rij(knoppen, ClsFormulierbouwer::Marges{0, 0, 0, 0, 0, 0, 5});
        rij.delenRij({{nullptr, 1}, {ButFotoStart}, {ButFotoPrev}, {ButMediaPlay}, {ButFotoNext}, {ButFotoEnd},
                      {PhotPriv}, {TrackBarFoto}, {LblMateriaal}, {nullptr, 1}, {ImgKoppelingen},
                      {LblAantalKoppelingen}});
        rij.geenRuimteOnder();
    }
    {
        ClsFormulierbouwer b(pnlMateriaal, ClsFormulierbouwer::Marges{2, 2, 2, 2, 0, Tussenruimte});
        b.band(fotopaneel, 1);
        b.band(PhotTitl);
        b.band(knoppen);
    }

    pnlPersoonBottom = paneel(u"pnlPersoonBottom"_s, u"Notitie"_s, m_verticaal);
    Notitie = new QPlainTextEdit(pnlPersoonBottom);
    Notitie->setObjectName(u"_NOTE"_s);
    Notitie->setFont(QFont());
    Notitie->setToolTip(Vertaal(u"Notitie bij persoon"_s));
    ClsFormulierbouwer::vul(pnlPersoonBottom, Notitie, 2);

    PupFoto = new QMenu(m_widget);
    Koppelen = PupFoto->addAction(Vertaal(u"Bestand koppelen..."_s));
    Ontkoppelen = PupFoto->addAction(Vertaal(u"Bestand ontkoppelen..."_s));
    PupFoto->addSeparator();
    MitMatVooraan = PupFoto->addAction(Vertaal(u"Vooraan"_s));
    MitMatNaarvoren = PupFoto->addAction(Vertaal(u"Naar voren"_s));
    MitMatNaarachteren = PupFoto->addAction(Vertaal(u"Naar achteren"_s));
    MitMatAchteraan = PupFoto->addAction(Vertaal(u"Achteraan"_s));
    m_anderenMenu = new QMenu(m_widget);

    QObject::connect(Koppelen, &QAction::triggered, this, [this] { KoppelBestanden(); });
    QObject::connect(Ontkoppelen, &QAction::triggered, this, [this] { m_bewerkingen.Ontkoppel(); });
    QObject::connect(MitMatVooraan, &QAction::triggered, this, [this] { m_bewerkingen.Verplaats(Zet::Vooraan); });
    QObject::connect(MitMatNaarvoren, &QAction::triggered, this, [this] { m_bewerkingen.Verplaats(Zet::Naarvoren); });
    QObject::connect(MitMatNaarachteren, &QAction::triggered, this,
                     [this] { m_bewerkingen.Verplaats(Zet::Naarachteren); });
    QObject::connect(MitMatAchteraan, &QAction::triggered, this, [this] { m_bewerkingen.Verplaats(Zet::Achteraan); });
    QObject::connect(fotopaneel, &QWidget::customContextMenuRequested, this, [this, fotopaneel](const QPoint& p) {
        // Runs before the menu opens, and so before a menu action can change which material is
        // current.
        m_venster.VeldOpslaan();
        PupFoto->popup(fotopaneel->mapToGlobal(p));
    });
    const auto kies = [this](int rij) { m_bewerkingen.Kies(rij); };
    QObject::connect(ButFotoStart, &QToolButton::clicked, this, [kies] { kies(0); });
    QObject::connect(ButFotoEnd, &QToolButton::clicked, this, [this, kies] {
        if (ClsPersoonHoofdvenster* v = m_venster.HuidigePersoon())
            kies(int(v->materiaal.size()) - 1);
    });
    QObject::connect(ButFotoPrev, &QToolButton::clicked, this, [this, kies] {
        if (ClsPersoonHoofdvenster* v = m_venster.HuidigePersoon(); v != nullptr && v->huidigMateriaal != 0)
            kies(v->huidigMateriaal - 1);
    });
    QObject::connect(ButFotoNext, &QToolButton::clicked, this, [this, kies] {
        if (ClsPersoonHoofdvenster* v = m_venster.HuidigePersoon();
            v != nullptr && v->huidigMateriaal < int(v->materiaal.size()) - 1)
            kies(v->huidigMateriaal + 1);
    });
    QObject::connect(ButMediaPlay, &QToolButton::clicked, this, [this] { FotoDubbelklik(); });
    // valueChanged also fires when the program moves the slider; m_bezig tells that apart from the
    // user's dragging, and without it a refresh could choose a row again.
    QObject::connect(TrackBarFoto, &QSlider::valueChanged, this, [this](int waarde) {
        if (!m_bezig)
            m_bewerkingen.Kies(waarde);
    });
    // clicked fires for the user only, not for the setChecked in materiaalTonen, so refreshing the
    // panel does not call Publiceer. Whether Shift is held is passed along as the second argument.
    QObject::connect(PhotPriv, &QCheckBox::clicked, this, [this](bool aan) {
        m_bewerkingen.Publiceer(aan, QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
    });
    QObject::connect(ImgKoppelingen, &QToolButton::clicked, this,
                     [this] { AnderePersonenMenu()->popup(QCursor::pos()); });
    m_widget->resize(800, 600);
    m_verticaal->setSizes({360, 240});
}

ClsTabPersoon::~ClsTabPersoon()
{
    if (m_widget->parent() == nullptr)
        delete m_widget;
}

QWidget* ClsTabPersoon::Widget()
{
    return m_widget;
}

// Brings the panes in line with the screen preferences. The sizes are set again only when a pane
// was switched on or off, so that splitter positions the user has dragged survive an ordinary
// refresh.
void ClsTabPersoon::indeling()
{
    const auto& scherm = Nsinstellingen::PreferencesScreenMain;
    const bool chronoGewijzigd = m_chronologie != scherm.ChronologyVisible;
    const bool matGewijzigd = m_materiaal != scherm.ShowImages;
    const bool notitieGewijzigd = m_notitie != scherm.ShowNote;
    m_chronologie = scherm.ChronologyVisible;
    m_materiaal = scherm.ShowImages;
    m_notitie = scherm.ShowNote;
    pnlChronologie->setVisible(m_chronologie);
    pnlMateriaal->setVisible(m_materiaal);
    pnlPersoonBottom->setVisible(m_notitie);
    QPalette kleur = Notitie->palette();
    kleur.setColor(QPalette::Base, NsKleuren::NaarQColor(Nsinstellingen::PreferencesScreen.ColorSecondary));
    Notitie->setPalette(kleur);
    // Image 1 marks a tab whose note has text, and -1 stands for no image; the text is the one in
    // the field at this moment.
    m_afbeelding = Nsinstellingen::PreferencesScreen.ShowTabNote && !Notitie->toPlainText().isEmpty() ? 1 : -1;
    if (notitieGewijzigd && m_notitie) {
        // Two thirds of the stored height, but at least 60 is left for the note: with a stored
        // height of 600 and a splitter of 420 the upper part gets 360 instead of 400 and the note
        // 60.
        const int hoogte = std::min(Nsprogrammasettings::Layout.MainScreen.PanelLeftHeight * 2 / 3,
                                    m_verticaal->height() - 60);
        m_verticaal->setSizes({hoogte, std::max(1, m_verticaal->height() - hoogte)});
    }
    // With both panes off the whole upper row goes, which leaves the room to the note.
    m_boven->setVisible(m_chronologie || m_materiaal);
    if (m_chronologie && m_materiaal && (chronoGewijzigd || matGewijzigd)) {
        const int helft = m_boven->width() / 2;
        m_boven->setSizes({helft, m_boven->width() - helft});
    }
    pnlChronologie->setTitle(Vertaal(u"Leeftijdoverzicht"_s));
    pnlMateriaal->setTitle(Vertaal(u"Materiaal"_s));
}

void ClsTabPersoon::Opbouwen(bool)
{
    // indeling comes first, because the panes have to be shown or hidden before
    // ToonMateriaalBestand reads the size of the picture area.
    indeling();
    materiaalTonen();
}

// Also serves materiaalTonen when there is no person or database. m_hoortBij and the entries of
// PhotEvnt belong together by index, so they are emptied together.
void ClsTabPersoon::Leegmaken()
{
    m_hoortBij.clear();
    m_anderen.clear();
    PhotEvnt->clear();
    Foto->clear();
    StaticTextMelding->hide();
    Notitie->clear();
    PhotTitl->clear();
    LblMateriaal->clear();
    m_afbeelding = -1;
}

// Logs one text and shows another: the log gets the cause, the user the translated message with
// the path. The picture is cleared so that no earlier one stands beside the message.
void ClsTabPersoon::toonFout(const QString& logtekst, const QString& pad)
{
    ClsLog::Instantie().Waarschuwing(logtekst);
    Foto->clear();
    StaticTextMelding->setText(Vertaal(u"Kan bestand niet tonen:"_s) + u"\r\n"_s + pad);
    StaticTextMelding->show();
}

// Shows the row's file as a scaled picture or as an icon and gives back its path. The result is
// empty without a database, for a row with Id 0, for a row without a file name and when
// VolledigPad gives no path. A file that is missing or can't be drawn still gives its path, so a
// filled result does not mean that a picture is showing.
QString ClsTabPersoon::ToonMateriaalBestand(const ClsMateriaalHoofdvenster& rij)
{
    Foto->clear();
    StaticTextMelding->hide();
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db == nullptr || rij.Materiaal.Id == 0)
        return QString();
    const QString naam = db->materiaalteksten.geefTekst(rij.Materiaal.PadId);
    if (naam.isEmpty())
        return QString();
    const QString map = ClsMateriaalbewerkingen::Materiaalmap();
    const QString pad = m_bewerkingen.VolledigPad(rij);
    // A name that leads outside the folder counts as missing: it is never looked up.
    if (pad.isEmpty() || !Bestandsdiensten().bestaat(pad)) {
        toonFout(u"Het bestand "_s + naam + u" staat niet in de map "_s + map, pad.isEmpty() ? map + naam : pad);
        return pad;
    }
    if (NsMateriaalweergave::IsAfbeelding(pad)) {
        // Until the layout has given the label a width beyond its minimum of 50, the picture is
        // scaled for 400 by 300.
        const QSize vak = Foto->size().isValid() && Foto->width() > 50 ? Foto->size() : QSize(400, 300);
        const QPixmap beeld = NsMateriaalweergave::LaadAfbeelding(pad, vak);
        if (beeld.isNull()) {
            toonFout(u"De grafische module kan afbeelding "_s + naam + u" niet tonen."_s, pad);
            return pad;
        }
        Foto->setPixmap(beeld);
    } else {
        Foto->setPixmap(NsMateriaalweergave::Bestandspictogram(pad, QSize(64, 64)));
    }
    return pad;
}

void ClsTabPersoon::materiaalTonen()
{
    ClsPersoonHoofdvenster* v = m_venster.HuidigePersoon();
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (v == nullptr || db == nullptr) {
        Leegmaken();
        return;
    }
    // Set after the early return above and cleared in the last statement, so that the return can't
    // leave it on; in between, the slider's signals are ignored.
    m_bezig = true;
    const int n = int(v->materiaal.size());
    StaticTextMelding->hide();
    PhotTitl->setEnabled(n > 0);
    PhotTitl->setToolTip(n > 0 ? Vertaal(u"Omschrijving van materiaal"_s)
                               : Vertaal(u"Gebruik rechter muisknop voor toevoegen en verwijderen van materiaal"_s));
    QPalette kleur = PhotTitl->palette();
    kleur.setColor(QPalette::Base, n > 0 ? NsKleuren::NaarQColor(Nsinstellingen::PreferencesScreen.ColorSecondary)
                                         : m_widget->palette().color(QPalette::Button));
    PhotTitl->setPalette(kleur);
    PhotPriv->setEnabled(n > 0);
    if (n == 0)
        PhotPriv->setChecked(false);
    else
        PhotPriv->setChecked(v->HuidigMateriaal().Materiaal.isPubliek());
    Ontkoppelen->setEnabled(n > 0);
    PhotEvnt->setVisible(n > 0);
    LabelMateriaalGebeurtenis->setVisible(n > 0);
    PhotTitl->setPlainText(n > 0 ? db->materiaalteksten.geefTekst(v->HuidigMateriaal().Materiaal.OmschrijvingId)
                                 : QString());
    const int maximum = std::max(0, n - 1);
    // The maximum goes before the value, because a slider cuts its value off at the current
    // maximum. With 25 files the maximum is 24 and the page step 2; with 5 files 4 / 10 would be
    // 0, so the step is raised to 1.
    TrackBarFoto->setMaximum(maximum);
    TrackBarFoto->setValue(std::max(0, v->huidigMateriaal));
    TrackBarFoto->setPageStep(std::max(1, maximum / 10));
    ToonMateriaalBestand(n > 0 ? v->HuidigMateriaal() : ClsMateriaalHoofdvenster());

    m_bewerkingen.HerstelGebeurtenissen();
    m_hoortBij.clear();
    PhotEvnt->clear();
    // These two lists and the entries of PhotEvnt run in step: the item at an index has its code
    // and record id at the same index. They are cleared even when there is no material, so that
    // nothing of the former row remains.
    v->gebeurtenisCodes.clear();
    v->gebeurtenisRecordIds.clear();
    if (n > 0) {
        m_hoortBij = ClsMateriaalGebeurtenissen::Lijst(v->persoon, m_bewerkingen.Relaties(), m_bewerkingen.Feiten());
        for (const auto& item : m_hoortBij) {
            PhotEvnt->addItem(item.tekst);
            v->gebeurtenisCodes.push_back(item.code);
            v->gebeurtenisRecordIds.push_back(int32_t(item.record));
        }
        const ClsMateriaalHoofdvenster& rij = v->HuidigMateriaal();
        // A combo box selects its first entry as soon as it is filled, so the event stored with
        // the row is chosen after the loop.
        PhotEvnt->setCurrentIndex(ClsMateriaalGebeurtenissen::GekozenItem(m_hoortBij, rij.MateriaalGebeurtenis,
                                                                          rij.GebeurtenisId));
    }
    knoppenBijwerken();
    // Counts from 1 for the user: index 3 in a list of 12 files reads 4:12.
    LblMateriaal->setText(n > 0 ? QString::number(v->huidigMateriaal + 1) + u':' + QString::number(n) : QString());
    m_anderen = m_bewerkingen.AnderePersonen();
    ImgKoppelingen->setEnabled(!m_anderen.empty());
    LblAantalKoppelingen->setText(QString::number(m_anderen.size()));
    LblAantalKoppelingen->setVisible(!m_anderen.empty());
    m_bezig = false;
}

// Sets the buttons and menu actions by the number of files n and the current row c. With three
// files and row 0 current, only the steps towards the end are on, both as buttons and in the menu.
void ClsTabPersoon::knoppenBijwerken()
{
    ClsPersoonHoofdvenster* v = m_venster.HuidigePersoon();
    const int n = v != nullptr ? int(v->materiaal.size()) : 0;
    const int c = v != nullptr ? v->huidigMateriaal : -1;
    if (n == 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{ButFotoPrev, ButFotoNext, ButFotoStart, ButFotoEnd,
                                                           TrackBarFoto, ButMediaPlay})
            w->setEnabled(false);
        for (QAction* a : {MitMatVooraan, MitMatNaarvoren, MitMatNaarachteren, MitMatAchteraan})
            a->setEnabled(false);
        return;
    }
    TrackBarFoto->setEnabled(true);
    ButMediaPlay->setEnabled(true);
    MitMatNaarvoren->setEnabled(c != 0);
    MitMatVooraan->setEnabled(c != 0);
    MitMatNaarachteren->setEnabled(c != n - 1);
    MitMatAchteraan->setEnabled(c != n - 1);
    Ontkoppelen->setEnabled(true);
    // A single file can be opened and unlinked but not browsed; the four move actions are already
    // off, as row 0 is both first and last.
    if (n == 1) {
        for (QWidget* w : std::initializer_list<QWidget*>{ButFotoPrev, ButFotoNext, ButFotoStart, ButFotoEnd, TrackBarFoto})
            w->setEnabled(false);
        return;
    }
    ButFotoPrev->setEnabled(c != 0);
    ButFotoStart->setEnabled(c != 0);
    ButFotoNext->setEnabled(c != n - 1);
    ButFotoEnd->setEnabled(c != n - 1);
}

// Serves the double click and the open button alike. With Shift or Ctrl held it does nothing,
// since on the picture those clicks belong to FotoKlik.
void ClsTabPersoon::FotoDubbelklik()
{
    ClsPersoonHoofdvenster* v = m_venster.HuidigePersoon();
    const auto toetsen = QGuiApplication::queryKeyboardModifiers();
    if (v == nullptr || v->materiaal.empty() || toetsen.testFlag(Qt::ShiftModifier)
        || toetsen.testFlag(Qt::ControlModifier))
        return;
    // A picture opens in the viewer, any other file with its program.
    const QString pad = m_bewerkingen.VolledigPad(v->HuidigMateriaal());
    if (NsMateriaalweergave::IsAfbeelding(pad) && Bestandsdiensten().bestaat(pad))
        TFrmViewerFoto::Toon(m_widget->window(), pad);
    else
        m_bewerkingen.OpenHuidig();
}

// Shift calls ShowInformation and goes before Ctrl when both are held; Ctrl opens the file. A
// plain click does nothing.
void ClsTabPersoon::FotoKlik(Qt::KeyboardModifiers toetsen)
{
    ClsPersoonHoofdvenster* v = m_venster.HuidigePersoon();
    if (v == nullptr || v->materiaal.empty())
        return;
    const QString pad = m_bewerkingen.VolledigPad(v->HuidigMateriaal());
    if (pad.isEmpty())
        return;
    if (toetsen.testFlag(Qt::ShiftModifier))
        ShowInformation(pad);
    else if (toetsen.testFlag(Qt::ControlModifier))
        m_bewerkingen.OpenHuidig();
}

void ClsTabPersoon::KoppelBestanden()
{
    m_venster.VeldOpslaan();
    if (!ClsMateriaalbewerkingen::MapBekend())
        return;
    // An unset callback and an empty choice both come out as an empty list, and then nothing is
    // remembered or linked.
    const QStringList bestanden = kiesBestanden ? kiesBestanden() : QStringList();
    if (bestanden.isEmpty())
        return;
    // The folder of the first file is kept with a slash at the end: /foto/oud/a.jpg gives
    // /foto/oud/.
    Nseigenschappen::RecentMaterialFolder = QFileInfo(bestanden.front()).absolutePath() + u'/';
    m_bewerkingen.KoppelBestanden(bestanden, vraagLocatie);
}

QMenu* ClsTabPersoon::AnderePersonenMenu()
{
    // Clearing the menu deletes the actions it owns and with them their connections, so nothing
    // piles up when it is built again.
    m_anderenMenu->clear();
    ClsDatabase* db = Nskestrum::OpenDatabase;
    ClsPersoonHoofdvenster* v = m_venster.HuidigePersoon();
    if (db == nullptr || v == nullptr)
        return m_anderenMenu;
    // Settled while the menu is built and copied into each action, so a later change of material
    // does not alter it.
    const bool onthouden = v->HuidigMateriaalRecord() != 0;
    for (const uint32_t id : m_anderen) {
        const ClsPersoonRecord p = db->leesPersoon(id);
        QAction* a = m_anderenMenu->addAction(db->persoonWeergavenaam(p, true, false));
        a->setData(id);
        QObject::connect(a, &QAction::triggered, this, [this, id, onthouden] { m_venster.GaNaarPersoon(id, onthouden, true); });
    }
    return m_anderenMenu;
}

void ClsTabPersoon::LevensloopGevuld()
{
    // Column 1 is fitted first, because the pane's wanted width is the sum of both column widths,
    // the frame, the scroll bar and the rim.
    if (m_levensloopKolom != nullptr)
        m_levensloopKolom->pasAan();
    if (m_levensloopPaneel != nullptr)
        m_levensloopPaneel->pasAan();
}
