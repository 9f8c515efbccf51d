#pragma once
// A small HTTP server on 127.0.0.1 for the web-client tests, served by the main thread's
// event loop. A request runs on another thread through opWerkdraad, which keeps the event
// loop going until it returns.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>
#include <future>
#include <memory>

class TestHttpServer {
public:
    TestHttpServer()
    {
        // A proxy from the environment must not see requests meant for this server.
        qputenv("no_proxy", "127.0.0.1");
        qputenv("NO_PROXY", "127.0.0.1");
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                bedien(socket);
        });
    }

    bool luistert() const { return m_server.isListening(); }

    // Paths without an answer get a 404.
    void zet(const QByteArray& pad, const QByteArray& body, int status = 200)
    {
        Antwoord& a = m_antwoorden[pad] = Antwoord();
        a.body = body;
        a.status = status;
    }
    // Without a Content-Length: the size shows only while the body arrives.
    void zetStroom(const QByteArray& pad, const QByteArray& body)
    {
        zet(pad, body);
        m_antwoorden[pad].zonderLengte = true;
    }
    // Reads the request and never answers.
    void zetStil(const QByteArray& pad)
    {
        zet(pad, {});
        m_antwoorden[pad].stil = true;
    }
    void zetDoorverwijzing(const QByteArray& pad, const QByteArray& naar)
    {
        zet(pad, {}, 302);
        m_antwoorden[pad].extraKoppen = "Location: " + naar + "\r\n";
    }

    QString url(const QString& pad) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(pad);
    }

    // The request heads received, in order.
    QList<QByteArray> verzoeken;

private:
    struct Antwoord {
        int status = 200;
        QByteArray body;
        bool zonderLengte = false;
        bool stil = false;
        QByteArray extraKoppen;   // whole header lines, each ending in "\r\n"
    };

    void bedien(QTcpSocket* socket)
    {
        auto ontvangen = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, ontvangen] {
            ontvangen->append(socket->readAll());
            const qsizetype einde = ontvangen->indexOf("\r\n\r\n");
            if (einde < 0)
                return;
            const QByteArray kop = ontvangen->left(einde);
            ontvangen->clear();
            verzoeken.append(kop);
            const QList<QByteArray> regel = kop.left(kop.indexOf("\r\n")).split(' ');
            const QByteArray pad = regel.size() > 1 ? regel[1] : QByteArray();
            Antwoord antwoord;
            if (m_antwoorden.contains(pad))
                antwoord = m_antwoorden.value(pad);
            else
                antwoord.status = 404, antwoord.body = "<html>Niet gevonden</html>";
            if (antwoord.stil)
                return;
            QByteArray tekst = "HTTP/1.1 " + QByteArray::number(antwoord.status)
                               + (antwoord.status == 200 ? " OK" : " Fout") + "\r\n";
            if (!antwoord.zonderLengte)
                tekst += "Content-Length: " + QByteArray::number(antwoord.body.size()) + "\r\n";
            tekst += antwoord.extraKoppen + "Connection: close\r\n\r\n" + antwoord.body;
            socket->write(tekst);
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QHash<QByteArray, Antwoord> m_antwoorden;
};

// Runs f on another thread while the main thread serves events, and gives its result.
template <class F>
auto opWerkdraad(F f)
{
    auto resultaat = std::async(std::launch::async, std::move(f));
    while (resultaat.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return resultaat.get();
}
