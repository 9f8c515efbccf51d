// The main window: going to a person, building, menu state, field binding and keys.

#include "app/TFrmPersoon.h"
#include "app/ControlesKoppelen.h"
#include "app/ClsIdleOpbouwen.h"

#include "app/tabs/ClsPaginaVerwanten.h"
#include "app/tabs/ClsSamenvattingTeksten.h"
#include "app/tabs/ClsStatusbalkTeksten.h"
#include "app/tabs/ClsTabKoppelingen.h"
#include "database/ClsDatabase.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "settings/ClsIniVelden.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "ui/base/ClsKestrumHelp.h"
#include "util/BestandenOpenen.h"
#include "util/ClsGebruikersdiensten.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/TFrmVensters.h"
#include "ui/lists/TCmpPersonenlijst.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QStatusTipEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <tuple>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The height a person panel's caption bar takes in its panel, as its layout gives it.
int Kophoogte(const QWidget& paneel)
{
    // The caption bar is the direct child named after its panel with "Kop" behind it. A panel
    // without one, or with a hidden one, has a caption height of 0.
    const auto* kop = paneel.findChild<QLabel*>(paneel.objectName() + QStringLiteral("Kop"), Qt::FindDirectChildrenOnly);
    if (kop == nullptr || kop->isHidden())
        return 0;
    // The limits are applied in this order so that the minimum size wins over the maximum. With a
    // hint of 18, a minimum hint of 20 and a maximum of 16 the result is 16, unless the minimum
    // size is higher.
    return kop->sizeHint()
        .expandedTo(kop->minimumSizeHint())
        .boundedTo(kop->maximumSize())
        .expandedTo(kop->minimumSize())
        .height();
}

// The class of a field control, by its exact class name: a subclass is not the control its
// parent class is (it may bind its own way).
enum class Veldsoort { Geen, Tekst, Memo, Label, Keuzelijst, Vinkje };

// Only controls whose name starts with an underscore are bound to the person. That same name is
// the field name handed to the view, so renaming a control changes which field it edits.
Veldsoort veldsoort(const QObject* control)
{
    if (control == nullptr || !control->objectName().startsWith(u'_'))
        return Veldsoort::Geen;
    const QByteArray klasse = control->metaObject()->className();
    if (klasse == "QLineEdit")
        return Veldsoort::Tekst;
    if (klasse == "QPlainTextEdit" || klasse == "QTextEdit")
        return Veldsoort::Memo;
    if (klasse == "QLabel")
        return Veldsoort::Label;
    if (klasse == "QComboBox")
        return Veldsoort::Keuzelijst;
    // Both kinds are later cast to QAbstractButton, the base class they share.
    if (klasse == "QCheckBox" || klasse == "QRadioButton")
        return Veldsoort::Vinkje;
    return Veldsoort::Geen;
}

// Gives an empty text for a null control and for controls without text, so callers need no test of
// their own.
QString tekstVan(const QWidget* control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memo->toPlainText();
    if (const auto* memo = qobject_cast<const QTextEdit*>(control))
        return memo->toPlainText();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return {};
}

void zetTekst(QWidget* control, const QString& tekst)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(tekst);
        // setText leaves the cursor at the end; moving it to the start makes a long value show its
        // beginning.
        edit->setCursorPosition(0);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->setPlainText(tekst);
    } else if (auto* memo2 = qobject_cast<QTextEdit*>(control)) {
        memo2->setPlainText(tekst);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(tekst);
    }
}

// A change in one of these fields sets the date flag in VeldOpslaan, which makes the rebuild look
// up the relatives again.
bool isDatumveld(const QString& naam)
{
    static const QStringList namen = {u"_BIRTDATE"_s, u"_BAPTDATE"_s, u"_BAPTDATE2"_s, u"_DEATDATE"_s,
                                      u"_BURIDATE"_s, u"_BURIDATE2"_s, u"_RELASTAR"_s, u"_MARLDATE"_s,
                                      u"_MARCDATE"_s, u"_DIVDATE"_s};
    return namen.contains(naam);
}

// The names, dates and places that set the list flag in VeldOpslaan. Callers turn that flag into
// refresh mode 3 instead of 0.
bool isLijstveld(const QString& naam)
{
    static const QStringList namen = {u"_SURN"_s,      u"_NAMEPREF"_s,  u"_NAMEFIRS"_s,  u"_NAMENICK"_s,
                                      u"_BIRTDATE"_s,  u"_BAPTDATE"_s,  u"_BAPTDATE2"_s, u"_DEATDATE"_s,
                                      u"_BURIDATE"_s,  u"_BURIDATE2"_s, u"_BIRTPLAC"_s,  u"_BAPTPLAC"_s,
                                      u"_BAPTPLAC2"_s, u"_DEATPLAC"_s,  u"_BURIPLAC"_s,  u"_BURIPLAC2"_s};
    return namen.contains(naam);
}

// Clears the build flag on every way out of a build, an exception included, so that the
// change and click handlers never stay deaf.
class ClsOpbouwBewaking {
public:
    // The flag does not count its guards: the end of an inner guard would clear it while the outer
    // build is still running, so guards must not be nested.
    ClsOpbouwBewaking() { VensterWordtOpgebouwd = true; }
    ~ClsOpbouwBewaking() { VensterWordtOpgebouwd = false; }
    // A copy would clear the flag at its own end, before the build is done.
    ClsOpbouwBewaking(const ClsOpbouwBewaking&) = delete;
    ClsOpbouwBewaking& operator=(const ClsOpbouwBewaking&) = delete;
};

} // namespace

// ---- ClsHoofdvensterToegang

int32_t TFrmPersoon::HuidigePagina() const { return Nsprogrammasettings::MainScreen.TabCurrent; }

// A page number outside 0 to AantalPaginas - 1 is ignored.
void TFrmPersoon::ZetHuidigePagina(int32_t pagina)
{
    if (pagina < 0 || pagina >= AantalPaginas)
        return;
    PageMain->setCurrentIndex(pagina);
    // Set here as well, because the tab widget signals no change when the page was already the
    // current one.
    Nsprogrammasettings::MainScreen.TabCurrent = pagina;
}

// A panel number the status bar does not have is ignored.
void TFrmPersoon::ZetStatustekst(int32_t paneel, const QString& tekst)
{
    if (paneel >= 0 && paneel < StatusBar->aantalPanelen())
        StatusBar->zetPaneeltekst(paneel, tekst);
}

void TFrmPersoon::VeldOpslaan() { ClsVensterbasis::NeemVeldenIn(); }

namespace {

// The control of the window with the focus; a dialog's field of the same name is not the
// person's.
QWidget* focusIn(const QWidget* venster)
{
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && focus->window() == venster ? focus : nullptr;
}

} // namespace

void TFrmPersoon::VeldInnemen()
{
    // Taken in as leaving the field takes it in: the window then shows what the tree holds
    // (the old value where the value was refused, a date as it was read).
    QWidget* control = focusIn(this);
    // The original value in OrigineleVeldtekst or OrigineleVeldwaarde belongs to m_actiefVeld.
    // Comparing another control with it would report a change nobody made.
    if (control == nullptr || control != m_actiefVeld)
        return;
    bool datum = false;
    bool lijst = false;
    // True comes back only for a changed value, so an untouched field causes no rebuild.
    if (VeldOpslaan(control, &datum, &lijst))
        VensterVerversen(datum, lijst ? 3 : 0, true);
}

// Makes the same comparison as VeldOpslaan but writes nothing. The two must stay in step: text and
// memo fields are compared without outer spaces, labels as they are. With "Jan" as the original,
// "Jan " is not a change.
bool TFrmPersoon::VeldHoudtWijziging() const
{
    const QWidget* control = focusIn(this);
    // Once VeldOpgeslagen is set, the value is already in the tree or on its way there, so it no
    // longer counts as pending.
    if (control == nullptr || control != m_actiefVeld || VeldOpgeslagen || AlleenLezenModus || !m_database || !m_view)
        return false;
    switch (veldsoort(control)) {
    case Veldsoort::Tekst:
    case Veldsoort::Memo: return tekstVan(control).trimmed() != OrigineleVeldtekst;
    case Veldsoort::Label: return tekstVan(control) != OrigineleVeldtekst;
    case Veldsoort::Keuzelijst: return static_cast<const QComboBox*>(control)->currentIndex() != OrigineleVeldwaarde;
    case Veldsoort::Vinkje: return int32_t(static_cast<const QAbstractButton*>(control)->isChecked()) != OrigineleVeldwaarde;
    case Veldsoort::Geen: break;
    }
    return false;
}

// A value still being typed counts as well as a change already in the tree. That is why the change
// handlers of the input fields call this and saving becomes available before the field is left.
void TFrmPersoon::ZetOpslaanActief()
{
    // A tree without persons has nothing to save here, whatever its change flag says.
    const bool boom = m_database != nullptr && m_database->aantalPersonen() != 0;
    zetActief(ActieId::ActBestandOpslaan,
              boom && !AlleenLezenModus && (m_database->isGewijzigd() || ClsVensterbasis::EenVeldHoudtWijziging()));
}

// ---- Going to a person

void TFrmPersoon::GaNaarPersoon(uint32_t persoonId, bool bezoekOnthouden, bool selecteren)
{
    if (m_database == nullptr)
        return;
    // Must come before the view is replaced: the pending text belongs to the person shown until
    // now.
    VeldOpslaan();
    // A new visit ends the forward history. If the user went back from 8 to 5, the forward stack
    // holds 8; going on to 12 empties it and puts 5 on the back stack. Showing the same person
    // again changes neither stack.
    if (m_view && m_view->persoonId != 0 && bezoekOnthouden && uint32_t(m_view->persoonId) != persoonId) {
        VooruitStapel.clear();
        TerugStapel.push_back(uint32_t(m_view->persoonId));
    }
    // The global pointer is cleared before the view is destroyed, so code that runs in between
    // finds null and not a freed view. The reset also makes sure the old view is gone before the
    // new one is built.
    Nskestrum::PersonView = nullptr;
    m_view.reset();
    m_view = std::make_unique<ClsPersoonHoofdvenster>(persoonId, true);
    // A bare pointer to the view that m_view owns; it must be set again whenever m_view changes.
    Nskestrum::PersonView = m_view.get();
    VensterOpbouwen(true, 1, selecteren);
    // The focused field now holds the new person's value. Entering it again records that value as
    // the original; otherwise the next take-in would compare it with the previous person's and
    // could write a change.
    if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && focus->window() == this)
        VeldEnter(focus);
}

