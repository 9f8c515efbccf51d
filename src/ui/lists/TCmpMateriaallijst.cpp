#include "ui/lists/TCmpMateriaallijst.h"

#include "database/ClsDatabase.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "reports/Nsrapporthelper.h"
#include "settings/Lijstindelingen.h"
#include "store/ClsMateriaalVergelijkRecords.h"
#include "ui/base/Nsstyle.h"
#include "ui/lists/ClsPersonenlijstAanroepen.h"
#include "ui/lists/NsMateriaallijsten.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

using namespace Qt::StringLiterals;
namespace M = NsMateriaallijsten;
using Nsprogrammasettings::MaterialListColumnOrder;
using Nsprogrammasettings::MaterialListColumnSort;
using Nsprogrammasettings::MaterialListColumnVWidth;
using Nsprogrammasettings::MaterialListColumnWidth;

namespace {

constexpr int32_t Geen[] = {0};

QString kolomnaam(int soort)
{
    static constexpr const char16_t* namen[] = {u"Materiaalnummer", u"Type", u"Pad", u"Naam", u"Omschrijving",
                                                u"Publiek", u"Bestaand", u"Koppelingen", u"Grootte"};
    return soort >= 0 && soort < 9 ? Vertaal(QString::fromUtf16(namen[soort])) : QString();
}

QString koptitel(int soort)
{
    if (soort == 0)
        return Vertaal(u"Materiaal#"_s);
    return kolomnaam(soort) + (soort == 8 ? u" (kB)"_s : QString());
}

bool getal(const QString& tekst, qlonglong& n)
{
    bool goed = false;
    n = tekst.toLongLong(&goed);
    if (!goed)
        ShowError(Vertaal(u"Alleen cijfers zijn toegestaan."_s));
    return goed;
}

} // namespace

TCmpMateriaallijst::TCmpMateriaallijst(QWidget* eigenaar, bool enkeleSelectie)
    : TCmpGeneriekeTekstenLijst(eigenaar, enkeleSelectie, {})
{
    setObjectName(u"Materiaallijst"_s);
    Nsprogrammasettings::ReadMaterialList();
    SetColumns(Aantal, MaterialListColumnOrder.data(), MaterialListColumnVWidth.data(), MaterialListColumnSort.data(),
               Geen, Geen);

    ControlBar1 = new QWidget(PnlTop);
    ControlBar1->setObjectName(u"ControlBar1"_s);
    auto* balk = new QHBoxLayout(ControlBar1);
    balk->setContentsMargins(2, 2, 2, 2);
    ButLijst = new QToolButton(ControlBar1);
    ButLijst->setObjectName(u"ButLijst"_s);
    ButLijst->setText(u"≡"_s);
    ButLock = new QToolButton(ControlBar1);
    ButLock->setObjectName(u"ButLock"_s);
    balk->addWidget(ButLijst);
    balk->addWidget(ButLock);
    balk->addStretch();
    ControlBar1->setGeometry(0, 0, 200, 33);

    StatusBar = new ClsHtmlStatusbalk(this);
    StatusBar->setObjectName(u"StatusBar"_s);
    StatusBar->zetPanelen({150, 150, 150, 300});
    layout()->addWidget(StatusBar);
    PopupMenu = new QMenu(this);

    Grid->zetKolomAantal(Aantal);
    Grid->zetCeltekstfunctie([this](int kolom, int rij) {
        if (database() == nullptr || rij < 1 || size_t(rij - 1) >= m_rijen.size() || kolom < 0 || kolom >= Aantal)
            return QString();
        return Nsstringtool::TextToHtml(Celwaarde(MaterialListColumnOrder[size_t(kolom)], m_rijen[size_t(rij - 1)]));
    });
    Grid->zetKoptekstfunctie([this](int kolom) { return HeaderText(kolom); });
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    Grid->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& punt) {
        PopupMenuPopup(punt);
        PopupMenu->popup(Grid->viewport()->mapToGlobal(punt));
    });
    connect(Grid->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& punt) {
        PopupMenuPopup(QPoint(punt.x(), -1));
        PopupMenu->popup(Grid->horizontalHeader()->mapToGlobal(punt));
    });
    connect(Grid, &ClsLijstGrid::celGeklikt, this, [this](int, int rij) { GrdMateriaalSelectCell(rij); });
    connect(ButLock, &QToolButton::clicked, this, &TCmpMateriaallijst::ButLockClick);
    connect(ButLijst, &QToolButton::clicked, this, &TCmpMateriaallijst::ButLijstClick);
    Nsstyle::ApplyStyle(eigenaar);
    Rescale();
}

