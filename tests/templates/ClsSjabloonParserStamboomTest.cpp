// The tokens that read the open tree: the fact loop and fact details, secret notes and the
// consent note, the relation record of the current relation, kinship, and numbering.

#include "SjabloonRunhulp.h"

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "database/FamilieFixture.h"
#include "settings/Nsinstellingen.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "templates/ClsUitvoerregister.h"
#include "util/Nskestrum.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Gives the tests a family tree extended in SetUp with the facts, notes and divorce that the
// tokens read. There are two ways in: draai runs a whole template text and gives its output,
// voerUit runs a single token and gives its call object, so that a number or a date can be checked
// as such.
class Sjabloonboom : public ::testing::Test {
protected:
    // When an ASSERT fails here gtest skips the test body, so the tests use db and the changed
    // records without checking them again.
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        ASSERT_TRUE(familie.bouw(*db));
        Nskestrum::OpenDatabase = db.get();
        // Returns a bool because ASSERT_TRUE cannot stand in a lambda that returns a value; the
        // caller asserts instead. The period runs from 1 January of jaar to 31 December five years
        // on, so 1950 reads back as 1950-1955.
        const auto feit = [this](uint32_t persoon, int32_t soort, int jaar, const char* postcode = "",
                                 const QString& notitie = QString()) {
            ClsFeitRecord f;
            f.Soort = soort;
            f.DatumBegin = ClsDatum::Maak(1, 1, jaar);
            f.DatumEind = ClsDatum::Maak(31, 12, jaar + 5);
            f.zetPostcode(QString::fromUtf8(postcode));
            if (!notitie.isEmpty())
                f.NotitieId = db->notities.tekstId(notitie, true);
            return db->voegFeitToe(persoon, 1, f, false) != 0;
        };
        ASSERT_TRUE(feit(familie.piet, ClsFeitRecord::Beroep, 1950));
        ASSERT_TRUE(feit(familie.piet, ClsFeitRecord::Beroep, 1960));
        // Piet's third fact is no occupation and is the one with a zip code and a note, so a count
        // per kind differs from the count without a kind.
        ASSERT_TRUE(feit(familie.piet, ClsFeitRecord::Adres, 1955, "1234 AB", u"adres [*verhuisd*] oud"_s));
        // Notes of Piet and the consent note.
        ClsPersoonRecord oud = db->kopieerPersoon(familie.piet);
        // schrijfPersoon takes the record before and after the change, so the changes go into a
        // copy and oud stays as it was read.
        ClsPersoonRecord nieuw = oud;
        nieuw.NotitieIdPersoon = int32_t(db->notities.tekstId(u"open [*geheim*] dicht"_s, true));
        nieuw.ToestemmingsnotitieId = int32_t(db->notities.tekstId(u"ja [*mondeling*]"_s, true));
        nieuw.zetVlag(ClsPersoonRecord::ToestemmingVoorPublicatie, true);
        ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
        // Piet and Els divorced (spoken) in 1970, childless by the record.
        ClsRelatieRecord r3 = db->leesRelatie(familie.r3, false);
        // r3 becomes the ended relation; r2 keeps what the fixture gave it, so that the relation
        // test can set the two against each other.
        r3.ZetBeeindigd(true);
        r3.ZetEindeSoort(1);
        r3.ZetKinderloos(true);
        r3.DatumOntbintenis = ClsDatum::Maak(2, 2, 1970);
        r3.NotitieIdRelatie = db->notities.tekstId(u"r [*x*] s"_s, true);
        ASSERT_TRUE(db->bewaarRelatie(r3, false));
    }
    // The database is a member and is destroyed only after TearDown; without this reset the global
    // pointer would outlive it.
    void TearDown() override { Nskestrum::OpenDatabase = nullptr; }

    QString draai(uint32_t persoon, const char* sjabloon, bool geheim = false)
    {
        // The preference is changed only around the construction of Sjabloonrun and put back
        // before the template runs. The run therefore has to take the value at construction, and
        // later tests find the global as it was.
        const bool vorige = Nsinstellingen::Voorkeuren.PreferencesReportText.PublishSecretText;
        Nsinstellingen::Voorkeuren.PreferencesReportText.PublishSecretText = geheim;
        Sjabloonrun run;
        Nsinstellingen::Voorkeuren.PreferencesReportText.PublishSecretText = vorige;
        run.map.parser.Stamboom = db.get();
        run.persoon = db->kopieerPersoon(persoon);
        return run.draai(sjabloon);
    }

    // One token run on its own with a context, as a loop hands it over.
    ClsSjabloonParser::Aanroep* voerUit(const char* naam, const ClsSjabloonBlokContext& context,
                                        ClsSjabloonPersoonData persoon = {}, ClsSjabloonParameters parameters = {})
    {
        // Run, files, person and context are kept in members because the test reads the result
        // after this method has returned. The next voerUit replaces the call object, so a returned
        // pointer may be used only until then.
        m_run = std::make_unique<Sjabloonrun>();
        m_run->map.parser.Stamboom = db.get();
        m_bronTekst.clear();
        m_bron = std::make_unique<ClsSjabloonBestand>(nullptr, &m_bronTekst);
        m_bron->Open(true);
        m_uit = std::make_unique<ClsSjabloonBestand>(nullptr, &m_uitTekst);
        m_uit->Open(false);
        m_persoon = persoon;
        m_context = context;
        m_aanroep = std::make_unique<ClsSjabloonParser::Aanroep>(*m_bron, *m_uit, m_persoon, m_context);
        ClsSjabloonParser& parser = m_run->map.parser;
        // The index found goes straight into At, so naam has to be a name from the token list.
        m_aanroep->index = parser.Tokens().Lijst().Zoek(QString::fromUtf8(naam));
        const ClsSjabloonIdentifier& item = parser.Tokens().Lijst().At(m_aanroep->index);
        m_aanroep->id = item.Id;
        m_aanroep->waardetype = item.Waardetype;
        m_aanroep->soort = item.Soort;
        m_aanroep->parameters = std::move(parameters);
        parser.VoerTokenUit(*m_aanroep);
        return m_aanroep.get();
    }

    // Declared before db and so destroyed after it: the database is gone before the test tree it
    // was opened from.
    Databasetest::Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    Databasetest::FamilieFixture familie;

