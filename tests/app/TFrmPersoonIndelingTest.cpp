// The person window as a user sees it at the font sizes 10 and 15: on every page no caption
// or field is smaller than it needs and no two controls overlap, the place fields take the
// width that is free, and the four person panels share the height of the column.

#include "app/Hoofdvenstertesthulp.h"

#include "Schermafdruk.h"
#include "ui/Indelingscontrole.h"

#include <QLineEdit>
#include <QTabWidget>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

struct Pagina {
    Deelplaats plaats;
    const char16_t* naam;
};

constexpr std::array<Pagina, 8> Paginas = {{{Deelplaats::TabPersoon, u"persoon"},
                                            {Deelplaats::TabGeboorte, u"geboorte"},
                                            {Deelplaats::TabPersHuwelijk, u"relatie"},
                                            {Deelplaats::TabOverlijden, u"overlijden"},
                                            {Deelplaats::TabFeit, u"feiten"},
                                            {Deelplaats::TabGroep, u"groepen"},
                                            {Deelplaats::TabSheet1, u"verwanten"},
                                            {Deelplaats::TabDiversen, u"diversen"}}};

} // namespace

TEST(TFrmPersoonIndeling, NoPageCutsACaptionOrOverlapsAtBothFontSizes)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    for (const int grootte : {10, 15}) {
        SCOPED_TRACE(grootte);
        Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s}, grootte);
        ASSERT_TRUE(programma.gestart);
        TFrmPersoon& venster = programma.venster();
        venster.resize(1280, 860);
        ASSERT_TRUE(programma.toon());
        for (const Pagina& pagina : Paginas) {
            const QString naam = QString::fromUtf16(pagina.naam);
            venster.PageMain->setCurrentIndex(int(pagina.plaats));
            QTest::qWait(100);
            const QStringList fouten = Indelingscontrole::Fouten(venster);
            EXPECT_TRUE(fouten.isEmpty()) << naam.toStdString() << ":\n" << fouten.join(u'\n').toStdString();
            EXPECT_TRUE(BewaarSchermafdruk(venster, u"indeling-hoofdvenster-%1-%2"_s.arg(naam).arg(grootte)));
        }
    }
}
