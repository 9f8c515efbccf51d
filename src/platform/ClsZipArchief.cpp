#include "platform/ClsZipArchief.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <zip.h>

#include <algorithm>
#include <utility>
#include <cerrno>
#include <sys/stat.h>

namespace {

// What a path holds without following a link at its last name.
enum class Soort { Geen, Bestand, Map, Link, Anders };

Soort soortVan(const QString& pad)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(pad).constData(), &st) != 0)
        return Soort::Geen;
    if (S_ISLNK(st.st_mode))
        return Soort::Link;
    if (S_ISDIR(st.st_mode))
        return Soort::Map;
    if (S_ISREG(st.st_mode))
        return Soort::Bestand;
    return Soort::Anders;
}

QString libzipTekst(int code)
{
    zip_error_t fout;
    zip_error_init_with_code(&fout, code);
    const QString tekst = QString::fromUtf8(zip_error_strerror(&fout));
    zip_error_fini(&fout);
    return tekst;
}

} // namespace

// The archive being written: libzip's writes go into a crash-safe writer over the installed
// file services, so a new archive replaces the old file only once it is complete.
struct ClsZipArchief::Schrijfbron {
    QString pad;
    std::unique_ptr<ClsVeiligBestand> bestand;
    ClsBestandsdiensten* diensten = nullptr;
    zip_error_t fout{};
    int64_t positie = 0;
    int64_t einde = 0;
    QString foutTekst;

    explicit Schrijfbron(QString p) : pad(std::move(p)) { zip_error_init(&fout); }
    ~Schrijfbron() { zip_error_fini(&fout); }

    zip_int64_t mislukt(int code, int systeemfout)
    {
        zip_error_set(&fout, code, systeemfout);
        return -1;
    }

    zip_int64_t opdracht(void* data, zip_uint64_t lengte, zip_source_cmd_t cmd)
    {
        switch (cmd) {
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_WRITABLE;
        case ZIP_SOURCE_STAT:
            // Always a new archive: whatever is at the path now is replaced as a whole.
            return mislukt(ZIP_ER_READ, ENOENT);
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&fout, data, lengte);
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_BEGIN_WRITE:
            diensten = &Bestandsdiensten();
            bestand = std::make_unique<ClsVeiligBestand>(pad);
            positie = einde = 0;
            if (!bestand->open()) {
                foutTekst = bestand->foutTekst();
                return mislukt(ZIP_ER_OPEN, bestand->fout());
            }
            return 0;
        case ZIP_SOURCE_WRITE: {
            if (!bestand || bestand->handle() < 0)
                return mislukt(ZIP_ER_INTERNAL, 0);
            const int64_t n = diensten->schrijf(bestand->handle(), data, static_cast<int64_t>(lengte));
            if (n != static_cast<int64_t>(lengte)) {
                const int e = n < 0 ? diensten->laatsteFout() : ENOSPC;
                bestand->meldFout(e);
                foutTekst = diensten->foutTekst(e);
                return mislukt(ZIP_ER_WRITE, e);
            }
            positie += n;
            einde = std::max(einde, positie);
            return n;
        }
        case ZIP_SOURCE_SEEK_WRITE: {
            if (!bestand || bestand->handle() < 0)
                return mislukt(ZIP_ER_INTERNAL, 0);
            const zip_int64_t nieuw = zip_source_seek_compute_offset(static_cast<zip_uint64_t>(positie),
                                                                     static_cast<zip_uint64_t>(einde), data, lengte, &fout);
            if (nieuw < 0)
                return -1;
            if (!diensten->zoekPositie(bestand->handle(), nieuw)) {
                const int e = diensten->laatsteFout();
                bestand->meldFout(e);
                foutTekst = diensten->foutTekst(e);
                return mislukt(ZIP_ER_SEEK, e);
            }
            positie = nieuw;
            return 0;
        }
        case ZIP_SOURCE_TELL_WRITE:
            return positie;
        case ZIP_SOURCE_COMMIT_WRITE:
            if (!bestand || !bestand->voltooi()) {
                if (bestand)
                    foutTekst = bestand->foutTekst();
                return mislukt(ZIP_ER_WRITE, bestand ? bestand->fout() : 0);
            }
            return 0;
        case ZIP_SOURCE_ROLLBACK_WRITE:
            if (bestand)
                bestand->annuleer();
            bestand.reset();
            return 0;
        case ZIP_SOURCE_REMOVE:
            // An archive left without entries is not written; the old file stays.
            return 0;
        default:
            return mislukt(ZIP_ER_OPNOTSUPP, 0);
        }
    }

    static zip_int64_t terugroep(void* ud, void* data, zip_uint64_t lengte, zip_source_cmd_t cmd)
    {
        return static_cast<Schrijfbron*>(ud)->opdracht(data, lengte, cmd);
    }
};

ClsZipArchief::ClsZipArchief() = default;

ClsZipArchief::~ClsZipArchief()
{
    annuleer();
}

