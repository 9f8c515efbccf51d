#include "app/tabs/ClsTabPersHuwelijk.h"

#include "app/tabs/ClsBetrokkenenpaneel.h"
#include "app/tabs/ClsMiniaturen.h"
#include "database/ClsDatabase.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/ClsLayout.h"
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
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ClsTabPersHuwelijk::ClsTabPersHuwelijk(ClsHoofdvensterToegang& venster, ClsBetrokkenenpaneel& betrokkenen)
    : ClsGebeurtenistab(venster, betrokkenen, u"TabPersHuwelijk"_s, u"PnlTabHuwelijk"_s, u"PnlHuwelijkGegevens"_s)
{
    m_boven->setMinimumHeight(184);
    m_kop = new QLabel(m_gegevens);
    m_kop->setObjectName(u"lblHuwelijk"_s);
    QFont vet = m_kop->font();
    vet.setBold(true);
    m_kop->setFont(vet);
    velden(m_gegevens, u"_RELASTAR"_s, u"_RELAPLAC"_s, u"_RELASOUR"_s, 1);
    auto* kinderloos = new QCheckBox(Vertaal(u"Kinderloos"_s), m_gegevens);
    kinderloos->setObjectName(u"_RELACHILLESS"_s);
    m_velden[u"_RELACHILLESS"_s] = kinderloos;

    m_paginas = new QTabWidget(m_boven);
    m_paginas->setObjectName(u"PageHuwelijk"_s);
    m_ondertrouw = new QWidget;
    m_ondertrouw->setObjectName(u"TabTHHOndertrouw"_s);
    velden(m_ondertrouw, u"_MARLDATE"_s, u"_MARLPLAC"_s, u"_MARLSOUR"_s, 2);
    m_kerk = new QWidget;
    m_kerk->setObjectName(u"TabTHHKHuwelijk"_s);
    velden(m_kerk, u"_MARCDATE"_s, u"_MARCPLAC"_s, u"_MARCSOUR"_s, 3);
    m_einde = new QWidget;
    m_einde->setObjectName(u"TabTHHOntbintenis"_s);
    auto* beeindiging = new QWidget(m_einde);
    beeindiging->setObjectName(u"pnlBeeindiging"_s);
    m_eindevak = new QCheckBox(Vertaal(u"Gescheiden"_s), beeindiging);
    m_eindevak->setObjectName(u"_DIV"_s);
    m_velden[u"_DIV"_s] = m_eindevak;
    m_stadium = new QWidget(beeindiging);
    m_stadium->setObjectName(u"pnlDivStadium"_s);
    m_stadium->move(130, 0);
    auto* stadium = new QLabel(Vertaal(u"Stadium"_s), m_stadium);
    stadium->move(0, 3);
    const std::pair<const char16_t*, const char16_t*> knoppen[] = {
        {u"_DIVUNKN", u"Onbekend"}, {u"_DIVSPOK", u"Uitgesproken"}, {u"_DIVREG", u"Geregistreerd"}};
    int x = 0;
    for (const auto& [naam, tekst] : knoppen) {
        auto* k = new QRadioButton(Vertaal(QString::fromUtf16(tekst)), m_stadium);
        k->setObjectName(QString::fromUtf16(naam));
        k->move(x, 22);
        x += 110;
        m_velden[QString::fromUtf16(naam)] = k;
    }
    m_stadium->resize(340, 44);
    beeindiging->resize(500, 50);
    auto* scheiding = new QWidget(m_einde);
    scheiding->setObjectName(u"PnlScheiding"_s);
    scheiding->move(0, 50);
    velden(scheiding, u"_DIVDATE"_s, u"_DIVPLAC"_s, u"_DIVSOUR"_s, 4);
    auto* reden = new QLineEdit(scheiding);
    reden->setObjectName(u"_DIVREAS"_s);
    m_velden[u"_DIVREAS"_s] = reden;
    reden->setGeometry(75, 44, 300, 18);
    scheiding->resize(500, 70);
    m_paginas->addTab(m_ondertrouw, Vertaal(u"Ondertrouw"_s));
    m_paginas->addTab(m_kerk, Vertaal(u"Kerkelijk huwelijk"_s));
    m_paginas->addTab(m_einde, Vertaal(u"Beëindiging"_s));
    maakNotitie(u"pnlHuwelijkNotitie"_s, u"_RELANOTE"_s, vet);
    m_widget->resize(700, 600);
    m_widget->setSizes({400, 200});
    Schalen();
}

