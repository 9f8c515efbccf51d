#include "app/commands/ClsOpslaanAls.h"

#include "app/commands/ClsStamboomOpenen.h"
#include "app/commands/ClsStamboomvenster.h"
#include "database/ClsDatabase.h"
#include "database/NsStamboomAfsplitsen.h"
#include "database/Stamboombestanden.h"
#include "database/Werkmapslot.h"
#include "maintenance/NsSchijfruimte.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsIniBestand.h"
#include "settings/Nseigenschappen.h"
#include "store/ClsTabelFout.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Vertaal.h"

#include <QScopeGuard>

#include <climits>
#include <exception>

QString ClsOpslaanAls::Doelnaam(const QString& doel)
{
    if (doel.endsWith(QStringLiteral(".sqlite3")))
        return {};
    return doel.endsWith(QStringLiteral(".kstf")) ? doel : doel + QStringLiteral(".kstf");
}

bool ClsOpslaanAls::IsPadKortGenoeg(const QString& doel)
{
    return doel.size() <= PATH_MAX;
}

bool ClsOpslaanAls::RuimteControle(int64_t grootte, const QString& doel)
{
    const int64_t vrij = VrijeSchijfruimte(MapVanSysteempad(doel));
    if (vrij < 0)
        return true;
    const QString figuur = NsSchijfruimte::BenodigdeMegabytes(grootte);
    if (vrij < grootte) {
        ShowError(QStringLiteral("Er is onvoldoende ruimte om de stamboom te bewaren.") +
                  QStringLiteral(" Maak ruimte op de schijf of bewaar de stamboom op een schijf met minimaal ") + figuur +
                  QStringLiteral(" Mb beschikbare ruimte."));
        return false;
    }
    if (2 * grootte > vrij || vrij < NsSchijfruimte::MinimaleRuimte) {
        const int8_t antwoord = AskQuestion(
            QStringLiteral("Er is voldoende ruimte om de stamboom te bewaren, maar er is onvoldoende ruimte om de stamboom vanaf deze schijf te openen.") +
            QStringLiteral("\r\n") + QStringLiteral("Om het bestand te kunnen openen moet er namelijk minimaal ") + figuur +
            QStringLiteral(" Mb beschikbare ruimte zijn.") + QStringLiteral("\r\n") + QStringLiteral("Het bestand toch bewaren?"));
        return antwoord == 1 || antwoord == 6;
    }
    return true;
}

bool ClsOpslaanAls::SchrijfControle(const QString& doel, const QString& melding)
{
    const QString map = MapVanSysteempad(doel);
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (diensten.isSchrijfbaar(map))
        return true;
    const int fout = diensten.laatsteFout();
    if (!IsSchrijfverbod(fout) && !IsPadTeLang(fout))
        return true;
    ShowError(melding + QStringLiteral(": ") + SchrijffoutOorzaak(fout, map) + u'.');
    return false;
}

std::optional<int64_t> ClsOpslaanAls::Stamboomgrootte(const ClsDatabase& database, const QString& melding)
{
    const QString& pad = database.stamboomBestand;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const std::optional<bool> daar = diensten.bestaatZeker(pad);
    const std::optional<uint64_t> grootte = daar && *daar ? diensten.grootte(pad) : std::optional<uint64_t>(0);
    if (daar && grootte)
        return static_cast<int64_t>(std::min<uint64_t>(*grootte, INT64_MAX));
    // Logged with the message.
    ShowError(melding + QStringLiteral(": ") + SchrijffoutOorzaak(diensten.laatsteFout(), MapVanSysteempad(pad)) + u'.');
    return std::nullopt;
}

void ClsOpslaanAls::StamboomOpslaanAls(const QString& doelIn, const QString& materiaalmap, std::vector<ClsPersoonRecord>& selectie,
                                       bool alsNieuweStamboom)
{
    ClsDatabase* database = m_venster.Database();
    const QString doel = Doelnaam(doelIn);
    if (!database || doel.isEmpty())
        return;
    if (!IsPadKortGenoeg(doel)) {
        ShowError(Vertaal(QStringLiteral("Padnaam is te lang")) + QStringLiteral(": ") + doel);
        return;
    }
    const QString melding = alsNieuweStamboom ? Vertaal(QStringLiteral("Bestand is niet als nieuw stamboombestand bewaard"))
                                              : Vertaal(QStringLiteral("Bestand is niet onder een andere naam bewaard"));
    if (!SchrijfControle(doel, melding))
        return;
    const std::optional<int64_t> grootte = Stamboomgrootte(*database, melding);
    if (!grootte || !RuimteControle(*grootte, doel))
        return;
    // An older tree of the target's name ("<target>.kst") is another tree: it stays.
    if (alsNieuweStamboom) {
        const NsStamboomAfsplitsen::Afsplitsing uitkomst
            = NsStamboomAfsplitsen::StamboomAfsplitsen(*database, doel, materiaalmap, selectie);
        if (!uitkomst.bewaard && !uitkomst.gemeld) {
            // The new tree is written in its own working folder and beside it, in the target's folder.
            const QString oorzaak = SchrijffoutOorzaak(uitkomst.fout, QStringList{MapVanSysteempad(doel), WerkmapVanStamboom(doel)});
            ShowError(oorzaak.isEmpty() ? melding + u'.' : melding + QStringLiteral(": ") + oorzaak + u'.');
        }
        return;
    }
    if (!pakIn(*database, doel))
        return;
    database->zetGewijzigd(0);
    ClsStamboomOpenen(m_venster).OpenBestand(doel, true);
}

