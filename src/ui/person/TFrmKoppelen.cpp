/*
 * Builds and runs a dialog in which the user either types a new person or picks an existing one
 * from an embedded list. The state being edited lives in werk: Voorbereiden copies it in and shows
 * it in the widgets, and Uitvoeren turns the widgets back into a record. IsNieuwePersoon decides
 * whether OK builds and stores a record or hands over the picked one as read. While the user
 * types, zoekInLijst turns the fields into a template record and rebuilds the list around it.
 * bezigMetVullen keeps the combo box handler and the search quiet while code fills the widgets.
 */
#include "ui/person/TFrmKoppelen.h"

#include "database/ClsDatabase.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/Nsinstellingen.h"
#include "store/ClsBestandbasis.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/person/ClsPersoonKiezerPersonenlijst.h"
#include "ui/person/NsDatuminvoer.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

// The hint serves twice: the placeholder disappears once the field holds text, and the tooltip
// then still tells what the field is for.
QLineEdit* edit(QWidget* ouder, const QString& naam, const QString& hint)
{
    auto* e = new QLineEdit(ouder);
    e->setObjectName(naam);
    e->setPlaceholderText(hint);
    e->setToolTip(hint);
    e->setFrame(false);
    return e;
}

// Used for the search only; teksten hands the texts over as typed, spaces included.
QString bijgesneden(const QString& tekst)
{
    return tekst.trimmed();
}

} // namespace

