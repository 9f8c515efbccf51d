#include "platform/ClsThreadBasis.h"
#include "platform/NsThreadId.h"

#include "Waakhond.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <pthread.h>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

bool opHoofdthread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// A worker whose body is given by the test.
class ProefThread : public ClsThreadBasis {
public:
    explicit ProefThread(std::function<void(ProefThread&)> lichaam) : m_lichaam(std::move(lichaam)) {}
    ~ProefThread() override { beeindig(); }

    std::atomic<int> aantalKeerUitgevoerd{0};

protected:
    void voerUit() override
    {
        ++aantalKeerUitgevoerd;
        m_lichaam(*this);
    }

private:
    std::function<void(ProefThread&)> m_lichaam;
};

// Runs the event loop until klaar() holds, at most a few seconds.
template <typename F>
bool draaiTot(F klaar)
{
    QEventLoop lus;
    QTimer tik;
    QObject::connect(&tik, &QTimer::timeout, &lus, [&] {
        if (klaar())
            lus.quit();
    });
    QTimer::singleShot(10000, &lus, &QEventLoop::quit);
    tik.start(1);
    if (!klaar())
        lus.exec();
    return klaar();
}

TEST(NsThreadIdTest, IdVanDeAanroependeThread)
{
    const uint32_t hier = NsThreadId::huidig();
    EXPECT_EQ(hier, NsThreadId::huidig());
    EXPECT_EQ(hier, static_cast<uint32_t>(::getpid()));   // the main thread's id is the process id
    uint32_t daar = 0;
    std::thread([&] { daar = NsThreadId::huidig(); }).join();
    EXPECT_NE(daar, 0u);
    EXPECT_NE(daar, hier);
}

TEST(ClsThreadBasisTest, OngestartDraaitNietEnKentAlZijnId)
{
    ProefThread t([](ProefThread&) {});
    EXPECT_NE(t.threadId(), 0u);
    EXPECT_NE(t.threadId(), NsThreadId::huidig());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(t.aantalKeerUitgevoerd, 0);
    EXPECT_FALSE(t.isGestart());
    uint32_t idInThread = 0;
    ProefThread u([&](ProefThread&) { idInThread = NsThreadId::huidig(); });
    const uint32_t vooraf = u.threadId();
    u.start();
    u.wachtOpEinde();
    EXPECT_EQ(idInThread, vooraf);
    EXPECT_EQ(u.aantalKeerUitgevoerd, 1);
    EXPECT_TRUE(u.isKlaar());
}

// The main thread waits while the worker needs it a thousand times; the end event follows
// on the main thread within the same wait.
TEST(ClsThreadBasisTest, DuizendGesynchroniseerdeAanroepenTerwijlHoofdthreadWacht)
{
    int opHoofd = 0;
    int elders = 0;
    ProefThread t([&](ProefThread&) {
        for (int i = 0; i < 1000; ++i)
            ClsThreadBasis::synchroniseer([&] { (opHoofdthread() ? opHoofd : elders)++; });
    });
    bool eindeOpHoofd = false;
    int eindes = 0;
    t.zetBijEinde([&](ClsThreadBasis& thread) {
        eindeOpHoofd = opHoofdthread();
        ++eindes;
        EXPECT_EQ(&thread, &t);
    });
    t.start();
    t.wachtOpEinde();
    EXPECT_EQ(opHoofd, 1000);
    EXPECT_EQ(elders, 0);
    EXPECT_EQ(eindes, 1);
    EXPECT_TRUE(eindeOpHoofd);
    EXPECT_TRUE(t.isKlaar());
    EXPECT_TRUE(t.foutTekst().isEmpty());
}

TEST(ClsThreadBasisTest, UitzonderingEindigtThreadEnEindeVolgt)
{
    ProefThread t([](ProefThread&) {
        ClsThreadBasis::synchroniseer([] {});
        throw std::runtime_error("kapot");
    });
    QString tekstInEinde;
    bool eindeOpHoofd = false;
    t.zetBijEinde([&](ClsThreadBasis& thread) {
        tekstInEinde = thread.foutTekst();
        eindeOpHoofd = opHoofdthread();
    });
    t.start();
    // Served by the event loop this time, not by a wait.
    ASSERT_TRUE(draaiTot([&] { return t.isKlaar(); }));
    EXPECT_EQ(tekstInEinde, "kapot");
    EXPECT_TRUE(eindeOpHoofd);
    ASSERT_TRUE(t.fout());
    EXPECT_THROW(std::rethrow_exception(t.fout()), std::runtime_error);
}

