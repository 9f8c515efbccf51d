/*
 * Shows one picture file in a panel that is painted from outside, through an event filter. The
 * constructor only builds the widgets; the first show event restores the window's place and calls
 * laad, which decodes the file into m_foto. Each paint of PnlFoto then fits that image through
 * Passing, so the decoded picture is kept at its own size and follows a resize without being read
 * again. The static functions need no window and can be used on their own.
 */
#include "ui/media/TFrmViewerFoto.h"

#include "platform/NsShell.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Vertaal.h"

#include <QCloseEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t Sectie[] = u"ImageViewer";
// Left, top, width and height; Standaardindeling repeats these numbers and has to change along
// with them.
constexpr ClsVensterbasis::Schermplaats Standaardplaats{110, 110, 600, 600};

} // namespace

TFrmViewerFoto::TFrmViewerFoto(QObject* eigenaar, const QString& bestandsnaam)
    : ClsVensterFrame(eigenaar), Bestandsnaam(bestandsnaam)
{
    setObjectName(u"FrmViewerFoto"_s);
    setWindowFlag(Qt::Tool, true);
    // Closing deletes the window, so a pointer obtained from Toon must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Vertaal(u"Fotoviewer"_s));
    setMinimumSize(100, 100);
    auto* balk = new QWidget(this);
    balk->setObjectName(u"Panel1"_s);
    {
        ClsFormulierbouwer b(balk, ClsFormulierbouwer::Marges{4, 2, 4, 2, 6});
        ButEdit = NsFormulier::knop(balk, "ButEdit", Vertaal(u"Bewerken..."_s));
        ButEdit->setToolTip(Vertaal(u"Bewerken..."_s));
        b.rij({ButEdit}, 0);
    }
    PnlFoto = new QWidget(this);
    PnlFoto->setObjectName(u"PnlFoto"_s);
    PnlFoto->setMinimumSize(50, 50);
    // PnlFoto is a plain QWidget without a paint handler of its own; eventFilter draws the picture
    // on it.
    PnlFoto->installEventFilter(this);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    {
        ClsFormulierbouwer indeling(this, ClsFormulierbouwer::zonderMarges());
        indeling.breedRij({balk}, 0);
        indeling.ruim(PnlFoto);
        indeling.breedRij({StatusBar1}, 0);
    }
    resize(626, 482);
    Construeer();
    connect(ButEdit, &QToolButton::clicked, this, &TFrmViewerFoto::ButEditClick);
}

TFrmViewerFoto* TFrmViewerFoto::Toon(QWidget* eigenaar, const QString& bestandsnaam)
{
    auto* venster = new TFrmViewerFoto(eigenaar, bestandsnaam);
    venster->setWindowTitle(bestandsnaam);
    // The first show event loads the file, so the load has been tried by the time Toon returns.
    venster->show();
    return venster;
}

// An empty picture or area gives a null rectangle. A picture of 200 x 100 in an area of 600 x 600
// keeps its size and lands at (200, 250).
QRect TFrmViewerFoto::Passing(QSize plaatje, QSize vlak)
{
    if (plaatje.isEmpty() || vlak.isEmpty())
        return QRect();
    int w = plaatje.width();
    int h = plaatje.height();
    // Cross-multiplying compares the proportions without division, in 64 bits so that large sides
    // do not overflow. For 1200 x 800 in 600 x 600, 600 * 800 is at most 600 * 1200, so the width
    // binds: the height becomes 800 * 600 / 1200 = 400 and the rectangle starts at (0, 100).
    if (w > vlak.width() || h > vlak.height()) {
        // The side that binds fills the area; the other is truncated.
        if (int64_t(vlak.width()) * h <= int64_t(vlak.height()) * w) {
            h = int(int64_t(h) * vlak.width() / w);
            w = vlak.width();
        } else {
            w = int(int64_t(w) * vlak.height() / h);
            h = vlak.height();
        }
    }
    return QRect((vlak.width() - w) / 2, (vlak.height() - h) / 2, w, h);
}

namespace {

constexpr const char16_t* Afbeeldingsextensies[] = {u"bmp", u"gif", u"ico", u"jpg", u"jpeg", u"png", u"tif", u"tiff", u"wdp"};

} // namespace

bool TFrmViewerFoto::IsAfbeelding(const QString& bestandsnaam)
{
    // suffix() is the part after the last dot; the file itself is not opened here.
    const QString extensie = QFileInfo(bestandsnaam).suffix().toLower();
    for (const char16_t* e : Afbeeldingsextensies)
        if (extensie == QStringView(e))
            return true;
    return false;
}

