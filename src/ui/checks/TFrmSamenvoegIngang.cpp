/*
 * Shows the summaries of two persons side by side and lets the user swap them, declare them no
 * duplicates of each other, or accept the dialog. The caller sets persoon1Id and persoon2Id and
 * then calls ToonPersonen, which builds both summaries and sizes the window from their rows;
 * swapping takes the same path. Accepting only closes the dialog with its result; nothing here
 * calls the opener. That opener is one static shared by all instances, and whether it is filled
 * decides if the merge button is enabled.
 */
#include "ui/checks/TFrmSamenvoegIngang.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TFrmVensters.h"
#include "ui/base/Vensterinformatie.h"
#include "ui/checks/TFrmControle.h"
#include "ui/checks/TFrmUitsluitenDubbelen.h"
#include "ui/lists/ClsPersonenlijstAanroepen.h"
#include "ui/person/ClsSamenvattingVlak.h"
#include "ui/person/NsSamenvatting.h"
#include "ui/person/TCmpSamenvatting.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QPushButton>
#include <QLayout>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

TFrmSamenvoegIngang::Samenvoegopener& opener()
{
    // Made at the first call, so another unit may install its opener during static initialisation
    // whatever the order. It starts empty, which counts as no merge window.
    static TFrmSamenvoegIngang::Samenvoegopener o;
    return o;
}

constexpr char16_t Sectie[] = u"MergeEntrance";
// The same place and size as in Standaardindeling; change the two together.
constexpr ClsVensterbasis::Schermplaats Standaardplaats{150, 150, 600, 600};

} // namespace

void TFrmSamenvoegIngang::ZetSamenvoegvenster(Samenvoegopener o)
{
    // Replaces an earlier opener; an empty one disables the button again. A window that is already
    // open notices at its next showEvent or ToonPersonen.
    opener() = std::move(o);
}

const TFrmSamenvoegIngang::Samenvoegopener& TFrmSamenvoegIngang::Samenvoegvenster()
{
    return opener();
}

TFrmSamenvoegIngang::TFrmSamenvoegIngang(QObject* eigenaar) : ClsVensterDialoog(eigenaar, Randstijl::Aanpasbaar)
{
    setObjectName(u"FrmSamenvoegIngang"_s);
    setWindowTitle(u"Samenvoegingang"_s);
    resize(635, 299);
    PanelTopBottomLeft = new QWidget(this);
    PanelTopBottomLeft->setObjectName(u"PanelTopBottomLeft"_s);
    PanelTopBottomRight = new QWidget(this);
    PanelTopBottomRight->setObjectName(u"PanelTopBottomRight"_s);
    samenvatting1 = new TCmpSamenvatting(PanelTopBottomLeft);
    samenvatting2 = new TCmpSamenvatting(PanelTopBottomRight);
    // No margins inside the halves: pasBreedteAan counts only the rows and the spacing between the
    // halves.
    for (auto [paneel, samenvatting] : {std::pair{PanelTopBottomLeft, samenvatting1}, {PanelTopBottomRight, samenvatting2}})
        ClsFormulierbouwer(paneel, ClsFormulierbouwer::zonderMarges()).ruim(samenvatting);
    PanelBottom = new QWidget(this);
    PanelBottom->setObjectName(u"PanelBottom"_s);
    ButtonVerwisselen = new QPushButton(u"Personen verwisselen"_s, PanelBottom);
    ButtonVerwisselen->setObjectName(u"ButtonVerwisselen"_s);
    ButtonGeenDubbelen = new QPushButton(u"Geen dubbelen"_s, PanelBottom);
    ButtonGeenDubbelen->setObjectName(u"ButtonGeenDubbelen"_s);
    ButtonNaarSamenvoegen = new QPushButton(u"Naar samenvoegen"_s, PanelBottom);
    ButtonNaarSamenvoegen->setObjectName(u"ButtonNaarSamenvoegen"_s);
    // Push buttons in a QDialog are auto-default, so without this Enter could press one of these
    // answers.
    for (QPushButton* knop : {ButtonVerwisselen, ButtonGeenDubbelen, ButtonNaarSamenvoegen})
        knop->setAutoDefault(false);
    ClsFormulierbouwer(PanelBottom, ClsFormulierbouwer::Marges{16, 8, 16, 8, 0})
        .rij({ButtonVerwisselen, ButtonGeenDubbelen, ButtonNaarSamenvoegen}, 0);
    {
        ClsFormulierbouwer b(this, ClsFormulierbouwer::Marges{0, 0, 0, 0, 0, 6});
        // Both halves share the width equally.
        b.ruimRij({PanelTopBottomLeft, PanelTopBottomRight});
        b.breedRij({PanelBottom}, 0);
    }
    // Layoutbestand goes in by address, so a path filled in after construction can still be seen.
    zetVensterkind({.soort = Vensterlijstsoort, .vertalen = true,
                    .layoutbestand = &Layoutbestand,
                    .sectie = Sectie,
                    .standaard = Standaardplaats,
                    .alleenBreedte = true});
    Construeer();
    connect(ButtonVerwisselen, &QPushButton::clicked, this, &TFrmSamenvoegIngang::ButtonVerwisselenClick);
    connect(ButtonGeenDubbelen, &QPushButton::clicked, this, &TFrmSamenvoegIngang::ButtonGeenDubbelenClick);
    connect(ButtonNaarSamenvoegen, &QPushButton::clicked, this, &QDialog::accept);
}

