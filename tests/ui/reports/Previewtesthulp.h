#pragma once
// Waiting for the event loop and the browser in the preview tests, asking the shown page
// through JavaScript, and finding the previews that a report opened.

#include "ui/reports/TFrmPreview.h"

#include <QApplication>
#include <QEventLoop>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <functional>

namespace Previewtest {

// Runs the event loop until the condition holds or the time is up.
inline bool wachtOp(const std::function<bool()>& voorwaarde, int ms = 30000)
{
    QEventLoop lus;
    QTimer klok;
    QObject::connect(&klok, &QTimer::timeout, &lus, [&] {
        if (voorwaarde())
            lus.quit();
    });
    klok.start(20);
    QTimer::singleShot(ms, &lus, &QEventLoop::quit);
    if (!voorwaarde())
        lus.exec();
    return voorwaarde();
}

inline QVariant script(QWebEnginePage* pagina, const QString& code)
{
    QVariant resultaat;
    bool klaar = false;
    pagina->runJavaScript(code, [&](const QVariant& waarde) {
        resultaat = waarde;
        klaar = true;
    });
    wachtOp([&] { return klaar; }, 10000);
    return resultaat;
}

// Waits for the page that the window is loading now.
inline bool wachtOpLaden(TFrmPreview& venster)
{
    bool geladen = false;
    const auto verbinding =
        QObject::connect(venster.browser(), &QWebEngineView::loadFinished, [&](bool gelukt) { geladen = gelukt; });
    const bool klaar = wachtOp([&] { return geladen; });
    QObject::disconnect(verbinding);
    return klaar;
}

// The preview windows made since the last call. Held by guarded pointers: a window made
// where a closed one stood (the allocator reuses the room) is new all the same.
inline QList<TFrmPreview*> nieuwePreviews()
{
    static QList<QPointer<QObject>> gezien;
    gezien.removeIf([](const QPointer<QObject>& p) { return p.isNull(); });
    QList<TFrmPreview*> nieuw;
    for (QWidget* venster : QApplication::topLevelWidgets()) {
        auto* preview = qobject_cast<TFrmPreview*>(venster);
        if (!preview || std::any_of(gezien.cbegin(), gezien.cend(), [preview](const QPointer<QObject>& p) { return p == preview; }))
            continue;
        gezien.append(preview);
        nieuw.append(preview);
    }
    return nieuw;
}

inline TFrmPreview* nieuwstePreview()
{
    const QList<TFrmPreview*> nieuw = nieuwePreviews();
    return nieuw.size() == 1 ? nieuw.front() : nullptr;
}

} // namespace Previewtest
