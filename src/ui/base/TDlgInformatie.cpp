#include "ui/base/TDlgInformatie.h"

#include "platform/NsShell.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVertaaltabel.h"
#include "util/BestandenOpenen.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QDateTime>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include <array>
#include <random>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t AdresKestrum[] = u"https://www.kestrum.nl";
constexpr char16_t AdresKnotSystem[] = u"https://www.kestrum.nl/verwantschapnotatie";
constexpr char16_t AdresMyHeritage[] = u"https://www.myheritage.nl";
constexpr char16_t AdresUtf8[] = u"http://bjoern.hoehrmann.de/utf-8/decoder/dfa/";
constexpr char16_t AdresMadExcept[] = u"http://www.madshi.net";

QLabel* maakLabel(QWidget* ouder, const QString& tekst, bool vet = false)
{
    auto* label = new QLabel(tekst, ouder);
    if (vet) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

QLabel* maakLink(QWidget* ouder, const QString& adres)
{
    QLabel* label = maakLabel(ouder, adres);
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(p);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QPlainTextEdit* maakMemo(QWidget* ouder, const QSize& minimum)
{
    auto* memo = new QPlainTextEdit(ouder);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setBackgroundRole(QPalette::Window);
    memo->viewport()->setBackgroundRole(QPalette::Window);
    memo->setMinimumSize(minimum);
    return memo;
}

// A small tree: the program's picture.
QPixmap programmaplaatje()
{
    QPixmap plaatje(127, 167);
    plaatje.fill(Qt::transparent);
    QPainter schilder(&plaatje);
    schilder.setRenderHint(QPainter::Antialiasing);
    schilder.setPen(Qt::NoPen);
    schilder.setBrush(QColor(120, 80, 40));
    schilder.drawRect(55, 95, 17, 60);
    schilder.setBrush(QColor(40, 140, 60));
    schilder.drawEllipse(QPoint(63, 60), 52, 50);
    schilder.setBrush(QColor(70, 170, 80));
    schilder.drawEllipse(QPoint(45, 50), 22, 20);
    schilder.drawEllipse(QPoint(82, 72), 20, 18);
    return plaatje;
}

} // namespace

TDlgInformatie::TDlgInformatie(QObject* eigenaar) : ClsVensterDialoog(eigenaar, Randstijl::Geen)
{
    bouwOntwerp();
    zetVensterkind({.vertalen = true});
    Construeer();
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ButOK, &QPushButton::clicked, this, [this] { done(1); });
    for (QObject* o : {static_cast<QObject*>(lblCopyright), static_cast<QObject*>(lblVersieNummer),
                       static_cast<QObject*>(lblRapportModule), static_cast<QObject*>(Memo),
                       static_cast<QObject*>(Memo1)})
        o->installEventFilter(this);
    for (QLabel* link : {lblStichtingKestrum, LblKnotSystemURL, LblInfoMHURL, LblUTF8URL, LblMadExceptURL})
        link->installEventFilter(this);
}

TDlgInformatie::~TDlgInformatie() = default;

