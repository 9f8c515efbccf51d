#pragma once
// Idle work: each window that needs it subscribes a handler, which runs on the main
// thread whenever the event queue has run empty, until the window unsubscribes or is
// destroyed. Windows no longer take one shared idle slot from each other.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

class ClsIdleDienst : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    // The service of the main thread; made at first use (after the application object).
    static ClsIdleDienst& Instantie();

    // Subscribes a handler for the owner; a second subscription of the same owner
    // replaces its handler. The subscription ends with the owner.
    void Aanmelden(QObject* eigenaar, Handler handler);
    void Afmelden(QObject* eigenaar);
    bool IsAangemeld(const QObject* eigenaar) const;
    int aantal() const;

    // Runs every handler once, in the order of subscription (also what the event loop
    // does when it runs empty). A handler may subscribe or unsubscribe others.
    void VoerUit();

private:
    ClsIdleDienst();
    void bijBlokkeren();

    struct Abonnement {
        QPointer<QObject> eigenaar;
        Handler handler;
    };
    std::vector<Abonnement> m_abonnementen;
    QTimer m_uitvoering;
    bool m_bezig = false;
    bool m_netGedraaid = false;
};
