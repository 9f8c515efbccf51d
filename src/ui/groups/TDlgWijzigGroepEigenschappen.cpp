/*
 * Edits a group's name and its list of rules. Adding, changing and removing work directly on the
 * caller's vector, and each ends in VerversRegels, which sorts it again and refreshes the grid.
 * The grid keeps no rule texts: it asks for them by row, so a row number must stay an index into
 * the vector. Storing waits for ButOKClick, where regelsGewijzigd tells whether the rules of an
 * existing group take part. Apart from this, an idle callback shows a hint for the rule under the
 * pointer while Ctrl is held.
 */
#include "ui/groups/TDlgWijzigGroepEigenschappen.h"

#include "database/ClsDatabase.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "platform/widgets/NsKleuren.h"
#include "selection/ConditieBeschrijving.h"
#include "selection/NsGroepcommandos.h"
#include "settings/Nsinstellingen.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TFrmHint.h"
#include "ui/groups/TDlgGroepSelectie.h"
#include "ui/groups/TDlgSelectie.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QLabel* vet(const QString& tekst, const char* naam, QWidget* ouder)
{
    auto* l = new QLabel(tekst, ouder);
    l->setObjectName(QString::fromLatin1(naam));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The tree's description is markup already (a person's name and the rule, each escaped);
// the plain one is escaped here, so that a text is escaped once.
QString omschrijving(const ClsConditieRecord& regel)
{
    // A tree object that exists but isn't open counts as no tree; the rule is then described from
    // its record alone.
    ClsDatabase* db = Nskestrum::OpenDatabase;
    return db != nullptr && db->isGeopend ? db->conditieOmschrijving(regel) : Nsstringtool::TextToHtml(ConditieBeschrijving(regel), 0, false, false);
}

} // namespace

