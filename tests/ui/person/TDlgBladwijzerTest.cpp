/*
 * Checks the bookmark dialog against a real test database and without one. A bookmark goes in
 * through Load, the test works the widgets, and the result is read back through Store, Kleur or
 * the dialog's result code, which is 1 for OK and 2 for cancel.
 */
#include "ui/person/TDlgBladwijzer.h"
#include "Schermafdruk.h"

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "ui/base/DialoogTesthulp.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

class TDlgBladwijzerTest : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        Dialoogtest::Omgeving::SetUp();
        db = boom.maakEnOpen();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use db without
        // checking it.
        ASSERT_TRUE(db);
        ASSERT_TRUE(QDir().mkpath(Schermafdrukmap()));
    }
    Testboom boom;
    // Declared after boom, so it is destroyed first, while boom still exists.
    std::unique_ptr<ClsDatabase> db;
};

TEST_F(TDlgBladwijzerTest, LoadRenamesAFollowingBookmarkAndStoreKeepsTheColourBitForBit)
{
    const uint32_t jan = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
    TDlgBladwijzer dlg(nullptr, db.get(), pad(u"layout.ini"_s));
    Bladwijzer b;
    b.persoonId = int32_t(jan);
    b.beschrijving = u"oude naam"_s;
    b.kleur = Bladwijzer::StandaardKleur;
    b.nietVerwijderen = true;
    dlg.Load(b);
    const QString naam = db->persoonWeergavenaam(db->leesPersoon(jan), false, false);
    // Load writes to the caller's bookmark too: "oude naam" is replaced by the person's current
    // display name.
    EXPECT_EQ(b.beschrijving, naam);
    EXPECT_EQ(dlg.EdtBeschrijving->text(), naam);
    EXPECT_EQ(Dialoogtest::bedien(dlg, [&] { dlg.ButAnnuleer->click(); }), 2);

    // The colour dialog cancelled, then confirmed on the colour shown: the system colour stays.
    Dialoogtest::zodraGetoond(*dlg.ColorDialog, [&] { dlg.ColorDialog->reject(); });
    dlg.ButColorClick();
    EXPECT_EQ(dlg.Kleur(), Bladwijzer::StandaardKleur);
    Dialoogtest::zodraGetoond(*dlg.ColorDialog, [&] { dlg.ColorDialog->accept(); });
    dlg.ButColorClick();
    EXPECT_EQ(dlg.Kleur(), Bladwijzer::StandaardKleur);
    Dialoogtest::zodraGetoond(*dlg.ColorDialog, [&] {
        dlg.ColorDialog->setCurrentColor(QColor(0x11, 0x22, 0x33));
        dlg.ColorDialog->accept();
    });
    dlg.ButColorClick();
    // Red sits in the lowest byte: red 0x11, green 0x22 and blue 0x33 give 0x332211.
    EXPECT_EQ(dlg.Kleur(), 0x332211);

    dlg.EdtBeschrijving->clear();
    const Bladwijzer uit = dlg.Store();
    // Emptying the description drops the link to the person, yet nietVerwijderen and the chosen
    // colour survive.
    EXPECT_EQ(uit.persoonId, 0);
    EXPECT_TRUE(uit.beschrijving.isEmpty());
    EXPECT_EQ(uit.kleur, 0x332211);
    EXPECT_TRUE(uit.nietVerwijderen);
    EXPECT_TRUE(uit.isNaamregel);
}

TEST_F(TDlgBladwijzerTest, OkGivesOneAndEachFontSizeGivesAPicture)
{
    for (const int grootte : {10, 12}) {
        Nsinstellingen::PreferencesMain.FontSize = grootte;
        // No database is passed; this bookmark has no person set and isNaamregel is false, and its
        // description comes through Load unchanged.
        TDlgBladwijzer dlg(nullptr, nullptr, pad(u"layout.ini"_s));
        Bladwijzer b;
        b.beschrijving = u"Tak Noord"_s;
        b.isNaamregel = false;
        dlg.Load(b);
        EXPECT_EQ(b.beschrijving, u"Tak Noord"_s);
        const int uitslag = Dialoogtest::bedien(dlg, [&] {
            EXPECT_TRUE(dlg.grab().save(Schermafdrukmap() + u"/bladwijzer-%1.png"_s.arg(grootte)));
            dlg.ButOk->click();
        });
        EXPECT_EQ(uitslag, 1);
    }
}

} // namespace
