#pragma once
// The question asked before a list report while the privacy filter is on: whether the
// report takes the filter into account. maak runs unless the user cancels; afterwards the
// main thread is back in its standing mode.

#include "settings/PrivacyModusPerThread.h"
#include "ui/settings/TDlgPrivacyFilter.h"
#include "util/ClsLog.h"

#include <QString>

#include <memory>

template <class Maak>
void MetPrivacyvraag(Maak&& maak)
{
    const QString vraag = QStringLiteral(
        "Het privacyfilter is actief. Daardoor worden mogelijk niet alle gegevens in het rapport opgenomen. Moet bij "
        "het maken van het rapport rekening gehouden worden met het privacyfilter?");
    TDlgPrivacyFilter* dialoog = TDlgPrivacyFilter::Instantie();
    if (dialoog != nullptr && dialoog->Ask(vraag, PrivacyModusPerThread::GeenControleLijst))
        return;
    // The main thread's standing mode comes back on every way out.
    struct Terug {
        ~Terug() { PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::GeenControle); }
    } terug;
    // The list says in the log what the filter held back, as every report does.
    const int32_t modus = PrivacyModusPerThread::HuidigeModus();
    const auto telling = std::make_shared<ClsPrivacytelling>();
    {
        const ClsTijdelijkePrivacymodus privacy(modus, telling);
        maak();
    }
    ClsLog::Instantie().Schrijf(telling->Verslag(modus));
}
