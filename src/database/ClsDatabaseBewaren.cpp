// Creating a tree, saving it into its tree file, closing it, and the database-wide
// switches: the write mode of every table and the unsaved-changes state.

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/ClsVensteraanroepen.h"
#include "database/NsContainerformaat.h"
#include "database/Stamboombestanden.h"
#include "database/Werkmapslot.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsIniBestand.h"
#include "platform/ClsLopendeTaken.h"
#include "platform/NsReeksvastlegging.h"
#include "store/ClsBestandbasis.h"
#include "store/ClsTabelFout.h"
#include "store/NsOpslaggrenzen.h"
#include "settings/Nseigenschappen.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/ClsProgrammaVersie.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <optional>

using namespace Qt::StringLiterals;

bool BladwijzersGewijzigd = false;

namespace {

uint32_t programmaversie()
{
    if (Nskestrum::VersionNumber != 0)
        return uint32_t(Nskestrum::VersionNumber);
    return ClsProgrammaVersie::ditProgramma().alsGetal();
}

// The hourglass for the length of a scope.
struct Zandloper {
    Zandloper()
    {
        Vensteraanroepen().zandloper(true);
        VerwerkWachtendeGebeurtenissen();
    }
    ~Zandloper() { Vensteraanroepen().zandloper(false); }
};

} // namespace

// The order in which the tables are bound to their component files.
static constexpr const char16_t* Bindvolgorde[] = {
    u"_sp",  u"_sh",  u"_sf",  u"_ma", u"_gr", u"_ci", u"_mm", u"_mv", u"_makp", u"_sfkp", u"_grkp",
    u"_kp",  u"_xhi", u"_gri", u"_cii", u"_mmi", u"_mvi", u"_cd", u"_an", u"_vn",  u"_vv",  u"_st",
    u"_pl",  u"_ld",  u"_bp",  u"_rl", u"_nt", u"_br", u"_rd", u"_oz", u"_op",  u"_uz",  u"_fu",
    u"_hh",  u"_os",  u"_ol",  u"_pk", u"_ti", u"_aa", u"_ct", u"_gt", u"_mt",  u"_mu",  u"_at",
};
static_assert(std::size(Bindvolgorde) == 44);

void ClsDatabase::zetBestandsnamen()
{
    for (const char16_t* achtervoegsel : Bindvolgorde) {
        const QString a = QString::fromUtf16(achtervoegsel);
        tabelMetAchtervoegsel(a)->open(componentbestand(a));
    }
    stapVoortgang();
}

namespace {

// The tree's path and its media folder fit the table files' names; said when one does not.
bool padenKortGenoeg(const QString& stamboom, const QString& materiaalmap)
{
    if (!IsStamboomPadKortGenoeg(stamboom)) {
        ShowError(Vertaal(u"Padnaam is te lang"_s) + u": "_s + stamboom);
        return false;
    }
    if (!materiaalmap.isEmpty() && !IsStamboomPadKortGenoeg(materiaalmap)) {
        ShowError(Vertaal(u"Padnaam voor materiaal is te lang"_s) + u": "_s + materiaalmap);
        return false;
    }
    return true;
}

// A new tree's properties are its own: those of a tree that is open stay as they are.
void schrijfNieuweEigenschappen(const QString& pad, const QString& materiaalmap)
{
    ClsEigenschappen eigenschappen;
    Nseigenschappen::SetDefaults(eigenschappen);
    if (!materiaalmap.isEmpty())
        eigenschappen.MaterialFolder = materiaalmap;
    Nseigenschappen::Save(pad, eigenschappen);
}

// With the cause of the call that failed (fout, taken there), naming the folder it wrote in:
// no guess among causes.
QString nietAangemaaktMelding(int fout, const QString& map)
{
    return ClsBewerkingsblok::metOorzaak(Vertaal(u"De stamboom kan niet worden aangemaakt."_s), fout, map);
}

QString inGebruikMelding(const QString& stamboom)
{
    return Vertaal(u"De stamboom kan niet worden aangemaakt: stamboom "_s) + stamboom
           + Vertaal(u" wordt op dit moment in een andere Kestrum-sessie gemaakt of gebruikt."_s);
}

// The lock of a tree being made (new, or by an import) in slot, what a tree of its name left
// kept aside: false with the user told why.
bool neemSlotVoorNieuweStamboom(ClsStamboomslot& slot, const QString& werkmap, const QString& stamboom, int& fout)
{
    fout = 0;
    QString weigerend = werkmap;
    Werkmapslot genomen = NeemSlotVoorStamboombestand(slot, stamboom, fout, &weigerend);
    if (genomen == Werkmapslot::Genomen)
        genomen = BewaarRestenVanVervangenStamboom(slot, stamboom, fout, &weigerend);
    switch (genomen) {
    case Werkmapslot::Genomen:
        return true;
    case Werkmapslot::InGebruik:
        ClsLog::Instantie().Schrijf(u"Werkmap "_s + werkmap + u" is in gebruik door een andere sessie"_s);
        ShowError(inGebruikMelding(stamboom));
        return false;
    case Werkmapslot::Schijffout:
        break;
    }
    ShowError(nietAangemaaktMelding(fout, weigerend));
    return false;
}

} // namespace