TCmpMateriaallijst::~TCmpMateriaallijst() = default;

ClsDatabase* TCmpMateriaallijst::database() const
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    return db != nullptr && db->isGeopend ? db : nullptr;
}

bool TCmpMateriaallijst::StamboomOpen() const
{
    return database() != nullptr;
}

QString TCmpMateriaallijst::bestandOpSchijf(const ClsMateriaalRecord& materiaal) const
{
    ClsDatabase* db = database();
    return db == nullptr ? QString()
                         : NormaliseerPad(db->materiaalLokatie() + db->materiaalteksten.geefTekst(materiaal.PadId));
}

ClsMateriaalVergelijkRecords TCmpMateriaallijst::volgorde() const
{
    ClsMateriaalVergelijkRecords::Sleutels sleutels{};
    std::copy(MaterialListColumnSort.begin(), MaterialListColumnSort.end(), sleutels.begin());
    ClsMateriaalVergelijkRecords v(sleutels, database());
    for (const ClsMateriaalRecord& m : m_rijen)
        v.neemOp(m);
    return v;
}

QString TCmpMateriaallijst::Celwaarde(int soort, const ClsMateriaalRecord& m) const
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return QString();
    const QString naam = db->materiaalteksten.geefTekst(m.PadId);
    switch (soort) {
    case Nummer: return QString::number(m.Id);
    case Type: return ClsMateriaalRecord::Extensie(naam).toLower();
    case Pad: return naam.left(naam.size() - ClsMateriaalRecord::Bestandsnaam(naam).size());
    case Naam: return ClsMateriaalRecord::Bestandsnaam(naam);
    case Omschrijving: return m.OmschrijvingId == 0 ? QString() : db->materiaalteksten.geefTekst(m.OmschrijvingId);
    case Publiek: {
        const int status = db->publicatieStatusMateriaal(m);
        return status == 0 ? u"-"_s : status == 1 ? u"- / \u2713"_s : u"\u2713"_s;
    }
    case Bestaand: return Bestandsdiensten().bestaat(bestandOpSchijf(m)) ? u"\u2713"_s : u"-"_s;
    case Koppelingen: return QString::number(db->aantalMateriaalKoppelingen(m.Id));
    case Grootte: return QString::number(M::Kilobytes(bestandOpSchijf(m)));
    default: return QString();
    }
}

QString TCmpMateriaallijst::HeaderText(int kolom) const
{
    if (kolom < 0 || kolom >= Aantal)
        return QString();
    const int soort = MaterialListColumnOrder[size_t(kolom)];
    return M::Koptekst(koptitel(soort), soort, MaterialListColumnSort.data(), Aantal);
}

// ---- Rows

void TCmpMateriaallijst::Resort()
{
    m_rijen.clear();
    ClsDatabase* db = database();
    if (db == nullptr)
        return;
    m_rijen.reserve(db->materialen.aantal());
    db->materialen.voorElk([this](const ClsMateriaalRecord& m) { m_rijen.push_back(m); });
    m_volgorde = volgorde();
    m_volgordeDb = db;
    const std::vector<uint32_t> plekken = m_volgorde->Sorteervolgorde(m_rijen);
    std::vector<ClsMateriaalRecord> gesorteerd;
    gesorteerd.reserve(plekken.size());
    for (const uint32_t plek : plekken)
        gesorteerd.push_back(m_rijen[plek]);
    m_rijen = std::move(gesorteerd);
}