// Shows the same person again after a change, where GaNaarPersoon makes a new view.
void TFrmPersoon::VensterVerversen(bool datumGewijzigd, int32_t modus, bool selecteren)
{
    // The pending value goes in before the view is filled again; the other way round, the rebuild
    // would replace what the user typed.
    VeldOpslaan();
    if (!m_view)
        return;
    m_view->Vul(datumGewijzigd);
    VensterOpbouwen(datumGewijzigd, modus, selecteren);
}

// Redraws the window from m_view. The order matters, because later steps read what earlier ones
// have set: the caption reads the name fields, and the buttons count the items of the go-to menus.
void TFrmPersoon::VensterOpbouwen(bool datumGewijzigd, int32_t modus, bool selecteren)
{
    (void)modus;
    // During closing no rebuild takes place, so windows that close after this one was approved
    // cannot start one.
    if (Nskestrum::Closing || !m_view)
        return;
    ClsLog::Instantie().Schrijf(u"Venster opbouwen voor persoon "_s + QString::number(m_view->persoonId));
    {
        // Filling the fields raises the same signals as typing; under this flag the handlers
        // ignore them.
        const ClsOpbouwBewaking bewaking;
        VeldenVullen(this);
        // A changed date orders the relatives and their life course anew: they are found
        // again, as for another person.
        if (datumGewijzigd)
            if (auto* verwanten = dynamic_cast<ClsPaginaVerwanten*>(Deel(Deelplaats::TabSheet1)))
                verwanten->TabVerwantenBijwerken(true);
        bouwDelen(false);
        delenNaOpbouwen();
        // Must precede the next call, which enables the father, mother and family buttons by the
        // number of items in these menus.
        vulGaNaarMenus();
        BijwerkenMenusEnKnoppen();
        // Comes after the menu update because that decides whether the left panel is visible.
        if (Nsinstellingen::PreferencesScreenMain.ShowPersons && PersonenlijstLinks != nullptr
            && PnlLinks->isVisible())
            PersonenlijstLinks->Rebuild(m_view->persoon, selecteren);
        // Takes the names from the fields on the window, so those must be filled by now.
        zetBijschrift();
        ControlevenstersVerversen();
        // The tree keeps whom it showed last, so that it opens there again: the record's word 1
        // ("gereserveerd") is that person's id. A report run from the command line is no
        // visit of the user's: it leaves the tree file as it found it.
        Stamboomrecord& record = m_database->stamboomrecord();
        if (!m_rapportGevraagd)
            record.gereserveerd = uint32_t(m_view->persoonId);
        // Brings the count in the tree's record into line with the table at each rebuild.
        record.aantalPersonen = m_database->aantalPersonen();
    }
    ClsLog::Instantie().Schrijf(u"Venster opbouwen gereed"_s);
}

// Clears or builds the parts of the window. The first AantalPaginas entries are pages, the later
// ones always get true. With page 1 current, entry 1 gets true and entry 0 false; PageMainChange
// builds a page with true once it is chosen.
void TFrmPersoon::bouwDelen(bool leeg)
{
    for (size_t i = 0; i < m_delen.size(); ++i) {
        if (!m_delen[i])
            continue;
        if (leeg)
            m_delen[i]->Leegmaken();
        else
            m_delen[i]->Opbouwen(i >= size_t(AantalPaginas) || int(i) == PageMain->currentIndex());
    }
}

// Walks the object tree downwards. A field that has been filled is not searched further; any other
// object is, so fields in nested panels are found too.
void TFrmPersoon::VeldenVullen(QObject* container)
{
    for (QObject* kind : container->children()) {
        if (kind->objectName().startsWith(u'_') && m_view) {
            auto* control = qobject_cast<QWidget*>(kind);
            switch (veldsoort(kind)) {
            case Veldsoort::Tekst:
            case Veldsoort::Memo:
            case Veldsoort::Label:
                // ZetTekstveld is used here to read: its result is the text to show. Changes go
                // through WijzigTekstveld.
                zetTekst(control, m_view->ZetTekstveld(false, kind->objectName(), QString()));
                continue;
            case Veldsoort::Vinkje:
                if (auto* knop = qobject_cast<QAbstractButton*>(control))
                    knop->setChecked(m_view->ZetKeuzeveld(false, kind->objectName(), false));
                continue;
            // A combo box gets no value here and falls through to the search of its children.
            case Veldsoort::Keuzelijst:
            case Veldsoort::Geen: break;
            }
            // A checkable action is not a widget, so veldsoort gives Geen for it. It is recognised
            // here by its underscore name and filled like a check box.
            if (auto* actie = qobject_cast<QAction*>(kind); actie != nullptr && actie->isCheckable()) {
                actie->setChecked(m_view->ZetKeuzeveld(false, kind->objectName(), false));
                continue;
            }
        }
        VeldenVullen(kind);
    }
}

// Unlike VeldenVullen this needs no view and also resets the combo boxes. The guard keeps the
// emptied fields from counting as edits.
void TFrmPersoon::VeldenLeegmaken()
{
    const ClsOpbouwBewaking bewaking;
    for (QWidget* control : findChildren<QWidget*>()) {
        switch (veldsoort(control)) {
        case Veldsoort::Tekst:
        case Veldsoort::Memo:
        case Veldsoort::Label: zetTekst(control, QString()); break;
        case Veldsoort::Vinkje: static_cast<QAbstractButton*>(control)->setChecked(false); break;
        // Index -1 means that nothing is chosen.
        case Veldsoort::Keuzelijst: static_cast<QComboBox*>(control)->setCurrentIndex(-1); break;
        case Veldsoort::Geen: break;
        }
    }
}

void TFrmPersoon::zetBijschrift()
{
    // With a person shown the caption names the tree, its size and the person.
    if (m_database && m_view && m_view->persoonId != 0) {
        setWindowTitle(ClsSamenvattingTeksten::Venstertitel(ClsSamenvattingTeksten::HuidigeTitelgegevens(
            *m_database, m_view->persoon, _NAMEFIRS->text(), _NAMEPREF->text(), _SURN->text())));
        return;
    }
    // Without a shown person the caption is the settings file's name in brackets, followed by the
    // path of the tree or the text that none is open.
    QString bijschrift = u"["_s + Nsprogrammasettings::SettingsFileName() + u"] "_s;
    if (m_database)
        bijschrift += m_database->stamboompad();
    else
        bijschrift += Vertaal(u"Geen stamboom open"_s);
    setWindowTitle(bijschrift);
}

// ---- Visit history and relatives

void TFrmPersoon::VorigePersoonInVenster()
{
    ClsLog::Instantie().Actie(u"Stamboom -> Ga naar -> Vorige persoon"_s);
    // Nothing is moved between the stacks when there is no earlier person.
    if (TerugStapel.empty() || !m_view)
        return;
    const uint32_t id = TerugStapel.back();
    TerugStapel.pop_back();
    // Both stacks are brought up to date before the move, because the rebuild reads them for the
    // button states. With 3 and 5 on the back stack and 8 shown, the result is 3 on the back
    // stack, 8 on the forward stack and 5 shown.
    VooruitStapel.push_back(uint32_t(m_view->persoonId));
    // False for remembering the visit: true would empty the forward stack that has just been
    // filled.
    GaNaarPersoon(id, false, true);
}

void TFrmPersoon::VolgendePersoonInVenster()
{
    ClsLog::Instantie().Actie(u"Stamboom -> Ga naar -> Volgende persoon"_s);
    // The mirror image of going back: the forward stack gives the person and the back stack
    // receives the one shown.
    if (VooruitStapel.empty() || !m_view)
        return;
    const uint32_t id = VooruitStapel.back();
    VooruitStapel.pop_back();
    TerugStapel.push_back(uint32_t(m_view->persoonId));
    GaNaarPersoon(id, false, true);
}

// Takes the first man among the parents; without one nothing happens.
void TFrmPersoon::GaNaarVader()
{
    if (!m_view)
        return;
    for (const ClsPersoonKoppeling& ouder : m_view->ouders) {
        if (ouder.Persoon.Geslacht == ClsPersoonRecord::Man) {
            GaNaarPersoon(ouder.Persoon.Id, true, true);
            // Returning at once is required: GaNaarPersoon has replaced m_view, so the list this
            // loop runs over no longer exists.
            return;
        }
    }
}

// As for the father, with the first woman among the parents, and with the same need to return
// right after the move.
void TFrmPersoon::GaNaarMoeder()
{
    if (!m_view)
        return;
    for (const ClsPersoonKoppeling& ouder : m_view->ouders) {
        if (ouder.Persoon.Geslacht == ClsPersoonRecord::Vrouw) {
            GaNaarPersoon(ouder.Persoon.Id, true, true);
            return;
        }
    }
}

// Steps through the family in a circle. In a family of 4, 7 and 9 the step from 7 goes to 9, and
// the step from 9 goes back to 4.
void TFrmPersoon::GaNaarGezinslid()
{
    if (!m_view || m_view->broersEnZussen.empty())
        return;
    const auto& gezin = m_view->broersEnZussen;
    const auto zelf = std::find_if(gezin.begin(), gezin.end(),
                                   [this](const ClsPersoonKoppeling& k) { return int32_t(k.Persoon.Id) == m_view->persoonId; });
    // The next one can be found only if the shown person is in the list; otherwise nothing
    // happens.
    if (zelf == gezin.end())
        return;
    const auto volgende = zelf + 1 == gezin.end() ? gezin.begin() : zelf + 1;
    GaNaarPersoon(volgende->Persoon.Id, true, true);
}

// Counts from 1, like the function keys that call it: 1 is kinderen[0]. A number beyond the last
// child is ignored.
void TFrmPersoon::gaNaarKind(size_t n)
{
    if (m_view && n >= 1 && n <= m_view->kinderen.size())
        GaNaarPersoon(m_view->kinderen[n - 1].Persoon.Id, true, true);
}

