#include "settings/PrivacyModusPerThread.h"

#include "platform/NsThreadId.h"
#include "util/Nskestrum.h"

namespace PrivacyModusPerThread {

int32_t Modus(uint32_t threadId)
{
    return Nskestrum::ThreadRoles.rol(threadId).value_or(Controle);
}

void ZetModus(uint32_t threadId, int32_t modus)
{
    Nskestrum::ThreadRoles.zet(threadId, modus);
}

void Verwijder(uint32_t threadId)
{
    Nskestrum::ThreadRoles.herstel(threadId, std::nullopt);
}

int32_t HuidigeModus()
{
    return Modus(NsThreadId::huidig());
}

void ZetHuidigeModus(int32_t modus)
{
    ZetModus(NsThreadId::huidig(), modus);
}

} // namespace PrivacyModusPerThread

ClsPrivacymodusVanWerker::ClsPrivacymodusVanWerker(uint32_t threadId, int32_t modus) : m_threadId(threadId)
{
    PrivacyModusPerThread::ZetModus(m_threadId, modus);
}

ClsPrivacymodusVanWerker::~ClsPrivacymodusVanWerker()
{
    PrivacyModusPerThread::Verwijder(m_threadId);
}

ClsTijdelijkePrivacymodus::ClsTijdelijkePrivacymodus(int32_t modus)
    : m_threadId(NsThreadId::huidig()), m_vorige(Nskestrum::ThreadRoles.zet(m_threadId, modus))
{
}

ClsTijdelijkePrivacymodus::~ClsTijdelijkePrivacymodus()
{
    Nskestrum::ThreadRoles.herstel(m_threadId, m_vorige);
}
