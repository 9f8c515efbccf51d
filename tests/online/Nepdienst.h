#pragma once
// The stand-in for both online services (nepdienst.py), started on 127.0.0.1 with a
// certificate made for the test; the test trusts it through the CA file.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <functional>

class Nepdienst {
public:
    // host: the name the certificate is made for; plain: no TLS at all.
    explicit Nepdienst(const QString& host = QStringLiteral("127.0.0.1"), bool plain = false)
    {
        const QString cert = m_map.filePath(QStringLiteral("cert.pem"));
        const QString sleutel = m_map.filePath(QStringLiteral("key.pem"));
        const QString naam = host.front().isDigit() ? QStringLiteral("IP:") + host : QStringLiteral("DNS:") + host;
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=") + host, QStringLiteral("-addext"), QStringLiteral("subjectAltName=") + naam,
                       QStringLiteral("-keyout"), sleutel, QStringLiteral("-out"), cert});
        openssl.waitForFinished(30000);
        m_ca = cert;
        const QString script = qEnvironmentVariable("KESTRUM_TESTDATA") + QStringLiteral("/../online/nepdienst.py");
        QStringList argumenten{script, QStringLiteral("--poort-bestand"), m_map.filePath(QStringLiteral("poort")),
                               QStringLiteral("--verzoeken-bestand"), verzoekenBestand()};
        if (plain)
            argumenten << QStringLiteral("--plain");
        else
            argumenten << QStringLiteral("--cert") << cert << QStringLiteral("--key") << sleutel;
        m_server.start(QStringLiteral("python3"), argumenten);
        m_server.waitForStarted(10000);
        QFile poort(m_map.filePath(QStringLiteral("poort")));
        for (int i = 0; i < 200 && !poort.exists(); ++i)
            QThread::msleep(25);
        if (poort.open(QIODevice::ReadOnly))
            m_poort = poort.readAll().toInt();
        m_schema = plain ? QStringLiteral("http") : QStringLiteral("https");
    }
    ~Nepdienst()
    {
        m_server.kill();
        m_server.waitForFinished(5000);
    }

    bool draait() const { return m_poort > 0; }
    QString ca() const { return m_ca; }
    // The address of a scenario: its base for match requests and its online search service.
    QString basis(const QString& scenario) const
    {
        return QStringLiteral("%1://127.0.0.1:%2/s/%3/").arg(m_schema).arg(m_poort).arg(scenario);
    }
    QString velta(const QString& scenario) const { return basis(scenario) + QStringLiteral("Veltaserver.ashx"); }
    QString verzoekenBestand() const { return m_map.filePath(QStringLiteral("verzoeken.jsonl")); }
    // Every request the server received, in order.
    QList<QJsonObject> verzoeken() const
    {
        QList<QJsonObject> lijst;
        QFile f(verzoekenBestand());
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& regel : f.readAll().split('\n'))
                if (!regel.isEmpty())
                    lijst.append(QJsonDocument::fromJson(regel).object());
        return lijst;
    }

private:
    QTemporaryDir m_map;
    QProcess m_server;
    QString m_ca;
    QString m_schema;
    int m_poort = 0;
};

// Serves the main thread's share of a worker until klaar holds or the time is up.
inline bool wachtTot(const std::function<bool()>& klaar, std::chrono::milliseconds maximum)
{
    const auto einde = std::chrono::steady_clock::now() + maximum;
    while (!klaar()) {
        if (std::chrono::steady_clock::now() > einde)
            return false;
        ClsThreadBasis::verwerkSynchronisatie();
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return true;
}