bool ClsDatabase::nieuweStamboom(const QString& materiaalmap)
{
    if (!padenKortGenoeg(stamboomBestand, materiaalmap))
        return false;
    const QString bestaatMelding = Vertaal(u"De stamboom kan niet worden aangemaakt: de map "_s) + werkMap
                                   + Vertaal(u" bestaat al."_s);
    // A folder of that name that another session holds is said as such; one a session left
    // is kept aside under the lock below, never packed into the new tree nor removed.
    if (Bestandsdiensten().isSymbolischeLink(werkMap)) {
        ShowError(bestaatMelding);
        return false;
    }
    if (MapBestaat(werkMap) && ClsStamboomslot::IsGenomen(werkMap)) {
        ShowError(inGebruikMelding(stamboomBestand));
        return false;
    }
    // The lock comes before anything is written into the folder, and goes only once the
    // folder is removed: a session that opens or makes the tree meanwhile is refused, and
    // never takes this folder for one a crash left nor loses its files to the removal.
    if (!neemSlotVoorNieuweStamboom(slotHandle, werkMap, stamboomBestand, m_bewaarfout))
        return false;
    // Filled by another session between the look above and the take.
    if (!IsWerkmapAlleenSlot(werkMap)) {
        slotHandle.geefVrij();
        ShowError(bestaatMelding);
        return false;
    }

    m_stamboomrecord.versiestempel = Versiestempel;
    m_stamboomrecord.stamboomId = NieuweStamboomId();
    m_stamboomrecord.programmaversie = programmaversie();

    bool gelukt = false;
    int fout = 0;   // of the call that failed, as the failure carried it
    try {
        // The folder goes once the tree file is written, and the pack writes that one
        // durably: the files in it need no flushes of their own.
        const ClsVluchtigeMap vluchtig(werkMap);
        // The pack's failure is told below, once, with its cause; its own reasons are logged.
        const QScopedValueRollback zelfMelden(m_bewaarfoutZelf, true);
        schrijfNieuweEigenschappen(basisPad + u".ini"_s, materiaalmap);
        zetBestandsnamen();
        gelukt = PakStamboomIn(this, werkMap, naam, stamboomMap + naam + u".kstf"_s);
        if (!gelukt)
            fout = m_pakfout;
    } catch (const ClsTabelFout& mislukt) {
        fout = mislukt.fout();   // logged where it was raised
    } catch (const ClsIniSchrijffout& mislukt) {
        ClsLog::Instantie().Fout(u"Nieuwe stamboom "_s + stamboomBestand + u": "_s + QString::fromUtf8(mislukt.what()));
        fout = mislukt.fout();
    } catch (const std::exception& mislukt) {
        ClsLog::Instantie().Fout(u"Nieuwe stamboom "_s + stamboomBestand + u": "_s + QString::fromUtf8(mislukt.what()));
    }
    sluitTabellen();
    verwijderWerkMap(werkMap);
    slotHandle.geefVrij();
    m_bewaarfout = gelukt ? 0 : fout;
    if (!gelukt) {
        // The new tree is written in its working folder and then beside it.
        const QString oorzaak = SchrijffoutOorzaak(fout, QStringList{stamboomMap, werkMap});
        ShowError(Vertaal(u"De stamboom kan niet worden aangemaakt"_s) + (oorzaak.isEmpty() ? u"."_s : u": "_s + oorzaak + u"."_s));
    }
    return gelukt;
}

bool ClsDatabase::stelVastleggenUit()
{
    if (m_vluchtigeWerkmap)
        return true;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString marker = werkMap + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam);
    // The mark is on disk before the first write that is not flushed.
    if ((!diensten.bestaat(marker) && !diensten.maakLeegBestand(marker)) || !diensten.flushMap(werkMap)) {
        ClsLog::Instantie().Fout(u"Werkmap "_s + werkMap + u": kan niet gemarkeerd worden: "_s
                                 + diensten.laatsteFoutTekst());
        return false;
    }
    m_vluchtigeWerkmap = std::make_unique<ClsVluchtigeMap>(werkMap);
    return true;
}

