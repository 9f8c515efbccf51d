/*
 * Drives an import from a second family tree while the making of a unique folder is forced to
 * fail, once for each of three system error codes. For each code the import must return false
 * after a single attempt and leave exactly one error message, whose text ends in the cause that
 * belongs to that code.
 */
#include "media/NsAantekeningimport.h"

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "platform/FoutBestandsdiensten.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// The private folder the other tree is unpacked into cannot be made: the refusal names the
// cause of that make, never a guess among causes.
TEST(AantekeningimportTest, AFolderThatCannotBeMadeIsRefusedWithTheCauseOfItsMake)
{
    Testboom boom(u"open"_s);
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    const QString ander = boom.map() + u"/ander.kstf"_s;
    // The second tree is really created, so a missing file cannot be what makes the import refuse.
    ASSERT_TRUE(ClsDatabase(ander, Directmodus).nieuweStamboom(QString()));
    const QString tijdelijk = QDir::cleanPath(QDir::tempPath());
    const struct Geval {
        int fout;
        QString oorzaak;
    } gevallen[] = {
        {ENOSPC, u"de schijf is vol. Maak ruimte vrij en probeer het opnieuw."_s},
        {EACCES, u"er mag niet worden geschreven in de map "_s + tijdelijk + u". Verhelp de oorzaak en probeer het opnieuw."_s},
        {EIO, u"de schijf gaf een fout (invoer-/uitvoerfout). Verhelp de oorzaak en probeer het opnieuw."_s},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.fout);
        // Messages pile up over the cases, so only those after this count belong to the current
        // one.
        const qsizetype vanaf = boom.diensten().meldingen().size();
        FoutBestandsdiensten storing(&Bestandsdiensten());
        storing.faalBij(FoutBestandsdiensten::Stap::MaakUniekeMap, 1, g.fout);
        {
            // The failing services are in force only inside this block, around the import itself.
            TijdelijkeBestandsdiensten actief(storing);
            EXPECT_FALSE(NsAantekeningimport::Importeer(*db, ander));
        }
        EXPECT_EQ(storing.aantalAanroepen(FoutBestandsdiensten::Stap::MaakUniekeMap), 1);
        const auto meldingen = boom.diensten().meldingen().mid(vanaf);
        ASSERT_EQ(meldingen.size(), 1);
        EXPECT_EQ(meldingen.front().soort, Meldingsoort::Fout);
        EXPECT_EQ(meldingen.front().tekst.toStdString(), (u"De stamboom kan niet worden geopend. Oorzaak: "_s + g.oorzaak).toStdString());
    }
}

} // namespace
