#pragma once
// Screenshots of the window tests: saved under the build folder (screenshots/ beside the
// test programs), never in the source tree, and checked as far as a picture can be: it has
// the window's size, it is not one colour, and the saved file reads back the same.

#include <QDir>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

inline QString Schermafdrukmap()
{
    return QString::fromUtf8(KESTRUM_SCHERMAFDRUKKEN);
}

inline ::testing::AssertionResult BewaarSchermafdruk(QWidget& venster, const QString& naam)
{
    const QImage beeld = venster.grab().toImage();
    if (beeld.isNull())
        return ::testing::AssertionFailure() << "no picture of " << naam.toStdString();
    const QSize verwacht = venster.size() * venster.devicePixelRatio();
    if (beeld.size() != verwacht)
        return ::testing::AssertionFailure() << naam.toStdString() << ": picture " << beeld.width() << "x"
                                             << beeld.height() << ", window " << verwacht.width() << "x"
                                             << verwacht.height();
    const QRgb eerste = beeld.pixel(0, 0);
    bool eenKleur = true;
    for (int y = 0; y < beeld.height() && eenKleur; ++y)
        for (int x = 0; x < beeld.width() && eenKleur; ++x)
            eenKleur = beeld.pixel(x, y) == eerste;
    if (eenKleur)
        return ::testing::AssertionFailure() << naam.toStdString() << ": the picture is blank";
    const QDir map(Schermafdrukmap());
    if (!map.mkpath(QStringLiteral(".")))
        return ::testing::AssertionFailure() << "cannot make " << map.path().toStdString();
    const QString pad = map.filePath(naam + QStringLiteral(".png"));
    if (!beeld.save(pad) || QImage(pad).size() != beeld.size())
        return ::testing::AssertionFailure() << "cannot save " << pad.toStdString();
    return ::testing::AssertionSuccess();
}
