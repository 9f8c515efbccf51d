/*
 * Carries a window from its finished design to its place on the screen and back. Construeer runs
 * the one-time steps in a fixed order: fonts, scaling, read-only mode, grid colours and the status
 * panels of other windows. Later the Qt side calls voorTonen, centreerBijTonen and naTonen around
 * a showing and naVerbergen after a hide, guided by the kind the window passed. The main window is
 * shared by all windows through one guarded pointer, and the static calls for edited fields go
 * over the application's top-level windows.
 */
#include "ui/base/ClsVensterbasis.h"

#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/Nsstyle.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TFrmVensters.h"
#include "ui/base/Vensterinformatie.h"

#include "platform/widgets/ClsKleurbaarGrid.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "platform/widgets/NsKleuren.h"
#include "platform/widgets/NsKlassennamen.h"
#include "settings/ClsIniVelden.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "util/Nskestrum.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

bool AlleenLezenModus = false;

namespace {

// The guarded pointer turns null by itself when the main window is destroyed, so callers of
// Hoofdvenster must expect null at the end of the program as well as before the first
// ZetHoofdvenster.
QPointer<QWidget>& hoofdvenster()
{
    static QPointer<QWidget> venster;
    return venster;
}

// Window kinds of the single-instance windows whose status panels are re-set.
constexpr VensterSoort SoortPersonenlijst = 2;
constexpr VensterSoort SoortGroepen = 14;

QWidget* levendVenster(VensterSoort soort)
{
    const auto verwijzing = VensterRegister.zoekRecord(soort);
    return verwijzing ? qobject_cast<QWidget*>(verwijzing->venster) : nullptr;
}

// Goes down only into parts whose class it does not handle. The static casts rely on the class
// name: what reports TEdit must be a QLineEdit and what reports TMemo a QPlainTextEdit. With the
// mode off this enables labels and check boxes again, so a window that wants one disabled does
// that after Construeer.
void alleenLezen(QObject* component)
{
    for (QObject* onderdeel : NsKlassennamen::Onderdelen(component)) {
        const QString klasse = NsKlassennamen::Klassenaam(onderdeel);
        if (klasse == u"TEdit") {
            static_cast<QLineEdit*>(onderdeel)->setReadOnly(AlleenLezenModus);
        } else if (klasse == u"TMemo") {
            static_cast<QPlainTextEdit*>(onderdeel)->setReadOnly(AlleenLezenModus);
        } else if (klasse == u"TLabel" || klasse == u"TCheckBox" || klasse == u"TRadioButton"
                   || klasse == u"TAdvOfficeCheckBox") {
            if (auto* widget = qobject_cast<QWidget*>(onderdeel))
                widget->setEnabled(!AlleenLezenModus);
        } else {
            alleenLezen(onderdeel);
        }
    }
}

} // namespace

ClsVensterbasis::ClsVensterbasis(QWidget& venster, QObject* eigenaar, Randstijl stijl)
    : m_venster(&venster), m_eigenaar(eigenaar), m_randstijl(stijl)
{
}

ClsVensterbasis::~ClsVensterbasis() = default;

void ClsVensterbasis::Construeer()
{
    if (m_geconstrueerd)
        return;
    // Set before the steps run, so that an override that calls Construeer again returns at once
    // instead of scaling twice.
    m_geconstrueerd = true;
    grids.clear();
    shiftIngedrukt = false;
    ctrlIngedrukt = false;
    laatsteMuisX = 0;
    laatsteMuisY = 0;
    zetSchermlettertypen();
    m_schaalBasis = 10;
    Nsstyle::ApplyStyle(m_eigenaar);
    SchaalComponenten();
    SchaalClientgrootte();
    AlleenLezenToepassen(m_eigenaar);
    VerzamelGrids(m_eigenaar);
    KleurGrids();
    // From here on the controls have the user's size. Keeping that as the new base makes a later
    // scaling start from it; from 10 it would enlarge them a second time.
    m_schaalBasis = Nsstyle::ScaleOffset();
    // The border style is read for centring only here, so zetRandstijl must come before Construeer
    // to change whether the window is centred.
    m_centreren = m_randstijl == Randstijl::Dialoog;
    NaConstructie();
}

