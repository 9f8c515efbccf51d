/*
 * Opens the photo viewer as a real window on pictures written to a temporary folder, and calls its
 * static helpers for fitting, filtering and reading directly. The window's life is tied to a
 * scope, so that closing it and saving its layout happen at a known moment. The cases cover
 * scaling, loading, the file filter, files that cannot be shown and the size kept between two
 * viewers.
 */
#include "ui/media/TFrmViewerFoto.h"

#include "Schermafdruk.h"
#include "settings/Nsinstellingen.h"
#include "ui/Indelingscontrole.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A viewer on a file of the test, its layout in the test's folder.
struct Viewer {
    // The layout file is set before show(), and the folder must outlive the viewer, so each test
    // declares its QTemporaryDir first.
    Viewer(const QTemporaryDir& map, const QString& pad) : venster(new TFrmViewerFoto(nullptr, pad))
    {
        venster->Layoutbestand = map.filePath(u"kestrum.iniprogram"_s);
        venster->show();
        QApplication::processEvents();
    }
    ~Viewer()
    {
        // The QPointer turns null if the window is deleted earlier, so a viewer that is already
        // gone is not closed again.
        if (venster)
            venster->close();
        QApplication::processEvents();
    }
    QPointer<TFrmViewerFoto> venster;
};

QString maakPlaatje(const QTemporaryDir& map, const QString& naam, QSize grootte, const char* formaat)
{
    QImage beeld(grootte, QImage::Format_RGB32);
    beeld.fill(Qt::darkCyan);
    // The painter is a temporary that ends with this statement; the image is therefore free again
    // when it is saved.
    QPainter(&beeld).fillRect(QRect(QPoint(0, 0), grootte / 2), Qt::yellow);
    const QString pad = map.filePath(naam);
    EXPECT_TRUE(beeld.save(pad, formaat));
    return pad;
}

// A BMP head that announces a picture far larger than the cap (no pixels follow).
QString maakReuzeBmp(const QTemporaryDir& map)
{
    // 14 bytes of file header plus 40 of info header make 54, which is also the pixel offset
    // written at 10. At 30000 x 30000 and 24 bits the pixels would take about 2.7 GB.
    QByteArray kop(54, '\0');
    char* p = kop.data();
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<uint32_t>(54, p + 10);
    qToLittleEndian<uint32_t>(40, p + 14);
    qToLittleEndian<int32_t>(30000, p + 18);
    qToLittleEndian<int32_t>(30000, p + 22);
    qToLittleEndian<uint16_t>(1, p + 26);
    qToLittleEndian<uint16_t>(24, p + 28);
    const QString pad = map.filePath(u"reus.bmp"_s);
    QFile f(pad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kop);
    return pad;
}

} // namespace

