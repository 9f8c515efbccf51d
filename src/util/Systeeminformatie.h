#pragma once
// Small questions that the start-up and the settings put to the system. The questions
// that need a window or a screen (the cursor in a window, the screen size, a form's least
// client size) belong to the window layer and are answered there.

#include <QPoint>
#include <QRect>
#include <QString>
#include <atomic>

// The test preference "SimulateXP": the version name then answers "Windows XP". The
// settings set it, in test builds only.
inline std::atomic<bool> SimulateXP{false};

// Right and bottom edges belong to the rectangle.
bool PointInRect(const QPoint& punt, const QRect& rechthoek);
bool PointInRect(int x, int y, const QRect& rechthoek);

// The running system's name, such as "Debian GNU/Linux 12 (bookworm)"; "Onbekend" when
// the system does not say.
QString WindowsVersionName();

// False when the program lies in a system folder (under /usr, /opt and the like), where
// its files are not the user's to write. map receives the folder that holds the program's folder, with its separator.
bool IsOutsideProgramFiles(const QString& pad, QString& map);

// The number of settings files ("*.ini" in any letter case) in the program folder.
int CountIniFiles();
int CountIniFilesIn(const QString& map);
