/*
 * Carries three import switches from the INI file into a ClsGedcom: Lees reads them into a value,
 * ZetOp copies that value onto the import.
 */
#include "gedcom/GedcomImportopties.h"

#include "gedcom/ClsGedcom.h"
#include "platform/ClsIniBestand.h"

GedcomImportopties GedcomImportopties::Lees(const QString& iniPad)
{
    const ClsIniBestand ini(iniPad);
    // Starts with the header's defaults, which each read below passes as its fallback, so they are
    // defined only there.
    GedcomImportopties opties;
    opties.convertName = ini.leesBool(Sectie, u"ConvertName", opties.convertName);
    opties.convertPrefix = ini.leesBool(Sectie, u"ConvertPrefix", opties.convertPrefix);
    opties.unknownToNote = ini.leesBool(Sectie, u"UnknownToNote", opties.unknownToNote);
    return opties;
}

void GedcomImportopties::ZetOp(ClsGedcom& import) const
{
    import.ConvertName = convertName;
    import.ConvertPrefix = convertPrefix;
    import.UnknownToNote = unknownToNote;
}
