#include "ui/person/TDlgFeit.h"

#include "database/ClsDatabase.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/Nsinstellingen.h"
#include "store/ClsBestandbasis.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsVertaaltabel.h"
#include "util/BestandenOpenen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace {

QLabel* label(QWidget* ouder, const QString& tekst, int x, int y)
{
    auto* l = new QLabel(tekst, ouder);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QLineEdit* edit(QWidget* ouder, const QString& naam, int x, int y, int w, int h)
{
    auto* e = new QLineEdit(ouder);
    e->setObjectName(naam);
    e->setFrame(false);
    e->setGeometry(x, y, w, h);
    return e;
}

QPlainTextEdit* memo(QWidget* ouder, const QString& naam, int x, int y, int w, int h)
{
    auto* m = new QPlainTextEdit(ouder);
    m->setObjectName(naam);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setGeometry(x, y, w, h);
    return m;
}

QFrame* bevel(QWidget* ouder, const QString& naam, int x, int y, int w, int h)
{
    auto* f = new QFrame(ouder);
    f->setObjectName(naam);
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(x, y, w, h);
    return f;
}

} // namespace

TDlgFeit::TDlgFeit(QObject* eigenaar, ClsDatabase& database, uint32_t persoonId, FeitVerwanten verwanten)
    : ClsVensterDialoog(eigenaar), database(database), persoonId(persoonId), verwanten(std::move(verwanten))
{
    bouwOntwerp();
    Construeer();
    // The memos grow once, so that showing the dialog again in the add loop keeps their height.
    for (QPlainTextEdit* m : {EdtOpmAdres, EdtOpmReligie, EdtOv1})
        m->resize(m->width(), m->height() + GroeiNotitie);
    VulSoorten();
    CmbSoort->setCurrentIndex(0);
    CmbSoortChange();
    connect(CmbSoort, &QComboBox::currentIndexChanged, this, [this] { CmbSoortChange(); });
    for (QLineEdit* e : {EdtVan, EdtTot, EdtBron, EdtStraat, EdtPostcode, EdtPlaats, EdtLand, EdtReligie})
        connect(e, &QLineEdit::textChanged, this, [this] { EdtStraatChange(); });
    for (QPlainTextEdit* m : {EdtOpmAdres, EdtOpmReligie, EdtOv1})
        connect(m, &QPlainTextEdit::textChanged, this, [this] { EdtStraatChange(); });
    for (QLineEdit* e : {EdtStraat, EdtPostcode, EdtPlaats, EdtLand})
        e->installEventFilter(this);
    connect(ButOK, &QPushButton::clicked, this, [this] { ButOKClick(); });
    connect(ButVolgende, &QPushButton::clicked, this, [this] { ButVolgendeClick(); });
    connect(ButCancel, &QPushButton::clicked, this, [this] { done(2); });
    EdtStraatChange();
}

TDlgFeit::~TDlgFeit() = default;

