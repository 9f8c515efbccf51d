#pragma once
// Tab Diversen (TabDiversen, page 7): the research marks, the look of the name in lists,
// exclusion from the data check and the privacy marks with the permission note. The check
// boxes and edits carry the names of the person's fields (_INQUBIRT, _PERSBOLD, _PRIV, ...);
// the window's field mechanism fills and stores them by name. The page keeps the tab
// image, the heading colour and the name preview in line with the ticked boxes.

#include "app/tabs/ClsPagina.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class ClsPaginaDiversen : public ClsPagina {
    Q_OBJECT
public:
    static constexpr int Pagina = 7;

    explicit ClsPaginaDiversen(ClsHoofdvensterToegang& venster, QWidget* ouder = nullptr);

    void Opbouwen(bool getoond) override;   // TabDiversenOpbouwen
    void Leegmaken() override;

    void TabDiversenOpbouwen();
    void TabDiversenMarkeringen();
    void TabDiversenSchalen();

    QCheckBox* Vinkje(const QString& naam) const;
    QLabel* LblUitzoeken() const { return m_lblUitzoeken; }
    QLabel* LblPresentatie() const { return m_lblPresentatie; }
    QPlainTextEdit* Toestemmingsnotitie() const { return m_notitie; }
    QLabel* LblMemoToestemming() const { return m_lblNotitie; }
    QPushButton* ButKleur() const { return m_butKleur; }
    QWidget* PnlDiversen() const { return m_paneel; }

private:
    void bouwIndeling();

    QWidget* m_paneel;
    QLabel* m_lblUitzoeken;
    QLabel* m_lblPresentatie;
    QLabel* m_lblNotitie;
    QPlainTextEdit* m_notitie;
    QPushButton* m_butKleur;
};
