/*
 * Judges paths by their text alone and, in one test, reads a GIF file through the file services.
 * The path tests share small helpers that drop the drive or share, find the last separator and cut
 * out the extension. Those helpers take both slashes as separators, while Bestandsnaamcontrole
 * decides per path whether a backslash parts names. The picture tests compare the lower-cased
 * extension with a fixed list and do not open the file. No state is kept between calls.
 */
#include "util/Bestandsnamen.h"

#include "platform/ClsBestandsdiensten.h"
#include "util/Bestandsbewerkingen.h"
#include "util/KleineTekstfuncties.h"

#include <algorithm>
#include <array>

namespace {

bool isScheiding(QChar c)
{
    return c == u'/' || c == u'\\';
}

bool heeftStationsletter(const QString& pad)
{
    // The size is tested first because the indexing needs two characters. "C:map" counts as well
    // as "C:\map", and isLetter also takes letters outside A to Z.
    return pad.size() >= 2 && pad[1] == u':' && pad[0].isLetter();
}

// The path relative to the root of its drive, network share or file system.
QString zonderStation(const QString& pad)
{
    qsizetype begin = 0;
    if (heeftStationsletter(pad)) {
        begin = 2;
    } else if (pad.size() >= 2 && isScheiding(pad[0]) && isScheiding(pad[1])) {
        // \\server\share\...: the server and the share go.
        qsizetype i = 2;
        while (i < pad.size() && !isScheiding(pad[i]))
            ++i;
        if (i < pad.size())
            ++i;
        while (i < pad.size() && !isScheiding(pad[i]))
            ++i;
        // For \\srv\share\map\a.txt, i stops at 5 after the server and at 11 after the share; the
        // loop below skips that separator and leaves map\a.txt. A path that ends within its server
        // or share gives an empty result.
        begin = i;
    }
    while (begin < pad.size() && isScheiding(pad[begin]))
        ++begin;
    return pad.mid(begin);
}

qsizetype laatsteScheiding(const QString& pad)
{
    // An absent separator gives -1, so without either one the result is -1 and a caller that adds
    // 1 takes the whole text.
    return std::max(pad.lastIndexOf(u'/'), pad.lastIndexOf(u'\\'));
}

// The extension of the file name, with its dot; empty when it has none.
QString extensie(const QString& pad)
{
    const QString naam = pad.mid(laatsteScheiding(pad) + 1);
    const qsizetype punt = naam.lastIndexOf(u'.');
    return punt < 0 ? QString() : naam.mid(punt);
}

bool isVerbodenTeken(QChar c)
{
    if (c.unicode() < 0x20)
        return true;
    switch (c.unicode()) {
    case u'"':
    case u'*':
    case u'<':
    case u'>':
    case u'?':
    case u'|':
    case u':':
        return true;
    default:
        return false;
    }
}

// The comparison is exact and the list is in capitals, so the caller must pass the name in
// capitals.
bool isApparaatnaam(const QString& naam)
{
    static const QString namen[] = {
        QStringLiteral("AUX"),  QStringLiteral("CON"),  QStringLiteral("NUL"),  QStringLiteral("PRN"),
        QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
        QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"), QStringLiteral("COM8"),
        QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
        QStringLiteral("LPT4"), QStringLiteral("LPT5"), QStringLiteral("LPT6"), QStringLiteral("LPT7"),
        QStringLiteral("LPT8"), QStringLiteral("LPT9"),
    };
    for (const QString& n : namen)
        if (naam == n)
            return true;
    return false;
}

template <std::size_t N>
bool extensieInLijst(const QString& pad, const std::array<const char16_t*, N>& lijst)
{
    // The dot stays in the extension, as in the list items: "foto.JPG" gives ".jpg".
    const QString e = extensie(pad).toLower();
    if (e.isEmpty())
        return false;
    for (const char16_t* item : lijst)
        if (e == QStringView(item))
            return true;
    return false;
}

// Closes the handle on every way out.
class Leeshandle {
public:
    explicit Leeshandle(const QString& pad) : m_handle(Bestandsdiensten().open(pad, Openmodus::LezenDeelLezen)) {}
    ~Leeshandle()
    {
        // A negative handle means that the opening failed, so there is nothing to close.
        if (m_handle >= 0)
            Bestandsdiensten().sluit(m_handle);
    }
    // A copy would close the same handle a second time.
    Leeshandle(const Leeshandle&) = delete;
    Leeshandle& operator=(const Leeshandle&) = delete;
    int handle() const { return m_handle; }

private:
    int m_handle;
};

} // namespace