// Counts from 1 in the same way, over the partners.
void TFrmPersoon::gaNaarPartner(size_t n)
{
    if (m_view && n >= 1 && n <= m_view->partners.size())
        GaNaarPersoon(m_view->partners[n - 1].Persoon.Id, true, true);
}

// Moves by a signed number of places in the person list and stops at both ends instead of going
// round.
void TFrmPersoon::GaNaarPositieInLijst(int32_t stap)
{
    if (!m_view || !m_database || m_database->aantalPersonen() == 0)
        return;
    // Worked out in signed 64 bits, so that position 0 with step -1 gives -1 and is refused
    // instead of wrapping to a large unsigned number.
    const int64_t positie = int64_t(m_database->positieInPersonenlijst(m_view->persoon)) + stap;
    if (positie < 0 || positie >= int64_t(m_database->aantalPersonen()))
        return;
    GaNaarPersoon(m_database->personen[uint32_t(positie)].Id, true, true);
}

// The lists of the go-to menus: 0 parents, 1 partners, 2 children, 3 family.
void TFrmPersoon::vulGaNaarMenu(QMenu* menu, int32_t lijst, int32_t soort, int32_t geslachtfilter)
{
    (void)soort;
    // Emptied before the tests, so that without a view or tree no persons of an earlier one stay
    // in the menu.
    menu->clear();
    if (!m_view || !m_database)
        return;
    const PersoonKoppelingVector* rijen = nullptr;
    switch (lijst) {
    case 0: rijen = &m_view->ouders; break;
    case 1: rijen = &m_view->partners; break;
    case 2: rijen = &m_view->kinderen; break;
    default: rijen = &m_view->broersEnZussen; break;
    }
    for (size_t i = 0; i < rijen->size(); ++i) {
        const ClsPersoonKoppeling& k = (*rijen)[i];
        // The filter value 2 lets everybody through; another value must equal the person's sex.
        if (geslachtfilter != 2 && k.Persoon.Geslacht != geslachtfilter)
            continue;
        const QString woord = k.VerwantschapsWoord(1, true);
        const QString naam = m_database->persoonWeergavenaam(k.Persoon, false, false);
        // Without a word for the relationship the item shows only the name, with no leading space.
        QAction* item = menu->addAction(woord.isEmpty() ? naam : woord + u' ' + naam);
        item->setData(int(i));
        // The index is the place in the unfiltered list, not in the menu. With the mother first
        // and the father second, the only item of the father's menu carries 1, which is what
        // gaNaarLijstItem needs.
        connect(item, &QAction::triggered, this, [this, lijst, i] { gaNaarLijstItem(lijst, int32_t(i)); });
    }
}

// Maps the list numbers in the same way as vulGaNaarMenu; a change in one must be made in the
// other.
void TFrmPersoon::gaNaarLijstItem(int32_t lijst, int32_t index)
{
    if (!m_view || index < 0)
        return;
    const PersoonKoppelingVector& rijen = lijst == 0   ? m_view->ouders
                                          : lijst == 1 ? m_view->partners
                                          : lijst == 2 ? m_view->kinderen
                                                       : m_view->broersEnZussen;
    // The bound is checked again because the view can have been refilled since the menu was made.
    // The id is passed by value and so outlives the list, which goes with the old view.
    if (size_t(index) < rijen.size())
        GaNaarPersoon(rijen[size_t(index)].Persoon.Id, true, true);
}

// Father and mother share list 0 and differ in the sex filter. Partners, children and family each
// fill two menus, one for a button and one in the menu bar, which must show the same persons.
void TFrmPersoon::vulGaNaarMenus()
{
    vulGaNaarMenu(PupGotoVader, 0, 2, ClsPersoonRecord::Man);
    vulGaNaarMenu(PupGotoMoeder, 0, 2, ClsPersoonRecord::Vrouw);
    vulGaNaarMenu(PupGotoPartner, 1, 1, 2);
    vulGaNaarMenu(MenuStamboomGaNaarPartner, 1, 1, 2);
    vulGaNaarMenu(PupGotoKind, 2, 3, 2);
    vulGaNaarMenu(MenuStamboomGaNaarKind, 2, 3, 2);
    vulGaNaarMenu(PupGotoGezin, 3, 6, 2);
    vulGaNaarMenu(MenuStamboomGaNaarGezin, 3, 6, 2);
}

// ---- Menu, action and button state

void TFrmPersoon::BijwerkenMenusEnKnoppen()
{
    // Works the states out from the tree, the read-only mode and the settings at each call instead
    // of adjusting them step by step. It can therefore be called after a rebuild, a page change or
    // an activation alike.
    const bool boom = m_database != nullptr;
    const bool geopend = boom && m_database->isGeopend;
    const uint32_t personen = boom ? m_database->aantalPersonen() : 0;
    const bool ro = AlleenLezenModus;
    const bool debug = Nskestrum::DebugLogging;
    const bool toonPersonen = Nsinstellingen::PreferencesScreenMain.ShowPersons;

    // What goes is hidden before what comes is shown: the empty panel shown beside the
    // columns would squeeze them to their minimum first, and that width would be kept as
    // the layout when the program closes.
    const bool personenTonen = boom && geopend && personen != 0;
    if (personenTonen)
        PnlInvisible->setVisible(false);
    else
        SplitLeftRight->setVisible(false);
    PnlAlignRechts->setVisible(personenTonen);
    PnlLinks->setVisible(personenTonen && toonPersonen);
    PnlInvisible->setVisible(!personenTonen);
    SplitLeftRight->setVisible(personenTonen);

    // Short for a tree with at least one person. In the lines below, the second value of a choice
    // on it covers an empty tree or none at all.
    const bool a = boom && personen != 0;
    const auto zet = [this](ActieId naam, bool actief) { zetActief(naam, actief); };
    const auto menu = [this](const QString& naam, bool actief) {
        if (auto* m = findChild<QMenu*>(naam))
            m->menuAction()->setEnabled(actief);
    };
    menu(u"MenuBestand"_s, true);
    // With persons in the tree, read-only mode blocks this command; without any it stays available
    // even then.
    zet(ActieId::ActBestandNieuw, a ? !ro : true);
    zet(ActieId::ActBestandOpen, true);
    zet(ActieId::ActBestandSluiten, a ? true : boom);
    ZetOpslaanActief();
    zet(ActieId::ActBestandOpslaanAls, a ? true : boom);
    zet(ActieId::ActBestandVeiligheidskopieMaken, a ? true : boom);
    zet(ActieId::ActBestandImporteerGedcom, a ? !ro : true);
    zet(ActieId::ActBestandExporteerGedcom, a);
    if (!a)
        zet(ActieId::ActBestandZoekKestrumBestanden, true);
    zet(ActieId::ActBestandAfsluiten, true);
    menu(u"MenuBewerken"_s, a);
    // With persons the edit actions follow the focused input (EditChange).
    if (!a)
        BewerkActiesUitzetten();
    for (ActieId naam : {ActieId::ActTonenPersonenlijst, ActieId::ActTonenRapporten, ActieId::ActTonenGroepen, ActieId::ActTonenKalender,
                                 ActieId::ActTonenVerwantschap, ActieId::ActTonenMateriaal, ActieId::ActTonenVensters,
                                 ActieId::ActTonenRapportageWizard, ActieId::ActTonenHoofdvensterLeeftijdoverzicht,
                                 ActieId::ActTonenHoofdvensterPanelMateriaal, ActieId::ActTonenHoofdvensterNotitie,
                                 ActieId::ActTonenHoofdvensterStandaardInstelling})
        zet(naam, a);
    zet(ActieId::ActTonenAantekeningen, a ? true : boom);
    zetZichtbaar(ActieId::ActTonenDebugvenster, Nsinstellingen::Mystery.ShowDebugger);
    zetZichtbaar(ActieId::ActTonenMyHeritageMonitor, Nskestrum::OnlineMonitor);
    menu(u"MenuPersoon"_s, a ? true : boom && geopend);
    zet(ActieId::ActPersoonNieuw, a ? !ro : boom && geopend);
    zet(ActieId::ActPersoonVerwijder, a && !ro);
    for (ActieId naam : {ActieId::ActPersoonRapportenVoorgeslachtTekst, ActieId::ActPersoonRapportenVoorgeslachtGrafisch,
                                 ActieId::ActPersoonRapportenNageslachtGrafisch, ActieId::ActPersoonRapportenNageslachtTekst,
                                 ActieId::ActPersoonRapportenPersoonskaart, ActieId::ActPersoonSamenvatting})
        zet(naam, a);
    zet(ActieId::ActPersoonFeitToevoegen, a && !ro);
    // Clearing the reference person also needs one to be set; 0 stands for none.
    zet(ActieId::ActPersoonReferentieOpheffen, a && !ro && Nseigenschappen::ReferencePerson != 0);
    const bool onlineUit = Nskestrum::OnlineMode == 3;
    // Visible exactly when the online result indicator is: queued, or asked before.
    zetZichtbaar(ActieId::ActPersoonOnlineZoekresultaat,
                 !onlineUit && m_view && m_database
                     && (m_database->onlineMatchTelling(m_view->persoon.Id) != 0
                         || !m_view->onlineMatch.Called().datum().isLeeg()));
    zet(ActieId::ActPersoonOnlineZoekresultaat, a && m_view && m_view->onlineMatch.Tellers[1] != 0);
    menu(u"MenuStamboom"_s, a ? true : boom);
    menu(u"MenuStamboomGaNaar"_s, a && m_view);
    // The flag comes from StamboommenuKoppelen; without it the submenu would open with items that
    // have no command.
    menu(u"MenuStamboomOnderhoud"_s, a && m_tekstlijstenBeschikbaar);
    zet(ActieId::ActStamboomZoeken, a);
    // These commands are grouped because they share one condition: persons in the tree and no
    // read-only mode.
    for (ActieId naam : {ActieId::ActStamboomControleerGegevens, ActieId::ActStamboomBestandOpschonen,
                                 ActieId::ActStamboomBestandscontroleEnReparatie, ActieId::ActStamboomSamenvoegen,
                                 ActieId::ActStamboomUitgeslotenDubbelen, ActieId::ActStamboomLijstUitgeslotenDubbelenVullen,
                                 ActieId::ActStamboomTussenvoegselsConverteren})
        zet(naam, a && !ro);
    zetZichtbaar(ActieId::ActStamboomLijstUitgeslotenDubbelenVullen, Nsinstellingen::Mystery.ShowExludeDouble);
    // Removing the bookmarks also needs at least one of them on the tab bar.
    zet(ActieId::ActStamboomAlleBladwijzersVerwijderen, a && !ro && pagTabPersoon->count() > 0);
    zet(ActieId::ActStamboomEigenschappen, a ? true : boom);
    zet(ActieId::ActExtraAlgemeenPrivacyfilterAanUitzetten, a);
    if (a)
        zetZichtbaar(ActieId::ActExtraPrivacyfilterMyHeritageAanUitzetten, !onlineUit);
    zet(ActieId::ActExtraPrivacyfilterMyHeritageAanUitzetten, a);
    zet(ActieId::ActExtraAutomatischAanvullenAanUitzetten, a ? true : boom);
    if (a)
        Actie(ActieId::ActExtraAlleenLezenModus)->setChecked(ro);
    zet(ActieId::ActExtraAlleenLezenModus, a);
    zet(ActieId::ActExtraInstellingen, true);
    menu(u"MenuHelp"_s, true);
    if (auto* kestrum = findChild<QMenu*>(u"MenuKestrum"_s))
        kestrum->menuAction()->setVisible(debug);
    for (ActieId naam : {ActieId::ActKestrumDumpDataPersoon, ActieId::ActKestrumDumpDataKoppelingen,
                                 ActieId::ActKestrumDumpDataRelaties})
        zet(naam, a);
    ZetPaginaZichtbaar(ClsTabKoppelingen::Pagina, a && ClsTabKoppelingen::Aan());
    // Without persons, the states that follow the shown person are switched off here. The return
    // keeps PersoonPanelenBijwerken from judging by a view that may still be there.
    if (!a) {
        for (ActieId naam : {ActieId::ActStamboomGaNaarVorigePersoonInVenster, ActieId::ActStamboomGaNaarReferentiepersoon,
                                     ActieId::ActStamboomGaNaarVolgendePersoonInVenster,
                                     ActieId::ActStamboomGaNaarVorigePersoonInPersonenlijst,
                                     ActieId::ActStamboomGaNaarVolgendePersoonInPersonenlijst, ActieId::ActStamboomGaNaarVader,
                                     ActieId::ActStamboomGaNaarMoeder})
            zet(naam, false);
        for (QToolButton* b : {ButGotoVader, ButGotoMoeder, ButGotoPartner, ButGotoKind, ButGotoGezin, ButPrev, ButNext})
            b->setEnabled(false);
        for (int paneel = 0; paneel < 4; ++paneel)
            StatusBar->zetPaneeltekst(paneel, QString());
        return;
    }
    PersoonPanelenBijwerken();
}

