/*
 * Builds a form on a widget as a row of columns, each filled from top to bottom by successive
 * calls. Those calls act on the column begun last and share two pieces of state: m_velden, the
 * label and field grid still open for more rows, and m_kolomRuim, which tells whether something in
 * the column takes the spare height. Frames and nested columns get a builder of their own, owned
 * by the outer one. The layout is complete only when the builder is destroyed, for its destructor
 * closes the columns with a stretch; the page must still exist then.
 */
#include "ui/base/ClsFormulierbouwer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace NsFormulier {

QCheckBox* vinkvak(QWidget* ouder, const char* naam, const QString& tekst)
{
    return metTekst<QCheckBox>(ouder, naam, tekst);
}

QRadioButton* keuzerondje(QWidget* ouder, const char* naam, const QString& tekst)
{
    return metTekst<QRadioButton>(ouder, naam, tekst);
}

QLineEdit* invoerveld(QWidget* ouder, const char* naam, int maxLengte, int breedte)
{
    auto* veld = maak<QLineEdit>(ouder, naam);
    if (maxLengte > 0)
        veld->setMaxLength(maxLengte);
    // A length or width of 0 or less leaves Qt's own setting as it is.
    if (breedte > 0)
        veld->setFixedWidth(breedte);
    return veld;
}

QLabel* label(QWidget* ouder, const QString& tekst, const char* naam)
{
    auto* l = new QLabel(tekst, ouder);
    if (naam != nullptr)
        l->setObjectName(QString::fromLatin1(naam));
    return l;
}

QToolButton* knop(QWidget* ouder, const char* naam, const QString& tekst)
{
    return metTekst<QToolButton>(ouder, naam, tekst);
}

QPushButton* drukknop(QWidget* ouder, const char* naam, const QString& tekst)
{
    auto* k = metTekst<QPushButton>(ouder, naam, tekst);
    // In a dialog a push button is auto-default by itself, and Enter would then press it.
    k->setAutoDefault(false);
    return k;
}

QButtonGroup* groepeer(QWidget* ouder, std::initializer_list<QRadioButton*> rondjes)
{
    // Radio buttons with the same parent exclude one another by default; a group of their own lets
    // several independent sets stand on one page.
    auto* groep = new QButtonGroup(ouder);
    for (QRadioButton* rondje : rondjes)
        groep->addButton(rondje);
    return groep;
}

} // namespace NsFormulier

namespace {

void vergeet(QLayoutItem* item);

// A form's outer row of columns. A control that is shown, hidden or changes its size hint
// tells only its parent widget's top layout, and a box layout keeps the sizes it measured of
// the layouts inside it: the column that holds the control would go on counting its old size
// (a hidden bar's height in the window's minimum).
class ClsKolommenrij : public QHBoxLayout {
public:
    using QHBoxLayout::QHBoxLayout;
    void invalidate() override
    {
        // itemAt gives null past the last item, which ends the loop. The children go first, so
        // that the row measures them anew when it is next asked for its size.
        for (int i = 0; QLayoutItem* kind = itemAt(i); ++i)
            vergeet(kind);
        QHBoxLayout::invalidate();
    }
};

} // namespace

ClsFormulierbouwer::Marges ClsFormulierbouwer::zonderMarges() { return Marges{0, 0, 0, 0, 0, 0}; }

ClsFormulierbouwer::ClsFormulierbouwer(QWidget* pagina) : ClsFormulierbouwer(pagina, Marges{}) {}

ClsFormulierbouwer::ClsFormulierbouwer(QWidget* pagina, Marges marges)
    : m_pagina(pagina), m_marges(marges), m_kolommen(new ClsKolommenrij(pagina))
{
    m_kolommen->setContentsMargins(marges.links, marges.boven, marges.rechts, marges.onder);
    m_kolommen->setSpacing(marges.kolomafstand);
    nieuweKolom();
}

// A widget has just one top layout, so this row is made without a parent and gets one from
// addLayout. It can be a plain QHBoxLayout: the outermost row's invalidate reaches down through
// the layouts nested in it.
ClsFormulierbouwer::ClsFormulierbouwer(Binnen, QWidget* pagina, QBoxLayout* in, int rek, Marges marges)
    : m_pagina(pagina), m_marges(marges), m_kolommen(new QHBoxLayout)
{
    m_kolommen->setContentsMargins(marges.links, marges.boven, marges.rechts, marges.onder);
    m_kolommen->setSpacing(marges.kolomafstand);
    in->addLayout(m_kolommen, rek);
    nieuweKolom();
}

