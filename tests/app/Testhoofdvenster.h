#pragma once
// A stand-in for the main window in the tests of its units: a plain QMainWindow, a person
// view for the person shown (filled from the open tree, Nskestrum::OpenDatabase), and a
// record of every call the unit made of the window.

#include "app/ClsHoofdvensterToegang.h"
#include "ui/person/ClsPersoonHoofdvenster.h"

#include <QList>
#include <QMainWindow>
#include <QMap>
#include <memory>

class Testhoofdvenster : public ClsHoofdvensterToegang {
public:
    QMainWindow venster;
    std::unique_ptr<ClsPersoonHoofdvenster> view;
    QList<uint32_t> bezocht;            // every GaNaarPersoon, in order
    QList<bool> bezoekOnthouden;
    int verversingen = 0;
    bool laatsteDatumGewijzigd = false;
    int laatsteModus = 0;
    bool laatsteSelecteren = false;
    int opgeslagen = 0;                 // VeldOpslaan
    int menusBijgewerkt = 0;            // BijwerkenMenusEnKnoppen
    bool opbouw = false;
    int32_t pagina = 0;
    QMap<int32_t, QString> status;

    void toon(uint32_t id) { view = id == 0 ? nullptr : std::make_unique<ClsPersoonHoofdvenster>(id, false); }

    QMainWindow* Venster() override { return &venster; }
    ClsPersoonHoofdvenster* HuidigePersoon() override { return view.get(); }
    void GaNaarPersoon(uint32_t persoonId, bool onthouden, bool) override
    {
        bezocht.append(persoonId);
        bezoekOnthouden.append(onthouden);
        toon(persoonId);
    }
    void VensterVerversen(bool datumGewijzigd, int32_t modus, bool selecteren) override
    {
        ++verversingen;
        laatsteDatumGewijzigd = datumGewijzigd;
        laatsteModus = modus;
        laatsteSelecteren = selecteren;
    }
    void VeldOpslaan() override { ++opgeslagen; }
    void BijwerkenMenusEnKnoppen() override { ++menusBijgewerkt; }
    bool WordtOpgebouwd() const override { return opbouw; }
    int32_t HuidigePagina() const override { return pagina; }
    void ZetHuidigePagina(int32_t p) override { pagina = p; }
    void ZetStatustekst(int32_t paneel, const QString& tekst) override { status[paneel] = tekst; }
};