void TDlgFeit::bouwOntwerp()
{
    setObjectName(u"DlgFeit"_s);
    setWindowTitle(u"Feit"_s);
    setFixedSize(437, 445);
    setProperty(HelpContextEigenschap, Helpcontext);

    Bevel1 = bevel(this, u"Bevel1"_s, 8, 8, 425, 280);
    bevel(this, u"Bevel2"_s, 8, 8, 425, 93);
    bevel(this, u"Bevel3"_s, 8, 286, 425, 110);
    label(this, u"Soort"_s, 16, 16)->setObjectName(u"LblSoort"_s);
    CmbSoort = new QComboBox(this);
    CmbSoort->setObjectName(u"CmbSoort"_s);
    CmbSoort->setMaxVisibleItems(15);
    CmbSoort->setGeometry(16, 32, 153, 21);
    label(this, u"Begindatum"_s, 184, 19)->setObjectName(u"LblBegin"_s);
    EdtVan = edit(this, u"EdtVan"_s, 184, 35, 113, 15);
    EdtVan->setMaxLength(31);
    label(this, u"Einddatum"_s, 312, 19)->setObjectName(u"LblEind"_s);
    EdtTot = edit(this, u"EdtTot"_s, 312, 35, 113, 15);
    EdtTot->setMaxLength(31);
    label(this, u"Bron"_s, 16, 58)->setObjectName(u"LblBron"_s);
    EdtBron = edit(this, u"EdtBron"_s, 16, 75, 409, 15);

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->setGeometry(12, 104, 417, 181);
    TabAdres = new QWidget(PageControl1);
    TabAdres->setObjectName(u"TabAdres"_s);
    label(TabAdres, u"Straat"_s, 0, 0);
    EdtStraat = edit(TabAdres, u"EdtStraat"_s, 0, 16, 409, 15);
    label(TabAdres, u"Postcode"_s, 0, 37);
    EdtPostcode = edit(TabAdres, u"EdtPostcode"_s, 0, 53, 50, 15);
    EdtPostcode->setMaxLength(15);
    label(TabAdres, u"Plaats"_s, 54, 37);
    EdtPlaats = edit(TabAdres, u"EdtPlaats"_s, 54, 53, 190, 15);
    label(TabAdres, u"Land"_s, 248, 37);
    EdtLand = edit(TabAdres, u"EdtLand"_s, 248, 53, 161, 15);
    label(TabAdres, u"Notitie"_s, 0, 74);
    EdtOpmAdres = memo(TabAdres, u"EdtOpmAdres"_s, 0, 91, 409, 57);
    TabReligie = new QWidget(PageControl1);
    TabReligie->setObjectName(u"TabReligie"_s);
    LblReligie = label(TabReligie, QString(), 0, 0);
    LblReligie->setObjectName(u"LblReligie"_s);
    LblReligie->resize(100, LblReligie->height());
    EdtReligie = edit(TabReligie, u"EdtReligie"_s, 0, 16, 409, 15);
    label(TabReligie, u"Notitie"_s, 0, 40);
    EdtOpmReligie = memo(TabReligie, u"EdtOpmReligie"_s, 0, 56, 409, 92);
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(u"TabSheet1"_s);
    label(TabSheet1, u"Categorie"_s, 0, 0);
    CmbCategorie = new QComboBox(TabSheet1);
    CmbCategorie->setObjectName(u"CmbCategorie"_s);
    CmbCategorie->setEditable(true);
    CmbCategorie->setInsertPolicy(QComboBox::NoInsert);
    CmbCategorie->setGeometry(0, 16, 145, 21);
    label(TabSheet1, u"Notitie"_s, 0, 40);
    EdtOv1 = memo(TabSheet1, u"EdtOv1"_s, 0, 56, 409, 91);
    PageControl1->addWidget(TabAdres);
    PageControl1->addWidget(TabReligie);
    PageControl1->addWidget(TabSheet1);

    LblToevoegen = label(this, u"Ook toevoegen bij:"_s, 12, 295);
    LblToevoegen->setObjectName(u"LblToevoegen"_s);
    const auto vak = [this](const QString& naam, const QString& tekst, int x, int y) {
        auto* c = new QCheckBox(tekst, this);
        c->setObjectName(naam);
        c->move(x, y);
        c->adjustSize();
        return c;
    };
    ChkOuders = vak(u"ChkOuders"_s, u"Ouders"_s, 12, 313);
    ChkGezin = vak(u"ChkGezin"_s, u"Broers/zusters"_s, 200, 314);
    ChkAllePartners = vak(u"ChkAllePartners"_s, u"Alle partners"_s, 12, 334);
    ChkAlleKinderen = vak(u"ChkAlleKinderen"_s, u"Alle kinderen"_s, 200, 334);
    ChkGeselecteerdePartner = vak(u"ChkGeselecteerdePartner"_s, u"Geselecteerde partner"_s, 12, 354);
    ChkKinderenVanGeselecteerdePartner =
        vak(u"ChkKinderenVanGeselecteerdePartner"_s, u"Kinderen van geselecteerde partner"_s, 200, 354);
    LblGeselecteerdePartner = label(this, QString(), 30, 374);
    LblGeselecteerdePartner->setObjectName(u"LblGeselecteerdePartner"_s);
    LblGeselecteerdePartner->resize(380, LblGeselecteerdePartner->height());

    ButVolgende = new QPushButton(u"Volgende toevoegen"_s, this);
    ButVolgende->setObjectName(u"ButVolgende"_s);
    ButVolgende->setGeometry(8, 413, 118, 25);
    ButOK = new QPushButton(u"OK"_s, this);
    ButOK->setObjectName(u"ButOK"_s);
    ButOK->setDefault(true);
    ButOK->setGeometry(279, 413, 75, 25);
    ButCancel = new QPushButton(u"Annuleer"_s, this);
    ButCancel->setObjectName(u"ButCancel"_s);
    ButCancel->setGeometry(358, 413, 75, 25);

    setTabOrder(CmbSoort, EdtVan);
    setTabOrder(EdtVan, EdtTot);
    setTabOrder(EdtTot, EdtBron);
    setTabOrder(EdtBron, ButOK);
    setTabOrder(ButOK, ButCancel);
    setTabOrder(ButCancel, ChkOuders);
    setTabOrder(ChkOuders, ChkGezin);
    setTabOrder(ChkGezin, ChkGeselecteerdePartner);
    setTabOrder(ChkGeselecteerdePartner, ChkKinderenVanGeselecteerdePartner);
    setTabOrder(ChkKinderenVanGeselecteerdePartner, ButVolgende);
    setTabOrder(ButVolgende, ChkAllePartners);
    setTabOrder(ChkAllePartners, ChkAlleKinderen);
}

