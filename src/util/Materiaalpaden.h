#pragma once
// Stored material paths and texts: the folder placeholders of a tree and the
// "[*" ... "*]" marked passages; and the material type of a file extension.

#include <QString>
#include <array>

// The folders that the placeholders stand for, as the tree's properties hold them
// ("Path"/"Files" and "Alias"/"Kestrum1" to "Kestrum4"), inserted exactly as they are.
struct MateriaalMappen {
    QString materiaal;             // "$MATERIAAL"
    std::array<QString, 4> alias;  // "$AliasKestrum1map" .. "$AliasKestrum4map"
};

// Mark modes: 0 drops the marked passages with their marks, 1 keeps their text and
// drops only the marks, 2 leaves the text alone; any other mode gives the empty text.
// Then every placeholder is replaced by its folder, or by nothing when
// plaatshoudersLeeg is set. The result keeps the stored form ("\" separators), since
// most callers write it into reports, exports and requests rather than open it.
QString ExpandMaterialPath(const QString& pad, int markeerModus, bool plaatshoudersLeeg, const MateriaalMappen& mappen);
// Whether the text holds a mark ("[*", "*]") or a placeholder ('$'): without either,
// ExpandMaterialPath gives it back as it is in modes 0 to 2.
bool HeeftMarkeringOfPlaatshouder(const QString& tekst);

// A stored material file path as a path to open on this system: expanded with its
// folders and with "\" turned into "/". A drive letter cannot be resolved here and
// stays; the alias folders are how a user maps one.
QString MaterialFilePath(const QString& pad, const MateriaalMappen& mappen);

// 0 picture, 2 film, 3 sound, 4 anything else; the extension with its leading dot,
// compared without regard to case.
int MaterialTypeOfExtension(const QString& extensie);

// The file a stored material name stands for: the material folder and the name joined
// with exactly one "/", a stored "\" read as "/". Empty when no folder is set (never a
// lookup in the working folder), when the name is empty, and when the name leads outside
// the folder (a "..", an absolute name, a drive letter): such a file counts as missing.
QString MateriaalBestand(const QString& materiaalmap, const QString& opgeslagen);

// Whether a path lies inside the folder: a prefix test on whole path components of both
// paths with "\" read as "/" and "." and ".." resolved; the folder itself is not inside.
bool LigtInMap(const QString& map, const QString& pad);
