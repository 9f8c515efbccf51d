#pragma once
// Whether the maker's download page announces a newer program than the running one.

#include <QString>

class ClsWwwWrapper;

namespace Nskestrum {

// The page that announces the published version in a line "currentversion=a.b.c.d".
inline constexpr char16_t DownloadPagina[] = u"https://www.kestrum.nl/download/kestrum.kplg";

// Never fails: offline, an unreadable page or a page without a valid version give false.
bool IsNewerVersionAvailable();
bool IsNewerVersionAvailable(ClsWwwWrapper& www, const QString& pagina);

} // namespace Nskestrum
