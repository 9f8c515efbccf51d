/*
 * Runs the whole check over small and large trees and compares what it reports, logs, counts and
 * writes with expected texts or with a second run. Opname takes the place of the output window: it
 * stores rows and log lines and can call back on each progress step, which is how a test stops a
 * run at an exact point. Databaseboom supplies a tree with known findings. The switches are
 * global, so a test sets them after building its tree, whose constructor resets them. Other tests
 * cover the ancestor loop check by itself, the marking question, the flushes in direct mode and
 * the ini file of the settings.
 */
#include "Controleboom.h"

#include "checks/ClsControlerun.h"
#include "checks/ControleInstellingen.h"
#include "checks/ControleerKwartierlus.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/ClsIniBestand.h"
#include "settings/Lijstindelingen.h"
#include "store/ClsBestandbasis.h"
#include "store/ClsFeitRecord.h"
#include "store/NsRecordbytes.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// Keeps the output of one run in the order in which it arrives. Tests make a new one per run,
// because nothing here is cleared between runs.
class Opname : public ClsControleUitvoer {
public:
    void regel(const ControleRegel& r) override { regels.push_back(r); }
    void log(const QString& t) override { logregels.append(t); }
    void voortgangMaximum(int m) override { maximum = m; }
    void voortgangStap() override
    {
        // The count goes up before the hook is called, so the hook sees 1 at the first step and a
        // stop made at step k leaves stappen at k if the run ends there.
        ++stappen;
        if (stapBijStap)
            stapBijStap(stappen);
    }
    void verwerkGebeurtenissen() override { ++gebeurtenissen; }

    std::vector<ControleRegel> regels;
    QStringList logregels;
    int maximum = -1;
    int stappen = 0;
    int gebeurtenissen = 0;
    std::function<void(int)> stapBijStap;

    // Compares the whole text, so a row that has extra lines or lacks its closing line break does
    // not match.
    bool heeftTekst(const QString& tekst) const
    {
        return std::any_of(regels.begin(), regels.end(), [&](const ControleRegel& r) { return r.tekst == tekst; });
    }
};

// Gives the ids in the current list order. Tests take it before and after a run to see that
// sorting done along the way was undone.
std::vector<uint32_t> volgorde(ClsDatabase& db)
{
    std::vector<uint32_t> ids;
    db.personen.voorElk([&ids](const ClsPersoonRecord& p) { ids.push_back(p.Id); });
    return ids;
}

// The database fixture: one finding of each relation-code kind, hand-ordered children
// with equal numbers, and the ancestor loops.
struct Databaseboom : Controleboom {
    // Ids of the persons the tests look up. The names code1, code2, code3 and ouder5 belong to the
    // relation-code findings; the lus ids are members of real loops, while adoptA, adoptB and
    // eigen form circles that must not be reported.
    uint32_t code1, code2, code3, ouder5, kind5, volgnummers;
    uint32_t lusM, lusF, lusM2, lusW, lusM3, lusF3, lusG3, adoptA, adoptB, eigen;

    Databaseboom()
    {
        const auto p = [&](const char16_t* naam, uint8_t g = M) { return persoon(u"Boom"_s, QString::fromUtf16(naam), g); };
        // Different relation codes on the two biological parent links.
        const uint32_t v1 = p(u"V1"), m1 = p(u"M1", V);
        const uint32_t r1 = trouw(v1, m1);
        code1 = p(u"Code1");
        ouder(code1, v1, 0, r1);
        // The father's link carries r1 and the mother's r1 + 1000, so the two codes on the child
        // differ even though the parents do share a relation.
        ouder(code1, m1, 0, r1 + 1000);
        // One code that no partner link between the parents carries.
        const uint32_t v2 = p(u"V2"), m2 = p(u"M2", V);
        code2 = p(u"Code2");
        ouder(code2, v2, 0, 77);
        ouder(code2, m2, 0, 77);
        // Three biological parents.
        code3 = p(u"Code3");
        ouder(code3, p(u"A"), 0, 0);
        ouder(code3, p(u"B", V), 0, 0);
        ouder(code3, p(u"C"), 0, 0);
        // An adopted child with the code of the parent's relation.
        ouder5 = p(u"Ouder5");
        const uint32_t r5 = trouw(ouder5, p(u"Partner5", V));
        kind5 = p(u"Kind5");
        // Kind 1 makes the link non-biological, and together with the relation code r5 that is the
        // finding. The row names the parent first and then the child.
        ouder(kind5, ouder5, 1, r5);
        // Hand-ordered children of whom two carry number 3.
        volgnummers = p(u"Volgnummers");
        wijzig(volgnummers, [](ClsPersoonRecord& r) { r.zetVlag(ClsPersoonRecord::HandmatigeSorteringKinderen, true); });
        for (const char16_t* naam : {u"K1", u"K2", u"K3"}) {
            const uint32_t k = p(naam);
            ouder(k, volgnummers);
            // The link is read back from the parent's side before it is changed, so that only
            // Volgorde differs from what is stored. K1, K2 and K3 each end with number 3.
            ClsKoppelingRecord link = db().doorloopKoppelingen(volgnummers, k, 3);
            link.Volgorde = 3;
            db().wijzigKoppelingVolgorde(link);
        }
        // Loops: through a father, a mother, a father's mother; through an adoptive link
        // only; a person who is his own parent.
        lusM = p(u"LusM");
        lusF = p(u"LusF");
        ouder(lusM, lusF);
        ouder(lusF, lusM);
        lusM2 = p(u"LusM2");
        lusW = p(u"LusW", V);
        ouder(lusM2, lusW);
        ouder(lusW, lusM2);
        lusM3 = p(u"LusM3");
        lusF3 = p(u"LusF3");
        lusG3 = p(u"LusG3", V);
        ouder(lusM3, lusF3);
        ouder(lusF3, lusG3);
        ouder(lusG3, lusM3);
        adoptA = p(u"AdoptA");
        adoptB = p(u"AdoptB");
        ouder(adoptA, adoptB);
        // Only this link is non-biological, which is enough to break the circle: the loop check
        // follows biological parents, and from adoptA it gets no further than adoptB.
        ouder(adoptB, adoptA, 1);
        eigen = p(u"Eigen");
        // Calls voegKoppelingToe directly because ouder() would expect the link to be accepted;
        // here the result is left open. In either case a person who is his own parent must not
        // show up as a loop.
        db().voegKoppelingToe(Databasetest::koppeling(eigen, eigen, 2), false, true, true);
    }

