/*
 * Runs a tree conversion behind a small progress window. The conversion object reports back
 * through the progress methods of the window: they store positions cheaply, and
 * verwerkGebeurtenissen paints them at intervals. A cancel only sets a flag, which the next
 * painting round turns into an exception inside the conversion. While m_bezig is set the window
 * refuses to close, so Convert has to return before the caller can close it.
 */
#include "ui/database/TDlgConversieNaar11.h"

#include "platform/ClsLopendeTaken.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVertaaltabel.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <climits>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

QProgressBar* balk(QWidget* ouder, const QString& naam)
{
    auto* b = new QProgressBar(ouder);
    b->setObjectName(naam);
    b->setMinimumSize(233, 18);
    b->setTextVisible(false);
    // A range of 0 to 0 would make Qt show a busy bar, so an idle bar starts at 0 of 1.
    b->setRange(0, 1);
    b->setValue(0);
    b->setStyleSheet(u"QProgressBar { border: 1px solid #808080; border-radius: 0px; }"
                     "QProgressBar::chunk { background-color: rgb(6, 176, 37); }"_s);
    return b;
}

// A bar holds an int; a table of more records is scaled.
int opSchaal(uint32_t waarde, uint32_t maximum)
{
    // A maximum of 0 leaves here too, so the division below never divides by zero.
    if (maximum <= uint32_t(INT_MAX))
        return int(waarde);
    // The product is taken in 64 bits, where it fits for any two 32-bit values. 3,000,000,000 of
    // 4,000,000,000 becomes 1,610,612,735 of INT_MAX, still three quarters.
    return int(uint64_t(waarde) * uint64_t(INT_MAX) / maximum);
}

} // namespace

// The conversion gets this window as its receiver before the labels and bars exist, so no progress
// may be reported until the constructor is done.
TDlgConversieNaar11::TDlgConversieNaar11(QObject* eigenaar) : ClsVensterDialoog(eigenaar), m_conversie(*this)
{
    setObjectName(u"DlgConversieNaar11"_s);
    setWindowTitle(u"Conversie"_s);
    // A dialog border without a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(268, 177);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(u"Bevel1"_s);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    lblBestand = new QLabel(u"Bestand"_s, Bevel1);
    lblBestand->setObjectName(u"lblBestand"_s);
    ProgressBestand = balk(Bevel1, u"ProgressBestand"_s);
    lblTotaal = new QLabel(u"Totaal"_s, Bevel1);
    lblTotaal->setObjectName(u"lblTotaal"_s);
    ProgressTotaal = balk(Bevel1, u"ProgressTotaal"_s);
    {
        ClsFormulierbouwer kader(Bevel1, ClsFormulierbouwer::Marges{8, 8, 8, 8, 0, 6});
        kader.voeg(lblBestand, 0);
        kader.breedRij({ProgressBestand}, 0);
        kader.afstand(8);
        kader.voeg(lblTotaal, 0);
        kader.breedRij({ProgressTotaal}, 0);
    }
    LblLog = new QLabel(this);
    LblLog->setObjectName(u"LblLog"_s);
    {
        ClsFormulierbouwer b(this, ClsFormulierbouwer::Marges{8, 8, 8, 8, 0, 6});
        b.breedRij({Bevel1}, 0);
        b.breedRij({LblLog}, 0);
    }

    zetVensterkind({.vertalen = true});
    Construeer();
    resize(sizeHint().expandedTo(minimumSize()));
}

TDlgConversieNaar11::~TDlgConversieNaar11() = default;

void TDlgConversieNaar11::closeEvent(QCloseEvent* gebeurtenis)
{
    // The user cannot end a conversion halfway.
    if (m_bezig) {
        gebeurtenis->ignore();
        return;
    }
    Vertaaltabel().VertaalComponentTerug(this);
    ClsVensterDialoog::closeEvent(gebeurtenis);
}

void TDlgConversieNaar11::reject()
{
    // Escape reaches a dialog through reject, so the guard in closeEvent alone would not hold it.
    if (!m_bezig)
        ClsVensterDialoog::reject();
}

