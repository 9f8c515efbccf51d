#include "maintenance/ClsThreadBestandherstel.h"

#include "database/ClsDatabase.h"
#include "maintenance/ClsOnderhoudsvoortgang.h"
#include "settings/Nsprogrammasettings.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <exception>

ClsThreadBestandherstel::ClsThreadBestandherstel(ClsDatabase& database, bool alleenControleren, ClsOnderhoudsvoortgang* dialoog)
    : m_database(database), m_alleenControleren(alleenControleren), m_dialoog(dialoog),
      // Read on the main thread, where the layout values live.
      m_packMinimum(Nsprogrammasettings::Main.PackMinimum), m_packFactor(Nsprogrammasettings::Main.PackFactor)
{
    zetNaam(QStringLiteral("Bestandherstel"));
    // The check writes nothing, so only a full run needs to be let past the restriction.
    if (!m_alleenControleren)
        Nskestrum::VrijgesteldeThreadId = threadId();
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

QString ClsThreadBestandherstel::Fouttekst(const QString& melding)
{
    return Vertaal(QStringLiteral("Tijdens het bestand opschonen is de volgende fout opgetreden:")) + QStringLiteral("\r\n\r\n") + melding +
           QStringLiteral("\r\n\r\n") +
           Vertaal(QStringLiteral("Herstart Kestrum om het probleem op te lossen. Zet een recente veiligheidskopie terug als het "
                                  "probleem zich dan nog steeds voordoet."));
}

template <class Doe>
void ClsThreadBestandherstel::naarDialoog(Doe&& doe)
{
    if (m_dialoog != nullptr)
        synchroniseer([this, &doe] { doe(*m_dialoog); });
}

bool ClsThreadBestandherstel::moetStoppen() const
{
    return isStopGevraagd() || (m_alleenControleren && m_opschonenAangeraden.load()) || m_foutOpgetreden;
}

void ClsThreadBestandherstel::stapTotaal(int32_t stappen)
{
    m_totaalPositie += stappen;
    naarDialoog([this](ClsOnderhoudsvoortgang& d) { d.toonTotaalVoortgang(m_totaalMax, m_totaalPositie); });
}

bool ClsThreadBestandherstel::tabel(const QString& alias, uint32_t verwijderd, uint32_t aantal)
{
    naarDialoog([&alias](ClsOnderhoudsvoortgang& d) { d.toonStatus(alias); });
    const bool nodig = HeeftHerstelNodig(verwijderd, aantal, m_packMinimum, m_packFactor);
    ClsLog::Instantie().Informatie(alias + (nodig ? QStringLiteral(": bestandsherstel nodig") : QStringLiteral(": geen bestandsherstel nodig")));
    if (nodig)
        m_opschonenAangeraden = true;
    if (nodig && !m_alleenControleren) {
        // Packing is not built: say so rather than report a clean-up that did not happen.
        m_foutOpgetreden = true;
        m_foutmelding = Vertaal(QStringLiteral("Het opschonen van")) + QStringLiteral(" ") + alias + QStringLiteral(" ") +
                        Vertaal(QStringLiteral("is in deze versie nog niet beschikbaar")) + QStringLiteral(".");
        ClsLog::Instantie().Fout(m_foutmelding);
    }
    return moetStoppen();
}

void ClsThreadBestandherstel::einde()
{
    naarDialoog([this](ClsOnderhoudsvoortgang& d) {
        d.toonBestandVoortgang(100, 100);
        d.toonTotaalVoortgang(100, 100);
        d.herstelKlaar(m_foutOpgetreden, m_foutmelding);
    });
}

void ClsThreadBestandherstel::voerUit()
{
    // Every read of the run sees the tree unfiltered; the mode comes back at the end.
    const ClsTijdelijkePrivacymodus privacy(PrivacyModusPerThread::GeenControle);
    try {
        struct Datatabel {
            ClsDatarecordbestand* tabel;
            int32_t stappen;
        };
        const Datatabel voor[] = {{&m_database.relaties, 1}, {&m_database.groepen, 1}, {&m_database.condities, 1}};
        const Datatabel na[] = {{&m_database.myHeritageMatches, 1}, {&m_database.myHeritageValueAdds, 1}};
        const auto datatabellen = [this](const auto& lijst) {
            for (const Datatabel& d : lijst) {
                const bool stop = tabel(d.tabel->alias(), d.tabel->aantalVerwijderingen(), d.tabel->aantal());
                stapTotaal(d.stappen);
                if (stop || moetStoppen())
                    return false;
            }
            return true;
        };
        bool verder = datatabellen(voor);
        if (verder && !m_alleenControleren) {
            // The link tables keep no deleted records of their own to count; their clean-up
            // (links whose other half is gone) is not part of this version.
            ClsLog::Instantie().Informatie(QStringLiteral("Koppelbestanden: niet opgeschoond"));
            stapTotaal(3);
            verder = !moetStoppen();
        }
        if (verder)
            verder = datatabellen(na);
        if (verder) {
            for (ClsBestandMetTekstrecords* t : m_database.tekstTabellen) {
                const uint32_t records = t->aantalRecords();
                const uint32_t levend = t->aantal();
                const bool stop = tabel(t->alias(), records > levend ? records - levend : 0, records);
                stapTotaal(1);
                if (stop)
                    break;
            }
        }
    } catch (const std::exception& fout) {
        m_foutOpgetreden = true;
        m_foutmelding = Fouttekst(QString::fromUtf8(fout.what()));
        ClsLog::Instantie().Fout(m_foutmelding);
    } catch (...) {
        m_totaalMax = 100;
        einde();
        throw;
    }
    m_totaalMax = 100;
    einde();
}
