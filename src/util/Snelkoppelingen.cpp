/*
 * Turns the path of a link file into the path it stands for. LosSnelkoppelingOp decides by
 * existence, size and extension, and hands only a non-empty ".klnk" to eigenLinkdoel, which reads
 * the target. One link is followed per call and the target is not tested, so the result may not
 * exist or may itself be a link.
 */
#include "util/Snelkoppelingen.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/NsWindows1252.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"

#include <stdexcept>

namespace {

QString eigenLinkdoel(const QString& pad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    QByteArray inhoud;
    if (!diensten.leesAlles(pad, inhoud)) {
        const QString melding = QStringLiteral("Bestand ") + pad + QStringLiteral(" kan niet gelezen worden: ")
            + diensten.laatsteFoutTekst();
        throw std::runtime_error(melding.toStdString());
    }
    // Without a line break the whole content is the target.
    qsizetype einde = inhoud.size();
    for (qsizetype i = 0; i < inhoud.size(); ++i) {
        if (inhoud[i] == '\r' || inhoud[i] == '\n') {
            einde = i;
            break;
        }
    }
    // Stored paths use backslashes as separators.
    QString linktekst = NsWindows1252::naarUtf16(QByteArrayView(inhoud.constData(), einde));
    linktekst.replace(u'\\', u'/');

    QString map = MapUitPad(pad);
    // The folder ends in a separator already, so a leading one in the link is not doubled: "/a/b/"
    // and "/c.rtf" give "/a/b/c.rtf".
    if (linktekst.startsWith(u'/') && map.size() > 1)
        map.chop(1);
    return diensten.volledigPad(map + linktekst);
}

} // namespace

QString LosSnelkoppelingOp(const QString& pad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (pad.isEmpty() || !diensten.bestaat(pad) || diensten.isMap(pad))
        return {};
    // Decided before the extension is looked at, so an empty ".lnk" also gives its own path.
    if (BestandsGrootte(pad) == 0)
        return pad;
    const QString naam = BestandsnaamUitPad(pad);
    const qsizetype punt = naam.lastIndexOf(u'.');
    const QString extensie = punt < 0 ? QString() : naam.mid(punt).toUpper();
    if (extensie == u".KLNK")
        return eigenLinkdoel(pad);
    if (extensie == u".LNK") {
        ClsLog::Instantie().Waarschuwing(QStringLiteral("Snelkoppeling ") + pad
                                         + QStringLiteral(" heeft geen doel in het bestandssysteem"));
        return {};
    }
    return pad;
}
