#include "util/Nsgeheugen.h"

#include "platform/ClsBestandsdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrumfolder.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Nsgeheugen {

namespace {

constexpr int GrootsteKlasse = 20;               // larger blocks go back to the heap
constexpr uint64_t Reserve = uint64_t(1) << 20;  // spare bytes behind a large block

// The header is 8 bytes whatever the pointer width: the 32-bit size, then 4 bytes unused.
// A free block keeps its free-list link at the start of its payload, which is at least 8
// bytes long, so the classes stay what they are with 32-bit pointers.
struct Kop {
    int32_t grootte;
    uint32_t ongebruikt;
};
static_assert(sizeof(Kop) == KopGrootte);

struct Pool {
    std::mutex mutex;
    std::array<unsigned char*, GrootsteKlasse + 1> vrij{};   // block starts, last in first out
    std::array<PoolCounters, AantalTellers> tellers{};
};

Pool& pool()
{
    static Pool p;
    return p;
}

unsigned char* blokVan(const void* payload)
{
    return static_cast<unsigned char*>(const_cast<void*>(payload)) - KopGrootte;
}

void* payloadVan(unsigned char* blok) { return blok + KopGrootte; }

int32_t grootteVan(const unsigned char* blok)
{
    Kop kop;
    std::memcpy(&kop, blok, sizeof kop);
    return kop.grootte;
}

unsigned char* volgendeVan(const unsigned char* blok)
{
    unsigned char* volgende;
    std::memcpy(&volgende, blok + KopGrootte, sizeof volgende);
    return volgende;
}

void zetVolgende(unsigned char* blok, unsigned char* volgende)
{
    std::memcpy(blok + KopGrootte, &volgende, sizeof volgende);
}

int32_t bruikbaar(const void* payload) { return grootteVan(blokVan(payload)) - int32_t(KopGrootte); }

[[noreturn]] void meldTekort()
{
    ClsLog::Instantie().Fout(QStringLiteral("Onvoldoende geheugen"));
    throw OnvoldoendeGeheugen();
}

// The request for a grown array, refused before anything changes when no block can hold it.
uint32_t aanvraagVoor(int64_t bytes)
{
    if (bytes > int64_t(GrootsteAanvraag))
        meldTekort();
    return static_cast<uint32_t>(bytes);
}

} // namespace

void* Allocate(uint32_t n)
{
    if (n == 0)
        return nullptr;
    if (n > GrootsteAanvraag)
        meldTekort();
    const uint64_t metKop = uint64_t(n) + KopGrootte;
    const int klasse = std::bit_width(metKop);
    Pool& p = pool();
    if (klasse <= GrootsteKlasse) {
        const std::lock_guard grendel(p.mutex);
        if (unsigned char* blok = p.vrij[klasse]) {
            p.vrij[klasse] = volgendeVan(blok);
            ++p.tellers[klasse].allocations;
            return payloadVan(blok);
        }
    }
    const uint64_t grootte = klasse <= GrootsteKlasse ? uint64_t(1) << klasse : metKop + Reserve;
    auto* blok = static_cast<unsigned char*>(std::malloc(grootte));
    if (!blok)
        meldTekort();
    const Kop kop{static_cast<int32_t>(grootte), 0};
    std::memcpy(blok, &kop, sizeof kop);
    {
        const std::lock_guard grendel(p.mutex);
        PoolCounters& t = p.tellers[std::min(klasse, AantalTellers - 1)];
        ++t.allocations;
        ++t.systemBlocks;
    }
    return payloadVan(blok);
}

void* AllocateZeroed(uint32_t n)
{
    void* payload = Allocate(n);
    ZeroBytes(payload, n);
    return payload;
}

void ZeroBytes(void* buffer, uint32_t aantal)
{
    if (buffer && aantal > 0)
        std::memset(buffer, 0, aantal);
}

void Free(void** p)
{
    if (!*p)
        return;
    unsigned char* blok = blokVan(*p);
    *p = nullptr;
    const int klasse = std::bit_width(static_cast<uint32_t>(grootteVan(blok))) - 1;
    Pool& pl = pool();
    if (klasse <= GrootsteKlasse) {
        const std::lock_guard grendel(pl.mutex);
        ++pl.tellers[klasse].releases;
        zetVolgende(blok, pl.vrij[klasse]);
        pl.vrij[klasse] = blok;
        return;
    }
    std::free(blok);
    const std::lock_guard grendel(pl.mutex);
    ++pl.tellers[AantalTellers - 1].releases;
}

int32_t BlockSize(const void* p)
{
    return p ? grootteVan(blokVan(p)) : 0;
}

void Move(const void* bron, void* doel, int32_t aantal)
{
    if (aantal <= 0 || !bron || !doel)
        return;
    std::memmove(doel, bron, static_cast<size_t>(aantal));
}