// Sets the states that depend on the person shown. It counts the items in the go-to menus, so
// vulGaNaarMenus must have run for this person.
void TFrmPersoon::PersoonPanelenBijwerken()
{
    if (!m_view)
        return;
    const bool ro = AlleenLezenModus;
    // More than one item is needed because the family list is expected to hold the shown person
    // too; a single item leaves nobody to go to.
    ButGotoGezin->setEnabled(PupGotoGezin->actions().size() > 1);
    MenuStamboomGaNaarGezin->menuAction()->setEnabled(MenuStamboomGaNaarGezin->actions().size() > 1);
    ButGotoVader->setEnabled(!PupGotoVader->actions().isEmpty());
    // The menu action follows its button, so that both always agree.
    zetActief(ActieId::ActStamboomGaNaarVader, ButGotoVader->isEnabled());
    ButGotoMoeder->setEnabled(!PupGotoMoeder->actions().isEmpty());
    // A crowded toolbar row gives these buttons no less than their letters need at the
    // font they have now.
    for (QToolButton* knop : {ButGotoMoeder, ButGotoVader, ButGotoGezin, ButGotoPartner, ButGotoKind})
        knop->setMinimumWidth(std::max(23, knop->sizeHint().width()));
    zetActief(ActieId::ActStamboomGaNaarMoeder, ButGotoMoeder->isEnabled());
    ButGotoKind->setEnabled(!m_view->kinderen.empty());
    MenuStamboomGaNaarKind->menuAction()->setEnabled(!m_view->kinderen.empty());
    ButGotoPartner->setEnabled(!m_view->partners.empty());
    MenuStamboomGaNaarPartner->menuAction()->setEnabled(!m_view->partners.empty());
    zetActief(ActieId::ActPersoonVerwijder, !ro);
    zetActief(ActieId::ActPersoonFeitToevoegen, !ro);
    zetActief(ActieId::ActPersoonReferentiepersoonMaakReferentiepersoon, !ro);
    zetActief(ActieId::ActPersoonBestandKoppelen, !ro);
    // Facts can be changed or removed only from page 4, and only when the person has any.
    zetActief(ActieId::ActPersoonFeitWijzigen, !ro && PageMain->currentIndex() == 4 && !m_view->feiten.empty());
    zetActief(ActieId::ActPersoonFeitVerwijderen, !ro && PageMain->currentIndex() == 4 && !m_view->feiten.empty());
    // Unlinking a file is offered only on page 0, where there is linked material to unlink.
    zetActief(ActieId::ActPersoonBestandOntkoppelen, !ro && PageMain->currentIndex() == 0 && !m_view->materiaal.empty());
    const auto aantal = int32_t(m_view->materiaal.size());
    // Stepping needs two files or more and stops at the ends: with three files and index 2 shown,
    // previous is available and next is not.
    zetActief(ActieId::ActPersoonBestandVorigGekoppeldBestand, aantal >= 2 && m_view->huidigMateriaal > 0);
    zetActief(ActieId::ActPersoonBestandVolgendGekoppeldBestand, aantal >= 2 && m_view->huidigMateriaal < aantal - 1);
    zetActief(ActieId::ActPersoonGroepToevoegenAanNieuweGroep, !ro);
    zetActief(ActieId::ActStamboomGaNaarReferentiepersoon, Nseigenschappen::ReferencePerson != 0);
    zetActief(ActieId::ActPersoonControleerGegevens, !ro);
    zetActief(ActieId::ActStamboomGaNaarVolgendePersoonInVenster, !VooruitStapel.empty());
    zetActief(ActieId::ActStamboomGaNaarVorigePersoonInVenster, !TerugStapel.empty());
    ButNext->setEnabled(!VooruitStapel.empty());
    ButPrev->setEnabled(!TerugStapel.empty());
    // Without a tree the position is -1, which disables both steps below.
    const int32_t positie = m_database ? m_database->positieInPersonenlijst(m_view->persoon) : -1;
    const uint32_t n = m_database ? m_database->aantalPersonen() : 0;
    zetActief(ActieId::ActStamboomGaNaarVorigePersoonInPersonenlijst, positie > 0);
    // The last place has no next one: with 10 persons, position 9 gives 10 < 10, which is false.
    zetActief(ActieId::ActStamboomGaNaarVolgendePersoonInPersonenlijst, positie >= 0 && uint32_t(positie) + 1 < n);
    _DEAT->setEnabled(!ro);
}

// ---- Field binding

void TFrmPersoon::bindVelden(QWidget* wortel)
{
    // findChildren leaves out the root itself, so the root is bound separately.
    bindVeld(wortel);
    for (QWidget* control : wortel->findChildren<QWidget*>())
        bindVeld(control);
}

// Connects one field to the change handlers. Text and memo fields are taken in when they are left;
// check boxes and combo boxes at the moment of choice.
void TFrmPersoon::bindVeld(QWidget* control)
{
    const Veldsoort soort = veldsoort(control);
    if (soort == Veldsoort::Geen || control->property("kestrumGebonden").toBool())
        return;
    // Prevents a second set of connections when bindVelden runs again over the same controls. The
    // event filter reads the same mark to decide whether a field is entered and left through
    // VeldEnter and VeldExit.
    control->setProperty("kestrumGebonden", true);
    static const QStringList spiegelvelden = {u"_BAPTPLAC"_s, u"_BAPTPLAC2"_s, u"_BAPTDATE"_s, u"_BAPTDATE2"_s,
                                              u"_BURIPLAC"_s, u"_BURIPLAC2"_s, u"_BURIDATE"_s, u"_BURIDATE2"_s};
    if (soort == Veldsoort::Tekst) {
        auto* edit = static_cast<QLineEdit*>(control);
        connect(edit, &QLineEdit::textChanged, this, &TFrmPersoon::EditChange);
        // Cutting and copying depend on the selection, which can change while the text does not.
        connect(edit, &QLineEdit::selectionChanged, this, &TFrmPersoon::EditChange);
    }
    if (soort == Veldsoort::Memo) {
        // EditChange looks only at single-line fields, so a memo updates the save command by
        // itself.
        const auto volg = [this] {
            if (!VensterWordtOpgebouwd)
                ZetOpslaanActief();
        };
        if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            connect(memo, &QPlainTextEdit::textChanged, this, volg);
        else if (auto* memo2 = qobject_cast<QTextEdit*>(control))
            connect(memo2, &QTextEdit::textChanged, this, volg);
    }
    if (soort == Veldsoort::Tekst && spiegelvelden.contains(control->objectName())) {
        auto* edit = static_cast<QLineEdit*>(control);
        // This runs at each change of the text, also when the program sets it.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { spiegel(edit); });
    }
    if (soort == Veldsoort::Vinkje) {
        auto* knop = static_cast<QAbstractButton*>(control);
        // Uses clicked and not toggled, because toggled would also fire when VeldenVullen sets the
        // check mark.
        connect(knop, &QAbstractButton::clicked, this, [this, knop] { CheckClick(knop); });
    } else if (soort == Veldsoort::Keuzelijst) {
        auto* lijst = static_cast<QComboBox*>(control);
        // activated is raised by the user's choice only, not by setCurrentIndex, and also when the
        // same entry is picked again. VeldOpslaan then finds no difference.
        connect(lijst, &QComboBox::activated, this, [this, lijst] {
            if (VensterWordtOpgebouwd)
                return;
            // Opens the field for taking in again, so that a second choice without leaving the
            // combo box is stored too.
            VeldOpgeslagen = false;
            VeldExit(lijst);
        });
    }
}