bool ClsDatabase::maakImportstamboom(const QString& materiaalmap)
{
    if (!padenKortGenoeg(stamboomBestand, materiaalmap))
        return false;
    const auto schijfmelding = [this](int fout) { return nietAangemaaktMelding(fout, werkMap); };
    const QString bestaatMelding = Vertaal(u"De stamboom kan niet worden aangemaakt: de map "_s) + werkMap
                                   + Vertaal(u" bestaat al."_s);
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (diensten.isSymbolischeLink(werkMap)) {
        ShowError(bestaatMelding);
        return false;
    }
    // The lock comes before anything else of the new tree is written: of two imports into
    // one new tree at the same instant, the one that does not get it is refused and touches
    // nothing of the folder the other fills.
    if (!neemSlotVoorNieuweStamboom(slotHandle, werkMap, stamboomBestand, m_bewaarfout))
        return false;
    // What else the folder holds belongs to a tree of the same name, open or left behind, and
    // is left alone; only what an import that a crash broke off left there goes.
    if (!IsWerkmapAlleenSlot(werkMap)) {
        const bool afgebroken = diensten.bestaat(werkMap + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam))
                                && !IsWerkmapInGebruikBuitenSlot(werkMap);
        if (!afgebroken) {
            slotHandle.geefVrij();
            ShowError(bestaatMelding);
            return false;
        }
        ClsLog::Instantie().Schrijf(u"Werkmap "_s + werkMap + u" van een afgebroken import wordt verwijderd"_s);
        leegWerkMap(werkMap);
        if (!IsWerkmapAlleenSlot(werkMap)) {
            ClsLog::Instantie().Fout(u"Werkmap "_s + werkMap + u" kan niet verwijderd worden"_s);
            slotHandle.geefVrij();
            ShowError(bestaatMelding);
            return false;
        }
    }

    m_stamboomrecord.versiestempel = Versiestempel;
    m_stamboomrecord.stamboomId = NieuweStamboomId();
    m_stamboomrecord.programmaversie = programmaversie();

    const QString marker = werkMap + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam);
    // The mark is on disk before the first write that is not flushed: after a crash no open
    // of a tree file of this name takes the folder up.
    if (!diensten.maakLeegBestand(marker) || !diensten.flushMap(werkMap)) {
        const int fout = diensten.laatsteFout();
        ClsLog::Instantie().Fout(u"Werkmap "_s + werkMap + u": kan niet gemaakt worden: "_s + diensten.foutTekst(fout));
        verwijderWerkMap(werkMap);
        slotHandle.geefVrij();
        ShowError(schijfmelding(fout));
        return false;
    }
    m_vluchtigeWerkmap = std::make_unique<ClsVluchtigeMap>(werkMap);

    bool gemaakt = false;
    int fout = 0;   // of the call that failed, as the failure carried it
    try {
        schrijfNieuweEigenschappen(basisPad + u".ini"_s, materiaalmap);
        zetBestandsnamen();
        gemaakt = AlleBestandenAanwezig(werkMap, naam);
    } catch (const ClsTabelFout& mislukt) {
        fout = mislukt.fout();   // logged where it was raised
    } catch (const ClsIniSchrijffout& mislukt) {
        ClsLog::Instantie().Fout(u"Nieuwe stamboom "_s + stamboomBestand + u": "_s + QString::fromUtf8(mislukt.what()));
        fout = mislukt.fout();
    } catch (const std::exception& mislukt) {
        ClsLog::Instantie().Fout(u"Nieuwe stamboom "_s + stamboomBestand + u": "_s + QString::fromUtf8(mislukt.what()));
    }
    sluitTabellen();
    if (!gemaakt) {
        ShowError(schijfmelding(fout));
    } else {
        // Opened as an unpacked tree is, without a second attempt through the tree file:
        // there is none yet, or it is the tree the import is to replace.
        const bool poging = herstelpogingToegestaan;
        herstelpogingToegestaan = false;
        gemaakt = leesTabellen();
        herstelpogingToegestaan = poging;
    }
    if (!gemaakt) {
        m_vluchtigeWerkmap.reset();
        verwijderWerkMap(werkMap);
        slotHandle.geefVrij();
    }
    return gemaakt;
}

void ClsDatabase::beeindigVluchtigeWerkmap()
{
    if (!m_vluchtigeWerkmap)
        return;
    m_vluchtigeWerkmap.reset();
    Bestandsdiensten().verwijderBestand(werkMap + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam));
}

namespace {

// Flushes every file under map but the mark and the lock (empty, and held unshared by the
// session), and map itself after its files; links are not followed.
bool flushAlles(ClsBestandsdiensten& diensten, const QString& map, const QString& marker)
{
    const QString slot = QString::fromUtf16(Slotbestandsnaam);
    for (const ClsMapItem& item : diensten.zoekInMap(map, u"*"_s)) {
        if (item.isSymbolischeLink || item.naam == u"."_s || item.naam == u".."_s)
            continue;
        const QString pad = map + u'/' + item.naam;
        if (item.isMap) {
            if (!flushAlles(diensten, pad, marker))
                return false;
            continue;
        }
        if (pad == marker || item.naam == slot)
            continue;
        const int handle = diensten.open(pad, Openmodus::LezenDeelLezen, Linkregel::Weigeren);
        if (handle < 0)
            return false;
        const bool geflusht = diensten.flush(handle);
        if (!diensten.sluit(handle) || !geflusht)
            return false;
    }
    return diensten.flushMap(map);
}

} // namespace

