#pragma once
// A tool window that shows one picture fitted to the window (window kind 6): never enlarged,
// scaled down keeping its proportions and centred. "Bewerken..." hands the file to the
// program the desktop associates with it. Each viewer frees itself when it is closed; they
// share one remembered place and size.
//
// A file that cannot be decoded, a picture larger than the allocation cap and a file
// without a picture extension leave the picture area empty; the first two say why.

#include "ui/base/ClsVensterbasis.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

class QToolButton;
class QStatusBar;

class TFrmViewerFoto : public ClsVensterFrame {
    Q_OBJECT
public:
    static constexpr uint32_t Vensterlijstsoort = 6;
    // The most a decoded picture may take, in megabytes.
    static constexpr int AllocatieLimietMb = 256;

    TFrmViewerFoto(QObject* eigenaar, const QString& bestandsnaam);

    // Opens a new viewer on the file, captioned with its path, and shows it.
    static TFrmViewerFoto* Toon(QWidget* eigenaar, const QString& bestandsnaam);

    // Where a picture of that size is drawn in an area of that size.
    static QRect Passing(QSize plaatje, QSize vlak);
    // The picture of a file with a picture extension, under the allocation cap, or the
    // file's icon for a kind without a decoder; a null image with the reason in melding
    // when it cannot be read or is too large (logged, not shown).
    static QImage LeesAfbeelding(const QString& bestandsnaam, QString& melding);
    // Whether the name has one of the picture extensions (any case).
    static bool IsAfbeelding(const QString& bestandsnaam);
    // The type filter of a file dialog for media: the picture extensions the viewer decodes
    // (as the image readers installed give them), in lower and upper case, then all files.
    static QString Bestandsfilter();

    QString Bestandsnaam;
    QToolButton* ButEdit;
    QWidget* PnlFoto;
    QStatusBar* StatusBar1;
    // How "Bewerken..." opens the file; the desktop (NsShell) unless set.
    std::function<void(const QString&)> Openen;

    const QImage& foto() const { return m_foto; }
    // The message of the last load that failed; empty after a load that worked.
    const QString& melding() const { return m_melding; }
    void laad();
    void ButEditClick();
    void Standaardindeling(QObject* afzender) override;
    QString Layoutbestand;   // empty: the program's layout file

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    QImage m_foto;
    QString m_melding;
    bool m_geladen = false;
};