ClsFormulierbouwer::~ClsFormulierbouwer()
{
    // The last column's flag is still in m_kolomRuim, since nieuweKolom stores it only when a next
    // column begins. The list is never empty here: both building constructors start a column.
    m_alle.last().ruim = m_kolomRuim;
    for (const Kolom& kolom : std::as_const(m_alle))
        if (!kolom.ruim)
            kolom.layout->addStretch(1);
}

void ClsFormulierbouwer::nieuweKolom(int rek)
{
    // Stores the flag of the column that ends here, before it is reset below; the constructor's
    // call finds no column yet.
    if (!m_alle.isEmpty())
        m_alle.last().ruim = m_kolomRuim;
    m_kolom = new QVBoxLayout;
    m_kolom->setSpacing(m_marges.regelafstand);
    m_kolommen->addLayout(m_kolom, rek);
    m_alle.append({m_kolom, false});
    m_velden = nullptr;
    m_kolomRuim = false;
}

// Sets the current column's share of the width afterwards, in place of the one given to
// nieuweKolom.
void ClsFormulierbouwer::kolomRek(int rek) { m_kolommen->setStretchFactor(m_kolom, rek); }

QLabel* ClsFormulierbouwer::vetLabel(const QString& tekst) const
{
    QLabel* l = NsFormulier::label(m_pagina, tekst);
    QFont vet = l->font();
    vet.setBold(true);
    l->setFont(vet);
    return l;
}

QLabel* ClsFormulierbouwer::kop(const QString& tekst, const char* labelnaam)
{
    // The space parts the heading from what stands above it; a heading at the top of a column gets
    // none.
    if (m_kolom->count() > 0)
        m_kolom->addSpacing(8);
    QLabel* l = vetLabel(tekst);
    if (labelnaam != nullptr)
        l->setObjectName(QString::fromLatin1(labelnaam));
    m_kolom->addWidget(l);
    // Closes the open field grid, as the other additions to the column do. Without this a later
    // veld would add its row to the grid above the heading.
    m_velden = nullptr;
    return l;
}

void ClsFormulierbouwer::voeg(QWidget* widget, int inspringing) { rij({widget}, inspringing); }

void ClsFormulierbouwer::rij(std::initializer_list<QWidget*> widgets, int inspringing)
{
    auto* r = new QHBoxLayout;
    r->setSpacing(m_marges.knopafstand);
    r->addSpacing(inspringing);
    for (QWidget* widget : widgets)
        r->addWidget(widget);
    // Takes the rest of the width, so the widgets keep to the left.
    r->addStretch(1);
    m_kolom->addLayout(r);
    m_velden = nullptr;
}

void ClsFormulierbouwer::breedRij(std::initializer_list<QWidget*> widgets, int inspringing)
{
    auto* r = new QHBoxLayout;
    r->setSpacing(m_marges.knopafstand);
    r->addSpacing(inspringing);
    // Widgets whose policy has the expand flag share the spare width equally; the others get share
    // 0. No stretch follows, so such widgets run to the right edge.
    for (QWidget* widget : widgets)
        r->addWidget(widget, (widget->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag) != 0 ? 1 : 0);
    m_kolom->addLayout(r);
    m_velden = nullptr;
}

void ClsFormulierbouwer::tabel(int kolommen, const QList<QWidget*>& widgets, bool vullen, int inspringing)
{
    auto* omhulsel = new QHBoxLayout;
    omhulsel->addSpacing(inspringing);
    auto* t = new QGridLayout;
    t->setHorizontalSpacing(6);
    t->setVerticalSpacing(6);
    // At least one column, for n is a divisor below. With 2 columns the widget at index 3 lands in
    // row 1, column 1.
    const int n = std::max(1, kolommen);
    for (qsizetype i = 0; i < widgets.size(); ++i)
        t->addWidget(widgets[i], int(i / n), int(i % n));
    omhulsel->addLayout(t, vullen ? 1 : 0);
    if (!vullen)
        omhulsel->addStretch(1);
    m_kolom->addLayout(omhulsel);
    m_velden = nullptr;
}