// Records the value a field has on entry, against which VeldOpslaan later decides whether anything
// changed. A null control only restores the navigation keys.
void TFrmPersoon::VeldEnter(QWidget* control)
{
    bool tekstinvoer = false;
    if (control != nullptr) {
        switch (veldsoort(control)) {
        case Veldsoort::Tekst:
        case Veldsoort::Memo:
            OrigineleVeldtekst = tekstVan(control);
            tekstinvoer = true;
            break;
        case Veldsoort::Label: OrigineleVeldtekst = tekstVan(control); break;
        case Veldsoort::Keuzelijst: OrigineleVeldwaarde = static_cast<QComboBox*>(control)->currentIndex(); break;
        case Veldsoort::Vinkje: OrigineleVeldwaarde = static_cast<QAbstractButton*>(control)->isChecked() ? 1 : 0; break;
        case Veldsoort::Geen: break;
        }
        // Set together with m_actiefVeld: from here on the recorded original and the open take-in
        // belong to this control.
        VeldOpgeslagen = false;
        m_actiefVeld = control;
        if (Nsinstellingen::PreferencesScreenMain.AutomaticTab) {
            QString naam = control->objectName();
            // The second copy of a field follows the same page as the first: _BAPTDATE2 becomes
            // _BAPTDATE.
            if (naam.endsWith(u'2'))
                naam.chop(1);
            static const QStringList persoon = {u"_CODE"_s, u"_SEX"_s, u"_SURN"_s, u"_NAMEPREF"_s, u"_NAMEFIRS"_s,
                                                u"_NAMENICK"_s};
            static const QStringList geboorte = {u"_BIRTDATE"_s, u"_BIRTPLAC"_s, u"_BAPTDATE"_s, u"_BAPTPLAC"_s};
            static const QStringList overlijden = {u"_DEATDATE"_s, u"_DEATPLAC"_s, u"_BURIDATE"_s, u"_BURIPLAC"_s};
            if (persoon.contains(naam)) {
                // Changing the page makes PageMainChange store it as the remembered one. For the
                // person's own fields that is put back, so the page the user chose stays
                // remembered; the birth and death fields below do change it.
                const int32_t bewaard = Nsprogrammasettings::MainScreen.TabCurrent;
                PageMain->setCurrentIndex(0);
                Nsprogrammasettings::MainScreen.TabCurrent = bewaard;
                RelatieTabVerlaten = false;
            } else if (geboorte.contains(naam)) {
                ZetHuidigePagina(1);
                RelatieTabVerlaten = false;
            } else if (overlijden.contains(naam)) {
                ZetHuidigePagina(3);
                RelatieTabVerlaten = false;
            }
        }
    }
    // In a text input the arrow keys must move the cursor and not step through persons or files.
    zetNavigatietoetsen(!tekstinvoer);
}

// Switches the shortcuts that clash with cursor keys. Plain Left and Right are among them, so
// leaving these on during typing would take the keys away from the field.
void TFrmPersoon::zetNavigatietoetsen(bool aan)
{
    const std::array<std::pair<ActieId, QKeySequence>, 5> toetsen = {{
        {ActieId::ActStamboomGaNaarVorigePersoonInVenster, QKeySequence(Qt::CTRL | Qt::Key_Left)},
        {ActieId::ActStamboomGaNaarReferentiepersoon, QKeySequence(Qt::CTRL | Qt::Key_Home)},
        {ActieId::ActStamboomGaNaarVolgendePersoonInVenster, QKeySequence(Qt::CTRL | Qt::Key_Right)},
        {ActieId::ActPersoonBestandVorigGekoppeldBestand, QKeySequence(Qt::Key_Left)},
        {ActieId::ActPersoonBestandVolgendGekoppeldBestand, QKeySequence(Qt::Key_Right)},
    }};
    for (const auto& [naam, toets] : toetsen) {
        // An empty key sequence removes the shortcut while the action itself stays available in
        // the menu.
        if (QAction* actie = Actie(naam))
            actie->setShortcut(aan ? toets : QKeySequence());
    }
}

// Writes one field to the view and returns true only if its value differs from the one recorded on
// entry. The flags are written only on a change, and only for text, memo and label fields, so
// callers must start them at false.
bool TFrmPersoon::VeldOpslaan(QWidget* control, bool* datumVlag, bool* lijstVlag)
{
    if (control == nullptr || VeldOpgeslagen || AlleenLezenModus || !m_database || !m_view)
        return false;
    // Taken in once: a question about the value moves the focus and the activation, which
    // must not take it in (and ask) again while it is being taken in. A take-in that raises
    // leaves the field not taken in.
    VeldOpgeslagen = true;
    // Any way out through an exception clears the flag again, so the value can still be taken in
    // later.
    auto nietIngenomen = qScopeGuard([this] { VeldOpgeslagen = false; });
    const QString naam = control->objectName();
    bool gewijzigd = false;
    switch (veldsoort(control)) {
    case Veldsoort::Tekst:
    case Veldsoort::Memo: {
        // Spaces around the text do not count and are not stored.
        const QString tekst = tekstVan(control).trimmed();
        // Raised before anything is written to the view; the guard above then leaves the field
        // marked as not taken in.
        if (tekst.toLower() == u"crash please")
            throw std::runtime_error("De gebruiker heeft Kestrum gevraagd om te crashen. Bij deze!");
        gewijzigd = tekst != OrigineleVeldtekst;
        if (gewijzigd) {
            m_view->WijzigTekstveld(naam, tekst);
            if (datumVlag != nullptr)
                *datumVlag = isDatumveld(naam);
            if (lijstVlag != nullptr)
                *lijstVlag = isLijstveld(naam);
        }
        break;
    }
    case Veldsoort::Label: {
        const QString tekst = tekstVan(control);
        gewijzigd = tekst != OrigineleVeldtekst;
        if (gewijzigd) {
            m_view->WijzigTekstveld(naam, tekst);
            if (lijstVlag != nullptr)
                *lijstVlag = naam == u"_SEX";
        }
        break;
    }
    case Veldsoort::Keuzelijst: {
        const int index = static_cast<QComboBox*>(control)->currentIndex();
        gewijzigd = index != OrigineleVeldwaarde;
        if (gewijzigd)
            m_view->WijzigOverigVeld(naam, index);
        break;
    }
    case Veldsoort::Vinkje: {
        const bool aan = static_cast<QAbstractButton*>(control)->isChecked();
        // The check mark is compared as 0 or 1, the form in which VeldEnter recorded it.
        gewijzigd = int32_t(aan) != OrigineleVeldwaarde;
        if (gewijzigd)
            m_view->WijzigKeuzeveld(naam, aan);
        break;
    }
    case Veldsoort::Geen: break;
    }
    // Reached only when the write succeeded; from here on VeldOpgeslagen stays set.
    nietIngenomen.dismiss();
    return gewijzigd;
}

// Brings the save and edit commands into line with the focused single-line field. It serves
// changes of text and selection and the entry of a field, and looks at the focus instead of the
// sender.
void TFrmPersoon::EditChange()
{
    if (VensterWordtOpgebouwd)
        return;
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // A field in a dialog or tool window must not steer the edit commands of this window.
    if (edit == nullptr || edit->window() != this)
        return;
    ZetOpslaanActief();
    zetActief(ActieId::ActBewerkenOngedaanMaken, edit->isUndoAvailable());
    for (ActieId naam : {ActieId::ActBewerkenKnippen, ActieId::ActBewerkenKopieren, ActieId::ActBewerkenVerwijderen})
        zetActief(naam, edit->hasSelectedText());
    // Pasting follows the clipboard's text at this moment; it is looked at again with the next
    // change or entry.
    const QClipboard* klembord = QGuiApplication::clipboard();
    zetActief(ActieId::ActBewerkenPlakken, klembord != nullptr && !klembord->text().isEmpty());
    zetActief(ActieId::ActBewerkenAllesSelecteren, !edit->text().isEmpty());
}

// Used when a field is left and when there are no persons. The next EditChange switches on what
// applies to the new field.
void TFrmPersoon::BewerkActiesUitzetten()
{
    for (ActieId naam : {ActieId::ActBewerkenOngedaanMaken, ActieId::ActBewerkenKnippen, ActieId::ActBewerkenKopieren,
                                 ActieId::ActBewerkenPlakken, ActieId::ActBewerkenVerwijderen, ActieId::ActBewerkenAllesSelecteren})
        zetActief(naam, false);
}

// The edit commands go off first, since the refresh can put the focus on a field for which they
// are worked out anew.
void TFrmPersoon::VeldExit(QWidget* control)
{
    BewerkActiesUitzetten();
    bool datum = false;
    bool lijst = false;
    if (VeldOpslaan(control, &datum, &lijst))
        VensterVerversen(datum, lijst ? 3 : 0, true);
}

// Stores the click at once instead of waiting until the control loses the focus.
void TFrmPersoon::CheckClick(QWidget* control)
{
    auto* knop = qobject_cast<QAbstractButton*>(control);
    if (VensterWordtOpgebouwd || knop == nullptr || !m_view)
        return;
    // The state is put back below, and without the blocker that would raise signals as if the user
    // had clicked again.
    const QSignalBlocker blokkade(knop);
    // The view returns the state that holds after the change, which can differ from the one
    // clicked; that one is shown.
    const bool resultaat = m_view->WijzigKeuzeveld(knop->objectName(), knop->isChecked());
    knop->setChecked(resultaat);
    // VensterVerversen first takes in the active field. Marking it as taken in keeps the same
    // click from being compared and written a second time.
    VeldOpgeslagen = true;
    // The _DEAT box counts as a date change, so the relatives are looked up again as well.
    VensterVerversen(knop->objectName() == u"_DEAT", 1, true);
}

