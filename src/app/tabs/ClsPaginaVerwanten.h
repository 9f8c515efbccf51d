#pragma once
// Tab Verwanten (TabSheet1, page 5): the blood relatives of the person shown with their
// kinship codes, and under them the relationship line to the selected relative. The page
// owns the relatives list and the relatives thread; when the thread ends it completes the
// list with the nearest non-blood family, builds the person view's life course from it,
// and keeps the blood relatives only.
//
// The status bar's progress panel and the life-course grid are the window's: it installs
// voortgangsmodus / voortgang and levensloopGewijzigd.

#include "app/tabs/ClsPagina.h"
#include "kinship/ClsAfstammingslijst.h"
#include "kinship/ClsThreadOndersteuningVerwanten.h"

#include <functional>
#include <vector>

class ClsPersoonHoofdvenster;
class QSplitter;

class ClsPaginaVerwanten : public ClsPagina {
    Q_OBJECT
public:
    explicit ClsPaginaVerwanten(ClsHoofdvensterToegang& venster, QWidget* ouder = nullptr);
    ~ClsPaginaVerwanten() override;

    // A person other than the one last reset, or the links changed since, is reset at once.
    void Opbouwen(bool getoond) override;
    void Leegmaken() override;

    // The build step of the page: a reset for the person shown when vernieuwen is set.
    void TabVerwantenBijwerken(bool vernieuwen);
    // Stops the thread the abrupt way, empties the page and the life course, and starts
    // the thread for a person with an id.
    void VerwantenResetten(const ClsPersoonRecord& persoon);
    // Completes, orders and shows the list; nothing while the thread runs.
    void TabVerwantenOpbouwen();
    void VerwantschapslijnTonen();
    int GeselecteerdeVerwant() const;
    // The window stops the thread when it goes to another person (no completion).
    void StopVerwanten() { m_steun.Stop(false); }
    bool IsBezig() const { return !m_steun.IsIdle(); }

    const std::vector<ClsVerwantenlijstregel>& Regels() const { return m_regels; }
    const ClsAfstammingslijst& LinkerLijn() const { return m_links; }
    const ClsAfstammingslijst& RechterLijn() const { return m_rechts; }
    QLabel* VerwantenKop() const { return m_kopVerwanten; }
    QLabel* LijnKop() const { return m_kopLijn; }
    ClsHtmlGrid* GrdVerwanten() const { return m_grdVerwanten; }
    ClsHtmlGrid* GrdVerwantenLeft() const { return m_grdLinks; }
    ClsHtmlGrid* GrdVerwantenRight() const { return m_grdRechts; }

    // Cell texts (header row 0), also for tests.
    static QString VerwantCeltekst(const std::vector<ClsVerwantenlijstregel>& regels, int kolom, int rij,
                                   bool zekerheidTonen, bool zonderOmschrijving);
    static QString LijnCeltekst(const ClsAfstammingslijst& lijn, int kolom, int rij, bool zekerheidTonen);
    // The cells of the life-course grid (GrdLevensloop) from the view's life course;
    // chronologieAfbeelding: the window's flag for the chronology image after the age.
    static QString LevensloopCeltekst(const ClsPersoonHoofdvenster* view, int kolom, int rij, bool zekerheidTonen,
                                      bool chronologieAfbeelding);

    std::function<void(bool aan)> voortgangsmodus;
    std::function<void(int32_t maximum, int32_t positie)> voortgang;
    std::function<void()> levensloopGewijzigd;

private:
    void VerwantenThreadKlaar();
    void kolomBreedte(ClsHtmlGrid* grid, int32_t& instelling);
    void gaNaar(uint32_t persoonId);

    std::vector<ClsVerwantenlijstregel> m_regels;
    ClsThreadOndersteuningVerwanten m_steun;
    ClsAfstammingslijst m_links;
    ClsAfstammingslijst m_rechts;
    uint32_t m_persoonId = 0;
    uint64_t m_koppelingsstand = 0;   // the links' count of changes at the last reset
    size_t m_levensloopRijen = 0;     // of the last life course built
    QLabel* m_kopVerwanten;
    QLabel* m_kopLijn;
    ClsHtmlGrid* m_grdVerwanten;
    ClsHtmlGrid* m_grdLinks;
    ClsHtmlGrid* m_grdRechts;
    QSplitter* m_splitter;
};
