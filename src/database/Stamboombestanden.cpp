/*
 * Works out from the path of a tree file where its working folder lies, and answers from the disk
 * who holds the tree, what a broken-off import left and which component files are there.
 * WerkmapVanStamboom is the start of the questions about a tree's lock and import remains;
 * StamboomBestandenLijst is the single list behind both presence checks. Nothing is remembered
 * between calls, so an answer holds only for the moment it was asked. VerwijderAfgebrokenImport
 * and BeperkAantalBackups are the two that delete.
 */
#include "database/Stamboombestanden.h"

#include "database/ClsStamboomgegevens.h"
#include "database/ClsStamboomslot.h"
#include "platform/ClsBestandsdiensten.h"
#include "store/ClsBestandbasis.h"
#include "util/Bestandsbewerkingen.h"
#include "util/KleineTekstfuncties.h"
#include "util/ClsLog.h"
#include "util/Nsstringtool.h"
#include "util/Stamboomrecord.h"

#include <QtEndian>
#include <climits>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The folder with one trailing "/"; a trailing "\" of a stored path becomes "/".
QString metScheiding(const QString& map)
{
    if (map.endsWith(u'/'))
        return map;
    if (map.endsWith(u'\\'))
        return map.left(map.size() - 1) + u'/';
    // An empty folder also ends here and gives "/", so a name put after it lands in the root.
    return map + u'/';
}

} // namespace

// The trim runs over the whole path, so at its end it works on the tree name: "/data/familie
// .kstf" gives "/data/_0xB7E4C350_familie". Names that differ only in their last extension share
// one working folder.
QString WerkmapVanStamboom(const QString& stamboompad)
{
    // MapVanSysteempad keeps the separator, so a tree in the root gives "/_0xB7E4C350_naam" and
    // never two separators in a row.
    return bijgesneden(MapVanSysteempad(stamboompad) + QString::fromUtf16(Werkmapmarkering)
                       + NormaliseerMapnaam(NaamVanSysteempad(stamboompad)));
}

bool IsStamboomInGebruik(const QString& stamboompad)
{
    const QString werkmap = WerkmapVanStamboom(stamboompad);
    return MapBestaat(werkmap) && ClsStamboomslot::IsGenomen(werkmap);
}

bool IsWerkmapInGebruikBuitenSlot(const QString& werkmap)
{
    // Links are passed over, so a file that is open elsewhere but only linked to from here does
    // not count. A subfolder is asked as a whole, and the first entry in use ends the search.
    for (const ClsMapItem& item : Bestandsdiensten().zoekInMap(werkmap, u"*"_s)) {
        if (item.naam == u"."_s || item.naam == u".."_s || item.isSymbolischeLink
            || item.naam == QString::fromUtf16(Slotbestandsnaam))
            continue;
        const QString pad = werkmap + u'/' + item.naam;
        if (item.isMap ? IsMapInGebruik(pad) : IsBestandInGebruik(pad))
            return true;
    }
    return false;
}

bool IsWerkmapAlleenSlot(const QString& werkmap)
{
    // Unlike in IsWerkmapInGebruikBuitenSlot, a link counts as content here. A folder without any
    // entry, not even the lock file, gives true as well.
    for (const ClsMapItem& item : Bestandsdiensten().zoekInMap(werkmap, u"*"_s))
        if (item.naam != u"."_s && item.naam != u".."_s && item.naam != QString::fromUtf16(Slotbestandsnaam))
            return false;
    return true;
}

bool IsStamboomInGebruikVoorDatabase(const ClsStamboomgegevens* database, const QString& stamboompad)
{
    if (!IsStamboomInGebruik(stamboompad))
        return false;
    // Without a database every held tree counts as another's. The paths are compared as text, so
    // the same file spelled differently does too.
    return !database || stamboompad != database->stamboompad();
}

bool IsWerkmapVanAfgebrokenImport(const QString& werkmap)
{
    // The mark alone is not enough, because a running import has it in its folder as well: only
    // when neither the lock nor any other file is held was the import broken off.
    return MapBestaat(werkmap) && Bestandsdiensten().bestaat(werkmap + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam))
        && !ClsStamboomslot::IsGenomen(werkmap) && !IsWerkmapInGebruikBuitenSlot(werkmap);
}