TEST(ClsThreadBasisTest, UitzonderingInGesynchroniseerdeAanroepKomtTerugInWorker)
{
    QString opgevangen;
    ProefThread t([&](ProefThread&) {
        try {
            ClsThreadBasis::synchroniseer([] { throw std::runtime_error("op de hoofdthread"); });
        } catch (const std::runtime_error& e) {
            opgevangen = QString::fromUtf8(e.what());
        }
        ClsThreadBasis::synchroniseer([] { throw std::logic_error("niet opgevangen"); });
    });
    t.start();
    t.wachtOpEinde();
    EXPECT_EQ(opgevangen, "op de hoofdthread");
    EXPECT_EQ(t.foutTekst(), "niet opgevangen");
}

TEST(ClsThreadBasisTest, SynchroniserenOpHoofdthreadIsDirect)
{
    bool gedaan = false;
    ClsThreadBasis::synchroniseer([&] { gedaan = true; });
    EXPECT_TRUE(gedaan);
    EXPECT_THROW(ClsThreadBasis::synchroniseer([] { throw std::runtime_error("x"); }), std::runtime_error);
}

TEST(ClsThreadBasisTest, WachtrijWachtNiet)
{
    std::atomic<bool> doorgegaan{false};
    std::atomic<bool> uitgevoerd{false};
    bool opHoofd = false;
    ProefThread t([&](ProefThread& zelf) {
        zelf.inWachtrij([&] {
            opHoofd = opHoofdthread();
            uitgevoerd = true;
        });
        // Nothing serves the main thread's queue before this point is reached.
        doorgegaan = true;
    });
    t.start();
    while (!doorgegaan)
        std::this_thread::yield();
    EXPECT_FALSE(uitgevoerd);
    ASSERT_TRUE(draaiTot([&] { return uitgevoerd.load(); }));
    EXPECT_TRUE(opHoofd);
}

