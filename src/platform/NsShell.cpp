#include "platform/NsShell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <mutex>

namespace {

struct Vervangingen {
    std::mutex mutex;
    NsShell::Opener opener;
    NsShell::Starter starter;
    NsShell::Shiftbron shiftbron;
};

Vervangingen& vervangingen()
{
    static Vervangingen v;
    return v;
}

template <typename F>
F vervang(F& plek, F nieuw)
{
    std::lock_guard grendel(vervangingen().mutex);
    F oud = std::move(plek);
    plek = std::move(nieuw);
    return oud;
}

template <typename F>
F kopie(const F& plek)
{
    std::lock_guard grendel(vervangingen().mutex);
    return plek;
}

QGuiApplication* guiToepassing()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

} // namespace

namespace NsShell {

bool open(const QUrl& adres)
{
    if (const Opener opener = kopie(vervangingen().opener))
        return opener(adres);
    if (!adres.isValid() || guiToepassing() == nullptr)
        return false;
    return QDesktopServices::openUrl(adres);
}

bool start(const QString& programma, const QStringList& argumenten)
{
    if (const Starter starter = kopie(vervangingen().starter))
        return starter(programma, argumenten);
    if (programma.isEmpty())
        return false;
    return QProcess::startDetached(programma, argumenten);
}

bool isShiftIngedrukt()
{
    if (const Shiftbron bron = kopie(vervangingen().shiftbron))
        return bron();
    if (guiToepassing() == nullptr)
        return false;
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void zetToepassingstitel(const QString& titel)
{
    if (guiToepassing() != nullptr)
        QGuiApplication::setApplicationDisplayName(titel);
}

Opener zetOpener(Opener opener)
{
    return vervang(vervangingen().opener, std::move(opener));
}

Starter zetStarter(Starter starter)
{
    return vervang(vervangingen().starter, std::move(starter));
}

Shiftbron zetShiftbron(Shiftbron bron)
{
    return vervang(vervangingen().shiftbron, std::move(bron));
}

} // namespace NsShell
