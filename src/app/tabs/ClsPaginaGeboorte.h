#pragma once
// Tab Geboorte (TabGeboorte, page 1): the birth, its registration and the baptism of the
// person shown, the persons involved in these events (GrdGetuigen) with the change of
// their role, the birth note and the thumbnails of the media of the three birth events.
//
// The edit fields carry the names of the person's fields (_BIRTTIME, _BAPTDATE2, ...); the
// window's field mechanism fills and stores them by name, as it does for its own fields.

#include "app/tabs/ClsPagina.h"

#include <array>
#include <memory>

class ClsHtmlGridDoel;
class ClsMiniaturen;
class QCheckBox;
class QMenu;
class QPlainTextEdit;
class QSplitter;

class ClsPaginaGeboorte : public ClsPagina {
    Q_OBJECT
public:
    static constexpr int Pagina = 1;
    // The roles of the "Rol wijzigen" menu, in menu order.
    static constexpr std::array<int, 9> Rollen{21, 23, 9, 25, 27, 11, 29, 31, 33};

    explicit ClsPaginaGeboorte(ClsHoofdvensterToegang& venster, QWidget* ouder = nullptr);
    ~ClsPaginaGeboorte() override;

    void Opbouwen(bool getoond) override;   // TabGeboorteOpbouwen
    void Leegmaken() override;

    void TabGeboorteOpbouwen();
    // Lays the fields out for the font-size preference.
    void TabGeboorteIndelen();
    // Gives the link of the selected involved person the role; refreshes the window.
    void RolGeboorteWijzigen(int rol);
    int RijGetuigenGrid() const;

    ClsHtmlGrid* GrdGetuigen() const { return m_grdGetuigen; }
    ClsMiniaturen* ThumbnailListGeboorte() const { return m_miniaturen; }
    QPlainTextEdit* Notitie() const { return m_notitie; }
    QMenu* PupGebGetuigen() const { return m_pupGetuigen; }
    QMenu* MenuRolGeboorteWijzigen() const { return m_menuRol; }
    QWidget* NotitiePaneel() const { return m_pnlNotitie; }

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    QWidget* m_pnlTop;
    QWidget* m_pnlGegevens;
    QWidget* m_pnlGetuigen;
    QWidget* m_pnlNotitie;
    QSplitter* m_splitter;
    ClsMiniaturen* m_miniaturen;
    ClsHtmlGrid* m_grdGetuigen;
    QPlainTextEdit* m_notitie;
    QMenu* m_pupGetuigen;
    QMenu* m_menuRol;
    std::unique_ptr<ClsHtmlGridDoel> m_getuigenDoel;
    int m_strookHoogte = 0;
};