// After the first whole save of an imported tree its working files are what the tree file
// holds: once they are on disk the mark can go, and the session's later edits are flushed
// as they are written, so a crash takes the folder up again with them.
bool ClsDatabase::maakWerkmapDuurzaam()
{
    if (!m_vluchtigeWerkmap)
        return true;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString marker = werkMap + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam);
    const auto fout = [&] {
        ClsLog::Instantie().Fout(u"Werkmap "_s + werkMap + u": kan niet vastgelegd worden: "_s
                                 + diensten.laatsteFoutTekst());
        return false;
    };
    // Until the files are flushed the mark stays: a crash meanwhile opens the tree file. The
    // save left it read-only, as every working file. The volume is flushed in one call where
    // the system has one: a flush of each of the folder's files costs a wait on the disk each.
    // Where it has none, or it fails (it also answers for other programs' files), the files
    // are flushed one by one.
    if ((!diensten.flushVolume(werkMap) && !flushAlles(diensten, werkMap, marker))
        || !ZetBestandAttribuut(marker, Bestandsattribuut::Normaal)
        || !diensten.verwijderBestand(marker))
        return fout();
    // The mark is gone, so nothing more may be written unflushed, also when the folder
    // flush below fails.
    m_vluchtigeWerkmap.reset();
    return diensten.flushMap(werkMap) || fout();
}

namespace {

// What a save does with a table's journal. It keeps one up to its bound
// (NsOpslaggrenzen::journaalBlijft): the tree file takes the journal as it grew, where a
// fold-in would write the table. One past its bound may wait for a later save while it stays
// within twice the bound, so that a save folds in one table, not several at once: each fold-in
// costs a few saves. A table without a journal (Zonder) is still asked to fold in, which
// tells it that its file holds it.
enum class Journaalbeslissing { Zonder, Houden, MagWachten, Invoegen };

Journaalbeslissing beslisJournaal(const ClsBestandbasis& tabel)
{
    const QString bestand = tabel.bestandsnaam();
    const QString journaal = bestand + QString::fromUtf16(NsContainerformaat::Journaalachtervoegsel);
    // A check or size that cannot be read raises with its cause: a journal is never taken
    // for absent, nor a table for empty, by a look-up that failed.
    if (bestand.isEmpty() || !ClsBestandbasis::isAanwezig(journaal, tabel.alias()))
        return Journaalbeslissing::Zonder;
    // One that names another state of its table is folded in: the tree file never takes one;
    // nor a table whose file the open found damaged, which the fold-in writes as read.
    if (tabel.journaalVanAnderBestand() || tabel.herstelWacht())
        return Journaalbeslissing::Invoegen;
    const uint64_t tabelgrootte = ClsBestandbasis::grootteVan(bestand, tabel.alias());
    const uint64_t journaalgrootte = ClsBestandbasis::grootteVan(journaal, tabel.alias());
    const uint64_t grens = NsOpslaggrenzen::journaalBlijft(tabelgrootte, tabel.voegtJournaalInOpPlaats());
    // A list's fold-in is bounded by the pages it would write as well as by its journal.
    const uint64_t paginas = tabel.invoegpaginas().value_or(0);
    const uint64_t paginagrens = NsOpslaggrenzen::LijstinvoegingPaginas;
    if (journaalgrootte <= grens && paginas <= paginagrens)
        return Journaalbeslissing::Houden;
    return journaalgrootte / 2 <= grens && paginas / 2 <= paginagrens ? Journaalbeslissing::MagWachten
                                                                       : Journaalbeslissing::Invoegen;
}

// The fold-in of a save: every journal but those a save keeps, and of those that may wait
// only the first, when no other table folds in. fout gets the error the first failure
// carried (0 when none did).
bool voegJournalenInVoorBewaren(std::map<int32_t, ClsBestandbasis*>& tabellen, int& fout)
{
    std::vector<std::pair<ClsBestandbasis*, Journaalbeslissing>> beslist;
    bool invoeging = false;
    for (const auto& [sleutel, tabel] : tabellen) {
        (void)sleutel;
        try {
            const Journaalbeslissing beslissing = beslisJournaal(*tabel);
            invoeging = invoeging || beslissing == Journaalbeslissing::Invoegen;
            beslist.emplace_back(tabel, beslissing);
        } catch (const ClsTabelFout& mislukt) {
            // Logged where it was raised; nothing is folded in on a guess.
            fout = mislukt.fout();
            return false;
        }
    }
    bool alles = true;
    for (auto& [tabel, beslissing] : beslist) {
        if (beslissing == Journaalbeslissing::Houden)
            continue;
        if (beslissing == Journaalbeslissing::MagWachten) {
            if (invoeging)
                continue;
            invoeging = true;
        }
        try {
            if (!tabel->voegJournaalIn())
                alles = false;
        } catch (const ClsTabelFout& mislukt) {
            // Logged where it was raised.
            if (fout == 0)
                fout = mislukt.fout();
            alles = false;
        } catch (const std::exception& mislukt) {
            ClsLog::Instantie().Fout(tabel->alias() + u": "_s + QString::fromUtf8(mislukt.what()));
            alles = false;
        }
    }
    return alles;
}

// What the user is told of a save that failed: its cause, as far as the error says it,
// and where the edits are kept (the folder whole, as the user can find it).
QString bewaarfoutmelding(int fout, const QString& stamboomMap, const QString& werkMap)
{
    // The save writes in the working folder and the tree's folder: the one that refused.
    const QString oorzaak = SchrijffoutOorzaak(fout, QStringList{stamboomMap, werkMap});
    QString werkmap = VolledigPad(werkMap);
    while (werkmap.size() > 1 && (werkmap.endsWith(u'/') || werkmap.endsWith(u'\\')))
        werkmap.chop(1);
    QString tekst = Vertaal(u"Er is een fout opgetreden tijdens het bewaren"_s);
    tekst += oorzaak.isEmpty() ? u"."_s : u": "_s + oorzaak + u"."_s;
    tekst += u' ' + Vertaal(u"Uw wijzigingen zijn niet verloren: ze staan nog in de werkmap "_s) + werkmap + u". "_s;
    tekst += IsSchijfVol(fout)   ? Vertaal(u"Maak ruimte vrij en bewaar opnieuw"_s)
             : IsPadTeLang(fout) ? Vertaal(u"Zet de stamboom in een map met een korter pad en bewaar opnieuw"_s)
                                 : Vertaal(u"Verhelp de oorzaak en bewaar opnieuw"_s);
    tekst += Vertaal(u"; sluit u de stamboom, dan worden ze aangeboden als u hem weer opent."_s);
    return tekst;
}

} // namespace

