/*
 * Passes the chooser's calls on to a TCmpPersonenlijst. During the bijKiezen call m_gekozen holds
 * the chosen id and CurrentPerson looks that person up in the open database; otherwise it gives
 * the list's current row.
 */
#include "ui/person/ClsPersoonKiezerPersonenlijst.h"

#include "database/ClsDatabase.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "ui/lists/TCmpPersonenlijst.h"
#include "util/Nskestrum.h"

ClsPersoonKiezerPersonenlijst::ClsPersoonKiezerPersonenlijst(QWidget* ouder)
    : Lijst(new TCmpPersonenlijst(ouder, true))
{
    Lijst->StatusBar->hide();
    Lijst->PnlTop->hide();
    Lijst->BijKiezen = [this](uint32_t persoonId) {
        m_gekozen = persoonId;
        if (bijKiezen)
            bijKiezen();
        // Back to 0, or CurrentPerson would go on giving this person after the row changed.
        m_gekozen = 0;
    };
}

ClsPersoonKiezerPersonenlijst::~ClsPersoonKiezerPersonenlijst() = default;

QWidget* ClsPersoonKiezerPersonenlijst::Widget()
{
    return Lijst;
}

void ClsPersoonKiezerPersonenlijst::Rebuild(const ClsPersoonRecord& sjabloon, bool selecteren)
{
    Lijst->Rebuild(sjabloon, selecteren);
    Lijst->PnlTop->hide();
}

std::optional<ClsPersoonRecord> ClsPersoonKiezerPersonenlijst::CurrentPerson() const
{
    if (m_gekozen != 0) {
        ClsDatabase* db = Nskestrum::OpenDatabase;
        return db != nullptr ? db->zoekPersoonRecord(m_gekozen) : std::nullopt;
    }
    return Lijst->CurrentPerson();
}
