/*
 * Carries the file handling that table classes build on: guarding a folder, choosing a usable file
 * at open, writing a replacement, and tracking whether file and memory agree. An open stores the
 * name, asks the commit guard, resolves side files and ends in the virtual maakAan. A save marks
 * the folder, writes through ClsVeiligBestand, and either completes there or hands the prepared
 * file to the ClsBewaarreeks active on the thread. That reeks later puts its files in place
 * together and tells its tables when that did not succeed. Failing disk calls mostly surface as
 * ClsTabelFout, with the error number read before other calls can replace it.
 */
#include "store/ClsBestandbasis.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "platform/NsReeksvastlegging.h"
#include "platform/NsThreadId.h"
#include "store/ClsTabelFout.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"

#include <algorithm>
#include <cerrno>

using namespace Qt::StringLiterals;

std::atomic<bool> TabellenBeperkt{false};

ClsBestandbasis::ClsBestandbasis(const QString& alias, int32_t nummer, int32_t modus)
    : m_nummer(nummer), m_modus(modus), m_alias(alias)
{
}

ClsBestandbasis::~ClsBestandbasis() = default;

void ClsBestandbasis::open(const QString& bestandsnaam)
{
    {
        // The inner scope releases the name lock before the guard below, which may go to the disk
        // and may raise. When it raises, the new name is already stored.
        std::lock_guard slot(m_naamMutex);
        m_bestandsnaam = bestandsnaam;
    }
    // Before the open clears or takes up a save's temporaries: those a waiting commit record
    // still has to put in place would be lost, and the reeks left half new.
    if (!bestandsnaam.isEmpty())
        bewaakBestand(bestandsnaam);
}

QString ClsBestandbasis::bestandsnaam() const
{
    // Returns a copy made under the lock, so a caller keeps a stable name even if another thread
    // opens the table under a new one.
    std::lock_guard slot(m_naamMutex);
    return m_bestandsnaam;
}

QString ClsBestandbasis::schaderegel(const QStringList& delen) const
{
    if (delen.isEmpty())
        return {};
    return m_alias + u" ("_s + BestandsnaamUitPad(bestandsnaam()) + u"): "_s + delen.join(u"; "_s);
}

void ClsBestandbasis::voegSchadeToe(QString& regel, const QString& deel) const
{
    regel = regel.isEmpty() ? schaderegel({deel}) : regel + u"; "_s + deel;
}

void ClsBestandbasis::zetDirty(bool waarde)
{
    // Only 0 to 1 is possible here: zetDirty(false) leaves the flag alone. The log line reads the
    // flag back rather than echoing the argument, so zetDirty(false) on a changed table logs
    // "dirty true".
    int32_t verwacht = 0;
    if (waarde)
        m_dirty.compare_exchange_strong(verwacht, 1);
    if (Nskestrum::DebugLogging)
        ClsLog::Instantie().Debug(m_alias + (dirty() ? u": dirty true"_s : u": dirty false"_s));
}

bool ClsBestandbasis::schrijfwachtHoudtTegen()
{
    // With no exempt thread registered (id 0) and access restricted, ordinary threads are held
    // back here, whereas onderhoudHoudtTegen lets them through. That difference is what separates
    // changing a table from asking its size in read-only mode.
    return TabellenBeperkt.load() && NsThreadId::huidig() != Nskestrum::VrijgesteldeThreadId.load();
}

bool ClsBestandbasis::onderhoudHoudtTegen()
{
    if (!TabellenBeperkt.load())
        return false;
    // Loaded once, so the test for 0 and the comparison judge the same id even if a job registers
    // or ends in between.
    const uint32_t vrijgesteld = Nskestrum::VrijgesteldeThreadId.load();
    return vrijgesteld != 0 && NsThreadId::huidig() != vrijgesteld;
}

void ClsBestandbasis::zetTabelattributen(const QString& pad, uint32_t attributen)
{
    // A file whose attributes cannot be read, such as one that is missing, is passed over
    // silently. ClsBewaarreeks::zetInPlaats relies on this when it walks its paths after a failed
    // rename.
    const std::optional<uint32_t> huidig = Bestandsdiensten().attributen(pad);
    if (!huidig)
        return;
    // The normal bit is meant to stand alone, so it is taken out when the archive mark is kept: a
    // request for 128 on a marked file becomes the archive mark alone, a request for 1 becomes
    // read-only plus archive.
    if (*huidig & Bestandsattribuut::Archief)
        attributen = (attributen & ~AttribuutNormaal) | Bestandsattribuut::Archief;
    ZetBestandAttribuut(pad, attributen);
}

