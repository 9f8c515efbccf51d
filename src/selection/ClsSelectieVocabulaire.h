#pragma once
// The one index over the rule vocabulary: the captions and rows of each kind in
// vocabulary order (a position in a list filled from the captions is a position in the
// rows), the lookups by id, the conversions between the number a condition stores for an
// enumerated field and the id of the value row that stands for it, and the text of such a
// number. Built once, whichever thread asks first, and only read afterwards.

#include "selection/RuleVocabularyList.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <vector>

// A lookup by id found no row. The message is the vocabulary's own; the user is shown
// Melding, in the program's language.
class ClsOnbekendToken : public std::runtime_error {
public:
    ClsOnbekendToken() : std::runtime_error("Unknow token") {}
    static QString Melding()
    {
        return QStringLiteral("De selectieregel bevat een onderdeel dat het programma niet kent");
    }
};

class ClsSelectieVocabulaire {
public:
    static const ClsSelectieVocabulaire& Instance();

    // The captions of a kind; nullptr for a kind without rows.
    const QStringList* FieldsOfGroup(int32_t kind) const;
    // The row at a position of the kind's list; the position must lie within it.
    const RuleVocabularyEntry& EntryAt(int32_t kind, int positie) const;
    // The position of the first row of the kind with that caption, case ignored; -1 if none.
    int IndexOf(int32_t kind, const QString& caption) const;
    // The first row with the id (of any kind, or of the kind); ClsOnbekendToken when none.
    const RuleVocabularyEntry& EntryById(int32_t id) const;
    const RuleVocabularyEntry& EntryByKindAndId(int32_t kind, int32_t id) const;
    // The same without raising: nullptr when none.
    const RuleVocabularyEntry* ZoekOpKindEnId(int32_t kind, int32_t id) const;
    // The caption of the first row with the id; empty when none.
    QString CaptionOf(int32_t id) const;

    // The stored number of a value row; -1 for any other id. The event field has its own.
    static int32_t ValueOfEntryId(int32_t id);
    static int32_t EventValueOfEntryId(int32_t id);
    // The value row that a stored number of the field stands for; 127 when none.
    static int32_t EntryIdOfValue(int32_t veld, int32_t waarde);
    // The stored number of the field as text: a date, a time, a word or the number.
    static QString ValueText(int32_t veld, int32_t waarde);

private:
    ClsSelectieVocabulaire();

    std::map<int32_t, QStringList> m_captions;
    std::map<int32_t, std::vector<const RuleVocabularyEntry*>> m_rijen;
    std::unordered_map<int32_t, const RuleVocabularyEntry*> m_eersteMetId;
    std::unordered_map<int64_t, const RuleVocabularyEntry*> m_eersteMetKindEnId;
};
