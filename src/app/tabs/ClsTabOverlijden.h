#pragma once
// The death page (TabOverlijden, page 3): the death, its registration and the disposal
// of the body as fields named after their tags (the window's field handling fills and
// stores them by name), the thumbnails of the death material, the witness panel of the
// death events and the death note.

#include "app/tabs/ClsGebeurtenistab.h"
#include "app/tabs/ClsIndeling.h"

#include <QString>
#include <map>

class QGroupBox;
class QLabel;

class ClsTabOverlijden final : public ClsGebeurtenistab {
public:
    static constexpr int Pagina = 3;

    // The witness panel is placed inside the page; not owned.
    ClsTabOverlijden(ClsHoofdvensterToegang& venster, ClsBetrokkenenpaneel& betrokkenen);

    void Opbouwen(bool getoond) override;
    // Lays the page out for the font-size setting.
    void Schalen();

    QWidget* Gegevenspaneel() { return m_gegevens; }
    QGroupBox* Notitiepaneel() { return m_notitie; }
    QLabel* Lijkbezorgingslabel() { return m_lijkbezorging; }

private:

    QLabel* m_lijkbezorging = nullptr;
    QLabel* m_lijkbezorgingKnop = nullptr;
    std::map<QString, QLabel*> m_labels;
};
