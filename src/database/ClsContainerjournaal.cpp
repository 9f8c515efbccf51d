/*
 * Starts the in-place save of a tree file through NsStukkenjournaal, and completes or refuses a
 * file whose save was cut short. Voltooi lets the journal beside the file be applied and then
 * looks for the wait mark, so it answers true only when no mark was found. VoltooiVoorLezen puts a
 * session lock around that for readers which do not open the tree. What the methods share lies on
 * disk: the mark in the tree file's first word, the journal, and a damaged journal set aside.
 */
#include "database/ClsContainerjournaal.h"

#include "database/ClsDatabase.h"
#include "database/ClsStamboomslot.h"
#include "database/Stamboombestanden.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/UniquePtrFileStream.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Stamboomrecord.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;

namespace {

// The 16 is the length of the tree id that bewaar hands over as the journal's own header bytes;
// the two have to stay equal.
constexpr NsStukkenjournaal::Soort Boomjournaal{{'K', 'S', 'T', 'F', 'J', 'R', 'N', '1'}, 16, false,
                                               Stamboomrecord::JournaalWachtstempel,
                                               Stamboomrecord::HuidigVersiestempel};

} // namespace

QString ClsContainerjournaal::journaalpad(const QString& stamboompad)
{
    return stamboompad + u".journaal"_s;
}

ClsContainerjournaal::Uitslag ClsContainerjournaal::bewaar(const QString& stamboompad, uint64_t oudeLengte,
                                                         uint64_t nieuweLengte, const std::array<uint8_t, 16>& stamboomId,
                                                         const std::vector<Containerstuk>& stukken, QString& foutTekst)
{
    return NsStukkenjournaal::schrijf(Boomjournaal, stamboompad, journaalpad(stamboompad), oudeLengte, nieuweLengte,
                                      QByteArrayView(stamboomId.data(), qsizetype(stamboomId.size())), stukken,
                                      foutTekst);
}

QString ClsContainerjournaal::OntbrekendJournaalMelding(const QString& stamboompad)
{
    return Vertaal(u"Het stamboombestand "_s) + stamboompad
        + Vertaal(u" is niet volledig: het werd gekopieerd of afgebroken terwijl het werd bewaard, en het bestand "_s)
        + journaalpad(stamboompad)
        + Vertaal(u" dat het bewaren afmaakt ontbreekt. Open de stamboom vanuit de map waarin hij is bewaard (met dat "
                  u"bestand ernaast), of zet een veiligheidskopie terug."_s);
}

bool ClsContainerjournaal::WachtOpJournaal(const QString& stamboompad)
{
    return NsStukkenjournaal::draagtWachtmerk(Boomjournaal, stamboompad);
}

bool ClsContainerjournaal::IsWachtmerk(uint32_t eersteWoord)
{
    // The mark comes from the same Boomjournaal that writing and completing use, so a changed
    // stamp there holds for this check too.
    return eersteWoord == Boomjournaal.wachtmerk;
}

bool ClsContainerjournaal::Voltooi(const QString& stamboompad)
{
    // The text for the user is dropped here; the causes of a refusal are still logged.
    QString melding;
    return Voltooi(stamboompad, melding);
}

QString ClsContainerjournaal::BeschadigdJournaal(const QString& stamboompad)
{
    const QString opzij = journaalpad(stamboompad) + u".beschadigd"_s;
    // Both are required: a set-aside journal that still lies there after the tree file was made
    // whole, say from a backup, no longer counts.
    return WachtOpJournaal(stamboompad) && Bestandsdiensten().bestaat(opzij) ? opzij : QString();
}