bool ClsDatabase::bewaarStamboom()
{
    // Never cut halfway: a program asked to end waits for the save to finish.
    const ClsLopendeTaak bewaren(u"Opslaan"_s, {});
    // A failure is told once, below, with its cause; the pack's reasons go to the log.
    const QScopedValueRollback zelfMelden(m_bewaarfoutZelf, true);
    bool gelukt = false;
    {
        const Zandloper zandloper;
        const bool werkmapDaar = MapBestaat(werkMap);
        ClsBestandsdiensten& diensten = Bestandsdiensten();
        int fout = 0;
        // A check of the folder that fails is no folder that is gone: the edits are in it
        // as far as anyone knows, and the user is told the cause and where they are.
        bool werkmapWeg = false;
        if (!werkmapDaar) {
            const std::optional<bool> daar = diensten.bestaatZeker(werkMap);
            fout = diensten.laatsteFout();
            werkmapWeg = daar == std::optional<bool>(false);
            ClsLog::Instantie().Fout(u"Werkmap "_s + werkMap
                                     + (werkmapWeg ? u" bestaat niet"_s
                                                   : u": niet na te gaan of hij er is ("_s + diensten.foutTekst(fout) + u")"_s));
        }
        if (werkmapDaar) {
            // Each step's error is taken where it failed: what runs after a failure (the
            // clean-up of the pack, the attributes) asks the disk again.
            try {
                Nseigenschappen::Save(basisPad + u".ini"_s);
                // A command whose commit record still waits is completed first: the tree
                // file never takes the folder half of it.
                if (!NsReeksvastlegging::bewaakMap(werkMap)) {
                    fout = diensten.laatsteFout();
                    ClsLog::Instantie().Fout(u"Werkmap "_s + werkMap + u": onderbroken bewerking niet voltooid ("_s
                                             + diensten.foutTekst(fout) + u")"_s);
                }
                // Tables not as their files hold them are neither folded in nor packed.
                else if (tabellenNietInStap.load() && !leesTabellenTerug()) {
                    fout = tabellenNietInStapFout.load();
                    ClsLog::Instantie().Fout(u"Bewaar stamboom "_s + naam + u": de tabellen konden niet opnieuw worden gelezen"_s);
                } else if (!voegJournalenInVoorBewaren(tabellen, fout)) {
                    gelukt = false;
                } else {
                    gelukt = PakStamboomIn(this, werkMap, naam, stamboomMap + naam + u".kstf"_s);
                    if (!gelukt)
                        fout = m_pakfout;
                }
            } catch (const ClsTabelFout& mislukt) {
                // Logged where it was raised.
                fout = mislukt.fout();
                gelukt = false;
            } catch (const ClsIniSchrijffout& mislukt) {
                ClsLog::Instantie().Fout(u"Bewaar stamboom "_s + naam + u": "_s + QString::fromUtf8(mislukt.what()));
                fout = mislukt.fout();
                gelukt = false;
            } catch (const std::exception& mislukt) {
                ClsLog::Instantie().Fout(u"Bewaar stamboom "_s + naam + u": "_s + QString::fromUtf8(mislukt.what()));
                gelukt = false;
            }
        }
        m_bewarenMislukt = !gelukt;
        m_bewaarfout = gelukt ? 0 : fout;
        if (gelukt) {
            zetGewijzigd(0);
            // The journals now begin with what the tree file holds: the traces of the
            // commands before it are done with.
            if (!NsReeksvastlegging::ruimSporenOp(werkMap))
                ClsLog::Instantie().Fout(u"Werkmap "_s + werkMap + u": sporen van bewerkingen niet opgeruimd ("_s
                                         + diensten.laatsteFoutTekst() + u")"_s);
            maakWerkmapDuurzaam();
        } else if (werkmapWeg) {
            ShowError(Vertaal(u"Er is een fout opgetreden tijdens het bewaren."_s));
        } else {
            // Logged with the message.
            ShowError(bewaarfoutmelding(fout, stamboomMap, werkMap));
        }
        isBewaard = true;
    }
    return gelukt;
}