std::array<QCheckBox*, 6> TDlgFeit::vakjes() const
{
    return {ChkOuders, ChkGezin, ChkGeselecteerdePartner, ChkKinderenVanGeselecteerdePartner, ChkAllePartners,
            ChkAlleKinderen};
}

void TDlgFeit::VulSoorten()
{
    const int index = CmbSoort->currentIndex();
    if (Nskestrum::Translations)
        Nskestrum::Translations->VertaalComponent(this);
    const QSignalBlocker stil(CmbSoort);
    CmbSoort->clear();
    for (int i = 0; i < ClsFeitInvoer::AantalSoorten; ++i)
        CmbSoort->addItem(Vertaal(ClsFeitInvoer::SoortNaam(i)));
    CmbSoort->setCurrentIndex(index);
}

void TDlgFeit::VulCategorieen()
{
    const QString tekst = CmbCategorie->currentText();
    const int index = CmbCategorie->currentIndex();
    CmbCategorie->clear();
    QStringList items;
    for (uint32_t i = 0; i < database.categorieen.aantal(); ++i) {
        uint32_t id = 0;
        items << database.categorieen.tekstOpPositie(i, id, false);
    }
    items.sort(Qt::CaseInsensitive);
    CmbCategorie->addItems(items);
    CmbCategorie->setCurrentIndex(index < CmbCategorie->count() ? index : -1);
    CmbCategorie->setEditText(tekst);
}

void TDlgFeit::CmbSoortChange()
{
    const int index = CmbSoort->currentIndex();
    if (index <= 0)
        PageControl1->setCurrentWidget(TabAdres);
    else if (index == ClsFeitInvoer::IndexOverig)
        PageControl1->setCurrentWidget(TabSheet1);
    else
        PageControl1->setCurrentWidget(TabReligie);
    setWindowTitle(CmbSoort->currentText());
    LblReligie->setText(CmbSoort->currentText());
}

ClsFeitInvoer TDlgFeit::Invoer() const
{
    ClsFeitInvoer invoer;
    invoer.soortIndex = CmbSoort->currentIndex();
    invoer.van = EdtVan->text();
    invoer.tot = EdtTot->text();
    invoer.bron = EdtBron->text();
    invoer.straat = EdtStraat->text();
    invoer.postcode = EdtPostcode->text();
    invoer.plaats = EdtPlaats->text();
    invoer.land = EdtLand->text();
    invoer.opmAdres = EdtOpmAdres->toPlainText();
    invoer.religie = EdtReligie->text();
    invoer.opmReligie = EdtOpmReligie->toPlainText();
    invoer.categorie = CmbCategorie->currentText();
    invoer.ov1 = EdtOv1->toPlainText();
    return invoer;
}

void TDlgFeit::EdtStraatChange()
{
    const bool aan = Invoer().HeeftTekst();
    ButOK->setEnabled(aan);
    ButVolgende->setEnabled(aan);
}