QString TFrmViewerFoto::Bestandsfilter()
{
    const QList<QByteArray> leesbaar = QImageReader::supportedImageFormats();
    QStringList patronen;
    for (const char16_t* e : Afbeeldingsextensies) {
        const QString extensie = QString::fromUtf16(e);
        if (!leesbaar.contains(extensie.toLatin1()))
            continue;
        // The file dialog compares names with their case on this system.
        patronen << u"*."_s + extensie << u"*."_s + extensie.toUpper();
    }
    // Qt separates the filters of a file dialog with ";;" and the patterns within one with spaces.
    return Vertaal(u"Afbeelding"_s) + u" ("_s + patronen.join(u' ') + u");;"_s + Vertaal(u"Alle bestanden"_s) + u" (*)"_s;
}

QImage TFrmViewerFoto::LeesAfbeelding(const QString& bestandsnaam, QString& melding)
{
    melding.clear();
    if (QFileInfo(bestandsnaam).suffix().compare(u"wdp"_s, Qt::CaseInsensitive) == 0) {
        // No decoder for this kind: the file's icon stands in for it.
        return QFileIconProvider().icon(QFileInfo(bestandsnaam)).pixmap(64, 64).toImage();
    }
    // This limit is static in QImageReader and so holds for every reader in the program, not just
    // this one.
    QImageReader::setAllocationLimit(AllocatieLimietMb);
    QImage foto;
    QImageReader lezer(bestandsnaam);
    // The content decides the decoder, so a PNG named .jpg is still read.
    lezer.setDecideFormatFromContent(true);
    const QSize grootte = lezer.size();
    // Checked before decoding, at four bytes a pixel: 8192 x 8192 is exactly 256 MB and passes,
    // one column more is refused. A format that does not tell its size beforehand goes straight on
    // to read().
    if (grootte.isValid() && int64_t(grootte.width()) * grootte.height() * 4 > int64_t(AllocatieLimietMb) * 1024 * 1024) {
        melding = Vertaal(u"De afbeelding is te groot om te tonen: "_s) + bestandsnaam;
    } else if (!lezer.read(&foto)) {
        // Callers test for a null image, so nothing of a failed read may remain.
        foto = QImage();
        melding = Vertaal(u"De afbeelding kan niet gelezen worden: "_s) + bestandsnaam + u" ("_s + lezer.errorString() + u")"_s;
    }
    if (!melding.isEmpty())
        ClsLog::Instantie().Fout(melding);
    return foto;
}

void TFrmViewerFoto::laad()
{
    // Both are cleared first, so a file without a picture extension leaves neither an old picture
    // nor an old message.
    m_foto = QImage();
    m_melding.clear();
    if (!IsAfbeelding(Bestandsnaam))
        return;
    m_foto = LeesAfbeelding(Bestandsnaam, m_melding);
    if (!m_melding.isEmpty())
        ShowError(m_melding);
    PnlFoto->update();
}

void TFrmViewerFoto::ButEditClick()
{
    if (Openen)
        Openen(Bestandsnaam);
    else
        NsShell::open(QUrl::fromLocalFile(Bestandsnaam));
}

void TFrmViewerFoto::Standaardindeling(QObject*)
{
    // Leaves a maximized or minimized state first, so that the place and size apply to the normal
    // window.
    showNormal();
    move(110, 110);
    resize(600, 600);
}

bool TFrmViewerFoto::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // Returning true replaces the panel's own painting; without a picture the event goes on as
    // usual.
    if (object == PnlFoto && gebeurtenis->type() == QEvent::Paint && !m_foto.isNull()) {
        QPainter schilder(PnlFoto);
        schilder.setRenderHint(QPainter::SmoothPixmapTransform);
        schilder.drawImage(Passing(m_foto.size(), PnlFoto->size()), m_foto);
        return true;
    }
    return ClsVensterFrame::eventFilter(object, gebeurtenis);
}

void TFrmViewerFoto::showEvent(QShowEvent* gebeurtenis)
{
    ClsVensterFrame::showEvent(gebeurtenis);
    // Show events also come when a hidden window returns; only the first one places the window and
    // loads.
    if (m_geladen)
        return;
    // Set before laad, so a show event that arrives during the load does not start a second one.
    m_geladen = true;
    QImageReader::setAllocationLimit(AllocatieLimietMb);
    const Schermplaats w = LeesSchermplaats(Layoutbestand, Sectie, Standaardplaats);
    move(w.Left, w.Top);
    // A remembered size below 150 pixels is raised to 150.
    resize(std::max(150, w.Width), std::max(150, w.Height));
    laad();
}

void TFrmViewerFoto::closeEvent(QCloseEvent* gebeurtenis)
{
    // Viewers write to the same section, so the one closed last decides the place the next one
    // reads.
    SchrijfSchermplaats(Layoutbestand, Sectie, Standaardplaats);
    ClsVensterFrame::closeEvent(gebeurtenis);
}