// Gives the open field grid, or starts one at the foot of the column. Successive calls of veld,
// veldrij and pad thus share one grid and their labels and fields line up.
QFormLayout* ClsFormulierbouwer::veldrooster()
{
    if (m_velden == nullptr) {
        m_velden = new QFormLayout;
        m_velden->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        m_velden->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_velden->setHorizontalSpacing(8);
        m_velden->setVerticalSpacing(3);
        m_kolom->addLayout(m_velden);
    }
    return m_velden;
}

QLabel* ClsFormulierbouwer::veld(const QString& bijschrift, QWidget* veld, const char* labelnaam)
{
    QFormLayout* velden = veldrooster();
    QLabel* l = NsFormulier::label(m_pagina, bijschrift, labelnaam);
    // The buddy gets the focus when the label's mnemonic key is pressed.
    l->setBuddy(veld);
    velden->addRow(l, veld);
    return l;
}

QLabel* ClsFormulierbouwer::veldrij(const QString& bijschrift, const QList<QWidget*>& velden, const char* labelnaam)
{
    QFormLayout* rooster = veldrooster();
    QLabel* l = NsFormulier::label(m_pagina, bijschrift, labelnaam);
    // A row has one label for several fields, so its mnemonic leads to the first; an empty list
    // has none.
    if (!velden.isEmpty())
        l->setBuddy(velden.first());
    auto* r = new QHBoxLayout;
    r->setSpacing(m_marges.knopafstand);
    for (QWidget* veld : velden)
        r->addWidget(veld);
    r->addStretch(1);
    rooster->addRow(l, r);
    return l;
}

QLabel* ClsFormulierbouwer::pad(const QString& bijschrift, QLineEdit* veld, QAbstractButton* kies, const char* labelnaam)
{
    QFormLayout* velden = veldrooster();
    QLabel* l = NsFormulier::label(m_pagina, bijschrift, labelnaam);
    l->setBuddy(veld);
    auto* r = new QHBoxLayout;
    r->setSpacing(4);
    // The field takes the spare width and the button keeps its own size beside it.
    r->addWidget(veld, 1);
    r->addWidget(kies);
    velden->addRow(l, r);
    return l;
}

// Puts kader in the column and gives a builder for its inside. The reference stays good while this
// builder lives: the vector may move its pointers as it grows, but not the builders they point to.
ClsFormulierbouwer& ClsFormulierbouwer::groep(QWidget* kader, int rek)
{
    m_kolom->addWidget(kader, rek);
    // A frame that stretches fills the spare height itself; a closing stretch would compete with
    // it.
    if (rek > 0)
        m_kolomRuim = true;
    m_velden = nullptr;
    m_groepen.push_back(std::make_unique<ClsFormulierbouwer>(kader, Marges{8, 6, 8, 6, 12}));
    return *m_groepen.back();
}

ClsFormulierbouwer& ClsFormulierbouwer::kolommen(int rek)
{
    // Outer margins of 0, because the surrounding builder already keeps them; the spacings are
    // taken over from it.
    return kolommen(rek, Marges{0, 0, 0, 0, m_marges.kolomafstand, m_marges.regelafstand, m_marges.knopafstand});
}

ClsFormulierbouwer& ClsFormulierbouwer::kolommen(int rek, Marges marges)
{
    if (rek > 0)
        m_kolomRuim = true;
    m_velden = nullptr;
    // The nested builder works on the same m_pagina, so the labels it makes belong to that widget,
    // while its columns go into the current column.
    m_groepen.push_back(std::make_unique<ClsFormulierbouwer>(Binnen{}, m_pagina, m_kolom, rek, marges));
    return *m_groepen.back();
}

void ClsFormulierbouwer::ruim(QWidget* widget, int inspringing, int rek)
{
    auto* r = new QHBoxLayout;
    r->addSpacing(inspringing);
    r->addWidget(widget, 1);
    m_kolom->addLayout(r, rek);
    m_velden = nullptr;
    // Set whatever rek is, unlike in groep and band, so this column gets no closing stretch even
    // with a rek of 0.
    m_kolomRuim = true;
}

void ClsFormulierbouwer::ruimRij(std::initializer_list<QWidget*> widgets, int rek)
{
    auto* r = new QHBoxLayout;
    r->setSpacing(m_marges.knopafstand);
    for (QWidget* widget : widgets)
        r->addWidget(widget, 1);
    m_kolom->addLayout(r, rek);
    m_velden = nullptr;
    m_kolomRuim = true;
}

