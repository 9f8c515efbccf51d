/*
 * Answers HTTPS requests with replies that a test has set per path. The constructor makes the
 * certificates, starts the thread and returns once the listening socket exists there; a test then
 * checks luistert(), sets replies with zet() and hands url() and caBestand() to the code under
 * test. The connections are handled on the server's thread, while zet() and verzoeken() are called
 * from the test, so the reply table is guarded by a mutex and the port and the request count are
 * atomic. Each connection gets one reply and is then closed.
 */
#pragma once
// An HTTPS server on 127.0.0.1 for the plug-in tests, with a self-signed certificate made
// for the test (openssl). It runs on a thread of its own, so that a window that blocks the
// main thread while it waits for the plug-in thread is still answered. The certificates
// are trusted through the CA file that caBestand() names.

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <memory>

class TestHttpsServer {
public:
    struct Antwoord {
        int status = 200;
        QByteArray body;
        QByteArray extraKoppen;       // whole header lines ending in "\r\n"
        qsizetype aangekondigd = -1;  // a Content-Length other than the body's: a cut transfer
        bool stil = false;            // reads the request and never answers
    };

    // With andereHost the server shows a certificate made for "andere.example".
    explicit TestHttpsServer(bool andereHost = false)
    {
        // A proxy named in the environment would otherwise be asked for 127.0.0.1. Both spellings
        // are set because programs differ in which one they read; the setting holds for the whole
        // process and outlives the server.
        qputenv("no_proxy", "127.0.0.1");
        qputenv("NO_PROXY", "127.0.0.1");
        m_goed = maakCertificaat(QStringLiteral("eigen"), QStringLiteral("127.0.0.1"), QStringLiteral("IP:127.0.0.1"))
                 && maakCertificaat(QStringLiteral("ander"), QStringLiteral("andere.example"), QStringLiteral("DNS:andere.example"));
        if (!m_goed)
            return;
        QFile ca(caBestand());
        QFile a(m_map.filePath(QStringLiteral("eigen.crt"))), b(m_map.filePath(QStringLiteral("ander.crt")));
        // The CA file holds both certificates. With andereHost the certificate is thus a trusted
        // one, and what fails for the client is the host name alone.
        m_goed = ca.open(QIODevice::WriteOnly) && a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)
                 && ca.write(a.readAll() + b.readAll()) > 0;
        ca.close();
        const QString naam = andereHost ? QStringLiteral("ander") : QStringLiteral("eigen");
        QFile crt(m_map.filePath(naam + QStringLiteral(".crt"))), key(m_map.filePath(naam + QStringLiteral(".key")));
        if (!m_goed || !crt.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) {
            m_goed = false;
            return;
        }
        m_certificaat = QSslCertificate(crt.readAll(), QSsl::Pem);
        m_sleutel = QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem);
        m_goed = !m_certificaat.isNull() && !m_sleutel.isNull();
        m_wekker.moveToThread(&m_draad);
        m_draad.start();
        // The blocking call runs the lambda on m_draad, so the server belongs to that thread, and
        // the port is known before the constructor returns. Port 0 lets the system pick a free
        // one, so test runs side by side do not collide.
        QMetaObject::invokeMethod(
            &m_wekker,
            [this] {
                m_server = std::make_unique<Server>(*this);
                m_server->listen(QHostAddress::LocalHost, 0);
                m_poort = m_server->serverPort();
            },
            Qt::BlockingQueuedConnection);
    }
    ~TestHttpsServer()
    {
        if (m_draad.isRunning()) {
            // The server and its sockets must be deleted on the thread they live on, and that
            // needs its event loop still running; hence this comes before quit().
            QMetaObject::invokeMethod(&m_wekker, [this] { m_server.reset(); }, Qt::BlockingQueuedConnection);
            m_draad.quit();
            m_draad.wait();
        }
    }

    // A failed listen() leaves serverPort() at 0, so the port doubles as the sign that listening
    // succeeded.
    bool luistert() const { return m_goed && m_poort != 0; }
    QString caBestand() const { return m_map.filePath(QStringLiteral("ca.pem")); }
    QString url(const QString& pad) const { return QStringLiteral("https://127.0.0.1:%1%2").arg(m_poort).arg(pad); }

    void zet(const QByteArray& pad, Antwoord antwoord)
    {
        QMutexLocker slot(&m_mutex);
        m_antwoorden[pad] = std::move(antwoord);
    }
    void zet(const QByteArray& pad, const QByteArray& body, int status = 200)
    {
        Antwoord a;
        a.body = body;
        a.status = status;
        zet(pad, a);
    }
    // Counts requests whose header was read whole, including those answered with 404 or not at
    // all.
    int verzoeken() const { return m_verzoeken.load(); }

