#pragma once
// The selection-rule vocabulary: the fixed, ordered list of 317 rows from which rules are
// put together and described. Each row has a kind (the list it belongs to), an id (what a
// condition stores for it: a group, field, operator or value id, equal to the template
// language's token number where one exists), a caption (the Dutch source text; readers
// translate it when they show it) and a value type (the kind of the list offered once the
// row is chosen; -1 in the three blank rows).
//
// Kinds: 0, 1, 2 the blank rows (a typed value, no value, the chosen row is the value);
// 3 the groups; 15, 16, 17 the operators of text, date and number fields, 43 two further
// operators; 4, 5, 10, 12, 37, 38, 42, 44 the value lists; the rest the field lists of the
// groups. Kind 30 has no rows.
//
// Constant data, built once on first use and never changed: safe to read from any thread.

#include <QString>
#include <cstdint>
#include <vector>

struct RuleVocabularyEntry {
    int32_t kind = 0;
    int32_t id = 0;
    QString caption;
    int32_t valueType = -1;

    RuleVocabularyEntry(int32_t k, int32_t i, QString c, int32_t vt)
        : kind(k), id(i), caption(std::move(c)), valueType(vt)
    {
    }
};

// The 317 rows in their fixed order.
const std::vector<RuleVocabularyEntry>& RuleVocabularyList();
