/*
 * Asks a modal question and turns the answer into the calling thread's privacy mode. Ask drives
 * it: it refreshes the labels, runs the dialog with exec and maps the result code passed to done
 * onto a mode. While exec runs, the show and hide events trigger FormShow and FormClose, which
 * read the window's position from the layout file and write it back. The buttons, reject and the
 * settings button all end the dialog through done, so Ask is the one place in this dialog that
 * sets the mode. The paths and the profile menu are handed in through setters before they are
 * used.
 */
#include "ui/settings/TDlgPrivacyFilter.h"

#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "settings/PrivacyModusPerThread.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/Vensterinformatie.h"
#include "ui/settings/TDlgInstellingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Vertaal.h"

#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Returns a reference to the pointer, so the constructor and destructor can assign through it
// while Instantie() hands out a copy.
TDlgPrivacyFilter*& instantie()
{
    static TDlgPrivacyFilter* venster = nullptr;
    return venster;
}

constexpr char16_t Sectie[] = u"PrivacyFilterDialog";

} // namespace

TDlgPrivacyFilter::TDlgPrivacyFilter(QObject* eigenaar) : ClsVensterDialoog(eigenaar)
{
    // Must come first: the connects and installEventFilter below use the widgets it creates.
    bouwOntwerp();
    zetVensterkind({.vertalen = true});
    Construeer();
    connect(BtnJa, &QPushButton::clicked, this, [this] { done(Antwoord::Ja); });
    connect(BtnNee, &QPushButton::clicked, this, [this] { done(Antwoord::Nee); });
    connect(BtnAnnuleer, &QPushButton::clicked, this, [this] { done(Antwoord::Annuleer); });
    connect(ButInstellingen, &QPushButton::clicked, this, [this] { ButInstellingenClick(); });
    // A QLabel has no clicked signal, so presses on the image are caught in eventFilter.
    imgIniFiles->installEventFilter(this);
    instantie() = this;
}

TDlgPrivacyFilter::~TDlgPrivacyFilter()
{
    // Clears the pointer only if it still refers to this object; destroying an older dialog leaves
    // a later one registered.
    if (instantie() == this)
        instantie() = nullptr;
}

TDlgPrivacyFilter* TDlgPrivacyFilter::Instantie()
{
    return instantie();
}