TEST(ClsThreadBasisTest, StopverzoekEindigtLus)
{
    std::atomic<int> rondes{0};
    ProefThread t([&](ProefThread& zelf) {
        while (!zelf.isStopGevraagd()) {
            ++rondes;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    t.start();
    while (rondes < 3)
        std::this_thread::yield();
    t.vraagStop();
    t.wachtOpEinde();
    EXPECT_TRUE(t.isKlaar());

    // A stop before the start means the body never runs; the end event still does.
    ProefThread nooit([](ProefThread&) {});
    int eindes = 0;
    nooit.zetBijEinde([&](ClsThreadBasis&) { ++eindes; });
    nooit.vraagStop();
    nooit.start();
    nooit.wachtOpEinde();
    EXPECT_EQ(nooit.aantalKeerUitgevoerd, 0);
    EXPECT_EQ(eindes, 1);
}

TEST(ClsThreadBasisTest, VrijBijEindeNaHetEindeEvent)
{
    auto* t = new ProefThread([](ProefThread&) { ClsThreadBasis::synchroniseer([] {}); });
    QPointer<ProefThread> nogDaar(t);
    bool eindeGezien = false;
    t->zetBijEinde([&](ClsThreadBasis&) {
        eindeGezien = true;
        EXPECT_FALSE(nogDaar.isNull());
    });
    t->zetVrijBijEinde(true);
    t->start();
    ASSERT_TRUE(draaiTot([&] { return nogDaar.isNull(); }));
    EXPECT_TRUE(eindeGezien);
}

TEST(ClsThreadBasisTest, VrijBijEindeTeruggedraaidLaatObjectStaan)
{
    ProefThread t([](ProefThread&) {});
    t.zetVrijBijEinde(true);
    t.start();
    t.zetVrijBijEinde(false);       // as a waiter does before it takes over the object
    t.wachtOpEinde();
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.isKlaar());       // still here; the test's scope deletes it
}

// The end event comes after the body has returned, on the main thread, and the worker does
// not wait for it: the thread is done while the event runs.
TEST(ClsThreadBasisTest, EindeEventKomtNaHetLichaamEnDeThreadWachtErNietOp)
{
    std::atomic<bool> lichaamTerug{false};
    bool lichaamWasTerug = false;
    bool klaarInEinde = false;
    bool opHoofd = false;
    int eindes = 0;
    ProefThread t([&](ProefThread&) {
        ClsThreadBasis::synchroniseer([] {});
        lichaamTerug = true;
    });
    t.zetBijEinde([&](ClsThreadBasis& thread) {
        ++eindes;
        lichaamWasTerug = lichaamTerug;
        klaarInEinde = thread.isKlaar();
        opHoofd = opHoofdthread();
        // A wait inside the event itself has nothing left to wait for.
        thread.wachtOpEinde();
    });
    t.start();
    {
        Waakhond hond("wachten op een thread die zijn einde-event ziet");
        t.wachtOpEinde();
    }
    EXPECT_EQ(eindes, 1);
    EXPECT_TRUE(lichaamWasTerug);
    EXPECT_TRUE(klaarInEinde);
    EXPECT_TRUE(opHoofd);
}

// An end event that shows a window: the window's event loop runs what was queued for it,
// the deletion of the thread object among them, as a report window does with its thread.
// Neither the event loop nor a wait for the end may hang on it, and nothing touches the
// deleted object afterwards.
TEST(ClsThreadBasisTest, EindeEventMetEigenLusWaarinDeThreadVerdwijntLooptNietVast)
{
    for (const bool viaWachten : {false, true}) {
        SCOPED_TRACE(viaWachten ? "served by a wait for the end" : "served by the event loop");
        auto t = std::make_unique<ProefThread>([](ProefThread&) { ClsThreadBasis::synchroniseer([] {}); });
        bool naVenster = false;
        t->zetBijEinde([&](ClsThreadBasis&) {
            QTimer::singleShot(0, [&] { t.reset(); });
            QEventLoop venster;   // stands for a modal message window
            QTimer::singleShot(0, &venster, [&] {
                if (!t)
                    venster.quit();
            });
            QTimer sluit;
            QObject::connect(&sluit, &QTimer::timeout, &venster, [&] {
                if (!t)
                    venster.quit();
            });
            sluit.start(1);
            venster.exec();
            naVenster = true;
        });
        t->start();
        Waakhond hond("einde-event met een eigen lus waarin de thread verdwijnt");
        if (viaWachten)
            t->wachtOpEinde();
        ASSERT_TRUE(draaiTot([&] { return naVenster; }));
        EXPECT_FALSE(t);
    }

    // The event deletes its own thread object outright.
    auto t = std::make_unique<ProefThread>([](ProefThread&) {});
    int eindes = 0;
    t->zetBijEinde([&](ClsThreadBasis&) {
        ++eindes;
        t.reset();
    });
    t->start();
    Waakhond hond("einde-event dat zijn eigen thread verwijdert");
    t->wachtOpEinde();
    EXPECT_FALSE(t);
    EXPECT_EQ(eindes, 1);
}

// A wait for a thread whose synchronized call is running below the wait can never end: the
// program stops with a message instead of freezing.
TEST(ClsThreadBasisTest, WachtenBinnenEenGesynchroniseerdeAanroepVanDezelfdeThreadStopt)
{
    // Forked without a new start of the program, so that the child leaves no folder of its own.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_DEATH(
        {
            ProefThread* zelf = nullptr;
            ProefThread t([&](ProefThread& ik) { ClsThreadBasis::synchroniseer([&] { zelf = &ik; zelf->wachtOpEinde(); }); });
            t.start();
            t.wachtOpEinde();
        },
        "kan nooit eindigen");
}

TEST(ClsThreadBasisTest, GewistEindeEventLoopNiet)
{
    int eindes = 0;
    ProefThread t([](ProefThread& zelf) {
        while (!zelf.isStopGevraagd())
            ClsThreadBasis::synchroniseer([] {});
    });
    t.zetBijEinde([&](ClsThreadBasis&) { ++eindes; });
    t.start();
    t.wisBijEinde();
    t.beeindig();
    EXPECT_EQ(eindes, 0);
}

TEST(ClsThreadBasisTest, NaamVoorQtEnBesturingssysteem)
{
    QString qtNaam;
    char osNaam[32] = {};
    ProefThread t([&](ProefThread&) {
        qtNaam = QThread::currentThread()->objectName();
        ::pthread_getname_np(::pthread_self(), osNaam, sizeof osNaam);
    });
    t.zetNaam("GEDCOM-import met een lange naam");
    t.start();
    t.wachtOpEinde();
    EXPECT_EQ(t.naam(), "GEDCOM-import met een lange naam");
    EXPECT_EQ(qtNaam, "GEDCOM-import met een lange naam");
    EXPECT_STREQ(osNaam, "GEDCOM-import m");
}

// Ending a thread that was never started: the body does not run, the end event does (the
// object is still whole in the derived destructor), and nothing waits forever.
TEST(ClsThreadBasisTest, VernietigenZonderStartLooptNietVast)
{
    int eindes = 0;
    {
        ProefThread t([](ProefThread&) { ADD_FAILURE() << "body must not run"; });
        t.zetBijEinde([&](ClsThreadBasis&) { ++eindes; });
    }
    EXPECT_EQ(eindes, 1);
}

// Several workers need the main thread at once while it waits for one of them.
TEST(ClsThreadBasisTest, MeerdereWorkersTegelijk)
{
    std::atomic<int> totaal{0};
    int opHoofd = 0;
    auto lichaam = [&](ProefThread&) {
        for (int i = 0; i < 200; ++i) {
            ClsThreadBasis::synchroniseer([&] { opHoofd += opHoofdthread() ? 1 : 0; });
            ++totaal;
        }
    };
    ProefThread a(lichaam), b(lichaam), c(lichaam);
    a.start();
    b.start();
    c.start();
    c.wachtOpEinde();
    b.wachtOpEinde();
    a.wachtOpEinde();
    EXPECT_EQ(totaal, 600);
    EXPECT_EQ(opHoofd, 600);
}

} // namespace