bool Bestandsnaamcontrole(const QString& pad)
{
    // A path with a drive or a share reads a backslash as a separator; any other path is of
    // this system, where a backslash is a character of a name.
    const bool vreemd = heeftStationsletter(pad) || pad.startsWith(QStringLiteral("\\\\"));
    QString rest = pad;
    if (vreemd)
        rest = zonderStation(pad);
    else
        while (rest.startsWith(u'/'))
            rest.remove(0, 1);
    // An empty rest must stop here, because rest.back() below needs at least one character.
    if (bijgesneden(rest).isEmpty())
        return false;
    // The drive is gone by now, so a colon found here belongs to a name: "C:\a:b" is refused.
    for (QChar c : rest)
        if (isVerbodenTeken(c))
            return false;
    const QChar laatste = rest.back();
    if (laatste == u' ' || laatste == u'.' || laatste == u'/' || (vreemd && laatste == u'\\'))
        return false;
    const QString naam = rest.mid((vreemd ? laatsteScheiding(rest) : rest.lastIndexOf(u'/')) + 1);
    // A name that is all extension is refused: ".txt" gives 4 - 4 = 0, while "a.txt" gives 5 - 4 =
    // 1.
    if (bijgesneden(naam).size() - extensie(pad).size() == 0)
        return false;
    return !isApparaatnaam(NormaliseerMapnaam(naam).toUpper());
}

bool IsVeiligRelatiefPad(const QString& pad)
{
    const QString p = bijgesneden(pad);
    if (p.isEmpty())
        return false;
    // Trimming can bring a drive letter to the front, so the text is tested both as given and
    // trimmed.
    if (heeftStationsletter(pad) || heeftStationsletter(p))
        return false;
    // Two dots are refused anywhere in the text, so a name such as "a..b" fails too.
    if (pad.contains(QStringLiteral("..")))
        return false;
    // Covers "\\server\share" and "//" as well.
    return !isScheiding(p[0]);
}

bool IsGeanimeerdeGif(const QString& pad)
{
    Leeshandle bestand(pad);
    if (bestand.handle() < 0)
        return false;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // Unsigned bytes, because 0xFF must compare as 255 with the values in reeks.
    std::array<unsigned char, 65536> buffer;
    int64_t aantal = 0;
    int64_t positie = 0;
    // Refills the buffer once it is used up, also on the first call, as both counters start at 0.
    // End of file and a read error both give false. It must not be called again after that: a
    // negative aantal differs from positie, so it would hand out an old byte.
    auto volgende = [&](int& byte) {
        if (positie == aantal) {
            aantal = diensten.lees(bestand.handle(), buffer.data(), static_cast<int64_t>(buffer.size()));
            positie = 0;
            if (aantal <= 0)
                return false;
        }
        byte = buffer[static_cast<std::size_t>(positie++)];
        return true;
    };

    // 21 FF 0B; a byte that breaks the sequence is consumed with it.
    int byte = 0;
    int stap = 0;
    while (stap < 3) {
        if (!volgende(byte))
            return false;
        static constexpr int reeks[] = {0x21, 0xFF, 0x0B};
        stap = byte == reeks[stap] ? stap + 1 : 0;
    }
    // The 0x0B just matched is the block length, 11 bytes: in a GIF application extension, eight
    // of identifier and three of authentication code.
    QByteArray kenmerk;
    for (int i = 0; i < 11; ++i) {
        if (!volgende(byte))
            return false;
        kenmerk.append(static_cast<char>(byte));
    }
    return kenmerk.toUpper() == "NETSCAPE2.0";
}

bool AfbeeldingExtensies(const QString& pad)
{
    static constexpr std::array<const char16_t*, 8> lijst = {u".bmp", u".gif", u".ico", u".jpg",
                                                             u".jpeg", u".png", u".tif", u".wdp"};
    return extensieInLijst(pad, lijst);
}

bool AfbeeldingExtensies2(const QString& pad)
{
    // Neither list contains the other: .emf and .wmf are found here alone, .png, .tif and .wdp in
    // the list above alone.
    static constexpr std::array<const char16_t*, 7> lijst = {u".bmp", u".emf", u".gif", u".ico",
                                                             u".jpeg", u".jpg", u".wmf"};
    return extensieInLijst(pad, lijst);
}
