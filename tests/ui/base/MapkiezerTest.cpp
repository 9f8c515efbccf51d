#include "ui/base/Mapkiezer.h"

#include "DialoogTesthulp.h"
#include "util/Bestandsbewerkingen.h"

#include <QDir>
#include <QFileDialog>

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

} // namespace
