/*
 * Lets the user put together a group around a person: one radio button for the main line, check
 * boxes for the relatives to include and a degree for relationship. The table from bits ties each
 * of these buttons and boxes to a flag of ClsConditiePersoon, and ZetKeuze and LeesKeuze both walk
 * it, so loading and reading stay in step. The constructors build the controls and load a choice,
 * which showEvent replaces with the remembered settings in the modes that use them. OK checks the
 * degree and, in the mode with a group name, makes the group before accepting; done writes the
 * settings back however the dialog ends.
 */
#include "ui/groups/TDlgGroepSelectie.h"

#include "database/ClsDatabase.h"
#include "selection/NsGroepcommandos.h"
#include "settings/ClsIniVelden.h"
#include "settings/Nsprogrammasettings.h"
#include "settings/Relatiegraad.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsVertaaltabel.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

using namespace Qt::StringLiterals;
using K = ClsConditiePersoon;

namespace {

// The label belongs to ouder, which deletes it; callers need not keep the pointer.
QLabel* vet(const QString& tekst, QWidget* ouder)
{
    auto* l = new QLabel(tekst, ouder);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

template <class T>
T* maak(QWidget* ouder, const char* naam, const QString& tekst)
{
    // Needs a T with a constructor taking text and parent, as the Qt buttons and labels have. The
    // parent owns the result.
    auto* w = new T(tekst, ouder);
    w->setObjectName(QString::fromLatin1(naam));
    return w;
}

// The degree as typed: a whole number (0 read as 1), or nothing.
std::optional<int32_t> graadUit(const QString& tekst)
{
    // " 3 " gives 3 and "0" gives 1. An empty text, "2.5" or a number too large for an int gives
    // nothing, which LeesKeuze passes on as an unreadable choice.
    bool goed = false;
    const int waarde = tekst.trimmed().toInt(&goed);
    if (!goed)
        return std::nullopt;
    return waarde == 0 ? 1 : waarde;
}

// A panel of rows edge to edge, and the rows inside a frame, as Qt lays out child widgets.
const ClsFormulierbouwer::Marges Rijen{0, 0, 0, 0, 6, 6};
const ClsFormulierbouwer::Marges Kader{9, 9, 9, 9, 6, 6};

} // namespace

// Used for a new choice. bouw must come first, since the lines after it use the controls it makes.
// The default choice set at the end gives the radio buttons a starting state, on which
// leesInstellingen relies when the settings name none.
TDlgGroepSelectie::TDlgGroepSelectie(QObject* eigenaar, bool samenstelling, bool groepnaam, bool instellingen,
                                     const QString& naam)
    : ClsVensterDialoog(eigenaar), toonSamenstelling(samenstelling), toonGroepnaam(groepnaam),
      gebruikInstellingen(instellingen)
{
    bouw();
    Construeer();
    EdtGroepnaam->setText(naam);
    setProperty(HelpContextEigenschap, toonGroepnaam ? 11417100 : 11417200);
    PnlTop->setVisible(toonGroepnaam);
    PnlBottomLeft->setVisible(toonSamenstelling);
    K standaard;
    ZetKeuze(standaard);
}

// Used to edit an existing condition: the composition panel is always shown, the group name never.
TDlgGroepSelectie::TDlgGroepSelectie(QObject* eigenaar, const ClsConditiePersoon& conditie)
    : ClsVensterDialoog(eigenaar)
{
    bouw();
    Construeer();
    PnlTop->setVisible(false);
    PnlBottomLeft->setVisible(true);
    ZetKeuze(conditie);
}

// Fills the member pointers that bits, boxen and the handlers use, so nothing may call those
// before the controls concerned exist. The inner panels are laid out first and the dialog around
// them last.
void TDlgGroepSelectie::bouw()
{
    setObjectName(u"DlgGroepSelectie"_s);
    setWindowTitle(u"Groep"_s);
    PnlTop = new QWidget(this);
    PnlTop->setObjectName(u"PnlTop"_s);
    EdtGroepnaam = new QLineEdit(PnlTop);
    EdtGroepnaam->setObjectName(u"EdtGroepnaam"_s);
    EdtGroepnaam->setMaxLength(63);
    {
        ClsFormulierbouwer b(PnlTop, Rijen);
        b.voeg(vet(u"Groepnaam"_s, PnlTop), 0);
        b.breedRij({EdtGroepnaam}, 0);
    }

    PnlBottomLeft = new QWidget(this);
    PnlBottomLeft->setObjectName(u"PnlBottomLeft"_s);
    auto* radio = new QFrame(PnlBottomLeft);
    radio->setObjectName(u"PnlRadio"_s);
    radio->setFrameShape(QFrame::StyledPanel);
    ClsFormulierbouwer r(radio, Kader);
    r.voeg(vet(u"Individu"_s, radio), 0);
    RadPersoon = maak<QRadioButton>(radio, "RadPersoon", u"Persoon"_s);
    r.voeg(RadPersoon, 0);
    r.voeg(vet(u"Voorgeslacht"_s, radio), 0);
    RadVoorgeslacht = maak<QRadioButton>(radio, "RadVoorgeslacht", u"Kwartierstaat"_s);
    RadStamreeks = maak<QRadioButton>(radio, "RadStamreeks", u"Stamreeks"_s);
    RadMatrilineaireReeks = maak<QRadioButton>(radio, "RadMatrilineaireReeks", u"Matrilineaire reeks"_s);
    for (QWidget* w : {RadVoorgeslacht, RadStamreeks, RadMatrilineaireReeks})
        r.voeg(w, 0);
    r.voeg(vet(u"Voor- en nageslacht"_s, radio), 0);
    RadVoorEnNageslacht = maak<QRadioButton>(radio, "RadVoorEnNageslacht", u"Kwartierstaat en Parenteel"_s);
    r.voeg(RadVoorEnNageslacht, 0);
    r.voeg(vet(u"Nageslacht"_s, radio), 0);
    RadNageslacht = maak<QRadioButton>(radio, "RadNageslacht", u"Parenteel"_s);
    RadGenealogie = maak<QRadioButton>(radio, "RadGenealogie", u"Genealogie"_s);
    RadNageslachtVrouwelijkeLijn = maak<QRadioButton>(radio, "RadNageslachtVrouwelijkeLijn", u"Nageslacht vrouwelijke lijn"_s);
    for (QWidget* w : {RadNageslacht, RadGenealogie, RadNageslachtVrouwelijkeLijn})
        r.voeg(w, 0);
    r.voeg(vet(u"Overig"_s, radio), 0);
    RadVerwanten = maak<QRadioButton>(radio, "RadVerwanten", u"Verwanten"_s);
    LblGraad = maak<QLabel>(radio, "LblGraad", u"Graad"_s);
    EdtGraad = new QLineEdit(radio);
    EdtGraad->setObjectName(u"EdtGraad"_s);
    EdtGraad->setMaximumWidth(60);
    r.rij({RadVerwanten, LblGraad, EdtGraad}, 0);
    {
        ClsFormulierbouwer b(PnlBottomLeft, Rijen);
        b.voeg(vet(u"Samenstelling"_s, PnlBottomLeft), 0);
        b.ruim(radio);
    }
    // The group is exclusive, so checking one button releases the one before it. This local
    // variable is not the member groep that ButOKClick passes on.
    auto* groep = new QButtonGroup(this);
    for (QRadioButton* b : {RadPersoon, RadVoorgeslacht, RadStamreeks, RadMatrilineaireReeks, RadVoorEnNageslacht,
                            RadNageslacht, RadGenealogie, RadNageslachtVrouwelijkeLijn, RadVerwanten}) {
        groep->addButton(b);
        // toggled also follows setChecked, so the degree field follows a choice made by code as
        // well. LblGraad and EdtGraad must therefore exist before these connections are made.
        connect(b, &QRadioButton::toggled, this, [this] { RadVerwantenClick(); });
    }

    std::vector<QFrame*> kaders;
    // Makes one framed block of check boxes. The order of the calls below is the order of the
    // blocks in the right column, since kaders is walked from front to back.
    const auto kader = [&](std::initializer_list<std::pair<QCheckBox*, bool>> items) {
        auto* f = new QFrame(this);
        f->setFrameShape(QFrame::StyledPanel);
        ClsFormulierbouwer l(f, Kader);
        for (const auto& [box, ingesprongen] : items) {
            // A box that depends on the one above stands indented under it.
            if (ingesprongen)
                box->setStyleSheet(u"QCheckBox { margin-left: 20px; }"_s);
            l.voeg(box, 0);
        }
        kaders.push_back(f);
    };
    ChkOuders = maak<QCheckBox>(this, "ChkOuders", u"Ouders"_s);
    ChkBroersEnZusters = maak<QCheckBox>(this, "ChkBroersEnZusters", u"Broers en zusters"_s);
    ChkPartnersBroersEnZusters = maak<QCheckBox>(this, "ChkPartnersBroersEnZusters", u"Partners van broers en zusters"_s);
    ChkOudersPartnersBroersEnZusters =
        maak<QCheckBox>(this, "ChkOudersPartnersBroersEnZusters", u"Ouders van partners"_s);
    ChkPartners = maak<QCheckBox>(this, "ChkPartners", u"Partners"_s);
    ChkOudersPartners = maak<QCheckBox>(this, "ChkOudersPartners", u"Ouders van partners"_s);
    ChkKinderen = maak<QCheckBox>(this, "ChkKinderen", u"Kinderen"_s);
    ChkPartnersKinderen = maak<QCheckBox>(this, "ChkPartnersKinderen", u"Partners van kinderen"_s);
    ChkOudersPartnersKinderen = maak<QCheckBox>(this, "ChkOudersPartnersKinderen", u"Ouders van partners"_s);
    ChkGetuigen = maak<QCheckBox>(this, "ChkGetuigen", u"Getuigen"_s);
    ChkKoppelingenInclusief =
        maak<QCheckBox>(this, "ChkKoppelingenInclusief", u"Inclusief koppelingen van gekoppelde personen"_s);
    kader({{ChkOuders, false}});
    kader({{ChkBroersEnZusters, false}, {ChkPartnersBroersEnZusters, true}, {ChkOudersPartnersBroersEnZusters, true}});
    kader({{ChkPartners, false}, {ChkOudersPartners, true}});
    kader({{ChkKinderen, false}, {ChkPartnersKinderen, true}, {ChkOudersPartnersKinderen, true}});
    kader({{ChkGetuigen, false}});
    kader({{ChkKoppelingenInclusief, false}});
    // clicked comes from the user and not from setChecked, so code that sets boxes has to bring
    // the dependent ones up to date itself. boxen may be called only here, after all the boxes are
    // made.
    for (QCheckBox* box : boxen())
        connect(box, &QCheckBox::clicked, this, [this, box] {
            ChkOudersClick(box, QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
        });

    ButOK = maak<QPushButton>(this, "ButOK", u"OK"_s);
    ButOK->setDefault(true);
    ButAnnuleer = maak<QPushButton>(this, "ButAnnuleer", u"Annuleer"_s);
    for (QPushButton* k : {ButOK, ButAnnuleer})
        k->setMinimumSize(75, 25);
    {
        ClsFormulierbouwer b(this, ClsFormulierbouwer::Marges{11, 11, 11, 11, 6, 6});
        b.breedRij({PnlTop}, 0);
        ClsFormulierbouwer& midden = b.kolommen(1);
        midden.kolomRek(0);
        midden.ruim(PnlBottomLeft);
        midden.nieuweKolom(1);
        midden.voeg(vet(u"Inclusief koppelingen met"_s, this), 0);
        for (QFrame* f : kaders)
            midden.breedRij({f}, 0);
        b.knoppen({ButOK, ButAnnuleer});
        // The design's width as the least; a minimum width of the window itself would keep the
        // layout from widening it for a longer caption.
        b.minimumBreedte(478);
    }
    connect(ButOK, &QPushButton::clicked, this, &TDlgGroepSelectie::ButOKClick);
    connect(ButAnnuleer, &QPushButton::clicked, this, &QDialog::reject);
    zetVensterkind({.vertalen = true});
}

// Every row has either a radio button or a check box and a null in the other place; the loops test
// radio and otherwise use box unchecked. A new control needs a row here to be loaded and read, and
// separate entries in leesInstellingen and bewaarInstellingen to be remembered.
std::vector<TDlgGroepSelectie::Bit> TDlgGroepSelectie::bits() const
{
    return {{RadPersoon, nullptr, K::KeuzePersoon},
            {RadVoorgeslacht, nullptr, K::Voorgeslacht},
            {RadVoorEnNageslacht, nullptr, K::VoorEnNageslacht},
            {RadNageslacht, nullptr, K::Nageslacht},
            {RadVerwanten, nullptr, K::Verwanten},
            {nullptr, ChkOudersPartners, K::OudersPartners},
            {nullptr, ChkOuders, K::Ouders},
            {nullptr, ChkBroersEnZusters, K::BroersEnZusters},
            {nullptr, ChkPartners, K::Partners},
            {nullptr, ChkKinderen, K::Kinderen},
            {nullptr, ChkPartnersKinderen, K::PartnersKinderen},
            {nullptr, ChkOudersPartnersKinderen, K::OudersPartnersKinderen},
            {nullptr, ChkPartnersBroersEnZusters, K::PartnersBroersEnZusters},
            {nullptr, ChkOudersPartnersBroersEnZusters, K::OudersPartnersBroersEnZusters},
            {nullptr, ChkGetuigen, K::Getuigen},
            {nullptr, ChkKoppelingenInclusief, K::KoppelingenInclusief},
            {RadStamreeks, nullptr, K::Stamreeks},
            {RadMatrilineaireReeks, nullptr, K::MatrilineaireReeks},
            {RadGenealogie, nullptr, K::Genealogie},
            {RadNageslachtVrouwelijkeLijn, nullptr, K::NageslachtVrouwelijkeLijn}};
}

// Every check box of the dialog, for the click connections and for the Shift click that sets them
// all. A box left out would react to neither.
QList<QCheckBox*> TDlgGroepSelectie::boxen() const
{
    return {ChkOuders,           ChkBroersEnZusters,       ChkPartnersBroersEnZusters, ChkOudersPartnersBroersEnZusters,
            ChkPartners,         ChkOudersPartners,        ChkKinderen,                ChkPartnersKinderen,
            ChkOudersPartnersKinderen, ChkGetuigen, ChkKoppelingenInclusief};
}

// Shows a condition in the controls. In an exclusive group Qt ignores setChecked(false) on the
// checked button, so the old choice goes only when another is checked: a condition without a radio
// flag leaves it standing, and of two flags the later row in bits wins.
void TDlgGroepSelectie::ZetKeuze(const ClsConditiePersoon& conditie)
{
    bezig = true;
    for (const Bit& b : bits()) {
        if (b.radio != nullptr)
            b.radio->setChecked(conditie.heeft(b.keuze));
        else
            b.box->setChecked(conditie.heeft(b.keuze));
    }
    EdtGraad->setText(QString::number(conditie.Graad));
    // Kept for bewaarInstellingen, which may meet a text in the field that is not a number.
    m_laatsteGraad = conditie.Graad;
    bezig = false;
    // The boxes send no clicked when code sets them, so the enabled states are derived here.
    pasInschakelingToe();
}

// The degree has to be readable whichever radio button is on. With Verwanten chosen, degree "3"
// and Partners ticked, the result has Graad 3 and just the flags Verwanten and Partners.
std::optional<ClsConditiePersoon> TDlgGroepSelectie::LeesKeuze() const
{
    const std::optional<int32_t> graad = graadUit(EdtGraad->text());
    if (!graad)
        return std::nullopt;
    K keuze;
    // Clears what a new condition starts with, so that the flags come from the controls alone.
    keuze.Samenstelling = 0;
    keuze.Graad = *graad;
    for (const Bit& b : bits()) {
        // Without the composition panel the radio buttons are out of sight, so their state is
        // passed over and the choice is the person alone.
        if (b.radio != nullptr)
            keuze.zet(b.keuze, toonSamenstelling ? b.radio->isChecked() : b.keuze == K::KeuzePersoon);
        else
            keuze.zet(b.keuze, b.box->isChecked());
    }
    keuze.Samenstelling &= K::Keuzebits;
    return keuze;
}

// Disabling a box leaves its tick in place, so it is back when the box above is ticked again;
// LeesKeuze looks at the tick and not at the enabled state. Both boxes under brothers and sisters
// depend on that box directly, as do the two under children.
void TDlgGroepSelectie::pasInschakelingToe()
{
    LblGraad->setEnabled(RadVerwanten->isChecked());
    EdtGraad->setEnabled(RadVerwanten->isChecked());
    ChkPartnersBroersEnZusters->setEnabled(ChkBroersEnZusters->isChecked());
    ChkOudersPartnersBroersEnZusters->setEnabled(ChkBroersEnZusters->isChecked());
    ChkOudersPartners->setEnabled(ChkPartners->isChecked());
    ChkPartnersKinderen->setEnabled(ChkKinderen->isChecked());
    ChkOudersPartnersKinderen->setEnabled(ChkKinderen->isChecked());
}

// Handles every check box, whatever its name says. When clicked arrives the box already has its
// new state, so a Shift click copies that state to all the others: Shift on an empty box ticks
// everything, Shift on a ticked one clears everything.
void TDlgGroepSelectie::ChkOudersClick(QCheckBox* box, bool metShift)
{
    if (bezig)
        return;
    if (metShift) {
        const bool aan = box->isChecked();
        bezig = true;
        for (QCheckBox* b : boxen())
            b->setChecked(aan);
        bezig = false;
        // All the boxes now have the same state, so each dependent box can take aan directly in
        // place of the state of the box above it.
        for (QCheckBox* b : {ChkPartnersBroersEnZusters, ChkOudersPartnersBroersEnZusters, ChkOudersPartners,
                             ChkPartnersKinderen, ChkOudersPartnersKinderen})
            b->setEnabled(aan);
        return;
    }
    pasInschakelingToe();
}

// Runs for every radio button that changes, so twice when the choice moves from one to another. It
// looks only at RadVerwanten, so both runs give the same result.
void TDlgGroepSelectie::RadVerwantenClick()
{
    LblGraad->setEnabled(RadVerwanten->isChecked());
    EdtGraad->setEnabled(RadVerwanten->isChecked());
}

void TDlgGroepSelectie::leesInstellingen()
{
    // Has to come before the values are used: it refreshes the program-wide GroupSelection, to
    // which s is a reference.
    Nsprogrammasettings::ReadGroupSelection(Layoutbestand);
    const ClsLayoutGroupSelection& s = Nsprogrammasettings::GroupSelection;
    bezig = true;
    const std::pair<QRadioButton*, bool> radio[] = {
        {RadPersoon, s.Person}, {RadVoorgeslacht, s.Ancestor}, {RadStamreeks, s.Lineage},
        {RadMatrilineaireReeks, s.Matrilineal}, {RadVoorEnNageslacht, s.AncestorAndDescendant},
        {RadNageslacht, s.Descendant}, {RadGenealogie, s.Genealogy}, {RadNageslachtVrouwelijkeLijn, s.DescendantFemale},
        {RadVerwanten, s.Relationship}};
    // Only true values are applied, because the group allows one choice. Were both Person and
    // Relationship set, Verwanten would remain, being last; if none is set, the button checked
    // earlier stays.
    for (const auto& [knop, aan] : radio)
        if (aan)
            knop->setChecked(true);
    const std::pair<QCheckBox*, bool> vink[] = {
        {ChkOuders, s.Parent}, {ChkBroersEnZusters, s.Sibling}, {ChkPartnersBroersEnZusters, s.SiblingPartner},
        {ChkOudersPartnersBroersEnZusters, s.SiblingParentPartner}, {ChkPartners, s.Partner},
        {ChkOudersPartners, s.PartnerParent}, {ChkKinderen, s.Child}, {ChkPartnersKinderen, s.ChildPartner},
        {ChkOudersPartnersKinderen, s.ChildPartnerParent}, {ChkGetuigen, s.Witness},
        {ChkKoppelingenInclusief, s.Connections}};
    // Check boxes are independent of each other, so here false is applied too and clears a tick
    // left by the constructor. The enabled states are left to showEvent.
    for (const auto& [box, aan] : vink)
        box->setChecked(aan);
    EdtGraad->setText(QString::number(s.RelationshipGenerations));
    m_laatsteGraad = s.RelationshipGenerations;
    bezig = false;
}

// Copies the controls into the program-wide GroupSelection and then writes that to the layout
// file. The values in memory have changed even if the writing fails.
void TDlgGroepSelectie::bewaarInstellingen()
{
    ClsLayoutGroupSelection& s = Nsprogrammasettings::GroupSelection;
    s.Person = RadPersoon->isChecked();
    s.Ancestor = RadVoorgeslacht->isChecked();
    s.Lineage = RadStamreeks->isChecked();
    s.Matrilineal = RadMatrilineaireReeks->isChecked();
    s.AncestorAndDescendant = RadVoorEnNageslacht->isChecked();
    s.Descendant = RadNageslacht->isChecked();
    s.Genealogy = RadGenealogie->isChecked();
    s.DescendantFemale = RadNageslachtVrouwelijkeLijn->isChecked();
    s.Relationship = RadVerwanten->isChecked();
    // This also runs after Annuleer, when LeesKeuze has not checked the text, so the degree last
    // loaded is passed along with it.
    s.RelationshipGenerations = RelatiegraadUitTekst(EdtGraad->text(), m_laatsteGraad);
    s.Parent = ChkOuders->isChecked();
    s.Sibling = ChkBroersEnZusters->isChecked();
    s.SiblingPartner = ChkPartnersBroersEnZusters->isChecked();
    s.SiblingParentPartner = ChkOudersPartnersBroersEnZusters->isChecked();
    s.Partner = ChkPartners->isChecked();
    s.PartnerParent = ChkOudersPartners->isChecked();
    s.Child = ChkKinderen->isChecked();
    s.ChildPartner = ChkPartnersKinderen->isChecked();
    s.ChildPartnerParent = ChkOudersPartnersKinderen->isChecked();
    s.Witness = ChkGetuigen->isChecked();
    s.Connections = ChkKoppelingenInclusief->isChecked();
    NsIniVelden::BewaarOfMeld(Vertaal(u"De keuze van de groep kon niet worden bewaard"_s), Nsprogrammasettings::LayoutPad(Layoutbestand),
                              [this] { Nsprogrammasettings::WriteGroupSelection(Layoutbestand); });
}

void TDlgGroepSelectie::ButOKClick()
{
    // Checked before anything is made; on an unreadable degree the dialog stays open with the
    // cursor in the field.
    if (!LeesKeuze()) {
        ShowError(Vertaal(u"De graad moet een geheel getal zijn."_s));
        EdtGraad->setFocus();
        return;
    }
    if (toonGroepnaam) {
        ClsDatabase* db = Nskestrum::OpenDatabase;
        // The null test comes first, so the tree is used only when one is open. Without a tree, or
        // when the group is not made, the dialog ends as cancelled and the caller never sees an
        // accepted dialog without its group.
        if (db == nullptr || !NsGroepcommandos::MaakSamengesteldeGroep(*db, EdtGroepnaam->text(), groep)) {
            reject();
            return;
        }
    }
    accept();
}

void TDlgGroepSelectie::showEvent(QShowEvent* gebeurtenis)
{
    // In these modes the remembered settings replace the choice that the constructor loaded;
    // otherwise that choice stands.
    if (toonGroepnaam || gebruikInstellingen)
        leesInstellingen();
    // Must follow leesInstellingen, which sets the boxes without updating the ones that depend on
    // them.
    pasInschakelingToe();
    if (toonGroepnaam)
        EdtGroepnaam->setFocus();
    ClsVensterDialoog::showEvent(gebeurtenis);
}

// QDialog sends accept and reject through here, so the choice is remembered after Annuleer as well
// as after OK.
void TDlgGroepSelectie::done(int resultaat)
{
    bewaarInstellingen();
    if (Nskestrum::Translations)
        Nskestrum::Translations->VertaalComponentTerug(this);
    ClsVensterDialoog::done(resultaat);
}

