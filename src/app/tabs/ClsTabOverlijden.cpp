#include "app/tabs/ClsTabOverlijden.h"

#include "app/tabs/ClsBetrokkenenpaneel.h"
#include "app/tabs/ClsMiniaturen.h"
#include "app/tabs/NsPaneelteksten.h"
#include "database/ClsDatabase.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/ClsLayout.h"
#include "settings/Nsinstellingen.h"
#include "ui/base/Nsstyle.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ClsTabOverlijden::ClsTabOverlijden(ClsHoofdvensterToegang& venster, ClsBetrokkenenpaneel& betrokkenen)
    : ClsGebeurtenistab(venster, betrokkenen, u"TabOverlijden"_s, u"pnlOverlijdenTop"_s, u"PnlOverlijdenGegevens"_s)
{
    const auto label = [this](const QString& naam, const QString& tekst) {
        auto* l = new QLabel(Vertaal(tekst), m_gegevens);
        l->setObjectName(naam);
        m_labels[naam] = l;
        return l;
    };
    const auto veld = [this](const QString& naam) {
        auto* e = new QLineEdit(m_gegevens);
        e->setObjectName(naam);
        m_velden[naam] = e;
        return e;
    };
    QFont vet = m_gegevens->font();
    vet.setBold(true);
    label(u"lblOverlijdenOverlijden"_s, u"Overlijden"_s)->setFont(vet);
    label(u"LblTOTijd"_s, u"Tijd"_s);
    veld(u"_DEATTIME"_s);
    label(u"LblTOOorzaak"_s, u"Oorzaak"_s);
    veld(u"_DEATCAUS"_s);
    label(u"LblTOBron1"_s, u"Bron"_s);
    veld(u"_DEATSOUR"_s);
    label(u"lblAangifteOverlijden"_s, u"Aangifte"_s)->setFont(vet);
    label(u"LblTODatum1"_s, u"Datum"_s);
    veld(u"_DEARDATE"_s);
    label(u"LblTOBron2"_s, u"Bron"_s);
    veld(u"_DEARSOUR"_s);
    m_lijkbezorging = label(u"lblBegrafenis"_s, u"Begrafenis"_s);
    m_lijkbezorging->setFont(vet);
    m_lijkbezorgingKnop = label(u"imgBegrafenis"_s, u"\u25BE"_s);
    m_lijkbezorgingKnop->setToolTip(Vertaal(u"Klik op muisknop om te wijzigen"_s));
    label(u"LblTODatum2"_s, u"Datum"_s);
    veld(u"_BURIDATE2"_s);
    label(u"LblTOPlaats1"_s, u"Plaats"_s);
    veld(u"_BURIPLAC2"_s);
    label(u"LblTOBron3"_s, u"Bron"_s);
    veld(u"_BURISOUR"_s);
    maakNotitie(u"pnlOverlijdenNotitie"_s, u"_DEATNOTE"_s, vet);
    m_notitieveld->setToolTip(Vertaal(u"Notitie bij overlijden"_s));
    m_boven->setMinimumHeight(260);
    m_widget->resize(700, 600);
    m_widget->setSizes({420, 180});
    Schalen();
}

void ClsTabOverlijden::stapel()
{
    QWidget* getuigen = m_betrokkenen.Widget();
    getuigen->move(getuigen->x(), m_gegevens->y() + m_gegevens->height() + 3);
    getuigen->resize(m_boven->width(),
                     std::max(40, m_boven->height() - m_miniaturen->height() - m_gegevens->height() - 9));
}

void ClsTabOverlijden::Opbouwen(bool getoond)
{
    opbouwenBegin(getoond);
    if (m_venster.HuidigePagina() != Pagina)
        return;
    m_miniaturen->Leeg();
    ClsDatabase* db = Nskestrum::OpenDatabase;
    ClsPersoonHoofdvenster* v = m_venster.HuidigePersoon();
    if (db != nullptr && v != nullptr && Nsinstellingen::PreferencesScreenMain.ShowThumbnail)
        m_miniaturen->Vul(*db, *v, {73, 591, 592}, v->persoon.Id);
    Schalen();
    notitieBijwerken();
    if (v != nullptr)
        m_lijkbezorging->setText(Vertaal(NsPaneelteksten::LijkbezorgingNaam(v->persoon.Lijkbezorgingvorm)));
    m_lijkbezorging->adjustSize();
    m_lijkbezorgingKnop->move(m_lijkbezorging->x() + m_lijkbezorging->width() + 5, m_lijkbezorgingKnop->y());
}