void ClsVensterbasis::zetSchermlettertypen()
{
    // The title bar's font belongs to the window manager; hints, menus and message boxes
    // take the size.
    const int punten = Nsstyle::ScaleOffset() * 9 / 10;
    QFont hint = QToolTip::font();
    hint.setPointSize(punten);
    QToolTip::setFont(hint);
    for (const char* klasse : {"QMenu", "QMenuBar", "QMessageBox"}) {
        QFont lettertype = QApplication::font(klasse);
        lettertype.setPointSize(punten);
        QApplication::setFont(lettertype, klasse);
    }
}

// Read back from the hint font, which gets the same size as the menus and message boxes. The
// division drops the fraction: font size 12 gives 10 points, 10 gives 9.
int ClsVensterbasis::Schermlettergrootte()
{
    return QToolTip::font().pointSize();
}

bool ClsVensterbasis::BuitenScherm(const QRect& venster, const QSize& scherm)
{
    // Only the size of the screen is known here, so its top left corner is taken to be 0,0. On a
    // screen 1920 wide a left edge of 1920 still counts as on it and 1921 does not.
    return venster.top() > scherm.height() || venster.top() + venster.height() < 0
           || venster.left() > scherm.width() || venster.left() + venster.width() < 0;
}

void ClsVensterbasis::HoudOpScherm()
{
    if (QGuiApplication::screens().size() != 1)
        return;
    const QScreen* scherm = QGuiApplication::primaryScreen();
    const QRect kader = m_venster->frameGeometry();
    if (!BuitenScherm(kader, scherm->geometry().size()))
        return;
    const QRect ruimte = scherm->availableGeometry();
    // QRect::right() is the last pixel inside, hence the + 1. In an area from 0 to 1919 a window
    // 800 wide with its left edge at 2500 moves to 1120. The maximum is taken last, so a window
    // larger than the area lines up with its left and top edges and runs over at the other side.
    const int x = std::max(ruimte.left(), std::min(kader.left(), ruimte.right() + 1 - kader.width()));
    const int y = std::max(ruimte.top(), std::min(kader.top(), ruimte.bottom() + 1 - kader.height()));
    m_venster->move(x, y);
}

void ClsVensterbasis::SchaalComponenten()
{
    Nsstyle::ScaleComponents(m_venster, m_schaalBasis);
}

void ClsVensterbasis::SchaalClientgrootte()
{
    // A window laid out by Qt gets the size its layout needs at the font it has; scaling
    // its design size as well would leave an empty band.
    if (m_randstijl == Randstijl::Aanpasbaar || m_venster->layout() != nullptr)
        return;
    const int grootte = Nsstyle::ScaleOffset();
    // A base of 0 would divide by zero. At size 12 and base 10 a width of 400 becomes 480.
    const int basis = m_schaalBasis != 0 ? m_schaalBasis : 10;
    const int breedte = m_venster->width() * grootte / basis;
    const int hoogte = m_venster->height() * grootte / basis;
    // Equal limits mean a fixed size, which a plain resize could not leave; setFixedSize moves
    // both limits along.
    if (m_venster->minimumSize() == m_venster->maximumSize()) {
        m_venster->setFixedSize(breedte, hoogte);
    } else {
        m_venster->resize(breedte, m_venster->height());
        m_venster->resize(m_venster->width(), hoogte);
    }
}

void ClsVensterbasis::AlleenLezenToepassen(QObject* component)
{
    alleenLezen(component);
}

void ClsVensterbasis::Standaardindeling(QObject*)
{
}

void ClsVensterbasis::NaConstructie()
{
    if (QWidget* personenlijst = levendVenster(SoortPersonenlijst)) {
        VernieuwStatusPersonenlijst(personenlijst);
        personenlijst->repaint();
    }
    if (QWidget* groepen = levendVenster(SoortGroepen))
        VernieuwStatusPersonenlijst(groepen);
}

