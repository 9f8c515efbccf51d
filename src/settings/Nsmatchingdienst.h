#pragma once
// How the program names itself to the online matching service: its partner identifier,
// which every matching request sends and the service's privacy page for partners takes,
// and the host of that page. One program-wide setting each; start-up may replace them (a
// substitute service), and worker threads read them. The identifier is never written to
// the log.

#include <QString>
#include <QUrl>

namespace Nsmatchingdienst {

inline constexpr char16_t StandaardPartnerIdentificatie[] = u"9c51b0d7e2a84f36c0b9d1e7a5f2c8b3";
inline constexpr char16_t StandaardPrivacypaginaHost[] = u"www.myheritage.com";
inline constexpr char16_t PrivacypaginaPad[] = u"/FP/Company/matches-for-partners-privacy-policy.php";

QString PartnerIdentificatie();
void ZetPartnerIdentificatie(const QString& identificatie);
QString PrivacypaginaHost();
void ZetPrivacypaginaHost(const QString& host);

// The privacy page for partners, over https, with the query keys "partner" and "lang"
// (the two-letter code of the interface language).
QUrl PrivacypaginaAdres(const QString& taalcode);

} // namespace Nsmatchingdienst