bool ClsDatabase::pakStamboomIn(const QString& doel, bool foutZelfMelden)
{
    const QScopedValueRollback zelfMelden(m_bewaarfoutZelf, foutZelfMelden || m_bewaarfoutZelf);
    const Zandloper zandloper;
    return voegJournalenIn() && PakStamboomIn(this, werkMap, naam, doel);
}

bool ClsDatabase::herschrijfStamboomrecord()
{
    const QString pad = stamboomMap + naam + u".kstf"_s;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (!diensten.bestaat(pad))
        return false;
    ZetBestandAttribuut(pad, Bestandsattribuut::Normaal);
    m_stamboomrecord.zetTestversie(Nskestrum::BetaBuild);
    m_stamboomrecord.zetRcVersie(Nskestrum::RcBuild);

    const int handle = diensten.open(pad, Openmodus::LezenSchrijven);
    if (handle < 0)
        return false;
    std::array<uint8_t, Stamboomrecord::Grootte> oud{};
    bool gelukt = true;
    // Only the build marks and the person shown last change, in the record the tree file
    // holds: after a save that failed, the file keeps the counts of the tree it holds, and
    // the tree opens again at the person it showed whether anything was saved or not. A
    // record that is already right is not written again: the tree file is touched in place
    // only when it must be.
    std::array<uint8_t, Stamboomrecord::Grootte> nieuw = m_stamboomrecord.naarBytes();
    const bool gelezen = diensten.lees(handle, oud.data(), int64_t(oud.size())) == int64_t(oud.size());
    if (gelezen) {
        Stamboomrecord opSchijf = Stamboomrecord::uitBytes(oud);
        opSchijf.zetTestversie(Nskestrum::BetaBuild);
        opSchijf.zetRcVersie(Nskestrum::RcBuild);
        opSchijf.gereserveerd = m_stamboomrecord.gereserveerd;
        nieuw = opSchijf.naarBytes();
    }
    if (!gelezen || oud != nieuw) {
        gelukt = diensten.zoekPositie(handle, 0)
            && diensten.schrijf(handle, nieuw.data(), int64_t(nieuw.size())) == int64_t(nieuw.size())
            && diensten.flush(handle);
    }
    gelukt = diensten.sluit(handle) && gelukt;
    return gelukt;
}

void ClsDatabase::logBestanden()
{
    ClsLog& log = ClsLog::Instantie();
    log.Scheidingslijn();
    log.Schrijf(u"Bestanden in "_s + werkMap);
    for (const auto& [sleutel, tabel] : tabellen) {
        (void)sleutel;
        try {
            log.Schrijf(tabel->alias() + u": "_s + QString::number(tabel->grootte()) + u" byte"_s);
        } catch (const ClsTabelFout&) {
            // Logged where it was raised, with its cause: this list is only for the log.
        }
    }
    log.Scheidingslijn();
}

