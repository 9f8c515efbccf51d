/*
 * Takes the place of the real main window so that pages can be driven without it. toon() builds
 * the view of a person and publishes it as the global PersonView, and the pages reach the same
 * view through HuidigePersoon(). Visits and field saves are merely recorded, while a refresh is
 * counted and also refills the view, so a test can see what a command changed.
 */
#pragma once
// A main window as the pages see it: the shown person's view, the page index, the status
// texts, and a record of the visits and refreshes the pages asked for.

#include "app/ClsHoofdvensterToegang.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Nskestrum.h"

#include <QMainWindow>
#include <array>
#include <memory>
#include <vector>

class NepHoofdvenster final : public ClsHoofdvensterToegang {
public:
    // Takes the global pointer back while the view still exists, before the members are destroyed.
    ~NepHoofdvenster() override { toon(0); }

    void toon(uint32_t persoonId)
    {
        // Cleared before the reset so that the global does not point at a destroyed view; a view
        // published by someone else is left alone.
        if (Nskestrum::PersonView == m_view.get())
            Nskestrum::PersonView = nullptr;
        m_view.reset();
        if (persoonId == 0)
            return;
        // The previous view is already gone here, so pointers and references into it must not be
        // kept across a call to toon().
        m_view = std::make_unique<ClsPersoonHoofdvenster>(persoonId, true);
        Nskestrum::PersonView = m_view.get();
    }

    QMainWindow* Venster() override { return &m_venster; }
    ClsPersoonHoofdvenster* HuidigePersoon() override { return m_view.get(); }
    void GaNaarPersoon(uint32_t persoonId, bool bezoekOnthouden, bool) override
    {
        bezocht.push_back(persoonId);
        onthouden.push_back(bezoekOnthouden);
    }
    void VensterVerversen(bool, int32_t, bool) override
    {
        ++verversd;
        if (m_view)
            m_view->Vul(false);
    }
    void VeldOpslaan() override { ++opgeslagen; }
    void BijwerkenMenusEnKnoppen() override {}
    bool WordtOpgebouwd() const override { return opbouw; }
    int32_t HuidigePagina() const override { return pagina; }
    void ZetHuidigePagina(int32_t p) override { pagina = p; }
    // at() throws for a panel outside 0 to 6 instead of writing past the array.
    void ZetStatustekst(int32_t paneel, const QString& tekst) override { status.at(size_t(paneel)) = tekst; }

    std::vector<uint32_t> bezocht;
    std::vector<bool> onthouden;
    int verversd = 0;
    int opgeslagen = 0;
    bool opbouw = false;
    int32_t pagina = 0;
    std::array<QString, 7> status;

private:
    QMainWindow m_venster;
    std::unique_ptr<ClsPersoonHoofdvenster> m_view;
};