private:
    std::unique_ptr<Sjabloonrun> m_run;
    QString m_bronTekst;
    QString m_uitTekst;
    std::unique_ptr<ClsSjabloonBestand> m_bron;
    std::unique_ptr<ClsSjabloonBestand> m_uit;
    ClsSjabloonPersoonData m_persoon;

protected:
    // Makes a parameter that is itself a token, such as _DESCSUBN. Index and id come from the
    // process-wide list, and naam has to occur in it.
    ClsSjabloonParameter optie(const char* naam) const
    {
        ClsSjabloonParameter p;
        const ClsSjabloonTokens& tokens = ClsSjabloonTokens::Procesbreed();
        const int32_t index = tokens.Lijst().Zoek(QString::fromUtf8(naam));
        p.ZetToken(index, tokens.Lijst().At(index).Id, QString::fromUtf8(naam));
        return p;
    }
    static ClsSjabloonParameter tekst(const char* t)
    {
        ClsSjabloonParameter p;
        p.ZetString(QString::fromUtf8(t));
        return p;
    }

private:
    ClsSjabloonBlokContext m_context;
    // The last member is destroyed first, so the call goes before the files, the person and the
    // context it was built with.
    std::unique_ptr<ClsSjabloonParser::Aanroep> m_aanroep;
};

}

TEST_F(Sjabloonboom, TheFactLoopRunsItsBlockOncePerFactOfTheKindAsked)
{
    // The filter _OCCU passes over the address of 1955; the two occupations come out in order of
    // year.
    EXPECT_EQ(draai(familie.piet, "_FACTBEGI(_OCCU)\n[_FACTSTAR(\"YYYY\")-_FACTSTOP(\"YYYY\")]\n_FACTEND\n"),
              u"[1950-1955]\n[1960-1965]\n"_s);
    // Two occupations, three facts in all. Piet has no fact of kind _CIVI, which picks the first
    // half of "nee;ja"; asking for a fact of whatever kind picks the second.
    EXPECT_EQ(draai(familie.piet, "_FACTAMOU(_OCCU) _FACTAMOU _FACT(_CIVI,\"nee;ja\") _FACT(\"nee;ja\")"), u"2 3 nee ja"_s);
    // Anna has no facts: the block is passed over with its line breaks, so b follows directly on
    // the line after a.
    EXPECT_EQ(draai(familie.anna, "a\n_FACTBEGI\nx\n_FACTEND\nb _FACT(\"nee;ja\")"), u"a\nb nee"_s);
    // A _BRK in the first pass ends the loop after it.
    EXPECT_EQ(draai(familie.piet, "_FACTBEGI\nx\n_BRK\ny\n_FACTEND\nna"), u"x\nna"_s);
    // Dropping the secret passage leaves the spaces on both sides of it, hence two between adres
    // and oud. After the loop there is no current fact and _FACTSTAR gives nothing.
    EXPECT_EQ(draai(familie.piet, "_FACTBEGI(_ADDR)_FACTZIP _RELI(\"nee;ja\") _FACTNOTESECRET/ _FACTEND <_FACTSTAR>"),
              u"1234 AB nee adres  oud/  <>"_s);
    EXPECT_EQ(draai(familie.piet, "_FACTBEGI(_ADDR)_FACTNOTESECRET _FACTEND", true), u"adres [*verhuisd*] oud "_s);
}

