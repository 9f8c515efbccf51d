/*
 * Builds the relation page and reshapes it to the form of the current relation. The constructor
 * puts the main relation fields in the data panel and three further groups in tabs; velden makes
 * the date, place and source rows for all four and registers the fields in m_velden, where Schalen
 * finds the dates again. Opbouwen first settles the caption and whether the page can be shown,
 * which may make the window change page, and then picks the tabs for the relation form. Only when
 * this page is current does it go on to the thumbnails, the note and the layout.
 */
#include "app/tabs/ClsTabPersHuwelijk.h"

#include "app/tabs/ClsBetrokkenenpaneel.h"
#include "app/tabs/ClsGebeurtenisrooster.h"
#include "app/tabs/ClsMiniaturen.h"
#include "database/ClsDatabase.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/ClsLayout.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "settings/Nsinstellingen.h"
#include "ui/base/Nsstyle.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>

using namespace Qt::StringLiterals;

ClsTabPersHuwelijk::ClsTabPersHuwelijk(ClsHoofdvensterToegang& venster, ClsBetrokkenenpaneel& betrokkenen)
    : ClsGebeurtenistab(venster, betrokkenen, u"TabPersHuwelijk"_s, u"PnlTabHuwelijk"_s, u"PnlHuwelijkGegevens"_s)
{
    m_kop = new QLabel(m_gegevens);
    m_kop->setObjectName(u"lblHuwelijk"_s);
    QFont vet = m_kop->font();
    vet.setBold(true);
    m_kop->setFont(vet);
    {
        ClsGebeurtenisrooster r(m_gegevens);
        r.kop(m_kop);
        velden(r, m_gegevens, u"_RELASTAR"_s, u"_RELAPLAC"_s, u"_RELASOUR"_s, 1);
        auto* kinderloos = new QCheckBox(Vertaal(u"Kinderloos"_s), m_gegevens);
        kinderloos->setObjectName(u"_RELACHILLESS"_s);
        m_velden[u"_RELACHILLESS"_s] = kinderloos;
        r.voeg(kinderloos);
    }

    m_paginas = new QTabWidget(m_boven);
    m_paginas->setObjectName(u"PageHuwelijk"_s);
    // The three tab pages start without a parent; addTab below hands them to m_paginas, which owns
    // them from then on.
    m_ondertrouw = new QWidget;
    m_ondertrouw->setObjectName(u"TabTHHOndertrouw"_s);
    {
        ClsGebeurtenisrooster r(m_ondertrouw);
        velden(r, m_ondertrouw, u"_MARLDATE"_s, u"_MARLPLAC"_s, u"_MARLSOUR"_s, 2);
    }
    m_kerk = new QWidget;
    m_kerk->setObjectName(u"TabTHHKHuwelijk"_s);
    {
        ClsGebeurtenisrooster r(m_kerk);
        velden(r, m_kerk, u"_MARCDATE"_s, u"_MARCPLAC"_s, u"_MARCSOUR"_s, 3);
    }
    m_einde = new QWidget;
    m_einde->setObjectName(u"TabTHHOntbintenis"_s);
    auto* beeindiging = new QWidget(m_einde);
    beeindiging->setObjectName(u"pnlBeeindiging"_s);
    m_eindevak = new QCheckBox(Vertaal(u"Gescheiden"_s), beeindiging);
    m_eindevak->setObjectName(u"_DIV"_s);
    m_velden[u"_DIV"_s] = m_eindevak;
    // The stage's caption and options share this one widget, so Opbouwen can hide them together,
    // and Qt makes radio buttons with one parent exclude each other.
    m_stadium = new QWidget(beeindiging);
    m_stadium->setObjectName(u"pnlDivStadium"_s);
    auto* stadiumkop = new QLabel(Vertaal(u"Stadium"_s), m_stadium);
    QList<ClsFormulierbouwer::Deel> stadia;
    const std::pair<const char16_t*, const char16_t*> knoppen[] = {
        {u"_DIVUNKN", u"Onbekend"}, {u"_DIVSPOK", u"Uitgesproken"}, {u"_DIVREG", u"Geregistreerd"}};
    for (const auto& [naam, tekst] : knoppen) {
        auto* k = new QRadioButton(Vertaal(QString::fromUtf16(tekst)), m_stadium);
        k->setObjectName(QString::fromUtf16(naam));
        stadia.emplaceBack(k);
        m_velden[QString::fromUtf16(naam)] = k;
    }
    {
        ClsFormulierbouwer stadium(m_stadium, ClsFormulierbouwer::Marges{0, 0, 0, 0, 0, 3, 6});
        stadium.band(stadiumkop);
        stadium.delenRij(stadia);
        stadium.geenRuimteOnder();
    }
    // The mark at the top of the row, beside the stage's caption and options.
    {
        ClsFormulierbouwer rij(beeindiging, ClsFormulierbouwer::Marges{3, 3, 3, 0, 0, 0, 9});
        rij.delenRij({{m_eindevak, 0, Qt::AlignTop}, {m_stadium}, {nullptr, 1}});
        rij.geenRuimteOnder();
    }
    auto* scheiding = new QWidget(m_einde);
    scheiding->setObjectName(u"PnlScheiding"_s);
    {
        ClsFormulierbouwer einde(m_einde, ClsFormulierbouwer::zonderMarges());
        einde.band(beeindiging);
        einde.band(scheiding);
    }
    {
        ClsGebeurtenisrooster r(scheiding);
        velden(r, scheiding, u"_DIVDATE"_s, u"_DIVPLAC"_s, u"_DIVSOUR"_s, 4);
        auto* reden = new QLineEdit(scheiding);
        reden->setObjectName(u"_DIVREAS"_s);
        m_velden[u"_DIVREAS"_s] = reden;
        r.regel(nullptr, reden);
    }
    m_paginas->addTab(m_ondertrouw, Vertaal(u"Ondertrouw"_s));
    m_paginas->addTab(m_kerk, Vertaal(u"Kerkelijk huwelijk"_s));
    m_paginas->addTab(m_einde, Vertaal(u"Beëindiging"_s));
    maakNotitie(u"pnlHuwelijkNotitie"_s, u"_RELANOTE"_s, vet, m_paginas);
    m_widget->resize(700, 600);
    m_widget->setSizes({400, 200});
    Schalen();
}

