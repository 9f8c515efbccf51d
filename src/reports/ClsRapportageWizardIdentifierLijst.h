#pragma once
// The fourteen words that mark in a wizard file where the report wizard puts the user's
// choices, each with its number (0 to 13). Names are compared exactly, case included.

#include <QString>

#include <cstdint>
#include <map>

struct ClsRapportageWizardIdentifier {
    QString Naam;
    int32_t Nummer = 0;
};

class ClsRapportageWizardIdentifierLijst {
public:
    using Positie = std::map<QString, ClsRapportageWizardIdentifier>::const_iterator;

    // Holds the fourteen identifiers.
    ClsRapportageWizardIdentifierLijst();

    // 1 when stored; -1 when an entry of that name is there, which stays.
    int32_t VoegToe(const ClsRapportageWizardIdentifier& item);
    bool Bevat(const QString& naam) const { return m_items.count(naam) != 0; }
    Positie Find(const QString& naam) const { return m_items.find(naam); }
    Positie End() const { return m_items.end(); }
    static bool IteratorEquals(Positie a, Positie b) { return a == b; }
    const ClsRapportageWizardIdentifier& EntryAt(Positie p) const { return p->second; }
    int32_t Aantal() const { return static_cast<int32_t>(m_items.size()); }
    // The number of the word, -1 for a word that is none of them.
    int32_t Nummer(const QString& woord) const;

private:
    // QString orders by UTF-16 code units: the ordinal order.
    std::map<QString, ClsRapportageWizardIdentifier> m_items;
};
