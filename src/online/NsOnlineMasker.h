#pragma once
// Secrets never reach a log or the monitor: the partner identifier, and the values of
// "client_key" and "bearer_token" in addresses and bodies, are replaced by a mask before a
// line is written.

#include <QString>

namespace NsOnlineMasker {

inline constexpr char16_t Masker[] = u"********";

QString Maskeer(const QString& tekst);

} // namespace NsOnlineMasker
