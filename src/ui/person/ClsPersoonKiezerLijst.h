#pragma once
// A plain chooser over the tree's sorted person list: one line naming the person found
// by the lower-bound search, and a button to choose that person. Stands in until the
// full person list frame is embedded.

#include "ui/person/ClsPersoonKiezer.h"

class ClsDatabase;
class QLabel;
class QPushButton;

class ClsPersoonKiezerLijst : public QWidget, public ClsPersoonKiezer {
    Q_OBJECT
public:
    ClsPersoonKiezerLijst(QWidget* ouder, ClsDatabase* database);

    QWidget* Widget() override { return this; }
    void Rebuild(const ClsPersoonRecord& sjabloon, bool selecteren) override;
    std::optional<ClsPersoonRecord> CurrentPerson() const override;
    // Makes a person current by id (0: none), as a click on its row does.
    void ZetHuidige(uint32_t persoonId);

    QLabel* Regel;
    QPushButton* Kies;

private:
    void toon();

    ClsDatabase* database;
    uint32_t huidige = 0;
};
