#pragma once
// Tab Groepen (TabGroep, page 6): the groups of the person shown and, for the group
// selected among them, its persons, collected by the persons-in-group job. The group last
// listed is remembered across persons (GetoondeGroepId). Every listing stops the job that
// still runs first, so only the latest job fills the persons grid.

#include "app/tabs/ClsPagina.h"
#include "selection/ClsThreadOndersteuningPersonenInGroep.h"
#include "ui/person/ClsHtmlGridDoel.h"

#include <memory>

class ClsPaginaGroepen : public ClsPagina {
    Q_OBJECT
public:
    static constexpr int Pagina = 6;

    explicit ClsPaginaGroepen(ClsHoofdvensterToegang& venster, QWidget* ouder = nullptr);
    ~ClsPaginaGroepen() override;

    void Opbouwen(bool getoond) override;   // TabGroepenOpbouwen
    void Leegmaken() override;

    void TabGroepenOpbouwen();
    void GroepPersonenTonen(uint32_t groepId);
    void StopGroepPersonen() { m_steun.Stop(false); }
    bool IsBezig() const { return !m_steun.IsIdle(); }
    int RijGroepGrid() const;
    uint32_t GetoondeGroepId() const { return m_getoondeGroepId; }

    // The members grid's cell text (appended to tekst) and double click; the member list
    // counts as empty while a job collects it (bezig).
    static void LidCeltekst(ClsHoofdvensterToegang& venster, int kolom, int rij, bool bezig, QString& tekst);
    static void LidTonen(ClsHoofdvensterToegang& venster, int rij, bool bezig);

    ClsHtmlGrid* GrdGroep() const { return m_grdGroep; }
    ClsHtmlGrid* GrdGroepPersonen() const { return m_grdPersonen; }
    QLabel* GroepenKop() const { return m_kopGroepen; }
    QLabel* PersonenKop() const { return m_kopPersonen; }

private:
    void GroepPersonenKlaar(std::vector<ClsPersoonRecord> personen);

    ClsThreadOndersteuningPersonenInGroep m_steun;
    uint32_t m_getoondeGroepId = 0;
    QLabel* m_kopGroepen;
    QLabel* m_kopPersonen;
    ClsHtmlGrid* m_grdGroep;
    ClsHtmlGrid* m_grdPersonen;
    std::unique_ptr<ClsHtmlGridDoel> m_groepDoel;
};