bool ClsBestandbasis::isHeel(const QString& pad)
{
    return isAanwezig(pad);
}

QStringList ClsBestandbasis::tijdelijkeBestanden() const
{
    return tijdelijkeBestandenVan(bestandsnaam());
}

QStringList ClsBestandbasis::tijdelijkeBestandenVan(const QString& naam)
{
    // Works on the name given, not on the open table. For "boom.dat" it accepts "boom.dat.~1a" but
    // neither "BOOM.DAT.~1a" nor a folder of a matching name. The order is the one the search
    // gives; nothing sorts it by age.
    const QString map = MapVanSysteempad(naam);
    const QString kort = NaamVanSysteempad(naam);
    QStringList gevonden;
    for (const ClsMapItem& item : Bestandsdiensten().zoekInMap(map, kort + u".~*"_s)) {
        // The pattern ignores case; only our own exact name counts.
        if (!item.isMap && item.naam.startsWith(kort + u".~"_s))
            gevonden.append(map + item.naam);
    }
    return gevonden;
}

void ClsBestandbasis::verwijderTijdelijkeBestanden()
{
    verwijderTijdelijkeBestandenVan(bestandsnaam());
}

void ClsBestandbasis::verwijderTijdelijkeBestandenVan(const QString& naam)
{
    for (const QString& pad : tijdelijkeBestandenVan(naam)) {
        // Attributes are reset first because a read-only file can resist deletion. A file that
        // still cannot be removed raises nothing here and is found again by the next call.
        ZetBestandAttribuut(pad, AttribuutNormaal);
        VerwijderBestand(pad);
    }
}

void ClsBestandbasis::openMetZijbestanden(const QString& bestandsnaam, bool metBakEnDollars)
{
    // The qualified call skips virtual dispatch, so a derived open can use this method without
    // calling itself. It must come first: tijdelijkeBestanden below reads the name it stores.
    ClsBestandbasis::open(bestandsnaam);
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // A check that fails is no "absent": a table file that is there would be taken for
    // missing and a side file put in its place.
    const auto daar = [this](const QString& pad) { return isAanwezig(pad); };
    // Both suffixes are joined without a dot: "boom." gives "boom.bak", while "boom.dat" gives
    // "boom.datbak".
    const QString bak = bestandsnaam + u"bak"_s;
    const QString dollars = bestandsnaam + u"$$$"_s;
    const QString nietGeinitialiseerd = u"Bestand "_s + m_alias + u" niet geïnitialiseerd ("_s;

    // Candidates to stand in for a missing or damaged table file, newest first: the
    // rewritten file of a recovery job, the copy it set aside, a save cut short.
    QStringList kandidaten;
    // List order is the order of preference, since the loops below stop at the first candidate
    // that fits. Without metBakEnDollars only the temporaries can stand in.
    if (metBakEnDollars)
        kandidaten << dollars << bak;
    kandidaten.append(tijdelijkeBestanden());

    auto zetInPlaats = [&](const QString& kandidaat, bool vervang) {
        // Writable for the rename, and marked as written since the tree was packed.
        ZetBestandAttribuut(kandidaat, Bestandsattribuut::Archief);
        const bool gelukt = ClsVeiligBestand::hernoemInPlaats(kandidaat, bestandsnaam, vervang);
        if (!gelukt) {
            // Read straight after the failed rename, before building the message can make further
            // disk calls.
            const int fout = diensten.laatsteFout();
            ClsTabelFout::gooi(nietGeinitialiseerd
                                   + (kandidaat == bak ? u"bak bestand niet hernoemd: "_s : u"$$$ bestand niet hernoemd: "_s)
                                   + SchrijffoutOorzaak(fout, MapVanSysteempad(bestandsnaam)) + u")."_s,
                               fout);
        }
    };

    // Decides whether side files may be deleted further down. It stays false when the table file
    // is damaged and no whole candidate exists: the damaged file then stays in place and the side
    // files are kept beside it.
    bool hoofdHeel = false;
    if (daar(bestandsnaam)) {
        hoofdHeel = isHeel(bestandsnaam);
        if (!hoofdHeel) {
            for (const QString& k : kandidaten) {
                if (daar(k) && isHeel(k)) {
                    ClsLog::Instantie().Corrupt(m_alias + u": beschadigd bestand "_s + bestandsnaam
                                                + u" vervangen door "_s + k);
                    // The damaged file is about to be replaced by the rename, which a read-only
                    // attribute could block.
                    ZetBestandAttribuut(bestandsnaam, AttribuutNormaal);
                    zetInPlaats(k, true);
                    hoofdHeel = true;
                    break;
                }
            }
        }
    } else {
        QString gekozen;
        for (const QString& k : kandidaten) {
            if (daar(k) && isHeel(k)) {
                gekozen = k;
                break;
            }
        }
        if (gekozen.isEmpty()) {
            // Nothing whole: a damaged copy still holds more than the empty table would.
            for (const QString& k : kandidaten) {
                if (daar(k)) {
                    ClsLog::Instantie().Corrupt(m_alias + u": beschadigd bestand "_s + k
                                                + u" in gebruik genomen als "_s + bestandsnaam);
                    gekozen = k;
                    break;
                }
            }
        }
        if (!gekozen.isEmpty()) {
            // No replacing is asked for, because this branch runs only when the table file was
            // found absent.
            zetInPlaats(gekozen, false);
            hoofdHeel = true;
        }
    }

    // Side files go only once a whole table file is in place; until then they may be the
    // last good copy.
    if (hoofdHeel) {
        // Presence is asked afresh: a candidate just renamed into place no longer exists under its
        // side name, and deleting it blindly would raise for nothing.
        if (metBakEnDollars && daar(bak)) {
            ZetBestandAttribuut(bak, AttribuutNormaal);
            if (!VerwijderBestand(bak)) {
                const int fout = diensten.laatsteFout();
                ClsTabelFout::gooi(nietGeinitialiseerd + u"bak bestand niet verwijderd: "_s
                                       + SchrijffoutOorzaak(fout, MapVanSysteempad(bestandsnaam)) + u")."_s,
                                   fout);
            }
        }
        if (metBakEnDollars && daar(dollars)) {
            ZetBestandAttribuut(dollars, AttribuutNormaal);
            if (!VerwijderBestand(dollars)) {
                const int fout = diensten.laatsteFout();
                ClsTabelFout::gooi(nietGeinitialiseerd + u"$$$ bestand niet verwijderd: "_s
                                       + SchrijffoutOorzaak(fout, MapVanSysteempad(bestandsnaam)) + u")."_s,
                                   fout);
            }
        }
        verwijderTijdelijkeBestanden();
    }

    // Reached on each path that did not raise. With no table file and no candidates this is where
    // the empty table comes from.
    maakAan();
}