private:
    class Server : public QTcpServer {
    public:
        explicit Server(TestHttpsServer& eigenaar) : m_eigenaar(eigenaar) {}

    protected:
        void incomingConnection(qintptr handle) override
        {
            auto* socket = new QSslSocket(this);
            if (!socket->setSocketDescriptor(handle)) {
                delete socket;
                return;
            }
            socket->setLocalCertificate(m_eigenaar.m_certificaat);
            socket->setPrivateKey(m_eigenaar.m_sleutel);
            // As the server side, it asks the client for no certificate.
            socket->setPeerVerifyMode(QSslSocket::VerifyNone);
            // The buffer is shared with the readyRead handler and lives as long as that
            // connection: a request header may arrive in several pieces, and nothing is answered
            // until the blank line that ends it is there.
            auto ontvangen = std::make_shared<QByteArray>();
            QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, ontvangen] {
                ontvangen->append(socket->readAll());
                const qsizetype einde = ontvangen->indexOf("\r\n\r\n");
                if (einde < 0)
                    return;
                const QByteArray kop = ontvangen->left(einde);
                ontvangen->clear();
                ++m_eigenaar.m_verzoeken;
                // "GET /goed.kplg HTTP/1.1" splits into three parts, of which the second is the
                // key in the reply table. A malformed line gives an empty path.
                const QList<QByteArray> regel = kop.left(kop.indexOf("\r\n")).split(' ');
                const QByteArray pad = regel.size() > 1 ? regel[1] : QByteArray();
                Antwoord a;
                {
                    QMutexLocker slot(&m_eigenaar.m_mutex);
                    if (m_eigenaar.m_antwoorden.contains(pad))
                        a = m_eigenaar.m_antwoorden.value(pad);
                    else
                        a.status = 404, a.body = "<html>Niet gevonden</html>";
                }
                if (a.stil)
                    return;
                QByteArray tekst = "HTTP/1.1 " + QByteArray::number(a.status) + (a.status == 200 ? " OK" : " Fout") + "\r\n";
                // With a body of 10 bytes and aangekondigd at 100, the client is promised 100
                // bytes and sees the connection close after 10.
                tekst += "Content-Length: " + QByteArray::number(a.aangekondigd >= 0 ? a.aangekondigd : a.body.size()) + "\r\n";
                tekst += a.extraKoppen + "Connection: close\r\n\r\n" + a.body;
                socket->write(tekst);
                // Closes only after the bytes still waiting have been written.
                socket->disconnectFromHost();
            });
            socket->startServerEncryption();
        }

    private:
        TestHttpsServer& m_eigenaar;
    };

    bool maakCertificaat(const QString& naam, const QString& cn, const QString& san)
    {
        QProcess openssl;
        // -nodes leaves the key without a passphrase, so QSslKey can read it as it is. The
        // subjectAltName is what clients match the host against.
        openssl.start(QStringLiteral("openssl"), {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                       QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"),
                                       QStringLiteral("-subj"), QStringLiteral("/CN=") + cn, QStringLiteral("-addext"), QStringLiteral("subjectAltName=") + san,
                                       QStringLiteral("-keyout"), m_map.filePath(naam + QStringLiteral(".key")), QStringLiteral("-out"),
                                       m_map.filePath(naam + QStringLiteral(".crt"))});
        return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
    }

    QTemporaryDir m_map;
    bool m_goed = false;
    QSslCertificate m_certificaat;
    QSslKey m_sleutel;
    QThread m_draad;
    // An object with no behaviour of its own; moved to m_draad, it is the address through which
    // work is run there.
    struct Wekker : QObject {} m_wekker;
    std::unique_ptr<Server> m_server;
    std::atomic<quint16> m_poort{0};
    std::atomic<int> m_verzoeken{0};
    QMutex m_mutex;
    QHash<QByteArray, Antwoord> m_antwoorden;

    friend class Server;
};