int TCmpMateriaallijst::RowOfMaterial(const ClsMateriaalRecord& materiaal) const
{
    if (m_rijen.empty())
        return -1;
    // The order the rows were sorted in, with the file facts taken then (not again for
    // every row); a tree opened since gets its own.
    if (!m_volgorde || m_volgordeDb != database()) {
        m_volgorde = volgorde();
        m_volgordeDb = database();
    }
    const auto it = std::lower_bound(m_rijen.begin(), m_rijen.end(), materiaal, *m_volgorde);
    return std::min(int(it - m_rijen.begin()), int(m_rijen.size()) - 1);
}

void TCmpMateriaallijst::Rescale()
{
    Nsstyle::ApplyStyle(this);
    UpdateStatusBar();
}

void TCmpMateriaallijst::UpdateStatusBar()
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return;
    StatusBar->zetPaneeltekst(0, QString());
    StatusBar->zetPaneeltekst(0, M::Bestandentekst(db->materialen.aantal()));
}

void TCmpMateriaallijst::Fill()
{
    Resort();
    toonRijen();
}

void TCmpMateriaallijst::toonRijen()
{
    Grid->beginUpdate();
    Grid->zetRijAantal(int(m_rijen.size()) + 1);
    Grid->zetKolomAantal(Aantal);
    ButLijst->setToolTip(Vertaal(u"Overzicht..."_s));
    M::ZetSlotknop(ButLock, Nsprogrammasettings::MaterialListSortLock);
    PositionSearchEdits(true);
    ApplyColumnWidthsAndAlignment();
    Grid->ververs();
    Grid->eindUpdate();
    UpdateStatusBar();
}

void TCmpMateriaallijst::ApplyColumnWidths()
{
    for (int i = 0; i < Aantal; ++i)
        Grid->zetKolombreedte(i, MaterialListColumnVWidth[size_t(MaterialListColumnOrder[size_t(i)])]);
    PositionSearchEdits(true);
    Grid->ververs();
}

void TCmpMateriaallijst::ApplyColumnWidthsAndAlignment()
{
    ApplyColumnWidths();
    for (int i = 0; i < Aantal; ++i) {
        const int soort = MaterialListColumnOrder[size_t(i)];
        const bool midden = soort == Nummer || soort == Publiek || soort == Bestaand || soort == Koppelingen;
        Grid->zetUitlijning(i, midden ? Qt::AlignHCenter : soort == Grootte ? Qt::AlignRight : Qt::AlignLeft);
    }
}

// ---- Selection and position

void TCmpMateriaallijst::deselecteerAlles()
{
    Grid->wisSelectie();
}

void TCmpMateriaallijst::GrdMateriaalSelectCell(int rij)
{
    if (rij <= 0 || size_t(rij) > m_rijen.size()) {
        if (ToonMateriaal)
            ToonMateriaal(0);
        return;
    }
    deselecteerAlles();
    Grid->zetHuidigeRij(rij);
    Grid->selecteerRijen(rij, rij);
    if (ToonMateriaal)
        ToonMateriaal(m_rijen[size_t(rij - 1)].Id);
}

void TCmpMateriaallijst::RememberPosition()
{
    StatusBar->zetPaneeltekst(3, QString());
    const std::vector<int> gekozen = Grid->geselecteerdeRijen();
    const int t = gekozen.empty() ? Grid->huidigeRij() : gekozen.front();
    if (t >= 1 && size_t(t) <= m_rijen.size())
        RememberedMaterialId = int32_t(m_rijen[size_t(t - 1)].Id);
    RememberedRowOffset = t - Grid->bovensteRij();
}

