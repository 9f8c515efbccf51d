#include "app/Hoofdvenstertesthulp.h"
#include "Schermafdruk.h"
#include "app/ClsProgrammastart.h"
#include "app/commands/ClsStamboomZoeken.h"
#include "database/DatabaseTesthulp.h"
#include "platform/ClsAfsluitsignalen.h"
#include "platform/ClsLopendeTaken.h"
#include "platform/Dienstvervanging.h"
#include "selection/ClsSelectieVocabulaire.h"
#include "ui/groups/TCmpSelectie.h"
#include "ui/groups/TDlgSelectie.h"
#include "ui/lists/TFrmZoekresultaat.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <csignal>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

// What the search dialog showed when it opened.
struct Getoond {
    QString rubriek, veld, conditie, waarde;
    bool okAan = false;
};

// Family tree > Zoeken with the selection dialog worked by the test: what it showed, and
// then either a value typed and OK, or Cancel (an empty value).
Getoond zoek(TFrmPersoon& venster, const QString& waarde, const QString& schermafdruk = QString())
{
    Getoond getoond;
    bool geopend = false;
    bedienVolgende<TDlgSelectie>([&](TDlgSelectie& d) {
        geopend = true;
        const TCmpSelectie& e = *d.Editor;
        getoond = {e.CmbParent->currentText(), e.CmbToken->currentText(), e.CmbConditie->currentText(),
                   e.TxtWaarde->text(), d.ButOK->isEnabled()};
        if (!schermafdruk.isEmpty()) {
            EXPECT_TRUE(BewaarSchermafdruk(d, schermafdruk));
        }
        if (waarde.isEmpty()) {
            d.ButAnnuleer->click();
            return;
        }
        d.Editor->TxtWaarde->setText(waarde);
        d.ButOK->click();
    });
    voerUit(venster, ActieId::ActStamboomZoeken);
    EXPECT_TRUE(geopend) << "the search dialog did not open";
    return getoond;
}

TEST(StamboomZoeken, TheSearchOpensEmptyRemembersItsQuestionAndDropsOneItCannotRead)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    // As the program does once its window shows: what is said reaches the user again.
    venster.NaTonen();
    ScriptGebruikersdiensten diensten;

    // A tree just opened: the initial question, an empty value and OK waiting for it.
    const Getoond leeg = zoek(venster, u"Williams"_s, u"zoeken-leeg"_s);
    EXPECT_EQ(leeg.rubriek, u"Alle gegevens"_s);
    EXPECT_EQ(leeg.veld, u"Minimaal één van de tekstvelden"_s);
    EXPECT_EQ(leeg.conditie, u"bevat"_s);
    EXPECT_TRUE(leeg.waarde.isEmpty());
    EXPECT_FALSE(leeg.okAan);
    EXPECT_TRUE(diensten.meldingen().isEmpty());
    TFrmZoekresultaat* resultaat = venster.findChild<TFrmZoekresultaat*>();
    ASSERT_NE(resultaat, nullptr);
    EXPECT_GE(resultaat->Personen().size(), 2u);
    delete resultaat;

    // The confirmed question comes back at the next search.
    const Getoond bewaard = zoek(venster, QString(), u"zoeken-bewaard"_s);
    EXPECT_EQ(bewaard.rubriek, u"Alle gegevens"_s);
    EXPECT_EQ(bewaard.waarde, u"Williams"_s);
    EXPECT_TRUE(bewaard.okAan);

    // A question without any group (nothing chosen ever) opens as the initial one, silently.
    venster.Stamboomzoeken().ZetZoekvraag(ClsConditie());
    const Getoond zonderRubriek = zoek(venster, QString());
    EXPECT_EQ(zonderRubriek.rubriek, u"Alle gegevens"_s);
    EXPECT_EQ(zonderRubriek.conditie, u"bevat"_s);
    EXPECT_TRUE(diensten.meldingen().isEmpty());

    // Questions the vocabulary does not hold: an unknown group, a sex code outside its list.
    ClsConditie onbekendeRubriek;
    onbekendeRubriek.ZetTekst(12345, -983, -1991, u"x"_s, false, false, 0);
    ClsConditie onbekendGeslacht;
    onbekendGeslacht.ZetGetal(81, 46, ClsConditie::GeenOperator, 9, 0);
    for (const ClsConditie& beschadigd : {onbekendeRubriek, onbekendGeslacht}) {
        SCOPED_TRACE(beschadigd.Rubriek);
        const qsizetype voor = diensten.meldingen().size();
        venster.Stamboomzoeken().ZetZoekvraag(beschadigd);
        const Getoond vervallen = zoek(venster, QString(), beschadigd.Rubriek == 81 ? u"zoeken-vervallen"_s : QString());
        EXPECT_EQ(vervallen.rubriek, u"Alle gegevens"_s);
        EXPECT_TRUE(vervallen.waarde.isEmpty());
        ASSERT_EQ(diensten.meldingen().size(), voor + 1);
        const auto melding = diensten.meldingen().back();
        EXPECT_EQ(melding.soort, Meldingsoort::Fout);
        EXPECT_TRUE(melding.tekst.startsWith(u"De bewaarde zoekvraag kan niet worden gelezen en is vervallen"_s))
            << melding.tekst.toStdString();
        EXPECT_FALSE(melding.tekst.contains(u"Unknow"_s)) << melding.tekst.toStdString();
        EXPECT_EQ(venster.Stamboomzoeken().Zoekvraag(), ClsStamboomZoeken::BeginZoekvraag());
        EXPECT_TRUE(Databasetest::logTekst().contains(u"De bewaarde zoekvraag kan niet worden gelezen"_s));
    }

    // A tree opened again starts from the initial question.
    venster.Stamboomzoeken().ZetZoekvraag(onbekendGeslacht);
    diensten.antwoord(Antwoord::Nee);
    venster.SluitStamboom(true);
    ASSERT_TRUE(venster.OpenBestand(map.Kstf(), false));
    EXPECT_EQ(venster.Stamboomzoeken().Zoekvraag(), ClsStamboomZoeken::BeginZoekvraag());
    diensten.antwoord(Antwoord::Nee);
    venster.SluitStamboom(true);
}

