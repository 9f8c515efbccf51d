#include "app/tabs/ClsMiniaturen.h"

#include "app/tabs/NsMateriaalweergave.h"
#include "database/ClsDatabase.h"
#include "platform/NsShell.h"
#include "settings/Nseigenschappen.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Materiaalpaden.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

ClsMiniaturen::ClsMiniaturen(QWidget* ouder) : QListWidget(ouder)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setMovement(QListView::Static);
    setIconSize(QSize(Hoogte - 10, Hoogte - 30));
    setFixedHeight(0);
    hide();
    QObject::connect(this, &QListWidget::itemClicked, this,
                     [this](QListWidgetItem* item) { Klik(item, QGuiApplication::queryKeyboardModifiers()); });
    QObject::connect(this, &QListWidget::itemDoubleClicked, this,
                     [this](QListWidgetItem* item) { Dubbelklik(item, QGuiApplication::queryKeyboardModifiers()); });
}

void ClsMiniaturen::Leeg()
{
    clear();
    hide();
    setFixedHeight(0);
}

void ClsMiniaturen::Vul(ClsDatabase& database, const ClsPersoonHoofdvenster& view, const std::set<int32_t>& codes,
                        uint32_t gebeurtenisId)
{
    Leeg();
    for (const ClsMateriaalHoofdvenster& rij : view.materiaal) {
        if (!codes.contains(rij.MateriaalGebeurtenis) || rij.GebeurtenisId != gebeurtenisId)
            continue;
        const QString pad =
            MateriaalBestand(Nseigenschappen::MaterialFolder, database.materiaalteksten.geefTekst(rij.Materiaal.PadId));
        if (pad.isEmpty() || !QFileInfo::exists(pad))
            continue;
        auto* item = new QListWidgetItem(QIcon(NsMateriaalweergave::Miniatuur(pad, Hoogte - 10)),
                                         database.materiaalteksten.geefTekst(rij.Materiaal.OmschrijvingId), this);
        item->setData(Qt::UserRole, pad);
    }
    if (count() > 0) {
        setFixedHeight(Hoogte);
        show();
    }
}

QString ClsMiniaturen::Pad(const QListWidgetItem* item) const
{
    return item != nullptr ? item->data(Qt::UserRole).toString() : QString();
}

void ClsMiniaturen::Klik(QListWidgetItem* item, Qt::KeyboardModifiers toetsen)
{
    const QString pad = Pad(item);
    if (pad.isEmpty() || !QFileInfo::exists(pad))
        return;
    if (toetsen.testFlag(Qt::ShiftModifier))
        ShowInformation(pad);
    else if (toetsen.testFlag(Qt::ControlModifier))
        NsShell::open(QUrl::fromLocalFile(pad));
}

void ClsMiniaturen::Dubbelklik(QListWidgetItem* item, Qt::KeyboardModifiers toetsen)
{
    const QString pad = Pad(item);
    if (pad.isEmpty() || !QFileInfo::exists(pad) || toetsen.testFlag(Qt::ShiftModifier)
        || toetsen.testFlag(Qt::ControlModifier))
        return;
    NsShell::open(QUrl::fromLocalFile(pad));
}
