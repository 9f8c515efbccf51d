// The main window: the choices that are stored at once on a click (sex, relation form,
// disposal, birth ritual, the person marks, certainty and kind of links) and the second
// inputs of the baptism and burial fields.

#include "app/ClsGekozenRij.h"
#include "app/tabs/ClsPersoonpaneel.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "app/TFrmPersoon.h"

#include "database/ClsBewerkingsblok.h"

#include "database/ClsDatabase.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Vertaal.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// Builds the pop-up menus of the person window from small tables and stores a choice as soon as it
// is clicked. A table row holds an object name, a caption and a tag; a handler reads the tag,
// passes the object name to WijzigKeuzeveld as the field to change, or does both. After a stored
// change the handlers end in VensterVerversen, except GeslachtClick, which works through the _SEX
// input. VensterWordtOpgebouwd is the shared guard: while it is set, the sex, relation form and
// mark handlers and spiegel do nothing, so that filling the window is not taken for input.
struct Keuze {
    const char16_t* naam;
    const char16_t* bijschrift;
    int tag;
};

// Accepts two codes for yes, the plain 1 and Antwoord::Ja; whatever else AskQuestion returns
// counts as a refusal.
bool isJa(int antwoord) { return antwoord == 1 || antwoord == Antwoord::Ja; }

} // namespace