    // Builds the expected text of a loop: a title line, the starting person as number 1, the given
    // members with their numbers, and the starting person again as the closing line. For {{2,
    // lusF}} and lusM the numbered lines are 1 LusM, 2 LusF, 1 LusM.
    QString lus(std::initializer_list<std::pair<int, uint32_t>> leden, uint32_t persoon)
    {
        QString t = u"Kwartierlus "_s + naam(persoon) + u"\r\n1 "_s + naam(persoon) + u"\r\n"_s;
        for (const auto& [nummer, id] : leden)
            t += QString::number(nummer) + u' ' + naam(id) + u"\r\n"_s;
        return t + u"1 "_s + naam(persoon) + u"\r\n"_s;
    }
};

} // namespace

TEST(ControleerKwartierlus, NamesTheMembersByTheirAhnentafelNumbersAndReportsEachLoopOnce)
{
    Databaseboom boom;
    IdVector gemeld;
    // In ancestor numbering the father of n is 2n and the mother 2n + 1. LusF is therefore 2 and
    // LusW 3; for lusM3 the father is 2 and that father's mother 2 * 2 + 1 = 5.
    EXPECT_EQ(ControleerKwartierlus(boom.db(), QString(), gemeld, boom.lusM), boom.lus({{2, boom.lusF}}, boom.lusM));
    // The vector receives the other member of the loop and not the starting person. The same
    // vector is handed to the later calls, so they also show that an earlier loop does not hide a
    // different one.
    EXPECT_EQ(gemeld, IdVector{int32_t(boom.lusF)});
    EXPECT_EQ(ControleerKwartierlus(boom.db(), QString(), gemeld, boom.lusM2), boom.lus({{3, boom.lusW}}, boom.lusM2));
    EXPECT_EQ(ControleerKwartierlus(boom.db(), QString(), gemeld, boom.lusM3), boom.lus({{2, boom.lusF3}, {5, boom.lusG3}}, boom.lusM3));
    EXPECT_TRUE(ControleerKwartierlus(boom.db(), QString(), gemeld, boom.adoptA).isEmpty());
    EXPECT_TRUE(ControleerKwartierlus(boom.db(), QString(), gemeld, boom.eigen).isEmpty());

    // The components must hold the members of the three biological loops and leave out the
    // adoptive circle, the person linked to himself and code1, who has parents but is not his own
    // ancestor.
    const auto componenten = KwartierlusComponenten(boom.db());
    for (const uint32_t id : {boom.lusM, boom.lusF, boom.lusM2, boom.lusW, boom.lusM3, boom.lusF3, boom.lusG3})
        EXPECT_TRUE(componenten.contains(id)) << id;
    for (const uint32_t id : {boom.adoptA, boom.adoptB, boom.eigen, boom.code1})
        EXPECT_FALSE(componenten.contains(id)) << id;
}

