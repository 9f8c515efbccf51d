#include "online/NsOnlineInstellingen.h"

#include "settings/Nsinstellingen.h"

namespace NsOnlineInstellingen {

namespace {

QString ofStandaard(const QString& waarde, const char16_t* standaard)
{
    return waarde.trimmed().isEmpty() ? QString::fromUtf16(standaard) : waarde.trimmed();
}

} // namespace

const char16_t* StandaardPartnerKey() { return Nsinstellingen::StandaardPartnerKey; }

QString PartnerKey()
{
    return ofStandaard(Nsinstellingen::PreferencesOnlineServicesMyHeritage.PartnerKey, Nsinstellingen::StandaardPartnerKey);
}

QString MatchingServiceAddress()
{
    QString adres = ofStandaard(Nsinstellingen::PreferencesOnlineServicesMyHeritage.MatchingServiceAddress,
                                Nsinstellingen::StandaardMatchingServiceAddress);
    if (!adres.endsWith(u'/'))
        adres += u'/';
    return adres;
}

QString VeltaAdres()
{
    const auto& s = Nsinstellingen::PreferencesOnlineServicesMyHeritage;
    return s.CallMyHeritageFromKestrum ? ofStandaard(s.VeltaAddress, Nsinstellingen::StandaardVeltaAddress)
                                       : ofStandaard(s.VeltaTestAddress, Nsinstellingen::StandaardVeltaTestAddress);
}

QString CaFile() { return Nsinstellingen::PreferencesOnlineServicesMyHeritage.CaFile.trimmed(); }

} // namespace NsOnlineInstellingen
