#pragma once
// The chooser of the add-or-link dialog: the person list frame in pick mode, without its
// status bar and top panel (the dialog's own fields are the search), positioned at the
// first person not sorting before the typed one. A double click on a row chooses; on a
// partner or parent line it chooses that partner or parent.

#include "ui/person/ClsPersoonKiezer.h"

class TCmpPersonenlijst;

class ClsPersoonKiezerPersonenlijst : public ClsPersoonKiezer {
public:
    // The list is a child of ouder (Qt owns it).
    explicit ClsPersoonKiezerPersonenlijst(QWidget* ouder);
    ~ClsPersoonKiezerPersonenlijst() override;

    QWidget* Widget() override;
    void Rebuild(const ClsPersoonRecord& sjabloon, bool selecteren) override;
    std::optional<ClsPersoonRecord> CurrentPerson() const override;

    TCmpPersonenlijst* Lijst;

private:
    uint32_t m_gekozen = 0;   // the person a double click chose; 0: the current row's
};
