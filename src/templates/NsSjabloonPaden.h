#pragma once
// The one check for the files a template names: a path is used only when it lies, with
// its links resolved, inside an allowed folder. Template paths may use "\" for "/".

#include "util/Materiaalpaden.h"

#include <QString>
#include <QStringList>

namespace NsSjabloonPaden {

// "\" as "/".
QString MetSlashes(const QString& pad);

// The absolute, cleaned form of pad (taken from basis, or from the working folder when
// basis is empty, when relative); empty when it holds a ".." step. Links are not resolved.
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
// the files refused.
QStringList PadAliassen(const QString& tekst, const QString& doelmap, const MateriaalMappen& mappen);

}