void ClsDatabase::sluitStamboom()
{
    // A tree whose tree file went is left as it is: its working folder is all there is of
    // it. A tree an import made has no tree file of its own until its first save.
    const bool eigenBestand = !m_vluchtigeWerkmap;
    if (!isGeopend || (eigenBestand && bestandOntbreekt()))
        return;
    // Changes a save could not write stay in the working folder, set aside for the next open;
    // so do changes still neither saved nor given up when the program ends (it ends on a
    // signal without asking).
    const bool opzijZetten = (m_bewarenMislukt || Nskestrum::Closing) && isGewijzigd();
    ClsLog& log = ClsLog::Instantie();
    log.Schrijf(u"Sluit stamboom "_s + naam);
    if (eigenBestand)
        herschrijfStamboomrecord();
    // The process is still alive: what it wrote is whole, also when it was never flushed.
    beeindigVluchtigeWerkmap();

    m_voortgang = 0;
    m_voortgangZichtbaar = true;
    StartVoortgang(Vertaal(u"Sluit"_s) + u' ' + naam, 4);

    logBestanden();
    log.Schrijf(u"Sluit bestanden"_s);
    for (const auto& [sleutel, tabel] : tabellen) {
        (void)sleutel;
        tabel->sluit();
    }
    stapVoortgang();
    log.Schrijf(u"Verwijder indexen uit geheugen"_s);
    personen.wisRecords();
    materialen.wisRecords();
    feiten.wisRecords();

    isGeopend = false;
    stapVoortgang();

    if (werkMap.contains(QString::fromUtf16(Werkmapmarkering))) {
        stapVoortgang();
        if (opzijZetten) {
            const QString opzij = zetWerkMapOpzij(werkMap);
            if (!opzij.isEmpty())
                ShowInformation((m_bewarenMislukt ? Vertaal(u"De wijzigingen die niet bewaard konden worden staan in "_s)
                                                  : Vertaal(u"De wijzigingen die nog niet bewaard waren, zijn opzij gezet; ze "
                                                            u"staan in "_s))
                                + opzij + Vertaal(u". Ze worden aangeboden als u de stamboom weer opent."_s));
            else {
                // A folder that may not be written in (a read-only tree folder) keeps them.
                log.Fout(u"De werkmap met de niet bewaarde wijzigingen blijft staan: "_s + werkMap);
                ShowInformation(Vertaal(u"De wijzigingen die nog niet bewaard waren, konden niet opzij worden gezet; ze "
                                        u"staan nog in de werkmap "_s)
                                + werkMap + Vertaal(u". Ze worden overgenomen als u de stamboom weer opent."_s));
            }
        } else if (IsWerkmapInGebruikBuitenSlot(werkMap)) {
            log.Fout(u"Kan tijdelijke map niet verwijderen: er zijn nog bestanden in gebruik"_s);
        } else {
            log.Schrijf(u"Verwijder tijdelijke datamap"_s);
            verwijderWerkMap(werkMap);
        }
        stapVoortgang();
    }
    // Only now may another session have the tree: the folder is gone or set aside, and a
    // session that took the lock earlier would have taken this one's folder for one left
    // by a crash, and lost its files to this removal.
    slotHandle.geefVrij();
    log.Schrijf(u"Unlock"_s);
    verbergVoortgang();

    log.Schrijf(naam + u" gesloten."_s);
    log.DubbeleScheidingslijn();
    log.LegeRegel();
    log.Sluit();
}

void ClsDatabase::zetGewijzigd(int32_t waarde)
{
    if (!isGeopend)
        return;
    for (const auto& [sleutel, tabel] : tabellen) {
        (void)sleutel;
        tabel->zetDirtyDirect(waarde == 1);
    }
    gewijzigd = waarde == 1;
    BladwijzersGewijzigd = waarde == 1;
}

bool ClsDatabase::heeftGewijzigdeTabellen() const
{
    if (!isGeopend)
        return false;
    for (const auto& [sleutel, tabel] : tabellen) {
        (void)sleutel;
        if (tabel->dirty())
            return true;
    }
    return false;
}

bool ClsDatabase::isGewijzigd() const
{
    if (!isGeopend)
        return false;
    return BladwijzersGewijzigd || gewijzigd || heeftGewijzigdeTabellen();
}

QString ClsDatabase::BladwijzerTekst() const
{
    if (!isGeopend)
        return QString();
    QString tekst;
    for (const auto& [sleutel, tabel] : tabellen) {
        (void)sleutel;
        if (tabel->dirty())
            tekst += tabel->alias();
    }
    if (gewijzigd)
        tekst += u"ClsDatabase "_s;
    if (BladwijzersGewijzigd)
        tekst += u"Bladwijzer "_s;
    return tekst;
}

