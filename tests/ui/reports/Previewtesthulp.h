#pragma once
// Waiting for the event loop and the browser in the preview tests, asking the shown page
// through JavaScript, and finding the previews that a report opened.

#include "ui/reports/TFrmPreview.h"

#include <QApplication>
#include <QEventLoop>
#include <QList>
#include <QSet>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>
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

// The preview windows made since the last call.
inline QList<TFrmPreview*> nieuwePreviews()
{
    static QSet<QObject*> gezien;
    QList<TFrmPreview*> nieuw;
    for (QWidget* venster : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<TFrmPreview*>(venster); preview && !gezien.contains(preview)) {
            gezien.insert(preview);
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
