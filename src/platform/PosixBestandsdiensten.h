#pragma once
// The file services on a POSIX system (Linux).
//
// Sharing is an flock() held by each open (its open file description), so it holds between
// two opens in this process as well as between processes. The zero-length lock is an
// open-file-description lock (F_OFD_SETLK), which the close of some other descriptor of the
// same file does not drop, unlike a classic fcntl record lock.
//
// The archive mark is the extended attribute "user.kestrum.archief". Where the file system
// has no extended attributes, the folder holds a marker file (markeringsbestand) listing the
// marked names; folder searches do not show it, and deletes, renames and copies keep it right.

#include "platform/ClsBestandsdiensten.h"

class PosixBestandsdiensten final : public ClsBestandsdiensten {
public:
    enum class Archiefopslag {
        Automatisch,        // extended attribute where the file system has them, else the marker file
        AlleenMarkering,    // always the marker file (for tests of that path)
    };

    static constexpr const char* markeringsbestand = ".kestrum-archief";
    static constexpr const char* archiefAttribuut = "user.kestrum.archief";

    explicit PosixBestandsdiensten(Archiefopslag opslag = Archiefopslag::Automatisch);

    std::optional<uint32_t> attributen(const QString& pad) override;
    bool zetAttributen(const QString& pad, uint32_t attributen) override;
    bool bestaat(const QString& pad) override;
    bool isMap(const QString& pad) override;
    bool isSymbolischeLink(const QString& pad) override;
    std::optional<QDateTime> gewijzigd(const QString& pad) override;
    std::optional<ClsBestandsidentiteit> identiteit(const QString& pad, Linkregel links = Linkregel::Volgen) override;
    bool isSchrijfbaar(const QString& pad) override;
    bool isLeesbaar(const QString& pad) override;
    bool isUitvoerbaar(const QString& pad) override;
    bool verwijderBestand(const QString& pad) override;
    bool kopieerBestand(const QString& van, const QString& naar, bool faalAlsBestaat) override;
    bool hernoem(const QString& van, const QString& naar) override;
    bool hernoemOver(const QString& van, const QString& naar) override;
    bool maakLeegBestand(const QString& pad) override;
    bool maakHardeLink(const QString& bestaand, const QString& nieuw) override;
    bool maakMap(const QString& pad) override;
    bool verwijderLegeMap(const QString& pad) override;
    QString maakUniekeMap(const QString& voorvoegsel) override;
    bool maakPriveMap(const QString& pad) override;
    QList<ClsVolume> volumes() override;
    QString bestandssysteemType(const QString& pad) override;
    std::optional<uint64_t> grootte(const QString& pad) override;
    std::optional<uint64_t> vrijeRuimte(const QString& pad) override;
    QList<ClsMapItem> zoekInMap(const QString& map, const QString& patroon,
                                Mapvelden velden = Mapvelden::MetAttributen) override;
    QList<ClsMapItem> lijstMap(const QString& map) override;
    QString volledigPad(const QString& pad) override;
    QString echtPad(const QString& pad) override;
    QString huidigeMap() override;

    int open(const QString& pad, Openmodus modus, Linkregel links = Linkregel::Volgen) override;
    int openMap(const QString& pad) override;
    int openOnder(int map, const QString& naam, Openmodus modus) override;
    int64_t lees(int handle, void* buffer, int64_t aantal) override;
    int64_t leesBij(int handle, uint64_t positie, void* buffer, int64_t aantal) override;
    int64_t schrijf(int handle, const void* data, int64_t aantal) override;
    int64_t kopieer(int van, int naar, int64_t aantal) override;
    bool zoekPositie(int handle, int64_t positie) override;
    bool zetLengte(int handle, uint64_t lengte) override;
    bool flush(int handle) override;
    void startWegschrijven(int handle, uint64_t positie, uint64_t aantal) override;
    ClsAchtergrondwegschrijving startWegschrijvenOpAchtergrond(QStringList paden) override;
    bool sluit(int handle) override;
    bool vergrendel(int handle) override;
    bool ontgrendel(int handle) override;
    int neemSlot(const QString& pad) override;
    std::optional<bool> slotGenomen(const QString& pad) override;
    bool flushMap(const QString& map) override;
    bool flushVolume(const QString& map) override;

    int laatsteFout() const override;
    void zetLaatsteFout(int fout) override;
    QString foutTekst(int fout) const override;

    // Case-insensitive wildcard match with "*" and "?"; "*.*" matches every name and a
    // trailing ".*" also matches a name without extension.
    static bool pastOpPatroon(const QString& naam, const QString& patroon);

private:
    bool gebruiktMarkering(const QByteArray& pad) const;
    bool heeftArchief(const QByteArray& pad) const;
    bool zetArchief(const QByteArray& pad, bool aan);
    bool zetArchiefMarkering(const QByteArray& pad, bool aan);
    bool inMarkering(const QByteArray& pad) const;
    void markeerGeschreven(int fd, const QByteArray& pad, bool nieuw = false);
    bool neemDeelslot(int fd, int soort);
    // The checks and the sharing guard of open for a descriptor opened on an existing file.
    int bestaandGeopend(int fd, Openmodus modus);
    void verplaatsMarkering(const QByteArray& van, const QByteArray& naar, bool gemarkeerd);

    Archiefopslag m_opslag;
};