// Adds two rows to the grid, date with place and then source, and registers the three fields by
// tag. The labels have the same base names in each group, so nummer keeps them apart: the call
// with 2 gives LblTHHDatum2, LblTHHPlaats2 and LblTHHBron2.
void ClsTabPersHuwelijk::velden(ClsGebeurtenisrooster& rooster, QWidget* ouder, const QString& datum,
                                const QString& plaats, const QString& bron, int nummer)
{
    const auto label = [&](const QString& naam, const QString& tekst) {
        auto* l = new QLabel(Vertaal(tekst), ouder);
        l->setObjectName(naam + QString::number(nummer));
        return l;
    };
    const auto veld = [&](const QString& naam) {
        auto* e = new QLineEdit(ouder);
        e->setObjectName(naam);
        m_velden[naam] = e;
        return e;
    };
    QLabel* datumlabel = label(u"LblTHHDatum"_s, u"Datum"_s);
    // Made in its own statement, before the place field: C++ leaves the order of evaluating call
    // arguments open, and Qt's default tab order follows the order of creation.
    QLineEdit* datumveld = veld(datum);
    QLabel* plaatslabel = label(u"LblTHHPlaats"_s, u"Plaats"_s);
    rooster.regel(datumlabel, datumveld, plaatslabel, veld(plaats));
    QLabel* bronlabel = label(u"LblTHHBron"_s, u"Bron"_s);
    rooster.regel(bronlabel, veld(bron));
}

// The page must already be in m_paginas, as its index is looked up by widget. An empty text leaves
// the caption as it was, which is how the ending page keeps its caption under all forms.
void ClsTabPersHuwelijk::toonPagina(QWidget* pagina, bool zichtbaar, const QString& tekst)
{
    const int index = m_paginas->indexOf(pagina);
    m_paginas->setTabVisible(index, zichtbaar);
    if (!tekst.isEmpty())
        m_paginas->setTabText(index, Vertaal(tekst));
}

