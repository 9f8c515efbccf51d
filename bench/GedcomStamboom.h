#pragma once
// A tree made from the synthetic GEDCOM file as the import dialog makes one: a new tree,
// opened in memory, the file imported, the tree saved.

#include "SynthetischeGedcom.h"

#include "database/ClsDatabase.h"
#include "gedcom/ClsGedcom.h"
#include "gedcom/NsGedcomBestand.h"
#include "util/Nskestrum.h"

#include <QFile>
#include <QString>

#include <memory>

namespace {

// `ged` is where the file is written first; it is removed once read. Names are taken as the
// file gives them unless `namenOmzetten`.
inline bool importeerSynthetischeGedcom(const QString& ged, const QString& pad, int personen, bool namenOmzetten)
{
    {
        const QByteArray tekst = synthetischegedcom::maakGedcom(personen);
        QFile f(ged);
        if (!f.open(QIODevice::WriteOnly) || f.write(tekst) != tekst.size())
            return false;
    }
    uint32_t lengte = 0;
    TekstCodering codering = TekstCodering::Onleesbaar;
    QString tekst = NsGedcomBestand::LeesTekst(ged, lengte, codering);
    QFile::remove(ged);
    {
        ClsDatabase nieuw(pad, Directmodus);
        if (!nieuw.nieuweStamboom(QString()))
            return false;
    }
    auto db = std::make_unique<ClsDatabase>(pad, Geheugenmodus);
    if (!db->openStamboom(false) || !db->stelVastleggenUit())
        return false;
    ClsGedcom import({}, {}, {});
    import.SetImportParameters(std::move(tekst), int32_t(codering));
    import.ConvertName = namenOmzetten;
    import.ConvertPrefix = true;
    Nskestrum::OpenDatabase = db.get();
    import.Execute();
    const bool bewaard = db->zetBulkModus(Directmodus, true) && db->bewaarStamboom();
    db->sluitStamboom();
    Nskestrum::OpenDatabase = nullptr;
    return bewaard;
}

} // namespace