// Changes the sex by one step: man, woman, M/V and back to man. A text that is none of these also
// becomes man.
void TFrmPersoon::SexClick()
{
    if (!m_view || VensterWordtOpgebouwd)
        return;
    // The field being edited is taken in first, because VeldEnter replaces its recorded original
    // by that of the label.
    VeldOpslaan();
    VeldEnter(_SEX);
    const QString tekst = _SEX->text();
    if (tekst == Vertaal(u"Man"_s))
        _SEX->setText(Vertaal(u"Vrouw"_s));
    else if (tekst == Vertaal(u"Vrouw"_s))
        _SEX->setText(Vertaal(u"M/V"_s));
    else
        _SEX->setText(Vertaal(u"Man"_s));
    // Runs the label through the same take-in as a field that loses the focus; VeldEnter recorded
    // the old text, so the new one is seen as a change.
    VeldExit(_SEX);
}

// ---- Keys

void TFrmPersoon::FormKeyDown(int toets, Qt::KeyboardModifiers modifiers)
{
    // A key may change a field that was taken in earlier without being left; what follows must be
    // able to be stored again.
    VeldOpgeslagen = false;
    if (!m_database || m_database->aantalPersonen() == 0 || !m_view)
        return;
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    // The key is used up here even when developer mode is off, so it does not reach the tests
    // below.
    if (ctrl && toets == Qt::Key_L) {
        if (Nskestrum::DeveloperMode)
            DataHistorieTonen();
        return;
    }
    // Ctrl+Shift+G is the groups window's key: it must never also change the shown sex.
    if (ctrl && !shift && !alt && toets == Qt::Key_G) {
        SexClick();
        return;
    }
    // Shift with Tab can arrive as Key_Backtab, so either the modifier or that key means
    // backwards.
    if (ctrl && (toets == Qt::Key_Tab || toets == Qt::Key_Backtab)) {
        stapPagina(shift || toets == Qt::Key_Backtab);
        return;
    }
    // Alt is not part of this test; where it matters, as with F4, it is tested separately.
    const bool plain = !shift && !ctrl;
    if (toets == Qt::Key_Escape) {
        // The button's state tells whether there is an earlier person.
        if (ButPrev->isEnabled())
            VorigePersoonInVenster();
        return;
    }
    if (plain && toets == Qt::Key_F2) {
        // The database is asked for the father directly, and 0 means that none is known.
        if (const uint32_t vader = m_database->vader(uint32_t(m_view->persoonId)); vader != 0)
            GaNaarPersoon(vader, true, true);
        return;
    }
    if (plain && toets == Qt::Key_F3) {
        if (const uint32_t moeder = m_database->moeder(uint32_t(m_view->persoonId)); moeder != 0)
            GaNaarPersoon(moeder, true, true);
        return;
    }
    if (plain && toets == Qt::Key_F12) {
        VensterAfdrukken();
        return;
    }
    // Without Shift or Ctrl this is the window list; with one of them F9 falls through to the
    // ninth child or partner below.
    if (plain && toets == Qt::Key_F9) {
        if (m_vensterlijst)
            VensterNaarVoren(m_vensterlijst);
        return;
    }
    if (plain && toets == Qt::Key_F4) {
        // Alt+F4 closes the window instead.
        if (!alt)
            SearchNameOnArchiveSite(_SURN->text(), _NAMEPREF->text());
        return;
    }
    // Turns the function key into a number from 1: Shift+F3 goes to the third child and Ctrl+F3 to
    // the third partner. With both modifiers Shift wins. Plain keys that get this far do nothing.
    if (toets >= Qt::Key_F1 && toets <= Qt::Key_F9 && !alt) {
        const auto n = size_t(toets - Qt::Key_F1 + 1);
        if (shift)
            gaNaarKind(n);
        else if (ctrl)
            gaNaarPartner(n);
    }
}

// Steps to the next or previous page, going round at the ends. The page with the highest index is
// left out: if there were seven pages, the steps would run over 0 to 5.
void TFrmPersoon::stapPagina(bool terug)
{
    const int aantal = AantalPaginas;
    int index = PageMain->currentIndex();
    const auto stap = [&] {
        if (terug)
            index = index == 0 ? aantal - 2 : index - 1;
        else
            index = index < aantal - 2 ? index + 1 : 0;
    };
    stap();
    // Page 2 is passed over when there is no partner, or when the chosen partner's Relatievorm is
    // 4. The second step keeps the direction, so forwards goes from 1 to 3 and backwards from 3 to
    // 1.
    if (index == 2
        && (m_view->partners.empty()
            || (m_view->huidigePartner >= 0 && size_t(m_view->huidigePartner) < m_view->partners.size()
                && m_view->partners[size_t(m_view->huidigePartner)].Relatievorm == 4)))
        stap();
    ZetHuidigePagina(index);
}

// Runs at each page change, whether by the user or by the program.
void TFrmPersoon::PageMainChange(int index)
{
    // A tab widget reports -1 when it has no current page, which cannot be used as an index below.
    if (index < 0)
        return;
    // The tab widget takes over the help context of the page now shown.
    PageMain->setProperty(HelpContextEigenschap, PageMain->widget(index)->property(HelpContextEigenschap));
    Nsprogrammasettings::MainScreen.TabCurrent = index;
    RelatieTabVerlaten = false;
    // During a rebuild bouwDelen already builds the current page, so this part is skipped then.
    if (m_view && !VensterWordtOpgebouwd) {
        if (ClsVensterdeel* deel = m_delen[size_t(index)].get()) {
            const ClsOpbouwBewaking bewaking;
            // At the last rebuild the page was not the current one and got false, so its content
            // is brought up to date now.
            deel->Opbouwen(true);
            delenNaOpbouwen();
        }
        // The fact and material commands depend on the page in front.
        BijwerkenMenusEnKnoppen();
    }
}

// Watches keys, focus and mouse before the control receives them. Returning true ends the event
// here; a break hands it to the base class at the end.
bool TFrmPersoon::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // The filter sees every object of the program, the browser engine's among them: an
    // object is compared with the focused control (or the field it left) before it is used.
    const auto inDitVenster = [this](const QWidget* widget) { return widget == this || isAncestorOf(widget); };
    switch (gebeurtenis->type()) {
    case QEvent::ShortcutOverride: {
        // A view's edit key (F2) renames its item, in a tool window as here: the main window's
        // key for the father (active in its tool windows too) does not take it from the view.
        const auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
        const auto* lijst = qobject_cast<const QAbstractItemView*>(object);
        if (lijst != nullptr && object == QApplication::focusWidget() && toets->key() == Qt::Key_F2
            && toets->modifiers() == Qt::NoModifier && lijst->editTriggers().testFlag(QAbstractItemView::EditKeyPressed)
            && lijst->currentIndex().flags().testFlag(Qt::ItemIsEditable)) {
            // Accepting this event tells Qt to deliver the key to the view as an ordinary key
            // press and not to trigger the shortcut.
            gebeurtenis->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        // A key the focused control does not take goes on to its parents; the window sees it
        // once, at the control it was meant for.
        QWidget* focus = QApplication::focusWidget();
        // Without a focused control the window itself is the target.
        QWidget* widget = focus != nullptr ? focus : this;
        if (object != widget || !inDitVenster(widget))
            break;
        const auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
        // Called before the control gets the key and without using it up: unless one of the tests
        // below returns true, the event still goes on.
        FormKeyDown(toets->key(), toets->modifiers());
        // F1 with a modifier is the window's own (a child, a partner, a report when its
        // action can run); help is plain F1 only.
        if (toets->key() == Qt::Key_F1
            && (toets->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
            return true;
        // Enter moves to the next control, except in a memo, where it makes a new line.
        if ((toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter) && qobject_cast<QLineEdit*>(widget)) {
            // Moving the focus makes the field lose it, which stores the value through VeldExit.
            focusNextChild();
            return true;
        }
        break;
    }
    case QEvent::FocusIn: {
        // The focus is the control's before it hears of it.
        QWidget* widget = QApplication::focusWidget();
        if (widget == nullptr || object != widget || !inDitVenster(widget))
            break;
        // Recorded even during a rebuild, so that the later loss of focus can be matched to this
        // control.
        m_focusVeld = widget;
        if (VensterWordtOpgebouwd)
            break;
        if (veldsoort(object) != Veldsoort::Geen && widget->property("kestrumGebonden").toBool()) {
            VeldEnter(widget);
            // Leaving the previous field switched the edit commands off; this sets them for the
            // new one.
            EditChange();
        } else {
            // Another kind of control: the navigation keys are the window's again, except in
            // a text input of a part.
            zetNavigatietoetsen(qobject_cast<QLineEdit*>(widget) == nullptr
                                && qobject_cast<QPlainTextEdit*>(widget) == nullptr
                                && qobject_cast<QTextEdit*>(widget) == nullptr);
        }
        break;
    }
    case QEvent::FocusOut: {
        // The control that loses the focus is the last one of this window that got it.
        QWidget* widget = m_focusVeld;
        if (widget == nullptr || object != widget)
            break;
        // Cleared before VeldExit, whose questions and refresh can themselves cause more focus
        // events.
        m_focusVeld = nullptr;
        // A focus loss during a rebuild is the program's own doing and stores nothing.
        if (inDitVenster(widget) && veldsoort(widget) != Veldsoort::Geen
            && widget->property("kestrumGebonden").toBool() && !VensterWordtOpgebouwd)
            VeldExit(widget);
        break;
    }
    case QEvent::MouseButtonPress: {
        const auto* muis = static_cast<QMouseEvent*>(gebeurtenis);
        // The sex label has no click signal of its own, so the left button is caught here.
        if (object == _SEX && muis->button() == Qt::LeftButton) {
            SexClick();
            return true;
        }
        const std::array<std::pair<QToolButton*, QMenu*>, 5> knoppen = {
            {{ButGotoVader, PupGotoVader}, {ButGotoMoeder, PupGotoMoeder}, {ButGotoPartner, PupGotoPartner},
             {ButGotoKind, PupGotoKind}, {ButGotoGezin, PupGotoGezin}}};
        for (const auto& [knop, menu] : knoppen) {
            if (object == knop && muis->button() == Qt::RightButton) {
                // The right button opens the list of persons to go to. An empty menu does not
                // open, but the click is used up all the same.
                if (!menu->actions().isEmpty())
                    menu->popup(muis->globalPosition().toPoint());
                return true;
            }
        }
        for (size_t i = 0; i < 4; ++i) {
            // A click on a panel's caption folds or unfolds that panel, and the layout is then
            // worked out again.
            if (PersoonPanelen[i] != nullptr && object == PersoonPanelen[i]->findChild<QLabel*>(PersoonPanelen[i]->objectName() + u"Kop"_s)) {
                PanelIngeklapt[i] = !PanelIngeklapt[i];
                dpGezinResize();
                return true;
            }
        }
        break;
    }
    case QEvent::MouseButtonDblClick: {
        // A label of the summary chooses the page that edits its data.
        if (!PnlLeftTop->children().contains(object))
            break;
        const QString naam = object->objectName();
        if (naam == u"LblCode" || naam == u"LblNaam")
            PageMain->setCurrentIndex(0);
        else if (naam == u"LblGeboorte" || naam == u"LblGedoopt")
            PageMain->setCurrentIndex(1);
        else if (naam == u"LblOverlijden" || naam == u"LblBegraven")
            PageMain->setCurrentIndex(3);
        break;
    }
    case QEvent::Resize:
        if (object == PnlLeftBottom)
            dpGezinResize();
        break;
    case QEvent::ToolTip:
        // The status bar offers its hint (the right button's menu of persons shown before)
        // only while there is a history to go back or forward in.
        if (auto* widget = qobject_cast<QWidget*>(object);
            widget != nullptr && !m_statusbalkHints && (widget == StatusBar || StatusBar->isAncestorOf(widget)))
            return true;
        break;
    case QEvent::StatusTip: {
        // A control's long hint of this window names its picture in the status bar.
        for (auto* w = qobject_cast<QWidget*>(object); w != nullptr; w = w->parentWidget()) {
            if (w == this) {
                // The hint's text is the key that selects the picture for the status bar.
                const int beeld = ClsIdleOpbouwen::StatusbeeldVoorHint(static_cast<QStatusTipEvent*>(gebeurtenis)->tip());
                StatusBar->zetPaneelafbeelding(ClsStatusbalkTeksten::Hintpaneel, beeld);
                break;
            }
        }
        break;
    }
    case QEvent::FontChange:
        for (QLineEdit* datum : {_BIRTDATE, _BAPTDATE, _DEATDATE, _BURIDATE})
            if (object == datum)
                Datumbreedte(datum);
        for (QLineEdit* plaats : {_BIRTPLAC, _BAPTPLAC, _DEATPLAC, _BURIPLAC})
            if (object == plaats)
                Plaatsbreedte(plaats);
        break;
    default: break;
    }
    // Events that were not ended above get the base class's treatment.
    return ClsVensterHoofd::eventFilter(object, gebeurtenis);
}

// Handles the window becoming active or inactive, for which there is no focus event if no control
// had the focus.
void TFrmPersoon::changeEvent(QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            if (!Nskestrum::Silent) {
                // Other windows may have changed the tree or the settings while this one was
                // inactive.
                BijwerkenMenusEnKnoppen();
                drainWachtrij();
                // The field was taken in when the window became inactive; typing on in it must
                // count as a new edit.
                VeldOpgeslagen = false;
            }
        } else {
            // Stores the pending value before the user works in another window that may read it.
            VeldOpslaan();
            // The shortcuts also act in this window's tool windows, where the arrow keys are
            // needed for other things. The next FocusIn here decides on them again.
            zetNavigatietoetsen(false);
        }
    }
    ClsVensterHoofd::changeEvent(gebeurtenis);
}

