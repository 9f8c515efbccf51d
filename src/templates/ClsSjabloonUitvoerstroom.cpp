/*
 * Takes a block's output in parts, encodes it as UTF-8 and collects it in a temporary file that
 * gets its real name only at the end. Schrijf cuts the text without splitting a surrogate pair and
 * passes the pieces to schrijfBytes, which makes the file at the first write. A high surrogate at
 * the end of a part is held in m_halfPaar between calls, so the text is complete only after
 * sluitTekst. ZetInPlaats calls that first and then renames, appends or drops the file. Writing
 * reports failure by exception; ZetInPlaats turns a std::runtime_error into a message.
 */
#include "templates/ClsSjabloonUitvoerstroom.h"

#include "platform/ClsBestandsdiensten.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/NsSjabloonPaden.h"
#include "templates/ClsUitvoerregister.h"

#include <QByteArray>
#include <QStringEncoder>

#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Counts characters where Schrijf cuts its text, and bytes where files are read back.
constexpr int64_t Leesstuk = int64_t(1) << 16;

const char* const Schrijffout = "Fout tijdens het wegschrijven van het rapport";

} // namespace

ClsSjabloonUitvoerstroom::ClsSjabloonUitvoerstroom(QString map) : m_map(std::move(map))
{
    // An empty map stays empty: adding "/" would turn the run's relative path into the root
    // folder.
    if (!m_map.isEmpty() && !m_map.endsWith(u'/'))
        m_map += u'/';
}

// The view points into ruimte and holds until that buffer is used again. The buffer only grows;
// requiredSpace is an upper bound, so the length comes from where the encoder stopped. The encoder
// is new and stateless at each call, so it carries no half pair over to the next piece; the
// callers see to that.
QByteArrayView ClsSjabloonUitvoerstroom::NaarUtf8(QStringView tekst, QByteArray& ruimte)
{
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype nodig = encoder.requiredSpace(tekst.size());
    if (ruimte.size() < nodig)
        ruimte.resize(nodig);
    char* begin = ruimte.data();
    return QByteArrayView(begin, encoder.appendToBuffer(begin, tekst) - begin);
}

void ClsSjabloonUitvoerstroom::schrijfBytes(QByteArrayView bytes)
{
    if (!m_bestand) {
        // The name the file gets is known at the block's end; till then the temporary file
        // stands beside the run's other files.
        ClsVeiligBestand::Opties opties;
        opties.nooitVervangenAlsAfwezig = true;
        // A report is made again from the tree: the run waits for no disk, as the writer
        // of its other files does not.
        opties.wachtOpSchijf = false;
        m_bestand = std::make_unique<ClsVeiligBestand>(m_map + u"uitvoer"_s, opties);   // the system's folder, as it is
        if (!m_bestand->open())
            throw std::runtime_error((u"Bestand "_s + m_bestand->tijdelijkPad() + u" kan niet worden gemaakt: "_s
                                      + m_bestand->foutTekst())
                                         .toStdString());
    }
    if (!m_bestand->schrijf(bytes.data(), bytes.size()))
        throw std::runtime_error(Schrijffout);
}

void ClsSjabloonUitvoerstroom::sluitTekst()
{
    // The field is emptied before the write, so a Vingerafdruk followed by ZetInPlaats writes the
    // held half once.
    if (const char16_t half = std::exchange(m_halfPaar, char16_t(0)))
        schrijfUtf8(QStringView(&half, 1));
}

// Meant for after the last Schrijf: it writes a held half on its own, and a partner that came
// later could no longer join it. Without a file it is the fingerprint of no bytes; after a failed
// write it is empty.
QByteArray ClsSjabloonUitvoerstroom::Vingerafdruk()
{
    if (!m_bestand)
        return ClsUitvoerregister::Vingerafdruk({});
    try {
        sluitTekst();
    } catch (const std::runtime_error&) {
        // The write fails again where the stream is put in place, and says so there.
        return {};
    }
    return ClsUitvoerregister::VingerafdrukVanBestand(m_bestand->tijdelijkPad());
}

void ClsSjabloonUitvoerstroom::Schrijf(QString& tekst)
{
    if (tekst.isEmpty())
        return;
    // Counts everything handed over, also what comes after a nul, so Tekens can be more than the
    // characters in the file.
    m_tekens += tekst.size();
    // A file holds the text up to its first nul character, as a text handed whole does.
    QStringView rest(tekst);
    if (m_nulGezien) {
        tekst.resize(0);
        return;
    }
    if (const qsizetype nul = rest.indexOf(QChar(0)); nul >= 0) {
        rest = rest.first(nul);
        m_nulGezien = true;
    }
    // The pieces are cut where the file writer cuts them: a high surrogate that ends a
    // piece waits for its partner.
    if (const char16_t voor = std::exchange(m_halfPaar, char16_t(0))) {
        // If the last part ended in D83D and this one begins with DE00, the two are encoded
        // together and DE00 is taken off rest. With any other follower, or with nothing before a
        // nul, the held half goes out alone.
        const char16_t paar[2] = {voor, rest.isEmpty() ? char16_t(0) : rest.front().unicode()};
        const bool samen = QChar::isLowSurrogate(paar[1]);
        schrijfUtf8(QStringView(paar, samen ? 2 : 1));
        if (samen)
            rest = rest.sliced(1);
    }
    if (!rest.isEmpty() && QChar::isHighSurrogate(rest.back().unicode())) {
        m_halfPaar = rest.back().unicode();
        rest.chop(1);
    }
    for (qsizetype begin = 0; begin < rest.size();) {
        qsizetype eind = std::min(rest.size(), begin + Leesstuk);
        // Moves the cut back by one when it would split a pair: with 70000 characters and a high
        // surrogate at 65535, the first piece ends before it and the second starts with it. The
        // test on begin keeps a piece from becoming empty, which would make the loop endless.
        if (eind < rest.size() && eind - 1 > begin && QChar::isHighSurrogate(rest[eind - 1].unicode()))
            --eind;
        schrijfUtf8(rest.sliced(begin, eind - begin));
        begin = eind;
    }
    // The buffer keeps its room for the next part.
    tekst.resize(0);
}