void TFrmPersoon::bouwKeuzemenus()
{
    // Makes one menu from a table. The handler is a member pointer, so that menus with the same
    // kind of choice can share one: PupPartner and pupHuwelijk both end in RelatievormClick.
    const auto menu = [this](const QString& naam, std::initializer_list<Keuze> keuzes, bool metVinkje,
                             void (TFrmPersoon::*klik)(QAction*)) {
        auto* m = new QMenu(this);
        m->setObjectName(naam);
        for (const Keuze& keuze : keuzes) {
            // A row without a name stands for a separator. This test has to come first, because
            // the caption of such a row is null as well.
            if (keuze.naam == nullptr) {
                m->addSeparator();
                continue;
            }
            QAction* item = m->addAction(Vertaal(QString::fromUtf16(keuze.bijschrift)));
            item->setObjectName(QString::fromUtf16(keuze.naam));
            item->setData(keuze.tag);
            // Qt toggles a checkable item before it emits triggered, so a handler already sees the
            // new state in isChecked().
            item->setCheckable(metVinkje);
            connect(item, &QAction::triggered, this, [this, item, klik] { (this->*klik)(item); });
        }
        return m;
    };
    // The tags here must agree with the switch in GeslachtClick: 0 is Vrouw, 1 is Man, 2 is M/V.
    // They do not follow the order in the menu.
    pupGeslacht = menu(u"pupGeslacht"_s,
                       {{u"_MALE", u"Man", 1}, {u"_FEMA", u"Vrouw", 0}, {u"_SEXUN", u"M/V", 2}}, true,
                       &TFrmPersoon::GeslachtClick);
    // The tags are the numbers RelatievormClick works with, and 4 and 5 are not in menu order: 5
    // is the unknown form, 4 is no relation at all.
    const std::initializer_list<Keuze> vormen = {{u"_MARR", u"Huwelijk", 0},
                                                 {u"_REGI", u"Geregistreerd partnerschap", 1},
                                                 {u"_TOGE", u"Samenleven", 2},
                                                 {u"_OTHE", u"Relatie", 3},
                                                 {u"_UNRE", u"Onbekende relatievorm", 5},
                                                 {nullptr, nullptr, 0},
                                                 {u"_NORE", u"Geen relatie", 4}};
    PupPartner = menu(u"PupPartner"_s, vormen, true, &TFrmPersoon::RelatievormClick);
    PupPartner->addSeparator();
    // These items are added by hand because they need another handler than the forms above. Their
    // tags 0 to 3 overlap those of the forms, so in RelatievormClick a click on Twijfelachtig (2)
    // would read as Samenleven (2).
    for (const auto& [naam, bijschrift, tag] :
         std::initializer_list<Keuze>{{u"PartnerZeker", u"Zeker", 0},
                                      {u"PartnerWaarschijnlijk", u"Waarschijnlijk", 1},
                                      {u"PartnerTwijfelachtig", u"Twijfelachtig", 2},
                                      {u"PartnerOnbetrouwbaar", u"Onbetrouwbaar", 3}}) {
        QAction* item = PupPartner->addAction(Vertaal(QString::fromUtf16(bijschrift)));
        item->setObjectName(QString::fromUtf16(naam));
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, item] { PartnerZekerClick(item); });
    }
    // Offers the same forms and tags as PupPartner under object names ending in 2.
    // RelatievormClick hands that name on unchanged to WijzigKeuzeveld, so the suffix is part of
    // what is passed.
    pupHuwelijk = menu(u"pupHuwelijk"_s,
                       {{u"_MARR2", u"Huwelijk", 0},
                        {u"_REGI2", u"Geregistreerd partnerschap", 1},
                        {u"_TOGE2", u"Samenleven", 2},
                        {u"_OTHE2", u"Relatie", 3},
                        {u"_UNRE2", u"Onbekende relatievorm", 5},
                        {nullptr, nullptr, 0},
                        {u"_NORE2", u"Geen relatie", 4}},
                       true, &TFrmPersoon::RelatievormClick);
    pupBegrafenis = menu(u"pupBegrafenis"_s,
                         {{u"_BURI", u"Begrafenis", 1},
                          {u"_CREM", u"Crematie", 0},
                          {u"_RESO", u"Resomatie", 5},
                          {u"_SCIE", u"Wetenschap", 2},
                          {u"_LOST", u"Vermist", 3},
                          {nullptr, nullptr, 0},
                          {u"_UNBU", u"Onbekend", 4}},
                         true, &TFrmPersoon::MenuClick);
    pupGeboorteritueel = menu(u"pupGeboorteritueel"_s, {{u"_BAPT", u"Doop", 0}, {u"_CIRC", u"Besnijdenis", 1}}, true,
                              &TFrmPersoon::MenuClick);
    PupKindKop = menu(u"PupKindKop"_s, {{u"_CHILLESS", u"Kinderloos", 0}}, true, &TFrmPersoon::MenuClick);
    PupPartnerKop = menu(u"PupPartnerKop"_s, {{u"_RELALESS", u"Ongehuwd", 0}}, true, &TFrmPersoon::MenuClick);
    // Two groups share one tag range: 0 to 3 is the certainty, 4 to 8 the kind of link.
    // KindZekerClick tells them apart by these numbers, so a new item must not fall inside a range
    // it does not belong to.
    PupKind = menu(u"PupKind"_s,
                   {{u"KindZeker", u"Zeker", 0},
                    {u"KindWaarschijnlijk", u"Waarschijnlijk", 1},
                    {u"KindTwijfelachtig", u"Twijfelachtig", 2},
                    {u"KindOnbetrouwbaar", u"Onbetrouwbaar", 3},
                    {nullptr, nullptr, 0},
                    {u"KindNatuurlijk", u"Biologisch", 4},
                    {u"KindAdoptie", u"Adoptie", 5},
                    {u"KindPleeg", u"Pleeg", 6},
                    {u"KindStief", u"Stief", 7},
                    {u"KindWettig", u"Wettig", 8}},
                   false, &TFrmPersoon::KindZekerClick);
    pupOuder = menu(u"pupOuder"_s,
                    {{u"OuderZeker", u"Zeker", 0},
                     {u"OuderWaarschijnlijk", u"Waarschijnlijk", 1},
                     {u"OuderTwijfelachtig", u"Twijfelachtig", 2},
                     {u"OuderOnbetrouwbaar", u"Onbetrouwbaar", 3},
                     {nullptr, nullptr, 0},
                     {u"OuderEigen", u"Biologisch", 4},
                     {u"OuderAdoptie", u"Adoptie", 5},
                     {u"OuderPleeg", u"Pleeg", 6},
                     {u"OuderStief", u"Stief", 7},
                     {u"OuderWettig", u"Wettig", 8}},
                    false, &TFrmPersoon::OuderZekerClick);
    _SEX->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(_SEX, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& punt) { pupGeslacht->popup(_SEX->mapToGlobal(punt)); });
}

// Puts the choice into the _SEX input as if it had been typed there. VeldOpslaan comes first to
// finish the field being edited; the text then changes between VeldEnter and VeldExit, so that it
// takes the ordinary route of an edited field.
void TFrmPersoon::GeslachtClick(QAction* item)
{
    if (!m_view || VensterWordtOpgebouwd)
        return;
    VeldOpslaan();
    VeldEnter(_SEX);
    switch (item->data().toInt()) {
    case 0: _SEX->setText(Vertaal(u"Vrouw"_s)); break;
    case 1: _SEX->setText(Vertaal(u"Man"_s)); break;
    case 2: _SEX->setText(Vertaal(u"M/V"_s)); break;
    default: break;
    }
    VeldExit(_SEX);
}