// Updates the derived data of the queued persons when the window becomes active, the one queued
// last first.
void TFrmPersoon::drainWachtrij()
{
    if (!m_database)
        return;
    while (!m_database->bijwerkWachtrij.empty()) {
        const uint32_t id = m_database->bijwerkWachtrij.back();
        // Removed before it is processed, so that an id added to the queue during the work gets
        // its own turn and is not removed in place of this one.
        m_database->bijwerkWachtrij.pop_back();
        m_database->werkAfgeleideGegevensBij(id, 3, 0, false);
    }
}

// ---- Layout

void TFrmPersoon::Standaardindeling(QObject* afzender)
{
    (void)afzender;
    // The window must leave the maximized state first, or the fixed size below would not take
    // effect.
    showNormal();
    setGeometry(10, 10, 1000, 724);
    const bool toonPersonen = Nsinstellingen::PreferencesScreenMain.ShowPersons;
    // With the person list, the 1000 wide window is divided into 200 and 800 with a middle column
    // of 250. Without it the left part gets 0 and the middle column 350.
    const int midden = toonPersonen ? 250 : 350;
    SplitLeftRight->setSizes({toonPersonen ? 200 : 0, width() - (toonPersonen ? 200 : 0)});
    SplitMidden->setSizes({midden, std::max(1, width() - midden)});
    for (QToolBar* balk : Knoppenbalken)
        balk->setVisible(true);
    for (ActieId id : Knoppenbalkacties)
        Actie(id)->setChecked(true);
    Nsprogrammasettings::MainScreen.PanelFotoTitleHeight = 30;
    for (size_t i = 0; i < 4; ++i)
        PanelIngeklapt[i] = false;
    // Asks for equal panels. If the column is not visible yet, the flag stays set and
    // dpGezinResize does the sharing later.
    m_panelenDelen = true;
    PersoonPanelenDelen();
    Nsinstellingen::PreferencesScreenMain.ChronologyVisible = true;
    Nsinstellingen::PreferencesScreenMain.ShowImages = true;
    Nsinstellingen::PreferencesScreenMain.ShowNote = true;
    dpGezinResize();
}

// Fits the four person panels into their column: the lowest one takes the height that is left,
// panels that are too low are helped by another, and all are then stacked without gaps.
void TFrmPersoon::dpGezinResize()
{
    // Before the panels have their real room (during the start, hidden) nothing is fitted,
    // so that the stored heights are not squeezed into a panel that is not laid out yet.
    if (Nskestrum::Starting || !PnlLeftBottom->isVisible())
        return;
    if (m_panelenDelen)
        PersoonPanelenDelen();
    // These heights are read before anything moves, so the calculation works on one consistent
    // state.
    const int beschikbaar = PnlLeftBottom->height();
    std::array<int, 4> hoogte{};
    for (size_t i = 0; i < 4; ++i)
        hoogte[i] = PersoonPanelen[i]->height();
    // The bottom panel is the one lowest down; ties go to the first.
    size_t onderste = 0;
    for (size_t i = 1; i < 4; ++i) {
        if (PersoonPanelen[i]->y() > PersoonPanelen[onderste]->y())
            onderste = i;
    }
    // The lowest panel goes without its PanelStatus, since no panel follows below it.
    for (size_t i = 0; i < 4; ++i)
        PanelStatus[i]->setVisible(i != onderste);
    int anderen = 0;
    for (size_t i = 0; i < 4; ++i) {
        if (i != onderste)
            anderen += hoogte[i];
    }
    // With 400 available and 300 taken by the others, the lowest panel gets 100. The result can be
    // below the minimum or negative, which the next step deals with.
    hoogte[onderste] = beschikbaar - anderen;
    // Each panel at least 32 high; the next in the chain gives up the difference.
    constexpr int minimum = 32;
    // Each pair names a panel and the one that gives up height for it. With heights 100, 100, 100
    // and -20, panel 3 is raised to 32 and panel 1 drops to 100 - 20 - 32 = 48, so the sum stays
    // 280.
    const std::array<std::pair<size_t, size_t>, 4> keten = {{{0, 1}, {1, 2}, {2, 3}, {3, 1}}};
    std::array<int, 4> kept = hoogte;
    for (const auto& [paneel, gever] : keten) {
        if (hoogte[paneel] < minimum) {
            hoogte[gever] = kept[gever] + kept[paneel] - minimum;
            hoogte[paneel] = minimum;
        }
    }
    // The panels stay in the order of their tops, each below the one before it.
    std::array<size_t, 4> volgorde = {0, 1, 2, 3};
    // A stable sort keeps panels with equal tops in index order, for instance when none has been
    // placed yet.
    std::stable_sort(volgorde.begin(), volgorde.end(),
                     [this](size_t a, size_t b) { return PersoonPanelen[a]->y() < PersoonPanelen[b]->y(); });
    int boven = 0;
    for (const size_t i : volgorde) {
        // A folded panel is as high as its caption plus 2, and at least 20: a caption of 24 gives
        // 26, no caption gives 20.
        const int ingeklapt = std::max(20, Kophoogte(*PersoonPanelen[i]) + 2);
        const int h = PanelIngeklapt[i] ? ingeklapt : std::max(minimum, hoogte[i]);
        PersoonPanelen[i]->setGeometry(0, boven, PnlLeftBottom->width(), h);
        // The contents of the panels come after those of the pages in m_plaatsen, which explains
        // the offset.
        if (QWidget* inhoud = m_plaatsen[size_t(AantalPaginas) + i])
            inhoud->setVisible(!PanelIngeklapt[i]);
        boven += h;
    }
}

// Records whether there is a visit history in either direction. The event filter uses that to hold
// back the status bar's tooltip when there is none.
void TFrmPersoon::StatusbalkGeschiedenisTonen()
{
    m_statusbalkHints = !TerugStapel.empty() || !VooruitStapel.empty();
    if (m_statusbalkHints && Nsinstellingen::PreferencesScreenMain.ShowHint)
        StatusBar->setCursor(Rechtscursor());
    else
        StatusBar->unsetCursor();
}

// Made once, at the first call. A pixmap needs the running application object, so the first call
// must not come before that exists.
const QCursor& TFrmPersoon::Rechtscursor()
{
    // The program's own pointer for "to the right": an arrow pointing up and to the right,
    // the standard arrow mirrored.
    static const QCursor cursor = [] {
        QPixmap beeld(16, 16);
        beeld.fill(Qt::transparent);
        QPainter schilder(&beeld);
        schilder.setRenderHint(QPainter::Antialiasing);
        const QPolygonF pijl({{15, 0}, {15, 11}, {12, 8}, {9, 14}, {7, 13}, {10, 7}, {5, 7}});
        schilder.setPen(QPen(Qt::white, 1));
        schilder.setBrush(Qt::black);
        schilder.drawPolygon(pijl);
        // Painting has to be finished before the pixmap is handed to the cursor.
        schilder.end();
        // The active point is at 15, 0, the upper right corner, where the arrow's tip is drawn.
        return QCursor(beeld, 15, 0);
    }();
    return cursor;
}

