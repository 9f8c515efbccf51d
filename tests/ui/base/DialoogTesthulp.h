#pragma once
// Driving modal dialogs in tests without blocking: the action runs once the dialog's own
// event loop has started, and a dialog that is still open long after is closed with -1,
// with every box its action opened, so that a failing test ends instead of hanging.
// Also: a log in a folder of its own.

#include "settings/Nsinstellingen.h"
#include "util/ClsLog.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtEndian>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace Dialoogtest {

// Runs actie as soon as the application's modal window is the dialog, then lets exec()
// return what the action chose. Once vangnetMs have passed with the dialog still open or
// the action still running, the safety net closes the dialog and every modal window or
// popup opened since (a box the action opened runs its own loop inside the dialog's, and
// its exec() too returns only once it is closed), each a failure, until the action ends.
inline void zodraGetoond(QDialog& dialoog, std::function<void()> actie, int vangnetMs = 10000)
{
    struct Stand {
        // The windows open before: not the test's to close.
        QList<QPointer<QWidget>> alOpen;
        bool inActie = false;
    };
    auto stand = std::make_shared<Stand>();
    for (QWidget* venster : QApplication::topLevelWidgets())
        if (venster != &dialoog && venster->isVisible())
            stand->alOpen.append(venster);

    auto* wachter = new QTimer(&dialoog);
    wachter->setInterval(5);
    QObject::connect(wachter, &QTimer::timeout, &dialoog, [&dialoog, wachter, actie, stand] {
        if (!dialoog.isVisible())
            return;
        wachter->deleteLater();
        stand->inActie = true;
        actie();
        stand->inActie = false;
    });
    wachter->start();

    auto* vangnet = new QTimer(&dialoog);
    vangnet->setInterval(vangnetMs);
    QObject::connect(vangnet, &QTimer::timeout, &dialoog, [&dialoog, vangnet, stand] {
        if (!stand->inActie && !dialoog.isVisible()) {
            vangnet->deleteLater();
            return;
        }
        for (QWidget* venster : QApplication::topLevelWidgets()) {
            const bool blokkeert = venster->isModal() || venster->windowType() == Qt::Popup;
            if (venster == &dialoog || !venster->isVisible() || !blokkeert || stand->alOpen.contains(venster))
                continue;
            ADD_FAILURE() << venster->metaObject()->className() << " \"" << venster->windowTitle().toStdString()
                          << "\" opened by the test's action still open; closed by the test";
            if (auto* ander = qobject_cast<QDialog*>(venster))
                ander->done(-1);
            venster->hide();
        }
        if (dialoog.isVisible()) {
            ADD_FAILURE() << "dialog still open; closed by the test";
            dialoog.done(-1);
        }
        // What the action opens next is closed soon after.
        vangnet->setInterval(100);
    });
    vangnet->start();
}

inline int bedien(QDialog& dialoog, std::function<void()> actie)
{
    zodraGetoond(dialoog, std::move(actie));
    return dialoog.exec();
}

// Runs the event loop until the condition holds or the time is up.
inline bool wachtTot(const std::function<bool()>& voorwaarde, int ms = 5000)
{
    QElapsedTimer klok;
    klok.start();
    while (!voorwaarde()) {
        if (klok.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// A log of its own and the font size of the design (no scaling), restored afterwards.
class Omgeving : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_lettergrootte = Nsinstellingen::PreferencesMain.FontSize;
        Nsinstellingen::PreferencesMain.FontSize = 10;
        ClsLog::Instantie().Open(m_tmp.path() + QStringLiteral("/test"));
    }
    void TearDown() override
    {
        ClsLog::Instantie().Sluit();
        Nsinstellingen::PreferencesMain.FontSize = m_lettergrootte;
    }

    QString pad(const QString& naam) const { return m_tmp.path() + u'/' + naam; }

    // The level|text fields of the log's lines.
    QStringList logregels() const
    {
        QFile f(pad(QStringLiteral("test.log")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray b = f.readAll().mid(2);
        QString tekst(b.size() / 2, Qt::Uninitialized);
        qFromLittleEndian<char16_t>(b.constData(), tekst.size(), tekst.data());
        QStringList lijst;
        for (const QString& regel : tekst.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            lijst.append(regel.section(u'|', 3));
        return lijst;
    }

    QTemporaryDir m_tmp;
    int m_lettergrootte = 0;
};

} // namespace Dialoogtest