void ClsBestandbasis::bewaarVeilig(const QByteArray& inhoud, uint32_t attributenNa)
{
    bewaarVeiligInDelen([&inhoud](ClsVeiligBestand& bestand) { return bestand.schrijf(inhoud); }, attributenNa);
}

void ClsBestandbasis::bewaarVeiligInDelen(const std::function<bool(ClsVeiligBestand&)>& schrijfDelen,
                                          uint32_t attributenNa)
{
    const QString naam = bestandsnaam();
    // Cleared per save, so that nieuwOpPlaats() after a failure speaks of this save and not of an
    // earlier one.
    m_nieuwOpPlaats = false;
    // Comes before the new file is opened: when the mark cannot be made this raises and nothing
    // has been written yet.
    merkSchrijven(naam, true);
    ClsVeiligBestand bestand(naam);
    ClsBewaarreeks* reeks = ClsBewaarreeks::actief();
    // Under a reeks its flush waits for zetInPlaats: the disk writes this file while the
    // next one is made and written.
    const bool gelukt = bestand.open() && schrijfDelen(bestand) && (reeks || bestand.voltooi());
    if (!gelukt) {
        // Stored before the raise, since the caller can ask nieuwOpPlaats() only after catching
        // it. The attributes are set on this path too, because a file, old or new, may stand under
        // the name.
        m_nieuwOpPlaats = bestand.nieuwOpPlaats();
        ClsLog::Instantie().Fout(m_alias + u": "_s + naam + u" niet bewaard ("_s + bestand.foutTekst() + u")"_s);
        zetTabelattributen(naam, attributenNa);
        ClsTabelFout::gooi(u"Fout bij schrijven bestand "_s + m_alias, bestand.fout());
    }
    // Under a reeks the attributes wait until its zetInPlaats, as the file under this name is
    // still the old one. The reeks keeps a bare pointer to this table, so the table must live
    // until the reeks has ended.
    if (reeks)
        reeks->voegToe(std::move(bestand), attributenNa, this);
    else
        zetTabelattributen(naam, attributenNa);
}

