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
#include <vector>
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

// Sessions in other processes that take the lock at the same instant, while others ask
// all the while whether the tree is in use (as every open and import asks first): in every
// round exactly one taker gets it. The takers start together from one pipe and hold what
// they got until all have answered; nothing waits on time.
TEST_F(StamboomslotTest, OfSessionsTakingTheLockAtTheSameInstantExactlyOneGetsItWhileOthersAsk)
{
    ASSERT_TRUE(QDir().mkpath(werkmap));
    const QString zl = werkmap + u"/ZL"_s;
    constexpr int Rondes = 60;
    constexpr int Nemers = 3;
    constexpr int Vragers = 2;
    for (int ronde = 0; ronde < Rondes; ++ronde) {
        int start[2];
        int antwoord[2];
        int einde[2];
        ASSERT_EQ(::pipe(start), 0);
        ASSERT_EQ(::pipe(antwoord), 0);
        ASSERT_EQ(::pipe(einde), 0);
        std::vector<pid_t> kinderen;
        for (int k = 0; k < Nemers + Vragers; ++k) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(start[1]);
                ::close(antwoord[0]);
                ::close(einde[1]);
                char c = 0;
                (void)!::read(start[0], &c, 1);   // returns when the parent closes its end
                if (k < Nemers) {
                    ClsStamboomslot slot;
                    // A taker that does not get it asks, as the open does before its message.
                    c = slot.neem(werkmap) ? '1' : (ClsStamboomslot::IsGenomen(werkmap) ? '0' : '?');
                    (void)!::write(antwoord[1], &c, 1);
                    (void)!::read(einde[0], &c, 1);
                } else {
                    for (int i = 0; i < 50; ++i) {
                        (void)IsStamboomInGebruik(boom);
                        (void)IsBestandInGebruik(zl);
                        (void)IsMapInGebruik(werkmap);
                    }
                }
                ::_exit(0);
            }
            kinderen.push_back(pid);
        }
        ::close(start[0]);
        ::close(antwoord[1]);
        ::close(einde[0]);
        ::close(start[1]);   // go
        QByteArray antwoorden;
        char c = 0;
        while (antwoorden.size() < Nemers && ::read(antwoord[0], &c, 1) == 1)
            antwoorden += c;
        ::close(einde[1]);
        ::close(antwoord[0]);
        for (const pid_t pid : kinderen)
            ::waitpid(pid, nullptr, 0);
        ASSERT_EQ(antwoorden.size(), Nemers) << "ronde " << ronde;
        ASSERT_EQ(antwoorden.count('1'), 1) << "ronde " << ronde << ": " << antwoorden.constData();
        ASSERT_EQ(antwoorden.count('0'), Nemers - 1) << "ronde " << ronde << ": " << antwoorden.constData();
    }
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