bool ClsOpslaanAls::pakIn(ClsDatabase& database, const QString& doel)
{
    const QString melding = Vertaal(QStringLiteral("Bestand is niet onder een andere naam bewaard"));
    // The target's lock from before its first byte until it is whole: a tree another session
    // has open is never written under it, and what the tree there left is kept aside, so
    // that the open of the new file never takes it up.
    const QString werkmap = WerkmapVanStamboom(doel);
    ClsStamboomslot doelslot;
    int slotfout = 0;
    QString weigerend = werkmap;
    Werkmapslot genomen = NeemSlotVoorStamboombestand(doelslot, doel, slotfout, &weigerend);
    if (genomen == Werkmapslot::Genomen)
        genomen = BewaarRestenVanVervangenStamboom(doelslot, doel, slotfout, &weigerend);
    if (genomen == Werkmapslot::InGebruik) {
        ShowError(melding + QStringLiteral(": ") + doel
                  + Vertaal(QStringLiteral(" is in een andere Kestrum-sessie geopend. Sluit de stamboom daar en probeer "
                                           "het opnieuw.")));
        return false;
    }
    if (genomen == Werkmapslot::Schijffout) {
        const QString oorzaak = SchrijffoutOorzaak(slotfout, weigerend);
        ShowError(oorzaak.isEmpty() ? melding + u'.' : melding + QStringLiteral(": ") + oorzaak + u'.');
        return false;
    }
    // The folder held only for the write goes after it, its lock's file last; so does what a
    // broken-off import left there, which holds no one's work.
    const auto laatLos = qScopeGuard([&] {
        if (IsWerkmapAlleenSlot(werkmap)
            || Bestandsdiensten().bestaat(werkmap + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam)))
            VerwijderWerkmapSlotLaatst(werkmap);
        doelslot.geefVrij();
    });
    bool ingepakt = false;
    // The error of the call that failed, as the fold-in or the pack took it where it failed.
    int fout = 0;
    try {
        // The bookmarks, the reference person and the tree's properties changed since the
        // last save go into the new file too.
        Nseigenschappen::Save(database.basisPad + QStringLiteral(".ini"));
        // A failure is told here once, with its cause; the pack's own reasons are logged.
        ingepakt = database.pakStamboomIn(doel, true);
        if (!ingepakt)
            fout = database.pakfout();
    } catch (const ClsTabelFout& mislukt) {
        fout = mislukt.fout();   // logged where it was raised
    } catch (const ClsIniSchrijffout& mislukt) {
        ClsLog::Instantie().Fout(QStringLiteral("Opslaan als ") + doel + QStringLiteral(": ") + QString::fromUtf8(mislukt.what()));
        fout = mislukt.fout();
    } catch (const std::exception& mislukt) {
        ClsLog::Instantie().Fout(QStringLiteral("Opslaan als ") + doel + QStringLiteral(": ") + QString::fromUtf8(mislukt.what()));
    }
    if (!ingepakt) {
        // The journals are folded in in the working folder before the target is written.
        const QString oorzaak = SchrijffoutOorzaak(fout, QStringList{MapVanSysteempad(doel), database.werkMap});
        ShowError(oorzaak.isEmpty() ? melding + u'.' : melding + QStringLiteral(": ") + oorzaak + u'.');
    }
    return ingepakt;
}

bool ClsOpslaanAls::SchrijfKopie(const QString& doelIn)
{
    ClsDatabase* database = m_venster.Database();
    const QString doel = Doelnaam(doelIn);
    if (!database || doel.isEmpty())
        return false;
    if (!IsPadKortGenoeg(doel)) {
        ShowError(Vertaal(QStringLiteral("Padnaam is te lang")) + QStringLiteral(": ") + doel);
        return false;
    }
    const QString melding = Vertaal(QStringLiteral("Bestand is niet onder een andere naam bewaard"));
    if (!SchrijfControle(doel, melding))
        return false;
    const std::optional<int64_t> grootte = Stamboomgrootte(*database, melding);
    return grootte && RuimteControle(*grootte, doel) && pakIn(*database, doel);
}
