#pragma once
// At every start, before the translation files are loaded: what older versions left in the
// program folder is removed, the notes-category file and the old template folder move to
// their current places, the stored template paths follow, and the language files move to
// their current folder. Every step is idempotent; on an installation without old files
// nothing happens. A file or folder is deleted, and a stored path rewritten, only once its
// copy exists in the new place.
//
// The bonus-report package is not offered here: installing a downloaded package belongs to
// the plug-in installer, which checks it first.

#include <QString>

class ClsProgrammamapOpruimen {
public:
    struct Mappen {
        QString programmamap;   // every folder ends in "/"
        QString sjabloonmap;
        QString pluginmap;
        QString taalmap;
        QString programmapad;   // the executable
        static Mappen VanProgramma();
    };

    explicit ClsProgrammamapOpruimen(Mappen mappen = Mappen::VanProgramma());

    void StandaardMappenMaken();
    void BonusRapportenMappen();

    // The preferences were rewritten (then saved to the current profile by the caller).
    bool sjabloonpadenHerschreven() const { return m_herschreven; }

private:
    void verwijder(const QString& pad);
    Mappen m_mappen;
    bool m_herschreven = false;
};
