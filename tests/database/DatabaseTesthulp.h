#pragma once
// Helpers for the database tests: a tree in a temporary folder, made and opened the way
// the program makes and opens one, with scripted user services; persons, relations and
// links built in one call; and a second process for the lock and crash tests.

#include "database/ClsDatabase.h"
#include "platform/ClsBestandsdiensten.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "util/ClsLog.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace Databasetest {

// The whole program log as text (it is written in UTF-16LE).
inline QString logTekst()
{
    QFile log(ClsLog::Instantie().Bestandsnaam());
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = log.readAll();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

inline void zorgVoorPakker()
{
    static const bool geinstalleerd = (vervangDienst(&ClsDiensten::stamboompakker, Databasepakker()), true);
    (void)geinstalleerd;
}

// A test tree: its file in a fresh temporary folder.
class Testboom {
public:
    explicit Testboom(const QString& naam = QStringLiteral("Familie Jansen"))
        : m_pad(m_map.filePath(naam + QStringLiteral(".kstf")))
    {
        zorgVoorPakker();
        Nsinstellingen::PreferencesPrivacy = {};
        Nseigenschappen::SetDefaults();
    }

    const QString& pad() const { return m_pad; }
    QString map() const { return m_map.path(); }
    ScriptGebruikersdiensten& diensten() { return m_diensten; }

    // Makes the tree file (an empty tree) and gives it opened.
    std::unique_ptr<ClsDatabase> maakEnOpen(Tabelmodus modus = Directmodus)
    {
        {
            ClsDatabase nieuw(m_pad, Directmodus);
            if (!nieuw.nieuweStamboom(QString()))
                return nullptr;
        }
        return open(modus);
    }

    std::unique_ptr<ClsDatabase> open(Tabelmodus modus = Directmodus)
    {
        auto database = std::make_unique<ClsDatabase>(m_pad, modus);
        if (!database->openStamboom(false))
            return nullptr;
        return database;
    }

private:
    QTemporaryDir m_map;
    QString m_pad;
    ScriptGebruikersdiensten m_diensten;
};

// A person with a surname and first names stored in the tree's text tables.
inline ClsPersoonRecord maakPersoon(ClsDatabase& db, uint32_t id, const QString& achternaam, const QString& voornaam,
                                    uint8_t geslacht = ClsPersoonRecord::Man)
{
    ClsPersoonRecord p;
    p.Id = id;
    p.Geslacht = geslacht;
    p.AchternaamId = int32_t(db.achternamen.tekstId(achternaam, true));
    p.VoornaamId = int32_t(db.voornamen.tekstId(voornaam, true));
    return p;
}

inline ClsKoppelingRecord koppeling(uint32_t van, uint32_t naar, int rol, uint32_t relatie = 0, int32_t soort = 0)
{
    ClsKoppelingRecord k;
    k.Persoon1Id = van;
    k.Persoon2Id = naar;
    k.KoppelingRol = int16_t(rol);
    k.RelatieId = relatie;
    k.Koppelingsoort = soort;
    return k;
}

// A relation of two persons with its partner links.
inline uint32_t trouw(ClsDatabase& db, uint32_t man, uint32_t vrouw, ClsDatum aanvang = ClsDatum())
{
    ClsRelatieRecord r;
    r.Init(db.nieuwRelatieRecord());
    r.Persoon1Id = man;
    r.Persoon2Id = vrouw;
    r.DatumAanvangRelatie = aanvang;
    if (!db.schrijfRelatie(r, false))
        return 0;
    db.voegKoppelingToe(koppeling(man, vrouw, 1, r.RelatieId), false, true, true);
    return r.RelatieId;
}

// A child of a parent in a relation (the parent's side is added as the reverse).
inline void kind(ClsDatabase& db, uint32_t kindId, uint32_t ouderId, uint32_t relatie, int32_t soort = 0)
{
    db.voegKoppelingToe(koppeling(kindId, ouderId, 2, relatie, soort), false, true, true);
}

// File services that refuse to open one file for reading (any path ending in the given
// text; none when it is empty) and, when asked, report a given free space; everything else
// goes to the services installed before them. Installed for their lifetime.
class OnopenbaarBestand final : public ClsBestandsdiensten {
public:
    explicit OnopenbaarBestand(QString einde, std::optional<uint64_t> vrij = std::nullopt)
        : m_einde(std::move(einde)), m_vrij(vrij), m_echt(Bestandsdiensten())
    {
        m_vorige = vervangDienst(&ClsDiensten::bestandsdiensten, static_cast<ClsBestandsdiensten*>(this));
    }
    ~OnopenbaarBestand() override { vervangDienst(&ClsDiensten::bestandsdiensten, m_vorige); }
    OnopenbaarBestand(const OnopenbaarBestand&) = delete;
    OnopenbaarBestand& operator=(const OnopenbaarBestand&) = delete;

    std::optional<uint32_t> attributen(const QString& p) override { return m_echt.attributen(p); }
    bool zetAttributen(const QString& p, uint32_t a) override { return m_echt.zetAttributen(p, a); }
    bool bestaat(const QString& p) override { return m_echt.bestaat(p); }
    bool isMap(const QString& p) override { return m_echt.isMap(p); }
    bool isSymbolischeLink(const QString& p) override { return m_echt.isSymbolischeLink(p); }
    std::optional<QDateTime> gewijzigd(const QString& p) override { return m_echt.gewijzigd(p); }
    bool isSchrijfbaar(const QString& p) override { return m_echt.isSchrijfbaar(p); }
    bool isLeesbaar(const QString& p) override { return m_echt.isLeesbaar(p); }
    bool isUitvoerbaar(const QString& p) override { return m_echt.isUitvoerbaar(p); }
    std::optional<ClsBestandsidentiteit> identiteit(const QString& p, Linkregel links = Linkregel::Volgen) override
    {
        return m_echt.identiteit(p, links);
    }
    bool verwijderBestand(const QString& p) override { return m_echt.verwijderBestand(p); }
    bool kopieerBestand(const QString& v, const QString& n, bool f) override { return m_echt.kopieerBestand(v, n, f); }
    bool hernoem(const QString& v, const QString& n) override { return m_echt.hernoem(v, n); }
    bool hernoemOver(const QString& v, const QString& n) override { return m_echt.hernoemOver(v, n); }
    bool maakLeegBestand(const QString& p) override { return m_echt.maakLeegBestand(p); }
    bool maakMap(const QString& p) override { return m_echt.maakMap(p); }
    bool verwijderLegeMap(const QString& p) override { return m_echt.verwijderLegeMap(p); }
    QString maakUniekeMap(const QString& v) override { return m_echt.maakUniekeMap(v); }
    bool maakPriveMap(const QString& p) override { return m_echt.maakPriveMap(p); }
    QList<ClsVolume> volumes() override { return m_echt.volumes(); }
    QString bestandssysteemType(const QString& p) override { return m_echt.bestandssysteemType(p); }
    std::optional<uint64_t> grootte(const QString& p) override { return m_echt.grootte(p); }
    std::optional<uint64_t> vrijeRuimte(const QString& p) override { return m_vrij ? m_vrij : m_echt.vrijeRuimte(p); }
    QList<ClsMapItem> zoekInMap(const QString& m, const QString& p) override { return m_echt.zoekInMap(m, p); }
    QList<ClsMapItem> lijstMap(const QString& m) override { return m_echt.lijstMap(m); }
    QString volledigPad(const QString& p) override { return m_echt.volledigPad(p); }
    QString echtPad(const QString& p) override { return m_echt.echtPad(p); }
    QString huidigeMap() override { return m_echt.huidigeMap(); }
    int open(const QString& p, Openmodus modus, Linkregel links = Linkregel::Volgen) override
    {
        if (!m_einde.isEmpty() && p.endsWith(m_einde) && (modus == Openmodus::LezenDeelLezen || modus == Openmodus::LezenNietDelen)) {
            m_echt.zetLaatsteFout(EIO);
            return -1;
        }
        return m_echt.open(p, modus, links);
    }
    int64_t lees(int h, void* b, int64_t n) override { return m_echt.lees(h, b, n); }
    int64_t leesBij(int h, uint64_t p, void* b, int64_t n) override { return m_echt.leesBij(h, p, b, n); }
    int64_t schrijf(int h, const void* d, int64_t n) override { return m_echt.schrijf(h, d, n); }
    bool zoekPositie(int h, int64_t p) override { return m_echt.zoekPositie(h, p); }
    bool zetLengte(int h, uint64_t n) override { return m_echt.zetLengte(h, n); }
    bool flush(int h) override { return m_echt.flush(h); }
    bool sluit(int h) override { return m_echt.sluit(h); }
    bool vergrendel(int h) override { return m_echt.vergrendel(h); }
    bool ontgrendel(int h) override { return m_echt.ontgrendel(h); }
    bool flushMap(const QString& m) override { return m_echt.flushMap(m); }
    int laatsteFout() const override { return m_echt.laatsteFout(); }
    void zetLaatsteFout(int f) override { m_echt.zetLaatsteFout(f); }
    QString foutTekst(int f) const override { return m_echt.foutTekst(f); }

private:
    QString m_einde;
    std::optional<uint64_t> m_vrij;
    ClsBestandsdiensten& m_echt;
    ClsBestandsdiensten* m_vorige = nullptr;
};

// Runs actie in a child process and gives its exit code (actie's result); the child ends
// with _exit, so nothing of the parent's state is cleaned up by it.
inline int inKindproces(const std::function<int()>& actie)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(actie());
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace Databasetest