// Tells RelatievormClick whether choosing "Geen relatie" would lose something and so needs a
// question. One filled date, place, source, reason, note or linked person is enough; without a
// valid current partner the answer is false. The form and the certainty of the link do not count.
bool TFrmPersoon::HuidigeRelatieHeeftGegevens() const
{
    if (!m_view || m_view->huidigePartner < 0 || size_t(m_view->huidigePartner) >= m_view->relaties.size())
        return false;
    const RelatieRij& rij = m_view->relaties[size_t(m_view->huidigePartner)];
    const ClsRelatieRecord& r = rij.relatie;
    // The persons linked to the relation's events count too: "Geen relatie" removes them.
    return !r.DatumOndertrouwOfAangifteRegistratie.isLeeg() || r.PlaatsIdOndertrouwOfAangifteRegistratie != 0
           || r.BronIdOndertrouwOfAangifteRegistratie != 0 || !r.DatumAanvangRelatie.isLeeg()
           || r.PlaatsIdAanvangRelatie != 0 || r.BronIdAanvangRelatie != 0
           || !r.DatumKerkelijkHuwelijkOfSamenlevingscontract.isLeeg()
           || r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract != 0
           || r.BronIdKerkelijkHuwelijkOfSamenlevingscontract != 0 || !r.DatumOntbintenis.isLeeg()
           || r.PlaatsIdOntbintenis != 0 || r.RedenIdOntbintenis != 0 || r.BronIdOntbintenis != 0
           || r.NotitieIdRelatie != 0 || !rij.overigeKoppelingen.empty() || !rij.getuigen.empty();
}

