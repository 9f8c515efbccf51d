/*
 * Builds the page with research marks, name presentation, check exclusion and privacy settings,
 * and shows their effect at once. The constructor gives every control an object name, and the
 * layout, the tab order and the reading of the marks all find the controls by those names.
 * Opbouwen, Leegmaken and a toggled box all end in TabDiversenMarkeringen, which derives the tab
 * image, the research caption's colour and the name preview. The first two come from the boxes on
 * screen, the preview from the stored person.
 */
#include "app/tabs/ClsPaginaDiversen.h"

#include "app/tabs/ClsTabDiversenIndeling.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/Nsinstellingen.h"
#include "ui/base/Nsstyle.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Vertaal.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// One checked box of these is enough to count as research to do. The names must match the object
// names given in the constructor, since the lookup result is used without a test.
const char16_t* const Uitzoekvinkjes[] = {u"_INQUBIRT", u"_INQURELA", u"_INQUCHIL", u"_INQUDEAT",
                                          u"_INQUVAR1", u"_INQUVAR2", u"_INQUVAR3"};

} // namespace

ClsPaginaDiversen::ClsPaginaDiversen(ClsHoofdvensterToegang& venster, QWidget* ouder)
    : ClsPagina(venster, u"TabDiversen"_s, ouder)
{
    m_paneel = new QWidget(this);
    m_paneel->setObjectName(u"PnlDiversen"_s);
    ClsFormulierbouwer::vul(this, m_paneel);

    for (const char16_t* naam : {u"Bevel4", u"Bevel3", u"Bevel2", u"Bevel8"}) {
        auto* rand = new QFrame(m_paneel);
        rand->setObjectName(QString::fromUtf16(naam));
        rand->setFrameShape(QFrame::Box);
        rand->setFrameShadow(QFrame::Sunken);
    }
    // Returns the label for the few that change later; the others are found again by object name
    // when the layout is built.
    const auto label = [this](const QString& naam, const QString& tekst, bool vet) {
        auto* l = new QLabel(Vertaal(tekst), m_paneel);
        l->setObjectName(naam);
        if (vet) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        return l;
    };
    m_lblUitzoeken = label(u"LblUitzoeken"_s, u"Uitzoeken"_s, true);
    label(u"LblTOPresentatie"_s, u"Presentatie"_s, true);
    label(u"Label6"_s, u"Controleer gegevens"_s, true);
    label(u"LblPrivacy"_s, u"Privacy"_s, true);
    m_lblPresentatie = label(u"LblPresentatie"_s, u"Voorbeeld"_s, false);
    m_lblNotitie = label(u"LblMemoToestemming"_s, u"Notitie"_s, false);

    const std::pair<const char16_t*, const char16_t*> vinkjes[] = {
        {u"_INQUBIRT", u"Geboorte"},   {u"_INQURELA", u"Relatie"},     {u"_INQUCHIL", u"Kinderen"},
        {u"_INQUDEAT", u"Overlijden"}, {u"_INQUVAR1", u""},            {u"_INQUVAR2", u""},
        {u"_INQUVAR3", u""},           {u"_PERSBOLD", u"Vet"},         {u"_PERSITAL", u"Schuin"},
        {u"_PERSUNDE", u"Onderstreept"}, {u"_PERSCOLO", u""},          {u"_EXCLVERI", u"Uitsluiten van controle"},
        {u"_PRIV", u"Uitsluiten van publicatie"}, {u"_PERMCHCK", u"Toestemming tot publicatie verleend"},
    };
    for (const auto& [naam, tekst] : vinkjes) {
        const QString t = QString::fromUtf16(tekst);
        auto* v = new QCheckBox(t.isEmpty() ? QString() : Vertaal(t), m_paneel);
        v->setObjectName(QString::fromUtf16(naam));
        // While the window is being built, boxes change one after another as data is loaded. Those
        // changes are skipped here, and TabDiversenOpbouwen computes the markings itself at its
        // end.
        connect(v, &QCheckBox::toggled, this, [this] {
            if (!m_venster.WordtOpgebouwd())
                TabDiversenMarkeringen();
        });
    }
    for (const char16_t* naam : {u"_INQUVAR1CAT", u"_INQUVAR2CAT", u"_INQUVAR3CAT", u"_PRIVREAS"}) {
        auto* e = new QLineEdit(m_paneel);
        e->setObjectName(QString::fromUtf16(naam));
        // Holds for the three research descriptions; _PRIVREAS gets no tooltip.
        if (QString::fromUtf16(naam).endsWith(u"CAT"_s))
            e->setToolTip(Vertaal(u"Omschrijving"_s));
    }
    m_butKleur = new QPushButton(Vertaal(u"Kleur"_s), m_paneel);
    m_butKleur->setObjectName(u"ButKleur"_s);
    m_notitie = new QPlainTextEdit(m_paneel);
    m_notitie->setObjectName(u"_PERMNOTE"_s);
    // Comes after all controls exist, because bouwIndeling looks them up by name.
    bouwIndeling();
    zetKop(Vertaal(u"Diversen"_s), -1);
    TabDiversenSchalen();
}

