#include "online/NsOnlineInstellingen.h"

#include "settings/Nsinstellingen.h"

#include <string>

namespace NsOnlineInstellingen {

namespace {

// The defaults are constant arrays of the program: handed out without a copy, since every
// match request writes the partner key.
QString ofStandaard(const QString& waarde, const char16_t* standaard)
{
    QString eigen = waarde.trimmed();
    if (!eigen.isEmpty())
        return eigen;
    return QString::fromRawData(reinterpret_cast<const QChar*>(standaard),
                                qsizetype(std::char_traits<char16_t>::length(standaard)));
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