TEST(TFrmViewerFoto, FitsAPictureDownOnlyAndCentresIt)
{
    // In an area of 600 x 548, 300 x 200 keeps its size at x = (600 - 300) / 2 = 150. 800 x 1601
    // is bound by height: 800 * 548 / 1601 = 273.8 becomes 273, and x = 163.5 becomes 163.
    const struct {
        QSize plaatje;
        QRect verwacht;
    } gevallen[] = {
        {{300, 200}, {150, 174, 300, 200}},
        {{1200, 800}, {0, 74, 600, 400}},
        {{800, 1601}, {163, 0, 273, 548}},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(TFrmViewerFoto::Passing(g.plaatje, QSize(600, 548)), g.verwacht) << g.plaatje.width();
}

TEST(TFrmViewerFoto, LoadsAPictureWithAnUpperCaseExtensionAtBothFontSizes)
{
    const int vorige = Nsinstellingen::PreferencesMain.FontSize;
    const QTemporaryDir map;
    const QString pad = maakPlaatje(map, u"foto.JPG"_s, {900, 500}, "JPG");
    for (const int grootte : {10, 15}) {
        SCOPED_TRACE(grootte);
        Nsinstellingen::PreferencesMain.FontSize = grootte;
        Viewer v(map, pad);
        EXPECT_EQ(v.venster->foto().size(), QSize(900, 500));
        EXPECT_TRUE(v.venster->melding().isEmpty());
        const QStringList fouten = Indelingscontrole::Fouten(*v.venster);
        EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
        EXPECT_TRUE(BewaarSchermafdruk(*v.venster, u"FrmViewerFoto-%1"_s.arg(grootte * 10)));
    }
    Nsinstellingen::PreferencesMain.FontSize = vorige;
}

TEST(TFrmViewerFoto, TheMediaFileFilterListsEveryPictureKindTheViewerShowsInBothCases)
{
    const QString filter = TFrmViewerFoto::Bestandsfilter();
    ASSERT_TRUE(filter.startsWith(u"Afbeelding ("_s)) << filter.toStdString();
    EXPECT_TRUE(filter.endsWith(u");;Alle bestanden (*)"_s)) << filter.toStdString();
    // Takes what stands between the first "(" and the first ")" after it: "Afbeelding (*.bmp
    // *.BMP);;..." gives "*.bmp" and "*.BMP".
    const QStringList patronen = filter.section(u'(', 1).section(u')', 0, 0).split(u' ');
    // A picture of every kind this system can write, in the viewer's extensions: each one
    // the viewer shows is offered, in both cases.
    const QTemporaryDir map;
    int getoond = 0;
    for (const char* extensie : {"bmp", "gif", "ico", "jpg", "jpeg", "png", "tif", "tiff"}) {
        const QString naam = u"foto."_s + QLatin1String(extensie);
        QImage beeld(16, 16, QImage::Format_RGB32);
        beeld.fill(Qt::darkGreen);
        if (!beeld.save(map.filePath(naam)))
            continue;
        QString melding;
        if (TFrmViewerFoto::LeesAfbeelding(map.filePath(naam), melding).isNull())
            continue;
        ++getoond;
        EXPECT_TRUE(patronen.contains(u"*."_s + QLatin1String(extensie))) << extensie << " " << filter.toStdString();
        EXPECT_TRUE(patronen.contains(u"*."_s + QString::fromLatin1(extensie).toUpper())) << extensie;
    }
    // Formats without a writer are skipped above; this minimum keeps the loop from passing without
    // having tested anything.
    EXPECT_GE(getoond, 4);
    // The viewer shows TIFF wherever an image reader for it is installed.
    if (QImageReader::supportedImageFormats().contains("tif")) {
        EXPECT_TRUE(patronen.contains(u"*.tif"_s) && patronen.contains(u"*.tiff"_s)) << filter.toStdString();
    }
    // Nothing is offered that the viewer would not show.
    for (const QString& patroon : patronen)
        EXPECT_TRUE(TFrmViewerFoto::IsAfbeelding(u"x"_s + patroon.mid(1))) << patroon.toStdString();
}

TEST(TFrmViewerFoto, ABadJpegAPdfAndAPictureOverTheCapLeaveTheAreaEmpty)
{
    ScriptGebruikersdiensten diensten;
    const QTemporaryDir map;
    const QString kapot = map.filePath(u"kapot.jpg"_s);
    {
        QFile f(kapot);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The space after \xE0 is needed: "d" is a hex digit and would otherwise be read as part
        // of the escape.
        f.write("\xFF\xD8\xFF\xE0 dit is geen jpeg");
    }
    const QString pdf = map.filePath(u"brief.pdf"_s);
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    const struct {
        QString pad;
        bool melding;
    } gevallen[] = {{kapot, true}, {pdf, false}, {maakReuzeBmp(map), true}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.pad.toStdString());
        // The message list is shared by the three cases, so each counts only what it adds itself:
        // one for a failed picture, none for the PDF.
        const qsizetype voor = diensten.meldingen().size();
        Viewer v(map, g.pad);
        EXPECT_TRUE(v.venster->foto().isNull());
        EXPECT_EQ(!v.venster->melding().isEmpty(), g.melding);
        EXPECT_EQ(diensten.meldingen().size() - voor, g.melding ? 1 : 0);
    }
    // "Bewerken..." hands even a PDF to its program.
    Viewer v(map, pdf);
    QString geopend;
    // Replaces the opening of the file, so the click only records the path.
    v.venster->Openen = [&](const QString& pad) { geopend = pad; };
    v.venster->ButEdit->click();
    EXPECT_EQ(geopend, pdf);
}

TEST(TFrmViewerFoto, TheNextViewerOpensWhereTheLastOneWasClosed)
{
    const QTemporaryDir map;
    const QString pad = maakPlaatje(map, u"a.png"_s, {40, 40}, "PNG");
    {
        // The inner scope closes this viewer, and so stores its size, before the second one reads
        // the same layout file.
        Viewer v(map, pad);
        v.venster->move(222, 180);
        v.venster->resize(400, 300);
    }
    Viewer v(map, pad);
    EXPECT_EQ(v.venster->size(), QSize(400, 300));
}
