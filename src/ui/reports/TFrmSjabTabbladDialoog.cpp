/*
 * Builds a modal dialog whose tabs hold columns of question boxes, and brings the answers back
 * into the sets the boxes were made from. Toon drives one showing: it constructs the dialog,
 * places it around the kept centre, runs it and, after OK, calls LeesAntwoorden and stores the new
 * centre. The constructor finds the set of a cell by its composed name and records box and name in
 * Vakken; LeesAntwoorden uses those names to find the sets again. The dialog holds a reference to
 * the container, so the container must outlive it.
 */
#include "ui/reports/TFrmSjabTabbladDialoog.h"

#include "settings/ClsIniVelden.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "templates/ClsSjabloonSetContainer.h"
#include "templates/ClsSjabloonSetDialoogitems.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/Vensterinformatie.h"
#include "ui/reports/ClsSjabloonDialoogvak.h"
#include "util/Vertaal.h"

#include <QColorDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// Answers null both when the name cannot be read and when the set found is of another kind, so one
// null test is enough for the callers.
ClsSjabloonSetDialoogitems* vakset(ClsSjabloonSetContainer& sets, const QString& naam)
{
    ClsSjabloonSetIdentifier item;
    if (sets.Lees(naam, item) != ClsSjabloonSetContainer::Gelezen)
        return nullptr;
    return dynamic_cast<ClsSjabloonSetDialoogitems*>(item.setObject);
}

} // namespace

// Adds 100 to the tallest column while that fits, else leaves 40 of the screen free: on a screen
// 1080 high, 980 gives 1080 but 981 gives 1040.
int TFrmSjabTabbladDialoog::Vensterhoogte(int maxHoogte, int schermhoogte)
{
    return maxHoogte + 100 <= schermhoogte ? maxHoogte + 100 : schermhoogte - 40;
}

// Subtracts half the size from the centre and holds the result at 0 or more: 800 by 600 around
// (300, 500) gives (0, 200).
QPoint TFrmSjabTabbladDialoog::Plaats(QSize venster, QPoint midden)
{
    return {std::max(midden.x() - venster.width() / 2, 0), std::max(midden.y() - venster.height() / 2, 0)};
}

TFrmSjabTabbladDialoog::TFrmSjabTabbladDialoog(QWidget* eigenaar, ClsSjabloonSetDialoogTabbladen& tabbladen,
                                               const QString& naam, ClsSjabloonSetContainer& dialoogitems,
                                               const QString& sjabloon)
    : QDialog(eigenaar), m_dialoogitems(dialoogitems), m_kleurdialoog(new QColorDialog(this))
{
    setObjectName(u"FrmSjabTabbladDialoog"_s);
    setWindowTitle(tabbladen.titel);
    const int S = std::max(1, Nsinstellingen::PreferencesMain.FontSize);
    const double schaal = S * 0.1;
    QFont lettertype = font();
    // Converts points to pixels at 72 points to the inch: size 10 at 96 dpi gives 13. The lower
    // limit of 1 is there because Qt refuses a pixel size of 0.
    lettertype.setPixelSize(std::max(1, S * logicalDpiY() / 72));
    setFont(lettertype);
    m_kleurdialoog->setOption(QColorDialog::DontUseNativeDialog);
    Tabbladen = new QTabWidget(this);
    Tabbladen->setStyleSheet(u"QTabBar::tab:selected { background: #00FFFF; font-weight: bold; }"_s);
    const QString map = QFileInfo(sjabloon).absolutePath();
    int maxHoogte = 0;
    for (int64_t t = 0; t < tabbladen.Aantal(); ++t) {
        const ClsSjabloonDialoogTabblad& tab = *tabbladen.ItemAt(t);
        auto* blad = new QWidget;
        // Columns of boxes, 15 apart; each column 5 in from its sides and 10 below the tabs.
        ClsFormulierbouwer kolommen(blad, ClsFormulierbouwer::Marges{9 + 5, 9 + 10, 9 + 5, 9, 6 + 10, 15});
        for (int c = 0; c < std::max(1, tab.kolommen); ++c) {
            if (c > 0)
                kolommen.nieuweKolom();
            // Adds up the column's height beside the layout: boxes of 100 and 50 give 10 + 115 +
            // 65 = 190, and 210 with the 20 added below.
            int top = 10;
            for (int r = 0; r < std::max(1, tab.rijen); ++r) {
                const QString vaknaam = DialoogvakNaam(naam, int(t) + 1, c + 1, r + 1);
                ClsSjabloonSetDialoogitems* set = vakset(dialoogitems, vaknaam);
                // A cell without a set adds no height and gets no entry in Vakken, so
                // LeesAntwoorden never meets it.
                if (!set)
                    continue;
                auto* vak = new ClsSjabloonDialoogvak(*set, true, map, blad);
                vak->ZetKleurdialoog(m_kleurdialoog);
                kolommen.breedRij({vak}, 0);
                Vakken.append({vaknaam, vak});
                top += vak->minimumHeight() + 15;
            }
            maxHoogte = std::max(maxHoogte, top + 20);
        }
        Tabbladen->addTab(blad, tab.bijschrift);
    }
    OkKnop = new QPushButton(Vertaal(u"OK"_s), this);
    OkKnop->setDefault(true);
    OkKnop->setMinimumWidth(static_cast<int>(schaal * 75));
    AnnuleerKnop = new QPushButton(Vertaal(u"Annuleer"_s), this);
    AnnuleerKnop->setMinimumWidth(static_cast<int>(schaal * 75));
    connect(OkKnop, &QPushButton::clicked, this, &QDialog::accept);
    connect(AnnuleerKnop, &QPushButton::clicked, this, &QDialog::reject);
    {
        ClsFormulierbouwer lijst(this, ClsFormulierbouwer::Marges{11, 11, 11, 11, 0, 6, 50});
        lijst.ruim(Tabbladen);
        lijst.rij({OkKnop, AnnuleerKnop}, 20);
    }
    int breedte = 0, hoogte = 0;
    ScreenSize(breedte, hoogte);
    const QSize gewenst(std::max(tabbladen.breedte, sizeHint().width()),
                        std::max(Vensterhoogte(maxHoogte, hoogte), std::min(sizeHint().height(), hoogte - 40)));
    resize(gewenst);
}

