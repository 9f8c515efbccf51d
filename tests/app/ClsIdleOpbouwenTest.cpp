/*
 * Runs the idle pass by hand: a test sets the held keys and the pointer position, calls
 * IdleOpbouwen and looks at the tooltips, status tips and pop-up windows that result. Two
 * callbacks feed the pass, so the tests do not depend on the real keyboard or mouse. The grids are
 * registered with functions that turn a row into a person or a group, and the pointer's place
 * decides which grid and row count. The last test also covers the static helpers that follow the
 * hint preference.
 */
#include "app/ClsIdleOpbouwen.h"

#include "Schermafdruk.h"
#include "Boomomgeving.h"
#include "Testhoofdvenster.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "settings/Nsinstellingen.h"
#include "ui/base/DialoogTesthulp.h"
#include "ui/base/TFrmHint.h"
#include "ui/person/TFrmSamenvatting.h"
#include "util/Nskestrum.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

class ClsIdleOpbouwenTest : public Boomomgeving {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Boomomgeving::SetUp());
        jan = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
        piet = db->voegPersoonToe(maakPersoon(*db, 0, u"Bos"_s, u"Piet"_s), false);
        venster.toon(jan);

        auto* vlak = new QWidget;
        auto* indeling = new QHBoxLayout(vlak);
        partners = new QTableWidget(2, 1);
        groepen = new QTableWidget(1, 1);
        partners->setObjectName(u"GrdPartner"_s);
        indeling->addWidget(partners);
        indeling->addWidget(groepen);
        venster.venster.setCentralWidget(vlak);
        venster.venster.resize(500, 250);
        venster.venster.show();
        // The screen positions that op computes from the cells need a window that has been laid
        // out and shown.
        ASSERT_TRUE(Dialoogtest::wachtTot([&] { return partners->isVisible(); }));

        samenvatting = std::make_unique<TFrmSamenvatting>(nullptr, false, db.get());
        hint = std::make_unique<TFrmHint>();
        idle = std::make_unique<ClsIdleOpbouwen>(venster, samenvatting.get(), hint.get());
        // Row 0 is Piet, row 1 a row without a person.
        idle->RegistreerGrid(partners, [this](int rij) -> std::optional<uint32_t> {
            if (rij < 0 || rij > 1)
                return std::nullopt;
            return rij == 0 ? piet : 0u;
        }, ClsIdleOpbouwen::Hintsoort::Partner);
        ClsGroepRecord groep;
        groep.NaamId = db->groepteksten.tekstId(u"Familie Bos"_s, true);
        groep.zetSoort(ClsGroepRecord::Samengesteld);
        ASSERT_TRUE(db->voegGroepToe(groep));
        // Captured by value after the add, so the copy holds the stored record and outlives SetUp.
        idle->RegistreerGroepgrid(groepen, [groep](int rij) -> std::optional<ClsGroepRecord> {
            return rij == 0 ? std::optional(groep) : std::nullopt;
        });
        // Both callbacks read the fixture's fields when called, so a test just assigns toetsen and
        // muis.
        idle->toetsen = [this] { return toetsen; };
        idle->muispositie = [this] { return muis; };
    }
    void TearDown() override
    {
        // The idle object was given plain pointers to the summary and the hint, so it goes before
        // them.
        idle.reset();
        samenvatting.reset();
        hint.reset();
        venster.view.reset();
        Boomomgeving::TearDown();
    }
    QPoint op(QTableWidget* grid, int rij) const
    {
        // Cell rectangles are in viewport coordinates, so the viewport does the mapping; the grid
        // itself would be off by its headers.
        return grid->viewport()->mapToGlobal(grid->visualRect(grid->model()->index(rij, 0)).center());
    }

    uint32_t jan = 0;
    uint32_t piet = 0;
    Testhoofdvenster venster;
    QTableWidget* partners = nullptr;
    QTableWidget* groepen = nullptr;
    std::unique_ptr<TFrmSamenvatting> samenvatting;
    std::unique_ptr<TFrmHint> hint;
    std::unique_ptr<ClsIdleOpbouwen> idle;
    Qt::KeyboardModifiers toetsen = Qt::NoModifier;
    QPoint muis;
};

