#include "ui/base/TDlgVraag.h"

#include "platform/ClsIniBestand.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVertaaltabel.h"
#include "util/ClsLog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextLayout>
#include <QTextOption>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QFontMetrics>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

uint64_t tikken()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The text's width in logical pixels, at least; the window grows wider with a larger font.
constexpr int Tekstbreedte = 232;
constexpr int Knopbreedte = 75;
constexpr int Knophoogte = 25;

QLabel* maakAfbeelding(QWidget* ouder, QStyle::StandardPixmap soort)
{
    auto* label = new QLabel(ouder);
    label->setFixedSize(40, 40);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setPixmap(ouder->style()->standardIcon(soort).pixmap(40, 40));
    return label;
}

QPushButton* maakKnop(QWidget* ouder, const QString& tekst)
{
    auto* knop = new QPushButton(tekst, ouder);
    knop->setMinimumSize(Knopbreedte, Knophoogte);
    return knop;
}

} // namespace

TDlgVraag::TDlgVraag(QObject* eigenaar) : ClsVensterDialoog(eigenaar)
{
    bouwOntwerp();
    Construeer();
    autoCloseMs = 0;

    m_sluiten.setSingleShot(true);
    connect(&m_sluiten, &QTimer::timeout, this, [this] { ApplicationIdle(); });
    connect(butYes, &QPushButton::clicked, this, [this] { done(Antwoord::Ja); });
    connect(butNo, &QPushButton::clicked, this, [this] { done(Antwoord::Nee); });
    connect(butAnnuleer, &QPushButton::clicked, this, [this] { done(Antwoord::Annuleer); });
    connect(chkRememberAnswer, &QCheckBox::toggled, this, [this] { chkRememberAnswerClick(); });
    memContent->viewport()->installEventFilter(this);
}

TDlgVraag::~TDlgVraag() = default;

void TDlgVraag::bouwOntwerp()
{
    setObjectName(u"DlgVraag"_s);
    // A dialog border without border icons: no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    butYes = maakKnop(this, u"Ja"_s);
    butYes->setObjectName(u"butYes"_s);
    butYes->setDefault(true);
    butNo = maakKnop(this, u"Nee"_s);
    butNo->setObjectName(u"butNo"_s);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(u"Bevel1"_s);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);

    chkRememberAnswer = new QCheckBox(u"Deze vraag niet weer tonen"_s, this);
    chkRememberAnswer->setObjectName(u"chkRememberAnswer"_s);

    memContent = new QPlainTextEdit(this);
    memContent->setObjectName(u"memContent"_s);
    memContent->setReadOnly(true);
    memContent->setFrameShape(QFrame::NoFrame);
    memContent->setBackgroundRole(QPalette::Window);
    memContent->viewport()->setBackgroundRole(QPalette::Window);
    memContent->setMinimumWidth(Tekstbreedte);
    memContent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memContent->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The callers give the message translated already.
    memContent->setProperty(ClsVertaaltabel::TagEigenschap, 1);

    imgQuestion = maakAfbeelding(this, QStyle::SP_MessageBoxQuestion);
    imgQuestion->setObjectName(u"imgQuestion"_s);
    imgInfo = maakAfbeelding(this, QStyle::SP_MessageBoxInformation);
    imgInfo->setObjectName(u"imgInfo"_s);
    imgError = maakAfbeelding(this, QStyle::SP_MessageBoxCritical);
    imgError->setObjectName(u"imgError"_s);
    imgError->hide();

    butAnnuleer = maakKnop(this, u"Annuleer"_s);
    butAnnuleer->setObjectName(u"butAnnuleer"_s);

    // The picture beside the text, the line, the check box, and the buttons at the right.
    {
        ClsFormulierbouwer b(this, ClsFormulierbouwer::Marges{8, 8, 8, 8, 0, 8, 5});
        ClsFormulierbouwer& boven = b.kolommen(0, ClsFormulierbouwer::Marges{0, 0, 0, 0, 20, 6, 6});
        boven.kolomRek(0);
        for (QLabel* img : {imgQuestion, imgInfo, imgError})
            boven.voeg(img, 0);
        boven.nieuweKolom(1);
        boven.breedRij({memContent}, 0);
        b.breedRij({Bevel1}, 0);
        b.voeg(chkRememberAnswer, 0);
        b.knoppen({butYes, butNo, butAnnuleer});
    }
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
    setMinimumWidth(313);
}

void TDlgVraag::zetTekst(const QString& tekst)
{
    memContent->setPlainText(tekst);
    pasTekstAan();
}

