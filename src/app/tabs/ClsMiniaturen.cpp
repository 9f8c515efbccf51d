#include "app/tabs/ClsMiniaturen.h"

#include "database/ClsDatabase.h"
#include "util/BestandenOpenen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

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

void ClsMiniaturen::zetMiniatuurgrootte(int grootte)
{
    grootte = std::max(16, grootte);
    setIconSize(QSize(grootte, grootte - 16));
}

QString ClsMiniaturen::MateriaalPad(const QString& materiaalmap, const QString& opgeslagen)
{
    if (materiaalmap.isEmpty() || opgeslagen.isEmpty())
        return QString();
    QString naam = opgeslagen;
    naam.replace(u'\\', u'/');
    if (naam.startsWith(u'/') || (naam.size() >= 2 && naam[1] == u':'))
        return QString();
    for (const QString& deel : naam.split(u'/', Qt::SkipEmptyParts))
        if (deel == u".."_s)
            return QString();
    QString map = materiaalmap;
    map.replace(u'\\', u'/');
    while (map.endsWith(u'/') && map.size() > 1)
        map.chop(1);
    while (naam.startsWith(u'/'))
        naam.remove(0, 1);
    return map + u'/' + naam;
}

int ClsMiniaturen::Vullen(const std::vector<ClsMateriaalHoofdvenster>& rijen,
                          const std::function<bool(const ClsMateriaalHoofdvenster&)>& hoortErbij)
{
    clear();
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db == nullptr)
        return 0;
    int aantal = 0;
    const QString map = db->materiaalLokatie();
    for (const ClsMateriaalHoofdvenster& rij : rijen) {
        if (!hoortErbij(rij))
            continue;
        const QString pad = MateriaalPad(map, db->materiaalteksten.geefTekst(rij.Materiaal.PadId));
        if (pad.isEmpty() || !QFileInfo::exists(pad))
            continue;
        QIcon pictogram;
        QImageReader lezer(pad);
        lezer.setAutoTransform(true);
        const QImage beeld = lezer.read();
        if (!beeld.isNull())
            pictogram = QIcon(QPixmap::fromImage(beeld.scaled(iconSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        else
            pictogram = QFileIconProvider().icon(QFileInfo(pad));
        auto* item = new QListWidgetItem(pictogram, db->materiaalteksten.geefTekst(rij.Materiaal.OmschrijvingId), this);
        item->setData(RolTekstId, rij.Materiaal.PadId);
        item->setData(RolPad, pad);
        ++aantal;
    }
    return aantal;
}

QString ClsMiniaturen::Pad(const QListWidgetItem* item) const
{
    return item != nullptr ? item->data(RolPad).toString() : QString();
}

void ClsMiniaturen::mousePressEvent(QMouseEvent* gebeurtenis)
{
    QListWidget::mousePressEvent(gebeurtenis);
    const QString pad = Pad(itemAt(gebeurtenis->position().toPoint()));
    if (pad.isEmpty())
        return;
    if (gebeurtenis->modifiers() & Qt::ShiftModifier)
        ShowInformation(QDir::toNativeSeparators(pad));
    else if (gebeurtenis->modifiers() & Qt::ControlModifier)
        RunProgram(pad);
}

void ClsMiniaturen::mouseDoubleClickEvent(QMouseEvent* gebeurtenis)
{
    QListWidget::mouseDoubleClickEvent(gebeurtenis);
    if (gebeurtenis->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
        return;
    const QString pad = Pad(itemAt(gebeurtenis->position().toPoint()));
    if (!pad.isEmpty())
        RunProgram(pad);
}
