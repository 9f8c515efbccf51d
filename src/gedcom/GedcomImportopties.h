#pragma once
// The options of a GEDCOM import that the import window keeps in the layout file: the
// window shows them and stores the user's choice, and an import started from the command
// line runs with that last choice, so that both treat one file alike.

#include <QString>

class ClsGedcom;

struct GedcomImportopties {
    bool convertName = false;     // names in capitals rewritten in capitals and small letters
    bool convertPrefix = true;    // a name prefix in its own field
    bool unknownToNote = false;   // unsupported lines into a note

    // The stored choice in the INI file; a value not stored keeps its default above.
    static GedcomImportopties Lees(const QString& iniPad);
    // Sets the options of an import that has not started yet.
    void ZetOp(ClsGedcom& import) const;

    static constexpr char16_t Sectie[] = u"GEDCOM import";
};