void TDlgPrivacyFilter::bouwOntwerp()
{
    setObjectName(u"DlgPrivacyFilter"_s);
    setWindowTitle(u"Privacyfilter"_s);
    // CustomizeWindowHint switches off the default title bar buttons and only the title is asked
    // for again, so the buttons in the form are the way out, besides Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    Image1->setAlignment(Qt::AlignTop);

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(u"Memo"_s);
    Memo->setReadOnly(true);
    Memo->setFrameShape(QFrame::NoFrame);
    Memo->setFocusPolicy(Qt::NoFocus);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The question is translated when it is set; the form's walk leaves it alone.
    Memo->setProperty(ClsVertaaltabel::TagEigenschap, 1);
    QPalette vlak = Memo->palette();
    // The read-only memo gets the window's colour as its background, so that the question reads as
    // plain text on the form.
    vlak.setColor(QPalette::Base, vlak.color(QPalette::Window));
    Memo->setPalette(vlak);

    Label54 = new QLabel(u"Publiceer een persoon:"_s, this);
    Label54->setObjectName(u"Label54"_s);
    QFont vet = Label54->font();
    vet.setBold(true);
    Label54->setFont(vet);
    LblGeboorte = new QLabel(this);
    LblGeboorte->setObjectName(u"LblGeboorte"_s);
    LblRelatie = new QLabel(this);
    LblRelatie->setObjectName(u"LblRelatie"_s);
    LblOverlijden = new QLabel(this);
    LblOverlijden->setObjectName(u"LblOverlijden"_s);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(u"Bevel1"_s);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel2 = new QFrame(this);
    Bevel2->setObjectName(u"Bevel2"_s);
    Bevel2->setFrameShape(QFrame::HLine);
    Bevel2->setFrameShadow(QFrame::Sunken);

    const auto knop = [this](const char* naam, const QString& tekst) {
        auto* k = new QPushButton(tekst, this);
        k->setObjectName(QString::fromLatin1(naam));
        // Inside a QDialog push buttons are auto-default, and a focused one would take Enter. With
        // that off, Enter goes to BtnJa, the default set below, even when BtnNee has the focus;
        // Space still presses the focused button.
        k->setAutoDefault(false);
        k->setMinimumWidth(75);
        return k;
    };
    ButInstellingen = knop("ButInstellingen", u"Instellingen"_s);
    BtnJa = knop("BtnJa", u"Ja"_s);
    BtnJa->setDefault(true);
    BtnNee = knop("BtnNee", u"Nee"_s);
    BtnAnnuleer = knop("BtnAnnuleer", u"Annuleer"_s);

    imgIniFiles = new QLabel(this);
    imgIniFiles->setObjectName(u"imgIniFiles"_s);
    imgIniFiles->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16));
    imgIniFiles->setFixedSize(16, 16);
    imgIniFiles->setCursor(Qt::PointingHandCursor);
    imgIniFiles->hide();

    {
        ClsFormulierbouwer geheel(this, ClsFormulierbouwer::Marges{11, 11, 11, 11, 6, 6});
        ClsFormulierbouwer& boven = geheel.kolommen(1);
        boven.kolomRek(0);
        boven.voeg(Image1, 0);
        boven.nieuweKolom(1);
        boven.ruim(Memo);
        boven.breedRij({Bevel1}, 0);
        ClsFormulierbouwer& voorwaarden = boven.kolommen(0, ClsFormulierbouwer::Marges{0, 0, 0, 0, 0, 2});
        voorwaarden.voeg(Label54, 0);
        for (QLabel* l : {LblGeboorte, LblRelatie, LblOverlijden})
            voorwaarden.voeg(l, 14);
        geheel.breedRij({Bevel2}, 0);
        geheel.randRij({ButInstellingen, imgIniFiles}, {BtnJa, BtnNee, BtnAnnuleer});
    }
    resize(540, 241);
}

void TDlgPrivacyFilter::ZetProfielmenu(QMenu* menu)
{
    // Held in a QPointer and not owned: when the menu is destroyed elsewhere this becomes null,
    // which imgIniFilesClick checks.
    m_profielmenu = menu;
}

void TDlgPrivacyFilter::ZetBestandsplaatsen(const QString& programmamap, const QString& layoutpad)
{
    m_programmamap = programmamap;
    m_layoutpad = layoutpad;
}

bool TDlgPrivacyFilter::Ask(const QString& vraag, int32_t modus)
{
    if (!Nsinstellingen::PreferencesPrivacy.Active) {
        PrivacyModusPerThread::ZetHuidigeModus(modus);
        return false;
    }
    // The dialog object is reused between questions, so the labels are filled again each time from
    // the current preferences.
    FillLabels();
    Memo->setPlainText(Vertaal(vraag));
    // Blocks in a nested event loop. FormShow and FormClose both run within this call, the latter
    // before the result comes back.
    const int uitslag = exec();
    if (uitslag == Antwoord::Annuleer)
        return true;
    PrivacyModusPerThread::ZetHuidigeModus(uitslag == Antwoord::Ja ? PrivacyModusPerThread::Controle : modus);
    return false;
}

// Builds each condition from a number and separately translated words: with YearsAfterBirth at 100
// the first label reads, untranslated, "100 jaar na geboorte of". Called by Ask before showing and
// by ButInstellingenClick while the dialog is open.
void TDlgPrivacyFilter::FillLabels()
{
    const auto& privacy = Nsinstellingen::PreferencesPrivacy;
    // "of" joins the conditions, whatever the rules make of them.
    LblGeboorte->setText(QString::number(privacy.YearsAfterBirth) + u' ' + Vertaal(u"jaar na geboorte"_s) + u' '
                         + Vertaal(u"of"_s));
    LblRelatie->setText(QString::number(privacy.YearsAfterRelation) + u' ' + Vertaal(u"jaar na relatie"_s) + u' '
                        + Vertaal(u"of"_s));
    LblOverlijden->setText(QString::number(privacy.YearsAfterDeath) + u' ' + Vertaal(u"jaar na overlijden"_s));
    imgIniFiles->setVisible(heeftMeerProfielen());
}

