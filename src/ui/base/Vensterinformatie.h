#pragma once
// The questions about the screen and the windows that need a screen to answer: where the
// mouse is within a window, how large the screen is, and a form's least client size. The
// headless ones are in util/Systeeminformatie.h.

#include <QPoint>

class QWidget;

// True when the mouse cursor lies inside the window (its frame included); punt then holds
// the cursor position relative to the window, less the side frame's width at the left
// and the top (the title bar is not taken off). Otherwise false, and punt holds the cursor
// position on the screen (or is left alone when there is no window or cursor).
bool CursorInWindow(const QWidget* venster, QPoint& punt);

// The size of the primary screen; 0 × 0 without one.
void ScreenSize(int& breedte, int& hoogte);

// Raises the client width and then the client height to 150 when smaller.
void EnsureMinimumClientSize(QWidget* venster);
