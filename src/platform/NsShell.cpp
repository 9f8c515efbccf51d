/*
 * The three calls that reach the desktop, open, start and isShiftIngedrukt, first look in
 * Diensten() for a replacement and return its answer before any check of their own, so a
 * replacement also works without a GUI application.
 */
#include "platform/NsShell.h"

#include "platform/ClsDiensten.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>

namespace {

QGuiApplication* guiToepassing()
{
    // Null without an application object, and also for a plain QCoreApplication.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

} // namespace

namespace NsShell {

bool open(const QUrl& adres)
{
    if (const Opener opener = Diensten()->opener)
        return opener(adres);
    if (!adres.isValid() || guiToepassing() == nullptr)
        return false;
    return QDesktopServices::openUrl(adres);
}

bool start(const QString& programma, const QStringList& argumenten)
{
    if (const Starter starter = Diensten()->starter)
        return starter(programma, argumenten);
    if (programma.isEmpty())
        return false;
    // True means the program was started; how it ends is not reported.
    return QProcess::startDetached(programma, argumenten);
}

bool isShiftIngedrukt()
{
    if (const Shiftbron bron = Diensten()->shiftbron)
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

} // namespace NsShell