TEST_F(Sjabloonboom, SecretNotesKeepOrDropTheirPassagesByThePreference)
{
    EXPECT_EQ(draai(familie.piet, "_NOTESECRET/_PERMNOTESECRET/_PERMNOTE"), u"open  dicht/ja /ja "_s);
    // With the preference on, the SECRET tokens keep the passage with its marks, while _PERMNOTE
    // keeps the words and takes the marks off. With it off, both drop the whole passage.
    EXPECT_EQ(draai(familie.piet, "_NOTESECRET/_PERMNOTESECRET/_PERMNOTE", true),
              u"open [*geheim*] dicht/ja [*mondeling*]/ja mondeling"_s);
    EXPECT_EQ(draai(familie.anna, "<_NOTESECRET><_PERMNOTE>"), u"<><>"_s);
}

TEST_F(Sjabloonboom, RelationTokensReadTheRecordOfTheCurrentRelation)
{
    ClsSjabloonBlokContext context;
    context.Relatiekoppeling.RelatieId = familie.r2;
    EXPECT_EQ(voerUit("_MARC", context)->getal, 1);
    EXPECT_EQ(voerUit("_MARCDATE", context)->datum, ClsDatum::Maak(1, 9, 1932).waarde());
    EXPECT_EQ(voerUit("_RERE", context)->getal, 0);
    // 1 although _DIV is 0 for this relation. Outside a relation the same token gives 0, so a
    // missing relation is not taken for one whose ending is unknown.
    EXPECT_EQ(voerUit("_DIVUNKN", context)->getal, 1);
    EXPECT_EQ(voerUit("_DIV", context)->getal, 0);
    // voerUit copies the context on each call, so changing this one affects only the calls that
    // follow.
    context.Relatiekoppeling.RelatieId = familie.r3;
    EXPECT_EQ(voerUit("_DIV", context)->getal, 1);
    EXPECT_EQ(voerUit("_DIVSPOK", context)->getal, 1);
    EXPECT_EQ(voerUit("_DIVUNKN", context)->getal, 0);
    EXPECT_EQ(voerUit("_RELADIV", context)->datum, ClsDatum::Maak(2, 2, 1970).waarde());
    EXPECT_EQ(voerUit("_RELACHILLESS", context)->getal, 1);
    EXPECT_EQ(voerUit("_RELANOTESECRET", context)->tekst, u"r  s"_s);
    // The kinds the loops found.
    context.RelatieSoort = 127;
    // The tokens do not give these stored codes back but a small number for the kind: 127 becomes
    // 5 and 121 becomes 2.
    context.KindRelatie = 121;
    EXPECT_EQ(voerUit("_RELATYPE", context)->getal, 5);
    EXPECT_EQ(voerUit("_CHILTYPE", context)->getal, 2);
    ClsSjabloonPersoonData getuige;
    // The witness event travels with the person and not with the block context, so it goes in
    // through the third argument; 487 becomes 8.
    getuige.WijzigVerband().getuigeGebeurtenis = 487;
    EXPECT_EQ(voerUit("_WITNTYPE", context, getuige)->getal, 8);
    // Outside a relation nothing is read.
    EXPECT_EQ(voerUit("_DIVUNKN", ClsSjabloonBlokContext())->getal, 0);
    EXPECT_EQ(voerUit("_RELACHILLESS", ClsSjabloonBlokContext())->getal, 0);
}

