#include "database/ClsStamboomslot.h"

#include "database/ContainerTesthulp.h"
#include "database/Stamboombestanden.h"
#include "platform/ClsBestandsdiensten.h"
#include "util/Bestandsbewerkingen.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace Containertest;

namespace {

// Runs a question in a second process and keeps that process, with what it holds, until
// the object ends.
class Kindproces {
public:
    explicit Kindproces(const std::function<bool()>& actie)
    {
        int klaar[2];
        int wacht[2];
        if (::pipe(klaar) != 0 || ::pipe(wacht) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(klaar[0]);
            ::close(wacht[1]);
            char c = actie() ? '1' : '0';
            (void)!::write(klaar[1], &c, 1);
            (void)!::read(wacht[0], &c, 1);
            ::_exit(0);
        }
        ::close(klaar[1]);
        ::close(wacht[0]);
        char c = '?';
        if (m_pid > 0 && ::read(klaar[0], &c, 1) == 1)
            m_antwoord = c == '1';
        ::close(klaar[0]);
        m_wacht = wacht[1];
    }
    ~Kindproces()
    {
        ::close(m_wacht);
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
    }
    Kindproces(const Kindproces&) = delete;
    Kindproces& operator=(const Kindproces&) = delete;

    bool antwoord() const { return m_antwoord; }

private:
    pid_t m_pid = -1;
    int m_wacht = -1;
    bool m_antwoord = false;
};

class StamboomslotTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    const QString boom = tmp.filePath(u"familie.kstf"_s);
    const QString werkmap = WerkmapVanStamboom(boom);
};

TEST_F(StamboomslotTest, EenSlotInEenAnderProcesMaaktDeStamboomBezet)
{
    EXPECT_FALSE(IsStamboomInGebruik(boom));            // no working folder
    ASSERT_TRUE(QDir().mkpath(werkmap));
    EXPECT_FALSE(IsStamboomInGebruik(boom));            // no "ZL"
    {
        Kindproces ander([&] {
            static ClsStamboomslot slot;   // held until the process ends
            return slot.neem(werkmap);
        });
        ASSERT_TRUE(ander.antwoord());
        EXPECT_TRUE(IsStamboomInGebruik(boom));
        ClsStamboomslot eigen;
        EXPECT_FALSE(eigen.neem(werkmap));
        NepStamboomgegevens zelf(werkmap, u"familie"_s, boom);
        NepStamboomgegevens anders(werkmap, u"familie"_s, tmp.filePath(u"anders.kstf"_s));
        EXPECT_FALSE(IsStamboomInGebruikVoorDatabase(&zelf, boom));
        EXPECT_TRUE(IsStamboomInGebruikVoorDatabase(&anders, boom));
        EXPECT_TRUE(IsStamboomInGebruikVoorDatabase(nullptr, boom));
    }
    // Left behind by a session that ended: "ZL" is there, but nobody holds it.
    EXPECT_TRUE(QFileInfo::exists(werkmap + u"/ZL"_s));
    EXPECT_FALSE(IsStamboomInGebruik(boom));
    ClsStamboomslot eigen;
    EXPECT_TRUE(eigen.neem(werkmap));
}

TEST_F(StamboomslotTest, HetEigenSlotBlijftAlsEenAndereGreepOpZLSluit)
{
    ASSERT_TRUE(QDir().mkpath(werkmap));
    ClsStamboomslot slot;
    ASSERT_TRUE(slot.neem(werkmap));
    EXPECT_EQ(QFileInfo(slot.pad()).size(), 0);

    // The in-use test of this process, and a plain open and close of the same file.
    EXPECT_TRUE(IsBestandInGebruik(slot.pad()));
    const int fd = ::open(QFile::encodeName(slot.pad()).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ::close(fd);
    {
        Kindproces ander([&] { return IsStamboomInGebruik(boom); });
        EXPECT_TRUE(ander.antwoord());
    }
    slot.geefVrij();
    Kindproces ander([&] { return IsStamboomInGebruik(boom); });
    EXPECT_FALSE(ander.antwoord());
}

TEST_F(StamboomslotTest, NaEenSaveIsHetSlotOpnieuwTeNemen)
{
    ASSERT_TRUE(QDir().mkpath(werkmap));
    ClsStamboomslot slot;
    ASSERT_TRUE(slot.neem(werkmap));
    // A save leaves everything in the working folder read-only, the lock file included.
    WandelDoorMap(werkmap, Bestandsattribuut::AlleenLezen);
    slot.geefVrij();
    EXPECT_TRUE(slot.neem(werkmap));
    EXPECT_TRUE(slot.isGenomen());
}

} // namespace