// Changes the form of the current relation together with what depends on it: first the linked
// persons, then the ending, then the form itself. Questions are asked before the first change, so
// a refusal returns with nothing altered by this method and without reaching voltooi.
void TFrmPersoon::RelatievormClick(QAction* item)
{
    if (VensterWordtOpgebouwd || !m_view || !m_database)
        return;
    const int nieuw = item->data().toInt();
    const auto index = m_view->huidigePartner;
    if (index < 0 || size_t(index) >= m_view->relaties.size() || size_t(index) >= m_view->partners.size()) {
        // No current relation: only the menu's check mark springs back.
        VensterVerversen(false, 1, true);
        return;
    }
    // A copy of the list, so that the loops below do not depend on what the view does with its own
    // while links are changed or removed.
    const PersoonKoppelingVector betrokkenen = m_view->relaties[size_t(index)].getuigen;
    // The form shown until now, as the build marked it (a click has already toggled the
    // clicked item's own mark).
    const auto vorm = m_view->partners[size_t(index)].Relatievorm;
    // Only forms 0, 1 and 2 have rules for their linked persons below. A higher one becomes -1 and
    // matches none of them: going from form 3 to 0 leaves the linked persons as they are.
    const int huidig = vorm <= 2 ? int(vorm) : -1;
    const auto verwijderAlle = [&] {
        for (const ClsPersoonKoppeling& k : betrokkenen)
            m_database->verwijderKoppeling(k.Koppeling, false);
    };
    // The roles the new form drops or changes and the form itself: one unit on disk.
    ClsBewerkingsblok blok(*m_database, ClsBewerkingsblok::Foutmelding());
    if (nieuw == 4) {
        // The question is skipped when there is nothing to lose, thanks to the short-circuit of
        // the two conditions.
        if (HuidigeRelatieHeeftGegevens()
            && !isJa(AskQuestion(Vertaal(u"Door het wijzigen van de relatievorm in 'Geen relatie' worden de gegevens "
                                         u"van de huidige relatievorm verwijderd."_s)
                                 + u"\r\n"_s + Vertaal(u"Wilt u doorgaan?"_s))))
            return;
        verwijderAlle();
        // Page 2 is left when the relation disappears. The page number is taken before the switch
        // and put back into TabCurrent after it, so that this forced switch does not replace the
        // tab the user had chosen.
        if (PageMain->currentIndex() == 2) {
            const int32_t bewaard = HuidigePagina();
            PageMain->setCurrentIndex(0);
            Nsprogrammasettings::MainScreen.TabCurrent = bewaard;
        }
    } else {
        // True when the roles of the linked persons have no place in the new form. From 0 to 2 it
        // is true; from 0 to 1 it is false, as those roles can be converted; from 2 every other
        // form makes it true.
        const bool vervalt = ((huidig == 0 || huidig == 1) && (nieuw == 2 || nieuw == 3 || nieuw == 5))
                             || (huidig == 2 && nieuw != 2);
        if (vervalt && !betrokkenen.empty()) {
            if (!isJa(AskQuestion(Vertaal(u"Door het wijzigen van de relatievorm worden de betrokkenen verwijderd. "
                                          u"De relatievorm toch wijzigen?"_s))))
                return;
            verwijderAlle();
        } else if (huidig == 0 && nieuw == 1) {
            // Marriage to registered partnership: roles 7, 43 and 49 all become 8, 45 becomes 47,
            // 51 is removed and other roles stay. The loop variable is a copy, so the list itself
            // keeps the old roles.
            for (ClsPersoonKoppeling k : betrokkenen) {
                const int rol = k.Koppeling.KoppelingRol;
                if (rol == 7 || rol == 43 || rol == 49)
                    m_database->wijzigKoppelingRol(k.Koppeling, 8);
                else if (rol == 45)
                    m_database->wijzigKoppelingRol(k.Koppeling, 47);
                else if (rol == 51)
                    m_database->verwijderKoppeling(k.Koppeling, false);
            }
        } else if (huidig == 1 && nieuw == 0) {
            // The way back is not an exact reverse. A link that went from 43 to 8 returns here as
            // 7, because 8 no longer tells which role it came from.
            for (ClsPersoonKoppeling k : betrokkenen) {
                const int rol = k.Koppeling.KoppelingRol;
                if (rol == 8)
                    m_database->wijzigKoppelingRol(k.Koppeling, 7);
                else if (rol == 47)
                    m_database->wijzigKoppelingRol(k.Koppeling, 45);
            }
        }
    }
    // The ending is reset as a user's clicks would: each control that changes stores it.
    for (const auto& [naam, aan] : {std::pair{u"_DIV", false}, std::pair{u"_DIVUNKN", true},
                                    std::pair{u"_DIVSPOK", false}, std::pair{u"_DIVREG", false}}) {
        // A control that is missing or already in the wanted state is passed over, so nothing is
        // written for it. The others are set on screen and stored explicitly.
        auto* knop = findChild<QAbstractButton*>(QString::fromUtf16(naam));
        if (knop != nullptr && knop->isChecked() != aan) {
            knop->setChecked(aan);
            m_view->WijzigKeuzeveld(knop->objectName(), aan);
        }
    }
    // Passes true instead of the item's own state: clicking the form that is already marked has
    // just toggled its mark off, and the form must still be stored as chosen.
    m_view->WijzigKeuzeveld(item->objectName(), true);
    // Comes after the last write, so that the links, the ending and the form are completed
    // together; the page switch and the refresh below stand outside the unit.
    blok.voltooi();
    if (Nsinstellingen::PreferencesScreenMain.AutomaticTab) {
        if (nieuw == 4) {
            if (PageMain->currentIndex() == 2)
                PageMain->setCurrentIndex(0);
        } else {
            ZetHuidigePagina(2);
        }
    }
    // Emptied before the refresh, so that the refresh does not meet entries gathered under the
    // previous form.
    m_view->levensloop.clear();
    VensterVerversen(false, 1, true);
}

// Shared handler of the burial, birth ritual and heading menus, which needs no tags: the object
// name says what to change. WijzigKeuzeveld has the last word on the state, and its result, not
// the click, decides the check mark.
void TFrmPersoon::MenuClick(QAction* item)
{
    if (VensterWordtOpgebouwd || !m_view)
        return;
    // Keeps setChecked from emitting the item's signals; it stays in force until the method
    // returns, so during the refresh too.
    const QSignalBlocker blokkade(item);
    const bool resultaat = m_view->WijzigKeuzeveld(item->objectName(), item->isChecked());
    item->setChecked(resultaat);
    VensterVerversen(false, 1, true);
}

namespace {

// The row chosen in a person panel as an index into its list of the view; -1 for none.
int gekozenRij(ClsVensterdeel* deel, size_t aantal)
{
    // A panel that reports its own row is asked first. That row is not compared with aantal, which
    // is why the callers test the upper bound again before indexing. A null panel fails both casts
    // and gives -1.
    if (const auto* rij = dynamic_cast<const ClsGekozenRij*>(deel))
        return rij->GekozenRij();
    auto* paneel = dynamic_cast<ClsPersoonpaneel*>(deel);
    if (paneel == nullptr)
        return -1;
    const int rij = paneel->Grid().currentRow();
    // The grid can have a current row beyond the list: with 3 entries, row 3 gives -1.
    return rij >= 0 && size_t(rij) < aantal ? rij : -1;
}

} // namespace