TEST_F(Sjabloonboom, KinshipTokensGiveTheCodeAndTheDegreesOfTheFirstLine)
{
    const auto tekst = [](uint32_t id) { return QString::number(id); };
    // One arg call fills in all five ids, and an id lands in each place that carries its number:
    // %1 is Piet throughout.
    const QString sjabloon =
        u"_KINSDEGRCIVI(\"%1\",\"%2\")/_KINSDEGRCANO(\"%1\",\"%2\") _KINSDEGRCIVI(\"%3\",\"%4\")/"
        "_KINSDEGRCANO(\"%3\",\"%4\") <_KINCODE(\"%1\",\"%5\")> <_KINSDEGRCIVI(\"%1\",\"%1\")> [_KINCODE(\"%1\",\"%2\")]"_s
            .arg(tekst(familie.piet), tekst(familie.anna), tekst(familie.klaas), tekst(familie.kees), tekst(familie.els));
    const QString uit = draai(familie.piet, sjabloon.toUtf8().constData());
    // The civil degree adds the steps of both lines to the common ancestor, the canonical degree
    // takes the longer line. Lines of 1 and 1 give 2/1, lines of 1 and 2 give 3/2. Piet and Els
    // share no line, so their code is empty; Piet with himself has degree 0.
    EXPECT_TRUE(uit.startsWith(u"2/1 3/2 <> <0> ["_s)) << uit.toStdString();
    // Only asks that Piet and Anna have a code at all; its text is not fixed here.
    EXPECT_FALSE(uit.endsWith(u"[]"_s)) << uit.toStdString();
    // A parameter that is no number is looked up as a variable, and the error then takes the place
    // of the code.
    EXPECT_EQ(draai(familie.piet, "_KINCODE(\"y\",\"1\")"), u"Fout - t.ksj [1]: Variabele 'y' onbekend.\n"_s);
}

TEST_F(Sjabloonboom, NumberingTokensWriteTheNumbersAFillGave)
{
    ClsSjabloonPersoonData p;
    // The values differ per numbering form, so a result shows which field it came from: the slots
    // give 1.2.3, lusPositie gives 7, and generation 2 with number 1 gives II-a.
    p.ZetVak(0, 1);
    p.ZetVak(1, 2);
    p.ZetVak(2, 3);
    p.generatie = 2;
    p.nummerInGeneratie = 1;
    p.lusPositie = 7;
    p.ZetKwartierNummer(u"6"_s);
    p.ZetKwartierNummerVrouw(u"13"_s);
    EXPECT_EQ(voerUit("_GENENUM", ClsSjabloonBlokContext(), p)->getal, 2);
    const ClsSjabloonBlokContext c;
    EXPECT_EQ(voerUit("_DESCNUM", c, p, {optie("_DESCSUBN")})->tekst, u"1.2.3"_s);
    EXPECT_EQ(voerUit("_DESCNUM", c, p, {optie("_DESCORDE")})->tekst, u"7"_s);
    // The extra text parameter replaces the hyphen that otherwise stands between generation and
    // letter.
    EXPECT_EQ(voerUit("_DESCNUM", c, p, {optie("_DESCROMA"), tekst("/")})->tekst, u"II/a"_s);
    // Without an option and with both numbering preferences off: the Roman form.
    EXPECT_EQ(voerUit("_DESCNUM", c, p)->tekst, u"II-a"_s);
    // No number was set for _MALE, and the general number 6 does not stand in for it. A null
    // QString equals an empty one in Qt, so this asks for empty text.
    EXPECT_EQ(voerUit("_ASCENUM", c, p, {optie("_MALE")})->tekst, QString());
    EXPECT_EQ(voerUit("_ASCENUM", c, p, {optie("_FEMA")})->tekst, u"13"_s);
    EXPECT_EQ(voerUit("_ASCENUM", c, p)->tekst, u"6"_s);
    // A person never numbered.
    EXPECT_EQ(voerUit("_DESCNUM", c, ClsSjabloonPersoonData(), {optie("_DESCSUBN")})->tekst, QString());
    EXPECT_EQ(voerUit("_DESCNUM", c, ClsSjabloonPersoonData(), {optie("_DESCROMA")})->tekst, QString());
}