TEST(ClsControlerun, TheDatabasePassesAndTheLoopPassGiveTheirRowsAndLogLines)
{
    Databaseboom boom;
    Nsprogrammasettings::Check.Database = Nsprogrammasettings::Check.Loop = true;
    Opname opname;
    ClsControlerun run(opname);
    EXPECT_EQ(run.Uitvoeren(boom.db()), ClsControlerun::Uitkomst::Gevonden);
    const QString rn = u"\r\n"_s;
    EXPECT_TRUE(opname.heeftTekst(boom.naam(boom.code1) + rn + u"Relatiecodes met ouders inconsistent"_s));
    EXPECT_TRUE(opname.heeftTekst(boom.naam(boom.code2) + rn + u"Relatiecode tussen de ouders inconsistent"_s));
    EXPECT_TRUE(opname.heeftTekst(boom.naam(boom.code3) + rn + u"Te veel biologische ouders"_s));
    EXPECT_TRUE(opname.heeftTekst(boom.naam(boom.ouder5) + rn + boom.naam(boom.kind5) + rn +
                                  u"Relatiecode ouder met niet-biologisch kind onjuist"_s));
    EXPECT_TRUE(opname.heeftTekst(boom.naam(boom.volgnummers) + rn + u"Volgnummers kinderen gelijk"_s));
    // Each loop once, from whichever member the run reached first.
    const auto eenVan = [&](std::initializer_list<QString> varianten) {
        return std::any_of(varianten.begin(), varianten.end(), [&](const QString& v) { return opname.heeftTekst(v); });
    };
    // Which member comes first depends on the list order, and the numbers shift with the start.
    // The third loop is 2 and 5 from LusM3, 3 and 6 from LusF3, and 2 and 4 from LusG3.
    EXPECT_TRUE(eenVan({boom.lus({{2, boom.lusF}}, boom.lusM), boom.lus({{2, boom.lusM}}, boom.lusF)}));
    EXPECT_TRUE(eenVan({boom.lus({{3, boom.lusW}}, boom.lusM2), boom.lus({{2, boom.lusM2}}, boom.lusW)}));
    EXPECT_TRUE(eenVan({boom.lus({{2, boom.lusF3}, {5, boom.lusG3}}, boom.lusM3),
                        boom.lus({{3, boom.lusG3}, {6, boom.lusM3}}, boom.lusF3),
                        boom.lus({{2, boom.lusM3}, {4, boom.lusF3}}, boom.lusG3)}));
    // Exactly three rows: one per biological loop, with none for the adoptive circle or for Eigen,
    // and no loop repeated from another of its members.
    const auto lussen = std::count_if(opname.regels.begin(), opname.regels.end(),
                                      [](const ControleRegel& r) { return r.tekst.startsWith(u"Kwartierlus "_s); });
    EXPECT_EQ(lussen, 3);
    // Code 2's parents: the code 77 is on no partner link, so pass 3 finds nothing of it.
    EXPECT_TRUE(opname.logregels.contains(u"Controle persoon ["_s + QString::number(boom.code1) + u"] "_s +
                                          boom.naam(boom.code1) + rn + u"Relatiecodes met ouders inconsistent"_s));
    EXPECT_EQ(opname.logregels.front(), u"CONTROLEER ALLE PERSONEN: START"_s);
    EXPECT_EQ(opname.logregels.back(), u"CONTROLEER ALLE PERSONEN: EINDE"_s);
    const int n = int(boom.db().personen.aantal());
    // The four times n are the person pass, the loop pass and the first two database passes; then
    // come one step per link, a pass of n - 1 steps and a last one of n. The duplicate search is
    // off here and adds nothing. The step count must end exactly at this maximum, or the progress
    // bar would stop short or run over.
    EXPECT_EQ(opname.maximum, n + n + n + n + int(boom.db().koppelingen.aantal()) + (n - 1) + n);
    EXPECT_EQ(opname.stappen, opname.maximum);
}

TEST(ClsControlerun, APartnerLinkWithAnotherCouplesCodeGivesTwoRows)
{
    Controleboom boom;
    Nsprogrammasettings::Check.Database = true;
    const uint32_t a = boom.persoon(u"Boom"_s, u"A"_s), b = boom.persoon(u"Boom"_s, u"B"_s, Controleboom::V);
    const uint32_t c = boom.persoon(u"Boom"_s, u"C"_s);
    const uint32_t code = boom.trouw(a, b);
    // The third argument 1 makes this a partner link, where ouder() passes 2 for a parent link. C
    // is now tied to A with the code that already belongs to A and B.
    boom.db().voegKoppelingToe(Databasetest::koppeling(c, a, 1, code), false, true, true);
    Opname opname;
    ClsControlerun run(opname);
    run.Uitvoeren(boom.db());
    const auto uniek = std::count_if(opname.regels.begin(), opname.regels.end(), [](const ControleRegel& r) {
        return r.tekst.endsWith(u"\r\nRelatiecode niet uniek"_s);
    });
    EXPECT_GE(uniek, 2);
    EXPECT_TRUE(opname.logregels.contains(u"Controle persoon ["_s + QString::number(a) + u"] en ["_s + QString::number(b) +
                                          u"]: relatiecode niet uniek"_s));
}

