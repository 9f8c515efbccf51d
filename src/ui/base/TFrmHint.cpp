#include "ui/base/TFrmHint.h"

#include "ui/base/Nsstyle.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

TFrmHint::TFrmHint(QObject* eigenaar) : ClsVensterFrame(eigenaar, Randstijl::Geen)
{
    setObjectName(QStringLiteral("FrmHint"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette palet = palette();
    palet.setColor(QPalette::Window, Qt::black);
    setPalette(palet);
    QFont lettertype = font();
    lettertype.setPixelSize(11);
    setFont(lettertype);
    setGeometry(597, 414, 274, 269);

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setFrameShape(QFrame::NoFrame);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->document()->setDocumentMargin(1);
    Memo->setMinimumSize(0, 0);

    Construeer();
}

QStringList TFrmHint::Regels(const QString& tekst)
{
    if (tekst.isEmpty())
        return {};
    static const QRegularExpression einde(QStringLiteral("\r\n|\r|\n"));
    QStringList regels = tekst.split(einde);
    if (regels.size() > 1 && regels.last().isEmpty())
        regels.removeLast();
    return regels;
}

void TFrmHint::Toon(int x, int y, const Idlehandler& idle, const QString& tekst)
{
    IdleVanAanroeper = idle;
    const QStringList regels = Regels(tekst);
    Memo->setPlainText(regels.join(u'\n'));

    // Measured in the text area's own font: the style scales it apart from the window's.
    Memo->ensurePolished();
    const QFontMetrics maten(Memo->font());
    int breedste = 0;
    for (const QString& regel : regels)
        breedste = std::max(breedste, maten.horizontalAdvance(regel));

    const int grootte = Nsstyle::ScaleOffset();
    move(x, y);
    const auto aantal = static_cast<int>(regels.size());
    int hoogte = aantal * grootte * 16 / 10;
    int breedte = (breedste + 10) * grootte / 10;
    if (aantal > 0) {
        // Never smaller than the lines need with the text's margins, the cursor and the frame.
        const int rand = 2 * static_cast<int>(Memo->document()->documentMargin()) + 2;
        breedte = std::max(breedte, breedste + rand + Memo->cursorWidth() + 2);
        // The heights the text area lays its lines out in, rounded up.
        double regelhoogte = 0;
        QAbstractTextDocumentLayout* opmaak = Memo->document()->documentLayout();
        for (QTextBlock blok = Memo->document()->begin(); blok.isValid(); blok = blok.next())
            regelhoogte += opmaak->blockBoundingRect(blok).height();
        hoogte = std::max(hoogte, static_cast<int>(std::ceil(regelhoogte)) + rand + 1);
    }
    setMinimumSize(0, 0);
    resize(breedte, hoogte);
    // Shown without taking the focus from the window under the mouse, so the steps of
    // activation run here.
    show();
    FormActivate();
}

void TFrmHint::FormActivate()
{
    HoudOpScherm();
    if (QWidget* actief = focusWidget())
        actief->clearFocus();
    setFocus();
    // The caller's idle work goes on while the hint is active. An empty handler leaves
    // every other window's idle work running.
    if (!IdleVanAanroeper.eigenaar.isNull() && IdleVanAanroeper.handler
        && !ClsIdleDienst::Instantie().IsAangemeld(IdleVanAanroeper.eigenaar))
        ClsIdleDienst::Instantie().Aanmelden(IdleVanAanroeper.eigenaar, IdleVanAanroeper.handler);
}

void TFrmHint::resizeEvent(QResizeEvent* gebeurtenis)
{
    ClsVensterFrame::resizeEvent(gebeurtenis);
    // One pixel of the black window shows around the text as its frame.
    Memo->setGeometry(rect().adjusted(1, 1, -1, -1));
}

void TFrmHint::changeEvent(QEvent* gebeurtenis)
{
    ClsVensterFrame::changeEvent(gebeurtenis);
    if (gebeurtenis->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}
