#pragma once
// The online matching's identifier and addresses from the preferences, with their defaults
// where a preference is empty (a run that never read the preferences file).

#include <QString>

namespace NsOnlineInstellingen {

const char16_t* StandaardPartnerKey();
QString PartnerKey();
// The matching service's base address, ending in "/".
QString MatchingServiceAddress();
// The online search service: the production address, or with "CallMyHeritageFromKestrum"
// off the test address.
QString VeltaAdres();
// The trusted certificates (PEM file); empty: the system's.
QString CaFile();

} // namespace NsOnlineInstellingen
