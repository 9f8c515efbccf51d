/*
 * Turns a person record into one text per status bar panel and draws the pictures the bar picks by
 * number. Panelen fills an array in which untouched entries stay empty, and StatusbalkTonen writes
 * the whole array, so the texts of an earlier person disappear. The numbers returned by
 * OnlineAfbeelding are positions in the list from Afbeeldingen, so the two must change together.
 */
#include "app/tabs/ClsStatusbalkTeksten.h"

#include "app/ClsHoofdvensterToegang.h"
#include "util/Vertaal.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {

QString stempel(ClsDatum datum, ClsTijd tijd)
{
    QString t = datum.AlsTekst();
    // A time of 0 counts as not recorded, and the date then stands alone.
    if (tijd.waarde() != 0)
        t += u' ' + tijd.Tekst(1);
    return t;
}

} // namespace

std::array<QString, ClsStatusbalkTeksten::AantalPanelen> ClsStatusbalkTeksten::Panelen(const ClsPersoonRecord& p)
{
    std::array<QString, AantalPanelen> panelen;
    if (p.Id == 0)
        return panelen;
    panelen[2] = Vertaal(u"Intern#"_s) + u": "_s + QString::number(p.Id);
    // Each stamp depends on its own date; a record without one leaves that panel empty.
    if (!p.DatumRecordGemaakt.isLeeg()) {
        QString t = stempel(p.DatumRecordGemaakt, p.TijdstipRecordGemaakt);
        if (p.RecordGemaaktDoor == 2)
            t += u' ' + u" (GEDCOM)"_s;
        panelen[0] = Vertaal(u"Toegevoegd"_s) + u' ' + t;
    }
    if (!p.DatumRecordAangepast.isLeeg())
        panelen[1] = Vertaal(u"Gewijzigd"_s) + u' ' + stempel(p.DatumRecordAangepast, p.TijdstipRecordAangepast);
    return panelen;
}

QList<QPixmap> ClsStatusbalkTeksten::Afbeeldingen()
{
    constexpr int zijde = 16;
    const auto leeg = [] {
        QPixmap beeld(zijde, zijde);
        beeld.fill(Qt::transparent);
        return beeld;
    };
    QList<QPixmap> beelden;
    // The order of appending decides the picture numbers: this loop makes 0 to 9.
    for (int nummer = 0; nummer <= 9; ++nummer) {
        QPixmap beeld = leeg();
        QPainter schilder(&beeld);
        schilder.setRenderHint(QPainter::Antialiasing);
        // A mouse on the left, the hint's number beside it.
        QPainterPath muis;
        // The half-pixel coordinates centre the one-pixel outline on whole pixels.
        muis.addRoundedRect(QRectF(1.5, 2.5, 7, 11), 3.5, 3.5);
        schilder.setPen(QPen(QColor(60, 60, 60), 1));
        schilder.setBrush(Qt::white);
        schilder.drawPath(muis);
        schilder.drawLine(QPointF(5, 2.5), QPointF(5, 7));
        QFont letter = schilder.font();
        letter.setPixelSize(10);
        letter.setBold(true);
        schilder.setFont(letter);
        schilder.setPen(QColor(0, 0, 140));
        schilder.drawText(QRect(8, 0, 8, zijde), Qt::AlignCenter, QString::number(nummer));
        beelden.append(beeld);
    }
    // Green becomes picture 10, grey 11 and orange 12.
    for (const QColor& kleur : {QColor(0, 160, 0), QColor(160, 160, 160), QColor(230, 150, 0)}) {
        QPixmap beeld = leeg();
        QPainter schilder(&beeld);
        schilder.setRenderHint(QPainter::Antialiasing);
        schilder.setPen(QPen(kleur.darker(150), 1));
        schilder.setBrush(kleur);
        schilder.drawEllipse(QRectF(3.5, 3.5, 9, 9));
        beelden.append(beeld);
    }
    return beelden;
}

int ClsStatusbalkTeksten::OnlineAfbeelding(bool heeftOnlineMatches, int onlineStatus)
{
    // Matches win over a running search, so status 0 with matches still gives 10.
    if (heeftOnlineMatches)
        return 10;
    return onlineStatus == 0 ? 12 : -1;
}

void ClsStatusbalkTeksten::StatusbalkTonen(ClsHoofdvensterToegang& venster, const ClsPersoonRecord& persoon)
{
    const auto panelen = Panelen(persoon);
    for (int i = 0; i < AantalPanelen; ++i)
        venster.ZetStatustekst(i, panelen[size_t(i)]);
}
