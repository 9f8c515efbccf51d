/*
 * Holds the partner identifier and the privacy page's host behind one mutex, and builds the page's
 * address from both. Getters hand out copies made under the lock, so a setter on another thread
 * cannot change a string while it is being read.
 */
#include "settings/Nsmatchingdienst.h"

#include <QUrlQuery>
#include <mutex>

namespace Nsmatchingdienst {

namespace {

struct Instellingen {
    std::mutex mutex;
    QString partner = QString::fromUtf16(StandaardPartnerIdentificatie);
    QString host = QString::fromUtf16(StandaardPrivacypaginaHost);
};

Instellingen& instellingen()
{
    // Built at the first call, which C++ makes thread-safe, so even static initialisers elsewhere
    // may call the setters.
    static Instellingen waarden;
    return waarden;
}

} // namespace

QString PartnerIdentificatie()
{
    Instellingen& i = instellingen();
    const std::lock_guard grendel(i.mutex);
    return i.partner;
}

void ZetPartnerIdentificatie(const QString& identificatie)
{
    Instellingen& i = instellingen();
    const std::lock_guard grendel(i.mutex);
    i.partner = identificatie;
}

QString PrivacypaginaHost()
{
    Instellingen& i = instellingen();
    const std::lock_guard grendel(i.mutex);
    return i.host;
}

void ZetPrivacypaginaHost(const QString& host)
{
    Instellingen& i = instellingen();
    const std::lock_guard grendel(i.mutex);
    i.host = host;
}

QUrl PrivacypaginaAdres(const QString& taalcode)
{
    QUrl adres;
    adres.setScheme(QStringLiteral("https"));
    // The getter locks by itself; the mutex is not recursive, so it must not be held here.
    adres.setHost(PrivacypaginaHost());
    adres.setPath(QString::fromUtf16(PrivacypaginaPad));
    QUrlQuery vraag;
    vraag.addQueryItem(QStringLiteral("partner"), PartnerIdentificatie());
    vraag.addQueryItem(QStringLiteral("lang"), taalcode);
    adres.setQuery(vraag);
    return adres;
}

} // namespace Nsmatchingdienst