void TDlgInformatie::bouwOntwerp()
{
    setObjectName(u"DlgInformatie"_s);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    Panel3 = new QFrame(this);
    Panel3->setMinimumHeight(38);
    Panel3->setAutoFillBackground(true);
    QPalette zwart = Panel3->palette();
    zwart.setColor(QPalette::Window, Qt::black);
    zwart.setColor(QPalette::WindowText, Qt::white);
    Panel3->setPalette(zwart);
    lblVersieNummer = maakLabel(Panel3, QString(), true);
    lblRapportModule = maakLabel(Panel3, QString(), true);
    {
        ClsFormulierbouwer versies(Panel3, ClsFormulierbouwer::Marges{10, 4, 10, 4, 0, 0});
        for (QLabel* l : {lblVersieNummer, lblRapportModule}) {
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            versies.breedRij({l}, 0);
        }
    }

    Image1 = new QLabel(this);
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    Image1->setPixmap(programmaplaatje());

    Label5 = maakLabel(this, u"Kestrum-team:"_s, true);
    Memo = maakMemo(this, QSize(122, 105));

    Panel4 = new QFrame(this);
    Panel4->setAutoFillBackground(true);
    QPalette grijs = Panel4->palette();
    grijs.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    Panel4->setPalette(grijs);

    LblDank = maakLabel(Panel4, u"Met speciale dank aan:"_s, true);
    Memo1 = maakMemo(Panel4, QSize(368, 260));
    Memo1->setPlainText(u"Alle gebruikers die fouten meldden en verbeteringen voorstelden, de testers van de "
                        "proefversies, de vertalers van het programma en iedereen die in de loop der jaren "
                        "aan Kestrum heeft bijgedragen."_s);
    LblAuteursrechten = maakLabel(Panel4, u"Auteursrechten van derden:"_s, true);

    LblKnotSystem = maakLabel(Panel4, u"Verwantschapnotatie (Knot System): de bedenkers van de notatie,"_s);
    LblKnotSystemURL = maakLink(Panel4, QString::fromUtf16(AdresKnotSystem));
    LblInfoMH = maakLabel(Panel4, u"MyHeritage Matching: MyHeritage Ltd.,"_s);
    LblInfoMHURL = maakLink(Panel4, QString::fromUtf16(AdresMyHeritage));
    LblUTF8 = maakLabel(Panel4, u"UTF8 decoder: Bj\u00f6rn H\u00f6hrmann,"_s);
    LblUTF8URL = maakLink(Panel4, QString::fromUtf16(AdresUtf8));
    LblMadExcept = maakLabel(Panel4, u"madExcept (Bug Report Tool), Mathias Rauen,"_s);
    LblMadExceptURL = maakLink(Panel4, QString::fromUtf16(AdresMadExcept));

    lblCopyright = maakLabel(this, QString());
    lblStichtingKestrum = maakLink(this, u"Stichting Kestrum"_s);

    ButOK = new QPushButton(u"OK"_s, this);
    ButOK->setMinimumSize(75, 25);
    ButOK->setDefault(true);

    // The credits: each text with its link five pixels after it, the panel as wide as the
    // longest row, so that a link always shows whole.
    {
        ClsFormulierbouwer dank(Panel4, ClsFormulierbouwer::Marges{4, 4, 4, 6, 0, 2, 5});
        dank.breedRij({LblDank}, 0);
        dank.ruim(Memo1);
        dank.afstand(4);
        dank.breedRij({LblAuteursrechten}, 0);
        for (const auto& [tekst, link] : {std::pair{LblKnotSystem, LblKnotSystemURL}, std::pair{LblInfoMH, LblInfoMHURL},
                                          std::pair{LblUTF8, LblUTF8URL}, std::pair{LblMadExcept, LblMadExceptURL}})
            dank.rij({tekst, link}, 0);
    }
    {
        ClsFormulierbouwer geheel(this, ClsFormulierbouwer::Marges{1, 1, 1, 4, 0, 2});
        geheel.breedRij({Panel3}, 0);
        // The team at the left, the credits taking the rest.
        ClsFormulierbouwer& midden = geheel.kolommen(1, ClsFormulierbouwer::Marges{0, 0, 6, 0, 4, 3});
        midden.kolomRek(0);
        midden.breedRij({Image1}, 0);
        midden.breedRij({Label5}, 0);
        midden.ruim(Memo);
        midden.nieuweKolom(1);
        midden.ruim(Panel4);
        // The rights at the left, OK at the top right.
        ClsFormulierbouwer& onder = geheel.kolommen(0, ClsFormulierbouwer::Marges{7, 0, 30, 0, 0, 2});
        onder.kolomRek(0);
        onder.voeg(lblCopyright, 0);
        onder.voeg(lblStichtingKestrum, 0);
        onder.nieuweKolom(1);
        onder.nieuweKolom(0);
        onder.voeg(ButOK, 0);
        geheel.minimumBreedte(512);
    }
    layout()->setSizeConstraint(QLayout::SetMinimumSize);

    m_adressen = {{lblStichtingKestrum, QString::fromUtf16(AdresKestrum)},
                  {LblKnotSystemURL, QString::fromUtf16(AdresKnotSystem)},
                  {LblInfoMHURL, QString::fromUtf16(AdresMyHeritage)},
                  {LblUTF8URL, QString::fromUtf16(AdresUtf8)},
                  {LblMadExceptURL, QString::fromUtf16(AdresMadExcept)}};

    const std::array<std::pair<QWidget*, const char16_t*>, 21> namen{{
        {Panel3, u"Panel3"}, {lblVersieNummer, u"lblVersieNummer"}, {lblRapportModule, u"lblRapportModule"},
        {Image1, u"Image1"}, {Label5, u"Label5"}, {Memo, u"Memo"}, {Panel4, u"Panel4"}, {LblDank, u"LblDank"},
        {Memo1, u"Memo1"}, {LblAuteursrechten, u"LblAuteursrechten"}, {LblKnotSystem, u"LblKnotSystem"},
        {LblKnotSystemURL, u"LblKnotSystemURL"}, {LblInfoMH, u"LblInfoMH"}, {LblInfoMHURL, u"LblInfoMHURL"},
        {LblUTF8, u"LblUTF8"}, {LblUTF8URL, u"LblUTF8URL"}, {LblMadExcept, u"LblMadExcept"},
        {LblMadExceptURL, u"LblMadExceptURL"}, {lblCopyright, u"lblCopyright"},
        {lblStichtingKestrum, u"lblStichtingKestrum"}, {ButOK, u"ButOK"}}};
    for (const auto& [widget, naam] : namen)
        widget->setObjectName(QString::fromUtf16(naam));
}