void TFrmSjabTabbladDialoog::LeesAntwoorden()
{
    // The sets are looked up afresh by name; one that is no longer found is passed over.
    for (const Vak& v : std::as_const(Vakken))
        if (ClsSjabloonSetDialoogitems* set = vakset(m_dialoogitems, v.naam))
            v.vak->LeesAntwoorden(*set);
}

bool TFrmSjabTabbladDialoog::Toon(QWidget* eigenaar, ClsSjabloonSetDialoogTabbladen& tabbladen, const QString& naam,
                                  ClsSjabloonSetContainer& dialoogitems, const QString& sjabloon,
                                  const QString& layoutbestand)
{
    // The destructor sets the flag on every way out, so Cancel and an exception count as shown
    // too.
    struct Getoond {
        ClsSjabloonSetDialoogTabbladen& t;
        ~Getoond() { t.getoond = true; }
    } getoond{tabbladen};
    TFrmSjabTabbladDialoog dialoog(eigenaar, tabbladen, naam, dialoogitems, sjabloon);
    int breedte = 0, hoogte = 0;
    ScreenSize(breedte, hoogte);
    QPoint midden(breedte / 2, hoogte / 2);
    Nsprogrammasettings::BezoekLayout(layoutbestand, ClsIniVelden::Richting::Lezen, [&](ClsIniVelden& v) {
        v.sectie(u"ComposedDialog");
        int x = midden.x(), y = midden.y();
        v.getal(u"ScreenHorizontalCentre", x, breedte / 2);
        v.getal(u"ScreenVerticalCentre", y, hoogte / 2);
        midden = {x, y};
    });
    // The constructor has already sized the window; Plaats needs that size to turn the centre into
    // a corner.
    dialoog.move(Plaats(dialoog.size(), midden));
    if (dialoog.exec() != QDialog::Accepted)
        return false;
    dialoog.LeesAntwoorden();
    const QRect plaats = dialoog.frameGeometry();
    Nsprogrammasettings::BezoekLayout(layoutbestand, ClsIniVelden::Richting::Schrijven, [&](ClsIniVelden& v) {
        v.sectie(u"ComposedDialog");
        int x = plaats.left() + plaats.width() / 2, y = plaats.top() + plaats.height() / 2;
        v.getal(u"ScreenHorizontalCentre", x, 0);
        v.getal(u"ScreenVerticalCentre", y, 0);
    });
    return true;
}
