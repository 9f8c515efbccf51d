#pragma once
// The walks over a form (style, scaling, read-only mode, translation, grid colours) decide
// by a control's class name as the layout and translation files name it ("TEdit",
// "TComboBox", ...). This table gives each Qt class that name, so that those walks keep
// their rules. Only the exact class
// counts: a class derived from QLineEdit is not a "TEdit" (give such classes Q_OBJECT,
// or they report their base's name).

#include <QList>
#include <QObject>
#include <QString>

namespace NsKlassennamen {

// The control's class name in those files ("TEdit" for exactly QLineEdit); for a class without an
// entry its own Qt class name, so that the program's own window classes keep theirs.
QString Klassenaam(const QObject* object);

// True when the class is a control whose inner parts are not components of
// the form (an edit, a combo box, a grid): a walk does not look inside it.
bool IsGeslotenBesturing(const QObject* object);

// The components that the given one owns, in order: its child objects, or nothing for
// a closed control. For the application object: its top-level windows, which the
// application owns.
QList<QObject*> Onderdelen(QObject* eigenaar);

} // namespace NsKlassennamen
