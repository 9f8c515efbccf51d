#pragma once
// Every test program keeps what it writes in a temporary folder of its own under the build
// folder, removed when the program ends: the system's temporary folder is left as it was,
// whatever a test makes there through QTemporaryDir, QTemporaryFile or QDir::tempPath().

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <unistd.h>

class Testtijdelijkemap {
public:
    explicit Testtijdelijkemap(const char* programma)
        : m_map(QString::fromUtf8(KESTRUM_TESTTMP) + u'/' + QFileInfo(QString::fromLocal8Bit(programma)).fileName()
                + u'-' + QString::number(::getpid()))
    {
        QDir().mkpath(m_map);
        // Read by Qt's temporary paths and by every process a test starts.
        qputenv("TMPDIR", QFile::encodeName(m_map));
    }
    ~Testtijdelijkemap() { QDir(m_map).removeRecursively(); }
    Testtijdelijkemap(const Testtijdelijkemap&) = delete;
    Testtijdelijkemap& operator=(const Testtijdelijkemap&) = delete;

private:
    QString m_map;
};
