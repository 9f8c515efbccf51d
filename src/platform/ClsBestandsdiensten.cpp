#include "platform/ClsBestandsdiensten.h"

#include "platform/PosixBestandsdiensten.h"

#include <QRandomGenerator>

#include <atomic>

namespace {

std::atomic<ClsBestandsdiensten*> g_geinstalleerd{nullptr};

PosixBestandsdiensten& echteDiensten()
{
    static PosixBestandsdiensten diensten;
    return diensten;
}

QString mapVan(const QString& pad)
{
    const qsizetype slash = pad.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : pad.left(slash);
}

} // namespace

ClsBestandsdiensten& Bestandsdiensten()
{
    ClsBestandsdiensten* diensten = g_geinstalleerd.load(std::memory_order_acquire);
    return diensten ? *diensten : echteDiensten();
}

ClsBestandsdiensten* installeerBestandsdiensten(ClsBestandsdiensten* diensten)
{
    ClsBestandsdiensten* vorige = g_geinstalleerd.exchange(diensten == &echteDiensten() ? nullptr : diensten,
                                                           std::memory_order_acq_rel);
    return vorige ? vorige : &echteDiensten();
}

bool ClsBestandsdiensten::schrijfVeilig(const QString& pad, const QByteArray& inhoud)
{
    // A name of its own for every save, so that two saves of the same file (two sessions
    // writing a shared settings file) never write into one temporary file.
    const QString tijdelijk = pad + QStringLiteral(".~") + QString::number(QRandomGenerator::global()->generate(), 16);
    const std::optional<uint32_t> oud = attributen(pad);
    const bool alleenLezen = oud && (*oud & Bestandsattribuut::AlleenLezen);

    int handle = open(tijdelijk, Openmodus::SchrijvenNieuw);
    if (handle < 0)
        return false;
    auto mislukt = [&] {
        const int fout = laatsteFout();
        if (handle >= 0)
            sluit(handle);
        if (alleenLezen)
            zetAttributen(tijdelijk, Bestandsattribuut::Normaal);
        verwijderBestand(tijdelijk);
        // The caller is told the error of the failed step, not one of the clean-up.
        zetLaatsteFout(fout);
        return false;
    };
    if (schrijf(handle, inhoud.constData(), inhoud.size()) != inhoud.size() || !flush(handle))
        return mislukt();
    const int h = std::exchange(handle, -1);
    if (!sluit(h))
        return mislukt();
    if (alleenLezen && !zetAttributen(tijdelijk, Bestandsattribuut::AlleenLezen | Bestandsattribuut::Archief))
        return mislukt();
    if (!hernoemOver(tijdelijk, pad))
        return mislukt();
    return flushMap(mapVan(pad));
}

bool ClsBestandsdiensten::leesAlles(const QString& pad, QByteArray& inhoud, Openmodus modus)
{
    inhoud.clear();
    const int handle = open(pad, modus);
    if (handle < 0)
        return false;
    QByteArray gelezen;
    if (const std::optional<uint64_t> verwacht = grootte(pad); verwacht && *verwacht < (uint64_t(1) << 31))
        gelezen.reserve(static_cast<qsizetype>(*verwacht));
    // Read to the end rather than to the size asked before, which may have changed since.
    constexpr int64_t blok = 1 << 16;
    for (;;) {
        const qsizetype begin = gelezen.size();
        gelezen.resize(begin + blok);
        const int64_t n = lees(handle, gelezen.data() + begin, blok);
        if (n < 0) {
            sluit(handle);
            return false;
        }
        gelezen.resize(begin + n);
        if (n < blok)
            break;
    }
    if (!sluit(handle))
        return false;
    inhoud = std::move(gelezen);
    return true;
}
