#include "maintenance/ClsThreadBestandherstel.h"

#include "database/ClsDatabase.h"
#include "settings/Nsprogrammasettings.h"
#include "util/ClsLog.h"

ClsThreadBestandherstel::ClsThreadBestandherstel(ClsDatabase& database, bool alleenControleren, QObject* eigenaarDialoog)
    : ClsThreadBasis(eigenaarDialoog), m_database(database), m_alleenControleren(alleenControleren),
      // Read on the main thread, where the layout values live.
      m_packMinimum(Nsprogrammasettings::Main.PackMinimum), m_packFactor(Nsprogrammasettings::Main.PackFactor)
{
    zetNaam(QStringLiteral("Bestandherstel"));
}

ClsThreadBestandherstel::~ClsThreadBestandherstel()
{
    beeindig();
}

bool ClsThreadBestandherstel::HeeftHerstelNodig(uint32_t verwijderd, uint32_t aantal, int32_t packMinimum, int32_t packFactor)
{
    if (verwijderd == 0 || aantal == 0)
        return false;
    if (static_cast<int64_t>(verwijderd) <= packMinimum)
        return false;
    return static_cast<int64_t>(verwijderd) * 100 >= static_cast<int64_t>(packFactor) * aantal;
}

bool ClsThreadBestandherstel::beoordeel(const QString& alias, uint32_t verwijderd, uint32_t aantal)
{
    const bool nodig = HeeftHerstelNodig(verwijderd, aantal, m_packMinimum, m_packFactor);
    ClsLog::Instantie().Informatie(alias + (nodig ? QStringLiteral(": bestandsherstel nodig") : QStringLiteral(": geen bestandsherstel nodig")));
    if (nodig)
        m_opschonenAangeraden = true;
    return nodig;
}

void ClsThreadBestandherstel::voerUit()
{
    if (!m_alleenControleren) {
        ClsLog::Instantie().Waarschuwing(QStringLiteral("Bestandherstel: alleen de controle is beschikbaar"));
        return;
    }
    ClsDatarecordbestand* datatabellen[] = {&m_database.relaties, &m_database.groepen, &m_database.condities,
                                            &m_database.myHeritageMatches, &m_database.myHeritageValueAdds};
    for (ClsDatarecordbestand* tabel : datatabellen) {
        if (isStopGevraagd())
            return;
        if (beoordeel(tabel->alias(), tabel->aantalVerwijderingen(), tabel->aantal()))
            return;
    }
    for (ClsBestandMetTekstrecords* tabel : m_database.tekstTabellen) {
        if (isStopGevraagd())
            return;
        const uint32_t records = tabel->aantalRecords();
        const uint32_t levend = tabel->aantal();
        if (beoordeel(tabel->alias(), records > levend ? records - levend : 0, records))
            return;
    }
}