TEST_F(Sjabloonboom, TheConsentNoteCopiesOnlyMaterialInsideItsFolder)
{
    Sjabloonrun run;
    SchrijfBestand(run.pad(u"materiaal/foto.jpg"_s), "foto");
    // Lies beside the material folder, exactly where the second image of the note points with its
    // "..".
    run.schrijf(u"lokaas/geheim.jpg"_s, "geheim");
    run.map.parser.Materiaalmappen.materiaal = run.pad(u"materiaal"_s);
    // The job folder is where copies of the material go; setting it is what turns the copying on.
    run.map.parser.JobMap = run.pad(u"uit/"_s);
    run.map.parser.Stamboom = db.get();
    ClsPersoonRecord oud = db->kopieerPersoon(familie.anna);
    ClsPersoonRecord nieuw = oud;
    nieuw.ToestemmingsnotitieId = int32_t(
        db->notities.tekstId(u"<img src=\"$MATERIAAL\\foto.jpg\"> <img src=\"$MATERIAAL\\..\\lokaas\\geheim.jpg\">"_s, true));
    ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
    run.persoon = db->kopieerPersoon(familie.anna);
    const QString uit = run.draai("_PERMNOTE");
    // The refusal is reported before the text, but the note is still written in full. Both image
    // paths lose their folder name, the refused one too.
    EXPECT_TRUE(uit.startsWith(u"Fout - t.ksj [1]: Het bestand '"_s)) << uit.toStdString();
    EXPECT_TRUE(uit.endsWith(u"<img src=\"\\foto.jpg\"> <img src=\"\\..\\lokaas\\geheim.jpg\">"_s)) << uit.toStdString();
    EXPECT_EQ(run.lees(u"uit/foto.jpg"_s), QByteArray("foto"));
    // The file exists and can be found through the path, so its absence here comes from the folder
    // check and not from a failed read.
    EXPECT_FALSE(run.bestaat(u"uit/geheim.jpg"_s));
    EXPECT_EQ(run.lees(u"lokaas/geheim.jpg"_s), QByteArray("geheim"));
}

TEST_F(Sjabloonboom, TheConsentNoteIsAFieldTextLikeThePersonNote)
{
    Sjabloonrun run;
    SchrijfBestand(run.pad(u"materiaal/foto.jpg"_s), "foto");
    run.schrijf(u"x.jpg"_s, "x");
    run.map.parser.Materiaalmappen.materiaal = run.pad(u"materiaal"_s);
    run.map.parser.Stamboom = db.get();
    // One note id serves both fields of Anna, so _NOTE and _PERMNOTE must give the same text.
    const uint32_t notitie = db->notities.tekstId(
        u"zie [*thuis*] <img src=\"$MATERIAAL\\foto.jpg\"> <img src=\"$MATERIAAL\\..\\x.jpg\">"_s, true);
    ClsPersoonRecord oud = db->kopieerPersoon(familie.anna);
    ClsPersoonRecord nieuw = oud;
    nieuw.NotitieIdPersoon = int32_t(notitie);
    nieuw.ToestemmingsnotitieId = int32_t(notitie);
    ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
    run.persoon = db->kopieerPersoon(familie.anna);
    const QString tekst = u"zie  <img src=\"\\foto.jpg\"> <img src=\"\\..\\x.jpg\">"_s;
    // Without a job folder nothing is copied and nothing is refused.
    EXPECT_EQ(run.draai("_NOTE/_PERMNOTE"), tekst + u'/' + tekst);
    EXPECT_FALSE(run.bestaat(u"uit/foto.jpg"_s));
    run.map.parser.JobMap = run.pad(u"uit/"_s);
    const QString uit = run.draai("_NOTE/_PERMNOTE");
    // The message quotes the path as it was put together, material folder plus the note's own
    // part, without resolving the "..".
    const QString melding = u"Fout - t.ksj [1]: Het bestand '"_s + run.pad(u"materiaal"_s)
        + u"/\\..\\x.jpg' ligt buiten zijn materiaalmap en wordt niet gekopieerd\n"_s;
    // Each token handles the note by itself, so the refusal is reported twice.
    EXPECT_EQ(uit, melding + tekst + u'/' + melding + tekst);
    EXPECT_EQ(run.lees(u"uit/foto.jpg"_s), QByteArray("foto"));
    EXPECT_FALSE(run.bestaat(u"uit/x.jpg"_s));
}

