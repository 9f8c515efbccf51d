#pragma once
// Every test writes in a temporary folder of its own under the build folder: while a test runs,
// TMPDIR names <build>/testtmp/<program>-<pid>/<suite>.<test>, which Qt's temporary paths
// (QTemporaryDir, QTemporaryFile, QDir::tempPath()), std::filesystem::temp_directory_path()
// and every process the test starts follow, so the system's temporary folder is never
// written. A test must remove what it writes: one that leaves anything in its folder fails
// and names it. What is left in the program's folder outside any test fails the program.
// The user's folders (HOME) and runtime folder are the program's own as well, removed with it.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdio>

#include <unistd.h>

class Testtijdelijkemap final : public ::testing::EmptyTestEventListener {
public:
    // Before the application object, so that it reads the folder too.
    Testtijdelijkemap(int argc, char** argv)
        : m_map(programmamap(QString::fromLocal8Bit(argv[0]), alleenLijst(argc, argv)))
    {
        QDir().mkpath(m_map);
        zetTmpdir(m_map);
        // The programs the tests start inherit it: fontconfig keeps what it read for the
        // process's lifetime, which the leak check counts in a program started with a home of
        // its own.
        if (qEnvironmentVariableIsEmpty("LSAN_OPTIONS"))
            qputenv("LSAN_OPTIONS", "suppressions=" KESTRUM_LSAN_ONDERDRUKKINGEN);
        qputenv("KESTRUM_GEDEELDE_TESTMAP", QFile::encodeName(gedeeldemap()));
        // The user's own folders (documents, settings, caches) for the program alone: the program
        // keeps its caches and default folders there and Qt's file dialog its history.
        QDir().mkpath(thuismap());
        qputenv("HOME", QFile::encodeName(thuismap()));
        for (const char* naam : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            qunsetenv(naam);
        // Qt makes the user's runtime folder under the temporary folder when the system gives
        // none: one for the program, private as Qt wants it.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            QDir().mkpath(runtimemap());
            QFile::setPermissions(runtimemap(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimemap()));
        }
    }
    ~Testtijdelijkemap() override
    {
        if (m_geregistreerd)
            ::testing::UnitTest::GetInstance()->listeners().Release(this);
        QDir(m_map).removeRecursively();
    }
    Testtijdelijkemap(const Testtijdelijkemap&) = delete;
    Testtijdelijkemap& operator=(const Testtijdelijkemap&) = delete;

    // After InitGoogleTest: the check at a test's end then runs before the result is printed
    // (listeners hear of a test's end in reverse order).
    void volgTests()
    {
        ::testing::UnitTest::GetInstance()->listeners().Append(this);
        m_geregistreerd = true;
    }

    // The program's exit code: a failure too when something outside any test left files.
    int uitkomst(int code) const
    {
        QStringList over = achtergelaten(m_map);
        // The runtime folder keeps the session registry's folder, as the user's does.
        over.removeOne(QDir(m_map).relativeFilePath(runtimemap()));
        for (const QString& eigen : {gedeeldemap(), thuismap(), runtimemap()}) {
            const QString binnen = QDir(m_map).relativeFilePath(eigen) + u'/';
            over.removeIf([&](const QString& pad) { return (pad + u'/').startsWith(binnen); });
        }
        if (over.isEmpty())
            return code;
        fprintf(stderr, "Left in the temporary folder %s outside any test: %s\n", qPrintable(m_map),
                qPrintable(opsomming(over)));
        return 1;
    }

    void OnTestStart(const ::testing::TestInfo& test) override
    {
        // Parameterised tests carry a '/' in their names.
        QString naam = QString::fromUtf8(test.test_suite_name()) + u'.' + QString::fromUtf8(test.name());
        m_testmap = m_map + u'/' + naam.replace(u'/', u'_');
        QDir(m_testmap).removeRecursively();
        QDir().mkpath(m_testmap);
        zetTmpdir(m_testmap);
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const QStringList over = achtergelaten(m_testmap);
        if (!over.isEmpty())
            ADD_FAILURE() << "The test left in its temporary folder " << m_testmap.toStdString() << ": "
                          << opsomming(over).toStdString();
        QDir(m_testmap).removeRecursively();
        zetTmpdir(m_map);
    }

private:
    // The build lists a program's tests while a test run may be under way: such a listing
    // keeps its folder beside the run's, which the run's first and last steps neither empty
    // nor count.
    static QString programmamap(const QString& programma, bool lijst)
    {
        return QString::fromUtf8(KESTRUM_TESTTMP) + (lijst ? QStringLiteral("-lijsten/") : QStringLiteral("/")) + QFileInfo(programma).fileName()
             + u'-' + QString::number(::getpid());
    }
    static bool alleenLijst(int argc, char** argv)
    {
        for (int i = 1; i < argc; ++i)
            if (QByteArray(argv[i]).startsWith("--gtest_list_tests"))
                return true;
        return false;
    }
    // What the program's tests share (Gedeeldetestmap.h), left when a test ends.
    QString gedeeldemap() const { return m_map + QStringLiteral("/gedeeld"); }
    QString thuismap() const { return m_map + QStringLiteral("/thuis"); }
    QString runtimemap() const { return m_map + QStringLiteral("/runtime"); }
    static void zetTmpdir(const QString& map) { qputenv("TMPDIR", QFile::encodeName(map)); }

    static QString opsomming(const QStringList& namen)
    {
        constexpr qsizetype Getoond = 20;
        QString tekst = namen.mid(0, Getoond).join(u", ");
        if (namen.size() > Getoond)
            tekst += QStringLiteral(" and %1 more").arg(namen.size() - Getoond);
        return tekst;
    }

    // Every file and folder under map, by its path inside it (a folder that holds nothing but
    // folders is named by its deepest ones).
    static QStringList achtergelaten(const QString& map)
    {
        QStringList over;
        QDirIterator it(map, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info = it.nextFileInfo();
            if (info.isDir() && !info.isSymLink() && !QDir(info.filePath()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
                continue;
            over.append(QDir(map).relativeFilePath(info.filePath()));
        }
        over.sort();
        return over;
    }

    const QString m_map;
    QString m_testmap;
    bool m_geregistreerd = false;
};
