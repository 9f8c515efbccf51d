/*
 * Registers a session as a locked file in a shared folder and counts the sessions by testing which
 * of those files are in use. MeldAan creates the file under a first name, locks it and then
 * renames it; MeldAf, also called by the destructor, undoes this. TelSessies relies on that order
 * to tell a starting session from one that is gone, and cleans up while it counts.
 */
#include "util/ClsSessieregister.h"

#include "platform/ClsBestandsdiensten.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Nskestrum.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace {

// A session file gets its final name only once it is locked, so a file with that name
// that nobody holds belongs to a session that is gone.
constexpr char16_t Voorvoegsel[] = u"sessie-";
constexpr char16_t NieuwVoorvoegsel[] = u"nieuw-";
// A file still under its first name is removed once it is unheld and this old.
constexpr qint64 NieuwVerlopenNaSeconden = 60;

QString binnen(const QString& map, const QString& naam)
{
    return map.endsWith(u'/') ? map + naam : map + u'/' + naam;
}

} // namespace

ClsSessieregister::ClsSessieregister(QString map) : m_map(std::move(map)) {}

ClsSessieregister::~ClsSessieregister()
{
    MeldAf();
}

QString ClsSessieregister::StandaardMap()
{
    // Qt gives $XDG_RUNTIME_DIR, or makes a private folder under the temporary folder.
    QString basis = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (basis.isEmpty())
        basis = QDir::tempPath() + QStringLiteral("/runtime-") + qEnvironmentVariable("USER", QStringLiteral("kestrum"));
    return binnen(basis, QStringLiteral("Kestrum/"));
}

bool ClsSessieregister::MeldAan()
{
    if (IsAangemeld())
        return true;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (!diensten.isMap(m_map) && !diensten.maakMap(m_map))
        return false;

    // The random part keeps names apart when a process number is used again or one process makes
    // several registers.
    const QString kenmerk = QString::number(QCoreApplication::applicationPid()) + u'-'
        + QString::number(QRandomGenerator::global()->generate64(), 16);
    const QString nieuw = binnen(m_map, QString::fromUtf16(NieuwVoorvoegsel) + kenmerk);
    const QString definitief = binnen(m_map, QString::fromUtf16(Voorvoegsel) + kenmerk);
    const int handle = diensten.open(nieuw, Openmodus::LezenSchrijven);
    if (handle < 0)
        return false;
    // Locking comes first: a count that met an unheld file under the final name would delete it.
    if (!diensten.vergrendel(handle) || !diensten.hernoem(nieuw, definitief)) {
        diensten.sluit(handle);
        diensten.verwijderBestand(nieuw);
        return false;
    }
    // Set on success alone, so after a failure IsAangemeld stays false and MeldAan can be tried
    // again.
    m_handle = handle;
    m_bestand = definitief;
    return true;
}

void ClsSessieregister::MeldAf()
{
    if (!IsAangemeld())
        return;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // Removed while the lock is still held, so that no count finds it unheld.
    diensten.verwijderBestand(m_bestand);
    diensten.ontgrendel(m_handle);
    diensten.sluit(m_handle);
    m_handle = -1;
    m_bestand.clear();
}

int ClsSessieregister::TelSessies(const QString& map)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QDateTime grens = QDateTime::currentDateTime().addSecs(-NieuwVerlopenNaSeconden);
    int aantal = 0;
    for (const ClsMapItem& item : diensten.zoekInMap(map, QStringLiteral("*"))) {
        if (item.isMap || item.isSymbolischeLink)
            continue;
        const QString pad = binnen(map, item.naam);
        const bool sessie = item.naam.startsWith(QStringView(Voorvoegsel));
        const bool nieuw = item.naam.startsWith(QStringView(NieuwVoorvoegsel));
        if (!sessie && !nieuw)
            continue;
        // A held file under its first name is a session still starting; it is left alone and
        // counts after its rename.
        if (IsBestandInGebruik(pad)) {
            if (sessie)
                ++aantal;
        } else if (sessie || item.gewijzigd < grens) {
            // A first-name file changed 10 seconds ago stays, as its session may be about to lock
            // it; one of 61 seconds goes.
            diensten.verwijderBestand(pad);
        }
    }
    return aantal;
}

namespace Nskestrum {

void TelSessies()
{
    SessionCount = ClsSessieregister::TelSessies(ClsSessieregister::StandaardMap());
}

} // namespace Nskestrum
