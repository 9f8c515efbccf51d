#include "online/ClsMyHeritageAccessToken.h"

void ClsMyHeritageAccessToken::Clear()
{
    m_tekst.clear();
    m_expiry = ClsDatumEnTijd(ClsDatum(), ClsTijd(0u));
    m_attempts = 0;
    m_valid = false;
}

void ClsMyHeritageAccessToken::SetExpiry(const ClsDatumEnTijd& moment)
{
    m_expiry = moment;
    IsValid();
}

bool ClsMyHeritageAccessToken::IsValid()
{
    ClsDatumEnTijd grens = m_expiry;
    // An empty date (or one before 1900) cannot be shifted and is never valid.
    m_valid = grens.datum().jaar() > 1899 && grens.TelTijdOp(0, -30, 0, 0)
        && ClsDatumEnTijd::Vergelijk(grens, ClsDatumEnTijd::Nu()) > 0;
    return m_valid;
}

ClsMyHeritageAccessToken& ClsMyHeritageAccessToken::Assign(const ClsMyHeritageAccessToken& ander)
{
    if (this != &ander) {
        m_tekst = ander.m_tekst;
        m_expiry = ander.m_expiry;
        m_attempts = ander.m_attempts.load();
        m_valid = ander.m_valid;
    }
    return *this;
}

ClsDatumEnTijd ClsMyHeritageAccessToken::ExpiryVanaf(const ClsDatumEnTijd& nu, int32_t minuten)
{
    ClsDatumEnTijd moment = nu;
    if (minuten <= 0)
        return moment;
    moment.TelDagenOp(minuten / 1440);
    moment.TelTijdOp(int16_t((minuten % 1440) / 60), int16_t(minuten % 60), 0, 0);
    return moment;
}
