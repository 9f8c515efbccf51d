#pragma once
// The dialogs of the File commands that choose where a tree is written: the restore of a
// backup archive (tree file and material folder, each with its check box), New (tree file
// and an optional material folder) and save as (the tree file alone). All three are the
// new-file dialog in their layout.

#include <QString>
#include <memory>

class QObject;
class TDlgNieuwBestand;

struct ClsBestandskeuze {
    QString stamboombestand;
    QString materiaalmap;
    bool stamboom = false;   // the tree box ticked and a tree file given
    bool materiaal = false;  // the material box ticked and a folder given
};

namespace NsBestandskeuzevensters {

// The restore dialog, filled with the proposed tree file and material folder.
std::unique_ptr<TDlgNieuwBestand> MaakTerugzetvenster(QObject* eigenaar, const QString& doel, const QString& materiaalmap);
// The dialog of New, filled with the proposed tree file and material folder.
std::unique_ptr<TDlgNieuwBestand> MaakNieuwBestandVenster(QObject* eigenaar, const QString& doel, const QString& materiaalmap);
// The save-as dialog, filled with the open tree's file.
std::unique_ptr<TDlgNieuwBestand> MaakOpslaanAlsVenster(QObject* eigenaar, const QString& doel, const QString& materiaalmap);
// What the user chose in a dialog that was closed with OK.
ClsBestandskeuze Keuze(const TDlgNieuwBestand& venster);
// Shows the dialog modally; false when it was not closed with OK.
bool Toon(TDlgNieuwBestand& venster, ClsBestandskeuze& keuze);

} // namespace NsBestandskeuzevensters
