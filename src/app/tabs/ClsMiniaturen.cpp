/*
 * Fills a one-row icon list with pictures of linked material files and turns mouse clicks on them
 * into showing or opening the file. Both ways of filling clear the list first and then share
 * voegToe, which filters the rows, resolves their paths and stores the full path in each item. The
 * mouse handlers read that stored path back, so a click needs no database. A strip built by the
 * second constructor also hides itself while it is empty.
 */
#include "app/tabs/ClsMiniaturen.h"


#include "app/tabs/NsMateriaalweergave.h"
#include "database/ClsDatabase.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/NsShell.h"
#include "settings/Nseigenschappen.h"
#include "ui/media/TFrmViewerFoto.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Materiaalpaden.h"
#include "util/Nskestrum.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QUrl>

namespace {

constexpr int RolTekstId = Qt::UserRole;
constexpr int RolPad = Qt::UserRole + 1;

} // namespace

ClsMiniaturen::ClsMiniaturen(const QString& naam, QWidget* ouder) : QListWidget(ouder)
{
    setObjectName(naam);
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    zetMiniatuurgrootte(80);
}

// Sets the flag before Leeg, which would otherwise clear the list without hiding it. The icon size
// replaces the 80 x 64 of the delegated constructor: with Hoogte 120 it becomes 110 x 90.
ClsMiniaturen::ClsMiniaturen(QWidget* ouder) : ClsMiniaturen(QString(), ouder)
{
    m_verbergLeeg = true;
    setIconSize(QSize(Hoogte - 10, Hoogte - 30));
    Leeg();
}

// The icon is 16 lower than it is wide: 80 gives 80 x 64. Raising smaller values to 16 keeps the
// height from going negative. Pictures already in the list are not made again.
void ClsMiniaturen::zetMiniatuurgrootte(int grootte)
{
    grootte = std::max(16, grootte);
    setIconSize(QSize(grootte, grootte - 16));
}

QString ClsMiniaturen::MateriaalPad(const QString& materiaalmap, const QString& opgeslagen)
{
    return MateriaalBestand(materiaalmap, opgeslagen);
}

// Appends without clearing, so the caller empties the list first. A row with no usable path or a
// missing file is skipped silently; the result can therefore be lower than the number of rows that
// pass the filter.
int ClsMiniaturen::voegToe(ClsDatabase& database, const QString& map, const std::vector<ClsMateriaalHoofdvenster>& rijen,
                           const std::function<bool(const ClsMateriaalHoofdvenster&)>& hoortErbij)
{
    int aantal = 0;
    for (const ClsMateriaalHoofdvenster& rij : rijen) {
        if (!hoortErbij(rij))
            continue;
        const QString pad = MateriaalPad(map, database.materiaalteksten.geefTekst(rij.Materiaal.PadId));
        if (pad.isEmpty() || !Bestandsdiensten().bestaat(pad))
            continue;
        // A self-hiding strip draws its pictures 10 narrower than the icon area, 100 in 110.
        const int rand = m_verbergLeeg ? 10 : 0;
        // Passing the list as parent inserts the item at the end and makes the list its owner;
        // clear() deletes it.
        auto* item = new QListWidgetItem(QIcon(NsMateriaalweergave::Miniatuur(pad, iconSize().width() - rand)),
                                         database.materiaalteksten.geefTekst(rij.Materiaal.OmschrijvingId), this);
        item->setData(RolTekstId, rij.Materiaal.PadId);
        item->setData(RolPad, pad);
        ++aantal;
    }
    return aantal;
}

int ClsMiniaturen::Vullen(const std::vector<ClsMateriaalHoofdvenster>& rijen,
                          const std::function<bool(const ClsMateriaalHoofdvenster&)>& hoortErbij)
{
    // Cleared before the database check, so that no thumbnails of an earlier fill remain when no
    // database is open.
    clear();
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db == nullptr)
        return 0;
    return voegToe(*db, db->materiaalLokatie(), rijen, hoortErbij);
}

void ClsMiniaturen::Leeg()
{
    clear();
    if (m_verbergLeeg) {
        hide();
        setFixedHeight(0);
    }
}

// Code and id must both match: with codes {3, 4} and id 7, a row with code 3 and id 8 stays out.
// Leeg has set a self-hiding strip to height 0, hence the height is restored before showing.
void ClsMiniaturen::Vul(ClsDatabase& database, const ClsPersoonHoofdvenster& view, const std::set<int32_t>& codes,
                        uint32_t gebeurtenisId)
{
    Leeg();
    voegToe(database, Nseigenschappen::MaterialFolder, view.materiaal, [&](const ClsMateriaalHoofdvenster& rij) {
        return codes.contains(rij.MateriaalGebeurtenis) && rij.GebeurtenisId == gebeurtenisId;
    });
    if (count() > 0) {
        setFixedHeight(Hoogte);
        show();
    }
}

QString ClsMiniaturen::Pad(const QListWidgetItem* item) const
{
    return item != nullptr ? item->data(RolPad).toString() : QString();
}

// Shift is tested first, so Shift with Ctrl shows the path and opens nothing. The file is checked
// again because it may have gone since the strip was filled.
void ClsMiniaturen::Klik(QListWidgetItem* item, Qt::KeyboardModifiers toetsen)
{
    const QString pad = Pad(item);
    if (pad.isEmpty() || !Bestandsdiensten().bestaat(pad))
        return;
    if (toetsen.testFlag(Qt::ShiftModifier))
        ShowInformation(QDir::toNativeSeparators(pad));
    else if (toetsen.testFlag(Qt::ControlModifier))
        NsShell::open(QUrl::fromLocalFile(pad));
}

// With Shift or Ctrl nothing happens here: the first press of the double click has already run
// Klik, and Ctrl would open the file twice.
void ClsMiniaturen::Dubbelklik(QListWidgetItem* item, Qt::KeyboardModifiers toetsen)
{
    const QString pad = Pad(item);
    if (pad.isEmpty() || !Bestandsdiensten().bestaat(pad) || toetsen.testFlag(Qt::ShiftModifier)
        || toetsen.testFlag(Qt::ControlModifier))
        return;
    if (NsMateriaalweergave::IsAfbeelding(pad))
        TFrmViewerFoto::Toon(window(), pad);
    else
        NsShell::open(QUrl::fromLocalFile(pad));
}

void ClsMiniaturen::mousePressEvent(QMouseEvent* gebeurtenis)
{
    // The base class goes first, so selection and current item are up to date before a message or
    // program appears. Beside the thumbnails itemAt gives null, which Pad turns into an empty
    // path.
    QListWidget::mousePressEvent(gebeurtenis);
    Klik(itemAt(gebeurtenis->position().toPoint()), gebeurtenis->modifiers());
}

void ClsMiniaturen::mouseDoubleClickEvent(QMouseEvent* gebeurtenis)
{
    QListWidget::mouseDoubleClickEvent(gebeurtenis);
    Dubbelklik(itemAt(gebeurtenis->position().toPoint()), gebeurtenis->modifiers());
}