TEST_F(Sjabloonboom, APersonRecordIsHeldByIdOnlyWhereTheTreeGivesItTheSameAndEachCopyWritesItsOwn)
{
    using Record = ClsSjabloonPersoonData::Record;
    const ClsPersoonRecord piet = db->leesPersoon(familie.piet);

    // Parking exchanges the held record for its id, which is allowed only when the tree gives back
    // the same bytes; the record is then read again when it is needed.
    Record geparkeerd(piet);
    ASSERT_TRUE(geparkeerd.Parkeer(*db));
    EXPECT_TRUE(geparkeerd.Geparkeerd());
    EXPECT_EQ(geparkeerd.Id(), familie.piet);
    EXPECT_TRUE(geparkeerd.Geparkeerd()) << "the id is answered without reading the record";
    EXPECT_EQ(geparkeerd->naarBytes(), piet.naarBytes());

    // A record the run changed on its way (or another tree's) is not the tree's: it stays.
    ClsPersoonRecord anders = piet;
    // One differing field is enough to refuse parking, because reading by id would lose the
    // change.
    anders.AchternaamId += 1;
    Record eigen(anders);
    EXPECT_FALSE(eigen.Parkeer(*db));
    EXPECT_EQ(eigen->AchternaamId, anders.AchternaamId);
    EXPECT_FALSE(Record().Parkeer(*db)) << "an empty record has no person to read again";

    Record gedeeld(piet);
    Record kopie = gedeeld;
    // Copies may share a record until Wijzig is called; the writer then gets its own, and gedeeld
    // keeps the old value.
    kopie.Wijzig().AchternaamId = piet.AchternaamId + 7;
    EXPECT_EQ(gedeeld->AchternaamId, piet.AchternaamId);
    Record vanGeparkeerd = geparkeerd;
    // Writing to a parked copy first needs the record itself, so that copy stops being parked
    // while its source is untouched.
    vanGeparkeerd.Wijzig().AchternaamId = piet.AchternaamId + 9;
    EXPECT_FALSE(vanGeparkeerd.Geparkeerd());
    EXPECT_EQ(geparkeerd->AchternaamId, piet.AchternaamId);
    EXPECT_EQ(vanGeparkeerd->AchternaamId, piet.AchternaamId + 9);
}

TEST_F(Sjabloonboom, ARecordLentByAWalkIsReadFromTheWalkAndEveryCopyOfItIsParkedAgain)
{
    using Record = ClsSjabloonPersoonData::Record;
    const ClsPersoonRecord piet = db->leesPersoon(familie.piet);
    Record geparkeerd(*db, familie.piet);
    ClsPersoonRecord vanDeWandeling = piet;
    vanDeWandeling.AchternaamId = piet.AchternaamId + 3;
    // Leen refers to the walk's record and does not copy it, so vanDeWandeling has to live as long
    // as geparkeerd reads from it.
    geparkeerd.Leen(vanDeWandeling);
    EXPECT_FALSE(geparkeerd.Geparkeerd());
    EXPECT_EQ(geparkeerd->AchternaamId, piet.AchternaamId + 3) << "answered from the walk's record";

    // A copy outlives the walk's record: it reads the tree again, and never the loan.
    Record kopie = geparkeerd;
    // Without std::move the temporary would be built in place and the move constructor would not
    // run; this way the moved element is tested as well as the copied one.
    Record verplaatst = std::move(Record(geparkeerd));
    // Changed after the copies were made: a copy still tied to the loan would now show +5 and fail
    // the comparison with the tree's bytes.
    vanDeWandeling.AchternaamId = piet.AchternaamId + 5;
    for (const Record* r : {&kopie, &verplaatst}) {
        EXPECT_TRUE(r->Geparkeerd());
        EXPECT_EQ(r->Id(), familie.piet);
        EXPECT_EQ((*r)->naarBytes(), piet.naarBytes());
    }
    Record toegewezen;
    // Assignment has its own path beside the copy constructor and has to drop the loan too.
    toegewezen = geparkeerd;
    EXPECT_TRUE(toegewezen.Geparkeerd());

    // Written, a lent record becomes the element's own copy; the walk's stays as it was.
    geparkeerd.Wijzig().VoornaamId = piet.VoornaamId + 1;
    EXPECT_EQ(vanDeWandeling.VoornaamId, piet.VoornaamId);
    // +5 and not +3: the own copy is taken at the moment of writing, from the walk's record as it
    // then is.
    EXPECT_EQ(geparkeerd->AchternaamId, piet.AchternaamId + 5);
    EXPECT_EQ(geparkeerd->VoornaamId, piet.VoornaamId + 1);

    // Read into a walk's record: lent from it, and a record held already is not read again.
    Record gelezen(*db, familie.piet);
    ClsPersoonRecord plek;
    gelezen.LeesIn(plek);
    EXPECT_EQ(plek.naarBytes(), piet.naarBytes());
    plek.AchternaamId = piet.AchternaamId + 8;
    EXPECT_EQ(gelezen->AchternaamId, piet.AchternaamId + 8);
    ClsPersoonRecord tweede;
    gelezen.LeesIn(tweede);
    // Still the default id 0: gelezen already had its record on loan from plek, so tweede was not
    // filled.
    EXPECT_EQ(tweede.Id, 0u);
    EXPECT_TRUE(Record(gelezen).Parkeer(*db)) << "a copy of a lent record is parked";
}