bool TDlgPrivacyFilter::heeftMeerProfielen() const
{
    // Looked up again on each call, so added or removed profiles count at once. Two profiles show
    // the image; one or none hides it.
    return Nsprogrammasettings::Profielen(m_programmamap).size() > 1;
}

// Escape and closing the window arrive here. QDialog's own version would end with Rejected; this
// one gives the code that Ask compares with.
void TDlgPrivacyFilter::reject()
{
    done(Antwoord::Annuleer);
}

void TDlgPrivacyFilter::showEvent(QShowEvent* gebeurtenis)
{
    ClsVensterDialoog::showEvent(gebeurtenis);
    // Spontaneous events come from the window system, for instance on minimising and restoring.
    // Skipping them here and in hideEvent keeps the load and save to once per question.
    if (!gebeurtenis->spontaneous())
        FormShow();
}

void TDlgPrivacyFilter::hideEvent(QHideEvent* gebeurtenis)
{
    ClsVensterDialoog::hideEvent(gebeurtenis);
    if (!gebeurtenis->spontaneous())
        FormClose();
}

void TDlgPrivacyFilter::FormShow()
{
    Nsprogrammasettings::BezoekLayout(m_layoutpad, ClsIniVelden::Richting::Lezen, [this](ClsIniVelden& b) {
        b.sectie(Sectie);
        b.getal(u"ScreenTop", ScreenTop, 30);
        b.getal(u"ScreenLeft", ScreenLeft, 30);
    });
    // move takes x first, so left goes before top. Both move and the x() and y() read in FormClose
    // include the window frame, so the position does not creep between questions.
    move(ScreenLeft, ScreenTop);
    EnsureMinimumClientSize(this);
    imgIniFiles->setVisible(heeftMeerProfielen());
}

void TDlgPrivacyFilter::FormClose()
{
    Vertaaltabel().VertaalComponentTerug(this);
    ScreenTop = y();
    ScreenLeft = x();
    // Runs inside a Qt event handler, and Qt does not support exceptions leaving one. A
    // std::runtime_error from writing is therefore logged, and the dialog still closes with the
    // user's answer.
    try {
        Nsprogrammasettings::BezoekLayout(m_layoutpad, ClsIniVelden::Richting::Schrijven, [this](ClsIniVelden& b) {
            b.sectie(Sectie);
            b.getal(u"ScreenTop", ScreenTop, 30);
            b.getal(u"ScreenLeft", ScreenLeft, 30);
        });
    } catch (const std::runtime_error& fout) {
        // The place stays for this run; only keeping it failed.
        ClsLog::Instantie().Fout(QString::fromUtf8(fout.what()));
    }
    imgIniFiles->hide();
}

void TDlgPrivacyFilter::ButInstellingenClick()
{
    {
        // The inner block destroys the settings dialog, a child of this one, before done can end
        // the question.
        TDlgInstellingen instellingen(this);
        instellingen.ZetBestandsplaatsen(m_programmamap, m_layoutpad);
        // The values change at once and reach the preferences file with its next save.
        if (instellingen.Uitvoeren(TDlgInstellingen::PaginaPrivacy, false, false))
            FillLabels();
    }
    // Without the filter there is nothing to ask: the job runs as "Nee" would make it.
    if (!Nsinstellingen::PreferencesPrivacy.Active)
        done(Antwoord::Nee);
}

void TDlgPrivacyFilter::imgIniFilesClick()
{
    if (m_profielmenu.isNull())
        return;
    // popup returns at once, unlike exec. The menu opens 20 pixels to the left of the cursor.
    m_profielmenu->popup(QCursor::pos() - QPoint(20, 0));
}

bool TDlgPrivacyFilter::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // Reacts to the press of whichever mouse button, not to the release. Returning true stops the
    // event there; everything else goes on to the base class.
    if (object == imgIniFiles && gebeurtenis->type() == QEvent::MouseButtonPress) {
        imgIniFilesClick();
        return true;
    }
    return ClsVensterDialoog::eventFilter(object, gebeurtenis);
}
