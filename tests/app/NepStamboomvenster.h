/*
 * One object implements both window interfaces, so a command that asks for the main window gets
 * this same object back. What a command sets in motion is turned into entries of one list, in call
 * order, which lets a test compare the whole sequence; jumps to a person go into a list of their
 * own. The tree changes hands in ZetDatabase alone, and the destructor and VensterLeegmaken go
 * through it too, which keeps the global Nskestrum::OpenDatabase equal to the owned pointer.
 */
#pragma once
// A main window for the tests of the commands: it owns the open tree as TFrmPersoon does,
// records what the commands ask of it, and answers the restore dialog from a script.

#include "app/ClsHoofdvensterToegang.h"
#include "app/commands/ClsStamboomvenster.h"
#include "Programmamapslot.h"
#include "database/ClsDatabase.h"
#include "util/Nskestrum.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

class NepStamboomvenster : public ClsHoofdvensterToegang, public ClsStamboomvenster {
public:
    // Opening a tree writes the recent-tree entry into the program folder's preferences.
    NepStamboomvenster() { Hoofdvenstertest::NeemProgrammamap(); }
    // Leaving the tree to the unique_ptr would destroy it but keep the global pointer aimed at it;
    // going through ZetDatabase sets that pointer to null as well.
    ~NepStamboomvenster() override { ZetDatabase(nullptr); }

    // ClsHoofdvensterToegang
    QMainWindow* Venster() override { return &venster; }
    ClsPersoonHoofdvenster* HuidigePersoon() override { return nullptr; }
    void GaNaarPersoon(uint32_t persoonId, bool, bool) override { getoond.push_back(persoonId); }
    void VensterVerversen(bool, int32_t, bool) override {}
    void VeldOpslaan() override {}
    void BijwerkenMenusEnKnoppen() override {}
    bool WordtOpgebouwd() const override { return false; }
    int32_t HuidigePagina() const override { return 0; }
    void ZetHuidigePagina(int32_t) override {}
    void ZetStatustekst(int32_t, const QString&) override {}

    // ClsStamboomvenster
    ClsHoofdvensterToegang& Hoofdvenster() override { return *this; }
    ClsDatabase* Database() override { return m_database.get(); }
    void ZetDatabase(std::unique_ptr<ClsDatabase> database) override
    {
        // The old tree is closed while it is still owned and still the global one, because the
        // move below destroys it. A tree that was closed already is not closed a second time.
        if (m_database && m_database->isGeopend)
            m_database->sluitStamboom();
        m_database = std::move(database);
        Nskestrum::OpenDatabase = m_database.get();
    }
    void StopWerkthreads() override { stappen << "threads gestopt"; }
    void StopControlethread() override { stappen << "controle gestopt"; }
    void SluitGereedschapvensters() override { stappen << "vensters gesloten"; }
    void VensterLeegmaken() override
    {
        stappen << "leeggemaakt";
        ZetDatabase(nullptr);
    }
    void NaOpenenTonen(const QString& naam) override { stappen << "getoond " + naam; }
    void NaOpenenStarten() override { stappen << "gestart"; }
    void ToonHtmlBestand(const QString& pad) override { stappen << "html " + pad; }
    bool KiesVeiligheidskopieDoel(const QString& archief, QString& doel, QString& materiaalmap, bool& boom, bool& materiaal) override
    {
        // The target is noted as it comes in, before the script can change it through the
        // reference.
        stappen << "terugzetvenster " + doel;
        // Calling an empty std::function throws, so without a script the answer is false and the
        // references keep their values.
        return terugzetkeuze ? terugzetkeuze(archief, doel, materiaalmap, boom, materiaal) : false;
    }

    QMainWindow venster;
    QStringList stappen;
    std::vector<uint32_t> getoond;
    std::function<bool(const QString&, QString&, QString&, bool&, bool&)> terugzetkeuze;

private:
    std::unique_ptr<ClsDatabase> m_database;
};
