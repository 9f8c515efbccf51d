/*
 * Turns one person's summary rows into a frame on the screen and keeps that frame in step with the
 * mouse, the keys and the window list. ToonSamenvatting drives it: it empties regels, has
 * NsSamenvatting::Bouw make new rows, and adds them through voegRegelToe, which also keeps the
 * widest measure. FormShow then sizes and places the frame before it becomes visible. Copying, the
 * HTML report and double clicks all work from that same regels, so they match the last summary
 * shown.
 */
#include "ui/person/TFrmSamenvatting.h"

#include "database/ClsDatabase.h"
#include "reports/ClsRapportIntern.h"
#include "settings/Nsinstellingen.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TFrmVensters.h"
#include "ui/person/ClsSamenvattingVlak.h"
#include "ui/person/NsSamenvatting.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

TFrmSamenvatting::TFrmSamenvatting(QObject* eigenaar, bool alsVenster, ClsDatabase* database,
                                   TFrmVensters* vensterlijst)
    : ClsVensterFrame(eigenaar, alsVenster ? Randstijl::Aanpasbaar : Randstijl::Geen),
      isVenster(alsVenster),
      database(database),
      vensterlijst(vensterlijst)
{
    bouwOntwerp(alsVenster);
    Construeer();
    PaintBox->bijDubbelklik = [this](int rij) { FormClick(rij); };
    connect(Action1, &QAction::triggered, this, [this] { Action1Execute(); });
    connect(ButLijst, &QToolButton::clicked, this, [this] { ButLijstClick(); });
    // The watch exists in the pop-up form alone, so elsewhere in the class a null m_bewaking means
    // a summary window.
    if (!alsVenster) {
        m_bewaking = new QTimer(this);
        m_bewaking->setInterval(150);
        connect(m_bewaking, &QTimer::timeout, this, [this] { bewaakPopup(); });
    }
}

void TFrmSamenvatting::bewaakPopup()
{
    const QPoint muis = QCursor::pos();
    QWidget* onder = QApplication::widgetAt(muis);
    // queryKeyboardModifiers asks for the present state of the keys; the state of the last event
    // received could be out of date while another window has the focus.
    const bool ctrl = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    // A list destroyed meanwhile reads as null through the QPointer. Without this test a null
    // m_bron would equal a null onder, as when the mouse is outside the program's windows, and the
    // pop-up would stay.
    const bool bronWeg = m_bron.isNull() || !m_bron->isVisible();
    if (isVisible() && ctrl && !bronWeg && (onder == m_bron || onder == this || isAncestorOf(onder)))
        return;
    // The timer also stops when something else has already hidden the pop-up; the next
    // ToonSamenvatting starts it again.
    m_bewaking->stop();
    if (isVisible())
        hide();
}

TFrmSamenvatting::~TFrmSamenvatting() = default;

void TFrmSamenvatting::bouwOntwerp(bool alsVenster)
{
    setObjectName(u"FrmSamenvatting"_s);
    setWindowTitle(u"Samenvatting"_s);
    setProperty(HelpContextEigenschap, Helpcontext);
    if (alsVenster)
        setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    else
        setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);

    Controlbar = new QWidget(this);
    Controlbar->setObjectName(u"Controlbar"_s);
    ButLijst = new QToolButton(Controlbar);
    ButLijst->setObjectName(u"ButLijst"_s);
    ButLijst->setText(u"Overzicht..."_s);
    ButLijst->setToolTip(u"Overzicht..."_s);
    ButLijst->setAutoRaise(true);
    ClsFormulierbouwer(Controlbar, ClsFormulierbouwer::Marges{2, 2, 2, 2, 0}).rij({ButLijst}, 0);
    Controlbar->setVisible(alsVenster);

    PaintBox = new ClsSamenvattingVlak(this, regels, false, !alsVenster);
    PaintBox->setObjectName(u"PaintBox"_s);
    PaintBox->setProperty(HelpContextEigenschap, Helpcontext);
    QPalette p = PaintBox->palette();
    p.setColor(QPalette::Window, alsVenster ? p.color(QPalette::Button) : p.color(QPalette::ToolTipBase));
    PaintBox->setPalette(p);

    {
        ClsFormulierbouwer indeling(this, ClsFormulierbouwer::zonderMarges());
        indeling.breedRij({Controlbar}, 0);
        indeling.ruim(PaintBox);
    }

    Action1 = new QAction(u"Kopie"_s, this);
    Action1->setObjectName(u"Action1"_s);
    Action1->setShortcut(QKeySequence::Copy);
    Action1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(Action1);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TFrmSamenvatting::SchaalComponenten()
{
    regelHoogte = NsSamenvatting::RegelHoogte();
    if (PaintBox)
        PaintBox->regelHoogte = regelHoogte;
}

// Ten rows of 16 pixels give a height of 164, and a summary window adds its button bar. The width
// is that of the widest row, capped at half the main window: 700 beside a main window of 1200
// becomes 600. Without rows maxBreedte is 0, hence the lower bound of 1.
void TFrmSamenvatting::SchaalClientgrootte()
{
    if (!PaintBox)
        return;
    int hoogte = int(regels.size()) * regelHoogte + 4;
    if (isVenster)
        hoogte += Controlbar->sizeHint().height();
    const QWidget* hoofd = ClsVensterbasis::Hoofdvenster();
    const int breedte = hoofd ? std::min(maxBreedte, hoofd->width() / 2) : maxBreedte;
    resize(std::max(breedte, 1), hoogte);
}

