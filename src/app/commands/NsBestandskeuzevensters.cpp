/*
 * Builds the three file dialogs through one helper, so that they differ only in the flags set on
 * the same dialog class, and reads the chosen paths back into a plain struct. The caller owns the
 * returned dialog; Toon runs it and fills the struct through Keuze.
 */
#include "app/commands/NsBestandskeuzevensters.h"

#include "ui/database/TDlgNieuwBestand.h"

#include <QDialog>

namespace NsBestandskeuzevensters {

namespace {

std::unique_ptr<TDlgNieuwBestand> maak(QObject* eigenaar, const QString& doel, const QString& materiaalmap, bool keuze)
{
    auto venster = std::make_unique<TDlgNieuwBestand>(eigenaar);
    venster->stamboombestand = doel;
    venster->materiaalmap = materiaalmap;
    venster->zetStamboomKeuze(keuze);
    return venster;
}

} // namespace

std::unique_ptr<TDlgNieuwBestand> MaakTerugzetvenster(QObject* eigenaar, const QString& doel, const QString& materiaalmap)
{
    auto venster = maak(eigenaar, doel, materiaalmap, true);
    // The restore writes the tree's log beside it.
    venster->logMeeVervangen = true;
    return venster;
}

std::unique_ptr<TDlgNieuwBestand> MaakNieuwBestandVenster(QObject* eigenaar, const QString& doel, const QString& materiaalmap)
{
    return maak(eigenaar, doel, materiaalmap, false);
}

std::unique_ptr<TDlgNieuwBestand> MaakOpslaanAlsVenster(QObject* eigenaar, const QString& doel, const QString& materiaalmap)
{
    auto venster = maak(eigenaar, doel, materiaalmap, false);
    venster->zetAlleenStamboom(true);
    return venster;
}

ClsBestandskeuze Keuze(const TDlgNieuwBestand& venster)
{
    ClsBestandskeuze keuze;
    keuze.stamboombestand = venster.stamboombestand;
    keuze.materiaalmap = venster.materiaalmap;
    // A ticked box counts only together with a path: a ticked tree box with an empty file name
    // gives stamboom = false.
    keuze.stamboom = venster.stamboomGekozen && !keuze.stamboombestand.isEmpty();
    keuze.materiaal = venster.materiaalGekozen && !keuze.materiaalmap.isEmpty();
    return keuze;
}

bool Toon(TDlgNieuwBestand& venster, ClsBestandskeuze& keuze)
{
    // On any other close, keuze keeps what the caller had in it.
    if (venster.exec() != QDialog::Accepted)
        return false;
    keuze = Keuze(venster);
    return true;
}

} // namespace NsBestandskeuzevensters