// A null orig means a new group. Both pointers are kept and used up to OK, so what they point to
// must outlive the dialog.
TDlgWijzigGroepEigenschappen::TDlgWijzigGroepEigenschappen(QObject* eigenaar, const ClsGroepRecord* orig,
                                                           std::vector<ClsConditieRecord>* lijst)
    : ClsVensterDialoog(eigenaar), regels(lijst), origineel(orig)
{
    setObjectName(u"DlgWijzigGroepEigenschappen"_s);
    setWindowTitle(u"Groepeigenschappen"_s);
    setProperty(HelpContextEigenschap, Helpcontext);
    auto* kader = new QFrame(this);
    kader->setFrameShape(QFrame::StyledPanel);
    EdtNaam = new QLineEdit(kader);
    EdtNaam->setObjectName(u"EdtNaam"_s);
    GrdConditie = new ClsHtmlGrid(kader);
    GrdConditie->setObjectName(u"GrdConditie"_s);
    GrdConditie->setColumnCount(2);
    GrdConditie->setRowCount(1);
    GrdConditie->zetStandaardRijhoogte(21);
    GrdConditie->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdConditie->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdConditie->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GrdConditie->zetTerugloop(true);   // a long rule goes on at the next line, never cut at the edge
    GrdConditie->setMinimumSize(300, 150);
    GrdConditie->setMouseTracking(true);
    // The grid has one row even when there are no rules, so row 0 can be asked for without a rule
    // behind it; the bounds test then gives an empty text. The second column is filler and shows
    // nothing.
    GrdConditie->zetCeltekstfunctie([this](int kolom, int rij) {
        if (regels == nullptr || regels->empty() || rij < 0 || size_t(rij) >= regels->size())
            return QString();
        return u"<FONT>"_s + (kolom == 0 ? Beschrijving(rij) : QString()) + u"</FONT>"_s;
    });
    ButToevoegen = new QPushButton(u"Toevoegen"_s, kader);
    ButToevoegen->setObjectName(u"ButToevoegen"_s);
    ButWijzigen = new QPushButton(u"Wijzigen"_s, kader);
    ButWijzigen->setObjectName(u"ButWijzigen"_s);
    ButVerwijderen = new QPushButton(u"Verwijderen"_s, kader);
    ButVerwijderen->setObjectName(u"ButVerwijderen"_s);
    for (QPushButton* k : {ButToevoegen, ButWijzigen, ButVerwijderen})
        k->setMinimumSize(75, 25);
    {
        ClsFormulierbouwer vak(kader, ClsFormulierbouwer::Marges{9, 9, 9, 9, 6, 6});
        vak.voeg(vet(u"Groepnaam"_s, "LblGroep", kader), 0);
        vak.breedRij({EdtNaam}, 0);
        vak.voeg(vet(u"Selectie"_s, "Label1", kader), 0);
        // The rules take the room; their buttons stand at their right, at the top.
        ClsFormulierbouwer& k = vak.kolommen(1);
        k.ruim(GrdConditie);
        k.nieuweKolom(0);
        for (QPushButton* knop : {ButToevoegen, ButWijzigen, ButVerwijderen})
            k.breedRij({knop}, 0);
    }
    ButOK = new QPushButton(u"OK"_s, this);
    ButOK->setObjectName(u"ButOK"_s);
    ButOK->setDefault(true);
    ButAnnuleer = new QPushButton(u"Annuleer"_s, this);
    ButAnnuleer->setObjectName(u"ButAnnuleer"_s);
    for (QPushButton* k : {ButOK, ButAnnuleer})
        k->setMinimumSize(75, 25);
    {
        ClsFormulierbouwer b(this, ClsFormulierbouwer::Marges{11, 11, 11, 11, 0, 6});
        b.ruim(kader);
        b.knoppen({ButOK, ButAnnuleer});
    }
    setMinimumSize(459, 303);
    zetVensterkind({.vertalen = true});
    Construeer();
    m_hint = new TFrmHint(this);
    // A copy, so the caller's record isn't altered by what happens in the dialog.
    if (origineel != nullptr)
        groep = *origineel;
    // The criterion that the first Toevoegen starts from; each added rule then takes its place.
    standaardConditie.ZetTekst(-980, -983, -1991, QString(), false, false, 0);

    // Both choosers follow one contract: true means the argument holds the new choice, false means
    // it was left as it was. The callers rely on this to drop a cancelled edit.
    kiesVeldconditie = [this](ClsConditie& conditie) {
        TDlgSelectie dialoog(this, conditie);
        if (dialoog.exec() != QDialog::Accepted)
            return false;
        conditie = dialoog.Criterion;
        return true;
    };
    kiesPersoonconditie = [this](ClsConditiePersoon& conditie, const QString& titel) {
        TDlgGroepSelectie dialoog(this, conditie);
        dialoog.setWindowTitle(titel);
        if (dialoog.exec() != QDialog::Accepted)
            return false;
        // The dialog is a local object, so its controls can still be read after exec() has
        // returned. A choice that can't be read counts as a cancel.
        const std::optional<ClsConditiePersoon> keuze = dialoog.LeesKeuze();
        if (!keuze)
            return false;
        conditie = *keuze;
        return true;
    };
    connect(ButToevoegen, &QPushButton::clicked, this, &TDlgWijzigGroepEigenschappen::ButToevoegenClick);
    connect(ButWijzigen, &QPushButton::clicked, this, &TDlgWijzigGroepEigenschappen::ButWijzigenClick);
    connect(ButVerwijderen, &QPushButton::clicked, this, &TDlgWijzigGroepEigenschappen::ButVerwijderenClick);
    connect(ButOK, &QPushButton::clicked, this, &TDlgWijzigGroepEigenschappen::ButOKClick);
    connect(ButAnnuleer, &QPushButton::clicked, this, &QDialog::reject);
    // The mouse press has already made the row current, so ButWijzigenClick finds it through
    // currentRow() and the signal's row and column can be dropped.
    connect(GrdConditie, &QTableWidget::cellDoubleClicked, this, [this] { ButWijzigenClick(); });
}

TDlgWijzigGroepEigenschappen::~TDlgWijzigGroepEigenschappen()
{
    // The idle callback captures this; left registered, it would be called on a destroyed dialog.
    // done() signs off too, but a dialog can be destroyed without passing through it.
    ClsIdleDienst::Instantie().Afmelden(this);
}

QString TDlgWijzigGroepEigenschappen::Beschrijving(int rij) const
{
    if (regels == nullptr || rij < 0 || size_t(rij) >= regels->size())
        return QString();
    return omschrijving((*regels)[size_t(rij)]);
}