bool IsStamboomVanAfgebrokenImport(const QString& stamboompad)
{
    // The folder is judged first, so the tree file is opened only beside the remains of an import.
    // A tree file that is missing or cannot be opened gives false, even though the folder may
    // still need removing.
    if (!IsWerkmapVanAfgebrokenImport(WerkmapVanStamboom(stamboompad)))
        return false;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const int handle = diensten.open(stamboompad, Openmodus::LezenDeelLezen);
    if (handle < 0)
        return false;
    std::array<uint8_t, Stamboomrecord::Grootte> kop{};
    // A file shorter than one record gives a short read and is not taken for an empty tree.
    const bool gelezen = diensten.lees(handle, kop.data(), int64_t(kop.size())) == int64_t(kop.size());
    diensten.sluit(handle);
    if (!gelezen)
        return false;
    const Stamboomrecord record = Stamboomrecord::uitBytes(kop);
    // The version stamp must match too: in a file of another layout, a zero where the count is
    // read would say nothing about the number of persons.
    return record.versiestempel == Stamboomrecord::HuidigVersiestempel && record.aantalPersonen == 0;
}

// Tests neither the mark "ZV" nor the lock: it deletes what it finds at both paths, so the caller
// must have established that this is a broken-off import.
bool VerwijderAfgebrokenImport(const QString& stamboompad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString werkmap = WerkmapVanStamboom(stamboompad);
    // The tree file first: a crash in between leaves the folder, which is known without it.
    // Should its look fail, nothing goes: the folder alone would leave the file for a tree.
    const std::optional<bool> daar = diensten.bestaatZeker(stamboompad);
    if (!daar) {
        ClsLog::Instantie().Fout(u"Stamboom "_s + stamboompad + u" van een afgebroken import: niet na te gaan of het bestand "
                                 u"er is: "_s + SchrijffoutOorzaak(diensten.laatsteFout(), MapVanSysteempad(stamboompad)));
        return false;
    }
    if (*daar) {
        ZetBestandAttribuut(stamboompad, Bestandsattribuut::Normaal);
        if (!diensten.verwijderBestand(stamboompad)) {
            ClsLog::Instantie().Fout(u"Stamboom "_s + stamboompad + u" van een afgebroken import kan niet verwijderd worden: "_s
                                     + diensten.laatsteFoutTekst());
            return false;
        }
    }
    WandelDoorMap(werkmap, Bestandsattribuut::Normaal);
    VerwijderBestandenUitMap(werkmap, false, {});
    // Success is judged by the folder being gone, not by what the removals report. After a false
    // here the tree file is already deleted; a second call finds it absent and goes straight on to
    // the folder.
    if (MapBestaat(werkmap)) {
        ClsLog::Instantie().Fout(u"Werkmap "_s + werkmap + u" van een afgebroken import kan niet verwijderd worden"_s);
        return false;
    }
    ClsLog::Instantie().Schrijf(u"Stamboom "_s + stamboompad + u" van een afgebroken import verwijderd"_s);
    return true;
}

bool MapBestaat(const QString& pad)
{
    return !pad.isEmpty() && Bestandsdiensten().isMap(pad);
}

std::vector<StamboomBestandRecord> StamboomBestandenLijst(const ClsStamboomgegevens* database,
                                                          const QString& map, const QString& naam)
{
    const QString basis = metScheiding(map) + naam;
    std::vector<StamboomBestandRecord> lijst;
    // One properties file and 44 tables make 45 entries.
    lijst.reserve(Componentachtervoegsels.size() + 1);
    const QString ini = basis + QStringLiteral(".ini");
    lijst.push_back({ini, database ? Eigenschappengrootte(ini) : 0});
    for (const char16_t* achtervoegsel : Componentachtervoegsels) {
        const QString a = QString::fromUtf16(achtervoegsel);
        // The size is asked by suffix alone, so it belongs to the database's own table, whatever
        // map and naam say. With "/data/w" and "familie" the first table is
        // "/data/w/familie_aa.ksf".
        lijst.push_back({basis + a + QStringLiteral(".ksf"), database ? database->tabelgrootte(a) : 0});
    }
    return lijst;
}

uint64_t Eigenschappengrootte(const QString& pad)
{
    const QString naam = NaamVanSysteempad(pad);
    return ClsBestandbasis::isAanwezig(pad, naam) ? ClsBestandbasis::grootteVan(pad, naam) : 0;
}

