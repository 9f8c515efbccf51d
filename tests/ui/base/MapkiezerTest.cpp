/*
 * Runs the real folder dialog through KiesMap and checks which folder it opens in, what comes back
 * on accept and that a cancel leaves the caller's text alone. The fixture installs
 * KiesMapMetVenster as the chooser, and a timer acts on the dialog while KiesMap blocks in it.
 * Startmap, which picks the opening folder, is also tested directly without a window.
 */
#include "ui/base/Mapkiezer.h"

#include "DialoogTesthulp.h"
#include "util/Bestandsbewerkingen.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

class MapkiezerTest : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        Omgeving::SetUp();
        m_vorige = vervangDienst(&ClsDiensten::mapkiezer, &KiesMapMetVenster);
        QDir().mkpath(pad(u"start/gekozen"_s));
    }
    void TearDown() override
    {
        vervangDienst(&ClsDiensten::mapkiezer, m_vorige);
        Omgeving::TearDown();
    }

    // Acts on the folder dialog once it is open.
    static void bijDialoog(std::function<void(QFileDialog&)> actie)
    {
        // The dialog is created inside KiesMap, so there is no object to attach to beforehand; the
        // timer polls until a file dialog is the active modal widget. Call this before KiesMap.
        // The timer stops before the action runs, so the action happens once, and deleteLater is
        // used because the timer is still in its own signal.
        auto* wachter = new QTimer;
        QObject::connect(wachter, &QTimer::timeout, [wachter, actie] {
            auto* dialoog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialoog || !dialoog->isVisible())
                return;
            wachter->stop();
            wachter->deleteLater();
            actie(*dialoog);
        });
        wachter->start(10);
    }

    Mapkiezer m_vorige;
};

TEST_F(MapkiezerTest, GekozenMapKomtTerug)
{
    QString bijschrift, start;
    bijDialoog([&](QFileDialog& d) {
        bijschrift = d.windowTitle();
        start = QDir(d.directory()).absolutePath();
        d.selectFile(pad(u"start/gekozen"_s));
        // QFileDialog makes accept protected, while it is public in QDialog. The call is virtual,
        // so the file dialog's own version still runs.
        static_cast<QDialog&>(d).accept();
    });
    QString map = pad(u"start"_s);
    EXPECT_TRUE(KiesMap(nullptr, map));
    EXPECT_EQ(QDir(map).absolutePath(), QDir(pad(u"start/gekozen"_s)).absolutePath());
    EXPECT_EQ(bijschrift, u"Selecteer map"_s);
    EXPECT_EQ(start, QDir(pad(u"start"_s)).absolutePath());
}

TEST_F(MapkiezerTest, AnnulerenHoudtDeBeginmap)
{
    bijDialoog([](QFileDialog& d) { d.reject(); });
    QString map = pad(u"start"_s);
    EXPECT_FALSE(KiesMap(nullptr, map));
    EXPECT_EQ(map, pad(u"start"_s));
}

TEST_F(MapkiezerTest, TheDialogOfAFolderNotMadeYetOpensInTheFolderAboveIt)
{
    QString start;
    bijDialoog([&](QFileDialog& d) {
        start = QDir(d.directory()).absolutePath();
        d.reject();
    });
    QString map = pad(u"start/nog niet gemaakt"_s);
    EXPECT_FALSE(KiesMap(nullptr, map));
    EXPECT_EQ(start, QDir(pad(u"start"_s)).absolutePath());
    EXPECT_EQ(map, pad(u"start/nog niet gemaakt"_s)) << "a cancel leaves the field";
}

TEST(Mapkiezer, AFolderNotMadeYetStartsTheDialogInTheNearestFolderAboveIt)
{
    // A trailing slash is dropped, and missing parts are climbed one by one: from
    // uitvoer/nieuw/dieper/ both "dieper" and "nieuw" are absent, which leaves uitvoer. With
    // nothing but the root existing the answer is "/", and an empty field gives the current
    // folder.
    const QTemporaryDir tijdelijk(QDir::currentPath() + u"/mapkiezer-XXXXXX"_s);
    ASSERT_TRUE(tijdelijk.isValid());
    const QString map = tijdelijk.path();
    ASSERT_TRUE(QDir().mkpath(map + u"/uitvoer/rapporten"_s));
    const struct {
        QString veld;
        QString start;
    } gevallen[] = {
        {map + u"/uitvoer/rapporten"_s, map + u"/uitvoer/rapporten"_s},
        {map + u"/uitvoer/rapporten/"_s, map + u"/uitvoer/rapporten"_s},
        {map + u"/uitvoer/rapporten/Nieuw rapport"_s, map + u"/uitvoer/rapporten"_s},
        {map + u"/uitvoer/nieuw/dieper/"_s, map + u"/uitvoer"_s},
        {u"/bestaat/niet/zo"_s, u"/"_s},
        {QString(), QDir::currentPath()},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(Startmap(g.veld), g.start) << g.veld.toStdString();
}

} // namespace
