/*
 * Builds the fields of the death page and refreshes what depends on the person shown. The
 * constructor makes the labels and line edits under an object name and keeps them in maps under
 * that same name; the grid rows, the scaled widths and the tab order then look the widgets up
 * there, so a name has to be spelled alike in all these places. Opbouwen lets the base class
 * begin, stops when another page is current, and otherwise renews the thumbnails, the layout, the
 * note and the disposal caption.
 */
#include "app/tabs/ClsTabOverlijden.h"

#include "app/tabs/ClsBetrokkenenpaneel.h"
#include "app/tabs/ClsGebeurtenisrooster.h"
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
    // Rows can be laid out only after their widgets exist: looking up a label name that was never
    // made would add a null pointer to the map instead of failing.
    ClsGebeurtenisrooster r(m_gegevens);
    r.kop(m_labels[u"lblOverlijdenOverlijden"_s]);
    r.regel(m_labels[u"LblTOTijd"_s], m_velden[u"_DEATTIME"_s], m_labels[u"LblTOOorzaak"_s], m_velden[u"_DEATCAUS"_s]);
    r.regel(m_labels[u"LblTOBron1"_s], m_velden[u"_DEATSOUR"_s]);
    r.kop(m_labels[u"lblAangifteOverlijden"_s]);
    r.regel(m_labels[u"LblTODatum1"_s], m_velden[u"_DEARDATE"_s], m_labels[u"LblTOBron2"_s], m_velden[u"_DEARSOUR"_s]);
    r.kop(m_lijkbezorging, m_lijkbezorgingKnop);
    r.regel(m_labels[u"LblTODatum2"_s], m_velden[u"_BURIDATE2"_s], m_labels[u"LblTOPlaats1"_s], m_velden[u"_BURIPLAC2"_s]);
    r.regel(m_labels[u"LblTOBron3"_s], m_velden[u"_BURISOUR"_s]);
    maakNotitie(u"pnlOverlijdenNotitie"_s, u"_DEATNOTE"_s, vet);
    m_notitieveld->setToolTip(Vertaal(u"Notitie bij overlijden"_s));
    m_widget->resize(700, 600);
    m_widget->setSizes({420, 180});
    // Needs all fields and the note, since it sets their widths and tab order.
    Schalen();
}

void ClsTabOverlijden::Opbouwen(bool getoond)
{
    opbouwenBegin(getoond);
    // The base class has had its turn; a page that is not current skips the loading of thumbnails.
    if (m_venster.HuidigePagina() != Pagina)
        return;
    // Emptied before the checks below, so that the former person's thumbnails also go when there
    // is no person or thumbnails are switched off.
    m_miniaturen->Leeg();
    ClsDatabase* db = Nskestrum::OpenDatabase;
    ClsPersoonHoofdvenster* v = m_venster.HuidigePersoon();
    if (db != nullptr && v != nullptr && Nsinstellingen::PreferencesScreenMain.ShowThumbnail)
        m_miniaturen->Vul(*db, *v, {73, 591, 592}, v->persoon.Id);
    Schalen();
    notitieBijwerken();
    // The caption follows the person's form of disposal; without a person the former caption
    // stays.
    if (v != nullptr)
        m_lijkbezorging->setText(Vertaal(NsPaneelteksten::LijkbezorgingNaam(v->persoon.Lijkbezorgingvorm)));
}

void ClsTabOverlijden::Schalen()
{
    const int grootte = Nsstyle::ScaleOffset();
    const ClsIndeling schaal(grootte);
    schalenBegin(grootte);
    // The layout places the controls; the time and the dates keep their scaled widths.
    m_velden[u"_DEATTIME"_s]->setFixedWidth(schaal.t(33));
    for (const QString& naam : {u"_DEARDATE"_s, u"_BURIDATE2"_s})
        m_velden[naam]->setFixedWidth(schaal.t(83));
    QWidget* volgorde[] = {m_velden[u"_DEATTIME"_s], m_velden[u"_DEATCAUS"_s], m_velden[u"_DEATSOUR"_s],
                           m_velden[u"_DEARDATE"_s], m_velden[u"_DEARSOUR"_s], m_velden[u"_BURIDATE2"_s],
                           m_velden[u"_BURIPLAC2"_s], m_velden[u"_BURISOUR"_s], m_notitieveld};
    // Each field is linked to the one after it, so the loop ends one short: nine widgets give
    // eight links, and the note comes last.
    for (size_t i = 0; i + 1 < std::size(volgorde); ++i)
        QWidget::setTabOrder(volgorde[i], volgorde[i + 1]);
    schalenEinde();
}