bool ClsZipArchief::faal(const QString& tekst)
{
    m_fout = tekst;
    return false;
}

bool ClsZipArchief::libzipFout(const QString& wat)
{
    QString tekst = wat;
    if (m_zip)
        tekst += QStringLiteral(": ") + QString::fromUtf8(zip_strerror(m_zip));
    return faal(tekst);
}

bool ClsZipArchief::openLezen(const QString& pad)
{
    annuleer();
    m_fout.clear();
    m_pad = pad;
    int code = 0;
    m_zip = zip_open(QFile::encodeName(pad).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!m_zip)
        return faal(pad + QStringLiteral(": ") + libzipTekst(code));
    m_schrijven = false;
    return true;
}

int64_t ClsZipArchief::aantal() const
{
    return m_zip && !m_schrijven ? zip_get_num_entries(m_zip, 0) : 0;
}

QString ClsZipArchief::naam(int64_t i) const
{
    if (!m_zip)
        return {};
    const char* n = zip_get_name(m_zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    return n ? QString::fromUtf8(n) : QString();
}

uint64_t ClsZipArchief::grootte(int64_t i) const
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (!m_zip || zip_stat_index(m_zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return 0;
    return st.size;
}

bool ClsZipArchief::isLink(int64_t i) const
{
    zip_uint8_t systeem = 0;
    zip_uint32_t attributen = 0;
    if (!m_zip || zip_file_get_external_attributes(m_zip, static_cast<zip_uint64_t>(i), 0, &systeem, &attributen) != 0)
        return false;
    return systeem == ZIP_OPSYS_UNIX && ((attributen >> 16) & S_IFMT) == S_IFLNK;
}

bool ClsZipArchief::kopieerInhoud(int64_t i, ClsVeiligBestand& doel)
{
    const uint64_t opgegeven = grootte(i);
    zip_file_t* bestand = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(i), 0);
    if (!bestand)
        return libzipFout(naam(i));
    std::vector<char> buffer(1 << 16);
    uint64_t totaal = 0;
    bool goed = true;
    for (;;) {
        const zip_int64_t n = zip_fread(bestand, buffer.data(), buffer.size());
        if (n < 0) {
            goed = faal(naam(i) + QStringLiteral(": ") + QString::fromUtf8(zip_file_strerror(bestand)));
            break;
        }
        if (n == 0)
            break;
        totaal += static_cast<uint64_t>(n);
        // An entry never grows past what the directory declares (a crafted archive could
        // otherwise fill the disk).
        if (totaal > opgegeven) {
            goed = faal(naam(i) + QStringLiteral(": de inhoud is groter dan de opgegeven ") + QString::number(opgegeven) +
                        QStringLiteral(" bytes"));
            break;
        }
        if (!doel.schrijf(buffer.data(), n)) {
            goed = faal(doel.pad() + QStringLiteral(": ") + doel.foutTekst());
            break;
        }
    }
    zip_fclose(bestand);
    return goed;
}

Uitpakuitslag ClsZipArchief::weiger(const QString& tekst)
{
    m_fout = tekst;
    return Uitpakuitslag::Geweigerd;
}

Uitpakuitslag ClsZipArchief::mislukt(const QString& tekst)
{
    m_fout = tekst;
    return Uitpakuitslag::Mislukt;
}

Uitpakuitslag ClsZipArchief::pakUitNaar(int64_t i, const QString& doel)
{
    if (!m_zip || m_schrijven || i < 0 || i >= aantal())
        return mislukt(QStringLiteral("Geen onderdeel ") + QString::number(i) + QStringLiteral(" in het archief"));
    if (isLink(i))
        return weiger(naam(i) + QStringLiteral(": een koppeling wordt niet uitgepakt"));
    switch (soortVan(doel)) {
    case Soort::Geen:
    case Soort::Bestand:
        break;
    case Soort::Link:
        return weiger(doel + QStringLiteral(" is een koppeling naar een andere plaats en wordt niet overschreven"));
    default:
        return weiger(doel + QStringLiteral(" is geen bestand"));
    }
    ClsVeiligBestand bestand(doel);
    if (!bestand.open())
        return mislukt(doel + QStringLiteral(": ") + bestand.foutTekst());
    if (!kopieerInhoud(i, bestand))
        return Uitpakuitslag::Mislukt;
    if (!bestand.voltooi())
        return mislukt(doel + QStringLiteral(": ") + bestand.foutTekst());
    return Uitpakuitslag::Uitgepakt;
}

Uitpakuitslag ClsZipArchief::pakUitInMap(int64_t i, const QString& map)
{
    const QString opgeslagen = naam(i);
    const std::optional<QString> veilig = VeiligeNaam(opgeslagen);
    if (!veilig)
        return weiger(QStringLiteral("Onveilige naam in het archief: ") + opgeslagen);
    const bool isMapRegel = opgeslagen.endsWith(QLatin1Char('/')) || opgeslagen.endsWith(QLatin1Char('\\'));
    const QString basis = QDir::cleanPath(map);
    const QStringList delen = veilig->split(QLatin1Char('/'));
    // Every folder on the way is a real folder inside map, never a link to somewhere else.
    QString pad = basis;
    const qsizetype mappen = isMapRegel ? delen.size() : delen.size() - 1;
    for (qsizetype d = 0; d < mappen; ++d) {
        pad += QLatin1Char('/') + delen[d];
        switch (soortVan(pad)) {
        case Soort::Map:
            break;
        case Soort::Geen:
            if (!Bestandsdiensten().maakMap(pad) || soortVan(pad) != Soort::Map)
                return mislukt(QStringLiteral("Kan map ") + pad + QStringLiteral(" niet maken"));
            break;
        case Soort::Link:
            return weiger(pad + QStringLiteral(" is een koppeling naar een andere plaats; ") + opgeslagen + QStringLiteral(" wordt niet uitgepakt"));
        default:
            return weiger(pad + QStringLiteral(" is geen map; ") + opgeslagen + QStringLiteral(" wordt niet uitgepakt"));
        }
    }
    if (isMapRegel)
        return Uitpakuitslag::Uitgepakt;
    const QString doel = pad + QLatin1Char('/') + delen.last();
    if (!QDir::cleanPath(doel).startsWith(basis + QLatin1Char('/')))
        return weiger(QStringLiteral("Onveilige naam in het archief: ") + opgeslagen);
    return pakUitNaar(i, doel);
}

bool ClsZipArchief::openSchrijven(const QString& pad)
{
    annuleer();
    m_fout.clear();
    m_pad = pad;
    m_bron = std::make_unique<Schrijfbron>(pad);
    zip_error_t fout;
    zip_error_init(&fout);
    zip_source_t* bron = zip_source_function_create(&Schrijfbron::terugroep, m_bron.get(), &fout);
    if (bron)
        m_zip = zip_open_from_source(bron, ZIP_CREATE | ZIP_TRUNCATE, &fout);
    if (!m_zip) {
        const QString tekst = QString::fromUtf8(zip_error_strerror(&fout));
        if (bron)
            zip_source_free(bron);
        zip_error_fini(&fout);
        m_bron.reset();
        return faal(pad + QStringLiteral(": ") + tekst);
    }
    zip_error_fini(&fout);
    m_schrijven = true;
    return true;
}

bool ClsZipArchief::voegBestandToe(const QString& bron, const QString& naamInArchief)
{
    if (!m_zip || !m_schrijven)
        return faal(QStringLiteral("Het archief is niet geopend om te schrijven"));
    zip_source_t* bestand = zip_source_file(m_zip, QFile::encodeName(bron).constData(), 0, -1);
    if (!bestand)
        return libzipFout(bron);
    const zip_int64_t index = zip_file_add(m_zip, naamInArchief.toUtf8().constData(), bestand, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(bestand);
        return libzipFout(naamInArchief);
    }
    // The fastest deflate: a tree file shrinks almost as far, and a backup at close must
    // not keep the user waiting.
    if (zip_set_file_compression(m_zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1) != 0)
        return libzipFout(naamInArchief);
    return true;
}

bool ClsZipArchief::sluit()
{
    if (!m_zip)
        return true;
    if (!m_schrijven) {
        zip_discard(std::exchange(m_zip, nullptr));
        return true;
    }
    if (zip_get_num_entries(m_zip, 0) <= 0) {
        annuleer();
        return faal(m_pad + QStringLiteral(": het archief heeft geen inhoud"));
    }
    if (zip_close(m_zip) != 0) {
        QString tekst = m_pad + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(m_zip));
        if (m_bron && !m_bron->foutTekst.isEmpty())
            tekst += QStringLiteral(" (") + m_bron->foutTekst + QLatin1Char(')');
        zip_discard(std::exchange(m_zip, nullptr));
        m_bron.reset();
        m_schrijven = false;
        return faal(tekst);
    }
    m_zip = nullptr;
    m_bron.reset();
    m_schrijven = false;
    return true;
}

void ClsZipArchief::annuleer()
{
    if (m_zip)
        zip_discard(std::exchange(m_zip, nullptr));
    m_bron.reset();
    m_schrijven = false;
}

std::optional<QString> ClsZipArchief::VeiligeNaam(const QString& opgeslagen)
{
    QString naam = opgeslagen;
    naam.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A root, a share ("//server") or a drive ("C:") names a place outside the target.
    if (naam.isEmpty() || naam.startsWith(QLatin1Char('/')) || naam.contains(QLatin1Char(':')))
        return std::nullopt;
    QStringList delen;
    for (const QString& deel : naam.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (deel == QLatin1String(".."))
            return std::nullopt;
        if (deel != QLatin1String("."))
            delen << deel;
    }
    if (delen.isEmpty())
        return std::nullopt;
    return delen.join(QLatin1Char('/'));
}
