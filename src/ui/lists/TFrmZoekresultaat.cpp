/*
 * Shows the persons of one search as rows of a single-column grid whose text is worked out on
 * demand from m_personen. Toon fills a new window with the condition and the persons before
 * showing it, since showEvent writes the count in the status bar. Double click, Enter and the
 * navigation keys pass a person's id to the callbacks in PersonenlijstAanroepen, and link events
 * go to m_matchbox. The stored condition describes the result in the report and becomes the rule
 * of a group saved from it. While the window is active, the idle service drives the hover summary
 * and the online queue.
 */
#include "ui/lists/TFrmZoekresultaat.h"

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/Nslijsthelper.h"
#include "reports/ClsRapportIntern.h"
#include "selection/ConditieBeschrijving.h"
#include "store/ClsBestandbasis.h"
#include "store/ClsConditieRecord.h"
#include "store/ClsGroepJoinRecord.h"
#include "store/ClsGroepRecord.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TFrmVensters.h"
#include "ui/lists/ClsLijstGrid.h"
#include "ui/lists/ClsPersonenlijstAanroepen.h"
#include "ui/lists/NsLijsticonen.h"
#include "ui/lists/Privacyvraag.h"
#include "platform/widgets/ClsIdleDienst.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/Nsinstellingen.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Gives the program's database only while it is open, otherwise null. Callers ask again on each
// use instead of keeping the pointer, because this window can outlast an open tree.
ClsDatabase* open()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    return db != nullptr && db->isGeopend ? db : nullptr;
}

} // namespace

TFrmZoekresultaat::TFrmZoekresultaat(QObject* eigenaar, const QString& titel)
    : ClsVensterFrame(eigenaar), m_titel(titel)
{
    setObjectName(u"FrmZoekresultaat"_s);
    setProperty(HelpContextEigenschap, 40021000);
    setProperty("titel", titel);
    resize(473, 602);
    ButLijst = new QToolButton(this);
    ButLijst->setObjectName(u"ButLijst"_s);
    ButLijst->setText(u"≡"_s);
    ButLijst->setToolTip(u"Overzicht..."_s);
    ButGroep = new QToolButton(this);
    ButGroep->setObjectName(u"ButGroep"_s);
    ButGroep->setText(u"G"_s);
    ButGroep->setToolTip(u"Bewaar als nieuwe groep..."_s);
    GrdPersonen = new ClsLijstGrid(this);
    GrdPersonen->setObjectName(u"GrdPersonen"_s);
    GrdPersonen->horizontalHeader()->hide();
    GrdPersonen->zetKolomAantal(1);
    GrdPersonen->zetAchtergrondkleur(QGuiApplication::palette().color(QPalette::Button));
    GrdPersonen->zetAfbeeldingen(NsLijsticonen::Regeliconen());
    // Row 0 holds no person, so an empty result has two rows: that one and one blank row.
    // ZetPersonen keeps the same minimum.
    GrdPersonen->zetRijAantal(2);
    // The grid stores no text of its own; a repaint after m_personen changes is enough to show the
    // new persons.
    GrdPersonen->zetCeltekstfunctie([this](int kolom, int rij) { return kolom == 0 ? GrdPersonenGetDisplText(rij) : QString(); });
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(u"StatusBar"_s);
    Status = new QLabel(StatusBar);
    StatusBar->addWidget(Status, 1);
    {
        ClsFormulierbouwer indeling(this, ClsFormulierbouwer::zonderMarges());
        indeling.rij({ButLijst, ButGroep}, 0);
        indeling.ruim(GrdPersonen);
        indeling.breedRij({StatusBar}, 0);
    }
    zetVensterkind({.soort = Vensterlijstsoort, .vertalen = true});
    Construeer();
    setWindowTitle(titel);

    connect(GrdPersonen, &ClsLijstGrid::celDubbelGeklikt, this, [this] { GrdPersonenDblClick(); });
    connect(GrdPersonen, &ClsLijstGrid::toetsNeer, this, [this](QKeyEvent* toets) {
        if (toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter)
            GrdPersonenDblClick();
    });
    // Acts on key release, when the grid's current row is the one the key led to. Only keys that
    // move the row count, so releasing another key does not make the main window follow. Unlike
    // Enter, which calls toonPersoon, this calls volgPersoon.
    connect(GrdPersonen, &ClsLijstGrid::toetsOp, this, [this](QKeyEvent* toets) {
        switch (toets->key()) {
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home:
        case Qt::Key_End:
            if (const ClsPersoonRecord* p = persoonOp(GrdPersonen->huidigeRij());
                p != nullptr && PersonenlijstAanroepen().volgPersoon)
                PersonenlijstAanroepen().volgPersoon(p->Id);
            break;
        default: break;
        }
    });
    connect(GrdPersonen, &ClsLijstGrid::linkGeklikt, this, &TFrmZoekresultaat::GrdPersonenAnchorClick);
    connect(GrdPersonen, &ClsLijstGrid::linkBinnen, this, &TFrmZoekresultaat::GrdPersonenAnchorEnter);
    connect(GrdPersonen, &ClsLijstGrid::linkBuiten, this, &TFrmZoekresultaat::GrdPersonenAnchorExit);
    connect(ButLijst, &QToolButton::clicked, this, &TFrmZoekresultaat::ButLijstClick);
    connect(ButGroep, &QToolButton::clicked, this, [this] { ButGroepClick(); });
    zetKnoppen();
}