// Two records with one id, as a damaged person file holds them: one row names both, the
// later in list order first, whether or not the duplicate search sorted the list before.
TEST(ClsControlerun, TwoPersonsWithOneInternalNumberGiveOneRowInListOrder)
{
    for (const bool dubbelen : {false, true}) {
        SCOPED_TRACE(dubbelen);
        Controleboom boom;
        ClsDatabase& db = boom.db();
        boom.persoon(u"Midden"_s, u"Jan"_s);
        const uint32_t id = boom.persoon(u"Zon"_s, u"Piet"_s);
        boom.persoon(u"Aap"_s, u"Kees"_s);
        const ClsPersoonRecord eerste = db.kopieerPersoon(id);
        ClsPersoonRecord tweede = eerste;
        tweede.AchternaamId = int32_t(db.achternamen.tekstId(u"Aap"_s, true));
        // The tree lives in memory, so it has to be saved before the raw record is appended;
        // otherwise the file would not hold the three persons that the extra record joins.
        ASSERT_TRUE(db.personen.bewaar());
        QFile bestand(db.personen.bestandsnaam());
        ASSERT_TRUE(bestand.open(QIODevice::Append));
        uint8_t bytes[NsRecordbytes::lengte<ClsPersoonRecord>()];
        NsRecordbytes::naarBytes(tweede, bytes);
        bestand.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
        // Closing writes out what QFile still buffers. Without it the read below could miss the
        // appended record.
        bestand.close();
        // The reference to the base class reaches its leesBestand with the tag for file order. The
        // persons are read back as they stand in the file and only then sorted by sorteerPersonen.
        ClsBestandMetGenericListRecords<ClsPersoonRecord>& lijst = db.personen;
        ASSERT_TRUE(lijst.leesBestand(ClsBestandMetGenericListRecords<ClsPersoonRecord>::InBestandsvolgorde()));
        db.sorteerPersonen();
        // Three persons were added normally and one through the file. A count of 4 proves that
        // reading kept both records with the same id, without which the rest of the test would
        // have nothing to find.
        ASSERT_EQ(db.personen.aantal(), 4u);
        const std::vector<uint32_t> voor = volgorde(db);

        Nsprogrammasettings::Check.Database = true;
        Nsprogrammasettings::Check.Double = dubbelen;
        Opname opname;
        ClsControlerun run(opname);
        run.Uitvoeren(db);
        const auto intern = [](const ControleRegel& r) { return r.tekst.contains(u"Intern nummer niet uniek"_s); };
        ASSERT_EQ(std::count_if(opname.regels.begin(), opname.regels.end(), intern), 1);
        const ControleRegel& r = *std::find_if(opname.regels.begin(), opname.regels.end(), intern);
        // Tweede has surname Aap and so stands before eerste, with surname Zon, in the sorted
        // list. The row has them the other way round: Zon first, then Aap. The id closes the text,
        // and both person fields of the row hold that same id.
        EXPECT_EQ(r.tekst, db.persoonWeergavenaam(eerste, false, false) + u"\r\n"_s +
                               db.persoonWeergavenaam(tweede, false, false) + u"\r\nIntern nummer niet uniek: "_s +
                               QString::number(id));
        EXPECT_EQ(r.persoon1, int32_t(id));
        EXPECT_EQ(r.persoon2, int32_t(id));
        EXPECT_TRUE(opname.logregels.contains(u"Controle persoon ["_s + QString::number(id) + u"] en ["_s +
                                              QString::number(id) + u"]: intern nummer niet uniek"_s));
        EXPECT_EQ(volgorde(db), voor);
    }
}

TEST(ClsControlerun, AnEmptyTreeAndATreeWithoutFindingsSayThatNothingWasFound)
{
    for (const bool metPersoon : {false, true}) {
        Controleboom boom;
        ScriptGebruikersdiensten diensten;
        Nsprogrammasettings::Check.Gender = Nsprogrammasettings::Check.Double = Nsprogrammasettings::Check.Database = true;
        if (metPersoon)
            boom.persoon(u"Jansen"_s, u"Jan"_s);
        Opname opname;
        ClsControlerun run(opname);
        EXPECT_EQ(run.Uitvoeren(boom.db()), ClsControlerun::Uitkomst::NietsGevonden);
        EXPECT_TRUE(opname.logregels.contains(u"Controle personen: geen fouten of waarschuwingen"_s));
        // The user gets exactly one message, for an empty tree as well as for a tree with one
        // person who gives no findings.
        ASSERT_EQ(diensten.meldingen().size(), 1);
        EXPECT_EQ(diensten.meldingen().front().tekst, u"Er is geen resultaat gevonden."_s);
        // Opname starts with maximum at -1 and stappen at 0, so for the empty tree this holds only
        // if the run sets a maximum that is not negative, even though one pass counts n - 1 steps.
        EXPECT_EQ(opname.stappen, opname.maximum);
    }
}

