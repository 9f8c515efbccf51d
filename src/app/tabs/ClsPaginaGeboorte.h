#pragma once
// Tab Geboorte (TabGeboorte, page 1): the birth, its registration and the baptism of the
// person shown, the persons involved in these events (GrdGetuigen) with their menu
// (PupGebGetuigen: link, unlink, certainty, role), the birth note and the thumbnails of
// the media of the three birth events.
//
// The edit fields carry the names of the person's fields (_BIRTTIME, _BAPTDATE2, ...); the
// window's field mechanism fills and stores them by name, as it does for its own fields.

#include "app/tabs/ClsBetrokkenenmenu.h"
#include "app/tabs/ClsPagina.h"

#include <memory>

class ClsFamiliebewerkingen;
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

    // The menu of the involved persons runs its commands through bewerkingen.
    ClsPaginaGeboorte(ClsHoofdvensterToegang& venster, ClsFamiliebewerkingen& bewerkingen, QWidget* ouder = nullptr);
    ~ClsPaginaGeboorte() override;

    void Opbouwen(bool getoond) override;   // TabGeboorteOpbouwen
    void Leegmaken() override;

    void TabGeboorteOpbouwen();
    // Lays the fields out for the font-size preference.
    void TabGeboorteIndelen();
    ClsHtmlGrid* GrdGetuigen() const { return m_grdGetuigen; }
    ClsBetrokkenenmenu& Betrokkenen() const { return *m_betrokkenen; }
    ClsMiniaturen* ThumbnailListGeboorte() const { return m_miniaturen; }
    QPlainTextEdit* Notitie() const { return m_notitie; }
    QMenu* PupGebGetuigen() const { return m_betrokkenen->Menu(); }
    QMenu* MenuRolGeboorteWijzigen() const { return m_betrokkenen->RolWijzigen; }
    QWidget* NotitiePaneel() const { return m_pnlNotitie; }

private:
    void bouwGegevens();

    QWidget* m_pnlTop;
    QWidget* m_pnlGegevens;
    QWidget* m_pnlGetuigen;
    QWidget* m_pnlNotitie;
    QSplitter* m_splitter;
    ClsMiniaturen* m_miniaturen;
    ClsHtmlGrid* m_grdGetuigen;
    QPlainTextEdit* m_notitie;
    std::unique_ptr<ClsHtmlGridDoel> m_getuigenDoel;
    std::unique_ptr<ClsBetrokkenenmenu> m_betrokkenen;
    int m_strookHoogte = 0;
};
