#include "util/Nskestrum.h"

#include "platform/NsThreadId.h"
#include "util/Nskestrumfolder.h"

using namespace Qt::StringLiterals;

namespace Nskestrum {

bool BetaBuild = false;
bool RcBuild = false;
bool DeveloperMode = false;
bool DebugLogging = false;
bool OnlineMonitor = false;

void ZetBouwsoort(uint32_t rcNummer, bool isTestversie, bool ontwikkelaarSchakelaar)
{
    RcBuild = rcNummer != 0;
    BetaBuild = isTestversie && rcNummer == 0;
    DeveloperMode = ontwikkelaarSchakelaar;
}

void PasTestvoorkeurenToe(bool showTestInfo, bool simulatieProduction, bool myHeritageMonitor)
{
    const bool testbouw = BetaBuild;
    if (!testbouw && !showTestInfo) {
        DebugLogging = false;
        OnlineMonitor = false;
        return;
    }
    // The test preferences are read only in a test build; elsewhere they count as off.
    const bool simulatie = testbouw && simulatieProduction;
    const bool monitor = testbouw && myHeritageMonitor;
    DebugLogging = !simulatie;
    BetaBuild = !simulatie;
    OnlineMonitor = !simulatie && monitor;
}

ClsVertaaltabel* Translations = nullptr;
ClsDatabase* OpenDatabase = nullptr;
ClsPersoonHoofdvenster* PersonView = nullptr;
TDlgVraag* QuestionDialog = nullptr;
QAbstractFileIconProvider* SystemImages = nullptr;

QString BackupFileName;
QString VersionText;
QString OnlineServerAddress = QString::fromUtf16(OnlineServerProductie);
QString CaptionSuffix;

int32_t VersionNumber = 0;
bool RepairCorruptFile = false;
bool Silent = false;
uint32_t OnlineMode = 0;
bool Starting = false;
bool Opening = false;
bool Closing = false;
bool TreeClosing = false;
bool FieldUpdateBusy = false;
bool GroupUpdateSuspended = false;
bool TemplateTestMode = false;
bool Testmodus = false;
bool DonateHighlight = false;
int32_t SessionCount = 0;

std::atomic<uint32_t> TableThread{0};
std::atomic<bool> IndexSavingSuspended{false};

ClsThreadRollen ThreadRoles;

QString LayoutIniPathVoor(const QString& programmapad, const QString& programmamap)
{
    QString naam = programmapad.mid(programmapad.lastIndexOf(u'/') + 1);
    const qsizetype punt = naam.lastIndexOf(u'.');
    if (punt > 0)
        naam.truncate(punt);
    return programmamap + naam + u".iniprogram"_s;
}

QString LayoutIniPath()
{
    return LayoutIniPathVoor(Nskestrumfolder::ExecutablePath(), Nskestrumfolder::ProgramFolder());
}

std::optional<int32_t> ClsThreadRollen::zet(uint32_t threadId, int32_t rol)
{
    const std::lock_guard grendel(m_mutex);
    std::optional<int32_t> vorige;
    const auto [plek, nieuw] = m_rollen.try_emplace(threadId, rol);
    if (!nieuw) {
        vorige = plek->second;
        plek->second = rol;
    }
    return vorige;
}

std::optional<int32_t> ClsThreadRollen::rol(uint32_t threadId) const
{
    const std::lock_guard grendel(m_mutex);
    const auto plek = m_rollen.find(threadId);
    if (plek == m_rollen.end())
        return std::nullopt;
    return plek->second;
}

void ClsThreadRollen::herstel(uint32_t threadId, std::optional<int32_t> vorigeRol)
{
    const std::lock_guard grendel(m_mutex);
    if (vorigeRol)
        m_rollen[threadId] = *vorigeRol;
    else
        m_rollen.erase(threadId);
}

void ClsThreadRollen::wis()
{
    const std::lock_guard grendel(m_mutex);
    m_rollen.clear();
}

void ZetStartwaarden()
{
    Starting = true;
    Opening = false;
    Silent = false;
    TemplateTestMode = false;
    IndexSavingSuspended = false;
    DonateHighlight = false;
    ThreadRoles.zet(NsThreadId::huidig(), 2);
    OpenDatabase = nullptr;
    PersonView = nullptr;
    TableThread = 0;
    RepairCorruptFile = false;
    SessionCount = 0;
}

} // namespace Nskestrum

ClsVensterRegister VensterRegister;

int ClsVensterRegister::voegRecordToe(const ClsVensterverwijzing& verwijzing)
{
    const std::lock_guard grendel(m_mutex);
    const auto plek = m_records.try_emplace(verwijzing.soort, verwijzing).first;
    return static_cast<int>(std::distance(m_records.begin(), plek));
}

std::optional<ClsVensterverwijzing> ClsVensterRegister::zoekRecord(VensterSoort soort) const
{
    const std::lock_guard grendel(m_mutex);
    const auto plek = m_records.find(soort);
    if (plek == m_records.end())
        return std::nullopt;
    return plek->second;
}

bool ClsVensterRegister::verwijderRecord(VensterSoort soort)
{
    const std::lock_guard grendel(m_mutex);
    return m_records.erase(soort) > 0;
}

void ClsVensterRegister::wisRecords()
{
    const std::lock_guard grendel(m_mutex);
    m_records.clear();
}

QList<ClsVensterverwijzing> ClsVensterRegister::records() const
{
    const std::lock_guard grendel(m_mutex);
    QList<ClsVensterverwijzing> lijst;
    lijst.reserve(static_cast<qsizetype>(m_records.size()));
    for (const auto& [soort, verwijzing] : m_records)
        lijst.append(verwijzing);
    return lijst;
}

int ClsVensterRegister::aantal() const
{
    const std::lock_guard grendel(m_mutex);
    return static_cast<int>(m_records.size());
}

int32_t ClsVensterRegister::grootte() const
{
    return aantal() * static_cast<int32_t>(sizeof(ClsVensterverwijzing));
}