void ClsTabOverlijden::Schalen()
{
    const int grootte = Nsstyle::ScaleOffset();
    const ClsIndeling schaal(grootte);
    const int r = schaal.t(14);
    const int TW = std::max(m_widget->width(), 200);
    const int C = std::max(schaal.t(237), TW - schaal.t(33) - 3 * schaal.t(32) - 24);
    const int S = std::max(schaal.t(364), TW - schaal.t(32) - 18);
    const int P = std::max(schaal.t(242), TW - 2 * schaal.t(32) - schaal.t(83) - 27);
    const int breedte = int(TW - 7 * schaal.s());
    schalenBegin(grootte, breedte);
    Nsstyle::SetBounds(m_gegevens, 3, m_miniaturen->height() + 6, schaal.t(170), breedte);
    const int y1 = 3;
    const int y2 = y1 + r + 3;
    const int y3 = y2 + r + 3;
    const int y4 = y3 + 2 * r + 3;
    const int y5 = y4 + r + 3;
    const int y6 = y5 + 2 * r + 3;
    const int y7 = y6 + r + 3;
    const int y8 = y7 + r + 3;
    const auto zet = [&](const QString& naam, int links, int boven, int hoogte, int b) {
        QWidget* w = m_velden.contains(naam) ? m_velden[naam] : static_cast<QWidget*>(m_labels[naam]);
        Nsstyle::SetBounds(w, links, boven, hoogte, b);
    };
    zet(u"lblOverlijdenOverlijden"_s, 3, y1, r, schaal.t(70));
    zet(u"LblTOTijd"_s, 3, y2, r, schaal.t(32));
    zet(u"_DEATTIME"_s, schaal.t(32) + 6, y2, r, schaal.t(33));
    zet(u"LblTOOorzaak"_s, schaal.t(32) + schaal.t(33) + 9, y2, r, 2 * schaal.t(32));
    zet(u"_DEATCAUS"_s, 3 * schaal.t(32) + schaal.t(33) + 12, y2, r, C);
    zet(u"LblTOBron1"_s, 3, y3, r, schaal.t(32));
    zet(u"_DEATSOUR"_s, schaal.t(32) + 6, y3, r, S);
    zet(u"lblAangifteOverlijden"_s, 3, y4, r, schaal.t(70));
    zet(u"LblTODatum1"_s, 3, y5, r, schaal.t(32));
    zet(u"_DEARDATE"_s, schaal.t(32) + 6, y5, r, schaal.t(83));
    zet(u"LblTOBron2"_s, schaal.t(32) + schaal.t(83) + 12, y5, r, schaal.t(32));
    zet(u"_DEARSOUR"_s, 2 * schaal.t(32) + schaal.t(83) + 15, y5, r, P);
    zet(u"lblBegrafenis"_s, 3, y6, r, schaal.t(60));
    zet(u"imgBegrafenis"_s, schaal.t(60) + 6, y6, r, schaal.t(17));
    zet(u"LblTODatum2"_s, 3, y7, r, schaal.t(32));
    zet(u"_BURIDATE2"_s, schaal.t(32) + 6, y7, r, schaal.t(83));
    zet(u"LblTOPlaats1"_s, schaal.t(32) + schaal.t(83) + 12, y7, r, schaal.t(32));
    zet(u"_BURIPLAC2"_s, 2 * schaal.t(32) + schaal.t(83) + 15, y7, r, P);
    zet(u"LblTOBron3"_s, 3, y8, r, schaal.t(32));
    zet(u"_BURISOUR"_s, schaal.t(32) + 6, y8, r, S);
    QWidget* volgorde[] = {m_velden[u"_DEATTIME"_s], m_velden[u"_DEATCAUS"_s], m_velden[u"_DEATSOUR"_s],
                           m_velden[u"_DEARDATE"_s], m_velden[u"_DEARSOUR"_s], m_velden[u"_BURIDATE2"_s],
                           m_velden[u"_BURIPLAC2"_s], m_velden[u"_BURISOUR"_s], m_notitieveld};
    for (size_t i = 0; i + 1 < std::size(volgorde); ++i)
        QWidget::setTabOrder(volgorde[i], volgorde[i + 1]);
    m_betrokkenen.Widget()->move(0, m_gegevens->y() + m_gegevens->height() + 3);
    stapel();
}