// To be called after every change to the list: it restores the order, the row count, the row
// heights and the state of the buttons together. Afterwards a row number or a reference into the
// vector may stand for another rule.
void TDlgWijzigGroepEigenschappen::VerversRegels()
{
    if (regels == nullptr)
        return;
    // Each description is made once beforehand and not at every comparison, since it may have to
    // come from the tree.
    std::vector<std::pair<QString, ClsConditieRecord>> metTekst;
    metTekst.reserve(regels->size());
    for (const ClsConditieRecord& r : *regels)
        metTekst.emplace_back(omschrijving(r), r);
    // Stable, so rules whose texts differ in case alone, such as "Anna" and "anna", keep their
    // mutual order and don't change places at each refresh.
    std::stable_sort(metTekst.begin(), metTekst.end(), [](const auto& a, const auto& b) {
        return Nsstringtool::CompareLocale(a.first, b.first, Nsstringtool::IgnoreCase) < 0;
    });
    // Written back into the same vector, because the caller holds on to that one.
    for (size_t i = 0; i < metTekst.size(); ++i)
        (*regels)[i] = metTekst[i].second;
    // An empty list still keeps one blank row.
    GrdConditie->setRowCount(std::max<int>(1, int(regels->size())));
    pasRijhoogtesAan();
    GrdConditie->viewport()->update();
    // Rules can be added to a new group or to one of the kind Selectiegroep. OK needs at least one
    // rule and Verwijderen at least two: with a single rule, OK is enabled and Verwijderen is not.
    const bool nieuwOfVelden = origineel == nullptr || groep.Soort() == ClsGroepRecord::Selectiegroep;
    ButOK->setEnabled(!regels->empty());
    ButToevoegen->setEnabled(nieuwOfVelden);
    ButVerwijderen->setEnabled(regels->size() > 1);
}

void TDlgWijzigGroepEigenschappen::ButToevoegenClick()
{
    const bool nieuwOfVelden = origineel == nullptr || groep.Soort() == ClsGroepRecord::Selectiegroep;
    ClsDatabase* db = Nskestrum::OpenDatabase;
    // From here a closed tree is the same as none, so one null test covers both.
    if (db != nullptr && !db->isGeopend)
        db = nullptr;
    if (nieuwOfVelden && regels != nullptr) {
        ClsConditie conditie = standaardConditie;
        // The chooser works on a copy of the starting criterion; the list and the default change
        // after OK and with persons in an open tree.
        if (kiesVeldconditie(conditie) && db != nullptr && db->personen.aantal() > 0) {
            regels->push_back(ClsConditieRecord::ClsConditieRecordVeld(int32_t(groep.Id), conditie));
            regelsGewijzigd = true;
            // The next Toevoegen starts from the rule just added, which makes a series of similar
            // rules quicker to enter.
            standaardConditie = conditie;
        }
    }
    VerversRegels();
}

void TDlgWijzigGroepEigenschappen::ButWijzigenClick()
{
    const int rij = GrdConditie->currentRow();
    // currentRow() is -1 when nothing is selected, and the blank row of an empty list has no rule
    // either.
    if (regels == nullptr || regels->empty() || rij < 0 || size_t(rij) >= regels->size())
        return;
    WijzigRegel((*regels)[size_t(rij)]);
}

// Both kinds of rule are edited as a copy and written back after OK, so a cancel leaves the rule
// and regelsGewijzigd alone. The reference points into the vector that VerversRegels sorts, so
// regel must not be used after that call.
void TDlgWijzigGroepEigenschappen::WijzigRegel(ClsConditieRecord& regel)
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db != nullptr && !db->isGeopend)
        db = nullptr;
    if (regel.Soort == ClsConditieRecord::Veldconditie) {
        ClsConditie conditie = regel.Conditie;
        if (kiesVeldconditie(conditie) && db != nullptr && db->personen.aantal() > 0) {
            regel.ZetVeldconditie(conditie);
            regelsGewijzigd = true;
        }
    } else {
        // The title names the person the rule is about; it stays empty without an open tree, and
        // the rule can be edited all the same.
        QString titel;
        if (db != nullptr)
            titel = db->persoonWeergavenaam(db->leesPersoon(uint32_t(regel.PersoonId)), false, false);
        ClsConditiePersoon conditie = regel.ConditiePersoon;
        if (kiesPersoonconditie(conditie, titel)) {
            regel.ZetPersoonconditie(conditie);
            regelsGewijzigd = true;
        }
    }
    VerversRegels();
}