TEST(ClsControlerun, AStopInAnyPassEndsTheRunAndRestoresThePersonOrder)
{
    Databaseboom boom;
    ClsControleSchakelaars& s = Nsprogrammasettings::Check;
    s.Gender = s.Double = s.Loop = s.Database = true;
    // Two women with the same name and no dates give the duplicate search a pair to compare, next
    // to the loops and relation-code findings of the fixture.
    boom.persoon(u"Boom"_s, u"Anna"_s, Controleboom::V);
    boom.persoon(u"Boom"_s, u"Anna"_s, Controleboom::V);
    const std::vector<uint32_t> voor = volgorde(boom.db());
    const int n = int(boom.db().personen.aantal());
    const int L = int(boom.db().koppelingen.aantal());
    // The first step of each pass: persons, duplicates, loops, and the five database passes.
    const int grenzen[] = {0, n, 2 * n, 3 * n, 4 * n, 5 * n, 5 * n + L, 6 * n + L - 1};
    // Each value is the number of steps finished before a pass begins, and the stop falls in the
    // next step. The tree has 29 persons, so the second value is 29: the hook stops the run at
    // step 30, in the first step of the duplicate search, and stappen must stay at 30.
    for (const int grens : grenzen) {
        Opname opname;
        ClsControlerun run(opname);
        opname.stapBijStap = [&run, grens](int stap) {
            if (stap == grens + 1)
                run.Stop();
        };
        EXPECT_EQ(run.Uitvoeren(boom.db()), ClsControlerun::Uitkomst::Onderbroken) << grens;
        EXPECT_EQ(opname.stappen, grens + 1) << grens;
        ASSERT_GE(opname.logregels.size(), 2);
        EXPECT_EQ(opname.logregels[opname.logregels.size() - 2], u"Controle personen: onderbroken door gebruiker"_s);
        EXPECT_EQ(opname.logregels.back(), u"CONTROLEER ALLE PERSONEN: EINDE"_s);
        // The same tree serves all the runs, so an order left changed by one stop would also upset
        // the ones after it. The check therefore stands inside the loop.
        EXPECT_EQ(volgorde(boom.db()), voor) << grens;
    }
}

TEST(ClsControlerun, TheMarkingQuestionIsAskedBelowOneHundredAndItsRememberedAnswerIsTaken)
{
    Controleboom boom;
    ScriptGebruikersdiensten diensten;
    ClsControleSchakelaars& s = Nsprogrammasettings::Check;
    const uint32_t oud = boom.persoon(u"Jansen"_s, u"Oud"_s, Controleboom::M, ClsDatum::Maak(1, 1, 1900));
    // Mark is switched on again for each run because a No to the question clears it, as the
    // expectation further down shows. The result is the text of the first row, or an empty string
    // when there are none.
    const auto draai = [&] {
        s.Age = s.Mark = true;
        s.AgeLimit = 99;
        Opname opname;
        ClsControlerun run(opname);
        run.Uitvoeren(boom.db());
        return opname.regels.empty() ? QString() : opname.regels.front().tekst;
    };
    diensten.antwoord(Antwoord::Nee);
    EXPECT_TRUE(draai().endsWith(u"(niet gemarkeerd als overleden)\r\n"_s));
    ASSERT_EQ(diensten.vragen().size(), 1);
    EXPECT_EQ(diensten.vragen().front().tekst,
              u"Hierdoor worden alle personen van 99 jaar en ouder automatisch gemarkeerd als overleden. Wilt u dit?"_s);
    EXPECT_EQ(diensten.vragen().front().onthoudmodus, 6);
    // The refusal reaches the switch itself, so the run goes on as a plain report and the stored
    // person stays unmarked.
    EXPECT_FALSE(s.Mark);
    EXPECT_FALSE(boom.lees(oud).vlag(ClsPersoonRecord::Overleden));

    // A failing write: the line says that nothing was marked.
    diensten.zetOnthouden(9, Antwoord::Ja);
    TabellenBeperkt = true;
    const QString geweigerd = draai();
    TabellenBeperkt = false;
    EXPECT_TRUE(geweigerd.endsWith(u"(niet gemarkeerd als overleden)\r\n"_s));
    // Still one question: the remembered Yes was used without asking again. The line nevertheless
    // says not marked, because the write was refused and the text follows the outcome, not the
    // answer.
    EXPECT_EQ(diensten.vragen().size(), 1);

    EXPECT_TRUE(draai().endsWith(u"(automatisch gemarkeerd als overleden)\r\n"_s));
    EXPECT_TRUE(boom.lees(oud).vlag(ClsPersoonRecord::Overleden));
    EXPECT_EQ(diensten.vragen().size(), 1);

    s.AgeLimit = 100;
    draai();
    EXPECT_EQ(diensten.vragen().size(), 1);
}