TFrmSamenvoegIngang::~TFrmSamenvoegIngang()
{
    // Only the window's own record goes; a window registered later under the same kind keeps its
    // record.
    const auto gevonden = VensterRegister.zoekRecord(Vensterlijstsoort);
    if (gevonden && gevonden->venster == this)
        VensterRegister.verwijderRecord(Vensterlijstsoort);
}

void TFrmSamenvoegIngang::zetKnoppenHoogte(int hoogte)
{
    // Call this before ToonPersonen, which adds the band to the window's height only when it is
    // not hidden.
    PanelBottom->setVisible(hoogte > 0);
    PanelBottom->setMinimumHeight(std::max(0, hoogte));
}

void TFrmSamenvoegIngang::ToonPersonen()
{
    // Build comes first: the height and the width below are both measured from the rows it makes.
    samenvatting1->Build(persoon1Id, u"Te behouden persoon"_s);
    samenvatting2->Build(persoon2Id, u"Te verwijderen persoon"_s);
    const size_t n = std::max(samenvatting1->regels.size(), samenvatting2->regels.size());
    // The buttons count also while the window is still hidden.
    const int bodem = !PanelBottom->isHidden() ? std::max(PanelBottom->minimumHeight(), PanelBottom->sizeHint().height()) : 0;
    // The longer summary sets the height. 12 rows of 18 with a band of 40 give 216 + 40 + 10 =
    // 266; 3 rows without a band give 64 and so the minimum of 150.
    resize(width(), std::max(150, int(n) * (samenvatting1->regelHoogte) + bodem + 10));
    pasBreedteAan();
    ButtonNaarSamenvoegen->setEnabled(bool(opener()));
}

void TFrmSamenvoegIngang::ButtonVerwisselenClick()
{
    samenvatting1->Wis();
    samenvatting2->Wis();
    // Only the ids change places; ToonPersonen then rebuilds both sides, so the left one stays the
    // person to keep.
    std::swap(persoon1Id, persoon2Id);
    ToonPersonen();
    // The hook may be unset. After the swap persoon1Id is the new person to keep, and that one is
    // followed.
    if (PersonenlijstAanroepen().volgPersoon)
        PersonenlijstAanroepen().volgPersoon(persoon1Id);
}

void TFrmSamenvoegIngang::ButtonGeenDubbelenClick()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    // Kept outside the database branch, because the results window drops the pair even when
    // nothing could be stored.
    uint32_t a = persoon1Id;
    uint32_t b = persoon2Id;
    if (db != nullptr && db->isGeopend && !samenvatting1->regels.empty() && !samenvatting2->regels.empty()) {
        // Takes the person from the second row of a summary; with fewer rows, or an id of 0 there,
        // the window's own id stands.
        const auto persoonVan = [](const TCmpSamenvatting& s, uint32_t standaard) {
            return s.regels.size() > 1 && s.regels[1].personId != 0 ? uint32_t(s.regels[1].personId) : standaard;
        };
        a = persoonVan(*samenvatting1, a);
        b = persoonVan(*samenvatting2, b);
        ClsKoppelingRecord paar;
        paar.Persoon1Id = a;
        paar.Persoon2Id = b;
        paar.KoppelingRol = int16_t(NsKoppelingrollen::GeenDubbel);
        // A pair declared before is refused and logged; the rest goes on all the same.
        db->voegKoppelingToe(paar, false, true, true);
        VensterVerversen();
        if (TFrmUitsluitenDubbelen* lijst = TFrmUitsluitenDubbelen::Geregistreerd())
            lijst->Ververs();
    }
    if (TFrmControle* resultaten = TFrmControle::Geregistreerd()) {
        // The results may hold the pair either way round, so both orders are removed.
        resultaten->VerwijderPaar(a, b);
        resultaten->VerwijderPaar(b, a);
    }
    reject();
}

void TFrmSamenvoegIngang::Standaardindeling(QObject*)
{
    // First back to the normal state, so that the move and resize apply to a window that is not
    // maximised.
    setWindowState(Qt::WindowNoState);
    move(150, 150);
    resize(600, 600);
}

void TFrmSamenvoegIngang::pasBreedteAan()
{
    // With a widest row of 400 and a spacing of 6 the window needs 800 + 6 + 2 = 808. A window of
    // 700 grows to that, one of 900 stays as it is, and a screen of 800 caps it at 800.
    int helft = 0;
    for (const TCmpSamenvatting* s : {samenvatting1, samenvatting2})
        helft = std::max(helft, NsSamenvatting::Breedte(s->regels, s->regelHoogte, s->PaintBox->logicalDpiY()));
    // Without a screen the window's own width is the limit, so it does not grow.
    const int scherm = screen() != nullptr ? screen()->availableGeometry().width() : width();
    const int nodig = std::min(scherm, 2 * helft + layout()->spacing() + 2);
    if (nodig > width())
        resize(nodig, height());
}

void TFrmSamenvoegIngang::showEvent(QShowEvent* gebeurtenis)
{
    // The opener may have been installed after this window was made.
    ButtonNaarSamenvoegen->setEnabled(bool(opener()));
    ClsVensterDialoog::showEvent(gebeurtenis);
    pasBreedteAan();   // the stored width is the least it gets
}