// Places the existing controls and creates none. findChild searches the whole subtree, so a
// control is still found by name after it has moved into a frame. A renamed control has to be
// renamed here too.
void ClsPaginaDiversen::bouwIndeling()
{
    const auto kind = [this](const char16_t* naam) { return m_paneel->findChild<QWidget*>(QString::fromUtf16(naam)); };
    const auto rand = [this](const char16_t* naam) { return m_paneel->findChild<QFrame*>(QString::fromUtf16(naam)); };
    // Each framed group is a column of its own: its bold caption, the controls below it.
    const ClsFormulierbouwer::Marges binnen{5, 5, 5, 5, 0};
    {
        ClsFormulierbouwer b(rand(u"Bevel4"), binnen);
        b.voeg(kind(u"LblUitzoeken"), 0);
        QList<ClsFormulierbouwer::Cel> cellen{{0, 0, {kind(u"_INQUBIRT")}},
                                              {0, 1, {kind(u"_INQUCHIL")}},
                                              {1, 0, {kind(u"_INQURELA")}},
                                              {1, 1, {kind(u"_INQUDEAT")}}};
        // Rows 0 and 1 hold the four fixed marks, two by two, so the free marks with their
        // descriptions take rows 2, 3 and 4.
        int rij = 2;
        for (const auto& [vink, omschrijving] : {std::pair{u"_INQUVAR1", u"_INQUVAR1CAT"},
                                                 {u"_INQUVAR2", u"_INQUVAR2CAT"}, {u"_INQUVAR3", u"_INQUVAR3CAT"}})
            cellen.append({rij++, 0, {{kind(vink)}, {kind(omschrijving), 1}}, 2, {}, 0, false, 5});
        b.raster(cellen, {.kolomafstand = 8, .regelafstand = 3, .vullen = false, .inspringing = 3});
    }
    {
        ClsFormulierbouwer b(rand(u"Bevel3"), binnen);
        b.voeg(kind(u"LblTOPresentatie"), 0);
        for (const char16_t* naam : {u"_PERSBOLD", u"_PERSITAL", u"_PERSUNDE"})
            b.voeg(kind(naam), 3);
        b.rij({kind(u"_PERSCOLO"), kind(u"ButKleur")}, 3);
        b.voeg(kind(u"LblPresentatie"), 3);
    }
    {
        ClsFormulierbouwer b(rand(u"Bevel2"), binnen);
        b.voeg(kind(u"Label6"), 0);
        b.voeg(kind(u"_EXCLVERI"), 3);
    }
    {
        ClsFormulierbouwer b(rand(u"Bevel8"), binnen);
        b.voeg(kind(u"LblPrivacy"), 0);
        b.breedRij({kind(u"_PRIVREAS")}, 3);
        b.voeg(kind(u"_PRIV"), 3);
        b.voeg(kind(u"_PERMCHCK"), 3);
        b.voeg(kind(u"LblMemoToestemming"), 0);
        b.ruim(kind(u"_PERMNOTE"), 0);
    }
    ClsFormulierbouwer pagina(m_paneel, ClsFormulierbouwer::Marges{9, 5, 9, 5, 0, 10, 10});
    pagina.delenRij({{rand(u"Bevel4")}, {rand(u"Bevel3")}, {rand(u"Bevel2"), 1}});
    pagina.band(rand(u"Bevel8"), 1);
}

// Null for an unknown name and for a name that belongs to another kind of widget, such as
// _PRIVREAS. The callers here use the result directly, so pass only names from the constructor's
// list of boxes.
QCheckBox* ClsPaginaDiversen::Vinkje(const QString& naam) const
{
    return m_paneel->findChild<QCheckBox*>(naam);
}

void ClsPaginaDiversen::Opbouwen(bool getoond)
{
    (void)getoond;
    TabDiversenOpbouwen();
}

void ClsPaginaDiversen::Leegmaken()
{
    for (QCheckBox* v : m_paneel->findChildren<QCheckBox*>()) {
        // Keeps each box from signalling toggled, which could run the markings once per box on a
        // half-cleared page. They are computed once, after the loop.
        const QSignalBlocker blok(v);
        v->setChecked(false);
    }
    // Resets the image before the markings, which may replace it and which reuse the title set
    // here.
    zetKop(Vertaal(u"Diversen"_s), -1);
    TabDiversenMarkeringen();
}

