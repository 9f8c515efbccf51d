#pragma once
// Tab Feiten (TabFeit, page 4): the facts of the person shown in GrdFeit, the thumbnails
// of the media linked to the selected fact, and under a splitter the events of others the
// person takes part in ("Betrokken bij:"). The tab's caption counts both. The widths of
// the five fact columns are layout settings; a column is switched off by width 0.
// A Ctrl+click on an address searches it on the map.

#include "app/tabs/ClsPagina.h"
#include "store/ClsFeitRecord.h"

#include <array>
#include <memory>

class ClsDatabase;
class ClsHtmlGridDoel;
class ClsMiniaturen;
class QAction;
class QMenu;
class QSplitter;

class ClsPaginaFeiten : public ClsPagina {
    Q_OBJECT
public:
    static constexpr int Pagina = 4;
    // The widths a switched-on column gets (column 0 cannot be switched).
    static constexpr std::array<int32_t, 5> StandaardBreedtes{95, 85, 100, 100, 200};

    explicit ClsPaginaFeiten(ClsHoofdvensterToegang& venster, QWidget* ouder = nullptr);
    ~ClsPaginaFeiten() override;

    void Opbouwen(bool getoond) override;
    void Leegmaken() override;

    // Caption and image; while the tab is current, the thumbnails of the selected fact.
    void TabFeitenOpbouwen();
    int GeselecteerdFeitIndex() const;
    void FeitKolombreedtesBewaren();
    void FeitKolomMenuBijwerken();
    void FeitKolomWisselen(int kolom);

    // The map search text of an address fact: street, postcode, place and country joined
    // by commas, empty parts left out; empty for a fact of another kind.
    static QString AdresTekst(const ClsDatabase& database, const ClsFeitRecord& feit);

    ClsHtmlGrid* GrdFeit() const { return m_grdFeit; }
    ClsHtmlGrid* GrdWasGetuige() const { return m_grdGetuige; }
    ClsMiniaturen* ThumbnailListFeit() const { return m_miniaturen; }
    QMenu* PupFeit() const { return m_pupFeit; }
    QAction* KolomActie(int kolom) const { return m_kolomActies[size_t(kolom)]; }

private:
    void FeitClick();

    QWidget* m_pnlFeitFeit;
    QWidget* m_pnlFeitGrid;
    ClsMiniaturen* m_miniaturen;
    ClsHtmlGrid* m_grdFeit;
    ClsHtmlGrid* m_grdGetuige;
    QSplitter* m_splitter;
    QMenu* m_pupFeit;
    std::array<QAction*, 5> m_kolomActies{};
    std::unique_ptr<ClsHtmlGridDoel> m_feitDoel;
    std::unique_ptr<ClsHtmlGridDoel> m_getuigeDoel;
};
