// The kinship window as a user reaches it: the View menu of the started program opens it
// once, with the current person in both lists (no reference person), and shows the lines
// between Joe and his father after the relative is chosen.

#include "app/Hoofdvenstertesthulp.h"

#include "Schermafdruk.h"
#include "database/ClsDatabase.h"
#include "settings/Nseigenschappen.h"
#include "ui/kinship/TFrmVerwantschap.h"
#include "ui/lists/TCmpPersonenlijst.h"
#include "util/Nskestrum.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

TFrmVerwantschap* verwantschapsvenster()
{
    const auto gevonden = VensterRegister.zoekRecord(TFrmVerwantschap::Vensterlijstsoort);
    return gevonden ? qobject_cast<TFrmVerwantschap*>(gevonden->venster) : nullptr;
}

} // namespace

TEST(Verwantschapsvenster, TheViewMenuOpensTheWindowOnceWithTheCurrentPersonAndItShowsTheLines)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
    ASSERT_TRUE(programma.gestart);
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    ASSERT_EQ(programma.persoon(), 3);

    voerUit(venster, ActieId::ActTonenVerwantschap);
    TFrmVerwantschap* v = verwantschapsvenster();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    const uint32_t referentie = uint32_t(std::max(0, Nseigenschappen::ReferencePerson));
    EXPECT_EQ(v->LijstLinks->CurrentPerson()->Id, referentie != 0 ? referentie : 3u);
    EXPECT_EQ(v->LijstRechts->CurrentPerson()->Id, 3u);

    v->ZetProband(Nskestrum::OpenDatabase->leesPersoon(3));
    v->ZetVerwant(Nskestrum::OpenDatabase->leesPersoon(1));
    v->butBereken->click();
    EXPECT_EQ(v->Stand().AantalLijnen(), 1u);
    EXPECT_EQ(v->Stand().Resultaat->LijnTekst(0, false), u"2"_s);
    EXPECT_TRUE(v->lblVerwantschap->text().endsWith(u": 50%"_s));
    QApplication::processEvents();
    EXPECT_TRUE(BewaarSchermafdruk(*v, u"Verwantschap-programma"_s));

    // Closing only hides it; the View menu shows the same window again.
    v->close();
    EXPECT_FALSE(v->isVisible());
    voerUit(venster, ActieId::ActTonenVerwantschap);
    EXPECT_EQ(verwantschapsvenster(), v);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->LijstRechts->CurrentPerson()->Id, 3u);
}