bool AlleBestandenAanwezig(const QString& map, const QString& naam)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const std::vector<StamboomBestandRecord> lijst = StamboomBestandenLijst(nullptr, map, naam);
    return std::all_of(lijst.begin(), lijst.end(), [&](const StamboomBestandRecord& r) {
        // A folder that bears the name of a component file counts as missing.
        return diensten.bestaat(r.Naam) && !diensten.isMap(r.Naam);
    });
}

QStringList OntbrekendeBestanden(const QString& map, const QString& naam, int& controlefout)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    QStringList ontbrekend;
    for (const StamboomBestandRecord& r : StamboomBestandenLijst(nullptr, map, naam)) {
        const std::optional<bool> daar = diensten.bestaatZeker(r.Naam);
        if (!daar) {
            // Only a controlefout of 0 is filled in, so the caller sets it to 0 beforehand. An
            // empty result means a complete tree only when it is still 0 afterwards.
            if (controlefout == 0)
                controlefout = diensten.laatsteFout();
        } else if (!*daar || diensten.isMap(r.Naam)) {
            ontbrekend.append(NaamVanSysteempad(r.Naam));
        }
    }
    return ontbrekend;
}

bool IsStamboomPadKortGenoeg(const QString& stamboompad)
{
    const qsizetype l1 = stamboompad.size();
    const qsizetype l2 = NaamVanSysteempad(NormaliseerMapnaam(stamboompad) + QStringLiteral(".kstf")).size();
    // "/data/familie.kstf" has 18 characters and "familie.kstf" 12, so 18 + 12 + 20 = 50 is
    // compared. A sum equal to PATH_MAX is already too long.
    return l1 + l2 + 20 < PATH_MAX;
}

bool IsZipBestand(const QString& pad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const int handle = diensten.open(pad, Openmodus::LezenDeelLezen);
    if (handle < 0)
        return false;
    uchar kop[4] = {};
    const bool gelezen = diensten.lees(handle, kop, 4) == 4;
    diensten.sluit(handle);
    // The bytes 50 4B 03 04 read as little-endian give 0x04034B50. A file under four bytes fails,
    // as does a ZIP without entries, which begins with another signature.
    return gelezen && qFromLittleEndian<uint32_t>(kop) == 0x04034B50u;
}

void BeperkAantalBackups(const QString& backupmap, const QString& naam, uint32_t aantalBehouden,
                         const QString& nieuwArchief)
{
    const QString nieuw = NaamVanSysteempad(nieuwArchief);
    std::vector<ClsMapItem> archieven;
    for (const ClsMapItem& item : Bestandsdiensten().zoekInMap(backupmap, naam + QStringLiteral("_*.ksx"))) {
        if (item.isMap || item.isSymbolischeLink
            || (item.attributen & (Bestandsattribuut::Verborgen | Bestandsattribuut::Systeem)))
            continue;
        // The pattern also catches archives of trees with a longer name: for "familie" it finds
        // "familie_oud_3.ksx", whose part before the last underscore is "familie_oud", so it is
        // left alone.
        const qsizetype streep = item.naam.lastIndexOf(u'_');
        const QString boom = streep < 0 ? QString() : item.naam.left(streep);
        if (Nsstringtool::CompareStrings(boom, naam, Nsstringtool::IgnoreCase) != 0)
            continue;
        archieven.push_back(item);
    }
    // Also keeps the unsigned subtraction below from wrapping round when there are fewer archives
    // than may stay.
    if (archieven.size() <= aantalBehouden)
        return;
    std::stable_sort(archieven.begin(), archieven.end(),
                     [](const ClsMapItem& a, const ClsMapItem& b) { return a.gewijzigd < b.gewijzigd; });
    // With 7 archives and 5 to keep, 2 go. If the new archive happens to sort oldest, it is
    // skipped without being counted and the second and third go.
    size_t teVerwijderen = archieven.size() - aantalBehouden;
    for (const ClsMapItem& item : archieven) {
        if (teVerwijderen == 0)
            break;
        // The new archive stays whatever its time says; the next oldest goes in its place.
        if (!nieuw.isEmpty() && item.naam == nieuw)
            continue;
        // A deletion that fails is counted all the same, so no younger archive is deleted in its
        // place.
        VerwijderBestand(metScheiding(backupmap) + item.naam);
        --teVerwijderen;
    }
}
