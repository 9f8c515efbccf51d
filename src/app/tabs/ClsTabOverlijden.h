#pragma once
// The death page (TabOverlijden, page 3): the death, its registration and the disposal
// of the body as fields named after their tags (the window's field handling fills and
// stores them by name), the thumbnails of the death material, the witness panel of the
// death events and the death note.

#include "app/ClsHoofdvensterToegang.h"
#include "app/tabs/ClsTabschaal.h"

#include <QString>
#include <map>

class ClsBetrokkenenpaneel;
class ClsMiniaturen;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;

class ClsTabOverlijden final : public ClsVensterdeel {
public:
    static constexpr int Pagina = 3;

    // The witness panel is placed inside the page; not owned.
    ClsTabOverlijden(ClsHoofdvensterToegang& venster, ClsBetrokkenenpaneel& betrokkenen);
    ~ClsTabOverlijden() override;

    QWidget* Widget() override;
    void Opbouwen(bool getoond) override;
    void Leegmaken() override;
    // Lays the page out for the font-size setting.
    void Schalen();

    // 1 when the page's tab shows the note symbol, else -1.
    int Afbeeldingsindex() const { return m_afbeelding; }
    // A field of the page by its tag name ("_DEATTIME", ...), null for another name.
    QWidget* Veld(const QString& naam) const;
    ClsMiniaturen& Miniaturen() { return *m_miniaturen; }
    QWidget* Gegevenspaneel() { return m_gegevens; }
    QGroupBox* Notitiepaneel() { return m_notitie; }
    QLabel* Lijkbezorgingslabel() { return m_lijkbezorging; }

private:
    void stapel();

    ClsHoofdvensterToegang& m_venster;
    ClsBetrokkenenpaneel& m_betrokkenen;
    QSplitter* m_widget = nullptr;
    QWidget* m_boven = nullptr;
    ClsMiniaturen* m_miniaturen = nullptr;
    QWidget* m_gegevens = nullptr;
    QGroupBox* m_notitie = nullptr;
    QPlainTextEdit* m_notitieveld = nullptr;
    QLabel* m_lijkbezorging = nullptr;
    QLabel* m_lijkbezorgingKnop = nullptr;
    std::map<QString, QWidget*> m_velden;
    std::map<QString, QLabel*> m_labels;
    int m_afbeelding = -1;
};
