#pragma once
// Helpers for the tests of the file operations: a program log in a temporary folder that
// can be read back, and a second process that holds a file the way another session does.

#include "util/ClsLog.h"
#include "util/Nskestrum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

// Opens the program log in a folder of its own, with DEBUG lines on, for its lifetime.
class TijdelijkLog {
public:
    explicit TijdelijkLog(bool debug = true) : m_vorigeDebug(Nskestrum::DebugLogging)
    {
        Nskestrum::DebugLogging = debug;
        ClsLog::Instantie().Open(m_map.filePath(QStringLiteral("test")));
    }
    ~TijdelijkLog()
    {
        ClsLog::Instantie().Sluit();
        Nskestrum::DebugLogging = m_vorigeDebug;
    }
    TijdelijkLog(const TijdelijkLog&) = delete;
    TijdelijkLog& operator=(const TijdelijkLog&) = delete;

    // The lines written so far, each from its level field on ("DEBUG|Verwijder bestand x").
    QStringList regels() const
    {
        QFile bestand(m_map.filePath(QStringLiteral("test.log")));
        if (!bestand.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = bestand.readAll();
        QString tekst;
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
            tekst += QChar(qFromLittleEndian<char16_t>(bytes.constData() + i));
        QStringList uit;
        for (const QString& regel : tekst.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            uit.append(regel.section(u'|', 3));
        return uit;
    }

private:
    QTemporaryDir m_map;
    bool m_vorigeDebug;
};

// A child process that holds a file until it is stopped: either with an open-file-
// description lock (a session's lock) or merely open with a shared flock (any other
// open through the file services). The child makes plain system calls only.
class AnderProces {
public:
    enum class Greep { Vergrendeld, Geopend };

    AnderProces(const QString& pad, Greep greep)
    {
        const QByteArray p = QFile::encodeName(pad);
        int klaar[2];
        int wacht[2];
        if (::pipe(klaar) != 0 || ::pipe(wacht) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(klaar[0]);
            ::close(wacht[1]);
            const int fd = ::open(p.constData(), O_RDWR);
            bool gelukt = fd >= 0;
            if (gelukt && greep == Greep::Vergrendeld) {
                struct flock slot {};
                slot.l_type = F_WRLCK;
                slot.l_whence = SEEK_SET;
                gelukt = ::fcntl(fd, F_OFD_SETLK, &slot) == 0;
            } else if (gelukt) {
                gelukt = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
            }
            char c = gelukt ? '1' : '0';
            (void)!::write(klaar[1], &c, 1);
            // Returns once the parent closes its end.
            (void)!::read(wacht[0], &c, 1);
            ::_exit(0);
        }
        ::close(klaar[1]);
        ::close(wacht[0]);
        char c = '0';
        if (m_pid > 0 && ::read(klaar[0], &c, 1) == 1)
            m_houdtVast = c == '1';
        ::close(klaar[0]);
        m_wacht = wacht[1];
    }
    ~AnderProces() { stop(); }
    AnderProces(const AnderProces&) = delete;
    AnderProces& operator=(const AnderProces&) = delete;

    bool houdtVast() const { return m_houdtVast; }

    void stop()
    {
        if (m_wacht >= 0)
            ::close(m_wacht);
        m_wacht = -1;
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_wacht = -1;
    bool m_houdtVast = false;
};

// Writes a file, with its folders; returns its path.
inline QString schrijfBestand(const QString& pad, const QByteArray& inhoud = "x")
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile bestand(pad);
    if (bestand.open(QIODevice::WriteOnly))
        bestand.write(inhoud);
    return pad;
}
