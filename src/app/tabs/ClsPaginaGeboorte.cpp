/*
 * Builds and refreshes the page for birth, registration and baptism, with the persons involved, a
 * media strip and a note. The constructor creates the controls under fixed object names, and the
 * layout code finds most of them again by those names. TabGeboorteOpbouwen refreshes caption and
 * persons at all times, but the strip and the note panel only while the page is current. The
 * strip's height is kept in m_strookHoogte, which has to be set before TabGeboorteIndelen applies
 * it.
 */
#include "app/tabs/ClsPaginaGeboorte.h"

#include "app/tabs/ClsGebeurtenisrooster.h"
#include "app/tabs/ClsMiniaturen.h"
#include "app/tabs/ClsTabGeboorteIndeling.h"
#include "database/ClsDatabase.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/Nsstyle.h"
#include "ui/person/ClsHtmlGridDoel.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Tells VulGrid to fill the grid with the persons involved in the birth events.
constexpr int32_t TokenGetuigenGeboorte = 265;

} // namespace

ClsPaginaGeboorte::ClsPaginaGeboorte(ClsHoofdvensterToegang& venster, ClsFamiliebewerkingen& bewerkingen,
                                     QWidget* ouder)
    : ClsPagina(venster, u"TabGeboorte"_s, ouder)
{
    m_splitter = MaakHoofdsplitter(u"splitGeboorteBottom"_s);

    m_pnlTop = new QWidget(m_splitter);
    m_pnlTop->setObjectName(u"pnlGeboorteTop"_s);
    m_miniaturen = new ClsMiniaturen(u"ThumbnailListGeboorte"_s, m_pnlTop);
    m_miniaturen->hide();
    m_pnlGegevens = new QWidget(m_pnlTop);
    m_pnlGegevens->setObjectName(u"PnlGeboorteGegevens"_s);
    // The object name is what counts here: bouwGegevens looks the label up by it, so a name
    // changed in one place must change in the other.
    const auto label = [this](const QString& naam, const QString& tekst) {
        auto* l = new QLabel(Vertaal(tekst), m_pnlGegevens);
        l->setObjectName(naam);
        return l;
    };
    // The name serves both the layout and the storing of the field, so it is not free to change.
    const auto veld = [this](const QString& naam) {
        auto* e = new QLineEdit(m_pnlGegevens);
        e->setObjectName(naam);
        return e;
    };
    for (const auto& [naam, tekst] : {std::pair{u"lblGeboorteGeboorte"_s, u"Geboorte"_s},
                                      {u"lblGeboorteAangifte"_s, u"Aangifte"_s},
                                      {u"lblGeboorteDoop"_s, u"Doop"_s}}) {
        QLabel* l = label(naam, tekst);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    auto* ritueel = new QLabel(m_pnlGegevens);
    ritueel->setObjectName(u"imgGeboorteritueel"_s);
    ritueel->setMinimumSize(16, 16);
    label(u"LblTGTijd"_s, u"Tijd"_s);
    label(u"LblTGLengte"_s, u"Lengte (cm)"_s);
    label(u"LblTGGewicht"_s, u"Gewicht (gr)"_s);
    // Three labels with the same caption need different names, because each goes into a row of its
    // own.
    for (const QString& naam : {u"LblTGBron1"_s, u"LblTGBron2"_s, u"LblTGBron3"_s})
        label(naam, u"Bron"_s);
    label(u"LblAGDatum"_s, u"Datum"_s);
    label(u"LblTGDatum1"_s, u"Datum"_s);
    label(u"LblTGPlaats"_s, u"Plaats"_s);
    for (const QString& naam : {u"_BIRTTIME"_s, u"_BIRTLENG"_s, u"_BIRTWEIG"_s, u"_BIRTSOUR"_s, u"_BIRRDATE"_s,
                                u"_BIRRSOUR"_s, u"_BAPTDATE2"_s, u"_BAPTPLAC2"_s, u"_BAPTSOUR"_s})
        veld(naam);
    auto* stil = new QCheckBox(Vertaal(u"Levenloos geboren"_s), m_pnlGegevens);
    stil->setObjectName(u"_STIL"_s);
    // Must follow the creation of all labels, fields and the check box, since it finds them as
    // children of m_pnlGegevens; one made later would not be found.
    bouwGegevens();

    const Kopvlak getuigen = MaakKopvlak(m_pnlTop, u"pnlGeboorteGetuigen"_s, u"pnlGeboorteGetuigenKop"_s,
                                         Vertaal(u"Betrokkenen (o.a. Getuigen)"_s));
    m_pnlGetuigen = getuigen.paneel;
    m_grdGetuigen = MaakGrid(m_pnlGetuigen, u"GrdGetuigen"_s, 1, 1, 0);
    getuigen.zetRomp(m_grdGetuigen);
    {
        ClsFormulierbouwer boven(m_pnlTop, ClsFormulierbouwer::Marges{0, 3, 0, 0, 0, 3});
        boven.breedRij({m_miniaturen}, 0);
        boven.breedRij({m_pnlGegevens}, 0);
        boven.ruim(m_pnlGetuigen);
    }
    m_getuigenDoel = std::make_unique<ClsHtmlGridDoel>(*m_grdGetuigen);

    const Kopvlak notitie =
        MaakKopvlak(m_splitter, u"pnlGeboorteNotitie"_s, u"pnlGeboorteNotitieKop"_s, Vertaal(u"Notitie"_s));
    m_pnlNotitie = notitie.paneel;
    m_notitie = new QPlainTextEdit(m_pnlNotitie);
    m_notitie->setObjectName(u"_BIRTNOTE"_s);
    notitie.zetRomp(m_notitie);
    m_splitter->setStretchFactor(0, 2);
    m_splitter->setStretchFactor(1, 1);

    m_betrokkenen = std::make_unique<ClsBetrokkenenmenu>(venster, bewerkingen, ClsBetrokkenenmenu::Soort::Geboorte,
                                                         *m_grdGetuigen, this);
    // Keeps the tab image in step with the note while the user types and also when the text is set
    // by code. Titel() is passed back so that the caption stays as it is.
    connect(m_notitie, &QPlainTextEdit::textChanged, this, [this] {
        zetKop(Titel(), ClsTabGeboorteIndeling::TabAfbeelding(Nsinstellingen::PreferencesScreen.ShowTabNote,
                                                              m_notitie->toPlainText()));
    });
    zetKop(Vertaal(u"Geboorte"_s), -1);
    // Needs the note, the persons panel and the strip, so it runs when all of them exist.
    TabGeboorteIndelen();
}

ClsPaginaGeboorte::~ClsPaginaGeboorte() = default;

// Each kop call starts one of the three events, and the rows that follow belong to it. The
// controls exist already; only their places are decided here.
void ClsPaginaGeboorte::bouwGegevens()
{
    const auto kind = [this](const char16_t* naam) { return m_pnlGegevens->findChild<QWidget*>(QString::fromUtf16(naam)); };
    ClsGebeurtenisrooster r(m_pnlGegevens);
    r.kop(kind(u"lblGeboorteGeboorte"));
    r.rij(kind(u"LblTGTijd"), {kind(u"_BIRTTIME"), kind(u"LblTGLengte"), kind(u"_BIRTLENG"), kind(u"LblTGGewicht"),
                               kind(u"_BIRTWEIG"), kind(u"_STIL")});
    r.regel(kind(u"LblTGBron1"), kind(u"_BIRTSOUR"));
    r.kop(kind(u"lblGeboorteAangifte"));
    r.regel(kind(u"LblAGDatum"), kind(u"_BIRRDATE"), kind(u"LblTGBron2"), kind(u"_BIRRSOUR"));
    r.kop(kind(u"lblGeboorteDoop"), kind(u"imgGeboorteritueel"));
    r.regel(kind(u"LblTGDatum1"), kind(u"_BAPTDATE2"), kind(u"LblTGPlaats"), kind(u"_BAPTPLAC2"));
    r.regel(kind(u"LblTGBron3"), kind(u"_BAPTSOUR"));
}

// Can be called again at any time, as it only sets the font, sizes and tab order of existing
// controls. It depends on the font scale, the panel width and m_strookHoogte.
void ClsPaginaGeboorte::TabGeboorteIndelen()
{
    const int fontSize = Nsstyle::ScaleOffset();
    QFont f = font();
    f.setPixelSize(fontSize);
    setFont(f);
    // The layout places the controls; the short fields keep their scaled widths, the
    // fields of a source or place take the width that is left.
    const ClsIndeling l = ClsTabGeboorteIndeling::Schalen(fontSize, m_pnlTop->width(), m_strookHoogte);
    for (const char16_t* naam : {u"_BIRTTIME", u"_BIRTLENG", u"_BIRTWEIG", u"_BIRRDATE", u"_BAPTDATE2"})
        if (QWidget* w = m_pnlGegevens->findChild<QWidget*>(QString::fromUtf16(naam)))
            w->setFixedWidth(std::max(l.plaats(QString::fromUtf16(naam)).breedte, w->minimumSizeHint().width()));
    // A height of 0 leaves no room for the strip when there are no media to show.
    m_miniaturen->setFixedHeight(std::max(0, m_strookHoogte));
    QWidget* vorige = nullptr;
    for (const QString& naam : ClsTabGeboorteIndeling::Tabvolgorde()) {
        // The persons panel and the note lie outside m_pnlGegevens, so a search by name in that
        // panel would not find them.
        QWidget* w = naam == u"pnlGeboorteGetuigen"_s ? m_pnlGetuigen
            : naam == u"_BIRTNOTE"_s                   ? static_cast<QWidget*>(m_notitie)
                                                       : m_pnlGegevens->findChild<QWidget*>(naam);
        // The order is a chain of pairs, so the first control has no predecessor to link to.
        if (vorige != nullptr && w != nullptr)
            QWidget::setTabOrder(vorige, w);
        vorige = w;
    }
}

void ClsPaginaGeboorte::Opbouwen(bool getoond)
{
    (void)getoond;
    TabGeboorteOpbouwen();
}

void ClsPaginaGeboorte::Leegmaken()
{
    m_grdGetuigen->setRowCount(1);
    m_grdGetuigen->zetCel(0, 0, QString());
    m_miniaturen->clear();
    m_miniaturen->hide();
    // Has to be 0 before TabGeboorteIndelen below, which would otherwise reserve the height of the
    // previous person's strip.
    m_strookHoogte = 0;
    zetKop(Vertaal(u"Geboorte"_s), -1);
    TabGeboorteIndelen();
}

// Takes the note text as it stands in the edit, so the tab image reflects what is in the field at
// this moment.
void ClsPaginaGeboorte::TabGeboorteOpbouwen()
{
    const auto& scherm = Nsinstellingen::PreferencesScreen;
    const auto& schermMain = Nsinstellingen::PreferencesScreenMain;
    zetKop(Vertaal(u"Geboorte"_s), ClsTabGeboorteIndeling::TabAfbeelding(scherm.ShowTabNote, m_notitie->toPlainText()));
    ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
    if (view != nullptr)
        ClsPersoonHoofdvenster::VulGrid(*view, TokenGetuigenGeboorte, *m_getuigenDoel);
    // The caption and the persons are up to date by now; the work on media and layout waits until
    // the page is current.
    if (m_venster.HuidigePagina() != Pagina)
        return;
    m_miniaturen->hide();
    m_miniaturen->clear();
    m_strookHoogte = 0;
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (view != nullptr && view->persoonId != 0 && db != nullptr && schermMain.ShowThumbnail) {
        const uint32_t id = uint32_t(view->persoonId);
        // Adds up the media of the birth events first, so that the full media list is fetched only
        // for a person who has some.
        uint32_t aantal = 0;
        for (const int code : ClsTabGeboorteIndeling::Gebeurtenissen)
            aantal += db->aantalMateriaalMetGebeurtenis(id, 1, code, id);
        if (aantal != 0
            && m_miniaturen->Vullen(db->materiaalVanRecord(id, 1), [id](const ClsMateriaalHoofdvenster& rij) {
                   // For these events the event id is the person's own id, unlike a fact, which
                   // has an id of its own. The kind must be tested too, as it tells which event
                   // the row belongs to.
                   return ClsTabGeboorteIndeling::IsGeboortegebeurtenis(rij.MateriaalGebeurtenis) && rij.GebeurtenisId == id;
               }) > 0) {
            m_strookHoogte = ClsTabGeboorteIndeling::StrookHoogte;
            // The thumbnails are 10 pixels smaller than the strip: a strip of 110 would hold
            // thumbnails of 100.
            m_miniaturen->zetMiniatuurgrootte(m_strookHoogte - 10);
            m_miniaturen->show();
        }
    }
    // Also needed when no media were found, because the strip's height went back to 0 above.
    TabGeboorteIndelen();

    const bool tonen = schermMain.ShowNote;
    // isVisibleTo tells whether the panel would show along with the page. isVisible would be false
    // for a shown panel whenever the page itself is hidden.
    if (tonen != m_pnlNotitie->isVisibleTo(this)) {
        m_pnlNotitie->setVisible(tonen);
        if (tonen) {
            // The split is set only when the panel comes back, so a division the user has dragged
            // survives an ordinary refresh.
            const int boven = ClsTabGeboorteIndeling::BovenpaneelHoogte(Nsprogrammasettings::MainScreen.PanelLeftHeight);
            // The note keeps at least 1 pixel: with a splitter height of 300 and an upper part of
            // 320 the difference would be -20.
            m_splitter->setSizes({boven, std::max(1, m_splitter->height() - boven)});
        }
    }
    m_notitie->setStyleSheet(u"QPlainTextEdit { background: %1; }"_s.arg(NsKleuren::NaarQColor(scherm.ColorSecondary).name()));
}