int TDlgVraag::tekstHoogte(int breedte) const
{
    // Laid out as the text box wraps, inside a word too: a long path is broken where the box
    // breaks it, so the last line is not cut off.
    const QFont letter = memContent->font();
    QTextOption optie;
    optie.setWrapMode(memContent->wordWrapMode());
    int regelhoogte = 0;
    for (const QString& alinea : memContent->toPlainText().remove(u'\r').split(u'\n')) {
        QTextLayout opmaak(alinea, letter);
        opmaak.setTextOption(optie);
        opmaak.beginLayout();
        int regels = 0;
        for (QTextLine regel = opmaak.createLine(); regel.isValid(); regel = opmaak.createLine()) {
            regel.setLineWidth(std::max(1, breedte));
            ++regels;
        }
        opmaak.endLayout();
        regelhoogte += std::max(1, regels) * QFontMetrics(letter).lineSpacing();
    }
    return regelhoogte + 2 * int(memContent->document()->documentMargin()) + 2 * memContent->frameWidth() + 2;
}

void TDlgVraag::pasTekstAan()
{
    // A text that fits in half the screen's height at the window's own width keeps that
    // shape; a longer one widens the window, up to two thirds of the screen's width, and then
    // grows higher, up to two thirds of the screen's height with the buttons below it. Only
    // beyond that it scrolls.
    const int marge = int(memContent->document()->documentMargin());
    const QScreen* scherm = screen();
    const QRect ruimte = scherm != nullptr ? scherm->availableGeometry() : QRect(0, 0, 1024, 768);
    // What the window holds beside the text: the picture, the margins, the line and buttons.
    const int regel = QFontMetrics(memContent->font()).lineSpacing();
    const int naastTekst = 80;
    const int onderTekst = 60 + 3 * regel;
    const int ruim = std::max(160, ruimte.height() / 2);
    const int grens = std::max(ruim, ruimte.height() * 2 / 3 - onderTekst);
    const int breedste = std::max(Tekstbreedte, ruimte.width() * 2 / 3 - naastTekst);
    int breedte = Tekstbreedte;
    while (breedte < breedste && tekstHoogte(breedte - 2 * marge) > ruim)
        breedte = std::min(breedste, breedte + 40);
    memContent->setMinimumWidth(breedte);
    // The width the layout gave the text, once it gave one: the height at that width.
    const int gegeven = std::max(memContent->viewport()->width(), breedte);
    const int hoogte = tekstHoogte(std::min(gegeven, breedste) - 2 * marge);
    memContent->setVerticalScrollBarPolicy(hoogte > grens ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    memContent->setFixedHeight(std::clamp(hoogte, 40, grens));
}

QString TDlgVraag::tekst() const { return memContent->toPlainText(); }

bool TDlgVraag::isOnthoudenAangevinkt() const { return chkRememberAnswer->isChecked(); }

QString TDlgVraag::layoutpad() const
{
    return m_layoutpad.isEmpty() ? Nskestrum::LayoutIniPath() : m_layoutpad;
}

void TDlgVraag::showEvent(QShowEvent* gebeurtenis)
{
    if (!gebeurtenis->spontaneous())
        FormShow();
    // The base centres the first showing on the main window, over the stored place.
    if (m_eersteShowing) {
        m_eersteShowing = false;
        ClsVensterDialoog::showEvent(gebeurtenis);
    } else {
        QDialog::showEvent(gebeurtenis);
    }
}

void TDlgVraag::hideEvent(QHideEvent* gebeurtenis)
{
    QDialog::hideEvent(gebeurtenis);
    if (!gebeurtenis->spontaneous())
        FormHide();
}

void TDlgVraag::closeEvent(QCloseEvent* gebeurtenis)
{
    // Closing the window without a button is Annuleer.
    gebeurtenis->accept();
    if (isVisible())
        done(Antwoord::Annuleer);
}

bool TDlgVraag::event(QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == QEvent::WindowActivate)
        FormActivate();
    return ClsVensterDialoog::event(gebeurtenis);
}

bool TDlgVraag::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    if (object == memContent->viewport() && gebeurtenis->type() == QEvent::MouseButtonRelease)
        memContentClick();
    return ClsVensterDialoog::eventFilter(object, gebeurtenis);
}