// The idle service holds a callback that captures this window, so the registration must be gone
// before the object is.
TFrmZoekresultaat::~TFrmZoekresultaat()
{
    ClsIdleDienst::Instantie().Afmelden(this);
}

// Every call makes a separate window and, unlike windows that exist once, enters nothing in
// VensterRegister. The persons are copied, so the caller's vector need not outlive the call.
TFrmZoekresultaat* TFrmZoekresultaat::Toon(QWidget* eigenaar, const QString& titel, const ClsConditie& zoekvraag,
                                           const std::vector<ClsPersoonRecord>& personen, TFrmVensters* vensterlijst)
{
    auto* venster = new TFrmZoekresultaat(eigenaar, titel);
    venster->Vensterlijst = vensterlijst;
    venster->ZetZoekvraag(zoekvraag);
    venster->ZetPersonen(personen);
    venster->show();
    return venster;
}

void TFrmZoekresultaat::ZetZoekvraag(const ClsConditie& conditie)
{
    m_zoekvraag = conditie;
}

void TFrmZoekresultaat::ZetPersonen(const std::vector<ClsPersoonRecord>& personen)
{
    m_personen = personen;
    // One row per person plus row 0, with at least one row below it: 3 persons give 4 rows, and
    // none gives max(1, 0) + 1 = 2.
    GrdPersonen->zetRijAantal(std::max<int>(1, int(m_personen.size())) + 1);
    GrdPersonen->ververs();
}

const ClsPersoonRecord* TFrmZoekresultaat::persoonOp(int rij) const
{
    // Row 1 is index 0, so with 3 persons row 3 gives index 2 and row 4 gives null. The test for
    // rij >= 1 comes first because rij - 1 would otherwise wrap to a huge value in size_t. The
    // pointer refers into m_personen and is valid only until ZetPersonen replaces the vector.
    return rij >= 1 && size_t(rij - 1) < m_personen.size() ? &m_personen[size_t(rij - 1)] : nullptr;
}

void TFrmZoekresultaat::zetKnoppen()
{
    // Saving a group writes to the tree: not while writing is held back.
    ButGroep->setEnabled(!ClsBestandbasis::schrijfwachtHoudtTegen());
}

// Returns markup, so the name goes through TextToHtml before it is joined to the rest. Row 0, the
// blank row of an empty result and a closed database all give an empty text.
QString TFrmZoekresultaat::GrdPersonenGetDisplText(int rij) const
{
    const ClsPersoonRecord* p = persoonOp(rij);
    ClsDatabase* db = open();
    if (p == nullptr || db == nullptr)
        return QString();
    return Nslijsthelper::FontColor(*p) + Nsstringtool::TextToHtml(db->persoonWeergavenaam(*p, true, false)) +
           Nslijsthelper::PersonLine(*p, true) + u"</FONT>"_s;
}

void TFrmZoekresultaat::GrdPersonenDblClick()
{
    // The callback may not have been set, so it is tested before the call, as it is for the keys
    // and for a new group.
    if (const ClsPersoonRecord* p = persoonOp(GrdPersonen->huidigeRij()); p != nullptr && PersonenlijstAanroepen().toonPersoon)
        PersonenlijstAanroepen().toonPersoon(p->Id);
}

void TFrmZoekresultaat::GrdPersonenAnchorClick(const QString& anker)
{
    m_matchbox.Klik(anker);
}

void TFrmZoekresultaat::GrdPersonenAnchorEnter(const QString& anker, const QPoint& schermpunt)
{
    m_matchbox.Binnen(anker, schermpunt);
}

void TFrmZoekresultaat::GrdPersonenAnchorExit()
{
    m_matchbox.Buiten();
}