const QStringList& TDlgInformatie::Teamleden()
{
    static const QStringList leden{u"Annelies de Boer"_s, u"Joost Verhoeven"_s, u"Marieke Smit"_s,
                                   u"Pieter van Dijk"_s, u"Sanne Bakker"_s};
    return leden;
}

QStringList TDlgInformatie::TeamVolgorde(qint64 seconden)
{
    // A generator of our own: reseeding the C library's one would disturb its other users.
    std::mt19937 toeval(static_cast<std::mt19937::result_type>(seconden));
    const QStringList& leden = Teamleden();
    std::array<bool, 5> geplaatst{};
    QStringList volgorde;
    while (volgorde.size() < leden.size()) {
        const auto i = static_cast<qsizetype>(toeval() % 5);
        if (!geplaatst[i]) {
            geplaatst[i] = true;
            volgorde.append(leden[i]);
        }
    }
    return volgorde;
}

QString TDlgInformatie::adresVan(const QLabel* link) const { return m_adressen.value(link); }

void TDlgInformatie::showEvent(QShowEvent* gebeurtenis)
{
    if (!gebeurtenis->spontaneous()) {
        FormShow();
        if (const QScreen* scherm = QGuiApplication::primaryScreen()) {
            const QRect r = scherm->geometry();
            move(r.center().x() - width() / 2, r.center().y() - height() / 2);
        }
    }
    ClsVensterDialoog::showEvent(gebeurtenis);
}

void TDlgInformatie::FormShow()
{

    const ClsProgrammaVersie programma = m_programmaversie ? *m_programmaversie : ClsProgrammaVersie::ditProgramma();
    lblVersieNummer->setText(Vertaal(u"Kestrum-versie"_s) + u' ' + programma.alsTekst(u"-"_s));

    const QDateTime nu = QDateTime::currentDateTime();
    lblCopyright->setText(u"Copyright \u00a9 2004-"_s + QString::number(nu.date().year()) + u" Stichting Kestrum"_s);

    const QString pakket = m_rapportpakket.isEmpty()
                               ? Nskestrumfolder::ProgramDataFolder() + u"rapporten.kplg"_s
                               : m_rapportpakket;
    QString rapportversie;
    try {
        rapportversie = ClsProgrammaVersie(pakket).alsKorteTekst();
    } catch (const std::runtime_error& fout) {
        ClsLog::Instantie().Fout(QString::fromUtf8(fout.what()));
    }
    lblRapportModule->setText(Vertaal(u"Rapportversie"_s) + u' ' + rapportversie);

    Memo->clear();
    Memo->setPlainText(TeamVolgorde(nu.toSecsSinceEpoch()).join(u'\n'));

    ButOK->setFocus();
}

bool TDlgInformatie::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == QEvent::MouseButtonRelease) {
        if (object == lblCopyright || object == lblVersieNummer || object == lblRapportModule) {
            Memo1MouseUp();
            return true;
        }
        if (auto* link = qobject_cast<QLabel*>(object); link && m_adressen.contains(link)) {
            volgLink(link);
            return true;
        }
    } else if (gebeurtenis->type() == QEvent::FocusIn && (object == Memo || object == Memo1)) {
        MemoEnter();
    }
    return ClsVensterDialoog::eventFilter(object, gebeurtenis);
}

void TDlgInformatie::paintEvent(QPaintEvent* gebeurtenis)
{
    ClsVensterDialoog::paintEvent(gebeurtenis);
    // The one-pixel black margin of the borderless window.
    QPainter schilder(this);
    schilder.setPen(Qt::black);
    schilder.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TDlgInformatie::Memo1MouseUp() { done(2); }

void TDlgInformatie::MemoEnter() { ButOK->setFocus(); }

void TDlgInformatie::volgLink(const QLabel* link)
{
    const QString adres = adresVan(link);
    if (link == LblUTF8URL)
        NsShell::open(QUrl(adres));
    else
        RunProgram(adres);
}
