#pragma once
// Helpers for the database tests: a tree in a temporary folder, made and opened the way
// the program makes and opens one, with scripted user services; persons, relations and
// links built in one call; and a second process for the lock and crash tests.

#include "database/ClsDatabase.h"
#include "database/Stamboombestanden.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsDoorgeefbestandsdiensten.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "util/ClsLog.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
class OnopenbaarBestand final : public ClsDoorgeefbestandsdiensten {
public:
    explicit OnopenbaarBestand(QString einde, std::optional<uint64_t> vrij = std::nullopt)
        : ClsDoorgeefbestandsdiensten(Bestandsdiensten()), m_einde(std::move(einde)), m_vrij(vrij)
    {
        m_vorige = vervangDienst(&ClsDiensten::bestandsdiensten, static_cast<ClsBestandsdiensten*>(this));
    }
    ~OnopenbaarBestand() override { vervangDienst(&ClsDiensten::bestandsdiensten, m_vorige); }
    OnopenbaarBestand(const OnopenbaarBestand&) = delete;
    OnopenbaarBestand& operator=(const OnopenbaarBestand&) = delete;

    std::optional<uint64_t> vrijeRuimte(const QString& p) override { return m_vrij ? m_vrij : echt().vrijeRuimte(p); }
    int open(const QString& p, Openmodus modus, Linkregel links = Linkregel::Volgen) override
    {
        if (!m_einde.isEmpty() && p.endsWith(m_einde) && (modus == Openmodus::LezenDeelLezen || modus == Openmodus::LezenNietDelen)) {
            echt().zetLaatsteFout(EIO);
            return -1;
        }
        return echt().open(p, modus, links);
    }
    // Not offered: every read comes by name through open, which refuses the file.
    int openMap(const QString& p) override { return ClsBestandsdiensten::openMap(p); }
    int openOnder(int map, const QString& naam, Openmodus m) override { return ClsBestandsdiensten::openOnder(map, naam, m); }

private:
    QString m_einde;
    std::optional<uint64_t> m_vrij;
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

// The archive marks that a disk keeps with the files of a working folder are not put back
// after a crash test's loss of power: set on every file there, so that the next open takes
// the folder up as kept edits whatever it holds, as it would after a real loss of power.
inline void markeerWerkbestandenGewijzigd(const QString& werkmap)
{
    for (const QFileInfo& i : QDir(werkmap).entryInfoList(QDir::Files)) {
        const QString pad = i.filePath();
        Bestandsdiensten().zetAttributen(pad, Bestandsdiensten().attributen(pad).value_or(0) | Bestandsattribuut::Archief);
    }
}

// A new empty tree at pad, made as the program makes one, and opened in direct mode; null
// when either fails.
inline std::unique_ptr<ClsDatabase> maakNieuweStamboom(const QString& pad)
{
    zorgVoorPakker();
    {
        ClsDatabase nieuw(pad, Directmodus);
        if (!nieuw.nieuweStamboom(QString()))
            return nullptr;
    }
    auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
    if (!db->openStamboom(false))
        return nullptr;
    return db;
}

// Where two sessions on the tree at pad meet: its working folder, the lock and the mark of
// an import in it.
inline QStringList ontmoetingspunten(const QString& pad)
{
    const QString werkmap = WerkmapVanStamboom(pad);
    return {werkmap, werkmap + u'/' + QString::fromUtf16(Slotbestandsnaam),
            werkmap + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam)};
}

} // namespace Databasetest