void TFrmZoekresultaat::ButLijstClick()
{
    ClsDatabase* db = open();
    if (db == nullptr)
        return;
    MetPrivacyvraag([&] {
        ClsRapportIntern rapport(Vertaal(u"Zoekresultaat"_s), QString());
        QString& t = rapport.tekst;
        t += u"<table>"_s;
        t += u"<tr><td><b>"_s + Vertaal(u"Groep"_s) + u"</b></td></tr>"_s;
        t += u"<tr><td  bgcolor=\"#F0F0F0\">"_s + Vertaal(u"Zoekresultaat"_s) + u" ("_s +
             QString::number(m_personen.size()) + u")</td></tr>"_s;
        t += u"<tr><td>"_s + Vertaal(u"Selectie"_s) + u": "_s + Nsstringtool::TextToHtml(beschrijving(m_zoekvraag)) +
             u"</td></tr>"_s;
        t += u"<tr><td>&nbsp;</td></tr><tr><td>&nbsp;</td></tr>"_s;
        t += u"<tr><td><i>"_s + Vertaal(u"Personen:"_s) + u"</i></td></tr>"_s;
        for (const ClsPersoonRecord& gevonden : m_personen) {
            // Reads the person again by id, so the report shows the name as it is now and not as
            // it was when the search ran. A person who comes back with Id 0 gets no line.
            const ClsPersoonRecord p = db->leesPersoon(gevonden.Id);
            if (p.Id != 0)
                t += u"<tr><td>"_s + Nsstringtool::TextToHtml(db->persoonWeergavenaam(p, true, false)) + u"</td></tr>"_s;
        }
        t += u"</table>"_s;
        rapport.finish();
    });
}

uint32_t TFrmZoekresultaat::ButGroepClick()
{
    ClsDatabase* db = open();
    // Writing can become held back after the button was last enabled, so the condition is tested
    // again here.
    if (db == nullptr || ClsBestandbasis::schrijfwachtHoudtTegen())
        return 0;
    ClsGroepRecord groep;
    {
        // The group, its rule and its members reach the disk together.
        ClsBewerkingsblok blok(*db);
        groep.zetSoort(ClsGroepRecord::Selectiegroep);
        groep.NaamId = db->groepteksten.tekstId(beschrijving(m_zoekvraag), true);
        // The group is added before its rule and members because both refer to groep.Id.
        if (!db->voegGroepToe(groep))
            return 0;
        ClsConditieRecord conditie = ClsConditieRecord::ClsConditieRecordVeld(int32_t(groep.Id), m_zoekvraag);
        db->voegConditieRecordToe(conditie);
        std::vector<ClsGroepJoinRecord> leden;
        leden.reserve(m_personen.size());
        for (const ClsPersoonRecord& p : m_personen)
            leden.emplace_back(p.Id, Joinsoort::Persoon, groep.Id, Joinsoort::Groep);
        db->voegGroepLedenToe(leden);
        // The inner scope ends just after this, so the editing block is finished before toonGroep
        // lets other windows look at the group.
        if (!blok.voltooi())
            return 0;
    }
    if (PersonenlijstAanroepen().toonGroep && groep.Id != 0)
        PersonenlijstAanroepen().toonGroep(groep.Id);
    close();
    // Taken from the local record, so the result does not depend on the window that has just been
    // closed.
    return groep.Id;
}

void TFrmZoekresultaat::IdleHandler()
{
    if (ClsDatabase* db = open())
        db->verwerkOnlineWachtrij();
    // Stap gets a function that turns a point in the viewport into a person id. A point outside
    // the cells, or on a row without a person, gives 0.
    m_zweef.Stap(GrdPersonen->viewport(), [this](const QPoint& punt) -> uint32_t {
        int kolom = 0;
        int rij = 0;
        const ClsPersoonRecord* p = GrdPersonen->celOp(punt, kolom, rij) ? persoonOp(rij) : nullptr;
        return p != nullptr ? p->Id : 0;
    });
}

void TFrmZoekresultaat::showEvent(QShowEvent* gebeurtenis)
{
    // Colour, count and title are set at each show, so a changed preference or language is picked
    // up. The title is built from m_titel and not from the current window title, which would gain
    // the suffix again each time.
    GrdPersonen->zetSelectieKleur(NsKleuren::NaarQColor(Nsinstellingen::PreferencesScreen.ColorSelection));
    Status->setText(Vertaal(u"Aantal personen:"_s) + u" "_s + QString::number(m_personen.size()));
    zetKnoppen();
    setWindowTitle(Vertaal(m_titel) + Nskestrum::CaptionSuffix);
    ClsVensterFrame::showEvent(gebeurtenis);
}

void TFrmZoekresultaat::resizeEvent(QResizeEvent* gebeurtenis)
{
    ClsVensterFrame::resizeEvent(gebeurtenis);
    // The only column takes the grid's width (the header stretches it as the grid resizes).
    GrdPersonen->horizontalHeader()->setStretchLastSection(true);
}

void TFrmZoekresultaat::changeEvent(QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            HoudOpScherm();
            zetKnoppen();
            // Registered only while active, so that with several result windows open just the
            // active one does idle work.
            ClsIdleDienst::Instantie().Aanmelden(this, [this] { IdleHandler(); });
        } else {
            ClsIdleDienst::Instantie().Afmelden(this);
        }
    }
    ClsVensterFrame::changeEvent(gebeurtenis);
}

void TFrmZoekresultaat::hideEvent(QHideEvent* gebeurtenis)
{
    // A hidden window must not go on receiving idle calls, and the link exit is reported here
    // because the mouse may still be over a box when the window disappears.
    ClsIdleDienst::Instantie().Afmelden(this);
    GrdPersonenAnchorExit();
    ClsVensterFrame::hideEvent(gebeurtenis);
}