TEST_F(Sjabloonboom, MaterialCopiedThroughAFolderAliasIsInTheRunsRecordAndGoesWhenALaterRunNoLongerPublishesIt)
{
    Sjabloonrun run;
    // The alias folder's name holds a backslash: the system's, part of the name.
    SchrijfBestand(run.pad(u"foto\\map/a.jpg"_s), "a");
    // Index 0 belongs to $AliasKestrum1map in the note: the name counts from 1, the array from 0.
    run.map.parser.Materiaalmappen.alias[0] = run.pad(u"foto\\map"_s);
    run.map.parser.Stamboom = db.get();
    const uint32_t notitie = db->notities.tekstId(u"<img src=\"$AliasKestrum1map\\a.jpg\">"_s, true);
    ClsPersoonRecord oud = db->kopieerPersoon(familie.anna);
    ClsPersoonRecord nieuw = oud;
    nieuw.NotitieIdPersoon = int32_t(notitie);
    ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
    run.persoon = db->kopieerPersoon(familie.anna);
    run.map.parser.JobMap = run.pad(u"uit/"_s);
    const QString registers = run.pad(u"registers"_s);
    // Starts the record of written files for this template and has to come before the run whose
    // files it should hold.
    run.draad.HoudUitvoerBij(u"/sjablonen/Site.ksj"_s, registers);
    const QString record = run.draad.Uitvoerregister()->Registerpad(QDir(run.pad(u"uit"_s)).canonicalPath());
    // Both runs write this page, so the note's image is the one output that falls away in the
    // second run.
    const char* pagina = "_FILEMODE(\"html\",\"overwrite\")_FILENAME(\"p\")_WRITBEGI\nx\n_WRITEND\n";
    EXPECT_TRUE(run.draai(QString::fromUtf8(pagina) + u"_NOTE"_s).contains(u"\\a.jpg"_s));
    EXPECT_EQ(run.lees(u"uit/a.jpg"_s), QByteArray("a"));
    // Closing the first run stores its record; with no earlier record to compare with, nothing is
    // removed.
    EXPECT_TRUE(run.draad.Uitvoerregister()->RondAf(true).verwijderd.isEmpty());
    EXPECT_TRUE(LeesBestand(record).contains("\ta.jpg\n")) << LeesBestand(record).toStdString();

    // A later run that publishes the note no more (the person left out) removes the copy.
    run.draad.HoudUitvoerBij(u"/sjablonen/Site.ksj"_s, registers);
    EXPECT_EQ(run.draai(QString::fromUtf8(pagina) + u"zonder"_s), u"zonder"_s);
    // The second closing compares with the stored record and removes what this run did not write
    // again. Exactly one removal shows that the page itself stayed.
    const ClsUitvoerregister::Afronding af = run.draad.Uitvoerregister()->RondAf(true);
    ASSERT_EQ(af.verwijderd.size(), 1);
    EXPECT_TRUE(af.verwijderd.front().endsWith(u"/uit/a.jpg"_s)) << af.verwijderd.front().toStdString();
    EXPECT_FALSE(run.bestaat(u"uit/a.jpg"_s));
    // The removal concerns the copy in the output folder; the source in the alias folder is left
    // alone.
    EXPECT_EQ(run.lees(u"foto\\map/a.jpg"_s), QByteArray("a"));
}