// Can be called without a view: the count is then 0, so a row read from a grid is refused.
int TFrmPersoon::RijKindGrid() const
{
    return gekozenRij(Deel(Deelplaats::PanelPersonenKinderen), m_view ? m_view->kinderen.size() : 0);
}

int TFrmPersoon::RijOuderGrid() const
{
    return gekozenRij(Deel(Deelplaats::PanelPersonenOuders), m_view ? m_view->ouders.size() : 0);
}

void TFrmPersoon::PartnerZekerClick(QAction* item)
{
    if (!m_view || !m_database)
        return;
    const auto index = m_view->huidigePartner;
    // A row outside the list (no partner, the empty row) changes nothing.
    if (index < 0 || size_t(index) >= m_view->partners.size())
        return;
    // Works on a copy; the view gets the new certainty through the refresh, not through this
    // assignment.
    ClsKoppelingRecord koppeling = m_view->partners[size_t(index)].Koppeling;
    koppeling.Zekerheid = item->data().toInt();
    m_database->wijzigKoppelingZekerheid(koppeling);
    VensterVerversen(false, 1, true);
}

// Changes the link to the child in the selected row. Tags 0 to 3 set its certainty, tags 4 to 8
// the kind of link, and another tag returns without writing or refreshing.
void TFrmPersoon::KindZekerClick(QAction* item)
{
    const int rij = RijKindGrid();
    if (!m_view || !m_database || rij < 0 || size_t(rij) >= m_view->kinderen.size())
        return;
    const int tag = item->data().toInt();
    ClsPersoonKoppeling kind = m_view->kinderen[size_t(rij)];
    if (tag >= 0 && tag <= 3) {
        kind.Koppeling.Zekerheid = tag;
        m_database->wijzigKoppelingZekerheid(kind.Koppeling);
    } else if (tag >= 4 && tag <= 8) {
        // The kind is counted from 0, so Pleeg with tag 6 is passed as 2. The person shown is the
        // parent here and comes before the child.
        m_database->wijzigOuderKoppeling(kind.Koppeling, uint32_t(m_view->persoonId), kind.Persoon.Id, tag - 4);
    } else {
        return;
    }
    VensterVerversen(false, 1, true);
}

// Counterpart of KindZekerClick for the selected parent, with the same tag ranges.
void TFrmPersoon::OuderZekerClick(QAction* item)
{
    const int rij = RijOuderGrid();
    if (!m_view || !m_database || rij < 0 || size_t(rij) >= m_view->ouders.size())
        return;
    const int tag = item->data().toInt();
    ClsPersoonKoppeling ouder = m_view->ouders[size_t(rij)];
    if (tag >= 0 && tag <= 3) {
        ouder.Koppeling.Zekerheid = tag;
        m_database->wijzigKoppelingZekerheid(ouder.Koppeling);
    } else if (tag >= 4 && tag <= 8) {
        // The ids are in the opposite order to KindZekerClick, because the person shown is now the
        // child: parent first, child second.
        m_database->wijzigOuderKoppeling(ouder.Koppeling, ouder.Persoon.Id, uint32_t(m_view->persoonId), tag - 4);
    } else {
        return;
    }
    VensterVerversen(false, 1, true);
}

// Keeps two inputs for the same field alike. The partner is found by name alone: an input X
// belongs with X2, in both directions, and an input without a partner is left alone.
void TFrmPersoon::spiegel(QLineEdit* bron)
{
    if (VensterWordtOpgebouwd)
        return;
    QString naam = bron->objectName();
    const bool tweede = naam.endsWith(u'2');
    const QString ander = tweede ? naam.chopped(1) : naam + u'2';
    auto* doel = findChild<QLineEdit*>(ander);
    if (doel == nullptr)
        return;
    QString tekst = bron->text();
    if (naam.contains(u"DATE")) {
        // The other input shows the date as it will be read.
        ClsDatum datum;
        datum.UitTekst(tekst, true);
        tekst = datum.AlsTekst(0, false, true);
    }
    // setText makes the other input emit textChanged. With the flag set, a spiegel call that
    // results from it returns at once, and the two inputs do not keep filling each other.
    VensterWordtOpgebouwd = true;
    doel->setText(tekst);
    VensterWordtOpgebouwd = false;
}