void TCmpMateriaallijst::RestorePosition()
{
    deselecteerAlles();
    ClsDatabase* db = database();
    // Every caller has just re-sorted the rows.
    toonRijen();
    if (db == nullptr || RememberedMaterialId == 0 || !db->materialen.bevat(uint32_t(RememberedMaterialId)))
        return;
    const int rij = RowOfMaterial(db->materiaalOpId(uint32_t(RememberedMaterialId))) + 1;
    if (rij < Grid->rijAantal()) {
        Grid->zetHuidigeRij(rij);
        Grid->selecteerRijen(rij, rij);
        Grid->zetBovensteRij(rij - RememberedRowOffset >= 1 ? rij - RememberedRowOffset : rij);
    }
}

void TCmpMateriaallijst::SelectCurrentMaterial()
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return;
    Fill();
    if (m_rijen.empty())
        return;
    int rij = 1;
    const uint32_t huidig = HuidigMateriaal ? HuidigMateriaal() : 0;
    if (huidig != 0 && db->materialen.bevat(huidig))
        rij = RowOfMaterial(db->materiaalOpId(huidig)) + 1;
    GrdMateriaalSelectCell(rij);
    Grid->zetBovensteRij(std::max(rij - 4, 1));
}

bool TCmpMateriaallijst::MaySort()
{
    return !Nsprogrammasettings::MaterialListSortLock;
}

void TCmpMateriaallijst::RestoreDefaultColumns()
{
    RememberPosition();
    Nsprogrammasettings::DefaultMaterialListColumns();
    Resort();
    RestorePosition();
    ApplyColumnWidthsAndAlignment();
}

// ---- Search

int TCmpMateriaallijst::FindFirstMatch(const std::vector<QLineEdit*>& edits)
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return -1;
    ClsMateriaalRecord sleutel;
    QString typeTekst, naamTekst;
    const auto naamVan = [db](const ClsMateriaalRecord& m) {
        return ClsMateriaalRecord::Bestandsnaam(db->materiaalteksten.geefTekst(m.PadId)).toLower();
    };
    // The first row that matches takes the key's file name and, for the file facts and the
    // link count that the order reads by material, its id.
    const auto eerste = [&](const std::function<bool(const ClsMateriaalRecord&)>& past, bool metId) {
        for (const ClsMateriaalRecord& m : m_rijen) {
            if (past(m)) {
                sleutel.PadId = m.PadId;
                if (metId)
                    sleutel.Id = m.Id;
                return;
            }
        }
    };
    const auto naamPast = [&](const ClsMateriaalRecord& m) {
        const QString naam = naamVan(m);
        const QString ext = ClsMateriaalRecord::Extensie(naam).toLower();
        return (naamTekst.isEmpty() || naam.startsWith(naamTekst)) && (typeTekst.isEmpty() || ext.startsWith(typeTekst));
    };
    for (QLineEdit* edit : edits) {
        const int tag = edit->property("Tag").toInt();
        const int soort = tag >= 0 && tag < Aantal ? MaterialListColumnSort[size_t(tag)] - 1 : -1;
        const QString t = edit->text();
        qlonglong n = 0;
        switch (soort) {
        case Nummer:
            if (!t.isEmpty() && getal(t, n))
                sleutel.Id = uint32_t(n);
            break;
        case Type:
            typeTekst = t.toLower();
            if (!typeTekst.isEmpty())
                eerste(naamPast, false);
            break;
        case Naam:
            naamTekst = t.toLower();
            if (!naamTekst.isEmpty())
                eerste(naamPast, false);
            break;
        case Pad: sleutel.PadId = db->materiaalteksten.ZoekTekst(t); break;
        case Omschrijving: sleutel.OmschrijvingId = db->materiaalteksten.ZoekTekst(t); break;
        case Publiek: sleutel.Publiek = t.toLower() == u"v"_s ? 1 : 0; break;
        case Bestaand: {
            const QString k = t.toLower();
            eerste([&](const ClsMateriaalRecord& m) {
                const bool bestaat = Bestandsdiensten().bestaat(bestandOpSchijf(m));
                return (k == u"-"_s && !bestaat) || (k == u"v"_s && bestaat);
            }, true);
            break;
        }
        case Koppelingen:
            if (!t.isEmpty() && getal(t, n))
                eerste([&](const ClsMateriaalRecord& m) { return db->aantalMateriaalKoppelingen(m.Id) == n; }, true);
            break;
        case Grootte:
            if (!t.isEmpty() && getal(t, n))
                eerste([&](const ClsMateriaalRecord& m) { return M::Kilobytes(bestandOpSchijf(m)) >= n; }, true);
            break;
        default: break;
        }
    }
    return RowOfMaterial(sleutel);
}