void ClsVensterbasis::NeemVeldenIn()
{
    // A command may come from any window (the save key works in all of them): each window
    // takes in its own field, and one whose field holds no change does nothing. Taking one
    // in may ask a question or rebuild a window, which can make or end other windows.
    QList<QPointer<QWidget>> vensters;
    // The list is copied into guarded pointers first. A window destroyed on the way then reads as
    // null and is passed over, and one made meanwhile is not visited.
    for (QWidget* venster : QApplication::topLevelWidgets())
        vensters.append(venster);
    for (const QPointer<QWidget>& venster : vensters)
        if (auto* basis = dynamic_cast<ClsVensterbasis*>(venster.data()))
            basis->VeldInnemen();
}

void ClsVensterbasis::MeldWijziging()
{
    if (auto* hoofd = dynamic_cast<ClsVensterbasis*>(Hoofdvenster()))
        hoofd->WijzigingGemeld();
}

bool ClsVensterbasis::EenVeldHoudtWijziging()
{
    for (QWidget* venster : QApplication::topLevelWidgets())
        if (const auto* basis = dynamic_cast<const ClsVensterbasis*>(venster); basis != nullptr && basis->VeldHoudtWijziging())
            return true;
    return false;
}

void ClsVensterbasis::VernieuwStatusPersonenlijst(QWidget* venster)
{
    if (venster == nullptr)
        return;
    for (ClsHtmlStatusbalk* balk : venster->findChildren<ClsHtmlStatusbalk*>())
        balk->VernieuwPanelen();
}

void ClsVensterbasis::VerzamelGrids(QObject* component)
{
    grids.clear();
    verzamel(component);
}

// Kept apart from VerzamelGrids because the recursion must not empty the list again. A grid needs
// both the class name and the ClsKleurbaarGrid interface; below a part with that class name the
// search stops, whether it was added or not.
void ClsVensterbasis::verzamel(QObject* component)
{
    for (QObject* onderdeel : NsKlassennamen::Onderdelen(component)) {
        if (NsKlassennamen::Klassenaam(onderdeel) == u"TAdvStringGrid") {
            auto* grid = qobject_cast<QWidget*>(onderdeel);
            if (grid != nullptr && dynamic_cast<ClsKleurbaarGrid*>(grid) != nullptr)
                grids.append(grid);
        } else {
            verzamel(onderdeel);
        }
    }
}

// Takes the preferences as they are at this moment, so changed colours need another call. A grid
// destroyed since it was collected is skipped.
void ClsVensterbasis::KleurGrids()
{
    const auto& scherm = Nsinstellingen::PreferencesScreen;
    for (const QPointer<QWidget>& gevonden : grids) {
        auto* grid = dynamic_cast<ClsKleurbaarGrid*>(gevonden.data());
        if (grid == nullptr)
            continue;
        grid->beginUpdate();
        grid->zetSelectieKleur(NsKleuren::NaarQColor(scherm.ColorSelection));
        grid->zetSelectieTekstkleur(Qt::black);
        grid->zetRasterkleur(NsKleuren::NaarQColor(scherm.ColorFrame));
        grid->zetAchtergrondkleur(NsKleuren::NaarQColor(scherm.ColorIncludeLists ? scherm.ColorSecondary
                                                                                : NsKleuren::Knopvlak));
        grid->eindUpdate();
    }
}

void ClsVensterbasis::ZetHoofdvenster(QWidget* venster)
{
    hoofdvenster() = venster;
}

QWidget* ClsVensterbasis::Hoofdvenster()
{
    return hoofdvenster();
}

// Runs from showEvent, thus after voorTonen: for a centred window this position replaces the one
// read from the layout file, while the size read there stays.
void ClsVensterbasis::centreerBijTonen()
{
    QWidget* hoofd = Hoofdvenster();
    if (!m_centreren || hoofd == nullptr || hoofd == m_venster)
        return;
    // Native windows exist only once created, so both handles are tested. The transient parent
    // tells the window system to which window this one belongs.
    if (m_venster->windowHandle() != nullptr && hoofd->windowHandle() != nullptr)
        m_venster->windowHandle()->setTransientParent(hoofd->windowHandle());
    const QRect kader = m_venster->frameGeometry();
    const QRect bij = hoofd->frameGeometry();
    // A main window at 100 with width 1200 puts a dialog 400 wide at 100 + 400 = 500.
    m_venster->move(bij.left() + (bij.width() - kader.width()) / 2, bij.top() + (bij.height() - kader.height()) / 2);
}

