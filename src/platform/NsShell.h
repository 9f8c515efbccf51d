#pragma once
// Handing documents, folders and addresses to the desktop, starting a program, and the
// keyboard state the shell functions look at. Nothing here goes through a shell command
// line. Tests replace the opener, the starter and the Shift state (ClsDiensten::opener,
// starter, shiftbron; an empty one is the desktop's own) so that nothing is shown.

#include "platform/ClsDiensten.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace NsShell {

// Opens the address with the program the user associated with it; true when the desktop
// accepted it.
bool open(const QUrl& adres);

// Starts a program detached, with its arguments passed as they are.
bool start(const QString& programma, const QStringList& argumenten = {});

// Whether Shift is held at this moment; false when the process has no GUI application.
bool isShiftIngedrukt();

// The application's display title, where a GUI application exists.
void zetToepassingstitel(const QString& titel);

} // namespace NsShell