void TDlgVraag::FormShow()
{
    busy = true;
    // A job disables the main window while it runs, and with it this window, its child. The
    // message is modal, so the main window stays blocked all the same; disabled, it could
    // not be answered and every window would stay frozen behind it.
    if (!isEnabled())
        setEnabled(true);

    const ClsIniBestand layout(layoutpad());
    move(layout.leesGetal(Sectie, u"ScreenLeft", Standaardplaats), layout.leesGetal(Sectie, u"ScreenTop", Standaardplaats));

    if (rememberMode != AntwoordOnthouden::Geen)
        showCancel = false;

    const bool metVakje = kind == MeldingSoort::Vraag && rememberMode != AntwoordOnthouden::Geen;
    switch (rememberMode) {
    case AntwoordOnthouden::Onthoud: chkRememberAnswer->setText(u"Onthoud het antwoord"_s); break;
    case AntwoordOnthouden::AltijdJa: chkRememberAnswer->setText(u"Deze vraag altijd met 'Ja' beantwoorden"_s); break;
    case AntwoordOnthouden::AltijdNee: chkRememberAnswer->setText(u"Deze vraag altijd met 'Nee' beantwoorden"_s); break;
    case AntwoordOnthouden::Geen: break;
    }
    {
        // A tick left from an earlier question must not answer this one.
        const QSignalBlocker stil(chkRememberAnswer);
        chkRememberAnswer->setChecked(false);
    }
    chkRememberAnswer->setVisible(metVakje);
    chkRememberAnswer->setEnabled(metVakje);
    butYes->setEnabled(true);
    butNo->setEnabled(true);

    butAnnuleer->setVisible(showCancel);

    imgQuestion->setVisible(kind == MeldingSoort::Vraag);
    imgInfo->setVisible(kind == MeldingSoort::Informatie);
    imgError->setVisible(kind == MeldingSoort::Fout);
    if (kind == MeldingSoort::Vraag) {
        butYes->setText(u"Ja"_s);
        butYes->show();
        butNo->setText(u"Nee"_s);
        butNo->show();
        QPushButton* focus = defaultNo ? butNo : butYes;
        focus->setDefault(true);
        focus->setFocus();
    } else {
        butYes->hide();
        butNo->setText(u"OK"_s);
        butNo->show();
        butNo->setDefault(true);
        butNo->setFocus();
    }

    Vertaaltabel().VertaalComponent(this);
    // Once for the width the layout gives the text, once for the height at that width.
    pasTekstAan();
    adjustSize();
    pasTekstAan();
    adjustSize();

    shownAt = tikken();
    if (autoCloseMs != 0)
        m_sluiten.start(static_cast<int>(qMin<uint32_t>(autoCloseMs, INT32_MAX - 1)) + 1);
    QApplication::beep();
}

void TDlgVraag::ApplicationIdle()
{
    if (!busy || autoCloseMs == 0)
        return;
    const uint64_t nu = tikken();
    if (nu > shownAt + autoCloseMs) {
        done(Antwoord::Annuleer);
        return;
    }
    m_sluiten.start(static_cast<int>(shownAt + autoCloseMs - nu) + 1);
}

void TDlgVraag::chkRememberAnswerClick()
{
    if (!chkRememberAnswer->isChecked()) {
        butYes->setEnabled(true);
        butNo->setEnabled(true);
        return;
    }
    switch (rememberMode) {
    case AntwoordOnthouden::Onthoud:
        butYes->setEnabled(true);
        butNo->setEnabled(true);
        break;
    case AntwoordOnthouden::AltijdJa:
        butYes->setEnabled(true);
        butNo->setEnabled(false);
        break;
    case AntwoordOnthouden::AltijdNee:
        butYes->setEnabled(false);
        butNo->setEnabled(true);
        break;
    case AntwoordOnthouden::Geen:
        break;
    }
}

void TDlgVraag::memContentClick()
{
    if (butYes->isEnabled() && butYes->isVisible())
        butYes->setFocus();
    else
        butNo->setFocus();
}

void TDlgVraag::FormActivate() { HoudOpScherm(); }

void TDlgVraag::reject()
{
    // Escape presses the first cancel button that can take it: Nee (OK), else Annuleer.
    if (butNo->isVisible() && butNo->isEnabled())
        done(Antwoord::Nee);
    else if (butAnnuleer->isVisible() && butAnnuleer->isEnabled())
        done(Antwoord::Annuleer);
}

void TDlgVraag::done(int resultaat)
{
    if (isVisible())
        FormClose();
    QDialog::done(resultaat);
}

void TDlgVraag::FormClose()
{
    busy = false;
    m_sluiten.stop();
    try {
        ClsIniBestand layout(layoutpad());
        layout.schrijfGetal(Sectie, u"ScreenTop", y());
        layout.schrijfGetal(Sectie, u"ScreenLeft", x());
        layout.bewaar();
    } catch (const std::runtime_error& fout) {
        // The place is a convenience; the answer counts.
        ClsLog::Instantie().Fout(QString::fromUtf8(fout.what()));
    }
}

void TDlgVraag::FormHide()
{
    busy = false;
    autoCloseMs = 0;
    m_sluiten.stop();
    butAnnuleer->show();
    butYes->show();
    butNo->show();
    Vertaaltabel().VertaalComponentTerug(this);
}