// The kind holds a pointer to the layout path and a view of the section name, both read again at
// each showing and hiding. The texts behind them must therefore live as long as the window uses
// its kind.
void ClsVensterbasis::voorTonen()
{
    if (m_kind.vertalen)
        Vertaaltabel().VertaalComponent(m_venster);
    if (m_kind.sectie.isEmpty())
        return;
    static const QString programmalayout;
    const Schermplaats plaats = LeesSchermplaats(m_kind.layoutbestand != nullptr ? *m_kind.layoutbestand : programmalayout,
                                                 m_kind.sectie, m_kind.standaard);
    m_venster->move(plaats.Left, plaats.Top);
    m_venster->resize(plaats.Width, m_kind.alleenBreedte ? m_venster->height() : plaats.Height);
    EnsureMinimumClientSize(m_venster);
}

void ClsVensterbasis::naTonen()
{
    if (m_kind.soort != 0 && Vensterlijst != nullptr)
        Vensterlijst->voegVensterToe(m_venster, m_kind.soort);
}

// The place is written before the window leaves the list. Kind and Vensterlijst should be the same
// here as in naTonen, or the entry made there is not taken out.
void ClsVensterbasis::naVerbergen()
{
    if (!m_kind.sectie.isEmpty()) {
        static const QString programmalayout;
        SchrijfSchermplaats(m_kind.layoutbestand != nullptr ? *m_kind.layoutbestand : programmalayout, m_kind.sectie,
                            m_kind.standaard);
    }
    if (m_kind.soort != 0 && Vensterlijst != nullptr)
        Vensterlijst->verwijderVenster(m_venster);
}

// One visit serves both reading and writing, with the direction set by the caller's ClsIniVelden,
// so the two cannot differ in their keys.
void ClsVensterbasis::BezoekSchermplaats(ClsIniVelden& v, Schermplaats& plaats, const Schermplaats& standaard)
{
    v.getal(u"ScreenTop", plaats.Top, standaard.Top);
    v.getal(u"ScreenLeft", plaats.Left, standaard.Left);
    v.getal(u"ScreenHeight", plaats.Height, standaard.Height);
    v.getal(u"ScreenWidth", plaats.Width, standaard.Width);
}

ClsVensterbasis::Schermplaats ClsVensterbasis::LeesSchermplaats(const QString& layoutbestand, QStringView sectie,
                                                                 Schermplaats standaard)
{
    // Starting from the defaults keeps the result usable even if the visit fills in nothing.
    Schermplaats plaats = standaard;
    Nsprogrammasettings::BezoekLayout(layoutbestand, ClsIniVelden::Richting::Lezen, [&](ClsIniVelden& v) {
        v.sectie(sectie);
        BezoekSchermplaats(v, plaats, standaard);
    });
    return plaats;
}

void ClsVensterbasis::SchrijfSchermplaats(const QString& layoutbestand, QStringView sectie, Schermplaats standaard) const
{
    // The order is that of the struct: top, left, height, width. Position includes the window
    // frame and size excludes it, which matches the move and resize in voorTonen.
    Schermplaats plaats{m_venster->y(), m_venster->x(), m_venster->height(), m_venster->width()};
    Nsprogrammasettings::BezoekLayout(layoutbestand, ClsIniVelden::Richting::Schrijven, [&](ClsIniVelden& v) {
        v.sectie(sectie);
        BezoekSchermplaats(v, plaats, standaard);
    });
}

void ClsVensterbasis::zetHelponderwerp(int32_t context) { m_venster->setProperty(HelpContextEigenschap, context); }

// A window that never got a topic has no such property, and the conversion then gives 0.
int32_t ClsVensterbasis::helponderwerp() const { return m_venster->property(HelpContextEigenschap).toInt(); }

void ClsVensterbasis::toonHelp()
{
    QWidget* focus = QApplication::focusWidget();
    // isAncestorOf does not look past a window boundary, so focus in a dialog opened from this
    // window counts as outside and the window's own topic is used.
    const bool binnen = focus != nullptr && (focus == m_venster || m_venster->isAncestorOf(focus));
    ClsKestrumHelp::Instance().ZoekHelpContext(binnen ? focus : m_venster);
}