void TDlgFeit::Load(FeitDialoogRecord& r)
{
    record = &r;
    CmbSoort->setEnabled(true);
    ClsFeitInvoer invoer;
    invoer.soortIndex = CmbSoort->currentIndex();
    invoer.categorie = CmbCategorie->currentText();
    invoer.Laad(database, r);
    {
        const QSignalBlocker stil(CmbSoort);
        CmbSoort->setCurrentIndex(invoer.soortIndex);
    }
    CmbSoortChange();
    VulCategorieen();

    const std::array<bool, 6> mogelijk = ClsFeitInvoer::VerwantenMogelijk(database, r, verwanten, persoonId);
    const std::array<bool, 6> vlaggen = {r.OokOuders,        r.OokGezin, r.OokGeselecteerdePartner,
                                         r.OokKinderenVanGeselecteerdePartner, r.OokAllePartners, r.OokAlleKinderen};
    bool eenMogelijk = false;
    for (size_t i = 0; i < 6; ++i) {
        vakjes()[i]->setEnabled(mogelijk[i]);
        vakjes()[i]->setChecked(vlaggen[i]);
        eenMogelijk = eenMogelijk || mogelijk[i];
    }
    const bool partner = verwanten.geselecteerdePartner >= 0
        && size_t(verwanten.geselecteerdePartner) < verwanten.partners.size();
    LblGeselecteerdePartner->setText(
        partner ? u"("_s
                + database.persoonWeergavenaam(verwanten.partners[size_t(verwanten.geselecteerdePartner)].Persoon,
                                               false, false)
                + u')'
                : QString());
    LblGeselecteerdePartner->setEnabled(mogelijk[2]);
    LblToevoegen->setEnabled(eenMogelijk);

    EdtStraat->setText(invoer.straat);
    EdtPostcode->setText(invoer.postcode);
    EdtPlaats->setText(invoer.plaats);
    EdtLand->setText(invoer.land);
    EdtOpmAdres->setPlainText(invoer.opmAdres);
    EdtReligie->setText(invoer.religie);
    EdtOpmReligie->setPlainText(invoer.opmReligie);
    EdtOv1->setPlainText(invoer.ov1);
    CmbCategorie->setEditText(invoer.categorie);
    EdtBron->setText(invoer.bron);
    EdtVan->setText(invoer.van);
    EdtTot->setText(invoer.tot);
    ButVolgende->setVisible(r.Toevoegen);
    EdtStraatChange();
}

void TDlgFeit::Store(FeitDialoogRecord& r)
{
    QStringList categorieen;
    for (int i = 0; i < CmbCategorie->count(); ++i)
        categorieen << CmbCategorie->itemText(i);
    const int aantal = int(categorieen.size());
    Invoer().Bewaar(database, r, categorieen);
    for (int i = aantal; i < int(categorieen.size()); ++i)
        CmbCategorie->addItem(categorieen[i]);
    const std::array<QCheckBox*, 6> v = vakjes();
    r.OokOuders = v[0]->isChecked();
    r.OokGezin = v[1]->isChecked();
    r.OokGeselecteerdePartner = v[2]->isChecked();
    r.OokKinderenVanGeselecteerdePartner = v[3]->isChecked();
    r.OokAllePartners = v[4]->isChecked();
    r.OokAlleKinderen = v[5]->isChecked();
}

bool TDlgFeit::accepteer()
{
    if (CmbSoort->currentIndex() == ClsFeitInvoer::IndexOverig && CmbCategorie->currentText().trimmed().isEmpty()) {
        ShowError(Vertaal(u"Er is geen categorie opgegeven"_s));
        CmbCategorie->setFocus();
        return false;
    }
    return true;
}

void TDlgFeit::ButOKClick()
{
    if (accepteer())
        done(ClsBestandbasis::schrijfwachtHoudtTegen() ? 2 : 1);
}

void TDlgFeit::ButVolgendeClick()
{
    // With writing blocked nothing may be stored, so the loop ends as OK does.
    if (accepteer())
        done(ClsBestandbasis::schrijfwachtHoudtTegen() ? 2 : 4);
}

QString TDlgFeit::ClickPlaceEvent()
{
    if (!(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier))
        return QString();
    const QString zoek = Invoer().KaartZoektekst();
    if (!zoek.isEmpty())
        SearchPlaceOnMap(zoek);
    return zoek;
}

void TDlgFeit::showEvent(QShowEvent* gebeurtenis)
{
    VulSoorten();
    VulCategorieen();
    CmbSoortChange();
    if (record && record->Verwijderen)
        setWindowTitle(CmbSoort->currentText() + u' ' + record->Feit.AlsTekst(&database));
    LblReligie->setText(windowTitle());
    EdtVan->setFocus();
    const QColor invoerkleur = NsKleuren::NaarQColor(Nsinstellingen::PreferencesScreen.ColorPrimary);
    for (QWidget* w : findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, invoerkleur);
            w->setPalette(p);
        }
    }
    ClsVensterDialoog::showEvent(gebeurtenis);
}


bool TDlgFeit::eventFilter(QObject* doel, QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == QEvent::MouseButtonRelease)
        ClickPlaceEvent();
    return ClsVensterDialoog::eventFilter(doel, gebeurtenis);
}

void TDlgFeit::reject()
{
    done(2);
}