void ClsTabPersHuwelijk::Opbouwen(bool getoond)
{
    ClsPersoonHoofdvenster* v = m_venster.HuidigePersoon();
    opbouwenBegin(getoond);
    // Stands in for the relation when there is no person, so that partner can be read without
    // further checks; it has to live as long as that reference.
    const ClsPersoonKoppeling leeg;
    const ClsPersoonKoppeling& partner = v != nullptr ? v->huidigeRelatie() : leeg;
    m_tabtekst = Vertaal(partner.HuwelijksTekst(false, true));

    const int voorheen = m_venster.HuidigePagina();
    // The form is read from the relation row only if the current index falls inside the list; with
    // two rows, index 2 or -1 gives 99. No case below matches 99, so the tabs then stay as the
    // last build left them.
    const uint32_t vorm = v != nullptr && v->huidigePartner >= 0 && size_t(v->huidigePartner) < v->relaties.size()
        ? v->relaties[size_t(v->huidigePartner)].relatie.Relatievorm()
        : 99u;
    m_zichtbaar = v != nullptr && !v->partners.empty() && partner.Relatievorm != ClsRelatieRecord::GeenRelatie;
    // If the page is current but can no longer be shown, the window goes to page 0 and the flag
    // remembers this; a later person with a relation brings page 2 back. Going from a person with
    // a relation to one without partners and on to a third with a relation thus shows pages 2, 0
    // and 2.
    if (voorheen == Pagina && !m_zichtbaar) {
        relatietabHerstellen = true;
        m_venster.ZetHuidigePagina(0);
    } else if (relatietabHerstellen && m_zichtbaar && voorheen != Pagina) {
        m_venster.ZetHuidigePagina(Pagina);
    }

    const auto& layout = Nsprogrammasettings::Layout.MainScreen;
    const auto kiesPagina = [this](int keuze) {
        if (keuze == 0)
            m_paginas->setCurrentWidget(m_ondertrouw);
        else if (keuze == 1)
            m_paginas->setCurrentWidget(m_kerk);
        else if (keuze == 2)
            m_paginas->setCurrentWidget(m_einde);
    };
    // Used for forms 2, 3 and 5, whose stage panel is hidden. Checking this option unchecks the
    // other two, so no other stage stays selected from the former relation.
    const auto zetStadiumOnbekend = [this] {
        static_cast<QRadioButton*>(m_velden[u"_DIVUNKN"_s])->setChecked(true);
    };
    // The captions are set anew for each form, because the same page has another meaning under
    // another form: m_kerk is the church wedding for form 0 and the contract for form 2. Forms 3
    // and 5 have just the ending page and no witness panel.
    switch (vorm) {
    case 0:
        toonPagina(m_ondertrouw, true, u"Ondertrouw"_s);
        toonPagina(m_kerk, true, u"Kerkelijk huwelijk"_s);
        toonPagina(m_einde, true);
        kiesPagina(layout.TabMarriage);
        m_betrokkenen.Widget()->setVisible(true);
        break;
    case 1:
        toonPagina(m_ondertrouw, true, u"Aangifte"_s);
        toonPagina(m_kerk, false);
        toonPagina(m_einde, true);
        kiesPagina(layout.TabRegistration);
        m_betrokkenen.Widget()->setVisible(true);
        break;
    case 2:
        toonPagina(m_ondertrouw, false);
        toonPagina(m_kerk, true, u"Contract"_s);
        toonPagina(m_einde, true);
        kiesPagina(layout.TabLivingTogether);
        m_betrokkenen.Widget()->setVisible(true);
        zetStadiumOnbekend();
        break;
    case 3:
    case 5:
        toonPagina(m_ondertrouw, false);
        toonPagina(m_kerk, false);
        toonPagina(m_einde, true);
        m_paginas->setCurrentWidget(m_einde);
        m_betrokkenen.Widget()->setVisible(false);
        zetStadiumOnbekend();
        break;
    default:
        break;
    }
    m_betrokkenen.Betrokkenen().ZetRelatievorm(vorm);

    // Asked again and not taken from voorheen, because the steps above may have changed the page.
    if (m_venster.HuidigePagina() != Pagina)
        return;
    m_miniaturen->Leeg();
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db != nullptr && v != nullptr && v->huidigePartner >= 0 && Nsinstellingen::PreferencesScreenMain.ShowThumbnail)
        m_miniaturen->Vul(*db, *v, {130, 123, 277, 278}, partner.Koppeling.RelatieId);
    notitieBijwerken();
    m_kop->setText(m_tabtekst);
    const bool huwelijk = vorm == 0 || vorm == 1;
    m_eindevak->setText(Vertaal(huwelijk ? u"Gescheiden"_s : u"Beëindigd"_s));
    m_stadium->setVisible(huwelijk);
    Schalen();
}

void ClsTabPersHuwelijk::Leegmaken()
{
    ClsGebeurtenistab::Leegmaken();
    m_zichtbaar = false;
}

void ClsTabPersHuwelijk::Schalen()
{
    const int grootte = Nsstyle::ScaleOffset();
    const ClsIndeling schaal(grootte);
    m_paginas->setFont(schalenBegin(grootte));
    // The layout places the controls; the dates keep their scaled widths.
    for (const QString& naam : {u"_RELASTAR"_s, u"_MARLDATE"_s, u"_MARCDATE"_s, u"_DIVDATE"_s})
        m_velden[naam]->setFixedWidth(schaal.t(83));
    // The pages not shown measure their fields in the new font too.
    for (QWidget* pagina : {m_ondertrouw, m_kerk, m_einde})
        ClsFormulierbouwer::vergeetMaten(pagina);
    schalenEinde();
}