// The font size is converted from points to pixels: 12 at 96 dpi gives 16. The 165 extra pixels
// scale with the font size too, and the division comes last to lose little: a text of 200 pixels
// gives 365 at size 12 and 273 at size 9.
int TFrmSamenvatting::meet(const QString& tekst) const
{
    QFont letter(u"Tahoma"_s);
    letter.setPixelSize(std::max(1, Nsinstellingen::PreferencesMain.FontSize * logicalDpiY() / 72));
    return (QFontMetrics(letter).horizontalAdvance(tekst) + 165) * Nsinstellingen::PreferencesMain.FontSize / 12;
}

// A plain text row carries person 0, which FormClick takes as a row that leads nowhere.
void TFrmSamenvatting::voegTekstToe(int32_t stijl, const QString& tekst)
{
    voegRegelToe(stijl, 0, tekst, 0, 0);
}

// maxBreedte can only grow here, so a new summary has to reset it together with regels.
void TFrmSamenvatting::voegRegelToe(int32_t stijl, int32_t geslacht, const QString& tekst, int32_t persoonId,
                                    int32_t zekerheid)
{
    regels.push_back({geslacht, persoonId, tekst, stijl, zekerheid, 0});
    maxBreedte = std::max(maxBreedte, meet(tekst));
}

void TFrmSamenvatting::ToonSamenvatting(int x, int y, uint32_t persoonId, bool keep)
{
    regels.clear();
    maxBreedte = 0;
    positieX = x;
    positieY = y;
    gekozenPersoonId = 0;
    ClsDatabase* db = database ? database : Nskestrum::OpenDatabase;
    SummaryLines gebouwd = db ? NsSamenvatting::Bouw(*db, persoonId) : SummaryLines();
    // No database and a person without rows end alike: regels is already empty and a frame still
    // showing the previous person is hidden.
    if (gebouwd.empty()) {
        if (isVisible())
            hide();
        return;
    }
    for (const SummaryLine& r : gebouwd)
        voegRegelToe(r.style, r.sexCode, r.text, r.personId, r.certainty);
    vasthouden = keep;
    // Size and place are settled before show(), so that the frame does not appear at its old place
    // first.
    FormShow();
    show();
    raise();
    if (m_bewaking) {
        // The widget is looked up anew at each showing, because the one pop-up serves several
        // lists; start() on a running timer begins a new interval.
        m_bron = QApplication::widgetAt(QCursor::pos());
        m_bewaking->start();
    }
    PaintBox->update();
    if (isVenster && vensterlijst)
        vensterlijst->voegVensterToe(this, Vensterlijstsoort);
}

// Translation and sizing come first, since the placing uses the final width() and height(). A
// frame 200 high at y 700, with the main window ending at 800, moves up to 597. A frame too large
// to fit is put at 0 instead of a negative position.
void TFrmSamenvatting::FormShow()
{
    if (Nskestrum::Translations)
        Nskestrum::Translations->VertaalComponent(this);
    SchaalClientgrootte();
    int x = positieX;
    int y = positieY;
    if (const QWidget* hoofd = ClsVensterbasis::Hoofdvenster()) {
        const QRect m = hoofd->frameGeometry();
        if (y + height() > m.top() + m.height())
            y = std::max(m.top() + m.height() - height() - 3, 0);
        if (x + width() > m.left() + m.width())
            x = std::max(m.left() + m.width() - width() - 3, 0);
    }
    move(x, y);
    HoudOpScherm();
    setWindowTitle(Vertaal(u"Samenvatting"_s));
}

void TFrmSamenvatting::FormClick(int rij)
{
    if (!isVenster)
        return;
    if (KoppelvensterOpen && KoppelvensterOpen())
        return;
    if (rij < 0 || rij >= int(regels.size()))
        return;
    // The choice is kept even for a row with person 0, but GaNaarPersoon is then not called.
    gekozenPersoonId = regels[size_t(rij)].personId;
    if (gekozenPersoonId != 0 && GaNaarPersoon)
        GaNaarPersoon(uint32_t(gekozenPersoonId));
    vasthouden = true;
}

void TFrmSamenvatting::Action1Execute()
{
    QApplication::clipboard()->setText(NsSamenvatting::AlsPlatteTekst(regels));
}

void TFrmSamenvatting::ButLijstClick()
{
    ClsRapportIntern rapport(Vertaal(u"Samenvatting"_s), QString());
    rapport.tekst += NsSamenvatting::AlsHtml(regels);
    rapport.finish();
}

void TFrmSamenvatting::keyPressEvent(QKeyEvent* gebeurtenis)
{
    switch (gebeurtenis->key()) {
    case Qt::Key_F9:
        if (vensterlijst)
            VensterNaarVoren(vensterlijst);
        return;
    default: break;
    }
    if (gebeurtenis->matches(QKeySequence::Copy)) {
        Action1Execute();
        return;
    }
    ClsVensterFrame::keyPressEvent(gebeurtenis);
}

void TFrmSamenvatting::changeEvent(QEvent* gebeurtenis)
{
    // ActivationChange comes on gaining and on losing activation; isActiveWindow() leaves the
    // gain.
    if (gebeurtenis->type() == QEvent::ActivationChange && isActiveWindow()) {
        HoudOpScherm();
        if (vensterlijst)
            vensterlijst->selecteerVenster(this);
    }
    ClsVensterFrame::changeEvent(gebeurtenis);
}

void TFrmSamenvatting::closeEvent(QCloseEvent* gebeurtenis)
{
    // Qt reads WA_DeleteOnClose after this handler, so setting it here still frees the window. The
    // pop-up skips the whole block and stays available for the next person.
    if (isVenster) {
        if (Nskestrum::Translations)
            Nskestrum::Translations->VertaalComponentTerug(this);
        if (vensterlijst)
            vensterlijst->verwijderVenster(this);
        setAttribute(Qt::WA_DeleteOnClose);
    }
    ClsVensterFrame::closeEvent(gebeurtenis);
}