// In direct mode the deceased marks of a run are held until its end and then written
// together: as many flushes for 50 marks as for 5, and a tree opened afresh has them all.
TEST(ClsControlerun, TheDeceasedMarksOfARunInDirectModeReachTheDiskTogetherAtItsEnd)
{
    using Stap = FoutBestandsdiensten::Stap;
    // There is no Controleboom in this test, so the switches are saved and put back by hand, and
    // OpenDatabase is set and cleared for each tree.
    const ClsControleSchakelaars vorige = Nsprogrammasettings::Check;
    FoutBestandsdiensten teller(&Bestandsdiensten());
    // The counter wraps the file services in use and must be active before a tree is opened, so
    // that the file work of the run goes through it.
    TijdelijkeBestandsdiensten actief(teller);
    const auto flushes = [&teller] { return teller.aantalAanroepen(Stap::Flush) + teller.aantalAanroepen(Stap::FlushMap); };
    std::map<int, int> perAantal;
    for (const int aantal : {5, 50}) {
        SCOPED_TRACE(aantal);
        Databasetest::Testboom boom;
        std::unique_ptr<ClsDatabase> db = boom.maakEnOpen(Directmodus);
        ASSERT_TRUE(db);
        Nskestrum::OpenDatabase = db.get();
        for (int i = 0; i < aantal; ++i) {
            ClsPersoonRecord p = Databasetest::maakPersoon(*db, 0, u"Oud"_s, u"Persoon"_s + QString::number(i));
            // The birth years run from 1800 to at most 1849, which makes everyone at least 176
            // years old. Each person thus gives one row and one mark at limit 100.
            p.DatumGeboorte = ClsDatum::Maak(1, 1, 1800 + i);
            db->voegPersoonToe(p, false);
        }
        Nsprogrammasettings::Check = ClsControleSchakelaars{};
        Nsprogrammasettings::Check.Age = Nsprogrammasettings::Check.Mark = true;
        Nsprogrammasettings::Check.AgeLimit = 100;
        Opname opname;
        ClsControlerun run(opname);
        // Taken after the persons are added, so that flushes caused by building the tree do not
        // count towards the run.
        const int voor = flushes();
        EXPECT_EQ(run.Uitvoeren(*db), ClsControlerun::Uitkomst::Gevonden);
        perAantal[aantal] = flushes() - voor;
        ASSERT_EQ(opname.regels.size(), size_t(aantal));
        for (const ControleRegel& r : opname.regels)
            EXPECT_TRUE(r.tekst.endsWith(u"(automatisch gemarkeerd als overleden)\r\n"_s)) << r.tekst.toStdString();
        // The global pointer is cleared before the object it points to is destroyed. The tree is
        // then opened again, so the marks counted below come from disk and not from memory.
        Nskestrum::OpenDatabase = nullptr;
        db->isGeopend = false;
        db.reset();
        db = boom.open();
        ASSERT_TRUE(db);
        int overleden = 0;
        db->personen.voorElk([&](const ClsPersoonRecord& p) { overleden += p.vlag(ClsPersoonRecord::Overleden); });
        EXPECT_EQ(overleden, aantal);
    }
    Nsprogrammasettings::Check = vorige;
    // Equal counts alone would also hold if neither run flushed anything; this line rules that
    // out.
    EXPECT_GT(perAantal[5], 0);
    EXPECT_EQ(perAantal[50], perAantal[5]);
}

namespace {

// Families enough for the person pass to work ahead on helper threads, with findings of
// most rules and both writes the pass makes: living persons too old to be alive (marked
// deceased) and partner links whose stored kind their relation contradicts (corrected).
void vulGezinnen(Controleboom& boom, int gezinnen)
{
    using C = Controleboom;
    ClsDatabase& db = boom.db();
    const auto dag = [](int d, int m, int j) { return ClsDatum::Maak(d, m, j); };
    for (int f = 0; f < gezinnen; ++f) {
        const QString achternaam = u"Achter"_s + QString::number(f % 40);
        // The years run from 1800 to 1989, so the tree holds persons far over the limit of 100 as
        // well as persons well under it.
        const int jaar = 1800 + f % 190;
        // The remainders of f spread the findings over the families. In family 0 the man has
        // unknown sex, was born in 1800 and has no death date, which makes him 225 and due to be
        // marked. In family 1 he was born in 1801, died in 1871 and is left alone.
        const uint32_t man = boom.persoon(achternaam, u"Jan"_s + QString::number(f % 7), f % 37 == 0 ? C::O : C::M,
                                          dag(1 + f % 28, 1 + f % 12, jaar), f % 3 == 0 ? ClsDatum() : dag(2, 2, jaar + 70));
        // In every ninth family the woman's death lies before her birth: with jaar 1800 she is
        // born in 1802 and dies in 1799. In every 41st she is entered as a man.
        const uint32_t vrouw = boom.persoon(u"Ander"_s + QString::number(f % 90), u"Marie"_s, f % 41 == 0 ? C::M : C::V,
                                            dag(3, 3, jaar + 2), dag(4, 4, jaar + (f % 9 == 0 ? -1 : 80)));
        const uint32_t relatie = boom.trouw(man, vrouw, f % 4 == 1 ? ClsDatum() : dag(5, 5, jaar + (f % 5 == 0 ? -3 : 25)));
        if (f % 4 == 1) {
            // Only a church wedding: the partner links' kind 0 is corrected to 1 when read.
            ClsRelatieRecord r = db.leesRelatie(relatie, false);
            r.DatumKerkelijkHuwelijkOfSamenlevingscontract = dag(6, 6, jaar + 24);
            EXPECT_TRUE(db.schrijfRelatie(r, false));
        }
        for (int k = 0; k < 2; ++k) {
            const QString voornaam = f % 11 == 0 ? u"Piet"_s : u"Kind"_s + QString::number(k);
            // In every 13th family the children are born five years before jaar, the father's own
            // birth year. Otherwise they follow 28 and 29 years after it. They have no death date,
            // so the early ones are marked too.
            const uint32_t kind = boom.persoon(achternaam, voornaam, k == 0 ? C::M : C::V,
                                               dag(7, 7, jaar + (f % 13 == 0 ? -5 : 28 + k)), ClsDatum());
            // In every sixth family the second child's link to the man is non-biological yet
            // carries the relation code, which is the finding that ouder5 and kind5 show in the
            // small tree.
            boom.ouder(kind, man, f % 6 == 0 && k == 1 ? 1 : 0, relatie);
            boom.ouder(kind, vrouw, 0, relatie);
            if (f % 17 == 0)
                boom.wijzig(kind, [](ClsPersoonRecord& p) { p.zetVlag(ClsPersoonRecord::LevenloosGeboren, true); });
        }
        if (f % 8 == 0) {
            ClsFeitRecord feit;
            feit.DatumBegin = dag(1, 1, jaar + 40);
            // In every 16th family the fact ends in year 30 but begins in year 40; in the other
            // families with a fact it ends ten years after it began.
            feit.DatumEind = dag(1, 1, jaar + (f % 16 == 0 ? 30 : 50));
            db.voegFeitToe(man, 1, feit, false);
        }
        if (f % 10 == 0)
            boom.persoon(u"Alleen"_s, u"Los"_s, C::V, dag(1, 1, 1990));
    }
}

} // namespace