TEST(StamboomZoeken, ARuleTheVocabularyDoesNotKnowIsShownToTheUserInDutch)
{
    ScriptGebruikersdiensten diensten;
    EXPECT_FALSE(ClsKestrumApplicatie::VangUitzondering([]() -> bool { throw ClsOnbekendToken(); }));
    ASSERT_EQ(diensten.meldingen().size(), 1);
    EXPECT_EQ(diensten.meldingen()[0].tekst, ClsOnbekendToken::Melding() + u'.');
    EXPECT_FALSE(diensten.meldingen()[0].tekst.contains(u"Unknow"_s));
}

} // namespace

TEST(StamboomZoeken, TheSearchWalkIsARunningJobThatASignalToEndTheProgramStopsWithoutAResult)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    ASSERT_TRUE(programma.toon());
    ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
    ClsDatabase& db = *Nskestrum::OpenDatabase;
    // Any text field that holds an "a".
    ClsConditie conditie = ClsStamboomZoeken::BeginZoekvraag();
    conditie.ZetTekst(conditie.Rubriek, conditie.Veld, conditie.OperatorId, u"a"_s, false, false, 0);

    bool afgebroken = true;
    EXPECT_FALSE(ClsStamboomZoeken::ZoekPersonen(db, conditie, &afgebroken).empty());
    EXPECT_FALSE(afgebroken);

    ClsLopendeTaken taken;
    const Dienstvervanging<ClsLopendeTaken*> register_(&ClsDiensten::lopendetaken, &taken);
    QStringList bezig;
    ClsAfsluitsignalen signalen([&](int) {
        bezig = taken.Namen();
        taken.AllesAfbreken();
    });
    ASSERT_TRUE(signalen.IsActief());
    // The signal is in before the walk begins: the walk, serving no events, hands it over.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(ClsStamboomZoeken::ZoekPersonen(db, conditie, &afgebroken).empty());
    EXPECT_TRUE(afgebroken);
    EXPECT_EQ(bezig, QStringList{u"Zoeken"_s});
    EXPECT_TRUE(taken.Namen().isEmpty());
}
