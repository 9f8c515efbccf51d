#pragma once
// The one check for the files a template names: a path is used only when it lies, with
// its links resolved, inside an allowed folder. A folder the system gave (the output
// folder, the template's own, a library's, one the user chose) is a path of this system,
// whose "\" is a character of a name; only what a template writes itself (a relative
// "sub\page.html", the rest of a path after such a folder) may use "\" for "/".

#include "util/Materiaalpaden.h"

#include <QString>
#include <QStringList>

namespace NsSjabloonPaden {

// "\" as "/": for a template's own text only.
QString MetSlashes(const QString& pad);

// The path a template wrote in tekst, in this system's form: in a relative one "\" is "/";
// an absolute one begins with a folder the system gave (as _FILEPATH), taken as it is up to
// its last "/" or the longer beginning that is a folder as written; "\" is "/" in the rest.
QString UitSjabloon(const QString& tekst);

// map (the system's, as it is) followed by a template's relative deel; one "/" between.
QString Onder(const QString& map, const QString& deel);

// The absolute, cleaned form of pad (taken from basis, or from the working folder when
// basis is empty, when relative); empty when it holds a ".." step. Links are not resolved.
// An absolute pad and basis are the system's, taken as they are; a relative pad is a
// template's, its "\" a separator.
QString Absoluut(const QString& pad, const QString& basis = QString());

// The absolute form of pad with every link of its existing part resolved; empty when it
// holds a ".." step or cannot be resolved. A relative pad is taken from basis, or from the working folder
// when basis is empty.
QString Opgelost(const QString& pad, const QString& basis = QString());

// True when pad lies inside one of the folders (or is one of them), compared with case.
// A run that checks many paths keeps a ClsSjabloonPadcontrole, which resolves its folders once.
bool LigtBinnen(const QString& pad, const QStringList& mappen, const QString& basis = QString());

// Copies every material file that the text names through a folder alias (an alias
// followed by a path up to a '"') into doelmap under its own name. A file is copied only
// when it lies inside its alias folder; an existing target is kept. Gives the names of
// the files refused; gekopieerd gets the target of each file that is now in doelmap.
QStringList PadAliassen(const QString& tekst, const QString& doelmap, const MateriaalMappen& mappen,
                        QStringList* gekopieerd = nullptr);

}
