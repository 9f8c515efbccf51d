/*
 * Holds one media file's path and derives its kind, pixel size and output name when asked. The
 * kind comes from the extension alone, while the size needs the file to be read. NaamZonderKopie,
 * NaamOngewijzigd and KopieerNaarMap share m_voorbereid, so only the first one called has effect.
 */
#include "templates/ClsSjabloonMemo.h"

#include "platform/ClsBestandsdiensten.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QFileInfo>
#include <QImageReader>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

QString extensieVan(const QString& naam)
{
    // The dot is part of the result, as the table of extensions expects: "a.b.png" gives ".png".
    const qsizetype punt = naam.lastIndexOf(u'.');
    return punt < 0 ? QString() : naam.mid(punt);
}

}

ClsSjabloonMemo::ClsSjabloonMemo(const QString& pad, const QString& titel) : m_titel(titel), m_pad(pad)
{
    // Either slash or a drive colon ends the folder part. Without any of them scheiding is -1 and
    // the whole path is the name. Extensions are taken from this name, so a dot in a folder does
    // not count.
    const qsizetype scheiding = std::max({pad.lastIndexOf(u'/'), pad.lastIndexOf(u'\\'), pad.lastIndexOf(u':')});
    m_bestandsnaam = pad.mid(scheiding + 1);
}

MemoSoort ClsSjabloonMemo::SoortVanExtensie(const QString& extensie)
{
    static const char16_t* const anderen[] = {
        u".bw", u".cel", u".cut", u".dib", u".emf", u".fax", u".icb", u".pal", u".pbm", u".pcc", u".pcd",
        u".pcx", u".pdd", u".pic", u".pgm", u".png", u".ppm", u".psd", u".psp", u".rgb", u".rgba", u".rla",
        u".rle", u".rpf", u".scr", u".sgi", u".tga", u".tif", u".tiff", u".vda", u".vst", u".win", u".wmf"};
    auto is = [&](const char16_t* e) { return Nsstringtool::EqualsText(extensie, e, Nsstringtool::IgnoreCase); };
    if (extensie.isEmpty())
        return MemoGeenAfbeelding;
    if (is(u".bmp"))
        return MemoBitmap;
    if (is(u".jpg") || is(u".jpeg"))
        return MemoJpeg;
    if (is(u".gif"))
        return MemoGif;
    for (const char16_t* e : anderen)
        if (is(e))
            return MemoAfbeelding;
    return MemoGeenAfbeelding;
}

// "Foto 1.JPG" becomes "foto_1.jpg". Letters outside A-Z stay as they are, capitals included.
QString ClsSjabloonMemo::MaakVeiligeNaam(const QString& naam)
{
    QString uit = naam;
    for (QChar& c : uit) {
        if (!c.isLetterOrNumber() && c != u'.' && c != u'-')
            c = u'_';
        else if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return uit;
}

void ClsSjabloonMemo::bepaalSoort()
{
    if (m_soort == MemoOnbepaald)
        m_soort = SoortVanExtensie(extensieVan(m_bestandsnaam));
}

void ClsSjabloonMemo::LeesAfmetingen()
{
    if (m_geladen)
        return;
    bepaalSoort();
    // m_geladen stays false on these early returns, so a later call looks at the file again.
    if (m_soort == MemoGeenAfbeelding || !IsBestand(m_pad))
        return;
    const QString extensie = extensieVan(m_bestandsnaam);
    // Vector pictures of another system: no reader here, but no reason to end a report.
    if (Nsstringtool::EqualsText(extensie, u".emf", Nsstringtool::IgnoreCase)
        || Nsstringtool::EqualsText(extensie, u".wmf", Nsstringtool::IgnoreCase))
        return;
    QImageReader lezer(m_pad);
    // The content decides the format, so a PNG stored as ".jpg" can still be read.
    lezer.setDecideFormatFromContent(true);
    const QImage beeld = lezer.read();
    if (beeld.isNull())
        throw std::runtime_error((Vertaal(u"Fout in bestand"_s) + u" "_s + m_pad + u": "_s + lezer.errorString()).toStdString());
    m_geladen = true;
    m_hoogte = beeld.height();
    m_breedte = beeld.width();
}

void ClsSjabloonMemo::NaamZonderKopie()
{
    if (m_voorbereid)
        return;
    m_voorbereid = true;
    LeesAfmetingen();
    bepaalSoort();
    m_uitvoernaam = MaakVeiligeNaam(m_bestandsnaam);
}

// The size is not read here, so both measures stay -1 unless LeesAfmetingen is called separately.
void ClsSjabloonMemo::NaamOngewijzigd()
{
    if (m_voorbereid)
        return;
    m_voorbereid = true;
    bepaalSoort();
    m_uitvoernaam = m_bestandsnaam;
}

void ClsSjabloonMemo::KopieerNaarMap(bool alleSoorten, const QString& map)
{
    if (m_voorbereid)
        return;
    m_voorbereid = true;
    LeesAfmetingen();
    // A file skipped here keeps an empty output name. The kind is known by now, because
    // LeesAfmetingen settles it before its other checks.
    if (!alleSoorten && m_soort == MemoGeenAfbeelding)
        return;
    const QString veilig = MaakVeiligeNaam(m_bestandsnaam);
    // The run's folder is the system's: a backslash in it is part of a name.
    QString doel = map;
    if (!doel.endsWith(u'/'))
        doel += u'/';
    // A file already there stays; the copy's outcome is not this item's business.
    Bestandsdiensten().kopieerBestand(m_pad, doel + veilig, true);
    m_uitvoernaam = veilig;
}
