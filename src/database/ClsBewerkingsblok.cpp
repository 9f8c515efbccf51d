#include "database/ClsBewerkingsblok.h"

#include "database/ClsDatabase.h"
#include "store/ClsBestandbasis.h"
#include "util/ClsLog.h"

#include <exception>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
// The tree whose writes the outermost block on this thread holds.
thread_local const ClsDatabase* t_database = nullptr;
}

ClsBewerkingsblok::ClsBewerkingsblok(ClsDatabase& database) : m_db(database), m_uitzonderingen(std::uncaught_exceptions())
{
    if (t_database != nullptr || !database.isGeopend || database.modus != Directmodus)
        return;
    m_buitenste = true;
    t_database = &database;
    for (const auto& [sleutel, tabel] : database.tabellen) {
        (void)sleutel;
        const int32_t modus = tabel->modus();
        if (modus != Directmodus)
            continue;
        try {
            tabel->zetModus(Geheugenmodus);
            m_modi.emplace_back(tabel, modus);
        } catch (const std::exception& fout) {
            // The table stays in direct mode: its edits are written as they come.
            ClsLog::Instantie().Fout(tabel->alias() + u": modus niet gewijzigd: "_s + QString::fromUtf8(fout.what()));
        }
    }
}

ClsBewerkingsblok::~ClsBewerkingsblok()
{
    if (m_klaar)
        return;
    if (std::uncaught_exceptions() > m_uitzonderingen)
        verwerp();
    else
        static_cast<void>(voltooi());   // a failure is logged
}

bool ClsBewerkingsblok::houdtVast(const ClsDatabase& database)
{
    return t_database == &database;
}

bool ClsBewerkingsblok::voltooi()
{
    if (m_klaar)
        return true;
    m_klaar = true;
    if (!m_buitenste)
        return true;
    t_database = nullptr;
    const bool gelukt = schrijfAlles();
    if (!gelukt)
        leesOpnieuw();
    return gelukt;
}

void ClsBewerkingsblok::verwerp()
{
    if (m_klaar)
        return;
    m_klaar = true;
    if (!m_buitenste)
        return;
    t_database = nullptr;
    ClsLog::Instantie().Schrijf(u"Bewerking van meerdere records in "_s + m_db.naam + u" niet bewaard"_s);
    leesOpnieuw();
}

bool ClsBewerkingsblok::schrijfAlles()
{
    ClsLog& log = ClsLog::Instantie();
    bool gelukt = true;
    ClsBewaarreeks reeks;
    // Back to direct mode first: a table that keeps a copy of its file writes it now (into
    // the reeks), the others only take the mode.
    for (const auto& [tabel, modus] : m_modi) {
        try {
            tabel->zetModus(modus);
        } catch (const std::exception& fout) {
            log.Fout(tabel->alias() + u": modus niet gewijzigd: "_s + QString::fromUtf8(fout.what()));
            gelukt = false;
        }
    }
    for (const auto& [tabel, modus] : m_modi) {
        (void)modus;
        if (!gelukt)
            break;
        try {
            gelukt = tabel->bewaarWijzigingen();
        } catch (const std::exception& fout) {
            log.Fout(tabel->alias() + u": "_s + QString::fromUtf8(fout.what()));
            gelukt = false;
        }
    }
    if (!gelukt) {
        reeks.annuleer();
    } else if (!reeks.zetInPlaats()) {
        gelukt = false;
    }
    if (!gelukt)
        log.Fout(u"Tabellen van "_s + m_db.naam + u" niet bewaard na een bewerking van meerdere records"_s);
    return gelukt;
}

void ClsBewerkingsblok::leesOpnieuw()
{
    // What did not reach the disk must not stay in memory either, nor in the lists and
    // indexes read from the tables: the tree is taken up again as its files hold it.
    const Tabelmodus modus = m_db.modus;
    m_db.modus = Geheugenmodus;
    for (const auto& [tabel, vorige] : m_modi) {
        (void)vorige;
        // A table left in memory mode by a failed switch takes its changes back first.
        if (tabel->modus() == Geheugenmodus)
            tabel->verwerpWijzigingen();
    }
    if (!m_db.zetBulkModus(modus, false))
        ClsLog::Instantie().Fout(u"Tabellen van "_s + m_db.naam + u" niet opnieuw gelezen"_s);
}