void TCmpMateriaallijst::AutoCompleteSearch(QLineEdit* edit, int soort)
{
    ClsDatabase* db = database();
    if (db != nullptr && soort == Omschrijving && PersonenlijstAanroepen().vulAan)
        PersonenlijstAanroepen().vulAan(edit, db->materiaalteksten);
}

void TCmpMateriaallijst::ForwardKey(int toets)
{
    Grid->setFocus();
    QKeyEvent neer(QEvent::KeyPress, toets, Qt::NoModifier);
    QApplication::sendEvent(Grid, &neer);
}

// ---- Commands

void TCmpMateriaallijst::ButLockClick()
{
    if (!StamboomOpen())
        return;
    Nsprogrammasettings::MaterialListSortLock = !Nsprogrammasettings::MaterialListSortLock;
    M::ZetSlotknop(ButLock, Nsprogrammasettings::MaterialListSortLock);
}

void TCmpMateriaallijst::ButLijstClick()
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return;
    std::vector<ClsMateriaalRecord> gekozen;
    for (const int rij : Grid->geselecteerdeRijen())
        if (rij >= 1 && size_t(rij) <= m_rijen.size() && m_rijen[size_t(rij - 1)].Id != 0)
            gekozen.push_back(m_rijen[size_t(rij - 1)]);
    Nsrapporthelper::MaterialListHtml(*db, gekozen, true, QString());
}

void TCmpMateriaallijst::SelectAllClick()
{
    Grid->selecteerRijen(1, Grid->rijAantal() - 1);
}

void TCmpMateriaallijst::PopupMenuPopup(const QPoint& punt)
{
    SkipHeaderSort = true;
    PopupMenu->clear();
    int kolom = 0;
    int rij = 0;
    const bool kop = punt.y() < 0 || (Grid->celOp(punt, kolom, rij) && rij == 0);
    if (!kop) {
        QAction* alles = PopupMenu->addAction(Vertaal(u"Selecteer al het materiaal"_s), this,
                                              &TCmpMateriaallijst::SelectAllClick);
        alles->setProperty("Tag", 1);
        PopupMenu->addSeparator();
        PopupMenu->addAction(Vertaal(u"Overzicht van geselecteerd materiaal"_s) + u"..."_s, this,
                             &TCmpMateriaallijst::ButLijstClick);
        return;
    }
    M::VulKolommenu(PopupMenu, Aantal, MaterialListColumnOrder.data(), MaterialListColumnVWidth.data(),
                    MaterialListColumnSort.data(), kolomnaam, [this](QAction* item) { ColumnMenuItemClick(item); });
}

void TCmpMateriaallijst::ColumnMenuItemClick(QAction* item)
{
    if (item == nullptr)
        return;
    const int tag = item->property("Tag").toInt();
    if (tag == Aantal)
        return;
    if (tag == Aantal + 1)
        RestoreDefaultColumns();
    else if (tag >= 0 && tag < Aantal)
        M::WisselKolom(tag, MaterialListColumnVWidth.data(), MaterialListColumnWidth.data());
    ApplyColumnWidths();
    Grid->verversKop();
    Fill();
}