void ClsFormulierbouwer::knoppen(std::initializer_list<QAbstractButton*> knoppen, Qt::Alignment uitlijning)
{
    auto* r = new QHBoxLayout;
    r->setSpacing(m_marges.knopafstand);
    // One stretch in front pushes the buttons to the right; with AlignHCenter a second one behind
    // them centres them.
    r->addStretch(1);
    for (QAbstractButton* k : knoppen)
        r->addWidget(k);
    if (uitlijning & Qt::AlignHCenter)
        r->addStretch(1);
    m_kolom->addLayout(r);
    m_velden = nullptr;
}

void ClsFormulierbouwer::randRij(std::initializer_list<QWidget*> links, std::initializer_list<QWidget*> rechts, int inspringing)
{
    auto* r = new QHBoxLayout;
    r->setSpacing(m_marges.knopafstand);
    r->addSpacing(inspringing);
    for (QWidget* widget : links)
        r->addWidget(widget);
    // The stretch between the two lists holds links at the left edge and rechts at the right.
    r->addStretch(1);
    for (QWidget* widget : rechts)
        r->addWidget(widget);
    m_kolom->addLayout(r);
    m_velden = nullptr;
}

void ClsFormulierbouwer::afstand(int pixels)
{
    m_kolom->addSpacing(pixels);
    m_velden = nullptr;
}

