#pragma once
// What the add-or-link dialog needs of the person list it embeds: a widget, a rebuild
// that makes current the first person not sorting before a template, the current person,
// and a call when the user chooses a row.

#include "store/ClsPersoonRecord.h"

#include <QWidget>
#include <functional>
#include <optional>

class ClsPersoonKiezer {
public:
    virtual ~ClsPersoonKiezer() = default;
    virtual QWidget* Widget() = 0;
    virtual void Rebuild(const ClsPersoonRecord& sjabloon, bool selecteren) = 0;
    virtual std::optional<ClsPersoonRecord> CurrentPerson() const = 0;

    std::function<void()> bijKiezen;
};