// The order matters: the chooser must exist before bouwOntwerp, which places its widget, and
// bouwOntwerp must run before the connects, because the widget pointers have no value until then.
TFrmKoppelen::TFrmKoppelen(QObject* eigenaar, ClsDatabase* database, ClsPersoonKiezer* gegevenKiezer)
    : ClsVensterDialoog(eigenaar, Randstijl::Aanpasbaar), Personenlijst(gegevenKiezer), database(database)
{
    if (!Personenlijst) {
        // m_eigenKiezer is filled only here; for a given chooser it stays null, and Personenlijst
        // is the pointer used everywhere else in both cases.
        m_eigenKiezer = std::make_unique<ClsPersoonKiezerPersonenlijst>(this);
        Personenlijst = m_eigenKiezer.get();
    }
    bouwOntwerp();
    zetVensterkind({.vertalen = true});
    Construeer();
    // Choosing inside the list takes the same path as the button, so the checks in
    // ButKiesUItLijstClick hold for both.
    Personenlijst->bijKiezen = [this] { ButKiesUItLijstClick(); };
    auto* groep = new QButtonGroup(this);
    groep->addButton(RadGeslachtMan);
    groep->addButton(RadGeslachtVrouw);
    groep->addButton(RadGeslachtMV);
    // clicked and textEdited come from the user's actions only; setChecked and setText do not send
    // them. That is why Voorbereiden can fill the fields without a search for each one, and why
    // code that changes them must call zoekInLijst itself.
    for (QRadioButton* r : {RadGeslachtMan, RadGeslachtVrouw, RadGeslachtMV})
        connect(r, &QRadioButton::clicked, this, [this] { zoekInLijst(); });
    for (QLineEdit* e : invoervelden())
        connect(e, &QLineEdit::textEdited, this, [this] { zoekInLijst(); });
    // currentIndexChanged also fires when code clears or fills the box, so without the flag
    // Voorbereiden would overwrite werk.keuze halfway. Only for a parent or a child does another
    // kind start a new search.
    connect(CmbSoort, &QComboBox::currentIndexChanged, this, [this] {
        if (bezigMetVullen)
            return;
        werk.keuze = ClsKoppelInvoer::GekozenSoort(werk.actie, CmbSoort->currentIndex(), werk.keuze);
        if (werk.actie == ClsKoppelInvoer::ModusOuder || werk.actie == ClsKoppelInvoer::ModusKind)
            zoekInLijst();
    });
    connect(ChkLevenloos, &QCheckBox::clicked, this, [this] { ChkLevenloosClick(); });
    connect(ButWisInvoer, &QPushButton::clicked, this, [this] { ButWisInvoerClick(); });
    connect(ButKiesUItLijst, &QPushButton::clicked, this, [this] { ButKiesUItLijstClick(); });
    connect(ButOK, &QPushButton::clicked, this, [this] { OKBtnClick(1); });
    connect(ButVolgende, &QPushButton::clicked, this, [this] { OKBtnClick(4); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
}

// Defined here because the unique_ptr in the header holds a type that is only declared there;
// deleting it needs the full class.
TFrmKoppelen::~TFrmKoppelen() = default;

// A field inside a nested panel would not be found, and would then miss both the search connection
// and invoerInschakelen. New entry fields must therefore have PnlTop itself as their parent.
QList<QLineEdit*> TFrmKoppelen::invoervelden() const
{
    // The dialog's own entry fields, not the search fields of the embedded list.
    return PnlTop->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
}

// Looked up anew at each call, so without a database of its own the dialog follows the tree that
// is open at that moment. The result can be null, which callers have to check.
ClsDatabase* TFrmKoppelen::db() const
{
    return database ? database : Nskestrum::OpenDatabase;
}

// The cells of the upper panel are first collected with their row and column and laid out in one
// go by raster; rij is the next free row.
void TFrmKoppelen::bouwOntwerp()
{
    setObjectName(u"FrmKoppelen"_s);
    setWindowTitle(u"Relatie"_s);
    setMinimumSize(400, 500);
    resize(600, 600);
    setProperty(HelpContextEigenschap, 11411000);

    auto* boven = new QWidget(this);
    boven->setObjectName(u"PnlTop"_s);
    PnlTop = boven;
    using Cel = ClsFormulierbouwer::Cel;
    QList<Cel> cellen;
    int rij = 0;
    CmbSoort = new QComboBox(boven);
    CmbSoort->setObjectName(u"CmbSoort"_s);
    cellen << Cel{rij, 0, {new QLabel(u"Type"_s, boven)}} << Cel{rij, 1, {CmbSoort}, 3};
    ++rij;

    PnlGeslacht = new QWidget(boven);
    PnlGeslacht->setObjectName(u"PnlGeslacht"_s);
    // A plain QWidget is no tab or click stop by itself. showEvent puts the focus here when no sex
    // has been chosen yet.
    PnlGeslacht->setFocusPolicy(Qt::StrongFocus);
    RadGeslachtMan = new QRadioButton(u"Man"_s, PnlGeslacht);
    RadGeslachtMan->setObjectName(u"RadGeslachtMan"_s);
    RadGeslachtVrouw = new QRadioButton(u"Vrouw"_s, PnlGeslacht);
    RadGeslachtVrouw->setObjectName(u"RadGeslachtVrouw"_s);
    RadGeslachtMV = new QRadioButton(u"M/V"_s, PnlGeslacht);
    RadGeslachtMV->setObjectName(u"RadGeslachtMV"_s);
    ClsFormulierbouwer(PnlGeslacht, ClsFormulierbouwer::Marges{0, 0, 0, 0, 0, 6, 6})
        .rij({RadGeslachtMan, RadGeslachtVrouw, RadGeslachtMV}, 0);
    cellen << Cel{rij, 1, {PnlGeslacht}, 3};
    ++rij;

    EdtCode = edit(boven, u"EdtCode"_s, u"Eigen code van de persoon"_s);
    cellen << Cel{rij, 0, {new QLabel(u"Code"_s, boven)}} << Cel{rij, 1, {EdtCode}, 3};
    ++rij;
    EdtNaam = edit(boven, u"EdtNaam"_s, u"Achternaam"_s);
    EdtTussenvoegsel = edit(boven, u"EdtTussenvoegsel"_s, u"Tussenvoegsel(s)"_s);
    cellen << Cel{rij, 0, {new QLabel(u"Naam"_s, boven)}} << Cel{rij, 1, {EdtNaam}, 2} << Cel{rij, 3, {EdtTussenvoegsel}};
    ++rij;
    EdtVoornaam = edit(boven, u"EdtVoornaam"_s, u"Voornamen"_s);
    EdtRoepnaam = edit(boven, u"EdtRoepnaam"_s, u"Roepnaam"_s);
    cellen << Cel{rij, 1, {EdtVoornaam}, 2} << Cel{rij, 3, {EdtRoepnaam}};
    ++rij;

    // Adds one row with a date and a place and moves rij on. The field pointers are passed by
    // reference because the lambda creates the widgets and sets the members. A widget in voor
    // takes the place of the label, as ChkOvl does in the row of the death.
    const auto gebeurtenis = [&](const QString& label, QLineEdit*& datum, const QString& datumnaam,
                                 const QString& datumhint, QLineEdit*& plaats, const QString& plaatsnaam,
                                 const QString& plaatshint, QWidget* voor) {
        cellen << Cel{rij, 0, {voor ? voor : new QLabel(label, boven)}};
        datum = edit(boven, datumnaam, datumhint);
        plaats = edit(boven, plaatsnaam, plaatshint);
        cellen << Cel{rij, 1, {datum}} << Cel{rij, 2, {{new QLabel(u"te"_s, boven)}, {plaats, 1}}};
        ++rij;
    };
    ChkLevenloos = new QCheckBox(u"Levenloos"_s, boven);
    ChkLevenloos->setObjectName(u"ChkLevenloos"_s);
    ChkOvl = new QCheckBox(u"Ovl"_s, boven);
    ChkOvl->setObjectName(u"ChkOvl"_s);
    gebeurtenis(u"Geb"_s, EdtGeborenDatum, u"EdtGeborenDatum"_s, u"Datum geboorte"_s, EdtGeborenPlaats,
                u"EdtGeborenPlaats"_s, u"Plaats geboorte"_s, nullptr);
    // gebeurtenis has already moved rij on, so the birth row is one back: it was row 5, rij is now
    // 6, and the check box lands in row 5, column 3.
    cellen << Cel{rij - 1, 3, {ChkLevenloos}};
    gebeurtenis(u"Ged"_s, EdtDoopDatum, u"EdtDoopDatum"_s, u"Datum doop"_s, EdtDoopPlaats, u"EdtDoopPlaats"_s,
                u"Plaats gedoopt"_s, nullptr);
    gebeurtenis(QString(), EdtOverlijdenDatum, u"EdtOverlijdenDatum"_s, u"Datum overlijden"_s, EdtOverlijdenPlaats,
                u"EdtOverlijdenPlaats"_s, u"Plaats overlijden"_s, ChkOvl);
    gebeurtenis(u"Bgr"_s, EdtBegravenDatum, u"EdtBegravenDatum"_s, u"Datum begraven"_s, EdtBegravenPlaats,
                u"EdtBegravenPlaats"_s, u"Plaats begraven"_s, nullptr);

    ButWisInvoer = new QPushButton(u"Wis invoer"_s, boven);
    ButWisInvoer->setObjectName(u"ButWisInvoer"_s);
    ButKiesUItLijst = new QPushButton(u"Kies uit lijst"_s, boven);
    ButKiesUItLijst->setObjectName(u"ButKiesUItLijst"_s);
    {
        ClsFormulierbouwer b(boven, ClsFormulierbouwer::Marges{9, 9, 9, 9, 0, 6, 6});
        b.raster(cellen, {.kolomrek = {0, 1, 2, 0}});
        b.rij({ButWisInvoer, ButKiesUItLijst}, 0);
    }

    PnlCenterCenter = new QWidget(this);
    PnlCenterCenter->setObjectName(u"PnlCenterCenter"_s);
    // Takes the list's widget out of any earlier parent; from here on the panel owns it in Qt's
    // sense.
    Personenlijst->Widget()->setParent(PnlCenterCenter);
    ClsFormulierbouwer(PnlCenterCenter, ClsFormulierbouwer::zonderMarges()).ruim(Personenlijst->Widget());

    ButVolgende = new QPushButton(u"Volgende koppelen"_s, this);
    ButVolgende->setObjectName(u"ButVolgende"_s);
    ButOK = new QPushButton(u"OK"_s, this);
    ButOK->setObjectName(u"ButOK"_s);
    ButOK->setDefault(true);
    CancelBtn = new QPushButton(u"Annuleer"_s, this);
    CancelBtn->setObjectName(u"CancelBtn"_s);

    ClsFormulierbouwer alles(this, ClsFormulierbouwer::Marges{11, 11, 11, 11, 0, 6, 6});
    alles.breedRij({boven}, 0);
    alles.ruim(PnlCenterCenter);
    alles.randRij({ButVolgende}, {ButOK, CancelBtn});
}

// Sends no clicked signal, so a caller that wants the list to follow must search afterwards, as
// keyPressEvent does. GeslachtOnbekend has a button of its own (M/V); GeenGeslachtGekozen has
// none.
void TFrmKoppelen::zetGeslacht(uint8_t geslacht)
{
    for (QRadioButton* r : {RadGeslachtMan, RadGeslachtVrouw, RadGeslachtMV}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    if (geslacht == ClsPersoonRecord::Man)
        RadGeslachtMan->setChecked(true);
    else if (geslacht == ClsPersoonRecord::Vrouw)
        RadGeslachtVrouw->setChecked(true);
    else if (geslacht == ClsPersoonRecord::GeslachtOnbekend)
        RadGeslachtMV->setChecked(true);
}

// "Unknown" is an answer the user gave with M/V; GeenGeslachtGekozen means that no button is
// checked.
uint8_t TFrmKoppelen::gekozenGeslacht() const
{
    if (RadGeslachtVrouw->isChecked())
        return ClsPersoonRecord::Vrouw;
    if (RadGeslachtMan->isChecked())
        return ClsPersoonRecord::Man;
    if (RadGeslachtMV->isChecked())
        return ClsPersoonRecord::GeslachtOnbekend;
    return ClsPersoonRecord::GeenGeslachtGekozen;
}

// Shows invoer in the widgets and makes it the new werk. Besides the caller's first use,
// ButKiesUItLijstClick and ButWisInvoerClick refill the dialog through it, so what it sets on the
// combo box and the check boxes they have to put right afterwards.
void TFrmKoppelen::Voorbereiden(const ClsPersoonNieuw& invoer)
{
    bezigMetVullen = true;
    CmbSoort->clear();
    const QString titel = ClsKoppelInvoer::Titel(invoer.actie, invoer.vlag3);
    if (!titel.isEmpty())
        setWindowTitle(Vertaal(titel));
    const QStringList soorten = ClsKoppelInvoer::Soorten(invoer.actie);
    for (const QString& s : soorten)
        CmbSoort->addItem(Vertaal(s));
    CmbSoort->setEnabled(!soorten.isEmpty());
    // A keuze outside the list selects nothing: with three kinds, 0 to 2 are taken over, while 3
    // or -1 gives index -1.
    if (!soorten.isEmpty())
        CmbSoort->setCurrentIndex(invoer.keuze >= 0 && invoer.keuze < soorten.size() ? invoer.keuze : -1);
    switch (ClsKoppelInvoer::Levenloos(invoer.actie)) {
    case ClsKoppelInvoer::Levenloosvak::Tonen: ChkLevenloos->setVisible(true); break;
    case ClsKoppelInvoer::Levenloosvak::Verbergen: ChkLevenloos->setVisible(false); break;
    // Leaves the check box as an earlier call or the design left it.
    case ClsKoppelInvoer::Levenloosvak::Laten: break;
    }
    QPalette p = CmbSoort->palette();
    p.setColor(QPalette::Base, CmbSoort->isEnabled() ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    CmbSoort->setPalette(p);

    werk = invoer;
    zetGeslacht(invoer.persoon.Geslacht);
    ClsDatabase* d = db();
    const ClsPersoonRecord& q = invoer.persoon;
    // Looks up a text by its number in the table given as a pointer to member. A number of 0 or
    // less, or a missing database, gives an empty field.
    const auto tekst = [d](ClsBestandMetTekstrecords ClsDatabase::*tabel, int32_t id) {
        return d && id > 0 ? (d->*tabel).geefTekst(uint32_t(id)) : QString();
    };
    EdtCode->setText(tekst(&ClsDatabase::codes, q.CodeId));
    EdtNaam->setText(tekst(&ClsDatabase::achternamen, q.AchternaamId));
    EdtTussenvoegsel->setText(tekst(&ClsDatabase::tussenvoegsels, q.TussenvoegselId));
    EdtVoornaam->setText(tekst(&ClsDatabase::voornamen, q.VoornaamId));
    // First names and the name in daily use share one table; there is no separate one for
    // RoepnaamId.
    EdtRoepnaam->setText(tekst(&ClsDatabase::voornamen, q.RoepnaamId));
    EdtGeborenPlaats->setText(tekst(&ClsDatabase::plaatsen, q.PlaatsIdGeboorte));
    EdtDoopPlaats->setText(tekst(&ClsDatabase::plaatsen, q.PlaatsIdDoop));
    EdtOverlijdenPlaats->setText(tekst(&ClsDatabase::plaatsen, q.PlaatsIdOverlijden));
    EdtBegravenPlaats->setText(tekst(&ClsDatabase::plaatsen, q.PlaatsIdLijkbezorging));
    EdtGeborenDatum->setText(q.DatumGeboorte.AlsTekst(Numeriek, false, true));
    EdtDoopDatum->setText(q.DatumDoop.AlsTekst(Numeriek, false, true));
    EdtOverlijdenDatum->setText(q.d_datumOverlijden.AlsTekst(Numeriek, false, true));
    EdtBegravenDatum->setText(q.DatumLijkbezorging.AlsTekst(Numeriek, false, true));
    ChkOvl->setChecked(invoer.vlag1);
    ChkLevenloos->setChecked(invoer.vlag2);
    // setChecked sends no clicked signal, so the copying of birth to death is called by hand. It
    // must come after the date and place fields are filled, as it replaces the death texts set
    // just above.
    if (invoer.vlag2)
        ChkLevenloosClick();
    bezigMetVullen = false;
}

// Copies birth to death at the moment of ticking only: a birth date of 1-2-1900 becomes the death
// date too, but later changes to the birth are not followed. Unticking leaves the copied texts and
// ChkOvl as they are.
void TFrmKoppelen::ChkLevenloosClick()
{
    if (!ChkLevenloos->isChecked())
        return;
    ChkOvl->setChecked(true);
    EdtOverlijdenDatum->setText(EdtGeborenDatum->text());
    EdtOverlijdenPlaats->setText(EdtGeborenPlaats->text());
}

void TFrmKoppelen::showEvent(QShowEvent* gebeurtenis)
{
    bezigMetVullen = true;
    ButKiesUItLijst->setVisible(!werk.vlag3);
    CmbSoort->setEnabled(!werk.vlag3);
    ButVolgende->setText(Vertaal(werk.vlag3 ? u"Volgende toevoegen"_s : u"Volgende koppelen"_s));
    bezigMetVullen = false;
    // The starting values that ButWisInvoerClick puts back, such as a surname the caller filled in
    // beforehand.
    beginGeslacht = werk.persoon.Geslacht;
    beginAchternaamId = werk.persoon.AchternaamId;
    beginTussenvoegselId = werk.persoon.TussenvoegselId;
    IsNieuwePersoon = true;
    invoerInschakelen(true);
    Personenlijst->Rebuild(ClsPersoonRecord(), true);
    // Works only because bezigMetVullen has been cleared above; otherwise the search would return
    // at once.
    zoekInLijst();
    // The focus goes to the first thing still to be filled in: the sex, else the first names when
    // the surname is already known, else the surname.
    if (werk.persoon.Geslacht == ClsPersoonRecord::GeenGeslachtGekozen)
        PnlGeslacht->setFocus();
    else if (werk.persoon.AchternaamId != 0)
        EdtVoornaam->setFocus();
    else
        EdtNaam->setFocus();
    ClsVensterDialoog::showEvent(gebeurtenis);
}

// Runs at each keystroke, so it only reads the fields and changes neither werk nor the database.
void TFrmKoppelen::zoekInLijst()
{
    if (bezigMetVullen)
        return;
    ClsDatabase* d = db();
    if (!d)
        return;
    ClsPersoonRecord sjabloon;
    // The code goes through vindTekst, unlike the names and places below, which settle for the
    // closest text.
    sjabloon.CodeId = int32_t(d->codes.vindTekst(bijgesneden(EdtCode->text())));
    // The closest text of each table: the first that does not sort before the typed one.
    const auto zoek = [](ClsBestandMetTekstrecords& tabel, const QString& tekst) {
        return int32_t(tabel.ZoekTekst(bijgesneden(tekst)));
    };
    sjabloon.AchternaamId = zoek(d->achternamen, EdtNaam->text());
    sjabloon.TussenvoegselId = zoek(d->tussenvoegsels, EdtTussenvoegsel->text());
    sjabloon.RoepnaamId = zoek(d->voornamen, EdtRoepnaam->text());
    sjabloon.VoornaamId = zoek(d->voornamen, EdtVoornaam->text());
    sjabloon.PlaatsIdGeboorte = zoek(d->plaatsen, EdtGeborenPlaats->text());
    sjabloon.PlaatsIdDoop = zoek(d->plaatsen, EdtDoopPlaats->text());
    sjabloon.PlaatsIdOverlijden = zoek(d->plaatsen, EdtOverlijdenPlaats->text());
    sjabloon.PlaatsIdLijkbezorging = zoek(d->plaatsen, EdtBegravenPlaats->text());
    // datumsAanvaard is not called here, since a date is often only half typed during a search; it
    // has its turn at OK.
    sjabloon.DatumGeboorte.UitTekst(EdtGeborenDatum->text(), true);
    sjabloon.DatumDoop.UitTekst(EdtDoopDatum->text(), true);
    sjabloon.d_datumOverlijden.UitTekst(EdtOverlijdenDatum->text(), true);
    sjabloon.DatumLijkbezorging.UitTekst(EdtBegravenDatum->text(), true);
    Personenlijst->Rebuild(sjabloon, true);
}

KoppelTeksten TFrmKoppelen::teksten() const
{
    KoppelTeksten t;
    t.code = EdtCode->text();
    t.achternaam = EdtNaam->text();
    t.tussenvoegsel = EdtTussenvoegsel->text();
    t.voornaam = EdtVoornaam->text();
    t.roepnaam = EdtRoepnaam->text();
    t.geborenDatum = EdtGeborenDatum->text();
    t.geborenPlaats = EdtGeborenPlaats->text();
    t.doopDatum = EdtDoopDatum->text();
    t.doopPlaats = EdtDoopPlaats->text();
    t.overlijdenDatum = EdtOverlijdenDatum->text();
    t.overlijdenPlaats = EdtOverlijdenPlaats->text();
    t.begravenDatum = EdtBegravenDatum->text();
    t.begravenPlaats = EdtBegravenPlaats->text();
    t.geslacht = gekozenGeslacht();
    t.overleden = ChkOvl->isChecked();
    t.levenloos = ChkLevenloos->isChecked();
    return t;
}

// Can be called more than once: OKBtnClick uses it to build the record, and the caller again after
// exec. For a new person each call reads the fields anew with werk.persoon as the base; for a
// picked person the fields are not read and werk.persoon goes out as it is.
bool TFrmKoppelen::Uitvoeren(ClsPersoonNieuw& uitvoer)
{
    const int32_t soort = ClsKoppelInvoer::GekozenSoort(werk.actie, CmbSoort->currentIndex(), uitvoer.keuze);
    if (IsNieuwePersoon) {
        ClsDatabase* d = db();
        const std::optional<ClsPersoonRecord> nieuw =
            d ? ClsKoppelInvoer::MaakPersoon(*d, teksten(), werk.persoon) : std::nullopt;
        if (!nieuw) {
            ShowError(Vertaal(ClsKoppelInvoer::Foutmelding));
            return false;
        }
        werk.persoon = *nieuw;
    }
    werk.keuze = soort;
    uitvoer = werk;
    return true;
}

// Stops at the first refused date, in the order of the fields. Texts are compared letter by
// letter: four empty fields are read once, but 1-2-1900 and 01-02-1900 are each read.
bool TFrmKoppelen::datumsAanvaard()
{
    // Each typed date as the person window's fields take it; the same text typed twice (a
    // stillborn child's birth copied to its death) is asked about once.
    QStringList aanvaard;
    for (QLineEdit* veld : {EdtGeborenDatum, EdtDoopDatum, EdtOverlijdenDatum, EdtBegravenDatum}) {
        const QString tekst = veld->text();
        if (aanvaard.contains(tekst))
            continue;
        if (!NsDatuminvoer::LeesGetypt(tekst, NsDatuminvoer::Veld::Invoer)) {
            // Nothing is stored: the text stays for the user to mend.
            veld->setFocus();
            veld->selectAll();
            return false;
        }
        aanvaard << tekst;
    }
    return true;
}

// Closes the dialog only when each step succeeds: build the record, have the dates accepted, store
// it. A picked person skips the last two, as it is already in the database.
void TFrmKoppelen::OKBtnClick(int resultaat)
{
    // Uitvoeren replaces werk.persoon, its Id included. Each failure after that puts this Id back,
    // so the next attempt starts from the same number.
    const uint32_t idVooraf = werk.persoon.Id;
    ClsPersoonNieuw uitvoer;
    if (!Uitvoeren(uitvoer))
        return;
    if (IsNieuwePersoon && !datumsAanvaard()) {
        werk.persoon.Id = idVooraf;
        return;
    }
    if (IsNieuwePersoon) {
        // Not null here: for a new person Uitvoeren has already failed when there is no database.
        ClsDatabase* d = db();
        const bool bestond = d->zoekPersoonRecord(uitvoer.persoon.Id).has_value();
        // 0 stands for "not stored". If number 12 is already taken, voegPersoonToe is not called,
        // the message names 12, and the dialog stays open.
        const uint32_t toegevoegd = bestond ? 0 : d->voegPersoonToe(uitvoer.persoon, true);
        if (toegevoegd == 0) {
            // Nothing was stored: the caller must not link to a person who does not exist.
            QString reden;
            if (bestond)
                reden = Vertaal(u"het nummer %1 is al in gebruik"_s).arg(uitvoer.persoon.Id);
            else if (ClsBestandbasis::schrijfwachtHoudtTegen())
                reden = Vertaal(u"de stamboom mag nu niet worden gewijzigd"_s);
            else
                reden = Vertaal(u"het opslaan is mislukt"_s);
            ShowError(Vertaal(u"Persoon kan niet worden toegevoegd: "_s) + reden);
            werk.persoon.Id = idVooraf;
            return;
        }
        // The number given on storing must be in werk, because the caller's own Uitvoeren after
        // exec starts from there and links to that person.
        werk.persoon.Id = toegevoegd;
    }
    done(resultaat);
}

void TFrmKoppelen::ButKiesUItLijstClick()
{
    // The button is hidden in this case, but the list can still call this method through
    // bijKiezen.
    if (werk.vlag3)
        return;
    const std::optional<ClsPersoonRecord> huidige = Personenlijst->CurrentPerson();
    ClsDatabase* d = db();
    if (!huidige || !d)
        return;
    // The record is read anew by its Id instead of using the list's copy; an Id of 0 means that it
    // could not be read, and the dialog then stays as it was.
    const ClsPersoonRecord gelezen = d->leesPersoon(huidige->Id);
    if (gelezen.Id == 0)
        return;
    // Starting from werk keeps the action, kind and vlag3; only the person and the two flags that
    // belong to it change.
    ClsPersoonNieuw gekozen = werk;
    gekozen.persoon = gelezen;
    gekozen.vlag1 = gelezen.vlag(ClsPersoonRecord::Overleden);
    gekozen.vlag2 = gelezen.vlag(ClsPersoonRecord::LevenloosGeboren);
    const int index = CmbSoort->currentIndex();
    Voorbereiden(gekozen);
    {
        // Voorbereiden has rebuilt the box and cleared bezigMetVullen, so putting the user's kind
        // back would reach the handler and could start a search from the list just chosen from.
        // The blocker prevents that.
        const QSignalBlocker stil(CmbSoort);
        CmbSoort->setCurrentIndex(index);
    }
    CmbSoort->setEnabled(!werk.vlag3);
    // From here on OK stores nothing and returns the record as read, which is why the fields are
    // also disabled; ButWisInvoerClick is the way back to a new person.
    IsNieuwePersoon = false;
    invoerInschakelen(false);
}

void TFrmKoppelen::ButWisInvoerClick()
{
    ClsPersoonNieuw leeg = werk;
    // A fresh record also drops the Id of a person picked earlier, so the next entry does not
    // carry it along.
    leeg.persoon = ClsPersoonRecord();
    leeg.persoon.Geslacht = beginGeslacht;
    leeg.persoon.AchternaamId = beginAchternaamId;
    leeg.persoon.TussenvoegselId = beginTussenvoegselId;
    // Voorbereiden sets both check boxes from the flags in werk, so their state on screen is kept
    // and put back. That happens with setChecked, which does not copy the birth to the death
    // again.
    const bool overleden = ChkOvl->isChecked();
    const bool levenloos = ChkLevenloos->isChecked();
    leeg.vlag1 = werk.vlag1;
    leeg.vlag2 = werk.vlag2;
    Voorbereiden(leeg);
    ChkOvl->setChecked(overleden);
    ChkLevenloos->setChecked(levenloos);
    CmbSoort->setEnabled(!werk.vlag3);
    invoerInschakelen(true);
    zoekInLijst();
    IsNieuwePersoon = true;
}

// CmbSoort is left out, so the kind of relation can still be changed for a picked person.
void TFrmKoppelen::invoerInschakelen(bool aan)
{
    for (QWidget* w : std::initializer_list<QWidget*>{RadGeslachtMan, RadGeslachtVrouw, RadGeslachtMV, ChkOvl, ChkLevenloos})
        w->setEnabled(aan);
    const QColor invoerkleur = NsKleuren::NaarQColor(Nsinstellingen::PreferencesScreen.ColorPrimary);
    for (QLineEdit* e : invoervelden()) {
        e->setEnabled(aan);
        QPalette p = e->palette();
        // Without a colour group setColor applies to all groups, so a disabled field keeps the
        // same background as an enabled one.
        p.setColor(QPalette::Base, invoerkleur);
        e->setPalette(p);
    }
}

void TFrmKoppelen::keyPressEvent(QKeyEvent* gebeurtenis)
{
    // Gets here only if the focused widget leaves the key unhandled. The test looks at Ctrl alone,
    // so Ctrl+Shift+G steps to the next sex as well.
    if (gebeurtenis->key() == Qt::Key_G && (gebeurtenis->modifiers() & Qt::ControlModifier)) {
        zetGeslacht(ClsKoppelInvoer::VolgendGeslacht(gekozenGeslacht()));
        zoekInLijst();
        return;
    }
    ClsVensterDialoog::keyPressEvent(gebeurtenis);
}

// QDialog's own reject would end with 0, a result the callers of this dialog are not told about.
void TFrmKoppelen::reject()
{
    done(2);
}