bool Resize(void** p, int32_t grootte)
{
    if (grootte <= 0)
        return false;
    if (!*p) {
        *p = Allocate(static_cast<uint32_t>(grootte));
        return true;
    }
    const int32_t oud = bruikbaar(*p);
    if (oud >= grootte)
        return true;
    void* nieuw = Allocate(static_cast<uint32_t>(grootte));
    std::memcpy(nieuw, *p, static_cast<size_t>(oud));
    Free(p);
    *p = nieuw;
    return true;
}

bool RemoveBytes(void** p, int32_t van, int32_t tot, int32_t lengte)
{
    if (!*p || van < 0 || van >= lengte || tot < 0 || tot > lengte || van > tot || lengte <= 0)
        return false;
    // A used length beyond the block would move bytes that are not there.
    if (lengte > bruikbaar(*p))
        return false;
    if (van == 0 && tot == lengte) {
        Free(p);
        return true;
    }
    auto* bytes = static_cast<unsigned char*>(*p);
    std::memmove(bytes + van, bytes + tot, static_cast<size_t>(lengte - tot));
    return true;
}

bool RemoveElement(void** p, int32_t index, int32_t aantal, int32_t elementgrootte)
{
    if (elementgrootte <= 0 || index < 0 || aantal < 0)
        return false;
    const int64_t van = int64_t(index) * elementgrootte;
    const int64_t tot = van + elementgrootte;
    const int64_t lengte = int64_t(aantal) * elementgrootte;
    if (tot > INT32_MAX || lengte > INT32_MAX)
        return false;
    return RemoveBytes(p, int32_t(van), int32_t(tot), int32_t(lengte));
}

bool InsertElement(void** p, int32_t index, int32_t aantal, int32_t elementgrootte)
{
    if (index < 0 || aantal < index || elementgrootte <= 0 || aantal < 0)
        return false;
    if (!*p) {
        *p = AllocateZeroed(static_cast<uint32_t>(elementgrootte));
        return true;
    }
    const int64_t grootte = elementgrootte;
    const uint32_t nodig = aanvraagVoor((int64_t(aantal) + 1) * grootte);
    const int64_t ervoor = index * grootte;
    const int64_t erna = (int64_t(aantal) - index) * grootte;
    auto* bytes = static_cast<unsigned char*>(*p);
    const int64_t ruimte = bruikbaar(*p);
    if (ruimte >= int64_t(nodig)) {
        std::memmove(bytes + ervoor + grootte, bytes + ervoor, static_cast<size_t>(erna));
        return true;
    }
    if (ervoor + erna > ruimte)
        return false;
    auto* nieuw = static_cast<unsigned char*>(Allocate(nodig));
    std::memcpy(nieuw, bytes, static_cast<size_t>(ervoor));
    std::memcpy(nieuw + ervoor + grootte, bytes + ervoor, static_cast<size_t>(erna));
    Free(p);
    *p = nieuw;
    return true;
}

bool ReserveForAppend(void** p, int32_t aantal, int32_t elementgrootte)
{
    if (elementgrootte <= 0 || aantal < 0)
        return false;
    if (!*p) {
        *p = Allocate(static_cast<uint32_t>(elementgrootte));
        return true;
    }
    const uint32_t nodig = aanvraagVoor((int64_t(aantal) + 1) * elementgrootte);
    const int64_t ruimte = bruikbaar(*p);
    if (ruimte >= int64_t(nodig))
        return true;
    const int64_t gebruikt = int64_t(aantal) * elementgrootte;
    if (gebruikt > ruimte)
        return false;
    void* nieuw = Allocate(nodig);
    std::memcpy(nieuw, *p, static_cast<size_t>(gebruikt));
    Free(p);
    *p = nieuw;
    return true;
}

void ResetCounters()
{
    Pool& p = pool();
    const std::lock_guard grendel(p.mutex);
    p.tellers.fill(PoolCounters{});
}

std::array<PoolCounters, AantalTellers> Counters()
{
    Pool& p = pool();
    const std::lock_guard grendel(p.mutex);
    return p.tellers;
}

void WriteUsageReport(const QString& naam)
{
    const QString pad = Nskestrumfolder::BaseFolder() + naam;
    const auto tellers = Counters();
    QString tekst = QStringLiteral("\tB\tR\tV\tA\r\n\r\n");
    for (int i = 0; i < AantalTellers; ++i) {
        const PoolCounters& t = tellers[size_t(i)];
        tekst += QString::number(i) + u'\t';
        tekst += i < AantalTellers - 1 ? QString::number(uint64_t(1) << i) : QStringLiteral("De rest");
        tekst += u'\t' + QString::number(t.allocations) + u'\t' + QString::number(t.releases) + u'\t'
               + QString::number(t.systemBlocks) + QStringLiteral("\r\n");
    }
    QByteArray bytes(tekst.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(tekst.utf16(), tekst.size(), bytes.data());
    // Written beside the old report and renamed over it, so a failure leaves the old one.
    if (!Bestandsdiensten().schrijfVeilig(pad, bytes))
        ClsLog::Instantie().Fout(QStringLiteral("Schrijven geheugengebruik ") + pad + QStringLiteral(" is niet gelukt"));
}

} // namespace Nsgeheugen