TEST_F(ClsIdleOpbouwenTest, WithoutAKeyThePartnerGridExplainsItsMenuUnlessThePersonHasNoPartners)
{
    muis = op(partners, 0);
    idle->IdleOpbouwen();
    EXPECT_TRUE(partners->toolTip().startsWith(u"Gebruik rechtermuisknop voor het aanpassen"_s));
    // The status tip carries a number as text, the form that StatusbeeldVoorHint parses.
    EXPECT_EQ(partners->statusTip(), u"3"_s);
    muis = op(partners, 1);
    idle->IdleOpbouwen();
    EXPECT_TRUE(partners->toolTip().isEmpty());
    // Three pixels above the bottom edge lies below the last row, where the tip differs from the
    // one over a row.
    muis = partners->viewport()->mapToGlobal(QPoint(5, partners->viewport()->height() - 3));
    idle->IdleOpbouwen();
    EXPECT_EQ(partners->statusTip(), u"4"_s);

    venster.view->persoon.zetVlag(ClsPersoonRecord::Partnerloos, true);
    muis = op(partners, 0);
    idle->IdleOpbouwen();
    EXPECT_TRUE(partners->toolTip().isEmpty());
    EXPECT_TRUE(partners->statusTip().isEmpty());
}

TEST_F(ClsIdleOpbouwenTest, CtrlShowsTheSummaryOfTheRowAndShiftMakesItAWindowOfItsOwnOnce)
{
    toetsen = Qt::ControlModifier;
    muis = op(partners, 0);
    idle->IdleOpbouwen();
    EXPECT_TRUE(samenvatting->isVisible());
    EXPECT_TRUE(BewaarSchermafdruk(*samenvatting, u"ClsIdleOpbouwen"_s));

    // Over a row without a person the pop-ups go.
    muis = op(partners, 1);
    idle->IdleOpbouwen();
    EXPECT_FALSE(samenvatting->isVisible());

    int apart = 0;
    TFrmSamenvatting eigen(nullptr, true, db.get());
    idle->samenvattingsvenster = [&] {
        ++apart;
        return &eigen;
    };
    toetsen = Qt::ControlModifier | Qt::ShiftModifier;
    muis = op(partners, 0);
    idle->IdleOpbouwen();
    // Three pixels further in the same row: the pointer has moved, yet no second window is asked
    // for.
    muis += QPoint(3, 0);
    idle->IdleOpbouwen();
    EXPECT_EQ(apart, 1);
    EXPECT_TRUE(idle->zweefVensterApart());
    eigen.close();

    // The group grid shows the group's definition.
    toetsen = Qt::NoModifier;
    // A pass without keys ends the state of the separate window, so that Ctrl below starts afresh.
    idle->IdleOpbouwen();
    EXPECT_FALSE(idle->zweefVensterApart());
    toetsen = Qt::ControlModifier;
    muis = op(groepen, 0);
    idle->IdleOpbouwen();
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->Memo->toPlainText().startsWith(u"Familie Bos"_s));

    // Shift alone hides every pop-up.
    toetsen = Qt::ShiftModifier;
    idle->IdleOpbouwen();
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(idle->vorigeMuispositie(), QPoint());
}

TEST_F(ClsIdleOpbouwenTest, AMinimisedHelpWindowEndsThePassAndHintsFollowTheirSwitch)
{
    QWidget help;
    help.show();
    help.showMinimized();
    idle->helpvenster = &help;
    int online = 0;
    idle->onlineBerichtOpbouwen = [&] { ++online; };
    idle->onlineZoekenStarten = [&] { ++online; };
    // Ctrl over a person would otherwise show the summary, so its absence proves that the pass
    // stopped early.
    toetsen = Qt::ControlModifier;
    muis = op(partners, 0);
    idle->IdleOpbouwen();
    EXPECT_EQ(online, 0);
    EXPECT_FALSE(samenvatting->isVisible());
    idle->helpvenster = nullptr;
    idle->IdleOpbouwen();
    // Both callbacks raise the same counter, so 1 means that one of the two ran.
    EXPECT_EQ(online, 1);

    // The preference is global, so it is put back at the end for other tests.
    const bool was = Nsinstellingen::PreferencesScreenMain.ShowHint;
    Nsinstellingen::PreferencesScreenMain.ShowHint = true;
    // The text 3 is accepted as a number; 12, a letter and an empty text give -1.
    for (const auto& [lang, beeld] : {std::pair{u"3"_s, 3}, {u"12"_s, -1}, {u"x"_s, -1}, {QString(), -1}})
        EXPECT_EQ(ClsIdleOpbouwen::StatusbeeldVoorHint(lang), beeld);
    ClsIdleOpbouwen::HintsBijwerken(venster.venster);
    EXPECT_EQ(partners->cursor().shape(), Qt::WhatsThisCursor);
    Nsinstellingen::PreferencesScreenMain.ShowHint = false;
    EXPECT_EQ(ClsIdleOpbouwen::StatusbeeldVoorHint(u"3"_s), -1);
    ClsIdleOpbouwen::HintsBijwerken(venster.venster);
    EXPECT_EQ(partners->cursor().shape(), Qt::ArrowCursor);
    Nsinstellingen::PreferencesScreenMain.ShowHint = was;
}

} // namespace
