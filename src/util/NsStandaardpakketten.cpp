#include "util/NsStandaardpakketten.h"

#include "platform/ClsBestandsdiensten.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"
#include "util/ClsProgrammaVersie.h"
#include "util/Nskestrumfolder.h"

#include <QDateTime>
#include <QFileInfo>

#include <exception>
#include <map>
#include <mutex>
#include <tuple>

using namespace Qt::StringLiterals;

namespace NsStandaardpakketten {

namespace {

constexpr qint64 MaxBeschrijving = 64 * 1024;

QString metSlash(const QString& map) { return map.endsWith(u'/') ? map : map + u'/'; }

// What a description is known by between two reads: its path, time and size.
using Stempel = std::tuple<QString, qint64, qint64>;

Stempel stempel(const QString& pad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const std::optional<QDateTime> tijd = diensten.gewijzigd(pad);
    const std::optional<uint64_t> grootte = diensten.grootte(pad);
    if (!tijd || !grootte || diensten.isMap(pad))
        return {pad, -1, -1};
    return {pad, tijd->toMSecsSinceEpoch(), static_cast<qint64>(*grootte)};
}

// Some report layers ask for their folder per template: a description is read again only
// when its file changed.
bool leesVersie(const QString& pad, ClsProgrammaVersie& versie)
{
    static std::mutex slot;
    static std::map<QString, std::pair<Stempel, std::pair<bool, ClsProgrammaVersie>>> gelezen;
    const Stempel nu = stempel(pad);
    {
        const std::lock_guard<std::mutex> wacht(slot);
        if (auto it = gelezen.find(pad); it != gelezen.end() && it->second.first == nu) {
            versie = it->second.second.second;
            return it->second.second.first;
        }
    }
    bool gevonden = false;
    ClsProgrammaVersie uit;
    if (std::get<1>(nu) >= 0) {
        if (std::get<2>(nu) > MaxBeschrijving) {
            ClsLog::Instantie().Waarschuwing(u"Beschrijving te groot, niet gelezen: "_s + pad);
        } else {
            try {
                uit = ClsProgrammaVersie(pad);
                gevonden = uit.status == 0;
            } catch (const std::exception& fout) {
                ClsLog::Instantie().Fout(u"Beschrijving niet te lezen: "_s + pad + u": "_s + QString::fromUtf8(fout.what()));
            }
        }
    }
    const std::lock_guard<std::mutex> wacht(slot);
    gelezen[pad] = {nu, {gevonden, uit}};
    versie = uit;
    return gevonden;
}

} // namespace

QString Beschrijvingsnaam(Pakket pakket)
{
    return pakket == Pakket::Help ? u"help.kplg"_s : u"rapporten.kplg"_s;
}

QString Inhoudsmap(Pakket pakket)
{
    if (pakket == Pakket::Rapporten)
        return u"Kestrum-sjablonen/"_s;
    return QFileInfo(Nskestrumfolder::ExecutablePath()).completeBaseName() + u".help/"_s;
}

QString Gebruikersmap(Pakket pakket, const QString& datamap)
{
    return metSlash(datamap) + (pakket == Pakket::Help ? u"help/"_s : u"rapporten/"_s);
}

QString Gekozen(Pakket pakket, const QString& installatiemap, const QString& installatiebeschrijving,
                const QString& datamap)
{
    if (datamap.isEmpty())
        return installatiemap;
    const QString gebruiker = Gebruikersmap(pakket, datamap);
    ClsProgrammaVersie eigen;
    if (!leesVersie(gebruiker + Beschrijvingsnaam(pakket), eigen))
        return installatiemap;
    ClsProgrammaVersie geinstalleerd;
    if (!leesVersie(installatiebeschrijving, geinstalleerd))
        return gebruiker;
    return eigen.vergelijk(geinstalleerd) ? gebruiker : installatiemap;
}

QString Gekozen(Pakket pakket)
{
    const QString data = Nskestrumfolder::ProgramDataFolder();
    QString beschrijving = metSlash(QFileInfo(Nskestrumfolder::ExecutablePath()).path()) + Beschrijvingsnaam(pakket);
    if (!IsBestand(beschrijving))
        beschrijving = metSlash(data) + Beschrijvingsnaam(pakket);
    return Gekozen(pakket, data, beschrijving, Nskestrumfolder::UserDataFolder());
}

} // namespace NsStandaardpakketten
