/*
 * Gathers person ids from several threads in a set behind a mutex and turns their number into a
 * translated closing sentence. The sentence depends on the privacy settings at the moment it is
 * asked for, not on those in force while counting.
 */
#include "settings/ClsPrivacytelling.h"

#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/Vertaal.h"

#include <QLocale>

using namespace Qt::StringLiterals;

void ClsPrivacytelling::voegToe(uint32_t persoonId)
{
    const std::lock_guard slot(m_mutex);
    m_ids.insert(persoonId);
}

bool ClsPrivacytelling::bevat(uint32_t persoonId) const
{
    const std::lock_guard slot(m_mutex);
    return m_ids.contains(persoonId);
}

size_t ClsPrivacytelling::aantal() const
{
    const std::lock_guard slot(m_mutex);
    return m_ids.size();
}

QString ClsPrivacytelling::Verslag(int32_t modus) const
{
    // Only aantal() takes the lock. Holding it here as well would block, as std::mutex is not
    // recursive.
    return Verslag(modus, aantal());
}

QString ClsPrivacytelling::Verslag(int32_t modus, size_t aantal)
{
    const auto& privacy = Nsinstellingen::PreferencesPrivacy;
    // The switched-off filter is tested first, so its message wins whatever the mode.
    if (!privacy.Active)
        return Vertaal(u"Privacyfilter niet toegepast (het privacyfilter staat uit)"_s);
    if (modus != PrivacyModusPerThread::Controle)
        return Vertaal(u"Privacyfilter niet toegepast"_s);
    // A fixed Dutch locale groups digits the same on any system: 1234 becomes "1.234".
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    // Shown reduced, a person is still in the output: "afgeschermd" says what happened.
    return nl.toString(qulonglong(aantal)) + u' ' + Vertaal(aantal == 1 ? u"persoon"_s : u"personen"_s) + u' '
        + Vertaal(privacy.PublishNothing ? u"niet opgenomen wegens privacy"_s : u"afgeschermd wegens privacy"_s);
}