void ClsTabPersHuwelijk::velden(QWidget* ouder, const QString& datum, const QString& plaats, const QString& bron,
                                int nummer)
{
    const auto label = [&](const QString& naam, const QString& tekst, int x, int y) {
        auto* l = new QLabel(Vertaal(tekst), ouder);
        l->setObjectName(naam + QString::number(nummer));
        l->move(x, y);
    };
    const auto veld = [&](const QString& naam, int x, int y, int b) {
        auto* e = new QLineEdit(ouder);
        e->setObjectName(naam);
        e->setGeometry(x, y, b, 18);
        m_velden[naam] = e;
    };
    const int boven = nummer == 1 ? 22 : 3;
    label(u"LblTHHDatum"_s, u"Datum"_s, 3, boven);
    veld(datum, 48, boven, 99);
    label(u"LblTHHPlaats"_s, u"Plaats"_s, 156, boven);
    veld(plaats, 200, boven, 240);
    label(u"LblTHHBron"_s, u"Bron"_s, 3, boven + 22);
    veld(bron, 48, boven + 22, 390);
}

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
    const ClsPersoonKoppeling leeg;
    const ClsPersoonKoppeling& partner = v != nullptr ? v->huidigeRelatie() : leeg;
    m_tabtekst = Vertaal(partner.HuwelijksTekst(false, true));

    const int voorheen = m_venster.HuidigePagina();
    const uint32_t vorm = v != nullptr && v->huidigePartner >= 0 && size_t(v->huidigePartner) < v->relaties.size()
        ? v->relaties[size_t(v->huidigePartner)].relatie.Relatievorm()
        : 99u;
    m_zichtbaar = v != nullptr && !v->partners.empty() && partner.Relatievorm != ClsRelatieRecord::GeenRelatie;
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
    const auto zetStadiumOnbekend = [this] {
        static_cast<QRadioButton*>(m_velden[u"_DIVUNKN"_s])->setChecked(true);
    };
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

    if (m_venster.HuidigePagina() != Pagina)
        return;
    m_miniaturen->Leeg();
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db != nullptr && v != nullptr && v->huidigePartner >= 0 && Nsinstellingen::PreferencesScreenMain.ShowThumbnail)
        m_miniaturen->Vul(*db, *v, {130, 123, 277, 278}, partner.Koppeling.RelatieId);
    notitieBijwerken();
    m_kop->setText(m_tabtekst);
    m_kop->adjustSize();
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
    const int PW = std::max(m_widget->width(), 200);
    const int breedte = int(PW - 7 * schaal.s());
    m_paginas->setFont(schalenBegin(grootte, breedte));
    Nsstyle::SetBounds(m_gegevens, 3, m_miniaturen->height() + 6, schaal.t(72), breedte);
    Nsstyle::SetBounds(m_paginas, 3, m_gegevens->y() + m_gegevens->height() + 3, schaal.t(116), breedte);
    const int r = schaal.t(14);
    const int L = std::max(m_kop->sizeHint().width(), schaal.t(60));
    Nsstyle::SetBounds(m_kop, 3, 3, r, L);
    const int P = std::max(schaal.t(242), PW - 2 * schaal.t(35) - schaal.t(83) - 27);
    const int S = std::max(schaal.t(369), PW - schaal.t(35) - 18);
    // The date, place and source rows of an event, from the top of their first row.
    const auto rijen = [&](QWidget* ouder, const QString& datum, const QString& plaats, const QString& bron, int boven,
                           int labelbreedte) {
        const auto label = [&](const QString& begin, int links, int top, int breedte) {
            for (QObject* kind : ouder->children())
                if (auto* l = qobject_cast<QLabel*>(kind); l != nullptr && l->objectName().startsWith(begin))
                    Nsstyle::SetBounds(l, links, top, r, breedte);
        };
        const int w = schaal.t(labelbreedte);
        label(u"LblTHHDatum"_s, 3, boven, w);
        Nsstyle::SetBounds(m_velden[datum], w + 6, boven, r, schaal.t(83));
        label(u"LblTHHPlaats"_s, w + schaal.t(83) + 12, boven, w);
        Nsstyle::SetBounds(m_velden[plaats], 2 * w + schaal.t(83) + 15, boven, r, P);
        label(u"LblTHHBron"_s, 3, boven + r + 3, w);
        Nsstyle::SetBounds(m_velden[bron], w + 6, boven + r + 3, r, S);
    };
    rijen(m_gegevens, u"_RELASTAR"_s, u"_RELAPLAC"_s, u"_RELASOUR"_s, r + 6, 35);
    Nsstyle::SetBounds(m_velden[u"_RELACHILLESS"_s], 6, 3 * r + 12, schaal.t(17), schaal.t(100));
    rijen(m_ondertrouw, u"_MARLDATE"_s, u"_MARLPLAC"_s, u"_MARLSOUR"_s, r + 6, 35);
    rijen(m_kerk, u"_MARCDATE"_s, u"_MARCPLAC"_s, u"_MARCSOUR"_s, r + 6, 35);
    Nsstyle::SetBounds(m_eindevak, 3, 3, r, schaal.t(120));
    m_stadium->move(schaal.t(120) + 9, 0);
    int x = 3;
    for (const QString& naam : {u"_DIVUNKN"_s, u"_DIVSPOK"_s, u"_DIVREG"_s}) {
        Nsstyle::SetBounds(m_velden[naam], x, r + 6, r, schaal.t(90));
        x += schaal.t(90) + 6;
    }
    m_stadium->resize(x, 2 * r + 9);
    QWidget* scheiding = m_einde->findChild<QWidget*>(u"PnlScheiding"_s);
    Nsstyle::SetBounds(scheiding, 0, schaal.t(42), schaal.t(66) + r, int(PW - 25 * schaal.s()));
    rijen(scheiding, u"_DIVDATE"_s, u"_DIVPLAC"_s, u"_DIVSOUR"_s, 0, 55);
    Nsstyle::SetBounds(m_velden[u"_DIVREAS"_s], schaal.t(55) + 6, 2 * r + 6, r, S);
    QWidget* getuigen = m_betrokkenen.Widget();
    getuigen->move(0, m_paginas->y() + m_paginas->height() + 3);
    getuigen->resize(m_boven->width() > 0 ? m_boven->width() : PW,
                     std::max(60, m_boven->height() - m_miniaturen->height() - m_paginas->height() - m_gegevens->height()));
}