namespace {

void bewaakVoor(const QString& pad, const QString& alias)
{
    if (!NsReeksvastlegging::bewaak(pad)) {
        // Taken before the text is made, which may ask the disk again.
        const int fout = Bestandsdiensten().laatsteFout();
        ClsTabelFout::gooi(u"Bestand "_s + alias + u" ("_s + pad + u") niet gebruikt: "_s
                               + NsReeksvastlegging::geweigerdTekst(pad, fout) + u"."_s,
                           fout);
    }
}

} // namespace

void ClsBestandbasis::bewaakBestand(const QString& pad) const
{
    bewaakVoor(pad, m_alias);
}

int ClsBestandbasis::openLezen(const QString& pad, const QString& alias)
{
    bewaakVoor(pad, alias);
    return Bestandsdiensten().open(pad, Openmodus::LezenDeelLezen, Linkregel::Weigeren);
}

bool ClsBestandbasis::leesGeheel(const QString& pad, const QString& alias, QByteArray& inhoud)
{
    bewaakVoor(pad, alias);
    return Bestandsdiensten().leesAlles(pad, inhoud, Openmodus::LezenDeelLezen);
}

void ClsBestandbasis::merkSchrijven(const QString& pad, const QString& alias, bool inReeks, bool flushVolgt)
{
    // The mark is skipped only when all three hold: the write goes into a reeks, one is active on
    // this thread, and it carries a command number. A reeks that never got zetOpdracht has
    // opdracht 0, so its writes still mark the folder.
    if (const ClsBewaarreeks* reeks = ClsBewaarreeks::actief(); inReeks && reeks && reeks->opdracht() != 0)
        return;
    if (NsReeksvastlegging::merkBuitenOpdracht(pad, flushVolgt))
        return;
    const int fout = Bestandsdiensten().laatsteFout();
    ClsLog::Instantie().Fout(alias + u": "_s + pad + u" niet bijgewerkt: een schrijving buiten een bewerking niet te markeren ("_s
                             + Bestandsdiensten().foutTekst(fout) + u")"_s);
    ClsTabelFout::gooi(u"Fout bij schrijven bestand "_s + alias, fout);
}

namespace {
// A look-up of a table's file that failed: raised with the call's own error and its cause.
[[noreturn]] void gooiOpvraagfout(const QString& pad, const QString& alias, const QString& wat)
{
    // Reads the services' last error, so call this directly after the failing look-up, with no
    // other disk call in between.
    const int fout = Bestandsdiensten().laatsteFout();
    ClsTabelFout::gooi(u"Bestand "_s + alias + u" ("_s + pad + u") niet te lezen: "_s + wat + u"; "_s
                           + SchrijffoutOorzaak(fout, MapVanSysteempad(pad)) + u"."_s,
                       fout);
}
} // namespace

bool ClsBestandbasis::isAanwezig(const QString& pad, const QString& alias)
{
    // Three outcomes: there, not there, and unknown. Unknown raises, so a false from this method
    // means the file was really found absent.
    const std::optional<bool> daar = Bestandsdiensten().bestaatZeker(pad);
    if (!daar)
        gooiOpvraagfout(pad, alias, u"niet na te gaan of het er is"_s);
    return *daar;
}

bool ClsBestandbasis::maakLeegTabelbestand(const QString& pad, uint32_t attributen) const
{
    // False covers a file already there, one made by another in the meantime, and a missing
    // folder, so a false result does not prove that the file exists.
    if (isAanwezig(pad))
        return false;
    // Marked only once a file is really going to be made; opening a table that has its file leaves
    // the folder unmarked.
    merkSchrijven(pad);
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (!diensten.maakLeegBestand(pad)) {
        const int fout = diensten.laatsteFout();
        // Made by another in the meantime; or no folder, which the open says as a missing file.
        if (fout == EEXIST || fout == ENOENT)
            return false;
        ClsTabelFout::gooi(u"Bestand "_s + m_alias + u" ("_s + pad + u") kan niet worden aangemaakt: "_s
                               + SchrijffoutOorzaak(fout, MapVanSysteempad(pad)) + u"."_s,
                           fout);
    }
    zetTabelattributen(pad, attributen);
    return true;
}

uint64_t ClsBestandbasis::grootteVan(const QString& pad, const QString& alias)
{
    const std::optional<uint64_t> grootte = Bestandsdiensten().grootte(pad);
    if (!grootte)
        gooiOpvraagfout(pad, alias, u"de grootte is niet te lezen"_s);
    return *grootte;
}

void ClsBestandbasis::noteerGelijkAanBestand()
{
    // Under a nested hold this does more than skip the note: it overwrites an earlier one with
    // GeenStand, so the next save writes the file.
    m_standBijBestand.store(m_slot.eigenSchrijfdiepte() == 1 ? wijzigingsstand() : GeenStand, std::memory_order_relaxed);
}