void TDlgWijzigGroepEigenschappen::ButVerwijderenClick()
{
    if (AskYesNo(Vertaal(u"Selectieregel verwijderen?"_s)) != 1)
        return;
    const int rij = GrdConditie->currentRow();
    // The last rule can't be removed, in line with the button state that VerversRegels sets.
    if (regels == nullptr || regels->size() <= 1 || rij < 0 || size_t(rij) >= regels->size())
        return;
    const ClsConditieRecord gekozen = (*regels)[size_t(rij)];
    // The search goes by equality, so among equal rules the first one goes, whichever of them was
    // selected.
    const auto plek = std::find(regels->begin(), regels->end(), gekozen);
    if (plek != regels->end())
        regels->erase(plek);
    regelsGewijzigd = true;
    VerversRegels();
}

void TDlgWijzigGroepEigenschappen::ButOKClick()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    // Without an open tree there is nowhere to store, and OK leaves the dialog as it is.
    if (db == nullptr || !db->isGeopend || regels == nullptr)
        return;
    // The id decides between the two cases: an existing group keeps its own, a new one goes in
    // with 0.
    if (origineel != nullptr)
        groep.Id = origineel->Id;
    else
        groep.Id = 0;
    const bool nieuw = origineel == nullptr;
    // The last argument is true for a new group, whose rules have not been stored before, and
    // otherwise follows regelsGewijzigd.
    if (!NsGroepcommandos::BewaarEigenschappen(*db, groep, EdtNaam->text(), *regels, nieuw || regelsGewijzigd))
        return;   // said; the dialog stays open
    // The name has been stored by now, yet the result is Rejected. Accepted thus tells the caller
    // that the group is new or its rules changed: renaming a group gives Rejected, renaming it and
    // adding a rule gives Accepted.
    if (!nieuw && !regelsGewijzigd) {
        reject();   // only the name: nothing to recompute
        return;
    }
    accept();
}

// Called over and over while the dialog is registered with the idle service, so it compares with
// the previous call and does nothing when Ctrl is still down and the pointer hasn't moved.
void TDlgWijzigGroepEigenschappen::ToonRegelHint()
{
    const bool ctrl = QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
    if (ctrl) {
        // Ctrl has just gone down: forgetting the last position lets the hint appear under a
        // pointer that is standing still.
        if (!ctrlIngedrukt)
            laatsteMuisX = laatsteMuisY = -1;
        ctrlIngedrukt = true;
        const QPoint muis = QCursor::pos();
        if (muis.x() == laatsteMuisX && muis.y() == laatsteMuisY)
            return;
        laatsteMuisX = muis.x();
        laatsteMuisY = muis.y();
        // The pointer is in screen coordinates, while celOp looks up a cell by its place in the
        // viewport.
        const QPoint punt = GrdConditie->viewport()->mapFromGlobal(muis);
        int kolom = 0;
        int rij = 0;
        if (GrdConditie->viewport()->rect().contains(punt) && GrdConditie->celOp(punt, kolom, rij) && regels != nullptr
            && rij >= 0 && size_t(rij) < regels->size()) {
            // The hint stands a little off the pointer: at 200, 300 it opens at 210, 310. It also
            // gets this method as a callback.
            m_hint->Toon(muis.x() + 10, muis.y() + 10, {this, [this] { ToonRegelHint(); }},
                         ConditieBeschrijving((*regels)[size_t(rij)]));
            return;
        }
    }
    // Reached when Ctrl is up, but also when it is down and the pointer is on no rule. Clearing
    // ctrlIngedrukt makes the next call start afresh, so the hint returns once the pointer is on a
    // rule.
    if (m_hint->isVisible())
        m_hint->hide();
    ctrlIngedrukt = false;
    laatsteMuisX = laatsteMuisY = 0;
}