// Over a large tree the person pass, the duplicate search and two database passes work a
// block ahead, on helper threads or on the calling thread; the rows, their order, the log,
// the deceased marks, the corrected link kinds and the person order afterwards are those of
// a walk in list order over another tree built alike, also after a stop in a block.
TEST(ClsControlerun, ARunOverALargeTreeGivesTheRowsAndWritesOfAWalkInListOrder)
{
    ClsControleSchakelaars& s = Nsprogrammasettings::Check;
    const auto zetSchakelaars = [&s] {
        s = ClsControleSchakelaars{};
        s.AgeLimit = 100;
        s.MinimalSimilarity = 60;
        s.Age = s.Mark = s.Gender = s.Stillborn = s.DateOrder = s.NoRelation = s.DoubleMaterial = s.Double = s.Database =
            s.Loop = true;
        s.Person = s.Partner = s.Child = s.Parent = s.Fact = true;
    };
    // With both off the run is the plain walk that serves as the reference. With vooruit on it
    // works a block ahead, and naast then chooses helper threads over the calling thread.
    struct Wijze {
        bool vooruit, naast;
    };
    const auto draai = [](Controleboom& boom, Wijze wijze, int stop) {
        // Three trees exist side by side and each constructor points the global at its own
        // database, so it must be aimed at the tree being checked before every run.
        Nskestrum::OpenDatabase = &boom.db();
        // The result outlives the run. A hook set below refers to the local run, so after the
        // return callers may read the rows and logs but must not trigger another step.
        auto opname = std::make_unique<Opname>();
        ClsControlerun run(*opname);
        run.Vooruit = wijze.vooruit;
        run.Naast = wijze.naast;
        if (stop > 0)
            opname->stapBijStap = [&run, stop](int n) {
                if (n == stop)
                    run.Stop();
            };
        EXPECT_EQ(run.Uitvoeren(boom.db()), stop > 0 ? ClsControlerun::Uitkomst::Onderbroken : ClsControlerun::Uitkomst::Gevonden);
        return opname;
    };
    // Collects for each person, in list order, the deceased flag and the stored kinds of the
    // person's links. These are the two things the person pass writes, so equal results mean equal
    // writes.
    const auto opgeslagen = [](ClsDatabase& db) {
        std::vector<std::pair<bool, std::vector<int32_t>>> stand;
        db.personen.voorElk([&](const ClsPersoonRecord& p) {
            std::vector<int32_t> soorten;
            db.koppelingen.voorElkMetSleutelVan(ClsKoppelingRecord(p.Id),
                                                [&](const ClsKoppelingRecord& k) { soorten.push_back(k.Koppelingsoort); });
            stand.emplace_back(p.vlag(ClsPersoonRecord::Overleden), std::move(soorten));
        });
        return stand;
    };

    Controleboom alleen;
    vulGezinnen(alleen, 700);
    // 700 families of four plus 70 single women make 2870 persons, enough to fill blocks and to
    // leave room for the stops at step 1500.
    ASSERT_GE(alleen.db().personen.aantal(), 2500u);
    const std::vector<uint32_t> lijstVoor = volgorde(alleen.db());
    zetSchakelaars();
    const std::unique_ptr<Opname> verwacht = draai(alleen, {false, false}, 0);
    EXPECT_EQ(volgorde(alleen.db()), lijstVoor);
    const auto telt = [&](const QString& deel) {
        return std::count_if(verwacht->regels.begin(), verwacht->regels.end(),
                             [&](const ControleRegel& r) { return r.tekst.contains(deel); });
    };
    // These lower limits make sure that the reference holds plenty of rows of each sort; comparing
    // two nearly empty results would prove little.
    EXPECT_GT(telt(u"(automatisch gemarkeerd als overleden)"_s), 100);
    EXPECT_GT(telt(u"van partner"_s), 10);
    EXPECT_GT(telt(u"feit"_s), 10);
    EXPECT_GT(telt(u"Personen mogelijk gelijk."_s), 10);
    EXPECT_GT(telt(u"Relatiecode ouder met niet-biologisch kind onjuist"_s), 10);

    const Wijze wijzen[] = {{true, true}, {true, false}};
    // Trees end in the reverse order of their making: each restores what it found.
    Controleboom opHelpers;
    Controleboom opDraad;
    Controleboom* const bomen[] = {&opHelpers, &opDraad};
    for (size_t w = 0; w < std::size(wijzen); ++w) {
        const Wijze wijze = wijzen[w];
        SCOPED_TRACE(wijze.naast ? "op helpers" : "op de aanroepende thread");
        Controleboom& boom = *bomen[w];
        vulGezinnen(boom, 700);
        // Needed again for each tree: building opHelpers and opDraad has put the switches back to
        // their starting values since the reference run.
        zetSchakelaars();
        const std::unique_ptr<Opname> gevonden = draai(boom, wijze, 0);
        EXPECT_EQ(gevonden->stappen, verwacht->stappen);
        ASSERT_EQ(gevonden->logregels.size(), verwacht->logregels.size());
        for (qsizetype i = 0; i < gevonden->logregels.size(); ++i)
            ASSERT_EQ(gevonden->logregels[i].toStdString(), verwacht->logregels[i].toStdString()) << i;
        ASSERT_EQ(gevonden->regels.size(), verwacht->regels.size());
        for (size_t i = 0; i < gevonden->regels.size(); ++i) {
            ASSERT_EQ(gevonden->regels[i].persoon1, verwacht->regels[i].persoon1) << i;
            ASSERT_EQ(gevonden->regels[i].persoon2, verwacht->regels[i].persoon2) << i;
            ASSERT_EQ(gevonden->regels[i].tekst.toStdString(), verwacht->regels[i].tekst.toStdString()) << i;
        }
        EXPECT_TRUE(opgeslagen(boom.db()) == opgeslagen(alleen.db()));
        // The order recorded from the reference tree can be used here because trees built alike
        // hand out the same ids in the same order.
        EXPECT_EQ(volgorde(boom.db()), lijstVoor);
    }

    // A stop in the middle of a block worked out ahead ends the run there, with the rows up
    // to that step.
    const int n = int(alleen.db().personen.aantal());
    // The person pass takes the first n steps, so 1500 falls inside it and n + 1500 inside the
    // duplicate search. All three trees have had a full run by now, so their marks and link kinds
    // are equal at the start and the rows stay comparable.
    for (const int stap : {1500, n + 1500}) {
        const std::unique_ptr<Opname> a = draai(alleen, {false, false}, stap);
        for (size_t w = 0; w < std::size(wijzen); ++w) {
            const std::unique_ptr<Opname> b = draai(*bomen[w], wijzen[w], stap);
            EXPECT_EQ(b->stappen, stap);
            ASSERT_EQ(b->regels.size(), a->regels.size()) << stap;
            for (size_t i = 0; i < b->regels.size(); ++i)
                ASSERT_EQ(b->regels[i].tekst.toStdString(), a->regels[i].tekst.toStdString()) << stap << ' ' << i;
        }
    }
}

