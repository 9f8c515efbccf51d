/*
 * Shows the display name of one person with a button to choose that person, and keeps nothing of
 * the person but the id in huidige, 0 for none. Rebuild and ZetHuidige set that id and then call
 * toon, which shows the record CurrentPerson looks up afresh.
 */
#include "ui/person/ClsPersoonKiezerLijst.h"

#include "database/ClsDatabase.h"
#include "util/Vertaal.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ClsPersoonKiezerLijst::ClsPersoonKiezerLijst(QWidget* ouder, ClsDatabase* database) : QWidget(ouder), database(database)
{
    setObjectName(QStringLiteral("Personenlijst"));
    Regel = new QLabel(this);
    Kies = new QPushButton(Vertaal(QStringLiteral("Kies")), this);
    auto* indeling = new QVBoxLayout(this);
    indeling->addWidget(Regel);
    indeling->addWidget(Kies, 0, Qt::AlignLeft);
    indeling->addStretch();
    connect(Kies, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a click without a handler does nothing.
        if (bijKiezen)
            bijKiezen();
    });
}

void ClsPersoonKiezerLijst::Rebuild(const ClsPersoonRecord& sjabloon, bool selecteren)
{
    // Cleared first: without selecteren or a database, or on a negative position, nobody stays
    // current.
    huidige = 0;
    if (database && selecteren) {
        const int32_t positie = database->positieInPersonenlijst(sjabloon);
        if (positie >= 0)
            huidige = database->personen[uint32_t(positie)].Id;
    }
    toon();
}

std::optional<ClsPersoonRecord> ClsPersoonKiezerLijst::CurrentPerson() const
{
    if (!database || huidige == 0)
        return std::nullopt;
    return database->zoekPersoonRecord(huidige);
}

void ClsPersoonKiezerLijst::ZetHuidige(uint32_t persoonId)
{
    huidige = persoonId;
    toon();
}

void ClsPersoonKiezerLijst::toon()
{
    const std::optional<ClsPersoonRecord> p = CurrentPerson();
    Regel->setText(p && database ? database->persoonWeergavenaam(*p, true, false) : QString());
}
