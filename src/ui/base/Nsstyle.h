#pragma once
// Makes every window follow the user's font-size setting. The forms are laid out for a
// 10-point font: their controls get fonts of the chosen size, and positions and sizes are
// scaled by the ratio of that size to the one the form was last laid out for.
//
// Controls are picked by their exact class name as the layout files give it
// (NsKlassennamen): a class derived from one of the listed ones (a control of the
// program's own) is not styled itself, but the controls inside it are. What lies on a
// panel, a group box or a tab page is the form's too and is treated as well; a closed
// control (an edit, a combo box, a grid) is not looked into.

#include <QStringView>

class QObject;
class QWidget;

namespace Nsstyle {

// The font-size setting in points ("FontSize" of "PreferencesMain"); 12 while the
// preferences hold no usable size.
int ScaleOffset();
int NegativeScale();
// The scale factor: the font-size setting × 0.1.
double ScaledSize();
// A base size that callers multiply by ScaledSize.
int BaseFontSize();

// Sets left, top, height and width, in that order.
void SetBounds(QWidget* control, int left, int top, int height, int width);

bool IsStandardControl(const QObject* component);
bool IsScalableControl(const QObject* component);

// The pixel height of a font of the setting at the given pixels per inch.
int Letterhoogte(int pixelsPerInch);
// The default and header row heights of a grid.
int Rijhoogte();

// Fonts and row heights of everything below the component; the component itself is left
// alone. Nothing for a null component.
void ApplyStyle(QObject* component);
// Left, top, height and width of everything below the component, multiplied by the
// setting / vorigeGrootte (1 when vorigeGrootte is 0), each taken up to a whole number.
void ScaleComponents(QObject* component, int vorigeGrootte);

// value × teller / noemer taken up to a whole number, exactly (no floating point).
int SchaalOmhoog(int waarde, int teller, int noemer);

} // namespace Nsstyle
