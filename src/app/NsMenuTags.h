#pragma once
// The Tags of the main window's shared-handler menu items, fixed here rather than taken
// from the design: the maintenance items of Stamboom > Onderhoud carry the number of their
// value list (0 to 23), and the items that add a person in a role at an event or change a
// link's role carry that link role. The window applies the table at start-up.

#include <cstdint>
#include <span>

class QObject;

namespace NsMenuTags {

struct Tag {
    const char* naam;   // the item's object name
    int32_t tag;
};

// Stamboom > Onderhoud, in list order.
std::span<const Tag> Onderhoud();
// The role items: for every role the item for a new person and the item that changes a
// link to it.
std::span<const Tag> Rollen();

// Sets the "Tag" property of every object below venster named in the tables; the number of
// objects found.
int TagsZetten(QObject& venster);

} // namespace NsMenuTags