bool ClsBestandbasis::gelijkAanBestand() const
{
    // Example: the hold that wrote the file was number 7, so 7 is stored. The next exclusive hold
    // makes the count 8, which is 7 + 1, and the two agree; had another hold come between, the
    // count would be 9. GeenStand is tested apart because adding 1 to it wraps to 0.
    const uint64_t stand = m_standBijBestand.load(std::memory_order_relaxed);
    // The hold that asks is counted once, as it began.
    return stand != GeenStand && m_slot.eigenSchrijfdiepte() == 1 && wijzigingsstand() == stand + 1;
}

namespace {
thread_local ClsBewaarreeks* t_bewaarreeks = nullptr;
}

// Reeksen on one thread form a stack linked through m_vorige: an inner one takes the saves until
// it ends. Each writes its predecessor back, so they must end on the thread that began them and in
// reverse order.
ClsBewaarreeks::ClsBewaarreeks() : m_vorige(std::exchange(t_bewaarreeks, this)) {}

ClsBewaarreeks::~ClsBewaarreeks()
{
    // Leaving scope without zetInPlaats, as when an exception passes through, drops the prepared
    // files.
    if (!m_klaar)
        annuleer();
    t_bewaarreeks = m_vorige;
}

ClsBewaarreeks* ClsBewaarreeks::actief()
{
    return t_bewaarreeks;
}

void ClsBewaarreeks::voegToe(ClsVeiligBestand bestand, uint32_t attributenNa, ClsBestandbasis* tabel)
{
    // The path is copied out before the move at the end, after which bestand can no longer be
    // asked for it.
    m_attributen.emplace_back(bestand.pad(), attributenNa);
    if (tabel != nullptr)
        m_tabellen.push_back(tabel);
    m_reeks.voegToe(std::move(bestand));
}

bool ClsBewaarreeks::heeftBestand(const QString& pad) const
{
    // Compares the text exactly: the same file spelled with other case or another form of path is
    // not found.
    return std::any_of(m_attributen.begin(), m_attributen.end(), [&](const auto& a) { return a.first == pad; });
}

bool ClsBewaarreeks::zetInPlaats()
{
    // No later save of this thread joins a reeks that is done.
    t_bewaarreeks = m_vorige;
    // Set before the work starts, so that the destructor does not cancel a reeks whose files may
    // already be partly in place.
    m_klaar = true;
    const bool gelukt = m_reeks.zetInPlaats();
    for (const auto& [pad, attributen] : m_attributen)
        ClsBestandbasis::zetTabelattributen(pad, attributen);
    // Setting attributes may have replaced the last error, so the one of the failed file call is
    // put back for callers that ask the services.
    if (!gelukt)
        Bestandsdiensten().zetLaatsteFout(m_reeks.fout());
    // The new files count as saved although the flush to disk failed. The follow-up work therefore
    // still runs, but its results cannot turn the outcome into true, and the tables are made to
    // write again at their next save.
    if (!gelukt && m_reeks.staat()) {
        ClsLog::Instantie().Fout(u"Tabellen bewaard, maar nog niet veilig op schijf: "_s + m_reeks.foutTekst());
        for (ClsBestandbasis* tabel : m_tabellen)
            tabel->vergeetGelijkAanBestand();
        // A write-in that finds its file not yet in place leaves it for the table's next use.
        for (const std::function<bool()>& werk : m_naInPlaats)
            werk();
        return false;
    }
    // The follow-up work is not run here: it may read from files of the reeks that never got their
    // place.
    if (!gelukt) {
        ClsLog::Instantie().Fout(u"Tabellen niet bewaard: "_s + m_reeks.foutTekst());
        // Some files may be in place, some not: none is taken to agree with memory.
        for (ClsBestandbasis* tabel : m_tabellen)
            tabel->vergeetGelijkAanBestand();
        return false;
    }
    bool alles = true;
    // The call stands left of && on purpose: with alles first, one failure would skip the rest.
    // Results true, false, true run all three and give false.
    for (const std::function<bool()>& werk : m_naInPlaats)
        alles = werk() && alles;
    return alles;
}

void ClsBewaarreeks::annuleer()
{
    t_bewaarreeks = m_vorige;
    m_klaar = true;
    m_reeks.annuleer();
    // A table may have noted agreement right after writing into the reeks, while the file under
    // its name was still the old one. Left standing, that note would let its next save skip a
    // write that is needed.
    for (ClsBestandbasis* tabel : m_tabellen)
        tabel->vergeetGelijkAanBestand();
}