bool TDlgConversieNaar11::Convert(const QString& stamboompad)
{
    m_bezig = true;
    m_afgebroken = false;
    // Without a running timer the first call of verwerkGebeurtenissen paints at once, also when
    // the window is used for a second conversion.
    m_sindsVerwerkt.invalidate();
    // The job is registered for as long as this method runs. Its callback only sets the atomic
    // flag; the work stops later, in verwerkGebeurtenissen.
    const ClsLopendeTaak taak(u"Conversie"_s, [this] { m_afgebroken = true; });
    const bool gelukt = m_conversie.Convert(stamboompad);
    m_bezig = false;
    // Brings the bar to the last stored position, which the interval between paints may have held
    // back.
    werkBij();
    return gelukt;
}

void TDlgConversieNaar11::toonStap(const QString& tekst)
{
    LblLog->setText(tekst);
}

void TDlgConversieNaar11::toonBestand(const QString& tekst)
{
    lblBestand->setText(tekst);
    // A new table starts at 0 and gets its own early paint. The bar itself changes at the next
    // werkBij.
    m_bestandPos = 0;
    m_eersteRecordGetoond = false;
}

void TDlgConversieNaar11::zetBestandMaximum(uint32_t maximum)
{
    m_bestandMax = maximum;
    // The position never exceeds the maximum: 500 with a new maximum of 300 becomes 300.
    m_bestandPos = std::min(m_bestandPos, maximum);
    werkBij();
}

void TDlgConversieNaar11::zetBestandPositie(uint32_t positie)
{
    // Only stored, since this can come once per record; werkBij puts it on the bar.
    m_bestandPos = positie;
}

void TDlgConversieNaar11::zetTotaalMaximum(uint32_t maximum)
{
    // Not scaled like the records, so the total has to fit in an int.
    ProgressTotaal->setMaximum(int(maximum));
}

void TDlgConversieNaar11::zetTotaalPositie(uint32_t positie)
{
    // The bar of the table catches up before the total moves on.
    werkBij();
    ProgressTotaal->setValue(int(positie));
}

void TDlgConversieNaar11::werkBij()
{
    // An empty table shows an empty bar, not a busy one.
    ProgressBestand->setMaximum(std::max(1, opSchaal(m_bestandMax, m_bestandMax)));
    // Set after the maximum, because QProgressBar ignores a value outside its range.
    ProgressBestand->setValue(opSchaal(m_bestandPos, m_bestandMax));
}

void TDlgConversieNaar11::verwerkGebeurtenissen()
{
    // Once per record: the window is painted a few times a second, not a million times,
    // and once as soon as a table's first record is done, so that a short table is seen.
    const bool eersteRecord = !m_eersteRecordGetoond && m_bestandPos > 0;
    // At 40 milliseconds this gives at most about 25 paints a second. A cancel does not wait for
    // the interval.
    if (!eersteRecord && m_sindsVerwerkt.isValid() && m_sindsVerwerkt.elapsed() < 40 && !m_afgebroken)
        return;
    m_eersteRecordGetoond = m_eersteRecordGetoond || eersteRecord;
    m_sindsVerwerkt.start();
    werkBij();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Tested after the events, so a cancel that arrives while they are handled counts at once. The
    // exception travels up through the conversion that made this call.
    if (m_afgebroken)
        throw std::runtime_error(Vertaal(u"de conversie is afgebroken"_s).toStdString());
}

Stamboomconversie Conversievenster()
{
    return [](const QString& stamboompad) {
        TDlgConversieNaar11 venster;
        // Nothing else in the program takes input while the conversion runs.
        venster.setWindowModality(Qt::ApplicationModal);
        venster.show();
        // Lets the window appear before the conversion takes over the thread.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const bool gelukt = venster.Convert(stamboompad);
        // Closing works here because Convert has cleared m_bezig. The object lives on until the
        // end of the call, so its closing message can still be read.
        venster.close();
        // Said once the conversion window has gone, before the converted tree opens.
        if (gelukt)
            ShowInformation(venster.conversie().gereedMelding());
        return gelukt;
    };
}