void TDlgWijzigGroepEigenschappen::showEvent(QShowEvent* gebeurtenis)
{
    GrdConditie->zetSelectieKleur(NsKleuren::NaarQColor(Nsinstellingen::PreferencesScreen.ColorSelection));
    GrdConditie->zetRasterkleur(NsKleuren::NaarQColor(Nsinstellingen::PreferencesScreen.ColorFrame));
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db != nullptr && !db->isGeopend)
        db = nullptr;
    if (origineel != nullptr) {
        // An existing name is filled in while the box is empty, so showing the dialog again
        // doesn't overwrite what was typed.
        if (EdtNaam->text().isEmpty() && db != nullptr)
            EdtNaam->setText(db->groepteksten.geefTekst(groep.NaamId));
    } else {
        const uint32_t aantal = db != nullptr ? uint32_t(db->gesorteerdeGroepen().size()) : 0;
        // The proposed name counts on from the present groups: with 4 of them it ends in 5, and
        // without an open tree in 1. It is selected, so typing replaces it.
        EdtNaam->setText(Vertaal(u"Groep"_s) + u" "_s + QString::number(aantal + 1));
        EdtNaam->selectAll();
        EdtNaam->setFocus();
    }
    VerversRegels();
    ClsVensterDialoog::showEvent(gebeurtenis);
    // Comes last because it also redoes the row heights, which VerversRegels worked out with the
    // earlier column widths.
    zetKolombreedtes();
}

void TDlgWijzigGroepEigenschappen::zetKolombreedtes()
{
    // The rule's text takes the grid's width; the second column only fills the rest.
    const int breedte = GrdConditie->viewport()->width();
    // A viewport of 300 gives columns of 295 and 5. The first never gets narrower than 40, which
    // keeps room for wrapping.
    GrdConditie->zetKolombreedte(0, std::max(40, breedte - 5));
    GrdConditie->zetKolombreedte(1, 5);
    pasRijhoogtesAan();
}

void TDlgWijzigGroepEigenschappen::pasRijhoogtesAan()
{
    for (int rij = 0; rij < GrdConditie->rowCount(); ++rij) {
        const QString tekst = GrdConditie->weergavetekst(0, rij);
        int hoogte = GrdConditie->standaardRijhoogte();
        // Laying out a document is needed just for a text that wraps; other rows take the standard
        // height.
        if (!tekst.isEmpty() && GrdConditie->regels(tekst, GrdConditie->kolombreedte(0)) > 1) {
            const std::unique_ptr<QTextDocument> opmaak(GrdConditie->maakDocument(tekst, GrdConditie->font(), GrdConditie->kolombreedte(0)));
            // Rounded up so that the last line isn't clipped: 37.2 becomes 38. The result never
            // falls below the standard height.
            hoogte = std::max(hoogte, int(std::ceil(opmaak->size().height())));
        }
        // Set for one-line rows as well, so a row that was high in a narrower window shrinks
        // again.
        GrdConditie->zetRijhoogte(rij, hoogte);
    }
}

void TDlgWijzigGroepEigenschappen::resizeEvent(QResizeEvent* gebeurtenis)
{
    ClsVensterDialoog::resizeEvent(gebeurtenis);
    // A new width changes where the rules wrap, so the row heights have to follow.
    zetKolombreedtes();
}

void TDlgWijzigGroepEigenschappen::changeEvent(QEvent* gebeurtenis)
{
    // The hint is watched for while this window is active. When the hint window itself takes the
    // activation, the callback stays registered, so that it can still hide the hint.
    if (gebeurtenis->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            ClsIdleDienst::Instantie().Aanmelden(this, [this] { ToonRegelHint(); });
        else if (!m_hint->isActiveWindow())
            ClsIdleDienst::Instantie().Afmelden(this);
    }
    ClsVensterDialoog::changeEvent(gebeurtenis);
}

void TDlgWijzigGroepEigenschappen::done(int resultaat)
{
    // The dialog object can live on after it closes, so the callback stops here and doesn't wait
    // for the destructor; otherwise Ctrl could bring up a hint for a closed dialog.
    ClsIdleDienst::Instantie().Afmelden(this);
    if (m_hint->isVisible())
        m_hint->hide();
    if (Nskestrum::Translations)
        Nskestrum::Translations->VertaalComponentTerug(this);
    ClsVensterDialoog::done(resultaat);
}