// Anything uncertain counts as different: an unknown size, a folder, a file that doesn't open or a
// failed read. The caller then replaces the file, which is right in either case. The sizes go
// first, as they often settle it without reading.
bool ClsSjabloonUitvoerstroom::zelfdeInhoud(const QString& pad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const std::optional<uint64_t> oud = diensten.grootte(pad);
    const std::optional<uint64_t> nieuw = diensten.grootte(m_bestand->tijdelijkPad());
    if (!oud || !nieuw || *oud != *nieuw || diensten.isMap(pad))
        return false;
    const int a = diensten.open(pad, Openmodus::LezenDeelLezen);
    const int b = diensten.open(m_bestand->tijdelijkPad(), Openmodus::LezenDeelLezen, Linkregel::Weigeren);
    bool gelijk = a >= 0 && b >= 0;
    QByteArray x(Leesstuk, Qt::Uninitialized);
    QByteArray y(Leesstuk, Qt::Uninitialized);
    while (gelijk) {
        const int64_t n = diensten.lees(a, x.data(), Leesstuk);
        const int64_t m = diensten.lees(b, y.data(), Leesstuk);
        // The lengths are compared before the bytes, so std::equal never looks at bytes that only
        // one of the reads filled in. Two reads of 0 mean both files ended together and leave
        // gelijk true.
        gelijk = n == m && n >= 0 && std::equal(x.cbegin(), x.cbegin() + n, y.cbegin());
        if (n <= 0)
            break;
    }
    if (a >= 0)
        diensten.sluit(a);
    if (b >= 0)
        diensten.sluit(b);
    return gelijk;
}

void ClsSjabloonUitvoerstroom::kopieerNaar(const QString& pad, int32_t modus, const QString& toegestaan,
                                         ClsSjabloonPadcontrole* controle)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const int bron = diensten.open(m_bestand->tijdelijkPad(), Openmodus::LezenDeelLezen, Linkregel::Weigeren);
    if (bron < 0)
        throw std::runtime_error((u"Bestand "_s + m_bestand->tijdelijkPad() + u" kan niet worden gelezen: "_s
                                  + diensten.laatsteFoutTekst())
                                     .toStdString());
    // Closes the source on every way out, also when opening or writing doel throws.
    struct Sluiter {
        ClsBestandsdiensten& diensten;
        int handle;
        ~Sluiter() { diensten.sluit(handle); }
    } sluiter{diensten, bron};
    ClsSjabloonBestand doel(nullptr, pad, modus);
    doel.ZetToegestaneMap(toegestaan, controle);
    doel.Open(false);
    QByteArray stuk(Leesstuk, Qt::Uninitialized);
    for (;;) {
        const int64_t n = diensten.lees(bron, stuk.data(), Leesstuk);
        if (n < 0)
            throw std::runtime_error(Schrijffout);
        if (n == 0)
            break;
        doel.WriteUtf8(QByteArrayView(stuk.constData(), qsizetype(n)));
    }
    doel.SluitStream();
}

QString ClsSjabloonUitvoerstroom::ZetInPlaats(const QString& pad, int32_t modus, const QString& toegestaan,
                                              ClsSjabloonPadcontrole* controle)
{
    // Nothing was ever written, so there is nothing to place and no file is made at pad.
    if (!m_bestand)
        return {};
    try {
        // The held half is still text, so it has to be written before the file is prepared; the
        // comparison and the copy below read the file back by its path.
        sluitTekst();
        ClsBestandsdiensten& diensten = Bestandsdiensten();
        const bool bestaat = diensten.bestaat(pad);
        if (!m_bestand->bereidVoor())
            return u"Bestand "_s + pad + u" kan niet worden geschreven: "_s + m_bestand->foutTekst();
        // An existing file stays untouched if the mode forbids replacing it, or if its bytes are
        // the same already. The contents are read for AlsNieuwer only.
        if (bestaat && (modus == ClsSjabloonBestand::AlsNietBestaat
                        || (modus == ClsSjabloonBestand::AlsNieuwer && zelfdeInhoud(pad)))) {
            m_bestand->annuleer();
            return {};
        }
        // Appending needs a file to append to. Without one this mode falls through to the rename,
        // which gives the same content.
        if (bestaat && modus == ClsSjabloonBestand::Toevoegen) {
            kopieerNaar(pad, modus, toegestaan, controle);
            m_bestand->annuleer();
            return {};
        }
        // The file was opened under a stand-by name in the run's folder; its destination is set
        // only now.
        m_bestand->zetDoel(pad);
        if (!m_bestand->zetInPlaats())
            return u"Bestand "_s + pad + u" kan niet worden geschreven: "_s + m_bestand->foutTekst();
    } catch (const std::runtime_error& fout) {
        m_bestand->annuleer();
        return QString::fromUtf8(fout.what());
    }
    return {};
}
