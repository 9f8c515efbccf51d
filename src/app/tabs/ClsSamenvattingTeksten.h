#pragma once
// What the summary of the person shown says outside the tabs: the window caption, the
// labels and hints of the baptism and burial rows, the captions of the four family panels
// and the captions of tabs Feiten and Groepen. Plain texts from plain values; the window
// puts them on its controls.

#include "store/ClsPersoonRecord.h"

#include <QString>
#include <cstdint>

class ClsDatabase;

class ClsSamenvattingTeksten {
public:
    struct Titelgegevens {
        int iniBestanden = 0;          // files "*.ini" in the program folder
        QString voorkeurenbestand;     // the preferences file in use
        QString stamboomMap;           // with its trailing separator
        QString stamboomNaam;          // without extension
        uint32_t aantalPersonen = 0;
        QString voornamen, tussenvoegsel, achternaam;   // the texts of the name fields
        int64_t verwantschapWaarde = 0;
        uint32_t persoonId = 0;
        uint32_t referentieId = 0;
    };
    static QString Venstertitel(const Titelgegevens& g);
    // The caption data of the open tree and the person shown, with the texts of the three
    // name fields: the ini files of the program folder, the preferences file in use, the
    // tree's folder and name, its person count and the reference person.
    static Titelgegevens HuidigeTitelgegevens(const ClsDatabase& database, const ClsPersoonRecord& persoon,
                                        const QString& voornamen, const QString& tussenvoegsel, const QString& achternaam);
    // " [n]" for an ancestor of the reference person, " [...]" past the overflow marker,
    // " [1]" for the reference person, else empty.
    static QString Vooroudermarkering(int64_t waarde, uint32_t persoonId, uint32_t referentieId);

    // The texts of the baptism row by the birth ritual (0 baptism, 1 circumcision).
    struct Geboorteritueel {
        QString labelHint, datumHint, label, plaatsHint, tabLabel;
        bool doopKoppelen = true;
        bool besnijdenisKoppelen = false;
    };
    static Geboorteritueel GeboorteritueelTeksten(int ritueel, bool persoonGetoond);

    // The texts of the burial row by the form of disposal (0 to 5); false for another value,
    // which leaves the texts as they are.
    struct Lijkbezorging {
        QString labelHint, datumHint, label, plaatsHint, tabLabel;
    };
    static bool LijkbezorgingTeksten(int vorm, bool persoonGetoond, Lijkbezorging& teksten);

    // A family panel's caption bar.
    static QString PaneelTitel(const QString& tekst);
    // "Kinderen" or "Kinderloos", with " (n)" when there are children.
    static QString KinderenTitel(bool kinderloos, size_t aantalKinderen);

    // "Feiten " with n, and ":m" for the events of others the person takes part in.
    static QString FeitenTitel(size_t feiten, size_t betrokkenBij);
    static int FeitenAfbeelding(size_t feiten, bool feitenMarkeren) { return feiten > 0 && feitenMarkeren ? 4 : -1; }
    // The tab ("Groepen 3") and the panel ("Groepen (3)").
    static QString GroepenTabTitel(size_t groepen);
    static QString GroepenPaneelTitel(size_t groepen);
    static QString GroepPersonenTitel(bool bezig, size_t personen);
};