bool ClsDatabase::zetBulkModus(Tabelmodus nieuweModus, bool bewaren)
{
    if (nieuweModus == modus)
        return true;
    // The windows are the main thread's; a job's block that reads the tables anew on its own
    // thread runs while the tables serve that thread alone.
    if (QCoreApplication* app = QCoreApplication::instance(); app == nullptr || QThread::currentThread() == app->thread())
        Vensteraanroepen().stopPersonenInGroep();
    ClsLog& log = ClsLog::Instantie();
    bool gelukt = true;
    m_modusfout = 0;
    const bool schrijven = modus == Geheugenmodus && bewaren;
    // As a command's block: a reeks whose way to the disk was cut short after its commit
    // record stands, its files put in place at the next use of the folder or the next open.
    bool staat = false;
    if (schrijven) {
        ClsBewaarreeks reeks;
        gelukt = bewaarAlleTabellen();
        if (gelukt && !reeks.zetInPlaats()) {
            staat = reeks.staat();
            gelukt = staat;
            m_modusfout = reeks.fout();
        }
        if (!gelukt) {
            reeks.annuleer();
            // What was not written must not reach the files by the switch below either.
            for (const auto& [sleutel, tabel] : tabellen) {
                (void)sleutel;
                tabel->verwerpWijzigingen();
            }
        }
    }
    // Leaving memory mode without saving discards the work: nothing of it may stay in the
    // tables, nor in the lists and indexes read from them.
    const bool verwerpen = modus == Geheugenmodus && !bewaren;
    if (verwerpen) {
        for (const auto& [sleutel, tabel] : tabellen) {
            (void)sleutel;
            tabel->verwerpWijzigingen();
        }
    }
    // Bulk work in memory mode starts from files that hold the whole table.
    if (nieuweModus == Geheugenmodus && !voegJournalenIn())
        gelukt = false;
    modus = nieuweModus;
    for (const auto& [sleutel, tabel] : tabellen) {
        (void)sleutel;
        try {
            tabel->zetModus(nieuweModus);
        } catch (const ClsTabelFout& fout) {
            // Logged where it was raised.
            if (m_modusfout == 0)
                m_modusfout = fout.fout();
            gelukt = false;
        } catch (const std::exception& fout) {
            log.Fout(tabel->alias() + u": modus niet gewijzigd: "_s + QString::fromUtf8(fout.what()));
            gelukt = false;
        }
    }
    if (((!gelukt && schrijven) || verwerpen) && isGeopend) {
        // Memory and files agree again: the lists and indexes are read anew.
        QString foutTekst;
        int fout = 0;
        if (!leesTabellenInhoud(foutTekst, &fout)) {
            if (m_modusfout == 0)
                m_modusfout = fout;
            log.Fout(u"Tabellen niet opnieuw gelezen: "_s + foutTekst);
            gelukt = false;
        }
    }
    if (!gelukt)
        log.Fout(u"Tabellen van "_s + naam + u" niet bewaard bij het wisselen van modus"_s);
    else if (staat)
        log.Fout(u"Tabellen van "_s + naam
                 + u" bewaard bij het wisselen van modus, maar mogelijk nog niet veilig op schijf"_s);
    if (staat)
        ShowError(ClsBewerkingsblok::Vastgelegdmelding(m_modusfout, werkMap));
    return gelukt;
}

bool ClsDatabase::leesTabellenTerug()
{
    // Every table as in memory mode with its changes dropped: the switch to direct mode
    // then reads each anew and writes none.
    const Tabelmodus terug = modus;
    modus = Geheugenmodus;
    for (const auto& [sleutel, tabel] : tabellen) {
        (void)sleutel;
        if (tabel->modus() == Geheugenmodus)
            tabel->verwerpWijzigingen();
    }
    // The person lists showed the changes taken back: they take the list as it is read.
    const ClsPersoonWijzigingsmelding vensters(0);
    const bool gelukt = zetBulkModus(terug, false);
    tabellenNietInStapFout.store(gelukt ? 0 : m_modusfout);
    tabellenNietInStap.store(!gelukt);
    if (!gelukt)
        ClsLog::Instantie().Fout(u"Tabellen van "_s + naam + u" niet opnieuw gelezen"_s);
    return gelukt;
}

bool ClsDatabase::voegJournalenIn()
{
    bool alles = true;
    m_pakfout = 0;
    for (const auto& [sleutel, tabel] : tabellen) {
        (void)sleutel;
        try {
            if (!tabel->voegJournaalIn())
                alles = false;
        } catch (const ClsTabelFout& fout) {
            // Logged where it was raised; its error is the save's cause.
            if (m_pakfout == 0)
                m_pakfout = fout.fout();
            alles = false;
        } catch (const std::exception& fout) {
            ClsLog::Instantie().Fout(tabel->alias() + u": "_s + QString::fromUtf8(fout.what()));
            alles = false;
        }
    }
    return alles;
}

bool ClsDatabase::stukkenSinds(const QString& naam, const QDateTime& sinds, const QDateTime& nu,
                               std::vector<std::pair<uint64_t, uint64_t>>& stukken) const
{
    const QString journaal = QString::fromUtf16(NsContainerformaat::Journaalachtervoegsel);
    const bool vanJournaal = naam.endsWith(journaal);
    const QString tabelnaam = vanJournaal ? naam.chopped(journaal.size()) : naam;
    for (const auto& [sleutel, tabel] : tabellen) {
        (void)sleutel;
        if (tabel->nummer() == 0 || NaamVanSysteempad(tabel->bestandsnaam()) != tabelnaam)
            continue;
        return vanJournaal ? tabel->journaalStukkenSinds(sinds, nu, stukken) : tabel->stukkenSinds(sinds, nu, stukken);
    }
    return false;
}

bool ClsDatabase::bewaarAlleTabellen()
{
    bool alles = true;
    for (const auto& [sleutel, tabel] : tabellen) {
        (void)sleutel;
        try {
            if (!tabel->bewaar())
                alles = false;
        } catch (const std::exception& fout) {
            // One table that cannot be written does not keep the others from being written.
            ClsLog::Instantie().Fout(tabel->alias() + u": "_s + QString::fromUtf8(fout.what()));
            if (const auto* tabelfout = dynamic_cast<const ClsTabelFout*>(&fout); tabelfout && m_modusfout == 0)
                m_modusfout = tabelfout->fout();
            alles = false;
        }
    }
    return alles;
}
