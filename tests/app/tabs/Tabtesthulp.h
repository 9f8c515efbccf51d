#pragma once
// What the tests of the person panels and pages share: a fake of the main window that keeps
// one person view, a scripted add-or-link dialog, the family of the link tests with
// witnesses in every role and material on every event code, and the check that every link
// is stored as a whole pair.

#include "app/ClsHoofdvensterToegang.h"
#include "app/tabs/ClsKoppeldialoog.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "database/FamilieFixture.h"
#include "database/NsKoppelingrollen.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Materiaalpaden.h"
#include "util/Nskestrum.h"

#include <QFile>
#include <QFileInfo>

#include <QMainWindow>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

namespace Tabtest {

class NepVenster final : public ClsHoofdvensterToegang {
public:
    QMainWindow* Venster() override { return &venster; }
    ClsPersoonHoofdvenster* HuidigePersoon() override { return view.get(); }
    void GaNaarPersoon(uint32_t id, bool, bool) override
    {
        bezocht.push_back(id);
        view = std::make_unique<ClsPersoonHoofdvenster>(id, true);
    }
    void VensterVerversen(bool, int32_t, bool) override
    {
        ++verversingen;
        if (view)
            view->Vul(false);
    }
    void VeldOpslaan() override { ++opgeslagen; }
    void BijwerkenMenusEnKnoppen() override {}
    bool WordtOpgebouwd() const override { return false; }
    int32_t HuidigePagina() const override { return pagina; }
    void ZetHuidigePagina(int32_t p) override { pagina = p; }
    void ZetStatustekst(int32_t, const QString&) override {}