bool ClsContainerjournaal::Voltooi(const QString& stamboompad, QString& melding)
{
    // Emptied so that a caller can tell the cases apart: false with an empty text means that the
    // journal could not be read or applied, and the cause is only in the log.
    melding.clear();
    // A journal the file waits on that is damaged, kept beside it: named, with the working
    // folder that may hold the whole tree.
    const auto beschadigdMelding = [&stamboompad](const QString& opzij) {
        const QString werkmap = WerkmapVanStamboom(stamboompad);
        QString tekst = Vertaal(u"Het stamboombestand "_s) + stamboompad
            + Vertaal(u" is niet volledig bewaard, en het bestand dat het bewaren afmaakt is beschadigd. Dat bestand "
                      u"is ongewijzigd bewaard als "_s)
            + opzij + u"."_s;
        // Looked up when the message is made, so that the user is sent to the working folder only
        // if it is there.
        if (MapBestaat(werkmap))
            return tekst + Vertaal(u" De werkmap "_s) + werkmap
                + Vertaal(u" naast het stamboombestand houdt mogelijk de hele stamboom; zet die niet weg. Zet anders "
                          u"een recente veiligheidskopie terug."_s);
        return tekst + Vertaal(u" Zet een recente veiligheidskopie terug."_s);
    };
    const auto zonderJournaal = [&] {
        // Marked while its journal was written into it, and the journal is not here.
        if (!WachtOpJournaal(stamboompad))
            return true;
        // Asked before the journal is called missing: otherwise the user would be told to look for
        // a file that in fact lies here damaged, under its other name.
        if (const QString opzij = BeschadigdJournaal(stamboompad); !opzij.isEmpty()) {
            ClsLog::Instantie().Fout(stamboompad + u": het bewaren is niet afgemaakt en "_s + opzij
                                     + u" is beschadigd; het bestand wordt niet geopend"_s);
            melding = beschadigdMelding(opzij);
            return false;
        }
        ClsLog::Instantie().Fout(stamboompad + u": het bewaren is niet afgemaakt en "_s + journaalpad(stamboompad)
                                 + u" ontbreekt; het bestand wordt niet geopend"_s);
        melding = OntbrekendJournaalMelding(stamboompad);
        return false;
    };
    using NsStukkenjournaal::Voltooiing;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString pad = journaalpad(stamboompad);
    // The tree id stands right after the tree record's first eight bytes.
    const auto vanDezeBoom = [&](QByteArrayView id) {
        UniquePtrFileStream boom(diensten, diensten.open(stamboompad, Openmodus::LezenDeelLezen, Linkregel::Weigeren));
        std::array<char, 16> eigen{};
        return boom.isGeldig() && diensten.zoekPositie(boom.get(), 8)
            && diensten.lees(boom.get(), eigen.data(), 16) == 16 && id == QByteArrayView(eigen.data(), 16);
    };
    const NsStukkenjournaal::Afloop afloop = NsStukkenjournaal::voltooi(Boomjournaal, stamboompad, pad, vanDezeBoom);
    ClsLog& log = ClsLog::Instantie();
    switch (afloop.voltooiing) {
    case Voltooiing::Geen:
        // No journal is not yet success: a tree file copied alone in the middle of a save has none
        // either, and only its mark tells.
        return zonderJournaal();
    case Voltooiing::NietGelezen:
        log.Fout(pad + u": kan niet gelezen worden: "_s + afloop.foutTekst);
        return false;
    case Voltooiing::NietToegepast:
        log.Fout(stamboompad + u": de onderbroken bewaring kan niet voltooid worden: "_s + afloop.foutTekst);
        return false;
    case Voltooiing::Toegepast:
        log.Schrijf(stamboompad + u": onderbroken bewaring voltooid"_s);
        break;
    case Voltooiing::Vreemd:
        // Not whole (it was never put in place so), or of another tree file.
        if (!afloop.opzij.isEmpty()) {
            // The tree file waits on it: damaged, kept as evidence and named.
            log.Corrupt(pad + u" is beschadigd of hoort niet bij het stamboombestand; opzij gezet als "_s + afloop.opzij);
            melding = beschadigdMelding(afloop.opzij);
            return false;
        }
        log.Waarschuwing(pad + u" hoort niet bij het stamboombestand en wordt verwijderd"_s);
        break;
    }
    // Only a warning, as the answer rests on the mark: an applied journal that stays is written
    // again at the next completion, with the same bytes.
    if (!afloop.opgeruimd)
        log.Waarschuwing(pad + u": kan niet verwijderd worden: "_s + afloop.foutTekst);
    // Also asked after a foreign journal was discarded: the tree file may still be waiting for its
    // own.
    return zonderJournaal();
}

QString ClsContainerjournaal::GeopendStamboombestand()
{
    const ClsDatabase* open = Nskestrum::OpenDatabase;
    // The pointer alone does not tell: the conversion points it at an old tree that it unpacks but
    // never opens.
    return open != nullptr && open->isGeopend ? open->stamboomBestand : QString();
}

bool ClsContainerjournaal::VoltooiVoorLezen(const QString& stamboompad, QString& melding)
{
    return VoltooiVoorLezen(stamboompad, melding, GeopendStamboombestand());
}

bool ClsContainerjournaal::VoltooiVoorLezen(const QString& stamboompad, QString& melding, const QString& geopendeStamboom)
{
    melding.clear();
    // A look that fails is no missing journal: the tree would be read without its save.
    const std::optional<bool> journaal = Bestandsdiensten().bestaatZeker(journaalpad(stamboompad));
    if (!journaal) {
        melding = Vertaal(u"De stamboom "_s) + stamboompad + Vertaal(u" kan niet gelezen worden: "_s)
                  + SchrijffoutOorzaak(Bestandsdiensten().laatsteFout(), MapVanSysteempad(stamboompad)) + u'.';
        return false;
    }
    // With no journal found there is nothing to apply, so no lock is taken; Voltooi still refuses
    // a file that carries the mark.
    if (!*journaal)
        return Voltooi(stamboompad, melding);
    // Declared at this level so that a lock taken in the condition below is still held while
    // Voltooi writes into the tree file.
    ClsStamboomslot slot;
    const QString werkmap = WerkmapVanStamboom(stamboompad);
    const auto eigen = [&] { return !geopendeStamboom.isEmpty() && IsZelfdeBestand(geopendeStamboom, stamboompad); };
    // A session that closed the tree meanwhile took its folder with it: nobody holds it.
    if (MapBestaat(werkmap) && !slot.neem(werkmap) && MapBestaat(werkmap) && !eigen()) {
        ClsLog::Instantie().Waarschuwing(stamboompad + u": onderbroken bewaring niet voltooid, de stamboom is in gebruik"_s);
        melding = Vertaal(u"De stamboom "_s) + stamboompad
            + Vertaal(u" wordt op dit moment in een andere sessie bewaard. Probeer het opnieuw als die sessie de stamboom heeft gesloten."_s);
        return false;
    }
    if (!Voltooi(stamboompad, melding)) {
        // A more precise text that Voltooi gave, about a missing or damaged journal, is kept.
        if (melding.isEmpty())
            melding = Vertaal(u"De stamboom "_s) + stamboompad
                + Vertaal(u" is bij het bewaren onderbroken en kan nu niet worden gelezen. Open de stamboom om het bewaren te voltooien."_s);
        return false;
    }
    return true;
}

bool ClsContainerjournaal::verwijder(const QString& stamboompad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString pad = journaalpad(stamboompad);
    // A check that fails is no journal that is gone: one left beside the new tree file would
    // be taken for its own at the next open.
    const std::optional<bool> daar = diensten.bestaatZeker(pad);
    // Three outcomes: a failed check gives false, an absent journal gives true without a removal,
    // and a present one gives the result of its removal.
    return daar && (!*daar || diensten.verwijderBestand(pad));
}
