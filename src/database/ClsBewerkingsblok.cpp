#include "database/ClsBewerkingsblok.h"

#include "database/ClsDatabase.h"
#include "database/ClsVensteraanroepen.h"
#include "platform/ClsBestandsdiensten.h"
#include "store/ClsBestandbasis.h"
#include "store/ClsTabelFout.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <exception>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The error of the file call a table's failure carries; 0 for any other failure.
int foutVan(const std::exception& mislukt)
{
    const auto* tabelfout = dynamic_cast<const ClsTabelFout*>(&mislukt);
    return tabelfout != nullptr ? tabelfout->fout() : 0;
}

} // namespace

ClsBewerkingsblok::ClsBewerkingsblok(ClsDatabase& database, QString meldingBijFout)
    : m_db(database), m_uitzonderingen(std::uncaught_exceptions()), m_melding(std::move(meldingBijFout))
{
    // Where the tables refuse writes the command refuses on its own; a block would only read
    // them anew at its end.
    if (!database.isGeopend || database.modus != Directmodus || ClsBestandbasis::schrijfwachtHoudtTegen())
        return;
    bool open = false;
    if (!database.bewerkingsblokOpen.compare_exchange_strong(open, true))
        return;   // joins the block that is open
    m_buitenste = true;
    database.bewerkingsblokVerworpen.store(false);
    database.bewerkingsblokVerworpenFout.store(0);
    // Tables a failed command could not read back are read now; while they still cannot be,
    // the command is refused at its end, so that no write of these tables carries a part of
    // that command into the folder.
    if (database.tabellenNietInStap.load() && !database.leesTabellenTerug()) {
        m_nietInStap = true;
        m_nietInStapFout = database.tabellenNietInStapFout.load();
    }
    for (const auto& [sleutel, tabel] : database.tabellen) {
        (void)sleutel;
        const int32_t modus = tabel->modus();
        if (modus != Directmodus)
            continue;
        try {
            tabel->zetModus(Geheugenmodus);
            m_modi.push_back({tabel, modus, tabel->wijzigingsstand()});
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

QString ClsBewerkingsblok::Foutmelding()
{
    return Vertaal(u"De wijziging kon niet worden bewaard. De stamboom is gebleven zoals hij voor deze wijziging was."_s);
}

QString ClsBewerkingsblok::metOorzaak(const QString& melding, int fout, const QString& map)
{
    const QString oorzaak = SchrijffoutOorzaak(fout, map);
    if (oorzaak.isEmpty())
        return melding;
    return melding + u' ' + Vertaal(u"Oorzaak: "_s) + oorzaak + u". "_s
           + (IsSchijfVol(fout)   ? Vertaal(u"Maak ruimte vrij en probeer het opnieuw."_s)
              : IsPadTeLang(fout) ? Vertaal(u"Zet de stamboom in een map met een korter pad en probeer het opnieuw."_s)
                                  : Vertaal(u"Verhelp de oorzaak en probeer het opnieuw."_s));
}

QString ClsBewerkingsblok::Vastgelegdbegin()
{
    return Vertaal(u"De wijziging is doorgevoerd, maar staat mogelijk nog niet veilig op schijf"_s);
}

QString ClsBewerkingsblok::Vastgelegdmelding(int fout, const QString& map)
{
    const QString oorzaak = SchrijffoutOorzaak(fout, map);
    return Vastgelegdbegin() + u": "_s + (oorzaak.isEmpty() ? Vertaal(u"de schijf gaf een fout"_s) : oorzaak) + u". "_s
           + Vertaal(u"De wijziging blijft staan en wordt afgemaakt bij het volgende bewaren of openen van de stamboom."_s);
}

bool ClsBewerkingsblok::houdtVast(const ClsDatabase& database)
{
    return database.bewerkingsblokOpen.load();
}

bool ClsBewerkingsblok::voltooi()
{
    if (m_klaar)
        return true;
    m_klaar = true;
    if (!m_buitenste)
        return true;
    if (!m_db.isGeopend) {
        // Closed meanwhile (a signal ended the program under a dialog): nothing is written
        // into a tree that is no longer open; its working folder holds it as before.
        ClsLog::Instantie().Fout(u"Bewerking in "_s + m_db.naam + u" niet bewaard: de stamboom is gesloten"_s);
        m_db.bewerkingsblokOpen.store(false);
        return false;
    }
    // A part of the command was left by an exception: none of it is written.
    if (m_db.bewerkingsblokVerworpen.exchange(false)) {
        ClsLog::Instantie().Schrijf(u"Bewerking in "_s + m_db.naam + u" niet bewaard: een deel ervan is afgebroken"_s);
        leesOpnieuw();
        m_db.bewerkingsblokOpen.store(false);
        m_fout = m_db.bewerkingsblokVerworpenFout.exchange(0);
        if (!m_melding.isEmpty())
            ShowError(metOorzaak(m_melding, m_fout, m_db.werkMap));
        return false;
    }
    bool staat = false;
    int fout = 0;
    if (m_nietInStap) {
        ClsLog::Instantie().Fout(u"Bewerking in "_s + m_db.naam + u" niet bewaard: de tabellen konden niet opnieuw worden gelezen"_s);
        fout = m_nietInStapFout;
    }
    const bool gelukt = !m_nietInStap && schrijfAlles(staat, fout);
    // Changes that stand are not read back: the tables hold them already, and a table that
    // reads its file passes the guard of a waiting commit record first, which puts the new
    // file in place before the read (or refuses the read while the disk still fails).
    if (!gelukt && !staat)
        leesOpnieuw();
    m_fout = gelukt ? 0 : fout;
    m_db.bewerkingsblokOpen.store(false);
    if (staat)
        ShowError(Vastgelegdmelding(fout, m_db.werkMap));
    else if (!gelukt && !m_melding.isEmpty())
        ShowError(metOorzaak(m_melding, fout, m_db.werkMap));   // a block writes only there
    return gelukt || staat;
}

void ClsBewerkingsblok::verwerp()
{
    if (m_klaar)
        return;
    m_klaar = true;
    if (!m_buitenste) {
        // The outer block holds this one's edits: it takes the whole command back.
        if (m_db.bewerkingsblokOpen.load()) {
            // The first failure's error, as it is on its way out of this block.
            int leeg = 0;
            m_db.bewerkingsblokVerworpenFout.compare_exchange_strong(leeg, ClsTabelFout::foutOnderweg());
            m_db.bewerkingsblokVerworpen.store(true);
        }
        return;
    }
    ClsLog::Instantie().Schrijf(u"Bewerking in "_s + m_db.naam + u" niet bewaard"_s);
    leesOpnieuw();
    m_db.bewerkingsblokOpen.store(false);
}

bool ClsBewerkingsblok::schrijfAlles(bool& staat, int& fout)
{
    ClsLog& log = ClsLog::Instantie();
    bool gelukt = true;
    // The error of the first file call that failed, as the failure carries it: what runs
    // after it (the other tables, the clean-up) may fail on files that are not there.
    const auto eerste = [&fout](int mislukt) {
        if (fout == 0)
            fout = mislukt;
    };
    ClsBewaarreeks reeks;
    // A table the block did not change is not written, nor held for it: a hold counts as a
    // change for its readers (the person order reads the links' count of changes).
    std::vector<bool> gewijzigd;
    for (const Tabel& t : m_modi)
        gewijzigd.push_back(t.tabel->wijzigingsstand() != t.stand);
    // Every journal group of the command says which command it is part of, and whether the
    // command changed other tables too.
    reeks.zetOpdracht((m_db.opdrachtnummer.fetch_add(1) + 1) & ~ClsBewaarreeks::Meerdelig,
                      std::count(gewijzigd.begin(), gewijzigd.end(), true) > 1);
    // Back to direct mode first: a table that keeps a copy of its file writes it now (into
    // the reeks), the others only take the mode.
    for (const auto& [tabel, modus, stand] : m_modi) {
        (void)stand;
        try {
            tabel->zetModus(modus);
        } catch (const std::exception& f) {
            log.Fout(tabel->alias() + u": modus niet gewijzigd: "_s + QString::fromUtf8(f.what()));
            eerste(foutVan(f));
            gelukt = false;
        }
    }
    for (size_t i = 0; i < m_modi.size(); ++i) {
        ClsBestandbasis* tabel = m_modi[i].tabel;
        if (!gelukt)
            break;
        if (!gewijzigd[i])
            continue;
        try {
            gelukt = tabel->bewaarWijzigingen();
        } catch (const std::exception& f) {
            log.Fout(tabel->alias() + u": "_s + QString::fromUtf8(f.what()));
            eerste(foutVan(f));
            gelukt = false;
        }
    }
    if (!gelukt) {
        reeks.annuleer();
    } else if (!reeks.zetInPlaats()) {
        gelukt = false;
        staat = reeks.staat();
        eerste(reeks.fout());
    }
    if (staat)
        log.Fout(u"Tabellen van "_s + m_db.naam + u" bewaard na een bewerking, maar mogelijk nog niet veilig op schijf"_s);
    else if (!gelukt)
        log.Fout(u"Tabellen van "_s + m_db.naam + u" niet bewaard na een bewerking"_s);
    return gelukt;
}

void ClsBewerkingsblok::leesOpnieuw()
{
    // What did not reach the disk must not stay in memory either, nor in the lists and
    // indexes read from the tables: the tree is taken up again as its files hold it, and
    // nothing is written meanwhile. Where a table cannot be read the tree stays marked, and
    // no later command or save writes it until it can.
    static_cast<void>(m_db.leesTabellenTerug());   // logged
}