// Also serves as the delayed step for a layout that was requested while the column was still
// hidden.
void TFrmPersoon::PersoonPanelenDelen()
{
    // The default stacking: the four panels share the column's height, each at least 75.
    // Until the column has its real height (a first start) the sharing waits.
    if (!PnlLeftBottom->isVisible())
        return;
    // A column of 400 gives each panel 100. At 240 the minimum applies, and the four panels of 75
    // together take 300.
    const int deel = std::max(75, PnlLeftBottom->height() / 4);
    for (size_t i = 0; i < 4; ++i)
        PersoonPanelen[i]->setGeometry(0, int(i) * deel, PnlLeftBottom->width(), deel);
    // Cleared only after the sharing was really done; the early return above leaves the request
    // standing.
    m_panelenDelen = false;
}

// Puts the stored layout on the window. The counterpart is IndelingBewaren; both list the panels
// and toolbars in the same order, which must also be that of PersoonPanelen and Knoppenbalken.
void TFrmPersoon::IndelingToepassen()
{
    const auto& s = Nsprogrammasettings::MainScreen;
    // The left edge is kept under "ScreenTop" and the top edge under "ScreenLeft".
    if (s.ScreenWidth > 0 && s.ScreenHeight > 0)
        setGeometry(s.ScreenTop, s.ScreenLeft, s.ScreenWidth, s.ScreenHeight);
    // Done after the normal geometry is set, so that restoring the window returns it to that size.
    if (s.ScreenMaximized)
        showMaximized();
    if (s.PanelCenterWidth > 0) {
        const QList<int> maten = SplitMidden->sizes();
        // The total stays what the splitter has now, but leaves at least 1 for the other side.
        // Sizes of 250 and 550 with a stored 300 become 300 and 500; before any layout, 0 and 0
        // become 300 and 1.
        const int totaal = std::max(maten.value(0) + maten.value(1), s.PanelCenterWidth + 1);
        SplitMidden->setSizes({s.PanelCenterWidth, totaal - s.PanelCenterWidth});
    }
    if (s.PanelLeftWidth > 0) {
        const QList<int> maten = SplitLeftRight->sizes();
        // The same calculation for the person list at the left.
        const int totaal = std::max(maten.value(0) + maten.value(1), s.PanelLeftWidth + 1);
        SplitLeftRight->setSizes({s.PanelLeftWidth, totaal - s.PanelLeftWidth});
    }
    const std::array<std::tuple<int32_t, int32_t, bool>, 4> panelen = {{{s.MdPartnerPos, s.MdPartnerHeight, s.MdPartnerCollaps},
                                                                        {s.MdChildPos, s.MdChildHeight, s.MdChildCollaps},
                                                                        {s.MdParentPos, s.MdParentHeight, s.MdParentCollaps},
                                                                        {s.MdSiblingPos, s.MdSiblingHeight, s.MdSiblingCollaps}}};
    // The layout file's own default (each panel 75 high, one under the other) is the
    // default stacking, in which the panels share their column.
    bool standaard = true;
    // The default means tops at 0, 75, 150 and 225 with a height of 75 each; one deviation is
    // enough to treat the layout as the user's own.
    for (size_t i = 0; i < 4; ++i)
        standaard = standaard && std::get<0>(panelen[i]) == int(i) * 75 && std::get<1>(panelen[i]) == 75;
    for (size_t i = 0; i < 4; ++i) {
        const auto& [boven, hoogte, ingeklapt] = panelen[i];
        // Stored positions switch the equal sharing off, as it would otherwise overwrite them at
        // the next resize. A height of 0 or less is not used.
        if (hoogte > 0 && !standaard) {
            PersoonPanelen[i]->setGeometry(0, boven, PnlLeftBottom->width(), hoogte);
            m_panelenDelen = false;
        }
        PanelIngeklapt[i] = ingeklapt;
    }
    const std::array<bool, 9> zichtbaar = {s.ToolBarFileVisible,  s.ToolBarExtraVisible,  s.ToolBarPersonVisible,
                                           s.ToolBarGotoVisible,  s.ToolBarScreenVisible, s.ToolBarReportVisible,
                                           s.ToolBarFamilyVisible, s.ToolBarSearchVisible, s.ToolBarHelpVisible};
    // A layout file without the toolbar keys (a first start) shows every toolbar.
    const bool geen = std::none_of(zichtbaar.begin(), zichtbaar.end(), [](bool b) { return b; });
    for (size_t i = 0; i < 9; ++i)
        Knoppenbalken[i]->setVisible(geen || zichtbaar[i]);
    // The check marks in the menu are set from the toolbars, so this follows their visibility.
    knoppenbalkVinkjes();
    // A stored page that is out of range or now hidden is not selected; the current page stays.
    if (s.TabCurrent >= 0 && s.TabCurrent < AantalPaginas && PageMain->isTabVisible(s.TabCurrent))
        PageMain->setCurrentIndex(s.TabCurrent);
    // Runs last, when the stored heights and folded states are all in place.
    dpGezinResize();
}

// Copies the window's layout into the settings and writes them. It can throw, which closeEvent
// takes into account.
void TFrmPersoon::IndelingBewaren()
{
    auto& s = Nsprogrammasettings::MainScreen;
    const QRect plaats = isMaximized() ? geometry() : normalGeometry().isValid() ? normalGeometry() : geometry();
    s.ScreenTop = plaats.x();
    s.ScreenLeft = plaats.y();
    s.ScreenHeight = plaats.height();
    s.ScreenWidth = plaats.width();
    s.ScreenMaximized = isMaximized();
    s.PanelLeftWidth = PnlLinks->width();
    s.PanelLeftHeight = PnlLinks->height();
    s.PanelCenterWidth = PnlMidden->width();
    // Holds pointers into the settings, so the loop below writes straight into them.
    std::array<std::tuple<int32_t*, int32_t*, bool*>, 4> panelen = {{{&s.MdPartnerPos, &s.MdPartnerHeight, &s.MdPartnerCollaps},
                                                                     {&s.MdChildPos, &s.MdChildHeight, &s.MdChildCollaps},
                                                                     {&s.MdParentPos, &s.MdParentHeight, &s.MdParentCollaps},
                                                                     {&s.MdSiblingPos, &s.MdSiblingHeight, &s.MdSiblingCollaps}}};
    for (size_t i = 0; i < 4; ++i) {
        auto& [boven, hoogte, ingeklapt] = panelen[i];
        *boven = PersoonPanelen[i]->y();
        *hoogte = PersoonPanelen[i]->height();
        *ingeklapt = PanelIngeklapt[i];
    }
    const std::array<bool*, 9> zichtbaar = {&s.ToolBarFileVisible,  &s.ToolBarExtraVisible,  &s.ToolBarPersonVisible,
                                            &s.ToolBarGotoVisible,  &s.ToolBarScreenVisible, &s.ToolBarReportVisible,
                                            &s.ToolBarFamilyVisible, &s.ToolBarSearchVisible, &s.ToolBarHelpVisible};
    // Uses isHidden and not isVisible: a toolbar in a window that is itself not shown is not
    // visible, but it was not hidden by the user either.
    for (size_t i = 0; i < 9; ++i)
        *zichtbaar[i] = !Knoppenbalken[i]->isHidden();
    NsIniVelden::BewaarOfMeld(QString(), Nsprogrammasettings::LayoutPad(QString()), [] { Nsprogrammasettings::WriteMain(); },
                              NsIniVelden::Bewaarmelding::Loggen);
}

// ---- Closing

void TFrmPersoon::closeEvent(QCloseEvent* gebeurtenis)
{
    // During the start and after an approved close there is nothing left to ask, and the closing
    // work must not run a second time.
    if (Nskestrum::Starting || m_sluitenGoedgekeurd) {
        gebeurtenis->accept();
        return;
    }
    // Taken in before the tree is asked about changes, so that text still in a field counts as
    // one.
    VeldOpslaan();
    // When a signal asks the program to end, nobody may be there to answer, so no questions are
    // put.
    if (m_signaalAfsluiten) {
        sluitZonderVragen();
    } else {
        // The question about closing is put only when the tree has no changes. A refusal keeps the
        // program open.
        if ((!m_database || !m_database->isGewijzigd()) && kestrumAfsluitenVraag() == 0) {
            gebeurtenis->ignore();
            return;
        }
        // A return value of 0 means that the tree was not closed, and the window then stays as
        // well.
        if (SluitStamboom(true) == 0) {
            gebeurtenis->ignore();
            return;
        }
    }
    // The layout is not worth keeping the program open for (a full disk refuses it too).
    try {
        IndelingBewaren();
    } catch (const std::exception& fout) {
        ClsLog::Instantie().Fout(u"De indeling van het hoofdvenster is niet bewaard: "_s + QString::fromUtf8(fout.what()));
    }
    // Set before the other windows close, so that VensterOpbouwen does nothing if one of them
    // still asks for a refresh.
    Nskestrum::Closing = true;
    // From here a repeated close event is accepted at the top of this method without questions.
    m_sluitenGoedgekeurd = true;
    if (ClsKestrumHelp::Bestaat())
        ClsKestrumHelp::Beeindig();
    gebeurtenis->accept();
    // Tool windows (the window list, a summary, the help) close with the program; one left
    // visible would keep the message loop running with no main window.
    for (QWidget* venster : QApplication::topLevelWidgets())
        if (venster != this && venster->isVisible())
            venster->close();
    // Sent last, when the layout has been handled and the other windows have been told to close.
    emit Afgesloten();
}

// Reduces the answer to 1 for closing or 0 for staying; any answer other than 1 or Ja means
// staying.
int TFrmPersoon::kestrumAfsluitenVraag()
{
    const int antwoord = AskQuestionWithRememberMode(1, 6, Vertaal(u"Kestrum afsluiten?"_s));
    return antwoord == 1 || antwoord == Antwoord::Ja ? 1 : 0;
}