// Sets the image from the stored person first; the markings at the end may then replace it with
// one based on the boxes.
void ClsPaginaDiversen::TabDiversenOpbouwen()
{
    const auto& scherm = Nsinstellingen::PreferencesScreen;
    m_notitie->setStyleSheet(u"QPlainTextEdit { background: %1; }"_s.arg(NsKleuren::NaarQColor(scherm.ColorSecondary).name()));
    const ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
    // A title already set is kept; the default serves only while there is none.
    zetKop(Titel().isEmpty() ? Vertaal(u"Diversen"_s) : Titel(),
           view != nullptr ? ClsTabDiversenIndeling::TabAfbeelding(view->persoon, scherm.ShowTabTodo) : -1);
    const bool notitie = Nsinstellingen::PreferencesScreenMain.ShowNote;
    // The caption follows the same setting as the note field, so it never stands there without its
    // field.
    m_lblNotitie->setVisible(notitie);
    m_notitie->setVisible(notitie);
    TabDiversenMarkeringen();
}

// Can run at any time after the constructor, also without a current person. It reads the boxes as
// they stand, saved or not.
void ClsPaginaDiversen::TabDiversenMarkeringen()
{
    ClsTabDiversenIndeling::Vinkjes v;
    v.priv = Vinkje(u"_PRIV"_s)->isChecked();
    v.toestemming = Vinkje(u"_PERMCHCK"_s)->isChecked();
    for (const char16_t* naam : Uitzoekvinkjes)
        v.uitzoeken = v.uitzoeken || Vinkje(QString::fromUtf16(naam))->isChecked();
    const auto& scherm = Nsinstellingen::PreferencesScreen;
    const ClsTabDiversenIndeling::Markering m = ClsTabDiversenIndeling::Markeringen(v, scherm.ShowTabTodo);
    // The image and the caption colour each have their own flag; when it is off, the present one
    // is left as it was.
    if (m.afbeeldingWijzigen)
        zetKop(Titel(), m.afbeelding);
    if (m.kopWijzigen) {
        QPalette p = m_lblUitzoeken->palette();
        // The normal colour is taken from the page, not from the label: the label's own palette
        // may still hold the red of an earlier call.
        p.setColor(QPalette::WindowText, m.kopRood ? QColor(255, 0, 0) : palette().color(QPalette::WindowText));
        m_lblUitzoeken->setPalette(p);
    }
    // The preview shows the name as the stored person has it.
    const ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
    // Without a person a default record stands in, so the code below needs no separate case.
    const ClsPersoonRecord persoon = view != nullptr ? view->persoon : ClsPersoonRecord();
    // The person's own colour counts only when its flag is set; otherwise the standard colour from
    // the settings is used, whatever Kleur holds.
    QPalette p = m_lblPresentatie->palette();
    p.setColor(QPalette::WindowText, NsKleuren::NaarQColor(persoon.vlag(ClsPersoonRecord::GebruikKleur)
                                                               ? persoon.Kleur
                                                               : scherm.ColorStandard));
    m_lblPresentatie->setPalette(p);
    QFont f = m_lblPresentatie->font();
    // Each property is set on or off explicitly, so a plain name does not keep the bold or
    // underline of the person shown before.
    f.setBold(persoon.vlag(ClsPersoonRecord::Bold));
    f.setItalic(persoon.vlag(ClsPersoonRecord::Italic));
    f.setUnderline(persoon.vlag(ClsPersoonRecord::Underline));
    m_lblPresentatie->setFont(f);
}

// Sets the font on the page, from which the controls inherit the size.
void ClsPaginaDiversen::TabDiversenSchalen()
{
    const int fontSize = Nsstyle::ScaleOffset();
    QFont f = font();
    f.setPixelSize(fontSize);
    setFont(f);
    // The layout places the controls; the descriptions of the research marks keep their
    // scaled width.
    const ClsIndeling l(fontSize);
    for (const char16_t* naam : {u"_INQUVAR1CAT", u"_INQUVAR2CAT", u"_INQUVAR3CAT"})
        if (QWidget* w = m_paneel->findChild<QWidget*>(QString::fromUtf16(naam)))
            w->setMinimumWidth(l.t(133));
    // Links the controls in pairs: names A, B, C give A to B, then B to C. The first has no
    // predecessor and only starts the chain. A name without a control makes no pair on either
    // side.
    QWidget* vorige = nullptr;
    for (const QString& naam : ClsTabDiversenIndeling::Tabvolgorde()) {
        QWidget* w = m_paneel->findChild<QWidget*>(naam);
        if (vorige != nullptr && w != nullptr)
            QWidget::setTabOrder(vorige, w);
        vorige = w;
    }
}