    QMainWindow venster;
    std::unique_ptr<ClsPersoonHoofdvenster> view;
    std::vector<uint32_t> bezocht;
    int verversingen = 0;
    int opgeslagen = 0;
    int32_t pagina = 0;
};

// Answers the dialog from a script: each showing takes the next answer (result, person,
// kind); without one it cancels. The requests it was shown are kept.
class Scriptdialoog final : public ClsKoppeldialoog {
public:
    struct Antwoord {
        int resultaat;
        uint32_t persoon;
        int32_t keuze = 0;
    };
    int Toon(ClsPersoonNieuw& verzoek, int helpContext) override
    {
        getoond.push_back(verzoek);
        helpcontexten.push_back(helpContext);
        if (antwoorden.empty())
            return 2;
        const Antwoord a = antwoorden.front();
        antwoorden.pop_front();
        if (a.resultaat == 1 || a.resultaat == 4) {
            verzoek.persoon = Nskestrum::OpenDatabase->kopieerPersoon(a.persoon);
            if (a.keuze >= 0)
                verzoek.keuze = a.keuze;
        }
        return a.resultaat;
    }
    std::deque<Antwoord> antwoorden;
    std::vector<ClsPersoonNieuw> getoond;
    std::vector<int> helpcontexten;
};

// Links of persons and material joins stored without their reverse.
inline QStringList halveParen(ClsDatabase& db)
{
    QStringList fouten;
    for (const ClsKoppelingRecord& k : db.koppelingen.records()) {
        ClsKoppelingRecord omgekeerd = k;
        ClsDatabase::keerKoppelingOm(omgekeerd);
        if (db.koppelingPositie(omgekeerd) == -1)
            fouten << QStringLiteral("half paar %1-%2 rol %3").arg(k.Persoon1Id).arg(k.Persoon2Id).arg(k.KoppelingRol);
    }
    for (const ClsMateriaalJoinRecord& j : db.materiaalkoppelingen.records()) {
        ClsMateriaalJoinRecord omgekeerd = j;
        omgekeerd.keerOm();
        const int32_t p = db.materiaalkoppelingen.positieVanRecord(omgekeerd);
        if (p < 0) {
            fouten << QStringLiteral("half materiaalpaar %1").arg(j.Id1);
            continue;
        }
        const ClsMateriaalJoinRecord ander = db.materiaalkoppelingen.record(p);
        if (ander.Volgorde != j.Volgorde || ander.MateriaalGebeurtenis != j.MateriaalGebeurtenis
            || ander.GebeurtenisId != j.GebeurtenisId || ander.Publiek != j.Publiek)
            fouten << QStringLiteral("ongelijk materiaalpaar %1-%2").arg(j.Id1).arg(j.Id2);
    }
    return fouten;
}

// A tree with the family of the link tests, open in the program's place, a material folder
// of its own, and a fake window showing a person.
class Tabboom : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& hoofd = Nsinstellingen::PreferencesScreenMain;
        hoofd.ShowThumbnail = hoofd.ShowNote = hoofd.ChronologyVisible = hoofd.ShowImages = true;
        hoofd.AutomaticTab = false;
        Nsinstellingen::PreferencesScreen.ShowTabNote = true;
        Nsinstellingen::PreferencesScreen.ColorSecondary = 15793151;
        Nsinstellingen::PreferencesMain.FontSize = 12;
        db = boom.maakEnOpen();
        ASSERT_NE(db, nullptr);
        ASSERT_TRUE(familie.bouw(*db));
        Nskestrum::OpenDatabase = db.get();
        Nseigenschappen::MaterialFolder = materiaalmap.path() + QStringLiteral("/");
    }
    void TearDown() override
    {
        venster.view.reset();
        Nskestrum::OpenDatabase = nullptr;
        Nseigenschappen::MaterialFolder.clear();
    }
    ClsPersoonHoofdvenster& toon(uint32_t id)
    {
        venster.GaNaarPersoon(id, false, true);
        return *venster.view;
    }
    // Saves the tree, opens it again and shows the same person.
    void bewaarEnHeropen()
    {
        const uint32_t id = venster.view ? venster.view->persoon.Id : 0;
        venster.view.reset();
        ASSERT_TRUE(db->bewaarStamboom());
        db.reset();
        db = boom.open();
        ASSERT_NE(db, nullptr);
        Nskestrum::OpenDatabase = db.get();
        if (id != 0)
            toon(id);
    }
    uint32_t nieuwePersoon(const QString& voornaam, uint8_t geslacht, int geboren = 0)
    {
        ClsPersoonRecord p = Databasetest::maakPersoon(*db, 0, QStringLiteral("Visser"), voornaam, geslacht);
        if (geboren != 0)
            p.DatumGeboorte = ClsDatum::Maak(1, 1, geboren);
        return db->voegPersoonToe(p, false);
    }
    // A file in the material folder, linked to the person on an event.
    uint32_t koppelMateriaal(uint32_t persoon, const QString& naam, int32_t code, uint32_t gebeurtenisId,
                             int32_t volgorde, const QByteArray& inhoud = QByteArray("x"))
    {
        QFile f(materiaalmap.filePath(naam));
        if (f.open(QIODevice::WriteOnly))
            f.write(inhoud);
        f.close();
        ClsMateriaalRecord m;
        m.Id = m.PadId = db->materiaalteksten.tekstId(naam, true);
        m.Type = MaterialTypeOfExtension(u'.' + QFileInfo(naam).suffix());
        ClsMateriaalJoinRecord k;
        if (!db->controleerMateriaalId(persoon, 1, m, k, false))
            return 0;
        ClsMateriaalJoinRecord j(persoon, 1, m.Id, 5);
        j.Volgorde = volgorde;
        j.MateriaalGebeurtenis = code;
        j.GebeurtenisId = gebeurtenisId;
        db->vervangMateriaal(db->materiaalkoppelingen, j);
        return m.Id;
    }

    Databasetest::Testboom boom;
    QTemporaryDir materiaalmap;
    std::unique_ptr<ClsDatabase> db;
    Databasetest::FamilieFixture familie;
    NepVenster venster;
    Scriptdialoog dialoog;
};

} // namespace Tabtest
