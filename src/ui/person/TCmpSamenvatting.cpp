/*
 * Shows one person's summary inside another window. Build fills regels through
 * NsSamenvatting::Bouw and then asks PaintBox to repaint; PaintBox was handed regels at
 * construction, so it paints the rows this widget owns. persoonKleur goes along as a callback and
 * gives the rows that name a person their colour.
 */
#include "ui/person/TCmpSamenvatting.h"

#include "database/ClsDatabase.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/Nsinstellingen.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/person/ClsSamenvattingVlak.h"
#include "ui/person/NsSamenvatting.h"
#include "util/Nskestrum.h"


TCmpSamenvatting::TCmpSamenvatting(QWidget* eigenaar, ClsDatabase* database)
    : QWidget(eigenaar), regelHoogte(NsSamenvatting::RegelHoogte()), database(database)
{
    setObjectName(QStringLiteral("CmpSamenvatting"));
    resize(320, 240);
    PaintBox = new ClsSamenvattingVlak(this, regels, true, false);
    PaintBox->setObjectName(QStringLiteral("PaintBox"));
    PaintBox->regelHoogte = regelHoogte;
    QPalette p = PaintBox->palette();
    p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
    PaintBox->setPalette(p);
    ClsFormulierbouwer(this, ClsFormulierbouwer::zonderMarges()).ruim(PaintBox);
}

TCmpSamenvatting::~TCmpSamenvatting() = default;

// The class is worked out on a copy, because the record passed in is const and
// bepaalVerwantschapsklasse changes it. A tree role goes before a personal colour: an ancestor
// with GebruikKleur set still gets ColorAncestors.
int32_t TCmpSamenvatting::persoonKleur(const ClsPersoonRecord& persoon)
{
    ClsPersoonRecord p = persoon;
    p.bepaalVerwantschapsklasse();
    const auto& s = Nsinstellingen::PreferencesScreen;
    switch (p.verwantschapsklasse) {
    case ClsPersoonRecord::KlasseReferentiepersoon: return s.ColorTreeRoot;
    case ClsPersoonRecord::KlasseVoorouder: return s.ColorAncestors;
    case ClsPersoonRecord::KlasseNakomeling: return s.ColorDescendants;
    default: return p.vlag(ClsPersoonRecord::GebruikKleur) ? p.Kleur : s.ColorStandard;
    }
}

void TCmpSamenvatting::Build(uint32_t persoonId, const QString& kop)
{
    // The open tree is looked up on each call, so a frame made without a database follows a later
    // change of tree.
    ClsDatabase* db = database ? database : Nskestrum::OpenDatabase;
    regels.clear();
    if (!db)
        return;
    NsSamenvatting::Opties opties;
    opties.kop = kop;
    opties.metId = true;
    opties.persoonKleur = &TCmpSamenvatting::persoonKleur;
    regels = NsSamenvatting::Bouw(*db, persoonId, opties);
    if (!regels.empty())
        PaintBox->update();
}

void TCmpSamenvatting::Wis()
{
    regels.clear();
    PaintBox->update();
}
