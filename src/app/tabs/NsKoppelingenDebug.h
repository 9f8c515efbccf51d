#pragma once
// The raw link view: the material rows of the shown person and every stored person link
// around the person, as fixed-width text with the numbers the records hold. Fixed Dutch
// texts, not translated.

#include <QString>
#include <QStringList>
#include <cstdint>

class ClsDatabase;
class ClsPersoonHoofdvenster;

namespace NsKoppelingenDebug {

QString RolDebugNaam(int rol);
QString RelatievormDebugNaam(uint32_t vorm);
QString HuwelijkssoortDebugNaam(int32_t soort);
// The text filled up with the character, or cut, to exactly the width.
QString Kolom(const QString& tekst, int breedte, QChar vul = u' ');

// The link block of one person: "Persoon" and a line per link.
void KoppelingenDebugTekst(ClsDatabase& database, uint32_t persoonId, QStringList& regels);
// The whole text of the view.
QStringList Tekst(ClsDatabase& database, const ClsPersoonHoofdvenster& view);

} // namespace NsKoppelingenDebug