TEST(NsControleInstellingen, WritesTheKeysInTheirOrderAndReadsThemBackWithTheirDefaults)
{
    QTemporaryDir map;
    const QString pad = map.filePath(u"kestrum.iniprogram"_s);
    ControleInstellingen gelezen;
    // A value other than the default shows that reading a file that does not exist yet really
    // fills in 85 instead of leaving the field as it was.
    gelezen.MinimalSimilarity = 1;
    NsControleInstellingen::Lees(gelezen, pad);
    const ControleInstellingen standaard{.MinimalSimilarity = 85, .AgeLimit = 100};
    EXPECT_EQ(gelezen, standaard);

    // Sets values that differ from the defaults, including a negative age limit, which must come
    // back unchanged. Gelezen still holds the defaults at that point, so a key that is not written
    // or not read shows up as a difference.
    ControleInstellingen c{.Double = true, .MinimalSimilarity = 70, .Mark = true, .AgeLimit = -5};
    NsControleInstellingen::Schrijf(c, pad);
    NsControleInstellingen::Lees(gelezen, pad);
    EXPECT_EQ(gelezen, c);
    const ClsIniBestand ini(pad);
    // Compares the names as one joined string, so the order of the keys counts as well as their
    // presence.
    EXPECT_EQ(ini.sleutels(u"Check"_s).join(u','),
              u"NoRelation,Double,Loop,MinimalSimilarity,Database,Age,Gender,Stillborn,DateOrder,Person,Partner,Child,"
              "Parent,Fact,Excluded,Mark,DoubleMaterial,AgeLimit"_s);
    EXPECT_EQ(ini.leesTekst(u"Check"_s, u"Double"_s, QString()), u"1"_s);
}