void ClsFormulierbouwer::minimumBreedte(int pixels)
{
    // The column lies inside the margins: 400 pixels with margins of 8 on both sides leave a
    // spacer of 384. It has no height and goes into the first column, also when later columns
    // exist.
    const int binnen = pixels - m_marges.links - m_marges.rechts;
    m_alle.first().layout->addItem(new QSpacerItem(std::max(0, binnen), 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

// ---- Bands, rows with shares, grids and holders of a later part

namespace {

// Drops the remembered sizes of an item and of all layouts below it. It stops at a widget, whose
// item has no layout(), so the layout inside a frame is not reached.
void vergeet(QLayoutItem* item)
{
    item->invalidate();
    if (QLayout* l = item->layout())
        for (int i = 0; QLayoutItem* kind = l->itemAt(i); ++i)
            vergeet(kind);
}

void voegDelen(QBoxLayout* rij, const QList<ClsFormulierbouwer::Deel>& delen)
{
    for (const ClsFormulierbouwer::Deel& deel : delen)
        if (deel.widget != nullptr)
            rij->addWidget(deel.widget, deel.rek, deel.uitlijning);
        else
            rij->addStretch(deel.rek);
}

// The cells into the grid; a cell of several controls (or of one indented) is a row of its
// own (or a column, onder), its controls with their shares.
void vulRooster(QGridLayout& g, const QList<ClsFormulierbouwer::Cel>& cellen, int knopafstand)
{
    for (const ClsFormulierbouwer::Cel& cel : cellen) {
        // A lone control without indent goes straight into the grid, so its alignment applies to
        // the control itself.
        if (cel.delen.size() == 1 && cel.delen.first().widget != nullptr && cel.inspringing == 0) {
            g.addWidget(cel.delen.first().widget, cel.rij, cel.kolom, 1, cel.kolommen, cel.uitlijning);
            continue;
        }
        QBoxLayout* r = cel.onder ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
        // A negative afstand means the default: 0 for controls below one another, knopafstand for
        // controls side by side.
        r->setSpacing(cel.afstand >= 0 ? cel.afstand : cel.onder ? 0 : knopafstand);
        r->addSpacing(cel.inspringing);
        voegDelen(r, cel.delen);
        g.addLayout(r, cel.rij, cel.kolom, 1, cel.kolommen, cel.uitlijning);
    }
}

} // namespace

void ClsFormulierbouwer::ruimRechts(QWidget* widget)
{
    auto* r = new QHBoxLayout;
    r->setSpacing(m_marges.knopafstand);
    // Pushes the widget to the right edge, while the row's share of 1 gives it the spare height.
    r->addStretch(1);
    r->addWidget(widget);
    m_kolom->addLayout(r, 1);
    m_velden = nullptr;
    m_kolomRuim = true;
}

void ClsFormulierbouwer::band(QWidget* widget, int rek)
{
    m_kolom->addWidget(widget, rek);
    if (rek > 0)
        m_kolomRuim = true;
    m_velden = nullptr;
}

// Marks the current column as filled, so that it gets no closing stretch; the mark does not carry
// over to a next column.
void ClsFormulierbouwer::geenRuimteOnder() { m_kolomRuim = true; }

void ClsFormulierbouwer::vul(QWidget* pagina, QWidget* inhoud, int marge)
{
    ClsFormulierbouwer b(pagina, Marges{marge, marge, marge, marge, 0, 0});
    b.band(inhoud);
    // Must come before b goes out of scope, for its destructor would otherwise put a stretch below
    // inhoud.
    b.geenRuimteOnder();
}

void ClsFormulierbouwer::eigenIndeling(QLayout* indeling)
{
    m_kolom->addLayout(indeling);
    m_velden = nullptr;
}

namespace {

// The first column of the form on pagina: the builder's columns are its layout's items.
QBoxLayout* eersteKolom(QWidget* pagina) { return static_cast<QBoxLayout*>(pagina->layout()->itemAt(0)->layout()); }

} // namespace

// Needs a pagina whose form was built by this class: eersteKolom casts the layout's first item
// without a test.
void ClsFormulierbouwer::voegBovenaan(QWidget* pagina, QWidget* widget) { eersteKolom(pagina)->insertWidget(0, widget); }

// Once the builder is gone the widget comes below the column's closing stretch, if it has one, and
// so stands at the bottom edge.
void ClsFormulierbouwer::voegOnderaan(QWidget* pagina, QWidget* widget) { eersteKolom(pagina)->addWidget(widget); }

void ClsFormulierbouwer::delenRij(const QList<Deel>& delen, int rekHoogte)
{
    auto* r = new QHBoxLayout;
    r->setSpacing(m_marges.knopafstand);
    voegDelen(r, delen);
    m_kolom->addLayout(r, rekHoogte);
    // A row that grows in height does the work of the closing stretch.
    if (rekHoogte > 0)
        m_kolomRuim = true;
    m_velden = nullptr;
}

// Gives the holder the layout that inHouder adds to, so this call has to come first.
void ClsFormulierbouwer::houder(QWidget* houder, int marge)
{
    auto* l = new QVBoxLayout(houder);
    l->setContentsMargins(marge, marge, marge, marge);
}

void ClsFormulierbouwer::vergeetMaten(QWidget* pagina)
{
    if (QLayout* l = pagina->layout())
        vergeet(l);
}

void ClsFormulierbouwer::inHouder(QWidget* houder, QWidget* inhoud)
{
    inhoud->setParent(houder);
    houder->layout()->addWidget(inhoud);
}

void ClsFormulierbouwer::raster(const QList<Cel>& cellen, const Rasterindeling& indeling)
{
    auto* omhulsel = new QHBoxLayout;
    omhulsel->addSpacing(indeling.inspringing);
    auto* g = new QGridLayout;
    // A negative distance takes the builder's own spacing; 0 is a real value and leaves no space.
    g->setHorizontalSpacing(indeling.kolomafstand >= 0 ? indeling.kolomafstand : m_marges.knopafstand);
    g->setVerticalSpacing(indeling.regelafstand >= 0 ? indeling.regelafstand : m_marges.regelafstand);
    vulRooster(*g, cellen, m_marges.knopafstand);
    // The lists are read by index and may be shorter than the grid; columns and rows past their
    // end keep Qt's defaults.
    for (qsizetype i = 0; i < indeling.kolomrek.size(); ++i)
        g->setColumnStretch(int(i), indeling.kolomrek[i]);
    for (qsizetype i = 0; i < indeling.kolombreedte.size(); ++i)
        g->setColumnMinimumWidth(int(i), indeling.kolombreedte[i]);
    for (qsizetype i = 0; i < indeling.rijhoogte.size(); ++i)
        g->setRowMinimumHeight(int(i), indeling.rijhoogte[i]);
    bool ruim = false;
    for (qsizetype i = 0; i < indeling.rijrek.size(); ++i) {
        g->setRowStretch(int(i), indeling.rijrek[i]);
        // One row with a share is enough to make the whole grid take spare height: shares 0, 0, 1
        // give true.
        ruim = ruim || indeling.rijrek[i] > 0;
    }
    omhulsel->addLayout(g);
    if (!indeling.vullen)
        omhulsel->addStretch(1);
    m_kolom->addLayout(omhulsel, ruim ? 1 : 0);
    // Joined with the old value, so a grid without growing rows does not undo what an earlier
    // control in this column set.
    m_kolomRuim = m_kolomRuim || ruim;
    m_velden = nullptr;
}
